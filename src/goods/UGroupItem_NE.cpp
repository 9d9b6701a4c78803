/*
 * Asks for the name, the picture and, for a section, the parent group of a goods group or section,
 * and runs the procedures that create them. The caller sets FormType and any preset fields, then
 * calls showModal; a result of 1 means the entries passed confirmClick. The dialog only reads the
 * database: saveNewGroup and saveNewSection take the finished dialog, read its fields and hand
 * them to runCreation, which also shows the messages. The last two functions wrap that whole
 * sequence for callers that just want the new code.
 */
#include "UGroupItem_NE.h"

#include "GoodsRights.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/GroupProcedures.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

bool outletWorksWithHeadOffice()
{
    return EditionIs(u"OUTLET"_s);
}

TFGroupItem_NE::TFGroupItem_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(u"FGroupItem_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح"_s);
    auto* layout = new QVBoxLayout(this);
    KindLabel = new QLabel(u"گروه کالا :"_s, this);
    KindLabel->setObjectName(u"KindLabel"_s);
    // A QLabel has no clicked signal, so the event filter watches it for the Ctrl+click that opens
    // the code proposal.
    KindLabel->installEventFilter(this);
    ProposalLabel = new QLabel(this);
    ProposalLabel->setObjectName(u"ProposalLabel"_s);
    HintLabel = new QLabel(this);
    HintLabel->setObjectName(u"HintLabel"_s);
    auto* fields = new QFormLayout;
    GroupCaption = new QLabel(u"گروه کالا :"_s, this);
    LookupGroup = new QComboBox(this);
    LookupGroup->setObjectName(u"LookupGroup"_s);
    NameCaption = new QLabel(u"نام گروه :"_s, this);
    cxGIName = new QLineEdit(this);
    cxGIName->setObjectName(u"cxGIName"_s);
    // The limit also cuts text put in with setText, not just typed text.
    cxGIName->setMaxLength(50);
    cxGIName->setLayoutDirection(Qt::RightToLeft);
    fields->addRow(GroupCaption, LookupGroup);
    fields->addRow(NameCaption, cxGIName);
    Image1 = new PictureBox(this);
    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تاييد    Ctrl+S"_s, this);
    dxButton2->setObjectName(u"dxButton2"_s);
    dxButton1 = new QPushButton(u"انصراف    Esc"_s, this);
    dxButton1->setObjectName(u"dxButton1"_s);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    layout->addWidget(KindLabel);
    layout->addWidget(ProposalLabel);
    layout->addWidget(HintLabel);
    layout->addLayout(fields);
    layout->addWidget(Image1);
    layout->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, &TFGroupItem_NE::confirmClick);
    connect(dxButton1, &QPushButton::clicked, this, &TFGroupItem_NE::cancelClick);
    connect(cxGIName, &QLineEdit::returnPressed, dxButton2, qOverload<>(&QWidget::setFocus));
    // The activated signal is emitted for a choice by the user and not for setCurrentIndex, so
    // presetting a group through selectGroup does not move the focus.
    connect(LookupGroup, qOverload<int>(&QComboBox::activated), cxGIName, qOverload<>(&QWidget::setFocus));
    // Runs in the constructor so that the list is already filled when a caller uses selectGroup
    // before showModal.
    loadGroups();
}

void TFGroupItem_NE::loadGroups()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s);
    q.open();
    LookupGroup->clear();
    // The blank first entry stands for "no group chosen". selectGroup falls back to index 0 and
    // selectedGroup then returns an empty text, so this entry has to stay first.
    LookupGroup->addItem(QString(), QString());
    for (q.first(); !q.eof(); q.next()) {
        const QString code = q.fieldByName(u"GI_Code"_s).asString();
        // The shown text combines name and code, while the bare code is kept as item data: code 12
        // appears after the name and the dash, and selectedGroup returns just 12.
        LookupGroup->addItem(q.fieldByName(u"GI_Name"_s).asString() + u"  -  "_s + code, code);
    }
}

bool TFGroupItem_NE::selectGroup(const QString& code)
{
    // An empty code skips the search because findData would match the blank entry and report a
    // group as found. An unknown code selects the blank entry too, and both cases return false.
    const int i = code.isEmpty() ? -1 : LookupGroup->findData(code);
    LookupGroup->setCurrentIndex(i < 0 ? 0 : i);
    return i >= 0;
}

