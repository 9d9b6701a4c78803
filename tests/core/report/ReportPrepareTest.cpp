/*
 * Takes a Report from XML template and bound rows to prepared pages, then compares the texts and
 * rectangles there with values worked out by hand. A test loads its template, binds datasets,
 * variables and functions, and calls prepare() last, because names are resolved there and a wrong
 * one surfaces as a ReportError. Texts come back in the order the bands print and, within a band,
 * in template order. Positions are absolute page units, so margins count in the expected numbers
 * unless the page sets them to 0. The two ReportTemplateTest cases prepare nothing and check
 * saving, loading and refusing templates.
 */
#include "ReportFixture.h"

#include "core/data/MemoryConnection.h"
#include "core/data/TMSQuery.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace report;
using namespace reportfixture;

namespace
{

// The 30 rows split as 11 + 13 + 6. Page one has 302 - 40 - 20 - 20 = 222 units left for rows of
// 20; a later page has no title and so 302 - 20 - 20 = 262. Changing a band height in
// pagedTemplate() moves these counts in several tests.
TEST(ReportPrepareTest, MasterBandPaginatesWithPageNumbersOfTotal)
{
    Report report;
    report.loadFromXml(pagedTemplate());
    report.bindTable(u"Sales"_s, salesTable(30));
    report.setVariable(u"ReportTitle"_s, u"فروش روزانه"_s);
    report.prepare();

    const PreparedReport& prepared = report.prepared();
    // ASSERT rather than EXPECT: with fewer pages the index accesses below would run past the end
    // of the list.
    ASSERT_EQ(prepared.pageCount(), 3);
    // Title, header, 11 rows x 2 texts and the footer on the first page; 13 rows later; 6 on the last.
    EXPECT_EQ(prepared.pages[0].texts().size(), 1 + 2 + 22 + 1);
    EXPECT_EQ(prepared.pages[1].texts().size(), 2 + 26 + 1);
    EXPECT_EQ(prepared.pages[2].texts().size(), 2 + 12 + 1);

    // Template order decides the index, not the left edge. HeaderItem stands at 400 and
    // HeaderAmount at 0, yet "Item" is text 1 and "Amount" text 2, which puts the first row's item
    // at 3.
    const QStringList first = prepared.pages[0].texts();
    EXPECT_EQ(first.first(), u"فروش روزانه"_s);
    EXPECT_EQ(first[1], u"Item"_s);
    EXPECT_EQ(first[3], u"Item 1"_s);
    EXPECT_EQ(first.last(), u"Page 1 of 3"_s);
    EXPECT_TRUE(prepared.pages[1].containsText(u"Item 12"_s));
    EXPECT_FALSE(prepared.pages[0].containsText(u"Item 12"_s));
    EXPECT_EQ(prepared.pages[2].texts().last(), u"Page 3 of 3"_s);
    EXPECT_TRUE(prepared.pages[2].containsText(u"Item 30"_s));
    // The format applies to numbers: 300 has no separator, 1,000 would.
    EXPECT_TRUE(prepared.pages[2].texts().contains(u"300"_s));
}

TEST(ReportPrepareTest, ObjectsGetAbsolutePositionsOnThePage)
{
    Report report;
    report.loadFromXml(pagedTemplate());
    report.bindTable(u"Sales"_s, salesTable(2));
    // An empty title still takes its full 40 units, and the expected top of the second row counts
    // on that.
    report.setVariable(u"ReportTitle"_s, QString());
    report.prepare();
    const PreparedPage& page = report.prepared().pages[0];
    const double margin = unitsFromMm(10);
    const auto find = [&](const QString& text) -> const PreparedObject* {
        // The loop variable has to be a reference: the address returned points into page.objects,
        // while a copy would be gone once the lambda returns.
        for (const auto& object : page.objects)
            if (object.text == text)
                return &object;
        return nullptr;
    };
    const PreparedObject* second = find(u"Item 2"_s);
    ASSERT_NE(second, nullptr);
    // Title 40 + header 20 + one row 20 below the top margin.
    EXPECT_NEAR(second->rect.top(), margin + 80, 0.01);
    EXPECT_NEAR(second->rect.left(), margin + 400, 0.01);
    const PreparedObject* footer = find(u"Page 1 of 1"_s);
    ASSERT_NE(footer, nullptr);
    // With two rows the page is mostly empty, so this shows that the footer is held to the bottom
    // margin and does not follow the last row.
    EXPECT_NEAR(footer->rect.bottom(), unitsFromMm(100) - margin, 0.01);
}

// Ten bands of 20 units fit on one page, which lets a single list check the whole print order.
TEST(ReportPrepareTest, GroupsPrintHeadersFootersAndSums)
{
    Report report;
    report.loadFromXml(groupedTemplate());
    // A: rows 1-3 (10+20+30), B: rows 4-5 (40+50).
    report.bindTable(u"Sales"_s, salesTable(5, 3));
    report.prepare();
    ASSERT_EQ(report.prepared().pageCount(), 1);
    // A group footer speaks of the group it closes: "Sum A" still reads A although the following
    // row is B. SUM and COUNT start afresh for B, while the summary runs over the whole dataset,
    // 60 + 90 = 150.
    const QStringList expected = {
        u"Category A"_s, u"Item 1"_s, u"Item 2"_s, u"Item 3"_s,          u"Sum A = 60 in 3"_s,
        u"Category B"_s, u"Item 4"_s, u"Item 5"_s, u"Sum B = 90 in 2"_s, u"Total 150"_s,
    };
    EXPECT_EQ(report.prepared().pages[0].texts(), expected);
}

// Headers are listed from outer to inner and footers from inner to outer, so the first footer
// belongs to the last header. Where B changes to C both conditions change at once: "End B" has to
// print before "Outer sum", and only then does the new page start.
TEST(ReportPrepareTest, NestedGroupsCloseInnerFirstAndNewPagePerGroup)
{
    // Outer group by the first letter of the item's category, inner by category; each outer group on its
    // own page.
    const QByteArray xml = R"xml(<report name="Nested">
  <page name="P" width="210" height="297">
    <band kind="GroupHeader" name="Outer" height="20" new-page="true" condition="IIF(Sales.&quot;Category&quot; &lt; 'C', 'AB', 'CD')">
      <text name="OuterTitle" left="0" top="0" width="700" height="20">Outer [IIF(Sales."Category" &lt; 'C', 'AB', 'CD')]</text>
    </band>
    <band kind="GroupHeader" name="Inner" height="20" condition="Sales.&quot;Category&quot;">
      <text name="InnerTitle" left="0" top="0" width="700" height="20">Inner [Sales."Category"] of [SUM(Sales."Amount")]</text>
    </band>
    <band kind="MasterData" name="Rows" dataset="Sales" height="20"/>
    <band kind="GroupFooter" name="InnerEnd" height="20">
      <text name="InnerSum" left="0" top="0" width="700" height="20">End [Sales."Category"] [SUM(Sales."Amount")]</text>
    </band>
    <band kind="GroupFooter" name="OuterEnd" height="20">
      <text name="OuterSum" left="0" top="0" width="700" height="20">Outer sum [SUM(Sales."Amount")]</text>
    </band>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    report.bindTable(u"Sales"_s, salesTable(6, 2)); // A: 10,20  B: 30,40  C: 50,60
    // The inner header prints its group's sum ahead of the rows, so "Inner A of 30" needs 10 + 20
    // before either row has been printed. The master band has no objects: its rows add no text but
    // still drive the groups and sums.
    report.prepare();
    ASSERT_EQ(report.prepared().pageCount(), 2);
    // Two pages in total also mean that new-page puts no blank page before the first outer group.
    // The parentheses around the list are needed, since the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(
        report.prepared().pages[0].texts(),
        (QStringList{"Outer AB", "Inner A of 30", "End A 30", "Inner B of 70", "End B 70", "Outer sum 100"}));
    EXPECT_EQ(report.prepared().pages[1].texts(),
              (QStringList{"Outer CD", "Inner C of 110", "End C 110", "Outer sum 110"}));
}

