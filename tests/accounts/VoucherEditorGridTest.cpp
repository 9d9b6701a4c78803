// The lines grid of the opening and grade-2 editors: column settings per form, and the four exports with
// each form's proposed name, behind the group's export flag.
#include "accounts/VoucherEditorGrid.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "support/ScriptedModalRunner.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using gridkit::GridExportFormat;
using testsupport::ScriptedDialogs;

// Runs the lines grid's layout storage, exports and menu on a two-line voucher, with all files
// kept in a temporary folder. The code under test reads process-wide globals for the export flag,
// the settings folder and the user, so SetUp saves and replaces them and TearDown puts them back.
// Dialogs are modal, so a test queues its answer before the call that opens one, then reads the
// written file back. The opening and grade-2 forms share the same functions and differ in the
// settings object passed in.
class VoucherEditorGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousFlags = GroupWorkFlags;
        previousFolder = RepositoryFolder;
        previousUser = CurrentUserCode;
        // filePath() only builds the path and creates nothing, so storing a layout has to create
        // the folder itself.
        RepositoryFolder = dir.filePath(u"Grids"_s);
        CurrentUserCode = u"5001"_s;
        model.setHorizontalHeaderLabels({"کد حساب", "نام حساب", "شرح", "بدهکار", "بستانکار"});
        const char* lines[][5] = {
            {"10010001", "صندوق ها", "افتتاح", "1500", "0"},
            {"30010001", "سرمايه", "سرمايه اوليه", "0", "1500"},
        };
        for (const auto& l : lines) {
            QList<QStandardItem*> row;
            for (const char* v : l)
                row << new QStandardItem(QString::fromUtf8(v));
            model.appendRow(row);
        }
        view.setModel(&model);
        // Later steps address columns by these keys: the footer sums use BEDEH and BESTAN, and the
        // XML cells carry them in their key attribute.
        gridkit::setColumnKeys(view, {"Acc_Code", "Acc_Name", "NOTE", "BEDEH", "BESTAN"});
        form.resize(400, 300);
    }
    void TearDown() override
    {
        GroupWorkFlags = previousFlags;
        RepositoryFolder = previousFolder;
        CurrentUserCode = previousUser;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The save dialog: checks the proposed name, answers a file of the temporary folder.
    void saveAs(ScriptedDialogs& dialogs, const QString& proposed, const QString& file)
    {
        // The answer runs after saveAs() has returned, so the names are captured by value. If a
        // dialog other than a file dialog opens, the cast to a reference throws.
        dialogs.answer([=, this](QDialog& d) {
            auto& save = dynamic_cast<QFileDialog&>(d);
            // The dialog returns a full path, so the proposed name is looked for inside it rather
            // than compared whole.
            EXPECT_TRUE(save.selectedFiles().value(0).contains(proposed))
                << save.selectedFiles().value(0).toStdString();
            save.selectFile(path(file));
            return int(QDialog::Accepted);
        });
    }

    std::uint8_t previousFlags = 0;
    QString previousFolder, previousUser;
    QTemporaryDir dir;
    QWidget form;
    QStandardItemModel model;
    // A child of the form, declared after it and after the model. It is therefore destroyed first,
    // and the form does not delete it a second time.
    QTableView view{&form};
};

TEST_F(VoucherEditorGridTest, ColumnSettingsAreStoredAndRestoredPerForm)
{
    const auto opening = accounts::openingVoucherGrid();
    const gridkit::GridMenu menu = accounts::installVoucherLinesGrid(form, view, opening);
    view.setColumnWidth(2, 233);
    view.setColumnHidden(4, true);
    menu.storeLayout->trigger();
    EXPECT_TRUE(QFile::exists(path(u"Grids/FSEftetahiehcxGrid1.ini"_s)));

    // Undoes the stored width and hidden state, so the checks after the restore cannot pass on
    // leftovers.
    view.setColumnWidth(2, 50);
    view.setColumnHidden(4, false);
    EXPECT_TRUE(accounts::restoreVoucherLinesLayout(view, opening));
    EXPECT_EQ(view.columnWidth(2), 233);
    EXPECT_TRUE(view.isColumnHidden(4));
    // The grade-2 editor keeps its own settings.
    EXPECT_FALSE(
        accounts::restoreVoucherLinesLayout(view, accounts::grade2VoucherGrid([] { return QString(); })));
}

TEST_F(VoucherEditorGridTest, ExportIsRefusedWithoutTheFlag)
{
    GroupWorkFlags = 0;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The single scripted answer is for the refusal message; the count below shows that no save
    // dialog follows it.
    EXPECT_FALSE(accounts::exportVoucherLines(view, accounts::openingVoucherGrid(), GridExportFormat::Text));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(NoPermissionText()));
}

