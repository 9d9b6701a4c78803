#pragma once

// TFSelectModel: the quantity of one chosen model of a line (TFSelectModelForStockTaking on a count).
// A model traded in colours cannot be confirmed until its colours (F10) add up to its quantity.

#include "ModelSplit.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace stock
{

class TFSelectModel : public QDialog
{
    Q_OBJECT
public:
    TFSelectModel(const ModelSplitPolicy& policy, QWidget* parent = nullptr);

    qint64 TmpFactorId = 0;
    double TmpModelRowId = 0; // the edited model row; 0 for a new one
    QString SelectedAnbarName, SelectedKalaName, SelectedAnbarCode, SelectedKalaCode;
    bool Correct_Selected_Color = false;
    SF_kind documentKind = SF_FO;

    // The model, its stock, the selectable quantity, whether it has colours and the quantity's decimals.
    void showModel(const QString& code, const QString& name, double stock, double selectableQty,
                   bool hasColor, int decimals);
    void setQuantity(double qty);
    double quantity() const;

    // OK: CheckModelQuantity, then closes with 1.
    void OkClick();
    // F10: the colours of the model.
    void ColorsClick();
    // Cancel and Escape; true when the dialog closed.
    bool CancelClick();

    QLabel* LModelCode = nullptr;
    QLabel* LModelName = nullptr;
    QLabel* LModelStock = nullptr;
    QLabel* LSelectable = nullptr;
    QPushButton* BtnColors = nullptr; // "F10 = ورود رنگهاي مختلف اين طرح از کالا"
    QDoubleSpinBox* EdQty = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // Escape.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkModelQuantity();
    bool overStock(double qty) const;
    void refuse(const QString& text);
    const ModelSplitPolicy& m_policy;
    QString m_model, m_modelName;
    double m_stock = 0, m_selectable = 0;
    bool m_hasColor = false;
    int m_decimals = 0;
};

} // namespace stock
