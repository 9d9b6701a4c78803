/*
 * Lists price-change events with the prices each one altered, lets the user approve an event, and
 * on a second page lists the goods whose price did not change in the period. Compute reads the
 * events and the unchanged goods for the date boxes; moving to another event or ticking a price
 * kind runs ShowLines, which reads that event's lines. Events and lines reach their grids through
 * filter proxies fed by the search boxes, so a grid row must be mapped back before a model is
 * read. ApproveCurrent calls the server, then computes again and returns to the same event.
 */
#include "URepChangePrice.h"

#include "HeadOfficeQuery.h"
#include "PriceReportParts.h"

#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/DateBoxSelection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridRowButtons.h"
#include "core/ui/ReadOnlyList.h"
#include "core/ui/ReportRows.h"
#include "server/core/ServerClock.h"
#include "server/goods/PriceHistory.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

using gridkit::ReportRows;

namespace
{

// Serves as the object name, the key of the saved grid layouts and the form name in server calls,
// so changing it loses the users' layouts.
const QString kForm = u"FRepChangePrice"_s;
// The codes and the captions are parallel arrays, and KindBoxes follows the same order: box i
// shows caption i and filters by code i. A new kind has to enter both arrays, KindBoxes and the
// loops that count to 7.
const char* const kPriceKinds[7] = {"KH", "FO", "RE", "F2", "F3", "F4", "F5"};
const char* const kPriceKindCaptions[7] = {"تغییر در قیمت خرید",  "تغییر در فروش عمده", "تغییر در فروش خرده",
                                           "تغییر در مصرف کننده", "تغییر در فروش سوم",  "تغییر در فروش چهارم",
                                           "تغییر در فروش پنجم"};

QLineEdit* dateBox(QWidget* parent, const QString& name)
{
    QLineEdit* box = PriceReportDateBox(parent, name);
    // Today comes from the server's clock. Both boxes start with it, so the first list covers a
    // single day.
    box->setText(server::core::serverNow().solarDate);
    return box;
}

// A date box's text when it is a whole valid Solar date, else empty.
QString validDate(const QLineEdit* box)
{
    // Compute treats the empty result as a missing bound, so a half-typed date never reaches a
    // query.
    const QString t = box->text().trimmed();
    return IsValidSolarDate(t) ? t : QString();
}

} // namespace

QString TFRepChangePrice::ApproveButtonText()
{
    return u"تایید"_s;
}

QColor TFRepChangePrice::ApprovedRowColour()
{
    return QColor(255, 255, 225);
}

QColor TFRepChangePrice::OtherRowColour()
{
    return QColor(Qt::lightGray);
}

