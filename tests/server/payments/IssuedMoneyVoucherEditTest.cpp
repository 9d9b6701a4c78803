// Changing issued money vouchers on both engines: the copy a correction starts from, a correction against a
// hand table (same number, same accounting voucher, balanced, cheque rows and settlement lines right), the
// lock test and the refusals leaving everything as it was, the overdraft test, a cancellation taking
// everything back, and two workstations on one voucher.

#include "PaymentsFixture.h"

#include "server/payments/IssuedMoneyVoucherEdit.h"
#include "server/payments/Settlement.h"
#include "support/LostIssueCuts.h"

#include <latch>
#include <map>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::payments;

namespace
{

// A voucher is issued through the fixture, view() makes a working copy of it, editCash(),
// addLine() or setHeader() change that copy, and correct() saves it over the issued voucher, while
// cancel() withdraws the voucher without a copy. What came of it is read back from the tables:
// postedLines() for accounts, chequeRowOf() with chequeRow() for cheques, issuedState() to show
// that nothing moved. An open copy makes cancel() refuse, so leftover copies are dropped before a
// cancellation is tested. view() and correct() can run on a second connection; the other helpers
// use the fixture's own.
class IssuedMoneyVoucherEditTest : public PaymentsFixture
{
public:
    qint64 m_corrected = 0; // the voucher the last copy was made from
    using Postings = std::map<QString, std::pair<qint64, qint64>>;

