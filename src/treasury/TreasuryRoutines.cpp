/*
 * Creates, edits, deletes and lists the four kinds of treasury account through one set of
 * routines, with the differences between kinds held in tables and switches. A change picks its
 * procedure, parameters and refusal texts by member, calls the server, shows the resulting message
 * and returns it in a TreasuryOutcome. After a success the cached query in FDM1 is brought up to
 * date for that single code. Income and expense accounts are edited by a direct UPDATE, the other
 * two by a procedure. Rights are tested by checkMemberRight, which the change routines do not call
 * themselves.
 */
#include "TreasuryRoutines.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/data/VisibilityGrant.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/core/Visibility.h"
#include "server/treasury/BankTools.h"
#include "server/treasury/TreasuryProcedures.h"

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

// These texts are more than labels: the table name also forms the constraint names PK_… and IX_…
// looked for in errors, the one-letter kind forms the delete parameter, and the field names go
// straight into SQL. Changing one changes what is sent to the server.
const TreasuryMemberInfo kMemberInfos[] = {
    {TreasuryMember::Bank, u"B"_s, u"Bank"_s, u"B_Code"_s, u"B_Name"_s, u"B_Note"_s, u"B_Acc_Code"_s,
     u"FBank"_s, u"بانک"_s, u"Vi_Bank"_s},
    {TreasuryMember::Sandogh, u"S"_s, u"Sandogh"_s, u"S_Code"_s, u"S_Name"_s, u"S_Note"_s, u"S_Acc_Code"_s,
     u"FSandogh"_s, u"صندوق"_s, u"Vi_sandogh"_s},
    {TreasuryMember::Daramad, u"D"_s, u"Daramad"_s, u"D_Code"_s, u"D_Name"_s, u"D_Note"_s, u"D_Acc_Code"_s,
     u"FDaramad"_s, u"درآمد"_s, u"Vi_Daramad"_s},
    {TreasuryMember::Hazineh, u"H"_s, u"Hazineh"_s, u"H_Code"_s, u"H_Name"_s, u"H_Note"_s, u"H_Acc_Code"_s,
     u"FHazineh"_s, u"هزينه"_s, u"Vi_Hazineh"_s},
};

