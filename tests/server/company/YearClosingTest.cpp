// The year closing on the server: the check list, the closing vouchers of the old year, the next year's
// database with its opening voucher and open cheques, a rerun after a stopped run, the blocking checks,
// and the transfer into a next year that is there already.
#include "CompanyParams.h"

#include "base/ByteCipher.h"
#include "server/company/Companies.h"
#include "server/company/closing/NextYearCreation.h"
#include "server/treasury/ChequeChain.h"
#include "support/TestInstallation.h"

#include <QCryptographicHash>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TempInstallation;

namespace
{

const QString kOld = u"Shop_1403"_s;
const QString kNext = u"Shop_1404"_s;
const QString kSummary = u"30020001"_s;
const QString kRetained = u"30020002"_s;
const QString kOpeningBalance = u"90010001"_s;
const QString kClosingBalance = u"90010002"_s;
const QDate kDay(2024, 6, 1);
// The last day of the closed year, one day before the NYear_FDate that createParams passes.
const QDate kFinal(2025, 3, 19);

// One voucher line in whole amounts. Only one of the two sides is meant to be set, since voucher()
// adds them up to get the price and takes any credit above 0 as the sign of a credit line.
struct L {
    const char* acc;
    qint64 debit = 0;
    qint64 credit = 0;
};

// Each case gets a fresh installation with the company created in it, one open year and a few
// extra accounts. Cases write their vouchers first and then call the closing, because its
// parameters depend on the vouchers present.
class YearClosingTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::company::registerCompanyServer();
        server::company::registerYearClosing();
        // The cipher settings are shared by the whole process. They are saved here for TearDown to
        // restore, and replaced before the installation is made, so the company is created under
        // the same key the case then works with.
        saved = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        inst = std::make_unique<TempInstallation>(GetParam());
        master = inst->connect();
        // A failure here ends SetUp and skips the case; TearDown still runs and copes with the
        // connections that were never opened.
        ASSERT_EQ(master->call(u"_CreateOfficeAccDB;1"_s, testsupport::sampleCompanyParams()).returnValue, 1);
        oldYearId = masterInt(uR"sql(SELECT Year_Id FROM Years WHERE Year_DbNAme = 'Shop_1403')sql"_s);
        // Open the year for vouchers whatever today is.
        master->exec(uR"sql(UPDATE Years SET Year_LastDate = '2999-03-20 00:00:00')sql"_s);
        year = inst->connect(kOld);
        // The group 3002 comes first, because the two accounts after it lie below it.
        for (const auto& [code, name] :
             {std::pair{u"3002"_s, u"سود و زيان"_s}, std::pair{kSummary, u"خلاصه سود و زيان"_s},
              std::pair{kRetained, u"سود و زيان تقسيم نشده"_s}})
            addAccount(*year, code, name);
    }
    // The connections are released before the installation they were opened on, and the cipher
    // settings are put back last, when nothing of this case is open any more.
    void TearDown() override
    {
        year.reset();
        master.reset();
        inst.reset();
        setCipherSettings(saved);
    }

    // Void because ASSERT_EQ returns from the function it stands in. A code of four digits is
    // created as a group that can have children, a longer one as an account without. The procedure
    // reports success as Message 0.
    static void addAccount(engine::Connection& db, const QString& code, const QString& name)
    {
        ASSERT_EQ(db.call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, code},
                                                {u"Acc_Name"_s, name},
                                                {u"Can_Child"_s, code.size() == 4},
                                                {u"ReadOnly"_s, false},
                                                {u"L_Bedeh"_s, 0},
                                                {u"L_Bestan"_s, 0}})
                      .output(u"Message"_s)
                      .toInt(),
                  0)
            << code.toStdString();
    }
    // Replaces the seeded accounts for the year's result with the two made in SetUp. The profit
    // then shows up under kRetained in the next year; without this call it goes to the seeded
    // accounts, which the first case relies on.
    void setAccounts()
    {
        year->exec(uR"sql(UPDATE AutoCode SET AccCodeLAP = :S)sql"_s, {{u"S"_s, kSummary}});
        year->exec(uR"sql(UPDATE AutoHesab SET Acc_NotDivideSood = :R)sql"_s, {{u"R"_s, kRetained}});
    }
    // Writes the head, then its lines, then finalises it. Two numbers are in play: the head's key
    // A_Num, which the lines refer to, and M_Num, which Sodore_Sanad takes and this helper
    // returns. With finalise off the voucher stays a draft, which the closing refuses.
    qint64 voucher(engine::Connection& db, QDate day, const QVector<L>& lines, bool finalise = true)
    {
        const auto head = db.call(u"New_Heads;1"_s,
                                  {{u"Sg_NuSanad"_s, 0}, {u"Sg_Date_Sanad"_s, QDateTime(day, QTime(9, 0))}});
        EXPECT_GT(head.returnValue, 0);
        // Amounts are stored with four decimal places as integers, so 500 is passed as 5000000. As
        // one side of a line is 0, the sum of both is its amount, and Type tells credit (1) from
        // debit (0).
        for (const L& l : lines)
            EXPECT_GE(db.call(u"N_Sanad_Record;1"_s, {{u"Num"_s, head.returnValue},
                                                      {u"Acc_Code"_s, QString::fromLatin1(l.acc)},
                                                      {u"Type"_s, l.credit > 0 ? 1 : 0},
                                                      {u"price"_s, (l.debit + l.credit) * 10000},
                                                      {u"message"_s, 0}})
                          .returnValue,
                      0)
                << l.acc;
        const qint64 mNum =
            db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, head.returnValue}})
                .toLongLong();
        if (finalise) {
            EXPECT_EQ(db.call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, mNum}}).output(u"Mes"_s).toInt(), 1);
        }
        return mNum;
    }
    // A year of capital, a sale and an expense.
    void books()
    {
        // The balances that later numbers rest on: 10020004 ends at 1500 debit, 30010001 at 1000
        // credit and 20010008 at 200 credit. The sale of 500 less the expense of 200 leaves a
        // profit of 300, which makes the sides equal: 1500 = 1000 + 200 + 300.
        voucher(*year, kDay, {{"10020004", 1000, 0}, {"30010001", 0, 1000}});
        voucher(*year, kDay, {{"10020004", 500, 0}, {"40030001", 0, 500}});
        voucher(*year, kDay, {{"60010002", 200, 0}, {"20010008", 0, 200}});
    }
    // The switch turns the three carry-overs on or off together; a case that wants just one of
    // them off changes the result.
    engine::Params createParams(bool all = true)
    {
        return {{u"WithCloseOldYear"_s, true},
                {u"Final_Date"_s, kFinal},
                {u"Final_Arzesh_Kind"_s, u"A"_s},
                {u"Final_Nu"_s, year->scalar(uR"sql(SELECT COALESCE(MAX(M_Num) + 3, 1) FROM HeadS)sql"_s)},
                {u"AccAsnadDaryaftee"_s, u"10020002"_s},
                {u"TransMandeh"_s, all},
                {u"TransCheqe"_s, all},
                {u"TransMojodi"_s, all},
                {u"NYear_FDate"_s, QDateTime(QDate(2025, 3, 20), QTime(0, 0))},
                {u"NYear_LDate"_s, QDateTime(QDate(2026, 3, 20), QTime(0, 0))},
                {u"NYear_BNuSanad"_s, 1},
                {u"NYear_DBSall"_s, 1404},
                {u"ErrDetailCode"_s, 0}};
    }
    // No parameter names the year to close. Cases that go back to the old year after a successful
    // run therefore point Active_Year at it again before calling this.
    engine::ProcResult createNext(const engine::Params& p)
    {
        return master->call(u"_Create_New_Years;1"_s, p);
    }
    int masterInt(const QString& sql) { return master->scalar(sql).toInt(); }
    // Net (whole amounts) per account of the lines of voucher key `aNum`.
    static QMap<QString, qint64> voucherNets(engine::Connection& db, qint64 aNum)
    {
        // Debit less credit, so a debit balance is positive and a credit balance negative. Stored
        // amounts are divided by 10000 to compare with the whole amounts the cases write.
        QMap<QString, qint64> out;
        for (const auto& r : db.query(uR"sql(
                 SELECT Acc_Code, SUM(BEDEH - BESTAN) FROM Sanad WHERE Num = :A GROUP BY Acc_Code)sql"_s,
                                      {{u"A"_s, aNum}})
                                 .rows)
            out.insert(r.value(0).toString(), r.value(1).toLongLong() / 10000);
        return out;
    }
    // A digest of the vouchers that are no closing voucher.
    static QByteArray booksDigest(engine::Connection& db)
    {
        // The left join keeps vouchers without lines in the digest, and the order makes it the
        // same on every run. Closing vouchers are left out, so the value before and after a
        // closing must be equal if the year's own books weren't touched.
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const auto& r : db.query(uR"sql(
                 SELECT H.A_Num, H.M_Num, H.User_Date, H.Fiexd, H.T_BEDEH, H.T_BESTAN, S.ID, S.Acc_Code, S.BEDEH,
                 S.BESTAN FROM HeadS H LEFT JOIN Sanad S ON S.Num = H.A_Num
                 WHERE NOT EXISTS (SELECT 1 FROM Special_Voucher V WHERE V.A_Num = H.A_Num AND V.S_Type = 'CloseAcc')
                 ORDER BY H.A_Num, S.ID)sql"_s)
                                 .rows)
            for (const QVariant& v : r)
                h.addData(v.toString().toUtf8() + '|');
        return h.result();
    }
    // Counts finalised vouchers only, so 1 means both present and final, while 0 doesn't rule out
    // a draft. The case that needs to rule one out counts Special_Voucher directly.
    int closingVouchers(const QString& kind)
    {
        return year
            ->scalar(uR"sql(
                SELECT COUNT(*) FROM Special_Voucher V INNER JOIN HeadS H ON H.A_Num = V.A_Num
                WHERE V.S_Type = 'CloseAcc' AND V.S_Type_Kind = :K AND H.Fiexd = 1)sql"_s,
                     {{u"K"_s, kind}})
            .toInt();
    }
    // The argument is the balance of 10020004 that the next year must open with. The other
    // expected values follow from books(), so the helper fits only cases that add to that account
    // against the capital account.
    void expectOpeningOf1404(qint64 assets)
    {
        auto next = inst->connect(kNext);
        // Capital moves with the assets: 1500 gives -1000 and 1600 gives -1100. The four values
        // add up to 0 both times, with -300 as the year's profit.
        const QMap<QString, qint64> expected{{u"10020004"_s, assets},
                                             {u"30010001"_s, -1000 - (assets - 1500)},
                                             {u"20010008"_s, -200},
                                             {kRetained, -300}};
        // The opening voucher has the fixed key -1.
        QMap<QString, qint64> lines = voucherNets(*next, -1);
        // take() also removes the account from the map, so the comparison on the next line covers
        // the rest exactly and a surplus account would fail it.
        EXPECT_EQ(lines.take(kOpeningBalance), 0); // it takes both sides whole
        EXPECT_EQ(lines, expected);
        const auto head =
            next->query(uR"sql(SELECT M_Num, T_BEDEH, T_BESTAN, User_Date FROM HeadS WHERE A_Num = -1)sql"_s);
        ASSERT_EQ(head.rowCount(), 1);
        EXPECT_EQ(head.rows[0][0].toInt(), 1);
        // Debit and credit totals of the head must agree, or the new year would start out of
        // balance.
        EXPECT_EQ(head.rows[0][1].toLongLong(), head.rows[0][2].toLongLong());
        EXPECT_TRUE(head.rows[0][3].toString().startsWith(u"2025-03-20"_s));
        // The only voucher of the new year; the chart came along and its totals are the opening's.
        EXPECT_EQ(next->scalar(uR"sql(SELECT COUNT(*) FROM HeadS)sql"_s).toInt(), 1);
        EXPECT_EQ(next->scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :C)sql"_s,
                               {{u"C"_s, kSummary}})
                      .toInt(),
                  1);
        // The balance kept on the account itself must follow the voucher lines; a voucher written
        // without updating the chart would pass the checks above and fail here.
        EXPECT_EQ(
            next->scalar(uR"sql(SELECT Bedeh - Bestan FROM Accounting_Code WHERE Acc_Code = '10020004')sql"_s)
                    .toLongLong() /
                10000,
            assets);
    }

    std::unique_ptr<TempInstallation> inst;
    std::unique_ptr<engine::Connection> master;
    std::unique_ptr<engine::Connection> year;
    // The Year_Id of Shop_1403, kept because cases have to address the old year's row after a
    // second one has joined it.
    int oldYearId = 0;
    CipherSettings saved;
};

