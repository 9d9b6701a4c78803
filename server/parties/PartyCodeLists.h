#pragma once

// The parties a set-based procedure acts on: one party (a parameter `Guy_Code`) or a list (a table
// parameter `Guys` with a column Guy_Code), as a bulk change arrives in one call.

#include "server/engine/ProcedureRegistry.h"

#include <QStringList>

#include <functional>

namespace server::parties
{

// The codes, trimmed, blanks and repeats left out, in the order given.
QStringList partyCodesOf(const engine::ProcedureContext& ctx);

// Runs `statement` over the codes in chunks: `inList` is " IN (:C0, :C1, ...)" of program-made
// placeholders, `params` holds their values. Answers the sum of the statement's counts.
qint64
forPartyCodeChunks(const QStringList& codes,
                   const std::function<qint64(const QString& inList, engine::Params params)>& statement);

} // namespace server::parties
