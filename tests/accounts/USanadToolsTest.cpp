// The voucher editor's tools: merge, the copy and move modes, the voucher date, the description, a new
// voucher under a chosen number and the spreadsheet import.
#include "USanadTestFixture.h"

#include "base/SolarDate.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/VoucherTools.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace sanadtest;

namespace
{

namespace sa = server::accounts;

const QString kSameVoucher = u"شماره سند انتخاب شده با شماره سند جاري يكسان است."_s;

// The spreadsheet import as the editor sees it: it records what it was given and answers as told.
class FakeImportForm : public QDialog
{
public:
    using QDialog::QDialog;
};

// Opens an editor on a balanced three-line voucher before each test. `m` is its number, `a` its
// header key, and the three line IDs let tests tick or delete a certain line. `dialogs` is the
// script shared by a whole test; blocks that must count their dialogs exactly use a local one
// instead.
class USanadToolsTest : public SanadFixture
{
protected:
    void SetUp() override
    {
        SanadFixture::SetUp();
        CurrentAccess.FR_Create_Sanad = true;
        CurrentAccess.FGM_ChangeDateSanad = true;
        // Debits of 1000 and 500 against a credit of 1500: the voucher has to balance, or merging
        // and finalising it would be refused.
        m = voucher({{kCash, 0, units(1000), u"دريافت"_s},
                     {kBank, 0, units(500), u"واريز"_s},
                     {kSales, 1, units(1500), u"فروش"_s}});
        a = aNumOf(m);
        cashLine = lineOf(kCash);
        bankLine = lineOf(kBank);
        salesLine = lineOf(kSales);
        f = openOnNumber(m);
    }
    void TearDown() override
    {
        // The editor was built on the year's connection, so it goes first, while that connection
        // still exists. The import form is unregistered here because the registry is not part of
        // the fixture and a later test expects to find no such form.
        f.reset();
        UnregisterForm(u"TFImportExcel"_s);
        SanadFixture::TearDown();
    }

