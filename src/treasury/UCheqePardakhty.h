#pragma once

// The issued cheques form: the outlet's own cheques still open, each cleared from the bank it is drawn on
// or returned to us, the picked changes issued as one status-change document. It is built on the workflow
// the received cheques form uses (ChequeStatusDocument) and on that form's list model; the bank shortage of
// a refused issue opens the shortage list.

#include "ChequeStatusDocument.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace treasury
{

class ChequeListModel;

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

class TFCheqePardakhty : public QWidget
{
    Q_OBJECT
    // What the main form's due-cheques topic sets before it runs the range.
    Q_PROPERTY(QString ToDate READ toDate WRITE setToDate)
public:
    explicit TFCheqePardakhty(QWidget* parent = nullptr);
    ~TFCheqePardakhty() override;

    // "اجراي محدوده": the question when lines exist, the bound filters, the list read again, then the
    // number in the search box located.
    void RunRange();
    Q_INVOKABLE void RangeFilter() { RunRange(); }
    QString toDate() const;
    void setToDate(const QString& text);
    // Enter in the search box: the row whose number is exactly the text; false when there is none.
    bool LocateNumber();
    void ChooseParty();
    // An action picked on a row: the dialog, then the line recorded (or removed).
    void ActionChanged(int row, int action);
    void IssueClick();
    void IssuePrintClick();
    void IssueIntoVoucherClick();
    bool CloseQuery();

    ChequeStatusDocument& document() { return m_document; }
    ChequeListModel* List = nullptr;
    QTableView* Grid = nullptr;
    QRadioButton* RbOpen = nullptr;
    QLineEdit* EdFromDate = nullptr;
    QLineEdit* EdToDate = nullptr;
    QLabel* LbParty = nullptr;
    QLineEdit* EdAmount = nullptr;
    QLineEdit* EdSearch = nullptr;
    QLineEdit* EdSabtDate = nullptr;
    QLineEdit* EdDesc = nullptr;
    QLabel* LbTmpId = nullptr;
    QLabel* LbCount = nullptr;
    QLabel* LbSum = nullptr;
    QPushButton* BtBack = nullptr;

    qint64 ID_TmsCsc = 0;
    QString CodeHesab;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ResetStatusChangeDocument();
    void openList();
    void showTotals();
    void goToRow(int row);
    void issue(bool print, qint64 voucher, bool keepRow);
    // After −6: the question, then the banks short of the cheques to clear.
    void offerBankShortage();

    ChequeStatusDocument m_document;
};

} // namespace treasury
