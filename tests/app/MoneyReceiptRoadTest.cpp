// The road to a money receipt in the running program, through the real forms on a company made from the
// seed chart alone: the main form's receipt action opens the money voucher form, whose counter-party picker
// opens by itself; the clerk takes the head-office party, adds a cash line and a received cheque in their
// dialogs and issues with Ctrl+S; the success message names the numbers, and the accounting voucher opens
// in the voucher editor with the receipt's lines. The typed receipt is kept as a picture.

#include "ProgramRoad.h"

#include "company/UCo_NE.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/base/ErrorLog.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "parties/USelectTarafHesab.h"
#include "payments/UResidVajh.h"
#include "payments/UVajhModati.h"
#include "payments/UVajhNaghd.h"
#include "shell/ULogin.h"
#include "shell/UMain.h"
#include "shell/UMainStartup.h"
#include "shell/UVoucherActions.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kMoneyRoadPassword = u"Sevvom-1404"_s;

class MoneyReceiptRoad : public roadtest::ProgramRoad
{
protected:
    MoneyReceiptRoad() : ProgramRoad(u"money-receipt-road"_s) {}
};

TEST_F(MoneyReceiptRoad, ReceiptFromTheMainFormIsIssuedAndItsVoucherOpensInTheEditor)
{
    // ---- A company from the seed chart alone, then the restart and the administrator's login.
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه وجه"_s, u"Vajh"_s, kMoneyRoadPassword, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();

    // A cash box made by its procedure, as the cash-box form makes it.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    ASSERT_EQ(year.call(u"New_Sandogh;1"_s, {{u"S_CODE"_s, u"2000"_s},
                                             {u"S_NAME"_s, u"صندوق فروشگاه"_s},
                                             {u"S_NOTE"_s, QVariant()},
                                             {u"S_BYMOJODY"_s, 0},
                                             {u"S_L_BALANCE"_s, QVariant()}})
                  .returnValue,
              1);

    // ---- The receipt action: the form opens and its picker with it; the clerk takes the party.
    int pickers = 0;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
            ++pickers;
            picker->RzRadioGroup1->setItemIndex(PKF_All);
            const int row = picker->MsGuys->findRow(u"Guy_Code"_s, u"1000"_s);
            EXPECT_GE(row, 0);
            if (row < 0)
                return CPR_Cancel;
            picker->G1Tv1->setCurrentIndex(picker->G1Tv1->model()->index(row, 0));
            picker->GuyGridDblClick();
            return picker->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"New_DaryafteVajh"_s)->trigger();
    auto* receipt = qobject_cast<TFResidVajh*>(main->FindMdiForm(u"FResidVajh"_s));
    ASSERT_NE(receipt, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(roadtest::eventsUntil([&] { return pickers > 0; })) << "the picker opens by itself";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(receipt->windowTitle(), u"ثبت دريافت وجه"_s);
    EXPECT_EQ(receipt->CodeTarafHesabResidVajh, TFResidVajh::Ct_GuyCode);
    EXPECT_EQ(receipt->GuyCodeTarafResidVajh, u"1000"_s);
    const QString party = receipt->AccCodeTarafResidVajh;
    ASSERT_FALSE(party.isEmpty());

    // ---- A cash line and a received cheque, each in its dialog.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* cash = qobject_cast<TFVajhNaghd*>(&d)) {
            cash->ChooseKind(false);
            cash->CxPrice->setText(u"2500"_s);
            cash->FishNumberExit();
            EXPECT_TRUE(cash->SaveClick());
            return QDialog::Rejected;
        }
        if (auto* cheque = qobject_cast<TFVajhModati*>(&d)) {
            cheque->SelectHeading();
            cheque->CxBankName->setText(u"ملت"_s);
            cheque->CxJary->setText(u"9911"_s);
            cheque->CxCheqeNo->setText(u"7001"_s);
            cheque->CxPrice->setText(u"4000"_s);
            cheque->EdTarikh->setText(u"1405/02/10"_s);
            cheque->DescriptionEnter();
            EXPECT_TRUE(cheque->SaveClick());
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    receipt->AddLineOfKind(u'0');
    receipt->AddLineOfKind(u'1');
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(receipt->lineCount(TFResidVajh::LNaghdi), 1);
    EXPECT_EQ(receipt->lineCount(TFResidVajh::LModati), 1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(main->grab().save(QDir(artefacts).filePath(u"money-receipt.png"_s)));

    // ---- Ctrl+S: the success message with both numbers.
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, u"s"_s);
    QApplication::sendEvent(receipt->EdDesc, &ctrlS);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = 1\r"_s))
        << messages[0].toStdString();
    const int voucher = messages[0].section(u"شماره سند  = "_s, 1).trimmed().toInt();
    ASSERT_GT(voucher, 0);

    // ---- The accounting voucher in the voucher editor: the box and the cheques against the party.
    ShowVoucherInEditor(*main, voucher);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FSanad"_s) != nullptr; });
    EXPECT_NE(main->FindMdiForm(u"FSanad"_s), nullptr);
    const qint64 credited = year.scalar(uR"sql(
        SELECT SUM(S.BESTAN) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
        WHERE H.M_Num = :V AND S.Acc_Code = :A)sql"_s,
                                        {{u"V"_s, voucher}, {u"A"_s, party}})
                                .toLongLong();
    EXPECT_EQ(credited, 6500LL * 10000);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                                 WHERE H.M_Num = :V AND S.BEDEH > 0)sql"_s,
                          {{u"V"_s, voucher}})
                  .toInt(),
              2);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(main->grab().save(QDir(artefacts).filePath(u"money-receipt-voucher.png"_s)));
}

} // namespace
