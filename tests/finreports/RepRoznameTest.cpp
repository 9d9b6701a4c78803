// The journal book form: the presentation it keeps, the options panel by presentation, the run's
// parameters, F5 before any confirmation, the footer sums, printing and the drill-down.
#include "accounts/AccountsFormFixture.h"

#include "core/access/UAccess.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFooter.h"
#include "finreports/ReportFrame.h"
#include "finreports/URepRozname.h"
#include "server/finreports/BookFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Runs the journal book form over three balanced vouchers of 150, 80 and 30, the last one not
// finalised, and checks parameters, rows, footer and messages. journal() sets the presentation
// through a property before the form is shown, because the first value is the one that counts. The
// options panel is then either confirmed with SearchOptionOk or closed, and runParams collects
// what a run will use. Message boxes are answered in advance through dialogs, and TearDown puts
// the global access rights back.
class RepRoznameTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        addBookVoucher(db(), 1, 1, u"2025-04-02"_s, u"1404/01/13"_s,
                       {{"10010001", "100", nullptr, "cash in"},
                        {"10010002", "50", nullptr, "bank in"},
                        {"40010001", nullptr, "150", "sale"}});
        addBookVoucher(db(), 2, 2, u"2025-04-03"_s, u"1404/01/14"_s,
                       {{"50010001", "80", nullptr, "buy"}, {"10010002", nullptr, "80", "bank out"}});
        // The closing false leaves voucher 3 not finalised, so a run limited to state 1 leaves out
        // its 30.
        addBookVoucher(db(), 3, 3, u"2025-04-04"_s, u"1404/01/15"_s,
                       {{"20010001", "30", nullptr, "pay"}, {"10010001", nullptr, "30", "cash out"}}, false);
    }
    // The lambda registered by a test refers to its locals, and CurrentAccess is global; left as
    // they are, both would reach into the next test.
    void TearDown() override
    {
        UnregisterForm(u"OpenVoucherFromReport"_s);
        CurrentAccess = TAccess();
        AccountsFormFixture::TearDown();
    }
    std::unique_ptr<TFRepRozname> journal(const QString& kind)
    {
        auto f = std::make_unique<TFRepRozname>(&conn);
        f->setProperty("RozName_Kind", kind);
        f->resize(1000, 700);
        f->show();
        return f;
    }

    testsupport::ScriptedDialogs dialogs;
};

