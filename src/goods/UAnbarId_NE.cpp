/*
 * The dialog that collects a warehouse's name, stock control choice and keeper. It writes no
 * warehouse itself: the caller prefills it, runs showModal, and on a result of 1 reads the values
 * back. The keeper list comes from the active personnel, and a missing person can be created from
 * here through the personnel dialog and a server procedure. After that the list is reloaded with
 * the previous choice kept.
 */
#include "UAnbarId_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kAnbarIdNeForm = u"FAnbarId_NE"_s;

// Three constraints get a message of their own: the code, the accounting codes and the name.
// Anything else shows the shared insert text together with the server's.
QString newPersonnelErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, u"PK_Personal"_s))
        return u"کد پرسنل نمي توان تکراري باشد"_s;
    if (ErrorNames(e, u"IX_Personnel_Acc"_s))
        return u"از کدهاي حسابداري اين شخص يکبار استفاده شده است"_s;
    if (ErrorNames(e, u"IX_Personal"_s))
        return u"نام پرسنل نمي توان تکراري باشد"_s;
    return ServerErrorText(DbInsertErrorText(), e);
}

// New_Personnel belongs to the personnel procedures, whose header names no codes yet; codes no table
// lists show nothing.
const Refusals<>& newPersonnelRefusals()
{
    static const Refusals<> refusals{
        {
            {-8, u"با کد والدي که براي ايجاد پرسنل استفاده مي شود کارشده است"_s},
            {-3, u"اين کد قبلا استفاده شده لطفا از کد ديگري براي ايجاد پرسنل جديد استفاده کنيد"_s},
            {-2, u"اين نام قبلا استفاده شده لطفا از نام ديگري براي ايجاد پرسنل جديد استفاده کنيد"_s},
            {-1, u"رويکرد خطا در هنگام ساخت پرسنل جديد"_s},
        },
        {},
        [](int code) { return code == 1; },
    };
    return refusals;
}

} // namespace

TFAnbarId_NE::TFAnbarId_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(kAnbarIdNeForm);
    setWindowTitle(u"ايجاد و اصلاح انبار"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaxLength(45);
    Edit1->setLayoutDirection(Qt::RightToLeft);
    fields->addRow(new QLabel(u"نام انبار :"_s, this), Edit1);
    layout->addLayout(fields);
    layout->addWidget(
        new QLabel(u"آيا از نظر منفي شدن موجودي بر کالاهاي اين انبار کنترلي وجود داشنه باشد ؟"_s, this));
    RadioGroup1 = new QButtonGroup(this);
    RbNoControl = new QRadioButton(u"کنترل بر موجودي ندارد"_s, this);
    RbNoControl->setObjectName(u"RbNoControl"_s);
    RbControl = new QRadioButton(u"کنترل بر موجودي دارد"_s, this);
    RbControl->setObjectName(u"RbControl"_s);
    // The explicit ids make checkedId return 0 or 1, which is what controlIndex promises; with no
    // button checked it returns -1.
    RadioGroup1->addButton(RbNoControl, 0);
    RadioGroup1->addButton(RbControl, 1);
    RbNoControl->setChecked(true);
    layout->addWidget(RbNoControl);
    layout->addWidget(RbControl);
    layout->addWidget(new QLabel(
        u"توجه گردد که سطح کنترل موجودی بر انبار بالاتر از سطح کنترل موجودی بر کالا می باشد"_s, this));
    auto* keeper = new QHBoxLayout;
    LookupPersonnel = new QComboBox(this);
    LookupPersonnel->setObjectName(u"LookupPersonnel"_s);
    BtnNewPersonnel = new QPushButton(u"+"_s, this);
    BtnNewPersonnel->setObjectName(u"BtnNewPersonnel"_s);
    BtnNewPersonnel->setToolTip(u"ايجاد پرسنل جديد"_s);
    keeper->addWidget(new QLabel(u"انتخاب مسئول انبار:"_s, this));
    keeper->addWidget(LookupPersonnel, 1);
    keeper->addWidget(BtnNewPersonnel);
    layout->addLayout(keeper);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"انصراف  Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFAnbarId_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFAnbarId_NE::cancelClick);
    connect(BtnNewPersonnel, &QPushButton::clicked, this, &TFAnbarId_NE::NewPersonnelClick);
    // Keyboard path through the dialog: Enter in the name opens the keeper list, and choosing a
    // keeper moves the focus to the confirm button. The activated signal comes only from a user's
    // choice, so filling the list or setting a keeper in code does not move the focus.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { dropDown(LookupPersonnel); });
    connect(LookupPersonnel, qOverload<int>(&QComboBox::activated), BtnOk, qOverload<>(&QWidget::setFocus));
    // Has to come after the combo box is created, because it reads the current choice before
    // filling it.
    loadKeepers();
    Edit1->setFocus();
}

// Rebuilds the list and selects the same person again by code, so it can be called at any time
// without losing the choice. A person who is no longer active drops out, and the selection falls
// back to the blank entry.
void TFAnbarId_NE::loadKeepers()
{
    const QString current = keeperCode();
    TMSQuery q(ActiveYearConnection());
    q.sql().clear();
    q.setSqlText(u"select P_Code,P_Name,P_FName from Personnel\nwhere P_IsActice = 1"_s);
    q.open();
    LookupPersonnel->clear();
    // The blank first entry with an empty code stands for no keeper. It is always present, so a
    // count of 1 means that there are no active personnel.
    LookupPersonnel->addItem(QString(), QString());
    for (q.first(); !q.eof(); q.next()) {
        const QString code = q.fieldByName(u"P_Code"_s).asString();
        LookupPersonnel->addItem(q.fieldByName(u"P_Name"_s).asString(), code);
        LookupPersonnel->setItemData(LookupPersonnel->count() - 1,
                                     q.fieldByName(u"P_FName"_s).asString() + u" / "_s + code,
                                     Qt::ToolTipRole);
    }
    setKeeper(current);
}

