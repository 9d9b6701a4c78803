#pragma once

// Models and colours of goods: their master rows (Model, Color) and which items and models carry them
// (Model_Inventory, Color_Model_Inventory). Each procedure is one transaction, registered by name:
//   New_Model;1                  (Maker_code, M_Name, M_Desc, Has_Color)   NewModelResult, output M_Code
//   New_Color;1                  (C_Name, C_Desc)                          NewColorResult, output C_Code
//   Create_Kala_Model;1          (K_Code, M_Code)                          CreateKalaModelResult
//   RemoveAssignModel;1          (K_Code, M_Code)                          RemoveAssignModelResult
//   Create_Model_Color;1         (M_Code, C_Code)                          CreateModelColorResult
//   RemoveAssignColorFromModel;1 (M_Code, C_Code)                          RemoveAssignColorResult
// A name already used fails on the unique index IX_Model (per maker) or IX_Color, whose name the forms
// read from the error.
//
// The stock-row invariant (an item carries a model in every warehouse it is defined in, a model its
// colours on every such row) also holds when the item is defined in one more warehouse later:
// AssignKalaToAnbar and Create_All_Kala_in_Anbar add the model and colour rows there, and the procedures
// that take an item out of a warehouse, a warehouse or an item away remove them.

namespace server::stock
{

void registerModelProcedures();

// Codes New_Model and New_Color make: one past the greatest, then the lowest free one.
inline constexpr int kLastModelCode = 999999;
inline constexpr int kLastColorCode = 999999;

enum NewModelResult {
    ModelCreated = 1,
    ModelCodesExhausted = -1,
    ModelCreateError = -5, // no name, or no such maker
};

enum NewColorResult {
    ColorCreated = 1,
    ColorCodesExhausted = -1,
    ColorCreateError = -5, // no name
};

enum CreateKalaModelResult {
    KalaModelAssigned = 1,
    KalaModelNoKala = -1,  // no such item, or one not traded by model
    KalaModelNoAnbar = -2, // the item is defined in no warehouse
    KalaModelNoModel = -3, // no such model, or a model of another maker
    KalaModelAlready = -5, // the item carries the model already
};

enum RemoveAssignModelResult {
    KalaModelRemoved = 1,
    KalaModelInUse = -1, // stock, a saved row, a chosen row of a temporary document or a count
};

enum CreateModelColorResult {
    ModelColorAssigned = 1,
    ModelColorNoColor = -1,
    ModelColorNoModel = -2, // no such model, or one without colours
    ModelColorNoKala = -3,  // the model is on no item
    ModelColorAlready = -5, // the model carries the colour already
};

enum RemoveAssignColorResult {
    ModelColorRemoved = 1,
    ModelColorInUse = -1, // stock, a saved row, a chosen row of a temporary document or a count
};

} // namespace server::stock
