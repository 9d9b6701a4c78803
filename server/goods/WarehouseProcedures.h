#pragma once

namespace server::goods
{

// Create_Anbar, Create_All_Kala_in_Anbar, Del_AnberID; New_AnbarPart, Del_AnbarPart; AssignKalaToAnbar,
// RemoveKalaFromAnbar.
void registerWarehouseProcedures();

// Warehouse codes the database numbers itself: three digits below the system warehouses' 900.
inline constexpr int kFirstAnbarCode = 100;
inline constexpr int kLastAnbarCode = 899;

enum CreateAnbarResult {
    AnbarCreated = 1,
    AnbarCodesExhausted = -1,
    AnbarCodeTaken = -2, // also a proposed code that is not one to five characters
    AnbarCreateError = -5,
};

enum CreateAllKalaResult {
    AllKalaCreated = 1,
    AllKalaNoAnbar = -1,
    AllKalaNoGoods = -2,
    AllKalaAnbarHasGoods = -3,
    AllKalaError = -5,
};

enum DeleteAnbarResult {
    AnbarDeleted = 1,
    AnbarDeleteMissing = -1,
    AnbarHasGoods = -2, // goods without movements: asked, then called again with Del_Kala
    AnbarIsTheOnlyOne = -3,
    AnbarGoodsHaveMovements = -4,
    AnbarGoodsHaveStock = -5,
    AnbarNamedByDrafts = -6,
    AnbarInUse = -7,
    AnbarIsDefault = -8,
};

enum NewAnbarPartResult {
    AnbarPartCreated = 1,
    AnbarPartError = -1,
    AnbarPartNameTaken = -2,
};

enum DeleteAnbarPartResult {
    AnbarPartDeleted = 1,
    AnbarPartDeleteMissing = -1,
    AnbarPartHoldsGoods = -2,
    AnbarPartHasShelves = -3,
};

enum AssignKalaResult {
    KalaAssigned = 1,
    AssignNoAnbar = -1,
    AssignNoKala = -2,
    AssignAlready = -3,
    AssignError = -5,
};

enum RemoveKalaResult {
    KalaRemoved = 1,
    RemoveMovementsInAnbar = -1,
    RemoveKalaHasMovements = -3,
    RemoveKalaHasStock = -4,
    RemoveError = -5,
};

} // namespace server::goods
