/*
 * Exports a small filtered grid in four formats and reads the files back to compare them with what
 * the view shows. The fixture builds the model, view, filter row and footer; snapshotOf turns them
 * into plain keys, captions, rows and footer texts, and the writers work from that snapshot.
 * Further tests go through exportGridInteractive, which adds the user's right and the save dialog,
 * and try exports from the context menu and by a named operation. The export right sits in the
 * process-wide GroupWorkFlags, so the fixture sets it and puts it back.
 */
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "support/ScriptedModalRunner.h"
#include "support/XlsxReader.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace
{

using gridkit::GridExportFormat;
using testsupport::ScriptedDialogs;
using testsupport::zipEntry;

QMap<QString, QString> sheetCells(const QString& xlsx)
{
    return testsupport::xlsxCells(xlsx);
}

// Reads an exported text file back as lines and checks its UTF-8 byte order mark and closing line
// break on the way. A file that cannot be opened gives an empty list, so callers check the size or
// read through value().
QStringList textLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    QString text = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(text.endsWith(u"\r\n"_s));
    // The closing line break would otherwise add an empty line to the split.
    text.chop(2);
    return text.split(u"\r\n"_s);
}

// What the grid shows: columns Acc_Code, Acc_Name (hidden), NOTE, BEDEH; NOTE moved before Acc_Code;
// rows filtered to "فروش"; the debit summed in the footer.
class GridKitExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousFlags = GroupWorkFlags;
        GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanExporteport);
        model.setHorizontalHeaderLabels({"کد حساب", "نام حساب", "شرح", "بدهکار"});
        // The middle row does not contain the filter text and stays hidden until a test clears the
        // filter. It holds the semicolon and the quotes that the writers have to escape.
        const char* lines[][4] = {
            {"10010001", "صندوق", "فروش نقدی", "1,500"},
            {"10020001", "بدهکاران", "خرید; اقساطی \"ویژه\"", "20"},
            {"40010001", "فروش", "فروش روزانه", "0.2500"},
        };
        for (const auto& l : lines) {
            QList<QStandardItem*> row;
            for (const char* v : l)
                row << new QStandardItem(QString::fromUtf8(v));
            model.appendRow(row);
        }
        view.setLayoutDirection(Qt::RightToLeft);
        view.setModel(&model);
        // Given in model order and before the filter and footer are set up, because those name
        // their columns by these keys.
        gridkit::setColumnKeys(view, {"Acc_Code", "Acc_Name", "NOTE", "BEDEH"});
        view.setColumnHidden(1, true);
        // Only the display position changes: NOTE is still column 2 and BEDEH still column 3 in
        // later calls that take an index.
        view.horizontalHeader()->moveSection(2, 0); // NOTE first
        filter = std::make_unique<gridkit::GridFilterRow>(view, nullptr);
        footer = std::make_unique<gridkit::GridFooter>(view, nullptr);
        footer->addSum(u"BEDEH"_s, gridkit::SumKind::Money);
        // The filter also narrows the footer's sum: 1,500 + 0.2500 = 1,500.25, without the 20 of
        // the hidden row.
        filter->setFilterText(u"NOTE"_s, u"فروش"_s);
    }
    void TearDown() override { GroupWorkFlags = previousFlags; }

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    std::uint8_t previousFlags = 0;
    QTemporaryDir dir;
    QStandardItemModel model;
    QTableView view;
    // Declared after the model and the view, so the filter row and footer are destroyed before the
    // view they were built on.
    std::unique_ptr<gridkit::GridFilterRow> filter;
    std::unique_ptr<gridkit::GridFooter> footer;
};

TEST_F(GridKitExportTest, SnapshotHoldsVisibleColumnsInDisplayOrderAndTheRowsShown)
{
    const gridkit::GridSnapshot grid = gridkit::snapshotOf(view, u"سند"_s);
    EXPECT_EQ(grid.keys, (QStringList{"NOTE", "Acc_Code", "BEDEH"}));
    EXPECT_EQ(grid.captions, (QStringList{"شرح", "کد حساب", "بدهکار"}));
    ASSERT_EQ(grid.rows.size(), 2);
    EXPECT_EQ(grid.rows[0], (QStringList{"فروش نقدی", "10010001", "1,500"}));
    EXPECT_EQ(grid.rows[1], (QStringList{"فروش روزانه", "40010001", "0.2500"}));
    EXPECT_EQ(grid.footer, (QStringList{"", "", "1,500.25"}));
    EXPECT_TRUE(grid.rightToLeft);
}

