#pragma once

// Marketing groups and sections for contacting parties: the two-level tree, the members of the current
// node, and the commands that create, change and delete groups and sections and open the membership form.

#include "core/ui/FormActions.h"

#include <QKeyCombination>
#include <QVector>
#include <QWidget>

class QAction;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace gridkit
{
class PickerRows;
}

namespace parties
{

class TF_TGuyGroup;

using TGuyGroupActionRow = FormActionRow<TF_TGuyGroup>;
const QVector<TGuyGroupActionRow>& tGuyGroupActionTable();

class TF_TGuyGroup : public QWidget
{
    Q_OBJECT
public:
    explicit TF_TGuyGroup(QWidget* parent = nullptr);

    bool runAction(const QString& name);
    void readTree();
    void readMembers();
    bool locateNode(qint64 id);
    qint64 currentId() const; // 0 when none
    int currentLevel() const;

    void NewGroup();
    void NewSection();
    void EditClick();
    void DeleteClick();
    void MembersClick();
    void BackClick();

    QTreeWidget* cxDBTreeList1 = nullptr;
    QTableView* GridMembers = nullptr;
    gridkit::PickerRows* MsMembers = nullptr;
    QPushButton *BtnNew = nullptr, *BtnNewSection = nullptr, *BtnEdit = nullptr, *BtnDelete = nullptr,
                *BtnMembers = nullptr, *BtnBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void create(bool section);
    QHash<QString, QAction*> m_actions;
    bool m_shownOnce = false;
};

} // namespace parties
