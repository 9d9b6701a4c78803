#include "UDM_POS.h"
#include "UR_VajhFactor.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/CardReceiptPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "server/cards/CardsServer.h"
#include "server/pos/CounterSalePayment.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kCardForm = u"TFR_VajhFactor"_s;

engine::Connection& cardYear()
{
    return FDM1->MSConnection1->engineConnection();
}

Currency cardMoney(const QLineEdit* edit)
{
    QString t = edit->text();
    t.remove(u',');
    return Currency::parse(t.trimmed()).value_or(Currency());
}

} // namespace

CardKindText CardKindOf(const QString& block6, const QString& cardType)
{
    const QString kind = block6.trimmed();
    if (kind == u"CK_Credit"_s)
        return {SCK_Credit, cardType.trimmed() == u"N"_s ? u"کارت خرید"_s : u"اعتباري"_s};
    if (kind == u"CK_Gift"_s)
        return {SCK_Gift, u"هديه"_s};
    if (kind == u"CK_Loyalty"_s)
        return {SCK_Loyalty, u"باشگاه مشتري"_s};
    return {};
}

void TFR_VajhFactor::buildCardTab()
{
    auto* form = new QFormLayout(tbCardFrag);
    auto edit = [this](bool readOnly) {
        auto* e = new QLineEdit(tbCardFrag);
        e->setReadOnly(readOnly);
        e->setLayoutDirection(Qt::LeftToRight);
        return e;
    };
    Cx_CardNu = edit(true);
    cxTextEdit4 = edit(true);
    cx_CardVAlue = edit(true);
    Cx_PassUser = edit(false);
    Cx_PassUser->setEchoMode(QLineEdit::Password);
    Cx_CValue = edit(false);
    cxButton3 = new QPushButton(u"شناسايي کارت"_s, tbCardFrag);
    cxButton1 = new QPushButton(u"کسر از کارت"_s, tbCardFrag);
    form->addRow(u"شماره کارت"_s, Cx_CardNu);
    form->addRow(u"نوع کارت"_s, cxTextEdit4);
    form->addRow(u"مانده کارت"_s, cx_CardVAlue);
    form->addRow(u"رمز کارت"_s, Cx_PassUser);
    form->addRow(u"مبلغ کسر"_s, Cx_CValue);
    form->addRow(u"جمع کسر از کارت"_s, Cx_SumCredit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cxButton3);
    buttons->addWidget(cxButton1);
    form->addRow(buttons);
    PUpdate = new QWidget(tbCardFrag);
    auto* update = new QVBoxLayout(PUpdate);
    update->addWidget(new QLabel(u"اطلاعات کارت در حال بروزرسانی می باشد "_s, PUpdate));
    ProgressBar = new QProgressBar(PUpdate);
    ProgressBar->setRange(0, 1000);
    update->addWidget(ProgressBar);
    PUpdate->setVisible(false);
    form->addRow(PUpdate);
    Cx_PassUser->installEventFilter(this);
    Cx_CValue->installEventFilter(this);
    connect(cxButton3, &QPushButton::clicked, this, [this] { IdentifyCard(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { DeductFromCard(); });
}

void TFR_VajhFactor::setCardReader(TCard* reader)
{
    // Without a reader the tab still pays from cards: the number is typed or scanned, and the steps that
    // read the chip are skipped (the server checks the PIN against the stored hash).
    MyCreditCard = reader;
    Cx_CardNu->setReadOnly(reader != nullptr);
    Tabs->setTabVisible(1, true);
    Tabs->setVisible(true);
    if (!Tabs->isTabVisible(0))
        Tabs->setCurrentWidget(tbCardFrag);
}

void TFR_VajhFactor::clearCard()
{
    Cx_CardNu->clear();
    cxTextEdit4->clear();
    setMoney(cx_CardVAlue, Currency());
    SCardType = SCK_None;
}

bool TFR_VajhFactor::IdentifyCard()
{
    setMoney(cx_CardVAlue, Currency());
    if (MyCreditCard)
        Cx_CardNu->setText(MyCreditCard->GetCardID().trimmed());
    const QString serial = Cx_CardNu->text().trimmed();
    const engine::ResultSet card = cardYear().query(uR"sql(
        SELECT CardType, GuyCode, LastStatus, LastValue, ExpShDate, CardKind FROM GCard WHERE CardSn = :S)sql"_s,
                                                    {{u"S"_s, serial}});
    if (serial.isEmpty() || card.isEmpty()) {
        clearCard();
        return false;
    }
    const engine::Row& r = card.rows[0];
    SCardPayType = r[0].toString().trimmed();
    // The sale's own customer: its party, or for a till sale without one the party whose account the
    // sale credits (the station's customer).
    QString customer = FR_GuyCode.trimmed();
    if (customer.isEmpty())
        customer =
            cardYear()
                .scalar(uR"sql(SELECT G_Code FROM Guys_Acc WHERE Acc_Code = :A ORDER BY G_Code LIMIT 1)sql"_s,
                        {{u"A"_s, FR_BestanCodeTarafHesab.trimmed()}})
                .toString()
                .trimmed();
    if (r[1].toString().trimmed() != customer &&
        AskMessage(u"کارت انتخاب شده متعلق به اين شخص نمي باشد.\rآيا مايل به ادامه عمليات هستيد؟"_s,
                   MsgWarning, MbYesNo) != MrYes) {
        Cx_CardNu->clear();
        return false;
    }
    MandeOFCard = Currency::fromRaw(r[3].toLongLong());
    const QString status = r[2].toString().trimmed();
    if (status != u"A"_s) {
        if (status == u"B"_s)
            ShowInfoMessage(u"کارت انتخاب شده . ابطال شده است."_s);
        else if (status == u"D"_s)
            ShowInfoMessage(u"کارت انتخاب شده ، غير فعال شده است."_s);
        clearCard();
        return false;
    }
    // Solar date texts sort as dates: a card is good through its expiry day.
    if (DateToSolarStr(QDate::currentDate()) > r[4].toString().trimmed()) {
        ShowInfoMessage(u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s);
        return false;
    }
    QString block;
    if (MyCreditCard) {
        MyCreditCard->_ReadBlockData(6, block);
    } else {
        const QString registered = r[5].toString().trimmed();
        block = registered == u"C"_s                           ? u"CK_Credit"_s
                : registered == u"G"_s || registered == u"D"_s ? u"CK_Gift"_s
                : registered == u"L"_s                         ? u"CK_Loyalty"_s
                                                               : QString();
    }
    const CardKindText kind = CardKindOf(block, SCardPayType);
    cxTextEdit4->setText(kind.text);
    if (kind.kind == SCK_None) {
        setMoney(cx_CardVAlue, Currency());
        return false;
    }
    SCardType = kind.kind;
    setMoney(cx_CardVAlue, MandeOFCard);
    Cx_SumCredit->setEnabled(false);
    Cx_SumCredit->setReadOnly(true);
    runUpdatePanel();
    return true;
}

void TFR_VajhFactor::runUpdatePanel()
{
    // 2000 half steps; painted now and then, since the loop holds the event loop.
    PUpdate->setVisible(true);
    ProgressBar->setValue(0);
    for (int step = 1; step <= 2000; ++step) {
        ProgressBar->setValue(step / 2);
        if (step % 100 == 0 && PUpdate->isVisible())
            PUpdate->repaint();
    }
    PUpdate->setVisible(false);
}

report::TemplatePrintJob TFR_VajhFactor::DeductionReceiptJob() const
{
    return report::CardReceiptJob(cardYear(), CardTAction.toLongLong(), 0);
}

void TFR_VajhFactor::PrintDeductionReceipt()
{
    report::PrintCardReceipt(cardYear(), CardTAction.toLongLong(), 0, CoOptions.GActionFractionNuPrint);
}

QString TFR_VajhFactor::cardDebitAccount()
{
    if (SCardType == SCK_Gift) {
        const QString account = cardYear()
                                    .scalar(uR"sql(SELECT Acc_GiftCardHazineh FROM AutoHesab LIMIT 1)sql"_s)
                                    .toString()
                                    .trimmed();
        if (account.isEmpty())
            ShowInfoMessage(u"حساب هزينه کارتهاي هديه در سيستم ايجاد نشده است\r\n"
                            u"در ابتدا اين حساب را در قسمت تنظيمات حسابداري براي سيستم خود تعيين نماييد"_s);
        return account;
    }
    // A credit card debits its owner's account under the heading of its kind.
    const QString heading = SCardPayType == u"N"_s ? u"Acc_GCreditCard"_s : u"Acc_GDebitCard"_s;
    const QString account =
        cardYear()
            .scalar((uR"sql(SELECT A.Acc_Code FROM GCard C JOIN Guys_Acc A ON A.G_Code = C.GuyCode
                JOIN AutoCode H ON H.)sql"_s +
                     heading + uR"sql( = A.P_Code WHERE C.CardSn = :S ORDER BY A.Acc_Code LIMIT 1)sql"_s),
                    {{u"S"_s, Cx_CardNu->text().trimmed()}})
            .toString()
            .trimmed();
    if (account.isEmpty()) {
        ShowInfoMessage(u"کارت بي صاحب است"_s);
        ShowInfoMessage(u"خطا در پيدا کردن کد بستانکاري کارت اعتباري"_s);
    }
    return account;
}

