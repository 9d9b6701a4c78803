// The client routines of the temporary money voucher on a connected year, both engines: the store's
// changes with the server's sums, the refused line's text of its kind, and the issue's success and
// refusal texts with the cursor's place.

#include "payments/TmpMoneyVoucherStore.h"
#include "core/TestWorkstation.h"
#include "core/data/LostIssue.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "server/Modules.h"
#include "server/payments/MoneyVoucherIssue.h"
#include "support/LostCommit.h"
#include "support/ScriptedModalRunner.h"

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Passed as the last argument to the store calls that take a form name.
const QString kStoreForm = u"TFResidVajh"_s;
// Debit account of the lines cash() builds. SetUp creates it before a test body runs, so a line is
// not refused for an unknown account.
const QString kStoreBox = u"1001000100001"_s;

// Turns whole rials into the raw unit of ten thousandths: storeRials(5) is raw 50000. The amount
// columns hold the same raw unit, which is why the SQL checks below compare with figures such as
// 120 * 10000.
Currency storeRials(qint64 r)
{
    return Currency::fromRaw(r * 10000);
}

// Each test runs on its own workstation and newly connected year, once per engine. The tests lean
// on that: the first voucher issued is number 1, and some counts read a whole table without a
// filter.
class TmpMoneyVoucherStoreTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // The server modules are registered before the year is connected and its procedures are called
    // by name. The assertion is fatal, so if the box account cannot be created the test body is
    // skipped instead of failing later with misleading refusals.
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        ASSERT_EQ(y->year
                      ->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                   {u"L_Bestan"_s, 0},
                                                   {u"Can_Child"_s, false},
                                                   {u"ReadOnly"_s, false},
                                                   {u"Acc_Code"_s, kStoreBox},
                                                   {u"Acc_Name"_s, u"صندوق"_s},
                                                   {u"Status"_s, QVariant()},
                                                   {u"Acc_Type"_s, QVariant()}})
                      .output(u"Message"_s)
                      .toInt(),
                  0);
    }
    void TearDown() override
    {
        y.reset();
        ws.reset();
    }
    // Reads one value straight from the year's database, past the client routines, so a check sees
    // what the server stored and not what the client reported. Amounts come back in raw units.
    qint64 scalar(const QString& sql, const engine::Params& p = {})
    {
        return y->year->scalar(sql, p).toLongLong();
    }
    // A complete cash line, so a test changes just what it is about. The refusal test passes 0
    // rials and overwrites the kind, which leaves a line with neither an amount nor cheque data.
    payments::TmpVajhLine cash(qint64 tmp, qint64 rials)
    {
        payments::TmpVajhLine l;
        l.tmpId = tmp;
        l.kind = u'0';
        l.price = storeRials(rials);
        l.date = QDateTime(QDate(2025, 3, 21), QTime(0, 0));
        l.desc = u"نقد"_s;
        l.seAcc = u"10020001"_s;
        l.dtAcc = kStoreBox;
        return l;
    }

    // Declared before the year so that it is destroyed after it, the same order TearDown follows:
    // the connected year comes from this workstation and must go first.
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