TEST_F(GridKitExportTest, FooterTextsStandUnderTheirColumnsAndAreExported)
{
    footer->setText(u"Acc_Code"_s, u"تعداد سند : 2\nتراز است"_s);
    EXPECT_EQ(gridkit::snapshotOf(view).footer, (QStringList{"", "تعداد سند : 2\nتراز است", "1,500.25"}));
    // The footer has to grow with a text of two lines and shrink again once the text is taken
    // away, as the last check shows.
    EXPECT_GE(footer->height(), 2 * footer->fontMetrics().height()) << "room for both lines";
    footer->setText(u"BEDEH"_s, u"جمع"_s); // a text wins over the column's sum
    EXPECT_EQ(footer->text(3), u"جمع"_s);
    // An empty text removes the override, so the column's sum comes back.
    footer->setText(u"BEDEH"_s, QString());
    footer->setText(u"Acc_Code"_s, QString());
    EXPECT_EQ(gridkit::snapshotOf(view).footer, (QStringList{"", "", "1,500.25"}));
    EXPECT_LT(footer->height(), 2 * footer->fontMetrics().height());
}

TEST_F(GridKitExportTest, TextIsReadBackBySemicolons)
{
    filter->clear(); // the row with ';' and quotes in its description
    gridkit::writeGridText(gridkit::snapshotOf(view), path("lines.txt"));
    const QStringList lines = textLines(path("lines.txt"));
    // Caption line, three rows now that the filter is off, and the footer line.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].split(u';'), (QStringList{"شرح", "کد حساب", "بدهکار"}));
    EXPECT_EQ(lines[1].split(u';'), (QStringList{"فروش نقدی", "10010001", "1,500"}));
    // A cell with a semicolon or quotes is put in quotes and its own quotes are doubled. It is
    // compared as a whole line because a plain split at semicolons would cut the cell in two.
    EXPECT_EQ(lines[2], u"\"خرید; اقساطی \"\"ویژه\"\"\";10020001;20"_s);
    EXPECT_EQ(lines[3].split(u';'), (QStringList{"فروش روزانه", "40010001", "0.2500"}));
    // With the middle row shown again its 20 joins the sum: 1,500 + 20 + 0.25.
    EXPECT_EQ(lines[4].split(u';'), (QStringList{"", "", "1,520.25"}));
}

