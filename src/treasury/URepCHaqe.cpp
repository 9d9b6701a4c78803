/*
 * Builds the two cheque report windows, received and issued, on one shared frame; a side record
 * passed to its constructor supplies the captions, status list, server function and argument
 * names. Compute turns the filter boxes into named arguments, runs the side's list function and
 * its "_Sum" companion on the report connection, and loads the grid and the totals line. Search,
 * printing, export, status history and SMS reminders then work on the loaded rows. The frame's
 * constructor creates the widgets, but the list model exists only after the derived constructor
 * has called buildList, and the first Compute waits for the first show. TEST_MOD records that a
 * filter changed since the last Compute, so that Print reloads first.
 */
#include "URepCHaqe.h"

#include "ChequeQueries.h"
#include "ChequeReminders.h"
#include "ChequeYearsPanel.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FiscalYearBox.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "core/ui/PickerRows.h"
#include "core/ui/SmsServices.h"
#include "core/ui/StatusPanel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

namespace
{

// What a date box shows while nothing is typed: its mask uses 0 as the blank character.
// ClearRanges writes the same text back.
const QString kEmptyDate = u"0000/00/00"_s;

// True when a date box sets no limit: empty, all zeros, or bare separators. A half-typed date such
// as "1403/00/00" is not open, so it goes on to the validity check instead of being dropped
// silently.
bool isOpenSide(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == kEmptyDate || t == u"/  /"_s;
}

// The due and receipt dates as Solar text, so that the list, its search and the print show what the user
// typed in the range boxes.
void solarDates(engine::ResultSet& rows)
{
    // A column the result does not have is skipped, so the same helper serves both reports.
    for (const QString& field : {u"shdate"_s, u"HV_Date"_s}) {
        const int c = rows.columnIndex(field);
        if (c < 0)
            continue;
        for (engine::Row& row : rows.rows) {
            // The type is tested per value, so nulls and dates that already arrive as text are
            // left as they are.
            const QVariant v = row.value(c);
            if (v.metaType().id() == QMetaType::QDateTime)
                row[c] = DateToSolarStr(v.toDateTime());
            else if (v.metaType().id() == QMetaType::QDate)
                row[c] = DateToSolarStr(v.toDate());
        }
    }
}

// Null when the hook reports no host; the caller has to test for it before opening a form.
MdiHost* reportHost()
{
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    return ok ? host : nullptr;
}

} // namespace

// ---- the range ----------------------------------------------------------------------------------------

std::optional<ChequeReportRange::Refusal> ChequeReportRange::check() const
{
    // An open side is never validated, so a range may have one limit or none. The number in a
    // refusal names the box at fault, 0 for the start and 1 for the end, and Compute puts the
    // focus there.
    const bool hasFrom = !isOpenSide(from), hasTo = !isOpenSide(to);
    if (hasFrom && !IsValidSolarDate(from.trimmed()))
        return Refusal{u"تاريخ شروع سررسيد را درست وارد کنيد"_s, 0};
    if (hasTo && !IsValidSolarDate(to.trimmed()))
        return Refusal{u"تاريخ نهايي سررسيد را درست وارد کنيد"_s, 1};
    // Plain text comparison gives date order because both sides are valid year-first dates by now:
    // "1402/09/30" sorts before "1402/10/01". Equal dates pass and select a single day.
    if (hasFrom && hasTo && to.trimmed() < from.trimmed())
        return Refusal{
            u"تاريخ انتهاي سررسيد از تاريخ ابتداي سررسيد بيشتر است و اين باعث گزارش اشتباه مي گردد"_s, 0};
    return std::nullopt;
}

// An open side becomes a null value, which arguments() takes as a sign to leave the condition out
// altogether.
QVariant ChequeReportRange::bound(const QString& text)
{
    // Solar text: the server reads it as a day, never in the workstation's date format.
    return isOpenSide(text) ? QVariant() : QVariant(text.trimmed());
}

// ---- the frame ----------------------------------------------------------------------------------------