// setAccounts() is left out on purpose, so the closing has to manage with the accounts a new
// company is given.
TEST_P(YearClosingTest, ANewCompanyClosesItsFirstYearWithTheSeededAccounts)
{
    books();
    const engine::ProcResult r = createNext(createParams());
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();
    auto next = inst->connect(kNext);
    // The year's result went through the seeded summary into the seeded undivided profit.
    EXPECT_EQ(voucherNets(*next, -1).value(u"30040001"_s), -300);
    // value() gives 0 for an account that isn't in the voucher too, so this passes whether the
    // account is balanced or absent.
    EXPECT_EQ(voucherNets(*next, -1).value(u"90010003"_s), 0);
}

// The check can be called by itself, without closing anything. It answers 1 when the year may be
// closed and -1 with a list of the failing checks otherwise; the case settles them one after the
// other until none is left.
TEST_P(YearClosingTest, CheckListsTheFailingChecksAndPassesOnceSettled)
{
    books();
    // A company that took the summary account out of its settings.
    year->exec(uR"sql(UPDATE AutoCode SET AccCodeLAP = NULL)sql"_s);
    const engine::ProcResult first =
        master->call(u"_CheckOldYearToCloes;1"_s, {{u"OldYear_Db"_s, kOld}, {u"Close_Year_Date"_s, kFinal}});
    ASSERT_EQ(first.returnValue, -1);
    ASSERT_FALSE(first.resultSets.isEmpty());
    const engine::ResultSet& list = first.resultSets.front();
    EXPECT_EQ(list.columns, (QStringList{u"RID"_s, u"ErrNum"_s, u"ErrDesc"_s}));
    ASSERT_EQ(list.rowCount(), 1);
    // RID is the running number within the list, while ErrNum names the check, so code that reacts
    // to a failure must go by ErrNum.
    EXPECT_EQ(list.rows[0][0].toInt(), 1);
    EXPECT_EQ(list.rows[0][1].toInt(), -5); // no profit-and-loss summary account
    EXPECT_TRUE(list.rows[0][2].toString().startsWith(u"حساب خلاصه سود و زيان"_s));

    setAccounts();
    // Left as a draft, to fail the check for vouchers that aren't finalised.
    voucher(*year, kDay, {{"10020004", 50, 0}, {"30010001", 0, 50}}, false);
    // The closing date is put on 31 May 2024, a day before the vouchers, so they lie after it.
    // Together with the draft this fails two checks at once, and the list must name both in this
    // order.
    const engine::ProcResult second = master->call(
        u"_CheckOldYearToCloes;1"_s, {{u"OldYear_Db"_s, kOld}, {u"Close_Year_Date"_s, kDay.addDays(-1)}});
    ASSERT_EQ(second.returnValue, -1);
    QList<int> numbers;
    for (const auto& r : second.resultSets.front().rows)
        numbers << r[1].toInt();
    EXPECT_EQ(numbers, (QList<int>{-1, -4})); // not finalised, dated after the closing date

    // The draft was written last, so it has the highest M_Num. With it finalised and the closing
    // date back at the end of the year, both grounds are gone.
    year->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, year->scalar(u"SELECT MAX(M_Num) FROM HeadS"_s)}});
    EXPECT_EQ(
        master->call(u"_CheckOldYearToCloes;1"_s, {{u"OldYear_Db"_s, kOld}, {u"Close_Year_Date"_s, kFinal}})
            .returnValue,
        1);
    // A database that is no fiscal year is not opened.
    EXPECT_EQ(master
                  ->call(u"_CheckOldYearToCloes;1"_s,
                         {{u"OldYear_Db"_s, u"VX_MDB"_s}, {u"Close_Year_Date"_s, kFinal}})
                  .returnValue,
              -2);
}

