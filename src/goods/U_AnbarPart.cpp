#include "U_AnbarPart.h"

#include "GoodsRights.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/WarehouseProcedures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kAnbarPartForm = u"F_AnbarPart"_s;

QPushButton* button(QWidget* parent, QLayout* layout, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

} // namespace

// ---- Entry dialog -----------------------------------------------------------------------------------

TF_AnbarPart_NE::TF_AnbarPart_NE(const QString& anbarId, const QString& anbarName, QWidget* parent)
    : EntryDialog(parent)
{
    setObjectName(u"F_AnbarPart_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح"_s);
    auto* layout = new QVBoxLayout(this);
    LbAnbarName = new QLabel(anbarName, this);
    LbAnbarName->setObjectName(u"LbAnbarName"_s);
    layout->addWidget(LbAnbarName);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    m_sectionPage = new QWidget(Pages);
    auto* sectionLayout = new QVBoxLayout(m_sectionPage);
    auto* sectionFields = new QFormLayout;
    EdSectionName = new QLineEdit(m_sectionPage);
    EdSectionName->setObjectName(u"EdSectionName"_s);
    sectionFields->addRow(new QLabel(u"نـــــــام  :"_s, m_sectionPage), EdSectionName);
    sectionLayout->addLayout(sectionFields);
    auto* sectionButtons = new QHBoxLayout;
    BtnSectionOk = button(m_sectionPage, sectionButtons, u"BtnSectionOk"_s, u"ثبت  Ctrl+S"_s);
    auto* sectionCancel = button(m_sectionPage, sectionButtons, u"BtnSectionCancel"_s, u"انصراف"_s);
    sectionLayout->addLayout(sectionButtons);
    Pages->addWidget(m_sectionPage);

    m_shelfPage = new QWidget(Pages);
    auto* shelfLayout = new QVBoxLayout(m_shelfPage);
    auto* shelfFields = new QFormLayout;
    LookupSection = new QComboBox(m_shelfPage);
    LookupSection->setObjectName(u"LookupSection"_s);
    EdShelfName = new QLineEdit(m_shelfPage);
    EdShelfName->setObjectName(u"EdShelfName"_s);
    shelfFields->addRow(new QLabel(u"انتخاب بخش:"_s, m_shelfPage), LookupSection);
    shelfFields->addRow(new QLabel(u"نـــــام قفسه :"_s, m_shelfPage), EdShelfName);
    shelfLayout->addLayout(shelfFields);
    auto* shelfButtons = new QHBoxLayout;
    BtnShelfOk = button(m_shelfPage, shelfButtons, u"BtnShelfOk"_s, u"ثبت   Ctrl+S"_s);
    auto* shelfCancel = button(m_shelfPage, shelfButtons, u"BtnShelfCancel"_s, u"انصراف"_s);
    shelfLayout->addLayout(shelfButtons);
    Pages->addWidget(m_shelfPage);

    // The sections of this warehouse, for a shelf.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(u"Select * From AnbarPart where (A_Code=:Code) And (AP_Under is null) ORDER BY AP_ID"_s);
    q.setParam(u"Code"_s, anbarId);
    q.open();
    LookupSection->addItem(QString(), QVariant());
    for (q.first(); !q.eof(); q.next())
        LookupSection->addItem(q.fieldByName(u"AP_Name"_s).asString() + u"  -  "_s +
                                   q.fieldByName(u"AP_ID"_s).asString(),
                               q.fieldByName(u"AP_ID"_s).asInteger());

    connect(BtnSectionOk, &QPushButton::clicked, this, &TF_AnbarPart_NE::confirmSection);
    connect(BtnShelfOk, &QPushButton::clicked, this, &TF_AnbarPart_NE::confirmShelf);
    connect(sectionCancel, &QPushButton::clicked, this, &TF_AnbarPart_NE::cancelClick);
    connect(shelfCancel, &QPushButton::clicked, this, &TF_AnbarPart_NE::cancelClick);
    connect(EdSectionName, &QLineEdit::returnPressed, this, [this] {
        if (!EdSectionName->text().isEmpty())
            confirmSection();
    });
    connect(EdShelfName, &QLineEdit::returnPressed, this, [this] {
        if (!EdShelfName->text().isEmpty())
            confirmShelf();
    });
    connect(LookupSection, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!selectedSection().isNull())
            EdShelfName->setFocus();
    });
}

void TF_AnbarPart_NE::showSectionPage()
{
    Pages->setCurrentWidget(m_sectionPage);
}

void TF_AnbarPart_NE::showShelfPage()
{
    Pages->setCurrentWidget(m_shelfPage);
}

bool TF_AnbarPart_NE::onShelfPage() const
{
    return Pages->currentWidget() == m_shelfPage;
}

bool TF_AnbarPart_NE::selectSection(const QVariant& apId)
{
    const int i = apId.isNull() ? -1 : LookupSection->findData(apId.toInt());
    LookupSection->setCurrentIndex(i < 0 ? 0 : i);
    return i >= 0;
}

