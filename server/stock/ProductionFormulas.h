#pragma once

// Production formulas (ManfFormula, its material rows in KalaSector of kind "TO", its cost accounts in
// ManfFormulaHazine) and the production editor's temporary cost lines (TmpManfLinkAcc).
//
//   Save_ManfFormula (ours): K_Code the product, MasterRate the product quantity of one batch, UnitWage,
//     UnitOverload (money a batch), AccHazineh the cost account or empty, table "Materials" (K_Code,
//     A_Code, SectorRate), table "Costs" (Acc_Code, Desc, Ratio, Kind "W"/"O", Active); one formula a
//     product, saved whole in one call: output MFFormula_ID; RETURN_VALUE FormulaSaved or a refusal.
//   Del_ManfFormula (ours): MFFormula_ID; refused while a production document names it.
//   N_TmpManf_LinkAcc: TmpManfR_Id, L_TAccCode, L_Price, L_Desc, L_Kind: one temporary cost line.
//   Up_TmpManf_LinkAcc / Del_TmpManf_LinkAcc (ours): RowID, and L_Price, L_Desc to change one.
#include "server/engine/Connection.h"

namespace server::stock
{

enum FormulaSaveResult {
    FormulaSaved = 1,
    FormulaNoProduct = -1,   // no such item
    FormulaBadBatch = -2,    // a batch quantity not above 0, a negative wage or overhead
    FormulaBadMaterial = -3, // an unknown item or warehouse, a rate not above 0, the product itself, twice
    FormulaBadCost = -4,     // a kind other than W/O, a negative share, an account that is not postable
    FormulaNoMaterials = -5, // a formula without material rows cannot be scaled
    FormulaPartItemRow = -6, // the product already has that item as a part item
};

enum FormulaDeleteResult {
    FormulaDeleted = 1,
    FormulaDeleteMissing = -1,
    FormulaDeleteInUse = -2, // a production document was made from it
};

enum TmpCostLineResult {
    TmpCostLineDone = 1,
    TmpCostLineRefused = -1, // no such header or row, a kind other than W/O/A, a negative amount, no account
};

// The cost of the temporary production document: its materials' value and its cost lines.
qint64 productionTmpTotal(engine::Connection& db, qint64 materialsTmpId);

void registerProductionFormulas();

} // namespace server::stock
