// Issuing from the invoice form, what comes after: temporary saves and their loads, drafts, proformas and
// orders, unfinished invoices, the payment step and its money voucher, printing and the tax report.
#include "FactorIssueFixture.h"

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace factorissue;

namespace
{

// The tests drive the real invoice form: they open it, take a party where one is needed, add
// lines, queue the dialog answers and then trigger a menu action or call the form, checking
// messages, fields and tables. What other folders provide (the source picker, the unfinished list,
// the payment step) is published as a lambda that answers at once. Answers are queued in the order
// the dialogs will open, before the action runs. Hooks, options and access rights are shared by
// the process, so a value set in one part of a test still counts in the next.
class FactorAfterIssueTest : public FactorIssueTest
{
};

TEST_P(FactorAfterIssueTest, ATemporarySaveAndItsLoadGiveBackTheSameLinesAndTotals)
{
    buyIn();
    // A fatal assertion inside buyIn would return from that helper alone; this check ends the test
    // too.
    ASSERT_FALSE(HasFailure());
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    addLine(f, 3, 1200);
    addLine(f, 2, 1000);
    f.AssighHeadTemp();
    const QString lines = f.LItems->text(), total = f.cxTotPrice->text(), sum = f.cxSumPrice->text();
    const QString lineSql =
        u"SELECT K_Code, K_Qty1, Price, Takhfif FROM TmpDFactor WHERE Id = :Id ORDER BY RowID"_s;
    // Reads the lines without their row ids, because the draft is loaded into another temporary
    // invoice: what has to match is item, quantity, price and discount, in row order.
    const auto linesOf = [&](qint64 id) {
        QStringList out;
        for (const engine::Row& r : y->year->query(lineSql, {{u"Id"_s, id}}).rows)
            out << r.value(0).toString() + u' ' + r.value(1).toString() + u' ' + r.value(2).toString() +
                       u' ' + r.value(3).toString();
        return out;
    };
    const QStringList before = linesOf(f.TmpFaktorID);
    const qint64 firstTemp = f.TmpFaktorID;

    ScriptedDialogs saved;
    saved.answer(MrOk);
    // N12 is the temporary save. It leaves the form on a new temporary invoice, with no lines and
    // no party.
    f.OtherMenu->findChild<QAction*>(u"N12"_s)->trigger();
    EXPECT_EQ(messages(saved), QStringList{plain(invoices::DraftKeptText(u"0"_s, 1))});
    EXPECT_NE(f.TmpFaktorID, firstTemp);
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
    // Kept as a sale's temporary invoice, without its party.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_Draft WHERE NuDraft = 1 AND D_Kind = '0' AND D_Type = '1'
                             AND Draftt_AccCode IS NULL)sql"_s)
                  .toInt(),
              1);

    std::vector<InvoiceSourceRequest> asked;
    // Stands for the picker: it records what the form asks for and chooses draft 1 with an empty
    // party, the way the save above stored it. deleteSource is the wish to drop the draft later.
    InvoiceSourcePickerHook.publish([&](const InvoiceSourceRequest& r, InvoiceSourceAnswer& a) {
        asked.push_back(r);
        a.chosen = true;
        a.row = {{u"NuDraft"_s, 1}, {u"Taraf_AccCode"_s, QString()}, {u"Taraf_name"_s, QString()}};
        a.deleteSource = true;
    });
    ScriptedDialogs loaded;
    loaded.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N21"_s)->trigger();
    EXPECT_EQ(messages(loaded), QStringList{plain(invoices::DraftLoadedText())});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].source, TCDF::CDF_Draft);
    EXPECT_EQ(asked[0].movaghat, TPM::TPM_Forosh);
    EXPECT_EQ(linesOf(f.TmpFaktorID), before);
    EXPECT_EQ(f.LItems->text(), lines);
    EXPECT_EQ(f.cxSumPrice->text(), sum);
    EXPECT_EQ(f.cxTotPrice->text(), total);
    // The form keeps the draft's kind and number with the delete flag, because the draft is
    // removed at the issue and not by the load.
    EXPECT_EQ(f.Source_Kind, SK_Draft);
    EXPECT_EQ(f.Source_NU, 1);
    EXPECT_TRUE(f.Del_SourceAfterSave);
    EXPECT_TRUE(f.AccCodeTarafHesab.isEmpty());

    // A second load into an invoice with lines asks first; No leaves it as it is.
    ScriptedDialogs full;
    full.answer(MrNo);
    f.OtherMenu->findChild<QAction*>(u"N21"_s)->trigger();
    EXPECT_EQ(messages(full), QStringList{plain(invoices::EnsureEmptyQuestionText())});
    EXPECT_EQ(linesOf(f.TmpFaktorID), before);

    // Issued with the source to be deleted: the temporary draft goes.
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"9"_s);
    ScriptedDialogs issued;
    issued.answer(MrOk);
    issued.answer(MrOk);
    ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(issued).join(u" | "_s).toStdString();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '0'"_s).toInt(), 0);
}