// Two lines of 100 and 30 are added, the first raised to 120 and the second deleted. Every step
// moves the sums, so a total left over from an earlier step would show in the checks.
TEST_P(TmpMoneyVoucherStoreTest, ChangesKeepTheServersSums)
{
    // No answer is queued, because none of these calls should open a message; the empty list
    // checked further down confirms it.
    ScriptedDialogs dialogs;
    const qint64 tmp = payments::NewTmpMoneyVoucher(R_DV, kStoreForm);
    ASSERT_GT(tmp, 0);
    const qint64 a = payments::AddTmpVajhLine(cash(tmp, 100), kStoreForm);
    const qint64 b = payments::AddTmpVajhLine(cash(tmp, 30), kStoreForm);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_TRUE(payments::EditTmpVajhLine(a, cash(tmp, 120), kStoreForm));
    EXPECT_TRUE(payments::DeleteTmpVajhLine(b, kStoreForm));
    payments::TmpVajhHeader h;
    h.discount = storeRials(5);
    h.counterParty = u"10020001"_s;
    EXPECT_TRUE(payments::SetTmpVajhHeader(tmp, h, kStoreForm));
    const engine::Params id{{u"Id"_s, tmp}};
    EXPECT_EQ(scalar(uR"sql(SELECT Sum_Naghd FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, id), 120 * 10000);
    // The total is the cash plus the discount: 120 + 5 = 125.
    EXPECT_EQ(scalar(uR"sql(SELECT Tot_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, id), 125 * 10000);
    EXPECT_EQ(scalar(uR"sql(SELECT Items_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, id), 1);
    // Emptied so that the second call carries the note alone. The discount stored by the first
    // call, raw 50000, has to survive it.
    h = {};
    h.note = u"يادداشت"_s;
    EXPECT_TRUE(payments::SetTmpVajhHeader(tmp, h, kStoreForm));
    EXPECT_EQ(scalar(uR"sql(SELECT Takhfif FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, id), 5 * 10000)
        << "a value not set is kept";
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(payments::DropTmpMoneyVoucher(tmp, kStoreForm));
    // Dropping the voucher takes its lines along. The count needs no filter, as this test drafted
    // no other voucher.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpDVajh)sql"_s), 0);
}

TEST_P(TmpMoneyVoucherStoreTest, RefusedLineShowsItsKindsText)
{
    struct Case {
        const char* what;
        QChar kind;
        const char16_t* text;
    };
    // The texts are compared exactly, including the space that ends the card's text.
    const Case cases[] = {
        {"cash", u'0', u"خطا در ثبت وجه نقد"},
        {"term cheque", u'1', u"خطا در ثبت وجه چک"},
        {"returned cheque", u'2', u"خطا در ثبت چک عودتي"},
        {"card", u'4', u"خطا در ثبت وجه "},
    };
    // One voucher serves all the cases, since a refused line leaves nothing behind; the count
    // after the loop proves that.
    const qint64 tmp = payments::NewTmpMoneyVoucher(R_DV, kStoreForm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so the count of shown messages starts at zero and the one
        // queued answer belongs to this case.
        ScriptedDialogs dialogs;
        dialogs.answer(QDialog::Accepted);
        payments::TmpVajhLine l = cash(tmp, 0); // no amount, no cheque: refused whatever the kind
        l.kind = c.kind;
        EXPECT_EQ(payments::AddTmpVajhLine(l, kStoreForm), 0);
        // Fatal, because back() on an empty list would be undefined.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown().back().labels.join(u'\n'), QString::fromUtf16(c.text));
    }
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpDVajh)sql"_s), 0);
}

TEST_P(TmpMoneyVoucherStoreTest, IssueAnswersNumbersOrTheRefusalsTextAndPlace)
{
    ScriptedDialogs dialogs;
    // The same temporary voucher is refused while it has no lines and issued once it has one, so a
    // refusal must leave it usable.
    const qint64 empty = payments::NewTmpMoneyVoucher(R_DV, kStoreForm);
    payments::TmpVajhHeader h;
    h.counterParty = u"10020001"_s;
    ASSERT_TRUE(payments::SetTmpVajhHeader(empty, h, kStoreForm));
    auto refused = payments::IssueTmpMoneyVoucher(R_DV, empty, 0, 0, kStoreForm);
    EXPECT_FALSE(refused.issued);
    EXPECT_EQ(refused.code, server::payments::IssueNothingToIssue);
    EXPECT_EQ(refused.text, u"هيچ موردي براي صدور وجود ندارد"_s);
    EXPECT_EQ(refused.focus, payments::IssueFocus::Back);

    ASSERT_GT(payments::AddTmpVajhLine(cash(empty, 50), kStoreForm), 0);
    // Asking for a proposal reserves nothing: the issue on the next line still gets number 1.
    EXPECT_EQ(payments::ProposeMoneyVoucherNumber(), 1);
    // With 0 as the requested number the server picks one itself.
    const auto issued = payments::IssueTmpMoneyVoucher(R_DV, empty, 0, 0, kStoreForm);
    ASSERT_TRUE(issued.issued);
    EXPECT_EQ(issued.number, 1);
    // The accounting voucher's number is taken from the result instead of being written out, so
    // the text is checked without assuming how those vouchers are numbered.
    EXPECT_EQ(issued.text, u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = 1\rشماره سند  = "_s +
                               QString::number(issued.voucherNumber) + u"\r"_s);

    const qint64 second = payments::NewTmpMoneyVoucher(R_DV, kStoreForm);
    ASSERT_TRUE(payments::SetTmpVajhHeader(second, h, kStoreForm));
    ASSERT_GT(payments::AddTmpVajhLine(cash(second, 5), kStoreForm), 0);
    // Asks for number 1 explicitly, which the issue above has just used. The refusal carries the
    // next free number, 2, and points the cursor at the number field.
    refused = payments::IssueTmpMoneyVoucher(R_DV, second, 1, 0, kStoreForm);
    EXPECT_EQ(refused.code, server::payments::IssueNumberTaken);
    EXPECT_EQ(refused.focus, payments::IssueFocus::Number);
    EXPECT_TRUE(refused.text.endsWith(u"شماره پيشنهادي سيستم :  2"_s)) << "a fresh proposal";
    EXPECT_TRUE(dialogs.shown().empty()) << "the caller shows an issue's refusal";
}

// The connection cut as the issue commits, or just before, and the year connection's handler reconnecting
// and sending the call again or not: the issue is told as it stands, issued under its number (the loss
// told before the usual message) or not issued and still temporary, never a bare failure.
TEST_P(TmpMoneyVoucherStoreTest, AnIssueWhoseAnswerWasLostIsToldAsItStands)
{
    ScriptedDialogs dialogs;
    payments::TmpVajhHeader h;
    h.counterParty = u"10020001"_s;
    const struct {
        const char* what;
        // The first two flags set up the cut and the other two are what is expected. In the last
        // case nothing had been committed, so the repeated call is an ordinary issue and no loss
        // is told; in the first the repeat comes after a commit, so the loss is told although the
        // voucher stands.
        bool afterCommit, reconnect, issued, toldLoss;
    } cases[] = {
        {"cut after the commit, sent again", true, true, true, true},
        {"cut after the commit, not sent again", true, false, true, true},
        {"cut before the commit, not sent again", false, false, false, true},
        {"cut before the commit, sent again: it issues", false, true, true, false},
    };
    TMSConnection& year = ActiveYearConnection();
    // Kept so that it can be put back after each cut; drafting and checking then run with the
    // connection's usual handling.
    const auto handler = year.OnConnectionLost;
    // A running count over the cases: 1, 2, still 2 after the cut before the commit, 3 once that
    // voucher is issued again, then 4. A repeated call that issued twice would break it.
    qint64 issuedCount = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 tmp = payments::NewTmpMoneyVoucher(R_DV, kStoreForm);
        ASSERT_TRUE(payments::SetTmpVajhHeader(tmp, h, kStoreForm));
        ASSERT_GT(payments::AddTmpVajhLine(cash(tmp, 40), kStoreForm), 0);
        const bool reconnect = c.reconnect;
        // ReconnectExecute has the call sent again on a new connection; Raise lets the error reach
        // the issue routine, which must then find out how the voucher stands.
        year.OnConnectionLost = [reconnect](TMSConnection&, engine::Phase, RetryMode& mode) {
            mode = reconnect ? RetryMode::ReconnectExecute : RetryMode::Raise;
        };
        // Armed only after the voucher is drafted, so that the cut falls on the issue. It is held
        // in an optional so it can be ended before the checks below query the same connection;
        // happened() has to be read before that.
        std::optional<testsupport::LostCommit> cutter(std::in_place, c.afterCommit);
        const payments::IssuedVajh out = payments::IssueTmpMoneyVoucher(R_DV, tmp, 0, 0, kStoreForm);
        EXPECT_TRUE(cutter->happened());
        cutter.reset();
        year.OnConnectionLost = handler;
        EXPECT_EQ(out.issued, c.issued) << out.text.toStdString();
        if (c.issued)
            ++issuedCount;
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Vajh"_s), issuedCount);
        if (c.issued) {
            // The voucher just issued has the highest number, so this ties the number told to the
            // user to the row actually stored.
            EXPECT_EQ(out.number, scalar(u"SELECT MAX(Nu_Vajh) FROM H_Vajh"_s));
            const QString usual = payments::MoneyVoucherIssuedText(out.number, out.voucherNumber);
            EXPECT_EQ(out.text,
                      c.toldLoss ? LostIssueText({TmpOutcome::State::Issued, 0, QString::number(out.number)},
                                                 payments::MoneyVoucherNoun(R_DV)) +
                                       u"\r"_s + usual
                                 : usual);
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :T"_s, {{u"T"_s, tmp}}), 0);
        } else {
            EXPECT_EQ(out.text,
                      LostIssueText({TmpOutcome::State::Temporary}, payments::MoneyVoucherNoun(R_DV)));
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :T"_s, {{u"T"_s, tmp}}), 1)
                << "kept to be issued again";
            // With the usual handler back, the voucher that was kept must issue normally, which
            // shows that the lost attempt did not leave it half done.
            const payments::IssuedVajh again = payments::IssueTmpMoneyVoucher(R_DV, tmp, 0, 0, kStoreForm);
            EXPECT_TRUE(again.issued);
            ++issuedCount;
        }
    }
    EXPECT_TRUE(dialogs.shown().empty()) << "the caller shows what it is told";
}

OUTLET_ON_FORM_ENGINES(TmpMoneyVoucherStoreTest);

} // namespace
