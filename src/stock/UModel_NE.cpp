#include "UModel_NE.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/ui/Dialogs.h"
#include "server/stock/ModelProcedures.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

void addButtons(QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    ok = new QPushButton(u"تاييد   Ctrl+S"_s, parent);
    cancel = new QPushButton(u"انصراف   Esc"_s, parent);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
}

QString modelErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, u"PK_Model"_s))
        return u"کد طرح کالا نمي توان تکراري باشد"_s;
    if (ErrorNames(e, u"IX_Model"_s))
        return u"نام طرح کالا نمي توان تکراري باشد"_s;
    return DbInsertErrorText();
}

QString colorErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, u"PK_Color"_s))
        return u"کد رنگ کالا نمي توان تکراري باشد"_s;
    if (ErrorNames(e, u"IX_Color"_s))
        return u"نام رنگ کالا نمي توان تکراري باشد\r\nرنگ مورد نظر قبلاً ايجاد شده است . كافيست شما رنگ مورد نظر را به طرحتان تخصيص دهيد"_s;
    return DbInsertErrorText();
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

TFModel_NE::TFModel_NE(QWidget* parent) : StockEntryDialog(parent)
{
    setObjectName(u"TFModel_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح طرح کالا"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    form->addRow(u"نام طرح : *"_s, Edit1);
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    form->addRow(u"توضيحات :"_s, cxTextEdit1);
    layout->addLayout(form);
    auto* group = new QGroupBox(u"آيا اين طرح کالا داراي رنگ بندي نيز ميباشد ؟"_s, this);
    auto* radios = new QHBoxLayout(group);
    RbNo = new QRadioButton(u"&خير"_s, group);
    RbYes = new QRadioButton(u"&بله"_s, group);
    RbNo->setChecked(true);
    radios->addWidget(RbNo);
    radios->addWidget(RbYes);
    layout->addWidget(group);
    auto* maker = new QHBoxLayout;
    maker->addWidget(new QLabel(u"سازنده :"_s, this));
    LookupSazandeh = new QComboBox(this);
    LookupSazandeh->setObjectName(u"LookupSazandeh"_s);
    for (const engine::Row& r :
         yearRows(uR"sql(SELECT SZ_Name, M_Code FROM Sazandeh ORDER BY SZ_Name)sql"_s).rows)
        LookupSazandeh->addItem(r[0].toString() + u"  "_s + r[1].toString(), r[1]);
    LookupSazandeh->setCurrentIndex(-1);
    maker->addWidget(LookupSazandeh, 1);
    Label6 = new QLabel(this);
    Label6->setObjectName(u"Label6"_s);
    maker->addWidget(Label6);
    layout->addLayout(maker);
    addButtons(layout, BtnOk, BtnCancel, this);
    connect(LookupSazandeh, &QComboBox::currentIndexChanged, this, [this](int index) {
        Label6->setText(index < 0 ? QString() : LookupSazandeh->itemData(index).toString());
        if (index >= 0)
            Edit1->setFocus();
    });
    connect(Edit1, &QLineEdit::returnPressed, cxTextEdit1, qOverload<>(&QWidget::setFocus));
    connect(cxTextEdit1, &QLineEdit::returnPressed, BtnOk, qOverload<>(&QWidget::setFocus));
    connect(BtnOk, &QPushButton::clicked, this, &TFModel_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFModel_NE::cancelClick);
}

void TFModel_NE::setMaker(const QString& makerCode)
{
    LookupSazandeh->setCurrentIndex(makerCode.isEmpty() ? -1 : LookupSazandeh->findData(makerCode));
}

void TFModel_NE::showEvent(QShowEvent* event)
{
    StockEntryDialog::showEvent(event);
    if (Label6->text().isEmpty())
        LookupSazandeh->setFocus();
    else
        Edit1->setFocus();
}

void TFModel_NE::confirmClick()
{
    if (modelName().isEmpty())
        return refuse(u"نام طرح کالا را وارد کنيد"_s, Edit1);
    if (LookupSazandeh->currentIndex() < 0 || Label6->text().isEmpty()) {
        refuse(u"لطفا سازنده کالا را انتخاب نماييد"_s, LookupSazandeh);
        if (LookupSazandeh->isVisible())
            LookupSazandeh->showPopup();
        return;
    }
    done(1);
}

QString TFModel_NE::closeCheckText() const
{
    return LookupSazandeh->currentText();
}

QString TFModel_NE::modelName() const
{
    return Edit1->text().trimmed();
}
QString TFModel_NE::modelDesc() const
{
    return cxTextEdit1->text().trimmed();
}
bool TFModel_NE::hasColor() const
{
    return RbYes->isChecked();
}
QString TFModel_NE::makerCode() const
{
    return Label6->text();
}

TFColor_NE::TFColor_NE(QWidget* parent) : StockEntryDialog(parent)
{
    setObjectName(u"TFColor_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    form->addRow(u"نام رنگ : *"_s, Edit1);
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    form->addRow(u"توضيحات :"_s, cxTextEdit1);
    layout->addLayout(form);
    addButtons(layout, BtnOk, BtnCancel, this);
    connect(Edit1, &QLineEdit::returnPressed, cxTextEdit1, qOverload<>(&QWidget::setFocus));
    connect(cxTextEdit1, &QLineEdit::returnPressed, BtnOk, qOverload<>(&QWidget::setFocus));
    connect(BtnOk, &QPushButton::clicked, this, &TFColor_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFColor_NE::cancelClick);
}

void TFColor_NE::confirmClick()
{
    if (colorName().isEmpty())
        return refuse(u"نام رنگ کالا را وارد کنيد"_s, Edit1);
    done(1);
}

QString TFColor_NE::closeCheckText() const
{
    return Edit1->text();
}
QString TFColor_NE::colorName() const
{
    return Edit1->text().trimmed();
}
QString TFColor_NE::colorDesc() const
{
    return cxTextEdit1->text().trimmed();
}

bool callNewModel(const QString& formName, const TFModel_NE& dialog)
{
    using namespace server::stock;
    const Refusals<> refusals{{{ModelCodesExhausted, u"تعداد اشکال کالا بيش از حد شده است"_s},
                               {ModelCreateError, u"رويکرد خطا در هنگام ساخت طرح جديد کالا"_s}},
                              u"رويکرد خطا در هنگام ساخت طرح جديد کالا"_s,
                              [](int code) { return code == ModelCreated; }};
    const auto outcome = CallServer({formName,
                                     u"New_Model;1"_s,
                                     {{u"Maker_code"_s, dialog.makerCode()},
                                      {u"M_Name"_s, dialog.modelName()},
                                      {u"M_Desc"_s, textOrNull(dialog.modelDesc())},
                                      {u"Has_Color"_s, dialog.hasColor()}},
                                     modelErrorText},
                                    refusals);
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return outcome.succeeded();
}

bool callNewColor(const QString& formName, const TFColor_NE& dialog)
{
    using namespace server::stock;
    const Refusals<> refusals{{{ColorCodesExhausted, u"تعداد رنگهاي کالا بيش از حد شده است"_s},
                               {ColorCreateError, u"رويکرد خطا در هنگام ساخت رنگ جديد کالا"_s}},
                              u"رويکرد خطا در هنگام ساخت رنگ جديد کالا"_s,
                              [](int code) { return code == ColorCreated; }};
    const auto outcome =
        CallServer({formName,
                    u"New_Color;1"_s,
                    {{u"C_Name"_s, dialog.colorName()}, {u"C_Desc"_s, textOrNull(dialog.colorDesc())}},
                    colorErrorText},
                   refusals);
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return outcome.succeeded();
}

bool callCreateKalaModel(const QString& formName, const QString& kala, const QString& model, bool showSuccess)
{
    using namespace server::stock;
    const Refusals<> refusals{{{KalaModelNoKala, u"کد کالا اشتباه است"_s},
                               {KalaModelNoAnbar, u"کالاي مورد نظر در هيچ انباري تعريف نشده است"_s},
                               {KalaModelNoModel, u"کد طرح کالا اشتباه است"_s},
                               {KalaModelAlready, u"خطا در ذخيره داده در پايگاه داده"_s}},
                              u"خطا در ذخيره داده در پايگاه داده"_s,
                              [](int code) { return code == KalaModelAssigned; }};
    const auto outcome = CallServer({formName,
                                     u"Create_Kala_Model;1"_s,
                                     {{u"K_Code"_s, kala}, {u"M_Code"_s, model}},
                                     [](const engine::EngineError& e) {
                                         return DbInsertErrorText() + u"\r\n"_s +
                                                (e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode());
                                     }},
                                    refusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    if (showSuccess)
        ShowInfoMessage(u"طرح انتخاب شده به کالاي مورد نظر نسبت داده شد."_s);
    return true;
}

bool callCreateModelColor(const QString& formName, const QString& model, const QString& color,
                          const QString& successText)
{
    using namespace server::stock;
    const Refusals<> refusals{
        {{ModelColorNoColor, u"کد رنگ اشتباه است"_s},
         {ModelColorNoModel, u"کد طرح کالا اشتباه است"_s},
         {ModelColorNoKala, u"طرحي را که ميخواهيد رنگبندي کنيد به هيچ کالايي تخصيص داده نشده است"_s},
         {ModelColorAlready, u"خطا در ذخيره داده در پايگاه داده"_s}},
        u"خطا در ذخيره داده در پايگاه داده"_s,
        [](int code) { return code == ModelColorAssigned; }};
    const auto outcome =
        CallServer({formName,
                    u"Create_Model_Color;1"_s,
                    {{u"M_Code"_s, model}, {u"C_Code"_s, color}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                   refusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    if (!successText.isEmpty())
        ShowInfoMessage(successText);
    return true;
}

QString modelCodeByName(const QString& name, const QString& maker)
{
    return yearScalar(uR"sql(SELECT M_Code FROM Model WHERE M_Name = :N AND Maker_Code = :M)sql"_s,
                      {{u"N"_s, name.trimmed()}, {u"M"_s, maker}})
        .toString();
}

QString colorCodeByName(const QString& name)
{
    return yearScalar(uR"sql(SELECT C_Code FROM Color WHERE C_Name = :N)sql"_s, {{u"N"_s, name.trimmed()}})
        .toString();
}

} // namespace stock
