// The recorded vouchers of a date range: the date checks, whole days, each view its vouchers, the count and
// the balance text, the lines of the current header, printing without lines and the export right.
#include "AccountsFormFixture.h"
#include "support/TestFiles.h"

#include "accounts/URepAsnad.h"
#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "server/accounts/VoucherProcedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::kBank;
using testsupport::kCash;

// The class keeps four recorded vouchers of 1404/01/01 to 1404/01/10, two finalised and two open,
// so that one date range gives different rows in the two views. SetUp makes them through the
// server procedures with voucher(), form() opens the report on one view, and numbers() reads back
// which vouchers it lists. A test sets AzEdit and TaEdit, calls Compute() and then looks at the
// header list, the footer and the lower grid. The expected sums rest on the amounts given in
// SetUp, so a change there moves the tables of the tests too.
class URepAsnadTest : public AccountsFormFixture
{
protected:
    // A voucher dated `when` with a debit line on the cash box and, when `credit` is given, a credit line on
    // the bank; finalised when asked. Its M_Num.
    int voucher(const QDateTime& when, qint64 debit, qint64 credit, bool finalise)
    {
        // The header has two numbers: the return value keys the lines (Num below), while the
        // output M_Num is the one Sodore_Sanad takes and the one the tests compare.
        const auto head = db().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}, {u"Sg_Date_Sanad"_s, when}});
        const int a = head.returnValue;
        EXPECT_GT(a, 0);
        // Type 0 puts the amount on the debit side and type 1 on the credit side. A return value
        // that is not positive fails the test here, where the line is made, and not later in some
        // sum.
        const auto line = [&](const QString& acc, int type, qint64 raw) {
            EXPECT_GT(
                db().call(u"N_Sanad_Record;1"_s, {{u"Num"_s, a},
                                                  {u"Acc_Code"_s, acc},
                                                  {u"Type"_s, type},
                                                  {u"price"_s, QVariant::fromValue(Currency::fromRaw(raw))},
                                                  {u"Comment"_s, QVariant()},
                                                  {u"ExpenseCenter"_s, QVariant()},
                                                  {u"NOTE"_s, u"شرح"_s},
                                                  {u"message"_s, 0}})
                    .returnValue,
                0);
        };
        // An amount of zero adds no line at all: 30000 and 0 give a voucher with a single debit
        // line, and 0 and 0 give a header alone.
        if (debit)
            line(kCash, 0, debit);
        if (credit)
            line(kBank, 1, credit);
        const int m = head.output(u"M_Num"_s).toInt();
        // Finalising uses the voucher's own date again, so a finalised voucher stays on the day
        // its caller chose.
        if (finalise) {
            EXPECT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}, {u"S_Date"_s, when}})
                          .output(u"Mes"_s)
                          .toInt(),
                      server::accounts::Finalised);
        }
        return m;
    }
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        fixedEarly = voucher(QDateTime(QDate(2025, 3, 21), QTime(8, 0)), 10000, 10000, true);  // 1404/01/01
        // Half past eleven at night on the last day of a range: an upper bound taken as the
        // midnight that starts 1404/01/05 would lose this voucher.
        fixedLate = voucher(QDateTime(QDate(2025, 3, 25), QTime(23, 30)), 20000, 20000, true); // 1404/01/05
        // The same day as fixedLate but not finalised and with no credit line. It must stay out of
        // the finalised view for its state, not its date, and it alone makes the open view
        // unbalanced.
        openUnbalanced = voucher(QDateTime(QDate(2025, 3, 25), QTime(12, 0)), 30000, 0, false);
        openBalanced = voucher(QDateTime(QDate(2025, 3, 30), QTime(9, 0)), 40000, 40000, false); // 1404/01/10
    }
    void TearDown() override
    {
        // GroupWorkFlags is global, so a value left by one test would reach the next one.
        GroupWorkFlags = 0;
        AccountsFormFixture::TearDown();
    }
    std::unique_ptr<TFRepAsnad> form(bool fixed)
    {
        auto f = std::make_unique<TFRepAsnad>(&conn);
        // The unique_ptr owns the form; if closing also deleted it, it would be destroyed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // The kind is set before any Compute(). Without it the form keeps its default, which lists
        // the vouchers not finalised.
        if (fixed)
            f->setProperty("kind", u"fixed"_s);
        return f;
    }
    // Reads the M_Num column (8) through the view's own model, so the order compared is the order
    // shown. No headers give an empty list.
    static QList<int> numbers(const TFRepAsnad& f)
    {
        QList<int> out;
        for (int r = 0; r < f.HeadRows->rowCount(); ++r)
            out << f.cxGrid1DBTableView1->model()->index(r, 8).data().toInt();
        return out;
    }
    // The M_Num of each voucher, filled by SetUp before the tests build their tables from them.
    int fixedEarly = 0, fixedLate = 0, openUnbalanced = 0, openBalanced = 0;
};

