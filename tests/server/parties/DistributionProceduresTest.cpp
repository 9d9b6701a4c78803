// The distribution network on both engines: visitor codes and agreement numbers taken in the storing
// transaction, the agents, tasks and visit tasks, the agreements' date overlaps and numbers, the commission
// ranges' overlaps and kinds (a refused replacement keeps the old range), and the sales of a region.

#include "PartiesFixture.h"

#include "server/Modules.h"
#include "server/parties/DistributionProcedures.h"
#include "server/parties/RegionSales.h"
#include "server/parties/VisitorAgreements.h"

#include "base/Currency.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::parties;

namespace
{

// Each TEST_P below runs on this fixture. SetUp stores only the lookup rows, so a test creates the
// visitors, agreements and regions it needs, and the codes it expects count up from empty tables.
// The helpers fill every parameter of a procedure with an acceptable value, which lets a test
// change one value and attribute the refusal to it.
class DistributionProceduresTest : public PartiesFixture
{
public:
    void SetUp() override
    {
        server::registerServerModules();
        PartiesFixture::SetUp();
        // The last column splits the kinds: 1 and 2 are OT, which immediate agreements take, and
        // 11 to 14 are OC, which only the ranges of end-of-period agreements take. Four OC kinds
        // are needed because an agreement may give each kind to one range only. Renumbering them
        // breaks the expected texts further down.
        db->exec(uR"sql(
            INSERT INTO WageKind (WK_ID, WK_Name, WK_KindOfCalc, WK_BaseOfDecision, WK_ShapeOfCalc, WK_TimeOfCalc)
            VALUES (1, 'درصد فاکتور', 'Y', 'F', 'D', 'OT'), (2, 'پلکاني', 'P', 'F', 'D', 'OT'),
                   (11, 'پايان دوره الف', 'Y', 'F', 'D', 'OC'), (12, 'پايان دوره ب', 'Y', 'F', 'P', 'OC'),
                   (13, 'پايان دوره ج', 'Y', 'F', 'P', 'OC'), (14, 'پايان دوره د', 'Y', 'F', 'P', 'OC'))sql"_s);
        // Kind 2 differs from the others in its 'A', and it is the one whose agents lose their
        // telephone numbers. There is no kind 9, which the agent test relies on.
        db->exec(uR"sql(
            INSERT INTO VA_Kind (VAGK_ID, VAGK_Name, VAGK_Kind, VAGK_Type)
            VALUES (1000, 'ويزيت', 'H', 'V'), (1, 'راننده', 'H', 'D'), (2, 'خودرو', 'A', 'C'))sql"_s);
    }

