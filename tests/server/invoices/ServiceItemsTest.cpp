#include "ServiceFixture.h"

#include "server/invoices/services/ServiceItems.h"

namespace servicetest
{

using namespace server::invoices;

class ServiceItemsTest : public ServiceFixture
{
};

TEST_P(ServiceItemsTest, CodesFollowTheGreatestAndFillTheFirstGapAtTheTop)
{
    EXPECT_EQ(lastCode(), QStringLiteral("000003"));
    db->exec(QStringLiteral("UPDATE KalaS SET Ks_Code = '999999' WHERE Ks_Code = :C"),
             {{QStringLiteral("C"), kS2}});
    // Above 999999 there is nothing: the first free code below it.
    EXPECT_EQ(lastCode(), QStringLiteral("000002"));
}

TEST_P(ServiceItemsTest, ItemRefusalsAnswerTheirCodesAndWriteNothing)
{
    struct Case {
        const char* what;
        const char* column;
        QVariant value;
        int code;
    };
    const Case cases[] = {
        {"a name taken", "Ks_Name", QStringLiteral("حمل"), ServiceItemNameTaken},
        {"a blank name", "Ks_Name", QStringLiteral("  "), ServiceItemFailed},
        {"an unknown unit", "Ks_UCode", 99, ServiceItemFailed},
        {"an unknown group", "Ks_GCode", 99, ServiceItemFailed},
        {"a kind other than 0, 1, 2", "Ks_Kind", QStringLiteral("3"), ServiceItemFailed},
        {"a negative sale price", "Ks_PrFO", money(-1), ServiceItemFailed},
        {"a code of five digits", "Ks_Code", QStringLiteral("00003"), ServiceItemFailed},
    };
    for (const Case& c : cases) {
        engine::Params p = serviceParams(QStringLiteral("سرويس"), false, 0, 0);
        p.insert(QLatin1String(c.column), c.value);
        EXPECT_EQ(db->call(QStringLiteral("New_KalaS;1"), p).returnValue, c.code) << c.what;
    }
    engine::Params first = serviceParams(QStringLiteral("مشاوره"), false, 0, 0);
    first.insert(QStringLiteral("Ks_CodeUser"), QStringLiteral("A1"));
    ASSERT_EQ(db->call(QStringLiteral("New_KalaS;1"), first).returnValue, ServiceItemCreated);
    engine::Params second = serviceParams(QStringLiteral("تعمير"), false, 0, 0);
    second.insert(QStringLiteral("Ks_CodeUser"), QStringLiteral("A1"));
    EXPECT_EQ(db->call(QStringLiteral("New_KalaS;1"), second).returnValue, ServiceItemUserCodeTaken);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KalaS")), 3);
}

TEST_P(ServiceItemsTest, RatesAreWholePercentsAndOnlyWithTheTaxFlag)
{
    engine::Params taxed = serviceParams(QStringLiteral("مشاوره"), true, 9.7, 2);
    taxed.insert(QStringLiteral("Ks_PKarmozd"), 2.5);
    ASSERT_EQ(db->call(QStringLiteral("New_KalaS;1"), taxed).returnValue, ServiceItemCreated);
    ASSERT_EQ(newService(QStringLiteral("تعمير"), false, 9, 3).returnValue, ServiceItemCreated);
    const engine::ResultSet r = db->query(QStringLiteral(
        "SELECT Ks_HasTax, Ks_TaxRate, Ks_DutyRate, Ks_PKarmozd, Ks_IsActive FROM KalaS ORDER BY Ks_Code"));
    ASSERT_EQ(r.rows.size(), 4);
    EXPECT_EQ(r.rows[2][1].toDouble(), 9.0);
    EXPECT_EQ(r.rows[2][2].toDouble(), 2.0);
    EXPECT_EQ(r.rows[2][3].toDouble(), 2.5) << "the dialog's commission percent is kept";
    EXPECT_EQ(r.rows[3][0].toInt(), 0);
    EXPECT_EQ(r.rows[3][1].toDouble(), 0.0);
    EXPECT_EQ(r.rows[3][2].toDouble(), 0.0);
    EXPECT_EQ(r.rows[3][4].toInt(), 1);
}

// Two workstations are proposed the same code; the second to save takes the next free one, and the user
// code proposed with it follows, so neither is refused.
TEST_P(ServiceItemsTest, TwoConnectionsProposedOneCodeBothCreate)
{
    auto other = inst->connect(QStringLiteral("Shop_1403"));
    const QString proposed = lastCode();
    ASSERT_EQ(lastCode(other.get()), proposed);
    engine::Params mine = serviceParams(QStringLiteral("مشاوره"), false, 0, 0);
    mine.insert(QStringLiteral("Ks_CodeUser"), proposed.right(5));
    engine::Params theirs = serviceParams(QStringLiteral("تعمير"), false, 0, 0);
    theirs.insert(QStringLiteral("Ks_Code"), proposed);
    theirs.insert(QStringLiteral("Ks_CodeUser"), proposed.right(5));
    const engine::ProcResult a = db->call(QStringLiteral("New_KalaS;1"), mine);
    const engine::ProcResult b = other->call(QStringLiteral("New_KalaS;1"), theirs);
    ASSERT_EQ(a.returnValue, ServiceItemCreated);
    ASSERT_EQ(b.returnValue, ServiceItemCreated);
    EXPECT_EQ(a.output(QStringLiteral("Ks_Code")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(b.output(QStringLiteral("Ks_Code")).toString(), QStringLiteral("000004"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Ks_UserCode FROM KalaS WHERE Ks_Code = '000004'")).toString(),
              QStringLiteral("00004"));
}

TEST_P(ServiceItemsTest, GroupsRefuseANameTakenABlankNameAndTheTenThousandFirst)
{
    EXPECT_EQ(newServiceGroup(QStringLiteral("نصب")), ServiceGroupNameTaken);
    EXPECT_EQ(newServiceGroup(QStringLiteral(" ")), ServiceGroupFailed);
    EXPECT_EQ(db->call(QStringLiteral("New_KalaS_Group;1"),
                       {{QStringLiteral("Ks_GName"), QStringLiteral("حمل")}, {QStringLiteral("Ks_GCode"), 1}})
                  .returnValue,
              ServiceGroupCodeTaken);
    ASSERT_EQ(newServiceGroup(QStringLiteral("حمل")), ServiceGroupCreated);
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(Ks_GCode) FROM Ks_Group")), 2);
    db->exec(
        QStringLiteral(R"sql(WITH RECURSIVE N(I) AS (SELECT 3 UNION ALL SELECT I + 1 FROM N WHERE I < 10000)
        INSERT INTO Ks_Group (Ks_GCode, Ks_GName) SELECT I, 'G' || CAST(I AS VARCHAR(6)) FROM N)sql"));
    EXPECT_EQ(newServiceGroup(QStringLiteral("تعمير")), ServiceGroupsExhausted);
    // One group gone: its code is taken again.
    db->exec(QStringLiteral("DELETE FROM Ks_Group WHERE Ks_GCode = 500"));
    EXPECT_EQ(newServiceGroup(QStringLiteral("تعمير")), ServiceGroupCreated);
    EXPECT_EQ(count(QStringLiteral("SELECT Ks_GCode FROM Ks_Group WHERE Ks_GName = :N"),
                    {{QStringLiteral("N"), QStringLiteral("تعمير")}}),
              500);
}

TEST_P(ServiceItemsTest, AUnitOfAServiceItemIsNotDeleted)
{
    EXPECT_LT(call(QStringLiteral("Del_Unit"), {{QStringLiteral("UnitID"), 1}}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = 1")), 1);
}

OUTLET_ON_ALL_ENGINES(ServiceItemsTest);

} // namespace servicetest
