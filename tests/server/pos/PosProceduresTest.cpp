// The station, cashier, cashier-group, schedule and turn writers on both engines: each code as a table
// with nothing written on a refusal, the cashier's two accounts and hashed password, two workstations
// storing one name at once, schedule ranges and turn overlaps, and the in-use refusals that the work-shift
// and invoice tables register.

#include "server/parties/PartiesFixture.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Passwords.h"
#include "server/pos/PosProcedures.h"
#include "server/pos/PosServer.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

// Parent of the cashiers' own accounts: prepareYear stores this code in AutoCode.Acc_Cashier, and
// a new cashier's Chr_AccCode account is expected to have it as P_Code.
const QString kCashierHeading = u"10020009"_s;
// Parent of a cashier's second account, held in Chr_SubAddAccCode. New_Cashier refuses with a code
// of its own when this heading is blank in AutoCode.
const QString kSubAddHeading = u"20010011"_s;

// Shared set-up for the database tests below. The db handle and groupId belong together: a group
// id means something only in the year database it was made in, so whatever replaces db must run
// prepareYear again, as freshYear does.
class PosProceduresTest : public PartiesFixture
{
public:
    void SetUp() override
    {
        // prepareYear comes last because it works through db and calls New_CashierGroup;1, so it
        // needs both the registration and the base fixture's database.
        registerPosServer();
        PartiesFixture::SetUp();
        prepareYear();
    }
    // Each case of a table gets a year database of its own, in an installation of its own: a copy of the
    // test template takes its spare year, where a second year in the same installation built every table.
    void freshYear()
    {
        // The counter goes up before it is used, so the cases of one test run in Case_1, Case_2
        // and so on. GoogleTest builds a new fixture object for each test, which starts the count
        // again.
        const QString name = u"Case_%1"_s.arg(++m_years);
        // The connection is dropped before the installation it was opened from is replaced on the
        // next line.
        db.reset();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(name, engine::DatabaseKind::Year);
        db = inst->connect(name);
        // The new database holds neither the headings nor the group, and groupId still has the id
        // from the previous one until this call sets it.
        prepareYear();
    }
    // The two cashier headings, and a group to put cashiers in.
    void prepareYear()
    {
        // Both headings are created with Can_Child on, since the cashiers' accounts are made
        // beneath them. A failed ASSERT here leaves prepareYear alone: after SetUp GoogleTest then
        // skips the test body, but a table loop that came through freshYear carries on with its
        // case.
        for (const auto& [code, name] : {std::pair{kCashierHeading, u"صندوقداران"_s},
                                         std::pair{kSubAddHeading, u"کسورات و اضافات صندوقداران"_s}})
            ASSERT_EQ(call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, code},
                                               {u"Acc_Name"_s, name},
                                               {u"Can_Child"_s, true},
                                               {u"ReadOnly"_s, false},
                                               {u"L_Bedeh"_s, 0},
                                               {u"L_Bestan"_s, 0}}),
                      0);
        // New_Cash and New_Cashier look for the headings here. The refusal cases later blank or
        // change these two columns to reach the heading codes.
        db->exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = :C, Acc_CashierSubAdd = :S)sql"_s,
                 {{u"C"_s, kCashierHeading}, {u"S"_s, kSubAddHeading}});
        // Called through db directly, not through call(), because the new group's id comes back as
        // an output parameter beside the return value.
        const auto made = db->call(u"New_CashierGroup;1"_s, group(u"صبح"_s));
        ASSERT_EQ(made.returnValue, CashierGroupCreated);
        groupId = made.output(u"ChrG_Id"_s).toLongLong();
    }

    // A parameter set that New_Cash accepts as it stands; cases lay a change over it using with().
    // Ch_Place is two blanks on purpose, to show later that a blank place is stored as NULL.
    // Printer 1 and the drawer are ticked, while printer 2, the display and the balance are not.
    static engine::Params station(const QString& name, const QString& pc, const QString& ip)
    {
        return {{u"Ch_Name"_s, name},
                {u"Ch_Place"_s, u"  "_s},
                {u"Ch_Pcname"_s, pc},
                {u"Ch_Ip"_s, ip},
                {u"P1_IsActive"_s, true},
                {u"P1_Qty"_s, 2},
                {u"P1_Name"_s, u"Receipt"_s},
                {u"P1_FileName"_s, u"Fish.fr3"_s},
                {u"P2_IsActive"_s, false},
                {u"P2_Qty"_s, 0},
                {u"P2_Name"_s, QString()},
                {u"P2_FileName"_s, QString()},
                {u"MoneyBox_IsActive"_s, true},
                {u"MoneyBox_Port"_s, u"COM3"_s},
                {u"Display_IsActive"_s, false},
                {u"Display_Port"_s, QString()},
                {u"Balance_IsActive"_s, false},
                {u"Balance_Port"_s, QString()},
                {u"Defult_A_Code"_s, QString()},
                {u"Defult_G_Code"_s, QString()}};
    }
    // Not static like the other builders, because it reads groupId. Build the set after
    // prepareYear or freshYear, or it names a group of another database.
    engine::Params cashier(const QString& user, const QString& password = u"sesame"_s) const
    {
        return {{u"Chr_Name"_s, u"علي"_s}, {u"Chr_Famil"_s, u"رضايي"_s}, {u"Chr_Username"_s, user},
                {u"Chr_Pass"_s, password}, {u"Chr_GroupId"_s, groupId},  {u"Chr_IsActive"_s, 1},
                {u"Max_FreeOf_Kala"_s, 0}, {u"Chr_Kind"_s, u"P"_s}};
    }
    // The default capability is 20 characters of 0 and 1, which is the form the procedures accept;
    // 19 characters, or an x among them, is refused.
    static engine::Params group(const QString& name, const QString& capability = u"10100000000000000001"_s)
    {
        return {{u"ChrG_Name"_s, name},
                {u"ChrG_Capability"_s, capability},
                {u"ChrG_Accessibility"_s, u"01"_s},
                {u"ChrG_Kind"_s, u"P"_s}};
    }
    // Dates are passed as yyyy-MM-dd text, and both ends count as part of the range.
    static engine::Params schedule(const char* from, const char* to, const QString& name = u"بهار"_s)
    {
        return {{u"PS_HName"_s, name},
                {u"PS_Desc"_s, QString()},
                {u"PS_AzDate"_s, QString::fromLatin1(from)},
                {u"PS_TaDate"_s, QString::fromLatin1(to)}};
    }
    // The turns of a schedule travel in the TmpDSchedule table, not as parameters, so this must
    // run on the same db before New_Pos_Schedule or New_Pos_Turns. The tests rely on
    // prepareTmpDSchedule leaving the table empty: an empty list here means no turns, not those of
    // the call before.
    void tmpTurns(std::initializer_list<std::tuple<const char*, const char*, const char*>> turns)
    {
        prepareTmpDSchedule(*db);
        for (const auto& [name, from, to] : turns)
            db->exec(uR"sql(INSERT INTO TmpDSchedule (PS_Name, AzTime, TaTime) VALUES (:N, :F, :T))sql"_s,
                     {{u"N"_s, QString::fromUtf8(name)},
                      {u"F"_s, QString::fromLatin1(from)},
                      {u"T"_s, QString::fromLatin1(to)}});
    }
    // Folds two answers into one number: the new station's id on success, otherwise the return
    // code. Callers tell them apart by testing for more than 0, so this holds while the refusal
    // codes are not positive.
    qint64 newCash(const engine::Params& p)
    {
        const auto r = db->call(u"New_Cash;1"_s, p);
        return r.returnValue == CashCreated ? r.output(u"Ch_Id"_s).toLongLong() : r.returnValue;
    }
    // Same folding as newCash: a positive result is the new Chr_Id, anything else the refusal
    // code.
    qint64 newCashier(const engine::Params& p)
    {
        const auto r = db->call(u"New_Cashier;1"_s, p);
        return r.returnValue == CashierCreated ? r.output(u"Chr_Id"_s).toLongLong() : r.returnValue;
    }
    // Same folding again. A caller that wants to compare codes has to turn a positive id back into
    // ScheduleCreated first.
    qint64 newSchedule(const engine::Params& p)
    {
        const auto r = db->call(u"New_Pos_Schedule;1"_s, p);
        return r.returnValue == ScheduleCreated ? r.output(u"Row_Id"_s).toLongLong() : r.returnValue;
    }
    // The table name is joined into the SQL text, as a table cannot be a bound parameter, so pass
    // literals from the test alone.
    qint64 rows(const char* table) { return count(u"SELECT COUNT(*) FROM "_s + QLatin1String(table)); }
    // A NULL comes back as an empty string here. Tests that must tell NULL from an empty text read
    // the row with query() and ask isNull().
    QString value(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toString(); }

    // The work-shift table as its subsystem makes it, with the refusals it registers (the sales and shift
    // tables register theirs with their module).
    void workShiftAndInvoiceTables()
    {
        // The table is made in the current db only, so a test calls this once before its inserts
        // and does not go through freshYear afterwards.
        db->exec(uR"sql(CREATE TABLE IF NOT EXISTS Pos_WorkShift (
            PS_DRowID INT, Ch_Id INT, Chr_Id INT, PS_IsActive INT))sql"_s);
        using server::core::registerUsageCheck;
        // The id of the station to be deleted is bound as :Key, and one row found is enough for
        // Del_Cash to answer CashInWorkShift. Work shifts hold the station's id, whereas invoices
        // hold its code.
        registerUsageCheck({u"Cash"_s, 200, CashInWorkShift,
                            uR"sql(SELECT 1 FROM Pos_WorkShift WHERE Ch_Id = :Key)sql"_s,
                            u"Pos_WorkShift"_s});
        registerUsageCheck({u"Cashier"_s, 200, CashierInWorkShift,
                            uR"sql(SELECT 1 FROM Pos_WorkShift WHERE Chr_Id = :Key)sql"_s,
                            u"Pos_WorkShift"_s});
        // A work shift points at a turn and not at a schedule, so the check for a whole schedule
        // goes through its turns: one used turn holds back the schedule with all the others.
        registerUsageCheck({u"PosSchedule"_s, 100, ScheduleTurnsInWorkShift, uR"sql(
            SELECT 1 FROM Pos_WorkShift WHERE PS_DRowID IN (SELECT Row_Id FROM D_Pos_Schedule WHERE P_RowId = :Key))sql"_s,
                            u"Pos_WorkShift"_s});
        // For a single turn the key is the D_Pos_Schedule row itself, so it compares directly.
        registerUsageCheck({u"PosTurn"_s, 100, TurnInWorkShift,
                            uR"sql(SELECT 1 FROM Pos_WorkShift WHERE PS_DRowID = :Key)sql"_s,
                            u"Pos_WorkShift"_s});
    }

    // Group that cashier() puts its cashiers in; set by prepareYear and valid for the current db
    // only.
    qint64 groupId = 0;
    int m_years = 0;
};

