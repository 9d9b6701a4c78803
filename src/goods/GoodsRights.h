#pragma once

// Every right the goods and warehouse forms test, in one table: an operation of a form and the field and
// member of the rights record that grant it. Forms ask through checkGoodsRight(), which shows the
// no-right message when the answer is no.

#include <QString>

namespace goods
{

enum class GoodsOperation {
    GroupCreate, // new group or section
    GroupEdit,   // rename a group or section
    GroupDelete,
    MakerCreate,
    MakerEdit,
    MakerDelete,
    UnitCreate,
    UnitEdit, // the entry dialog and the tax identifier typed in the grid
    UnitDelete,
    PropertyCreate, // values of the five goods properties: goods master data
    PropertyEdit,
    PropertyDelete,
    WarehouseCreate,
    WarehouseEdit,
    WarehouseDelete,
    WarehouseParts, // open the parts of a warehouse from the list
    PartCreate,     // sections and shelves of a warehouse
    PartEdit,
    PartDelete,
};

// One row of the table: the rights-record field ("F_Anbar") and, for a set field, its member
// ("TI_Create"; empty for a Boolean field), and the test of CurrentAccess they name.
struct GoodsRight {
    GoodsOperation operation;
    const char* field;
    const char* member;
    bool (*granted)();
};

const GoodsRight& goodsRight(GoodsOperation operation);

// Whether CurrentAccess grants the operation.
bool goodsRightGranted(GoodsOperation operation);
// As goodsRightGranted; a refusal shows the no-right message.
bool checkGoodsRight(GoodsOperation operation);

// "You have no right to do this", shown by every refused operation.
QString noRightText();

} // namespace goods
