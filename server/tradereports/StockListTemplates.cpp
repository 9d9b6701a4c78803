/*
 * Registers a default template for each stock and goods report from a table of titles, data sets,
 * columns and totals. Every entry is turned into a template by tradeColumnsTemplate and stored
 * under its base name, so a new report of this kind needs only a new entry. The column and total
 * names are those of the data set fields, and have to follow the queries that fill them.
 */
#include "StockListTemplates.h"

#include "TradeTemplates.h"

#include "server/core/DefaultTemplates.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

void registerStockListTemplates()
{
    const QString group = u"گزارشات انبار و کالا"_s;
    // Shared opening columns. They show K_UserCode, the code in the kind the user chose, so a data
    // set used with them has to supply that field as well as K_Name1.
    const QVector<TradeTemplateColumn> goods{{u"کد کالا"_s, u"K_UserCode"_s, 100, false},
                                             {u"نام کالا"_s, u"K_Name1"_s, 250, false}};
    // Works on a copy, so the shared pair stays unchanged from one entry to the next. It can only
    // append: reports that start with another column, use K_Code or need another width spell out
    // their full list.
    const auto with = [&goods](QVector<TradeTemplateColumn> more) {
        QVector<TradeTemplateColumn> columns = goods;
        columns += more;
        return columns;
    };
    const struct {
        QString base, title, dataSet;
        QVector<TradeTemplateColumn> columns;
        // Fields to total, each spelled exactly as in the entry's own columns, down to the
        // lower-case mojodi of RepMojodiInAnbars. Left empty for the sales to purchase ratio and
        // the minimum and maximum list.
        QStringList sums;
    } lists[] = {
        {u"RepRelation"_s,
         u"نسبت فروش کالا به خريد کالا"_s,
         u"Relation"_s,
         {{u"کد کالا"_s, u"K_Code"_s, 100, false},
          {u"نام کالا"_s, u"K_Name1"_s, 180, false},
          {u"ورودي"_s, u"Vorodi"_s, 70, false},
          {u"خروجي"_s, u"Khorojo"_s, 70, false},
          {u"موجودي"_s, u"FixInventory"_s, 70, false},
          {u"نسبت فروش به خريد"_s, u"Nesbat"_s, 130, false}},
         {}},
        {u"RepAllInventory"_s,
         u"جمع موجودي كالاها در تمامي انبارها"_s,
         u"Kala"_s,
         with({{u"موجودي کل"_s, u"All_Inventory"_s, 100, false}}),
         {u"All_Inventory"_s}},
        {u"RepDAllInventory"_s,
         u"موجودي كالاها به تفکيک انبار"_s,
         u"Stock"_s,
         {{u"کد کالا"_s, u"K_Code"_s, 120, false},
          {u"کد انبار"_s, u"A_Code"_s, 60, false},
          {u"نام انبار"_s, u"A_Name"_s, 200, false},
          {u"موجودي"_s, u"Mojodi"_s, 90, false}},
         {u"Mojodi"_s}},
        {u"RepPartKala"_s,
         u"کالاهاي يک بخش يا يک قفسه"_s,
         u"Kala"_s,
         with({{u"نام قفسه"_s, u"AP_Name"_s, 120, false}, {u"موجودي"_s, u"Mojodi"_s, 90, false}}),
         {u"Mojodi"_s}},
        {u"RepMojodiInAnbars"_s,
         u"موجودي کالاها در انبارهاي خاص"_s,
         u"Kala"_s,
         with({{u"تعداد در بسته"_s, u"K_NuInBox"_s, 70, false}, {u"موجودي كالا"_s, u"mojodi"_s, 90, false}}),
         {u"mojodi"_s}},
        {u"Mojodi"_s,
         u"موجودي کالا به تفکيک طرح کالا"_s,
         u"Mojodi"_s,
         {{u"کد انبار"_s, u"A_Code"_s, 60, false},
          {u"نام کالا"_s, u"K_Name1"_s, 220, false},
          {u"طرح"_s, u"M_Name"_s, 120, false},
          {u"موجودي"_s, u"Mojodi"_s, 80, false}},
         {u"Mojodi"_s}},
        {u"RepKala_Min_Max"_s,
         u"کالاها و حداقل و حداکثر موجودي"_s,
         u"Kala"_s,
         with({{u"نام انبار"_s, u"A_Name"_s, 120, false},
               {u"حداقل"_s, u"kala_Min"_s, 60, false},
               {u"حداکثر"_s, u"Kala_Max"_s, 60, false},
               {u"موجودي فعلي"_s, u"Mojodi"_s, 70, false}}),
         {}},
        {u"RepMojodiKala"_s,
         u"گزارش موجودي كالا"_s,
         u"Kala"_s,
         with({{u"كد انبار"_s, u"A_Code"_s, 60, false},
               {u"موجودي"_s, u"Mojodi"_s, 80, false},
               {u"آخرين في خريد"_s, u"L_P_Kharid"_s, 100, true}}),
         {u"Mojodi"_s}},
    };
    // The base name serves twice, as the key of the registration and as an argument of the
    // template itself, so both come from the same field.
    for (const auto& l : lists)
        server::core::registerDefaultTemplate(
            {l.base, l.title, group, tradeColumnsTemplate(l.base, l.title, l.dataSet, l.columns, l.sums)});
}

} // namespace server::tradereports
