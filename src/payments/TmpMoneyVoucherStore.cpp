/*
 * Carries a temporary money voucher through its life by server calls: it is created, filled with
 * lines and header values, perhaps linked to a sale, then issued or dropped. The id that
 * NewTmpMoneyVoucher returns ties the steps together, while a line is later edited or deleted by
 * the V_SysNo that adding it gave. Changes to an existing temporary voucher go through storeCall,
 * which shows its own messages and answers with a bool. IssueTmpMoneyVoucher shows nothing and
 * returns the text and the focus for the caller to use. Nothing is remembered here between calls,
 * so the caller holds the ids.
 */
#include "TmpMoneyVoucherStore.h"

#include "core/data/LostIssue.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "server/accounts/TurnoverLimit.h"
#include "server/payments/MoneyVoucherIssue.h"
#include "server/payments/TmpMoneyVoucher.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

namespace
{

QString insertErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbInsertErrorText(), e);
}

// A blank text becomes a null that still has the string type. Trimming serves the test alone: " 12
// " is sent with its spaces, "   " as null.
QVariant textOrNull(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// Zero and negative amounts both go as null, so this suits values where zero means "none", such as
// a bank fee.
QVariant moneyOrNull(Currency c)
{
    return c.raw() > 0 ? QVariant::fromValue(c) : QVariant();
}

// A change of the store: a refusal shows `refusedText`, an error the operation's text. An answer the
// store does not give is no success either: it is shown with its code.
bool storeCall(const QString& formName, const QString& procedure, const engine::Params& params,
               const QString& refusedText, engine::ProcResult* result = nullptr)
{
    const Refusals<> refusals{{{server::payments::TmpVajhRefused, refusedText}},
                              refusedText + u"\r%1"_s,
                              [](int code) { return code == server::payments::TmpVajhRecorded; }};
    const auto outcome = CallServer({formName, procedure, params, insertErrorText}, refusals);
    // An abandoned call returns false with no message from here, unlike a refusal or an error.
    if (outcome.abandoned)
        return false;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    // Written on success alone; after a false answer the caller's result is as it was before the
    // call.
    if (result)
        *result = outcome.result;
    return true;
}

} // namespace

// The id is the procedure's return value, not an output parameter. Callers must test for 0 before
// they add lines, as the other routines send the id on unchecked.
qint64 NewTmpMoneyVoucher(Type_ResidVajh kind, const QString& formName)
{
    const auto outcome =
        CallServer({formName,
                    kind == R_DV ? u"New_TmpH_Daryaft_Vajh;1"_s : u"New_TmpH_Pardakhte_Vajh;1"_s,
                    {},
                    insertErrorText});
    if (!outcome.succeeded()) {
        if (!outcome.abandoned)
            ShowInfoMessage(outcome.text);
        return 0;
    }
    return outcome.returnValue();
}

// A card line ('4') has no text of its own and takes the general one, as does an unknown kind.
QString TmpVajhLineRefusedText(QChar kind)
{
    switch (kind.unicode()) {
    case u'0':
        return u"خطا در ثبت وجه نقد"_s;
    case u'1':
        return u"خطا در ثبت وجه چک"_s;
    case u'2':
        return u"خطا در ثبت چک عودتي"_s;
    case u'3':
        return u"خطا در ثبت چک واگذاري"_s;
    default:
        return u"خطا در ثبت وجه "_s;
    }
}

