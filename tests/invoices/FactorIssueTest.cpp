// Issuing from the invoice form on both engines: the checks before the issue, the credit check, the
// header written into the temporary invoice, the issuing procedures' answers on fixtures (a test double of
// the procedure only for the codes a fixture cannot reach), the parameters each issue sends, the
// settlement-period issue, the representative's commission row, a form opened by another form and the
// issue into a chosen voucher.
#include "FactorIssueFixture.h"

#include "core/data/LostIssue.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "support/LostCommit.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace factorissue;

namespace
{


// Calls the rule functions directly, without opening a form, so a failure here points at a rule
// itself and not at the form code that the later tests drive through the same rules.
TEST_P(FactorIssueTest, PureRulesOfNumbersDatesCreditAndReferences)
{
    using namespace invoices;
    // Blanks are stripped before the text is judged: two spaces count as Empty and " 42 " is
    // accepted. 3000000000 is above 2147483647, the largest signed 32-bit value, and gets the same
    // NotInteger answer as "12a"; there is no separate problem for overflow.
    const struct {
        QString text;
        FactorNumberProblem problem;
    } numbers[] = {{u""_s, FactorNumberProblem::Empty},
                   {u"  "_s, FactorNumberProblem::Empty},
                   {u"0"_s, FactorNumberProblem::NotPositive},
                   {u"-5"_s, FactorNumberProblem::NotPositive},
                   {u"3000000000"_s, FactorNumberProblem::NotInteger},
                   {u"12a"_s, FactorNumberProblem::NotInteger},
                   {u"2147483647"_s, FactorNumberProblem::None},
                   {u" 42 "_s, FactorNumberProblem::None}};
    for (const auto& c : numbers)
        EXPECT_EQ(CheckFactorNumber(c.text), c.problem) << c.text.toStdString();
    // Fixed dates keep the results independent of the day the test runs: 22 August 2024 lies
    // inside a year that runs from 20 March 2024 to 20 March 2025.
    const QDate today(2024, 8, 22), begin(2024, 3, 20), end(2025, 3, 20);
    const auto solar = [&](int days) { return DateToSolarStr(today.addDays(days)); };
    // Two days ahead is the last date accepted without the extra argument: 24 August passes and 25
    // August is Future.
    EXPECT_EQ(CheckFactorDate(solar(2), today, begin, end), FactorDateProblem::None);
    EXPECT_EQ(CheckFactorDate(solar(3), today, begin, end), FactorDateProblem::Future);
    // The extra true lifts only the Future answer. The same third day now passes, while the check
    // against the year's end below still refuses with the flag set.
    EXPECT_EQ(CheckFactorDate(solar(3), today, begin, end, true), FactorDateProblem::None);
    EXPECT_EQ(CheckFactorDate(DateToSolarStr(begin.addDays(-1)), today, begin, end),
              FactorDateProblem::BeforeYear);
    // The year's first day belongs to the year: 20 March 2024 passes where 19 March was
    // BeforeYear.
    EXPECT_EQ(CheckFactorDate(DateToSolarStr(begin), today, begin, end), FactorDateProblem::None);
    EXPECT_EQ(CheckFactorDate(DateToSolarStr(end.addDays(1)), today, begin, end, true),
              FactorDateProblem::AfterYear);
    // Month 13 and day 40 must be reported as Unreadable and not rolled over into some real date,
    // which could then pass the range checks.
    EXPECT_EQ(CheckFactorDate(u"1403/13/40"_s, today, begin, end), FactorDateProblem::Unreadable);

    // Answers 1 and 2 pass. On 0 the configured action decides: "s " still asks, so letter case
    // and trailing blanks do not matter, while "N" and an unset action refuse. Refusal is thus the
    // default for a missing setting.
    EXPECT_EQ(CreditDecision(1, u"S"_s), CreditStep::Pass);
    EXPECT_EQ(CreditDecision(2, u"S"_s), CreditStep::Pass);
    EXPECT_EQ(CreditDecision(0, u"s "_s), CreditStep::Ask);
    EXPECT_EQ(CreditDecision(0, u"N"_s), CreditStep::Refuse);
    EXPECT_EQ(CreditDecision(0, QString()), CreditStep::Refuse);

    // The edition is compared without regard to case, as "VXPOS" and "vxpos" lead to the same
    // rule. An edition without a prefix of its own gets BFO, as outlet and routesale do. A blank
    // reference gives an empty text, not a bare "POS;".
    const struct {
        QString edition, ref, stored;
    } refs[] = {{u"tillery"_s, u"77"_s, u"TL;77"_s}, {u"VXPOS"_s, u"77"_s, u"POS;77"_s},
                {u"outlet"_s, u"77"_s, u"BFO;77"_s}, {u"routesale"_s, u"9"_s, u"BFO;9"_s},
                {u"vxpos"_s, u" "_s, QString()},     {u"outlet"_s, QString(), QString()}};
    for (const auto& r : refs)
        EXPECT_EQ(TaxRefWithPrefix(r.edition, r.ref), r.stored) << r.edition.toStdString();
    // The name goes in brackets, then two spaces, then the note. Without a note the separator is
    // dropped too, so no trailing blanks get stored.
    EXPECT_EQ(WalkInNote(u"علي"_s, u"تحويل فوري"_s), u"(علي)  تحويل فوري"_s);
    EXPECT_EQ(WalkInNote(u"علي"_s, QString()), u"(علي)"_s);

    // The second argument is the voucher that was asked for. A positive answer is a success, but
    // -1 counts as one only if voucher -1 was requested; with voucher 0 the same -1 is a refusal,
    // the one the form reports as a number already taken.
    EXPECT_TRUE(IssueSucceeded(12, 0));
    EXPECT_TRUE(IssueSucceeded(-1, -1));
    EXPECT_FALSE(IssueSucceeded(-1, 0));
    EXPECT_FALSE(IssueSucceeded(0, 0));
    // Only -2 of these values turns into a null parameter. -1, 0 and 14 pass through unchanged, so
    // 0 stays distinct from null.
    EXPECT_TRUE(VoucherParameter(-2).isNull());
    EXPECT_EQ(VoucherParameter(-1).toLongLong(), -1);
    EXPECT_EQ(VoucherParameter(0).toLongLong(), 0);
    EXPECT_EQ(VoucherParameter(14).toLongLong(), 14);
}

// Each case starts from an invoice that would pass and then spoils one thing, so the expected text
// belongs to that fault alone.
TEST_P(FactorIssueTest, ValidationRefusesTheFirstFaultAndFocusesIt)
{
    const QDate today = QDate::currentDate();
    struct Case {
        // The answers are the buttons pressed, in order, and shown holds the texts expected in the
        // same order. Both empty means that no dialog may appear at all.
        const char* what;
        std::function<void(TFFactor&)> arrange;
        std::vector<int> answers;
        QStringList shown;
        bool passes;
    };
    // The day count is captured by value because the returned function runs after dated has ended;
    // a captured reference would dangle. The date itself is worked out when the case runs.
    const auto dated = [](int days) {
        return
            [days](TFFactor& f) { f.EdTarikh->setText(DateToSolarStr(QDate::currentDate().addDays(days))); };
    };
    const auto numbered = [](QString n) { return [n](TFFactor& f) { f.Edit1->setText(n); }; };
    const QString future = plain(invoices::FactorDateProblemText(invoices::FactorDateProblem::Future));
    // Yes to the future question means the user wants to correct the date, so validation fails; No
    // keeps the date and goes on. That is why the date after the year's end needs two answers: No
    // gets past the future question, and only then does the year check refuse it.
    const Case cases[] = {
        {"today + 2 passes silently", dated(2), {}, {}, true},
        {"today + 3, Yes corrects it", dated(3), {MrYes}, {future}, false},
        {"today + 3, No goes on", dated(3), {MrNo}, {future}, true},
        {"before the year",
         [](TFFactor& f) { f.EdTarikh->setText(DateToSolarStr(FDM0->BeginYearDate.date().addDays(-1))); },
         {MrOk},
         {plain(invoices::FactorDateProblemText(invoices::FactorDateProblem::BeforeYear))},
         false},
        {"after the year",
         [](TFFactor& f) { f.EdTarikh->setText(DateToSolarStr(FDM0->EndYearDate.date().addDays(1))); },
         {MrNo, MrOk},
         {future, plain(invoices::FactorDateProblemText(invoices::FactorDateProblem::AfterYear))},
         false},
        {"no line",
         [this](TFFactor& f) {
             // The rows are deleted behind the form's back, so the lines must be reloaded before
             // the form can notice that the invoice is empty. The statement has no WHERE clause,
             // which does no harm here as each later case adds its own line.
             exec(uR"sql(DELETE FROM TmpDFactor)sql"_s);
             f.RefreshLines();
         },
         {MrOk},
         {invoices::NoLinesToIssueText()},
         false},
        {"no counter-party",
         [](TFFactor& f) { f.CodeTarafHesabType = Ct_NonSelected; },
         {MrOk},
         {invoices::ChooseCounterPartyText()},
         false},
        {"no number",
         numbered(u""_s),
         {MrOk},
         {plain(invoices::FactorNumberProblemText(invoices::FactorNumberProblem::Empty))},
         false},
        {"number 0",
         numbered(u"0"_s),
         {MrOk},
         {plain(invoices::FactorNumberProblemText(invoices::FactorNumberProblem::NotPositive))},
         false},
        {"number -5",
         numbered(u"-5"_s),
         {MrOk},
         {plain(invoices::FactorNumberProblemText(invoices::FactorNumberProblem::NotPositive))},
         false},
        {"number beyond 32 bits",
         numbered(u"3000000000"_s),
         {MrOk},
         {plain(invoices::FactorNumberProblemText(invoices::FactorNumberProblem::NotInteger))},
         false},
    };
    (void)today;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactor& f = open(F_Fo);
        takeParty(f, kIssueParty);
        addLine(f, 1, 100);
        // The fault is arranged last. Done earlier, the steps above would repair it: a line added
        // after the delete, for example, would make the empty invoice valid again.
        c.arrange(f);
        ScriptedDialogs dialogs;
        // Answers are queued before the call because the dialogs open inside it.
        for (int a : c.answers)
            dialogs.answer(a);
        EXPECT_EQ(f.ValidateFactorBeforeIssue(), c.passes);
        // The whole list is compared, so an extra or missing dialog fails the case even if the
        // return value is right.
        EXPECT_EQ(messages(dialogs), c.shown);
    }
}

