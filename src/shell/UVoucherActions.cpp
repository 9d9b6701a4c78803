#include "UVoucherActions.h"

#include "UMain.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/base/ErrorLog.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/UShareFormVoucher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMetaObject>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kEditorName = u"FSanad"_s;

// The open voucher editor brought to the front, or a new one placed by the main form; null when the
// editor is not available in this build (the user has been told).
QWidget* voucherEditor(TMainForm& main, bool& wasOpen)
{
    if (QWidget* open = main.FindMdiForm(kEditorName)) {
        wasOpen = true;
        open->raise();
        open->activateWindow();
        return open;
    }
    wasOpen = false;
    QWidget* editor = CreateFormOrSayUnavailable(u"TFSanad"_s, &main);
    if (editor) {
        editor->setObjectName(kEditorName);
        main.ManageTheDisplayOfForms(editor);
    }
    return editor;
}

// #TmpArticle of the copy: a temporary table of the connection, which the procedure reads.
void dropTmpArticle(engine::Connection& c)
{
    c.exec(c.dialect().kind() == engine::EngineKind::Sqlite
               ? uR"sql(DROP TABLE IF EXISTS temp.TmpArticle)sql"_s
               : uR"sql(DROP TABLE IF EXISTS pg_temp.TmpArticle)sql"_s);
}

} // namespace

void NewSanadExecute(TMainForm& main)
{
    if (CurrentAccess.FSanad == TAccessForms::NoAccess || !CurrentAccess.FR_Create_Sanad) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    qint64 number = 0;
    {
        TFShareForm form(FDM1->MSConnection1, &main);
        form.setWindowTitle(u"ورود  شماره سند"_s);
        auto& page = form.selectPage<Tb_NewSanadNU>();
        if (form.showModal() != MrShareAccept)
            return;
        number = page.CxNewSanadNumber->number();
    }

    TMSStoredProc* sp = FDM1->SP_Temp;
    sp->setStoredProcName(u"New_Heads;1"_s);
    sp->setParam(u"Sg_NuSanad"_s, number);
    try {
        sp->execProc();
    } catch (const std::exception& e) {
        // The server's words go to the log and to the user: a silent end would look like success.
        LogFormError(main.objectName(), e);
        ShowInfoMessage(u"خطا در ارتباط با بانک اطلاعاتي\r\n"_s + QString::fromUtf8(e.what()));
        return;
    }
    switch (sp->paramByName(u"RETURN_VALUE"_s).asInteger()) {
    case -3:
        ShowInfoMessage(u"شماره مورد نظر شما خارج از رنج اعداد معتبر مي باشد"_s);
        return;
    case -2:
        ShowInfoMessage(u"شماره مورد نظر تکراري است و سندي با اين شماره قبلاً در اين سيستم به وجود آمده."_s);
        return;
    case -1:
        ShowInfoMessage(u"خطا در ايجاد سند مورد نظر"_s);
        return;
    default:
        break;
    }
    FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, u"ایجاد سند حسابداری"_s, QString::number(number));

    main.Act_Type = u"Edit_Sanad"_s;
    bool wasOpen = false;
    QWidget* editor = voucherEditor(main, wasOpen);
    if (editor && !wasOpen) {
        QMetaObject::invokeMethod(editor, "LoadVoucherNumber", Q_ARG(int, int(number)));
        editor->show();
    }
}

void CopySanadExecute(TMainForm& main)
{
    if (!CurrentAccess.FCopySanad) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    qint64 source = 0;
    qint64 target = 0;
    int selectData = 0;
    bool createTarget = true;
    {
        TFShareForm form(FDM1->MSConnection1, &main);
        form.setWindowTitle(u"انتخاب شماره سند براي کپي داده هاي سند "_s);
        auto& page = form.selectPage<Tb_CopySanad>();
        if (form.showModal() != MrShareAccept)
            return;
        source = page.Cx_SSanad->number();
        target = page.Cx_DSanad->number();
        selectData = page.Rz_SelectData->currentIndex();
        createTarget = page.Rz_CreateSanad->isChecked();
    }

    engine::Connection& c = FDM1->MSConnection1->engineConnection();
    dropTmpArticle(c);
    c.exec(uR"sql(CREATE TEMPORARY TABLE TmpArticle (ID INT NOT NULL, Acc_Code VARCHAR(20) NOT NULL))sql"_s);
    int result = 0;
    try {
        TMSStoredProc* sp = FDM1->SP_Temp;
        sp->setStoredProcName(u"CopySanad;1"_s);
        sp->setParam(u"DestNum"_s, target);
        sp->setParam(u"SurcNum"_s, source);
        sp->setParam(u"AutoCreateData"_s, selectData == 0 ? QVariant() : QVariant(selectData == 1 ? 1 : 0));
        sp->setParam(u"BuildDestIfNotExists"_s, createTarget ? 1 : 0);
        sp->setParam(u"SanadAllDate"_s, 1);
        sp->execProc();
        result = sp->paramByName(u"RETURN_VALUE"_s).asInteger();
    } catch (...) {
        dropTmpArticle(c);
        throw; // the application's handler logs and shows it
    }
    dropTmpArticle(c);

    static const QHash<int, QString> refusals = {
        {-1, u"سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد"_s},
        {-2, u"سند مورد نظر شما وجود ندارد"_s},
        {-3, u"خطادر توليد سند حسابداري جديد"_s},
        {-4, u"محتويات اسناد كوچكتر از يك را نمي توانيد کپي کنيد"_s},
        {-5, u"بروز خطا در کپي سند"_s},
        {-6, u"شماره سند مبدا و مقصد نمي تواند يکسان باشد"_s},
    };
    if (refusals.contains(result)) {
        ShowInfoMessage(refusals.value(result));
        return;
    }
    if (result != 5)
        return;
    ShowInfoMessage(u"عمل کپي سند با موفقيت انجام شد"_s);
    const bool editorOpen = main.FindMdiForm(kEditorName) != nullptr;
    if (!editorOpen)
        main.Act_Type_Mosh = u"View"_s;
    bool wasOpen = false;
    QWidget* editor = voucherEditor(main, wasOpen);
    if (editor) {
        QMetaObject::invokeMethod(editor, wasOpen ? "LoadVoucherNumber" : "ShowVoucherNumber",
                                  Q_ARG(int, int(target)));
        if (!wasOpen)
            editor->show();
    }
    main.Act_Type_Mosh.clear();
}
