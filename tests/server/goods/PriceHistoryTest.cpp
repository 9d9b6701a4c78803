// The price-change history every price writer keeps, and the approval of a change, on both engines.

#include "GoodsFixture.h"

#include "base/Currency.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/PriceHistory.h"
#include "server/goods/PriceProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

QVariant rials(qint64 n)
{
    return QVariant::fromValue(Currency::fromUnits(n));
}

class PriceHistoryTest : public GoodsFixture
{
protected:
    void SetUp() override
    {
        GoodsFixture::SetUp();
        milk = add(u"شير پاستوريزه"_s);
        cheese = add(u"پنير"_s);
        db->exec(uR"sql(
            UPDATE KalaId SET K_PrKH = 10000000, K_PrFo = 12000000, K_PrRe = 13000000, P_Fo2 = 14000000,
                P_Fo3 = 0, P_Fo4 = 0, P_Fo5 = 0)sql"_s);
        keepHistory(true);
        db->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (7, 'u', 'ALL'))sql"_s);
    }
    QString add(const QString& name)
    {
        const auto r = newKala(kala(name));
        EXPECT_EQ(r.returnValue, KalaCreated);
        return r.output(u"K_Code"_s).toString();
    }
    void keepHistory(bool on)
    {
        auto master = inst->connect();
        master->exec(u"DELETE FROM Years"_s);
        master->exec(u"DELETE FROM Co_Options"_s);
        master->exec(u"INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', 'Shop_1403')"_s);
        master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, LogPriceHistory) VALUES (1, :On))sql"_s,
                     {{u"On"_s, int(on)}});
    }
    // The seven levels; -1 keeps a level.
    engine::Params prices(const QVector<qint64>& levels)
    {
        engine::Params p{{u"UserCode"_s, u"7"_s}};
        const char* const names[] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2", "NewPrF3", "NewPrF4", "NewPrF5"};
        for (int i = 0; i < 7; ++i)
            p.insert(QLatin1String(names[i]), rials(levels[i]));
        return p;
    }
    engine::Params one(const QString& code, const QVector<qint64>& levels)
    {
        engine::Params p = prices(levels);
        p.insert(u"K_Code"_s, code);
        return p;
    }
    engine::Params many(const QStringList& codes, const QVector<qint64>& levels)
    {
        engine::ResultSet set;
        set.columns = {u"K_Code"_s};
        for (const QString& c : codes)
            set.rows.append({c});
        engine::Params p = prices(levels);
        p.insert(u"Kalas"_s, QVariant::fromValue(set));
        return p;
    }
    // "code:kind:old>new" of every history line, in a fixed order.
    QStringList lines()
    {
        const auto r = db->query(uR"sql(
            SELECT D.K_Code, D.PrKind, D.OldPr, D.NewPr FROM PHistory_D D ORDER BY D.K_Code, D.PrKind)sql"_s);
        QStringList out;
        for (const auto& row : r.rows)
            out << u"%1:%2:%3>%4"_s.arg(row.value(0).toString() == milk ? u"milk"_s : u"cheese"_s,
                                        row.value(1).toString(),
                                        Currency::fromRaw(row.value(2).toLongLong()).toString(),
                                        Currency::fromRaw(row.value(3).toLongLong()).toString());
        out.sort();
        return out;
    }
    int heads() { return db->scalar(u"SELECT COUNT(*) FROM PHistory_H"_s).toInt(); }

    QString milk, cheese;
};

