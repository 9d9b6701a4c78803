/*
 * Runs three point-of-sale work reports, by station, by date range and by cashier, with one window
 * class whose fields, columns and prints are chosen by a row of kMembers. A computation checks the
 * fields, stores them as the parameter set m_params, then reads the invoice list and its totals
 * into the grid and labels; the cashier report also reads the returns. A change of the settled
 * filter reads the invoices again with the stored parameters. Printing uses the same parameters
 * and mostly the rows already read, so it follows the last computation. The window also opens the
 * current invoice in the counter-sale form, and the factories registered at the end create the
 * three forms by class name.
 */
#include "UPosWorkReports.h"

#include "UDM_POS.h"
#include "UFTillery_NE.h"

#include "PosGrids.h"
#include "base/SolarDate.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/engine/ProcedureArgs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pos
{

namespace
{

// A date field holding this text counts as not filled in: a choice in a picker then does not
// compute, and Enter in the field is swallowed.
const QString kUntouchedDate = u"1300/00/00"_s;
// The counter-sale form's instance while it reviews issued sales; a till in sale mode is never replaced.
const QString kTillReviewInstance = u"FTillery_NE_View"_s;

// The rows must stay in the order of WorkReportKind, because workReportMember indexes the table by
// the enum value and the three form constructors take rows 0, 1 and 2. The three flags say whether
// the window has a station picker, a cashier picker and a date range. In the prints list the first
// entry is the default one and has no caption; the last number of an entry is the kind that Chap
// receives.
const WorkReportMember kMembers[] = {
    {WorkReportKind::Station,
     u"TF_RepCashWork"_s,
     u"F_RepCashWork"_s,
     u"گزارش عملكرد هر صندوق"_s,
     true,
     false,
     false,
     u"Chr_Name"_s,
     u"نام صندوقدار"_s,
     u"جمع کل فاکتورها :"_s,
     {{QString(), u"Rep_PosDailyWork"_s, 0}},
     1,
     u"گزارش عملکرد هر صندوق"_s},
    {WorkReportKind::Range,
     u"TFRep_FWork"_s,
     u"FRep_FWork"_s,
     u"گزارش كاركرد در محدوده تاريخي "_s,
     true,
     true,
     true,
     QString(),
     QString(),
     u"مبلغ کل فاکتورها :"_s,
     {{QString(), u"Rep_PosDailyWork"_s, 0},
      {u"چاپ گزارش همراه با ليست کالاها"_s, u"Rep_FoPos_Kala"_s, 1},
      {u"چاپ گزارش با جزئيات"_s, u"Rep_PosDetailWork"_s, 2}},
     3,
     u"گزارش کارکرد در محدوده تاريخي"_s},
    {WorkReportKind::Cashier,
     u"TF_RepCashierWork"_s,
     u"F_RepCashierWork"_s,
     u"گزارش عملكرد هر صندوقدار"_s,
     false,
     true,
     false,
     u"Ch_Name"_s,
     u"صندوق"_s,
     u"جمع کل فاکتورها :"_s,
     {{QString(), u"Rep_cashierWork"_s, 0}},
     0,
     u"گزارش عملکرد هر صندوقدار"_s},
};

QString rialText(Currency amount)
{
    return amount.toString(0, true) + u" ريال"_s;
}

// An empty result or a column the query did not return gives a default Currency instead of an
// access outside the row, so the totals can be read without checking first.
Currency moneyAt(const engine::ResultSet& r, const char* column)
{
    const int c = r.columnIndex(QString::fromLatin1(column));
    if (r.isEmpty() || c < 0)
        return {};
    return Currency::fromRaw(engine::args::moneyOf(r.rows[0][c]));
}

QLabel* totalLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(u"0 ريال"_s, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setLayoutDirection(Qt::LeftToRight);
    l->setMinimumWidth(130);
    return l;
}

// The Gregorian day of a Solar text, as the prints' date parameters take it.
QString printDay(const QString& solar)
{
    // The Solar text is converted to a date and written in ISO order: 1403/01/01 becomes
    // 2024-03-20.
    return SolarStrToDate(solar).date().toString(u"yyyy-MM-dd"_s);
}

// Reads a field of the grid's current row. A null value means that there is no current row, which
// OpenInvoice relies on.
QVariant shownValue(const QTableView* grid, const gridkit::PickerRows* rows, const QString& field)
{
    const QModelIndex at = grid->currentIndex();
    if (!at.isValid())
        return {};
    // With a filter row the view's row numbers are those of the filtered list, so they are mapped
    // back before the model is asked. If the filter leaves just the seventh invoice, view row 0
    // stands for source row 6.
    const gridkit::GridFilterRow* filter = gridkit::GridFilterRow::of(*grid);
    return rows->value(filter ? filter->sourceRow(at.row()) : at.row(), field);
}

} // namespace

const WorkReportMember& workReportMember(WorkReportKind kind)
{
    return kMembers[int(kind)];
}

// Turns the one-row sums query into the figures of the labels. The payable total is worked out
// here rather than read from the query.
WorkTotals workTotalsOf(const engine::ResultSet& sums)
{
    WorkTotals t;
    if (!sums.isEmpty() && sums.columnIndex(u"_Count"_s) >= 0)
        t.count = sums.value(0, u"_Count"_s).toLongLong();
    t.sumPrice = moneyAt(sums, "SumPrice");
    t.discount = moneyAt(sums, "Tot_Takhfif");
    t.tax = moneyAt(sums, "Sum_Tax");
    t.additions = moneyAt(sums, "Tot_Af");
    t.deductions = moneyAt(sums, "Tot_Ka");
    // Goods 1,000,000, discount 50,000, tax 85,500, additions 10,000 and deductions 5,000 give
    // 1,040,500. A new kind of amount must be added here with its sign, or the total label will
    // not include it.
    t.total = t.sumPrice - t.discount + t.tax + t.additions - t.deductions;
    return t;
}

// Builds the window from the member's flags. A picker, date field or returns page that the report
// does not have stays null, and the other methods test for that instead of asking for the report's
// kind again.
TPosWorkReport::TPosWorkReport(const WorkReportMember& member, QWidget* parent)
    : QWidget(parent), m_member(member)
{
    setObjectName(m_member.formName);
    setWindowTitle(m_member.caption);
    // Closing the window frees it together with its child grids and row models, so no pointer to
    // it may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // The selection strip; the range report asks for the cashier before the station.
    auto* strip = new QHBoxLayout;
    // Adds a captured station or cashier list to the strip. The signal used is activated, which
    // comes from a user's choice and not from code, so filling the lists further down does not
    // start a computation. The quiet selectionFilled test lets the user fill the fields one by one
    // without a message at each step.
    const auto picker = [this, strip](const char* name, const char* caption) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumWidth(160);
        strip->addWidget(new QLabel(QString::fromUtf8(caption), this));
        strip->addWidget(box);
        connect(box, &QComboBox::activated, this, [this] {
            if (selectionFilled())
                Compute();
        });
        box->installEventFilter(this);
        return box;
    };
    const auto dateBox = [this, strip](const char* name, const char* caption) {
        auto* box = new ShareDateEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        if (caption)
            strip->addWidget(new QLabel(QString::fromUtf8(caption), this));
        strip->addWidget(box);
        // The event filter gives Enter its meaning in the field: go to the next one or compute.
        box->installEventFilter(this);
        return box;
    };
    if (m_member.cashier)
        L_Cashier = picker("L_Cashier", "صندوقدار :");
    if (m_member.station)
        L_Cash = picker("L_Cash", "صندوق :");
    // Either the two range fields exist or the single day field does. fromText and toText choose
    // between them by this same flag, so the two must agree.
    if (m_member.range) {
        E_Azdate = dateBox("E_Azdate", "از تاريخ :");
        E_TaDate = dateBox("E_TaDate", "تا تاريخ :");
    } else {
        E_date = dateBox("E_date", "تاريخ :");
    }
    Cb_Paid = new QComboBox(this);
    Cb_Paid->setObjectName(u"Cb_Paid"_s);
    // The order of these entries is used as numbers elsewhere: 0 means no filter, 1 sends Paid = 1
    // and 2 sends Paid = 0.
    Cb_Paid->addItems(
        {u"تمام فاکتورها"_s, u"فاکتورهاي تسويه شده با صندوقدار"_s, u"فاکتورهاي تسويه نشده با صندوقدار"_s});
    strip->addWidget(Cb_Paid);
    strip->addStretch();
    root->addLayout(strip);
    connect(Cb_Paid, &QComboBox::activated, this, [this] { SettledChanged(); });

    std::vector<gridkit::PickerRows::Column> columns{{u"ش.توالي"_s, u"R_Nu"_s},
                                                     {u"نام خريدار"_s, u"Acc_Name"_s},
                                                     {u"ش.فاکتور"_s, u"R_NuOnDAte"_s},
                                                     {u"تاريخ"_s, u"R_FDate"_s}};
    // The extra column names the side the report does not ask for: the cashier on the station
    // report, the station on the cashier report. The range report asks for both and leaves the
    // field empty, so it gets no such column.
    if (!m_member.extraField.isEmpty())
        columns.push_back({m_member.extraCaption, m_member.extraField});
    using K = gridkit::PickerRows::Kind;
    for (const auto& c :
         std::initializer_list<gridkit::PickerRows::Column>{{u"مبلغ کالاها"_s, u"SumPrice"_s, K::Money},
                                                            {u"تخفيف"_s, u"Tot_Takhfif"_s, K::Money},
                                                            {u"ماليات"_s, u"Sum_Tax"_s, K::Money},
                                                            {u"اضافات"_s, u"Tot_Af"_s, K::Money},
                                                            {u"کسورات"_s, u"Tot_Ka"_s, K::Money},
                                                            {u"جمع مبلغ"_s, u"Tot_Price"_s, K::Money}})
        columns.push_back(c);
    Invoices = new gridkit::PickerRows(columns, this);
    cxGrid1 = posgrid::makeGrid(this, u"cxGrid1"_s, Invoices);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    // The form name and grid name given here are the same pair that restoreGridLayout is called
    // with later; change them together.
    gridkit::installGridMenu(*cxGrid1,
                             {m_member.formName, u"cxGrid1"_s, [this] { return m_member.exportName; }});
    connect(cxGrid1, &QTableView::doubleClicked, this, [this] { OpenInvoice(); });

    auto* salesPage = new QWidget(this);
    auto* salesLayout = new QVBoxLayout(salesPage);
    salesLayout->setContentsMargins(0, 0, 0, 0);
    salesLayout->addWidget(new gridkit::GridFilterRow(*cxGrid1, salesPage));
    salesLayout->addWidget(cxGrid1, 1);
    auto* totals = new QGridLayout;
    E_SumNum = totalLabel(salesPage, "E_SumNum");
    E_SumNum->setText(u"0"_s);
    E_SumPrice = totalLabel(salesPage, "E_SumPrice");
    E_SumT = totalLabel(salesPage, "E_SumT");
    E_TotPrice = totalLabel(salesPage, "E_TotPrice");
    E_Tax = totalLabel(salesPage, "E_Tax");
    E_TotEzafat = totalLabel(salesPage, "E_TotEzafat");
    E_TotKosorat = totalLabel(salesPage, "E_TotKosorat");
    const std::pair<QString, QLabel*> cells[] = {
        {u"جمع اقلام :"_s, E_SumNum},     {u"جمع مبلغ کالاها:"_s, E_SumPrice},
        {u"جمع تخفيف :"_s, E_SumT},       {m_member.totalCaption, E_TotPrice},
        {u"جمع ماليات :"_s, E_Tax},       {u"جمع اضافات :"_s, E_TotEzafat},
        {u"جمع کسورات :"_s, E_TotKosorat}};
    // Each caption and its label take two neighbouring columns. The fifth pair, i = 4, goes to row
    // 4 / 3 = 1 and columns (4 % 3) * 2 = 2 and 3.
    int i = 0;
    for (const auto& [caption, label] : cells) {
        // Three to a row: four overlap in a narrow window.
        totals->addWidget(new QLabel(caption, salesPage), i / 3, (i % 3) * 2);
        totals->addWidget(label, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    salesLayout->addLayout(totals);

    // Pages, Returns and cxGrid2 exist just for the cashier report. The sales tab must stay at
    // index 0 and the returns tab at index 1, since the settled filter, the export and the layout
    // restore compare against these numbers.
    if (m_member.kind == WorkReportKind::Cashier) {
        Pages = new QTabWidget(this);
        Pages->addTab(salesPage, u"فروش"_s);
        auto* returnsPage = new QWidget(Pages);
        auto* returnsLayout = new QVBoxLayout(returnsPage);
        Returns = new gridkit::PickerRows({{u"ش.فاکتور"_s, u"NuBFO"_s},
                                           {u"نام خريدار"_s, u"Acc_Name"_s},
                                           {u"تاريخ"_s, u"BFO_ShDate"_s},
                                           {u"صندوق"_s, u"PBV_Cash_Code"_s},
                                           {u"مبلغ"_s, u"SumPrice"_s, K::Money},
                                           {u"ماليات"_s, u"Sum_Tax"_s, K::Money},
                                           {u"جمع مبلغ"_s, u"Tot_price"_s, K::Money}},
                                          this);
        cxGrid2 = posgrid::makeGrid(returnsPage, u"cxGrid2"_s, Returns);
        cxGrid2->horizontalHeader()->setStretchLastSection(true);
        // A return opens nothing; its menu exports the grid shown.
        gridkit::installGridMenu(*cxGrid2,
                                 {m_member.formName, u"cxGrid2"_s, [this] { return m_member.exportName; }});
        returnsLayout->addWidget(cxGrid2, 1);
        auto* returnTotals = new QGridLayout;
        Ed_SumBKala = totalLabel(returnsPage, "Ed_SumBKala");
        Ed_SumBTax = totalLabel(returnsPage, "Ed_SumBTax");
        Ed_SumBFactor = totalLabel(returnsPage, "Ed_SumBFactor");
        Ed_SumBNum = totalLabel(returnsPage, "Ed_SumBNum");
        Ed_SumBNum->setText(u"0"_s);
        const std::pair<const char*, QLabel*> returnCells[] = {{"جمع مبلغ کالاها:", Ed_SumBKala},
                                                               {"جمع ماليات :", Ed_SumBTax},
                                                               {"جمع کل فاکتورها :", Ed_SumBFactor},
                                                               {"جمع اقلام :", Ed_SumBNum}};
        i = 0;
        for (const auto& [caption, label] : returnCells) {
            returnTotals->addWidget(new QLabel(QString::fromUtf8(caption), returnsPage), i / 3, (i % 3) * 2);
            returnTotals->addWidget(label, i / 3, (i % 3) * 2 + 1);
            ++i;
        }
        returnsLayout->addLayout(returnTotals);
        Pages->addTab(returnsPage, u"برگشت از فروش"_s);
        root->addWidget(Pages, 1);
        // Connected after both tabs are in place, because adding the first tab already changes the
        // current index and would run the slot in the middle of the construction.
        connect(Pages, &QTabWidget::currentChanged, this, [this] { assignGridPorps(); });
    } else {
        root->addWidget(salesPage, 1);
    }

    auto* buttons = new QHBoxLayout;
    auto* compute = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    auto* print = new QToolButton(this);
    print->setText(u"چاپ گزارش  Ctrl+P"_s);
    auto* back = new QPushButton(u"بازگشت  Esc"_s, this);
    buttons->addWidget(compute);
    buttons->addWidget(print);
    buttons->addWidget(back);
    buttons->addStretch();
    root->addLayout(buttons);
    connect(compute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(back, &QPushButton::clicked, this, [this] {
        // Inside an MDI frame it is the frame that is closed, so that no empty frame stays behind;
        // a window without one closes itself. Escape does the same in keyPressEvent.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    gridkit::installPrintButton(
        *print, [this] { Chap(0); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });
    if (m_member.prints.size() > 1 && print->menu()) {
        // The range report's further prints sit on the same drop-down, before the exports.
        QMenu* menu = print->menu();
        // The first existing action is taken before anything is inserted. Each new action goes in
        // front of it, so the prints appear in table order; with an empty menu the pointer is null
        // and insertAction appends.
        QAction* first = menu->actions().value(0);
        for (const WorkReportPrint& p : m_member.prints)
            if (!p.caption.isEmpty()) {
                // The entry without a caption is the default print, which the button itself and
                // Ctrl+P already reach through Chap(0).
                auto* action = new QAction(p.caption, menu);
                connect(action, &QAction::triggered, this, [this, kind = p.kind] { Chap(kind); });
                menu->insertAction(first, action);
            }
    }
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Chap(0); });
    gridkit::applyCurrentGridStyle(*this);

    // The pickers' lists and today's date.
    if (L_Cash) {
        // The blank first entry carries an empty code, and an empty code is what the checks take
        // as "nothing chosen". Without it the first station would be selected as soon as the list
        // is filled.
        L_Cash->addItem(QString(), QString());
        for (const engine::Row& r : posgrid::openList(uR"sql(
                 SELECT Ch_Code, Ch_Name FROM Cash ORDER BY Ch_Name)sql"_s)
                                        .rows)
            L_Cash->addItem(r.value(1).toString().trimmed(), r.value(0).toString().trimmed());
    }
    if (L_Cashier) {
        // Blank for the same reason as in the station list. The visible text is for the user; the
        // code kept as item data is what goes to the queries.
        L_Cashier->addItem(QString(), QString());
        for (const engine::Row& r : posgrid::openList(uR"sql(
                 SELECT Chr_Code, Chr_Famil, Chr_Name FROM Cashier ORDER BY Chr_Famil)sql"_s)
                                        .rows)
            L_Cashier->addItem(r.value(1).toString().trimmed(), r.value(0).toString().trimmed());
    }
    // The server's date is preferred, so that a workstation with a wrong clock still starts on the
    // right day; the local date serves when no valid server date is at hand.
    const QString today =
        DateToSolarStr(FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate.date() : QDate::currentDate());
    for (ShareDateEdit* d : {E_date, E_Azdate, E_TaDate})
        if (d)
            d->setText(today);
    resize(1000, 600);
}

// On a single-day report this and toText read the same field, so the From and To parameters are
// equal: for 1403/02/15 both hold 1403/02/15.
QString TPosWorkReport::fromText() const
{
    return (m_member.range ? E_Azdate : E_date)->dateText().trimmed();
}

QString TPosWorkReport::toText() const
{
    return (m_member.range ? E_TaDate : E_date)->dateText().trimmed();
}

// The silent counterpart of checkSelection, for use while the user is still filling the strip. It
// also refuses the untouched date text, and skips the fields this report does not have.
bool TPosWorkReport::selectionFilled() const
{
    if (L_Cash && L_Cash->currentData().toString().isEmpty())
        return false;
    if (L_Cashier && L_Cashier->currentData().toString().isEmpty())
        return false;
    for (const ShareDateEdit* d : {E_date, E_Azdate, E_TaDate})
        if (d && (d->dateText().trimmed() == kUntouchedDate || !IsValidSolarDate(d->dateText().trimmed())))
            return false;
    return true;
}

// Checks the fields before a computation and, at the first one missing, shows a message, puts the
// focus there and returns false. A picker the report lacks counts as chosen, so the same tests
// serve the station and the cashier report.
bool TPosWorkReport::checkSelection()
{
    const auto refuse = [](const QString& text, QWidget* field) {
        ShowInfoAndFocus(text, field);
        return false;
    };
    const auto stationChosen = [this] { return !L_Cash || !L_Cash->currentData().toString().isEmpty(); };
    const auto cashierChosen = [this] {
        return !L_Cashier || !L_Cashier->currentData().toString().isEmpty();
    };
    // The range report is checked apart because it has two dates and because its cashier field
    // comes first; the messages thus follow the order of the fields on screen.
    if (m_member.kind == WorkReportKind::Range) {
        if (!cashierChosen())
            return refuse(u"لطفا صندوقدار مورد نظر را انتخاب كنيد"_s, L_Cashier);
        if (!stationChosen())
            return refuse(u"لطفا صندوق مورد نظر را انتخاب كنيد"_s, L_Cash);
        if (!IsValidSolarDate(E_Azdate->dateText().trimmed()))
            return refuse(u"لطفا تاريخ شروع را وارد كنيد"_s, E_Azdate);
        if (!IsValidSolarDate(E_TaDate->dateText().trimmed()))
            return refuse(u"لطفا تاريخ پايان را وارد كنيد"_s, E_TaDate);
        return true;
    }
    if (!stationChosen())
        return refuse(u"لطفا صندوق مورد نظر را انتخاب كنيد"_s, L_Cash);
    if (!cashierChosen())
        return refuse(u"لطفا صندوقدار مورد نظر را انتخاب كنيد"_s, L_Cashier);
    if (!IsValidSolarDate(E_date->dateText().trimmed()))
        return refuse(u"لطفا تاريخ روز كاركرد را وارد كنيد"_s, E_date);
    return true;
}

// Tells the SQL builders which conditions the query needs. Its flags must match the parameters
// supplied: station with Cash, cashier with Cashier, and the settled filter with Paid.
server::pos::WorkSelection TPosWorkReport::selection() const
{
    return {m_member.station, m_member.cashier, Cb_Paid->currentIndex() > 0};
}

// Takes a snapshot of the fields. Paid is left out on purpose of the stored set: it is added from
// the combo box at each reading, so the filter can change while the rest stays.
QVariantMap TPosWorkReport::params() const
{
    QVariantMap p{{u"From"_s, fromText()}, {u"To"_s, toText()}};
    if (L_Cash)
        p.insert(u"Cash"_s, L_Cash->currentData().toString());
    if (L_Cashier)
        p.insert(u"Cashier"_s, L_Cashier->currentData().toString());
    return p;
}

// Reads the invoices and their totals with the stored parameters, not with what the fields show
// now. m_params must therefore be filled before the call, as Compute and SettledChanged do.
void TPosWorkReport::readList()
{
    QVariantMap p = m_params;
    const server::pos::WorkSelection s = selection();
    // Runs for entries 1 and 2, which give 1 and 0. For entry 0 no Paid parameter is sent, in line
    // with settledFilter being false.
    if (s.settledFilter)
        p.insert(u"Paid"_s, Cb_Paid->currentIndex() == 1 ? 1 : 0);
    // The view shows the filter row's proxy: the current row is set through the view's own model.
    Invoices->setRows(posgrid::openList(server::pos::workInvoicesSql(s), p));
    // Selecting the first row gives OpenInvoice a current invoice at once; an empty list has no
    // row to select.
    if (cxGrid1->model()->rowCount() > 0)
        cxGrid1->setCurrentIndex(cxGrid1->model()->index(0, 0));
    // The raw row is kept beside the computed figures because Chap passes it on as the DailySum
    // data set.
    m_totalRow = posgrid::openList(server::pos::workTotalsSql(s), p);
    m_totals = workTotalsOf(m_totalRow);
    E_SumNum->setText(QString::number(m_totals.count));
    E_SumPrice->setText(rialText(m_totals.sumPrice));
    E_SumT->setText(rialText(m_totals.discount));
    E_TotPrice->setText(rialText(m_totals.total));
    E_Tax->setText(rialText(m_totals.tax));
    E_TotEzafat->setText(rialText(m_totals.additions));
    E_TotKosorat->setText(rialText(m_totals.deductions));
}

// The full computation behind F5, the button, a picker choice and Enter in the last date. When a
// field is refused it returns before touching anything, so the previous list, totals and
// parameters remain together.
bool TPosWorkReport::Compute()
{
    if (!checkSelection())
        return false;
    m_params = params();
    m_computed = true;
    readList();
    if (Returns) {
        // The returns depend on the cashier and the day alone; the settled filter does not apply
        // to them. This report has a single date, so From is that day.
        const QVariantMap p{{u"Cashier"_s, m_params.value(u"Cashier"_s)},
                            {u"Day"_s, m_params.value(u"From"_s)}};
        Returns->setRows(posgrid::openList(server::pos::workReturnsSql(), p));
        const engine::ResultSet sums = posgrid::openList(server::pos::workReturnTotalsSql(), p);
        // Cleared first, so that an empty result leaves a count of 0 rather than the previous one.
        // Unlike the sales total, the returns total is taken as the query gives it.
        m_returnTotals = {};
        if (!sums.isEmpty())
            m_returnTotals.count = sums.value(0, u"_Count"_s).toLongLong();
        m_returnTotals.sumPrice = moneyAt(sums, "SumPrice");
        m_returnTotals.tax = moneyAt(sums, "Sum_Tax");
        m_returnTotals.total = moneyAt(sums, "Tot_price");
        Ed_SumBKala->setText(rialText(m_returnTotals.sumPrice));
        Ed_SumBTax->setText(rialText(m_returnTotals.tax));
        Ed_SumBFactor->setText(rialText(m_returnTotals.total));
        Ed_SumBNum->setText(QString::number(m_returnTotals.count));
    }
    return true;
}

// Applies a new settled filter to the invoices. On the returns page nothing is read, as that list
// does not use the filter.
bool TPosWorkReport::SettledChanged()
{
    if (Pages && Pages->currentIndex() != 0)
        return false;
    if (!checkSelection())
        return false;
    // The selection of the last computation, with the new filter.
    if (!m_computed) {
        // Needed when the filter is used before any computation, since no stored parameters exist
        // yet. Later on, a date changed in the field has no effect here until the next Compute
        // stores it.
        m_params = params();
        m_computed = true;
    }
    readList();
    return true;
}

// Opens the current invoice for review in the counter-sale form and returns false whenever it
// cannot: no current row, no right to view, no MDI host or no form.
bool TPosWorkReport::OpenInvoice()
{
    const QVariant number = shownValue(cxGrid1, Invoices, u"R_Nu"_s);
    if (number.isNull())
        return false;
    // The right is tested in this one edition. There a missing FDM_POS counts as having no right.
    if (EditionIs(u"VXPOS"_s) && !(FDM_POS && FDM_POS->PosAccess.CanViewInvoices)) {
        ShowInfoMessage(u"كاربر محترم شما مجوز مشاهده فاكتورها را دارا نمي باشيد"_s);
        return false;
    }
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    if (!ok || !host)
        return false;
    // A review that is already open is closed and a new one is created, instead of loading another
    // number into it.
    if (QWidget* open = host->find(kTillReviewInstance)) {
        // Renamed first: the closed form is freed later and must not count as the open one.
        open->setObjectName(QString());
        if (auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
            frame->close();
        else
            open->close();
    }
    QWidget* form = CreateFormOrSayUnavailable(u"TFTillery_NE"_s, host->mainForm());
    auto* till = qobject_cast<TFTillery_NE*>(form);
    if (!till) {
        // Covers both failures: a null form, for which delete does nothing, and a form of another
        // class, which would otherwise stay behind unused.
        delete form;
        return false;
    }
    host->add(till);
    till->Edit1->setText(QString::number(number.toLongLong()));
    till->RZ_All->setChecked(true);
    // Showing the review loads the number its box holds.
    host->show(till);
    return true;
}

// Prints the result of the last reading without computing again. The kind selects the template
// and, for the goods list, other data.
void TPosWorkReport::Chap(int kind)
{
    // The list is also empty before the first computation, so past this point m_params and
    // m_totalRow have been filled.
    if (Invoices->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    // A kind that the report does not list falls back to its first print.
    const WorkReportPrint* chosen = &m_member.prints.front();
    for (const WorkReportPrint& p : m_member.prints)
        if (p.kind == kind)
            chosen = &p;
    QVariantMap p = m_params;
    const server::pos::WorkSelection s = selection();
    if (s.settledFilter)
        p.insert(u"Paid"_s, Cb_Paid->currentIndex() == 1 ? 1 : 0);
    const QStringList money{u"SumPrice"_s, u"Tot_Takhfif"_s, u"Sum_Tax"_s,
                            u"Tot_Af"_s,   u"Tot_Ka"_s,      u"Tot_Price"_s};
    report::TemplatePrintJob job;
    job.baseReport = chosen->templateName;
    // Kind 1 prints goods, which the window does not hold, so they are queried now with the same
    // parameters and filter. The other kinds reuse the invoice rows and the totals row already
    // read; the rows come from the model behind the filter row, not from its filtered view.
    if (chosen->kind == 1) {
        job.dataSets.push_back({u"DailyWork"_s,
                                posgrid::openList(server::pos::workGoodsSql(s), p),
                                {u"Price_Tillery"_s, u"Sum_Takhfif"_s, u"Sum_Price"_s}});
    } else {
        job.dataSets.push_back({u"DailyWork"_s, Invoices->rows(), money});
        job.dataSets.push_back({u"DailySum"_s, m_totalRow, money});
    }
    const QString from = m_params.value(u"From"_s).toString();
    const QString to = m_params.value(u"To"_s).toString();
    // Each date goes out twice: as a Gregorian variable and as the Solar text shown on the page. A
    // start of 1403/01/01 gives AzDate 2024-03-20 and MDate 1403/01/01. Single-day reports send
    // Date in place of the pair.
    if (m_member.range) {
        job.variables.insert(u"AzDate"_s, printDay(from));
        job.variables.insert(u"TaDate"_s, printDay(to));
        job.objectTexts.insert(u"MTaDate"_s, to);
    } else {
        job.variables.insert(u"Date"_s, printDay(from));
    }
    job.objectTexts.insert(u"MDate"_s, from);
    if (L_Cash) {
        job.variables.insert(u"Cash"_s, m_params.value(u"Cash"_s));
        job.objectTexts.insert(u"MCash"_s, L_Cash->currentText());
    }
    if (L_Cashier) {
        job.variables.insert(u"Cashier"_s, m_params.value(u"Cashier"_s));
        job.objectTexts.insert(u"MCashier"_s, L_Cashier->currentText());
    }
    job.variables.insert(u"Type"_s, m_member.type);
    // Just the cashier report has returns to add; the ShowBFO variable goes with their data set.
    if (Returns) {
        job.variables.insert(u"ShowBFO"_s, 1);
        job.variables.insert(u"ChrCode"_s, m_params.value(u"Cashier"_s));
        job.dataSets.push_back({u"BFO"_s, Returns->rows(), {u"SumPrice"_s, u"Sum_Tax"_s, u"Tot_price"_s}});
    }
    if (FDM_POS)
        job.letterhead = FDM_POS->PosPrintHeader;
    report::PrintWithTemplate(job);
}

bool TPosWorkReport::ExportGrid(gridkit::GridExportFormat format)
{
    // The grid shown: on the cashier report's returns page, the returns.
    QTableView* grid = Pages && Pages->currentIndex() == 1 ? cxGrid2 : cxGrid1;
    return gridkit::exportGridInteractive(*grid, format, m_member.exportName, m_member.formName, this);
}

// Restores the layout of the grid on the page now shown. For the returns grid this happens on
// switching to its tab, while the sales grid also gets its layout at the first show.
void TPosWorkReport::assignGridPorps()
{
    if (Pages && Pages->currentIndex() == 1)
        gridkit::restoreGridLayout(*cxGrid2, m_member.formName, u"cxGrid2"_s);
    else
        gridkit::restoreGridLayout(*cxGrid1, m_member.formName, u"cxGrid1"_s);
}

// A plain QWidget does not close on Escape as a QDialog does, so the key is handled here. Other
// keys go on to the base class.
void TPosWorkReport::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        Compute();
        return;
    case Qt::Key_Escape:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Handles Enter, from the main keys or the keypad, for the pickers and date fields that installed
// this filter. Returning true keeps the key from the field itself.
bool TPosWorkReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* date = qobject_cast<ShareDateEdit*>(watched)) {
                if (date->dateText().trimmed() == kUntouchedDate)
                    return true;
                // From the start date Enter moves on to the end date; from the end date or the
                // single day, the last fields to fill, it computes.
                if (date == E_Azdate)
                    E_TaDate->setFocus();
                else
                    Compute();
                return true;
            }
            // A filled picker passes the focus on. An empty one falls through to the base class,
            // so the focus is not moved from here.
            if (auto* box = qobject_cast<QComboBox*>(watched);
                box && !box->currentData().toString().isEmpty()) {
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPosWorkReport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again, for instance after the window was hidden. Running the rest once
    // keeps column changes made in the meantime and leaves the focus where the user had it.
    if (m_shown)
        return;
    m_shown = true;
    gridkit::restoreGridLayout(*cxGrid1, m_member.formName, u"cxGrid1"_s);
    // The station report has no cashier picker and the other two have one, so the pointer chosen
    // here is not null. On the range report it is also the first field of the strip.
    QComboBox* first = m_member.kind == WorkReportKind::Station ? L_Cash : L_Cashier;
    first->setFocus();
}

TF_RepCashWork::TF_RepCashWork(QWidget* parent) : TPosWorkReport(kMembers[0], parent) {}
TFRep_FWork::TFRep_FWork(QWidget* parent) : TPosWorkReport(kMembers[1], parent) {}
TF_RepCashierWork::TF_RepCashierWork(QWidget* parent) : TPosWorkReport(kMembers[2], parent) {}

// Makes the three forms available by class name. Each factory gives null while there is no
// database connection, because the constructor already reads the pickers' lists; callers must
// expect a null form.
void registerPosWorkReportForms()
{
    RegisterFormClass(u"TF_RepCashWork"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TF_RepCashWork(owner) : nullptr;
    });
    RegisterFormClass(u"TFRep_FWork"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFRep_FWork(owner) : nullptr;
    });
    RegisterFormClass(u"TF_RepCashierWork"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TF_RepCashierWork(owner) : nullptr;
    });
}

} // namespace pos
