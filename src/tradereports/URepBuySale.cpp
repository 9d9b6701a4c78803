/*
 * Lists purchase or sale lines and their returns for a period, with one class serving four kinds
 * whose differences sit in a BuySaleMember record. The chosen party and item give a mode, and the
 * radio buttons choose between single lines and totals; together they select access rights,
 * parameters, columns, captions and templates. computeRows fetches the lines and a one-row
 * summary, afterCompute shows the totals and adjusts the grid, and printing reuses both results
 * without querying again. Ticked lines can also be handed to a separately registered due-date
 * averaging operation.
 */
#include "URepBuySale.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/InvoiceEditorOperations.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// The grid's columns, the first at the right.
QVector<gridkit::ReportRows::Column> buySaleColumns(const BuySaleMember& m)
{
    // The order of the pushes is the column order, so the optional columns are added at their
    // place between the fixed blocks rather than at the end.
    QVector<gridkit::ReportRows::Column> c;
    if (m.saleExtras)
        c.push_back({u"F_Kind"_s, u"نوع فروش"_s, K::Text});
    c += {{u"NuGhabz"_s, u"ش قبض"_s, K::Integer}, {u"NuFactor"_s, u"ش فاکتور"_s, K::Integer},
          {u"NuSanad"_s, u"ش سند"_s, K::Integer}, {u"shdate"_s, u"تاريخ"_s, K::Code},
          {u"A_Name"_s, u"نام انبار"_s, K::Text}, {u"K_Code"_s, u"کد کالا"_s, K::Code},
          {u"K_Name"_s, u"نام کالا"_s, K::Text}};
    if (m.itemDescription)
        c.push_back({u"KDesc"_s, u"شرح کالا"_s, K::Text});
    c += {{u"T_Name"_s, u"نام شخص"_s, K::Text},
          {u"Note"_s, u"شرح"_s, K::Text},
          {u"Qty"_s, u"تعداد"_s, K::Quantity},
          {u"Price"_s, u"في"_s, K::Money},
          {u"Takhfif"_s, u"تخفيف"_s, K::Money},
          {u"Tax"_s, u"ماليات"_s, K::Money},
          {u"PriceKoll"_s, u"جمع مبلغ"_s, K::Money},
          {QLatin1String(m.computedField), m.computedCaption, K::Money},
          {u"RefNu"_s, u"شماره مرجع"_s, K::Code},
          {u"RefShDate"_s, u"تاريخ مرجع"_s, K::Code},
          {u"RefNote"_s, u"شرح مرجع"_s, K::Text}};
    // Only kinds with expenses get the tick column; computeRows still adds a Sel cell to the rows
    // of every kind.
    if (m.expenses)
        c.push_back({u"Sel"_s, u"انتخاب"_s, K::Check});
    return c;
}

// Translates the member record into the settings of the base frame. Tax and the computed column
// are summed only for kinds with sale extras.
TradeReportSpec buySaleSpec(const BuySaleMember& m)
{
    TradeReportSpec s;
    s.formName = QLatin1String(m.componentName);
    s.caption = m.caption;
    s.exportName = m.exportName;
    s.columns = buySaleColumns(m);
    s.moneySums = {u"PriceKoll"_s, u"Takhfif"_s};
    if (m.saleExtras)
        s.moneySums << u"Tax"_s << QLatin1String(m.computedField);
    s.quantitySums = {u"Qty"_s};
    s.timeBoxes = m.saleExtras;
    s.charts = true;
    s.partyPreset = m.seller ? PKF_Sellers : PKF_Buyers;
    s.partyIsSeller = m.seller;
    s.documents.invoice = m.invoice;
    s.documents.counterSales = m.saleExtras;
    s.documents.noteIsReceipt = m.noteIsReceipt;
    return s;
}

} // namespace

