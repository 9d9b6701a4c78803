#pragma once

// The dialog of a marketing group or section: its name, description and, for a section, its group.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace parties
{

enum class TFormTypes { G_Group, G_Item };

class TF_TGuyGroup_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TF_TGuyGroup_NE(QWidget* parent = nullptr);

    // A group, or a section under one of the marketing groups (read into the parent box).
    void setFormType(TFormTypes type);
    TFormTypes FormType = TFormTypes::G_Group;
    // The chosen group's GG_Id; 0 when none.
    qint64 parentId() const;
    bool setParentId(qint64 id);

    // A name, and for a section its group; else a message and the focus on the box.
    bool check();
    void confirmClick();

    QLabel* LbName = nullptr;
    QLineEdit *EdName = nullptr, *EdDesc = nullptr;
    QLabel* LbParent = nullptr;
    QComboBox* L_Parent = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace parties