    // Debit and credit per account, in rials, over the automatic lines that LinkNumber ties to the
    // money voucher. Lines on one account are summed, so cheques of 300 and 150 on kChequesIn come
    // out as {450, 0}. A voucher without such lines gives an empty map, which the cancellation
    // test relies on.
    Postings postedLines(qint64 number)
    {
        Postings out;
        const auto rows = db->query(uR"sql(
            SELECT S.Acc_Code, SUM(S.BEDEH), SUM(S.BESTAN) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
            WHERE L.NuMoney = :N AND S.Auto_Create = 1 GROUP BY S.Acc_Code)sql"_s,
                                    {{u"N"_s, number}});
        // Stored amounts are scaled by 10000; dividing lets the hand tables be written in rials.
        // The division is on integers and would drop a fraction of a rial.
        for (const auto& r : rows.rows)
            out[r[0].toString()] = {r[1].toLongLong() / 10000, r[2].toLongLong() / 10000};
        return out;
    }
    // The check inside is EXPECT because a fatal GoogleTest assertion can stand only in a function
    // returning void. A refused issue is reported there and the test goes on with whatever number
    // came back.
    qint64 issued(MoneyDirection d, qint64 tmp)
    {
        const auto r = issue(d, tmp);
        EXPECT_EQ(r.returnValue, MoneyVoucherIssued);
        return r.output(u"Nu_Vajh"_s).toLongLong();
    }
    // Starts from the voucher number and not from a remembered key, so after a correction it finds
    // the cheque rows of the voucher as it now stands. Lines of a kind are counted from 0 in
    // V_SysNo order.
    qint64 chequeRowOf(qint64 number, const QString& kind, int nth = 0)
    {
        const auto rows = db->query(uR"sql(
            SELECT D.Ch_AutoId FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
            WHERE H.Nu_Vajh = :N AND D.V_kind = :K ORDER BY D.V_SysNo)sql"_s,
                                    {{u"N"_s, number}, {u"K"_s, kind}});
        // Past the end, value() yields a default element, so a missing line ends as 0 and not as
        // an access out of range.
        return rows.rows.value(nth).value(0).toLongLong();
    }
    // Type, state, current flag, giver and holder of a cheque row; -1 when the row is gone.
    std::tuple<int, int, int, QString, QString> chequeRow(qint64 id)
    {
        const auto r = db->query(uR"sql(
            SELECT Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_SeAcc, Ch_DtAcc FROM Cheqe WHERE Ch_AutoId = :Id)sql"_s,
                                 {{u"Id"_s, id}});
        if (r.isEmpty())
            return {-1, -1, -1, {}, {}};
        return {r.rows[0][0].toInt(), r.rows[0][1].toInt(), r.rows[0][2].toInt(), r.rows[0][3].toString(),
                r.rows[0][4].toString()};
    }
    // Returns the Id_Vajh of the new copy, or a refusal code such as CreateViewNoVoucher, in the
    // same return value; tests check that it is above 0 before using it as a copy. The direction
    // picks both the procedure and the name of its parameter.
    qint64 view(MoneyDirection d, qint64 number, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(d == Receipt ? u"Create_View_DVajh;1"_s : u"Create_View_PVajh;1"_s,
                  {{d == Receipt ? u"Nu_DVajh"_s : u"Nu_PVajh"_s, number}})
            .returnValue;
    }
    // Gives back the whole result and not just the code, because Sg_Nu_Sanad goes in as null and
    // comes out holding the number of the accounting voucher used.
    engine::ProcResult correct(MoneyDirection d, qint64 tmp, qint64 number, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(d == Receipt ? u"Correction_vajh_Daryaftee;1"_s : u"Correction_vajh_Pardakhtee;1"_s,
                  {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, number}, {u"Sg_Nu_Sanad"_s, QVariant()}});
    }
    int cancel(MoneyDirection d, qint64 number)
    {
        return db->call(d == Receipt ? u"Del_D_Vajh;1"_s : u"Del_P_Vajh;1"_s, {{u"Nu_Vajh"_s, number}})
            .returnValue;
    }
    // Asks the lock test alone. It does not cover everything that stops a correction: a voucher
    // whose accounting voucher is final still answers VajhEditable here. An empty result reads as
    // 0.
    int canEdit(qint64 number)
    {
        const auto rows =
            db->selectFunction(u"dbo.CanEditResideVajh"_s, {{u"Nu_Vajh"_s, number}, {u"Kind"_s, 0}});
        return rows.isEmpty() ? 0 : rows.rows[0][0].toInt();
    }
    // V_SysNo of the nth line of a kind in the copy, counted from 0. Deleting a line shifts the
    // positions of the later ones, so look the key up again after a deletion.
    qint64 copyLine(qint64 tmp, const QString& kind, int nth = 0)
    {
        return db
            ->query(
                uR"sql(SELECT V_SysNo FROM TmpDVajh WHERE V_Id = :Id AND V_kind = :K ORDER BY V_SysNo)sql"_s,
                {{u"Id"_s, tmp}, {u"K"_s, kind}})
            .rows.value(nth)
            .value(0)
            .toLongLong();
    }
    // The procedure is handed the line's other fields together with the amount, so date, note and
    // bank cost get the same fixed values whatever the line held before.
    int editCash(qint64 line, qint64 rials)
    {
        return db
            ->call(u"Edit_TmpVajh_Record;1"_s,
                   {{u"V_SysNo"_s, line},
                    {u"V_Date"_s, QDateTime(QDate(2025, 4, 21), QTime(0, 0))},
                    {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(units(rials)))},
                    {u"V_No"_s, QVariant()},
                    {u"V_Desc"_s, u"اصلاح"_s},
                    {u"Bank_Cost"_s, QVariant()}})
            .returnValue;
    }
    // H_Vajh refers to HeadS by A_Num, while M_Num is the number the procedures give out as
    // Sg_Nu_Sanad, hence the join.
    qint64 voucherOf(qint64 number)
    {
        return count(uR"sql(
            SELECT HS.M_Num FROM H_Vajh H JOIN HeadS HS ON HS.A_Num = H.S_A_Num WHERE H.Nu_Vajh = :N)sql"_s,
                     {{u"N"_s, number}});
    }
    // Checks the totals stored in the header and, apart from them, the lines added up afresh, so a
    // difference in either place is caught. The first query also demands exactly one header with
    // this number; the second alone would accept a voucher without lines, since COALESCE turns the
    // empty sums into 0.
    bool voucherBalanced(qint64 mNum)
    {
        return count(uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = :M AND T_BEDEH = T_BESTAN)sql"_s,
                     {{u"M"_s, mNum}}) == 1 &&
               count(uR"sql(
                   SELECT COALESCE(SUM(S.BEDEH), 0) - COALESCE(SUM(S.BESTAN), 0) FROM Sanad S
                   JOIN HeadS HS ON HS.A_Num = S.Num WHERE HS.M_Num = :M)sql"_s,
                     {{u"M"_s, mNum}}) == 0;
    }
    // The issued voucher's own rows, so that a refusal can be shown to leave the issue untouched.
    QList<qint64> issuedState()
    {
        QList<qint64> out;
        // Row counts catch what is added or removed; the sums after them catch changes made in
        // place, which leave the counts alone.
        for (const char* table : {"H_Vajh", "D_Vajh", "Cheqe", "Sanad", "LinkNumber", "D_Fo_Liqui"})
            out << count(u"SELECT COUNT(*) FROM "_s + QLatin1String(table));
        // The two columns are added and not set against each other, so equal amounts on both sides
        // do not cancel out: debit 100 with credit 100 counts as 200.
        out << count(uR"sql(SELECT COALESCE(SUM(Bedeh + Bestan), 0) FROM Accounting_Code)sql"_s);
        // Weighting the flag by the row key shows which rows are current, not just how many. With
        // rows 1 and 2 the sum is 2 while row 2 is current, and 1 once the flag goes back to row
        // 1.
        out << count(uR"sql(SELECT COALESCE(SUM(Ch_IsLastStatus * Ch_AutoId), 0) FROM Cheqe)sql"_s);
        out << count(uR"sql(SELECT COALESCE(SUM(Id_Vajh + Tot_Vajh), 0) FROM H_Vajh)sql"_s);
        out << count(uR"sql(SELECT COALESCE(SUM(PureVajh), 0) FROM D_Fo_Liqui)sql"_s);
        return out;
    }
    // A received cheque in hand from the buyer; its row.
    qint64 receivedCheque(qint64 rials, const QString& no)
    {
        // The cheque comes in by a real receipt, so its row has the state, giver and holder that
        // an issue writes: 0, buyer, kChequesIn. This also uses up a voucher number and posts to
        // kChequesIn, which matters to tests that compare balances.
        const qint64 tmp = newTmp(Receipt);
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, buyer, kChequesIn, no}).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, buyer}});
        return chequeRowOf(issued(Receipt, tmp), u"1"_s);
    }
};

