// The voucher editor: creation by each opener, loading and navigation, line filters and orders,
// finalising, closing, the read-only rule of a closed year, and a screenshot of a fixture voucher.
#include "USanadTestFixture.h"

#include "core/data/OptionReaders.h"
#include "core/ui/GridFooter.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/YearVouchers.h"
#include "server/engine/ProcedureRegistry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

using namespace sanadtest;

namespace
{

// Compared as a whole, so the carriage return inside it is part of the expected message.
const QString kEmptyLastText = u"آخرين سند شما خالي است.\rبهتر است داده هاي خود را در آن وارد نموده و از آن "
                               "استفاده نماييد"_s;

// Unlike the suites for commands and the panel, this one opens no editor in advance. The tests
// vary the opener, the rights and the state of the year, and these have to be in place before the
// editor is made.
class USanadTest : public SanadFixture
{
protected:
    // One debit and one credit of the same amount, so the voucher can be finalised and closed
    // without the unbalanced question.
    QVector<Line> balanced(qint64 amount = units(1000))
    {
        return {{kCash, 0, amount, u"دريافت"_s}, {kSales, 1, amount, u"فروش"_s}};
    }
};

// Which opener asks what, and which voucher the editor comes up on.
TEST_P(USanadTest, CreationByOpenerAndLastVoucher)
{
    struct Case {
        const char* what;
        int existing;  // 0 none, 1 an empty last voucher, 2 a last voucher with amounts
        bool onNumber; // opened by another form on the first voucher
        QString actType;
        int answer; // the new-voucher question's answer, 0 when no question is expected
        QStringList messages;
        int headersAdded;
        bool searchShown; // the voucher search button
    } cases[] = {
        {"year without headers", 0, false, u"New_Sanad"_s, 0, {}, 1, false},
        {"empty last voucher", 1, false, u"New_Sanad"_s, 0, {kEmptyLastText}, 0, false},
        {"last voucher with amounts, yes", 2, false, u"New_Sanad"_s, MrYes, {}, 1, false},
        {"last voucher with amounts, no", 2, false, u"New_Sanad"_s, MrNo, {}, 0, false},
        {"editing opener", 2, false, u"Edit_Sanad"_s, 0, {}, 0, true},
        {"opener with a number", 2, true, u"New_Sanad"_s, 0, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty year. The account totals are zeroed along with the lines
        // they were built from, so nothing carries over from the case before.
        db().exec(uR"sql(DELETE FROM Sanad)sql"_s);
        db().exec(uR"sql(DELETE FROM HeadS)sql"_s);
        db().exec(uR"sql(UPDATE Accounting_Code SET Bedeh = 0, Bestan = 0)sql"_s);
        qint64 first = 0;
        // Where vouchers exist there are always two: a balanced first one for the opener with a
        // number, and a last one that is either empty or holds 5 on each side.
        if (c.existing > 0) {
            first = voucher(balanced());
            voucher(c.existing == 2 ? balanced(units(5)) : QVector<Line>{});
        }
        const qint64 before = headerCount();
        testsupport::ScriptedDialogs dialogs;
        // Answers are used in the order they are queued: first the plain messages, then the
        // new-voucher question if the case expects one.
        for (int i = 0; i < c.messages.size(); ++i)
            dialogs.answer(MrOk);
        if (c.answer)
            dialogs.answer(c.answer);
        std::unique_ptr<TFSanad> f;
        if (c.onNumber) {
            f = openOnNumber(first);
        } else {
            f = std::make_unique<TFSanad>(FDM1->MSConnection1, CurrentUserCode);
            // Act_Type has to be set before Show_Form, which decides by it whether to offer a new
            // voucher.
            f->Act_Type = c.actType;
            f->Show_Form();
        }
        // Only the leading messages are compared; the wording of the new-voucher question is not
        // checked.
        EXPECT_EQ(texts(dialogs).mid(0, c.messages.size()), c.messages);
        EXPECT_EQ(headerCount() - before, c.headersAdded);
        // Read after the editor has opened, so where a header was added this is the new one.
        const qint64 newest = scalar(uR"sql(SELECT MAX(M_Num) FROM HeadS)sql"_s);
        EXPECT_EQ(f->H_M_Num, c.onNumber ? first : newest);
        EXPECT_EQ(f->SEdit1->text(), QString::number(f->H_M_Num));
        EXPECT_EQ(f->H_A_Num, aNumOf(f->H_M_Num));
        // isHidden reports whether the button itself was hidden, which can be told even if the
        // form is not on screen.
        EXPECT_EQ(!f->SpeedButton2->isHidden(), c.searchShown);
    }
}

TEST_P(USanadTest, LoadingByNumberShowsTheHeaderAndItsLines)
{
    // Deliberately out of balance: debit 1500 against credit 1000 leaves the 500 shown as the
    // difference below.
    const qint64 m = voucher({{kCash, 0, units(1500)}, {kSales, 1, units(1000)}});
    db().exec(uR"sql(UPDATE HeadS SET Note = :N WHERE M_Num = :M)sql"_s,
              {{u"N"_s, u"سند فروش روز"_s}, {u"M"_s, m}});
    auto f = openOnNumber(m);
    EXPECT_EQ(f->lineCount(), 2);
    EXPECT_EQ(f->EdBedeh->value(), Currency::fromUnits(1500));
    EXPECT_EQ(f->EdBestan->value(), Currency::fromUnits(1000));
    EXPECT_EQ(f->cxCurrencyEdit1->value(), Currency::fromUnits(500));
    EXPECT_FALSE(f->cxLabel4->isHidden()) << "the credit side must grow";
    EXPECT_TRUE(f->cxLabel1->isHidden());
    EXPECT_FALSE(f->CheckBox1);
    EXPECT_EQ(f->Edit1->text(), u"1404/01/01"_s);
    EXPECT_EQ(f->cxBlobEdit1->toPlainText(), u"سند فروش روز"_s);
    // Debit lines first, by account.
    EXPECT_EQ(f->Lines->value(0, u"Acc_Code"_s).toString(), kCash);
    // Column 17 shows how the line was made; this text marks a manual one.
    EXPECT_EQ(f->Lines->data(f->Lines->index(0, 17)).toString(), u"دستي"_s);
    EXPECT_EQ(f->LbGrohName->text(), u"دارايي ها"_s);
    EXPECT_EQ(f->LbTafzilName->toolTip(), f->LbTafzilName->text());

    // An unknown number keeps the voucher and says so.
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // No voucher has the number 777. The failed load must leave the header and both lines of the
    // current voucher in place.
    f->SEdit1->setText(u"777"_s);
    press(f->SEdit1, Qt::Key_Return);
    EXPECT_EQ(texts(dialogs), QStringList{TFSanad::NotFoundText()});
    EXPECT_EQ(f->H_M_Num, m);
    EXPECT_EQ(f->lineCount(), 2);
}

TEST_P(USanadTest, TheVoucherShownHoldsRenumberingBackUntilTheEditorCloses)
{
    const qint64 m = voucher({{kCash, 0, units(1500)}, {kSales, 1, units(1500)}});
    {
        // The inner block sets the editor's lifetime. While it exists SortSanad answers with a
        // negative value; once the block ends and the editor is destroyed, the same call succeeds.
        auto f = openOnNumber(m);
        ASSERT_EQ(f->H_M_Num, m);
        EXPECT_LT(db().call(u"SortSanad;1"_s).returnValue, 0);
    }
    EXPECT_GT(db().call(u"SortSanad;1"_s).returnValue, 0);
}

TEST_P(USanadTest, NavigationStaysAtBothEndsAndJumpsToTheLastFromAnUnknownNumber)
{
    // Created first, so the opening voucher takes number 1. Navigation must skip it, which is why
    // going back from the first ordinary voucher stays there.
    ASSERT_EQ(db().call(u"CR_Heads_BeginYear;1"_s).returnValue, server::accounts::OpeningCreated);
    const qint64 a = voucher();
    const qint64 b = voucher();
    const qint64 c = voucher();
    auto f = openOnNumber(b);
    struct Step {
        const char* what;
        // Navigation starts from the number in the box and not from the voucher shown. That is how
        // the steps can begin anywhere, even at a number that does not exist.
        QString box; // the number box's text before the step
        bool next;
        qint64 expected;
    } steps[] = {
        {"next", QString::number(b), true, c},
        {"next on the last", QString::number(c), true, c},
        {"previous", QString::number(b), false, a},
        {"previous on the first (the opening voucher is left out)", QString::number(a), false, a},
        {"unknown number", u"55"_s, false, c},
        {"opening voucher's number", u"1"_s, true, c},
        {"empty box", QString(), true, c},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // With 55, with the opening voucher's 1 or with an empty box there is no voucher to step
        // from, so either direction lands on the last one, c.
        f->SEdit1->setText(s.box);
        s.next ? f->NextVoucher() : f->PriorVoucher();
        EXPECT_EQ(f->H_M_Num, s.expected);
        EXPECT_EQ(f->SEdit1->text(), QString::number(s.expected));
    }
    // The keys of the number box and of the form.
    f->SEdit1->setText(QString::number(b));
    // Minus and plus in the number box act as previous and next: from b to a and back to b. Page
    // Down on the grid then goes on to c.
    press(f->SEdit1, Qt::Key_Minus, Qt::NoModifier, u"-"_s);
    EXPECT_EQ(f->H_M_Num, a);
    press(f->SEdit1, Qt::Key_Plus, Qt::NoModifier, u"+"_s);
    EXPECT_EQ(f->H_M_Num, b);
    press(f->DBGrid1, Qt::Key_PageDown);
    EXPECT_EQ(f->H_M_Num, c);
    press(f->SEdit1, Qt::Key_X, Qt::NoModifier, u"x"_s);
    EXPECT_EQ(f->SEdit1->text(), QString::number(c)) << "only digits are typed";
}

TEST_P(USanadTest, NavigationWithOneVoucherDoesNothing)
{
    const qint64 only = voucher();
    auto f = openOnNumber(only);
    // With several vouchers an unknown number jumps to the last one. With a single voucher the
    // step does nothing, and even the typed 42 stays in the box.
    f->SEdit1->setText(u"42"_s);
    f->NextVoucher();
    EXPECT_EQ(f->SEdit1->text(), u"42"_s);
    EXPECT_EQ(f->H_M_Num, only);
}

TEST_P(USanadTest, LineFiltersShowTheirTotalsAndOrdersFollowTheMenu)
{
    // Entered as sales, cash, bank, so that entry order differs from the default order and the two
    // can be told apart.
    const qint64 m = voucher({{kSales, 1, units(300)}, {kCash, 0, units(100)}, {kBank, 0, units(200)}});
    db().exec(uR"sql(UPDATE Sanad SET Auto_Create = 1 WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kBank}});
    auto f = openOnNumber(m);
    f->SetLineFilter(TFSanad::AutomaticLines);
    EXPECT_EQ(f->lineCount(), 1);
    EXPECT_EQ(f->EdBedeh->value(), Currency::fromUnits(200));
    EXPECT_EQ(f->EdBestan->value(), Currency());
    EXPECT_TRUE(f->MenuAutoLines->isChecked());
    f->SetLineFilter(TFSanad::ManualLines);
    EXPECT_EQ(f->lineCount(), 2);
    EXPECT_EQ(f->EdBedeh->value(), Currency::fromUnits(100));
    EXPECT_EQ(f->EdBestan->value(), Currency::fromUnits(300));
    f->SetLineFilter(TFSanad::AllLines);
    EXPECT_EQ(f->lineCount(), 3);
    EXPECT_EQ(f->EdBedeh->value(), Currency::fromUnits(300));
    EXPECT_EQ(*f->Footer->money(u"BEDEH"_s), Currency::fromUnits(300));

    QStringList byNature;
    for (int r = 0; r < 3; ++r)
        byNature << f->Lines->value(r, u"Acc_Code"_s).toString();
    // By default debit lines come before credit lines, each group by account. That puts cash and
    // bank ahead of sales, although sales was entered first.
    EXPECT_EQ(byNature, (QStringList{kCash, kBank, kSales}));
    f->MenuOrderEntry->trigger();
    QStringList byEntry;
    for (int r = 0; r < 3; ++r)
        byEntry << f->Lines->value(r, u"Acc_Code"_s).toString();
    EXPECT_EQ(byEntry, (QStringList{kSales, kCash, kBank}));
}

TEST_P(USanadTest, CompanySortOptionOrdersTheLinesWhenShown)
{
    const qint64 m = voucher({{kSales, 1, units(300)}, {kCash, 0, units(300)}});
    // Set before the editor opens, because the option is applied when the voucher is first shown.
    // "D" selects entry order, so sales comes before cash, the reverse of the default.
    CoOptions.Sanad_DefSort = u"D"_s;
    auto f = openOnNumber(m);
    EXPECT_EQ(f->Lines->value(0, u"Acc_Code"_s).toString(), kSales);
    EXPECT_TRUE(f->MenuOrderEntry->isChecked());
}

// Finalising: the newest voucher gets a fresh one after it, an older one brings the newest back, an
// unbalanced one and a read-only user are refused; each success writes its activity row.
TEST_P(USanadTest, FinalisingByVoucherAndRight)
{
    struct Case {
        const char* what;
        // Whether the voucher to be finalised is the last one. Otherwise a second, empty voucher
        // is made after it.
        bool newest;
        bool balancedLines;
        TAccessForms right;
        QStringList messages; // after the question, when it is asked
        bool asked;
        bool finalisedAfter;
        int headersAdded;
    } cases[] = {
        {"newest", true, true, TAccessForms::FullAccess, {}, true, true, 1},
        {"older", false, true, TAccessForms::FullAccess, {}, true, true, 0},
        {"unbalanced",
         true,
         false,
         TAccessForms::FullAccess,
         {u"اين سند تراز نمي باشد \r\nابتدا بايد سند را تراز نماييد"_s},
         false,
         false,
         0},
        {"read-only user",
         true,
         true,
         TAccessForms::ReadOnly,
         {TFSanad::NoEntryRightText()},
         false,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentAccess.FSanad = c.right;
        // The unbalanced case is off by a single unit, 1000 against 999, so even the smallest
        // whole difference has to be caught.
        QVector<Line> lines = {{kCash, 0, units(1000)},
                               {kSales, 1, c.balancedLines ? units(1000) : units(999)}};
        const qint64 target = voucher(lines);
        const qint64 newestBefore = c.newest ? target : voucher();
        auto f = openOnNumber(target);
        // Counted after the vouchers are made and the editor is opened, so the difference shows
        // only what finalising itself adds.
        const qint64 before = headerCount();
        testsupport::ScriptedDialogs dialogs;
        // A successful run asks a question and then confirms. The refusals come before the
        // question and show one message only.
        if (c.asked) {
            dialogs.answer(MrYes);
            dialogs.answer(MrOk);
        } else {
            dialogs.answer(MrOk);
        }
        f->FinaliseClick();
        EXPECT_EQ(finalised(target), c.finalisedAfter);
        EXPECT_EQ(headerCount() - before, c.headersAdded);
        if (c.asked) {
            EXPECT_EQ(texts(dialogs).value(1),
                      u"سند جاري با شماره "_s + QString::number(target) + u" صادر شد"_s);
            EXPECT_EQ(activityCount(2, u"قطعی کردن سند"_s, QString::number(aNumOf(target))), 1);
            // For the newest voucher the maximum is read after finalising and so gives the fresh
            // header. For an older one the editor must go to the voucher that was already last.
            const qint64 expected =
                c.newest ? scalar(uR"sql(SELECT MAX(M_Num) FROM HeadS)sql"_s) : newestBefore;
            EXPECT_EQ(f->H_M_Num, expected);
            EXPECT_EQ(f->lineCount(), 0) << "the new or the newest voucher has no lines";
            EXPECT_FALSE(f->Fixed);
        } else {
            EXPECT_EQ(texts(dialogs), c.messages);
            EXPECT_EQ(f->H_M_Num, target);
        }
        // The right is a global, so the read-only case must not leave it behind.
        CurrentAccess.FSanad = TAccessForms::FullAccess;
    }
}

TEST_P(USanadTest, FinalisingAnEmptyVoucherSaysSoAfterTheQuestion)
{
    const qint64 m = voucher();
    auto f = openOnNumber(m);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->FinaliseClick();
    // An empty voucher has zero on both sides and so passes the balance check. That it is empty
    // comes to light only after the question has been answered.
    EXPECT_EQ(texts(dialogs).value(1), u"اين سند خالي است"_s);
    EXPECT_FALSE(finalised(m));
}

TEST_P(USanadTest, ClosingChecksDateAndBalanceOnlyWithAVoucherLoaded)
{
    {
        // The editor is made but no voucher is loaded, so closing has neither a date nor a balance
        // to check.
        TFSanad empty(FDM1->MSConnection1, CurrentUserCode);
        testsupport::ScriptedDialogs none;
        EXPECT_TRUE(empty.FormCloseQuery()) << "nothing loaded: no date message";
    }
    const qint64 m = voucher({{kCash, 0, units(10)}});
    auto f = openOnNumber(m);
    struct Case {
        const char* what;
        QString date;
        int answer; // to the unbalanced question; 0 none
        bool closes;
        int messages;
    } cases[] = {
        {"unbalanced, yes", u"1404/01/01"_s, MrYes, true, 1},
        {"unbalanced, no", u"1404/01/01"_s, MrNo, false, 1},
        {"bad date, unbalanced, yes", u"1404/13/01"_s, MrYes, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f->Edit1->setText(c.date);
        testsupport::ScriptedDialogs dialogs;
        // A bad date puts its message ahead of the unbalanced question, so its OK is queued first.
        if (c.messages == 2)
            dialogs.answer(MrOk);
        dialogs.answer(c.answer);
        // With an unbalanced voucher the answer to the question decides, even when the date is bad
        // as well: yes closes the editor.
        EXPECT_EQ(f->FormCloseQuery(), c.closes);
        EXPECT_EQ(texts(dialogs).size(), c.messages);
    }
    // A balanced voucher with a bad date stays open after the date message.
    const qint64 ok = voucher({{kCash, 0, units(10)}, {kSales, 1, units(10)}});
    auto g = openOnNumber(ok);
    // Month 13 does not exist. The voucher is balanced, so no question follows, and the date alone
    // keeps the editor open.
    g->Edit1->setText(u"1404/13/01"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(g->FormCloseQuery());
    EXPECT_EQ(texts(dialogs), QStringList{u"تاريخ را بصورت صحيح وارد نماييد"_s});
}

// The closed-year rule holds whichever opener made the editor.
TEST_P(USanadTest, ClosedYearMakesTheEditorReadOnlyForEveryOpener)
{
    // Made while the year is still open, so the cases have a voucher to show.
    const qint64 m = voucher({{kCash, 0, units(10)}, {kSales, 1, units(10)}});
    struct Case {
        const char* what;
        bool active;
        YearCloseFlags flags;
        bool onNumber;
    } cases[] = {
        {"carried year, main form", true, YearCloseFlag::Create_Next_Year | YearCloseFlag::Trans_Hesab,
         false},
        {"carried year, on a number", true, YearCloseFlag::Create_Next_Year | YearCloseFlag::Trans_Hesab,
         true},
        {"inactive year, on a number", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The year's state is set before the editor is made. Both ways of closing count: a year
        // carried forward by its flags and a year that is simply not active.
        FDM0->ThisYearIsActive = c.active;
        ActiveYearCloseFlags = c.flags;
        auto f = c.onNumber ? openOnNumber(m) : openFromMainForm();
        EXPECT_TRUE(f->readOnly());
        EXPECT_FALSE(f->cxHeader1->isEnabled());
        EXPECT_FALSE(f->PNewRecord->isEnabled());
        EXPECT_FALSE(f->btnSaveNewArtice->isEnabled());
        EXPECT_FALSE(f->MenuNewNumbered->isVisible());
        const qint64 lines = scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s);
        // No answers are queued, since in a closed year the keys are expected to do nothing and
        // show no message.
        testsupport::ScriptedDialogs none;
        f->FormKeyDown(Qt::Key_F2, Qt::NoModifier);
        f->FormKeyDown(Qt::Key_F3, Qt::NoModifier);
        f->FormKeyDown(Qt::Key_1, Qt::ControlModifier);
        EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), lines);
        // Ctrl+1 was among the keys sent, so this shows that the panel cannot be opened either.
        EXPECT_TRUE(f->PNewRecord->isHidden());
    }
    // A year without headers gets none while it is closed.
    db().exec(uR"sql(DELETE FROM Sanad)sql"_s);
    // The last case left the year inactive, and that still holds here. In an open year an editor
    // without headers would create one; here it reports that nothing was found.
    db().exec(uR"sql(DELETE FROM HeadS)sql"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    auto f = openFromMainForm();
    EXPECT_EQ(headerCount(), 0);
    EXPECT_EQ(texts(dialogs), QStringList{TFSanad::NotFoundText()});
}

// Another workstation's header and line, made just after the editor's own: the editor goes to what its
// procedures answered, never to the largest number or the newest identity.
TEST_P(USanadTest, NewVoucherAndLineAreTheOnesTheProceduresMade)
{
    const qint64 m = voucher(balanced());
    auto f = openOnNumber(m);
    struct Wrapped {
        QString name;
        engine::Procedure original;
    };
    std::vector<Wrapped> wrapped;
    // Replaces a registered procedure with one that runs the original, then the other
    // workstation's write, and still returns the original's result. The editor thus sees a normal
    // answer while the table has already moved on.
    const auto wrap = [&wrapped](const QString& name,
                                 std::function<void(engine::ProcedureContext&)> meanwhile) {
        // Taken by copy before the name is registered again. The wrapper would otherwise have no
        // original left to call.
        const engine::Procedure original = *engine::procedures().procedure(name);
        wrapped.push_back({name, original});
        engine::procedures().add(name, [original, meanwhile](engine::ProcedureContext& ctx) {
            const int r = original(ctx);
            meanwhile(ctx);
            return r;
        });
    };
    // Puts the original procedures back when the test ends, also after a failed assertion, so that
    // later tests do not run the wrapped ones. It is declared after the list it refers to and is
    // therefore destroyed before it.
    struct Restore {
        std::vector<Wrapped>& list;
        ~Restore()
        {
            for (const Wrapped& w : list)
                engine::procedures().add(w.name, w.original);
        }
    } restore{wrapped};
    // Number 999 is far above the next free number, so an editor that picked the largest number
    // would go to the wrong voucher.
    wrap(u"New_Heads"_s, [](engine::ProcedureContext& ctx) {
        ctx.db.exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, Fiexd, Balance, T_BEDEH, T_BESTAN)
            VALUES (900000, 999, 0, 1, 0, 0))sql"_s);
    });
    // Adds a cash-side line to the same voucher right after the editor's own, so the newest
    // identity belongs to someone else.
    wrap(u"N_Sanad_Record"_s, [](engine::ProcedureContext& ctx) {
        ctx.db.exec(uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE)
            VALUES (:Num, '10010002', 0, 10000, 0, 'ديگري'))sql"_s,
                    {{u"Num"_s, ctx.param(u"Num"_s)}});
    });

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->FinaliseClick();
    // Proves that the wrapper ran; without the foreign header the next check would show nothing.
    ASSERT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = 999)sql"_s), 1);
    EXPECT_EQ(f->H_M_Num, m + 1) << "the voucher New_Heads made, not number 999";

