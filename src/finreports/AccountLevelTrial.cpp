/*
 * Drives a trial report whose rows are accounts of level 2, 3 or 4: the user picks the parent
 * accounts level by level, may limit the vouchers, and has the grid computed. The constructor
 * builds the top panel and the floating panels, addGrid and the optional addHeaderBar fill the
 * space below, and finishForm wires it all, so it comes last. A choice is held both in the labels
 * and in the Selected codes, which markChosen and clearBelow keep in step. The picker goes from
 * openPicker through pickerChosen to the next level until lastLevelChosen takes over. The free
 * functions at the end find, raise, create and show report forms.
 */
#include "AccountLevelTrial.h"

#include "AccountPanel.h"
#include "VoucherChoicePanel.h"

#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// The colour tells the user which level the picker is listing. Level 3 takes the default branch.
QColor periodPickerColour(int level)
{
    switch (level) {
    case 1:
        return QColor(0xB7, 0xB7, 0xB7);
    case 2:
        return QColor(0xB1, 0xB1, 0xD8);
    default:
        return QColor(0xC1, 0xB1, 0xD8);
    }
}

// The body reads m_shape, not shape, which has been moved from. View1 is not made here and the
// buttons are not yet connected; addGrid and finishForm do that.
AccountLevelTrial::AccountLevelTrial(TMSConnection* connection, const QString& userCode, int rowLevel,
                                     AccountLevelShape shape, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode), m_rowLevel(rowLevel),
      m_shape(std::move(shape))
{
    setObjectName(m_shape.formName);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);
    m_root = new QVBoxLayout(this);

    // The top panel: buttons, the row choice, the voucher choice; the chosen accounts below them.
    TopPanel = new QWidget(this);
    auto* topRows = new QVBoxLayout(TopPanel);
    auto* top = new QHBoxLayout;
    topRows->addLayout(top);
    // One column: beside the choices a second one cut their texts at 800 pixels.
    m_buttons = new QVBoxLayout;
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, TopPanel);
    BtnPrint = new QToolButton(TopPanel);
    BtnPrint->setText(u"چاپ گزارش   Ctrl+P"_s);
    BtnCompute = new QPushButton(u"محاسبه مقادیر  F5"_s, TopPanel);
    for (QWidget* b :
         {static_cast<QWidget*>(BtnBack), static_cast<QWidget*>(BtnPrint), static_cast<QWidget*>(BtnCompute)})
        m_buttons->addWidget(b);
    top->addLayout(m_buttons);
    auto* rowChoice = new QGroupBox(u" طريقه نمايش "_s, TopPanel);
    auto* rowChoiceLayout = new QVBoxLayout(rowChoice);
    RzRadioButton1 = new QRadioButton(u"تمامي ركوردها"_s, rowChoice);
    RzRadioButton2 = new QRadioButton(u"ركوردهايي با مانده حساب بزرگتر از صفر"_s, rowChoice);
    RzRadioButton1->setChecked(true);
    rowChoiceLayout->addWidget(RzRadioButton1);
    rowChoiceLayout->addWidget(RzRadioButton2);
    top->addWidget(rowChoice);
    auto* accounts = new QGroupBox(u"  انتخاب حساب  "_s, TopPanel);
    auto* accountGrid = new QGridLayout(accounts);
    const QStringList names = {u"LBCodeGroup"_s, u"LBNameGroup"_s, u"LBCodeKoll"_s,
                               u"LBNameKoll"_s,  u"LBCodeMoein"_s, u"LBNameMoein"_s};
    QLabel** labels[] = {&LbCodeGroup, &LbNameGroup, &LbCodeKoll, &LbNameKoll, &LbCodeMoein, &LbNameMoein};
    // Accounts can be chosen down to the level above the rows. With rowLevel 3, shownLevels is 2:
    // labels 0 to 3 are laid out, while labels 4 and 5 (4 / 2 = 2) are hidden. The hidden ones are
    // still created, because clearBelow clears the labels down to level 3 whatever the row level
    // is.
    const int shownLevels = rowLevel - 1;
    for (int i = 0; i < 6; ++i) {
        *labels[i] = new QLabel(accounts);
        if (!m_shape.labelPrefix.isEmpty())
            (*labels[i])->setObjectName(m_shape.labelPrefix + names[i]);
        (*labels[i])->installEventFilter(this);
        if (i / 2 >= shownLevels) {
            (*labels[i])->hide();
            continue;
        }
        // Even entries are codes and odd ones names, two to a grid row. Entry 3 gets its caption
        // in row 1, column 2 and its label in column 3, the column that takes the spare width so
        // that long names fit.
        accountGrid->addWidget(new QLabel(m_shape.labelCaptions.value(i), accounts), i / 2, (i % 2) * 2);
        accountGrid->addWidget(*labels[i], i / 2, (i % 2) * 2 + 1);
    }
    accountGrid->setColumnStretch(3, 1);
    auto* vouchers = new QGroupBox(u"محاسبه گزارش"_s, TopPanel);
    auto* voucherLayout = new QVBoxLayout(vouchers);
    RZAll = new QRadioButton(u"همه اسناد"_s, vouchers);
    RzSelect = new QRadioButton(u"اسناد انتخابی"_s, vouchers);
    RZAll->setChecked(true);
    chkWithCloseAcc = new QCheckBox(u"همراه با سند بستن حساب ها"_s, vouchers);
    chkWithCloseAcc->setChecked(true);
    SpeedButton1 = new QPushButton(u"انتخاب سند"_s, vouchers);
    SpeedButton1->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(RZAll), static_cast<QWidget*>(RzSelect),
                       static_cast<QWidget*>(chkWithCloseAcc), static_cast<QWidget*>(SpeedButton1)})
        voucherLayout->addWidget(w);
    top->addWidget(vouchers);
    CheckBox3 = new QCheckBox(m_shape.descriptionCaption, TopPanel);
    CheckBox3->setChecked(true);
    top->addWidget(CheckBox3);
    // The chosen accounts get a row of their own: beside the choices their names were cut at 800 pixels.
    topRows->addWidget(accounts);
    m_root->addWidget(TopPanel);

    // These three panels belong to the form but to no layout, so they float over it. centrePanels
    // places them and finishForm raises them.
    P_Code = new AccountPanel(connection, userCode, this);
    PSearchOption = new QFrame(this);
    PSearchOption->setObjectName(u"PSearchOption"_s);
    PSearchOption->setFrameShape(QFrame::Panel);
    PSearchOption->setFrameShadow(QFrame::Raised);
    PSearchOption->setAutoFillBackground(true);
    PSearchOption->hide();
    ED_Desc = new QLineEdit(PSearchOption);
    S_Panel = new VoucherChoicePanel(connection, this);
}

