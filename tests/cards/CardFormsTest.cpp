// The customer-card forms on a connected year (SQLite), without a card reader: the payment dialog finds
// a card by its typed number and deducts from it as a line of the caller's temporary receipt; the card
// dialog's checks; the register's list and the state changes behind their rights.

#include "payments/MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "cards/CardsForms.h"
#include "cards/UFraction_Card.h"
#include "cards/UVIPActions.h"
#include "cards/UVIPListForCharge.h"
#include "cards/UVIPOperation.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/report/Report.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "server/cards/CardsServer.h"
#include "server/core/DefaultTemplates.h"
#include "sms/SmsService.h"
#include "support/ShippedPrint.h"
#include "support/SimulatedCard.h"

#include <xlsxwriter.h>

#include "payments/PaymentsForms.h"
#include "payments/UResidVajh.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Gives each test its own connected year with the card forms registered and one party whose card
// account is set up. The helpers write cards and actions through the server procedures, so a test
// can start from a given balance without going through the forms.
class CardFormsTest : public ::testing::Test, public MoneyFormsYear
{
protected:
    // The card account of party 00001. Deduction lines are expected to debit it, and the money
    // receipt of a charge credits it.
    static inline const QString kCreditAcc = u"1001000100011"_s;

    void SetUp() override
    {
        prepareMoneyYear(engine::EngineKind::Sqlite);
        cards::registerCardsForms();
        ASSERT_EQ(newAccount(kCreditAcc), 0);
        // Names the heading for purchase cards, and the row after it ties the party's account to
        // that heading. Issuing a purchase card through the register needs the setting; one test
        // clears it to see the refusal.
        exec(u"UPDATE AutoCode SET Acc_GCreditCard = 'HC1'"_s);
        exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', :A, 'HC1'))sql"_s,
             {{u"A"_s, kCreditAcc}});
        // The access rights are a global that the tests overwrite freely, so the starting value is
        // kept here and put back in TearDown.
        savedAccess = CurrentAccess;
    }
    void TearDown() override
    {
        CurrentAccess = savedAccess;
        releaseMoneyYear();
    }

    // "new card" of the register for party 00001, with `pin` (none when empty); what was said after the
    // card dialog itself.
    QStringList issueFromRegister(cards::TF_VIPOperation& reg, const QString& pin)
    {
        ScriptedDialogs d;
        // Runs in place of the user while the card dialog is open: it reads the card, fills in the
        // owner and PIN, and closes with 1 for accepted or 2 for refused. A failed ASSERT cannot
        // return from a lambda with a result, hence the expectation followed by an early return.
        d.answer([&](QDialog& dialog) {
            auto* c = qobject_cast<cards::TFGuysCard_NE*>(&dialog);
            EXPECT_TRUE(c);
            if (!c)
                return 2;
            c->readCard();
            c->LGCode->setText(u"00001"_s);
            c->Ch_Pass->setChecked(!pin.isEmpty());
            c->Cx_PassUser->setText(pin);
            c->Cx_ConfirmPass->setText(pin);
            return c->validate() ? 1 : 2;
        });
        d.answer(MrOk);
        reg.NewCard();
        // The first entry belongs to the card dialog itself, so it is dropped and only the
        // messages after it remain.
        return messages(d).mid(1);
    }

    // A purchase card of the buyer holding `rials`, settled.
    void card(const QString& sn, qint64 rials, const QString& pin = {}, const QString& guy = u"00001"_s)
    {
        // The expiry is counted from today, so the card is valid whenever the tests run. An empty
        // PIN is passed as null rather than as an empty text. A failed assertion leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(
            y->year
                ->call(u"New_GCard;1"_s, {{u"GuyCode"_s, guy},
                                          {u"CardSN"_s, sn},
                                          {u"CardPin1"_s, pin.isEmpty() ? QVariant() : QVariant(pin)},
                                          {u"ExpShDate"_s, DateToSolarStr(QDate::currentDate().addDays(30))},
                                          {u"CardKind"_s, u"C"_s},
                                          {u"CardType"_s, u"N"_s}})
                .returnValue,
            server::cards::CardRegistered);
        // The opening balance is recorded as a charge with a link, which makes it committed.
        // Without a link the card would have an open action, and the next action on it would be
        // refused.
        if (rials > 0)
            ASSERT_EQ(y->year
                          ->call(u"GCard_NewAction;1"_s,
                                 {{u"CardSN"_s, sn},
                                  {u"TA_NU"_s, 0},
                                  {u"TA_ActionKind"_s, u"C"_s},
                                  {u"TA_ActionType"_s, u"C"_s},
                                  {u"TA_Value"_s, QVariant::fromValue(Currency::fromUnits(rials))},
                                  {u"LinkID"_s, qint64(999999)}})
                          .returnValue,
                      1);
    }

    // An action of the card as the card Parts record it: uncommitted unless a link is given.
    qint64 act(const QString& sn, const QString& kind, qint64 rials, QVariant link = {})
    {
        // TA_NU goes in as 0 and comes back as the number of the new action, which tests use to
        // find its row or to cancel it.
        const auto r = y->year->call(u"GCard_NewAction;1"_s,
                                     {{u"CardSN"_s, sn},
                                      {u"TA_NU"_s, 0},
                                      {u"TA_ActionKind"_s, kind},
                                      {u"TA_ActionType"_s, u"C"_s},
                                      {u"TA_Value"_s, QVariant::fromValue(Currency::fromUnits(rials))},
                                      {u"LinkID"_s, link}});
        EXPECT_EQ(r.returnValue, 1);
        return r.output(u"TA_NU"_s).toLongLong();
    }
    // The charge dialog of the register's first card, behind the charging right, charging by debiting the
    // party.
    static cards::TF_VIPOperation_NE* chargeByDebit(cards::TF_VIPOperation& reg)
    {
        // Replaces the whole set of card rights, so a test that needs others must set them after
        // this call.
        CurrentAccess.FCreditCard = AccessToCreditCard{TypeCreditCard::FC_CreditCharge};
        // ChargeCredit works on the current row, so a row has to be selected first.
        reg.Grid->setCurrentCell(0, 0);
        reg.ChargeCredit(false);
        cards::TF_VIPOperation_NE* dialog = reg.chargeDialog();
        // Index 1 charges by debiting the party, while index 0, the default, expects a money
        // receipt. A null dialog is handed back for the caller to assert on.
        if (dialog)
            dialog->Cx_PayKind->setCurrentIndex(1);
        return dialog;
    }
    qint64 balance(const QString& sn)
    {
        // Amounts are stored as integers multiplied by Currency::Scale; the division brings them
        // back to whole units and drops a fraction.
        return count(u"SELECT LastValue FROM GCard WHERE CardSN = :S"_s, {{u"S"_s, sn}}) / Currency::Scale;
    }
    // Finds the first row whose cell has exactly this text, or returns -1. For row -1
    // QTableWidget::item returns null, so a caller that reads a cell of the result depends on the
    // row being there.
    static int rowOf(const QTableWidget& grid, int column, const QString& text)
    {
        for (int r = 0; r < grid.rowCount(); ++r)
            if (grid.item(r, column)->text() == text)
                return r;
        return -1;
    }

    TAccess savedAccess;
};

