// The trial-balance core and the two procedures over it: the closing sides, the split of the sums at the
// range's start, the voucher choices, the roll-up by level lengths and the grade-2 books.
#include "support/TestInstallation.h"

#include "server/finreports/TrialBalance.h"

#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

// Reads a decimal literal into exact money; raw() then gives ten-thousandths, so "25.1234" becomes
// 251234. The result of parse is dereferenced unchecked, so the text has to be a valid amount.
Currency tarazMoney(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// Amounts are already scaled when they get here: 10000 is one whole unit. Tests that start from
// decimal text convert it with tarazMoney() first.
struct TarazLine {
    QString acc;
    qint64 debit = 0; // ten-thousandths
    qint64 credit = 0;
};

class TrialBalanceTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
    }

    // Writes the chart row directly, with level and parent as given. The caller keeps them in line
    // with the code: level 3 with eight characters under a four-character parent, level 4 with
    // thirteen under an eight-character one.
    void addAccount(const QString& code, const QString& parent, int level, const QString& name)
    {
        db->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES (:C, :N, :L, :P))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, name}, {u"L"_s, level}, {u"P"_s, parent}});
    }

    // A voucher with key `aNum`, shown number aNum + 1000, dated `day` of the range's calendar.
    void addVoucher(int aNum, const QDate& day, bool fixed, const QVector<TarazLine>& lines, int grade = 1)
    {
        // Grade 1 and grade 2 vouchers have separate header and line tables, so the same key can
        // be used in both.
        const QString heads = grade == 1 ? u"HeadS"_s : u"HeadS2"_s;
        const QString table = grade == 1 ? u"Sanad"_s : u"Sanad2"_s;
        qint64 debit = 0, credit = 0;
        // The header carries its totals, so they have to be known before it is written.
        for (const TarazLine& l : lines) {
            debit += l.debit;
            credit += l.credit;
        }
        // Balance follows from the totals, and Fiexd is set only if the voucher also balances:
        // asking for a finalised voucher with a lone debit still writes 0. The time of 09:30 means
        // that a range ending on this day must take in the whole day, not just midnight.
        // User_FDate is the same everywhere, so User_Date alone places a voucher.
        db->exec(u"INSERT INTO "_s + heads + uR"sql( (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance,
                     T_BEDEH, T_BESTAN) VALUES (:A, :M, :D, '1403/01/01', :F, :B, :TD, :TC))sql"_s,
                 {{u"A"_s, aNum},
                  {u"M"_s, aNum + 1000},
                  {u"D"_s, day.toString(u"yyyy-MM-dd"_s) + u" 09:30:00"_s},
                  {u"F"_s, fixed && debit == credit ? 1 : 0},
                  {u"B"_s, debit == credit ? 1 : 0},
                  {u"TD"_s, debit},
                  {u"TC"_s, credit}});
        // A voucher whose lines are all zero still gets its header, with equal totals of 0. The
        // period test relies on this for cases that have no opening or no turnover.
        for (const TarazLine& l : lines)
            if (l.debit > 0 || l.credit > 0) // a line of nothing cannot be written
                db->exec(u"INSERT INTO "_s + table + uR"sql( (Num, Acc_Code, Type, BEDEH, BESTAN)
                         VALUES (:N, :C, :T, :D, :S))sql"_s,
                         {{u"N"_s, aNum},
                          {u"C"_s, l.acc},
                          {u"T"_s, l.credit > 0 ? 1 : 0},
                          {u"D"_s, l.debit},
                          {u"S"_s, l.credit}});
    }

    // Runs the period form for the accounts below one code. The voucher choice travels as a
    // one-column table of keys; an empty table is still sent, and stands for every voucher.
    engine::ResultSet taraz(const QString& code, int repKind = 0, const QVector<qint64>& vouchers = {},
                            int withClose = 1, int kind = 1)
    {
        engine::ResultSet list;
        list.columns = {u"NuSanad"_s};
        for (qint64 k : vouchers)
            list.rows << engine::Row{k};
        const auto r = db->call(u"dbo.usp_TarazDovre;1"_s, {{u"Acc_Code"_s, code},
                                                            {u"AzDate"_s, kStart},
                                                            {u"TaDate"_s, kEnd},
                                                            {u"RepKind"_s, repKind},
                                                            {u"S_Type"_s, kind},
                                                            {u"WithCloseVoucher"_s, withClose},
                                                            {u"SanadNums"_s, QVariant::fromValue(list)}});
        // If no result set came back, the failure is recorded and value(0) yields an empty one, so
        // the caller's checks go on without indexing past the end.
        EXPECT_EQ(r.resultSets.size(), 1);
        return r.resultSets.value(0);
    }

    // Asks by level instead of by parent code, and takes a voucher state: 0 for all, 1 for
    // finalised, 2 for balanced. It has no voucher list and answers only the range's turnover and
    // its closing sides.
    engine::ResultSet repTarazF(int level, int state = 0, int withClose = 1, int kind = 1)
    {
        const auto r = db->call(u"usp_RepTarazF"_s, {{u"Level"_s, level},
                                                     {u"AzDate"_s, kStart},
                                                     {u"TaDate"_s, kEnd},
                                                     {u"S_Kind"_s, state},
                                                     {u"WithCloseVoucher"_s, withClose},
                                                     {u"S_Type"_s, kind}});
        EXPECT_EQ(r.resultSets.size(), 1);
        return r.resultSets.value(0);
    }

    // Takes no dates, as it covers the books to date. The whole result is returned, not just the
    // rows, because the totals arrive as output parameters of the same call.
    engine::ProcResult tarazJari(const QString& code, int repKind = 0, const QVector<qint64>& vouchers = {},
                                 int withClose = 1, int kind = 1, const QVariant& rowLevel = {})
    {
        engine::ResultSet list;
        list.columns = {u"NuSanad"_s};
        for (qint64 k : vouchers)
            list.rows << engine::Row{k};
        engine::Params p{{u"Acc_Code"_s, code},
                         {u"RepKind"_s, repKind},
                         {u"S_Type"_s, kind},
                         {u"WithCloseVoucher"_s, withClose},
                         {u"SanadNums"_s, QVariant::fromValue(list)}};
        // Left out entirely when not given, so that the procedure's own default is what gets
        // tested.
        if (rowLevel.isValid())
            p.insert(u"RowLevel"_s, rowLevel);
        auto r = db->call(u"dbo.usp_TarazJari;1"_s, p);
        EXPECT_EQ(r.resultSets.size(), 1);
        return r;
    }

    // Combines the other forms' choices: a level, the range, a voucher state and a list of keys,
    // answered with opening, turnover and closing columns.
    engine::ResultSet repTarazS(int level, int state = 0, int withClose = 1,
                                const QVector<qint64>& vouchers = {}, int kind = 1)
    {
        engine::ResultSet list;
        list.columns = {u"NuSanad"_s};
        for (qint64 k : vouchers)
            list.rows << engine::Row{k};
        const auto r = db->call(u"dbo.usp_RepTarazS;1"_s, {{u"Level"_s, level},
                                                           {u"AzDate"_s, kStart},
                                                           {u"TaDate"_s, kEnd},
                                                           {u"S_Kind"_s, state},
                                                           {u"WithCloseVoucher"_s, withClose},
                                                           {u"S_Type"_s, kind},
                                                           {u"SanadNums"_s, QVariant::fromValue(list)}});
        EXPECT_EQ(r.resultSets.size(), 1);
        return r.resultSets.value(0);
    }

    // Returns -1 for an account that is not listed, which some tests expect as the right answer.
    static int rowOf(const engine::ResultSet& r, const QString& code)
    {
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.value(i, u"Acc_Code"_s).toString() == code)
                return i;
        return -1;
    }
    // For accounts that must be listed. A missing one fails the test here and yields -1, so the
    // row index of -1 is never used for a lookup.
    static qint64 at(const engine::ResultSet& r, const QString& code, const QString& column)
    {
        const int row = rowOf(r, code);
        EXPECT_GE(row, 0) << code.toStdString();
        return row < 0 ? -1 : r.value(row, column).toLongLong();
    }

    // Both days belong to the range. Tests place vouchers relative to them, so moving either
    // shifts which sums count as opening and which as turnover.
    const QDate kStart{2024, 4, 1};
    const QDate kEnd{2024, 6, 30};
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

