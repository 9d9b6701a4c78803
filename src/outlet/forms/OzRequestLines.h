#pragma once

// What the outlet's request form and its editor share in entering a line: the item search box's swallowed
// characters and code look-up, the quantity dialog filled from the warehouse's item, the repeat rule of
// SysActionOnRepeatKala over the request's temporary invoice, and the variant choices attached to a new line.

#include "core/data/DocumentKinds.h"
#include "stock/NoteLineRules.h"

#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace stock
{
class StockGrid;
struct StockColumn;
class TFSelectKalaToGhabz;
} // namespace stock

namespace outlet
{

// The line grid's stored layout: its columns keyed by field, the user's visibility and widths restored (a
// load then keeps the widths), and the grid's pop-up "ذخيره تنظيمات نمايش اطلاعات" storing them again.
void keepRequestGridLayout(stock::StockGrid& grid, const QList<stock::StockColumn>& columns,
                           const QString& formName);

// The item search box's keys: Enter runs `entered`, Up moves to `grid`, the punctuation
// !#$%()*+/@\^|~ is swallowed, a letter runs `letter` with it. True when the key was taken.
bool takeRequestSearchKey(const QKeyEvent& key, QWidget& grid, const std::function<void()>& entered,
                          const std::function<void(const QString&)>& letter);

// The item of the warehouse whose code, user code or barcode is `code`; empty when there is none.
QString findWarehouseItem(const QString& aCode, const QString& code);

// Fills the dialog with the item of the warehouse for a line of the temporary invoice `tmpId`: the dialog's
// kind and document kind, names, box size, decimals, variant sections, dimensions and thickness. False when
// the item list (the warehouse's stock rows) lacks the item; given `inStockList`, an item without a stock row
// there is taken too and the flag says which it was.
bool fillRequestQtyDialog(stock::TFSelectKalaToGhabz& d, qint64 tmpId, stock::SelectedGhabzKind kind,
                          SF_kind documentKind, const QString& aCode, const QString& kCode,
                          bool* inStockList = nullptr);

// The repeat rule on the temporary invoice: with "N" or "Q" and a line of the item already there, the
// dialog shows that line and `repeat` says whether the dialog still adds a new line (Yes to "Q"). Answers
// the existing line's RowID, 0 when the dialog adds a new line in any case.
double applyRequestRepeatRule(stock::TFSelectKalaToGhabz& d, qint64 tmpId, const QString& aCode,
                              const QString& kCode, bool& repeat);

// The model, batch and serial choices made for the item attached to its new line.
void attachRequestLineVariants(const QString& formName, qint64 tmpId, const QString& aCode,
                               const QString& kCode, double rowId);

} // namespace outlet
