// The account book: the labels a choice of any level gives, FormInit, the pages by level, the
// reconciliation switch under its right, ticks stored and asked about, bulk marking, colouring, printing
// and the drill-down.
#include "accounts/AccountsFormFixture.h"

#include "core/access/UAccess.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"
#include "finreports/AccountPanel.h"
#include "finreports/URepDaftarHesab.h"
#include "server/finreports/BookFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace
{

const QString kBookBank = u"1001000200001"_s; // a detail under "بانک ها - حساب جاري"
const QString kBookTicksQuestion = u"شما تغییراتی در ستون چک داده اید آیا مایل به ذخیره آن هستید ؟"_s;
// Both texts are compared with ==, code unit by code unit. The Arabic yeh ي and the Persian yeh ی
// look alike and both occur in this file, so retyping a text with the other letter makes the
// comparison fail.
const QString kBookRefused = u"لطفا\" کد ديگري انتخاب کنيد"_s;

// Parent codes are the chosen code cut to each level's length: with lengths 2, 5, 9 and 12,
// 120010003007 gives 12, 12001 and 120010003. The chosen account's own name is passed in, while
// the names of its parents come through nameOf.
TEST(AccountBookLabels, TheParentsFollowTheChartsLevelLengths)
{
    // Neither group 1 nor 12 nor 7 has a name here, yet each case expects its group code, so the
    // group label must not depend on a name being found.
    const QHash<QString, QString> names{{u"1001"_s, u"موجودي نقد و بانک"_s},
                                        {u"10010002"_s, u"بانک ها"_s},
                                        {u"12001"_s, u"جاري"_s},
                                        {u"120010003"_s, u"بانک مرکزي"_s}};
    // An account that does not exist gives nullopt, not an empty name. The case 70010001 relies on
    // this: its general 7001 is missing, so that label's code and name both stay unset.
    const auto nameOf = [&names](const QString& code) -> std::optional<QString> {
        const auto it = names.constFind(code);
        return it == names.cend() ? std::nullopt : std::optional<QString>(*it);
    };
    const struct {
        const char* what;
        std::array<int, 4> lengths;
        QString code;
        int level;
        // Three states share one list: text is the expected code, a null QString is a label that
        // must be cleared, and "?" is one that must be neither set nor cleared. Write QString()
        // for cleared, because an empty but non-null literal would be compared as text.
        QStringList codes; // by level; "?" for a label left as it was
        QStringList names; // levels 2..4
    } cases[] = {
        {"a general account of the standard chart",
         {1, 4, 8, 13},
         u"1001"_s,
         2,
         {u"1"_s, u"1001"_s, QString(), QString()},
         {u"حساب"_s, QString(), QString()}},
        {"a detail account of the standard chart",
         {1, 4, 8, 13},
         u"1001000200001"_s,
         4,
         {u"1"_s, u"1001"_s, u"10010002"_s, u"1001000200001"_s},
         {u"موجودي نقد و بانک"_s, u"بانک ها"_s, u"حساب"_s}},
        {"a detail account of a chart of other lengths",
         {2, 5, 9, 12},
         u"120010003007"_s,
         4,
         {u"12"_s, u"12001"_s, u"120010003"_s, u"120010003007"_s},
         {u"جاري"_s, u"بانک مرکزي"_s, u"حساب"_s}},
        {"a subsidiary whose general has no account",
         {1, 4, 8, 13},
         u"70010001"_s,
         3,
         {u"7"_s, u"?"_s, u"70010001"_s, QString()},
         {u"?"_s, u"حساب"_s, QString()}},
        {"a group",
         {1, 4, 8, 13},
         u"1"_s,
         1,
         {u"1"_s, QString(), QString(), QString()},
         {QString(), QString(), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server::accounts::LevelLengths lengths;
        lengths.len = c.lengths;
        const AccountBookLabels l = accountBookLabels(lengths, c.code, u"حساب"_s, c.level, nameOf);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            if (c.codes[i] == u"?"_s) {
                EXPECT_FALSE(l.code[i].has_value());
                EXPECT_FALSE(l.cleared[i]);
            } else if (c.codes[i].isNull()) {
                EXPECT_TRUE(l.cleared[i]);
            } else {
                // value_or turns a missing code into "-", so the failure shows as a plain mismatch
                // and an empty optional is never dereferenced.
                EXPECT_EQ(l.code[i].value_or(u"-"_s), c.codes[i]);
            }
            // The names list starts at level 2, so the name of level i is at i - 1 and the group
            // level has no entry to compare.
            if (i == 0)
                continue;
            // A null expected name is not checked at all here; that the label is emptied is
            // covered by the cleared flag above.
            if (c.names[i - 1] == u"?"_s)
                EXPECT_FALSE(l.name[i].has_value());
            else if (!c.names[i - 1].isNull())
                EXPECT_EQ(l.name[i].value_or(u"-"_s), c.names[i - 1]);
        }
    }
}

class AccountBookFormTest : public AccountsFormFixture
{
protected:
    // The base set-up runs first because the lines below write through db(). The rights are a
    // global, so they start from none here and a test grants what it needs before it makes its
    // form.
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        CurrentAccess = TAccess();
        // The bank account holds all the movements the books are checked against. 1101 is added
        // with 11010001 below it so that one code is the beginning of another, and neither gets a
        // voucher line, which makes 1101 the empty book of the printing test.
        addBookAccount(db(), kBookBank, u"بانک ملت"_s, 4, u"10010002"_s);
        addBookAccount(db(), u"1101"_s, u"سرمايه گذاري"_s, 2, u"1"_s);
        addBookAccount(db(), u"11010001"_s, u"سپرده ها"_s, 3, u"1101"_s);
        // A detail whose code is longer than the level's: it must never be summed.
        addBookAccount(db(), u"10010002000019"_s, u"کد نادرست"_s, 4, u"10010002"_s);
        // Before the range 100 in; in the range (1404/01/12..1404/02/10) a deposit, a fee and a cheque;
        // a deposit after it; and a line of another account beside the bank's.
        addBookVoucher(db(), 1, 1, u"2025-03-25"_s, u"1404/01/05"_s,
                       {{"1001000200001", "100", nullptr, "آورده"}, {"30010001", nullptr, "100"}});
        // Each voucher balances. For the bank account the range holds 40 in, then 3 and 20 out, so
        // an opening balance of 100 closes at 100 + 40 - 3 - 20 = 117. Changing an amount here
        // changes the expected sums in several tests.
        addBookVoucher(db(), 2, 2, u"2025-04-05"_s, u"1404/01/16"_s,
                       {{"1001000200001", "40", nullptr, "واريز"}, {"20010001", nullptr, "40", "انتقال"}});
        addBookVoucher(db(), 3, 3, u"2025-04-10"_s, u"1404/01/21"_s,
                       {{"1001000200001", nullptr, "3", "کارمزد بانک"},
                        {"1001000200001", nullptr, "20", "چک 12"},
                        {"60010001", "23", nullptr, "هزينه"}});
        addBookVoucher(db(), 4, 4, u"2025-05-10"_s, u"1404/02/20"_s,
                       {{"1001000200001", "9", nullptr, "واريز بعدي"}, {"30010001", nullptr, "9"}});
    }
    void TearDown() override
    {
        // The operation registered by the drill-down test captures that test's local variables by
        // reference, so it must not stay registered after the test. The rights are reset as well,
        // or they would carry over to whatever test runs next in the process.
        UnregisterForm(u"OpenVoucherFromReport"_s);
        CurrentAccess = TAccess();
        AccountsFormFixture::TearDown();
    }
    std::unique_ptr<TFRepDaftarHesab> form(const QString& user = u"5001"_s)
    {
        // The form is shown before it is returned because FormInit only takes effect on a shown
        // form. The caller owns it, and it is destroyed at the end of the caller's scope.
        auto f = std::make_unique<TFRepDaftarHesab>(&conn, user, nullptr);
        f->resize(1100, 760);
        f->show();
        return f;
    }
    // Chooses `code` through FormInit and confirms the range.
    void open(TFRepDaftarHesab& f, const QString& code, const QString& search = QString())
    {
        // The order matters: FormInit reads SelectedAccCode and brings up the date panel, and
        // SearchOptionOk then computes the book from the edits. A failed ASSERT leaves only this
        // helper, so the calling test goes on and may report follow-up failures.
        f.SelectedAccCode = code;
        f.FormInit();
        ASSERT_TRUE(f.PSearchOption->isVisible());
        f.AzEdit->setText(u"1404/01/12"_s);
        f.TaEdit->setText(u"1404/02/10"_s);
        f.Edit1->setText(search);
        ASSERT_TRUE(f.SearchOptionOk());
    }
    static QStringList notes(const TFRepDaftarHesab& f)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().value(r, u"NOTE"_s).toString();
        return out;
    }
    // The server's marks of every line, "code note=mark", in key order.
    QStringList marks()
    {
        // Ordering by ID gives each line a fixed index in the list: the two lines of voucher 1 are
        // 0 and 1, and the deposit of voucher 2 is 2. BulkMarking relies on that index.
        QStringList out;
        for (const engine::Row& row :
             db().query(uR"sql(SELECT Acc_Code, NOTE, RecVerify FROM Sanad ORDER BY ID)sql"_s).rows)
            out << row[0].toString() + u" "_s + row[1].toString() + u"="_s + row[2].toString();
        return out;
    }
    int bankMark(const QString& note)
    {
        return db()
            .scalar(uR"sql(SELECT RecVerify FROM Sanad WHERE Acc_Code = :C AND NOTE = :N)sql"_s,
                    {{u"C"_s, kBookBank}, {u"N"_s, note}})
            .toInt();
    }
    static void tick(TFRepDaftarHesab& f, int row, bool on)
    {
        // The tick goes through the model with the check role on column 0, and the assertion fails
        // if the model refuses it, as it does for a book without marks.
        ASSERT_TRUE(
            f.rows().setData(f.rows().index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }

    // An answer must be queued before the call that opens the dialog. The list of shown dialogs
    // grows through the whole test, so checks look at the last text or compare counts.
    testsupport::ScriptedDialogs dialogs;
};

TEST_P(AccountBookFormTest, FormInitChoosesTheFirstAccountInCodeOrderOrRefuses)
{
    const struct {
        const char* what;
        QString user;
        QString code;
        // Only whether this is null matters. The word "refused" is never compared; the shown text
        // is checked against kBookRefused.
        const char* message; // nullptr: none
        int level;           // chosen level; 0 none
        QString general;     // LbCodeKoll afterwards
    } cases[] = {
        {"1101 beside 11010001", u"5001"_s, u"1101"_s, nullptr, 2, u"1101"_s},
        {"a detail code", u"5001"_s, kBookBank, nullptr, 4, u"1001"_s},
        {"empty", u"5001"_s, QString(), nullptr, 0, QString()},
        {"a code the user may not see", u"5003"_s, u"30010001"_s, "refused", 0, QString()},
        {"a code longer than its level's", u"5001"_s, u"10010002000019"_s, "refused", 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = form(c.user);
        ASSERT_TRUE(f->P_code->isVisible()) << "the list opens with the form";
        if (c.message)
            dialogs.answer(MrOk);
        // The count is taken per case because the cases share one dialog list. Comparing with it
        // proves that a refusal shows exactly one message and that an accepted or empty code shows
        // none.
        const std::size_t before = dialogs.shown().size();
        f->SelectedAccCode = c.code;
        f->FormInit();
        EXPECT_EQ(dialogs.shown().size(), before + (c.message ? 1 : 0));
        if (c.message)
            EXPECT_EQ(texts(dialogs).last(), kBookRefused);
        EXPECT_EQ(f->chosenLevel(), c.level);
        EXPECT_EQ(f->LbCodeKoll->text(), c.general);
        // Level 0 means nothing was chosen. An empty code ends here without a message, while a
        // forbidden or overlong code ends here after one; in both the date panel must stay hidden.
        if (c.level == 0) {
            EXPECT_TRUE(f->P_code->isVisible()) << "the list stays or opens again";
            EXPECT_FALSE(f->PSearchOption->isVisible());
            continue;
        }
        EXPECT_FALSE(f->P_code->isVisible());
        EXPECT_TRUE(f->PSearchOption->isVisible());
        // Both codes that get this far begin with 1, so a single expected group serves them.
        EXPECT_EQ(f->LbCodeGoroh->text(), u"1"_s);
    }
    // The detail choice names its parents.
    auto f = form();
    f->SelectedAccCode = kBookBank;
    f->FormInit();
    EXPECT_EQ(f->LbCodeMoein->text(), u"10010002"_s);
    EXPECT_EQ(f->LbNameMoein->text(), u"بانک ها - حساب جاري"_s);
    EXPECT_EQ(f->LbNameKoll->text(), u"موجودي نقد و بانک"_s);
    EXPECT_EQ(f->LbNameTafzil->text(), u"بانک ملت"_s);
    EXPECT_TRUE(f->Edit1->isEnabled()) << "the search applies to a detail account";

    // Before the showing FormInit waits for the list.
    TFRepDaftarHesab later(&conn, u"5001"_s, nullptr);
    later.SelectedAccCode = u"1101"_s;
    later.FormInit();
    EXPECT_EQ(later.chosenLevel(), 0);
    later.resize(1100, 760);
    // Showing the form completes the choice by itself: FormInit is not called again, yet the level
    // goes from 0 to 2.
    later.show();
    EXPECT_EQ(later.chosenLevel(), 2);
    EXPECT_TRUE(later.PSearchOption->isVisible());
}

TEST_P(AccountBookFormTest, TheListHoldsEveryLevelTheUserMaySeeWithParentAndLevelNames)
{
    // An empty list of codes means every row, which is how the restricted user's whole list is
    // compared. A row reads "code level/parent name", so a group, having no parent, ends in the
    // slash.
    const auto listed = [](const TFRepDaftarHesab& f, const QStringList& codes) {
        const gridkit::PickerRows& list = *f.P_code->rows();
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r) {
            const QString code = list.value(r, u"Acc_Code"_s).toString();
            if (codes.isEmpty() || codes.contains(code))
                out << code + u" "_s + list.value(r, u"Lvl"_s).toString() + u"/"_s +
                           list.value(r, u"P_Name"_s).toString();
        }
        return out;
    };
    auto f = form();
    EXPECT_EQ(listed(*f, {u"1"_s, u"1001"_s, u"10010002"_s, kBookBank}),
              (QStringList{u"1 گروه/"_s, u"1001 کــل/دارايي ها"_s, u"10010002 معين/موجودي نقد و بانک"_s,
                           kBookBank + u" تفصيل/بانک ها - حساب جاري"_s}));
    EXPECT_FALSE(f->P_code->List->isColumnHidden(2));
    EXPECT_FALSE(f->P_code->List->isColumnHidden(3));
    // The temporary form lives until the end of the full expression, so the reference handed to
    // the lambda stays valid during the call.
    EXPECT_EQ(listed(*form(u"5003"_s), {}), (QStringList{u"1 گروه/"_s, u"2 گروه/"_s}));

    // Cancelling leaves the form usable, the focus on its back button.
    f->activateWindow();
    // With the list open, Back closes only the list. With the date panel open it closes the form,
    // which the last test checks.
    f->Back();
    EXPECT_FALSE(f->P_code->isVisible());
    EXPECT_TRUE(f->cxGrid1->isEnabled());
    // The second condition lets the test pass where the platform does not activate the window and
    // no widget has the focus.
    EXPECT_TRUE(f->BtnBack->hasFocus() || QApplication::focusWidget() == nullptr);
    // F6 while the list is open moves to the date panel.
    f->openAccountPanel();
    f->openDates();
    EXPECT_FALSE(f->P_code->isVisible());
    EXPECT_TRUE(f->PSearchOption->isVisible());
}

TEST_P(AccountBookFormTest, OnlyADetailBookEnablesTheReconciliationPage)
{
    // The right is granted here so that a closed page can only come from the level of the account,
    // not from a missing right.
    CurrentAccess.FVerify_Bank = true;
    const struct {
        const char* what;
        QString code;
        int lines;
        bool page;
    } cases[] = {{"a general account", u"1001"_s, 3, false},
                 {"a subsidiary account", u"10010002"_s, 3, false},
                 {"a detail account", kBookBank, 3, true}};
    auto f = form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->openAccountPanel();
        open(*f, c.code);
        // All three books have the same lines, since the bank account lies below both 1001 and
        // 10010002 and no other account below them has movements.
        EXPECT_EQ(f->rows().rowCount(), c.lines);
        EXPECT_EQ(f->cxPageControl1->isTabEnabled(1), c.page);
        EXPECT_EQ(f->cxPageControl1->currentIndex(), 0);
        EXPECT_EQ(f->Button3->isEnabled(), c.page);
        // A book without marks offers nothing to tick.
        EXPECT_EQ(bool(f->rows().flags(f->rows().index(0, 0)) & Qt::ItemIsUserCheckable), c.page);
        // setData returns whether the tick was accepted, so it must agree with the flag checked
        // above. An accepted tick then counts as unsaved.
        EXPECT_EQ(f->rows().setData(f->rows().index(0, 0), Qt::Checked, Qt::CheckStateRole), c.page);
        // Without this the accepted tick would bring up the question about unsaved ticks, for
        // which no answer is queued.
        f->rows().dropTicks();
    }
    // These values belong to the last book of the loop, the detail account. The 100 is the deposit
    // of 1404/01/05, before the range, and the 117 adds the three lines of the range to it.
    EXPECT_EQ(f->EdBedehAzGhabl->text(), u"100"_s);
    EXPECT_EQ(f->LaTash->text(), u"بد"_s);
    EXPECT_EQ(f->M_Type, 0);
    EXPECT_EQ(f->EdMandeh->text(), u"117"_s);
    EXPECT_EQ(f->Label22->text(), u"بدهکار"_s);
    // The selected rows' sums.
    f->cxGrid1->selectionModel()->select(f->rows().index(0, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Select without Clear adds the second row to the first. The sums are then 40 debit and 3
    // credit, difference 37, while the 20 of the unselected cheque stays out.
    f->cxGrid1->selectionModel()->select(f->rows().index(1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(f->SelectedBede->text(), u"40"_s);
    EXPECT_EQ(f->SelectedBestan->text(), u"3"_s);
    EXPECT_EQ(f->SelectedMande->text(), u"37"_s);
}

TEST_P(AccountBookFormTest, TheSwitchNeedsTheRightAndShowsTheColumn)
{
    {
        auto f = form();
        open(*f, kBookBank);
        EXPECT_FALSE(f->cxCheckBox1->isChecked());
        EXPECT_TRUE(f->cxGrid1->isColumnHidden(0));
        EXPECT_FALSE(f->PConfilit->isEnabled());
        dialogs.answer(MrOk);
        // Without the right the click is answered by a message. The switch keeps its tick, so its
        // state alone does not tell whether marking is possible; the column, the panel and the
        // item flags do.
        f->cxCheckBox1->setChecked(true);
        EXPECT_EQ(texts(dialogs).last(), NoPermissionText());
        EXPECT_TRUE(f->cxCheckBox1->isChecked()) << "the switch stays ticked";
        EXPECT_TRUE(f->cxGrid1->isColumnHidden(0));
        EXPECT_FALSE(f->PConfilit->isEnabled());
        EXPECT_FALSE(f->rows().flags(f->rows().index(0, 0)) & Qt::ItemIsUserCheckable);
    }
    // The first form is gone with its block before the right is granted. A new form then opens its
    // book with the switch already ticked.
    CurrentAccess.FVerify_Bank = true;
    auto f = form();
    open(*f, kBookBank);
    EXPECT_TRUE(f->cxCheckBox1->isChecked());
    EXPECT_FALSE(f->cxGrid1->isColumnHidden(0));
    EXPECT_TRUE(f->PConfilit->isEnabled());
    EXPECT_TRUE(f->rows().flags(f->rows().index(0, 0)) & Qt::ItemIsUserCheckable);
    f->cxCheckBox1->setChecked(false);
    EXPECT_TRUE(f->cxGrid1->isColumnHidden(0));
    EXPECT_FALSE(f->PConfilit->isEnabled());
}

TEST_P(AccountBookFormTest, BulkMarkingAnUnreconciledBookMarksExactlyItsLines)
{
    CurrentAccess.FVerify_Bank = true;
    auto f = form();
    f->DisplayKind[1]->setChecked(true);
    EXPECT_EQ(f->ViewVerifyKind, TFRepDaftarHesab::Vvk_NotVerified);
    // The search text also matches the note of the deposit of 1404/02/20. Only the end of the
    // range keeps that line out, so the comparison of marks below would show a bulk update that
    // ignored the dates.
    open(*f, kBookBank, u"واريز"_s);
    ASSERT_EQ(notes(*f), QStringList{u"واريز"_s}) << "the range and the search narrow the book";
    const QStringList before = marks();

    // Choosing the item stores the mark and computes the book again. The marked line no longer
    // fits the unreconciled view, so no rows are left.
    f->BulkMark[0]->setChecked(true);
    EXPECT_TRUE(f->rows().rowCount() == 0) << "the recomputed unreconciled book is empty";
    QStringList expected = before;
    expected[2] = u"1001000200001 واريز=1"_s;
    EXPECT_EQ(marks(), expected) << "the deposit after the range and the other lines are untouched";

    // Choosing the same item again marks nothing; the other item in between makes it a choice again.
    db().exec(uR"sql(UPDATE Sanad SET RecVerify = 0)sql"_s);
    f->refreshView();
    ASSERT_EQ(notes(*f), QStringList{u"واريز"_s});
    // setChecked on a radio button that is already checked emits no signal, so nothing is stored
    // and the mark stays 0. Choosing the other item unchecks this one, and the next choice is a
    // change again.
    f->BulkMark[0]->setChecked(true);
    EXPECT_EQ(bankMark(u"واريز"_s), 0);
    f->BulkMark[1]->setChecked(true);
    EXPECT_EQ(bankMark(u"واريز"_s), 0);
    ASSERT_EQ(notes(*f), QStringList{u"واريز"_s});
    f->BulkMark[0]->setChecked(true);
    EXPECT_EQ(marks(), expected);
    EXPECT_EQ(f->rows().rowCount(), 0);
}

TEST_P(AccountBookFormTest, TicksAreStoredByTheButtonAndComeBackAfterF5)
{
    CurrentAccess.FVerify_Bank = true;
    auto f = form();
    open(*f, kBookBank);
    ASSERT_EQ(notes(*f), (QStringList{u"واريز"_s, u"کارمزد بانک"_s, u"چک 12"_s}));
    EXPECT_FALSE(f->Button2->isEnabled());
    tick(*f, 0, true);
    tick(*f, 2, true);
    EXPECT_TRUE(f->Button2->isEnabled());
    // Unticking and ticking again must end as one tick: the cheque is stored as 1.
    tick(*f, 2, false);
    tick(*f, 2, true);
    f->cxGrid1->setCurrentIndex(f->rows().index(0, 1));
    f->Button2->click();
    EXPECT_FALSE(f->Button2->isEnabled());
    EXPECT_EQ(bankMark(u"واريز"_s), 1);
    EXPECT_EQ(bankMark(u"کارمزد بانک"_s), 0);
    EXPECT_EQ(bankMark(u"چک 12"_s), 1);
    EXPECT_EQ(f->cxGrid1->currentIndex().row(), 0) << "the cursor returns to the same line";
    // Computing the book again reads the marks back from the server. The ticks were saved before,
    // so no question may appear, which the empty dialog list confirms.
    ASSERT_TRUE(f->SearchOptionOk());
    EXPECT_TRUE(f->rows().checked(0, u"RecVerify"_s));
    EXPECT_FALSE(f->rows().checked(1, u"RecVerify"_s));
    EXPECT_TRUE(f->rows().checked(2, u"RecVerify"_s));
    EXPECT_TRUE(texts(dialogs).isEmpty());

    // Unticking and Ctrl+S's button store the unmark too; the reconciled view shows the one left.
    tick(*f, 0, false);
    f->Button2->click();
    f->DisplayKind[2]->setChecked(true);
    f->refreshView();
    EXPECT_EQ(notes(*f), QStringList{u"چک 12"_s});
}

TEST_P(AccountBookFormTest, UnsavedTicksAreAskedAboutBeforeTheyAreReplaced)
{
    CurrentAccess.FVerify_Bank = true;
    const struct {
        const char* what;
        int answer;
        int stored; // the fee's mark afterwards
    } cases[] = {{"No keeps the server's marks", MrNo, 0}, {"Yes stores the ticks", MrYes, 1}};
    // Each case clears the marks and makes a new form, so the mark found afterwards comes only
    // from the answer given in that case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(uR"sql(UPDATE Sanad SET RecVerify = 0)sql"_s);
        auto f = form();
        open(*f, kBookBank);
        tick(*f, 1, true);
        dialogs.answer(c.answer);
        ASSERT_TRUE(f->SearchOptionOk()); // F5
        EXPECT_EQ(texts(dialogs).last(), kBookTicksQuestion);
        EXPECT_EQ(bankMark(u"کارمزد بانک"_s), c.stored);
        // After either answer the book shows what the server holds: with No the tick disappears,
        // with Yes it comes back as a stored mark. In both cases nothing is left unsaved.
        EXPECT_EQ(f->rows().checked(1, u"RecVerify"_s), c.stored == 1);
        EXPECT_FALSE(f->rows().hasTicks());
    }
    // Another account and closing ask too.
    db().exec(uR"sql(UPDATE Sanad SET RecVerify = 0)sql"_s);
    auto f = form();
    open(*f, kBookBank);
    tick(*f, 0, true);
    // One answer covers the whole change of account. When FormInit returns for 1001, the tick made
    // in the bank book must already be stored.
    dialogs.answer(MrYes);
    f->openAccountPanel();
    f->SelectedAccCode = u"1001"_s;
    f->FormInit();
    EXPECT_EQ(bankMark(u"واريز"_s), 1);
    open(*f, kBookBank);
    tick(*f, 2, true);
    dialogs.answer(MrNo);
    f->close();
    EXPECT_EQ(texts(dialogs).last(), kBookTicksQuestion);
    EXPECT_EQ(bankMark(u"چک 12"_s), 0);
}

TEST_P(AccountBookFormTest, ASaveOfARemovedLineChangesNothingAndSaysSo)
{
    CurrentAccess.FVerify_Bank = true;
    auto f = form();
    open(*f, kBookBank);
    const QStringList before = marks();
    // The line is deleted behind the form's back, after its book was computed, so the form still
    // holds three rows while the server has only two of them.
    db().exec(uR"sql(DELETE FROM Sanad WHERE NOTE = 'چک 12')sql"_s);
    const QStringList afterRemoval = marks();
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->SaveVerifyStatus(true, true));
    EXPECT_EQ(texts(dialogs).size(), 1);
    // The save is all or nothing: the two lines that still exist must not be marked when the third
    // is missing. The size check after it proves that the DELETE really removed one line.
    EXPECT_EQ(marks(), afterRemoval);
    EXPECT_EQ(afterRemoval.size(), before.size() - 1);
    EXPECT_EQ(f->rows().rowCount(), 3) << "the book stays as computed";
}

TEST_P(AccountBookFormTest, UntickedLinesAreColouredUnderEveryLineAndTheKindSwitchesItOff)
{
    CurrentAccess.FVerify_Bank = true;
    // The deposit is marked before the form reads the book, so row 0 starts reconciled and rows 1
    // and 2 do not. With colouring on, row 0 is white and row 1 gets the colour.
    db().exec(uR"sql(UPDATE Sanad SET RecVerify = 1 WHERE NOTE = 'واريز')sql"_s);
    auto f = form();
    open(*f, kBookBank);
    EXPECT_FALSE(f->balanceBackground(0).has_value());
    f->CheckBox1->setChecked(true);
    ASSERT_TRUE(f->checkItemColor());
    EXPECT_EQ(f->balanceBackground(0), QColor(Qt::white));
    EXPECT_EQ(f->balanceBackground(1), QColor(0xE4, 0xCA, 0xFF));
    tick(*f, 1, true);
    EXPECT_EQ(f->balanceBackground(1), QColor(Qt::white)) << "a tick counts before it is stored";
    f->DisplayKind[1]->setChecked(true);
    EXPECT_FALSE(f->checkItemColor());
    EXPECT_FALSE(f->CheckBox1->isChecked());
    // isHidden tells whether the box itself was hidden. isVisible would also be false when only a
    // parent is not shown.
    EXPECT_TRUE(f->CheckBox1->isHidden());
    EXPECT_FALSE(f->balanceBackground(1).has_value());
    f->DisplayKind[0]->setChecked(true);
    EXPECT_FALSE(f->CheckBox1->isHidden());
}

TEST_P(AccountBookFormTest, PrintingByLevelAnEmptyBookAndTheDrillDownToTheMainVouchers)
{
    auto f = form();
    f->Sanad_Kind = 2;
    f->SelectedAccCode = u"1101"_s;
    f->FormInit();
    f->AzEdit->setText(u"1404/01/12"_s);
    f->TaEdit->setText(u"1404/02/10"_s);
    ASSERT_TRUE(f->SearchOptionOk());
    ASSERT_EQ(f->rows().rowCount(), 0);
    dialogs.answer(MrOk);
    f->openDates(); // marks the choices changed
    f->closeDatePanel();
    f->Print();
    EXPECT_EQ(texts(dialogs).last(), report::NothingToPrintText());
    EXPECT_TRUE(f->TEST_MOD) << "an empty book is refused before anything is computed";

    // The bank book is computed under kind 1 and the kind is changed to 2 only afterwards, just
    // before the drill-down.
    f->Sanad_Kind = 1;
    f->openAccountPanel();
    open(*f, kBookBank);
    f->Sanad_Kind = 2;
    QVariantList asked;
    RegisterFormOperation(u"OpenVoucherFromReport"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    f->cxGrid1->setCurrentIndex(f->rows().index(2, 1));
    f->DrillDown();
    // Row 2 is the cheque, the second bank line of voucher 3, hence the 3. The first argument is 1
    // although Sanad_Kind is 2 at that moment.
    EXPECT_EQ(asked, (QVariantList{1, 3}));
}

// Exposes the print job the book prepares.
class AccountBookPrintProbe : public TFRepDaftarHesab
{
public:
    using TFRepDaftarHesab::TFRepDaftarHesab;
    // Every call fills a new job, so nothing from the previous account's level can remain in the
    // one being checked.
    report::TemplatePrintJob job()
    {
        report::TemplatePrintJob j;
        preparePrint(j);
        return j;
    }
};

TEST_P(AccountBookFormTest, EachLevelPrintsWithItsOwnTemplate)
{
    const struct {
        const char* what;
        QString code;
        const char* base;
        const char* dataSet;
        const char* nameObject;
        QString name;
        int lines;
    } cases[] = {
        {"a group", u"1"_s, "Rep_Goroh", "Goroh", "GHName", u"دارايي ها"_s, 3},
        {"a general account", u"1001"_s, "Rep_Koll", "KOL", "KName", u"موجودي نقد و بانک"_s, 3},
        {"a subsidiary account", u"10010002"_s, "Rep_Moien", "Moien", "MName", u"بانک ها - حساب جاري"_s, 3},
        {"a detail account", kBookBank, "Rep_Tafzil", "Tafzil", "TName", u"بانک ملت"_s, 3},
    };
    // The fixture's form() makes the base class, so the probe is built here and has to be sized
    // and shown by hand. One form serves all levels, which also checks that a later choice
    // replaces the earlier template.
    AccountBookPrintProbe f(&conn, u"5001"_s, nullptr);
    f.resize(1100, 760);
    f.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(f, c.code);
        const report::TemplatePrintJob job = f.job();
        EXPECT_EQ(job.baseReport, QString::fromLatin1(c.base));
        // Starting at -1 separates a data set that is missing under the expected name from one
        // that is bound but has no rows.
        int bound = -1;
        for (const auto& set : job.dataSets)
            if (set.name == QString::fromLatin1(c.dataSet))
                bound = int(set.rows.rowCount());
        EXPECT_EQ(bound, c.lines);
        EXPECT_EQ(job.objectTexts.value(QString::fromLatin1(c.nameObject)).toString(), c.name);
        // The opening balance is 100 at every level, because the earlier deposit lies below each
        // of the four accounts and its counter line, 30010001, below none of them.
        EXPECT_EQ(job.variables.value(u"BED_GHABL"_s).value<Currency>(), Currency::fromUnits(100));
        f.openAccountPanel();
    }
}

TEST_P(AccountBookFormTest, EscClosesTheFormAlsoWhileTheDatePanelIsShown)
{
    auto f = form();
    f->SelectedAccCode = kBookBank;
    f->FormInit();
    ASSERT_TRUE(f->PSearchOption->isVisible());
    f->Back();
    // The form is only closed, not destroyed: the unique_ptr still owns it, so asking for its
    // visibility is valid.
    EXPECT_FALSE(f->isVisible());
}

// TEST_P bodies run only for a suite that is instantiated, so the tests above depend on this line.
// The label test is a plain TEST and runs without it.
OUTLET_ON_FORM_ENGINES(AccountBookFormTest);

} // namespace
