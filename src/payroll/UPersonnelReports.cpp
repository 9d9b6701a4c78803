/*
 * Shows three reports on a date range in a grid: the commission of marketing employees, a
 * courier's deliveries and the sales of one employee's parties. A common frame supplies the date
 * boxes, buttons, keys, grid, footer and an optional employee picker, while each report adds its
 * own controls and columns and its own Compute and Print. Compute checks the input, queries the
 * year's database and puts the result into Rows, which the grid displays and Print hands to the
 * template. A report's constructor must call buildGrid before anything computes, and addPicker
 * before OpenPicker can have an effect. The forms are created by class name after
 * registerPersonnelReports has run.
 */
#include "UPersonnelReports.h"

#include "PersonnelReportQueries.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/PickerRows.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

// Gives the open year's connection, or null when the data module or its connection is missing or
// not connected. Callers test it each time and leave their rows as they are on null. The pointer
// is borrowed from FDM1, so it is fetched for each use and not kept.
engine::Connection* yearDb()
{
    return FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected()
               ? &FDM1->MSConnection1->engineConnection()
               : nullptr;
}

// The current day as solar date text, the form the date boxes hold.
QString today()
{
    return DateToSolarStr(QDate::currentDate());
}

} // namespace

// Builds what the reports share. The lambdas call Compute and Print only when a button or key
// fires, by which time the derived report is complete and its own version runs. The instance name
// also serves as the key under which the grid's layout is restored, so changing it would lose the
// link to saved layouts.
PersonnelReportFrame::PersonnelReportFrame(const QString& instanceName, const QString& caption,
                                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the frame, so each opening starts with fresh dates and an empty grid.
    setAttribute(Qt::WA_DeleteOnClose);
    // The dates become item 0 of this layout and the buttons item 1. Reports insert their own
    // controls at index 1, which places them between the two, so the order of these rows matters
    // to them.
    m_body = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* dates = new QGroupBox(u"محدوده تاریخی"_s, this);
    auto* dl = new QHBoxLayout(dates);
    EdAzDate = new QLineEdit(dates);
    EdAzDate->setObjectName(u"EdAzDate"_s);
    EdTaDate = new QLineEdit(dates);
    EdTaDate->setObjectName(u"EdTaDate"_s);
    dl->addWidget(new QLabel(u"از تاريخ:"_s, dates));
    dl->addWidget(EdAzDate);
    dl->addWidget(new QLabel(u"تا تاريخ:"_s, dates));
    dl->addWidget(EdTaDate);
    // Enter moves from the first date to the second, and there it starts the computation.
    // qOverload picks the setFocus without arguments, as the name alone is ambiguous.
    connect(EdAzDate, &QLineEdit::returnPressed, EdTaDate, qOverload<>(&QWidget::setFocus));
    connect(EdTaDate, &QLineEdit::returnPressed, this, [this] { Compute(); });
    top->addWidget(dates);
    LbCode = new QLabel(this);
    LbName = new QLabel(this);
    top->addWidget(LbCode);
    top->addWidget(LbName);
    top->addStretch();
    m_body->addLayout(top);

    auto* buttons = new QHBoxLayout;
    BtnCompute = new QPushButton(u"محاسبه مقادیر"_s, this);
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Compute(); });
    BtnPrint = new QToolButton(this);
    BtnPrint->setText(u"چاپ گزارش   Ctrl+P"_s);
    // One button serves both printing and the exports, with the chosen format passed on to
    // ExportGrid.
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });
    auto* back = new QPushButton(u"بازگشت  Esc"_s, this);
    connect(back, &QPushButton::clicked, this, &PersonnelReportFrame::closeForm);
    buttons->addWidget(BtnCompute);
    buttons->addWidget(BtnPrint);
    buttons->addStretch();
    buttons->addWidget(back);
    m_body->addLayout(buttons);
    // F5, Esc and Ctrl+P all go through handleKey, so their meaning is decided in one place. Each
    // shortcut is a single key combination, hence keys[0].
    for (const QKeySequence keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Escape),
                                    QKeySequence(Qt::ControlModifier | Qt::Key_P)})
        addFormShortcut(this, keys, [this, keys] {
            const QKeyCombination k = keys[0];
            handleKey(k.key(), k.keyboardModifiers());
        });
}

