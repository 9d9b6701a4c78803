#pragma once

#include "USearchCode.h"
#include "VoucherEditorCommon.h"

#include "server/accounts/ChartOfAccounts.h"

#include <QDialog>

class AmountEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TMSConnection;

// The modal dialog in which one voucher line is entered or corrected. It writes nothing: the opener reads
// the code, amount, side, description, notes and expense centre from the controls after OK.
//
// A typed code is looked up by its key with its path in one query on every change, so accounts created
// meanwhile are found and typing stays instant on a large chart.
class TFNVoucher : public QDialog
{
    Q_OBJECT
public:
    // `userCode` is the user whose Vi_Acc list decides which accounts may carry the line.
    TFNVoucher(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    // Set by the opener before showing.
    QString Ftype = QStringLiteral("New"); // "New" or "Edit"
    bool Can_Edit_Record = false;
    QString Last_Note;
    TSearchType SearchType = SGoroh;
    QString SearchFilter;
    // With "Edit": the ID of the Sanad line being corrected, whose own amount the limit test takes off
    // its account's totals first (0: none).
    qint64 EditedLineId = 0;

    // The showing by Ftype (captions, enabled controls, focus), then the modal runner.
    int ShowModal();
    void FormShow();

    // Handlers; tests call them as the keys and buttons do.
    void SEdit1Change();
    void SEdit1Enter();
    void SearchLevel(); // F5
    void SearchAll();   // F6
    void DoSearch(TSearchType level, const QString& prefix);
    void TreeSearch(bool fromChangeButton); // F7, ChangeCode_Btn
    void SearchGuy();                       // F3
    void SearchExP();                       // F4
    void CreateAccount(int page);           // 1 general, 2 subsidiary, 3 detail (SpeedButton4, 3, 5)
    void Edit1Insert();                     // Insert in the description
    void SpeedButton1Click();               // the defined-description list
    bool BitBtn1Click();                    // confirm (also Ctrl+S); true when the dialog closed with OK
    void ShowAccountBalance();

    // Whether F3 to F7 act now: the code box is enabled and holds nothing or a number.
    bool searchKeysActive() const;

    // The hidden expense-centre choice, set and read by the opener.
    void setExpenseCenter(const QString& code);
    QString expenseCenter() const;

    QLineEdit* SEdit1 = nullptr;
    QLabel* Label3 = nullptr;
    AmountEdit* OEdit1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Edit2 = nullptr;
    QComboBox* ExtLookup1 = nullptr;
    QLineEdit* CX_Mande = nullptr;
    QLabel* LMande = nullptr;
    QLabel* LbGrohName = nullptr;
    QLabel* LbKollName = nullptr;
    QLabel* LbMoeinName = nullptr;
    QLabel* LbTafzilName = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QPushButton* ChangeCode_Btn = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QWidget* cxHeader1 = nullptr;
    QPushButton* cxHeader1Section[3] = {}; // F7, F6, F5
    QWidget* cxHeader2 = nullptr;
    QPushButton* cxHeader2Section[2] = {}; // F3, F4
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void say(const QString& text, QWidget* focus);
    void showBalance(const accounts::TypedAccount& account);
    void takeAccount(const QString& code, const QString& name);
    void fillDescription(const QString& descInSanad);
    void Edit1Change(const QString& text);
    void setDescriptionQuietly(const QString& text);
    bool isPostableForUser(const QString& code);
    QString definedDescription(const QString& text, const QString& how);

    TMSConnection* m_connection;
    QString m_userCode;
    server::accounts::LevelLengths m_lengths;
    bool edFromCode = false;
    bool m_skipCompletion = false; // Delete or Backspace: the next change is not completed
};
