/*
 * Shows the active company's details in read-only boxes and opens the edit dialog for them. A show
 * event leads to FormShow, which reads the Company row through the shared FDM0->MSQuery1 and fills
 * the boxes and the logo. F4 and the edit button both go to B_EditClick, which runs TFCo_NE, has
 * it save on acceptance and then reads the row again, so the boxes show what was stored.
 */
#include "UCo.h"

#include "UCo_NE.h"

#include "base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

TFCo::TFCo(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FCo"_s);
    setWindowTitle(u"مشخصات شرکت دارنده برنامه"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing or rejecting the dialog deletes it, so it must be created with new, and a pointer to
    // it is dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const auto field = [this, form](const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        form->addRow(caption, e);
        return e;
    };
    E_Name = field(u"نام شرکت :"_s);
    E_Tax = field(u"شماره اقتصادي:"_s);
    E_Tel1 = field(u"تلفـــــن 1:"_s);
    E_Tel2 = field(u"تلفـــــن 2:"_s);
    E_Fax = field(u"تلفن / فاکس :"_s);
    E_Address = field(u"نشانـي :"_s);
    E_Www = field(u"وب سايت :"_s);
    E_Email = field(u"پست الکترونيک :"_s);
    for (QLineEdit* e : {E_Www, E_Email})
        e->setLayoutDirection(Qt::LeftToRight);
    IM_Logo = new QLabel(this);
    IM_Logo->setFixedSize(120, 80);
    IM_Logo->setScaledContents(true);
    form->addRow(IM_Logo);
    B_Edit = new QPushButton(u"اصلاح    F4"_s, this);
    B_Close = new QPushButton(u"بازگشت    Esc"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Close);
    buttons->addWidget(B_Edit);
    layout->addLayout(buttons);
    connect(B_Edit, &QPushButton::clicked, this, &TFCo::B_EditClick);
    connect(B_Close, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for its title in the window's frame and for the company's name and address in the boxes.
    setMinimumWidth(std::max(420, fontMetrics().horizontalAdvance(windowTitle()) + 160));
}

TFCo::~TFCo()
{
    // The global is cleared only when it names this object, so another dialog registered there is
    // kept.
    if (FCo == this)
        FCo = nullptr;
}

void TFCo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFCo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4) {
        B_EditClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFCo::FormShow()
{
    // The query object is shared: an earlier user's result and parameters are dropped first, and
    // it is closed again once the fields are copied.
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.clearParams();
    q.setSqlText(uR"sql(
        SELECT Co_Name, Co_TaxCode, Co_Tel1, Co_Tel2, Co_Fax, Co_Add1, Co_www, Co_Email,
        Co_Logo FROM Company WHERE Co_Id = :Co_Id)sql"_s);
    q.setParam(u"Co_Id"_s, FDM0->Active_Co_Id);
    q.open();
    const std::pair<QLineEdit*, const char*> fields[] = {
        {E_Name, "Co_Name"}, {E_Tax, "Co_TaxCode"},  {E_Tel1, "Co_Tel1"}, {E_Tel2, "Co_Tel2"},
        {E_Fax, "Co_Fax"},   {E_Address, "Co_Add1"}, {E_Www, "Co_www"},   {E_Email, "Co_Email"}};
    for (const auto& [edit, column] : fields)
        edit->setText(q.fieldByName(QLatin1String(column)).asString());
    const FieldValue logo = q.fieldByName(u"Co_Logo"_s);
    IM_Logo->clear();
    // clear() above has removed the previous picture, so a null logo leaves the label empty.
    if (!logo.isNull())
        IM_Logo->setPixmap(QPixmap::fromImage(QImage::fromData(logo.value().toByteArray())));
    q.close();
}

void TFCo::B_EditClick()
{
    TFCo_NE edit(this);
    edit.SelectEditCompanyPage();
    try {
        // Load comes before exec and save after it, as LoadCompany also sets the logo state that
        // SaveCompany consults. A cancelled dialog returns without writing; an exception from
        // loading or saving is logged and answered with one general message.
        edit.LoadCompany(FDM0->Active_Co_Id);
        if (ModalRunner::exec(edit) != QDialog::Accepted)
            return;
        edit.SaveCompany(FDM0->Active_Co_Id);
        FormShow();
    } catch (const std::exception& e) {
        LogFormError(edit.objectName(), e);
        ShowInfoMessage(DbOperationErrorText());
    }
}
