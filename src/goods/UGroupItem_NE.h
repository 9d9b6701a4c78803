#pragma once

#include "GoodsCommon.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace goods
{

enum TFormTypes { ft_NewGroup = 0, ft_NewItem = 1 };

// True at an outlet that works with a head office: the outlet's own groups take codes from 95 up.
bool outletWorksWithHeadOffice();

// A new (or renamed) goods group or section: its name, the group of a section, a picture and, for a
// group, a proposed code. The opener sets FormType (and the group of a section), shows it and, on 1,
// reads cxGIName, LookupGroup, Image1 and NewGCode.
class TFGroupItem_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TFGroupItem_NE(QWidget* parent = nullptr);

    TFormTypes FormType = ft_NewGroup;
    QString NewGCode;
    // Set by the opener before showing; the program's flag by default.
    bool OutletWithHeadOffice = outletWorksWithHeadOffice();

    // Lists every group of GI_Kala in the group box (name and code, the code as item data).
    void loadGroups();
    // Chooses the group of a section by code; false when the list has no such group.
    bool selectGroup(const QString& code);
    QString selectedGroup() const;

    // Prepares captions and focus for FormType; run by showModal().
    void FormShow();
    int showModal();

    // Ctrl with a left click on the group label: asks for a proposed group code.
    void proposeGroupCode();
    void confirmClick() override;

    QLineEdit* cxGIName = nullptr;
    QComboBox* LookupGroup = nullptr;
    PictureBox* Image1 = nullptr;
    QLabel* NameCaption = nullptr;
    QLabel* HintLabel = nullptr;
    QLabel* KindLabel = nullptr; // "گروه کالا :" / "بخش کالا"; Ctrl+click proposes a code
    QLabel* ProposalLabel = nullptr;
    QLabel* GroupCaption = nullptr;
    QPushButton* dxButton2 = nullptr; // confirm
    QPushButton* dxButton1 = nullptr; // cancel

protected:
    QString closeCheckText() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// What New_Kala_Group or New_Kala_Item answered: RETURN_VALUE and the new code, or a database error
// (logged and shown).
struct GroupSaveResult {
    int returnValue = 0;
    QString newCode;
    bool databaseError = false;
};

// New_Kala_Group with the dialog's name and picture (and its proposed code when passProposal), or
// New_Kala_Item with its group, name and picture; each shows the message of its answer.
GroupSaveResult saveNewGroup(const TFGroupItem_NE& dialog, const QString& formName, bool passProposal);
GroupSaveResult saveNewSection(const TFGroupItem_NE& dialog, const QString& formName);

// Creation from the goods entry dialog (F2 or its buttons): tests the right, opens the dialog and saves.
// The new code; empty when nothing was made. A section needs the group chosen in the goods dialog:
// without one the user is told to choose it first and nothing opens.
QString CreateGroupFromGoodsDialog(QWidget* owner);
QString CreateSectionFromGoodsDialog(QWidget* owner, const QString& groupCode);

} // namespace goods
