// The opening cheques' dialog on both engines: received cheques typed through the cheque dialog and issued
// into the opening voucher, an issued cheque against the capital, the refusals before any call (no line, a
// final opening voucher, a later year) and closing.

#include "MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "core/data/UDM0.h"
#include "core/ui/ListRows.h"
#include "payments/OpeningChequesForm.h"
#include "payments/UVajhModati.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace openingchequesformtest
{

// Keeps one TFBYearCheqe at a time, opened for a cheque kind that is passed through the global
// FDM1 rather than as an argument. A test queues answers in ScriptedDialogs, lets the form run its
// modal dialogs against them, then reads the result back from the temporary tables, the issued
// vouchers and opening voucher -1.
class OpeningChequesFormTest : public MoneyFormsFixture
{
protected:
    void SetUp() override
    {
        MoneyFormsFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it has to be
        // asked about here before the database and FDM0 are used.
        if (HasFatalFailure())
            return;
        FDM0->ThisYearIsFirst = true;
        // At connect the opening voucher takes the year's first number; the fixture's funding vouchers
        // were posted before it, so they move up.
        exec(uR"sql(UPDATE HeadS SET M_Num = M_Num + 100 WHERE A_Num <> -1)sql"_s);
        ASSERT_GE(y->year->call(u"CR_Heads_BeginYear;1"_s).returnValue, 0);
    }
    void TearDown() override
    {
        // The form is destroyed while the fixture it was opened on still stands. The kind is then
        // put back to the non-selected value, because FDM1 outlives the form and would carry it
        // into the next test.
        form.reset();
        FDM1->Selected_BYearCheqe = Non_selected_BYCheqe;
        MoneyFormsFixture::TearDown();
    }
    // Sets the global kind before constructing the form, and calls FormShow directly instead of
    // waiting for a show event. The returned reference is valid until the next open or TearDown.
    TFBYearCheqe& open(Type_BYCheqe kind)
    {
        // Without this reset the assignment below would construct the new form first and destroy
        // the old one afterwards, so two forms would be alive on one global selection.
        form.reset();
        FDM1->Selected_BYearCheqe = kind;
        form = std::make_unique<TFBYearCheqe>();
        form->FormShow();
        return *form;
    }
    // One cheque typed into the cheque dialog, saved into the batch.
    static testsupport::ScriptedModalRunner::Answer typeCheques(QStringList numbers, QString amount)
    {
        // The lambda runs later, when the form opens its dialog, so the numbers and the amount are
        // captured by value. A reference to these parameters would be dangling by then.
        return [numbers, amount](QDialog& d) {
            // A cast to a reference throws std::bad_cast if some other dialog came up, so the
            // values cannot go into the wrong one.
            auto& cheque = dynamic_cast<TFVajhModati&>(d);
            for (const QString& n : numbers) {
                cheque.SelectHeading();
                // Bank name and account are typed for a received cheque only; an issued one skips
                // both fields.
                if (cheque.received()) {
                    cheque.CxBankName->setText(u"ملت"_s);
                    cheque.CxJary->setText(u"4455"_s);
                }
                cheque.CxCheqeNo->setText(n);
                cheque.CxPrice->setText(amount);
                cheque.EdTarikh->setText(u"1405/03/10"_s);
                cheque.DescriptionEnter();
                EXPECT_TRUE(cheque.SaveClick());
            }
            // SaveClick has already stored the lines, so leaving the dialog with Rejected does not
            // lose them: two numbers typed here still give lineCount 2.
            return int(QDialog::Rejected);
        };
    }
    // Sums debit and credit per account over voucher -1 and returns them as {debit, credit}.
    // Amounts are stored times 10000, so a stored 5000000 comes back as 500. As the map holds
    // every account of the voucher, comparing it whole also catches a posting to an unexpected
    // account.
    std::map<QString, std::pair<qint64, qint64>> openingLines()
    {
        std::map<QString, std::pair<qint64, qint64>> out;
        const auto rows = y->year->query(uR"sql(
            SELECT Acc_Code, SUM(BEDEH), SUM(BESTAN) FROM Sanad WHERE Num = -1 GROUP BY Acc_Code)sql"_s);
        for (const auto& r : rows.rows)
            out[r[0].toString()] = {r[1].toLongLong() / 10000, r[2].toLongLong() / 10000};
        return out;
    }
    std::unique_ptr<TFBYearCheqe> form;
};

TEST_P(OpeningChequesFormTest, TwoReceivedChequesIssuedIntoTheOpeningVoucher)
{
    TFBYearCheqe& f = open(BYCheqe_DV);
    EXPECT_EQ(f.windowTitle(), u"ثبت چکهاي دريافتي افتتاحيه"_s);
    EXPECT_EQ(f.LTitle->text(), u"ايجاد چکهاي دريافتي افتتاحيه"_s);
    EXPECT_EQ(f.EdNumber->text(), u"-12"_s) << "no money voucher yet";
    EXPECT_FALSE(f.EdNumber->isEnabled());
    // The capital is already the counter party in the temporary header when the form opens, before
    // a line exists. The value is trimmed so that padding in the column does not matter.
    EXPECT_EQ(
        text(uR"sql(SELECT Acc_TarafHesab FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, f.TmpVajhID}})
            .trimmed(),
        kCapital);
    ScriptedDialogs dialogs;
    // Queued before NewCheque, which runs the modal dialog and returns only after it has closed.
    dialogs.answer(typeCheques({u"A0001"_s, u"A0002"_s}, u"250"_s));
    f.NewCheque();
    ASSERT_EQ(f.lineCount(), 2);
    // Two cheques of 250 make 500.
    EXPECT_EQ(f.LTotal->text(), rials(500).formatGrouped());
    // The capital gave the cheques; they are in hand under the received-cheques account.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id AND Se_Acc = :C AND Dt_Acc = :In)sql"_s,
              {{u"Id"_s, f.TmpVajhID}, {u"C"_s, kCapital}, {u"In"_s, kChequesIn}}),
        2);
    f.EdNote->setText(u"دسته اول"_s);
    dialogs.answer(MrClose); // the success message
    EXPECT_TRUE(f.IssueClick());
    EXPECT_EQ(messages(dialogs).back(), u"رسيد وجه مورد نظر صادر شد\nشماره رسيد وجه = -12"_s);
    // The stored note is a fixed prefix for this kind of batch followed by the text typed into
    // EdNote.
    EXPECT_EQ(text(uR"sql(SELECT Note_Vajh FROM H_Vajh WHERE Nu_Vajh = -12)sql"_s),
              u"ثبت چک افتتاحيه دريافتي دسته اول"_s);
    const std::map<QString, std::pair<qint64, qint64>> table{{kChequesIn, {500, 0}}, {kCapital, {0, 500}}};
    EXPECT_EQ(openingLines(), table);
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_Type = 0 AND Ch_Status = 0 AND Ch_SeAcc = :C)sql"_s,
              {{u"C"_s, kCapital}}),
        2);
    // The next batch is ready.
    EXPECT_EQ(f.EdNumber->text(), u"-13"_s);
    // The same form stays in use after an issue: the number has stepped down from -12 to -13 and
    // the lines are gone.
    EXPECT_EQ(f.lineCount(), 0);
    // TmpVajhID is read again here, after the issue, so this looks at the header of the batch that
    // comes next.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :Id AND Acc_TarafHesab = :C)sql"_s,
                    {{u"Id"_s, f.TmpVajhID}, {u"C"_s, kCapital}}),
              1);
}

