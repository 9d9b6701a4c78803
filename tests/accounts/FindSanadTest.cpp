// The voucher search dialog: its lists, choices, period filter and the deletion of empty vouchers.
#include "AccountsFormFixture.h"

#include "accounts/UFindSanad.h"
#include "core/data/TMSQuery.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/YearVouchers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kStockAccount = u"10030001"_s;
const QString kSales = u"40010001"_s;

class FindSanadTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first because it provides the connection. The opening
        // voucher then takes number 1, so the first call of voucher() in a test returns 2.
        AccountsFormFixture::SetUp();
        ASSERT_EQ(db().call(u"CR_Heads_BeginYear;1"_s).returnValue,
                  server::accounts::OpeningCreated); // 1
    }
    // A voucher dated `day` (Solar text of the server clock); its M_Num.
    int voucher(QDate day, qint64 amount = 0, bool balanced = true)
    {
        // The new voucher takes its date from the server clock, so the clock is moved first, and
        // it stays on that day afterwards. New_Heads returns the key, which the line procedure
        // needs as Num, while M_Num is the number users see. Amount 0 adds no lines and leaves the
        // voucher empty. With 5000 and balanced false the two sides get 5000 and 4999.
        setToday(day);
        const auto r = db().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        if (amount > 0) {
            db().call(u"N_Sanad_Record;1"_s, {{u"Num"_s, r.returnValue},
                                              {u"Acc_Code"_s, kStockAccount},
                                              {u"Type"_s, 0},
                                              {u"price"_s, amount}});
            db().call(u"N_Sanad_Record;1"_s, {{u"Num"_s, r.returnValue},
                                              {u"Acc_Code"_s, kSales},
                                              {u"Type"_s, 1},
                                              {u"price"_s, balanced ? amount : amount - 1}});
        }
        return r.output(u"M_Num"_s).toInt();
    }
    std::unique_ptr<TFFindSanad> form(const QString& page)
    {
        auto f = std::make_unique<TFFindSanad>(&conn);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The tests
        // pass page names in different letter case, such as FIND_CLEAR_SANAD and find_clear_sanad,
        // so the lookup has to ignore case.
        EXPECT_TRUE(f->setActivePageByName(page));
        return f;
    }
    // Keeps the order of the query's rows, so comparisons also check how the list is sorted.
    static QList<int> numbers(const TMSQuery* q)
    {
        QList<int> out;
        const int m = q->rows().columnIndex(u"M_Num"_s);
        for (const auto& row : q->rows().rows)
            out << row[m].toInt();
        return out;
    }
    // Reads the table itself rather than the form's list, which shows whether a deletion really
    // reached the database.
    QList<int> headers()
    {
        QList<int> out;
        for (const auto& row : db().query(uR"sql(SELECT M_Num FROM HeadS ORDER BY M_Num)sql"_s).rows)
            out << row[0].toInt();
        return out;
    }
};

TEST_P(FindSanadTest, EmptyVouchersGoOnlyAfterTheQuestionAndNeverTheOpeningVoucher)
{
    const QDate day(2025, 3, 21);
    voucher(day);        // 2, empty
    voucher(day);        // 3, empty
    voucher(day, 10000); // 4
    voucher(day);        // 5, the newest
    auto f = form(u"FIND_CLEAR_SANAD"_s);
    f->FormShow();
    // Voucher 5 is empty too but is held back as the newest, and 1 as the opening voucher; 4 has
    // lines.
    EXPECT_EQ(numbers(f->MSQuery2), (QList<int>{2, 3}))
        << "not the opening voucher, the filled one or the newest";
    EXPECT_EQ(f->windowTitle(), u"انتخاب سندهاي خالي جهت حذف"_s);

    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // With no row ticked a notice appears in place of the question, so a single answer is
        // enough.
        f->BitBtn3Click(); // nothing ticked
        EXPECT_EQ(texts(dialogs), QStringList{u"سندي براي حذف وجود ندارد!!"_s});
    }
    // Row 0 is voucher 2, since the list holds 2 and 3.
    f->SetEmptyRowTicked(0, true);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        f->BitBtn3Click();
        EXPECT_EQ(texts(dialogs), QStringList{u"آيا مطمئن به حذف سند هاي انتخابي هستيد ؟"_s});
        EXPECT_EQ(headers(), (QList<int>{1, 2, 3, 4, 5}));
    }
    // Two answers are queued because a confirmed deletion shows the question and then a result
    // message; last() picks the latter.
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->BitBtn3Click();
    EXPECT_EQ(texts(dialogs).last(), u"همگي اسناد انتخاب شده به درستي حذف شدند"_s);
    EXPECT_EQ(headers(), (QList<int>{1, 3, 4, 5}));
    EXPECT_EQ(numbers(f->MSQuery2), QList<int>{3}) << "the list is read again";
}

