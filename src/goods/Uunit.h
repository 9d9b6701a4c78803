#pragma once

#include "GoodsListForm.h"

#include "core/data/ServerCall.h"

#include <optional>

class QLineEdit;

namespace goods
{

// A new unit through the unit page of the shared input dialog and New_Unit: the create right tested, the
// dialog shown, the procedure called. A server error is logged under `formName` and shown (a duplicate code
// or name by its constraint); the callers word the procedure's own answers, which differ between them, by
// their refusal tables (New_Unit answers the new unit's code, so a success is any code from 0 up).
struct NewUnitCall {
    bool called = false; // false: no right, cancelled, or a server error (already shown)
    int returnValue = 0;
    bool refused = false; // the procedure refused: `text` says why
    QString text;
};
NewUnitCall CallNewUnitDialog(QWidget* owner, const QString& formName, const Refusals<>& refusals);

// The units of measure: create and delete through their procedures, edit the row in place; the unit's
// tax-service identifier may also be typed in the grid.
class TFunit : public GoodsListForm
{
    Q_OBJECT
public:
    explicit TFunit(QWidget* parent = nullptr);

    void NewClick() override;
    void DeleteClick() override;
    void EditClick() override;
    void refreshList() override;

    // Writes a tax identifier typed in the grid into the current unit's row.
    void postTaxUnitId(const QString& taxUnitId);

    QLineEdit* EdFilterName = nullptr;
};

} // namespace goods
