// The voucher editor's key table and line commands: the line dialog's add, re-record and edit, deleting,
// the return to the editable state, printing, the searches and the export, with their activity rows.
#include "USanadTestFixture.h"

#include "accounts/UNVoucher.h"
#include "core/report/UReportPrint.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/core/DefaultTemplates.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace sanadtest;

namespace
{

// Every test starts with the editor open on a balanced, not finalised voucher of two manual lines:
// cash debit 1000 and sales credit 1000. A test queues its dialog answers first and then sends the
// key, because the key's handler returns only after the dialog has closed.
class USanadCommandsTest : public SanadFixture
{
protected:
    void SetUp() override
    {
        SanadFixture::SetUp();
        CurrentAccess.FGM_ChangeArticleType = true;
        m = voucher({{kCash, 0, units(1000), u"دريافت"_s}, {kSales, 1, units(1000), u"فروش"_s}});
        a = aNumOf(m);
        // Finding the line by account works here because just one line uses the cash account.
        // Tests that add a second cash line or replace this one must not look it up this way
        // again.
        cashLine = scalar(uR"sql(SELECT ID FROM Sanad WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kCash}});
        f = openOnNumber(m);
    }
    void TearDown() override
    {
        // The editor goes before the base fixture is taken down. Left to its member destructor it
        // would outlive TearDown and close against a fixture that has already ended.
        f.reset();
        // The flag lives outside the fixture, and the printing test switches it on. Resetting it
        // here also covers a test that left early on a failed assertion.
        report::ReportDesignMode = false;
        SanadFixture::TearDown();
    }
    // Answers the line dialog: fills what is given and confirms through its own checks.
    void answerLine(const QString& code, int side, qint64 amount, const QString& note,
                    QString* offered = nullptr)
    {
        // Queues a callback that runs later, when the dialog opens, so the arguments are captured
        // by copy. The offered pointer must still be valid then. An empty code, side -1, amount 0
        // and an empty note each mean "leave what the dialog shows", so this helper cannot type a
        // zero amount.
        dialogs.answer([=](QDialog& d) {
            auto& line = dynamic_cast<TFNVoucher&>(d);
            // Read before the boxes are filled, so it is what the editor handed to the dialog and
            // not what the test types.
            if (offered)
                *offered = line.Last_Note;
            // Re-recording shows the account box disabled. The code is then skipped, as a user
            // could not type it either.
            if (!code.isEmpty() && line.SEdit1->isEnabled())
                line.SEdit1->setText(code);
            // Row 0 is the debit side and row 1 the credit side, the same values the Type column
            // holds.
            if (side >= 0)
                line.ListBox1->setCurrentRow(side);
            if (amount)
                line.OEdit1->setValue(Currency::fromRaw(amount));
            if (!note.isEmpty())
                line.Edit1->setText(note);
            // The dialog's own checks decide the result. If they refuse, the dialog ends as a
            // cancel and the test sees that no line was written.
            return line.BitBtn1Click() ? MrOk : MrCancel;
        });
    }
    void selectLine(qint64 id) { ASSERT_TRUE(f->setCurrentLineId(id)); }
    // Joins every line of every voucher, in ID order, with the Fiexd flag of this test's header
    // into one string. Two equal snapshots mean no line was added, removed or altered in these
    // columns and the voucher kept its state.
    QString snapshot()
    {
        QString out;
        for (const auto& row :
             db().query(uR"sql(SELECT ID, Acc_Code, Type, BEDEH, BESTAN, NOTE FROM Sanad ORDER BY ID)sql"_s)
                 .rows)
            for (const QVariant& v : row)
                out += v.toString() + QLatin1Char('|');
        return out +
               QString::number(scalar(uR"sql(SELECT Fiexd FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, a}}));
    }

    // The number the editor opens by. Edit and un-finalise activity rows are keyed by it, while
    // add and delete rows use the A_Num kept in the next field.
    qint64 m = 0;
    qint64 a = 0;
    qint64 cashLine = 0;
    std::unique_ptr<TFSanad> f;
    // One script serves the whole test and its texts accumulate, so indexes such as value(1) count
    // from the test's first dialog.
    testsupport::ScriptedDialogs dialogs;
};

TEST_P(USanadCommandsTest, LineKeysOnAFinalisedVoucherShowTheirMessagesAndChangeNothing)
{
    // The voucher is finalised through the procedure after the editor was opened, and nothing is
    // reloaded. The test therefore covers an editor that was opened while the voucher could still
    // be changed.
    ASSERT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}}).returnValue, server::accounts::Finalised);
    const QString before = snapshot();
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        // The expected texts in the order shown. F3 and F4 give two messages, the other keys one.
        QStringList messages;
    } cases[] = {
        {"F3", Qt::Key_F3, Qt::NoModifier, {TFSanad::FinalisedText(), TFSanad::FinalNotEditableText()}},
        {"F4", Qt::Key_F4, Qt::NoModifier, {TFSanad::FinalisedText(), TFSanad::FinalNotEditableText()}},
        {"Ctrl+F2", Qt::Key_F2, Qt::ControlModifier, {TFSanad::FinalisedText()}},
        {"F2", Qt::Key_F2, Qt::NoModifier, {TFSanad::FinalisedText()}},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, {TFSanad::FinalisedText()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new script for each key, so texts(shown) holds that key's messages alone and can be
        // compared as a whole list.
        testsupport::ScriptedDialogs shown;
        for (int i = 0; i < c.messages.size(); ++i)
            shown.answer(MrOk);
        press(f->DBGrid1, c.key, c.mods);
        EXPECT_EQ(texts(shown), c.messages);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(USanadCommandsTest, DeleteAndEditKeysOnAVoucherWithoutLinesDoNothing)
{
    const qint64 empty = voucher();
    f->LoadVoucherNumber(int(empty));
    ASSERT_EQ(f->lineCount(), 0);
    // No answer is queued: with no current line, neither key is expected to open a dialog.
    testsupport::ScriptedDialogs none;
    // True means the form took the key, even though there was nothing to act on. Compare Shift+S
    // on an open voucher, which returns false and stays a letter.
    EXPECT_TRUE(f->FormKeyDown(Qt::Key_F3, Qt::NoModifier));
    EXPECT_TRUE(f->FormKeyDown(Qt::Key_F4, Qt::ShiftModifier));
}

TEST_P(USanadCommandsTest, AddingThroughTheDialogWritesPositionsAndOffersTheLastDescription)
{
    // Queued before F2 is pressed. The bank account has no line yet, so the lookup by account
    // below can find only the new one.
    answerLine(kBank, 0, units(250), u"واريز"_s);
    press(f->DBGrid1, Qt::Key_F2);
    const qint64 added = scalar(uR"sql(SELECT ID FROM Sanad WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kBank}});
    ASSERT_GT(added, 0);
    EXPECT_EQ(f->currentLine(u"ID"_s).toLongLong(), added) << "positioned on the line the procedure made";
    EXPECT_EQ(f->lineCount(), 3);
    // The total is refreshed after the insert: 1000 from the first cash line plus 250 from the new
    // bank line.
    EXPECT_EQ(f->EdBedeh->value(), Currency::fromUnits(1250));
    EXPECT_EQ(activityCount(1, u"ایجاد رکورد"_s, QString::number(a)), 1);
    // The confirmed description and amount stay in the editor as Last_Note and Last_price, from
    // which later additions and re-recordings take their offers.
    EXPECT_EQ(f->Last_Note, u"واريز"_s);
    EXPECT_EQ(f->Last_price, Currency::fromUnits(250));

    // Out of balance: the next line is offered the last description; the shortcut bar does the same as F2.
    QString offered;
    answerLine(kSales, 1, units(250), u"فروش"_s, &offered);
    f->ShortcutSectionClick(4);
    EXPECT_EQ(offered, u"واريز"_s);
    // Debit is 1000 + 250 and credit 1000 + 250, so both sides stand at 1250.
    EXPECT_TRUE(f->CheckBox1) << "balanced again";
    // Balanced: nothing is offered.
    dialogs.answer(MrCancel);
    f->AddLine();
    // Two lines from SetUp and two added above; the cancelled dialog adds none.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), 4);
}

TEST_P(USanadCommandsTest, ReRecordingStartsFromTheCurrentLine)
{
    selectLine(cashLine);
    dialogs.answer([](QDialog& d) {
        auto& line = dynamic_cast<TFNVoucher&>(d);
        // Re-recording opens the dialog in its "New" mode with the current line's values filled
        // in. The account box is locked, so the copy always lands on the same account.
        EXPECT_EQ(line.Ftype, u"New"_s);
        EXPECT_FALSE(line.SEdit1->isEnabled());
        EXPECT_EQ(line.SEdit1->text(), kCash);
        EXPECT_EQ(line.ListBox1->currentRow(), 0);
        // Nothing has been typed in this editor yet, so the line's own 1000 is offered. The next
        // test covers the case where an amount was typed before.
        EXPECT_EQ(line.OEdit1->value(), Currency::fromUnits(1000));
        EXPECT_EQ(line.Edit1->text(), u"دريافت"_s);
        return line.BitBtn1Click() ? MrOk : MrCancel;
    });
    press(f->DBGrid1, Qt::Key_F2, Qt::ControlModifier);
    // The original stays and the copy joins it, giving two lines on the cash account.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kCash}}), 2);
}

// The amount last typed comes before the line's own; an automatic line offers only the amount last typed,
// never its own.
TEST_P(USanadCommandsTest, ReRecordingOffersTheAmountLastTyped)
{
    struct Case {
        bool automatic;
        qint64 lastTyped; // units
        qint64 offered;   // units
    };
    // A manual line offers 250 if that was typed last and falls back to its own 1000 after 0. An
    // automatic line also offers 250, but after 0 it offers 0, because its own amount is withheld.
    for (const Case& c :
         {Case{false, 250, 250}, Case{false, 0, 1000}, Case{true, 250, 250}, Case{true, 0, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.automatic ? "automatic" : "manual") << " line, " << c.lastTyped << " typed last");
        db().exec(uR"sql(UPDATE Sanad SET Auto_Create = :Auto WHERE ID = :ID)sql"_s,
                  {{u"Auto"_s, c.automatic ? 1 : 0}, {u"ID"_s, cashLine}});
        // The flag was changed directly in the table, so the editor's lines are refreshed before
        // the key is pressed.
        f->RefreshLines(cashLine);
        selectLine(cashLine);
        // With no remembered description, the text the dialog shows can come only from the line
        // itself.
        f->Last_Note.clear();
        f->Last_price = Currency::fromUnits(c.lastTyped);
        // Qt reports -1 for a list without a current row, so -2 can only mean that the callback
        // never ran.
        int offeredSide = -2;
        Currency offered;
        // Capturing by reference is sound here because the callback runs inside the press below,
        // while these locals are still alive.
        dialogs.answer([&](QDialog& d) {
            auto& line = dynamic_cast<TFNVoucher&>(d);
            EXPECT_FALSE(line.SEdit1->isEnabled());
            EXPECT_EQ(line.SEdit1->text(), kCash);
            EXPECT_EQ(line.Edit1->text(), u"دريافت"_s);
            offeredSide = line.ListBox1->currentRow();
            offered = line.OEdit1->value();
            return MrCancel;
        });
        press(f->DBGrid1, Qt::Key_F2, Qt::ControlModifier);
        EXPECT_EQ(offered, Currency::fromUnits(c.offered));
        // The side is fixed only for manual lines; the test leaves it open for automatic ones.
        if (!c.automatic) {
            EXPECT_EQ(offeredSide, 0) << "the line's debit side";
        }
    }
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), 2) << "nothing written on a cancel";
}

// An edit of the amount keeps the line; an edit of the side or account gives a new line with one side
// set. Each writes "ویرایش سند" with the voucher's number and the line's key.
TEST_P(USanadCommandsTest, EditingKeepsOrReplacesTheLine)
{
    selectLine(cashLine);
    // Only the amount changes: the empty code, side -1 and empty note leave the rest of the dialog
    // alone.
    answerLine({}, -1, units(1100), {});
    press(f->DBGrid1, Qt::Key_F4);
    const auto kept =
        db().query(uR"sql(SELECT BEDEH, BESTAN FROM Sanad WHERE ID = :ID)sql"_s, {{u"ID"_s, cashLine}});
    ASSERT_EQ(kept.rowCount(), 1);
    EXPECT_EQ(kept.rows[0][0].toLongLong(), units(1100));
    EXPECT_EQ(activityCount(2, u"ویرایش سند"_s, u"%1-%2"_s.arg(m).arg(cashLine)), 1);
    EXPECT_EQ(f->EdBedeh->value(), Currency::fromUnits(1100));
    // The account's running total follows the edit. The old 1000 is replaced by 1100 and not added
    // to it, which would give 2100.
    EXPECT_EQ(scalar(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kCash}}),
              units(1100));

    selectLine(cashLine);
    // Only the side changes. Amount 0 leaves the box as it is, so the 1100 from the first edit
    // moves to the credit side.
    answerLine({}, 1, 0, {});
    press(f->DBGrid1, Qt::Key_F4);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE ID = :ID)sql"_s, {{u"ID"_s, cashLine}}), 0);
    // Looked up by account because the old key is gone and the new one is not known yet.
    const auto replaced = db().query(
        uR"sql(SELECT ID, Type, BEDEH, BESTAN FROM Sanad WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kCash}});
    ASSERT_EQ(replaced.rowCount(), 1);
    const qint64 newId = replaced.rows[0][0].toLongLong();
    EXPECT_EQ(replaced.rows[0][1].toInt(), 1);
    EXPECT_EQ(replaced.rows[0][2].toLongLong(), 0);
    EXPECT_EQ(replaced.rows[0][3].toLongLong(), units(1100));
    EXPECT_EQ(f->currentLine(u"ID"_s).toLongLong(), newId);
    EXPECT_EQ(activityCount(2, u"ویرایش سند"_s, u"%1-%2"_s.arg(m).arg(newId)), 1);
    // Both edits together leave a single creation row, and it is keyed by the A_Num, unlike the
    // edit rows above.
    EXPECT_EQ(activityCount(1, u"ایجاد رکورد"_s, QString::number(a)), 1);
}

