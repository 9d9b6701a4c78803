/*
 * Checks countAlerts, which turns the alert switches and the rows of a year database into numbered
 * messages, and checks how those switches are stored in the Xman table. The fixture makes a
 * temporary installation with the year Shop_1403 and the parent rows that the statement arrays
 * below refer to. A test runs some of those arrays, sets switches in an XmanSettings and compares
 * the returned topics by id, order and often text. The current time and the last backup are passed
 * in, so results do not depend on the day of the run.
 */
#include "server/company/AssistantAlerts.h"
#include "server/Modules.h"
#include "server/engine/Connection.h"
#include "support/TestInstallation.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using server::company::AlertClock;
using server::company::AlertTopic;
using server::company::XmanSettings;

namespace assistant_alerts_test
{

// 15 March 2025, 10:00 on the server: 1403/12/25.
const QDateTime kNow(QDate(2025, 3, 15), QTime(10, 0));

// Each test gets its own installation on the engine named by GetParam, so a test may drop tables
// or overwrite the stored settings without putting them back.
class AssistantAlertsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // Registration has to precede createDatabase, because the year is built from the tables
        // the modules have registered.
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        // Parents go in before the rows that name them: group '10' and unit 1 first, then the
        // goods K1 to K3. The literals hold Persian text in UTF-8, hence fromUtf8 below.
        for (const char* sql : {
                 "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1)",
                 "INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد')",
                 "INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار')",
                 "INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('K1', 'شير', '10', 1)",
                 "INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('K2', 'ماست', '10', 1)",
                 "INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('K3', 'پنير', '10', 1)",
                 "INSERT INTO TGH_HGhest (HGh_Nu, HGh_GuyCode) VALUES (11, '00001')",
                 "INSERT INTO TLo_HLoan (L_Nu, L_Desc, L_Value, LenderAcc) VALUES (5, 'وام', 0, '1')",
             })
            db->exec(QString::fromUtf8(sql));
        // The header's row id is read back for the instalment rows to point at. With a single
        // header in the table, MAX returns exactly that one.
        plan = db->scalar(uR"sql(SELECT MAX(HGh_RowID) FROM TGH_HGhest)sql"_s).toLongLong();
        loan = db->scalar(uR"sql(SELECT MAX(L_HRowID) FROM TLo_HLoan)sql"_s).toLongLong();
    }
    void TearDown() override
    {
        // The connection goes before the installation that opened it; the other way round it would
        // still be open while its database is being removed.
        db.reset();
        inst.reset();
    }

    // The statements with :Plan and :Loan bound to the instalment and loan headers.
    void run(const std::vector<const char*>& rows)
    {
        for (const char* sql : rows) {
            const QString text = QString::fromUtf8(sql);
            engine::Params p;
            // A statement receives just the parameters it names, so most rows run with an empty
            // set and the arrays can be mixed freely.
            if (text.contains(u":Plan"_s))
                p.insert(u"Plan"_s, plan);
            if (text.contains(u":Loan"_s))
                p.insert(u"Loan"_s, loan);
            db->exec(text, p);
        }
    }

    // Declared before db, so that even without TearDown the members are destroyed in the right
    // order: connection first, installation after it.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
    qint64 plan = 0, loan = 0;
};

// Turns on the master switch and the thirteen alert switches listed, and leaves the lead days at
// the defaults of XmanSettings. A_AlertNegativeChach is not in the list and keeps its default.
XmanSettings everythingOn()
{
    XmanSettings s;
    s.Activate = true;
    // The loop walks over pointers to members, so a new switch is covered by adding its name here.
    // The tests that expect a full list of ids then have to be extended too.
    for (bool XmanSettings::*f :
         {&XmanSettings::A_Fix_Sanad, &XmanSettings::A_PCheqe, &XmanSettings::A_DCheqe,
          &XmanSettings::A_Inflow, &XmanSettings::A_BackUp, &XmanSettings::A_AlertKalaMaxMin,
          &XmanSettings::NotBalanceSanadIsExists, &XmanSettings::A_NotLiquiFactor, &XmanSettings::A_GHest,
          &XmanSettings::A_Loan, &XmanSettings::A_FutureCommiment, &XmanSettings::A_SmsOnBD,
          &XmanSettings::A_ExistsInvoiceToSendForTax})
        s.*f = true;
    return s;
}

