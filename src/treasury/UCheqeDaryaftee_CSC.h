#pragma once

// The dialog that completes one action picked for one received cheque (in hand, endorsed, or bounced and
// held): the page of the action, the destination the user chooses or the action implies, the line's note,
// answered as a TCSCFormValue. It writes nothing; the calling form records the line.

#include "ChequeStatusDocument.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTabWidget;
class QTreeView;

namespace accounts
{
class AccountTreeModel;
}

namespace gridkit
{
class PickerRows;
}

namespace treasury
{

class TFCheqeDaryaftee_CSC : public QDialog
{
    Q_OBJECT
public:
    explicit TFCheqeDaryaftee_CSC(QWidget* parent = nullptr);

    // The new state an action gives a cheque of the list.
    static qint16 NewStatusOf(int action, TSelectedCheqeKind kind);
    // The line's note: the action's verb, the cheque, its preposition, the destination, the date and the
    // right-to-left mark.
    static QString NoteOf(int action, const QString& chequeNo, const QString& chequeDate,
                          const QString& destName, const QString& dateOfSabt);

    // Prepares the page of the action for the cheque and shows the dialog modally; its modal result.
    int ShowFrom(QWidget* owner, int formKind, double cheqeId, const QString& chNo, const QString& chDate,
                 TSelectedCheqeKind kind);
    // The same without showing (the page prepared and activated), for a caller that runs it itself.
    void Prepare(int formKind, double cheqeId, const QString& chNo, const QString& chDate,
                 TSelectedCheqeKind kind);

    TCSCFormValue GetCSC_Value() const;

    // Choosing on the pages (step 10): the party row, the account row, the bank or cash box shown.
    void ChooseParty(int row);
    void ChooseAccount(int row);
    void ChooseTreeAccount(const QModelIndex& index);
    void ChooseBankOrBox();
    // The bounce choice: 0 the cheque stays with us, 1 it goes back to its owner.
    void SetBounceChoice(int choice);
    // "تاييد": the checks of step 14; closes with OK when they pass.
    void ConfirmClick();

    QString DateOfSabt;

    // Esc answers cancel (2), as the button does.
    void reject() override { done(2); }

    QStackedWidget* Pages = nullptr;
    QLabel* LbTitle = nullptr;
    QLineEdit* EdPartySearch = nullptr;
    QTableView* PartyGrid = nullptr;
    gridkit::PickerRows* Parties = nullptr;
    QLineEdit* EdAccName = nullptr;
    QLineEdit* EdAccCode = nullptr;
    QTableView* AccountGrid = nullptr;
    gridkit::PickerRows* Accounts = nullptr;
    // The same accounts as a tree under their headings; only a postable account outside the excluded
    // purchase and sales headings is taken.
    QTabWidget* AccountViews = nullptr;
    QTreeView* AccountTree = nullptr;
    accounts::AccountTreeModel* AccountTreeRows = nullptr;
    QLabel* LbCheque = nullptr; // the cheque's panel
    QLabel* LbDestCode = nullptr;
    QLabel* LbDestName = nullptr;
    QRadioButton* RbStays = nullptr;
    QRadioButton* RbToOwner = nullptr;
    QComboBox* CbBank = nullptr;
    QComboBox* CbBox = nullptr;
    QLabel* LbDetails = nullptr;
    QLineEdit* EdNote = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancel = nullptr;

private:
    void openParties();
    void openAccounts();
    void openBanks(bool ownAccount);
    void openBoxes();
    void loadCheque();
    // The destination actions 3 and 5 imply; empty when there is none.
    void impliedDestination(QString& code, QString& name) const;
    void setDestination(const QString& code, const QString& name);
    void refuseAll(const QString& text);

    qint16 FFormKind = 0;
    TSelectedCheqeKind FSelectedCheqeKind = Daryaftee_Mojod;
    double SelectedCheqeAutoID = 0;
    QString FSelectedCheqeNo;
    QString FSelectedCheqeDate;
    QString FselectedDestAccCode;
    QString m_purchaseRoot, m_salesRoot; // the prefixes no destination may have
    QString FselectedDestName;
    // The cheque's panel: its holder, its first payer's account and the giver of its row.
    QString m_firstGiver;
    QString m_rowGiver, m_rowGiverName;
    bool m_chequeShown = false;
};

} // namespace treasury
