// The outlet's payment to its head office on both engines: no head office refuses every line, a cash
// payment issued with its marks, the next voucher again the head office's, a used number, and the cheque
// lists of the head office.

#include "MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "core/ui/ListRows.h"
#include "payments/MoneyLineLookups.h"
#include "payments/OutletPaymentForm.h"
#include "payments/TmpMoneyVoucherStore.h"
#include "server/payments/MoneyVoucherIssue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace outletpaymentformtest
{

// Opens the outlet's payment form with the head office taken from the Oz_Option row, so
// nameHeadOffice has to run before open. Cash lines go through the form's own SaveCashLine, while
// received cheques are prepared through the temporary voucher store and the issue procedure,
// without a form.
class OutletPaymentFormTest : public MoneyFormsFixture
{
protected:
    void TearDown() override
    {
        form.reset();
        MoneyFormsFixture::TearDown();
    }
    // Clears the table first, so that exactly one row names the head office however often this is
    // called. The tests pass party code 00003, whose account the form then shows as
    // colleagueDebtor.
    void nameHeadOffice(const QString& code)
    {
        exec(uR"sql(DELETE FROM Oz_Option)sql"_s);
        exec(uR"sql(INSERT INTO Oz_Option (OzCode, Oz_CntCode) VALUES ('12', :C))sql"_s, {{u"C"_s, code}});
    }
    TFOzResidVajh& open()
    {
        // Destroys the earlier form before the global kind is written and the next form is
        // constructed.
        form.reset();
        FDM1->Selected_ResidVajh_Kind = R_PV;
        form = std::make_unique<TFOzResidVajh>();
        form->FormShow();
        return *form;
    }
    // Skips the cash dialog and hands the values straight to the form. The amount is in whole
    // units, so 250 is stored as 2500000; the result is what SaveCashLine answers.
    bool addCash(TFOzResidVajh& f, qint64 amount)
    {
        payments::CashLineValues v;
        v.account = kBox;
        v.date = DateToSolarStr(QDateTime::currentDateTime());
        v.amount = rials(amount);
        v.desc = u"نقد"_s;
        return f.SaveCashLine(v);
    }
    // A received cheque in hand from `party`, brought in by a receipt.
    void receiveCheque(const QString& party, const QString& number)
    {
        const qint64 tmp = y->year->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
        payments::TmpVajhLine l;
        l.tmpId = tmp;
        l.kind = u'1';
        l.number = number;
        // The amount has a fraction on purpose to the checks below: a line rounded to 91 would
        // differ from the stored 905000.
        l.price = Currency::fromRaw(905000); // 90.5
        l.date = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
        // The party gives the cheque and the received-cheques account takes it. The form's lists
        // later tell the cheques apart by this party.
        l.seAcc = party;
        l.dtAcc = kChequesIn;
        l.jary = number;
        ASSERT_GT(payments::AddTmpVajhLine(l, u"test"_s), 0);
        ASSERT_TRUE(payments::SetTmpVajhHeader(tmp, {.counterParty = party}, u"test"_s));
        ASSERT_EQ(y->year
                      ->call(u"Sodore_vajh_Daryaftee;1"_s,
                             {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}})
                      .returnValue,
                  server::payments::MoneyVoucherIssued);
    }
    // Keeps row order and duplicates, so comparing with a list checks the count and the order as
    // well as the numbers.
    static QStringList numbersOf(const engine::ResultSet& rows)
    {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, u"Ch_No"_s).toString().trimmed();
        return out;
    }
    std::unique_ptr<TFOzResidVajh> form;
};

TEST_P(OutletPaymentFormTest, NoHeadOfficeRefusesEveryLine)
{
    TFOzResidVajh& f = open();
    EXPECT_EQ(f.CodeTarafHesabResidVajh, TFResidVajh::Ct_NonSelected);
    EXPECT_TRUE(f.LGuyName->text().isEmpty());
    ScriptedDialogs dialogs;
    // Every kind of line is refused with a message of its own, so one answer is queued per pass,
    // and the four messages are compared together afterwards.
    for (QChar kind : {u'0', u'1', u'2', u'3'}) {
        dialogs.answer(MrClose);
        f.AddLineOfKind(kind);
    }
    EXPECT_EQ(messages(dialogs), QStringList(4, normalized(TFResidVajh::ChooseCounterPartyText(R_PV))));
    dialogs.answer(MrClose);
    // No line could be added, so the issue stops at the empty voucher and not at the missing
    // counter party.
    EXPECT_FALSE(f.IssueVoucher(0, false));
    EXPECT_EQ(messages(dialogs).back(), normalized(TFResidVajh::NothingToIssueText()));
}