TEST_P(IssuedMoneyVoucherEditTest, CopyCarriesTheNumberTheVoucherAndTheChequeRowsMovedFrom)
{
    const qint64 held = receivedCheque(120, u"7001"_s);
    const qint64 p = newTmp(Payment);
    fund(kBox, 500);
    ASSERT_EQ(addLine(p, {u"0"_s, 80, kBox, colleague}).returnValue, 1);
    // The typed amount is 0 because the line takes it from the held cheque: 80 in cash and the
    // cheque's 120 make the total of 200 expected below.
    ASSERT_EQ(addLine(p, {u"3"_s, 0, {}, colleague, {}, 0, held}).returnValue, 1);
    setHeader(p, {{u"Acc_TarafHesab"_s, colleague}, {u"Note_Vajh"_s, u"پرداخت"_s}});
    const qint64 number = issued(Payment, p);

    struct Case {
        const char* what;
        MoneyDirection direction;
        qint64 number;
        int code;
    };
    // Receipts and payments share one sequence of numbers, so a number can exist and still be
    // wrong for the direction. That case must answer like an unknown number.
    for (const Case& c :
         {Case{"a payment's number under the receipt direction", Receipt, number, CreateViewNoVoucher},
          Case{"a number not on file", Payment, 99, CreateViewNoVoucher},
          Case{"zero", Payment, 0, CreateViewNoVoucher}})
        EXPECT_EQ(view(c.direction, c.number), c.code) << c.what;

    const qint64 tmp = view(Payment, number);
    ASSERT_GT(tmp, 0);
    const auto h = db->query(uR"sql(
        SELECT T.Nu_Vajh, T.S_A_Num, T.Src_Id_Vajh, T.Acc_TarafHesab, T.Tot_Vajh, T.Items_Vajh, T.Note_Vajh,
               H.S_A_Num, H.Id_Vajh
        FROM TmpHVajh T JOIN H_Vajh H ON H.Nu_Vajh = T.Nu_Vajh WHERE T.Id_Vajh = :Id)sql"_s,
                             {{u"Id"_s, tmp}});
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.rows[0][0].toLongLong(), number);
    // Columns 7 and 8 come from the issued header through the join, so the copy's references are
    // compared with what is on file and not with fixed keys.
    EXPECT_EQ(h.rows[0][1].toLongLong(), h.rows[0][7].toLongLong());
    EXPECT_EQ(h.rows[0][2].toLongLong(), h.rows[0][8].toLongLong());
    EXPECT_EQ(h.rows[0][3].toString(), colleague);
    EXPECT_EQ(h.rows[0][4].toLongLong(), units(200));
    EXPECT_EQ(h.rows[0][5].toInt(), 2);
    EXPECT_EQ(h.rows[0][6].toString(), u"پرداخت"_s);
    // The assigned line names the row the cheque was in before the issue moved it on.
    const auto l = db->query(uR"sql(
        SELECT AutoId_SelectedExistsCheqe, T_PS_AutoId, T_FS_AutoId FROM TmpDVajh
        WHERE V_Id = :Id AND V_kind = '3')sql"_s,
                             {{u"Id"_s, tmp}});
    ASSERT_EQ(l.rowCount(), 1);
    // The row the issue wrote would be the wrong one here: a correction moves the cheque afresh
    // from its earlier row, as the payment correction test shows.
    EXPECT_EQ(l.rows[0][0].toLongLong(), held);
    EXPECT_EQ(l.rows[0][1].toLongLong(), held);
    EXPECT_EQ(l.rows[0][2].toLongLong(), held);
}

