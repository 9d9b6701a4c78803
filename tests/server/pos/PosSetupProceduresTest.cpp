// The card-terminal bindings, work-shift assignments, baskets and touch keys on both engines: each
// writer's codes as a table with nothing written on a refusal, two workstations meeting on one binding
// and on the sixth touch group, the lists the forms read (free banks by Vi_Bank, free stations, basket
// items by Vi_Kala), the seeded basket keys and the in-use refusals these tables add.

#include "server/parties/PartiesFixture.h"

#include "server/core/Visibility.h"
#include "server/goods/GoodsServer.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/invoices/InvoicesServer.h"
#include "server/pos/PosProcedures.h"
#include "server/pos/PosServer.h"
#include "server/pos/PosSetupLists.h"
#include "server/pos/PosSetupProcedures.h"
#include "server/treasury/TreasuryServer.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

// Holds the seed data and helpers for the tests below, which compare a procedure's answer code
// with the rows it leaves in the database. Stations, banks, cashiers and turns are inserted with
// plain SQL, so a test does not depend on the writers of those tables, while the procedures under
// test go through call or db->call. Baskets take a second path: sabad fills TmpSabad on the
// fixture's connection, and New_PosKey reads its lines from there, so sabad has to run before the
// call. The list queries are run through column, which reduces a result to one field for
// comparison.
class PosSetupTest : public PartiesFixture
{
public:
    // The servers are registered before the base SetUp, and the SQL comes after it because it
    // needs the inherited db. A failed ASSERT in here makes GoogleTest skip the test body, so no
    // test runs on half of the seed.
    void SetUp() override
    {
        server::goods::registerGoodsServer();
        server::treasury::registerTreasuryServer();
        server::invoices::registerInvoicesServer();
        registerPosServer();
        PartiesFixture::SetUp();
        // The invoice and shift tables as their subsystems make them, for the refusals another suite of
        // this executable may have registered over them.
        db->exec(uR"sql(CREATE TABLE IF NOT EXISTS Pos_ShiftH (PSh_ID INT, PS_DRowID INT))sql"_s);
        db->exec(uR"sql(CREATE TABLE IF NOT EXISTS H_Tillery (R_ID INT, Cash_Code VARCHAR(10),
            Cashier_Code VARCHAR(10)))sql"_s);
        // The unit, the group and the item group are made before the items because item() writes
        // unit 1 and group 10023 as literals. The group 10 has to exist before 10023 is made under
        // it.
        ASSERT_EQ(call(u"New_Unit"_s, {{u"Sn_UnitID"_s, 0},
                                       {u"U_Name"_s, u"عدد"_s},
                                       {u"U_PointFlag"_s, false},
                                       {u"Tax_UnitID"_s, QString()}}),
                  1);
        ASSERT_EQ(call(u"New_Kala_Group;1"_s, {{u"GI_Name"_s, u"لبنيات"_s},
                                               {u"Readonly"_s, false},
                                               {u"NewCode"_s, u"10"_s},
                                               {u"GI_Pic"_s, QVariant()},
                                               {u"GI_PicType"_s, QVariant()}}),
                  1);
        ASSERT_EQ(call(u"New_Kala_Item;1"_s, {{u"KG_Code"_s, u"10"_s},
                                              {u"KI_Name"_s, u"شير"_s},
                                              {u"NewCode"_s, u"10023"_s},
                                              {u"KI_Pic"_s, QVariant()},
                                              {u"KI_PicType"_s, QVariant()}}),
                  1);
        // The four items differ in the flags the tests turn on: K1 and K2 are counted and active,
        // KW is weighed and so may take 2.5 on a touch key, and KX is inactive and drops out of
        // the lists offered.
        item(u"K1"_s, u"شير"_s, 0, 1);
        item(u"K2"_s, u"پنير"_s, 0, 1);
        item(u"KW"_s, u"گوشت"_s, 1, 1);
        item(u"KX"_s, u"ماست"_s, 0, 0);
        // User 7 has ALL in both lists, while user 8 is limited to the items K1 and KW and the
        // bank B1. Running one query for both users shows whether it applies the visibility lists.
        user(7, u"ALL"_s, u"ALL"_s);
        user(8, u"K1,KW"_s, u"B1"_s);
    }

    // The user code is the item code with U- in front, so K1 is stored with U-K1. As the two never
    // match, a test can tell which of them a list returned.
    void item(const QString& code, const QString& name, int weighed, int active)
    {
        db->exec(
            uR"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Point_Flag, Active, K_PrRe, K_CodeUser)
            VALUES (:C, :N, '10023', 1, :W, :A, 50000, :U))sql"_s,
            {{u"C"_s, code}, {u"N"_s, name}, {u"W"_s, weighed}, {u"A"_s, active}, {u"U"_s, u"U-"_s + code}});
    }
    // Both lists hold either the word ALL or codes joined by commas without spaces, such as K1,KW.
    void user(int code, const QString& viKala, const QString& viBank)
    {
        db->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Kala, Vi_Bank) VALUES (:C, :N, :K, :B))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, u"u%1"_s.arg(code)}, {u"K"_s, viKala}, {u"B"_s, viBank}});
    }
    // Answers the generated Ch_Id, found again through the code, so a code should be used once per
    // test. Both keys are needed: New_CashP2P names a station by Ch_Code, while Del_Cash and
    // New_Pos_WorkShift take the Ch_Id.
    qint64 station(const QString& code)
    {
        db->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES (:C, :N, :P))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, u"صندوق "_s + code}, {u"P"_s, u"PC-"_s + code}});
        return count(uR"sql(SELECT Ch_Id FROM Cash WHERE Ch_Code = :C)sql"_s, {{u"C"_s, code}});
    }
    // The defaults describe a cashier that New_Pos_WorkShift accepts. A test passes active 0 or
    // another kind to get a refusal, changing one property at a time.
    qint64 cashier(const QString& code, int active = 1, const QString& kind = u"P"_s)
    {
        db->exec(uR"sql(
            INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_IsActive, Chr_Kind)
            VALUES (:C, 'علي', :F, :U, 'x', :A, :K))sql"_s,
                 {{u"C"_s, code},
                  {u"F"_s, u"رضايي "_s + code},
                  {u"U"_s, u"ENC-"_s + code},
                  {u"A"_s, active},
                  {u"K"_s, kind}});
        return count(uR"sql(SELECT Chr_Id FROM Cashier WHERE Chr_Code = :C)sql"_s, {{u"C"_s, code}});
    }
    // A schedule with one turn; answers the turn's Row_Id.
    qint64 turn(const QString& name, const char* from, const char* to)
    {
        db->exec(uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
            VALUES (:N, '2025-03-21 00:00:00', '2025-06-21 00:00:00'))sql"_s,
                 {{u"N"_s, u"زمانبندي "_s + name}});
        // The new head's key is read back as the highest Row_Id, which holds because nothing else
        // inserts schedules between the two statements. The turn's own key is fetched the same way
        // below.
        const qint64 head = count(uR"sql(SELECT MAX(Row_Id) FROM H_Pos_Schedule)sql"_s);
        db->exec(
            uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
            VALUES (:H, :N, :F, :T))sql"_s,
            {{u"H"_s, head}, {u"N"_s, name}, {u"F"_s, QLatin1String(from)}, {u"T"_s, QLatin1String(to)}});
        return count(uR"sql(SELECT MAX(Row_Id) FROM D_Pos_Schedule)sql"_s);
    }
    // A binding refers to the bank by its account, not by B_Code, so the account given here is the
    // one to pass to binding(). The code also ends up in the bank's name, which the list of bound
    // terminals shows.
    void bank(const QString& code, const QString& account)
    {
        db->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code)
            VALUES (:C, :N, 'مرکزي', :C, :A))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, u"بانک "_s + code}, {u"A"_s, account}});
    }
    // Parameters that New_CashP2P accepts as they are, provided the station and the account exist.
    // Refusal cases replace one field of it, so the answer can be put down to that field. The baud
    // rate is null unless given.
    static engine::Params binding(const QString& station, const QString& account,
                                  const QVariant& baud = QVariant())
    {
        return {{u"Ch_Code"_s, station},     {u"Bank_Acc"_s, account},         {u"P2P_Kind"_s, u"PA"_s},
                {u"P2P_PortKind"_s, u"L"_s}, {u"P2P_PortID"_s, u"10.0.0.7"_s}, {u"P2P_BaudRate"_s, baud},
                {u"P2P_IsActive"_s, true}};
    }
    // Keeps the rows in the order of the query, so comparing with a QStringList also checks the
    // sorting. A null cell becomes a null QString, which Qt treats as equal to an empty one; the
    // touch key test relies on this for keys without an item.
    QStringList column(const QString& sql, const engine::Params& p, const QString& field)
    {
        const auto r = db->query(sql, p);
        QStringList out;
        const int at = r.columnIndex(field);
        for (const auto& row : r.rows)
            out << row[at].toString();
        return out;
    }
    // The station and the cashier go in by their generated ids and the turn by its D_Pos_Schedule
    // row, not by the codes or names used to create them.
    engine::Params assignment(qint64 ch, qint64 chr, qint64 t)
    {
        return {{u"Ch_Id"_s, ch}, {u"Chr_Id"_s, chr}, {u"PS_DRowID"_s, t}, {u"PS_IsActive"_s, true}};
    }
    // States the whole content of the basket being edited: a second call replaces the lines of the
    // first, and an empty list leaves a basket without lines. The item code also serves as the
    // user code, since the tests look at codes, quantities and prices.
    void sabad(std::initializer_list<std::tuple<const char*, double, qint64>> lines)
    {
        prepareTmpSabad(*db);
        for (const auto& [code, qty, price] : lines)
            db->exec(uR"sql(INSERT INTO TmpSabad (K_Code, K_UserCode, K_Name, K_Price, K_Qty)
                VALUES (:C, :C, 'x', :P, :Q))sql"_s,
                     {{u"C"_s, QLatin1String(code)}, {u"P"_s, price}, {u"Q"_s, qty}});
    }
    // The key is the Row_Id of a row in Pos_Key_Redifinition. With edit false the call asks for a
    // new basket and is refused on a key that has one; with edit true it replaces what the key
    // holds. The two flags are given different values so that swapping them would show.
    static engine::Params basket(qint64 key, const QString& name = u"صبحانه"_s, bool edit = false)
    {
        return {{u"B_Name"_s, name},
                {u"Row"_s, key},
                {u"B_Takhfifable"_s, true},
                {u"B_FormaulAble"_s, false},
                {u"Edit"_s, edit}};
    }
    // Renders the stored lines as one string, for example K1:2,KW:0.125, and as an empty string
    // when the key has none. Sorting by code makes the result independent of insertion order, and
    // QString::number writes 2.0 as 2.
    QString basketLines(qint64 key)
    {
        QStringList lines;
        for (const auto& row : db->query(uR"sql(SELECT K_Code, K_Qty FROM Pos_Basket WHERE Pr_Row_Id = :K
            ORDER BY K_Code)sql"_s,
                                         {{u"K"_s, key}})
                                   .rows)
            lines << row[0].toString() + u':' + QString::number(row[1].toDouble());
        return lines.join(u',');
    }
    // Uses db->call because the new key comes back as an output parameter, which the plain answer
    // code does not carry. A null Group_ID lets the procedure choose the key. The result is the
    // new id on success and the refusal code otherwise, so callers check for a value above 0
    // before using it as an id.
    qint64 newGroup(const QString& name)
    {
        const auto r =
            db->call(u"New_TouchGroup;1"_s, {{u"Group_ID"_s, QVariant()}, {u"Group_Name"_s, name}});
        return r.returnValue == TouchGroupCreated ? r.output(u"Group_ID"_s).toLongLong() : r.returnValue;
    }
    // The index counts from 0 in tkk_RID order. It keeps pointing at the same key during a test
    // because setting or emptying a key updates its row and does not remove it.
    qint64 keyOf(qint64 group, int index)
    {
        return db
            ->query(uR"sql(SELECT tkk_RID FROM TouchKeyKala WHERE Group_ID = :G ORDER BY tkk_RID)sql"_s,
                    {{u"G"_s, group}})
            .rows.at(index)
            .at(0)
            .toLongLong();
    }
    // A null item with quantity 0 empties the key.
    int setKey(qint64 key, const QVariant& item, double qty)
    {
        return call(u"Set_TouchKey;1"_s, {{u"tkk_RID"_s, key}, {u"K_Code"_s, item}, {u"K_Qty"_s, qty}});
    }
};

