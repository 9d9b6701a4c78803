// The voucher editor's entry panel: taking the account (typed in full or through the picker), the shared
// line checks with the panel's two amount boxes, writing the line, and recalling the last manual line.
#include "USanadTestFixture.h"

#include "accounts/VoucherLineChecks.h"
#include "core/ui/InputBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace sanadtest;

namespace
{

// Each test starts with the entry panel open on a voucher holding one manual cash debit of 100.
// The voucher is thus 100 short on the credit side, and there is one earlier manual line to
// recall.
class USanadPanelTest : public SanadFixture
{
protected:
    void SetUp() override
    {
        SanadFixture::SetUp();
        m = voucher({{kCash, 0, units(100), u"دستي قبلي"_s}});
        f = openOnNumber(m);
        // The panel is hidden when the editor opens, so a single toggle shows it.
        f->ToggleEntryPanel();
    }
    void TearDown() override
    {
        f.reset();
        SanadFixture::TearDown();
    }
    // Puts values straight into the boxes, passing by the key handling that normally finds the
    // account. The name has to be given too, because saving refuses a code without one. Amounts
    // are raw values, as units() returns them.
    void fill(const QString& code, const QString& name, qint64 debit, qint64 credit, const QString& note)
    {
        f->edtCodeHesab->setText(code);
        f->lblAccName->setText(name);
        f->edtBedeh->setValue(Currency::fromRaw(debit));
        f->edtBestan->setValue(Currency::fromRaw(credit));
        f->edtNoteHesab->setText(note);
    }
    qint64 lines() { return scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s); }

    qint64 m = 0;
    std::unique_ptr<TFSanad> f;
};