TEST(ReportPrepareTest, PageFooterSumsTheRowsOfItsPage)
{
    QByteArray xml = pagedTemplate();
    // Only this local copy of the template changes. If the footer text in pagedTemplate() is
    // reworded, the replacement finds nothing and the sums below fail to match.
    xml.replace("Page [Page] of [TotalPages]", "Page sum [SUM(Sales.\"Amount\")]");
    Report report;
    report.loadFromXml(xml);
    report.bindTable(u"Sales"_s, salesTable(30));
    report.setVariable(u"ReportTitle"_s, QString());
    report.prepare();
    ASSERT_EQ(report.prepared().pageCount(), 3);
    // Rows 1-11, 12-24 and 25-30, ten times their numbers.
    EXPECT_EQ(report.prepared().pages[0].texts().last(), u"Page sum 660"_s);
    // SUM in a page footer covers the rows of that page alone: rows 12 to 24 give (12 + 24) x 13 /
    // 2 x 10 = 2340, without the 660 of page one.
    EXPECT_EQ(report.prepared().pages[1].texts().last(), u"Page sum 2340"_s);
    EXPECT_EQ(report.prepared().pages[2].texts().last(), u"Page sum 1650"_s);
}

TEST(ReportPrepareTest, ReadsATMSQueryBoundByName)
{
    // The three queries get the same in-memory database from memoryConnection(): the table created
    // through one is filled and read through the others. That is also why it has to be dropped at
    // the end.
    TMSQuery make(memoryConnection());
    make.setSqlText(uR"sql(CREATE TABLE ReportGoods (KalaName TEXT, Price INTEGER))sql"_s);
    make.execSql();
    TMSQuery fill(memoryConnection());
    fill.setSqlText(uR"sql(INSERT INTO ReportGoods (KalaName, Price) VALUES (:Name, :Price))sql"_s);
    // Both pairs deduce to const char* and int, so the list has one element type although the two
    // literals differ in length.
    for (const auto& [name, price] : {std::pair{"چاي", 120}, std::pair{"قهوه", 300}}) {
        fill.setParam(u"Name"_s, QString::fromUtf8(name));
        fill.setParam(u"Price"_s, price);
        fill.execSql();
    }
    TMSQuery goods(memoryConnection());
    // ORDER BY fixes the row order that the expected texts, and the running number from [Line],
    // depend on.
    goods.setSqlText(uR"sql(SELECT KalaName, Price FROM ReportGoods ORDER BY Price)sql"_s);
    goods.open();

    const QByteArray xml = R"xml(<report>
  <page>
    <band kind="MasterData" name="Rows" dataset="Goods" height="20">
      <text name="Line" left="0" top="0" width="700" height="20">[Line]. [Goods."KalaName"]: [Goods."Price" * 2]</text>
    </band>
    <band kind="Summary" name="Total" height="20">
      <text name="Sum" left="0" top="0" width="700" height="20">[SUM(Goods."Price")]</text>
    </band>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    // The query is bound by its address, so it has to outlive the reading; being declared before
    // the report, it is also destroyed after it. "goods" here meets "Goods" in the template
    // because dataset names match without regard to case.
    report.bindDataSet(u"goods"_s, &goods);
    report.prepare();
    EXPECT_EQ(report.prepared().pages[0].texts(),
              (QStringList{u"1. چاي: 240"_s, u"2. قهوه: 600"_s, u"420"_s}));
    // The comparison above is an EXPECT, so a mismatch there does not skip this clean-up.
    make.setSqlText(uR"sql(DROP TABLE ReportGoods)sql"_s);
    make.execSql();
}

