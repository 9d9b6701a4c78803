// The list pages of the store settings: the cash boxes and bank accounts offered to cashiers
// (CashSandogh, through New_CashSandogh;1 and Del_CashSandogh;1) and the additions and deductions of sale
// invoices (the additions list's own routines).
#include "UOU.h"
#include "UOption_Store.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormDevices.h"
#include "server/company/StoreOptionProcedures.h"
#include "server/core/Visibility.h"
#include "server/treasury/BankTools.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kSaleAdditionsList = 111;  // OU_Use_Type 1, OU_Kind 1
constexpr int kSaleDeductionsList = 110; // OU_Use_Type 1, OU_Kind 0

// Makes an empty, read-only grid in which a click selects a whole row and only one row at a time.
// The page methods rely on this when they take currentRow as the user's choice.
QTableWidget* listGrid(QWidget* parent, const QString& name, const QStringList& captions)
{
    auto* grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Every column at least as wide as its caption, drawn bold ("نام مستعار صندوق" was cut at the default
    // width).
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics captionMetrics(bold);
    // The last column is left out because it stretches over the remaining width. A caption 110
    // pixels wide asks for 134; a column that is already wider keeps its width.
    for (int c = 0; c + 1 < captions.size(); ++c)
        grid->setColumnWidth(
            c, std::max(grid->columnWidth(c), captionMetrics.horizontalAdvance(captions[c]) + 24));
    grid->verticalHeader()->hide();
    return grid;
}

// Fills the grid with the result's columns in `fields` order; the current row is kept by its place.
void fillGrid(QTableWidget* grid, const engine::ResultSet& rows, const QStringList& fields,
              const std::function<QString(const QString&, const QVariant&)>& text = {})
{
    // Read before the row count changes, since removing rows can move the current cell.
    const int keep = grid->currentRow();
    grid->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < fields.size(); ++c) {
            // Columns are taken by field name, so the order in the SELECT need not match the grid.
            // Grid row r shows result row r, which lets callers use the grid's current row as an
            // index into the same result.
            const QVariant v = rows.value(r, fields[c]);
            grid->setItem(r, c, new QTableWidgetItem(text ? text(fields[c], v) : v.toString().trimmed()));
        }
    // With 3 rows left and a kept place of 4 the cursor goes to row 2; with no earlier current row
    // (-1) it goes to row 0. An empty result leaves no current row, which the click handlers test
    // for.
    if (rows.rowCount() > 0)
        grid->setCurrentCell(qBound(0, keep, rows.rowCount() - 1), 0);
}

// A framed line that only shows the page's keys; it handles none of them itself.
QLabel* keysBar(QWidget* parent, const QString& text)
{
    auto* bar = new QLabel(text, parent);
    bar->setFrameShape(QFrame::StyledPanel);
    return bar;
}

// Pairs the refusal codes of New_CashSandogh;1 with the texts shown to the user. CashRegisterClick
// hands the table to CallServer and shows the text that comes back in the outcome.
const Refusals<> kNewCashSandoghRefusals{
    {{server::treasury::CashSandoghTaken, u"کد وارد شده تکراري مي باشد."_s},
     {server::treasury::CashSandoghRefused, u"اضافه نمودن حساب جديد با مشکل مواجه شد."_s}},
    u"اضافه نمودن حساب جديد با مشکل مواجه شد."_s,
};

// The same for Del_CashSandogh;1: an account still in use gets its own text, so the user can tell
// that refusal from a general failure.
const Refusals<> kDelCashSandoghRefusals{
    {{server::company::CashSandoghInUse, u"حساب مورد نظر در حال استفاده است . امکان حذف وجود ندارد."_s},
     {server::company::CashSandoghDeleteFailed, u"حذف حساب با مشکل مواجه شد."_s}},
    u"حذف حساب با مشکل مواجه شد."_s,
};

} // namespace

// ---- Cash boxes ----------------------------------------------------------------------------------------

