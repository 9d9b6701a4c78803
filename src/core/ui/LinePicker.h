#pragma once

#include "FormRegistry.h"

#include "core/data/DocumentKinds.h"

// The line pickers' calling contract. A document form of any subsystem splits one line's quantity below
// the item (over models and their colours; over batches and serials once those pickers are published)
// by PickLineVariants(): it names the kind, the temporary header and line, the warehouse, the item, the
// requested quantity in the item's base unit, the quantity boxes' decimals and the document kind. The
// pickers live in the stock folder and publish one hook per kind, so openers never include stock
// headers; until a kind is published the call says the function is not available yet.
//
// The answer says whether the picker was confirmed and whether the line's rows add up to the requested
// quantity, as the opener must know before it stores the line; the server refuses to post a line whose
// rows do not add up whatever the answer was.

#include <QString>
#include <QtGlobal>

class QWidget;

enum class LinePickerKind : quint8 {
    Models,      // models and colours of a document line (Tmp_Model, Tmp_Color)
    ModelCounts, // counted models and colours of a stock-taking line (M_StockTaking, C_StockTaking)
};
inline constexpr int kLinePickerKindCount = 2;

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
    QWidget* owner = nullptr;
};

struct LinePickAnswer {
    bool available = false; // false when no picker of the kind is published (the user has been told)
    bool confirmed = false; // the picker closed with OK
    double chosen = 0;      // the sum of the line's rows
    bool addsUp = false;    // chosen equals the requested quantity
};

// The hook of one kind.
FormHook<LinePickAnswer(const LinePickRequest&)>& LinePickerHook(LinePickerKind kind);

// Shows the picker of the request's kind modally and answers what the line holds now.
LinePickAnswer PickLineVariants(const LinePickRequest& request);
