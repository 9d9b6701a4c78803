/*
 * Builds a day report of tabbed grids from one table of page descriptions and fills it from a
 * single server call. A page's position in that table is its identity: the same index selects the
 * row model, the grid, the layout flag, the result set, the totals row and the print data set.
 * Compute replaces rows, totals and day together once the reply has passed its checks, so a failed
 * call leaves the former day on screen. The date row and the key rules are shared with the daily
 * summary dialog.
 */
#include "UReviewDWork.h"

#include "PosGrids.h"
#include "UReviewDailyWork.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/UShareForm.h"
#include "server/engine/ProcedureArgs.h"
#include "server/pos/PosWorkReports.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pos
{

namespace
{

// Serves as object name, as the form named in the server call and as the form key for grid menus
// and layouts, so another value would look for layouts under another name.
const QString kDetailWorkForm = u"FReviewDWork"_s;
const QString kInvalidDay = u"تاريخ روز را صحيح وارد نمائيد."_s;

// One grid column: a UTF-8 caption and the Latin-1 name of its result column. A money column gets
// the money display kind and is also listed for the print job; a hidden one is filled like the
// others but not shown. The pointers are kept, not copied, so they must point to literals.
struct PageColumn {
    const char* caption;
    const char* field;
    bool money = false;
    bool hidden = false;
};

using Columns = std::vector<PageColumn>;

// The two sale pages carry the invoice kind in front; the purchase and return pages do not. K_Code
// is part of the page but hidden.
Columns invoiceColumns(bool withKind)
{
    Columns c;
    if (withKind)
        c.push_back({"نوع فاکتور", "F_Kind"});
    for (const PageColumn& p :
         {PageColumn{"شماره فاکتور", "NuFactor"}, PageColumn{"نام خريدار", "T_Name"},
          PageColumn{"نام کالا", "K_Name"}, PageColumn{"تعداد", "Qty"},
          PageColumn{"قيمت واحد", "Price", true}, PageColumn{"تخفيف کالا", "Takhfif", true},
          PageColumn{"قيمت کل", "PriceKoll", true}, PageColumn{"کد کالا", "K_Code", false, true}})
        c.push_back(p);
    return c;
}

// Tax is both money and hidden: the grid leaves it out, yet printJob still lists it among the
// money fields.
const Columns kServiceColumns{{"ش.فاکتور", "NuFactor"},       {"نام خریدار", "T_Name"},
                              {"نام خدمات", "K_Name"},        {"تعداد", "Qty"},
                              {"قیمت", "Price", true},        {"تخفیف", "Takhfif", true},
                              {"قیمت کل", "PriceKoll", true}, {"مالیات", "Tax", true, true}};

// lineAccount is the caption of Line_Name, whose wording depends on the direction: received into,
// or paid from. Null leaves the column out, as on the retail receipts page.
Columns moneyColumns(const char* lineAccount)
{
    Columns c{{"شماره وجه", "Nu_Vajh"}, {"نوع وجه", "V_kind"}};
    if (lineAccount)
        c.push_back({lineAccount, "Line_Name"});
    for (const PageColumn& p : {PageColumn{"طرف حساب", "T_Name"}, PageColumn{"شرح", "Note_Vajh"},
                                PageColumn{"مبلغ ", "V_Price", true}, PageColumn{"شماره چک", "Ch_No"},
                                PageColumn{"تاريخ ", "V_ShDate"}})
        c.push_back(p);
    return c;
}

// The amount column follows the side of the heading: credit (BESTAN) for income, debit (BEDEH) for
// expenses.
Columns headingColumns(bool income)
{
    return {{"ش.سند", "M_Num"},
            {"کد حساب", "Acc_Code"},
            {"نام حساب", "Acc_Name"},
            income ? PageColumn{"بستانکار", "BESTAN", true} : PageColumn{"بدهکار", "BEDEH", true},
            {"تاریخ", "sh_date"},
            {"شرح", "NOTE"}};
}

struct PageSpec {
    const char* caption;
    Columns columns;
};

// The order is a contract with the server: entry n shows result set n and prints under data set
// name n. A page added, removed or moved needs the matching change in kDailyWorkPageCount, the
// procedure and dailyWorkPageDataSets, because Compute and printJob index by that count. The table
// is built at the first call and then stays, so references into it remain valid.
const std::vector<PageSpec>& pageSpecs()
{
    static const std::vector<PageSpec> kPages{
        {"فروش", invoiceColumns(true)},
        {"خرده فروشی", invoiceColumns(true)},
        {"خريد ", invoiceColumns(false)},
        {"برگشت از فروش", invoiceColumns(false)},
        {"برگشت از خرده فروشی", invoiceColumns(false)},
        {"برگشت از خريد", invoiceColumns(false)},
        {"دريافتي ها", moneyColumns("دریافت به")},
        {"دريافتي هاي خرده فروشي", moneyColumns(nullptr)},
        {"دريافتي هاي فروشگاهي",
         {{"نوع وجه", "PV_kind"},
          {"شرح", "PV_Desc"},
          {"مبلغ ", "PV_Price", true},
          {"شماره چک", "PV_Serial"},
          {"تاريخ ", "PV_ShDate"}}},
        {"پرداختي ها", moneyColumns("پرداخت از")},
        {"فروش خدمات", kServiceColumns},
        {"برگشت از فروش خدمات", kServiceColumns},
        {"درآمـــــــدها", headingColumns(true)},
        {"هزینـــــه ها", headingColumns(false)},
    };
    return kPages;
}

// Names count from one, so page 0 is cxGrid1. The name is also the layout key: moving a page would
// hand its stored layout to another grid.
QString gridName(int page)
{
    return u"cxGrid%1"_s.arg(page + 1);
}

// Left-to-right inside the right-to-left form, because the text is a number.
QLabel* figureLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(u"0"_s, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setLayoutDirection(Qt::LeftToRight);
    l->setMinimumWidth(120);
    return l;
}

} // namespace

TFReviewDWork::TFReviewDWork(QWidget* parent) : QWidget(parent)
{
    setObjectName(kDetailWorkForm);
    setWindowTitle(u"گزارش جزئيات کارکرد روزانه"_s);
    // The form frees itself when closed, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // makeDayRow also installs this form as event filter on the box, which is what brings the
    // box's keys to eventFilter below.
    EdDate = makeDayRow(this, root, [this](int days) { return StepDay(days); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    int page = 0;
    for (const PageSpec& spec : pageSpecs()) {
        std::vector<gridkit::PickerRows::Column> columns;
        QStringList keys;
        for (const PageColumn& c : spec.columns) {
            columns.push_back({QString::fromUtf8(c.caption), QString::fromLatin1(c.field),
                               c.money ? gridkit::PickerRows::Kind::Money : gridkit::PickerRows::Kind::Text});
            keys << QString::fromLatin1(c.field);
        }
        auto* rows = new gridkit::PickerRows(columns, this);
        QTableView* grid = posgrid::makeGrid(PageControl1, gridName(page), rows);
        grid->horizontalHeader()->setStretchLastSection(true);
        // Columns are addressed by field name from here on, so the keys go in before
        // setColumnShown is asked to hide one.
        gridkit::setColumnKeys(*grid, keys);
        for (const PageColumn& c : spec.columns)
            if (c.hidden)
                gridkit::setColumnShown(*grid, QString::fromLatin1(c.field), false);
        // The title lambda outlives the loop; it copies the caption pointer, which leads to a
        // literal, and holds no reference to spec.
        gridkit::installGridMenu(*grid, {kDetailWorkForm, gridName(page),
                                         [caption = spec.caption] { return QString::fromUtf8(caption); }});
        PageControl1->addTab(grid, QString::fromUtf8(spec.caption));
        m_rows.push_back(rows);
        m_grids.push_back(grid);
        ++page;
    }
    m_layoutRestored.assign(m_grids.size(), false);
    root->addWidget(PageControl1, 1);
    // The connection must follow the loop: the first addTab makes page 0 current and emits
    // currentChanged, and updateTotals would then run while TotalsPanel and its labels are still
    // null.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { pageShown(p); });

    TotalsPanel = new QWidget(this);
    TotalsPanel->setObjectName(u"TotalsPanel"_s);
    auto* totals = new QGridLayout(TotalsPanel);
    Takhfif = figureLabel(TotalsPanel, "Takhfif");
    Tax = figureLabel(TotalsPanel, "Tax");
    TAf = figureLabel(TotalsPanel, "TAf");
    TKa = figureLabel(TotalsPanel, "TKa");
    Hazine = figureLabel(TotalsPanel, "Hazine");
    const std::pair<const char*, QLabel*> cells[] = {{"تخفيفات فاکتور:", Takhfif},
                                                     {"ماليات:", Tax},
                                                     {"اضافات:", TAf},
                                                     {"کسورات:", TKa},
                                                     {"هزينه ها:", Hazine}};
    // Three caption and figure pairs to a row: with i = 4, Hazine lands in row 1, its caption in
    // column 2 and its figure in column 3.
    int i = 0;
    for (const auto& [caption, label] : cells) {
        totals->addWidget(new QLabel(QString::fromUtf8(caption), TotalsPanel), i / 3, (i % 3) * 2);
        totals->addWidget(label, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    root->addWidget(TotalsPanel);

    auto* buttons = new QHBoxLayout;
    auto* compute = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    auto* print = new QPushButton(u"  چاپ گزارش   Ctrl+P"_s, this);
    auto* close = new QPushButton(u"بازگشت   Esc"_s, this);
    for (QPushButton* b : {compute, print, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    root->addLayout(buttons);
    connect(compute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    connect(close, &QPushButton::clicked, this, [this] { closeForm(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    gridkit::applyCurrentGridStyle(*this);

    // The server's date comes before this machine's clock, which is the fallback when the data
    // module is missing or has no valid date.
    EdDate->setText(
        DateToSolarStr(FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate.date() : QDate::currentDate()));
    updateTotals();
}

// page counts from zero; at() throws for an index outside the table.
const engine::ResultSet& TFReviewDWork::pageRows(int page) const
{
    return m_rows.at(page)->rows();
}

// Takes the first row whose Page equals the zero-based page index: total(2, "Tax") looks for Page
// 2 and reads its Tax cell. An absent column is caught before the rows are indexed with it.
Currency TFReviewDWork::total(int page, const QString& column) const
{
    const int p = m_totals.columnIndex(u"Page"_s), c = m_totals.columnIndex(column);
    if (p < 0 || c < 0)
        return {};
    for (const engine::Row& r : m_totals.rows)
        if (r[p].toInt() == page)
            return Currency::fromRaw(engine::args::moneyOf(r[c]));
    return {};
}

bool TFReviewDWork::Compute()
{
    const QString day = EdDate->dateText().trimmed();
    if (!IsValidSolarDate(day)) {
        ShowInfoAndFocus(kInvalidDay, EdDate);
        return false;
    }
    // PDate travels as a calendar date converted from the Solar text. errorText gives the same
    // fixed text whichever engine error arrives.
    ServerCall call;
    call.form = kDetailWorkForm;
    call.procedure = u"usp_ReviewDWork;1"_s;
    call.params = {{u"PDate"_s, SolarStrToDate(day).date()}};
    call.errorText = [](const engine::EngineError&) { return u"Not Execute Report"_s; };
    const CallOutcome outcome = RunServerCall(call);
    // An abandoned call ends here, without a message and without its result being read.
    if (outcome.abandoned)
        return false;
    const auto& sets = outcome.result.resultSets;
    // The reply must hold one set per page and the totals set after them, so 15 for a count of 14.
    // The test guards the indexing below. Nothing has been stored yet, so a refusal keeps the
    // earlier rows, totals and day consistent with one another.
    if (!outcome.succeeded() || sets.size() != server::pos::kDailyWorkPageCount + 1) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    for (int page = 0; page < server::pos::kDailyWorkPageCount; ++page)
        m_rows[page]->setRows(sets[page]);
    m_totals = sets[server::pos::kDailyWorkPageCount];
    m_computed = true;
    // Kept as the trimmed text of the box, because Print compares the days as text.
    m_computedDay = day;
    updateTotals();
    return true;
}

// The box moves first and stays moved if Compute fails; the grids then still belong to
// m_computedDay, and Print notices the differing text.
bool TFReviewDWork::StepDay(int days)
{
    stepDayBox(EdDate, days);
    return Compute();
}

// Needed after a page change as well as after new data, since the panel's visibility and its
// figures both depend on the current page. On a page without totals the labels keep their old text
// inside the hidden panel.
void TFReviewDWork::updateTotals()
{
    const int page = PageControl1->currentIndex();
    const bool shown = server::pos::dailyWorkPageHasTotals(page);
    TotalsPanel->setVisible(shown);
    if (!shown)
        return;
    const std::pair<QLabel*, QString> figures[] = {
        {Takhfif, u"Takhfif"_s}, {Tax, u"Tax"_s}, {TAf, u"TAf"_s}, {TKa, u"TKa"_s}, {Hazine, u"Hazine"_s}};
    for (const auto& [label, column] : figures)
        label->setText(total(page, column).toString(0, true));
}

// Restores a stored layout at the first showing of a page and not again, so changes the user makes
// later are not overwritten. The range test also covers -1, which QTabWidget reports when no page
// is current.
void TFReviewDWork::pageShown(int page)
{
    if (page >= 0 && page < int(m_grids.size()) && !m_layoutRestored[page]) {
        m_layoutRestored[page] = true;
        gridkit::restoreGridLayout(*m_grids[page], kDetailWorkForm, gridName(page));
    }
    updateTotals();
}

void TFReviewDWork::Print()
{
    const QString day = EdDate->dateText().trimmed();
    if (!IsValidSolarDate(day)) {
        ShowInfoAndFocus(kInvalidDay, EdDate);
        return;
    }
    // Compute runs if nothing was computed yet or the day differs, and its failure stops the
    // print. For an unchanged day the condition ends at its first half and the rows on hand are
    // printed without a server call.
    if ((!m_computed || day != m_computedDay) && !Compute())
        return;
    report::PrintWithTemplate(printJob());
}

report::TemplatePrintJob TFReviewDWork::printJob() const
{
    const QString& day = m_computedDay;
    // The rows shown are printed: the template does not read the day again.
    report::TemplatePrintJob job;
    job.baseReport = u"ReviewDailyWork_d"_s;
    job.objectTexts.insert(u"DayDate"_s, day);
    // The first name has no number, so the loop starts at 2: DayDate, DayDate2, DayDate3 and so on
    // up to the page count.
    for (int page = 2; page <= server::pos::kDailyWorkPageCount; ++page)
        job.objectTexts.insert(u"DayDate%1"_s.arg(page), day);
    job.variables.insert(u"Pdate"_s, SolarStrToDate(day).date());
    // Must run in page order, with at least one name per page.
    const QStringList names = server::pos::dailyWorkPageDataSets();
    for (int page = 0; page < server::pos::kDailyWorkPageCount; ++page) {
        QStringList money;
        for (const PageColumn& c : pageSpecs()[page].columns)
            if (c.money)
                money << QString::fromLatin1(c.field);
        job.dataSets.push_back({names[page], m_rows[page]->rows(), money});
    }
    return job;
}

// In an MDI area the parent is the sub-window, and closing that takes frame and form together;
// standing alone, the form closes itself.
void TFReviewDWork::closeForm()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Escape has its own branch because a plain QWidget, unlike QDialog, does not close on it. The
// false says that the key did not come from the date box filter, so F5 computes here and Enter is
// passed on.
void TFReviewDWork::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeForm();
        return;
    }
    if (!runDayReportKey(
            event->key(), false, [this] { return Compute(); }, [this](int days) { return StepDay(days); }))
        QWidget::keyPressEvent(event);
}

// Sees the keys of the date box before the box does. Returning true consumes them, so one Page
// Down moves one day and does not reach keyPressEvent as well.
bool TFReviewDWork::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdDate && event->type() == QEvent::KeyPress &&
        runDayReportKey(
            static_cast<QKeyEvent*>(event)->key(), true, [this] { return Compute(); },
            [this](int days) { return StepDay(days); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFReviewDWork::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again when a hidden form returns; the first one alone starts a
    // computation.
    if (m_shown)
        return;
    m_shown = true;
    // Page 0 is usually current already, so setCurrentIndex emits nothing and pageShown has to be
    // called directly. If the signal does fire, the flag in pageShown prevents a second restore.
    PageControl1->setCurrentIndex(0);
    pageShown(0);
    EdDate->setFocus();
    Compute();
}

} // namespace pos
