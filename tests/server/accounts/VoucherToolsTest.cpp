// The voucher editor's writing tools on the server: chosen lines into a grade-2 voucher, the voucher date
// and the voucher description.
#include "AccountsFixture.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/VoucherTools.h"
#include "server/company/Companies.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{
using testsupport::kBank;
using testsupport::kCash;
using testsupport::kGeneral;

// Runs the stored procedures behind the voucher tools against a real database and checks both the
// return codes and the rows left in the tables. SetUp builds one balanced source voucher of three
// lines in an open year, and the tests move, redate, describe or copy from it through the helpers.
// Grade-2 results are compared as one text snapshot, so a refused call can be shown to have
// changed no header totals or lines. Closing the year cannot be undone by a helper, so tests do it
// after the steps that need an open year.
class VoucherToolsTest : public AccountsFixture
{
protected:
    // The order matters: the company server is registered before the base fixture starts, the
    // accounts exist before lines use them, and the voucher exists before addLine() writes into it
    // through `a`.
    void SetUp() override
    {
        server::company::registerCompanyServer(); // Years: the year's bounds and closing state
        AccountsFixture::SetUp();
        for (const QString& code : {u"1"_s, kGeneral, kCash, kBank})
            ASSERT_EQ(newAccount(code, false), AccountCreated);
        // Years is written through this separate connection, opened without a database name, while
        // the vouchers go through db. The row's bounds are what the date test measures against:
        // 1403/01/01 to 1403/12/30.
        master = inst->connect();
        master->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_BeginDate, Year_LastDate, Year_DbNAme)
            VALUES (1, '1403', '2024-03-20 00:00:00', '2025-03-20 00:00:00', 'Shop_1403'))sql"_s);
        // Number 0 lets the server choose the voucher number, so both the key and the number have
        // to be read back from the result.
        const auto head = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        a = head.returnValue;
        m = head.output(u"M_Num"_s).toLongLong();
        cashLine = addLine(kCash, 0, 30000, u"دريافت"_s);
        bankLine = addLine(kBank, 1, 20000, u"واريز"_s);
        otherLine = addLine(kBank, 1, 10000, u"ديگر"_s);
        // Entered on another day than the move: the grade-2 line keeps the day of its entry.
        db->exec(uR"sql(UPDATE Sanad SET tarikh = '2024-05-02 17:45:12' WHERE ID = :ID)sql"_s,
                 {{u"ID"_s, cashLine}});
    }

    // Adds a line to the source voucher and returns its ID. Type 0 puts the amount on the debit
    // side (BEDEH) and type 1 on the credit side (BESTAN). The check is EXPECT because a gtest
    // ASSERT cannot be used in a function that returns a value; a refused line is reported, but
    // the test goes on.
    qint64 addLine(const QString& acc, int type, qint64 raw, const QString& note)
    {
        const auto r = db->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, a},
                                                        {u"Acc_Code"_s, acc},
                                                        {u"Type"_s, type},
                                                        {u"price"_s, raw},
                                                        {u"NOTE"_s, note},
                                                        {u"message"_s, 0}});
        EXPECT_GT(r.returnValue, 0);
        return r.output(u"ID"_s).toLongLong();
    }
    // Builds the one-column row set that the procedure takes as its Lines parameter. Row order is
    // list order, which the first test relies on; an empty list still has the column, just no
    // rows.
    static engine::ResultSet ids(const QList<qint64>& lines)
    {
        engine::ResultSet r;
        r.columns = {u"ID"_s};
        for (qint64 id : lines)
            r.rows.append(engine::Row{id});
        return r;
    }
    // A source of 0 stands for the fixture's own voucher, so 0 itself cannot be tested as a
    // source. A missing source needs another unused key, such as 404.
    engine::ProcResult move(const QList<qint64>& lines, qint64 dest, bool build, qint64 source = 0)
    {
        return db->call(u"VX_Sanad_To_Grade2;1"_s, {{u"A_Num"_s, source ? source : a},
                                                    {u"Lines"_s, QVariant::fromValue(ids(lines))},
                                                    {u"DestNum"_s, dest},
                                                    {u"BuildDestIfNotExists"_s, build ? 1 : 0}});
    }
    // Makes a grade-2 header, on the fixture's connection unless another is given. Number 0 takes
    // the next free one: with 1 and 2 present it makes 3.
    qint64 grade2(qint64 number, engine::Connection* on = nullptr)
    {
        return (on ? on : db.get())->call(u"New_Heads2;1"_s, {{u"Sg_NuSanad2"_s, number}}).returnValue;
    }
    // A result that does not convert to a number reads as 0, so an expected 0 is weaker evidence
    // than any other value.
    qint64 value(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }
    // Headers, then lines with their header's number.
    QString grade2Snapshot()
    {
        // Lines are printed with their header's M_Num instead of the internal key, so expected
        // text can be written by hand: a cash line in voucher 2 reads 2|10010001|30000|0|;. Notes
        // and dates are not part of the text, and the inner join drops a line whose header is
        // gone.
        QString out;
        const auto add = [&out](const engine::ResultSet& r) {
            for (const auto& row : r.rows) {
                for (const QVariant& v : row)
                    out += v.toString() + QLatin1Char('|');
                out += QLatin1Char(';');
            }
        };
        add(db->query(uR"sql(SELECT M_Num, T_BEDEH, T_BESTAN, Fiexd FROM HeadS2 ORDER BY M_Num)sql"_s));
        add(db->query(uR"sql(
            SELECT H.M_Num, S.Acc_Code, S.BEDEH, S.BESTAN FROM Sanad2 S
            INNER JOIN HeadS2 H ON H.A_Num = S.Num ORDER BY S.ID)sql"_s));
        return out;
    }
    // Sets both flags on every row of Years. From then on the procedures tested here answer
    // VoucherYearClosed.
    void closeYear() { master->exec(uR"sql(UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1)sql"_s); }

    std::unique_ptr<engine::Connection> master;
    // New_Heads;1 gives two identifiers for the source voucher: `a` is the key that lines refer to
    // in Num, `m` is the number passed as M_Num. They are not interchangeable in calls.
    qint64 a = 0;
    qint64 m = 0;
    // IDs of the source lines: a debit of 30000 against credits of 20000 and 10000. All three
    // together balance; the cash line with only one bank line does not.
    qint64 cashLine = 0;
    qint64 bankLine = 0;
    qint64 otherLine = 0;
};

