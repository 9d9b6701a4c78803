#pragma once

// The production formula of a product: its batch quantity, wage and overhead a batch, cost account, the
// material rows (item, warehouse, quantity a batch) and the cost accounts (account, description, share,
// kind, active). The least a user needs before producing; the server saves it whole (Save_ManfFormula),
// one formula a product, and keeps a formula a document was made from.

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace stock
{

class TFProductFormula : public QDialog
{
    Q_OBJECT

public:
    explicit TFProductFormula(QWidget* parent = nullptr);

    // The product's formula into the form (an empty form when it has none).
    void LoadProduct(const QString& kCode);
    // Saves through the server; true on success (the message shown).
    bool SaveFormula();
    bool DeleteFormula();

    static QString SaveRefusalText(int code);

    QLineEdit* EdProduct = nullptr;
    QDoubleSpinBox* EdMasterRate = nullptr;
    QDoubleSpinBox* EdUnitWage = nullptr;
    QDoubleSpinBox* EdUnitOverload = nullptr;
    QLineEdit* EdAccHazineh = nullptr;
    QTableWidget* GridMaterials = nullptr; // K_Code, A_Code, SectorRate
    QTableWidget* GridCosts = nullptr;     // Acc_Code, Desc, Ratio, Kind, Active
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnDelete = nullptr;
    QString lastMessage;

private:
    void tell(const QString& text);
    qint64 m_formulaId = 0;
};

void registerProductFormulaForm();

} // namespace stock
