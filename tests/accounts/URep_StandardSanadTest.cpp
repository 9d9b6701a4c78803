// The standard view of chosen vouchers: the choice through the voucher finder with its clearing question,
// removal of a chosen voucher, and the rows Rep_Standard_Sanad gives for the list.
#include "AccountsFormFixture.h"
#include "support/TestFiles.h"

#include "accounts/UFindSanad.h"
#include "accounts/URep_StandardSanad.h"
#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/report/PreparedReport.h"
#include "core/report/ReportPreview.h"
#include "core/ui/GridFooter.h"
#include "server/accounts/VoucherProcedures.h"

#include <QApplication>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::kBank;
using testsupport::kCash;

// The class makes three finalised vouchers of 10000, 20000 and 30000 and keeps their numbers in
// aNums and mNums, which the tests address by index. choose() plays the user in the voucher
// finder, so AddSanad() runs its real course from the clearing question to the filled list.
// Compute() then turns the chosen list into result rows, and debitsOf() reduces these to one
// amount per voucher. Since the amounts differ, the list of debits tells which vouchers the result
// holds and in what order.
class URep_StandardSanadTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        // Index i stands for the amount (i + 1) * 10000, for example index 1 for 20000; the tests
        // rely on this order.
        for (qint64 raw : {10000, 20000, 30000})
            aNums << voucher(raw);
    }
    void TearDown() override
    {
        GroupWorkFlags = 0;
        AccountsFormFixture::TearDown();
    }
    // A finalised voucher of `raw` from the bank to the cash box; its A_Num.
    int voucher(qint64 raw)
    {
        // No date is given here; the voucher gets its day from S_Date when it is finalised below.
        const auto head = db().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        const int a = head.returnValue;
        // Both lines carry the same amount, the debit on the cash box and the credit on the bank,
        // so the voucher balances.
        for (const auto& [acc, type] : {std::pair{kCash, 0}, std::pair{kBank, 1}})
            EXPECT_GT(
                db().call(u"N_Sanad_Record;1"_s, {{u"Num"_s, a},
                                                  {u"Acc_Code"_s, acc},
                                                  {u"Type"_s, type},
                                                  {u"price"_s, QVariant::fromValue(Currency::fromRaw(raw))},
                                                  {u"Comment"_s, QVariant()},
                                                  {u"ExpenseCenter"_s, QVariant()},
                                                  {u"NOTE"_s, QVariant()},
                                                  {u"message"_s, 0}})
                    .returnValue,
                0);
        EXPECT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, head.output(u"M_Num"_s)},
                                                  {u"S_Date"_s, QDateTime(QDate(2025, 3, 21), {})}})
                      .output(u"Mes"_s)
                      .toInt(),
                  server::accounts::Finalised);
        // mNums grows here and aNums in SetUp from the return value. The two lists stay parallel
        // only while each voucher made is also added to aNums.
        mNums << head.output(u"M_Num"_s).toInt();
        return a;
    }
    // The finder's answer: OK with these vouchers (by index) chosen.
    testsupport::ScriptedModalRunner::Answer choose(const QList<int>& which)
    {
        // The answer runs later, when the dialog is shown, so the list of indexes is copied into
        // it. It also reads mNums and aNums through the fixture.
        return [this, which](QDialog& d) {
            // The cast to a reference throws if another dialog comes up, so a question asked out
            // of turn cannot pass for the finder.
            auto& finder = dynamic_cast<TFFindSanad&>(d);
            // The finder hands over its choice as text, M_Num and A_Num with a comma between and a
            // # after each pair: choose({0, 2}) gives mNums[0],aNums[0]#mNums[2],aNums[2]#. Old
            // content is cleared first, so only these vouchers are returned.
            finder.find_kol_sanad_Selected.clear();
            for (int i : which)
                finder.find_kol_sanad_Selected +=
                    QString::number(mNums[i]) + u","_s + QString::number(aNums[i]) + u'#';
            return MrOk;
        };
    }
    // The debit of each voucher the result holds (its first row, the general debit).
    QList<qint64> debitsOf(const TFRep_StandardSanad& f)
    {
        QList<qint64> out;
        // A voucher fills several rows and its amount may recur in them; taking only the row with
        // 1 in column 7 counts each voucher once.
        for (int r = 0; r < f.cxGridDBTableView1->rowCount(); ++r)
            if (f.cxGridDBTableView1->item(r, 7)->text() == u"1"_s) // each voucher's first row: its debit
                out << f.cxGridDBTableView1->item(r, 1)->data(gridkit::MoneyRole).value<Currency>().raw();
        return out;
    }
    // Parallel lists: the same index gives the A_Num and the M_Num of one voucher.
    QList<int> aNums, mNums;
};

