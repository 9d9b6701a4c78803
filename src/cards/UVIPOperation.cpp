/*
 * Keeps the register of issued cards and runs the work on the selected one: issuing, renewing the
 * expiry, changing the status and charging. The register reads the cards into a grid whose hidden
 * columns hold the raw codes, and its operations take their data from the current row, put one or
 * more server calls and reread the list. The issuing dialog just collects and checks input, while
 * the charge dialog checks and posts by itself. That charge dialog needs its card fields set
 * before prepare() runs. When money is received for a purchase card, it steps aside for the
 * receipt form and takes back a temporary receipt id, which the charge then sends.
 */
#include "UVIPOperation.h"

#include "CardsData.h"
#include "UVIPActions.h"
#include "UVIPListForCharge.h"

#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/CardReader.h"
#include "core/data/DocumentKinds.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/CardReceiptPrint.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/SmsServices.h"
#include "core/ui/UShareFormVoucher.h"
#include "payments/UResidVajh.h"
#include "server/cards/CardsServer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace cards
{

namespace
{

// Serves as the object name of the register and as the form name in its server calls, its export
// and its two report pages, so these all change together.
const QString kRegisterForm = u"TF_VIPOperation"_s;

bool granted(TypeCreditCard right)
{
    return cardRightGranted(right);
}

// The order is shared with the header labels and with the cell list built in RefreshList. Columns
// from ColCardKind on are hidden and carry raw codes, so a new visible column belongs before
// ColCardKind and a new code column after it.
enum Column {
    ColKind,
    ColStatus,
    ColValue,
    ColExpiry,
    ColName,
    ColCode,
    ColCreated,
    ColSerial,
    ColCardKind,
    ColCardType,
    ColHasPin,
    ColCount
};

// The validator matches the whole text, so one character outside the set, a Persian digit for
// instance, cannot be typed. The star also lets an empty text through, which is why validate()
// tests for emptiness itself.
const QString kPinChars = u"[0-9A-Za-z#%*._@]*"_s;

} // namespace

// Gives an empty name while there is no connection. NewCard passes the result to the reader when
// it formats a chip.
QString ReadCompanyDbName()
{
    if (!FDM0 || !FDM0->MDB_Connection)
        return {};
    return FDM0->MDB_Connection->engineConnection()
        .scalar(uR"sql(SELECT Co_DbName FROM Company WHERE Co_Id = :Co)sql"_s,
                {{u"Co"_s, FDM0->Active_Co_Id}})
        .toString()
        .trimmed();
}

// --- the card dialog -------------------------------------------------------------------------------

TFGuysCard_NE::TFGuysCard_NE(QWidget* owner, TCard* reader) : QDialog(owner), m_reader(reader)
{
    // The dialog ends with 1 when the input passed validate() and with 2 when it was cancelled.
    // Callers compare with 1, so closing the window by its frame, which gives 0, counts as
    // cancelling too.
    setObjectName(u"TFGuysCard_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح کارت"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout;
    L_SNCard = new QLineEdit(this);
    L_SNCard->setObjectName(u"L_SNCard"_s);
    // With a reader the number is read from the card; without one it is typed or scanned.
    L_SNCard->setReadOnly(reader != nullptr);
    auto* read = new QPushButton(u"شناسايي کارت = F2"_s, this);
    // A dialog makes its first auto-default button the one Enter presses. With this button and the
    // picker taken out of that role, Enter in a field goes to the confirm button instead of
    // starting a card read.
    read->setAutoDefault(false);
    read->setEnabled(reader != nullptr);
    // The mixed-direction text measures short in the style's hint: room for the whole caption.
    read->setMinimumWidth(read->fontMetrics().horizontalAdvance(read->text()) +
                          2 * read->fontMetrics().height());
    auto* snRow = new QHBoxLayout;
    snRow->addWidget(L_SNCard);
    snRow->addWidget(read);
    form->addRow(u"شماره کارت :"_s, snRow);
    CX_GName = new QLineEdit(this);
    CX_GName->setReadOnly(true);
    auto* pick = new QPushButton(u"..."_s, this);
    pick->setAutoDefault(false);
    LGCode = new QLabel(this);
    auto* owner2 = new QHBoxLayout;
    owner2->addWidget(CX_GName);
    owner2->addWidget(pick);
    owner2->addWidget(LGCode);
    form->addRow(u"نام مشترک :"_s, owner2);
    RBtn_CreditCard = new QRadioButton(u"کارت خرید کالا"_s, this);
    RBtn_GiftCard = new QRadioButton(u" کارت تخــفيف (پرداخت هديه به مشتريان جهت خريد)"_s, this);
    RBtn_LoyalCard = new QRadioButton(u" کارت وفاداري (ثبت امتياز مشتريان)"_s, this);
    // New loyalty cards cannot be chosen here. The button stays because forExpiry() checks it by
    // code for an existing card of kind L, which works on a disabled button.
    RBtn_LoyalCard->setEnabled(false);
    RBtn_CreditCard->setChecked(true);
    auto* kinds = new QVBoxLayout;
    for (QRadioButton* b : {RBtn_CreditCard, RBtn_GiftCard, RBtn_LoyalCard})
        kinds->addWidget(b);
    form->addRow(u"نوع کارت :"_s, kinds);
    auto* payType = new QGroupBox(u"نوع پرداخت"_s, this);
    // Radio buttons exclude each other within one parent. These two belong to the group box and
    // the three card kinds to the dialog, so choosing a payment type does not clear the card kind.
    Rz_NoPay = new QRadioButton(u"اعتباری (نسیه)"_s, payType);
    Rz_WithPay = new QRadioButton(u"نقدی (پرداخت وجه)"_s, payType);
    Rz_WithPay->setChecked(true);
    auto* payLayout = new QHBoxLayout(payType);
    payLayout->addWidget(Rz_NoPay);
    payLayout->addWidget(Rz_WithPay);
    form->addRow(payType);
    Cx_ExpDate = new QLineEdit(this);
    Cx_ExpDate->setObjectName(u"Cx_ExpDate"_s);
    // With this mask an untouched box still returns its two slashes, so the text is never empty.
    // That is why validate() asks whether it is a valid solar date and does not test for an empty
    // string.
    Cx_ExpDate->setInputMask(u"9999/99/99;_"_s);
    form->addRow(u"تاريخ انقضا :"_s, Cx_ExpDate);
    Ch_Pass = new QCheckBox(u"آيا کارت داراي رمز مي باشد؟"_s, this);
    form->addRow(Ch_Pass);
    Cx_PassUser = new QLineEdit(this);
    Cx_ConfirmPass = new QLineEdit(this);
    for (QLineEdit* e : {Cx_PassUser, Cx_ConfirmPass}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(20);
        e->setEnabled(false);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(kPinChars), e));
    }
    form->addRow(u"رمز کارت :"_s, Cx_PassUser);
    form->addRow(u"تکرار رمز :"_s, Cx_ConfirmPass);
    auto* ok = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    ok->setObjectName(u"BtnOk"_s);
    auto* cancel = new QPushButton(u"انصراف   Esc"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    connect(read, &QPushButton::clicked, this, [this] { readCard(); });
    connect(pick, &QPushButton::clicked, this, [this] { pickOwner(); });
    // The payment type can be chosen for the purchase kind alone. Disabling the box leaves the
    // choice inside it as it was, and NewCard sends that choice along with any kind.
    connect(RBtn_CreditCard, &QRadioButton::toggled, payType, &QWidget::setEnabled);
    // The two PIN boxes follow the check box but keep their text when it is cleared. NewCard
    // therefore looks at the check box first and ignores whatever they still hold.
    connect(Ch_Pass, &QCheckBox::toggled, this, [this](bool on) {
        Cx_PassUser->setEnabled(on);
        Cx_ConfirmPass->setEnabled(on);
        if (on && CX_GName->isEnabled())
            Cx_PassUser->setFocus();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (validate())
            done(1);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    // Proposes an expiry 365 days from today by the local clock. It is set after the mask, so the
    // text goes into the masked positions.
    Cx_ExpDate->setText(DateToSolarStr(QDate::currentDate().addDays(365)));
}

// Ctrl+S goes through the same validate() as the confirm button. F2 is ignored when the number box
// is disabled, as it is after forExpiry(), so a card on the reader cannot replace the serial being
// renewed.
void TFGuysCard_NE::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2 && m_reader && L_SNCard->isEnabled()) {
        readCard();
        return;
    }
    if (event->key() == Qt::Key_S && event->modifiers() & Qt::ControlModifier) {
        if (validate())
            done(1);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFGuysCard_NE::readCard()
{
    // Cleared before the read, so a read that brings nothing leaves the box empty and validate()
    // refuses it, instead of the previous card's number passing for the new one.
    L_SNCard->clear();
    if (m_reader)
        L_SNCard->setText(m_reader->GetCardID().trimmed());
}

// Lets the user choose the holder with the account and personnel tabs switched off. A cancelled
// picker, or an answer of another kind than SK_GuyCode, leaves the holder chosen before in place.
// The name is for display; the code in LGCode is what the server calls get.
void TFGuysCard_NE::pickOwner()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.TabAccCodeEnabled = false;
    request.TabPersonnelEnabled = false;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    if (answer.Selected_TH.TH_SelectedKind == SK_NonSelected) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        return;
    }
    if (answer.Selected_TH.TH_SelectedKind == SK_GuyCode) {
        CX_GName->setText(answer.Selected_TH.TH_Name);
        LGCode->setText(answer.Selected_TH.TH_Code);
        RBtn_CreditCard->setFocus();
    }
}

// Turns the issuing dialog into the renewal dialog: everything but the expiry is filled from the
// register's row and locked. A kind other than G or L checks the purchase button. RefreshExpDate
// calls this before showing the dialog.
void TFGuysCard_NE::forExpiry(const QString& serial, const QString& owner, const QString& code,
                              const QString& kind, const QString& expiry)
{
    L_SNCard->setText(serial);
    L_SNCard->setEnabled(false);
    CX_GName->setText(owner);
    CX_GName->setEnabled(false);
    LGCode->setText(code);
    (kind == u"G"_s ? RBtn_GiftCard : kind == u"L"_s ? RBtn_LoyalCard : RBtn_CreditCard)->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{RBtn_CreditCard, RBtn_GiftCard, RBtn_LoyalCard,
                                                      Rz_NoPay, Rz_WithPay, Ch_Pass})
        w->setEnabled(false);
    // The stored PIN is a hash: the boxes stay empty, and a new expiry asks for no PIN.
    Cx_PassUser->clear();
    Cx_ConfirmPass->clear();
    Cx_ExpDate->setText(expiry);
}

