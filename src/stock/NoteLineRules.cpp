/*
 * Turns the values of a note line, or a procedure's answer code, into a plain result the caller
 * acts on: a LineRefusal, a NoteAnswer or nothing. Quantities are compared as whole thousandths,
 * so both sides of a comparison pass through the same rounding. checkLine runs the line's checks
 * in a fixed order, includes the stock rule of checkStock, and stops at the first failure. For the
 * note editor, typedNoteNumber parses and noteNumberAllowed judges a number, stepNote moves
 * between notes, and correctionAnswer and voidAnswer map codes to a message, an action and a
 * cursor target.
 */
#include "NoteLineRules.h"

#include "core/data/ServerErrors.h"
#include "server/stock/WarehouseNoteProcedures.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// Thousandths of a value, half away from zero.
qint64 milli(double v)
{
    // 0.0625 becomes 62.5 and then 63. Comparing these integers keeps binary noise out: 0.1 + 0.2
    // and 0.3 both give 300, although the doubles differ.
    return std::llround(v * 1000.0);
}

double fromMilli(qint64 m)
{
    return double(m) / 1000.0;
}

} // namespace

bool stockRuleApplies(SelectedGhabzKind kind)
{
    return kind == SelectedGhabzKind::ToHavaleh || kind == SelectedGhabzKind::ToTrans ||
           kind == SelectedGhabzKind::ToFZ;
}

double availableStock(double stock, double editQty, bool ownQtyCounts)
{
    // With a stock of 5 and an earlier quantity of 3 the line may take 8. An earlier quantity of
    // zero or below adds nothing.
    return ownQtyCounts && editQty > 0 ? stock + editQty : stock;
}

double dimensionProduct(double length, double width, double count, double thickness, bool decimals)
{
    // A thickness of 0 means none was given; multiplying by it would wipe out the whole product.
    const double factor = thickness != 0 ? thickness : 1;
    // The product is rounded to thousandths first, so the test for a half below is an exact
    // integer comparison.
    const qint64 m = milli(length * width * count * factor);
    if (decimals)
        return fromMilli(m);
    // Whole units, a half going to the even neighbour.
    const qint64 sign = m < 0 ? -1 : 1;
    // Rounding works on the magnitude and the sign is put back at the end, because / and % on a
    // negative number would give a negative rest that never reaches 500.
    const qint64 a = m * sign;
    qint64 whole = a / 1000;
    const qint64 rest = a % 1000;
    // 2.5 gives whole 2 and rest 500 and stays 2, since 2 is even; 3.5 gives whole 3 and goes up
    // to 4. 2.501 has a rest of 501 and goes up to 3.
    if (rest > 500 || (rest == 500 && whole % 2 == 1))
        ++whole;
    return double(sign * whole);
}

double cartonCount(double quantity, double boxSize)
{
    // Guards the division; an item without a box size has no cartons. Otherwise 10 over a box of 3
    // gives 3.333.
    if (boxSize == 0)
        return 0;
    return fromMilli(milli(quantity / boxSize));
}

QString StockExceededText()
{
    return u"مقدار درخواستي کالا بيشتر از موجودي آن است"_s;
}

std::optional<LineRefusal> checkStock(const LineValues& v)
{
    // Exactly the available stock may be taken; only a quantity at least one thousandth above it
    // is refused. An item that is not stock-controlled passes whatever its stock says.
    if (v.controlled && stockRuleApplies(v.kind) && milli(v.quantity) > milli(v.stock))
        return LineRefusal{StockExceededText(), LineField::Quantity};
    return std::nullopt;
}

