/*
 * Compares invoices month by month in a grid and a chart whose columns are known only once the
 * answer has arrived. The two button groups and the filters feed computeRows; afterCompute then
 * takes the month names from the answer, rebuilds the grid columns and footer sums, and keeps the
 * names in m_months. chartSpec builds its series from that same list, so grid and chart show the
 * same months. The id of the checked measure decides throughout whether values are treated as
 * quantities or as money.
 */
#include "UMonthLy_BuySell.h"

#include "TradeGoodsFilters.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridPages.h"

#include <QButtonGroup>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// Used for the empty grid at the start and again before the months are added. Its length must
// agree with the mid(3) in afterCompute.
QVector<gridkit::ReportRows::Column> monthlyNameColumns()
{
    return {{u"T_Name"_s, u"نام شخض"_s, K::Text},
            {u"K_Code"_s, u"کد کالا"_s, K::Code},
            {u"K_Name"_s, u"نام کالا"_s, K::Text}};
}

TradeReportSpec monthlySpec()
{
    TradeReportSpec s;
    s.formName = u"FMonthLy_BuySell"_s;
    s.caption = u"مقايسه ماهيانه خريد و فروش"_s;
    s.exportName = u"مقايسه ماهيانه خريد و فروش"_s;
    s.columns = monthlyNameColumns();
    // The count, preview and search fields are emptied, so this report names no column for them.
    s.countField.clear();
    s.previewField.clear();
    s.searchField.clear();
    s.charts = true;
    s.partyPreset = PKF_All;
    return s;
}

// Each button's id is its place in the captions, and computeRows sends that id as the parameter,
// so the order of the captions is part of the call.
QButtonGroup* monthlyChoices(QWidget* parent, QHBoxLayout* into, const QString& title,
                             const QStringList& captions)
{
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], box);
        group->addButton(b, i);
        row->addWidget(b);
    }
    // The first choice is checked from the start, so description() can use checkedButton() without
    // a null test. The list of captions must therefore not be empty.
    group->button(0)->setChecked(true);
    into->addWidget(box);
    return group;
}

} // namespace

