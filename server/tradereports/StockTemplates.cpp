/*
 * Registers the default print templates of the two item ledger cards and of four stock lists.
 * Column lists are built first and handed to tradeColumnsTemplate together with the name of the
 * dataset they read, "Kardex" for the cards and "Kala" for the lists. Each finished template then
 * goes to registerDefaultTemplate under its base name, a title and one common group. The second
 * field of a column must match a field of the report's rows, because the same names are used again
 * to pick the columns that are summed.
 */
#include "StockTemplates.h"

#include "TradeTemplates.h"

#include "server/core/DefaultTemplates.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

QVector<TradeTemplateColumn> itemCardTemplateColumns()
{
    return {{u"تاريخ قبض"_s, u"ShDate"_s, 70, false},    {u"قبض"_s, u"NuGhabz"_s, 50, false},
            {u"شرح قبض انبار"_s, u"NOTE"_s, 190, false}, {u"فروش"_s, u"NuFO"_s, 45, false},
            {u"خريد"_s, u"NuKH"_s, 45, false},           {u"ب فروش"_s, u"NubFO"_s, 45, false},
            {u"ب خريد"_s, u"NuBKH"_s, 45, false},        {u"ورودي"_s, u"Vorodi"_s, 75, false},
            {u"خروجي"_s, u"Khoroji"_s, 75, false},       {u"مانده"_s, u"Mandeh"_s, 78, false}};
}

void registerStockTemplates()
{
    const QString group = u"گزارشات انبار و کالا"_s;
    const QVector<TradeTemplateColumn> card = itemCardTemplateColumns();
    // The card's item, warehouse and opening balance head its rows (the form fills the memos).
    const QVector<TradeTemplateMemo> cardMemos{{u"کالا :"_s, u"NKala"_s, 40, 200},
                                               {u"انبار :"_s, u"NAnbar"_s, 40, 150},
                                               {u"مانده از قبل :"_s, u"MGhabl"_s, 80, 80}};
    // The base name is given twice, once as the registration key and once to the template builder,
    // and the two must stay equal. Vorodi and Khoroji are summed; Mandeh is left out because
    // adding up running balances gives no meaningful figure.
    server::core::registerDefaultTemplate(
        {u"RepKardex_Kala"_s, u"کاردکس کالا"_s, group,
         tradeColumnsTemplate(u"RepKardex_Kala"_s, u"کاردکس کالا"_s, u"Kardex"_s, card,
                              {u"Vorodi"_s, u"Khoroji"_s}, false, false, cardMemos)});
    // The four document number columns (4 x 45) give way to the party's name and two value
    // columns, and the note shrinks from 190 to 130. Both cards thus keep a total width of 718, so
    // a column widened here has to take its space from another.
    const QVector<TradeTemplateColumn> valued{
        {u"تاريخ قبض"_s, u"ShDate"_s, 70, false},    {u"قبض"_s, u"NuGhabz"_s, 50, false},
        {u"شرح قبض انبار"_s, u"NOTE"_s, 130, false}, {u"نام طرف حساب"_s, u"Taraf_AccName"_s, 110, false},
        {u"ورودي"_s, u"Vorodi"_s, 60, false},        {u"ارزش ورودي"_s, u"P_Vorodi"_s, 80, true},
        {u"خروجي"_s, u"Khoroji"_s, 60, false},       {u"ارزش خروجي"_s, u"P_Khoroji"_s, 80, true},
        {u"مانده"_s, u"Mandeh"_s, 78, false}};
    server::core::registerDefaultTemplate(
        {u"RepKardexRiali_Kala"_s, u"کاردکس ريالي کالا"_s, group,
         tradeColumnsTemplate(u"RepKardexRiali_Kala"_s, u"کاردکس ريالي کالا"_s, u"Kardex"_s, valued,
                              {u"Vorodi"_s, u"P_Vorodi"_s, u"Khoroji"_s, u"P_Khoroji"_s}, false, false,
                              cardMemos)});
    const QVector<TradeTemplateColumn> stock{{u"موجودي کالا"_s, u"Mojodi"_s, 90, false},
                                             {u"آخرين في خريد"_s, u"L_P_Kharid"_s, 100, true},
                                             {u"آخرين في فروش"_s, u"L_P_Forosh"_s, 100, true}};
    QVector<TradeTemplateColumn> oneItem{{u"کد انبار"_s, u"A_Code"_s, 60, false},
                                         {u"نام انبار"_s, u"A_Name"_s, 170, false},
                                         {u"نام قفسه"_s, u"AP_Name"_s, 120, false}};
    // Appending the shared stock columns last keeps the quantity and the two last prices identical
    // in both kinds of list.
    oneItem += stock;
    QVector<TradeTemplateColumn> oneWarehouse{{u"کد کالا"_s, u"K_UserCode"_s, 100, false},
                                              {u"نام کالا"_s, u"K_Name1"_s, 250, false}};
    oneWarehouse += stock;
    // The columns member is a reference, so the two lists of one kind share one vector, which has
    // to outlive the loop below.
    const struct {
        QString base, title;
        const QVector<TradeTemplateColumn>& columns;
    } lists[] = {
        {u"RepKala_AllAnbar_Kol"_s, u"موجودي کالا در تمام انبارها"_s, oneItem},
        {u"RepKala_AllAnbar_Moj"_s, u"موجودي کالا در انبارهاي داراي موجودي"_s, oneItem},
        {u"RepAllKala_Anbar_Kol"_s, u"موجودي تمام کالاها در يک انبار"_s, oneWarehouse},
        {u"RepAllKala_Anbar_Moj"_s, u"کالاهاي داراي موجودي در يک انبار"_s, oneWarehouse},
    };
    // Just the quantity is summed, as a total of last prices of different rows would mean nothing.
    for (const auto& l : lists)
        server::core::registerDefaultTemplate(
            {l.base, l.title, group,
             tradeColumnsTemplate(l.base, l.title, u"Kala"_s, l.columns, {u"Mojodi"_s})});
}

} // namespace server::tradereports
