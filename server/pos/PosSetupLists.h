#pragma once

// The statements of the lists over the card terminals, work shifts, baskets and touch keys, so the forms
// and the tests read the same rows. Every per-user list names :Vi_User (bind it with
// server::core::visibilityParams); the item lists also name :CodeKind ("AC", "UC", "FC", "BC") and
// :NameKind ("KN", "FN").

#include <QString>

namespace server::pos
{

// The card terminals bound to the station :Ch_Code, with the bank's name.
QString boundTerminalsSql();
// The banks the user :Vi_User may see (Vi_Bank by B_Code) whose account is not bound to :Ch_Code.
QString freeBanksSql();

// The active counter-sale cashiers.
QString activeCashiersSql();
// The stations not given to the cashier :Chr_Id in the turn :Turn.
QString freeStationsSql();
// The assignments of the turn :Turn and the cashier code :Chr_Code, with the names shown.
QString workShiftsSql();
// Every assignment, as the hub lists them.
QString workShiftListSql();

// The active items the user may see that are not among the lines of #TmpSabad, with the display code
// and name of the company's kinds, the counter-sale price and Point_Flag; `properties` is the number of
// goods properties of the business kind (server::goods::itemListPropertyCount).
QString basketItemsSql(int properties);
// The lines of #TmpSabad whose item the user may see.
QString basketLinesSql();
// The basket keys: those without a basket (`freeOnly`) or all.
QString basketKeysSql(bool freeOnly);
// The keys that carry a basket, as the hub lists them, and the lines of the key :Row.
QString basketListSql();
QString basketKeyLinesSql(int properties);

// The touch-key groups, the keys of the group :Group_ID with their item, and the picker's items (active
// or unset, the user's Vi_Kala).
QString touchGroupsSql();
QString touchKeysSql();
QString touchItemsSql(int properties);

} // namespace server::pos