// The check depends on the kind of invoice, the credit text shown on the form and the configured
// action. A sale and a purchase return are checked, the same two kinds whose party is sent as
// Debit_Acc in the parameter test; a purchase and a sales return are let through even when over
// the limit.
TEST_P(FactorIssueTest, CreditCheckByKindLimitAndAnswer)
{
    // Party 501's limit is 1,000 rials; a sale of 1,200 is over it, one of 800 is not.
    struct Case {
        const char* what;
        Type_Factors kind;
        QString creditShown, guy, action;
        double price;
        std::vector<int> answers;
        QStringList shown;
        bool passes;
    };
    // With "0" as the shown credit, 1,200 passes without a question although the action is S. In
    // the last row the credit cannot be worked out for account 999: the user gets a message, but
    // the check still returns true, unlike a refusal, which shows a message and returns false.
    const Case cases[] = {
        {"no limit shown", F_Fo, u"0"_s, kIssueGuy, u"S"_s, 1200, {}, {}, true},
        {"a purchase is not checked", F_KH, u"1,000"_s, kIssueGuy, QString(), 1200, {}, {}, true},
        {"a sales return is not checked", F_BFO, u"1,000"_s, kIssueGuy, QString(), 1200, {}, {}, true},
        {"inside the limit", F_Fo, u"1,000"_s, kIssueGuy, QString(), 800, {}, {}, true},
        {"over, asked, Yes",
         F_Fo,
         u"1,000"_s,
         kIssueGuy,
         u"S"_s,
         1200,
         {MrYes},
         {plain(invoices::CreditExceededQuestionText())},
         true},
        {"over, asked, No",
         F_Fo,
         u"1,000"_s,
         kIssueGuy,
         u"S"_s,
         1200,
         {MrNo},
         {plain(invoices::CreditExceededQuestionText())},
         false},
        {"over without S",
         F_Fo,
         u"1,000"_s,
         kIssueGuy,
         u"N"_s,
         1200,
         {MrOk},
         {plain(invoices::CreditExceededRefusalText())},
         false},
        {"a purchase return over the limit",
         F_BKH,
         u"1,000"_s,
         kIssueGuy,
         QString(),
         1200,
         {MrOk},
         {plain(invoices::CreditExceededRefusalText())},
         false},
        {"not computable",
         F_Fo,
         u"1,000"_s,
         u"999"_s,
         QString(),
         1200,
         {MrOk},
         {plain(invoices::CreditNotComputableText())},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // CoOptions is shared between forms and cases, so every case sets the action, even to an
        // empty one. Otherwise the S or N of an earlier row would decide a later one.
        CoOptions.ActionOnIllegalCreadit = c.action;
        TFFactor& f = open(c.kind);
        takeParty(f, kIssueParty, c.guy, c.creditShown);
        addLine(f, 1, c.price);
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        EXPECT_EQ(f.CheckGuyCredit(), c.passes);
        EXPECT_EQ(messages(dialogs), c.shown);
    }
    // An account that is not a party is never checked.
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty, kIssueGuy, u"1,000"_s);
    // The action left by the last case is empty, which refuses an excess, and 5,000 is well over
    // the limit of 1,000. The pass can therefore come only from the account type.
    f.CodeTarafHesabType = Ct_AccCode;
    addLine(f, 1, 5000);
    EXPECT_TRUE(f.CheckGuyCredit());
}