TEST_P(YearClosingTest, ClosesTheYearAndOpensTheNextWithItsPermanentBalances)
{
    setAccounts();
    books();
    // Taken before the closing and compared after it: the closing may add its own vouchers but
    // must not alter a head or a line of the others.
    const QByteArray before = booksDigest(*year);
    // Kept in a variable because Final_Nu is needed again below. A second createParams() after the
    // closing would count the closing vouchers in and give a higher number.
    const engine::Params params = createParams();
    const engine::ProcResult r = createNext(params);
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();

    // The closed year: its books as they were, and the two closing vouchers, final.
    EXPECT_EQ(booksDigest(*year), before);
    EXPECT_EQ(closingVouchers(u"tmp"_s), 1);
    EXPECT_EQ(closingVouchers(u"per"_s), 1);
    // After both closings every account is at zero.
    EXPECT_EQ(year->scalar(uR"sql(
                  SELECT COUNT(*) FROM (SELECT Acc_Code FROM Sanad GROUP BY Acc_Code
                  HAVING SUM(BEDEH - BESTAN) <> 0) T)sql"_s)
                  .toInt(),
              0);
    // The permanent closing voucher is found through its mark in Special_Voucher. Its M_Num must
    // be the number asked for in Final_Nu.
    const qint64 perKey = year->scalar(uR"sql(
        SELECT A_Num FROM Special_Voucher WHERE S_Type = 'CloseAcc' AND S_Type_Kind = 'per')sql"_s)
                              .toLongLong();
    EXPECT_EQ(
        year->scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, perKey}}).toLongLong(),
        params.value(u"Final_Nu"_s).toLongLong());

    // The master rows: the new year registered and active, the old one flagged.
    ASSERT_TRUE(inst->engine().databaseExists(kNext));
    // The next year is built under a name with "_stage" added; after success only the final name
    // may be left.
    EXPECT_FALSE(inst->engine().databaseExists(kNext + u"_stage"_s));
    const int nextId = masterInt(uR"sql(SELECT Year_Id FROM Years WHERE Year_DbNAme = 'Shop_1404')sql"_s);
    ASSERT_GT(nextId, 0);
    EXPECT_EQ(masterInt(uR"sql(SELECT A_Year FROM Active_Year)sql"_s), nextId);
    const auto flags = master->query(uR"sql(
        SELECT Next_Year_Id, Create_Next_Year, Close_TmpAcc, Close_PerAcc, Trans_Hesab, Trans_Kala
        FROM Years WHERE Year_Id = :Y)sql"_s,
                                     {{u"Y"_s, oldYearId}});
    // In the order of the select: the link to the new year, then the five flags, each set.
    // Trans_Cheqe isn't among them.
    EXPECT_EQ(flags.rows[0], (engine::Row{nextId, 1, 1, 1, 1, 1}));
    expectOpeningOf1404(1500);
}

