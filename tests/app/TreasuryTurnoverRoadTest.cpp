// The road of a cash box's turnover in the running program, on a company made from the seed chart alone: a
// cash receipt into the shop's box; the main form's cash-box list opens on its turnover tab with the line and
// its running balance; the line's money voucher opens in the money voucher editor; the administrator marks
// every line reconciled and finds it under "آيتم هاي مغايرت گيري شده".

#include "MoneyRoad.h"

#include "shell/UMain.h"
#include "treasury/TreasuryTurnoverTab.h"
#include "treasury/USandogh.h"

#include "core/ui/GridKit.h"
#include "tests/support/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class TreasuryTurnoverRoad : public roadtest::ProgramRoad
{
protected:
    TreasuryTurnoverRoad() : ProgramRoad(u"treasury-turnover-road"_s) {}
};

TEST_F(TreasuryTurnoverRoad, ACashBoxsTurnoverOpensItsReceiptAndItsLinesAreReconciled)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه صندوق"_s, u"Sand"_s, u"Sandogh_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    engine::Connection& year = roadtest::yearConnection();
    ASSERT_EQ(roadtest::newCashBox(u"2000"_s, u"صندوق فروشگاه"_s), 1);

    // ---- A cash receipt of 2,500 from the head-office party into the box.
    int pickers = 0;
    auto* receipt = roadtest::openReceiptFor(*main, *runner, messages, u"1000"_s, pickers);
    ASSERT_NE(receipt, nullptr) << messages.join(u" | "_s).toStdString();
    roadtest::addReceiptLines(*receipt, *runner, messages, u"2500"_s, {});
    roadtest::pressCtrlS(receipt->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد"_s)) << messages[0].toStdString();
    messages.clear();
    receipt->close();
    QCoreApplication::processEvents();

    // ---- The cash-box list from the main form, on its turnover tab.
    main->action(u"NewCash"_s)->trigger();
    auto* boxes = qobject_cast<treasury::TFSandogh*>(main->FindMdiForm(u"FSandogh"_s));
    ASSERT_NE(boxes, nullptr) << messages.join(u" | "_s).toStdString();
    boxes->PageControl1->setCurrentWidget(boxes->TabSheet3);
    treasury::TreasuryTurnoverTab* tab = boxes->Turnover;
    ASSERT_EQ(tab->account().isEmpty(), false);
    ASSERT_EQ(tab->Lines->rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(tab->Lines->value(0, u"Mandeh"_s).toLongLong(), 2500LL * 10000);
    EXPECT_EQ(tab->Lines->value(0, u"Tash"_s).toString(), u"بد"_s);
    EXPECT_TRUE(tab->cxCheckBox1->isChecked()) << "the administrator holds the reconciliation right";
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"cash-box-turnover.png"_s)));

    // ---- The line's money voucher in the money voucher editor.
    const int moneyColumn = gridkit::columnKeys(*tab->View1).indexOf(u"NuMoney"_s);
    ASSERT_GE(moneyColumn, 0);
    tab->View1->setCurrentIndex(tab->Lines->index(0, moneyColumn));
    tab->OpenFocusedSource();
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditResidVajh"_s) != nullptr; }))
        << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"cash-box-turnover-receipt.png"_s)));
    if (QWidget* editor = main->FindMdiForm(u"FEditResidVajh"_s))
        editor->close();
    QCoreApplication::processEvents();

    // ---- Every line marked reconciled, then listed among the reconciled ones.
    tab->BottomTabs->setCurrentWidget(tab->Tb_Confilit);
    ASSERT_TRUE(tab->SaveVerifyStatus(true, true)) << messages.join(u" | "_s).toStdString();
    tab->RadioGroup3->setCurrentIndex(2);
    ASSERT_TRUE(tab->Refresh());
    EXPECT_EQ(tab->Lines->rowCount(), 1);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :A AND RecVerify = 1)sql"_s,
                          {{u"A"_s, tab->account()}})
                  .toInt(),
              1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"cash-box-reconciled.png"_s)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
}

} // namespace