// Each case opens a new form, so no list, count or footer sum can carry over from the range
// before.
TEST_P(URepAsnadTest, DateRangesListTheirViewsVouchersOfWholeDays)
{
    struct RangeCase {
        bool fixed;
        QString from, to;
        QList<int> numbers;
        QString count, taraz;
        // For the open vouchers of 1404/01/01 to 1404/01/10 the debit is 30000 + 40000 = 70000 and
        // the credit 0 + 40000 = 40000, hence the text for not balanced.
        qint64 debit, credit; // the footer's sums of the headers listed
    };
    // A range without vouchers still succeeds: count 0, both sums 0, and the text for balanced,
    // because 0 equals 0. The one-day range proves that both ends belong to the range.
    const QList<RangeCase> cases = {
        {true,
         u"1404/01/01"_s,
         u"1404/01/05"_s,
         {fixedEarly, fixedLate},
         u"2"_s,
         u"تراز است"_s,
         30000,
         30000},
        {true, u"1404/01/05"_s, u"1404/01/05"_s, {fixedLate}, u"1"_s, u"تراز است"_s, 20000, 20000}, // late
        {true, u"1404/01/02"_s, u"1404/01/04"_s, {}, u"0"_s, u"تراز است"_s, 0, 0},
        {false,
         u"1404/01/01"_s,
         u"1404/01/10"_s,
         {openUnbalanced, openBalanced},
         u"2"_s,
         u"تراز نيست"_s,
         70000,
         40000},
        {false, u"1404/01/06"_s, u"1404/01/10"_s, {openBalanced}, u"1"_s, u"تراز است"_s, 40000, 40000},
        {false, u"1404/01/01"_s, u"1404/01/04"_s, {}, u"0"_s, u"تراز است"_s, 0, 0},
    };
    for (const RangeCase& c : cases) {
        auto f = form(c.fixed);
        f->AzEdit->setText(c.from);
        f->TaEdit->setText(c.to);
        SCOPED_TRACE((c.from + u".."_s + c.to + (c.fixed ? u" fixed"_s : u" open"_s)).toStdString());
        ASSERT_TRUE(f->Compute());
        EXPECT_EQ(numbers(*f), c.numbers);
        EXPECT_EQ(f->varCountAsnad, c.count);
        EXPECT_EQ(f->varTaraz, c.taraz);
        // The count and the balance text share the footer cell under Locked_User; finding it by
        // key keeps the test independent of the column order.
        const int lockedUser = gridkit::columnOfKey(*f->cxGrid1DBTableView1, u"Locked_User"_s);
        EXPECT_EQ(f->HeaderFooter->text(lockedUser), u"تعداد سند : "_s + c.count + u"\n"_s + c.taraz);
        EXPECT_EQ(f->HeaderFooter->money(u"T_BEDEH"_s), Currency::fromRaw(c.debit));
        EXPECT_EQ(f->HeaderFooter->money(u"T_BESTAN"_s), Currency::fromRaw(c.credit));
        // With no header there is no current voucher, so the lower grid must be empty too.
        if (c.numbers.isEmpty()) {
            EXPECT_EQ(f->View1->rowCount(), 0);
        }
    }
}