// Drops the texts but keeps the order, for tests that check which alerts come and in what
// sequence.
QList<int> ids(const std::vector<AlertTopic>& topics)
{
    QList<int> out;
    for (const auto& t : topics)
        out << t.id;
    return out;
}

// Rows of each alert: some counted at 15 March 2025 10:00 with the default lead days, some not.
const char* const kVouchers[] = {
    "INSERT INTO HeadS (A_Num, M_Num, User_Date, Fiexd, Balance, T_BEDEH, T_BESTAN) VALUES (1, 1, "
    "'2025-03-10 00:00:00', 1, 1, 100, 100)",
    "INSERT INTO HeadS (A_Num, M_Num, User_Date, Fiexd, Balance, T_BEDEH, T_BESTAN) VALUES (2, 7, "
    "'2025-03-14 00:00:00', 0, 1, 50, 50)",
};
// Kept apart from kVouchers because one case needs balanced vouchers alone. Debit 100 against
// credit 90 with Balance 0 makes it unbalanced, and its date of 1 March puts it before voucher 7
// of 14 March.
const char* const kUnbalanced = "INSERT INTO HeadS (A_Num, M_Num, User_Date, Fiexd, Balance, T_BEDEH, "
                                "T_BESTAN) VALUES (3, 3, '2025-03-01 00:00:00', 0, 0, 100, 90)";
// The last statement looks up the generated Ch_AutoId of cheques 6 and 7, so it has to run after
// their inserts; without them it would select nothing and add no collection rows.
const char* const kCheques[] = {
    // issued, pending, due in 3 days: counted; in 10 days, or no longer changeable: not
    "INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_Price, Ch_Date) VALUES (1, 1, 7, 10, '2025-03-18 "
    "00:00:00')",
    "INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_Price, Ch_Date) VALUES (2, 1, 7, 10, '2025-03-25 "
    "00:00:00')",
    "INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_Price, Ch_Date, Ch_CanChangeStatus) VALUES (3, 1, "
    "7, 10, '2025-03-16 00:00:00', 0)",
    // received, in hand: two within 5 days
    "INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_Price, Ch_Date) VALUES (4, 0, 0, 10, '2025-03-16 "
    "00:00:00')",
    "INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_Price, Ch_Date) VALUES (5, 0, 0, 10, '2025-03-20 "
    "09:00:00')",
    // received, at the bank: due 42 and 14 days ago
    "INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_Price, Ch_Date) VALUES (6, 0, 2, 10, '2025-02-01 "
    "00:00:00')",
    "INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_Price, Ch_Date) VALUES (7, 0, 2, 10, '2025-03-01 "
    "00:00:00')",
    "INSERT INTO InFlow (Ch_AutoId, ActionType) SELECT Ch_AutoId, '1' FROM Cheqe WHERE Ch_Chain IN (6, 7)",
};
// K1 has 5 in stock against a minimum of 10, K2 has 30 against a maximum of 20. K3 shows that a
// limit of 0 means no limit: 30 in stock is not reported as above a maximum of 0.
const char* const kStock[] = {
    "INSERT INTO Inventory (A_Code, K_Code, Mojodi, Kala_Min, Kala_Max) VALUES ('100', 'K1', 5, 10, 0)",
    "INSERT INTO Inventory (A_Code, K_Code, Mojodi, Kala_Min, Kala_Max) VALUES ('100', 'K2', 30, 0, 20)",
    "INSERT INTO Inventory (A_Code, K_Code, Mojodi, Kala_Min, Kala_Max) VALUES ('100', 'K3', 30, 0, 0)",
};
// Today is 1403/12/25, so only invoice 1, due 1403/12/20, is overdue. Invoice 2 is due next year,
// and invoice 3 has an empty due date, which must not be taken for an early one.
const char* const kInvoices[] = {
    "INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Usance) VALUES (1, 1, '1403/12/01', '1403/12/20')",
    "INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Usance) VALUES (2, 2, '1403/12/01', '1404/01/10')",
    "INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Usance) VALUES (3, 3, '1403/12/01', '')",
    "INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh) VALUES (1, 100, 50)",
    "INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh) VALUES (2, 100, 50)",
    "INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh) VALUES (3, 100, 50)",
};
// With the default 3 days the instalment window ends on 1403/12/28 and takes in one row. Loans
// have 5 days, up to 1403/12/30, which takes in 1403/12/26 and 1403/12/28 but not the date in
// 1404.
const char* const kInstalments[] = {
    // 1403/12/27 is within 3 days; 1404/01/05 is not; a paid one is not
    "INSERT INTO TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestFDate, Gh_GhestStatus) VALUES (:Plan, 1, "
    "'1403/12/27', 'NP')",
    "INSERT INTO TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestFDate, Gh_GhestStatus) VALUES (:Plan, 2, "
    "'1404/01/05', 'NP')",
    "INSERT INTO TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestFDate, Gh_GhestStatus) VALUES (:Plan, 3, "
    "'1403/12/20', 'PA')",
    "INSERT INTO TLo_DLoan (L_HRowID, L_GhestNu, L_GhestFDate, L_GhestStatus) VALUES (:Loan, 1, "
    "'1403/12/26', 'NP')",
    "INSERT INTO TLo_DLoan (L_HRowID, L_GhestNu, L_GhestFDate, L_GhestStatus) VALUES (:Loan, 2, "
    "'1403/12/28', 'NP')",
    "INSERT INTO TLo_DLoan (L_HRowID, L_GhestNu, L_GhestFDate, L_GhestStatus) VALUES (:Loan, 3, "
    "'1404/01/20', 'NP')",
};
// The 5 day window ends on 1403/12/30. The first row falls inside it, the second does too but is
// marked done by DoState 'Y', and the third is due in the next year.
const char* const kCommitments[] = {
    "INSERT INTO FutureCommiment (FC_RagDate, FC_GName, CommimentDate) VALUES ('1403/12/01', 'الف', "
    "'1403/12/29')",
    "INSERT INTO FutureCommiment (FC_RagDate, FC_GName, CommimentDate, DoState) VALUES ('1403/12/01', 'ب', "
    "'1403/12/26', 'Y')",
    "INSERT INTO FutureCommiment (FC_RagDate, FC_GName, CommimentDate) VALUES ('1403/12/01', 'ج', "
    "'1404/01/15')",
};
// The year of birth plays no part: 17 March is two days ahead and counts, 25 March is beyond the 5
// days, and a contact without a birth date is passed over.
const char* const kBirthdays[] = {
    "INSERT INTO TelePhone (Name, BierthDate) VALUES ('الف', '1990-03-17 00:00:00')",
    "INSERT INTO TelePhone (Name, BierthDate) VALUES ('ب', '1990-03-25 00:00:00')",
    "INSERT INTO TelePhone (Name) VALUES ('ج')",
};