ChequeReportForm::ChequeReportForm(Side side, QWidget* parent) : QWidget(parent), m_side(std::move(side))
{
    setObjectName(m_side.formName);
    setWindowTitle(m_side.caption);
    // Closing the window also destroys it, with all its child widgets, so no pointer to the form
    // may be used once close() has taken effect.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(u"وضعيت چک :"_s, this), 0, 0);
    CbStatus = new QComboBox(this);
    CbStatus->setObjectName(u"CbStatus"_s);
    // The code travels as item data because position and code differ: on the received side index 0
    // holds -1 and index 1 holds 0. Read currentData() for the filter, never the index.
    for (const StatusChoice& s : m_side.statuses)
        CbStatus->addItem(s.caption, s.code);
    // initialStatus is a position in the list, not a status code. The received report passes 1 and
    // so starts on the entry with code 0.
    CbStatus->setCurrentIndex(m_side.initialStatus);
    filters->addWidget(CbStatus, 0, 1);
    filters->addWidget(new QLabel(u"از تاريخ سررسيد :"_s, this), 0, 2);
    EdFromDate = new QLineEdit(this);
    EdFromDate->setObjectName(u"EdFromDate"_s);
    filters->addWidget(EdFromDate, 0, 3);
    filters->addWidget(new QLabel(u"تا تاريخ :"_s, this), 0, 4);
    EdToDate = new QLineEdit(this);
    EdToDate->setObjectName(u"EdToDate"_s);
    filters->addWidget(EdToDate, 0, 5);
    for (QLineEdit* e : {EdFromDate, EdToDate}) {
        // With 0 as the blank character, text() strips the zeros the user typed, so "1402/01/05"
        // would come back as "142/1/5". Read these boxes through displayText(), as the rest of the
        // form does.
        e->setInputMask(u"9999/99/00;0"_s);
        e->setText(kEmptyDate);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setMaximumWidth(110);
        e->installEventFilter(this);
        // textEdited fires for typing only; code that calls setText has to mark the change itself,
        // as ClearRanges does through statusChanged.
        connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
    }
    filters->addWidget(new QLabel(u"مبلغ چک :"_s, this), 1, 0);
    EdAmount = new QLineEdit(this);
    EdAmount->setObjectName(u"EdAmount"_s);
    EdAmount->setLayoutDirection(Qt::LeftToRight);
    EdAmount->setMaximumWidth(180);
    EdAmount->installEventFilter(this);
    connect(EdAmount, &QLineEdit::textEdited, this, [this] { changed(); });
    filters->addWidget(EdAmount, 1, 1);
    CbCompare = new QComboBox(this);
    CbCompare->setObjectName(u"CbCompare"_s);
    // The item data is the code sent as Ch_Price_Status. Index 0, "equal", is the default that
    // ClearRanges returns to.
    CbCompare->addItem(u"مساوي"_s, 5);
    CbCompare->addItem(u"بزرگتر"_s, 6);
    CbCompare->addItem(u"کوچکتر"_s, 4);
    connect(CbCompare, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    filters->addWidget(CbCompare, 1, 2);
    auto* partyButton = new QPushButton(
        m_side.receivedSide ? u"  چکهاي دريافت شده از   :"_s : u"چکهاي پرداخت شده به :"_s, this);
    connect(partyButton, &QPushButton::clicked, this, [this] { PickParty(); });
    filters->addWidget(partyButton, 1, 3);
    LbParty = new QLabel(this);
    LbParty->setObjectName(u"LbParty"_s);
    LbParty->setFrameShape(QFrame::StyledPanel);
    filters->addWidget(LbParty, 1, 4, 1, 2);
    // The bank box exists on the issued side only. Elsewhere CbBank stays null, and fillBanks,
    // arguments, ClearRanges and the F2 key test it before use.
    if (!m_side.receivedSide) {
        filters->addWidget(new QLabel(u"چکهاي پرداخت شده از بانک :"_s, this), 2, 0);
        CbBank = new QComboBox(this);
        CbBank->setObjectName(u"CbBank"_s);
        filters->addWidget(CbBank, 2, 1, 1, 2);
        // activated answers a choice by the user only, so filling or resetting the box in code
        // does not pull the focus to the date.
        connect(CbBank, &QComboBox::activated, this, [this] {
            changed();
            EdFromDate->setFocus();
        });
    }
    root->addLayout(filters);
    // Connected after the box was filled and its start entry set, so building the form does not
    // trigger it.
    connect(CbStatus, &QComboBox::currentIndexChanged, this, [this] { statusChanged(); });

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(m_side.receivedSide ? u"جستجو :"_s : u"جستجوي شماره چک:"_s, this));
    // The item data is the row field that Search reads. The issued side has the cheque number
    // only, so its box is hidden but still supplies the field name.
    CbSearchKind = new QComboBox(this);
    CbSearchKind->addItem(u"شماره چك "_s, u"Ch_No"_s);
    if (m_side.receivedSide)
        CbSearchKind->addItem(u"پشت نمره"_s, u"Ch_UserCode"_s);
    else
        CbSearchKind->setVisible(false);
    // Has to follow the addItem calls: the first item added changes the current index, and this
    // handler would then use EdSearch, which is created only further down.
    connect(CbSearchKind, &QComboBox::currentIndexChanged, this, [this] {
        EdSearch->clear();
        EdSearch->setFocus();
    });
    search->addWidget(CbSearchKind);
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    EdSearch->installEventFilter(this);
    // textChanged, unlike textEdited, also fires for setText, so a number placed by locateNumber
    // starts a fresh search too.
    connect(EdSearch, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
    search->addWidget(EdSearch, 1);
    auto* searchButton = new QPushButton(u"شروع به جستجو از محل فعلي"_s, this);
    connect(searchButton, &QPushButton::clicked, this, [this] { Search(); });
    search->addWidget(searchButton);
    root->addLayout(search);

    Grid = new QTableView(this);
    Grid->setObjectName(u"cxGrid1"_s);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected at once because reminders and averaging work on the selection,
    // while history uses the current row alone.
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    connect(Grid, &QTableView::doubleClicked, this, [this] { ShowHistory(); });
    root->addWidget(Grid, 1);
    LbTotals = new QLabel(this);
    LbTotals->setObjectName(u"LbTotals"_s);
    root->addWidget(LbTotals);

    auto* keys = new QLabel(m_side.receivedSide
                                ? u"F2 = دهنده چک   F3 = گيرنده چک   F4 = تاريخ   F6 = سابقه وضعيت چک   "
                                  u"Del = مشاهده تمام موارد - حذف محدوده ها"_s
                                : u"F2 = بانک   F3 = گيرنده چک   F4 = تاريخ   F6 = سابقه وضعيت چک   "
                                  u"Del = مشاهده تمام موارد - حذف محدوده ها"_s,
                            this);
    root->addWidget(keys);
    auto* buttons = new QHBoxLayout;
    auto* compute = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    connect(compute, &QPushButton::clicked, this, [this] { Compute(); });
    BtPrint = new QPushButton(u"چاپ گزارش   Ctrl+P"_s, this);
    BtPrint->setObjectName(u"BtPrint"_s);
    auto* menu = new QMenu(BtPrint);
    menu->addAction(u"چاپ گزارش"_s, this, [this] { Print(); });
    for (const QString& kind : {u"Excel"_s, u"Html"_s, u"Text"_s, u"Xml"_s})
        menu->addAction(kind + u" استخراج به فايل"_s, this, [this, kind] { ExportAs(kind); });
    // The button only opens this menu. buildList later adds the SMS entry to the same menu through
    // BtPrint.
    BtPrint->setMenu(menu);
    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    for (QPushButton* b : {compute, BtPrint, back})
        buttons->addWidget(b);
    root->addLayout(buttons);
    setLayoutDirection(Qt::RightToLeft);
}

// Called once from each derived constructor; until then List and Footer do not exist, so nothing
// may compute or search before it. Fields and captions pair up by position, and each hidden name
// has to appear in fields, since its position there is the column to hide.
void ChequeReportForm::buildList(const QStringList& fields, const QStringList& captions,
                                 const QStringList& hidden)
{
    std::vector<gridkit::PickerRows::Column> columns;
    for (int i = 0; i < fields.size(); ++i)
        columns.push_back({captions.value(i), fields[i],
                           fields[i] == u"Ch_Price"_s ? gridkit::PickerRows::Kind::Money
                                                      : gridkit::PickerRows::Kind::Text});
    // The model goes into the grid before the column keys, hidden columns, menu and footer are
    // set, as these act on the model's columns.
    List = new gridkit::PickerRows(std::move(columns), this);
    Grid->setModel(List);
    gridkit::setColumnKeys(*Grid, fields);
    for (const QString& h : hidden)
        Grid->setColumnHidden(fields.indexOf(h), true);
    gridkit::installGridMenu(*Grid, {m_side.formName, u"cxGrid1"_s, [this] { return m_side.exportName; }});
    Footer = new gridkit::GridFooter(*Grid, this);
    Footer->addSum(u"Ch_Price"_s, gridkit::SumKind::Money);
    // Puts the footer directly below the grid and above the totals label. The cast relies on the
    // root layout being the vertical box made in the constructor.
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(Grid) + 1, Footer);
    // The cast holds because TFRepCHaqeDaryaftee is the class that passes receivedSide as true; a
    // further received-side form would need its own way to SendReminders.
    if (m_side.receivedSide)
        SmsAction = BtPrint->menu()->addAction(
            u"ارسال پيامک"_s, this, [this] { static_cast<TFRepCHaqeDaryaftee*>(this)->SendReminders(); });
    // Run here so that the SMS entry just added starts with the visibility that fits the initial
    // status.
    statusChanged();
    gridkit::applyCurrentGridStyle(*this);
    fillBanks();
}

