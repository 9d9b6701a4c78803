#include "UAnbarId_NE.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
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

namespace goods
{

namespace
{

const QString kAnbarIdNeForm = QStringLiteral("FAnbarId_NE");

} // namespace

TFAnbarId_NE::TFAnbarId_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(kAnbarIdNeForm);
    setWindowTitle(QStringLiteral("ايجاد و اصلاح انبار"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(45);
    Edit1->setLayoutDirection(Qt::RightToLeft);
    fields->addRow(new QLabel(QStringLiteral("نام انبار :"), this), Edit1);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(
        QStringLiteral("آيا از نظر منفي شدن موجودي بر کالاهاي اين انبار کنترلي وجود داشنه باشد ؟"), this));
    RadioGroup1 = new QButtonGroup(this);
    RbNoControl = new QRadioButton(QStringLiteral("کنترل بر موجودي ندارد"), this);
    RbNoControl->setObjectName(QStringLiteral("RbNoControl"));
    RbControl = new QRadioButton(QStringLiteral("کنترل بر موجودي دارد"), this);
    RbControl->setObjectName(QStringLiteral("RbControl"));
    RadioGroup1->addButton(RbNoControl, 0);
    RadioGroup1->addButton(RbControl, 1);
    RbNoControl->setChecked(true);
    layout->addWidget(RbNoControl);
    layout->addWidget(RbControl);
    layout->addWidget(new QLabel(
        QStringLiteral("توجه گردد که سطح کنترل موجودی بر انبار بالاتر از سطح کنترل موجودی بر کالا می باشد"),
        this));
    auto* keeper = new QHBoxLayout;
    LookupPersonnel = new QComboBox(this);
    LookupPersonnel->setObjectName(QStringLiteral("LookupPersonnel"));
    BtnNewPersonnel = new QPushButton(QStringLiteral("+"), this);
    BtnNewPersonnel->setObjectName(QStringLiteral("BtnNewPersonnel"));
    BtnNewPersonnel->setToolTip(QStringLiteral("ايجاد پرسنل جديد"));
    keeper->addWidget(new QLabel(QStringLiteral("انتخاب مسئول انبار:"), this));
    keeper->addWidget(LookupPersonnel, 1);
    keeper->addWidget(BtnNewPersonnel);
    layout->addLayout(keeper);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("تاييد  Ctrl+S"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("انصراف  Esc"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFAnbarId_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFAnbarId_NE::cancelClick);
    connect(BtnNewPersonnel, &QPushButton::clicked, this, &TFAnbarId_NE::NewPersonnelClick);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { dropDown(LookupPersonnel); });
    connect(LookupPersonnel, qOverload<int>(&QComboBox::activated), BtnOk, qOverload<>(&QWidget::setFocus));
    loadKeepers();
    Edit1->setFocus();
}

void TFAnbarId_NE::loadKeepers()
{
    const QString current = keeperCode();
    TMSQuery q(yearConnection());
    q.sql().clear();
    q.setSqlText(QStringLiteral("select P_Code,P_Name,P_FName from Personnel\nwhere P_IsActice = 1"));
    q.open();
    LookupPersonnel->clear();
    LookupPersonnel->addItem(QString(), QString());
    for (q.first(); !q.eof(); q.next()) {
        const QString code = q.fieldByName(QStringLiteral("P_Code")).asString();
        LookupPersonnel->addItem(q.fieldByName(QStringLiteral("P_Name")).asString(), code);
        LookupPersonnel->setItemData(LookupPersonnel->count() - 1,
                                     q.fieldByName(QStringLiteral("P_FName")).asString() +
                                         QStringLiteral(" / ") + code,
                                     Qt::ToolTipRole);
    }
    setKeeper(current);
}

int TFAnbarId_NE::controlIndex() const
{
    return RadioGroup1->checkedId();
}

void TFAnbarId_NE::setControlIndex(int index)
{
    if (index < 0) {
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

int TFAnbarId_NE::showModal()
{
    Edit1->setFocus();
    return ModalRunner::exec(*this);
}

void TFAnbarId_NE::confirmClick()
{
    if (warehouseName().isEmpty()) {
        refuse(QStringLiteral("نام انبار را وارد نماييد"), Edit1);
        return;
    }
    bool stay = false;
    if (controlIndex() < 0) {
        refuse(QStringLiteral("نوع کنترل بر روي انبار جديد را مشخص نماييد"), RbNoControl);
        stay = true; // the keeper question is still asked, but the dialog stays open
    }
    if (keeperCode().isEmpty()) {
        const QString question = QStringLiteral(
            "نام مسئول انبار انتخاب نشده است!\r\n"
            "با انتخاب مسئول انبار امکاناتي از قبيل موارد ذيل در اختيار شما قرار مي گيرد: \r\n"
            "پايين رسيد انبارها نام مسئول انبار چاپ مي شود.\r\n"
            "در هنگام ثبت کسري موجودي مي توانيد مبلغ کسري انبار را به حساب مسئول انبار بگذاريد.\r\n"
            "...\r\n"
            "\r\n"
            "آيا مي خواهيد مسئول انبار را مشخص نماييد؟");
        if (AskMessage(question, MsgWarning, MbYesNo) == MrYes) {
            if (LookupPersonnel->count() <= 1) {
                ShowInfoMessage(QStringLiteral("در ابتدا مسئول انبار خود را تعريف نماييد"));
                NewPersonnelClick();
            }
            dropDown(LookupPersonnel);
            return;
        }
    }
    if (!stay)
        done(1);
}

void TFAnbarId_NE::NewPersonnelClick()
{
    std::unique_ptr<QWidget> form(
        CreateFormOrSayUnavailable(QString::fromLatin1(kPersonnelDialogClass), this));
    auto* dialog = qobject_cast<QDialog*>(form.get());
    if (!dialog)
        return;
    dialog->setWindowTitle(QStringLiteral("ايجاد پرسنل"));
    dialog->setProperty("FormMode", QStringLiteral("CREATE"));
    const int result = ModalRunner::exec(*dialog);
    loadKeepers();
    if (result == 1)
        createPersonnel(dialog->property("NewPersonnelParams").toMap());
    loadKeepers();
}

void TFAnbarId_NE::createPersonnel(const QVariantMap& params)
{
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("SELECT COUNT(*) AS N, MAX(P_CODE) AS COLUMN1 FROM PERSONNEL"));
    q.open();
    // The first employee ever gets 100001; later ones the highest code plus one.
    const QString code =
        q.fieldByName(QStringLiteral("N")).asInteger() == 0
            ? QStringLiteral("100001")
            : QString::number(q.fieldByName(QStringLiteral("COLUMN1")).asString().toLongLong() + 1);
    TMSStoredProc& sp = *FDM1->SP_Temp;
    sp.setStoredProcName(QStringLiteral("New_Personnel;1"));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        sp.setParam(it.key(), it.value().typeId() == QMetaType::QString
                                  ? QVariant(it.value().toString().trimmed())
                                  : it.value());
    sp.setParam(QStringLiteral("P_CODE"), code);
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(kAnbarIdNeForm, e);
        if (ErrorNames(e, QStringLiteral("PK_Personal")))
            ShowInfoMessage(QStringLiteral("کد پرسنل نمي توان تکراري باشد"));
        else if (ErrorNames(e, QStringLiteral("IX_Personnel_Acc")))
            ShowInfoMessage(QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است"));
        else if (ErrorNames(e, QStringLiteral("IX_Personal")))
            ShowInfoMessage(QStringLiteral("نام پرسنل نمي توان تکراري باشد"));
        else
            ShowInfoMessage(QStringLiteral("DB_Insert_Err"));
        return;
    }
    switch (sp.returnValue()) {
    case 1:
        loadKeepers();
        ShowInfoMessage(QStringLiteral("پرسنل جديد به درستي ايجاد شد"));
        dropDown(LookupPersonnel);
        break;
    case -8:
        ShowInfoMessage(QStringLiteral("با کد والدي که براي ايجاد پرسنل استفاده مي شود کارشده است"));
        break;
    case -3:
        ShowInfoMessage(
            QStringLiteral("اين کد قبلا استفاده شده لطفا از کد ديگري براي ايجاد پرسنل جديد استفاده کنيد"));
        break;
    case -2:
        ShowInfoMessage(
            QStringLiteral("اين نام قبلا استفاده شده لطفا از نام ديگري براي ايجاد پرسنل جديد استفاده کنيد"));
        break;
    case -1:
        ShowInfoMessage(QStringLiteral("رويکرد خطا در هنگام ساخت پرسنل جديد"));
        break;
    default:
        break;
    }
}

} // namespace goods