TEST_P(OutletPaymentFormTest, CashPaymentIssuedMarkedAndTheNextVoucherHasTheHeadOffice)
{
    nameHeadOffice(u"00003"_s);
    TFOzResidVajh& f = open();
    EXPECT_EQ(f.windowTitle(), u"ثبت پرداخت وجه"_s);
    EXPECT_EQ(f.CodeTarafHesabResidVajh, TFResidVajh::Ct_AccCode);
    EXPECT_EQ(f.AccCodeTarafResidVajh, colleagueDebtor);
    EXPECT_EQ(f.LAccCode->text(), colleagueDebtor);
    EXPECT_FALSE(f.LGuyName->text().isEmpty());
    EXPECT_FALSE(f.cxTakhfif->isVisibleTo(&f));
    EXPECT_FALSE(f.BtnTaraf->isEnabled());
    ASSERT_TRUE(addCash(f, 250));
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    ASSERT_TRUE(f.IssueVoucher(0, false));
    // Only the beginning is compared, up to the receipt number; whatever follows it in the message
    // is left open.
    EXPECT_TRUE(messages(dialogs).back().startsWith(u"رسيد وجه مورد نظر صادر شد\nشماره رسيد وجه = 1"_s));
    const auto marks = y->year->query(
        uR"sql(SELECT IsForCnt, SdToCnt, Type_Vajh, Acc_TarafHesab, Tot_Vajh FROM H_Vajh WHERE Nu_Vajh = 1)sql"_s);
    ASSERT_EQ(marks.rowCount(), 1);
    EXPECT_EQ(marks.rows[0][0].toInt(), 1);
    EXPECT_EQ(marks.rows[0][1].toInt(), 0);
    EXPECT_EQ(marks.rows[0][2].toInt(), 1);
    EXPECT_EQ(marks.rows[0][3].toString().trimmed(), colleagueDebtor);
    // Stored amounts are times 10000, so 250 is expected as 2500000.
    EXPECT_EQ(marks.rows[0][4].toLongLong(), 250 * 10000);
    // The next voucher: the head office again, in its header too, so it can be issued.
    EXPECT_EQ(f.CodeTarafHesabResidVajh, TFResidVajh::Ct_AccCode);
    EXPECT_EQ(
        text(uR"sql(SELECT Acc_TarafHesab FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, f.TmpVajhID}})
            .trimmed(),
        colleagueDebtor);
    ASSERT_TRUE(addCash(f, 50));
    dialogs.answer(MrClose);
    EXPECT_TRUE(f.IssueVoucher(0, false));
    // Counts both vouchers, so the mark must also be set on the one issued from the renewed form.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh WHERE IsForCnt = 1)sql"_s), 2);
}

TEST_P(OutletPaymentFormTest, UsedNumberProposesTheNextFree)
{
    nameHeadOffice(u"00003"_s);
    TFOzResidVajh& f = open();
    ASSERT_TRUE(addCash(f, 10));
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    ASSERT_TRUE(f.IssueVoucher(0, false)); // 1
    ASSERT_TRUE(addCash(f, 10));
    // Overwrites the number the form holds with the one the first voucher has just taken.
    f.EdNumber->setText(u"1"_s);
    dialogs.answer(MrClose);
    EXPECT_FALSE(f.IssueVoucher(0, false));
    EXPECT_EQ(
        messages(dialogs).back(),
        normalized(
            u"شماره پيشنهادي براي رسيد وجه تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم :  2"_s));
    // The form puts the proposed number into the box itself, so the user can issue again without
    // typing it.
    EXPECT_EQ(f.EdNumber->text(), u"2"_s);
    // Still one voucher: the refused issue wrote nothing to H_Vajh.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 1);
}

TEST_P(OutletPaymentFormTest, HeadOfficeChequesAreReturnedOthersAssigned)
{
    nameHeadOffice(u"00003"_s);
    // Two cheques alike except for party and number, received before the form opens because the
    // tests read its lists right after open.
    receiveCheque(colleagueDebtor, u"H-1"_s);
    receiveCheque(buyer, u"B-1"_s);
    TFOzResidVajh& f = open();
    // The head office's own cheque can go back to it, so it is in the return list; the buyer's
    // cheque can only be passed on, so it is in the assignment list.
    EXPECT_EQ(numbersOf(f.MsExistsOdat), QStringList{u"H-1"_s});
    EXPECT_EQ(numbersOf(f.MsExistVosoli), QStringList{u"B-1"_s});
    // The assignment picker's own list, over the same account.
    EXPECT_EQ(numbersOf(payments::AssignableCheques(*y->year, f.ChequeAccounts.own, f.TmpVajhID)),
              QStringList{u"B-1"_s});
    // A returned cheque's line carries the cheque's exact amount, whatever amount the caller sends.
    payments::TmpVajhLine back;
    back.tmpId = f.TmpVajhID;
    back.kind = u'2';
    // Differs from the cheque's 90.5 deliberately: if the caller's amount were used, the row would
    // hold 910000 instead of 905000.
    back.price = rials(91);
    back.dtAcc = f.AccCodeTarafResidVajh;
    // The line refers to the cheque by its Ch_AutoId, taken from the list row, and not by the
    // number printed on it.
    back.chequeRow = f.MsExistsOdat.value(0, u"Ch_AutoId"_s).toLongLong();
    ASSERT_GT(payments::AddTmpVajhLine(back, u"test"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT V_Price FROM TmpDVajh WHERE V_Id = :Id AND V_kind = '2')sql"_s,
                    {{u"Id"_s, f.TmpVajhID}}),
              905000);
    // The line was added through the store, past the form, so the lists are rebuilt explicitly
    // before they are checked.
    f.PrepareChequeLists();
    EXPECT_TRUE(f.MsExistsOdat.isEmpty()) << "a cheque on the voucher is not offered again";
}

// Instantiates the tests for the engines; without it the TEST_P bodies above would not run.
OUTLET_ON_FORM_ENGINES(OutletPaymentFormTest);

} // namespace outletpaymentformtest
