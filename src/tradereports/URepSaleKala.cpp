/*
 * Ranks goods by sales, best or least selling, by amount or quantity, for wholesale or retail
 * invoices. The radio buttons, record count, dates and goods filters become the parameters of the
 * stored procedure rpt_MinMax_Sale, and changing a radio button or a goods filter sets TEST_MOD to
 * mark the rows stale. computeRows keeps the whole answer in m_computed, with an added chart
 * column, and the name box narrows a copy of it without asking the server again. Grid, chart and
 * both prints work from the narrowed rows. Enter leads the user from the count through the dates
 * to the invoice kind, where it starts the computation.
 */
#include "URepSaleKala.h"

#include "TradeGoodsFilters.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/data/ItemListFilter.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// Sum_FO starts out as money because the amount button is checked at first; applyTotalFormat
// changes its kind later. The charts flag has to stay on, as the constructor uses Charts without
// testing it.
TradeReportSpec saleKalaSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepSaleKala"_s;
    s.caption = u"گزارش پرفروش ترين و كم فروش ترين كالا"_s;
    s.exportName = u"پرفروش ترين و کم فروش ترين کالا"_s;
    s.columns = {{u"Sum_FO"_s, u"جمع "_s, K::Money},
                 {u"K_Name1"_s, u"نام كالا"_s, K::Text},
                 {u"K_UserCode"_s, u"كد كالا"_s, K::Code}};
    s.countField.clear();
    s.previewField.clear();
    s.searchField.clear();
    s.partyChoice = false;
    s.itemChoice = false;
    s.charts = true;
    return s;
}

// The button is created as a child of the group box, and Qt makes radio buttons with the same
// parent exclusive. That keeps basis, direction and invoice kind as three independent choices.
QRadioButton* saleKalaChoice(QGroupBox* box, QHBoxLayout* row, const QString& caption, bool checked)
{
    auto* b = new QRadioButton(caption, box);
    b->setChecked(checked);
    row->addWidget(b);
    return b;
}

// The new layout is handed back through row, so the caller can use one variable for successive
// groups. The group box owns the layout it is built on.
QGroupBox* saleKalaGroup(QWidget* parent, const QString& title, QHBoxLayout*& row)
{
    auto* box = new QGroupBox(title, parent);
    row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    return box;
}

} // namespace

TFRepSaleKala::TFRepSaleKala(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, saleKalaSpec(), owner)
{
    setLayoutSuffix(u"cxGrid1"_s);
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(u"تعداد ركورد :"_s, this));
    ED_Num = new QSpinBox(this);
    ED_Num->setObjectName(u"ED_Num"_s);
    // The range admits 0, which is why checkRights has to refuse a count below 1.
    ED_Num->setRange(0, 1000000);
    ED_Num->setValue(1);
    choices->addWidget(ED_Num);
    QHBoxLayout* row = nullptr;
    auto* basis = saleKalaGroup(this, QString(), row);
    Rz_Q = saleKalaChoice(basis, row, u"براساس تعداد"_s, false);
    RZ_P = saleKalaChoice(basis, row, u"براساس مبلغ"_s, true);
    choices->addWidget(basis);
    auto* direction = saleKalaGroup(this, QString(), row);
    RzMax = saleKalaChoice(direction, row, u"پــر فروش ترين كالا"_s, true);
    RzMin = saleKalaChoice(direction, row, u"كم فروش ترين كالا"_s, false);
    choices->addWidget(direction);
    auto* kind = saleKalaGroup(this, u" نوع فاکتور "_s, row);
    Ch_Omde = saleKalaChoice(kind, row, u"عمده فروشي"_s, true);
    Ch_Tillery = saleKalaChoice(kind, row, u"خرده فروشي"_s, false);
    choices->addWidget(kind);
    choices->addStretch();
    // The choices go in at index 1 and the goods filters at index 2 afterwards, so the filters end
    // up directly below the choices.
    bodyLayout()->insertLayout(1, choices);

    auto* goods = new QHBoxLayout;
    Filters = new TradeGoodsFilters(connection->engineConnection(), this, *goods, {});
    goods->addWidget(new QLabel(u"نام کالا :"_s, this));
    ED_Filter = new QLineEdit(this);
    ED_Filter->setObjectName(u"ED_Filter"_s);
    goods->addWidget(ED_Filter, 1);
    bodyLayout()->insertLayout(2, goods);

    // Enter moves from the count to the dates, from the to-date to the invoice kind, and computes there.
    ED_Num->installEventFilter(this);
    // This drops the connections from the to-date's Enter to this form that were made earlier, the
    // frame's among them. It must come before the next connect, which it would otherwise remove as
    // well.
    disconnect(TaEdit, &QLineEdit::returnPressed, this, nullptr);
    connect(TaEdit, &QLineEdit::returnPressed, this,
            [this] { (Ch_Omde->isChecked() ? Ch_Omde : Ch_Tillery)->setFocus(); });
    for (QRadioButton* b : {Ch_Omde, Ch_Tillery})
        b->installEventFilter(this);
    // A key in a goods box whose list is closed goes on to the next box, from the maker to the grid.
    Filters->setKeyOrder(cxGrid1, true);
    // Switching the basis toggles both buttons, so the handler runs twice; setting the same format
    // again changes nothing.
    for (QRadioButton* b : {Rz_Q, RZ_P})
        connect(b, &QRadioButton::toggled, this, [this] { applyTotalFormat(); });
    // The name box does not set TEST_MOD, because it filters rows already held in m_computed.
    connect(ED_Filter, &QLineEdit::textChanged, this, [this] { applyNameFilter(); });
    connect(Filters, &TradeGoodsFilters::changed, this, [this] { TEST_MOD = true; });
    for (QRadioButton* b : {Rz_Q, RZ_P, RzMax, RzMin, Ch_Omde, Ch_Tillery})
        connect(b, &QRadioButton::toggled, this, [this] { TEST_MOD = true; });
    // The chart entry is added only when the print button has a menu.
    if (QMenu* menu = BtnPrint->menu()) {
        ExportToChart = menu->addAction(u"نمايش نموداري گزارش"_s);
        connect(ExportToChart, &QAction::triggered, this, [this] { PrintChart(); });
    }
    Charts->setStatusText(saleKalaSpec().caption);
}

