#pragma once

namespace server::goods
{

// New_Sazandeh, Edit_Kala_sazande, Del_Sazandeh; New_Unit, Edit_Unit, Del_Unit.
void registerMakerUnitProcedures();

enum NewMakerResult {
    MakerCreated = 1,
    MakerNameTaken = -1,
    MakerCodeTaken = -2, // also a code that is not eight digits: it could not open a barcode
};

enum EditMakerResult {
    MakerEdited = 1,
    MakerEditMissing = -1,
    MakerEditCodeInUse = -2, // the code of a maker named by goods does not change
    MakerEditBadCode = -3,
};

enum DeleteMakerResult {
    MakerDeleted = 1,
    MakerUsedByGoods = -1,
    MakerUsedByModels = -2,
    MakerDeleteError = -123,
};

// New_Unit answers the new unit's code (positive) or one of these.
enum NewUnitResult {
    UnitCodeTaken = -2,
    UnitNameTaken = -3,
    UnitCreateError = -123,
};

enum EditUnitResult {
    UnitEdited = 1,
    UnitEditMissing = -1,
    UnitEditNameTaken = -3,
    UnitEditError = -123,
};

enum DeleteUnitResult {
    UnitDeleted = 1,
    UnitIsFirstUnit = -2,
    UnitIsSecondUnit = -3,
    UnitIsServiceUnit = -4,
    UnitDeleteError = -123,
};

} // namespace server::goods