// ---- Stations -----------------------------------------------------------------------------------------

struct CashCase {
    // Printed by SCOPED_TRACE, so that a failure inside the loop names its case.
    const char* what;
    // Runs in the case's new database before the rows are counted, so what it inserts is not taken
    // for something a refused call wrote. May be empty.
    std::function<void(PosProceduresTest&)> before;
    // Laid over a valid parameter set, so that a case departs from it only in what it names. The
    // cashier table uses this struct too.
    engine::Params change;
    int expected;
};

TEST_P(PosProceduresTest, NewCashAnswersEachCodeAndARefusalWritesNothing)
{
    const auto other = [](PosProceduresTest& t) {
        ASSERT_GT(t.newCash(station(u"صندوق ديگر"_s, u"PC-2"_s, u"10.0.0.9"_s)), 0);
    };
    // The taken name is sent with blanks around it and must still be refused, which shows that
    // names are trimmed before they are compared. The folder case keeps the template to a bare
    // file name.
    const CashCase cases[] = {
        {"created", {}, {}, CashCreated},
        {"no name", {}, {{u"Ch_Name"_s, u"  "_s}}, CashFailed},
        {"no computer name", {}, {{u"Ch_Pcname"_s, QString()}}, CashFailed},
        {"address of three groups", {}, {{u"Ch_Ip"_s, u"10.0.0"_s}}, CashFailed},
        {"address group over 255", {}, {{u"Ch_Ip"_s, u"10.0.0.300"_s}}, CashFailed},
        {"printer without copies", {}, {{u"P1_Qty"_s, 0}}, CashFailed},
        {"template with a folder", {}, {{u"P1_FileName"_s, u"../x.fr3"_s}}, CashFailed},
        {"drawer port out of the list", {}, {{u"MoneyBox_Port"_s, u"COM15"_s}}, CashFailed},
        {"no cashier heading",
         [](PosProceduresTest& t) { t.db->exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = NULL)sql"_s); },
         {},
         CashNoHeading},
        {"name taken", other, {{u"Ch_Name"_s, u" صندوق ديگر "_s}}, CashNameTaken},
        {"computer name taken", other, {{u"Ch_Pcname"_s, u"PC-2"_s}}, CashPcNameTaken},
        {"address taken", other, {{u"Ch_Ip"_s, u"10.0.0.9"_s}}, CashIpTaken},
    };
    for (const CashCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A database per case keeps the stations and changed headings of one case from deciding
        // the answer of the next.
        freshYear();
        if (c.before)
            c.before(*this);
        // 1 in the three "taken" cases, where another station was stored first, and 0 in the
        // others.
        const qint64 stations = rows("Cash");
        const qint64 result = newCash(with(station(u"صندوق يک"_s, u"PC-1"_s, u"10.0.0.5"_s), c.change));
        if (c.expected == CashCreated) {
            EXPECT_GT(result, 0);
            // The steps below are about refusals, so the created case ends here.
            continue;
        }
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(rows("Cash"), stations);
        // A refused station gives its code back.
        db->exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = :C)sql"_s, {{u"C"_s, kCashierHeading}});
        EXPECT_EQ(newCash(station(u"بعدي"_s, u"PC-9"_s, u"10.0.0.99"_s)) > 0, true);
        // Station codes run on without a gap. After "name taken" there is one station, so the next
        // must get 2; a code used up by the refused call would make it 3.
        EXPECT_EQ(value(uR"sql(SELECT Ch_Code FROM Cash WHERE Ch_Name = 'بعدي')sql"_s),
                  QString::number(stations + 1));
    }
}

