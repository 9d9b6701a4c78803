/*
 * Registers the default templates of the goods lists, their charts and two item cards. Column sets
 * are built once and shared, and small tables pair each report name with a title, a dataset and,
 * where needed, a column set and a field to sum. Loops turn the entries into template data through
 * tradeColumnsTemplate or tradeBarsTemplate, and the local add registers each under the same
 * group.
 */
#include "GoodsLists.h"

#include "StockTemplates.h"
#include "TradeTemplates.h"

#include "server/core/DefaultTemplates.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

void registerGoodsListTemplates()
{
    const QString group = u"گزارشات انبار و کالا"_s;
    // Holds group by reference, which is fine as long as it is used only inside this function. The
    // data is taken by value and moved on, so that the finished template is not copied again.
    const auto add = [&group](const QString& name, const QString& title, QByteArray data) {
        server::core::registerDefaultTemplate({name, title, group, std::move(data)});
    };
    // Columns used by several sets below; a change to one of them shows in each list that includes
    // it.
    const TradeTemplateColumn code{u"کد کالا"_s, u"K_UserCode"_s, 90, false},
        name{u"نام کالا"_s, u"K_Name1"_s, 220, false}, barcode{u"بارکد"_s, u"Barcode"_s, 110, false},
        warehouse{u"نام انبار"_s, u"A_Name"_s, 130, false};
    // One set for all four expiry lists, which differ only in name, title and dataset. Their
    // queries must therefore all supply these seven fields.
    const QVector<TradeTemplateColumn> expiry{code,
                                              name,
                                              warehouse,
                                              {u"شماره بچ"_s, u"BatchNo"_s, 90, false},
                                              {u"تاريخ توليد"_s, u"Manu_ShDate"_s, 70, false},
                                              {u"تاريخ انقضاء"_s, u"Exp_ShDate"_s, 70, false},
                                              {u"موجودي"_s, u"Mojodi"_s, 70, false}};
    // Titles are Persian text in narrow strings and must go through QString::fromUtf8; read as
    // Latin-1 they would come out garbled. Names and datasets are plain ASCII, so QLatin1String is
    // enough for them.
    const struct {
        const char *base, *title, *dataset;
    } expiryLists[] = {
        {"RepExp_KHas", "ليست کالاها در يک تاريخ انقضاي خاص", "exp"},
        {"RepExp_Last", "ليست کالاهايي که تاريخ انقضاي آنها گذشته", "exp"},
        {"RepExp_Near", "ليست کالاها تا چند روز آينده", "exp"},
        {"RepExp_Mojod", "ليست کالاهاي موجود", "Emojodi"},
    };
    for (const auto& e : expiryLists)
        add(QLatin1String(e.base), QString::fromUtf8(e.title),
            tradeColumnsTemplate(QLatin1String(e.base), QString::fromUtf8(e.title), QLatin1String(e.dataset),
                                 expiry, {u"Mojodi"_s}));
    const QVector<TradeTemplateColumn> bare{code, name, barcode};
    // The stock field differs by set: All_Inventory here, Mojodi beside a warehouse name,
    // All_Mojodi for the models. The sum given in the table below must name the field of the set
    // it is paired with.
    const QVector<TradeTemplateColumn> total{
        code, name, barcode, {u"کل موجودي"_s, u"All_Inventory"_s, 90, false}};
    const QVector<TradeTemplateColumn> perWarehouse{
        code, name, barcode, warehouse, {u"موجودي"_s, u"Mojodi"_s, 80, false}};
    const QVector<TradeTemplateColumn> models{code,
                                              name,
                                              {u"کد طرح"_s, u"M_Code"_s, 80, false},
                                              {u"نام طرح"_s, u"M_Name"_s, 150, false},
                                              {u"موجودي"_s, u"All_Mojodi"_s, 80, false}};
    const struct {
        const char *base, *title, *dataset;
        // Refers to the sets above without copying them, so they must be declared before this
        // table and live as long as it does.
        const QVector<TradeTemplateColumn>& columns;
        // Null for the lists on the bare set, which has no stock column to add up.
        const char* sum;
    } lists[] = {
        {"RepSaz_One", "ليست تمامي کالاهاي يک سازنده خاص", "Sazandeh", bare, nullptr},
        {"RepSaz_One_Anbar", "ليست تمامي کالاها با موجودي در تمام انبارها", "Sazandeh", total,
         "All_Inventory"},
        {"RepSaz_One_One", "ليست تمامي کالاها با موجودي در هر انبارها", "Sazandeh", perWarehouse, "Mojodi"},
        {"RepSaz_All_Anbar", "ليست تمامي کالاها با موجودي در هر انبار از يک سازنده", "Sazandeh", perWarehouse,
         "Mojodi"},
        {"RepGro_KHas", "ليست کالاها در يک گروه خاص", "GRo_KHas", bare, nullptr},
        {"RepGro_Mojodi", "ليست کالاها با موجودي در يک گروه خاص", "gro_Mojodi", total, "All_Inventory"},
        {"Rep_Item_khas", "ليست کالاها در يک بخش خاص", "Item_Khas", bare, nullptr},
        {"Rep_Item_Mojodi", "ليست کالاها با موجودي در يک بخش خاص", "Item_Mojod", total, "All_Inventory"},
        {"Rep_M_C_KHas", "ليست تمامي طرحهاي مربوط به يک سازنده", "Model", models, "All_Mojodi"},
    };
    // The null is tested before it becomes a string: RepSaz_One gets an empty list of sums, where
    // an unchecked conversion would give a list with one empty field name. RepSaz_One_One gets a
    // list with just "Mojodi".
    for (const auto& l : lists)
        add(QLatin1String(l.base), QString::fromUtf8(l.title),
            tradeColumnsTemplate(QLatin1String(l.base), QString::fromUtf8(l.title), QLatin1String(l.dataset),
                                 l.columns, l.sum ? QStringList{QLatin1String(l.sum)} : QStringList{}));
    // The charts of the four stock lists: a bar per row over its stock.
    const struct {
        // Dataset and amount repeat those of the matching list: Ch_GroMojodi draws All_Inventory
        // from gro_Mojodi, as RepGro_Mojodi lists it. If a list's stock field is renamed, its
        // chart must follow.
        const char *file, *title, *dataset, *amount;
    } charts[] = {
        {"CH_SazOne_One", "نمودار موجودي کالاهاي يک سازنده در هر انبار", "Sazandeh", "Mojodi"},
        {"CH_Saz_AllAnbar", "نمودار موجودي کالاهاي يک سازنده در يک انبار", "Sazandeh", "Mojodi"},
        {"Ch_GroMojodi", "نمودار موجودي کالاهاي يک گروه", "gro_Mojodi", "All_Inventory"},
        {"Ch_ItemMojodi", "نمودار موجودي کالاهاي يک بخش", "Item_Mojod", "All_Inventory"},
    };
    // Each bar is labelled with the item's name, so the dataset must supply K_Name1 as well as the
    // amount.
    for (const auto& c : charts)
        add(QLatin1String(c.file), QString::fromUtf8(c.title),
            tradeBarsTemplate(QLatin1String(c.file), QString::fromUtf8(c.title), QLatin1String(c.dataset),
                              u"K_Name1"_s, u"نام کالا"_s, QLatin1String(c.amount)));
    // The cards over all warehouses ("RepKardex_Kala" is the item card's own, shipped with it).
    // Their fields are read without regard to case ("Note" is the card's "NOTE").
    const QVector<TradeTemplateColumn> card = itemCardTemplateColumns();
    // Both cards use the same columns and sum the same two fields, Vorodi and Khoroji; only the
    // name, the title and the dataset differ. The name and title are each written twice, for the
    // registration and for the template, and must be changed together.
    add(u"RepKardex_ModelColor"_s, u"كاردكس طرح و رنگ كالا"_s,
        tradeColumnsTemplate(u"RepKardex_ModelColor"_s, u"كاردكس طرح و رنگ كالا"_s, u"KardexModel"_s, card,
                             {u"Vorodi"_s, u"Khoroji"_s}));
    add(u"RepKardex_Kala_Exp"_s, u"كاردكس تاريخ انقضاي كالا"_s,
        tradeColumnsTemplate(u"RepKardex_Kala_Exp"_s, u"كاردكس تاريخ انقضاي كالا"_s, u"EXPKardex"_s, card,
                             {u"Vorodi"_s, u"Khoroji"_s}));
}

} // namespace server::tradereports
