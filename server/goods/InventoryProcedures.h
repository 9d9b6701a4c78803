#pragma once

namespace server::goods
{

// AssignKalaSector, RemoveAssignSector, SetKalaSectorRate (part items); SetKalaCounterPrice (the
// counter-sale price of an item in every warehouse); TreeListOfKala (the warehouse and goods picker).
void registerInventoryProcedures();

enum AssignKalaSectorResult {
    SectorAssigned = 1,
    SectorAlreadyLinked = -2,
    SectorMasterMissing = -3,
    // The part item is the master itself, or the master is already a part item of it.
    SectorLinksBack = -4,
    // The part item is missing or the rate is not above 0.
    SectorAssignError = -5,
};

enum RemoveAssignSectorResult {
    SectorRemoved = 1,
    SectorLinkMissing = -1,
};

// SetKalaSectorRate changes the rate of one master's link only.
enum SetKalaSectorRateResult {
    SectorRateSet = 1,
    SectorRateLinkMissing = -1,
    SectorRateNotPositive = -5,
};

// SetKalaCounterPrice writes the price on every warehouse row of the item and on the item in one call.
enum SetKalaCounterPriceResult {
    CounterPriceSet = 1,
    CounterPriceKalaMissing = -1,
    CounterPriceNegative = -2,
};

enum TreeListOfKalaResult {
    TreeListListed = 1,
    // The model, expiry and serial kinds read the variant stock, whose procedure is not installed.
    TreeListKindNotAvailable = -1,
    TreeListUnknownKind = -2,
};

// The procedure TreeListOfKala hands the model, expiry and serial kinds to, once the variant stock
// registers it (same parameters, same result columns plus the tree's).
inline constexpr const char* kTreeListOfKalaVariants = "TreeListOfKalaVariants";

} // namespace server::goods
