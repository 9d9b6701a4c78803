// Shifts and manual cashier payments on both engines: shifts made over a range of dates with the taken
// days answered -1, the schedule's window kept, the deletion refusals in order; payments of both kinds on
// the right sides of a new or a given voucher, their refusals with nothing written, and a deletion refused
// once the voucher is final.

#include "CounterSaleFixture.h"

#include "server/pos/CashierShifts.h"

#include <QDate>

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

// Drives shift creation, shift deletion and cashier payments through procedure calls on db, then
// reads the tables back to see what was really written. SetUp seeds two stations and one schedule
// with two turns on top of the base fixture. newShift, pay and del wrap the calls and hand back
// the answered codes, while shifts, sides and rows measure the stored result. Shift counts are
// taken per turn, so they rely on both turns starting without shifts.
class CashierShiftTest : public CounterSaleFixture
{
public:
    qint64 turn = 0;
    qint64 otherTurn = 0;

    void SetUp() override
    {
        CounterSaleFixture::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so this check
        // keeps the seeding off a half-built fixture.
        if (HasFatalFailure())
            return;
        db->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('1', 'ايستگاه', 'pc1'))sql"_s);
        db->exec(
            uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('2', 'ايستگاه دو', 'pc2'))sql"_s);
        // The tests probe the edges of this window: 2025-03-21 and 2025-04-20 are accepted, the
        // day before and the day after are not. Moving either date means moving the dates in the
        // tests too.
        db->exec(uR"sql(
            INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
            VALUES ('بهار', '2025-03-21 00:00:00', '2025-04-20 00:00:00'))sql"_s);
        const qint64 schedule = db->scalar(u"SELECT MAX(Row_Id) FROM H_Pos_Schedule"_s).toLongLong();
        // Both turns get the same hours and parent schedule, so the tests tell them apart by
        // Row_Id alone.
        for (const char* name : {"صبح", "عصر"})
            db->exec(uR"sql(
                INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
                VALUES (:P, :N, '08:00:00', '14:00:00'))sql"_s,
                     {{u"P"_s, schedule}, {u"N"_s, QString::fromUtf8(name)}});
        turn = db->scalar(u"SELECT MIN(Row_Id) FROM D_Pos_Schedule"_s).toLongLong();
        // Taking the largest id matters: otherTurn + 50 then serves as the id of a turn that does
        // not exist.
        otherTurn = db->scalar(u"SELECT MAX(Row_Id) FROM D_Pos_Schedule"_s).toLongLong();
    }

    // Hands back the answer instead of asserting, because callers expect created, existing and
    // failed alike. Sg_PShCode is 0 in each call, yet the range test demands distinct PSh_Code
    // values, so the code must be assigned behind the call.
    int newShift(qint64 onTurn, const QDate& day)
    {
        return db
            ->call(u"new_PosShift;1"_s, {{u"Sg_PShCode"_s, 0},
                                         {u"PS_DRowID"_s, onTurn},
                                         {u"ShiftDate"_s, QDateTime(day, QTime(0, 0))},
                                         {u"Psh_Desc"_s, u"شيفت کاري نوبت صبح زمانبندي بهار"_s}})
            .returnValue;
    }
    qint64 shifts(qint64 onTurn)
    {
        return db->scalar(u"SELECT COUNT(*) FROM Pos_ShiftH WHERE PS_DRowID = :T"_s, {{u"T"_s, onTurn}})
            .toLongLong();
    }

    // voucher holds the number that sides looks up as HeadS.M_Num, and inVoucher is the movement's
    // position within that voucher, starting at 1. An output that comes back null converts to 0.
    struct Paid {
        int code = 0;
        qint64 id = 0, voucher = 0, inVoucher = 0;
    };
    // A voucher of 0 asks for a new one; any other number must name an existing voucher. Kind P
    // debits the cashier's account and credits the cash box, kind D does the reverse. The defaults
    // form a valid payment, so a refusal test needs to change just one argument.
    Paid pay(const QString& kind, double amount, qint64 voucher = 0, const QString& station = kStation,
             int shift = kShift)
    {
        const auto r = db->call(u"Sabte_CashierPayment;1"_s, {{u"PSh_HID"_s, shift},
                                                              {u"ch_code"_s, station},
                                                              {u"chr_Code"_s, kCashierCode},
                                                              {u"PayKind"_s, kind},
                                                              {u"PayDesc"_s, u"تنخواه صندوقدار"_s},
                                                              {u"PayValue"_s, money(amount)},
                                                              {u"AccCodeTaraf"_s, kCashBox},
                                                              {u"sg_NuSanad"_s, voucher}});
        return {r.returnValue, r.output(u"ChP_rId"_s).toLongLong(), r.output(u"Pay_NuSanad"_s).toLongLong(),
                r.output(u"Pay_DNuInSanad"_s).toLongLong()};
    }
    // The shift is fixed to kShift, so this reaches only payments stored under it. The station is
    // part of the match: a payment made at kStation is answered as missing when station 2 asks.
    int del(qint64 id, const QString& station = kStation)
    {
        return db
            ->call(u"Del_CashierPayment;1"_s, {{u"CP_ID"_s, id},
                                               {u"PSh_HID"_s, kShift},
                                               {u"Ch_Code"_s, station},
                                               {u"Chr_Code"_s, kCashierCode}})
            .returnValue;
    }
    // The voucher's lines of account `acc`: debit and credit in ten-thousandths.
    std::pair<qint64, qint64> sides(qint64 mNum, const QString& acc)
    {
        // The voucher number is on the header as M_Num, while the lines point to the header's
        // A_Num, hence the join. The sums without grouping give exactly one row, and COALESCE
        // turns an account without lines into 0 and 0.
        const auto r = db->query(uR"sql(
            SELECT COALESCE(SUM(S.BEDEH), 0), COALESCE(SUM(S.BESTAN), 0) FROM Sanad S
            JOIN HeadS H ON H.A_Num = S.Num WHERE H.M_Num = :M AND S.Acc_Code = :A)sql"_s,
                                 {{u"M"_s, mNum}, {u"A"_s, acc}});
        return {r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong()};
    }
    // 64 bits are needed: 250000 becomes 2500000000, which is already past the range of a 32-bit
    // int.
    static qint64 raw(qint64 rials) { return rials * 10000; }
    qint64 rows(const QString& table) { return db->scalar(u"SELECT COUNT(*) FROM "_s + table).toLongLong(); }
};

