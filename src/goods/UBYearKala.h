#pragma once

// TFBYearKala: the opening stock of one item in every warehouse, with its totals; new (F2), delete (F3)
// and the variant views of a row (F7 models, F8 batches, Ctrl+F7 serials). The opener sets the item
// (Selected_KCode, KalaName) and, for the entry dialog, K_PrKH and K_NuInBox. In any year but the
// company's first the list only shows the opening stock brought over: its actions are disabled.

#include "server/engine/ResultSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace gridkit
{
class PickerRows;
}

namespace goods
{

class TFBYearKala : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Selected_KCode MEMBER KalaCode)
    Q_PROPERTY(QString KalaName MEMBER KalaName)
    Q_PROPERTY(QVariant K_PrKH MEMBER K_PrKH)
    Q_PROPERTY(double K_NuInBox MEMBER K_NuInBox)
public:
    explicit TFBYearKala(QWidget* parent = nullptr);

    QString KalaCode, KalaName;
    QVariant K_PrKH;
    double K_NuInBox = 0;

    // The caption, labels, totals and list for the item (done once, when first shown).
    void prepare();
    void openList();
    void readTotals();
    const engine::ResultSet& rows() const;
    double totalQuantity() const { return m_totalQty; }
    qint64 totalValueRials() const { return m_totalValue; }
    bool actionsEnabled() const;
    void setCurrentRow(int row);

    void NewClick();        // F2
    void DeleteClick();     // F3
    void ShowModelClick();  // F7
    void ShowExpClick();    // F8
    void ShowSerialClick(); // Ctrl+F7

    QLabel* Label6 = nullptr; // the item code
    QLabel* Label9 = nullptr; // the item name
    QLabel* LbTotalQty = nullptr;
    QLabel* LbTotalValue = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* Rows = nullptr;
    QWidget* ActionBar = nullptr;
    QPushButton* BtnNew = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnPrint = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int currentRow() const;
    void showDetails(int kind);
    bool m_prepared = false;
    double m_totalQty = 0;
    qint64 m_totalValue = 0;
};

} // namespace goods
