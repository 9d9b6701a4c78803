// The road to the counter-sale discount rules in the running program, on a company made from the seed chart
// alone: the administrator's action "اعمال تخفيف بر خرده فروشي" opens the rule list, a goods rule made there
// with the goods dialog lists an item with a percent, and the line discount every later counter sale asks
// for that item answers it.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/PickerRows.h"
#include "pos/UTilleryDiscount.h"
#include "pos/UTilleryDiscountKala.h"
#include "pos/UTilleryDiscount_NE.h"
#include "support/GoodsThroughProcedures.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace
{

class DiscountRulesRoad : public roadtest::ProgramRoad
{
};

TEST_F(DiscountRulesRoad, AGoodsRuleMadeInTheListPricesTheLinesOfLaterCounterSales)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه تخفيف"_s, u"Takhfif"_s, u"Panjom_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();

    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    if (const auto failed = testsupport::addGoodsCatalogue(year))
        FAIL() << failed.text();
    // The new company's own warehouse.
    const QString warehouse = year.scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    const auto good = testsupport::addGood(year, warehouse, u"شير پاستوريزه"_s);
    ASSERT_FALSE(good) << good.text();
    const QString item = year.scalar(uR"sql(SELECT K_Code FROM KalaId)sql"_s).toString();
    const Currency price = Currency::fromUnits(40000);
    EXPECT_EQ(CalcTilleryDiscount(item, price, 2), Currency());

    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    QAction* action = main->action(u"SetDiscountOnTillery"_s);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), u"اعمال تخفيف بر خرده فروشي"_s);
    action->trigger();
    auto* list = qobject_cast<TFTilleryDiscount*>(main->FindMdiForm(u"FTilleryDiscount"_s));
    ASSERT_NE(list, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(list->windowTitle(), u"اعمال تخفيفات كالا"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    // ---- A goods rule from yesterday to tomorrow: 10 percent off the item.
    const QDate today = QDate::currentDate();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFTilleryDiscount_NE*>(&d)) {
            e->setKind(1);
            e->AzEdit->setText(DateToSolarStr(today.addDays(-1)));
            e->TaEdit->setText(DateToSolarStr(today.addDays(1)));
            e->Cx_Note->setText(u"تخفيف لبنيات"_s);
            e->dxButton1Click();
            e->SaveClick();
            return e->result();
        }
        if (auto* g = qobject_cast<TFTilleryDiscountKala*>(&d)) {
            g->BitBtn3Click();
            g->Cx_Kind->setCurrentIndex(1);
            g->Cx_Price->setText(u"10"_s);
            g->PanelOkClick();
            g->OkClick();
            return g->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    list->NewClick();
    EXPECT_EQ(messages, QStringList{u"ثبت تخفيفات كالا با موفقيت انجام شد."_s});
    ASSERT_EQ(list->MSGoodsRules->rowCount(), 1);
    EXPECT_EQ(list->MSRuleGoods->rowCount(), 1);
    // 10 percent of 2 x 40,000 rials.
    EXPECT_EQ(CalcTilleryDiscount(item, price, 2), Currency::fromUnits(8000));
    list->close();
}

} // namespace