TEST_F(CardFormsTest, WithoutAReaderATypedCardPaysAsALineOfTheReceipt)
{
    // Two holders are needed: the first card belongs to the party the receipt is for and has a
    // PIN, the second belongs to another party and serves the question at the end.
    card(u"123450"_s, 5000, u"99"_s);
    card(u"777770"_s, 5000, {}, u"00002"_s);
    const qint64 tmp = y->year->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
    cards::TFFraction_Card dialog(nullptr, nullptr);
    // The dialog does not create a receipt. It needs the caller's temporary receipt number, the
    // buyer's account and the party before it can write a line.
    dialog.TmpVajhID = tmp;
    dialog.BestanCodeTarafHesab = buyer;
    dialog.setParty(u"خريدار"_s, u"00001"_s);
    // With no reader passed to the dialog, typing is the only way to give the card number, so the
    // field must accept input.
    EXPECT_FALSE(dialog.Cx_SNCard->isReadOnly());
    dialog.Cx_SNCard->setText(u"123450"_s);
    ASSERT_TRUE(dialog.IdentifyCard());
    EXPECT_EQ(dialog.Cx_Mande->text(), u"5,000"_s);
    // Counts only the receipt's lines of kind 4, the kind a card deduction writes, so it shows
    // whether an attempt left anything behind.
    auto lines = [&] {
        return count(u"SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :V AND V_kind = '4'"_s, {{u"V"_s, tmp}});
    };
    // The stored PIN is compared by the server; a wrong one writes nothing.
    dialog.Cx_CValue->setText(u"1200"_s);
    dialog.Cx_PassUser->setText(u"98"_s);
    {
        // Each attempt has its own block with its own script, so the messages collected belong to
        // that attempt alone.
        ScriptedDialogs d;
        d.answer(MrOk);
        EXPECT_FALSE(dialog.DeductFromCard());
        EXPECT_EQ(messages(d), QStringList{u"رمز وارد شده صحيح نمي باشد"_s});
    }
    EXPECT_EQ(lines(), 0);
    // One unit more than the balance is refused before the server is asked.
    dialog.Cx_CValue->setText(u"5001"_s);
    dialog.Cx_PassUser->setText(u"99"_s);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        EXPECT_FALSE(dialog.DeductFromCard());
        EXPECT_EQ(messages(d), QStringList{u"مقدار اعتبار کارت به اندازه کافي نمي باشد"_s});
    }
    dialog.Cx_CValue->setText(u"1200"_s);
    // With the company's option the customer is told by the SMS service: the card event 4, named by the
    // action's number.
    QVariantList sms;
    // Records the arguments instead of building a text, so the test sees what the dialog passes
    // on. The lambda refers to a local variable, so the operation is unregistered before the test
    // ends.
    RegisterFormOperation(kBuildEventSmsTextOperation, [&](const QVariantList& args) {
        sms = args;
        return QVariant(true);
    });
    // The option is global to the process and is put back after the attempt, so other tests do not
    // start sending messages.
    const bool autoSend = CoOptions.GCard_FractionAutoSend;
    CoOptions.GCard_FractionAutoSend = true;
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        ASSERT_TRUE(dialog.DeductFromCard());
        EXPECT_EQ(messages(d), QStringList{u"مقدار مورد نظر به درستي از کارت کسر شد"_s});
    }
    CoOptions.GCard_FractionAutoSend = autoSend;
    UnregisterForm(kBuildEventSmsTextOperation);
    EXPECT_EQ(sms, (QVariantList{4, u"00001"_s, dialog.CardTAction}));
    EXPECT_EQ(lines(), 1);
    // The receipt line debits the holder's own card account, the one tied to the party in SetUp.
    EXPECT_EQ(text(u"SELECT TRIM(Dt_Acc) FROM TmpDVajh WHERE V_Id = :V"_s, {{u"V"_s, tmp}}), kCreditAcc);
    // 5,000 less 1,200 is shown at once, although the receipt is not issued yet.
    EXPECT_EQ(dialog.Cx_Mande->text(), u"3,800"_s);
    // The PIN is cleared after a deduction, so it has to be typed again for the next one, as
    // happens below.
    EXPECT_TRUE(dialog.Cx_PassUser->text().isEmpty());
    // Until the receipt is issued the card waits.
    dialog.Cx_CValue->setText(u"10"_s);
    dialog.Cx_PassUser->setText(u"99"_s);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        EXPECT_FALSE(dialog.DeductFromCard());
        EXPECT_EQ(messages(d), QStringList{normalized(server::cards::kCardPendingText)});
    }
    // Another party's card: No to the question writes nothing.
    dialog.Cx_SNCard->setText(u"777770"_s);
    ASSERT_TRUE(dialog.IdentifyCard());
    dialog.Cx_CValue->setText(u"10"_s);
    {
        ScriptedDialogs d;
        d.answer(MrNo);
        EXPECT_FALSE(dialog.DeductFromCard());
    }
    // After a No the card number is cleared too, so another attempt has to begin by identifying a
    // card.
    EXPECT_TRUE(dialog.Cx_SNCard->text().isEmpty());
    EXPECT_EQ(lines(), 1);
    // The money forms reach the dialog by name.
    EXPECT_TRUE(IsFormOperationRegistered(u"DeductFromCard"_s));
    EXPECT_TRUE(IsFormClassRegistered(u"TF_VIPOperation"_s));
}

TEST_F(CardFormsTest, TheCardDialogChecksInOrder)
{
    cards::TFGuysCard_NE dialog(nullptr, nullptr);
    // A row gives the content of each field and the expected message; an empty message means that
    // the dialog accepts the input.
    struct Case {
        const char* what;
        QString serial, owner, expiry;
        bool pin;
        QString pass, confirm, message;
    };
    const QString good = u"1405/01/01"_s;
    // Each refused row has one thing wrong and the other fields acceptable, so the message shows
    // which check stopped it. The date row has month 13, which is well formed but no real date.
    const std::vector<Case> cases = {
        {"no card", {}, u"00001"_s, good, false, {}, {}, u"کارتي براي صدور انتخاب نشده است"_s},
        {"no owner", u"1"_s, {}, good, false, {}, {}, u"نام مشترک را انتخاب نمائيد"_s},
        {"no date",
         u"1"_s,
         u"00001"_s,
         u"1405/13/01"_s,
         false,
         {},
         {},
         u"تاريخ انقضا کارت را وارد نمائيد."_s},
        {"empty PIN", u"1"_s, u"00001"_s, good, true, {}, {}, u"رمز ورود کارت را وارد نمائيد."_s},
        {"PIN not confirmed", u"1"_s, u"00001"_s, good, true, u"12"_s, u"13"_s,
         u"رمز وارد شده با تکرار آن يکسان نيست"_s},
        {"good", u"1"_s, u"00001"_s, good, true, u"12"_s, u"12"_s, {}},
    };
    // One dialog serves all rows, so each round sets all six fields again; a field left out would
    // keep the value of the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog.L_SNCard->setText(c.serial);
        dialog.LGCode->setText(c.owner);
        dialog.Cx_ExpDate->setText(c.expiry);
        dialog.Ch_Pass->setChecked(c.pin);
        dialog.Cx_PassUser->setText(c.pass);
        dialog.Cx_ConfirmPass->setText(c.confirm);
        ScriptedDialogs d;
        // For the accepted row no answer is scripted, since the dialog should say nothing.
        if (!c.message.isEmpty())
            d.answer(MrOk);
        EXPECT_EQ(dialog.validate(), c.message.isEmpty());
        EXPECT_EQ(messages(d), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
    // A new expiry shows no PIN: only its hash is kept.
    dialog.forExpiry(u"1"_s, u"خريدار"_s, u"00001"_s, u"C"_s, good);
    EXPECT_TRUE(dialog.Cx_PassUser->text().isEmpty());
    EXPECT_FALSE(dialog.Ch_Pass->isEnabled());
}

TEST_F(CardFormsTest, TheExportButtonsKeepTheirCaptionClearOfTheArrow)
{
    cards::TF_VIPOperation reg(nullptr, nullptr);
    // Button widths are settled by the layout only when the form is shown and its events are
    // handled, so both happen before measuring.
    reg.show();
    QCoreApplication::processEvents();
    int seen = 0;
    for (QToolButton* b : reg.findChildren<QToolButton*>()) {
        // Only buttons that open their menu directly and are visible in the form are measured.
        if (!b->menu() || b->popupMode() != QToolButton::InstantPopup || !b->isVisibleTo(&reg))
            continue;
        ++seen;
        // The arrow is drawn inside the button: the caption needs its width beside it.
        const int arrow = b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b);
        // The width must hold the caption in the button's own font, the arrow as the current style
        // draws it and four spare pixels.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + arrow + 4)
            << qPrintable(b->text());
    }
    // Fails if the filter above matched nothing, as the loop would then pass without measuring a
    // button.
    EXPECT_GT(seen, 0);
}