// Builds the form without reading any data; the first Compute runs from showEvent, after the saved
// layouts are in place.
TFRepChangePrice::TFRepChangePrice(TMSConnection& year, QWidget* owner) : QWidget(owner), m_year(year)
{
    setObjectName(kForm);
    setWindowTitle(u"نمايش روند تغییر قیمت فروش کالاها"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    E_AzDate = dateBox(this, u"E_AzDate"_s);
    E_TaDate = dateBox(this, u"E_TaDate"_s);
    E_UserName = new QLineEdit(this);
    E_UserName->setObjectName(u"E_UserName"_s);
    E_KCode = new QLineEdit(this);
    E_KCode->setObjectName(u"E_KCode"_s);
    E_KName = new QLineEdit(this);
    E_KName->setObjectName(u"E_KName"_s);
    top->addWidget(new QLabel(u"از تاريخ :"_s, this), 0, 0);
    top->addWidget(E_AzDate, 0, 1);
    top->addWidget(new QLabel(u"تا تاريخ :"_s, this), 0, 2);
    top->addWidget(E_TaDate, 0, 3);
    top->addWidget(new QLabel(u" نام کاربر :"_s, this), 1, 0);
    top->addWidget(E_UserName, 1, 1);
    top->addWidget(new QLabel(u"کد کالا :"_s, this), 1, 2);
    top->addWidget(E_KCode, 1, 3);
    top->addWidget(new QLabel(u"نام کالا :"_s, this), 1, 4);
    top->addWidget(E_KName, 1, 5);
    root->addLayout(top);

    Pages = new QTabWidget(this);
    auto* changed = new QWidget(Pages);
    auto* changedLayout = new QVBoxLayout(changed);
    // The columns are only part of each row: PrH_ID and Chk_Staus are read by name from the same
    // rows without being displayed.
    m_headers = new ReportRows({{u"Approve"_s, u"تایید"_s, ReportRows::Kind::Text},
                                {u"ChkDate"_s, u"تاریخ تایید"_s, ReportRows::Kind::Code},
                                {u"UserChk"_s, u"تایید کننده"_s, ReportRows::Kind::Text},
                                {u"AStaus"_s, u"وضعیت"_s, ReportRows::Kind::Text},
                                {u"UserName"_s, u"نام کاربر تغییر دهنده"_s, ReportRows::Kind::Text},
                                {u"PrhDate"_s, u"تاریخ"_s, ReportRows::Kind::Code},
                                {u"PrH_User"_s, u"کد کاربر"_s, ReportRows::Kind::Code}},
                               this);
    // The user-name filter works here and leaves m_headers whole, so currentHeader has to
    // translate rows between the two.
    m_headerFilter = new gridkit::GridFilterProxy(this);
    m_headerFilter->setSourceModel(m_headers);
    cxGrid1 = gridkit::newReadOnlyList(changed, u"cxGrid1"_s, m_headerFilter);
    gridkit::setColumnKeys(*cxGrid1, m_headers->fields());
    // Each change carries its approval button; an approved change is drawn light yellow, the others silver.
    gridkit::setRowButtons(*cxGrid1, u"Approve"_s, {ApproveButtonText()},
                           [this](int, int) { ApproveCurrent(); });
    // The colour follows the status code and not the displayed status text. Only "A" gets the
    // approved colour; any other value falls to the second one.
    m_headers->setRowBackgrounds(u"Chk_Staus"_s, {{u"A"_s, ApprovedRowColour()}}, OtherRowColour());
    // The seven kinds in two rows, so that the form fits a narrow workspace.
    auto* kindBar = new QGridLayout;
    // Four boxes fill the first row and three the second: box 5 lands in row 1, column 1. Ticking
    // or clearing a box reads the current event's lines again.
    for (int i = 0; i < 7; ++i) {
        KindBoxes[i] = new QCheckBox(QString::fromUtf8(kPriceKindCaptions[i]), changed);
        kindBar->addWidget(KindBoxes[i], i / 4, i % 4);
        connect(KindBoxes[i], &QCheckBox::toggled, this, [this] { ShowLines(); });
    }
    // Column 4 holds no box and takes the spare width, which keeps the boxes together.
    kindBar->setColumnStretch(4, 1);
    changedLayout->addLayout(kindBar);
    changedLayout->addWidget(cxGrid1, 1);
    m_lines = new ReportRows({{u"L_PKH"_s, u"آخرین خرید"_s, ReportRows::Kind::Money},
                              {u"NewPr"_s, u"قیمت جدید"_s, ReportRows::Kind::Money},
                              {u"OldPr"_s, u"قیمت قبلی"_s, ReportRows::Kind::Money},
                              {u"KindText"_s, u"نوع قیمت"_s, ReportRows::Kind::Text},
                              {u"K_Name1"_s, u"نام کالا"_s, ReportRows::Kind::Text},
                              {u"K_UserCode"_s, u"کد کالا"_s, ReportRows::Kind::Code}},
                             this);
    m_lineFilter = new gridkit::GridFilterProxy(this);
    m_lineFilter->setSourceModel(m_lines);
    cxGrid2 = gridkit::newReadOnlyList(changed, u"cxGrid2"_s, m_lineFilter);
    gridkit::setColumnKeys(*cxGrid2, m_lines->fields());
    changedLayout->addWidget(cxGrid2, 1);
    Pages->addTab(changed, u"لیست کالاهای مورد تغییر "_s);

    m_unchanged = new ReportRows({{u"All_Inventory"_s, u"موجودی کل"_s, ReportRows::Kind::Quantity},
                                  {u"K_Name1"_s, u"نام کالا"_s, ReportRows::Kind::Text},
                                  {u"K_Code"_s, u"کد کالا"_s, ReportRows::Kind::Code},
                                  {u"K_UserCode"_s, u"کد کاربر"_s, ReportRows::Kind::Code}},
                                 this);
    // This grid has no proxy, so the search boxes cannot filter it; they are disabled while its
    // page is open.
    cxGrid3 = gridkit::newReadOnlyList(Pages, u"cxGrid3"_s, m_unchanged);
    gridkit::setColumnKeys(*cxGrid3, m_unchanged->fields());
    Pages->addTab(cxGrid3, u"لیست کالاهای بدون تغییر "_s);
    root->addWidget(Pages, 1);

    BtnPrint = AddPriceReportButtons(
        this, root, [this] { Compute(); }, [this] { Print(); });
    InstallPriceReportMenus({{cxGrid1, u"cxGrid1"_s}, {cxGrid2, u"cxGrid2"_s}, {cxGrid3, u"cxGrid3"_s}},
                            kForm, u"روند تفییر قیمت کالاها"_s);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); },
        [this](gridkit::GridExportFormat f) {
            // The first page holds two grids, and the list of events is the one exported from it.
            QTableView* shown = Pages->currentIndex() == 0 ? cxGrid1 : cxGrid3;
            gridkit::exportGridInteractive(*shown, f, u"روند تفییر قیمت کالاها"_s, kForm, this);
        });

    // The selection model exists only once the grid has its model, and a later setModel would
    // replace it and drop this connection.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowLines(); });
    connect(E_AzDate, &QLineEdit::returnPressed, E_TaDate, [this] { E_TaDate->setFocus(); });
    connect(E_TaDate, &QLineEdit::returnPressed, this, [this] { Compute(); });
    // Filters the events already loaded, without a new query; the column is found by its field
    // name, so reordering the columns does no harm.
    connect(E_UserName, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_headerFilter->setColumnFilter(int(m_headers->fields().indexOf(u"UserName"_s)), t);
    });
    connect(E_KCode, &QLineEdit::textChanged, this,
            [this](const QString& t) { filterLines(u"K_UserCode"_s, t); });
    // Emptying the name box brings the code box's filter back, since only one of the two can be in
    // force at a time.
    connect(E_KName, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            filterLines(u"K_UserCode"_s, E_KCode->text());
        else
            filterLines(u"K_Name1"_s, t);
    });
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        for (QLineEdit* box : {E_UserName, E_KCode, E_KName})
            box->setEnabled(page == 0);
    });
    for (QLineEdit* box : {E_AzDate, E_TaDate})
        selectMonthAndDayOnEntry(box);
    for (QLineEdit* box : {E_UserName, E_KCode, E_KName})
        box->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
}

