/*
 * Shows one account's statement between two solar dates and, for users with the right, its
 * reconciliation ticks. Enter sets the account and default dates and calls Refresh, which reads
 * lines and totals from the server, adds the running balance and hands the rows to the
 * TurnoverLines model. Ticks changed in the grid stay in that model, keyed by SRecID, until
 * SaveVerifyStatus sends them and refreshes. Printing, selection sums and the jump to a line's
 * source all work on the loaded rows, so the edited-dates flag TEST_MOD makes Print reload first.
 */
#include "TreasuryTurnoverTab.h"

#include "UAlert.h"

#include "base/ReportDates.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

// Both comparisons are strict, so equal totals, including two zeros, fall through to the caller's
// own word for a settled account. Debit 500 against credit 300 gives "بد", 300 against 500 gives
// "بس". BalanceAgainstNature compares against these exact words, so a change of spelling here has
// to be made there too.
QString BalanceSide(const Currency& debit, const Currency& credit, const QString& zero)
{
    if (credit < debit)
        return u"بد"_s;
    if (debit < credit)
        return u"بس"_s;
    return zero;
}

// Walks the lines in the order given, so they must already be in statement order. Brought forward
// 100 debit, then a line of 150 credit and a line of 50 debit: the balance goes 100, -50, 0, and
// the cells read 50 "بس" and 0 "-".
void AddRunningBalance(engine::ResultSet& lines, const Currency& broughtDebit, const Currency& broughtCredit)
{
    const int debitColumn = lines.columnIndex(u"S_Bedeh"_s);
    const int creditColumn = lines.columnIndex(u"S_Bestan"_s);
    int mandeh = lines.columnIndex(u"Mandeh"_s);
    int tash = lines.columnIndex(u"Tash"_s);
    // Mandeh and Tash are appended when the result set lacks them; when it brings them, their
    // values are overwritten in place.
    if (mandeh < 0) {
        lines.columns << u"Mandeh"_s;
        mandeh = int(lines.columns.size()) - 1;
    }
    if (tash < 0) {
        lines.columns << u"Tash"_s;
        tash = int(lines.columns.size()) - 1;
    }
    Currency balance = broughtDebit - broughtCredit;
    const Currency zero;
    for (engine::Row& row : lines.rows) {
        // A row still has its old width after a column was appended; without the padding the
        // assignments by index below would run past its end.
        while (row.size() < lines.columns.size())
            row << QVariant();
        balance = balance + Currency::fromRaw(row.value(debitColumn).toLongLong()) -
                  Currency::fromRaw(row.value(creditColumn).toLongLong());
        // The sign lives in the running variable alone: the cell gets the magnitude and Tash the
        // side, while the next line goes on from the signed balance.
        const bool negative = balance < zero;
        row[mandeh] = (negative ? zero - balance : balance).raw();
        row[tash] = BalanceSide(balance, zero, u"-"_s);
    }
}

// Decides which document a line leads to. A money account is credited when it pays and debited
// when it receives; for other accounts the sides swap. Money voucher "12" with credit 500 is a
// Payment on a money account and a Receipt on any other. If both amounts are non-zero, Payment
// wins because it is tested first.
TurnoverSource TurnoverSourceOf(bool moneyAccount, const QString& moneyVoucher, const QString& voucher,
                                const Currency& debit, const Currency& credit)
{
    const Currency zero;
    const QString money = moneyVoucher.trimmed();
    // "0", blank and non-numeric text count as no money voucher. These, and a money voucher whose
    // two amounts are both zero, go on to the voucher number below.
    if (money != u"0"_s && !money.isEmpty() && IsNumericText(money)) {
        if ((moneyAccount ? credit : debit) != zero)
            return TurnoverSource::Payment;
        if ((moneyAccount ? debit : credit) != zero)
            return TurnoverSource::Receipt;
    }
    const QString number = voucher.trimmed();
    if (number != u"0"_s && !number.isEmpty())
        return TurnoverSource::Voucher;
    return TurnoverSource::None;
}

// Status 0 is contradicted by a credit balance and status 1 by a debit one. With other status
// values, or a settled balance marked "-", the answer is false.
bool BalanceAgainstNature(const QString& side, int accountStatus)
{
    return (side == u"بس"_s && accountStatus == 0) || (side == u"بد"_s && accountStatus == 1);
}

