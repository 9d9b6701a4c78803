/*
 * Ties each goods operation to a test of CurrentAccess through one constant table. goodsRight
 * finds the row, goodsRightGranted runs its test, and checkGoodsRight adds the message on a
 * refusal. The tests run at each question and nothing is cached, so a change in CurrentAccess
 * counts from the next call.
 */
#include "GoodsRights.h"

#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"

#include <array>
#include <stdexcept>

namespace goods
{

namespace
{

using Op = GoodsOperation;

// Both expand to a captureless lambda, which converts to the plain function pointer in GoodsRight.
// CurrentAccess is read when the lambda runs, so the table itself can be constexpr.
#define TAARIF(field, member) [] { return CurrentAccess.field.contains(TypeItem::member); }
#define KALA(member) [] { return CurrentAccess.F_Kala.contains(TypeKalaForm::member); }

// The two strings only name the right; the lambda decides, so keep them in step when a row
// changes. A new GoodsOperation without a row still compiles, but its first lookup throws.
constexpr std::array<GoodsRight, 19> kRights{{
    {Op::GroupCreate, "F_GroupItem", "TI_Create", TAARIF(F_GroupItem, TI_Create)},
    {Op::GroupEdit, "F_GroupItem", "TI_Edit", TAARIF(F_GroupItem, TI_Edit)},
    {Op::GroupDelete, "F_GroupItem", "TI_Delete", TAARIF(F_GroupItem, TI_Delete)},
    {Op::MakerCreate, "F_Sazandeh", "TI_Create", TAARIF(F_Sazandeh, TI_Create)},
    {Op::MakerEdit, "F_Sazandeh", "TI_Edit", TAARIF(F_Sazandeh, TI_Edit)},
    {Op::MakerDelete, "F_Sazandeh", "TI_Delete", TAARIF(F_Sazandeh, TI_Delete)},
    {Op::UnitCreate, "F_Unit", "TI_Create", TAARIF(F_Unit, TI_Create)},
    {Op::UnitEdit, "F_Unit", "TI_Edit", TAARIF(F_Unit, TI_Edit)},
    {Op::UnitDelete, "F_Unit", "TI_Delete", TAARIF(F_Unit, TI_Delete)},
    // Property values have no field of their own: they are part of the goods definition.
    {Op::PropertyCreate, "F_Kala", "K_Create", KALA(K_Create)},
    {Op::PropertyEdit, "F_Kala", "K_Edit", KALA(K_Edit)},
    {Op::PropertyDelete, "F_Kala", "K_Delete", KALA(K_Delete)},
    {Op::WarehouseCreate, "F_Anbar", "TI_Create", TAARIF(F_Anbar, TI_Create)},
    {Op::WarehouseEdit, "F_Anbar", "TI_Edit", TAARIF(F_Anbar, TI_Edit)},
    {Op::WarehouseDelete, "F_Anbar", "TI_Delete", TAARIF(F_Anbar, TI_Delete)},
    {Op::WarehouseParts, "F_SectionAnbar", "", [] { return CurrentAccess.F_SectionAnbar; }},
    {Op::PartCreate, "F_SectionAnbar", "", [] { return CurrentAccess.F_SectionAnbar; }},
    {Op::PartEdit, "F_SectionAnbar", "", [] { return CurrentAccess.F_SectionAnbar; }},
    {Op::PartDelete, "F_SectionAnbar", "", [] { return CurrentAccess.F_SectionAnbar; }},
}};

#undef TAARIF
#undef KALA

} // namespace

// The reference points into the static table and stays valid for the whole run.
const GoodsRight& goodsRight(GoodsOperation operation)
{
    for (const GoodsRight& r : kRights)
        if (r.operation == operation)
            return r;
    throw std::logic_error("goods operation without a right");
}

bool goodsRightGranted(GoodsOperation operation)
{
    return goodsRight(operation).granted();
}

QString noRightText()
{
    return NoPermissionText();
}

bool checkGoodsRight(GoodsOperation operation)
{
    if (goodsRightGranted(operation))
        return true;
    ShowInfoMessage(noRightText());
    return false;
}

} // namespace goods
