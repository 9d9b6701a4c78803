/*
 * Seeds a small catalogue and three buyers on top of the parties' data, and wraps the price-group
 * procedures in short helpers. A typical test creates a group with newPriceGroup(), passes the
 * returned id to line() and assign() to attach a formula, puts a buyer in with joinGroup() and
 * reads the result through price(). The helpers all work on the fixture's one connection, so each
 * sees what earlier calls stored. Prices are whole numbers in ten-thousandths throughout, so tests
 * compare them exactly.
 */
#pragma once

#include "PartiesFixture.h"

#include "server/parties/GuyGroupProcedures.h"

// The parties' year with two goods groups ("10" with section "10023", "20" with section "20001"), four
// items with list prices and three buyers, for the price-group procedures.
class GuyGroupFixture : public PartiesFixture
{
public:
    void SetUp() override
    {
        PartiesFixture::SetUp();
        // The items below refer to this unit through U_Code1, so it is inserted ahead of them.
        db->exec(QStringLiteral(R"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"));
        // A section names its goods group in GI_PCode, as '10023' does with '10', while a top
        // group has '0' there. Items are attached to sections, not directly to groups.
        db->exec(QStringLiteral(R"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES
                ('10', 'لبنيات', '0', 1), ('10023', 'شير', '10', 2),
                ('20', 'نوشيدني', '0', 1), ('20001', 'آب', '20', 2))sql"));
        // Prices in ten-thousandths: item 1 buys at 1000 and sells wholesale at 1200.
        db->exec(QStringLiteral(R"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5)
            VALUES ('1', 'شير کم چرب', '10023', 1, 10000000, 12000000, 15000000, 0, 3333333, 100000, 70000),
                   ('2', 'شير پرچرب', '10023', 1, 20000000, 24000000, 30000000, 0, 0, 0, 0),
                   ('3', 'آب معدني', '20001', 1, 5000000, 6000000, 7000000, 0, 0, 0, 0),
                   ('4', 'آب گازدار', '20001', 1, 8000000, 9000000, 9500000, 0, 0, 0, 0))sql"));
        // Only the first element spells out std::pair; the list's type is deduced from it and the
        // other braces convert to it. A buyer that cannot be created ends the set-up with a fatal
        // failure.
        for (const auto& [code, name] : {std::pair{"1001", "احمدي"}, {"1002", "رضايي"}, {"1003", "کريمي"}})
            ASSERT_EQ(newGuy(guy(QString::fromUtf8(code), QString::fromUtf8(name))), 1);
    }

    // New_GuyGroup for a price group; the new id, or the refusal code when not above 0.
    qint64 newPriceGroup(const QString& name, const QString& formula = {}, bool round = false,
                         const QString& kind = QStringLiteral("U"), int digits = 1)
    {
        // GG_ID goes in as null and is read back as an output. An empty formula is sent as null,
        // not as empty text, so a group can be created without one.
        const auto r = db->call(QStringLiteral("New_GuyGroup;1"),
                                {{QStringLiteral("GG_ID"), QVariant()},
                                 {QStringLiteral("GG_Name"), name},
                                 {QStringLiteral("GG_PFUrmula"), QVariant()},
                                 {QStringLiteral("GG_FOrmula"), formula.isEmpty() ? QVariant() : formula},
                                 {QStringLiteral("GG_Desc"), QString()},
                                 {QStringLiteral("GGP_Id"), 0},
                                 {QStringLiteral("GG_IsPriceGroup"), 1},
                                 {QStringLiteral("RndAfterCalcValue"), round},
                                 {QStringLiteral("RndKind"), kind},
                                 {QStringLiteral("RndDigit"), digits}});
        // An id and a refusal code share this return value, so a test should check that it is
        // above 0 before using it as a group.
        return r.returnValue == server::parties::GuyGroupCreated
                   ? r.output(QStringLiteral("GG_ID")).toLongLong()
                   : r.returnValue;
    }
    // A marketing group (parent 0) or section.
    int newMarketingGroup(const QString& name, qint64 parent)
    {
        // GG_ID is not read back here, unlike in newPriceGroup(), so a test that needs the new
        // group's id has to find it another way. No formula parameters are sent either.
        return call(QStringLiteral("New_GuyGroup;1"), {{QStringLiteral("GG_ID"), QVariant()},
                                                       {QStringLiteral("GG_Name"), name},
                                                       {QStringLiteral("GG_Desc"), QString()},
                                                       {QStringLiteral("GGP_Id"), parent},
                                                       {QStringLiteral("GG_IsPriceGroup"), 0},
                                                       {QStringLiteral("RndAfterCalcValue"), false},
                                                       {QStringLiteral("RndKind"), QStringLiteral("U")},
                                                       {QStringLiteral("RndDigit"), 1}});
    }
    // Only builds the parameters; nothing is stored until they go to assign(), so a test can alter
    // them first. Item, goods group and section are QVariants so that a null can be passed for any
    // of them. The formula is sent as given, even when empty.
    static engine::Params line(qint64 group, const char* base, const QVariant& item,
                               const QVariant& goodsGroup, const QVariant& section, const QString& formula,
                               bool round = false, const QString& kind = QStringLiteral("U"), int digits = 1)
    {
        return {{QStringLiteral("GGD_Id"), group},
                {QStringLiteral("GGD_DecisionBase"), QString::fromLatin1(base)},
                {QStringLiteral("GGD_K_Code"), item},
                {QStringLiteral("GGD_K_G"), goodsGroup},
                {QStringLiteral("GGD_K_I"), section},
                {QStringLiteral("GG_PFUrmula"), QVariant()},
                {QStringLiteral("GG_FOrmula"), formula},
                {QStringLiteral("RndAfterCalcValue"), round},
                {QStringLiteral("RndKind"), kind},
                {QStringLiteral("RndDigit"), digits}};
    }
    int assign(const engine::Params& p) { return call(QStringLiteral("AssignFurmulaToGuyGroup;1"), p); }
    int joinGroup(const QString& guy, qint64 group)
    {
        // The procedure takes its buyers as a table, so the single code is wrapped in a result set
        // of one column and one row.
        engine::ResultSet guys;
        guys.columns << QStringLiteral("Guy_Code");
        guys.rows << engine::Row{guy};
        return call(QStringLiteral("VX_AssignGuyGroup;1"),
                    {{QStringLiteral("GG_Id"), group}, {QStringLiteral("Guys"), QVariant::fromValue(guys)}});
    }
    // CalcPriceForGuy's RetValue in ten-thousandths.
    qint64 price(const QString& guy, const QString& item)
    {
        // RetValue is sent as 0 and read back as an output. Item 1's wholesale price of 1200, for
        // example, is 12000000 on this scale.
        const auto r = db->call(QStringLiteral("CalcPriceForGuy;1"), {{QStringLiteral("GuyCode"), guy},
                                                                      {QStringLiteral("KalaCode"), item},
                                                                      {QStringLiteral("RetValue"), 0}});
        // A failed call is reported but does not stop the test, so the value returned after it
        // means nothing.
        EXPECT_EQ(r.returnValue, 1);
        return r.output(QStringLiteral("RetValue")).toLongLong();
    }
};
