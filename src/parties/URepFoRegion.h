#pragma once

// The sales, or the sales returns, of the customers of one region (optionally with its sub-regions)
// between two Solar dates, one page each, with each invoice's totals and the grand totals. The rows come
// from RegionFO / RegionBFO; the grids are the grid kit's (layout, filter row, footer sums, exports).

#include "core/ui/GridExport.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace gridkit
{
class GridFilterRow;
class GridFooter;
class ListRows;
} // namespace gridkit

namespace parties
{

class TFRepFoRegion : public QWidget
{
    Q_OBJECT
public:
    enum PageIndex { SalesPage = 0, ReturnsPage = 1 };

    explicit TFRepFoRegion(QWidget* parent = nullptr);

    // The boxes and grid of one page.
    struct RegionPage {
        QLineEdit *code = nullptr, *name = nullptr;
        QCheckBox* withChild = nullptr;
        QLineEdit *from = nullptr, *to = nullptr;
        QTableView* grid = nullptr;
        gridkit::ListRows* rows = nullptr;
        gridkit::GridFilterRow* filter = nullptr;
        gridkit::GridFooter* footer = nullptr;
    };
    RegionPage& page(PageIndex index) { return m_pages[index]; }
    PageIndex activePage() const;
    void setActivePage(PageIndex index);

    // Ctrl+1 and the pick button: the region picker, then the active page's code and name.
    void chooseRegion();
    void setRegion(qint64 id, const QString& name);
    void clearRegion();
    // F5, the compute button or Enter in the to-date box: the checks in order, then the page's procedure.
    void computeClick();
    void exportActive(gridkit::GridExportFormat format);
    void storeLayout();

    QTabWidget* Pages = nullptr;
    // The sales page's boxes under their names; the returns page's in m_pages[ReturnsPage].
    QLineEdit *L_Region = nullptr, *L_RegionName = nullptr, *AzEdit = nullptr, *TaEdit = nullptr;
    QCheckBox* Rz_Child = nullptr;
    QLineEdit *L_RCode = nullptr, *L_RName = nullptr, *AzBFoEdit = nullptr, *TaBfoEdit = nullptr;
    QCheckBox* Ch_DoChild = nullptr;
    QToolButton* BtnPrint = nullptr;
    QPushButton *BtnCompute = nullptr, *BtnBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPage(PageIndex index, const QString& gridName);
    RegionPage m_pages[2];
};

// Registers "TFRepFoRegion".
void registerRegionSalesReport();

} // namespace parties
