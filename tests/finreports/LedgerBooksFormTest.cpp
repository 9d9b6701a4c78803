// The four ledger books on the frame: the picker chains and their messages, opening at an account, the
// totals and their markers, the detail book's search, highlight and party statement, printing and the
// drill-down.
#include "accounts/AccountsFormFixture.h"

#include "core/access/UAccess.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "finreports/AccountPanel.h"
#include "finreports/ULedgerBooks.h"
#include "server/finreports/BookFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace
{

// Exposes the print job a book prepares.
class PrintProbe : public TFRepMoein
{
public:
    using TFRepMoein::TFRepMoein;
    // Lets preparePrint fill a local job and returns it, so the test can read the bindings without
    // a template or a printer.
    report::TemplatePrintJob job()
    {
        report::TemplatePrintJob j;
        preparePrint(j);
        return j;
    }
};

// Four vouchers move one detail account. Two fall before the usual range and leave 1000 − 400 =
// 600 debit; the two inside it bring the balance to 600 − 600 = 0 and then to 25 debit.
class LedgerBooksFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        // User 5005 may see the general account 1001 but none of its subsidiaries, which gives the
        // picker chain an empty second list.
        addUser(5005, u"1,1001"_s);
        addBookAccount(db(), u"1001000100001"_s, u"صندوق مرکزي"_s, 4, u"10010001"_s, u"0"_s);
        // Opening 1,000 debit and 400 credit; in the range a credit of 600 and a debit of 25.
        addBookVoucher(db(), 1, 1, u"2025-03-25"_s, u"1404/01/05"_s,
                       {{"1001000100001", "1000", nullptr, "آورده"}, {"30010001", nullptr, "1000"}});
        addBookVoucher(db(), 2, 2, u"2025-03-26"_s, u"1404/01/06"_s,
                       {{"30010001", "400", nullptr}, {"1001000100001", nullptr, "400", "برداشت"}});
        addBookVoucher(db(), 3, 3, u"2025-04-10"_s, u"1404/01/21"_s,
                       {{"1001000100001", nullptr, "600", "پرداخت اجاره"}, {"20010001", "600", nullptr}});
        addBookVoucher(db(), 4, 4, u"2025-04-12"_s, u"1404/01/23"_s,
                       {{"1001000100001", "25", nullptr, "فروش"}, {"40010001", nullptr, "25"}});
    }
    void TearDown() override
    {
        // The registered lambdas refer to variables local to a test, so they must not stay in the
        // registry after it.
        for (const char* op : {"OpenVoucherFromReport", "OpenPartyStatement"})
            UnregisterForm(QString::fromLatin1(op));
        CurrentAccess = TAccess();
        AccountsFormFixture::TearDown();
    }
    // Creates the book for levels 1 to 4 without a parent, so the unique_ptr is its only owner. It
    // is returned unshown because OpenAtAccount has to come before show in the tests that use it.
    std::unique_ptr<TLedgerBook> book(int level, const QString& user = u"5001"_s)
    {
        std::unique_ptr<TLedgerBook> b(createLedgerBook(level, &conn, user, nullptr));
        b->resize(1000, 700);
        return b;
    }
    // Gives the field of each row as text. Amount fields come out as raw integers and need
    // converting before they are compared.
    static QStringList column(const TLedgerBook& b, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < b.rows().rowCount(); ++r)
            out << b.rows().value(r, field).toString();
        return out;
    }
    // The default range takes in vouchers 3 and 4, dated 01/21 and 01/23, and leaves 1 and 2 to
    // the opening balance. A failed assertion in here only leaves this helper; the calling test
    // goes on.
    void confirmRange(TLedgerBook& b, const QString& from = u"1404/01/12"_s,
                      const QString& to = u"1404/02/10"_s)
    {
        b.AzEdit->setText(from);
        b.TaEdit->setText(to);
        ASSERT_TRUE(b.SearchOptionOk());
    }

    testsupport::ScriptedDialogs dialogs;
};

