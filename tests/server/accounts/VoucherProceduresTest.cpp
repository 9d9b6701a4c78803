/*
 * Drives the voucher procedures through a live connection and checks both the returned code and
 * the rows left behind. A voucher has two numbers: A_Num, the key that lines store in Num, and
 * M_Num, the shown number that finalising, unfinalising, deleting and merging take. The helpers
 * add lines by key and then switch to the shown number, so a caller has to know which one it
 * holds. Amounts travel as raw ten-thousandths and end up in the Sanad line, the HeadS totals and
 * the Accounting_Code totals, which must agree.
 */
#include "AccountsFixture.h"

#include "base/Currency.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/TurnoverLimit.h"
#include "server/accounts/VoucherProcedures.h"
#include "support/TestFiles.h"

#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{
using testsupport::kBank;
using testsupport::kCash;
using testsupport::kGeneral;

class VoucherProceduresTest : public AccountsFixture
{
protected:
    // A failed ASSERT here makes GoogleTest skip the case's body, so nothing runs on a half-built
    // chart. Lines can be posted to cash (10010001) and bank (10010002); kGeneral exists but
    // refuses lines, which several cases rely on.
    void SetUp() override
    {
        AccountsFixture::SetUp();
        for (const QString& code : {u"1"_s, kGeneral, kCash, kBank})
            ASSERT_EQ(newAccount(code, false), AccountCreated);
    }

    // A positive result is the new A_Num, ready for addLine; a refusal arrives in the same value
    // as a Heads code. Proposing 0 asks for the next number, anything else for that M_Num itself.
    int newHeads(int proposed = 0, const QString& proc = u"New_Heads;1"_s,
                 const QString& param = u"Sg_NuSanad"_s)
    {
        return db->call(proc, {{param, proposed}}).returnValue;
    }
    // The A_Num of the voucher shown as mNum.
    int aNum(int mNum, const QString& heads = u"HeadS"_s)
    {
        return db->scalar(uR"sql(SELECT A_Num FROM )sql"_s + heads + u" WHERE M_Num = :M"_s, {{u"M"_s, mNum}})
            .toInt();
    }
    // Type 0 is the debit side and 1 the credit side. The result is the new line's ID or a refusal
    // code. headerParam is there because the grade-2 procedure takes the voucher key as S_HID
    // instead of Num.
    int addLine(int a, const QString& acc, int type, qint64 raw, const QString& proc = u"N_Sanad_Record;1"_s,
                const QString& headerParam = u"Num"_s)
    {
        // Currency is built from the raw integer, so raw 10001 means 1.0001. The outer spaces of
        // the note matter: LineKeepsOneSideAndMovesTotalsExactly expects it to be stored trimmed.
        return db
            ->call(proc, {{headerParam, a},
                          {u"Acc_Code"_s, acc},
                          {u"Type"_s, type},
                          {u"price"_s, QVariant::fromValue(Currency::fromRaw(raw))},
                          {u"Comment"_s, QVariant()},
                          {u"ExpenseCenter"_s, QVariant()},
                          {u"NOTE"_s, u" شرح "_s},
                          {u"message"_s, 0}})
            .returnValue;
    }
    // Takes the shown number, not the key. The procedure reports its code both as return value and
    // in Mes, and this helper also checks that the two agree.
    int finalise(int mNum, const QString& proc = u"Sodore_Sanad;1"_s)
    {
        const auto r = db->call(proc, {{u"M_Num"_s, mNum}, {u"S_Date"_s, QDateTime(QDate(2025, 3, 21), {})}});
        EXPECT_EQ(r.returnValue, r.output(u"Mes"_s).toInt());
        return r.output(u"Mes"_s).toInt();
    }
    // delVb decides about the voucher's rows in D_VB: with false a verified row refuses the call,
    // with true the rows are removed along with the final mark.
    int unfinalise(int mNum, bool delVb)
    {
        const auto r = db->call(u"De_Sodore_Sanad;1"_s, {{u"M_Num"_s, mNum}, {u"Del_VB"_s, delVb}});
        return r.output(u"Msg"_s).toInt();
    }
    int fixed(int mNum)
    {
        return db->scalar(uR"sql(SELECT Fiexd FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, mNum}}).toInt();
    }
    qint64 column(const QString& sql) { return db->scalar(sql).toLongLong(); }
    // A balanced voucher of two lines; its M_Num.
    int balancedVoucher(qint64 raw = 10000)
    {
        const int a = newHeads();
        const int m =
            db->scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, a}}).toInt();
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns without a value
        // and does not compile in a function returning int.
        EXPECT_GT(addLine(a, kCash, 0, raw), 0);
        EXPECT_GT(addLine(a, kBank, 1, raw), 0);
        return m;
    }
};

