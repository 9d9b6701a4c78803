#pragma once

// User groups: the list form, the rights tree read from ActionScript and the writing of a group's
// granted codes into Group_Access. Rights belong to groups, never to single users.

#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class TFGroupUser_NE;
class TMSConnection;

class TFGroup_User : public QDialog
{
    Q_OBJECT
public:
    TFGroup_User(TMSConnection* year, QWidget* owner = nullptr);

    // Fills a check tree from the visible rows of ActionScript, four levels deep. E_V false (edit) shows
    // every visible node, true (view) only the nodes granted to Gw_Code. With a group, granted nodes get
    // KOD_STATE and the others unticked; an inner node's state follows its children.
    void TREEVIEW_N_E_V(QTreeWidget* NAME_TREEVIEW, bool E_V, const QString& Gw_Code,
                        Qt::CheckState KOD_STATE);
    // Writes one Group_Access row for every ticked or partially ticked node (inside the caller's
    // transaction).
    void NEW_GROUP_ACCESS(QTreeWidget* NAME_TREEVIEW, const QString& CODE_GROUP);

    // F2, F4, F3.
    void B_NewClick();
    void B_EditClick();
    void B_DeleteClick();
    void RefreshList();
    // Places the list on the first group whose name begins with the text.
    void SearchChanged(const QString& text);
    QString SelectedCode() const;
    // The details tab of the selected group, with its granted rights as a plain tree.
    void FillDetails();

    QLineEdit* E_Search = nullptr;
    QTableWidget* Grid = nullptr;
    QTabWidget* Tabs = nullptr;
    QLabel* L_Name = nullptr;
    QLabel* L_Note = nullptr;
    QLabel* L_Hours = nullptr;
    QLabel* L_FromDate = nullptr;
    QLabel* L_ToDate = nullptr;
    QTreeWidget* ViewTree = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        QString code;
        QString name;
        QString note;
        QString startTime;
        QString endTime;
        QString startDate; // Solar text
        QString endDate;
        bool flags[9] = {};
    };
    const Row* selected() const;
    void selectCode(const QString& code);
    QString NextGroupCode() const;
    // The group row and its whole set of rights in one transaction: a failure leaves the group as it
    // was. False (after telling the user) when the database refused.
    bool writeGroup(const TFGroupUser_NE& dialog, const QString& code, bool creating);
    void writeActivity(int kind, const QString& text, const QString& code) const;

    TMSConnection* m_year;
    QVector<Row> m_rows;
};