// The net is opening debit less opening credit plus debit less credit, shown on one side with 0 on
// the other. "credit net" gives 100 - 0 + 50 - 200 = -50, a closing credit of 50; "opening credit
// carried" gives -75.5 + 10 = -65.5. The last case shows that a single ten-thousandth is not
// rounded away.
TEST(TrialBalanceClosing, ClosingSidesFollowTheNetOfTheFourSums)
{
    struct Case {
        const char* what;
        const char* openingDebit;
        const char* openingCredit;
        const char* debit;
        const char* credit;
        const char* closingDebit;
        const char* closingCredit;
    } cases[] = {
        {"credit net", "100", "0", "50", "200", "0", "50"},
        {"equal sides", "100", "20", "30", "110", "0", "0"},
        {"turnover only", "0", "0", "300", "120", "180", "0"},
        {"opening credit carried", "0", "75.5", "10", "0", "0", "65.5"},
        {"last ten-thousandth", "0", "0", "0.0003", "0.0002", "0.0001", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClosingSides s = closingSides(tarazMoney(c.openingDebit), tarazMoney(c.openingCredit),
                                            tarazMoney(c.debit), tarazMoney(c.credit));
        EXPECT_EQ(s.debit, tarazMoney(c.closingDebit));
        EXPECT_EQ(s.credit, tarazMoney(c.closingCredit));
    }
}

TEST_P(TrialBalanceTest, PeriodRowsSplitTheSumsAtTheStartAndCloseEachAccount)
{
    // Each case is a subsidiary of general 1001 with its opening before the range and its turnover
    // inside; the counter-lines go to 2001 0001, outside the general account asked for.
    struct Case {
        const char* what;
        QString acc;
        // The prefixes match the answer's columns: g for the opening, d for the turnover in the
        // range and m for the closing, each as debit and credit.
        const char *gDebit, *gCredit, *dDebit, *dCredit, *mDebit, *mCredit;
    } cases[] = {
        {"credit closing", u"10010011"_s, "100", "0", "50", "200", "0", "50"},
        {"equal sides", u"10010012"_s, "40", "10", "30", "60", "0", "0"},
        {"turnover only", u"10010013"_s, "0", "0", "300", "120", "180", "0"},
        {"opening only", u"10010014"_s, "0", "25.1234", "0", "0", "0", "25.1234"},
    };
    // Runs on across the cases, as each voucher needs a key of its own: five per case, 20 in all.
    int key = 1;
    for (const Case& c : cases) {
        addAccount(c.acc, u"1001"_s, 3, u"  حساب "_s + c.acc);
        const qint64 gd = tarazMoney(c.gDebit).raw(), gc = tarazMoney(c.gCredit).raw();
        const qint64 dd = tarazMoney(c.dDebit).raw(), dc = tarazMoney(c.dCredit).raw();
        // Opening debit and credit go into separate vouchers, as do those of the turnover, and
        // each is mirrored on 20010001. The dates sit on the edges: the day before the start is
        // still opening, while the start and end days are both turnover. Finalised and open
        // vouchers are mixed, since the period form counts both.
        addVoucher(key++, kStart.addDays(-1), true, {{c.acc, gd, 0}, {u"20010001"_s, 0, gd}});
        addVoucher(key++, kStart.addDays(-40), false, {{c.acc, 0, gc}, {u"20010001"_s, gc, 0}});
        addVoucher(key++, kStart, false, {{c.acc, dd, 0}, {u"20010001"_s, 0, dd}});
        addVoucher(key++, kEnd, true, {{c.acc, 0, dc}, {u"20010001"_s, dc, 0}});
        // After the range: read by no column.
        addVoucher(key++, kEnd.addDays(1), true, {{c.acc, 999990000, 0}, {u"20010001"_s, 0, 999990000}});
    }

    const auto r = taraz(u"1001"_s);
    ASSERT_EQ(r.columns, (QStringList{u"Acc_Code"_s, u"AccName"_s, u"G_Bedeh"_s, u"G_Bestan"_s, u"D_Bedeh"_s,
                                      u"D_Bestan"_s, u"M_Bedeh"_s, u"M_Bestan"_s}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The four sums are reported as posted, not netted: "equal sides" keeps 40 and 10, then 30
        // and 60, and only its closing is zero, because 40 - 10 + 30 - 60 = 0.
        EXPECT_EQ(at(r, c.acc, u"G_Bedeh"_s), tarazMoney(c.gDebit).raw());
        EXPECT_EQ(at(r, c.acc, u"G_Bestan"_s), tarazMoney(c.gCredit).raw());
        EXPECT_EQ(at(r, c.acc, u"D_Bedeh"_s), tarazMoney(c.dDebit).raw());
        EXPECT_EQ(at(r, c.acc, u"D_Bestan"_s), tarazMoney(c.dCredit).raw());
        EXPECT_EQ(at(r, c.acc, u"M_Bedeh"_s), tarazMoney(c.mDebit).raw());
        EXPECT_EQ(at(r, c.acc, u"M_Bestan"_s), tarazMoney(c.mCredit).raw());
        // The name as the chart holds it, leading blanks removed.
        EXPECT_EQ(r.value(rowOf(r, c.acc), u"AccName"_s).toString(), u"حساب "_s + c.acc);
    }
    // Only the subsidiaries of 1001, in code order, with the seed ones that have no lines.
    for (int i = 0; i < r.rowCount(); ++i) {
        // The prefix together with a length of eight means direct children only: neither 1001
        // itself nor a detail account may show up.
        EXPECT_TRUE(r.value(i, u"Acc_Code"_s).toString().startsWith(u"1001"_s));
        EXPECT_EQ(r.value(i, u"Acc_Code"_s).toString().size(), 8);
        if (i > 0)
            EXPECT_LT(r.value(i - 1, u"Acc_Code"_s).toString(), r.value(i, u"Acc_Code"_s).toString());
    }
    // This account got no lines in the test, yet it has a row with zeros when accounts without a
    // balance are not left out.
    EXPECT_EQ(at(r, u"10010001"_s, u"D_Bedeh"_s), 0);
}

TEST_P(TrialBalanceTest, OnlyWithBalanceLeavesOutAccountsThatCloseAtZero)
{
    addAccount(u"10010011"_s, u"1001"_s, 3, u"بسته"_s);
    addAccount(u"10010012"_s, u"1001"_s, 3, u"مانده دار"_s);
    // 10010011 is debited 50000 here and credited the same in the next voucher, so it has turnover
    // but closes at zero. 10010012 ends at a credit of 50000 - 10000 = 40000.
    addVoucher(1, kStart, false, {{u"10010011"_s, 50000, 0}, {u"10010012"_s, 0, 50000}});
    addVoucher(2, kStart.addDays(3), false,
               {{u"10010011"_s, 0, 50000}, {u"10010012"_s, 10000, 0}, {u"20010001"_s, 40000, 0}});

    const auto all = taraz(u"1001"_s, 0);
    const auto withBalance = taraz(u"1001"_s, 1);
    EXPECT_GE(rowOf(all, u"10010011"_s), 0);
    EXPECT_GE(rowOf(all, u"10010001"_s), 0); // no lines at all
    // An account with turnover that cancels out is dropped just like one without lines: it is the
    // closing that decides, not whether there was movement.
    EXPECT_EQ(rowOf(withBalance, u"10010011"_s), -1);
    EXPECT_EQ(rowOf(withBalance, u"10010001"_s), -1);
    ASSERT_EQ(withBalance.rowCount(), 1);
    EXPECT_EQ(at(withBalance, u"10010012"_s, u"M_Bestan"_s), 40000);
}

TEST_P(TrialBalanceTest, ChosenVoucherKeysRestrictTheSumsAndAnEmptyListMeansAll)
{
    addVoucher(1, kStart, false, {{u"10010001"_s, 10000, 0}, {u"40010001"_s, 0, 10000}});
    addVoucher(2, kStart.addDays(1), false, {{u"10010001"_s, 20000, 0}, {u"40010001"_s, 0, 20000}});
    // Five days before the range, so its 40000 shows up as opening while the other two make a
    // turnover of 10000 + 20000 = 30000.
    addVoucher(3, kStart.addDays(-5), false, {{u"10010001"_s, 40000, 0}, {u"40010001"_s, 0, 40000}});

    // Key 2 is shown as number 1002, so asking for 1002 must match nothing rather than the second
    // voucher. In the last case key 1 is listed twice and its 10000 still counts once; key 3
    // supplies the opening of 40000.
    struct Case {
        const char* what;
        QVector<qint64> keys;
        qint64 opening, turnover;
    } cases[] = {
        {"every voucher", {}, 40000, 30000},
        {"the second by its key", {2}, 0, 20000},
        {"a shown number is no key", {1002}, 0, 0},
        {"a key twice counts once", {1, 3, 1}, 40000, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = taraz(u"1001"_s, 0, c.keys);
        EXPECT_EQ(at(r, u"10010001"_s, u"G_Bedeh"_s), c.opening);
        EXPECT_EQ(at(r, u"10010001"_s, u"D_Bedeh"_s), c.turnover);
    }
    // The list lived only for its call.
    const auto tables =
        db->query(GetParam() == engine::EngineKind::Sqlite
                      ? uR"sql(SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'TarazSanad')sql"_s
                      : uR"sql(SELECT COUNT(*) FROM pg_tables WHERE tablename = 'tarazsanad')sql"_s);
    // The table that held the keys must be gone by now. One left behind could restrict or break a
    // later call on the same connection.
    EXPECT_EQ(tables.rows[0][0].toInt(), 0);
}

TEST_P(TrialBalanceTest, VoucherStateAndClosingVoucherChooseTheHeaders)
{
    addVoucher(1, kStart, true, {{u"10010001"_s, 10000, 0}, {u"40010001"_s, 0, 10000}});
    addVoucher(2, kStart, false, {{u"10010001"_s, 20000, 0}, {u"40010001"_s, 0, 20000}});
    addVoucher(3, kStart, false, {{u"10010001"_s, 40000, 0}}); // unbalanced
    addVoucher(4, kEnd, true, {{u"10010001"_s, 80000, 0}, {u"40010001"_s, 0, 80000}});
    // Marks voucher 4 as the closing one. The mark is a row in Special_Voucher; nothing in the
    // voucher's own header tells it apart.
    db->exec(uR"sql(INSERT INTO Special_Voucher (A_Num, M_Num, S_Type) VALUES (4, 1004, 'CloseAcc'))sql"_s);

    // The debits are 10000 finalised, 20000 balanced but open, 40000 unbalanced and 80000
    // finalised as the closing voucher. All four make 150000; finalised is 10000 + 80000, balanced
    // 10000 + 20000 + 80000. Without the closing voucher, all gives 70000 and finalised 10000.
    struct Case {
        const char* what;
        int state, withClose;
        qint64 debit;
    } cases[] = {
        {"all", 0, 1, 150000},
        {"finalised", 1, 1, 90000},
        {"balanced", 2, 1, 110000},
        {"all without the closing voucher", 0, 0, 70000},
        {"finalised without the closing voucher", 1, 0, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = repTarazF(3, c.state, c.withClose);
        ASSERT_EQ(r.columns, (QStringList{u"Acc_Code"_s, u"AccName"_s, u"Bedeh"_s, u"Bestan"_s,
                                          u"Mandeh_Bedeh"_s, u"Mandeh_bestan"_s}));
        EXPECT_EQ(at(r, u"10010001"_s, u"Bedeh"_s), c.debit);
        // The account has debits only, so its closing debit equals its turnover.
        EXPECT_EQ(at(r, u"10010001"_s, u"Mandeh_Bedeh"_s), c.debit);
        EXPECT_EQ(at(r, u"10010001"_s, u"Mandeh_bestan"_s), 0);
    }
    // The period form's closing choice works the same way.
    EXPECT_EQ(at(taraz(u"1001"_s, 0, {}, 0), u"10010001"_s, u"D_Bedeh"_s), 70000);
}

TEST_P(TrialBalanceTest, RandomBalancedVouchersBalanceAtEveryLevelAndRollUp)
{
    // Detail accounts under six subsidiaries of three groups; every line posts at the detail level.
    const QStringList subsidiaries = {u"10010001"_s, u"10010002"_s, u"10020001"_s,
                                      u"20010001"_s, u"40010001"_s, u"60010001"_s};
    QStringList details;
    // Three accounts under each of the six subsidiaries make 18. Each code is the subsidiary's
    // eight characters, four zeros and a digit, 13 characters in all.
    for (const QString& s : subsidiaries)
        for (int d = 1; d <= 3; ++d) {
            const QString code = s + u"0000"_s + QString::number(d);
            addAccount(code, s, 4, u"تفصيل "_s + code);
            details << code;
        }
    // The fixed seed produces the same vouchers on every run, so a failing combination can be
    // repeated.
    QRandomGenerator random(118);
    QVector<qint64> someKeys;
    // Each voucher has one to three debit lines of at most 50000000 each. The total stays at or
    // below 150000000, which fits the 32-bit bound used for the split.
    for (int v = 1; v <= 120; ++v) {
        QVector<TarazLine> lines;
        qint64 total = 0;
        const int debits = 1 + int(random.bounded(3));
        for (int k = 0; k < debits; ++k) {
            const qint64 amount = 1 + qint64(random.bounded(50000000));
            total += amount;
            lines << TarazLine{details[int(random.bounded(details.size()))], amount, 0};
        }
        // The credit side split in two at a random ten-thousandth.
        const qint64 first = total > 1 ? 1 + qint64(random.bounded(quint32(total - 1))) : total;
        lines << TarazLine{details[int(random.bounded(details.size()))], 0, first};
        // A total of 1 cannot be split and goes into one credit line. From 2 upwards, first lies
        // between 1 and total - 1, so a second line takes the rest and the voucher balances
        // exactly.
        if (total - first > 0)
            lines << TarazLine{details[int(random.bounded(details.size()))], 0, total - first};
        // Days run from 60 before the start to 139 after it, while the range is 91 days long, so
        // vouchers fall before, inside and after it.
        const QDate day = kStart.addDays(int(random.bounded(200)) - 60);
        addVoucher(v, day, random.bounded(2) == 1, lines);
        // Picks keys 7, 14 and so on up to 119. Key 14 is among them on purpose of the checks
        // below: it is marked as the closing voucher, so choosing vouchers and leaving out the
        // closing one overlap.
        if (v % 7 == 0)
            someKeys << v;
    }
    db->exec(uR"sql(INSERT INTO Special_Voucher (A_Num, M_Num, S_Type) VALUES (14, 1014, 'CloseAcc'))sql"_s);

    // Three states, with or without the closing voucher, for all or chosen vouchers: twelve
    // combinations over the same books, each checked against independent sums.
    for (int state = 0; state <= 2; ++state)
        for (bool withClose : {true, false})
            for (bool chosen : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "state " << state << " close " << withClose << " chosen " << chosen);
                TrialBalanceChoice choice;
                choice.from = kStart;
                choice.to = kEnd;
                choice.state = TrialBalanceChoice::State(state);
                choice.withClosingVoucher = withClose;
                // Otherwise the list stays empty, which means every voucher.
                if (chosen)
                    choice.vouchers = someKeys;
                QHash<QString, QVector<qint64>> byCode; // each account's four sums
                // Indexed by level from 1 to 4; entry 0 is not used.
                QVector<qint64> levelTotals[5];
                for (int level = 1; level <= 4; ++level) {
                    const auto r = trialBalanceSums(*db, choice, level);
                    QVector<qint64> total(4, 0);
                    for (const auto& row : r.rows) {
                        QVector<qint64> sums;
                        // Columns 0 and 1 are skipped; 2 to 5 hold opening debit, opening credit,
                        // turnover debit and turnover credit, which become indexes 0 to 3.
                        for (int c = 2; c < 6; ++c) {
                            sums << row[c].toLongLong();
                            total[c - 2] += row[c].toLongLong();
                        }
                        byCode.insert(row[0].toString(), sums);
                    }
                    // Any choice of whole, balanced vouchers must balance, and for opening and
                    // turnover separately, since a voucher falls on one side of the range's start
                    // as a whole.
                    EXPECT_EQ(total[0], total[1]) << "opening at level " << level;
                    EXPECT_EQ(total[2], total[3]) << "turnover at level " << level;
                    levelTotals[level] = total;
                    // Every line posts at level 4 and rolls up to one account on each level above,
                    // so the totals may not change from level to level. A difference would mean a
                    // line lost or counted twice on the way.
                    if (level > 1)
                        EXPECT_EQ(levelTotals[level], levelTotals[level - 1]) << "level " << level;
                }
                // Each account's sums are its children's.
                const auto children = db->query(uR"sql(
                    SELECT P_Code, Acc_Code FROM Accounting_Code WHERE P_Code IS NOT NULL)sql"_s);
                QHash<QString, QVector<qint64>> ofChildren;
                for (const auto& row : children.rows) {
                    // The first child of a parent creates an empty vector here, which resize(4)
                    // fills with zeros; for later children the size is already 4 and the running
                    // sums are kept.
                    QVector<qint64>& sums = ofChildren[row[0].toString()];
                    sums.resize(4);
                    // A child for which no row was returned counts as zeros.
                    const QVector<qint64> child = byCode.value(row[1].toString(), QVector<qint64>(4, 0));
                    for (int c = 0; c < 4; ++c)
                        sums[c] += child[c];
                }
                for (const QString& s : subsidiaries)
                    EXPECT_EQ(byCode.value(s), ofChildren.value(s)) << s.toStdString();
                // The same check higher up: two generals against their subsidiaries and two groups
                // against their generals.
                for (const QString& g : {u"1001"_s, u"2001"_s, u"1"_s, u"6"_s})
                    EXPECT_EQ(byCode.value(g), ofChildren.value(g)) << g.toStdString();
                // Each detail account's sums are those of its lines, read plainly and added up here.
                const auto plain = db->query(uR"sql(
                    SELECT L.Acc_Code, L.BEDEH, L.BESTAN, H.User_Date, H.Fiexd, H.Balance, H.A_Num
                    FROM Sanad L JOIN HeadS H ON H.A_Num = L.Num)sql"_s);
                QHash<QString, QVector<qint64>> expected;
                // Dates in year-month-day form sort as text the way they sort in time. The end is
                // the day after kEnd and is excluded, so vouchers at 09:30 on the last day still
                // count.
                const QString rangeStart = kStart.toString(u"yyyy-MM-dd"_s);
                const QString rangeEnd = kEnd.addDays(1).toString(u"yyyy-MM-dd"_s);
                for (const auto& row : plain.rows) {
                    const QString day = row[3].toString().left(10);
                    const qint64 key = row[6].toLongLong();
                    // Repeats the choice in plain code, without the function under test: the
                    // range's end, the state, the closing voucher by its key 14, and the chosen
                    // keys.
                    if (day >= rangeEnd || (state == 1 && row[4].toInt() != 1) ||
                        (state == 2 && row[5].toInt() != 1) || (!withClose && key == 14) ||
                        (chosen && !someKeys.contains(key)))
                        continue;
                    QVector<qint64>& sums = expected[row[0].toString()];
                    sums.resize(4);
                    // Index of the debit sum: 0 for opening, 2 for turnover. The credit goes in
                    // the place after it.
                    const int at = day < rangeStart ? 0 : 2;
                    sums[at] += row[1].toLongLong();
                    sums[at + 1] += row[2].toLongLong();
                }
                for (const QString& d : details)
                    EXPECT_EQ(byCode.value(d), expected.value(d, QVector<qint64>(4, 0))) << d.toStdString();
                // The trial balance answers the turnover of the same choice.
                if (!chosen) {
                    // Compared only when no keys are chosen, because repTarazF() has no parameter
                    // for them.
                    const auto f = repTarazF(4, state, withClose ? 1 : 0);
                    qint64 debit = 0, credit = 0;
                    for (int i = 0; i < f.rowCount(); ++i) {
                        debit += f.value(i, u"Bedeh"_s).toLongLong();
                        credit += f.value(i, u"Bestan"_s).toLongLong();
                    }
                    // Indexes 2 and 3 are the turnover at level 4. The opening sums have no
                    // counterpart in this procedure's answer.
                    EXPECT_EQ(debit, levelTotals[4][2]);
                    EXPECT_EQ(credit, levelTotals[4][3]);
                }
            }
}

TEST_P(TrialBalanceTest, GradeTwoVouchersAreComputedFromTheirOwnTables)
{
    addVoucher(1, kStart, true, {{u"10010001"_s, 10000, 0}, {u"40010001"_s, 0, 10000}});
    // Same key as the main voucher above but other amounts, so a mix-up of the tables would show
    // as 10000 in place of 70000, or as a sum of both.
    addVoucher(1, kStart, true, {{u"10010001"_s, 70000, 0}, {u"40010001"_s, 0, 70000}}, 2);
    addVoucher(2, kStart.addDays(-3), false, {{u"10010001"_s, 0, 5000}, {u"40010001"_s, 5000, 0}}, 2);
    // A closing voucher's key in the main books says nothing of the grade-2 voucher of the same key.
    db->exec(uR"sql(INSERT INTO Special_Voucher (A_Num, M_Num, S_Type) VALUES (1, 1001, 'CloseAcc'))sql"_s);

    const auto main = taraz(u"1001"_s, 0, {}, 1, 1);
    // Asks to leave out closing vouchers. Key 1 is marked as one, yet the 70000 of the grade-2
    // voucher must stay, as the mark refers to the main books.
    const auto grade2 = taraz(u"1001"_s, 0, {}, 0, 2);
    EXPECT_EQ(at(main, u"10010001"_s, u"D_Bedeh"_s), 10000);
    EXPECT_EQ(at(grade2, u"10010001"_s, u"D_Bedeh"_s), 70000);
    EXPECT_EQ(at(grade2, u"10010001"_s, u"G_Bestan"_s), 5000);
    // The opening credit of 5000 is set against the turnover debit: 70000 - 5000 = 65000.
    EXPECT_EQ(at(grade2, u"10010001"_s, u"M_Bedeh"_s), 65000);
    // This form leaves the opening out of its balance, so the debit of 5000 from before the range
    // does not reduce the credit of 70000.
    EXPECT_EQ(at(repTarazF(3, 0, 1, 2), u"40010001"_s, u"Mandeh_bestan"_s), 70000);
}

TEST_P(TrialBalanceTest, AnEmptyCodeListsEveryGeneralAccountAndAnUnknownOneNothing)
{
    addVoucher(1, kStart, false, {{u"10010001"_s, 10000, 0}, {u"40010001"_s, 0, 10000}});
    const auto all = taraz(QString());
    // Level 2 holds the four-character general accounts. The count is read from the chart, so the
    // test does not depend on how many the new database comes with.
    const auto generals = db->query(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Level = 2)sql"_s);
    EXPECT_EQ(all.rowCount(), generals.rows[0][0].toInt());
    EXPECT_EQ(at(all, u"1001"_s, u"D_Bedeh"_s), 10000);
    EXPECT_EQ(at(all, u"4001"_s, u"M_Bestan"_s), 10000);
    EXPECT_EQ(taraz(u"777"_s).rowCount(), 0);
    // A group code lists the generals below it, so each code is answered one level down.
    EXPECT_EQ(at(taraz(u"1"_s), u"1001"_s, u"D_Bedeh"_s), 10000);
}

TEST_P(TrialBalanceTest, ParentCodeFollowsTheParentLengthOfTheCodesLevel)
{
    // Changes the parent length for four-character codes to 2, so that the expected "10" can only
    // come from reading this table and not from a built-in length.
    db->exec(uR"sql(UPDATE Accounting_Lvl SET Parent_len = 2 WHERE Lvl_Len = 4)sql"_s);
    struct Case {
        const char* what;
        QString code, parent;
    } cases[] = {
        {"four characters, parent length 2", u"1001"_s, u"10"_s},
        {"a subsidiary", u"10010001"_s, u"1001"_s},
        {"a group has none", u"1"_s, QString()},
        {"an unknown length has none", u"12345"_s, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two cases without a parent expect an empty QString; an error or a guessed prefix
        // would not match it.
        EXPECT_EQ(parentAccountCode(*db, c.code), c.parent);
    }
}

TEST_P(TrialBalanceTest, CurrentBalanceCountsEveryDateAndAnswersItsTotalsInTheSameCall)
{
    addAccount(u"10010011"_s, u"1001"_s, 3, u"  فروشگاه"_s);
    addAccount(u"10010012"_s, u"1001"_s, 3, u"برابر"_s);
    // Far apart in time: no range limits the books to date.
    addVoucher(1, kStart.addDays(-300), false, {{u"10010011"_s, 5000000, 0}, {u"40010001"_s, 0, 5000000}});
    // Dated 300 days past the end of the range, and still counted.
    addVoucher(2, kEnd.addDays(300), true, {{u"10010011"_s, 0, 2000000}, {u"20010001"_s, 2000000, 0}});
    // Debit and credit hit the same account in one voucher, so it has movement with equal sides
    // and tests the filter for accounts with a balance.
    addVoucher(3, kStart, false, {{u"10010012"_s, 700000, 0}, {u"10010012"_s, 0, 700000}});
    addVoucher(4, kEnd, true, {{u"10010011"_s, 10000, 0}, {u"40010001"_s, 0, 10000}});
    db->exec(uR"sql(INSERT INTO Special_Voucher (A_Num, M_Num, S_Type) VALUES (4, 1004, 'CloseAcc'))sql"_s);

    // With every voucher, 10010011 has debits of 5000000 + 10000 = 5010000; leaving out closing
    // voucher 4 takes off the 10000. Choosing keys 2 and 3 leaves only the credit of 2000000, as
    // voucher 3 touches another account.
    struct Case {
        const char* what;
        int repKind, withClose;
        QVector<qint64> keys;
        qint64 debit, credit; // of 10010011
        bool equalListed;     // 10010012, whose sides are equal
    } cases[] = {
        {"every voucher", 0, 1, {}, 5010000, 2000000, true},
        {"without the closing voucher", 0, 0, {}, 5000000, 2000000, true},
        {"with a balance only", 1, 1, {}, 5010000, 2000000, false},
        {"chosen vouchers", 0, 0, {2, 3}, 0, 2000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto call = tarazJari(u"1001"_s, c.repKind, c.keys, c.withClose);
        const auto r = call.resultSets.value(0);
        ASSERT_EQ(r.columns, (QStringList{u"Acc_Code"_s, u"Acc_Name"_s, u"Bedeh"_s, u"Bestan"_s}));
        EXPECT_EQ(at(r, u"10010011"_s, u"Bedeh"_s), c.debit);
        EXPECT_EQ(at(r, u"10010011"_s, u"Bestan"_s), c.credit);
        EXPECT_EQ(r.value(rowOf(r, u"10010011"_s), u"Acc_Name"_s).toString(), u"فروشگاه"_s);
        // 10010012 disappears only when accounts without a balance are left out.
        EXPECT_EQ(rowOf(r, u"10010012"_s) >= 0, c.equalListed);
        // The totals are the rows answered, summed exactly.
        qint64 debit = 0, credit = 0;
        for (int i = 0; i < r.rowCount(); ++i) {
            EXPECT_TRUE(r.value(i, u"Acc_Code"_s).toString().startsWith(u"1001"_s));
            // With that filter on, no listed row may have equal sides, whichever account it is.
            EXPECT_TRUE(c.repKind == 0 || r.value(i, u"Bedeh"_s) != r.value(i, u"Bestan"_s));
            debit += r.value(i, u"Bedeh"_s).toLongLong();
            credit += r.value(i, u"Bestan"_s).toLongLong();
        }
        // Both totals have to agree with the listed rows under every choice, so vouchers that were
        // not chosen may not slip into them.
        EXPECT_EQ(call.outputs.value(u"Sum_Bedeh"_s).toLongLong(), debit);
        EXPECT_EQ(call.outputs.value(u"Sum_Bestan"_s).toLongLong(), credit);
    }
    EXPECT_EQ(at(tarazJari(u"1001"_s, 0, {}, 1, 2).resultSets.value(0), u"10010011"_s, u"Bedeh"_s), 0)
        << "the grade-2 books have none of these lines";
}

TEST_P(TrialBalanceTest, CurrentBalanceOfAnEmptyCodeListsTheRowsLevel)
{
    addVoucher(1, kStart, false, {{u"10010001"_s, 10000, 0}, {u"40010001"_s, 0, 10000}});
    // An empty code lists the level given in rowLevel, or the generals if none is given. With a
    // code the level follows from the code instead: group "1" lists level 2 although 3 is passed.
    // Level 5 lies below the details and yields no rows.
    struct Case {
        const char* what;
        QString code;
        QVariant rowLevel;
        int level; // of every row; 0: no rows
    } cases[] = {
        {"empty code, generals by default", QString(), {}, 2},
        {"empty code of the subsidiaries' form", QString(), 3, 3},
        {"empty code of the details' form", QString(), 4, 4},
        {"a group lists its generals", u"1"_s, 3, 2},
        {"an unknown code", u"777"_s, {}, 0},
        {"no level below the details", QString(), 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = tarazJari(c.code, 0, {}, 1, 1, c.rowLevel).resultSets.value(0);
        if (c.level == 0) {
            EXPECT_EQ(r.rowCount(), 0);
            continue;
        }
        // The expected count comes from the chart itself, by level and code prefix; with an empty
        // code the pattern is just "%" and matches every account of the level.
        const qint64 accounts =
            db->scalar(
                  uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Level = :L AND Acc_Code LIKE :P)sql"_s,
                  {{u"L"_s, c.level}, {u"P"_s, c.code + u"%"_s}})
                .toLongLong();
        EXPECT_EQ(r.rowCount(), accounts);
        // Cuts the posted account down to its ancestor on the listed level: 1001 for level 2, the
        // full code for level 3. At level 4 the result is empty and the amount check is skipped,
        // since the voucher posts to no detail account.
        const QString cash = u"10010001"_s.left(c.level == 2 ? 4 : c.level == 3 ? 8 : 0);
        if (!cash.isEmpty()) {
            EXPECT_EQ(at(r, cash, u"Bedeh"_s), 10000);
        }
    }
}

TEST_P(TrialBalanceTest, SixColumnsSplitTheRangeAndCloseEachAccountExactly)
{
    addAccount(u"10010011"_s, u"1001"_s, 3, u"شش ستون"_s);
    // Ten days before the range, so its 1000000 is the opening debit in every case below.
    addVoucher(1, kStart.addDays(-10), true, {{u"10010011"_s, 1000000, 0}, {u"20010001"_s, 0, 1000000}});
    addVoucher(2, kStart.addDays(2), true, {{u"10010011"_s, 500000, 0}, {u"20010001"_s, 0, 500000}});
    addVoucher(3, kEnd, false, {{u"10010011"_s, 0, 2000000}, {u"20010001"_s, 2000000, 0}});
    addVoucher(4, kEnd, false, {{u"10010011"_s, 30000, 0}}); // unbalanced
    // One day past the end. Its large amount of 90000000 would stand out in any column that took
    // it in.
    addVoucher(5, kEnd.addDays(1), true, {{u"10010011"_s, 90000000, 0}, {u"20010001"_s, 0, 90000000}});

    // In whole units, the first case is 100 + 50 + 3 - 200 = -47, a closing credit of 47.
    // Finalised leaves vouchers 1 and 2: 100 + 50 = 150 debit. Balanced drops only the lone debit
    // of 3: 150 - 200 = -50. Keys 1 and 3 give 100 - 200 = -100.
    struct Case {
        const char* what;
        int state;
        QVector<qint64> keys;
        qint64 gDebit, dDebit, dCredit, mDebit, mCredit;
    } cases[] = {
        {"every voucher: 100/0/53/200 closes at a credit of 47", 0, {}, 1000000, 530000, 2000000, 0, 470000},
        {"finalised only: 100/0/50/0", 1, {}, 1000000, 500000, 0, 1500000, 0},
        {"balanced only: 100/0/50/200 closes at a credit of 50", 2, {}, 1000000, 500000, 2000000, 0, 500000},
        {"chosen vouchers", 0, {1, 3}, 1000000, 0, 2000000, 0, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = repTarazS(3, c.state, 1, c.keys);
        ASSERT_EQ(r.columns, (QStringList{u"Acc_Code"_s, u"AccName"_s, u"G_Bedeh"_s, u"G_Bestan"_s,
                                          u"D_Bedeh"_s, u"D_Bestan"_s, u"M_Bedeh"_s, u"M_Bestan"_s}));
        EXPECT_EQ(at(r, u"10010011"_s, u"G_Bedeh"_s), c.gDebit);
        EXPECT_EQ(at(r, u"10010011"_s, u"G_Bestan"_s), 0);
        EXPECT_EQ(at(r, u"10010011"_s, u"D_Bedeh"_s), c.dDebit);
        EXPECT_EQ(at(r, u"10010011"_s, u"D_Bestan"_s), c.dCredit);
        EXPECT_EQ(at(r, u"10010011"_s, u"M_Bedeh"_s), c.mDebit);
        EXPECT_EQ(at(r, u"10010011"_s, u"M_Bestan"_s), c.mCredit);
    }
    // Every account of the level, and none of another.
    const auto details = repTarazS(4);
    const auto generals = repTarazS(2);
    // The length of a code tells its level here: 13 characters for details, 4 for generals.
    // Comparing the addresses shows which of the two answers is being read.
    for (const auto* r : {&details, &generals})
        for (int i = 0; i < r->rowCount(); ++i)
            EXPECT_EQ(r->value(i, u"Acc_Code"_s).toString().size(), r == &details ? 13 : 4);
    // The general account shows the same credit of 47 as 10010011, the only subsidiary of 1001
    // with lines in this test.
    EXPECT_EQ(at(generals, u"1001"_s, u"M_Bestan"_s), 470000);
    EXPECT_EQ(repTarazS(5).rowCount(), 0);
}

// Covers the parameterised tests only. The closingSides test is a plain TEST, as it needs no
// database.
OUTLET_ON_ALL_ENGINES(TrialBalanceTest);

} // namespace
