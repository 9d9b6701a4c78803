/*
 * Describes the trade summary reports as column lists and hands them to the shared layout
 * functions, which turn them into template text. Each result is registered at once under the name
 * it also carries inside the template. Field and dataset names here must match what the reports
 * supply, since the layout only writes them into expressions. Columns are listed in reading order,
 * the first at the right edge of the page.
 */
#include "TradeSummaryTemplates.h"

#include "TradeTemplates.h"

#include "server/core/DefaultTemplates.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

void registerTradeSummaryTemplates()
{
    const QString group = u"گزارشات خريد و فروش"_s;
    // Puts every template of this function into the one group; the reference to group is good only
    // while the function runs.
    const auto add = [&group](const QString& name, const QString& title, const QByteArray& data) {
        server::core::registerDefaultTemplate({name, title, group, data});
    };
    // The four comparisons differ only in name, dataset and title, so one column list serves them
    // all.
    const struct {
        const char* name;
        const char* dataset;
        const char* title;
    } compares[] = {
        {"Compare_foroush", "FO", "مقایسه فروش بر اساس گروه و بخش"},
        {"Compare_Kharid", "KH", "مقایسه خرید بر اساس گروه و بخش"},
        {"Compare_Bfo", "BFO", "مقایسه برگشت از فروش بر اساس گروه و بخش"},
        {"Compare_BKh", "BKH", "مقایسه برگشت از خرید بر اساس گروه و بخش"},
    };
    for (const auto& c : compares) {
        // The names are plain ASCII, but the titles are Persian text in UTF-8 and would be garbled
        // if read as Latin-1.
        const QString name = QLatin1String(c.name), title = QString::fromUtf8(c.title);
        add(name, title,
            tradeColumnsTemplate(name, title, QLatin1String(c.dataset),
                                 {{u"کد"_s, u"Code"_s, 120, false},
                                  {u"نام"_s, u"Name"_s, 360, false},
                                  {u"جمع مبلغ"_s, u"SumPrice"_s, 160, true}},
                                 {u"SumPrice"_s}));
    }
    // The widths add up to 718, the full width the layout works with: 70 + 115 + 118 + 95 + 95 +
    // 130 + 95. Widening one column means narrowing another.
    add(u"RepMaker"_s, u"گزارش عملکرد سازندگان کالا"_s,
        tradeColumnsTemplate(u"RepMaker"_s, u"گزارش عملکرد سازندگان کالا"_s, u"MsRep"_s,
                             {{u"کد سازنده"_s, u"S_Code"_s, 70, false},
                              {u"نام سازنده"_s, u"S_Name"_s, 115, false},
                              {u"نام تجاري"_s, u"SB_Code"_s, 118, false},
                              {u"جمع فروش"_s, u"SumFo"_s, 95, true},
                              {u"جمع تخفيفات"_s, u"SumTakh"_s, 95, true},
                              {u"جمع برگشت از فروش"_s, u"SumBFo"_s, 130, true},
                              {u"خالص فروش"_s, u"TotPrice"_s, 95, true}},
                             {u"SumFo"_s, u"SumTakh"_s, u"SumBFo"_s, u"TotPrice"_s}));
    // The empty last list leaves the ranking without a total under its amounts.
    add(u"RepMinMaxSale"_s, u"گزارش پرفروش ترين و كم فروش ترين كالا"_s,
        tradeColumnsTemplate(u"RepMinMaxSale"_s, u"گزارش پرفروش ترين و كم فروش ترين كالا"_s, u"Sale"_s,
                             {{u"كد كالا"_s, u"K_UserCode"_s, 140, false},
                              {u"نام كالا"_s, u"K_Name1"_s, 400, false},
                              {u"جمع"_s, u"Sum_FO"_s, 160, true}},
                             {}));
    // The bars also need a ChartShare field in the dataset, which the bar layout reads for their
    // length.
    add(u"CH_MinMaxsale"_s, u"نمودار پرفروش ترين و كم فروش ترين كالا"_s,
        tradeBarsTemplate(u"CH_MinMaxsale"_s, u"نمودار پرفروش ترين و كم فروش ترين كالا"_s, u"Sale"_s,
                          u"K_Name1"_s, u"نام كالا"_s, u"Sum_FO"_s));
    // The combined report: every line, or the totals of the sales ("Rep_VForoshAll").
    const struct {
        const char* name;
        const char* title;
        // True drops the date, invoice number, price and discount columns and widens the two name
        // columns.
        bool totals;
    } combined[] = {
        {"Rep_VKharid", "گزارش خريد برحسب گروه، بخش، سازنده كالا", false},
        {"Rep_VForosh", "گزارش فروش برحسب گروه، بخش، سازنده كالا", false},
        {"Rep_VForoshAll", "گزارش فروش برحسب گروه، بخش، سازنده كالا", true},
        {"Rep_VBKH", "گزارش برگشت از خريد برحسب گروه، بخش، سازنده كالا", false},
        {"Rep_VBFo", "گزارش برگشت از فروش برحسب گروه، بخش، سازنده كالا", false},
    };
    for (const auto& c : combined) {
        const QString name = QLatin1String(c.name), title = QString::fromUtf8(c.title);
        QVector<TradeTemplateColumn> columns;
        // These come first so that they stand rightmost, before the names.
        if (!c.totals)
            columns += {{u"تاريخ"_s, u"shdate"_s, 70, false}, {u"ش فاکتور"_s, u"NuFactor"_s, 60, false}};
        columns += {{u"نام شخص"_s, u"T_Name"_s, c.totals ? 200 : 140, false},
                    {u"نام کالا"_s, u"K_Name"_s, c.totals ? 250 : 160, false},
                    {u"تعداد"_s, u"Qty"_s, 60, false}};
        if (!c.totals)
            columns += {{u"في"_s, u"Price"_s, 75, true}, {u"تخفيف"_s, u"Takhfif"_s, 68, true}};
        columns.push_back({u"جمع مبلغ"_s, u"PriceKoll"_s, 95, true});
        // Takhfif is named in the sums for every variant; where the totals variant has no such
        // column, no sum is laid out for it. The two flags add the invoice totals from the dataset
        // "Sum", with the expenses line for the returns too.
        add(name, title,
            tradeColumnsTemplate(name, title, u"Factor"_s, columns, {u"Qty"_s, u"Takhfif"_s, u"PriceKoll"_s},
                                 true, true));
    }
    add(u"CH_VFactor"_s, u"نمودار گزارش برحسب گروه، بخش، سازنده كالا"_s,
        tradeBarsTemplate(u"CH_VFactor"_s, u"نمودار گزارش برحسب گروه، بخش، سازنده كالا"_s, u"Factor"_s,
                          u"K_Name"_s, u"نام کالا"_s, u"PriceKoll"_s));
}

} // namespace server::tradereports