    // The code may be empty, which asks the procedure to pick one. Telephone and title are left
    // empty on purpose: saving still succeeds, so they are optional, unlike the mobile number.
    // With isNew false the same parameters change an existing visitor.
    engine::Params visitor(const QString& code, bool isNew = true)
    {
        return {{u"V_Code"_s, code},        {u"New"_s, isNew ? 1 : 0},    {u"V_Name"_s, u"بازارياب"_s},
                {u"V_Famil"_s, u"پدر"_s},   {u"V_NCode"_s, u"0012"_s},    {u"V_Tel"_s, QString()},
                {u"V_Mobile"_s, u"0912"_s}, {u"V_Address"_s, u"تهران"_s}, {u"V_Title"_s, QString()},
                {u"V_IsActive"_s, 1}};
    }
    // Returns the code the procedure reports as stored, not the one passed in, so an automatically
    // taken code can be checked. A refusal comes back as its return value in text, which then
    // shows up in the failed comparison.
    QString saveVisitor(const QString& code)
    {
        const auto r = db->call(u"VX_Save_Visitor;1"_s, visitor(code));
        return r.returnValue == VisitorSaved ? r.output(u"V_Code"_s).toString()
                                             : QString::number(r.returnValue);
    }
    // The wage kind follows from calc: an OT agreement gets kind 1, any other a null kind, because
    // an end-of-period agreement gets its kinds through its ranges. An empty number asks the
    // procedure to take the next one.
    engine::Params agreement(const QString& visitorCode, const QString& number, const QString& from,
                             const QString& to, const QString& calc = u"OT"_s)
    {
        return {{u"VCode"_s, visitorCode},
                {u"AgreeCode"_s, number},
                {u"AzDate"_s, from},
                {u"TaDate"_s, to},
                {u"V_KindOfWageID"_s, calc == u"OT" ? QVariant(1) : QVariant()},
                {u"AgreeNote"_s, QString()},
                {u"fixWage"_s, QVariant::fromValue(Currency::fromUnits(1000000))},
                {u"PaidPeriodKind"_s, u"M"_s},
                {u"PaidPeriodQty"_s, 1},
                {u"CalcType"_s, calc},
                {u"SaleTargetInPeriod"_s, 0},
                {u"OC_TargetTerm"_s, u"FO"_s},
                {u"OC_TermValue"_s, QVariant()},
                {u"OC_ValueKind"_s, 1}};
    }
    // Gives the return value only. A test that needs the number taken has to use db->call and read
    // the AgreeCode output.
    int newAgreement(const engine::Params& p) { return call(u"New_VisitorAgreemnet;1"_s, p); }
    // A null replaced value adds a range; a VaOc_rid asks for that row to be replaced. The whole
    // result is returned because callers need the new row's VaOc_rid as well as the return value.
    engine::ProcResult range(qint64 agreementNumber, double from, double to, int wage, const QString& groups,
                             const QVariant& replaced = {})
    {
        return db->call(u"New_VisitorAgreemnetOC;1"_s, {{u"VAgreeCode"_s, agreementNumber},
                                                        {u"AzValue"_s, from},
                                                        {u"TaValue"_s, to},
                                                        {u"WageID"_s, wage},
                                                        {u"GuyGroupList"_s, groups},
                                                        {u"VaOc_rid"_s, replaced}});
    }
};

TEST_P(DistributionProceduresTest, VisitorCodesAreProposedAndTakenInTheStoringTransaction)
{
    // Proposal on an empty table, then after stored codes; a code left empty takes the next one.
    EXPECT_EQ(nextVisitorCode(*db), 1001);
    // The proposal above reserved nothing, so the first save with an empty code still receives
    // 1001.
    EXPECT_EQ(saveVisitor(QString()), u"1001");
    // A chosen code may leave a gap. The next proposal is then 1501, one above the highest stored
    // code, and 1002 to 1499 are not filled.
    EXPECT_EQ(saveVisitor(u"1500"_s), u"1500");
    // Asking through the procedure stores nothing either, which is why the save that follows gets
    // the same 1501.
    EXPECT_EQ(db->call(u"VX_NextVisitorCode;1"_s, {}).output(u"V_Code"_s).toString(), u"1501");
    EXPECT_EQ(saveVisitor(QString()), u"1501");

    // 1500 was stored above. The others break the form of a code: 1000000 is one more than the
    // highest accepted value, 12a is not a number and 0 is too low.
    const struct {
        QString code;
        int expected;
    } refusals[] = {
        {u"1500"_s, VisitorCodeTaken},
        {u"1000000"_s, VisitorCodeInvalid},
        {u"12a"_s, VisitorCodeInvalid},
        {u"0"_s, VisitorCodeInvalid},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(call(u"VX_Save_Visitor;1"_s, visitor(r.code)), r.expected) << r.code.toStdString();
    // The upper limit itself is accepted, which together with the refused 1000000 fixes the
    // boundary.
    EXPECT_EQ(saveVisitor(u"999999"_s), u"999999");
    // Code 2000 is valid and free, so the emptied mobile number is the only possible reason for
    // the refusal.
    auto incomplete = visitor(u"2000"_s);
    incomplete.insert(u"V_Mobile"_s, QString());
    EXPECT_EQ(call(u"VX_Save_Visitor;1"_s, incomplete), VisitorIncomplete);
    // The four rows are 1001, 1500, 1501 and 999999; none of the refused saves left a row behind.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Visitor)sql"_s), 4);

    // A change keeps the code; an unknown code is refused.
    auto changed = visitor(u"1001"_s, false);
    changed.insert(u"V_Name"_s, u"نام نو"_s);
    changed.insert(u"V_IsActive"_s, 0);
    EXPECT_EQ(call(u"VX_Save_Visitor;1"_s, changed), VisitorSaved);
    EXPECT_EQ(column(uR"sql(SELECT V_Name || '/' || V_IsActive FROM Visitor WHERE V_Code = '1001')sql"_s),
              QStringList{u"نام نو/0"_s});
    // 3000 is a valid, free code, yet a change does not turn into an insert when its visitor is
    // absent.
    EXPECT_EQ(call(u"VX_Save_Visitor;1"_s, visitor(u"3000"_s, false)), VisitorMissing);
}

TEST_P(DistributionProceduresTest, AVisitorWithAnAgreementOrARegionIsNotDeleted)
{
    // One visitor for each outcome: 1001 gets an agreement, 1002 a region, and 1003 stays without
    // either.
    ASSERT_EQ(saveVisitor(u"1001"_s), u"1001");
    ASSERT_EQ(saveVisitor(u"1002"_s), u"1002");
    ASSERT_EQ(saveVisitor(u"1003"_s), u"1003");
    ASSERT_EQ(newAgreement(agreement(u"1001"_s, QString(), u"1403/01/01"_s, u"1403/06/31"_s)),
              AgreementCreated);
    // The region points at its visitor through GR_Visitor, and that reference alone must block the
    // deletion of 1002.
    db->exec(uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, GR_Visitor) VALUES (1, 'شمال', '1002'))sql"_s);
    EXPECT_EQ(call(u"VX_Del_Visitor;1"_s, {{u"V_Code"_s, u"1001"_s}}), VisitorHasAgreements);
    EXPECT_EQ(call(u"VX_Del_Visitor;1"_s, {{u"V_Code"_s, u"1002"_s}}), VisitorServesRegions);
    EXPECT_EQ(call(u"VX_Del_Visitor;1"_s, {{u"V_Code"_s, u"1003"_s}}), VisitorDeleted);
    // Deleting the same visitor again finds no row and has a return value of its own, so a caller
    // can tell it from a successful deletion.
    EXPECT_EQ(call(u"VX_Del_Visitor;1"_s, {{u"V_Code"_s, u"1003"_s}}), VisitorDeleteMissing);
}

TEST_P(DistributionProceduresTest, AgentsTasksAndVisitTasksAreStoredAndKeptConsistent)
{
    // A null VA_ID stores a new agent. The same text goes into telephone and mobile, so one
    // argument tests both. The whole result is returned because the visits need the new VA_ID.
    auto agent = [&](qint64 kind, const QString& name, const QString& tel) {
        return db->call(u"VX_Save_VisitAgent;1"_s, {{u"VA_ID"_s, QVariant()},
                                                    {u"VAGK_ID"_s, kind},
                                                    {u"VA_Name"_s, name},
                                                    {u"VA_NCode"_s, u"12ب345"_s},
                                                    {u"VA_ShCode"_s, u"88"_s},
                                                    {u"VA_Tel"_s, tel},
                                                    {u"VA_Mob"_s, tel},
                                                    {u"VA_Desc"_s, u"شرح"_s}});
    };
    const auto driver = agent(1, u"علي"_s, u"021"_s);
    ASSERT_EQ(driver.returnValue, DistributionSaved);
    // Equipment never keeps a telephone or mobile.
    const auto truck = agent(2, u"کاميون"_s, u"021"_s);
    ASSERT_EQ(truck.returnValue, DistributionSaved);
    // COALESCE turns NULL into '-', so the second row proves that the numbers given for the truck
    // were stored as NULL; an empty string would print nothing between the colons.
    EXPECT_EQ(column(uR"sql(
        SELECT VA_Name || ':' || COALESCE(VA_Tel, '-') || ':' || COALESCE(VA_Mob, '-') FROM VisitAgent ORDER BY VA_ID)sql"_s),
              (QStringList{u"علي:021:021"_s, u"کاميون:-:-"_s}));
    // The two refusals differ: kind 9 is not in VA_Kind, while kind 1 exists and only the name is
    // empty.
    EXPECT_EQ(agent(9, u"x"_s, QString()).returnValue, DistributionMissing);
    EXPECT_EQ(agent(1, QString(), QString()).returnValue, DistributionIncomplete);

    // Here a new row is asked for with Task_ID 0, where the agents and visits pass a null id.
    auto task = [&](qint64 kind, const QString& name) {
        return db->call(
            u"VX_Save_VATask;1"_s,
            {{u"Task_ID"_s, 0}, {u"VAGK_ID"_s, kind}, {u"Task_Name"_s, name}, {u"Task_Desc"_s, QString()}});
    };
    // The two tasks belong to different agent kinds, 1 and 2. That difference is what makes the
    // driver and the washing task a mismatch later.
    const auto deliver = task(1, u"تحويل"_s);
    const auto wash = task(2, u"شستشو"_s);
    ASSERT_EQ(deliver.returnValue, DistributionSaved);
    ASSERT_EQ(wash.returnValue, DistributionSaved);

    // The only party in the table, so a visit to party 7 is accepted and one to 99 is not.
    db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('7', 'مشتري', 0))sql"_s);
    auto visit = [&](const QString& date, const QVariant& agentId, const QVariant& taskId,
                     const QString& guy) {
        return call(u"VX_Save_VATaskSch;1"_s, {{u"TS_ID"_s, QVariant()},
                                               {u"TS_Date"_s, date},
                                               {u"VA_ID"_s, agentId},
                                               {u"Task_ID"_s, taskId},
                                               {u"Guy_Code"_s, guy},
                                               {u"TS_Desc"_s, QString()}});
    };
    const QVariant driverId = driver.output(u"VA_ID"_s), deliverId = deliver.output(u"Task_ID"_s);
    // The party is optional, as the second row shows, but one that is given must exist, as the
    // last row shows. Month 13 is refused as a date. In the fourth row both ids exist, but the
    // driver is of kind 1 and the task of kind 2.
    const struct {
        QString date;
        QVariant agent, task;
        QString guy;
        int expected;
    } visits[] = {
        {u"1403/02/10"_s, driverId, deliverId, u"7"_s, DistributionSaved},
        {u"1403/02/11"_s, driverId, deliverId, QString(), DistributionSaved},
        {u"1403/13/01"_s, driverId, deliverId, QString(), DistributionIncomplete},
        {u"1403/02/12"_s, driverId, wash.output(u"Task_ID"_s), QString(), DistributionMismatch},
        {u"1403/02/12"_s, driverId, deliverId, u"99"_s, DistributionMissing},
    };
    for (const auto& v : visits)
        EXPECT_EQ(visit(v.date, v.agent, v.task, v.guy), v.expected) << v.date.toStdString();
    // Only the first two visits were stored. They are also what keeps the driver and the delivery
    // task in use in the next two checks.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM VA_TaskSch)sql"_s), 2);
    EXPECT_EQ(call(u"VX_Del_VisitAgent;1"_s, {{u"VA_ID"_s, driverId}}), DistributionInUse);
    EXPECT_EQ(call(u"VX_Del_VATask;1"_s, {{u"Task_ID"_s, deliverId}}), DistributionInUse);
    // No visit names the truck, so it can go, although a task of its kind still exists; a task
    // alone does not hold an agent.
    EXPECT_EQ(call(u"VX_Del_VisitAgent;1"_s, {{u"VA_ID"_s, truck.output(u"VA_ID"_s)}}), DistributionDeleted);
}