TEST_P(PosProceduresTest, NewCashStoresTrimmedValuesAndAnUntickedDeviceAsNothing)
{
    // Printer 2 and the display stay unticked but are sent with a name, 3 copies and a port, to
    // show that the values of an unticked device are dropped.
    const qint64 id =
        newCash(with(station(u" صندوق يک "_s, u" PC-1 "_s, u"10.0.0.5"_s),
                     {{u"P2_Name"_s, u"Other"_s}, {u"P2_Qty"_s, 3}, {u"Display_Port"_s, u"COM2"_s}}));
    ASSERT_GT(id, 0);
    // Read as a row and not through value(), since the point of several columns is that they are
    // NULL and not empty.
    const auto r = db->query(uR"sql(
        SELECT Ch_Code, Ch_Name, Ch_Place, Ch_PcName, Ch_Ip, P1_IsActive, P1_Name, P1_Qty, P1_FileName,
            P2_IsActive, P2_Name, P2_Qty, MoneyBox_Port, Display_IsActive, Display_Port, Defult_A_Code
        FROM Cash WHERE Ch_Id = :Id)sql"_s,
                             {{u"Id"_s, id}});
    ASSERT_EQ(r.rowCount(), 1);
    // The first station of a year gets code 1. Ch_Code is apart from the row id Ch_Id, and
    // invoices refer to the code.
    EXPECT_EQ(r.value(0, u"Ch_Code"_s).toString(), u"1"_s);
    EXPECT_EQ(r.value(0, u"Ch_Name"_s).toString(), u"صندوق يک"_s);
    // The two blanks sent as the place trim to nothing, and a new station stores that as NULL.
    EXPECT_TRUE(r.value(0, u"Ch_Place"_s).isNull());
    EXPECT_EQ(r.value(0, u"Ch_PcName"_s).toString(), u"PC-1"_s);
    EXPECT_EQ(r.value(0, u"P1_IsActive"_s).toInt(), 1);
    EXPECT_EQ(r.value(0, u"P1_Qty"_s).toInt(), 2);
    EXPECT_EQ(r.value(0, u"P1_FileName"_s).toString(), u"Fish.fr3"_s);
    EXPECT_EQ(r.value(0, u"P2_IsActive"_s).toInt(), 0);
    EXPECT_TRUE(r.value(0, u"P2_Name"_s).isNull());
    // The 3 copies sent for the unticked printer are gone, and NULL stands there, not 0.
    EXPECT_TRUE(r.value(0, u"P2_Qty"_s).isNull());
    // The drawer is ticked, so its port is kept, unlike the display's port in the next line.
    EXPECT_EQ(r.value(0, u"MoneyBox_Port"_s).toString(), u"COM3"_s);
    EXPECT_TRUE(r.value(0, u"Display_Port"_s).isNull());
    EXPECT_TRUE(r.value(0, u"Defult_A_Code"_s).isNull());
}