TEST_P(USanadCommandsTest, EditingAnAutomaticLineChangesOnlyItsWords)
{
    db().exec(uR"sql(UPDATE Sanad SET Auto_Create = 1 WHERE ID = :ID)sql"_s, {{u"ID"_s, cashLine}});
    f->RefreshLines(cashLine);
    dialogs.answer([](QDialog& d) {
        auto& line = dynamic_cast<TFNVoucher&>(d);
        // Amount and side are locked on an automatic line, which leaves the description as the
        // part the user can still change.
        EXPECT_FALSE(line.OEdit1->isEnabled());
        EXPECT_FALSE(line.ListBox1->isEnabled());
        line.Edit1->setText(u"شرح فاکتور"_s);
        return line.BitBtn1Click() ? MrOk : MrCancel;
    });
    press(f->DBGrid1, Qt::Key_F4);
    EXPECT_EQ(
        db().scalar(uR"sql(SELECT NOTE FROM Sanad WHERE ID = :ID)sql"_s, {{u"ID"_s, cashLine}}).toString(),
        u"شرح فاکتور"_s);
}

TEST_P(USanadCommandsTest, DeletingAsksForManualLinesAndRefusesAutomaticOnesWithoutAQuestion)
{
    db().exec(uR"sql(UPDATE Sanad SET Auto_Create = 1 WHERE ID = :ID)sql"_s, {{u"ID"_s, cashLine}});
    f->RefreshLines(cashLine);
    // One OK is enough because the refusal is a plain message. A manual line gets a yes/no
    // question instead.
    dialogs.answer(MrOk);
    press(f->DBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(dialogs).value(0), u"اين آرتيکل بصورت خودکار ايجاد شده و غير قابل حذف مي باشد"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), 2);

    const qint64 salesLine =
        scalar(uR"sql(SELECT ID FROM Sanad WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kSales}});
    selectLine(salesLine);
    dialogs.answer(MrNo);
    press(f->DBGrid1, Qt::Key_F3);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), 2);
    // Selected again so that the second attempt does not depend on where the declined one left the
    // grid.
    selectLine(salesLine);
    dialogs.answer(MrYes);
    press(f->DBGrid1, Qt::Key_F3);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), 1);
    EXPECT_EQ(f->lineCount(), 1);
    // The only credit line is gone, so the credit total must fall to zero and not keep the old
    // 1000.
    EXPECT_EQ(f->EdBestan->value(), Currency());
    // The key joins the A_Num, not the voucher number, with the ID of the deleted line.
    EXPECT_EQ(activityCount(3, u"حذف رکورد"_s, u"%1-%2"_s.arg(a).arg(salesLine)), 1);
}