// One form is taken through a success and then a chain of refusals. The steps build on each other:
// invoice number 5 and the stock of 7 left by the sale are what the later steps run into, so they
// cannot be reordered freely.
TEST_P(FactorIssueTest, PurchaseThenSaleAreIssuedByTheRealProceduresAndANewInvoiceFollows)
{
    buyIn();
    // A fatal assertion inside a helper only leaves the helper. Without this check the test would
    // go on without the stock it needs and fail later for a misleading reason.
    ASSERT_FALSE(HasFailure());
    EXPECT_DOUBLE_EQ(stock(), 10);
    TFFactor& f = open(F_Fo);
    // Kept now because a successful issue gives the form another temporary invoice, and the old id
    // is needed to show that its header is gone.
    const qint64 firstTemp = f.TmpFaktorID;
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 3, 1200);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the payment step's note, once per form
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    // The invoice points to its voucher through S_A_Num, which matches HeadS.A_Num. The number the
    // form keeps and shows is M_Num, so the join is needed to compare the two.
    const qint64 voucher =
        scalar(uR"sql(SELECT H.M_Num FROM H_FO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuFO = 5)sql"_s)
            .toLongLong();
    const QString note = scalar(uR"sql(SELECT Nu_Havaleh FROM H_FO WHERE NuFO = 5)sql"_s).toString();
    ASSERT_GT(voucher, 0);
    EXPECT_EQ(messages(dialogs), (QStringList{TFFactor::PaymentStepMissingText(),
                                              plain(invoices::IssuedText(u"5"_s, voucher, note))}));
    EXPECT_EQ(f.IssuedVoucher, voucher);
    // 10 bought less 3 sold.
    EXPECT_DOUBLE_EQ(stock(), 7);
    // A new empty invoice of the same kind, the next number proposed.
    EXPECT_NE(f.TmpFaktorID, firstTemp);
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(f.Edit1->text(), u"6"_s);
    EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
    // The temporary header must not outlive the issue; the form now works on a row with a
    // different id.
    EXPECT_EQ(
        scalar(uR"sql(SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, firstTemp}}).toInt(),
        0);

    // The number just used: -1 proposes the next one; the invoice stays as it was.
    takeParty(f, kIssueParty);
    // Overwrites the proposed 6 with the number already issued, to provoke the refusal. The
    // message and the field then both return to 6.
    f.Edit1->setText(u"5"_s);
    addLine(f, 1, 1200);
    // One answer is enough here: the payment step's note was already shown by this form during the
    // first issue.
    ScriptedDialogs taken;
    taken.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(messages(taken), QStringList{plain(invoices::NumberTakenText(u"6"_s))});
    EXPECT_EQ(f.Edit1->text(), u"6"_s);
    EXPECT_EQ(f.lineCount(), 1);

    // More than the stock: -4, the shortage list with its colour box, the lines coloured, the order question.
    exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = 50 WHERE Id = :Id)sql"_s, {{u"Id"_s, f.TmpFaktorID}});
    // The quantity of 50 was written straight to the table, so the form has to reread its lines
    // before the issue. Only 7 are in stock.
    f.RefreshLines();
    ScriptedDialogs shortage;
    shortage.answer(MrOk);
    shortage.answer(MrYes); // see the shortage
    shortage.answer(MrNo);  // no order
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(messages(shortage), (QStringList{ordinaryIssueText(-4), invoices::ShortageQuestionText(),
                                               invoices::OrderShortageQuestionText()}));
    // The fixture records each request for the shortage list, so the test can check what the form
    // asked for: the kind of shortage, the temporary invoice it concerns and whether the colour
    // box is offered.
    ASSERT_EQ(shortageRequests.size(), 1u);
    EXPECT_EQ(shortageRequests[0].Less_Type, LessType::LK_OnForosh);
    EXPECT_EQ(shortageRequests[0].TempId, f.TmpFaktorID);
    EXPECT_TRUE(shortageRequests[0].showChangeColor);
    EXPECT_TRUE(f.lineIsShort(0));
    EXPECT_DOUBLE_EQ(stock(), 7);

    // The short line moves into a new sales order of the party; nothing is left to issue.
    ScriptedDialogs order;
    // Now the order question is answered Yes, which leads to two more dialogs. The announcement of
    // order 1 is looked for among the texts rather than compared as a full list, so the wording of
    // the others is not pinned here.
    order.answer(MrOk);
    order.answer(MrYes);
    order.answer(MrYes);
    order.answer(MrOk);
    order.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_TRUE(messages(order).contains(invoices::NewOrderText(1)))
        << messages(order).join(u" | "_s).toStdString();
    // The line leaves the invoice once the order holds it; if it stayed, the same goods could be
    // both ordered and sold.
    EXPECT_EQ(f.lineCount(), 0);
    // The order takes the full quantity of 50, not only the 43 that the stock of 7 cannot cover.
    // The stock itself stays at 7, since an order moves no goods.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_Draft H JOIN D_Draft D ON D.D_Id = H.Id
                             WHERE H.D_Kind = '2' AND H.NuDraft = 1 AND D.K_Qty1 = 50 AND H.Draftt_AccCode = :A)sql"_s,
                     {{u"A"_s, kIssueParty}})
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(stock(), 7);
    // The order emptied the invoice, so the next step needs a new line to work on.
    addLine(f, 1, 1200);

    // A line without a price: -12 from the procedure.
    exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = 1, Price = 0 WHERE Id = :Id)sql"_s,
         {{u"Id"_s, f.TmpFaktorID}});
    // The row now asks for 1 piece, which the stock of 7 covers, so the refusal can only be about
    // the price.
    f.RefreshLines();
    ScriptedDialogs zero;
    zero.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(messages(zero), QStringList{ordinaryIssueText(-12)});
}