// ---- Card terminals -----------------------------------------------------------------------------------

TEST_P(PosSetupTest, NewCashP2PAnswersEachCodeAndARefusalWritesNothing)
{
    station(u"1"_s);
    bank(u"B1"_s, u"10010001"_s);
    // The order of the cases matters. The refusals come first, while the table is still empty,
    // then the one that stores, and last the repeat that needs the stored row to collide with.
    const struct {
        const char* what;
        engine::Params change;
        int expected;
    } cases[] = {
        {"no account (an empty free-bank list)", {{u"Bank_Acc"_s, QString()}}, CashP2PFailed},
        {"an account of no bank", {{u"Bank_Acc"_s, u"99999999"_s}}, CashP2PFailed},
        {"no such station", {{u"Ch_Code"_s, u"9"_s}}, CashP2PFailed},
        {"an unknown kind", {{u"P2P_Kind"_s, u"XX"_s}}, CashP2PFailed},
        {"an unknown link", {{u"P2P_PortKind"_s, u"U"_s}}, CashP2PFailed},
        {"no port", {{u"P2P_PortID"_s, u" "_s}}, CashP2PFailed},
        {"a number that is none", {{u"P2P_BaudRate"_s, u"9600x"_s}}, CashP2PFailed},
        {"stored", {}, CashP2PStored},
        {"the account bound to the station again", {{u"P2P_Kind"_s, u"SA"_s}}, CashP2PBound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"New_CashP2P;1"_s, with(binding(u"1"_s, u"10010001"_s), c.change)), c.expected);
        // After a failed case the table must still be empty. The stored case brings it to one row,
        // and the refused repeat must leave it at one.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash_P2P)sql"_s), c.expected == CashP2PFailed ? 0 : 1);
    }
    // The repeat sent SA for the same station and account, so finding PA here shows that it did
    // not overwrite the first binding.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash_P2P WHERE P2P_Kind = 'PA')sql"_s), 1);
}