// Creates the model, the grid, its filter row and the footer from one list of columns. Must be
// called once by each report's constructor, because Rows, cxGrid1 and Footer are used elsewhere
// without a null test.
void PersonnelReportFrame::buildGrid(QVBoxLayout* layout, std::vector<ReportColumn> columns,
                                     const QString& sumKey)
{
    std::vector<gridkit::ListRows::Column> cols;
    QStringList keys;
    // Model columns and keys are filled in the same pass, so both keep the same order; the keys
    // are then assigned to the grid's columns by position.
    for (const ReportColumn& c : columns) {
        cols.push_back(
            {c.caption, c.field, c.money ? gridkit::ListRows::Kind::Money : gridkit::ListRows::Kind::Text});
        keys << c.field;
    }
    Rows = new gridkit::ListRows(cols, {}, this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(Rows);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Must come before the columns are hidden, since setColumnShown finds a column by its key.
    gridkit::setColumnKeys(*cxGrid1, keys);
    // Hidden columns stay in the model, so their values remain available: the courier report hides
    // Tot_Vajh in the grid and still lists it for the print.
    for (const ReportColumn& c : columns)
        if (c.hidden)
            gridkit::setColumnShown(*cxGrid1, c.field, false);
    auto* filter = new gridkit::GridFilterRow(*cxGrid1, this);
    // Starts with the one sum each report has; a report may add more to Footer after this call, as
    // the sales report does.
    Footer = new gridkit::GridFooter(*cxGrid1, this);
    Footer->addSum(sumKey, gridkit::SumKind::Money);
    // The export name is asked for through a lambda when needed, because it can depend on the
    // employee picked later.
    gridkit::installGridMenu(*cxGrid1, {objectName(), u"cxGrid1"_s, [this] { return exportName(); }});
    layout->addWidget(filter);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(Footer);
    gridkit::applyCurrentGridStyle(*this);
}

// Adds the employee picker, hidden at first, and remembers its query and the text for an empty
// choice. The list isn't loaded here but by OpenPicker. Called before buildGrid, so the panel
// stands above the grid.
void PersonnelReportFrame::addPicker(QVBoxLayout* layout, const QString& listSql, const QString& emptyText,
                                     bool caseless)
{
    m_listSql = listSql;
    m_emptyText = emptyText;
    PickerPanel = new QFrame(this);
    PickerPanel->setObjectName(u"PickerPanel"_s);
    PickerPanel->setFrameShape(QFrame::Box);
    auto* pl = new QVBoxLayout(PickerPanel);
    pl->addWidget(new QLabel(u"انتخاب پرسنل"_s, PickerPanel));
    auto* search = new QHBoxLayout;
    EdPickName = new QLineEdit(PickerPanel);
    EdPickCode = new QLineEdit(PickerPanel);
    search->addWidget(new QLabel(u"نام:"_s, PickerPanel));
    search->addWidget(EdPickName);
    search->addWidget(new QLabel(u"کد:"_s, PickerPanel));
    search->addWidget(EdPickCode);
    pl->addLayout(search);
    PickRows = new gridkit::PickerRows({{u"نام پرسنل"_s, u"P_Name"_s}, {u"کد پرسنل"_s, u"P_Code"_s}}, this);
    PickGrid = new QTableView(PickerPanel);
    PickGrid->setModel(PickRows);
    PickGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PickGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PickGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    pl->addWidget(PickGrid, 1);
    auto* pb = new QHBoxLayout;
    // Both buttons and a double click work on the panel alone; the choice reaches the report only
    // through ChooseEmployee.
    auto* choose = new QPushButton(u"انتخاب"_s, PickerPanel);
    auto* back = new QPushButton(u"بازگشت"_s, PickerPanel);
    pb->addWidget(choose);
    pb->addWidget(back);
    pl->addLayout(pb);
    layout->addWidget(PickerPanel, 1);
    PickerPanel->hide();
    // The pattern filter ignores letter case alike; the contains test of the commission view too.
    Q_UNUSED(caseless);
    // Each keystroke narrows the list by its own column, so name and code can be used together.
    connect(EdPickName, &QLineEdit::textChanged, this,
            [this](const QString& t) { PickRows->setPatternFilter(u"P_Name"_s, t); });
    connect(EdPickCode, &QLineEdit::textChanged, this,
            [this](const QString& t) { PickRows->setPatternFilter(u"P_Code"_s, t); });
    // The button and the double click share one slot, so they check and act alike.
    connect(choose, &QPushButton::clicked, this, &PersonnelReportFrame::ChooseEmployee);
    connect(PickGrid, &QTableView::doubleClicked, this, &PersonnelReportFrame::ChooseEmployee);
    connect(back, &QPushButton::clicked, this, [this] {
        PickerPanel->hide();
        cxGrid1->setEnabled(true);
    });
}

// Shows the picker with a newly read list. It can be called again at any time to change the
// employee.
void PersonnelReportFrame::OpenPicker()
{
    // A report without a picker, such as the courier's, has no panel, and the call does nothing.
    if (!PickerPanel)
        return;
    // Read on each opening, so employees added in the meantime appear. Without a connection the
    // earlier list stays.
    if (engine::Connection* db = yearDb())
        PickRows->setRows(db->query(m_listSql));
    // Clearing the boxes also clears the filters, through textChanged, so a search from the last
    // opening doesn't hide rows.
    EdPickName->clear();
    EdPickCode->clear();
    // The first row is preselected, so the choose button works at once without a click in the
    // list.
    if (PickRows->rowCount() > 0)
        PickGrid->setCurrentIndex(PickRows->index(0, 0));
    PickerPanel->show();
    PickerPanel->raise();
    EdPickName->setFocus();
}

// Copies the chosen employee into the two labels, which hold the report's current employee for
// Compute, Print and the export name, and then computes straight away.
void PersonnelReportFrame::ChooseEmployee()
{
    const QModelIndex i = PickGrid->currentIndex();
    // Covers an empty list as well as a list without a current row; the picker stays open after
    // the message.
    if (PickRows->rowCount() == 0 || !i.isValid()) {
        ShowInfoMessage(m_emptyText);
        return;
    }
    // Trimmed because Compute tests the code for emptiness and passes it to the query as it stands
    // here.
    LbCode->setText(PickRows->value(i.row(), u"P_Code"_s).toString().trimmed());
    LbName->setText(PickRows->value(i.row(), u"P_Name"_s).toString());
    PickerPanel->hide();
    Compute();
    cxGrid1->setFocus();
}

// Returns true when the key was used. Ctrl+P, F5 and Esc are the keys it knows; others are left to
// the caller.
bool PersonnelReportFrame::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ControlModifier) && key == Qt::Key_P) {
        Print();
        return true;
    }
    if (key == Qt::Key_F5) {
        Compute();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Esc first closes an open picker.
        if (PickerPanel && PickerPanel->isVisible())
            PickerPanel->hide();
        else
            closeForm();
        return true;
    }
    return false;
}