int TFAnbarId_NE::controlIndex() const
{
    return RadioGroup1->checkedId();
}

// Takes 1 for control and 0 for none; a negative index clears both buttons, which confirmClick
// then refuses.
void TFAnbarId_NE::setControlIndex(int index)
{
    if (index < 0) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the moment.
        RadioGroup1->setExclusive(false);
        RbNoControl->setChecked(false);
        RbControl->setChecked(false);
        RadioGroup1->setExclusive(true);
        return;
    }
    (index == 1 ? RbControl : RbNoControl)->setChecked(true);
}

QString TFAnbarId_NE::keeperCode() const
{
    return LookupPersonnel->currentData().toString();
}

// Selects the keeper by code and tells whether the code was found. An empty or unlisted code
// selects the blank entry and returns false.
bool TFAnbarId_NE::setKeeper(const QString& pCode)
{
    const int i = pCode.isEmpty() ? -1 : LookupPersonnel->findData(pCode);
    LookupPersonnel->setCurrentIndex(i < 0 ? 0 : i);
    return i >= 0;
}

QString TFAnbarId_NE::closeCheckText() const
{
    return Edit1->text();
}

QString TFAnbarId_NE::warehouseName() const
{
    return Edit1->text().trimmed();
}

// Returns 1 when confirmClick accepted the input. The dialog object still holds the values after
// closing, so the caller reads them from it.
int TFAnbarId_NE::showModal()
{
    Edit1->setFocus();
    return ModalRunner::exec(*this);
}

// An empty name stops the check at once, while a missing keeper is only a question: No accepts the
// dialog without one, and Yes keeps it open so that one can be chosen.
void TFAnbarId_NE::confirmClick()
{
    if (warehouseName().isEmpty()) {
        refuse(u"نام انبار را وارد نماييد"_s, Edit1);
        return;
    }
    bool stay = false;
    if (controlIndex() < 0) {
        refuse(u"نوع کنترل بر روي انبار جديد را مشخص نماييد"_s, RbNoControl);
        stay = true; // the keeper question is still asked, but the dialog stays open
    }
    if (keeperCode().isEmpty()) {
        const QString question =
            u"نام مسئول انبار انتخاب نشده است!\r\n"
            "با انتخاب مسئول انبار امکاناتي از قبيل موارد ذيل در اختيار شما قرار مي گيرد: \r\n"
            "پايين رسيد انبارها نام مسئول انبار چاپ مي شود.\r\n"
            "در هنگام ثبت کسري موجودي مي توانيد مبلغ کسري انبار را به حساب مسئول انبار بگذاريد.\r\n"
            "...\r\n"
            "\r\n"
            "آيا مي خواهيد مسئول انبار را مشخص نماييد؟"_s;
        if (AskMessage(question, MsgWarning, MbYesNo) == MrYes) {
            // Only the blank entry is there, so the user is taken to create a person first; the
            // list opened afterwards already includes a new one.
            if (LookupPersonnel->count() <= 1) {
                ShowInfoMessage(u"در ابتدا مسئول انبار خود را تعريف نماييد"_s);
                NewPersonnelClick();
            }
            dropDown(LookupPersonnel);
            return;
        }
    }
    // Reached with a keeper chosen or knowingly left out. If the control choice was missing, the
    // dialog stays open for it.
    if (!stay)
        done(1);
}

void TFAnbarId_NE::NewPersonnelClick()
{
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_Create)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    // The form has this dialog as its parent but is owned by the pointer, so it is destroyed when
    // the method ends and not kept until the dialog closes. Qt removes a deleted child from its
    // parent, so it is not deleted twice.
    std::unique_ptr<QWidget> form(
        CreateFormOrSayUnavailable(QString::fromLatin1(kPersonnelDialogClass), this));
    auto* dialog = qobject_cast<QDialog*>(form.get());
    if (!dialog)
        return;
    dialog->setWindowTitle(u"ايجاد پرسنل"_s);
    // The personnel dialog is created by class name and known here only as a QDialog, so data
    // passes through dynamic properties: the mode goes in before it runs, and NewPersonnelParams
    // is read after it returns 1.
    dialog->setProperty("FormMode", uR"sql(CREATE)sql"_s);
    const int result = ModalRunner::exec(*dialog);
    // Reloaded even after a cancel, so that changes made to the personnel meanwhile show up in the
    // list.
    loadKeepers();
    if (result == 1)
        createPersonnel(dialog->property("NewPersonnelParams").toMap());
    loadKeepers();
}

void TFAnbarId_NE::createPersonnel(const QVariantMap& params)
{
    // The code is the server's: it takes the greatest plus one under its lock (100001 for the first), so
    // two workstations never take one code.
    engine::Params call;
    // Only text values are trimmed; numbers, flags and nulls of other types keep their type for
    // the procedure.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        call.insert(it.key(), it.value().typeId() == QMetaType::QString
                                  ? QVariant(it.value().toString().trimmed())
                                  : it.value());
    const auto outcome = CallServer({kAnbarIdNeForm, u"New_Personnel;1"_s, call, newPersonnelErrorText},
                                    newPersonnelRefusals());
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.succeeded()) {
        // The new person is listed but not selected, since loadKeepers restores the earlier
        // choice. The list is therefore opened for the user to pick from.
        loadKeepers();
        ShowInfoMessage(u"پرسنل جديد به درستي ايجاد شد"_s);
        dropDown(LookupPersonnel);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
}

} // namespace goods
