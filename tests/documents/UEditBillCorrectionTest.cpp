// The invoice editor's correction on both engines: the edit button's answers (year, right per kind, the
// server's codes), the save's checks, and a sales return issued through the issuing procedure corrected
// from the form, a line's quantity changed through the published line entry.
#include "EditBillFixture.h"

#include "core/access/LoginState.h"
#include "core/data/LostIssue.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/CorrectionLinePicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/ListRows.h"
#include "core/ui/OuPicker.h"
#include "server/documents/CorrectionProcedures.h"
#include "server/documents/EditBillProcedures.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "support/LostCommit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using editbilltest::EditBillFixture;
using editbilltest::messages;
using testsupport::ScriptedDialogs;

namespace
{

// Drives the editor form through its own handlers against a real year database and compares boxes,
// messages and tables afterwards. A test usually issues a return on the server, opens its
// correction, which makes a temporary copy numbered TmpNumber, changes the copy and saves it.
// Edits live in the Tmp tables until the save rewrites the issued invoice, so many checks read
// both sides. Scripted dialogs must be queued before the call that shows them, and published hooks
// play the pickers and the line entry. The common return holds goods A, 2 at 1,500, and a line of
// B worth 2,500, 5,500 in total.
class UEditBillCorrectionTest : public EditBillFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts and the rights below need the database
        // and the goods it provides. Both goods get a stock of 20 in warehouse 100, the warehouse
        // the F2 test expects to find chosen.
        EditBillFixture::SetUp();
        exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 20)"_s, {{u"K"_s, kA}});
        exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 20)"_s, {{u"K"_s, kB}});
        // The edit right is given on sales, purchases and both kinds of return alike, so that a
        // test which wants a refusal takes it away from one kind only.
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_Edit);
    }
    void TearDown() override
    {
        // The published lambdas hold references to locals of a test body that has already ended.
        // They are withdrawn here, even when an assertion stopped the test early, so that no later
        // call can reach them.
        CorrectionLineHook.withdraw();
        CounterPartyPickerHook.withdraw();
        GoodsPickerHook.withdraw();
        OuPickerHook.withdraw();
        EditBillFixture::TearDown();
    }

    // The editor of sales returns on the number, with the correction open.
    TFEditBill& correcting(qint64 number)
    {
        // The editor must be opened before load(), which works on the opened form. The script
        // lives only inside this method, so a test's own ScriptedDialogs does not contain the
        // correction-mode message.
        TFEditBill& e = open(TEB_BFO);
        load(QString::number(number));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the correction-mode message
        e.dxButton3Click();
        return e;
    }
    double returnedQty(const QString& kala)
    {
        // The sum runs over every return in the table, not over one number, so it is meaningful
        // only while a test issues a single return. It reads the issued lines, never the copy, and
        // gives 0 when there are none.
        return scalar(u"SELECT SUM(K_Qty1) FROM D_BFO WHERE K_Code = :K"_s, {{u"K"_s, kala}}).toDouble();
    }
};

