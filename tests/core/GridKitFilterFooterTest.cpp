/*
 * Builds a small table of voucher lines and checks the filter boxes above a grid and the totals
 * below it. A GridFilterRow puts a proxy between the model and the view, and a GridFooter sums
 * whatever rows the view then shows, so each test changes a filter or a cell and reads the result
 * back through the view or the footer. Columns are named by the keys set in the fixture or by
 * number. Money is compared in raw ten-thousandths to keep binary rounding out of the expected
 * values. The last test needs a shown form, because it compares screen positions.
 */
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using gridkit::GridFilterRow;
using gridkit::GridFooter;
using gridkit::SumKind;

// One row of the test model. The strings are UTF-8, since one note is Persian, and the amount
// stays text so that the footer has to parse the thousands separators and up to four decimals.
struct Line {
    const char* code;
    const char* note;
    const char* amount; // as the grid shows it
    double quantity;
};

// A few voucher-like lines; the amounts above 2^53 ten-thousandths cannot be summed exactly in doubles.
const Line kLines[] = {
    {"10010001", "Red apple juice", "900,719,925,474.0993", 1.5},
    {"10010002", "apple pie", "0.0001", 2},
    {"20010001", "Green APPLE", "1,500", 0.25},
    {"20010002", "banana bread", "900,719,925,474.0993", 4},
    {"30010001", "دفتر کل آرد", "12.5", 10},
};

// The model is declared before the view, so the view is destroyed first. Filter rows and footers
// are locals of the test bodies and are gone before either of them.
class GridKitFilterFooterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(4);
        model.setHorizontalHeaderLabels({"code", "note", "amount", "qty"});
        for (const Line& l : kLines) {
            QList<QStandardItem*> row{new QStandardItem(QString::fromUtf8(l.code)),
                                      new QStandardItem(QString::fromUtf8(l.note)),
                                      new QStandardItem(QString::fromUtf8(l.amount)), new QStandardItem()};
            // Stored as a double rather than as text, so the quantity sum reads a number and the
            // amount column alone needs parsing.
            row[3]->setData(l.quantity, Qt::DisplayRole);
            model.appendRow(row);
        }
        view.setModel(&model);
        // Keys go by column position: BEDEH is column 2, which is why tests ask for money by that
        // key but for its text with text(2).
        gridkit::setColumnKeys(view, {u"Acc_Code"_s, u"NOTE"_s, u"BEDEH"_s, u"Qty"_s});
    }
    // Reads through view.model() on each call, because building a GridFilterRow replaces the
    // view's model with its proxy. Reading the fixture's model instead would list all rows
    // whatever the filter.
    QStringList shownCodes() const
    {
        QStringList codes;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            codes << view.model()->index(r, 0).data().toString();
        return codes;
    }

    QStandardItemModel model;
    QTableView view;
};

TEST_F(GridKitFilterFooterTest, BoxFiltersItsColumnByEveryWordInAnyCase)
{
    // No parent is given, so the local variable alone owns the row.
    GridFilterRow row(view, nullptr);
    const struct {
        const char* text;
        QStringList codes;
    } cases[] = {
        {"", {"10010001", "10010002", "20010001", "20010002", "30010001"}},
        {"   ", {"10010001", "10010002", "20010001", "20010002", "30010001"}}, // no word: no filter
        {"apple", {"10010001", "10010002", "20010001"}},
        {"APPLE juice", {"10010001"}}, // both words, any case
        {"juice apple", {"10010001"}}, // in any order
        {"apple+pie", {"10010002"}},   // '+' separates words
        {"green-apple", {"20010001"}}, // so does '-'
        {"apple bread", {}},           // no row holds both
        {"آرد دفتر", {"30010001"}},
        {"kiwi", {}},
    };
    // The same row serves all cases, so each text must fully replace the filter before it. For
    // example, "green-apple" must show 20010001 right after "apple+pie" left only 10010002.
    for (const auto& c : cases) {
        row.box(1)->setText(QString::fromUtf8(c.text)); // typed into the note column's box
        EXPECT_EQ(shownCodes(), c.codes) << c.text;
    }
}

