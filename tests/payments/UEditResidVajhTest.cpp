// The editor of issued money vouchers on both engines: loading a number (the direction, the opening
// vouchers' right, text that is not a whole number), navigation at both ends, the note and the date with
// their rights, the year and the lock test, cancelling, correcting through the line dialogs and saving,
// closing (the copy goes), and the opening routine other folders call.

#include "MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/MdiHost.h"
#include "payments/MoneyVoucherEditorOpening.h"
#include "payments/PaymentsForms.h"
#include "payments/UEditResidVajh.h"
#include "payments/UVajhNaghd.h"
#include "server/payments/IssuedMoneyVoucherEdit.h"
#include "server/payments/MoneyVoucherIssue.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalRunner;

namespace
{

// A negative count gives a past day. The result has the form the editor shows in its labels and
// the voucher table keeps, so it can be compared with both directly.
QString daysFromToday(int days)
{
    return DateToSolarStr(QDate::currentDate().addDays(days));
}

// Builds an answer that types into the date dialog and presses its OK button, then returns the
// result the dialog itself arrived at, so the dialog's own handling of the text is exercised. The
// text is captured by value because the answer runs later, when the dialog opens.
ScriptedModalRunner::Answer typeDate(const QString& text)
{
    return [text](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(u"Edit"_s);
        EXPECT_NE(edit, nullptr);
        if (edit)
            edit->setText(text);
        d.findChild<QPushButton*>(u"OKButton"_s)->click();
        return d.result();
    };
}

// Adds an open year around today, full rights and helpers that issue vouchers and drive the
// editor. Some members are public on purpose: the case tables hold lambdas that reach the fixture
// through a reference to this class, and C++ refuses protected access that way from the derived
// test classes.
class UEditResidVajhTest : public MoneyFormsFixture
{
public:
    using MoneyFormsFixture::count;
    using MoneyFormsFixture::exec;

protected:
    void SetUp() override
    {
        MoneyFormsFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be tested here
        // before the data modules are touched.
        if (HasFatalFailure())
            return;
        FDM0->ThisYearIsActive = true;
        // The year runs from 100 days ago to 100 days ahead. The dates the tests use, 5 days back
        // and 2 or 3 ahead, fall inside it, while 200 days back falls before its start.
        const QDate first = QDate::currentDate().addDays(-100), last = QDate::currentDate().addDays(100);
        FDM0->BeginYearDate = QDateTime(first, QTime(0, 0));
        FDM0->EndYearDate = QDateTime(last, QTime(0, 0));
        // The rights are global and outlive a test, so they are copied before the first change and
        // put back in TearDown.
        saved = CurrentAccess;
        for (AccessToAmaliat* right : {&CurrentAccess.F_ResidVajh_D, &CurrentAccess.F_ResidVajh_P})
            for (TypeAmaliat a : {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del})
                right->insert(a);
        CurrentAccess.FGM_DV_ChangeDate = CurrentAccess.FGM_PV_ChangeDate = true;
        // Off by default; the tests that load number 0 or a negative number switch it on
        // themselves.
        CurrentAccess.DeSodereSanad = false;
    }
    void TearDown() override
    {
        // The form goes first, while the connection is still there: closing an editor in the
        // middle of a correction deletes its temporary copy from the database.
        form.reset();
        CurrentAccess = saved;
        FDM0->BeginYearDate = FDM0->EndYearDate = QDateTime();
        MoneyFormsFixture::TearDown();
    }

