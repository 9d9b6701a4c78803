// The picker of received cheques to assign, on both engines: ticked cheques become assignment lines one
// at a time with the form told after each, a refused second cheque leaving the first, the range filter as a
// table of bound conditions, and the containment search.

#include "MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "core/ui/ListRows.h"
#include "payments/MoneyLineLookups.h"
#include "payments/TmpMoneyVoucherStore.h"
#include "payments/UResidVajh.h"
#include "payments/UVajhVosoli.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Counts the opener's refreshes, as the money forms read their lines again.
class CountingOpener : public payments::MoneyLineOpener
{
public:
    // The opener plays a payment voucher, the direction in which received cheques are handed on.
    Type_ResidVajh lineDirection() const override { return R_PV; }
    qint64 lineVoucherId() const override { return 0; }
    QString lineCounterPartyName() const override { return {}; }
    // Both save methods refuse, yet the picker's lines still get stored in the tests below:
    // assigned cheques do not pass through them, and RefreshLines is the call that matters here.
    bool SaveCashLine(const payments::CashLineValues&) override { return false; }
    bool SaveChequeLine(const payments::ChequeLineValues&) override { return false; }
    void RefreshLines() override { ++refreshed; }
    // Number of times the picker reported a line; a refused cheque must not raise it.
    int refreshed = 0;
};

class ChequeAssignTest : public MoneyFormsFixture
{
protected:
    // One cheque to receive: the amount is a whole number handed to rials(), and the due date is
    // solar text that SolarStrToDate reads.
    struct Cheque {
        QString number;
        qint64 amount;
        QString due;
    };
    // Received cheques in hand: a receipt of term cheques from `from`, issued.
    void receive(const QString& from, const QList<Cheque>& cheques)
    {
        const QString form = u"Test"_s;
        // Cheques are not inserted directly. They go through a temporary receipt that is filled
        // and then issued, so the Cheqe rows come out as the program itself makes them.
        const qint64 tmp = payments::NewTmpMoneyVoucher(R_DV, form);
        for (const Cheque& c : cheques) {
            payments::TmpVajhLine l;
            l.tmpId = tmp;
            l.kind = u'1';
            l.number = c.number;
            l.price = rials(c.amount);
            l.date = SolarStrToDate(c.due);
            l.desc = u"چک "_s + c.number;
            // On a receipt the giver is in seAcc and the cheques account in dtAcc. Handing a
            // cheque on turns this round: the cheques account is then in Se_Acc and the payee in
            // Dt_Acc.
            l.seAcc = from;
            l.dtAcc = kChequesIn;
            l.jary = u"4455"_s;
            l.place = u"ملت"_s;
            // ASSERT macros return from the function they stand in, so this helper must be void. A
            // failure here ends the helper, not the test that called it.
            ASSERT_GT(payments::AddTmpVajhLine(l, form), 0);
        }
        ASSERT_TRUE(payments::SetTmpVajhHeader(tmp, {.counterParty = from}, form));
        ScriptedDialogs dialogs;
        // Issuing comes last, after the lines and the header: only then are the cheques in hand
        // and can be offered for assignment.
        ASSERT_TRUE(payments::IssueTmpMoneyVoucher(R_DV, tmp, 0, 0, form).issued);
    }
    void threeCheques()
    {
        // Gives the list the tests count on: row 0 is 3125 for 100, row 1 is 4000 for 200 and row
        // 2 is 5120 for 300. Two owners are needed for the owner condition.
        receive(buyer, {{u"3125"_s, 100, u"1405/01/10"_s}, {u"4000"_s, 200, u"1405/01/20"_s}});
        receive(colleagueDebtor, {{u"5120"_s, 300, u"1405/02/01"_s}});
    }
    QStringList numbersOf(const engine::ResultSet& r)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, u"Ch_No"_s).toString();
        return out;
    }
    qint64 rowOf(const QString& number)
    {
        // A cheque can have several rows, one for each state it went through; the flag picks the
        // current one. count() serves here to read a single number, the row's id.
        return count(uR"sql(SELECT Ch_AutoId FROM Cheqe WHERE Ch_No = :N AND Ch_IsLastStatus = 1)sql"_s,
                     {{u"N"_s, number}});
    }
    // Only lines of kind 3, the assigned cheques, in the order of V_SysNo, so the result also
    // shows the order in which they were written.
    QStringList lineNumbers(qint64 tmpId)
    {
        QStringList out;
        for (const auto& r : y->year
                                 ->query(uR"sql(SELECT V_No FROM TmpDVajh WHERE V_Id = :Id AND V_kind = '3'
                                                ORDER BY V_SysNo)sql"_s,
                                         {{u"Id"_s, tmpId}})
                                 .rows)
            out << r.value(0).toString();
        return out;
    }
};

