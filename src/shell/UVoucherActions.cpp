#include "UVoucherActions.h"

#include "UMain.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/accounts/TurnoverLimit.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/VoucherTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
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
        // An MDI child like every business form, so the next opening finds it open.
        main.AddMdiForm(editor);
        main.ManageTheDisplayOfForms(editor);
    }
    return editor;
}

// Shows a new editor's frame and makes it the active child.
void showNewEditor(TMainForm& main, QWidget* editor)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) {
        sub->show();
        main.mdiArea()->setActiveSubWindow(sub);
    } else {
        editor->show();
    }
}

using namespace server::accounts;

// Codes the action does not list (a closed year's among them) go on to the editor, as they always did.
const Refusals<> kNewHeadsRefusals{
    {{HeadsNumberOutOfRange, u"شماره مورد نظر شما خارج از رنج اعداد معتبر مي باشد"_s},
     {HeadsNumberTaken, u"شماره مورد نظر تکراري است و سندي با اين شماره قبلاً در اين سيستم به وجود آمده."_s},
     {HeadsCreateError, u"خطا در ايجاد سند مورد نظر"_s},
     {VoucherYearClosed, ClosedYearText()}},
    u"خطا در ايجاد سند مورد نظر"_s,
};

// The server's words go to the user: a silent end would look like success.
QString newHeadsErrorText(const engine::EngineError& e)
{
    return u"خطا در ارتباط با بانک اطلاعاتي\r\n"_s + QString::fromUtf8(e.what());
}

// Only a copy done is reported; a code no refusal lists ends the action silently.
const Refusals<> kCopySanadRefusals{
    {{MoveFinal, u"سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد"_s},
     {MoveNoVoucher, u"سند مورد نظر شما وجود ندارد"_s},
     {MoveCreateError, u"خطادر توليد سند حسابداري جديد"_s},
     {MoveBelowOne, u"محتويات اسناد كوچكتر از يك را نمي توانيد کپي کنيد"_s},
     {MoveError, u"بروز خطا در کپي سند"_s},
     {MoveSameVoucher, u"شماره سند مبدا و مقصد نمي تواند يکسان باشد"_s},
     {MovePastLimit, server::accounts::kTurnoverPastLimitText}},
    {},
    [](int code) { return code == MoveDone; },
};

// The server error is shown as the application's handler shows it.
QString copySanadErrorText(const engine::EngineError& e)
{
    return QString::fromUtf8(e.what());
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

    const auto created =
        CallServer({main.objectName(), u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, number}}, newHeadsErrorText},
                   kNewHeadsRefusals);
    // A call the connection abandoned (it has told the user) goes on, as it always did.
    if (created.failed() || created.refused) {
        ShowInfoMessage(created.text);
        return;
    }
    FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, u"ایجاد سند حسابداری"_s, QString::number(number));

    main.Act_Type = u"Edit_Sanad"_s;
    bool wasOpen = false;
    QWidget* editor = voucherEditor(main, wasOpen);
    if (editor && !wasOpen) {
        QMetaObject::invokeMethod(editor, "LoadVoucherNumber", Q_ARG(int, int(number)));
        showNewEditor(main, editor);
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
    // CopySanad reads the connection's #TmpArticle; this action chooses no lines.
    makeTmpArticle(c);
    const auto copied =
        CallServer({main.objectName(),
                    u"CopySanad;1"_s,
                    {{u"DestNum"_s, target},
                     {u"SurcNum"_s, source},
                     {u"AutoCreateData"_s, selectData == 0 ? QVariant() : QVariant(selectData == 1 ? 1 : 0)},
                     {u"BuildDestIfNotExists"_s, createTarget ? 1 : 0},
                     {u"SanadAllDate"_s, 1}},
                    copySanadErrorText},
                   kCopySanadRefusals);
    dropTmpArticle(c);
    if (!copied.succeeded()) {
        if (!copied.text.isEmpty())
            ShowInfoMessage(copied.text);
        return;
    }
    ShowInfoMessage(u"عمل کپي سند با موفقيت انجام شد"_s);
    ShowVoucherInEditor(main, int(target));
}

void ShowVoucherInEditor(TMainForm& main, int number)
{
    const bool editorOpen = main.FindMdiForm(kEditorName) != nullptr;
    if (!editorOpen)
        main.Act_Type_Mosh = u"View"_s;
    bool wasOpen = false;
    QWidget* editor = voucherEditor(main, wasOpen);
    if (editor) {
        QMetaObject::invokeMethod(editor, wasOpen ? "LoadVoucherNumber" : "ShowVoucherNumber",
                                  Q_ARG(int, number));
        if (!wasOpen)
            showNewEditor(main, editor);
    }
    main.Act_Type_Mosh.clear();
}
