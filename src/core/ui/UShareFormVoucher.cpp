/*
 * Implements the pages that ask for accounting voucher numbers or a voucher's description, and a
 * function that runs one of them as a modal dialog. Numbers can be typed or picked from the list
 * of vouchers that are not final; either way acceptClick puts typed numbers through checkNumber
 * before asking for confirmation. The pages share the form's SanadKind, which selects the header
 * table and is passed to the picker, so it must be set before either is used. Nothing is written
 * to the database here: accepting only closes the page, and the caller reads the controls.
 */
#include "UShareFormVoucher.h"
#include "UShareFormWidgets.h"

#include "Dialogs.h"
#include "FormRegistry.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using shareform::caption;

namespace
{

const QString kEnterNumber = u"شماره سند مورد نظر را وارد نماييد."_s;
const QString kNumberCarefully = u"شماره سند خود را با دقت وارد نماييد."_s;
const QString kRange =
    u"شماره سند خود را با دقت وارد نماييد.\r\nاين عدد مي توان بين بازه 1 الي 2147483600 باشد."_s;
const QString kSureOfOperation = u"آيا از انجام اين عمليات مطمئن هستيد؟"_s;
const QString kSureOfNewVoucher = u"آيا واقعاً ميخواهيد سند جديدي با شماره مورد نظرتان ايجاد گردد؟"_s;

// Everything but an explicit Yes counts as a refusal, including a question box that is simply
// closed.
bool askYes(const QString& question)
{
    return AskMessage(question, MsgConfirmation, MbYesNo) == MrYes;
}

// Without a year connection the result is a null QVariant, the same as for an SQL NULL. Callers
// cannot tell the two apart and have to pick a fallback that suits both.
QVariant yearScalar(TFShareForm& form, const QString& sql, const engine::Params& params = {})
{
    TMSConnection* c = form.yearConnection();
    return c ? c->engineConnection().scalar(sql, params) : QVariant();
}

} // namespace

// An empty string means that no voucher was picked or the operation failed; callers then leave
// their box unchanged. SanadKind is read at the moment of the call, so set it first.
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
    // Limits typing to an optional minus and up to ten digits. This alone does not make a valid
    // number: an empty box and a lone "-" match the pattern, ten digits can exceed 32 bits, and
    // setText is not held to a validator at all. checkNumber covers those cases.
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9]{0,10}"_s), this));
}

// Runs from the plainest mistake to the most specific, and refuses with a message tied to the box.
// With smallest at 1, an empty box gets emptyMessage, "-" gets kNumberCarefully because it does
// not convert, and "-5" converts but gets kRange. Only a true result means that the box holds a
// usable number.
bool ShareVoucherPage::checkNumber(VoucherNumberEdit* box, const QString& emptyMessage, qint64 smallest)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        refuse(emptyMessage, box);
        return false;
    }
    bool isNumber = false;
    // Read as 64 bits, so a ten-digit entry such as 9999999999 converts and is then judged by the
    // range test instead of failing as text.
    const qint64 n = text.toLongLong(&isNumber);
    // The digit test sees the magnitude, so the sign of a negative number is not what rejects it;
    // the lower bound decides that.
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

// A table name cannot be bound as an SQL parameter, so callers splice this result into their
// statement. It must stay one of these two literals; SanadKind values other than 2 use HeadS.
QString ShareVoucherPage::headerTable() const
{
    return form().SanadKind == 2 ? u"HeadS2"_s : u"HeadS"_s;
}

// ---- Existing voucher --------------------------------------------------------------------------------