// The year closing's purchase for negative stock: a purchase draft of that number loaded by its number,
// to be deleted once the invoice is issued; an unknown number is refused with the draft's text.
TEST_P(FactorAfterIssueTest, APurchaseDraftLoadsByItsNumberForTheYearClosing)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    TFFactor& f = open(F_KH);
    addLine(f, 3, 1200);
    f.AssighHeadTemp();
    const QString total = f.cxTotPrice->text();
    ScriptedDialogs saved;
    saved.answer(MrOk);
    // The same menu action as for a sale, but a purchase form stores type 0 where the sale stores
    // type 1.
    f.OtherMenu->findChild<QAction*>(u"N12"_s)->trigger();
    ASSERT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE NuDraft = 1 AND D_Kind = '0' AND D_Type = '0'"_s)
                  .toInt(),
              1)
        << messages(saved).join(u" | "_s).toStdString();
    ASSERT_EQ(f.lineCount(), 0);
    {
        ScriptedDialogs missing;
        missing.answer(MrOk);
        // No draft has number 7. The refusal comes with one message and a false result, and leaves
        // the emptied form without lines.
        EXPECT_FALSE(f.LoadFactorFromDraftNumber(7));
        EXPECT_EQ(messages(missing), QStringList{u"شماره پيش فاکتور انتخابي اشتباه است"_s});
        EXPECT_EQ(f.lineCount(), 0);
    }
    ScriptedDialogs loaded;
    loaded.answer(MrOk);
    // The call goes straight to draft 1, so the delete flag checked below is set by the load
    // itself, where the menu path takes it from the picker's answer.
    ASSERT_TRUE(f.LoadFactorFromDraftNumber(1)) << messages(loaded).join(u" | "_s).toStdString();
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(f.cxTotPrice->text(), total);
    EXPECT_EQ(f.Source_Kind, SK_Draft);
    EXPECT_EQ(f.Source_NU, 1);
    EXPECT_TRUE(f.Del_SourceAfterSave);
}

