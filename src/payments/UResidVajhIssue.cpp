// The money voucher form's checks before an issue, the four issue commands with the date question, the
// issue and what follows it, the confirmation page, resuming an unfinished voucher and closing.

#include "ReceiptCaller.h"
#include "UResidVajh.h"

#include "MoneyFormCommands.h"
#include "MoneyVoucherPrints.h"
#include "TmpMoneyVoucherStore.h"
#include "USelectFactorForVajh.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/SmsServices.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"
#include "core/ui/UnfinishedDocuments.h"
#include "server/payments/MoneyVoucherIssue.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The connection is looked up on every call and not kept, so each query runs on whichever year is
// active at that moment.
engine::Connection& issueYear()
{
    return ActiveYearConnection().engineConnection();
}

} // namespace

QString TFResidVajh::NothingToIssueText()
{
    return u"هيچ مقداري براي صدور وجود ندارد"_s;
}

QString TFResidVajh::CloseQuestionText()
{
    return u"رسيد وجه شما ذخيره نشده. با خارج شدن از آن مقادير موجود در رسيد وجه حذف مي شوند\rمي خواهيد از رسيد وجه خارج شويد"_s;
}

QString TFResidVajh::ResumeQuestionText()
{
    return u"براي استفاده از اين امکان بايد  رسيد خالي باشد\rمي خواهيد مقادير موجود در رسيد را حذف نماييد"_s;
}

QString TFResidVajh::ResumedText()
{
    return u"اطلاعات مورد نظر به درستي انتقال داده شد\rهم اکنون شما ميتوانيد تغييرات دلخواه را اعمال نموده و آن را صادر نماييد"_s;
}

QString TFResidVajh::DateQuestionText(bool print)
{
    // The wording comes from the payments module, where WantsVoucherOfDate, the question the issue
    // commands ask, also lives.
    return payments::VoucherOfDateQuestionText(print);
}

void TFResidVajh::focusNumber()
{
    EdNumber->setFocus();
    // Selecting the whole text lets the next typed digit replace the refused number.
    EdNumber->selectAll();
}

// Stops at the first failing check, so the user gets one problem at a time with the focus near it
// where possible. IssueVoucher writes the header and issues only after this returns true.
bool TFResidVajh::CheckBeforeIssue()
{
    using namespace payments;
    // 1-2. A date well ahead is asked about; the year's bounds are not negotiable.
    const QDateTime now = QDateTime::currentDateTime();
    // Without FDM0 the year's bounds are passed as invalid dates, so CheckVoucherDate has to cope
    // with them.
    const QDateTime begin = FDM0 ? FDM0->BeginYearDate : QDateTime();
    const QDateTime end = FDM0 ? FDM0->EndYearDate : QDateTime();
    DateProblem date = CheckVoucherDate(EdTarikh->text(), now, begin, end);
    if (date == DateProblem::Future) {
        // Yes means the user goes back to correct the date, so it ends the check. Any other answer
        // keeps the date and carries on.
        if (AskMessage(DateProblemText(date), MsgConfirmation, MbYesNo) == MrYes) {
            EdTarikh->setFocus();
            return false;
        }
        // The second call passes true because the user has already accepted the future date. It
        // still matters: a date that is both well ahead and outside the year was reported as
        // Future first, and its other problem shows only now.
        date = CheckVoucherDate(EdTarikh->text(), now, begin, end, true);
    }
    if (date != DateProblem::None) {
        ShowInfoAndFocus(DateProblemText(date), EdTarikh);
        return false;
    }
    // 3.
    bool anySum = false;
    // Each sum is tested on its own instead of testing their total, so sums of 500 and -500 would
    // still count as something to issue.
    for (Currency s : m_sums)
        anySum = anySum || !s.isZero();
    if (!anySum) {
        ShowInfoAndFocus(NothingToIssueText(), BtnBack);
        return false;
    }
    // 4.
    if (CodeTarafHesabResidVajh == Ct_NonSelected || AccCodeTarafResidVajh.isEmpty()) {
        ShowInfoMessage(ChooseCounterPartyText(m_kind));
        // After the message the picker opens only if the button is enabled. The result is false
        // even when a party is then chosen, so the user has to give the issue command again.
        if (BtnTaraf->isEnabled())
            SelectCounterParty();
        return false;
    }
    // 5. The number reaches the procedure as a 32-bit integer: anything else is refused before the call.
    const NumberCheck number = CheckVoucherNumberText(EdNumber->text());
    if (number.problem != NumberProblem::None) {
        ShowInfoMessage(NumberProblemText(number.problem));
        focusNumber();
        return false;
    }
    // 6. The tax service hears of an invoice's discount only from the invoice itself.
    if (TaxReportingActive && m_discount > Currency() &&
        AskMessage(TaxDiscountQuestion(), MsgConfirmation, MbYesNo) != MrYes)
        return false;
    return true;
}