TEST_P(PosProceduresTest, EditCashRefusesAnotherStationsValuesAndKeepsItsOwn)
{
    const qint64 one = newCash(station(u"يک"_s, u"PC-1"_s, u"10.0.0.1"_s));
    const qint64 two = newCash(station(u"دو"_s, u"PC-2"_s, u"10.0.0.2"_s));
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);
    // The set is taken by value, so adding Ch_Id does not touch the case's own copy.
    const auto edit = [&](qint64 id, engine::Params p) {
        p.insert(u"Ch_Id"_s, id);
        return call(u"Edit_Cash;1"_s, p);
    };
    // A clash of name, computer name or address gives one common code on an edit, where New_Cash
    // has a code for each. The last case sends the station's own values, which must not count as
    // taken by itself.
    const struct {
        const char* what;
        qint64 id;
        engine::Params values;
        int expected;
    } cases[] = {
        {"computer name of the other", one, station(u"يک"_s, u"PC-2"_s, u"10.0.0.1"_s), EditCashTaken},
        {"address of the other", one, station(u"يک"_s, u"PC-1"_s, u"10.0.0.2"_s), EditCashTaken},
        {"name of the other", one, station(u"دو"_s, u"PC-1"_s, u"10.0.0.1"_s), EditCashTaken},
        {"a station gone", 999, station(u"سه"_s, u"PC-3"_s, u"10.0.0.3"_s), EditCashMissing},
        {"a bad address", one, station(u"يک"_s, u"PC-1"_s, u"10.0.0"_s), EditCashFailed},
        {"its own values", one, station(u"يک"_s, u"PC-1"_s, u"10.0.0.1"_s), CashEdited},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(edit(c.id, c.values), c.expected);
        EXPECT_EQ(value(uR"sql(SELECT Ch_PcName || Ch_Ip || Ch_Name FROM Cash WHERE Ch_Id = :Id)sql"_s,
                        {{u"Id"_s, one}}),
                  u"PC-110.0.0.1يک"_s);
    }
    // Edited, an unticked printer is false with empty texts and 0 copies, an empty place an empty text.
    EXPECT_EQ(edit(one, with(station(u"يک"_s, u"PC-1"_s, u"10.0.0.1"_s), {{u"P1_IsActive"_s, false}})),
              CashEdited);
    // Joined with ||, which gives NULL as soon as one part is NULL. The text 0||0|| therefore also
    // proves that the empty columns hold empty texts, unlike a new station, where they are NULL.
    EXPECT_EQ(
        value(uR"sql(SELECT P1_IsActive || '|' || P1_Name || '|' || P1_Qty || '|' || P1_FileName || '|' ||
        Ch_Place FROM Cash WHERE Ch_Id = :Id)sql"_s,
              {{u"Id"_s, one}}),
        u"0||0||"_s);
}

TEST_P(PosProceduresTest, TwoConnectionsCreatingOneStationNameOneIsRefused)
{
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<int> answers(2);
    std::vector<std::string> errors(2);
    auto workstation = [this, &answers, &errors](int which) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            answers[size_t(which)] = c->call(u"New_Cash;1"_s, station(u"صندوق"_s, u"PC-%1"_s.arg(which),
                                                                      u"10.0.0.%1"_s.arg(which + 1)))
                                         .returnValue;
        } catch (const std::exception& e) {
            // An exception that left the thread function would end the whole test program, so its
            // text is kept and checked after the join.
            errors[size_t(which)] = e.what();
        }
    };
    std::thread t1(workstation, 0);
    std::thread t2(workstation, 1);
    t1.join();
    t2.join();
    // Empty on both sides: the loser must get an ordinary return code and not a database error.
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Either thread may win. Sorting makes the order fixed, with the refusal code below
    // CashCreated.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{CashNameTaken, CashCreated}));
    EXPECT_EQ(rows("Cash"), 1);
}

TEST_P(PosProceduresTest, DelCashAnswersMissingInvoicesAndWorkShifts)
{
    // Must come before the insert into Pos_WorkShift, which needs the table, and before the
    // deletes, which need the registered checks.
    workShiftAndInvoiceTables();
    const qint64 shifted = newCash(station(u"يک"_s, u"PC-1"_s, u"10.0.0.1"_s));
    const qint64 invoiced = newCash(station(u"دو"_s, u"PC-2"_s, u"10.0.0.2"_s));
    const qint64 free = newCash(station(u"سه"_s, u"PC-3"_s, u"10.0.0.3"_s));
    db->exec(
        uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Ch_Id, Chr_Id, PS_IsActive) VALUES (1, :C, 1, 1))sql"_s,
        {{u"C"_s, shifted}});
    // An invoice names its station by Ch_Code, so the row is filled by a SELECT from Cash that
    // turns the id into the code.
    db->exec(
        uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode, Cash_Code,
            Cashier_Code)
        SELECT 1, 1, 1, '2025-03-21 09:00:00', '1404/01/01', 1, '1', Ch_Code, '1' FROM Cash WHERE Ch_Id = :C)sql"_s,
        {{u"C"_s, invoiced}});
    // The first three cases must leave the table as it is, and the last removes the one station
    // nothing refers to.
    const struct {
        const char* what;
        qint64 id;
        int expected;
    } cases[] = {
        {"in a work shift", shifted, CashInWorkShift},
        {"on an invoice", invoiced, CashHasInvoices},
        {"no such station", 999, DelCashFailed},
        {"deleted", free, CashDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"Del_Cash;1"_s, {{u"Row"_s, c.id}}), c.expected);
    }
    // Three stations were made and one deleted, so both stations in use are still there.
    EXPECT_EQ(rows("Cash"), 2);
}

// ---- Cashiers -----------------------------------------------------------------------------------------

TEST_P(PosProceduresTest, NewCashierAnswersEachCodeAndARefusalWritesNothing)
{
    // 21 characters is the first password length refused. The user-name case stores ENC-1
    // beforehand, the same name the tested set carries. The last three heading cases differ: blank
    // in AutoCode, carrying a voucher line of its own, and naming an account the chart does not
    // have.
    const CashCase cases[] = {
        {"created", {}, {}, CashierCreated},
        {"no family name", {}, {{u"Chr_Famil"_s, u" "_s}}, CashierFailed},
        {"no password", {}, {{u"Chr_Pass"_s, QString()}}, CashierFailed},
        {"password over 20 characters", {}, {{u"Chr_Pass"_s, QString(21, u'x')}}, CashierFailed},
        {"no such group", {}, {{u"Chr_GroupId"_s, 999}}, CashierFailed},
        {"no cashier heading",
         [](PosProceduresTest& t) { t.db->exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = NULL)sql"_s); },
         {},
         CashierNoHeading},
        {"no additions heading",
         [](PosProceduresTest& t) { t.db->exec(uR"sql(UPDATE AutoCode SET Acc_CashierSubAdd = '')sql"_s); },
         {},
         CashierNoSubAddHeading},
        {"user name taken",
         [](PosProceduresTest& t) { ASSERT_GT(t.newCashier(t.cashier(u"ENC-1"_s)), 0); },
         {},
         CashierUserTaken},
        {"heading carries lines",
         [](PosProceduresTest& t) {
             // Posts a line to the heading itself. New_Cashier has to refuse to open accounts
             // under a heading that already carries amounts.
             t.db->exec(
                 uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH) VALUES (99, :A, 0, 10000))sql"_s,
                 {{u"A"_s, kSubAddHeading}});
         },
         {},
         CashierHeadingPosted},
        {"heading not in the chart",
         [](PosProceduresTest& t) { t.db->exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = '99999999')sql"_s); },
         {},
         CashierNoFreeCode},
    };
    for (const CashCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshYear();
        if (c.before)
            c.before(*this);
        const qint64 cashiers = rows("Cashier");
        // The chart is counted too, because New_Cashier makes two accounts beside the cashier. A
        // refusal that left one of them behind would show here and not in the Cashier count.
        const qint64 chart = rows("Accounting_Code");
        const qint64 result = newCashier(with(cashier(u"ENC-1"_s), c.change));
        if (c.expected == CashierCreated) {
            EXPECT_GT(result, 0);
            continue;
        }
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(rows("Cashier"), cashiers);
        EXPECT_EQ(rows("Accounting_Code"), chart);
    }
}