TEST_P(FactorAfterIssueTest, SavingWhileTheApplicationLocksShowsNothingAndTheClosingYesKeepsTheInvoice)
{
    TFFactor& f = open(F_KH);
    takeParty(f, kIssueSupplier);
    addLine(f, 2, 900);
    // The application's second data module, as the main window keeps it.
    TFDM2 dm2;
    // The global points to a local object for this part, so the earlier pointer is kept and put
    // back before dm2 goes out of scope.
    TFDM2* const savedDm2 = FDM2;
    FDM2 = &dm2;
    dm2.AutoLock = true;
    ScriptedDialogs locked;
    // No answer is queued: with AutoLock on, the save must finish without a message and still
    // write its draft.
    f.OtherMenu->findChild<QAction*>(u"N12"_s)->trigger();
    EXPECT_TRUE(messages(locked).isEmpty());
    EXPECT_EQ(
        scalar(u"SELECT COUNT(*) FROM H_Draft WHERE NuDraft = 1 AND D_Kind = '0' AND D_Type = '0'"_s).toInt(),
        1);
    dm2.AutoLock = false;
    FDM2 = savedDm2;

    // Yes on closing keeps the invoice as the next temporary purchase and lets the form close.
    addLine(f, 1, 900);
    ScriptedDialogs closing;
    closing.answer(MrYes);
    closing.answer(MrOk);
    EXPECT_TRUE(f.FormClose());
    EXPECT_EQ(messages(closing),
              (QStringList{plain(TFFactor::KeepInvoiceText()), plain(invoices::DraftKeptText(u"0"_s, 2))}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '0' AND D_Type = '0'"_s).toInt(), 2);
}

TEST_P(FactorAfterIssueTest, TheColourAnswerRefusesOnlyTheTemporarySave)
{
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    addLine(f, 1, 1200);
    // Replaces the stored procedure with one that writes nothing and returns -3, so the test sees
    // how the form reads that answer. For kind 0, the temporary save, it is a refusal: one
    // message, a false result and the line still on the form.
    replaceProcedure(u"Sabte_Draft"_s, [](engine::ProcedureContext&) { return -3; });
    ScriptedDialogs colour;
    colour.answer(MrOk);
    EXPECT_FALSE(f.SaveFactorAsDraft(u"0"_s, u"1"_s, true, false));
    EXPECT_EQ(messages(colour),
              QStringList{u"رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"_s});
    EXPECT_EQ(f.lineCount(), 1);
}

TEST_P(FactorAfterIssueTest, AProformaIsIssuedWithItsCustomerPageAndTheColourAnswerCountsAsDone)
{
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    // The telephone shown on the form; it is expected in Customer_Tel of the proforma once the
    // customer page is accepted.
    f.Label19->setText(u"021-555"_s);
    addLine(f, 1, 1200);
    ScriptedDialogs issued;
    issued.answer(MrShareAccept); // the customer page
    issued.answer(MrOk);
    f.ActIssueProforma->trigger();
    EXPECT_EQ(messages(issued).last(), plain(invoices::DraftKeptText(u"1"_s, 1)))
        << messages(issued).join(u" | "_s).toStdString();
    // Unlike a temporary save, a proforma keeps its party, and a row in H_PreFactor holds the
    // customer's details under the draft's Id.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_Draft H JOIN H_PreFactor P ON P.D_Id = H.Id
                             WHERE H.D_Kind = '1' AND H.D_Type = '1' AND H.NuDraft = 1 AND H.Draftt_AccCode = :A
                             AND P.Customer_Tel = '021-555')sql"_s,
                     {{u"A"_s, kIssueParty}})
                  .toInt(),
              1);
    EXPECT_EQ(f.lineCount(), 0);

    // -3 from the proforma command is a success: its message, a new invoice.
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 1, 1200);
    // The same -3 that refused a temporary save counts as done here. The replacement hands out
    // number 8, where the next real one would be lower, so finding 8 in the message shows that the
    // form reads NuDraft from the procedure.
    replaceProcedure(u"Sabte_Draft"_s, [](engine::ProcedureContext& ctx) {
        ctx.setOutput(u"NuDraft"_s, 8);
        return -3;
    });
    const qint64 before = f.TmpFaktorID;
    ScriptedDialogs colour;
    colour.answer(MrShareAccept);
    colour.answer(MrOk);
    f.ActIssueProforma->trigger();
    EXPECT_EQ(messages(colour).last(), plain(invoices::DraftKeptText(u"1"_s, 8)));
    EXPECT_NE(f.TmpFaktorID, before);
}

TEST_P(FactorAfterIssueTest, AShortSalesOrderOffersANewOrderAndNoKeepsEveryLine)
{
    buyIn(); // 10 in stock
    ASSERT_FALSE(HasFailure());
    // An order of 15 kept through the order's own path: a sale's temporary invoice saved as (2, 0).
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    addLine(f, 15, 1200);
    ScriptedDialogs saved;
    saved.answer(MrOk);
    // An order may ask for more than the 10 in stock; the shortage is raised when it is loaded
    // into an invoice.
    ASSERT_TRUE(f.SaveFactorAsDraft(u"2"_s, u"0"_s, true, false));
    EXPECT_EQ(messages(saved), QStringList{plain(invoices::DraftKeptText(u"2"_s, 1))});

    InvoiceSourcePickerHook.publish([&](const InvoiceSourceRequest&, InvoiceSourceAnswer& a) {
        a.chosen = true;
        // This time the row names a party, and the load is expected to put both its account and
        // its name on the form.
        a.row = {{u"NuDraft"_s, 1}, {u"Taraf_AccCode"_s, kIssueParty}, {u"Taraf"_s, u"مشتري"_s}};
    });
    ScriptedDialogs no;
    no.answer(MrOk);
    // No to the short-goods question: the load still succeeds and the order's line stays on the
    // invoice.
    no.answer(MrNo);
    ASSERT_TRUE(f.LoadFactorFromSalesOrder());
    EXPECT_EQ(messages(no),
              (QStringList{plain(invoices::DraftLoadedText()), invoices::OrderShortGoodsQuestionText()}));
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(f.Source_Kind, SK_Sefaresh);
    EXPECT_EQ(f.AccCodeTarafHesab, kIssueParty);
    EXPECT_EQ(f.Label12->text(), u"مشتري"_s);

    // Yes: the short line moves into order 2 and the invoice has no goods left.
    ScriptedDialogs empty;
    empty.answer(MrYes);
    ASSERT_TRUE(f.EnsureFactorEmpty());
    ScriptedDialogs yes;
    yes.answer(MrOk);
    // The Yes moves the whole line of 15 to the new order, even though 10 are in stock, which is
    // why no line remains and a fourth message says so.
    yes.answer(MrYes);
    yes.answer(MrOk);
    yes.answer(MrOk);
    ASSERT_TRUE(f.LoadFactorFromSalesOrder());
    EXPECT_EQ(messages(yes),
              (QStringList{plain(invoices::DraftLoadedText()), invoices::OrderShortGoodsQuestionText(),
                           invoices::NewOrderText(2), invoices::NoGoodsLeftText()}));
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '2' AND NuDraft = 2"_s).toInt(), 1);
}