AccountLevelTrial::~AccountLevelTrial() = default;

// Call this before finishForm, which uses View1. The view does not take ownership of the model, so
// rows has to stay alive as long as the form reads m_rows. nameField is the column that CheckBox3
// shows or hides.
void AccountLevelTrial::addGrid(ReportRows* rows, const QString& nameField)
{
    m_rows = rows;
    m_nameField = nameField;
    View1 = new QTableView(this);
    View1->setModel(m_rows);
    // The model is set first, because the view has no columns to give keys to without it.
    gridkit::setColumnKeys(*View1, m_rows->fields());
    View1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->setSelectionMode(QAbstractItemView::SingleSelection);
    View1->verticalHeader()->hide();
    // Lets eventFilter see Enter and plus before the table handles them.
    View1->installEventFilter(this);
    m_root->addWidget(View1, 1);
}

// Appends to the same layout as addGrid, so the order of the two calls decides which stands above
// the other. An empty enterSection leaves out the drill-down button.
void AccountLevelTrial::addHeaderBar(const QString& plusSection, const QString& enterSection)
{
    cxHeader1 = new QWidget(this);
    auto* header = new QHBoxLayout(cxHeader1);
    header->setContentsMargins(0, 0, 0, 0);
    auto* plus = new QPushButton(plusSection, cxHeader1);
    plus->setFlat(true);
    // Without focus on the button, the keys keep going to the grid after a click.
    plus->setFocusPolicy(Qt::NoFocus);
    header->addWidget(plus);
    connect(plus, &QPushButton::clicked, this, [this] { OpenLedger(); });
    if (!enterSection.isEmpty()) {
        auto* enter = new QPushButton(enterSection, cxHeader1);
        enter->setFlat(true);
        enter->setFocusPolicy(Qt::NoFocus);
        header->addWidget(enter);
        connect(enter, &QPushButton::clicked, this, [this] { DrillDown(); });
    }
    header->addStretch();
    m_root->addWidget(cxHeader1);
}