// Goes by the grid, with the report's own file name and the instance name as its key.
void PersonnelReportFrame::ExportGrid(gridkit::GridExportFormat format)
{
    gridkit::exportGridInteractive(*cxGrid1, format, exportName(), objectName(), this);
}

// Inside an MDI window the frame's parent is the sub-window, and that is what has to close, so no
// empty window remains. Standing alone, the frame closes itself.
void PersonnelReportFrame::closeForm()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Restores the saved column layout on the first showing. The base constructor would be too early,
// as the grid is created later by the derived one.
void PersonnelReportFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown many times, for example after being hidden. The flag keeps later
    // showings from overwriting the column changes the user has made since.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        gridkit::restoreGridLayout(*cxGrid1, objectName(), u"cxGrid1"_s);
    }
}

// ---- The commission view.

TFPersonelPorsant::TFPersonelPorsant(QWidget* parent)
    : PersonnelReportFrame(u"FPersonelPorsant"_s, u"مشاهده پورسانت پرسنل"_s, parent)
{
    auto* kinds = new QHBoxLayout;
    RbSales = new QRadioButton(u"فروش (اضافه شونده )"_s, this);
    RbReturns = new QRadioButton(u"برگشت از فروش ( کسر شونده )"_s, this);
    RbSales->setChecked(true);
    kinds->addWidget(RbSales);
    kinds->addWidget(RbReturns);
    kinds->addStretch();
    // Index 1 places the choice of kind between the dates and the buttons.
    body()->insertLayout(1, kinds);
    // clicked fires only for the user's action, so the setChecked above computes nothing, and a
    // change of kind computes once; toggled would fire for both buttons.
    connect(RbSales, &QRadioButton::clicked, this, [this] { Compute(); });
    connect(RbReturns, &QRadioButton::clicked, this, [this] { Compute(); });
    // Only employees marked as marketers can be picked here.
    addPicker(body(), u"SELECT * FROM Personnel WHERE P_IsMarketMan = 1 ORDER BY P_Code"_s,
              u"هنوز هيچ پرسنلي براي مشاهده صورتحسابش ساخته نشده است"_s, true);
    buildGrid(body(),
              {{u"شرح"_s, u"MarketManDesc"_s},
               {u"مبلغ پورسانت"_s, u"MarketManPrice"_s, true},
               {u"مبلغ فاکتور"_s, u"TotPrice"_s, true},
               {u"کد پرسنل"_s, u"PCode_MarketMan"_s, false, true},
               {u"تاريخ"_s, u"FDate"_s},
               {u"فاکتور"_s, u"FNu"_s},
               {u"نوع فاکتور"_s, u"FactorType"_s}},
              u"MarketManPrice"_s);
    // The open year's first and last day; past its end, 30 days after today.
    QString to = FDM0 ? DateToSolarStr(FDM0->EndYearDate) : today();
    // For a year that ended yesterday, the end date becomes today plus 30 days instead of
    // yesterday, so invoices dated after the year's end are still in range.
    if (FDM0 && QDate::currentDate() > FDM0->EndYearDate.date())
        to = DateToSolarStr(QDate::currentDate().addDays(30));
    EdAzDate->setText(FDM0 ? DateToSolarStr(FDM0->BeginYearDate) : today());
    EdTaDate->setText(to);
    // Comes last, because the report needs an employee before it can show anything and choosing
    // one computes with the dates set above.
    OpenPicker();
}

