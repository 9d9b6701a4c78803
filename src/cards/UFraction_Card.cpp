/*
 * Runs the card payment dialog in two steps: identifying a card loads its holder and balance from
 * GCard, and deducting checks them and makes one server call. The two steps share GuyCode and
 * MandeOFCard, and an empty GuyCode means that no card is identified yet. The checks made here
 * give the user an early answer, while the server's result code decides whether the deduction was
 * recorded. After a success the card is identified again, so the balance shown is the new one.
 */
#include "UFraction_Card.h"

#include "CardsData.h"

#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/data/CardReader.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "server/cards/CardsServer.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace cards
{

namespace
{

// Serves both as the object name and as the form name given with the server call.
const QString kForm = u"TFFraction_Card"_s;

// Reads whole units and ignores thousands commas: "1,250,000" gives 1250000 units. Text that is no
// number, zero, a negative or more than 1,000,000,000,000 gives a zero amount, which
// DeductFromCard() refuses with its "enter the amount" message.
Currency moneyOf(const QLineEdit* e)
{
    bool ok = false;
    const qint64 units = e->text().remove(u',').trimmed().toLongLong(&ok);
    return ok && units > 0 && units <= 1'000'000'000'000 ? Currency::fromUnits(units) : Currency();
}

} // namespace

TFFraction_Card::TFFraction_Card(QWidget* owner, TCard* reader) : QDialog(owner), MyCreditCard(reader)
{
    setObjectName(kForm);
    setWindowTitle(u"ايجاد و اصلاح"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout;
    Cx_Name = new QLineEdit(this);
    Cx_Code = new QLineEdit(this);
    Cx_Name->setReadOnly(true);
    Cx_Code->setReadOnly(true);
    Cx_SNCard = new QLineEdit(this);
    Cx_SNCard->setObjectName(u"Cx_SNCard"_s);
    // With a reader the number is the card's; without one it is typed or scanned.
    Cx_SNCard->setReadOnly(reader != nullptr);
    Cx_Mande = new QLineEdit(this);
    Cx_Mande->setReadOnly(true);
    Cx_CValue = new QLineEdit(u"0"_s, this);
    Cx_CValue->setObjectName(u"Cx_CValue"_s);
    Cx_PassUser = new QLineEdit(this);
    Cx_PassUser->setObjectName(u"Cx_PassUser"_s);
    Cx_PassUser->setEchoMode(QLineEdit::Password);
    Cx_PassUser->setMaxLength(20);
    form->addRow(u"نام شخص:"_s, Cx_Name);
    form->addRow(u"کد شخص:"_s, Cx_Code);
    form->addRow(u"شماره کارت :"_s, Cx_SNCard);
    form->addRow(u"مانده کارت :"_s, Cx_Mande);
    form->addRow(u"رمز کارت:"_s, Cx_PassUser);
    form->addRow(u"مبلغ :"_s, Cx_CValue);
    auto* buttons = new QHBoxLayout;
    auto* identify = new QPushButton(u"شناسايي کارت"_s, this);
    auto* deduct = new QPushButton(u"کسر از کارت"_s, this);
    deduct->setObjectName(u"cxButton1"_s);
    auto* back = new QPushButton(u"بازگشت"_s, this);
    for (QPushButton* b : {identify, deduct, back}) {
        // An auto-default button would be pressed by Enter in any of the boxes. Enter is given its
        // own meaning for each box in eventFilter().
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    connect(identify, &QPushButton::clicked, this, [this] { IdentifyCard(); });
    connect(deduct, &QPushButton::clicked, this, [this] { DeductFromCard(); });
    // Closes with 1, as Escape does, since the opener takes 1 as the sign to read its voucher
    // again.
    connect(back, &QPushButton::clicked, this, [this] { done(1); });
    Cx_CValue->installEventFilter(this);
    Cx_PassUser->installEventFilter(this);
    Cx_SNCard->installEventFilter(this);
}

void TFFraction_Card::setParty(const QString& name, const QString& code)
{
    Cx_Name->setText(name);
    Cx_Code->setText(code);
}

// QDialog itself would reject on Escape and return 0, and the opener would then report false even
// after a deduction.
void TFFraction_Card::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        done(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Enter leads through the dialog: the card number identifies, the PIN moves on to the amount, and
// the amount deducts. Returning true stops the key there, so the dialog does not handle it a
// second time.
bool TFFraction_Card::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Cx_CValue)
                DeductFromCard();
            else if (watched == Cx_PassUser)
                Cx_CValue->setFocus();
            else if (watched == Cx_SNCard)
                IdentifyCard();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Emptying GuyCode is what puts the dialog back to "no card identified"; DeductFromCard() tests it
// first.
void TFFraction_Card::clearCard()
{
    Cx_SNCard->clear();
    MandeOFCard = Currency();
    SCardKind.clear();
    GuyCode.clear();
}

// Loads the holder, balance and kind only when the card is found, active and not expired. On each
// refusal clearCard() drops what an earlier card left behind.
bool TFFraction_Card::IdentifyCard()
{
    // Set before any check, so that a refused card does not leave the former balance on the
    // screen.
    Cx_Mande->setText(u"0"_s);
    if (MyCreditCard)
        Cx_SNCard->setText(MyCreditCard->GetCardID().trimmed());
    const QString serial = Cx_SNCard->text().trimmed();
    const engine::ResultSet card = cardsYear().query(uR"sql(
        SELECT GuyCode, LastValue, CardType, LastStatus, ExpShDate, CardKind FROM GCard WHERE CardSN = :S)sql"_s,
                                                     {{u"S"_s, serial}});
    // An unknown or empty number is refused without a message; the emptied number box is the sign.
    if (serial.isEmpty() || card.isEmpty()) {
        clearCard();
        return false;
    }
    const engine::Row& r = card.rows[0];
    const QString status = r[3].toString().trimmed();
    // Only these two states have a text of their own. Any other state except 'A' is refused
    // silently further down.
    if (status == u"B"_s || status == u"D"_s) {
        ShowInfoMessage(status == u"B"_s ? u"کارت انتخاب شده . ابطال شده است."_s
                                         : u"کارت انتخاب شده ، غير فعال شده است."_s);
        clearCard();
        return false;
    }
    // Solar date texts sort as dates: a card is good through its expiry day.
    const QString today = FDM2 && FDM2->ServerDate.isValid() ? DateToSolarStr(FDM2->ServerDate)
                                                             : DateToSolarStr(QDate::currentDate());
    // With the expiry 1404/05/31 the card passes on 1404/05/31 and is refused on 1404/06/01. The
    // comparison relies on both texts having the same zero-padded form.
    if (status != u"A"_s || today > r[4].toString().trimmed()) {
        if (status == u"A"_s)
            ShowInfoMessage(u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s);
        clearCard();
        return false;
    }
    GuyCode = r[0].toString().trimmed();
    // LastValue is stored in raw currency units, hence fromRaw() and not fromUnits().
    MandeOFCard = Currency::fromRaw(r[1].toLongLong());
    SCardKind = r[5].toString().trimmed();
    Cx_Mande->setText(MandeOFCard.toString(0, true));
    return true;
}

// The tests run from the card to the party, pending actions, amount, PIN and balance, and the
// server call comes last. True is returned only when the server has recorded the deduction.
bool TFFraction_Card::DeductFromCard()
{
    const Currency amount = moneyOf(Cx_CValue);
    const QString serial = Cx_SNCard->text().trimmed();
    // Without an identified card this press only identifies it. The user sees the holder's balance
    // first and has to press again to deduct.
    if (serial.isEmpty() || GuyCode.isEmpty()) {
        IdentifyCard();
        return false;
    }
    // A card of another person is allowed, but only after an explicit yes. Any other answer
    // forgets the card.
    if (GuyCode != Cx_Code->text().trimmed() &&
        AskMessage(u"کارت انتخاب شده متعلق به اين شخص نمي باشد.\r\nآيا مايل به ادامه عمليات هستيد؟"_s,
                   MsgWarning, MbYesNo) != MrYes) {
        clearCard();
        return false;
    }
    // Both dates are passed as null, so no range is given, and a single row returned is enough to
    // refuse.
    if (!cardsYear()
             .selectFunction(u"GCardNotCommitRec"_s,
                             {{u"CardID"_s, serial}, {u"AzDate"_s, {}}, {u"TaDate"_s, {}}})
             .isEmpty()) {
        ShowInfoMessage(server::cards::kCardPendingText);
        return false;
    }
    if (amount <= Currency()) {
        ShowInfoMessage(u"مقدار مورد نظر براي کسر از کارت را وارد نماييد"_s);
        Cx_CValue->setFocus();
        return false;
    }
    // The chip can be compared only with a reader. Without one the typed PIN is tested by the
    // server alone, which gets it in either case.
    if (MyCreditCard && !chipPinMatches(*MyCreditCard, Cx_PassUser))
        return false;
    // This balance is the one read at identification and may have changed since. The server can
    // still answer with ActionBalanceShort.
    if (MandeOFCard < amount) {
        ShowInfoMessage(u"مقدار اعتبار کارت به اندازه کافي نمي باشد"_s);
        return false;
    }
    // The reader is asked again just before the call, so a card swapped after identification is
    // not charged under the former number.
    if (MyCreditCard && MyCreditCard->GetCardID().trimmed() != serial) {
        ShowInfoMessage(u"مشخصات کارت تغيير کرده است"_s);
        return false;
    }
    // Keeps a second press from starting another deduction while the call runs. There is no return
    // before setEnabled(true), and a new one in between would leave the dialog locked.
    setEnabled(false);
    QVariant user;
    // In these two editions the action is sent with a null user; in the others it carries the full
    // name of the logged-in user.
    if (EditionIs(u"TILLERY"_s) || EditionIs(u"VXPOS"_s))
        user = QVariant();
    else
        user = CurrentUserFullName;
    // Only the code ActionRecorded counts as success. The listed codes have their own texts, and
    // an engine error is worded by ServerErrorText().
    const auto deducted = CallServer(
        {kForm,
         u"GCard_Deduction;1"_s,
         {{u"V_Id"_s, TmpVajhID},
          {u"CardSN"_s, serial},
          {u"TA_Value"_s, QVariant::fromValue(amount)},
          {u"TA_Date"_s,
           FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate : QDateTime::currentDateTime()},
          {u"TA_User"_s, user},
          {u"PIN"_s, Cx_PassUser->text()},
          {u"Se_Acc"_s, BestanCodeTarafHesab},
          {u"Dt_Acc"_s, QVariant()},
          {u"TA_Desc"_s, u"برداشت از کارت در هنگام دريافت وجه"_s}},
         [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
        Refusals<>{{{server::cards::ActionBadCard, u"شماره کارت معتبر نيست"_s},
                    {server::cards::ActionCardInactive, u"کارت غير فعال است"_s},
                    {server::cards::ActionBalanceShort, u"مقدار شارژ کارت به اندازه مورد نياز نمي باشد"_s},
                    {server::cards::ActionNumberWrong, u"شماره تراکنش تکراري است"_s},
                    {server::cards::ActionPending, server::cards::kCardPendingText},
                    {server::cards::DeductionWrongPin, u"رمز وارد شده صحيح نمي باشد"_s},
                    {server::cards::DeductionLineRefused, u"خطا در پيدا کردن کد بستانکاري کارت اعتباري"_s}},
                   u"خطا در ثبت وجه "_s,
                   [](int code) { return code == server::cards::ActionRecorded; }});
    setEnabled(true);
    if (!deducted.succeeded()) {
        if (!deducted.text.isEmpty())
            ShowInfoMessage(deducted.text);
        return false;
    }
    // The action's number must be stored before the message below is queued, because the message
    // is built from it.
    CardTAction = deducted.output(u"TA_NU"_s).toString();
    ShowInfoMessage(u"مقدار مورد نظر به درستي از کارت کسر شد"_s);
    // The deduction's message to the customer: the card event 4, queued with the action's number (a
    // document SMS of kind 4 would read whichever money payment has that number instead).
    if (CoOptions.GCard_FractionAutoSend) {
        // The deduction is already recorded here, so the outcome of queueing does not change the
        // result.
        bool queued = false;
        CallFormOperation(kBuildEventSmsTextOperation, {4, Cx_Code->text().trimmed(), CardTAction}, &queued);
    }
    IdentifyCard();
    // With the amount back at 0, a further Enter in this box stops at the amount check and does
    // not repeat the deduction.
    Cx_CValue->setText(u"0"_s);
    Cx_PassUser->clear();
    return true;
}

} // namespace cards
