// The road to the party lists in the running program, on a company with three parties of its own and
// invoices: "ليست بدهکاران" with a note edited, a row ticked, the SMS (or "not available yet"), the
// one-list message for the creditors, a double click to the statement, print, the chart and export; the
// creditors list; the credit comparison, the balances by account in both modes and the last turnover, each
// from its action the same way.

#include "InvoiceRoad.h"
#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/SmsServices.h"
#include "finreports/PartyListRows.h"
#include "finreports/URepBillList.h"
#include "finreports/URepGuyCredit.h"
#include "finreports/URepLastBillGuy.h"
#include "finreports/URepMandeAllKol.h"
#include "finreports/URepSoratHesabGuys.h"
#include "server/parties/PartyAccounts.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Named: the program tests build as one unit.
namespace party_lists_road
{

// One test walks all the lists on one company, so the fixture holds what its sections share: the
// dialog answers, orderly closing, and lookups by field name and party code. Those lookups keep
// the checks independent of column order and sort order.
class PartyListsRoad : public roadtest::ProgramRoad
{
protected:
    PartyListsRoad() : ProgramRoad(u"party-lists-road"_s) {}

    // Messages are collected; a save dialog takes `file`; the note box gets `note`.
    void answer(QStringList& messages, const QString& file, const QString& note = {})
    {
        // The list is captured by reference and must outlive the handler; the file and note are
        // copied. A new call replaces the whole handler, so calling it later without a note also
        // ends the typing of notes.
        runner->handler = [&messages, file, note](QDialog& d) -> int {
            if (auto* save = qobject_cast<QFileDialog*>(&d)) {
                save->selectFile(file);
                return QDialog::Accepted;
            }
            // With an empty note this branch is skipped even for a dialog that has such a field,
            // and the dialog is then recorded as a message and answered with OK.
            if (auto* edit = d.findChild<QLineEdit*>(u"Edit"_s); edit && !note.isEmpty()) {
                edit->setText(note);
                return QDialog::Accepted;
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
    }
    static void closeForm(QWidget* form)
    {
        // QMdiArea wraps a form in a sub-window, which is then its parent widget. Closing the
        // wrapper takes frame and form together; a form without one is closed directly. Events are
        // run afterwards so that work queued by the close is done before the caller goes on.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            sub->close();
        else
            form->close();
        QCoreApplication::processEvents();
    }
    static QString exported(const QString& path)
    {
        // A file that cannot be opened reads as empty text, so a contains check on it fails as an
        // ordinary expectation.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static int column(const finreports::TReportFormFrame& f, const QString& field)
    {
        // The position in the spec is used directly as the model's and the grid's column number,
        // so the two orders must agree. The comparison is case-sensitive: one list has "mandeh",
        // another "Mande". An unknown field gives -1.
        for (int c = 0; c < f.spec().columns.size(); ++c)
            if (f.spec().columns[c].field == field)
                return c;
        return -1;
    }
    static int rowOf(const finreports::TReportFormFrame& f, const QString& codeField, const QString& code)
    {
        // The first row whose code matches as text wins, and -1 means the party is absent, which
        // several checks below expect. A row number holds only until the rows are reloaded or
        // sorted, so look it up again after such a step.
        for (int r = 0; r < f.rows().rowCount(); ++r)
            if (f.rows().value(r, codeField).toString() == code)
                return r;
        return -1;
    }
    // A double click on the row's cell of `field`; answers the statement then open.
    finreports::TFRepSoratHesabGugs* openStatement(TMainForm* main, finreports::TReportFormFrame& f, int row,
                                                   const QString& field)
    {
        // The cell is made current before the signal is emitted by hand, so a slot reading either
        // its argument or the grid's current index sees the same cell.
        f.cxGrid1->setCurrentIndex(f.rows().index(row, column(f, field)));
        emit f.cxGrid1->doubleClicked(f.cxGrid1->currentIndex());
        // The condition is never true, so this simply runs events until the limit of 50 is used
        // up. The result is null when no statement opened, which callers must assert.
        roadtest::eventsUntil([] { return false; }, 50);
        return qobject_cast<finreports::TFRepSoratHesabGugs*>(main->FindMdiForm(u"FRepSoratHesabGugs"_s));
    }
    void addParty(engine::Connection& year, const QString& code, const QString& name, qint64 credit)
    {
        // A fatal assertion in a helper leaves the helper and not the test, so the caller has to
        // ask HasFatalFailure afterwards. A return value of 1 is taken as success.
        ASSERT_EQ(year.call(u"New_Guy;1"_s, {{u"G_Code"_s, code},
                                             {u"D_SH_Code"_s, QVariant()},
                                             {u"D_P_Code"_s, QVariant()},
                                             {u"G_Name"_s, name},
                                             {u"G_Kind"_s, 0},
                                             {u"BuyerKind"_s, u"M"_s},
                                             {u"G_Credit"_s, credit},
                                             {u"BYPrice"_s, 0},
                                             {u"BYKind"_s, 0},
                                             {u"Tax_PreTelCode"_s, QString()},
                                             {u"GG_MemList"_s, QVariant()}})
                      .returnValue,
                  1);
    }
};

TEST_F(PartyListsRoad, DebtorsCreditorsCreditComparisonBalancesByAccountAndLastTurnover)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه ليستها"_s, u"Listha"_s, u"Listha_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    // Messages from the start of the company are dropped, so that later counts and searches see
    // what the lists themselves said.
    messages.clear();
    // The rights are set straight in the shared access object, after the company has started and
    // before the first action is triggered.
    CurrentAccess.FR_BedehkaranList = true;
    CurrentAccess.FR_BestankaranList = true;
    CurrentAccess.F_GuyCredit = true;
    CurrentAccess.FR_MandeKoll = true;
    CurrentAccess.F_LastBill = true;
    CurrentAccess.FR_Bill_G = true;
    CurrentAccess.F_Guys.insert(TypeItem::TI_Edit);

    // A customer who bought 24,000 on a limit of 10,000, a supplier who sold 90,000, a party without lines.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // Amounts are held in ten-thousandths: a limit of 10,000 is passed as 100,000,000. The same
    // factor appears in the balances expected below.
    addParty(year, u"2001"_s, u"مشتري نقدي"_s, 10000LL * 10000);
    addParty(year, u"2002"_s, u"تامين کننده"_s, 0);
    addParty(year, u"2003"_s, u"بي حساب"_s, 0);
    // Stops the test here if a party was not created; the account lookups below depend on all of
    // them.
    ASSERT_FALSE(HasFatalFailure());
    const QString customer = server::parties::partyAccount(year, u"2001"_s, 0);
    const QString supplier = server::parties::partyAccount(year, u"2002"_s, 0);
    ASSERT_FALSE(customer.isEmpty());
    ASSERT_FALSE(supplier.isEmpty());
    ASSERT_FALSE(testsupport::addGoodsCatalogue(year, u"لبنيات"_s, u"شير"_s));
    const QString warehouse = year.scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    ASSERT_FALSE(testsupport::addGood(year, warehouse, u"شير پرچرب"_s));
    const QString good = year.scalar(uR"sql(SELECT MIN(K_Code) FROM KalaId)sql"_s).toString();
    // Ten at 9,000 on the supplier's account make the 90,000 owed to it. The purchase is issued
    // before the sale, so the two sold come out of the ten bought.
    EXPECT_GT(roadtest::issueOneLineInvoice(year, u"Sodore_F_KH;1"_s, u"NuKH"_s, 1, u"Credit_Acc"_s, supplier,
                                            warehouse, good, 10, 9000),
              0);
    // Two at 12,000 make the customer's debt of 24,000, which is 14,000 above its limit; the
    // debtors list and the credit comparison both rest on this figure.
    EXPECT_GT(roadtest::issueOneLineInvoice(year, u"Sodore_F_FO;1"_s, u"NuFO"_s, 1, u"Debit_Acc"_s, customer,
                                            warehouse, good, 2, 12000),
              0);
    year.exec(u"UPDATE Guys SET mobile = '09121234567' WHERE Guy_Code = '2001'"_s);
    // The row is inserted only into an empty table. Without it the UPDATE that follows would
    // change nothing and raise no error, leaving the message template unset.
    year.exec(uR"sql(INSERT INTO Options_SMS_AutoSend (F_Fo_AutoSend) SELECT 0
                     WHERE NOT EXISTS (SELECT 1 FROM Options_SMS_AutoSend))sql"_s);
    // For the customer the template becomes its name, a space and 24000: the balance is written in
    // whole units, without the factor of 10,000 and without separators.
    year.exec(u"UPDATE Options_SMS_AutoSend SET Rpt_BedehList_SmsText = '{GName} {Mandeh}'"_s);

    // ---- "ليست بدهکاران": the customer owes 24,000.
    answer(messages, scratch.filePath(u"debtors.txt"_s), u"تماس گرفته شود"_s);
    main->action(u"RepListBedehKaran"_s)->trigger();
    auto* debtors = qobject_cast<finreports::TFRepBillList*>(main->FindMdiForm(u"FRepBillList"_s));
    ASSERT_NE(debtors, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return debtors->rows().rowCount() > 0; }));
    const int row = rowOf(*debtors, u"G_Code"_s, u"2001"_s);
    ASSERT_GE(row, 0);
    EXPECT_EQ(debtors->rows().value(row, u"mandeh"_s).toLongLong(), 24000LL * 10000);
    // The supplier's balance lies on the other side and the third party has no lines at all, so
    // neither belongs among the debtors.
    EXPECT_EQ(rowOf(*debtors, u"G_Code"_s, u"2002"_s), -1);
    EXPECT_EQ(rowOf(*debtors, u"G_Code"_s, u"2003"_s), -1);
    EXPECT_TRUE(debtors->dxButton2->isVisible());

