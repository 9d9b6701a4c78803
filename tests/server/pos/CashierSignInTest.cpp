// The cashier's sign-in at this computer's station and the shift check, on both engines: each refusal of
// the sign-in in its order with the right password told only after a right name, two shifts offered, the
// overnight shift of yesterday while it runs; the shift check's statuses in order, the end compared with
// the server's date and time (a turn past midnight, equal refused, yesterday's shift today), the previous
// shift's settlement and the head office's state.

#include "CounterSaleFixture.h"

#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/pos/CashierSignIn.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

class CashierSignInTest : public CounterSaleFixture
{
public:
    qint64 morning = 0;
    qint64 night = 0;

    void SetUp() override
    {
        CounterSaleFixture::SetUp();
        if (HasFatalFailure())
            return;
        db->exec(
            uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName, Defult_A_Code, Defult_G_Code, P1_IsActive,
            P1_Name, P1_Qty, P1_FileName, P2_Name) VALUES ('1', 'صندوق يک', 'pc1', '001', '00010', 1, 'Receipt', 2,
            'Fish.fr3', 'Kitchen'))sql"_s);
        db->exec(
            uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('2', 'صندوق دو', 'pc2'))sql"_s);
        db->exec(uR"sql(INSERT INTO CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility)
            VALUES ('صبح', '10110000001000000000', '00'))sql"_s);
        db->exec(uR"sql(UPDATE Cashier SET Chr_Username = 'u7', Chr_Pass = :P,
            Chr_GroupId = (SELECT MAX(ChrG_Id) FROM CashierGroup))sql"_s,
                 {{u"P"_s, engine::pwdEncrypt(u"sesame"_s)}});
        db->exec(uR"sql(
            INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
            VALUES ('بهار', '2025-03-01 00:00:00', '2025-04-30 00:00:00'))sql"_s);
        for (const auto& [name, from, to] :
             {std::tuple{"صبح", "08:00:00", "14:00:00"}, std::tuple{"شب", "22:00:00", "02:00:00"}})
            db->exec(uR"sql(
                INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
                VALUES ((SELECT MAX(Row_Id) FROM H_Pos_Schedule), :N, :F, :T))sql"_s,
                     {{u"N"_s, QString::fromUtf8(name)},
                      {u"F"_s, QLatin1String(from)},
                      {u"T"_s, QLatin1String(to)}});
        morning = db->scalar(u"SELECT MIN(Row_Id) FROM D_Pos_Schedule"_s).toLongLong();
        night = db->scalar(u"SELECT MAX(Row_Id) FROM D_Pos_Schedule"_s).toLongLong();
        // The fixture's shift is the morning turn of 2025-03-21.
        db->exec(u"UPDATE Pos_ShiftH SET PS_DRowID = :T WHERE PSh_ID = :S"_s,
                 {{u"T"_s, morning}, {u"S"_s, kShift}});
    }
    void TearDown() override
    {
        server::core::setServerClock({});
        CounterSaleFixture::TearDown();
    }
    static void at(const char* isoDateTime)
    {
        const QDateTime t = QDateTime::fromString(QLatin1String(isoDateTime), u"yyyy-MM-dd HH:mm:ss"_s);
        server::core::setServerClock([t] { return t; });
    }
    void addShift(int id, const char* day, qint64 onTurn)
    {
        db->exec(
            uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate, PS_DRowID) VALUES (:S, :S, :D, :T))sql"_s,
            {{u"S"_s, id}, {u"D"_s, QLatin1String(day) + u" 00:00:00"_s}, {u"T"_s, onTurn}});
    }
    void assign(qint64 onTurn, const QString& station)
    {
        db->exec(uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id) VALUES (:T,
            (SELECT Chr_Id FROM Cashier WHERE Chr_Code = :Chr), (SELECT Ch_Id FROM Cash WHERE Ch_Code = :Ch)))sql"_s,
                 {{u"T"_s, onTurn}, {u"Chr"_s, kCashierCode}, {u"Ch"_s, station}});
    }
    engine::ProcResult signIn(const QString& pc, const QString& name, const QString& password)
    {
        return db->call(u"Pos_CashierSignIn;1"_s,
                        {{u"PcName"_s, pc}, {u"Chr_Username"_s, name}, {u"EnteredPass"_s, password}});
    }
    std::pair<int, qint64> check(int shift = kShift)
    {
        const auto r =
            db->call(u"Pos_CanWorkInShift;1"_s,
                     {{u"PSh_ID"_s, shift}, {u"Ch_Code"_s, kStation}, {u"Chr_Code"_s, kCashierCode}});
        return {r.returnValue, r.output(u"PrevShift"_s).toLongLong()};
    }
    void sale(qint64 id, int shift, int posted)
    {
        db->exec(
            uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, PSh_ID, Cash_Code,
            Cashier_Code, Debit_AccCode, WithSaveSanadForosh)
            VALUES (:Id, :Id, 1, '2025-03-20 10:00:00', '1404/01/01', :Id, :S, :Ch, :Chr, :A, :P))sql"_s,
            {{u"Id"_s, id},
             {u"S"_s, shift},
             {u"Ch"_s, kStation},
             {u"Chr"_s, kCashierCode},
             {u"A"_s, kDebtor},
             {u"P"_s, posted}});
    }
};

