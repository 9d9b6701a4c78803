#pragma once

// The layouts of the financial statements: which accounts feed which item of the balance sheet (Rep_Kind
// 'T', items 1 current assets, 2 non-current assets, 3 current liabilities, 4 non-current liabilities,
// 5 equity) and of the profit-and-loss statement ('S', 6 revenue, 7 cost of sales and expenses). A new
// year database gets the items and the standard layout.
//
// - Set_Rpt_Bill;1 (Rep_Kind): deletes the kind's rows of Rpt_Bill_D and writes the standard layout: each
//   level-2 account of the chart under the item of its group, as rows the user may not remove (Can_Del 0),
//   numbered within the item as additions are. 1 written, -1 no such kind.
// - Add_Rpt_Bill_D;1 (Rep_Kind, Item_PCode, Acc_Code): adds an account to an item (Can_Del 1); Item_Code
//   continues the item's largest or starts after the item's start value, Sort_Nu the largest or 1. Outputs
//   Item_Code and Sort_Nu. Refusals in the order of StatementLayoutResult.
// - Del_Rpt_Bill_D;1 (Rep_Kind, Item_PCode, Acc_Code, All): removes the account from the item, or with All
//   1 every removable row of the item (the standard layout's rows stay). Output Deleted: the rows removed.
//
// The writers of one kind take its counter row's lock first, so two workstations numbering one item, or
// one adding while another rebuilds the layout, follow one another.

#include "server/engine/Connection.h"

#include <optional>

namespace server::accounts
{

enum StatementLayoutResult {
    StatementLayoutDone = 1,
    StatementKindUnknown = -1,     // Rep_Kind is neither 'T' nor 'S'
    StatementItemUnknown = -2,     // the kind has no such visible item
    StatementItemNoStart = -3,     // the item's code has no start value for its numbering
    StatementAccountUnknown = -4,  // no such account in the chart
    StatementAccountIsGroup = -5,  // a group (code of the level-1 length) is not an item's account
    StatementAccountThere = -6,    // the item already has the account
    StatementDescendantThere = -7, // the item has an account under this one
    StatementAncestorThere = -8,   // the item has an account above this one
    StatementRowUnknown = -9,      // removing: the item has no such account
    StatementRowKept = -10,        // removing: the row belongs to the standard layout
};

// The number an item's Item_Code counts on from; none outside items 1 to 7.
std::optional<int> statementItemStart(const QString& itemPCode);
// The first digits of the accounts offered for an item; empty outside items 1 to 7.
QStringList statementItemGroups(const QString& itemPCode);
// The item of the standard layout for a group's accounts; empty for a group in none (9, intermediary).
QString standardStatementItem(QChar group);

// Writes the statement items and the standard layouts of both kinds (a new year, after the chart).
void writeStatementLayouts(engine::Connection& db);

void registerStatementLayouts();

} // namespace server::accounts