// The connection cut as the sale commits, or just before, and the call not sent again: the user is told the
// truth; an invoice that stands goes on with the usual success steps, one that was not issued stays to be
// issued again.
TEST_P(FactorIssueTest, AnIssueWhoseAnswerWasLostIsToldAsItStands)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 3, 1200);
    // Once, at the invoice's own commit.
    std::optional<testsupport::LostCommit> cutter;
    // The hook arms the cutter only when the issue reports VoucherPosted. Armed from the start, it
    // could hit an earlier commit and the test would cover a different loss. The flag chooses
    // whether the connection goes after the commit or just before it.
    const auto cutAt = [&cutter](bool afterCommit) {
        cutter.emplace(afterCommit, false);
        server::invoices::setIssueStageHook([&cutter](server::invoices::IssueStage stage) {
            if (stage == server::invoices::IssueStage::VoucherPosted)
                cutter->arm();
        });
    };
    // Checks first that the cut really took place, as an undisturbed issue would prove nothing.
    // The hook holds a reference to the local cutter, so it must be removed before that variable
    // goes away, and before any later issue that should run undisturbed.
    const auto uncut = [&cutter] {
        EXPECT_TRUE(cutter->happened());
        cutter.reset();
        server::invoices::setIssueStageHook({});
    };

    // The year connection's handler does not send the call again: the loss reaches the form.
    TMSConnection& year = ActiveYearConnection();
    // The usual handler is kept so that it can be put back. The replacement chooses Raise, so the
    // error travels up to the form instead of being hidden by a repeated call.
    const auto handler = year.OnConnectionLost;
    year.OnConnectionLost = [](TMSConnection&, engine::Phase, RetryMode& mode) { mode = RetryMode::Raise; };
    const qint64 temp = f.TmpFaktorID;
    // First round: the connection goes before the commit, so the database keeps nothing. The form
    // must report the invoice as still temporary and keep its id and its line, with no H_FO row
    // and the stock still at 10.
    cutAt(false);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the payment step's note, once per form
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.Sodor_FactorExecute());
        uncut();
        EXPECT_EQ(
            messages(dialogs),
            (QStringList{TFFactor::PaymentStepMissingText(),
                         plain(LostIssueText({TmpOutcome::State::Temporary}, invoices::InvoiceNoun()))}));
    }
    EXPECT_EQ(f.TmpFaktorID, temp);
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_FO"_s).toInt(), 0);
    EXPECT_DOUBLE_EQ(stock(), 10);

    // Second round: the commit went through and only the answer was lost. The form must find the
    // invoice standing and continue as after a success, without issuing it a second time: one H_FO
    // row and a stock of 7, where a repeat would have left 4.
    cutAt(true);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        EXPECT_TRUE(f.Sodor_FactorExecute());
        uncut();
        year.OnConnectionLost = handler;
        const qint64 voucher =
            scalar(
                uR"sql(SELECT H.M_Num FROM H_FO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuFO = 5)sql"_s)
                .toLongLong();
        const QString note = scalar(uR"sql(SELECT Nu_Havaleh FROM H_FO WHERE NuFO = 5)sql"_s).toString();
        // Two texts are expected: the account of what became of the lost call, then the ordinary
        // success message with the voucher and note number read from the database. The payment
        // step's note is absent because the first round already showed it.
        EXPECT_EQ(messages(dialogs), (QStringList{plain(LostIssueText({TmpOutcome::State::Issued, 0, u"5"_s},
                                                                      invoices::InvoiceNoun())),
                                                  plain(invoices::IssuedText(u"5"_s, voucher, note))}));
        EXPECT_EQ(f.IssuedVoucher, voucher);
    }
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_FO"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(stock(), 7);
    // The usual steps: a new empty invoice, the next number proposed.
    EXPECT_NE(f.TmpFaktorID, temp);
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(f.Edit1->text(), u"6"_s);
}

