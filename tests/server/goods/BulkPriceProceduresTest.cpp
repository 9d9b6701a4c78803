// List prices of many goods at once, on both engines.

#include "GoodsFixture.h"

#include "base/Currency.h"
#include "server/goods/BulkPriceProcedures.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/PriceProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

// Wraps whole rials as a Currency inside a QVariant, the form in which the tests pass price
// parameters. The fixture's SQL binds the raw integer instead, 10000 to the rial, so the two must
// not be mixed: 55 rials is units(55) here but 550000 in a column.
QVariant units(qint64 n)
{
    return QVariant::fromValue(Currency::fromUnits(n));
}

// Three goods in two groups, each with seven price levels, give the tests enough spread to tell a
// price that should change from one that should not. A test usually sets known prices with setAll,
// calls a procedure with parameters from byGroup or replacement, then reads the result back
// through stored.
class BulkPriceTest : public GoodsFixture
{
protected:
    // The order matters: group 11 has to exist before section 11001 is put in it, and both
    // sections before goods are added to them. A failed ASSERT here keeps the test body from
    // running on half-built goods.
    void SetUp() override
    {
        GoodsFixture::SetUp();
        ASSERT_EQ(newSection(u"10"_s, u"ماست"_s, u"10024"_s), 1);
        ASSERT_EQ(newGroup(u"نوشيدني"_s, u"11"_s), 1);
        ASSERT_EQ(newSection(u"11"_s, u"آبميوه"_s, u"11001"_s), 1);
        milk = add(u"شير پاستوريزه"_s, kSection);
        yogurt = add(u"ماست کم چرب"_s, u"10024"_s);
        juice = add(u"آبميوه پرتقال"_s, u"11001"_s);
        addUser(5000, u"ALL"_s);
    }

    // Starts from the fixture's default item and overrides only its section. The code comes from
    // the procedure's output, so tests hold the returned value and never assume a serial. EXPECT
    // is used because a fatal ASSERT cannot stand in a function that returns a value.
    QString add(const QString& name, const QString& section)
    {
        auto p = kala(name);
        p[u"K_GI"_s] = section;
        const auto r = newKala(p);
        EXPECT_EQ(r.returnValue, KalaCreated);
        return r.output(u"K_Code"_s).toString();
    }
    // Deletes before inserting, so a code that already has a row gets the new visibility instead
    // of a second row. Vi_Kala is either ALL or, as for user 5001 below, the code of the one item
    // that user may see.
    void addUser(int code, const QVariant& viKala)
    {
        db->exec(uR"sql(DELETE FROM Users WHERE User_code = :C)sql"_s, {{u"C"_s, code}});
        db->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (:C, 'u', :K))sql"_s,
                 {{u"C"_s, code}, {u"K"_s, viKala}});
    }
    // Every level of the item at `price` rials.
    void setAll(const QString& code, qint64 price)
    {
        // Writes to the table directly, bypassing the procedures under test, so a starting price
        // leaves no history row and goes through no check.
        db->exec(uR"sql(
            UPDATE KalaId SET K_PrKH = :P, K_PrFo = :P, K_PrRe = :P, P_Fo2 = :P, P_Fo3 = :P, P_Fo4 = :P, P_Fo5 = :P
            WHERE K_Code = :K)sql"_s,
                 {{u"P"_s, price * 10000}, {u"K"_s, code}});
    }
    // Joins the seven levels in a fixed order that the tests index by position: 0 is K_PrKH, 1 is
    // K_PrFo, 2 is K_PrRe, and 3 to 6 are P_Fo2 to P_Fo5. Changing the column order breaks every
    // section() check. A code without a row gives an empty string.
    QString stored(const QString& code)
    {
        const auto r = db->query(uR"sql(
            SELECT K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId WHERE K_Code = :K)sql"_s,
                                 {{u"K"_s, code}});
        QStringList out;
        for (const QVariant& v : r.rows.value(0))
            out << Currency::fromRaw(v.toLongLong()).toString();
        return out.join(u',');
    }
    // Percent and amount are both always sent; a test leaves the one it does not use at 0. The
    // amount is in whole rials, and the default user 5000 is the one SetUp lets see all goods.
    engine::Params byGroup(const QString& kind, const QVariant& value, const QString& priceKind,
                           const QString& op, int roundNum, const QString& roundKind, int pct, qint64 amount,
                           const QString& user = u"5000"_s)
    {
        return {{u"FilterKid"_s, kind},     {u"FilterValue"_s, value},          {u"PriceKind"_s, priceKind},
                {u"OPKind"_s, op},          {u"RoundNum"_s, roundNum},          {u"RoundKind"_s, roundKind},
                {u"RValue_Percent"_s, pct}, {u"RValue_Price"_s, units(amount)}, {u"UserCode"_s, user}};
    }
    // Builds the one-column table that the Kalas parameter takes. Duplicates and unknown codes are
    // passed on as given, which the tests rely on.
    static engine::ResultSet codes(const QStringList& list)
    {
        engine::ResultSet set;
        set.columns = {u"K_Code"_s};
        for (const QString& c : list)
            set.rows.append({c});
        return set;
    }
    // The levels follow the same order as the columns in stored, so a list here can be compared
    // position by position with the text read back. It must hold seven values; -1 means that the
    // level keeps its price.
    engine::Params replacement(const QVariant& kalas, const QVector<qint64>& levels)
    {
        engine::Params p{{u"UserCode"_s, u"5000"_s}, {u"Kalas"_s, kalas}};
        const char* const names[] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                     "NewPrF3", "NewPrF4", "NewPrF5"};
        for (int i = 0; i < 7; ++i)
            p.insert(QLatin1String(names[i]), units(levels[i]));
        return p;
    }

    QString milk, yogurt, juice;
};