QWidget* TFOption_Store::buildCashPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(keysBar(page, u" F4 = اصلاح      F3 = حذف      F2 = اضافه "_s));
    Grid_Cash = listGrid(page, u"Grid_Cash"_s, {u"نام مستعار صندوق"_s, u"فعال ؟"_s, u"کد حسابداري"_s});
    v->addWidget(Grid_Cash, 1);

    // The selection panel lies on the same page below the grid and stays hidden until CashAddClick
    // shows it. It holds the two stacked lists, the choice of active or inactive, and the register
    // and cancel buttons.
    Pn_Select = new QWidget(page);
    Pn_Select->setObjectName(u"Pn_Select"_s);
    auto* sv = new QVBoxLayout(Pn_Select);
    auto* switchBar = new QHBoxLayout;
    auto* banks = new QPushButton(u"بانک ها  Ctrl+1"_s, Pn_Select);
    auto* boxes = new QPushButton(u"صندوق ها  Ctrl+2"_s, Pn_Select);
    for (QPushButton* b : {banks, boxes}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an edit
        // field could then press one of them.
        b->setAutoDefault(false);
        switchBar->addWidget(b);
    }
    switchBar->addStretch();
    sv->addLayout(switchBar);
    Pg_Select = new QStackedWidget(Pn_Select);
    // Builds one list with its alias field. The grid and alias parameters are references to the
    // members, so the call itself sets Grid_Banks and Ed_BankAlias, or Grid_Boxes and Ed_BoxAlias.
    const auto selectionPage = [this](QTableWidget*& grid, QLineEdit*& alias, const QString& name,
                                      const QStringList& captions) {
        auto* p = new QWidget(Pg_Select);
        auto* pv = new QVBoxLayout(p);
        grid = listGrid(p, name, captions);
        pv->addWidget(grid, 1);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(u"نام مستعار :"_s, p));
        alias = new QLineEdit(p);
        alias->setMaxLength(100);
        row->addWidget(alias, 1);
        pv->addLayout(row);
        Pg_Select->addWidget(p);
        // Moving to another row proposes the account's name (column 1) as the alias, replacing
        // what was typed. The row is -1 when the grid loses its current cell, and a cell may have
        // no item yet. The lambda copies the two pointers, because the reference parameters end
        // with this call.
        connect(grid, &QTableWidget::currentCellChanged, alias, [grid, alias](int r) {
            if (r >= 0 && grid->item(r, 1))
                alias->setText(grid->item(r, 1)->text());
        });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { CashRegisterClick(); });
    };
    // The order of these two calls fixes the stack index, banks 0 and cash boxes 1, on which
    // ShowCashSelection, selectionCount, selectionValue, selectSelectionRow and CashRegisterClick
    // depend.
    selectionPage(Grid_Banks, Ed_BankAlias, u"Grid_Banks"_s, {u"کد بانک"_s, u"نام بانک"_s, u"کد حسابداري"_s});
    selectionPage(Grid_Boxes, Ed_BoxAlias, u"Grid_Boxes"_s,
                  {u"کد صندوق"_s, u"نام صندوق"_s, u"کد حسابداري"_s});
    sv->addWidget(Pg_Select, 1);
    auto* active = new QHBoxLayout;
    Rb_SelActive = new QRadioButton(u"فعال جهت انتخاب"_s, Pn_Select);
    Rb_SelInactive = new QRadioButton(u"غير فعال جهت انتخاب"_s, Pn_Select);
    Rb_SelActive->setChecked(true);
    active->addWidget(Rb_SelActive);
    active->addWidget(Rb_SelInactive);
    active->addStretch();
    sv->addLayout(active);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"ثبت   Ctrl+S"_s, Pn_Select);
    auto* cancel = new QPushButton(u"انصراف   Esc"_s, Pn_Select);
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    sv->addLayout(buttons);
    Pn_Select->hide();
    v->addWidget(Pn_Select, 1);
    connect(banks, &QPushButton::clicked, this, [this] { ShowCashSelection(true); });
    connect(boxes, &QPushButton::clicked, this, [this] { ShowCashSelection(false); });
    connect(ok, &QPushButton::clicked, this, [this] { CashRegisterClick(); });
    connect(cancel, &QPushButton::clicked, this, &TFOption_Store::CashPanelClose);
    return page;
}

// Reads the offered accounts into m_cash and shows them. Cs_RowID is fetched but not displayed;
// delete and edit take it from m_cash at the grid's current row, so the two must be refreshed
// together, as here.
void TFOption_Store::loadCash()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(
        uR"sql(SELECT Cs_RowID, Cs_Alias, Cs_IsActive, Cs_AccCode FROM CashSandogh ORDER BY Cs_RowID)sql"_s);
    q.open();
    m_cash = q.rows();
    fillGrid(Grid_Cash, m_cash, {u"Cs_Alias"_s, u"Cs_IsActive"_s, u"Cs_AccCode"_s},
             [](const QString& field, const QVariant& v) {
                 // Only 1 reads as yes; 0 and null both read as no, since a null converts to 0.
                 if (field == u"Cs_IsActive"_s)
                     return v.toInt() == 1 ? u"بله"_s : u"خير"_s;
                 return v.toString().trimmed();
             });
}

