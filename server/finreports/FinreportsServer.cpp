/*
 * Sets up the accounting reports of the server in one pass: the registration functions of the
 * report modules and the default print templates that go with them. Each template is a text
 * constant defined elsewhere, copied into a QByteArray and registered with a file name, a Persian
 * title and a shared category. The whole pass sits behind one once-flag, so repeated or
 * simultaneous calls register everything a single time.
 */
#include "FinreportsServer.h"

#include "AccountBookMarks.h"
#include "BankReconciliation.h"
#include "CurrentTrialBalance.h"
#include "FutureCommitments.h"
#include "Instalments.h"
#include "JournalBook.h"
#include "LedgerBooks.h"
#include "MoneyVoucherReport.h"
#include "MonthlyComparison.h"
#include "OutletBalances.h"
#include "PartyDetailStatement.h"
#include "PartyLists.h"
#include "PartyStatement.h"
#include "PersonnelStatement.h"
#include "ProfitStatement.h"
#include "ReturnedCheques.h"
#include "StatementBalances.h"
#include "TemporaryAccountsClosing.h"
#include "TreasuryTurnover.h"
#include "TrialBalance.h"
#include "VatDeclaration.h"

#include "server/core/DefaultTemplates.h"

#include <mutex>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

// These declarations stand in the global namespace on purpose: inside server::finreports they
// would name different objects and the link would fail. A const pointer at namespace scope is also
// local to its source file by default, so each definition has to be extern as well, or see such a
// declaration first.
extern const char* const kRepHesabGuideTemplate;
extern const char* const kRepGorohTemplate;
extern const char* const kRepKollTemplate;
extern const char* const kRepMoienTemplate;
extern const char* const kRepTafzilTemplate;
extern const char* const kRepRoznameTemplate;
extern const char* const kRepTarazDTemplate;
extern const char* const kRepTarazFTemplate;
extern const char* const kRepTarazJTemplate;
extern const char* const kRepTarazSTemplate;
extern const char* const kBillGuyTemplate;
extern const char* const kTilleryBillGuyTemplate;
extern const char* const kBillGuyDetailTemplate;
extern const char* const kBillPersonnelTemplate;
// Not the same text as kBillGuyDetailTemplate: this one is registered as "Rep_BillGuyDetail", the
// other as "Bill_Guy_Detail". The names are easy to swap, and a swap would still compile.
extern const char* const kRepBillGuyDetailTemplate;
extern const char* const kEzharnameTemplate;

extern const char* const kRepLapBusinessTemplate;
extern const char* const kRepTarazNameTemplate;
extern const char* const kRepNPayGhestTemplate;
extern const char* const kCheqeReturnTemplate;
extern const char* const kRepVajhTemplate;
extern const char* const kRepListTemplate;
extern const char* const kChListTemplate;
extern const char* const kRepGuyCreditTemplate;
extern const char* const kBedBesDetailsTemplate;
extern const char* const kBedBesKolTemplate;
extern const char* const kRepLastBillTemplate;

