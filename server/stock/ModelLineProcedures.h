#pragma once

// The model and colour choice of a temporary document line (Tmp_Model, Tmp_Color), each procedure one
// transaction:
//   N_Tmp_FactorModel;1        (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty; Id_NIR out)
//                              TmpModelResult; Id_NIR is the AutoId of the row this call inserted, and
//                              the colours waiting for the model (Model_RowId 0) are attached to it in the
//                              same transaction
//   N_Tmp_FactorColor;1        (TmpHeader_id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty)
//                              TmpColorResult; output Id_NIR, the new RowId
//   Set_TmpColorRowId_ToModel;1 (TmpHeader_id, A_Code, K_Code, M_Code, Parent_RowId)
//                              SetColorParentResult, output Rows
//   Del_Non_Selected_Color;1   (TmpHeader_id, A_Code, K_Code, M_Code)   1, output Rows
// One row per chosen key: a second row of the same line and model, or of the same model row and colour,
// fails on IX_Tmp_Model_Key / IX_Tmp_Color_Key.

namespace server::stock
{

void registerModelLineProcedures();

enum TmpModelResult {
    TmpModelAdded = 1,
    TmpModelRefused = -1, // a quantity of 0 or less, a line id beyond the limit, a model not on the item
                          // in the warehouse
};

enum TmpColorResult {
    TmpColorAdded = 1,
    TmpColorRefused = -1, // a quantity of 0 or less, a colour not on the model of the item in the
                          // warehouse, a model row that is not that model's row of the header
};

enum SetColorParentResult {
    ColorsAttached = 1,
    ColorParentNotFound = -1, // Parent_RowId is not a model row of that header, warehouse, item and model
};

} // namespace server::stock
