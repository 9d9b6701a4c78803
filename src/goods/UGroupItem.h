#pragma once

#include "GoodsCommon.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace goods
{

// The goods groups and sections tree: new groups and sections, renaming (with the picture) and
// deletion, each through its procedure. Rows marked read-only are neither renamed nor deleted here.
class TFGroupItem : public QDialog
{
    Q_OBJECT
public:
    explicit TFGroupItem(QWidget* parent = nullptr);

    void refreshTree();
    // The selection follows the current tree row (and a double click).
    void selectCurrentRow();

    void NewGroupClick();   // F2
    void NewSectionClick(); // Ctrl+F2
    void DeleteClick();     // F3
    void EditClick();       // F4

    GoodsTree* cxDBTreeList1 = nullptr;
    QLabel* LbGroupName = nullptr;   // "نام گروه :"
    QLabel* LbSectionName = nullptr; // "نام بخش :"
    QLineEdit* EdSearchName = nullptr;
    QLineEdit* EdSearchCode = nullptr;

    QString SelectedGroupCode;
    QString SelectedSectionCode;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearSelection();
    bool currentIsReadOnly() const;
    QString groupNameOf(const QString& code) const;
};

} // namespace goods
