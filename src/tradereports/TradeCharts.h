#pragma once

// The chart levels of a trade report: a column diagram of the computed rows over the grid's place, and
// the status bar under it (a text panel, "سطری", "نموداری", the categories per page and the diagram type).
// The frame owns one when its spec asks for charts; the form says which chart fits its filter.

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QStackedWidget;
class QWidget;

namespace gridkit
{
class ReportRows;
}

namespace tradereports
{

// One chart level: a column per row, named by a field, with one series of an amount field.
struct TradeChartSpec {
    QString categoryField; // "K_Name"
    QString valueField;    // "PriceKoll", in ten-thousandths
    QString seriesCaption; // "جمع کل"
    // Further series beside the first (a column per month): their fields and captions.
    QVector<std::pair<QString, QString>> moreSeries;
    bool quantities = false; // the values are quantities as they stand, not ten-thousandths
};

enum class TradeDiagram { Column, Bar, Line, Pie };

class TradeCharts : public QObject
{
    Q_OBJECT
public:
    // levels: the stack whose first page is the table level; the chart level is added to it. bar: the
    // status bar's parent (laid out by the caller).
    TradeCharts(const gridkit::ReportRows& rows, QStackedWidget& levels, QWidget* bar);

    QWidget* StatusBar = nullptr;
    QLabel* TextPanel = nullptr;
    QPushButton* BtnRows = nullptr;       // "سطری"
    QPushButton* BtnChart = nullptr;      // "نموداری"
    QSpinBox* txtCountCategory = nullptr; // " : تعداد اطلاعات در صفحه", 0 to 100, start 50
    QComboBox* DiagramType = nullptr;
    QChartView* ChartView = nullptr;
    QScrollBar* Pages = nullptr; // the first category shown, when more than a page

    // The chart of the filter, none where a chart means nothing.
    void setChartOf(std::function<std::optional<TradeChartSpec>()> chartOf)
    {
        m_chartOf = std::move(chartOf);
    }

    bool chartShown() const { return m_shown.has_value(); }
    // "نموداری": no rows, or no chart for the filter, are told in a plain message box; otherwise the
    // chart level replaces the table level. False when told.
    bool showChart();
    // "سطری": back to the table level, the chart unbound.
    void showRows();
    // The rows changed: a shown chart is drawn again from them.
    void rowsChanged();
    void setDiagram(TradeDiagram diagram);
    TradeDiagram diagram() const;
    // The categories per page (0: all).
    int categoriesPerPage() const;
    void setCategoriesPerPage(int count);
    void setStatusText(const QString& text);
    // Above 800 pixels the text panel takes the width less 410.
    void fitWidth(int clientWidth);

    // What the chart shows now: its categories and values (whole currency units), for a look without
    // drawing.
    QStringList shownCategories() const;
    QList<double> shownValues() const; // of the first series
    QStringList shownSeries() const;   // the captions of every series

private:
    void draw();
    void setButtons();

    const gridkit::ReportRows& m_rows;
    QStackedWidget& m_levels;
    std::function<std::optional<TradeChartSpec>()> m_chartOf;
    std::optional<TradeChartSpec> m_shown;
    QStringList m_categories;
    QList<double> m_values;
};

// "اطلاعاتی برای نمایش نموداری وجود ندارد"
QString NoChartRowsText();
// "در این حالت نمودار معانی واقعی ندارد"
QString NoChartMeaningText();

} // namespace tradereports