TEST_P(OpeningChequesFormTest, IssuedChequeDebitsTheCapital)
{
    TFBYearCheqe& f = open(BYCheqe_PV);
    EXPECT_EQ(f.windowTitle(), u"ثبت چکهاي پرداختي افتتاحيه"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(typeCheques({u"31"_s}, u"400"_s));
    f.NewCheque();
    ASSERT_EQ(f.lineCount(), 1);
    dialogs.answer(MrClose);
    EXPECT_TRUE(f.IssueClick());
    // The sides are the reverse of the received case: 400 is credited to the issued-cheques
    // account and debited to the capital.
    const std::map<QString, std::pair<qint64, qint64>> table{{kChequesOut, {0, 400}}, {kCapital, {400, 0}}};
    EXPECT_EQ(openingLines(), table);
    // The typing helper fills no bank field for an issued cheque, so kBank has to reach the Cheqe
    // row from the dialog itself.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_Type = 1 AND Ch_Status = 7 AND Ch_P_AccBank = :B
                             AND Ch_DtAcc = :C)sql"_s,
              {{u"B"_s, kBank}, {u"C"_s, kCapital}}),
        1);
}

TEST_P(OpeningChequesFormTest, RefusedBeforeAnyCall)
{
    // One refusal per row: withLine says whether a cheque is entered first, state is the condition
    // set up just before the issue, and text is the message expected.
    struct Case {
        const char* what;
        bool withLine;
        std::function<void()> state;
        QString text;
    } cases[] = {
        {"an empty batch", false, {}, u"هيچ مقداري براي صدور وجود ندارد"_s},
        {"a final opening voucher", true,
         [&] {
             y->year->call(u"CR_Heads_BeginYear;1"_s);
             exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = -1)sql"_s);
         },
         TFBYearCheqe::FinalText(true)},
        {"a later fiscal year", true, [] { FDM0->ThisYearIsFirst = false; },
         u"فقط در سال مالی اول می توانید چکهای افتتاحیه را ثبت نمایید"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFBYearCheqe& f = open(BYCheqe_DV);
        ScriptedDialogs dialogs;
        if (c.withLine) {
            dialogs.answer(typeCheques({u"B01"_s}, u"10"_s));
            f.NewCheque();
            ASSERT_EQ(f.lineCount(), 1);
        }
        // The state changes only after the line is in. NewCheque refuses a final opening voucher
        // by itself, so setting it earlier would leave the batch empty and test another refusal.
        if (c.state)
            c.state();
        dialogs.answer(MrClose);
        EXPECT_FALSE(f.IssueClick());
        EXPECT_EQ(messages(dialogs).back(), normalized(c.text));
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 0);
        // A refusal keeps the temporary header, so the batch is still there for the user.
        EXPECT_EQ(
            count(uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, f.TmpVajhID}}),
            1);
        // The cases share one database and one FDM0, and opening a new form resets neither, so
        // both conditions are undone before the next case.
        FDM0->ThisYearIsFirst = true;
        exec(uR"sql(UPDATE HeadS SET Fiexd = 0 WHERE A_Num = -1)sql"_s);
    }
}