TEST_P(USanadPanelTest, ChecksRefuseInTheirOrderAndWriteNothing)
{
    // The account already carries 100 in debit, so a limit of 150 leaves room for 50. The table's
    // last case tries 51 and is refused; after the loop exactly 50 is accepted.
    db().exec(uR"sql(UPDATE Accounting_Code SET L_Bedeh = :L WHERE Acc_Code = :A)sql"_s,
              {{u"L"_s, units(150)}, {u"A"_s, kCash}});
    const QString cashName = u"صندوق"_s;
    struct Case {
        const char* what;
        QString code, name;
        qint64 debit, credit;
        QString note;
        QString message;
        // Which amount box the refusal empties. Only the two-sided and negative amounts reset a
        // box; the other refusals keep what was typed.
        bool debitReset, creditReset;
    } cases[] = {
        {"both amounts", kBank, cashName, units(5), units(6), u"ش"_s, accounts::OnlyOneSideText(), true,
         true},
        {"negative debit", kBank, cashName, -units(5), 0, u"ش"_s, accounts::NegativeAmountText(), true,
         false},
        {"negative credit", kBank, cashName, 0, -units(5), u"ش"_s, accounts::NegativeAmountText(), false,
         true},
        {"no amount", kBank, cashName, 0, 0, u"ش"_s, accounts::MissingAmountText(), false, false},
        {"no code", QString(), QString(), units(5), 0, u"ش"_s, accounts::EmptyAccountCodeText(), false,
         false},
        {"typed without a name", kBank, QString(), units(5), 0, u"ش"_s, accounts::MissingAccountNameText(),
         false, false},
        {"not postable", u"1001"_s, cashName, units(5), 0, u"ش"_s, accounts::NotPostableAccountText(), false,
         false},
        {"no description", kBank, cashName, units(5), 0, u"  "_s, accounts::MissingDescriptionText(), false,
         false},
        {"over the debit limit", kCash, cashName, units(51), 0, u"ش"_s, accounts::DebitLimitText(), false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All five fields are filled again for each case, since a refusal may have emptied some of
        // them.
        fill(c.code, c.name, c.debit, c.credit, c.note);
        testsupport::ScriptedDialogs dialogs;
        // The confirmation question comes before the checks, so it is text 0 and the refusal is
        // text 1.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_FALSE(f->btnSaveNewArticeClick());
        EXPECT_EQ(texts(dialogs).value(1), c.message);
        // The box is zero either because the refusal reset it or because the case never filled it.
        // Otherwise the typed amount must still be there.
        EXPECT_EQ(f->edtBedeh->value().isZero(), c.debitReset || c.debit == 0);
        EXPECT_EQ(f->edtBestan->value().isZero(), c.creditReset || c.credit == 0);
        EXPECT_EQ(lines(), 1);
    }
    // Up to the limit exactly is accepted.
    fill(kCash, cashName, units(50), 0, u"تا سقف"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_TRUE(f->btnSaveNewArticeClick());
    EXPECT_EQ(lines(), 2);
}

TEST_P(USanadPanelTest, SavingWritesTheLineWithoutAnActivityRowAndClearsThePanel)
{
    // The spaces around the description are deliberate: the stored note and Last_Note are both
    // expected without them.
    fill(kSales, u"فروش"_s, 0, units(100), u"  فروش نقدي "_s);
    f->edtDescHesab->setPlainText(u"توضيح"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    // Enter in the credit box starts the save, just as the button does.
    press(f->edtBestan, Qt::Key_Return);
    EXPECT_EQ(texts(dialogs).value(0), u"آیا مطمئن به ثبت آرتیکل هستید؟"_s);
    EXPECT_EQ(texts(dialogs).value(1), u"آرتیکل مورد نظر ثبت شد."_s);
    const auto line = db().query(uR"sql(
            SELECT ID, Type, BEDEH, BESTAN, NOTE, Comment FROM Sanad
            WHERE Acc_Code = :A)sql"_s,
                                 {{u"A"_s, kSales}});
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.rows[0][1].toInt(), 1);
    EXPECT_EQ(line.rows[0][2].toLongLong(), 0);
    EXPECT_EQ(line.rows[0][3].toLongLong(), units(100));
    EXPECT_EQ(line.rows[0][4].toString(), u"فروش نقدي"_s);
    EXPECT_EQ(line.rows[0][5].toString(), u"توضيح"_s);
    EXPECT_EQ(f->currentLine(u"ID"_s).toLongLong(), line.rows[0][0].toLongLong());
    // The new credit of 100 meets the earlier debit of 100, so the voucher is now balanced.
    EXPECT_TRUE(f->CheckBox1);
    EXPECT_EQ(f->Last_Note, u"فروش نقدي"_s);
    EXPECT_TRUE(f->edtCodeHesab->text().isEmpty());
    EXPECT_TRUE(f->lblAccName->text().isEmpty());
    // A line added through the dialog writes a creation row, but one saved from the panel does
    // not. The count covers the whole table, so setting up the voucher must not write one either.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity)sql"_s), 0);
    // A declined question writes nothing.
    fill(kSales, u"فروش"_s, 0, units(1), u"ش"_s);
    dialogs.answer(MrNo);
    EXPECT_FALSE(f->btnSaveNewArticeClick());
    EXPECT_EQ(lines(), 2);
}

// How the account is taken: a full code the user may see directly, anything else through the picker.
TEST_P(USanadPanelTest, TypedCodesGoDirectlyOrToThePicker)
{
    const QString cashDetail = u"1001000100001"_s;
    const QString salesDetail = u"4001000100001"_s;
    // Adds one detail account at level 4 below cash and one below sales. Only the cash one is then
    // put in user 5003's Vi_Acc list.
    for (const auto& [code, parent, name] :
         {std::tuple{cashDetail, kCash, u"صندوق فروشگاه"_s}, std::tuple{salesDetail, kSales, u"فروش شعبه"_s}})
        db().exec(uR"sql(
                INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                VALUES (:C, :N, 4, :P))sql"_s,
                  {{u"C"_s, code}, {u"N"_s, name}, {u"P"_s, parent}});
    // Vi_Acc names each account the user sees.
    db().exec(uR"sql(UPDATE Users SET Vi_Acc = :V WHERE User_code = 5003)sql"_s,
              {{u"V"_s, u"1,1001,10010001,"_s + cashDetail}});
    struct Case {
        const char* what;
        QString user;
        QString typed;
        bool picker;
        bool chosen;  // the picker's answer
        QString name; // the picker's name, shown afterwards
    } cases[] = {
        {"visible detail code", u"5003"_s, cashDetail, false, false, QString()},
        {"invisible detail code", u"5003"_s, salesDetail, true, true, u"فروش کالا"_s},
        {"subsidiary code", u"5001"_s, kCash, true, true, u"فروش کالا"_s},
        {"cancelled picker", u"5003"_s, salesDetail, true, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The user is switched before the editor is made, so each case runs in an editor opened by
        // that user.
        CurrentUserCode = c.user;
        auto g = openOnNumber(m);
        g->Last_Note = u"شرح قبلي"_s;
        // Requests pile up in the fixture, so they are emptied to let the count below speak for
        // this case alone.
        pickRequests.clear();
        // An answer is queued only when the user is meant to choose; the cancelled case leaves the
        // queue empty.
        if (c.chosen)
            pickAnswers.push_back({true, true, kSales, u"فروش کالا"_s, u"شرح فروش"_s});
        g->edtCodeHesab->setText(c.typed);
        press(g->edtCodeHesab, Qt::Key_Return);
        // Fatal, because the checks below read request 0.
        ASSERT_EQ(pickRequests.size(), c.picker ? 1u : 0u);
        if (c.picker) {
            EXPECT_EQ(pickRequests[0].view, AccountPickView::List);
            EXPECT_TRUE(pickRequests[0].lockView);
            // The typed code becomes the picker's list filter, so the user carries on from what
            // was typed.
            EXPECT_EQ(pickRequests[0].listCodeFilter, c.typed);
        }
        if (!c.picker) {
            EXPECT_EQ(g->lblAccName->text(), u"صندوق فروشگاه"_s);
            // On the direct path the description box is offered the editor's last description.
            EXPECT_EQ(g->edtNoteHesab->text(), u"شرح قبلي"_s);
        } else if (c.chosen) {
            EXPECT_EQ(g->lblAccName->text(), c.name);
            EXPECT_EQ(g->edtCodeHesab->text(), kSales);
            EXPECT_EQ(g->edtDescHesab->toPlainText(), u"شرح فروش"_s);
        } else {
            // A cancelled picker also clears the typed code, so no code is left standing without
            // its account name.
            EXPECT_TRUE(g->edtCodeHesab->text().isEmpty());
            EXPECT_TRUE(g->lblAccName->text().isEmpty());
        }
    }
}

TEST_P(USanadPanelTest, LettersAndPlusOpenThePickerAndUpRecallsTheLastManualLine)
{
    // The key code is unknown and only the text carries the letter, so the handler has to go by
    // the text. The letter then filters the picker by account name.
    press(f->edtCodeHesab, Qt::Key_unknown, Qt::NoModifier, u"ف"_s);
    ASSERT_EQ(pickRequests.size(), 1u);
    EXPECT_EQ(pickRequests[0].listNameFilter, u"ف"_s);

    f->edtCodeHesab->clear();
    // Up brings back the account and description of the voucher's last manual line, here the cash
    // line from SetUp.
    press(f->edtCodeHesab, Qt::Key_Up);
    EXPECT_EQ(f->edtCodeHesab->text(), kCash);
    EXPECT_FALSE(f->lblAccName->text().isEmpty());
    EXPECT_EQ(f->edtNoteHesab->text(), u"دستي قبلي"_s);

    press(f->edtCodeHesab, Qt::Key_Escape);
    EXPECT_TRUE(f->edtCodeHesab->text().isEmpty()) << "Esc in the code box clears the panel";
    EXPECT_TRUE(f->edtNoteHesab->text().isEmpty());
}

TEST_P(USanadPanelTest, CtrlOneShowsAndHidesThePanel)
{
    // isVisibleTo answers for the panel relative to the editor, so the result holds whether or not
    // the editor itself is on screen.
    EXPECT_TRUE(f->PNewRecord->isVisibleTo(f.get()));
    f->FormKeyDown(Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(f->PNewRecord->isVisibleTo(f.get()));
    // The 1 on the numeric keypad arrives with an extra modifier and must work like the one in the
    // top row.
    f->FormKeyDown(Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_TRUE(f->PNewRecord->isVisibleTo(f.get()));
}

} // namespace

// Instantiates the suite for the form engines; the TEST_P bodies above do not run without it.
OUTLET_ON_FORM_ENGINES(USanadPanelTest);