TEST_F(GridKitFilterFooterTest, TwoBoxesNarrowTogetherAndAnEmptyBoxKeepsEveryRow)
{
    GridFilterRow row(view, nullptr);
    row.setFilterText(u"NOTE"_s, u"apple"_s);
    row.setFilterText(u"Acc_Code"_s, u"2001"_s);
    // "apple" leaves rows 0 to 2 and "2001" matches rows 2 and 3, so only row 2, code 20010001,
    // passes both.
    EXPECT_EQ(shownCodes(), QStringList{"20010001"});
    // Row 0 of the view is row 2 of the model. Code that takes a row number from the filtered view
    // has to map it like this before touching the model.
    EXPECT_EQ(row.sourceRow(0), 2);
    row.setFilterText(u"Acc_Code"_s, QString()); // emptied box
    EXPECT_EQ(shownCodes(), (QStringList{"10010001", "10010002", "20010001"}));
    // Clearing has to empty the boxes as well as the filter, otherwise a box would show a text
    // that no longer applies.
    row.clear();
    EXPECT_EQ(view.model()->rowCount(), 5);
    EXPECT_TRUE(row.box(1)->text().isEmpty());
}

TEST_F(GridKitFilterFooterTest, FilterWrapsTheModelInAProxyTheViewShows)
{
    GridFilterRow row(view, nullptr);
    EXPECT_EQ(view.model(), row.proxy());
    EXPECT_EQ(row.proxy()->sourceModel(), &model);
    EXPECT_EQ(GridFilterRow::of(view), &row);
    EXPECT_NE(row.box(3), nullptr);
    // Four columns give boxes 0 to 3; a column beyond them gives null instead of failing.
    EXPECT_EQ(row.box(4), nullptr);
    // Rows added to the model later are filtered as they come.
    row.setFilterText(1, u"apple"_s);
    model.appendRow({new QStandardItem("40010001"), new QStandardItem("apple tart"), new QStandardItem("1"),
                     new QStandardItem()});
    model.appendRow({new QStandardItem("40010002"), new QStandardItem("pear"), new QStandardItem("1"),
                     new QStandardItem()});
    // The model now holds seven rows: "apple tart" joins the three earlier matches, while "pear"
    // stays out without the filter being set again.
    EXPECT_EQ(shownCodes(), (QStringList{"10010001", "10010002", "20010001", "40010001"}));
}

// Follows one footer through three filters, all rows, three rows and none, with no call to refresh
// it in between.
TEST_F(GridKitFilterFooterTest, FooterSumsTheRowsShownExactly)
{
    GridFilterRow row(view, nullptr);
    GridFooter footer(view, nullptr);
    footer.addSum(u"BEDEH"_s, SumKind::Money);
    footer.addSum(u"Qty"_s, SumKind::Quantity);
    footer.addSum(u"Acc_Code"_s, SumKind::Count);

    // 2 x 900,719,925,474.0993 + 0.0001 + 1,500 + 12.5, to the ten-thousandth.
    EXPECT_EQ(footer.money(u"BEDEH"_s), Currency::fromRaw(18014398509481986LL + 1 + 15000000 + 125000));
    // The raw sum is 18014398524606987, and its last four digits are the decimals, giving
    // 1,801,439,852,460.6987. A sum kept in doubles could not hold that odd last digit, as doubles
    // above 2^53 skip odd integers.
    EXPECT_EQ(footer.text(2), u"1,801,439,852,460.6987"_s);
    EXPECT_DOUBLE_EQ(*footer.quantity(u"Qty"_s), 17.75);
    EXPECT_EQ(footer.text(0), u"5"_s);

    row.setFilterText(u"NOTE"_s, u"apple"_s);
    EXPECT_EQ(footer.money(u"BEDEH"_s), Currency::fromRaw(9007199254740993LL + 1 + 15000000));
    // Rows 0 to 2 remain: 1.5 + 2 + 0.25 = 3.75. These fractions are exact in binary.
    EXPECT_DOUBLE_EQ(*footer.quantity(u"Qty"_s), 3.75);
    EXPECT_EQ(footer.text(0), u"3"_s);

    row.setFilterText(u"NOTE"_s, u"kiwi"_s);
    // With no row shown the sum is a real zero, printed as "0". That differs from an absent value,
    // which the footer gives for a column without a sum or for money it cannot add up.
    EXPECT_EQ(footer.money(u"BEDEH"_s), Currency());
    EXPECT_EQ(footer.text(2), u"0"_s);
    EXPECT_TRUE(footer.text(1).isEmpty()); // not summed
    EXPECT_FALSE(footer.money(u"NOTE"_s).has_value());
}

// Building the filter row swaps the view's model under an existing footer, which must then sum the
// proxy's rows. Code 3001 leaves only the last line, 12.5, or 125000 raw.
TEST_F(GridKitFilterFooterTest, FooterBuiltBeforeTheFilterRowFollowsIt)
{
    GridFooter footer(view, nullptr);
    footer.addSum(u"BEDEH"_s, SumKind::Money);
    GridFilterRow row(view, nullptr);
    row.setFilterText(u"Acc_Code"_s, u"3001"_s);
    EXPECT_EQ(footer.money(u"BEDEH"_s), Currency::fromRaw(125000));
    EXPECT_EQ(GridFooter::of(view), &footer);
}

