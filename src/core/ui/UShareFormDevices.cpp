/*
 * Builds three input pages for money channels (a cash box with its card terminal, an internet
 * gateway, a bank terminal) and the masked password box that the last two use. Each constructor
 * lays out the controls and registers the Enter chain, FormShow() puts the focus on the first box,
 * and acceptClick() goes through the required boxes from top to bottom and stops at the first one
 * missing. The cash box and gateway lists carry a code as item data beside the shown text, so
 * callers exchange codes; the bank terminal's kind goes by list position instead. Nothing is saved
 * here: after result 1 the caller reads the controls.
 */
#include "UShareFormDevices.h"
#include "UShareFormWidgets.h"

#include "Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace
{
constexpr int kDeviceTextLength = 245;

QLineEdit* deviceTextBox(QWidget* parent, const QString& name, int maxLength = kDeviceTextLength)
{
    return shareform::textBox(parent, name, maxLength);
}

using shareform::caption;

// One combo box entry: the code kept as item data and the text the user sees. Only pointers are
// held, so both must be string literals; the code is read as Latin-1, the text as UTF-8.
struct Choice {
    const char* code;
    const char* shown;
};

// The order here is the order of the list on screen. Callers go by the code, so rows may move, but
// a changed code no longer matches the values that callers pass to setTerminalKind().
constexpr Choice kTerminalKinds[] = {
    {"PA", "بانک پارسیان"},          {"CT", "بانک شهر"},
    {"AP", "آسان پرداخت"},           {"MT", "بانک ملت "},
    {"MI", "بانک ملت - پروتکل 3"},   {"SA", "دستگاه شرکت ایران کیش"},
    {"SP", "پرداخت الکترونیک سپهر"}, {"SM", "بانک سداد - ملی"},
};

// Appends to what the box already holds. An array such as kTerminalKinds does not convert to an
// initializer_list, which is why the cash box page fills that list with a loop of its own.
void fill(QComboBox* box, std::initializer_list<Choice> choices)
{
    for (const Choice& c : choices)
        box->addItem(QString::fromUtf8(c.shown), QString::fromLatin1(c.code));
}

// An empty code clears the selection, and so does an unknown one, because findData() answers -1
// for it. With the terminal kinds, "CT" selects index 1, while "" and "XX" both give -1. A cleared
// box reads back as an empty code.
void selectCode(QComboBox* box, const QString& code)
{
    box->setCurrentIndex(code.isEmpty() ? -1 : box->findData(code));
}
} // namespace

// ---- Password box -----------------------------------------------------------------------------------

SharePasswordEdit::SharePasswordEdit(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setMaxLength(kDeviceTextLength);
    setLayoutDirection(Qt::LeftToRight);
}

// Shown as the placeholder, not as text, so text() and newPassword() never pick it up.
QString SharePasswordEdit::storedHint()
{
    return u"رمز عبور ثبت شده است"_s;
}

// Discards whatever was typed, so call it before the user starts; newPassword() answers nullopt
// again afterwards. The placeholder is visible only while the box is empty, and false removes it.
void SharePasswordEdit::setPasswordStored(bool stored)
{
    m_stored = stored;
    clear();
    setPlaceholderText(stored ? storedHint() : QString());
}

// The text is not trimmed, so spaces count as a typed password. Emptying the box after typing is
// the same as never having typed: the stored password stays.
std::optional<QString> SharePasswordEdit::newPassword() const
{
    if (text().isEmpty())
        return std::nullopt;
    return text();
}

// ---- Store cash box ---------------------------------------------------------------------------------

