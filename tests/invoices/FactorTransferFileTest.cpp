// A transfer file loaded into the invoice form through its menu: the file written and read back equal, the
// open dialog in the transfer folder offering only the kind's files, each row's warehouse and item checked
// (the others still added), the file's tax recomputed, and a form with lines refused.
#include "InvoiceFormsFixture.h"

#include "core/access/UAccess.h"
#include "core/data/PersistedRecordset.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "invoices/FactorTransferFile.h"
#include "invoices/UFactor.h"
#include "tests/support/GoodsThroughProcedures.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace factor_transfer_file_test
{

using persisted::FieldType;

// Drives the load command as a user who may see only one item and one warehouse. SetUp seeds two
// of each and narrows the user's view, file() builds rows that pass or fail the row check in
// different ways, and the test saves them, triggers the command through scripted dialogs and reads
// the result from TmpDFactor. The login code, access rights, warehouse visibility and transfer
// folder are globals, so they must be set before a form is opened, and TearDown restores or clears
// them for the next test.
class FactorTransferFileTest : public InvoiceFormsFixture
{
protected:
    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        CurrentAccess = TAccess{};
        // The access set starts empty, so this is the only right the user holds, on the F_Fo kind
        // the test opens.
        CurrentAccess.F_FO_Access.insert(TypeAmaliat::FA_New);
        FactorCall = TPropertyFactor{};
        engine::Connection& db = *y->year;
        for (const auto& f : {testsupport::addGoodsCatalogue(db), testsupport::addWarehouse(db),
                              testsupport::addWarehouse(db, u"200"_s, u"انبار ديگر"_s),
                              testsupport::addGood(db, u"100,200"_s, u"شير"_s),
                              testsupport::addGood(db, u"100,200"_s, u"ماست"_s)})
            ASSERT_FALSE(f) << f.text();
        // The item codes are not fixed by the test, so they are read back. The ORDER BY makes the
        // lower code the visible item, and trimming keeps trailing blanks out of later
        // comparisons.
        const engine::ResultSet items = db.query(u"SELECT K_Code FROM KalaId ORDER BY K_Code"_s);
        ASSERT_EQ(items.rows.size(), 2u);
        shown = items.rows[0][0].toString().trimmed();
        hidden = items.rows[1][0].toString().trimmed();
        // The user sees the first item and the first warehouse only.
        exec(
            uR"sql(INSERT INTO Users (User_Code, User_Name, Vi_Kala, Vi_Anbar) VALUES (5001, 'u', :K, '100'))sql"_s,
            {{u"K"_s, shown}});
        savedUser = CurrentUserCode;
        CurrentUserCode = u"5001"_s;
        UserAnbarVisibility = u"100"_s;
        FDM1->ConnectFDM1DataSet();
        savedFolder = TransferFileFolder;
        TransferFileFolder = folder.path();
    }
    void TearDown() override
    {
        // The form goes first, because the base TearDown drops the year connection and the
        // workstation, while a member left alone would live until the fixture itself is destroyed.
        form.reset();
        CurrentAccess = TAccess{};
        CurrentUserCode = savedUser;
        UserAnbarVisibility.clear();
        TransferFileFolder = savedFolder;
        InvoiceFormsFixture::TearDown();
    }
    TFFactor& open(Type_Factors kind)
    {
        // The constructor takes no kind, so the choice is passed through FDM1 and has to be in
        // place before the form is built.
        FDM1->Selected_Factor_Kind = kind;
        form = std::make_unique<TFFactor>();
        return *form;
    }
    // The values are positional and must stay in the order of the fields in file(). Money goes in
    // as a whole number of ten-thousandths, so 2500.25 is stored as 25002500. Every line carries a
    // discount of 10.
    static QVector<QVariant> line(const QString& a, const QString& k, double qty, double price, double tax)
    {
        const auto raw = [](double rials) { return QVariant(qint64(std::llround(rials * 10000))); };
        return {a, k, u"شرح "_s + k, qty, 0.0, raw(price), raw(10), raw(tax), raw(0), 0.0, 0.0, 0.0};
    }
    persisted::Recordset file() const
    {
        persisted::Recordset r;
        r.fields = {{u"A_Code"_s, FieldType::String, 5},   {u"K_Code"_s, FieldType::String, 15},
                    {u"K_Desc"_s, FieldType::String, 250}, {u"K_Qty1"_s, FieldType::Number},
                    {u"K_Qty2"_s, FieldType::Number},      {u"Price"_s, FieldType::Currency},
                    {u"Takhfif"_s, FieldType::Currency},   {u"K_Tax"_s, FieldType::Currency},
                    {u"K_Duty"_s, FieldType::Currency},    {u"K_Width"_s, FieldType::Number},
                    {u"K_Height"_s, FieldType::Number},    {u"K_Num"_s, FieldType::Number}};
        // Rows 1 and 6 are acceptable. Row 2 names an unknown item, row 3 a warehouse that exists
        // but is not visible to the user, row 4 a warehouse SetUp never adds, and row 5 an item
        // that exists but is not visible. Good rows at both ends show that a refusal does not stop
        // the load, and the tax of 999 in row 1 is there to be dropped.
        r.rows = {line(u"100"_s, shown, 2, 1500, 999), line(u"100"_s, u"99-999-99999999"_s, 1, 10, 0),
                  line(u"200"_s, shown, 1, 10, 0),     line(u"300"_s, shown, 1, 10, 0),
                  line(u"100"_s, hidden, 1, 10, 0),    line(u"100"_s, shown, 3, 2500.25, 0)};
        return r;
    }
    // Gives one string per message box, its labels joined by line feeds. The file dialog is
    // skipped because its own labels are not messages, and carriage returns are removed so that
    // the texts compare equal.
    QStringList messagesAfterTheFileDialog(const ScriptedDialogs& d) const
    {
        QStringList out;
        for (const auto& s : d.shown())
            if (s.className != u"QFileDialog"_s)
                out << s.labels.join(u'\n').remove(u'\r');
        return out;
    }

    QTemporaryDir folder;
    QString savedFolder, savedUser, shown, hidden;
    std::unique_ptr<TFFactor> form;
};

