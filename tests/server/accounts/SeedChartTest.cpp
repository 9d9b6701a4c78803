// The chart of accounts a new year database starts with.
#include "AccountsFixture.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/SeedChart.h"
#include "server/company/YearOptionTables.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{

class SeedChartTest : public AccountsFixture
{
protected:
    SeedChartTest() { blankChart = false; }
    void SetUp() override
    {
        server::company::registerYearOptionTables(); // AutoCode, AutoHesab and Options, filled by the seed
        AccountsFixture::SetUp();
    }
};

TEST_P(SeedChartTest, ChartKeepsTheTreeInvariants)
{
    EXPECT_EQ(count(u"Accounting_Code"_s), qint64(seedChart().size()));
    // Every account below a group has its parent, the parent's Has_Child is exact, and the subtree
    // carries its group's type and nature.
    EXPECT_EQ(db->scalar(uR"sql(
        SELECT COUNT(*) FROM Accounting_Code A WHERE A.Acc_Level > 1 AND NOT EXISTS
        (SELECT 1 FROM Accounting_Code P WHERE P.Acc_Code = A.P_Code AND P.Acc_Level =
        A.Acc_Level - 1
        AND P.Can_Child = 1 AND substr(A.Acc_Code, 1, length(P.Acc_Code)) = P.Acc_Code))sql"_s)
                  .toInt(),
              0);
    EXPECT_EQ(db->scalar(uR"sql(
        SELECT COUNT(*) FROM Accounting_Code P WHERE P.Has_Child <> CASE WHEN EXISTS
        (SELECT 1 FROM Accounting_Code C WHERE C.P_Code = P.Acc_Code) THEN 1 ELSE 0 END)sql"_s)
                  .toInt(),
              0);
    EXPECT_EQ(db->scalar(uR"sql(
            SELECT COUNT(*) FROM Accounting_Code A INNER JOIN Accounting_Code G ON G.Acc_Code =
            substr(A.Acc_Code, 1, 1) WHERE A.Acc_Type <> G.Acc_Type OR A.Status <> G.Status)sql"_s)
                  .toInt(),
              0);
    const LevelLengths lengths = readLevelLengths(*db);
    for (const SeedAccount& a : seedChart())
        EXPECT_GT(codeLevel(lengths, QString::fromLatin1(a.code)), 0) << a.code;
    EXPECT_EQ(db->scalar(uR"sql(
            SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Level = 1
            AND Acc_Type = 4)sql"_s)
                  .toInt(),
              1)
        << "one intermediary group for the opening and closing vouchers";
}

TEST_P(SeedChartTest, EveryDefaultAccountRoleNamesItsSeededAccount)
{
    // The cheque headings carry the cheques' own accounts; every other role takes lines itself.
    const QStringList headingsWithDetails{u"Acc_AsnadDaryafty"_s, u"Acc_AsnadPardakhty"_s};
    for (const SeedRole& r : seedRoles()) {
        const QString code = QString::fromLatin1(r.code);
        EXPECT_EQ(isPostable(*db, code), !headingsWithDetails.contains(QLatin1String(r.column))) << r.column;
        const QVariant stored =
            db->scalar(uR"sql(SELECT %1 FROM %2)sql"_s.arg(QLatin1String(r.column), QLatin1String(r.table)));
        EXPECT_EQ(stored.toString(), code) << r.column;
    }
    // The roles the document checks ask for before an invoice, a payment, payroll or a service invoice.
    for (const char* column :
         {"Acc_KH", "Acc_FO", "Acc_BKH", "Acc_BFO", "Acc_Mojodi_begin_year", "Acc_FO_Takhfif",
          "Acc_KH_Tkhafif", "Acc_KH_Hazine", "Acc_Sandogh", "Acc_Bank_Jary", "Acc_AsnadDaryafty",
          "Acc_AsnadPardakhty", "Acc_Bedeh", "Acc_Bestan", "Acc_HoghooghPardakti", "Acc_KarmozdPersonnel",
          "Acc_FO_S_Kala", "Acc_KH_S_Kala"})
        EXPECT_FALSE(db->scalar(uR"sql(SELECT %1 FROM AutoCode)sql"_s.arg(QLatin1String(column))).isNull())
            << column;
    for (const char* column : {"Acc_KMasraf_Hazineh", "Acc_Zayeat_Hazineh", "Acc_KMafghod_Hazineh"})
        EXPECT_FALSE(db->scalar(uR"sql(SELECT %1 FROM AutoHesab)sql"_s.arg(QLatin1String(column))).isNull())
            << column;
    EXPECT_EQ(db->scalar(uR"sql(SELECT FirstSanadNum FROM Options)sql"_s).toInt(), 1);
}

TEST_P(SeedChartTest, ChequeHeadingsEachHaveTheirOwnPostableAccount)
{
    for (const auto& [heading, setting] : {std::pair{"Acc_AsnadDaryafty", "Acc_Cheqe_Daryafty"},
                                           std::pair{"Acc_AsnadPardakhty", "Acc_Cheqe_Pardakhty"}}) {
        SCOPED_TRACE(heading);
        const QString parent =
            db->scalar(uR"sql(SELECT %1 FROM AutoCode)sql"_s.arg(QLatin1String(heading))).toString();
        const auto details = db->query(uR"sql(SELECT Acc_Code FROM Accounting_Code WHERE P_Code = :P)sql"_s,
                                       {{u"P"_s, parent}});
        ASSERT_EQ(details.rowCount(), 1);
        const QString detail = details.rows[0][0].toString();
        EXPECT_TRUE(isPostable(*db, detail));
        EXPECT_EQ(db->scalar(uR"sql(SELECT %1 FROM AutoHesab)sql"_s.arg(QLatin1String(setting))).toString(), detail);
    }
}

TEST_P(SeedChartTest, HeadingsTakeEntityAccountsAndPostingEndsThem)
{
    // Cash boxes are filed as details under the cash heading; the heading then no longer takes lines.
    ASSERT_EQ(newAccount(u"1001000100001"_s), AccountCreated);
    EXPECT_FALSE(isPostable(*db, u"10010001"_s));
    EXPECT_TRUE(isPostable(*db, u"1001000100001"_s));
    EXPECT_EQ(newAccount(u"4003000100001"_s), AccountParentChildless) << "summary sales takes no details";
    // The invoice headings take the items' own accounts of line-by-line posting.
    EXPECT_EQ(newAccount(u"4001000100001"_s), AccountCreated);
    EXPECT_FALSE(isPostable(*db, u"40010001"_s));
}

OUTLET_ON_ALL_ENGINES(SeedChartTest);

} // namespace
