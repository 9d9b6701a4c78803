// The goods the trade reports' item panel lists: the company's display name ("FN" the stored name with its
// property values) and display code, the user's goods visibility, on both engines.
#include "server/stock/TradeLinesFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

class TradeReportGoodsTest : public TradeLinesFixture
{
protected:
    void SetUp() override
    {
        TradeLinesFixture::SetUp();
        if (HasFatalFailure())
            return;
        db->exec(uR"sql(INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('قرمز'))sql"_s);
        db->exec(uR"sql(INSERT INTO Kala_Prop2 (KPr_Name) VALUES ('بزرگ'))sql"_s);
        db->exec(
            uR"sql(UPDATE KalaId SET K_PropID1 = 1, K_PropID2 = 1, K_CodeUser = 'U-A' WHERE K_Code = :K)sql"_s,
            {{u"K"_s, kA}});
        db->exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (81, 'a', 'ALL'), (82, 'b', :K))sql"_s,
            {{u"K"_s, kB}});
    }

    // "code=name" of every listed item.
    QStringList goods(const QString& user, const QString& nameKind, const QString& codeKind = u"AC"_s)
    {
        const engine::ResultSet r = db->selectFunction(
            u"TradeReportGoods"_s,
            {{u"User"_s, user}, {u"List"_s, u"A"_s}, {u"CodeKind"_s, codeKind}, {u"NameKind"_s, nameKind}});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, u"K_UserCode"_s).toString() + u'=' + r.value(i, u"K_Name1"_s).toString();
        return out;
    }
};

TEST_P(TradeReportGoodsTest, TheFullNameKindAddsThePropertyValuesAndTheListHoldsTheUsersGoods)
{
    const QString nameA =
        db->scalar(u"SELECT K_Name1 FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, kA}}).toString();
    const QString nameB =
        db->scalar(u"SELECT K_Name1 FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, kB}}).toString();
    const QStringList stored = goods(u"81"_s, u"KN"_s);
    EXPECT_TRUE(stored.contains(kA + u'=' + nameA)) << stored.join(u" | "_s).toStdString();
    const QStringList full = goods(u"81"_s, u"FN"_s, u"UC"_s);
    EXPECT_TRUE(full.contains(u"U-A="_s + nameA + u" قرمز بزرگ"_s)) << full.join(u" | "_s).toStdString();
    // An item without properties keeps its stored name under "FN".
    EXPECT_TRUE(
        std::any_of(full.begin(), full.end(), [&](const QString& s) { return s.endsWith(u'=' + nameB); }));
    EXPECT_EQ(goods(u"82"_s, u"FN"_s), QStringList{kB + u'=' + nameB});
}

OUTLET_ON_ALL_ENGINES(TradeReportGoodsTest);

} // namespace
