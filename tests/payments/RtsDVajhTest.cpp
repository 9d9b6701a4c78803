// The distribution receipt offscreen on both engines: the settlement kind's discount and lists, the
// exact-amount rule of the issue, the sale linked and marked by the issue, and closing.

#include "MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/MoneyLineEditor.h"
#include "core/ui/UShareFormVoucher.h"
#include "payments/MoneyFormCommands.h"
#include "payments/TmpMoneyVoucherStore.h"
#include "payments/URts_DVajh.h"
#include "server/payments/Settlement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace rts_dvajh_test
{

// Prepares one sale of 1,000,000 for the buyer, four settlement kinds, and the global
// ResidVajhCall record from which the form learns what it is settling. Tests may change that
// record, but only before open. The form is driven through its public methods and through key
// events sent straight to its widgets.
class RtsDVajhTest : public MoneyFormsFixture
{
protected:
    void SetUp() override
    {
        MoneyFormsFixture::SetUp();
        // The description completes from the defined values as the user types.
        FDM2->MsDefinedValue->setConnection(FDM1->MSConnection1);
        // This sale's NuFO 1 is the number the settlement below is opened for and the one put into
        // Nu_CalledForm; the three have to agree for the issue to find the sale.
        exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Note)
                    VALUES (101, 1, :D, :Acc, 'فروش'))sql"_s,
             {{u"D"_s, DateToSolarStr(QDate::currentDate())}, {u"Acc"_s, buyer}});
        // The settlement is opened inside a transaction of its own and committed, so it is in
        // place before a form is created.
        engine::Transaction tx(*y->year);
        server::payments::openSaleSettlement(*y->year, 1, 1'000'000LL * 10000, QString());
        tx.commit();
        // 1: 20,000 off, cash; 2: 1 percent, term cheques; 3: no list; 4: 20,000 off, the other cash kind.
        for (const auto& [id, lists, by, value] :
             {std::tuple{1, 1, u"A"_s, 20'000}, std::tuple{2, 3, u"P"_s, 1}, std::tuple{3, 0, u"A"_s, 0},
              std::tuple{4, 2, u"A"_s, 20'000}})
            exec(uR"sql(INSERT INTO Rts_BalanceKind (CB_ID, CB_Name, DVajhKind_ID, AffectBY, AffectValue)
                        VALUES (:Id, :N, :L, :By, :V))sql"_s,
                 {{u"Id"_s, id},
                  {u"N"_s, u"روش "_s + QString::number(id)},
                  {u"L"_s, lists},
                  {u"By"_s, by},
                  {u"V"_s, qint64(value) * 10000}});
        // The record is global, so it is cleared as a whole first; otherwise fields a previous
        // test had set, such as a personnel code, would stay.
        ResidVajhCall = PropertyResidVajh{};
        ResidVajhCall.Nu_CalledForm = 1;
        ResidVajhCall.TmpSerry_CallForm = -1;
        ResidVajhCall.RV_CFAF = A_Yes;
        ResidVajhCall.RV_CFK = CF_VajhFactor;
        ResidVajhCall.RV_TK = CRT_GuyCode;
        ResidVajhCall.TRV_GuyCode = u"00001"_s;
        ResidVajhCall.TRV_AccCode = buyer;
        // The same 1,000,000 the settlement was opened with. The percentage discount and the
        // exact-amount rule are both checked against this figure.
        ResidVajhCall.TRV_Price = rials(1'000'000);
        ResidVajhCall.CalledFromFFo = true;
    }
    void TearDown() override
    {
        form.reset();
        MoneyFormsFixture::TearDown();
    }
    // The new form is constructed before the old one is destroyed, so tests that open several in a
    // loop close or reset each in turn. Choosing the kind can already show a message, and its
    // answer must be queued before this call.
    TFRts_DVajh& open(int kind)
    {
        form = std::make_unique<TFRts_DVajh>();
        form->setBalanceKind(kind);
        return *form;
    }
    // Saves a cash line dated today on the open form, so open has to come first. The amount is in
    // whole units.
    bool cash(qint64 amount)
    {
        payments::CashLineValues v;
        v.account = kBox;
        v.date = DateToSolarStr(QDate::currentDate());
        v.amount = rials(amount);
        v.desc = u"نقد"_s;
        return form->SaveCashLine(v);
    }
    std::unique_ptr<TFRts_DVajh> form;
};

TEST_P(RtsDVajhTest, IssuesOnlyWhenLinesAndDiscountMakeTheSaleExactly)
{
    TFRts_DVajh& f = open(1);
    EXPECT_EQ(f.Discount(), rials(20'000));
    ASSERT_TRUE(cash(979'999));
    // The first pass adds nothing: 979,999 plus the discount of 20,000 is 999,999, one too little.
    // The second adds 2 and reaches 1,000,001, one too much. Both must be refused.
    for (qint64 extra : {0, 2}) {
        SCOPED_TRACE(extra);
        if (extra > 0)
            ASSERT_TRUE(cash(extra));
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_FALSE(f.IssueRtsVajh(0, false));
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFRts_DVajh::AmountMismatchText())});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 0);
        // A refused issue must not leave a receipt number on the sale either.
        EXPECT_TRUE(y->year->scalar(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 1"_s).isNull());
    }
    // Row 1 is the second line, the one of 2. With 1 in its place the sum is 979,999 + 1 + 20,000
    // = 1,000,000.
    ASSERT_TRUE(payments::DeleteTmpVajhLine(f.cashLines()->value(1, u"V_SysNo"_s).toLongLong(), u"T"_s));
    ASSERT_TRUE(cash(1));
    // The delete went through the store and not the form, so the lines are read again before the
    // total is checked.
    f.RefreshLines();
    EXPECT_EQ(f.Total(), rials(1'000'000));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        ASSERT_TRUE(f.IssueRtsVajh(0, false));
    }
    // count returns the single number a query yields, so here it reads a column value from the
    // only voucher and not a number of rows.
    const qint64 number = count(u"SELECT Nu_Vajh FROM H_Vajh"_s);
    // The voucher's total includes the discount: 980,000 in cash plus 20,000 off.
    EXPECT_EQ(count(u"SELECT Tot_Vajh FROM H_Vajh"_s), 1'000'000LL * 10000);
    EXPECT_EQ(count(u"SELECT Takhfif_Vajh FROM H_Vajh"_s), 20'000LL * 10000);
    EXPECT_EQ(count(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 1"_s), number);
    // The settlement is credited with the full 1,000,000, discount included, so the sale counts as
    // paid although only 980,000 came in.
    EXPECT_EQ(
        count(u"SELECT HowMoney FROM D_Fo_Liqui WHERE Nu_Fo = 1 AND Nu_Vajh = :N"_s, {{u"N"_s, number}}),
        1'000'000LL * 10000);
    EXPECT_EQ(count(u"SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = 1"_s), 1'000'000LL * 10000);
}

TEST_P(RtsDVajhTest, TheKindDecidesWhichListIsShown)
{
    struct Case {
        const char* what;
        // This is the CB_ID from SetUp and not the list number: kind 4 has list 2, and kind 2 has
        // list 3.
        int kind;
        bool cash, cheques;
    };
    const Case cases[] = {
        {"cash kind 1", 1, true, false},
        {"cash kind 2", 4, true, false},
        {"term cheques", 2, false, true},
        {"another kind leaves both hidden", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFRts_DVajh& f = open(c.kind);
        EXPECT_EQ(f.levelShown(TFRts_DVajh::LNaghdi), c.cash);
        EXPECT_EQ(f.levelShown(TFRts_DVajh::LModati), c.cheques);
        // Closes without a scripted answer, since a form with no lines asks nothing.
        form->FormClose();
    }
}

TEST_P(RtsDVajhTest, ChangingTheKindDeletesTheCurrentLineAndRecomputesTheDiscount)
{
    TFRts_DVajh& f = open(1);
    ASSERT_TRUE(cash(500));
    ASSERT_EQ(f.cashLines()->rowCount(), 1);
    // Going from a cash kind to a cheque kind drops the cash line from the grid and from TmpDVajh,
    // so no line of the hidden list can be issued unseen.
    f.setBalanceKind(2);
    EXPECT_EQ(f.cashLines()->rowCount(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id"_s, {{u"Id"_s, f.TmpVajhID}}), 0);
    EXPECT_EQ(f.Discount(), rials(10'000)); // one percent of 1,000,000
    // The new discount is also written to the temporary header, stored as 100000000, and not just
    // kept in the form.
    EXPECT_EQ(count(u"SELECT Takhfif FROM TmpHVajh WHERE Id_Vajh = :Id"_s, {{u"Id"_s, f.TmpVajhID}}),
              10'000LL * 10000);
}

TEST_P(RtsDVajhTest, F4EditsTheLineThroughTheLineEditor)
{
    TFRts_DVajh& f = open(1);
    const auto pressF4 = [&f] {
        // sendEvent delivers the key synchronously and needs no focus, which is why this works
        // offscreen.
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(&f, &f4);
    };
    {
        ScriptedDialogs dialogs;
        pressF4(); // no line: nothing to edit
        EXPECT_TRUE(dialogs.shown().empty());
    }
    ASSERT_TRUE(cash(500));
    {
        ScriptedDialogs dialogs;
        // With no editor published in the hook, F4 answers with the not-available message.
        dialogs.answer(MrClose);
        pressF4();
        EXPECT_EQ(messages(dialogs), QStringList{normalized(FunctionNotAvailableText())});
    }
    // The editor answers a changed amount and description; the line is written back by its V_SysNo.
    MoneyLineEditRequest seen;
    // The handler holds a reference to the local variable seen, so it must be withdrawn before
    // this test ends.
    MoneyLineEditorHook.publish([&seen](const MoneyLineEditRequest& r) {
        seen = r;
        // The answer starts from the requested line, so the fields the test does not change go
        // back as they came.
        MoneyLineEditAnswer a{true, r.line};
        a.line.price = rials(450);
        a.line.description = u"changed"_s;
        return a;
    });
    pressF4();
    MoneyLineEditorHook.withdraw();
    EXPECT_EQ(seen.edType, kEdNaghdi);
    EXPECT_EQ(seen.editVajhKind, EditVajh::EV_Resid);
    // The editor is told the line's V_SysNo, the same key the change is written back by.
    EXPECT_EQ(qint64(seen.selectedEditRecordNumber), f.cashLines()->value(0, u"V_SysNo"_s).toLongLong());
    // The request still carries the old 500; the 450 shows up only in the stored row below.
    EXPECT_EQ(seen.line.price, rials(500));
    EXPECT_EQ(count(u"SELECT V_Price FROM TmpDVajh WHERE V_Id = :Id"_s, {{u"Id"_s, f.TmpVajhID}}),
              450LL * 10000);
    EXPECT_EQ(y->year->scalar(u"SELECT V_Desc FROM TmpDVajh WHERE V_Id = :Id"_s, {{u"Id"_s, f.TmpVajhID}})
                  .toString(),
              u"changed"_s);
}

TEST_P(RtsDVajhTest, PartyBalanceAndTheFinalBalanceFollowTheLines)
{
    // The buyer owes 20,300 before this receipt; its total is the lines plus the discount of 20,000.
    exec(uR"sql(UPDATE Guys SET G_Credit = :C WHERE Guy_Code = '00001')sql"_s, {{u"C"_s, 50'000LL * 10000}});
    // Debits the buyer and credits the capital with the same amount, which keeps the voucher
    // balanced. It is posted before the form opens, because the balance is checked right after.
    ASSERT_GT(server::accounts::postVoucher(*y->year, {{buyer, false, 20'300LL * 10000, u"فروش"_s, {}},
                                                       {kCapital, true, 20'300LL * 10000, u"فروش"_s, {}}}),
              0);
    TFRts_DVajh& f = open(1);
    EXPECT_EQ(f.Balance, (payments::SideBalance{u"بد"_s, rials(20'300)}));
    EXPECT_EQ(f.LTashkhis->text(), u"بد"_s);
    EXPECT_EQ(f.LCredit->text(), rials(50'000).formatGrouped());
    EXPECT_TRUE(f.BtnOther->isEnabled());
    struct Case {
        qint64 added;
        payments::SideBalance after;
    };
    // Totals 20,100, 20,300 and 20,500 against the debt.
    const Case cases[] = {
        {100, {u"بد"_s, rials(200)}}, {200, {QString(), Currency()}}, {200, {u"بس"_s, rials(200)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        ASSERT_TRUE(cash(c.added));
        EXPECT_EQ(f.FinalBalance, c.after);
        EXPECT_EQ(f.LLastTashkhis->text(), c.after.side);
    }
}

TEST_P(RtsDVajhTest, AveragingTakesTheShownLevelAndTheReferenceGoesIntoTheIssuedHeader)
{
    TFRts_DVajh& f = open(1);
    ASSERT_TRUE(cash(600'000));
    // Together with the first line and the discount this is exactly 1,000,000, so the issue at the
    // end of the test is not refused for its amount.
    ASSERT_TRUE(cash(380'000));
    QVariantList table;
    // Fills the table with one entry per line of the list on show, each holding a date and an
    // amount.
    ASSERT_TRUE(f.TEST_RAS(table));
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[0].toMap().value(u"DATE_CH"_s).toString(), DateToSolarStr(QDate::currentDate()));
    EXPECT_EQ(table[0].toMap().value(u"PRICE_CH"_s).value<Currency>(), rials(600'000));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(&f, &f5);
        EXPECT_EQ(messages(dialogs), QStringList{normalized(FunctionNotAvailableText())});
    }
    // Shift+M on the form opens the reference panel, whose fields go into the issued header.
    QKeyEvent shiftM(QEvent::KeyPress, Qt::Key_M, Qt::ShiftModifier, u"M"_s);
    QApplication::sendEvent(&f, &shiftM);
    EXPECT_FALSE(f.PRef->isHidden());
    // The blanks around the number are there to be removed: the header must hold it without them.
    f.EdRefNu->setText(u" ق-12 "_s);
    f.EdRefDate->setText(u"1403/02/05"_s);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to a field inside the panel, where the user would be typing, to see which of the two
    // the key closes.
    QApplication::sendEvent(f.EdRefNu, &esc);
    EXPECT_TRUE(f.PRef->isHidden()) << "Esc closes the panel, not the form";
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        ASSERT_TRUE(f.IssueRtsVajh(0, false));
    }
    const engine::ResultSet h = y->year->query(u"SELECT RefNu, RefShDate, RefNote FROM H_Vajh"_s);
    ASSERT_EQ(h.rows.size(), 1);
    EXPECT_EQ(h.rows[0].value(0).toString(), u"ق-12"_s);
    EXPECT_EQ(h.rows[0].value(1).toString(), u"1403/02/05"_s);
    // The note was left empty, and an empty note is stored as null.
    EXPECT_TRUE(h.rows[0].value(2).isNull());
}

TEST_P(RtsDVajhTest, AKindWithoutDiscountForTheSaleKeepsTheDiscountAtZero)
{
    ResidVajhCall.TRV_AccCode = seller; // not the sale's party: the function answers no row
    ScriptedDialogs dialogs;
    // The message comes from setting the kind inside open, so the answer is queued first.
    dialogs.answer(MrClose);
    TFRts_DVajh& f = open(1);
    EXPECT_EQ(messages(dialogs), QStringList{normalized(TFRts_DVajh::KindNotDefinedText())});
    EXPECT_EQ(f.Discount(), Currency());
    // Kind 1 would show the cash list, but it stays hidden when the discount cannot be worked out.
    EXPECT_FALSE(f.levelShown(TFRts_DVajh::LNaghdi));
}

TEST_P(RtsDVajhTest, ClosingEnablesTheReceivablesFormEvenWhenTheUserStays)
{
    QWidget opener;
    opener.setEnabled(false);
    TFRts_DVajh& f = open(1);
    f.setOpener(&opener);
    // A line on the receipt is what makes closing ask a question.
    ASSERT_TRUE(cash(100));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        // Answering No keeps the form open, and FormClose reports that by returning false.
        EXPECT_FALSE(f.FormClose());
    }
    EXPECT_TRUE(opener.isEnabled());
    // Disabled again, so that the second check depends on the second close and not on the first.
    opener.setEnabled(false);
    // Kept before closing, to check afterwards that the temporary header of this receipt is gone.
    const qint64 tmp = f.TmpVajhID;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        EXPECT_TRUE(f.FormClose());
    }
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :Id"_s, {{u"Id"_s, tmp}}), 0);
}

TEST_P(RtsDVajhTest, ShiftSIssuesIntoTheChosenVoucherAndIsTextInTheDescription)
{
    // A balanced, non-final voucher dated today with zero totals, so whatever stands in T_BEDEH
    // later came from this receipt.
    exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
                VALUES (900, 900, :D, :S, 0, 1, 0, 0))sql"_s,
         {{u"D"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u" 09:00:00"_s},
          {u"S"_s, DateToSolarStr(QDate::currentDate())}});
    TFRts_DVajh& f = open(1);
    ASSERT_TRUE(cash(980'000));
    const auto shiftS = [](QObject* to) {
        // The event carries the text S, so a line edit can take it as typing while the form takes
        // it as a shortcut.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ShiftModifier, u"S"_s);
        QApplication::sendEvent(to, &key);
    };
    {
        ScriptedDialogs none; // a dialog would fail the test
        shiftS(f.EdDesc);
        EXPECT_TRUE(none.shown().empty()) << "a capital letter in the description is text";
    }
    {
        ScriptedDialogs cancelled;
        cancelled.answer([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u"انتخاب شماره سند"_s);
            return 0;
        });
        // Cancelling the choice of voucher cancels the issue as well: one dialog, no success
        // message and no row in H_Vajh.
        shiftS(&f);
        EXPECT_EQ(cancelled.shown().size(), 1u);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 0);
    }
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto* page = d.findChild<Tb_GetSanadNumber*>();
        EXPECT_NE(page, nullptr);
        // EXPECT_NE does not leave the lambda, and ASSERT_NE cannot be used in one that returns a
        // value, so the null case returns here before page is used.
        if (!page)
            return 0;
        page->CxNuSanad->setNumber(900);
        return int(MrShareAccept);
    });
    dialogs.answer(MrClose); // the success message
    // Sent to the button this time: the shortcut also works when a child that takes no text has
    // the key.
    shiftS(f.BtnIssue);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 1) << messages(dialogs).join(u" | "_s).toStdString();
    // The 980,000 in cash and the 20,000 discount together make the debit side 1,000,000.
    EXPECT_EQ(count(u"SELECT T_BEDEH FROM HeadS WHERE M_Num = 900"_s), 1'000'000LL * 10000)
        << "the receipt and its discount are posted into the chosen voucher";
    EXPECT_EQ(count(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 1"_s), count(u"SELECT Nu_Vajh FROM H_Vajh"_s));
}

TEST_P(RtsDVajhTest, CtrlShiftPAsksThePrintSettingsAndCancelIssuesNothing)
{
    TFRts_DVajh& f = open(1);
    ASSERT_TRUE(cash(980'000));
    ScriptedDialogs dialogs;
    dialogs.answer(int(QDialog::Rejected));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, u"P"_s);
    // Unlike Shift+S, this combination is a shortcut even from the description field.
    QApplication::sendEvent(f.EdDesc, &key);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, u"تنظيمات چاپ رسيد وجه"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 0);
}

TEST_P(RtsDVajhTest, TheDescriptionCompletesFromTheReceiptsDefinedValues)
{
    // Both values begin with the same words and differ in Typ, so the completion can find the
    // right one only by filtering on it.
    exec(uR"sql(INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES
                (5, 'وجه نقد مشتري', 8, 1), (6, 'وجه نقد پرداختي', 8, 2))sql"_s);
    TFRts_DVajh& f = open(1);
    const auto typed = [&](const QString& text) {
        f.EdDesc->setText(text);
        // setText does not emit textEdited, which Qt keeps for changes made by the user, so the
        // signal is raised by hand to start the completion.
        emit f.EdDesc->textEdited(text);
    };
    typed(u"وجه نقد"_s);
    EXPECT_EQ(f.EdDesc->text(), u"وجه نقد مشتري"_s) << "a receipt's values only";
    // The completed part is selected, so the next key typed replaces it.
    EXPECT_EQ(f.EdDesc->selectedText(), u" مشتري"_s);
    // Backspace takes the completed part away, and that change stands as typed.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(f.EdDesc, &back);
    EXPECT_EQ(f.EdDesc->text(), u"وجه نقد"_s);
    typed(u"وجه نقد "_s);
    EXPECT_EQ(f.EdDesc->text(), u"وجه نقد مشتري"_s) << "the next typing completes again";
    // Insert takes a numbered value.
    f.EdDesc->setText(u"5"_s);
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    // The field holds nothing but the number 5, and Insert replaces it with the note whose Num is
    // 5.
    QApplication::sendEvent(f.EdDesc, &insert);
    EXPECT_EQ(f.EdDesc->text(), u"وجه نقد مشتري"_s);
}

TEST_P(RtsDVajhTest, TheCounterPartyPanelAndCtrlF12ForAPartyAnEmployeeAndABareAccount)
{
    exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_Tel) VALUES ('000001', 'کارمند', '0912'))sql"_s);
    // The operations registered below append to this local list by reference, so they are
    // unregistered before the test returns.
    QStringList called;
    for (const QString& name : {u"ViewGuysBill"_s, u"ViewPersonnelBill"_s})
        RegisterFormOperation(name, [&called, name](const QVariantList& args) {
            called << name + u":"_s + args.value(0).toString();
            return QVariant();
        });
    struct Case {
        const char* what;
        CalledResidVajhTarafKind by;
        QString code, name, statement;
        bool other;
    } cases[] = {
        {"a party", CRT_GuyCode, u"00001"_s, u"خريدار"_s, u"ViewGuysBill:00001"_s, true},
        {"an employee", CRT_PersonnelCode, u"000001"_s, u"کارمند"_s, u"ViewPersonnelBill:000001"_s, true},
        {"a bare account", CRT_AccCode, QString(), QString(), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The call record is changed before open, since the form takes its counter party from
        // there. Both codes are set on each pass, so the one from the previous case does not
        // linger.
        ResidVajhCall.RV_TK = c.by;
        ResidVajhCall.TRV_GuyCode = c.by == CRT_GuyCode ? c.code : QString();
        ResidVajhCall.TRV_PerCode = c.by == CRT_PersonnelCode ? c.code : QString();
        called.clear();
        TFRts_DVajh& f = open(1);
        // The bare account has no name in the table, and its label is not compared.
        if (!c.name.isEmpty())
            EXPECT_EQ(f.LGuyName->text(), c.name);
        EXPECT_EQ(f.LGuyCode->text(), c.code);
        // The account is the buyer's in all three cases, because TRV_AccCode stays as SetUp left
        // it.
        EXPECT_EQ(f.LAccCode->text(), buyer);
        EXPECT_EQ(f.BtnOther->isEnabled(), c.other);
        if (c.by == CRT_PersonnelCode)
            EXPECT_EQ(f.LTel->text(), u"0912"_s);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F12, Qt::ControlModifier);
        QApplication::sendEvent(&f, &key);
        // The list was cleared for this case, so it holds exactly the statement opened by this
        // key, or nothing for a bare account.
        EXPECT_EQ(called, c.statement.isEmpty() ? QStringList{} : QStringList{c.statement});
        form.reset();
    }
    UnregisterForm(u"ViewGuysBill"_s);
    UnregisterForm(u"ViewPersonnelBill"_s);
}

TEST_P(RtsDVajhTest, CtrlSOnAnotherDayOffersTheVoucherOfThatDate)
{
    TFRts_DVajh& f = open(1);
    ASSERT_TRUE(cash(980'000));
    // Yesterday's date is what brings up the question; the posting would otherwise go under a
    // different day.
    f.setDate(DateToSolarStr(QDate::currentDate().addDays(-1)));
    const auto ctrlS = [&f] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QApplication::sendEvent(&f, &key);
    };
    {
        // Yes: the voucher is chosen (here cancelled), nothing is issued.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        // Answers are used in the order they were queued: first the question, then the choice of
        // voucher, which returns 0 to cancel.
        dialogs.answer([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u"انتخاب شماره سند"_s);
            return 0;
        });
        ctrlS();
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(messages(dialogs).value(0), normalized(payments::VoucherOfDateQuestionText(false)));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 0);
    }
    // No: issued as it stands.
    ScriptedDialogs dialogs;
    // No to the question leads straight to the issue, so the second answer is for the success
    // message and no voucher is chosen.
    dialogs.answer(MrNo);
    dialogs.answer(MrClose);
    ctrlS();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 1) << messages(dialogs).join(u" | "_s).toStdString();
}

// Instantiates the tests above for the engines; TEST_P bodies do not run without it.
OUTLET_ON_FORM_ENGINES(RtsDVajhTest);

} // namespace rts_dvajh_test