TEST_P(URep_StandardSanadTest, ThreeChosenThenTheSecondRemovedAreComputedAgain)
{
    TFRep_StandardSanad f(&conn);
    testsupport::ScriptedDialogs dialogs;
    // The chosen list is still empty, so AddSanad() asks no clearing question and the finder is
    // the only dialog to answer.
    dialogs.answer(choose({0, 1, 2}));
    f.AddSanad();
    ASSERT_EQ(f.chosen().size(), 3);
    ASSERT_TRUE(f.Compute());
    // Three vouchers with four rows each.
    EXPECT_EQ(f.cxGridDBTableView1->rowCount(), 12);
    EXPECT_EQ(debitsOf(f), (QList<qint64>{10000, 20000, 30000}));
    dialogs.answer(MrYes);
    // DelSanad() works on the current row, so it is set first; row 1 is the voucher of 20000. The
    // result is then computed again from the two that remain.
    f.grdSelectSanad->setCurrentCell(1, 0);
    f.DelSanad();
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(debitsOf(f), (QList<qint64>{10000, 30000}));
    EXPECT_EQ(f.grdSelectSanad->rowCount(), 2);
}

TEST_P(URep_StandardSanadTest, ThePrintIsTheGridOnLandscapeA4UnderItsTitle)
{
    TFRep_StandardSanad f(&conn);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(choose({0, 1, 2}));
    f.AddSanad();
    ASSERT_TRUE(f.Compute());
    f.Print();
    // Print() returns no window, so the preview is looked for among the top-level widgets; the
    // visible check passes over any preview that is hidden.
    report::ReportPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::ReportPreview*>(w); p && p->isVisible())
            preview = p;
    ASSERT_NE(preview, nullptr);
    const report::PreparedReport& printed = preview->report();
    // Stops the test before pages[0] is read from a report without pages.
    ASSERT_GE(printed.pageCount(), 1);
    EXPECT_GT(printed.pages[0].size.width(), printed.pages[0].size.height()) << "landscape";
    EXPECT_TRUE(printed.pages[0].containsText(u"مشاهده استاندارد اسناد انتخابی"_s));
    EXPECT_TRUE(printed.pages[0].containsText(f.cxGridDBTableView1->item(0, 6)->text()))
        << "the grid's rows on the page";
    // The preview is a window of its own; left open, it could be found by a later search like the
    // one above.
    preview->close();
}

TEST_P(URep_StandardSanadTest, NoKeepsTheListAndAVoucherChosenTwiceYieldsItsRowsOnce)
{
    TFRep_StandardSanad f(&conn);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(choose({0}));
    f.AddSanad();
    // Answers are used in the order they are queued: the question about clearing comes before the
    // finder, so No has to stand before the choice.
    dialogs.answer(MrNo);        // keep the list
    dialogs.answer(choose({0})); // the same voucher again
    f.AddSanad();
    // The list does keep the duplicate, two entries with the same idsanad; only the computed
    // result shows the voucher once, as a single debit of 10000.
    ASSERT_EQ(f.chosen().size(), 2);
    EXPECT_EQ(f.chosen()[1].idsanad, aNums[0]);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(debitsOf(f), QList<qint64>{10000});
    // Yes clears the list before the finder opens, so cancelling the search does not bring the old
    // choice back.
    dialogs.answer(MrYes); // clear
    dialogs.answer(MrCancel);
    f.AddSanad();
    EXPECT_TRUE(f.chosen().isEmpty()); // cleared, and the cancelled search added nothing
    // An empty list is no error: Compute() succeeds and leaves the grid without rows.
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.cxGridDBTableView1->rowCount(), 0);
    // Two questions for three calls of AddSanad(): the first call found an empty list and did not
    // ask.
    EXPECT_EQ(texts(dialogs), (QStringList{TFRep_StandardSanad::ClearQuestionText(),
                                           TFRep_StandardSanad::ClearQuestionText()}));
}

TEST_P(URep_StandardSanadTest, RemovalAskedNoKeepsTheListAndExportNeedsTheFlag)
{
    TFRep_StandardSanad f(&conn);
    // Fills the list directly with the text form the finder returns, one M_Num,A_Num# pair, so
    // this test needs no finder dialog.
    f.AppendSelected(QString::number(mNums[0]) + u","_s + QString::number(aNums[0]) + u"#"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    f.DelSanad();
    EXPECT_EQ(f.chosen().size(), 1);
    GroupWorkFlags = 0;
    // This answer is for the permission message; the refused export returns false.
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.ExportResult(gridkit::GridExportFormat::Spreadsheet));
    EXPECT_EQ(texts(dialogs), (QStringList{TFRep_StandardSanad::DeleteQuestionText(), NoPermissionText()}));
}

OUTLET_ON_FORM_ENGINES(URep_StandardSanadTest);

} // namespace
