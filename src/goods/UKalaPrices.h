#pragma once

// TFKalaPrices ("تعیین قیمت های کالا"): for the active goods the user may see, the pairs of a single sale
// price and the consumer price that belongs to it (table KalaPrices), added, edited and deleted in place.

#include "BulkPriceChange.h"

#include <QDialog>

class AmountEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;

namespace gridkit
{
class PickerRows;
}

namespace goods
{

class TFKalaPrices : public QDialog
{
    Q_OBJECT
public:
    explicit TFKalaPrices(QWidget* parent = nullptr);

    void applyFilter();
    void clearFilter();
    // Makes an item of the list current; false when it is not shown.
    bool chooseItem(const QString& kCode);
    QString currentCode() const { return m_code; }
    int itemCount() const;

    // The add button: checks the two prices and inserts a pair for the current item.
    void addPair();
    // The pair rows of the current item: their ids, in the order shown.
    QList<qint64> pairIds() const { return m_pairIds; }
    void deletePair(int row);
    // The in-grid edit of a pair's consumer price, saved at once.
    void editConsumerPrice(int row, const QString& text);
    void closeWithCtrlS();

    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* CxSazande = nullptr;
    QLineEdit* EdName = nullptr;
    QLineEdit* EdCode = nullptr;
    QTableView* KalaGrid = nullptr;
    QTableWidget* PairGrid = nullptr;
    QLabel* LCode = nullptr;
    QLabel* LName = nullptr;
    AmountEdit* EdPriceFo = nullptr;
    AmountEdit* EdPriceMasraf = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnImport = nullptr;

private:
    void currentChanged();
    void readPairs();

    GoodsFilterBoxes m_boxes;
    gridkit::PickerRows* m_kala = nullptr;
    QString m_code;
    QList<qint64> m_pairIds;
    bool m_filling = false;
};

} // namespace goods