// The bank line is passed first although it was entered second, so reading Sanad2 by ID tells the
// given order from the order of entry.
TEST_P(VoucherToolsTest, MovingSeveralLinesMakesOneGrade2HeaderHoldingThemAllInTheOrderGiven)
{
    const auto r = move({bankLine, cashLine}, 7, true);
    ASSERT_EQ(r.returnValue, Grade2Moved);
    EXPECT_EQ(count(u"HeadS2"_s), 1);
    const qint64 made = value(uR"sql(SELECT A_Num FROM HeadS2 WHERE M_Num = 7)sql"_s);
    EXPECT_EQ(r.output(u"A_Num2"_s).toLongLong(), made);
    EXPECT_EQ(r.output(u"M_Num2"_s).toLongLong(), 7);
    const auto lines = db->query(uR"sql(
        SELECT Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, Edit_FLag, tarikh FROM Sanad2
        ORDER BY ID)sql"_s);
    ASSERT_EQ(lines.rowCount(), 2);
    // The cash line's entry time of 17:45:12 is expected as midnight of the same day: the date is
    // carried over and the time of day dropped.
    const QStringList expected[2] = {
        {QString::number(made), kBank, u"1"_s, u"0"_s, u"20000"_s, u"واريز"_s, QString(), u"0"_s,
         u"2025-03-21 00:00:00"_s},
        {QString::number(made), kCash, u"0"_s, u"30000"_s, u"0"_s, u"دريافت"_s, QString(), u"0"_s,
         u"2024-05-02 00:00:00"_s},
    };
    // Values are compared as text, so a NULL Comment and an empty one both match QString().
    for (int i = 0; i < 2; ++i) {
        QStringList got;
        for (const QVariant& v : lines.rows[i])
            got << v.toString();
        EXPECT_EQ(got, expected[i]) << i;
    }
    EXPECT_EQ(value(uR"sql(SELECT T_BEDEH FROM HeadS2)sql"_s), 30000);
    EXPECT_EQ(value(uR"sql(SELECT T_BESTAN FROM HeadS2)sql"_s), 20000);
    // Debit 30000 against credit 20000 leaves the voucher unbalanced, so the flag is 0; the next
    // test completes the sides and expects 1.
    EXPECT_EQ(value(uR"sql(SELECT Balance FROM HeadS2)sql"_s), 0);
    EXPECT_EQ(count(u"Sanad"_s), 3) << "the voucher keeps its lines";
    EXPECT_EQ(value(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = :C)sql"_s, {{u"C"_s, kCash}}),
              30000)
        << "grade-2 lines move no account totals";
}