TEST_P(DistributionProceduresTest, AgreementNumbersAreProposedAndTakenUnderTheLock)
{
    ASSERT_EQ(saveVisitor(u"1001"_s), u"1001");
    EXPECT_EQ(nextAgreeCode(*db), 1001);
    // Called directly because the number taken for the empty AgreeCode is read from the output.
    const auto first = db->call(u"New_VisitorAgreemnet;1"_s,
                                agreement(u"1001"_s, QString(), u"1402/01/01"_s, u"1402/03/31"_s));
    ASSERT_EQ(first.returnValue, AgreementCreated);
    EXPECT_EQ(first.output(u"AgreeCode"_s).toString(), u"1001");
    // The period begins the day after the first one ends, so the overlap rule does not interfere
    // with the check on numbers.
    ASSERT_EQ(newAgreement(agreement(u"1001"_s, u"1010"_s, u"1402/04/01"_s, u"1402/06/31"_s)),
              AgreementCreated);
    // The proposal is one above the highest number, 1010, and not the first free one, which would
    // be 1002.
    EXPECT_EQ(db->call(u"VX_NextAgreeCode;1"_s, {}).output(u"AgreeCode"_s).toLongLong(), 1011);
    // A row without a number counts as 1000.
    db->exec(uR"sql(DELETE FROM Visitor_Agreement)sql"_s);
    // Inserted directly to get a row whose AgreeCode is NULL. Counted as 1000 it leads to 1001,
    // the same proposal as for an empty table.
    db->exec(uR"sql(
        INSERT INTO Visitor_Agreement (AgreeID, V_Code, AgreeCode, AzDate, TaDate, CalcType)
        VALUES (90, '1001', NULL, '1401/01/01', '1401/01/31', 'OT'))sql"_s);
    EXPECT_EQ(nextAgreeCode(*db), 1001);
}