// Carries the employee's name, so exports for different employees get different names.
QString TFPersonelPorsant::exportName() const
{
    return u"مشاهده پورسانت "_s + LbName->text();
}

// Checks the employee, then the dates, and queries only when all are usable. A refused input
// leaves the rows on the screen as they were.
void TFPersonelPorsant::Compute()
{
    // Without an employee the picker opens again, and choosing there calls Compute anew.
    if (LbCode->text().isEmpty()) {
        ShowInfoMessage(u"پرسنل مورد نظر را انتخاب کنيد"_s);
        OpenPicker();
        return;
    }
    if (!IsValidSolarDate(EdAzDate->text())) {
        ShowInfoMessage(u"تاريخ شروع گزارش راوارد کنيد"_s);
        EdAzDate->setFocus();
        return;
    }
    if (!IsValidSolarDate(EdTaDate->text())) {
        ShowInfoMessage(u"تاريخ پايان گزارش راوارد کنيد"_s);
        EdAzDate->setFocus();
        return;
    }
    // The last argument selects between sales and returns, so the grid holds one kind at a time.
    if (engine::Connection* db = yearDb())
        Rows->setRows(
            commissionRows(*db, LbCode->text(), EdAzDate->text(), EdTaDate->text(), RbReturns->isChecked()));
}

void TFPersonelPorsant::Print()
{
    // The print shows the rows on the screen, every invoice with or without its voucher.
    report::PrintWithTemplate(
        {u"RepPersonelPorsant"_s,
         {{u"Porsant"_s, Rows->rows(), {u"MarketManPrice"_s, u"TotPrice"_s}}},
         {{u"Memo16"_s, RbReturns->isChecked() ? u"پورسانت فاکتورهاي برگشت از فروش"_s
                                               : u"پورسانت فاکتورهاي فروش کالا و خدمات"_s},
          {u"Azdate"_s, EdAzDate->text()},
          {u"Tadate"_s, EdTaDate->text()},
          {u"PCode"_s, LbCode->text()},
          {u"PName"_s, LbName->text()}}});
}

// ---- The courier's deliveries.

