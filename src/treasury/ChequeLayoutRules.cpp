/*
 * Validates the texts typed for a cheque layout and picks the guide for the focused entry, in both
 * cases by walking a constant table. checkChequeLayoutEntries goes through the rows of
 * layoutChecks() in order and returns the first one that fails, so the row order decides which
 * message the user sees. layoutGuide looks up one row by entry and turns null rectangles into
 * absent optionals. boxEntries maps a server-side box to the three entries that describe it.
 * Nothing is kept between calls except the tables, which are built on first use and never change.
 */
#include "ChequeLayoutRules.h"

#include <QVector>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

namespace
{

using E = LayoutEntry;

// Over compares the trimmed character count for ChequeName and the number itself for the other
// entries; Partial looks at the three Desc entries together and not just at the row's own entry.
enum class LayoutTest { Empty, Over, Partial };

struct LayoutCheck {
    int number;
    E entry;
    LayoutTest test;
    // Read by the Over test alone; the Empty and Partial rows carry 0 as a filler.
    int limit;
    QString text;
};

const QVector<LayoutCheck>& layoutChecks()
{
    // An entry's Empty row stands before its Over row, because overLimit() lets blank text pass
    // and relies on the earlier row to have reported it. The Desc entries have no Empty row: they
    // may stay blank as a group, which row 32 checks before their limits. A new row must keep its
    // number in step with its position.
    static const QVector<LayoutCheck> checks{
        {1, E::BankName, LayoutTest::Empty, 0, u"لطفا نام بانك را وارد كنيد."_s},
        {2, E::ChequeName, LayoutTest::Empty, 0, u"لطفاً نام چك را وارد نماييد."_s},
        {3, E::ChequeName, LayoutTest::Over, 50,
         u"طول نام چك از حد مجاز عبور كرده است. حداكثر طول نام چك 50 مي باشد"_s},
        {4, E::ChequeLength, LayoutTest::Empty, 0, u"لطفاًطول چك را وارد  نماييد."_s},
        {5, E::ChequeLength, LayoutTest::Over, 210, u"طول چك از حد مجاز عبور كرده است."_s},
        {6, E::ChequeWidth, LayoutTest::Empty, 0, u"لطفا عرض چك را وارد نماييد."_s},
        {7, E::ChequeWidth, LayoutTest::Over, 100, u"عرض چك از حد مجاز عبور كرده است"_s},
        {8, E::PayeeTop, LayoutTest::Empty, 0, u"لطفا فاصله كادر در وجه از سمت بالا را وارد نماييد."_s},
        {9, E::PayeeTop, LayoutTest::Over, 100,
         u"فاصله از سمت بالا  كادر در وجه از حد مجاز عبور كرده است "_s},
        {10, E::PayeeLeft, LayoutTest::Empty, 0, u"لطفا فاصله كادر در وجه از سمت چپ را وارد نماييد."_s},
        {11, E::PayeeLeft, LayoutTest::Over, 210,
         u"فاصله از سمت چپ كادر ، در وجه از حد مجاز عبور كرده است "_s},
        {12, E::PayeeLength, LayoutTest::Empty, 0, u"لطفا طول كادر در وجه را وارد نماييد."_s},
        {13, E::PayeeLength, LayoutTest::Over, 210, u"طول كادر در وجه از حد مجاز عبور كرده است."_s},
        {14, E::DateLength, LayoutTest::Empty, 0, u"لطفا طول كادر تاريخ را وارد نماييد."_s},
        {15, E::DateLength, LayoutTest::Over, 210, u"طول كادر تاريخ از حد مجاز عبور كرده است."_s},
        {16, E::DateTop, LayoutTest::Empty, 0, u"لطفا فاصله كادر تاريخ  از سمت بالا را وارد نماييد."_s},
        {17, E::DateTop, LayoutTest::Over, 100, u"فاصله از سمت بالاي كادر تاريخ از حد مجاز عبور كرده است"_s},
        {18, E::DateLeft, LayoutTest::Empty, 0, u"لطفا فاصله كادر تاريخ  از سمت چپ را وارد نماييد."_s},
        {19, E::DateLeft, LayoutTest::Over, 210, u"فاصله از سمت چپ كادر تاريخ از حد مجاز عبور كرده است"_s},
        {20, E::PriceLength, LayoutTest::Empty, 0, u"لطفا طول كادر مبلغ را وارد نماييد."_s},
        {21, E::PriceLength, LayoutTest::Over, 210, u"طول كادر مبلغ از حد مجاز عبور كرده است."_s},
        {22, E::PriceTop, LayoutTest::Empty, 0, u"لطفا فاصله كادر مبلغ از سمت بالا را وارد نماييد."_s},
        {23, E::PriceTop, LayoutTest::Over, 100, u"فاصله از سمت بالاي كادر مبلغ از حد مجاز عبور كرده است"_s},
        {24, E::PriceLeft, LayoutTest::Empty, 0, u"لطفا فاصله كادر مبلغ از سمت چپ را وارد نماييد."_s},
        {25, E::PriceLeft, LayoutTest::Over, 210, u"فاصله از سمت چپ كادر مبلغ از حد مجاز عبور كرده است"_s},
        {26, E::WordsLength, LayoutTest::Empty, 0, u"لطفا طول كادر  توضيح مبلغ را وارد نماييد."_s},
        {27, E::WordsLength, LayoutTest::Over, 210, u"طول كادر توضيح مبلغ از حد مجاز عبور كرده است."_s},
        {28, E::WordsTop, LayoutTest::Empty, 0, u"لطفا فاصله كادر توضيح مبلغ از سمت بالا را وارد نماييد."_s},
        {29, E::WordsTop, LayoutTest::Over, 100,
         u"فاصله از سمت بالاي كادر توضيح مبلغ از حد مجاز عبور كرده است"_s},
        {30, E::WordsLeft, LayoutTest::Empty, 0, u"لطفا فاصله كادر توضيح مبلغ از سمت چپ را وارد نماييد."_s},
        {31, E::WordsLeft, LayoutTest::Over, 210,
         u"فاصله از سمت چپ كادرتوضيح مبلغ از حد مجاز عبور كرده است"_s},
        {32, E::DescLength, LayoutTest::Partial, 0, u"لطفا ديگر مشخصات كادر توضيحات را وارد كنيد"_s},
        {33, E::DescLength, LayoutTest::Over, 210, u"طول كادر توضيحات از حد مجاز عبور كرده است."_s},
        {34, E::DescLeft, LayoutTest::Over, 210, u"فاصله از سمت چپ كادر توضيحات از حد مجاز عبور كرده است"_s},
        {35, E::DescTop, LayoutTest::Over, 100, u"فاصله از سمت بالاي كادرتوضيحات از حد مجاز عبور كرده است"_s},
    };
    return checks;
}

// A number box beyond its limit; the boxes take digits only, so what is not a number counts as over.
bool overLimit(const QString& text, int limit)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    // toInt also fails when the value does not fit an int, so "99999999999" gives ok == false and
    // is reported as over the limit, not wrapped to a small number that would pass.
    return !ok || v > limit;
}

} // namespace