    // Issues a voucher of the direction with one cash line; its number.
    qint64 issueCash(Type_ResidVajh d, const QString& party, qint64 r)
    {
        // The direction picks the procedure that opens the temporary voucher and, further down,
        // the one that issues it; the steps between are shared.
        const qint64 tmp =
            y->year->call(d == R_DV ? u"New_TmpH_Daryaft_Vajh;1"_s : u"New_TmpH_Pardakhte_Vajh;1"_s)
                .returnValue;
        // The two accounts change places with the direction: a receipt has the party in Se_Acc and
        // the box in Dt_Acc, a payment the reverse. The checks are EXPECT because a fatal
        // assertion cannot be used in a function that returns a value.
        EXPECT_EQ(y->year
                      ->call(u"N_TmpVajh_Record;1"_s,
                             {{u"V_Id"_s, tmp},
                              {u"V_kind"_s, u"0"_s},
                              {u"V_Price"_s, QVariant::fromValue(rials(r))},
                              {u"V_Date"_s, QDateTime(QDate::currentDate().addDays(-5), QTime(0, 0))},
                              {u"V_Desc"_s, u"نقد"_s},
                              {u"Se_Acc"_s, d == R_DV ? party : kBox},
                              {u"Dt_Acc"_s, d == R_DV ? kBox : party}})
                      .returnValue,
                  1);
        // Dated five days back like its line; the loading and date tests expect exactly that day
        // on the form and in the table.
        EXPECT_EQ(y->year
                      ->call(u"Set_TmpHVajh;1"_s,
                             {{u"Id_Vajh"_s, tmp},
                              {u"Acc_TarafHesab"_s, party},
                              {u"Tarikh_Vajh"_s, QDateTime(QDate::currentDate().addDays(-5), QTime(0, 0))}})
                      .returnValue,
                  1);
        // Nu_Vajh goes in as 0 so that the server chooses the number, and the chosen number comes
        // back in the output of the same name.
        const auto out =
            y->year->call(d == R_DV ? u"Sodore_vajh_Daryaftee;1"_s : u"Sodore_vajh_Pardakhtee;1"_s,
                          {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}});
        EXPECT_EQ(out.returnValue, server::payments::MoneyVoucherIssued);
        return out.output(u"Nu_Vajh"_s).toLongLong();
    }

    // The form takes no direction in its constructor, so the selection in FDM1 must be set before
    // it is built. The previous form is destroyed first; a reference from an earlier call is dead
    // after this.
    TFEditResidVajh& open(Type_EditResidVajh kind)
    {
        form.reset();
        FDM1->Selected_Edit_ResidVajh = kind;
        form = std::make_unique<TFEditResidVajh>();
        return *form;
    }
    // Calls the handlers itself in the order of real typing: the text, its change, then Return.
    // Success means that the editor reached the viewing state, so a refusal with a message gives
    // false.
    bool load(TFEditResidVajh& f, const QString& number)
    {
        f.Edit1->setText(number);
        f.Edit1Change();
        f.Edit1KeyDown(Qt::Key_Return);
        return f.state() == TFEditResidVajh::State::Viewing;
    }

public:
    // Goes from the money voucher to the accounting voucher it was posted in and returns that
    // one's M_Num, the key the tests use to mark it final.
    qint64 voucherOf(qint64 number)
    {
        return count(uR"sql(
            SELECT HS.M_Num FROM H_Vajh H JOIN HeadS HS ON HS.A_Num = H.S_A_Num WHERE H.Nu_Vajh = :N)sql"_s,
                     {{u"N"_s, number}});
    }

protected:
    std::unique_ptr<TFEditResidVajh> form;
    TAccess saved;
};