TEST_P(CashierShiftTest, RangeOfDatesMakesOneShiftPerDayAndAnswersTakenDays)
{
    const QDate first(2025, 4, 1);
    // Three days of the ten already have the turn's shift.
    for (int d : {2, 5, 9})
        ASSERT_EQ(newShift(turn, first.addDays(d)), PosShiftCreated);
    int made = 0, taken = 0;
    // Any answer other than PosShiftExists is counted as made, so the check for ten stored rows
    // below is needed to prove that the seven were written. The days taken beforehand are April 3,
    // 6 and 10.
    for (QDate d = first; d <= first.addDays(9); d = d.addDays(1))
        (newShift(turn, d) == PosShiftExists ? taken : made) += 1;
    EXPECT_EQ(made, 7);
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(shifts(turn), 10);
    // Another ticked turn gets its own shifts on the same days; one day makes exactly one.
    EXPECT_EQ(newShift(otherTurn, first), PosShiftCreated);
    EXPECT_EQ(shifts(otherTurn), 1);
    // Codes and ids are distinct and the newest shift carries its turn, date and open time.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(DISTINCT PSh_Code) FROM Pos_ShiftH"_s).toLongLong(),
              rows(u"Pos_ShiftH"_s));
    const auto r = db->query(uR"sql(
        SELECT ShiftDate, OpentAtDate, OpenAtTime, CloseAtDate, PSh_Desc FROM Pos_ShiftH
        WHERE PS_DRowID = :T)sql"_s,
                             {{u"T"_s, otherTurn}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_TRUE(r.rows[0][0].toString().startsWith(u"2025-04-01"_s));
    EXPECT_FALSE(r.rows[0][1].isNull());
    EXPECT_FALSE(r.rows[0][2].toString().isEmpty());
    EXPECT_TRUE(r.rows[0][3].isNull());
    EXPECT_EQ(r.rows[0][4].toString(), u"شيفت کاري نوبت صبح زمانبندي بهار"_s);
}

