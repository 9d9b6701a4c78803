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

namespace {

const QString kEditorName = QStringLiteral("FSanad");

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
    QWidget* editor = CreateFormOrSayUnavailable(QStringLiteral("TFSanad"), &main);
    if (editor) {
        editor->setObjectName(kEditorName);
        main.ManageTheDisplayOfForms(editor);
    }
    return editor;
}

// #TmpArticle of the copy: a temporary table of the connection, which the procedure reads.
void dropTmpArticle(engine::Connection& c)
{
    c.exec(c.dialect().kind() == engine::EngineKind::Sqlite ? QStringLiteral("DROP TABLE IF EXISTS temp.TmpArticle")
                                                            : QStringLiteral("DROP TABLE IF EXISTS pg_temp.TmpArticle"));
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
        form.setWindowTitle(QStringLiteral("ورود  شماره سند"));
        auto& page = form.selectPage<Tb_NewSanadNU>();
        if (form.showModal() != MrShareAccept)
            return;
        number = page.CxNewSanadNumber->number();
    }

    TMSStoredProc* sp = FDM1->SP_Temp;
    sp->setStoredProcName(QStringLiteral("New_Heads;1"));
    sp->setParam(QStringLiteral("Sg_NuSanad"), number);
    try {
        sp->execProc();
    } catch (const std::exception& e) {
        // The server's words go to the log and to the user: a silent end would look like success.
        LogFormError(main.objectName(), e);
        ShowInfoMessage(QStringLiteral("خطا در ارتباط با بانک اطلاعاتي\r\n") + QString::fromUtf8(e.what()));
        return;
    }
    switch (sp->paramByName(QStringLiteral("RETURN_VALUE")).asInteger()) {
    case -3:
        ShowInfoMessage(QStringLiteral("شماره مورد نظر شما خارج از رنج اعداد معتبر مي باشد"));
        return;
    case -2:
        ShowInfoMessage(QStringLiteral("شماره مورد نظر تکراري است و سندي با اين شماره قبلاً در اين سيستم به وجود آمده."));
        return;
    case -1:
        ShowInfoMessage(QStringLiteral("خطا در ايجاد سند مورد نظر"));
        return;
    default:
        break;
    }
    FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, QStringLiteral("ایجاد سند حسابداری"), QString::number(number));

    main.Act_Type = QStringLiteral("Edit_Sanad");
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
        form.setWindowTitle(QStringLiteral("انتخاب شماره سند براي کپي داده هاي سند "));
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
    c.exec(QStringLiteral("CREATE TEMPORARY TABLE TmpArticle (ID INT NOT NULL, Acc_Code VARCHAR(20) NOT NULL)"));
    int result = 0;
    try {
        TMSStoredProc* sp = FDM1->SP_Temp;
        sp->setStoredProcName(QStringLiteral("CopySanad;1"));
        sp->setParam(QStringLiteral("DestNum"), target);
        sp->setParam(QStringLiteral("SurcNum"), source);
        sp->setParam(QStringLiteral("AutoCreateData"), selectData == 0 ? QVariant() : QVariant(selectData == 1 ? 1 : 0));
        sp->setParam(QStringLiteral("BuildDestIfNotExists"), createTarget ? 1 : 0);
        sp->setParam(QStringLiteral("SanadAllDate"), 1);
        sp->execProc();
        result = sp->paramByName(QStringLiteral("RETURN_VALUE")).asInteger();
    } catch (...) {
        dropTmpArticle(c);
        throw; // the application's handler logs and shows it
    }
    dropTmpArticle(c);

    static const QHash<int, QString> refusals = {
        {-1, QStringLiteral("سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد")},
        {-2, QStringLiteral("سند مورد نظر شما وجود ندارد")},
        {-3, QStringLiteral("خطادر توليد سند حسابداري جديد")},
        {-4, QStringLiteral("محتويات اسناد كوچكتر از يك را نمي توانيد کپي کنيد")},
        {-5, QStringLiteral("بروز خطا در کپي سند")},
        {-6, QStringLiteral("شماره سند مبدا و مقصد نمي تواند يکسان باشد")},
    };
    if (refusals.contains(result)) {
        ShowInfoMessage(refusals.value(result));
        return;
    }
    if (result != 5)
        return;
    ShowInfoMessage(QStringLiteral("عمل کپي سند با موفقيت انجام شد"));
    const bool editorOpen = main.FindMdiForm(kEditorName) != nullptr;
    if (!editorOpen)
        main.Act_Type_Mosh = QStringLiteral("View");
    bool wasOpen = false;
    QWidget* editor = voucherEditor(main, wasOpen);
    if (editor) {
        QMetaObject::invokeMethod(editor, wasOpen ? "LoadVoucherNumber" : "ShowVoucherNumber", Q_ARG(int, int(target)));
        if (!wasOpen)
            editor->show();
    }
    main.Act_Type_Mosh.clear();
}