TEST_P(PriceHistoryTest, OneItemWritesOneHeaderAndOnlyTheKindsThatChanged)
{
    // The purchase price kept (-1), the wholesale price sent unchanged, two kinds changed.
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, one(milk, {-1, 1200, 1350, 1500, -1, -1, -1})), PriceDone);
    EXPECT_EQ(heads(), 1);
    EXPECT_EQ(lines(), (QStringList{u"milk:F2:1400>1500"_s, u"milk:RE:1300>1350"_s}));
    const auto h = db->query(u"SELECT PrH_User, PrH_Date, Chk_Staus, Chk_Date FROM PHistory_H"_s);
    EXPECT_EQ(h.value(0, u"PrH_User"_s).toString(), u"7"_s);
    EXPECT_EQ(h.value(0, u"PrH_Date"_s).toString(), u"1404/01/01"_s);
    EXPECT_EQ(h.value(0, u"Chk_Staus"_s).toString(), u"N"_s);
    EXPECT_TRUE(h.value(0, u"Chk_Date"_s).isNull());

    // Nothing that changes no price leaves a header.
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, one(milk, {1000, 1200, -1, -1, -1, -1, -1})), PriceDone);
    EXPECT_EQ(heads(), 1);
}

TEST_P(PriceHistoryTest, AListIsOneEventOverEveryItemItChanged)
{
    db->exec(uR"sql(UPDATE KalaId SET K_PrKH = 9000000 WHERE K_Code = :K)sql"_s, {{u"K"_s, cheese}});
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, many({milk, cheese}, {1000, -1, -1, -1, -1, -1, 50})), 2);
    EXPECT_EQ(heads(), 1);
    EXPECT_EQ(lines(), (QStringList{u"cheese:F5:0>50"_s, u"cheese:KH:900>1000"_s, u"milk:F5:0>50"_s}));
}

TEST_P(PriceHistoryTest, RefusedOrUnkeptChangesLeaveNoHistory)
{
    // A negative price refuses the call: neither prices nor history.
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, one(milk, {2000, -5, -1, -1, -1, -1, -1})), PriceNegative);
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, many({milk}, {2000, -5, -1, -1, -1, -1, -1})), PriceNegative);
    EXPECT_EQ(heads(), 0);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PHistory_D"_s).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT K_PrKH FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, milk}}).toLongLong(),
              10000000);

    // A company that keeps no history gets none, and its prices still change.
    keepHistory(false);
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, one(milk, {2000, -1, -1, -1, -1, -1, -1})), PriceDone);
    EXPECT_EQ(heads(), 0);
    EXPECT_EQ(db->scalar(u"SELECT K_PrKH FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, milk}}).toLongLong(),
              20000000);
}

TEST_P(PriceHistoryTest, TheBulkGroupChangeKeepsNone)
{
    EXPECT_EQ(call(u"UpdateKPriceByGroup;1"_s, {{u"FilterKid"_s, u"AL"_s},
                                                {u"FilterValue"_s, QString()},
                                                {u"PriceKind"_s, u"KH"_s},
                                                {u"OPKind"_s, u"+"_s},
                                                {u"RoundNum"_s, 0},
                                                {u"RoundKind"_s, u"UP"_s},
                                                {u"RValue_Percent"_s, 10},
                                                {u"RValue_Price"_s, rials(0)},
                                                {u"UserCode"_s, u"7"_s}}),
              2);
    EXPECT_EQ(heads(), 0);
}

TEST_P(PriceHistoryTest, ApprovalStampsOnceAndIsNeverRepeated)
{
    ASSERT_EQ(call(u"UpdateKPriceByOne;1"_s, one(milk, {2000, -1, -1, -1, -1, -1, -1})), PriceDone);
    const qint64 id = db->scalar(u"SELECT PrH_ID FROM PHistory_H"_s).toLongLong();
    server::core::setServerClock([] { return QDateTime(QDate(2025, 4, 1), QTime(10, 0, 0)); });
    EXPECT_EQ(call(u"ApprovePriceChange;1"_s, {{u"PrH_ID"_s, id}, {u"UserCode"_s, u"3"_s}}),
              PriceChangeApproved);
    server::core::setServerClock([] { return QDateTime(QDate(2025, 4, 5), QTime(10, 0, 0)); });
    EXPECT_EQ(call(u"ApprovePriceChange;1"_s, {{u"PrH_ID"_s, id}, {u"UserCode"_s, u"4"_s}}),
              PriceChangeAlreadyApproved);
    const auto h = db->query(u"SELECT Chk_Staus, Chk_Date, Chk_User, Chk_Time FROM PHistory_H"_s);
    EXPECT_EQ(h.value(0, u"Chk_Staus"_s).toString(), u"A"_s);
    EXPECT_EQ(h.value(0, u"Chk_Date"_s).toString(), u"1404/01/12"_s);
    EXPECT_EQ(h.value(0, u"Chk_User"_s).toString(), u"3"_s);
    EXPECT_TRUE(h.value(0, u"Chk_Time"_s).isNull());
    EXPECT_EQ(call(u"ApprovePriceChange;1"_s, {{u"PrH_ID"_s, id + 100}, {u"UserCode"_s, u"3"_s}}),
              PriceChangeNotFound);
}

