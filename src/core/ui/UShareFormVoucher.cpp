#include "UShareFormVoucher.h"
#include "UShareFormWidgets.h"

#include "Dialogs.h"
#include "FormRegistry.h"

#include "core/access/UAccess.h"
#include "core/base/SolarDate.h"
#include "core/base/TextUtils.h"
#include "core/data/TMSConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using shareform::caption;

namespace {

const QString kEnterNumber = QStringLiteral("شماره سند مورد نظر را وارد نماييد.");
const QString kNumberCarefully = QStringLiteral("شماره سند خود را با دقت وارد نماييد.");
const QString kRange = QStringLiteral("شماره سند خود را با دقت وارد نماييد.\r\nاين عدد مي توان بين بازه 1 الي 2147483600 باشد.");
const QString kSureOfOperation = QStringLiteral("آيا از انجام اين عمليات مطمئن هستيد؟");
const QString kSureOfNewVoucher = QStringLiteral("آيا واقعاً ميخواهيد سند جديدي با شماره مورد نظرتان ايجاد گردد؟");

bool askYes(const QString& question)
{
    return AskMessage(question, MsgConfirmation, MbYesNo) == MrYes;
}

QVariant yearScalar(TFShareForm& form, const QString& sql, const engine::Params& params = {})
{
    TMSConnection* c = form.yearConnection();
    return c ? c->engineConnection().scalar(sql, params) : QVariant();
}

} // namespace

QString PickOpenVoucher(TFShareForm& form)
{
    bool ok = false;
    const QVariant answer = CallFormOperation(kPickOpenVoucherOperation, {form.SanadKind}, &ok);
    return ok ? answer.toString() : QString();
}

VoucherNumberEdit::VoucherNumberEdit(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setLayoutDirection(Qt::LeftToRight);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,10}")), this));
}

bool ShareVoucherPage::checkNumber(VoucherNumberEdit* box, const QString& emptyMessage, qint64 smallest)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        refuse(emptyMessage, box);
        return false;
    }
    bool isNumber = false;
    const qint64 n = text.toLongLong(&isNumber);
    if (!isNumber || !IsNumericText(QString::number(n < 0 ? -n : n))) {
        refuse(kNumberCarefully, box);
        return false;
    }
    if (n < smallest || n > kLargestVoucherNumber) {
        refuse(kRange, box);
        return false;
    }
    return true;
}

QString ShareVoucherPage::headerTable() const
{
    return form().SanadKind == 2 ? QStringLiteral("HeadS2") : QStringLiteral("HeadS");
}

// ---- Existing voucher --------------------------------------------------------------------------------

Tb_GetSanadNumber::Tb_GetSanadNumber(TFShareForm& form) : ShareVoucherPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_GetSanadNumber"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    CxNuSanad = new VoucherNumberEdit(QStringLiteral("CxNuSanad"), this);
    Btn_SelectSanad = new QPushButton(QStringLiteral("انتخاب از ليست اسناد غير قطعي  Ctrl+F3"), this);
    Btn_SelectSanad->setObjectName(QStringLiteral("Btn_SelectSanad"));
    connect(Btn_SelectSanad, &QPushButton::clicked, this, [this] { Btn_SelectSanadClick(); });
    fields->addRow(caption(this, QStringLiteral("شماره سند :")), CxNuSanad);
    fields->addRow(Btn_SelectSanad);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({CxNuSanad});
}

void Tb_GetSanadNumber::FormShow()
{
    CxNuSanad->setFocus();
}

void Tb_GetSanadNumber::Btn_SelectSanadClick()
{
    form().SanadKind = 1;
    const QString picked = PickOpenVoucher(form());
    if (!picked.isEmpty())
        CxNuSanad->setText(picked);
}

bool Tb_GetSanadNumber::pageKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F3 && (modifiers & Qt::ControlModifier)) {
        Btn_SelectSanadClick();
        return true;
    }
    return false;
}

void Tb_GetSanadNumber::enterPressed(QWidget*)
{
    if (CxNuSanad->number() != 0)
        acceptClick();
    else
        Btn_SelectSanadClick();
}