TEST_P(PosProceduresTest, ACashierGetsTwoAccountsAndOnlyTheEnginesHashOfThePassword)
{
    // The password is sent with blanks around it and checked below without them, so it is trimmed
    // before it is hashed.
    const qint64 id = newCashier(cashier(u"ENC-1"_s, u" sesame "_s));
    ASSERT_GT(id, 0);
    // Both joins are inner joins, so the single row expected below already proves that the two
    // accounts exist in the chart.
    const auto r = db->query(uR"sql(
        SELECT c.Chr_Code, c.Chr_Pass, c.Chr_AccCode, c.Chr_SubAddAccCode, a.P_Code AS AP, a.Acc_Name AS AN,
            s.P_Code AS SP, s.Acc_Name AS SN
        FROM Cashier c JOIN Accounting_Code a ON a.Acc_Code = c.Chr_AccCode
        JOIN Accounting_Code s ON s.Acc_Code = c.Chr_SubAddAccCode WHERE c.Chr_Id = :Id)sql"_s,
                             {{u"Id"_s, id}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"Chr_Code"_s).toString(), u"1"_s);
    EXPECT_EQ(r.value(0, u"AP"_s).toString(), kCashierHeading);
    EXPECT_EQ(r.value(0, u"SP"_s).toString(), kSubAddHeading);
    // The account name is a fixed word for cashier followed by first and family name, so an edit
    // of the family name has to reach the chart as well.
    EXPECT_EQ(r.value(0, u"AN"_s).toString(), u"صندوقدار علي رضايي"_s);
    EXPECT_EQ(r.value(0, u"SN"_s).toString(), u"کسورات و اضافات صندوقدار علي رضايي"_s);
    const QString hash = r.value(0, u"Chr_Pass"_s).toString();
    EXPECT_TRUE(engine::pwdCompare(u"sesame"_s, hash));
    // Differs from the stored password only in the case of its last letter, so the comparison must
    // respect case.
    EXPECT_FALSE(engine::pwdCompare(u"sesamE"_s, hash));
    // pwdCompare alone would not show whether the clear text is part of the stored value.
    EXPECT_FALSE(hash.contains(u"sesame"_s));
    // The chart editor keeps both accounts while the cashier holds them.
    for (const QString& account :
         column(uR"sql(SELECT Chr_AccCode FROM Cashier UNION SELECT Chr_SubAddAccCode FROM Cashier)sql"_s))
        EXPECT_EQ(call(u"Del_Acc_Code"_s, {{u"Acc_Code"_s, account}}), server::accounts::AccountHeldByPerson);
    // Nothing of the cashier's row holds the clear password.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Cashier WHERE Chr_Name LIKE '%sesame%' OR Chr_Famil LIKE '%sesame%'
        OR Chr_Username LIKE '%sesame%' OR Chr_Pass LIKE '%sesame%')sql"_s),
        0);

    // An edit hashes the new password again and renames the accounts.
    EXPECT_EQ(call(u"Edit_Cashier;1"_s,
                   with(cashier(u"ENC-1"_s, u"open"_s), {{u"Chr_Id"_s, id}, {u"Chr_Famil"_s, u"احمدي"_s}})),
              CashierEdited);
    const QString edited =
        value(uR"sql(SELECT Chr_Pass FROM Cashier WHERE Chr_Id = :Id)sql"_s, {{u"Id"_s, id}});
    // The edit sent a new password, so the new one must match and the old one must stop matching.
    EXPECT_TRUE(engine::pwdCompare(u"open"_s, edited));
    EXPECT_FALSE(engine::pwdCompare(u"sesame"_s, edited));
    // Needs no WHERE: this test's database holds one cashier.
    EXPECT_EQ(
        value(
            uR"sql(SELECT a.Acc_Name FROM Cashier c JOIN Accounting_Code a ON a.Acc_Code = c.Chr_AccCode)sql"_s),
        u"صندوقدار علي احمدي"_s);
}

TEST_P(PosProceduresTest, EditCashierRefusesAnotherCashiersUserName)
{
    const qint64 one = newCashier(cashier(u"ENC-1"_s));
    const qint64 two = newCashier(cashier(u"ENC-2"_s));
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);
    // An edit needs a password as well, so leaving it empty is refused. The last case keeps the
    // cashier's own user name, which must not be taken for a duplicate.
    const struct {
        const char* what;
        qint64 id;
        QString user;
        QString password;
        int expected;
    } cases[] = {
        {"user name of the other", one, u"ENC-2"_s, u"x"_s, EditCashierUserTaken},
        {"a cashier gone", 999, u"ENC-9"_s, u"x"_s, EditCashierMissing},
        {"no password", one, u"ENC-1"_s, QString(), EditCashierFailed},
        {"its own user name", one, u"ENC-1"_s, u"x"_s, CashierEdited},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"Edit_Cashier;1"_s, with(cashier(c.user, c.password), {{u"Chr_Id"_s, c.id}})),
                  c.expected);
        // Cashier one is read after every case, including the edit of id 999, so a refused edit
        // that wrote to the wrong row would show.
        EXPECT_EQ(value(uR"sql(SELECT Chr_Username FROM Cashier WHERE Chr_Id = :Id)sql"_s, {{u"Id"_s, one}}),
                  u"ENC-1"_s);
    }
}

