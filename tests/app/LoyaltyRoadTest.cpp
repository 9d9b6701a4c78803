// The customer club's road in the running program, on a company made from the seed chart: party 1000 made a
// member, a good received; "روش هاي امتيازدهي به مشتريان" defines a goods method through its two dialogs; a
// sales invoice to the member (issued by the issuing procedure) earns; the ledger shows the earning and opens
// the invoice in the invoice editor; "روش هاي کسر امتياز" defines a credit-voucher and a lottery method;
// "عمليات کسر امتياز" spends on a credit voucher and then in a lottery.

#include "MoneyRoad.h"
#include "StockRoad.h"
#include "tests/app/InvoiceRoad.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/Pictures.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/GridFilterRow.h"
#include "goods/USearchKala.h"
#include "loyalty/FilteredList.h"
#include "loyalty/ULuNPoint.h"
#include "loyalty/ULuPinchPoints.h"
#include "loyalty/ULuPoint.h"
#include "loyalty/URepLoyaltyScors.h"
#include "server/parties/PartyAccounts.h"
#include "shell/UMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class LoyaltyRoad : public roadtest::ProgramRoad
{
protected:
    LoyaltyRoad() : ProgramRoad(u"loyalty-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    qint64 balance()
    {
        return year().scalar(u"SELECT LoyaltyScore FROM Guys WHERE Guy_Code = '1000'"_s).toLongLong();
    }
    void account(const QString& code)
    {
        EXPECT_EQ(year()
                      .call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                  {u"L_Bestan"_s, 0},
                                                  {u"Can_Child"_s, false},
                                                  {u"ReadOnly"_s, false},
                                                  {u"Acc_Code"_s, code},
                                                  {u"Acc_Name"_s, u"هزينه باشگاه مشتريان"_s},
                                                  {u"Status"_s, QVariant()},
                                                  {u"Acc_Type"_s, QVariant()}})
                      .output(u"Message"_s)
                      .toInt(),
                  0);
    }
    static int focusRow(QTableWidget* grid, int column, const QString& text)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, column) && grid->item(r, column)->text() == text) {
                grid->setCurrentCell(r, 0);
                return r;
            }
        return -1;
    }
};

