/*
 * Registers four default print templates for stock on a date, its value, a comparison of valuation
 * methods and a cost list. They are laid out as one table of base name, title, columns and summed
 * fields, which a single loop turns into templates over the dataset "Kala".
 */
#include "StockValueTemplates.h"

#include "TradeTemplates.h"

#include "server/core/DefaultTemplates.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

void registerStockValueTemplates()
{
    const QString group = u"گزارشات انبار و کالا"_s;
    // Shared by the four templates, so a change of width or field name here reaches them all.
    const TradeTemplateColumn code{u"کد کالا"_s, u"K_Code"_s, 100, false},
        name{u"نام کالا"_s, u"K_Name1"_s, 220, false};
    // Each name in sums has to repeat the field name of one of the same entry's columns. An empty
    // list, as for RepKala_Mojody, asks for no totals.
    const struct {
        const char* base;
        QString title;
        QVector<TradeTemplateColumn> columns;
        QStringList sums;
    } templates[] = {
        {"RepKala_Mojody",
         u"گزارش موجودي کالا در يک تاريخ خاص"_s,
         {{u"نام انبار"_s, u"A_Name"_s, 120, false},
          {u"نام قفسه"_s, u"AP_Name"_s, 100, false},
          code,
          name,
          {u"موجودي"_s, u"Mojodi_Qty"_s, 80, false}},
         {}},
        {"RepKala_Arzesh",
         u"گزارش ارزش ريالي کالا در يک تاريخ خاص"_s,
         {code, name, {u"تعداد موجودي"_s, u"Mojodi"_s, 90, false}, {u"ارزش ريالي"_s, u"Arzesh"_s, 130, true}},
         {u"Mojodi"_s, u"Arzesh"_s}},
        {"RepKala_Moghaese",
         u"مقايسه ارزش کالاهاي موجود در تمام انبارها"_s,
         {code,
          name,
          {u"کل موجودي"_s, u"Mojodi"_s, 70, false},
          {u"ميانگين"_s, u"Ave"_s, 100, true},
          {u"FIFO"_s, u"Fifo"_s, 100, true},
          {u"LIFO"_s, u"Lifo"_s, 100, true}},
         {u"Ave"_s, u"Fifo"_s, u"Lifo"_s}},
        {"RepKalaCostList",
         u"گزارش بهاي تمام شده كالاهاي موجود"_s,
         {code, name, {u"موجودي"_s, u"FixInventory"_s, 90, false}, {u"ارزش ريالي"_s, u"Arzesh"_s, 130, true}},
         {u"Arzesh"_s}},
    };
    // The base is a plain char string converted as Latin-1, so it must stay within that character
    // set, unlike the titles.
    for (const auto& t : templates) {
        const QString base = QLatin1String(t.base);
        server::core::registerDefaultTemplate(
            {base, t.title, group, tradeColumnsTemplate(base, t.title, u"Kala"_s, t.columns, t.sums)});
    }
}

} // namespace server::tradereports