// Fills both lists of the selection panel at once, so that switching between banks and cash boxes
// needs no further query.
void TFOption_Store::loadSelection()
{
    // The user's banks and cash boxes whose account is not offered to cashiers yet.
    const auto read = [](const QString& sql, const QString& list, const QString& code) {
        TMSQuery q(ActiveYearConnection());
        // The %1 in the statement takes the condition that limits the list to what the current
        // user may see; the parameters that go with it are bound below from the same user code.
        q.setSqlText(sql.arg(server::core::visibleListCondition(list, code)));
        const engine::Params params = server::core::visibilityParams(CurrentUserCode);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        return q.rows();
    };
    // Code, Name and AccCode are common aliases for the differing columns of Bank and Sandogh, so
    // one field list and one selectionValue serve both. Rows without an account code are left out,
    // because that code is what gets registered.
    m_banks = read(uR"sql(
        SELECT B.B_Code AS Code, B.B_Name AS Name, B.B_Acc_Code AS AccCode FROM Bank B
        WHERE B.B_Acc_Code IS NOT NULL AND %1
          AND NOT EXISTS (SELECT 1 FROM CashSandogh C WHERE C.Cs_AccCode = B.B_Acc_Code)
        ORDER BY B.B_Code)sql"_s,
                   u"Vi_Bank"_s, u"B.B_Code"_s);
    m_boxes = read(uR"sql(
        SELECT S.S_Code AS Code, S.S_Name AS Name, S.S_Acc_Code AS AccCode FROM Sandogh S
        WHERE S.S_Acc_Code IS NOT NULL AND %1
          AND NOT EXISTS (SELECT 1 FROM CashSandogh C WHERE C.Cs_AccCode = S.S_Acc_Code)
        ORDER BY S.S_Code)sql"_s,
                   u"Vi_sandogh"_s, u"S.S_Code"_s);
    const QStringList fields{u"Code"_s, u"Name"_s, u"AccCode"_s};
    fillGrid(Grid_Banks, m_banks, fields);
    fillGrid(Grid_Boxes, m_boxes, fields);
}

// Asks isHidden and not isVisible: the latter is also false while the dialog or its page is not on
// screen, although the panel is open.
bool TFOption_Store::cashPanelOpen() const
{
    return !Pn_Select->isHidden();
}

int TFOption_Store::cashRowCount() const
{
    return m_cash.rowCount();
}

// A row outside the list gives an invalid QVariant, so callers need not check the range first.
QVariant TFOption_Store::cashValue(int row, const QString& field) const
{
    return row >= 0 && row < m_cash.rowCount() ? m_cash.value(row, field) : QVariant();
}

bool TFOption_Store::selectCashRow(int row)
{
    if (row < 0 || row >= Grid_Cash->rowCount())
        return false;
    Grid_Cash->setCurrentCell(row, 0);
    return true;
}

// Counts the list on display, not both: with 3 banks and 1 cash box it gives 3 on the banks page
// and 1 on the other.
int TFOption_Store::selectionCount() const
{
    return Pg_Select->currentIndex() == 0 ? m_banks.rowCount() : m_boxes.rowCount();
}

QVariant TFOption_Store::selectionValue(int row, const QString& field) const
{
    const engine::ResultSet& rows = Pg_Select->currentIndex() == 0 ? m_banks : m_boxes;
    return row >= 0 && row < rows.rowCount() ? rows.value(row, field) : QVariant();
}

// Moves the cursor in the list on display, which also carries the row's name into the alias field
// through the grid's signal. A row out of range changes nothing and gives false.
bool TFOption_Store::selectSelectionRow(int row)
{
    QTableWidget* grid = Pg_Select->currentIndex() == 0 ? Grid_Banks : Grid_Boxes;
    if (row < 0 || row >= grid->rowCount())
        return false;
    grid->setCurrentCell(row, 0);
    return true;
}