TFRepMessanger::TFRepMessanger(QWidget* parent)
    : PersonnelReportFrame(u"FRepMessanger"_s, u"گزارش فاکتور هاي ارسالي توسط پيک"_s, parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"نام مامور پيک :"_s, this));
    CbCourier = new QComboBox(this);
    CbCourier->setObjectName(u"CbCourier"_s);
    row->addWidget(CbCourier, 1);
    row->addStretch();
    body()->insertLayout(1, row);
    // The blank first entry has an empty code, so no courier is preselected and Compute asks for
    // one instead of reporting on the first in the list.
    CbCourier->addItem(QString(), QString());
    // The list shows the name and keeps the trimmed code as the entry's data. Without a connection
    // only the blank entry remains.
    if (engine::Connection* db = yearDb())
        for (const engine::Row& r :
             db->query(
                   uR"sql(SELECT P_Code, P_Name FROM Personnel WHERE P_IsMessenger = 1 ORDER BY P_Code)sql"_s)
                 .rows)
            CbCourier->addItem(r[1].toString(), r[0].toString().trimmed());
    buildGrid(body(),
              {{u"Nu_Havaleh"_s, u"Nu_Havaleh"_s, false, true},
               {u"شماره وجه"_s, u"V_Nu"_s, false, true},
               {u"تسویه"_s, u"Tasvie"_s, false, true},
               {u"تلفن"_s, u"B_Tel1"_s},
               {u"آدرس"_s, u"B_Addr"_s},
               {u"نام طرف حساب"_s, u"B_Name"_s},
               {u"تلفن دوم"_s, u"B_Tel2"_s, false, true},
               {u"وجه دريافتي"_s, u"Tot_Vajh"_s, true, true},
               {u"مبلغ کل"_s, u"Tot_Price"_s, true},
               {u"مبلغ تخفيف"_s, u"UnTakhfif"_s, true},
               {u"تاريخ"_s, u"R_FDate"_s},
               {u"ش.فاکتور"_s, u"R_NuOnDAte"_s},
               {u"ش.توالي"_s, u"R_Nu"_s}},
              u"Tot_Price"_s);
    // The range starts as a single day, today.
    EdAzDate->setText(today());
    EdTaDate->setText(today());
    // Connected after the list is filled: the first entry added to an empty combo box becomes
    // current and emits this signal, which would run Compute during construction. Later, each
    // change of courier computes at once unless one of the dates reads 1300/00/00.
    connect(CbCourier, &QComboBox::currentIndexChanged, this, [this] {
        if (EdAzDate->text() != u"1300/00/00"_s && EdTaDate->text() != u"1300/00/00"_s)
            Compute();
    });
}

// Gives no name of its own to the export.
QString TFRepMessanger::exportName() const
{
    return {};
}

// Works from the entry's code, not its text, so two couriers with the same name stay apart.
void TFRepMessanger::Compute()
{
    const QString courier = CbCourier->currentData().toString();
    if (courier.isEmpty()) {
        ShowInfoMessage(u"لطفا صندوقدار مورد نظر را انتخاب كنيد"_s);
        CbCourier->setFocus();
        return;
    }
    if (!IsValidSolarDate(EdAzDate->text())) {
        ShowInfoMessage(u"لطفا تاريخ شروع را وارد كنيد"_s);
        return;
    }
    if (!IsValidSolarDate(EdTaDate->text())) {
        ShowInfoMessage(u"لطفا تاريخ پايان را وارد كنيد"_s);
        return;
    }
    if (engine::Connection* db = yearDb())
        Rows->setRows(courierRows(*db, courier, EdAzDate->text(), EdTaDate->text()));
}

// The totals are amounts over Rows as loaded; the courier's name is printed from the visible text,
// as the code isn't needed on paper.
void TFRepMessanger::Print()
{
    report::PrintWithTemplate({u"RepMessanger"_s,
                               {{u"Rep"_s, Rows->rows(), {u"Tot_Price"_s, u"UnTakhfif"_s, u"Tot_Vajh"_s}}},
                               {{u"MAzdate"_s, EdAzDate->text()},
                                {u"MTadate"_s, EdTaDate->text()},
                                {u"MName"_s, CbCourier->currentText()}}});
}

// ---- The sales of one employee's parties.

