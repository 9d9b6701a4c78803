// The road to a money receipt in the running program, through the real forms on a company made from the
// seed chart alone: the main form's receipt action opens the money voucher form, whose counter-party picker
// opens by itself; the clerk takes the head-office party, adds a cash line and a received cheque in their
// dialogs and issues with Ctrl+S; the success message names the numbers, and the accounting voucher opens
// in the voucher editor with the receipt's lines. The typed receipt is kept as a picture.

#include "MoneyRoad.h"

#include "shell/UMain.h"
#include "shell/UVoucherActions.h"
#include "tests/support/Pictures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kMoneyRoadPassword = u"Sevvom_1404"_s;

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
    engine::Connection& year = roadtest::yearConnection();
    ASSERT_EQ(roadtest::newCashBox(u"2000"_s, u"صندوق فروشگاه"_s), 1);

    // ---- The receipt action: the form opens and its picker with it; the clerk takes the party.
    int pickers = 0;
    auto* receipt = roadtest::openReceiptFor(*main, *runner, messages, u"1000"_s, pickers);
    ASSERT_NE(receipt, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(receipt->windowTitle(), u"ثبت دريافت وجه"_s);
    EXPECT_EQ(receipt->CodeTarafHesabResidVajh, TFResidVajh::Ct_GuyCode);
    EXPECT_EQ(receipt->GuyCodeTarafResidVajh, u"1000"_s);
    const QString party = receipt->AccCodeTarafResidVajh;
    ASSERT_FALSE(party.isEmpty());

    // ---- A cash line and a received cheque, each in its dialog.
    roadtest::addReceiptLines(*receipt, *runner, messages, u"2500"_s,
                              {{u"7001"_s, u"4000"_s, u"1405/02/10"_s}});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(receipt->lineCount(TFResidVajh::LNaghdi), 1);
    EXPECT_EQ(receipt->lineCount(TFResidVajh::LModati), 1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"money-receipt.png"_s)));

    // ---- Ctrl+S: the success message with both numbers.
    roadtest::pressCtrlS(receipt->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = 1\r"_s))
        << messages[0].toStdString();
    const int voucher = roadtest::voucherNamedIn(messages[0]);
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
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"money-receipt-voucher.png"_s)));
}

} // namespace
