// The reading contract of the scale's item barcode layout as one table: which texts are labels, the item's
// technical code, the weight, and the price in rials; a piece outside the text or with anything but digits
// makes the text no label.
#include "core/data/ScaleLabel.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Length 13, prefix 21, the code at 3 (5 long), the weight's whole part at 8 (2) and fraction at 10 (3).
ScaleBarcodeLayout weighedLayout()
{
    // Positions count from 1. In 2112345012503 the prefix is 21, the code 12345, the whole part 01
    // and the fraction 250, which gives a weight of 1.25; the last digit belongs to no piece.
    ScaleBarcodeLayout l;
    l.BAB_IsActive = true;
    l.BAB_ScalePerfix = u"21"_s;
    l.BAB_BarLen = 13;
    l.BAB_KCodeSP = 3;
    l.BAB_KCodeLen = 5;
    l.BAB_WeightLen = 5;
    l.BAB_IntSP = 8;
    l.BAB_IntLen = 2;
    l.BAB_DecSP = 10;
    l.BAB_DecLen = 3;
    return l;
}

// Each row changes a fresh copy of the layout and runs three functions on one text. IsScaleLabel
// judges the switch, the prefix and the length; ReadScaleLabel judges whether the pieces can be
// read. The two answers are independent, so a text can be no label and still give values, or be a
// label and give none.
TEST(ScaleLabelContract, ReadsEachLayoutAsTheSettingsDescribeIt)
{
    const struct {
        const char* what;
        // Receives the row's own copy of the layout, so a change never reaches the next row.
        std::function<void(ScaleBarcodeLayout&)> change;
        const char* text;
        bool label; // IsScaleLabel
        bool read;  // ReadScaleLabel answers values
        const char* code;
        bool hasWeight;
        double weight;
        // Given in whole rials, also where the label prints tens: a printed 1250 is 12500 here,
        // unless BAB_KPriceIsRial is set.
        qint64 priceRials; // -1: no price
    } cases[] = {
        {"the layout's own label", [](ScaleBarcodeLayout&) {}, "2112345012503", true, true, "12345", true,
         1.25, -1},
        {"prefix 255 takes any beginning", [](ScaleBarcodeLayout& l) { l.BAB_ScalePerfix = u"255"_s; },
         "9912345012503", true, true, "12345", true, 1.25, -1},
        {"another prefix", [](ScaleBarcodeLayout&) {}, "9912345012503", false, true, "12345", true, 1.25, -1},
        {"a wrong length", [](ScaleBarcodeLayout&) {}, "211234501250", false, true, "12345", true, 1.25, -1},
        {"reading switched off", [](ScaleBarcodeLayout& l) { l.BAB_IsActive = false; }, "2112345012503",
         false, true, "12345", true, 1.25, -1},
        {"weight length 0: each scan adds 1", [](ScaleBarcodeLayout& l) { l.BAB_WeightLen = 0; },
         "2112345012503", true, true, "12345", false, 1.25, -1},
        {"no fraction even with the decimal point switch",
         [](ScaleBarcodeLayout& l) {
             // With no fraction digits the weight is the whole part 01 alone, so 1 and not 1.25,
             // whatever the decimal switch says.
             l.BAB_DecLen = 0;
             l.BAB_WeightHaveDecimalChar = true;
         },
         "2112345012503", true, true, "12345", true, 1, -1},
        {"price printed in tens of rials",
         [](ScaleBarcodeLayout& l) {
             // The price takes positions 10 to 13, where the fraction stood, so the fraction
             // length goes to 0. The text 2112345011250 then reads as weight 1 and printed price
             // 1250.
             l.BAB_KPriceSP = 10;
             l.BAB_KPriceLen = 4;
             l.BAB_DecLen = 0;
         },
         "2112345011250", true, true, "12345", true, 1, 12500},
        {"price printed in rials",
         [](ScaleBarcodeLayout& l) {
             l.BAB_KPriceSP = 10;
             l.BAB_KPriceLen = 4;
             l.BAB_DecLen = 0;
             l.BAB_KPriceIsRial = true;
         },
         "2112345011250", true, true, "12345", true, 1, 1250},
        {"a piece past the end", [](ScaleBarcodeLayout& l) { l.BAB_DecSP = 12; }, "2112345012503", true,
         false, "12345", true, 0, -1},
        {"a letter in the weight", [](ScaleBarcodeLayout&) {}, "21123450x2503", true, false, "12345", true, 0,
         -1},
        {"a sign in the price",
         [](ScaleBarcodeLayout& l) {
             // Puts +250 in the price piece. A plain number conversion would accept the sign, so
             // this row holds the reader to digits only.
             l.BAB_KPriceSP = 10;
             l.BAB_KPriceLen = 4;
             l.BAB_DecLen = 0;
         },
         "211234501+250", true, false, "12345", true, 0, -1},
        {"the code past the end", [](ScaleBarcodeLayout& l) { l.BAB_KCodeSP = 11; }, "2112345012503", true,
         false, "503", true, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScaleBarcodeLayout l = weighedLayout();
        c.change(l);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(IsScaleLabel(l, text), c.label);
        // The code is cut out even when the label cannot be read: starting at 11 with length 5 in
        // a text of 13, it gives the three characters left, 503.
        EXPECT_EQ(ExtractScaleKalaCode(l, text), QString::fromLatin1(c.code));
        const auto v = ReadScaleLabel(l, text);
        // An ASSERT, since going on with a wrong answer would compare values that are not there.
        ASSERT_EQ(v.has_value(), c.read);
        if (!v)
            continue;
        EXPECT_EQ(v->hasWeight, c.hasWeight);
        EXPECT_DOUBLE_EQ(v->weight, c.weight);
        EXPECT_EQ(v->price.has_value(), c.priceRials >= 0);
        // The presence check above does not stop the test, so the price is opened only when both
        // sides have one.
        if (v->price && c.priceRials >= 0) {
            EXPECT_EQ(*v->price, Currency::fromUnits(c.priceRials));
        }
    }
}

} // namespace