TEST_P(DistributionProceduresTest, AgreementsOfAVisitorMayNotShareADayAndNumbersAreUnique)
{
    ASSERT_EQ(saveVisitor(u"1001"_s), u"1001");
    ASSERT_EQ(saveVisitor(u"1002"_s), u"1002");
    ASSERT_EQ(newAgreement(agreement(u"1001"_s, u"1001"_s, u"1403/01/01"_s, u"1403/03/31"_s)),
              AgreementCreated);
    // The rows run in order against one database, and only the two created ones change it. Number
    // 1003 can therefore be tried three times and still be free for the fourth. Both ends of a
    // period belong to it: sharing 1403/03/31 is refused, starting on 1403/04/01 is not. The
    // fourth row has the days of visitor 1001's agreement but another visitor, so only the number
    // refuses it; numbers are unique across visitors. The last row shows that a one-day period is
    // valid.
    const struct {
        QString visitor, number, from, to, calc;
        int expected;
    } cases[] = {
        {u"1001"_s, u"1002"_s, u"1403/03/31"_s, u"1403/05/01"_s, u"OT"_s,
         AgreementOverlaps}, // shares its last day
        {u"1001"_s, u"1002"_s, u"1402/12/01"_s, u"1403/01/01"_s, u"OT"_s, AgreementOverlaps}, // its first day
        {u"1001"_s, u"1002"_s, u"1402/01/01"_s, u"1404/01/01"_s, u"OC"_s, AgreementOverlaps}, // covers it
        {u"1002"_s, u"1001"_s, u"1403/01/01"_s, u"1403/03/31"_s, u"OT"_s, AgreementNumberTaken},
        {u"1001"_s, u"1003"_s, u"1403/05/01"_s, u"1403/04/01"_s, u"OT"_s,
         AgreementFailed}, // ends before it starts
        {u"1001"_s, u"1003"_s, u"1403/13/01"_s, u"1403/12/01"_s, u"OT"_s, AgreementFailed},
        {u"9999"_s, u"1003"_s, u"1403/04/01"_s, u"1403/04/30"_s, u"OT"_s, AgreementFailed}, // no such visitor
        {u"1001"_s, u"1003"_s, u"1403/04/01"_s, u"1403/04/30"_s, u"OC"_s, AgreementCreated}, // the day after
        {u"1002"_s, u"1004"_s, u"1403/02/01"_s, u"1403/02/01"_s, u"OT"_s,
         AgreementCreated}, // another visitor
    };
    for (const auto& c : cases)
        EXPECT_EQ(newAgreement(agreement(c.visitor, c.number, c.from, c.to, c.calc)), c.expected)
            << c.number.toStdString() << " " << c.from.toStdString();
    // An immediate agreement needs an immediate commission kind.
    auto noKind = agreement(u"1002"_s, u"1005"_s, u"1404/01/01"_s, u"1404/01/31"_s);
    // The dates and the number are free, which leaves the missing kind as the reason for the
    // refusal.
    noKind.insert(u"V_KindOfWageID"_s, QVariant());
    EXPECT_EQ(newAgreement(noKind), AgreementFailed);
    // Kind 11 exists but is an OC kind, so being present in WageKind is not enough for an
    // immediate agreement.
    noKind.insert(u"V_KindOfWageID"_s, 11);
    EXPECT_EQ(newAgreement(noKind), AgreementFailed);
    // Three remain: 1001 from the start, then 1003 and 1004 from the table.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Visitor_Agreement)sql"_s), 3);
}