TEST_P(PosSetupTest, AnEmptyNumberBoxStoresANullBaudRate)
{
    station(u"1"_s);
    bank(u"B1"_s, u"10010001"_s);
    bank(u"B2"_s, u"10010002"_s);
    bank(u"B3"_s, u"10010003"_s);
    // Three forms of the baud rate go in: a null variant, an empty string as a cleared number box
    // gives, and the number 2000. The first two have to end up the same in the table.
    ASSERT_EQ(call(u"New_CashP2P;1"_s, binding(u"1"_s, u"10010001"_s)), CashP2PStored);
    ASSERT_EQ(call(u"New_CashP2P;1"_s, binding(u"1"_s, u"10010002"_s, u""_s)), CashP2PStored);
    ASSERT_EQ(call(u"New_CashP2P;1"_s, binding(u"1"_s, u"10010003"_s, 2000)), CashP2PStored);
    // COALESCE spells out a NULL as the word null, so a baud rate stored as 0 or as an empty text
    // would not pass for one that is absent.
    EXPECT_EQ(column(uR"sql(SELECT B_AccCode || '=' || COALESCE(CAST(P2P_BaudRate AS TEXT), 'null') AS V
        FROM Cash_P2P ORDER BY B_AccCode)sql"_s,
                     {}, u"V"_s),
              (QStringList{u"10010001=null"_s, u"10010002=null"_s, u"10010003=2000"_s}));
}

TEST_P(PosSetupTest, TwoConnectionsBindingOneAccountToOneStationOneIsRefused)
{
    station(u"1"_s);
    bank(u"B1"_s, u"10010001"_s);
    std::vector<int> answers(2);
    std::vector<std::string> errors(2);
    // Each thread opens its own connection, as two workstations would, and writes to its own slot
    // of the vectors, so no lock is needed. Exceptions are caught inside because one leaving a
    // thread function ends the whole process; the text is kept and asserted after the join.
    auto workstation = [this, &answers, &errors](int which) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            answers[size_t(which)] = c->call(u"New_CashP2P;1"_s, binding(u"1"_s, u"10010001"_s)).returnValue;
        } catch (const std::exception& e) {
            errors[size_t(which)] = e.what();
        }
    };
    std::thread t1(workstation, 0);
    std::thread t2(workstation, 1);
    t1.join();
    t2.join();
    // The errors are checked before the answers, because a thread that threw leaves its answer at
    // the initial 0, which would otherwise be read as a code.
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Either thread may win, so the answers are sorted before comparing. The expected pair is
    // therefore in ascending order of the codes, not in order of arrival.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{CashP2PBound, CashP2PStored}));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash_P2P)sql"_s), 1);
}