TEST_P(FactorAfterIssueTest, AnUnfinishedInvoiceIsTakenUpInPlaceOfTheCurrentOne)
{
    TFFactor& f = open(F_KH);
    addLine(f, 4, 900);
    const qint64 left = f.TmpFaktorID;
    // The note marks this document, so that finding it in the form later shows that the head was
    // loaded along with the lines.
    exec(u"UPDATE TmpHFactor SET Note = 'نيمه کاره' WHERE Id = :Id"_s, {{u"Id"_s, left}});
    // The form forgets it, as a closed workstation would.
    f.TmpFaktorID = 0;
    // With the id cleared, NewTmpFactor starts another temporary invoice, and the first one stays
    // in the tables with no form attached.
    f.NewTmpFactor();
    const qint64 current = f.TmpFaktorID;
    addLine(f, 1, 900);
    UnfinishedDocumentsHook.publish([&](const UnfinishedRequest& r, UnfinishedAnswer& a) {
        EXPECT_EQ(r.kind, UnfinishedKind::NCA_Factor);
        a.chosen = true;
        a.actionId = left;
    });
    ScriptedDialogs no;
    // The current invoice has a line, so taking up another one asks first. No gives a false result
    // and leaves the current id in place.
    no.answer(MrNo);
    EXPECT_FALSE(f.LoadUnfinishedFactor());
    EXPECT_EQ(f.TmpFaktorID, current);

    ScriptedDialogs yes;
    yes.answer(MrYes);
    yes.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N24"_s)->trigger();
    EXPECT_EQ(messages(yes),
              (QStringList{plain(invoices::EnsureEmptyQuestionText()), plain(invoices::DraftLoadedText())}));
    // The form takes over the old temporary invoice itself, under its own id, and does not copy
    // it. The one it replaces is deleted.
    EXPECT_EQ(f.TmpFaktorID, left);
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(f.cxTextEdit2->text(), u"نيمه کاره"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, current}}).toInt(), 0);
}