TEST_F(CardFormsTest, TheRegisterChangesStatesBehindTheirRights)
{
    card(u"500"_s, 100);
    cards::TF_VIPOperation reg(nullptr, nullptr);
    ASSERT_EQ(reg.Grid->rowCount(), 1);
    reg.Grid->setCurrentCell(0, 0);
    auto status = [&] { return text(u"SELECT LastStatus FROM GCard WHERE CardSN = '500'"_s); };
    // An empty set takes all card rights away. The refusal must come before any question, so a
    // single OK is enough.
    CurrentAccess.FCreditCard = {};
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        reg.DeActive();
        EXPECT_EQ(messages(d), QStringList{normalized(NoPermissionText())});
    }
    EXPECT_EQ(status(), u"A"_s);
    // The three rights are granted together, so from here on a refusal can only come from the
    // state of the card and not from a missing right.
    CurrentAccess.FCreditCard = AccessToCreditCard{TypeCreditCard::FC_DeActive, TypeCreditCard::FC_ReActive,
                                                   TypeCreditCard::FC_CreditDel};
    {
        ScriptedDialogs d;
        // The operation shows two dialogs: the question, answered Yes, and then the message about
        // its result.
        d.answer(MrYes);
        d.answer(MrOk);
        reg.DeActive();
    }
    EXPECT_EQ(status(), u"D"_s);
    // The grid is read without a refresh by the test, so the form has to update its list itself
    // after the change.
    EXPECT_EQ(reg.Grid->item(0, 1)->text(), u"غير فعال"_s);
    {
        ScriptedDialogs d;
        d.answer(MrYes);
        d.answer(MrOk);
        reg.Revoke();
    }
    EXPECT_EQ(status(), u"B"_s);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        // A revoked card cannot be made active again even with the right to do so, and its status
        // stays B.
        reg.ReActive();
        EXPECT_EQ(messages(d), QStringList{u"کارت مورد نظر ابطال شده است. امکان فعال سازي وجود ندارد."_s});
    }
    EXPECT_EQ(status(), u"B"_s);
    // The searches filter the open list.
    reg.CX_SNCard->setText(u"501"_s);
    EXPECT_TRUE(reg.Grid->isRowHidden(0));
    reg.CX_SNCard->setText(u"500"_s);
    EXPECT_FALSE(reg.Grid->isRowHidden(0));
}

// The list's print: behind the goods-list print right, refused on an empty list, and a missing template
// told with its name.
TEST_F(CardFormsTest, TheCardListPrintChecksItsRightTheListAndItsTemplate)
{
    // The register is opened before a card exists, so its list is empty for the second check; the
    // card added later appears only after RefreshList.
    cards::TF_VIPOperation reg(nullptr, nullptr);
    CurrentAccess.F_Kala = {};
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        reg.PrintClick();
        EXPECT_EQ(messages(d), QStringList{normalized(NoPermissionText())});
    }
    CurrentAccess.F_Kala = AccessToKalaForm{TypeKalaForm::K_Print};
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        reg.PrintClick();
        EXPECT_EQ(messages(d), QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s});
    }
    card(u"8200"_s, 10);
    reg.RefreshList();
    // The last step has to get as far as looking for the template, which needs the report engine
    // to be there.
    ASSERT_TRUE(FDM1->Reports);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        reg.PrintClick();
        const QStringList shown = messages(d);
        ASSERT_EQ(shown.size(), 1);
        // Only the end of the message is compared, because the text before the template's name may
        // hold a folder.
        EXPECT_TRUE(shown[0].endsWith(u"Card_Guys.fr3"_s)) << shown[0].toStdString();
    }
}

// The export writes the shown columns of the list, behind the group's export flag.
TEST_F(CardFormsTest, TheCardListExportsItsShownColumns)
{
    card(u"8100"_s, 700);
    // Opened after the card is written, since the register fills its list when it is created.
    cards::TF_VIPOperation reg(nullptr, nullptr);
    // The group flags are a global, so the former value is kept. It is put back before the first
    // assertion that could leave the test early.
    const std::uint8_t previous = GroupWorkFlags;
    GroupWorkFlags = 0;
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        reg.exportClick(u"Text"_s);
        EXPECT_EQ(messages(d), QStringList{normalized(NoPermissionText())});
    }
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanExporteport);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(u"cards.txt"_s);
    {
        ScriptedDialogs d;
        // Chooses the file in the form's own file dialog. The cast to a reference throws if some
        // other dialog is showing, so a changed order of dialogs does not pass unnoticed.
        d.answer([&](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).selectFile(file);
            return int(QDialog::Accepted);
        });
        reg.exportClick(u"Text"_s);
    }
    GroupWorkFlags = previous;
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // The column heading, the number, the balance, the holder and the kind in words must all be in
    // the text.
    for (const QString& want : {u"شماره کارت"_s, u"8100"_s, u"700"_s, u"خريدار"_s, u"خرید"_s})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << ": " << text.toStdString();
    // The raw kind letter would stand between two separators, which is why it is searched for
    // together with them.
    EXPECT_FALSE(text.contains(u";C;"_s)) << "the hidden kind column stays out";
}