QString TFGroupItem_NE::selectedGroup() const
{
    return LookupGroup->currentData().toString();
}

void TFGroupItem_NE::FormShow()
{
    Image1->setVisible(true);
    // A group has no parent, so the group row is hidden and the cursor goes straight to the name.
    if (FormType == ft_NewGroup) {
        NameCaption->setText(u"نام گروه :"_s);
        HintLabel->setText(u"براي اين سيستم ميتوان 100 گروه کالا ايجاد نمود"_s);
        KindLabel->setText(u"گروه کالا"_s);
        GroupCaption->setVisible(false);
        LookupGroup->setVisible(false);
        cxGIName->setFocus();
        return;
    }
    HintLabel->setText(u"هر گروه کالا ميتوان 1000 بخش مجزا داشته باشد"_s);
    NameCaption->setText(u"نام بخش :"_s);
    KindLabel->setText(u"بخش کالا"_s);
    GroupCaption->setVisible(true);
    LookupGroup->setVisible(true);
    // Opens the list only when a group is still missing and may be chosen. With a preset group, or
    // with the box disabled for a rename, the name gets the focus, fully selected so that typing
    // replaces it.
    if (LookupGroup->isEnabled() && selectedGroup().isEmpty()) {
        dropDown(LookupGroup);
    } else {
        cxGIName->setFocus();
        cxGIName->selectAll();
    }
}

int TFGroupItem_NE::showModal()
{
    // Has to come after the caller has set FormType, the group and the enabled state, since
    // FormShow lays out the dialog from them; that is why it is not done in the constructor.
    FormShow();
    return ModalRunner::exec(*this);
}

void TFGroupItem_NE::proposeGroupCode()
{
    QString text;
    // Starts from the present proposal; cancelling leaves it unchanged.
    if (!InputTextBox(font(), u"پيشنهاد کد گروه"_s, u"کد گروه مرود نظر حود را پيشنهاد دهيد؟"_s, NewGCode,
                      text))
        return;
    NewGCode = text.trimmed();
    ShowInfoMessage(NewGCode);
    // For an empty text or one such as 1a, toInt reports failure and returns 0, so the flag is
    // what tells "not a number" from a real number.
    bool numeric = false;
    const int code = NewGCode.toInt(&numeric);
    if (!numeric) {
        ShowInfoMessage(u"کد گروه حتماً بايد از رقم تشکيل شده باشد"_s);
        return;
    }
    // Two-digit codes only: 9 and 100 get the message, while 10 and 99 go on to the label.
    if (code < 10 || code >= 100) {
        ShowInfoMessage(u"کد گروه حتماً بايد بين 10 تا 99 باشد"_s);
        return;
    }
    ProposalLabel->setText(u"کد پيشنهادي جهت گروه : %1"_s.arg(NewGCode));
    cxGIName->setFocus();
}