TEST_P(USanadCommandsTest, ReadOnlyUserIsRefusedEveryLineChange)
{
    // The right is taken away after the editor was opened, so the refusals below depend on the
    // right as it stands when the key is pressed.
    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    const QString before = snapshot();
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QStringList messages;
    } cases[] = {
        {Qt::Key_F2, Qt::NoModifier, {TFSanad::NoEntryRightText()}},
        {Qt::Key_F4, Qt::NoModifier, {TFSanad::NoEntryRightText(), TFSanad::NoEditRightText()}},
        {Qt::Key_F3, Qt::NoModifier, {TFSanad::NoEntryRightText(), TFSanad::NoEditRightText()}},
        {Qt::Key_1, Qt::ControlModifier, {TFSanad::NoEntryRightText()}},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedDialogs shown;
        for (int i = 0; i < c.messages.size(); ++i)
            shown.answer(MrOk);
        f->FormKeyDown(c.key, c.mods);
        EXPECT_EQ(texts(shown), c.messages) << c.key;
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_P(USanadCommandsTest, ShiftSWithReconciledLinesAsksBothQuestions)
{
    EXPECT_FALSE(f->FormKeyDown(Qt::Key_S, Qt::ShiftModifier)) << "an open voucher: the key stays a letter";

    ASSERT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}}).returnValue, server::accounts::Finalised);
    // A verified D_VB row tied to this voucher and its cash line is what brings up the extra
    // question below.
    db().exec(uR"sql(INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified) VALUES (:A, :ID, 1))sql"_s,
              {{u"A"_s, a}, {u"ID"_s, cashLine}});
    f->LoadHeader(m);
    // Declining the first question changes nothing.
    dialogs.answer(MrNo);
    // Sent from the account code box, where S would normally be typed, to show that the shortcut
    // also works there once the voucher is finalised.
    press(f->edtCodeHesab, Qt::Key_S, Qt::ShiftModifier, u"S"_s);
    EXPECT_TRUE(finalised(m));
    // Fatal, because the indexes below rely on the declined question being entry 0.
    ASSERT_EQ(dialogs.shown().size(), 1u);

    // Two questions answered yes, then a closing message. With the declined question this makes
    // the four texts counted below.
    dialogs.answer(MrYes);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    press(f->DBGrid1, Qt::Key_S, Qt::ShiftModifier, u"S"_s);
    EXPECT_FALSE(finalised(m));
    EXPECT_FALSE(f->Fixed);
    // Un-finalising also removes the reconciliation rows.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM D_VB)sql"_s), 0);
    EXPECT_EQ(texts(dialogs).size(), 4);
    EXPECT_TRUE(texts(dialogs).value(1).startsWith(u"سندي را که شما خواهان غير قطعي کردن"_s));
    EXPECT_TRUE(texts(dialogs).value(2).startsWith(u"با انجام اين عمل اين سند از اسناد قطعي شده خارج"_s));
    EXPECT_EQ(activityCount(2, u"غیر قطعی کردن سند"_s, QString::number(m)), 1);
}

