// The opening-voucher editor and the grade-2 voucher editor on a connected year: lines through the line
// procedures only (the capital pair in one call), finalising and its refusals, rights, the opening cheques'
// checks, the dates, navigation, the keys the procedures return, and the closed-year rule.
#include "USanadTestFixture.h"

#include "accounts/SanadGrade2.h"
#include "accounts/UNVoucher.h"
#include "accounts/USEftetahieh.h"
#include "core/data/DocumentKinds.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/OpeningGrade2Procedures.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/VoucherRenumbering.h"
#include "server/engine/ProcedureRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace sanadtest;

namespace special_voucher_editors
{

// An account that accepts lines, unlike the heading 3001 used in the refused counter line case.
const QString kCapital = u"30010001"_s;

// Drives both editors against one database. The opening voucher is A_Num -1 in HeadS with its
// lines in Sanad, while grade-2 vouchers live in HeadS2 and Sanad2. Tests queue answers in a
// dialog script before triggering an action, then compare the texts shown and the rows left
// behind.
class SpecialVoucherEditorsTest : public SanadFixture
{
protected:
    // Every test starts with full rights on both editors and in a first year, so a test about a
    // refusal has to take away only the one thing it is about.
    void SetUp() override
    {
        SanadFixture::SetUp();
        CurrentAccess.FSEftetahieh = TAccessForms::FullAccess;
        CurrentAccess.FSanad2 = TAccessForms::FullAccess;
        CoOptions.FirstSanadNum = 1;
        FDM0->ThisYearIsFirst = true;
    }
    // IsAdminGroup is global and some tests raise it, so it is put back here to keep the next test
    // from starting as an administrator. The two form rights need no reset because SetUp assigns
    // them again.
    void TearDown() override
    {
        IsAdminGroup = 0;
        SanadFixture::TearDown();
    }
    // FormActivate does the loading, so the number is set before it. Activation also creates the
    // opening header when there is none, which lets a test add lines to voucher -1 right after
    // this call.
    std::unique_ptr<TFSEftetahieh> opening()
    {
        auto f = std::make_unique<TFSEftetahieh>(FDM1->MSConnection1, CurrentUserCode);
        f->H_M_Num = 1;
        f->FormActivate();
        return f;
    }
    // Creates the opening header without an editor, for tests that must have lines in place before
    // the form opens.
    void makeOpening() { db().call(u"CR_Heads_BeginYear;1"_s); }
    // The capital account is kept both in the loaded options and in AutoHesab, and both are set so
    // that they agree. An UPDATE on an empty table changes nothing, hence the row inserted first.
    // An empty code is stored as NULL.
    void setCapital(const QString& code)
    {
        CoOptions.AccCode_Sarmayeh = code;
        if (scalar(uR"sql(SELECT COUNT(*) FROM AutoHesab)sql"_s) == 0)
            db().exec(uR"sql(INSERT INTO AutoHesab (AccCode_Sarmayeh) VALUES (NULL))sql"_s);
        db().exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = :C)sql"_s,
                  {{u"C"_s, code.isEmpty() ? QVariant() : QVariant(code)}});
    }
    // Answers the line dialog: fills what is given and confirms through its own checks; `offered` gets
    // the code and amount it was opened with.
    void answerLine(const QString& code, int side, qint64 amount, const QString& note,
                    std::pair<QString, Currency>* offered = nullptr, bool cancel = false)
    {
        // The lambda runs later, when the dialog opens, so it copies its arguments. The offered
        // pointer is copied too, and what it points at must outlive the dialog. An empty code,
        // side -1, amount 0 or an empty note leaves that field as the editor filled it.
        dialogs.answer([=](QDialog& d) {
            // The cast to a reference throws std::bad_cast if some dialog other than the line
            // dialog turns up at this point in the script.
            auto& line = dynamic_cast<TFNVoucher&>(d);
            // Read before anything is filled in, so it records what the editor proposed and not
            // what the test typed.
            if (offered)
                *offered = {line.SEdit1->text(), line.OEdit1->value()};
            if (cancel)
                return int(MrCancel);
            if (!code.isEmpty() && line.SEdit1->isEnabled())
                line.SEdit1->setText(code);
            // Row 0 puts the amount in BEDEH and row 1 in BESTAN.
            if (side >= 0)
                line.ListBox1->setCurrentRow(side);
            if (amount)
                line.OEdit1->setValue(Currency::fromRaw(amount));
            if (!note.isEmpty())
                line.Edit1->setText(note);
            // The dialog's own confirm handler decides. If it refuses the input, the answer turns
            // into a cancel and no line is written.
            return line.BitBtn1Click() ? MrOk : MrCancel;
        });
    }
    // Flattens the lines and headers of both books into one string, so two equal snapshots mean
    // that nothing in these columns changed. The ORDER BY keeps the text stable. IDs are included,
    // so a line deleted and written again with the same content still shows up as a change.
    // Columns not selected, such as Auto_Create, go unnoticed.
    QString snapshot()
    {
        QString out;
        for (const char* sql : {"SELECT ID, Num, Acc_Code, Type, BEDEH, BESTAN, NOTE FROM Sanad ORDER BY ID",
                                "SELECT ID, Num, Acc_Code, Type, BEDEH, BESTAN, NOTE FROM Sanad2 ORDER BY ID",
                                "SELECT A_Num, M_Num, User_FDate, Fiexd FROM HeadS ORDER BY A_Num",
                                "SELECT A_Num, M_Num, User_FDate, Fiexd FROM HeadS2 ORDER BY A_Num"})
            for (const auto& row : db().query(QString::fromLatin1(sql)).rows)
                for (const QVariant& v : row)
                    out += v.toString() + QLatin1Char('|');
        return out;
    }
    QString nameOf(const QString& acc)
    {
        return db()
            .scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, acc}})
            .toString()
            .trimmed();
    }
    // A grade-2 voucher with the lines given; its M_Num.
    qint64 grade2(const QVector<Line>& lines = {})
    {
        // The header has two numbers: the return value is the key that lines take as S_HID, while
        // M_Num is the number the editor and the callers use.
        const auto head = db().call(u"New_Heads2;1"_s, {{u"Sg_NuSanad2"_s, 0}});
        EXPECT_GT(head.returnValue, 0);
        for (const Line& l : lines) {
            const auto r = db().call(u"N_Sanad_Record2;1"_s, {{u"S_HID"_s, head.returnValue},
                                                              {u"Acc_Code"_s, l.acc},
                                                              {u"Type"_s, l.type},
                                                              {u"price"_s, l.amount},
                                                              {u"NOTE"_s, l.note}});
            EXPECT_GT(r.returnValue, 0);
            // After the loop this holds the id of the last line given. A voucher made without
            // lines leaves the earlier value in place.
            lastLineId = r.output(u"ID"_s).toLongLong();
        }
        return head.output(u"M_Num"_s).toLongLong();
    }
    // With 0 no number is requested and the editor stays on whatever its constructor chose.
    std::unique_ptr<TFSanadGrade2> grade2Editor(qint64 mNum = 0)
    {
        auto f = std::make_unique<TFSanadGrade2>(FDM1->MSConnection1, CurrentUserCode);
        if (mNum)
            f->ShowVoucherNumber(int(mNum));
        return f;
    }
    qint64 grade2Finalised(qint64 mNum)
    {
        return scalar(uR"sql(SELECT Fiexd FROM HeadS2 WHERE M_Num = :M)sql"_s, {{u"M"_s, mNum}});
    }

    // The script for tests with a single flow. Tests that loop over cases make a local one for
    // each case, so that texts() holds only that case's messages.
    testsupport::ScriptedDialogs dialogs;
};