// The first failing check wins, so the order decides which message and which box the user gets
// when several values are wrong.
std::optional<LineRefusal> checkLine(const LineValues& v)
{
    // Rounds before testing: 0.0004 counts as not entered, while 0.001 goes on to the next checks.
    if (milli(v.quantity) == 0)
        return LineRefusal{u"لطفا\" تعداد يا مقدار کالا را وارد نماييد"_s, LineField::Quantity};
    if (v.length < 0)
        return LineRefusal{u"طول کالا نمي تواند منفي باشد."_s, LineField::Length};
    if (v.width < 0)
        return LineRefusal{u"عرض کالا نمي تواند منفي باشد."_s, LineField::Width};
    if (v.count < 0)
        return LineRefusal{u"تعداد کالا نمي تواند منفي باشد."_s, LineField::Count};
    if (v.quantity < 0)
        return LineRefusal{
            u"بابا بي خيال!!!\rآخه هيچ کس به مقدار منفي کالا از انبار خارج يا به انبار وارد ميکنه"_s,
            LineField::Quantity};
    // The product is recalculated from the dimensions with the same decimals setting, so a
    // quantity typed over the calculated one is refused. With 2 × 3 × 4 and no thickness only 24
    // passes.
    if (v.dimensionPanel &&
        milli(v.quantity) != milli(dimensionProduct(v.length, v.width, v.count, v.thickness, v.decimals)))
        return LineRefusal{u"مقدار كالا با مجموع ضرب مشخصه هاي كالا يكسان نيست."_s, LineField::Length};
    // Comes after the sign and dimension checks, so the stock is compared with a quantity that is
    // already consistent in itself.
    if (std::optional<LineRefusal> r = checkStock(v))
        return r;
    // The three flags are worked out by the caller beforehand; this function only turns a false
    // one into a refusal that names the matching picker.
    if (!v.modelsCorrect)
        return LineRefusal{u"طرح هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s, LineField::Models};
    if (!v.expiryCorrect)
        return LineRefusal{u"تاريخ انقضاهاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s,
                           LineField::Expiry};
    if (!v.serialsCorrect)
        return LineRefusal{u"سريال هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s, LineField::Serials};
    // Only this kind needs a cost above zero. The refusal names no box, since the cost is not
    // among the fields a LineField can point to.
    if (v.kind == SelectedGhabzKind::ToFZ && v.cost <= 0)
        return LineRefusal{
            u"سيستم ، ارزش کالاي انتخابي شما را صفر نمايش مي دهد\r\nو اين بدين معناست که يا موجودي کالاي شما صحيح نيست و يا اين کالا توسط \r\nرسيد انبار داراي موجودي شده است.  در ابتدا بايد ايرادات فوق را رفع نماييد ."_s,
            LineField::None};
    return std::nullopt;
}

QString savedNoteDescription(const QString& typed)
{
    static const QString prefix = u"رسيد کالا به انبار جهت خريد -"_s;
    QString text = typed.trimmed();
    // The prefix is searched anywhere in the text, not only at its start, and two rounds remove it
    // when it stands there twice. A third occurrence stays.
    for (int i = 0; i < 2; ++i) {
        const int at = text.indexOf(prefix);
        if (at < 0)
            break;
        text.remove(at, prefix.size());
    }
    // Cutting comes after the removal, so the prefix does not use up any of the 150 characters.
    return text.left(150);
}

std::optional<qint64> typedNoteNumber(const QString& text)
{
    bool ok = false;
    // An empty text, letters or a number beyond 64 bits clear ok and give nothing. "-5" is a valid
    // number here; noteNumberAllowed decides whether it may be used.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

bool noteNumberAllowed(qint64 number, bool deSodereSanad)
{
    return number > 0 || deSodereSanad;
}

std::optional<qint64> stepNote(const QVector<qint64>& numbers, std::optional<qint64> current, NoteStep step)
{
    // Filters and sorts a copy, so the caller's list may come in any order. From 7, -2, 3, 5 this
    // leaves 3, 5, 7.
    QVector<qint64> shown;
    for (qint64 n : numbers)
        if (n > 0)
            shown << n;
    std::sort(shown.begin(), shown.end());
    if (shown.isEmpty())
        return std::nullopt;
    int at = 0;
    if (current) {
        const int i = int(shown.indexOf(*current));
        // indexOf answers -1 for a number that is not listed. In 3, 5, 7 a current of 4 therefore
        // stands at 3, and Next leads to 5; having no current number behaves the same.
        at = i < 0 ? 0 : i;
    }
    switch (step) {
    case NoteStep::First:
        return shown.first();
    case NoteStep::Last:
        return shown.last();
    case NoteStep::Previous:
        // Both neighbours are clamped, so stepping past an end stays on the first or last note
        // instead of indexing outside the list.
        return shown[std::max(0, at - 1)];
    case NoteStep::Next:
        return shown[std::min(int(shown.size()) - 1, at + 1)];
    }
    return std::nullopt;
}

namespace
{

// A refusal whose cursor goes to the number, the grid or back to the form (`focus`).
NoteAnswer refusedAt(const QString& text, bool NoteAnswer::*focus)
{
    // The action keeps its default, Refused, and `focus` is a pointer to the one flag to set, so
    // the other two stay false.
    NoteAnswer a;
    a.text = text;
    a.*focus = true;
    return a;
}

// The stock at `level` (goods, models, colours, batches, serials) would fall below zero: the list is offered.
NoteAnswer shortageOffer(const QString& text, int level)
{
    NoteAnswer a;
    a.action = NoteAnswerAction::ShortageOffer;
    a.text = text;
    a.level = level;
    return a;
}

NoteAnswer answered(NoteAnswerAction action, const QString& text = {})
{
    NoteAnswer a;
    a.action = action;
    a.text = text;
    return a;
}

} // namespace

NoteAnswer correctionAnswer(int code, bool receipt, qint64 number)
{
    using namespace server::stock;
    // `receipt` only changes the wording for a missing and for an automatically issued note; the
    // other messages are the same for both directions. `number` appears in the success text alone.
    switch (code) {
    case CorrectionDone:
        return answered(NoteAnswerAction::Success,
                        u"قبض انبار مورد نظر اصلاح شد\rشماره قبض اصلاحي  =  "_s + QString::number(number));
    case CorrectionNoNote:
        return refusedAt(receipt
                             ? u"شماره رسيد اصلاحي اشتباه است و قبلا\" رسيدي با اين شماره ثبت نشده است"_s
                             : u"شماره حواله اصلاحي اشتباه است و قبلا\" حواله اي با اين شماره ثبت نشده است"_s,
                         &NoteAnswer::focusNumber);
    case CorrectionAutomatic:
        return refusedAt(receipt
                             ? u"رسيد انبار مورد نظر به طور خودکار صادر شده و نمي توان آن را اصلاح کرد"_s
                             : u"حواله از انبار مورد نظر به طور خودکار صادر شده و نمي توان آن را اصلاح کرد"_s,
                         &NoteAnswer::focusNumber);
    case CorrectionNoLines:
        return refusedAt(
            u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام لطفا\" از کليد ابطال استفاده نماييد"_s,
            &NoteAnswer::focusGrid);
    case CorrectionModelMismatch:
        return refusedAt(u"رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي قبض انبار هم خواني ندارند"_s,
                         &NoteAnswer::focusBack);
    // The shortage cases differ in their text and in the level, which tells the caller which list
    // to offer: 0 goods, 1 models, 2 colours, 3 batches, 4 serials.
    case CorrectionGoodsShort:
        return shortageOffer(
            u"با اصلاح اين قبض انبار موجودي بعضي از کالاها منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"_s,
            0);
    case CorrectionModelShort:
        return shortageOffer(
            u"با اصلاح اين قبض انبار ، موجودي بعضي از طرح ها منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"_s,
            1);
    case CorrectionColorShort:
        return shortageOffer(
            u"با اصلاح اين قبض انبار موجودي بعضي از رنگها منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"_s,
            2);
    case CorrectionExpiryShort:
        return shortageOffer(
            u"با اصلاح اين قبض انبار موجودي بعضي از تاريخ هاي انقضا منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"_s,
            3);
    // A failed correction keeps the form open with the cursor on the number, whereas a failed void
    // closes it.
    case CorrectionFailed:
        return refusedAt(u"خطا در هنگام صدور قبض انبار"_s, &NoteAnswer::focusNumber);
    case CorrectionExpiryMismatch:
        return refusedAt(u" تاريخ انقضا و يا موجودي کالاهاي انتخاب شده براي قبض انبار هم خواني ندارند"_s,
                         &NoteAnswer::focusBack);
    case CorrectionSerialShort:
        return shortageOffer(
            u"با اصلاح اين قبض انبار موجودي بعضي از سريال ها منفي ميگردد. شما قادر به اصلاح قبض  انبار نميباشيد"_s,
            4);
    case CorrectionSerialMismatch:
        return refusedAt(u" سريال و يا موجودي کالاهاي انتخاب شده براي قبض انبار هم خواني ندارند"_s,
                         &NoteAnswer::focusBack);
    case CorrectionHeldElsewhere:
        return refusedAt(u"اين قبض انبار در ايستگاه ديگري باز است و در حال ويرايش مي باشد"_s,
                         &NoteAnswer::focusBack);
    default:
        // An answer outside the table is no success: the shared failure text with the code.
        return answered(NoteAnswerAction::Refused,
                        DbOperationErrorText() + u"\r\n"_s + QString::number(code));
    }
}

NoteAnswer voidAnswer(int code, bool receipt)
{
    using namespace server::stock;
    switch (code) {
    case VoidDone:
        return answered(NoteAnswerAction::Success, u"قبض انبار مورد نظر به درستي حذف شد"_s);
    case VoidNoNote:
        return refusedAt(receipt ? u"شماره رسيد کالا به انبار اشتباه است و رسيدي با اين شماره وجود ندارد"_s
                                 : u"شماره حواله از انبار  اشتباه است و حواله اي با اين شماره وجود ندارد"_s,
                         &NoteAnswer::focusNumber);
    case VoidAutomatic:
        return refusedAt(receipt ? u"رسيد مورد نظر بصورت خودکار صادر شده و شما قادر به حدف آن نمي باشيد"_s
                                 : u"حواله مورد نظر بصورت خودکار صادر شده و شما قادر به حدف آن نمي باشيد"_s,
                         &NoteAnswer::focusNumber);
    case VoidGoodsShort:
        return shortageOffer(
            u"با حذف اين رسيد کالا موجودي بعضي از کالاها منفي ميگردد. شما قادر به حذف رسيد نيستيد"_s, 0);
    case VoidFailed:
        return answered(NoteAnswerAction::CloseForm, u"بروز خطا در هنگام حذف قبض انبار"_s);
    case VoidModelShort:
        return shortageOffer(
            u"با حذف اين رسيد کالا موجودي بعضي از طرح ها منفي ميگردد. شما قادر به حذف رسيد نيستيد"_s, 1);
    case VoidColorShort:
        return shortageOffer(
            u"با حذف اين رسيد کالا موجودي بعضي از رنگ ها منفي ميگردد. شما قادر به حذف رسيد نيستيد"_s, 2);
    case VoidExpiryShort:
        return shortageOffer(
            u"با حذف اين رسيد کالا موجودي بعضي از تاريخ انقضا ها منفي ميگردد. شما قادر به حذف رسيد نيستيد"_s,
            3);
    case VoidSerialShort:
        return shortageOffer(
            u"با حذف اين رسيد کالا موجودي بعضي از سريالها منفي ميگردد. شما قادر به حذف رسيد نيستيد"_s, 4);
    default:
        // Unlike in correctionAnswer, a code outside the table gives no message here, and the
        // action tells the caller to leave the form as it is.
        return answered(NoteAnswerAction::Silent);
    }
}

} // namespace stock