qint64 AddTmpVajhLine(const TmpVajhLine& l, const QString& formName)
{
    // Returned and assigned cheques refer to an existing cheque row, and its id goes out under two
    // parameters. With chequeRow 57, kind '3' sends 57 in both; kind '1' sends null in both,
    // whatever chequeRow holds.
    const bool cheque = l.kind == u'2' || l.kind == u'3';
    const engine::Params params{
        {u"V_Id"_s, l.tmpId},
        {u"V_kind"_s, QString(l.kind)},
        {u"V_No"_s, textOrNull(l.number)},
        {u"V_Price"_s, QVariant::fromValue(l.price)},
        {u"V_Date"_s, l.date.isValid() ? QVariant(l.date) : QVariant()},
        {u"V_Desc"_s, textOrNull(l.desc)},
        {u"Se_Acc"_s, textOrNull(l.seAcc)},
        {u"Dt_Acc"_s, textOrNull(l.dtAcc)},
        {u"Ch_Jary"_s, textOrNull(l.jary)},
        {u"Ch_Place"_s, textOrNull(l.place)},
        {u"Ch_UserCode"_s, textOrNull(l.userCode)},
        {u"Ch_P_AccBank"_s, textOrNull(l.bankAccount)},
        {u"Ch_Sayad"_s, textOrNull(l.sayad)},
        {u"Ch_City"_s, textOrNull(l.city)},
        {u"Ch_OzName"_s, textOrNull(l.ozName)},
        {u"Ch_OzCode"_s, textOrNull(l.ozCode)},
        {u"AutoId_SelectedExistsCheqe"_s, cheque ? QVariant(l.chequeRow) : QVariant()},
        {u"Bank_Cost"_s, moneyOrNull(l.fee)},
        {u"T_PS_AutoId"_s, cheque ? QVariant(l.chequeRow) : QVariant()},
        {u"T_FS_AutoId"_s, QVariant()},
    };
    engine::ProcResult r;
    if (!storeCall(formName, u"N_TmpVajh_Record;1"_s, params, TmpVajhLineRefusedText(l.kind), &r))
        return 0;
    return r.output(u"V_SysNo"_s).toLongLong();
}

// The line's kind picks the refusal text and is not sent. Neither are the two accounts, the city,
// ozName, ozCode and the cheque row, so a change to those in `l` has no effect here. The fields
// listed are sent every time, blank ones as null, so the caller fills in the unchanged values too.
bool EditTmpVajhLine(qint64 sysNo, const TmpVajhLine& l, const QString& formName)
{
    return storeCall(formName, u"Edit_TmpVajh_Record;1"_s,
                     {{u"V_SysNo"_s, sysNo},
                      {u"V_Date"_s, l.date.isValid() ? QVariant(l.date) : QVariant()},
                      {u"V_Price"_s, QVariant::fromValue(l.price)},
                      {u"V_No"_s, textOrNull(l.number)},
                      {u"V_Desc"_s, textOrNull(l.desc)},
                      {u"Bank_Cost"_s, moneyOrNull(l.fee)},
                      {u"Ch_UserCode"_s, textOrNull(l.userCode)},
                      {u"Ch_Sayad"_s, textOrNull(l.sayad)},
                      {u"Ch_Jary"_s, textOrNull(l.jary)},
                      {u"Ch_Place"_s, textOrNull(l.place)},
                      {u"Ch_P_AccBank"_s, textOrNull(l.bankAccount)}},
                     TmpVajhLineRefusedText(l.kind));
}

bool DeleteTmpVajhLine(qint64 sysNo, const QString& formName)
{
    return storeCall(formName, u"Del_TmpVajh_Record;1"_s, {{u"V_SysNo"_s, sysNo}}, DbDeleteErrorText());
}

bool SetTmpVajhHeader(qint64 tmpId, const TmpVajhHeader& h, const QString& formName)
{
    // An unset optional leaves its parameter out of the call; a set but blank one sends null. So
    // {.note = ""} sends Id_Vajh and a null Note_Vajh, while {} sends Id_Vajh alone.
    engine::Params p{{u"Id_Vajh"_s, tmpId}};
    if (h.counterParty)
        p.insert(u"Acc_TarafHesab"_s, textOrNull(*h.counterParty));
    // Not passed through moneyOrNull: a discount set to zero must reach the server as zero, or an
    // earlier one could not be taken back to nothing by value.
    if (h.discount)
        p.insert(u"Takhfif"_s, QVariant::fromValue(*h.discount));
    if (h.date)
        p.insert(u"Tarikh_Vajh"_s, h.date->isValid() ? QVariant(*h.date) : QVariant());
    if (h.note)
        p.insert(u"Note_Vajh"_s, textOrNull(*h.note));
    if (h.refNu)
        p.insert(u"RefNu"_s, textOrNull(*h.refNu));
    if (h.refNote)
        p.insert(u"RefNote"_s, textOrNull(*h.refNote));
    if (h.refShDate)
        p.insert(u"RefShDate"_s, textOrNull(*h.refShDate));
    return storeCall(formName, u"Set_TmpHVajh;1"_s, p,
                     u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s);
}