TEST_P(CashierShiftTest, TwoWorkstationsMakingOneRangeMakeEachShiftOnce)
{
    // Both run the same ten days of one turn at once: every day made by exactly one of them.
    int made[2] = {0, 0};
    std::string errors[2];
    // Each thread writes only its own slot of made and errors, so no lock is needed, and the slots
    // are read only after both joins.
    auto run = [&](int w) {
        // An exception escaping a thread function would terminate the whole test program, so it is
        // kept as text and checked on the main thread.
        try {
            // Each worker opens its own connection, so the two really compete in the database
            // instead of sharing db.
            auto c = inst->connect(u"Shop_1403"_s);
            for (QDate d(2025, 4, 1); d <= QDate(2025, 4, 10); d = d.addDays(1)) {
                const int code = c->call(u"new_PosShift;1"_s, {{u"Sg_PShCode"_s, 0},
                                                               {u"PS_DRowID"_s, turn},
                                                               {u"ShiftDate"_s, QDateTime(d, QTime(0, 0))},
                                                               {u"Psh_Desc"_s, u"شيفت"_s}})
                                     .returnValue;
                if (code == PosShiftCreated)
                    ++made[w];
                else if (code != PosShiftExists)
                    throw std::runtime_error("answered " + std::to_string(code));
            }
        } catch (const std::exception& e) {
            errors[w] = e.what();
        }
    };
    std::thread a(run, 0);
    std::thread b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    // How the ten days split between the workers depends on timing; only the sum is fixed.
    EXPECT_EQ(made[0] + made[1], 10);
    EXPECT_EQ(shifts(turn), 10);
    // Shifts of different days made at the same moment must not end up with the same code either.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(DISTINCT PSh_Code) FROM Pos_ShiftH WHERE PS_DRowID = :T"_s,
                         {{u"T"_s, turn}})
                  .toLongLong(),
              10);
}

TEST_P(CashierShiftTest, DaysOutsideTheScheduleOrAnUnknownTurnMakeNothing)
{
    // The base fixture already holds a shift, so the count is compared with this start value and
    // not with zero.
    const qint64 before = rows(u"Pos_ShiftH"_s);
    EXPECT_EQ(newShift(turn, QDate(2025, 3, 21)), PosShiftCreated); // the window's ends are inside it
    EXPECT_EQ(newShift(turn, QDate(2025, 4, 20)), PosShiftCreated);
    EXPECT_EQ(newShift(turn, QDate(2025, 4, 21)), PosShiftFailed);
    EXPECT_EQ(newShift(turn, QDate(2025, 3, 20)), PosShiftFailed);
    EXPECT_EQ(newShift(otherTurn + 50, QDate(2025, 4, 1)), PosShiftFailed);
    EXPECT_EQ(rows(u"Pos_ShiftH"_s), before + 2);
}

