#pragma once

// The program's users: the list form and its entry dialog. Login names are stored enciphered, passwords
// only as the server's hashes; the reserved users 4999 and 5000 are never listed.

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class TMSConnection;

// The user page of the entry dialog (the mobile-app page is another form's).
class TFUsers_NE : public QDialog
{
    Q_OBJECT
public:
    TFUsers_NE(TMSConnection* year, QWidget* owner = nullptr);

    // Fills the group list from GroupWorks.
    void LoadGroups();
    // The checks of the user page; closes with OK when they pass.
    void B_OkClick();
    // The group chosen; null when none.
    QVariant groupCode() const;
    void setGroupCode(const QVariant& code);
    void showPasswords(bool shown);

    QLineEdit* E_Code = nullptr;
    QLineEdit* E_Famil = nullptr;
    QLineEdit* E_UserName = nullptr;
    QLineEdit* E_Pass = nullptr;
    QLineEdit* E_Pass2 = nullptr;
    QCheckBox* CB_ShowPass = nullptr;
    QComboBox* CB_Group = nullptr;
    QComboBox* CB_State = nullptr; // 0 active, 1 inactive
    QLineEdit* E_Note = nullptr;

private:
    TMSConnection* m_year;
};

class TFUsers : public QDialog
{
    Q_OBJECT
public:
    TFUsers(TMSConnection* year, QWidget* owner = nullptr);

    // F2, F4, F3.
    void B_NewClick();
    void B_EditClick();
    void B_DeleteClick();
    // "دسترسی اندروید": the mobile-app access of the selected user.
    void B_AndroidClick();
    // The greatest code of every user but 5000 (deleted and 4999 included), at least 5000, plus one.
    QString NextUserCode() const;
    void RefreshList();
    // Places the list on the first user whose full name begins with the text.
    void SearchChanged(const QString& text);
    // The selected row's code; empty when the list is empty.
    QString SelectedCode() const;
    void FillDetails();
    // Ends the program when an edit left the company with no active administrator: nobody could manage
    // its users any more. The program's own end by default; a test puts its own here.
    static std::function<void()> EndProgram;

    QLineEdit* E_Search = nullptr;
    QTableWidget* Grid = nullptr;
    QTabWidget* Tabs = nullptr;
    QLabel* L_State = nullptr;
    QLabel* L_UserName = nullptr;
    QLabel* L_Group = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        QString code;
        QString famil;
        QString storedName;
        QVariant group;
        QString groupName;
        bool active = true;
        bool deleted = false;
        QString note;
    };
    const Row* selected() const;
    void selectCode(const QString& code);
    // Runs the dialog again until the name is free or the user cancels; false when cancelled.
    bool ensureFreeName(TFUsers_NE& dialog);

    TMSConnection* m_year;
    QVector<Row> m_rows;
};
