// The cash and term-cheque dialogs on both engines, over an opener that writes their lines into a real
// temporary voucher: the cash dialog's checks, fee and deposit duplicates, the automatic description, the
// "+" key; the cheque dialog's duplicate question, black list, Sayad id in every mode and next cheque.

#include "MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "payments/MoneyLineLookups.h"
#include "payments/TmpMoneyVoucherStore.h"
#include "payments/UVajhModati.h"
#include "payments/UVajhNaghd.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// An opener that writes each line it is handed into its temporary voucher.
class StoreOpener : public payments::MoneyLineOpener
{
public:
    // The temporary voucher is created here, so tmpId names a stored voucher before a dialog is
    // built over the opener. Each opener gets its own voucher and nothing in this class deletes
    // it; its lines stay in the database for the duplicate checks of later dialogs.
    StoreOpener(Type_ResidVajh kind, QString party, QString name,
                payments::MoneyLineMode mode = payments::MoneyLineMode::NewVoucher)
        : m_kind(kind), m_mode(mode), m_party(std::move(party)), m_name(std::move(name))
    {
        tmpId = payments::NewTmpMoneyVoucher(kind, u"Test"_s);
    }
    Type_ResidVajh lineDirection() const override { return m_kind; }
    payments::MoneyLineMode lineMode() const override { return m_mode; }
    qint64 lineVoucherId() const override { return tmpId; }
    QString lineCounterPartyName() const override { return m_name; }
    // Keeps the values before the store is called, so the cash list counts what the dialog handed
    // over even when the write fails. The dialog learns the outcome from the result, which is true
    // only for a positive line id.
    bool SaveCashLine(const payments::CashLineValues& v) override
    {
        cash.push_back(v);
        payments::TmpVajhLine l;
        l.tmpId = tmpId;
        l.price = v.amount;
        l.date = SolarStrToDate(v.date);
        l.number = v.depositNumber;
        l.desc = v.desc;
        l.fee = v.fee;
        // The counter-party and the dialog's account change sides with the direction. A receipt
        // from the buyer into kBox is stored with seAcc = buyer and dtAcc = kBox; a payment to the
        // seller from kBox has seAcc = kBox and dtAcc = seller.
        l.seAcc = m_kind == R_DV ? m_party : v.account;
        l.dtAcc = m_kind == R_DV ? v.account : m_party;
        return payments::AddTmpVajhLine(l, u"Test"_s) > 0;
    }
    bool SaveChequeLine(const payments::ChequeLineValues& v) override
    {
        cheques.push_back(v);
        payments::TmpVajhLine l;
        l.tmpId = tmpId;
        // Marks the line as a cheque. SaveCashLine sets no kind and relies on the default of
        // TmpVajhLine.
        l.kind = u'1';
        l.number = v.number;
        l.price = v.amount;
        l.date = SolarStrToDate(v.dueDate);
        l.desc = v.desc;
        l.sayad = v.sayad;
        // An endorsement of zero or less is stored as an empty code and not as the text "0"; an
        // endorsement of 5 becomes "5".
        l.userCode = v.endorsement > 0 ? QString::number(v.endorsement) : QString();
        l.jary = v.jary;
        l.place = v.bankName;
        l.bankAccount = v.bankAccount;
        l.seAcc = m_kind == R_DV ? m_party : v.account;
        l.dtAcc = m_kind == R_DV ? v.account : m_party;
        return payments::AddTmpVajhLine(l, u"Test"_s) > 0;
    }
    void RefreshLines() override { ++refreshed; }

    qint64 tmpId = 0;
    // The values exactly as the dialog sent them, before they are turned into a stored line. Tests
    // read the list's size to see whether a refused save stopped ahead of the opener.
    std::vector<payments::CashLineValues> cash;
    std::vector<payments::ChequeLineValues> cheques;
    int refreshed = 0;

private:
    Type_ResidVajh m_kind;
    payments::MoneyLineMode m_mode;
    QString m_party, m_name;
};