TEST_P(PosSetupTest, FreeBanksFollowTheBindingsAndTheUsersBankList)
{
    station(u"1"_s);
    station(u"2"_s);
    bank(u"B1"_s, u"10010001"_s);
    bank(u"B2"_s, u"10010002"_s);
    // Runs the query for a user and a station together, since a bank is left out for either of two
    // reasons: it is already bound to that station, or it is not on the user's list.
    const auto free = [&](int user, const QString& st) {
        return column(freeBanksSql(),
                      server::core::visibilityParams(QString::number(user), {{u"Ch_Code"_s, st}}),
                      u"B_Code"_s);
    };
    EXPECT_EQ(free(7, u"1"_s), (QStringList{u"B1"_s, u"B2"_s}));
    // User 8 sees B1 alone; an unknown user sees nothing.
    EXPECT_EQ(free(8, u"1"_s), QStringList{u"B1"_s});
    EXPECT_EQ(free(99, u"1"_s), QStringList());
    // Binding B1 takes it off station 1's list for both users. User 7 still has B2, while user 8,
    // who sees B1 alone, is left with an empty list.
    ASSERT_EQ(call(u"New_CashP2P;1"_s, binding(u"1"_s, u"10010001"_s)), CashP2PStored);
    EXPECT_EQ(free(7, u"1"_s), QStringList{u"B2"_s});
    EXPECT_EQ(free(8, u"1"_s), QStringList());
    // The other station keeps both.
    EXPECT_EQ(free(7, u"2"_s), (QStringList{u"B1"_s, u"B2"_s}));
    EXPECT_EQ(column(boundTerminalsSql(), {{u"Ch_Code"_s, u"1"_s}}, u"B_Name"_s), QStringList{u"بانک B1"_s});
    // One binding exists at this point, so count can be used to read its key. The second delete of
    // the same key must report it missing, and the bank must be free again for both users
    // afterwards.
    const qint64 row = count(uR"sql(SELECT Chp2p_rID FROM Cash_P2P)sql"_s);
    EXPECT_EQ(call(u"Del_CashP2P;1"_s, {{u"Row"_s, row}}), CashP2PDeleted);
    EXPECT_EQ(call(u"Del_CashP2P;1"_s, {{u"Row"_s, row}}), DelCashP2PMissing);
    EXPECT_EQ(free(7, u"1"_s), (QStringList{u"B1"_s, u"B2"_s}));
    EXPECT_EQ(free(8, u"1"_s), QStringList{u"B1"_s});
}

// ---- Work shifts --------------------------------------------------------------------------------------

TEST_P(PosSetupTest, AStationGivenInATurnLeavesOnlyThatCashiersFreeListThere)
{
    const qint64 s1 = station(u"1"_s);
    const qint64 s2 = station(u"2"_s);
    const qint64 ali = cashier(u"1"_s);
    const qint64 reza = cashier(u"2"_s);
    const qint64 morning = turn(u"صبح"_s, "08:00:00", "12:00:00");
    const qint64 evening = turn(u"عصر"_s, "14:00:00", "18:00:00");
    // One assignment is enough to test all three parts of the key, because the checks below change
    // the cashier and the turn one at a time.
    ASSERT_EQ(call(u"New_Pos_WorkShift;1"_s, assignment(s1, ali, morning)), WorkShiftStored);
    const auto free = [&](qint64 chr, qint64 t) {
        return column(freeStationsSql(), {{u"Chr_Id"_s, chr}, {u"Turn"_s, t}}, u"Ch_Id"_s);
    };
    // The station is withheld from the same cashier in the same turn. Another cashier may still be
    // given it in that turn, and the same cashier may have it in another turn.
    EXPECT_EQ(free(ali, morning), QStringList{QString::number(s2)});
    EXPECT_EQ(free(reza, morning), (QStringList{QString::number(s1), QString::number(s2)}));
    EXPECT_EQ(free(ali, evening), (QStringList{QString::number(s1), QString::number(s2)}));
    EXPECT_EQ(column(workShiftsSql(), {{u"Turn"_s, morning}, {u"Chr_Code"_s, u"1"_s}}, u"Ch_Code"_s),
              QStringList{u"1"_s});
    EXPECT_EQ(column(workShiftsSql(), {{u"Turn"_s, evening}, {u"Chr_Code"_s, u"1"_s}}, u"Ch_Code"_s),
              QStringList());
}

TEST_P(PosSetupTest, NewPosWorkShiftAnswersEachCode)
{
    const qint64 s1 = station(u"1"_s);
    const qint64 ali = cashier(u"1"_s);
    const qint64 resting = cashier(u"2"_s, 0);
    const qint64 office = cashier(u"3"_s, 1, u"O"_s);
    const qint64 morning = turn(u"صبح"_s, "08:00:00", "12:00:00");
    // The refusals run before the stored case so that their row count is 0. The last case repeats
    // the stored triple and must leave the single row as it is.
    const struct {
        const char* what;
        engine::Params p;
        int expected;
        qint64 rows;
    } cases[] = {
        {"an inactive cashier", assignment(s1, resting, morning), WorkShiftFailed, 0},
        {"a cashier of another kind", assignment(s1, office, morning), WorkShiftFailed, 0},
        {"no such station", assignment(999, ali, morning), WorkShiftFailed, 0},
        {"no such turn", assignment(s1, ali, 999), WorkShiftFailed, 0},
        {"stored", assignment(s1, ali, morning), WorkShiftStored, 1},
        {"the same station, cashier and turn", assignment(s1, ali, morning), WorkShiftTaken, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"New_Pos_WorkShift;1"_s, c.p), c.expected);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Pos_WorkShift)sql"_s), c.rows);
    }
    // The count helper reads a single value, here the active flag of the only row, to show that
    // PS_IsActive arrived as true.
    EXPECT_EQ(count(uR"sql(SELECT PS_IsActive FROM Pos_WorkShift)sql"_s), 1);
    const qint64 row = count(uR"sql(SELECT Row_Id FROM Pos_WorkShift)sql"_s);
    EXPECT_EQ(call(u"Del_PWorkShift;1"_s, {{u"Row"_s, row}}), WorkShiftDeleted);
    // Deleting the same row again finds nothing and must answer with a failure, not with a second
    // success.
    EXPECT_EQ(call(u"Del_PWorkShift;1"_s, {{u"Row"_s, row}}), DelWorkShiftFailed);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Pos_WorkShift)sql"_s), 0);
}