// Runs four states over the same return. The three refusals come before the case that opens,
// because each of them expects Tmp_Correction to be empty and TmpNumber to be 0, which an earlier
// opened correction would put in doubt.
TEST_P(UEditBillCorrectionTest, TheEditButtonAnswersTheYearTheKindsRightAndTheServer)
{
    issueReturn(5);
    struct Case {
        const char* what;
        std::function<void(engine::Connection&)> arrange;
        QString message; // empty: the correction opens
    };
    const std::vector<Case> cases = {
        {"an inactive year", [](engine::Connection&) { FDM0->ThisYearIsActive = false; },
         TFEditBill::ClosedYearText()},
        {"the edit right on sales only",
         [](engine::Connection&) {
             // Assigning an empty set drops the edit right given in SetUp, and only viewing is put
             // back. Sales keep their edit right, so the refusal shows that the button reads the
             // right of the invoice's own kind.
             CurrentAccess.F_BFO_Access = AccessToAmaliat{};
             CurrentAccess.F_BFO_Access.insert(TypeAmaliat::FA_View);
         },
         NoPermissionText()},
        {"a finalised voucher", [](engine::Connection& db) { db.exec(u"UPDATE HeadS SET Fiexd = 1"_s); },
         u"سند حاوي اين فاکتور ثبت شده است\n\nشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"_s},
        {"an open invoice", [](engine::Connection&) {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFEditBill& e = open(TEB_BFO);
        load(u"5"_s);
        // The state changes after the invoice is loaded, so the button has to judge it at the
        // moment of the click and not from what was read at load.
        c.arrange(*y->year);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        e.dxButton3Click();
        // Exactly one message appears whether the correction opens or is refused, which is why a
        // single OK is scripted for all cases.
        ASSERT_EQ(messages(dialogs).size(), 1u);
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages(dialogs)[0], editbilltest::normalised(TFEditBill::CorrectionModeText()));
            // A positive TmpNumber marks an open correction, and Label4 shows it. The number box
            // turns read-only so that another invoice cannot be typed over the open copy. The
            // total is 2 x 1,500 + 2,500 = 5,500.
            EXPECT_GT(e.TmpNumber, 0);
            EXPECT_EQ(e.Label4->text(), QString::number(e.TmpNumber));
            EXPECT_TRUE(e.Edit1->isReadOnly());
            EXPECT_FALSE(e.cxHeader2->isEnabled());
            EXPECT_EQ(e.lineRows()->rowCount(), 2);
            EXPECT_EQ(e.cxSumPrice->text(), grouped(5500));
        } else {
            EXPECT_EQ(messages(dialogs)[0], editbilltest::normalised(c.message));
            // A refusal must leave nothing behind: no copy number in the form and no row on the
            // server.
            EXPECT_EQ(e.TmpNumber, 0);
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM Tmp_Correction"_s).toInt(), 0);
        }
        // All three states are put back after each case, whichever one it changed, so that the
        // next case meets only its own obstacle.
        FDM0->ThisYearIsActive = true;
        CurrentAccess.F_BFO_Access.insert(TypeAmaliat::FA_Edit);
        exec(u"UPDATE HeadS SET Fiexd = 0"_s);
    }
}

// Takes the checks before saving one at a time on a single open correction, then tries a save with
// no lines. The limits are tested at their edges against a payable of 5,500: costs of 0 and 1,000
// pass while 999 does not, 5,501 is one above the payable, and a discount equal to the gross is
// already too much.
TEST_P(UEditBillCorrectionTest, TheSaveChecksTheLinesThePartyTheDiscountAndTheCosts)
{
    issueReturn(6);
    TFEditBill& e = correcting(6);
    struct Case {
        const char* what;
        std::function<void(TFEditBill&)> arrange;
        QString message; // empty: the checks pass
    };
    const std::vector<Case> cases = {
        {"costs of 0", [](TFEditBill& f) { f.cxHazinehHaml->setText(u"0"_s); }, QString()},
        {"costs of 1,000", [](TFEditBill& f) { f.cxHazinehHaml->setText(u"1,000"_s); }, QString()},
        {"costs of 999", [](TFEditBill& f) { f.cxHazinehHaml->setText(u"999"_s); },
         u"مبلغ هزينه اينقدر کمه که نميشه باهاش سند صادر کرد"_s},
        {"costs above the payable", [](TFEditBill& f) { f.cxHazinehHaml->setText(u"5,501"_s); },
         u"هزينه فاکتور نمي تواند از خود مبلغ فاکتور بيشتر باشد"_s},
        {"a discount of the whole gross", [](TFEditBill& f) { f.cxTotTakhfif->setText(u"5,500"_s); },
         u"مبلغ تخفيف نمي توان برابر يا بيشتر از مبلغ کالاها باشد"_s},
        {"no party", [](TFEditBill& f) { f.Label27->clear(); },
         u"فاکتوري که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Showing the copy's header again wipes the costs or discount typed by the previous case.
        // The party's account is set explicitly, so the case that clears it is the only one
        // without a party.
        e.ShowTempHeader();
        e.Label27->setText(kPartyAcc);
        c.arrange(e);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        // The check returns false exactly when it has told a message, so one table column serves
        // for both expectations.
        EXPECT_EQ(e.CheckBillBeforeSave(), c.message.isEmpty());
        if (!c.message.isEmpty())
            EXPECT_EQ(messages(dialogs), QStringList{c.message});
    }
    // No line left: refused before the server is asked, the invoice as it was.
    exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, e.TmpNumber}});
    // The last case left the party's account empty, so the copy's header is shown again before the
    // save is tried.
    e.ShowTempHeader();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(e.SaveEditedBill(false));
    EXPECT_EQ(messages(dialogs), QStringList{editbilltest::normalised(TFEditBill::NoLinesText())});
    // Only the copy's lines were deleted. The issued return still has its 2 of A, as the refused
    // save never reached it.
    EXPECT_EQ(returnedQty(kA), 2);
}

