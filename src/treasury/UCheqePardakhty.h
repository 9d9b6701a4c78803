#pragma once

// The issued cheques form: the outlet's own cheques still open, each cleared from the bank it is drawn on
// or returned to us, the picked changes issued as one status-change document. A member of the cheque-list
// family (ChequeListForm); the bank shortage of a refused issue opens the shortage list.

#include "ChequeListForm.h"
#include "ChequeStatusDocument.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace treasury
{

// The dialog that confirms one action on one issued cheque: 1 clear it from its bank, 2 return it to us.
class TFCheqePardakhty_CSC : public QDialog
{
    Q_OBJECT
public:
    explicit TFCheqePardakhty_CSC(QWidget* parent = nullptr);

    static QString NoteOf(int action, const QString& chequeNo, const QString& destName,
                          const QString& dateOfSabt);

    // Loads the page of the action for the cheque and shows the dialog modally; its modal result.
    int ShowFrom(QWidget* owner, int formKind, double cheqeId, const QString& chNo);
    // The same without showing, for a caller that runs the dialog itself.
    void Prepare(int formKind, double cheqeId, const QString& chNo);
    TCSCFormValue GetCSC_Value() const;
    // "تاييد": the note, the destination and, for a clearing, the bank's balance; closes with OK.
    void ConfirmClick();
    void reject() override { done(2); }

    QString DateOfSabt;

    QLabel* LbTitle = nullptr;
    QLabel* LbCheque = nullptr;
    QLabel* LbBankCode = nullptr;
    QLabel* LbBankName = nullptr;
    QLabel* LbBalance = nullptr;
    QLabel* LbReceiverCode = nullptr;
    QLabel* LbReceiverName = nullptr;
    QLineEdit* EdNote = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancel = nullptr;

private:
    void loadCheque();
    void activate();

    qint16 FFormKind = 0;
    double SelectedCheqeAutoID = 0;
    QString FSelectedCheqeNo;
    QString FselectedDestAccCode;
    QString FselectedDestName;
    Currency m_price;
    Currency m_bankBalance;
    QString m_bankAccount, m_bankName, m_holder, m_holderName;
};

class TFCheqePardakhty : public ChequeListForm
{
    Q_OBJECT
public:
    explicit TFCheqePardakhty(QWidget* parent = nullptr);

    // An action picked on a row: the dialog, then the line recorded (or removed).
    void ActionChanged(int row, int action) override;

    QRadioButton* RbOpen = nullptr;

protected:
    engine::ResultSet readList() override;
    QVector<ChequeListModel::Column> listColumns() const override;
    QVector<QPair<int, QString>> listActions() const override;
    bool formKey(QKeyEvent* event) override;
    // After −6: the question, then the banks short of the cheques to clear.
    void issueRefused(const ChequeStatusDocument::Issued& issued) override;
};

} // namespace treasury
