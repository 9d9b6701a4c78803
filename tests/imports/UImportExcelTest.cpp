// The import dialog's own checks before it reads, its refusal of a file that is no workbook, and the
// one-column reading other forms call (the serial numbers of a document line read theirs through it).
#include "imports/UImportExcel.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/WorkbookColumn.h"
#include "support/ScriptedModalRunner.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;

namespace
{

// The form registry and the workbook column hook outlive a single test, so SetUp fills both and
// TearDown empties both; a registration left behind would carry over into the next test. The
// temporary directory is made per test, which lets the tests use plain file names.
class UImportExcelTest : public ::testing::Test
{
protected:
    void SetUp() override { registerWorkbookImport(); }
    void TearDown() override
    {
        UnregisterForm(u"TFImportExcel"_s);
        WorkbookColumnHook.withdraw();
    }
    QTemporaryDir dir;
};

TEST_F(UImportExcelTest, ConfirmationNeedsAnExistingWorkbook)
{
    // This file exists and has the right extension but holds plain text, so it passes the first
    // two checks and the third one has to refuse it.
    QFile text(dir.filePath(u"list.xlsx"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("code;name\n");
    text.close();
    struct Case {
        QString file;
        QString said;
    } const cases[] = {
        {QString(), u"فايل اکسل مورد نظر را انتخاب نمائيد."_s},
        {dir.filePath(u"missing.xlsx"_s), u"فايل مورد نظر وجود ندارد"_s},
        {text.fileName(), u"فایل «list.xlsx» کارپوشه اکسل (xlsx یا xls) نیست."_s},
    };
    for (const Case& c : cases) {
        TFImportExcel form;
        form.setProperty("Page", u"Tb_Guy"_s);
        form.EdFile->setText(c.file);
        ScriptedDialogs dialogs;
        dialogs.answer(QDialog::Accepted);
        EXPECT_FALSE(form.OkClick());
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{c.said}) << c.file.toStdString();
        EXPECT_EQ(form.result(), 0);
    }
}

TEST_F(UImportExcelTest, OneColumnOfTheChosenWorkbookComesRowOneFirst)
{
    const QString file = dir.filePath(u"serials.xlsx"_s);
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(sheet, 0, 0, "SN-1", nullptr);
    // Too large for 32 bits, and expected back as its plain digits, without an exponent or a
    // decimal point.
    worksheet_write_number(sheet, 1, 0, 6260000000000, nullptr);
    // Row 3 has a cell in the second column alone. Reading column 1 must still give an empty
    // string for it, or SN-4 would move up from the fourth place to the third.
    worksheet_write_string(sheet, 2, 1, "other column", nullptr);
    worksheet_write_string(sheet, 3, 0, "SN-4", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto& chooser = dynamic_cast<QFileDialog&>(d);
        chooser.selectFile(file);
        return int(QDialog::Accepted);
    });
    bool ok = false;
    // The column counts from 1 here, while xlsxwriter counts from 0: this 1 is the column written
    // as 0 above.
    const WorkbookColumnAnswer answer = WorkbookColumnHook.call(ok, nullptr, 1);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(answer.read);
    EXPECT_EQ(answer.rows, (QStringList{u"SN-1"_s, u"6260000000000"_s, QString(), u"SN-4"_s}));

    // No file chosen: nothing read, nothing said.
    dialogs.answer(QDialog::Rejected);
    EXPECT_FALSE(WorkbookColumnHook.call(ok, nullptr, 1).read);
}

} // namespace
