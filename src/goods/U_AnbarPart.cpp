#include "U_AnbarPart.h"

#include "GoodsRights.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"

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

namespace goods
{

namespace
{

const QString kAnbarPartForm = QStringLiteral("F_AnbarPart");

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
    setObjectName(QStringLiteral("F_AnbarPart_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    auto* layout = new QVBoxLayout(this);
    LbAnbarName = new QLabel(anbarName, this);
    LbAnbarName->setObjectName(QStringLiteral("LbAnbarName"));
    layout->addWidget(LbAnbarName);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    m_sectionPage = new QWidget(Pages);
    auto* sectionLayout = new QVBoxLayout(m_sectionPage);
    auto* sectionFields = new QFormLayout;
    EdSectionName = new QLineEdit(m_sectionPage);
    EdSectionName->setObjectName(QStringLiteral("EdSectionName"));
    sectionFields->addRow(new QLabel(QStringLiteral("نـــــــام  :"), m_sectionPage), EdSectionName);
    sectionLayout->addLayout(sectionFields);
    auto* sectionButtons = new QHBoxLayout;
    BtnSectionOk =
        button(m_sectionPage, sectionButtons, QStringLiteral("BtnSectionOk"), QStringLiteral("ثبت  Ctrl+S"));
    auto* sectionCancel =
        button(m_sectionPage, sectionButtons, QStringLiteral("BtnSectionCancel"), QStringLiteral("انصراف"));
    sectionLayout->addLayout(sectionButtons);
    Pages->addWidget(m_sectionPage);

    m_shelfPage = new QWidget(Pages);
    auto* shelfLayout = new QVBoxLayout(m_shelfPage);
    auto* shelfFields = new QFormLayout;
    LookupSection = new QComboBox(m_shelfPage);
    LookupSection->setObjectName(QStringLiteral("LookupSection"));
    EdShelfName = new QLineEdit(m_shelfPage);
    EdShelfName->setObjectName(QStringLiteral("EdShelfName"));
    shelfFields->addRow(new QLabel(QStringLiteral("انتخاب بخش:"), m_shelfPage), LookupSection);
    shelfFields->addRow(new QLabel(QStringLiteral("نـــــام قفسه :"), m_shelfPage), EdShelfName);
    shelfLayout->addLayout(shelfFields);
    auto* shelfButtons = new QHBoxLayout;
    BtnShelfOk =
        button(m_shelfPage, shelfButtons, QStringLiteral("BtnShelfOk"), QStringLiteral("ثبت   Ctrl+S"));
    auto* shelfCancel =
        button(m_shelfPage, shelfButtons, QStringLiteral("BtnShelfCancel"), QStringLiteral("انصراف"));
    shelfLayout->addLayout(shelfButtons);
    Pages->addWidget(m_shelfPage);

    // The sections of this warehouse, for a shelf.
    TMSQuery q(yearConnection());
    q.setSqlText(
        QStringLiteral("Select * From AnbarPart where (A_Code=:Code) And (AP_Under is null) ORDER BY AP_ID"));
    q.setParam(QStringLiteral("Code"), anbarId);
    q.open();
    LookupSection->addItem(QString(), QVariant());
    for (q.first(); !q.eof(); q.next())
        LookupSection->addItem(q.fieldByName(QStringLiteral("AP_Name")).asString() + QStringLiteral("  -  ") +
                                   q.fieldByName(QStringLiteral("AP_ID")).asString(),
                               q.fieldByName(QStringLiteral("AP_ID")).asInteger());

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
        refuse(QStringLiteral("نام بخش انبار را وارد كنيد."), EdSectionName);
        return;
    }
    done(1);
}

void TF_AnbarPart_NE::confirmShelf()
{
    if (selectedSection().isNull()) {
        refuse(QStringLiteral("بخش مورد نظر را انتخاب كنيد"), LookupSection);
        return;
    }
    if (EdShelfName->text().isEmpty()) {
        refuse(QStringLiteral("نام قفسه را وارد كنيد"), EdShelfName);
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
    LbHeading->setObjectName(QStringLiteral("LbHeading"));
    Tree = new GoodsTree(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setColumns({{QStringLiteral("AP_ID"), QStringLiteral("كد بخش")},
                      {QStringLiteral("AP_Name"), QStringLiteral("نام بخش")}});
    ManageBar = new QWidget(this);
    auto* manage = new QHBoxLayout(ManageBar);
    auto* newButton = button(ManageBar, manage, QStringLiteral("BtnNew"), QStringLiteral("جدید  F2"));
    auto* menu = new QMenu(newButton);
    menu->addAction(QStringLiteral(" ايجاد بخش "), this, &TF_AnbarPart::NewSectionClick);
    menu->addAction(QStringLiteral("ايجاد قفسه "), this, &TF_AnbarPart::NewShelfClick);
    newButton->setMenu(menu);
    connect(button(ManageBar, manage, QStringLiteral("BtnDelete"), QStringLiteral("حذف   F3")),
            &QPushButton::clicked, this, &TF_AnbarPart::DeleteClick);
    connect(button(ManageBar, manage, QStringLiteral("BtnEdit"), QStringLiteral("اصلاح   F4")),
            &QPushButton::clicked, this, &TF_AnbarPart::EditClick);
    connect(button(ManageBar, manage, QStringLiteral("BtnBack"), QStringLiteral("بازگشت   Esc")),
            &QPushButton::clicked, this, &QDialog::reject);
    SelectBar = new QWidget(this);
    auto* select = new QHBoxLayout(SelectBar);
    connect(button(SelectBar, select, QStringLiteral("BtnSelect"), QStringLiteral("انتخـــــــــاب")),
            &QPushButton::clicked, this, &TF_AnbarPart::SelectClick);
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
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("select * from AnbarPart where A_Code = :Code ORDER BY AP_ID"));
    q.setParam(QStringLiteral("Code"), AnbarId);
    q.open();
    const QVariant current = Tree->currentValue(QStringLiteral("AP_ID"));
    Tree->load(q.rows(), QStringLiteral("AP_ID"), QStringLiteral("AP_Under"));
    if (!current.isNull())
        Tree->locate(QStringLiteral("AP_ID"), current);
}

void TF_AnbarPart::SelectClick()
{
    if (Tree->data().isEmpty()) {
        ShowInfoMessage(QStringLiteral("داده اي براي انتخاب وجود ندارد"));
        return;
    }
    if (KindForm == K_Assign && Tree->currentValue(QStringLiteral("AP_HasChild")).toBool()) {
        ShowInfoMessage(
            QStringLiteral("بخش انتخابي شما داراي قفسه است . بايد يكي از قفسه ها را انتخاب كنيد"));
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
        dialog.selectSection(Tree->currentValue(QStringLiteral("AP_ID")));
    } else {
        dialog.showSectionPage();
    }
    if (dialog.showModal() != 1)
        return;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_AnbarPart;1"));
    sp.setParam(QStringLiteral("A_Code"), AnbarId);
    sp.setParam(QStringLiteral("AP_Name"), shelf ? dialog.EdShelfName->text() : dialog.EdSectionName->text());
    sp.setParam(QStringLiteral("AP_Parent"), shelf ? QVariant(dialog.selectedSection().toInt()) : QVariant());
    sp.execProc(); // a server error here reaches the application's handler
    switch (sp.returnValue()) {
    case 1:
        ShowInfoMessage(shelf ? QStringLiteral("ايجاد قفسه با موفقيت انجام شد")
                              : QStringLiteral("ايجاد بخش با موفقيت انجام شد"));
        refreshTree();
        break;
    case -2:
        ShowInfoMessage(shelf ? QStringLiteral("در يك انبار نام قفسه نمي تواند تكراري باشد")
                              : QStringLiteral("در يك انبار نام بخش نمي تواند تكراري باشد"));
        break;
    case -1:
        ShowInfoMessage(shelf ? QStringLiteral("ايجاد قفسه با اشكال مواجه شد")
                              : QStringLiteral("ايجاد بخش با اشكال مواجه شد"));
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
        ShowInfoMessage(QStringLiteral("هيچ داده اي براي اصلاح وجود ندارد"));
        return;
    }
    const QVariant id = Tree->currentValue(QStringLiteral("AP_ID"));
    const QVariant under = Tree->currentValue(QStringLiteral("AP_Under"));
    TF_AnbarPart_NE dialog(AnbarId, AnbarName, this);
    const bool shelf = !under.isNull();
    if (shelf) {
        dialog.showShelfPage();
        dialog.selectSection(under);
        dialog.LookupSection->setEnabled(false); // a shelf stays in its section
        dialog.EdShelfName->setText(Tree->currentValue(QStringLiteral("AP_Name")).toString());
    } else {
        dialog.showSectionPage();
        dialog.EdSectionName->setText(Tree->currentValue(QStringLiteral("AP_Name")).toString());
    }
    if (dialog.showModal() != 1)
        return;
    TMSQuery& q = *FDM1->TmpQuery;
    q.close();
    q.setSqlText(QStringLiteral("Update AnbarPart set AP_Name=:Name where AP_ID=:ID"));
    q.setParam(QStringLiteral("Name"), shelf ? dialog.EdShelfName->text() : dialog.EdSectionName->text());
    q.setParam(QStringLiteral("ID"), id);
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(kAnbarPartForm, e);
        if (ErrorNames(e, QStringLiteral("IX_AnbarPart")))
            ShowInfoMessage(QStringLiteral("نام بخش يا قفسه نمي تواند تكراري باشد\n") +
                            (e.nativeCode().isEmpty() ? QStringLiteral("0") : e.nativeCode()));
        q.clearParams();
        refreshTree();
        return;
    }
    q.clearParams();
    ShowInfoMessage(QStringLiteral("اصلاح با موفقيت انجام شد"));
    refreshTree();
}

void TF_AnbarPart::DeleteClick()
{
    if (!checkGoodsRight(GoodsOperation::PartDelete))
        return;
    if (Tree->data().isEmpty() || !Tree->hasCurrent()) {
        ShowInfoMessage(QStringLiteral("هيچ داده اي براي حذف وجود ندارد"));
        return;
    }
    if (AskMessage(QStringLiteral("آيا مطمئن به حذف  هستيد ?"), MsgWarning, MbYesNo) != MrYes)
        return;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Del_AnbarPart;1"));
    sp.setParam(QStringLiteral("AP_ID"), Tree->currentValue(QStringLiteral("AP_ID")).toInt());
    sp.execProc(); // a server error here reaches the application's handler
    switch (sp.returnValue()) {
    case 1:
        ShowInfoMessage(QStringLiteral("عمل حذف با موفقيت انجام شد"));
        refreshTree();
        break;
    case -1:
        ShowInfoMessage(QStringLiteral("عمل حذف با مشكل مواجه شد"));
        break;
    case -2:
        ShowInfoMessage(QStringLiteral("از اين قفسه در انبار استفاده شده است و شما قادر به حذف نمي باشيد "));
        break;
    case -3:
        ShowInfoMessage(
            QStringLiteral("براي حذف اين غرفه ابتدا بايد قفسه هاي تعديف شده براي آن را حذف كنيد"));
        break;
    default:
        break;
    }
}

} // namespace goods