// The unsaved ticks override what the rows hold, so they are dropped before new rows arrive;
// otherwise an old tick would hide the value just read for the same SRecID.
void TurnoverLines::load(engine::ResultSet rows)
{
    m_ticks.clear();
    setRows(std::move(rows));
}

// The text "true" converts to the integer 0, hence the second test. Numbers other than 0 and a
// boolean true pass the first one; a null value is unticked.
bool TurnoverLines::storedTick(const QVariant& value) const
{
    return value.toInt() != 0 || value.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

// The user's unsaved tick wins over the stored one. loadedRow counts in rows(), the whole loaded
// set that SaveVerifyStatus walks, whereas data() asks value() with the row of the view's index.
bool TurnoverLines::tickOf(int loadedRow) const
{
    const engine::ResultSet& all = rows();
    const qint64 id = all.value(loadedRow, u"SRecID"_s).toLongLong();
    const auto it = m_ticks.constFind(id);
    return it != m_ticks.constEnd() ? *it : storedTick(all.value(loadedRow, u"RecVerify"_s));
}

QVariant TurnoverLines::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int tickColumn = columnOfField(u"RecVerify"_s);
    if (index.column() == tickColumn) {
        // The tick column shows a check box and no text, so the raw RecVerify value is kept from
        // being drawn beside it.
        if (role == Qt::DisplayRole)
            return {};
        if (role == Qt::CheckStateRole) {
            const qint64 id = value(index.row(), u"SRecID"_s).toLongLong();
            const auto it = m_ticks.constFind(id);
            const bool on = it != m_ticks.constEnd() ? *it : storedTick(value(index.row(), u"RecVerify"_s));
            return on ? Qt::Checked : Qt::Unchecked;
        }
    }
    // Both colour roles are answered completely here and never reach PickerRows; an empty answer
    // leaves the view's default colour.
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        // Tested before the balance warning, so with the switch on the background of the balance
        // column tells ticked (white) from unticked (pink), even on a line whose balance is
        // against the account's nature. That line's other cells, and the text colour of this one,
        // still follow the warning.
        if (CheckItemColor && role == Qt::BackgroundRole && index.column() == columnOfField(u"Mandeh"_s)) {
            const qint64 id = value(index.row(), u"SRecID"_s).toLongLong();
            const auto it = m_ticks.constFind(id);
            const bool on = it != m_ticks.constEnd() ? *it : storedTick(value(index.row(), u"RecVerify"_s));
            return on ? QColor(Qt::white) : QColor(255, 202, 228);
        }
        if (BalanceAgainstNature(value(index.row(), u"Tash"_s).toString(), AccStatus))
            return role == Qt::BackgroundRole ? QColor(255, 79, 79) : QColor(128, 0, 64);
        return {};
    }
    return PickerRows::data(index, role);
}

// The box can be clicked only while setVerifying has switched editing on; setData tests the same
// flag again, so a call that bypasses the view is refused as well.
Qt::ItemFlags TurnoverLines::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = PickerRows::flags(index);
    if (m_ticksEditable && index.isValid() && index.column() == columnOfField(u"RecVerify"_s))
        f |= Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return f;
}

bool TurnoverLines::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_ticksEditable || role != Qt::CheckStateRole || !index.isValid() ||
        index.column() != columnOfField(u"RecVerify"_s))
        return false;
    // Kept in memory until SaveVerifyStatus; nothing goes to the server here. The explicit this->
    // is needed because the parameter named value hides the method of that name.
    m_ticks.insert(this->value(index.row(), u"SRecID"_s).toLongLong(), value.toInt() == int(Qt::Checked));
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

namespace
{

QLineEdit* moneyBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setEnabled(false);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// Takes the first row only. An empty result set gives zero, so Refresh can fill the total boxes
// without checking whether the server returned any sums.
Currency moneyOf(const engine::ResultSet& rows, const QString& field)
{
    return rows.rowCount() > 0 ? Currency::fromRaw(rows.value(0, field).toLongLong()) : Currency();
}

} // namespace

