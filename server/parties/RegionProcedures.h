#pragma once

// Customer regions (a tree by PGR_Id, GR_HaveChild kept by the writers) and the visitors they name.
//
// New_GuyRegion;1 (GR_Name, PGR_Id, GR_Desc, GR_ManageOfVisit, GR_Visitor, GR_VisitSchID; out GR_Id): the
//   id under the counter "Guy_Region"; the parent is marked as having children.
// Del_GuyRegion;1 (GR_Id): refused while parties lie in it or it has sub-regions; the parent's
//   GR_HaveChild follows its remaining children.
// VX_AssignRegion;1 (GR_Id, Guy_Code or table Guys, User_Code; out Changed): the parties, inside the user's
//   Vi_Guys list, are put in the region (a party lies in one region: G_Region).
// VX_ClearRegion;1 (GR_Id, Guy_Code or table Guys, User_Code; out Changed): the region's listed parties
//   leave it.

#include <QString>

namespace server::parties
{

void registerRegionProcedures();

// A statement of (GR_Id, FullName) for every region: the names from the top region down joined by " - ",
// in one recursive pass (a region whose parent is missing starts its own chain). Other statements join it
// as a subquery.
QString regionFullNamesStatement();

enum NewRegionResult {
    RegionCreated = 1,
    RegionNotCreated = -1, // no name, or a parent that does not exist
};

enum DelRegionResult {
    RegionDeleted = 1,
    RegionDeleteFailed = -1, // no such region
    RegionHasParties = -2,
    RegionHasChildren = -3,
};

enum AssignRegionResult {
    RegionAssigned = 1,
    RegionMissing = -1,
};

} // namespace server::parties
