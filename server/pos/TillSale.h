#pragma once

// What the till reads of the sale it is building, computed as issuing the sale computes it.

namespace server::pos
{

void registerTillSale();

// The receipt template every company gets (a station names its own in P1_FileName / P2_FileName).
inline constexpr const char* kTilleryFishFile = "Rep_TilleryFish";

// Pos_TmpSaleAmounts (ours): TmpId. Outputs Lines, Gross, LineDiscount, Tax and Payable (ten-thousandths) of
// the temporary sale, the amounts Sodore_F_Store will record. Read only.
enum TmpSaleAmountsResult {
    TmpSaleRead = 1,
    TmpSaleMissing = -1,
};

// Pos_KalaInSalePlan (ours): K_Code. Whether an active sale plan that has started holds the item. Read only.
enum KalaInSalePlanResult {
    KalaFreeOfPlans = 0,
    KalaInSalePlan = 1,
};

} // namespace server::pos
