#pragma once

// The price-group list: the groups, the formula lines of the current group, and its member parties. It
// creates, changes and deletes groups and lines through TF_GuyGroup_NE and the procedures of
// server/parties/GuyGroupProcedures.h, and adds parties to the current group (Ctrl+1 one party, Ctrl+2
// several through TFSendSms) or takes the checked ones out (Ctrl+3).

#include "server/engine/ResultSet.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace gridkit
{
class PickerRows;
}

namespace parties
{

class TF_GuyGroup_NE;

class TF_GuyGroup : public QDialog
{
    Q_OBJECT
public:
    explicit TF_GuyGroup(QWidget* parent = nullptr);

    // Reads the groups, the current group's lines and members and the parties without a price group.
    void refreshAll();
    void readGroups();
    void readLines();
    void readMembers();
    void readFreeGuys();

    // The current group's GG_Id; 0 without one.
    qint64 currentGroupId() const;
    bool locateGroup(qint64 id);
    int groupCount() const;
    // The current formula line's GGD_RowID; 0 without one.
    qint64 currentLineRow() const;
    bool locateLine(qint64 row);
    int lineCount() const { return int(m_lines.rows.size()); }
    int memberCount() const { return int(m_members.rows.size()); }
    // Checks the "حذف" box of a member by code; false when it is not listed.
    bool checkMember(const QString& code, bool on = true);

    // Commands.
    void NewClick();           // F2
    void EditClick();          // F4
    void DeleteClick();        // F3
    void AddFormulaClick();    // the button column of a group row
    void EditFormulaClick();   // F5
    void DeleteFormulaClick(); // F6
    void ShowPartyPanel();     // Ctrl+1
    void HidePartyPanel();
    bool partyPanelShown() const;
    void AssignPartyClick();   // "انتخاب" of the party panel
    void SendSmsClick();       // Ctrl+2
    void RemoveMembersClick(); // Ctrl+3
    void selectAllToggled(bool on);
    void groupSearchChanged(const QString& text);
    void partySearchChanged();
    void exportClick(const QString& kind);

    // The opener's hook into the dialog before it is shown (tests preset it and answer it).
    std::function<void(TF_GuyGroup_NE&)> onDialog;

    QLineEdit* EdGroupSearch = nullptr;
    QTableView* GroupGrid = nullptr;
    QTableWidget* LineGrid = nullptr;
    QTableWidget* MemberGrid = nullptr;
    QCheckBox* ChkSelectAll = nullptr;
    QPushButton* BtnNew = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnEdit = nullptr;
    QPushButton* BtnExport = nullptr;
    QFrame* PnlGuys = nullptr;
    QLineEdit* EdGuyName = nullptr;
    QLineEdit* EdGuyCode = nullptr;
    QLineEdit* EdGuyMobile = nullptr;
    QTableView* GuysGrid = nullptr;
    gridkit::PickerRows* GroupRows = nullptr;
    gridkit::PickerRows* FreeGuys = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGroups(class QVBoxLayout* layout);
    void buildMembers(class QVBoxLayout* layout);
    void buildPartyPanel();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // Shows the dialog through the modal runner; true when it closed with OK.
    bool runDialog(TF_GuyGroup_NE& dialog);
    // AssignFurmulaToGuyGroup for the group, from the dialog's scope and formula; shows its message.
    void AssignFormula(qint64 groupId, const TF_GuyGroup_NE& dialog);
    void UpdateGroup(qint64 groupId, const TF_GuyGroup_NE& dialog);
    void UpdateFormula(qint64 groupId, qint64 row, const TF_GuyGroup_NE& dialog);
    QVariant groupValue(const QString& field) const;
    int currentLineIndex() const;

    engine::ResultSet m_lines;
    engine::ResultSet m_members;
    bool m_shown = false;
};

} // namespace parties