// The procedure is replaced by a double that returns a given code, so even rare refusals can be
// checked on the real form. Ordinary and note issues have separate tables, and one code may differ
// between them: -18 is a plain message on a sale, but opens a shortage list when issuing from a
// note.
TEST_P(FactorIssueTest, EveryAnswerOfBothTablesShowsItsMessageAndFocus)
{
    struct Case {
        int code;
        bool fromNote;
        std::vector<int> answers;
        QStringList shown;
        const char* focus; // the widget that has the focus after, or "" for none asserted
        // True when the refusal ends with the form asking whether to keep the invoice and then
        // closing.
        bool closes;
        // The shortage list the form must request; empty means that it must request none.
        std::optional<LessType> list;
    };
    const QString number = u"Edit1"_s;
    const QString accounts = plain(invoices::AccountsMissingText(F_Fo));
    const QString question = invoices::ShortageQuestionText();
    // Some rows stand apart. -1525 shows no refusal text at all. -40 on the ordinary path opens
    // its list after a single Yes, while on the note path it is only a message. -8 is answered No,
    // so no list follows. The unlisted -77 and the plain 0 both end in the general unhandled
    // message.
    const Case cases[] = {
        {-2, false, {MrOk}, {ordinaryIssueText(-2)}, "", true, {}},
        {-3, false, {MrOk}, {ordinaryIssueText(-3)}, "EdCode", false, {}},
        {-5, false, {MrOk, MrOk}, {accounts, invoices::CannotIssueText()}, "", true, {}},
        {-6, false, {MrOk, MrYes}, {ordinaryIssueText(-6), question}, "TvKala", false, LessType::LM_OnForosh},
        {-7, false, {MrOk}, {ordinaryIssueText(-7)}, "TvKala", false, {}},
        {-8, false, {MrOk, MrNo}, {ordinaryIssueText(-8), question}, "TvKala", false, {}},
        {-9, false, {MrOk}, {ordinaryIssueText(-9)}, "TvKala", false, {}},
        {-10, false, {MrOk}, {ordinaryIssueText(-10)}, "Edit1", false, {}},
        {-11, false, {MrOk}, {ordinaryIssueText(-11)}, "TvKala", false, {}},
        {-13, false, {MrOk}, {ordinaryIssueText(-13)}, "", false, {}},
        {-14, false, {MrOk}, {ordinaryIssueText(-14)}, "TvKala", false, {}},
        {-15,
         false,
         {MrOk, MrYes},
         {ordinaryIssueText(-15), question},
         "TvKala",
         false,
         LessType::LE_OnForosh},
        {-16, false, {MrOk}, {ordinaryIssueText(-16)}, "TvKala", false, {}},
        {-17, false, {MrOk}, {ordinaryIssueText(-17)}, "TvKala", false, {}},
        {-18, false, {MrOk}, {ordinaryIssueText(-18)}, "TvKala", false, {}},
        {-19,
         false,
         {MrOk, MrYes},
         {ordinaryIssueText(-19), question},
         "TvKala",
         false,
         LessType::LS_OnForosh},
        {-31, false, {MrOk}, {ordinaryIssueText(-31)}, "TvKala", false, {}},
        {-40, false, {MrYes}, {ordinaryIssueText(-40)}, "TvKala", false, LessType::K_Booth},
        {-1525, false, {}, {}, "", false, {}},
        {-77, false, {MrOk}, {invoices::UnhandledIssueText()}, "Edit1", false, {}},
        {0, false, {MrOk}, {invoices::UnhandledIssueText()}, "Edit1", false, {}},
        // The issue from a warehouse note.
        {-5, true, {MrOk}, {plain(invoices::NoteAccountsMissingText(F_Fo, -5))}, "", false, {}},
        {-7, true, {MrOk}, {noteIssueText(-7)}, "Edit1", false, {}},
        {-9, true, {MrOk}, {plain(invoices::NoteAccountsMissingText(F_Fo, -9))}, "", false, {}},
        {-11, true, {MrOk}, {noteIssueText(-11)}, "Edit1", false, {}},
        {-12, true, {MrOk}, {noteIssueText(-12)}, "TvKala", false, {}},
        {-14, true, {MrOk}, {noteIssueText(-14)}, "Edit1", false, {}},
        {-18,
         true,
         {MrOk, MrYes},
         {noteIssueText(-18), question},
         "TvKala",
         false,
         LessType::LK_OnCorrection},
        {-19,
         true,
         {MrOk, MrYes},
         {noteIssueText(-19), question},
         "TvKala",
         false,
         LessType::LM_OnCorrection},
        {-20,
         true,
         {MrOk, MrYes},
         {noteIssueText(-20), question},
         "TvKala",
         false,
         LessType::LC_OnCorrection},
        {-21,
         true,
         {MrOk, MrYes},
         {noteIssueText(-21), question},
         "TvKala",
         false,
         LessType::LE_OnCorrection},
        {-22, true, {MrOk}, {noteIssueText(-22)}, "TvKala", false, {}},
        {-23,
         true,
         {MrOk, MrYes},
         {noteIssueText(-23), question},
         "TvKala",
         false,
         LessType::LS_OnCorrection},
        {-31, true, {MrOk}, {noteIssueText(-31)}, "TvKala", false, {}},
        {-40, true, {MrOk}, {noteIssueText(-40)}, "TvKala", false, {}},
        // An unlisted answer of the note path is no success.
        {-77, true, {MrOk}, {invoices::UnhandledIssueText()}, "Edit1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.fromNote ? " note" : ""));
        // The answer is set before the form is opened, so the issue below cannot reach the real
        // procedure.
        answerEveryIssueWith(c.code);
        TFFactor& f = open(F_Fo);
        // The form has to be shown, as the case later checks where the focus is and whether the
        // form is still visible.
        f.show();
        takeParty(f, kIssueParty);
        addLine(f, 1, 100);
        // These two fields alone turn the same command into an issue from a warehouse note; the
        // procedure name checked below proves which path ran. Number 31 has to come back in the
        // shortage request.
        if (c.fromNote) {
            f.Source_Kind = SK_OnHavalehFactor;
            f.Source_NU = 31;
        }
        // Requests pile up over the cases, so the list is emptied to let the size check below
        // count only this one.
        shortageRequests.clear();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the payment step's note
        for (int a : c.answers)
            dialogs.answer(a);
        if (c.closes)
            dialogs.answer(MrNo); // the closing question: the lines are dropped
        EXPECT_FALSE(f.Sodor_FactorExecute());
        QStringList shown = messages(dialogs);
        // Every case opens a new form, so the payment step's note comes first each time. It is
        // dropped to leave only the texts that depend on the code.
        shown.removeFirst();
        QStringList expected = c.shown;
        if (c.closes)
            expected << plain(TFFactor::KeepInvoiceText());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(calledProcedure, c.fromNote ? u"Sodore_F_FO_OnHavaleh"_s : u"Sodore_F_FO"_s);
        if (*c.focus) {
            ASSERT_NE(f.focusWidget(), nullptr);
            EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }
        EXPECT_EQ(f.isVisible(), !c.closes);
        if (!c.closes)
            EXPECT_EQ(f.lineCount(), 1) << "a refusal keeps the invoice";
        ASSERT_EQ(shortageRequests.size(), c.list ? 1u : 0u);
        if (c.list) {
            EXPECT_EQ(shortageRequests[0].Less_Type, *c.list);
            EXPECT_EQ(shortageRequests[0].TempId, f.TmpFaktorID);
            if (c.fromNote) {
                // A shortage found while issuing from a note needs more than the temporary id: the
                // request also names the shortage family and the note's number, so the list can be
                // built for that note.
                ASSERT_TRUE(shortageRequests[0].MsLessOnCorrection.has_value());
                EXPECT_EQ(shortageRequests[0].MsLessOnCorrection->family, ShortageFamily::OC_H);
                EXPECT_EQ(shortageRequests[0].MsLessOnCorrection->tempId, f.TmpFaktorID);
                EXPECT_EQ(shortageRequests[0].MsLessOnCorrection->number, 31);
            }
        }
        // This concerns the -8 row, where the user declined the list. The marking of short lines
        // must not depend on that answer.
        if (!c.list && (c.code == -6 || c.code == -8))
            EXPECT_TRUE(f.CheckItemColor) << "the short lines are coloured whatever the answer";
    }
}

// The double records the parameters it receives in sent, so the test can check what the form
// passes on without looking at any issued invoice.
TEST_P(FactorIssueTest, ParametersOfEachIssueFollowKindPartyVoucherAndSource)
{
    // Makes kIssueGuy the walk-in party. The cases marked walkIn use this account, the others use
    // 502.
    CoOptions.Def_G_Code = kIssueGuy;
    struct Case {
        const char* what;
        Type_Factors kind;
        TSourceKind source;
        qint64 voucher;
        QString procedure, numberName, partyName;
        // A null value here means that the procedure must receive NULL, which is not the same as
        // 0.
        QVariant nuSanad;
        bool walkIn;
    };
    // The two -2 rows differ only in their source: an ordinary sale sends NULL and a draft sends
    // 0. The party goes as Debit_Acc for a sale or a purchase return and as Credit_Acc for the
    // other two kinds.
    const Case cases[] = {
        {"a sale to the walk-in party", F_Fo, SK_GeneralFactor, 0, u"Sodore_F_FO"_s, u"NuFO"_s,
         u"Debit_Acc"_s, 0, true},
        {"a purchase", F_KH, SK_GeneralFactor, 0, u"Sodore_F_KH"_s, u"NuKH"_s, u"Credit_Acc"_s, 0, false},
        {"a sales return", F_BFO, SK_GeneralFactor, 0, u"Sodore_F_BFO"_s, u"NuBFO"_s, u"Credit_Acc"_s, 0,
         false},
        {"a purchase return", F_BKH, SK_GeneralFactor, 0, u"Sodore_F_BKH"_s, u"NuBKH"_s, u"Debit_Acc"_s, 0,
         false},
        {"voucher -1", F_Fo, SK_GeneralFactor, -1, u"Sodore_F_FO"_s, u"NuFO"_s, u"Debit_Acc"_s, -1, true},
        {"voucher -2 goes as NULL", F_Fo, SK_GeneralFactor, -2, u"Sodore_F_FO"_s, u"NuFO"_s, u"Debit_Acc"_s,
         QVariant(), true},
        {"voucher -2 of a draft goes as 0", F_Fo, SK_Draft, -2, u"Sodore_F_FO"_s, u"NuFO"_s, u"Debit_Acc"_s,
         0, true},
        {"a chosen voucher", F_KH, SK_GeneralFactor, 14, u"Sodore_F_KH"_s, u"NuKH"_s, u"Credit_Acc"_s, 14,
         false},
    };
    // One fixed answer serves both outcomes: -1 is a success for the row that asks for voucher -1
    // and a refusal for all the others.
    answerEveryIssueWith(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactor& f = open(c.kind);
        takeParty(f, c.kind == F_KH || c.kind == F_BKH ? kIssueSupplier : kIssueParty,
                  c.walkIn ? kIssueGuy : u"502"_s);
        // The blanks around the name, and around the number below, are deliberate: the procedure
        // must receive the name trimmed and the number as plain 9.
        f.Label12->setText(u"  علي  "_s);
        f.Label19->setText(u"0912"_s);
        f.cxTextEdit3->setText(u"خيابان يک"_s);
        f.Edit1->setText(u" 9 "_s);
        addLine(f, 1, 100);
        f.Source_Kind = c.source;
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        // Read before the call, since a successful issue may leave the form with a different
        // temporary invoice.
        const qint64 tmp = f.TmpFaktorID;
        const bool issued = c.source == SK_Draft ? f.IssueFactorFromDraft(false, c.voucher)
                                                 : f.IssueFactor(false, c.voucher, false);
        EXPECT_EQ(issued, c.voucher == -1) << "-1 is success only with voucher -1";
        EXPECT_EQ(calledProcedure, c.procedure);
        EXPECT_EQ(sent.value(u"TmpId"_s).toLongLong(), tmp);
        EXPECT_EQ(sent.value(c.numberName).toInt(), 9);
        EXPECT_EQ(sent.value(c.partyName).toString(),
                  c.kind == F_KH || c.kind == F_BKH ? kIssueSupplier : kIssueParty);
        // Null is compared separately because converting a null value to a number also gives 0;
        // the numeric check alone could not tell NULL from voucher 0.
        EXPECT_EQ(sent.value(u"NuSanad"_s).isNull(), c.nuSanad.isNull());
        if (!c.nuSanad.isNull())
            EXPECT_EQ(sent.value(u"NuSanad"_s).toLongLong(), c.nuSanad.toLongLong());
        EXPECT_TRUE(sent.contains(u"NuGhabz"_s));
        // The typed customer details belong to a sale only. For the other kinds the names must be
        // missing altogether, not just sent as NULL.
        EXPECT_EQ(sent.contains(u"T_Name"_s), c.kind == F_Fo);
        if (c.kind == F_Fo) {
            EXPECT_EQ(sent.value(u"T_Name"_s).toString(), c.walkIn ? u"علي"_s : QString());
            EXPECT_EQ(sent.value(u"T_Name"_s).isNull(), !c.walkIn);
            EXPECT_EQ(sent.value(u"T_Tel1"_s).isNull(), !c.walkIn);
            EXPECT_EQ(sent.value(u"T_Addr"_s).toString(), c.walkIn ? u"خيابان يک"_s : QString());
        }
        if (c.voucher == -1)
            EXPECT_TRUE(messages(dialogs).last().contains(u"شماره سند  = -1"_s))
                << messages(dialogs).last().toStdString();
    }
    // The walk-in party without a typed name sends the party's name.
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty, kIssueGuy);
    f.Label12->clear();
    addLine(f, 1, 100);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    f.IssueFactor(false, -1, false);
    EXPECT_EQ(sent.value(u"T_Name"_s).toString(), u"مشتري اعتباري"_s);
    // From a note: the note's number, no note out, no walk-in values.
    f.Source_Kind = SK_OnHavalehFactor;
    f.Source_NU = 31;
    addLine(f, 1, 100);
    ScriptedDialogs note;
    note.answer(MrOk);
    f.IssueFactorFromWarehouseNote(false, -1);
    EXPECT_EQ(calledProcedure, u"Sodore_F_FO_OnHavaleh"_s);
    EXPECT_EQ(sent.value(u"Nu_Havaleh"_s).toInt(), 31);
    EXPECT_FALSE(sent.contains(u"NuGhabz"_s));
    EXPECT_FALSE(sent.contains(u"T_Name"_s));
    EXPECT_EQ(messages(note).last(), plain(invoices::IssuedFromNoteText(u"1"_s, -1, u"31"_s)));
}

