/*
 * Builds one status-change document in temporary server tables and issues it through stored
 * procedures. Start opens a temporary header and keeps its id in m_id; lines are added and removed
 * under that id, and RefreshDocumentTotals rereads the count and sum on which the range, issue and
 * close checks rest. IssueStatusChange validates, completes the header and then issues, after
 * which m_id is zero and Start must run before new lines are added. Failures are reported to the
 * user here, and m_focus tells the form where the cursor belongs after a refused issue.
 */
#include "ChequeStatusDocument.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "server/accounts/TurnoverLimit.h"
#include "server/treasury/ChequeCollection.h"
#include "server/treasury/ChequeDocuments.h"

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kChequeLineRefused = u"خطا در ثبت حالت جديد براي چک انتخاب شده"_s;

ErrorPhrase chequeInsertErrorText()
{
    return [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); };
}

ErrorPhrase chequeDeleteErrorText()
{
    return [](const engine::EngineError& e) { return ServerErrorText(DbDeleteErrorText(), e); };
}

// Any code outside the table is a refusal too: an issue succeeds with ChequeDocumentIssued only.
const Refusals<StatusChangeFocus>& chequeIssueRefusals()
{
    // Built once, on first use. Each entry ties a code of the issue procedure to its message and
    // to the place the cursor should go.
    static const Refusals<StatusChangeFocus> table{
        {{st::CscChequeChanged, u"برخي چکهاي انتخاب شده ، در شبکه دچار تغيير وضعيت شده اند "_s,
          StatusChangeFocus::Back},
         {st::CscNumberTaken, u"شماره پيشنهاد براي ثبت تغييرات چک تکراري است"_s, StatusChangeFocus::Back},
         {st::CscNoTmpHeader, u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s,
          StatusChangeFocus::Back},
         {st::CscBadAccount, u"رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد"_s,
          StatusChangeFocus::Back},
         {st::CscNothingToIssue, u"هيچ موردي براي صدور وجود ندارد"_s, StatusChangeFocus::Back},
         {st::CscBankOverdrawn, u"جمع وجه چکهاي انتخاب شده براي صدور بيشتر از موجودي بانک ميباشد"_s,
          StatusChangeFocus::Back},
         {st::CscVoucherUnavailable, u"سند انتخاب شده وجود ندارد و يا قطعي شده است"_s,
          StatusChangeFocus::Back},
         {st::CscYearClosed, ClosedYearText(), StatusChangeFocus::Back},
         {st::CscPastLimit, server::accounts::kTurnoverPastLimitText, StatusChangeFocus::Back}},
        u"خطا در صدور تغييرات چک (کد %1)"_s,
        [](int code) { return code == st::ChequeDocumentIssued; },
    };
    return table;
}

// Issuing a collection answers with codes of its own, so it needs its own table; IssueStatusChange
// picks between the two by settlesCollection. Here too one code alone means success.
const Refusals<StatusChangeFocus>& collectionIssueRefusals()
{
    static const Refusals<StatusChangeFocus> table{
        {{st::CollectionNoTmpHeader, u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s,
          StatusChangeFocus::Back},
         {st::CollectionNothingToIssue, u"هيچ موردي براي صدور وجود ندارد"_s, StatusChangeFocus::Back},
         {st::CollectionBadAccount, u"رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد"_s,
          StatusChangeFocus::Back},
         {st::CollectionNumberTaken, u"شماره پيشنهاد براي ثبت تغييرات چک تکراري است"_s,
          StatusChangeFocus::Back},
         {st::CollectionChequeChanged, u"برخي چکهاي انتخاب شده ، در شبکه دچار تغيير وضعيت شده اند "_s,
          StatusChangeFocus::Back},
         {st::CollectionNoChargeAccount,
          u"براي برخي از وصولي يا برگشتي ها هزينه ثبت شده ، در صورتي که سرفصل هزينه خدمات\rبانکي براي برنامه تعريف نشده است"_s,
          StatusChangeFocus::Back},
         {st::CollectionDateOutsideYear, u"تاريخ وصول يا برگشت برخي از چکها خارج از سال مالي است"_s,
          StatusChangeFocus::Back},
         {st::CollectionNoDetails, u"مشخصات وصول برخي از چکها ثبت نشده است"_s, StatusChangeFocus::Back},
         {st::CollectionVoucherUnavailable, u"سند انتخاب شده وجود ندارد و يا قطعي شده است"_s,
          StatusChangeFocus::Back},
         {st::CollectionYearClosed, ClosedYearText(), StatusChangeFocus::Back}},
        u"خطا در صدور تغييرات چک (کد %1)"_s,
        [](int code) { return code == st::CollectionIssued; },
    };
    return table;
}

} // namespace

