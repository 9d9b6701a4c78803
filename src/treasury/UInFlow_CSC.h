#pragma once

// The collection dialog: the details of one cheque's step in collection, either put into collection at a
// bank (kind 1) or settled as cleared (2), bounced (3) or taken back from the bank (4), answered as a
// TCSCFormValue. It only reads; the collection forms record the line and its details. Its page is prepared
// once when it is shown, so a message box in between never resets what the user typed.

#include "ChequeStatusDocument.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace treasury
{

enum TInFlowAction { SetToInFlow = 0, ActionOnInFlow = 1 };

class TFInFlow_CSC : public QDialog
{
    Q_OBJECT
public:
    explicit TFInFlow_CSC(QWidget* parent = nullptr);

    // The new state each kind gives the cheque (1 in collection, 3 collected, 2 bounced, 0 in hand).
    static qint16 NewStatusOf(int formKind);
    // The note of the kind for the cheque and the destination's name, dated `today`.
    static QString NoteOf(int formKind, const QString& chequeNo, const QString& destName,
                          const QString& today);
    // A typed date put into a note: the ten characters after its first " در (" give way to it; a note
    // without it, or empty, stays as it is.
    static QString ReplaceNoteDate(const QString& note, const QString& date);
    // The charge's description of kinds 2 and 3.
    static QString ChargeDescOf(int formKind, const QString& chequeNo, const QString& date);

    // Prepares the page and shows the dialog modally; its modal result.
    int ShowFrom(QWidget* owner, int formKind, double cheqeId, const QString& chNo,
                 TInFlowAction calledInFlowAction);
    // The same without showing, for a caller that runs the dialog itself.
    void Prepare(int formKind, double cheqeId, const QString& chNo, TInFlowAction calledInFlowAction);
    TCSCFormValue GetCSC_Value() const;

    // Choosing in the lookups (kind 1 the bank, kind 4 the receivable-cheques account); -1 for none.
    void ChooseBank(int index);
    void ChooseAccount(int index);
    // Leaving a date box: an invalid date is refused (false), a valid one goes into the note.
    bool DateLeft(QLineEdit* box);
    void SetCharge(bool on);
    // "تاييد": the checks in their order; closes with OK when they pass.
    void ConfirmClick();
    void reject() override { done(2); }

    QLabel* LbTitle = nullptr;
    QLabel* LbChequeCaption = nullptr;
    QLabel* LbCheque = nullptr;
    // Kind 1.
    QWidget* BankPage = nullptr;
    QComboBox* CbBank = nullptr;
    QLabel* LbBankCurrent = nullptr;
    QLabel* LbBankInFlow = nullptr;
    QLabel* LbBankCount = nullptr;
    QLineEdit* EdFormNo = nullptr;
    QLineEdit* EdInFlowDate = nullptr;
    QComboBox* CbPlace = nullptr;
    // Kinds 2 to 4.
    QWidget* ActionPage = nullptr;
    QLabel* LbHolder = nullptr;
    QLabel* LbCurrentCaption = nullptr;
    QLabel* LbCurrent = nullptr;
    QLabel* LbFishCaption = nullptr;
    QLabel* LbFish = nullptr;
    QLabel* LbOwnerCodeCaption = nullptr;
    QLabel* LbOwnerCode = nullptr;
    QLabel* LbOwnerNameCaption = nullptr;
    QLabel* LbOwnerName = nullptr;
    QLabel* LbDateCaption = nullptr;
    QLineEdit* EdActionDate = nullptr;
    QWidget* AccountRow = nullptr;
    QComboBox* CbAccount = nullptr;
    QLabel* LbAccCode = nullptr;
    QWidget* ChargeBox = nullptr;
    QCheckBox* ChkCharge = nullptr;
    QLineEdit* EdCharge = nullptr;
    QLineEdit* EdChargeDesc = nullptr;
    QLineEdit* EdNote = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancel = nullptr;

private:
    void loadCheque();
    void prepareBanks();
    void prepareAccounts();
    void setDestination(const QString& code, const QString& name);
    void refuseAll(const QString& text);

    qint16 FFormKind = 0;
    QString FselectedDestAccCode;
    QString FselectedDestName;
    TInFlowAction FInFlowAction = SetToInFlow;
    QString FSelectedCheqeNo;
    double SelectedCheqeAutoID = 0;
    QString m_holderName, m_currentAccount, m_ownerAccount, m_ownerName;
};

} // namespace treasury