TEST_P(UEditBillCorrectionTest, AReturnsCreditIsNeverAsked)
{
    issueReturn(7);
    TFEditBill& e = correcting(7);
    // A credit of 10 lies far below the payable of 5,500, so the check passes here because of the
    // invoice's kind and not because the credit suffices. No answer is scripted, as no question is
    // expected.
    e.Label32->setText(u"10"_s);
    ScriptedDialogs none;
    EXPECT_TRUE(e.CheckPartyCredit());
}

// Works on the form's boxes alone: no invoice is loaded, and the credit and the payable are typed
// in as text. An empty credit and a credit of 0 both mean that there is no limit to compare with,
// so even 999,999,999 passes without a question.
TEST_P(UEditBillCorrectionTest, ASalesCreditIsAskedOnlyWhenItIsExceeded)
{
    TFEditBill& e = open(TEB_FO);
    e.Label11->setText(u"00001"_s);
    struct Case {
        const char* what;
        QString credit, payable;
        int answer; // 0: no question
        bool passes;
    };
    const QString question =
        u"اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\nايا هنوز هم مايل "
        u"به ثبت فاکتور هستيد"_s;
    // The last two cases have the same figures and differ only in the answer: No stops the save,
    // while Yes lets it go on beyond the credit.
    for (const Case& c : {Case{"no credit shown", QString(), u"999,999,999"_s, 0, true},
                          Case{"a credit of 0", u"0"_s, u"999,999,999"_s, 0, true},
                          Case{"within the credit", u"50,000,000"_s, u"1,000"_s, 0, true},
                          Case{"beyond it, No", u"50,000,000"_s, u"999,999,999"_s, MrNo, false},
                          Case{"beyond it, Yes", u"50,000,000"_s, u"999,999,999"_s, MrYes, true}}) {
        SCOPED_TRACE(c.what);
        e.Label32->setText(c.credit);
        e.cxTotPrice->setText(c.payable);
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.answer(c.answer);
        EXPECT_EQ(e.CheckPartyCredit(), c.passes);
        // The message list is compared in the silent cases too, so a question asked without need
        // fails the test even if the result is right.
        EXPECT_EQ(messages(dialogs), c.answer ? QStringList{question} : QStringList{});
    }
}

// Follows a correction from end to end: F4 hands the current line to the line entry, the entry
// changes the copy, the form reads its totals again, and the save carries the copy into the issued
// return and removes it.
TEST_P(UEditBillCorrectionTest, ALineChangedAndSavedRewritesTheIssuedReturn)
{
    const qint64 voucher = issueReturn(8);
    TFEditBill& e = correcting(8);
    const qint64 tmp = e.TmpNumber;
    CorrectionLineRequest seen;
    // The hook takes the place of the line entry window. It writes the new quantity straight into
    // the copy and reports the line as accepted, so the form can learn of the change only by
    // reading the copy again.
    CorrectionLineHook.publish([&](const CorrectionLineRequest& r) {
        seen = r;
        y->year->exec(u"UPDATE TmpDFactor SET K_Qty1 = 5 WHERE RowID = :R"_s, {{u"R"_s, r.rowId}});
        return CorrectionLineAnswer{true, r.rowId};
    });
    // F4 works on the current line, so a row has to be chosen first. Row 0 is goods A, as the
    // request's code confirms below.
    e.GvKala->setCurrentIndex(e.lineRows()->index(0, 0));
    ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::Key_F4)));
    EXPECT_EQ(seen.tmpId, tmp);
    EXPECT_EQ(seen.kCode, kA);
    EXPECT_TRUE(seen.hideDiscount); // a return offers no line discount
    EXPECT_TRUE(e.SaveEnabled());
    // The new total is 5 x 1,500 + 2,500 = 10,000, up from 5,500.
    EXPECT_EQ(e.cxSumPrice->text(), grouped(10000));

    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(e.SaveEditedBill(false));
    // The message carries the voucher number returned when the return was first issued: a
    // correction rewrites that voucher and does not take a new number. The warehouse note's number
    // is read from the form after the save.
    EXPECT_EQ(
        messages(dialogs),
        QStringList{u"فاکتور مورد نظر اصلاح شد\nشماره سند  = %1\nشماره قبض انبار  =  %2"_s.arg(voucher).arg(
            e.Label25->text())});
    EXPECT_EQ(returnedQty(kA), 5);
    EXPECT_EQ(scalar(u"SELECT Tot_Price FROM H_BFO WHERE NuBFO = 8"_s).toLongLong(), raw(10000));
    // A successful save ends the correction: the copy's header is gone from the server and the
    // form no longer shows a copy number.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).toInt(), 0);
    EXPECT_EQ(e.Label4->text(), QString());
}

