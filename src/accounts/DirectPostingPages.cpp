/*
 * Provides the entry page for expense and income postings, together with the account chooser and
 * the common page base it is built on. Choosing an account copies its code into a label, and the
 * labels, not the choosers, are what validate reads as debit and credit. Keys arrive through an
 * event filter on the boxes: the page's own shortcuts are tried first, then the common handling of
 * amounts and Enter. Account lists are read on demand, by openLists for the expense or income and
 * by applyListItem for the money side. The page does not save; it emits a request and offers the
 * checked values to its owner.
 */
#include "DirectPostingPages.h"

#include "DirectQuickCreate.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

namespace sa = server::accounts;

namespace
{

const QString kDirectAmountText =
    u"مبلغي که ميخواهيد با آن سند ثبت نماييد نمي توان کوچکتر يا برابر صفر باشد"_s;

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, hence the two comparisons.
bool isDirectEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// ---- DirectChooser ----

DirectChooser::DirectChooser(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(false);
    setMinimumContentsLength(18);
    // QComboBox emits activated for a choice by the user, and chooseCode emits it by hand;
    // setCurrentIndex alone does not. Filling, clearing or preselecting therefore does not count
    // as choosing.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (!code().isEmpty())
            emit chosen();
    });
}

// Refills the list and keeps the current choice when its code is still present: with B chosen, a
// new list A, B, C ends on index 1, a list without B on -1. Row i of the box matches entry i of
// m_accounts, which hasChild relies on. No signal goes out, so a caller that shows the choice
// elsewhere has to update that itself.
void DirectChooser::setAccounts(const sa::DirectAccountList& accounts)
{
    const QString kept = code();
    m_accounts = accounts;
    m_listed = true;
    QSignalBlocker block(this);
    clear();
    int current = -1;
    for (int i = 0; i < accounts.size(); ++i) {
        addItem(accounts[i].name, accounts[i].code);
        if (!kept.isEmpty() && accounts[i].code == kept)
            current = i;
    }
    // Needed for -1 as well: adding the first item to an empty combo box makes it current, which
    // would look like a choice nobody made.
    setCurrentIndex(current);
}

// Drops the rows together with the choice and marks the list as unread, so that the next openLists
// fetches it again. Signals are blocked, so labels showing the old code must be cleared by the
// caller.
void DirectChooser::closeList()
{
    QSignalBlocker block(this);
    m_accounts.clear();
    m_listed = false;
    clear();
}

QString DirectChooser::code() const
{
    return currentIndex() >= 0 ? currentData().toString() : QString();
}

// The upper bound matters because showLoaded can add a row that has no entry in m_accounts. With
// three accounts listed, such a row has index 3 and the answer is false.
bool DirectChooser::hasChild() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_accounts.size() && m_accounts[i].hasChild;
}

void DirectChooser::clearChoice()
{
    QSignalBlocker block(this);
    setCurrentIndex(-1);
}

// Chooses by program with the same effect as a click: the explicit activated signal leads to
// chosen, so the page's slots run. Answers false and changes nothing when the code is not listed,
// for instance because the user may not see that account.
bool DirectChooser::chooseCode(const QString& code)
{
    const int i = findData(code);
    if (i < 0)
        return false;
    // The list closes on the value, as when the user clicks it.
    if (m_popup)
        hidePopup();
    setCurrentIndex(i);
    emit activated(i);
    return true;
}

// Shows a stored account without reporting a choice. A code that is not in the list gets a row of
// its own at the end; m_accounts and the listed flag stay unchanged, so the real list can still be
// read later.
void DirectChooser::showLoaded(const QString& code, const QString& name)
{
    QSignalBlocker block(this);
    int i = findData(code);
    if (i < 0) {
        addItem(name, code);
        i = count() - 1;
    }
    setCurrentIndex(i);
}

void DirectChooser::dropDown()
{
    setFocus();
    if (isVisible())
        showPopup();
}

// The flag is set and opened is emitted before the base class shows the list, so a directly
// connected slot can still change the contents and already finds the popup marked as open.
void DirectChooser::showPopup()
{
    m_popup = true;
    emit opened();
    QComboBox::showPopup();
}

void DirectChooser::hidePopup()
{
    QComboBox::hidePopup();
    m_popup = false;
}

void DirectChooser::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // The list taking the focus is not leaving the chooser.
    if (event->reason() != Qt::PopupFocusReason)
        emit left();
}