// A receipt corrected: an amount changed, a cash line deleted, a cheque added, the counter-party changed.
TEST_P(IssuedMoneyVoucherEditTest, ReceiptCorrectionRoundTripMatchesTheHandTable)
{
    const qint64 r = newTmp(Receipt);
    ASSERT_EQ(addLine(r, {u"0"_s, 1000, buyer, kBox}).returnValue, 1);
    ASSERT_EQ(addLine(r, {u"0"_s, 200, buyer, kBank}).returnValue, 1);
    ASSERT_EQ(addLine(r, {u"1"_s, 300, buyer, kChequesIn, u"5001"_s}).returnValue, 1);
    setHeader(r, {{u"Acc_TarafHesab"_s, buyer}});
    const qint64 number = issued(Receipt, r);
    const qint64 mNum = voucherOf(number);
    const qint64 oldCheque = chequeRowOf(number, u"1"_s);
    // The starting table guards the rest. If the issue itself were wrong, the figures after the
    // correction would prove nothing.
    ASSERT_EQ(postedLines(number),
              (Postings{{kBox, {1000, 0}}, {kBank, {200, 0}}, {kChequesIn, {300, 0}}, {buyer, {0, 1500}}}));

    const qint64 tmp = view(Receipt, number);
    ASSERT_GT(tmp, 0);
    ASSERT_EQ(editCash(copyLine(tmp, u"0"_s, 0), 800), 1);
    // Index 1 is still the bank line of 200, because editing the box line changed its amount and
    // not its place.
    ASSERT_EQ(db->call(u"Del_TmpVajh_Record;1"_s, {{u"V_SysNo"_s, copyLine(tmp, u"0"_s, 1)}}).returnValue, 1);
    // The new line names the buyer, but the counter-party set in the header next is the one
    // credited, and the one the cheque rows take as giver.
    ASSERT_EQ(addLine(tmp, {u"1"_s, 150, buyer, kChequesIn, u"5002"_s}).returnValue, 1);
    setHeader(tmp, {{u"Acc_TarafHesab"_s, colleague}});

    const auto out = correct(Receipt, tmp, number);
    ASSERT_EQ(out.returnValue, VajhCorrected);
    EXPECT_EQ(out.output(u"Sg_Nu_Sanad"_s).toLongLong(), mNum);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 1);
    EXPECT_EQ(voucherOf(number), mNum) << "the same accounting voucher while it is open";
    EXPECT_TRUE(voucherBalanced(mNum));
    // 800 in cash and cheques of 300 + 150 = 450 make 1250 on the new counter-party. The bank and
    // the buyer are absent from the map and not present with equal sides, so their old lines were
    // removed, not reversed.
    EXPECT_EQ(postedLines(number),
              (Postings{{kBox, {800, 0}}, {kChequesIn, {450, 0}}, {colleague, {0, 1250}}}));
    EXPECT_EQ(balanceOf(buyer), 0);
    EXPECT_EQ(balanceOf(kBank), 0);
    EXPECT_EQ(count(uR"sql(SELECT Tot_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}}),
              units(1250));
    // A successful correction uses up its copy, which leaves nothing open that would hold up a
    // later cancellation.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh)sql"_s), 0);
    // The cheque rows: the old one gone, one first row per cheque of the corrected voucher, given by the new
    // counter-party.
    EXPECT_EQ(std::get<0>(chequeRow(oldCheque)), -1);
    const auto cheques = db->query(uR"sql(
        SELECT Ch_No, Ch_Status, Ch_IsLastStatus, Ch_SeAcc, Ch_DtAcc, Ch_Price FROM Cheqe ORDER BY Ch_No)sql"_s);
    ASSERT_EQ(cheques.rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cheques.rows[i][0].toString(), i == 0 ? u"5001"_s : u"5002"_s);
        EXPECT_EQ(cheques.rows[i][1].toInt(), 0);
        EXPECT_EQ(cheques.rows[i][2].toInt(), 1);
        EXPECT_EQ(cheques.rows[i][3].toString(), colleague);
        EXPECT_EQ(cheques.rows[i][4].toString(), kChequesIn);
        EXPECT_EQ(cheques.rows[i][5].toLongLong(), units(i == 0 ? 300 : 150));
    }
    // The inner join drops the cash line, which has no cheque row. A cheque line still pointing at
    // the deleted row would drop out as well and bring the count below 2.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_Vajh D JOIN Cheqe C ON C.Ch_AutoId = D.Ch_AutoId)sql"_s),
              2);
}

// A payment corrected keeps its returned and assigned cheques moved, each once.
TEST_P(IssuedMoneyVoucherEditTest, PaymentCorrectionMovesItsChequesAgain)
{
    fund(kBox, 1000);
    const qint64 assigned = receivedCheque(120, u"7001"_s);
    const qint64 returned = receivedCheque(90, u"7002"_s);
    const qint64 p = newTmp(Payment);
    ASSERT_EQ(addLine(p, {u"0"_s, 100, kBox, buyer}).returnValue, 1);
    // Kind 3 passes the cheque on and ends in state 6, kind 2 gives it back and ends in state 4;
    // their amounts, 120 and 90, come from the cheques.
    ASSERT_EQ(addLine(p, {u"3"_s, 0, {}, buyer, {}, 0, assigned}).returnValue, 1);
    ASSERT_EQ(addLine(p, {u"2"_s, 0, {}, buyer, {}, 0, returned}).returnValue, 1);
    setHeader(p, {{u"Acc_TarafHesab"_s, buyer}});
    const qint64 number = issued(Payment, p);

    const qint64 tmp = view(Payment, number);
    ASSERT_EQ(editCash(copyLine(tmp, u"0"_s), 150), 1);
    ASSERT_EQ(correct(Payment, tmp, number).returnValue, VajhCorrected);
    // The buyer is debited 150 + 120 + 90 = 360 and kChequesIn is credited 210 once. Had the first
    // issue's postings stayed, that account would show 420.
    EXPECT_EQ(postedLines(number),
              (Postings{{buyer, {150 + 120 + 90, 0}}, {kBox, {0, 150}}, {kChequesIn, {0, 210}}}));
    EXPECT_EQ(chequeRow(chequeRowOf(number, u"3"_s)), std::make_tuple(0, 6, 1, kChequesIn, buyer));
    EXPECT_EQ(chequeRow(chequeRowOf(number, u"2"_s)), std::make_tuple(0, 4, 1, kChequesIn, buyer));
    EXPECT_EQ(std::get<2>(chequeRow(assigned)), 0);
    // The moves written by the first issue must be gone. Keeping them beside the new ones would
    // make 6 rows.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe)sql"_s), 4) << "two first rows and one move each";
    EXPECT_EQ(balanceOf(kBox), units(1000 - 150));
}

