#pragma once

#include "base/Currency.h"
#include "server/accounts/ChartOfAccounts.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TMSConnection;

// The account entered in TFAccCode_NE, read by its opener after OK.
struct TFormValue {
    QString SelectedAccCode;
    QString SelectedAccName;
    quint16 SelectedAcc_Type = 0;
    QString SelectedStatus;
    bool SelectedCan_Child = false;
    Currency SelectedL_Bedeh;
    Currency SelectedL_Bestan;
    QString SelectedSanadDest;
    bool SeletedReadOnly = false;
};

// The dialog in which a user enters a new account of one level: the parent is chosen from the lists the
// user may see, the next free code under it is proposed, and code and name are checked. It writes
// nothing; CreateLevelAccount sends the result to New_Acc_Code.
class TFAccCode_NE : public QDialog
{
    Q_OBJECT
public:
    enum Page { TbGrouh, TbKoll, TbMoein, TbTafzil };

    // `userCode` selects the accounts of the parent lists (the user's Vi_Acc list).
    TFAccCode_NE(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    int FormKind = 0; // 0: create a new account, the only mode
    QString ACCGroup; // optional preset parent codes
    QString AccKoll;
    QString AccMoein;

    void setActivePage(Page page);
    Page activePage() const;

    // Shows the dialog through the modal runner after the work of its showing (FormShow).
    int ShowModal();
    // The showing: the level's lists are read again, presets are put into the parent lists and the
    // focus goes to the first box of the page.
    void FormShow();

    // Parent choices of the active page, by code (an empty code empties the list).
    void chooseGroup(const QString& code);
    void chooseGeneral(const QString& code);
    void chooseSubsidiary(const QString& code);

    // Enter in the code box: the length and existence checks.
    void CodeBoxEnter();
    // Confirm (button or Ctrl+S): the page's checks; true when the dialog closed with OK.
    bool dxButton2Click();

    TFormValue GetEnteredAccount() const;

    // Controls, by page; tests read and fill them.
    QStackedWidget* cxPageControl1 = nullptr;
    QLabel* HeadingLabel = nullptr;
    QLineEdit* cxMaskEdit[4] = {};
    QLineEdit* cxTextEdit[4] = {};
    QComboBox* TypeHesab = nullptr;
    QComboBox* MandehKind = nullptr;
    QComboBox* LG_koll = nullptr;
    QComboBox* LG_moein = nullptr;
    QComboBox* LK_Moein = nullptr;
    QComboBox* LG_Tafzil = nullptr;
    QComboBox* LK_Tafzil = nullptr;
    QComboBox* LM_Tafzil = nullptr;
    QLabel* ParentCodeLabel[4] = {};          // the direct parent's code, per page
    QLabel* LastChildLabel[4] = {};           // the parent's last child code, per page
    QRadioButton* RadioGroup1Item0 = nullptr; // "may have details"
    QRadioButton* RadioGroup1Item1 = nullptr;
    QPushButton* dxButton2 = nullptr;
    QPushButton* dxButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int level() const { return int(activePage()) + 1; }
    void fillList(QComboBox* list, int level, const QString& parent);
    bool selectInList(QComboBox* list, const QString& code);
    void clearList(QComboBox* list, bool enabled);
    void setDirectParent(const QString& code);
    void resetCode();
    void say(const QString& text, QWidget* focus);
    void onListChosen(QComboBox* list);
    void dropDown(QComboBox* list);

    TMSConnection* m_connection;
    QString m_userCode;
    server::accounts::LevelLengths m_lengths;
    QString m_parent; // the direct parent of the active page, empty until chosen
    bool m_filling = false;
};

// The account-creation routine: shows the dialog on `page` until an account is created or the user
// cancels; each attempt goes to New_Acc_Code. True with the new code when an account was created.
bool CreateLevelAccount(QWidget* owner, TMSConnection* connection, const QString& userCode,
                        TFAccCode_NE::Page page, QString* newCode = nullptr);