QVariant TF_AnbarPart_NE::selectedSection() const
{
    return LookupSection->currentData();
}

int TF_AnbarPart_NE::showModal()
{
    if (!onShelfPage())
        EdSectionName->setFocus();
    else if (LookupSection->isEnabled())
        LookupSection->setFocus();
    else
        EdShelfName->setFocus();
    return ModalRunner::exec(*this);
}

// Ctrl+S confirms the page that is shown.
void TF_AnbarPart_NE::confirmClick()
{
    if (onShelfPage())
        confirmShelf();
    else
        confirmSection();
}

void TF_AnbarPart_NE::confirmSection()
{
    if (EdSectionName->text().isEmpty()) {
        refuse(u"نام بخش انبار را وارد كنيد."_s, EdSectionName);
        return;
    }
    done(1);
}

void TF_AnbarPart_NE::confirmShelf()
{
    if (selectedSection().isNull()) {
        refuse(u"بخش مورد نظر را انتخاب كنيد"_s, LookupSection);
        return;
    }
    if (EdShelfName->text().isEmpty()) {
        refuse(u"نام قفسه را وارد كنيد"_s, EdShelfName);
        return;
    }
    done(1);
}

QString TF_AnbarPart_NE::closeCheckText() const
{
    return EdShelfName->text();
}

// ---- Parts tree -------------------------------------------------------------------------------------

TF_AnbarPart::TF_AnbarPart(QWidget* parent) : QDialog(parent)
{
    setObjectName(kAnbarPartForm);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    LbHeading = new QLabel(this);
    LbHeading->setObjectName(u"LbHeading"_s);
    Tree = new GoodsTree(this);
    Tree->setObjectName(u"Tree"_s);
    Tree->setColumns({{u"AP_ID"_s, u"كد بخش"_s}, {u"AP_Name"_s, u"نام بخش"_s}});
    ManageBar = new QWidget(this);
    auto* manage = new QHBoxLayout(ManageBar);
    auto* newButton = button(ManageBar, manage, u"BtnNew"_s, u"جدید  F2"_s);
    auto* menu = new QMenu(newButton);
    menu->addAction(u" ايجاد بخش "_s, this, &TF_AnbarPart::NewSectionClick);
    menu->addAction(u"ايجاد قفسه "_s, this, &TF_AnbarPart::NewShelfClick);
    newButton->setMenu(menu);
    connect(button(ManageBar, manage, u"BtnDelete"_s, u"حذف   F3"_s), &QPushButton::clicked, this,
            &TF_AnbarPart::DeleteClick);
    connect(button(ManageBar, manage, u"BtnEdit"_s, u"اصلاح   F4"_s), &QPushButton::clicked, this,
            &TF_AnbarPart::EditClick);
    connect(button(ManageBar, manage, u"BtnBack"_s, u"بازگشت   Esc"_s), &QPushButton::clicked, this,
            &QDialog::reject);
    SelectBar = new QWidget(this);
    auto* select = new QHBoxLayout(SelectBar);
    connect(button(SelectBar, select, u"BtnSelect"_s, u"انتخـــــــــاب"_s), &QPushButton::clicked, this,
            &TF_AnbarPart::SelectClick);
    layout->addWidget(LbHeading);
    layout->addWidget(Tree, 1);
    layout->addWidget(ManageBar);
    layout->addWidget(SelectBar);
    addFormShortcut(this, QKeySequence(Qt::Key_F2), [this] { NewSectionClick(); });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { NewShelfClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F3), [this] { DeleteClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F4), [this] { EditClick(); });
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (SelectionBar)
            SelectClick();
    });
}

void TF_AnbarPart::FormShow()
{
    LbHeading->setText(AnbarName);
    ManageBar->setVisible(!SelectionBar);
    SelectBar->setVisible(SelectionBar);
    refreshTree();
}

int TF_AnbarPart::showModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

void TF_AnbarPart::refreshTree()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(u"select * from AnbarPart where A_Code = :Code ORDER BY AP_ID"_s);
    q.setParam(u"Code"_s, AnbarId);
    q.open();
    const QVariant current = Tree->currentValue(u"AP_ID"_s);
    Tree->load(q.rows(), u"AP_ID"_s, u"AP_Under"_s);
    if (!current.isNull())
        Tree->locate(u"AP_ID"_s, current);
}

void TF_AnbarPart::SelectClick()
{
    if (Tree->data().isEmpty()) {
        ShowInfoMessage(u"داده اي براي انتخاب وجود ندارد"_s);
        return;
    }
    if (KindForm == K_Assign && Tree->currentValue(u"AP_HasChild"_s).toBool()) {
        ShowInfoMessage(u"بخش انتخابي شما داراي قفسه است . بايد يكي از قفسه ها را انتخاب كنيد"_s);
        return;
    }
    done(1);
}