TEST_P(PosSetupTest, BindingsAndAssignmentsKeepTheirStationCashierAndTurn)
{
    // The three stations are one bound to a terminal, one in a work shift and one free, so each of
    // the two refusals of Del_Cash is met on its own.
    const qint64 bound = station(u"1"_s);
    const qint64 shifted = station(u"2"_s);
    const qint64 free = station(u"3"_s);
    bank(u"B1"_s, u"10010001"_s);
    ASSERT_EQ(call(u"New_CashP2P;1"_s, binding(u"1"_s, u"10010001"_s)), CashP2PStored);
    const qint64 ali = cashier(u"1"_s);
    const qint64 reza = cashier(u"2"_s);
    const qint64 morning = turn(u"صبح"_s, "08:00:00", "12:00:00");
    const qint64 unused = turn(u"عصر"_s, "14:00:00", "18:00:00");
    ASSERT_EQ(call(u"New_Pos_WorkShift;1"_s, assignment(shifted, ali, morning)), WorkShiftStored);
    // turn() answers the turn's key alone, but deleting a whole schedule needs the key of its
    // head, which the turn carries in P_RowId.
    const qint64 morningSchedule =
        count(uR"sql(SELECT P_RowId FROM D_Pos_Schedule WHERE Row_Id = :T)sql"_s, {{u"T"_s, morning}});
    // The refusals stand next to a free row of the same kind that can be deleted, so a procedure
    // that refuses everything would fail too. For Del_PSchedule, Type 1 deletes a schedule by HRow
    // and Type 0 a single turn by DRow, with the other key null.
    const struct {
        const char* what;
        QString procedure;
        engine::Params p;
        int expected;
    } cases[] = {
        {"a station with a card terminal", u"Del_Cash;1"_s, {{u"Row"_s, bound}}, CashHasCardTerminals},
        {"a station in a work shift", u"Del_Cash;1"_s, {{u"Row"_s, shifted}}, CashInWorkShift},
        {"a free station", u"Del_Cash;1"_s, {{u"Row"_s, free}}, CashDeleted},
        {"a cashier in a work shift", u"Del_Cashier;1"_s, {{u"Chr_Id"_s, ali}}, CashierInWorkShift},
        {"a free cashier", u"Del_Cashier;1"_s, {{u"Chr_Id"_s, reza}}, CashierDeleted},
        {"a schedule whose turn is in a work shift",
         u"Del_PSchedule;1"_s,
         {{u"Type"_s, 1}, {u"HRow"_s, morningSchedule}, {u"DRow"_s, QVariant()}},
         ScheduleTurnsInWorkShift},
        {"a turn in a work shift",
         u"Del_PSchedule;1"_s,
         {{u"Type"_s, 0}, {u"HRow"_s, QVariant()}, {u"DRow"_s, morning}},
         TurnInWorkShift},
        {"a free turn",
         u"Del_PSchedule;1"_s,
         {{u"Type"_s, 0}, {u"HRow"_s, QVariant()}, {u"DRow"_s, unused}},
         ScheduleDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(c.procedure, c.p), c.expected);
    }
    // One free row of each kind was deleted and the refused ones stayed: three stations become 2,
    // two cashiers become 1 and two turns become 1.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash)sql"_s), 2);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cashier)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_Pos_Schedule)sql"_s), 1);
}

// ---- Baskets ------------------------------------------------------------------------------------------

TEST_P(PosSetupTest, TheSeedMakesOneBasketKeyPerShortcutLetter)
{
    const QStringList titles = column(
        uR"sql(SELECT Pos_KeyTitle FROM Pos_Key_Redifinition WHERE Pos_IsBasket = 1 ORDER BY Row_Id)sql"_s,
        {}, u"Pos_KeyTitle"_s);
    // Compares with the list in the code, so both content and order of the seed must agree. The
    // letters a to z come first, at positions 0 to 25.
    EXPECT_EQ(titles, basketKeyTitles());
    EXPECT_EQ(titles.first(), u"a"_s);
    EXPECT_EQ(titles.at(25), u"z"_s);
    // Persian and Arabic keyboards produce different characters for letters that look alike, such
    // as the two final forms of ye, so both have to be present as keys of their own.
    for (const QString& persian : {u"پ"_s, u"چ"_s, u"ژ"_s, u"گ"_s, u"ک"_s, u"آ"_s, u"ا"_s, u"ي"_s, u"ى"_s})
        EXPECT_TRUE(titles.contains(persian)) << persian.toStdString();
    for (const QString& none : {u"A"_s, u"×"_s, u"ـ"_s, u"é"_s})
        EXPECT_FALSE(titles.contains(none)) << none.toStdString();
    // Titles are lower-case and none repeats.
    for (const QString& t : titles)
        EXPECT_EQ(t, t.toLower());
    // A set drops repeats, so equal sizes mean that no title occurs twice.
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
}