class MoneyLineDialogsTest : public MoneyFormsFixture
{
protected:
    // Fills the fields directly and never calls FishNumberExit, the step that writes the automatic
    // description, so the description given here is the one that reaches the save.
    void fillCash(TFVajhNaghd& d, bool bank, const QString& amount, const QString& number,
                  const QString& desc)
    {
        d.ChooseKind(bank);
        d.CxPrice->setText(amount);
        d.CxFishNumber->setText(number);
        d.cxVajhDesk->setText(desc);
    }
    // Sets each field again on every call, because a successful save leaves the dialog prepared
    // for the next cheque, with another number, a later due date and a zero amount. A test that
    // reuses one dialog needs this to enter the same cheque twice.
    void fillReceived(TFVajhModati& d, const QString& number, const QString& sayad = {})
    {
        d.SelectHeading();
        d.CxBankName->setText(u"ملي"_s);
        d.CxJary->setText(u"7788"_s);
        d.CxCheqeNo->setText(number);
        d.Cx_SayadNu->setText(sayad);
        d.CxPrice->setText(u"900"_s);
        d.EdTarikh->setText(u"1405/03/01"_s);
        // Called last, once the number and the due date are in place. It is the only step here
        // that gives the cheque a description, and a save with a blank one is refused, as
        // ChequeChecksInTheirOrder shows.
        d.DescriptionEnter();
    }
};