QString StatusChangeIssuedText(qint64 nuCsc, qint64 voucher)
{
    return u"تغييرات مورد نظر اعمال شد\rشماره رسيد تغيير وضعيت چکهاي دريافتي  = "_s + QString::number(nuCsc) +
           u"\r"_s + u"شماره سند  = "_s + QString::number(voucher) + u"\r"_s;
}

ChequeStatusDocument::ChequeStatusDocument(StatusChangeSettings settings, TMSConnection* connection)
    : m_settings(std::move(settings)), m_connection(connection)
{
}

// The previous temporary document is dropped first, because its id is about to be overwritten and
// nothing else here would delete it. When the call fails, the id stays at the zero Drop left.
bool ChequeStatusDocument::Start()
{
    Drop();
    const auto outcome = RunServerCall({m_settings.form,
                                        u"NewHeadTemp;1"_s,
                                        {{u"KindofTmp"_s, 4}, {u"TypeTemp"_s, m_settings.typeTemp}},
                                        chequeInsertErrorText(),
                                        m_connection});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // The procedure's return value is the new header's id; the totals are then read under it, and
    // an id that is not positive counts as failure.
    m_id = outcome.returnValue();
    RefreshDocumentTotals();
    return m_id > 0;
}

void ChequeStatusDocument::Drop()
{
    // Without a document there is nothing to delete, which is also the state after an issue.
    if (m_id <= 0)
        return;
    const auto outcome = RunServerCall(
        {m_settings.form, u"Del_TmpHCsc;1"_s, {{u"CscID"_s, m_id}}, chequeDeleteErrorText(), m_connection});
    if (outcome.failed() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // The id and totals are cleared even if the deletion failed, so the object no longer refers to
    // that document.
    m_id = 0;
    m_sum = Currency();
    m_items = 0;
}

// Records a cheque's new status without any collection details. The three cost parameters are
// therefore sent as nulls.
bool ChequeStatusDocument::AddChequeToDocument(int newStatus, const QString& destAccCode, const QString& note,
                                               qint64 cheque)
{
    const auto outcome =
        CallServer({m_settings.form,
                    u"N_TmpCsc_Record;1"_s,
                    {{u"CscID"_s, m_id},
                     {u"ch_AutoId"_s, double(cheque)},
                     {u"New_Status"_s, newStatus},
                     {u"Ch_DtAccCode"_s, destAccCode},
                     {u"ch_CSC_Note"_s, note},
                     {u"CscCostPrice"_s, QVariant()},
                     {u"CscCostDesc"_s, QVariant()},
                     {u"CscCostAcc"_s, QVariant()}},
                    chequeInsertErrorText(),
                    m_connection},
                   Refusals<>{{{st::TmpChequeLineRefused, kChequeLineRefused}}, QString(), [](int code) {
                                  // Success is this one code; the listed refusal has its own
                                  // message.
                                  return code == st::TmpChequeLineRecorded;
                              }});
    if (!outcome.succeeded()) {
        // A server error leaves the totals as they were; a refusal is shown and changes nothing.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // The totals are read back from the header instead of being added up here, so they show what
    // the procedure really stored.
    RefreshDocumentTotals();
    return true;
}

// Records a line for the collection forms. One procedure serves two cases: `settling` sends the
// outcome with its charge and action date, otherwise the receipt number, date, bank and place of
// handing the cheque in are sent. Both share the first six parameters.
bool ChequeStatusDocument::AddChequeWithCollection(const TCSCFormValue& value, qint64 cheque, bool settling)
{
    // A null that still carries the string type, used for absent texts; the absent price below is
    // a plain untyped null.
    const QVariant noText(QMetaType::fromType<QString>());
    engine::Params params{{u"CscID"_s, m_id},
                          {u"ch_AutoId"_s, double(cheque)},
                          {u"New_Status"_s, int(value.NewCheqeStatus)},
                          {u"Ch_DtAccCode"_s, value.DestAccCode},
                          {u"ch_CSC_Note"_s, value.NoteInSanad},
                          {u"CscCostAcc"_s, noText}};
    if (settling) {
        const QVariant charge = QVariant::fromValue(value.ActionExpense);
        // A description goes along only with a charge: with a zero charge it is sent as null,
        // whatever was typed.
        const QVariant desc = value.ActionExpense.isZero() ? noText : QVariant(value.ExpenseDesc);
        params.insert(u"CscCostPrice"_s, charge);
        params.insert(u"CscCostDesc"_s, desc);
        // The action is derived from the new status, so the two can't disagree within one call.
        params.insert(u"ActionType"_s, QString(st::collectionActionOf(value.NewCheqeStatus)));
        params.insert(u"ActionExpense"_s, charge);
        params.insert(u"ExpenseDesc"_s, desc);
        params.insert(u"ActionDate"_s, value.ActionDate);
    } else {
        params.insert(u"CscCostPrice"_s, QVariant());
        params.insert(u"CscCostDesc"_s, noText);
        // An empty receipt number is stored as null, not as an empty text.
        params.insert(u"IF_NuResid"_s, value.IF_NuResid.isEmpty() ? noText : QVariant(value.IF_NuResid));
        params.insert(u"IF_Date"_s, value.IF_Date);
        params.insert(u"BankCode"_s, value.IF_BankCode);
        params.insert(u"Ch_Place"_s, value.IF_chPlace);
    }
    const auto outcome = CallServer(
        {m_settings.form, u"N_TmpCscInFlow_Record;1"_s, params, chequeInsertErrorText(), m_connection},
        Refusals<>{{{st::TmpInFlowRefused, u"خطا در ثبت مشخصات چک در جريان وصول در جداول موقت"_s}},
                   QString(),
                   [](int code) { return code == st::TmpInFlowRecorded; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    RefreshDocumentTotals();
    return true;
}

// The totals are reread whether or not the deletion worked, unlike in the add methods, which
// return before that on failure.
bool ChequeStatusDocument::RemoveChequeFromDocument(qint64 cheque)
{
    const auto outcome = RunServerCall({m_settings.form,
                                        u"Del_TmpCsc_Record;1"_s,
                                        {{u"CscID"_s, m_id}, {u"ch_AutoId"_s, double(cheque)}},
                                        chequeDeleteErrorText(),
                                        m_connection});
    if (outcome.failed() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    RefreshDocumentTotals();
    return outcome.succeeded();
}

// Empties the document but keeps its header, so m_id stays valid and lines can be added again at
// once. Drop is the one that deletes the header too.
bool ChequeStatusDocument::RemoveAllLines()
{
    const auto outcome = RunServerCall({m_settings.form,
                                        u"Del_TmpCsc_Lines;1"_s,
                                        {{u"CscID"_s, m_id}},
                                        chequeDeleteErrorText(),
                                        m_connection});
    if (outcome.failed() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    RefreshDocumentTotals();
    return outcome.succeeded();
}

void ChequeStatusDocument::RefreshDocumentTotals()
{
    // Without a connection of its own the document reads from the active year's.
    TMSQuery q(m_connection ? *m_connection : ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT Id_Csc, CscKind, Nu_Csc, Csc_Items, SumPrice, CscDate, CscDesc FROM TmpHCsc WHERE Id_Csc = :Id)sql"_s);
    q.setParam(u"Id"_s, m_id);
    q.open();
    const engine::ResultSet& rows = q.rows();
    // When no header has this id, both totals become zero instead of keeping the old figures.
    m_items = rows.isEmpty() ? 0 : rows.value(0, u"Csc_Items"_s).toInt();
    m_sum = Currency::fromRaw(rows.isEmpty() ? 0 : rows.value(0, u"SumPrice"_s).toLongLong());
}

// Asks only if the last totals read hold a sum. Any answer but yes returns false with the lines
// untouched; otherwise the lines are removed before the caller reads its list again.
bool ChequeStatusDocument::ConfirmNewRange()
{
    if (m_sum.raw() != 0 &&
        AskMessage(
            u"با اجراي محدوده جديد عمليات انتخابي قبلي لغو ميگردد. \rآيا مايل به لغو عمليات قبلي و اجراي محدوده جديد هستيد"_s,
            MsgWarning, MbYesNo) != MrYes)
        return false;
    RemoveAllLines();
    return true;
}

bool ChequeStatusDocument::ValidateStatusChangeIssue(const QString& dateText)
{
    // Cleared first, so a focus left by an earlier refusal is not taken for this one's.
    m_focus = StatusChangeFocus::None;
    // A collection document skips this check, as its header is sent without a date.
    if (!m_settings.settlesCollection && !validRegistrationDate(dateText))
        return false;
    // Reread just before the check, so the decision rests on the stored sum and not on one held
    // since the last change.
    RefreshDocumentTotals();
    if (m_sum.raw() == 0) {
        ShowInfoMessage(u"هيچ مقداري براي صدور وجود ندارد"_s);
        m_focus = StatusChangeFocus::Back;
        return false;
    }
    return true;
}

bool ChequeStatusDocument::validRegistrationDate(const QString& dateText)
{
    // The text is converted only after it passes the check; otherwise the date stays null and is
    // caught by the next test.
    const QDate date = IsValidSolarDate(dateText) ? SolarStrToDate(dateText).date() : QDate();
    if (!date.isValid()) {
        ShowInfoMessage(u"يک تاريخ منطقي وارد کنيد"_s);
        m_focus = StatusChangeFocus::Date;
        return false;
    }
    // Up to two days ahead passes without a question: if today is the 10th, the 12th goes through
    // and the 13th is asked about. Yes means the user wants to correct the date, so it refuses;
    // any other answer goes on to the fiscal-year checks.
    if (date > QDate::currentDate().addDays(2) &&
        AskMessage(u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s,
                   MsgWarning, MbYesNo) == MrYes) {
        m_focus = StatusChangeFocus::Date;
        return false;
    }
    // The first and last days of the year are themselves accepted. Each bound is skipped when its
    // date is not known.
    if (FDM0 && FDM0->BeginYearDate.isValid() && date < FDM0->BeginYearDate.date()) {
        ShowInfoMessage(u"تاريخ ثبت تغييرات اسناد نميتوان قبل از تاريخ شروع سال مالي باشد"_s);
        m_focus = StatusChangeFocus::Date;
        return false;
    }
    if (FDM0 && FDM0->EndYearDate.isValid() && date > FDM0->EndYearDate.date()) {
        ShowInfoMessage(u"تاريخ ثبت تغييرات اسناد نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s);
        m_focus = StatusChangeFocus::Date;
        return false;
    }
    return true;
}

// Tells the form whether to let the user choose a voucher. There is no question when the date is
// today's or when the option gives each action a voucher of its own. Dates are compared as text,
// so `dateText` must be in the format DateToSolarStr produces.
bool ChequeStatusDocument::WantsChosenVoucher(const QString& dateText)
{
    if (dateText == DateToSolarStr(QDate::currentDate()) || CoOptions.SaveEachActionAtSelfSanad)
        return false;
    return AskMessage(
               u"تاريخ ثبت تغييرات اسناد با تاريخ روز يکسان نمي باشد\rآيا مايل به انتخاب سند با تاريخ رسيد هستيد؟"_s,
               MsgWarning, MbYesNo) == MrYes;
}

// The steps depend on their order: validation, the header, the issue, the message, then the print.
// Each failure before the issue succeeds ends the method with m_id kept, so the user can correct
// something and try again on the same document.
ChequeStatusDocument::Issued ChequeStatusDocument::IssueStatusChange(bool print, qint64 voucherNumber,
                                                                     const QString& dateText,
                                                                     const QString& desc, int listKind)
{
    if (!ValidateStatusChangeIssue(dateText))
        return {};
    // A null date is sent for a collection document, whose lines carry their own action dates.
    const QVariant date = !m_settings.settlesCollection && IsValidSolarDate(dateText)
                              ? QVariant(SolarStrToDate(dateText))
                              : QVariant();
    // The date and description are written to the temporary header now because the issue call
    // below passes neither of them.
    const auto header =
        RunServerCall({m_settings.form,
                       u"Set_TmpHCsc;1"_s,
                       {{u"CscID"_s, m_id},
                        {u"CscDate"_s, date},
                        {u"CscDesc"_s, desc.trimmed().isEmpty() ? QVariant() : QVariant(desc)}},
                       OperationErrorText,
                       m_connection});
    if (!header.succeeded()) {
        if (!header.text.isEmpty())
            ShowInfoMessage(header.text);
        m_focus = StatusChangeFocus::Back;
        return {};
    }
    // The receipt number goes in as 0, and the voucher number as the caller gave it. Both
    // parameters are read back as outputs after success, so the numbers reported are the ones the
    // procedure returned.
    engine::Params params{{u"TmpCscID"_s, m_id}, {u"Nu_Csc"_s, 0}, {u"Sg_Nu_Sanad"_s, voucherNumber}};
    // The kind is passed only for documents whose settings say so; for the others the parameter is
    // left out altogether.
    if (m_settings.receivedKind)
        params.insert(u"CscD_Kind"_s, listKind);
    const auto outcome =
        CallServer({m_settings.form, m_settings.issueProcedure, params, OperationErrorText, m_connection},
                   m_settings.settlesCollection ? collectionIssueRefusals() : chequeIssueRefusals());
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        m_focus = StatusChangeFocus::Back;
        Issued refused;
        // Keeps a failed call apart from a refusal: 0 when the call itself failed, otherwise the
        // procedure's code, which a form can act on.
        refused.refusal = outcome.failed() ? 0 : outcome.returnValue();
        return refused;
    }
    Issued issued{true, outcome.output(u"Nu_Csc"_s).toLongLong(),
                  outcome.output(u"Sg_Nu_Sanad"_s).toLongLong()};
    ShowInfoMessage(StatusChangeIssuedText(issued.nuCsc, issued.voucher));
    // The issue took the temporary document away: nothing is left to delete.
    m_id = 0;
    // Printing comes last and its result is ignored, because the document is already issued and a
    // failed print must not report otherwise.
    if (print)
        PrintStatusChangeDocument(QString::number(issued.nuCsc), m_connection);
    return issued;
}

// Works from the number and connection passed in and uses no member, so it needs no open temporary
// document. The number arrives as text, is converted for the procedure and goes to the template
// unchanged.
bool ChequeStatusDocument::PrintStatusChangeDocument(const QString& nuCsc, TMSConnection* connection)
{
    const auto outcome = RunServerCall({u"ChequeStatusDocument"_s,
                                        u"usp_ReviewCsc;1"_s,
                                        {{u"Nu_Csc"_s, nuCsc.toLongLong()}},
                                        OperationErrorText,
                                        connection});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // A number that matches nothing is not a server error, so it gets its own message and no empty
    // report is printed.
    if (outcome.rows().isEmpty()) {
        ShowInfoMessage(report::NothingToPrintText());
        return false;
    }
    return report::PrintWithTemplate(
        {u"Csc"_s, {{u"Ms_Assets"_s, outcome.rows(), {u"Ch_Price"_s}}}, {}, {{u"NuCsc"_s, nuCsc}}});
}

// Judges by the sum held in memory, without a new read. Yes means leaving without saving; the
// temporary document is not deleted here, that is Drop's work.
bool ChequeStatusDocument::CanClose() const
{
    if (m_sum.raw() <= 0)
        return true;
    return AskMessage(u"تغييرات شما ذخيره نشده است\rآيا مي خواهيد بدون ذخيره تغييرات از اين فرم خارج شويد؟"_s,
                      MsgWarning, MbYesNo) == MrYes;
}

} // namespace treasury