TEST_P(UEditBillCorrectionTest, F2AddsGoodsOfTheChosenWarehouse)
{
    issueReturn(10);
    // The shared warehouse list, read again now that the fixture's warehouse exists.
    const QString visibleWarehouses = UserAnbarVisibility, visibleGoods = UserKalaVisibility;
    // Both visibility settings must be ALL before the lists are read, and the lists must be read
    // before the form opens, because the warehouse box is filled from them. The old values are
    // kept for the end of the test.
    UserAnbarVisibility = UserKalaVisibility = u"ALL"_s;
    FDM1->ConnectFDM1DataSet();
    TFEditBill& e = correcting(10);
    // The only warehouse is chosen by itself.
    ASSERT_EQ(e.cxLookupAnbar->currentData().toString(), u"100"_s);
    int picked = 0;
    // The picker's answer carries no goods code. The choice is the row on which the shared list
    // stands when the hook returns, so the hook moves the list to B, in at most two looks as the
    // test's goods are A and B.
    GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
        ++picked;
        EXPECT_EQ(r.kind, F_kind::FK_BFO);
        // The list's current row is the chosen goods: B.
        for (int i = 0; r.list && i < 2; ++i)
            if (r.list->fieldByName(u"K_Code"_s).asString() != kB)
                r.list->next();
        return GoodsPickResult::Chosen;
    });
    CorrectionLineRequest seen;
    // B is already on the return, so the hook raises its quantity by 1 instead of inserting a
    // second line, which is enough for the form to see a changed copy.
    CorrectionLineHook.publish([&](const CorrectionLineRequest& r) {
        seen = r;
        y->year->exec(u"UPDATE TmpDFactor SET K_Qty1 = K_Qty1 + 1 WHERE Id = :T AND K_Code = :K"_s,
                      {{u"T"_s, r.tmpId}, {u"K"_s, r.kCode}});
        return CorrectionLineAnswer{true, 0};
    });
    ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::Key_F2)));
    EXPECT_EQ(picked, 1);
    // A row id of 0 tells the line entry that it adds goods and does not change a line. The
    // warehouse then comes from the box and the goods from the list's current row.
    EXPECT_EQ(seen.rowId, 0);
    EXPECT_EQ(seen.aCode, u"100"_s);
    EXPECT_EQ(seen.kCode, kB);
    EXPECT_TRUE(e.SaveEnabled());

    // Without a warehouse nothing is picked.
    e.cxLookupAnbar->setCurrentIndex(0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Section 7 of the header leads to the same adding of goods as F2. Item 0 of the warehouse box
    // is the blank one, so the form stops with its message, and the count of 1 proves that the
    // picker was not opened again.
    e.cxHeader1SectionClick(7);
    EXPECT_EQ(messages(dialogs), QStringList{TFEditBill::NoWarehouseText()});
    EXPECT_EQ(picked, 1);
    // These settings are globals that outlive the test, so the values saved at its start are put
    // back.
    UserAnbarVisibility = visibleWarehouses;
    UserKalaVisibility = visibleGoods;
}

// Tries both ways to delete the current line, the F3 key and section 5 of the header. The first is
// answered No and must change nothing, the second Yes.
TEST_P(UEditBillCorrectionTest, DeletingALineAsksFirst)
{
    issueReturn(11);
    TFEditBill& e = correcting(11);
    e.GvKala->setCurrentIndex(e.lineRows()->index(0, 0));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        // The key counts as handled even though the user then declines, so the result says nothing
        // about whether a line was deleted.
        ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::Key_F3)));
        EXPECT_EQ(messages(dialogs), QStringList{TFEditBill::DeleteLineQuestion()});
    }
    EXPECT_EQ(e.lineRows()->rowCount(), 2);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    e.cxHeader1SectionClick(5);
    EXPECT_EQ(e.lineRows()->rowCount(), 1);
    // The line of A, 2 x 1,500 = 3,000, is gone, which leaves 5,500 - 3,000 = 2,500.
    EXPECT_EQ(e.cxSumPrice->text(), grouped(2500));
    EXPECT_TRUE(e.SaveEnabled());
}

