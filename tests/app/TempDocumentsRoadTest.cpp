// The road of the documents that never became final, in the running program: on a company made from the
// seed chart with one good in two warehouses, a sales order, a temporary sale, a sales proforma, a receipt
// note by hand and a stock transfer are saved by their procedures; each main-form action opens its page of
// the temporary-document window, where the document is listed, its lines viewed, printed to a preview and
// deleted, the stock following the note and the transfer.

#include "InvoiceRoad.h"
#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "base/SolarDate.h"
#include "company/UDel_TempFactor.h"
#include "company/UViewTmpFactor.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/ListRows.h"
#include "server/stock/StockMovement.h"
#include "server/stock/WarehouseNoteProcedures.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QDir>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Saves five kinds of document through the database procedures, then lists, views and deletes each
// on its own page of one shared window, printing some of them. The helpers work on the fixture's
// party, store and kala codes, so the test must fill these before it makes a document. The dialog
// handler passes the viewer's line count back through viewed. Stock in the first warehouse is
// followed throughout: 10 bought, 4 received and 3 moved out make 11, and the deletions bring it
// to 7 and then back to 10.
class TempDocumentsRoad : public roadtest::ProgramRoad
{
protected:
    TempDocumentsRoad() : ProgramRoad(u"temp-documents-road"_s) {}

    // Looked up at each call, so the fixture can be constructed before any company is open.
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }

    // A temporary document of `qty` of the good at 1,500 in `anbar`; its id.
    qint64 temporary(const QString& anbar, double qty)
    {
        // Each document gets a temporary header of its own, whose id is the procedure's return
        // value.
        const qint64 tmp = year().call(u"New_TmpHFactor;1"_s).returnValue;
        // The price is sent multiplied by 10,000, so 1,500 goes as 15,000,000. The two empty
        // QVariants are sent as null, unlike the zeros around them. Success is 1 here. The check
        // is an EXPECT because an ASSERT cannot be used in a function that returns a value, so a
        // failure is only recorded and the id is still returned.
        EXPECT_EQ(year()
                      .call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                                      {u"A_Code"_s, anbar},
                                                      {u"K_Code"_s, kala},
                                                      {u"K_Desc"_s, QString()},
                                                      {u"K_Qty"_s, qty},
                                                      {u"K_Qty2"_s, 0},
                                                      {u"Price"_s, 1500 * 10000},
                                                      {u"Takhfif"_s, 0},
                                                      {u"K_Profit"_s, 0},
                                                      {u"K_Tax"_s, 0},
                                                      {u"K_Duty"_s, 0},
                                                      {u"Hazineh"_s, 0},
                                                      {u"Id_NIR"_s, QVariant()},
                                                      {u"K_Kind"_s, u"F"_s},
                                                      {u"K_Width"_s, 0},
                                                      {u"K_Height"_s, 0},
                                                      {u"K_Num"_s, 0},
                                                      {u"K_Weight"_s, 0},
                                                      {u"KAward_PId"_s, QVariant()}})
                      .returnValue,
                  1);
        return tmp;
    }
    qint64 draft(const char* kind, const char* type)
    {
        // NuDraft goes in as 0 and the number given to the document is read back from the output
        // of the same name. Kind and type together select the document: "2","0" is the order,
        // "0","1" the temporary sale and "1","1" the sales proforma.
        const engine::ProcResult r = year().call(u"Sabte_Draft;1"_s, {{u"NuDraft"_s, 0},
                                                                      {u"TmpId"_s, temporary(store, 2)},
                                                                      {u"D_Kind"_s, QString::fromLatin1(kind)},
                                                                      {u"D_Type"_s, QString::fromLatin1(type)},
                                                                      {u"D_TarafAccCode"_s, party},
                                                                      {u"Exporter"_s, u"APP"_s},
                                                                      {u"IDDraft"_s, 0}});
        EXPECT_EQ(r.returnValue, 1) << kind;
        return r.output(u"NuDraft"_s).toLongLong();
    }
    double stock(const QString& anbar)
    {
        return year()
            .scalar(uR"sql(SELECT Mojodi FROM Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s,
                    {{u"A"_s, anbar}, {u"K"_s, kala}})
            .toDouble();
    }
    int count(const QString& sql) { return year().scalar(sql).toInt(); }

    company::TFDel_TempFactor* open(TMainForm& main, const char* action)
    {
        // The actions all open a window of the same name, so the earlier one must be gone or the
        // search below could return it. Closing may leave only a deferred deletion, which
        // sendPostedEvents carries out at once. A form pointer from an earlier open() must not be
        // used after this.
        if (QWidget* earlier = main.FindMdiForm(u"FDel_TempFactor"_s)) {
            earlier->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        main.action(QString::fromLatin1(action))->trigger();
        auto* form = qobject_cast<company::TFDel_TempFactor*>(main.FindMdiForm(u"FDel_TempFactor"_s));
        // Records the failure and still returns null; callers have to stop on it themselves.
        EXPECT_NE(form, nullptr) << action;
        return form;
    }
    // The lines the viewer showed for the current row.
    int viewedLines(company::TFDel_TempFactor& form)
    {
        // Reset first, so that if no viewer opens the result is -1 and not the count left by the
        // previous page.
        viewed = -1;
        form.ViewCurrent();
        return viewed;
    }
    bool printed(company::TFDel_TempFactor& form)
    {
        // An old preview is removed first, so a true result can come only from this print. It
        // relies on lastPreview becoming empty when its widget is deleted, and on output being set
        // to the screen beforehand.
        if (FDM1->Reports->lastPreview)
            delete FDM1->Reports->lastPreview.data();
        form.PrintClick();
        const bool shown = bool(FDM1->Reports->lastPreview);
        if (shown)
            delete FDM1->Reports->lastPreview.data();
        return shown;
    }
    void picture(TMainForm& main, const QString& name)
    {
        // The condition never holds, so events run for the full limit of 50 and the window can
        // paint before its picture is taken.
        roadtest::eventsUntil([] { return false; }, 50);
        EXPECT_TRUE(testsupport::savePicture(main, QDir(artefacts).filePath(name)));
    }

    QString party, store, shop, kala;
    // Written by the test's dialog handler and read by viewedLines(); -1 means that no viewer was
    // shown.
    int viewed = -1;
};