    // A zero mNum stands for the fixture's own voucher. The lookup yields one ID, so the account
    // should occur once in that voucher.
    qint64 lineOf(const QString& acc, qint64 mNum = 0)
    {
        return scalar(uR"sql(SELECT ID FROM Sanad WHERE Acc_Code = :C AND Num = :A)sql"_s,
                      {{u"C"_s, acc}, {u"A"_s, aNumOf(mNum ? mNum : m)}});
    }
    // Answers the destination page: a new voucher under `number`, or the picked non-final one.
    void destination(qint64 number, bool create, std::function<void()> meanwhile = {})
    {
        // The answer runs later, when the editor opens the page, so everything is captured by
        // copy. `meanwhile` is called after the fields are filled but before the page is accepted,
        // which places its changes between the user's choice and the editor's server call. That is
        // how tests imitate another workstation getting in first.
        dialogs.answer([=](QDialog& d) {
            auto& form = dynamic_cast<TFShareForm&>(d);
            auto* page = form.page<Tb_NewSanadNuForGhate>();
            EXPECT_NE(page, nullptr);
            if (create) {
                page->Rz_NewSanad->setChecked(true);
                page->CX_NewSanadForGhate->setNumber(number);
            } else {
                page->Rz_GheireGhate->setChecked(true);
                page->CXNUGGhate->setText(QString::number(number));
            }
            if (meanwhile)
                meanwhile();
            return MrShareAccept;
        });
    }
    // Ticks a line through the grid's own model, as a click on the check box does.
    void tick(qint64 id)
    {
        // The grid may show rows filtered or in another order than Lines holds them, so the shown
        // row is mapped with sourceRow() before its ID is compared. Checking the flag first proves
        // that a user could tick the cell too. A failed ASSERT leaves only this helper, not the
        // calling test.
        QAbstractItemModel* shown = f->DBGrid1->model();
        const int column = gridkit::columnOfKey(*f->DBGrid1, u"SelectedRecord"_s);
        for (int r = 0; r < shown->rowCount(); ++r) {
            const QModelIndex cell = shown->index(r, column);
            if (f->Lines->value(f->FilterRow->sourceRow(r), u"ID"_s).toLongLong() == id) {
                ASSERT_TRUE(shown->flags(cell).testFlag(Qt::ItemIsUserCheckable));
                ASSERT_TRUE(shown->setData(cell, Qt::Checked, Qt::CheckStateRole));
                return;
            }
        }
        FAIL() << "no line " << id;
    }
    bool checkColumnShown() const
    {
        return !f->DBGrid1->isColumnHidden(gridkit::columnOfKey(*f->DBGrid1, u"SelectedRecord"_s));
    }
    // Leaving a mode must undo everything that entering it changed: the page, the header panel,
    // the check column and both menu marks. Tests call this after a return button, a finished
    // operation and a refused entry.
    void expectNormalMode()
    {
        EXPECT_EQ(f->toolMode(), TFSanad::NormalMode);
        EXPECT_EQ(f->PageControl->currentIndex(), 0);
        EXPECT_TRUE(f->cxHeader1->isEnabled());
        EXPECT_FALSE(checkColumnShown());
        EXPECT_FALSE(f->MenuCopyLines->isChecked());
        EXPECT_FALSE(f->MenuToGrade2->isChecked());
    }
    // Writes a voucher as "account:amount" pairs in the order of line IDs, for instance
    // "10010001:70000 40010001:70000" for two lines of 7. Debit and credit are added because a
    // line carries its amount on one side. The table names are parameters so that HeadS2 and
    // Sanad2 can be read the same way; a voucher without lines gives an empty string.
    QString linesOf(qint64 mNum, const QString& heads = u"HeadS"_s, const QString& lines = u"Sanad"_s)
    {
        QStringList out;
        for (const auto& row :
             db().query(u"SELECT S.Acc_Code, S.BEDEH, S.BESTAN FROM "_s + lines + u" S INNER JOIN "_s +
                            heads + u" H ON H.A_Num = S.Num WHERE H.M_Num = :M ORDER BY S.ID"_s,
                        {{u"M"_s, mNum}})
                 .rows)
            out << row[0].toString() + u":"_s + QString::number(row[1].toLongLong() + row[2].toLongLong());
        return out.join(u' ');
    }
    qint64 totalOf(qint64 mNum)
    {
        return scalar(uR"sql(SELECT T_BEDEH FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, mNum}});
    }
    bool tmpArticleExists()
    {
        // Temporary tables are listed in a different catalogue on each engine. The PostgreSQL name
        // is in lower case because that server folds unquoted identifiers.
        return db().dialect().kind() == engine::EngineKind::Sqlite
                   ? scalar(uR"sql(SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'TmpArticle')sql"_s) >
                         0
                   : scalar(uR"sql(
                         SELECT COUNT(*) FROM pg_tables WHERE schemaname LIKE 'pg_temp%'
                         AND tablename = 'tmparticle')sql"_s) > 0;
    }
    QString headerDate(qint64 mNum)
    {
        const auto r = db().query(uR"sql(SELECT User_Date, User_FDate FROM HeadS WHERE M_Num = :M)sql"_s,
                                  {{u"M"_s, mNum}});
        // Joins the ten characters of the Gregorian date, a space and the solar date, so the solar
        // part starts at index 11. The date test relies on that position.
        return r.rows[0][0].toString().left(10) + u" "_s + r.rows[0][1].toString();
    }
    qint64 activities() { return scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity)sql"_s); }

    qint64 m = 0;
    qint64 a = 0;
    qint64 cashLine = 0;
    qint64 bankLine = 0;
    qint64 salesLine = 0;
    std::unique_ptr<TFSanad> f;
    testsupport::ScriptedDialogs dialogs;
};

// ---- Merge

TEST_P(USanadToolsTest, MergeIntoItsOwnNumberIsRefusedBeforeAnyCall)
{
    const qint64 other = voucher();
    // Both ways of naming a destination are tried, since each is read from different controls of
    // the page. The header count of 2 is the fixture's voucher plus `other`, so no new header was
    // made.
    for (const bool proposal : {true, false}) {
        SCOPED_TRACE(proposal ? "the proposed number" : "a picked non-final voucher");
        destination(m, proposal);
        dialogs.answer(MrOk);
        f->MenuMerge->trigger();
        EXPECT_EQ(texts(dialogs).back(), kSameVoucher);
        EXPECT_EQ(linesOf(m), u"10010001:10000000 10010002:5000000 40010001:15000000"_s);
        EXPECT_EQ(headerCount(), 2);
        EXPECT_EQ(activities(), 0);
        EXPECT_EQ(f->H_M_Num, m);
    }
    // The voucher's own state refuses before the destination is asked.
    qint64 extra = 0;
    // The cases build on one another and must stay in this order: the first adds a debit of 1,
    // making 1501 against 1500, the second deletes that line before finalising, and the third
    // turns to the empty voucher. The editor is not reloaded for the first two, so the refusal has
    // to come from the stored state and not from what was on screen.
    struct Case {
        const char* what;
        std::function<void()> make;
        QString message;
    } cases[] = {
        {"unbalanced",
         [&] {
             extra = addLine(a, {kCash, 0, units(1)});
         },
         u"اين سند تراز نمي باشد \r\nابتدا بايد سند را تراز نماييد"_s},
        {"finalised",
         [&] {
             ASSERT_EQ(db().call(u"D_Sanad_Record;1"_s, {{u"ID"_s, extra}}).returnValue, sa::LineDeleted);
             ASSERT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}}).output(u"Mes"_s).toInt(),
                       sa::Finalised);
         },
         u"اين سند قطعي ميباشد"_s},
        {"empty", [&] { f->LoadVoucherNumber(int(other)); }, u"اين سند خالي است"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        dialogs.answer(MrOk);
        f->MergeClick();
        EXPECT_EQ(texts(dialogs).back(), c.message);
    }
    EXPECT_EQ(headerCount(), 2);
}