Tb_GetSanadNumber::Tb_GetSanadNumber(TFShareForm& form) : ShareVoucherPage(form, PageIndex)
{
    setObjectName(u"Tb_GetSanadNumber"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    CxNuSanad = new VoucherNumberEdit(u"CxNuSanad"_s, this);
    Btn_SelectSanad = new QPushButton(u"انتخاب از ليست اسناد غير قطعي  Ctrl+F3"_s, this);
    Btn_SelectSanad->setObjectName(u"Btn_SelectSanad"_s);
    connect(Btn_SelectSanad, &QPushButton::clicked, this, [this] { Btn_SelectSanadClick(); });
    fields->addRow(caption(this, u"شماره سند :"_s), CxNuSanad);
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
    // Set before PickOpenVoucher reads it. The value remains 1 afterwards, so acceptClick then
    // looks the number up in HeadS.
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

// Enter serves both ways of answering: a number other than 0 is submitted, while 0 opens the list.
void Tb_GetSanadNumber::enterPressed(QWidget*)
{
    if (CxNuSanad->number() != 0)
        acceptClick();
    else
        Btn_SelectSanadClick();
}

// Accepts only a voucher that exists and is not final, and only after a last confirmation. The
// checks end at the first failure, and each one leaves the page open.
void Tb_GetSanadNumber::acceptClick()
{
    // Users with FGM_SelectSanad may also enter 0 and -1; for the others the smallest number is 1.
    if (!checkNumber(CxNuSanad, kEnterNumber, CurrentAccess.FGM_SelectSanad ? -1 : 1))
        return;
    const engine::Params number{{u"Num"_s, CxNuSanad->number()}};
    // Three outcomes matter: true is a final voucher, false an open one, and null means no voucher
    // was found. A missing connection also yields null and so shows the "does not exist" message.
    const QVariant fixed = yearScalar(
        form(), uR"sql(SELECT Fiexd FROM )sql"_s + headerTable() + u" WHERE M_Num = :Num"_s, number);
    // A null would convert to false and look like an open voucher, so null is handled separately
    // before the confirmation is reached.
    if (!fixed.isNull() && fixed.toBool()) {
        refuse(u"سند مورد نظر شما هماكنون به صورت قطعي در آمده است  ."_s, CxNuSanad);
        return;
    }
    if (fixed.isNull()) {
        refuse(u"سندي با اين شماره وجود ندارد."_s, CxNuSanad);
        return;
    }
    if (AskMessage(u"آيا از شماره سند وارد شده اطمينان كامل داريد ؟"_s, MsgWarning, MbYesNo) == MrYes)
        acceptForm();
    else
        CxNuSanad->setFocus();
}

// ---- New voucher number ------------------------------------------------------------------------------

Tb_NewSanadNU::Tb_NewSanadNU(TFShareForm& form) : ShareVoucherPage(form, PageIndex)
{
    setObjectName(u"Tb_NewSanadNU"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Label28 = caption(this, u"0"_s, u"Label28"_s);
    CxNewSanadNumber = new VoucherNumberEdit(u"CxNewSanadNumber"_s, this);
    cxExtLookupComboBox1 = new QComboBox(this);
    cxExtLookupComboBox1->setObjectName(u"cxExtLookupComboBox1"_s);
    cxExtLookupComboBox1->setToolTip(u"شماره سند"_s);
    cxExtLookupComboBox1->installEventFilter(this);
    // The activated signal comes only from a user's choice. Filling or resetting the list in
    // FormShow does not raise it, so the suggested number is not overwritten there.
    connect(cxExtLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        missingNumberChosen(i);
        if (acceptButton())
            acceptButton()->setFocus();
    });
    edtSgDataSanad = new ShareDateEdit(this);
    edtSgDataSanad->setObjectName(u"edtSgDataSanad"_s);
    // The filter checks the date when the focus leaves this box; the one on the combo box above
    // copies its current entry at the same moment.
    edtSgDataSanad->installEventFilter(this);
    fields->addRow(caption(this, u"شماره آخرين سند موجود در سيستم :"_s), Label28);
    fields->addRow(caption(this, u"شماره پيشنهادي سند جديد :"_s), CxNewSanadNumber);
    fields->addRow(caption(this, u"مشاهده ليست شماره هاي از قلم افتاده :"_s), cxExtLookupComboBox1);
    fields->addRow(caption(this, u"تاریخ پيشنهادي سند جديد :"_s), edtSgDataSanad);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({CxNewSanadNumber, edtSgDataSanad});
}

// Suggests the number after the highest one in HeadS: with 41 as the maximum the label shows 41
// and the box 42. With no voucher or no connection they show 0 and 1.
void Tb_NewSanadNU::FormShow()
{
    const QVariant last = yearScalar(form(), uR"sql(SELECT MAX(M_Num) AS LastSNum FROM HeadS)sql"_s);
    const qint64 l = last.isNull() ? 0 : last.toLongLong();
    Label28->setText(QString::number(l));
    CxNewSanadNumber->setNumber(l + 1);
    cxExtLookupComboBox1->clear();
    if (TMSConnection* c = form().yearConnection()) {
        // A server error goes on to the application's handler, which logs and shows it.
        const CallOutcome outcome =
            RunServerCallWithLog({form().objectName(), u"FindMissSanad"_s, {}, {}, c}, {});
        if (outcome.failed())
            throw *outcome.error;
        const engine::ResultSet& missing = outcome.rows();
        for (int i = 0; i < missing.rowCount(); ++i)
            cxExtLookupComboBox1->addItem(missing.value(i, u"tid"_s).toString());
    }
    // Adding the first item to an empty combo box makes it current. Without this reset, merely
    // tabbing through the list would replace the suggested number with the first missing one when
    // the focus leaves.
    cxExtLookupComboBox1->setCurrentIndex(-1);
    CxNewSanadNumber->setFocus();
}

// Index -1 means nothing is chosen and leaves the number as it is, which is the usual case when
// the focus passes through the list.
void Tb_NewSanadNU::missingNumberChosen(int index)
{
    if (index >= 0)
        CxNewSanadNumber->setText(cxExtLookupComboBox1->itemText(index));
}

// Enter in the number box moves on to the date, and only Enter in the date box submits, so both
// values are passed before the confirmation appears.
void Tb_NewSanadNU::enterPressed(QWidget* from)
{
    if (from == edtSgDataSanad)
        acceptClick();
    else
        edtSgDataSanad->setFocus();
}

bool Tb_NewSanadNU::eventFilter(QObject* watched, QEvent* event)
{
    // An invalid date brings the message and calls the focus back. The result is false so that the
    // date box still receives its own FocusOut event.
    if (watched == edtSgDataSanad && event->type() == QEvent::FocusOut &&
        !IsValidSolarDate(edtSgDataSanad->dateText())) {
        ShowInfoMessage(u"تاريخ را بصورت صحيح وارد نمائيد"_s);
        edtSgDataSanad->setFocus();
        return false;
    }
    if (watched == cxExtLookupComboBox1 && event->type() == QEvent::FocusOut)
        missingNumberChosen(cxExtLookupComboBox1->currentIndex());
    return ShareVoucherPage::eventFilter(watched, event);
}

// Checks the number and asks; the voucher itself is not created here.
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
    setObjectName(u"Tb_NewSanadNuForGhate"_s);
    auto* layout = new QVBoxLayout(this);
    Rz_NewSanad = new QRadioButton(u"ايجاد سند حسابداري جديد در صورتي كه موجود نباشد"_s, this);
    Rz_NewSanad->setObjectName(u"Rz_NewSanad"_s);
    CX_NewSanadForGhate = new VoucherNumberEdit(u"CX_NewSanadForGhate"_s, this);
    Rz_GheireGhate = new QRadioButton(u"انتخاب از اسناد غير قطعي"_s, this);
    Rz_GheireGhate->setObjectName(u"Rz_GheireGhate"_s);
    Btn_SelectSanadGGhate = new QPushButton(u"انتخاب از ليست اسناد غير قطعي  F2"_s, this);
    Btn_SelectSanadGGhate->setObjectName(u"Btn_SelectSanadGGhate"_s);
    CXNUGGhate = shareform::textBox(this, u"CXNUGGhate"_s, 12);
    CXNUGGhate->setReadOnly(true);
    // Checked before the signal is connected, so choiceChanged does not run yet; the direct call
    // at the end of the constructor sets the initial enabled states.
    Rz_NewSanad->setChecked(true);
    // One connection covers both radio buttons: siblings under one parent exclude each other, so
    // choosing either one toggles this button.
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
    // COALESCE turns the maximum of an empty table into 0, so the first suggestion is 1; a maximum
    // of 41 gives 42. The table depends on SanadKind, which has to be set before the page is
    // shown.
    const QVariant next = yearScalar(
        form(), uR"sql(SELECT COALESCE(MAX(M_Num), 0) + 1 AS LastSNum FROM )sql"_s + headerTable());
    CX_NewSanadForGhate->setNumber(next.isNull() ? 1 : next.toLongLong());
    CX_NewSanadForGhate->setFocus();
}

// Keeps only the chosen way of answering enabled. A number picked earlier stays in CXNUGGhate
// after switching back, so whoever reads the page must look at Rz_NewSanad first to know which box
// counts.
void Tb_NewSanadNuForGhate::choiceChanged()
{
    const bool isNew = Rz_NewSanad->isChecked();
    CX_NewSanadForGhate->setEnabled(isNew);
    Btn_SelectSanadGGhate->setEnabled(!isNew);
    // The constructor calls this method while the page is not yet visible, and focus is not
    // requested then.
    if (isNew && isVisible())
        CX_NewSanadForGhate->setFocus();
}

void Tb_NewSanadNuForGhate::Btn_SelectSanadGGhateClick()
{
    // SanadKind is used as the caller set it, unlike the pages that force it to 1 before picking.
    const QString picked = PickOpenVoucher(form());
    if (!picked.isEmpty())
        CXNUGGhate->setText(picked);
}

bool Tb_NewSanadNuForGhate::pageKey(int key, Qt::KeyboardModifiers)
{
    // The key does not pass through the button, so its disabled state would not stop F2; the radio
    // button is tested instead.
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
    // The picked number lies in a read-only box that only the picker fills, so it is tested for
    // presence alone. If it is empty the list opens, but the user still has to accept again after
    // picking.
    if (!isNew) {
        if (CXNUGGhate->text().trimmed().isEmpty()) {
            ShowInfoMessage(u"لطفا شماره مورد نظر خود را انتخاب كنيد"_s);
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
    setObjectName(u"Tb_CopySanad"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Cx_SSanad = new VoucherNumberEdit(u"Cx_SSanad"_s, this);
    Cx_DSanad = new VoucherNumberEdit(u"Cx_DSanad"_s, this);
    cxButton1 = new QPushButton(u"انتخاب از ليست اسناد   غير قطعي "_s, this);
    cxButton1->setObjectName(u"cxButton1"_s);
    cxButton2 = new QPushButton(u"انتخاب از ليست اسناد   غير قطعي "_s, this);
    cxButton2->setObjectName(u"cxButton2"_s);
    Rz_SelectData = new QComboBox(this);
    Rz_SelectData->setObjectName(u"Rz_SelectData"_s);
    // The caller can only go by position or text here: 0 is all data, 1 automatic, 2 manual. The
    // first entry becomes current when the items are added, so all data is the initial choice.
    Rz_SelectData->addItems({u"همه داده ها    "_s, u"داده هاي اتوماتيک "_s, u"داده هاي دستي"_s});
    Rz_CreateSanad = new QCheckBox(u"ايجاد سند مقصد در صورت عدم وجود"_s, this);
    Rz_CreateSanad->setObjectName(u"Rz_CreateSanad"_s);
    Rz_CreateSanad->setChecked(true);
    // Inside the constructor the plain name form is the parameter, so the lambda uses this->form()
    // to reach the method and does not capture a reference that ends with the constructor.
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
    fields->addRow(caption(this, u"شماره سند مبدا:"_s), source);
    fields->addRow(caption(this, u"شماره سند مقصد:"_s), target);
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

// The source is checked before the target, each with its own message for an empty box, so the user
// is led to the first box that needs attention. Whether the vouchers exist is not looked up here.
void Tb_CopySanad::acceptClick()
{
    if (!checkNumber(Cx_SSanad, u"شماره سند مبدا مورد نظر را وارد نماييد."_s))
        return;
    if (!checkNumber(Cx_DSanad, u"شماره سند مقصد مورد نظر را وارد نماييد."_s))
        return;
    if (askYes(kSureOfOperation))
        acceptForm();
}

// ---- Description --------------------------------------------------------------------------------------

Tb_SanadDesc::Tb_SanadDesc(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_SanadDesc"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    // The preparer's name is limited to 100 characters; the description below it gets no limit.
    cxTextEdit5 = shareform::textBox(this, u"cxTextEdit5"_s, 100);
    CxSanadDesc = new QPlainTextEdit(this);
    CxSanadDesc->setObjectName(u"CxSanadDesc"_s);
    fields->addRow(caption(this, u"نام تنظيم کننده سند :"_s), cxTextEdit5);
    fields->addRow(caption(this, u"توضيحات سند :"_s), CxSanadDesc);
    layout->addLayout(fields);
    addButtons(layout);
    setEnterChain({cxTextEdit5, CxSanadDesc}, false);
}

void Tb_SanadDesc::FormShow()
{
    cxTextEdit5->setFocus();
}

// Both texts are optional, so the page accepts without a check or a question.
void Tb_SanadDesc::acceptClick()
{
    acceptForm();
}

// Runs the existing-voucher page in a dialog of its own and returns a number only if it was
// accepted; any other way of closing gives nullopt. Without FDM1 the form gets a null connection.
std::optional<qint64> AskAccountingVoucherNumber(QWidget* owner)
{
    TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, owner);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    if (form.showModal() != MrShareAccept)
        return std::nullopt;
    // The page belongs to the local form, so the number is copied out before the form is destroyed
    // on return.
    return page.CxNuSanad->number();
}