// RoundNum counts the zeros of the step: 1 rounds to tens, 4 to ten thousands, and 0 leaves
// fractions alone. UP and DN are strict directions, not nearest: 12345 + 5 = 12350 becomes 12400
// or 12300 at step 100. Rounding follows the change, so a decrease can end higher than it began:
// 12345 - 45 = 12300 goes up to 13000.
TEST_P(BulkPriceTest, ArithmeticOfPercentAmountDirectionAndRounding)
{
    struct Case {
        qint64 old;
        const char* op;
        int pct;
        qint64 amount;
        int roundNum;
        const char* roundKind;
        const char* expected;
    } const cases[] = {
        {12345, "+", 10, 0, 0, "UP", "13579.5"}, // 1,234.5 added
        {12345, "-", 10, 0, 0, "UP", "11110.5"}, {12345, "+", 0, 55, 0, "DN", "12400"},
        {12345, "-", 0, 345, 0, "DN", "12000"},  {12345, "+", 10, 0, 1, "UP", "13580"},
        {12345, "+", 10, 0, 1, "DN", "13570"},   {12345, "+", 0, 5, 2, "UP", "12400"},
        {12345, "+", 0, 5, 2, "DN", "12300"},    {12345, "-", 0, 45, 3, "UP", "13000"},
        {12345, "-", 0, 45, 3, "DN", "12000"},   {12345, "+", 0, 10, 4, "UP", "20000"},
        {12345, "+", 0, 10, 4, "DN", "10000"},   {12000, "+", 0, 0, 3, "UP", "12000"}, // a multiple stays
        {12345, "-", 0, 20000, 0, "UP", "0"},                                          // never below 0
        {12345, "-", 0, 20000, 2, "UP", "0"},    {12345, "-", 100, 0, 0, "DN", "0"},
        {3, "+", 50, 0, 0, "UP", "4.5"},         {0, "+", 50, 0, 1, "UP", "0"},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh start, since the previous call has already altered the stored
        // price.
        setAll(milk, c.old);
        EXPECT_EQ(call(u"UpdateKPriceByGroup;1"_s,
                       byGroup(u"KC"_s, milk, u" KH"_s, QString::fromLatin1(c.op), c.roundNum,
                               QString::fromLatin1(c.roundKind), c.pct, c.amount)),
                  1);
        const QString e = QString::fromLatin1(c.expected), o = QString::number(c.old);
        // Only the first level may move, because the price kind names KH alone; the six old values
        // catch a write to a wrong column.
        EXPECT_EQ(stored(milk), QStringList({e, o, o, o, o, o, o}).join(u','))
            << c.old << c.op << c.pct << "/" << c.amount << " round " << c.roundNum << c.roundKind;
    }
}

