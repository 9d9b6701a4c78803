#pragma once

#include "GoodsListForm.h"

class QLineEdit;

namespace goods
{

// The warehouses list: create and delete through their procedures, rename, switch stock control and
// name the keeper in place, and open the parts of a warehouse. Warehouses 900 and above are never shown.
class TFAnbarId : public GoodsListForm
{
    Q_OBJECT
public:
    explicit TFAnbarId(QWidget* parent = nullptr);

    // The company's visibility options, read from Options at creation.
    bool VisUserIsActive = false;
    QString VAnbarDef = QStringLiteral("A");

    void NewClick() override;
    void DeleteClick() override;
    void EditClick() override;
    void refreshList() override;
    void PartsClick(); // Ctrl+F2

    QLineEdit* EdFilterName = nullptr;

private:
    void readVisibilityOptions();
    // Adds the new code to every user's list (empty user code) or to one user's list.
    void addToVisibility(const QString& aCode, const QString& userCode);
    void applyVisibility(const QString& aCode);
    // Del_AnberID;1 and its answer; a warehouse with unused goods is asked about and deleted with them.
    void deleteWarehouse(const QString& aCode, bool withGoods);
};

} // namespace goods