TEST_P(PosProceduresTest, TwoConnectionsCreatingOneUserNameOneIsRefused)
{
    std::vector<int> answers(2);
    std::vector<std::string> errors(2);
    // Both threads send the very same set, so whichever comes second meets the user name already
    // stored.
    auto workstation = [this, &answers, &errors](int which) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            answers[size_t(which)] = c->call(u"New_Cashier;1"_s, cashier(u"ENC-1"_s)).returnValue;
        } catch (const std::exception& e) {
            errors[size_t(which)] = e.what();
        }
    };
    std::thread t1(workstation, 0);
    std::thread t2(workstation, 1);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    std::sort(answers.begin(), answers.end());
    // As with the stations, the order of arrival is left open and the sorted pair is compared.
    EXPECT_EQ(answers, (std::vector<int>{CashierUserTaken, CashierCreated}));
    EXPECT_EQ(rows("Cashier"), 1);
    // One account under each heading, both the winner's. Accounts left behind by the refused call
    // would bring the count to 3 or 4.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE P_Code IN (:C, :S))sql"_s,
                    {{u"C"_s, kCashierHeading}, {u"S"_s, kSubAddHeading}}),
              2);
}

TEST_P(PosProceduresTest, DelCashierAnswersEachUseAndRemovesItsAccounts)
{
    workShiftAndInvoiceTables();
    const qint64 shifted = newCashier(cashier(u"ENC-1"_s));
    const qint64 invoiced = newCashier(cashier(u"ENC-2"_s));
    const qint64 free = newCashier(cashier(u"ENC-3"_s));
    db->exec(
        uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Ch_Id, Chr_Id, PS_IsActive) VALUES (1, 1, :C, 1))sql"_s,
        {{u"C"_s, shifted}});
    // Here too the invoice holds a code, Chr_Code, while the work shift above holds the id.
    db->exec(
        uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode, Cash_Code,
            Cashier_Code)
        SELECT 1, 1, 1, '2025-03-21 09:00:00', '1404/01/01', 1, '1', '1', Chr_Code FROM Cashier WHERE Chr_Id = :C)sql"_s,
        {{u"C"_s, invoiced}});
    // Read before the delete, since the account codes cannot be found through the cashier once its
    // row is gone. UNION drops duplicates, so a size of 2 also shows that the two accounts differ.
    const QStringList accounts = column(uR"sql(
        SELECT Chr_AccCode FROM Cashier WHERE Chr_Id = :C UNION SELECT Chr_SubAddAccCode FROM Cashier WHERE Chr_Id = :C)sql"_s,
                                        {{u"C"_s, free}});
    ASSERT_EQ(accounts.size(), 2);
    const struct {
        const char* what;
        qint64 id;
        int expected;
    } cases[] = {
        {"in a work shift", shifted, CashierInWorkShift},
        {"on an invoice", invoiced, CashierHasInvoices},
        {"no such cashier", 999, DelCashierFailed},
        {"deleted", free, CashierDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"Del_Cashier;1"_s, {{u"Chr_Id"_s, c.id}}), c.expected);
    }
    EXPECT_EQ(rows("Cashier"), 2);
    // Deleting the cashier must take both of its accounts out of the chart.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code IN (:A, :B))sql"_s,
                    {{u"A"_s, accounts[0]}, {u"B"_s, accounts[1]}}),
              0);
}

// ---- Cashier groups -----------------------------------------------------------------------------------

TEST_P(PosProceduresTest, CashierGroupsAnswerEachCode)
{
    // Only the first set is valid. The other three fail on a blank name, on a capability one
    // character short, and on one with the right length but an x in it.
    const struct {
        const char* what;
        engine::Params values;
        int expected;
    } creations[] = {
        {"created", group(u"عصر"_s), CashierGroupCreated},
        {"no name", group(u" "_s), CashierGroupFailed},
        {"capability of 19 characters", group(u"عصر"_s, u"1010000000000000000"_s), CashierGroupFailed},
        {"capability of other letters", group(u"عصر"_s, u"1010000000000000000x"_s), CashierGroupFailed},
    };
    for (const auto& c : creations) {
        SCOPED_TRACE(c.what);
        // Counted per case, because prepareYear's group and the one made by the first case are
        // already in the table.
        const qint64 groups = rows("CashierGroup");
        EXPECT_EQ(call(u"New_CashierGroup;1"_s, c.values), c.expected);
        EXPECT_EQ(rows("CashierGroup"), groups + (c.expected == CashierGroupCreated ? 1 : 0));
    }
    // The missing id gets an otherwise valid set, and the bad capability goes to an existing
    // group, so each code has one cause.
    EXPECT_EQ(call(u"Edit_CashierGroup;1"_s,
                   with(group(u"شب"_s, u"11111111111111111111"_s), {{u"ChrG_Id"_s, 999}})),
              EditCashierGroupMissing);
    EXPECT_EQ(call(u"Edit_CashierGroup;1"_s, with(group(u"شب"_s, u"111"_s), {{u"ChrG_Id"_s, groupId}})),
              EditCashierGroupFailed);
    EXPECT_EQ(call(u"Edit_CashierGroup;1"_s,
                   with(group(u"شب"_s, u"11111111111111111111"_s), {{u"ChrG_Id"_s, groupId}})),
              CashierGroupEdited);
    EXPECT_EQ(value(uR"sql(SELECT ChrG_Name || ChrG_Capability FROM CashierGroup WHERE ChrG_Id = :G)sql"_s,
                    {{u"G"_s, groupId}}),
              u"شب11111111111111111111"_s);

    // cashier() puts the new cashier in groupId, which is what blocks the delete that follows.
    ASSERT_GT(newCashier(cashier(u"ENC-1"_s)), 0);
    EXPECT_EQ(call(u"Del_CashierGroup;1"_s, {{u"ChrG_Id"_s, groupId}}), CashierGroupHasCashiers);
    EXPECT_EQ(call(u"Del_CashierGroup;1"_s, {{u"ChrG_Id"_s, 999}}), DelCashierGroupFailed);
    // The newest group is the one from the "created" case, which has no cashiers, so its delete
    // goes through.
    const qint64 empty = db->scalar(uR"sql(SELECT MAX(ChrG_Id) FROM CashierGroup)sql"_s).toLongLong();
    EXPECT_EQ(call(u"Del_CashierGroup;1"_s, {{u"ChrG_Id"_s, empty}}), CashierGroupDeleted);
}

// ---- Schedules and turns ------------------------------------------------------------------------------