TEST_P(FactorTransferFileTest, AFileOfTheKindIsLoadedRowByRowAndItsTaxRecomputed)
{
    const persisted::Recordset written = file();
    const QString path = folder.filePath(u"F_FO_7.FFO"_s);
    // Saving is asserted, since the load below opens this same file and would have nothing to read
    // without it.
    ASSERT_TRUE(persisted::saveRecordset(path, written));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(persisted::readRecordset(back.readAll()), written) << "written and read back equal";

    TFFactor& f = open(F_Fo);
    f.CalcTaxEnable = true; // the file's tax is sent, then recomputed from the item (untaxed)
    ScriptedDialogs dialogs;
    // Answers are used in the order the dialogs appear: the picker first, then one OK for each of
    // the four refused rows. A dialog of another type fails the check and is closed with 0, the
    // rejected result.
    dialogs.answer([&](QDialog& d) {
        auto* picker = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 0;
        EXPECT_EQ(picker->nameFilters(), QStringList{u"Transfer File (*.FFO)"_s});
        // Both sides are made canonical because the temporary folder may be reached through a
        // symbolic link, and the plain paths could then differ for the same folder.
        EXPECT_EQ(QDir(picker->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        picker->selectFile(path);
        return int(QDialog::Accepted);
    });
    for (int i = 0; i < 4; ++i)
        dialogs.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N26"_s)->trigger();
    // The numbers are positions in the file counted from 1, with refused rows included, so the
    // unknown item in the second row is reported as 2. The flag is true when the warehouse is
    // refused and false when the item is.
    EXPECT_EQ(messagesAfterTheFileDialog(dialogs),
              (QStringList{invoices::TransferRowRefusedText(2, false, u"99-999-99999999"_s),
                           invoices::TransferRowRefusedText(3, true, u"200"_s),
                           invoices::TransferRowRefusedText(4, true, u"300"_s),
                           invoices::TransferRowRefusedText(5, false, hidden)}));
    const engine::ResultSet lines = y->year->query(
        u"SELECT K_Code, K_Qty1, Price, Takhfif, K_Tax, K_Desc, A_Code FROM TmpDFactor WHERE Id = :Id ORDER BY RowID"_s,
        {{u"Id"_s, f.TmpFaktorID}});
    // Six rows less four refusals leave two lines. Ordered by RowID, the second one is the file's
    // sixth row, with quantity 3 and price 2500.25.
    ASSERT_EQ(lines.rows.size(), 2u);
    EXPECT_EQ(lines.rows[0][0].toString().trimmed(), shown);
    EXPECT_EQ(lines.rows[0][1].toDouble(), 2);
    EXPECT_EQ(gridkit::moneyValueOf(lines.rows[0][2]), rials(1500));
    EXPECT_EQ(gridkit::moneyValueOf(lines.rows[0][3]), rials(10));
    EXPECT_EQ(gridkit::moneyValueOf(lines.rows[0][4]), Currency()) << "the file's tax is not taken";
    EXPECT_EQ(lines.rows[0][5].toString(), u"شرح "_s + shown);
    EXPECT_EQ(lines.rows[1][1].toDouble(), 3);
    EXPECT_EQ(gridkit::moneyValueOf(lines.rows[1][2]), rials(2500.25));
    EXPECT_EQ(f.TvKala->currentIndex().row(), 1) << "the cursor on the last line";

    // With lines, No to the emptiness question: the command is refused and the lines stay.
    ScriptedDialogs refused;
    refused.answer(MrNo);
    refused.answer(MrOk);
    EXPECT_FALSE(f.N26Click());
    // Message 0 is the question and message 1 the refusal. value(1) gives an empty string if there
    // was no second message, so the check fails instead of reading past the end.
    EXPECT_EQ(messagesAfterTheFileDialog(refused).value(1), invoices::TransferFileNotEmptyText());
    EXPECT_EQ(f.lineCount(), 2);
}

OUTLET_ON_FORM_ENGINES(FactorTransferFileTest);

} // namespace factor_transfer_file_test