// The closing runs the same checks as the check list and stops before its first write. The return
// value says only that a check failed; ErrDetailCode says which.
TEST_P(YearClosingTest, BlockingCheckRefusesWithItsNumberAndWritesNothing)
{
    setAccounts();
    books();
    voucher(*year, kDay, {{"10020004", 10, 0}, {"30010001", 0, 10}}, false);
    const engine::ProcResult r = createNext(createParams());
    EXPECT_EQ(r.returnValue, server::company::kNewYearCheckFailed);
    EXPECT_EQ(r.output(u"ErrDetailCode"_s).toInt(), -1);
    // Neither closing voucher, no new database and no second Years row: a refusal must leave the
    // company ready to try again.
    EXPECT_EQ(closingVouchers(u"tmp"_s) + closingVouchers(u"per"_s), 0);
    EXPECT_FALSE(inst->engine().databaseExists(kNext));
    EXPECT_EQ(masterInt(uR"sql(SELECT COUNT(*) FROM Years)sql"_s), 1);

    // Unset accounts block with their own number.
    year->exec(uR"sql(UPDATE AutoCode SET TarazeEkhtetami = NULL)sql"_s);
    // The draft from above is finalised first; otherwise its -1 would still stand in the way and
    // the missing account's -14 couldn't be seen.
    year->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, year->scalar(u"SELECT MAX(M_Num) FROM HeadS"_s)}});
    const engine::ProcResult unset = createNext(createParams());
    EXPECT_EQ(unset.returnValue, server::company::kNewYearCheckFailed);
    EXPECT_EQ(unset.output(u"ErrDetailCode"_s).toInt(), -14);
}