TEST_P(DistributionProceduresTest, AnAgreementChangeIsOneUpdateAndKeepsTheDaysApart)
{
    ASSERT_EQ(saveVisitor(u"1001"_s), u"1001");
    ASSERT_EQ(newAgreement(agreement(u"1001"_s, u"1001"_s, u"1403/01/01"_s, u"1403/03/31"_s)),
              AgreementCreated);
    ASSERT_EQ(newAgreement(agreement(u"1001"_s, u"1002"_s, u"1403/04/01"_s, u"1403/06/31"_s, u"OC"_s)),
              AgreementCreated);
    // The agreement is found by its number; neither visitor nor calculation type is sent, so a
    // change cannot move it to another visitor through these parameters. The wage of 2000000 units
    // reads back below as 20000000000, since the column holds ten-thousandths, while the sales
    // target is stored as given.
    auto change = [&](const QString& number, const QString& from, const QString& to, const QVariant& kind) {
        return call(u"VX_Edit_VisitorAgreemnet;1"_s,
                    {{u"AgreeCode"_s, number},
                     {u"AzDate"_s, from},
                     {u"TaDate"_s, to},
                     {u"V_KindOfWageID"_s, kind},
                     {u"AgreeNote"_s, u"شرح نو"_s},
                     {u"fixWage"_s, QVariant::fromValue(Currency::fromUnits(2000000))},
                     {u"SaleTargetInPeriod"_s, 50000000},
                     {u"OC_ValueKind"_s, 0}});
    };
    // The new last day, 1403/04/01, is the first day of agreement 1002, and one common day is
    // enough to refuse.
    EXPECT_EQ(change(u"1001"_s, u"1403/01/01"_s, u"1403/04/01"_s, 2), AgreementChangeOverlaps);
    // The new days lie inside the agreement's own old period, so the overlap check has to leave
    // out the row being changed.
    EXPECT_EQ(change(u"1001"_s, u"1403/01/15"_s, u"1403/03/31"_s, 2), AgreementChanged);
    // Kind 2 and the description are sent here too. The change succeeds and leaves them out
    // because the agreement is OC, as the '-' and the empty text in the stored row show.
    EXPECT_EQ(change(u"1002"_s, u"1403/04/01"_s, u"1403/05/31"_s, 2), AgreementChanged);
    EXPECT_EQ(change(u"1009"_s, u"1403/08/01"_s, u"1403/08/31"_s, 2), AgreementChangeFailed);
    // The immediate agreement takes the kind and the description; the end-of-period one neither.
    EXPECT_EQ(column(uR"sql(
        SELECT AgreeCode || ':' || AzDate || ':' || TaDate || ':' || COALESCE(CAST(V_KindOfWageID AS TEXT), '-') || ':' ||
               COALESCE(AgreeNote, '') || ':' || CAST(fixWage AS TEXT) || ':' || CAST(SaleTargetInPeriod AS TEXT) || ':' ||
               CAST(OC_ValueKind AS TEXT) || ':' || CalcType
        FROM Visitor_Agreement ORDER BY AgreeCode)sql"_s),
              (QStringList{u"1001:1403/01/15:1403/03/31:2:شرح نو:20000000000:50000000:0:OT"_s,
                           u"1002:1403/04/01:1403/05/31:-::20000000000:50000000:0:OC"_s}));
}

