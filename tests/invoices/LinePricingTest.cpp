// The proposed unit price of a new line as one table of kinds, party prices and price settings, and the
// scale label read by its layout.
#include "core/data/LinePricing.h"
#include "core/data/ScaleLabel.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using lineentry::ItemPrices;
using lineentry::PriceSettings;

namespace
{

// Lets the table keep its prices as plain integers and turn them into Currency where they are
// used.
Currency pricingRials(qint64 r)
{
    return Currency::fromUnits(r);
}

TEST(LinePricingTest, ProposedPriceByKindPartyPriceAndSettings)
{
    // Nine different amounts, so a result tells which member was read: 30 can only be the RE
    // price, 42 to 45 the levels 02 to 05, and 70 and 80 the return prices used without an
    // account.
    const ItemPrices prices{pricingRials(10), pricingRials(20), pricingRials(30),
                            pricingRials(42), pricingRials(43), pricingRials(44),
                            pricingRials(45), pricingRials(70), pricingRials(80)};
    // An empty expected value means that no price is proposed. It differs from 0, which is a
    // proposed price of zero, as the ZE rows show.
    struct Case {
        const char* name;
        Type_Factors kind;
        qint64 party;
        PriceSettings settings;
        QString account;
        std::optional<qint64> expected;
    };
    // For a sale a party price other than 0 wins over the settings. The purchase rows carry 1250
    // too, yet give 0 and 10, so a purchase ignores the party price. The lower-case li row shows
    // that case does not matter.
    const std::vector<Case> cases{
        {"group price over ZE", F_Fo, 1250, {u"ZE"_s, {}, {}}, u"A1"_s, 1250},
        {"group price over LI 03", F_Fo, 1250, {u"LI"_s, u"03"_s, {}}, u"A1"_s, 1250},
        {"party 0 falls back to LI RE", F_Fo, 0, {u"LI"_s, u"RE"_s, {}}, {}, 30},
        {"ZE", F_Fo, 0, {u"ZE"_s, {}, {}}, {}, 0},
        {"LA: the last rate of the account", F_Fo, 0, {u"LA"_s, {}, {}}, u"A1"_s, 901},
        {"LI FO", F_Fo, 0, {u"li"_s, u"FO"_s, {}}, {}, 20},
        {"LI 02", F_Fo, 0, {u"LI"_s, u"02"_s, {}}, {}, 42},
        {"LI 03", F_Fo, 0, {u"LI"_s, u"03"_s, {}}, {}, 43},
        {"LI 04", F_Fo, 0, {u"LI"_s, u"04"_s, {}}, {}, 44},
        {"LI 05", F_Fo, 0, {u"LI"_s, u"05"_s, {}}, {}, 45},
        {"LI of no level", F_Fo, 0, {u"LI"_s, u"07"_s, {}}, {}, std::nullopt},
        {"no sale setting", F_Fo, 0, {u"QQ"_s, {}, {}}, {}, std::nullopt},
        {"purchase ZE", F_KH, 1250, {u"LI"_s, u"RE"_s, u"ZE"_s}, {}, 0},
        {"purchase LA", F_KH, 0, {{}, {}, u"LA"_s}, u"A1"_s, 902},
        {"purchase LI", F_KH, 1250, {{}, {}, u"LI"_s}, {}, 10},
        {"purchase of no setting", F_KH, 0, {{}, {}, u"XX"_s}, {}, std::nullopt},
        {"sales return with an account", F_BFO, 1250, {}, u"A1"_s, 903},
        {"sales return without an account", F_BFO, 0, {}, {}, 80},
        {"purchase return with an account", F_BKH, 0, {}, u"A1"_s, 904},
        {"purchase return without an account", F_BKH, 0, {}, {}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adding the kind to 901 shows which kind was asked for: 901 for F_Fo up to 904 for F_BKH.
        // An account other than A1 gets 0.
        const auto rate = [](const QString& account, Type_Factors kind) {
            return account == u"A1" ? pricingRials(901 + int(kind)) : pricingRials(0);
        };
        const auto got =
            lineentry::ProposedKalaPrice(c.kind, pricingRials(c.party), c.settings, c.account, prices, rate);
        // Both optionals must agree before either is dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got)
            EXPECT_EQ(*got, pricingRials(*c.expected));
    }
}

// Positions count from 1. In 21123451234515000 the prefix is 21, the code 12345, the whole weight
// 12, its decimals 345 and the price 15000, which makes 2 + 5 + 5 + 5 = 17 characters.
ScaleBarcodeLayout labelLayout()
{
    ScaleBarcodeLayout l;
    l.BAB_IsActive = true;
    l.BAB_ScalePerfix = u"21"_s;
    l.BAB_BarLen = 17;
    l.BAB_KCodeSP = 3;
    l.BAB_KCodeLen = 5;
    l.BAB_WeightLen = 5;
    l.BAB_IntSP = 8;
    l.BAB_IntLen = 2;
    l.BAB_DecSP = 10;
    l.BAB_DecLen = 3;
    l.BAB_KPriceSP = 13;
    l.BAB_KPriceLen = 5;
    return l;
}

TEST(ScaleLabelTest, WhichTextsAreLabels)
{
    ScaleBarcodeLayout l = labelLayout();
    // The spaces around the label do not count towards its 17 characters.
    EXPECT_TRUE(IsScaleLabel(l, u" 21123451234515000 "_s));
    EXPECT_FALSE(IsScaleLabel(l, u"99123451234515000"_s)); // another prefix
    EXPECT_FALSE(IsScaleLabel(l, u"2112345123451500"_s));  // one short
    l.BAB_ScalePerfix = u"255"_s;
    EXPECT_TRUE(IsScaleLabel(l, u"99123451234515000"_s)); // any beginning
    l.BAB_IsActive = false;
    EXPECT_FALSE(IsScaleLabel(l, u"21123451234515000"_s));
    EXPECT_EQ(ExtractScaleKalaCode(labelLayout(), u"21123451234515000"_s), u"12345"_s);
}

// One layout is changed step by step, so each check depends on the changes above it.
TEST(ScaleLabelTest, WeightPriceDiscountAndTaxFromTheirPositions)
{
    const QString label = u"21123451234515000"_s;
    ScaleBarcodeLayout l = labelLayout();
    auto v = ReadScaleLabel(l, label);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->hasWeight);
    EXPECT_DOUBLE_EQ(v->weight, 12.345);
    ASSERT_TRUE(v->price);
    EXPECT_EQ(*v->price, pricingRials(150000)); // printed in tens of rials
    l.BAB_KPriceIsRial = true;
    EXPECT_EQ(*ReadScaleLabel(l, label)->price, pricingRials(15000));

    l.BAB_DecLen = 0; // a weight without its decimals
    EXPECT_DOUBLE_EQ(ReadScaleLabel(l, label)->weight, 12);
    l.BAB_WeightLen = 0; // each scan is one
    EXPECT_FALSE(ReadScaleLabel(l, label)->hasWeight);
    // Dropping the price frees positions 13 to 17 for the discount (15) and the tax (000) read
    // next.
    l.BAB_KPriceLen = 0;
    EXPECT_FALSE(ReadScaleLabel(l, label)->price);
    l.BAB_DiscountPriceSP = 13;
    l.BAB_DiscountPriceLen = 2;
    l.BAB_TaxPriceSP = 15;
    l.BAB_TaxPriceLen = 3;
    v = ReadScaleLabel(l, label);
    EXPECT_EQ(v->discount, pricingRials(15));
    EXPECT_EQ(v->tax, pricingRials(0));
    l.BAB_IntLen = 0;
    EXPECT_DOUBLE_EQ(ReadScaleLabel(l, label)->weight, 1); // no weight text at all

    // A field that is not a number reads nothing.
    EXPECT_FALSE(ReadScaleLabel(labelLayout(), u"2112345123451500x"_s));
    // The x stands at position 9, inside the whole part of the weight. One bad field refuses the
    // entire label.
    EXPECT_FALSE(ReadScaleLabel(labelLayout(), u"21123451x34515000"_s));
}

} // namespace