// Opens the selection panel on the banks list. The lists are read afresh each time, so accounts
// registered since the last opening are no longer offered.
void TFOption_Store::CashAddClick()
{
    loadSelection();
    Rb_SelActive->setChecked(true);
    Pn_Select->show();
    // While the panel is open the cash list and the tabs are locked, so the user must register or
    // cancel before going elsewhere. CashPanelClose undoes both locks.
    Grid_Cash->setEnabled(false);
    PageControl->tabBar()->setEnabled(false);
    ShowCashSelection(true);
}

// Only the visible list changes; the cursor and alias of the other list stay as they were.
void TFOption_Store::ShowCashSelection(bool banks)
{
    Pg_Select->setCurrentIndex(banks ? 0 : 1);
    (banks ? Grid_Banks : Grid_Boxes)->setFocus();
}

// The single way out of the panel, for cancel and after a successful registration. It releases the
// locks set by CashAddClick; leaving out either would keep the list or the tabs unusable.
void TFOption_Store::CashPanelClose()
{
    Pn_Select->hide();
    Grid_Cash->setEnabled(true);
    PageControl->tabBar()->setEnabled(true);
    Ed_BankAlias->clear();
    Ed_BoxAlias->clear();
    Grid_Cash->setFocus();
}

// Registers the account chosen in the visible list under the typed alias. It returns true only
// when the server has accepted it; otherwise the panel stays open with the entries kept, so the
// user can correct them and try again.
bool TFOption_Store::CashRegisterClick()
{
    const bool banks = Pg_Select->currentIndex() == 0;
    QTableWidget* grid = banks ? Grid_Banks : Grid_Boxes;
    QLineEdit* alias = banks ? Ed_BankAlias : Ed_BoxAlias;
    const int row = grid->currentRow();
    // Both an empty list and a list without a current row end here, before the row is used as an
    // index.
    if (selectionCount() == 0 || row < 0) {
        ShowInfoMessage(u"داده اي براي انتخاب وجود ندارد."_s);
        return false;
    }
    if (alias->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"نام مستعار حساب مورد نظر را وارد نمائيد."_s, alias);
        return false;
    }
    const auto outcome =
        CallServer({objectName(),
                    u"New_CashSandogh;1"_s,
                    {{u"Cs_AccCode"_s, selectionValue(row, u"AccCode"_s).toString().trimmed()},
                     {u"Cs_Alias"_s, alias->text().trimmed()},
                     {u"Cs_IsActive"_s, Rb_SelActive->isChecked() ? 1 : 0}},
                    [](const engine::EngineError&) { return DbInsertErrorText(); }},
                   kNewCashSandoghRefusals);
    // A refusal or error may come back without a text; nothing is shown then, but the result is
    // still false.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // The list is read again before the panel closes, so the new account is there when Grid_Cash
    // gets the focus back. The selection lists are left as they are, since CashAddClick reads them
    // on the next opening.
    loadCash();
    CashPanelClose();
    return true;
}

// Removes the current account after a confirmation. The server decides whether it may go; a
// refusal is shown and the list stays as it was.
void TFOption_Store::CashDeleteClick()
{
    const int row = Grid_Cash->currentRow();
    if (m_cash.isEmpty() || row < 0) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد."_s);
        return;
    }
    // Anything but yes, so no and cancel alike, ends without a call.
    if (AskMessage(u"آيا مطمئن به حذف هستيد؟"_s, MsgConfirmation, MbYesNoCancel) != MrYes)
        return;
    const auto outcome = CallServer({objectName(),
                                     u"Del_CashSandogh;1"_s,
                                     {{u"Cs_RowID"_s, m_cash.value(row, u"Cs_RowID"_s).toLongLong()}},
                                     [](const engine::EngineError&) { return DbDeleteErrorText(); }},
                                    kDelCashSandoghRefusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"حذف حساب با موفقيت انجام شد."_s);
    // fillGrid keeps the cursor's place: after deleting the last of three rows the kept place 2 is
    // cut to 1, the new last row.
    loadCash();
}