void ChequeReportForm::fillBanks()
{
    if (!CbBank)
        return;
    CbBank->clear();
    // The empty first entry means "no bank": its data is an empty code, for which arguments()
    // sends no bank condition.
    CbBank->addItem(QString(), QString());
    // The outlet's current accounts that are a visible bank's.
    const engine::ResultSet banks = chequeRowsOf(uR"sql(
        SELECT A.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name FROM Accounting_Code A
        JOIN Bank B ON B.B_Acc_Code = A.Acc_Code
        WHERE A.Has_Child = 0 AND A.Acc_Level >= 3
          AND A.Acc_Code LIKE ((SELECT TRIM(Acc_Bank_Jary) FROM AutoCode ORDER BY R_ID LIMIT 1) || '%')
          AND )sql"_s + server::core::visibleListCondition(u"Vi_Bank"_s, u"B.B_Code"_s) +
                                                     u" ORDER BY A.Acc_Code"_s,
                                                 {{u"Vi_User"_s, chequeVisibilityUser()}});
    // The name is for display, with the code in brackets after it; the account code in the item
    // data is what filters the report.
    for (int r = 0; r < banks.rowCount(); ++r)
        CbBank->addItem(banks.value(r, u"Acc_Name"_s).toString() + u"  ["_s +
                            banks.value(r, u"Acc_Code"_s).toString() + u"]"_s,
                        banks.value(r, u"Acc_Code"_s).toString());
}

// Marks the loaded list as out of step with the filters. Nothing reloads here: Compute clears the
// mark, and Print computes first when it is set.
void ChequeReportForm::changed()
{
    TEST_MOD = true;
}

void ChequeReportForm::statusChanged()
{
    changed();
    // Reminders go to the givers of cheques still in hand only.
    if (SmsAction)
        SmsAction->setVisible(CbStatus->currentData().toInt() == 0);
}

// Positions outside the list are ignored. The issued report has four statuses, so Ctrl+5, index 4,
// does nothing there. A valid position always computes, even when it was already the current one.
void ChequeReportForm::chooseStatus(int index)
{
    if (index < 0 || index >= CbStatus->count())
        return;
    CbStatus->setCurrentIndex(index);
    Compute();
}

