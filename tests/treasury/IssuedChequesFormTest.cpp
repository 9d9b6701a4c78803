// The issued cheques form and its dialog on a connected year: the dialog's balance check at the balance and
// one rial over it, a return's destination (the payee's creditor account), two cheques within the balance
// apart but above it together refused with the shortage question and list, the list's bound filters and
// its exact number search, and cheques cleared and returned through the grid.

#include "IssuedChequesFixture.h"

#include "treasury/ChequeStatusDocument.h"
#include "treasury/UCheqeDaryaftee.h"
#include "treasury/UCheqePardakhty.h"

#include "core/ui/Dialogs.h"
#include "core/ui/ShortageList.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace treasury;
namespace st = server::treasury;

namespace
{

// Adds what the form tests share: a scripted confirmation and today's date as the solar text that
// the date fields take.
class IssuedChequesFormTest : public IssuedChequesFixture
{
protected:
    // Confirms the dialog of whatever action the form opens it for.
    static testsupport::ScriptedModalRunner::Answer confirmDialog()
    {
        // Runs the dialog's own confirmation, so the form receives the result its checks lead to
        // and not a fixed code. The cast to a reference throws std::bad_cast if the form opens any
        // other dialog.
        return [](QDialog& d) {
            auto& dialog = dynamic_cast<TFCheqePardakhty_CSC&>(d);
            dialog.ConfirmClick();
            return dialog.result();
        };
    }
    static QString today() { return DateToSolarStr(QDate::currentDate()); }
};

TEST_P(IssuedChequesFormTest, ClearingAtTheBalancePassesAndOneRialMoreIsRefused)
{
    // Both cases are measured against the same 100 rials: writing a cheque posts nothing to the
    // bank account, and the loop confirms the dialog without issuing a document.
    fund(kBank, 100);
    struct Case {
        const char* name;
        qint64 rials;
        bool accepted;
    };
    const std::vector<Case> cases{{"equal to the balance", 100, true}, {"one rial more", 101, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives 800 and then 801, because chequeOfVoucher() finds its row by number.
        const QString number = QString::number(800 + n++);
        const qint64 row = issuedCheque(c.rials, number);
        ScriptedDialogs dialogs;
        TFCheqePardakhty_CSC dialog;
        // Set before the values are read, since the expected note ends with this date.
        dialog.DateOfSabt = today();
        // Action 1 clears the cheque and action 2, used in the next test, returns it.
        dialog.Prepare(1, double(row), number);
        EXPECT_EQ(dialog.LbBankCode->text(), kBank);
        // newAccount() named the account with this word and its code, which is why the bank name
        // can be built here.
        EXPECT_EQ(dialog.LbBankName->text(), u"حساب "_s + kBank);
        const TCSCFormValue v = dialog.GetCSC_Value();
        EXPECT_EQ(v.DestAccCode, kBank);
        EXPECT_EQ(v.NewCheqeStatus, st::ChequeIssuedCleared);
        EXPECT_EQ(v.NoteInSanad, u"پاس کردن چک [ "_s + number + u" ] از بانک حساب "_s + kBank + u" در ("_s +
                                     today() + u")"_s);
        // An answer is queued only where a message is expected, and it must be queued before
        // ConfirmClick opens that message.
        if (!c.accepted)
            dialogs.answer(MrOk);
        dialog.ConfirmClick();
        EXPECT_EQ(dialog.result() == MrOk, c.accepted);
        // Comparing the whole list also proves that the refusal shows exactly one message.
        if (!c.accepted)
            EXPECT_EQ(messages(dialogs),
                      QStringList{u"موجودي بانک کمتر از مبلغ چک است. شما نمي توانيد چک را پاس نماييد"_s});
    }
}

TEST_P(IssuedChequesFormTest, ReturnTakesThePayeesCreditorAccountAndEmptyNotesAreRefused)
{
    const qint64 row = issuedCheque(30, u"900"_s);
    ScriptedDialogs dialogs;
    TFCheqePardakhty_CSC dialog;
    dialog.DateOfSabt = today();
    // The cheque was written to the colleague's debtor account, so the destination checked below
    // cannot simply be copied from the cheque.
    dialog.Prepare(2, double(row), u"900"_s);
    const TCSCFormValue v = dialog.GetCSC_Value();
    EXPECT_EQ(v.DestAccCode, colleagueCreditor) << "not the account the cheque was paid to";
    EXPECT_NE(v.DestAccCode, colleague);
    EXPECT_EQ(v.NewCheqeStatus, st::ChequeIssuedReturned);
    EXPECT_TRUE(v.NoteInSanad.startsWith(u"عودت کردن چک [ 900 ] از طرف "_s)) << v.NoteInSanad.toStdString();
    // A blank note is refused before anything else.
    dialog.EdNote->setText(u"   "_s);
    dialogs.answer(MrOk);
    dialog.ConfirmClick();
    EXPECT_NE(dialog.result(), MrOk);
    EXPECT_EQ(messages(dialogs).back(), u"لطفاً شرح سند عمليات جديد بر روي چک را وارد نماييد"_s);
}

TEST_P(IssuedChequesFormTest, TwoChequesAboveTheBalanceTogetherAskAndOpenTheShortageList)
{
    // Each cheque of 60 fits into 100, but the two together need 120. The dialog therefore accepts
    // both, and the shortage shows only when the document is issued.
    fund(kBank, 100);
    const qint64 a = issuedCheque(60, u"701"_s);
    const qint64 b = issuedCheque(60, u"702"_s);
    std::optional<ShortageListRequest> asked;
    // Stands in for the shortage list and keeps the request for the checks below. It holds a
    // reference to a local variable, so it is withdrawn once the issue has returned.
    ShortageListHook().publish([&asked](const ShortageListRequest& r) {
        asked = r;
        return ShortageListAnswer{true, 1, false, {}};
    });
    ScriptedDialogs dialogs;
    TFCheqePardakhty form;
    form.RunRange();
    for (qint64 row : {a, b}) {
        const int r = form.List->findRow(u"Ch_AutoId"_s, row);
        ASSERT_GE(r, 0);
        // Queued before ActionChanged, which opens the dialog and needs its answer at once.
        dialogs.answer(confirmDialog()); // each within the balance alone
        form.ActionChanged(r, 1);
    }
    EXPECT_EQ(form.document().items(), 2);
    EXPECT_EQ(form.document().sumPrice(), Currency::fromUnits(120));
    form.EdSabtDate->setText(today());
    // Answers are used up in the order they were queued, so the refusal must come before the
    // question.
    dialogs.answer(MrOk);  // the refusal
    dialogs.answer(MrYes); // the question
    form.IssueClick();
    ShortageListHook().withdraw();
    const QStringList shown = messages(dialogs);
    ASSERT_GE(shown.size(), 2);
    // Counted from the end, because the dialogs confirmed in the loop may come earlier in the
    // list.
    EXPECT_EQ(shown[shown.size() - 2], u"جمع وجه چکهاي انتخاب شده براي صدور بيشتر از موجودي بانک ميباشد"_s);
    EXPECT_EQ(shown.back(), u"آيا مايل به مشاهده کسري موجودي در بانکها هستيد؟"_s);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->Less_Type, LessType::LK_MBank_O_CSC);
    EXPECT_EQ(asked->Tmp_CSC_ID, form.document().id()) << "the document as built";
    EXPECT_EQ(asked->caption, u"ليست بانکهايي که کسري موجودي دارند"_s);
    // No document header was written, so the refusal came before anything was issued.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc)sql"_s), 0);
    EXPECT_EQ(form.document().items(), 2) << "the refused document keeps its lines";
    EXPECT_EQ(currentStatusOf(u"701"_s), st::ChequeIssuedOpen);
}

TEST_P(IssuedChequesFormTest, ChequesClearedAndReturnedThroughTheGridLeaveTheList)
{
    // Only the 40 rials being cleared draw on this balance; the returned cheque goes to the
    // payee's account.
    fund(kBank, 100);
    const qint64 cleared = issuedCheque(40, u"601"_s);
    const qint64 returned = issuedCheque(25, u"602"_s);
    receivedCheque(10, u"603"_s); // never on this list
    ScriptedDialogs dialogs;
    TFCheqePardakhty form;
    form.RunRange();
    EXPECT_EQ(form.List->rowCount(), 2);
    dialogs.answer(confirmDialog());
    form.ActionChanged(form.List->findRow(u"Ch_AutoId"_s, cleared), 1);
    dialogs.answer(confirmDialog());
    form.ActionChanged(form.List->findRow(u"Ch_AutoId"_s, returned), 2);
    // The list shows the name of the destination account, not its code.
    EXPECT_EQ(form.List->destination(form.List->findRow(u"Ch_AutoId"_s, cleared)), u"حساب "_s + kBank);
    form.EdSabtDate->setText(today());
    dialogs.answer(MrOk); // the issue's message
    form.IssueClick();
    // Clearing and returning travel in the same document, so two changed cheques leave one header.
    ASSERT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc WHERE CscKind = 5)sql"_s), 1);
    EXPECT_EQ(currentStatusOf(u"601"_s), st::ChequeIssuedCleared);
    EXPECT_EQ(currentStatusOf(u"602"_s), st::ChequeIssuedReturned);
    // The comparison is made in the SELECT itself, which yields 1 when the account matches.
    EXPECT_EQ(count(uR"sql(SELECT Ch_SeAcc = :C FROM Cheqe WHERE Ch_IsLastStatus = 1 AND Ch_No = '602')sql"_s,
                    {{u"C"_s, colleagueCreditor}}),
              1)
        << "the return credits the payee's creditor account";
    EXPECT_EQ(form.List->rowCount(), 0) << "cleared and returned cheques never appear";
    EXPECT_GT(form.document().id(), 0) << "a new document for the next changes";
}

