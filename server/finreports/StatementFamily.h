#pragma once

// What the statements of one party or one employee share: the search conditions on a line, the one pass
// that splits the lines read up to the end day into the opening, the totals and the range's kept lines,
// the walk in reading order with the running balance, and the form's reply (the rows, then the opening
// and totals as a result set and as outputs). A statement's own query, its columns and which lines count
// where are its data.

#include "StatementRows.h"

#include "server/engine/ProcedureRegistry.h"

namespace server::finreports
{

// The search of a statement's line: the description contains `text` (as given; empty: none) and a debit or
// credit equals `price` (0: none). Appended to the line's keep condition, its values bound into `params`.
QString statementSearchCondition(const QString& text, Currency price, engine::Params& params);

// The lines a statement's query read up to the end day, with the columns Bedeh, Bestan, InRange (0 before
// the start) and Kept (the range's line under the choices) and, where `closingColumn` is named, that column
// (not 0 for a closing voucher's line: left out of the totals and the rows, kept in the opening).
struct SplitStatement {
    OpeningTotals opening; // every line before the start
    OpeningTotals totals;  // every line up to the end day
    engine::ResultSet kept;
};
SplitStatement splitStatementLines(engine::ResultSet read, const QString& closingColumn = {});

// The statements' walk: Bedeh and Bestan the amounts, Tashkis the marker, `output` the answer's columns,
// `order` the reading order (by default the voucher day, number and line).
engine::ResultSet walkPartyStatement(engine::ResultSet lines, const QStringList& output,
                                     const OpeningTotals& opening,
                                     const QString& order = QStringLiteral("LineDay, M_Num, LineId"));

// The form's call answers result set 0 the rows, result set 1 and the outputs M_Bedeh, M_Bestan (the
// opening), S_Bedeh, S_Bestan (the totals).
void answerStatement(engine::ProcedureContext& ctx, engine::ResultSet rows, const OpeningTotals& opening,
                     const OpeningTotals& totals);

} // namespace server::finreports
