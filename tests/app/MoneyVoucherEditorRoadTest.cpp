// The road to correcting and cancelling issued receipts in the running program: two receipts are issued
// from the main form as a clerk does; the main form's editor row opens the editor of issued receipts empty,
// the first receipt is loaded by its number and corrected (its cash line replaced by a smaller one, a cheque
// added) and saved, and the voucher editor shows the corrected lines; the second is cancelled and its voucher
// lines are gone.

#include "MoneyRoad.h"

#include "core/ui/ListRows.h"
#include "payments/UEditResidVajh.h"
#include "shell/UMain.h"
#include "shell/UVoucherActions.h"
#include "tests/support/Pictures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kEditorRoadPassword = u"Sevvom_1404"_s;

class MoneyVoucherEditorRoad : public roadtest::ProgramRoad
{
protected:
    MoneyVoucherEditorRoad() : ProgramRoad(u"money-voucher-editor-road"_s) {}

    // A receipt from the head-office party of a cash line and, when given, a cheque; its voucher number.
    int issueReceipt(TMainForm& main, QStringList& messages, const QString& cash)
    {
        int pickers = 0;
        auto* receipt = roadtest::openReceiptFor(main, *runner, messages, u"1000"_s, pickers);
        EXPECT_NE(receipt, nullptr);
        if (!receipt)
            return 0;
        roadtest::addReceiptLines(*receipt, *runner, messages, cash, {});
        messages.clear();
        roadtest::pressCtrlS(receipt->EdDesc, *runner, messages);
        EXPECT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
        const int voucher = roadtest::voucherNamedIn(messages.value(0));
        messages.clear();
        // The form starts the next receipt; the clerk closes it.
        if (auto* frame = receipt->parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            receipt->close();
        EXPECT_TRUE(roadtest::eventsUntil([&] { return main.FindMdiForm(u"FResidVajh"_s) == nullptr; }))
            << messages.join(u" | "_s).toStdString();
        messages.clear();
        return voucher;
    }

    // The main form's editor row: the editor, empty; the number typed and Enter pressed.
    TFEditResidVajh* openEditorOn(TMainForm& main, QStringList& messages, const QString& number)
    {
        runner->handler = [&messages](QDialog& d) -> int {
            messages << roadtest::dialogMessage(d);
            return MrClose;
        };
        main.action(u"Edit_DaryafteVajh"_s)->trigger();
        auto* editor = qobject_cast<TFEditResidVajh*>(main.FindMdiForm(u"FEditResidVajh"_s));
        EXPECT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
        if (!editor)
            return nullptr;
        EXPECT_EQ(editor->state(), TFEditResidVajh::State::Empty);
        editor->Edit1->setText(number);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor->Edit1, &enter);
        EXPECT_EQ(editor->state(), TFEditResidVajh::State::Viewing) << messages.join(u" | "_s).toStdString();
        return editor;
    }
};

TEST_F(MoneyVoucherEditorRoad, ReceiptIsCorrectedAndAnotherCancelledFromTheEditor)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه اصلاح وجه"_s, u"EVajh"_s, kEditorRoadPassword, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    engine::Connection& year = roadtest::yearConnection();
    ASSERT_EQ(roadtest::newCashBox(u"2000"_s, u"صندوق فروشگاه"_s), 1);

    const int firstVoucher = issueReceipt(*main, messages, u"3000"_s);
    ASSERT_GT(firstVoucher, 0);
    const int secondVoucher = issueReceipt(*main, messages, u"1200"_s);
    ASSERT_GT(secondVoucher, 0);
    const QString party =
        year.scalar(uR"sql(SELECT Acc_TarafHesab FROM H_Vajh WHERE Nu_Vajh = 1)sql"_s).toString();

    // ---- The first receipt in the editor, corrected: the cash line replaced, a cheque added.
    TFEditResidVajh* editor = openEditorOn(*main, messages, u"1"_s);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lines(TFEditResidVajh::G1L_Naghdi)->rowCount(), 1);
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(editor->Grid, &insert);
    ASSERT_EQ(editor->state(), TFEditResidVajh::State::Correcting) << messages.join(u" | "_s).toStdString();
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes; // the line is deleted
    };
    editor->DeleteLine();
    EXPECT_EQ(editor->lines(TFEditResidVajh::G1L_Naghdi)->rowCount(), 0);
    std::size_t cheques = 0;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* line = qobject_cast<TFVajhNaghd*>(&d)) {
            line->ChooseKind(false);
            line->CxPrice->setText(u"2500"_s);
            line->cxVajhDesk->setText(u"نقد اصلاحي"_s);
            line->FishNumberExit();
            EXPECT_TRUE(line->SaveClick());
            return QDialog::Rejected;
        }
        if (auto* cheque = qobject_cast<TFVajhModati*>(&d)) {
            ++cheques;
            cheque->SelectHeading();
            cheque->CxBankName->setText(u"ملت"_s);
            cheque->CxJary->setText(u"9911"_s);
            cheque->CxCheqeNo->setText(u"8001"_s);
            cheque->CxPrice->setText(u"700"_s);
            cheque->EdTarikh->setText(u"1405/03/10"_s);
            cheque->DescriptionEnter();
            EXPECT_TRUE(cheque->SaveClick());
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    editor->AddLineOfKind(TFEditResidVajh::G1L_Naghdi);
    editor->AddLineOfKind(TFEditResidVajh::G1L_Modati);
    EXPECT_EQ(cheques, 1u);
    EXPECT_EQ(editor->lines(TFEditResidVajh::G1L_Naghdi)->rowCount(), 1);
    EXPECT_EQ(editor->lines(TFEditResidVajh::G1L_Modati)->rowCount(), 1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"money-voucher-correction.png"_s)));
    messages.clear();
    roadtest::pressCtrlS(editor->Grid, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر اصلاح شد"_s)) << messages[0].toStdString();
    EXPECT_EQ(roadtest::voucherNamedIn(messages[0]), firstVoucher) << "the same accounting voucher";
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditResidVajh"_s) == nullptr; });

    // ---- The voucher editor shows the corrected lines: 3,200 against the party.
    ShowVoucherInEditor(*main, firstVoucher);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FSanad"_s) != nullptr; });
    EXPECT_NE(main->FindMdiForm(u"FSanad"_s), nullptr);
    const auto credited = [&](int voucher, int receipt) {
        return year
            .scalar(uR"sql(
                SELECT COALESCE(SUM(S.BESTAN), 0) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                JOIN LinkNumber L ON L.LinkId = S.Act_Code
                WHERE H.M_Num = :V AND S.Acc_Code = :A AND L.NuMoney = :N)sql"_s,
                    {{u"V"_s, voucher}, {u"A"_s, party}, {u"N"_s, receipt}})
            .toLongLong();
    };
    EXPECT_EQ(credited(firstVoucher, 1), 3200LL * 10000);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();

    // ---- The second receipt cancelled: its voucher lines are gone.
    editor = openEditorOn(*main, messages, u"2"_s);
    ASSERT_NE(editor, nullptr);
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return messages.size() == 1 ? MrYes : MrClose;
    };
    editor->dxButton2Click();
    ASSERT_EQ(messages.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(messages[1], u"رسيد وجه مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(credited(secondVoucher, 2), 0);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM H_Vajh WHERE Nu_Vajh = 2)sql"_s).toInt(), 0);
}

} // namespace