TEST_P(UEditBillCorrectionTest, ThePlusOfEachBoxOpensItsPickerOnTheCopy)
{
    issueReturn(16);
    TFEditBill& e = correcting(16);
    std::vector<OuPickRequest> seen;
    // The hook only records the request and leaves the answer untouched, so the two clicks can be
    // compared without anything being added to the copy.
    OuPickerHook.publish([&](const OuPickRequest& r, OuPickAnswer&) { seen.push_back(r); });
    ASSERT_TRUE(e.AddAdditions->isEnabled());
    e.AddAdditions->click();
    e.AddDeductions->click();
    ASSERT_EQ(seen.size(), 2u);
    // The request names the copy's number and not the invoice's, so what is picked belongs to the
    // correction until it is saved.
    EXPECT_EQ(seen[0].tmpFactorId, e.TmpNumber);
    // On a return the additions button asks for list 131 and the deductions button for 130, each
    // with the caption worded for a return. The order in the vector is the order of the clicks.
    EXPECT_EQ(seen[0].nJadval, 131);
    EXPECT_EQ(seen[0].availableCaption, u"برگشت موارد اضافه شونده بر مبلغ فاکتور فروش"_s);
    EXPECT_EQ(seen[0].documentAmount, Currency::fromUnits(5500));
    EXPECT_EQ(seen[1].nJadval, 130);
    EXPECT_EQ(seen[1].availableCaption, u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور فروش"_s);
}

// The connection cut as the correction commits, or just before, the connection's handler not sending it
// again: a correction that stands is told, then the usual message with its voucher; one that does not is
// told so and the correction stays open to be saved again.
TEST_P(UEditBillCorrectionTest, ACorrectionWhoseAnswerWasLostIsToldAsItStands)
{
    const qint64 voucher = issueReturn(8);
    TFEditBill& e = correcting(8);
    const qint64 tmp = e.TmpNumber;
    // The copy is changed directly on the server, as only the save matters here: A goes from 2 to
    // 5.
    y->year->exec(u"UPDATE TmpDFactor SET K_Qty1 = 5 WHERE Id = :T AND K_Code = :K"_s,
                  {{u"T"_s, tmp}, {u"K"_s, kA}});
    TMSConnection& year = ActiveYearConnection();
    const auto handler = year.OnConnectionLost;
    // Raise lets the lost connection surface as an error in the form. With a handler that sends
    // the work again the save could simply succeed, and the form's own account of the loss would
    // not be tested. The old handler is kept because the connection is shared.
    year.OnConnectionLost = [](TMSConnection&, engine::Phase, RetryMode& mode) { mode = RetryMode::Raise; };
    // Once, at the correction's own commit.
    std::optional<testsupport::LostCommit> cutter;
    const auto cutAt = [&cutter](bool afterCommit) {
        cutter.emplace(afterCommit, false);
        // The cutter is armed only when the voucher has been posted, so earlier commits of the
        // same save go through and the cut falls on the commit that decides the correction. Each
        // save gets a new cutter.
        server::invoices::setIssueStageHook([&cutter](server::invoices::IssueStage stage) {
            if (stage == server::invoices::IssueStage::VoucherPosted)
                cutter->arm();
        });
    };
    const auto uncut = [&cutter] {
        // Without this check a save that never met the cut would look like a valid result. The
        // stage hook is removed as well, since it refers to the cutter that has just been
        // destroyed.
        EXPECT_TRUE(cutter->happened());
        cutter.reset();
        server::invoices::setIssueStageHook({});
    };
    const QString noun = u"اصلاح فاکتور"_s;
    // The first cut falls before the commit, so the server keeps the old return and the copy. The
    // save returns false with one message, and the quantity is still 2.
    cutAt(false);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(e.SaveEditedBill(false));
        uncut();
        EXPECT_EQ(messages(dialogs),
                  QStringList{editbilltest::normalised(LostIssueText({TmpOutcome::State::Temporary}, noun))});
    }
    EXPECT_EQ(e.Label4->text(), QString::number(tmp)) << "kept to be saved again";
    EXPECT_EQ(returnedQty(kA), 2);
    // The second cut falls after the commit: the work stands but its answer is lost. The form has
    // to find out the outcome, so two messages follow, first that invoice 8 stands and then the
    // usual one, and the save counts as successful.
    cutAt(true);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        ASSERT_TRUE(e.SaveEditedBill(false));
        uncut();
        EXPECT_EQ(messages(dialogs),
                  (QStringList{
                      editbilltest::normalised(LostIssueText({TmpOutcome::State::Issued, 0, u"8"_s}, noun)),
                      u"فاکتور مورد نظر اصلاح شد\nشماره سند  = %1\nشماره قبض انبار  =  %2"_s.arg(voucher).arg(
                          e.Label25->text())}));
    }
    // The handler belongs to the shared connection, not to this test, so it is put back once both
    // cuts are done.
    year.OnConnectionLost = handler;
    EXPECT_EQ(returnedQty(kA), 5);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).toInt(), 0);
    EXPECT_EQ(e.Label4->text(), QString());
}