// AL takes all goods, KG a group, KI a section, KN part of a name, and KC item codes separated by
// commas. The return value is the number of goods changed, so it is checked against the size of
// the expected list.
TEST_P(BulkPriceTest, ScopesNameTheirGoodsOnly)
{
    struct Case {
        const char* kind;
        QString value;
        QStringList changed;
    } const cases[] = {
        {"AL", {}, {milk, yogurt, juice}},
        {"KG", u"10"_s, {milk, yogurt}},
        {"KI", u"10024"_s, {yogurt}},
        {"KN", u"پرتقال"_s, {juice}},
        {"KC", milk + u", "_s + juice, {milk, juice}},
    };
    for (const Case& c : cases) {
        for (const QString& k : {milk, yogurt, juice})
            setAll(k, 1000);
        EXPECT_EQ(call(u"UpdateKPriceByGroup;1"_s,
                       byGroup(QString::fromLatin1(c.kind), c.value, u" Fo"_s, u"+"_s, 0, u"UP"_s, 0, 1)),
                  c.changed.size())
            << c.kind;
        // Goods outside the scope are checked as well: they must still read 1000, while those
        // inside gain the one rial and read 1001.
        for (const QString& k : {milk, yogurt, juice})
            EXPECT_EQ(stored(k).section(u',', 1, 1), c.changed.contains(k) ? u"1001"_s : u"1000"_s)
                << c.kind << " " << k.toStdString();
    }
    // The ticked codes may come as a list in one call too.
    setAll(yogurt, 1000);
    auto p = byGroup(u"KC"_s, {}, u" Fo"_s, u"+"_s, 0, u"UP"_s, 0, 1);
    // The same code appears twice on purpose. It must count once and be raised once: 1001 and a
    // result of 1, not 1002 and 2.
    p.insert(u"Kalas"_s, QVariant::fromValue(codes({yogurt, yogurt})));
    EXPECT_EQ(call(u"UpdateKPriceByGroup;1"_s, p), 1);
    EXPECT_EQ(stored(yogurt).section(u',', 1, 1), u"1001"_s);
}