void TFGroupItem_NE::confirmClick()
{
    // A section needs a parent group and a name, checked in that order. It leaves through its own
    // done(1), so the code rules for groups below never apply to it.
    if (FormType == ft_NewItem) {
        if (selectedGroup().isEmpty()) {
            refuse(u"ابتدا گروه کالا را انتخاب نماييد"_s, LookupGroup);
            dropDown(LookupGroup);
            return;
        }
        if (cxGIName->text().trimmed().isEmpty()) {
            refuse(u"نام بخش کالا جديد را وارد نماييد"_s, cxGIName);
            return;
        }
        done(1);
        return;
    }
    // Spaces alone do not count as a name; the save functions trim it in the same way.
    if (cxGIName->text().trimmed().isEmpty()) {
        refuse(u"نام گروه جديد را وارد نماييد"_s, cxGIName);
        return;
    }
    if (OutletWithHeadOffice) {
        // At such an outlet a proposal of 94 is refused, while 95 goes on to done(1).
        if (!NewGCode.trimmed().isEmpty()) {
            // A proposal that is not a number cannot be above 94 either.
            bool numeric = false;
            const int code = NewGCode.trimmed().toInt(&numeric);
            if (!numeric || code <= 94) {
                refuse(u"کد پیشنهادی  باید از 95 بزرگتر باشد ."_s, cxGIName);
                return;
            }
        } else {
            TMSQuery q(ActiveYearConnection());
            // Reads top-level groups only; the missing parent may be stored as NULL, as an empty
            // text or as '0', so all three are accepted.
            q.setSqlText(uR"sql(
                    SELECT GI_Code FROM GI_Kala WHERE GI_Lvl = 1 AND (GI_PCode IS NULL OR GI_PCode = '' OR
                    GI_PCode = '0'))sql"_s);
            q.open();
            // The maximum is taken over numbers, and a code that is not numeric counts as 0. With
            // 40 as the greatest code, 41 is not above 94, so 95 is proposed; an empty table ends
            // the same way. With 95 as the greatest, 96 is above 94 and the proposal stays empty,
            // leaving the number to the database.
            int greatest = 0;
            for (q.first(); !q.eof(); q.next())
                greatest = std::max(greatest, q.fieldByName(u"GI_Code"_s).asString().toInt());
            // The head office's groups hold the codes below 95.
            if (greatest + 1 <= 94)
                NewGCode = u"95"_s;
        }
    }
    done(1);
}

QString TFGroupItem_NE::closeCheckText() const
{
    // For a section the chosen group is what gets reported, not the typed name.
    return FormType == ft_NewGroup ? cxGIName->text() : selectedGroup();
}

bool TFGroupItem_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == KindLabel && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The test is a bit mask, so Ctrl may be held together with other modifiers. The form type
        // is not looked at; a proposal made while entering a section has no effect, because
        // saveNewSection does not read it.
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
            proposeGroupCode();
            return true;
        }
    }
    return EntryDialog::eventFilter(watched, event);
}