TEST_P(DistributionProceduresTest, RangesOfAnAgreementMayNotMeetForACommonCustomerNorRepeatAKind)
{
    ASSERT_EQ(saveVisitor(u"1001"_s), u"1001");
    ASSERT_EQ(newAgreement(agreement(u"1001"_s, u"1001"_s, u"1403/01/01"_s, u"1403/12/29"_s, u"OC"_s)),
              AgreementCreated);
    // The range the cases are measured against: 1,000,000 to 5,000,000 with kind 11 for customer
    // groups 1 and 2.
    ASSERT_EQ(range(1001, 1000000, 5000000, 11, u"1,2"_s).returnValue, RangeCreated);
    // Order matters, because each created range takes its kind and stands in the way of later
    // ones. Two ranges collide only when both their amounts and their groups meet. The fourth case
    // meets the second range's amounts but shares no group with it, and starts one unit above the
    // first range, whose group 1 it does share. Kind 14 is still free for the last case because
    // the two earlier tries with it were refused.
    const struct {
        double from, to;
        int wage;
        QString groups;
        int expected;
    } cases[] = {
        {5000000, 9000000, 12, u"2,3"_s, RangeOverlaps}, // shares 5,000,000 and group 2
        {0, 0, 12, u"ALL"_s, RangeOverlaps},             // no amount condition meets every amount
        {5000000, 9000000, 12, u"3"_s, RangeCreated},    // the same amounts for other customers
        {5000001, 9000000, 13, u"1"_s, RangeCreated},    // just above the first range's amounts
        {1000000, 5000000, 12, u""_s, RangeKindGiven},   // no group meets nobody, but kind 12 is given
        {1000000, 5000000, 2, u""_s, RangeFailed},       // an immediate kind
        {101, 100, 14, u"ALL"_s, RangeFailed},           // from above to
        {0, 10, 14, u"1,x"_s, RangeFailed},              // an unreadable group list
        {100, 100, 14, u"9"_s, RangeCreated},            // equal amounts pass
    };
    for (const auto& c : cases)
        EXPECT_EQ(range(1001, c.from, c.to, c.wage, c.groups).returnValue, c.expected)
            << c.from << " " << c.groups.toStdString();
    EXPECT_EQ(range(1009, 1, 2, 13, u"ALL"_s).returnValue, RangeFailed); // no such agreement
    // The first range and the three created ones, in the order they were stored. Amounts are kept
    // in ten-thousandths, so 5,000,001 reads 50000010000 and 100 reads 1000000.
    EXPECT_EQ(column(uR"sql(
        SELECT CAST(AzValue AS TEXT) || '-' || CAST(TaValue AS TEXT) || ':' || CAST(WageID AS TEXT) || ':' ||
               COALESCE(GuyGroupList, '')
        FROM Visitor_AgreementOC ORDER BY VaOc_rid)sql"_s),
              (QStringList{u"10000000000-50000000000:11:1,2"_s, u"50000000000-90000000000:12:3"_s,
                           u"50000010000-90000000000:13:1"_s, u"1000000-1000000:14:9"_s}));
}