TEST_P(YearClosingTest, RefusedClosingAnswersItsCodeAndLeavesTheOldYearAsItWas)
{
    setAccounts();
    books();
    // The summary account carries a balance: the temporary closing refuses.
    voucher(*year, kDay, {{"30020001", 70, 0}, {"30010001", 0, 70}});
    // Taken after the voucher of 70, so it describes the books just as the closing finds them.
    const QByteArray before = booksDigest(*year);
    const engine::ProcResult r = createNext(createParams());
    EXPECT_EQ(r.returnValue, server::company::kNewYearCheckFailed);
    // The summary account has to be empty when the year's result is gathered on it; here it holds
    // 70, which gives the number -6.
    EXPECT_EQ(r.output(u"ErrDetailCode"_s).toInt(), -6);
    EXPECT_EQ(booksDigest(*year), before);
    // Counts without the condition on finalised vouchers, so a draft left by the refused closing
    // would be found too.
    EXPECT_EQ(
        year->scalar(uR"sql(SELECT COUNT(*) FROM Special_Voucher WHERE S_Type = 'CloseAcc')sql"_s).toInt(),
        0);
    EXPECT_FALSE(inst->engine().databaseExists(kNext));
    EXPECT_FALSE(inst->engine().databaseExists(kNext + u"_stage"_s));
    EXPECT_EQ(masterInt(uR"sql(SELECT COUNT(*) FROM Years)sql"_s), 1);
    EXPECT_EQ(masterInt(uR"sql(SELECT Create_Next_Year FROM Years)sql"_s), 0);
}