// N is deduced from the array, so no length has to be kept in step. The vector copies the pointers
// and not the texts, which is fine for string literals, as they live as long as the program.
template <std::size_t N> std::vector<const char*> rowsOf(const char* const (&a)[N])
{
    return {std::begin(a), std::end(a)};
}

// Turns on one switch per case, or two for instalments with loans, so that a topic from any other
// alert shows up as a difference.
TEST_P(AssistantAlertsTest, EachSwitchCountsItsRowsAndWritesItsNumbersInOrder)
{
    // One day old, within the default limit of 3 days, so the backup alert has no reason to appear
    // in cases about something else.
    const QDateTime recentBackup = kNow.addDays(-1);
    const struct Case {
        const char* what;
        // Changes a settings object that has just the master switch on; a case may also set its
        // own number of days here.
        std::function<void(XmanSettings&)> on;
        std::vector<const char*> rows;
        std::vector<AlertTopic> expected;
        QDateTime lastBackup;
    } cases[] = {
        {"last voucher unfixed",
         [](XmanSettings& s) { s.A_Fix_Sanad = true; },
         rowsOf(kVouchers),
         {{1, u"آخرين سند شما (سند شماره 7 ) قطعي نشده است "_s}},
         recentBackup},
        {"last voucher fixed",
         [](XmanSettings& s) { s.A_Fix_Sanad = true; },
         {kVouchers[0]},
         {},
         recentBackup},
        {"last voucher dated today",
         [](XmanSettings& s) { s.A_Fix_Sanad = true; },
         {"INSERT INTO HeadS (A_Num, M_Num, User_Date, Fiexd, Balance, T_BEDEH, T_BESTAN) VALUES (1, 1, "
          "'2025-03-15 00:00:00', 0, 1, 5, 5)"},
         {},
         recentBackup},
        {"issued cheques",
         [](XmanSettings& s) { s.A_PCheqe = true; },
         rowsOf(kCheques),
         {{2, u"طي 5 روز آينده شما 1 فقره چک پرداختي داريد"_s}},
         recentBackup},
        {"issued cheques, none", [](XmanSettings& s) { s.A_PCheqe = true; }, {}, {}, recentBackup},
        {"received cheques over 6 days",
         [](XmanSettings& s) {
             s.A_DCheqe = true;
             // Both received cheques already fall within the default 5 days, so the count stays 2.
             // What changes is the 6 in the message, which shows that the text takes its number
             // from the settings.
             s.DCheqeDate = 6;
         },
         rowsOf(kCheques),
         {{5, u"طي 6 روز آينده شما 2 فقره چک دريافتي داريد"_s}},
         recentBackup},
        {"cheques in collection",
         [](XmanSettings& s) { s.A_Inflow = true; },
         rowsOf(kCheques),
         {{3, u"از تاريخ سررسيد 1  فقره از چک هاي در جريان وصول شما  بيش از 25 روز گذشته است."_s}},
         recentBackup},
        {"cheques in collection, none old enough",
         [](XmanSettings& s) {
             s.A_Inflow = true;
             // The older cheque in collection is 42 days past due. It is over the default 25 days
             // but under 50, so the alert must vanish altogether instead of reporting a count of
             // 0.
             s.InFlowDate = 50;
         },
         rowsOf(kCheques),
         {},
         recentBackup},
        {"backup 4 days old",
         [](XmanSettings& s) { s.A_BackUp = true; },
         {},
         {{4,
           u"از آخرين تاريخ تهيه پشتيبان دستي شما،حداقل يک روز گذشته است.عمل پشتيبان گيري دوباره بايد انجام شود."_s}},
         kNow.addDays(-4)},
        {"backup yesterday", [](XmanSettings& s) { s.A_BackUp = true; }, {}, {}, recentBackup},
        {"stock outside its limits",
         [](XmanSettings& s) { s.A_AlertKalaMaxMin = true; },
         rowsOf(kStock),
         {{8, u"در انبار شما تعداد 1 کالا وجود دارد که موجودي آنها از حد مينيمم کمتر شده است"_s},
          {9, u"در انبار شما تعداد 1 کالا وجود دارد که موجودي آنها از حد ماکزيمم بيشر شده است"_s}},
         recentBackup},
        {"unbalanced voucher, without a number",
         [](XmanSettings& s) { s.NotBalanceSanadIsExists = true; },
         {kUnbalanced},
         {{10, u"در اطلاعات شما سندي وجود دارد که تراز نمي باشد ، لطفاً بررسي نماييد"_s}},
         recentBackup},
        {"balanced vouchers only",
         [](XmanSettings& s) { s.NotBalanceSanadIsExists = true; },
         rowsOf(kVouchers),
         {},
         recentBackup},
        {"unsettled invoices past their date",
         [](XmanSettings& s) { s.A_NotLiquiFactor = true; },
         rowsOf(kInvoices),
         {{11, u"در اطلاعات شما تعداد 1 فاکتور وجود دارد که تاريخ تسويه آنها قبل از تاريخ امروز مي باشد"_s}},
         recentBackup},
        {"instalments and loans",
         [](XmanSettings& s) { s.A_GHest = s.A_Loan = true; },
         rowsOf(kInstalments),
         {{12, u"طي 3 روز آينده ،شما 1 قسط دريافتي داريد"_s},
          {14, u"طي 5 روز آينده ،شما 2 قسط پرداختي داريد"_s}},
         recentBackup},
        {"commitments",
         [](XmanSettings& s) { s.A_FutureCommiment = true; },
         rowsOf(kCommitments),
         {{13, u"طي 5 روز آينده، شما تعداد 1  تعهدات داريد"_s}},
         recentBackup},
        {"birthdays",
         [](XmanSettings& s) { s.A_SmsOnBD = true; },
         rowsOf(kBirthdays),
         {{15, u"تاریخ تولد 1 نفر از مشتریان شما در 5  روز آینده است."_s}},
         recentBackup},
        {"tax alert stays off",
         [](XmanSettings& s) { s.A_ExistsInvoiceToSendForTax = true; },
         rowsOf(kInvoices),
         {},
         recentBackup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows are added inside a transaction that is rolled back after the comparison. Otherwise
        // the cheques of one case would be counted again in the next, which loads the same array.
        db->begin();
        run(c.rows);
        XmanSettings s;
        s.Activate = true;
        c.on(s);
        // The comparison covers the number of topics, their order and their wording, so a wrong
        // count inside a message fails as well.
        EXPECT_EQ(server::company::countAlerts(*db, s, {kNow, c.lastBackup}), c.expected);
        db->rollback();
    }
}

TEST_P(AssistantAlertsTest, EverySwitchOnListsInOrderAndActivateOffGivesNothing)
{
    db->begin();
    // All arrays are loaded together, which also shows that the rows of one alert do not disturb
    // another.
    for (const auto& rows : {rowsOf(kVouchers), rowsOf(kCheques), rowsOf(kStock), rowsOf(kInvoices),
                             rowsOf(kInstalments), rowsOf(kCommitments), rowsOf(kBirthdays)})
        run(rows);
    run({kUnbalanced});
    // The unbalanced voucher is not the last one, so voucher 7 is still announced.
    XmanSettings s = everythingOn();
    // An invalid QDateTime stands for no backup at all and counts as overdue, which is why id 4 is
    // in the list.
    const auto topics = server::company::countAlerts(*db, s, {kNow, QDateTime()});
    // Thirteen ids from thirteen switches, though not one to one: the stock switch yields both 8
    // and 9, and the tax switch yields none. The loan alert, 14, comes before the commitments, 13,
    // so the order is not numeric.
    EXPECT_EQ(ids(topics), (QList<int>{1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 14, 13, 15}));
    // The rows and the single switches are still in place, so the empty result is due to Activate
    // alone.
    s.Activate = false;
    EXPECT_TRUE(server::company::countAlerts(*db, s, {kNow, QDateTime()}).empty());
    db->rollback();
}

TEST_P(AssistantAlertsTest, BirthdaysAcrossTheYearsEndAndOn29February)
{
    // The first case runs from 29 December to 3 January with both ends included: 29 and 30
    // December and 2 January count, 28 December and 5 January do not. In a common year a birthday
    // on 29 February is taken as 1 March, so a window ending on 28 February misses it; in a leap
    // year it keeps its own day.
    const struct {
        const char* what;
        QDate today;
        int days;
        std::vector<const char*> births;
        int expected;
    } cases[] = {
        {"window across the year's end",
         QDate(2025, 12, 29),
         5,
         {"1990-12-30", "1985-01-02", "1980-01-05", "1970-12-28", "1971-12-29"},
         3},
        {"29 February inside a window of a common year", QDate(2025, 2, 26), 5, {"2000-02-29"}, 1},
        {"29 February kept for 1 March in a common year",
         QDate(2025, 3, 1),
         3,
         {"2000-02-29", "2000-02-28"},
         1},
        {"window ending on 28 February of a common year", QDate(2025, 2, 24), 4, {"2000-02-29"}, 0},
        {"1 March of a leap year: 29 February has passed", QDate(2024, 3, 1), 3, {"2000-02-29"}, 0},
        {"29 February of a leap year", QDate(2024, 2, 29), 1, {"2000-02-29", "2000-03-01"}, 2},
    };
    // Birthdays are the one alert switched on, so a returned topic can only be that one.
    XmanSettings s;
    s.Activate = s.A_SmsOnBD = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.SmsOnBDDate = c.days;
        // Without a transaction per case, the births of earlier cases would add to the later
        // counts.
        db->begin();
        for (const char* birth : c.births)
            db->exec(uR"sql(INSERT INTO TelePhone (Name, BierthDate) VALUES ('x', :B))sql"_s,
                     {{u"B"_s, QString::fromLatin1(birth) + u" 00:00:00"_s}});
        const auto topics =
            server::company::countAlerts(*db, s, {QDateTime(c.today, QTime(9, 0)), QDateTime()});
        // Checks just whether there is a message, since no birthdays means no topic. The exact
        // number is compared through the text below.
        EXPECT_EQ(topics.empty() ? 0 : 1, c.expected > 0 ? 1 : 0);
        // front() on an empty vector is undefined, so the text is looked at only when a topic came
        // back.
        if (!topics.empty()) {
            EXPECT_EQ(
                topics.front().text,
                u"تاریخ تولد %1 نفر از مشتریان شما در %2  روز آینده است."_s.arg(c.expected).arg(c.days));
        }
        db->rollback();
    }
}

