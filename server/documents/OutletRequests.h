#pragma once

// The outlet's requests to its head office: purchase requests and purchase-return requests, stored in the
// pairs of the purchase and sales proformas ((1, 0) and (1, 1), which the head office relies on) and told
// apart from them by the exporter "APP" with no counter-party. A proforma always carries its party (the
// saving procedure refuses one without), so no existing proforma reads as a request.
// - Oz_AddAllStock (TmpId, A_Code): adds every item of the warehouse with stock as one line of the
//   temporary document (quantity = the stock, price 1), in one statement, all or none.
//   RETURN_VALUE the number of lines added, or an AddAllStockResult.

#include "server/engine/Connection.h"

#include <QString>

namespace server::documents
{

inline constexpr const char* kOutletRequestExporter = "APP";

// The pairs a request may be stored in.
bool isOutletRequestPair(int dKind, int dType);

// A call that names a request: a request pair, the exporter "APP" and no party.
bool callNamesOutletRequest(int dKind, int dType, const QString& exporter, const QString& party);

// The SQL condition that a row of H_Draft under `alias` is an outlet request (Exporter "APP", no party).
QString outletRequestCondition(const QString& alias);
// The condition that a row of H_Draft is no outlet request, for the lists and editors of the other drafts.
QString notOutletRequestCondition(const QString& alias);

enum AddAllStockResult {
    AllStockNoHeader = -1, // no temporary document of that id
    AllStockNone = -2,     // the warehouse holds nothing in stock
    AllStockIdsExhausted = -3,
};

void registerOutletRequestProcedures();

} // namespace server::documents
