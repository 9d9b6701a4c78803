// The road of a correction in the running program, on a company made from the seed chart alone with one
// good bought in and returned once through the issuing procedures: the main form's sales-return action
// opens the editor, Insert opens the correction, F4 on the line opens the item-details dialog where a new
// quantity is typed, Ctrl+S saves; the message names the same voucher, and the voucher editor shows the
// rewritten lines. The same books also carry the road of a cancellation.

#include "InvoiceRoad.h"
#include "MoneyRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "accounts/USanad.h"
#include "documents/UEditBill.h"
#include "invoices/USelectKala.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "server/invoices/InvoiceIds.h"
#include "shell/UMain.h"
#include "shell/UVoucherActions.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kCorrectionRoadGoods = u"10-023-00000001"_s;

class InvoiceCorrectionRoad : public roadtest::ProgramRoad
{
protected:
    InvoiceCorrectionRoad() : ProgramRoad(u"invoice-correction-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    // A temporary invoice of `qty` of the good at `price` rials, issued as `procedure` numbered 1.
    void issue(const QString& procedure, const QString& numberParam, const QString& partyParam, double qty,
               qint64 price)
    {
        const int r = roadtest::issueOneLineInvoice(year(), procedure, numberParam, 1, partyParam, party,
                                                    warehouse, kCorrectionRoadGoods, qty, price);
        EXPECT_GT(r, 0) << procedure.toStdString() << " answered " << r;
    }
    qint64 partyCredit(int voucher)
    {
        return year()
            .scalar(uR"sql(SELECT COALESCE(SUM(S.BESTAN), 0) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                WHERE H.M_Num = :V AND S.Acc_Code = :A
                  AND S.Act_Code = (SELECT IdLinkNumber FROM H_BFO WHERE NuBFO = 1))sql"_s,
                    {{u"V"_s, voucher}, {u"A"_s, party}})
            .toLongLong();
    }

    // A company of its own with the good bought in (10 at 9,000) and returned once (1 at 12,000), both
    // numbered 1, the main form without its guide; answers the return's voucher.
    int startWithAReturn(TMainForm*& main, QStringList& messages, const QString& company, const QString& code,
                         const QString& database)
    {
        main = startWithNewCompany(company, code, database, messages);
        if (!main)
            return 0;
        for (QWidget* w : main->MdiForms())
            w->close(); // the getting-started guide
        QCoreApplication::processEvents();
        party =
            year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
        EXPECT_FALSE(party.isEmpty());
        const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
        EXPECT_FALSE(catalogue) << catalogue.text();
        warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
        const auto good = testsupport::addGood(year(), warehouse, u"شير پرچرب"_s);
        EXPECT_FALSE(good) << good.text();
        issue(u"Sodore_F_KH;1"_s, u"NuKH"_s, u"Credit_Acc"_s, 10, 9000);
        issue(u"Sodore_F_BFO;1"_s, u"NuBFO"_s, u"Credit_Acc"_s, 1, 12000);
        return year()
            .scalar(uR"sql(
            SELECT H.M_Num FROM H_BFO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuBFO = 1)sql"_s)
            .toInt();
    }
    double stock()
    {
        return year()
            .scalar(uR"sql(SELECT SUM(Mojodi) FROM Inventory WHERE K_Code = :K)sql"_s,
                    {{u"K"_s, kCorrectionRoadGoods}})
            .toDouble();
    }

    QString party, warehouse;
};