TEST_P(USanadCommandsTest, UnfinalisingNeedsItsRight)
{
    ASSERT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}}).returnValue, server::accounts::Finalised);
    f->LoadHeader(m);
    CurrentAccess.DeSodereSanad = false;
    // Without the right a single message is shown, before any question is asked.
    dialogs.answer(MrOk);
    f->FormKeyDown(Qt::Key_S, Qt::ShiftModifier);
    EXPECT_EQ(texts(dialogs), QStringList{u"براي شما حق غير قطعي کردن سند تعريف نشده است"_s});
    EXPECT_TRUE(finalised(m));
}

TEST_P(USanadCommandsTest, PrintingBindsTheVoucherToTheDefaultTemplate)
{
    // The folder starts empty, so the first print attempt must report the missing template instead
    // of failing silently.
    QTemporaryDir folder;
    FDM1->Reports->ReportFolder = folder.path();
    dialogs.answer(MrOk);
    press(f->DBGrid1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(texts(dialogs).value(0).startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s));

    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == QLatin1String("Repsanad")) {
            // The file object is destroyed at the end of this block, which closes it and writes
            // its contents out before the print below looks for the template.
            QFile file(QDir(folder.path()).filePath(u"Repsanad.fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    // In design mode the printing desk shows the template instead of printing it.
    report::ReportDesignMode = true;
    dialogs.answer(MrOk);
    f->MenuPrint->trigger();
    report::Report& rep = FDM1->Reports->frxReport1;
    // Fatal, since preparing an unbound report would make the page checks below meaningless.
    ASSERT_TRUE(rep.isBound(u"heads"_s));
    rep.prepare();
    // Fatal as well, because the next checks index page 0.
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"قطعي نشده"_s));
    EXPECT_TRUE(rep.prepared().pages[0].containsText(kSales));

    const qint64 empty = voucher();
    f->LoadVoucherNumber(int(empty));
    dialogs.answer(MrOk);
    f->PrintVoucher();
    // The last text is taken, as the same script already holds the messages of the earlier print
    // attempts.
    EXPECT_EQ(texts(dialogs).last(), u"اطلاعاتي براي چاپ وجود ندارد"_s);
}

