#pragma once

// The two detail-account pickers share one design: a first page of owners (expense centres or parties)
// and a second page of the detail accounts attached to the chosen owner, with one name and one code
// filter box over the page shown.
//
// Opening (both pickers): construct, ShowModal(); on MrOk read Acc_Code() and Acc_Name(). The expense-centre
// picker filters for the logged-in user unless UserCode is set before showing.

#include <QDialog>

#include <functional>

#include <utility>
#include <vector>

#include "server/accounts/AccountPickerLists.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class TMSConnection;
class TMSQuery;

namespace gridkit
{
class PickerRows;
}

class DetailAccountPicker : public QDialog
{
    Q_OBJECT
public:
    ~DetailAccountPicker() override;

    // Whose account visibility narrows the accounts of the second page (and whose party list applies).
    QString UserCode;

    // Opens the first list; the name filter box gets the focus.
    void FormShow();
    int ShowModal();

    // The account chosen on the second page (its current row); empty when it has none.
    QString Acc_Code() const;
    QString Acc_Name() const;

    bool onSecondPage() const;
    int visibleRowCount() const; // rows of the page shown, after the filter
    void setCurrentRow(int row); // 0-based, on the page shown

    // Handlers.
    void chooseOwner();   // Ctrl+S, Enter or double click on the first page
    bool chooseAccount(); // the same on the second page; true when the picker closed with OK
    void backToFirst();   // F2, the back button, a double click on the owner's name

    QStackedWidget* Page1 = nullptr;
    QTableView* FirstGrid = nullptr;
    QTableView* SecondGrid = nullptr;
    QLabel* Label2 = nullptr;   // the chosen owner's name
    QLineEdit* Edit1 = nullptr; // code filter
    QLineEdit* Edit2 = nullptr; // name filter
    QPushButton* ChooseOwnerButton = nullptr;
    QPushButton* ChooseAccountButton = nullptr;
    QPushButton* BackButton = nullptr;

protected:
    // What differs between the two pickers.
    struct Design {
        const char* objectName;
        const char* caption;
        const char* nameBoxCaption;
        const char* backCaption;
        // Grid columns: caption and field, as shown.
        std::vector<std::pair<const char*, const char*>> firstColumns, secondColumns;
        const char* firstNameField;
        const char* firstCodeField;
        const char* secondNameField;
        const char* secondCodeField;
        const char* ownerNameField; // shown above the second page
        const char* ownerCodeField; // the second list's bound owner code
        bool downInNameMovesToCodeBox;
    };
    DetailAccountPicker(TMSConnection* connection, Design design, QWidget* owner);

    // The statements of the two lists; the second is given the chosen owner's code.
    virtual server::accounts::PickerStatement ownersStatement() const = 0;
    virtual server::accounts::PickerStatement accountsStatement(const QString& ownerCode) const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    TMSConnection* m_connection;

private:
    QTableView* gridShown() const;
    gridkit::PickerRows* modelShown() const;
    void applyFilter(QLineEdit* box);
    void clearFilters();

    Design m_design;
    TMSQuery* m_firstQuery = nullptr;  // MsExpCenter / MsGuy
    TMSQuery* m_secondQuery = nullptr; // MSTafzil
    gridkit::PickerRows* m_owners = nullptr;
    gridkit::PickerRows* m_accounts = nullptr;
};