TEST_P(ChequeAssignTest, TickedChequesBecomeAssignmentLinesOfThePayment)
{
    threeCheques();
    FDM1->Selected_ResidVajh_Kind = R_PV;
    TFResidVajh f;
    // The party to choose is lined up before SelectCounterParty asks for it; its account is the
    // payee checked on every line later.
    pickParty(u"00002"_s, u"فروشنده"_s, seller);
    f.SelectCounterParty();
    ScriptedDialogs dialogs;
    // Runs while the picker is open over the form, so the form's line count can be seen to grow
    // before the picker closes.
    dialogs.answer([&](QDialog& d) {
        auto& p = dynamic_cast<TFVajhVosoli&>(d);
        EXPECT_EQ(p.ResidVajhID, f.TmpVajhID);
        EXPECT_EQ(p.AccCodeTarafHesab, seller);
        EXPECT_EQ(p.rows()->rowCount(), 3);
        // Nothing ticked: nothing written, the list stays.
        EXPECT_EQ(p.AssignClick(), 0);
        EXPECT_EQ(p.rows()->rowCount(), 3);
        // Rows 0 and 2 are 3125 and 5120. The one between them stays unticked and must be the only
        // one left.
        p.rows()->setTicked(0, true);
        p.rows()->setTicked(2, true);
        EXPECT_EQ(p.AssignClick(), 2);
        // The assigned cheques left the list; the ticks are gone.
        EXPECT_EQ(p.rows()->rowCount(), 1);
        EXPECT_EQ(p.rows()->value(0, u"Ch_No"_s).toString(), u"4000"_s);
        EXPECT_EQ(f.lineCount(TFResidVajh::LVosoli), 2) << "the form was told after each line";
        // Leaving the picker by cancel takes nothing back: each line was stored when it was
        // assigned, as the query after the call shows.
        return int(QDialog::Rejected);
    });
    f.AddLineOfKind(u'3');
    EXPECT_EQ(lineNumbers(f.TmpVajhID), (QStringList{u"3125"_s, u"5120"_s}));
    // Each line names its cheque row; the holder's side is the cheques account, the payee the other.
    const auto line =
        y->year->query(uR"sql(SELECT AutoId_SelectedExistsCheqe, Se_Acc, Dt_Acc, V_Price, T_PS_AutoId,
                                                   T_FS_AutoId
                                            FROM TmpDVajh WHERE V_Id = :Id AND V_No = '3125')sql"_s,
                       {{u"Id"_s, f.TmpVajhID}});
    ASSERT_EQ(line.rowCount(), 1);
    // The line points to the cheque's current row, not merely to its number, which ties it to one
    // definite state of the cheque.
    EXPECT_EQ(line.value(0, u"AutoId_SelectedExistsCheqe"_s).toLongLong(), rowOf(u"3125"_s));
    EXPECT_EQ(line.value(0, u"Dt_Acc"_s).toString(), seller);
    EXPECT_EQ(line.value(0, u"Se_Acc"_s).toString(), kChequesIn);
    // The amount is read back in ten-thousandths, so 100 is stored as 1000000.
    EXPECT_EQ(line.value(0, u"V_Price"_s).toLongLong(), 100 * 10000);
    // A cheque that never moved is its own previous and first row.
    EXPECT_EQ(line.value(0, u"T_PS_AutoId"_s).toLongLong(), rowOf(u"3125"_s));
    EXPECT_EQ(line.value(0, u"T_FS_AutoId"_s).toLongLong(), rowOf(u"3125"_s));
    // The two assigned cheques, 100 and 300, make the total of 400.
    EXPECT_EQ(f.LTotal->text(), rials(400).formatGrouped());
}