    f->ToggleEntryPanel();
    f->edtCodeHesab->setText(kSales);
    f->lblAccName->setText(u"فروش"_s);
    f->edtBestan->setValue(Currency::fromUnits(3));
    f->edtNoteHesab->setText(u"فروش"_s);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->btnSaveNewArticeClick());
    ASSERT_EQ(f->lineCount(), 2) << "the other workstation's line is there too";
    // Two lines exist and the foreign one is newer, yet the editor must stand on the sales line it
    // wrote itself.
    EXPECT_EQ(f->currentLine(u"Acc_Code"_s).toString(), kSales);
}

// Both opening contracts as the main form and the other forms call them: by registry name and by
// invokable method.
TEST_P(USanadTest, OpeningContractsThroughTheRegistry)
{
    const qint64 first = voucher(balanced());
    const qint64 second = voucher(balanced(units(7)));
    RegisterFormClass(u"TFSanad"_s, [](QWidget* owner) -> QWidget* {
        return new TFSanad(FDM1->MSConnection1, CurrentUserCode, owner);
    });
    std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(u"TFSanad"_s));
    // Removed straight after use, before any fatal check can end the test, so the registration
    // does not stay behind for other tests.
    UnregisterForm(u"TFSanad"_s);
    ASSERT_TRUE(form);
    auto* editor = qobject_cast<TFSanad*>(form.get());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->objectName(), u"FSanad"_s);
    // The method is found by name and argument type at run time. If it stops being invokable or no
    // longer takes an int, this returns false although everything still compiles.
    ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "ShowVoucherNumber", Q_ARG(int, int(first))));
    EXPECT_EQ(editor->H_M_Num, first);
    EXPECT_EQ(editor->lineCount(), 2);
    ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "LoadVoucherNumber", Q_ARG(int, int(second))));
    EXPECT_EQ(editor->H_M_Num, second);
    EXPECT_EQ(editor->EdBedeh->value(), Currency::fromUnits(7));

    // The main form's opening: Show_Form on the newest voucher.
    std::unique_ptr<QWidget> main(new TFSanad(FDM1->MSConnection1, CurrentUserCode));
    // Act_Type is left at its default here, and the editor comes up on the newest voucher without
    // adding one.
    ASSERT_TRUE(QMetaObject::invokeMethod(main.get(), "Show_Form"));
    EXPECT_EQ(qobject_cast<TFSanad*>(main.get())->H_M_Num, second);
}

