// The road of an issued service sale in the running program, on a company made from the seed chart: a
// service group and two service items made by their procedures, a sale of both written as issued with its
// voucher posted through the document-posting routine (no form enters a new service invoice). The voucher
// drill-down opens the service-invoice editor on its number: the lines, totals and voucher number show; a
// correction raises one line's quantity through the line dialog and is saved, and the voucher editor then
// shows the voucher's new articles.

#include "MoneyRoad.h"

#include "accounts/USanad.h"
#include "accounts/VoucherDrillDown.h"
#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "invoices/UEditBill_S.h"
#include "invoices/UKalaS.h"
#include "server/accounts/DocumentPosting.h"
#include "server/engine/Numbering.h"
#include "server/invoices/services/ServiceInvoices.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace serviceroad
{

// Follows one service sale from its tables to its voucher, into the editor and back to the voucher
// after a correction. The fixture's helpers build the data: newService makes the items, issueSale
// writes the invoice and posts its voucher in one transaction, and voucherShown reads the articles
// out of the voucher editor. They share the unit and item codes held in the fixture, so the test
// must fill these in order: unit, group, items, then the sale. Amounts are rials times 10000 in
// the database and plain rials on screen and in the comparisons.
class ServiceInvoiceRoad : public roadtest::ProgramRoad
{
protected:
    ServiceInvoiceRoad() : ProgramRoad(u"service-invoice-road"_s) {}

    // The customer's account. The test creates it before issueSale, which uses it both on the
    // invoice and for the posting lines.
    static inline const QString kParty = u"1002000100001"_s;

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }

    // Makes one service item and returns its code. It reads the fixture's unit, so that must be
    // set first, and the sale price is given in rials.
    QString newService(const QString& name, double salePrice)
    {
        // One procedure proposes the next code through its output parameter, and the next
        // procedure receives it.
        const QString code = year()
                                 .call(u"Last_KalaS_Code;1"_s, {{u"LastCode"_s, QString()}})
                                 .output(u"LastCode"_s)
                                 .toString();
        const engine::ProcResult r = year().call(u"New_KalaS;1"_s, {{u"Ks_Code"_s, code},
                                                                    {u"Ks_Name"_s, name},
                                                                    {u"Ks_UCode"_s, unit},
                                                                    {u"Ks_GCode"_s, 1},
                                                                    {u"Ks_Desc"_s, QVariant()},
                                                                    {u"Ks_PrFO"_s, qint64(salePrice * 10000)},
                                                                    {u"Ks_PrKH"_s, 0},
                                                                    {u"Ks_PKarmozd"_s, 0.0},
                                                                    {u"Ks_CodeUser"_s, QVariant()},
                                                                    {u"Ks_Kind"_s, u"1"_s},
                                                                    {u"Ks_IsActive"_s, true},
                                                                    {u"Ks_HasTax"_s, false},
                                                                    {u"Ks_TaxRate"_s, 0.0},
                                                                    {u"Ks_DutyRate"_s, 0.0}});
        EXPECT_EQ(r.returnValue, 1);
        // The code is taken from the procedure's output, not from the proposal above, so the
        // caller holds the one the procedure reported.
        return r.output(u"Ks_Code"_s).toString();
    }

    // Sale 1 as issued: install 2 at 150,000 and service 1 at 80,000, no discount; its own voucher.
    qint64 issueSale()
    {
        // Header, lines, voucher and the link between them are committed together at the end, so
        // no invoice is kept without its voucher.
        engine::Transaction tx(year());
        // The header sum is 2 × 150,000 + 1 × 80,000 = 380,000 rials, stored as 3,800,000,000. The
        // cast comes before the multiplication because the product does not fit 32 bits.
        year().exec(uR"sql(
            INSERT INTO H_FS (H_FS_Id, H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_ShDate, H_FS_AccTarafHesab,
                H_FS_SumPrice)
            VALUES (1, 1, '1', :D, :S, :P, :G))sql"_s,
                    {{u"D"_s, FDM0->BeginYearDate.toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                     {u"S"_s, DateToSolarStr(FDM0->BeginYearDate.date())},
                     {u"P"_s, kParty},
                     {u"G"_s, qint64(380000) * 10000}});
        // Each entry is the item code, then quantity and unit price in rials. Only the price is
        // scaled by 10000 when written; the quantity goes in as it is.
        const std::pair<QString, std::pair<double, qint64>> lines[] = {{install, {2, 150000}},
                                                                       {repair, {1, 80000}}};
        qint64 row = engine::allocateNumber(year(), u"InvoiceLine.RowID"_s);
        for (const auto& [code, l] : lines)
            year().exec(uR"sql(
                INSERT INTO D_FS (De_FS_RowID, De_FS_Id, De_FS_KsCode, De_FS_Note, De_FS_KQty, De_FS_KPrice)
                VALUES (:R, 1, :C, :N, :Q, :P))sql"_s,
                        {{u"R"_s, row++},
                         {u"C"_s, code},
                         {u"N"_s, code},
                         {u"Q"_s, l.first},
                         {u"P"_s, l.second * 10000}});
        // Only the gross amount is set, and it must equal the header's sum so that voucher and
        // invoice agree.
        server::invoices::ServiceAmounts a;
        a.gross = qint64(380000) * 10000;
        server::accounts::DocumentPosting doc;
        doc.date = FDM0->BeginYearDate;
        doc.link = server::accounts::DocumentLink::ServiceSale;
        doc.documentKey = 1;
        // If no posting lines come back, an empty list is posted instead of reading a missing
        // value.
        doc.lines =
            server::invoices::servicePostingLines(year(), server::invoices::ServiceKind::Sale, kParty, a, 1)
                .value_or(QVector<server::accounts::PostingLine>{});
        const server::accounts::PostedDocument posted = server::accounts::postDocument(year(), doc);
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns one. The test itself stops on a voucher number that is not
        // positive.
        EXPECT_TRUE(posted.posted()) << posted.code;
        // Runs after the posting because the article number and link id exist only then.
        year().exec(uR"sql(UPDATE H_FS SET H_FS_S_A_Num = :A, IdLinkNumber = :L WHERE H_FS_Id = 1)sql"_s,
                    {{u"A"_s, posted.aNum}, {u"L"_s, posted.linkId}});
        tx.commit();
        // mNum is the number the user sees: the editor's label and the save message are compared
        // with it, whereas the invoice row stores aNum.
        return posted.mNum;
    }

    using Article = std::tuple<QString, qint64, qint64>;
    // Opens the voucher in its editor and returns its articles as account, debit and credit in
    // rials. The handler fills the list while the dialog is up, so the list is complete when
    // CallFormOperation returns. Sorting makes the comparison independent of line order.
    std::vector<Article> voucherShown(qint64 voucher, QStringList& messages)
    {
        std::vector<Article> shown;
        runner->handler = [&](QDialog& d) -> int {
            // The editor is a child inside the dialog, so it is searched for rather than cast from
            // the dialog itself.
            if (auto* editor = d.findChild<TFSanad*>()) {
                for (int row = 0; row < editor->Lines->rowCount(); ++row)
                    shown.emplace_back(editor->Lines->value(row, u"Acc_Code"_s).toString().trimmed(),
                                       editor->Lines->value(row, u"BEDEH"_s).toLongLong() / 10000,
                                       editor->Lines->value(row, u"BESTAN"_s).toLongLong() / 10000);
                // Rejected leaves the editor without confirming, since the voucher is only read.
                return int(QDialog::Rejected);
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
        CallFormOperation(u"ShowSanad"_s, {voucher});
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // Empty until the test body fills them: newService reads the unit, issueSale the two item
    // codes.
    int unit = 0;
    QString install, repair;
};

TEST_F(ServiceInvoiceRoad, AnIssuedServiceSaleOpensFromItsVoucherAndASavedCorrectionChangesTheVoucher)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"خدمات نصب"_s, u"Khadamat"_s, u"Khadamat_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    // The procedure reports through its Message output, where 0 is the result wanted here.
    EXPECT_EQ(year()
                  .call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                              {u"L_Bestan"_s, 0},
                                              {u"Can_Child"_s, false},
                                              {u"ReadOnly"_s, false},
                                              {u"Acc_Code"_s, kParty},
                                              {u"Acc_Name"_s, u"مشتري خدمات"_s},
                                              {u"Status"_s, QVariant()},
                                              {u"Acc_Type"_s, QVariant()}})
                  .output(u"Message"_s)
                  .toInt(),
              0);
    // The new unit's code is the procedure's return value.
    unit = year()
               .call(u"New_Unit"_s, {{u"Sn_UnitID"_s, 0},
                                     {u"U_Name"_s, u"ساعت"_s},
                                     {u"U_PointFlag"_s, false},
                                     {u"Tax_UnitID"_s, QString()}})
               .returnValue;
    // newService files its items under group code 1, so a group has to exist before the items are
    // made.
    ASSERT_EQ(
        year()
            .call(u"New_KalaS_Group;1"_s, {{u"Ks_GName"_s, u"نصب و تعمير"_s}, {u"Ks_GCode"_s, QVariant()}})
            .returnValue,
        1);
    install = newService(u"نصب دستگاه"_s, 150000);
    repair = newService(u"تعمير"_s, 80000);
    const qint64 voucher = issueSale();
    ASSERT_GT(voucher, 0);
    // The credit account is read from the company's own settings instead of being fixed here, and
    // trimmed because voucherShown trims the codes too.
    const QString sales = year().scalar(u"SELECT Acc_FO_S_Kala FROM AutoCode"_s).toString().trimmed();

    // ---- The voucher's drill-down opens the editor on the invoice.
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    // The document key "1" is the H_FS_Id that issueSale wrote.
    accounts::OpenLineDocument(year(), *main, {LinkedDocument::ServiceSales, u"1"_s});
    auto* form = qobject_cast<invoices::TFEditBill_S*>(main->FindMdiForm(u"FEditBill_S"_s));
    ASSERT_NE(form, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(form->windowTitle(), u"اصلاح فاکتور فروش خدمات"_s);
    EXPECT_EQ(form->lineCount(), 2);
    EXPECT_EQ(form->cxSumPrice->text(), u"380,000"_s);
    EXPECT_EQ(form->cxTotPrice->text(), u"380,000"_s);
    EXPECT_EQ(form->Label23->text(), QString::number(voucher));
    EXPECT_EQ(form->Label27->text(), kParty);
    EXPECT_EQ(form->Label12->text(), u"مشتري خدمات"_s);
    // The condition is never true, so this just runs the event loop until its time is up, letting
    // the window paint before the picture is taken.
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"service-invoice.png"_s)));
    // The invoice prints on the shipped template.
    CoOptions.PrintOutputKind = POK_Screen;
    // A preview left over is deleted first, so the check after printing can only be met by a new
    // one.
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
    EXPECT_TRUE(form->PrintInvoice()) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(FDM1->Reports->lastPreview);
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();

    // ---- Correction: the install line goes to 3 through the line dialog, then the save.
    ASSERT_TRUE(form->StartCorrection()) << messages.join(u" | "_s).toStdString();
    // The correction works on a copy of the invoice, and a filled label shows that the copy was
    // made. Saving stays disabled until a line changes.
    EXPECT_FALSE(form->Label4->text().isEmpty()) << "the copy's id";
    EXPECT_FALSE(form->dxButton5->isEnabled()) << "nothing changed yet";
    // EditLine works on the selected row. Row 0 is the install line, which the total below
    // confirms: raising the repair line to 3 instead would give 540,000.
    form->Tv_S->selectRow(0);
    messages.clear();
    // The line dialog's own result is returned, so a quantity refused by ConfirmClick would not
    // count as accepted.
    runner->handler = [&messages](QDialog& d) -> int {
        if (auto* line = qobject_cast<invoices::TFSelectKalaS*>(&d)) {
            line->Ks_Qty->setText(u"3"_s);
            line->ConfirmClick();
            return line->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    form->EditLine();
    // 3 × 150,000 + 80,000 = 530,000.
    EXPECT_EQ(form->cxTotPrice->text(), u"530,000"_s) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(form->dxButton5->isEnabled());
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"service-correction.png"_s)));
    messages.clear();
    EXPECT_TRUE(form->SaveBillSCorrection(false)) << messages.join(u" | "_s).toStdString();
    ASSERT_FALSE(messages.isEmpty());
    // The voucher is rewritten under its old number, so the message must name the same one as
    // before the correction.
    EXPECT_EQ(messages.last(), u"فاکتور مورد نظر اصلاح شد\rشماره سند  = "_s + QString::number(voucher));
    // The form closes itself after the save; waiting for that comes before the check that the
    // temporary copy is gone.
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditBill_S"_s) == nullptr; });
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM TmpH_FS"_s).toInt(), 0) << "no copy is left";

    // ---- The voucher editor shows the corrected articles.
    messages.clear();
    // The customer is debited and the sales account credited with the corrected total, with no
    // third article. A leftover from the old 380,000 would make the lists differ.
    const std::vector<Article> expected{{kParty, 530000, 0}, {sales, 0, 530000}};
    std::vector<Article> want = expected;
    // voucherShown returns its list sorted, so the expected one is sorted the same way; which
    // account comes first depends on the code read from AutoCode.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(voucherShown(voucher, messages), want) << messages.join(u" | "_s).toStdString();
}

} // namespace serviceroad