// Builds all widgets before the final setCanVerify(false), which touches the grid, the model, the
// check box and the panel. The tab stays empty until Enter names an account.
TreasuryTurnoverTab::TreasuryTurnoverTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"TurnoverTab"_s);
    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(u"نقل حساب از قبل :"_s, this), 0, 0);
    EdBedehAzGhabl = moneyBox(this, u"EdBedehAzGhabl"_s);
    EdBestanAzGHabl = moneyBox(this, u"EdBestanAzGHabl"_s);
    EdMandeAzGhabl = moneyBox(this, u"EdMandeAzGhabl"_s);
    head->addWidget(EdBedehAzGhabl, 0, 1);
    head->addWidget(EdBestanAzGHabl, 0, 2);
    head->addWidget(EdMandeAzGhabl, 0, 3);
    LaTash = new QLabel(this);
    LaTash->setObjectName(u"LaTash"_s);
    head->addWidget(LaTash, 0, 4);
    head->addWidget(new QLabel(u"از تاريخ  :"_s, this), 1, 0);
    EdFrom = new QLineEdit(this);
    EdFrom->setObjectName(u"cxMaskEdit1"_s);
    head->addWidget(EdFrom, 1, 1);
    head->addWidget(new QLabel(u"تا تاريخ  :"_s, this), 1, 2);
    EdTo = new QLineEdit(this);
    EdTo->setObjectName(u"cxMaskEdit2"_s);
    head->addWidget(EdTo, 1, 3);
    for (QLineEdit* e : {EdFrom, EdTo}) {
        // textEdited comes from typing and not from setText, so the default dates filled in by
        // Enter do not mark the statement as out of date.
        connect(e, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
        // The mask's blank character is "0", so an unfilled position reads as a zero. For that
        // reason the dates must be read with displayText(): text() strips blanks and would turn
        // 1403/01/05 into 143/1/5.
        e->setInputMask(u"9999/99/99;0"_s);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setMaximumWidth(110);
    }
    auto* refresh = new QPushButton(u"بروز رساني   F5"_s, this);
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    head->addWidget(refresh, 1, 4);
    BitBtn4 = new QToolButton(this);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    BitBtn4->setText(u" چاپ گزارش   Ctrl+P"_s);
    gridkit::installPrintButton(
        *BitBtn4, [this] { Print(); }, [this](gridkit::GridExportFormat f) { exportAs(int(f)); });
    head->addWidget(BitBtn4, 1, 5);
    root->addLayout(head);

    Lines = new TurnoverLines({{u"مانده حساب"_s, u"Mandeh"_s, gridkit::PickerRows::Kind::Money},
                               {u"تشخيص"_s, u"Tash"_s},
                               {u"بستانکار"_s, u"S_Bestan"_s, gridkit::PickerRows::Kind::Money},
                               {u"بدهکار"_s, u"S_Bedeh"_s, gridkit::PickerRows::Kind::Money},
                               {u"شرح سند"_s, u"NOTE"_s},
                               {u"تاريخ سند"_s, u"ShDate"_s},
                               {u"وجه"_s, u"NuMoney"_s},
                               {u"سند"_s, u"M_Num"_s},
                               {u"چك"_s, u"RecVerify"_s}},
                              this);
    View1 = new QTableView(this);
    View1->setObjectName(u"View1"_s);
    View1->setModel(Lines);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    View1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys stand in the same order as the model's columns above. OpenFocusedSource looks a key
    // up by the model's column number, so a column added or moved in one list must be changed in
    // the other.
    gridkit::setColumnKeys(*View1, {u"Mandeh"_s, u"Tash"_s, u"S_Bestan"_s, u"S_Bedeh"_s, u"NOTE"_s,
                                    u"ShDate"_s, u"NuMoney"_s, u"M_Num"_s, u"RecVerify"_s});
    // The description takes what the narrow columns leave, so the tick column stays in sight.
    QHeaderView* header = View1->horizontalHeader();
    header->setStretchLastSection(false);
    for (const QString& narrow : {u"Tash"_s, u"ShDate"_s, u"NuMoney"_s, u"M_Num"_s, u"RecVerify"_s})
        header->setSectionResizeMode(Lines->columnOfField(narrow), QHeaderView::ResizeToContents);
    header->setSectionResizeMode(Lines->columnOfField(u"NOTE"_s), QHeaderView::Stretch);
    root->addWidget(View1, 1);
    auto* footer = new gridkit::GridFooter(*View1, this);
    footer->addSum(u"S_Bedeh"_s, gridkit::SumKind::Money);
    footer->addSum(u"S_Bestan"_s, gridkit::SumKind::Money);
    root->addWidget(footer);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(View1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { sumSelected(); });
    connect(View1, &QTableView::doubleClicked, this, [this] { OpenFocusedSource(); });
    View1->installEventFilter(this);

    BottomTabs = new QTabWidget(this);
    BottomTabs->setObjectName(u"BottomTabs"_s);
    Tb_Mande = new QWidget(BottomTabs);
    Tb_Mande->setObjectName(u"Tb_Mande"_s);
    auto* totals = new QHBoxLayout(Tb_Mande);
    totals->addWidget(new QLabel(u"بدهکار :"_s, Tb_Mande));
    EdBedeh = moneyBox(Tb_Mande, u"EdBedeh"_s);
    totals->addWidget(EdBedeh);
    totals->addWidget(new QLabel(u"بستانکار :"_s, Tb_Mande));
    EdBestan = moneyBox(Tb_Mande, u"EdBestan"_s);
    totals->addWidget(EdBestan);
    totals->addWidget(new QLabel(u"مانده :"_s, Tb_Mande));
    EdMandeh = moneyBox(Tb_Mande, u"EdMandeh"_s);
    totals->addWidget(EdMandeh);
    SelectedSums = new QLabel(Tb_Mande);
    SelectedSums->setObjectName(u"SelectedSums"_s);
    totals->addWidget(SelectedSums, 1);
    BottomTabs->addTab(Tb_Mande, u"نمايش مانده Ctrl+1"_s);

    Tb_Confilit = new QWidget(BottomTabs);
    Tb_Confilit->setObjectName(u"Tb_Confilit"_s);
    auto* conflict = new QVBoxLayout(Tb_Confilit);
    cxCheckBox1 = new QCheckBox(u"مغايرت گيري"_s, Tb_Confilit);
    cxCheckBox1->setObjectName(u"cxCheckBox1"_s);
    conflict->addWidget(cxCheckBox1);
    // clicked, unlike toggled, is not emitted by setChecked, so the corrections made in
    // setVerifying and setCanVerify do not call back into this handler.
    connect(cxCheckBox1, &QCheckBox::clicked, this, [this](bool on) { setVerifying(on); });
    VerifyPanel = new QWidget(Tb_Confilit);
    auto* marks = new QGridLayout(VerifyPanel);
    marks->setContentsMargins(0, 0, 0, 0);
    marks->addWidget(new QLabel(u" نوع نمايش "_s, VerifyPanel), 0, 0);
    RadioGroup3 = new QComboBox(VerifyPanel);
    RadioGroup3->setObjectName(u"RadioGroup3"_s);
    // The data of the chosen item, not its position, goes to the server as VerifyKind: the first
    // entry sends "2".
    RadioGroup3->addItem(u"تمام آيتم ها"_s, u"2"_s);
    RadioGroup3->addItem(u"آيتم هاي مغايرت گيري نشده"_s, u"0"_s);
    RadioGroup3->addItem(u"آيتم هاي مغايرت گيري شده"_s, u"1"_s);
    marks->addWidget(RadioGroup3, 0, 1);
    CheckBox1 = new QCheckBox(u"نمايش آيتمهاي چك نشده با رنگ ديگر"_s, VerifyPanel);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    marks->addWidget(CheckBox1, 0, 2);
    // toggled also fires on setChecked, so the colours go off as well when the listing kind below
    // unticks this box.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { SetCheckItemColor(on); });
    // Only the listing of every line offers the colour switch; the others hide and untick it.
    connect(RadioGroup3, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i != 0)
            CheckBox1->setChecked(false);
        CheckBox1->setVisible(i == 0);
    });
    BtRefreshView = new QPushButton(u"بروز رساني نمايش"_s, VerifyPanel);
    connect(BtRefreshView, &QPushButton::clicked, this, [this] { Refresh(); });
    marks->addWidget(BtRefreshView, 0, 3);
    BtAllReconciled = new QPushButton(u"انتخاب تمام آيتمها به عنوان بدون مغايرت"_s, VerifyPanel);
    BtAllUnreconciled = new QPushButton(u"انتخاب تمام آيتمها به عنوان مغايـــــــــــر"_s, VerifyPanel);
    BtSaveCurrent = new QPushButton(u"ذخيره رفع مغايرت جاري"_s, VerifyPanel);
    connect(BtAllReconciled, &QPushButton::clicked, this, [this] { SaveVerifyStatus(true, true); });
    connect(BtAllUnreconciled, &QPushButton::clicked, this, [this] { SaveVerifyStatus(true, false); });
    // With the first argument false the second is ignored, and each line is saved with its own
    // tick.
    connect(BtSaveCurrent, &QPushButton::clicked, this, [this] { SaveVerifyStatus(false, false); });
    marks->addWidget(BtAllReconciled, 1, 0, 1, 2);
    marks->addWidget(BtAllUnreconciled, 1, 2);
    marks->addWidget(BtSaveCurrent, 1, 3);
    marks->setColumnStretch(4, 1);
    conflict->addWidget(VerifyPanel);
    conflict->addStretch(1);
    BottomTabs->addTab(Tb_Confilit, u"مغايرت گيري  Ctrl+2"_s);
    root->addWidget(BottomTabs);
    // Digits of the numeric pad arrive with KeypadModifier set, so each page gets two shortcuts,
    // one for either 1 or 2 key. The page number is copied into the lambda since the loop variable
    // is gone when the key is pressed.
    for (const auto& [key, page] : {std::pair{Qt::Key_1, 0}, std::pair{Qt::Key_2, 1}})
        for (const Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier})
            addFormShortcut(this, QKeySequence(int(mods.toInt()) | int(key)),
                            [this, p = page] { BottomTabs->setCurrentIndex(p); });
    // Starts without the reconciliation right: tick column hidden, panel disabled, ticks fixed.
    // The owner of the tab has to call setCanVerify(true) to open it.
    setCanVerify(false);
    gridkit::applyCurrentGridStyle(*this);
}