TEST_P(USanadCommandsTest, GridSearchKeysAndExportRight)
{
    voucher(); // another voucher, so the number box is not the only one
    f->Search->EdSearch->setText(u"فروش"_s);
    // F8 searches onward from the current line. The cash line comes first in the grid, so the
    // search moves on to the sales line, whose description matches.
    press(f->DBGrid1, Qt::Key_F8);
    EXPECT_EQ(f->currentLine(u"Acc_Code"_s).toString(), kSales);
    dialogs.answer(MrOk);
    press(f->DBGrid1, Qt::Key_F8); // no line after it matches
    EXPECT_EQ(texts(dialogs).value(0), accounts::VoucherLineSearch::NotFoundText());
    EXPECT_EQ(f->currentLine(u"Acc_Code"_s).toString(), kSales);
    f->Search->EdSearch->setText(u"1000"_s);
    // The sales line is current and both lines carry the amount 1000. Landing on cash therefore
    // shows that the search began again at the first line.
    f->Search->FromStart->setChecked(true);
    press(f->DBGrid1, Qt::Key_F7);
    EXPECT_EQ(f->currentLine(u"Acc_Code"_s).toString(), kCash);

    // With no group rights the export is refused with a message and returns false.
    GroupWorkFlags = 0;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->ExportLines(gridkit::GridExportFormat::Text));
    EXPECT_EQ(texts(dialogs).last(), NoPermissionText());
}

} // namespace

// TEST_P bodies run only when their suite is instantiated. The parameter is the database engine
// kind, so the tests above repeat for each engine the macro names.
OUTLET_ON_FORM_ENGINES(USanadCommandsTest);