TEST_P(IssuedChequesFormTest, FiltersAreBoundAndTheSearchIsExact)
{
    // The second number begins with the first, so a prefix search would confuse the two.
    const qint64 first = issuedCheque(40, u"700"_s);
    const qint64 second = issuedCheque(25, u"7001"_s);
    ScriptedDialogs dialogs;
    TFCheqePardakhty form;
    struct Case {
        const char* name;
        QString party;
        QString amount;
        QList<qint64> rows;
    };
    // Empty fields mean no filter. The last case would list both cheques if the party text were
    // pasted into the SQL; as a bound value it matches no account.
    const std::vector<Case> cases{
        {"no filter", {}, {}, {first, second}},
        {"the amount", {}, u"25"_s, {second}},
        {"the recipient", colleague, {}, {first, second}},
        {"another recipient", buyer, {}, {}},
        {"a quote in the party is a value", u"x' OR '1'='1"_s, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both filters are set in every case, so an empty one also clears what the case before it
        // left.
        form.CodeHesab = c.party;
        form.EdAmount->setText(c.amount);
        form.RunRange();
        QList<qint64> shown;
        for (int r = 0; r < form.List->rowCount(); ++r)
            shown << form.List->value(r, u"Ch_AutoId"_s).toLongLong();
        // Compares the order as well as the content: the rows are expected in the order the
        // cheques were written.
        EXPECT_EQ(shown, c.rows);
    }
    // The last case left an empty list, so the filters are cleared and the list is loaded again
    // before searching.
    form.CodeHesab.clear();
    form.EdAmount->clear();
    form.RunRange();
    // The number is matched whole: "700" is not the start of "7001".
    form.EdSearch->setText(u"700"_s);
    ASSERT_TRUE(form.LocateNumber());
    EXPECT_EQ(form.List->value(form.Grid->currentIndex().row(), u"Ch_AutoId"_s).toLongLong(), first);
    EXPECT_TRUE(form.EdSearch->text().isEmpty());
    // Both numbers begin with "70" and neither equals it, so the search must fail. The text then
    // stays in the box, whereas a successful search empties it.
    form.EdSearch->setText(u"70"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(form.LocateNumber());
    EXPECT_EQ(messages(dialogs).back(), u"چکي با شماره مورد نظر يافت نشد"_s);
    EXPECT_EQ(form.EdSearch->text(), u"70"_s);
}

// A TEST_P body runs only for the parameters of an instantiation; the engine supplied here is what
// GetParam() returns in SetUp.
OUTLET_ON_FORM_ENGINES(IssuedChequesFormTest);

} // namespace