void TF_AnbarPart::createPart(bool shelf)
{
    if (!checkGoodsRight(GoodsOperation::PartCreate))
        return;
    TF_AnbarPart_NE dialog(AnbarId, AnbarName, this);
    if (shelf) {
        dialog.showShelfPage();
        dialog.selectSection(Tree->currentValue(u"AP_ID"_s));
    } else {
        dialog.showSectionPage();
    }
    if (dialog.showModal() != 1)
        return;
    const auto outcome = RunServerCallOrThrow(
        {{},
         u"New_AnbarPart;1"_s,
         {{u"A_Code"_s, AnbarId},
          {u"AP_Name"_s, shelf ? dialog.EdShelfName->text() : dialog.EdSectionName->text()},
          {u"AP_Parent"_s, shelf ? QVariant(dialog.selectedSection().toInt()) : QVariant()}}});
    if (outcome.abandoned)
        return;
    switch (outcome.returnValue()) {
    case server::goods::AnbarPartCreated:
        ShowInfoMessage(shelf ? u"ايجاد قفسه با موفقيت انجام شد"_s : u"ايجاد بخش با موفقيت انجام شد"_s);
        refreshTree();
        break;
    case server::goods::AnbarPartNameTaken:
        ShowInfoMessage(shelf ? u"در يك انبار نام قفسه نمي تواند تكراري باشد"_s
                              : u"در يك انبار نام بخش نمي تواند تكراري باشد"_s);
        break;
    case server::goods::AnbarPartError:
        ShowInfoMessage(shelf ? u"ايجاد قفسه با اشكال مواجه شد"_s : u"ايجاد بخش با اشكال مواجه شد"_s);
        break;
    default:
        break;
    }
}

void TF_AnbarPart::NewSectionClick()
{
    createPart(false);
}

void TF_AnbarPart::NewShelfClick()
{
    createPart(true);
}

void TF_AnbarPart::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::PartEdit))
        return;
    if (Tree->data().isEmpty() || !Tree->hasCurrent()) {
        ShowInfoMessage(u"هيچ داده اي براي اصلاح وجود ندارد"_s);
        return;
    }
    const QVariant id = Tree->currentValue(u"AP_ID"_s);
    const QVariant under = Tree->currentValue(u"AP_Under"_s);
    TF_AnbarPart_NE dialog(AnbarId, AnbarName, this);
    const bool shelf = !under.isNull();
    if (shelf) {
        dialog.showShelfPage();
        dialog.selectSection(under);
        dialog.LookupSection->setEnabled(false); // a shelf stays in its section
        dialog.EdShelfName->setText(Tree->currentValue(u"AP_Name"_s).toString());
    } else {
        dialog.showSectionPage();
        dialog.EdSectionName->setText(Tree->currentValue(u"AP_Name"_s).toString());
    }
    if (dialog.showModal() != 1)
        return;
    TMSQuery& q = *FDM1->TmpQuery;
    q.close();
    q.setSqlText(u"Update AnbarPart set AP_Name=:Name where AP_ID=:ID"_s);
    q.setParam(u"Name"_s, shelf ? dialog.EdShelfName->text() : dialog.EdSectionName->text());
    q.setParam(u"ID"_s, id);
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(kAnbarPartForm, e);
        if (ErrorNames(e, u"IX_AnbarPart"_s))
            ShowInfoMessage(u"نام بخش يا قفسه نمي تواند تكراري باشد\n"_s +
                            (e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode()));
        q.clearParams();
        refreshTree();
        return;
    }
    q.clearParams();
    ShowInfoMessage(u"اصلاح با موفقيت انجام شد"_s);
    refreshTree();
}

void TF_AnbarPart::DeleteClick()
{
    if (!checkGoodsRight(GoodsOperation::PartDelete))
        return;
    if (Tree->data().isEmpty() || !Tree->hasCurrent()) {
        ShowInfoMessage(u"هيچ داده اي براي حذف وجود ندارد"_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف  هستيد ?"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const auto outcome =
        RunServerCallOrThrow({{}, u"Del_AnbarPart;1"_s, {{u"AP_ID"_s, Tree->currentValue(u"AP_ID"_s).toInt()}}});
    if (outcome.abandoned)
        return;
    switch (outcome.returnValue()) {
    case server::goods::AnbarPartDeleted:
        ShowInfoMessage(u"عمل حذف با موفقيت انجام شد"_s);
        refreshTree();
        break;
    case server::goods::AnbarPartDeleteMissing:
        ShowInfoMessage(u"عمل حذف با مشكل مواجه شد"_s);
        break;
    case server::goods::AnbarPartHoldsGoods:
        ShowInfoMessage(u"از اين قفسه در انبار استفاده شده است و شما قادر به حذف نمي باشيد "_s);
        break;
    case server::goods::AnbarPartHasShelves:
        ShowInfoMessage(u"براي حذف اين غرفه ابتدا بايد قفسه هاي تعديف شده براي آن را حذف كنيد"_s);
        break;
    default:
        break;
    }
}

} // namespace goods