TEST_F(LoyaltyRoad, AMethodEarnsOnASaleTheLedgerOpensItAndPointsAreSpentOnACreditVoucherAndALottery)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه باشگاه"_s, u"Club"_s, u"Club_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    const QString warehouse = year().scalar(u"SELECT MIN(A_Code) FROM AnbarId"_s).toString().trimmed();
    ASSERT_FALSE(testsupport::addGood(year(), warehouse, u"شير پرچرب"_s));
    const QString milk = roadtest::goodsCodeByName(year(), u"شير پرچرب"_s);
    roadtest::receiveAtPrice(year(), warehouse, {{milk, 10, 1000}});
    // Party 1000 joins the club; as a colleague it has a creditor account too.
    year().exec(u"UPDATE Guys SET G_RFIDCode = 'M-1000', G_Kind = 2 WHERE Guy_Code = '1000'"_s);
    {
        engine::Transaction tx(year());
        ASSERT_EQ(server::parties::layOutPartyAccounts(year(), u"1000"_s, u"مشتري"_s, 2), 0);
        tx.commit();
    }
    const QString debtor =
        year().scalar(u"SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000'"_s).toString().trimmed();

    // ---- A goods method: two points for every unit of the milk.
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* ne = qobject_cast<loyalty::TFLuPoint_NE*>(&d)) {
            ne->Ed_Name->setText(u"امتياز شير"_s);
            ne->Ed_AzDate->setText(u"1400/01/01"_s);
            ne->Ed_TaDate->setText(u"1410/12/29"_s);
            ne->Cx_Base->setCurrentIndex(1);
            ne->OpenSteps();
            EXPECT_TRUE(testsupport::savePicture(*ne, QDir(artefacts).filePath(u"method-header.png"_s)));
            ne->Confirm();
            return ne->result();
        }
        if (auto* steps = qobject_cast<loyalty::TFKalaLuPoint*>(&d)) {
            steps->RBtn_Item->setChecked(true);
            // No item yet: told, and the goods picker opens; the milk is chosen there.
            EXPECT_FALSE(steps->AddStep());
            EXPECT_EQ(steps->SelectedKCode, milk);
            EXPECT_EQ(steps->Cx_Item->text(), u"شير پرچرب"_s);
            steps->Ed_Qty->setText(u"1"_s);
            steps->Ed_PointsM->setValue(2);
            EXPECT_TRUE(steps->AddStep());
            EXPECT_TRUE(testsupport::savePicture(*steps, QDir(artefacts).filePath(u"method-steps.png"_s)));
            steps->Confirm();
            return steps->result();
        }
        if (auto* picker = qobject_cast<goods::TFSearchKala*>(&d)) {
            EXPECT_TRUE(picker->DsKala->locate(u"K_Code"_s, milk));
            picker->Choose();
            return picker->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    main->action(u"NewLuPoint"_s)->trigger();
    auto* methods = qobject_cast<loyalty::TFLuPoint*>(main->FindMdiForm(u"FLuPoint"_s));
    ASSERT_NE(methods, nullptr) << messages.join(u" | "_s).toStdString();
    methods->NewMethod();
    ASSERT_EQ(methods->Grid->rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(methods->Steps->rowCount(), 1);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"methods.png"_s)));

    // ---- A sale of three to the member earns six.
    ASSERT_GT(roadtest::issueOneLineInvoice(year(), u"Sodore_F_FO;1"_s, u"NuFO"_s, 1, u"Debit_Acc"_s, debtor,
                                            warehouse, milk, 3, 1500),
              0);
    EXPECT_EQ(balance(), 6);

    // ---- The ledger shows it and opens the invoice.
    main->action(u"RepLoyaltyScore"_s)->trigger();
    auto* ledger = qobject_cast<loyalty::TFRepLoyaltyScors*>(main->FindMdiForm(u"FRepLoyaltyScors"_s));
    ASSERT_NE(ledger, nullptr) << messages.join(u" | "_s).toStdString();
    // The member found through the code column's filter row, as a user narrows the list.
    ASSERT_NE(ledger->Members->filterRow(), nullptr);
    ledger->Members->filterRow()->setFilterText(6, u"1000"_s);
    ASSERT_EQ(ledger->Members->rowCount(), 1);
    EXPECT_EQ(ledger->Members->text(0, 6), u"1000"_s);
    EXPECT_EQ(ledger->Members->focusedId().toString(), u"1000"_s);
    ASSERT_EQ(ledger->Earned->rowCount(), 1);
    EXPECT_EQ(ledger->Earned->text(0, loyalty::TFRepLoyaltyScors::EPoints), u"6"_s);
    EXPECT_EQ(ledger->Earned->text(0, loyalty::TFRepLoyaltyScors::ENuFo), u"1"_s);
    ledger->Tabs->setCurrentIndex(1);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"ledger.png"_s)));
    ledger->OpenEarned(0, loyalty::TFRepLoyaltyScors::ENuFo);
    EXPECT_NE(main->FindMdiForm(u"FEditBill"_s), nullptr) << messages.join(u" | "_s).toStdString();
    // The counter-sale cell of an invoice's earning holds 0 and opens nothing.
    EXPECT_EQ(ledger->Earned->text(0, loyalty::TFRepLoyaltyScors::ENuTillery), u"0"_s);

    // ---- Two redemption methods: a credit voucher of 20,000 for four points, a lottery for one.
    int kind = 2;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* ne = qobject_cast<loyalty::TFLuNPoint_NE*>(&d)) {
            ne->Ed_Name->setText(kind == 2 ? u"سند بستانکاري"_s : u"قرعه کشي"_s);
            ne->Ed_AzDate->setText(u"1400/01/01"_s);
            ne->Ed_TaDate->setText(u"1410/12/29"_s);
            ne->Cx_Kind->setCurrentIndex(kind);
            ne->Ed_Points->setValue(kind == 2 ? 4 : 1);
            if (kind == 2)
                ne->Ed_Amount->setText(u"20000"_s);
            ne->Confirm();
            return ne->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    main->action(u"NewLuNPoint"_s)->trigger();
    auto* redemptions = qobject_cast<loyalty::TFLuNPoint*>(main->FindMdiForm(u"FLuNPoint"_s));
    ASSERT_NE(redemptions, nullptr) << messages.join(u" | "_s).toStdString();
    redemptions->NewMethod();
    kind = 3;
    redemptions->NewMethod();
    ASSERT_EQ(redemptions->Grid->rowCount(), 2) << messages.join(u" | "_s).toStdString();

    // ---- The credit voucher: the member's creditor account credited, four points spent.
    account(u"60010099"_s);
    year().exec(u"UPDATE AutoHesab SET Acc_LoyaltiHazineh = '60010099'"_s);
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<loyalty::TFLuGiftCard*>(&d)) {
            picker->Grid->setCurrentCell(0, 0);
            picker->Confirm();
            return picker->result();
        }
        if (auto* draw = qobject_cast<loyalty::TFLu_sortition*>(&d)) {
            // The maximum comes prefilled with the method's points (1); counted up to 10, the rest is spent.
            EXPECT_EQ(draw->Ed_MaxPoint->value(), 1);
            draw->Ed_MaxPoint->setValue(10);
            draw->Ed_PerChance->setValue(1);
            draw->Ed_Winners->setValue(1);
            draw->Draw();
            EXPECT_TRUE(testsupport::savePicture(*draw, QDir(artefacts).filePath(u"lottery.png"_s)));
            return QDialog::Accepted;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    main->action(u"LuPinchPoints"_s)->trigger();
    auto* pinch = qobject_cast<loyalty::TFLuPinchPoints*>(main->FindMdiForm(u"FLuPinchPoints"_s));
    ASSERT_NE(pinch, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_GE(focusRow(pinch->Grid, 4, u"1000"_s), 0);
    messages.clear();
    pinch->CreditVoucher();
    EXPECT_TRUE(messages.contains(u"عمليات تبديل امتياز با موفقيت انجام شد."_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(balance(), 2);
    const QString creditor = year()
                                 .scalar(uR"sql(SELECT A.Acc_Code FROM Guys_Acc A WHERE A.G_Code = '1000'
                                                AND A.P_Code = (SELECT Acc_Bestan FROM AutoCode))sql"_s)
                                 .toString()
                                 .trimmed();
    EXPECT_EQ(year()
                  .scalar(u"SELECT SUM(BESTAN) FROM Sanad WHERE Acc_Code = :A"_s, {{u"A"_s, creditor}})
                  .toLongLong(),
              20000LL * 10000);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"spending.png"_s)));

    // ---- The lottery: the only member draws, wins, and spends the rest.
    messages.clear();
    pinch->Lottery();
    EXPECT_TRUE(messages.contains(u"عملیات قرعه کشی به اتمام رسید."_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM D_Lottery WHERE G_IsWinner = 1"_s).toInt(), 1);
    EXPECT_EQ(pinch->Grid->item(pinch->Grid->currentRow(), 0)->text(), u"0"_s);
}

} // namespace
