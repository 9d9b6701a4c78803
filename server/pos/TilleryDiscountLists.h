#pragma once

// The statements of the discount-rule lists and of the rule goods dialog, so the forms and the tests read
// the same rows. The goods lists name :Vi_User (bind it with server::core::visibilityParams), :CodeKind
// ("AC", "UC", "FC", "BC") and the filter values :Grp (a group code, the first two characters of K_GI),
// :Sec (a section code, K_GI) and :Maker (M_Code), each '' when not chosen.

#include <QString>

namespace server::pos
{

// How many rules other than :Self meet the days :From..:To (Solar texts) of a rule of kind :Kind,
// bounds inclusive: an "A" rule meets every rule, an "L" rule the "A" rules.
QString ruleOverlapSql();

// The "A" rules, newest first, with the Solar dates (AzDate, TaDate) and the kind's caption (FreeKind).
QString invoiceRulesSql();
// The "L" rules in the order their priority gives them (the first wins).
QString goodsRulesSql();
// The goods of the rule :RD_ID: code, name, the kind's caption and the discount.
QString ruleGoodsSql();
// The work table of the rule being edited, as the editor fills it from :RD_ID.
QString loadRuleGoodsSql();

// Active goods the user may see that are not in #TmpKalaTillery_Discount, by the filters.
QString availableDiscountGoodsSql();
// The work table's goods the user may see, by the filters.
QString chosenDiscountGoodsSql();
// Deletes from the work table the goods the chosen-list filters match.
QString deleteChosenDiscountGoodsSql();

// The filter lists: groups (GI_Lvl 1), the sections of :Grp (GI_Lvl 2), makers.
QString discountGroupsSql();
QString discountSectionsSql();
QString discountMakersSql();

} // namespace server::pos