TEST_P(UEditResidVajhTest, LoadingAsATable)
{
    const qint64 receipt = issueCash(R_DV, buyer, 400);
    const qint64 payment = issueCash(R_PV, seller, 150);
    struct Case {
        const char* what;
        QString typed;
        bool openingRight;
        QString message; // empty: loaded without a message
    };
    // A number of the other direction is answered like one that does not exist. 4294967297 is 2^32
    // + 1, so reading it into 32 bits without a range test would turn it into 1 and could load a
    // real voucher.
    const std::vector<Case> cases{
        {"a receipt", QString::number(receipt), false, {}},
        {"a payment's number under the receipt direction", QString::number(payment), false,
         TFEditResidVajh::NotFoundText(E_R_DV)},
        {"0 without the right", u"0"_s, false, TFEditResidVajh::NegativeNumberText()},
        {"0 with the right: no opening voucher on file", u"0"_s, true, TFEditResidVajh::NotFoundText(E_R_DV)},
        {"a letter", u"1a"_s, false, TFEditResidVajh::BadNumberText()},
        {"two points", u"1..2"_s, false, TFEditResidVajh::BadNumberText()},
        {"a fraction", u"1.5"_s, false, TFEditResidVajh::BadNumberText()},
        {"a dash", u"-"_s, false, TFEditResidVajh::BadNumberText()},
        {"beyond 32 bits", u"4294967297"_s, false, TFEditResidVajh::BadNumberText()},
    };
    for (const Case& c : cases) {
        // Set before the form is opened, so the editor sees the right from its start.
        CurrentAccess.DeSodereSanad = c.openingRight;
        TFEditResidVajh& f = open(E_R_DV);
        ScriptedDialogs dialogs;
        // An answer is queued only where a message is expected; a successful load must show none.
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        const bool loaded = load(f, c.typed);
        EXPECT_EQ(loaded, c.message.isEmpty()) << c.what;
        EXPECT_EQ(messages(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{normalized(c.message)})
            << c.what;
        if (loaded) {
            // Beyond the state, the fields are compared with what issueCash wrote: the party, the
            // date five days back, the accounting voucher, the total and the single cash line.
            EXPECT_EQ(f.FID, receipt);
            EXPECT_EQ(f.Label12->text(), u"خريدار"_s);
            EXPECT_EQ(f.Label27->text(), buyer);
            EXPECT_EQ(f.ETH_Type, TFEditResidVajh::ETH_GuyCode);
            EXPECT_EQ(f.Label9->text(), daysFromToday(-5));
            EXPECT_EQ(f.Label23->text(), QString::number(voucherOf(receipt)));
            EXPECT_EQ(f.Label16->text(), u"1"_s);
            EXPECT_EQ(f.Ed_TotPrice->text(), rials(400).formatGrouped());
            EXPECT_EQ(f.lines(TFEditResidVajh::G1L_Naghdi)->rowCount(), 1);
            EXPECT_TRUE(f.dxButton3->isEnabled());
            EXPECT_TRUE(f.dxButton2->isEnabled());
            // Nothing has been changed yet, so saving is not offered; the correction test shows it
            // enabled after a change.
            EXPECT_FALSE(f.dxButton5->isEnabled());
            EXPECT_FALSE(f.Grid->isTabVisible(TFEditResidVajh::G1L_Vosoli))
                << "a receipt has no assigned cheques";
        } else {
            // A refused number must leave nothing of a voucher on the form: no lines and no way
            // into a correction.
            EXPECT_EQ(f.state(), TFEditResidVajh::State::Empty) << c.what;
            EXPECT_FALSE(f.dxButton3->isEnabled()) << c.what;
            EXPECT_EQ(f.lines(TFEditResidVajh::G1L_Naghdi)->rowCount(), 0) << c.what;
        }
    }
    // An opening-cheque voucher loads with the right.
    exec(
        uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh) VALUES (-1, 0, :A, 0))sql"_s,
        {{u"A"_s, buyer}});
    CurrentAccess.DeSodereSanad = true;
    // The row was inserted directly under -1, since issueCash lets the server choose the number.
    // The same editor that refused 0 for lack of the right now loads a negative number.
    EXPECT_TRUE(load(open(E_R_DV), u"-1"_s));
}

TEST_P(UEditResidVajhTest, NavigationStopsAtBothEndsAndSkipsOpeningVouchers)
{
    // Four vouchers in a row, of which the second is a payment; the receipt editor has to step
    // from the first to the third.
    const qint64 r1 = issueCash(R_DV, buyer, 10);
    issueCash(R_PV, seller, 10);
    const qint64 r3 = issueCash(R_DV, buyer, 30);
    const qint64 r4 = issueCash(R_DV, buyer, 40);
    exec(
        uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh) VALUES (-2, 0, :A, 0))sql"_s,
        {{u"A"_s, buyer}});
    // The row under -2 loads as a receipt too and lies below the first receipt, so moving back, or
    // to the first, would land on it if opening vouchers were not left out.
    TFEditResidVajh& f = open(E_R_DV);
    struct Step {
        int move; // 0 first, 1 previous, 2 next, 3 last
        qint64 expected;
    };
    // Without a number the first is the start; the payment between is not of the direction.
    for (const Step& s : {Step{2, r1}, Step{1, r1}, Step{2, r3}, Step{2, r4}, Step{2, r4}, Step{1, r3},
                          Step{0, r1}, Step{3, r4}}) {
        // The steps share one form, so each starts where the last ended: next from blank gives r1,
        // previous stays there, next goes to r3 and r4 and then stays, previous returns to r3, and
        // first and last jump to r1 and r4. The number field must follow the loaded voucher each
        // time.
        f.Navigate(s.move);
        EXPECT_EQ(f.FID, s.expected) << "move " << s.move;
        EXPECT_EQ(f.Edit1->text(), QString::number(s.expected));
    }
}