TEST_P(USanadToolsTest, MergeMovesEveryLineAndTheEditorShowsTheDestination)
{
    const qint64 dest = voucher({{kCash, 0, units(200)}, {kSales, 1, units(200)}});
    destination(dest, false);
    dialogs.answer(MrOk);
    f->MenuMerge->trigger();
    EXPECT_EQ(texts(dialogs).back(), u"عمل انتفال سند با موفقيت انجام شد"_s);
    EXPECT_EQ(linesOf(m), QString());
    EXPECT_EQ(totalOf(m), 0);
    // 200 already in the destination plus 1500 moved in gives 1700, and 2 + 3 lines give 5. The
    // source header stays, with no lines and a zero total.
    EXPECT_EQ(totalOf(dest), units(1700));
    EXPECT_EQ(f->H_M_Num, dest);
    EXPECT_EQ(f->SEdit1->text(), QString::number(dest));
    EXPECT_EQ(f->lineCount(), 5);
    EXPECT_EQ(f->EdBedeh->value(), Currency::fromUnits(1700));
    EXPECT_EQ(activityCount(1, u"ادغام سند"_s, QString::number(m) + u"->"_s + QString::number(dest)), 1);

    // Into a new voucher under the proposed number.
    destination(60, true);
    dialogs.answer(MrOk);
    f->MergeClick();
    // The editor now shows `dest`, so this second merge moves all five lines. Those from SetUp
    // come first because linesOf() sorts by ID and they were recorded before the pair of 200; the
    // order shows that moved lines keep their IDs.
    EXPECT_EQ(linesOf(60), u"10010001:10000000 10010002:5000000 40010001:15000000 10010001:2000000 "
                           u"40010001:2000000"_s);
    EXPECT_EQ(totalOf(dest), 0);
    EXPECT_EQ(f->H_M_Num, 60);
    EXPECT_EQ(activityCount(1, u"ادغام سند"_s, QString::number(dest) + u"->60"_s), 1);
}

// ---- Copy

TEST_P(USanadToolsTest, CopyModeShowsTheCheckColumnAndDisablesTheLineCommands)
{
    f->MenuCopyLines->trigger();
    EXPECT_EQ(f->toolMode(), TFSanad::CopyMode);
    EXPECT_EQ(f->PageControl->currentWidget(), f->Tb_Copy);
    EXPECT_TRUE(f->MenuCopyLines->isChecked());
    EXPECT_TRUE(checkColumnShown());
    EXPECT_FALSE(f->cxHeader1->isEnabled());
    // No line command runs: F2 opens no dialog, F3 deletes nothing, Ctrl+S does not finalise.
    const qint64 lines = scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s);
    {
        // This script has no answers queued, as none of the three keys should open a dialog. The
        // keys go straight to FormKeyDown, so the mode itself has to block them, not a disabled
        // control.
        testsupport::ScriptedDialogs none;
        f->FormKeyDown(Qt::Key_F2, Qt::NoModifier);
        f->FormKeyDown(Qt::Key_F3, Qt::NoModifier);
        f->FormKeyDown(Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), lines);
    EXPECT_FALSE(finalised(m));

    // The move item switches to the move mode; its return button leaves it.
    f->MenuToGrade2->trigger();
    EXPECT_EQ(f->toolMode(), TFSanad::MoveMode);
    EXPECT_EQ(f->PageControl->currentWidget(), f->Tb_Enteghal);
    EXPECT_FALSE(f->MenuCopyLines->isChecked());
    EXPECT_TRUE(f->MenuToGrade2->isChecked());
    f->BtnMoveReturn->click();
    expectNormalMode();
    f->MenuCopyLines->trigger();
    f->BtnCopyReturn->click();
    expectNormalMode();
}