// With the reader: a blank card is registered, then formatted; a PIN the dialog takes but the chip's
// 15-character block cannot hold fails the format, and the registration goes with it.
TEST_F(CardFormsTest, IssuingRegistersFirstAndAFailedFormatLeavesNoCard)
{
    testsupport::SimulatedCard card;
    // Installs a reader over the simulated card for this scope. It keeps a pointer to the card, so
    // the card is declared first and destroyed last.
    testsupport::WorkstationCardReader held(*FDM1, &card);
    ASSERT_TRUE(FDM1->MyCreditCard);
    CurrentAccess.FCreditCard = AccessToCreditCard{TypeCreditCard::FC_New};
    cards::TF_VIPOperation reg(nullptr, FDM1->MyCreditCard.get());
    const QString serial = FDM1->MyCreditCard->GetCardID();
    ASSERT_FALSE(serial.isEmpty());
    // The same register and the same card are used for all three attempts, so each one starts from
    // what the previous one left on the chip and in the table.
    auto issue = [&](const QString& pin) { return issueFromRegister(reg, pin); };
    EXPECT_EQ(issue(u"1234567890123456"_s), QStringList{u"ثبت کارت با مشکل مواجه شد"_s});
    // The server had already registered the card when the format failed, so an empty table shows
    // that the registration was taken back.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard"_s), 0);
    // This also shows that the failed attempt left the chip blank: the same card can still be
    // formatted with a PIN that fits.
    EXPECT_EQ(issue(u"4321"_s), QStringList{u"ثبت کارت با موفقيت انجام شد."_s});
    EXPECT_EQ(text(u"SELECT CardSN FROM GCard"_s), serial);
    QString pin;
    // Reads the PIN back from the chip, not from the table, to show that the format really wrote
    // it.
    ASSERT_TRUE(FDM1->MyCreditCard->_ReadBlockData(2, pin));
    EXPECT_EQ(pin, u"4321"_s);
    // A card already written is not blank: nothing more is registered.
    EXPECT_EQ(issue(u"4321"_s), QStringList{u"خطا در فرمت کارت\nاز خام بودن کارت مورد نظر مطمئن شويد"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard"_s), 1);
}

// A purchase card is charged into its holder's card account: without the heading that account goes under,
// the card is not issued and the two settings it needs are named.
TEST_F(CardFormsTest, APurchaseCardIsNotIssuedWithoutItsHoldersHeading)
{
    testsupport::SimulatedCard card;
    testsupport::WorkstationCardReader held(*FDM1, &card);
    CurrentAccess.FCreditCard = AccessToCreditCard{TypeCreditCard::FC_New};
    cards::TF_VIPOperation reg(nullptr, FDM1->MyCreditCard.get());
    // Takes away the setting made in SetUp, while the party's own account row stays. It is the
    // missing heading alone that must stop the issue.
    exec(u"UPDATE AutoCode SET Acc_GCreditCard = NULL"_s);
    EXPECT_EQ(issueFromRegister(reg, {}), QStringList{cards::CardHeadingsUnsetText()});
    EXPECT_TRUE(cards::CardHeadingsUnsetText().contains(u"کارت هاي خريد (بستانکاران)"_s));
    EXPECT_TRUE(cards::CardHeadingsUnsetText().contains(u"کارت هاي خريد (بدهکاران)"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard"_s), 0);
    exec(u"UPDATE AutoCode SET Acc_GCreditCard = 'HC1'"_s);
}

} // namespace

// The card's events reach the customer through the SMS queue with the card events' own texts: the charge's
// and the deduction's values and the card's balance after each, not the text of a money voucher that
// happens to have the action's number.
TEST_F(CardFormsTest, AChargeAndADeductionQueueTheCardEventsTexts)
{
    sms::registerSmsOperations();
    // The SMS operations ask for the year's connection through this function at each use. It
    // captures the fixture, so it is valid only as long as the fixture's year is open.
    sms::SetSmsYear([this]() -> engine::Connection& { return *y->year; });
    // The voucher texts are filled in next to the card texts and begin with other words, so a
    // message built from the wrong one would show in the queue.
    exec(uR"sql(
        INSERT INTO Options_SMS_AutoSend (D_Vajh_SmsTexy, P_Vajh_SmsText, GCard_ChargeSmsText,
            GCard_FractionSmsText)
        VALUES ('رسيد {Price}', 'پرداخت {Price}', 'شارژ {Price} مانده {Mandeh} {GName}',
            'کسر {Price} مانده {Mandeh} {GName}'))sql"_s);
    // The queue is keyed by a mobile number, so the party is given one; the count confirms that
    // exactly one party was changed.
    ASSERT_EQ(y->year->exec(u"UPDATE Guys SET Mobile = '09121234567' WHERE Guy_Code = '00001'"_s), 1);
    const bool chargeSends = CoOptions.GCard_ChargeAutoSend;
    const bool deductionSends = CoOptions.GCard_FractionAutoSend;
    CoOptions.GCard_ChargeAutoSend = true;
    CoOptions.GCard_FractionAutoSend = true;
    // The rows are sorted by text and not by time of insertion. The charge text comes before the
    // deduction text because its first letter has the lower code point.
    const auto queued = [&] {
        QStringList texts;
        for (const engine::Row& r :
             y->year->query(u"SELECT SmsText, Mobile FROM BulkSms ORDER BY 1"_s).rows) {
            EXPECT_EQ(r[1].toString(), u"09121234567"_s);
            texts << r[0].toString();
        }
        return texts;
    };

    card(u"740"_s, 0, u"74"_s);
    cards::TF_VIPOperation reg(nullptr, nullptr);
    // A QPointer turns null when the dialog is deleted, so the assertion below also catches a form
    // that has already gone.
    QPointer<cards::TF_VIPOperation_NE> charge = chargeByDebit(reg);
    ASSERT_TRUE(charge);
    charge->Cx_Price->setText(u"2500"_s);
    charge->Cx_PassUser->setText(u"74"_s);
    {
        ScriptedDialogs d;
        // Two messages are expected, the one about the posting and the one about the charge. The
        // texts are put into the assertion, because a refusal would otherwise be hard to explain.
        d.answer(MrOk);
        d.answer(MrOk);
        const bool saved = charge->SaveCharge();
        const QStringList shown = messages(d);
        ASSERT_TRUE(saved) << shown.join(u" | "_s).toStdString();
        EXPECT_EQ(shown.size(), 2) << shown.join(u" | "_s).toStdString();
    }
    charge->close();
    // The amounts in the message are plain digits, without the separators the forms show.
    EXPECT_EQ(queued(), QStringList{u"شارژ 2500 مانده 2500 خريدار"_s});

    // The deduction has to follow the charge: charging by debit commits its action at once, so the
    // card has a balance and no open action that would block it.
    const qint64 tmp = y->year->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
    cards::TFFraction_Card deduction(nullptr, nullptr);
    deduction.TmpVajhID = tmp;
    deduction.BestanCodeTarafHesab = buyer;
    deduction.setParty(u"خريدار"_s, u"00001"_s);
    deduction.Cx_SNCard->setText(u"740"_s);
    ASSERT_TRUE(deduction.IdentifyCard());
    deduction.Cx_CValue->setText(u"600"_s);
    deduction.Cx_PassUser->setText(u"74"_s);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        ASSERT_TRUE(deduction.DeductFromCard());
    }
    CoOptions.GCard_ChargeAutoSend = chargeSends;
    CoOptions.GCard_FractionAutoSend = deductionSends;
    // The second message gives the balance after the deduction, 2500 - 600 = 1900, and the first
    // stays as it was queued.
    EXPECT_EQ(queued(), (QStringList{u"شارژ 2500 مانده 2500 خريدار"_s, u"کسر 600 مانده 1900 خريدار"_s}));
}

// A purchase card charged with a money receipt: the charge dialog stays open (not modal) while the
// money-receipt form builds the receipt; its confirmation hands the receipt back to the dialog that opened
// it, even when another charge dialog was opened since; the charge then issues the receipt and links it.
TEST_F(CardFormsTest, AChargeByMoneyReceiptReachesItsOwnDialog)
{
    ScriptedDialogs unexpected; // any dialog not scripted below fails the test
    payments::registerPaymentsForms();
    card(u"600"_s, 0, u"12"_s);
    card(u"601"_s, 0);
    CurrentAccess.FCreditCard = AccessToCreditCard{TypeCreditCard::FC_CreditCharge};
    cards::TF_VIPOperation reg(nullptr, nullptr);
    ASSERT_EQ(reg.Grid->rowCount(), 2);
    reg.Grid->setCurrentCell(0, 0);
    reg.ChargeCredit(false);
    // chargeDialog() gives the most recently opened one, so the pointer is kept before the second
    // dialog replaces it.
    QPointer<cards::TF_VIPOperation_NE> first = reg.chargeDialog();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(first->PPayment->isVisibleTo(first));
    EXPECT_EQ(first->Cx_PayKind->currentIndex(), 0);
    // The header names the card's holder, the card and its balance.
    EXPECT_EQ(first->Cx_Code->text(), u"00001"_s);
    EXPECT_EQ(first->Cx_Name->text(), text(u"SELECT G_Name FROM Guys WHERE Guy_Code = '00001'"_s).trimmed());
    EXPECT_FALSE(first->Cx_Name->text().isEmpty());
    EXPECT_EQ(first->Cx_SNCardShown->text(), u"600"_s);
    EXPECT_EQ(first->Cx_Mande->text(), u"0"_s);
    first->Cx_Price->setText(u"3000"_s);
    first->Cx_PassUser->setText(u"12"_s);
    auto actions = [&] { return count(u"SELECT COUNT(*) FROM GCard_TAction"_s); };
    // No money received yet: refused, nothing written.
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        // The price is 3000 and the money received is still 0. The two have to be equal, so saving
        // is refused before the server records an action.
        EXPECT_FALSE(first->SaveCharge());
        EXPECT_EQ(messages(d), QStringList{u"مبلغ شارژ با مبلغ دريافتي يکسان نيست."_s});
    }
    EXPECT_EQ(actions(), 0);
    ASSERT_TRUE(first->ReceiveMoney());
    QCoreApplication::processEvents(); // the receipt form's first showing
    // While the receipt is being built its dialog is disabled and hidden, but not closed, because
    // the receipt is to come back to it.
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(first->isVisible()) << "out of the receipt form's way";
    // The open receipt form is reached through its global pointer. Holding it in a QPointer lets
    // the test see later that the form was deleted.
    QPointer<TFResidVajh> money = FResidVajh;
    ASSERT_TRUE(money);
    // A second charge dialog opened while the receipt is built.
    reg.Grid->setCurrentCell(1, 0);
    // Now the second dialog is the register's latest. A receipt returned to whichever dialog came
    // last would reach the wrong card, which the checks below would show.
    reg.ChargeCredit(false);
    QPointer<cards::TF_VIPOperation_NE> second = reg.chargeDialog();
    ASSERT_TRUE(second);
    ASSERT_NE(second.data(), first.data());
    // Writes the received line directly to the temporary receipt instead of typing it into the
    // form: 3000 debited to the cash box and credited to the card account.
    ASSERT_EQ(
        y->year
            ->call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, money->TmpVajhID},
                                             {u"V_kind"_s, u"0"_s},
                                             {u"V_Price"_s, QVariant::fromValue(Currency::fromUnits(3000))},
                                             {u"V_Date"_s, QDateTime::currentDateTime()},
                                             {u"V_Desc"_s, u"شارژ"_s},
                                             {u"Se_Acc"_s, kCreditAcc},
                                             {u"Dt_Acc"_s, kBox}})
            .returnValue,
        1);
    EXPECT_EQ(money->AccCodeTarafResidVajh, kCreditAcc);
    // The line was added behind the form's back, so the form has to read the lines and the header
    // again before it is confirmed.
    money->Refresh_Detail();
    money->AssighHeadeTempToForm();
    money->ConfirmClick();
    // A form closed with deleteLater goes only when its deferred delete event is delivered, and
    // processEvents does not promise that here. Sending the event by type makes the next check
    // reliable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(money);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->CX_GetVajh->text(), u"3,000"_s);
    // The second dialog must not have received anything: no amount and no receipt number.
    EXPECT_EQ(second->CX_GetVajh->text(), u"0"_s);
    EXPECT_EQ(second->TmpVajhID, 0);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        d.answer(MrOk);
        const bool saved = first->SaveCharge();
        const QStringList shown = messages(d);
        ASSERT_TRUE(saved) << shown.join(u" | "_s).toStdString();
        ASSERT_EQ(shown.size(), 2);
        // The receipt's message comes first, since the charge refers to a receipt that has to
        // exist already.
        EXPECT_TRUE(shown[0].startsWith(u"رسيد وجه مورد نظر صادر شد"_s)) << shown[0].toStdString();
        EXPECT_EQ(shown[1], u"شارژ کارت با موفقيت انجام شد"_s);
    }
    // Compares the stored integer, so the expected 3000 is multiplied by the scale.
    EXPECT_EQ(count(u"SELECT LastValue FROM GCard WHERE CardSN = '600'"_s), 3000 * Currency::Scale);
    // The action keeps the number of the issued receipt; the two counts after it confirm the link
    // and that the receipt's total equals the charge.
    const qint64 nuVajh = count(u"SELECT Vajh_Nu FROM GCard_TAction WHERE CardSN = '600'"_s);
    ASSERT_GT(nuVajh, 0);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM GCard_TAction WHERE CardSN = '600' AND DVajh_LinkID IS NOT NULL"_s), 1);
    EXPECT_EQ(count(u"SELECT Tot_Vajh FROM H_Vajh WHERE Nu_Vajh = :N"_s, {{u"N"_s, nuVajh}}),
              3000 * Currency::Scale);
    // The temporary receipt is used up. A zero here keeps a second save from issuing the same one
    // again.
    EXPECT_EQ(first->TmpVajhID, 0);
    second->close();
    first->close();
}