// The first move leaves voucher 3 at 30000 debit and nothing on credit. The second adds 20000 and
// 10000 on credit, which evens the sides, sets Balance and lets the voucher be finalised.
TEST_P(VoucherToolsTest, MovingIntoAChosenOrExistingGrade2VoucherAddsToIt)
{
    ASSERT_GT(grade2(3), 0);
    ASSERT_EQ(move({cashLine}, 3, false).returnValue, Grade2Moved);
    // "Create when missing" with a number that exists takes that voucher; it makes none.
    ASSERT_EQ(move({bankLine, otherLine}, 3, true).returnValue, Grade2Moved);
    EXPECT_EQ(count(u"HeadS2"_s), 1);
    EXPECT_EQ(count(u"Sanad2"_s), 3);
    EXPECT_EQ(value(uR"sql(SELECT Balance FROM HeadS2 WHERE M_Num = 3)sql"_s), 1);
    EXPECT_EQ(db->call(u"Sodore_Sanad2;1"_s, {{u"M_Num"_s, 3}}).output(u"Mes"_s).toInt(), Finalised);
}

// Headers are made before and after the move on a second connection. Both lines must hang on
// voucher 2, and vouchers 1 and 3 must keep zero totals; a move that looked up the wrong header
// would shift the amounts in the snapshot.
TEST_P(VoucherToolsTest, AnotherConnectionsNewestGrade2HeaderIsNotTaken)
{
    auto other = inst->connect(u"Shop_1403"_s);
    ASSERT_GT(grade2(1, other.get()), 0);
    ASSERT_EQ(move({cashLine, bankLine}, 2, true).returnValue, Grade2Moved);
    ASSERT_GT(grade2(0, other.get()), 0); // number 3, made after ours
    EXPECT_EQ(grade2Snapshot(),
              u"1|0|0|0|;2|30000|20000|0|;3|0|0|0|;2|10010001|30000|0|;2|10010002|0|20000|;"_s);
}