bool TFR_VajhFactor::DeductFromCard()
{
    const Currency amount = cardMoney(Cx_CValue);
    if (amount <= Currency()) {
        ShowInfoMessage(u"مقدار مورد نظر براي کسر از کارت را وارد نماييد"_s);
        Cx_CValue->setFocus();
        return false;
    }
    if (cardMoney(cx_CardVAlue) < amount) {
        ShowInfoMessage(u"مقدار اعتبار کارت به اندازه کافي نمي باشد"_s);
        return false;
    }
    const QString serial = Cx_CardNu->text().trimmed();
    if (serial.isEmpty()) {
        IdentifyCard();
        return false;
    }
    if (!cardYear()
             .selectFunction(u"GCardNotCommitRec"_s,
                             {{u"CardSN"_s, serial}, {u"Az"_s, QVariant()}, {u"Ta"_s, QVariant()}})
             .isEmpty()) {
        ShowInfoMessage(server::cards::kCardPendingText);
        return false;
    }
    // A password block that cannot be read is no password checked: the card is refused.
    QString password = Cx_PassUser->text();
    if (MyCreditCard && !MyCreditCard->_ReadBlockData(2, password)) {
        ShowInfoMessage(u"رمز کارت خوانده نشد؛ کارت را دوباره روي کارتخوان قرار دهيد"_s);
        return false;
    }
    if (password != Cx_PassUser->text()) {
        ShowInfoMessage(u"رمز وارد شده صحيح نمي باشد"_s);
        Cx_PassUser->setFocus();
        return false;
    }
    if (MyCreditCard && MyCreditCard->GetCardID().trimmed() != serial) {
        ShowInfoMessage(u"کارت عوض شده است."_s);
        return false;
    }
    // A loyalty card carries no debit account: it is no means of payment.
    if (SCardType == SCK_Loyalty || SCardType == SCK_None) {
        ShowInfoMessage(u"کارت باشگاه مشتري براي پرداخت وجه قابل استفاده نمي باشد"_s);
        return false;
    }
    const QString debit = cardDebitAccount();
    if (debit.isEmpty())
        return false;
    const QDateTime when =
        !m_tillery && FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate : QDateTime::currentDateTime();
    QVariant user;
    if (EditionIs(u"TILLERY"_s) || EditionIs(u"VXPOS"_s))
        user = cardYear().scalar(uR"sql(SELECT Chr_Famil FROM Cashier WHERE Chr_Code = :C)sql"_s,
                                 {{u"C"_s, FDM_POS ? FDM_POS->PosCashierCode : QString()}});
    const auto deducted =
        CallServer({kCardForm,
                    u"Pos_CardDeduction;1"_s,
                    {{u"V_Id"_s, FR_TmpVajhID},
                     {u"CardSN"_s, serial},
                     {u"TA_Value"_s, QVariant::fromValue(amount)},
                     {u"TA_Date"_s, when},
                     {u"TA_User"_s, user},
                     {u"Se_Acc"_s, FR_BestanCodeTarafHesab},
                     {u"Dt_Acc"_s, debit},
                     {u"PIN"_s, Cx_PassUser->text()},
                     {u"TA_Desc"_s, u"برداشت از کارت در هنگام خريد خرده فروشي"_s}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                   Refusals<>{{{-1, u"شماره کارت معتبر نيست"_s},
                               {-2, u"کارت غير فعال است"_s},
                               {-3, u"مقدار شارژ کارت به اندازه مورد نياز نمي باشد"_s},
                               {-4, u"شماره تراکنش تکراري است"_s},
                               {server::cards::ActionPending, server::cards::kCardPendingText},
                               {server::cards::ActionGiftCharged, u"شماره کارت معتبر نيست"_s},
                               {server::cards::DeductionWrongPin, u"رمز وارد شده صحيح نمي باشد"_s},
                               {server::cards::DeductionLineRefused, u"خطا در ثبت وجه "_s}},
                              u"خطا در ثبت وجه "_s,
                              [](int code) { return code == server::cards::ActionRecorded; }});
    if (!deducted.succeeded()) {
        if (!deducted.text.isEmpty())
            ShowInfoMessage(deducted.text);
        return false;
    }
    CardTAction = deducted.output(u"TA_NU"_s).toString();
    const engine::ResultSet card = cardYear().query(
        uR"sql(SELECT CardType, LastValue FROM GCard WHERE CardSn = :S)sql"_s, {{u"S"_s, serial}});
    if (!card.isEmpty()) {
        SCardPayType = card.rows[0][0].toString().trimmed();
        MandeOFCard = Currency::fromRaw(card.rows[0][1].toLongLong());
        setMoney(cx_CardVAlue, MandeOFCard);
    }
    Cx_PassUser->clear();
    setMoney(Cx_CValue, Currency());
    readVoucherSums();
    Recalc();
    if (CoOptions.DoRepGActionFraction)
        PrintDeductionReceipt();
    // The card deduction's message to the customer: the card event 4 queued with the action's number (a
    // document SMS of kind 4 would read a money payment of that number instead).
    if (CoOptions.GCard_FractionAutoSend && CodeTarafHesabType == Ct_GuyCode) {
        bool queued = false;
        CallFormOperation(kBuildEventSmsTextOperation, {4, FR_GuyCode, CardTAction}, &queued);
    }
    return true;
}