// Builds the argument set that both server functions receive. A filter that is not in use is left
// out rather than sent empty, so the presence of a key is what sets a condition.
engine::Params ChequeReportForm::arguments() const
{
    engine::Params args;
    // Code -1, all cheques, sends no Ch_Status. Code 0 is a real status and is sent, hence the
    // test for >= 0.
    const int status = CbStatus->currentData().toInt();
    if (status >= 0)
        args.insert(u"Ch_Status"_s, status);
    if (const QVariant from = ChequeReportRange::bound(EdFromDate->displayText()); !from.isNull())
        args.insert(u"AzDate"_s, from);
    if (const QVariant to = ChequeReportRange::bound(EdToDate->displayText()); !to.isNull())
        args.insert(u"TaDate"_s, to);
    if (!PartyAccount.isEmpty())
        args.insert(m_side.partyArgument, PartyAccount);
    // Both tests are needed: the issued side has an empty receiverArgument, and a value must not
    // be inserted under an empty name.
    if (!ReceiverAccount.isEmpty() && !m_side.receiverArgument.isEmpty())
        args.insert(m_side.receiverArgument, ReceiverAccount);
    if (CbBank && !CbBank->currentData().toString().isEmpty())
        args.insert(m_side.bankArgument, CbBank->currentData().toString());
    QString amount = EdAmount->text().trimmed();
    amount.remove(u','); // the grouping the box shows
    if (!amount.isEmpty()) {
        // A text that is no amount sets no condition, as an empty box does.
        if (const auto money = Currency::parse(amount)) {
            // Amount and comparison code go in together, so choosing "greater" with an empty
            // amount box has no effect. "1,250,000" is parsed as 1250000.
            args.insert(m_side.amountArgument, QVariant::fromValue(*money));
            args.insert(u"Ch_Price_Status"_s, CbCompare->currentData().toInt());
        }
    }
    return args;
}

// Reloads list and totals from the current filters. False means the date range was refused; in
// that case the old rows, the totals and TEST_MOD are left untouched, so a later Print checks the
// range again.
bool ChequeReportForm::Compute()
{
    const ChequeReportRange range{EdFromDate->displayText(), EdToDate->displayText()};
    if (const auto refusal = range.check()) {
        ShowInfoMessage(refusal->text);
        (refusal->box == 0 ? EdFromDate : EdToDate)->setFocus();
        return false;
    }
    TEST_MOD = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken once before the calls, so that the list and its sums are computed from identical
    // filters.
    const engine::Params args = arguments();
    engine::ResultSet rows, sums;
    reportConnection().run(engine::Phase::Open, [&](engine::Connection& db) {
        rows = db.selectFunction(m_side.function, args);
        // The companion function carries the list function's name plus "_Sum", for example
        // Rep_DCHeqe_Sum. A new side needs both on the server.
        sums = db.selectFunction(m_side.function + u"_Sum"_s, args);
    });
    QGuiApplication::restoreOverrideCursor();
    // Has to come before the rows are moved into the model, because the search, reminders,
    // averaging and print read the dates from there as text.
    solarDates(rows);
    List->setRows(std::move(rows));
    const bool summed = sums.rowCount() > 0;
    // Count and sum come from the server's answer, not from adding up the grid; without a sum row
    // both become zero.
    m_sum = Currency::fromRaw(summed ? sums.value(0, u"S_Price"_s).toLongLong() : 0);
    m_count = summed ? sums.value(0, u"S_Count"_s).toInt() : 0;
    LbTotals->setText(u"جمع مبلغ : "_s + m_sum.formatGrouped() + u" ريال     تعداد ردیف ها : "_s +
                      QString::number(m_count));
    // Gives F6 a row to work on straight away. An empty list has no current row, which ShowHistory
    // checks for.
    if (List->rowCount() > 0)
        Grid->setCurrentIndex(List->index(0, 0));
    // The rows are new, so the next search begins at the top instead of after the last hit.
    NewSearch = true;
    EdSearch->setFocus();
    return true;
}

// Resets the filters without reloading: the old rows stay until the next Compute or Print. The
// fiscal year of the received report is not touched.
void ChequeReportForm::ClearRanges()
{
    // Signals are held back because statusChanged is called once at the end, after all boxes are
    // reset. Index 0 is "all cheques" on both sides, which on the received side differs from the
    // status the form opens with.
    CbStatus->blockSignals(true);
    CbStatus->setCurrentIndex(0);
    CbStatus->blockSignals(false);
    CbCompare->setCurrentIndex(0);
    PartyAccount.clear();
    ReceiverAccount.clear();
    LbParty->clear();
    if (LbReceiver)
        LbReceiver->clear();
    if (CbBank)
        CbBank->setCurrentIndex(0);
    EdSearch->clear();
    EdAmount->clear();
    EdFromDate->setText(kEmptyDate);
    EdToDate->setText(kEmptyDate);
    statusChanged();
}