// Money arrives as integers counting ten-thousandths: 12'345'000 stands for 1234.5 and 1 for
// 0.0001. Reading them unscaled would be wrong by a factor of 10,000, and rounding to two places
// would lose the second row altogether.
TEST(ReportPrepareTest, MoneyFieldsReadAsAmountsAndSumExactly)
{
    engine::ResultSet lines;
    lines.columns = {u"Fee"_s, u"Qty"_s};
    // Ten-thousandths, as money columns hold them: 1234.5, 0.0001 and a null.
    lines.rows = {
        {QVariant::fromValue<qint64>(12'345'000), 2}, {QVariant::fromValue<qint64>(1), 3}, {QVariant(), 1}};
    const QByteArray xml = R"xml(<report>
  <page>
    <band kind="MasterData" name="Rows" dataset="Lines" height="20">
      <text name="Fee" left="0" top="0" width="300" height="20" format="#,##0.####">[Lines."Fee"]</text>
    </band>
    <band kind="Summary" name="Total" height="20">
      <text name="Sum" left="0" top="0" width="300" height="20">[SUM(Lines."Fee")] [SUM(Lines."Fee" * Lines."Qty")]</text>
    </band>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    // The third argument names the columns to read as money; "fee" finds the column "Fee" despite
    // the different case. Qty is not listed and stays a plain number.
    report.bindTable(u"Lines"_s, lines, {u"fee"_s});
    report.prepare();
    // A null prints as empty text, not as 0, and adds nothing to a sum. The products are 1234.5 x
    // 2 + 0.0001 x 3 = 2469.0003. The sums have no format, hence no thousands separator, unlike
    // "1,234.5" above them.
    EXPECT_EQ(report.prepared().pages[0].texts(),
              (QStringList{u"1,234.5"_s, u"0.0001"_s, QString(), u"1234.5001 2469.0003"_s}));

    // Binding under a name already in use replaces the earlier table. A money column that the
    // table lacks is reported by prepare(), not by bindTable(), so only the former stands inside
    // EXPECT_THROW.
    report.bindTable(u"Lines"_s, lines, {u"Price"_s});
    EXPECT_THROW(report.prepare(), ReportError);
}