TEST_P(FactorAfterIssueTest, TheIssueTakesBackWhatThePaymentStepAnswers)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 2, 1500);
    // Set beforehand to see both that the step is given these values and what the form does when
    // the answer leaves one out.
    f.NoteVajh = u"قبلي"_s;
    f.Hazine = Currency::fromUnits(7000);
    // The voucher is remembered only for a user who may make receipts.
    const TAccess access = CurrentAccess;
    CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_New);
    // The step is another folder's: the test answers as it would, first going back, then confirming.
    InvoicePaymentRequest seen;
    InvoicePaymentAnswer reply;
    // The lambda reads reply anew at each call, so the three issues below change reply and keep
    // the one hook.
    InvoicePaymentStepHook.publish([&](const InvoicePaymentRequest& q, InvoicePaymentAnswer& a) {
        seen = q;
        a = reply;
    });
    reply.ending = PaymentStepEnding::Back;
    reply.tmpFactorVajhId = 77;
    reply.noteVajh = u"بابت فاکتور"_s;
    ScriptedDialogs back;
    // Going back is no error: the issue returns false without a message and writes no invoice, but
    // the form keeps the voucher id and the note for the next try.
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_TRUE(messages(back).isEmpty()) << messages(back).join(u" | "_s).toStdString();
    EXPECT_EQ(seen.invoiceKind, F_Fo);
    EXPECT_EQ(seen.tmpFactorId, f.TmpFaktorID);
    EXPECT_EQ(seen.partyAccount, kIssueParty);
    EXPECT_EQ(seen.factorPrice, Currency::fromUnits(3000));
    EXPECT_EQ(seen.sumPrice, Currency::fromUnits(3000));
    EXPECT_EQ(seen.noteVajh, u"قبلي"_s);
    EXPECT_EQ(seen.hazine, Currency::fromUnits(7000));
    EXPECT_EQ(f.TmpFactorVajhID, 77);
    EXPECT_EQ(f.NoteVajh, u"بابت فاکتور"_s);
    EXPECT_EQ(f.Hazine, Currency::fromUnits(7000)) << "an unset value keeps the remembered one";
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_FO WHERE NuFO = 5)sql"_s).toInt(), 0);

    // Confirmed with no money voucher: the invoice is issued on credit with the step's reference.
    reply = InvoicePaymentAnswer{};
    reply.ending = PaymentStepEnding::Confirmed;
    reply.tmpFactorVajhId = 0;
    // A zero that is given differs from a value left out: it replaces the remembered 7000, while
    // the unset hazine of the first answer did not.
    reply.hazine = Currency();
    reply.refNu = u"R-9"_s;
    ScriptedDialogs ok;
    ok.answer(MrOk);
    EXPECT_TRUE(f.Sodor_FactorExecute()) << messages(ok).join(u" | "_s).toStdString();
    // The id the step answered on the way back is handed to it again at the next issue.
    EXPECT_EQ(seen.tmpVajhId, 77);
    EXPECT_EQ(f.TmpFactorVajhID, 0);
    EXPECT_EQ(f.Hazine, Currency());
    EXPECT_EQ(f.F_RefNu, u"R-9"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_FO WHERE NuFO = 5)sql"_s).toInt(), 1);

    // Without that right the remembered voucher is forgotten before the step opens.
    CurrentAccess = access;
    // The restored rights lack the one to make receipts, so the form must drop 55 and hand the
    // step 0.
    f.TmpFactorVajhID = 55;
    takeParty(f, kIssueParty);
    addLine(f, 1, 1500);
    reply = InvoicePaymentAnswer{};
    reply.ending = PaymentStepEnding::Back;
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(seen.tmpVajhId, 0);
    // The hook's lambda refers to locals of this test, so it has to be withdrawn before they go.
    InvoicePaymentStepHook.withdraw();
}