// Blank text becomes a null of string type, so the server receives NULL and not an empty string;
// other text goes trimmed.
QVariant nullIfEmpty(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// The last kind leaves the switch by break and is answered by the final return, so the function
// returns on each path. The same shape is used in the other switches by member.
VisibilityList visibilityOf(TreasuryMember m)
{
    switch (m) {
    case TreasuryMember::Bank:
        return VisibilityList::Bank;
    case TreasuryMember::Sandogh:
        return VisibilityList::Sandogh;
    case TreasuryMember::Daramad:
        return VisibilityList::Daramad;
    case TreasuryMember::Hazineh:
        break;
    }
    return VisibilityList::Hazineh;
}

// The rule handed to GrantNewCodeByDefault after a creation; empty when FDM2 does not exist.
QString defaultRule(TreasuryMember m)
{
    if (!FDM2)
        return {};
    switch (m) {
    case TreasuryMember::Bank:
        return FDM2->VBankDef;
    case TreasuryMember::Sandogh:
        return FDM2->VSandoghDef;
    case TreasuryMember::Daramad:
        return FDM2->VDaramadDef;
    case TreasuryMember::Hazineh:
        break;
    }
    return FDM2->VHazinehDef;
}

// The shared query whose rows RefreshTreasuryCopy updates. Null without FDM1, and the query
// pointer itself may be null or closed, so the caller tests both.
TMSQuery* copyOf(TreasuryMember m)
{
    if (!FDM1)
        return nullptr;
    switch (m) {
    case TreasuryMember::Bank:
        return FDM1->Tbank;
    case TreasuryMember::Sandogh:
        return FDM1->TSandogh;
    case TreasuryMember::Daramad:
        return FDM1->TDaramad;
    case TreasuryMember::Hazineh:
        break;
    }
    return FDM1->THazineh;
}

// The database error of a creation: the key's name is tested before the index's, which it may begin.
ErrorPhrase createErrorText(TreasuryMember m)
{
    // The member is captured by value because the lambda is called after this function has
    // returned. For a bank, an error naming PK_Bank gives the duplicate-code text, one naming
    // IX_Bank the text about name, branch and account number, and anything else the general insert
    // text.
    return [m](const engine::EngineError& e) {
        const TreasuryMemberInfo& info = memberInfo(m);
        if (ErrorNames(e, u"PK_"_s + info.table))
            return u"کد %1 نمي توان تکراري باشد"_s.arg(info.word);
        if (ErrorNames(e, u"IX_"_s + info.table))
            return m == TreasuryMember::Bank
                       ? u"نميتوان بانکي را که داراي نام و شعبه و جاري يکسان باشد براي سيستم بطور تکراري تعريف کرد"_s
                       : u"نام %1 نمي توان تکراري باشد"_s.arg(info.word);
        return DbInsertErrorText();
    };
}

// Codes no table lists show nothing.
Refusals<> createRefusals(TreasuryMember m)
{
    const QString w = memberInfo(m).word;
    // The expense text is written out whole because its plural ending stands apart from the word,
    // while the pattern joins the ending to %1.
    const QString heading = m == TreasuryMember::Hazineh
                                ? u"ابتدا بايد سرفصل هزينه ها را به سيستم معرفي نمائيد"_s
                                : u"ابتدا بايد سرفصل %1ها را به سيستم معرفي نمائيد"_s.arg(w);
    const QString capital =
        u"براي ثبت موجودي افتتاحيه %1 ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد"_s.arg(
            w);
    const QString failed = u"در ايجاد %1 جديد اشکالي بوجود آمده است"_s.arg(w);
    // Each result has the code-to-text table first and, last, the test that recognises the success
    // code. A code that is neither listed nor the success code leaves the creation unsuccessful
    // with no text to show.
    switch (m) {
    case TreasuryMember::Bank:
        return {{{st::BankOpeningFinal, u"سند افتتاحيه صادر شده است براي ثبت موجودي افتتاحيه داخل بانک ابتدا "
                                        "بايد سند افتتاخيه به صورت غير قطعي در آيد"_s},
                 {st::BankNoCapitalAccount, capital},
                 {st::BankCodeTaken, u"کد بانک قبلاً استفاده شده است"_s},
                 {st::BankNameTaken, u"نام بانک و شعبه و جاري بانک نمي توان تکراري باشد"_s},
                 {st::BankNoHeading, heading},
                 {st::BankCardTaken, u"شماره کارت بانک نمي توان تکراري باشد"_s},
                 {st::BankIbanTaken, u"شماره شباي بانک نمي توان تکراري باشد"_s},
                 {st::BankHeadingPosted, u"با کد والدي که براي ايجاد بانک استفاده مي شود کارشده است"_s},
                 {st::BankAccountFailed, failed}},
                {},
                [](int code) { return code == st::BankCreated; }};
    case TreasuryMember::Sandogh:
        return {
            {{st::SandoghOpeningFinal, u"سند افتتاحيه صادر شده است براي ثبت موجودي افتتاحيه داخل صندوق ابتدا "
                                       "بايد سند افتتاحيه به صورت غير قطعي در آيد"_s},
             {st::SandoghNoCapitalAccount, capital},
             {st::SandoghCodeTaken, u"کد صندوق قبلاً استفاده شده است"_s},
             {st::SandoghNameTaken, u"نام صندوق نمي توان تکراري باشد"_s},
             {st::SandoghNoHeading, heading},
             {st::SandoghAccountFailed, failed}},
            {},
            [](int code) { return code == st::SandoghCreated; }};
    case TreasuryMember::Daramad:
    case TreasuryMember::Hazineh:
        break;
    }
    // Income and expense share one set of codes; only the word in the texts differs.
    return {{{st::IncomeExpenseCodeTaken, u"کد %1 قبلاً استفاده شده است"_s.arg(w)},
             {st::IncomeExpenseNameTaken, u"نام %1 نمي توان تکراري باشد"_s.arg(w)},
             {st::IncomeExpenseNoHeading, heading},
             {st::IncomeExpenseAccountFailed, failed}},
            {},
            [](int code) { return code == st::IncomeExpenseCreated; }};
}

// Names must match the parameters of the procedure chosen from kProcedures. Code and name go
// trimmed even when blank, so that the server judges them, while blank optional texts go as NULL.
engine::Params createParams(TreasuryMember m, const TreasuryValues& v)
{
    switch (m) {
    case TreasuryMember::Bank:
        return {{u"B_CODE"_s, v.code.trimmed()},
                {u"B_NAME"_s, v.name.trimmed()},
                {u"B_SHOBE"_s, v.office.trimmed()},
                {u"B_JARY"_s, v.number.trimmed()},
                {u"B_NOTE"_s, nullIfEmpty(v.note)},
                {u"B_TEL"_s, nullIfEmpty(v.tel)},
                {u"B_FAX"_s, nullIfEmpty(v.fax)},
                {u"B_ADD"_s, nullIfEmpty(v.address)},
                {u"B_BYMOJODY"_s, QVariant::fromValue(v.opening)},
                {u"B_L_BALANCE"_s, QVariant()},
                {u"B_NuCard"_s, nullIfEmpty(v.card)},
                {u"B_NuIBAN"_s, nullIfEmpty(v.iban)},
                {u"B_Active"_s, v.active ? 1 : 0}};
    case TreasuryMember::Sandogh:
        return {{u"S_CODE"_s, v.code.trimmed()},
                {u"S_NAME"_s, v.name.trimmed()},
                {u"S_NOTE"_s, nullIfEmpty(v.note)},
                {u"S_BYMOJODY"_s, QVariant::fromValue(v.opening)},
                {u"S_L_BALANCE"_s, QVariant()}};
    case TreasuryMember::Daramad:
    case TreasuryMember::Hazineh:
        break;
    }
    // The two procedures differ only in the prefix of their parameters: D_CODE for income, H_CODE
    // for expense. They take no opening balance, so v.opening is not used for these kinds.
    const QString p = m == TreasuryMember::Daramad ? u"D"_s : u"H"_s;
    return {{p + u"_CODE"_s, v.code.trimmed()},
            {p + u"_NAME"_s, v.name.trimmed()},
            {p + u"_NOTE"_s, nullIfEmpty(v.note)},
            {p + u"_L_BALANCE"_s, QVariant()}};
}

// Indexed by int(member), so the rows must stay in the order of the enum's values, unlike
// kMemberInfos, which is searched. The columns are create, edit and delete. The empty edit names
// belong to income and expense, which EditTreasuryAccount handles before it reads that column.
const QString kProcedures[][3] = {
    {u"New_Bank;1"_s, u"Edit_Bank;1"_s, u"del_Bank;1"_s},
    {u"New_Sandogh;1"_s, u"Edit_Sandogh;1"_s, u"del_Sandogh;1"_s},
    {u"New_Daramad;1"_s, QString(), u"del_Daramad;1"_s},
    {u"New_Hazineh;1"_s, QString(), u"del_Hazineh;1"_s},
};

// Asked for banks and cash boxes only; the other two kinds have returned from EditTreasuryAccount
// before this is needed. What is not a bank therefore gets the cash box codes.
Refusals<> editRefusals(TreasuryMember m)
{
    if (m == TreasuryMember::Bank)
        return {
            {{st::EditBankOpeningFinal, u"سند افتتاحيه شما قطعي شده است و امکان اصلاح آن نمي باشد"_s},
             {st::EditBankMissing, u"بانکي با کد مورد نظر شما وجود ندارد"_s},
             {st::EditBankNameTaken, u"نام بانک، شعبه و جاري نمي تواند تکراري باشد"_s},
             {st::EditBankCardTaken, u"شماره کارت بانک نمي توان تکراري باشد"_s},
             {st::EditBankIbanTaken, u"شماره شباي بانک نمي توان تکراري باشد"_s},
             {st::EditBankFailed, u"عمل اصلاح بانک با مشکل مواجه شد"_s},
             {st::BankDormantWithBalance, u"این بانک دارای موجودی است ، امکان راکد شدن وجود ندارد"_s},
             {st::BankDormantCheques, u"یک یا چند چک پرداختی از این بانک ثبت شده است "_s},
             {st::BankDormantChequeBooks, u"یک یا چند چک پرداختی از این بانک ثبت شده است"_s},
             {st::BankDormantShareholder,
              u"بانک مورد نظر به عنوان حساب نکهدارنده سهم سهامداران معرفی شده است و امکان راکد شدن وجود ندارد "_s}},
            {},
            [](int code) { return code == st::BankEdited; }};
    return {{{st::EditSandoghOpeningFinal, u"سند افتتاحيه شما قطعي شده است و امکان اصلاح آن نمي باشد"_s},
             {st::EditSandoghMissing, u"صندوقي با کد مورد نظر شما وجود ندارد"_s},
             {st::EditSandoghNameTaken, u"نام صندوق نمي تواند تکراري باشد"_s},
             {st::EditSandoghFailed, u"عمل اصلاح صنوق با مشکل مواجه شد"_s}},
            {},
            [](int code) { return code == st::SandoghEdited; }};
}

// A refusal here means the account is in use or its opening entry is final. The codes belong to
// each kind's own delete procedure, so a table must not be shared between banks and cash boxes.
Refusals<> deleteRefusals(TreasuryMember m)
{
    switch (m) {
    case TreasuryMember::Bank:
        return {
            {{st::DelBankTurnover, u"بانک مورد نظر داراي کارکرد مي باشد"_s},
             {st::BankHasCheques,
              u"يک يا چند فقره چک پرداختي از حساب اين بانک ثبت شده است. شما نميتوانيد آن را حذف کنيد"_s},
             {st::DelBankOpeningFinal,
              u"بانک مورد نظر داراي موجودي افتتاحيه ميباشد \rولي سند افتتاحيه که موجودي در آن ثبت شده است قطعي شده"_s},
             {st::DelBankShareholder,
              u"بانک مورد نظر به عنوان محل نگهداري سهم سهامدار در نظر گرفته شده است و حذف نمي شود"_s},
             {st::DelBankFailed, u"در حذف اين بانک خطايي صورت گرفته است"_s}},
            {},
            [](int code) { return code == st::BankDeleted; }};
    case TreasuryMember::Sandogh:
        return {
            {{st::DelSandoghTurnover, u"صندوق مورد نظر داراي کارکرد مي باشد!"_s},
             {st::DelSandoghOpeningFinal,
              u"صندوق مورد نظر داراي موجودي افتتاحيه ميباشد \rولي سند افتتاحيه که موجودي در آن ثبت شده است قطعي شده"_s},
             {st::DelSandoghShareholder,
              u"صندوق مورد نظر به عنوان محل نگهداري سهم سهامدار در نظر گرفته شده است و حذف نمي شود"_s},
             {st::SandoghPaysInvoiceCosts,
              u"صندوق مورد نظر به عنوان حساب پرداخت کننده هزينه فاکتور به سيستم معرفي شده است و نمي توان حذف شود"_s},
             {st::DelSandoghFailed, u"در حذف اين صندوق خطايي صورت گرفته است!"_s}},
            {},
            [](int code) { return code == st::SandoghDeleted; }};
    case TreasuryMember::Daramad:
    case TreasuryMember::Hazineh:
        break;
    }
    const QString w = memberInfo(m).word;
    return {{{st::DelIncomeExpenseTurnover, u"%1 مورد نظر داراي کارکرد مي باشد!"_s.arg(w)},
             {st::IncomeExpenseInOu,
              u"%1 مورد نظر به عنوان کسري و اضافي در فاکتورها تعريف شده است!\rشما نمي توانيد آن را حذف کنيد"_s
                  .arg(w)},
             {st::DelIncomeExpenseFailed, u"در حذف اين %1 خطايي صورت گرفته است!"_s.arg(w)}},
            {},
            [](int code) { return code == st::IncomeExpenseDeleted; }};
}

// The wording needs no member, so this plain function is passed to CallServer directly, where
// creation needs a lambda built for its kind.
QString deleteErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbDeleteErrorText(), e);
}

} // namespace