// Staleness is the contract here: after a change to the design or a variable, isPrepared() is
// false, and an output such as exportTo() prepares again by itself instead of writing the old
// pages.
TEST(ReportPrepareTest, ChangesMakeThePreparedPagesStaleAndOutputsPrepareAgain)
{
    Report report;
    report.loadFromXml(groupedTemplate());
    report.bindTable(u"Sales"_s, salesTable(2));
    report.prepare();
    EXPECT_TRUE(report.isPrepared());
    // A letterhead band added after preparing must reach the exported pages.
    Band title;
    title.kind = BandKind::ReportTitle;
    title.name = u"Letterhead"_s;
    // No kind is set, and the object still prints its text: text is what a ReportObject is by
    // default.
    ReportObject name;
    name.name = u"CoName"_s;
    name.rect = QRectF(0, 0, 200, 20);
    name.text = u"شرکت نمونه"_s;
    title.objects.append(name);
    report.design().pages[0].prependBand(title);
    EXPECT_FALSE(report.isPrepared());
    QTemporaryDir dir;
    report.exportTo(ExportFormat::Html, dir.filePath(u"r.html"_s));
    EXPECT_TRUE(report.isPrepared());
    EXPECT_EQ(report.prepared().pages[0].texts().first(), u"شرکت نمونه"_s);

    // The template does not use X, yet setting it still makes the pages stale: the change counts,
    // not whether it would alter the output.
    report.setVariable(u"X"_s, 1);
    EXPECT_FALSE(report.isPrepared());
}

TEST(ReportPrepareTest, EmptyDatasetPrintsTitleAndSummaryOnOnePage)
{
    Report report;
    report.loadFromXml(groupedTemplate());
    // The table has no rows but keeps its three columns, so Sales."Amount" still resolves. With no
    // row no group opens, neither its header nor its footer prints, and SUM over nothing gives 0
    // rather than an empty text.
    report.bindTable(u"Sales"_s, salesTable(0));
    report.prepare();
    ASSERT_EQ(report.prepared().pageCount(), 1);
    EXPECT_EQ(report.prepared().pages[0].texts(), QStringList{u"Total 0"_s});
}

// One way to break groupedTemplate(): the text to find, what to put in its place, and a fragment
// the error message must contain.
struct PrepareErrorCase {
    const char* find;
    const char* replace;
    const char* message;
};