namespace
{

// A server error of a group or section creation is told by the constraint it names, both messages when it
// names both; the call has logged it.
void showCreationError(const engine::EngineError& e, const QString& duplicateNameMessage)
{
    if (ErrorNames(e, u"PK_GI_Kala"_s))
        ShowInfoMessage(u"کد نمي توان تکراري باشد"_s);
    if (ErrorNames(e, u"IX_GI_Kala"_s))
        ShowInfoMessage(duplicateNameMessage);
}

// Codes no table lists show nothing.
const Refusals<>& newGroupRefusals()
{
    using namespace server::goods;
    // One shared table, built on first use. Only GroupCreated counts as success, and the new code
    // is read from the output in that case alone.
    static const Refusals<> refusals{
        {
            {GroupCodesExhausted, u"کد گروه بيشتر از 100 شده است شما ديگر نمي توانيد گروه کالا ايجاد کنيد"_s},
            {GroupCreateError, u"بروز خطا در هنگام ايجاد کد جديد"_s},
        },
        {},
        [](int code) { return code == GroupCreated; },
    };
    return refusals;
}

const Refusals<>& newSectionRefusals()
{
    using namespace server::goods;
    // The same scheme for sections, with an extra refusal for a parent group that the procedure
    // does not accept.
    static const Refusals<> refusals{
        {
            {SectionBadGroup, u"کد گروهي که ميخواهيد بخش مورد نظر را در آن ايجاد نماييد اشتباه است"_s},
            {SectionCodesExhausted, u"براي هر گروه تنها ميتوان 1000 بخش ايجاد نمود"_s},
            {SectionCreateError, u"بروز خطا در هنگام ايجاد کد جديد"_s},
        },
        {},
        [](int code) { return code == SectionCreated; },
    };
    return refusals;
}

// Runs a group or section creation and shows how it went (nothing for a code no table lists).
GroupSaveResult runCreation(const ServerCall& call, const Refusals<>& refusals,
                            const QString& duplicateNameMessage, const QString& createdMessage)
{
    // The result tells three endings apart: databaseError set, a return code without a new code,
    // or a return code with one. A non-empty newCode therefore means that something was created.
    GroupSaveResult out;
    const auto outcome = CallServer(call, refusals);
    if (outcome.failed()) {
        // The error object is dereferenced on this branch only, after failed() has said that there
        // was a database error. The refusal texts are not used here; the message depends on the
        // violated constraint.
        showCreationError(*outcome.error, duplicateNameMessage);
        out.databaseError = true;
        return out;
    }
    // Kept for refusals too, because TFGroupItem compares it with its own success code after
    // reloading the tree.
    out.returnValue = outcome.returnValue();
    if (outcome.succeeded()) {
        out.newCode = outcome.output(u"NewCode"_s).toString();
        ShowInfoMessage(createdMessage);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    return out;
}

} // namespace

GroupSaveResult saveNewGroup(const TFGroupItem_NE& dialog, const QString& formName, bool passProposal)
{
    // A proposal reaches the procedure only if the caller allows it and it is not blank: with 95
    // entered, passProposal true sends 95 and false sends a null. NewCode works in both
    // directions, since runCreation reads the code actually given from the same parameter.
    const QString proposal = dialog.NewGCode.trimmed();
    const engine::Params params{
        {u"GI_Name"_s, dialog.cxGIName->text().trimmed()},
        {u"Readonly"_s, false},
        {u"NewCode"_s, passProposal && !proposal.isEmpty() ? QVariant(proposal) : QVariant()},
        {u"GI_Pic"_s, dialog.Image1->blobParam()},
        {u"GI_PicType"_s, dialog.Image1->typeParam()},
    };
    return runCreation({formName, u"New_Kala_Group;1"_s, params}, newGroupRefusals(),
                       u"گروه نمي توان نام تکراري داشته باشند"_s, u"گروه جديد ايجاد شد"_s);
}

GroupSaveResult saveNewSection(const TFGroupItem_NE& dialog, const QString& formName)
{
    // The parent code comes from the combo box as it stood at OK. NewCode goes in as null, so a
    // section code is never proposed, only read back. The names of the parameters differ from
    // those of the group procedure and must match the procedure called.
    const engine::Params params{
        {u"KG_Code"_s, dialog.selectedGroup()},
        {u"KI_Name"_s, dialog.cxGIName->text().trimmed()},
        {u"NewCode"_s, QVariant()},
        {u"KI_Pic"_s, dialog.Image1->blobParam()},
        {u"KI_PicType"_s, dialog.Image1->typeParam()},
    };
    return runCreation({formName, u"New_Kala_Item;1"_s, params}, newSectionRefusals(),
                       u" بخش نمي توان نام تکراري داشته باشند"_s, u"کد بخش ايجاد شد"_s);
}

QString CreateGroupFromGoodsDialog(QWidget* owner)
{
    // An empty result covers every way of not creating a group: no right, a cancelled dialog, a
    // refusal or a database error. The caller need not show anything for the last two, as
    // runCreation handles their messages.
    if (!checkGoodsRight(GoodsOperation::GroupCreate))
        return {};
    TFGroupItem_NE dialog(owner);
    dialog.FormType = ft_NewGroup;
    if (dialog.showModal() != 1)
        return {};
    // The database numbers the group; at an outlet with a head office the dialog's "95" is passed, or the
    // database would number it below 95 and the goods dialog, which lists only the outlet's own groups,
    // would hide the group just made.
    return saveNewGroup(dialog, u"FKala_NE"_s, dialog.OutletWithHeadOffice).newCode;
}

QString CreateSectionFromGoodsDialog(QWidget* owner, const QString& groupCode)
{
    if (!checkGoodsRight(GoodsOperation::GroupCreate))
        return {};
    // Checked before the dialog opens, so the user is sent back to choose a group first.
    if (groupCode.trimmed().isEmpty()) {
        ShowInfoMessage(u"ابتدا گروه کالا را انتخاب کنيد"_s);
        return {};
    }
    TFGroupItem_NE dialog(owner);
    dialog.FormType = ft_NewItem;
    // Trimmed, because selectGroup looks for the stored code and surrounding spaces would prevent
    // the match. The group box stays enabled here, so the user can still switch, and the section
    // returned may belong to another group than groupCode.
    dialog.selectGroup(groupCode.trimmed());
    if (dialog.showModal() != 1)
        return {};
    return saveNewSection(dialog, u"FKala_NE"_s).newCode;
}

} // namespace goods