// ---- The opening editor

TEST_P(SpecialVoucherEditorsTest, OpeningHeaderIsMadeOnceWhateverTheOpenings)
{
    ASSERT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE A_Num = -1)sql"_s), 0);
    // Both editors stay alive together, so the second has to find the header made by the first
    // instead of adding another.
    auto first = opening();
    auto second = opening();
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE A_Num = -1)sql"_s), 1);
    EXPECT_EQ(second->H_A_Num, -1);
    EXPECT_EQ(second->windowTitle(), u"ايجاد و اصلاح سند افتتاحيه"_s);
    EXPECT_EQ(second->cxLabel2->text(), u"سند افتتاحيه"_s);
}

// One editor serves all three cases, so the capital account must be looked up for each new line
// and not remembered from when the form opened.
TEST_P(SpecialVoucherEditorsTest, NewOpeningLineAsksForTheCapitalCounterLineOnlyWithACapitalAccount)
{
    const struct {
        const char* what;
        QString capital;
        int answer; // 0: no question expected
        int lines;
    } cases[] = {
        {"capital account, Yes", kCapital, MrYes, 2},
        {"capital account, No", kCapital, MrNo, 1},
        {"no capital account", QString(), 0, 1},
    };
    auto f = opening();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setCapital(c.capital);
        // Lines from earlier cases stay in the table, so the highest ID before the key press marks
        // where this case's lines begin.
        const qint64 before = scalar(uR"sql(SELECT COALESCE(MAX(ID), 0) FROM Sanad)sql"_s);
        answerLine(kCash, 0, units(500), u"موجودي صندوق"_s);
        // The counter line question comes after the line dialog, so its answer is queued second,
        // and only where the question is expected.
        if (c.answer)
            dialogs.answer(c.answer);
        EXPECT_TRUE(f->FormKeyDown(Qt::Key_F2, Qt::NoModifier));
        const auto rows = db().query(uR"sql(
            SELECT ID, Acc_Code, Type, BEDEH, BESTAN, NOTE FROM Sanad WHERE ID > :B ORDER BY ID)sql"_s,
                                     {{u"B"_s, before}});
        ASSERT_EQ(rows.rowCount(), c.lines);
        EXPECT_EQ(rows.rows[0][1].toString(), kCash);
        EXPECT_EQ(rows.rows[0][3].toLongLong(), units(500));
        // The line the user typed stays current, even when the counter line was written after it.
        EXPECT_EQ(f->Pane->currentLine(u"ID"_s).toLongLong(), rows.rows[0][0].toLongLong());
        if (c.lines == 2) {
            EXPECT_EQ(rows.rows[1][1].toString(), kCapital);
            // The counter line takes the opposite side for the same amount: 500 in BEDEH on cash
            // gives 500 in BESTAN on capital.
            EXPECT_EQ(rows.rows[1][2].toInt(), 1);
            EXPECT_EQ(rows.rows[1][4].toLongLong(), units(500));
            EXPECT_EQ(rows.rows[1][5].toString(),
                      server::accounts::capitalLineNote(u"موجودي صندوق"_s, nameOf(kCash)));
        }
        EXPECT_EQ(f->Last_Note, u"موجودي صندوق"_s);
    }
    // The log has one entry per line written, counter lines included: 2 + 1 + 1 = 4.
    EXPECT_EQ(activityCount(1, u"ایجاد رکورد"_s, u"-1"_s), 4);
}

