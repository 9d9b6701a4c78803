// The expense invoice form on both engines: its start (the only warehouse, the proposed number, the kind's
// texts and default account), the number checks, the repeated-item rule, a pasted code with its count, an
// issue through the kind's procedure and what follows it, the refusals' texts and closing.
#include "ExpenseInvoiceFixture.h"

#include "core/access/LoginState.h"
#include "core/data/LostIssue.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/ExpenseLineDialog.h"
#include "core/ui/GoodsPicker.h"
#include "documents/U_FZ.h"
#include "server/invoices/InvoiceIds.h"
#include "server/stock/StockMovement.h"
#include "support/LostCommit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using editbilltest::EditBillFixture;
using editbilltest::messages;
using testsupport::ScriptedDialogs;

namespace
{

class U_FZTest : public fztest::ExpenseInvoiceFixture
{
};

} // namespace

// Each kind starts with its texts, the only warehouse chosen, the number one above all kinds' largest and
// the kind's default expense account.
TEST_P(U_FZTest, EachKindStartsWithItsTextsTheOnlyWarehouseTheNumberAndItsAccount)
{
    struct Case {
        Type_FzFactor kind;
        const char* caption;
        const char* account;
    };
    const Case cases[] = {{SFz_Masraf, "فاکتور مصرف داخلي کالا", "هزينه مصرف داخلي کالا"},
                          {SFz_Zayeat, "فاکتور ضايعات کالا", "هزينه ضايعات کالا"},
                          {SFz_Mafghod, "فاکتور کالاهاي مفقود شده", "هزينه کسري کالا"}};
    for (const Case& c : cases) {
        documents::TF_FZ& f = openFz(c.kind);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(f.cxTextEdit3->text(), QString::fromUtf8(c.account));
        EXPECT_EQ(f.cxLookupAnbar->currentData().toString(), u"100"_s);
        EXPECT_EQ(f.Ed_NuFactor->text(), u"1"_s);
        EXPECT_GT(f.Tmp_FzID, 0);
        EXPECT_EQ(f.Label4->text(), QString::number(f.Tmp_FzID));
    }
    // Another kind's invoice counts for the proposal.
    exec(uR"sql(INSERT INTO H_FZ (Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, SumPrice, FZ_Date, FZ_ShDate, Nu_Havaleh)
        VALUES (1, 41, 2, '60010003', 0, '2024-05-01 00:00:00', '1403/02/12', 0))sql"_s);
    EXPECT_EQ(openFz(SFz_Masraf).Ed_NuFactor->text(), u"42"_s);
}

// A number that is empty, not whole, beyond 32 bits or not positive is refused before any call.
TEST_P(U_FZTest, TheNumberIsCheckedBeforeAnyCall)
{
    documents::TF_FZ& f = openFz();
    enter(f, kA, 2);
    ASSERT_EQ(f.lineCount(), 1);
    const QString tooLarge =
        u"لطفا از یک عدد منطقی استفاده نمایید\nاین عدد نمی توان بیش از سی و دو میلیارد باشد"_s;
    const QString negative =
        u"همينطوريش هم دو ميليارد و خرده اي شماره مثبت براي انتخاب وجود دارد\nميشه بي خيال شماره کوچکتر از صفر بشين"_s;
    const std::pair<const char*, QString> cases[] = {{"", u"لطفا\" شماره فاکتور هزينه کالا را وارد نماييد"_s},
                                                     {"abc", tooLarge},
                                                     {"2147483648", tooLarge},
                                                     {"0", negative},
                                                     {"-5", negative}};
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(number);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.Ed_NuFactor->setText(QString::fromLatin1(number));
        EXPECT_FALSE(f.IssueExpenseInvoice(false, 0));
        EXPECT_EQ(messages(dialogs), QStringList{text});
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = %1"_s.arg(f.Tmp_FzID)), 1);
}