// Entry point for each account shown. Without valid limits of the financial year in FDM0, the
// defaults fall back to 1 January of the current year and to today. An empty code still sets the
// dates, but Refresh then loads nothing.
void TreasuryTurnoverTab::Enter(const QString& accountCode)
{
    m_account = accountCode.trimmed();
    const QDate first = FDM0 && FDM0->BeginYearDate.isValid() ? FDM0->BeginYearDate.date()
                                                              : QDate(QDate::currentDate().year(), 1, 1);
    const QDate last = FDM0 && FDM0->EndYearDate.isValid() ? FDM0->EndYearDate.date() : QDate::currentDate();
    EdFrom->setText(DefaultReportStart(CoOptions.RepAccount_BdateKind, CoOptions.RepAccount_DayAgo,
                                       QDate::currentDate(), QDateTime(first, QTime())));
    EdTo->setText(DateToSolarStr(last));
    // The account's nature: a balance against it is highlighted. Unknown accounts keep the last one.
    if (!m_account.isEmpty()) {
        QVariant status;
        ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& db) {
            status = db.scalar(uR"sql(SELECT Status FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                               {{u"A"_s, m_account}});
        });
        if (status.isValid() && !status.isNull())
            m_accStatus = status.toInt();
    }
    // Set before Refresh, so that the new lines are coloured by this account's nature from their
    // first painting.
    Lines->AccStatus = m_accStatus;
    Refresh();
    // Must follow Refresh, which on success moves the focus to the grid. The selection starts
    // after "1403/" and is cut at the end of the text, so typing replaces month and day and leaves
    // the year.
    EdFrom->setFocus();
    EdFrom->setSelection(5, 8);
}