// The cash line is valid by itself, so only the counter line can be refused. Both go in one call,
// and the refusal must take the cash line back as well.
TEST_P(SpecialVoucherEditorsTest, RefusedCounterLineLeavesNeitherLine)
{
    auto f = opening();
    setCapital(u"3001"_s); // a heading: no line may be posted on it
    // Taken after the editor has opened, because opening it can create the header and that would
    // show up as a difference.
    const QString before = snapshot();
    answerLine(kCash, 0, units(500), u"موجودي"_s);
    dialogs.answer(MrYes);
    // Third answer in the script: the line dialog, then Yes to the counter line, then OK on the
    // refusal message.
    dialogs.answer(MrOk);
    f->AddLine();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts(dialogs).last(), accounts::newLineRefusals().listed.back().text);
}

TEST_P(SpecialVoucherEditorsTest, EditingKeepsTheLineOrReplacesItWithTheOtherSideZero)
{
    auto f = opening();
    const qint64 id = addLine(-1, {kCash, 0, units(300), u"صندوق"_s});
    // The line was written behind the editor's back, so it must be read in and made current before
    // F4 can act on it.
    f->RefreshLines(id);
    // Only the note changes here, and the line must keep its ID.
    answerLine({}, -1, 0, u"صندوق اول سال"_s);
    f->FormKeyDown(Qt::Key_F4, Qt::NoModifier);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE ID = :I AND NOTE = 'صندوق اول سال')sql"_s,
                     {{u"I"_s, id}}),
              1);

    // Moving the line to the other side replaces it: the old ID disappears, and the new line has 0
    // in BEDEH and the unchanged 300 in BESTAN.
    answerLine({}, 1, 0, {});
    f->FormKeyDown(Qt::Key_F4, Qt::NoModifier);
    const qint64 replaced = f->Pane->currentLine(u"ID"_s).toLongLong();
    EXPECT_NE(replaced, id);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE ID = :I)sql"_s, {{u"I"_s, id}}), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT BEDEH FROM Sanad WHERE ID = :I)sql"_s, {{u"I"_s, replaced}}), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT BESTAN FROM Sanad WHERE ID = :I)sql"_s, {{u"I"_s, replaced}}), units(300));
    // The log entry names the new line's ID, not that of the line it replaced.
    EXPECT_EQ(activityCount(2, u"ویرایش سند"_s, u"1-"_s + QString::number(replaced)), 1);
}