// The repeated-item rule: "A" adds a second line; "N" tells and changes the line, its price kept; "Q" asks:
// Yes a second line, No the existing line changed.
TEST_P(U_FZTest, TheRepeatedItemRule)
{
    struct Case {
        const char* what;
        quint8 action;
        int answer; // of the question, 0 for none
        QStringList lines;
        QString message;
    };
    const QString told = u"اين کالا قبلاََ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين"_s;
    const QString asked = u"اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟"_s;
    const Case cases[] = {
        {"A", 0, 0, {kA + u"|2|777"_s, kA + u"|5|1000"_s}, {}},
        {"N", 1, 0, {kA + u"|5|777"_s}, told},
        {"Q, yes", 2, MrYes, {kA + u"|2|777"_s, kA + u"|5|1000"_s}, asked},
        {"Q, no", 2, MrNo, {kA + u"|5|777"_s}, asked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoOptions.RepeatedItemAction = c.action;
        documents::TF_FZ& f = openFz();
        enter(f, kA, 2);
        // A price of its own, to see which line the second entry changes.
        exec(u"UPDATE TmpDFactor SET Price = :P WHERE Id = :T"_s, {{u"P"_s, raw(777)}, {u"T"_s, f.Tmp_FzID}});
        requests.clear();
        {
            ScriptedDialogs dialogs;
            if (!c.message.isEmpty())
                dialogs.answer(c.answer ? c.answer : MrOk);
            enter(f, kA, 5);
            EXPECT_EQ(messages(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        }
        EXPECT_EQ(lines(f), c.lines);
        ASSERT_EQ(requests.size(), 1u);
        const bool changing = c.lines.size() == 1;
        EXPECT_EQ(requests[0].qty, changing ? 2 : 0) << "the dialog shows the line it changes";
        EXPECT_EQ(requests[0].recordId > 0, changing);
        EXPECT_EQ(requests[0].unitValue, raw(1000));
    }
}

// A pasted "code#3" adds three units, summed into the line of the same warehouse and item; a typed "#"
// never reaches the box.
TEST_P(U_FZTest, APastedCodeWithItsCountIsSummedIntoTheLine)
{
    documents::TF_FZ& f = openFz();
    enter(f, kA + u"#3"_s, 0);
    EXPECT_EQ(lines(f), QStringList{kA + u"|3|1000"_s});
    enter(f, kA + u"#3"_s, 0);
    enter(f, kB + u"#"_s, 0);
    EXPECT_EQ(lines(f), (QStringList{kA + u"|6|1000"_s, kB + u"|1|2000"_s}));
    EXPECT_TRUE(requests.empty()) << "no line dialog for a code with its count";

    f.Ed_LockUpKala->setText(u"12"_s);
    QKeyEvent hash(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ShiftModifier, u"#"_s);
    QCoreApplication::sendEvent(f.Ed_LockUpKala, &hash);
    EXPECT_EQ(f.Ed_LockUpKala->text(), u"12"_s);
}

// Two lines issued with Ctrl+S: the message names the invoice and note numbers, the stock falls, and a fresh
// invoice follows with the default account, the same expense centre, the only warehouse and the next number.
TEST_P(U_FZTest, AnIssueWritesTheInvoiceAndStartsAFreshOne)
{
    CurrentUserCode = u"5000"_s;
    documents::TF_FZ& f = openFz(SFz_Zayeat);
    f.show();
    f.LookupMH->setCurrentIndex(f.LookupMH->findData(u"C1"_s));
    enter(f, kA, 2);
    enter(f, kB, 1);
    f.cxTextEdit1->setText(u"انباردار"_s);
    f.cxTextEdit2->setText(u"شکستگي"_s);
    const qint64 firstTmp = f.Tmp_FzID;
    const qint64 notes = count(u"SELECT MAX(NuGhabz) FROM H_Ghabz"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::sendEvent(&f, &ctrlS);
        EXPECT_EQ(messages(dialogs),
                  QStringList{u"فاکتور ضايعات مورد نظر به درستي صادر شد\nشماره فاکتور = 1\nشماره "
                              u"حواله از انبار  =  %1"_s.arg(notes + 1)});
    }
    EXPECT_EQ(scalar(u"SELECT Mojodi FROM Inventory WHERE K_Code = :K"_s, {{u"K"_s, kA}}).toDouble(), 18);
    EXPECT_EQ(scalar(u"SELECT Mojodi FROM Inventory WHERE K_Code = :K"_s, {{u"K"_s, kB}}).toDouble(), 19);
    EXPECT_EQ(scalar(uR"sql(SELECT Fz_Kind || '|' || ExC_Code || '|' || Note || '|' || Acc_Hazineh FROM H_FZ
        WHERE NuFZ = 1)sql"_s)
                  .toString(),
              u"2|C1|شکستگي|60010003"_s);
    EXPECT_EQ(
        scalar(u"SELECT SenderName FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, notes + 1}}).toString(),
        u"انباردار"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(firstTmp)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UsersActivity"_s), 1);
    // The next invoice.
    EXPECT_NE(f.Tmp_FzID, firstTmp);
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(f.Ed_NuFactor->text(), u"2"_s);
    EXPECT_EQ(f.cxTextEdit3->text(), u"هزينه ضايعات کالا"_s);
    EXPECT_TRUE(f.AccCode.isEmpty());
    EXPECT_EQ(f.LookupMH->currentData().toString(), u"C1"_s);
    EXPECT_EQ(f.cxLookupAnbar->currentData().toString(), u"100"_s);
    EXPECT_TRUE(f.cxTextEdit1->text().isEmpty());
    CurrentUserCode.clear();
}

// The connection cut as the issue commits, or just before, the connection's handler not sending it again:
// an invoice that stands is told as issued with its number, then the usual message and a fresh invoice; one
// that does not is told so and kept to be issued again.
TEST_P(U_FZTest, AnIssueWhoseAnswerWasLostIsToldAsItStands)
{
    documents::TF_FZ& f = openFz(SFz_Zayeat);
    f.show();
    enter(f, kA, 2);
    TMSConnection& year = ActiveYearConnection();
    const auto handler = year.OnConnectionLost;
    year.OnConnectionLost = [](TMSConnection&, engine::Phase, RetryMode& mode) { mode = RetryMode::Raise; };
    const qint64 tmp = f.Tmp_FzID;
    {
        testsupport::LostCommit cutter(false);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.IssueExpenseInvoice(false, 0));
        EXPECT_TRUE(cutter.happened());
        EXPECT_EQ(messages(dialogs), QStringList{editbilltest::normalised(
                                         LostIssueText({TmpOutcome::State::Temporary}, u"فاکتور ضایعات"_s))});
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ"_s), 0);
    EXPECT_EQ(f.Tmp_FzID, tmp) << "kept to be issued again";
    EXPECT_EQ(f.lineCount(), 1);
    const qint64 notes = count(u"SELECT MAX(NuGhabz) FROM H_Ghabz"_s);
    {
        testsupport::LostCommit cutter(true);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        EXPECT_TRUE(f.IssueExpenseInvoice(false, 0));
        EXPECT_TRUE(cutter.happened());
        EXPECT_EQ(messages(dialogs),
                  (QStringList{editbilltest::normalised(
                                   LostIssueText({TmpOutcome::State::Issued, 0, u"1"_s}, u"فاکتور ضایعات"_s)),
                               u"فاکتور ضايعات مورد نظر به درستي صادر شد\nشماره فاکتور = 1\nشماره "
                               u"حواله از انبار  =  %1"_s.arg(notes + 1)}));
    }
    year.OnConnectionLost = handler;
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ"_s), 1);
    // The usual steps: the next invoice.
    EXPECT_NE(f.Tmp_FzID, tmp);
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(f.Ed_NuFactor->text(), u"2"_s);
}

// The server's refusals as the form tells them: a taken number proposes the next; a voucher that does not
// exist; a value the form does not list is the kind's failure, never an issue.
TEST_P(U_FZTest, RefusalsAreToldAndLeaveTheInvoice)
{
    exec(uR"sql(INSERT INTO H_FZ (Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, SumPrice, FZ_Date, FZ_ShDate, Nu_Havaleh)
        VALUES (1, 5, 1, '60010002', 0, '2024-05-01 00:00:00', '1403/02/12', 0))sql"_s);
    documents::TF_FZ& f = openFz(SFz_Masraf);
    f.show();
    enter(f, kA, 2);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        qint64 voucher;
        QString text;
    };
    const Case cases[] = {
        {"the number taken", [&] { f.Ed_NuFactor->setText(u"5"_s); }, 0,
         u"شماره فاکتور هزينه نمودن کالا تکراري است. لطفا\" شماره ديگري انتخاب نماييد\nشماره پيشنهادي سيستم :  6"_s},
        {"no such voucher", [&] { f.Ed_NuFactor->setText(u"7"_s); }, 999,
         u"شماره سند پيشنهاد شده نامعتبر است و سندي با اين شماره وجود ندارد"_s},
        {"an unknown expense centre",
         [&] {
             f.LookupMH->addItem(u"?"_s, u"ZZ"_s);
             f.LookupMH->setCurrentIndex(f.LookupMH->count() - 1);
         },
         0, u"خطا در هنگام صدور فاکتور مصرف کالا"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.IssueExpenseInvoice(false, c.voucher));
        EXPECT_EQ(messages(dialogs), QStringList{c.text});
        EXPECT_EQ(f.lineCount(), 1);
    }
    EXPECT_EQ(f.Ed_NuFactor->text(), u"7"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ"_s), 1);
}

// Closing with lines asks; No keeps the form, its lines and temporary rows (and the idle lock away); Yes
// deletes the temporary invoice. The idle lock closes without a question.
TEST_P(U_FZTest, ClosingWithLinesAsksAndNoKeepsEverything)
{
    TFDM2 dm2;
    FDM2 = &dm2;
    struct Restore {
        ~Restore() { FDM2 = nullptr; }
    } restore;
    documents::TF_FZ& f = openFz();
    f.show();
    enter(f, kA, 2);
    const qint64 tmp = f.Tmp_FzID;
    FDM2->CanBeLock = true;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        EXPECT_FALSE(f.close());
        EXPECT_EQ(messages(dialogs),
                  QStringList{u"سند شما ذخيره نشده. مايل هستيد بدون ذخيره اطلاعات از اين قسمت خارج شويد؟"_s});
    }
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(FDM2->CanBeLock);
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = %1"_s.arg(tmp)), 1);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        EXPECT_TRUE(f.close());
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(tmp)), 0);

    documents::TF_FZ& locked = openFz();
    locked.show();
    enter(locked, kA, 1);
    const qint64 kept = locked.Tmp_FzID;
    FDM2->AutoLock = true;
    EXPECT_TRUE(locked.close());
    FDM2->AutoLock = false;
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = %1"_s.arg(kept)), 1)
        << "the idle lock leaves the rows for the next start's clean-up";
}

// The description completes from the kind's stored descriptions (Defined_Value kind 11, internal use Typ 1):
// a typed beginning takes the longer text with the added part selected; "-" after a number takes the
// description of that number; a waste invoice reads its own list.
TEST_P(U_FZTest, TheDescriptionCompletesFromTheKindsStoredDescriptions)
{
    TFDM2 dm2;
    FDM2 = &dm2;
    struct Restore {
        ~Restore() { FDM2 = nullptr; }
    } restore;
    dm2.MsDefinedValue->setConnection(FDM1->MSConnection1);
    for (const auto& [num, note, typ] :
         {std::tuple{1, u"مصرف آبدارخانه"_s, 1}, {2, u"مصرف دفتر"_s, 1}, {1, u"مصرف شکسته"_s, 3}})
        exec(u"INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (:N, :T, 11, :Y)"_s,
             {{u"N"_s, num}, {u"T"_s, note}, {u"Y"_s, typ}});
    documents::TF_FZ& f = openFz(SFz_Masraf);
    f.cxTextEdit2->setText(u"مصرف آ"_s);
    f.descriptionEdited(f.cxTextEdit2->text());
    EXPECT_EQ(f.cxTextEdit2->text(), u"مصرف آبدارخانه"_s);
    EXPECT_EQ(f.cxTextEdit2->selectedText(), u"بدارخانه"_s);
    f.cxTextEdit2->setText(u"2"_s);
    EXPECT_TRUE(f.descriptionKey(Qt::Key_Minus));
    EXPECT_EQ(f.cxTextEdit2->text(), u"مصرف دفتر"_s);

    documents::TF_FZ& waste = openFz(SFz_Zayeat);
    waste.cxTextEdit2->setText(u"1"_s);
    EXPECT_TRUE(waste.descriptionKey(Qt::Key_Minus));
    EXPECT_EQ(waste.cxTextEdit2->text(), u"مصرف شکسته"_s);
}

// The account picker is only for a group that may change the counter-party; the account it gives is the one
// the issue charges.
TEST_P(U_FZTest, TheChosenExpenseAccountIsCharged)
{
    EXPECT_TRUE(openFz().SpeedButton2->isHidden());
    GroupWorkFlags = static_cast<std::uint8_t>(GroupWorkFlag::GW_CanChangeTarafFactor);
    AccountPickerHook.publish([](const AccountPickRequest&, AccountPickAnswer& a) {
        a.chosen = true;
        a.accCode = u"60010004"_s;
        a.accName = u"هزينه کسري کالا"_s;
    });
    struct Withdraw {
        ~Withdraw() { AccountPickerHook.withdraw(); }
    } withdraw;
    documents::TF_FZ& f = openFz();
    EXPECT_FALSE(f.SpeedButton2->isHidden());
    f.pickAccount();
    EXPECT_EQ(f.AccCode, u"60010004"_s);
    EXPECT_EQ(f.cxTextEdit3->text(), u"هزينه کسري کالا"_s);
    enter(f, kB, 1);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.IssueExpenseInvoice(false, 0)) << messages(dialogs).join(u" | "_s).toStdString();
    EXPECT_EQ(scalar(u"SELECT Acc_Hazineh FROM H_FZ WHERE NuFZ = 1"_s).toString(), u"60010004"_s);
    EXPECT_TRUE(f.AccCode.isEmpty()) << "the next invoice starts on the default account";
}

// A letter typed into the search box opens the goods picker with it (the letter itself is not typed), as F2
// does without one; the chosen goods goes through the line dialog. F4 changes the current line at the value
// of its new quantity; F3 deletes it after the question.
TEST_P(U_FZTest, ThePickerAddsAndTheToolbarChangesAndDeletesALine)
{
    QStringList typed;
    GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
        typed << r.firstTyped;
        EXPECT_EQ(r.kind, F_kind::FK_GhabzAnbar);
        if (!r.list || !r.list->locate(u"K_Code"_s, kB))
            return GoodsPickResult::Cancelled;
        return GoodsPickResult::Chosen;
    });
    struct Withdraw {
        ~Withdraw() { GoodsPickerHook.withdraw(); }
    } withdraw;
    CoOptions.RepeatedItemAction = 0; // "A": the same goods twice
    documents::TF_FZ& f = openFz();
    ScriptedDialogs dialogs;
    nextQty = 4;
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"م"_s);
    QCoreApplication::sendEvent(f.Ed_LockUpKala, &letter);
    EXPECT_TRUE(f.Ed_LockUpKala->text().isEmpty());
    nextQty = 1;
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &f2);
    EXPECT_EQ(typed, (QStringList{u"م"_s, QString()}));
    ASSERT_EQ(lines(f), (QStringList{kB + u"|4|2000"_s, kB + u"|1|2000"_s}));
    EXPECT_EQ(requests.front().kName, u"ماست"_s);
    EXPECT_EQ(requests.front().anbarName.left(3), u"100"_s);

    // F4 on the first line: its quantity and value follow the dialog.
    exec(u"UPDATE TmpDFactor SET Price = :P WHERE Id = :T"_s, {{u"P"_s, raw(777)}, {u"T"_s, f.Tmp_FzID}});
    f.selectLine(0);
    nextQty = 6;
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &f4);
    EXPECT_EQ(lines(f), (QStringList{kB + u"|6|2000"_s, kB + u"|1|777"_s}));
    EXPECT_EQ(requests.back().qty, 4) << "the dialog starts from the line";
    dialogs.answer(MrYes);
    f.selectLine(1);
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &f3);
    EXPECT_EQ(messages(dialogs), QStringList{u"آيا مطمئن به حذف اين کالا هستيد؟"_s});
    EXPECT_EQ(lines(f), QStringList{kB + u"|6|2000"_s});
    EXPECT_EQ(f.Label16->text(), u"1"_s);
}