bool TFRepChangePrice::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses matter; everything else goes on to the boxes unchanged.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Every box leads to the changes; Down only from the user box, Delete empties only the two item boxes
    // (the name box then leaves the lines filtered by the code box, as its change does).
    if (watched == E_UserName) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
            cxGrid1->setFocus();
            return true;
        }
    } else if (watched == E_KCode || watched == E_KName) {
        // A key the helper has used must not reach the box as well, hence the return of true.
        if (gridkit::takeSearchBoxKey(key, static_cast<QLineEdit*>(watched), cxGrid1))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFRepChangePrice::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs once per form. Showing it again neither reads the data again nor undoes column changes
    // made since.
    if (m_layoutRestored)
        return;
    m_layoutRestored = true;
    gridkit::restoreGridLayout(*cxGrid1, kForm, u"cxGrid1"_s);
    gridkit::restoreGridLayout(*cxGrid2, kForm, u"cxGrid2"_s);
    gridkit::restoreGridLayout(*cxGrid3, kForm, u"cxGrid3"_s);
    Compute();
}

void TFRepChangePrice::filterLines(const QString& field, const QString& text)
{
    // One filter at a time over the lines: the last box applied wins.
    m_lineFilter->clearFilters();
    // The field has to be one of the columns of m_lines, because its position in the field list is
    // used as the filter's column.
    m_lineFilter->setColumnFilter(int(m_lines->fields().indexOf(field)), text);
}

// Returns a row of m_headers and not of the grid, or -1 when no event is current. With the user
// filter hiding the first two events, grid row 0 is model row 2.
int TFRepChangePrice::currentHeader() const
{
    const QModelIndex i = cxGrid1->currentIndex();
    return i.isValid() ? m_headerFilter->mapToSource(i).row() : -1;
}

void TFRepChangePrice::Compute()
{
    const QString from = validDate(E_AzDate), to = validDate(E_TaDate);
    // The events are limited only when both dates are valid. With one bad date no date is bound at
    // all, and the query is asked for in its form without a range.
    const bool ranged = !from.isEmpty() && !to.isEmpty();
    engine::Params p;
    if (ranged)
        p = {{u"AzDate"_s, from}, {u"TaDate"_s, to}};
    engine::ResultSet h = m_year.engineConnection().query(server::goods::priceHistoryHeadersSql(ranged), p);
    // Dates are kept as Solar texts already.
    m_headers->setRows(std::move(h));
    // The index is taken from the proxy, since that is the grid's model. If the user filter hides
    // every event the index is invalid, and ShowLines then empties the lines.
    if (m_headers->rowCount() > 0)
        cxGrid1->setCurrentIndex(m_headerFilter->index(0, 0));
    // Called directly as well, because an empty list gives no row change that would clear the old
    // event's lines.
    ShowLines();

    // The unchanged goods count from the year's start, or to today, where a box is not a valid date.
    const QString begin =
        FDM0 && FDM0->BeginYearDate.isValid() ? DateToSolarStr(FDM0->BeginYearDate) : u"0000/00/00"_s;
    // Unlike the events, this query always gets both bounds, so each bad date is replaced on its
    // own: a valid end date still counts when the start is unreadable.
    m_unchanged->setRows(m_year.engineConnection().query(
        server::goods::unchangedGoodsSql(),
        {{u"AzDate"_s, from.isEmpty() ? begin : from},
         {u"TaDate"_s, to.isEmpty() ? server::core::serverNow().solarDate : to},
         {u"CodeKind"_s, goodsCodeKind()}}));
    gridkit::restoreGridLayout(*cxGrid2, kForm, u"cxGrid2"_s);
}