TEST_F(GridKitExportTest, XmlIsParsedBackWithKeysCaptionsRowsAndFooter)
{
    gridkit::writeGridXml(gridkit::snapshotOf(view, u"سند افتتاحيه"_s), path("lines.xml"));
    QFile file(path("lines.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList keys, captions, footerCells;
    QVector<QStringList> rows;
    // Once set to "footer", section stays so; the reading relies on the footer standing after the
    // rows.
    QString title, section;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("grid"))
            title = xml.attributes().value(u"title"_s).toString();
        else if (name == QLatin1String("column")) {
            keys << xml.attributes().value(u"key"_s).toString();
            captions << xml.attributes().value(u"caption"_s).toString();
        } else if (name == QLatin1String("row"))
            rows.append(QStringList());
        else if (name == QLatin1String("footer"))
            section = name;
        else if (name == QLatin1String("cell")) {
            // This moves the reader to the end of the cell. Outside the footer the text goes to
            // the row opened last, so a cell must lie inside a row.
            const QString text = xml.readElementText();
            (section == QLatin1String("footer") ? footerCells : rows.last()) << text;
        }
    }
    // atEnd() is also true after a parse error, so leaving the loop does not prove that the file
    // was read to its end.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, u"سند افتتاحيه"_s);
    EXPECT_EQ(keys, (QStringList{"NOTE", "Acc_Code", "BEDEH"}));
    EXPECT_EQ(captions, (QStringList{"شرح", "کد حساب", "بدهکار"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QStringList{"فروش روزانه", "40010001", "0.2500"}));
    EXPECT_EQ(footerCells, (QStringList{"", "", "1,500.25"}));
}

TEST_F(GridKitExportTest, HtmlHoldsOneTableOfTheRowsShown)
{
    gridkit::writeGridHtml(gridkit::snapshotOf(view), path("lines.htm"));
    QFile file(path("lines.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(u"dir=\"rtl\""_s));
    QStringList heads, cells;
    // The patterns match bare tags without attributes and stop at the nearest closing tag, so each
    // match holds one cell.
    const QRegularExpression th(u"<th>(.*?)</th>"_s), td(u"<td>(.*?)</td>"_s);
    for (auto it = th.globalMatch(html); it.hasNext();)
        heads << it.next().captured(1);
    for (auto it = td.globalMatch(html); it.hasNext();)
        cells << it.next().captured(1);
    EXPECT_EQ(heads, (QStringList{"شرح", "کد حساب", "بدهکار"}));
    // Nine cells in document order: two rows of three, then the three of the footer, whose first
    // two are empty.
    EXPECT_EQ(cells, (QStringList{"فروش نقدی", "10010001", "1,500", "فروش روزانه", "40010001", "0.2500", "",
                                  "", "1,500.25"}));
    EXPECT_EQ(html.count(u"<tfoot>"_s), 1);

    filter->clear(); // quotes are escaped, not cut
    gridkit::writeGridHtml(gridkit::snapshotOf(view), path("all.htm"));
    QFile all(path("all.htm"));
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(all.readAll()).contains(u"خرید; اقساطی &quot;ویژه&quot;"_s));
}

TEST_F(GridKitExportTest, SpreadsheetIsReadBackThroughItsSheet)
{
    gridkit::writeGridSpreadsheet(gridkit::snapshotOf(view, u"سند"_s), path("lines.xlsx"));
    const QMap<QString, QString> cells = sheetCells(path("lines.xlsx"));
    ASSERT_FALSE(cells.isEmpty());
    // Right to left: the first shown column is A. Numbers became numeric cells.
    EXPECT_EQ(cells.value("A1"), u"شرح"_s);
    EXPECT_EQ(cells.value("B1"), u"کد حساب"_s);
    EXPECT_EQ(cells.value("C1"), u"بدهکار"_s);
    EXPECT_EQ(cells.value("A2"), u"فروش نقدی"_s);
    EXPECT_EQ(cells.value("B2"), u"10010001"_s);
    // The grid shows "1,500"; the stored number has no thousands separator, and likewise "0.2500"
    // becomes 0.25 below.
    EXPECT_EQ(cells.value("C2"), u"1500"_s);
    EXPECT_EQ(cells.value("A3"), u"فروش روزانه"_s);
    EXPECT_EQ(cells.value("C3"), u"0.25"_s);
    EXPECT_EQ(cells.value("C4"), u"1500.25"_s);
    // Row 4 is the footer, and its empty cells are not written at all.
    EXPECT_FALSE(cells.contains("A4"));
    EXPECT_FALSE(cells.contains("D1")); // the hidden name column is not exported
    const auto sheet = zipEntry(path("lines.xlsx"), u"xl/worksheets/sheet1.xml"_s);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_TRUE(sheet->contains("rightToLeft=\"1\""));
}

TEST_F(GridKitExportTest, WriteToAnUnwritablePlaceFailsAndLeavesNoFile)
{
    // The parent folder does not exist, and each writer must report that by throwing, not create
    // the folder or return quietly.
    for (GridExportFormat f : {GridExportFormat::Spreadsheet, GridExportFormat::Html, GridExportFormat::Text,
                               GridExportFormat::Xml}) {
        const QString target = path("missing-folder/out.") + gridkit::gridExportSuffix(f);
        EXPECT_THROW(gridkit::writeGrid(f, gridkit::snapshotOf(view), target), gridkit::GridExportError);
        EXPECT_FALSE(QFile::exists(target));
    }
}

// ---- The user's export: the right, the save dialog, the file.