namespace server::finreports
{

void registerFinreportsServer()
{
    // Some of the functions called below, such as registerFutureCommitments, hold a once-flag of
    // their own, but registerCurrentTrialBalance has none and relies on this one. If a step
    // throws, the flag stays unset and the next call starts again from the first registration.
    static std::once_flag once;
    std::call_once(once, [] {
        // The four values are the file name, the title shown in Persian, the category and the
        // template text. QByteArray takes the length from the terminating zero, so a template must
        // be plain text with no zero byte inside. The category is the same string in every
        // registration here; it is written with the Arabic yeh, and retyping it with the Persian
        // one would make a different category.
        core::registerDefaultTemplate({u"Rep_HesabGuide"_s, u"راهنماي حسابها"_s, u"گزارشات حسابداري"_s,
                                       QByteArray(kRepHesabGuideTemplate)});
        registerLedgerBooks();
        registerTreasuryTurnover();
        registerJournalBook();
        // The braced list needs elements of one type, and each tuple deduces to two QStrings and a
        // const char pointer. An entry with another kind of value, such as a QByteArray, would
        // stop the list from compiling.
        for (const auto& [file, user, data] :
             {std::tuple{u"Rep_Goroh"_s, u"دفتر گروه"_s, kRepGorohTemplate},
              std::tuple{u"Rep_Koll"_s, u"دفتر کل"_s, kRepKollTemplate},
              std::tuple{u"Rep_Moien"_s, u"دفتر معين"_s, kRepMoienTemplate},
              std::tuple{u"Rep_Tafzil"_s, u"دفتر تفصيل"_s, kRepTafzilTemplate},
              std::tuple{u"RepRozname"_s, u"دفتر روزنامه"_s, kRepRoznameTemplate}})
            core::registerDefaultTemplate({file, user, u"گزارشات حسابداري"_s, QByteArray(data)});
        registerTrialBalance();
        // File names are exact keys and do not follow one pattern: the D and F trial balances have
        // an underscore before the letter, while RepTarazJ and RepTarazS have none.
        core::registerDefaultTemplate({u"RepTaraz_D"_s, u"گزارش تراز دوره اي"_s, u"گزارشات حسابداري"_s,
                                       QByteArray(kRepTarazDTemplate)});
        core::registerDefaultTemplate(
            {u"RepTaraz_F"_s, u"تراز آزمايشي"_s, u"گزارشات حسابداري"_s, QByteArray(kRepTarazFTemplate)});
        registerCurrentTrialBalance();
        registerOutletBalances();
        core::registerDefaultTemplate(
            {u"RepTarazJ"_s, u"گزارش تراز جاري"_s, u"گزارشات حسابداري"_s, QByteArray(kRepTarazJTemplate)});
        core::registerDefaultTemplate(
            {u"RepTarazS"_s, u"تراز دوره اي"_s, u"گزارشات حسابداري"_s, QByteArray(kRepTarazSTemplate)});
        registerAccountBookMarks();
        registerPartyStatement();
        registerPartyLists();
        // The chart is loaded by its fixed file name; the others through the template choice.
        for (const auto& [file, user, data] :
             {std::tuple{u"RepList"_s, u"ليست بدهکاران و بستانکاران"_s, kRepListTemplate},
              std::tuple{u"CH_List"_s, u"نمودار ليست بدهکاران و بستانکاران"_s, kChListTemplate},
              std::tuple{u"RepGuyCredit"_s, u"گزارش مقايسه اعتبار اشخاص"_s, kRepGuyCreditTemplate},
              std::tuple{u"bed&bes_details"_s, u"مانده بدهکار و بستانکار اشخاص مشروح"_s,
                         kBedBesDetailsTemplate},
              std::tuple{u"bed&bes_kol"_s, u"مانده بدهکار و بستانکار اشخاص سرجمع"_s, kBedBesKolTemplate},
              std::tuple{u"RepLastBill"_s, u"نمايش آخرين گردش مشتريان"_s, kRepLastBillTemplate}})
            core::registerDefaultTemplate({file, user, u"گزارشات حسابداري"_s, QByteArray(data)});
        // Three party statements with separate files: the trade one, the plain one and the one
        // with details. Only the file name, title and text vary, so a further statement needs its
        // extern declaration above and one more tuple here.
        for (const auto& [file, user, data] :
             {std::tuple{u"Bill_Guy"_s, u"صورتحساب اشخاص تجاري"_s, kBillGuyTemplate},
              std::tuple{u"TilleryBill_Guy"_s, u"صورتحساب اشخاص"_s, kTilleryBillGuyTemplate},
              std::tuple{u"Bill_Guy_Detail"_s, u"صورتحساب اشخاص با جزئيات"_s, kBillGuyDetailTemplate}})
            core::registerDefaultTemplate({file, user, u"گزارشات حسابداري"_s, QByteArray(data)});
        // Besides its procedures, this call adds the FutureCommiment table to the schema registry,
        // and registerInstalments further down does the same for its tables. Dropping either call
        // would therefore remove tables as well as reports.
        registerFutureCommitments();
        registerPersonnelStatement();
        core::registerDefaultTemplate({u"Bill_Personnel"_s, u"صورتحساب پرسنل"_s, u"گزارشات حسابداري"_s,
                                       QByteArray(kBillPersonnelTemplate)});
        registerPartyDetailStatement();
        registerStatementBalances();
        registerTemporaryAccountsClosing();
        core::registerDefaultTemplate(
            {u"RepTarazName"_s, u"ترازنامه"_s, u"گزارشات حسابداري"_s, QByteArray(kRepTarazNameTemplate)});
        registerProfitStatement();
        core::registerDefaultTemplate({u"RepLap_Business"_s, u"سود و زيان موسسات بازرگاني"_s,
                                       u"گزارشات حسابداري"_s, QByteArray(kRepLapBusinessTemplate)});
        core::registerDefaultTemplate({u"Rep_BillGuyDetail"_s, u"جزئيات صورت حساب اشخاص"_s,
                                       u"گزارشات حسابداري"_s, QByteArray(kRepBillGuyDetailTemplate)});
        registerVatDeclaration();
        core::registerDefaultTemplate(
            {u"ezharname"_s, u"اظهارنامه مالياتي"_s, u"گزارشات حسابداري"_s, QByteArray(kEzharnameTemplate)});
        registerMonthlyComparison();
        registerBankReconciliation();
        registerInstalments();
        registerReturnedCheques();
        registerMoneyVoucherReport();
        // Titles in order: instalments fallen due, returned cheques, and money received and paid.
        // The spelling "CheqeReturn" is part of the registered file name, so correcting it here
        // alone would change the key.
        for (const auto& [file, user, data] :
             {std::tuple{u"RepNPayGhest"_s, u"ليست قسط هاي سررسيد شده"_s, kRepNPayGhestTemplate},
              std::tuple{u"CheqeReturn"_s, u"ليست چک هاي برگشتي"_s, kCheqeReturnTemplate},
              std::tuple{u"Rep_Vajh"_s, u"گزارش وجوه دريافتي و پرداختي"_s, kRepVajhTemplate}})
            core::registerDefaultTemplate({file, user, u"گزارشات حسابداري"_s, QByteArray(data)});
    });
}

} // namespace server::finreports