// The base class is constructed before m_member, so its argument has to call buySaleMember itself;
// using m_member there would read an object not yet initialised.
TFRepBuySale::TFRepBuySale(TMSConnection* connection, const QString& userCode, BuySaleKind kind,
                           QWidget* owner)
    : TTradeReportFrame(connection, userCode, buySaleSpec(buySaleMember(kind)), owner),
      m_member(buySaleMember(kind))
{
    // Matches the line view checked below; afterCompute switches the suffix to "Sum" or "All"
    // after each computation.
    setLayoutSuffix(u"All"_s);
    auto* views = new QHBoxLayout;
    RadioGroup1 = new QButtonGroup(this);
    for (const auto& [caption, id] : {std::pair{u"همه داده ها"_s, 0}, std::pair{u"بصورت سرجمع"_s, 1}}) {
        auto* b = new QRadioButton(caption, this);
        RadioGroup1->addButton(b, id);
        views->addWidget(b);
    }
    RadioGroup1->button(0)->setChecked(true);
    views->addStretch();
    if (m_member.expenses) {
        BtnAverage = new QPushButton(u"راس گيري کالاها"_s, this);
        views->addWidget(BtnAverage);
        connect(BtnAverage, &QPushButton::clicked, this, [this] { DueDateAverage(); });
    }
    // Its own row: the filter strip is the party's and the item's.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), views);

    // The returned boxes are kept as members because afterCompute fills them again from m_summary
    // on each run.
    const InvoiceTotalBoxes totals = addInvoiceTotalBoxes(m_member.expenses);
    Ed_FactorTakhfif = totals.discount;
    Ed_Tax = totals.tax;
    Ed_Af = totals.additions;
    Ed_Ka = totals.deductions;
    Ed_Hazine = totals.expenses;

    // Starting state only. applyColumns later shows NuGhabz and K_Code where the view and mode
    // call for them, but it does not touch KDesc or RefNu.
    for (const char* hidden : {"NuGhabz", "K_Code", "KDesc", "RefNu"})
        gridkit::setColumnShown(*cxGrid1, QLatin1String(hidden), false);
    // Lets the user tick Sel, the column from which averagingInput picks its rows.
    rows().setChecksEditable(true);
    // The chart status bar belongs to the totals view.
    Charts->StatusBar->hide();

    // setTotalsView checks the button itself, but setChecked does not emit idClicked, so this
    // connection does not call back into it.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) { setTotalsView(id == 1); });
    // The fax entry is added only when the print button already has a menu.
    if (m_member.saleExtras)
        if (QMenu* menu = BtnPrint->menu())
            connect(menu->addAction(u"ارسال فکس"_s), &QAction::triggered, this,
                    [this] { PrintReport(true); });
}

// Derived from the boxes on each call and never stored, so it follows the current choice rather
// than the one the rows were computed with.
BuySaleMode TFRepBuySale::mode() const
{
    return buySaleMode(!partyCode().isEmpty(), !itemCode().isEmpty());
}

bool TFRepBuySale::totalsView() const
{
    return RadioGroup1->checkedId() == 1;
}

// The two views need different rows, not just different columns, because the Tot argument changes.
// That is why it ends with a new computation instead of only rearranging the grid.
void TFRepBuySale::setTotalsView(bool totals)
{
    RadioGroup1->button(totals ? 1 : 0)->setChecked(true);
    if (ChartPrint)
        ChartPrint->setVisible(totals);
    Charts->StatusBar->setVisible(totals);
    // Charts belong to the totals view, so leaving it brings the rows back in case a chart was
    // showing.
    if (!totals)
        Charts->showRows();
    gridkit::setColumnShown(*cxGrid1, u"Sel"_s, !totals && m_member.expenses);
    TEST_MOD = true;
    Compute();
}

// One mode index selects both the right, through a pointer to a member of CurrentAccess, and the
// refusal text. modeRights, modeRefusals and modeCaptions must therefore keep the same mode order.
bool TFRepBuySale::checkRights()
{
    const int m = buySaleModeIndex(mode());
    if (!(CurrentAccess.*(m_member.modeRights[m]))) {
        ShowInfoMessage(m_member.modeRefusals[m]);
        return false;
    }
    return true;
}

// A time limit is accepted only within a single day: 08:00 to 12:00 passes when both dates are
// equal and is refused over two days. Kinds without time boxes skip the test.
bool TFRepBuySale::checkFilters()
{
    if (!m_member.saleExtras || (!timeOf(AzTime) && !timeOf(TaTime)))
        return true;
    if (fromDate() != toDate()) {
        ShowInfoAndFocus(u"برای فیلتر گذاری بر اساس زمان ، بازه تاریخی باید برای یک روز تعیین شود."_s,
                         AzEdit);
        return false;
    }
    return true;
}