// Finds the next row whose chosen field contains the text, ignoring case. Works on the loaded rows
// only and never queries the server. An empty text matches every row, so repeated calls then step
// down the list.
bool ChequeReportForm::Search()
{
    const bool numberSearch = CbSearchKind->currentIndex() == 0;
    if (List->rowCount() == 0) {
        ShowInfoMessage(u"هيچ موردي براي جستجو وجود ندارد\r\nدر ابتدا با استفاده از کليد \"اجراي محدوده\" "
                        u"،چکهاي خود را انتخاب نماييد"_s);
        return false;
    }
    const QString field = CbSearchKind->currentData().toString();
    const QString text = EdSearch->text().trimmed();
    // Kept because the message depends on it: a miss from the top says "not found", a miss after
    // an earlier hit says "no more found".
    const bool fromTop = NewSearch;
    // With the last hit on row 4, the next search starts at row 5. If the user moves to another
    // row in between, it continues from there.
    const int start = fromTop ? 0 : Grid->currentIndex().row() + 1;
    for (int r = std::max(start, 0); r < List->rowCount(); ++r) {
        if (List->value(r, field).toString().contains(text, Qt::CaseInsensitive)) {
            Grid->selectionModel()->setCurrentIndex(List->index(r, 0), QItemSelectionModel::ClearAndSelect |
                                                                           QItemSelectionModel::Rows);
            Grid->setFocus();
            NewSearch = false;
            return true;
        }
    }
    EdSearch->selectAll();
    const QString what = numberSearch ? u"شماره مورد نظر "_s : u"پشت نمره مورد نظر "_s;
    ShowInfoMessage(what + (fromTop ? u"يافت نشد"_s : u"ديگر يافت نشد"_s));
    // After a miss the next call starts from the top again, so repeated searching goes round the
    // list.
    NewSearch = true;
    return false;
}

// Chooses the other party of the cheques: the giver on the received side, the payee on the issued
// side, where the picker is limited to sellers.
void ChequeReportForm::PickParty()
{
    // Marked before the picker opens, so even a cancelled choice makes the next Print reload; that
    // costs a query but changes no result.
    changed();
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = chequeHeadingOf(m_side.receivedSide ? u"Acc_Bestan"_s : u"Acc_Bedeh"_s);
    request.PartyKindFilter = m_side.receivedSide ? PKF_All : PKF_Sellers;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // Cancelling keeps the party chosen earlier, whereas confirming without a choice, below,
    // clears it.
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    if (!answer.chosen()) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        PartyAccount.clear();
        LbParty->clear();
        return;
    }
    // The account code is the filter; the label is display text and also goes to the printed
    // report as PartyName.
    PartyAccount = answer.Selected_TH.TH_Dem_AccCode;
    LbParty->setText(answer.Selected_TH.TH_Name);
}

void ChequeReportForm::ShowHistory()
{
    const QModelIndex current = Grid->currentIndex();
    if (!current.isValid())
        return;
    StatusPanelRequest request;
    request.page = m_side.receivedSide ? StatusPanelPage::ReceivedCheque : StatusPanelPage::IssuedCheque;
    // Ch_AutoId is not among the grid's columns; it is read from the row by name, so the server
    // function has to return it.
    request.cheque = List->value(current.row(), u"Ch_AutoId"_s).toLongLong();
    request.owner = this;
    // Another year's cheque is shown read-only: the panel disables its links for that connection.
    if (TMSConnection* year = &reportConnection(); year != &ActiveYearConnection())
        request.yearConnection = year;
    ShowStatusPanel(request);
}

// Default for both reports. The received report overrides it to answer with another fiscal year's
// connection, which is why code here asks this method instead of using the active year directly.
TMSConnection& ChequeReportForm::reportConnection() const
{
    return ActiveYearConnection();
}

void ChequeReportForm::Print()
{
    // Changed filters are computed first, so that the paper agrees with the status, dates and
    // party printed on it. A refused range has already been reported and ends the print.
    if (TEST_MOD && !Compute())
        return;
    TEST_MOD = false;
    if (List->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::PrintWithTemplate(printJob());
}

report::TemplatePrintJob ChequeReportForm::printJob() const
{
    // The rows as listed, bound as the template's dataset; the filters reach it as typed values.
    engine::ResultSet rows;
    // Takes the columns of the loaded rows rather than those of the grid, so hidden fields are
    // available to the template as well.
    rows.columns = List->rows().columns;
    for (int r = 0; r < List->rowCount(); ++r) {
        engine::Row row;
        for (const QString& c : rows.columns)
            row << List->value(r, c);
        rows.rows.push_back(row);
    }
    QVariantMap texts, variables;
    // An untouched date box prints as nothing instead of as a row of zeros.
    const bool hasFrom = !isOpenSide(EdFromDate->displayText()), hasTo = !isOpenSide(EdToDate->displayText());
    const bool received = m_side.receivedSide;
    texts.insert(u"azDate"_s, hasFrom ? EdFromDate->displayText() : QString());
    // The two reports spell these names with different case, here and in the captions below, so
    // the key follows the side.
    texts.insert(received ? u"TaDate"_s : u"taDate"_s, hasTo ? EdToDate->displayText() : QString());
    // An open side hides its caption.
    if (!hasFrom)
        texts.insert(received ? u"Memo34"_s : u"memo34"_s, QString());
    if (!hasTo)
        texts.insert(received ? u"Memo35"_s : u"memo35"_s, QString());
    variables.insert(u"StatusText"_s, CbStatus->currentText().trimmed());
    variables.insert(u"PartyName"_s, LbParty->text());
    variables.insert(u"SumPrice"_s, m_sum.formatGrouped());
    variables.insert(u"RowCount"_s, m_count);
    return {m_side.baseReport, {{m_side.queryName, rows, {u"Ch_Price"_s}}}, texts, variables};
}

void ChequeReportForm::ExportAs(const QString& kind)
{
    // A kind without a matching format is ignored without a message.
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*Grid, *format, m_side.exportName, objectName(), this);
}

void ChequeReportForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window can be shown many times; saved layout and first load belong to the first time
    // only, or returning to it would throw away the user's place in the list.
    if (m_shown)
        return;
    m_shown = true;
    gridkit::restoreGridLayout(*Grid, m_side.formName, u"cxGrid1"_s);
    CbSearchKind->setCurrentIndex(0);
    // Done on show rather than in the constructor, because the list is built by the derived class
    // and reportConnection is virtual: a call from the base constructor would not reach the
    // override.
    Compute();
}