TEST_P(UEditBillCorrectionTest, ARefusedSaveKeepsTheCorrectionOpen)
{
    const qint64 voucher = issueReturn(9);
    TFEditBill& e = correcting(9);
    // Another workstation changes the invoice after the copy.
    y->year->call(u"Change_Factor_Date;1"_s,
                  {{u"F_Kind"_s, 3}, {u"Nu_factor"_s, 9}, {u"NewDate"_s, u"1403/06/01"_s}});
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(e.SaveEditedBill(false));
    EXPECT_EQ(messages(dialogs), QStringList{TFEditBill::ChangedElsewhereText()});
    // After the refusal the form still holds its copy and its voucher number, and the issued
    // return keeps its 2 of A, so nothing was half written.
    EXPECT_FALSE(e.CanSelectGuy);
    EXPECT_EQ(e.Label4->text(), QString::number(e.TmpNumber));
    EXPECT_EQ(e.Label23->text(), QString::number(voucher));
    EXPECT_EQ(returnedQty(kA), 2);
}

TEST_P(UEditBillCorrectionTest, AutomaticTaxTruncatesAndSparesUntaxedGoods)
{
    // Only A is marked as taxed, at 9% with a duty of 0. B stays as the fixture made it, and its
    // line is expected to carry no tax.
    exec(u"UPDATE KalaId SET HasTax = 1, TaxRate = 9, DutyRate = 0 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    issueReturn(12);
    TFEditBill& e = correcting(12);
    // A line of 1,999: 9% is 179.91, truncated.
    exec(u"UPDATE TmpDFactor SET K_Qty1 = 1, Price = :P WHERE Id = :T AND K_Code = :K"_s,
         {{u"P"_s, raw(1999)}, {u"T"_s, e.TmpNumber}, {u"K"_s, kA}});
    const auto taxOf = [&](const QString& kala) {
        return scalar(u"SELECT K_Tax FROM TmpDFactor WHERE Id = :T AND K_Code = :K"_s,
                      {{u"T"_s, e.TmpNumber}, {u"K"_s, kala}})
            .toLongLong();
    };
    // click() runs the handler as a user would, which setChecked() alone need not do. The first
    // click computes the tax on the copy's lines, the second sets it back to 0.
    e.Chk_AutoCalcTax->click();
    ASSERT_TRUE(e.Chk_AutoCalcTax->isChecked());
    // The tax is cut to 179 on the line itself and the total shows the same 179, so the fraction
    // .91 is not carried into the sum.
    EXPECT_EQ(taxOf(kA), raw(179));
    EXPECT_EQ(taxOf(kB), 0);
    EXPECT_EQ(e.Cx_Tax->text(), grouped(179));
    EXPECT_TRUE(e.SaveEnabled());
    e.Chk_AutoCalcTax->click();
    EXPECT_EQ(taxOf(kA), 0);
    EXPECT_EQ(e.Cx_Tax->text(), grouped(0));
}

TEST_P(UEditBillCorrectionTest, TheDiscountPercentGivesAWholeRialHalfToEven)
{
    issueReturn(13);
    TFEditBill& e = correcting(13);
    const auto overall = [&] {
        return scalar(u"SELECT Un_Takhfif FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, e.TmpNumber}})
            .toLongLong();
    };
    // A gross of 1,000,005 with no line discounts.
    exec(u"UPDATE TmpDFactor SET K_Qty1 = 1, Price = :P WHERE Id = :T AND K_Code = :K"_s,
         {{u"P"_s, raw(997505)}, {u"T"_s, e.TmpNumber}, {u"K"_s, kA}});
    // The price was changed by SQL behind the form, so the totals are read again first. A at
    // 997,505 and B's 2,500 make 1,000,005.
    e.RefreshTempTotals();
    ASSERT_EQ(e.cxSumPrice->text(), grouped(1000005));
    e.RzSpinEdit1->setValue(10);
    e.SpeedButton1Click();
    // 10% of 1,000,005 is 100,000.5, halfway between two whole amounts, and the even one is
    // 100,000. Rounding halves up would give 100,001.
    EXPECT_EQ(overall(), raw(100000));
    EXPECT_EQ(e.CxTAkhfif->text(), grouped(100000));
    // A percent of 0 clears it.
    e.RzSpinEdit1->setValue(0);
    e.SpeedButton1Click();
    EXPECT_EQ(overall(), 0);
    // With a deduction on the copy, the whole amount as discount would leave it below zero: the server
    // refuses it with its text and the discount stays as it was.
    exec(
        uR"sql(INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (0, 0, '1', 'کسر'))sql"_s);
    // MAX(OU_Id) picks up the deduction kind inserted just before. With 10 deducted, a discount of
    // the whole 1,000,005 would bring the invoice to -10.
    exec(uR"sql(INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc, OU_Kind)
        SELECT :T, MAX(OU_Id), :P, 'کسر', 0 FROM OU)sql"_s,
         {{u"T"_s, e.TmpNumber}, {u"P"_s, raw(10)}});
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        e.RzSpinEdit1->setValue(100);
        e.SpeedButton1Click();
        EXPECT_EQ(messages(dialogs), QStringList{u"مبلغ تخفيف فاکتور از جمع فاکتور بيشتر است"_s});
    }
    EXPECT_EQ(overall(), 0);
    EXPECT_EQ(e.CxTAkhfif->text(), grouped(0));
}