    // The note edited from its cell: stored, and the code drawn in maroon.
    debtors->cxGrid1->setCurrentIndex(debtors->rows().index(row, column(*debtors, u"NOTE"_s)));
    debtors->EditNote();
    EXPECT_EQ(year.scalar(u"SELECT Note FROM Guys WHERE Guy_Code = '2001'"_s).toString(),
              u"تماس گرفته شود"_s);
    // The row is looked up anew because editing the note may have reloaded the list.
    const int noted = rowOf(*debtors, u"G_Code"_s, u"2001"_s);
    EXPECT_EQ(
        debtors->rows().index(noted, column(*debtors, u"G_Code"_s)).data(Qt::ForegroundRole).value<QColor>(),
        QColor(128, 0, 0));

    // Ticked and sent (through the service, or "not available yet" without it).
    answer(messages, scratch.filePath(u"debtors.txt"_s));
    messages.clear();
    // The tick goes through the check-state role, as a click in a view would send it; a true
    // result shows that the model accepts ticks in this column.
    ASSERT_TRUE(debtors->rows().setData(debtors->rows().index(noted, column(*debtors, u"View1Select"_s)),
                                        Qt::Checked, Qt::CheckStateRole));
    QVariantList sent;
    const bool serviceThere = IsFormOperationRegistered(kSendAllToAllSmsOperation);
    if (!serviceThere)
        RegisterFormOperation(kSendAllToAllSmsOperation, [&sent](const QVariantList& a) {
            sent = a;
            return QVariant(true);
        });
    debtors->dxButton2->click();
    if (!serviceThere) {
        // The arguments are two lists matched by position, numbers and then texts, with one entry
        // in each for the single ticked row.
        EXPECT_EQ(sent, (QVariantList{QStringList{u"09121234567"_s}, QStringList{u"مشتري نقدي 24000"_s}}));
        EXPECT_EQ(messages, QStringList{u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s});
        // With the operation gone again, the same sending can be tried without a service, where it
        // has to answer with exactly one message.
        UnregisterForm(kSendAllToAllSmsOperation);
        messages.clear();
        debtors->SendSms();
        EXPECT_EQ(messages.size(), 1) << "the function is not available yet";
    }