TEST_F(InvoiceCorrectionRoad, AReturnsLineQuantityIsCorrectedAndSaved)
{
    QStringList messages;
    TMainForm* main = nullptr;
    const int voucher =
        startWithAReturn(main, messages, u"فروشگاه اصلاح فاکتور"_s, u"EFactor"_s, u"EFactor_1405"_s);
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(voucher, 0);
    EXPECT_EQ(partyCredit(voucher), 12000LL * 10000);

    // ---- The sales-return action, the number, Insert.
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"ViewF_BFO"_s)->trigger();
    auto* editor = qobject_cast<TFEditBill*>(main->FindMdiForm(u"FEditBill"_s));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    editor->Edit1->setText(u"1"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor->Edit1, &enter);
    ASSERT_EQ(editor->lineRows()->rowCount(), 1) << messages.join(u" | "_s).toStdString();
    messages.clear();
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(editor->GvKala, &insert);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(messages[0], TFEditBill::CorrectionModeText());
    ASSERT_GT(editor->TmpNumber, 0);

    // ---- F4 on the line: the item-details dialog, a new quantity (goods returned by a party that never
    //      bought them are taken on the user's word).
    messages.clear();
    bool picked = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* line = qobject_cast<TFSelectKala*>(&d)) {
            picked = true;
            line->FormShow();
            line->CxQuantity->setValue(4);
            emit line->CxQuantity->textEdited(line->CxQuantity->text());
            line->OkClick();
            return line->result();
        }
        messages << roadtest::dialogMessage(d);
        // The dialog asks whether to go on with goods this party never bought: yes.
        return MrYes;
    };
    editor->GvKala->setCurrentIndex(editor->lineRows()->index(0, 0));
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(editor->GvKala, &f4);
    EXPECT_TRUE(picked);
    EXPECT_LE(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    messages.clear();
    EXPECT_TRUE(editor->SaveEnabled());
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"invoice-correction.png"_s)));
    // The details tab of the correction: the commissions, the costs and their account.
    editor->PageTabs->setCurrentWidget(editor->Tb_Detail);
    editor->PG_PosrantKind->setCurrentWidget(editor->Tb_NewPersonel);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"invoice-correction-details.png"_s)));
    editor->PG_PosrantKind->setCurrentWidget(editor->Tb_NewPorsant);
    editor->PageTabs->setCurrentWidget(editor->Tb_Kala);

    // ---- Ctrl+S: the same voucher, the form closes, the voucher editor shows the new lines.
    roadtest::pressCtrlS(editor->GvKala, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"فاکتور مورد نظر اصلاح شد"_s)) << messages[0].toStdString();
    EXPECT_EQ(roadtest::voucherNamedIn(messages[0]), voucher);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditBill"_s) == nullptr; });
    EXPECT_EQ(main->FindMdiForm(u"FEditBill"_s), nullptr);
    EXPECT_EQ(year().scalar(uR"sql(SELECT SUM(K_Qty1) FROM D_BFO)sql"_s).toDouble(), 4);
    ShowVoucherInEditor(*main, voucher);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FSanad"_s) != nullptr; });
    EXPECT_NE(main->FindMdiForm(u"FSanad"_s), nullptr);
    EXPECT_EQ(partyCredit(voucher), 48000LL * 10000);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
}

// The road of a cancellation on the same books: the sales-return action opens the editor on the return,
// Del and Yes cancel it; the message, the return gone, its goods out of stock again, and the voucher the
// voucher editor shows without its lines.
TEST_F(InvoiceCorrectionRoad, ASalesReturnIsCancelledWithDel)
{
    QStringList messages;
    TMainForm* main = nullptr;
    const int voucher =
        startWithAReturn(main, messages, u"فروشگاه ابطال فاکتور"_s, u"DFactor"_s, u"DFactor_1405"_s);
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(voucher, 0);
    const qint64 link =
        year().scalar(uR"sql(SELECT IdLinkNumber FROM H_BFO WHERE NuBFO = 1)sql"_s).toLongLong();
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
    QApplication::sendEvent(editor->Edit1, &enter);
    ASSERT_EQ(editor->lineRows()->rowCount(), 1) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"invoice-cancel.png"_s)));
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(editor->GvKala, &del);
    ASSERT_EQ(messages.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(messages[0], TFEditBill::CancelQuestion());
    EXPECT_EQ(messages[1], TFEditBill::CancelledText());
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditBill"_s) == nullptr; });
    EXPECT_EQ(main->FindMdiForm(u"FEditBill"_s), nullptr);
    EXPECT_EQ(year().scalar(uR"sql(SELECT COUNT(*) FROM H_BFO)sql"_s).toInt(), 0);
    EXPECT_EQ(stock(), 10);

    // ---- The voucher in the voucher editor: its number stays, the return's lines are gone.
    std::vector<QString> shown;
    bool opened = false;
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* sanad = d.findChild<TFSanad*>()) {
            opened = true;
            for (int row = 0; row < sanad->Lines->rowCount(); ++row)
                shown.push_back(sanad->Lines->value(row, u"Acc_Code"_s).toString().trimmed());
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
    EXPECT_EQ(qint64(shown.size()), remaining);
    EXPECT_EQ(
        year().scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Act_Code = :L)sql"_s, {{u"L"_s, link}}).toInt(),
        0);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
}

} // namespace