TEST_P(CashierShiftTest, DeletionRefusesAUsedOrClosedShift)
{
    ASSERT_EQ(newShift(turn, QDate(2025, 4, 1)), PosShiftCreated);
    const qint64 id =
        db->scalar(u"SELECT PSh_ID FROM Pos_ShiftH WHERE PS_DRowID = :T"_s, {{u"T"_s, turn}}).toLongLong();
    const auto remove = [&] { return db->call(u"Del_PosShift"_s, {{u"PSh_ID"_s, id}}).returnValue; };
    // use puts the shift into one refusing state and undo takes it out again, so each code is seen
    // with a single reason present.
    struct Case {
        const char* use;
        const char* undo;
        int code;
    };
    const Case cases[] = {
        {"UPDATE Pos_ShiftH SET CloseAtDate = '2025-04-01 20:00:00' WHERE PSh_ID = :S",
         "UPDATE Pos_ShiftH SET CloseAtDate = NULL WHERE PSh_ID = :S", PosShiftClosed},
        {"INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, PSh_ID, Debit_AccCode) "
         "VALUES (900, 900, 1, '2025-04-01 10:00:00', '1404/01/12', 900, :S, '1')",
         "DELETE FROM H_Tillery WHERE R_ID = 900", PosShiftHasSales},
        {"INSERT INTO Pos_BVajh (PSh_ID, HBFO_Id, PBV_Cash_Code, PBV_Cashier_Code, PBV_Price) "
         "VALUES (:S, 1, '1', '7', 10000)",
         "DELETE FROM Pos_BVajh WHERE PSh_ID = :S", PosShiftHasReturns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        db->exec(QString::fromUtf8(c.use), {{u"S"_s, id}});
        EXPECT_EQ(remove(), c.code);
        EXPECT_EQ(shifts(turn), 1);
        db->exec(QString::fromUtf8(c.undo), {{u"S"_s, id}});
    }
    // Succeeds only if every undo above restored the shift; the repeated call then finds nothing
    // to delete.
    EXPECT_EQ(remove(), PosShiftDeleted);
    EXPECT_EQ(shifts(turn), 0);
    EXPECT_EQ(remove(), DelPosShiftMissing);
}

TEST_P(CashierShiftTest, PaymentsOfBothKindsPostOnTheirSides)
{
    const Paid given = pay(u"P"_s, 250000);
    ASSERT_EQ(given.code, CashierPaymentStored);
    EXPECT_EQ(given.inVoucher, 1);
    EXPECT_EQ(sides(given.voucher, kCashierAcc), std::pair(raw(250000), qint64(0)));
    EXPECT_EQ(sides(given.voucher, kCashBox), std::pair(qint64(0), raw(250000)));
    // A receipt into the same voucher: the reverse sides, the second movement in it.
    const Paid taken = pay(u"D"_s, 40000, given.voucher);
    ASSERT_EQ(taken.code, CashierPaymentStored);
    EXPECT_EQ(taken.voucher, given.voucher);
    EXPECT_EQ(taken.inVoucher, 2);
    // The receipt adds its own credit of 40000 and leaves the debit of 250000 alone; the two are
    // not netted to 210000.
    EXPECT_EQ(sides(given.voucher, kCashierAcc), std::pair(raw(250000), raw(40000)));
    const auto totals =
        db->query(u"SELECT T_BEDEH, T_BESTAN FROM HeadS WHERE M_Num = :M"_s, {{u"M"_s, given.voucher}});
    // Each movement adds equally to both sides: 250000 plus 40000 makes 290000 debit and 290000
    // credit.
    EXPECT_EQ(totals.rows[0][0].toLongLong(), totals.rows[0][1].toLongLong());
    const auto row = db->query(uR"sql(
        SELECT PayKind, PayValue, AccCodeTaraf, Pay_NuSanad, ch_code, chr_Code FROM CashierPeymant
        WHERE ChP_rId = :Id)sql"_s,
                               {{u"Id"_s, taken.id}});
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.rows[0][0].toString(), u"D"_s);
    EXPECT_EQ(row.rows[0][1].toLongLong(), raw(40000));
    EXPECT_EQ(row.rows[0][3].toLongLong(), given.voucher);

    // Deleting takes back the row and its two lines only.
    EXPECT_EQ(del(taken.id, u"2"_s), DelCashierPaymentMissing);
    // Also shows that the refused attempt from station 2 left the row in place, since otherwise
    // this would answer missing.
    EXPECT_EQ(del(taken.id), CashierPaymentDeleted);
    EXPECT_EQ(sides(given.voucher, kCashierAcc), std::pair(raw(250000), qint64(0)));
    EXPECT_EQ(rows(u"CashierPeymant"_s), 1);
    // A final voucher keeps its movement.
    db->exec(u"UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"_s, {{u"M"_s, given.voucher}});
    EXPECT_EQ(del(given.id), DelCashierPaymentFinal);
    EXPECT_EQ(rows(u"CashierPeymant"_s), 1);
    EXPECT_EQ(sides(given.voucher, kCashierAcc), std::pair(raw(250000), qint64(0)));
    // Nor does it take a new one.
    EXPECT_EQ(pay(u"P"_s, 1000, given.voucher).code, CashierPaymentVoucherFinal);
}