void TreasuryTurnoverTab::setListForm(const QString& formName, const QString& exportTitle)
{
    m_formName = formName;
    m_exportTitle = exportTitle;
    // The title is built when the menu asks for it, so it carries the AccountName of that moment
    // and not the one known when the list form was set.
    gridkit::installGridMenu(*View1, {formName, u"View1"_s, [this] { return m_exportTitle + AccountName; }});
    gridkit::restoreGridLayout(*View1, formName, u"View1"_s);
    // The tick column follows the reconciliation box, whatever the stored layout says.
    gridkit::setColumnShown(*View1, u"RecVerify"_s, cxCheckBox1->isChecked());
}

void TreasuryTurnoverTab::exportAs(int format)
{
    gridkit::exportGridInteractive(*View1, gridkit::GridExportFormat(format), m_exportTitle + AccountName,
                                   m_formName, window());
}

// Loads the statement and returns true, or returns false and leaves the listed lines as they were.
// Wrong dates are explained to the user; a missing account is refused silently.
bool TreasuryTurnoverTab::Refresh()
{
    const QString from = EdFrom->displayText().trimmed(), to = EdTo->displayText().trimmed();
    if (!IsValidSolarDate(from)) {
        ShowInfoMessage(u"تاريخ شروع را درست وارد کنيد"_s);
        EdFrom->setFocus();
        return false;
    }
    if (!IsValidSolarDate(to)) {
        ShowInfoMessage(u"تاريخ نهايي را درست وارد کنيد"_s);
        EdTo->setFocus();
        return false;
    }
    // Comparing as text is enough: the mask fixes the width and fills with zeros, so year, month
    // and day compare in the order of the calendar, as in "1403/02/01" < "1403/11/01".
    if (to < from) {
        ShowInfoMessage(
            u"تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"_s);
        EdFrom->setFocus();
        return false;
    }
    if (m_account.isEmpty())
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    engine::ProcResult result;
    // The days go as dates: the server counts both of them whole.
    ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& db) {
        result = db.call(u"usp_RepSpecialAccCode;1"_s, {{u"AccCode"_s, m_account},
                                                        {u"AzDate"_s, SolarStrToDate(from).date()},
                                                        {u"TaDate"_s, SolarStrToDate(to).date()},
                                                        {u"VerifyKind"_s, RadioGroup3->currentData()}});
    });
    QGuiApplication::restoreOverrideCursor();
    // The first result set holds the lines, the second the totals: M_ fields for what was brought
    // forward, D_ fields for the period. A set that did not come is taken as empty, giving no
    // lines or zero totals.
    engine::ResultSet lines = result.resultSets.value(0);
    const engine::ResultSet sums = result.resultSets.value(1);
    m_broughtDebit = moneyOf(sums, u"M_Bedeh"_s);
    m_broughtCredit = moneyOf(sums, u"M_Bestan"_s);
    // The bottom totals include the amount brought forward. Brought 100 debit and 40 credit,
    // period 50 and 200: the boxes read 150 and 240 with a balance of 90, while the top row shows
    // 100, 40 and 60.
    const Currency periodDebit = m_broughtDebit + moneyOf(sums, u"D_Bedeh"_s);
    const Currency periodCredit = m_broughtCredit + moneyOf(sums, u"D_Bestan"_s);
    EdBedehAzGhabl->setText(m_broughtDebit.formatGrouped());
    EdBestanAzGHabl->setText(m_broughtCredit.formatGrouped());
    const Currency zero;
    const Currency brought = m_broughtDebit - m_broughtCredit;
    EdMandeAzGhabl->setText((brought < zero ? zero - brought : brought).formatGrouped());
    LaTash->setText(BalanceSide(m_broughtDebit, m_broughtCredit, u"ندارد"_s));
    EdBedeh->setText(periodDebit.formatGrouped());
    EdBestan->setText(periodCredit.formatGrouped());
    const Currency period = periodCredit - periodDebit;
    EdMandeh->setText((period < zero ? zero - period : period).formatGrouped());
    // Has to run before the load, which moves the rows into the model; the last line's balance
    // then agrees with the bottom box, since both start from the same brought-forward sums.
    AddRunningBalance(lines, m_broughtDebit, m_broughtCredit);
    Lines->load(std::move(lines));
    // The lines now match the date boxes, so Print may use them without reading again.
    TEST_MOD = false;
    // The last line, which carries the closing balance, becomes the current one. With no lines
    // there is nothing to select, and the call below still resets the label of the selected sums.
    if (Lines->rowCount() > 0)
        View1->setCurrentIndex(Lines->index(Lines->rowCount() - 1, 0));
    sumSelected();
    View1->setFocus();
    return true;
}