// "ثبت  در شماره سند مورد نظر  ": cancelling the voucher question posts nothing; a chosen voucher takes the
// posting of a purchase card charged by debiting the party.
TEST_F(CardFormsTest, SavingIntoAChosenVoucherPostsNothingWhenCancelled)
{
    card(u"700"_s, 0);
    cards::TF_VIPOperation reg(nullptr, nullptr);
    QPointer<cards::TF_VIPOperation_NE> dialog = chargeByDebit(reg);
    ASSERT_TRUE(dialog);
    // Receiving money makes no sense when the party is debited, so the button is off for this way
    // of paying.
    EXPECT_FALSE(dialog->BtnGetVajh->isEnabled());
    dialog->Cx_Price->setText(u"2500"_s);
    {
        ScriptedDialogs d;
        d.answer(MrCancel);
        EXPECT_FALSE(dialog->SaveIntoChosenVoucher());
        // Only the voucher question may appear; a message after a cancel would be a second entry.
        ASSERT_EQ(d.shown().size(), 1u);
        EXPECT_EQ(d.shown()[0].title, u"انتخاب شماره سند"_s);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard_TAction"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DirectInSanad"_s), 0);
    // With the company's option the charge's receipt prints (Type 1): here its template is missing.
    const bool print = CoOptions.DoRepGActionCharge;
    CoOptions.DoRepGActionCharge = true;
    {
        ScriptedDialogs d;
        for (int i = 0; i < 3; ++i)
            d.answer(MrOk);
        const bool saved = dialog->SaveCharge();
        const QStringList shown = messages(d);
        CoOptions.DoRepGActionCharge = print;
        ASSERT_TRUE(saved) << shown.join(u" | "_s).toStdString();
        // The order is the missing template, the posting and the success. A print that fails is
        // reported but does not undo the charge.
        ASSERT_EQ(shown.size(), 3) << shown.join(u" | "_s).toStdString();
        EXPECT_TRUE(shown[0].endsWith(u"ResidGCard.fr3"_s)) << shown[0].toStdString();
        EXPECT_TRUE(shown[1].startsWith(u"ثبت مورد نظر به درستي انجام شد"_s)) << shown[1].toStdString();
        EXPECT_EQ(shown[2], u"شارژ کارت با موفقيت انجام شد"_s);
    }
    EXPECT_EQ(count(u"SELECT LastValue FROM GCard WHERE CardSN = '700'"_s), 2500 * Currency::Scale);
    // The posting sets the link, so an action charged by debit is committed at once.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard_TAction WHERE DVajh_LinkID IS NOT NULL"_s), 1);
    dialog->close();
}