// The money voucher the payment step prepared is issued with the invoice: described and settled (capped
// at the invoice's total) before the call, issued in the invoice's transaction, reported after it. A voucher
// that cannot be issued refuses the invoice and leaves the form as it was.
TEST_P(FactorAfterIssueTest, ThePaymentStepsMoneyVoucherIsIssuedWithTheInvoice)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    const QString box = u"1001000100001"_s;
    call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                               {u"L_Bestan"_s, 0},
                               {u"Can_Child"_s, false},
                               {u"ReadOnly"_s, false},
                               {u"Acc_Code"_s, box},
                               {u"Acc_Name"_s, u"صندوق"_s},
                               {u"Status"_s, QVariant()},
                               {u"Acc_Type"_s, QVariant()}});
    CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_New);
    // The step's part: a receipt of 5,000 cash from the party, more than the invoice asks.
    QString counterParty = kIssueParty;
    // Makes a real temporary voucher in the year database, with a head, one cash record and a
    // counter-party, and confirms with its id. counterParty is read at each call, so changing it
    // later spoils the second voucher.
    InvoicePaymentStepHook.publish([&](const InvoicePaymentRequest&, InvoicePaymentAnswer& a) {
        const qint64 tmp = y->year->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
        // A null that still has the string type, for the text parameters; the plain QVariant()
        // passed for some others carries no type.
        const QVariant none(QMetaType::fromType<QString>());
        EXPECT_EQ(
            y->year
                ->call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, tmp},
                                                 {u"V_kind"_s, u"0"_s},
                                                 {u"V_No"_s, none},
                                                 {u"V_Price"_s, money(5000)},
                                                 {u"V_Date"_s, QDateTime(QDate(2025, 4, 21), QTime(0, 0))},
                                                 {u"V_Desc"_s, none},
                                                 {u"Se_Acc"_s, kIssueParty},
                                                 {u"Dt_Acc"_s, box},
                                                 {u"Ch_Jary"_s, none},
                                                 {u"Ch_Place"_s, none},
                                                 {u"Ch_UserCode"_s, none},
                                                 {u"Ch_P_AccBank"_s, none},
                                                 {u"Ch_Sayad"_s, none},
                                                 {u"Ch_City"_s, none},
                                                 {u"Ch_OzName"_s, none},
                                                 {u"Ch_OzCode"_s, none},
                                                 {u"AutoId_SelectedExistsCheqe"_s, QVariant()},
                                                 {u"Bank_Cost"_s, QVariant()},
                                                 {u"T_PS_AutoId"_s, QVariant()},
                                                 {u"T_FS_AutoId"_s, QVariant()}})
                .returnValue,
            1);
        y->year->call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, counterParty}});
        a.ending = PaymentStepEnding::Confirmed;
        a.tmpFactorVajhId = tmp;
    });

    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 2, 1500);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the invoice
    dialogs.answer(MrOk); // its money voucher
    ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    // Nu_Money on the invoice is the number of the voucher issued with it, so a row in this join
    // shows both the voucher and the link.
    const engine::ResultSet issued = y->year->query(uR"sql(
        SELECT F.Nu_Money, V.Nu_Vajh, V.Note_Vajh, V.Tot_Vajh FROM H_FO F JOIN H_Vajh V ON V.Nu_Vajh = F.Nu_Money
        WHERE F.NuFO = 5)sql"_s);
    ASSERT_EQ(issued.rowCount(), 1);
    EXPECT_EQ(issued.rows[0][2].toString(), invoices::MoneyVoucherNoteText(F_Fo, u"5"_s, u"مشتري اعتباري"_s));
    // The receipt is 5000 and the invoice 2 x 1500 = 3000, so 3000 is settled; in raw form that is
    // 3000 x 10000.
    EXPECT_EQ(scalar(u"SELECT HowMoney FROM D_Fo_Liqui WHERE Nu_Fo = 5 AND Nu_Vajh = :V"_s,
                     {{u"V"_s, issued.rows[0][1]}})
                  .toLongLong(),
              qint64(3000) * 10000)
        << "the settlement is capped at the invoice's total";
    const QStringList shown = messages(dialogs);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1],
              plain(invoices::MoneyVoucherIssuedText(issued.rows[0][1].toLongLong(), f.IssuedVoucher)));
    EXPECT_EQ(f.TmpFactorVajhID, 0);

    // A counter-party the voucher cannot post to: the invoice is refused with the voucher's reason.
    counterParty = u"4003"_s;
    // Counted before the refusal, so that the voucher table and the stock can be shown unchanged
    // after it: invoice, voucher and goods movement succeed or fail together.
    const qint64 vouchers = scalar(u"SELECT COUNT(*) FROM H_Vajh"_s).toLongLong();
    const double before = stock();
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"6"_s);
    addLine(f, 1, 1500);
    ScriptedDialogs refused;
    refused.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(
        messages(refused),
        QStringList{plain(invoices::MoneyVoucherRefusedText(F_Fo, server::payments::IssueBadCounterParty))});
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_FO WHERE NuFO = 6"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Vajh"_s).toLongLong(), vouchers);
    EXPECT_DOUBLE_EQ(stock(), before);
    EXPECT_EQ(f.lineCount(), 1);
    InvoicePaymentStepHook.withdraw();
}