void ChequeReportForm::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is removed so that keypad digits with Ctrl count like those of the main row.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::ControlModifier && key == Qt::Key_P) {
        Print();
        return;
    }
    if (mods == Qt::ControlModifier && key >= Qt::Key_1 && key <= Qt::Key_9) {
        // Ctrl+1 is index 0 and Ctrl+3 is index 2: the keys follow the position in the status
        // list, not the status code.
        chooseStatus(key - Qt::Key_1);
        return;
    }
    if (mods == Qt::NoModifier || (event->modifiers() & Qt::KeypadModifier)) {
        switch (key) {
        case Qt::Key_F5:
            Compute();
            return;
        case Qt::Key_F2:
            // F2 leads to the bank list on the issued side and to the giver's picker on the
            // received side, as the key line at the bottom says.
            if (CbBank) {
                CbBank->setFocus();
                CbBank->showPopup();
            } else {
                PickParty();
            }
            return;
        case Qt::Key_F3:
            // F3 means the receiver on both sides. The issued report keeps it as its party, the
            // received report has a separate picker for it.
            if (auto* received = qobject_cast<TFRepCHaqeDaryaftee*>(this))
                received->PickReceiver();
            else
                PickParty();
            return;
        case Qt::Key_F4:
            EdFromDate->setFocus();
            return;
        case Qt::Key_F6:
            ShowHistory();
            return;
        case Qt::Key_Plus:
            // Only the plus of the numeric keypad opens the history; the main one goes on to the
            // default handling.
            if (event->modifiers() & Qt::KeypadModifier) {
                ShowHistory();
                return;
            }
            break;
        case Qt::Key_Delete:
            // Inside a text box Delete is used up by the editing, so this is reached only when the
            // focus is elsewhere, for instance on the grid.
            ClearRanges();
            return;
        case Qt::Key_Escape:
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Makes Enter walk through the filters: from date, to date, amount, then Compute; in the search
// box it searches. Returning true consumes the key, and everything else passes through unchanged.
bool ChequeReportForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (watched == EdFromDate)
        EdToDate->setFocus();
    else if (watched == EdToDate)
        EdAmount->setFocus();
    else if (watched == EdAmount)
        Compute();
    else if (watched == EdSearch)
        Search();
    else
        return false;
    return true;
}

// ---- the received cheques ---------------------------------------------------------------------------

TFRepCHaqeDaryaftee::TFRepCHaqeDaryaftee(QWidget* parent)
    : ChequeReportForm({u"FRepCHaqeDaryaftee"_s,
                        u"گزارش چکها دريافتي"_s,
                        u"Rep_DCHeqe"_s,
                        u"D_CHeqe"_s,
                        u"Cheqe"_s,
                        u"گزارش چک هاي دريافتي "_s,
                        u"DahandehAcc"_s,
                        u"Ch_Price"_s,
                        QString(),
                        u"GirandehAcc"_s,
                        {{u"تمام چکها"_s, -1},
                         {u"چکهاي موجود"_s, 0},
                         {u"در جريان وصول"_s, 1},
                         {u"برگشت شده"_s, 2},
                         {u"وصول شده"_s, 3},
                         {u"عودت شده"_s, 4},
                         {u"نقد شده"_s, 5},
                         {u"خرج شده"_s, 6}},
                        1,
                        true},
                       parent)
{
    // Reaches the filter grid as the first item of the root layout; adding anything above it in
    // the base constructor would break this. Row 2 is free here because the bank box that uses it
    // belongs to the issued side.
    auto* filters = static_cast<QGridLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(0)->layout());
    auto* receiverButton = new QPushButton(u"چکهاي پرداخت شده به :"_s, this);
    connect(receiverButton, &QPushButton::clicked, this, [this] { PickReceiver(); });
    filters->addWidget(receiverButton, 2, 3);
    LbReceiver = new QLabel(this);
    LbReceiver->setObjectName(u"LbReceiver"_s);
    LbReceiver->setFrameShape(QFrame::StyledPanel);
    filters->addWidget(LbReceiver, 2, 4, 1, 2);
    filters->addWidget(new QLabel(u"دوره مـــالي :"_s, this), 2, 0);
    CX_Years = new QComboBox(this);
    CX_Years->setObjectName(u"CX_Years"_s);
    FillFiscalYears(*CX_Years);
    SelectedYearsForReport = FDM0 ? FDM0->Active_Year_Id : 0;
    connect(CX_Years, &QComboBox::activated, this, [this](int i) {
        // If the year could not be opened, the box is set back to the year still in use, so that
        // it never names a year the list does not read from.
        if (!ChooseYear(CX_Years->itemData(i).toInt())) {
            const QSignalBlocker block(CX_Years);
            CX_Years->setCurrentIndex(CX_Years->findData(SelectedYearsForReport));
        }
    });
    filters->addWidget(CX_Years, 2, 1, 1, 2);
    PanelYears = new ChequeYearsPanel(this);
    // TarafMob is hidden but still loaded, since SendReminders takes the mobile number from it.
    buildList({u"Ch_UserCode"_s, u"Pardakht_Be"_s, u"F_status"_s, u"shdate"_s, u"OzName"_s, u"OzCode"_s,
               u"BCity"_s, u"Ch_Place"_s, u"Ch_Jary"_s, u"Ch_Price"_s, u"Ch_Sayad"_s, u"Ch_Desc"_s,
               u"Daryaft_Az"_s, u"Ch_No"_s, u"TarafMob"_s, u"HV_Date"_s},
              {u"پشت نويس چک"_s, u"پرداخت به"_s, u"وضعيت"_s, u"تاريخ سررسید"_s, u"نام شعبه"_s, u"کد شعبه"_s,
               u"شهر بانک"_s, u"نام بانک"_s, u" جاري"_s, u"مبلغ چک"_s, u"شناسه صیاد "_s, u"شرح"_s,
               u"دريافت از"_s, u"شماره چک"_s, u"موبایل"_s, u"تاریخ دریافت "_s},
              {u"OzName"_s, u"OzCode"_s, u"BCity"_s, u"Ch_Jary"_s, u"TarafMob"_s});
}

