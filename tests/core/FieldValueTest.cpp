/*
 * Checks how a FieldValue reads one stored QVariant through its typed accessors. The first test
 * walks a table that pairs a stored value with the results expected from five accessors. The
 * second covers reads that must throw std::invalid_argument instead of giving a substitute value.
 */
#include "core/data/FieldValue.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// How each kind of stored value reads through each accessor; a refused read throws.
TEST(FieldValueTest, ReadsStoredValuesAsTheTypeAskedFor)
{
    const struct {
        QVariant stored;
        QString asString;
        qint64 asInt64;
        // 2^53 + 1 = 9007199254740993 has no exact double, so the float read ends in 2 while the
        // integer reads keep the 3.
        double asFloat;
        // Compared through Currency::fromRaw, so no scale is applied: 12.75 reads as raw 13,
        // rounded, where asInt64 cuts it to 12.
        qint64 currencyRaw;
        bool asBoolean;
    } cases[] = {
        {QVariant(), "", 0, 0.0, 0, false},
        {QVariant(QMetaType::fromType<qlonglong>()), "", 0, 0.0, 0, false}, // a typed SQL NULL
        {QVariant::fromValue<qlonglong>(9007199254740993LL), "9007199254740993", 9007199254740993LL,
         9007199254740992.0, 9007199254740993LL, true},
        {QVariant(-15), "-15", -15, -15.0, -15, true},
        {QVariant(0), "0", 0, 0.0, 0, false},
        {QVariant(12.75), "12.75", 12, 12.75, 13, true},
        {QVariant(-12.75), "-12.75", -12, -12.75, -13, true},
        {QVariant(u" 42 "_s), " 42 ", 42, 42.0, 42, true},
        {QVariant(u"0"_s), "0", 0, 0.0, 0, false},
        {QVariant::fromValue(Currency::fromRaw(123456)), "123456", 123456, 123456.0, 123456, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString() + " of type " +
                     std::to_string(c.stored.metaType().id()));
        const FieldValue f("F", c.stored);
        EXPECT_EQ(f.asString(), c.asString);
        EXPECT_EQ(f.asInt64(), c.asInt64);
        EXPECT_DOUBLE_EQ(f.asFloat(), c.asFloat);
        EXPECT_EQ(f.asCurrency(), Currency::fromRaw(c.currencyRaw));
        EXPECT_EQ(f.asBoolean(), c.asBoolean);
    }
}

TEST(FieldValueTest, RefusesValuesThatAreNotOfTheTypeAskedFor)
{
    const FieldValue text("Code", u"abc"_s);
    EXPECT_THROW(text.asInteger(), std::invalid_argument);
    EXPECT_THROW(text.asInt64(), std::invalid_argument);
    EXPECT_THROW(text.asFloat(), std::invalid_argument);
    EXPECT_THROW(text.asCurrency(), std::invalid_argument);
    EXPECT_THROW(text.asBoolean(), std::invalid_argument);
    // 1LL << 40 has 32 zero low bits, so a plain narrowing would give 0 without an error.
    EXPECT_THROW(FieldValue("Big", QVariant::fromValue<qlonglong>(1LL << 40)).asInteger(),
                 std::invalid_argument);
    // 1e300 is far past the qint64 range, and C++ leaves such a cast undefined, so the range must
    // be tested first.
    EXPECT_THROW(FieldValue("Huge", 1e300).asInt64(), std::invalid_argument);
    // The throw is asserted above; this block only reads the message, which EXPECT_THROW does not
    // hand over.
    try {
        text.asInteger();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Code"), std::string::npos) << "the message names the field";
    }
}

} // namespace