TEST_P(PosSetupTest, NewPosKeyAnswersEachCodeAndARefusalWritesNothing)
{
    // A key row that exists but is not marked as a basket key, for the case that must be refused
    // because of the mark and not because the row is absent.
    db->exec(
        uR"sql(INSERT INTO Pos_Key_Redifinition (Row_Id, Pos_KeyTitle, Pos_IsBasket) VALUES (500, 'F5', 0))sql"_s);
    // The lines are given as a function, not as data, because they have to be put into TmpSabad
    // just before their own case is called. Filling them while the table is built would leave the
    // last set for all cases.
    const struct {
        const char* what;
        std::function<void(PosSetupTest&)> lines;
        engine::Params p;
        int expected;
    } cases[] = {
        {"no lines", [](PosSetupTest& t) { t.sabad({}); }, basket(1), PosKeyFailed},
        {"no name",
         [](PosSetupTest& t) {
             t.sabad({{"K1", 1, 10000}});
         },
         basket(1, u" "_s), PosKeyFailed},
        {"a key that is no basket key",
         [](PosSetupTest& t) {
             t.sabad({{"K1", 1, 10000}});
         },
         basket(500), PosKeyFailed},
        {"an unknown item",
         [](PosSetupTest& t) {
             // K1 is a valid line, so this shows that one unknown item refuses the whole basket
             // and the good line is not stored on its own.
             t.sabad({{"K1", 1, 10000}, {"NONE", 1, 10000}});
         },
         basket(1), PosKeyFailed},
        {"a quantity of 0",
         [](PosSetupTest& t) {
             t.sabad({{"K1", 0, 10000}});
         },
         basket(1), PosKeyFailed},
        {"a price of 0",
         [](PosSetupTest& t) {
             t.sabad({{"K1", 1, 0}});
         },
         basket(1), PosKeyFailed},
        {"stored",
         [](PosSetupTest& t) {
             // A weighed item may have a fractional quantity in a basket. 0.125 has an exact
             // binary form, so it comes back from the database as the same text.
             t.sabad({{"K1", 2, 10000}, {"KW", 0.125, 90000}});
         },
         basket(1), PosKeyStored},
        {"a new basket on a key that carries one",
         [](PosSetupTest& t) {
             t.sabad({{"K2", 1, 10000}});
         },
         basket(1, u"ديگر"_s), PosKeyTaken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.lines(*this);
        EXPECT_EQ(call(u"New_PosKey;1"_s, c.p), c.expected);
        // The failing cases run before anything is stored and must leave key 1 empty. The taken
        // case expects the lines of the basket before it, so K2 must not have been added or put in
        // their place.
        EXPECT_EQ(basketLines(1), c.expected == PosKeyFailed ? u""_s : u"K1:2,KW:0.125"_s);
    }
    // The refused basket had another name, so the first name standing alone here shows that the
    // key's row was not changed either.
    EXPECT_EQ(column(basketListSql(), {}, u"P_BasketName"_s), QStringList{u"صبحانه"_s});
    // Packs both flags into one number: true for the first and false for the second gives 1 * 10 +
    // 0 = 10. Swapped flags would give 1.
    EXPECT_EQ(
        count(
            uR"sql(SELECT B_Takhfifable * 10 + B_FormaulAble FROM Pos_Key_Redifinition WHERE Row_Id = 1)sql"_s),
        10);
    // The key with a basket leaves the free keys; every basket key stays among all of them.
    EXPECT_FALSE(column(basketKeysSql(true), {}, u"Row_Id"_s).contains(u"1"_s));
    EXPECT_TRUE(column(basketKeysSql(false), {}, u"Row_Id"_s).contains(u"1"_s));
}

TEST_P(PosSetupTest, ABasketEditReplacesItsLinesAndAFailedEditKeepsTheOld)
{
    sabad({{"K1", 2, 10000}, {"K2", 1, 20000}});
    ASSERT_EQ(call(u"New_PosKey;1"_s, basket(3)), PosKeyStored);
    // The edit's lines hold an item that is gone: the old basket stays whole.
    sabad({{"KW", 1.5, 90000}, {"GONE", 1, 10000}});
    // KW is valid and would be stored if the lines were written one by one. Afterwards both the
    // old lines and the old name must be there, so the edit either happens as a whole or not at
    // all.
    EXPECT_EQ(call(u"New_PosKey;1"_s, basket(3, u"تغيير"_s, true)), PosKeyFailed);
    EXPECT_EQ(basketLines(3), u"K1:2,K2:1"_s);
    EXPECT_EQ(column(basketListSql(), {}, u"P_BasketName"_s), QStringList{u"صبحانه"_s});
    sabad({{"KW", 1.5, 90000}});
    EXPECT_EQ(call(u"New_PosKey;1"_s, basket(3, u"تغيير"_s, true)), PosKeyStored);
    // K1 and K2 are gone, which shows that an edit replaces the lines and does not merge them with
    // the old ones.
    EXPECT_EQ(basketLines(3), u"KW:1.5"_s);
    EXPECT_EQ(column(basketListSql(), {}, u"P_BasketName"_s), QStringList{u"تغيير"_s});
    // The first delete removes the basket's lines and the second finds no basket on the key and
    // fails. The key's own row is not deleted.
    EXPECT_EQ(call(u"Del_PosBasket;1"_s, {{u"Row"_s, 3}}), PosBasketDeleted);
    EXPECT_EQ(call(u"Del_PosBasket;1"_s, {{u"Row"_s, 3}}), DelPosBasketFailed);
    EXPECT_EQ(basketLines(3), u""_s);
    // The key stays, free for the next basket.
    EXPECT_TRUE(column(basketKeysSql(true), {}, u"Row_Id"_s).contains(u"3"_s));
    EXPECT_EQ(column(basketListSql(), {}, u"Row_Id"_s), QStringList());
}

TEST_P(PosSetupTest, BasketItemsLeaveOutTheBasketsLinesAndWhatTheUserMayNotSee)
{
    sabad({{"K2", 1, 10000}});
    const int properties = 0;
    // With CodeKind UC the K_UserCode column shows the user's own code, which is why the expected
    // values carry the U- prefix. The touch item test asks for AC and gets the plain item codes.
    const auto offered = [&](int user) {
        return column(basketItemsSql(properties),
                      server::core::visibilityParams(QString::number(user),
                                                     {{u"CodeKind"_s, u"UC"_s}, {u"NameKind"_s, u"KN"_s}}),
                      u"K_UserCode"_s);
    };
    // The lines already in the basket are filtered by the user's item list as well, so user 8 does
    // not see the K2 line although it is in TmpSabad.
    const auto lines = [&](int user) {
        return column(basketLinesSql(), server::core::visibilityParams(QString::number(user)), u"K_Code"_s);
    };
    // K2 is in the basket, KX inactive; user 8 sees K1 and KW only.
    for (int user : {7, 8}) {
        // Both users get the same two items here, but for different reasons: user 7 lacks K2
        // because it is in the basket, user 8 also because it is not on the list. Emptying the
        // basket below separates the two. The comparison uses sets, so the order is left open.
        const QStringList list = offered(user);
        EXPECT_EQ(QSet<QString>(list.begin(), list.end()), (QSet<QString>{u"U-K1"_s, u"U-KW"_s})) << user;
    }
    EXPECT_EQ(lines(7), QStringList{u"K2"_s});
    EXPECT_EQ(lines(8), QStringList());
    db->exec(uR"sql(DELETE FROM TmpSabad)sql"_s);
    EXPECT_TRUE(offered(7).contains(u"U-K2"_s));
    EXPECT_FALSE(offered(8).contains(u"U-K2"_s));
}

// ---- Touch keys ---------------------------------------------------------------------------------------

TEST_P(PosSetupTest, SixTouchGroupsAtMostEachWithTwentyFourEmptyKeys)
{
    for (int i = 1; i <= 5; ++i)
        ASSERT_GT(newGroup(u"گروه %1"_s.arg(i)), 0);
    const qint64 sixth = newGroup(u"گروه 6"_s);
    ASSERT_GT(sixth, 0);
    // The seventh group is refused, and the counts that follow show that neither a group nor any
    // keys were left behind by the attempt.
    EXPECT_EQ(newGroup(u"گروه 7"_s), TouchGroupsAtLimit);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyGroup)sql"_s), kTouchGroupLimit);
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM TouchKeyKala WHERE Group_ID = :G AND K_Code IS NULL AND K_Qty = 0)sql"_s,
            {{u"G"_s, sixth}}),
        kTouchKeysPerGroup);
    // Six groups with 24 keys make 144 rows, the groups' keys being created together with the
    // group.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyKala)sql"_s), kTouchGroupLimit * kTouchKeysPerGroup);
    // The table is full at this point, so this answer also fixes the order of the checks: a blank
    // name is reported before the limit.
    EXPECT_EQ(call(u"New_TouchGroup;1"_s, {{u"Group_ID"_s, QVariant()}, {u"Group_Name"_s, u" "_s}}),
              TouchGroupNoName);
    // Makes room for one group, so that the next call is refused for its id and not for the limit.
    EXPECT_EQ(call(u"Del_TouchGroup;1"_s, {{u"Group_ID"_s, sixth}}), TouchGroupDeleted);
    // Here the caller gives the id itself instead of null, and it is one that an earlier group
    // already holds.
    EXPECT_EQ(call(u"New_TouchGroup;1"_s, {{u"Group_ID"_s, 1}, {u"Group_Name"_s, u"تکرار"_s}}),
              TouchGroupIdTaken);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyGroup)sql"_s), kTouchGroupLimit - 1);
}

