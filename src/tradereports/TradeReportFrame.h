#pragma once

// The one frame of the trade and stock reports. A report gives its spec (component name, caption, columns,
// sums, the layout file's suffix, the export name, the party and item choices, the goods its item panel
// lists, the documents its rows open) and its rows (computeRows); the frame does the rest: the from-date
// by the family's options and the to-date, their check, the party picker and the item panel with their
// remove buttons, the read-only grid with its filter row, footer sums and the invoice-description preview
// line (F7), the saved column layout per suffix, the search in the result (Shift+F, F6), the four exports,
// printing through a template with the computed rows bound as datasets, and the drill-down to the invoice
// editor, the counter-sale viewer, the warehouse-note editor and the voucher form.

#include "TradeCharts.h"
#include "TradeItemPanel.h"

#include "core/data/ReportDateOptions.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/GridExport.h"
#include "core/ui/InvoiceEditorOpening.h"
#include "core/ui/ReportRows.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TMSConnection;

namespace gridkit
{
class GridFilterRow;
class GridFooter;
} // namespace gridkit

namespace tradereports
{

// What a row's document cells open.
struct TradeDocuments {
    // The invoice editor's kind of the invoice-number column; none: the column opens nothing.
    std::optional<InvoiceEditorKind> invoice;
    // A row whose sale kind (F_Kind) is not the wholesale invoice's is a counter sale: its number opens the
    // counter-sale viewer.
    bool counterSales = false;
    bool noteIsReceipt = false; // the note-number column's note kind
};

struct TradeReportSpec {
    QString formName;   // the component name: one-instance rule, layout files, error log
    QString caption;    // the design caption
    QString exportName; // the export's proposed file name
    reports::ReportOptions dateOptions = reports::ReportOptions::BuySale;
    QVector<gridkit::ReportRows::Column> columns;
    QStringList moneySums;                         // summed as amounts
    QStringList plainSums;                         // summed as amounts without the currency word
    QStringList quantitySums;                      // summed as quantities
    QString countField = QStringLiteral("K_Name"); // the row count under it
    // The preview line under each row (at most 4 lines); empty: no preview, its box and F7.
    QString previewField = QStringLiteral("Note");
    QString searchField = QStringLiteral("K_Name"); // Shift+F and F6 look in it; empty: no search
    bool partyChoice = true;
    bool itemChoice = true;
    bool timeBoxes = false; // from- and to-time boxes beside the dates
    // A report of one date: the from-date is hidden, the to-date box ("تاريخ :") is the date, checked alone
    // with this message.
    QString singleDateRefusal;
    // The dates are optional: the boxes open empty, an empty box is no bound on its side, a typed date that
    // is not valid is refused with the box's message.
    bool openDates = false;
    bool computeOnShow = false; // the rows are computed when the form is first shown
    bool charts = false; // the chart levels and their status bar (chartSpec says which fits the filter)
    TPartyKindFilter partyPreset = PKF_All;
    bool partyIsSeller = false;      // the party's account under the creditors' heading, else the debtors'
    bool itemKeysFirst = false;      // the item's keys are Ctrl+1 / Ctrl+2 (a report without a party choice)
    bool cancelEmptiesParty = false; // a cancelled party pick empties the party (all parties)
    TradeGoodsList goods = TradeGoodsList::ActiveGoods;
    // What the item panel says when it is asked to choose from an empty list; empty: its own text. The panel
    // then closes unless noGoodsKeepsPanel.
    QString noGoodsRefusal;
    bool noGoodsKeepsPanel = false;
    // The date boxes' refusals; empty: the reports' shared texts.
    QString startDateRefusal, endDateRefusal;
    TradeDocuments documents;
    QString invoiceField = QStringLiteral("NuFactor");
    QString noteField = QStringLiteral("NuGhabz");
    QString voucherField = QStringLiteral("NuSanad");
};

class TTradeReportFrame : public QWidget
{
    Q_OBJECT
public:
    TTradeReportFrame(TMSConnection* connection, const QString& userCode, TradeReportSpec spec,
                      QWidget* owner);
    ~TTradeReportFrame() override;