TEST(ReportPrepareTest, RefusesUnknownNamesWithTheObjectNamed)
{
    // The message begins with the name of the object at fault, or of the band when the dataset or
    // the group condition is wrong, as with "Rows" and "ByCategory". The fourth case leaves a
    // bracket open and checks for the object's name alone.
    const PrepareErrorCase cases[] = {
        {"[Sales.\"Item\"]", "[Sales.\"Price\"]", "RowItem: Unknown field \"Price\" of dataset \"Sales\""},
        {"[COUNT()]", "[Nope(1)]", "GroupSum: Unknown function \"Nope\""},
        {"dataset=\"Sales\"", "dataset=\"Missing\"", "Rows: Dataset \"Missing\" is not bound"},
        {"Category [Sales.\"Category\"]", "Category [Sales.\"Category\"", "GroupTitle"},
        {"condition=\"Sales.&quot;Category&quot;\"", "condition=\"Sales.&quot;Kind&quot;\"",
         "ByCategory: Unknown field \"Kind\""},
    };
    for (const auto& c : cases) {
        QByteArray xml = groupedTemplate();
        // Guards the table of cases: should the template be reworded, this points to the outdated
        // search text rather than to a missing error.
        ASSERT_TRUE(xml.contains(c.find)) << c.find;
        xml.replace(c.find, c.replace);
        Report report;
        report.loadFromXml(xml);
        report.bindTable(u"Sales"_s, salesTable(3));
        // EXPECT_THROW could not look at the message, hence the try block; ADD_FAILURE covers the
        // case where prepare() returns normally.
        try {
            report.prepare();
            ADD_FAILURE() << "prepared despite " << c.replace;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.what();
        }
        EXPECT_FALSE(report.isPrepared());
    }
}

TEST(ReportPrepareTest, FunctionsOfTheReportAndTheProgramAreCalled)
{
    const QByteArray xml = R"xml(<report>
  <page>
    <band kind="ReportTitle" name="T" height="20">
      <text name="A" left="0" top="0" width="300" height="20">[Shout('salam')] [GlobalTestTwice(21)]</text>
    </band>
  </page>
</report>)xml";
    // The global registry serves the whole process, so the function is removed again at the end of
    // the test. Shout belongs to this report alone. It is registered after loading, which works
    // because calls are looked up while preparing.
    FunctionRegistry::global().add(
        u"GlobalTestTwice"_s, [](const QVariantList& args) { return QVariant(args.value(0).toInt() * 2); });
    Report report;
    report.loadFromXml(xml);
    // value(0) yields an invalid QVariant when the call has no argument, where args[0] would be
    // out of range.
    report.registerFunction(u"Shout"_s, [](const QVariantList& args) {
        return QVariant(args.value(0).toString().toUpper() + u'!');
    });
    report.prepare();
    EXPECT_EQ(report.prepared().pages[0].texts(), QStringList{u"SALAM! 42"_s});
    FunctionRegistry::global().remove(u"GlobalTestTwice"_s);
}

// Vat is evaluated while preparing, so Base may be set after loading, and "base" matches it in any
// case. The operators run from left to right: 2000 x 9 = 18000, div 100 = 180; taking 9 div 100
// first would give 0.
TEST(ReportPrepareTest, TemplateVariablesAndNamedMemosAreFilled)
{
    const QByteArray xml = R"xml(<report>
  <variables>
    <variable name="Vat" expression="Base * 9 div 100"/>
  </variables>
  <page>
    <band kind="ReportTitle" name="T" height="40">
      <text name="MemoTitle" left="0" top="0" width="300" height="20">placeholder</text>
      <text name="Tax" left="0" top="20" width="300" height="20">[Vat]</text>
    </band>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    // The result tells whether an object of that name was found. An unknown name gives false and
    // no exception, so a caller has to check it.
    EXPECT_TRUE(report.setObjectText(u"MemoTitle"_s, u"صورتحساب"_s));
    EXPECT_FALSE(report.setObjectText(u"NoSuchMemo"_s, u"x"_s));
    report.setVariable(u"base"_s, 2000);
    report.prepare();
    EXPECT_EQ(report.prepared().pages[0].texts(), (QStringList{u"صورتحساب"_s, u"180"_s}));
}

