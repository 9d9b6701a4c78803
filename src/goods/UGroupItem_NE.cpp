#include "UGroupItem_NE.h"

#include "GoodsRights.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"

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

namespace goods
{

bool outletWorksWithHeadOffice()
{
    return EditionIs(QStringLiteral("OUTLET"));
}

TFGroupItem_NE::TFGroupItem_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(QStringLiteral("FGroupItem_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    auto* layout = new QVBoxLayout(this);
    KindLabel = new QLabel(QStringLiteral("گروه کالا :"), this);
    KindLabel->setObjectName(QStringLiteral("KindLabel"));
    KindLabel->installEventFilter(this);
    ProposalLabel = new QLabel(this);
    ProposalLabel->setObjectName(QStringLiteral("ProposalLabel"));
    HintLabel = new QLabel(this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    auto* fields = new QFormLayout;
    GroupCaption = new QLabel(QStringLiteral("گروه کالا :"), this);
    LookupGroup = new QComboBox(this);
    LookupGroup->setObjectName(QStringLiteral("LookupGroup"));
    NameCaption = new QLabel(QStringLiteral("نام گروه :"), this);
    cxGIName = new QLineEdit(this);
    cxGIName->setObjectName(QStringLiteral("cxGIName"));
    cxGIName->setMaxLength(50);
    cxGIName->setLayoutDirection(Qt::RightToLeft);
    fields->addRow(GroupCaption, LookupGroup);
    fields->addRow(NameCaption, cxGIName);
    Image1 = new PictureBox(this);
    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(QStringLiteral("تاييد    Ctrl+S"), this);
    dxButton2->setObjectName(QStringLiteral("dxButton2"));
    dxButton1 = new QPushButton(QStringLiteral("انصراف    Esc"), this);
    dxButton1->setObjectName(QStringLiteral("dxButton1"));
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
    connect(LookupGroup, qOverload<int>(&QComboBox::activated), cxGIName, qOverload<>(&QWidget::setFocus));
    loadGroups();
}

void TFGroupItem_NE::loadGroups()
{
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code"));
    q.open();
    LookupGroup->clear();
    LookupGroup->addItem(QString(), QString());
    for (q.first(); !q.eof(); q.next()) {
        const QString code = q.fieldByName(QStringLiteral("GI_Code")).asString();
        LookupGroup->addItem(
            q.fieldByName(QStringLiteral("GI_Name")).asString() + QStringLiteral("  -  ") + code, code);
    }
}

bool TFGroupItem_NE::selectGroup(const QString& code)
{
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
    if (FormType == ft_NewGroup) {
        NameCaption->setText(QStringLiteral("نام گروه :"));
        HintLabel->setText(QStringLiteral("براي اين سيستم ميتوان 100 گروه کالا ايجاد نمود"));
        KindLabel->setText(QStringLiteral("گروه کالا"));
        GroupCaption->setVisible(false);
        LookupGroup->setVisible(false);
        cxGIName->setFocus();
        return;
    }
    HintLabel->setText(QStringLiteral("هر گروه کالا ميتوان 1000 بخش مجزا داشته باشد"));
    NameCaption->setText(QStringLiteral("نام بخش :"));
    KindLabel->setText(QStringLiteral("بخش کالا"));
    GroupCaption->setVisible(true);
    LookupGroup->setVisible(true);
    if (LookupGroup->isEnabled() && selectedGroup().isEmpty()) {
        dropDown(LookupGroup);
    } else {
        cxGIName->setFocus();
        cxGIName->selectAll();
    }
}

int TFGroupItem_NE::showModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

void TFGroupItem_NE::proposeGroupCode()
{
    QString text;
    if (!InputTextBox(font(), QStringLiteral("پيشنهاد کد گروه"),
                      QStringLiteral("کد گروه مرود نظر حود را پيشنهاد دهيد؟"), NewGCode, text))
        return;
    NewGCode = text.trimmed();
    ShowInfoMessage(NewGCode);
    bool numeric = false;
    const int code = NewGCode.toInt(&numeric);
    if (!numeric) {
        ShowInfoMessage(QStringLiteral("کد گروه حتماً بايد از رقم تشکيل شده باشد"));
        return;
    }
    if (code < 10 || code >= 100) {
        ShowInfoMessage(QStringLiteral("کد گروه حتماً بايد بين 10 تا 99 باشد"));
        return;
    }
    ProposalLabel->setText(QStringLiteral("کد پيشنهادي جهت گروه : %1").arg(NewGCode));
    cxGIName->setFocus();
}

void TFGroupItem_NE::confirmClick()
{
    if (FormType == ft_NewItem) {
        if (selectedGroup().isEmpty()) {
            refuse(QStringLiteral("ابتدا گروه کالا را انتخاب نماييد"), LookupGroup);
            dropDown(LookupGroup);
            return;
        }
        if (cxGIName->text().trimmed().isEmpty()) {
            refuse(QStringLiteral("نام بخش کالا جديد را وارد نماييد"), cxGIName);
            return;
        }
        done(1);
        return;
    }
    if (cxGIName->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("نام گروه جديد را وارد نماييد"), cxGIName);
        return;
    }
    if (OutletWithHeadOffice) {
        if (!NewGCode.trimmed().isEmpty()) {
            // A proposal that is not a number cannot be above 94 either.
            bool numeric = false;
            const int code = NewGCode.trimmed().toInt(&numeric);
            if (!numeric || code <= 94) {
                refuse(QStringLiteral("کد پیشنهادی  باید از 95 بزرگتر باشد ."), cxGIName);
                return;
            }
        } else {
            TMSQuery q(yearConnection());
            q.setSqlText(QStringLiteral(
                "SELECT GI_Code FROM GI_Kala WHERE GI_Lvl = 1 AND (GI_PCode IS NULL OR GI_PCode = '' OR "
                "GI_PCode = '0')"));
            q.open();
            int greatest = 0;
            for (q.first(); !q.eof(); q.next())
                greatest = std::max(greatest, q.fieldByName(QStringLiteral("GI_Code")).asString().toInt());
            // The head office's groups hold the codes below 95.
            if (greatest + 1 <= 94)
                NewGCode = QStringLiteral("95");
        }
    }
    done(1);
}

QString TFGroupItem_NE::closeCheckText() const
{
    return FormType == ft_NewGroup ? cxGIName->text() : selectedGroup();
}

bool TFGroupItem_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == KindLabel && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
            proposeGroupCode();
            return true;
        }
    }
    return EntryDialog::eventFilter(watched, event);
}