TEST_P(VoucherToolsTest, RefusedMovesWriteNothing)
{
    ASSERT_GT(grade2(5), 0);
    // All three source lines go into voucher 6 so that it balances at 30000 on each side before it
    // is finalised. Voucher 5 stays empty and open as a valid target.
    ASSERT_EQ(move({cashLine}, 6, true).returnValue, Grade2Moved);
    ASSERT_EQ(move({bankLine, otherLine}, 6, true).returnValue, Grade2Moved);
    // Another connection finalises grade-2 voucher 6 after the user chose it.
    auto other = inst->connect(u"Shop_1403"_s);
    ASSERT_EQ(other->call(u"Sodore_Sanad2;1"_s, {{u"M_Num"_s, 6}}).output(u"Mes"_s).toInt(), Finalised);
    // This line belongs to a second voucher. The call is written out because addLine() writes only
    // into the source voucher.
    const qint64 foreign = [&] {
        const auto h = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        return db
            ->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, h.returnValue},
                                           {u"Acc_Code"_s, kCash},
                                           {u"Type"_s, 0},
                                           {u"price"_s, 500},
                                           {u"NOTE"_s, u"x"_s},
                                           {u"message"_s, 0}})
            .output(u"ID"_s)
            .toLongLong();
    }();
    // Taken once, after the setup. The cases run without a reset between them, so anything one of
    // them left behind would also show in those after it.
    const QString before = grade2Snapshot();
    struct Case {
        const char* what;
        QList<qint64> lines;
        qint64 dest;
        bool build;
        qint64 source;
        // Where a good line comes before a foreign one, neither may be kept, and with a new target
        // 9 no empty header may remain either. The last number, 3000000000, is above the signed
        // 32-bit limit of 2147483647.
        int code;
    } cases[] = {
        {"nothing ticked", {}, 9, true, 0, Grade2NothingChosen},
        {"number below one", {cashLine}, 0, true, 0, Grade2BelowOne},
        {"no source voucher", {cashLine}, 9, true, 404, Grade2NoSource},
        {"chosen voucher missing", {cashLine}, 9, false, 0, Grade2NoVoucher},
        {"chosen voucher finalised meanwhile", {cashLine}, 6, false, 0, Grade2Final},
        {"finalised under the new-voucher choice", {cashLine}, 6, true, 0, Grade2Final},
        {"a line of another voucher after a good one", {cashLine, foreign}, 5, false, 0, Grade2LineMissing},
        {"a line of another voucher into a new one", {cashLine, foreign}, 9, true, 0, Grade2LineMissing},
        {"number out of range", {cashLine}, qint64(3000000000), true, 0, Grade2OutOfRange},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(move(c.lines, c.dest, c.build, c.source).returnValue, c.code) << c.what;
        EXPECT_EQ(grade2Snapshot(), before) << c.what;
    }
    // Voucher 5 exists and is still open, so the refusal comes from the closed year and not from
    // the target.
    closeYear();
    EXPECT_EQ(move({cashLine}, 5, false).returnValue, VoucherYearClosed);
    EXPECT_EQ(grade2Snapshot(), before);
}

TEST_P(VoucherToolsTest, DateChangeSetsBothFormsWithinTheYearOnly)
{
    // Reads the Gregorian date and the Persian text together, so a change to only one of the two
    // columns fails the comparison.
    const auto dateOf = [&] {
        const auto r =
            db->query(uR"sql(SELECT User_Date, User_FDate FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, m}});
        return r.rows[0][0].toString() + u" "_s + r.rows[0][1].toString();
    };
    // The cases build on each other: a refused date expects what the last accepted one stored.
    // Both year bounds are accepted, the day on either side is refused, and month 13 counts as
    // invalid, not as after the year. Blanks around a date are ignored.
    struct Case {
        const char* date;
        int code;
        const char* stored; // after the call
    } cases[] = {
        {"1403/01/01", SanadDateChanged, "2024-03-20 00:00:00 1403/01/01"},
        {"1403/12/30", SanadDateChanged, "2025-03-20 00:00:00 1403/12/30"},
        {"1402/12/29", SanadDateBeforeYear, "2025-03-20 00:00:00 1403/12/30"},
        {"1404/01/01", SanadDateAfterYear, "2025-03-20 00:00:00 1403/12/30"},
        {"1403/13/01", SanadDateInvalid, "2025-03-20 00:00:00 1403/12/30"},
        {"", SanadDateInvalid, "2025-03-20 00:00:00 1403/12/30"},
        {" 1403/07/15 ", SanadDateChanged, "2024-10-06 00:00:00 1403/07/15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db->call(u"VX_Sanad_Date;1"_s, {{u"M_Num"_s, m}, {u"S_Date"_s, QString::fromUtf8(c.date)}})
                      .returnValue,
                  c.code)
            << c.date;
        EXPECT_EQ(dateOf(), QString::fromUtf8(c.stored)) << c.date;
    }
    EXPECT_EQ(db->call(u"VX_Sanad_Date;1"_s, {{u"M_Num"_s, 404}, {u"S_Date"_s, u"1403/02/02"_s}}).returnValue,
              SanadDateNoVoucher);

    // A voucher finalised at another workstation keeps its date.
    ASSERT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}}).output(u"Mes"_s).toInt(), Finalised);
    // 1403/02/02 lies inside the year, so only the voucher's state can be the ground for refusal
    // here and in the checks below.
    EXPECT_EQ(db->call(u"VX_Sanad_Date;1"_s, {{u"M_Num"_s, m}, {u"S_Date"_s, u"1403/02/02"_s}}).returnValue,
              SanadDateFinal);
    EXPECT_EQ(dateOf(), u"2024-10-06 00:00:00 1403/07/15"_s);

    // Voucher m is final by now and would not show the year checks by itself, so an open voucher
    // is made while the year still allows it.
    const qint64 open = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).output(u"M_Num"_s).toLongLong();
    closeYear();
    EXPECT_EQ(
        db->call(u"VX_Sanad_Date;1"_s, {{u"M_Num"_s, open}, {u"S_Date"_s, u"1403/02/02"_s}}).returnValue,
        VoucherYearClosed);
    // With no row left there are no bounds to check against, and this gets its own code, distinct
    // from a closed year.
    master->exec(uR"sql(DELETE FROM Years)sql"_s);
    EXPECT_EQ(
        db->call(u"VX_Sanad_Date;1"_s, {{u"M_Num"_s, open}, {u"S_Date"_s, u"1403/02/02"_s}}).returnValue,
        SanadDateNoYear);
}