// Serves both database calls of computeRows, so lines and summary cover the same filters. The flag
// leaves out Tot for the summary, which is not given it.
engine::Params TFRepBuySale::lineParams(bool withTotals) const
{
    // A filter not chosen is an argument not given: the function applies no condition for it.
    engine::Params p;
    // Asks for totals only when the view is on and the mode is not one item of one party; in that
    // mode the function gets "0" even with the totals button checked.
    if (withTotals)
        p.insert(u"Tot"_s, totalsView() && mode() != ModeOneItemOneParty ? u"1"_s : u"0"_s);
    if (!partyCode().isEmpty())
        p.insert(u"TCode"_s, partyCode());
    if (!itemCode().isEmpty())
        p.insert(u"KCode"_s, itemCode());
    p.insert(u"AzDate"_s, fromDate());
    p.insert(u"TaDate"_s, toDate());
    if (m_member.saleExtras) {
        // Each time is added separately, so a start time without an end time leaves the range open
        // on that side.
        if (const auto t = timeOf(AzTime))
            p.insert(u"AzTime"_s, *t);
        if (const auto t = timeOf(TaTime))
            p.insert(u"TaTime"_s, *t);
    }
    return p;
}

// Runs two queries with the same filters. The lines are returned, while the summary goes into
// m_summary for afterCompute and preparePrint, which therefore rely on this having run.
engine::ResultSet TFRepBuySale::computeRows()
{
    engine::Connection& db = m_connection->engineConnection();
    engine::ResultSet r =
        db.selectFunction(server::stock::tradeFunctionName(m_member.lines), lineParams(true));
    // The computed column: the line amount and its tax, in currency arithmetic.
    const int amount = r.columnIndex(u"PriceKoll"_s), tax = r.columnIndex(u"Tax"_s);
    // Appends two names here and two values to each row below, in the same order. With a raw
    // PriceKoll of 1000 and a raw Tax of 90 the computed cell is 1090, and Sel starts at 0,
    // unticked.
    r.columns << QLatin1String(m_member.computedField) << u"Sel"_s;
    for (engine::Row& row : r.rows)
        row << (Currency::fromRaw(row[amount].toLongLong()) + Currency::fromRaw(row[tax].toLongLong())).raw()
            << 0;
    if (m_member.saleExtras) {
        const int date = r.columnIndex(u"shdate"_s), note = r.columnIndex(u"NuGhabz"_s);
        // Dates are compared as text, which matches calendar order as long as they are written
        // year first with padded months and days. Receipt numbers are compared as numbers, so 9
        // comes before 10, and lines equal in both keep the order the function returned.
        std::stable_sort(r.rows.begin(), r.rows.end(),
                         [date, note](const engine::Row& a, const engine::Row& b) {
                             const QString da = a[date].toString(), dbs = b[date].toString();
                             return da != dbs ? da < dbs : a[note].toLongLong() < b[note].toLongLong();
                         });
    }
    engine::Params s = lineParams(false);
    s.insert(u"Kind"_s, m_member.summaryKind);
    const engine::ProcResult summary = db.call(u"Summary_Rep_Factor;1"_s, s);
    // value(0) gives an empty result set if the procedure returns none, so the totals do not keep
    // figures of an earlier run.
    m_summary = summary.resultSets.value(0);
    return r;
}

// The suffix is set before restoreLayout because each view has its own layout. applyColumns comes
// first, so the stored layout is applied on top of the default columns.
void TFRepBuySale::afterCompute()
{
    showInvoiceTotals({Ed_FactorTakhfif, Ed_Tax, Ed_Af, Ed_Ka, Ed_Hazine}, m_summary);
    setWindowTitle(m_member.modeCaptions[buySaleModeIndex(mode())]);
    Charts->setStatusText(chartStatusText());
    setLayoutSuffix(totalsView() ? u"Sum"_s : u"All"_s);
    applyColumns();
    restoreLayout();
}