TEST_F(TempDocumentsRoad, OrdersTemporaryInvoicesNotesProformasAndTransfersAreListedViewedPrintedAndDeleted)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه اسناد موقت"_s, u"Movaghat"_s, u"Movaghat_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    party = year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    // Read before the second warehouse is added, so MIN can only find one the new company already
    // had.
    store = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    shop = u"150"_s;
    const auto second = testsupport::addWarehouse(year(), shop, u"انبار فروشگاه"_s);
    ASSERT_FALSE(second) << second.text();
    // The two warehouse codes are joined by a comma, so the one good is defined in both.
    const auto good = testsupport::addGood(year(), store + u',' + shop, u"شير پرچرب"_s);
    ASSERT_FALSE(good) << good.text();
    kala = year().scalar(uR"sql(SELECT MIN(K_Code) FROM KalaId)sql"_s).toString();
    // Puts the opening 10 into the first warehouse; without them the sums below would not come
    // out.
    ASSERT_GT(roadtest::issueOneLineInvoice(year(), u"Sodore_F_KH;1"_s, u"NuKH"_s, 1, u"Credit_Acc"_s, party,
                                            store, kala, 10, 900),
              0);
    // Each of the three holds 2 of the good, yet the stock check below still finds 11: these
    // documents leave the stock alone.
    const qint64 order = draft("2", "0");
    const qint64 temporarySale = draft("0", "1");
    const qint64 proforma = draft("1", "1");
    qint64 receipt = 0;
    server::stock::TransferResult transfer;
    {
        // The receipt and the transfer share one transaction, so a failed ASSERT leaves before
        // commit() and neither is committed. The block also ends the transaction object before any
        // page is opened.
        server::stock::NoteRequest r;
        r.type = server::stock::NoteType::Receipt;
        r.ghKind = server::stock::GhReceiptByHand;
        r.tmpId = temporary(store, 4);
        r.date = DateToSolarStr(FDM0->BeginYearDate.date());
        r.tarafAcc = party;
        engine::Transaction t(year());
        const server::stock::NoteResult n = server::stock::writeNote(year(), r);
        ASSERT_TRUE(n.ok());
        receipt = n.number;
        transfer = server::stock::writeStockTransfer(
            year(), {temporary(store, 3), store, shop, r.date, u"به فروشگاه"_s, CurrentUserCode});
        ASSERT_TRUE(transfer.ok()) << int(transfer.refusal);
        t.commit();
    }
    // The helpers only record their failures, so this stops the test here if a document was not
    // made properly, before the pages give misleading results.
    ASSERT_FALSE(HasFailure());
    // 10 bought + 4 received - 3 transferred = 11 in the first warehouse, and the 3 arrive in the
    // second.
    EXPECT_EQ(stock(store), 11);
    EXPECT_EQ(stock(shop), 3);

    CoOptions.PrintOutputKind = POK_Screen;
    // The viewer is answered at once after its lines are counted. Every other dialog is kept as a
    // message and answered by its wording: a text containing the question word gets Yes, the rest
    // get OK. A confirmation without that word would therefore not be agreed to.
    runner->handler = [this, &messages](QDialog& d) -> int {
        if (auto* v = qobject_cast<company::TFViewTmpFactor*>(&d)) {
            viewed = v->Lines->rowCount();
            return 1;
        }
        messages << roadtest::dialogMessage(d);
        return messages.last().contains(u"آيا"_s) ? MrYes : MrOk;
    };

    // ---- Sales orders: listed, viewed, printed, deleted.
    company::TFDel_TempFactor* form = open(*main, "Delete_Sefaresh");
    ASSERT_NE(form, nullptr);
    // Three drafts exist by now, so a count of one also shows that this page keeps the temporary
    // sale and the proforma out.
    ASSERT_EQ(form->shownCount(), 1);
    EXPECT_EQ(form->Rows->value(0, u"NuDraft"_s).toLongLong(), order);
    EXPECT_EQ(viewedLines(*form), 1);
    EXPECT_TRUE(printed(*form)) << messages.join(u" | "_s).toStdString();
    picture(*main, u"orders.png"_s);
    form->Rows->setAllTicked(true);
    messages.clear();
    // The messages were cleared just before, so the exact comparison shows that deleting an order
    // brings one notice and no question.
    form->DeleteClick();
    EXPECT_EQ(messages, QStringList{u"سفارش فروش شماره %1 به درستي حذف شد "_s.arg(order)});
    EXPECT_EQ(form->shownCount(), 0);

    // ---- Temporary invoices.
    form = open(*main, "Delete_TmpFactor");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->shownCount(), 1);
    EXPECT_EQ(form->Rows->value(0, u"NuDraft"_s).toLongLong(), temporarySale);
    EXPECT_EQ(viewedLines(*form), 1);
    picture(*main, u"temporary-invoices.png"_s);
    // Ticks through the form's own box, where the orders page set the ticks on the rows directly,
    // so both ways are exercised.
    form->CbAll->setChecked(true);
    messages.clear();
    form->DeleteClick();
    EXPECT_EQ(messages, QStringList{u"فاکتور موقت شماره %1 به درستي حذف شد "_s.arg(temporarySale)});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '0'"_s), 0);

    // ---- Proformas (sales): printed to the screen, deleted.
    form = open(*main, "Delete_F_Draft");
    ASSERT_NE(form, nullptr);
    // The type must be switched to sales before counting, as the proforma was saved as a sales
    // one.
    form->CbType->setCurrentIndex(1);
    ASSERT_EQ(form->shownCount(), 1);
    EXPECT_EQ(form->Rows->value(0, u"NuDraft"_s).toLongLong(), proforma);
    EXPECT_EQ(viewedLines(*form), 1);
    EXPECT_TRUE(printed(*form)) << messages.join(u" | "_s).toStdString();
    picture(*main, u"proformas.png"_s);
    form->Rows->setAllTicked(true);
    messages.clear();
    form->DeleteClick();
    EXPECT_EQ(messages, QStringList{u" پيش فاکتور شماره %1 به درستي حذف شد "_s.arg(proforma)});

    // ---- The receipt note by hand: voided, its goods gone from the stock.
    form = open(*main, "Delete_GhabzAnbar");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->shownCount(), 1);
    EXPECT_EQ(form->Rows->value(0, u"NuGhabz"_s).toLongLong(), receipt);
    EXPECT_EQ(viewedLines(*form), 1);
    picture(*main, u"notes.png"_s);
    form->CbAll->setChecked(true);
    messages.clear();
    form->DeleteClick();
    // The second message is the result, as one dialog comes before it. value(1) gives an empty
    // string when there are fewer, so the check fails with the collected texts instead of reading
    // past the end.
    EXPECT_EQ(messages.value(1), u"مورد انتخاب شده به درستي حذف شدند"_s) << messages.join(u" | "_s).toStdString();
    // 11 - 4 = 7: voiding the note takes back what it brought in.
    EXPECT_EQ(stock(store), 7);

    // ---- The transfer: listed with both warehouses, printed, deleted with both notes.
    form = open(*main, "Delete_TransAnbar");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->shownCount(), 1);
    // The transfer is listed under the number of its issue note, the one writeStockTransfer
    // returned.
    EXPECT_EQ(form->Rows->value(0, u"Ha_Nu"_s).toLongLong(), transfer.issueNumber);
    EXPECT_EQ(form->Rows->value(0, u"Dest"_s).toString(), u"انبار فروشگاه"_s);
    EXPECT_TRUE(printed(*form)) << messages.join(u" | "_s).toStdString();
    picture(*main, u"transfers.png"_s);
    messages.clear();
    // No row is ticked here, unlike on the other pages; the one listed transfer is deleted without
    // it.
    form->DeleteClick();
    EXPECT_EQ(messages.value(1), u"سند انتقال کالاي انتخاب شده به درستي حذف شد"_s)
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(form->shownCount(), 0);
    // 7 + 3 = 10 returns the first warehouse to its opening stock, and the second falls from 3 to
    // 0, so both sides of the transfer were undone.
    EXPECT_EQ(stock(store), 10);
    EXPECT_EQ(stock(shop), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz WHERE GH_Kind = 6"_s), 0);
    form->close();
    // Carries out any pending deletion of the window now, while the program's data modules are
    // still there, rather than during the fixture's clean-up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
