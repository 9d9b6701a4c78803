#pragma once

#include "server/engine/Connection.h"

namespace server::goods
{

// Add_KalaOCode (a secondary code of an item) and UpdateKalaProperty (the web-shop details of an item).
void registerKalaPropertyProcedures();

// Add_KalaOCode checks, under the goods code lock, the item and the code, then the five code roles of
// every item in this order (the item's own codes included: one name space, one owner per text).
enum AddKalaOCodeResult {
    KalaOCodeAdded = 1,
    KalaOCodeIsKalaCode = -1,  // an item's code
    KalaOCodeIsCodeFani = -2,  // an item's technical code
    KalaOCodeIsCodeUser = -3,  // an item's user code
    KalaOCodeIsBarcode = -4,   // an item's barcode
    KalaOCodeIsSecondary = -5, // already a secondary code
    KalaOCodeError = -10,      // no such item, an empty code or one longer than 30 characters
};

// The longest secondary code the table keeps.
inline constexpr int kKalaOCodeLength = 30;

// UpdateKalaProperty for Kind "WEB": the description, the three pictures and, when K_WebRate is given, the
// rating, in one transaction; the item's Kala_WebProp row is created when it has none. Refused with
// KalaPropertyFailed for another kind, a missing item, an item not marked for the web shop, a picture
// type the tables do not keep or an empty description.
enum UpdateKalaPropertyResult {
    KalaPropertySaved = 1,
    KalaPropertyFailed = -1,
};

} // namespace server::goods
