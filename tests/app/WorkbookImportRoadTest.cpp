// The spreadsheet imports in the running program: the goods list reads a workbook of new goods and
// shows them; the voucher editor reads articles from a workbook, one row refused, and says so.

#include "ProgramRoad.h"

#include "accounts/USanad.h"
#include "core/data/UDM1.h"
#include "imports/UImportExcel.h"
#include "goods/UKala.h"
#include "shell/UMain.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/Pictures.h"

#include <QLineEdit>
#include <xlsxwriter.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace workbook_import_road
{

// The two helpers work in pairs: workbook() writes an .xlsx under scratch and gives back its path,
// and answerImport() hands that path to the import dialog. The handler has to be in place before
// the import is triggered, because it is what fills in and confirms the dialog.
class WorkbookImportRoad : public roadtest::ProgramRoad
{
protected:
    WorkbookImportRoad() : ProgramRoad(u"workbook-import-road"_s) {}
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }

    // A workbook of the rows given, each cell a text, or a number where it reads as one.
    QString workbook(const QString& name, const QVector<QStringList>& rows)
    {
        const QString file = scratch.filePath(name);
        lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                bool number = false;
                const double value = rows[r][c].toDouble(&number);
                if (rows[r][c].isEmpty())
                    continue;
                // A text made of digits alone becomes a number cell: "6260000000001" goes in as a
                // number, small enough for a double to hold exactly. A leading zero would be lost
                // this way.
                if (number)
                    worksheet_write_number(sheet, r, c, value, nullptr);
                else
                    worksheet_write_string(sheet, r, c, rows[r][c].toUtf8().constData(), nullptr);
            }
        // libxlsxwriter assembles the file only on close, which also frees the workbook, so the
        // path is of no use to a reader before this call.
        EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
        return file;
    }
    // Answers the import dialog with the file and its confirmation; every other dialog's text is kept.
    void answerImport(const QString& file, QStringList& messages)
    {
        // The path is copied into the handler but messages is held by reference, so the caller's
        // list must outlive the handler.
        runner->handler = [this, file, &messages](QDialog& d) -> int {
            if (auto* import = qobject_cast<TFImportExcel*>(&d)) {
                import->EdFile->setText(file);
                import->show();
                testsupport::savePicture(*import, QDir(artefacts).filePath(import->page() + u".png"_s));
                // A refused OkClick() ends the dialog as Rejected, so result() is read only after
                // an accepted one.
                if (!import->OkClick())
                    return QDialog::Rejected;
                return import->result();
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
    }
};

TEST_F(WorkbookImportRoad, GoodsListAndVoucherEditorImportWorkbooks)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه اکسل"_s, u"ExcelRoad"_s, u"Excel-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    messages.clear();

    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    ASSERT_FALSE(testsupport::addWarehouse(year(), u"771"_s, u"انبار يک"_s));
    year().exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (111, 'بسته', 0))sql"_s);

    // ---- Goods from the goods list.
    main->action(u"NewKala"_s)->trigger();
    auto* goods = qobject_cast<goods::TFKala*>(main->FindMdiForm(u"FKala"_s));
    ASSERT_NE(goods, nullptr) << messages.join(u" | "_s).toStdString();
    // The second row stops after its fourth cell and leaves two blanks, so the import is also
    // tried on a good with only a name and one number.
    answerImport(workbook(u"goods.xlsx"_s, {{u"شير اکسل"_s, u"6260000000001"_s, {}, u"1000"_s, u"1200"_s},
                                            {u"ماست اکسل"_s, {}, {}, u"2000"_s}}),
                 messages);
    ASSERT_TRUE(goods->runAction(u"ImportKala"_s));
    EXPECT_TRUE(messages.contains(u"فراخواني کالاها بدرستي انجام شد"_s))
        << messages.join(u" | "_s).toStdString();
    // Every cell of every row is searched for the suffix the two new names share, so the check
    // depends on neither the column nor, after the sort, the row order.
    QStringList names;
    for (const auto& row : goods->Model->rows().rows)
        for (const QVariant& v : row)
            if (v.toString().endsWith(u" اکسل"_s))
                names << v.toString();
    names.sort();
    EXPECT_EQ(names, (QStringList{u"شير اکسل"_s, u"ماست اکسل"_s}));
    goods->close();
    QCoreApplication::processEvents();

    // ---- Articles into a voucher of the editor: the second row names no account.
    const auto accounts = year().query(uR"sql(
        SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level >= 3 AND Has_Child = 0 AND Can_Child = 0
        ORDER BY Acc_Code)sql"_s);
    // Two different accounts are needed, one for the debit row and one for the credit row below.
    ASSERT_GE(accounts.rowCount(), 2);
    const QString debit = accounts.rows[0][0].toString();
    const QString credit = accounts.rows[1][0].toString();
    // The procedure returns A_Num, which Sanad.Num refers to in the count below, while the editor
    // is given M_Num, so both numbers are kept.
    const engine::ProcResult head = year().call(u"New_Heads"_s, {{u"Sg_NuSanad"_s, 0}});
    ASSERT_GT(head.returnValue, 0);
    const qint64 number =
        year()
            .scalar(u"SELECT M_Num FROM HeadS WHERE A_Num = :A"_s, {{u"A"_s, head.returnValue}})
            .toLongLong();
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"EditSanad"_s)->trigger();
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FSanad"_s) != nullptr; });
    auto* editor = qobject_cast<TFSanad*>(main->FindMdiForm(u"FSanad"_s));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    editor->SEdit1->setText(QString::number(number));
    ASSERT_TRUE(editor->LoadVoucher());
    // Dialog texts from opening and loading the voucher are dropped here, so what is joined below
    // comes from the import alone.
    messages.clear();
    // The account stands in the first column for a debit and in the second for a credit. Row 2
    // leaves both blank; rows 1 and 3 carry 5000 each and balance.
    answerImport(workbook(u"articles.xlsx"_s, {{debit, {}, u"5000"_s, u"بدهکار از اکسل"_s},
                                               {{}, {}, u"5000"_s, u"بی حساب"_s},
                                               {{}, credit, u"5000"_s, u"بستانکار از اکسل"_s}}),
                 messages);
    editor->MenuImport->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(
        year().scalar(u"SELECT COUNT(*) FROM Sanad WHERE Num = :A"_s, {{u"A"_s, head.returnValue}}).toInt(),
        2);
    // The texts are joined because either part may come from any dialog: one names row 2, counted
    // from 1 with no heading row, the other a count of 1 record.
    const QString said = messages.join(u" | "_s);
    EXPECT_TRUE(said.contains(u"ردیف 2"_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"تعداد 1 رکورد"_s)) << said.toStdString();
}

} // namespace workbook_import_road
