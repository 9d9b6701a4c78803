// The members table of the purchase, sales and return reports.

#include "URepBuySale.h"

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

using server::stock::TradeKind;

// Looks the row up by position, not by a search on the kind field, and returns a reference into a
// table that lives until the program ends. TFRepBuySale holds such a reference as a member, so the
// table must not become a plain local variable.
const BuySaleMember& buySaleMember(BuySaleKind kind)
{
    // The rows must stand in the order of BuySaleKind: Purchase 0, Sale 1, PurchaseReturn 2,
    // SaleReturn 3. Each row is filled by position, so a field added to the struct needs its value
    // at the same place in all four rows; neighbouring bools would otherwise shift without a type
    // error. Rights, refusals and captions follow the modes 11, 12, 21, 22. The chart templates
    // begin at 12, so mode 21 has its template at place 1 but its right at place 2.
    static const BuySaleMember members[] = {
        {BuySaleKind::Purchase,
         "TFRepKHarid",
         "FRepKHarid",
         u"گزارش خريد"_s,
         "KH",
         TradeKind::Purchase,
         2,
         "SumKh",
         u"جمع ناخالص"_s,
         true,
         true,
         false,
         false,
         false,
         u"گزارش خريد کالا "_s,
         u"شكل نموداري گزارش"_s,
         u"خرید"_s,
         InvoiceEditorKind::Purchase,
         true,
         {&TAccess::FR_KH_1K1G, &TAccess::FR_KH_1KAG, &TAccess::FR_KH_AK1G, &TAccess::FR_KH_AKAG},
         {u"شما به گزارش خريد يک کالا از يک شخص دسترسي نداريد."_s,
          u"شما به گزارش خريد يک کالا از همه اشخاص دسترسي نداريد."_s,
          u"شما به گزارش خريد همه کالاها از يک شخص دسترسي نداريد."_s,
          u"شما به گزارش خريد همه کالاها از همه اشخاص دسترسي نداريد."_s},
         {u"گزارش خريد يک کالا از يک شخص"_s, u"گزارش خريد يک کالا از همه اشخاص"_s,
          u"گزارش خريد همه کالاها از يک شخص"_s, u"گزارش خريد همه کالاها از همه اشخاص"_s},
         {u"CH_KH_1kAT.fr3"_s, u"CH_KH_AK1T.fr3"_s, u"CH_KH_AkAT.fr3"_s}},
        {BuySaleKind::Sale,
         "TFRepForosh",
         "FRepForosh",
         u"گزارش فروش"_s,
         "FO",
         TradeKind::Sale,
         1,
         "SumFO",
         u"مبلغ خالص"_s,
         false,
         true,
         true,
         true,
         true,
         u"گزارش فروش کالا"_s,
         u"شكل نموداري گزارش"_s,
         u"فروش"_s,
         InvoiceEditorKind::Sale,
         false,
         {&TAccess::FR_Fo_1K1G, &TAccess::FR_Fo_1KAG, &TAccess::FR_Fo_AK1G, &TAccess::FR_Fo_AKAG},
         {u"شما به گزارش فروش يک کالا به يک شخص دسترسي نداريد."_s,
          u"شما به گزارش فروش يک کالا به همه اشخاص دسترسي نداريد."_s,
          u"شما به گزارش فروش همه کالاها به يک شخص دسترسي نداريد."_s,
          u"شما به گزارش فروش همه کالاها به همه اشخاص دسترسي نداريد."_s},
         {u"گزارش ، فروش يک کالا از يک شخص"_s, u"گزارش  فروش يک کالا از همه اشخاص"_s,
          u"گزارش  فروش همه کالاها از يک شخص"_s, u"گزارش  فروش همه کالاها از همه اشخاص"_s},
         {u"CH_FO_1KAT.fr3"_s, u"CH_FO_Ak1T.fr3"_s, u"CH_FO_AKAT.fr3"_s}},
        {BuySaleKind::PurchaseReturn,
         "TFRepBKHarid",
         "FRepBKHarid",
         u"گزارش برگشت از خريد"_s,
         "BKH",
         TradeKind::PurchaseReturn,
         4,
         "SumBKH",
         u"مبلغ ناخالص"_s,
         true,
         false,
         false,
         false,
         false,
         u"گزارش برگشت از خريد کالا "_s,
         u"شكل نموداري گزارش"_s,
         u"برگشت از خرید"_s,
         InvoiceEditorKind::PurchaseReturn,
         false,
         {&TAccess::FR_BKH_1K1G, &TAccess::FR_BKH_1KAG, &TAccess::FR_BKH_AK1G, &TAccess::FR_BKH_AKAG},
         {u"شما به گزارش برگشت از خريد يک کالا به يک شخص دسترسي نداريد."_s,
          u"شما به گزارش برگشت از خريد يک کالا به همه اشخاص دسترسي نداريد."_s,
          u"شما به گزارش برگشت از خريد همه کالاها به يک شخص دسترسي نداريد."_s,
          u"شما به گزارش برگشت از خريد  همه کالاها به همه اشخاص دسترسي نداريد."_s},
         {u"گزارش برگشت از خريد يک کالا از يک شخص"_s, u"گزارش برگشت از خريد يک کالا از همه اشخاص"_s,
          u"گزارش برگشت از خريد همه کالاها از يک شخص"_s, u"گزارش برگشت ار خريد همه کالاها از همه اشخاص"_s},
         {u"CH_BKH_1KAT.fr3"_s, u"CH_BKH_AK1T.fr3"_s, u"CH_BKH_AKAT.fr3"_s}},
        {BuySaleKind::SaleReturn,
         "TFRepBForosh",
         "FRepBForosh",
         u"گزارش برگشت از فروش"_s,
         "BFO",
         TradeKind::SaleReturn,
         3,
         "SumBFO",
         u"مبلغ خالص"_s,
         false,
         false,
         false,
         true,
         false,
         u"گزارش برگشت از فروش کالا "_s,
         u"نمايش نموداري گزارش"_s,
         u"برگشت از فروش"_s,
         InvoiceEditorKind::SaleReturn,
         true,
         {&TAccess::FR_BFo_1K1G, &TAccess::FR_BFo_1KAG, &TAccess::FR_BFO_AK1G, &TAccess::FR_BFO_AKAG},
         {u"شما به گزارش برگشت از فروش يک کالا از يک شخص دسترسي نداريد."_s,
          u"شما به گزارش برگشت از فروش يک کالا از همه اشخاص دسترسي نداريد."_s,
          u"شما به گزارش برگشت از فروش همه کالاها از يک شخص دسترسي نداريد."_s,
          u"شما به گزارش برگشت از فروش همه کالاها از همه اشخاص دسترسي نداريد."_s},
         {u"گزارش ،برگشت از فروش يک کالا از يک شخص"_s, u"گزارش برگشت از فروش يک کالا از همه اشخاص"_s,
          u"گزارش برگشت از فروش همه کالاها از يک شخص"_s, u"گزارش برگشت از فروش همه کالاها از همه اشخاص"_s},
         {u"CH_BFO_1KAT.fr3"_s, u"CH_BFO_AK1T.fr3"_s, u"CH_BFO_AKAT.fr3"_s}},
    };
    // The index is not range checked, so the kind has to be one of the four enumerators;
    // SaleReturn, value 3, gives the last row.
    return members[int(kind)];
}

