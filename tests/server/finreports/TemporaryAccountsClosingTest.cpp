// The closing of the temporary accounts: its refusals in order, each writing nothing, and a closing whose
// voucher balances, zeroes every temporary account and the summary, and carries the result into
// undistributed profit; a second closing finds nothing, the voucher's deletion gives the balances back.
#include "support/TestInstallation.h"

#include "server/accounts/VoucherProcedures.h"
#include "server/finreports/TemporaryAccountsClosing.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

// One line of a test voucher. Just one of the two amounts is meant to be set, because voucher()
// sends their sum as the price and takes the side from whether credit is above zero: {"40010001",
// 0, 1000} becomes a credit of 1000.
struct ClosingLine {
    const char* acc;
    qint64 debit = 0; // whole amounts
    qint64 credit = 0;
};

// Both codes begin with 3002, the heading SetUp() creates ahead of them. They are the accounts a
// closing needs to find in the settings.
const QString kSummary = u"30020001"_s;
const QString kRetained = u"30020002"_s;

class TemporaryAccountsClosingTest : public ::testing::TestWithParam<engine::EngineKind>
{
public: // the refusal cases arrange their books through these
    // Gives each test its own installation and year database, then the chart entries and settings
    // without which a closing is refused. The tests therefore start from books that can be closed,
    // and a refusal case only has to spoil one thing.
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        // Can_Child is true for the four-character code alone, so 3002 is a heading while the two
        // eight-character codes take lines. One refusal case depends on this when it names 3002 as
        // the summary.
        for (const auto& [code, name] :
             {std::pair{u"3002"_s, u"سود و زيان"_s}, std::pair{kSummary, u"خلاصه سود و زيان"_s},
              std::pair{kRetained, u"سود و زيان تقسيم نشده"_s}})
            ASSERT_EQ(db->call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, code},
                                                     {u"Acc_Name"_s, name},
                                                     {u"Can_Child"_s, code.size() == 4},
                                                     {u"ReadOnly"_s, false},
                                                     {u"L_Bedeh"_s, 0},
                                                     {u"L_Bestan"_s, 0}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        setAccounts(kSummary, kRetained);
    }
    // The two settings live in different tables, and the updates have no WHERE clause, so they
    // apply to every row there. Passing an empty QVariant leaves the account unset, which is how
    // the two missing-account cases are arranged.
    void setAccounts(const QVariant& summary, const QVariant& retained)
    {
        db->exec(uR"sql(UPDATE AutoCode SET AccCodeLAP = :S)sql"_s, {{u"S"_s, summary}});
        db->exec(uR"sql(UPDATE AutoHesab SET Acc_NotDivideSood = :R)sql"_s, {{u"R"_s, retained}});
    }
    // A voucher dated `day` with the lines, finalised unless asked; its number.
    qint64 voucher(QDate day, const QVector<ClosingLine>& lines, bool finalise = true)
    {
        // The return value is the voucher's key, A_Num, not its shown number. The lines below are
        // attached through this key, so the header has to exist first.
        const auto head = db->call(u"New_Heads;1"_s,
                                   {{u"Sg_NuSanad"_s, 0}, {u"Sg_Date_Sanad"_s, QDateTime(day, QTime(9, 0))}});
        EXPECT_GT(head.returnValue, 0);
        // Amounts are scaled to ten-thousandths here: a credit of 1000 is sent as Type 1 with a
        // price of 10000000, a debit of 300 as Type 0 with 3000000.
        for (const ClosingLine& l : lines)
            EXPECT_GE(db->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, head.returnValue},
                                                       {u"Acc_Code"_s, QString::fromLatin1(l.acc)},
                                                       {u"Type"_s, l.credit > 0 ? 1 : 0},
                                                       {u"price"_s, (l.debit + l.credit) * 10000},
                                                       {u"message"_s, 0}})
                          .returnValue,
                      0)
                << l.acc;
        // Finalising and deleting address a voucher by its shown number, M_Num, so it is read back
        // through the key.
        const qint64 mNum =
            db->scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, head.returnValue}})
                .toLongLong();
        // Skipping this step leaves an open voucher with lines, which is itself one of the reasons
        // a closing is refused.
        if (finalise)
            EXPECT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, mNum}}).output(u"Mes"_s).toInt(), 1);
        return mNum;
    }
    // NuSanad goes in as 0 and comes back as an output holding the number of the closing voucher,
    // which the success test reads.
    engine::ProcResult close(QDate day)
    {
        return db->call(u"Sodore_Sanad_CloseTmpAcc;1"_s, {{u"Close_Sanad_Date"_s, day}, {u"NuSanad"_s, 0}});
    }
    // Debit less credit of an account (whole amounts), every line.
    qint64 net(const QString& code)
    {
        // A debit balance is positive and a credit balance negative, so the cash sale leaves
        // 40010001 at -1000. COALESCE turns the missing sum of an account without lines into 0.
        // The integer division drops fractions of a whole amount, so a zero here means less than
        // one unit.
        return db->scalar(
                     uR"sql(SELECT COALESCE(SUM(BEDEH - BESTAN), 0) FROM Sanad WHERE Acc_Code = :C)sql"_s,
                     {{u"C"_s, code}})
                   .toLongLong() /
               10000;
    }
    // A text snapshot of the headers, the lines and the list of special vouchers. Comparing one
    // taken before a call with one taken after shows whether the call added, removed or altered
    // any of the values selected here.
    QStringList written()
    {
        QStringList out;
        // Each query sorts by its key, since without an ORDER BY the engine may return the same
        // rows in another order and two equal states would compare as different.
        for (const QString& sql : {uR"sql(SELECT A_Num, M_Num, Fiexd FROM HeadS ORDER BY A_Num)sql"_s,
                                   uR"sql(SELECT Num, Acc_Code, BEDEH, BESTAN FROM Sanad ORDER BY ID)sql"_s,
                                   uR"sql(SELECT A_Num, S_Type FROM Special_Voucher ORDER BY SV_ID)sql"_s})
            for (const auto& row : db->query(sql).rows) {
                QStringList cells;
                for (const QVariant& v : row)
                    cells << v.toString();
                out << cells.join(u'|');
            }
        return out;
    }
    // Three finalised vouchers, all dated before the closing day of 1 May used by the tests.
    // Revenue of 1000 less an expense of 300 and a purchase of 600 leaves a profit of 100, the
    // figure the later expectations build on.
    void everydayBooks()
    {
        voucher({2024, 3, 25}, {{"10010001", 1000}, {"40010001", 0, 1000}}); // a cash sale
        voucher({2024, 4, 2}, {{"60010001", 300}, {"10010001", 0, 300}});    // an expense
        voucher({2024, 4, 9}, {{"50010001", 600}, {"20010001", 0, 600}});    // a purchase on credit
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(TemporaryAccountsClosingTest, EachRefusalWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void(TemporaryAccountsClosingTest&)> arrange;
        int expected;
    } const cases[] = {
        {"an open voucher with lines",
         [](TemporaryAccountsClosingTest& t) {
             // Dated before the closing day and balanced, so the open state is what sets this
             // voucher apart from the everyday ones.
             t.voucher({2024, 4, 20}, {{"60010001", 5}, {"10010001", 0, 5}}, false);
         },
         TemporaryClosingOpenVoucher},
        {"a voucher after the closing date",
         [](TemporaryAccountsClosingTest& t) {
             // One day past the closing date of 1 May, and finalised, so it is the date that
             // counts against it.
             t.voucher({2024, 5, 2}, {{"60010001", 5}, {"10010001", 0, 5}});
         },
         TemporaryClosingLaterVoucher},
        {"no summary account", [](TemporaryAccountsClosingTest& t) { t.setAccounts(QVariant(), kRetained); },
         TemporaryClosingNoSummary},
        {"a summary that is a heading",
         [](TemporaryAccountsClosingTest& t) { t.setAccounts(u"3002"_s, kRetained); },
         TemporaryClosingNoSummary},
        {"a summary with a balance",
         [](TemporaryAccountsClosingTest& t) {
             // Leaves the summary account with a debit of 5 before the closing has posted anything
             // to it.
             t.voucher({2024, 4, 20}, {{"30020001", 5}, {"10010001", 0, 5}});
         },
         TemporaryClosingSummaryBalance},
        {"unbalanced books",
         [](TemporaryAccountsClosingTest& t) {
             // Adds a lone debit of 50000, five whole units, to the voucher with the lowest key.
             // The insert goes straight to the table, so no matching credit exists and total
             // debits exceed total credits by 5.
             t.db->exec(uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN)
                               SELECT MIN(A_Num), '60010001', 0, 50000, 0 FROM HeadS)sql"_s);
         },
         TemporaryClosingUnbalanced},
        {"no undistributed-profit account",
         [](TemporaryAccountsClosingTest& t) { t.setAccounts(kSummary, QVariant()); },
         TemporaryClosingNoRetained},
        {"revenue with a debit balance",
         [](TemporaryAccountsClosingTest& t) {
             // Against the everyday sale of 1000 this debit of 2000 turns revenue as a whole to a
             // debit of 1000, and 40010002 on its own to a debit of 2000.
             t.voucher({2024, 4, 20}, {{"40010002", 2000}, {"10010001", 0, 2000}});
         },
         TemporaryClosingAgainstNature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's books are taken back whole after it.
        engine::Transaction books(*db);
        everydayBooks();
        c.arrange(*this);
        // Taken after the arrangement, so the vouchers a case adds belong to the state that must
        // be kept.
        const QStringList before = written();
        const auto r = close({2024, 5, 1});
        EXPECT_EQ(r.returnValue, c.expected);
        EXPECT_EQ(written(), before);
    }
}