TEST_P(URepAsnadTest, BadDatesAreRefusedBeforeAnyQuery)
{
    auto f = form(true);
    f->AzEdit->setText(u"1404/01/01"_s);
    f->TaEdit->setText(u"1404/01/05"_s);
    // A good range is computed first, so that there is a list which the two refusals could damage.
    ASSERT_TRUE(f->Compute());
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    // Month 13 makes only the start wrong; afterwards the start is put right and day 32 makes only
    // the end wrong, so each refusal can be traced to one field.
    f->AzEdit->setText(u"1404/13/01"_s);
    EXPECT_FALSE(f->Compute());
    f->AzEdit->setText(u"1404/01/01"_s);
    f->TaEdit->setText(u"1404/02/32"_s);
    EXPECT_FALSE(f->Compute());
    // The exact list also shows that each refusal gives one message and that the start and the end
    // have different texts.
    EXPECT_EQ(texts(dialogs), (QStringList{u"تاريخ شروع گزارش را درست وارد کنيد"_s,
                                           u"تاريخ نهايي گزارش را درست وارد کنيد"_s}));
    EXPECT_EQ(numbers(*f), (QList<int>{fixedEarly, fixedLate})); // the list shown is left as it was
}

TEST_P(URepAsnadTest, LowerGridHoldsTheCurrentHeadersLinesOnly)
{
    auto f = form(false);
    f->AzEdit->setText(u"1404/01/01"_s);
    f->TaEdit->setText(u"1404/01/10"_s);
    ASSERT_TRUE(f->Compute());
    // No header has been selected by the test yet: Compute() itself leaves the first one current
    // and its lines loaded.
    ASSERT_EQ(f->View1->rowCount(), 1); // the unbalanced voucher: its debit line
    // The amount is read as a Currency through MoneyRole, so the format of the cell text does not
    // matter.
    EXPECT_EQ(f->View1->item(0, 1)->data(gridkit::MoneyRole).value<Currency>(), Currency::fromRaw(30000));
    EXPECT_EQ(f->View1->item(0, 4)->text(), kCash);
    EXPECT_EQ(f->View1->item(0, 5)->text(), u"دستي"_s);
    // Moving to the second header, openBalanced, must replace the lines without another Compute():
    // the grid goes from one row to two, not to three.
    f->cxGrid1DBTableView1->setCurrentIndex(f->HeadRows->index(1, 8));
    ASSERT_EQ(f->View1->rowCount(), 2);
    EXPECT_EQ(f->View1->item(0, 4)->text(), kCash); // debit first
    EXPECT_EQ(f->View1->item(1, 4)->text(), kBank);
}

TEST_P(URepAsnadTest, HeaderWithoutLinesPrintsNothingAndExportNeedsTheFlag)
{
    // No other voucher lies on 1404/01/11, so the header without lines is the only one listed and
    // therefore the current one.
    const int empty = voucher(QDateTime(QDate(2025, 3, 31), QTime(9, 0)), 0, 0, false); // 1404/01/11
    auto f = form(false);
    f->AzEdit->setText(u"1404/01/11"_s);
    f->TaEdit->setText(u"1404/01/11"_s);
    ASSERT_TRUE(f->Compute());
    ASSERT_EQ(numbers(*f), QList<int>{empty});
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    f->PrintCurrent();
    // With no flags set the export is refused: it returns false and shows the permission text,
    // which comes second in the list below, after the message of the print.
    GroupWorkFlags = 0;
    EXPECT_FALSE(f->ExportHeaders(gridkit::GridExportFormat::Text));
    EXPECT_EQ(texts(dialogs), (QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s, NoPermissionText()}));
}

OUTLET_ON_FORM_ENGINES(URepAsnadTest);

} // namespace