TEST_P(CashierShiftTest, EachRefusalAnswersItsCodeAndWritesNothing)
{
    // Counted before the first refusal and compared after the last one, so a stray line or voucher
    // from any of them shows up.
    const qint64 lines = rows(u"Sanad"_s);
    const qint64 vouchers = rows(u"HeadS"_s);
    // These calls each spoil one argument of a valid payment: the kind, the amount, the station,
    // the shift and the voucher.
    EXPECT_EQ(pay(u"X"_s, 1000).code, CashierPaymentFailed);
    EXPECT_EQ(pay(u"P"_s, 0).code, CashierPaymentFailed);
    EXPECT_EQ(pay(u"P"_s, 1000, 0, u"9"_s).code, CashierPaymentFailed);
    EXPECT_EQ(pay(u"P"_s, 1000, 0, kStation, 77).code, CashierPaymentFailed);
    EXPECT_EQ(pay(u"P"_s, 1000, 987654).code, CashierPaymentVoucherMissing);

    db->exec(u"UPDATE Cashier SET Chr_AccCode = NULL WHERE Chr_Code = :C"_s, {{u"C"_s, kCashierCode}});
    EXPECT_EQ(pay(u"P"_s, 1000).code, CashierPaymentNoAccount);
    // The account has to come back before the closing cases, or the missing account could stay a
    // second reason to refuse.
    db->exec(u"UPDATE Cashier SET Chr_AccCode = :A WHERE Chr_Code = :C"_s,
             {{u"A"_s, kCashierAcc}, {u"C"_s, kCashierCode}});

    // The cashier's closing row at station 1 closes the shift there, not at station 2.
    db->exec(uR"sql(INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code) VALUES (:S, '1', :Chr))sql"_s,
             {{u"S"_s, kShift}, {u"Chr"_s, kCashierCode}});
    EXPECT_EQ(pay(u"P"_s, 1000).code, CashierPaymentShiftClosed);
    // Removed so that the next refusal can come only from the Pos_ShiftVajh row.
    db->exec(u"DELETE FROM Pos_ShiftD"_s);
    db->exec(uR"sql(
        INSERT INTO Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode) VALUES (:S, '1', :Chr, :A))sql"_s,
             {{u"S"_s, kShift}, {u"Chr"_s, kCashierCode}, {u"A"_s, kCashBox}});
    EXPECT_EQ(pay(u"P"_s, 1000).code, CashierPaymentShiftClosed);
    EXPECT_EQ(rows(u"Sanad"_s), lines);
    EXPECT_EQ(rows(u"HeadS"_s), vouchers);
    EXPECT_EQ(rows(u"CashierPeymant"_s), 0);
    // The Pos_ShiftVajh row for station 1 is still there, so success here shows the closing is per
    // station. It must follow the count checks because it writes a payment.
    EXPECT_EQ(pay(u"P"_s, 1000, 0, u"2"_s).code, CashierPaymentStored);

    // Closing the shift header, unlike the station rows, also stops station 2, which could still
    // pay a moment ago.
    db->exec(u"UPDATE Pos_ShiftH SET CloseAtDate = '2025-03-21 22:00:00' WHERE PSh_ID = :S"_s,
             {{u"S"_s, kShift}});
    EXPECT_EQ(pay(u"P"_s, 1000, 0, u"2"_s).code, CashierPaymentShiftClosed);
    // The one row is the payment just stored from station 2; the refused one added none.
    EXPECT_EQ(rows(u"CashierPeymant"_s), 1);
}

// Runs the six tests once per engine, twelve runs in all; a value added here puts another engine
// through the same expectations.
INSTANTIATE_TEST_SUITE_P(Engines, CashierShiftTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