TEST_F(GridKitExportTest, RefusedWithoutTheExportFlagShowsTheMessageAndWritesNothing)
{
    // The right to see export data is set on purpose: it must not stand in for the export right
    // itself, which is missing here.
    GroupWorkFlags =
        std::uint8_t(GroupWorkFlag::GW_SeeAccReport) | std::uint8_t(GroupWorkFlag::GW_SeeExportData);
    for (GridExportFormat f : {GridExportFormat::Spreadsheet, GridExportFormat::Html, GridExportFormat::Text,
                               GridExportFormat::Xml}) {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_FALSE(gridkit::exportGridInteractive(view, f, path("refused"), u"FSEftetahieh"_s));
        ASSERT_EQ(dialogs.shown().size(), 1u); // the message, no save dialog
        EXPECT_EQ(dialogs.shown()[0].className, u"TMsgDlgForm"_s);
        EXPECT_TRUE(dialogs.shown()[0].labels.join(QString()).contains(
            u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد"_s));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(GridKitExportTest, SaveDialogProposesTheNameWithTheFormatsFilter)
{
    const struct {
        GridExportFormat format;
        const char* filter;
        const char* file;
    } cases[] = {
        {GridExportFormat::Spreadsheet, "Exel files (*.xlsx)", "sanad.xlsx"},
        {GridExportFormat::Html, "HTML files (*.htm)", "sanad.htm"},
        {GridExportFormat::Text, "Text files (*.txt)", "sanad.txt"},
        {GridExportFormat::Xml, "Xml files (*.xml)", "sanad.xml"},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        // Runs while the save dialog is open and plays the user: it checks what is proposed, picks
        // a file and returns the dialog's result.
        dialogs.answer([&](QDialog& d) {
            auto& save = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(save.nameFilters(), QStringList{QLatin1String(c.filter)});
            // section('.', 1) takes what follows the first dot of the expected file, so
            // "sanad.xlsx" gives the suffix xlsx for the proposed name.
            EXPECT_TRUE(save.selectedFiles().value(0).endsWith(u"/سند شماره 12."_s +
                                                               QString::fromLatin1(c.file).section(u'.', 1)))
                << save.selectedFiles().value(0).toStdString();
            // The file must still appear with the suffix of its format, which the check after the
            // export looks for.
            save.selectFile(path("sanad")); // typed without the suffix
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(gridkit::exportGridInteractive(view, c.format, u"سند شماره 12"_s, u"FSanadGrade2"_s));
        EXPECT_TRUE(QFile::exists(path(c.file))) << c.file;
    }
    EXPECT_EQ(textLines(path("sanad.txt")).value(1).split(u';').value(0), u"فروش نقدی"_s);
}

TEST_F(GridKitExportTest, CancelledSaveDialogWritesNothing)
{
    for (GridExportFormat f : {GridExportFormat::Spreadsheet, GridExportFormat::Html, GridExportFormat::Text,
                               GridExportFormat::Xml}) {
        ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(path("cancelled"));
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(gridkit::exportGridInteractive(view, f, u"x"_s, u"FSanadGrade2"_s));
        // Only the save dialog was shown: cancelling is not an error and brings no message.
        EXPECT_EQ(dialogs.shown().size(), 1u);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(GridKitExportTest, FailedWriteIsShownAndLeavesNoFile)
{
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(path("no-such-folder/out.xml"));
        return int(QDialog::Accepted);
    });
    // Answers are given in the order of the dialogs: first the save dialog above, then the message
    // about the failed write.
    dialogs.answer(MrClose);
    EXPECT_FALSE(gridkit::exportGridInteractive(view, GridExportFormat::Xml, u"x"_s, u"FSanadGrade2"_s));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].className, u"TMsgDlgForm"_s);
    EXPECT_FALSE(QFile::exists(path("no-such-folder/out.xml")));
}

// ---- The shared context menu.

TEST_F(GridKitExportTest, ContextMenuStoresTheLayoutAndExports)
{
    // Both are process-wide. The folder is moved into the test's temporary directory for the
    // layout check, and the two are put back at the end.
    const QString previousFolder = RepositoryFolder, previousUser = CurrentUserCode;
    RepositoryFolder = path("RepositoryPath");
    CurrentUserCode = u"5001"_s;
    // Captured by reference in the name function below, so that a later change is seen by the next
    // export.
    QString number = u"7"_s;
    const gridkit::GridMenu menu = gridkit::installGridMenu(
        view, {u"FSanadGrade2"_s, u"Grid1"_s, [&] { return u"سند شماره "_s + number; }});
    ASSERT_NE(menu.menu, nullptr);
    QStringList captions;
    // Separators are actions too and have no caption to compare.
    for (QAction* a : menu.menu->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions, (QStringList{"نمايش ستون ها", "ذخيره تنظيمات نمايش اطلاعات", "Excel استخراج به فايل",
                                     "Html استخراج به فايل", "Text استخراج به فايل", "Xml استخراج به فايل"}));
    EXPECT_EQ(view.contextMenuPolicy(), Qt::CustomContextMenu);

    view.setColumnWidth(3, 211);
    menu.storeLayout->trigger();
    // The width is changed after storing, so the 211 read below can come only from the stored
    // layout.
    view.setColumnWidth(3, 60);
    EXPECT_TRUE(gridkit::restoreGridLayout(view, u"FSanadGrade2"_s, u"Grid1"_s));
    EXPECT_EQ(view.columnWidth(3), 211);

    number = u"31"_s; // the proposed name follows the form at each export
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto& save = dynamic_cast<QFileDialog&>(d);
        EXPECT_TRUE(save.selectedFiles().value(0).endsWith(u"/سند شماره 31.txt"_s))
            << save.selectedFiles().value(0).toStdString();
        save.selectFile(path("menu.txt"));
        return int(QDialog::Accepted);
    });
    menu.exportText->trigger();
    // Caption line, the two rows the filter lets through, and the footer.
    EXPECT_EQ(textLines(path("menu.txt")).size(), 4);
    RepositoryFolder = previousFolder;
    CurrentUserCode = previousUser;
}

TEST_F(GridKitExportTest, OperationExportsAGridForOtherFolders)
{
    gridkit::registerGridOperations();
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(path("goods.htm"));
        return int(QDialog::Accepted);
    });
    bool ok = false;
    // The operation is called by name with loosely typed arguments: the grid as a QObject pointer,
    // the format's name and the proposed file name.
    const QVariant written =
        CallFormOperation(u"ExportGridToFile"_s,
                          {QVariant::fromValue(static_cast<QObject*>(&view)), u"Html"_s, u"کالا"_s}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(written.toBool());
    EXPECT_TRUE(QFile::exists(path("goods.htm")));
    // A format name that is not known gives false; no answer is scripted for it, as no save dialog
    // is expected.
    EXPECT_FALSE(CallFormOperation(u"ExportGridToFile"_s,
                                   {QVariant::fromValue(static_cast<QObject*>(&view)), u"Pdf"_s, QString()})
                     .toBool());
    // Taken out again because the registration would otherwise outlive this test.
    UnregisterForm(u"ExportGridToFile"_s);
}

TEST_F(GridKitExportTest, ColumnChooserOffersOnlyColumnsTheUserMaySeeAndTogglesThem)
{
    // Locking differs from plain hiding: the locked NOTE is left out of the chooser, while BEDEH,
    // hidden on the next line, is offered unchecked.
    gridkit::lockHidden(view, u"NOTE"_s);
    view.setColumnHidden(3, true);
    QMenu chooser;
    gridkit::fillColumnChooser(view, chooser);
    const QList<QAction*> items = chooser.actions();
    ASSERT_EQ(items.size(), 3); // NOTE is locked by a right: not even named
    QStringList checked;
    for (QAction* a : items)
        if (a->isChecked())
            checked << a->text();
    EXPECT_EQ(checked, QStringList{"کد حساب"}); // the fixture hides the name column
    // Toggling an entry must change the view at once. The entries are Acc_Code, Acc_Name and
    // BEDEH, so index 2 here is model column 3.
    items[2]->toggle();                         // BEDEH shown again
    EXPECT_FALSE(view.isColumnHidden(3));
    items[0]->toggle(); // Acc_Code hidden
    EXPECT_TRUE(view.isColumnHidden(0));
    // The locked NOTE column must still be hidden after other columns were toggled.
    EXPECT_TRUE(view.isColumnHidden(2));
}

} // namespace