// Three answers are told apart: no goods in scope or none visible to the user, a missing or
// unknown scope or price kind, and a value out of range. The limits lie just past what the
// arithmetic test accepts: RoundNum 5 against 4, and 101 percent against 100.
TEST_P(BulkPriceTest, RefusalsChangeNothing)
{
    for (const QString& k : {milk, yogurt, juice})
        setAll(k, 1000);
    addUser(5001, milk); // sees one item
    struct Case {
        engine::Params params;
        int expected;
    } const cases[] = {
        {byGroup(u"KG"_s, u"55"_s, u" KH"_s, u"+"_s, 0, u"UP"_s, 5, 0), BulkPriceNoGoods},
        {byGroup(u"KN"_s, u"نيست"_s, u" KH"_s, u"+"_s, 0, u"UP"_s, 5, 0), BulkPriceNoGoods},
        {byGroup(u"KC"_s, u"99-999-99999999"_s, u" KH"_s, u"+"_s, 0, u"UP"_s, 5, 0), BulkPriceNoGoods},
        {byGroup(u"KC"_s, yogurt, u" KH"_s, u"+"_s, 0, u"UP"_s, 5, 0, u"5001"_s), BulkPriceNoGoods},
        {byGroup(u"AL"_s, {}, u" KH"_s, u"+"_s, 0, u"UP"_s, 5, 0, u"4000"_s), BulkPriceNoGoods},
        {byGroup(u"XX"_s, {}, u" KH"_s, u"+"_s, 0, u"UP"_s, 5, 0), BulkPriceMissing},
        {byGroup(u"KG"_s, {}, u" KH"_s, u"+"_s, 0, u"UP"_s, 5, 0), BulkPriceMissing},
        {byGroup(u"AL"_s, {}, QString(), u"+"_s, 0, u"UP"_s, 5, 0), BulkPriceMissing},
        {byGroup(u"AL"_s, {}, u" KH, F2"_s, u"+"_s, 0, u"UP"_s, 5, 0), BulkPriceMissing},
        {byGroup(u"AL"_s, {}, u" KH"_s, u"*"_s, 0, u"UP"_s, 5, 0), BulkPriceBadValue},
        {byGroup(u"AL"_s, {}, u" KH"_s, u"+"_s, 5, u"UP"_s, 5, 0), BulkPriceBadValue},
        {byGroup(u"AL"_s, {}, u" KH"_s, u"+"_s, 2, u"XX"_s, 5, 0), BulkPriceBadValue},
        {byGroup(u"AL"_s, {}, u" KH"_s, u"+"_s, 0, u"UP"_s, 101, 0), BulkPriceBadValue},
        {byGroup(u"AL"_s, {}, u" KH"_s, u"+"_s, 0, u"UP"_s, 0, -5), BulkPriceBadValue},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(u"UpdateKPriceByGroup;1"_s, c.params), c.expected)
            << c.params.value(u"FilterKid"_s).toString().toStdString();
        // All three goods are read after every refusal, so a partial write to an item the case
        // does not name is caught too.
        for (const QString& k : {milk, yogurt, juice})
            EXPECT_EQ(stored(k), u"1000,1000,1000,1000,1000,1000,1000"_s);
    }
    // The one item that user sees is changed.
    EXPECT_EQ(
        call(u"UpdateKPriceByGroup;1"_s, byGroup(u"AL"_s, {}, u" KH"_s, u"+"_s, 0, u"UP"_s, 0, 7, u"5001"_s)),
        1);
    // Scope AL is narrowed by the user's visibility rather than refused: milk gains 7 rials, and
    // yogurt stays at 1000.
    EXPECT_EQ(stored(milk).section(u',', 0, 0), u"1007"_s);
    EXPECT_EQ(stored(yogurt).section(u',', 0, 0), u"1000"_s);
}