TEST_P(ChequeAssignTest, ARefusedSecondChequeLeavesTheFirstAndStaysListed)
{
    threeCheques();
    const qint64 tmp = payments::NewTmpMoneyVoucher(R_PV, u"Test"_s);
    CountingOpener opener;
    // The picker does not query by itself; it calls this function with the range whenever it reads
    // its list, and the voucher and payee are fixed here.
    TFVajhVosoli p(opener, [&](const payments::ChequeRange& r) {
        return payments::AssignableCheques(*y->year, seller, tmp, r);
    });
    // Set by hand because no money form opens this picker. Both are needed before AssignClick
    // writes lines.
    p.ResidVajhID = tmp;
    p.AccCodeTarafHesab = seller;
    p.OpenList();
    ASSERT_EQ(p.rows()->rowCount(), 3);
    p.rows()->setTicked(0, true);
    p.rows()->setTicked(1, true);
    // Another workstation moves the second cheque on before the assignment reaches it.
    exec(uR"sql(UPDATE Cheqe SET Ch_Status = 6 WHERE Ch_AutoId = :R)sql"_s, {{u"R"_s, rowOf(u"4000"_s)}});
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The result counts the lines written, not the cheques ticked: one of two here.
    EXPECT_EQ(p.AssignClick(), 1);
    ASSERT_EQ(messages(dialogs).size(), 1u);
    EXPECT_EQ(messages(dialogs)[0], payments::TmpVajhLineRefusedText(u'3'));
    EXPECT_EQ(lineNumbers(tmp), (QStringList{u"3125"_s}));
    // The opener is told after the successful line only, not after the refused one.
    EXPECT_EQ(opener.refreshed, 1);
    // The list is left as it was: the refused cheque is still there, still ticked.
    ASSERT_EQ(p.rows()->rowCount(), 3);
    EXPECT_EQ(p.rows()->value(1, u"Ch_No"_s).toString(), u"4000"_s);
    EXPECT_TRUE(p.rows()->ticked(1));
}

TEST_P(ChequeAssignTest, TheRangeSetsOnlyItsGivenConditions)
{
    threeCheques();
    using R = payments::ChequeRange;
    // The 10th and the 20th are the due dates of 3125 and 4000, so the cases using them show that
    // both ends of the range belong to it. The 15th lies between the two cheques.
    const QDate d10 = SolarStrToDate(u"1405/01/10"_s).date(), d15 = SolarStrToDate(u"1405/01/15"_s).date(),
                d20 = SolarStrToDate(u"1405/01/20"_s).date();
    const struct Case {
        const char* what;
        R range;
        QStringList numbers;
    } cases[] = {
        {"no condition", R{}, {u"3125"_s, u"4000"_s, u"5120"_s}},
        {"the to-date alone, its own day included", R{{}, d20}, {u"3125"_s, u"4000"_s}},
        {"the from-date alone", R{d15, {}}, {u"4000"_s, u"5120"_s}},
        {"both dates", R{d10, d15}, {u"3125"_s}},
        {"amount 0 sets no condition", R{{}, {}, Currency(), R::Above}, {u"3125"_s, u"4000"_s, u"5120"_s}},
        {"below", R{{}, {}, rials(200), R::Below}, {u"3125"_s}},
        {"equal", R{{}, {}, rials(200), R::Equal}, {u"4000"_s}},
        {"above", R{{}, {}, rials(200), R::Above}, {u"5120"_s}},
        {"the owner", R{{}, {}, Currency(), R::Below, colleagueDebtor}, {u"5120"_s}},
        {"an owner's text is a value", R{{}, {}, Currency(), R::Below, u"' OR 1=1 --"_s}, {}},
    };
    // Voucher 0 means that no lines are waiting on a temporary voucher, so all three cheques are
    // open to choice. The owner case leaves the amount at 0 with Below, which must be ignored or
    // the list would be empty.
    for (const Case& c : cases)
        EXPECT_EQ(numbersOf(payments::AssignableCheques(*y->year, seller, 0, c.range)), c.numbers) << c.what;
}