// The payment has a cash line, a received cheque passed on and a cheque of the payer's own, so the
// cancellation has a balance to restore, a superseded row to reopen and a new row to remove.
TEST_P(IssuedMoneyVoucherEditTest, CancellationTakesEverythingBack)
{
    fund(kBox, 1000);
    const qint64 assigned = receivedCheque(120, u"7001"_s);
    // Taken after the funding and the received cheque but before the payment, so equality at the
    // end means the payment left no trace in these figures.
    const auto before = issuedState();
    const qint64 chequesBefore = balanceOf(kChequesIn);
    const qint64 p = newTmp(Payment);
    ASSERT_EQ(addLine(p, {u"0"_s, 100, kBox, colleague, {}, 0}).returnValue, 1);
    ASSERT_EQ(addLine(p, {u"3"_s, 0, {}, colleague, {}, 0, assigned}).returnValue, 1);
    ASSERT_EQ(addLine(p, {u"1"_s, 60, kChequesOut, colleague, u"9001"_s, 0, 0, kBank}).returnValue, 1);
    setHeader(p, {{u"Acc_TarafHesab"_s, colleague}});
    const qint64 number = issued(Payment, p);
    ASSERT_EQ(std::get<1>(chequeRow(chequeRowOf(number, u"3"_s))), 6);

    // The wrong direction is tried while the voucher still exists and must not delete it, or the
    // real cancellation after it would fail. The repeat then shows that the number is no longer
    // known.
    EXPECT_EQ(cancel(Receipt, number), DeleteNoVoucher) << "a payment under the receipt direction";
    EXPECT_EQ(cancel(Payment, number), VajhDeleted);
    EXPECT_EQ(cancel(Payment, number), DeleteNoVoucher);
    EXPECT_EQ(postedLines(number), Postings{});
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM LinkNumber WHERE NuMoney = :N)sql"_s, {{u"N"_s, number}}), 0);
    EXPECT_EQ(balanceOf(kBox), units(1000));
    EXPECT_EQ(balanceOf(colleague), 0);
    EXPECT_EQ(balanceOf(kChequesIn), chequesBefore);
    EXPECT_EQ(chequeRow(assigned), std::make_tuple(0, 0, 1, buyer, kChequesIn)) << "current in its old state";
    EXPECT_EQ(issuedState(), before);
}

// A settlement line ties 300 of the 400 received to sale 31. Correcting the receipt to 250 would
// leave the link without cover and is refused, as is a change of party; 350 still covers it and
// goes through.
TEST_P(IssuedMoneyVoucherEditTest, SettlementLinesFollowTheReceipt)
{
    engine::Transaction tx(*db);
    openSaleSettlement(*db, 31, units(500), QString());
    tx.commit();
    const qint64 number = issued(Receipt, cashReceipt(buyer, 400));
    ASSERT_EQ(
        db->call(u"N_Fo_Liqui;1"_s, {{u"Nu_Vajh"_s, number},
                                     {u"Nu_Fo"_s, 31},
                                     {u"HowMoney"_s, QVariant::fromValue(Currency::fromRaw(units(300)))},
                                     {u"InAdditionValue"_s, QVariant::fromValue(Currency::fromRaw(0))},
                                     {u"InAdditionKind"_s, QVariant()},
                                     {u"InAdditionDesc"_s, QVariant()}})
            .returnValue,
        SettlementAdded);

    struct Case {
        const char* what;
        qint64 rials;
        QString party;
        int code;
    };
    // The accepted case has to come last: the refused ones leave the receipt at 400, so each case
    // starts from the same voucher.
    for (const Case& c : {Case{"below the linked amount", 250, buyer, CorrectionLinksExceed},
                          Case{"another party", 400, colleague, CorrectionLinksExceed},
                          Case{"still covering it", 350, buyer, VajhCorrected}}) {
        const auto before = issuedState();
        const qint64 tmp = view(Receipt, number);
        ASSERT_EQ(editCash(copyLine(tmp, u"0"_s), c.rials), 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, c.party}});
        EXPECT_EQ(correct(Receipt, tmp, number).returnValue, c.code) << c.what;
        if (c.code != VajhCorrected) {
            EXPECT_EQ(issuedState(), before) << c.what;
            // A refused correction keeps its copy, and a copy left open would stand in the way of
            // the cancellation at the end.
            ASSERT_EQ(db->call(u"Del_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}}).returnValue, 1);
        }
    }
    // The settlement line takes over the corrected total of 350, while the part applied to the
    // sale stays at 300.
    EXPECT_EQ(count(uR"sql(SELECT PureVajh FROM D_Fo_Liqui WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}}),
              units(350));
    EXPECT_EQ(count(uR"sql(SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = 31)sql"_s), units(300));
    EXPECT_EQ(cancel(Receipt, number), VajhDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_Fo_Liqui)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = 31)sql"_s), 0);
}