TEST(EditBillPercent, HalvesGoToTheEvenRial)
{
    struct Case {
        double amount, percent, expected;
    };
    for (const Case& c : {Case{1000005, 10, 100000}, Case{1000000, 10, 100000}, Case{1000015, 10, 100002},
                          Case{1000, 12.5, 125}, Case{5, 10, 0}, Case{15, 10, 2}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(documents::percentOfHalfEven(Currency::fromUnits(qint64(c.amount)), c.percent),
                  Currency::fromUnits(qint64(c.expected)));
    }
}

// The invoice is only loaded, never put into correction. The first double click fails on the
// missing flag. With the flag set, the second gets further and fails on the missing correction, so
// the flag is judged first.
TEST_P(UEditBillCorrectionTest, TheChangeOfPartyNeedsTheFlagAndAnOpenCorrection)
{
    issueReturn(3);
    TFEditBill& e = open(TEB_BFO);
    load(u"3"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    e.Label12DblClick();
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanChangeTarafFactor);
    dialogs.answer(MrOk);
    e.Label12DblClick();
    EXPECT_EQ(messages(dialogs), (QStringList{u"شما دسترسي براي تغيير طرف فاکتور نداريد."_s,
                                              u"بايد ابتدا فاکتور را در حالت اصلاح قرار دهيد."_s}));
}

// Makes four picks in a row on one correction, and each builds on the state the last one left. The
// save button must stay off through the same party and the shareholder, and come on only with the
// bare account, so the order matters.
TEST_P(UEditBillCorrectionTest, ThePickersAnswerByKind)
{
    issueReturn(3);
    TFEditBill& e = correcting(3);
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanChangeTarafFactor);
    TTarafHesabValue chosen;
    CounterPartyPickRequest seen;
    CounterPartyPickerHook.publish([&](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
        seen = r;
        a.modalResult = CPR_OK;
        a.Selected_TH = chosen;
    });
    // Each pick first meets the question whether to change the party, answered Yes here. The told
    // flag adds an OK for the picks after which the form shows a second message.
    const auto pick = [&](const TTarafHesabValue& th, bool told = false) {
        chosen = th;
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        if (told)
            dialogs.answer(MrOk);
        e.Label12DblClick();
        return messages(dialogs);
    };
    // The party of the invoice again: nothing to save.
    TTarafHesabValue same;
    same.TH_SelectedKind = SK_GuyCode;
    same.TH_Code = u"00001"_s;
    same.TH_Name = u"شرکت نمونه"_s;
    same.TH_Dem_AccCode = kPartyAcc;
    EXPECT_EQ(pick(same), QStringList{u"آيا ميخواهيد طرف مقابل فاكتور  را تغيير دهيد؟"_s});
    EXPECT_EQ(seen.TH_ViewKind, THVK_Guys);
    EXPECT_EQ(seen.PartyKindFilter, PKF_Buyers); // a sales return's party buys
    EXPECT_FALSE(e.SaveEnabled());
    // A shareholder changes nothing.
    TTarafHesabValue holder;
    holder.TH_SelectedKind = Sk_Sahamdaran;
    holder.TH_Code = u"000001"_s;
    holder.TH_Name = u"سهامدار يک"_s;
    holder.TH_Dem_AccCode = kHolderAcc;
    pick(holder);
    EXPECT_EQ(e.Label27->text(), kPartyAcc);
    EXPECT_EQ(e.Label12->text(), u"شرکت نمونه"_s);
    EXPECT_FALSE(e.SaveEnabled());
    // A bare account: the party's details go, the name stands in the deliverer box, save is offered.
    TTarafHesabValue bare;
    bare.TH_SelectedKind = SK_AccCode;
    bare.TH_Code = kBareAcc;
    bare.TH_Name = u"حساب آزاد"_s;
    bare.TH_Dem_AccCode = kBareAcc;
    pick(bare);
    // The account is kept in the label and in AccCode, and both must follow the pick. The old
    // party's code and details are emptied, since a bare account has none.
    EXPECT_EQ(e.Label27->text(), kBareAcc);
    EXPECT_EQ(e.AccCode, kBareAcc);
    EXPECT_EQ(e.Label11->text(), QString());
    EXPECT_EQ(e.Label14->text(), QString());
    EXPECT_EQ(e.CX_Ranande->text(), u"حساب آزاد"_s);
    EXPECT_TRUE(e.SaveEnabled());
    // Nothing chosen: the keepers' boxes are emptied.
    EXPECT_EQ(pick(TTarafHesabValue{}, true),
              (QStringList{u"آيا ميخواهيد طرف مقابل فاكتور  را تغيير دهيد؟"_s,
                           u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s}));
    EXPECT_EQ(e.CX_Ranande->text(), QString());
    EXPECT_EQ(e.TarafCode, QString());
    CounterPartyPickerHook.withdraw();
}