TEST_P(UEditResidVajhTest, NoteAndDateNeedTheRightTheOpenYearAndTheLockTest)
{
    const qint64 number = issueCash(R_DV, buyer, 100);
    struct Case {
        const char* what;
        // Takes the fixture as an argument because the table is built before the cases run, and a
        // case may have to change the database at its turn.
        std::function<void(UEditResidVajhTest&)> setUp;
        QString noteMessage; // empty: the note box opens
        QString dateMessage; // empty: the date is asked
    };
    // The two rights are independent: without the edit right the date can still be asked for, and
    // without the date right the note still opens. A closed year and a final accounting voucher
    // stop both.
    const std::vector<Case> cases{
        {"no edit right",
         [](UEditResidVajhTest&) { CurrentAccess.F_ResidVajh_D.remove(TypeAmaliat::FA_Edit); },
         NoAccessText(),
         {}},
        {"no date right",
         [](UEditResidVajhTest&) { CurrentAccess.FGM_DV_ChangeDate = false; },
         {},
         NoPermissionText()},
        {"a closed year", [](UEditResidVajhTest&) { FDM0->ThisYearIsActive = false; }, ClosedYearText(),
         ClosedYearText()},
        {"a final accounting voucher",
         [number](UEditResidVajhTest& t) {
             // The accounting voucher is looked up when the case runs; only the money voucher's
             // number is captured.
             t.exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M)sql"_s,
                    {{u"M"_s, t.voucherOf(number)}});
         },
         TFEditResidVajh::FinalVoucherText(), TFEditResidVajh::FinalVoucherText()},
    };
    for (const Case& c : cases) {
        // The previous case may have taken a right, closed the year or marked a voucher final, so
        // everything is restored before this case applies its one restriction.
        CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_Edit);
        CurrentAccess.FGM_DV_ChangeDate = true;
        FDM0->ThisYearIsActive = true;
        exec(uR"sql(UPDATE HeadS SET Fiexd = 0)sql"_s);
        c.setUp(*this);
        TFEditResidVajh& f = open(E_R_DV);
        // Loading succeeds under every restriction in the table; the restrictions are tested only
        // when a change is attempted.
        ASSERT_TRUE(load(f, QString::number(number)));
        {
            ScriptedDialogs dialogs;
            if (!c.noteMessage.isEmpty())
                dialogs.answer(MrOk);
            f.SpeedButton4Click();
            // The box opening and the message are two sides of one outcome: the note is either
            // editable or refused with a text.
            EXPECT_EQ(f.cxTextEdit1->isEnabled(), c.noteMessage.isEmpty()) << c.what;
            if (!c.noteMessage.isEmpty())
                EXPECT_EQ(messages(dialogs), QStringList{normalized(c.noteMessage)}) << c.what;
        }
        {
            ScriptedDialogs dialogs;
            // Where the date may be changed, the dialog that asks for it is rejected, so the
            // voucher keeps its date. Otherwise the answer closes the refusal.
            dialogs.answer(c.dateMessage.isEmpty() ? int(QDialog::Rejected) : int(MrOk));
            f.ChangeDate_BtnClick();
            if (!c.dateMessage.isEmpty())
                EXPECT_EQ(messages(dialogs), QStringList{normalized(c.dateMessage)}) << c.what;
        }
    }
    // With everything in place the note is written to the voucher.
    exec(uR"sql(UPDATE HeadS SET Fiexd = 0)sql"_s);
    FDM0->ThisYearIsActive = true;
    CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_Edit);
    TFEditResidVajh& f = open(E_R_DV);
    ASSERT_TRUE(load(f, QString::number(number)));
    // The button works as a toggle: the first press opens the note for typing, the second writes
    // it to the voucher and locks the box again.
    f.SpeedButton4Click();
    f.cxTextEdit1->setText(u"يادداشت تازه"_s);
    f.SpeedButton4Click();
    EXPECT_FALSE(f.cxTextEdit1->isEnabled());
    EXPECT_EQ(text(uR"sql(SELECT Note_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}}),
              u"يادداشت تازه"_s);
}

