#pragma once

// Parties of marketing sections: the shared membership form over the sections (level 2 of the marketing
// groups) and New_GuyGroup_Member / RemoveGuyGroupMember.

#include "UMembership.h"

namespace parties
{

MembershipKind sectionMembershipKind();

class TFGuy_TGroup : public TFMembership
{
    Q_OBJECT
public:
    explicit TFGuy_TGroup(QWidget* parent = nullptr);
};

} // namespace parties