TEST_P(PosSetupTest, TwoConnectionsRacingForTheSixthTouchGroupGetOne)
{
    // Five groups leave exactly one place, so both threads can find room when they look, yet only
    // one of them may take it.
    for (int i = 1; i <= 5; ++i)
        ASSERT_GT(newGroup(u"گروه %1"_s.arg(i)), 0);
    std::vector<int> answers(2);
    std::vector<std::string> errors(2);
    // Built like the card terminal race: a connection per thread, a slot per thread, and
    // exceptions carried back as text because they must not leave the thread.
    auto workstation = [this, &answers, &errors](int which) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            answers[size_t(which)] =
                c->call(u"New_TouchGroup;1"_s,
                        {{u"Group_ID"_s, QVariant()}, {u"Group_Name"_s, u"ايستگاه %1"_s.arg(which)}})
                    .returnValue;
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
    // Sorted, because it is not known which workstation wins. One is told of the limit and the
    // other gets the group.
    EXPECT_EQ(answers, (std::vector<int>{TouchGroupsAtLimit, TouchGroupCreated}));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyGroup)sql"_s), kTouchGroupLimit);
    // The loser must not leave keys without a group, so the total has to match six complete
    // groups.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyKala)sql"_s), kTouchGroupLimit * kTouchKeysPerGroup);
}