TEST_P(UEditResidVajhTest, DateTwoDaysAheadIsTakenThreeDaysAheadAsks)
{
    const qint64 number = issueCash(R_DV, buyer, 100);
    // Reads the date from the table every time, so a label that changed without the voucher being
    // saved would not pass.
    const auto stored = [&] {
        return text(uR"sql(SELECT ShDate_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}});
    };
    TFEditResidVajh& f = open(E_R_DV);
    ASSERT_TRUE(load(f, QString::number(number)));
    {
        ScriptedDialogs dialogs;
        // Three days ahead is past the limit, so a question follows the date dialog. The answer
        // goes back to correcting, and the date of five days ago stays.
        dialogs.answer(typeDate(daysFromToday(3)));
        dialogs.answer(MrYes); // correct it: nothing changes
        f.ChangeDate_BtnClick();
        EXPECT_EQ(stored(), daysFromToday(-5));
    }
    {
        ScriptedDialogs dialogs;
        // Two days ahead is still within the limit: no question comes, and the next message
        // already reports the change. The table and the label must both show the new day.
        dialogs.answer(typeDate(daysFromToday(2)));
        dialogs.answer(MrOk);
        f.ChangeDate_BtnClick();
        EXPECT_EQ(messages(dialogs).last(), TFEditResidVajh::DateChangedText());
        EXPECT_EQ(stored(), daysFromToday(2));
        EXPECT_EQ(f.Label9->text(), daysFromToday(2));
    }
    {
        ScriptedDialogs dialogs;
        // The year starts 100 days back, so this day is refused outright, and the voucher keeps
        // the date set in the block above.
        dialogs.answer(typeDate(DateToSolarStr(QDate::currentDate().addDays(-200))));
        dialogs.answer(MrOk);
        f.ChangeDate_BtnClick();
        EXPECT_EQ(messages(dialogs).last(), u"تاريخ رسيد وجه نميتوان قبل از تاريخ شروع سال مالي باشد"_s);
        EXPECT_EQ(stored(), daysFromToday(2));
    }
}

TEST_P(UEditResidVajhTest, CancellationTakesTheVoucherAndItsLinesAway)
{
    const qint64 number = issueCash(R_PV, seller, 250);
    // Read after the payment was issued, so the 250 has already left the box; cancelling must
    // bring it back, hence the sum expected at the end.
    const qint64 boxBefore =
        count(uR"sql(SELECT Bedeh - Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kBox}});
    TFEditResidVajh& f = open(E_R_PV);
    ASSERT_TRUE(load(f, QString::number(number)));
    {
        ScriptedDialogs dialogs;
        // Any answer but Yes has to leave the voucher alone, so No is tried first and the row must
        // still be there.
        dialogs.answer(MrNo);
        f.dxButton2Click();
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 1) << "only Yes cancels";
    }
    ScriptedDialogs dialogs;
    // Two dialogs follow one another: the question, then the report of success.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.dxButton2Click();
    EXPECT_EQ(messages(dialogs).last(), u"رسيد وجه مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 0);
    // The accounting entries are found through the link that carries the money voucher's number;
    // none may remain once the voucher is gone.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
                           WHERE L.NuMoney = :N)sql"_s,
                    {{u"N"_s, number}}),
              0);
    EXPECT_EQ(
        count(uR"sql(SELECT Bedeh - Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kBox}}),
        boxBefore + rials(250).raw());
}

