// The road of a cancellation in the running program, on a company made from the seed chart alone with one
// good bought in and returned once through the issuing procedures: the main form's sales-return action
// opens the editor on the return, Del and Yes cancel it; the message, the return gone, its goods out of
// stock again, and the voucher the voucher editor shows without its lines.

#include "InvoiceRoad.h"
#include "MoneyRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "accounts/USanad.h"
#include "documents/UEditBill.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "shell/UMain.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Buys ten of a good, takes one back, cancels that return through the invoice editor's keys and
// compares the database before and after. The fixture issues both documents by procedure, and the
// test then works on the forms, swapping the dialog handler for each stage. The voucher number and
// link of the return must be read before the cancellation, because the row they come from is
// deleted by it. The good's code is fixed here and not looked up, so the good must be the one
// addGood creates under this code in a new company.
const QString kCancelRoadGoods = u"10-023-00000001"_s;

class InvoiceCancelRoad : public roadtest::ProgramRoad
{
protected:
    InvoiceCancelRoad() : ProgramRoad(u"invoice-cancel-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    void issue(const QString& procedure, const QString& numberParam, double qty, qint64 price)
    {
        // Both documents can be number 1, as each procedure takes its number in a parameter of its
        // own.
        const int r = roadtest::issueOneLineInvoice(year(), procedure, numberParam, 1, u"Credit_Acc"_s, party,
                                                    warehouse, kCancelRoadGoods, qty, price);
        EXPECT_GT(r, 0) << procedure.toStdString() << " answered " << r;
    }
    double stock()
    {
        // Sums over all warehouses; with no Inventory row the sum is NULL and reads as 0.
        return year()
            .scalar(uR"sql(SELECT SUM(Mojodi) FROM Inventory WHERE K_Code = :K)sql"_s,
                    {{u"K"_s, kCancelRoadGoods}})
            .toDouble();
    }

    // The test fills both before the first issue(), which passes them on unchecked.
    QString party, warehouse;
};

TEST_F(InvoiceCancelRoad, ASalesReturnIsCancelledWithDel)
{
    QStringList messages;
    TMainForm* main =
        startWithNewCompany(u"فروشگاه ابطال فاکتور"_s, u"DFactor"_s, u"DFactor-1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    party = year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    const auto good = testsupport::addGood(year(), warehouse, u"شير پرچرب"_s);
    ASSERT_FALSE(good) << good.text();
    issue(u"Sodore_F_KH;1"_s, u"NuKH"_s, 10, 9000);
    issue(u"Sodore_F_BFO;1"_s, u"NuBFO"_s, 1, 12000);
    // A failed expectation inside issue() does not stop the test, so it is stopped here before the
    // forms are opened.
    ASSERT_FALSE(HasFailure());
    // The return holds the voucher's A_Num; the join turns it into M_Num, the number the voucher
    // editor is called with later.
    const int voucher = year()
                            .scalar(uR"sql(
        SELECT H.M_Num FROM H_BFO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuBFO = 1)sql"_s)
                            .toInt();
    ASSERT_GT(voucher, 0);
    // Kept to find the return's voucher lines by Act_Code once H_BFO no longer has the row.
    const qint64 link =
        year().scalar(uR"sql(SELECT IdLinkNumber FROM H_BFO WHERE NuBFO = 1)sql"_s).toLongLong();
    // 10 bought and 1 returned make 11; the cancellation must bring it back to 10.
    ASSERT_EQ(stock(), 11);

    // ---- The sales-return action, the number, Del and Yes.
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"ViewF_BFO"_s)->trigger();
    auto* editor = qobject_cast<TFEditBill*>(main->FindMdiForm(u"FEditBill"_s));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    editor->Edit1->setText(u"1"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent returns only after the key has been handled, so the lines can be counted at once.
    QApplication::sendEvent(editor->Edit1, &enter);
    ASSERT_EQ(editor->lineRows()->rowCount(), 1) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(main->grab().save(QDir(artefacts).filePath(u"invoice-cancel.png"_s)));
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        // Yes answers the question and also dismisses the closing message. This handler must be in
        // place before Del is sent, since both dialogs run inside that call.
        return MrYes;
    };
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(editor->GvKala, &del);
    ASSERT_EQ(messages.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(messages[0], TFEditBill::CancelQuestion());
    EXPECT_EQ(messages[1], TFEditBill::CancelledText());
    // The editor may close only when events run, so its absence is waited for.
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditBill"_s) == nullptr; });
    EXPECT_EQ(main->FindMdiForm(u"FEditBill"_s), nullptr);
    EXPECT_EQ(year().scalar(uR"sql(SELECT COUNT(*) FROM H_BFO)sql"_s).toInt(), 0);
    EXPECT_EQ(stock(), 10);

    // ---- The voucher in the voucher editor: its number stays, the return's lines are gone.
    std::vector<QString> shown;
    // Tells an editor that never opened from one that opened with no lines; shown is empty in both
    // cases.
    bool opened = false;
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        // The voucher editor is looked for as a child, because here it sits inside the dialog and
        // is not the dialog itself.
        if (auto* sanad = d.findChild<TFSanad*>()) {
            opened = true;
            for (int row = 0; row < sanad->Lines->rowCount(); ++row)
                shown.push_back(sanad->Lines->value(row, u"Acc_Code"_s).toString().trimmed());
            // The rows are copied out before the dialog is rejected, so nothing is read from it
            // afterwards.
            return int(QDialog::Rejected);
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    CallFormOperation(u"ShowSanad"_s, {voucher});
    EXPECT_TRUE(opened) << messages.join(u" | "_s).toStdString();
    const qint64 remaining =
        year()
            .scalar(
                uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num WHERE H.M_Num = :M)sql"_s,
                {{u"M"_s, voucher}})
            .toLongLong();
    // Compared with the table and not with a fixed number, as the voucher may hold lines of other
    // documents.
    EXPECT_EQ(qint64(shown.size()), remaining);
    EXPECT_EQ(
        year().scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Act_Code = :L)sql"_s, {{u"L"_s, link}}).toInt(),
        0);
    // The handler still refers to locals of this test, so the forms are closed while those exist.
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
}

} // namespace