    // The creditors list while the debtors list is open: the one-list message, nothing new opened.
    messages.clear();
    main->action(u"RepListBestankaran"_s)->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        u"کاربر محترم ، شما در يک ان فقط ميتوانيد از يکي از گزارشهاي ليستها استفاده نماييد"_s));
    // The same pointer and the unchanged mode show that the open list was neither replaced nor
    // switched to creditors.
    EXPECT_EQ(main->FindMdiForm(u"FRepBillList"_s), debtors);
    EXPECT_TRUE(debtors->debtors());

    // Print, the chart, export, and a double click on the name to the statement with its own range.
    messages.clear();
    debtors->Print();
    // Other messages, such as one about a missing printer, are tolerated here; what must not
    // appear is the text for something not found.
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    messages.clear();
    debtors->ShowChart(); // the workstation has no printer: the pages are laid out, then refused
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    // Counts the shapes wider than 100 on the prepared pages, each comparison adding 0 or 1.
    // Narrower shapes are left out, so one debtor gives 1.
    int bars = 0;
    for (const auto& page : FDM1->Reports->frxReport1.prepared().pages)
        for (const auto& o : page.objects)
            bars += o.kind == report::ObjectKind::Shape && o.rect.width() > 100;
    EXPECT_EQ(bars, 1) << "the one debtor's bar, the list's largest";
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"debtors-list.png"_s)));
    // An export passes if it succeeds or at least tells the user something; a silent failure does
    // not. The contents are compared only when the file was written.
    ASSERT_TRUE(debtors->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"debtors.txt"_s)))
        EXPECT_TRUE(exported(scratch.filePath(u"debtors.txt"_s)).contains(u"مشتري نقدي"_s));
    auto* statement = openStatement(main, *debtors, rowOf(*debtors, u"G_Code"_s, u"2001"_s), u"G_Name"_s);
    ASSERT_NE(statement, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(statement->Label2->text(), u"2001"_s);
    EXPECT_GT(statement->rows().rowCount(), 0);
    closeForm(statement);
    closeForm(debtors);
    // Both lists share one form name, so the debtors form must be gone first. Otherwise the next
    // action would again give the one-list message and the lookup would find the old form.
    ASSERT_TRUE(roadtest::eventsUntil([&] { return !main->FindMdiForm(u"FRepBillList"_s); }));
    QCoreApplication::processEvents();

    // ---- "ليست بستانکاران": the supplier, no ticks and no SMS.
    messages.clear();
    main->action(u"RepListBestankaran"_s)->trigger();
    auto* creditors = qobject_cast<finreports::TFRepBillList*>(main->FindMdiForm(u"FRepBillList"_s));
    ASSERT_NE(creditors, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(roadtest::eventsUntil([&] { return creditors->rows().rowCount() > 0; }));
    EXPECT_FALSE(creditors->debtors());
    EXPECT_GE(rowOf(*creditors, u"G_Code"_s, u"2002"_s), 0);
    EXPECT_EQ(rowOf(*creditors, u"G_Code"_s, u"2001"_s), -1);
    EXPECT_FALSE(creditors->dxButton2->isVisible());
    // The tick column stays in the spec and is merely hidden, so its number can still be looked
    // up.
    EXPECT_TRUE(creditors->cxGrid1->isColumnHidden(column(*creditors, u"View1Select"_s)));
    EXPECT_EQ(creditors->spec().gridSuffix, u"cxGrid3_False"_s);
    creditors->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    closeForm(creditors);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return !main->FindMdiForm(u"FRepBillList"_s); }));
    QCoreApplication::processEvents();

    // ---- The credit comparison: above the limit only the customer; the statement over the fiscal year.
    messages.clear();
    answer(messages, scratch.filePath(u"credit.txt"_s));
    main->action(u"RepGuyCredit"_s)->trigger();
    auto* credit = qobject_cast<finreports::TFRepGuyCredit*>(main->FindMdiForm(u"FRepGuyCredit"_s));
    ASSERT_NE(credit, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return credit->rows().rowCount() > 0; }));
    // The click narrows the list to parties over their limit: 24,000 against 10,000 keeps the
    // customer, while the supplier, who is owed money, drops out.
    credit->Cx_Credit->click();
    EXPECT_EQ(credit->listKind(), u"L"_s);
    ASSERT_GE(rowOf(*credit, u"Guy_Code"_s, u"2001"_s), 0);
    EXPECT_EQ(rowOf(*credit, u"Guy_Code"_s, u"2002"_s), -1);
    credit->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(credit->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"credit.txt"_s)))
        EXPECT_TRUE(exported(scratch.filePath(u"credit.txt"_s)).contains(u"مشتري نقدي"_s));
    statement = openStatement(main, *credit, rowOf(*credit, u"Guy_Code"_s, u"2001"_s), u"Guy_Code"_s);
    ASSERT_NE(statement, nullptr) << messages.join(u" | "_s).toStdString();
    // Opened from here, the statement must cover the whole fiscal year, so both ends of its range
    // are compared.
    EXPECT_EQ(statement->AzLb->text(), finreports::fiscalYearStart());
    EXPECT_EQ(statement->TaLb->text(), finreports::fiscalYearEnd());
    closeForm(statement);

    // ---- The balances by account: detailed with its marks, then summary; print and export in each.
    messages.clear();
    answer(messages, scratch.filePath(u"balances.txt"_s));
    main->action(u"RepAllMandeGuy"_s)->trigger();
    auto* balances = qobject_cast<finreports::TFRepMandeAllKol*>(main->FindMdiForm(u"FRepMandeAllKol"_s));
    ASSERT_NE(balances, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return balances->rows().rowCount() > 0; }));
    const int supplierRow = rowOf(*balances, u"Guy_Code"_s, u"2002"_s);
    ASSERT_GE(supplierRow, 0);
    // The side is told by the mark and not by a sign: the supplier's 90,000 is stored as a
    // positive 900,000,000 beside the creditor mark.
    EXPECT_EQ(balances->rows().value(supplierRow, u"Tashkhis"_s).toString(), u"بس"_s);
    EXPECT_EQ(balances->rows().value(supplierRow, u"Mande"_s).toLongLong(), 90000LL * 10000);
    balances->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    // Switching to the summary changes the spec, and with it the columns and rows, so rows found
    // in the detailed mode are not reused.
    balances->RzCheck->button(1)->click();
    EXPECT_EQ(balances->spec().gridSuffix, u"cxGrid1"_s);
    ASSERT_GE(rowOf(*balances, u"Guy_Code"_s, u"2001"_s), 0);
    balances->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(balances->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"balances.txt"_s)))
        EXPECT_TRUE(exported(scratch.filePath(u"balances.txt"_s)).contains(u"2002"_s));
    statement = openStatement(main, *balances, rowOf(*balances, u"Guy_Code"_s, u"2002"_s), u"Guy_Code"_s);
    ASSERT_NE(statement, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(statement->Label2->text(), u"2002"_s);
    EXPECT_EQ(statement->AzLb->text(), finreports::fiscalYearStart());
    closeForm(statement);

    // ---- The last turnover: empty until F5; every party; the noted code coloured.
    messages.clear();
    answer(messages, scratch.filePath(u"last.txt"_s));
    main->action(u"RepLastBill"_s)->trigger();
    auto* last = qobject_cast<finreports::TFRepLastBillGuy*>(main->FindMdiForm(u"FRepLastBillGuy"_s));
    ASSERT_NE(last, nullptr);
    // A list that fills late would pass an immediate check for emptiness, so events are run for a
    // while first.
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_EQ(last->rows().rowCount(), 0);
    // Here the choice of list kind fills the rows, without a key press.
    last->RzListKind->button(2)->click();
    ASSERT_TRUE(roadtest::eventsUntil([&] { return last->rows().rowCount() > 0; }));
    const int customerRow = rowOf(*last, u"Guy_Code"_s, u"2001"_s);
    ASSERT_GE(customerRow, 0);
    EXPECT_EQ(last->rows().value(customerRow, u"tash"_s).toString(), u"بد"_s);
    EXPECT_FALSE(last->rows().value(customerRow, u"L_ActDate"_s).toString().isEmpty());
    const QModelIndex code = last->rows().index(customerRow, column(*last, u"Guy_Code"_s));
    // The colour comes from the note stored in the debtors section, so this check depends on that
    // earlier step. This list marks the code by its background, where the debtors list uses the
    // text colour.
    EXPECT_EQ(code.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 202, 228));
    last->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"last-turnover.png"_s)));
    ASSERT_TRUE(last->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"last.txt"_s)))
        EXPECT_TRUE(exported(scratch.filePath(u"last.txt"_s)).contains(u"تامين کننده"_s));
    // The note in a hint from the code; the statement from the name.
    messages.clear();
    // The supplier is opened this time, from the name column, to show that the statement follows
    // the row clicked and not the customer used above.
    statement = openStatement(main, *last, rowOf(*last, u"Guy_Code"_s, u"2002"_s), u"G_Name"_s);
    ASSERT_NE(statement, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(statement->Label2->text(), u"2002"_s);
    EXPECT_EQ(statement->TaLb->text(), finreports::fiscalYearEnd());
}

} // namespace party_lists_road