void TFRepSaleKala::showEvent(QShowEvent* event)
{
    // The frame's own handling runs first, so the values set below are the ones that stand.
    TTradeReportFrame::showEvent(event);
    // Later shows return here, which preserves the dates and the count the user has entered since.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Tomorrow: the sales entered today are inside the range.
    TaEdit->setText(DateToSolarStr(QDateTime::currentDateTime().addDays(1)));
    ED_Num->setValue(1);
    applyTotalFormat();
    ED_Num->setFocus();
    ED_Num->selectAll();
}

// Rz_Q and RZ_P exclude each other, so testing one is enough. The procedure's parameter, the
// column format, the chart values and the print all take the basis from here.
bool TFRepSaleKala::byAmount() const
{
    return RZ_P->isChecked();
}

void TFRepSaleKala::applyTotalFormat()
{
    // Only the way Sum_FO is displayed changes; the values in the rows are untouched.
    rows().setColumnKind(u"Sum_FO"_s, byAmount() ? K::Money : K::Quantity);
}

// A count of 0 gets a message, puts the focus back on the count box and answers false.
bool TFRepSaleKala::checkRights()
{
    if (ED_Num->value() < 1) {
        ShowInfoAndFocus(u"لطفا تعداد ركورد را وارد كنيد ."_s, ED_Num);
        return false;
    }
    return true;
}

engine::ResultSet TFRepSaleKala::computeRows()
{
    // RepKind is 1 for the best and 0 for the least selling, RepField tells amount from quantity,
    // and Fo_Kind tells wholesale from retail. CodeKind follows the item lists' current code
    // setting and falls back to AC when the data module or its lists are absent. The name text is
    // not sent, so it can only reduce the rows the procedure returns.
    engine::Params p{{u"No"_s, ED_Num->value()},
                     {u"AzDate"_s, fromDate()},
                     {u"TADate"_s, toDate()},
                     {u"RepKind"_s, RzMax->isChecked() ? 1 : 0},
                     {u"RepField"_s, byAmount() ? u"p"_s : u"q"_s},
                     {u"Fo_Kind"_s, Ch_Omde->isChecked() ? u"FO"_s : u"RE"_s},
                     {u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s}};
    // The goods filters are optionals, and one without a value adds no parameter.
    if (const auto g = Filters->group())
        p.insert(u"K_Group"_s, *g);
    if (const auto s = Filters->section())
        p.insert(u"K_GroupItem"_s, *s);
    if (const auto m = Filters->maker())
        p.insert(u"K_Sazandeh"_s, *m);
    const engine::ProcResult r = m_connection->engineConnection().call(u"rpt_MinMax_Sale;1"_s, p);
    engine::ResultSet out = r.resultSets.value(0);
    // The chart's values: amounts as they are, quantities as whole units.
    const int total = out.columnIndex(u"Sum_FO"_s);
    // The position of Sum_FO is taken before this append, and each row gets its value at the end
    // to match the new column.
    out.columns << u"Chart_FO"_s;
    const bool amount = byAmount();
    // Quantities are scaled by 10000 before the conversion to an integer, which keeps four
    // decimals: 2.5 becomes 25000. Amounts go in unscaled.
    for (engine::Row& row : out.rows)
        row << (amount ? row[total].toLongLong() : qint64(row[total].toDouble() * 10000.0));
    // The copy is taken after the chart column is added and before the name filter, so
    // applyNameFilter can bring back rows that the filter removes below.
    m_computed = out;
    applyTotalFormat();
    // A name typed before the computation applies to the new rows at once, without waiting for the
    // next keystroke.
    if (!ED_Filter->text().trimmed().isEmpty()) {
        const WordFilter f = MakeWordFilter(ED_Filter->text(), u"K_Name1"_s);
        const int name = out.columnIndex(u"K_Name1"_s);
        QList<engine::Row> kept;
        for (const engine::Row& row : std::as_const(out.rows))
            if (f.matches(row[name].toString()))
                kept.push_back(row);
        out.rows = kept;
    }
    return out;
}