// Issue and print: each print of an invoice adds one to its count, a note's print none; with special
// settings the copies repeat the invoice and "both" prints its note after it; several invoices print left
// to right.
TEST_P(FactorAfterIssueTest, PrintingAfterTheIssueCountsEachPrintOfTheInvoice)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    QTemporaryDir folder;
    FDM1->Reports->ReportFolder = folder.path();
    // The report folder is a new temporary one, so the two templates this test prints, the invoice
    // and the note, are written there first.
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == u"F_FO_S"_s || t.fileName == u"Havaleh_Kala_M"_s) {
            QFile file(QDir(folder.path()).filePath(t.fileName + u".fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    // Output to the screen needs no printer and still counts as a print.
    CoOptions.PrintOutputKind = POK_Screen;
    report::Report& rep = FDM1->Reports->frxReport1;
    const auto printed = [this](int number) {
        return scalar(u"SELECT Fo_PrintNU FROM H_FO WHERE NuFO = :N"_s, {{u"N"_s, number}}).toInt();
    };
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 1, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the payment step's note
        dialogs.answer(MrOk); // the success
        ASSERT_TRUE(f.Sodor_ChapExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    EXPECT_EQ(printed(5), 1);
    EXPECT_EQ(rep.variable(u"NuFactor"_s).toLongLong(), 5);

    takeParty(f, kIssueParty);
    f.Edit1->setText(u"6"_s);
    addLine(f, 1, 1500);
    f.PrintOption.specialSettings = true;
    f.PrintOption.kind = Tb_FactorPrintOption::PrintInvoice;
    f.PrintOption.copies = 2;
    // The settings' letterhead box, against the company's setting.
    f.PrintOption.letterhead = !CoOptions.Co_HeaderV;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.Sodor_ChapExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    // The box was set to the opposite of the company's setting, so following the one cannot be
    // mistaken for following the other.
    EXPECT_EQ(FDM1->Reports->lastWithLetterhead, !CoOptions.Co_HeaderV);
    EXPECT_EQ(printed(6), 2) << "two copies";
    // Each issue's settings are its own: they are given again.
    f.PrintOption.specialSettings = true;
    f.PrintOption.kind = Tb_FactorPrintOption::PrintBoth;
    f.PrintOption.copies = 2;
    f.PrintOption.letterhead = CoOptions.Co_HeaderV;
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"9"_s);
    addLine(f, 1, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.Sodor_ChapExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    // The count of 2 comes from the two copies; the note, printed after them, is seen through
    // NuGhabz instead.
    EXPECT_EQ(printed(9), 2) << "two copies, the note not counted";
    EXPECT_EQ(rep.variable(u"NuGhabz"_s).toLongLong(), f.IssuedNote.toLongLong()) << "the note printed last";
    EXPECT_EQ(printed(5), 1);

    // Several invoices at once: each printed once, the last of the list last.
    for (int n : {7, 8})
        exec(u"INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (:Id, :N, '1403/01/01')"_s,
             {{u"Id"_s, 1000 + n}, {u"N"_s, n}});
    // The issue is replaced by a fixed answer naming invoices 7 and 8 and does not write them
    // itself; that is why their rows were inserted by hand.
    answerEveryIssueWith(12, u"7,8"_s);
    f.PrintOption = TFactorPrintOption{};
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"7"_s);
    addLine(f, 1, 100);
    f.SodoreWithMultipleFactor = true;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.Sodor_ChapExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    EXPECT_EQ(printed(7), 1);
    EXPECT_EQ(printed(8), 1);
    EXPECT_EQ(rep.variable(u"NuFactor"_s).toLongLong(), 8);
    EXPECT_EQ(invoices::InvoiceNumbersToPrint(u"7,8,"_s), (QStringList{u"7"_s, u"8"_s}));
    // Screen output can leave a preview window, which is deleted here so that it does not outlive
    // the test.
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
}

// The issued sale's line list for the payment link, and a sales order answered by the invoice its form
// issued, every value bound.
TEST_P(FactorAfterIssueTest, TheIssuedSalesLinesAndTheAnsweredSalesOrder)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    // Two orders have the number 31 and differ in type: 900 is a sales order, 901 a return order.
    // The number alone would mark both, so the update has to look at the type too.
    exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft) VALUES (900, '2', '0', 31))sql"_s);
    exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft) VALUES (901, '2', '2', 31))sql"_s);
    // FactorCall carries the request that the form picks up, with the order number in VO_TmpSerry
    // and the visitor who is to be written to the order. It is filled before the form is opened.
    FactorCall.Factor_CFAF = A_Yes;
    FactorCall.Factor_CFK = CF_SabteForosh;
    FactorCall.VO_TmpSerry = 31;
    FactorCall.VO_VisitorCode = u"V7"_s;
    CurrentUserCode = u"3"_s;
    TFFactor& f = open(F_Fo);
    f.show();
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 2, 1500);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    CurrentUserCode.clear();
    const engine::ResultSet order = y->year->query(uR"sql(
        SELECT NextStatusKind, NextStatusLinkId, NuLastStatus, Convert_UserID, V_Code, D_Type FROM H_Draft
        WHERE NuDraft = 31 ORDER BY Id)sql"_s);
    ASSERT_EQ(order.rowCount(), 2);
    EXPECT_EQ(order.rows[0][0].toString(), u"FO"_s);
    // The link goes by the invoice's IdLinkNumber, while NuLastStatus holds its visible number, 5.
    EXPECT_EQ(order.rows[0][1].toLongLong(),
              scalar(u"SELECT IdLinkNumber FROM H_FO WHERE NuFO = 5"_s).toLongLong());
    EXPECT_EQ(order.rows[0][2].toLongLong(), 5);
    EXPECT_EQ(order.rows[0][3].toString(), u"3"_s);
    EXPECT_EQ(order.rows[0][4].toString(), u"V7"_s);
    EXPECT_TRUE(order.rows[1][0].isNull()) << "a sales-return order of that number is another order";

    const invoices::FactorItems items = invoices::FillArrayKala(*y->year, 5);
    ASSERT_TRUE(items.found);
    ASSERT_EQ(items.items.size(), 1);
    // The amount is the price of one unit, 1500, not the line total of 3000; the quantity 2 is in
    // value.
    EXPECT_EQ(items.items[0].amount, rials(1500));
    EXPECT_DOUBLE_EQ(items.items[0].value, 2);
    EXPECT_FALSE(items.items[0].prdDesc.isEmpty());
    EXPECT_EQ(items.deductions, Currency());
    EXPECT_FALSE(invoices::FillArrayKala(*y->year, 999).found);
}

