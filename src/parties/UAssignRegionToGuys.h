#pragma once

// Parties of customer regions: the shared membership form over the regions and VX_AssignRegion /
// VX_ClearRegion; the parties offered are those without a region, so a party lies in one region only.

#include "UMembership.h"

namespace parties
{

MembershipKind regionMembershipKind();

class TFAssignRegionToGuys : public TFMembership
{
    Q_OBJECT
public:
    explicit TFAssignRegionToGuys(QWidget* parent = nullptr);
};

} // namespace parties