TEST_P(SpecialVoucherEditorsTest, DeletingADocumentsLineIsRefused)
{
    auto f = opening();
    const qint64 id = addLine(-1, {kCash, 0, units(300), u"فاکتور"_s});
    // The flag marks the line as made by a document. It is set before RefreshLines so that the
    // editor reads it together with the line.
    db().exec(uR"sql(UPDATE Sanad SET Auto_Create = 1 WHERE ID = :I)sql"_s, {{u"I"_s, id}});
    f->RefreshLines(id);
    dialogs.answer(MrOk);
    f->FormKeyDown(Qt::Key_F3, Qt::NoModifier);
    // The refusal is the only text, so no confirmation question came before it.
    EXPECT_EQ(texts(dialogs), QStringList{TFSEftetahieh::AutomaticLineText()});
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE ID = :I)sql"_s, {{u"I"_s, id}}), 1);
}

TEST_P(SpecialVoucherEditorsTest, OpeningChequesNeedTheFirstYearAndAnEditableOpeningVoucher)
{
    auto f = opening();
    // With the cheque form unregistered, a request that passes every check ends in the "not
    // available" message. That message therefore shows that the checks let the key through.
    UnregisterForm(u"TFBYearCheqe"_s);
    const struct {
        const char* what;
        bool firstYear;
        bool finalised;
        int key;
        QString message;
    } cases[] = {
        {"second year", false, false, Qt::Key_F6, TFSEftetahieh::FirstYearOnlyText()},
        {"second year, finalised", false, true, Qt::Key_F7, TFSEftetahieh::FirstYearOnlyText()},
        {"finalised", true, true, Qt::Key_F6, TFSEftetahieh::OpeningFinalisedText()},
        {"paid cheques", true, false, Qt::Key_F6, FunctionNotAvailableText()},
        {"received cheques", true, false, Qt::Key_F7, FunctionNotAvailableText()},
    };
    addLine(-1, {kCash, 0, units(10)});
    addLine(-1, {kBank, 1, units(10)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(uR"sql(UPDATE HeadS SET Fiexd = :F WHERE A_Num = -1)sql"_s,
                  {{u"F"_s, c.finalised ? 1 : 0}});
        FDM0->ThisYearIsFirst = c.firstYear;
        // Cleared for each case so that a selection left by an earlier one cannot satisfy the
        // check below.
        FDM1->Selected_BYearCheqe = Non_selected_BYCheqe;
        testsupport::ScriptedDialogs shown;
        shown.answer(MrOk);
        EXPECT_TRUE(f->FormKeyDown(c.key, Qt::ControlModifier));
        EXPECT_EQ(texts(shown), QStringList{c.message});
        // The cheque kind is chosen before the form is looked up, so it can be checked although no
        // form opens: F6 selects BYCheqe_PV and F7 BYCheqe_DV.
        if (c.message == FunctionNotAvailableText())
            EXPECT_EQ(FDM1->Selected_BYearCheqe, c.key == Qt::Key_F6 ? BYCheqe_PV : BYCheqe_DV);
    }
}

TEST_P(SpecialVoucherEditorsTest, RefusedFinaliseKeepsTheFormOpenAndASuccessClosesIt)
{
    makeOpening();
    const struct {
        const char* what;
        bool unbalanceMeanwhile;
        bool emptyMeanwhile;
        QString message;
    } cases[] = {
        {"unbalanced at another workstation", true, false, u"سند مورد نظر تراز نمي باشد"_s},
        {"emptied at another workstation", false, true, u"سند مورد نظر خالي مي باشد"_s},
        {"balanced", false, false, u"سند جاري با شماره 1 صادر شد"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same state: an editable voucher, its old lines deleted and one
        // balanced pair of 10 added.
        db().exec(uR"sql(UPDATE HeadS SET Fiexd = 0 WHERE A_Num = -1)sql"_s);
        for (const auto& row : db().query(uR"sql(SELECT ID FROM Sanad WHERE Num = -1)sql"_s).rows)
            db().call(u"D_Sanad_Record;1"_s, {{u"ID"_s, row[0]}});
        addLine(-1, {kCash, 0, units(10)});
        addLine(-1, {kBank, 1, units(10)});
        // The editor opens while the voucher still balances, and the lines change afterwards. The
        // refusal must therefore come from the stored lines at the moment of finalising, not from
        // what the form shows. The extra line makes it 11 against 10.
        auto f = opening();
        if (c.unbalanceMeanwhile)
            addLine(-1, {kCash, 0, units(1)});
        if (c.emptyMeanwhile)
            for (const auto& row : db().query(uR"sql(SELECT ID FROM Sanad WHERE Num = -1)sql"_s).rows)
                db().call(u"D_Sanad_Record;1"_s, {{u"ID"_s, row[0]}});
        testsupport::ScriptedDialogs shown;
        shown.answer(MrYes);
        shown.answer(MrOk);
        const bool done = f->BitBtn1Click();
        EXPECT_EQ(texts(shown).last(), c.message);
        const bool success = !c.unbalanceMeanwhile && !c.emptyMeanwhile;
        EXPECT_EQ(done, success);
        // The form is accepted only on success. After a refusal it must stay open for the user to
        // correct the voucher.
        EXPECT_EQ(f->result() == QDialog::Accepted, success);
        EXPECT_EQ(finalised(1), success);
    }
}

TEST_P(SpecialVoucherEditorsTest, OpeningDateChangeSetsTheVoucherDate)
{
    auto f = opening();
    // Without this right the date box must not appear, so a single OK for the message is the whole
    // script.
    CurrentAccess.FGM_ChangeDateOfEftetahie = false;
    dialogs.answer(MrOk);
    f->ChangeDate_BtnClick();
    EXPECT_EQ(texts(dialogs), QStringList{u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s});

    CurrentAccess.FGM_ChangeDateOfEftetahie = true;
    // A fresh script, because the first one still holds the refusal text.
    testsupport::ScriptedDialogs shown;
    // Types into the box and presses its real OK button, then returns the dialog's own result, so
    // the box's own checks take part.
    shown.answer([](QDialog& d) {
        d.findChild<QLineEdit*>(u"Edit"_s)->setText(u"1403/01/05"_s);
        d.findChild<QPushButton*>(u"OKButton"_s)->click();
        return d.result();
    });
    shown.answer(MrOk);
    f->ChangeDate_BtnClick();
    EXPECT_EQ(texts(shown), QStringList{u"اصلاح شما به درستي انجام گرديد"_s});
    EXPECT_EQ(f->LblUserDate->text(), u"1403/01/05"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE A_Num = -1 AND User_FDate = '1403/01/05')sql"_s),
              1);
}

// ---- Rights and the closed year, both editors

TEST_P(SpecialVoucherEditorsTest, AReadOnlyUserFinalisesNeitherVoucher)
{
    // Both vouchers balance and have lines, which leaves the missing right as the only reason to
    // refuse.
    makeOpening();
    addLine(-1, {kCash, 0, units(10)});
    addLine(-1, {kBank, 1, units(10)});
    const qint64 m2 = grade2({{kCash, 0, units(5)}, {kBank, 1, units(5)}});
    // The rights are lowered before the editors are built, so they hold from opening onwards.
    CurrentAccess.FSEftetahieh = TAccessForms::ReadOnly;
    CurrentAccess.FSanad2 = TAccessForms::ReadOnly;
    auto f = opening();
    auto g = grade2Editor(m2);
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->BitBtn1Click());
    EXPECT_FALSE(g->Finalise());
    EXPECT_EQ(texts(dialogs),
              (QStringList{TFSEftetahieh::NoEntryRightText(), TFSanadGrade2::NoEditRightText()}));
    EXPECT_FALSE(finalised(1));
    EXPECT_EQ(grade2Finalised(m2), 0);
}

