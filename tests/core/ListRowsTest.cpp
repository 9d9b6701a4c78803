/*
 * Checks a table model that shows the rows of a result set under a list of column descriptions.
 * Tests build the model from columns(), load the three rows of vouchers() through setRows, and
 * read them back through the Qt model interface or the model's own look-ups by field name. They
 * cover the shown text beside the exact money value, an optional tick column in front of the
 * fields, and a grid footer that adds up a money column.
 */
#include "core/ui/ListRows.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using gridkit::ListRows;

engine::ResultSet vouchers()
{
    engine::ResultSet rows;
    rows.columns = {u"M_Num"_s, u"T_BEDEH"_s, u"Fiexd"_s};
    // Amounts as the engines give them: integer ten-thousandths, or numeric text.
    rows.rows = {{7, qint64(12345678), 1}, {8, u"650000.0000"_s, 0}, {9, QVariant(), 1}};
    return rows;
}

std::vector<ListRows::Column> columns()
{
    // The last column names a field that vouchers() does not have, so its cells must come out
    // empty. The third turns 1 into a tick mark and other numbers into an empty text.
    return {{u"شماره"_s, u"M_Num"_s},
            {u"بدهکار"_s, u"T_BEDEH"_s, ListRows::Kind::Money},
            {u"قطعي"_s, u"Fiexd"_s, ListRows::Kind::Text,
             [](const QVariant& v) { return v.toInt() == 1 ? u"✓"_s : QString(); }},
            {u"نبود"_s, u"Missing"_s}};
}

TEST(ListRowsTest, CellsAreFormattedFromTheHeldRows)
{
    ListRows rows(columns());
    rows.setRows(vouchers());
    ASSERT_EQ(rows.columnCount(), 4);
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), u"بدهکار"_s);
    struct Case {
        int row, column;
        QString text;
    };
    // Both stored forms count ten-thousandths: 12345678 shows as 1,234.5678, and the text
    // 650000.0000 shows as 65. A null amount shows as 0, not as an empty cell.
    const Case cases[] = {{0, 0, u"7"_s}, {0, 1, u"1,234.5678"_s}, {1, 1, u"65"_s},  {2, 1, u"0"_s},
                          {0, 2, u"✓"_s}, {1, 2, QString()},       {0, 3, QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(rows.index(c.row, c.column).data().toString(), c.text) << c.row << "," << c.column;
    EXPECT_EQ(rows.index(0, 1).data(gridkit::MoneyRole).value<Currency>(), Currency::fromRaw(12345678));
    EXPECT_EQ(rows.index(1, 1).data(gridkit::MoneyRole).value<Currency>(), Currency::fromRaw(650000));
    EXPECT_FALSE(rows.index(0, 0).data(gridkit::MoneyRole).isValid());
    EXPECT_EQ(rows.value(1, u"M_Num"_s).toInt(), 8);
    EXPECT_FALSE(rows.value(1, u"Missing"_s).isValid());
    // Row 5 lies past the three loaded rows and gives an invalid value, as an unknown field does.
    EXPECT_FALSE(rows.value(5, u"M_Num"_s).isValid());
    // The key is given as text while the cell holds the integer 9, so the match must not depend on
    // the stored type.
    EXPECT_EQ(rows.findRow(u"M_Num"_s, u"9"_s), 2);
    EXPECT_EQ(rows.findRow(u"M_Num"_s, u"10"_s), -1);
}

TEST(ListRowsTest, TicksLiveInColumnZeroAndANewLoadClearsThem)
{
    ListRows rows(columns(), u"انتخاب"_s);
    rows.setRows(vouchers());
    ASSERT_EQ(rows.columnCount(), 5);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString(), u"انتخاب"_s);
    EXPECT_EQ(rows.index(0, 1).data().toString(), u"7"_s); // the fields follow the tick
    EXPECT_TRUE(rows.flags(rows.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(rows.flags(rows.index(0, 1)) & Qt::ItemIsUserCheckable);

    // The view ticks through setData; only the tick column takes it.
    EXPECT_TRUE(rows.setData(rows.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(rows.setData(rows.index(1, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(rows.ticked(1));
    EXPECT_EQ(rows.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(rows.ticked(0));

    rows.setAllTicked(true);
    EXPECT_TRUE(rows.ticked(0) && rows.ticked(1) && rows.ticked(2));
    rows.setTicked(2, false);
    EXPECT_FALSE(rows.ticked(2));

    rows.setRows(vouchers());
    EXPECT_FALSE(rows.ticked(0) || rows.ticked(1) || rows.ticked(2));

    int headerChanges = 0;
    QObject::connect(&rows, &QAbstractItemModel::headerDataChanged, [&] { ++headerChanges; });
    rows.setTickCaption(u"قطعی"_s);
    EXPECT_EQ(headerChanges, 1);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString(), u"قطعی"_s);
}

TEST(ListRowsTest, TheFooterSumsTheExactAmounts)
{
    ListRows rows(columns());
    QTableView view;
    view.setModel(&rows);
    gridkit::setColumnKeys(view, {u"M_Num"_s, u"T_BEDEH"_s, u"Fiexd"_s, u"Missing"_s});
    gridkit::GridFooter footer(view, nullptr);
    footer.addSum(u"T_BEDEH"_s, gridkit::SumKind::Money);
    // The rows arrive after the footer was set up, so the sum has to follow a later load. The
    // total is 12995678 raw, or 1,299.5678, and the null amount adds nothing.
    rows.setRows(vouchers());
    EXPECT_EQ(footer.money(u"T_BEDEH"_s), Currency::fromRaw(12345678 + 650000));
    rows.clear();
    EXPECT_EQ(footer.money(u"T_BEDEH"_s), Currency());
}

} // namespace