TEST_P(MoneyLineDialogsTest, CashChecksInTheirOrder)
{
    // A slip banked on an issued receipt, and one on another workstation's temporary voucher.
    {
        // The voucher needs a line and a header with its counter-party before it can be issued.
        // Once issued, SLIP-ISSUED stands on an issued receipt and is no longer just a temporary
        // entry, which is the first place the duplicate check has to look.
        const qint64 issued = payments::NewTmpMoneyVoucher(R_DV, u"Test"_s);
        payments::TmpVajhLine l;
        l.tmpId = issued;
        l.price = rials(10);
        l.date = QDateTime::currentDateTime();
        l.number = u"SLIP-ISSUED"_s;
        l.seAcc = buyer;
        l.dtAcc = kBox;
        ASSERT_GT(payments::AddTmpVajhLine(l, u"Test"_s), 0);
        ASSERT_TRUE(payments::SetTmpVajhHeader(issued, {.counterParty = buyer}, u"Test"_s));
        ScriptedDialogs quiet;
        ASSERT_TRUE(payments::IssueTmpMoneyVoucher(R_DV, issued, 0, 0, u"Test"_s).issued);
        StoreOpener other(R_DV, buyer, u"خريدار"_s);
        // The same line is reused with only its voucher and slip number changed, so the two used
        // slips differ in where they are stored and not in amount, account or party.
        l.tmpId = other.tmpId;
        l.number = u"SLIP-TMP"_s;
        ASSERT_GT(payments::AddTmpVajhLine(l, u"Test"_s), 0);
    }
    // Each refused row spoils one field and keeps the others acceptable, so the message can come
    // only from the check that the row is named after. An empty amount gets the same message as a
    // zero one, and a description of three spaces counts as blank.
    struct Case {
        const char* what;
        bool choose;
        QString amount, number, desc;
        QString message; // empty: saved
    } cases[] = {
        {"no account", false, u"10"_s, {}, u"شرح"_s, u"حساب وجه نقد را انتخاب نماييد"_s},
        {"a zero amount", true, u"0"_s, {}, u"شرح"_s, TFVajhNaghd::ZeroAmountText()},
        {"an empty amount", true, u""_s, {}, u"شرح"_s, TFVajhNaghd::ZeroAmountText()},
        {"a blank description", true, u"10"_s, {}, u"   "_s, u"لطفا\" توضيح لازم را وارد نماييد"_s},
        {"a slip on an issued cash line", true, u"10"_s, u"SLIP-ISSUED"_s, u"شرح"_s,
         TFVajhNaghd::DepositNumberUsedText()},
        {"a slip on another temporary voucher", true, u"10"_s, u"SLIP-TMP"_s, u"شرح"_s,
         TFVajhNaghd::DepositNumberUsedText()},
        {"no slip is never looked up", true, u"10"_s, u""_s, u"شرح"_s, {}},
        {"a new slip", true, u"10"_s, u"SLIP-NEW"_s, u"شرح"_s, {}},
    };
    // One opener serves all the rows, so its list grows as rows are saved and each row compares
    // against the size taken just before. It also keeps SLIP-NEW in its voucher for the check
    // after the loop.
    StoreOpener opener(R_DV, buyer, u"خريدار"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dialog for each row, so that an account chosen by an earlier row cannot satisfy
        // the "no account" case.
        TFVajhNaghd d(opener);
        if (c.choose)
            d.ChooseKind(false);
        d.CxPrice->setText(c.amount);
        d.CxFishNumber->setText(c.number);
        d.cxVajhDesk->setText(c.desc);
        ScriptedDialogs dialogs;
        // An answer is queued only where a message is expected; a saved row must end with an empty
        // message list.
        if (!c.message.isEmpty())
            dialogs.answer(MrClose);
        const std::size_t before = opener.cash.size();
        EXPECT_EQ(d.SaveClick(), c.message.isEmpty());
        EXPECT_EQ(messages(dialogs),
                  c.message.isEmpty() ? QStringList() : QStringList{normalized(c.message)});
        // A refused save must not reach the opener at all, so the list keeps its size; a saved one
        // adds exactly one line.
        EXPECT_EQ(opener.cash.size(), before + (c.message.isEmpty() ? 1 : 0));
        if (c.message.isEmpty()) {
            // Cleared for the next line.
            EXPECT_EQ(d.CxPrice->text(), u"0"_s);
            EXPECT_TRUE(d.CxFishNumber->text().isEmpty());
            EXPECT_TRUE(d.cxVajhDesk->text().isEmpty());
        }
    }
    // The second use of the new slip is refused too.
    TFVajhNaghd d(opener);
    // The opener and its voucher are the ones that already hold SLIP-NEW, so the duplicate check
    // has to cover the lines of the voucher being written as well as those of other vouchers.
    fillCash(d, false, u"10"_s, u"SLIP-NEW"_s, u"شرح"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    EXPECT_FALSE(d.SaveClick());
}

// The account box shows a long name whole, for the kind chosen once the dialog is on screen too.
TEST_P(MoneyLineDialogsTest, TheAccountBoxShowsTheChosenKindsNamesWhole)
{
    const QString longName = u"حساب جاري بانک ملت شعبه مرکزي بازار بزرگ شهر"_s;
    // The name is changed in the database before the dialog exists, so the list loaded by
    // ChooseKind already carries the long text.
    exec(u"UPDATE Accounting_Code SET Acc_Name = :N WHERE Acc_Code = :A"_s,
         {{u"N"_s, longName}, {u"A"_s, kBank}});
    StoreOpener opener(R_DV, buyer, u"خريدار"_s);
    TFVajhNaghd d(opener);
    // The dialog is shown and its events processed before the kind is chosen, so the first layout
    // is made without the long name. The box therefore has to widen afterwards, and the second
    // processEvents lets that layout happen before the width is read.
    d.show();
    QCoreApplication::processEvents();
    {
        ScriptedDialogs quiet;
        d.ChooseKind(true);
    }
    QCoreApplication::processEvents();
    // findText gives -1 for a missing name. Without this check the width comparison could pass on
    // a box that does not list the account.
    ASSERT_GE(d.L_AccSelected->findText(longName), 0);
    EXPECT_GE(d.L_AccSelected->width(), d.L_AccSelected->fontMetrics().horizontalAdvance(longName));
}

TEST_P(MoneyLineDialogsTest, FeeOnlyForAPaymentFromABank)
{
    struct Case {
        const char* what;
        Type_ResidVajh kind;
        bool bank;
        bool feeShown;
        qint64 feeSent;
    } cases[] = {
        {"receipt into a bank", R_DV, true, false, 0},
        {"payment from a cash box", R_PV, false, false, 0},
        {"payment from a bank", R_PV, true, true, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreOpener opener(c.kind, c.kind == R_DV ? buyer : seller, u"طرف"_s);
        TFVajhNaghd d(opener);
        fillCash(d, c.bank, u"100"_s, {}, u"شرح"_s);
        // The fee is typed in every case, also where its panel is hidden, so the zero expected for
        // a receipt or a cash box proves that a left-over fee is not sent.
        d.Cx_BCost->setText(u"15"_s);
        // The dialog is never shown here, so isVisible would be false for every child. isVisibleTo
        // tells whether the panel would appear if the dialog were shown.
        EXPECT_EQ(d.PBCost->isVisibleTo(&d), c.feeShown);
        ScriptedDialogs dialogs;
        ASSERT_TRUE(d.SaveClick());
        ASSERT_EQ(opener.cash.size(), 1u);
        EXPECT_EQ(opener.cash[0].fee, rials(c.feeSent));
        // The column holds ten-thousandths of a rial, so a fee of 15 is read back as 150000.
        // COALESCE lets a line stored without a fee count as 0.
        EXPECT_EQ(count(uR"sql(SELECT COALESCE(Bank_Cost, 0) FROM TmpDVajh WHERE V_Id = :Id)sql"_s,
                        {{u"Id"_s, opener.tmpId}}),
                  c.feeSent * 10000);
    }
}

TEST_P(MoneyLineDialogsTest, LeavingTheSlipWritesTheDescriptionAndPlusMultipliesByAThousand)
{
    StoreOpener opener(R_PV, seller, u"فروشنده"_s);
    TFVajhNaghd d(opener);
    d.ChooseKind(false);
    // Text typed beforehand shows that leaving the slip field replaces an existing description and
    // does not merely fill an empty one.
    d.cxVajhDesk->setText(u"typed by the user"_s);
    d.CxFishNumber->setText(u"55"_s);
    d.FishNumberExit();
    EXPECT_EQ(d.cxVajhDesk->text(),
              u"پرداخت به فروشنده طي فيش {55} در تاريخ ("_s + d.EdTarikh->text() + u") از حساب "_s + kBox);
    d.CxPrice->setText(u"25"_s);
    // sendEvent delivers the key straight to the field and returns after it is handled, so the
    // text can be read at once. The "+" itself must not appear: 25 becomes 25000.
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, u"+"_s);
    QApplication::sendEvent(d.CxPrice, &plus);
    EXPECT_EQ(d.CxPrice->text(), u"25000"_s);
}

TEST_P(MoneyLineDialogsTest, TheSameReceivedChequeTwiceAsksTheSecondTime)
{
    StoreOpener opener(R_DV, buyer, u"خريدار"_s);
    TFVajhModati d(opener);
    fillReceived(d, u"300"_s);
    {
        ScriptedDialogs dialogs;
        ASSERT_TRUE(d.SaveClick());
    }
    // The prepared next cheque: number, due date a month later, amount cleared.
    EXPECT_EQ(d.CxCheqeNo->text(), u"301"_s);
    // The due date moves one solar month, from 1405/03/01 to 1405/04/01.
    EXPECT_EQ(d.EdTarikh->text(), u"1405/04/01"_s);
    EXPECT_EQ(d.CxPrice->text(), u"0"_s);
    struct Case {
        const char* what;
        int answer;
        bool saved;
    } cases[] = {{"No refuses", MrNo, false}, {"Yes takes it again", MrYes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // After the first save the dialog stands on cheque 301, so the fields are filled again
        // with 300 to bring the duplicate back.
        fillReceived(d, u"300"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        EXPECT_EQ(d.SaveClick(), c.saved);
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFVajhModati::ReceivedDuplicateText())});
    }
    // Two rows remain: the first save and the one confirmed with Yes. The attempt answered No must
    // have written nothing.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id AND V_No = '300')sql"_s,
                    {{u"Id"_s, opener.tmpId}}),
              2);
}