// Stops at the first thing missing, in the order number, holder, expiry, PIN, and has told the
// user why before it returns false. Callers just stay open.
bool TFGuysCard_NE::validate()
{
    if (L_SNCard->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"کارتي براي صدور انتخاب نشده است"_s);
        return false;
    }
    // Tests the code and not the name, because the code is what identifies the holder on the
    // server.
    if (LGCode->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"نام مشترک را انتخاب نمائيد"_s);
        return false;
    }
    if (!IsValidSolarDate(Cx_ExpDate->text().trimmed())) {
        ShowInfoMessage(u"تاريخ انقضا کارت را وارد نمائيد."_s);
        Cx_ExpDate->setFocus();
        return false;
    }
    // The PIN is demanded when the box is both checked and enabled. In a renewal the box is
    // disabled, so the empty PIN fields do not block a new expiry.
    if (Ch_Pass->isChecked() && Ch_Pass->isEnabled()) {
        if (Cx_PassUser->text().isEmpty()) {
            ShowInfoMessage(u"رمز ورود کارت را وارد نمائيد."_s);
            Cx_PassUser->setFocus();
            return false;
        }
        if (Cx_PassUser->text() != Cx_ConfirmPass->text()) {
            ShowInfoMessage(u"رمز وارد شده با تکرار آن يکسان نيست"_s);
            Cx_PassUser->setFocus();
            return false;
        }
    }
    return true;
}

// NewCard shows this alone when a heading is unset, and as the second line of its message when the
// holder's card account could not be made.
QString CardHeadingsUnsetText()
{
    return u"در تنظيمات حسابداري، صفحه «حسابهاي مرتبط با کارت های اعتباری»، سرفصل هاي "
           u"«کارت هاي خريد (بستانکاران)» و «کارت هاي خريد (بدهکاران)» را تعيين نماييد."_s;
}

// --- the charge dialog -----------------------------------------------------------------------------

