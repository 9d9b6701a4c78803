#pragma once

#include "FormRegistry.h"

// The calling contract of the basket picker "انتخاب سبد کالا" of the invoices folder (TFSearchBasket), for
// the forms of other folders: the chosen basket and the number of baskets. The invoices folder publishes
// the hook; until it does, the call tells the user that the function is not available yet.

#include <QtGlobal>

class QWidget;

struct BasketPick {
    bool chosen = false;
    qint64 basketId = 0; // Row_Id of the basket's key
    int count = 0;
};

inline FormHook<BasketPick(QWidget* owner)> BasketPickerHook;

// The picker shown modally over `owner`; "not chosen" when cancelled or not published (told).
inline BasketPick PickBasket(QWidget* owner)
{
    bool ok = true;
    const BasketPick pick = BasketPickerHook.call(ok, owner);
    return ok ? pick : BasketPick{};
}