// A run can stop after the new database is made but before the master tables know of it. The case
// makes that state by completing a run and taking back its master rows.
TEST_P(YearClosingTest, RerunAfterAStoppedRunGivesTheSameYearWithoutDuplicateVouchers)
{
    setAccounts();
    books();
    ASSERT_EQ(createNext(createParams()).returnValue, server::company::kNewYearCreated);
    // Stopped before the master rows: the database stands unregistered, a staging copy is left behind.
    master->exec(uR"sql(DELETE FROM Years WHERE Year_DbNAme = 'Shop_1404')sql"_s);
    // Has no condition because the new year's row was deleted just above and only the old year is
    // left to reset.
    master->exec(uR"sql(UPDATE Years SET Next_Year_Id = NULL, Create_Next_Year = 0, Trans_Hesab = 0,
                        Close_TmpAcc = 0, Close_PerAcc = 0, Trans_Kala = 0, Trans_Cheqe = 0)sql"_s);
    master->exec(uR"sql(UPDATE Active_Year SET A_Year = :Y, L_Year = :Y)sql"_s, {{u"Y"_s, oldYearId}});
    // The abandoned staging database occupies the name the rerun may want, so the rerun has to
    // clear it away.
    inst->engine().createDatabase(kNext + u"_stage"_s, engine::DatabaseKind::Year);

    // The closing vouchers of the first run are still in the old year. The rerun must make use of
    // them, which is why one of each kind is expected below and not two.
    const engine::ProcResult r = createNext(createParams());
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();
    EXPECT_EQ(closingVouchers(u"tmp"_s), 1);
    EXPECT_EQ(closingVouchers(u"per"_s), 1);
    EXPECT_FALSE(inst->engine().databaseExists(kNext + u"_stage"_s));
    EXPECT_EQ(masterInt(uR"sql(SELECT COUNT(*) FROM Years WHERE Year_DbNAme = 'Shop_1404')sql"_s), 1);
    expectOpeningOf1404(1500);
}