TEST(ReportPrepareTest, LetterheadBandOnTheEmptyNamedDatasetWithAutoWidth)
{
    Report report;
    report.loadFromXml(pagedTemplate());
    report.bindTable(u"Sales"_s, salesTable(1));
    report.setVariable(u"ReportTitle"_s, QString());
    engine::ResultSet company;
    company.columns = {u"co_name"_s, u"Co_www"_s};
    company.rows = {{u"فروشگاه نمونه"_s, u"shop.example"_s}};
    // Bound under an empty name, the table is reached by a reference that starts with the dot,
    // [."Co_www"], and by a dataField with no dataset beside it.
    report.bindTable(QString(), company);

    Band letterhead;
    letterhead.kind = BandKind::ReportTitle;
    letterhead.name = report.design().uniqueName(u"Band"_s);
    // The letterhead leaves 302 - 120 - 40 - 20 - 20 = 102 units on the page, enough for the
    // single row bound above.
    letterhead.height = 120;
    ReportObject name;
    name.name = report.design().uniqueName(u"Memo"_s);
    name.rect = QRectF(500, 10, 200, 20);
    name.dataField = u"co_name"_s;
    ReportObject web;
    web.name = u"MemoWeb"_s;
    web.rect = QRectF(100, 40, 400, 20);
    web.text = u"Web :[.\"Co_www\"]"_s;
    web.autoWidth = true;
    web.rightToLeft = false;
    letterhead.objects = {name, web};
    report.design().pages[0].prependBand(letterhead);
    report.prepare();

    const PreparedPage& page = report.prepared().pages[0];
    ASSERT_GE(page.texts().size(), 3);
    EXPECT_EQ(page.texts()[0], u"فروشگاه نمونه"_s);
    EXPECT_EQ(page.texts()[1], u"Web :shop.example"_s);
    // Right aligned auto width keeps the right edge and shrinks to the text.
    for (const auto& object : page.objects)
        if (object.name == QLatin1String("MemoWeb")) {
            // The box runs from 100 to 500, and shrinking moves its left edge only. The width is
            // checked as a range because the exact value depends on the font found on the machine.
            EXPECT_NEAR(object.rect.right(), unitsFromMm(10) + 500, 0.01);
            EXPECT_LT(object.rect.width(), 200);
            EXPECT_GT(object.rect.width(), 50);
        }
    // The letterhead is printed before the template's own title.
    EXPECT_NEAR(page.objects.first().rect.top(), unitsFromMm(10) + 10, 0.01);
}

// Page 1 prints a total that is known only once the last row is placed. Since 2000 - 11 = 1989 =
// 153 x 13, the last page is exactly full, which also shows that no empty page follows it.
TEST(ReportPrepareTest, TwoThousandRowsCountTheirPagesInTheSecondPass)
{
    Report report;
    report.loadFromXml(pagedTemplate());
    report.bindTable(u"Sales"_s, salesTable(2000));
    report.setVariable(u"ReportTitle"_s, QString());
    report.prepare();
    // 11 rows on the first page, 13 on each of the 153 others.
    ASSERT_EQ(report.prepared().pageCount(), 154);
    EXPECT_EQ(report.prepared().pages[0].texts().last(), u"Page 1 of 154"_s);
    EXPECT_EQ(report.prepared().pages[153].texts().last(), u"Page 154 of 154"_s);
    EXPECT_TRUE(report.prepared().pages[153].containsText(u"Item 2000"_s));
}