TEST_P(OpeningChequesFormTest, NewChequeRefusedOnAFinalOpeningVoucherAndClosingDropsTheBatch)
{
    TFBYearCheqe& f = open(BYCheqe_DV);
    y->year->call(u"CR_Heads_BeginYear;1"_s);
    exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = -1)sql"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    f.NewCheque();
    // Comparing the whole list shows that the refusal was the only message. FinalText takes false
    // here and true when it is the issue that is refused.
    EXPECT_EQ(messages(dialogs), QStringList{normalized(TFBYearCheqe::FinalText(false))});
    // The id is kept before closing, because the query afterwards has to name the batch that
    // reject removed.
    const qint64 id = f.TmpVajhID;
    f.reject();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, id}}), 0);
}

TEST_P(OpeningChequesFormTest, WithoutACapitalAccountTheIssueIsDisabled)
{
    exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = NULL)sql"_s);
    // The message appears while the form is opening, so its answer must be queued before open is
    // called.
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    TFBYearCheqe& f = open(BYCheqe_DV);
    EXPECT_EQ(messages(dialogs), QStringList{normalized(TFBYearCheqe::NoCapitalText())});
    EXPECT_FALSE(f.BtnIssue->isEnabled());
    dialogs.answer(MrClose);
    f.NewCheque();
    // The second message comes from NewCheque, which also refuses when there is no capital
    // account.
    EXPECT_EQ(messages(dialogs).size(), 2);
}

// A TEST_P body runs only for the parameters it is instantiated with, so this line is what makes
// the tests above run.
OUTLET_ON_FORM_ENGINES(OpeningChequesFormTest);

} // namespace openingchequesformtest