// N31Click runs one issue through the splitting procedure. The double answers 12 and returns "3,4"
// as the list of invoice numbers, which the success message must repeat.
TEST_P(FactorIssueTest, SettlementPeriodIssueGoesThroughTheSplittingProcedureOnce)
{
    answerEveryIssueWith(12, u"3,4"_s);
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"3"_s);
    addLine(f, 1, 100);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    EXPECT_TRUE(f.N31Click());
    EXPECT_EQ(calledProcedure, u"SodoreMultipleFactor"_s);
    EXPECT_EQ(sent.value(u"NuFO"_s).toInt(), 3);
    // Looking up a missing name also gives a null value, so the null check below proves something
    // only together with this one: the parameter was sent, and it was NULL.
    EXPECT_TRUE(sent.contains(u"Nu_Havaleh"_s));
    EXPECT_TRUE(sent.value(u"Nu_Havaleh"_s).isNull());
    EXPECT_TRUE(sent.contains(u"OutPutNUFO"_s));
    EXPECT_FALSE(sent.contains(u"NuGhabz"_s));
    EXPECT_EQ(messages(dialogs).last(), plain(invoices::IssuedMultipleText(u"3,4"_s)));
    // The flag must fall back after the issue; left set, the next ordinary issue would be split as
    // well.
    EXPECT_FALSE(f.SodoreWithMultipleFactor);
    // The next Ctrl+S issues one invoice again.
    takeParty(f, kIssueParty);
    addLine(f, 1, 100);
    ScriptedDialogs again;
    again.answer(MrOk);
    EXPECT_TRUE(f.Sodor_FactorExecute());
    EXPECT_EQ(calledProcedure, u"Sodore_F_FO"_s);
}

