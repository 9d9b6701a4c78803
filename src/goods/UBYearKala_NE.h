#pragma once

// TFBYearKala_NE: the opening stock of one item in one warehouse, with its models and colours, expiry
// batches and serial numbers, built on a temporary document of its own and posted by Sodore_BY_Mojodi.
// The opener sets the item (Selected_KCode, KalaName), the unit value proposed (K_PrKH), the box size
// (K_NuInBox) and RecordId (0); the dialog reads the item's flags itself, so both openers (the goods list
// and the opening-stock list) give it the same item.

#include "server/engine/ResultSet.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace goods
{

class TFBYearKala_NE : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Selected_KCode MEMBER KalaCode)
    Q_PROPERTY(QString KalaName MEMBER KalaName)
    Q_PROPERTY(QVariant K_PrKH READ unitValue WRITE setUnitValue)
    Q_PROPERTY(double K_NuInBox MEMBER K_NuInBox)
    Q_PROPERTY(double RecordId MEMBER RecordId)
public:
    explicit TFBYearKala_NE(QWidget* parent = nullptr);
    ~TFBYearKala_NE() override;

    QString KalaCode, KalaName;
    double K_NuInBox = 0;
    double RecordId = 0;
    qint64 TmpId = 0; // the dialog's temporary document

    // Reads the item, makes the temporary document and lists the warehouses (done once, when first shown).
    void prepare();
    const engine::ResultSet& warehouses() const { return m_anbars; }
    void chooseWarehouse(const QString& aCode);
    QString chosenWarehouse() const { return m_aCode; }

    QVariant unitValue() const;
    void setUnitValue(const QVariant& money);
    void setQuantity(double qty);
    // The total shown, in rials.
    qint64 totalRials() const;

    bool needsModels() const { return m_model; }
    bool needsBatches() const { return m_exp; }
    bool needsSerials() const { return m_serial; }
    bool modelsDone() const { return m_modelDone; }
    bool batchesDone() const { return m_expDone; }
    bool serialsDone() const { return m_serialDone; }

    void ModelClick();  // F10
    void ExpClick();    // F11
    void SerialClick(); // F12
    void SaveClick();   // Ctrl+S
    void CancelClick(); // Esc

    QComboBox* CbAnbar = nullptr;
    QLabel* LbAnbarCode = nullptr;
    QLabel* Label6 = nullptr; // the item code
    QLabel* Label4 = nullptr; // the item name
    QDoubleSpinBox* CxMojodi = nullptr;
    QDoubleSpinBox* CxArzesh = nullptr;
    QLabel* LbTotal = nullptr;
    QPushButton* BtnModel = nullptr;
    QPushButton* BtnExp = nullptr;
    QPushButton* BtnSerial = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Variant { Models, Batches, Serials };
    void pickVariants(Variant kind);
    bool quantityChosen();
    void quantityChanged();
    void updateTotal();
    bool validate();
    void dropTemporaryDocument();
    void removeAttemptLine(double rowId);

    engine::ResultSet m_anbars;
    QString m_aCode;
    bool m_prepared = false;
    bool m_model = false, m_exp = false, m_serial = false;
    bool m_modelDone = true, m_expDone = true, m_serialDone = true;
    bool m_closing = false;
};

} // namespace goods