TEST_P(ChequeAssignTest, TheRangeButtonsReadTheBoxesAfterTheQuestion)
{
    threeCheques();
    CountingOpener opener;
    payments::ChequeRange seen;
    TFVajhVosoli p(opener, [&](const payments::ChequeRange& r) {
        // Keeps the range the picker built from its boxes, so it can be checked apart from the
        // rows it leads to.
        seen = r;
        return payments::AssignableCheques(*y->year, seller, 0, r);
    });
    p.OpenList();
    p.TaTarikh->setText(u"1405/01/20"_s);
    p.CxMablagh->setText(u"150"_s);
    p.RbMore->setChecked(true);
    {
        ScriptedDialogs dialogs;
        // Answering no must leave the list as it was, although the boxes are already filled.
        dialogs.answer(MrNo);
        EXPECT_FALSE(p.RangeClick());
        EXPECT_EQ(p.rows()->rowCount(), 3);
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    EXPECT_TRUE(p.RangeClick());
    // The from box was left empty, which gives an invalid date, and that sets no condition.
    EXPECT_FALSE(seen.from.isValid());
    EXPECT_EQ(seen.to, SolarStrToDate(u"1405/01/20"_s).date());
    EXPECT_EQ(seen.amount, rials(150));
    EXPECT_EQ(seen.compare, payments::ChequeRange::Above);
    // The to-date drops 5120, due in the next month, and the amount above 150 drops 3125 with its
    // 100; only 4000 with 200 meets both.
    ASSERT_EQ(p.rows()->rowCount(), 1);
    EXPECT_EQ(p.rows()->value(0, u"Ch_No"_s).toString(), u"4000"_s);
    dialogs.answer(MrYes);
    EXPECT_TRUE(p.ClearRangeClick());
    // The amount goes back to 0, the value that sets no condition, so all three cheques return.
    EXPECT_EQ(p.CxMablagh->text(), u"0"_s);
    EXPECT_EQ(p.rows()->rowCount(), 3);
}

TEST_P(ChequeAssignTest, SearchFindsTheTextInsideNumbersAndContinues)
{
    CountingOpener opener;
    {
        // This picker opens before any cheque is received, so its list is empty and the search can
        // only say that there is nothing to look through. It is closed before the cheques are
        // made.
        TFVajhVosoli p(opener, [&](const payments::ChequeRange& r) {
            return payments::AssignableCheques(*y->year, seller, 0, r);
        });
        p.OpenList();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_EQ(p.SearchClick(), -1);
        EXPECT_EQ(normalized(messages(dialogs)[0]), normalized(TFVajhVosoli::NothingToSearchText()));
    }
    threeCheques();
    TFVajhVosoli p(opener, [&](const payments::ChequeRange& r) {
        return payments::AssignableCheques(*y->year, seller, 0, r);
    });
    p.OpenList();
    p.EdSearch->setText(u"12"_s);
    EXPECT_EQ(p.SearchClick(), 0) << "3125 holds 12";
    EXPECT_FALSE(p.NewSearch);
    // The row after the hit, where the next click goes on. From row 1 it passes 4000 and stops at
    // 5120 in row 2.
    EXPECT_EQ(p.LastSearchRow, 1);
    EXPECT_EQ(p.SearchClick(), 2) << "and so does 5120";
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Past the last hit the message says that no more was found, and NewSearch is set again so the
    // next click starts from the top.
    EXPECT_EQ(p.SearchClick(), -1);
    EXPECT_EQ(messages(dialogs)[0], u"شماره مورد نظر ديگر يافت نشد"_s);
    EXPECT_TRUE(p.NewSearch);
    dialogs.answer(MrOk);
    p.EdSearch->setText(u"99"_s);
    EXPECT_EQ(p.SearchClick(), -1);
    // A text that is found nowhere gets a different message from one whose hits have run out.
    EXPECT_EQ(messages(dialogs)[1], u"شماره مورد نظر يافت نشد"_s);
}

// TEST_P only defines parameterized tests; they run once the suite is instantiated, so a new
// fixture needs a line like this one.
OUTLET_ON_FORM_ENGINES(ChequeAssignTest);

} // namespace