// Maps the mode numbers, which have gaps, to places 0 to 3. The number itself must not be used as
// an index: 21 becomes 2.
int buySaleModeIndex(BuySaleMode mode)
{
    switch (mode) {
    case ModeOneItemOneParty:
        return 0;
    case ModeOneItemAllParties:
        return 1;
    case ModeAllItemsOneParty:
        return 2;
    case ModeAll:
        return 3;
    }
    // Reached by a value outside the four enumerators, which gets the place of ModeAll, so the
    // result still fits a four-place array.
    return 3;
}

// The tens digit tells the item (1 one, 2 all) and the units digit the party (1 one, 2 all). A
// party without an item therefore gives 21, an item without a party 12.
BuySaleMode buySaleMode(bool partyChosen, bool itemChosen)
{
    if (partyChosen)
        return itemChosen ? ModeOneItemOneParty : ModeAllItemsOneParty;
    return itemChosen ? ModeOneItemAllParties : ModeAll;
}

// Joins kind code, mode suffix and, for totals, "_Tot". A sales report in mode 22 gives "FO_AKAT",
// or "FO_AKAT_Tot" as totals; mode 11 gives "FO_1K1T" in both views.
QString buySaleTemplate(const BuySaleMember& member, BuySaleMode mode, bool totals)
{
    // Same order as buySaleModeIndex returns; the two must be changed together.
    static const char* const suffixes[] = {"_1K1T", "_1KAT", "_AK1T", "_AKAT"};
    QString base = QLatin1String(member.kindCode) + QLatin1String(suffixes[buySaleModeIndex(mode)]);
    // One item of one party has no totals template: its totals view lists the lines.
    if (totals && mode != ModeOneItemOneParty)
        base += u"_Tot"_s;
    return base;
}

} // namespace tradereports
