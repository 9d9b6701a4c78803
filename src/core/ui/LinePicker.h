#pragma once

#include "FormRegistry.h"

#include "core/data/DocumentKinds.h"

// The line pickers' calling contract. A document form of any subsystem splits one line's quantity below
// the item (over models and their colours, over expiry batches, or into serial numbers) by
// PickLineVariants(): it names the kind, the temporary header and line, the warehouse, the item, the
// requested quantity in the item's base unit, the quantity boxes' decimals and the document kind. The
// pickers live in the stock folder and publish one hook per kind, so openers never include stock
// headers; until a kind is published the call says the function is not available yet.
//
// Every opener calls the kinds alike:
//     LinePickRequest r;
//     r.kind = LinePickerKind::Batches;       // or Models, Serials; the counts' kinds for a count line
//     r.header = tmpHeaderId; r.lineRowId = lineRowId;   // 0 for a line not stored yet
//     r.anbarCode = ...; r.anbarName = ...; r.kalaCode = ...; r.kalaName = ...;
//     r.requested = qty; r.decimals = pointFlag ? 3 : 0; r.documentKind = S_F_K;
//     const LinePickAnswer a = PickLineVariants(r);
//     if (a.available && !a.addsUp) ... the line's split is not correct
// Batches and serials open on the page the document kind gives (new ones for goods coming in, a choice
// among those in stock for goods going out, a choice among sold serials for a sales return); the
// production editor and the warehouse-note line dialog name the page themselves (`page`).
//
// The answer says whether the picker was confirmed and whether the line's rows add up to the requested
// quantity (for serials: their number equals it), as the opener must know before it stores the line; the
// server refuses to post a line whose rows do not add up whatever the answer was.

#include <QString>
#include <QtGlobal>

class QWidget;

enum class LinePickerKind : quint8 {
    Models,       // models and colours of a document line (Tmp_Model, Tmp_Color)
    ModelCounts,  // counted models and colours of a stock-taking line (M_StockTaking, C_StockTaking)
    Batches,      // expiry batches of a document line (Tmp_Exp)
    Serials,      // serial numbers of a document line (Tmp_Serial)
    BatchCounts,  // counted batches of a stock-taking line (Exp_StockTaking)
    SerialCounts, // counted serial numbers of a stock-taking line (S_StockTaking)
};
inline constexpr int kLinePickerKindCount = 6;

// The page batches and serials open on.
enum class LinePickPage : quint8 {
    ByDocumentKind, // as the document kind gives
    New,            // new batches or serial numbers (goods coming in)
    Choice,         // a choice among those known (goods going out)
};

struct LinePickRequest {
    LinePickerKind kind = LinePickerKind::Models;
    qint64 header = 0;    // the temporary header id, or the count tag
    double lineRowId = 0; // the line's row id; 0 for a line not stored yet
    QString anbarCode, anbarName;
    QString kalaCode, kalaName;
    double requested = 0; // in the item's base unit (boxes times the items per box)
    int decimals = 0;     // of the quantity boxes: 3 for an item whose unit takes decimals
    SF_kind documentKind = SF_FO;
    // An issued document is being corrected: models and batches already in issue notes stay as they are.
    bool correctingIssued = false;
    LinePickPage page = LinePickPage::ByDocumentKind;
    // Serials opened by the production editor close by themselves on the choice page only.
    bool fromProduction = false;
    QWidget* owner = nullptr;
};

struct LinePickAnswer {
    bool available = false; // false when no picker of the kind is published (the user has been told)
    bool confirmed = false; // the picker closed with OK
    double chosen = 0;      // the sum of the line's rows (for serials, their number)
    bool addsUp = false;    // chosen equals the requested quantity
};

// The hook of one kind.
FormHook<LinePickAnswer(const LinePickRequest&)>& LinePickerHook(LinePickerKind kind);

// Shows the picker of the request's kind modally and answers what the line holds now.
LinePickAnswer PickLineVariants(const LinePickRequest& request);
