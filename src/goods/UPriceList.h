#pragma once

// TFPriceList ("ليست قيمت كالاهاي تمامي انبارها"): every active item the user may see with its stock over
// all warehouses, its prices and the value of its stock, at the list prices of the goods or at the last
// prices of issued sales and purchases; filters, a table or card view, pictures, the price edit of one
// item (F4), its ledger card, printing through "Rep_Pricelist" and export.

#include "BulkPriceChange.h"

#include "server/engine/ResultSet.h"
#include "server/goods/PriceListQuery.h"

#include <QWidget>

class QAbstractTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace gridkit
{
class GridFooter;
} // namespace gridkit

namespace goods
{

class TFPriceList : public QWidget
{
    Q_OBJECT
public:
    explicit TFPriceList(QWidget* parent = nullptr);
    ~TFPriceList() override;

    // The price mode: last prices of issued documents, or the list prices of the goods.
    void setLastPrices(bool last);
    bool lastPrices() const;
    void setPictures(bool on);
    void setCardView(bool cards);
    void setNonZeroStock(bool on);

    // Reads the list again with the filters of the pickers.
    void applyFilters();
    void clearFilters();
    void setNameFilter(const QString& text);
    void setCodeFilter(const QString& text);

    // The rows shown (after the word filters).
    int shownCount() const;
    QVariant shownValue(int row, const QString& field) const;
    bool locate(const QString& kCode);

    // F4: the price edit of the current item, in list-price mode only.
    void editPrice();
    // Double click: the ledger card of the current item.
    void openLedgerCard();
    // The rows the report prints: the list's statement with the print condition.
    engine::ResultSet printRows() const;
    bool print();
    void exportTo(const QString& kind);

    QLineEdit* ED_Filter = nullptr;
    QLineEdit* ED_CodeFilter = nullptr;
    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* CxSazande = nullptr;
    QWidget* PProperty = nullptr;
    QComboBox* CoProp[4] = {};
    QRadioButton* RbAllGoods = nullptr;
    QRadioButton* RbNonZero = nullptr;
    QRadioButton* RbLastPrices = nullptr;
    QRadioButton* RbListPrices = nullptr;
    QCheckBox* RzViewPic = nullptr;
    QRadioButton* RbTable = nullptr;
    QRadioButton* RbCards = nullptr;
    QLabel* cxHeader1 = nullptr; // " F4 = اصلاح قيمت کالا", shown in list-price mode
    QStackedWidget* Pages = nullptr;
    QTableView* View1 = nullptr;
    QListView* View2 = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QToolButton* BitBtn4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    server::goods::PriceGoodsQuery query() const;
    server::goods::PriceGoodsFilter filters(bool withWords) const;
    void rebuild();
    void applyColumns();
    int currentRow() const;

    GoodsFilterBoxes m_boxes;
    QAbstractTableModel* m_rows = nullptr;
    bool m_shownOnce = false;
};

void registerPriceList();

} // namespace goods