TEST_P(PosProceduresTest, NewScheduleTakesItsTurnsAndRefusesOverlappingRanges)
{
    // The second turn starts a second after the first ends. Starting at 12:00:00 as well would
    // count as an overlap.
    tmpTurns({{"صبح", "08:00:00", "12:00:00"}, {"عصر", "12:00:01", "16:00:00"}});
    const qint64 spring = newSchedule(schedule("2024-03-20", "2024-06-20"));
    ASSERT_GT(spring, 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_Pos_Schedule WHERE P_RowId = :H)sql"_s, {{u"H"_s, spring}}),
              2);
    // PDate gives the Persian date: 2024-03-20 is the first day of 1403.
    EXPECT_EQ(value(uR"sql(SELECT PDate(PS_AzDate) FROM H_Pos_Schedule WHERE Row_Id = :H)sql"_s,
                    {{u"H"_s, spring}}),
              u"1403/01/01"_s);

    // Empties the turn list so that the cases below are decided by their dates alone. The last of
    // them also shows that a schedule may be created without turns.
    prepareTmpDSchedule(*db);
    // Both ends belong to a range. With spring ending on 2024-06-20, a start on that day overlaps
    // and a start on 2024-06-21 does not; a range of one day, with equal ends, is allowed.
    const struct {
        const char* what;
        const char* from;
        const char* to;
        int expected;
    } cases[] = {
        {"touching its end", "2024-06-20", "2024-07-01", ScheduleOverlaps},
        {"touching its start", "2024-03-01", "2024-03-20", ScheduleOverlaps},
        {"inside it", "2024-04-01", "2024-04-10", ScheduleOverlaps},
        {"containing it", "2024-03-01", "2024-07-01", ScheduleOverlaps},
        {"end before start", "2024-08-02", "2024-08-01", ScheduleFailed},
        {"one day, after it", "2024-06-21", "2024-06-21", ScheduleCreated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 schedules = rows("H_Pos_Schedule");
        const qint64 got = newSchedule(schedule(c.from, c.to));
        // newSchedule gives an id on success, so a positive result is turned back into the code
        // before comparing.
        EXPECT_EQ(got > 0 ? ScheduleCreated : int(got), c.expected);
        EXPECT_EQ(rows("H_Pos_Schedule"), schedules + (c.expected == ScheduleCreated ? 1 : 0));
    }
    // Overlapping turns in the list refuse the schedule and write none of it.
    tmpTurns({{"صبح", "08:00:00", "12:00:00"}, {"ظهر", "10:00:00", "14:00:00"}});
    // The dates tried next, in 2025, meet no stored schedule, so only the turns 08:00–12:00 and
    // 10:00–14:00 can be the reason. The answer is the general failure code, not ScheduleOverlaps,
    // which is about dates.
    const qint64 turns = rows("D_Pos_Schedule");
    EXPECT_EQ(newSchedule(schedule("2025-01-01", "2025-02-01")), ScheduleFailed);
    EXPECT_EQ(rows("D_Pos_Schedule"), turns);
}

TEST_P(PosProceduresTest, EditScheduleRefusesARangeMeetingAnotherAndNotItself)
{
    // No turns are wanted here; the schedules are made from an empty list.
    prepareTmpDSchedule(*db);
    const qint64 spring = newSchedule(schedule("2024-03-20", "2024-06-20"));
    const qint64 autumn = newSchedule(schedule("2024-09-22", "2024-12-20", u"پاييز"_s));
    ASSERT_GT(spring, 0);
    ASSERT_GT(autumn, 0);
    // Autumn starts on 2024-09-22: ending spring on that day is refused, and ending it on
    // 2024-09-21 is accepted. Both accepted ranges meet spring's own stored range, which the check
    // must leave out.
    const struct {
        const char* what;
        qint64 id;
        const char* from;
        const char* to;
        int expected;
    } cases[] = {
        {"inside another", spring, "2024-10-01", "2024-10-05", EditScheduleOverlaps},
        {"containing another", spring, "2024-03-20", "2024-12-31", EditScheduleOverlaps},
        {"touching another", spring, "2024-03-20", "2024-09-22", EditScheduleOverlaps},
        {"a schedule gone", 999, "2025-01-01", "2025-01-02", EditScheduleMissing},
        {"its own range, shorter", spring, "2024-03-21", "2024-06-19", ScheduleEdited},
        {"touching no other", spring, "2024-03-20", "2024-09-21", ScheduleEdited},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"Edit_Pos_Schedule;1"_s, with(schedule(c.from, c.to), {{u"Row_Id"_s, c.id}})),
                  c.expected);
    }
    // The end date from the last accepted case, stored with a midnight time.
    EXPECT_EQ(value(uR"sql(SELECT PS_TaDate FROM H_Pos_Schedule WHERE Row_Id = :H)sql"_s, {{u"H"_s, spring}}),
              u"2024-09-21 00:00:00"_s);
}