void Tb_GetSanadNumber::acceptClick()
{
    if (!checkNumber(CxNuSanad, kEnterNumber, CurrentAccess.FGM_SelectSanad ? -1 : 1))
        return;
    const engine::Params number{{QStringLiteral("Num"), CxNuSanad->number()}};
    const QVariant fixed = yearScalar(form(), QStringLiteral("SELECT Fiexd FROM ") + headerTable() +
                                                  QStringLiteral(" WHERE M_Num = :Num"), number);
    if (!fixed.isNull() && fixed.toBool()) {
        refuse(QStringLiteral("سند مورد نظر شما هماكنون به صورت قطعي در آمده است  ."), CxNuSanad);
        return;
    }
    if (fixed.isNull()) {
        refuse(QStringLiteral("سندي با اين شماره وجود ندارد."), CxNuSanad);
        return;
    }
    if (AskMessage(QStringLiteral("آيا از شماره سند وارد شده اطمينان كامل داريد ؟"), MsgWarning, MbYesNo) == MrYes)
        acceptForm();
    else
        CxNuSanad->setFocus();
}

// ---- New voucher number ------------------------------------------------------------------------------

Tb_NewSanadNU::Tb_NewSanadNU(TFShareForm& form) : ShareVoucherPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_NewSanadNU"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Label28 = caption(this, QStringLiteral("0"), QStringLiteral("Label28"));
    CxNewSanadNumber = new VoucherNumberEdit(QStringLiteral("CxNewSanadNumber"), this);
    cxExtLookupComboBox1 = new QComboBox(this);
    cxExtLookupComboBox1->setObjectName(QStringLiteral("cxExtLookupComboBox1"));
    cxExtLookupComboBox1->setToolTip(QStringLiteral("شماره سند"));
    cxExtLookupComboBox1->installEventFilter(this);
    connect(cxExtLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        missingNumberChosen(i);
        if (acceptButton())
            acceptButton()->setFocus();
    });
    edtSgDataSanad = new ShareDateEdit(this);
    edtSgDataSanad->setObjectName(QStringLiteral("edtSgDataSanad"));
    edtSgDataSanad->installEventFilter(this);
    fields->addRow(caption(this, QStringLiteral("شماره آخرين سند موجود در سيستم :")), Label28);
    fields->addRow(caption(this, QStringLiteral("شماره پيشنهادي سند جديد :")), CxNewSanadNumber);
    fields->addRow(caption(this, QStringLiteral("مشاهده ليست شماره هاي از قلم افتاده :")), cxExtLookupComboBox1);
    fields->addRow(caption(this, QStringLiteral("تاریخ پيشنهادي سند جديد :")), edtSgDataSanad);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({CxNewSanadNumber, edtSgDataSanad});
}

void Tb_NewSanadNU::FormShow()
{
    const QVariant last = yearScalar(form(), QStringLiteral("SELECT MAX(M_Num) AS LastSNum FROM HeadS"));
    const qint64 l = last.isNull() ? 0 : last.toLongLong();
    Label28->setText(QString::number(l));
    CxNewSanadNumber->setNumber(l + 1);
    cxExtLookupComboBox1->clear();
    if (TMSConnection* c = form().yearConnection()) {
        const engine::ProcResult r = c->engineConnection().call(QStringLiteral("FindMissSanad"));
        if (!r.resultSets.isEmpty())
            for (int i = 0; i < r.resultSets.first().rowCount(); ++i)
                cxExtLookupComboBox1->addItem(r.resultSets.first().value(i, QStringLiteral("tid")).toString());
    }
    cxExtLookupComboBox1->setCurrentIndex(-1);
    CxNewSanadNumber->setFocus();
}

void Tb_NewSanadNU::missingNumberChosen(int index)
{
    if (index >= 0)
        CxNewSanadNumber->setText(cxExtLookupComboBox1->itemText(index));
}

void Tb_NewSanadNU::enterPressed(QWidget* from)
{
    if (from == edtSgDataSanad)
        acceptClick();
    else
        edtSgDataSanad->setFocus();
}

bool Tb_NewSanadNU::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtSgDataSanad && event->type() == QEvent::FocusOut && !IsValidSolarDate(edtSgDataSanad->dateText())) {
        ShowInfoMessage(QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد"));
        edtSgDataSanad->setFocus();
        return false;
    }
    if (watched == cxExtLookupComboBox1 && event->type() == QEvent::FocusOut)
        missingNumberChosen(cxExtLookupComboBox1->currentIndex());
    return ShareVoucherPage::eventFilter(watched, event);
}