TEST_P(USanadTest, EscClosesTheHostingDialogUnlessTheUnbalancedQuestionSaysNo)
{
    const qint64 open = voucher({{kCash, 0, units(5)}});
    QDialog host;
    // The dialog is the editor's parent and destroys it, so the pointer must not be deleted here.
    auto* f = new TFSanad(FDM1->MSConnection1, CurrentUserCode, &host);
    f->ShowVoucherNumber(int(open));
    // show() returns at once, unlike exec(), so the test can go on sending keys while the dialog
    // is open.
    host.show();
    testsupport::ScriptedDialogs dialogs;
    // The voucher has 5 in debit and nothing in credit, so Esc asks the unbalanced question. No
    // keeps the hosting dialog open; yes on the second Esc closes it.
    dialogs.answer(MrNo);
    press(f->DBGrid1, Qt::Key_Escape);
    EXPECT_TRUE(host.isVisible());
    dialogs.answer(MrYes);
    press(f->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(host.isVisible());
}

TEST_P(USanadTest, ScreenshotOfAFixtureVoucher)
{
    // The picture does not depend on the database engine, so it is taken for SQLite only.
    if (GetParam() != engine::EngineKind::Sqlite)
        GTEST_SKIP() << "one picture is enough";
    // 2,500,000 + 1,200,000 in debit equals the 3,700,000 in credit, so the picture shows a
    // balanced voucher.
    const qint64 m = voucher({{kCash, 0, units(2500000), u"دريافت نقدي فروش روزانه"_s},
                              {kBank, 0, units(1200000), u"واريز به حساب بانک"_s},
                              {kSales, 1, units(3700000), u"فروش کالا"_s}});
    auto f = openOnNumber(m);
    f->resize(1100, 640);
    f->show();
    f->ToggleEntryPanel();
    // Lets pending layout and paint events run, so the picture includes the panel that was just
    // opened.
    QApplication::processEvents();
    // The environment variable chooses the output folder; without it the picture goes to a folder
    // beside the program's own.
    const QString folder = qEnvironmentVariableIsEmpty("OUTLET_TEST_ARTIFACTS")
                               ? QCoreApplication::applicationDirPath() + u"/../test-artifacts"_s
                               : qEnvironmentVariable("OUTLET_TEST_ARTIFACTS");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(u"voucher-editor.png"_s);
    const QImage shot = f->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Samples every seventh pixel in both directions. A blank form would give one or two colours,
    // so more than four shows that real content was painted.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 4) << "the form was drawn";
    ASSERT_TRUE(shot.save(file));
    EXPECT_GT(QFileInfo(file).size(), 1000);
    f->hide();
}

} // namespace

// Runs the suite once for each form engine; the screenshot test skips itself on all but SQLite.
OUTLET_ON_FORM_ENGINES(USanadTest);
