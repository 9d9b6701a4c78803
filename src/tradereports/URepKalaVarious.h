#pragma once

// The goods lists form (TFRep_KalaVaroius): a bar of six groups whose sixteen entries are one table of
// data (GoodsListEntries), each opening its own page on the trade-report frame: the expiry lists, the
// makers' lists, the group and section lists, the models of a maker, and three cards over all warehouses
// (the item, its model or colour, an expiry batch). A page is built the first time its entry is chosen and
// kept while the form is open; F5, Ctrl+P and Esc act on the page shown.

#include "TradeReportFrame.h"

#include "core/ui/KalaTreePicker.h"
#include "server/engine/Connection.h"

class QComboBox;
class QDateEdit;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tradereports
{

enum class GoodsListId {
    ExpOnDate,
    ExpPast,
    ExpNear,
    ExpInStock,
    MakerGoods,
    MakerStock,
    MakerByWarehouse,
    MakerInWarehouse,
    GroupGoods,
    GroupStock,
    SectionGoods,
    SectionStock,
    MakerModels,
    ItemCard,
    ModelCard,
    BatchCard,
};

// The filter boxes of a page.
enum GoodsListBox {
    GLB_Date = 1,      // DarDate with its calendar box
    GLB_Days = 2,      // T_ROZ
    GLB_Item = 4,      // the item panel's goods with expiry tracking
    GLB_Warehouse = 8, // optional
    GLB_Maker = 16,    // needed
    GLB_Group = 32,    // needed on a group page
    GLB_Section = 64,  // needed
    GLB_WarehouseNeeded = 128,
};

struct GoodsListEntry {
    GoodsListId id;
    int group;     // the bar group, 0..5
    QString entry; // the bar entry's caption
    QString page;  // the page's component name
    QString title; // written into P_ASLY
    QString list;  // GoodsListRows' list; empty for a card
    int boxes;     // GoodsListBox flags
    QVector<gridkit::ReportRows::Column> columns;
    QString layout; // the grid layout's store name after the form's name
    QString base;   // the print template's base name
    QString object; // the template's query object
    QString memo;   // the memo of the chosen name (maker, group, section)
    QString chart;  // the fixed chart template, empty: none
    QString sum;    // the footer total
};

const QVector<GoodsListEntry>& GoodsListEntries();
const GoodsListEntry& goodsListEntry(GoodsListId id);
// The bar's group captions.
QStringList GoodsListGroups();

// "10-003" for "10003": a section code as its templates read it; shorter codes stay as they are.
QString St_Items(const QString& St_Code);

// A page of one list.
class TGoodsListPage : public TTradeReportFrame
{
    Q_OBJECT
public:
    TGoodsListPage(TMSConnection* connection, const QString& userCode, const GoodsListEntry& entry,
                   QWidget* owner);

    const GoodsListEntry& entry() const { return m_entry; }

    QLineEdit* DarDate = nullptr;     // the date of ExpOnDate (the frame's date box)
    QDateEdit* cxDateEdit1 = nullptr; // its Gregorian day
    QSpinBox* T_ROZ = nullptr;        // the days of ExpNear
    QLineEdit* cxMaskEdit1 = nullptr; // today, Solar (ExpPast, ExpNear)
    QLineEdit* cxMaskEdit2 = nullptr; // today, Gregorian
    QComboBox* Warehouse = nullptr;
    QComboBox* Maker = nullptr;
    QComboBox* Group = nullptr;
    QComboBox* Section = nullptr;
    QLabel* L_CODE = nullptr; // the item of ExpInStock (the frame's item labels)
    QLabel* L_NAME = nullptr;
    QAction* ChartAction = nullptr; // "شكل نموداري گزارش" of the export menu

    // Back to the entry's start: boxes emptied (the date today, the days 1), rows stale.
    void reset();
    QString printBase() const override { return m_entry.base; }
    // The chart of the page (a stock page with a chart template): computed first when stale; none on
    // other pages.
    void PrintChart();
    void callPreparePrint(report::TemplatePrintJob& job) { preparePrint(job); }

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    bool has(int box) const { return (m_entry.boxes & box) != 0; }
    QString chosenName() const;

    GoodsListEntry m_entry;
};

// Which sub-page of the model/colour card a tree answer names.
enum class ModelCardPage { None, P_KALA, P_MODEL, P_COLOR };
ModelCardPage modelCardPageOf(const SKalaModelValue& v);

// A card over all warehouses: the item's, its model's or colour's, or an expiry batch's movements with the
// opening balance and the period's totals from MandehKala;1.
class TGoodsCardPage : public TTradeReportFrame
{
    Q_OBJECT
public:
    TGoodsCardPage(TMSConnection* connection, const QString& userCode, const GoodsListEntry& entry,
                   QWidget* owner);

    const GoodsListEntry& entry() const { return m_entry; }
    GoodsListId kind() const { return m_entry.id; }

    QLabel* KCode = nullptr; // the item card's are the frame's item labels
    QLabel* KName = nullptr;
    QLabel* MCode = nullptr;
    QLabel* MName = nullptr;
    QLabel* CCode = nullptr;
    QLabel* CName = nullptr;
    QLabel* LB_BatchNo = nullptr;
    QLabel* Lb_ExpDate = nullptr;
    QLabel* Lb_ManuDate = nullptr;
    QLineEdit* E_MandeAzGhabl = nullptr;
    QLineEdit* EdInput = nullptr;
    QLineEdit* EdOutPut = nullptr;
    QLineEdit* EdMandeh = nullptr;

    ModelCardPage subPage() const { return m_subPage; }
    double openingStock() const { return m_opening; }

    // The bar's choice: the item card clears its item and opens the item panel; the other two the tree
    // picker.
    void chooseSubject();
    // A tree answer: labels, sub-page, dates, then the card.
    void takeModel(const SKalaModelValue& v);
    void takeBatch(const SKalaExpValue& v);

    void View_Cell() override;
    QString printBase() const override { return m_entry.base; }
    void callPreparePrint(report::TemplatePrintJob& job) { preparePrint(job); }

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    engine::Params subjectParams(bool procedure) const;
    void setSubjectDates();

    GoodsListEntry m_entry;
    ModelCardPage m_subPage = ModelCardPage::None;
    double m_opening = 0;
};

class TFRep_KalaVaroius : public QWidget
{
    Q_OBJECT
public:
    TFRep_KalaVaroius(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QTreeWidget* RzGroupBar1 = nullptr;
    QLabel* P_ASLY = nullptr;
    QStackedWidget* PAGE_KOLY = nullptr;
    QPushButton* dxButton4 = nullptr; // "بازگشت  Esc"

    // The bar's entry: its page built or reused, reset, shown, titled.
    void chooseEntry(GoodsListId id);
    // The page shown; none before an entry is chosen.
    TTradeReportFrame* currentPage() const;
    TTradeReportFrame* page(GoodsListId id) const;
    template <typename P> P* pageAs(GoodsListId id) const { return qobject_cast<P*>(page(id)); }
    bool chartShown() const { return m_chartShown; }

private:
    void closeForm();

    TMSConnection* m_connection;
    QString m_userCode;
    QMap<int, TTradeReportFrame*> m_pages;
    bool m_chartShown = false;
};

void registerKalaVariousForm();

} // namespace tradereports