void Tb_NewSanadNU::acceptClick()
{
    if (!checkNumber(CxNewSanadNumber, kEnterNumber))
        return;
    if (askYes(kSureOfNewVoucher))
        acceptForm();
}

// ---- Target: new or non-final ------------------------------------------------------------------------

Tb_NewSanadNuForGhate::Tb_NewSanadNuForGhate(TFShareForm& form) : ShareVoucherPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_NewSanadNuForGhate"));
    auto* layout = new QVBoxLayout(this);
    Rz_NewSanad = new QRadioButton(QStringLiteral("ايجاد سند حسابداري جديد در صورتي كه موجود نباشد"), this);
    Rz_NewSanad->setObjectName(QStringLiteral("Rz_NewSanad"));
    CX_NewSanadForGhate = new VoucherNumberEdit(QStringLiteral("CX_NewSanadForGhate"), this);
    Rz_GheireGhate = new QRadioButton(QStringLiteral("انتخاب از اسناد غير قطعي"), this);
    Rz_GheireGhate->setObjectName(QStringLiteral("Rz_GheireGhate"));
    Btn_SelectSanadGGhate = new QPushButton(QStringLiteral("انتخاب از ليست اسناد غير قطعي  F2"), this);
    Btn_SelectSanadGGhate->setObjectName(QStringLiteral("Btn_SelectSanadGGhate"));
    CXNUGGhate = shareform::textBox(this, QStringLiteral("CXNUGGhate"), 12);
    CXNUGGhate->setReadOnly(true);
    Rz_NewSanad->setChecked(true);
    connect(Rz_NewSanad, &QRadioButton::toggled, this, [this] { choiceChanged(); });
    connect(Btn_SelectSanadGGhate, &QPushButton::clicked, this, [this] { Btn_SelectSanadGGhateClick(); });
    layout->addWidget(Rz_NewSanad);
    layout->addWidget(CX_NewSanadForGhate);
    layout->addWidget(Rz_GheireGhate);
    auto* pick = new QHBoxLayout;
    pick->addWidget(Btn_SelectSanadGGhate);
    pick->addWidget(CXNUGGhate);
    layout->addLayout(pick);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Rz_NewSanad, CX_NewSanadForGhate, Rz_GheireGhate}, false);
    choiceChanged();
}

void Tb_NewSanadNuForGhate::FormShow()
{
    const QVariant next = yearScalar(form(), QStringLiteral("SELECT COALESCE(MAX(M_Num), 0) + 1 AS LastSNum FROM ") + headerTable());
    CX_NewSanadForGhate->setNumber(next.isNull() ? 1 : next.toLongLong());
    CX_NewSanadForGhate->setFocus();
}

void Tb_NewSanadNuForGhate::choiceChanged()
{
    const bool isNew = Rz_NewSanad->isChecked();
    CX_NewSanadForGhate->setEnabled(isNew);
    Btn_SelectSanadGGhate->setEnabled(!isNew);
    if (isNew && isVisible())
        CX_NewSanadForGhate->setFocus();
}

void Tb_NewSanadNuForGhate::Btn_SelectSanadGGhateClick()
{
    const QString picked = PickOpenVoucher(form());
    if (!picked.isEmpty())
        CXNUGGhate->setText(picked);
}

bool Tb_NewSanadNuForGhate::pageKey(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F2 && Rz_GheireGhate->isChecked()) {
        Btn_SelectSanadGGhateClick();
        return true;
    }
    return false;
}

void Tb_NewSanadNuForGhate::enterPressed(QWidget* from)
{
    if (from == Rz_NewSanad)
        CX_NewSanadForGhate->setFocus();
    else if (from == Rz_GheireGhate)
        Btn_SelectSanadGGhateClick();
    else if (acceptButton())
        acceptButton()->setFocus(); // the number: on to the accept button
}

