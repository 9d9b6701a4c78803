#pragma once

namespace server::goods
{

// uspLockUpKala;1 (A_Code, EdSearch, out K_Code): the item of the warehouse that a typed or scanned text
// names. The text is compared, trimmed and exactly, with the goods code, then the user code, the barcode,
// the technical code and the secondary codes; the first role that names an active item held in the
// warehouse wins (the lowest goods code when several do). RETURN_VALUE 1 with the code in K_Code, -1 when
// nothing matches. An empty warehouse looks in every warehouse.
void registerGoodsLookup();

enum LookUpKalaResult {
    KalaFound = 1,
    KalaNotFound = -1,
};

} // namespace server::goods