TEST_P(USanadToolsTest, CopyingTwoTickedLinesIntoANewAndIntoAnExistingVoucher)
{
    const qint64 existing = voucher({{kCash, 0, units(7)}, {kSales, 1, units(7)}});
    struct Case {
        const char* what;
        qint64 dest;
        bool create;
        QString expected;
    } cases[] = {
        {"new", 40, true, u"10010001:10000000 40010001:15000000"_s},
        {"existing", existing, false, u"10010001:70000 40010001:70000 10010001:10000000 40010001:15000000"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // After a copy the editor shows the destination, so the source has to be loaded again
        // before the second case. The line IDs from SetUp still hold because copying leaves the
        // source lines in place.
        f->LoadVoucherNumber(int(m));
        f->MenuCopyLines->trigger();
        ASSERT_EQ(f->toolMode(), TFSanad::CopyMode);
        // Ticked out of order: they are copied in the grid's order (debit lines first).
        tick(salesLine);
        tick(cashLine);
        destination(c.dest, c.create);
        dialogs.answer(MrOk);
        f->BtnCopyLines->click();
        EXPECT_EQ(texts(dialogs).back(), u"عمل کپي سند با موفقيت انجام شد"_s);
        EXPECT_EQ(linesOf(c.dest), c.expected);
        EXPECT_EQ(linesOf(m), u"10010001:10000000 10010002:5000000 40010001:15000000"_s)
            << "the source keeps them";
        EXPECT_EQ(activityCount(1, u"کپی اسناد"_s, QString::number(m) + u"->"_s + QString::number(c.dest)),
                  1);
        // The ticked lines pass through a temporary table that lives as long as the connection. If
        // it stayed behind, it would still be there for the next copy on that connection.
        EXPECT_FALSE(tmpArticleExists());
        EXPECT_EQ(f->H_M_Num, c.dest);
        expectNormalMode();
    }
}

TEST_P(USanadToolsTest, CopyIsRefusedWithNothingTickedAndOnAFinalisedVoucher)
{
    f->MenuCopyLines->trigger();
    dialogs.answer(MrOk);
    f->BtnCopyLines->click(); // no destination page: the list would be empty
    EXPECT_EQ(texts(dialogs), QStringList{TFSanad::NothingTickedText()});
    EXPECT_EQ(headerCount(), 1);
    EXPECT_EQ(f->toolMode(), TFSanad::CopyMode);
    // Triggering a checkable action flips its mark, so the mode is left first to make the next
    // trigger an attempt to enter it again.
    f->LeaveToolMode();

    ASSERT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}}).output(u"Mes"_s).toInt(), sa::Finalised);
    dialogs.answer(MrOk);
    f->MenuCopyLines->trigger();
    EXPECT_EQ(texts(dialogs).back(), u"اين سند قطعي ميباشد"_s);
    // The trigger has already set the item's check mark when the voucher is refused, so this also
    // proves that the refusal takes the mark off again.
    expectNormalMode();

    // Finalised at another workstation after the mode was entered: the server refuses, nothing is copied.
    const qint64 open = voucher({{kCash, 0, units(3)}, {kSales, 1, units(3)}});
    f->LoadVoucherNumber(int(open));
    f->MenuCopyLines->trigger();
    tick(lineOf(kCash, open));
    // Runs on year->year and not on the editor's connection, so the editor learns nothing of it
    // and the mode stays open with its tick.
    ASSERT_EQ(year->year->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, open}}).output(u"Mes"_s).toInt(),
              sa::Finalised);
    destination(70, true);
    dialogs.answer(MrOk);
    f->CopyLinesClick();
    EXPECT_EQ(texts(dialogs).back(), u"سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد"_s);
    // The two headers are the fixture's voucher and `open`. Number 70 must not exist: a refused
    // copy may not leave an empty new voucher behind.
    EXPECT_EQ(headerCount(), 2);
    EXPECT_FALSE(tmpArticleExists());
}

// ---- Move into grade-2 vouchers