TF_VIPOperation_NE::TF_VIPOperation_NE(QWidget* owner, TCard* reader, bool gift, bool withCard)
    : QDialog(owner), m_reader(reader), m_gift(gift), m_withCard(withCard)
{
    // Builds the controls without any card data. The opener sets the serial, holder code, card
    // type and PIN flag on the object afterwards and then calls prepare(), which fills the header
    // from them.
    setObjectName(u"TF_VIPOperation_NE"_s);
    setWindowTitle(gift ? u"شارژ کارت هديه"_s : u"شارژ کارت اعتباري"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout;
    title = new QLabel(this);
    form->addRow(title);
    // The header: whose card, which card, and what it holds now.
    const auto header = [&](const QString& caption, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        // Without focus the header boxes are skipped when Enter or Tab moves on, so the keyboard
        // walks just through the fields that can be filled.
        e->setFocusPolicy(Qt::NoFocus);
        form->addRow(caption, e);
        return e;
    };
    Cx_Code = header(u"کد شخص:"_s, "Cx_Code");
    Cx_Name = header(u"نام شخص:"_s, "Cx_Name");
    // The visible box is named Cx_SNCard as an object, but the member of that name is the serial
    // itself, a string the opener sets. The box is Cx_SNCardShown.
    Cx_SNCardShown = header(u"شماره کارت :"_s, "Cx_SNCard");
    Cx_Mande = header(u"مانده کارت :"_s, "Cx_Mande");
    Cx_Price = new QLineEdit(this);
    Cx_Price->setObjectName(u"Cx_Price"_s);
    Cx_PassUser = new QLineEdit(this);
    Cx_PassUser->setObjectName(u"Cx_PassUser"_s);
    Cx_PassUser->setEchoMode(QLineEdit::Password);
    Cx_PassUser->setMaxLength(20);
    form->addRow(u"مبلغ قابل شارژ :"_s, Cx_Price);
    form->addRow(u"رمز کارت:"_s, Cx_PassUser);
    PPayment = new QWidget(this);
    auto* pay = new QFormLayout(PPayment);
    pay->setContentsMargins(0, 0, 0, 0);
    Cx_PayKind = new QComboBox(PPayment);
    Cx_PayKind->addItems({u"دریافت وجه"_s, u"بدهکار کردن حساب"_s});
    CX_GetVajh = new QLineEdit(PPayment);
    CX_GetVajh->setReadOnly(true);
    // Starts at 0 and is compared with the charge amount in validate(). While money is to be
    // received, a charge is refused until a receipt of the same amount has been taken.
    CX_GetVajh->setText(u"0"_s);
    BtnGetVajh = new QPushButton(u"دريافت وجه مربوطه"_s, PPayment);
    pay->addRow(u"نحوه پرداخت :"_s, Cx_PayKind);
    pay->addRow(u"مبلغ دريافتي :"_s, CX_GetVajh);
    pay->addRow(BtnGetVajh);
    PPayment->setVisible(false);
    auto* save = new QPushButton(gift ? u"تاييد  Ctrl+S"_s : u"ثبت   Ctrl+S"_s, this);
    save->setObjectName(u"BtnSave"_s);
    BtnSaveInto = new QPushButton(u"ثبت  در شماره سند مورد نظر  "_s, this);
    // Matches SaveIntoChosenVoucher(), which returns false for a gift card before anything else.
    BtnSaveInto->setVisible(!gift);
    auto* cancel = new QPushButton(u"انصراف  Esc"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(BtnSaveInto);
    buttons->addWidget(cancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(PPayment);
    main->addLayout(buttons);
    // Index 0 is receiving money and index 1 debiting the account. receivesMoney() tests the same
    // index, so the order of the items may not change without both places.
    connect(Cx_PayKind, &QComboBox::currentIndexChanged, this,
            [this](int i) { BtnGetVajh->setEnabled(i == 0); });
    connect(BtnGetVajh, &QPushButton::clicked, this, [this] { ReceiveMoney(); });
    // A purchase or credit charge closes the dialog when it is recorded. After a gift charge it
    // stays open with its fields cleared by SaveCharge().
    connect(save, &QPushButton::clicked, this, [this] {
        if (SaveCharge() && !m_gift)
            done(1);
    });
    connect(BtnSaveInto, &QPushButton::clicked, this, [this] {
        if (SaveIntoChosenVoucher())
            done(1);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
}

// Runs once the opener has set the card fields and before the dialog is shown; showCharge keeps
// that order. It fills the header from the database and adapts the dialog to the card: PIN box,
// title and payment panel.
void TF_VIPOperation_NE::prepare()
{
    Cx_PassUser->setEnabled(hasPin);
    engine::Connection& db = cardsYear();
    Cx_Code->setText(GuyCode);
    Cx_Name->setText(db.scalar(uR"sql(SELECT G_Name FROM Guys WHERE Guy_Code = :G)sql"_s, {{u"G"_s, GuyCode}})
                         .toString()
                         .trimmed());
    Cx_SNCardShown->setText(Cx_SNCard);
    // LastValue is stored in raw money units, so it is divided by Currency::Scale to get whole
    // units. The integer division drops a remainder: with a scale of 10000, raw 15005000 would
    // show as 1500.
    Cx_Mande->setText(
        Currency::fromUnits(
            db.scalar(uR"sql(SELECT LastValue FROM GCard WHERE CardSN = :S)sql"_s, {{u"S"_s, Cx_SNCard}})
                .toLongLong() /
            Currency::Scale)
            .formatGrouped());
    if (m_gift) {
        title->setText(u"کارت هدیـــــــــه"_s);
        return;
    }
    // Type N is the purchase card, which must be paid for, so it gets the payment panel with
    // receiving money preselected. Other types are put on index 1 with the panel hidden, which
    // also disables the receipt button.
    const bool purchase = CardType == u"N"_s;
    title->setText(purchase ? u"کارت خریـــــد "_s : u" کارت اعتبـــــاری"_s);
    PPayment->setVisible(purchase);
    Cx_PayKind->setCurrentIndex(purchase ? 0 : 1);
}

// Enter moves to the next field instead of pressing a button. The exception is the PIN field of a
// card whose charge receives money: there Enter opens the receipt, the step that has to come
// before saving.
void TF_VIPOperation_NE::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_S) {
        if (SaveCharge() && !m_gift)
            done(1);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (Cx_PassUser->hasFocus() && !m_gift && receivesMoney()) {
            ReceiveMoney();
            return;
        }
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The one test for whether a charge needs a money receipt. ReceiveMoney, validate, SaveCharge and
// the Enter key share it, so they cannot disagree on a card.
bool TF_VIPOperation_NE::receivesMoney() const
{
    return !m_gift && CardType == u"N"_s && Cx_PayKind->currentIndex() == 0;
}

// Opens the receipt form for the holder's card account. True means that the form is open, not that
// money was received: the result comes later through GetValueFromTmpVajh(), and the user still has
// to save the charge. Each false return leaves this dialog visible and enabled.
bool TF_VIPOperation_NE::ReceiveMoney()
{
    if (!receivesMoney())
        return false;
    engine::Connection& db = cardsYear();
    // The account is found in two steps. The holder's code and kind give the accounting code, and
    // that code gives the card account the receipt is made out to. A missing row ends as an empty
    // text at either step and stops with its own message.
    const int guyKind =
        db.scalar(uR"sql(SELECT G_Kind FROM Guys WHERE Guy_Code = :G)sql"_s, {{u"G"_s, GuyCode}}).toInt();
    const QString account =
        db.selectFunction(u"Guy_AccCode"_s, {{u"GCode"_s, GuyCode}, {u"GKind"_s, QString::number(guyKind)}})
            .rows.value(0)
            .value(0)
            .toString()
            .trimmed();
    if (account.isEmpty()) {
        ShowInfoMessage(u"براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. لطفاً شخص ديگري را "
                        u"انتخاب نماييد."_s);
        return false;
    }
    const QString credit = db.selectFunction(u"AccGCreditOneHesab"_s, {{u"AccCode"_s, account}})
                               .rows.value(0)
                               .value(0)
                               .toString()
                               .trimmed();
    if (credit.isEmpty()) {
        ShowInfoMessage(noPartyCardAccountText());
        return false;
    }
    bool ok = false;
    // One receipt form at a time: an open one is brought to the front and this request ends before
    // ResidVajhCall is overwritten with the new call's data. Without a host window there is
    // nowhere to look, and the check is passed over.
    MdiHost* host = MdiHostHook.published() ? MdiHostHook.call(ok) : nullptr;
    if (QWidget* open = host ? host->find(QString::fromLatin1(TFResidVajh::kFormName)) : nullptr) {
        host->bringForward(open);
        ShowInfoMessage(u"در آن واحد شما نميتوانيد بطور همزمان از دريافت و پرداخت وجه استفاده نماييد"_s);
        return false;
    }
    if (FDM1)
        FDM1->Selected_ResidVajh_Kind = R_DV;
    // Reset as a whole first, so no field of an earlier call reaches the new one. The assignments
    // below then set what this charge needs.
    ResidVajhCall = PropertyResidVajh();
    ResidVajhCall.Nu_CalledForm = -1;
    // Not -1: the receipt form opens on its confirmation page, the charge issuing the receipt.
    ResidVajhCall.TmpSerry_CallForm = 1;
    ResidVajhCall.RV_CFAF = A_Yes;
    ResidVajhCall.RV_CFK = CF_ChargeForm;
    ResidVajhCall.RV_TK = CRT_AccCode;
    ResidVajhCall.TRV_AccCode = credit;
    ResidVajhCall.Nu_SavedVajh = 0;
    // Hands over the temporary receipt already taken in this dialog, if there is one. After a
    // recorded charge the id is 0 again.
    ResidVajhCall.TRV_TmpVajhId = int(TmpVajhID);
    // The conversion flag is not looked at here. An empty or unreadable amount simply proposes 0,
    // and validate() decides about the amount when the charge is saved. Commas are removed first,
    // so "1,500" proposes 1500.
    bool units = false;
    ResidVajhCall.TRV_Price = Currency::fromUnits(Cx_Price->text().remove(u',').trimmed().toLongLong(&units));
    auto* money = qobject_cast<TFResidVajh*>(
        CreateFormOrSayUnavailable(u"TFResidVajh"_s, host ? host->mainForm() : nullptr));
    // Checked before the dialog hides itself. With the order turned round, a form that could not
    // be created would leave the user with no window to return to.
    if (!money)
        return false;
    money->Opener = this;
    // Out of the receipt form's way while it is filled, back in front when it is done.
    setEnabled(false);
    hide();
    // Brings this dialog back however the receipt form ended, including when it was closed without
    // a receipt. With this dialog as the context object, the connection disappears if the dialog
    // is deleted first.
    connect(money, &QObject::destroyed, this, [this] {
        setEnabled(true);
        show();
        raise();
        activateWindow();
    });
    if (host) {
        host->add(money);
        host->show(money);
    } else {
        // The way back hangs on the form's destroyed signal, so a form shown on its own has to
        // delete itself when closed. Merely hidden, it would leave this dialog disabled and out of
        // sight.
        money->setAttribute(Qt::WA_DeleteOnClose);
        money->show();
    }
    return true;
}

// Takes the temporary receipt's id and shows its total. The id goes to the server with the charge,
// and the total is what validate() compares with the amount. If no total is found, the box keeps
// its earlier text.
void TF_VIPOperation_NE::GetValueFromTmpVajh(qint64 tmpVajhId)
{
    TmpVajhID = tmpVajhId;
    const QVariant total = cardsYear().scalar(uR"sql(SELECT Tot_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                                              {{u"Id"_s, tmpVajhId}});
    if (!total.isNull())
        CX_GetVajh->setText(Currency::fromRaw(total.toLongLong()).toString(0, true));
    setEnabled(true);
    show();
    raise();
}

// Checks everything that can be known before the server call and puts the amount in `units`, which
// is meaningful just when the answer is true. The order runs from the card on the reader through
// the amount and the receipt to pending actions and the PIN. Each refusal has shown its message,
// so callers return quietly.
bool TF_VIPOperation_NE::validate(qint64& units)
{
    // Applies when the charge was opened with the card on the reader. The chip present now must be
    // the card that was selected, since it may have been swapped while the dialog was open.
    if (m_withCard && (!m_reader || m_reader->GetCardID().trimmed() != Cx_SNCard)) {
        ShowInfoMessage(
            u"کارت مورد نظر را روي دستگاه قرار دهيد\r. مشخصات کارت انتخاب شده با کارت موجود يکي نيست"_s);
        return false;
    }
    // Asked on every attempt for a gift card and before the amount is looked at, so correcting a
    // refused amount brings the question up again.
    if (m_gift && AskMessage(u"توجه داشته باشيد مبلغ کارت هديه قابل شارژ مجدد يا افزايش شارژ نمي باشد\r\n"
                             u"آيا مطمئن به ادامه عمليات مي باشيد"_s,
                             MsgConfirmation, MbYesNo) != MrYes)
        return false;
    bool ok = false;
    // Whole units only, with the thousands commas removed: "1,500,000" becomes 1500000, while
    // "12.5", an empty box, zero or a negative number is refused.
    units = Cx_Price->text().remove(u',').trimmed().toLongLong(&ok);
    if (!ok || units <= 0) {
        ShowInfoMessage(u"مقداري براي شارژ تعيين نشده است"_s);
        Cx_Price->setFocus();
        return false;
    }
    if (units > server::cards::kMaxChargeRials) {
        ShowInfoMessage(u"مبلغ وارد شده ، از حد مجاز گذشته است."_s);
        Cx_Price->setFocus();
        return false;
    }
    // Compares amounts and not texts, so digit grouping does not matter. An amount of 500000
    // against a box still at 0 is refused. So is an amount changed after the receipt was taken.
    if (receivesMoney() &&
        Currency::parse(CX_GetVajh->text()).value_or(Currency()) != Currency::fromUnits(units)) {
        ShowInfoMessage(u"مبلغ شارژ با مبلغ دريافتي يکسان نيست."_s);
        Cx_Price->setFocus();
        return false;
    }
    // A single uncommitted action of the card blocks a new charge. The server can still answer
    // ActionPending, which covers an action begun between this check and the call.
    if (!cardsYear()
             .selectFunction(u"GCardNotCommitRec"_s,
                             {{u"CardID"_s, Cx_SNCard}, {u"AzDate"_s, {}}, {u"TaDate"_s, {}}})
             .isEmpty()) {
        ShowInfoMessage(server::cards::kCardPendingText);
        return false;
    }
    // With the card on the reader the PIN is compared with the chip here. Without it no check is
    // made at this point: the typed PIN goes with the server call, which can answer
    // DeductionWrongPin.
    if (hasPin && m_withCard && m_reader && !chipPinMatches(*m_reader, Cx_PassUser))
        return false;
    return true;
}

// Validates before asking, so the user is not asked for a voucher number for a charge that would
// be refused anyway. SaveCharge() validates once more, and the card and its pending actions are
// thus looked at again after the question.
bool TF_VIPOperation_NE::SaveIntoChosenVoucher()
{
    qint64 units = 0;
    if (m_gift || !validate(units))
        return false;
    // Ours: cancelling the voucher question posts nothing (the charge went into a new voucher).
    const std::optional<qint64> number = AskAccountingVoucherNumber(this);
    if (!number)
        return false;
    return SaveCharge(*number);
}

// Runs the whole charge: checks, chip for a gift card, server call, receipt print, messages and
// SMS. A `nuSanad` of 0 asks for a new voucher. True means the server recorded the charge; on
// false the typed amount mostly stays, so the user can correct it and try again.
bool TF_VIPOperation_NE::SaveCharge(qint64 nuSanad)
{
    qint64 units = 0;
    if (!validate(units))
        return false;
    // A gift card's value goes onto its chip first, compared before and after.
    if (m_gift && m_withCard && m_reader) {
        QVariant value;
        QChar kind;
        // Divided by the scale because the chip's value is compared and raised in whole units. For
        // a card at 0 charged with 500000, chip and database must both say 0 before, and the chip
        // 500000 after. Any difference returns before the server call.
        const qint64 balance = cardsYear()
                                   .selectFunction(u"GCardReaLMandeh"_s, {{u"CardID"_s, Cx_SNCard}})
                                   .rows.value(0)
                                   .value(0)
                                   .toLongLong() /
                               Currency::Scale;
        // The value is used as a number just when the block comes back as kind V. Another kind
        // counts as a failed read.
        if (!m_reader->_ReadBlockData(10, QString(), u'-', value, kind) || kind != u'V') {
            ShowInfoMessage(u"خطا در خواندن کارت"_s);
            return false;
        }
        if (value.toLongLong() != balance) {
            ShowInfoMessage(u"مبلغ اعتبار کارت و بانک اطلاعاتي يکسان نيست "_s);
            Cx_Price->clear();
            return false;
        }
        QVariant after;
        if (!m_reader->_IncValue(CK_Gift, units, after, kind)) {
            ShowInfoMessage(u"عمليات شارژ کارت با مشکل مواجه شد."_s);
            return false;
        }
        if (after.toLongLong() != value.toLongLong() + units) {
            ShowInfoMessage(u"شارژ کارت بدرستي انجام نشد. دوباره تلاش کنيد."_s);
            return false;
        }
    }
    // Fixed before the call, because TmpVajhID is reset at the end and the choice of message
    // afterwards still depends on it.
    const bool receipt = receivesMoney() && TmpVajhID > 0;
    // A disabled window takes no clicks or keys, so a second Ctrl+S cannot send the charge again
    // while the call runs. It is enabled again before either outcome is told.
    setEnabled(false);
    // PayKind is empty for a gift card and for a card type other than N. For a purchase card it is
    // R when a received receipt pays for it and D when the holder's account is debited, and
    // TmpVajhID is sent as 0 unless it is R. The point fields carry values just when
    // CalcPointToGift is set. The date is the server's, or the local clock's when that is not
    // known. Each refusal code has its own text, and ActionRecorded alone counts as success.
    const auto charged = CallServer(
        {u"TF_VIPOperation_NE"_s,
         u"GCard_Charge;1"_s,
         {{u"CardSN"_s, Cx_SNCard},
          {u"TA_Value"_s, QVariant::fromValue(Currency::fromUnits(units))},
          {u"TA_Date"_s,
           FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate : QDateTime::currentDateTime()},
          {u"TA_User"_s, CurrentUserFullName},
          {u"PIN"_s, Cx_PassUser->text()},
          {u"PayKind"_s, m_gift || CardType != u"N"_s ? QString()
                         : receipt                    ? u"R"_s
                                                      : u"D"_s},
          {u"TmpVajhID"_s, receipt ? TmpVajhID : 0},
          {u"NuSanad"_s, nuSanad},
          {u"LuNPointID"_s, CalcPointToGift ? LuNPointID : 0},
          {u"LuNRPoint"_s, CalcPointToGift ? LuNRPoint : 0}}},
        Refusals<>{{{server::cards::ActionBadCard, u"خطا در ثبت تغييرات در کارت"_s},
                    {server::cards::ActionCardInactive, u"کارت غیرفعال است"_s},
                    {server::cards::ActionBalanceShort, u"مقدار شارژ کارت به اندازه مورد نیاز نمی باشد"_s},
                    {server::cards::ActionNumberWrong, u"شماره تراکنش اشتباه است"_s},
                    {server::cards::ActionPending, server::cards::kCardPendingText},
                    {server::cards::ActionGiftCharged, u"کارت مورد نظر قابل شارژ مجدد نمي باشد."_s},
                    {server::cards::DeductionWrongPin, u"رمز وارد شده صحيح نمي باشد"_s},
                    {server::cards::ChargeNoAccount, noPartyCardAccountText()},
                    {server::cards::ChargeNoPartyAccount,
                     u"براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. لطفاً شخص ديگري را "
                     u"انتخاب نماييد."_s},
                    {server::cards::ChargeReceiptMismatch, u"مبلغ شارژ با مبلغ دريافتي يکسان نيست."_s},
                    {server::cards::ChargePointsRefused, u"امتياز اين شخص براي اين روش کافي نمي باشد."_s},
                    {server::cards::ChargePostingRefused, u"بروز خطا در ثبت مستقيم در سند"_s},
                    {server::cards::ChargeReceiptRefused, u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s}},
                   u"خطا در ثبت تغييرات در کارت"_s,
                   [](int code) { return code == server::cards::ActionRecorded; }});
    setEnabled(true);
    if (!charged.succeeded()) {
        if (!charged.text.isEmpty())
            ShowInfoMessage(charged.text);
        return false;
    }
    // The recorded action's number, needed by both the printed card receipt and the SMS below.
    // From here on the charge stands, and what follows just reports it.
    const qint64 taNu = charged.output(u"TA_NU"_s).toLongLong();
    if (CoOptions.DoRepGActionCharge)
        report::PrintCardReceipt(cardsYear(), taNu, 1, CoOptions.GActionChargeNuPrint);
    // A charge without a receipt names the voucher and its transfer number, one with a receipt
    // names the receipt and the voucher. A gift charge gets neither and just the closing message.
    if (!m_gift && !receipt)
        ShowInfoMessage(u"ثبت مورد نظر به درستي انجام شد\rشماره سند = "_s +
                        charged.output(u"Sg_Nu_Sanad"_s).toString() +
                        u"\rشماره ثبت انتقال ازحساب به حساب = "_s + charged.output(u"D_Nu_Sg"_s).toString());
    if (receipt)
        ShowInfoMessage(u"رسيد وجه مورد نظر صادر شد\r\nشماره رسيد وجه = "_s +
                        charged.output(u"Nu_Vajh"_s).toString() + u"\r\nشماره سند  = "_s +
                        charged.output(u"Sg_Nu_Sanad"_s).toString() + u"\r\n"_s);
    // The charge's message to the customer: the card event 3, queued with the action's number (a document
    // SMS of kind 3 would read whichever money receipt has that number instead).
    if (CoOptions.GCard_ChargeAutoSend) {
        // The queueing result does not change the outcome, because the charge is already recorded.
        bool queued = false;
        CallFormOperation(kBuildEventSmsTextOperation, {3, GuyCode, taNu}, &queued);
    }
    // The gift dialog stays open after this, so the fields must be empty for it. With TmpVajhID
    // back at 0, the receipt just used cannot be sent with another charge.
    Cx_Price->clear();
    Cx_PassUser->clear();
    CX_GetVajh->setText(u"0"_s);
    TmpVajhID = 0;
    ShowInfoMessage(u"شارژ کارت با موفقيت انجام شد"_s);
    return true;
}

// --- the register ----------------------------------------------------------------------------------

void TF_VIPOperation::showPage(int page)
{
    Pages->setCurrentIndex(page);
}

// FormInit() loads the cards and has to run before the form is shown. The register is reread
// however the form was closed, since cards may have been charged before the user left it.
void TF_VIPOperation::ChargeListed()
{
    if (!granted(TypeCreditCard::FC_CreditCharge))
        return;
    TF_VIPListForCharge form(this, TF_VIPListForCharge::TCharge);
    form.FormInit();
    ModalRunner::exec(form);
    RefreshList();
}

// Guarded by the same right as charging; there is no separate one for removing balances.
void TF_VIPOperation::RemoveBalances()
{
    if (!granted(TypeCreditCard::FC_CreditCharge))
        return;
    TF_VIPListForCharge form(this, TF_VIPListForCharge::TDCharge);
    form.FormInit();
    ModalRunner::exec(form);
    RefreshList();
}

// Unlike the two list pages this form needs no loading step. The register is reread afterwards
// because the import may have changed balances.
void TF_VIPOperation::ChargeFromWorkbook()
{
    if (!granted(TypeCreditCard::FC_CreditCharge))
        return;
    TF_CChargeOFExcel form(this);
    ModalRunner::exec(form);
    RefreshList();
}

TF_VIPOperation::TF_VIPOperation(QWidget* owner, TCard* reader) : QWidget(owner), m_reader(reader)
{
    setObjectName(kRegisterForm);
    setWindowTitle(u"ليست کارت هاي VIP"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    outer->addWidget(Pages);
    auto* cardsPage = new QWidget(Pages);
    cardsPage->setObjectName(u"Tb_Amaliat"_s);
    auto* main = new QHBoxLayout(cardsPage);
    auto* left = new QVBoxLayout;
    auto* filters = new QHBoxLayout;
    m_kind = new QButtonGroup(this);
    const QStringList kinds{u"تمامي کارتها"_s, u"کارت خرید"_s, u"کارت هديه"_s, u"کارت امتياز"_s};
    // The button ids 0 to 3 are the indexes into the kind letters in listRows(), so both lists
    // must keep the same order.
    for (int i = 0; i < kinds.size(); ++i) {
        auto* b = new QRadioButton(kinds[i], this);
        m_kind->addButton(b, i);
        filters->addWidget(b);
    }
    m_kind->button(0)->setChecked(true);
    left->addLayout(filters);
    auto* search = new QFormLayout;
    Cx_FilterName = new QLineEdit(this);
    CX_SNCard = new QLineEdit(this);
    search->addRow(u"جستجوي نام شخص(F6) :"_s, Cx_FilterName);
    search->addRow(u"شماره کارت :"_s, CX_SNCard);
    auto* exportButton = cardExportButton(this, [this](const QString& kind) { exportClick(kind); });
    auto* printButton = new QPushButton(u"چاپ"_s, this);
    connect(printButton, &QPushButton::clicked, this, [this] { PrintClick(); });
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(printButton);
    listButtons->addWidget(exportButton);
    listButtons->addStretch();
    search->addRow(listButtons);
    left->addLayout(search);
    Grid = new QTableWidget(0, ColCount, this);
    Grid->setHorizontalHeaderLabels({u"نوع کارت"_s,
                                     u"وضعيت"_s,
                                     u"مبلغ موجودي"_s,
                                     u"تاريخ انقضا"_s,
                                     u"نام مشتري"_s,
                                     u"کد مشتري"_s,
                                     u"تاريخ ايجاد"_s,
                                     u"شماره کارت"_s,
                                     {},
                                     {},
                                     {}});
    // Hides the raw kind, type and PIN flag. followRow() and the charge operations read them from
    // here, so the cells have to be filled although nobody sees them.
    for (int c = ColCardKind; c < ColCount; ++c)
        Grid->setColumnHidden(c, true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The operations read serial, holder and status out of the cells. An editable cell would let
    // the user change which card an operation works on.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    left->addWidget(Grid);
    main->addLayout(left, 1);

    auto* bar = new QVBoxLayout;
    // Makes a titled box of buttons from caption and handler pairs and returns it, so that
    // followRow() can show or hide the credit and gift boxes as a whole.
    auto group = [&](const QString& caption,
                     std::initializer_list<std::pair<QString, std::function<void()>>> items) {
        auto* box = new QGroupBox(caption, this);
        auto* l = new QVBoxLayout(box);
        for (const auto& [text, run] : items) {
            auto* b = new QPushButton(text, box);
            connect(b, &QPushButton::clicked, this, run);
            l->addWidget(b);
        }
        bar->addWidget(box);
        return box;
    };
    group(u"تعريف کارت"_s, {{u"ايجاد کارت جديد"_s, [this] { NewCard(); }},
                            {u"چک کردن مانده کارت"_s, [] {}},
                            {u"ابطال يک تراکنش و تصحيح مانده کارت"_s, [] {}},
                            {u"بروزرساني تاريخ انقضا "_s, [this] { RefreshExpDate(); }}});
    m_credit = group(u"عمليات کارت اعتباري"_s,
                     {{u"شارژ کارت اعتباري"_s, [this] { ChargeCredit(true); }},
                      {u"غيرفعال کردن کارت اعتباري"_s, [this] { DeActive(); }},
                      {u"فعال سازي مجدد کارت اعتباري"_s, [this] { ReActive(); }},
                      {u"ابطال کارت اعتباري"_s, [this] { Revoke(); }},
                      {u"شارژ بدون کارت"_s, [this] { ChargeCredit(false); }},
                      {u"شارژ کارت های انتخابی"_s, [this] { ChargeListed(); }},
                      {u"حذف مانده کارت اعتباری"_s, [this] { RemoveBalances(); }},
                      {u"شارژ کارت از طریق فایل اکسل"_s, [this] { ChargeFromWorkbook(); }}});
    m_giftOps = group(u"عمليات کارت هديه(تخفيف)"_s, {{u"شارژ کارت هديه"_s, [this] { ChargeGift(); }},
                                                     {u"ابطال کارت هديه"_s, [this] { Revoke(); }}});
    bar->addStretch();
    main->addLayout(bar);
    Pages->addTab(cardsPage, u"Ctrl+1   عمليات کارت"_s);
    History = new TCardHistoryPage(Pages, reader, kRegisterForm);
    Pages->addTab(History, u"Ctrl+2   گزارش تراکنش هاي يک کارت"_s);
    Pending = new TCardPendingPage(Pages, kRegisterForm);
    Pages->addTab(Pending, u"Ctrl+3  گزارش تراکنش های غیرقطعی  "_s);
    // The history page follows the register: each time its tab is opened, it gets the card of the
    // current row and is read again. With no current row it gets empty texts. The lambda guards
    // against a missing cell as well as a missing row.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1) {
            const int r = Grid->currentRow();
            auto text = [&](int c) {
                return r >= 0 && Grid->item(r, c) ? Grid->item(r, c)->text() : QString();
            };
            History->setCard(text(ColCode), text(ColName), text(ColSerial));
            History->Refresh();
        }
    });

    // The kind buttons query the database again, while the two searches below hide and show rows
    // that are already loaded.
    connect(m_kind, &QButtonGroup::idClicked, this, [this] { RefreshList(); });
    connect(Cx_FilterName, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    connect(CX_SNCard, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { followRow(); });
    // Comes last because it ends in followRow(), which uses both operation boxes, and in
    // applyFilters(), which uses both search fields. All of them must exist by now.
    RefreshList();
}

void TF_VIPOperation::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Inside the main window the register sits in an MDI frame. Closing the widget alone would
        // leave the empty frame standing, so the frame is closed.
        if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
            parentWidget()->close();
        else
            close();
        return;
    }
    // The key codes of the digits follow one another, so the difference is the page index: Ctrl+2
    // gives 1, the history page.
    if (event->modifiers() & Qt::ControlModifier && event->key() >= Qt::Key_1 && event->key() <= Qt::Key_3) {
        showPage(event->key() - Qt::Key_1);
        return;
    }
    // Refreshes the two report pages. On the card page F5 is not handled here and goes on to the
    // base class.
    if (event->key() == Qt::Key_F5 && Pages->currentIndex() > 0) {
        Pages->currentIndex() == 1 ? History->Refresh() : Pending->Refresh();
        return;
    }
    if (event->key() == Qt::Key_P && event->modifiers() & Qt::ControlModifier && Pages->currentIndex() == 1) {
        History->Print();
        return;
    }
    if (event->key() == Qt::Key_F6) {
        Cx_FilterName->setFocus();
        return;
    }
    // Setting the text fires the serial search, so the list shrinks to the card lying on the
    // reader.
    if (event->key() == Qt::Key_F2 && m_reader) {
        CX_SNCard->setText(m_reader->GetCardID().trimmed());
        return;
    }
    QWidget::keyPressEvent(event);
}

// Rereads the cards and puts the selection back on the same card. The serial is noted before the
// rows are dropped, and matched by value, because a row number may mean another card after the
// reread. If the card is no longer listed, there is no current row and followRow() hides both
// operation boxes.
void TF_VIPOperation::RefreshList()
{
    const engine::ResultSet rows = listRows();
    const QString current = selectedSerial();
    Grid->setRowCount(0);
    Grid->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const engine::Row& row = rows.rows[r];
        const QString k = row[0].toString().trimmed(), t = row[1].toString().trimmed(),
                      s = row[2].toString().trimmed();
        // Kind C splits by type: M is shown as credit and any other type as purchase. An unknown
        // kind gives an empty text, but its letter still goes into the hidden column.
        const QString kindText = k == u"C"_s   ? (t == u"M"_s ? u"اعتباري"_s : u"خرید"_s)
                                 : k == u"G"_s ? u"هديه"_s
                                 : k == u"L"_s ? u"وفاداري"_s
                                               : QString();
        // A is active, B is revoked and anything else counts as inactive. RefreshExpDate,
        // ReActive, ChargeCredit and ChargeGift compare the cell with these very texts, so a
        // changed wording has to be changed there too.
        const QString statusText = s == u"A"_s ? u"فعال"_s : s == u"B"_s ? u"بلوک شده"_s : u"غير فعال"_s;
        const QDateTime created = row[7].toDateTime();
        // Follows the Column order and not that of the query: the serial, for example, is field 8
        // of the row but goes to column 7.
        const QStringList cells{kindText,
                                statusText,
                                Currency::groupedFromRaw(row[3].toLongLong()),
                                row[4].toString(),
                                row[5].toString(),
                                row[6].toString(),
                                created.isValid() ? DateToSolarStr(created) : QString(),
                                row[8].toString(),
                                k,
                                t,
                                row[9].toString()};
        for (int c = 0; c < ColCount; ++c)
            Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        // Done after the whole row has its cells. Moving the current cell calls followRow() at
        // once, and that reads the hidden kind cell of this row.
        if (cells[ColSerial] == current)
            Grid->setCurrentCell(r, 0);
    }
    applyFilters();
    followRow();
}

void TF_VIPOperation::PrintClick()
{
    if (!CurrentAccess.F_Kala.contains(TypeKalaForm::K_Print)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    // The count includes rows hidden by the searches, which matches the print: it takes its rows
    // from listRows() and not from the grid.
    if (Grid->rowCount() == 0) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    // The kind filter holds; the searches do not.
    report::TemplatePrintJob job;
    job.baseReport = u"Card_Guys"_s;
    job.dataSets.append({u"etebari"_s, listRows(), {u"LastValue"_s}});
    report::PrintWithTemplate(job);
}

// RefreshList reads these fields by position, so a new one belongs at the end. Cards whose holder
// has no row in Guys are left out by the join. The PIN itself is not fetched, just a 1 or 0 for
// whether there is one. With no button checked the id is -1, which qMax turns into 0, all cards.
engine::ResultSet TF_VIPOperation::listRows() const
{
    const QString kinds[] = {QString(), u"C"_s, u"G"_s, u"L"_s};
    return cardsYear().query(uR"sql(
        SELECT C.CardKind, C.CardType, C.LastStatus, C.LastValue, C.ExpShDate, G.G_Name, C.GuyCode, C.CreateDate,
               C.CardSN, CASE WHEN C.CardPin1 IS NULL THEN 0 ELSE 1 END AS HasPin, G.G_Kind, C.RowID
        FROM GCard C JOIN Guys G ON G.Guy_Code = C.GuyCode
        WHERE (:K = '' OR C.CardKind = :K) ORDER BY C.RowID)sql"_s,
                             {{u"K"_s, kinds[qMax(0, m_kind->checkedId())]}});
}

void TF_VIPOperation::exportClick(const QString& kind)
{
    // The grid's shown columns and rows; the export checks the group's export flag.
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*Grid, *format, u"ليست کارت هاي VIP"_s, kRegisterForm, this);
}

// Both searches must match for a row to stay visible. The name matches on any part and regardless
// of case, the serial just as a whole: typing 1234 hides card 12345. An empty field matches
// everything.
void TF_VIPOperation::applyFilters()
{
    const QString name = Cx_FilterName->text().trimmed();
    const QString serial = CX_SNCard->text().trimmed();
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const bool byName =
            name.isEmpty() || Grid->item(r, ColName)->text().contains(name, Qt::CaseInsensitive);
        const bool bySerial = serial.isEmpty() || Grid->item(r, ColSerial)->text() == serial;
        Grid->setRowHidden(r, !(byName && bySerial));
    }
}

// Shows the operations that fit the current card: the credit box for kind C, the gift box for G or
// D, and neither for another kind or when no row is current.
void TF_VIPOperation::followRow()
{
    const int r = Grid->currentRow();
    const QString kind =
        r >= 0 && Grid->item(r, ColCardKind) ? Grid->item(r, ColCardKind)->text() : QString();
    m_credit->setVisible(kind == u"C"_s);
    m_giftOps->setVisible(kind == u"G"_s || kind == u"D"_s);
    // Operations are open in the active year only, and a missing data module counts as not active.
    // The search for group boxes goes through all children, so boxes on the other pages would be
    // switched as well.
    const bool active = FDM0 && FDM0->ThisYearIsActive;
    for (QGroupBox* b : findChildren<QGroupBox*>())
        b->setEnabled(active);
}

// Empty when no row is current. The operations that use it to find their card take an empty serial
// as nothing selected and stop.
QString TF_VIPOperation::selectedSerial() const
{
    const int r = Grid->currentRow();
    return r >= 0 && Grid->item(r, ColSerial) ? Grid->item(r, ColSerial)->text() : QString();
}

// Makes sure the chip on the reader is the selected card before an operation that wants it
// present. The refusal is told here, so callers just return.
bool TF_VIPOperation::cardOnReader(const QString& serial)
{
    // Without a reader the register works on the selected row alone.
    if (!m_reader)
        return true;
    if (m_reader->GetCardID().trimmed() == serial)
        return true;
    ShowInfoMessage(u"کارت مربوطه را روي دستگاه قرار دهيد."_s);
    return false;
}

// Sends the new status letter: A active, D inactive, B revoked. A refusal is shown here, for
// instance that a revoked card cannot be activated, and callers tell just the success and reread
// the list.
bool TF_VIPOperation::setStatus(const QString& serial, const QString& status)
{
    const auto changed = CallServer(
        {kRegisterForm, u"GCard_SetStatus;1"_s, {{u"CardSN"_s, serial}, {u"LastStatus"_s, status}}},
        Refusals<>{
            {{server::cards::StatusRevoked, u"کارت مورد نظر ابطال شده است. امکان فعال سازي وجود ندارد."_s},
             {server::cards::StatusNoCard, u"شماره کارت معتبر نيست"_s}},
            u"خطا در ثبت تغييرات در کارت"_s,
            [](int code) { return code == server::cards::StatusChanged; }});
    if (!changed.succeeded()) {
        if (!changed.text.isEmpty())
            ShowInfoMessage(changed.text);
        return false;
    }
    return true;
}

// Issues a card in fixed steps: dialog, blank chip check, holder's account, registration, chip.
// Each step that fails ends the issue with the later ones not begun, so the checks that change
// nothing come first.
void TF_VIPOperation::NewCard()
{
    if (!granted(TypeCreditCard::FC_New))
        return;
    TFGuysCard_NE dialog(this, m_reader);
    if (ModalRunner::exec(dialog) != 1)
        return;
    const QString serial = dialog.L_SNCard->text().trimmed();
    // Tested before the first server call, so a card that is already in use ends here with no
    // account or registration made for it.
    if (m_reader && !m_reader->CardIsNew()) {
        ShowInfoMessage(u"خطا در فرمت کارت\r\nاز خام بودن کارت مورد نظر مطمئن شويد"_s);
        return;
    }
    // The same random code is registered as CardPin2 and written to the chip, so it is made once
    // and kept for both.
    const QString code = TCard::GetRandomstring(6);
    const QString kind = dialog.RBtn_GiftCard->isChecked()    ? u"G"_s
                         : dialog.RBtn_LoyalCard->isChecked() ? u"L"_s
                                                              : u"C"_s;
    // An unchecked box gives an empty PIN whatever the fields hold. It is then registered as null,
    // and the register shows the card as having none.
    const QString pin = dialog.Ch_Pass->isChecked() ? dialog.Cx_PassUser->text() : QString();
    const QString payType = dialog.Rz_NoPay->isChecked() ? u"M"_s : u"N"_s;
    // A purchase or credit card is charged and paid from its holder's card account: made now, so the card
    // issued can be charged, or the card is not issued and the settings it needs are named.
    if (kind == u"C"_s) {
        const auto account = CallServer(
            {kRegisterForm,
             u"GCard_HolderAccount;1"_s,
             {{u"GuyCode"_s, dialog.LGCode->text().trimmed()}, {u"CardType"_s, payType}}},
            Refusals<>{{{server::cards::HolderHeadingUnset, CardHeadingsUnsetText()},
                        {server::cards::HolderAccountFailed, u"حساب کارت براي شخص انتخاب شده ايجاد نشد."_s +
                                                                 u"\r\n"_s + CardHeadingsUnsetText()}},
                       QString(),
                       [](int c) { return c == server::cards::HolderAccountReady; }});
        if (!account.succeeded()) {
            if (!account.text.isEmpty())
                ShowInfoMessage(account.text);
            return;
        }
    }
    // Registered first: a chip that then cannot be written takes its registration back with it.
    const auto registered =
        CallServer({kRegisterForm,
                    u"New_GCard;1"_s,
                    {{u"GuyCode"_s, dialog.LGCode->text().trimmed()},
                     {u"CardSN"_s, serial},
                     {u"CardPin2"_s, code},
                     {u"CardPin1"_s, pin.isEmpty() ? QVariant() : QVariant(pin)},
                     {u"ExpShDate"_s, dialog.Cx_ExpDate->text().trimmed()},
                     {u"CardKind"_s, kind},
                     {u"CardType"_s, payType},
                     {u"ChSUser"_s, CurrentUserFullName}},
                    [](const engine::EngineError&) { return u"Error Insert Db"_s; }},
                   Refusals<>{{{server::cards::CardNumberExists, u"شماره کارت ، تکراري مي باشد"_s},
                               {server::cards::CardOwnerUnknown, u"نام مشترک را انتخاب نمائيد"_s},
                               {server::cards::CardBadInput, u"تاريخ انقضا کارت را وارد نمائيد."_s}},
                              QString(),
                              [](int c) { return c == server::cards::CardRegistered; }});
    if (!registered.succeeded()) {
        if (!registered.text.isEmpty())
            ShowInfoMessage(registered.text);
        return;
    }
    // Without a reader the card is complete once registered. With one, the chip gets the company's
    // database name, the PIN, the code and the expiry, and its kind is translated from the letter
    // used in the database.
    if (m_reader) {
        const TCardKind chipKind = kind == u"G"_s ? CK_Gift : kind == u"L"_s ? CK_Loyalty : CK_Credit;
        const QString dbName = ReadCompanyDbName();
        if (!m_reader->_FormatNewCard(dbName, pin, code, dialog.Cx_ExpDate->text().trimmed(), chipKind)) {
            RunServerCall({kRegisterForm, u"GCard_Unregister;1"_s, {{u"CardSN"_s, serial}}});
            ShowInfoMessage(u"ثبت کارت با مشکل مواجه شد"_s);
            RefreshList();
            return;
        }
    }
    ShowInfoMessage(u"ثبت کارت با موفقيت انجام شد."_s);
    RefreshList();
}

// Gives an active card a new expiry. The status in the grid may be out of date, so the server
// checks it again and answers StatusNotActive. Row `r` stays good through the dialog, as the list
// is reread just at the end.
void TF_VIPOperation::RefreshExpDate()
{
    if (!granted(TypeCreditCard::FC_RefreshExpDate))
        return;
    const int r = Grid->currentRow();
    if (r < 0)
        return;
    if (Grid->item(r, ColStatus)->text() != u"فعال"_s) {
        ShowInfoMessage(u"کارت انتخاب شده فعال نمي باشد"_s);
        return;
    }
    TFGuysCard_NE dialog(this, m_reader);
    dialog.forExpiry(Grid->item(r, ColSerial)->text(), Grid->item(r, ColName)->text(),
                     Grid->item(r, ColCode)->text(), Grid->item(r, ColCardKind)->text(),
                     Grid->item(r, ColExpiry)->text());
    if (ModalRunner::exec(dialog) != 1)
        return;
    const auto changed =
        CallServer({kRegisterForm,
                    u"GCard_SetExpiry;1"_s,
                    {{u"CardSN"_s, Grid->item(r, ColSerial)->text()},
                     {u"ExpShDate"_s, dialog.Cx_ExpDate->text().trimmed()}}},
                   Refusals<>{{{server::cards::StatusNotActive, u"کارت انتخاب شده فعال نمي باشد"_s}},
                              u"خطا در ثبت تغييرات در کارت"_s,
                              [](int c) { return c == server::cards::StatusChanged; }});
    if (!changed.succeeded()) {
        if (!changed.text.isEmpty())
            ShowInfoMessage(changed.text);
        return;
    }
    ShowInfoMessage(u"تغيير تاريخ انقضا بدرستي انجام شد."_s);
    RefreshList();
}

// Serves both operation boxes. The row is read before the right is tested, because the right
// depends on it: kind C needs FC_CreditDel and any other kind FC_GiftDel. The card need not be on
// the reader.
void TF_VIPOperation::Revoke()
{
    const int r = Grid->currentRow();
    if (r < 0)
        return;
    const bool gift = Grid->item(r, ColCardKind)->text() != u"C"_s;
    if (!granted(gift ? TypeCreditCard::FC_GiftDel : TypeCreditCard::FC_CreditDel))
        return;
    if (AskMessage(
            u"در صورت ابطال کارت، ديگر قادر به فعال سازي کارت نيستيد.\r\n"
            u"توجه نماييد کارتهاي باطل شده غير قابل استفاده مي باشند\r\nآيا مايل به ادامه کار هستيد؟"_s,
            MsgWarning, MbYesNo) != MrYes)
        return;
    if (setStatus(selectedSerial(), u"B"_s)) {
        ShowInfoMessage(u"کارت مورد نظر ابطال شد."_s);
        RefreshList();
    }
}

// Sets status D, which the grid shows as inactive and ReActive() can turn back into A, unlike a
// revocation. The card has to be on the reader if there is one.
void TF_VIPOperation::DeActive()
{
    if (!granted(TypeCreditCard::FC_DeActive))
        return;
    const QString serial = selectedSerial();
    if (serial.isEmpty() || !cardOnReader(serial))
        return;
    if (AskMessage(u"آيا مايل به غير فعال سازي کارت هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (setStatus(serial, u"D"_s)) {
        ShowInfoMessage(u"کارت مورد نظر غيرفعال شد."_s);
        RefreshList();
    }
}

// A revoked card is turned away before the question. The call goes out for an inactive card alone,
// so one that is already active is left as it is.
void TF_VIPOperation::ReActive()
{
    if (!granted(TypeCreditCard::FC_ReActive))
        return;
    const int r = Grid->currentRow();
    const QString serial = selectedSerial();
    if (serial.isEmpty() || !cardOnReader(serial))
        return;
    const QString status = Grid->item(r, ColStatus)->text();
    if (status == u"بلوک شده"_s) {
        ShowInfoMessage(u"کارت مورد نظر ابطال شده است. امکان فعال سازي وجود ندارد."_s);
        return;
    }
    if (AskMessage(u"آيا مايل به ادامه کار هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (status == u"غير فعال"_s && setStatus(serial, u"A"_s)) {
        ShowInfoMessage(u"کارت مورد نظر فعال شد."_s);
        RefreshList();
    }
}

// Opens the charge dialog for an active card that has not expired. `withCard` demands the selected
// card on the reader; the button for charging without it passes false and skips that check.
void TF_VIPOperation::ChargeCredit(bool withCard)
{
    if (!granted(TypeCreditCard::FC_CreditCharge))
        return;
    const int r = Grid->currentRow();
    const QString serial = selectedSerial();
    if (serial.isEmpty() || (withCard && !cardOnReader(serial)))
        return;
    if (Grid->item(r, ColStatus)->text() != u"فعال"_s) {
        ShowInfoMessage(u"کارت انتخاب شده قابل شارژ نمي باشد"_s);
        return;
    }
    // The dates are compared as texts, which works for year/month/day with leading zeros:
    // "1404/01/01" is greater than "1403/12/29", so that card is expired. On the expiry day itself
    // the charge is still allowed.
    if (cardsToday() > Grid->item(r, ColExpiry)->text().trimmed()) {
        ShowInfoMessage(u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s);
        CX_SNCard->clear();
        return;
    }
    // Without a reader the dialog is told that no card is present, even for the ordinary charge.
    // Otherwise its validate() would refuse for want of a chip to compare.
    auto* dialog = new TF_VIPOperation_NE(this, m_reader, false, withCard && m_reader);
    dialog->Cx_SNCard = serial;
    dialog->GuyCode = Grid->item(r, ColCode)->text();
    dialog->CardType = Grid->item(r, ColCardType)->text();
    dialog->hasPin = Grid->item(r, ColHasPin)->text() == u"1"_s;
    showCharge(dialog);
}

// Fills the dialog from the fields its caller has set, then shows it without waiting. Run modally,
// it would end as soon as ReceiveMoney() hides it. Hiding does not delete it; finishing does, and
// the register is reread then.
void TF_VIPOperation::showCharge(TF_VIPOperation_NE* dialog)
{
    dialog->prepare();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] { RefreshList(); });
    m_charge = dialog;
    dialog->show();
}

void TF_VIPOperation::ChargeGift()
{
    if (!granted(TypeCreditCard::FC_GiftCharge))
        return;
    const int r = Grid->currentRow();
    const QString serial = selectedSerial();
    if (serial.isEmpty() || !cardOnReader(serial))
        return;
    if (Grid->item(r, ColStatus)->text() != u"فعال"_s) {
        ShowInfoMessage(u"کارت انتخاب شده قابل شارژ نمي باشد"_s);
        return;
    }
    // A gift card is charged once: a single recorded action of any sort closes it to charging. The
    // server keeps the same rule with ActionGiftCharged.
    if (cardsYear()
            .scalar(uR"sql(SELECT COUNT(*) FROM GCard_TAction WHERE CardSN = :S)sql"_s, {{u"S"_s, serial}})
            .toLongLong() > 0) {
        ShowInfoMessage(u"کارت مورد نظر قابل شارژ مجدد نمي باشد."_s);
        return;
    }
    if (cardsToday() > Grid->item(r, ColExpiry)->text().trimmed()) {
        ShowInfoMessage(u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s);
        CX_SNCard->clear();
        return;
    }
    // The card type is left unset, as the gift flag alone keeps the dialog from receiving money.
    // The chip counts as present whenever there is a reader, because the value is written to it as
    // well.
    auto* dialog = new TF_VIPOperation_NE(this, m_reader, true, m_reader != nullptr);
    dialog->Cx_SNCard = serial;
    dialog->GuyCode = Grid->item(r, ColCode)->text();
    dialog->hasPin = Grid->item(r, ColHasPin)->text() == u"1"_s;
    showCharge(dialog);
}

} // namespace cards