namespace
{

// The history page of the selected card: its kinds, sums and the cancellation of an uncommitted action
// with the card's number typed, behind the cancelling right.
TEST_F(CardFormsTest, TheHistoryCancelsAnUncommittedDeductionAndGivesTheBalanceBack)
{
    card(u"800"_s, 5000);
    // Three deductions in different states: this one is committed by its link, the next by its
    // counter sale, and the third stays open. They leave 5000 - 700 - 100 - 1200 = 3000.
    const qint64 spent = act(u"800"_s, u"F"_s, 700, qint64(999998));
    const qint64 sale = act(u"800"_s, u"F"_s, 100);
    // Has to run before the next action: until the sale is marked, the deduction of 100 is open
    // and the card would refuse another.
    exec(u"UPDATE GCard_TAction SET Pos_RID = 3 WHERE TA_NU = :N"_s, {{u"N"_s, sale}});
    const qint64 open = act(u"800"_s, u"F"_s, 1200);
    cards::TF_VIPOperation reg(nullptr, nullptr);
    reg.Grid->setCurrentCell(0, 0);
    reg.showPage(1);
    cards::TCardHistoryPage& h = *reg.History;
    EXPECT_EQ(h.Cx_Card->text(), u"800"_s);
    // The page's default range ends 356 days after its start, checked from the start the page
    // itself shows, so the test does not depend on today's date.
    EXPECT_EQ(h.Cx_TaDate->text(), DateToSolarStr(SolarStrToDate(h.Cx_AzDate->text()).date().addDays(356)));
    ASSERT_EQ(h.Grid->rowCount(), 4);
    EXPECT_EQ(h.Cx_SumCharge->text(), u"5,000"_s);
    // Only committed deductions are added: 700 + 100. The open 1200 is missing here, yet the
    // balance in the next line already has it taken off.
    EXPECT_EQ(h.Cx_SumK->text(), u"800"_s); // the counter sale's deduction counts as committed
    EXPECT_EQ(h.Cx_SystemMande->text(), u"3,000"_s);
    const int openRow = rowOf(*h.Grid, cards::TCardHistoryPage::ColNu, QString::number(open));
    EXPECT_EQ(h.Grid->item(openRow, cards::TCardHistoryPage::ColLink)->text(), u"غير قطعي"_s);
    EXPECT_EQ(h.Grid
                  ->item(rowOf(*h.Grid, cards::TCardHistoryPage::ColNu, QString::number(sale)),
                         cards::TCardHistoryPage::ColLink)
                  ->text(),
              u"قطعي شده"_s);
    // "تراکنش کامل" lists every committed action, the counter sale's too; "تراکنش ناقص" the open one.
    h.RzRadioGroup2->button(cards::TCardHistoryPage::CommittedActions)->click();
    // The opening charge and the two committed deductions.
    EXPECT_EQ(h.Grid->rowCount(), 3);
    h.RzRadioGroup2->button(cards::TCardHistoryPage::UncommittedActions)->click();
    ASSERT_EQ(h.Grid->rowCount(), 1);
    EXPECT_EQ(h.Grid->item(0, cards::TCardHistoryPage::ColNu)->text(), QString::number(open));
    h.RzRadioGroup2->button(cards::TCardHistoryPage::AllActions)->click();
    // The valid start is kept, because the broken date has to be replaced before the page can
    // refresh again.
    const QString start = h.Cx_AzDate->text();
    h.Cx_AzDate->setText(u"1403/13/40"_s);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        EXPECT_FALSE(h.Refresh());
        EXPECT_EQ(messages(d), QStringList{u"تاريخ شروع را درست وارد نمائيد"_s});
    }
    h.Cx_AzDate->setText(start);
    ASSERT_TRUE(h.Refresh());
    // Makes an answer that types a card number into the cancelling question. The number is
    // captured by value, as the answer runs later, when the dialog opens.
    auto typed = [](const QString& number) {
        return [number](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"Cx_CardNumber"_s)->setText(number);
            return int(QDialog::Accepted);
        };
    };
    // The row is looked up again at each use, since a refresh fills the grid anew and an action
    // may then stand in another place.
    auto row = [&](qint64 nu) { return rowOf(*h.Grid, cards::TCardHistoryPage::ColNu, QString::number(nu)); };
    CurrentAccess.FCreditCard = {};
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        EXPECT_FALSE(h.CancelRow(row(open)));
        EXPECT_EQ(messages(d), QStringList{normalized(NoPermissionText())});
    }
    CurrentAccess.FCreditCard = AccessToCreditCard{TypeCreditCard::FC_TrancDel};
    struct Case {
        qint64 nu;
        QString number;
        QString said;
    };
    // The two committed actions are refused although the typed number is right, and the open one
    // because the number belongs to another card.
    for (const Case& c :
         std::vector<Case>{{spent, u"800"_s,
                            u"کليه ثبت هاي مربوط به تراکنش انتخاب شده،انجام شده است. امکان لغو وجود ندارد"_s},
                           {sale, u"800"_s,
                            u"کليه ثبت هاي مربوط به تراکنش انتخاب شده،انجام شده است. امکان لغو وجود ندارد"_s},
                           {open, u"801"_s, u"کارت انتخابي با کارت روي دستگاه يکسان نيست."_s}}) {
        ScriptedDialogs d;
        d.answer(typed(c.number));
        d.answer(MrOk);
        EXPECT_FALSE(h.CancelRow(row(c.nu)));
        // The number question is the first entry, so the refusal is the last one.
        EXPECT_EQ(messages(d).last(), c.said);
    }
    EXPECT_EQ(balance(u"800"_s), 3000);
    {
        ScriptedDialogs d;
        d.answer(typed(u"800"_s));
        d.answer(MrOk);
        ASSERT_TRUE(h.CancelRow(row(open)));
        EXPECT_EQ(messages(d).last(), u"لغو تراکنش با موفقيت انجام شد."_s);
    }
    // The cancelled 1200 returns to the balance: 3000 + 1200 = 4200.
    EXPECT_EQ(balance(u"800"_s), 4200);
    // Nothing is deleted: a cancellation adds a reverse row to the four that were there.
    ASSERT_EQ(h.Grid->rowCount(), 5);
    EXPECT_EQ(h.Cx_SystemMande->text(), u"4,200"_s);
    // The reverse row cannot be cancelled, nor the cancelled action again.
    const qint64 reverse = count(u"SELECT TA_NU FROM GCard_TAction WHERE TA_ActionType = 'R'"_s);
    {
        // One answer suffices, because a reverse row is refused before the card number is asked
        // for. An action that is already cancelled is refused only after it.
        ScriptedDialogs d;
        d.answer(MrOk);
        EXPECT_FALSE(h.CancelRow(row(reverse)));
        EXPECT_EQ(messages(d),
                  QStringList{u"تراکنش مورد نظر شما تراکنش لغو عمليات بوده و خود قادر به لغو نمي باشد"_s});
    }
    {
        ScriptedDialogs d;
        d.answer(typed(u"800"_s));
        d.answer(MrOk);
        EXPECT_FALSE(h.CancelRow(row(open)));
        EXPECT_EQ(messages(d).last(), u"اين تراکنش قبلا لغو شده است"_s);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard_TAction"_s), 5);
}