// Decides visibility from three things: the mode, the view and whether the window is maximized.
// The mode's columns are set first and the view's after them, so where both touch a field the
// later call wins. Qty and PriceKoll are left alone and do not depend on any of the three.
void TFRepBuySale::applyColumns()
{
    QTableView& grid = *cxGrid1;
    // The form's own window: an MDI child is maximized inside the main form, which is maximized anyway.
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    const bool maximized = sub ? sub->isMaximized() : isMaximized();
    const BuySaleMode m = mode();
    // The party and item columns of the mode.
    gridkit::setColumnShown(grid, u"T_Name"_s, m == ModeOneItemAllParties || m == ModeAll);
    const bool allItems = m == ModeAllItemsOneParty || m == ModeAll;
    gridkit::setColumnShown(grid, u"K_Name"_s, allItems);
    gridkit::setColumnShown(grid, u"K_Code"_s, allItems && maximized);
    // The view mode's columns, over the mode's.
    const bool totals = totalsView();
    for (const char* field : {"Takhfif", "Tax", "Price", "Note", "shdate", "NuGhabz"})
        gridkit::setColumnShown(grid, QLatin1String(field), !totals);
    // These need both the line view and a maximized window; in a smaller window they give their
    // room to the other columns.
    for (const char* field : {"A_Name", "NuSanad", "NuFactor"})
        gridkit::setColumnShown(grid, QLatin1String(field), !totals && maximized);
    if (!totals && allItems)
        gridkit::setColumnShown(grid, u"K_Code"_s, maximized);
    gridkit::setColumnShown(grid, u"Sel"_s, m_member.expenses && !totals && maximized);
}

// Maximizing or restoring the window changes its size, so this is where the columns that depend on
// that state are brought up to date.
void TFRepBuySale::resizeEvent(QResizeEvent* event)
{
    TTradeReportFrame::resizeEvent(event);
    applyColumns();
}

std::optional<TradeChartSpec> TFRepBuySale::chartSpec() const
{
    // A column per item of one party, or per party of one item; the others compare nothing.
    switch (mode()) {
    case ModeAllItemsOneParty:
        return TradeChartSpec{u"K_Name"_s, u"PriceKoll"_s, u"جمع کل"_s};
    case ModeOneItemAllParties:
        return TradeChartSpec{u"T_Name"_s, u"PriceKoll"_s, u"جمع کل"_s};
    default:
        return std::nullopt;
    }
}

void TFRepBuySale::choiceChanged()
{
    // With neither a party nor an item there is nothing to chart, even when the computation is refused.
    if (partyCode().isEmpty() && itemCode().isEmpty())
        Charts->showRows();
    Charts->setStatusText(chartStatusText());
}

// Decides by the name labels, not by the codes. Exactly one of party and item must be named; with
// both or neither the two flags are equal and the text says that a chart has no meaning.
QString TFRepBuySale::chartStatusText() const
{
    const bool party = !Label4->text().isEmpty(), item = !Label9->text().isEmpty();
    if (party == item)
        return NoChartMeaningText();
    const QString view = RadioGroup1->checkedButton()->text();
    // The party's text has two spaces after the kind, the item's one.
    if (party)
        return u"گزارش %1  %2 از تاریخ %3 تا تاریخ %4 با نام شخص %5"_s.arg(
            m_member.kindWord, view, AzEdit->text(), TaEdit->text(), Label4->text());
    // Passing all values to a single arg call replaces the markers in one pass, so a name that
    // itself contains "%1" is inserted as it stands.
    return u"گزارش %1 %2 از تاریخ %3 تا تاریخ %4 با نام کالای %5"_s.arg(
        m_member.kindWord, view, AzEdit->text(), TaEdit->text(), Label9->text());
}

QString TFRepBuySale::printBase() const
{
    return buySaleTemplate(m_member, mode(), totalsView());
}

// Prints from the rows and summary already held, so paper and screen show the same figures. Unlike
// lineParams, it passes an unset party, item or time as an empty string, which leaves no template
// variable undefined.
void TFRepBuySale::preparePrint(report::TemplatePrintJob& job)
{
    // The computed rows, as the template's own line query read them, and its "Sum" query's one row.
    const QStringList money{u"Price"_s, u"Takhfif"_s, u"PriceKoll"_s, u"Tax"_s,
                            QLatin1String(m_member.computedField)};
    job.dataSets.push_back({QLatin1String(m_member.kindCode), rows().rows(), money});
    job.dataSets.push_back(
        {u"Sum"_s, m_summary, {u"S_FactorTaKhfif"_s, u"S_Tax"_s, u"S_Af"_s, u"S_Ka"_s, u"S_Hazine"_s}});
    job.objectTexts.insert(u"AzDate"_s, AzEdit->text());
    job.objectTexts.insert(u"TaDate"_s, TaEdit->text());
    job.variables.insert(u"AzDate"_s, fromDate());
    job.variables.insert(u"TaDate"_s, toDate());
    job.variables.insert(u"TCode"_s, partyCode());
    job.variables.insert(u"KCode"_s, itemCode());
    if (m_member.saleExtras) {
        job.variables.insert(u"AzTime"_s, timeOf(AzTime).value_or(QString()));
        job.variables.insert(u"TaTime"_s, timeOf(TaTime).value_or(QString()));
    }
}