TEST_P(LedgerBooksFormTest, EachBookWalksItsPickerChainToTheDatePanel)
{
    // Levels 1 and 2 pick their account directly, while 3 and 4 start at the general account and
    // go down one level per pick. The account of the last pick is the one the book reports.
    const struct {
        int level;
        QStringList picks;  // the codes chosen, in order
        QList<int> levels;  // the picker level open before each pick
        QString reportCode; // the book's account afterwards
    } cases[] = {
        {1, {u"1"_s}, {1}, u"1"_s},
        {2, {u"1001"_s}, {2}, u"1001"_s},
        {3, {u"1001"_s, u"10010001"_s}, {2, 3}, u"10010001"_s},
        {4, {u"1001"_s, u"10010001"_s, u"1001000100001"_s}, {2, 3, 4}, u"1001000100001"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto b = book(c.level);
        b->show();
        for (int i = 0; i < c.picks.size(); ++i) {
            ASSERT_TRUE(b->P_code->isVisible());
            EXPECT_EQ(b->P_code->level(), c.levels[i]);
            // Typing the code narrows the list, and its first row is then made current and chosen.
            // The next picker level, or the date panel after the last pick, appears as a result of
            // select.
            b->P_code->SEdit3->setText(c.picks[i]);
            ASSERT_GE(b->P_code->rows()->rowCount(), 1);
            b->P_code->List->setCurrentIndex(b->P_code->rows()->index(0, 0));
            b->P_code->select();
        }
        EXPECT_FALSE(b->P_code->isVisible());
        EXPECT_TRUE(b->PSearchOption->isVisible());
        EXPECT_EQ(b->accountCode(), c.reportCode);
        // The subsidiary and detail books keep the general code chosen at the first step in the
        // label of level 2.
        if (c.level >= 3)
            EXPECT_EQ(b->codeLabel(2)->text(), u"1001"_s);
        confirmRange(*b);
        EXPECT_EQ(b->rows().rowCount(), 2) << "every level reaches the detail's two lines";
        EXPECT_EQ(b->periodCredit(), Currency::fromUnits(600));
    }
    // Checked once after the loop, so it covers all four chains: a completed chain shows no
    // message.
    EXPECT_TRUE(texts(dialogs).isEmpty());
}

TEST_P(LedgerBooksFormTest, AnEmptyPickerListShowsTheBooksMessageAndReturnsToTheTopPicker)
{
    // The first two users find the first list empty. User 5005 gets past the general account and
    // meets the empty list one step later, where the books of level 3 and 4 have different
    // messages.
    const struct {
        int level;
        QString user;
        QStringList picks;
        const char* message;
    } cases[] = {
        {1, u"8888"_s, {}, "کد ديگري انتخاب کنيد"},
        {2, u"5003"_s, {}, "کد ديگري انتخاب کنيد"},
        // A general whose subsidiaries the user may not see.
        {3, u"5005"_s, {u"1001"_s}, "کد کـــــــــــــــــــــل داراي معين نمي باشد. کد ديگري انتخاب کنيد"},
        {4, u"5005"_s, {u"1001"_s}, "لطفا\" کد ديگري انتخاب کنيد"},
    };
    // User 8888 has to exist before a book is opened in that name; its scope of 7 matches none of
    // the accounts at the first level.
    addUser(8888, u"7"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto b = book(c.level, c.user);
        b->show();
        for (const QString& pick : c.picks) {
            b->P_code->SEdit3->setText(pick);
            ASSERT_EQ(b->P_code->rows()->rowCount(), 1);
            b->P_code->select();
        }
        ASSERT_EQ(b->P_code->rows()->rowCount(), 0);
        dialogs.answer(MrOk);
        // Choosing from an empty list gives the message and goes back to the book's first picker,
        // so the user can take another branch and does not stay on a list without rows.
        b->P_code->select();
        EXPECT_EQ(texts(dialogs).last(), QString::fromUtf8(c.message));
        EXPECT_TRUE(b->P_code->isVisible());
        EXPECT_EQ(b->P_code->level(), b->ledger().topPicker);
        EXPECT_FALSE(b->PSearchOption->isVisible());
    }
}

TEST_P(LedgerBooksFormTest, OpeningAtAnAccountDerivesTheLabelsAboveAndComputesTheRange)
{
    const struct {
        int level;
        QString code;
        // Entry i belongs to level i + 2, which is why the label lookups below add 2.
        QStringList codes; // labels of levels 2..level (the general code first)
        QStringList names;
    } cases[] = {
        {2, u"1001"_s, {u"1001"_s}, {u"موجودي نقد و بانک"_s}},
        {3, u"10010001"_s, {u"1001"_s, u"10010001"_s}, {u"موجودي نقد و بانک"_s, u"صندوق ها"_s}},
        {4,
         u"1001000100001"_s,
         {u"1001"_s, u"10010001"_s, u"1001000100001"_s},
         {QString(), u"صندوق ها"_s, u"صندوق مرکزي"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto b = book(c.level);
        b->OpenAtAccount(c.code, u"1404/01/12"_s, u"1404/02/10"_s);
        // OpenAtAccount only stores the account and the dates; the lines are read when the book is
        // shown.
        EXPECT_EQ(b->rows().rowCount(), 0) << "waits for the showing";
        b->show();
        EXPECT_FALSE(b->P_code->isVisible());
        EXPECT_FALSE(b->PSearchOption->isVisible());
        EXPECT_EQ(b->AzLb->text(), u"1404/01/12"_s);
        EXPECT_EQ(b->TaLb->text(), u"1404/02/10"_s);
        for (int i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(b->codeLabel(i + 2)->text(), c.codes[i]);
            // The detail book has no name label for level 2. Its expected name is a null QString,
            // which marks the label as absent and not merely empty.
            if (b->nameLabel(i + 2))
                EXPECT_EQ(b->nameLabel(i + 2)->text(), c.names[i]);
            else
                EXPECT_TRUE(c.names[i].isNull()) << "the detail book shows the general code alone";
        }
        EXPECT_EQ(b->AccStatus, 0);
        ASSERT_EQ(b->rows().rowCount(), 2);
        EXPECT_EQ(column(*b, u"M_Num"_s), (QStringList{u"3"_s, u"4"_s}));
    }

    // Without dates the default range is reported.
    auto b = book(3);
    // Empty dates fall back to the accounting defaults. They are compared with the same function
    // the defaults come from, so the test does not depend on the day it runs.
    b->OpenAtAccount(u"10010001"_s, {}, {});
    b->show();
    const ReportDates defaults = defaultReportDates(ReportOptions::Accounting);
    EXPECT_EQ(b->AzLb->text(), defaults.from);
    EXPECT_EQ(b->TaLb->text(), defaults.to);
}

TEST_P(LedgerBooksFormTest, TheTotalsAndTheirMarkers)
{
    // The closing amount carries the opening along: 600 − 600 + 25 = 25. Its marker is taken from
    // the movement inside the range, 600 credit against 25 debit, and reads as zero when the range
    // has no lines. The range after all vouchers opens with 1000 − 400 − 600 + 25 = 25, and the
    // one before them with 0 and a marker for no opening.
    const struct {
        const char* name;
        QString from, to;
        QStringList balances, markers;
        const char *opening, *openingMarker, *closing, *closingMarker;
    } cases[] = {
        // Opening 1,000/400; a credit of 600 brings the line to 0 and "-"; the period's credit leads.
        {"a credit cancelling the opening",
         u"1404/01/12"_s,
         u"1404/01/21"_s,
         {u"0"_s},
         {u"-"_s},
         "600",
         "بد",
         "0",
         "بستانکار"},
        {"both lines",
         u"1404/01/12"_s,
         u"1404/02/10"_s,
         {u"0"_s, u"25"_s},
         {u"-"_s, u"بد"_s},
         "600",
         "بد",
         "25",
         "بستانکار"},
        {"lines only before the range", u"1404/03/01"_s, u"1404/03/31"_s, {}, {}, "25", "بد", "25", "صفر"},
        {"nothing before the range", u"1403/01/01"_s, u"1403/12/29"_s, {}, {}, "0", "ندارد", "0", "صفر"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = book(4);
        b->OpenAtAccount(u"1001000100001"_s, c.from, c.to);
        b->show();
        QStringList balances;
        // The balance column holds raw values, so each is turned into a Currency and printed
        // without decimals to match the expected text.
        for (const QString& m : column(*b, u"Mandeh"_s))
            balances << Currency::fromRaw(m.toLongLong()).toString(0);
        EXPECT_EQ(balances, c.balances);
        EXPECT_EQ(column(*b, u"Tash"_s), c.markers);
        EXPECT_EQ(b->EdMandehAzGhabl->text(), QString::fromLatin1(c.opening));
        EXPECT_EQ(b->Label10->text(), QString::fromUtf8(c.openingMarker));
        EXPECT_EQ(b->EdMandeh->text(), QString::fromLatin1(c.closing));
        EXPECT_EQ(b->Label22->text(), QString::fromUtf8(c.closingMarker));
    }
}

TEST_P(LedgerBooksFormTest, TheDetailBooksSearchHighlightAndItsPanelClearing)
{
    auto b = book(4);
    b->OpenAtAccount(u"1001000100001"_s, u"1404/01/12"_s, u"1404/02/10"_s);
    b->show();
    // Status 0 (a debit account): the credit-balance lines stand out.
    ASSERT_EQ(column(*b, u"Tash"_s), (QStringList{u"-"_s, u"بد"_s}));
    EXPECT_FALSE(b->rowHighlighted(0));
    EXPECT_FALSE(b->rowHighlighted(1));
    // Only the status changes here, not the rows: with status 1 the debit line in row 1 becomes
    // the one that stands out. The highlight is worked out at each call and needs no new
    // computation.
    b->AccStatus = 1;
    EXPECT_TRUE(b->rowHighlighted(1));

    // The panel is opened before the search fields are filled because opening it clears them, as
    // the end of this test checks.
    b->openDates();
    b->Edit1->setText(u"اجاره"_s);
    b->SEdit1->setText(u"600"_s);
    // Both conditions point to voucher 3, whose description contains the word and whose credit is
    // 600. The 25 debit of the hidden voucher 4 still counts in the period total.
    ASSERT_TRUE(b->SearchOptionOk());
    ASSERT_EQ(column(*b, u"M_Num"_s), QStringList{u"3"_s});
    EXPECT_EQ(b->periodDebit(), Currency::fromUnits(25)) << "the totals are of every line";
    b->openDates();
    EXPECT_TRUE(b->Edit1->text().isEmpty());
    EXPECT_TRUE(b->SEdit1->text().isEmpty());
    EXPECT_EQ(b->RadioGroup1->currentIndex(), 0);
}

TEST_P(LedgerBooksFormTest, ACodeOfNoLevelIsRefusedWithTheMessage)
{
    auto b = book(3);
    b->show();
    // The picker is left without an account, so Compute has no code to match to a level. It gives
    // one message and leaves the book empty.
    b->P_code->back();
    dialogs.answer(MrOk);
    b->Compute();
    EXPECT_EQ(texts(dialogs), QStringList{u"لطفا\" کد ديگري انتخاب کنيد"_s});
    EXPECT_EQ(b->rows().rowCount(), 0);
}

TEST_P(LedgerBooksFormTest, TheDetailBookOpensThePartyStatementOfItsAccount)
{
    db().exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00007', 'پخش البرز'))sql"_s);
    QVariantList asked;
    RegisterFormOperation(u"OpenPartyStatement"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    auto b = book(4);
    b->OpenAtAccount(u"1001000100001"_s, u"1404/01/12"_s, u"1404/02/10"_s);
    b->show();
    // The right is still missing at this point and yet no refusal appears, so the party is looked
    // up before the right is checked.
    b->ShowPartyStatement(); // no party holds the account: nothing happens
    EXPECT_TRUE(asked.isEmpty());
    // The link is added while the book is open and the next call finds it, so the party is looked
    // up at each call and not kept from the opening.
    db().exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00007', '1001000100001'))sql"_s);
    dialogs.answer(MrOk);
    b->ShowPartyStatement(); // without the right
    EXPECT_EQ(texts(dialogs), QStringList{NoAccessText()});
    EXPECT_TRUE(asked.isEmpty());
    CurrentAccess.FR_Bill_G = true;
    b->ShowPartyStatement();
    // The statement receives the party's code and name with the range of the book, not the fiscal
    // year.
    EXPECT_EQ(asked, (QVariantList{u"00007"_s, u"پخش البرز"_s, u"1404/01/12"_s, u"1404/02/10"_s}));
}

TEST_P(LedgerBooksFormTest, PrintingBindsTheLinesAndTheOpeningAndADoubleClickOpensTheVoucher)
{
    // Built directly and not through the factory, because the probe's own type is needed to reach
    // the print job.
    PrintProbe b(&conn, u"5001"_s, nullptr);
    b.resize(1000, 700);
    b.OpenAtAccount(u"10010001"_s, u"1404/01/12"_s, u"1404/02/10"_s);
    b.show();
    const report::TemplatePrintJob job = b.job();
    // The flag makes a missing data set fail the test; without it the loop would end having
    // checked nothing.
    bool bound = false;
    for (const auto& set : job.dataSets)
        if (set.name == u"Moien"_s) {
            bound = true;
            EXPECT_EQ(set.rows.rowCount(), 2);
        }
    EXPECT_TRUE(bound);
    EXPECT_EQ(job.objectTexts.value(u"AzDAte"_s).toString(), u"1404/01/12"_s);
    EXPECT_EQ(job.objectTexts.value(u"MName"_s).toString(), u"صندوق ها"_s);
    EXPECT_EQ(job.objectTexts.value(u"MCode"_s).toString(), u"10010001"_s);
    // The opening goes to the template as separate debit and credit sums, 1000 and 400, and not as
    // the net 600 the form shows.
    EXPECT_EQ(job.variables.value(u"BED_GHABL"_s).value<Currency>(), Currency::fromUnits(1000));
    EXPECT_EQ(job.variables.value(u"BES_GHABL"_s).value<Currency>(), Currency::fromUnits(400));

    QVariantList asked;
    RegisterFormOperation(u"OpenVoucherFromReport"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    // Row 1 is the line of voucher 4, and that number is the second argument the operation
    // receives.
    b.cxGrid1->setCurrentIndex(b.rows().index(1, 0));
    b.DrillDown();
    EXPECT_EQ(asked, (QVariantList{1, 4}));
}

// Runs each test above once per engine, so the expected figures have to hold on all of them.
OUTLET_ON_FORM_ENGINES(LedgerBooksFormTest);

} // namespace