TEST_P(AssistantAlertsTest, AnAlertOverATableTheYearLacksIsLeftOut)
{
    // A year made before some subsystems had their tables.
    for (const char* table : {"InFlow", "TelePhone", "FutureCommiment", "TGH_DGhest", "TLo_DLoan"})
        db->exec(u"DROP TABLE "_s + QLatin1String(table));
    // One issued and one received cheque, both inside their windows. The last kCheques statement
    // is left out because it writes to InFlow, which was just dropped.
    run({kCheques[0], kCheques[3]});
    const auto topics = server::company::countAlerts(*db, everythingOn(), {kNow, QDateTime()});
    // Alerts 2 and 5 still work beside the dropped tables, and 4 appears because no backup time is
    // given. The others have either no table or no matching rows.
    EXPECT_EQ(ids(topics), (QList<int>{2, 4, 5}));
}

TEST_P(AssistantAlertsTest, NewYearHasItsRowWithTheDefaultsAndEverythingOffAndStoresItsChanges)
{
    // The year comes with its settings row, so reading works before anything has been written.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Xman)sql"_s).toInt(), 1);
    const XmanSettings stored = server::company::readXmanSettings(*db);
    EXPECT_FALSE(stored.Activate);
    // An empty year with the switches on reports nothing but the absent backup.
    EXPECT_EQ(ids(server::company::countAlerts(*db, everythingOn(), {kNow, QDateTime()})), QList<int>{4});
    const XmanSettings defaults;
    // The flags are joined by OR, so a single one stored as on is enough to fail.
    EXPECT_FALSE(stored.A_Fix_Sanad || stored.A_PCheqe || stored.A_DCheqe || stored.A_Inflow ||
                 stored.A_BackUp || stored.A_AlertKalaMaxMin || stored.NotBalanceSanadIsExists ||
                 stored.A_NotLiquiFactor || stored.A_GHest || stored.A_Loan || stored.A_FutureCommiment ||
                 stored.A_SmsOnBD || stored.A_ExistsInvoiceToSendForTax || stored.A_AlertNegativeChach);
    // The tuple compares the nine day limits at once; the expected numbers stand in the order of
    // the fields named here.
    EXPECT_EQ(std::tuple(stored.PCheqeDate, stored.InFlowDate, stored.BackUpDate, stored.DCheqeDate,
                         stored.GhestDate, stored.FutureCommimentDate, stored.LoanDate, stored.SmsOnBDDate,
                         stored.NotSendToTax_DayNum),
              std::tuple(5, 25, 3, 5, 3, 5, 5, 5, 4));

    XmanSettings changed = everythingOn();
    // One switch goes off among many that are on, and two numbers differ from their defaults, so
    // the values read back below cannot come from the untouched row.
    changed.A_AlertKalaMaxMin = false;
    changed.GhestDate = 12;
    changed.NotSendToTax_DayNum = 50;
    server::company::writeXmanSettings(*db, changed);
    const XmanSettings back = server::company::readXmanSettings(*db);
    EXPECT_TRUE(back.Activate && back.A_Loan && back.A_ExistsInvoiceToSendForTax);
    EXPECT_FALSE(back.A_AlertKalaMaxMin);
    EXPECT_EQ(back.GhestDate, 12);
    EXPECT_EQ(back.NotSendToTax_DayNum, 50);
    // Writing has to change the existing row; a second one would leave it open which settings are
    // read.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Xman)sql"_s).toInt(), 1);
}

// A TEST_P suite runs nothing until it is instantiated with parameter values, so this line is what
// makes the tests above run.
OUTLET_ON_ALL_ENGINES(AssistantAlertsTest);

} // namespace assistant_alerts_test