QString solarMonthCaption(const QString& column)
{
    static const char* const names[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                        "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};
    // The month is looked for as a slash and two digits, padded with a zero: "1403/12" matches
    // only "/12", at m = 12, and takes the last name, names[11]. The padding keeps month 1 from
    // matching months 10 to 12.
    for (int m = 1; m <= 12; ++m)
        if (column.contains(u"/%1"_s.arg(m, 2, 10, QLatin1Char('0'))))
            return QString::fromUtf8(names[m - 1]);
    return QString();
}

TFMonthLy_BuySell::TFMonthLy_BuySell(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, monthlySpec(), owner)
{
    setLayoutSuffix(u"cxGrid1"_s);
    auto* choices = new QHBoxLayout;
    Rz_SKind = monthlyChoices(this, choices, u"انتخاب نوع فاکتور"_s,
                              {u"خريد"_s, u"فروش "_s, u"برگشت از خريد"_s, u"برگشت از فروش"_s});
    RZ_GKind = monthlyChoices(this, choices, u"انتخاب مبناي گروه بندي"_s,
                              {u"تعداد"_s, u"قيمت واحد"_s, u"جمع مبلغ"_s});
    choices->addStretch();
    // The fixed positions 1 and 2 put the kind and measure choices directly above the goods
    // filters.
    bodyLayout()->insertLayout(1, choices);
    auto* goods = new QHBoxLayout;
    Filters = new TradeGoodsFilters(connection->engineConnection(), this, *goods, {});
    goods->addStretch();
    bodyLayout()->insertLayout(2, goods);
    // A key in a goods box whose list is closed goes on to the next box, from the maker to the from-date.
    Filters->setKeyOrder(AzEdit, true);

    // A new measure or kind is described and computed at once.
    for (QButtonGroup* g : {Rz_SKind, RZ_GKind})
        connect(g, &QButtonGroup::idClicked, this, [this] {
            // The text is renewed before Compute, so the status bar names the new choice while the
            // rows are being fetched; afterCompute sets it once more.
            Charts->setStatusText(description());
            TEST_MOD = true;
            Compute();
        });
    // Changing a goods filter only raises TEST_MOD; the rows follow at the next Compute, for
    // example from SpeedButton8.
    connect(Filters, &TradeGoodsFilters::changed, this, [this] { TEST_MOD = true; });
    connect(Filters->SpeedButton8, &QToolButton::clicked, this, [this] { Compute(); });
}

// Fills the status text as soon as the form appears, before anything has been computed.
void TFMonthLy_BuySell::showEvent(QShowEvent* event)
{
    TTradeReportFrame::showEvent(event);
    Charts->setStatusText(description());
}

QString TFMonthLy_BuySell::description() const
{
    // The four texts go into one arg call, which replaces all places in a single pass, so a
    // percent sign within a text is not taken for another place.
    return u"مقایسه ماهیانه خرید و فروش بر مبنای گروه بندی %1 و از تاریخ %2 تا تاریخ %3 و نوع فاکتور %4"_s
        .arg(RZ_GKind->checkedButton()->text(), AzEdit->text(), TaEdit->text(),
             Rz_SKind->checkedButton()->text());
}

engine::ResultSet TFMonthLy_BuySell::computeRows()
{
    // Kind, measure and both dates are sent in every call; the filters below are added only when
    // they hold a value.
    engine::Params p{{u"S_Kind"_s, Rz_SKind->checkedId()},
                     {u"G_Kind"_s, RZ_GKind->checkedId()},
                     {u"AzDate"_s, fromDate()},
                     {u"TaDate"_s, toDate()}};
    if (!partyCode().isEmpty())
        p.insert(u"G_Code"_s, partyCode());
    if (!itemCode().isEmpty())
        p.insert(u"K_Code"_s, itemCode());
    // The section goes with its group: an emptied group leaves no section in the call.
    if (const auto g = Filters->group())
        p.insert(u"K_Group"_s, *g);
    if (const auto s = Filters->section())
        p.insert(u"K_GroupItem"_s, *s);
    if (const auto m = Filters->maker())
        p.insert(u"K_Sazandeh"_s, *m);
    const engine::ProcResult r = m_connection->engineConnection().call(u"MonthLy_BuySell;1"_s, p);
    return r.resultSets.value(0);
}

void TFMonthLy_BuySell::afterCompute()
{
    // The columns are the answer's: the three names, then its months.
    const engine::ResultSet answer = rows().rows();
    // Everything after the three name columns is a month: an answer with the names, "1403/01" and
    // "1403/02" leaves two entries. An answer of three columns or fewer leaves the list empty, and
    // then there is no chart.
    m_months = answer.columns.mid(3);
    QVector<gridkit::ReportRows::Column> columns = monthlyNameColumns();
    // Measure 0 is the quantity; 1 and 2, unit price and amount, are both shown and summed as
    // money.
    const bool money = RZ_GKind->checkedId() != 0;
    for (const QString& m : std::as_const(m_months))
        columns.push_back({m, m, money ? K::Money : K::Quantity});
    // The answer is handed over together with the columns, so its rows are laid out under the new
    // months.
    rows().setColumns(columns, answer);
    gridkit::setColumnKeys(*cxGrid1, rows().fields());
    // The sums of the previous answer go first, as its months may no longer be columns; the footer
    // is recomputed once after all new sums are added.
    Footer->removeSums();
    for (const QString& m : std::as_const(m_months))
        Footer->addSum(m, money ? gridkit::SumKind::Money : gridkit::SumKind::Quantity);
    Footer->recompute();
    // Only now do the month columns exist, so a saved layout can be applied to them.
    restoreLayout();
    Charts->setStatusText(description());
}

std::optional<TradeChartSpec> TFMonthLy_BuySell::chartSpec() const
{
    if (m_months.isEmpty())
        return std::nullopt;
    // The first month is the main series and the rest are added to it: three months give one main
    // and two more. The index 0 relies on the empty test above.
    TradeChartSpec s{u"K_Name"_s, m_months[0], solarMonthCaption(m_months[0])};
    for (int i = 1; i < m_months.size(); ++i)
        s.moreSeries.push_back({m_months[i], solarMonthCaption(m_months[i])});
    s.quantities = RZ_GKind->checkedId() == 0;
    return s;
}

// The argument has no effect here.
void TFMonthLy_BuySell::Print(bool)
{
    if (!readyToPrint())
        return;
    // The view shown goes to A4: the chart as drawn on one page (turned, as a chart is wide), or the
    // grid over pages with its header row on each.
    const QString title = monthlySpec().caption;
    // The chart pointer is tested as well as the shown state, because it is dereferenced just
    // below.
    if (Charts->chartShown() && Charts->ChartView) {
        gridkit::showReportPreview(
            gridkit::widgetPage(*Charts->ChartView, title, gridkit::GridPageSetup::a4(true)), title);
        return;
    }
    gridkit::GridPageSetup setup = gridkit::GridPageSetup::a4();
    setup.header = title;
    gridkit::showGridPagesPreview(*cxGrid1, setup, title);
}

void registerMonthlyForms()
{
    RegisterFormClass(u"TFMonthLy_BuySell"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFMonthLy_BuySell(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