TEST_P(USanadToolsTest, MovingSeveralLinesIntoANewGrade2VoucherMakesOneHeaderHoldingThemAll)
{
    f->MenuToGrade2->trigger();
    tick(cashLine);
    tick(bankLine);
    tick(salesLine);
    // Another workstation makes a later grade-2 voucher while the number is being chosen: it is not taken.
    destination(1, true, [this] {
        ASSERT_GT(year->year->call(u"New_Heads2;1"_s, {{u"Sg_NuSanad2"_s, 90}}).returnValue, 0);
    });
    dialogs.answer(MrOk);
    f->BtnMoveLines->click();
    EXPECT_EQ(texts(dialogs).back(), u"عمل انتقال بدرستي انجام شد."_s);
    // One header is number 1 and the other is the rival number 90. A header per moved line would
    // give four, and taking the newest header as the destination would put lines under 90.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS2)sql"_s), 2);
    EXPECT_EQ(linesOf(1, u"HeadS2"_s, u"Sanad2"_s),
              u"10010001:10000000 10010002:5000000 40010001:15000000"_s);
    EXPECT_EQ(linesOf(90, u"HeadS2"_s, u"Sanad2"_s), QString());
    EXPECT_EQ(linesOf(m), u"10010001:10000000 10010002:5000000 40010001:15000000"_s) << "the lines stay";
    expectNormalMode();
}

TEST_P(USanadToolsTest, RefusedMovesWriteNothing)
{
    // Number 4 starts empty and not final, so it can be picked as a destination. It remains the
    // single grade-2 header to the end of the test.
    ASSERT_GT(db().call(u"New_Heads2;1"_s, {{u"Sg_NuSanad2"_s, 4}}).returnValue, 0);
    f->MenuToGrade2->trigger();
    dialogs.answer(MrOk);
    f->BtnMoveLines->click(); // nothing ticked: no destination asked, nothing reported done
    EXPECT_EQ(texts(dialogs), QStringList{TFSanad::NothingToMoveText()});

    // The chosen grade-2 voucher is finalised at another workstation while the user confirms it.
    tick(cashLine);
    tick(salesLine);
    destination(4, false, [this] {
        auto& other = *year->year;
        const qint64 h = other.scalar(uR"sql(SELECT A_Num FROM HeadS2 WHERE M_Num = 4)sql"_s).toLongLong();
        // Two equal amounts keep the voucher balanced so that it can be finalised. They are also
        // the 90000 pair expected below, which shows that none of the ticked lines was added.
        for (const auto& [acc, type] : {std::pair{kCash, 0}, std::pair{kSales, 1}})
            ASSERT_GT(other
                          .call(u"N_Sanad_Record2;1"_s, {{u"S_HID"_s, h},
                                                         {u"Acc_Code"_s, acc},
                                                         {u"Type"_s, type},
                                                         {u"price"_s, units(9)},
                                                         {u"NOTE"_s, u"x"_s},
                                                         {u"message"_s, 0}})
                          .returnValue,
                      0);
        ASSERT_EQ(other.call(u"Sodore_Sanad2;1"_s, {{u"M_Num"_s, 4}}).output(u"Mes"_s).toInt(),
                  sa::Finalised);
    });
    dialogs.answer(MrOk);
    f->BtnMoveLines->click();
    EXPECT_EQ(texts(dialogs).back(), u"سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد"_s);
    EXPECT_EQ(linesOf(4, u"HeadS2"_s, u"Sanad2"_s), u"10010001:90000 40010001:90000"_s);
    EXPECT_EQ(f->toolMode(), TFSanad::MoveMode) << "the mode stays for another destination";

    // A ticked line deleted at another workstation: none of the others is moved either.
    ASSERT_EQ(year->year->call(u"D_Sanad_Record;1"_s, {{u"ID"_s, salesLine}}).returnValue, sa::LineDeleted);
    destination(5, true);
    dialogs.answer(MrOk);
    f->BtnMoveLines->click();
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS2)sql"_s), 1);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad2)sql"_s), 2);
}

// ---- Date