TEST_P(SpecialVoucherEditorsTest, BothEditorsRefuseEveryChangeInAClosedYear)
{
    makeOpening();
    const qint64 id = addLine(-1, {kCash, 0, units(10)});
    addLine(-1, {kBank, 1, units(10)});
    const qint64 m2 = grade2({{kCash, 0, units(5)}, {kBank, 1, units(5)}});
    // The year is closed before the editors open, and they must come up read-only. The rights and
    // administrator status set next remove every other ground for refusal.
    ActiveYearCloseFlags = YearCloseFlags(YearCloseFlag::Create_Next_Year) | YearCloseFlag::Trans_Hesab;
    CurrentAccess.DeSodereSanad = true;
    CurrentAccess.FGM_ChangeDateOfEftetahie = true;
    IsAdminGroup = 1;
    auto f = opening();
    auto g = grade2Editor(m2);
    ASSERT_TRUE(f->readOnly());
    ASSERT_TRUE(g->readOnly());
    // Makes a line current, so that delete and edit have something to act on and are stopped by
    // the closed year, not by an empty selection.
    f->RefreshLines(id);
    const QString before = snapshot();
    // Every way to change a voucher, by key, button or quick entry. A new editing command belongs
    // in this list too.
    const std::function<void()> changes[] = {
        [&] { f->FormKeyDown(Qt::Key_F2, Qt::NoModifier); },
        [&] { f->FormKeyDown(Qt::Key_F3, Qt::NoModifier); },
        [&] { f->FormKeyDown(Qt::Key_F4, Qt::NoModifier); },
        [&] { f->BitBtn1Click(); },
        [&] { f->Unfinalise(); },
        [&] { f->ChangeDate_BtnClick(); },
        [&] { f->Pane->quickEntry->cxButton3Click(); },
        [&] { g->FormKeyDown(Qt::Key_F2, Qt::NoModifier); },
        [&] { g->FormKeyDown(Qt::Key_F2, Qt::ControlModifier); },
        [&] { g->FormKeyDown(Qt::Key_F3, Qt::NoModifier); },
        [&] { g->FormKeyDown(Qt::Key_F4, Qt::NoModifier); },
        [&] { g->Finalise(); },
        [&] { g->Unfinalise(); },
        [&] { g->ChangeDate_BtnClick(); },
        [&] { g->Pane->quickEntry->cxButton3Click(); },
    };
    int i = 0;
    for (const auto& change : changes) {
        // The trace prints the position in the list, counted from 0: 0 to 6 are the opening
        // editor's changes, and the grade-2 editor's start at 7.
        SCOPED_TRACE(i++);
        testsupport::ScriptedDialogs shown;
        shown.answer(MrOk);
        change();
        EXPECT_EQ(texts(shown), QStringList{ClosedYearText()});
        // Compared after each change, so a write is pinned on the command that made it.
        EXPECT_EQ(snapshot(), before);
    }
}