void AccountLevelTrial::finishForm(const QString& gridSuffix)
{
    // No layout of the form sizes this floating panel, so it is fitted to its contents here, once
    // these have been added.
    PSearchOption->adjustSize();
    // The panels float above the bars and the grid made after them.
    for (QWidget* p : {static_cast<QWidget*>(P_Code), static_cast<QWidget*>(PSearchOption),
                       static_cast<QWidget*>(S_Panel)})
        p->raise();
    gridkit::applyCurrentGridStyle(*this);
    gridkit::GridMenuSpec menu;
    menu.formName = m_shape.formName;
    menu.gridSuffix = gridSuffix;
    // The title is copied into the function, and the file name is made from it when the menu asks.
    menu.proposedName = [title = m_shape.exportTitle] { return SafeFileNameText(title); };
    gridkit::installGridMenu(*View1, menu);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });

    // The button closes the form at once, whereas Escape goes through Back, which first closes an
    // open panel.
    connect(BtnBack, &QPushButton::clicked, this, [this] { closeForm(); });
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(CheckBox3, &QCheckBox::clicked, this,
            [this] { gridkit::setColumnShown(*View1, m_nameField, CheckBox3->isChecked()); });
    // The radio buttons use clicked, which setChecked does not emit. The handlers can therefore
    // set the button themselves without being called again.
    connect(RZAll, &QRadioButton::clicked, this, [this] { chooseAllVouchers(); });
    connect(RzSelect, &QRadioButton::clicked, this, [this] { chooseSelectedVouchers(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { openVoucherPanel(); });
    connect(S_Panel, &VoucherChoicePanel::confirmRequested, this, [this] { confirmVouchers(); });
    connect(S_Panel, &VoucherChoicePanel::backRequested, this, [this] { closeVoucherPanel(); });
    connect(P_Code, &AccountPanel::accountChosen, this,
            [this](const QString& code, const QString& name, int level) { pickerChosen(code, name, level); });
    connect(P_Code, &AccountPanel::closedWithoutChoice, this, [this] { pickerCancelled(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { Back(); });
}

void AccountLevelTrial::closeForm()
{
    // Inside an MDI area the frame has to go along with the form. Closing the subwindow also asks
    // the form to close, so a refusal by the form still counts.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

QLabel* AccountLevelTrial::codeLabel(int level) const
{
    // Any level other than 1 or 2 gives the level 3 label, so callers must stay within 1 to 3.
    return level == 1 ? LbCodeGroup : level == 2 ? LbCodeKoll : LbCodeMoein;
}

QLabel* AccountLevelTrial::nameLabel(int level) const
{
    return level == 1 ? LbNameGroup : level == 2 ? LbNameKoll : LbNameMoein;
}

QString AccountLevelTrial::chosenCode() const
{
    // The account directly above the rows: with row level 4 this is the level 3 label. The text is
    // empty while nothing is chosen at that level.
    return codeLabel(rowLevel() - 1)->text();
}

QString AccountLevelTrial::chosenName() const
{
    return nameLabel(rowLevel() - 1)->text();
}

// A higher choice forgets the lower ones, labels and codes: the code sent is always the one shown, and a
// lower picker never lists the children of a parent no longer chosen.
void AccountLevelTrial::clearBelow(int level)
{
    for (int l = level + 1; l <= 3; ++l) {
        codeLabel(l)->clear();
        nameLabel(l)->clear();
    }
    // Choosing at level 1 empties both codes, at level 2 just SelectedMoein, and at level 3
    // neither.
    if (level < 2)
        SelectedKoll.clear();
    if (level < 3)
        SelectedMoein.clear();
}

// Writes the labels and the matching Selected code together, for levels 1 to 3. Setting one
// without the other would let the account shown differ from the one used as the picker's parent.
void AccountLevelTrial::markChosen(int level, const QString& code, const QString& name)
{
    codeLabel(level)->setText(code);
    nameLabel(level)->setText(name);
    clearBelow(level);
    if (level == 1)
        SelectedGroup = code;
    else if (level == 2)
        SelectedKoll = code;
    else
        SelectedMoein = code;
}

// Looks the code up in the rows the picker holds now, so the list of that level must be loaded
// before the call. The name comes from that list. If the code is not found, the present choice
// stays untouched.
bool AccountLevelTrial::takeOpenerCode(int level, const QString& code)
{
    const int at = P_Code->rows()->findRow(u"Acc_Code"_s, code);
    if (at < 0)
        return false;
    markChosen(level, code, P_Code->rows()->value(at, u"Acc_Name"_s).toString());
    return true;
}

bool AccountLevelTrial::readyToPrint()
{
    // openPicker sets TEST_MOD, so a print after the picker was opened computes first instead of
    // printing rows of the earlier choice. The row count is tested after that, on the fresh rows.
    if (TEST_MOD)
        Compute();
    TEST_MOD = false;
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return false;
    }
    return true;
}

void AccountLevelTrial::bindChosenAccount(report::TemplatePrintJob& job) const
{
    job.variables.insert(u"AccCode"_s, chosenCode());
    job.variables.insert(u"Accname"_s, chosenName());
}

void AccountLevelTrial::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt can send a show event more than once in a form's life, for instance after it was hidden,
    // so FormShow has to bear being repeated.
    FormShow();
}

void AccountLevelTrial::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The floating panels are outside the layout and would otherwise keep their old place when the
    // form changes size.
    centrePanels();
}

void AccountLevelTrial::centrePanels()
{
    // A panel 500 wide in a form 800 wide lands at x = 150. One larger than the form gets a
    // negative position and is cut equally on both sides.
    for (QWidget* p : {static_cast<QWidget*>(P_Code), static_cast<QWidget*>(PSearchOption),
                       static_cast<QWidget*>(S_Panel)})
        p->move((width() - p->width()) / 2, (height() - p->height()) / 2);
}

// ---- The picker -------------------------------------------------------------------------------------

void AccountLevelTrial::openPicker(int level)
{
    // The picker cannot list the rows' own level: with rowLevel 3, a request for 3 becomes 2. The
    // row level must be at least 2, since std::clamp needs a lower bound no greater than the
    // upper.
    level = std::clamp(level, 1, rowLevel() - 1);
    // A level whose parent is not chosen falls back to the first one missing. A request for level
    // 3 opens level 1 without a group, and level 2 with a group but no SelectedKoll. Once lowered
    // to 1, the second test no longer applies.
    if (level >= 2 && SelectedGroup.isEmpty())
        level = 1;
    if (level >= 3 && SelectedKoll.isEmpty())
        level = 2;
    const QString parent = level == 2 ? SelectedGroup : level == 3 ? SelectedKoll : QString();
    const QString current = level == 1 ? SelectedGroup : level == 2 ? SelectedKoll : SelectedMoein;
    // Opening the picker is enough to mark the rows as out of date; readyToPrint acts on this
    // mark.
    TEST_MOD = true;
    PSearchOption->hide();
    S_Panel->hide();
    centrePanels();
    P_Code->open(level, parent, current);
    QPalette p = P_Code->palette();
    p.setColor(QPalette::Window, periodPickerColour(level));
    P_Code->setPalette(p);
    setPickerOpen(true);
    P_Code->SEdit3->setFocus();
}

void AccountLevelTrial::pickerChosen(const QString& code, const QString& name, int level)
{
    // Level 0 is no choice: it reports an empty list. The user is told, and the picker opens again
    // at the level the shape names for this case.
    if (level == 0) {
        ShowInfoMessage(m_shape.emptyListMessage);
        openPicker(m_shape.emptyListLevel);
        return;
    }
    markChosen(level, code, name);
    // With row level 4, a choice at level 1 or 2 opens the next list and a choice at level 3 ends
    // the picking. With row level 2, the group is already the last choice.
    if (level + 1 >= rowLevel()) {
        lastLevelChosen();
        return;
    }
    openPicker(level + 1);
}

// Chooses the row of exactly that code in the open list; false when the list has none.
bool AccountLevelTrial::chooseInList(const QString& code)
{
    // The search text is set before the lookup, so the row number belongs to the list as it stands
    // afterwards. The text stays in the box even when false is returned, and an empty code is
    // refused whatever the list holds.
    P_Code->SEdit3->setText(code);
    const int at = P_Code->rows()->findRow(u"Acc_Code"_s, code);
    if (code.isEmpty() || at < 0)
        return false;
    // The row is made current first, because select() is given no row of its own.
    P_Code->List->setCurrentIndex(P_Code->rows()->index(at, 0));
    P_Code->select();
    return true;
}

// ---- The voucher choice -----------------------------------------------------------------------------

void AccountLevelTrial::chooseAllVouchers()
{
    RZAll->setChecked(true);
    // The closing-voucher box can be used again, but its tick stays as it was. Nothing is computed
    // here.
    chkWithCloseAcc->setEnabled(true);
    SpeedButton1->setEnabled(false);
}

void AccountLevelTrial::chooseSelectedVouchers()
{
    RzSelect->setChecked(true);
    // With hand-picked vouchers the closing-voucher option does not apply, so it is unticked and
    // locked.
    chkWithCloseAcc->setChecked(false);
    chkWithCloseAcc->setEnabled(false);
    SpeedButton1->setEnabled(true);
    openVoucherPanel();
    // Ticks are cleared after openVoucherPanel has refreshed the list, so choosing this option
    // starts with none. SpeedButton1 opens the panel without this step.
    S_Panel->clearTicks();
}

void AccountLevelTrial::openVoucherPanel()
{
    // Refreshed before it is shown, and the other two panels are hidden so that they do not
    // overlap it.
    refreshVoucherPanel();
    P_Code->hide();
    PSearchOption->hide();
    S_Panel->showCentred();
}

bool AccountLevelTrial::confirmVouchers()
{
    // takeTicked fills m_selection for the computation. When it refuses, nothing is computed and
    // the caller gets false.
    if (!S_Panel->takeTicked(m_selection))
        return false;
    Compute();
    return true;
}

void AccountLevelTrial::closeVoucherPanel()
{
    S_Panel->hide();
    // Focus moves to the compute button rather than being left in the hidden panel. Leaving this
    // way does not change m_selection here.
    BtnCompute->setFocus();
}

// ---- Drill-down, keys -------------------------------------------------------------------------------

void AccountLevelTrial::DrillDown()
{
    const QModelIndex current = View1->currentIndex();
    // Level 4 has no member report below it, so the call does nothing there, as it does without a
    // current row.
    if (!current.isValid() || rowLevel() >= 4)
        return;
    openMemberBelow(m_rows->value(current.row(), u"Acc_Code"_s).toString());
}

void AccountLevelTrial::OpenLedger()
{
    const QModelIndex current = View1->currentIndex();
    if (!current.isValid())
        return;
    // The right asked for follows the level of the rows, not that of the chosen parent account.
    // Level 4 takes the last branch.
    const bool allowed = rowLevel() == 2   ? CurrentAccess.FR_Koll
                         : rowLevel() == 3 ? CurrentAccess.FR_Moein
                                           : CurrentAccess.FR_Tafzil;
    if (!allowed) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The ledger is reached by its registered name, so this form does not depend on the ledger's
    // class. Where nothing is registered, the user gets a message instead.
    if (!IsFormOperationRegistered(u"OpenLedgerBook"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    // The book of the row's level over the member's range (none: the book's own default dates); an open
    // book only comes forward.
    const auto [from, to] = ledgerRange();
    CallFormOperation(u"OpenLedgerBook"_s,
                      {rowLevel(), m_rows->value(current.row(), u"Acc_Code"_s).toString(), from, to, 1});
}

bool AccountLevelTrial::ExportGrid(gridkit::GridExportFormat format)
{
    // Proposes the same file name as the grid menu, since both build it from exportTitle.
    return gridkit::exportGridInteractive(*View1, format, SafeFileNameText(m_shape.exportTitle),
                                          m_shape.formName, this);
}

void AccountLevelTrial::Back()
{
    // One press undoes one step: the picker first, then the search panel, then the voucher panel,
    // and the form itself when none of them is visible. The picker handles the step through its
    // own back().
    if (P_Code->isVisible()) {
        P_Code->back();
        return;
    }
    if (PSearchOption->isVisible()) {
        closeSearchPanel();
        return;
    }
    if (S_Panel->isVisible()) {
        closeVoucherPanel();
        return;
    }
    BtnBack->click();
}

bool AccountLevelTrial::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Stops below the row level, so the hidden labels never open the picker. With rowLevel 3,
        // the labels of levels 1 and 2 respond.
        for (int level = 1; level < rowLevel(); ++level)
            if (watched == codeLabel(level) || watched == nameLabel(level)) {
                // The name filter is removed before the account choice is opened again.
                removeNameFilter();
                openPicker(level);
                return true;
            }
    }
    if (watched == View1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning true keeps the table from handling Enter as well, even when DrillDown
            // finds nothing to open.
            DrillDown();
            return true;
        }
        // Compares the typed text, not the key code, so a plus counts whichever key combination
        // produced it.
        if (key->text() == u"+"_s) {
            OpenLedger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Opening from another form ----------------------------------------------------------------------

QWidget* FindOpenForm(const char* className, const QString& objectName)
{
    // The class name is Qt's meta-object name, including any namespace, and derived classes match
    // too. Hidden widgets are searched as well, so a form that is not visible still counts as
    // open. Both the class and the object name must match.
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits(className) && w->objectName() == objectName)
            return w;
    return nullptr;
}

void BringOpenFormForward(QWidget* open, const QString& text)
{
    // A subwindow can be without an area, hence the second test before the area is used. A form
    // outside an area is just raised.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    open->raise();
    ShowInfoMessage(text);
}

QWidget* CreateReportBeside(QWidget* from, const QString& className)
{
    QMdiArea* area = nullptr;
    // Climbs from the calling widget through its parents until a subwindow with an area turns up.
    // If there is none, area stays null and the new form becomes a window of its own.
    for (QWidget* w = from; w && !area; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            area = sub->mdiArea();
    QWidget* owner = area ? area->window() : nullptr;
    QWidget* form = CreateFormOrSayUnavailable(className, owner);
    if (!form)
        return nullptr;
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(form);
        // Both the frame and the form delete themselves on closing; with the flag on the form
        // alone, the subwindow object would remain.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // This operation is optional: if it is not registered, the form is still placed in the
        // area.
        if (IsFormOperationRegistered(u"ManageTheDisplayOfForms"_s))
            CallFormOperation(u"ManageTheDisplayOfForms"_s,
                              {QVariant::fromValue(static_cast<QObject*>(form))});
    } else {
        form->setWindowFlag(Qt::Window, true);
    }
    // The form is returned without being shown, so the caller can set it up before calling
    // ShowReportBeside.
    return form;
}

void ShowReportBeside(QWidget* form)
{
    // In an area the frame has to be shown; showing just the form inside a hidden subwindow would
    // leave it invisible.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->show();
    else
        form->show();
}

} // namespace finreports