Tb_PosCash::Tb_PosCash(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_PosCash"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Cx_Name = deviceTextBox(this, u"Cx_Name"_s, 0);
    Rz_Active = new QRadioButton(u"فعال جهت انتخاب"_s, this);
    Rz_Active->setObjectName(u"Rz_Active"_s);
    Rz_NotActive = new QRadioButton(u"غير فعال جهت انتخاب"_s, this);
    Rz_NotActive->setObjectName(u"Rz_NotActive"_s);
    // Both radio buttons have the page as parent, which makes them exclusive: checking one
    // unchecks the other.
    Rz_Active->setChecked(true);
    fields->addRow(caption(this, u"نام مستعار :"_s), Cx_Name);
    auto* active = new QHBoxLayout;
    active->addWidget(Rz_Active);
    active->addWidget(Rz_NotActive);
    fields->addRow(active);
    layout->addLayout(fields);

    // The terminal controls are children of this panel, not of the page, so hiding the panel hides
    // them all together.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    auto* terminal = new QFormLayout(Panel1);
    Rz_Pos2PCActive = new QCheckBox(u"متصل يه کارتخوان"_s, Panel1);
    Rz_Pos2PCActive->setObjectName(u"Rz_Pos2PCActive"_s);
    Rz_PcKind = new QComboBox(Panel1);
    Rz_PcKind->setObjectName(u"Rz_PcKind"_s);
    for (const Choice& c : kTerminalKinds)
        Rz_PcKind->addItem(QString::fromUtf8(c.shown), QString::fromLatin1(c.code));
    Cx_Type = new QComboBox(Panel1);
    Cx_Type->setObjectName(u"Cx_Type"_s);
    fill(Cx_Type, {{"L", "شبکه"}, {"C", "پورت Com"}});
    L_PcPort = new QLabel(Panel1);
    L_PcPort->setObjectName(u"L_PcPort"_s);
    Cx_PcPort = deviceTextBox(Panel1, u"Cx_PcPort"_s, 0);
    Cx_PcPort->setLayoutDirection(Qt::LeftToRight);
    terminal->addRow(Rz_Pos2PCActive);
    terminal->addRow(caption(Panel1, u"نوع دستگاه :"_s), Rz_PcKind);
    terminal->addRow(caption(Panel1, u"نوع ارتباط :"_s), Cx_Type);
    terminal->addRow(L_PcPort, Cx_PcPort);
    layout->addWidget(Panel1);
    layout->addStretch();
    addButtons(layout);
    // toggled() also fires when the caller sets the check box in code, so the enabled states
    // follow a loaded record as well as a click.
    connect(Rz_Pos2PCActive, &QCheckBox::toggled, this, [this] { Rz_Pos2PCActiveClick(); });
    connect(Cx_Type, &QComboBox::currentIndexChanged, this, &Tb_PosCash::Cx_TypeChange);
    // QComboBox selects its first entry as soon as it is filled. Without this reset a new cash box
    // would start with a terminal kind nobody chose.
    setTerminalKind({});
    setConnectionType({});
    // toggled() does not fire for the initial unchecked state, so the handler runs once by hand to
    // disable the terminal boxes.
    Rz_Pos2PCActiveClick();
    setEnterChain({Cx_Name, Rz_Active, Rz_NotActive, Rz_Pos2PCActive, Rz_PcKind, Cx_Type, Cx_PcPort}, false);
}

QString Tb_PosCash::terminalKind() const
{
    return Rz_PcKind->currentData().toString();
}

void Tb_PosCash::setTerminalKind(const QString& code)
{
    selectCode(Rz_PcKind, code);
}

QString Tb_PosCash::connectionType() const
{
    return Cx_Type->currentData().toString();
}

// The label is updated by hand because currentIndexChanged stays silent when the index does not
// change, for instance when an already cleared box is cleared again.
void Tb_PosCash::setConnectionType(const QString& code)
{
    selectCode(Cx_Type, code);
    Cx_TypeChange();
}

// Unchecking discards the terminal settings at once; checking again enables empty boxes and does
// not bring the old values back. Disabled boxes drop out of the Enter chain.
void Tb_PosCash::Rz_Pos2PCActiveClick()
{
    const bool connected = Rz_Pos2PCActive->isChecked();
    Rz_PcKind->setEnabled(connected);
    Cx_Type->setEnabled(connected);
    Cx_PcPort->setEnabled(connected);
    if (!connected) {
        // A cash box without a terminal keeps no stale terminal settings.
        setTerminalKind({});
        setConnectionType({});
        Cx_PcPort->clear();
    }
}

// Only "C" asks for a port. "L" and no selection both ask for the device's IP, so the label is
// never blank.
void Tb_PosCash::Cx_TypeChange()
{
    L_PcPort->setText(connectionType() == QLatin1String("C") ? u"پورت ارتباط :"_s : u"IP دستگاه:"_s);
}

void Tb_PosCash::FormShow()
{
    Cx_Name->setFocus();
}

void Tb_PosCash::acceptClick()
{
    if (Cx_Name->text().trimmed().isEmpty()) {
        refuse(u"نام مستعار حساب مورد نظر را وارد نمائيد."_s, Cx_Name);
        return;
    }
    // Cx_PcPort holds a port or an IP depending on the connection type, and is required only with
    // the terminal check box on. Trimming serves the test alone; the caller reads the text as
    // typed.
    if (Rz_Pos2PCActive->isChecked() && Cx_PcPort->text().trimmed().isEmpty()) {
        refuse(u"پورت مربوط به دستگاه کارت خوان را مشخص نمائيد."_s, Cx_PcPort);
        return;
    }
    acceptForm();
}

// ---- Internet payment gateway -----------------------------------------------------------------------

