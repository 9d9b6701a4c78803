#pragma once

namespace server::goods
{

// New_Kala_Group, New_Kala_Item, Edit_Kala_Group and Del_GI_Kala over the tree of GI_Kala.
void registerGroupProcedures();

// Group codes the database numbers itself; a proposed code may be any free two digits.
inline constexpr int kFirstGroupCode = 10;
inline constexpr int kLastGroupCode = 99;
// An outlet that works with a head office keeps its own groups from here up; the codes below are the
// head office's.
inline constexpr int kOutletFirstGroupCode = 95;

enum NewGroupResult {
    GroupCreated = 1,
    GroupCodesExhausted = -1,
    GroupCreateError = -2,
};

enum NewSectionResult {
    SectionCreated = 1,
    SectionBadGroup = -1,
    SectionCodesExhausted = -2,
    SectionCreateError = -3,
};

enum EditGroupResult {
    GroupEdited = 1,
    GroupEditMissing = -1,
    GroupEditReadOnly = -2,
    GroupEditError = -3,
};

enum DeleteGroupResult {
    GroupDeleted = 1,
    GroupHasSections = -1,
    GroupInUse = -2,
    GroupDeleteError = -5,
};

} // namespace server::goods
