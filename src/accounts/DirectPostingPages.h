#pragma once

// The pages of the automatic postings: the expense and income page and the five transfer pages. They are
// written once for the entry form (TFDirectSabteInSanad) and the posting editor, which differ in a few
// points that DirectPageMode names; the form keeps the commands, the pages their boxes, lists, texts and
// validation.

#include "DirectPostingTexts.h"

#include "base/Currency.h"
#include "server/accounts/DirectPostingLists.h"

#include <QComboBox>
#include <QWidget>

#include <functional>

class AmountEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;
class ShareDateEdit;
class TMSConnection;

namespace accounts
{

// Where the pages of the entry form and of the posting editor differ.
struct DirectPageMode {
    bool clearsPages = true;           // the editor never clears a page
    bool withDormantBanks = false;     // the editor lists dormant banks too
    bool rebuildsNote = true;          // entering the expense/income note rebuilds it
    bool dropsLists = true;            // the form drops a chooser's list down when it moves there
    bool plusMinusInCharge = true;     // '+' and '-' act in the charge boxes as in the amounts
    bool noteFromPickedAccount = true; // an account from the picker brings its standard description
    bool partiesView = false;          // the account-to-account picker opens on parties

    static DirectPageMode entry() { return {}; }
    static DirectPageMode editor() { return {false, true, false, false, false, false, true}; }
};

// The heading accounts of AutoCode the pages need.
struct DirectHeadings {
    QString cashBoxes; // Acc_Sandogh
    QString banks;     // Acc_Bank_Jary
    QString expenses;  // Acc_Hazine
    QString incomes;   // Acc_Daramad
    QString debtors;   // Acc_Bedeh
    QString creditors; // Acc_Bestan
};

// What every page works with: the year connection, the user (whose lists filter the choosers), the
// headings as the form last read them and the mode.
struct DirectPageContext {
    TMSConnection* connection = nullptr;
    QString userCode;
    DirectHeadings headings;
    DirectPageMode mode;
};

// A chooser of an account from a list: it shows names and is keyed by the account code. "Chosen" is the
// list closed on a value, "left" the focus leaving it.
class DirectChooser : public QComboBox
{
    Q_OBJECT
public:
    explicit DirectChooser(const QString& name, QWidget* parent);

    // Fills the list; the choice is kept when its code is still listed, else cleared.
    void setAccounts(const server::accounts::DirectAccountList& accounts);
    const server::accounts::DirectAccountList& accounts() const { return m_accounts; }
    bool listed() const { return m_listed; } // the list is open (read), not closed
    void closeList();                        // the list is closed: no rows
    QString code() const;
    bool hasChild() const;
    void clearChoice();
    // Chooses the account of `code` as the user does by closing the list on it; false when not listed.
    bool chooseCode(const QString& code);
    // Shows a loaded posting's account without the chooser's signals: chosen when listed, otherwise added
    // to the end of the list under its name, so that the posting can keep it.
    void showLoaded(const QString& code, const QString& name);
    bool popupShown() const { return m_popup; }
    // Drops the list down when the chooser is on screen.
    void dropDown();

    void showPopup() override;
    void hidePopup() override;

signals:
    void opened(); // the list was dropped down
    void chosen(); // the list closed on a value
    void left();   // the focus left the chooser

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    server::accounts::DirectAccountList m_accounts;
    bool m_listed = false;
    bool m_popup = false;
};

// The shared part of the pages: the boxes every page has and the page commands' hooks.
class DirectPage : public QWidget
{
    Q_OBJECT
public:
    DirectPage(KindOfFormDirectSabtInSanad kind, DirectPageContext& context, QWidget* parent);

    KindOfFormDirectSabtInSanad kind() const { return m_kind; }
    // The first kind of the page (Tb_HD holds expense and income).
    virtual void setKind(KindOfFormDirectSabtInSanad kind) { m_kind = kind; }

    // Opens the page's lists that are closed (the page command's step 5).
    virtual void openLists() = 0;
    // The reset after opening and after a successful posting: choosers, amount, note and number cleared.
    virtual void reset() = 0;
    // Checks the page in order; the first failure is shown and focused. On success the two sides.
    virtual bool validate(QString& debit, QString& credit) = 0;
    // The account the balance rule guards, empty when the page is not tested.
    virtual QString payingAccount() const = 0;
    // The text the close question tests (trimmed; empty: no question).
    virtual QString closeTestText() const { return {}; }
    // After a cash box or bank was created: the page's open lists of them read again, choices kept.
    virtual void refreshMoneyLists(bool banks) = 0;

    Currency amount() const;
    Currency charge() const; // zero on a page without a charge box
    // The charge a posting passes: the charge box's value where the page offers a charge.
    virtual Currency postedCharge() const { return charge(); }
    QString documentNumber() const;
    QString dateText() const;
    QString noteText() const;

