#pragma once

// The movements of one item as its ledger card lists them: one row per note line of the item (receipt
// lines in, issue lines out) in a warehouse or in all of them, between two dates, in the order of (note
// date, note number, line), numbered 1, 2, ... in RowID. The table functions take their arguments by name:
//   Kardex_Kala: ACode (warehouse; not given: every warehouse), KCode (item), AzDate, TaDate (Solar
//     texts, ISO "yyyy-mm-dd" texts or dates; not given: no bound);
//   Kardex_Model_Color: the same and MCode (the model), CCode (a colour of it; not given: the model's
//     rows), the quantities those of the note lines' saved model or colour rows;
//   Kardex_Exp: the same and BatchNo, the quantities those of the lines' batch rows.
// Columns: RowID, Vorodi, Khoroji (the quantity in and out, 0 on the other side), P_Vorodi, P_Khoroji (the
// value the line moved, Arzesh, in ten-thousandths; a variant row its share of the line), NOTE, ShDate,
// NuFO, NuKH, NubFO, NuBKH, NuTillery (the sale, purchase, return or counter-sale number of the note's
// invoice; 0 for another kind), NuGhabz, NuManF_H, NuManF_R (the production or conversion document whose
// materials the note issued or whose products it received; 0 for another kind), Type (1 a receipt, 0 an
// issue), Taraf_AccCode, Taraf_AccName (the note's party account), and ours A_Code, A_Name, GH_Kind,
// Id_Ghabz.
//
// MandehKala;1 (ACode, KCode, MCode, CCode, BatchNo, AzDAte, TaDAte) answers in its outputs MandehAzGhabl
// (what the same rows moved before the from-date), Sum_Enter and Sum_Exit (in and out of the period), so
// a card's totals and its rows always agree.

#include "server/engine/Connection.h"

#include <optional>

namespace server::stock
{

struct ItemCardFilter {
    std::optional<QString> warehouse; // none: every warehouse
    QString item;
    std::optional<QString> fromDate, toDate; // Solar
    std::optional<QString> model, color, batch;
};

engine::ResultSet itemCardRows(engine::Connection& db, const ItemCardFilter& filter);

struct ItemCardTotals {
    double opening = 0, in = 0, out = 0;
};
ItemCardTotals itemCardTotals(engine::Connection& db, const ItemCardFilter& filter);

void registerItemCardFunctions();

} // namespace server::stock