// Second party filter of this side, sent as GirandehAcc beside the giver's DahandehAcc, so both
// can narrow the list together. Cancelling keeps the earlier receiver; confirming without a choice
// clears it.
void TFRepCHaqeDaryaftee::PickReceiver()
{
    changed();
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = chequeHeadingOf(u"Acc_Bedeh"_s);
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    if (!answer.chosen()) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        ReceiverAccount.clear();
        LbReceiver->clear();
        return;
    }
    ReceiverAccount = answer.Selected_TH.TH_Dem_AccCode;
    LbReceiver->setText(answer.Selected_TH.TH_Name);
}

TFRepCHaqeDaryaftee::~TFRepCHaqeDaryaftee() = default;

// The reference is valid only until the next ChooseYear, which may replace or drop the other
// year's connection.
TMSConnection& TFRepCHaqeDaryaftee::reportConnection() const
{
    return m_otherYear ? *m_otherYear : ActiveYearConnection();
}

// Switches the year the report reads. It does not reload: the rows on screen stay until the next
// Compute, and the change mark makes Print do that by itself.
bool TFRepCHaqeDaryaftee::ChooseYear(int yearId)
{
    // Going back to the active year needs no connection of its own, so the other one is released.
    if (!FDM0 || yearId == FDM0->Active_Year_Id) {
        m_otherYear.reset();
        SelectedYearsForReport = yearId;
        changed();
        return true;
    }
    // Opened before the current one is given up: on failure the connection, the selected year and
    // the list all stay as they were.
    std::unique_ptr<TMSConnection> other = OpenOtherYear(yearId, u"Cheqe"_s);
    if (!other)
        return false;
    m_otherYear = std::move(other);
    SelectedYearsForReport = yearId;
    changed();
    return true;
}

void TFRepCHaqeDaryaftee::ShowYearsSearch()
{
    PanelYears->showOver();
}

QVariantList TFRepCHaqeDaryaftee::AveragingRows() const
{
    QList<int> chosen;
    for (const QModelIndex& i : Grid->selectionModel()->selectedRows())
        chosen << i.row();
    // The selection model returns rows in no promised order, so they are sorted to follow the
    // grid.
    std::sort(chosen.begin(), chosen.end());
    QVariantList table;
    for (int r : chosen) {
        // Rounded to whole units with halves going to the even neighbour: 2.5 becomes 2 and 3.5
        // becomes 4.
        const Currency amount =
            Currency::fromRaw(List->value(r, u"Ch_Price"_s).toLongLong()).round(0, Rounding::HalfEven);
        table.append(QVariantMap{{u"DATE_CH"_s, List->value(r, u"shdate"_s).toString()},
                                 {u"PRICE_CH"_s, QVariant::fromValue(amount)}});
    }
    return table;
}

