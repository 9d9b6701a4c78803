#pragma once

// TFSelectColor_Exp: the small dialog that takes one quantity for one chosen variant. Its colour page
// takes the quantity of a colour chosen in the colour form; its expiry page the quantity and note of a
// batch chosen in the batch form.

#include "ModelSplit.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace stock
{

class TFSelectColor_Exp : public QDialog
{
    Q_OBJECT
public:
    TFSelectColor_Exp(const ModelSplitPolicy& policy, QWidget* parent = nullptr);

    qint64 TmpFactorId = 0;
    double RecordId = 0;
    QString SelectedA_Code, SelectedK_Code;
    SF_kind documentKind = SF_FO;
    double colorStock = 0;
    double selectable = 0;

    // Fills the colour page: code, name, stock, the selectable quantity and the boxes' decimals.
    void showColor(const QString& code, const QString& name, double stock, double selectableQty,
                   int decimals);
    // Fills the expiry page with a batch: its stock, dates and number; the boxes' decimals.
    void showBatch(const QString& batch, const QString& manu, const QString& manuSh, const QString& expiry,
                   const QString& expirySh, double stock, int decimals);
    void OkClick();
    double quantity() const;
    QString note() const;
    double batchStock = 0;

    QTabWidget* Pages = nullptr;
    QWidget* TAB_COLOR = nullptr;
    QLabel* LColorCode = nullptr;
    QLabel* LColorName = nullptr;
    QLabel* LColorStock = nullptr;
    QLabel* LSelectable = nullptr;
    QDoubleSpinBox* EdColorQty = nullptr;
    QWidget* TAB_DATE = nullptr;
    QLabel* LKalaCode = nullptr;
    QLabel* LAnbarCode = nullptr;
    QLabel* LBatchStock = nullptr;
    QLabel* LManuDate = nullptr;
    QLabel* LManuShDate = nullptr;
    QLabel* LExpDate = nullptr;
    QLabel* LExpShDate = nullptr;
    QLabel* LBatchNo = nullptr;
    QDoubleSpinBox* EdExpQty = nullptr;
    QLineEdit* EdExpNote = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    void confirmBatch();
    const ModelSplitPolicy& m_policy;
};

} // namespace stock