// Granting the right also switches reconciliation on, and withdrawing it switches it off.
// setVerifying is called directly because setChecked does not emit clicked. m_canVerify must be
// set first, or setVerifying(true) would refuse.
void TreasuryTurnoverTab::setCanVerify(bool can)
{
    m_canVerify = can;
    cxCheckBox1->setChecked(can);
    setVerifying(can);
}

void TreasuryTurnoverTab::setVerifying(bool on)
{
    // A refused click goes on with on = false instead of returning, so the column, the panel and
    // the editable ticks end in the same state as the box.
    if (on && !m_canVerify) {
        cxCheckBox1->setChecked(false);
        ShowInfoMessage(NoPermissionText());
        on = false;
    }
    gridkit::setColumnShown(*View1, u"RecVerify"_s, on);
    VerifyPanel->setEnabled(on);
    Lines->setTicksEditable(on);
}

// Serves both the check box and callers in code. If the box differs, setChecked re-enters through
// toggled; on that second pass the two agree and the recursion stops.
void TreasuryTurnoverTab::SetCheckItemColor(bool doneColor)
{
    if (CheckBox1->isChecked() != doneColor)
        CheckBox1->setChecked(doneColor);
    Lines->CheckItemColor = doneColor;
    // The flag is a plain field of the model and emits no signal, so the repaint has to be asked
    // for.
    View1->viewport()->update();
}