// Writes the header for each kind and reads the row back, to show which form field or argument
// ends in which column and how the kind and the edition change that.
TEST_P(FactorIssueTest, TheHeaderTakesTheFieldsTheEditionAndTheWalkInNote)
{
    struct Case {
        const char* what;
        Type_Factors kind;
        QString edition;
        QString taxRef, refNu, stored, storedRef, transName, reciveName;
    };
    // The names change places with the kind: for a sale and a purchase return the CX_Ranande text
    // goes to Trans_Name and the CX_Anbar text to Recive_Name, and for a purchase and a sales
    // return the other way round.
    const Case cases[] = {
        {"a sale elsewhere", F_Fo, u"outlet"_s, u"T-1"_s, u"R-1"_s, u"BFO;T-1"_s, u"R-1"_s, u"راننده"_s,
         u"انباردار"_s},
        {"a sale of the counter edition", F_Fo, u"tillery"_s, u"T-1"_s, u"R-1"_s, u"TL;T-1"_s, u"R-1"_s,
         u"راننده"_s, u"انباردار"_s},
        {"a purchase of the store edition", F_KH, u"vxpos"_s, u"T-1"_s, u"R-1"_s, u"POS;T-1"_s, u"R-1"_s,
         u"انباردار"_s, u"راننده"_s},
        {"a sales return refers to its code", F_BFO, u"outlet"_s, u"T-1"_s, u"R-1"_s, u"BFO;T-1"_s, u"C-9"_s,
         u"انباردار"_s, u"راننده"_s},
        {"no tax reference", F_BKH, u"outlet"_s, QString(), QString(), QString(), QString(), u"راننده"_s,
         u"انباردار"_s},
    };
    CoOptions.Def_G_Code = kIssueGuy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactor& f = open(c.kind);
        f.AppName = c.edition;
        // Set in every case, but only the sales return stores it: its RefNu becomes C-9 in place
        // of the R-1 passed in.
        f.Chr_Code = u"C-9"_s;
        f.CX_Ranande->setText(u" راننده "_s);
        f.CX_Anbar->setText(u"انباردار"_s);
        f.cxTextEdit2->setText(u"يادداشت"_s);
        // The arguments are positional and several share a type, so a swap would still compile.
        // The different values expose it: 40 must reach MarketManPrice and 250 Pr_Haz_Haml, P1
        // goes to PCode_MarketMan and 1403/07/01 to Usance.
        f.WriteFactorHeaderTemp(true, c.refNu, c.taxRef, rials(40), u"بازاريابي"_s, u"P1"_s, u"1403/07/01"_s,
                                u"1403/06/30"_s, u"مرجع"_s, rials(250));
        const engine::ResultSet h = y->year->query(uR"sql(
            SELECT TaxRef, RefNu, RefNote, Usance, Pr_Haz_Haml, Divided_Kind_Haz_Haml, Note, Trans_Name,
                   Recive_Name, PCode_MarketMan, MarketManPrice FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                                   {{u"Id"_s, f.TmpFaktorID}});
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.value(0, u"TaxRef"_s).toString(), c.stored);
        // NULL also reads as an empty text, so this line is what proves that a missing tax
        // reference is stored as NULL and not as an empty string.
        EXPECT_EQ(h.value(0, u"TaxRef"_s).isNull(), c.stored.isEmpty());
        EXPECT_EQ(h.value(0, u"RefNu"_s).toString(), c.storedRef);
        EXPECT_EQ(h.value(0, u"RefNote"_s).isNull(), c.kind == F_BFO);
        EXPECT_EQ(h.value(0, u"Usance"_s).toString(), u"1403/07/01"_s);
        EXPECT_EQ(gridkit::moneyValueOf(h.value(0, u"Pr_Haz_Haml"_s)), rials(250));
        EXPECT_EQ(h.value(0, u"Divided_Kind_Haz_Haml"_s).toInt(), 1);
        EXPECT_EQ(h.value(0, u"Note"_s).toString(), u"يادداشت"_s);
        EXPECT_EQ(h.value(0, u"Trans_Name"_s).toString(), c.transName);
        EXPECT_EQ(h.value(0, u"Recive_Name"_s).toString(), c.reciveName);
        EXPECT_EQ(h.value(0, u"PCode_MarketMan"_s).toString(), u"P1"_s);
        EXPECT_EQ(gridkit::moneyValueOf(h.value(0, u"MarketManPrice"_s)), rials(40));
    }
    // The walk-in customer's name goes before the note of a sale.
    TFFactor& f = open(F_Fo);
    f.show();
    takeParty(f, kIssueParty, kIssueGuy);
    f.SetWalkInFields(true);
    f.Label12->setText(u"رضا"_s);
    f.cxTextEdit2->setText(u"فوري"_s);
    // With every argument empty, the note can only come from the form's own fields, and TaxRef has
    // to stay NULL instead of holding a lone prefix.
    f.WriteFactorHeaderTemp(false, {}, {}, {}, {}, {}, {}, {}, {}, {});
    // The combined note is written back into the form's field as well as into the row, so the two
    // agree.
    EXPECT_EQ(f.cxTextEdit2->text(), u"(رضا)  فوري"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT Note FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, f.TmpFaktorID}})
                  .toString(),
              u"(رضا)  فوري"_s);
    EXPECT_TRUE(scalar(uR"sql(SELECT TaxRef FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, f.TmpFaktorID}})
                    .isNull());
}

// An invoice holds a single commission row. Taking a representative again replaces it, while a
// direct write that the procedure or the database refuses must return false with a message.
TEST_P(FactorIssueTest, TheRepresentativesRowIsReplacedAndASecondIsRefused)
{
    TFFactor& f = open(F_Fo);
    // Reads the rows anew at each call, so the same helper shows the state after every step.
    const auto rows = [&] {
        return y->year->query(
            uR"sql(SELECT V_Code, K_Price, ShapeOfSabt FROM TmpFKarmozd WHERE H_Id = :H)sql"_s,
            {{u"H"_s, f.TmpFaktorID}});
    };
    ScriptedDialogs dialogs;
    EXPECT_TRUE(f.TakeRepresentative(u"V1"_s, 3, rials(120), u"کارمزد"_s));
    EXPECT_EQ(f.VisitorCode, u"V1"_s);
    EXPECT_EQ(f.VisitorAgreeID, 3);
    // The payment step run again replaces the row.
    EXPECT_TRUE(f.TakeRepresentative(u"V1"_s, 3, rials(80), u"کارمزد"_s));
    // One row of 80 shows a replacement; an addition would leave two rows or a total of 200.
    auto r = rows();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(gridkit::moneyValueOf(r.value(0, u"K_Price"_s)), rials(80));
    EXPECT_EQ(r.value(0, u"ShapeOfSabt"_s).toString(), u"F"_s);
    // Another representative takes the invoice's row.
    EXPECT_TRUE(f.TakeRepresentative(u"V2"_s, 4, rials(60), u"کارمزد"_s));
    r = rows();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"V_Code"_s).toString(), u"V2"_s);
    // No answer was scripted for the three calls above, and none may have been needed: replacing a
    // representative is silent.
    EXPECT_TRUE(messages(dialogs).isEmpty());
    // The procedure's refusal and the unique index's error, each with its message; the second row is
    // what a procedure meeting an existing row of the representative answers.
    ScriptedDialogs refused;
    refused.answer(MrOk);
    // The real procedure is still in place here and turns down the negative wage of -5.
    EXPECT_FALSE(f.WriteVisitorCommission(f.TmpFaktorID, u"V3"_s, u"F"_s, u"x"_s, rials(-5)));
    // The double inserts the same representative twice for one invoice. The second insert breaks
    // the unique index, so the error leaves through exec and the final return is not reached.
    replaceProcedure(u"N_TmpBill_Karmozd"_s, [](engine::ProcedureContext& ctx) {
        for (int i = 0; i < 2; ++i)
            ctx.db.exec(uR"sql(INSERT INTO TmpFKarmozd (H_Id, V_Code, K_Price) VALUES (:H, 'V9', 0))sql"_s,
                        {{u"H"_s, ctx.param(u"Tmp_Id"_s)}});
        return 1;
    });
    refused.answer(MrOk);
    EXPECT_FALSE(f.WriteVisitorCommission(f.TmpFaktorID, u"V9"_s, u"F"_s, u"x"_s, rials(5)));
    const QStringList shown = messages(refused);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], CommissionRefusedText());
    // Only the beginning is compared, because the text after the line break can differ between the
    // two engines.
    EXPECT_TRUE(shown[1].startsWith(u"براي هر پرسنل فقط يکبار ميتوان کارمزد ايجاد نمود\n"_s))
        << shown[1].toStdString();

    // The payment step's confirmed answer books its representative; going back books nothing, and a
    // refused row stops the issue.
    engine::procedures().add(u"N_TmpBill_Karmozd"_s, savedProcedures.value(u"N_TmpBill_Karmozd"_s));
    // With the real procedure back in place, the table is emptied so that the row counts below
    // start at zero.
    exec(uR"sql(DELETE FROM TmpFKarmozd WHERE H_Id = :H)sql"_s, {{u"H"_s, f.TmpFaktorID}});
    InvoicePaymentAnswer answer;
    // The answer carries a complete representative, yet going back must write no row. The ending
    // decides, not the filled fields, and the result is still true because nothing went wrong.
    answer.ending = PaymentStepEnding::Back;
    answer.visitorCode = u"V7"_s;
    answer.agreeId = 12;
    answer.calcType = u"OT"_s;
    EXPECT_TRUE(f.ApplyPaymentAnswer(answer));
    EXPECT_EQ(rows().rowCount(), 0);
    answer.ending = PaymentStepEnding::Confirmed;
    EXPECT_TRUE(f.ApplyPaymentAnswer(answer));
    r = rows();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"V_Code"_s).toString(), u"V7"_s);
    EXPECT_EQ(gridkit::moneyValueOf(r.value(0, u"K_Price"_s)), Currency()) << "an immediate agreement's wage";
    EXPECT_EQ(f.VisitorAgreeID, 12);
    // A confirmed answer without a representative is valid as well and must reset the agreement
    // id, or the 12 of the earlier answer would stay on the form.
    answer.visitorCode.clear();
    EXPECT_TRUE(f.ApplyPaymentAnswer(answer));
    EXPECT_EQ(f.VisitorAgreeID, 0);
    // A negative answer from the procedure makes the whole step return false, so the caller can
    // stop before issuing.
    replaceProcedure(u"N_TmpBill_Karmozd"_s, [](engine::ProcedureContext&) { return -1; });
    answer.visitorCode = u"V7"_s;
    ScriptedDialogs refusedAgain;
    refusedAgain.answer(MrOk);
    EXPECT_FALSE(f.ApplyPaymentAnswer(answer));
}

