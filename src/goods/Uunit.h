#pragma once

#include "GoodsListForm.h"

class QLineEdit;

namespace goods
{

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

private:
    // The database error of creation and editing: logged, then one message by constraint.
    void showSaveError(const engine::EngineError& e, const QString& otherText);
};

} // namespace goods