// The batches the line dialog chose for a new line wait under the item and go to the line once it exists;
// an item without batches attaches nothing.
TEST_P(U_FZTest, TheChosenBatchesJoinTheNewLine)
{
    exec(u"UPDATE KalaId SET Exp_Flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    ExpenseLineDialogHook.publish([this](const ExpenseLineRequest& r) {
        requests.push_back(r);
        if (r.expiry) {
            engine::Transaction t(*y->year);
            exec(
                uR"sql(INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty)
                VALUES (:Id, :H, 0, :A, :K, 'L1', 2))sql"_s,
                {{u"Id"_s, server::invoices::newSubRowId(*y->year, server::invoices::SubRow::Exp)},
                 {u"H"_s, r.tmpId},
                 {u"A"_s, r.aCode},
                 {u"K"_s, r.kCode}});
            t.commit();
        }
        ExpenseLineAnswer a;
        a.confirmed = true;
        a.qty = 2;
        return a;
    });
    documents::TF_FZ& f = openFz();
    enter(f, kA, 2);
    enter(f, kB, 2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].expiry);
    EXPECT_TRUE(requests[1].expiry);
    EXPECT_EQ(scalar(uR"sql(SELECT E.TmpDetail_RowId = D.RowID FROM Tmp_Exp E JOIN TmpDFactor D
        ON D.Id = E.TmpHeader_id AND D.K_Code = E.K_Code WHERE E.TmpHeader_id = :T)sql"_s,
                     {{u"T"_s, f.Tmp_FzID}})
                  .toInt(),
              1);
}

// The main form's expense actions test the kind's default expense account through the registry.
TEST_P(U_FZTest, TheMainFormsChecksAreTheKindsDefaultAccounts)
{
    for (const char* check : {"CheckInternalUseAccount", "CheckWasteAccount", "CheckShortageAccount"}) {
        SCOPED_TRACE(check);
        ASSERT_TRUE(IsFormOperationRegistered(QLatin1String(check)));
        EXPECT_TRUE(CallFormOperation(QLatin1String(check)).toBool());
    }
    exec(u"UPDATE AutoHesab SET Acc_Zayeat_Hazineh = NULL"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(CallFormOperation(u"CheckWasteAccount"_s).toBool());
    ASSERT_EQ(messages(dialogs).size(), 1u);
    EXPECT_TRUE(messages(dialogs)[0].contains(u"هزينه ضايعات کالا"_s));
}

OUTLET_ON_FORM_ENGINES(U_FZTest);