// What locks an issued voucher: the lock test's code, and both the correction and the cancellation refused
// with nothing changed.
TEST_P(IssuedMoneyVoucherEditTest, LockedVoucherIsNeitherCorrectedNorCancelled)
{
    // Each case has three codes because the calls answer one lock in different terms, and the lock
    // test may say editable where the other two refuse.
    struct Case {
        const char* what;
        std::function<void(IssuedMoneyVoucherEditTest&, qint64 number)> lock;
        int canEditCode;
        int correctionCode;
        int cancelCode;
    };
    const std::vector<Case> cases{
        {"its accounting voucher final",
         [](IssuedMoneyVoucherEditTest& t, qint64 n) {
             // The header is found through the money voucher and marked final directly. Correction
             // and cancellation have codes of their own for this lock, distinct from the "used"
             // codes of the other cases.
             t.db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M)sql"_s,
                        {{u"M"_s, t.voucherOf(n)}});
         },
         VajhEditable, CorrectionVoucherFinal, DeleteVoucherFinal},
        {"a payment to the head office sent",
         [](IssuedMoneyVoucherEditTest& t, qint64 n) {
             t.db->exec(uR"sql(UPDATE H_Vajh SET IsForCnt = 1, SdToCnt = 1 WHERE Nu_Vajh = :N)sql"_s,
                        {{u"N"_s, n}});
         },
         CanEditSentToHeadOffice, CorrectionUsed, DeleteUsed},
        {"a cheque it wrote moved on",
         [](IssuedMoneyVoucherEditTest& t, qint64 n) {
             const qint64 p = t.newTmp(Payment);
             // A failed ASSERT leaves only this lambda; the test body then goes on with the
             // voucher unlocked.
             ASSERT_EQ(
                 t.addLine(p, {u"3"_s, 0, {}, t.colleague, {}, 0, t.chequeRowOf(n, u"1"_s)}).returnValue, 1);
             t.setHeader(p, {{u"Acc_TarafHesab"_s, t.colleague}});
             t.issued(Payment, p);
         },
         CanEditChequeMovedOn, CorrectionUsed, DeleteUsed},
        {"a line marked reconciled",
         [](IssuedMoneyVoucherEditTest& t, qint64 n) {
             // MIN picks a single line, since one reconciled line is enough to lock the voucher as
             // a whole.
             t.db->exec(uR"sql(
                 UPDATE Sanad SET RecVerify = 1 WHERE ID = (SELECT MIN(S.ID) FROM Sanad S
                     JOIN LinkNumber L ON L.LinkId = S.Act_Code WHERE L.NuMoney = :N))sql"_s,
                        {{u"N"_s, n}});
         },
         CanEditReconciled, CorrectionUsed, DeleteUsed},
        {"a line on a bank reconciliation",
         [](IssuedMoneyVoucherEditTest& t, qint64 n) {
             // The line's own mark is left alone here; the lock comes from a D_VB row that refers
             // to the line, and it must answer just like the mark.
             t.db->exec(uR"sql(
                 INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified)
                 SELECT S.Num, S.ID, 1 FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
                 WHERE L.NuMoney = :N AND S.Type = 0 LIMIT 1)sql"_s,
                        {{u"N"_s, n}});
         },
         CanEditReconciled, CorrectionUsed, DeleteUsed},
    };
    for (const Case& c : cases) {
        // The locks are written to the database and would carry over, so each case starts on a new
        // installation.
        freshInstallation();
        const qint64 r = newTmp(Receipt);
        ASSERT_EQ(addLine(r, {u"0"_s, 100, buyer, kBox}).returnValue, 1);
        ASSERT_EQ(addLine(r, {u"1"_s, 40, buyer, kChequesIn, u"5001"_s}).returnValue, 1);
        setHeader(r, {{u"Acc_TarafHesab"_s, buyer}});
        const qint64 number = issued(Receipt, r);
        ASSERT_EQ(canEdit(number), VajhEditable) << c.what;
        // The copy is made while the voucher is still editable, as when a lock arrives during
        // someone's editing. The refusal then has to come from the correction and not from making
        // the copy.
        const qint64 tmp = view(Receipt, number);
        ASSERT_GT(tmp, 0) << c.what;
        c.lock(*this, number);
        // Taken after the lock, whose own writes must not count as changes; the moved cheque, for
        // one, adds a payment.
        const auto before = issuedState();
        EXPECT_EQ(canEdit(number), c.canEditCode) << c.what;
        EXPECT_EQ(correct(Receipt, tmp, number).returnValue, c.correctionCode) << c.what;
        EXPECT_EQ(issuedState(), before) << c.what;
        // With the copy still open the cancellation could answer DeleteCopyHeld and hide the code
        // of the lock.
        ASSERT_EQ(db->call(u"Del_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}}).returnValue, 1);
        EXPECT_EQ(cancel(Receipt, number), c.cancelCode) << c.what;
        EXPECT_EQ(issuedState(), before) << c.what;
    }
}

// Refusals of the copy's own content: nothing of the issued voucher changes and the copy stays.
TEST_P(IssuedMoneyVoucherEditTest, RefusedCorrectionLeavesTheIssuedVoucherUntouched)
{
    struct Case {
        const char* what;
        std::function<void(IssuedMoneyVoucherEditTest&, qint64 tmp)> change;
        int code;
    };
    const std::vector<Case> cases{
        {"every line deleted",
         [](IssuedMoneyVoucherEditTest& t, qint64 tmp) {
             // The header stays, so the copy is still found and its lack of lines is the only
             // reason left to refuse.
             t.db->exec(uR"sql(DELETE FROM TmpDVajh WHERE V_Id = :Id)sql"_s, {{u"Id"_s, tmp}});
         },
         CorrectionNothingToIssue},
        {"a counter-party that is not postable",
         [](IssuedMoneyVoucherEditTest& t, qint64 tmp) {
             t.setHeader(tmp, {{u"Acc_TarafHesab"_s, kCreditors}});
         },
         CorrectionBadCounterParty},
        {"a discount without its account",
         [](IssuedMoneyVoucherEditTest& t, qint64 tmp) {
             // Both halves are needed: a voucher without a discount does not ask for this account,
             // so the header gets a discount of 5 as well.
             t.db->exec(uR"sql(UPDATE AutoHesab SET Acc_Takh_DVajh = NULL)sql"_s);
             t.setHeader(tmp, {{u"Takhfif"_s, QVariant::fromValue(Currency::fromRaw(units(5)))}});
         },
         CorrectionHeadingMissing},
        {"a copy of another direction",
         [](IssuedMoneyVoucherEditTest& t, qint64 tmp) {
             // Type_Vajh 1 marks a payment, so the receipt's procedure finds no copy of its own
             // direction.
             t.db->exec(uR"sql(UPDATE TmpHVajh SET Type_Vajh = 1 WHERE Id_Vajh = :Id)sql"_s,
                        {{u"Id"_s, tmp}});
         },
         CorrectionNoVoucher},
    };
    for (const Case& c : cases) {
        freshInstallation();
        const qint64 number = issued(Receipt, cashReceipt(buyer, 100));
        const qint64 tmp = view(Receipt, number);
        ASSERT_GT(tmp, 0) << c.what;
        c.change(*this, tmp);
        const auto before = issuedState();
        const qint64 copies = count(uR"sql(SELECT COUNT(*) FROM TmpHVajh)sql"_s);
        EXPECT_EQ(correct(Receipt, tmp, number).returnValue, c.code) << c.what;
        EXPECT_EQ(issuedState(), before) << c.what;
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh)sql"_s), copies) << c.what;
        EXPECT_EQ(postedLines(number), (Postings{{kBox, {100, 0}}, {buyer, {0, 100}}})) << c.what;
    }
}