// Asked only while tax reporting is active and the discount is above zero. Any answer but Yes
// stops the issue.
QString TFResidVajh::TaxDiscountQuestion()
{
    return u"با توجه به فعال بودن سامانه مودیان ، تخفیف در دریافت وجه در ارسال صورتحساب به سامانه مودیان ،اعمال نمی شود. \rدر صورت نیاز به اعمال تخفیف ، تخفیف باید در فاکتور مربوطه اعمال شود.\rآیا مایل به ادامه کار و ثبت تخفیف در رسید دریافت وجه هستید ؟"_s;
}

// Turns the temporary voucher into an issued one and returns true only when that succeeded. A
// voucherNumber of 0 means no particular accounting voucher was asked for; IssueIntoVoucher passes
// the number the user gave. Every early return leaves the form open on the same temporary voucher,
// so the user can correct it and try again.
bool TFResidVajh::IssueVoucher(qint64 voucherNumber, bool print)
{
    const QString form = QString::fromLatin1(kFormName);
    // 1. A money voucher taken for one sale is linked to it; a failed link stops the issue.
    const bool forSale = ResidVajhCall.RV_CFAF == A_Yes && ResidVajhCall.RV_CFK == CF_VajhFactor &&
                         ResidVajhCall.CalledFromFFo;
    if (forSale) {
        // No more than the sale's price is linked. With a total of 500 and a price of 300 the link
        // is 300; with a total of 200 it is 200.
        const Currency amount = std::min(m_total, ResidVajhCall.TRV_Price);
        if (!payments::SetTmpVajhInvoiceLink(TmpVajhID, ResidVajhCall.Nu_CalledForm, amount, form))
            return false;
    }
    // 2.
    if (!CheckBeforeIssue())
        return false;
    // 3.
    const QString refDate = EdRefDate->text().trimmed();
    payments::TmpVajhHeader header;
    header.date = SolarStrToDate(EdTarikh->text().trimmed());
    header.note = EdDesc->text().trimmed();
    header.refNu = EdRefNu->text().trimmed();
    header.refNote = EdRefNote->text().trimmed();
    // The field's input mask keeps its fixed characters even when nothing is typed, so its text is
    // not empty for a blank date. Anything that is not a whole valid date is stored as empty.
    header.refShDate = IsValidSolarDate(refDate) ? refDate : QString();
    // The header has to be stored first: the issue below receives the temporary voucher's id and
    // number, not the date, note or reference fields.
    if (!payments::SetTmpVajhHeader(TmpVajhID, header, form))
        return false;
    // The number field shows the next number: sent as 0 (the next) unless the user typed another.
    const qint64 typed = payments::CheckVoucherNumberText(EdNumber->text()).number;
    // If 120 was proposed and the field still holds 120, 0 is sent and the next free number is
    // used, even if another user has taken 120 meanwhile. If the user typed 150, then 150 is sent
    // as it stands.
    const qint64 sent = typed == m_proposed ? 0 : typed;
    const payments::IssuedVajh out =
        payments::IssueTmpMoneyVoucher(m_kind, TmpVajhID, sent, voucherNumber, form, issueProcedure(),
                                       forSale ? ResidVajhCall.Nu_CalledForm : 0);
    if (!out.issued) {
        if (out.text.isEmpty())
            return false; // abandoned, or stopped without a message of ours
        // A fresh number is proposed before the message is shown, so the field is already renewed
        // when the user returns to it.
        if (out.code == server::payments::IssueNumberTaken)
            proposeNumber();
        ShowInfoMessage(out.text);
        if (out.code == server::payments::IssueOverdraws &&
            AskMessage(u"آيا مايل به مشاهده ليست حسابهايي كه كسري موجودي دارند مي باشيد؟"_s, MsgConfirmation,
                       MbYesNo) == MrYes)
            notAvailable(u"TFLessMojodi"_s);
        // The result names the place to correct, and the focus moves there only after all messages
        // are closed.
        switch (out.focus) {
        case payments::IssueFocus::Number:
            focusNumber();
            break;
        case payments::IssueFocus::Lines:
            Grid->setFocus();
            break;
        case payments::IssueFocus::Back:
            BtnBack->setFocus();
            break;
        case payments::IssueFocus::None:
            break;
        }
        return false;
    }
    // The text is shown on success as well as on failure. From here on the voucher exists, so none
    // of the following steps can turn the result into false.
    ShowInfoMessage(out.text);
    // 4a.
    if (!CurrentUserCode.isEmpty() && FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, QString::fromUtf8(direction().activityText),
                                QString::number(out.number));
    // 4b.
    if (CodeTarafHesabResidVajh == Ct_GuyCode &&
        (m_kind == R_DV ? CoOptions.D_Vajh_AutoSend : CoOptions.P_Vajh_AutoSend) &&
        AskMessage(u"آيا مايل به ارسال پيامک مي باشيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
        // The document kind sent to the SMS operation is 3 for a receipt and 4 for a payment.
        CallFormOperation(kSendDocumentSmsOperation,
                          {m_kind == R_DV ? 3 : 4, GuyCodeTarafResidVajh, out.number});
    }
    // 4c.
    if (print)
        PrintIssued(out.number);
    // 4d. The sale's Nu_Money was written by the issue itself, in its transaction.
    ResidVajhCall.Nu_SavedVajh = int(out.number);
    // 4e.
    if (ResidVajhCall.RV_CFAF == A_Yes) {
        // With CloseFromType at 1, FormClose returns true at once, so closing neither asks about
        // the sums still on the form nor drops the voucher.
        CloseFromType = 1;
        closeForm();
    } else {
        // A form that was not opened for another form stays open and begins the next voucher.
        StartVoucher();
    }
    return true;
}

// A yes to the date question leads to the accounting voucher prompt; otherwise the voucher is
// issued with no particular one.
void TFResidVajh::IssueCommand()
{
    if (payments::WantsVoucherOfDate(EdTarikh->text(), false)) {
        IssueIntoVoucher();
        return;
    }
    IssueVoucher(0, false);
}

void TFResidVajh::IssuePrintCommand()
{
    // Choosing the accounting voucher issues without printing.
    if (payments::WantsVoucherOfDate(EdTarikh->text(), true)) {
        IssueIntoVoucher();
        return;
    }
    IssueVoucher(0, true);
}

void TFResidVajh::IssueIntoVoucher()
{
    // An empty answer means the user gave no number, and nothing is issued.
    if (const std::optional<qint64> number = payments::AskAccountingVoucherNumber(this))
        IssueVoucher(*number, false);
}

void TFResidVajh::IssuePrintSettings()
{
    // Cancel does nothing; OK sets the three options, then the voucher is issued and printed.
    const auto chosen = payments::AskMoneyVoucherPrintSettings(this);
    if (!chosen)
        return;
    // The choices are kept in the form's fields and not handed to IssueVoucher, so they have to be
    // set before it runs.
    PrintWithOptions = chosen->withOptions;
    PrintLetterhead = chosen->letterhead;
    PrintAverageDate = chosen->average;
    IssueVoucher(0, true);
}

QString TFResidVajh::discountAccountColumn() const
{
    // The server posts a receipt's discount to Acc_Takh_DVajh and a payment's to Acc_Takh_PVajh.
    return m_kind == R_DV ? u"Acc_Takh_DVajh"_s : u"Acc_Takh_PVajh"_s;
}

// Hands the temporary voucher to the form that opened this one instead of issuing it here. All
// checks come before the hand-over, and each refusal leaves the form open with its lines intact.
void TFResidVajh::ConfirmClick()
{
    // With a zero total there is nothing to hand over, so confirming acts as cancelling.
    if (m_total.isZero()) {
        CancelClick();
        return;
    }
    engine::Connection& db = issueYear();
    // Cheques picked earlier may have changed state at another workstation since, so they are
    // checked again at the last moment.
    if (payments::VoucherChequesMoved(db, TmpVajhID)) {
        ShowInfoMessage(
            u"برخي از چکهايي که جهت واگذاري يا عودت انتخاب شده اند در شبکه دچار تغيير وضعيت شده اند\rشما نمي توانيد آن چکها را خرج کرده يا عودت نماييد"_s);
        return;
    }
    // The column name only selects between two complete statements and is never pasted into the
    // SQL. A new column name in discountAccountColumn needs its own statement here, or the payment
    // column would be read. A blank account counts as missing.
    const QString discountAccount =
        db.scalar(discountAccountColumn() == u"Acc_Takh_DVajh"_s
                      ? uR"sql(SELECT Acc_Takh_DVajh FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s
                      : uR"sql(SELECT Acc_Takh_PVajh FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s)
            .toString()
            .trimmed();
    if (m_discount > Currency() && discountAccount.isEmpty()) {
        ShowInfoMessage(
            m_kind == R_DV
                ? u"در دريافت وجه شما تخفيف وجود دارد در صورتي که شما\rحساب تخفيف در هنگام دريافت وجه را به سيستم معرفي نکرده ايد"_s
                : u"در پرداخت وجه شما تخفيف وجود دارد در صورتي که شما\rحساب تخفيف در هنگام پرداخت وجه را به سيستم معرفي نکرده ايد"_s);
        return;
    }
    if (m_kind == R_PV &&
        !db.selectFunction(u"dbo.LessPVajhMojodi"_s, {{u"TmpId"_s, TmpVajhID}, {u"Kind"_s, 0}}).isEmpty()) {
        ShowInfoMessage(
            u"موجودي بعضي از حسابهاي شما در پرداخت وجه كافي نمي باشند\r\nشما نمي توانيد از صندوق يا بانك بدون موجودي وجه پرداخت نماييد"_s);
        if (AskMessage(u"آيا مايل به مشاهده ليست حسابهايي كه كسري موجودي دارند مي باشيد؟"_s, MsgConfirmation,
                       MbYesNo) == MrYes)
            notAvailable(u"TFLessMojodi"_s);
        Grid->setFocus();
        return;
    }
    // A card charge issues the receipt with its action: it is handed back to the form that opened this
    // one, never to another charge form opened since. When that form has gone the form stays.
    if (m_forCaller) {
        // The cast gives null both when the opener has gone and when it is not a ReceiptCaller.
        auto* caller = dynamic_cast<payments::ReceiptCaller*>(Opener.data());
        if (!caller) {
            ShowInfoMessage(u"فرم شارژ کارت بسته شده است. رسيد وجه صادر نشد"_s);
            return;
        }
        // The receipt goes with its counter-party: the charge checks it is the card's credit account.
        if (!payments::SetTmpVajhHeader(TmpVajhID, {.counterParty = AccCodeTarafResidVajh},
                                        QString::fromLatin1(kFormName)))
            return;
        ResidVajhCall.TRV_TmpVajhId = int(TmpVajhID);
        caller->GetValueFromTmpVajh(TmpVajhID);
        reenableOpener();
        // Set before closing so that FormClose does not drop the temporary voucher, which the
        // caller now needs.
        CloseFromType = 1;
        closeForm();
        return;
    }
    // The opener issues the voucher itself; without it the form stays and nothing is lost.
    if (!IsFormOperationRegistered(u"SodorRCheqeVajh"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    ResidVajhCall.TRV_TmpVajhId = int(TmpVajhID);
    CallFormOperation(u"SodorRCheqeVajh"_s, {TmpVajhID});
    // FormClose leaves early when CloseFromType is 1 and does not enable the opener, so it is done
    // here.
    reenableOpener();
    CloseFromType = 1;
    closeForm();
}

// CloseFromType is left alone, so FormClose still decides: an empty voucher is dropped and a
// filled one is asked about.
void TFResidVajh::CancelClick()
{
    reenableOpener();
    closeForm();
}

void TFResidVajh::ResumeUnfinished()
{
    // 1.
    const bool lines = lineCount(LNaghdi) + lineCount(LModati) + lineCount(LVosoli) + lineCount(LOdati) > 0;
    if (lines && AskMessage(ResumeQuestionText(), MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Without the picker nothing is dropped.
    if (!UnfinishedDocumentsHook.published()) {
        SayFunctionNotAvailable();
        return;
    }
    // 2.
    dropVoucher();
    // 3.
    UnfinishedRequest request;
    request.kind = UnfinishedKind::NCA_Resid;
    request.tarafAccCode = AccCodeTarafResidVajh;
    request.tVajh = m_kind == R_DV ? 0 : 1;
    request.owner = this;
    const UnfinishedAnswer answer = PickUnfinishedDocument(request);
    // 4.
    if (!answer.chosen || answer.actionId <= 0) {
        // The old id belongs to the voucher just dropped, so it is cleared before a new one is
        // started.
        TmpVajhID = 0;
        StartVoucher();
        return;
    }
    openOn(answer.actionId);
    ShowInfoMessage(ResumedText());
    Grid->setFocus();
    EdDesc->setText(
        issueYear()
            .scalar(uR"sql(SELECT Note_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, TmpVajhID}})
            .toString());
    // 5.
    AssighHeadeTempToForm();
    if (!AccCodeTarafResidVajh.isEmpty())
        PrepareChequeLists();
}

void TFResidVajh::InvoiceLinks()
{
    if (m_total.isZero()) {
        ShowInfoMessage(u"شما هيچ دريافت وجهي نکرده ايد."_s);
        return;
    }
    TFSelectFactorForVajh dialog(this);
    dialog.TmpVajhId = TmpVajhID;
    dialog.ReceivedPrice = m_total;
    dialog.AccCode = AccCodeTarafResidVajh;
    // Only a form opened for another document passes on that document's price and temporary id.
    // All fields are set before Prepare, which runs before the dialog is shown.
    if (ResidVajhCall.RV_CFAF == A_Yes) {
        dialog.KindForm = TFSelectFactorForVajh::K_Factor;
        dialog.FactorPrice = ResidVajhCall.TRV_Price;
        dialog.TmpFactorId = qint64(ResidVajhCall.TmpSerry_CallForm);
    }
    dialog.Prepare();
    ModalRunner::exec(dialog);
}

void TFResidVajh::dropVoucher()
{
    // An id of 0 means no temporary voucher exists yet, so there is nothing to drop.
    if (TmpVajhID > 0)
        payments::DropTmpMoneyVoucher(TmpVajhID, QString::fromLatin1(kFormName));
}

void TFResidVajh::closeForm()
{
    // Inside an MDI area the frame is closed, since closing only the form would leave an empty
    // frame. The frame asks its inner widget to close, so closeEvent runs on both paths.
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        QWidget::close();
}

void TFResidVajh::reenableOpener()
{
    if (Opener)
        Opener->setEnabled(true);
}

// Decides whether the form may close and what becomes of the temporary voucher. closeEvent turns
// false into an ignored event.
bool TFResidVajh::FormClose()
{
    // 2.
    if (CloseFromType == 1)
        return true;
    AssighHeadeTempToForm();
    bool anySum = false;
    for (Currency s : m_sums)
        anySum = anySum || !s.isZero();
    // 3. An empty voucher is dropped; the automatic lock keeps an unfinished one for resuming.
    if (!anySum) {
        dropVoucher();
        reenableOpener();
        return true;
    }
    if (FDM2 && FDM2->AutoLock)
        return true;
    if (AskMessage(CloseQuestionText(), MsgConfirmation, MbYesNo) == MrYes) {
        dropVoucher();
        reenableOpener();
        return true;
    }
    if (FDM2)
        FDM2->CanBeLock = false;
    reenableOpener();
    return false;
}

void TFResidVajh::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    try {
        // FormClose works on the stored voucher and may throw. The exception is caught here
        // because it must not leave a Qt event handler.
        mayClose = FormClose();
    } catch (const std::exception& e) {
        LogFormError(QString::fromLatin1(kFormName), e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        mayClose = true; // a failing store must not trap the user in the form
    }
    if (mayClose)
        event->accept();
    else
        event->ignore();
}
