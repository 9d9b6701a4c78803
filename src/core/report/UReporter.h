#pragma once

// The template manager: the company's template groups and templates as a tree (the master procedure
// `_TreeListOfReport`); groups are created, renamed and deleted, templates made in the designer, edited,
// deleted and run. Every save goes through the printing desk's save handler.

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace engine
{
class Connection;
}

namespace report
{

class TReportService;

class TFReporter : public QDialog
{
    Q_OBJECT
public:
    // `master` is the master database; `desk` prints and saves (its report folder and company).
    TFReporter(TReportService& desk, engine::Connection& master, int companyId, QWidget* owner = nullptr);

    // Reads the tree again, keeping the current row when it is still there.
    void Refresh();
    // Makes the row of the tree key ("G12", "R40") current; false when there is none.
    bool selectKey(const QString& treeKey);
    QString currentKey() const;

    // The commands.
    void NewTemplate();    // F2
    void DeleteTemplate(); // F3
    void EditTemplate();   // F4
    void RunTemplate();    // F5
    void NewGroup();       // Ctrl+F2
    void RenameGroup();    // Ctrl+F4
    void DeleteGroup();    // Ctrl+F3

    int FolderId = 0;
    bool IsSystemGroup = false;

    QTreeWidget* Tree = nullptr;
    QWidget* GroupHeader = nullptr; // the three group commands; enabled on a group row
    QLabel* DescLabel = nullptr;
    QLabel* SizeLabel = nullptr;
    QMenu* PopupMenu = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        int parentId = 0;
        int repId = 0;
        QString name;
        QString baseOnId;
        bool isGroup = false;
    };
    Row current() const;
    void currentChanged();
    // The group command's row: FolderId and IsSystemGroup set; false on a template row.
    bool startGroupCommand();
    int rootUserGroups() const;
    // Opens the designer on frxReport1, modal, then reads the tree again.
    void openDesigner();
    QString templatePath(const QString& name) const;

    TReportService& m_desk;
    engine::Connection& m_master;
    int m_companyId;
    QPushButton* m_newGroup = nullptr;
};

// Registers the form "TFReporter" on the year connection's printing desk and master connection.
void registerReporterForm();

} // namespace report
