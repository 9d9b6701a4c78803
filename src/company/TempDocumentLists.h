#pragma once

// The statements of the temporary-document window's lists: temporary invoices (kind 1), unfinalised warehouse
// notes (2), proformas (3), stock transfers (4), cancelled invoices (5) and sales orders (6), each built from
// the page's options with every filter a bound value. The outlets' documents (7, 8) have no list yet.

#include "server/engine/Connection.h"

#include <QString>

#include <optional>

namespace company
{

// What a page's options choose; the items are the option's items in the order the page lists them.
struct TempListFilter {
    int type = 0; // kind 1: sale, purchase, sales return, purchase return; kind 2: receipt, issue;
                  // kind 3: purchase, sale, both; kind 5: purchase, sale, purchase return, sales return, all
    int status = 0; // kinds 1, 3, 6: every document, the issued ones, those not issued
    int origin = 0; // kind 6: every order, from the program, from the web, from the phone application
    QString fromDate, toDate; // kind 6: applied only when both are valid Solar dates
};

struct TempListStatement {
    QString sql;
    engine::Params params;
};

// The list of a kind; nullopt for the kinds that have none yet.
std::optional<TempListStatement> tempListStatement(int kind, const TempListFilter& filter);

// The header details of a proforma (dKind 1) or sales order (dKind 2) by its number, bound as :Nu.
TempListStatement draftDetailsStatement(int dKind, qint64 number);

// The line statements of the viewer: a draft's lines, a note's lines ('H' issue, any other receipt).
TempListStatement draftLinesStatement(qint64 id);
TempListStatement noteLinesStatement(qint64 id, QChar ghabzKind);

} // namespace company