TEST_P(USanadToolsTest, DateChangeAsksForFutureDaysAndKeepsToTheYear)
{
    // Future days are judged by the machine's date, not by the server clock that SetUp fixes in
    // 2025, so the days are built around currentDate(). A year reaching 100 days either way leaves
    // room for yesterday's, today's and tomorrow's cases inside it.
    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(-100);
    const QDate last = today.addDays(100);
    // The bounds are kept twice, in the master's Years row and in FDM0. Both are set to the same
    // days so that the editor and the server cannot disagree about the year.
    ws->master()->exec(
        uR"sql(UPDATE Years SET Year_BeginDate = :B, Year_LastDate = :E WHERE Year_Id = :Y)sql"_s,
        {{u"B"_s, first.toString(u"yyyy-MM-dd 00:00:00"_s)},
         {u"E"_s, last.toString(u"yyyy-MM-dd 00:00:00"_s)},
         {u"Y"_s, yearId}});
    FDM0->BeginYearDate = first.startOfDay();
    FDM0->EndYearDate = last.startOfDay();
    const QString question =
        u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;
    const QString before = u"تاريخ سند نميتوان قبل از تاريخ شروع سال مالي باشد"_s;
    const QString after = u"تاريخ سند نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s;
    // An empty `correct` means the question must not appear at all. MrNo keeps the future date and
    // goes on, MrYes drops the change. A day after the year's end is also a future day, so it
    // brings the question first and then the refusal, in that order.
    struct Case {
        const char* what;
        QDate day;
        std::optional<int> correct; // the answer to the question, when it is asked
        QString refusal;
        bool changed;
    } cases[] = {
        {"today", today, std::nullopt, {}, true},
        {"tomorrow, kept", today.addDays(1), MrNo, {}, true},
        {"tomorrow, corrected", today.addDays(1), MrYes, {}, false},
        {"first day", first, std::nullopt, {}, true},
        {"last day", last, MrNo, {}, true},
        {"before the year", first.addDays(-1), std::nullopt, before, false},
        {"after the year", last.addDays(1), MrNo, after, false},
    };
    qint64 rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From another day, so that every accepted change shows.
        ASSERT_EQ(db().exec(uR"sql(UPDATE HeadS SET User_Date = :D, User_FDate = :F WHERE M_Num = :M)sql"_s,
                            {{u"D"_s, today.addDays(-50).toString(u"yyyy-MM-dd 00:00:00"_s)},
                             {u"F"_s, DateToSolarStr(today.addDays(-50))},
                             {u"M"_s, m}}),
                  1);
        const QString was = headerDate(m);
        testsupport::ScriptedDialogs shown;
        shown.answer([&](QDialog& d) {
            d.findChild<QLineEdit*>(u"Edit"_s)->setText(DateToSolarStr(c.day));
            return 1;
        });
        if (c.correct)
            shown.answer(*c.correct);
        if (!c.refusal.isEmpty())
            shown.answer(MrOk);
        f->BtnChangeDate->click();
        QStringList expected;
        if (c.correct)
            expected << question;
        if (!c.refusal.isEmpty())
            expected << c.refusal;
        // The whole list is compared, not just its last entry, so an extra question or a missing
        // one fails as well. The local script starts empty for every case, which makes this
        // possible.
        EXPECT_EQ(texts(shown), expected);
        const QString now =
            c.changed ? c.day.toString(u"yyyy-MM-dd"_s) + u" "_s + DateToSolarStr(c.day) : was;
        EXPECT_EQ(headerDate(m), now);
        if (c.changed) {
            EXPECT_EQ(f->Edit1->text(), now.mid(11)) << "the header was read again";
        }
        // Only accepted changes are logged. Of the seven cases four are accepted (today, tomorrow
        // kept, first day, last day), so the log holds four entries after the loop.
        rows += c.changed ? 1 : 0;
        EXPECT_EQ(activityCount(2, u"ویرایش سند"_s, QString::number(m)), rows);
    }

    // Without the right, nothing is asked.
    CurrentAccess.FGM_ChangeDateSanad = false;
    {
        testsupport::ScriptedDialogs shown;
        shown.answer(MrOk);
        f->ChangeDateClick();
        EXPECT_EQ(texts(shown), QStringList{NoAccessText()});
    }
    CurrentAccess.FGM_ChangeDateSanad = true;

    // Finalised at another workstation while the editor still offers the button: the procedure refuses.
    const QString was = headerDate(m);
    ASSERT_EQ(year->year->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}}).output(u"Mes"_s).toInt(),
              sa::Finalised);
    // Makes sure the case tests what it means to: the button must still be on, since the editor
    // has not yet read the finalised state. The refusal then makes it read the header again and
    // turn the button off.
    ASSERT_TRUE(f->BtnChangeDate->isEnabled());
    {
        testsupport::ScriptedDialogs shown;
        shown.answer([&](QDialog& d) {
            d.findChild<QLineEdit*>(u"Edit"_s)->setText(DateToSolarStr(today));
            return 1;
        });
        shown.answer(MrOk);
        f->BtnChangeDate->click();
        EXPECT_EQ(texts(shown), QStringList{TFSanad::FinalisedText()});
    }
    EXPECT_EQ(headerDate(m), was);
    EXPECT_FALSE(f->BtnChangeDate->isEnabled()) << "the header was read again";
}