TEST_P(CashierSignInTest, RefusalsComeInOrderAndAWrongNameIsAWrongPassword)
{
    at("2025-03-21 09:00:00");
    const struct {
        const char* what;
        const char* pc;
        const char* name;
        const char* password;
        std::function<void()> before;
        int expected;
    } cases[] = {
        {"unknown computer, right credentials", "pc9", "u7", "sesame", {}, SignInUnknownStation},
        {"unknown name", "pc1", "u8", "sesame", {}, SignInWrongPassword},
        {"wrong password", "pc1", "u7", "sesam", {}, SignInWrongPassword},
        {"wrong password of an inactive cashier", "pc1", "u7", "x",
         [this] { db->exec(u"UPDATE Cashier SET Chr_IsActive = 0"_s); }, SignInWrongPassword},
        {"inactive cashier", "pc1", "u7", "sesame", {}, SignInCashierInactive},
        {"no shift today", "pc1", "u7", "sesame",
         [this] {
             db->exec(u"UPDATE Cashier SET Chr_IsActive = 1"_s);
             db->exec(u"UPDATE Pos_ShiftH SET ShiftDate = '2025-03-22 00:00:00'"_s);
         },
         SignInNoShift},
        {"a closed shift is none", "pc1", "u7", "sesame",
         [this] {
             db->exec(
                 u"UPDATE Pos_ShiftH SET ShiftDate = '2025-03-21 00:00:00', CloseAtDate = '2025-03-21 15:00:00'"_s);
         },
         SignInNoShift},
        {"open shift, cashier's turn at the other station", "pc1", "u7", "sesame",
         [this] {
             db->exec(u"UPDATE Pos_ShiftH SET CloseAtDate = NULL"_s);
             assign(morning, u"2"_s);
         },
         SignInNotAssigned},
        {"an inactive assignment is none", "pc1", "u7", "sesame",
         [this] {
             assign(morning, kStation);
             db->exec(u"UPDATE Pos_WorkShift SET PS_IsActive = 0"_s);
         },
         SignInNotAssigned},
        {"assigned", "pc1", "u7", "sesame",
         [this] { db->exec(u"UPDATE Pos_WorkShift SET PS_IsActive = 1"_s); }, CashierSignedIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before();
        const auto r = signIn(QLatin1String(c.pc), QLatin1String(c.name), QLatin1String(c.password));
        EXPECT_EQ(r.returnValue, c.expected);
        // Nothing of the cashier is told before the sign-in is accepted.
        if (c.expected != CashierSignedIn) {
            EXPECT_TRUE(r.output(u"Chr_Code"_s).isNull());
            EXPECT_TRUE(r.resultSets.isEmpty());
        }
    }
}

TEST_P(CashierSignInTest, AnAcceptedSignInDescribesStationCashierAndShifts)
{
    at("2025-03-21 13:00:00");
    assign(morning, kStation);
    assign(night, kStation);
    addShift(2, "2025-03-21", night);
    // Another day's shift and yesterday's morning are not offered.
    addShift(3, "2025-03-22", morning);
    addShift(4, "2025-03-20", morning);
    auto r = signIn(u"pc1"_s, u"u7"_s, u"sesame"_s);
    ASSERT_EQ(r.returnValue, CashierSignedIn);
    EXPECT_EQ(r.output(u"Ch_Code"_s).toString(), kStation);
    EXPECT_EQ(r.output(u"Defult_A_Code"_s).toString(), u"001"_s);
    EXPECT_EQ(r.output(u"Defult_G_Code"_s).toString(), u"00010"_s);
    EXPECT_EQ(r.output(u"P1_Name"_s).toString(), u"Receipt"_s);
    EXPECT_EQ(r.output(u"P1_Qty"_s).toInt(), 2);
    EXPECT_EQ(r.output(u"P1_FileName"_s).toString(), u"Fish.fr3"_s);
    // The second printer is named but not active: no printer.
    EXPECT_EQ(r.output(u"P2_Name"_s).toString(), QString());
    EXPECT_EQ(r.output(u"Chr_Code"_s).toString(), kCashierCode);
    EXPECT_EQ(r.output(u"ChrG_Capability"_s).toString(), u"10110000001000000000"_s);
    ASSERT_EQ(r.resultSets.size(), 1);
    const engine::ResultSet& shifts = r.resultSets[0];
    ASSERT_EQ(shifts.rowCount(), 2);
    EXPECT_EQ(shifts.value(0, u"PSh_ID"_s).toInt(), kShift);
    EXPECT_EQ(shifts.value(1, u"PSh_ID"_s).toInt(), 2);
    EXPECT_EQ(shifts.value(1, u"Ps_TaTime"_s).toString(), u"02:00:00"_s);
    EXPECT_EQ(shifts.value(0, u"ShiftDate"_s).toString(), u"1404/01/01"_s);

    // At 01:30 the night shift of yesterday still runs and is offered; today's morning as well.
    at("2025-03-22 01:30:00");
    r = signIn(u"pc1"_s, u"u7"_s, u"sesame"_s);
    ASSERT_EQ(r.returnValue, CashierSignedIn);
    ASSERT_EQ(r.resultSets[0].rowCount(), 2);
    EXPECT_EQ(r.resultSets[0].value(0, u"PSh_ID"_s).toInt(), 2);
    EXPECT_EQ(r.resultSets[0].value(1, u"PSh_ID"_s).toInt(), 3);
    // At 02:00 it has ended.
    at("2025-03-22 02:00:00");
    r = signIn(u"pc1"_s, u"u7"_s, u"sesame"_s);
    ASSERT_EQ(r.returnValue, CashierSignedIn);
    ASSERT_EQ(r.resultSets[0].rowCount(), 1);
    EXPECT_EQ(r.resultSets[0].value(0, u"PSh_ID"_s).toInt(), 3);
}

TEST_P(CashierSignInTest, TheShiftEndsAtItsDateAndTurnEnd)
{
    addShift(2, "2025-03-21", night);
    const struct {
        int shift;
        const char* now;
        int expected;
    } cases[] = {
        {kShift, "2025-03-21 13:59:59", ShiftWorkAllowed},
        {kShift, "2025-03-21 14:00:00", ShiftHoursOver}, // equal is over
        {kShift, "2025-03-21 14:00:01", ShiftHoursOver},
        // Yesterday's morning shift, at an earlier time of day today.
        {kShift, "2025-03-22 09:00:00", ShiftHoursOver},
        // The turn 22:00-02:00 runs into the next day.
        {2, "2025-03-21 23:30:00", ShiftWorkAllowed},
        {2, "2025-03-22 01:30:00", ShiftWorkAllowed},
        {2, "2025-03-22 02:00:00", ShiftHoursOver},
        {2, "2025-03-23 01:30:00", ShiftHoursOver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        at(c.now);
        EXPECT_EQ(check(c.shift).first, c.expected);
    }
    EXPECT_EQ(shiftEndOf(u"2025-03-21"_s, u"22:00:00"_s, u"02:00:00"_s), u"2025-03-22 02:00:00"_s);
    EXPECT_EQ(shiftEndOf(u"2025-03-21 00:00:00"_s, u"08:00:00"_s, u"14:00:00"_s), u"2025-03-21 14:00:00"_s);
    EXPECT_EQ(shiftEndOf(u"2025-03-21"_s, u"08:00:00"_s, u"25:00:00"_s), QString());
}

TEST_P(CashierSignInTest, TheChecksRunInTheirOrder)
{
    // The cashier works in shift 10; shifts 5 and 3 came before it.
    constexpr int current = 10;
    db->exec(u"UPDATE Pos_ShiftH SET PS_DRowID = NULL WHERE PSh_ID = :S"_s, {{u"S"_s, kShift}});
    addShift(current, "2025-03-21", morning);
    addShift(5, "2025-03-20", morning);
    addShift(3, "2025-03-19", morning);
    at("2025-03-21 09:00:00");
    EXPECT_EQ(check(current), std::pair(int(ShiftWorkAllowed), qint64(0)));
    // No earlier sale, and only posted earlier sales, pass the previous shift's check.
    sale(1, 3, 1);
    EXPECT_EQ(check(current).first, ShiftWorkAllowed);
    // An unposted earlier sale without its settlement rows refuses, naming the latest such shift.
    sale(2, 3, 0);
    EXPECT_EQ(check(current), std::pair(int(ShiftPreviousUnsettled), qint64(3)));
    sale(3, 5, 0);
    EXPECT_EQ(check(current), std::pair(int(ShiftPreviousUnsettled), qint64(5)));
    // Unposted sales of a later or the same shift, or of another station, are no previous shift.
    db->exec(u"UPDATE H_Tillery SET PSh_ID = 12 WHERE WithSaveSanadForosh = 0"_s);
    EXPECT_EQ(check(current).first, ShiftWorkAllowed);
    db->exec(u"UPDATE H_Tillery SET PSh_ID = :S WHERE WithSaveSanadForosh = 0"_s, {{u"S"_s, current}});
    EXPECT_EQ(check(current).first, ShiftWorkAllowed);
    db->exec(u"UPDATE H_Tillery SET PSh_ID = 5, Cash_Code = '2' WHERE WithSaveSanadForosh = 0"_s);
    EXPECT_EQ(check(current).first, ShiftWorkAllowed);
    db->exec(u"UPDATE H_Tillery SET Cash_Code = :Ch"_s, {{u"Ch"_s, kStation}});
    // One settlement row of the cashier at the station in that shift passes; one of another cashier does not.
    db->exec(
        uR"sql(INSERT INTO Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode) VALUES (5, :Ch, '99', :A))sql"_s,
        {{u"Ch"_s, kStation}, {u"A"_s, kCashBox}});
    EXPECT_EQ(check(current).first, ShiftPreviousUnsettled);
    db->exec(
        uR"sql(INSERT INTO Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode) VALUES (5, :Ch, :Chr, :A))sql"_s,
        {{u"Ch"_s, kStation}, {u"Chr"_s, kCashierCode}, {u"A"_s, kCashBox}});
    EXPECT_EQ(check(current).first, ShiftWorkAllowed);
    db->exec(u"DELETE FROM Pos_ShiftVajh"_s);

    // The head office's state: no outlet row and NULL pass, "N" passes, anything else refuses.
    db->exec(u"UPDATE H_Tillery SET WithSaveSanadForosh = 1"_s);
    db->exec(u"INSERT INTO Oz_Option (OzCode) VALUES ('1')"_s);
    EXPECT_EQ(check(current).first, ShiftWorkAllowed);
    db->exec(u"UPDATE Oz_Option SET OzLastState = 'N'"_s);
    EXPECT_EQ(check(current).first, ShiftWorkAllowed);
    db->exec(u"UPDATE Oz_Option SET OzLastState = 'S'"_s);
    EXPECT_EQ(check(current).first, ShiftHeadOfficeRestricts);
    // The earlier checks come first: the previous shift's money, the hours, the closing row.
    db->exec(u"UPDATE H_Tillery SET WithSaveSanadForosh = 0"_s);
    EXPECT_EQ(check(current).first, ShiftPreviousUnsettled);
    at("2025-03-21 15:00:00");
    EXPECT_EQ(check(current).first, ShiftHoursOver);
    db->exec(uR"sql(INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code) VALUES (:S, :Ch, :Chr))sql"_s,
             {{u"S"_s, current}, {u"Ch"_s, kStation}, {u"Chr"_s, kCashierCode}});
    EXPECT_EQ(check(current).first, ShiftClosedForCashier);
    // A shift closed whole, or one that is gone, takes no work either.
    db->exec(u"DELETE FROM Pos_ShiftD"_s);
    db->exec(u"UPDATE Pos_ShiftH SET CloseAtDate = '2025-03-21 14:30:00' WHERE PSh_ID = :S"_s,
             {{u"S"_s, current}});
    EXPECT_EQ(check(current).first, ShiftClosedForCashier);
    EXPECT_EQ(check(99).first, ShiftClosedForCashier);
}

INSTANTIATE_TEST_SUITE_P(Engines, CashierSignInTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