TEST_P(DistributionProceduresTest, ARefusedReplacementKeepsTheOldRange)
{
    ASSERT_EQ(saveVisitor(u"1001"_s), u"1001");
    ASSERT_EQ(newAgreement(agreement(u"1001"_s, u"1001"_s, u"1403/01/01"_s, u"1403/12/29"_s, u"OC"_s)),
              AgreementCreated);
    // A lower bound of 0 with an upper bound of 1000 is an ordinary range. Only 0 to 0 stands for
    // no amount condition, so B, starting at 2000, does not meet it.
    const auto a = range(1001, 0, 1000, 11, u"ALL"_s);
    const auto b = range(1001, 2000, 3000, 12, u"ALL"_s);
    ASSERT_EQ(a.returnValue, RangeCreated);
    ASSERT_EQ(b.returnValue, RangeCreated);
    const QVariant ridB = b.output(u"VaOc_rid"_s);
    // The row id is part of the text, so a refused replacement that deleted the old row and stored
    // it again under a new id would be noticed as well.
    auto rangesText = [&] {
        return column(uR"sql(
            SELECT CAST(VaOc_rid AS TEXT) || ':' || CAST(TaValue AS TEXT) || ':' || CAST(WageID AS TEXT)
            FROM Visitor_AgreementOC ORDER BY VaOc_rid)sql"_s);
    };
    const QStringList before = rangesText();
    // B replaced by a range meeting A (refused), then by one taking A's kind (refused): B stays.
    EXPECT_EQ(range(1001, 500, 3000, 12, u"ALL"_s, ridB).returnValue, RangeOverlaps);
    // The amounts stay clear of A's 0 to 1000, so kind 11, which A holds, is the only obstacle.
    EXPECT_EQ(range(1001, 2000, 3000, 11, u"ALL"_s, ridB).returnValue, RangeKindGiven);
    // Amounts and kind equal those of B, yet the result is neither an overlap nor a repeated kind:
    // a range to replace that does not exist is reported as a failure.
    EXPECT_EQ(range(1001, 2000, 3000, 12, u"ALL"_s, 999).returnValue, RangeFailed); // no such range
    EXPECT_EQ(rangesText(), before);
    // Replaced by itself changed: its own old row is not in the way.
    const auto replaced = range(1001, 2000, 4000, 12, u"ALL"_s, ridB);
    // 2000 to 4000 with kind 12 would collide with the old B in both amounts and kind if that row
    // were still counted.
    ASSERT_EQ(replaced.returnValue, RangeCreated);
    // A successful replacement is a new row with a new id, so an id kept from before no longer
    // finds the range.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Visitor_AgreementOC WHERE VaOc_rid = :R)sql"_s, {{u"R"_s, ridB}}),
        0);
    // The new upper bound of 4000 in ten-thousandths.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Visitor_AgreementOC WHERE TaValue = 40000000)sql"_s), 1);
    // The deletion uses the id returned by the replacement, as ridB names no row any more. A is
    // the one range left afterwards.
    EXPECT_EQ(call(u"VX_Del_VisitorAgreemnetOC;1"_s, {{u"VaOc_rid"_s, replaced.output(u"VaOc_rid"_s)}}),
              RangeDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Visitor_AgreementOC)sql"_s), 1);
}

