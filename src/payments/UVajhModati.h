#pragma once

// The term cheque dialog: cheques received from the counter-party, or the business's own cheques drawn on
// one of its bank accounts. Like the cash dialog it writes nothing itself: each save checks the fields,
// hands the cheque to its opener (MoneyLineOpener) and prepares the next cheque of the book (the number
// incremented, the due date a Solar month later, the next endorsement number).

#include "MoneyLineOpener.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

class TFVajhModati : public QDialog
{
    Q_OBJECT
public:
    explicit TFVajhModati(payments::MoneyLineOpener& opener, QWidget* parent = nullptr);

    bool received() const { return m_received; }
    // The heading item chosen: its accounts listed (one is taken at once, the first preselected).
    void SelectHeading();
    void AccountChosen(int index);
    // The issued cheque's bank account.
    void BankAccountChosen(int index);
    // Lists the chosen account's blank cheque-book leaves; the first becomes the number.
    void ListChequeLeaves();
    // F2 in the endorsement number, and on showing.
    void ProposeEndorsement();
    // Entering the description writes the automatic one.
    void DescriptionEnter();
    // The checks in their order, then the opener's save and the next cheque; true when saved.
    bool SaveClick();
    void PrepareNextCheque();

    qint64 ResidVajhID = 0;
    QString AccName_Taraf;

    QGroupBox* cxRadioGroup1 = nullptr;
    QRadioButton* HeadingItem = nullptr;
    QComboBox* L_AccSelected = nullptr;
    QLabel* LAccCode = nullptr;
    QLabel* LAccName = nullptr;
    QWidget* P_D_Check = nullptr;
    QLineEdit* CxBankName = nullptr;
    QLineEdit* CxJary = nullptr;
    QLineEdit* Cx_City = nullptr;
    QLineEdit* Cx_OzName = nullptr;
    QLineEdit* Cx_OzCode = nullptr;
    QCheckBox* Ch_Input = nullptr;
    QWidget* P_P_Check = nullptr;
    QComboBox* cxExtLookupComboBox1 = nullptr; // the business's bank accounts
    QLabel* Label13 = nullptr;                 // the chosen bank account's code
    QComboBox* Co_Cheqe = nullptr;             // the blank leaves of the account's cheque books
    QLineEdit* CxCheqeNo = nullptr;
    QLineEdit* Cx_SayadNu = nullptr;
    QLineEdit* CxPrice = nullptr;
    QLineEdit* EdTarikh = nullptr;
    QLineEdit* CxCheqeUserCode = nullptr;
    QLineEdit* cxCheqeDesk = nullptr;
    QPushButton* BtnSaveInResidVajh = nullptr;
    QPushButton* BtnBack = nullptr;

    static QString IssuedDuplicateText();
    static QString ReceivedDuplicateText();
    static QString SayadUsedText();
    static QString SameDayText();
    static QString EndorsementUsedText();
    static QString BlackListText();
    static QString NoBankText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refuse(const QString& text, QWidget* focus);
    void listBankAccounts();
    bool newOrEditor() const;

    payments::MoneyLineOpener& m_opener;
    bool m_received = true;
    QString m_heading, m_bankHeading;
    bool m_headingChosen = false;
};