BoxEntries boxEntries(server::treasury::ChequeBox box)
{
    using server::treasury::ChequeBox;
    // There is no default label, so compilers that warn about unhandled enumerators can point at a
    // new box here. DDate leaves the switch for the final return, which also gives any other value
    // the Desc entries.
    switch (box) {
    case ChequeBox::InVajh:
        return {E::PayeeLength, E::PayeeTop, E::PayeeLeft};
    case ChequeBox::Date:
        return {E::DateLength, E::DateTop, E::DateLeft};
    case ChequeBox::Price:
        return {E::PriceLength, E::PriceTop, E::PriceLeft};
    case ChequeBox::DPrice:
        return {E::WordsLength, E::WordsTop, E::WordsLeft};
    case ChequeBox::DDate:
        break;
    }
    return {E::DescLength, E::DescTop, E::DescLeft};
}

std::optional<LayoutCheckFailure> checkChequeLayoutEntries(const LayoutEntries& entries)
{
    for (const LayoutCheck& c : layoutChecks()) {
        bool failed = false;
        switch (c.test) {
        case LayoutTest::Empty:
            failed = entries[c.entry].trimmed().isEmpty();
            break;
        case LayoutTest::Over:
            // The name is measured in UTF-16 units after trimming: 50 pass and 51 fail.
            failed = c.entry == E::ChequeName ? entries[c.entry].trimmed().size() > c.limit
                                              : overLimit(entries[c.entry], c.limit);
            break;
        case LayoutTest::Partial: {
            // Length "80" and left "10" with a blank top give filled == 2, which fails; 0 and 3
            // pass. The failure carries DescLength as its entry whichever of the three is blank.
            const int filled = int(!entries[E::DescLength].trimmed().isEmpty()) +
                               int(!entries[E::DescTop].trimmed().isEmpty()) +
                               int(!entries[E::DescLeft].trimmed().isEmpty());
            failed = filled != 0 && filled != 3;
            break;
        }
        }
        if (failed)
            return LayoutCheckFailure{c.number, c.entry, c.text};
    }
    return std::nullopt;
}