    AmountEdit* amountBox() const { return m_amount; }
    AmountEdit* chargeBox() const { return m_charge; }
    QLineEdit* numberBox() const { return m_number; }
    ShareDateEdit* dateBox() const { return m_date; }
    QLineEdit* noteBox() const { return m_note; }
    QToolButton* saveButton() const { return m_save; }
    QToolButton* cancelButton() const { return m_cancel; }

signals:
    void saveRequested(); // Enter in the note of the expense page, as Ctrl+S
    // A quick creation of a cash box or bank ran: every page of the form refreshes its lists of them.
    void moneyAccountCreated(bool bank);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key of the page's boxes; true when it was used.
    virtual bool pageKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers);
    // Enter in a box: the next box of the page's order, or null.
    virtual QWidget* nextAfter(QObject* watched) const = 0;
    void watch(QWidget* box);
    void focusBox(QWidget* box, bool dropList = false);
    void refuse(const QString& message, QWidget* focus);
    bool checkAmountAndDate(const QString& dateMessage, bool dateFirst);
    engine::Connection* db() const;

    // The boxes, made by the page so that their names are the page's.
    void makeCommonBoxes(const QString& amount, const QString& number, const QString& date,
                         const QString& charge, const QString& note, const QString& save);

    KindOfFormDirectSabtInSanad m_kind;
    DirectPageContext& m_context;
    AmountEdit* m_amount = nullptr;
    AmountEdit* m_charge = nullptr;
    QLineEdit* m_number = nullptr;
    ShareDateEdit* m_date = nullptr;
    QLineEdit* m_note = nullptr;
    QToolButton* m_save = nullptr;
    QToolButton* m_cancel = nullptr;
};

// The expense and income page (Tb_HD).
class DirectExpensePage : public DirectPage
{
    Q_OBJECT
public:
    DirectExpensePage(DirectPageContext& context, QWidget* parent);

    bool income() const { return m_kind == Fs_Daramad; }
    void setKind(KindOfFormDirectSabtInSanad kind) override;
    // The heading whose accounts the chooser lists (Acc_Hazine or Acc_Daramad).
    QString P_CodeHesab;

    void openLists() override;
    void reset() override;
    bool validate(QString& debit, QString& credit) override;
    QString payingAccount() const override;
    QString closeTestText() const override;
    // Only an expense paid from a bank (its charge panel shown) carries a charge.
    Currency postedCharge() const override;
    void refreshMoneyLists(bool banks) override;

    // The money side's list: item 0 cash boxes, 1 banks.
    void applyListItem(int item);
    void BtnTarafHesabClick(); // the money side from all accounts
    void EdNoteEnter();        // the note built on entering its box
    void EdNoteInsert();       // Insert in the note: defined descriptions
    void moeinLeft();
    void tafzilLeft();
    void accSelectedLeft();
    bool detailShown() const;
    bool chargeShown() const;

    QLabel* LbHesabKind = nullptr;
    DirectChooser* LU_MoeinCode = nullptr;
    QLabel* LbMoeinCode = nullptr;
    QWidget* Panel2 = nullptr;
    DirectChooser* LU_TafzilCode = nullptr;
    QLabel* LbTafzilCode = nullptr;
    QListWidget* RzListBox1 = nullptr;
    DirectChooser* L_AccSelected = nullptr;
    QToolButton* SB_New = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* BtnTarafHesab = nullptr;
    QLabel* LbCodeTarafHesab = nullptr;
    QLabel* LbNameTarafHesab = nullptr;
    QLabel* Label18 = nullptr;
    QWidget* PBCost = nullptr;
    QString Selected_Sarfasl;
    int ListValue = 0;
    bool edFromCode = false;

protected:
    bool pageKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers) override;
    QWidget* nextAfter(QObject* watched) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void noteEdited(const QString& text);
    void quickCreateAccount(bool moneySide);
    void readOwnerList();
    void readMoneySideList();
    int m_appliedItem = 0; // the money side's list as last applied: 0 cash boxes, 1 banks
    int definedValueKind() const { return income() ? 3 : 2; }
    bool moneySideChosen() const;
};

// One of the five transfer pages; its differences are a table in the source.
class DirectTransferPage : public DirectPage
{
    Q_OBJECT
public:
    DirectTransferPage(KindOfFormDirectSabtInSanad kind, DirectPageContext& context, QWidget* parent);

    void openLists() override;
    void reset() override;
    bool validate(QString& debit, QString& credit) override;
    QString payingAccount() const override;
    QString closeTestText() const override;
    void refreshMoneyLists(bool banks) override;

    void buildDescription(); // on entering the description box
    // The account-to-account page's pickers: source (credited) or destination (debited).
    void pickAccount(bool source);
    // The source chooser changed: the destination list is read again without it.
    void sourceChanged();

    // Credit side and debit side: a chooser of cash boxes or banks, or on the account page a box the
    // counter-party picker fills.
    DirectChooser* sourceList = nullptr;
    DirectChooser* destinationList = nullptr;
    QLineEdit* sourceAccount = nullptr;
    QLineEdit* destinationAccount = nullptr;
    QLabel* sourceCode = nullptr;
    QLabel* destinationCode = nullptr;

protected:
    bool pageKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers) override;
    QWidget* nextAfter(QObject* watched) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* sourceBox() const;
    QWidget* destinationBox() const;
    QString sourceText() const;
    QString destinationText() const;
    void wireChooser(DirectChooser* chooser, QLabel* code, bool source);
    void readList(DirectChooser* chooser, bool bank, const QString& exclude);
    bool sourceIsBank() const;
    bool destinationIsBank() const;
    void quickCreate(bool bank);
};

} // namespace accounts
