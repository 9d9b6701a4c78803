#pragma once

// Members of marketing sections, one call for one party or a list, one transaction; only parties inside
// the user's Vi_Guys list (User_Code) are touched.
//
// New_GuyGroup_Member;1 (GG_Id a section, Guy_Code or table Guys, User_Code; out Added): the parties not
//   yet in the section join it.
// RemoveGuyGroupMember;1 (GG_Id, Guy_Code or table Guys, User_Code; out Removed).

namespace server::parties
{

void registerMembershipProcedures();

enum NewMemberResult {
    MembersAdded = 1,
    MemberNotAdded = -1, // no such section (a marketing group of level 2)
};

enum RemoveMemberResult {
    MembersTakenOut = 1,
    MemberNotRemoved = -5, // no such section
};

} // namespace server::parties