void TFRepCHaqeDaryaftee::OpenAveraging()
{
    // The averaging form belongs to the invoice commands; until it is published the user is told so.
    if (!IsFormOperationRegistered(u"TFPurchasep"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    const QVariantList table = AveragingRows();
    // The third argument says whether the list holds rows at all, not whether some are selected;
    // with no selection the table goes out empty.
    CallFormOperation(u"TFPurchasep"_s, {QVariant::fromValue(static_cast<QObject*>(this)), table,
                                         List->rowCount() > 0, QString()});
}

void TFRepCHaqeDaryaftee::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Tested before the base class sees the key, since there Escape closes the whole report; with
    // the panel open it only hides the panel.
    if (plain && event->key() == Qt::Key_Escape && PanelYears->isVisible()) {
        PanelYears->hideBack();
        return;
    }
    if (plain && event->key() == Qt::Key_F8) {
        ShowYearsSearch();
        return;
    }
    if (plain && event->key() == Qt::Key_F7) {
        OpenAveraging();
        return;
    }
    ChequeReportForm::keyPressEvent(event);
}

// Sends one text per selected cheque that has a valid mobile number; a giver with two selected
// cheques gets two. A missing pattern, an empty list or no usable number ends it with a message
// before anything is sent.
void TFRepCHaqeDaryaftee::SendReminders()
{
    const engine::ResultSet options = chequeRowsOf(
        uR"sql(SELECT Rpt_DCheqe_SmsText FROM Options_SMS_AutoSend ORDER BY R_ID LIMIT 1)sql"_s, {});
    const QString pattern =
        options.rowCount() > 0 ? options.value(0, u"Rpt_DCheqe_SmsText"_s).toString() : QString();
    if (pattern.trimmed().isEmpty()) {
        ShowInfoMessage(u"هيچ الگويي براي ارسال پيامک تعريف نشده است."_s);
        return;
    }
    const QString none = u"موردي براي ارسال پيامک وجود ندارد!!"_s;
    if (List->rowCount() == 0) {
        ShowInfoMessage(none);
        return;
    }
    // The chosen rows are the selected ones, in grid order.
    QList<int> chosen;
    for (const QModelIndex& i : Grid->selectionModel()->selectedRows())
        chosen << i.row();
    std::sort(chosen.begin(), chosen.end());
    // The two lists run in parallel: text n belongs to number n. They are filled together at the
    // end of the loop, so a skipped row leaves no gap in either.
    QStringList mobiles, texts;
    const QString coName = FDM0 ? FDM0->Co_Name : QString();
    const QString coTel = FDM0 ? FDM0->Co_Tel : QString();
    for (int r : chosen) {
        const QString mobile = List->value(r, u"TarafMob"_s).toString().trimmed();
        if (mobile.isEmpty())
            continue;
        bool ok = false;
        // Two answers are kept apart: ok tells whether the operation could be called at all, valid
        // whether this number is acceptable. The first ends the whole run, the second skips one
        // row.
        const bool valid = CallFormOperation(kCheckMobileNumberOperation, {mobile}, &ok).toBool();
        if (!ok)
            return; // no SMS service in this build; the user has been told
        if (!valid)
            continue;
        ChequeReminderRow row;
        row.giver = List->value(r, u"Daryaft_Az"_s).toString();
        row.dueDate = List->value(r, u"shdate"_s).toString();
        row.number = List->value(r, u"Ch_No"_s).toString();
        row.bank = List->value(r, u"Ch_Place"_s).toString();
        row.price = Currency::fromRaw(List->value(r, u"Ch_Price"_s).toLongLong());
        mobiles << mobile;
        texts << ChequeReminderText(pattern, row, coName, coTel);
    }
    if (mobiles.isEmpty()) {
        ShowInfoMessage(none);
        return;
    }
    bool ok = false;
    // Success is announced only if the operation was available and itself answered true; ok is
    // read after the call that sets it.
    if (CallFormOperation(kSendAllToAllSmsOperation, {mobiles, texts}, &ok).toBool() && ok)
        ShowInfoMessage(u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
}

// ---- the issued cheques -----------------------------------------------------------------------------

TFRepCHaqePardakhty::TFRepCHaqePardakhty(QWidget* parent)
    : ChequeReportForm({u"FRepCHaqePardakhty"_s,
                        u"گزارش چکهاي پرداختي"_s,
                        u"Rep_PCHeqe"_s,
                        u"P_CHeqe"_s,
                        u"CHeqe"_s,
                        u"گزارش چک هاي پرداختي "_s,
                        u"AccCodeTaraf"_s,
                        u"Ch_Price_Money"_s,
                        u"BankCode"_s,
                        QString(),
                        {{u"تمام چـــــــکها"_s, -1},
                         {u"چکهاي مـوجود"_s, 7},
                         {u"پـــــــاس شده"_s, 8},
                         {u"عـــــودت شده"_s, 9}},
                        0,
                        false},
                       parent)
{
    // Nothing is hidden on this side, and no SMS entry is added, because receivedSide is false.
    buildList({u"Ch_UserCode"_s, u"F_status"_s, u"shdate"_s, u"Ch_Price"_s, u"Ch_Desc"_s, u"Ch_Sayad"_s,
               u"B_Name"_s, u"Taraf_Na"_s, u"HV_Date"_s, u"Ch_No"_s},
              {u"پشت نويس"_s, u"وضعيت"_s, u"تاريخ سررسید"_s, u"مبلغ"_s, u"شرح"_s, u"شناسه صیاد"_s,
               u"نام بانک"_s, u"پرداخت شده به"_s, u"تاریخ پرداخت"_s, u"شماره چک"_s},
              {});
}

// Loads the list and then goes to the first row containing the number. It is a containment match,
// so "123" also stops at "51234". The filters in force apply; a fresh form starts with all
// statuses and open dates.
void TFRepCHaqePardakhty::locateNumber(const QString& number)
{
    if (!Compute())
        return;
    // Setting the text raises NewSearch through textChanged when it differs, and Compute has just
    // set it as well, so the search begins at the first row.
    EdSearch->setText(number);
    Search();
}

void registerChequeReportForms()
{
    // The factory returns null while there is no database connection, because the constructor
    // already queries the server for its lists.
    RegisterFormClass(u"TFRepCHaqeDaryaftee"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFRepCHaqeDaryaftee(owner) : nullptr;
    });
    RegisterFormClass(u"TFRepCHaqePardakhty"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFRepCHaqePardakhty(owner) : nullptr;
    });
    // The cheque-book leaf list opens the issued report on one number, replacing an open one.
    RegisterFormOperation(u"ShowIssuedChequeReport"_s, [](const QVariantList& args) -> QVariant {
        MdiHost* host = reportHost();
        if (!host)
            return false;
        // An open report is closed rather than reused, so the filters left in it cannot hide the
        // cheque being looked for.
        if (QWidget* open = host->find(u"FRepCHaqePardakhty"_s))
            open->close();
        auto* form = new TFRepCHaqePardakhty(host->mainForm());
        host->add(form);
        host->show(form);
        // Comes after show, since the first show runs its own Compute and would move the current
        // row back to the top. True is returned even if the number is not found; the user sees the
        // message from Search.
        form->locateNumber(args.value(0).toString());
        return true;
    });
}

} // namespace treasury