TEST_P(TemporaryAccountsClosingTest, ClosingZeroesTheTemporaryAccountsIntoUndistributedProfit)
{
    everydayBooks();
    const auto r = close({2024, 5, 1});
    ASSERT_EQ(r.returnValue, TemporaryClosed);
    // This is the shown number, so the header is looked up by M_Num below and the same value is
    // later handed to the deletion.
    const qint64 number = r.output(u"NuSanad"_s).toLongLong();
    ASSERT_GT(number, 0);
    const auto head = db->query(uR"sql(SELECT A_Num, Fiexd, T_BEDEH, T_BESTAN, User_FDate FROM HeadS
                                       WHERE M_Num = :M)sql"_s,
                                {{u"M"_s, number}});
    ASSERT_EQ(head.rowCount(), 1);
    EXPECT_EQ(head.value(0, u"Fiexd"_s).toInt(), 1);
    EXPECT_EQ(head.value(0, u"T_BEDEH"_s).toLongLong(), head.value(0, u"T_BESTAN"_s).toLongLong());
    // 1 May 2024 is the twelfth day of the second month of 1403 in the Persian calendar, and the
    // voucher has to carry that form of the date too.
    EXPECT_EQ(head.value(0, u"User_FDate"_s).toString(), u"1403/02/12"_s);
    for (const char* code : {"40010001", "50010001", "60010001"})
        EXPECT_EQ(net(QString::fromLatin1(code)), 0) << code;
    // Compares the stored sums, so a remainder too small for net() to show would be caught. When
    // every account is at zero, HAVING leaves no group and no row, and the empty scalar reads as
    // 0; an account left over would yield a count of at least 1.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Sanad S WHERE SUBSTR(S.Acc_Code, 1, 1) IN ('4', '5', '6')
                                GROUP BY S.Acc_Code HAVING SUM(BEDEH - BESTAN) <> 0)sql"_s)
                  .toInt(),
              0);
    EXPECT_EQ(net(kSummary), 0);
    EXPECT_EQ(net(kRetained), -100) << "a profit of 1,000 - 300 - 600, on the credit side";
    // The closing is also registered as a special voucher, under the number it returned.
    EXPECT_EQ(db->scalar(uR"sql(SELECT M_Num FROM Special_Voucher WHERE S_Type = 'CloseAcc'
                                AND S_Type_Kind = 'tmp')sql"_s)
                  .toLongLong(),
              number);

    EXPECT_EQ(close({2024, 5, 1}).returnValue, TemporaryClosingNothing) << "a second closing finds nothing";
    // Once the voucher is gone, the sale's credit of 1000 is back on the revenue account,
    // undistributed profit is empty again and the special-voucher entry has gone with it.
    EXPECT_EQ(db->call(u"Del_Sanad;1"_s, {{u"Sanad_Nu"_s, number}}).returnValue, 1);
    EXPECT_EQ(net(u"40010001"_s), -1000);
    EXPECT_EQ(net(kRetained), 0);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Special_Voucher)sql"_s).toInt(), 0);
}