TEST_P(UEditResidVajhTest, CorrectionThroughTheDialogsReplacesTheVoucherUnderItsNumber)
{
    const qint64 number = issueCash(R_DV, buyer, 400);
    // Remembered because a correction has to stay in the same accounting voucher, which is
    // compared after the save.
    const qint64 voucher = voucherOf(number);
    TFEditResidVajh& f = open(E_R_DV);
    ASSERT_TRUE(load(f, QString::number(number)));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // you may change it now
        f.dxButton3Click();
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFEditResidVajh::CorrectingText())});
    }
    // From here the form works on a temporary copy. The number is read only and navigation is off,
    // so the user cannot move to another voucher while the copy is open.
    ASSERT_EQ(f.state(), TFEditResidVajh::State::Correcting);
    EXPECT_TRUE(f.Edit1->isReadOnly());
    EXPECT_FALSE(f.NavButtons[0]->isEnabled());
    EXPECT_FALSE(f.LTmpId->text().isEmpty());
    EXPECT_EQ(f.lines(TFEditResidVajh::G1L_Naghdi)->rowCount(), 1);
    {
        ScriptedDialogs dialogs;
        // The line is stored by the dialog's own save, not by its result: closing with Rejected
        // afterwards still leaves two lines in the grid. The cast to a reference throws if a
        // different dialog opens.
        dialogs.answer([](QDialog& d) {
            auto& cash = dynamic_cast<TFVajhNaghd&>(d);
            cash.ChooseKind(false);
            cash.CxPrice->setText(u"150"_s);
            cash.cxVajhDesk->setText(u"نقد تازه"_s);
            EXPECT_TRUE(cash.SaveClick());
            return int(QDialog::Rejected);
        });
        f.AddLineOfKind(TFEditResidVajh::G1L_Naghdi);
    }
    EXPECT_EQ(f.lines(TFEditResidVajh::G1L_Naghdi)->rowCount(), 2);
    EXPECT_TRUE(f.dxButton5->isEnabled()) << "a change enables the save";
    {
        // The first (issued) cash line is deleted.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        // DeleteLine works on the grid's current row, so the row is chosen first. Row 0 is the
        // issued line of 400; the 150 that remains shows that the right one went.
        f.Views[TFEditResidVajh::G1L_Naghdi]->setCurrentIndex(
            f.lines(TFEditResidVajh::G1L_Naghdi)->index(0, 0));
        f.DeleteLine();
    }
    EXPECT_EQ(f.lines(TFEditResidVajh::G1L_Naghdi)->rowCount(), 1);
    EXPECT_EQ(gridkit::moneyValueOf(f.lines(TFEditResidVajh::G1L_Naghdi)->value(0, u"V_Price"_s)),
              rials(150));
    EXPECT_EQ(f.Ed_TotPrice->text(), rials(150).formatGrouped());
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // The total drops from 400 to 150 under the same number. Reading the message with value(0)
        // gives an empty text when none was shown, so the check fails instead of crashing.
        EXPECT_TRUE(f.SaveEditedVajh(false));
        EXPECT_TRUE(messages(dialogs).value(0).startsWith(u"رسيد وجه مورد نظر اصلاح شد"_s));
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}}), 1);
    EXPECT_EQ(count(uR"sql(SELECT Tot_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}}),
              rials(150).raw());
    // The voucher was replaced in place: same accounting voucher, no temporary copy left, and the
    // entries posted for this number add up to the new 150 alone, with nothing of the old 400.
    EXPECT_EQ(voucherOf(number), voucher);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT SUM(S.BESTAN) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
                           WHERE L.NuMoney = :N)sql"_s,
                    {{u"N"_s, number}}),
              rials(150).raw());
}

TEST_P(UEditResidVajhTest, RefusedSaveKeepsTheCopyAndTheVoucher)
{
    // Three stages on one form: a save refused because the accounting voucher became final, a save
    // refused because no lines are left, and closing without having saved.
    const qint64 number = issueCash(R_DV, buyer, 400);
    TFEditResidVajh& f = open(E_R_DV);
    ASSERT_TRUE(load(f, QString::number(number)));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.dxButton3Click();
    }
    // Another workstation finalises the accounting voucher meanwhile.
    exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M)sql"_s, {{u"M"_s, voucherOf(number)}});
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // The form loaded and began correcting before the voucher was made final, so the refusal
        // can only come from a test made again at the save.
        EXPECT_FALSE(f.SaveEditedVajh(false));
        EXPECT_EQ(messages(dialogs).value(0),
                  u"سند حاوي رسيد وجه صادر شده است. شما قادر به حذف اين رسيد وجه نيستيد"_s);
    }
    // After the refusal the user can go on: the form is still correcting, the copy exists, and the
    // issued voucher keeps its 400.
    EXPECT_EQ(f.state(), TFEditResidVajh::State::Correcting);
    EXPECT_FALSE(f.CanSelectGuy);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT Tot_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}}),
              rials(400).raw());
    // Deleting every line is refused before the call.
    exec(uR"sql(DELETE FROM TmpDVajh)sql"_s);
    // The lines were deleted directly in the table, so the form has to read them again before it
    // can notice that none are left.
    f.RefreshLines();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.SaveEditedVajh(false));
        EXPECT_TRUE(messages(dialogs).value(0).startsWith(u"هيچ مقداري براي صدور وجود ندارد"_s));
    }
    // Closing deletes the copy.
    form.reset();
    // Destroying the form is enough to remove the copy, even though the correction was neither
    // saved nor given up explicitly.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh)sql"_s), 0);
}