void TFRepSaleKala::applyNameFilter()
{
    // No columns means nothing has been computed yet, so there is nothing to filter.
    if (m_computed.columns.isEmpty())
        return;
    // Each change starts again from the full answer, so shortening the text brings rows back. An
    // empty filter shows them all.
    engine::ResultSet shown = m_computed;
    const WordFilter f = MakeWordFilter(ED_Filter->text(), u"K_Name1"_s);
    if (!f.isEmpty()) {
        const int name = shown.columnIndex(u"K_Name1"_s);
        shown.rows.clear();
        for (const engine::Row& row : std::as_const(m_computed.rows))
            if (f.matches(row[name].toString()))
                shown.rows.push_back(row);
    }
    // The grid's rows are replaced before the chart is told, so that it redraws from the new ones.
    rows().setRows(shown);
    if (Charts)
        Charts->rowsChanged();
}

std::optional<TradeChartSpec> TFRepSaleKala::chartSpec() const
{
    // The chart reads Chart_FO instead of Sum_FO, so its values are integers under either basis.
    return TradeChartSpec{u"K_Name1"_s, u"Chart_FO"_s, u"جمع "_s};
}

void TFRepSaleKala::preparePrint(report::TemplatePrintJob& job)
{
    // The rows are those the name filter left in the grid. Sum_FO is listed with the data set only
    // when the report is by amount.
    job.dataSets.push_back({u"Sale"_s, rows().rows(), byAmount() ? QStringList{u"Sum_FO"_s} : QStringList()});
    job.variables.insert(u"No"_s, ED_Num->value());
    job.variables.insert(u"AzDate"_s, fromDate());
    job.variables.insert(u"TaDate"_s, toDate());
    job.objectTexts.insert(u"AzDate"_s, AzEdit->text());
    job.objectTexts.insert(u"TaDate"_s, TaEdit->text());
    job.variables.insert(u"RepKind"_s, RzMax->isChecked() ? 1 : 0);
    job.variables.insert(u"RepField"_s, byAmount() ? u"P"_s : u"q"_s);
    job.variables.insert(u"Fo_Kind"_s, Ch_Omde->isChecked() ? u"FO"_s : u"RE"_s);
    // A chosen filter sends its code as a variable and its displayed name as an object text; one
    // left open sends neither.
    if (const auto g = Filters->group()) {
        job.variables.insert(u"K_Group"_s, *g);
        job.objectTexts.insert(u"MGroup"_s, Filters->groupName());
    }
    if (const auto s = Filters->section()) {
        job.variables.insert(u"K_GroupItem"_s, *s);
        job.objectTexts.insert(u"MItem"_s, Filters->sectionName());
    }
    if (const auto m = Filters->maker()) {
        job.variables.insert(u"K_Sazandeh"_s, *m);
        job.objectTexts.insert(u"MMaker"_s, Filters->makerName());
    }
}

void TFRepSaleKala::PrintChart()
{
    if (!readyToPrint())
        return;
    report::TemplatePrintJob job;
    // This has to run before the data set is touched: the entry at index 0 below is the Sale set
    // that preparePrint pushes first.
    preparePrint(job);
    job.fixedFile = u"CH_MinMaxsale.fr3"_s;
    // The bars of the rows shown, by the share of each total.
    job.dataSets[0].rows = report::chartRows(rows().rows(), u"Chart_FO"_s);
    report::PrintWithTemplate(job);
}

bool TFRepSaleKala::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ED_Num && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AzEdit->setFocus();
            // Returning true consumes the key, so neither the spin box nor the frame handles the
            // same Enter again.
            return true;
        }
    }
    if ((watched == Ch_Omde || watched == Ch_Tillery) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The focused button may not be the checked one. Checking it first makes computeRows
            // read the kind the user pressed Enter on, and its partner in the group is unchecked
            // by Qt.
            static_cast<QRadioButton*>(watched)->setChecked(true);
            Compute();
            return true;
        }
    }
    return TTradeReportFrame::eventFilter(watched, event);
}

void registerSaleKalaForms()
{
    RegisterFormClass(u"TFRepSaleKala"_s, [](QWidget* owner) -> QWidget* {
        // The data module is consulted when the form is opened, so registration can happen before
        // a connection exists.
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepSaleKala(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