// The payment's old amount counts as available again. The box holds 600 - 500 = 100, yet
// correcting to 600 is allowed, because taking the old payment back gives 100 + 500 = 600. Only
// 700 goes beyond that.
TEST_P(IssuedMoneyVoucherEditTest, PaymentCorrectedIntoAnOverdraftIsRefused)
{
    fund(kBox, 600);
    const qint64 number = issued(Payment, cashPayment(colleague, kBox, 500));
    struct Case {
        qint64 rials;
        bool short_;
        int code;
    };
    // The refused 700 comes first and leaves the payment at 500, so the second case starts from
    // the same balance.
    for (const Case& c : {Case{700, true, CorrectionOverdraws}, Case{600, false, VajhCorrected}}) {
        const qint64 tmp = view(Payment, number);
        ASSERT_EQ(editCash(copyLine(tmp, u"0"_s), c.rials), 1);
        // Asks about the shortage without saving: a row naming the account when the copy asks too
        // much, none when it fits.
        const auto shortRows =
            db->selectFunction(u"dbo.LessVNaghd_OC_PVajh"_s, {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, number}});
        ASSERT_EQ(shortRows.rowCount(), c.short_ ? 1 : 0) << c.rials;
        if (c.short_) {
            EXPECT_EQ(shortRows.value(0, u"Acc_Code"_s).toString(), kBox);
            EXPECT_EQ(shortRows.value(0, u"Mojodi"_s).toLongLong(), units(600));
            EXPECT_EQ(shortRows.value(0, u"PPrice"_s).toLongLong(), units(700));
        }
        const auto before = issuedState();
        EXPECT_EQ(correct(Payment, tmp, number).returnValue, c.code) << c.rials;
        if (c.code != VajhCorrected) {
            EXPECT_EQ(issuedState(), before);
        }
    }
    EXPECT_EQ(balanceOf(kBox), 0);
}

// Both copies may exist side by side; the decision falls at saving. The first to save wins, and
// the other copy, made from the voucher as it was before, is refused and changes nothing.
TEST_P(IssuedMoneyVoucherEditTest, SecondWorkstationCorrectingOneVoucherIsRefused)
{
    const qint64 number = issued(Receipt, cashReceipt(buyer, 100));
    auto other = inst->connect(db->database());
    const qint64 first = view(Receipt, number);
    const qint64 second = view(Receipt, number, other.get());
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(cancel(Receipt, number), DeleteCopyHeld) << "a copy is open";
    ASSERT_EQ(editCash(copyLine(first, u"0"_s), 90), 1);
    ASSERT_EQ(correct(Receipt, first, number).returnValue, VajhCorrected);
    const auto before = issuedState();
    EXPECT_EQ(correct(Receipt, second, number, other.get()).returnValue, CorrectionSuperseded);
    EXPECT_EQ(issuedState(), before);
    EXPECT_EQ(postedLines(number), (Postings{{kBox, {90, 0}}, {buyer, {0, 90}}}));
    ASSERT_EQ(other->call(u"Del_TmpHVajh;1"_s, {{u"Id_Vajh"_s, second}}).returnValue, 1);
    EXPECT_EQ(cancel(Receipt, number), VajhDeleted);
}

