#pragma once

namespace server::devices
{

// Scale and Scale_PluList with New_Scale, Edit_Scale, Del_Scale and AssignFaniCodes.
void registerDevicesServer();

// The PLU view of one scale (:Scale_ID): every slot, joined to the goods whose barcode (in any case) or
// technical code is its ItemCode; a slot matching none keeps empty goods columns, one matching two goods
// is listed twice.
QString pluViewSql();
// The goods a slot may take: active, with a technical code or a barcode, a consumer price above 0, and
// visible to the user (:Vi_User); K_UserCode by :CodeKind ("AC", "UC", "FC", "BC").
QString scaleGoodsSql();
// The scales, for the list form.
QString scaleListSql();

// The PLU slots a new scale is given, numbered 1 to kScaleSlots.
inline constexpr int kScaleSlots = 200;

enum ScaleResult {
    ScaleDone = 1,
    ScaleFailed = -1,
    ScaleNameTaken = -2,
};

// Set_ScalePlu (Scale_ID, Plu_Num, ItemCode): sets or (null or blank) clears an existing slot's code.
enum SetScalePluResult {
    ScalePluSet = 1,
    ScalePluMissing = -1,
    ScalePluBadCode = -2,
};

// AssignFaniCodes, Kind "W5": five-digit codes from 10001 for the weighed goods; "D6": six-digit codes from
// 100001 for the weighed goods, then for the counted finished goods. RETURN_VALUE is the number of goods
// given a code, or one of these refusals, with nothing written.
enum AssignFaniCodesResult {
    FaniCodesExhausted = -1, // the run would pass its last code (99999 or 999999)
    FaniCodesBadKind = -2,
};

} // namespace server::devices