    // The filters changed since the rows were computed; printing computes first while it is set.
    bool TEST_MOD = true;
    QString FindKCode;
    bool NewSearch = true;

    QLineEdit* AzEdit = nullptr; // Solar "yyyy/mm/dd"
    QLineEdit* TaEdit = nullptr;
    QLineEdit* AzTime = nullptr; // "hh:mm:ss", with timeBoxes
    QLineEdit* TaTime = nullptr;
    QLabel* Label2 = nullptr;  // party code
    QLabel* Label4 = nullptr;  // party name
    QLabel* Label11 = nullptr; // item code
    QLabel* Label9 = nullptr;  // item name
    QToolButton* SB_DelG = nullptr;
    QToolButton* SB_DelK = nullptr;
    QPushButton* BtnCompute = nullptr; // "محاسبه مقادیر  F5"
    QTableView* cxGrid1 = nullptr;
    gridkit::GridFilterRow* FilterRow = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QCheckBox* CheckPreview = nullptr; // "(F7) نمایش شرح فاکتور"
    TradeItemPanel* Pkala = nullptr;
    QWidget* cxHeader1 = nullptr; // the clickable key strip
    QToolButton* BtnPrint = nullptr;
    QPushButton* BtnBack = nullptr;
    QStackedWidget* Levels = nullptr; // the table level, then the chart level with charts
    TradeCharts* Charts = nullptr;    // with charts

    gridkit::ReportRows& rows() const { return *m_rows; }
    const TradeReportSpec& spec() const { return m_spec; }
    // The heading whose account the party label takes, where the form's kind decides it.
    void setPartyIsSeller(bool seller) { m_spec.partyIsSeller = seller; }

    // F5: the rights of the filters, the dates (and the form's own checks), then the rows; false when
    // refused.
    bool Compute();
    // Ctrl+1 / Ctrl+2: the party picker with the form's preset, or every party.
    void Select_Guys();
    void removeParty();
    // Ctrl+3 / Ctrl+4: the item panel, or every item.
    void Select_Kala();
    void removeItem();
    // Shift+F: asks for the text; F6: the next match.
    void SearchItem();
    void Search(const QString& text);
    void FindNext();
    // F7.
    void togglePreview();
    // Ctrl+P: the template of printBase() over what preparePrint binds; sendFax: to the fax instead.
    virtual void Print(bool sendFax = false);
    // The dates of the boxes that hold one: the text objects with the Solar texts, the variables with the
    // days, under the template's names.
    void bindDateBounds(report::TemplatePrintJob& job, const QString& fromName, const QString& toName) const;
    // What Ctrl+P binds for the current rows and filters, without printing.
    void printJobOf(report::TemplatePrintJob& job) { preparePrint(job); }
    // Computes first while TEST_MOD; false, after telling the user, when there is nothing to print.
    bool readyToPrint();
    bool ExportGrid(gridkit::GridExportFormat format);
    // Double click and "+": what the focused cell names.
    virtual void View_Cell();
    virtual void show_Details(const QString& SH_Factor, const QString& SH_Ghabz, const QString& SH_SANAD,
                              int row);

    // The chosen party and item codes; empty for all.
    QString partyCode() const;
    QString itemCode() const;
    // The dates as the server takes them (none for an invalid box, which the check refuses first).
    QDate fromDate() const;
    QDate toDate() const;
    // A date box's day; none for an empty box (with openDates, no bound).
    std::optional<QDate> dateBound(const QLineEdit* box) const;
    // The computed rows the grid's filter row leaves, in the grid's order.
    engine::ResultSet shownRows() const;
    // A time box's text, none when it holds no time.
    std::optional<QString> timeOf(const QLineEdit* box) const;
    // The row of rows() a grid index stands for.
    int rowOf(const QModelIndex& gridIndex) const;

