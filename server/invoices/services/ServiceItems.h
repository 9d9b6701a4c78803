#pragma once

// Service items and their groups: Last_KalaS_Code, New_KalaS_Group, New_KalaS.

namespace server::invoices
{

inline constexpr int kServiceCodeDigits = 6;
inline constexpr int kMaxServiceGroups = 10000;

enum ServiceGroupResult {
    ServiceGroupCreated = 1,
    ServiceGroupCodeTaken = -1,
    ServiceGroupNameTaken = -2,
    ServiceGroupsExhausted = -3,
    ServiceGroupFailed = -5, // no name
};

enum ServiceItemResult {
    ServiceItemCreated = 1,
    ServiceItemFailed = -1, // no name, group, unit or kind; a negative price; a code of another shape
    ServiceItemNameTaken = -2,
    ServiceItemCodeTaken = -3, // only when no code is left at all
    ServiceItemUserCodeTaken = -4,
};

void registerServiceItems();

} // namespace server::invoices