bool SetTmpVajhInvoiceLink(qint64 tmpId, qint64 nuFo, Currency amount, const QString& formName)
{
    return storeCall(
        formName, u"Set_TmpFo_Vajh;1"_s,
        {{u"Id_Vajh"_s, tmpId}, {u"Nu_Fo"_s, nuFo}, {u"HowMoney"_s, QVariant::fromValue(amount)}},
        DbInsertErrorText());
}

bool DropTmpMoneyVoucher(qint64 tmpId, const QString& formName)
{
    return storeCall(formName, u"Del_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmpId}}, DbDeleteErrorText());
}

namespace
{

// The issuing procedure's answers and their messages.
Refusals<IssueFocus> issueRefusals(Type_ResidVajh kind)
{
    using namespace server::payments;
    // The same refusal is worded for the direction, since receipts and payments have separate
    // discount accounts.
    const QString discountText =
        kind == R_DV
            ? u"در دريافت وجه شما تخفيف وجود دارد در صورتي که شما\rحساب تخفيف در هنگام دريافت وجه را به سيستم معرفي نکرده ايد"_s
            : u"در پرداخت وجه شما تخفيف وجود دارد در صورتي که شما\rحساب تخفيف در هنگام پرداخت وجه را به سيستم معرفي نکرده ايد"_s;
    const QString failed = u"خطا در صدور رسيد وجه"_s;
    // The text for a taken number ends in a colon on purpose: IssueTmpMoneyVoucher appends a fresh
    // proposal to it. Each row also names where the cursor should go, and a code not listed gets
    // the general failure text.
    return Refusals<IssueFocus>{
        {
            {IssueHeadingMissing, u"برخي از سرفصلهاي لازم براي صدور وجه تعريف نشده است"_s, IssueFocus::Back},
            {IssueNumberTaken,
             u"شماره پيشنهادي براي رسيد وجه تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم :  "_s,
             IssueFocus::Number},
            {IssueNoTmpHeader, u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s,
             IssueFocus::Back},
            {IssueBadLineAccount, u"رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد"_s,
             IssueFocus::Back},
            {IssueNothingToIssue, u"هيچ موردي براي صدور وجود ندارد"_s, IssueFocus::Back},
            {IssueBadCounterParty, u"کد طرف حساب در تمپ صحيح نيست"_s, IssueFocus::Back},
            {IssueChequeChanged,
             u"برخي از چکهايي که جهت واگذاري يا عودت انتخاب شده اند در شبکه دچار تغيير وضعيت شده اند\rشما نمي توانيد آن چکها را خرج کرده يا عودت نماييد"_s,
             IssueFocus::Back},
            {IssueNoDiscountAccount, discountText, IssueFocus::Back},
            {IssueOverdraws,
             u"موجودي بعضي از حسابهاي شما در پرداخت وجه كافي نمي باشند\r\nشما نمي توانيد از صندوق يا بانك بدون موجودي وجه پرداخت نماييد"_s,
             IssueFocus::Lines},
            {IssueLinksUnresolved, failed, IssueFocus::Back},
            {IssuePastLimit, server::accounts::kTurnoverPastLimitText, IssueFocus::Lines},
            // The voucher page's own text for a voucher that became final.
            {IssueVoucherUnavailable, u"سند مورد نظر شما هماكنون به صورت قطعي در آمده است  ."_s,
             IssueFocus::Back},
            {IssueYearClosed, ClosedYearText(), IssueFocus::Back},
            {IssueDateOutsideYear, u"تاريخ سند در محدوده سال مالي جاري نمي باشد"_s, IssueFocus::Back},
            {-1525, QString(), IssueFocus::None},
        },
        failed,
        // Only the procedure's success is an issue: an unlisted answer is never taken for one.
        [](int code) { return code == MoneyVoucherIssued; }};
}

} // namespace

// Looks the code up in the same table the issue uses, without a server call. The text for a taken
// number therefore comes without a proposed number. Pass refusal codes here: the success code is
// not listed and would give the failure text.
QString MoneyVoucherRefusalText(Type_ResidVajh kind, int code)
{
    const Refusals<IssueFocus> refusals = issueRefusals(kind);
    for (const auto& r : refusals.listed)
        if (r.code == code)
            return r.text;
    return refusals.otherwise;
}

IssuedVajh IssueTmpMoneyVoucher(Type_ResidVajh kind, qint64 tmpId, qint64 number, qint64 voucherNumber,
                                const QString& formName, const QString& procedure, qint64 paidSale)
{
    using namespace server::payments;
    const Refusals<IssueFocus> refusals = issueRefusals(kind);
    // Zeros are passed on as they are, leaving the choice of number to the procedure.
    engine::Params params{{u"TmpId"_s, tmpId}, {u"Nu_Vajh"_s, number}, {u"Sg_Nu_Sanad"_s, voucherNumber}};
    // A paid sale belongs to receipts; for a payment the argument is ignored.
    if (kind == R_DV && paidSale > 0)
        params.insert(u"Nu_Fo"_s, paidSale);
    // Read before the call, because a lost answer is later asked about under the session that made
    // this attempt.
    const int session = LostIssueSession(ActiveYearConnection());
    const auto outcome = CallServer<IssueFocus>(
        {formName,
         !procedure.isEmpty() ? procedure
         : kind == R_DV       ? u"Sodore_vajh_Daryaftee;1"_s
                              : u"Sodore_vajh_Pardakhtee;1"_s,
         params},
        refusals);
    // Starts as not issued, so every early return below reports a failure unless `issued` was set
    // first.
    IssuedVajh out;
    out.code = outcome.returnValue();
    // A lost answer is no refusal: what became of the voucher is asked for and told.
    if (IssueAnswerLost(outcome, IssueIssuedAlready)) {
        // This branch must come before the tests for abandoned and unsuccessful calls, which would
        // report a voucher that does stand as not issued, and the user might then issue the batch
        // again.
        const TmpOutcome became =
            AskTmpOutcome(ActiveYearConnection(), u"TmpVajhOutcome"_s, tmpId, session, formName);
        out.text = LostIssueText(became, MoneyVoucherNoun(kind));
        if (!became.issued())
            return out;
        // The call's own outputs never arrived, so the numbers come from the outcome query. The
        // code is overwritten too, so that a caller who tests it sees the same success as after an
        // ordinary issue.
        out.issued = true;
        out.code = MoneyVoucherIssued;
        out.number = became.money.toLongLong();
        out.voucherNumber = became.voucher.toLongLong();
        out.text += u"\r"_s + MoneyVoucherIssuedText(out.number, out.voucherNumber);
        return out;
    }
    // The text stays empty here, so a caller has to allow for a failure with no message.
    if (outcome.abandoned)
        return out;
    if (!outcome.succeeded()) {
        out.text = outcome.text;
        // A database error says nothing about which field is at fault, so the table's focus is
        // used for real refusals alone.
        out.focus = outcome.failed() ? IssueFocus::None : outcome.focus;
        // The proposal is queried anew, as the number was taken meanwhile: with 120 now the
        // largest, the message ends in 121. After a failed call the code is not a reliable answer,
        // hence the second test.
        if (out.code == IssueNumberTaken && !outcome.failed())
            out.text += QString::number(ProposeMoneyVoucherNumber());
        return out;
    }
    // The numbers are read back from the procedure, since the caller may have passed 0 and not
    // know what was allocated.
    out.issued = true;
    out.number = outcome.output(u"Nu_Vajh"_s).toLongLong();
    out.voucherNumber = outcome.output(u"Sg_Nu_Sanad"_s).toLongLong();
    out.text = MoneyVoucherIssuedText(out.number, out.voucherNumber);
    return out;
}

// Lines are parted by a carriage return and the text ends with one, so anything appended starts on
// a new line.
QString MoneyVoucherIssuedText(qint64 number, qint64 voucherNumber)
{
    return u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = "_s + QString::number(number) + u"\r"_s +
           u"شماره سند  = "_s + QString::number(voucherNumber) + u"\r"_s;
}

QString MoneyVoucherNoun(Type_ResidVajh kind)
{
    return kind == R_DV ? u"رسيد دريافت وجه"_s : u"رسيد پرداخت وجه"_s;
}

qint64 ProposeMoneyVoucherNumber()
{
    const qint64 next = ActiveYearConnection()
                            .engineConnection()
                            .scalar(uR"sql(SELECT COALESCE(MAX(Nu_Vajh), 0) + 1 AS NewNum FROM H_Vajh)sql"_s)
                            .toLongLong();
    // Opening vouchers are issued under numbers below zero. With those alone in the table, say a
    // largest of -3, the query gives -2 and 1 is proposed instead; a largest of -1 gives 0 and
    // also ends at 1.
    return next <= 0 ? 1 : next;
}

} // namespace payments