// ---- The grade-2 editor

TEST_P(SpecialVoucherEditorsTest, AnEmptyGrade2BookGetsOneHeader)
{
    ASSERT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS2)sql"_s), 0);
    auto g = grade2Editor();
    // The second editor must find the header that the first one made, and not add another.
    auto again = grade2Editor();
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS2)sql"_s), 1);
    EXPECT_EQ(g->SEdit1->text(), u"1"_s);
    // Showing the form again must stay on voucher 1.
    g->Show_Form();
    EXPECT_EQ(g->H_M_Num, 1);
}

TEST_P(SpecialVoucherEditorsTest, ANewHeaderIsTheOneTheProcedureMadeNotTheLastRow)
{
    // Another workstation's header committed right after ours: the editor keeps the number it was given.
    const engine::Procedure original = *engine::procedures().procedure(u"New_Heads2"_s);
    // Replaces the registered procedure with a wrapper. It runs the original first and then
    // inserts header 99, so an editor that looked for the highest number would show 99 and not 1.
    // The lambda owns a copy of the original, which stays usable after the replacement.
    engine::procedures().add(u"New_Heads2"_s, [original](engine::ProcedureContext& ctx) {
        const int code = original(ctx);
        ctx.db.exec(uR"sql(
            INSERT INTO HeadS2 (A_Num, M_Num, Fiexd, Balance, T_BEDEH, T_BESTAN) VALUES (990, 99, 0, 1, 0, 0))sql"_s);
        return code;
    });
    auto g = grade2Editor();
    // Put back straight after the one editor has opened and before the check, so that later calls
    // do not go through the wrapper.
    engine::procedures().add(u"New_Heads2"_s, original);
    EXPECT_EQ(g->SEdit1->text(), u"1"_s);
}

// Covers both outcomes in one run: finalising the earlier voucher lands on the last, and
// finalising that one leads to a new empty voucher.
TEST_P(SpecialVoucherEditorsTest, FinalisingTheLastGrade2VoucherShowsANewEmptyOneAndAnEarlierMovesToTheLast)
{
    const qint64 first = grade2({{kCash, 0, units(5)}, {kBank, 1, units(5)}});
    const qint64 last = grade2({{kCash, 0, units(7)}, {kBank, 1, units(7)}});
    auto g = grade2Editor(first);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(g->Finalise());
    EXPECT_EQ(g->H_M_Num, last) << "an earlier voucher moves to the last, still editable";
    EXPECT_EQ(grade2Finalised(last), 0);

    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    // The editor already stands on the last voucher after the first finalise, so nothing is loaded
    // in between.
    ASSERT_TRUE(g->Finalise());
    EXPECT_EQ(g->H_M_Num, last + 1) << "a new empty voucher follows the finalised last one";
    EXPECT_EQ(g->lineCount(), 0);
    EXPECT_FALSE(g->Fixed);
}

