// The road of goods prices in the running program, on a company made from the seed chart alone with two
// goods: the main form's goods list changes one item's prices (Ctrl+5, the purchase price kept) and then
// raises the wholesale price of every item by a percent with rounding (Ctrl+6); the main form's price list
// shows both changes at list prices.

#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "goods/KalaGroupPricePanel.h"
#include "goods/UEditPrice.h"
#include "goods/UKala.h"
#include "goods/UPriceList.h"
#include "shell/UMain.h"

#include <QAction>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class PriceRoad : public roadtest::ProgramRoad
{
protected:
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    QString wholesale(const QString& code)
    {
        return Currency::fromRaw(
                   year()
                       .scalar(uR"sql(SELECT K_PrFo FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, code}})
                       .toLongLong())
            .toString();
    }
};

TEST_F(PriceRoad, TheGoodsListChangesOneAndManyPricesAndThePriceListShowsThem)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه قیمت"_s, u"Gheymat"_s, u"Gheymat_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    const QString warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    for (const QString& name : {u"شير پرچرب"_s, u"شير کم چرب"_s}) {
        const auto good = testsupport::addGood(year(), warehouse, name);
        ASSERT_FALSE(good) << good.text();
    }
    const engine::ResultSet goods =
        year().query(uR"sql(SELECT K_Code, K_Name1 FROM KalaId ORDER BY K_Code)sql"_s);
    ASSERT_EQ(goods.rowCount(), 2);
    const QString first = goods.value(0, u"K_Code"_s).toString(),
                  second = goods.value(1, u"K_Code"_s).toString();
    year().exec(uR"sql(UPDATE KalaId SET K_PrKH = 10000000, K_PrFo = 12000000, K_PrRe = 13000000)sql"_s);

    runner->handler = [&messages](QDialog& d) -> int {
        if (auto* prices = qobject_cast<goods::TFEditPrice*>(&d)) {
            prices->edits[goods::TFEditPrice::Kh]->setValue(Currency::fromUnits(1)); // the switch is off
            prices->edits[goods::TFEditPrice::Fo]->setValue(Currency::fromUnits(1250));
            prices->confirm();
            return prices->result();
        }
        if (auto* panel = qobject_cast<goods::TKalaGroupPricePanel*>(&d)) {
            panel->Choices->SpPercent->setValue(10);
            panel->Choices->RgRound->button(2)->click(); // below 100
            panel->Choices->RbUp->click();
            panel->tickLevel(u"قیمت فروش عمده"_s);
            panel->confirm();
            return panel->result();
        }
        messages << roadtest::dialogMessage(d);
        return messages.last().contains(u"مطمئن"_s) ? MrYes : MrOk;
    };

    // ---- The goods list: Ctrl+5 on the first item, then Ctrl+6 over every item.
    main->action(u"NewKala"_s)->trigger();
    auto* list =
        qobject_cast<goods::TFKala*>(main->FindMdiForm(QString::fromLatin1(goods::TFKala::kFormName)));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->locate(first));
    ASSERT_TRUE(list->runAction(u"EditPrice"_s)) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(messages.value(0), u"اصلاح شما انجام شد"_s);
    EXPECT_EQ(wholesale(first), u"1250"_s);
    EXPECT_EQ(year()
                  .scalar(uR"sql(SELECT K_PrKH FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, first}})
                  .toLongLong(),
              10000000);
    messages.clear();
    ASSERT_TRUE(list->runAction(u"GroupPrice"_s));
    EXPECT_EQ(messages.value(1), u"تغيير قيمت با موفقيت انجام شد."_s)
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(wholesale(first), u"1400"_s);  // 1,375 up to hundreds
    EXPECT_EQ(wholesale(second), u"1400"_s); // 1,320
    ASSERT_TRUE(list->locate(first));
    EXPECT_EQ(gridkit::moneyValueOf(list->currentValue(u"K_PrFo"_s)).toString(), u"1400"_s);

    // ---- The main form's price list at list prices.
    messages.clear();
    main->action(u"Rep_PriceList"_s)->trigger();
    auto* priceList = qobject_cast<goods::TFPriceList*>(main->FindMdiForm(u"FPriceList"_s));
    ASSERT_NE(priceList, nullptr) << messages.join(u" | "_s).toStdString();
    if (priceList->lastPrices())
        priceList->setLastPrices(false);
    ASSERT_EQ(priceList->shownCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(gridkit::moneyValueOf(priceList->shownValue(r, u"L_P_Forosh"_s)).toString(), u"1400"_s);
}

} // namespace
