#pragma once

#include "core/ui/AccountPicker.h"
#include "server/accounts/ChartOfAccounts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTreeView;
class QWidget;
class TMSConnection;
class TMSQuery;

namespace accounts
{
class AccountTreeModel;
} // namespace accounts

namespace gridkit
{
class PickerRows;
}

// The account picker: a tree of the accounts the user sees, where only a postable account can be
// chosen, and a list of every postable account outside the purchase and sales accounts, with word
// filters. Other subsystems reach it through PickAccount (core/ui/AccountPicker.h).
//
// Opening: construct, OpenMsFind (with the opener's parent digits), set FindType, optionally
// setViewChoiceVisible(false), setActiveView, optionally seed cxTextEdit2 / cxTextEdit3, ShowModal();
// on MrOk read AccCode, AccName, AccDesc.
class TFFindCode : public QDialog
{
    Q_OBJECT
public:
    TFFindCode(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);
    ~TFFindCode() override;

    QString FindType = QStringLiteral("FindCode"); // or "FindName"
    QString AccCode;                               // trimmed
    QString AccName;                               // trimmed
    QString AccDesc;                               // Desc_In_Sanad

    // Reads the tree's accounts (MsFind) for the user, limited to parents beginning with the digits, to
    // the children of `parentCode`, and to parents beginning with `parentPrefix`.
    void OpenMsFind(const QStringList& parentFirstDigits = {}, const QString& parentCode = {},
                    const QString& parentPrefix = {});
    // Hides (shows) the view choice: the user cannot switch views.
    void setViewChoiceVisible(bool visible);
    void setActiveView(AccountPickView view);
    AccountPickView activeView() const;

    // The showing (MSAll is read) and the activation (focus), then the modal runner.
    int ShowModal();
    void FormShow();
    void FormActivate();

    // Handlers.
    void RzRadioGroup2Click(int item); // 0 tree, 1 list (also Ctrl+T, Ctrl+A)
    void SEdit1KeyUp();                // incremental search on code
    void RH_SEdit1KeyUp();             // incremental search on name
    void SpeedButton1Click();          // F6: name search, first then next
    bool chooseTreeCurrent();          // Enter or double click in the tree; true when it closed with OK
    bool chooseListCurrent();          // Enter or double click in the grid
    void listFilterChanged(QLineEdit* box);

    // The tree's current account (empty when none) and the list's rows.
    QString treeCurrentCode() const;
    bool setTreeCurrentCode(const QString& code);
    int listRowCount() const;
    QString listCode(int row) const;
    void setListCurrentRow(int row);
    const accounts::AccountTreeModel& treeModel() const { return *m_tree; }

    QStackedWidget* CXPage_Acounting = nullptr;
    QWidget* Panel4 = nullptr;
    QRadioButton* RzRadioGroup2Item0 = nullptr;
    QRadioButton* RzRadioGroup2Item1 = nullptr;
    QTreeView* cxDBTreeList1 = nullptr;
    QLineEdit* SEdit1 = nullptr;    // tree: code search
    QLineEdit* RH_SEdit1 = nullptr; // tree: name search
    QPushButton* SpeedButton1 = nullptr;
    QLabel* PathLabel[4] = {}; // "گ" "ک" "م" "ت"
    QTableView* Cx_AllGrid = nullptr;
    QLineEdit* cxTextEdit2 = nullptr; // list: name filter
    QLineEdit* cxTextEdit3 = nullptr; // list: code filter
    QPushButton* cxButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMsAll();
    void treeCurrentChanged();
    void moveTreeTo(const QModelIndex& index);
    bool chooseFromList(int row);

    TMSConnection* m_connection;
    QString m_userCode;
    server::accounts::LevelLengths m_lengths;
    TMSQuery* MsFind = nullptr;
    TMSQuery* MSAll = nullptr;
    accounts::AccountTreeModel* m_tree = nullptr;
    gridkit::PickerRows* m_list = nullptr;
    bool NewSearch = true;
    bool m_listRead = false;
};

namespace accounts
{
// The picker as AccountPickerHook offers it.
void pickAccount(TMSConnection* connection, const QString& userCode, const AccountPickRequest& request,
                 AccountPickAnswer& answer);
} // namespace accounts