TEST_F(CardFormsTest, TheUncommittedPageListsEveryCardsOpenActions)
{
    card(u"810"_s, 900);
    card(u"811"_s, 900, {}, u"00002"_s);
    const qint64 a = act(u"810"_s, u"F"_s, 100);
    // Cancelled: listed under "تمام تراکنشها" only; its reverse row never.
    const qint64 b = act(u"811"_s, u"F"_s, 10);
    // Cancelled directly at the server, with the card's own number as the reader's. Only then can
    // the same card take the open charge that follows.
    ASSERT_EQ(
        y->year->call(u"GCard_Cancel;1"_s, {{u"TA_NU"_s, b}, {u"ReaderCardSN"_s, u"811"_s}}).returnValue, 1);
    const qint64 c = act(u"811"_s, u"C"_s, 50);
    // A gift card's charge (its parent 0) is never listed.
    ASSERT_EQ(
        y->year
            ->call(u"New_GCard;1"_s, {{u"GuyCode"_s, u"00001"_s},
                                      {u"CardSN"_s, u"812"_s},
                                      {u"ExpShDate"_s, DateToSolarStr(QDate::currentDate().addDays(30))},
                                      {u"CardKind"_s, u"G"_s},
                                      {u"CardType"_s, u"N"_s}})
            .returnValue,
        server::cards::CardRegistered);
    act(u"812"_s, u"C"_s, 300);
    cards::TF_VIPOperation reg(nullptr, nullptr);
    reg.showPage(2);
    cards::TCardPendingPage& p = *reg.Pending;
    ASSERT_TRUE(p.Refresh());
    // The three are the open deduction, the cancelled one and the open charge. The gift card's
    // charge and the reverse row are not among them.
    EXPECT_EQ(p.Grid->rowCount(), 3);
    p.RzRadioGroup3->button(cards::TCardPendingPage::NotCancelled)->click();
    ASSERT_EQ(p.Grid->rowCount(), 2);
    // The open actions come in the order of their numbers.
    EXPECT_EQ(p.Grid->item(0, cards::TCardPendingPage::ColNu)->text(), QString::number(a));
    EXPECT_EQ(p.Grid->item(1, cards::TCardPendingPage::ColNu)->text(), QString::number(c));
    EXPECT_EQ(p.Grid->item(0, cards::TCardPendingPage::ColKind)->text(), u"کسر مانده"_s);
    EXPECT_EQ(p.Grid->item(0, cards::TCardPendingPage::ColLink)->text(), u"غير قطعي"_s);
    p.RzRadioGroup3->button(cards::TCardPendingPage::AllPending)->click();
    // The card filter hides rows without loading the list again, so the hidden row can still be
    // found in the grid.
    p.Cx_RCard->setText(u"811"_s);
    EXPECT_TRUE(p.Grid->isRowHidden(rowOf(*p.Grid, cards::TCardPendingPage::ColCard, u"810"_s)));
    EXPECT_FALSE(p.Grid->isRowHidden(rowOf(*p.Grid, cards::TCardPendingPage::ColCard, u"811"_s)));
    p.Cx_RCard->clear();
    // The default range is today: an action recorded yesterday is not listed until the start moves back.
    exec(u"UPDATE GCard_TAction SET SysDate = :D, TA_Date = :D WHERE TA_NU = :N"_s,
         {{u"D"_s, QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd 10:00:00"_s)}, {u"N"_s, a}});
    ASSERT_TRUE(p.Refresh());
    EXPECT_EQ(rowOf(*p.Grid, cards::TCardPendingPage::ColNu, QString::number(a)), -1);
    // The start is typed as a Solar text and takes effect only with the next refresh.
    p.Cx_RAzDate->setText(DateToSolarStr(QDate::currentDate().addDays(-1)));
    ASSERT_TRUE(p.Refresh());
    EXPECT_GE(rowOf(*p.Grid, cards::TCardPendingPage::ColNu, QString::number(a)), 0);
}

// Charging marked cards: "(انتخاب همه)" marks without the checks, the server refuses card by card.
TEST_F(CardFormsTest, ChargingMarkedCardsRefusesCardByCardAndSaysWhenNoneIsMarked)
{
    card(u"820"_s, 0);
    card(u"821"_s, 0);
    card(u"822"_s, 0);
    // Three cards for three outcomes: 820 can be charged, 821 has expired and 822 gets an open
    // action below.
    exec(u"UPDATE GCard SET ExpShDate = :E WHERE CardSN = '821'"_s,
         {{u"E"_s, DateToSolarStr(QDate::currentDate().addDays(-1))}});
    act(u"822"_s, u"C"_s, 10);
    cards::TF_VIPListForCharge form(nullptr, cards::TF_VIPListForCharge::TCharge);
    form.FormInit();
    ASSERT_EQ(form.GridCharge->rowCount(), 3);
    const int expired = rowOf(*form.GridCharge, cards::TF_VIPListForCharge::ColSerial, u"821"_s);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        // Marking a single row checks the card at once and tells why it is refused, so the mark
        // does not stay.
        form.markRow(expired, true);
        EXPECT_EQ(messages(d), QStringList{u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s});
    }
    EXPECT_FALSE(form.isMarked(expired));
    form.Cx_Price->setText(u"3000"_s);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        // True here does not mean that something was charged, since nothing was marked. Only a
        // cancelled voucher question below gives false.
        EXPECT_TRUE(form.SaveCharge());
        EXPECT_EQ(messages(d), QStringList{u"هیچ کارتی انتخاب نشده است."_s});
    }
    // Only refused cards marked: each refusal is told, and no success after them; the form stays open.
    form.markRow(rowOf(*form.GridCharge, cards::TF_VIPListForCharge::ColSerial, u"822"_s), true);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        d.answer(MrOk);
        EXPECT_TRUE(form.SaveCharge());
        EXPECT_EQ(messages(d), (QStringList{normalized(server::cards::kCardPendingText),
                                            u"هيچ يک از کارت هاي انتخاب شده ثبت نشد."_s}));
        // The result stays 0 because the form was neither accepted nor closed, so the user can
        // mark other cards.
        EXPECT_EQ(form.result(), 0);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard_TAction"_s), 1);
    // Marks the expired card too, which marking it alone refused. Its refusal then has to come
    // from the server during the run.
    form.Ch_AllCharge->setChecked(true);
    EXPECT_TRUE(form.isMarked(expired));
    // Cancelling the voucher question charges nothing.
    {
        ScriptedDialogs d;
        d.answer(MrCancel);
        EXPECT_FALSE(form.SaveIntoChosenVoucher());
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard_TAction"_s), 1);
    {
        ScriptedDialogs d;
        // One message for the posting of 820, one for each of the two refusals and one for the
        // success, which is told because at least one card was charged.
        for (int i = 0; i < 4; ++i)
            d.answer(MrOk);
        EXPECT_TRUE(form.SaveCharge());
        const QStringList said = messages(d);
        ASSERT_EQ(said.size(), 4) << said.join(u" | "_s).toStdString();
        EXPECT_TRUE(said[0].startsWith(u"ثبت مورد نظر به درستي انجام شد"_s)) << said[0].toStdString();
        EXPECT_EQ(said[1], u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s);
        EXPECT_EQ(said[2], normalized(server::cards::kCardPendingText));
        EXPECT_EQ(said[3], u"شارژ کارت با موفقيت انجام شد"_s);
    }
    EXPECT_EQ(balance(u"820"_s), 3000);
    EXPECT_EQ(balance(u"821"_s), 0);
    // The 10 comes from the open action made at the start, not from this run.
    EXPECT_EQ(balance(u"822"_s), 10);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM GCard_TAction WHERE CardSN = '820' AND DVajh_LinkID IS NOT NULL"_s), 1);
}

// A workbook of card charges: refused rows land in the error list, a row that is no amount ends the
// import with the rows before it charged.
TEST_F(CardFormsTest, AWorkbookChargesItsRowsAndListsTheRefusedOnes)
{
    card(u"830"_s, 0);
    card(u"831"_s, 0);
    card(u"832"_s, 0);
    card(u"833"_s, 0);
    // 831 is expired and 832 has an open action, so each is refused for its own reason when the
    // workbook reaches it.
    exec(u"UPDATE GCard SET ExpShDate = :E WHERE CardSN = '831'"_s,
         {{u"E"_s, DateToSolarStr(QDate::currentDate().addDays(-1))}});
    act(u"832"_s, u"C"_s, 5);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"charges.xlsx"_s);
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
    // In order: an unknown card, an amount of 0, an expired card, a card with an open action, a
    // good row, a text that is no number, and a row that would be good but must not be reached.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"999", "100"},  {"830", "0"},  {"831", "100"}, {"832", "100"},
        {"830", "2500"}, {"833", "1x"}, {"833", "10"}};
    // Amounts are written as text cells and the data starts in the first row, so the import may
    // neither rely on numeric cells nor skip a heading.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        worksheet_write_string(sheet, lxw_row_t(i), 0, rows[i].first, nullptr);
        worksheet_write_string(sheet, lxw_row_t(i), 1, rows[i].second, nullptr);
    }
    // The file is written only when the workbook is closed, so this has to succeed before the form
    // opens it.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    cards::TF_CChargeOFExcel form(nullptr);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        form.ImportClick();
        EXPECT_EQ(messages(d), QStringList{u"فایل مورد نظر را انتخاب نمایید"_s});
    }
    form.Cx_File->setText(file);
    {
        ScriptedDialogs d;
        for (int i = 0; i < 3; ++i)
            d.answer(MrOk);
        form.ImportClick();
        const QStringList said = messages(d);
        ASSERT_EQ(said.size(), 3) << said.join(u" | "_s).toStdString();
        // The zero amount is told in a message and the run goes on. The three refused cards are
        // silent and appear only in the list.
        EXPECT_EQ(said[0], u"مقداري براي شارژ تعيين نشده است"_s);
        EXPECT_TRUE(said[1].startsWith(u"خطا در ورود داده از فایل Excel"_s)) << said[1].toStdString();
        EXPECT_EQ(said[2], u"عملیات ورود اطلاعات به اتمام رسید."_s);
    }
    // Card 830 occurs twice: its zero row charged nothing and its later row charged 2500.
    EXPECT_EQ(balance(u"830"_s), 2500);
    EXPECT_EQ(balance(u"833"_s), 0); // the row after the stop was not read
    // Only 999, 831 and 832 are listed; neither the zero amount nor the row that stopped the
    // import is among them.
    ASSERT_EQ(form.GridErrors->rowCount(), 3);
    EXPECT_EQ(form.GridErrors->item(0, 0)->text(), u"عدم وجود کارت در لیست مربوطه"_s);
    EXPECT_EQ(form.GridErrors->item(0, 1)->text(), u"999"_s);
    EXPECT_EQ(form.GridErrors->item(1, 0)->text(), u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s);
    EXPECT_EQ(form.GridErrors->item(2, 0)->text(), u"اين کارت داراي يک تراکنش ثبت نشده است. "_s);
    EXPECT_EQ(form.GridErrors->item(2, 3)->text(), u"00001"_s);
}

