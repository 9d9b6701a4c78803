/*
 * Hooks the treasury and its cheques into the engine. One registration call adds four
 * year-database schemas (banks and cash boxes, cheques, status-change documents, cheque books),
 * puts their tables into classes, and registers procedures, delete refusals and print templates.
 * The refusals are SQL probes filed under a subject and run later with the row's code as the key.
 * SQL and template texts come in as external constants defined elsewhere. Nothing here opens a
 * database; the one statement that changes data sits in a reset step that is handed a connection.
 */
#include "TreasuryServer.h"

#include "BankTools.h"
#include "ChequeBooks.h"
#include "ChequeDocuments.h"
#include "ChequeReports.h"
#include "ChequeReviews.h"
#include "TreasuryProcedures.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/UsageChecks.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

// These stand outside the namespace, so their definitions must be at global scope too. A const
// pointer has internal linkage by default in C++, so each definition needs extern or a visible
// declaration, or linking fails. Each text must end in a zero byte, since both QString::fromUtf8
// and QByteArray read up to the first one.
extern const char* const kTreasuryYearSchema;
extern const char* const kBankTemplate;
extern const char* const kChequesYearSchema;
extern const char* const kChequeDocumentsYearSchema;
extern const char* const kCscTemplate;
extern const char* const kChequeBooksYearSchema;
extern const char* const kChequePrintTemplate;
extern const char* const kChequeStatusTemplate;
extern const char* const kReceivedChequesTemplate;
extern const char* const kIssuedChequesTemplate;
extern const char* const kRepBankTemplate;
extern const char* const kRepSandoghTemplate;
extern const char* const kRepDaramadTemplate;
extern const char* const kRepHazinehTemplate;

namespace server::treasury
{

namespace
{

// What a bank, cash box, income or expense is still named by outside its own tables. The documents that
// use them (cheques, invoice costs) register theirs when their subsystems exist.
void registerTreasuryUsageChecks()
{
    using core::registerUsageCheck;
    // The same constants the delete procedures ask under. A literal typed here with another
    // spelling would file the check under a subject that is not asked.
    const QString bank = QLatin1String(kBankUsageSubject);
    const QString sandogh = QLatin1String(kSandoghUsageSubject);
    // A bank can hold several accounts: the main one in B_Acc_Code and further ones in Bank_Acc.
    // The UNION covers both, so a shareholder tied to either kind blocks the delete with
    // DelBankShareholder (-4).
    registerUsageCheck({bank, 400, DelBankShareholder, uR"sql(
        SELECT 1 FROM Sahamdaran_Acc WHERE Acc_Code IN (SELECT Acc_Code FROM Bank_Acc WHERE B_Code = :Key
        UNION SELECT B_Acc_Code FROM Bank WHERE B_Code = :Key))sql"_s,
                        u"Sahamdaran_Acc"_s});
    // A store cash box books the store's payments to the account: it must be taken off the store first.
    registerUsageCheck({bank, 900, DelBankFailed, uR"sql(
        SELECT 1 FROM CashSandogh WHERE Cs_AccCode IN (SELECT B_Acc_Code FROM Bank WHERE B_Code = :Key))sql"_s,
                        u"CashSandogh"_s});
    // A cash box row carries a single account, S_Acc_Code, so one subquery is enough where the
    // bank check needs a UNION.
    registerUsageCheck({sandogh, 300, DelSandoghShareholder, uR"sql(
        SELECT 1 FROM Sahamdaran_Acc WHERE Acc_Code IN (SELECT S_Acc_Code FROM Sandogh WHERE S_Code = :Key))sql"_s,
                        u"Sahamdaran_Acc"_s});
    // DelSandoghFailed (-5) also stands for a cash box that does not exist, so the result alone
    // does not tell a caller which of the two happened.
    registerUsageCheck({sandogh, 900, DelSandoghFailed, uR"sql(
        SELECT 1 FROM CashSandogh WHERE Cs_AccCode IN (SELECT S_Acc_Code FROM Sandogh WHERE S_Code = :Key))sql"_s,
                        u"CashSandogh"_s});
    // Incomes and expenses share one result enum, so this check and the next both answer
    // IncomeExpenseInOu (-2). They stay separate because the subject decides whether the key is
    // looked up as D_Code or as H_Code; the same code may exist in both tables.
    registerUsageCheck({QLatin1String(kDaramadUsageSubject), 200, IncomeExpenseInOu, uR"sql(
        SELECT 1 FROM OU WHERE OU_AccCode IN (SELECT D_Acc_Code FROM Daramad WHERE D_Code = :Key))sql"_s,
                        u"OU"_s});
    registerUsageCheck({QLatin1String(kHazinehUsageSubject), 200, IncomeExpenseInOu, uR"sql(
        SELECT 1 FROM OU WHERE OU_AccCode IN (SELECT H_Acc_Code FROM Hazineh WHERE H_Code = :Key))sql"_s,
                        u"OU"_s});
    // The chart editor may not delete an account a treasury row still carries.
    registerUsageCheck({QLatin1String(accounts::kAccountUsageSubject), 400, accounts::AccountHeldByPerson,
                        uR"sql(
        SELECT 1 FROM Bank WHERE B_Acc_Code = :Key UNION SELECT 1 FROM Bank_Acc WHERE Acc_Code = :Key
        UNION SELECT 1 FROM Sandogh WHERE S_Acc_Code = :Key UNION SELECT 1 FROM Daramad WHERE D_Acc_Code = :Key
        UNION SELECT 1 FROM Hazineh WHERE H_Acc_Code = :Key)sql"_s,
                        u"Bank"_s});
}

} // namespace