// Two workstations saving their corrections of one voucher at the same moment: one is taken, the other is
// refused and the voucher is the first one's.
TEST_P(IssuedMoneyVoucherEditTest, TwoWorkstationsSavingAtOnceOneIsRefused)
{
    const qint64 number = issued(Receipt, cashReceipt(buyer, 100));
    // Copies are made and edited before the latch, so only the two corrections overlap. Its count
    // must match the number of threads, or they would wait for ever.
    std::latch ready(2);
    // Each thread writes its own element and both are read after the joins, so no lock is needed.
    int codes[2] = {0, 0};
    auto station = [&](int i) {
        // copyLine() and editCash() are not used in the threads because they work on the fixture's
        // connection, which both would then share.
        auto c = inst->connect(db->database());
        const qint64 tmp = view(Receipt, number, c.get());
        const qint64 line =
            c->scalar(uR"sql(SELECT MIN(V_SysNo) FROM TmpDVajh WHERE V_Id = :Id)sql"_s, {{u"Id"_s, tmp}})
                .toLongLong();
        c->call(u"Edit_TmpVajh_Record;1"_s,
                {{u"V_SysNo"_s, line},
                 {u"V_Date"_s, QDateTime(QDate(2025, 4, 21), QTime(0, 0))},
                 {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(units(i == 0 ? 70 : 80)))},
                 {u"V_No"_s, QVariant()},
                 {u"V_Desc"_s, u"اصلاح"_s},
                 {u"Bank_Cost"_s, QVariant()}});
        ready.arrive_and_wait();
        codes[i] = correct(Receipt, tmp, number, c.get()).returnValue;
    };
    std::thread a(station, 0);
    std::thread b(station, 1);
    a.join();
    b.join();
    // Either thread may win, and a multiset compares the two codes regardless of order.
    std::multiset<int> got{codes[0], codes[1]};
    EXPECT_EQ(got, (std::multiset<int>{CorrectionSuperseded, VajhCorrected}));
    // The amounts differ, so the postings tell whose correction was taken and show that the two
    // were not mixed.
    const qint64 winner = codes[0] == VajhCorrected ? 70 : 80;
    EXPECT_EQ(postedLines(number), (Postings{{kBox, {winner, 0}}, {buyer, {0, winner}}}));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 1);
}

// A receipt, a payment and a correction of each whose answers were lost at their commits: the look-up
// tells the truth, a call sent again writes nothing, and the books change as by one clean issue.
TEST_P(IssuedMoneyVoucherEditTest, AMoneyVoucherWhoseAnswerWasLostIsToldAsItStands)
{
    fund(kBox, 10000);
    const auto numberOut = [](const engine::ProcResult& r) { return r.output(u"Nu_Vajh"_s).toString(); };
    // A voucher to correct, and a copy of it with a second line.
    const auto copyOf = [this](MoneyDirection d) {
        // The receipt grows from 50 to 55 and the payment from 40 to 45 by the added line. What is
        // returned is the key of the copy, not the number of the voucher.
        const qint64 number =
            issued(d, d == Receipt ? cashReceipt(buyer, 50) : cashPayment(colleague, kBox, 40));
        const qint64 tmp = view(d, number);
        EXPECT_EQ(addLine(tmp, d == Receipt ? Line{u"0"_s, 5, buyer, kBox} : Line{u"0"_s, 5, kBox, colleague})
                      .returnValue,
                  1);
        return tmp;
    };
    const auto correctCopy = [this](MoneyDirection d) {
        return [this, d](qint64 tmp) {
            const qint64 number =
                db->scalar(uR"sql(SELECT Nu_Vajh FROM TmpHVajh WHERE Id_Vajh = :T)sql"_s, {{u"T"_s, tmp}})
                    .toLongLong();
            // Sent again, the copy is gone: the number is the one it was made from.
            return correct(d, tmp, number != 0 ? number : m_corrected);
        };
    };
    std::vector<testsupport::LostIssueKind> kinds = {
        {"receipt", [this] { return cashReceipt(buyer, 30); }, [this](qint64 t) { return issue(Receipt, t); },
         u"TmpVajhOutcome"_s, server::core::TmpBecameReceipt, IssueIssuedAlready, numberOut},
        {"payment", [this] { return cashPayment(colleague, kBox, 20); },
         [this](qint64 t) { return issue(Payment, t); }, u"TmpVajhOutcome"_s, server::core::TmpBecamePayment,
         IssueIssuedAlready, numberOut},
    };
    // The lambdas run after the loop has ended, so d is captured by value. copyOf is captured by
    // reference, which holds because it lives until the runner returns.
    for (const MoneyDirection d : {Receipt, Payment})
        kinds.push_back({d == Receipt ? "receipt correction" : "payment correction",
                         [this, d, &copyOf] {
                             const qint64 tmp = copyOf(d);
                             // Noted while the copy still exists, because the correction uses the
                             // copy up and the number is needed afterwards for the resend and for
                             // the final comparison. One member serves both directions, so a copy
                             // must be finished with before the next is prepared.
                             m_corrected =
                                 db->scalar(uR"sql(SELECT Nu_Vajh FROM TmpHVajh WHERE Id_Vajh = :T)sql"_s,
                                            {{u"T"_s, tmp}})
                                     .toLongLong();
                             return tmp;
                         },
                         correctCopy(d), u"TmpVajhOutcome"_s,
                         d == Receipt ? server::core::TmpBecameReceipt : server::core::TmpBecamePayment,
                         CorrectionDoneAlready,
                         [this](const engine::ProcResult&) { return QString::number(m_corrected); }});
    testsupport::runLostIssueCuts(*db, kinds,
                                  {u"H_Vajh"_s, u"D_Vajh"_s, u"TmpHVajh"_s, u"TmpDVajh"_s, u"Sanad"_s,
                                   u"LinkNumber"_s, u"Tmp_Issued"_s});
}

// TEST_P only defines tests that wait for a parameter; without an instantiation of the suite they
// would not run.
OUTLET_ON_ALL_ENGINES(IssuedMoneyVoucherEditTest);

} // namespace