// ---- Description

TEST_P(USanadToolsTest, DescriptionIsOfferedStoredTrimmedAndLogged)
{
    // Written after SetUp opened the editor, so the page can offer these values only if they are
    // read from the database when the command runs.
    db().exec(uR"sql(UPDATE HeadS SET Note = 'قبلي', AccuntManName = 'علي' WHERE M_Num = :M)sql"_s,
              {{u"M"_s, m}});
    QString offeredNote;
    QString offeredName;
    dialogs.answer([&](QDialog& d) {
        auto* page = dynamic_cast<TFShareForm&>(d).page<Tb_SanadDesc>();
        offeredNote = page->CxSanadDesc->toPlainText();
        offeredName = page->cxTextEdit5->text();
        // Spaces and the line break at both ends must go, while the space inside the text stays.
        page->CxSanadDesc->setPlainText(u"  فروش روزانه \n"_s);
        page->cxTextEdit5->setText(u" رضا  "_s);
        return MrShareAccept;
    });
    f->MenuDescription->trigger();
    EXPECT_EQ(offeredNote, u"قبلي"_s);
    EXPECT_EQ(offeredName, u"علي"_s);
    const auto h =
        db().query(uR"sql(SELECT Note, AccuntManName FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, m}});
    EXPECT_EQ(h.rows[0][0].toString(), u"فروش روزانه"_s);
    EXPECT_EQ(h.rows[0][1].toString(), u"رضا"_s);
    EXPECT_EQ(f->cxBlobEdit1->toPlainText(), u"فروش روزانه"_s);
    EXPECT_EQ(activityCount(2, u"ویرایش سند"_s, QString::number(m)), 1);

    // Cancelled: nothing changes, the footer shows what is stored.
    f->cxBlobEdit1->clear();
    dialogs.answer(MrShareEscape);
    f->DescriptionClick();
    EXPECT_EQ(f->cxBlobEdit1->toPlainText(), u"فروش روزانه"_s);
    EXPECT_EQ(activities(), 1);
}

// ---- New voucher under a chosen number

TEST_P(USanadToolsTest, CtrlNCreatesTheNumberedVoucherAndAUsedNumberIsRefused)
{
    // The number is captured by value because the answer runs after this lambda has returned, when
    // the editor opens the page.
    const auto answerNumber = [this](qint64 number) {
        dialogs.answer([number](QDialog& d) {
            dynamic_cast<TFShareForm&>(d).page<Tb_NewSanadNU>()->CxNewSanadNumber->setNumber(number);
            return MrShareAccept;
        });
    };
    answerNumber(m);
    dialogs.answer(MrOk);
    press(f->DBGrid1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(texts(dialogs).back(),
              u"شماره مورد نظر تکراري است و سندي با اين شماره قبلاً در اين سيستم به وجود آمده."_s);
    // A refused number leaves neither a log entry nor a header; number 25 below gives one of each.
    EXPECT_EQ(activities(), 0);
    EXPECT_EQ(headerCount(), 1);

    answerNumber(25);
    f->MenuNewNumbered->trigger();
    EXPECT_EQ(headerCount(), 2);
    EXPECT_EQ(activityCount(1, u"ایجاد سند حسابداری"_s, u"25"_s), 1);
    EXPECT_EQ(f->H_M_Num, 25);
    EXPECT_EQ(f->SEdit1->text(), u"25"_s);
    EXPECT_EQ(f->lineCount(), 0);

    CurrentAccess.FR_Create_Sanad = false;
    dialogs.answer(MrOk);
    press(f->DBGrid1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(texts(dialogs).back(), NoAccessText());
    EXPECT_EQ(headerCount(), 2);
}

// ---- Spreadsheet import

TEST_P(USanadToolsTest, ImportSaysItIsNotAvailableAndReportsTheRowsNotRecorded)
{
    // No form is registered under the import's name yet, so the editor can only report the
    // function as not available. This part must come before the RegisterFormClass call.
    dialogs.answer(MrOk);
    f->MenuImport->trigger();
    EXPECT_EQ(texts(dialogs), QStringList{FunctionNotAvailableText()});

    QVariantMap given;
    RegisterFormClass(u"TFImportExcel"_s,
                      [](QWidget* owner) -> QWidget* { return new FakeImportForm(owner); });
    // Plays one import run. The form is given its page and header key as dynamic properties before
    // it is shown, and hands the number of failed rows back in ErrorCount. `failedRows` is
    // captured by value and the rest by reference, since `given` is read after the run. The second
    // answer closes the report.
    const auto importing = [&](int failedRows) {
        dialogs.answer([&, failedRows](QDialog& d) {
            given = {{u"Page"_s, d.property("Page")}, {u"H_A_Num"_s, d.property("H_A_Num")}};
            // The import records its lines through the line procedure.
            addLine(a, {kCash, 0, units(5), u"اکسل"_s});
            addLine(a, {kSales, 1, units(5), u"اکسل"_s});
            d.setProperty("ErrorCount", failedRows);
            return int(QDialog::Accepted);
        });
        dialogs.answer(MrOk);
        f->MenuImport->trigger();
    };
    importing(0);
    EXPECT_EQ(given.value(u"Page"_s).toString(), u"Tb_Sanad"_s);
    EXPECT_EQ(given.value(u"H_A_Num"_s).toLongLong(), a);
    EXPECT_EQ(texts(dialogs).back(), u"فراخواني اطلاعات  بدرستي انجام شد"_s);
    EXPECT_EQ(f->lineCount(), 5);
    // The cursor is placed on the newest line, which is the one with the highest ID. The debit
    // total is 1500 from SetUp plus the 5 just imported.
    EXPECT_EQ(f->currentLine(u"ID"_s).toLongLong(), scalar(uR"sql(SELECT MAX(ID) FROM Sanad)sql"_s));
    EXPECT_EQ(f->EdBedeh->value(), Currency::fromUnits(1505));

    importing(3);
    EXPECT_EQ(texts(dialogs).back(),
              u"فراخوانی اطلاعات به اتمام رسید .  \rتعداد 3 رکورد ،بدلیل وجود خطا ثبت نشد."_s);
    // Rows that were recorded are kept and shown even though others failed: 5 lines plus 2 more.
    EXPECT_EQ(f->lineCount(), 7);
}

// ---- Rights

TEST_P(USanadToolsTest, ToolsThatChangeVouchersNeedFullAccessToTheEditor)
{
    // The modes can still be entered and lines ticked with this right; the refusal comes when the
    // copy or move itself is started. One message per case also shows that no destination page was
    // opened before it.
    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"merge", [&] { f->MergeClick(); }},
        {"copy",
         [&] {
             f->MenuCopyLines->trigger();
             tick(cashLine);
             f->CopyLinesClick();
         }},
        {"move",
         [&] {
             f->MenuToGrade2->trigger();
             tick(cashLine);
             f->MoveLinesClick();
         }},
        {"description", [&] { f->DescriptionClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScriptedDialogs shown;
        shown.answer(MrOk);
        c.run();
        EXPECT_EQ(texts(shown), QStringList{TFSanad::NoEntryRightText()});
        // Takes the editor out of the copy or move mode so that the next case starts from the
        // normal one.
        f->LeaveToolMode();
    }
    EXPECT_EQ(headerCount(), 1);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS2)sql"_s), 0);
    EXPECT_EQ(activities(), 0);
}

// ---- Read-only editor

TEST_P(USanadToolsTest, TheReadOnlyEditorHidesTheChangingToolsAndCtrlNMakesNothing)
{
    // The flags are set before a new editor is opened, because the old one was opened while the
    // year was still writable. The base fixture clears them again.
    f.reset();
    ActiveYearCloseFlags = YearCloseFlag::Create_Next_Year | YearCloseFlag::Trans_Hesab;
    f = openOnNumber(m);
    ASSERT_TRUE(f->readOnly());
    for (QAction* item : {f->MenuNewNumbered, f->MenuToGrade2, f->MenuCopyLines, f->MenuMerge,
                          f->MenuDescription, f->MenuImport})
        EXPECT_FALSE(item->isVisible()) << item->text().toStdString();
    EXPECT_TRUE(f->MenuPrint->isVisible());
    EXPECT_FALSE(f->BtnChangeDate->isEnabled());
    testsupport::ScriptedDialogs none;
    press(f->DBGrid1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(headerCount(), 1);
}

// The parameter is the engine kind that SetUp passes to the workstation. Cases written with TEST_P
// run only when their suite is instantiated, so they depend on this line.
OUTLET_ON_FORM_ENGINES(USanadToolsTest);

} // namespace