void Tb_NewSanadNuForGhate::acceptClick()
{
    const bool isNew = Rz_NewSanad->isChecked();
    // The new voucher's number matters only when a new voucher is chosen.
    if (isNew && !checkNumber(CX_NewSanadForGhate, kEnterNumber))
        return;
    if (!isNew) {
        if (CXNUGGhate->text().trimmed().isEmpty()) {
            ShowInfoMessage(QStringLiteral("لطفا شماره مورد نظر خود را انتخاب كنيد"));
            Btn_SelectSanadGGhateClick();
            return;
        }
        if (askYes(kSureOfOperation))
            acceptForm();
        return;
    }
    if (askYes(kSureOfNewVoucher))
        acceptForm();
}

// ---- Copy ---------------------------------------------------------------------------------------------

Tb_CopySanad::Tb_CopySanad(TFShareForm& form) : ShareVoucherPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_CopySanad"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Cx_SSanad = new VoucherNumberEdit(QStringLiteral("Cx_SSanad"), this);
    Cx_DSanad = new VoucherNumberEdit(QStringLiteral("Cx_DSanad"), this);
    cxButton1 = new QPushButton(QStringLiteral("انتخاب از ليست اسناد   غير قطعي "), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("انتخاب از ليست اسناد   غير قطعي "), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    Rz_SelectData = new QComboBox(this);
    Rz_SelectData->setObjectName(QStringLiteral("Rz_SelectData"));
    Rz_SelectData->addItems({QStringLiteral("همه داده ها    "), QStringLiteral("داده هاي اتوماتيک "),
                             QStringLiteral("داده هاي دستي")});
    Rz_CreateSanad = new QCheckBox(QStringLiteral("ايجاد سند مقصد در صورت عدم وجود"), this);
    Rz_CreateSanad->setObjectName(QStringLiteral("Rz_CreateSanad"));
    Rz_CreateSanad->setChecked(true);
    auto pickInto = [this](VoucherNumberEdit* box) {
        this->form().SanadKind = 1;
        const QString picked = PickOpenVoucher(this->form());
        if (!picked.isEmpty())
            box->setText(picked);
    };
    connect(cxButton1, &QPushButton::clicked, this, [this, pickInto] { pickInto(Cx_SSanad); });
    connect(cxButton2, &QPushButton::clicked, this, [this, pickInto] { pickInto(Cx_DSanad); });
    auto* source = new QHBoxLayout;
    source->addWidget(Cx_SSanad);
    source->addWidget(cxButton1);
    auto* target = new QHBoxLayout;
    target->addWidget(Cx_DSanad);
    target->addWidget(cxButton2);
    fields->addRow(caption(this, QStringLiteral("شماره سند مبدا:")), source);
    fields->addRow(caption(this, QStringLiteral("شماره سند مقصد:")), target);
    fields->addRow(Rz_SelectData);
    fields->addRow(Rz_CreateSanad);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Cx_SSanad, Cx_DSanad, Rz_CreateSanad});
}

void Tb_CopySanad::FormShow()
{
    Cx_SSanad->setFocus();
}

void Tb_CopySanad::acceptClick()
{
    if (!checkNumber(Cx_SSanad, QStringLiteral("شماره سند مبدا مورد نظر را وارد نماييد.")))
        return;
    if (!checkNumber(Cx_DSanad, QStringLiteral("شماره سند مقصد مورد نظر را وارد نماييد.")))
        return;
    if (askYes(kSureOfOperation))
        acceptForm();
}

// ---- Description --------------------------------------------------------------------------------------

Tb_SanadDesc::Tb_SanadDesc(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_SanadDesc"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    cxTextEdit5 = shareform::textBox(this, QStringLiteral("cxTextEdit5"), 100);
    CxSanadDesc = new QPlainTextEdit(this);
    CxSanadDesc->setObjectName(QStringLiteral("CxSanadDesc"));
    fields->addRow(caption(this, QStringLiteral("نام تنظيم کننده سند :")), cxTextEdit5);
    fields->addRow(caption(this, QStringLiteral("توضيحات سند :")), CxSanadDesc);
    layout->addLayout(fields);
    addButtons(layout);
    setEnterChain({cxTextEdit5, CxSanadDesc}, false);
}

void Tb_SanadDesc::FormShow()
{
    cxTextEdit5->setFocus();
}

void Tb_SanadDesc::acceptClick()
{
    acceptForm();
}