TEST_P(MoneyLineDialogsTest, ABlackListedCurrentAccountIsQuestioned)
{
    // The entry pairs the account 7788 with the bank name that fillReceived enters, so both parts
    // match until the last step of the test changes the bank.
    exec(uR"sql(INSERT INTO CheqeBlackListJary (JaryCode, Ch_BankName) VALUES ('7788', 'ملي'))sql"_s);
    struct Case {
        const char* what;
        int answer;
        bool saved;
    } cases[] = {{"No refuses", MrNo, false}, {"Yes accepts", MrYes, true}};
    StoreOpener opener(R_DV, buyer, u"خريدار"_s);
    int n = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFVajhModati d(opener);
        // Each case takes a new number, 401 and then 402, so the question about a repeated cheque
        // cannot appear in place of the black list one.
        fillReceived(d, QString::number(++n));
        ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        EXPECT_EQ(d.SaveClick(), c.saved);
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFVajhModati::BlackListText())});
    }
    // The same current account at another bank is not on the list.
    TFVajhModati d(opener);
    // Same account, other bank, and no answer queued: the save has to pass without a question.
    fillReceived(d, u"999"_s);
    d.CxBankName->setText(u"سپه"_s);
    ScriptedDialogs dialogs;
    EXPECT_TRUE(d.SaveClick());
}