TEST_P(PriceHistoryTest, TheListsFilterByKindAndRangeAndFindTheUnchangedGoods)
{
    ASSERT_EQ(call(u"UpdateKPriceByOne;1"_s, one(milk, {2000, 1500, -1, -1, -1, -1, -1})), PriceDone);
    server::core::setServerClock([] { return QDateTime(QDate(2025, 4, 10), QTime(10, 0, 0)); });
    ASSERT_EQ(call(u"UpdateKPriceByOne;1"_s, one(cheese, {-1, 1700, -1, -1, -1, -1, -1})), PriceDone);

    const auto headers = [&](const QVariant& from, const QVariant& to) {
        const bool ranged = from.isValid();
        engine::Params p;
        if (ranged)
            p = {{u"AzDate"_s, from}, {u"TaDate"_s, to}};
        return db->query(priceHistoryHeadersSql(ranged), p);
    };
    EXPECT_EQ(headers({}, {}).rowCount(), 2);
    const auto firstDay = headers(u"1404/01/01"_s, u"1404/01/01"_s);
    ASSERT_EQ(firstDay.rowCount(), 1);
    EXPECT_EQ(firstDay.value(0, u"AStaus"_s).toString(), u"تایید نشده"_s);
    const qint64 milkChange = firstDay.value(0, u"PrH_ID"_s).toLongLong();
    // The newest first.
    EXPECT_EQ(headers({}, {}).value(0, u"PrH_Date"_s).toString(), u"1404/01/21"_s);

    const auto lineKinds = [&](const QStringList& kinds) {
        engine::Params p = priceKindParams(kinds, {{u"H"_s, milkChange}, {u"CodeKind"_s, u"AC"_s}});
        QStringList out;
        for (const auto& r : db->query(priceHistoryLinesSql(int(kinds.size())), p).rows)
            out << r.value(4).toString();
        out.sort();
        return out;
    };
    EXPECT_EQ(lineKinds({}), (QStringList{u"FO"_s, u"KH"_s}));
    EXPECT_EQ(lineKinds({u"KH"_s}), QStringList{u"KH"_s});
    EXPECT_EQ(lineKinds({u"RE"_s, u"F5"_s}), QStringList{});

    const auto unchanged = [&](const QString& from, const QString& to) {
        QStringList codes;
        for (const auto& r : db->query(unchangedGoodsSql(),
                                       {{u"AzDate"_s, from}, {u"TaDate"_s, to}, {u"CodeKind"_s, u"AC"_s}})
                                 .rows)
            codes << r.value(0).toString();
        return codes;
    };
    EXPECT_EQ(unchanged(u"1404/01/01"_s, u"1404/01/01"_s), QStringList{cheese});
    EXPECT_EQ(unchanged(u"1404/01/02"_s, u"1404/01/20"_s), (QStringList{milk, cheese}));
    EXPECT_EQ(unchanged(u"1404/01/01"_s, u"1404/12/29"_s), QStringList{});
}

OUTLET_ON_ALL_ENGINES(PriceHistoryTest);

} // namespace