TEST_F(VoucherEditorGridTest, EachFormatIsWrittenAndReadBack)
{
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanExporteport);
    // The footer is never passed to the export, only built on the view, yet its sums are expected
    // as the last line of the text file.
    gridkit::GridFooter footer(view, &form);
    footer.addSum(u"BEDEH"_s, gridkit::SumKind::Money);
    footer.addSum(u"BESTAN"_s, gridkit::SumKind::Money);
    QString number = u"12"_s;
    // The lambda refers to the local number, so that variable must outlive every export made with
    // grade2.
    const auto grade2 = accounts::grade2VoucherGrid([&number] { return number; });
    const auto opening = accounts::openingVoucherGrid();
    ScriptedDialogs dialogs;

    // Text, by its ";": captions, the two lines and the footer's sums.
    saveAs(dialogs, u"سند افتتاحيه"_s, u"opening.txt"_s);
    ASSERT_TRUE(accounts::exportVoucherLines(view, opening, GridExportFormat::Text));
    QFile text(path(u"opening.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Skips the three bytes of the UTF-8 byte order mark. Empty parts are dropped because the last
    // line also ends with a line break.
    const QStringList lines = QString::fromUtf8(text.readAll().mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].split(u';'), (QStringList{"10010001", "صندوق ها", "افتتاح", "1500", "0"}));
    // Field 3 is the debit: 1500 + 0 is written by the footer as 1,500, while the line above it
    // keeps the cell's plain text 1500.
    EXPECT_EQ(lines[3].split(u';').value(3), u"1,500"_s);

    // XML, parsed back.
    number = u"31"_s; // the proposed name follows the number box at each export
    saveAs(dialogs, u"سند شماره 31"_s, u"grade2.xml"_s);
    ASSERT_TRUE(accounts::exportVoucherLines(view, grade2, GridExportFormat::Xml));
    QFile xmlFile(path(u"grade2.xml"_s));
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&xmlFile);
    QStringList notes;
    // Stops at the footer element, so that only cells of the voucher lines are collected. The stop
    // condition is tested before each read, and readElementText() leaves the reader at the end of
    // the cell.
    while (!xml.atEnd() && !(xml.isStartElement() && xml.name() == QLatin1String("footer")))
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("cell") &&
            xml.attributes().value(QLatin1String("key")) == QLatin1String("NOTE"))
            notes << xml.readElementText();
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(notes, (QStringList{"افتتاح", "سرمايه اوليه"}));

    // HTML: one table holding the lines.
    saveAs(dialogs, u"سند شماره 31"_s, u"grade2.htm"_s);
    ASSERT_TRUE(accounts::exportVoucherLines(view, grade2, GridExportFormat::Html));
    QFile html(path(u"grade2.htm"_s));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_EQ(page.count(u"<table"_s), 1);
    EXPECT_TRUE(page.contains(u"سرمايه اوليه"_s));

    // Spreadsheet: an .xlsx archive with its sheet (the kit's own tests read its cells back).
    saveAs(dialogs, u"سند افتتاحيه"_s, u"opening"_s);
    ASSERT_TRUE(accounts::exportVoucherLines(view, opening, GridExportFormat::Spreadsheet));
    // The chosen name had no extension; the file is expected with .xlsx added.
    QFile xlsx(path(u"opening.xlsx"_s));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    const QByteArray bytes = xlsx.readAll();
    EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
    // A zip archive keeps entry names uncompressed, so the sheet's name can be found in the raw
    // bytes.
    EXPECT_TRUE(bytes.contains("xl/worksheets/sheet1.xml"));
}

TEST_F(VoucherEditorGridTest, MenuItemsCarryEachFormsTags)
{
    const struct {
        accounts::VoucherGridForm editor;
        // The tag of the form's first export item. XML lies three above it: 3 for the opening
        // form, 4 for grade 2. The empty number function is enough, as nothing is exported here.
        int first;
    } forms[] = {{accounts::openingVoucherGrid(), 0}, {accounts::grade2VoucherGrid({}), 1}};
    for (const auto& f : forms) {
        // A new view for each form, so that the second menu is not installed on a grid that
        // already has one.
        QTableView lines(&form);
        lines.setModel(&model);
        const gridkit::GridMenu menu = accounts::installVoucherLinesGrid(form, lines, f.editor);
        EXPECT_EQ(menu.exportSpreadsheet->data().toInt(), f.first);
        EXPECT_EQ(menu.exportXml->data().toInt(), f.first + 3);
    }
}

} // namespace