Tb_EPayment::Tb_EPayment(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_EPayment"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Cx_EPCode = deviceTextBox(this, u"Cx_EPCode"_s);
    Cx_EPName = deviceTextBox(this, u"Cx_EPName"_s);
    Cx_EpKind = new QComboBox(this);
    Cx_EpKind->setObjectName(u"Cx_EpKind"_s);
    // The single entry is selected as soon as it is added, so gatewayKind() answers "ESP" without
    // any action by the user.
    fill(Cx_EpKind, {{"ESP", "SIZPay - درگاه پرداخت اینترنتی سیزپی "}});
    Cx_EPUser = deviceTextBox(this, u"Cx_EPUser"_s);
    Cx_EpPass = new SharePasswordEdit(this);
    Cx_EpPass->setObjectName(u"Cx_EpPass"_s);
    Cx_EpDesc = deviceTextBox(this, u"Cx_EpDesc"_s);
    Ch_EPActive = new QCheckBox(u"درگاه فعال می باشد ."_s, this);
    Ch_EPActive->setObjectName(u"Ch_EPActive"_s);
    fields->addRow(caption(this, u"کد درگاه :"_s), Cx_EPCode);
    fields->addRow(caption(this, u"نام درگاه :"_s), Cx_EPName);
    fields->addRow(caption(this, u"نوع درگاه :"_s), Cx_EpKind);
    fields->addRow(caption(this, u"نام کاربری :"_s), Cx_EPUser);
    fields->addRow(caption(this, u"رمز عبور :"_s), Cx_EpPass);
    fields->addRow(caption(this, u"توضيحات :"_s), Cx_EpDesc);
    fields->addRow(Ch_EPActive);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Cx_EPCode, Cx_EPName, Cx_EpKind, Cx_EPUser, Cx_EpPass, Cx_EpDesc, Ch_EPActive});
}

QString Tb_EPayment::gatewayKind() const
{
    return Cx_EpKind->currentData().toString();
}

void Tb_EPayment::FormShow()
{
    Cx_EPCode->setFocus();
}

void Tb_EPayment::acceptClick()
{
    if (Cx_EPCode->text().trimmed().isEmpty()) {
        refuse(u"لطفا کد درگاه را وارد نمایید."_s, Cx_EPCode);
        return;
    }
    if (Cx_EPName->text().trimmed().isEmpty()) {
        refuse(u"لطفا نام درگاه را وارد نمایید."_s, Cx_EPName);
        return;
    }
    if (Cx_EPUser->text().trimmed().isEmpty()) {
        refuse(u"لطفا نام کاربری را وارد نمایید"_s, Cx_EPUser);
        return;
    }
    // A stored password is enough, so an existing gateway can be edited without retyping it;
    // newPassword() then answers nullopt.
    if (!Cx_EpPass->hasPassword()) {
        refuse(u"لطفا رمز عبور را وارد نمایید"_s, Cx_EpPass);
        return;
    }
    acceptForm();
}

// ---- Bank terminal ----------------------------------------------------------------------------------

Tb_Terminal::Tb_Terminal(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_Terminal"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Cx_TID = deviceTextBox(this, u"Cx_TID"_s);
    Cx_TIinn = deviceTextBox(this, u"Cx_TIinn"_s);
    Cx_TAcceptorNu = deviceTextBox(this, u"Cx_TAcceptorNu"_s);
    Ch_TKind = new QComboBox(this);
    Ch_TKind->setObjectName(u"Ch_TKind"_s);
    // These entries carry no code: their positions are the values terminalKind() returns. A new
    // kind must go at the end, or 0 and 1 change their meaning.
    Ch_TKind->addItems({u"POS"_s, u"WEB"_s});
    Cx_TUserName = deviceTextBox(this, u"Cx_TUserName"_s);
    Cx_TPass = new SharePasswordEdit(this);
    Cx_TPass->setObjectName(u"Cx_TPass"_s);
    fields->addRow(caption(this, u"شماره ترمينال :"_s), Cx_TID);
    fields->addRow(caption(this, u"شماره سوئيچ :"_s), Cx_TIinn);
    fields->addRow(caption(this, u"شماره پذيرنده :"_s), Cx_TAcceptorNu);
    fields->addRow(caption(this, u"نوع :"_s), Ch_TKind);
    fields->addRow(caption(this, u"نام کاربری :"_s), Cx_TUserName);
    fields->addRow(caption(this, u"رمز عبور :"_s), Cx_TPass);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    // The password is the last box: Enter there moves to the accept button, which Enter then presses,
    // so a mistyped password is not sent off by the same key that ends it.
    setEnterChain({Cx_TID, Cx_TIinn, Cx_TAcceptorNu, Ch_TKind, Cx_TUserName, Cx_TPass}, false);
}

// No selection has index -1 and is reported as 0, the same as POS.
int Tb_Terminal::terminalKind() const
{
    return Ch_TKind->currentIndex() < 0 ? 0 : Ch_TKind->currentIndex();
}

void Tb_Terminal::FormShow()
{
    Cx_TID->setFocus();
}

void Tb_Terminal::acceptClick()
{
    // No message: the terminal number is the page's first box and the focus says what is missing.
    if (Cx_TID->text().trimmed().isEmpty()) {
        Cx_TID->setFocus();
        return;
    }
    acceptForm();
}