// The reference points into the constant table and stays valid for the whole run. A value without
// a row gets the first one, the bank's, so a new kind needs its own row here.
const TreasuryMemberInfo& memberInfo(TreasuryMember member)
{
    for (const TreasuryMemberInfo& i : kMemberInfos)
        if (i.member == member)
            return i;
    return kMemberInfos[0];
}

// Compares with the table name, ignoring case and outer spaces: " bank " gives Bank, while the
// kind letter "B" gives nothing.
std::optional<TreasuryMember> memberNamed(const QString& name)
{
    for (const TreasuryMemberInfo& i : kMemberInfos)
        if (i.table.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i.member;
    return std::nullopt;
}

AccessToTaarif memberRights(TreasuryMember member)
{
    switch (member) {
    case TreasuryMember::Bank:
        return CurrentAccess.F_Bank;
    case TreasuryMember::Sandogh:
        return CurrentAccess.F_Sandogh;
    case TreasuryMember::Daramad:
        return CurrentAccess.F_Daramad;
    case TreasuryMember::Hazineh:
        break;
    }
    return CurrentAccess.F_Hazineh;
}

// The refusal is shown here, so a caller only has to stop on false; a second message would repeat
// it.
bool checkMemberRight(TreasuryMember member, TypeItem right)
{
    if (memberRights(member).contains(right))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

QString visibleMemberListSql(TreasuryMember member)
{
    // The three texts are put in by one arg call, so a percent sign inside the visibility
    // condition is not taken for a placeholder. The caller still has to bind the condition's
    // parameter, as RefreshTreasuryCopy does with Vi_User.
    const TreasuryMemberInfo& info = memberInfo(member);
    // Table and column names are the member table's constants, never user text.
    return uR"sql(SELECT * FROM %1 WHERE %2 ORDER BY %3)sql"_s.arg(
        info.table, server::core::visibleListCondition(info.listColumn, info.codeField), info.codeField);
}

// The proposal comes from the output parameter Code, not from the return value, for the kind
// letter sent, such as "S" for a cash box. A server failure leaves as an exception and is not
// turned into a message here.
QString ProposeTreasuryCode(TreasuryMember member)
{
    const auto outcome =
        RunServerCallOrThrow({{}, u"VX_Treasury_NextCode;1"_s, {{u"Kind"_s, memberInfo(member).kind}}});
    return outcome.output(u"Code"_s).toString();
}

// Rereads a single row, so that lists using the shared copy follow a change without loading the
// table again. Called after a creation, an edit and a deletion alike.
void RefreshTreasuryCopy(TreasuryMember member, const QString& code)
{
    TMSQuery* copy = copyOf(member);
    // A copy that is absent or not open holds no rows to correct.
    if (!copy || !copy->active())
        return;
    const TreasuryMemberInfo& info = memberInfo(member);
    TMSQuery q(ActiveYearConnection());
    // The query carries the same visibility condition as the list. It finds no row when the code
    // was deleted or is hidden from the current user, and that empty result is passed on with the
    // key.
    q.setSqlText(uR"sql(SELECT * FROM %1 WHERE %2 = :Code AND %3)sql"_s.arg(
        info.table, info.codeField, server::core::visibleListCondition(info.listColumn, info.codeField)));
    q.setParam(u"Code"_s, code.trimmed());
    q.setParam(u"Vi_User"_s, server::core::visibilityParams(CurrentUserCode).value(u"Vi_User"_s));
    q.open();
    copy->refreshRowByKey(info.codeField, code.trimmed(), q.rows());
}

// Returns the procedure's code, or 0 when the database failed, so 0 alone does not tell why. Both
// outcomes are shown to the user before returning.
int RegisterBankAsStoreCashBox(const QString& bankCode, const QString& formName)
{
    // The account code is not among the parameters of New_Bank, so it is read from the stored row,
    // together with the name that serves as the alias.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT B_Acc_Code, B_Name FROM Bank WHERE B_Code = :C)sql"_s);
    q.setParam(u"C"_s, bankCode.trimmed());
    q.open();
    const auto outcome =
        CallServer({formName,
                    u"New_CashSandogh;1"_s,
                    {{u"Cs_AccCode"_s, q.fieldByName(u"B_Acc_Code"_s).asString()},
                     {u"Cs_Alias"_s, q.fieldByName(u"B_Name"_s).asString()},
                     {u"Cs_IsActive"_s, 1}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                   Refusals<>{{{st::CashSandoghRefused, u"اضافه نمودن حساب جديد با مشکل مواجه شد."_s},
                               {st::CashSandoghTaken, u"کد وارد شده تکراري مي باشد."_s}},
                              {},
                              [](int code) { return code == st::CashSandoghCreated; }});
    // A refusal or a database error arrives as text; an unlisted code has none and stays silent.
    if (outcome.succeeded())
        ShowInfoMessage(u"بانک مورد نظر بعنوان صندوق فروشگاهي تعيين گرديد."_s);
    else if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return outcome.failed() ? 0 : outcome.returnValue();
}

// The order is: call the procedure, stop on failure, offer the new code to other users, refresh
// the cached copy, then announce. The caller kind decides only the last step. The right to create
// is not tested here, so it has to be tested before the call.
TreasuryOutcome CreateTreasuryAccount(TreasuryMember member, const TreasuryValues& values,
                                      TreasuryCaller caller, const QString& formName)
{
    const TreasuryMemberInfo& info = memberInfo(member);
    TreasuryOutcome out;
    out.code = values.code.trimmed();
    const auto outcome = CallServer(
        {formName, kProcedures[int(member)][0], createParams(member, values), createErrorText(member)},
        createRefusals(member));
    // Filled before success is tested, so a failed creation carries them too. databaseError
    // separates a failed call from a refusal by the procedure; succeeded is false for both.
    out.databaseError = outcome.failed();
    out.returnValue = outcome.returnValue();
    out.succeeded = outcome.succeeded();
    if (!out.succeeded) {
        out.message = outcome.text;
        // An empty text means the return code is in no table; the outcome still reports the
        // failure through succeeded and returnValue.
        if (!out.message.isEmpty())
            ShowInfoMessage(out.message);
        return out;
    }
    // The question below spells the expense word with the Persian yeh, while the table keeps the
    // Arabic one used in the other messages.
    const QString word = member == TreasuryMember::Hazineh   ? u"هزینه"_s
                         : member == TreasuryMember::Daramad ? u"درآمد"_s
                                                             : info.word;
    // This has to come before the refresh: the refresh query returns only codes visible to the
    // current user, so a new code without its grant could be missing from the copy.
    GrantNewCodeByDefault(
        visibilityOf(member), out.code, defaultRule(member),
        u"آیا می خواهید به غیر از شما، دسترسی یه این %1 برای سایر کاربران نیز ایجاد شود؟"_s.arg(word),
        formName);
    RefreshTreasuryCopy(member, out.code);
    const QString created = u"%1 جديد به درستي ايجاد شد"_s.arg(info.word);
    // From the list, the news of the new bank and the card-reader question share one dialog, and
    // the early return keeps the plain message from following it.
    if (member == TreasuryMember::Bank && caller == TreasuryCaller::List) {
        out.message =
            created + u"\r\nآيا مي خواهيد بانک ايجاد شده به عنوان يکي از کارتخوانهاي فروشگاه تعريف گردد؟"_s;
        // The answer of this call is not kept: the bank exists already, so its creation stays a
        // success even when the registration is refused.
        if (AskMessage(out.message, MsgConfirmation, MbYesNo) == MrYes)
            RegisterBankAsStoreCashBox(out.code, formName);
        return out;
    }
    // The list announces each kind, a quick creation only banks and cash boxes. A quickly created
    // income or expense account therefore returns with succeeded true and an empty message.
    if (caller == TreasuryCaller::List || member == TreasuryMember::Bank ||
        member == TreasuryMember::Sandogh) {
        out.message = created;
        ShowInfoMessage(out.message);
    }
    return out;
}

// Two routes end in the same kind of outcome: an UPDATE for income and expense, a procedure for
// banks and cash boxes. The code identifies the row and is not changed by either; a code inside v
// is ignored.
TreasuryOutcome EditTreasuryAccount(TreasuryMember member, const QString& code, const TreasuryValues& v,
                                    const QString& formName)
{
    const TreasuryMemberInfo& info = memberInfo(member);
    TreasuryOutcome out;
    out.code = code.trimmed();
    if (member == TreasuryMember::Daramad || member == TreasuryMember::Hazineh) {
        // One statement by the code; no row means another workstation deleted it meanwhile.
        TMSQuery q(ActiveYearConnection());
        // Only the table and column names are placed in the text; what the user typed goes through
        // parameters. For income this reads UPDATE Daramad SET D_Name = :Name, D_Note = :Note
        // WHERE D_Code = :Code.
        q.setSqlText(uR"sql(UPDATE %1 SET %2 = :Name, %3 = :Note WHERE %4 = :Code)sql"_s.arg(
            info.table, info.nameField, info.noteField, info.codeField));
        q.setParam(u"Name"_s, v.name.trimmed());
        q.setParam(u"Note"_s, nullIfEmpty(v.note));
        q.setParam(u"Code"_s, out.code);
        // Declared outside the try block because the zero-row test after it needs the value.
        qint64 changed = 0;
        try {
            q.execSql();
            changed = q.rowsAffected();
        } catch (const engine::EngineError& e) {
            // This statement does not pass through CallServer, so the error is logged and put into
            // words here.
            LogFormError(formName, e);
            out.databaseError = true;
            // The primary key is not looked for because the statement leaves the code alone; a
            // duplicate can only come from the index. The server's own error number is added on a
            // second line, or 0 when there is none.
            out.message = ErrorNames(e, u"IX_"_s + info.table)
                              ? u"نام %1 نمي توان تکراري باشد\n%2"_s.arg(
                                    info.word, e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode())
                              : ServerErrorText(DbOperationErrorText(), e);
            ShowInfoMessage(out.message);
            return out;
        }
        // The statement itself succeeded, so databaseError stays false and only succeeded tells
        // the caller that nothing was changed. The cached copy is left as it was.
        if (changed == 0) {
            out.message = u"اطلاعات %1 مورد نظر حذف شده است"_s.arg(info.word);
            ShowInfoMessage(out.message);
            return out;
        }
        out.succeeded = true;
        out.message = member == TreasuryMember::Daramad ? u"اطلاعات درآمد مورد نظر اصلاح  گرديد"_s
                                                        : u"اطلاعات هزينه مورد نظر اصلاح گرديد "_s;
        ShowInfoMessage(out.message);
        RefreshTreasuryCopy(member, out.code);
        return out;
    }
    engine::Params p;
    if (member == TreasuryMember::Bank) {
        // Account number, phone, fax and address go as typed, the other texts trimmed.
        p = {{u"B_Code"_s, out.code},
             {u"N_B_Name"_s, v.name.trimmed()},
             {u"N_B_Shobe"_s, v.office.trimmed()},
             {u"N_B_Note"_s, v.note.trimmed()},
             {u"N_B_Jary"_s, v.number},
             {u"N_B_Tel"_s, v.tel},
             {u"N_B_Fax"_s, v.fax},
             {u"N_B_Add"_s, v.address},
             {u"N_B_BYMojody"_s, QVariant::fromValue(v.opening)},
             {u"N_B_L_Balance"_s, 0},
             {u"N_B_NuCard"_s, nullIfEmpty(v.card)},
             {u"N_B_NuIBAN"_s, nullIfEmpty(v.iban)},
             {u"N_B_Active"_s, v.active ? 1 : 0}};
    } else {
        // The O_ parameter finds the cash box and the N_ parameters carry its new values. A cash
        // box has neither branch, contact details nor a dormant state to send.
        p = {{u"O_S_Code"_s, out.code},
             {u"N_S_Name"_s, v.name.trimmed()},
             {u"N_S_Note"_s, v.note.trimmed()},
             {u"N_S_BYMojody"_s, QVariant::fromValue(v.opening)}};
    }
    // Only banks and cash boxes get this far, so the procedure name in column 1 is not empty.
    const auto outcome = CallServer({formName, kProcedures[int(member)][1], p}, editRefusals(member));
    out.databaseError = outcome.failed();
    out.returnValue = outcome.returnValue();
    out.succeeded = outcome.succeeded();
    out.message = out.succeeded ? (member == TreasuryMember::Bank ? u"اطلاعات بانک مورد نظر اصلاح  گرديد"_s
                                                                  : u"اطلاعات صندوق مورد نظر اصلاح گرديد "_s)
                                : outcome.text;
    if (!out.message.isEmpty())
        ShowInfoMessage(out.message);
    // After a refusal the stored row is unchanged, so the copy needs no rereading.
    if (out.succeeded)
        RefreshTreasuryCopy(member, out.code);
    return out;
}

// Neither asks for confirmation nor tests the right to delete, so a caller that needs them does
// both first. The server decides whether the account is still in use.
TreasuryOutcome DeleteTreasuryAccount(TreasuryMember member, const QString& code, const QString& formName)
{
    const TreasuryMemberInfo& info = memberInfo(member);
    TreasuryOutcome out;
    out.code = code.trimmed();
    // Gives B_CODE, S_CODE, D_CODE or H_CODE, the single parameter each delete procedure takes.
    const QString param = info.kind + u"_CODE"_s;
    const auto outcome =
        CallServer({formName, kProcedures[int(member)][2], {{param, out.code}}, deleteErrorText},
                   deleteRefusals(member));
    out.databaseError = outcome.failed();
    out.returnValue = outcome.returnValue();
    out.succeeded = outcome.succeeded();
    if (out.succeeded) {
        out.message = member == TreasuryMember::Bank ? u"بانک مورد نظر به درستي حذف شد"_s
                                                     : u"%1 مورد نظر به درستي حذف شد!"_s.arg(info.word);
        // The row is gone by now, so the refresh query comes back empty for this code.
        RefreshTreasuryCopy(member, out.code);
    } else {
        out.message = outcome.text;
    }
    if (!out.message.isEmpty())
        ShowInfoMessage(out.message);
    return out;
}

// Turns the named values of a form operation into the structure used here. A missing key gives an
// empty text and is not an error.
TreasuryValues valuesFromMap(const QVariantMap& map)
{
    TreasuryValues v;
    const auto text = [&map](const char* key) { return map.value(QLatin1String(key)).toString(); };
    v.code = text("Code");
    v.name = text("Name");
    v.note = text("Note");
    // A Currency is taken as it is, and other types are read through their text. Text that cannot
    // be parsed counts as zero, and a blank or missing value leaves the structure's default.
    const QVariant opening = map.value(u"Opening"_s);
    if (opening.metaType() == QMetaType::fromType<Currency>())
        v.opening = opening.value<Currency>();
    else if (!opening.toString().trimmed().isEmpty())
        v.opening = Currency::parse(opening.toString().trimmed()).value_or(Currency());
    v.office = text("Office");
    v.number = text("Number");
    v.tel = text("Tel");
    v.fax = text("Fax");
    v.address = text("Address");
    v.card = text("Card");
    v.iban = text("Iban");
    // Left out means active: only a given value that converts to false creates a dormant account.
    v.active = !map.contains(u"Active"_s) || map.value(u"Active"_s).toBool();
    return v;
}

void registerTreasuryOperations()
{
    // Lets other forms create an account by name, without this module's types. The arguments are
    // the table name, the map of values and the form's name for the log; as a quick creation it
    // skips the card-reader question.
    RegisterFormOperation(u"CreateTreasuryAccount"_s, [](const QVariantList& args) -> QVariant {
        const std::optional<TreasuryMember> member = memberNamed(args.value(0).toString());
        // An unknown table name gives an invalid QVariant, which the caller can tell from the map
        // returned in the other cases.
        if (!member)
            return {};
        const TreasuryValues values = valuesFromMap(args.value(1).toMap());
        // The message has already been shown and is returned as well. This shorter map has no
        // NewCode or DatabaseError, so a reader must allow for their absence.
        if (!checkMemberRight(*member, TypeItem::TI_Create))
            return QVariantMap{
                {u"ReturnValue"_s, 0}, {u"Code"_s, values.code}, {u"Message"_s, NoPermissionText()}};
        const TreasuryOutcome out =
            CreateTreasuryAccount(*member, values, TreasuryCaller::Quick, args.value(2).toString());
        // Code repeats the requested code even after a failure, while NewCode is filled only on
        // success, so NewCode is the one to select in a list.
        return QVariantMap{{u"ReturnValue"_s, out.returnValue},
                           {u"Code"_s, out.code},
                           {u"NewCode"_s, out.succeeded ? out.code : QString()},
                           {u"Message"_s, out.message},
                           {u"DatabaseError"_s, out.databaseError}};
    });
}

} // namespace treasury