bool TreasuryTurnoverTab::CheckItemColor() const
{
    return Lines->CheckItemColor;
}

// With forceDone all lines get forceKind; without it each line gets its tick from tickOf, whether
// stored or changed by the user. Returns true only when the server accepted the marks.
bool TreasuryTurnoverTab::SaveVerifyStatus(bool forceDone, bool forceKind)
{
    // The enabled panel stands for "reconciliation is on", as setVerifying leaves it, so a call
    // from code is held to the same condition as the buttons.
    if (Lines->rowCount() == 0 || !VerifyPanel->isEnabled())
        return false;
    // Every line of the statement, changed or not and whatever the filter shows, in one call: the server
    // writes all of them or none.
    engine::ResultSet marks;
    marks.columns = {u"ID"_s, u"RecVerify"_s};
    const engine::ResultSet& listed = Lines->rows();
    const int idColumn = listed.columnIndex(u"SRecID"_s);
    for (int r = 0; r < listed.rowCount(); ++r) {
        const qint64 id = listed.rows[r].value(idColumn).toLongLong();
        // Lines without a positive SRecID have no record to mark and are left out; if none
        // remains, the server is not called.
        if (id > 0)
            marks.rows.push_back({id, forceDone ? forceKind : Lines->tickOf(r)});
    }
    if (marks.rows.isEmpty())
        return false;
    // Remembered now because Refresh moves to the last line. It is a row number and not a record:
    // under a filtered listing, saved lines may drop out, hence the range check before it is
    // restored.
    const int current = View1->currentIndex().row();
    ServerCall call;
    call.form = u"TreasuryTurnover"_s;
    call.procedure = u"usp_SaveRecVerify"_s;
    call.params = {{u"Marks"_s, QVariant::fromValue(marks)}};
    // -1: a line is gone since the turnover was read; nothing was written.
    const Refusals<> refusals{{{-1, DbOperationErrorText()}}, DbOperationErrorText()};
    const auto outcome = CallServer(call, refusals);
    if (!outcome.succeeded()) {
        // An abandoned call ends without a message here. In all failures the user's ticks stay in
        // the model, so the save can be tried again.
        if (!outcome.abandoned && !outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // Reading again also empties the unsaved ticks through load(), leaving the grid with what the
    // server stored.
    Refresh();
    if (current >= 0 && current < Lines->rowCount())
        View1->setCurrentIndex(Lines->index(current, 0));
    return true;
}

// selectedRows() gives one index per row, so a line counts once however many columns it has.
// Debits of 300 and credits of 500 show as 300 / 500 / 200, the difference without its side; an
// empty selection shows zeros.
void TreasuryTurnoverTab::sumSelected()
{
    Currency debit, credit;
    for (const QModelIndex& i : View1->selectionModel()->selectedRows()) {
        debit = debit + Currency::fromRaw(Lines->value(i.row(), u"S_Bedeh"_s).toLongLong());
        credit = credit + Currency::fromRaw(Lines->value(i.row(), u"S_Bestan"_s).toLongLong());
    }
    const Currency zero;
    const Currency diff = debit - credit;
    SelectedSums->setText(u"جمع رديف هاي انتخابي  "_s + debit.formatGrouped() + u"  /  "_s +
                          credit.formatGrouped() + u"  /  "_s +
                          (diff < zero ? zero - diff : diff).formatGrouped());
}

// Reached by double click and by the plus key of the numeric pad. The focused column decides what
// opens, and outside the two number columns nothing happens.
void TreasuryTurnoverTab::OpenFocusedSource()
{
    const QModelIndex i = View1->currentIndex();
    if (!i.isValid() || Lines->rowCount() == 0)
        return;
    const QString column = gridkit::columnKeys(*View1).value(i.column());
    const bool moneyColumn = column == u"NuMoney"_s;
    if (!moneyColumn && column != u"M_Num"_s)
        return;
    // The number of the column not chosen is passed as "0", so it cannot win. On a line with money
    // voucher 12 and voucher 34, a double click on 34 opens the voucher, although TurnoverSourceOf
    // tests the money voucher first.
    const QString money = moneyColumn ? Lines->value(i.row(), u"NuMoney"_s).toString() : u"0"_s;
    const QString voucher = moneyColumn ? u"0"_s : Lines->value(i.row(), u"M_Num"_s).toString();
    const TurnoverSource source = TurnoverSourceOf(
        MoneyAccount, money, voucher, Currency::fromRaw(Lines->value(i.row(), u"S_Bedeh"_s).toLongLong()),
        Currency::fromRaw(Lines->value(i.row(), u"S_Bestan"_s).toLongLong()));
    if (source == TurnoverSource::Voucher) {
        // A user without access to vouchers gets no message here, unlike the refusal for money
        // vouchers below.
        if (CurrentAccess.FSanad != TAccessForms::NoAccess)
            CallFormOperation(u"ShowVoucherInEditor"_s, {voucher.toInt()});
        return;
    }
    if (source == TurnoverSource::None)
        return;
    const bool receipt = source == TurnoverSource::Receipt;
    // Receipts and payments have separate rights, so the direction found above decides which one
    // is checked.
    const AccessToAmaliat& right = receipt ? CurrentAccess.F_ResidVajh_D : CurrentAccess.F_ResidVajh_P;
    if (!right.contains(TypeAmaliat::FA_View)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    if (!ok || !host)
        return;
    // One money voucher editor may be open at a time: the open one is brought forward with its
    // present content, and the requested voucher is not loaded.
    if (QWidget* open = host->find(u"FEditResidVajh"_s)) {
        host->bringForward(open);
        ShowInfoMessage(u"در آن واحد شما نميتوانيد 2 نوع رسيد وجه را بطور همزمان ويرايش نماييد"_s);
        return;
    }
    OpenMoneyVoucherEditor(*host, money.trimmed(), receipt);
}

// Takes the plus key of the numeric pad before the table sees it; returning true stops further
// handling. The plus of the main keyboard lacks KeypadModifier and passes through.
bool TreasuryTurnoverTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) {
            OpenFocusedSource();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TreasuryTurnoverTab::Print()
{
    // Dates typed since the last load are applied first, so the printed range belongs to the
    // printed lines. If Refresh refuses them, printing stops, the user having been told about a
    // wrong date.
    if (TEST_MOD && !Refresh())
        return;
    if (Lines->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::PrintWithTemplate(printJob());
}

report::TemplatePrintJob TreasuryTurnoverTab::printJob() const
{
    // The lines as listed, with their running balance; the template runs no query of its own.
    QVariantMap texts;
    const QString from = EdFrom->displayText().trimmed(), to = EdTo->displayText().trimmed();
    // An invalid date prints as an empty memo. Print reloads after edits, but printJob itself does
    // not check that the boxes match the lines.
    texts.insert(u"azDate"_s, IsValidSolarDate(from) ? from : QString());
    texts.insert(Printing.endMemo, IsValidSolarDate(to) ? to : QString());
    texts.insert(Printing.nameMemo, AccountName);
    texts.insert(Printing.codeMemo, m_account);
    // Taken from the amounts kept by the last Refresh, the same ones the running balance in the
    // rows started from.
    const QVariantMap variables{{u"BED_GHABL"_s, m_broughtDebit.formatGrouped()},
                                {u"BES_GHABL"_s, m_broughtCredit.formatGrouped()}};
    return {Printing.baseReport,
            {{Printing.dataSet, Lines->rows(), {u"S_Bedeh"_s, u"S_Bestan"_s, u"Mandeh"_s}}},
            texts,
            variables};
}

// Receives the keys that the focused child leaves unhandled. The modifiers must match exactly, so
// Ctrl+F5 or Ctrl+Shift+P goes on to the base class.
void TreasuryTurnoverTab::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
        Print();
        return;
    }
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        Refresh();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace treasury