// Deletion is all or nothing: voucher 2 is still empty and ticked, yet it survives because voucher
// 3 no longer qualifies.
TEST_P(FindSanadTest, VoucherFilledMeanwhileStopsTheWholeDeletion)
{
    const QDate day(2025, 3, 21);
    voucher(day);
    voucher(day);
    voucher(day); // 4, newest
    auto f = form(u"find_clear_sanad"_s);
    f->FormShow();
    // Ticks the whole list, here vouchers 2 and 3.
    f->B_SelectClick();
    EXPECT_TRUE(f->SelectedAll);
    // Another workstation puts a line on voucher 3 after the list was read.
    const int a3 = db().scalar(uR"sql(SELECT A_Num FROM HeadS WHERE M_Num = 3)sql"_s).toInt();
    ASSERT_GT(db().call(u"N_Sanad_Record;1"_s,
                        {{u"Num"_s, a3}, {u"Acc_Code"_s, kStockAccount}, {u"Type"_s, 0}, {u"price"_s, 500}})
                  .returnValue,
              0);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->BitBtn3Click();
    EXPECT_TRUE(texts(dialogs).last().startsWith(u"برخي از اسناد انتخاب شده ديگر خالي نيستند"_s));
    EXPECT_EQ(headers(), (QList<int>{1, 2, 3, 4}));
    // The list is read again after the refusal as well, so voucher 3, which now has a line, drops
    // out.
    EXPECT_EQ(numbers(f->MSQuery2), QList<int>{2});
}

TEST_P(FindSanadTest, OpenVouchersHideSpecialOnesWithoutTheRight)
{
    const QDate day(2025, 3, 21);
    const int fixedOne = voucher(day, 20000);
    // Finalising voucher 2 takes it off the open list for good: it is missing below both with and
    // without the right.
    ASSERT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, fixedOne}}).returnValue,
              server::accounts::Finalised);
    voucher(day, 5000, false); // 3, open and unbalanced
    auto f = form(u"find_open_sanad"_s);
    f->FormShow();
    EXPECT_EQ(numbers(f->Ms_Find_Open), QList<int>{3});
    // The flag takes effect when FormShow reads the list again. The row it adds is voucher 1, the
    // opening voucher, and the newest number still comes first and is the current row.
    f->ViewSpecialSanad = true;
    f->FormShow();
    EXPECT_EQ(numbers(f->Ms_Find_Open), (QList<int>{3, 1}));
    EXPECT_EQ(f->SelectedMNum(), 3);

    auto unbalanced = form(u"find_NotBalanced_Sanad"_s);
    unbalanced->FormShow();
    // Only voucher 3 has unequal sides, 5000 against 4999.
    EXPECT_EQ(numbers(unbalanced->MsNotBalanced), QList<int>{3});
    EXPECT_EQ(unbalanced->Label9->text(), u"ليست اسناد غير تراز"_s);
}

// The opening voucher from SetUp exists, yet this page lists nothing, so the choice has no row to
// take and the dialog must not be accepted.
TEST_P(FindSanadTest, ChoosingFromAnEmptyUnfinalisedListSaysSoAndStays)
{
    auto f = form(u"find_open_sanad2"_s);
    f->FormShow();
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->dxButton5Click();
    EXPECT_EQ(texts(dialogs), QStringList{u"هيچ سند غير قطعي در سيستم وجود ندارد"_s});
    EXPECT_NE(f->result(), QDialog::Accepted);
}

