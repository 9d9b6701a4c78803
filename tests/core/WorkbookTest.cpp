// Reading workbooks: .xlsx files written here with libxlsxwriter, .xls files written with python3-xlwt.
#include "core/data/Workbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Each test gets its own temporary folder, which is deleted with the fixture together with the
// workbooks written into it.
class WorkbookTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// libxlsxwriter counts rows and columns from 0 and cell() counts from 1, so the value written at
// (0, 3) is read as cell(1, 4).
TEST_F(WorkbookTest, XlsxCellsReadAsTheirTexts)
{
    const QString file = path(u"a.xlsx"_s);
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* first = workbook_add_worksheet(wb, "first");
    lxw_worksheet* second = workbook_add_worksheet(wb, "second");
    worksheet_write_string(first, 0, 0, "شیر پاستوریزه", nullptr);
    worksheet_write_number(first, 0, 1, 6260000000000, nullptr);
    worksheet_write_number(first, 0, 3, 12.5, nullptr);
    worksheet_write_number(first, 1, 0, 0.1, nullptr);
    worksheet_write_string(first, 1, 1, "A-12", nullptr);
    // libxlsxwriter does not calculate formulas; it stores the result passed as the last argument,
    // here twice the 6260000000000 in B1.
    worksheet_write_formula_num(first, 1, 2, "=B1*2", nullptr, 12520000000000);
    worksheet_write_boolean(first, 2, 0, 1, nullptr);
    worksheet_write_number(first, 4, 0, 1e20, nullptr);
    worksheet_write_string(second, 0, 0, "not read", nullptr);
    // Row 10 of the second sheet would raise the row count from 5 to 10 if that sheet were read.
    worksheet_write_string(second, 9, 0, "not read", nullptr);
    // The file is written only when the workbook is closed, so this has to come before the read.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    const WorkbookRead read = readWorkbook(file);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const WorkbookSheet& s = *read.sheet;
    EXPECT_EQ(s.rowCount(), 5); // row 4 is empty, row 5 is the last used one
    EXPECT_EQ(s.cell(1, 1), u"شیر پاستوریزه"_s);
    EXPECT_EQ(s.cell(1, 2), u"6260000000000"_s);
    EXPECT_EQ(s.cell(1, 3), QString()); // empty between filled cells
    EXPECT_EQ(s.cell(1, 4), u"12.5"_s);
    EXPECT_EQ(s.cell(2, 1), u"0.1"_s);
    EXPECT_EQ(s.cell(2, 2), u"A-12"_s);
    EXPECT_EQ(s.cell(2, 3), u"12520000000000"_s); // the formula's cached value
    EXPECT_EQ(s.cell(3, 1), u"TRUE"_s);
    EXPECT_EQ(s.cell(4, 1), QString());
    // 1e20 is beyond the 64-bit integer range, so its text cannot come from a plain integer
    // conversion, and it must not show an exponent.
    EXPECT_EQ(s.cell(5, 1), u"100000000000000000000"_s);
    EXPECT_EQ(s.cell(6, 1), QString()); // past the used rows
}

TEST_F(WorkbookTest, XlsRowsReadThroughFreexl)
{
    const QString file = path(u"b.xls"_s);
    // With -c, sys.argv[0] is "-c" itself, so the output path arrives as sys.argv[1].
    const QString script = uR"py(
import sys, xlwt
wb = xlwt.Workbook(encoding='utf-8')
s = wb.add_sheet('first')
s.write(0, 0, 'کالای یک')
s.write(0, 1, 6260000000000)
s.write(0, 2, 2500.75)
s.write(2, 0, 7)
o = wb.add_sheet('second')
o.write(5, 0, 'not read')
wb.save(sys.argv[1])
)py"_s;
    QProcess python;
    // The Debian interpreter, whose modules the package installs.
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, script, file});
    // Also fails when the interpreter cannot be started; the exit code means something only after
    // the process has finished.
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    const WorkbookRead read = readWorkbook(file);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // The empty second row is counted, while row 6 of the second sheet is not.
    EXPECT_EQ(read.sheet->rowCount(), 3);
    EXPECT_EQ(read.sheet->cell(1, 1), u"کالای یک"_s);
    EXPECT_EQ(read.sheet->cell(1, 2), u"6260000000000"_s);
    EXPECT_EQ(read.sheet->cell(1, 3), u"2500.75"_s);
    EXPECT_EQ(read.sheet->cell(2, 1), QString());
    EXPECT_EQ(read.sheet->cell(3, 1), u"7"_s);
}

TEST_F(WorkbookTest, FilesThatAreNoWorkbookAreRefusedByName)
{
    // The two broken files have set opening bytes followed by filler, so neither the extension nor
    // the opening bytes are enough to be accepted.
    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"plain.xlsx", "name,price\n"},
        {"broken.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x')},
        {"broken.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')},
    };
    for (const Case& c : cases) {
        const QString file = path(QString::fromUtf8(c.name));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing flushes the bytes to disk before the reader opens the file.
        f.close();
        const WorkbookRead read = readWorkbook(file);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.name))) << read.error.toStdString();
    }
    // A missing file is reported through the result like the others, not by an exception.
    EXPECT_FALSE(readWorkbook(path(u"missing.xlsx"_s)).ok());
}

TEST_F(WorkbookTest, ASheetPastAMillionRowsIsRefused)
{
    const QString file = path(u"long.xlsx"_s);
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(sheet, 0, 0, "first", nullptr);
    // Rows count from 0 here, so this index is one row past the limit. The sheet holds just two
    // cells, so the refusal depends on the row number and not on the amount of data.
    worksheet_write_string(sheet, kWorkbookMaxRows, 0, "past the ceiling", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    const WorkbookRead read = readWorkbook(file);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.error.contains(u"long.xlsx"_s)) << read.error.toStdString();
}

TEST(WorkbookCells, NumbersAndAmounts)
{
    EXPECT_EQ(workbookNumberText(6260000000000.0), u"6260000000000"_s);
    // All 17 digits are kept, because fewer would turn this double into 0.3.
    EXPECT_EQ(workbookNumberText(0.30000000000000004), u"0.30000000000000004"_s);
    EXPECT_EQ(workbookNumberText(-2500), u"-2500"_s);
    EXPECT_EQ(workbookNumberText(1.5e-7), u"0.00000015"_s);
    // An empty cell is a valid zero, while text that is not a number gives no value, so callers
    // can tell the two apart.
    EXPECT_EQ(workbookAmount(u""_s), Currency());
    EXPECT_EQ(workbookAmount(u" 12.5 "_s), Currency::parse(u"12.5"_s));
    EXPECT_FALSE(workbookAmount(u"12a"_s).has_value());
    EXPECT_FALSE(workbookAmount(u"1,000"_s).has_value());
    EXPECT_EQ(workbookWholeNumber(u"5"_s), 5);
    EXPECT_FALSE(workbookWholeNumber(u"1.5"_s).has_value());
    EXPECT_EQ(workbookColumnName(4), u"D"_s);
    // Column 26 is Z, so 27 is the first name with two letters.
    EXPECT_EQ(workbookColumnName(27), u"AA"_s);
}

} // namespace