TEST_P(DistributionProceduresTest, RegionSalesTakeTheRegionAndOptionallyItsSubRegions)
{
    // Regions 1 > 2 > 3 and 4 apart; a party in each of 1, 3 and 4, each with its account.
    db->exec(uR"sql(
        INSERT INTO Guy_Region (GR_Id, GR_Name, PGR_Id) VALUES (1, 'تهران', 0), (2, 'شمال', 1), (3, 'تجريش', 2),
                                                              (4, 'اصفهان', 0))sql"_s);
    // Region 2 gets no party of its own, so whatever a report on it returns must come from region
    // 3 below.
    db->exec(uR"sql(
        INSERT INTO Guys (Guy_Code, G_Name, G_Kind, G_Region) VALUES ('1', 'الف', 0, 1), ('3', 'ج', 0, 3),
                                                                     ('4', 'د', 0, 4))sql"_s);
    // Invoices carry an account code and no party, so these rows are the link from a sale to its
    // party and on to the region.
    db->exec(uR"sql(
        INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('1', '100200010001'), ('3', '100200010003'),
                                                       ('4', '100200010004'))sql"_s);
    // Each total follows from its parts: the first is 1000000 - 10000 - 5000 + 90000 = 1075000,
    // the second 2000000 + 30000 - 20000 = 2010000. Invoice 13 belongs to region 4, and invoice 14
    // is dated after the fixed end of the reports, so neither may appear. Numbers 10 to 12 run
    // against the order of the ids, which shows that the rows do not simply come back in id order.
    db->exec(uR"sql(
        INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, SumPrice, SumTakhfif, UnTakhfif, Sum_Tax, Tot_Af,
                          Tot_Ka, Tot_Price, Nu_Havaleh, FO_Desc)
        VALUES (1, 12, '1403/02/01', '100200010001', 1000000, 10000, 5000, 90000, 0, 0, 1075000, 5, 'اول'),
               (2, 11, '1403/02/01', '100200010003', 2000000, 0, 0, 0, 30000, 20000, 2010000, 6, NULL),
               (3, 10, '1403/01/15', '100200010003', 3000000, 0, 0, 0, 0, 0, 3000000, 7, NULL),
               (4, 13, '1403/02/01', '100200010004', 4000000, 0, 0, 0, 0, 0, 4000000, 8, NULL),
               (5, 14, '1403/07/01', '100200010001', 5000000, 0, 0, 0, 0, 0, 5000000, 9, NULL))sql"_s);
    // A return finds its party through the credit account, where an invoice uses the debit
    // account.
    db->exec(uR"sql(
        INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, Credit_AccCode, SumPrice, Tot_Price, Nu_Resid)
        VALUES (1, 3, '1403/02/05', '100200010003', 700000, 700000, 21))sql"_s);
    // Serves both procedures, since the returns report uses the invoice column names: its NuFO
    // holds the return's number and its Nu_Havaleh the receipt number. The end date is the same
    // for all calls.
    auto report = [&](const QString& proc, const QVariant& region, int withChild, const QString& from) {
        const auto r = db->call(proc, {{u"RegID"_s, region},
                                       {u"WithChild"_s, withChild},
                                       {u"AzDate"_s, from},
                                       {u"TaDate"_s, u"1403/06/31"_s}});
        QStringList out;
        // A refused call brings no result set and is shown as its return value. An accepted call
        // without rows gives an empty list, so the two cannot be confused.
        if (r.resultSets.empty())
            return QStringList{QString::number(r.returnValue)};
        const engine::ResultSet& rows = r.resultSets.front();
        for (int i = 0; i < rows.rowCount(); ++i)
            out << (QStringList{
                        rows.value(i, u"NuFO"_s).toString(), rows.value(i, u"FO_ShDate"_s).toString(),
                        rows.value(i, u"G_Name"_s).toString(), rows.value(i, u"STakhfif"_s).toString(),
                        rows.value(i, u"KollPrice"_s).toString(), rows.value(i, u"Nu_Havaleh"_s).toString()})
                       .join(u'|');
        return out;
    };
    // The discount column adds both discounts, 10000 + 5000 = 15000. Party ج lies two levels below
    // region 1, so the whole subtree is taken and not just the direct children.
    EXPECT_EQ(report(u"RegionFO;1"_s, u"1"_s, 1, u"1403/01/01"_s),
              (QStringList{u"10|1403/01/15|ج|0|3000000|7"_s, u"11|1403/02/01|ج|0|2010000|6"_s,
                           u"12|1403/02/01|الف|15000|1075000|5"_s}));
    EXPECT_EQ(report(u"RegionFO;1"_s, u"1"_s, 0, u"1403/01/01"_s),
              QStringList{u"12|1403/02/01|الف|15000|1075000|5"_s});
    // The start date is inclusive: the invoice of 1403/02/01 stays and the one of 1403/01/15 drops
    // out.
    EXPECT_EQ(report(u"RegionFO;1"_s, u"2"_s, 1, u"1403/02/01"_s),
              QStringList{u"11|1403/02/01|ج|0|2010000|6"_s});
    EXPECT_EQ(report(u"RegionBFO;1"_s, u"1"_s, 1, u"1403/01/01"_s),
              QStringList{u"3|1403/02/05|ج|0|700000|21"_s});
    // Region 1's own party has no returns. The empty list shows that this is a valid result and
    // not bad input.
    EXPECT_EQ(report(u"RegionBFO;1"_s, u"1"_s, 0, u"1403/01/01"_s), QStringList{});
    EXPECT_EQ(report(u"RegionFO;1"_s, u"1"_s, 1, u"1403/13/01"_s),
              QStringList{QString::number(RegionSalesBadInput)});
    // An unknown region is refused like a bad date and does not pass as a region without sales.
    EXPECT_EQ(report(u"RegionFO;1"_s, u"77"_s, 1, u"1403/01/01"_s),
              QStringList{QString::number(RegionSalesBadInput)});
    // A loop left in the tree ends the recursion.
    db->exec(uR"sql(UPDATE Guy_Region SET PGR_Id = 3 WHERE GR_Id = 1)sql"_s);
    // With region 1 now under 3, the way down from 2 is 3, then 1, then 2 again. Each region must
    // count once: invoices 10 and 11 from region 3 and 12 from region 1 make three rows, and
    // repeated regions would make more.
    EXPECT_EQ(report(u"RegionFO;1"_s, u"2"_s, 1, u"1403/01/01"_s).size(), 3);
}

// TEST_P only defines the test bodies; this instantiation supplies the engines they run on, so it
// has to name this fixture.
OUTLET_ON_ALL_ENGINES(DistributionProceduresTest);

} // namespace
