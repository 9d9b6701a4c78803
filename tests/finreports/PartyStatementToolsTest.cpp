// The party statement's marks and tools: the question on unsaved ticks before a rebuild, bulk marking in
// one call that supersedes the ticks, another year's statement, the selected rows' sums, the SMS text
// and its sending, the mobile rule and the amounts handed to the due-date averaging.
#include "accounts/AccountsFormFixture.h"
#include "sms/SmsService.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "core/ui/StatusPanel.h"
#include "finreports/PartyStatementTabs.h"
#include "finreports/PartyStatementTools.h"
#include "finreports/URepSoratHesabGuys.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace statement_tools_test
{

// The first three tests pass hand-made rows to the SMS and averaging functions. The rest open the
// real form on seeded ledger lines and compare what the grid shows with what the database stores.
// A fixture supplies the global rights and data module the form reads, so a test must raise a
// right before it builds the form. Sending, averaging and the status panel are replaced by
// recorders. Shown dialogs pile up through a test until they are cleared, and answers are queued
// before the action that asks.
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;
const QString kSaleAccount = u"1001000100001"_s;
const QString kQuestion = u"شما تغییراتی در ستون چک داده اید آیا مایل به ذخیره آن هستید ؟"_s;

// The text must be a number the parser accepts, since the result is dereferenced at once.
Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(PartyStatementSms, TheTemplateIsFilledCharacterByCharacter)
{
    // Filled by position: party name, date, movement lines, balance, company and telephone. The
    // lines already end in a carriage return.
    StatementSmsValues v{u"X"_s, u"1404/02/01"_s, u"L1\rL2\r"_s, u"2500"_s, u"شرکت"_s, u"021"_s};
    // The breaks come from the fields and not from the template: Note, CoName and CoTel start with
    // a carriage return while GName adds none. So {GName}{Note} gives X, a break and then L1, but
    // "{GName} " gives just X and the blank.
    const struct {
        const char* what;
        const char* smsTemplate;
        QString text;
    } cases[] = {
        {"name, lines and balance", "{GName}{Note}{Mandeh}", u"X\rL1\rL2\r2500"_s},
        {"the mark and an unknown name vanish", "a{Tash}b{Foo}c", u"abc"_s},
        {"company and telephone on their own lines", "{CoName}{CoTel} {Tarikh}", u"\rشرکت\r021 1404/02/01"_s},
        {"an unclosed brace is copied as written", "x {GName} {Mandeh", u"x X {Mandeh"_s},
        {"empty braces", "a{}b", u"ab"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FillStatementSmsText(QString::fromUtf8(c.smsTemplate), v), c.text);
    }
}

TEST(PartyStatementSms, TheLinesWalkBackFromTheCurrentRowAndFewerRowsGiveFewerLines)
{
    // Oldest row first, as in the grid. The second argument of the calls below is the index of the
    // current row.
    const QVector<StatementSmsRow> rows{{money("1000"), money("0"), u"1402/05/03"_s},
                                        {money("0"), money("250.5"), u"1402/05/04"_s},
                                        {money("700"), money("700"), u"1402/05/05"_s},
                                        {money("1200000"), money("0"), u"1402/05/06"_s}};
    // Starting at index 3, the three newest rows are numbered 1 to 3 and the row of 1000 is left
    // out. A plus marks a debit and a minus a credit, so the row with 700 on both sides reads
    // 700-.
    EXPECT_EQ(StatementSmsLines(rows, 3),
              u"1- (1200000+ 1402/05/06)\r2- (700- 1402/05/05)\r3- (250.5- 1402/05/04)\r"_s)
        << "no thousands separators; equal sides take the credit";
    EXPECT_EQ(StatementSmsLines(rows.mid(0, 1), 0), u"1- (1000+ 1402/05/03)\r"_s);
    EXPECT_EQ(StatementSmsLines(rows.mid(0, 2), 1), u"1- (250.5- 1402/05/04)\r2- (1000+ 1402/05/03)\r"_s);
    // No rows with current row 0 must give an empty text and not try to read row 0.
    EXPECT_EQ(StatementSmsLines({}, 0), QString());
}

TEST(PartyStatementAveraging, OnlyTheNonZeroAmountsOfTheKindGoInSelectionOrder)
{
    // The dates are out of order on purpose: the debits must come back as 1404/01/03 and then
    // 1404/01/01, as selected and not sorted.
    const QVector<StatementSmsRow> selected{{money("0"), money("200"), u"1404/01/02"_s},
                                            {money("500"), money("0"), u"1404/01/03"_s},
                                            {money("1000"), money("0"), u"1404/01/01"_s}};
    // Kind 0 takes the debit side and kind 1 the credit side; a row with 0 on the chosen side is
    // skipped.
    const QVector<DueAmount> debit = AveragingAmounts(selected, 0);
    ASSERT_EQ(debit.size(), 2);
    EXPECT_EQ(debit[0].date, u"1404/01/03"_s);
    EXPECT_EQ(debit[1].amount, money("1000"));
    const QVector<DueAmount> credit = AveragingAmounts(selected, 1);
    ASSERT_EQ(credit.size(), 1);
    EXPECT_EQ(credit[0].amount, money("200"));
}

// Prepares the globals the form depends on and holds the helpers for ticking, selecting and
// pressing keys. Each test adds its own ledger lines, because SetUp creates the party without any.
class PartyStatementToolsTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        // The SMS service's mobile rule, which the form puts every number to.
        sms::registerMobileNumberCheck();
        // Starts every test without rights, so one that needs the marking right has to grant it
        // itself.
        CurrentAccess = TAccess();
        dm0 = std::make_unique<TFDM0>();
        dm0->ThisYearIsActive = true;
        dm0->Co_Name = u"فروشگاه"_s;
        // The global is a plain pointer; the fixture member keeps the ownership.
        FDM0 = dm0.get();
        setStatementHeadings(db(), kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(db(), u"10"_s, u"بازرگاني نمونه"_s, {{kSaleAccount, kDebtors}});
    }
    void TearDown() override
    {
        // Two of these are registered by individual tests with references to their local
        // variables, so they must not outlive the test. Names that a test never registered are
        // passed here too.
        for (const QString& name :
             {kSendSingleSmsOperation, kCheckMobileNumberOperation, kAveragingFormOperation})
            UnregisterForm(name);
        StatusPanelHook.withdraw();
        CurrentAccess = TAccess();
        // The global is cleared before the module is destroyed, so that it never points to a dead
        // object.
        FDM0 = nullptr;
        dm0.reset();
        AccountsFormFixture::TearDown();
    }
    // `count` lines on consecutive days from 1404/01/12 (2025-04-01), debits of 1, 2, 3 ...
    QVector<qint64> addLines(int count)
    {
        QVector<qint64> ids;
        // The dates repeat after 30 days while the numbers and amounts go on: with 100 lines, the
        // 1st, 31st, 61st and 91st all fall on 2025-04-01. The ids are returned so that a test can
        // delete a particular line.
        for (int i = 0; i < count; ++i)
            ids << addStatementLine(db(), i + 1, QDate(2025, 4, 1).addDays(i % 30), kSaleAccount,
                                    qint64(i + 1) * 1'0000, 0);
        return ids;
    }
    // Opens the party's statement from the first seeded day to 1404/12/29. Rights and ledger lines
    // must be in place before the call.
    std::unique_ptr<TFRepSoratHesabGugs> statement()
    {
        auto f = std::make_unique<TFRepSoratHesabGugs>(&conn, u"5001"_s);
        f->resize(1100, 750);
        f->show();
        f->OpenStatement(u"10"_s, u"بازرگاني نمونه"_s, u"1404/01/12"_s, u"1404/12/29"_s);
        return f;
    }
    // Ticks through the model's check state on column 0, the route a grid's check box takes. The
    // ASSERT leaves this helper alone, not the calling test.
    static void tick(TFRepSoratHesabGugs& f, int row, bool on)
    {
        ASSERT_TRUE(
            f.rows().setData(f.rows().index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    // Counts the marks stored in the active database, which may differ from the ticks on screen.
    qint64 marked() { return scalar(u"SELECT COUNT(*) FROM Sanad WHERE RecVerify = 1"_s); }
    // Clears first, because Select adds to what is already selected; the Rows flag extends each
    // index to its whole row.
    static void select(TFRepSoratHesabGugs& f, std::initializer_list<int> rows)
    {
        f.cxGrid1->selectionModel()->clearSelection();
        for (int r : rows)
            f.cxGrid1->selectionModel()->select(f.rows().index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // A key of the form, as its shortcut runs it.
    static void pressShortcut(QWidget& form, const QString& key)
    {
        // The signal is emitted directly, so the window needs no keyboard focus. Counting the
        // matches makes the test fail both when the key is missing and when two shortcuts claim
        // it.
        int found = 0;
        for (QShortcut* s : form.findChildren<QShortcut*>())
            if (s->key() == QKeySequence(key)) {
                ++found;
                emit s->activated();
            }
        EXPECT_EQ(found, 1) << key.toStdString();
    }

    // Lives for the whole test, so texts(dialogs) returns everything shown since the start or the
    // last clearShown().
    testsupport::ScriptedDialogs dialogs;
    // Owns the object that FDM0 points to between SetUp and TearDown.
    std::unique_ptr<TFDM0> dm0;
};

TEST_P(PartyStatementToolsTest, F5WithThreeTicksAsksNoKeepsTheOldMarksAndYesStoresThem)
{
    // Granted before the form exists; with the right, the switch is on and the tick column visible
    // from the start.
    CurrentAccess.F_VerifyHesab = true;
    addLines(5);
    auto f = statement();
    ASSERT_EQ(f->rows().rowCount(), 5);
    PartyStatementTabs& t = *f->Tabs;
    EXPECT_TRUE(t.cxCheckBox1->isChecked());
    EXPECT_FALSE(f->cxGrid1->isColumnHidden(0));
    EXPECT_FALSE(t.Button2->isEnabled());
    EXPECT_TRUE(t.Button3->isEnabled()) << "a statement is shown";
    for (int r : {0, 2, 4})
        tick(*f, r, true);
    EXPECT_TRUE(t.Button2->isEnabled()) << "ticks are unsaved";

    // No discards the three ticks: nothing reaches the table and the rows are read again from it.
    dialogs.answer(MrNo);
    f->Rebuild();
    EXPECT_EQ(texts(dialogs), QStringList{kQuestion});
    EXPECT_EQ(marked(), 0);
    EXPECT_FALSE(f->rows().checked(0, u"RecVerify"_s)) << "the rebuild shows the stored marks";
    EXPECT_FALSE(t.Button2->isEnabled());

    for (int r : {0, 2, 4})
        tick(*f, r, true);
    // Yes stores first and rereads afterwards, so the rebuilt rows already show 0, 2 and 4 as
    // marked.
    dialogs.answer(MrYes);
    f->Rebuild();
    EXPECT_EQ(marked(), 3);
    EXPECT_TRUE(f->rows().checked(2, u"RecVerify"_s));
    EXPECT_FALSE(f->rows().checked(1, u"RecVerify"_s));

    // The picker, printing and closing ask as well.
    dialogs.runner().clearShown();
    // Row 1 is ticked anew for each question. The No at the picker stores nothing, and the Yes on
    // closing raises the stored marks from 3 to 4.
    tick(*f, 1, true);
    dialogs.answer(MrNo);
    f->SelectGuys();
    tick(*f, 1, true);
    dialogs.answer(MrYes);
    f->close();
    EXPECT_EQ(texts(dialogs), (QStringList{kQuestion, kQuestion}));
    EXPECT_EQ(marked(), 4);
}

TEST_P(PartyStatementToolsTest, MarkAllOverAHundredRowsIsOneCallThatKeepsTheCursorAndFailsWhole)
{
    CurrentAccess.F_VerifyHesab = true;
    const QVector<qint64> ids = addLines(100);
    auto f = statement();
    ASSERT_EQ(f->rows().rowCount(), 100);
    PartyStatementTabs& t = *f->Tabs;
    f->cxGrid1->setCurrentIndex(f->rows().index(57, 3));
    // The line's id is remembered instead of the row number, so the check still holds if the rows
    // are read again.
    const qint64 line = f->rows().value(57, u"SRecID"_s).toLongLong();
    tick(*f, 3, true); // superseded by the bulk marking
    t.BulkMark[0]->setChecked(true);
    // Choosing the bulk mark stores at once; there is no separate save.
    EXPECT_EQ(marked(), 100);
    EXPECT_EQ(texts(dialogs), QStringList()) << "the bulk marking asks nothing";
    EXPECT_EQ(f->rows().value(f->cxGrid1->currentIndex().row(), u"SRecID"_s).toLongLong(), line);
    // The earlier tick on row 3 must not stay pending, or the F5 below would ask about it.
    EXPECT_FALSE(f->rows().hasTicks());

    // F5 after the bulk marking keeps it.
    f->Rebuild();
    EXPECT_EQ(marked(), 100);
    EXPECT_TRUE(f->rows().checked(99, u"RecVerify"_s));

    // A line gone meanwhile: nothing is stored and the cursor stays.
    f->cxGrid1->setCurrentIndex(f->rows().index(57, 3));
    // The grid still holds all 100 lines, so the next bulk call includes one that no longer
    // exists.
    db().exec(uR"sql(DELETE FROM Sanad WHERE ID = :Id)sql"_s, {{u"Id"_s, ids[10]}});
    dialogs.answer(MrOk);
    t.BulkMark[1]->setChecked(true);
    // 99 lines are left and all keep their mark; clearing some before the failure would give a
    // smaller count.
    EXPECT_EQ(marked(), 99) << "all or nothing";
    EXPECT_EQ(texts(dialogs).size(), 1);
    EXPECT_EQ(f->rows().value(f->cxGrid1->currentIndex().row(), u"SRecID"_s).toLongLong(), line);
}

TEST_P(PartyStatementToolsTest, TheSwitchNeedsTheRightAndAnEarlierYearsStatementMarksNothing)
{
    addLines(2);
    {
        auto f = statement();
        dialogs.answer(MrOk);
        // Without the right the attempt ends in the permission message, and the tick column and
        // its panel stay off.
        f->Tabs->cxCheckBox1->setChecked(true);
        EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
        EXPECT_TRUE(f->cxGrid1->isColumnHidden(0));
        EXPECT_FALSE(f->Tabs->PConfilit->isEnabled());
        // The model refuses the tick as well, so hiding the column is not the sole barrier.
        EXPECT_FALSE(f->rows().setData(f->rows().index(0, 0), Qt::Checked, Qt::CheckStateRole));
    }
    dialogs.runner().clearShown();
    CurrentAccess.F_VerifyHesab = true;
    inst->engine().createDatabase(u"Shop_1402"_s, engine::DatabaseKind::Year);
    {
        auto other = inst->connect(u"Shop_1402"_s);
        setStatementHeadings(*other, kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(*other, u"10"_s, u"بازرگاني نمونه"_s, {{kSaleAccount, kDebtors}});
        addStatementLine(*other, 1, QDate(2024, 5, 1), kSaleAccount, 7'0000, 0);
    }
    // Built by hand instead of through statement(), because the other year has to be opened before
    // the statement is read.
    auto f = std::make_unique<TFRepSoratHesabGugs>(&conn, u"5001"_s);
    // With the right the switch starts on, and checking a box that is already checked emits no
    // signal; turning it off first makes the later setChecked(true) a real change.
    f->Tabs->cxCheckBox1->setChecked(false);
    ASSERT_TRUE(f->openYearDatabase(inst->engine(), u"Shop_1402"_s, 2, u"1403/01/01"_s, u"1403/12/29"_s));
    f->show();
    f->OpenStatement(u"10"_s, u"بازرگاني نمونه"_s, u"1403/01/01"_s, u"1403/12/29"_s);
    ASSERT_EQ(f->rows().rowCount(), 1);
    f->Tabs->cxCheckBox1->setChecked(true);
    EXPECT_FALSE(f->Tabs->reconciling()) << "the switch does nothing in another year";
    EXPECT_TRUE(f->cxGrid1->isColumnHidden(0));
    // Called directly, past the switch, the save still refuses in another year. The count below
    // reads the active year's two lines, which must also stay unmarked.
    EXPECT_FALSE(f->Tabs->SaveVerifyStatus(true, true));
    EXPECT_EQ(marked(), 0);
    EXPECT_TRUE(texts(dialogs).isEmpty());
}

TEST_P(PartyStatementToolsTest, TheSelectedRowsAreSummedAndTheAveragingGetsTheirNonZeroAmounts)
{
    addStatementLine(db(), 1, QDate(2025, 4, 1), kSaleAccount, 1000'0000, 0);
    addStatementLine(db(), 2, QDate(2025, 4, 2), kSaleAccount, 0, 200'0000);
    addStatementLine(db(), 3, QDate(2025, 4, 3), kSaleAccount, 500'0000, 0);
    auto f = statement();
    ASSERT_EQ(f->rows().rowCount(), 3);
    select(*f, {0, 1, 2});
    // 1000 + 500 = 1,500 in debit against 200 in credit leaves 1,300.
    EXPECT_EQ(f->Tabs->SelectedBede->text(), u"1,500"_s);
    EXPECT_EQ(f->Tabs->SelectedBestan->text(), u"200"_s);
    EXPECT_EQ(f->Tabs->SelectedMande->text(), u"1,300"_s);

    // Ctrl+F7 and Ctrl+F8: the averaging form's cheque page gets the rows' amounts and computes.
    select(*f, {0, 1});
    QVariantList got;
    bool computed = false;
    // Receives the owner, a list of maps with a date and an amount, and the flag that asks for the
    // computation straight away.
    RegisterFormOperation(kAveragingFormOperation, [&](const QVariantList& a) {
        EXPECT_EQ(a.value(0).value<QObject*>(), f.get()) << "owned by the statement";
        got = a.value(1).toList();
        computed = a.value(2).toBool();
        return QVariant(true);
    });
    pressShortcut(*f, u"Ctrl+F7"_s);
    ASSERT_EQ(got.size(), 1) << "the zero debit is left out";
    EXPECT_TRUE(computed);
    EXPECT_EQ(got[0].toMap().value(u"DATE_CH"_s).toString(), u"1404/01/12"_s);
    EXPECT_EQ(got[0].toMap().value(u"PRICE_CH"_s).value<Currency>(), money("1000"));
    // The same two rows now give the credit of 200, and the row of 1000 is left out because its
    // credit is 0.
    pressShortcut(*f, u"Ctrl+F8"_s);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].toMap().value(u"PRICE_CH"_s).value<Currency>(), money("200"));
}

TEST_P(PartyStatementToolsTest, CtrlF10ShowsThePartysStatusPanel)
{
    auto f = statement();
    f->GuyEtebar = money("2500");
    std::vector<StatusPanelRequest> shown;
    // Records the request and returns an empty answer in place of opening the panel.
    StatusPanelHook.publish([&shown](const StatusPanelRequest& r) {
        shown.push_back(r);
        return StatusPanelAnswer{};
    });
    pressShortcut(*f, u"Ctrl+F10"_s);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].page, StatusPanelPage::Party);
    EXPECT_EQ(shown[0].party.code, u"10"_s);
    EXPECT_EQ(shown[0].party.name, f->Label4->text());
    // The credit goes over as text with two decimals and no thousands separator.
    EXPECT_EQ(shown[0].party.credit, u"2500.00"_s);
    EXPECT_EQ(shown[0].owner, f.get());
}

TEST_P(PartyStatementToolsTest, TheSmsCarriesTheLastMovementsAndTheBalanceToTheMobile)
{
    addStatementLine(db(), 1, QDate(2025, 4, 1), kSaleAccount, 1000'0000, 0);
    addStatementLine(db(), 2, QDate(2025, 4, 2), kSaleAccount, 2000'0000, 0);
    addStatementLine(db(), 3, QDate(2025, 4, 3), kSaleAccount, 0, 500'0000);
    // The options row exists but has no template yet, which leads the first attempt to its message
    // instead of a send.
    db().exec(u"INSERT INTO Options_SMS_AutoSend (F_Fo_AutoSend) VALUES (0)"_s);
    QStringList sent;
    // Joins number and text with a bar, so that one comparison covers both.
    RegisterFormOperation(kSendSingleSmsOperation, [&sent](const QVariantList& a) {
        sent << a.value(0).toString() + u"|"_s + a.value(1).toString();
        return QVariant(true);
    });
    auto f = statement();
    ASSERT_EQ(f->rows().rowCount(), 3);
    // Set after the statement has been opened, directly on the form, since the seeded party is
    // given no mobile here.
    f->GMobile = u"09121234567"_s;
    f->GPrintName = u"X"_s;
    dialogs.answer(MrOk);
    f->Tabs->SendStatementSms();
    EXPECT_EQ(texts(dialogs), QStringList{u"هيچ الگويي براي ارسال پيامک تعريف نشده است."_s});
    db().exec(u"UPDATE Options_SMS_AutoSend SET Rpt_BillGuys_SmsText = '{GName}{Note}{Mandeh}{Tash}{Foo}'"_s);
    dialogs.runner().clearShown();
    dialogs.answer(MrOk);
    f->Tabs->SendStatementSms();
    ASSERT_EQ(sent.size(), 1);
    // The newest movement comes first: the credit of 500, then the debits of 2000 and 1000, and
    // the balance 1000 + 2000 - 500 = 2500. Tash and Foo leave no trace.
    EXPECT_EQ(sent[0],
              u"09121234567|X\r1- (500- 1404/01/14)\r2- (2000+ 1404/01/13)\r3- (1000+ 1404/01/12)\r2500"_s);
    EXPECT_EQ(texts(dialogs), QStringList{u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s});

    // An empty mobile sends nothing and says nothing; a malformed one is named.
    sent.clear();
    dialogs.runner().clearShown();
    f->GMobile.clear();
    f->Tabs->SendStatementSms();
    // Eleven digits as before, but starting with 19 instead of 09, so the mobile rule rejects it
    // and the message quotes the number.
    f->GMobile = u"19121234567"_s;
    dialogs.answer(MrOk);
    f->Tabs->SendStatementSms();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(texts(dialogs), QStringList{u"شماره موبايل 19121234567 صحيح نمي باشد."_s});
}

TEST_P(PartyStatementToolsTest, TheReturnedChequesTabListsThePartysChequesOfEveryDate)
{
    addLines(2);
    // Bounced cheques of the party long before the range and within it, one in hand, another payer's.
    for (const auto& [status, day, payer, rials] :
         {std::tuple{2, u"2023-06-01 00:00:00"_s, kSaleAccount, 40},
          std::tuple{2, u"2025-04-02 00:00:00"_s, kSaleAccount, 60},
          std::tuple{0, u"2025-04-02 00:00:00"_s, kSaleAccount, 70},
          std::tuple{2, u"2025-04-02 00:00:00"_s, kCreditors, 80}}) {
        // Prices are stored in raw units, ten thousand to one, hence the factor here and in the
        // expectations.
        db().exec(
            uR"sql(INSERT INTO Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_Price, Ch_SeAcc)
                         VALUES (0, :S, 1, 'N', :D, :P, :A))sql"_s,
            {{u"S"_s, status}, {u"D"_s, day}, {u"P"_s, rials * 10000}, {u"A"_s, payer}});
        // The chain takes the row's own id, which is known only after the insert; the NULL
        // condition leaves cheques from earlier rounds alone.
        db().exec(uR"sql(UPDATE Cheqe SET Ch_Chain = Ch_AutoId WHERE Ch_Chain IS NULL)sql"_s);
    }
    auto f = statement();
    const ReportRows& cheques = f->Tabs->MSChReturn();
    // 40 and 60 remain: status 2 and paid from the party's account. 70 has status 0 and 80 another
    // payer. 40 is dated 2023, before the statement's range, so the range must not limit this
    // list.
    ASSERT_EQ(cheques.rowCount(), 2);
    EXPECT_EQ(cheques.value(0, u"Ch_Price"_s).toLongLong(), 40 * 10000);
    EXPECT_EQ(cheques.value(1, u"Ch_Price"_s).toLongLong(), 60 * 10000);
}

// Instantiates the suite; without it the TEST_P bodies above would not run.
OUTLET_ON_FORM_ENGINES(PartyStatementToolsTest);

} // namespace statement_tools_test