// ---- DirectPage ----

DirectPage::DirectPage(KindOfFormDirectSabtInSanad kind, DirectPageContext& context, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_context(context)
{
}

// Creates the shared boxes under the object names the page gives them; placing them in a layout is
// left to the page. An empty charge name means the page has no charge box, and the methods using
// m_charge test for that. The date starts as today in the solar calendar.
void DirectPage::makeCommonBoxes(const QString& amount, const QString& number, const QString& date,
                                 const QString& charge, const QString& note, const QString& save)
{
    m_amount = new AmountEdit(this);
    m_amount->setObjectName(amount);
    m_number = new QLineEdit(this);
    m_number->setObjectName(number);
    m_date = new ShareDateEdit(this);
    m_date->setObjectName(date);
    m_date->setText(DateToSolarStr(QDate::currentDate()));
    if (!charge.isEmpty()) {
        m_charge = new AmountEdit(this);
        m_charge->setObjectName(charge);
    }
    m_note = new QLineEdit(this);
    m_note->setObjectName(note);
    m_save = new QToolButton(this);
    m_save->setObjectName(save);
    m_save->setText(u"ثبت   Ctrl+S"_s);
    m_save->setPopupMode(QToolButton::MenuButtonPopup);
    m_cancel = new QToolButton(this);
    m_cancel->setObjectName(save + u"Cancel"_s);
    m_cancel->setText(u"انصراف     Esc"_s);
    m_cancel->setPopupMode(QToolButton::MenuButtonPopup);
    for (QWidget* box : std::initializer_list<QWidget*>{m_amount, m_number, m_date, m_note})
        watch(box);
    if (m_charge)
        watch(m_charge);
}

// Null while there is no connection; callers must test it before dereferencing.
engine::Connection* DirectPage::db() const
{
    return m_context.connection ? &m_context.connection->engineConnection() : nullptr;
}

Currency DirectPage::amount() const
{
    return m_amount->value();
}

Currency DirectPage::charge() const
{
    return m_charge ? m_charge->value() : Currency();
}

QString DirectPage::documentNumber() const
{
    return m_number->text();
}

QString DirectPage::dateText() const
{
    return m_date->dateText();
}

QString DirectPage::noteText() const
{
    return m_note->text();
}

void DirectPage::watch(QWidget* box)
{
    box->installEventFilter(this);
}

// Opens the list only if the caller asks for it, the box is a chooser and the mode allows it;
// otherwise the box just takes the focus. A null box is ignored.
void DirectPage::focusBox(QWidget* box, bool dropList)
{
    if (!box)
        return;
    auto* chooser = qobject_cast<DirectChooser*>(box);
    if (chooser && dropList && m_context.mode.dropsLists)
        chooser->dropDown();
    else
        box->setFocus();
}

void DirectPage::refuse(const QString& message, QWidget* focus)
{
    ShowInfoMessage(message);
    if (focus)
        focus->setFocus();
}

// Stops at the first failure, so the user gets one message and the focus lands on the box it
// concerns. With an amount of 0 and an invalid date, dateFirst tells the date, otherwise the
// amount is told. Zero is refused like a negative amount.
bool DirectPage::checkAmountAndDate(const QString& dateMessage, bool dateFirst)
{
    const bool amountOk = amount() > Currency();
    const bool dateOk = IsValidSolarDate(dateText());
    if (dateFirst && !dateOk) {
        refuse(dateMessage, m_date);
        return false;
    }
    if (!amountOk) {
        refuse(kDirectAmountText, m_amount);
        return false;
    }
    if (!dateOk) {
        refuse(dateMessage, m_date);
        return false;
    }
    return true;
}

bool DirectPage::pageKey(QObject*, int, Qt::KeyboardModifiers)
{
    return false;
}

// Sees keys before the watched box does; returning true swallows them. The page's pageKey comes
// first, so a page can take over a key, Enter included, before the common meaning applies.
bool DirectPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if (pageKey(watched, k, key->modifiers()))
        return true;
    const bool amountBox = watched == m_amount;
    const bool chargeBox = m_charge && watched == m_charge && m_context.mode.plusMinusInCharge;
    if (amountBox || chargeBox) {
        auto* box = static_cast<AmountEdit*>(watched);
        if (k == Qt::Key_Minus)
            return true; // amounts are never typed negative
        // Plus appends three zeros in effect: 25 becomes 25,000. The key is swallowed even when
        // the product would overflow, so no plus sign reaches the text.
        if (k == Qt::Key_Plus) {
            try {
                box->setValue(box->value() * 1000);
            } catch (const CurrencyOverflow&) {
                // An amount that would leave the range keeps its value.
            }
            return true;
        }
    }
    if (isDirectEnter(k) && key->modifiers() == Qt::NoModifier) {
        // A chooser without a choice, or with its list open, keeps Enter for itself: there the key
        // has to work on the list rather than leave the box.
        if (auto* chooser = qobject_cast<DirectChooser*>(watched))
            if (chooser->code().isEmpty() || chooser->popupShown())
                return QWidget::eventFilter(watched, event);
        // A null answer means the page has no successor for this box, and Enter then goes on to
        // the box as usual.
        if (QWidget* next = nextAfter(watched)) {
            focusBox(next, false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- DirectExpensePage ----

DirectExpensePage::DirectExpensePage(DirectPageContext& context, QWidget* parent)
    : DirectPage(Fs_Hazineh, context, parent)
{
    setObjectName(u"Tb_HD"_s);
    // Has to run before the layout below, which places m_date, m_amount, m_number, m_charge,
    // m_note and the two buttons.
    makeCommonBoxes(u"cxCurrencyEdit1"_s, u"Fish"_s, u"Date"_s, u"Cx_BCost"_s, u"EdNote"_s, u"BtnSave"_s);
    auto* form = new QFormLayout;

    LbHesabKind = new QLabel(u"انتخاب هزينه :"_s, this);
    LU_MoeinCode = new DirectChooser(u"LU_MoeinCode"_s, this);
    LbMoeinCode = new QLabel(this);
    LbMoeinCode->setObjectName(u"LbMoeinCode"_s);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setText(u"+"_s);
    SpeedButton2->setToolTip(u"ايجاد حساب  F2"_s);
    auto* moeinRow = new QHBoxLayout;
    moeinRow->addWidget(LU_MoeinCode, 1);
    moeinRow->addWidget(SpeedButton2);
    moeinRow->addWidget(new QLabel(u"کد حساب :"_s, this));
    moeinRow->addWidget(LbMoeinCode);
    form->addRow(LbHesabKind, moeinRow);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(u"Panel2"_s);
    auto* detailRow = new QHBoxLayout(Panel2);
    detailRow->setContentsMargins(0, 0, 0, 0);
    LU_TafzilCode = new DirectChooser(u"LU_TafzilCode"_s, Panel2);
    LbTafzilCode = new QLabel(Panel2);
    LbTafzilCode->setObjectName(u"LbTafzilCode"_s);
    detailRow->addWidget(new QLabel(u"انتخاب تفضيل :"_s, Panel2));
    detailRow->addWidget(LU_TafzilCode, 1);
    detailRow->addWidget(new QLabel(u"کد حساب :"_s, Panel2));
    detailRow->addWidget(LbTafzilCode);
    // Hidden explicitly, because detailShown reads this state to decide whether the detail account
    // or the main account is posted.
    Panel2->hide();
    form->addRow(Panel2);

    RzListBox1 = new QListWidget(this);
    RzListBox1->setObjectName(u"RzListBox1"_s);
    RzListBox1->addItems({u"F2            صنـــــــــــدوق"_s, u"F3             بـــــــــــــــانک"_s});
    RzListBox1->setCurrentRow(0);
    RzListBox1->setMaximumHeight(48);
    L_AccSelected = new DirectChooser(u"L_AccSelected"_s, this);
    SB_New = new QToolButton(this);
    SB_New->setObjectName(u"SB_New"_s);
    SB_New->setText(u"+"_s);
    SB_New->setToolTip(u"ايجاد حساب جديد F5"_s);
    BtnTarafHesab = new QToolButton(this);
    BtnTarafHesab->setObjectName(u"BtnTarafHesab"_s);
    BtnTarafHesab->setText(u"انتخاب از ساير حساب ها  Ctrl+F3"_s);
    LbCodeTarafHesab = new QLabel(this);
    LbCodeTarafHesab->setObjectName(u"LbCodeTarafHesab"_s);
    LbNameTarafHesab = new QLabel(this);
    LbNameTarafHesab->setObjectName(u"LbNameTarafHesab"_s);
    auto* moneyRow = new QHBoxLayout;
    moneyRow->addWidget(RzListBox1);
    moneyRow->addWidget(L_AccSelected, 1);
    moneyRow->addWidget(SB_New);
    moneyRow->addWidget(BtnTarafHesab);
    form->addRow(moneyRow);
    auto* moneyLabels = new QHBoxLayout;
    moneyLabels->addWidget(new QLabel(u"کد حساب :"_s, this));
    moneyLabels->addWidget(LbCodeTarafHesab);
    moneyLabels->addWidget(new QLabel(u"نام حساب :"_s, this));
    moneyLabels->addWidget(LbNameTarafHesab, 1);
    form->addRow(moneyLabels);

    form->addRow(u"تاريخ ثبت :"_s, m_date);
    form->addRow(u"مبلغ :"_s, m_amount);
    Label18 = new QLabel(u"شماره برگه هزينه :"_s, this);
    Label18->setObjectName(u"Label18"_s);
    form->addRow(Label18, m_number);
    PBCost = new QWidget(this);
    PBCost->setObjectName(u"PBCost"_s);
    auto* costRow = new QHBoxLayout(PBCost);
    costRow->setContentsMargins(0, 0, 0, 0);
    costRow->addWidget(new QLabel(u"مبلغ کارمزد :"_s, PBCost));
    costRow->addWidget(m_charge, 1);
    PBCost->hide();
    form->addRow(PBCost);
    form->addRow(u"شرح :"_s, m_note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addStretch();
    root->addLayout(buttons);

    // The common boxes are already watched by makeCommonBoxes; these add the page's own. Shortcuts
    // such as F2 and F3 work from a box only if it is watched, which is why the save button is in
    // the list too.
    for (QWidget* box : std::initializer_list<QWidget*>{LU_MoeinCode, LU_TafzilCode, RzListBox1,
                                                        L_AccSelected, BtnTarafHesab, m_save})
        watch(box);

    connect(LU_MoeinCode, &DirectChooser::opened, this, [this] { LbMoeinCode->clear(); });
    // moeinLeft is called explicitly because the choice may come from chooseCode while the chooser
    // has no focus, in which case no focus-out would trigger it. It runs after the focus change so
    // that it can send the focus on to the detail list or to RzListBox1; otherwise the focus stays
    // on BtnTarafHesab.
    connect(LU_MoeinCode, &DirectChooser::chosen, this, [this] {
        LbMoeinCode->setText(LU_MoeinCode->code());
        BtnTarafHesab->setFocus();
        moeinLeft();
    });
    connect(LU_MoeinCode, &DirectChooser::left, this, &DirectExpensePage::moeinLeft);
    connect(LU_TafzilCode, &DirectChooser::opened, this, [this] { LbTafzilCode->clear(); });
    connect(LU_TafzilCode, &DirectChooser::chosen, this, [this] {
        LbTafzilCode->setText(LU_TafzilCode->code());
        BtnTarafHesab->setFocus();
    });
    connect(LU_TafzilCode, &DirectChooser::left, this, &DirectExpensePage::tafzilLeft);
    connect(L_AccSelected, &DirectChooser::chosen, this, [this] {
        accSelectedLeft();
        m_amount->setFocus();
    });
    connect(L_AccSelected, &DirectChooser::left, this, &DirectExpensePage::accSelectedLeft);
    connect(RzListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { applyListItem(RzListBox1->currentRow()); });
    connect(BtnTarafHesab, &QToolButton::clicked, this, &DirectExpensePage::BtnTarafHesabClick);
    connect(SB_New, &QToolButton::clicked, this, [this] { quickCreateAccount(true); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { quickCreateAccount(false); });
    // textEdited fires for the user's typing but not for setText, so a completion written by
    // noteEdited does not call it again.
    connect(m_note, &QLineEdit::textEdited, this, &DirectExpensePage::noteEdited);
}

// The base call comes first because income() below must answer for the new kind. The owner lists
// are closed rather than refilled, so openLists has to be called before the new heading's accounts
// appear. For an income the charge is zeroed and hidden, since only expenses carry one.
void DirectExpensePage::setKind(KindOfFormDirectSabtInSanad kind)
{
    DirectPage::setKind(kind);
    LbHesabKind->setText(income() ? u"انتخاب درآمد :"_s : u"انتخاب هزينه :"_s);
    Label18->setText(income() ? u"شماره برگه درآمد :"_s : u"شماره برگه هزينه :"_s);
    SpeedButton2->show();
    P_CodeHesab = income() ? m_context.headings.incomes : m_context.headings.expenses;
    if (income()) {
        m_charge->setValue(Currency());
        PBCost->hide();
    }
    // A new command lists the accounts of its own heading.
    LU_MoeinCode->closeList();
    LbMoeinCode->clear();
    Panel2->hide();
    LU_TafzilCode->closeList();
    LbTafzilCode->clear();
}

// Reads once and then keeps the list until setKind closes it. Without a connection the list stays
// unread, so a later call tries again.
void DirectExpensePage::openLists()
{
    if (!LU_MoeinCode->listed())
        readOwnerList();
}

void DirectExpensePage::readOwnerList()
{
    if (db())
        LU_MoeinCode->setAccounts(
            sa::directOwnerAccounts(*db(), income() ? sa::DirectOwner::Income : sa::DirectOwner::Expense,
                                    P_CodeHesab, m_context.userCode));
}

// Depends on m_appliedItem and Selected_Sarfasl, so applyListItem must have set both before the
// first read.
void DirectExpensePage::readMoneySideList()
{
    if (db())
        L_AccSelected->setAccounts(sa::directMoneySideAccounts(*db(), m_appliedItem == 1, Selected_Sarfasl,
                                                               m_context.userCode,
                                                               m_context.mode.withDormantBanks));
}

void DirectExpensePage::refreshMoneyLists(bool banks)
{
    // Only the list as it was last applied, of the thing that was created.
    if (L_AccSelected->listed() && (m_appliedItem == 1) == banks)
        readMoneySideList();
}

// Tests isHidden rather than isVisible: a panel that is meant to be shown counts as shown even
// while the page itself is not on the screen. chargeShown works the same way.
bool DirectExpensePage::detailShown() const
{
    return !Panel2->isHidden();
}

bool DirectExpensePage::chargeShown() const
{
    return !PBCost->isHidden();
}

bool DirectExpensePage::moneySideChosen() const
{
    return !LbCodeTarafHesab->text().trimmed().isEmpty();
}

// Prepares the page for the next posting, if the mode asks for it. With the detail panel open the
// main account is kept and only the detail is cleared, so several details of one account can be
// entered in a row; otherwise the choice starts again from the main account.
void DirectExpensePage::reset()
{
    if (!m_context.mode.clearsPages)
        return;
    m_amount->setValue(Currency());
    m_note->clear();
    m_number->clear();
    if (detailShown()) {
        LU_TafzilCode->clearChoice();
        LbTafzilCode->clear();
        focusBox(LU_TafzilCode, true);
    } else {
        LU_MoeinCode->clearChoice();
        LbMoeinCode->clear();
        LU_TafzilCode->clearChoice();
        LbTafzilCode->clear();
        focusBox(LU_MoeinCode, true);
    }
    L_AccSelected->clearChoice();
}

// Decides what follows the main account. An account with children opens the detail panel and sends
// the focus there; one without children closes the panel and forgets the detail, and the focus
// goes to the money side unless that is already chosen. With no choice, or with the list still
// open, the code labels are emptied and nothing else happens.
void DirectExpensePage::moeinLeft()
{
    if (LU_MoeinCode->code().isEmpty() || LU_MoeinCode->popupShown()) {
        LbMoeinCode->clear();
        LbTafzilCode->clear();
        return;
    }
    LbMoeinCode->setText(LU_MoeinCode->code());
    if (LU_MoeinCode->hasChild()) {
        LbHesabKind->setText(u"انتخاب معين :"_s);
        Panel2->show();
        // The postable children of the chosen account the user may see.
        if (db())
            LU_TafzilCode->setAccounts(
                sa::directDetailAccounts(*db(), LU_MoeinCode->code(), m_context.userCode));
        focusBox(LU_TafzilCode, true);
        return;
    }
    Panel2->hide();
    LU_TafzilCode->closeList();
    LbTafzilCode->clear();
    if (!moneySideChosen())
        RzListBox1->setFocus();
}

// While the list is open the choice is not settled, so nothing is copied yet. Afterwards the focus
// goes to whatever is still missing: the money side first, the amount once that is chosen.
void DirectExpensePage::tafzilLeft()
{
    if (LU_TafzilCode->code().isEmpty()) {
        LbTafzilCode->clear();
        return;
    }
    if (LU_TafzilCode->popupShown())
        return;
    LbTafzilCode->setText(LU_TafzilCode->code());
    if (moneySideChosen())
        m_amount->setFocus();
    else
        RzListBox1->setFocus();
}

// Copies the choice into the labels that validate and payingAccount read. With nothing chosen both
// labels are emptied, and the money side counts as missing.
void DirectExpensePage::accSelectedLeft()
{
    if (L_AccSelected->code().isEmpty()) {
        LbCodeTarafHesab->clear();
        LbNameTarafHesab->clear();
        return;
    }
    LbCodeTarafHesab->setText(L_AccSelected->code());
    LbNameTarafHesab->setText(L_AccSelected->currentText());
}

// Switches the money side to cash boxes (0) or banks (1) and reads the matching accounts. It
// starts by emptying the labels, so the earlier money account is gone even if the new list turns
// out empty. Without a connection it stops there.
void DirectExpensePage::applyListItem(int item)
{
    // Anything other than 1 becomes 0, including the -1 of a list box without a current row.
    item = item == 1 ? 1 : 0;
    RzListBox1->setCurrentRow(item);
    // Recorded before the focus moves away below; the focus-out handler then finds the row
    // unchanged and does not apply it a second time.
    ListValue = item;
    LbNameTarafHesab->clear();
    LbCodeTarafHesab->clear();
    if (!db())
        return;
    // The cash-box and bank headings as AutoCode holds them now.
    const auto headings = db()->query(uR"sql(SELECT Acc_Sandogh, Acc_Bank_Jary FROM AutoCode LIMIT 1)sql"_s);
    const QString cashBoxes = headings.isEmpty() ? QString() : headings.rows[0][0].toString().trimmed();
    const QString banks = headings.isEmpty() ? QString() : headings.rows[0][1].toString().trimmed();
    Selected_Sarfasl = item == 0 ? cashBoxes : banks;
    // Must precede the read, which uses this value to choose between cash boxes and banks.
    m_appliedItem = item;
    readMoneySideList();
    // setAccounts keeps a choice whose code occurs in the new list, while the labels have just
    // been emptied; clearing the choice keeps the two in step.
    L_AccSelected->clearChoice();
    // The charge goes with banks and expenses only. Choosing cash boxes also zeroes the amount
    // typed, and a bank on an income page leaves the panel hidden.
    if (item == 0) {
        PBCost->hide();
        m_charge->setValue(Currency());
    } else if (!income()) {
        PBCost->show();
    }
    const auto& rows = L_AccSelected->accounts();
    if (rows.isEmpty()) {
        ShowInfoMessage(u"هيچ حسابي در سرفصل انتخاب شده وجود ندارد\r\r"
                        "در ابتدا بايد حسابهاي اين سرفصل را در قسمت تعريف کدهاي حسابداري تعريف نماييد."_s);
        return;
    }
    // A single account is chosen without asking. setCurrentIndex does not report a choice, so the
    // labels are filled here directly and the focus goes straight to the amount; with two or more
    // accounts the list is opened instead.
    if (rows.size() == 1) {
        L_AccSelected->setCurrentIndex(0);
        LbCodeTarafHesab->setText(rows[0].code);
        LbNameTarafHesab->setText(rows[0].name);
        m_amount->setFocus();
        return;
    }
    focusBox(L_AccSelected, true);
}

void DirectExpensePage::BtnTarafHesabClick()
{
    AccountPickRequest request;
    request.view = AccountPickView::Tree;
    request.owner = this;
    const AccountPickAnswer answer = PickAccount(request);
    // An unavailable picker leaves the page as it was. A picker closed without a choice does not:
    // the labels, and in some modes the note, are emptied.
    if (!answer.available)
        return;
    LbCodeTarafHesab->setText(answer.chosen ? answer.accCode : QString());
    LbNameTarafHesab->setText(answer.chosen ? answer.accName.trimmed() : QString());
    if (m_context.mode.noteFromPickedAccount)
        m_note->setText(answer.chosen ? answer.accDesc : QString());
    // The picked account replaces a choice from the list. No signal is sent, so the labels just
    // written stay.
    L_AccSelected->clearChoice();
    // The null test on db() stands before the query so that it is skipped without a connection. An
    // amount left in a panel hidden here does no harm, as postedCharge counts a hidden charge as
    // zero.
    const bool bank = answer.chosen && !income() && db() && sa::isBankAccount(*db(), answer.accCode);
    PBCost->setVisible(bank);
    if (answer.chosen && !answer.accCode.isEmpty())
        m_amount->setFocus();
    else
        BtnTarafHesab->setFocus();
}

// Runs each time the note gets the focus and rebuilds it from both account names, the date and the
// document number. The detail's name is used when its panel is shown. If either name is missing,
// the note is left alone.
void DirectExpensePage::EdNoteEnter()
{
    if (!m_context.mode.rebuildsNote)
        return;
    const QString account = detailShown() ? LU_TafzilCode->currentText() : LU_MoeinCode->currentText();
    if (account.isEmpty() || LbNameTarafHesab->text().isEmpty())
        return;
    m_note->setText(expenseIncomeNote(income(), m_note->text(), account, LbNameTarafHesab->text(), dateText(),
                                      documentNumber()));
}

void DirectExpensePage::noteEdited(const QString& text)
{
    // pageKey sets the flag before a Delete or Backspace takes effect. Completing after a deletion
    // would put the removed letters straight back, so that one edit is let through untouched.
    if (edFromCode) {
        edFromCode = false;
        return;
    }
    if (text.isEmpty() || !FDM2)
        return;
    const QString found = FDM2->Search(text, definedValueKind(), 0, u"Name"_s);
    // Completes while typing: for "ab" and a found "abcd" the box shows "abcd" with the last two
    // letters selected, from position 2 with length 2, so the next letter typed replaces them. An
    // answer no longer than the typed text changes nothing.
    if (found.size() > text.size()) {
        m_note->setText(found);
        m_note->setSelection(int(text.size()), int(found.size() - text.size()));
    }
}

void DirectExpensePage::EdNoteInsert()
{
    const QString note = m_note->text();
    // Matches digits and hyphens with at most one dot, such as 12 or 12.5. It also matches an
    // empty text, hence the separate test before it is used.
    static const QRegularExpression number(u"^[0-9-]*\\.?[0-9-]*$"_s);
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty() && number.match(trimmed).hasMatch()) {
        // A note that is just a number is taken as the number of a defined text and replaced by
        // what the search returns, or emptied when FDM2 is missing. Other text goes to the picker
        // as its search text, and a null answer keeps the note.
        m_note->setText(FDM2 ? FDM2->Search(trimmed, definedValueKind(), 0, u"Num"_s) : QString());
        m_note->end(false);
        return;
    }
    const QVariant chosen = CallFormOperation(
        kPickDefinedValueOperation, {definedValueKind(), note, QVariant::fromValue<QObject*>(this)});
    if (!chosen.isNull()) {
        m_note->setText(chosen.toString());
        m_note->end(false);
    }
}

// Creates an account without leaving the page. On the money side the highlighted row of RzListBox1
// decides between bank and cash box; on the other side the page's kind decides between income and
// expense.
void DirectExpensePage::quickCreateAccount(bool moneySide)
{
    const bool bank = moneySide && RzListBox1->currentRow() == 1;
    QString thing;
    if (moneySide)
        thing = bank ? u"Bank"_s : u"Sandogh"_s;
    else
        thing = income() ? u"Daramad"_s : u"Hazineh"_s;
    bool ok = false;
    const QVariantMap answer =
        CallFormOperation(kDirectQuickCreateOperation, {thing, QVariant::fromValue<QObject*>(this)}, &ok)
            .toMap();
    // Refused before its dialog (no right): nothing changes.
    if (!ok || !answer.value(u"Ran"_s).toBool())
        return;
    if (moneySide) {
        // The money side's list never applied yet is applied now; a cash box is then chosen from it.
        if (!L_AccSelected->listed()) {
            applyListItem(bank ? 1 : 0);
            if (!bank)
                L_AccSelected->setFocus();
        }
        // A list that was already applied is not reread in this method; the signal carries the
        // news, with true for a bank.
        emit moneyAccountCreated(bank);
        return;
    }
    // The list must be read again before chooseCode, which finds the new account only among the
    // listed rows.
    readOwnerList();
    const QString account = answer.value(u"Account"_s).toString();
    // The new expense or income becomes the page's when the user may see it; the money side is next.
    if (!account.isEmpty() && LU_MoeinCode->chooseCode(account))
        BtnTarafHesab->setFocus();
}

// Fills both sides from the labels. An expense debits the expense account and credits the money
// account; an income is the reverse. For example, expense 501 paid from 101 gives debit 501 and
// credit 101, while income 401 received in 101 gives debit 101 and credit 401. The checks run in
// the order accounts, note, date, amount, and the first failure ends them. The out parameters are
// written even when the answer is false.
bool DirectExpensePage::validate(QString& debit, QString& credit)
{
    const QString account = detailShown() ? LbTafzilCode->text().trimmed() : LbMoeinCode->text().trimmed();
    const QString money = LbCodeTarafHesab->text().trimmed();
    debit = income() ? money : account;
    credit = income() ? account : money;
    if (debit.isEmpty() || credit.isEmpty()) {
        refuse(u"لطفا ابتدا طرفين حساب را انتخاب نماييد"_s, LU_MoeinCode);
        return false;
    }
    if (m_note->text().trimmed().isEmpty()) {
        refuse(u"لطفا ابتدا شرح حساب را وارد نماييد"_s, m_note);
        return false;
    }
    return checkAmountAndDate(u"لطفاً يک تاريخ معتبر براي تاريخ ثبت وارد نماييد"_s, true);
}

// Empty for an income, where the money account receives and does not pay.
QString DirectExpensePage::payingAccount() const
{
    return income() ? QString() : LbCodeTarafHesab->text().trimmed();
}

// The box may still hold an amount after its panel was hidden, so visibility is tested here and
// not just the value.
Currency DirectExpensePage::postedCharge() const
{
    return !income() && chargeShown() ? charge() : Currency();
}

QString DirectExpensePage::closeTestText() const
{
    return LU_MoeinCode->currentText().trimmed();
}

// Enter walks from date to amount, to number, to the charge if it is shown, and to the note. The
// note itself has no successor because pageKey takes Enter there as a request to save.
QWidget* DirectExpensePage::nextAfter(QObject* watched) const
{
    if (watched == m_date)
        return m_amount;
    if (watched == m_amount)
        return m_number;
    if (watched == m_number)
        return chargeShown() ? static_cast<QWidget*>(m_charge) : m_note;
    if (watched == m_charge)
        return m_note;
    return nullptr;
}

bool DirectExpensePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_note && event->type() == QEvent::FocusIn)
        EdNoteEnter();
    // Remembers the row on entry so that leaving can tell whether it changed: entering on row 0,
    // moving to row 1 and tabbing out applies the banks, while tabbing through without a change
    // reads nothing.
    if (watched == RzListBox1 && event->type() == QEvent::FocusIn)
        ListValue = RzListBox1->currentRow();
    if (watched == RzListBox1 && event->type() == QEvent::FocusOut && RzListBox1->currentRow() != ListValue)
        applyListItem(RzListBox1->currentRow());
    return DirectPage::eventFilter(watched, event);
}

bool DirectExpensePage::pageKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad modifier is accepted beside no modifier, while Ctrl+F3 stays separate for picking
    // from the other accounts.
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier;
    if (key == Qt::Key_F2 && plain) {
        RzListBox1->setFocus();
        applyListItem(0);
        // From the main account's chooser F2 goes on to create a new expense or income account,
        // after the cash boxes have been applied.
        if (watched == LU_MoeinCode)
            quickCreateAccount(false);
        return true;
    }
    if (key == Qt::Key_F3 && plain) {
        RzListBox1->setFocus();
        applyListItem(1);
        return true;
    }
    if (key == Qt::Key_F3 && modifiers == Qt::ControlModifier) {
        BtnTarafHesabClick();
        return true;
    }
    if (key == Qt::Key_F5 && watched == L_AccSelected) {
        quickCreateAccount(true);
        return true;
    }
    // Applies the highlighted row even when it is the one applied before, so Enter can be used to
    // read the list again.
    if (watched == RzListBox1 && isDirectEnter(key)) {
        applyListItem(RzListBox1->currentRow());
        return true;
    }
    if (watched == m_note && isDirectEnter(key)) {
        emit saveRequested();
        return true;
    }
    if (watched == m_note && key == Qt::Key_Insert) {
        EdNoteInsert();
        return true;
    }
    // Only marks the coming edit for noteEdited; the method still answers false, so the key
    // reaches the box and deletes. An empty note is left out because nothing would be deleted and
    // no edit would follow to reset the flag.
    if (watched == m_note && (key == Qt::Key_Delete || key == Qt::Key_Backspace) && !m_note->text().isEmpty())
        edFromCode = true;
    return false;
}

} // namespace accounts
