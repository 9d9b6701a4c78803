#pragma once

#include "server/engine/Connection.h"

// The statements of the shared goods lists of the year connection: one row per goods item and
// warehouse, with its stock there, its codes, names, prices and tracking flags, filtered on the server
// by the user's goods visibility list (`Vi_Kala` of `Users`).
//
// Parameters every list names (bind them with itemListParams):
//   :ViKCode   the user code whose Vi_Kala list filters the goods (NULL: no user, nothing listed)
//   :ViKAll    1 for the counter-sale forms' "ALL", which lists every item whatever the users say
//   :CodeKind  the company's display-code kind: "AC", "UC", "FC" or "BC" (else K_UserCode is NULL)
//   :NameKind  the display-name kind of the property variants: "KN" or "FN" (else K_Name1 is NULL)
//   :A_Code    the chosen warehouse, named only by the text of kOneWarehouse
//   :S_Code, :D_Code  source and destination warehouse of MsqTransKala
// Macros: &AnbarId (kOneWarehouse or empty), &GI_Condition, &Filter (kOnlyInStock or empty) and &ORDER
// (kOrderOneWarehouse or kOrderAllWarehouses); MsqTransKala has no &AnbarId and no &ORDER.
namespace server::goods
{

enum class ItemList {
    MsKalaExits,
    MsKalaExistsForEdit,
    MsKalaExistsForFZ,
    MsKalaExistsForEditFZ,
    MsKalaExistsToGhabz,
    MsKalaExistsForEditGhabz,
    MSKalaProMavad,
    MsTrans_MC,
    MsqTransKala,
};
inline constexpr int kItemListCount = 9;

// The full display name of an item (what the company's "FN" name kind shows): the stored name followed by the
// names of its property values, over the property joins KPrp1..KPrp<properties> of a list statement.
QString kalaFullNameSql(int properties);
// The left joins KPrp1..KPrp<properties> of the item K that kalaFullNameSql reads.
QString kalaPropertyJoins(int properties);

// How many goods properties the lists of a business kind carry (0, 1, 2 or 5).
int itemListPropertyCount(int businessKind);

// The full statement of a list for the business kind (0..12; anything else is the plain variant) on
// that engine.
QString itemListSql(ItemList list, int businessKind, engine::EngineKind engine);

// The fixed fragments of the macros; the warehouse itself is always the bound :A_Code.
inline constexpr const char* kOneWarehouse = " AND I.A_Code = :A_Code";
inline constexpr const char* kOnlyInStock = "  And I.Mojodi > 0";
inline constexpr const char* kOrderOneWarehouse = "order by K_Name1";
inline constexpr const char* kOrderAllWarehouses = "order by I.A_Code,I.K_Code";

// The active goods a user may see, one row an item: K_Code, the display code K_UserCode and the display
// name K_Name1 (by :CodeKind and :NameKind, the full name without property joins being the stored name),
// by name. Bind :ViKCode and :ViKAll with itemListVisibilityParams.
QString visibleGoodsSql(engine::EngineKind engine);

// The visibility parameters for a visibility user code: "ALL" (any case) lists every item, a number
// names a user, anything else matches nobody.
engine::Params itemListVisibilityParams(const QString& viKCode);

} // namespace server::goods