// Changes the party from a company to an employee and follows the change into the issued return
// and its voucher.
TEST_P(UEditBillCorrectionTest, TheSavePostsToTheNewParty)
{
    const qint64 voucher = issueReturn(4);
    TFEditBill& e = correcting(4);
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanChangeTarafFactor);
    CounterPartyPickerHook.publish([&](const CounterPartyPickRequest&, CounterPartyPickAnswer& a) {
        a.modalResult = CPR_OK;
        a.Selected_TH.TH_SelectedKind = Sk_Personnel;
        a.Selected_TH.TH_Code = u"000001"_s;
        a.Selected_TH.TH_Name = u"کارمند يک"_s;
        a.Selected_TH.TH_Tell = u"021-2222"_s;
        a.Selected_TH.TH_Dem_AccCode = kEmployeeAcc;
    });
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        e.Label12DblClick();
    }
    CounterPartyPickerHook.withdraw();
    ASSERT_TRUE(e.SaveEnabled());
    EXPECT_EQ(e.Label11->text(), u"000001"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(e.SaveEditedBill(false));
    // For a return the party stands on the credit side of the header. The value is trimmed because
    // a character column may come back padded with blanks.
    EXPECT_EQ(scalar(u"SELECT Credit_AccCode FROM H_BFO WHERE NuBFO = 4"_s).toString().trimmed(),
              kEmployeeAcc);
    // The voucher's party line stands on the new account now, none on the old one.
    const QString onAccount = u"SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num "
                              u"WHERE H.M_Num = :M AND S.Acc_Code = :A"_s;
    // The voucher is found by the number it got at issue, so this also shows that the correction
    // kept that voucher and moved its party line, one on the new account and none on the old.
    EXPECT_EQ(scalar(onAccount, {{u"M"_s, voucher}, {u"A"_s, kEmployeeAcc}}).toInt(), 1);
    EXPECT_EQ(scalar(onAccount, {{u"M"_s, voucher}, {u"A"_s, kPartyAcc}}).toInt(), 0);
}

// The parameterised tests run only when the suite is instantiated, which this line does for the
// form engines. The plain rounding test above does not depend on it.
OUTLET_ON_FORM_ENGINES(UEditBillCorrectionTest);

} // namespace