// Edits alias and state of the current account and, for a bank account, the card terminal kept on
// its bank. The form is a local object that outlives showModal, so its fields can still be read
// when the changes are written.
void TFOption_Store::CashEditClick()
{
    const int row = Grid_Cash->currentRow();
    if (m_cash.isEmpty() || row < 0)
        return;
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"اصلاح صندوق هاي فروشگاه"_s);
    Tb_PosCash& page = form.selectPage<Tb_PosCash>();
    page.Cx_Name->setText(m_cash.value(row, u"Cs_Alias"_s).toString().trimmed());
    (m_cash.value(row, u"Cs_IsActive"_s).toInt() == 1 ? page.Rz_Active : page.Rz_NotActive)->setChecked(true);
    // The card-terminal controls belong to bank accounts: the terminal is kept on the account's bank.
    const QString bankHeading = FDM2 ? FDM2->Acc_Bank_Jary.trimmed() : QString();
    const QString accCode = m_cash.value(row, u"Cs_AccCode"_s).toString().trimmed();
    // An empty heading is ruled out first, because any string contains the empty string and a cash
    // box would then pass for a bank account.
    const bool bankAccount = !bankHeading.isEmpty() && accCode.contains(bankHeading);
    page.Panel1->setVisible(bankAccount);
    // Stays empty for a cash box, and also when no bank is found for the account; the Bank table
    // is then not written.
    QString bankCode;
    if (bankAccount) {
        const engine::ResultSet bank = ActiveYearConnection().engineConnection().query(uR"sql(
            SELECT B.B_Code, B.TB_IsPos2PCActive, B.TB_Pos2PcKind, B.TB_Pos2PCPortKind, B.TB_Pos2PCAddr
            FROM Bank_Acc A JOIN Bank B ON B.B_Code = A.B_Code WHERE A.Acc_Code = :A)sql"_s,
                                                                                       {{u"A"_s, accCode}});
        if (!bank.isEmpty()) {
            // The fields are taken by position and follow the SELECT: code, switch, kind, port
            // kind, address.
            const engine::Row& b = bank.rows.first();
            bankCode = b[0].toString();
            // The terminal counts as active only if the switch is set and an address is stored: a
            // switch of 1 with a null address shows as off.
            page.Rz_Pos2PCActive->setChecked(b[1].toInt() != 0 && !b[4].isNull());
            // setChecked does not emit clicked, so the click handler is called by hand after the
            // state is set.
            page.Rz_Pos2PCActiveClick();
            page.setTerminalKind(b[2].toString().trimmed());
            page.setConnectionType(b[3].toString().trimmed());
            page.Cx_PcPort->setText(b[4].toString().trimmed());
        }
    }
    // Any other way of closing the form leaves both tables as they were.
    if (form.showModal() != MrShareAccept)
        return;
    // The account and its bank are updated in one transaction, so a failure on the bank also takes
    // back the new alias and state.
    const bool written = writeInTransaction([&](TMSConnection& c) {
        TMSQuery q(c);
        q.setSqlText(
            uR"sql(UPDATE CashSandogh SET Cs_Alias = :Alias, Cs_IsActive = :Active WHERE Cs_RowID = :Id)sql"_s);
        q.setParam(u"Alias"_s, page.Cx_Name->text().trimmed());
        q.setParam(u"Active"_s, page.Rz_Active->isChecked() ? 1 : 0);
        q.setParam(u"Id"_s, m_cash.value(row, u"Cs_RowID"_s).toLongLong());
        q.execSql();
        // This leaves only the lambda: the update of CashSandogh above still counts as the
        // finished work.
        if (bankCode.isEmpty())
            return;
        // Switched off, the bank keeps no terminal (a null address is none).
        const bool on = page.Rz_Pos2PCActive->isChecked();
        TMSQuery t(c);
        t.setSqlText(uR"sql(UPDATE Bank SET TB_IsPos2PCActive = :On, TB_Pos2PcKind = :Kind,
            TB_Pos2PCPortKind = :Link, TB_Pos2PCAddr = :Addr WHERE B_Code = :B)sql"_s);
        t.setParam(u"On"_s, on ? 1 : 0);
        // An invalid QVariant is bound as null. Switched off, the bank gets 0 and three nulls,
        // whatever the hidden or disabled fields still hold.
        t.setParam(u"Kind"_s, on ? QVariant(page.terminalKind()) : QVariant());
        t.setParam(u"Link"_s, on ? QVariant(page.connectionType()) : QVariant());
        t.setParam(u"Addr"_s, on ? QVariant(page.Cx_PcPort->text().trimmed()) : QVariant());
        t.setParam(u"B"_s, bankCode);
        t.execSql();
    });
    if (!written)
        return;
    ShowInfoMessage(u"تغييرات بدرستي انجام شد."_s);
    // The row number was used against the old m_cash up to this point; the reload comes last so
    // that it does not shift under the update.
    loadCash();
}

// ---- Additions and deductions of sale invoices ----------------------------------------------------------