TEST_P(PosProceduresTest, TurnsAreAddedAndEditedWithoutOverlapNotCountingTheTurnItself)
{
    tmpTurns({{"صبح", "08:00:00", "12:00:00"}});
    const qint64 h = newSchedule(schedule("2024-03-20", "2024-06-20"));
    ASSERT_GT(h, 0);
    // The schedule has just the one turn at this point, so the query needs no order.
    const qint64 morning =
        db->scalar(uR"sql(SELECT Row_Id FROM D_Pos_Schedule WHERE P_RowId = :H)sql"_s, {{u"H"_s, h}})
            .toLongLong();
    // The list is sound in itself; it fails because 10:00–14:00 meets the stored turn 08:00–12:00.
    tmpTurns({{"ظهر", "10:00:00", "14:00:00"}});
    EXPECT_EQ(call(u"New_Pos_Turns;1"_s, {{u"P_RowId"_s, h}}), TurnsFailed);
    // An empty list is an error when adding turns, though New_Pos_Schedule accepts one.
    tmpTurns({});
    EXPECT_EQ(call(u"New_Pos_Turns;1"_s, {{u"P_RowId"_s, h}}), TurnsFailed);
    tmpTurns({{"عصر", "12:00:01", "16:00:00"}});
    // The list is not filled again for the next call, so a refusal for a missing schedule must
    // leave TmpDSchedule as it was.
    EXPECT_EQ(call(u"New_Pos_Turns;1"_s, {{u"P_RowId"_s, 999}}), TurnsScheduleMissing);
    EXPECT_EQ(call(u"New_Pos_Turns;1"_s, {{u"P_RowId"_s, h}}), TurnsCreated);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_Pos_Schedule WHERE P_RowId = :H)sql"_s, {{u"H"_s, h}}), 2);

    const auto edit = [&](qint64 id, const char* from, const char* to) {
        return call(u"Edit_Pos_Turn;1"_s, {{u"Row_Id"_s, id},
                                           {u"PS_DName"_s, u"صبح"_s},
                                           {u"PS_AzTime"_s, QString::fromLatin1(from)},
                                           {u"Ps_TaTime"_s, QString::fromLatin1(to)}});
    };
    EXPECT_EQ(edit(morning, "07:00:00", "11:59:59"), TurnEdited); // meets only its own old times
    // Meets the afternoon turn, which starts at 12:00:01.
    EXPECT_EQ(edit(morning, "09:00:00", "13:00:00"), EditTurnOverlaps);
    EXPECT_EQ(edit(morning, "25:00:00", "26:00:00"), EditTurnFailed);
    EXPECT_EQ(edit(999, "01:00:00", "02:00:00"), EditTurnMissing);
    // Still the times of the one accepted edit, so none of the three refusals changed the turn.
    EXPECT_EQ(value(uR"sql(SELECT PS_AzTime || Ps_TaTime FROM D_Pos_Schedule WHERE Row_Id = :Id)sql"_s,
                    {{u"Id"_s, morning}}),
              u"07:00:0011:59:59"_s);
}

TEST_P(PosProceduresTest, DelPScheduleAnswersEachUseOfItsTurns)
{
    workShiftAndInvoiceTables();
    tmpTurns(
        {{"صبح", "08:00:00", "12:00:00"}, {"عصر", "12:00:01", "16:00:00"}, {"شب", "16:00:01", "20:00:00"}});
    const qint64 h = newSchedule(schedule("2024-03-20", "2024-06-20"));
    ASSERT_GT(h, 0);
    // Each of the three turns gets a part of its own: the first is used by a work shift, the
    // second by a row in Pos_ShiftH, and the third is left free.
    const QStringList turns = column(
        uR"sql(SELECT Row_Id FROM D_Pos_Schedule WHERE P_RowId = :H ORDER BY Row_Id)sql"_s, {{u"H"_s, h}});
    ASSERT_EQ(turns.size(), 3);
    db->exec(
        uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Ch_Id, Chr_Id, PS_IsActive) VALUES (:T, 1, 1, 1))sql"_s,
        {{u"T"_s, turns[0]}});
    // No check on this table is registered in this test; the one behind TurnInShift comes with the
    // shift tables' own module.
    db->exec(uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PS_DRowID) VALUES (1, :T))sql"_s, {{u"T"_s, turns[1]}});
    // Type 1 deletes a whole schedule by HRow, and Type 0 one turn by DRow; the id that does not
    // apply is passed as NULL.
    const auto del = [&](int type, const QVariant& h, const QVariant& d) {
        return call(u"Del_PSchedule;1"_s, {{u"Type"_s, type}, {u"HRow"_s, h}, {u"DRow"_s, d}});
    };
    // One used turn out of three is enough to hold back the whole schedule.
    EXPECT_EQ(del(1, h, QVariant()), ScheduleTurnsInWorkShift);
    EXPECT_EQ(del(0, QVariant(), turns[0]), TurnInWorkShift);
    EXPECT_EQ(del(0, QVariant(), turns[1]), TurnInShift);
    EXPECT_EQ(del(0, QVariant(), 999), DelScheduleFailed);
    EXPECT_EQ(del(1, 999, QVariant()), DelScheduleFailed);
    EXPECT_EQ(rows("D_Pos_Schedule"), 3);
    EXPECT_EQ(del(0, QVariant(), turns[2]), ScheduleDeleted);
    EXPECT_EQ(rows("D_Pos_Schedule"), 2);
    // Removes the one thing that held back the schedule. The Pos_ShiftH row stays and does not
    // stop the delete by schedule, though it stopped the delete of its single turn above.
    db->exec(uR"sql(DELETE FROM Pos_WorkShift)sql"_s);
    EXPECT_EQ(del(1, h, QVariant()), ScheduleDeleted);
    EXPECT_EQ(rows("H_Pos_Schedule"), 0);
    // The two turns that were left go with their schedule.
    EXPECT_EQ(rows("D_Pos_Schedule"), 0);
}

// Runs the TEST_P cases above once for each engine, which they receive through GetParam(). The
// test below needs no database and is a plain TEST.
OUTLET_ON_ALL_ENGINES(PosProceduresTest);

TEST(PosTurnOverlap, FollowsTheStoredRule)
{
    // The first two times are one turn and the next two the other. Ends are inclusive: a start at
    // 12:00:00 meets a turn ending at 12:00:00, and a start at 12:00:01 does not.
    const struct {
        const char* what;
        const char* a;
        const char* t;
        const char* s;
        const char* e;
        bool overlaps;
    } cases[] = {
        {"ends inside", "08:00:00", "12:00:00", "10:00:00", "14:00:00", true},
        {"contains", "08:00:00", "12:00:00", "09:00:00", "10:00:00", true},
        {"starts inside", "11:00:00", "15:00:00", "10:00:00", "12:00:00", true},
        {"starts at the other's end", "12:00:00", "16:00:00", "08:00:00", "12:00:00", true},
        {"a second after", "12:00:01", "16:00:00", "08:00:00", "12:00:00", false},
        {"wholly before", "06:00:00", "07:59:59", "08:00:00", "12:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(turnsOverlap(QString::fromLatin1(c.a), QString::fromLatin1(c.t), QString::fromLatin1(c.s),
                               QString::fromLatin1(c.e)),
                  c.overlaps);
    }
    // The last second of the day is the latest time accepted; 24:00:00 is not a turn time, and the
    // hour needs both digits.
    EXPECT_TRUE(isTurnTime(u"23:59:59"_s));
    EXPECT_FALSE(isTurnTime(u"24:00:00"_s));
    EXPECT_FALSE(isTurnTime(u"8:00:00"_s));
}

} // namespace