TFRep_Personel::TFRep_Personel(QWidget* parent)
    : PersonnelReportFrame(u"FRep_Personel"_s, u"گزارشات فروش یک پرسنل"_s, parent)
{
    auto* kinds = new QHBoxLayout;
    RbSales = new QRadioButton(u"گزارش فروش"_s, this);
    RbReturns = new QRadioButton(u"گزارش برگشت از فروش"_s, this);
    RbSales->setChecked(true);
    auto* pick = new QPushButton(u"انتخاب پرسنل"_s, this);
    // This report doesn't open the picker by itself, so the button is the way to choose an
    // employee or to change to another.
    connect(pick, &QPushButton::clicked, this, &PersonnelReportFrame::OpenPicker);
    kinds->addWidget(RbSales);
    kinds->addWidget(RbReturns);
    kinds->addWidget(pick);
    kinds->addStretch();
    body()->insertLayout(1, kinds);
    // Offers active employees only.
    addPicker(body(), u"SELECT P_Code, P_Name FROM Personnel WHERE P_IsActice = 1 ORDER BY P_Code"_s,
              u"هنوز هيچ پرسنلی براي سيستم تعريف نشده است. \rلطفا\" ابتدا پرسنل های خود را تعريف نماييد"_s,
              false);
    buildGrid(body(),
              {{u"جمع مبلغ فاكتور"_s, u"SumPrice"_s, true},
               {u"تخفيف فاكتور"_s, u"tot_Takhfif"_s, true},
               {u"طرف حساب"_s, u"Taraf"_s},
               {u"تاريخ"_s, u"FDate"_s},
               {u"شماره فاكتور"_s, u"FNu"_s}},
              u"SumPrice"_s);
    // Adds to the footer created by buildGrid, so it has to follow it: the sum of the discounts
    // and, under the invoice number, the count of invoices.
    Footer->addSum(u"tot_Takhfif"_s, gridkit::SumKind::Money);
    Footer->addSum(u"FNu"_s, gridkit::SumKind::Count);
    // Six months are counted back in the Gregorian calendar and then written as a solar date.
    // Where the target month is shorter, Qt takes its last day: 31 August gives 28 February, or 29
    // in a leap year.
    EdAzDate->setText(DateToSolarStr(QDate::currentDate().addMonths(-6)));
    EdTaDate->setText(today());
}

QString TFRep_Personel::exportName() const
{
    return u"گزارش فروش بر اساس مناطق "_s;
}

// Validates both dates and their order before the query. The choice between sales and returns is
// read here, so switching it takes effect at the next computation, not at once.
void TFRep_Personel::Compute()
{
    if (!IsValidSolarDate(EdAzDate->text())) {
        ShowInfoMessage(u"تاريخ شروع را درست وارد کنيد"_s);
        EdAzDate->setFocus();
        return;
    }
    if (!IsValidSolarDate(EdTaDate->text())) {
        ShowInfoMessage(u"تاريخ نهايي را درست وارد کنيد"_s);
        EdTaDate->setFocus();
        return;
    }
    // The dates are compared as text, which follows the calendar when both are written year first
    // with leading zeros: 1403/02/10 sorts before 1403/10/01. Equal dates pass and give a report
    // of one day.
    if (EdAzDate->text() > EdTaDate->text()) {
        ShowInfoMessage(
            u"تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"_s);
        EdAzDate->setFocus();
        return;
    }
    // Override cursors are stacked, so this call must be matched by exactly one restore. No return
    // may be added between the two, or the wait cursor would stay on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (engine::Connection* db = yearDb())
        Rows->setRows(employeeSalesRows(*db, LbCode->text(), EdAzDate->text(), EdTaDate->text(),
                                        RbReturns->isChecked()));
    QApplication::restoreOverrideCursor();
    // Moves to the last row, which also scrolls it into view; an empty result has no row to
    // select.
    if (Rows->rowCount() > 0)
        cxGrid1->setCurrentIndex(Rows->index(Rows->rowCount() - 1, 0));
    cxGrid1->setFocus();
}

// Ties each class name to a function creating its form, so other units can open a report by name
// without including its class. Must run before the first such request. The owner becomes the Qt
// parent, and the form also deletes itself when closed.
void registerPersonnelReports()
{
    RegisterFormClass(u"TFPersonelPorsant"_s, [](QWidget* owner) { return new TFPersonelPorsant(owner); });
    RegisterFormClass(u"TFRepMessanger"_s, [](QWidget* owner) { return new TFRepMessanger(owner); });
    RegisterFormClass(u"TFRep_Personel"_s, [](QWidget* owner) { return new TFRep_Personel(owner); });
}

} // namespace payroll