// Repeated calls do nothing, and a call from a second thread waits until the first has finished.
// If a registration throws, the flag stays unset and the next call runs the whole list again from
// the top.
void registerTreasuryServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"treasury"_s, engine::DatabaseKind::Year, 80, QString::fromUtf8(kTreasuryYearSchema), {}});
        // Classes go by table name, and tables of one subsystem may fall into different classes. A
        // new table has to be named in one of these lists as well as created in its schema.
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"Bank"_s, u"Bank_Acc"_s, u"Sandogh"_s, u"Hazineh"_s, u"Daramad"_s,
                                          u"Bank_EPayment"_s, u"Bank_Terminal"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"Treasury_OpenLine"_s});
        // The store cash boxes, which the refusals for banks and cash boxes look into through
        // Cs_AccCode.
        engine::schemas().classifyTables(engine::TableClass::Settings, {u"CashSandogh"_s});
        registerTreasuryProcedures();
        registerBankToolProcedures();
        registerTreasuryUsageChecks();
        core::registerDefaultTemplate(
            {u"Bank"_s, u"ليست بانک ها"_s, u"بانک ها"_s, QByteArray(kBankTemplate)});
        // The cheque chain, after the banks it draws on.
        engine::schemas().add(
            {u"cheques"_s, engine::DatabaseKind::Year, 82, QString::fromUtf8(kChequesYearSchema), {}});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"Cheqe"_s});
        // The status-change documents, over the cheque chain.
        engine::schemas().add({u"cheque-documents"_s,
                               engine::DatabaseKind::Year,
                               84,
                               QString::fromUtf8(kChequeDocumentsYearSchema),
                               {}});
        // The working tables of the status change are kept apart from the documents listed next,
        // so that the two groups can be treated differently although they belong to one subsystem.
        engine::schemas().classifyTables(engine::TableClass::Scratch,
                                         {u"TmpHCsc"_s, u"TmpDCsc"_s, u"TmpDInFlow"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents,
                                         {u"H_Csc"_s, u"D_Csc"_s, u"CheqeReturns"_s, u"InFlow"_s});
        registerChequeDocumentProcedures();
        core::registerDefaultTemplate(
            {u"Csc"_s, u"رسيد تغيير وضعيت چک"_s, u"چک ها"_s, QByteArray(kCscTemplate)});
        // Cheque books and print layouts of the banks.
        engine::schemas().add({u"cheque-books"_s,
                               engine::DatabaseKind::Year,
                               83,
                               QString::fromUtf8(kChequeBooksYearSchema),
                               {}});
        // Books and print layouts are definitions while the cheques themselves are documents.
        // Leaves can therefore outlive the cheques written on them, which is why the reset step
        // below is needed.
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"H_DCheqe"_s, u"D_DCheqe"_s, u"H_CheqeChap"_s, u"D_CheqeChap"_s});
        // With the cheques gone every leaf of a book is unused again.
        engine::schemas().addResetStep([](engine::Connection& c) {
            // There is no WHERE, so every leaf of every book is set back. A leaf with LastStatuse
            // 3 and CheqeLastAutoId 17 ends with 0 and NULL; left alone it would still count as
            // used and name a cheque that is gone.
            c.exec(u"UPDATE D_DCheqe SET UseStatuse = 0, LastStatuse = 0, CheqeLastAutoId = NULL"_s);
        });
        registerChequeBookProcedures();
        core::registerDefaultTemplate(
            {u"cheqechap"_s, u"چاپ چک"_s, u"چک ها"_s, QByteArray(kChequePrintTemplate)});
        core::registerDefaultTemplate(
            {u"CheqeStatus"_s, u"وضعيت دسته چک ها"_s, u"چک ها"_s, QByteArray(kChequeStatusTemplate)});
        registerChequeReviewProcedures();
        registerChequeReportFunctions();
        // Received cheques go under D_CHeqe and issued ones under P_CHeqe. The capital H is part
        // of the key, unlike in the table names Cheqe and D_DCheqe.
        core::registerDefaultTemplate(
            {u"D_CHeqe"_s, u"گزارش چکهاي دريافتي"_s, u"چک ها"_s, QByteArray(kReceivedChequesTemplate)});
        core::registerDefaultTemplate(
            {u"P_CHeqe"_s, u"گزارش چکهاي پرداختي"_s, u"چک ها"_s, QByteArray(kIssuedChequesTemplate)});
        // The turnover of the four treasury members.
        core::registerDefaultTemplate(
            {u"Rep_Bank"_s, u"صورت حساب بانک"_s, u"گزارشات حسابداري"_s, QByteArray(kRepBankTemplate)});
        // The third string is the same, character for character, in the four turnover templates.
        // It is spelled with the Arabic yeh, so retyping it with the Persian one gives a different
        // string that looks alike.
        core::registerDefaultTemplate(
            {u"Rep_Sandogh"_s, u"صورت حساب صندوق"_s, u"گزارشات حسابداري"_s, QByteArray(kRepSandoghTemplate)});
        core::registerDefaultTemplate(
            {u"Rep_Daramad"_s, u"صورت حساب درآمد"_s, u"گزارشات حسابداري"_s, QByteArray(kRepDaramadTemplate)});
        core::registerDefaultTemplate(
            {u"Rep_Hazineh"_s, u"صورت حساب هزينه"_s, u"گزارشات حسابداري"_s, QByteArray(kRepHazinehTemplate)});
    });
}

} // namespace server::treasury