TEST_F(GridKitFilterFooterTest, FooterReadsTheExactRoleBeforeTheShownText)
{
    GridFooter footer(view, nullptr);
    footer.addSum(u"BEDEH"_s, SumKind::Money);
    // A model that shows rounded amounts gives the stored value under MoneyRole.
    model.item(0, 2)->setData(QVariant::fromValue(Currency::fromRaw(7)), gridkit::MoneyRole);
    // MoneyRole may hold a Currency or a plain 64-bit integer. The integer counts ten-thousandths,
    // so 3 means 0.0003 and not 3.
    model.item(1, 2)->setData(qint64(3), gridkit::MoneyRole); // ten-thousandths as stored
    EXPECT_EQ(footer.money(u"BEDEH"_s), Currency::fromRaw(7 + 3 + 15000000 + 9007199254740993LL + 125000));
}

TEST_F(GridKitFilterFooterTest, UnreadableOrOverflowingMoneyGivesNoSumRatherThanAWrongOne)
{
    GridFooter footer(view, nullptr);
    footer.addSum(u"BEDEH"_s, SumKind::Money);
    // One cell that cannot be read withholds the whole column's sum, and its footer text goes
    // empty, so a partial total is never shown as if it were complete.
    model.item(2, 2)->setText(u"about 1500"_s);
    EXPECT_FALSE(footer.money(u"BEDEH"_s).has_value());
    EXPECT_TRUE(footer.text(2).isEmpty());

    model.item(2, 2)->setText(QString()); // an empty cell adds nothing
    EXPECT_TRUE(footer.money(u"BEDEH"_s).has_value());

    // Row 0 now holds the largest Currency, so adding the 0.0001 of row 1 already passes the
    // range. The footer must report no value instead of a wrapped number.
    model.item(0, 2)->setData(QVariant::fromValue(Currency::max()), gridkit::MoneyRole);
    EXPECT_FALSE(footer.money(u"BEDEH"_s).has_value());
}

// The inner block ends the lives of the footer and the filter row while the view lives on, so of()
// must return null afterwards and not a pointer to a destroyed object.
TEST_F(GridKitFilterFooterTest, ViewForgetsAFooterOrFilterRowThatIsGone)
{
    {
        GridFilterRow row(view, nullptr);
        GridFooter footer(view, nullptr);
        EXPECT_EQ(GridFooter::of(view), &footer);
        EXPECT_EQ(GridFilterRow::of(view), &row);
    }
    EXPECT_EQ(GridFooter::of(view), nullptr);
    EXPECT_EQ(GridFilterRow::of(view), nullptr);
    EXPECT_EQ(view.model()->rowCount(), 5); // the proxy stays, unfiltered
}

TEST(GridKitFilterRowPlacementTest, BoxesSitOverTheirColumnsInBothDirections)
{
    for (Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        QWidget form;
        form.setLayoutDirection(direction);
        auto* layout = new QVBoxLayout(&form);
        QStandardItemModel model(3, 4);
        auto* view = new QTableView(&form);
        view->setModel(&model);
        // The form is parent to the row and the view and deletes both at the end of each pass.
        auto* row = new GridFilterRow(*view, &form);
        layout->addWidget(row);
        layout->addWidget(view);
        form.resize(640, 300);
        form.show();
        // Widgets get their final geometry from the layout once events have run, so positions are
        // meaningless before this.
        QApplication::processEvents();
        // Width and visibility change after the form is shown, so the boxes have to follow later
        // header changes and not just the state they were built with.
        view->setColumnWidth(1, 150);
        view->setColumnHidden(2, true);
        QApplication::processEvents();
        const QHeaderView* header = view->horizontalHeader();
        for (int c = 0; c < 4; ++c) {
            QLineEdit* box = row->box(c);
            ASSERT_NE(box, nullptr);
            // A hidden section has size 0 and no useful position, so only the box's visibility is
            // checked for it.
            if (c == 2) {
                EXPECT_FALSE(box->isVisible());
                continue;
            }
            // Box and header have different parents, so both are compared in screen coordinates.
            // sectionViewportPosition gives a section's left edge in right-to-left layouts too, so
            // one check serves both directions.
            const int left =
                header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(c), 0)).x();
            EXPECT_EQ(box->mapToGlobal(QPoint(0, 0)).x(), left) << c << " " << int(direction);
            EXPECT_EQ(box->width(), header->sectionSize(c)) << c;
        }
    }
}

} // namespace