TEST_P(MoneyLineDialogsTest, OneSayadIdIsOneChequeInEveryMode)
{
    struct Case {
        const char* what;
        payments::MoneyLineMode mode;
    } cases[] = {{"a new voucher", payments::MoneyLineMode::NewVoucher},
                 {"the editor", payments::MoneyLineMode::Editor},
                 {"the opening cheques", payments::MoneyLineMode::OpeningCheques}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreOpener opener(R_DV, buyer, u"خريدار"_s, c.mode);
        {
            TFVajhModati d(opener);
            fillReceived(d, u"10"_s, u"SAYAD-1"_s);
            ScriptedDialogs dialogs;
            ASSERT_TRUE(d.SaveClick());
        }
        TFVajhModati d(opener);
        // The number differs from the first cheque, 11 against 10, so the repeated Sayad id alone
        // causes the refusal. Unlike a repeated number, it is a plain message and offers no way to
        // go on.
        fillReceived(d, u"11"_s, u"SAYAD-1"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_FALSE(d.SaveClick());
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFVajhModati::SayadUsedText())});
        // Frees SAYAD-1 for the next mode. If this voucher stayed, the first save of the next
        // round would itself be refused as a duplicate.
        exec(uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, opener.tmpId}});
    }
}

TEST_P(MoneyLineDialogsTest, ChequeChecksInTheirOrder)
{
    struct Case {
        const char* what;
        // Runs on a completely filled dialog, after the description has been written, and damages
        // one field. The date case uses month 13, which has the right shape but is no date.
        std::function<void(TFVajhModati&)> spoil;
        QString message;
    } cases[] = {
        {"no number", [](TFVajhModati& d) { d.CxCheqeNo->clear(); }, u"شماره چک را حتما\" بايد وارد کنيد."_s},
        {"no amount", [](TFVajhModati& d) { d.CxPrice->setText(u"0"_s); },
         u"لطفا\" مبلغ وجه نقد را مشخص فرماييد"_s},
        {"a due date that is no date", [](TFVajhModati& d) { d.EdTarikh->setText(u"1405/13/01"_s); },
         u"تاريخ سررسيد چک را بصورت صحيح وارد کنيد"_s},
        {"no description", [](TFVajhModati& d) { d.cxCheqeDesk->setText(u" "_s); },
         u"لطفا\" توضيح لازم براي چک را وارد نماييد"_s},
        {"no bank name", [](TFVajhModati& d) { d.CxBankName->clear(); }, u"نام بانک را وارد نمائيد."_s},
        {"no current account", [](TFVajhModati& d) { d.CxJary->clear(); },
         u"جاري چک دريافتي را مشخص نماييد."_s},
    };
    StoreOpener opener(R_DV, buyer, u"خريدار"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFVajhModati d(opener);
        fillReceived(d, u"20"_s);
        c.spoil(d);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_FALSE(d.SaveClick());
        EXPECT_EQ(messages(dialogs), QStringList{normalized(c.message)});
    }
    // None of the refused cheques may have been handed to the opener, whichever check stopped
    // them.
    EXPECT_TRUE(opener.cheques.empty());
}

// TEST_P bodies run only when the suite is instantiated; this supplies the engines as the
// parameter.
OUTLET_ON_FORM_ENGINES(MoneyLineDialogsTest);

} // namespace