TEST_P(RepRoznameTest, ThePresentationIsKeptAndDecidesTheOptions)
{
    const struct {
        const char* kind;
        const char* letter;
        bool stateChoice;
        bool searches;
    } cases[] = {{"TrKoll", "k", true, false},
                 {"TrMoein", "m", true, false},
                 {"TrTafzil", "t", true, true},
                 {"TrEstandard", "e", false, false},
                 {"TrAll", "a", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto f = journal(QString::fromLatin1(c.kind));
        f->setProperty("RozName_Kind", u"TrAll"_s); // a later value does not change it
        EXPECT_EQ(f->kindLetter(), QString::fromLatin1(c.letter));
        EXPECT_TRUE(f->PSearchOption->isVisible()) << "the options open when the form shows";
        EXPECT_EQ(f->RadioGroup1->isEnabled(), c.stateChoice);
        EXPECT_EQ(f->Edit1->isEnabled(), c.searches);
        EXPECT_EQ(f->SEdit1->isEnabled(), c.searches);
    }
}

TEST_P(RepRoznameTest, F5BeforeAnyConfirmationRunsTheWholeRangeWithTheCurrentState)
{
    auto f = journal(u"TrKoll"_s);
    f->RadioGroup1->setCurrentIndex(1);
    // Closing the panel is not confirming it: no dates are taken over, so the run falls back to
    // 1970-01-01 to 2050-01-01, while the state is still read from the radio group.
    f->closeOptions();
    const engine::Params p = f->runParams();
    EXPECT_EQ(p.value(u"AzDate"_s).toDate(), QDate(1970, 1, 1));
    EXPECT_EQ(p.value(u"TaDate"_s).toDate(), QDate(2050, 1, 1));
    EXPECT_EQ(p.value(u"S_Kind"_s).toInt(), 1);
    EXPECT_EQ(p.value(u"Kind"_s).toString(), u"k"_s);
    ASSERT_TRUE(f->Run());
    // Vouchers 1 and 2 are finalised: per voucher, general account and side.
    EXPECT_EQ(f->rows().rowCount(), 4);
    EXPECT_EQ(f->Footer->money(u"Bedeh"_s), Currency::fromUnits(230));
    EXPECT_EQ(f->Footer->money(u"Bestan"_s), Currency::fromUnits(230));
}

TEST_P(RepRoznameTest, TheSearchesAreSentOnlyWhereThePresentationHasThemAndWhenSet)
{
    const struct {
        const char* kind;
        QString text;
        QString amount;
        bool textSent;
        bool amountSent;
    } cases[] = {
        {"TrTafzil", {}, {}, false, false},
        {"TrTafzil", u"cash"_s, u"0"_s, true, false},
        {"TrAll", u"  cash "_s, u"1,500"_s, true, true},
        {"TrKoll", u"cash"_s, u"100"_s, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto f = journal(QString::fromLatin1(c.kind));
        // Setting the text works on a disabled box too, so the TrKoll case shows that runParams
        // itself leaves the searches out. In the other cases the text is trimmed, 1,500 is read as
        // 1500, and an amount of 0 counts as not set.
        f->Edit1->setText(c.text);
        f->SEdit1->setText(c.amount);
        const engine::Params p = f->runParams();
        EXPECT_EQ(p.contains(u"Search_Text"_s), c.textSent);
        EXPECT_EQ(p.contains(u"Search_Price"_s), c.amountSent);
        if (c.textSent)
            EXPECT_EQ(p.value(u"Search_Text"_s).toString(), u"cash"_s);
        if (c.amountSent)
            EXPECT_EQ(p.value(u"Search_Price"_s).value<Currency>(), Currency::fromUnits(1500));
    }
    // The standard presentation keeps its state at "all vouchers".
    auto e = journal(u"TrEstandard"_s);
    EXPECT_EQ(e->runParams().value(u"S_Kind"_s).toInt(), 0);
}

TEST_P(RepRoznameTest, ConfirmingChecksTheDatesAndReopeningResetsThem)
{
    auto f = journal(u"TrAll"_s);
    const finreports::ReportDates initial =
        finreports::defaultReportDates(finreports::ReportOptions::Accounting);
    EXPECT_EQ(f->AzEdit->text(), initial.from);
    f->AzEdit->setText(u"1404/13/01"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->SearchOptionOk());
    EXPECT_EQ(texts(dialogs), QStringList{u"تاريخ شروع را درست وارد کنيد"_s});
    // A refused date leaves the label empty, so the wrong start is not applied.
    EXPECT_TRUE(f->AzLb->text().isEmpty());

    f->AzEdit->setText(u"1404/01/14"_s);
    f->TaEdit->setText(u"1404/01/15"_s);
    ASSERT_TRUE(f->SearchOptionOk());
    EXPECT_FALSE(f->PSearchOption->isVisible());
    EXPECT_EQ(f->AzLb->text(), u"1404/01/14"_s);
    // Voucher 3 is listed although it is not finalised, as the state was left at its initial
    // choice.
    EXPECT_EQ(f->rows().rowCount(), 4) << "one row per line of vouchers 2 and 3";

    f->openOptions();
    EXPECT_EQ(f->AzEdit->text(), initial.from) << "the initial values, not the applied range";
    EXPECT_EQ(f->TaEdit->text(), initial.to);
}

TEST_P(RepRoznameTest, PrintingNeedsRowsAndADoubleClickOpensTheMainVoucherUnderItsRight)
{
    auto f = journal(u"TrAll"_s);
    f->closeOptions();
    dialogs.answer(MrOk);
    f->Print();
    EXPECT_EQ(texts(dialogs), QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s});

    ASSERT_TRUE(f->Run());
    QVariantList asked;
    RegisterFormOperation(u"OpenVoucherFromReport"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    f->Sanad_Kind = 2;
    // Row 3 is the fourth row: voucher 1 takes the first three, so this is the first line of
    // voucher 2, the 2 in the expected call. The 1 before it is sent although Sanad_Kind is 2.
    f->Grid1->setCurrentIndex(f->rows().index(3, 0));
    CurrentAccess.FSanad = TAccessForms::NoAccess;
    dialogs.answer(MrOk);
    f->DrillDown();
    EXPECT_EQ(texts(dialogs).last(), NoAccessText());
    EXPECT_TRUE(asked.isEmpty());
    // Read access is enough to open the voucher; with NoAccess the user gets the message and the
    // operation is not called.
    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    f->DrillDown();
    EXPECT_EQ(asked, (QVariantList{1, 2}));
}

OUTLET_ON_FORM_ENGINES(RepRoznameTest);

} // namespace