// The shipped prints of both pages prepare over the rows and variables the pages give them.
TEST_F(CardFormsTest, TheShippedActionPrintsPrepareOverThePagesRows)
{
    card(u"850"_s, 6400);
    // Left uncommitted, so that the same deduction appears on both pages and one set of expected
    // texts fits both prints.
    act(u"850"_s, u"F"_s, 1100);
    cards::TF_VIPOperation reg(nullptr, nullptr);
    reg.Grid->setCurrentCell(0, 0);
    reg.showPage(1);
    ASSERT_EQ(reg.History->Grid->rowCount(), 2);
    ASSERT_TRUE(reg.Pending->Refresh());
    for (const report::TemplatePrintJob& job : {reg.History->printJob(), reg.Pending->printJob()})
        testsupport::expectShippedPrint(job, {u"1,100"_s, u"کسر مانده"_s});
    EXPECT_TRUE(testsupport::shippedTemplate(u"GCard_Action"_s).contains("[SysMande]"));
    // An empty list prints nothing.
    reg.Pending->Cx_RAzDate->setText(DateToSolarStr(QDate::currentDate().addDays(5)));
    ASSERT_TRUE(reg.Pending->Refresh());
    ScriptedDialogs d;
    d.answer(MrOk);
    reg.Pending->Print();
    EXPECT_EQ(messages(d), QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s});
}

// The removal page: nothing marked says so; a marked card's whole balance goes, the list forgets it; the
// register's three bulk operations stand behind the charge right.
TEST_F(CardFormsTest, TheRemovalPageTakesTheWholeBalanceOfMarkedCreditCards)
{
    // Credit cards need two accounts of the holder, each under its own heading. The setting after
    // the loop names the two headings.
    for (const auto& [acc, heading] :
         {std::pair{u"1001000100013"_s, u"HC3"_s}, std::pair{u"1001000100014"_s, u"HC4"_s}}) {
        ASSERT_EQ(newAccount(acc), 0);
        exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', :A, :P)"_s,
             {{u"A"_s, acc}, {u"P"_s, heading}});
    }
    exec(u"UPDATE AutoCode SET Acc_ControlCreditCard = 'HC3', Acc_TControlCreditCard = 'HC4'"_s);
    card(u"860"_s, 0);
    card(u"861"_s, 0);
    // The helper registers cards of type N, so the type is changed in the table afterwards, and
    // before the actions that should count as those of credit cards.
    exec(u"UPDATE GCard SET CardType = 'M'"_s);
    // Linked charges are committed, so neither card has an open action that would stop the
    // removal.
    act(u"860"_s, u"C"_s, 900, qint64(999999));
    act(u"861"_s, u"C"_s, 400, qint64(999999));
    cards::TF_VIPListForCharge form(nullptr, cards::TF_VIPListForCharge::TDCharge);
    form.FormInit();
    ASSERT_EQ(form.GridRemove->rowCount(), 2);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        form.RemoveBalances();
        EXPECT_EQ(messages(d), QStringList{u"هیچ کارتی انتخاب نشده است."_s});
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard_TAction"_s), 2);
    // Spent meanwhile: the removal takes what is left, not the listed figure.
    act(u"860"_s, u"F"_s, 250, qint64(999998));
    form.markRow(rowOf(*form.GridRemove, cards::TF_VIPListForCharge::ColSerial, u"860"_s), true);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        form.RemoveBalances();
        EXPECT_EQ(messages(d), QStringList{u"عملیات حذف مانده کارت با موفقیت انجام شد"_s});
    }
    EXPECT_EQ(balance(u"860"_s), 0);
    // The listed 900 less the 250 spent leaves 650. The action is found by the beginning of its
    // description.
    EXPECT_EQ(count(u"SELECT TA_Value FROM GCard_TAction WHERE TA_Desc LIKE 'حذف مانده%'"_s),
              650 * Currency::Scale);
    // The emptied card has left the list without a call from the test, so the remaining card is
    // now in row 0.
    ASSERT_EQ(form.GridRemove->rowCount(), 1);
    EXPECT_TRUE(form.isEnabled());
    // The one card left refused (an uncommitted action): no success is told after its refusal.
    act(u"861"_s, u"C"_s, 10);
    form.markRow(0, true);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        d.answer(MrOk);
        form.RemoveBalances();
        EXPECT_EQ(messages(d), (QStringList{normalized(server::cards::kCardPendingText),
                                            u"هيچ يک از کارت هاي انتخاب شده ثبت نشد."_s}));
    }
    // 400 and the open 10; the refused removal took nothing.
    EXPECT_EQ(balance(u"861"_s), 410);

    cards::TF_VIPOperation reg(nullptr, nullptr);
    CurrentAccess.FCreditCard = {};
    // The rights were emptied above, so each of the three has to stop with a single message and
    // open no form.
    for (const auto& run : std::vector<std::function<void()>>{
             [&] { reg.ChargeListed(); }, [&] { reg.RemoveBalances(); }, [&] { reg.ChargeFromWorkbook(); }}) {
        ScriptedDialogs d;
        d.answer(MrOk);
        run();
        EXPECT_EQ(messages(d), QStringList{normalized(NoPermissionText())});
    }
}

// The card-number search: a new search from the top, a repeated one after the last found row.
TEST_F(CardFormsTest, TheListSearchFindsCardNumbersInTurn)
{
    // The order matters: the rows with "77" are 0 and 2, with one between them that the search has
    // to pass over.
    for (const QString& sn : {u"7701"_s, u"5502"_s, u"7703"_s})
        card(sn, 0);
    cards::TF_VIPListForCharge form(nullptr, cards::TF_VIPListForCharge::TCharge);
    form.FormInit();
    form.Cx_SearchCharge->setText(u"77"_s);
    form.Search();
    EXPECT_EQ(form.GridCharge->currentRow(), 0);
    form.Search();
    EXPECT_EQ(form.GridCharge->currentRow(), 2);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        form.Search();
        EXPECT_EQ(messages(d), QStringList{u"شماره کارت مورد نظر ديگر يافت نشد"_s});
    }
    // After the message that nothing more was found, the same search starts again from the top.
    form.Search();
    EXPECT_EQ(form.GridCharge->currentRow(), 0);
    // A changed text begins a new search, so finding nothing has another message than running out
    // of matches.
    form.Cx_SearchCharge->setText(u"99"_s);
    ScriptedDialogs d;
    d.answer(MrOk);
    form.Search();
    EXPECT_EQ(messages(d), QStringList{u"شماره کارت مورد نظر يافت نشد"_s});
}

// A database error ends the run with its message, the cards before it charged and the form usable again.
TEST_F(CardFormsTest, ADatabaseErrorEndsTheRunWithTheFormEnabled)
{
    card(u"870"_s, 0);
    card(u"871"_s, 0);
    card(u"872"_s, 0);
    // Makes the database refuse an action of the middle card only, so there is one card before the
    // error and one after it.
    exec(uR"sql(CREATE TRIGGER FailCard871 BEFORE INSERT ON GCard_TAction WHEN NEW.CardSN = '871'
                BEGIN SELECT RAISE(ABORT, 'disk gone'); END)sql"_s);
    cards::TF_VIPListForCharge form(nullptr, cards::TF_VIPListForCharge::TCharge);
    form.FormInit();
    form.Cx_Price->setText(u"100"_s);
    form.markAll(true);
    {
        // The first message is the posting of card 870 and the second carries the database's own
        // text. No success is told after an error.
        ScriptedDialogs d;
        d.answer(MrOk);
        d.answer(MrOk);
        EXPECT_TRUE(form.SaveCharge());
        const QStringList said = messages(d);
        ASSERT_EQ(said.size(), 2) << said.join(u" | "_s).toStdString();
        EXPECT_TRUE(said[1].contains(u"disk gone"_s)) << said[1].toStdString();
    }
    // The form must be enabled again on the way out through the error as well, or the user could
    // not go on.
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(balance(u"870"_s), 100);
    EXPECT_EQ(balance(u"871"_s), 0);
    // The run stopped at 871, so this card was never tried, although it would have been accepted.
    EXPECT_EQ(balance(u"872"_s), 0);
}

} // namespace