TEST_P(SpecialVoucherEditorsTest, CopyingTheCurrentLineOffersTheLastAmountWritten)
{
    const qint64 m = grade2({{kBank, 0, units(300)}});
    const qint64 other = lastLineId;
    auto g = grade2Editor(m);
    answerLine(kCash, 1, units(1200), u"برداشت"_s);
    // Writes the cash line of 1200, which makes 1200 the last amount written.
    g->FormKeyDown(Qt::Key_F2, Qt::NoModifier);
    // Goes back to the bank line of 300, so that the current line and the last written line
    // differ.
    ASSERT_TRUE(g->Pane->setCurrentLineId(other));
    std::pair<QString, Currency> offered;
    // Cancels after recording the offer, so nothing is written. The copy must offer the account of
    // the current line, kBank, with the last amount written: 1200, not 300.
    answerLine({}, -1, 0, {}, &offered, true);
    g->FormKeyDown(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(offered.first, kBank);
    EXPECT_EQ(offered.second, Currency::fromUnits(1200));
}

TEST_P(SpecialVoucherEditorsTest, NavigationGoesToTheLastForAnUnknownNumberAndNowhereWithOneVoucher)
{
    const qint64 only = grade2();
    auto g = grade2Editor(only);
    g->SEdit1->setText(u"77"_s);
    g->NextVoucher();
    EXPECT_EQ(g->SEdit1->text(), u"77"_s) << "one voucher: nothing happens";

    grade2();
    // Now there are three vouchers: only, only + 1 and last.
    const qint64 last = grade2();
    // An unknown or empty number leads to the last voucher in either direction, and stepping back
    // from the first stays there. The number typed in the box is the starting point, not the
    // voucher on display.
    for (const auto& [text, next, expected] :
         {std::tuple{u"77"_s, true, last}, std::tuple{u""_s, false, last},
          std::tuple{QString::number(only), true, only + 1},
          std::tuple{QString::number(only), false, only}}) {
        g->SEdit1->setText(text);
        next ? g->NextVoucher() : g->PriorVoucher();
        EXPECT_EQ(g->H_M_Num, expected) << text.toStdString() << next;
    }
}

TEST_P(SpecialVoucherEditorsTest, DeletingALineAnotherWorkstationDeletedShowsItsText)
{
    const qint64 m = grade2({{kCash, 0, units(5)}});
    auto g = grade2Editor(m);
    // Deleted through the procedure, so the editor still shows the line and offers it for
    // deletion.
    db().call(u"D_Sanad_Record2;1"_s, {{u"ID"_s, lastLineId}});
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    g->FormKeyDown(Qt::Key_F3, Qt::NoModifier);
    // Picked by position, so this check depends on the order of the refusal list.
    EXPECT_EQ(texts(dialogs).last(), accounts::deleteLineRefusals().listed[1].text);
    EXPECT_EQ(g->lineCount(), 0) << "the lines are read again";
}

TEST_P(SpecialVoucherEditorsTest, Grade2DateChangeIsForAdministratorsWithinTheYearOnAnEditableVoucher)
{
    const qint64 open = grade2();
    const qint64 final = grade2({{kCash, 0, units(5)}, {kBank, 1, units(5)}});
    // Finalised through the procedure, not an editor, so no dialog has to be scripted. The voucher
    // was given two equal sides because an unbalanced one would be refused.
    ASSERT_EQ(db().call(u"Sodore_Sanad2;1"_s, {{u"M_Num"_s, final}}).returnValue,
              server::accounts::Finalised);
    // The typed dates are Solar Hijri. 21 March 2024 is 1403/01/02, so 1403/01/01 falls one day
    // before the year and is refused, while 1403/01/02 is the first date accepted.
    FDM1->WorkDateFrom = QDateTime(QDate(2024, 3, 21), QTime(0, 0));
    FDM1->WorkDateTo = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
    db().exec(uR"sql(UPDATE Users SET Gw_Code = 70000 WHERE User_code = 5001)sql"_s);
    const struct {
        const char* what;
        bool admin;
        qint64 number;
        QString typed;
        QString message; // empty: the change is made
    } cases[] = {
        {"not an administrator", false, open, u"1403/02/01"_s,
         u"براي تغيير تاريخ سند شما بايد دسترسي مديريت داشته باشيد!!!"_s},
        {"before the year", true, open, u"1403/01/01"_s,
         u"تاريخ سند نميتوان قبل از تاريخ شروع سال مالي باشد"_s},
        {"finalised voucher", true, final, u"1403/02/01"_s, TFSanadGrade2::NotEditableText()},
        {"the year's first day", true, open, u"1403/01/02"_s, QString()},
    };
    auto g = grade2Editor(open);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IsAdminGroup = c.admin ? 1 : 0;
        g->LoadVoucherNumber(int(c.number));
        // Taken after loading, so that only the date change itself can make a difference.
        const QString before = snapshot();
        testsupport::ScriptedDialogs shown;
        // A user who is not an administrator is refused before the date box opens, so it is
        // scripted only for administrators. The finalised voucher is refused after the date has
        // been typed.
        if (c.admin)
            shown.answer([typed = c.typed](QDialog& d) {
                d.findChild<QLineEdit*>(u"Edit"_s)->setText(typed);
                d.findChild<QPushButton*>(u"OKButton"_s)->click();
                return d.result();
            });
        if (!c.message.isEmpty())
            shown.answer(MrOk);
        g->ChangeDate_BtnClick();
        EXPECT_EQ(texts(shown), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.message.isEmpty()) {
            EXPECT_EQ(g->Edit1->text(), c.typed);
            EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS2 WHERE M_Num = :M AND User_FDate = :D)sql"_s,
                             {{u"M"_s, open}, {u"D"_s, c.typed}}),
                      1);
        } else {
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_P(SpecialVoucherEditorsTest, Grade2UnfinalisingAsksNoReconciliationQuestion)
{
    const qint64 m = grade2({{kCash, 0, units(5)}, {kBank, 1, units(5)}});
    ASSERT_EQ(db().call(u"Sodore_Sanad2;1"_s, {{u"M_Num"_s, m}}).returnValue, server::accounts::Finalised);
    // A reconciliation row of an ordinary voucher whose A_Num happens to equal the grade-2 number.
    db().exec(uR"sql(INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified) VALUES (:A, 1, 1))sql"_s, {{u"A"_s, m}});
    auto g = grade2Editor(m);
    ASSERT_TRUE(g->Fixed);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_TRUE(g->FormKeyDown(Qt::Key_S, Qt::ShiftModifier));
    // Counts every dialog, not only the messages, so an extra reconciliation question would be
    // caught.
    ASSERT_EQ(dialogs.shown().size(), 2u) << "the un-finalising question and the result only";
    EXPECT_EQ(grade2Finalised(m), 0);
    EXPECT_FALSE(g->Fixed);
    // The row shares its number with the grade-2 voucher but belongs to the ordinary book, so
    // un-finalising must not remove it.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM D_VB)sql"_s), 1) << "ordinary reconciliation is untouched";
    EXPECT_EQ(activityCount(2, u"غیر قطعی کردن سند"_s, QString::number(m)), 1);
}

TEST_P(SpecialVoucherEditorsTest, Grade2EditorClosesAfterANumberThatWasNotFound)
{
    auto g = grade2Editor();
    g->SEdit1->setText(u"55"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(g->LoadVoucher());
    EXPECT_EQ(texts(dialogs), QStringList{TFSanadGrade2::NotFoundText()});
    // A failed load must not leave the editor in a state that blocks closing.
    EXPECT_TRUE(g->FormCloseQuery());
}

// Each editor, while it shows a voucher, holds renumbering back on its connection; closed, it lets go.
TEST_P(SpecialVoucherEditorsTest, EachEditorHoldsRenumberingBackWhileItShowsAVoucher)
{
    makeOpening();
    const qint64 second = grade2({{kCash, 0, units(5)}, {kBank, 1, units(5)}});
    const struct {
        const char* what;
        // Returning shared_ptr<QWidget> lets two unrelated editor types sit in one table. It keeps
        // the deleter of the unique_ptr it came from.
        std::function<std::shared_ptr<QWidget>()> open;
    } cases[] = {
        {"opening", [this] { return std::shared_ptr<QWidget>(opening()); }},
        {"grade 2", [this, second] { return std::shared_ptr<QWidget>(grade2Editor(second)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block sets the editor's lifetime: it is destroyed at the closing brace,
            // before renumbering is tried again.
            const std::shared_ptr<QWidget> editor = c.open();
            EXPECT_EQ(db().call(u"SortSanad;1"_s).returnValue, server::accounts::RenumberVoucherHeld);
        }
        // The same call now succeeds, which shows that the editor alone was holding it back. The
        // second case also depends on this release, since its own editor must be the only holder.
        EXPECT_EQ(db().call(u"SortSanad;1"_s).returnValue, server::accounts::Renumbered)
            << "released when the editor closes";
    }
}

OUTLET_ON_FORM_ENGINES(SpecialVoucherEditorsTest);

} // namespace special_voucher_editors
