#pragma once

// Keys of the temporary invoice store. Every key comes from a counter row (engine/Numbering.h) inside the
// writing transaction, never from an identity column:
// - a temporary header's Id from the counter every temporary header that owns sub-rows or additions
//   shares, so TmpFOU.H_Id and the sub-rows' header ids name one document;
// - a line's RowID from the counter the issued invoice and note lines share, since an issued line keeps
//   its temporary RowID (the rows that join on it stay right, and no identity ever needs reseeding);
// - each sub-row table's id from the counter of its issued twin (models, colours, batches, serials,
//   dispatch loads).

#include "server/engine/Connection.h"

namespace server::invoices
{

// The one limit on a line's RowID. A line above it could never carry sub-rows, so the store refuses to
// make one (and every caller tests an answered id with lineRowIdBeyondLimit).
inline constexpr qint64 kMaxLineRowId = 2'000'000'000;
bool lineRowIdBeyondLimit(double rowId);

inline constexpr const char* kTmpHeaderCounter = "TmpHeader.Id";
inline constexpr const char* kLineRowIdCounter = "InvoiceLine.RowID";

enum class SubRow { Model, Color, Exp, Serial, Dispatch };
QString subRowCounter(SubRow kind);

qint64 newTmpHeaderId(engine::Connection& db);
qint64 newLineRowId(engine::Connection& db);
qint64 newSubRowId(engine::Connection& db, SubRow kind);

// Numbers `count` rows from one counter at once (a copied document's lines or sub-rows) and answers the
// first; the block is first, first + 1, ... Inside the caller's transaction.
qint64 newIdBlock(engine::Connection& db, const QString& counter, qint64 count);

} // namespace server::invoices
