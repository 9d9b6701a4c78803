#pragma once

// Party groups and the formula lines of price groups, each call one transaction.
//
// New_GuyGroup;1 (out GG_ID, GG_Name, GG_Desc, GG_FOrmula, GG_PFUrmula, GGP_Id, GG_IsPriceGroup,
//   RndAfterCalcValue, RndKind, RndDigit): a price group (GG_IsPriceGroup 1, GGP_Id 0) or a marketing group
//   or section (GG_IsPriceGroup 0, GGP_Id its group). The id is taken under the counter "Guy_Group".
// AssignFurmulaToGuyGroup;1 (GGD_Id, GGD_DecisionBase "KC" | "KG" | "KI", GGD_K_Code, GGD_K_G, GGD_K_I,
//   GG_FOrmula, GG_PFUrmula, RndAfterCalcValue, RndKind, RndDigit): a formula line; the codes its scope
//   does not use are stored NULL. Output GGD_RowID.
// Del_GuyGroup;1 (GG_Id): the group and its formula lines, refused while the in-use checks of subject
//   "GuyGroup" find it named.
// VX_Update_GuyGroup;1 (GG_Id, GG_Name, GG_Desc, GG_FOrmula, GG_PFUrmula, RndAfterCalcValue, RndKind,
//   RndDigit): a group whose formula is group-wide takes the new formula; a group whose formulas are lines
//   keeps its formula columns NULL whatever is sent. Rounding off writes RndDigit 0.
// VX_Update_GuyGroupLine;1 (GGD_Id, GGD_RowID and the columns of AssignFurmulaToGuyGroup).
// VX_Del_GuyGroupLine;1 (GGD_Id, GGD_RowID).
// VX_AssignGuyGroup;1 (GG_Id, table Guys with column Guy_Code): the listed parties join the price group
//   together; one that is inactive or has a price group refuses them all. Output Assigned.
// VX_RemoveFromGuyGroup;1 (GG_Id, table Guys with column Guy_Code): the listed members leave the group
//   together; output Removed.
//
// Every change of a price group drops its parsed formulas from the process's cache.

namespace server::parties
{

void registerGuyGroupProcedures();

// The subject of the in-use checks Del_GuyGroup asks. Later subsystems register their tables at the
// orders below (the invoice settlement kinds, the distribution invoice and goods discounts).
inline constexpr const char* kGuyGroupUsageSubject = "GuyGroup";
inline constexpr int kGuyGroupSettlementOrder = 400;
inline constexpr int kGuyGroupInvoiceDiscountOrder = 500;
inline constexpr int kGuyGroupGoodsDiscountOrder = 600;

enum NewGuyGroupResult {
    GuyGroupCreated = 1,
    GuyGroupNotCreated = -1, // no name, a parent that is no group of the kind, or an unreadable formula
};

enum AssignFormulaResult {
    FormulaAssigned = 1,
    FormulaNotAssigned = -1, // a group-wide formula, an unknown item or goods group, an unreadable formula
    FormulaNoGroup = -2,
    FormulaNoScope = -3, // no scope, or the code its scope needs is missing
};

enum DelGuyGroupResult {
    GuyGroupDeleted = 1,
    GuyGroupDeleteFailed = -1, // no such group
    GuyGroupUsedByParties = -2,
    GuyGroupHasSections = -3,
    GuyGroupInSettlement = -4,
    GuyGroupInInvoiceDiscount = -5,
    GuyGroupInGoodsDiscount = -6,
    GuyGroupHasMembers = -7,
};

enum UpdateGuyGroupResult {
    GuyGroupUpdated = 1,
    GuyGroupGone = -1,
    GuyGroupBadFormula = -2,
    GuyGroupNoName = -3,
};

enum UpdateLineResult {
    LineUpdated = 1,
    LineGone = -1,
    LineNoScope = -2,
    LineBadFormula = -3, // also an item or goods group that does not exist
};

enum DelLineResult {
    LineDeleted = 1,
    LineDeleteGone = -1,
};

enum AssignGuyResult {
    GuyAssigned = 1,
    AssignNoGroup = -1,
    AssignGuyTaken = -2, // no such active party, or it already has a price group
};

enum RemoveFromGroupResult {
    MembersRemoved = 1,
    RemoveNoGroup = -1,
};

} // namespace server::parties