QWidget* TFOption_Store::buildOuPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* choose = new QHBoxLayout;
    // Neither button starts checked, which matches m_ouList being 0 until the user chooses a
    // group.
    Rb_OuAdd = new QRadioButton(u"تعريف اضافات بر فاکـــــــــــــــــتور فروش"_s, page);
    Rb_OuSub = new QRadioButton(u"تعريف کسورات بر فاکــــــــــــــتور فروش"_s, page);
    choose->addWidget(Rb_OuAdd);
    choose->addWidget(Rb_OuSub);
    choose->addStretch();
    v->addLayout(choose);
    Lb_OuTitle = new QLabel(page);
    v->addWidget(Lb_OuTitle);
    v->addWidget(keysBar(page, u"F4 = اصلاح       F3 = حذف       F2 = اضافه"_s));
    Grid_Ou = listGrid(page, u"Grid_Ou"_s, {u"شرح"_s, u"کد حسابداري"_s, u"نام حساب"_s});
    v->addWidget(Grid_Ou, 1);
    // clicked and not toggled: ChooseOuList checks the button itself, and setChecked emits
    // toggled, which would run it a second time.
    connect(Rb_OuAdd, &QRadioButton::clicked, this, [this] { ChooseOuList(true); });
    connect(Rb_OuSub, &QRadioButton::clicked, this, [this] { ChooseOuList(false); });
    return page;
}

// Selects the group whose rows the page shows and its keys act on. It can also be called from
// code, which is why it sets the radio button too. m_ouList has to be set before loadOu, which
// reads it.
void TFOption_Store::ChooseOuList(bool additions)
{
    (additions ? Rb_OuAdd : Rb_OuSub)->setChecked(true);
    m_ouList = additions ? kSaleAdditionsList : kSaleDeductionsList;
    Lb_OuTitle->setText(additions ? u"ليست موارد اضافه شونده بر فاکتور فروش"_s
                                  : u"ليست موارد کسر شونده از فاکتور فروش"_s);
    loadOu();
}

void TFOption_Store::loadOu()
{
    // Until a group is chosen the list stays empty and the keys do nothing.
    m_ou = m_ouList ? company::OuListRows(m_ouList) : engine::ResultSet{};
    // OU_Id is not shown, but it stays in m_ou, where OuDeleteClick takes it from.
    fillGrid(Grid_Ou, m_ou, {u"OU_Def_Desc"_s, u"OU_AccCode"_s, u"Acc_Name"_s});
}

int TFOption_Store::ouRowCount() const
{
    return m_ou.rowCount();
}

bool TFOption_Store::selectOuRow(int row)
{
    if (row < 0 || row >= Grid_Ou->rowCount())
        return false;
    Grid_Ou->setCurrentCell(row, 0);
    return true;
}

// Adds a definition to the chosen group; the list is read again only if DefineNewOu returns
// something other than 0.
void TFOption_Store::OuAddClick()
{
    // Without a group there is no list to add to. PgOu serves as the tab index, so the tabs must
    // stand in the order of the Page enum for this test to look at the right page.
    if (!m_ouList || !PageControl->widget(PgOu)->isEnabled())
        return;
    if (company::DefineNewOu(m_ouList, this, objectName()) != 0)
        loadOu();
}

// Hands the whole row to the editor, so it starts from the values last read into m_ou.
void TFOption_Store::OuEditClick()
{
    const int row = Grid_Ou->currentRow();
    // The row is checked against m_ou as well as for -1, because it indexes m_ou.rows directly
    // below.
    if (!m_ouList || row < 0 || row >= m_ou.rowCount() || !PageControl->widget(PgOu)->isEnabled())
        return;
    company::EditOuDefinition(m_ouList, m_ou.rows[row], this, objectName());
    // Read again whatever the editor did, so the list also follows when nothing was changed.
    loadOu();
}

// Deletes the current definition by its OU_Id, under the same conditions as editing. The list is
// read again only when DeleteOuDefinition returns true; otherwise grid and m_ou stay as they are.
void TFOption_Store::OuDeleteClick()
{
    const int row = Grid_Ou->currentRow();
    if (!m_ouList || row < 0 || row >= m_ou.rowCount() || !PageControl->widget(PgOu)->isEnabled())
        return;
    if (company::DeleteOuDefinition(m_ouList, m_ou.value(row, u"OU_Id"_s).toLongLong(), objectName()))
        loadOu();
}