// Entries with no row in steps, BankName and ChequeName, give an empty guide, as does no focus at
// all. ChequeWidth and ChequeLength have a line but no frame, and DateTop has a frame but no line.
LayoutGuide layoutGuide(std::optional<LayoutEntry> focused)
{
    constexpr int h = 19; // the frame's designed height
    struct Step {
        E entry;
        QRect frame;
        QRect line; // null: none
    };
    const auto horizontal = [](int left, int top, int length) { return QRect(left, top, length, 0); };
    const auto vertical = [](int left, int top, int height) { return QRect(left, top, 0, height); };
    static const QVector<Step> steps{
        {E::PayeeTop, {168, 72, 217, h}, vertical(370, -6, 87)},
        {E::PayeeLeft, {168, 72, 217, h}, horizontal(33, 71, 142)},
        {E::PayeeLength, {168, 72, 217, h}, horizontal(159, 87, 235)},
        {E::DateTop, {280, 3, 109, h}, {}},
        {E::DateLeft, {280, 3, 109, h}, horizontal(31, 3, 257)},
        {E::DateLength, {280, 3, 109, h}, horizontal(271, 18, 126)},
        {E::PriceTop, {89, 105, 109, h}, vertical(186, -9, 123)},
        {E::PriceLeft, {89, 105, 109, h}, horizontal(31, 104, 69)},
        {E::PriceLength, {89, 105, 109, h}, horizontal(78, 120, 128)},
        {E::WordsTop, {138, 55, 203, h}, vertical(328, -6, 71)},
        {E::WordsLeft, {138, 55, 203, h}, horizontal(32, 52, 115)},
        {E::WordsLength, {138, 55, 203, h}, horizontal(127, 70, 222)},
        {E::DescTop, {285, 26, 132, h}, vertical(404, -8, 43)},
        {E::DescLeft, {285, 26, 132, h}, horizontal(32, 23, 262)},
        {E::DescLength, {285, 26, 132, h}, horizontal(276, 41, 148)},
        {E::ChequeWidth, {}, vertical(415, -6, 153)},
        {E::ChequeLength, {}, horizontal(33, 120, 409)},
    };
    if (!focused)
        return {};
    for (const Step& s : steps)
        if (s.entry == *focused) {
            LayoutGuide g;
            if (!s.frame.isNull())
                g.frame = s.frame;
            // A line has one zero extent, so QRect::isEmpty() would be true for it; testing either
            // extent for more than zero keeps the lines and drops the default QRect, whose width
            // and height are both 0.
            if (s.line.width() > 0 || s.line.height() > 0)
                g.line = s.line;
            return g;
        }
    return {};
}

} // namespace treasury
