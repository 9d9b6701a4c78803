// The rules of a warehouse note's line dialog and of the note editor, as tables of cases.
#include "stock/NoteLineRules.h"

#include "core/data/ServerErrors.h"
#include "server/stock/WarehouseNoteProcedures.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace stock;

namespace
{

TEST(NoteLineRulesTest, TheStockRuleAppliesToGoodsGoingOutOnly)
{
    struct Case {
        SelectedGhabzKind kind;
        // editQty is what the line held before the edit, and ownCounts says whether availableStock
        // adds it back to the stock.
        double quantity, stock, editQty;
        bool ownCounts, controlled, refused;
    };
    const Case cases[] = {
        // A receipt or an outlet request is never refused for stock.
        {SelectedGhabzKind::ToResid, 100, 2, 0, false, true, false},
        {SelectedGhabzKind::ToOutlet, 100, 2, 0, false, true, false},
        // An issue line of 5 edited with a stock of 2 takes up to 7; a new line up to 2.
        {SelectedGhabzKind::ToHavaleh, 7, 2, 5, true, true, false},
        {SelectedGhabzKind::ToHavaleh, 7.001, 2, 5, true, true, true},
        {SelectedGhabzKind::ToHavaleh, 3, 2, 0, true, true, true},
        {SelectedGhabzKind::ToHavaleh, 2, 2, 0, true, true, false},
        // Without the caller's say the earlier quantity does not count.
        {SelectedGhabzKind::ToHavaleh, 7, 2, 5, false, true, true},
        {SelectedGhabzKind::ToTrans, 3, 2, 0, false, true, true},
        {SelectedGhabzKind::ToFZ, 3, 2, 0, false, true, true},
        // An uncontrolled item is never short.
        {SelectedGhabzKind::ToHavaleh, 300, 2, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.quantity);
        LineValues v;
        v.kind = c.kind;
        v.quantity = c.quantity;
        // With ownCounts the 2 in stock and the line's own 5 make 7: a quantity of exactly 7
        // passes and 7.001 is refused, so the limit is inclusive and fractions count. Without
        // ownCounts the limit stays at 2 and the same 7 is refused.
        v.stock = availableStock(c.stock, c.editQty, c.ownCounts);
        v.controlled = c.controlled;
        // An empty result means the line is accepted. A refusal carries the text and the field to
        // return to.
        const auto r = checkLine(v);
        EXPECT_EQ(r.has_value(), c.refused);
        if (r) {
            EXPECT_EQ(r->text, StockExceededText());
            EXPECT_EQ(r->focus, LineField::Quantity);
        }
    }
}

TEST(NoteLineRulesTest, TheDimensionProductRoundsHalvesToEvenWithoutDecimals)
{
    struct Case {
        double length, width, count, thickness;
        bool decimals;
        double product;
    };
    // A thickness of 0 is left out of the product, while a length of 0 makes it 0. Rounding comes
    // after the last factor: 2.5 with thickness 2 gives 5, where rounding 2.5 first would give 4.
    // Without decimals 2.5 goes to 2 and 3.5 to 4, and with them 1.2345 is kept to three places as
    // 1.235.
    const Case cases[] = {
        {2.5, 1.5, 2, 0, true, 7.5},    {2.5, 1, 1, 0, false, 2},  {3.5, 1, 1, 0, false, 4},
        {2.5, 1.5, 2, 2, true, 15},     {2.5, 1, 1, 2, false, 5},  {3.5, 1, 1, 2, false, 7},
        {1.25, 1, 1, 0, false, 1},      {1.75, 1, 1, 0, false, 2}, {0.5, 1, 1, 0, false, 0},
        {1.2345, 1, 1, 0, true, 1.235}, {0, 3, 4, 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(dimensionProduct(c.length, c.width, c.count, c.thickness, c.decimals), c.product)
            << c.length << "×" << c.width << "×" << c.count << " t" << c.thickness;
}

TEST(NoteLineRulesTest, TheConfirmChecksRunInTheirOrder)
{
    // The starting line passes the checks: 4 taken from a stock of 10. Each case spoils a fresh
    // copy of it, so a refusal comes from that case's change alone.
    const auto base = [] {
        LineValues v;
        v.kind = SelectedGhabzKind::ToHavaleh;
        v.quantity = 4;
        v.stock = 10;
        v.controlled = true;
        return v;
    };
    struct Case {
        const char* what;
        std::function<void(LineValues&)> change;
        std::optional<LineField> focus; // nothing: accepted
        // An empty text beside an expected focus means that only the beginning of the message is
        // compared, as in the expense case at the end.
        QString text;
    };
    const std::vector<Case> cases = {
        {"accepted", [](LineValues&) {}, std::nullopt, {}},
        {"quantity 0", [](LineValues& v) { v.quantity = 0; }, LineField::Quantity,
         u"لطفا\" تعداد يا مقدار کالا را وارد نماييد"_s},
        {"negative length before a negative quantity",
         [](LineValues& v) {
             // Both values are wrong and the length is the one reported. Cases that break two
             // rules at once, like this one, are what fix the order of the checks.
             v.length = -1;
             v.quantity = -1;
         },
         LineField::Length, u"طول کالا نمي تواند منفي باشد."_s},
        {"negative width", [](LineValues& v) { v.width = -1; }, LineField::Width,
         u"عرض کالا نمي تواند منفي باشد."_s},
        {"negative count", [](LineValues& v) { v.count = -2; }, LineField::Count,
         u"تعداد کالا نمي تواند منفي باشد."_s},
        {"negative quantity", [](LineValues& v) { v.quantity = -3; }, LineField::Quantity,
         u"بابا بي خيال!!!\rآخه هيچ کس به مقدار منفي کالا از انبار خارج يا به انبار وارد ميکنه"_s},
        {"quantity other than the product",
         [](LineValues& v) {
             // The base quantity is 4 but 2 × 1 × 1 gives 2, so the line is refused with the focus
             // on the length. The next case makes the product 2 × 2 × 1 = 4 and passes.
             v.dimensionPanel = true;
             v.length = 2;
             v.width = 1;
             v.count = 1;
         },
         LineField::Length, u"مقدار كالا با مجموع ضرب مشخصه هاي كالا يكسان نيست."_s},
        {"the product matches",
         [](LineValues& v) {
             v.dimensionPanel = true;
             v.length = 2;
             v.width = 2;
             v.count = 1;
         },
         std::nullopt,
         {}},
        {"the stock before the models",
         [](LineValues& v) {
             // 11 is over the stock of 10 and the models are wrong as well. The shortage is told
             // first.
             v.quantity = 11;
             v.modelsCorrect = false;
         },
         LineField::Quantity, StockExceededText()},
        {"models before batches",
         [](LineValues& v) {
             v.modelsCorrect = false;
             v.expiryCorrect = false;
         },
         LineField::Models, u"طرح هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s},
        {"batches", [](LineValues& v) { v.expiryCorrect = false; }, LineField::Expiry,
         u"تاريخ انقضاهاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s},
        {"serials", [](LineValues& v) { v.serialsCorrect = false; }, LineField::Serials,
         u"سريال هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s},
        {"an expense line without cost",
         [](LineValues& v) {
             // A cost of 0 on this kind is answered with a text but with no field to return to, so
             // the caller must cope with LineField::None.
             v.kind = SelectedGhabzKind::ToFZ;
             v.cost = 0;
         },
         LineField::None,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineValues v = base();
        c.change(v);
        const auto r = checkLine(v);
        // This has to stop the test on a mismatch, since both optionals are dereferenced below.
        ASSERT_EQ(r.has_value(), c.focus.has_value());
        if (!r)
            continue;
        EXPECT_EQ(r->focus, *c.focus);
        if (!c.text.isEmpty())
            EXPECT_EQ(r->text, c.text);
        else
            EXPECT_TRUE(r->text.startsWith(u"سيستم ، ارزش کالاي انتخابي"_s));
    }
}

TEST(NoteLineRulesTest, CartonCountsAndSavedDescriptions)
{
    // 30 pieces at 12 to a carton are 2.5 cartons. A carton size of 0 gives 0 instead of a
    // division by zero, and 10 by 3 is kept to three places.
    EXPECT_DOUBLE_EQ(cartonCount(30, 12), 2.5);
    EXPECT_DOUBLE_EQ(cartonCount(30, 0), 0);
    EXPECT_DOUBLE_EQ(cartonCount(10, 3), 3.333);

    const QString prefix = u"رسيد کالا به انبار جهت خريد -"_s;
    struct Case {
        QString typed, saved;
    };
    // The prefix is taken off before the text is cut to 150 characters; in the other order the
    // saved text of the fifth case would hold fewer letters. Blanks alone are saved as an empty
    // text, and QString's comparison does not tell a null string from an empty one.
    const Case cases[] = {
        {u"  شرح  "_s, u"شرح"_s},
        {prefix + u"شرح"_s, u"شرح"_s},
        {prefix + prefix + prefix + u"x"_s, prefix + u"x"_s}, // removed at most twice
        {QString(200, u'ا'), QString(150, u'ا')},
        {prefix + QString(200, u'ب'), QString(150, u'ب')},
        {u"   "_s, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(savedNoteDescription(c.typed), c.saved) << c.typed.toStdString();
}

TEST(NoteLineRulesTest, NoteNumbersAndNavigation)
{
    // The result is an optional: a text that is not wholly one integer gives no number, so 12-3 is
    // not read as 12.
    EXPECT_EQ(typedNoteNumber(u" 12 "_s), 12);
    EXPECT_EQ(typedNoteNumber(u"-1"_s), -1);
    EXPECT_FALSE(typedNoteNumber(u"12-3"_s));
    EXPECT_FALSE(typedNoteNumber(u"1.5"_s));
    // 0 or below only with the right to issue below zero (the opening-stock note -1).
    EXPECT_FALSE(noteNumberAllowed(0, false));
    EXPECT_FALSE(noteNumberAllowed(-1, false));
    EXPECT_TRUE(noteNumberAllowed(-1, true));
    EXPECT_TRUE(noteNumberAllowed(3, false));

    // Navigation skips numbers of 0 or less; a number not among them counts as the first.
    const QVector<qint64> numbers{-1, 0, 3, 5, 9};
    struct Case {
        std::optional<qint64> current;
        NoteStep step;
        qint64 found;
    };
    // Of the five numbers 3, 5 and 9 can be reached. Both 7 and -1 are not among them and count as
    // standing on 3, so Next gives 5 from either, and Previous from 7 stays on 3. The ends do not
    // wrap round: Previous on 3 and Next on 9 stay put.
    const Case cases[] = {
        {std::nullopt, NoteStep::First, 3},
        {std::nullopt, NoteStep::Last, 9},
        {5, NoteStep::Next, 9},
        {5, NoteStep::Previous, 3},
        {3, NoteStep::Previous, 3},
        {9, NoteStep::Next, 9},
        {-1, NoteStep::Next, 5},
        {7, NoteStep::Next, 5},
        {7, NoteStep::Previous, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepNote(numbers, c.current, c.step), c.found)
            << c.current.value_or(-99) << " " << int(c.step);
    // With no number above 0 there is nothing to stand on, and the result is empty.
    EXPECT_FALSE(stepNote({-1, 0}, std::nullopt, NoteStep::First));
}

TEST(NoteLineRulesTest, AnswersOfTheCorrectingAndVoidingProcedures)
{
    using namespace server::stock;
    struct Case {
        int code;
        bool correction;
        NoteAnswerAction action;
        // The level tells what ran short: 0 the goods, 1 the model, 2 the colour, 3 the expiry
        // batch, 4 the serial. It is -1 for an answer that offers no shortage list.
        int level;
    };
    const Case cases[] = {
        {CorrectionDone, true, NoteAnswerAction::Success, -1},
        {CorrectionModelMismatch, true, NoteAnswerAction::Refused, -1},
        {CorrectionGoodsShort, true, NoteAnswerAction::ShortageOffer, 0},
        {CorrectionModelShort, true, NoteAnswerAction::ShortageOffer, 1},
        {CorrectionColorShort, true, NoteAnswerAction::ShortageOffer, 2},
        {CorrectionExpiryShort, true, NoteAnswerAction::ShortageOffer, 3},
        {CorrectionSerialShort, true, NoteAnswerAction::ShortageOffer, 4},
        {CorrectionSerialMismatch, true, NoteAnswerAction::Refused, -1},
        // An answer outside the table is a failure, not a success.
        {0, true, NoteAnswerAction::Refused, -1},
        {-77, true, NoteAnswerAction::Refused, -1},
        {VoidDone, false, NoteAnswerAction::Success, -1},
        {VoidGoodsShort, false, NoteAnswerAction::ShortageOffer, 0},
        {VoidSerialShort, false, NoteAnswerAction::ShortageOffer, 4},
        {VoidFailed, false, NoteAnswerAction::CloseForm, -1},
        {VoidNoNote, false, NoteAnswerAction::Refused, -1},
        // -4 is no void answer: nothing is shown.
        {-4, false, NoteAnswerAction::Silent, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.correction ? " correction" : " void"));
        const NoteAnswer a = c.correction ? correctionAnswer(c.code, true, 12) : voidAnswer(c.code, true);
        EXPECT_EQ(a.action, c.action);
        EXPECT_EQ(a.level, c.level);
        // This holds in both directions: the silent answer must have no text, and each other
        // answer must have one.
        EXPECT_EQ(a.text.isEmpty(), c.action == NoteAnswerAction::Silent);
    }
    // An unknown code is shown on its own line under the general database error, so that it can be
    // reported.
    EXPECT_EQ(correctionAnswer(-77, true, 12).text, DbOperationErrorText() + u"\r\n-77"_s);
    EXPECT_TRUE(correctionAnswer(CorrectionDone, false, 12).text.endsWith(u"=  12"_s));
    // The code and the note number are the same in both calls, so the flag alone makes the wording
    // differ.
    EXPECT_NE(correctionAnswer(CorrectionNoNote, true, 1).text,
              correctionAnswer(CorrectionNoNote, false, 1).text);
}

} // namespace
