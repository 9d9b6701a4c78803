#pragma once

// Baskets of the counter-sale keys added to the invoice form as item lines at once, priced for the party
// and with the counter-sale discount of the day.

#include "base/Currency.h"
#include "core/data/BasketRules.h"

#include <QString>

class TFFactor;

namespace invoices
{

using lineentry::BasketItemsMissingText;
using lineentry::FindTilleryDiscount;
using lineentry::TilleryScenario;

// The basket of the shortcut key (when `key` is not empty) or of the id, `count` times; answers the lines
// added. Items the warehouse does not hold are told once, after the others were added.
int AddBasketLines(TFFactor& form, const QString& key, qint64 basketId, double count);
// Shift+F2: the basket picker, then its basket.
int SelectBasket(TFFactor& form);

} // namespace invoices
