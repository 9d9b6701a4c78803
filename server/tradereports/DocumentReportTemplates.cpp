/*
 * Registers the default templates of five document reports from one table of plain data. Each
 * entry gives the report's name, title, group, dataset, columns and summed fields; the loop at the
 * end turns it into template data with tradeColumnsTemplate and hands that to
 * registerDefaultTemplate. To add a report of this shape, add an entry; the loop needs no change.
 */
#include "DocumentReportTemplates.h"

#include "TradeTemplates.h"

#include "server/core/DefaultTemplates.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

void registerDocumentReportTemplates()
{
    // Entries are filled by position, so a new member here must be added at the same place in all
    // of them.
    const struct {
        const char* base;
        QString title;
        QString group;
        QString dataset;
        // Each column gives its heading, the field it shows, a number and a flag. The flag is true
        // on money amounts and false on the rest, quantities and percentages included. The numbers
        // add up to 718 in each of the five templates (profit: 70 + 75 + 220 + 130 + 130 + 93), so
        // widening one column means taking the same from another to keep that total.
        QVector<TradeTemplateColumn> columns;
        // Names fields that are also among the entry's columns. Percent is left out of the profit
        // list, since percentages of single invoices do not add up to a meaningful total.
        QStringList sums;
    } templates[] = {
        {"Rep_PassingFactor",
         u"گزارشات فاکتورها"_s,
         u"گزارشات خريد و فروش"_s,
         u"Factor"_s,
         {{u"ش.فاکتور"_s, u"NuFactor"_s, 55, false},
          {u"تاريخ"_s, u"ShDate"_s, 65, false},
          {u"طرف حساب"_s, u"TarafFactor"_s, 150, false},
          {u"جمع مبلغ"_s, u"SumPrice"_s, 90, true},
          {u"جمع تخفيف"_s, u"SumTakhfif"_s, 75, true},
          {u"ماليات"_s, u"Sum_Tax"_s, 70, true},
          {u"اضافات"_s, u"Ezafat"_s, 70, true},
          {u"کسورات"_s, u"Kosorat"_s, 70, true},
          {u"جمع کل"_s, u"KolPrice"_s, 73, true}},
         {u"SumPrice"_s, u"SumTakhfif"_s, u"Sum_Tax"_s, u"Ezafat"_s, u"Kosorat"_s, u"KolPrice"_s}},
        {"RepProfitFactor",
         u"نمايش سود فاکتورهاي فروش"_s,
         u"گزارشات خريد و فروش"_s,
         u"Factor"_s,
         {{u"شماره فاکتور"_s, u"NuFO"_s, 70, false},
          {u"تاريخ"_s, u"FO_ShDate"_s, 75, false},
          {u"طرف حساب"_s, u"Acc_Name"_s, 220, false},
          {u"جمع مبلغ فاکتور"_s, u"TotPrice"_s, 130, true},
          {u"جمع سود ناويژه"_s, u"Sum_Profit"_s, 130, true},
          {u"درصد سود"_s, u"Percent"_s, 93, false}},
         {u"TotPrice"_s, u"Sum_Profit"_s}},
        {"RepSummaryFactor",
         u"گزارش سرجمع خريد و فروش"_s,
         u"گزارشات خريد و فروش"_s,
         u"Summery"_s,
         {{u"کد شخص"_s, u"Guy_Code"_s, 60, false},
          {u"نام شخص"_s, u"G_Name"_s, 150, false},
          {u"جمع مبلغ"_s, u"SumPrice"_s, 80, true},
          {u"تخفيف کالا"_s, u"SumTakhfif"_s, 70, true},
          {u"تخفيف فاکتور"_s, u"SumUnTakhfif"_s, 70, true},
          {u"کسورات"_s, u"SumKosorat"_s, 65, true},
          {u"اضافات"_s, u"SumEzafat"_s, 65, true},
          {u"ماليات"_s, u"SumTax"_s, 65, true},
          {u"مبلغ خالص"_s, u"Khales"_s, 93, true}},
         {u"SumPrice"_s, u"Khales"_s}},
        {"Rep_Fz",
         u"گزارشات مصرف کالا"_s,
         u"گزارشات انبار و کالا"_s,
         u"Fz"_s,
         {{u"تاريخ"_s, u"shdate"_s, 70, false},
          {u"نوع"_s, u"FzKind"_s, 80, false},
          {u"فاکتور"_s, u"NuFactor"_s, 55, false},
          {u"نام کالا"_s, u"K_Name"_s, 190, false},
          {u"نام حساب"_s, u"T_Name"_s, 130, false},
          {u"تعداد"_s, u"Qty"_s, 60, false},
          {u"قيمت کل"_s, u"PriceKoll"_s, 133, true}},
         {u"Qty"_s, u"PriceKoll"_s}},
        {"RepDraft",
         u"کنترل سفارشات معوقه و پيش فاکتورهاي صادر نشده"_s,
         u"گزارشات انبار و کالا"_s,
         u"Draft"_s,
         {{u"شماره"_s, u"NuDraft"_s, 50, false},
          {u"تاريخ"_s, u"shdate"_s, 70, false},
          {u"طرف حساب"_s, u"T_Name"_s, 140, false},
          {u"کد کالا"_s, u"K_UserCode"_s, 80, false},
          {u"نام کالا"_s, u"K_Name"_s, 170, false},
          {u"مقدار"_s, u"Qty"_s, 60, false},
          {u"موجودي"_s, u"RealInventory"_s, 60, false},
          {u"مبلغ کل"_s, u"PriceKoll"_s, 88, true}},
         {u"Qty"_s, u"PriceKoll"_s}},
    };
    for (const auto& t : templates) {
        // The one name serves twice: as the key of the registration and inside the template data.
        // QLatin1String suits it because the names are plain ASCII; the Persian texts are UTF-16
        // literals instead.
        const QString base = QLatin1String(t.base);
        server::core::registerDefaultTemplate(
            {base, t.title, t.group, tradeColumnsTemplate(base, t.title, t.dataset, t.columns, t.sums)});
    }
}

} // namespace server::tradereports