    // The export's proposed file name; the report's own unless the form's kind names its own.
    virtual QString exportName() const { return m_spec.exportName; }
    // The template's base name for the current filters and view.
    virtual QString printBase() const = 0;
    // A fixed file of the report folder ("RepMaker.fr3") Ctrl+P prints without the template choice; empty:
    // the choice of printBase().
    virtual QString fixedPrintFile() const { return {}; }

    // The layout file's suffix: each suffix keeps its own file.
    void setLayoutSuffix(const QString& suffix) { m_layoutSuffix = suffix; }
    QString layoutSuffix() const { return m_layoutSuffix; }
    void restoreLayout();
    void storeLayout();

    // A read-only amount box with its caption, laid into `row` (the invoice totals under a grid).
    QLineEdit* addTotalBox(QHBoxLayout& row, const QString& caption);
    // The invoices' own totals under a report of their lines: discounts, tax, additions, deductions and,
    // where the kind has them, expenses; a row of boxes under the grid, filled from Summary_Rep_Factor's row.
    struct InvoiceTotalBoxes {
        QLineEdit* discount = nullptr;
        QLineEdit* tax = nullptr;
        QLineEdit* additions = nullptr;
        QLineEdit* deductions = nullptr;
        QLineEdit* expenses = nullptr; // none for a kind without expenses
    };
    InvoiceTotalBoxes addInvoiceTotalBoxes(bool expenses);
    static void showInvoiceTotals(const InvoiceTotalBoxes& boxes, const engine::ResultSet& summary);
    // Adds a section to the key strip.
    void addHeaderSection(const QString& text, std::function<void()> action);
    // The layout a form adds its own boxes to (above the grid).
    QHBoxLayout* filterStrip() const { return m_strip; }
    QVBoxLayout* bodyLayout() const { return m_bodyLayout; }

protected:
    // The form's right for the current filters; false after telling the user.
    virtual bool checkRights() { return true; }
    // The form's own checks after the dates; false after telling the user (and focusing the box).
    virtual bool checkFilters() { return true; }
    // The warehouse whose stock the item panel lists instead of the report's goods; empty: the report's
    // goods.
    virtual QString itemWarehouse() const { return {}; }
    virtual engine::ResultSet computeRows() = 0;
    virtual void afterCompute() {}
    // What the form adds to the print job (its datasets named as its templates read them); the frame binds
    // nothing itself.
    virtual void preparePrint(report::TemplatePrintJob& job) = 0;
    // After a party or item was chosen or removed.
    virtual void choiceChanged() {}
    // The chart level that fits the filter; none where a chart means nothing.
    virtual std::optional<TradeChartSpec> chartSpec() const { return std::nullopt; }

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    TMSConnection* m_connection;
    QString m_userCode;

private:
    QString checkedDateText(const QLineEdit* box) const;
    void setPanelOpen(bool open);
    void centrePanel();

    TradeReportSpec m_spec;
    gridkit::ReportRows* m_rows = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QHBoxLayout* m_strip = nullptr;
    QHBoxLayout* m_headerLayout = nullptr;
    QString m_layoutSuffix;
    bool m_shown = false;
};

// A double click on any of the widgets runs `action` (the choice labels open their pickers).
void onDoubleClicks(std::initializer_list<QWidget*> widgets, std::function<void()> action);

// A key pressed in the widget runs its action instead of reaching the widget.
void onKeys(QWidget* widget, std::initializer_list<std::pair<int, std::function<void()>>> actions);

// Messages of the frame.
QString NoSearchRowsText();     // "هيچ موردي براي جستجو وجود ندارد"
QString SearchNotFoundText();   // "آيتم مورد نظر يافت نشد"
QString SearchNoFurtherText();  // "آيتم مورد نظر ديگر يافت نشد"
QString EmptyPartyChoiceText(); // "لطفا" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"
// The wholesale invoice's sale kind, "ف.عمده".
QString WholesaleSaleKind();

} // namespace tradereports