TEST_P(FactorIssueTest, AFormOpenedByAnotherFormClosesAfterTheIssueAndAnsweredOrdersAreRefused)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    // A representative's order answered already: refused, the lines kept, nothing issued.
    exec(
        uR"sql(CREATE TABLE VisitorOrder_D (VO_ID INTEGER, Guy_Code VARCHAR(20), AnswerNu INTEGER, AnswerKind VARCHAR(5),
            AnswerID INTEGER, AnswerDesc VARCHAR(50), answerShDate VARCHAR(10)))sql"_s);
    // Order 8 already carries answer number 44, while order 9, inserted next, has none. That
    // difference decides between refusal and issue.
    exec(
        uR"sql(INSERT INTO VisitorOrder_D (VO_ID, Guy_Code, AnswerNu, AnswerKind) VALUES (8, :G, 44, 'FO'))sql"_s,
        {{u"G"_s, kIssueGuy}});
    exec(uR"sql(INSERT INTO VisitorOrder_D (VO_ID, Guy_Code) VALUES (9, :G))sql"_s, {{u"G"_s, kIssueGuy}});
    // FactorCall is shared state describing the form's caller, and it is filled before the form is
    // opened. With A_Yes, a successful issue closes the form; the other tests show the ordinary
    // form starting a new invoice instead.
    FactorCall.Factor_CFAF = A_Yes;
    FactorCall.OrderVisitNu = 8;
    TFFactor& f = open(F_Fo);
    f.show();
    takeParty(f, kIssueParty);
    addLine(f, 2, 1000);
    ScriptedDialogs refused;
    // One answer is enough because the refusal comes before the payment step: that step's note
    // first appears in the second attempt below.
    refused.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(messages(refused), QStringList{invoices::VisitOrderIssuedText(44)});
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_DOUBLE_EQ(stock(), 10);
    // Another order: issued, then the form closes instead of starting a new invoice.
    FactorCall.OrderVisitNu = 9;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the payment step's note
    dialogs.answer(MrOk); // the success
    // The visit order is now 9 in both fields, and G_Code holds the account of that order's row,
    // the row read back after the issue.
    FactorCall.VO_TmpSerry = 9;
    FactorCall.G_Code = kIssueGuy;
    EXPECT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    EXPECT_FALSE(f.isVisible());
    // The visit order is answered by the sale.
    const engine::ResultSet answered = ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT AnswerKind, AnswerNu, AnswerID, answerShDate FROM VisitorOrder_D WHERE VO_ID = 9)sql"_s);
    ASSERT_EQ(answered.rowCount(), 1);
    EXPECT_EQ(answered.rows[0][0].toString(), u"FO"_s);
    // The form object still exists after closing, so the numbers it issued can be compared with
    // what was written into the order.
    EXPECT_EQ(answered.rows[0][1].toString(), f.IssuedNumbers);
    EXPECT_EQ(answered.rows[0][2].toInt(), 0);
    EXPECT_EQ(answered.rows[0][3].toString(), DateToSolarStr(QDateTime(QDate::currentDate(), QTime(0, 0))));
    // 10 bought less the 2 sold; the refused attempt took nothing.
    EXPECT_DOUBLE_EQ(stock(), 8);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_FO)sql"_s).toInt(), 1);
}

TEST_P(FactorIssueTest, IssueIntoAChosenVoucherAsksTheNumberAndPostsThere)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    // The purchase's voucher already exists and has a known number, so it can serve as the target
    // for the sale.
    const qint64 purchaseVoucher =
        scalar(uR"sql(SELECT H.M_Num FROM H_KH F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuKH = 1)sql"_s)
            .toLongLong();
    ASSERT_GT(purchaseVoucher, 0);
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    addLine(f, 1, 1000);
    ScriptedDialogs dialogs;
    // The dialog is answered by a function because a number has to be entered before it closes. It
    // ends with MrShareAccept, not the MrOk used for plain messages.
    dialogs.answer([&](QDialog& d) {
        auto* page = d.findChild<Tb_GetSanadNumber*>();
        EXPECT_NE(page, nullptr);
        // The function returns a value, so a fatal assertion cannot be used in it. Returning 0
        // cancels the dialog and avoids using a null page.
        if (!page)
            return 0;
        page->CxNuSanad->setNumber(purchaseVoucher);
        return MrShareAccept;
    });
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    EXPECT_TRUE(f.N11Click()) << messages(dialogs).join(u" | "_s).toStdString();
    EXPECT_EQ(f.IssuedVoucher, purchaseVoucher);
    // No filter is needed, as this test has issued a single sale. Its voucher must be the
    // purchase's own, not a new one that happens to be reported under that number.
    EXPECT_EQ(
        scalar(uR"sql(SELECT H.M_Num FROM H_FO F JOIN HeadS H ON H.A_Num = F.S_A_Num)sql"_s).toLongLong(),
        purchaseVoucher);
    // Cancelled: nothing is issued.
    takeParty(f, kIssueParty);
    addLine(f, 1, 1000);
    ScriptedDialogs cancelled;
    // 0 stands for leaving the number dialog without accepting. No other answer is queued, so the
    // issue has to stop right there and keep its line.
    cancelled.answer(0);
    EXPECT_FALSE(f.N11Click());
    EXPECT_EQ(f.lineCount(), 1);
}

// TEST_P only describes a test. The suite has to be instantiated for the bodies above to run, here
// once for each form engine.
OUTLET_ON_FORM_ENGINES(FactorIssueTest);

} // namespace