// When the next year is registered already, the closing doesn't create it again but replaces its
// opening voucher with the old year's present balances.
TEST_P(YearClosingTest, TransferReplacesTheNextYearsOpeningAndRefusesAMissingAccount)
{
    setAccounts();
    books();
    ASSERT_EQ(createNext(createParams()).returnValue, server::company::kNewYearCreated);
    // Back on the closed year, whose balances are open again for a late voucher.
    master->exec(uR"sql(UPDATE Active_Year SET A_Year = :Y)sql"_s, {{u"Y"_s, oldYearId}});
    // With the flag back at 0 the balances count as not yet transferred, so the year takes
    // vouchers and can be closed again.
    master->exec(uR"sql(UPDATE Years SET Trans_Hesab = 0 WHERE Year_Id = :Y)sql"_s, {{u"Y"_s, oldYearId}});
    // Adds 100 to both sides: the opening must now show 1600 for the assets and 1100 for the
    // capital, where it had 1500 and 1000.
    voucher(*year, kDay, {{"10020004", 100, 0}, {"30010001", 0, 100}});

    const engine::ProcResult r = createNext(createParams());
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();
    // Still two years and one permanent closing voucher: the transfer neither registers the next
    // year twice nor leaves the outdated closing beside the new one.
    EXPECT_EQ(masterInt(uR"sql(SELECT COUNT(*) FROM Years)sql"_s), 2);
    EXPECT_EQ(closingVouchers(u"per"_s), 1);
    expectOpeningOf1404(1600);

    // An account of the closed year the next one does not have.
    addAccount(*year, u"30020003"_s, u"اندوخته"_s);
    voucher(*year, kDay, {{"30020003", 0, 40}, {"30010001", 40, 0}});
    const engine::ProcResult missing = createNext(createParams());
    EXPECT_EQ(missing.returnValue, server::company::kNewYearAccountMissing);
    // The refusal covers the whole transfer. The opening keeps the amounts of the last good run,
    // without the 40 moved out of the capital account.
    expectOpeningOf1404(1600);
}