TEST_P(UEditResidVajhTest, PaymentCorrectedIntoAnOverdraftIsRefusedByTheForm)
{
    const qint64 number = issueCash(R_PV, seller, 100);
    TFEditResidVajh& f = open(E_R_PV);
    ASSERT_TRUE(load(f, QString::number(number)));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.dxButton3Click();
    }
    // More than the box holds, with the voucher's own payment given back.
    exec(uR"sql(UPDATE TmpDVajh SET V_Price = :P)sql"_s, {{u"P"_s, rials(1000000 + 101).raw()}});
    // The price was raised in the temporary lines behind the form's back; without reading them
    // again the form would still judge the old 100.
    f.RefreshLines();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The form's own overdraft text is the only message expected, and the issued voucher must
    // still hold 100 afterwards.
    EXPECT_FALSE(f.SaveEditedVajh(false));
    EXPECT_EQ(messages(dialogs), QStringList{normalized(TFEditResidVajh::OverdraftText())});
    EXPECT_EQ(count(uR"sql(SELECT Tot_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}}),
              rials(100).raw());
}

// A minimal host that records what the opening routine asks of it. It does not own the forms: they
// are held as guarded pointers, which turn null when a form is deleted, so find() can skip the
// ones that are gone.
class FakeHost : public MdiHost
{
public:
    QWidget* mainForm() override { return &main; }
    // A hidden form counts as absent, so an editor that was closed but not yet deleted does not
    // block a new one.
    QWidget* find(const QString& name) override
    {
        for (QWidget* w : added)
            if (w && w->objectName() == name && !w->isHidden())
                return w;
        return nullptr;
    }
    // Only counted; the test needs to know that the open editor was brought forward, not to see it
    // move.
    void bringForward(QWidget*) override { ++broughtForward; }
    void add(QWidget* form) override { added.push_back(form); }
    void show(QWidget* form) override { form->show(); }
    QWidget main;
    std::vector<QPointer<QWidget>> added;
    int broughtForward = 0;
};

// Follows the path other folders take: the opening routine loads the number at once, disables the
// window that asked and refuses a second editor, and closing the editor enables that window again.
TEST_P(UEditResidVajhTest, OpeningByNumberIsOneEditorAtATimeAndClosingEnablesTheOpener)
{
    // The forms are registered before the opening routine is asked for an editor.
    payments::registerPaymentsForms();
    const qint64 payment = issueCash(R_PV, seller, 70);
    FakeHost host;
    // The hook's function holds a reference to the local host, so it must be withdrawn before the
    // test ends.
    MdiHostHook.publish([&] { return static_cast<MdiHost*>(&host); });
    QWidget receivables;
    // The cast gives null both when nothing was opened and when the form is of another class, so
    // the assertion below covers either failure.
    auto* editor = qobject_cast<TFEditResidVajh*>(
        payments::OpenMoneyVoucherEditor({E_R_PV, QString::number(payment), false, &receivables}));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->FID, payment);
    EXPECT_EQ(editor->windowTitle(), u"اصلاح رسيد پرداخت وجه"_s);
    EXPECT_FALSE(receivables.isEnabled());
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // Even the other direction is refused while an editor is open. The caller gets null and a
        // message, and the existing editor comes forward once.
        EXPECT_EQ(payments::OpenMoneyVoucherEditor({E_R_DV, u"1"_s, false, nullptr}), nullptr);
        EXPECT_EQ(messages(dialogs), QStringList{payments::TwoMoneyVoucherEditorsText()});
        EXPECT_EQ(host.broughtForward, 1);
    }
    // Closing gives the opener back its input; without that the receivables window would stay
    // disabled.
    editor->close();
    EXPECT_TRUE(receivables.isEnabled());
    MdiHostHook.withdraw();
}

// A parameterised suite runs nothing until it is instantiated; this gives each test above its
// engines.
OUTLET_ON_FORM_ENGINES(UEditResidVajhTest);

} // namespace