TEST_P(FindSanadTest, MultipleChoiceListsNumberAndKeyOfTheTickedRows)
{
    const QDate day(2025, 3, 21);
    voucher(day);
    voucher(day);
    voucher(day); // 2, 3, 4
    // Translates a voucher number into its key as text, the form in which it appears in the
    // selection string.
    auto key = [this](int m) {
        return db().scalar(uR"sql(SELECT A_Num FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, m}}).toString();
    };
    {
        auto f = form(u"find_kol_sanad"_s);
        f->FormShow();
        // The search moves the current row to voucher 3, and accepting takes that row.
        f->SearchTextChanged(u"3"_s);
        EXPECT_EQ(f->SelectedMNum(), 3);
        f->BitBtn1Click();
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(f->find_kol_sanad_Selected, QString())
            << "the tick column is hidden: the current row is the choice";
    }
    auto f = form(u"find_kol_sanad"_s);
    f->setSelectColumnVisible(true);
    f->FormShow();
    EXPECT_EQ(numbers(f->MSQuery1), (QList<int>{4, 3, 2, 1}));
    f->SetRowTicked(0, true); // 4
    f->SetRowTicked(2, true); // 2
    EXPECT_EQ(f->chckSelectAll->text(), u"2"_s);
    f->BitBtn1Click();
    // Each ticked row adds "number,key#" in list order. If the keys were 14 and 12, rows 0 and 2
    // would give "4,14#2,12#".
    EXPECT_EQ(f->find_kol_sanad_Selected, u"4,%1#2,%2#"_s.arg(key(4), key(2)));
    f->chckSelectAllClick(true);
    // The check box caption shows how many rows are ticked: all four here, then none.
    EXPECT_EQ(f->chckSelectAll->text(), u"4"_s);
    f->chckSelectAllClick(false);
    EXPECT_EQ(f->chckSelectAll->text(), u"0"_s);
}

TEST_P(FindSanadTest, PeriodFilterTakesBothEndsAndInvalidDatesRemoveIt)
{
    voucher(QDate(2025, 3, 21)); // 1404/01/01
    voucher(QDate(2025, 4, 20)); // 1404/01/31
    voucher(QDate(2025, 4, 21)); // 1404/02/01
    auto f = form(u"find_kol_sanad"_s);
    f->FormShow();
    f->setMonthPeriod(1, 1404);
    EXPECT_EQ(f->E_Azdate->text(), u"1404/01/01"_s);
    EXPECT_EQ(f->E_TaDate->text(), u"1404/01/31"_s);
    f->SB_FilterClick();
    // Vouchers 2 and 3 lie exactly on the first and last day of the month, so both bounds are
    // inclusive; voucher 4, one day later, is left out.
    EXPECT_EQ(numbers(f->MSQuery1), (QList<int>{3, 2, 1}));
    f->setMonthPeriod(2, 1404);
    f->SB_FilterClick();
    EXPECT_EQ(numbers(f->MSQuery1), QList<int>{4});
    // Month 0 and day 0 make no date. Only the start box is changed and the end box still holds
    // the end of month 2, so one invalid end is enough to lift the whole filter.
    f->E_Azdate->setText(u"1300/00/00"_s);
    f->SB_FilterClick();
    EXPECT_EQ(numbers(f->MSQuery1), (QList<int>{4, 3, 2, 1}));
}

// Months 1 to 6 have 31 days and 7 to 11 have 30. Month 12 has 29, or 30 in a leap year, which is
// why 1403 and 1404 differ.
TEST(FindSanadPeriod, MonthEndsFollowTheSolarCalendar)
{
    struct Case {
        int month;
        int year;
        const char* to;
    } cases[] = {{1, 1404, "1404/01/31"},  {6, 1404, "1404/06/31"},  {7, 1404, "1404/07/30"},
                 {11, 1404, "1404/11/30"}, {12, 1403, "1403/12/30"}, {12, 1404, "1404/12/29"}};
    for (const Case& c : cases) {
        // The period boxes only; no connection is used.
        TMSConnection none;
        // The form keeps to a connection that was never opened; it is declared first so that it
        // outlives the form.
        TFFindSanad f(&none);
        f.setMonthPeriod(c.month, c.year);
        EXPECT_EQ(f.E_TaDate->text(), QString::fromLatin1(c.to)) << c.month << "/" << c.year;
    }
}

OUTLET_ON_FORM_ENGINES(FindSanadTest);

} // namespace
