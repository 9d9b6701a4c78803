/*
 * Puts parties into a marketing section or takes them out of it. Both handlers first check the
 * section, then collect the party codes and run one statement per chunk of codes, adding the
 * section id and the user's visibility to the chunk's own parameters. The row counts of the chunks
 * add up to the output. Registration makes the two handlers callable by procedure name.
 */
#include "MembershipProcedures.h"

#include "PartyCodeLists.h"

#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

// A group counts as a section only when it hangs under another group (GGP_Id not 0) and is not a
// price group. A NULL GGP_Id fails the <> 0 test too.
bool sectionExists(engine::Connection& db, const QVariant& id)
{
    return engine::args::countRows(db, uR"sql(
               SELECT COUNT(*) FROM Guy_Group WHERE GG_Id = :Id AND GG_IsPriceGroup = 0 AND GGP_Id <> 0)sql"_s,
                                   {{u"Id"_s, id}}) > 0;
}

QVariant sectionIdOf(const engine::ProcedureContext& ctx)
{
    return engine::args::optionalInt(ctx, u"GG_Id"_s);
}

int newGroupMember(engine::ProcedureContext& ctx)
{
    const QVariant id = sectionIdOf(ctx);
    if (id.isNull() || !sectionExists(ctx.db, id))
        ctx.fail(MemberNotAdded);
    const QString user = engine::args::text(ctx, u"User_Code"_s);
    // The codes are selected from Guys, so a code no party has inserts nothing, and NOT EXISTS
    // passes over present members: of 3 visible parties with 1 already in the section, Added is 2.
    // An empty list runs no statement and still answers MembersAdded, with 0.
    const qint64 added = forPartyCodeChunks(partyCodesOf(ctx), [&](const QString& inList, engine::Params p) {
        p.insert(u"Id"_s, id);
        return ctx.db.exec(uR"sql(
            INSERT INTO Guy_Group_Member (GG_ID, Guy_Code)
            SELECT :Id, G.Guy_Code FROM Guys G WHERE G.Guy_Code)sql"_s +
                               inList + u" AND "_s +
                               core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, true) + uR"sql(
            AND NOT EXISTS (SELECT 1 FROM Guy_Group_Member M WHERE M.GG_ID = :Id AND M.Guy_Code = G.Guy_Code))sql"_s,
                           core::visibilityParams(user, p));
    });
    ctx.setOutput(u"Added"_s, added);
    return MembersAdded;
}

int removeGroupMember(engine::ProcedureContext& ctx)
{
    const QVariant id = sectionIdOf(ctx);
    if (id.isNull() || !sectionExists(ctx.db, id))
        ctx.fail(MemberNotRemoved);
    const QString user = engine::args::text(ctx, u"User_Code"_s);
    // Codes outside the section or the user's list are passed over without an error, so Removed
    // can be less than the number of codes sent.
    const qint64 removed = forPartyCodeChunks(partyCodesOf(ctx), [&](const QString& inList,
                                                                     engine::Params p) {
        p.insert(u"Id"_s, id);
        return ctx.db.exec(uR"sql(
            DELETE FROM Guy_Group_Member WHERE GG_ID = :Id AND Guy_Code)sql"_s +
                               inList + uR"sql( AND Guy_Code IN (SELECT G.Guy_Code FROM Guys G WHERE )sql"_s +
                               core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, true) + u")"_s,
                           core::visibilityParams(user, p));
    });
    ctx.setOutput(u"Removed"_s, removed);
    return MembersTakenOut;
}

} // namespace

void registerMembershipProcedures()
{
    engine::procedures().add(u"New_GuyGroup_Member"_s, newGroupMember);
    engine::procedures().add(u"RemoveGuyGroupMember"_s, removeGroupMember);
}

} // namespace server::parties
