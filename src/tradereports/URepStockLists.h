#pragma once

// The stock of one item in every warehouse and of every item in one warehouse, on the trade-report frame:
// the current stock with minimum, maximum, last prices, packages and shelf, the item's (or warehouse's)
// stock by model and colour, batch and serial in the detail levels under the grid, and a row into its item
// ledger card from three months back.

#include "StockReportBoxes.h"
#include "TradeReportFrame.h"

#include <optional>

class QButtonGroup;
class QRadioButton;

namespace gridkit
{
class GridDetailLevels;
}

namespace tradereports
{

enum class StockListKind { OneItem, OneWarehouse };

// Units over units per package at two decimals, halves to even (24/12 2, 10/3 3.33, 17/8 2.12); none
// without a package size.
std::optional<double> PackageCount(double units, double perPackage);

class TFRepStockList : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepStockList(TMSConnection* connection, const QString& userCode, StockListKind kind, QWidget* owner);

    StockListKind kind() const { return m_kind; }

    // The chosen item's (or warehouse's) code and name: the frame's item labels, or its first pair.
    QLabel* CodeLabel = nullptr;
    QLabel* NameLabel = nullptr;
    QRadioButton* ModeAll = nullptr;
    QRadioButton* ModeInStock = nullptr;
    gridkit::GridDetailLevels* Details = nullptr;
    // The one-warehouse report's warehouse panel.
    QFrame* PAnbar = nullptr;
    QTableView* AnbarGrid = nullptr;
    gridkit::ReportRows* anbarRows() const { return m_anbarRows; }

    // The item panel, or the warehouse panel; mode 0 and TEST_MOD set.
    Q_INVOKABLE void FormInit();
    Q_INVOKABLE void Select_Choice();
    // The report for the item (or warehouse) on the labels, with the detail levels.
    Q_INVOKABLE void CreateReport();
    // The warehouse panel's choice: the current warehouse, then the report.
    void chooseWarehouse();
    int mode() const;

    void View_Cell() override;
    QString printBase() const override;

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    void showEvent(QShowEvent* event) override;

private:
    void reloadDetails();
    void openWarehousePanel();
    void closeWarehousePanel();
    QString choiceCode() const;

    StockListKind m_kind;
    WarehousePanel m_panel;
    gridkit::ReportRows* m_anbarRows = nullptr;
    bool m_opened = false;
};

void registerStockListForms();

} // namespace tradereports