TEST_P(TemporaryAccountsClosingTest, PeriodicInventoryBringsTheStockToItsClosingValue)
{
    // Opening stock of 400 and no goods left: under periodic inventory the stock account goes to 0 and the
    // 400 joins the cost, so the result is a loss of 300.
    voucher({2024, 3, 21}, {{"10030001", 400}, {"30010001", 0, 400}});
    everydayBooks();
    const auto r = close({2024, 5, 1});
    ASSERT_EQ(r.returnValue, TemporaryClosed);
    EXPECT_EQ(net(u"10030001"_s), 0);
    // 1000 - 300 - 600 - 400 is -300. A loss sits on the debit side, so net() shows it as a
    // positive 300.
    EXPECT_EQ(net(kRetained), 300);
    EXPECT_EQ(net(kSummary), 0);
}

TEST_P(TemporaryAccountsClosingTest, AClosedYearIsRefused)
{
    everydayBooks();
    // The register of years is reached through the connection opened without a database name, not
    // through the year's own connection.
    auto master = inst->connect();
    // The other tests have no row for this year. Here it is entered with Create_Next_Year and
    // Trans_Hesab both set, and the closing then answers with the accounts module's closed-year
    // code instead of one of its own.
    master->exec(uR"sql(
        INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
        VALUES (1, '1403', 'Shop_1403', 1, 1))sql"_s);
    const QStringList before = written();
    EXPECT_EQ(close({2024, 5, 1}).returnValue, server::accounts::VoucherYearClosed);
    EXPECT_EQ(written(), before);
}

OUTLET_ON_ALL_ENGINES(TemporaryAccountsClosingTest);

} // namespace