// Numbers follow the largest one in use and do not fill gaps. Automatic vouchers get 1 and 2, the
// proposed 10 is accepted, and the next automatic one gets 11. The two refusals in between use up
// no number.
TEST_P(VoucherProceduresTest, NewHeadsNumbersAndRefusals)
{
    EXPECT_GT(newHeads(0), 0);
    EXPECT_GT(newHeads(0), 0);
    EXPECT_GT(newHeads(10), 0);
    EXPECT_EQ(newHeads(10), HeadsNumberTaken);
    EXPECT_EQ(newHeads(-5), HeadsNumberOutOfRange);
    EXPECT_GT(newHeads(0), 0);
    const auto r = db->query(uR"sql(SELECT M_Num FROM HeadS ORDER BY M_Num)sql"_s);
    QList<int> numbers;
    for (const auto& row : r.rows)
        numbers << row[0].toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 2, 10, 11}));
    EXPECT_EQ(db->scalar(uR"sql(SELECT User_FDate FROM HeadS WHERE M_Num = 1)sql"_s).toString(),
              u"1404/01/01"_s);
}

// Each row of the table breaks one rule and is otherwise a valid line, so its code can be traced
// to that rule. The general account exists and 10019999 was not created, yet both give
// LineNotPostable.
TEST_P(VoucherProceduresTest, LineRefusalsWriteNothing)
{
    const int open = newHeads();
    const int closedM = balancedVoucher();
    ASSERT_EQ(finalise(closedM), Finalised);
    const qint64 lines = count(u"Sanad"_s);
    struct Case {
        int header;
        QString acc;
        int type;
        qint64 raw;
        int code;
    } cases[] = {
        {9999, kCash, 0, 10000, LineNoVoucher},      {aNum(closedM), kCash, 0, 10000, LineVoucherFinal},
        {open, kGeneral, 0, 10000, LineNotPostable}, {open, u"10019999"_s, 0, 10000, LineNotPostable},
        {open, kCash, 2, 10000, LineBadSide},        {open, kCash, 0, 0, LineBadAmount},
        {open, kCash, 1, -10000, LineBadAmount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addLine(c.header, c.acc, c.type, c.raw), c.code) << c.acc.toStdString() << " " << c.raw;
    EXPECT_EQ(count(u"Sanad"_s), lines);
    // This 10000 is the finalised voucher's own cash debit; a refusal that moved the account total
    // before failing would change it.
    EXPECT_EQ(column(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001')sql"_s), 10000);
}

// The amounts differ by one raw unit, 12345678901.2345 against 12345678901.2344, so rounding at
// the line, the header or the account would fail a comparison.
TEST_P(VoucherProceduresTest, LineKeepsOneSideAndMovesTotalsExactly)
{
    const int a = newHeads();
    ASSERT_GT(addLine(a, kCash, 0, 123456789012345), 0);
    ASSERT_GT(addLine(a, kBank, 1, 123456789012344), 0);
    const auto line = db->query(uR"sql(SELECT BEDEH, BESTAN, NOTE, Type FROM Sanad WHERE Acc_Code = :A)sql"_s,
                                {{u"A"_s, kBank}});
    EXPECT_EQ(line.value(0, u"BEDEH"_s).toLongLong(), 0);
    EXPECT_EQ(line.value(0, u"BESTAN"_s).toLongLong(), 123456789012344);
    EXPECT_EQ(line.value(0, u"NOTE"_s).toString(), u"شرح"_s);
    const auto head =
        db->query(uR"sql(SELECT T_BEDEH, T_BESTAN, Balance FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, a}});
    EXPECT_EQ(head.value(0, u"T_BEDEH"_s).toLongLong(), 123456789012345);
    EXPECT_EQ(head.value(0, u"T_BESTAN"_s).toLongLong(), 123456789012344);
    EXPECT_EQ(head.value(0, u"Balance"_s).toInt(), 0) << "one ten-thousandth apart is unbalanced";
    EXPECT_EQ(column(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001')sql"_s),
              123456789012345);
    EXPECT_EQ(column(uR"sql(SELECT Bestan FROM Accounting_Code WHERE Acc_Code = '10010002')sql"_s),
              123456789012344);
}

TEST_P(VoucherProceduresTest, RefusesUnbalancedVoucher)
{
    const int emptyM = 1;
    newHeads();
    EXPECT_EQ(finalise(emptyM), FinaliseEmpty);
    ASSERT_GT(addLine(aNum(emptyM), kCash, 0, 10001), 0);
    ASSERT_GT(addLine(aNum(emptyM), kBank, 1, 10000), 0);
    EXPECT_EQ(finalise(emptyM), FinaliseUnbalanced);
    EXPECT_EQ(fixed(emptyM), 0);
    EXPECT_EQ(finalise(404), FinaliseNoVoucher);
    // Debit 10001 against credit 10000 was refused. One more raw unit of credit makes both sides
    // 10001 and the same voucher goes final, so the refusals before it left it open for lines.
    ASSERT_GT(addLine(aNum(emptyM), kBank, 1, 1), 0);
    EXPECT_EQ(finalise(emptyM), Finalised);
    EXPECT_EQ(fixed(emptyM), 1);
}

// SQL writes to the tables directly here, so the refusal has to come from the database and not
// from a procedure. The voucher holds a debit of 10000 and no credit, which is why it may not be
// marked final; the two inserts fail on a line with both sides filled and on a Type that
// contradicts its side.
TEST_P(VoucherProceduresTest, DirectWritesCannotBreakTheInvariants)
{
    newHeads();
    ASSERT_GT(addLine(aNum(1), kCash, 0, 10000), 0);
    EXPECT_THROW(db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE M_Num = 1)sql"_s), engine::EngineError);
    EXPECT_THROW(db->exec(uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN)
            VALUES (:A, :C, 0, 5, 5))sql"_s,
                          {{u"A"_s, aNum(1)}, {u"C"_s, kCash}}),
                 engine::EngineError);
    EXPECT_THROW(db->exec(uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN)
            VALUES (:A, :C, 1, 5, 0))sql"_s,
                          {{u"A"_s, aNum(1)}, {u"C"_s, kCash}}),
                 engine::EngineError)
        << "a credit line with a debit amount";
    EXPECT_EQ(fixed(1), 0);
    EXPECT_EQ(count(u"Sanad"_s), 1);
}

TEST_P(VoucherProceduresTest, DeleteLineCodes)
{
    const int m = balancedVoucher();
    const auto ids = db->query(uR"sql(SELECT ID FROM Sanad ORDER BY ID)sql"_s);
    // balancedVoucher adds cash before bank, so by ID row 0 is the debit and row 1 the credit.
    const qint64 cashLine = ids.rows[0][0].toLongLong();
    const qint64 bankLine = ids.rows[1][0].toLongLong();
    const int other = newHeads();
    const int systemLine = addLine(other, kCash, 0, 500);
    db->exec(uR"sql(UPDATE Sanad SET Edit_FLag = 1 WHERE ID = :ID)sql"_s, {{u"ID"_s, systemLine}});
    // A verified D_VB row naming the line is what makes del answer LineReconciled. It does not
    // stop finalise, and unfinalise with true clears it further down.
    db->exec(uR"sql(INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified) VALUES (:A, :ID, 1))sql"_s,
             {{u"A"_s, aNum(m)}, {u"ID"_s, bankLine}});
    auto del = [this](qint64 id) { return db->call(u"D_Sanad_Record;1"_s, {{u"ID"_s, id}}).returnValue; };
    EXPECT_EQ(del(987654), LineMissing);
    EXPECT_EQ(del(systemLine), LineMadeBySystem);
    EXPECT_EQ(del(bankLine), LineReconciled);
    ASSERT_EQ(finalise(m), Finalised);
    EXPECT_EQ(del(cashLine), LineInFinalVoucher);
    ASSERT_EQ(unfinalise(m, true), Unfinalised);
    EXPECT_EQ(del(cashLine), LineDeleted);
    EXPECT_EQ(del(cashLine), LineMissing);
    // Cash had 10000 from voucher m and 500 from the other; the deletion takes back 10000. Voucher
    // m is left with a bank credit and no debit, so its Balance must drop to 0.
    EXPECT_EQ(column(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001')sql"_s), 500);
    EXPECT_EQ(db->scalar(uR"sql(SELECT Balance FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, m}}).toInt(), 0);
}

TEST_P(VoucherProceduresTest, UnfinaliseCodes)
{
    const int m = balancedVoucher();
    EXPECT_EQ(unfinalise(m, true), UnfinaliseNotFinal);
    EXPECT_EQ(unfinalise(777, true), UnfinaliseNoVoucher);
    ASSERT_EQ(finalise(m), Finalised);
    db->exec(uR"sql(INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified) VALUES (:A, 1, 1))sql"_s,
             {{u"A"_s, aNum(m)}});
    EXPECT_EQ(unfinalise(m, false), UnfinaliseReconciled);
    EXPECT_EQ(fixed(m), 1);
    // The closing row carries -2 in both number columns, not m's numbers, so its presence alone
    // refuses m. The check must come before any deletion: even with true the D_VB row survives the
    // refusal.
    db->exec(uR"sql(
        INSERT INTO Special_Voucher (A_Num, M_Num, S_Type)
        VALUES (-2, -2, 'CloseAcc'))sql"_s);
    EXPECT_EQ(unfinalise(m, true), UnfinaliseClosed);
    EXPECT_EQ(fixed(m), 1);
    EXPECT_EQ(count(u"D_VB"_s), 1);
    db->exec(uR"sql(DELETE FROM Special_Voucher)sql"_s);
    EXPECT_EQ(unfinalise(m, true), Unfinalised);
    EXPECT_EQ(fixed(m), 0);
    EXPECT_EQ(count(u"D_VB"_s), 0);
}

TEST_P(VoucherProceduresTest, DeleteVoucherCodes)
{
    // The different amount makes the deletion traceable: cash stands at 70000 + 10000 + 10000 and
    // must end at 20000, with two headers and four lines left.
    const int plain = balancedVoucher(70000);
    const int automatic = balancedVoucher();
    db->exec(uR"sql(UPDATE Sanad SET Auto_Create = 1 WHERE Num = :A)sql"_s, {{u"A"_s, aNum(automatic)}});
    const int final = balancedVoucher();
    ASSERT_EQ(finalise(final), Finalised);
    auto del = [this](int m) { return db->call(u"Del_Sanad;1"_s, {{u"Sanad_Nu"_s, m}}).returnValue; };
    EXPECT_EQ(del(555), VoucherMissing);
    EXPECT_EQ(del(automatic), VoucherHasAutoLines);
    EXPECT_EQ(del(final), VoucherIsFinal);
    EXPECT_EQ(del(plain), VoucherDeleted);
    EXPECT_EQ(count(u"HeadS"_s), 2);
    EXPECT_EQ(count(u"Sanad"_s), 4);
    EXPECT_EQ(column(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001')sql"_s), 20000);
}

// A voucher whose bank line a finalised reconciliation verified is not deleted under it; once the operation
// is cancelled the voucher goes with its reconciliation rows.
TEST_P(VoucherProceduresTest, DeletingAVoucherWaitsForItsBankReconciliation)
{
    const int m = balancedVoucher();
    const auto ids =
        db->query(uR"sql(SELECT ID FROM Sanad WHERE Num = :A ORDER BY ID)sql"_s, {{u"A"_s, aNum(m)}});
    // The operation has a shown number, 7, and a key, ID_VB. The D_VB row needs the key in H_ID,
    // while Del_BankVerify is given the 7.
    const qint64 operation =
        db->scalar(uR"sql(INSERT INTO H_VB (Nu_VB, Date_VB) VALUES (7, :D) RETURNING ID_VB)sql"_s,
                   {{u"D"_s, QDateTime(QDate(2025, 3, 21), QTime())}})
            .toLongLong();
    db->exec(uR"sql(
        INSERT INTO D_VB (Acc_Bank, Nu_A_Sanad, Sanad_ID, Verified, H_ID) VALUES (:Bank, :A, :Line, 1, :Op))sql"_s,
             {{u"Bank"_s, kBank}, {u"A"_s, aNum(m)}, {u"Line"_s, ids.rows[1][0]}, {u"Op"_s, operation}});
    // An unverified row for the cash line, tied to no operation. It shows that a refused deletion
    // removes nothing at all and that nothing is left once the voucher does go.
    db->exec(uR"sql(INSERT INTO D_VB (Acc_Bank, Nu_A_Sanad, Sanad_ID) VALUES (:Cash, :A, :Line))sql"_s,
             {{u"Cash"_s, kCash}, {u"A"_s, aNum(m)}, {u"Line"_s, ids.rows[0][0]}});
    auto del = [this](int mNum) { return db->call(u"Del_Sanad;1"_s, {{u"Sanad_Nu"_s, mNum}}).returnValue; };

    EXPECT_EQ(del(m), VoucherReconciled);
    EXPECT_EQ(count(u"D_VB"_s), 2) << "neither the verified nor the unverified row went";
    EXPECT_EQ(count(u"Sanad"_s), 2);
    EXPECT_EQ(count(u"HeadS"_s), 1);

    ASSERT_EQ(db->call(u"Del_BankVerify;1"_s, {{u"Nu_VB"_s, 7}}).returnValue, 1);
    EXPECT_EQ(del(m), VoucherDeleted);
    EXPECT_EQ(count(u"D_VB"_s), 0);
    EXPECT_EQ(count(u"Sanad"_s), 0);
}

TEST_P(VoucherProceduresTest, MergeAndCopyRefusals)
{
    const int source = balancedVoucher();
    const int final = balancedVoucher();
    ASSERT_EQ(finalise(final), Finalised);
    // build says whether a missing destination may be created. For 50, false fails because the
    // voucher does not exist, while true fails on the missing source 404 and must not leave
    // voucher 50 behind, which the counts after the loop check.
    struct Case {
        const char* proc;
        int dest;
        bool build;
        int source;
        int code;
    } cases[] = {
        {"TransferSanad;1", 0, true, source, MoveBelowOne},
        {"TransferSanad;1", final, false, source, MoveFinal},
        {"TransferSanad;1", 50, false, source, MoveNoVoucher},
        {"TransferSanad;1", 50, true, 404, MoveNoVoucher},
        {"TransferSanad;1", source, false, source, MoveError},
        {"CopySanad;1", source, false, source, MoveSameVoucher},
        {"CopySanad;1", final, false, source, MoveFinal},
        {"CopySanad;1", 60, true, final, MoveFinal},
    };
    // A voucher given as its own destination yields MoveError when merged and MoveSameVoucher when
    // copied. A copy is refused with MoveFinal whether the final voucher is the source or the
    // destination.
    for (const Case& c : cases)
        EXPECT_EQ(db->call(QLatin1String(c.proc), {{u"DestNum"_s, c.dest},
                                                   {u"BuildDestIfNotExists"_s, c.build},
                                                   {u"SurcNum"_s, c.source},
                                                   {u"AutoCreateData"_s, QVariant()},
                                                   {u"SanadAllDate"_s, 0}})
                      .returnValue,
                  c.code)
            << c.proc << " " << c.dest;
    EXPECT_EQ(count(u"HeadS"_s), 2) << "a refused call leaves no destination behind";
    EXPECT_EQ(count(u"Sanad"_s), 4);
}

// Hand lines and copies keep each account's turnover under the ceiling: a line that would pass it is
// refused, and so is a copy that would, with nothing written; under it both go in.
TEST_P(VoucherProceduresTest, LinesAndCopiesPastTheTurnoverCeilingAreRefused)
{
    // Dividing before multiplying keeps the value within kMaxTurnover. One such amount fits on an
    // account's side, two make about twelve tenths and do not.
    constexpr qint64 sixTenths = server::accounts::kMaxTurnover / 10 * 6;
    const int big = balancedVoucher(sixTenths);
    const qint64 heads = count(u"HeadS"_s), lines = count(u"Sanad"_s);
    EXPECT_EQ(db->call(u"CopySanad;1"_s, {{u"DestNum"_s, 70},
                                          {u"BuildDestIfNotExists"_s, true},
                                          {u"SurcNum"_s, big},
                                          {u"AutoCreateData"_s, QVariant()},
                                          {u"SanadAllDate"_s, 0}})
                  .returnValue,
              MovePastLimit);
    EXPECT_EQ(count(u"HeadS"_s), heads) << "no destination made";
    EXPECT_EQ(count(u"Sanad"_s), lines);
    // The refused copy added nothing, so cash still has six tenths in debit. The exact remainder
    // fits and brings it to kMaxTurnover itself, then a single raw unit more is refused: the
    // ceiling is an allowed value.
    const int a = newHeads();
    EXPECT_EQ(addLine(a, kCash, 0, sixTenths), LineBadAmount);
    EXPECT_GT(addLine(a, kCash, 0, server::accounts::kMaxTurnover - sixTenths), 0) << "up to the ceiling";
    EXPECT_EQ(addLine(a, kCash, 0, 1), LineBadAmount);
    EXPECT_GT(addLine(a, kCash, 1, 1), 0) << "the other side has its own turnover";
}

TEST_P(VoucherProceduresTest, MergeMovesEveryLineIntoANewDestination)
{
    const int source = balancedVoucher(30000);
    // Voucher 40 does not exist yet, so the merge creates it. The lines change voucher and are not
    // doubled, so the debit total must follow them: 30000 under 40 and 0 for the source.
    ASSERT_EQ(db->call(u"TransferSanad;1"_s,
                       {{u"DestNum"_s, 40}, {u"BuildDestIfNotExists"_s, true}, {u"SurcNum"_s, source}})
                  .returnValue,
              MoveDone);
    EXPECT_EQ(column(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = )sql"_s + QString::number(aNum(40))), 2);
    EXPECT_EQ(column(uR"sql(SELECT T_BEDEH FROM HeadS WHERE M_Num = 40)sql"_s), 30000);
    EXPECT_EQ(column(uR"sql(SELECT T_BEDEH FROM HeadS WHERE M_Num = )sql"_s + QString::number(source)), 0);
    EXPECT_EQ(finalise(40), Finalised);
}

TEST_P(VoucherProceduresTest, CopyTakesOnlyTheChosenLinesOfTheAskedKind)
{
    const int source = balancedVoucher(20000);
    const int a = aNum(source);
    // The source now has three lines: cash 20000, bank 20000 and cash 300. The update below finds
    // the last by its amount, which no other line has, and marks it automatic.
    ASSERT_GT(addLine(a, kCash, 0, 300), 0);
    db->exec(uR"sql(UPDATE Sanad SET Auto_Create = 1 WHERE BEDEH = 300)sql"_s);
    const int dest = newHeads();
    const int destM =
        db->scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, dest}}).toInt();
    // The choice travels as a result set in the TmpArticle parameter. Two filters apply together:
    // the list leaves out the bank line and AutoCreateData 0 the automatic one, so one line of
    // 20000 is copied. Cash then totals 20000 + 300 + 20000 = 40300.
    engine::ResultSet chosen;
    chosen.columns = {u"ID"_s, u"Acc_Code"_s};
    const auto lines =
        db->query(uR"sql(SELECT ID, Acc_Code FROM Sanad WHERE Num = :A AND Acc_Code = :C)sql"_s,
                  {{u"A"_s, a}, {u"C"_s, kCash}});
    chosen.rows = lines.rows; // both cash lines, the manual and the automatic one
    const auto r = db->call(u"CopySanad;1"_s, {{u"DestNum"_s, destM},
                                               {u"BuildDestIfNotExists"_s, false},
                                               {u"SurcNum"_s, source},
                                               {u"AutoCreateData"_s, 0},
                                               {u"SanadAllDate"_s, 0},
                                               {u"TmpArticle"_s, QVariant::fromValue(chosen)}});
    EXPECT_EQ(r.returnValue, MoveDone);
    EXPECT_EQ(column(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = )sql"_s + QString::number(dest)), 1);
    EXPECT_EQ(column(uR"sql(SELECT T_BEDEH FROM HeadS WHERE A_Num = )sql"_s + QString::number(dest)), 20000);
    EXPECT_EQ(column(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001')sql"_s), 40300);
    EXPECT_EQ(count(u"Sanad"_s), 4) << "the source keeps its lines";
}

TEST_P(VoucherProceduresTest, CopyReadsTheSessionsTemporaryListAndCopiesEveryLineWhenItIsEmpty)
{
    const int source = balancedVoucher(20000);
    const int a = aNum(source);
    // A call copies into a new voucher of its own, so the count is what that call added. A null
    // autoOnly sets no condition on the kind of line. Finding nothing to copy still returns
    // MoveDone.
    const auto copy = [&](const QVariant& autoOnly) {
        const int dest = newHeads();
        const int destM =
            db->scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, dest}}).toInt();
        const auto r = db->call(u"CopySanad;1"_s, {{u"DestNum"_s, destM},
                                                   {u"BuildDestIfNotExists"_s, false},
                                                   {u"SurcNum"_s, source},
                                                   {u"AutoCreateData"_s, autoOnly},
                                                   {u"SanadAllDate"_s, 1}});
        EXPECT_EQ(r.returnValue, MoveDone);
        return column(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = )sql"_s + QString::number(dest));
    };
    // CopySanad gets no TmpArticle parameter here and reads the table of that name. A temporary
    // table belongs to its session, so it must be created on the connection that makes the call.
    db->exec(
        uR"sql(CREATE TEMPORARY TABLE TmpArticle (ID INT NOT NULL, Acc_Code VARCHAR(20) NOT NULL))sql"_s);
    EXPECT_EQ(copy(QVariant()), 2) << "an empty list copies every line";
    EXPECT_EQ(copy(1), 0) << "no automatic line to copy";
    // Limiting the list to the source's key matters, because the first copy already put another
    // cash debit into Sanad.
    db->exec(uR"sql(
            INSERT INTO TmpArticle (ID, Acc_Code) SELECT ID, Acc_Code FROM Sanad
            WHERE Num = :A AND BEDEH > 0)sql"_s,
             {{u"A"_s, a}});
    EXPECT_EQ(copy(QVariant()), 1) << "a listed line only";
    db->exec(uR"sql(DROP TABLE TmpArticle)sql"_s);
}

TEST_P(VoucherProceduresTest, FailureInTheMiddleOfAPostingLeavesNothing)
{
    // The amounts balance, 50000 against 40000 + 10000, so the refusal can only come from the
    // general account. It stands last, so whatever the header and the first two lines wrote has to
    // be undone.
    const QVector<PostingLine> broken{{kCash, false, 50000, u"فروش"_s},
                                      {kBank, true, 40000, QString()},
                                      {kGeneral, true, 10000, QString()}};
    EXPECT_EQ(postVoucher(*db, broken), LineNotPostable);
    EXPECT_EQ(count(u"HeadS"_s), 0);
    EXPECT_EQ(count(u"Sanad"_s), 0);
    EXPECT_EQ(column(uR"sql(SELECT SUM(Bedeh) + SUM(Bestan) FROM Accounting_Code)sql"_s), 0);

    const QVector<PostingLine> good{{kCash, false, 50000, {}}, {kBank, true, 50000, {}}};
    const qint64 a = postVoucher(*db, good);
    ASSERT_GT(a, 0);
    EXPECT_EQ(column(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = )sql"_s + QString::number(a)), 2);
    EXPECT_EQ(column(uR"sql(SELECT M_Num FROM HeadS)sql"_s), 1) << "the refused posting gave its number back";
}

TEST_P(VoucherProceduresTest, ConcurrentWorkstationsGetUniqueFollowingNumbers)
{
    constexpr int perStation = 15;
    // A station opens its own connection so that the two compete like separate workstations.
    // Exceptions are kept as text, because one that escapes a std::thread function ends the whole
    // program.
    auto station = [this](QList<int>* got, std::string* error) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < perStation; ++i) {
                const int a = c->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
                got->append(a);
                // Both stations post to cash, so they contend for that account's totals as well as
                // for voucher numbers.
                c->call(u"N_Sanad_Record;1"_s,
                        {{u"Num"_s, a}, {u"Acc_Code"_s, kCash}, {u"Type"_s, 0}, {u"price"_s, 1}});
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    QList<int> first, second;
    std::string e1, e2;
    std::thread t1(station, &first, &e1);
    std::thread t2(station, &second, &e2);
    // After both joins the lists and error texts can be read without a race. Errors are checked
    // before the counts, which mean nothing if a station stopped early.
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    // A key handed out twice would leave fewer than 30 entries in the set. The shown numbers are
    // checked separately and must run from 1 to 30 without a gap.
    std::set<int> keys(first.begin(), first.end());
    keys.insert(second.begin(), second.end());
    EXPECT_EQ(keys.size(), size_t(2 * perStation));
    EXPECT_EQ(*keys.begin(), 1);
    const auto numbers = db->query(uR"sql(SELECT M_Num FROM HeadS ORDER BY M_Num)sql"_s);
    ASSERT_EQ(numbers.rowCount(), 2 * perStation);
    for (int i = 0; i < numbers.rowCount(); ++i)
        EXPECT_EQ(numbers.rows[i][0].toInt(), i + 1);
    EXPECT_EQ(count(u"Sanad"_s), 2 * perStation);
}

TEST_P(VoucherProceduresTest, GradeTwoVouchersFollowTheSameRules)
{
    // Grade-2 vouchers keep their own headers and numbering: the first is number 1, so proposing 1
    // again is refused, while HeadS stays empty.
    const int a = newHeads(0, u"New_Heads2;1"_s, u"Sg_NuSanad2"_s);
    ASSERT_GT(a, 0);
    EXPECT_EQ(newHeads(1, u"New_Heads2;1"_s, u"Sg_NuSanad2"_s), HeadsNumberTaken);
    ASSERT_GT(addLine(a, kCash, 0, 900, u"N_Sanad_Record2;1"_s, u"S_HID"_s), 0);
    EXPECT_EQ(finalise(1, u"Sodore_Sanad2;1"_s), FinaliseUnbalanced);
    ASSERT_GT(addLine(a, kBank, 1, 900, u"N_Sanad_Record2;1"_s, u"S_HID"_s), 0);
    EXPECT_EQ(finalise(1, u"Sodore_Sanad2;1"_s), Finalised);
    EXPECT_EQ(count(u"HeadS"_s), 0);
    EXPECT_EQ(column(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001')sql"_s), 0)
        << "grade-2 lines leave the accounts' totals alone";
    EXPECT_EQ(
        db->call(u"De_Sodore_Sanad2;1"_s, {{u"M_Num"_s, 1}, {u"Del_VB"_s, true}}).output(u"Msg"_s).toInt(),
        Unfinalised);
}

OUTLET_ON_ALL_ENGINES(VoucherProceduresTest);

} // namespace