// A sales return whose sale was never reported is not sent, and the user is told so (it waits for the tax
// status inquiry); one whose sale was reported goes on to the submission.
TEST_P(FactorAfterIssueTest, ASalesReturnOfAnUnreportedSaleSaysItWasNotSent)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    // The answer's taxRef names invoice 5. The returns issued below refer by it to the sale whose
    // tax report is looked up.
    InvoicePaymentStepHook.publish([](const InvoicePaymentRequest&, InvoicePaymentAnswer& a) {
        a.ending = PaymentStepEnding::Confirmed;
        a.taxRef = u"5"_s;
    });
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 2, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    exec(uR"sql(UPDATE KalaId SET K_TaxCode = '2710000000001', TaxRate = 0, DutyRate = 0)sql"_s);
    exec(uR"sql(UPDATE Unit1 SET Tax_UnitID = '164')sql"_s);
    // Automatic sending is set up after the sale has been issued, so it concerns the returns.
    CoOptions.TaxSys_ActiveMemID = u"M1"_s;
    CoOptions.TaxSys_AutoSendAfterInvoice = true;
    CoOptions.TaxSys_AutoSendWithAlarm = false;
    TFFactor& r = open(F_BFO);
    takeParty(r, kIssueParty);
    r.Edit1->setText(u"1"_s);
    addLine(r, 1, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the success
        dialogs.answer(MrOk); // not sent
        // The missing report of the sale does not undo the return: it is issued, and the notice
        // comes after the success message.
        ASSERT_TRUE(r.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
        EXPECT_EQ(messages(dialogs).last(), plain(TFFactor::TaxNotSentText()));
    }
    // Gives sale 5 a tax identifier through its link row, which is what marks it as reported for
    // the second return.
    exec(uR"sql(INSERT INTO LinkNumberTax (LinkId, InvoiceUid)
        SELECT LinkId, 'A1B2' FROM LinkNumber WHERE NuFO = 5)sql"_s);
    takeParty(r, kIssueParty);
    r.Edit1->setText(u"2"_s);
    addLine(r, 1, 1500);
    // The tax client's submission, as the invoice hands it over (the client's own suite sends it).
    QVariantList submitted;
    // Catches the submission in place of the tax client. It is taken out again after the issue, as
    // it writes to a local variable.
    RegisterFormOperation(u"SendInvoiceToTaxService"_s, [&](const QVariantList& a) {
        submitted = a;
        return QVariant();
    });
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the success
        ASSERT_TRUE(r.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    UnregisterForm(u"SendInvoiceToTaxService"_s);
    // The four values begin with the kind of document and the return's own number, 2; the last is
    // the identifier of the sale it returns, A1B2.
    ASSERT_EQ(submitted.size(), 4);
    EXPECT_EQ(submitted[0].toString(), u"BFO"_s);
    EXPECT_EQ(submitted[1].toString(), u"2"_s);
    EXPECT_EQ(submitted[3].toString(), u"A1B2"_s);
    EXPECT_EQ(invoices::ReturnedSaleTaxUid(*y->year, 5), u"A1B2"_s);
    // Invoice 6 has no report, and the answer for that is an empty string, not an error.
    EXPECT_EQ(invoices::ReturnedSaleTaxUid(*y->year, 6), QString());
    InvoicePaymentStepHook.withdraw();
}

OUTLET_ON_FORM_ENGINES(FactorAfterIssueTest);

} // namespace