// Tokens match whatever their case or surrounding spaces, and the columns come back in a fixed
// order, not that of the text: "F5 ,KH,fo" gives K_PrKH, K_PrFo, P_Fo5. One unknown token empties
// the whole result, so a caller must treat an empty list as a refusal.
TEST_P(BulkPriceTest, PriceKindTokensWhateverTheirSeparators)
{
    struct Case {
        const char* text;
        QStringList columns;
    } const cases[] = {
        {" KH,  Fo,  Re", {u"K_PrKH"_s, u"K_PrFo"_s, u"K_PrRe"_s}},
        {"  Fo", {u"K_PrFo"_s}},
        {"  F5", {u"P_Fo5"_s}},
        {"F5 ,KH,fo", {u"K_PrKH"_s, u"K_PrFo"_s, u"P_Fo5"_s}},
        {" F3, F4", {u"P_Fo3"_s, u"P_Fo4"_s}},
        {"", {}},
        {" KH, F2", {}}, // the consumer price is no token: the whole text is refused
        {"KHFo", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(priceKindColumns(QString::fromLatin1(c.text)), c.columns) << c.text;
}

TEST_P(BulkPriceTest, AFailureMidChangeLeavesEveryPriceAsItWas)
{
    for (const QString& k : {milk, yogurt, juice})
        setAll(k, 1000);
    // The second row the statement reaches refuses: the first one written must come back too.
    if (GetParam() == engine::EngineKind::Sqlite)
        db->exec(uR"sql(
            CREATE TRIGGER FailPrice BEFORE UPDATE ON KalaId WHEN NEW.K_Code = ')sql"_s +
                 yogurt + uR"sql(' BEGIN SELECT RAISE(ABORT, 'injected'); END)sql"_s);
    else
        db->exec(uR"sql(
            CREATE FUNCTION FailPrice() RETURNS trigger AS 'BEGIN IF NEW.K_Code = '')sql"_s +
                 yogurt +
                 uR"sql('' THEN RAISE EXCEPTION ''injected''; END IF; RETURN NEW; END' LANGUAGE plpgsql;
            CREATE TRIGGER FailPrice BEFORE UPDATE ON KalaId FOR EACH ROW EXECUTE FUNCTION FailPrice())sql"_s);
    // The failure must reach the caller as an exception, not as a return code.
    EXPECT_THROW(
        db->call(u"UpdateKPriceByGroup;1"_s, byGroup(u"AL"_s, {}, u" KH, Fo"_s, u"+"_s, 0, u"UP"_s, 10, 0)),
        engine::EngineError);
    // All seven new levels differ from 1000, so any level left behind by the failed call would
    // show in the comparison below.
    EXPECT_THROW(
        db->call(u"UpdateKPriceByOne;1"_s,
                 replacement(QVariant::fromValue(codes({milk, yogurt, juice})), {5, 6, 7, 8, 9, 10, 11})),
        engine::EngineError);
    for (const QString& k : {milk, yogurt, juice})
        EXPECT_EQ(stored(k), u"1000,1000,1000,1000,1000,1000,1000"_s);
    // History rows must be undone together with the prices; otherwise the log would record a
    // change that never took place.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Pr_HistoryLog)sql"_s).toInt(), 0);
}

// Covers both forms of the call. With K_Code it changes one item and answers PriceDone; with Kalas
// it changes many and answers their count.
TEST_P(BulkPriceTest, ReplacementKeepsMinusOneLevelsAndTheHistory)
{
    setAll(milk, 1000);
    setAll(juice, 2000);
    setAll(yogurt, 3000);
    // One item, the purchase switch off: -1 keeps the purchase price.
    engine::Params one = replacement({}, {-1, 1500, 1600, 1700, -1, -1, 1900});
    one.remove(u"Kalas"_s);
    one.insert(u"K_Code"_s, milk);
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, one), PriceDone);
    EXPECT_EQ(stored(milk), u"1000,1500,1600,1700,1000,1000,1900"_s);
    // Only -1 means keep. Any other negative, such as -2, refuses the call.
    one[u"NewPrF3"_s] = units(-2);
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, one), PriceNegative);
    EXPECT_EQ(stored(milk), u"1000,1500,1600,1700,1000,1000,1900"_s);

    // Many items in one call, their old prices kept first.
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s,
                   replacement(QVariant::fromValue(codes({milk, juice, u"99-999-99999999"_s})),
                               {-1, 2500, -1, -1, -1, 2800, -1})),
              2);
    EXPECT_EQ(stored(milk), u"1000,2500,1600,1700,1000,2800,1900"_s);
    EXPECT_EQ(stored(juice), u"2000,2500,2000,2000,2000,2800,2000"_s);
    // Yogurt was not in the list, so it serves as the control.
    EXPECT_EQ(stored(yogurt), u"3000,3000,3000,3000,3000,3000,3000"_s);
    // Two rows, for milk and juice: the unknown code adds none, and neither did the earlier
    // single-item calls.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Pr_HistoryLog)sql"_s).toInt(), 2);
    const auto history = db->query(uR"sql(
        SELECT UCode, OldPrFo, OldPrF4 FROM Pr_HistoryLog WHERE K_Code = :K)sql"_s,
                                   {{u"K"_s, milk}});
    ASSERT_EQ(history.rowCount(), 1);
    EXPECT_EQ(history.value(0, u"UCode"_s).toString(), u"5000"_s);
    // Raw values, 10000 to the rial. The old price is the 1500 set by the single-item call, not
    // the first 1000, so history holds the state just before the list call.
    EXPECT_EQ(history.value(0, u"OldPrFo"_s).toLongLong(), 15000000);
    EXPECT_EQ(history.value(0, u"OldPrF4"_s).toLongLong(), 10000000);
    // Unknown codes are skipped while at least one item in the list exists; when none does, the
    // answer is PriceNoSuchItem rather than a count of 0.
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s,
                   replacement(QVariant::fromValue(codes({u"99-999-99999999"_s})), {1, 1, 1, 1, 1, 1, 1})),
              PriceNoSuchItem);
}

// TEST_P bodies run only once the suite is instantiated. The parameter is the engine kind, which
// the failure test reads to choose its trigger syntax.
OUTLET_ON_ALL_ENGINES(BulkPriceTest);

} // namespace