void TFRepBuySale::PrintReport(bool SendFax)
{
    Print(SendFax);
}

// Prints with a fixed template chosen by mode, not with the one printBase names.
void TFRepBuySale::PrintChart()
{
    // One item of one party has no chart: there is nothing to compare.
    if (mode() == ModeOneItemOneParty) {
        ShowInfoMessage(NoChartMeaningText());
        return;
    }
    if (!readyToPrint())
        return;
    report::TemplatePrintJob job;
    // The mode without a chart has been refused above, and the table has no entry for it, hence
    // the minus one: mode index 1 reads entry 0.
    job.fixedFile = m_member.chartTemplates[buySaleModeIndex(mode()) - 1];
    job.dataSets.push_back(
        {QLatin1String(m_member.kindCode),
         report::chartRows(rows().rows(), u"PriceKoll"_s),
         {u"Price"_s, u"Takhfif"_s, u"PriceKoll"_s, u"Tax"_s, QLatin1String(m_member.computedField)}});
    job.objectTexts.insert(u"AzDate"_s, AzEdit->text());
    job.objectTexts.insert(u"TaDate"_s, TaEdit->text());
    report::PrintWithTemplate(job);
}

// Splits the ticked lines into cash and credit by the sale period of their item. Each credit line
// becomes a due date with its amount and item name, while cash lines only add to a sum.
TFRepBuySale::AveragingInput TFRepBuySale::averagingInput() const
{
    AveragingInput in;
    const gridkit::ReportRows& r = rows();
    // Remembers the period of each item, so ten ticked lines of one item cost a single query.
    QHash<QString, int> periods;
    for (int row = 0; row < r.rowCount(); ++row) {
        if (!r.checked(row, u"Sel"_s))
            continue;
        const QString item = r.value(row, u"K_Code"_s).toString();
        if (!periods.contains(item))
            periods.insert(
                item, m_connection->engineConnection()
                          .scalar(u"SELECT K_SalePeriod FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, item}})
                          .toInt());
        const int days = periods.value(item);
        const qint64 amount = r.value(row, u"PriceKoll"_s).toLongLong();
        // An item with no period, or not found in KalaId, reads as 0 days and counts as cash.
        if (days < 1) {
            in.cash += amount;
            continue;
        }
        // Goes through a real date so that month lengths are respected: 1403/01/01 plus 30 days is
        // 1403/01/31, since the first solar month has 31 days.
        const QString date =
            DateToSolarStr(SolarStrToDate(r.value(row, u"shdate"_s).toString()).addDays(days));
        // The outer QVariant keeps the three values together as one entry; streaming a bare
        // QVariantList into a list would append its elements one by one.
        in.dated << QVariant(QVariantList{date, amount, r.value(row, u"K_Name"_s).toString()});
        in.credit += amount;
    }
    return in;
}

// The averaging is reached by operation name, so this form does not depend on its implementation
// and reports when none is registered. The argument order of dated lines, cash, credit and this
// form is the contract with it.
void TFRepBuySale::DueDateAverage()
{
    const AveragingInput in = averagingInput();
    if (!IsFormOperationRegistered(QLatin1String(kInvoiceDueDateAverageOperation))) {
        SayFunctionNotAvailable();
        return;
    }
    CallFormOperation(QLatin1String(kInvoiceDueDateAverageOperation),
                      {in.dated, in.cash, in.credit, QVariant::fromValue<QObject*>(this)});
}

void registerBuySaleForms()
{
    // Registers the same class under four names. The factory captures kind by value because it
    // runs long after the loop variable is gone, and it looks up the connection only when a form
    // is opened.
    for (const BuySaleKind kind :
         {BuySaleKind::Purchase, BuySaleKind::Sale, BuySaleKind::PurchaseReturn, BuySaleKind::SaleReturn})
        RegisterFormClass(QLatin1String(buySaleMember(kind).className), [kind](QWidget* owner) -> QWidget* {
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c ? new TFRepBuySale(c, CurrentUserCode, kind, owner) : nullptr;
        });
}

} // namespace tradereports