TEST_P(PosSetupTest, TouchKeysHoldAnItemOncePerGroupAndKeepTheirPlaceWhenEmptied)
{
    const qint64 drinks = newGroup(u"نوشيدني"_s);
    const qint64 dairy = newGroup(u"لبنيات"_s);
    // The cases build on one another and must keep their order: K1 is put on the first key, and
    // the following three test it against another key of the group, another group and its own key.
    // The key ids are looked up once, before any of the calls run.
    const struct {
        const char* what;
        qint64 key;
        QVariant item;
        double qty;
        int expected;
    } cases[] = {
        {"an item", keyOf(drinks, 0), u"K1"_s, 3, TouchKeySet},
        {"the same item on another key of the group", keyOf(drinks, 1), u"K1"_s, 1, TouchKeyItemInGroup},
        {"the same item in another group", keyOf(dairy, 0), u"K1"_s, 1, TouchKeySet},
        {"the item again on its own key", keyOf(drinks, 0), u"K1"_s, 4, TouchKeySet},
        {"2.5 of a weighed item", keyOf(drinks, 2), u"KW"_s, 2.5, TouchKeySet},
        {"2.5 of a counted item", keyOf(drinks, 3), u"K2"_s, 2.5, TouchKeyFailed},
        {"an inactive item", keyOf(drinks, 3), u"KX"_s, 1, TouchKeyFailed},
        {"a negative quantity", keyOf(drinks, 3), u"K2"_s, -1, TouchKeyFailed},
        {"no such key", 99999, u"K2"_s, 1, TouchKeyFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(setKey(c.key, c.item, c.qty), c.expected);
    }
    const auto keys = [&](qint64 group) {
        return column(touchKeysSql(), {{u"Group_ID"_s, group}}, u"K_Code"_s);
    };
    // The second and fourth keys were the targets of refused calls and have to be empty still,
    // while the first and third hold what was set.
    EXPECT_EQ(keys(drinks).mid(0, 4), (QStringList{u"K1"_s, QString(), u"KW"_s, QString()}));
    // The quantity is multiplied by 10 because count answers a whole number: 2.5 is read as 25,
    // and a value cut to 2 would show as 20.
    EXPECT_EQ(count(uR"sql(SELECT K_Qty * 10 FROM TouchKeyKala WHERE tkk_RID = :R)sql"_s,
                    {{u"R"_s, keyOf(drinks, 2)}}),
              25);
    // Emptying keeps the key: 24 keys, the emptied one with no item and quantity 0.
    EXPECT_EQ(setKey(keyOf(drinks, 0), QVariant(), 0), TouchKeySet);
    EXPECT_EQ(keys(drinks).size(), kTouchKeysPerGroup);
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM TouchKeyKala WHERE tkk_RID = :R AND K_Code IS NULL AND K_Qty = 0)sql"_s,
            {{u"R"_s, keyOf(drinks, 0)}}),
        1);
    // The same call was refused while the first key held K1. It succeeds now, so emptying a key
    // also releases its item for the rest of the group.
    EXPECT_EQ(setKey(keyOf(drinks, 1), u"K1"_s, 1), TouchKeySet);
    EXPECT_EQ(call(u"Edit_TouchGroup;1"_s, {{u"Group_ID"_s, dairy}, {u"Group_Name"_s, u"شيري"_s}}),
              TouchGroupRenamed);
    EXPECT_EQ(call(u"Edit_TouchGroup;1"_s, {{u"Group_ID"_s, 999}, {u"Group_Name"_s, u"x"_s}}),
              TouchGroupMissing);
    // The renamed group keeps its place after the older one, and the refused rename of group 999
    // did not create a group.
    EXPECT_EQ(column(touchGroupsSql(), {}, u"tkg_GName"_s), (QStringList{u"نوشيدني"_s, u"شيري"_s}));
    // Deleting a group deletes its keys.
    EXPECT_EQ(call(u"Del_TouchGroup;1"_s, {{u"Group_ID"_s, drinks}}), TouchGroupDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyKala WHERE Group_ID = :G)sql"_s, {{u"G"_s, drinks}}),
              0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyKala WHERE Group_ID = :G)sql"_s, {{u"G"_s, dairy}}),
              kTouchKeysPerGroup);
}

TEST_P(PosSetupTest, TouchItemsAreTheActiveItemsTheUserMaySee)
{
    // Returns a set, so the test fixes which items are offered and leaves their order open. KX is
    // inactive and is absent even for user 7, who may see all items.
    const auto items = [&](int user) {
        const auto list =
            column(touchItemsSql(0),
                   server::core::visibilityParams(QString::number(user),
                                                  {{u"CodeKind"_s, u"AC"_s}, {u"NameKind"_s, u"KN"_s}}),
                   u"K_UserCode"_s);
        return QSet<QString>(list.begin(), list.end());
    };
    EXPECT_EQ(items(7), (QSet<QString>{u"K1"_s, u"K2"_s, u"KW"_s}));
    EXPECT_EQ(items(8), (QSet<QString>{u"K1"_s, u"KW"_s}));
}

TEST_P(PosSetupTest, DelKalaRefusesAnItemOnABasketOrATouchKey)
{
    // K1 is used by a stored basket and K2 by a touch key, so the two kinds of reference are
    // tested apart from each other, although both are answered with the same code.
    sabad({{"K1", 1, 10000}});
    ASSERT_EQ(call(u"New_PosKey;1"_s, basket(1)), PosKeyStored);
    const qint64 group = newGroup(u"نوشيدني"_s);
    ASSERT_EQ(setKey(keyOf(group, 0), u"K2"_s, 1), TouchKeySet);
    for (const char* code : {"K1", "K2"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(call(u"Del_Kala;1"_s, {{u"K_Code"_s, QLatin1String(code)}}),
                  server::goods::KalaHasMovements);
    }
    // KX is on neither a basket nor a touch key and can be deleted, which leaves three of the four
    // seeded items.
    EXPECT_EQ(call(u"Del_Kala;1"_s, {{u"K_Code"_s, u"KX"_s}}), server::goods::KalaDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaId)sql"_s), 3);
}

} // namespace

// Supplies the engine parameter for the TEST_P bodies above. Without an instantiation GoogleTest
// would run none of them.
OUTLET_ON_ALL_ENGINES(PosSetupTest);