TEST(ReportPrepareTest, ChildBandFollowsItsParentAndPicturesComeFromFields)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // save() to a device needs it open for writing; the PNG bytes end up in png, which then serves
    // as the field's value.
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    engine::ResultSet company;
    company.columns = {u"Co_Logo"_s};
    company.rows = {{png}};

    const QByteArray xml = R"xml(<report>
  <page left="0" top="0" right="0" bottom="0">
    <band kind="ReportTitle" name="Head" height="50" child="Gap">
      <picture name="Logo" left="0" top="0" width="100" height="50" dataset="Company" field="Co_Logo"/>
    </band>
    <band kind="Child" name="Gap" height="5">
      <line name="Rule" left="0" top="2" width="700" height="0"/>
    </band>
    <band kind="Summary" name="After" height="20">
      <text name="Below" left="0" top="0" width="100" height="20">below</text>
    </band>
    <band kind="MasterData" name="Rows" dataset="Company" height="0"/>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    report.bindTable(u"Company"_s, company);
    report.prepare();
    // With zero margins the positions follow from the band heights: Head takes 0 to 50, its child
    // Gap starts at 50 and puts the line at 50 + 2, and After begins at 50 + 5. The master band
    // has no height and shifts nothing.
    const PreparedPage& page = report.prepared().pages[0];
    ASSERT_EQ(page.objects.size(), 3);
    EXPECT_EQ(page.objects[0].kind, ObjectKind::Picture);
    // The image keeps its 40 x 20 pixels; only the rectangle is scaled, by 2.5 to 100 x 50.
    EXPECT_EQ(page.objects[0].image.size(), logo.size());
    // Kept in proportion: 2:1 inside the 100 x 50 box.
    EXPECT_NEAR(page.objects[0].rect.width(), 100, 0.01);
    EXPECT_EQ(page.objects[1].kind, ObjectKind::Line);
    EXPECT_NEAR(page.objects[1].rect.top(), 52, 0.01);
    EXPECT_NEAR(page.objects[2].rect.top(), 55, 0.01);

    // Bytes that do not decode as an image make prepare() throw, rather than leaving the picture
    // blank.
    company.rows = {{QByteArray("not a picture")}};
    report.bindTable(u"Company"_s, company);
    EXPECT_THROW(report.prepare(), ReportError);
}

TEST(ReportPrepareTest, AShapeOverAFieldIsABarOfItsShareFromTheRightEdge)
{
    engine::ResultSet shares;
    shares.columns = {u"Share"_s};
    shares.rows = {{1.0}, {0.25}, {0.0}, {QVariant()}, {3.0}, {-1.0}};
    const QByteArray xml = R"xml(<report>
  <page left="0" top="0" right="0" bottom="0">
    <band kind="MasterData" name="Rows" dataset="Bars" height="10">
      <shape name="Bar" left="100" top="0" width="400" height="8" dataset="Bars" field="Share" fill="#3366cc"/>
    </band>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    report.bindTable(u"Bars"_s, shares);
    report.prepare();
    const PreparedPage& page = report.prepared().pages[0];
    // Rows without a visible bar still yield an object of zero width, so the object index equals
    // the row index in the loop below.
    ASSERT_EQ(page.objects.size(), 6);
    // Whole, a quarter, none, no value, and shares outside 0..1 held to the box.
    const double widths[] = {400, 100, 0, 0, 400, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.objects[i].kind, ObjectKind::Shape);
        // The right edge stays at 100 + 400 and the left one moves: a share of 0.25 is 100 wide
        // and runs from 400 to 500.
        EXPECT_NEAR(page.objects[i].rect.right(), 500, 0.01);
        EXPECT_NEAR(page.objects[i].rect.width(), widths[i], 0.01);
    }
}

// The box is 120 units wide, so the long note wraps while "short" stays on one line. There is no
// master band; title and summary print without one.
TEST(ReportPrepareTest, StretchingTextGrowsItsBandAndPushesTheNextDown)
{
    const QByteArray xml = R"xml(<report>
  <variables>
    <variable name="PageOf" expression="'Page ' + Page# + ' of ' + TotalPages#"/>
  </variables>
  <page left="0" top="0" right="0" bottom="0">
    <band kind="ReportTitle" name="Notes" height="30" stretch="true">
      <text name="Long" left="0" top="0" width="120" height="30" stretch="true">[Notes]</text>
    </band>
    <band kind="Summary" name="After" height="20">
      <text name="Below" left="0" top="0" width="100" height="20">[PageOf]</text>
    </band>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    report.setVariable(u"Notes"_s, u"short"_s);
    report.prepare();
    const double plain = report.prepared().pages[0].objects[1].rect.top();
    EXPECT_NEAR(plain, 30, 0.01); // one line fits: no growth
    EXPECT_EQ(report.prepared().pages[0].objects[1].text, u"Page 1 of 1"_s);

    report.setVariable(u"Notes"_s, u"اين يادداشت بلند در چند سطر نوشته مي شود تا بند بلندتر شود"_s);
    report.prepare();
    const PreparedPage& page = report.prepared().pages[0];
    // More than twice the template's 30 units. The exact height depends on the font, so the
    // summary is compared with the bottom of the text instead of a fixed number.
    EXPECT_GT(page.objects[0].rect.height(), 60);
    EXPECT_NEAR(page.objects[1].rect.top(), page.objects[0].rect.bottom(), 0.01);
}

