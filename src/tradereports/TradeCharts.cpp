/*
 * Adds a chart page to a report's stack of pages and a bar of controls that switch between rows
 * and chart. showChart takes a specification from m_chartOf and keeps it in m_shown; while that is
 * set, draw() rebuilds the whole chart from the report's rows, and without it draw() does nothing.
 * A change of page, page size or diagram type leads back to draw(), as does rowsChanged. showRows
 * clears m_shown and drops the chart with its values.
 */
#include "TradeCharts.h"

#include "base/Currency.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ReportRows.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tradereports
{

QString NoChartRowsText()
{
    return u"اطلاعاتی برای نمایش نموداری وجود ندارد"_s;
}

QString NoChartMeaningText()
{
    return u"در این حالت نمودار معانی واقعی ندارد"_s;
}

namespace
{

// The status text: as wide as the bar leaves it, a text longer than that cut with an ellipsis (the whole
// text stays the label's text and its tool tip), never drawn under the buttons beside it.
class StatusTextLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // No width of its own in either hint, so a long text cannot widen the bar or push the buttons
    // out; the height stays the label's.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    // Replaces the label's own painting so that just the drawn text is shortened. The alignment is
    // mirrored by hand for right-to-left layouts.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect box = contentsRect();
        painter.drawText(box, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                         fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
};

} // namespace

// The stack is the parent, so this object goes with it. The table's page must already be in
// `levels`, because the chart page is addressed as index 1 and the table as index 0. `rows` is
// kept by reference and has to outlive the object.
TradeCharts::TradeCharts(const gridkit::ReportRows& rows, QStackedWidget& levels, QWidget* bar)
    : QObject(&levels), m_rows(rows), m_levels(levels)
{
    auto* chartLevel = new QWidget(&levels);
    auto* chartLayout = new QVBoxLayout(chartLevel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    ChartView = new QChartView(chartLevel);
    ChartView->setObjectName(u"ChartView"_s);
    ChartView->setRenderHint(QPainter::Antialiasing);
    chartLayout->addWidget(ChartView, 1);
    Pages = new QScrollBar(Qt::Horizontal, chartLevel);
    Pages->setObjectName(u"ChartPages"_s);
    Pages->hide();
    chartLayout->addWidget(Pages);
    levels.addWidget(chartLevel);

    StatusBar = new QWidget(bar);
    StatusBar->setObjectName(u"ChartStatusBar"_s);
    auto* layout = new QHBoxLayout(StatusBar);
    layout->setContentsMargins(0, 0, 0, 0);
    TextPanel = new StatusTextLabel(StatusBar);
    TextPanel->setObjectName(u"ChartText"_s);
    layout->addWidget(TextPanel, 1);
    BtnRows = new QPushButton(u"سطری"_s, StatusBar);
    BtnChart = new QPushButton(u"نموداری"_s, StatusBar);
    layout->addWidget(BtnRows);
    layout->addWidget(BtnChart);
    layout->addWidget(new QLabel(u" : تعداد اطلاعات در صفحه"_s, StatusBar));
    txtCountCategory = new QSpinBox(StatusBar);
    // Zero is allowed and means all rows on one page.
    txtCountCategory->setRange(0, 100);
    txtCountCategory->setValue(50);
    layout->addWidget(txtCountCategory);
    DiagramType = new QComboBox(StatusBar);
    // The order must stay that of TradeDiagram, since the index is cast to and from it.
    DiagramType->addItems({u"ستونی"_s, u"میله ای افقی"_s, u"خطی"_s, u"دایره ای"_s});
    layout->addWidget(DiagramType);
    setButtons();

    connect(BtnChart, &QPushButton::clicked, this, [this] { showChart(); });
    connect(BtnRows, &QPushButton::clicked, this, [this] { showRows(); });
    connect(txtCountCategory, &QSpinBox::valueChanged, this, [this] { draw(); });
    connect(DiagramType, &QComboBox::currentIndexChanged, this, [this] { draw(); });
    connect(Pages, &QScrollBar::valueChanged, this, [this] { draw(); });
}

// Leaves the current page as it is and returns false when there are no rows or the report has no
// chart for its present state, after telling the user which.
bool TradeCharts::showChart()
{
    if (m_rows.rowCount() == 0) {
        ShowInfoMessage(NoChartRowsText());
        return false;
    }
    // An unset m_chartOf counts the same as one that returns nothing.
    const std::optional<TradeChartSpec> chart = m_chartOf ? m_chartOf() : std::nullopt;
    if (!chart) {
        ShowInfoMessage(NoChartMeaningText());
        return false;
    }
    // Set before the scroll bar moves: a change of its value draws at once and must find the new
    // specification.
    m_shown = chart;
    Pages->setValue(0);
    m_levels.setCurrentIndex(1);
    // Needed even after setValue, which emits nothing when the bar already stood at 0.
    draw();
    setButtons();
    return true;
}

void TradeCharts::showRows()
{
    m_shown.reset();
    m_levels.setCurrentIndex(0);
    // Unbound: the chart keeps no rows while the table is shown.
    QChart* old = ChartView->chart();
    ChartView->setChart(new QChart);
    delete old;
    m_categories.clear();
    m_values.clear();
    setButtons();
}

// Nothing here listens to the rows, so the report has to call this after changing them. While the
// table is shown it does nothing.
void TradeCharts::rowsChanged()
{
    if (!m_shown)
        return;
    // The filter may now have another chart, or none.
    const std::optional<TradeChartSpec> chart = m_chartOf ? m_chartOf() : std::nullopt;
    // Falls back to the table without a message, unlike showChart.
    if (!chart || m_rows.rowCount() == 0)
        return showRows();
    m_shown = chart;
    // The old position belonged to the former rows, so the new ones start at the first.
    Pages->setValue(0);
    draw();
}

void TradeCharts::setButtons()
{
    const bool shown = chartShown();
    BtnChart->setEnabled(!shown);
    BtnRows->setEnabled(shown);
    txtCountCategory->setEnabled(shown);
    DiagramType->setEnabled(shown);
}

void TradeCharts::setDiagram(TradeDiagram diagram)
{
    DiagramType->setCurrentIndex(int(diagram));
}

TradeDiagram TradeCharts::diagram() const
{
    // A box with no current entry has index -1, taken here as the first type.
    return TradeDiagram(std::max(0, DiagramType->currentIndex()));
}

int TradeCharts::categoriesPerPage() const
{
    return txtCountCategory->value();
}

void TradeCharts::setCategoriesPerPage(int count)
{
    txtCountCategory->setValue(count);
}

void TradeCharts::setStatusText(const QString& text)
{
    TextPanel->setText(text);
    TextPanel->setToolTip(text);
}

void TradeCharts::fitWidth(int clientWidth)
{
    // At most the width less 410; the buttons beside it keep their room when they need more.
    if (clientWidth > 800) {
        // A width of 1000 allows the text 590; at 800 or less the limit is lifted.
        TextPanel->setMinimumWidth(0);
        TextPanel->setMaximumWidth(clientWidth - 410);
    } else {
        TextPanel->setMinimumWidth(0);
        TextPanel->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

QStringList TradeCharts::shownCategories() const
{
    return m_categories;
}

QList<double> TradeCharts::shownValues() const
{
    return m_values;
}

// Names the first series, then the additional ones, in the order draw() uses; empty while no chart
// is shown.
QStringList TradeCharts::shownSeries() const
{
    QStringList out;
    if (!m_shown)
        return out;
    out << m_shown->seriesCaption;
    for (const auto& s : m_shown->moreSeries)
        out << s.second;
    return out;
}

// Builds a new chart each time and puts it in place of the old one. The work falls in three steps:
// set the scroll bar, collect the page's categories and values, then create the series and axes
// for the chosen type.
void TradeCharts::draw()
{
    if (!m_shown)
        return;
    const int total = m_rows.rowCount();
    // With 0 per page, `total` makes one page of everything.
    const int perPage = categoriesPerPage() > 0 ? categoriesPerPage() : total;
    // The scroll bar pages through the categories when they are more than a page.
    {
        // A smaller range can move the bar's value, whose signal would call draw() again from
        // within itself.
        const QSignalBlocker block(Pages);
        // The bar's value is the index of the first row shown, not a page number. With 120 rows
        // and 50 a page it runs from 0 to 70, and 70 shows rows 70 to 119, so the last page is
        // full.
        Pages->setRange(0, std::max(0, total - perPage));
        Pages->setPageStep(std::max(1, perPage));
    }
    Pages->setVisible(total > perPage);
    const int first = std::min(Pages->value(), std::max(0, total - perPage));
    m_categories.clear();
    m_values.clear();
    QVector<std::pair<QString, QString>> series{{m_shown->valueField, m_shown->seriesCaption}};
    series += m_shown->moreSeries;
    // One list per series, each parallel to m_categories.
    QVector<QList<double>> values(series.size());
    const auto valueOf = [this](int row, const QString& field) {
        const QVariant v = m_rows.value(row, field);
        // Quantities are read as they are; amounts are stored as raw integers and go through
        // Currency to become the shown number.
        return m_shown->quantities ? v.toDouble() : Currency::fromRaw(v.toLongLong()).toDouble();
    };
    // Starts at 1 so that the axis keeps a height when all values are zero. It grows to the
    // highest value of any series on this page, so the scale can change from page to page.
    double top = 1.0;
    for (int r = first; r < std::min(total, first + perPage); ++r) {
        m_categories << m_rows.value(r, m_shown->categoryField).toString();
        for (int s = 0; s < series.size(); ++s) {
            values[s] << valueOf(r, series[s].first);
            top = std::max(top, values[s].last());
        }
    }
    // shownValues() reports the first series only; `series` has at least that one.
    m_values = values[0];

    auto* chart = new QChart;
    chart->setLocalizeNumbers(false);
    const TradeDiagram kind = diagram();
    if (kind == TradeDiagram::Pie) {
        // A pie shows the first series only.
        auto* pie = new QPieSeries;
        pie->setName(m_shown->seriesCaption);
        // A slice cannot be negative, so a value such as -5 counts as 0.
        for (int i = 0; i < m_categories.size(); ++i)
            pie->append(m_categories[i], std::max(0.0, m_values[i]));
        chart->addSeries(pie);
    } else if (kind == TradeDiagram::Line) {
        auto* axisX = new QBarCategoryAxis;
        axisX->append(m_categories);
        chart->addAxis(axisX, Qt::AlignBottom);
        auto* axisY = new QValueAxis;
        axisY->setRange(0, top);
        axisY->setLabelFormat(m_shown->quantities ? u"%.1f"_s : u"%.0f"_s);
        chart->addAxis(axisY, Qt::AlignLeft);
        for (int s = 0; s < series.size(); ++s) {
            auto* line = new QLineSeries;
            line->setName(series[s].second);
            // The category axis centres its categories on 0, 1, 2 and so on, so the index as x
            // puts each point over its category.
            for (int i = 0; i < values[s].size(); ++i)
                line->append(i, values[s][i]);
            // The series and both axes must be in the chart before attachAxis can link them.
            chart->addSeries(line);
            line->attachAxis(axisX);
            line->attachAxis(axisY);
        }
    } else {
        // Bar is the horizontal form; what is neither pie, line nor bar is drawn as columns.
        QAbstractBarSeries* bars = kind == TradeDiagram::Bar
                                       ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                       : static_cast<QAbstractBarSeries*>(new QBarSeries);
        for (int s = 0; s < series.size(); ++s) {
            // One set per series, so that a category shows its series side by side.
            auto* set = new QBarSet(series[s].second);
            for (double v : std::as_const(values[s]))
                *set << v;
            bars->append(set);
        }
        chart->addSeries(bars);
        auto* categories = new QBarCategoryAxis;
        categories->append(m_categories);
        auto* amounts = new QValueAxis;
        amounts->setRange(0, top);
        amounts->setLabelFormat(m_shown->quantities ? u"%.1f"_s : u"%.0f"_s);
        // Horizontal bars swap the sides: categories on the left, amounts at the bottom.
        chart->addAxis(categories, kind == TradeDiagram::Bar ? Qt::AlignLeft : Qt::AlignBottom);
        chart->addAxis(amounts, kind == TradeDiagram::Bar ? Qt::AlignBottom : Qt::AlignLeft);
        bars->attachAxis(categories);
        bars->attachAxis(amounts);
    }
    QChart* old = ChartView->chart();
    // setChart takes ownership of the new chart and releases the old one to the caller, so the old
    // one is deleted here, once the view no longer uses it.
    ChartView->setChart(chart);
    delete old;
}

} // namespace tradereports