// Blanks and the line break at the ends go, while the spaces between the words stay. After the
// year is closed the call is refused and the earlier text must still be there.
TEST_P(VoucherToolsTest, DescriptionIsStoredTrimmed)
{
    const auto r = db->call(
        u"VX_Sanad_Description;1"_s,
        {{u"M_Num"_s, m}, {u"Note"_s, u"  سند فروش روزانه \r\n"_s}, {u"AccuntManName"_s, u" رضا "_s}});
    EXPECT_EQ(r.returnValue, SanadDescriptionSet);
    const auto h =
        db->query(uR"sql(SELECT Note, AccuntManName FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, m}});
    EXPECT_EQ(h.rows[0][0].toString(), u"سند فروش روزانه"_s);
    EXPECT_EQ(h.rows[0][1].toString(), u"رضا"_s);
    EXPECT_EQ(db->call(u"VX_Sanad_Description;1"_s, {{u"M_Num"_s, 404}, {u"Note"_s, u"x"_s}}).returnValue,
              SanadDescriptionNoVoucher);
    closeYear();
    EXPECT_EQ(db->call(u"VX_Sanad_Description;1"_s, {{u"M_Num"_s, m}, {u"Note"_s, u"y"_s}}).returnValue,
              VoucherYearClosed);
    EXPECT_EQ(db->scalar(uR"sql(SELECT Note FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, m}}).toString(),
              u"سند فروش روزانه"_s);
}

TEST_P(VoucherToolsTest, TheChosenLinesListIsMadeEmptyAndDropped)
{
    // The cash line is put in only to be lost: if making the list again kept old rows, the copy
    // below would carry two lines instead of one.
    makeTmpArticle(*db);
    addTmpArticle(*db, cashLine, kCash);
    makeTmpArticle(*db); // made again: empty
    EXPECT_EQ(count(u"TmpArticle"_s), 0);
    addTmpArticle(*db, bankLine, kBank);
    const qint64 dest = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).output(u"M_Num"_s).toLongLong();
    ASSERT_EQ(db->call(u"CopySanad;1"_s, {{u"DestNum"_s, dest},
                                          {u"BuildDestIfNotExists"_s, 0},
                                          {u"SurcNum"_s, m},
                                          {u"AutoCreateData"_s, QVariant()},
                                          {u"SanadAllDate"_s, 0}})
                  .returnValue,
              MoveDone);
    // Only the bank line was listed, so one of the source voucher's three lines may arrive in the
    // target.
    EXPECT_EQ(
        value(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num WHERE H.M_Num = :M)sql"_s,
              {{u"M"_s, dest}}),
        1);
    dropTmpArticle(*db);
    dropTmpArticle(*db); // dropping a missing list is no error
    // Counting rows fails when the table does not exist, which shows that it was dropped and not
    // just emptied.
    EXPECT_THROW(count(u"TmpArticle"_s), engine::EngineError);
}

OUTLET_ON_ALL_ENGINES(VoucherToolsTest);

} // namespace