void TFRepChangePrice::ShowLines()
{
    const int row = currentHeader();
    // Without a current event the old lines must not stay on the screen.
    if (row < 0) {
        m_lines->clear();
        return;
    }
    // With no box ticked the list is empty and the count passed on is 0, the same value Print uses
    // to get the lines of all kinds.
    QStringList kinds;
    for (int i = 0; i < 7; ++i)
        if (KindBoxes[i]->isChecked())
            kinds << QString::fromLatin1(kPriceKinds[i]);
    // The parameters and the SQL text must be made from the same list: with two boxes ticked, two
    // kinds are bound and the statement is built for two.
    const engine::Params p = server::goods::priceKindParams(
        kinds, {{u"H"_s, m_headers->value(row, u"PrH_ID"_s)}, {u"CodeKind"_s, goodsCodeKind()}});
    m_lines->setRows(
        m_year.engineConnection().query(server::goods::priceHistoryLinesSql(int(kinds.size())), p));
}

void TFRepChangePrice::ApproveCurrent()
{
    const int row = currentHeader();
    if (row < 0)
        return;
    // This looks only at the list as last read; the server's answer is checked again after the
    // call.
    if (m_headers->value(row, u"Chk_Staus"_s).toString() == u"A"_s) {
        ShowInfoMessage(u"این تغییر قیمت به تایید مدیریت رسیده است"_s);
        return;
    }
    if (AskMessage(u"آیا مطمئن به تایید آیتم مورد نظر هستید؟\rبعد از تایید امکان تغییر نمی باشد"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Kept before the refresh, because Compute replaces the rows and the row number may then mean
    // another event.
    const qint64 id = m_headers->value(row, u"PrH_ID"_s).toLongLong();
    const CallOutcome outcome = RunServerCall({kForm,
                                               u"ApprovePriceChange;1"_s,
                                               {{u"PrH_ID"_s, id}, {u"UserCode"_s, CurrentUserCode}},
                                               OperationErrorText,
                                               &m_year});
    // A failed call ends here without a refresh, and a message is shown only if the outcome
    // brought a text.
    if (outcome.failed()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // Another workstation may have approved it meanwhile: the list says so after the refresh.
    if (outcome.returnValue() == server::goods::PriceChangeAlreadyApproved)
        ShowInfoMessage(u"این تغییر قیمت به تایید مدیریت رسیده است"_s);
    Compute();
    // Compute has made the first event current, so the approved one is looked up by its id and
    // selected again, which also brings back its lines.
    for (int r = 0; r < m_headers->rowCount(); ++r)
        if (m_headers->value(r, u"PrH_ID"_s).toLongLong() == id)
            cxGrid1->setCurrentIndex(m_headerFilter->mapFromSource(m_headers->index(r, 0)));
}

// Reads the lines of each event separately and joins them into one flat data set. The ticked kinds
// play no part, because the query is asked for with a count of 0.
void TFRepChangePrice::Print()
{
    if (m_headers->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    // Every line of the shown events goes to the template with its event.
    engine::ResultSet all;
    for (int r = 0; r < m_headers->rowCount(); ++r) {
        const engine::ResultSet lines = m_year.engineConnection().query(
            server::goods::priceHistoryLinesSql(0),
            {{u"H"_s, m_headers->value(r, u"PrH_ID"_s)}, {u"CodeKind"_s, goodsCodeKind()}});
        // The columns are taken once, from the first event's result. The three added names must
        // stay in the order in which the values are appended to each row below.
        if (all.columns.isEmpty())
            all.columns = lines.columns + QStringList{u"PrhDate"_s, u"UserName"_s, u"AStaus"_s};
        // Each row is a copy, so the event's values can be appended without touching the query
        // result.
        for (engine::Row row : lines.rows) {
            row << m_headers->value(r, u"PrhDate"_s) << m_headers->value(r, u"UserName"_s)
                << m_headers->value(r, u"AStaus"_s);
            all.rows.append(row);
        }
    }
    report::TemplatePrintJob job;
    job.baseReport = u"RepChangePrice"_s;
    // The listed columns are the money amounts among the printed fields.
    job.dataSets.push_back({u"History"_s, all, {u"OldPr"_s, u"NewPr"_s, u"L_PKH"_s}});
    // A date box without a valid date is passed on as an empty text.
    job.variables.insert(u"AzDate"_s, validDate(E_AzDate));
    job.variables.insert(u"TaDate"_s, validDate(E_TaDate));
    report::PrintWithTemplate(job);
}

} // namespace outlet
