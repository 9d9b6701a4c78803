/*
 * Collects the name, description and, for a section, the parent group of one marketing group, and
 * closes with 1 once the input passes its checks. The constructor fills the parent box from the
 * database and starts in group mode; setFormType then switches the labels and the parent row. The
 * text and the choice stay in the widgets for the caller to read, since nothing is stored here.
 */
#include "U_TGuyGroup_NE.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

// Runs the query on ActiveYearConnection at once, so groups added later do not appear in an open
// dialog.
TF_TGuyGroup_NE::TF_TGuyGroup_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"F_TGuyGroup_NE"_s);
    setWindowTitle(u"ايجاد گروه تبليغاتي"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LbParent = new QLabel(u"انتخاب گروه اشخاص :"_s, this);
    L_Parent = new QComboBox(this);
    L_Parent->setObjectName(u"L_Parent"_s);
    form->addRow(LbParent, L_Parent);
    LbName = new QLabel(u"نام گروه :"_s, this);
    EdName = new QLineEdit(this);
    EdName->setObjectName(u"EdName"_s);
    EdName->setMaxLength(100);
    form->addRow(LbName, EdName);
    EdDesc = new QLineEdit(this);
    EdDesc->setObjectName(u"EdDesc"_s);
    form->addRow(u"توضيحات :"_s, EdDesc);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تأييد    Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"انصراف    Esc"_s, this);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TF_TGuyGroup_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdName, &QLineEdit::returnPressed, EdDesc, qOverload<>(&QWidget::setFocus));
    connect(EdDesc, &QLineEdit::returnPressed, this, &TF_TGuyGroup_NE::confirmClick);
    auto* save = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TF_TGuyGroup_NE::confirmClick);

    // The groups a section may lie under.
    TMSQuery q(ActiveYearConnection());
    // GGP_ID = 0 limits the parents to top-level rows, which keeps the tree at two levels.
    q.setSqlText(uR"sql(
        SELECT GG_Id, GG_Name FROM Guy_Group WHERE GG_IsPriceGroup = 0 AND GGP_ID = 0 ORDER BY GG_Id)sql"_s);
    q.open();
    for (const engine::Row& r : q.rows().rows)
        L_Parent->addItem(r[1].toString() + u"  ("_s + r[0].toString() + u")"_s, r[0].toLongLong());
    // Adding the first item to an empty combo box selects it. Clearing that makes the user choose
    // a group deliberately.
    L_Parent->setCurrentIndex(-1);
    setFormType(TFormTypes::G_Group);
}

// Change the mode through this method: setting FormType directly would leave the labels and the
// parent row in the old mode.
void TF_TGuyGroup_NE::setFormType(TFormTypes type)
{
    FormType = type;
    const bool section = type == TFormTypes::G_Item;
    LbName->setText(section ? u"نام بخش :"_s : u"نام گروه :"_s);
    LbParent->setVisible(section);
    L_Parent->setVisible(section);
}

qint64 TF_TGuyGroup_NE::parentId() const
{
    return L_Parent->currentIndex() < 0 ? 0 : L_Parent->currentData().toLongLong();
}

// An id that is not in the box gives index -1, which clears any earlier choice and returns false.
bool TF_TGuyGroup_NE::setParentId(qint64 id)
{
    L_Parent->setCurrentIndex(L_Parent->findData(id));
    return L_Parent->currentIndex() >= 0;
}

bool TF_TGuyGroup_NE::check()
{
    if (EdName->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا نام گروه مورد نظر را وارد كنيد "_s);
        EdName->setFocus();
        return false;
    }
    // No section is stored without its group: refused here rather than by the server.
    if (FormType == TFormTypes::G_Item && parentId() == 0) {
        ShowInfoMessage(u"لطفا گروهي را که اين بخش زير مجموعه آن است انتخاب كنيد"_s);
        L_Parent->setFocus();
        return false;
    }
    return true;
}

void TF_TGuyGroup_NE::confirmClick()
{
    if (check())
        done(1);
}

// A section whose group is still open starts at the group list; a preset or disabled parent box
// sends the focus to the name.
void TF_TGuyGroup_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FormType == TFormTypes::G_Item && L_Parent->isEnabled() && L_Parent->currentIndex() < 0) {
        L_Parent->setFocus();
        // Deferred to the event loop so that the list drops down after the show event is finished.
        QTimer::singleShot(0, L_Parent, &QComboBox::showPopup);
    } else {
        EdName->setFocus();
    }
}

} // namespace parties