namespace
{

// Runs a group or section creation; a server error is logged and told by the constraint it names (both
// messages when it names both), and answers false.
bool runCreation(TMSStoredProc& sp, const QString& formName, const QString& duplicateNameMessage, GroupSaveResult& out)
{
    try {
        sp.execProc();
        return true;
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        if (ErrorNames(e, QStringLiteral("PK_GI_Kala")))
            ShowInfoMessage(QStringLiteral("کد نمي توان تکراري باشد"));
        if (ErrorNames(e, QStringLiteral("IX_GI_Kala")))
            ShowInfoMessage(duplicateNameMessage);
        out.databaseError = true;
        return false;
    }
}

} // namespace

GroupSaveResult saveNewGroup(const TFGroupItem_NE& dialog, const QString& formName, bool passProposal)
{
    GroupSaveResult out;
    const QString proposal = dialog.NewGCode.trimmed();
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_Kala_Group;1"));
    sp.setParam(QStringLiteral("GI_Name"), dialog.cxGIName->text().trimmed());
    sp.setParam(QStringLiteral("Readonly"), false);
    sp.setParam(QStringLiteral("NewCode"),
                passProposal && !proposal.isEmpty() ? QVariant(proposal) : QVariant());
    sp.setParam(QStringLiteral("GI_Pic"), dialog.Image1->blobParam());
    sp.setParam(QStringLiteral("GI_PicType"), dialog.Image1->typeParam());
    if (!runCreation(sp, formName, QStringLiteral("گروه نمي توان نام تکراري داشته باشند"), out))
        return out;
    out.returnValue = sp.returnValue();
    switch (out.returnValue) {
    case -1:
        ShowInfoMessage(
            QStringLiteral("کد گروه بيشتر از 100 شده است شما ديگر نمي توانيد گروه کالا ايجاد کنيد"));
        break;
    case -2:
        ShowInfoMessage(QStringLiteral("بروز خطا در هنگام ايجاد کد جديد"));
        break;
    case 1:
        out.newCode = sp.output(QStringLiteral("NewCode")).toString();
        ShowInfoMessage(QStringLiteral("گروه جديد ايجاد شد"));
        break;
    default:
        break;
    }
    return out;
}

GroupSaveResult saveNewSection(const TFGroupItem_NE& dialog, const QString& formName)
{
    GroupSaveResult out;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_Kala_Item;1"));
    sp.setParam(QStringLiteral("KG_Code"), dialog.selectedGroup());
    sp.setParam(QStringLiteral("KI_Name"), dialog.cxGIName->text().trimmed());
    sp.setParam(QStringLiteral("NewCode"), QVariant());
    sp.setParam(QStringLiteral("KI_Pic"), dialog.Image1->blobParam());
    sp.setParam(QStringLiteral("KI_PicType"), dialog.Image1->typeParam());
    if (!runCreation(sp, formName, QStringLiteral(" بخش نمي توان نام تکراري داشته باشند"), out))
        return out;
    out.returnValue = sp.returnValue();
    switch (out.returnValue) {
    case -1:
        ShowInfoMessage(QStringLiteral("کد گروهي که ميخواهيد بخش مورد نظر را در آن ايجاد نماييد اشتباه است"));
        break;
    case -2:
        ShowInfoMessage(QStringLiteral("براي هر گروه تنها ميتوان 1000 بخش ايجاد نمود"));
        break;
    case -3:
        ShowInfoMessage(QStringLiteral("بروز خطا در هنگام ايجاد کد جديد"));
        break;
    case 1:
        out.newCode = sp.output(QStringLiteral("NewCode")).toString();
        ShowInfoMessage(QStringLiteral("کد بخش ايجاد شد"));
        break;
    default:
        break;
    }
    return out;
}

QString CreateGroupFromGoodsDialog(QWidget* owner)
{
    if (!checkGoodsRight(GoodsOperation::GroupCreate))
        return {};
    TFGroupItem_NE dialog(owner);
    dialog.FormType = ft_NewGroup;
    if (dialog.showModal() != 1)
        return {};
    // The goods dialog passes no proposed code: the database numbers the group.
    return saveNewGroup(dialog, QStringLiteral("FKala_NE"), false).newCode;
}

QString CreateSectionFromGoodsDialog(QWidget* owner, const QString& groupCode)
{
    if (!checkGoodsRight(GoodsOperation::GroupCreate))
        return {};
    if (groupCode.trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("ابتدا گروه کالا را انتخاب کنيد"));
        return {};
    }
    TFGroupItem_NE dialog(owner);
    dialog.FormType = ft_NewItem;
    dialog.selectGroup(groupCode.trimmed());
    if (dialog.showModal() != 1)
        return {};
    return saveNewSection(dialog, QStringLiteral("FKala_NE")).newCode;
}

} // namespace goods