TEST(ReportTemplateTest, SavedTemplateLoadsBackEqual)
{
    ReportTemplate design = ReportTemplate::fromXml(groupedTemplate());
    // Index 1 is the master band "Rows", after the group header. The reference stays valid because
    // only objects, not bands, are added from here on.
    Band& band = design.pages[0].bands[1];
    ReportObject barcode;
    barcode.kind = ObjectKind::Barcode;
    barcode.name = u"Code"_s;
    barcode.rect = QRectF(1, 2, 150, 40);
    barcode.text = u"[Sales.\"Item\"]"_s;
    barcode.barcodeType = u"QRCode"_s;
    band.objects.append(barcode);
    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    picture.name = u"Logo"_s;
    // The length is passed explicitly. The bytes need not form a real image, since a template
    // stores them without decoding.
    picture.imageData = QByteArray("\x89PNG fake", 9);
    picture.frame = Frame::all(2);
    band.objects.append(picture);
    band.objects[0].font.setBold(true);
    band.objects[0].alignment = Qt::AlignLeft | Qt::AlignTop;
    band.objects[0].rotation = 90;
    design.variables.append({u"V"_s, u"1 + 2"_s});

    const QByteArray saved = design.toXml();
    const ReportTemplate loaded = ReportTemplate::fromXml(saved);
    // Equal XML alone would not notice a property that toXml() leaves out, as it would be absent
    // from both texts. The checks below therefore read single values from the loaded design.
    EXPECT_EQ(loaded.toXml(), saved);
    ASSERT_EQ(loaded.pages[0].bands[1].objects.size(), 3);
    const ReportObject& first = loaded.pages[0].bands[1].objects[0];
    EXPECT_TRUE(first.font.bold());
    EXPECT_EQ(first.alignment, Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(first.rotation, 90);
    EXPECT_EQ(loaded.pages[0].bands[1].objects[2].imageData, picture.imageData);
    EXPECT_TRUE(loaded.pages[0].bands[1].objects[2].frame.bottom);
    EXPECT_EQ(loaded.pages[0].bands[0].condition, u"Sales.\"Category\""_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"grouped.fr3"_s);
    Report report;
    report.setDesign(loaded);
    report.saveToFile(path);
    Report again;
    again.loadFromFile(path);
    EXPECT_EQ(again.fileName(), path);
    EXPECT_EQ(again.saveToXml(), saved);
}

// One report serves every case, so a load that fails halfway and leaves part of its result behind
// shows in the name check after it.
TEST(ReportTemplateTest, RefusesWhatIsNoTemplateAndKeepsTheLoadedOne)
{
    const struct {
        const char* xml;
        const char* message;
    } cases[] = {
        {"", "line 1"},
        {"<invoice/>", "not a report template"},
        {"<report><page><band kind=\"Middle\"/></page></report>", "Unknown band kind \"Middle\""},
        {"<report><page width=\"abc\"/></report>", "attribute \"width\" must be a number"},
        {"<report><page><band kind=\"Summary\"><text align=\"up\"/></band></page></report>",
         "attribute \"align\""},
        {"<report><page><band kind=\"Summary\"><circle/></band></page></report>", "unknown object <circle>"},
        {"<report><page>", "line"},
    };
    Report report;
    report.loadFromXml(groupedTemplate());
    for (const auto& c : cases) {
        try {
            report.loadFromXml(QByteArray(c.xml));
            ADD_FAILURE() << "loaded " << c.xml;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.what();
        }
        EXPECT_EQ(report.design().name, u"Grouped"_s);
    }
    EXPECT_THROW(report.loadFromFile(u"/nonexistent/folder/Factor.fr3"_s), ReportError);
}

} // namespace