TEST_P(YearClosingTest, OpenChequesComeOverWithTheirHistory)
{
    using namespace server::treasury;
    setAccounts();
    books();
    {
        // The cheque rows are written in one transaction on the old year and committed together
        // before the closing reads them through the master connection.
        engine::Transaction tx(*year);
        // Writes the first row of a cheque and returns its row key. Received and issued cheques
        // differ in their giver and holder accounts; price and due date are handled alike.
        auto cheque = [this](int type, const char* number, qint64 rials) {
            NewCheque c;
            c.type = type;
            c.number = QString::fromLatin1(number);
            c.dueDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
            c.price = rials * 10000;
            c.giverAccount = type == ReceivedCheque ? u"10020001"_s : u"2001000200001"_s;
            c.holderAccount = type == ReceivedCheque ? u"1002000200001"_s : u"20010001"_s;
            c.bankAccount = u"10010002"_s;
            return writeFirstChequeRow(*year, c);
        };
        // A move adds a row to the cheque's history and returns the key of that new row. The next
        // move has to start from this key, as the nested calls for R4 do.
        auto move = [this](qint64 row, int status) {
            const MovedCheque m = moveCheque(*year, {row, status, u"1002000200001"_s, u"10020003"_s, 0, {}});
            EXPECT_TRUE(m.moved());
            return m.newRow;
        };
        cheque(ReceivedCheque, "R1", 100);
        // The moved row's key is kept because the InFlow row belongs to that row and not to the
        // cheque's first one.
        const qint64 collecting = move(cheque(ReceivedCheque, "R2", 200), ChequeInCollection);
        year->exec(uR"sql(INSERT INTO InFlow (Ch_AutoId, BankCode, ActionType) VALUES (:R, 'B1', '1'))sql"_s,
                   {{u"R"_s, collecting}});
        // R3, R4 and P2 reach an end: cashed, returned to the owner and cleared. They must stay
        // behind, while R1, R2 and P1 are still open and have to come over.
        move(cheque(ReceivedCheque, "R3", 300), ChequeCashed);
        move(move(cheque(ReceivedCheque, "R4", 350), ChequeBounced), ChequeReturnedToOwner);
        cheque(IssuedCheque, "P1", 400);
        move(cheque(IssuedCheque, "P2", 500), ChequeIssuedCleared);
        tx.commit();
    }
    const engine::ProcResult r = createNext(createParams());
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();

    auto next = inst->connect(kNext);
    // Only the row with the current status of each cheque is read, so R2 counts once here in spite
    // of its two rows.
    const engine::ResultSet current = next->query(uR"sql(
        SELECT Ch_No, Ch_Type, Ch_Status, Ch_Price / 10000, COALESCE(Vajh_Id, 0), COALESCE(CSC_S_A_Num, 0)
        FROM Cheqe WHERE Ch_IsLastStatus = 1 ORDER BY Ch_No)sql"_s);
    ASSERT_EQ(current.rowCount(), 3);
    // P1 comes first by its number. Each cheque keeps its type, status and amount, while the last
    // two columns, Vajh_Id and CSC_S_A_Num, carry no value in the new year.
    EXPECT_EQ(current.rows[0], (engine::Row{u"P1"_s, 1, 7, 400, 0, 0}));
    EXPECT_EQ(current.rows[1], (engine::Row{u"R1"_s, 0, 0, 100, 0, 0}));
    EXPECT_EQ(current.rows[2], (engine::Row{u"R2"_s, 0, 1, 200, 0, 0}));

    // The cheque in collection keeps its history as one chain, and its collection row.
    const engine::ResultSet chain = next->query(uR"sql(
        SELECT Ch_AutoId, Ch_Chain, Ch_Status, Ch_IsLastStatus, FS_AutoId, PS_AutoId FROM Cheqe
        WHERE Ch_No = 'R2' ORDER BY Ch_AutoId)sql"_s);
    ASSERT_EQ(chain.rowCount(), 2);
    // The keys are read from the new database and not compared with the old ones; what matters is
    // that the rows refer to each other correctly there.
    const qint64 first = chain.rows[0][0].toLongLong(), last = chain.rows[1][0].toLongLong();
    // The first row is the head of the chain: Ch_Chain holds its own key and it has no earlier row
    // to point to. The second row carries the same Ch_Chain, points back to the first and alone is
    // marked as current.
    EXPECT_EQ(chain.rows[0], (engine::Row{first, first, 0, 0, 0, 0}));
    EXPECT_EQ(chain.rows[1], (engine::Row{last, first, 1, 1, first, first}));
    // The collection row must point to the key the moved row has in the new database; with the old
    // key it would be lost or belong to another cheque.
    EXPECT_EQ(
        next->scalar(uR"sql(SELECT COUNT(*) FROM InFlow WHERE Ch_AutoId = :R AND ActionType = '1')sql"_s,
                     {{u"R"_s, last}})
            .toInt(),
        1);
    // It moves on in the new year as any cheque does.
    engine::Transaction tx(*next);
    // Works only if the chain came over complete, since the move continues from the row that is
    // current in the new year.
    EXPECT_TRUE(moveCheque(*next, {last, ChequeCollected, u"10020003"_s, u"10010002"_s, 0, {}}).moved());
    tx.commit();
}

TEST_P(YearClosingTest, WithoutCarryingChequesTheNextYearHasNone)
{
    using namespace server::treasury;
    setAccounts();
    books();
    {
        engine::Transaction tx(*year);
        NewCheque c;
        c.number = u"R1"_s;
        c.dueDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
        c.price = 100 * 10000;
        c.giverAccount = u"10020001"_s;
        c.holderAccount = u"1002000200001"_s;
        writeFirstChequeRow(*year, c);
        tx.commit();
    }
    engine::Params params = createParams();
    // Turns off the cheques alone; balances and stock are still carried, so the closing itself
    // runs as usual.
    params.insert(u"TransCheqe"_s, false);
    ASSERT_EQ(createNext(params).returnValue, server::company::kNewYearCreated);
    // Counts every row and not just the current ones, so a history left without its cheque would
    // be noticed too.
    EXPECT_EQ(inst->connect(kNext)->scalar(uR"sql(SELECT COUNT(*) FROM Cheqe)sql"_s).toInt(), 0);
    // The old year was created first and so has the lowest Year_Id. Its flag stays at 0, which
    // keeps on record that its cheques were not transferred.
    EXPECT_EQ(
        masterInt(
            uR"sql(SELECT Trans_Cheqe FROM Years WHERE Year_Id = (SELECT MIN(Year_Id) FROM Years))sql"_s),
        0);
}

OUTLET_ON_ALL_ENGINES(YearClosingTest);

} // namespace
