// The party credit comparison form: the list kinds by the credit box and its choice, each click computing
// again, the name filter, the note of a name cell and the party statement over the fiscal year.
#include "accounts/AccountsFormFixture.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"
#include "finreports/URepGuyCredit.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace guy_credit_form_test
{

// Heading accounts for the two sides. The parties' own accounts begin with these codes, as
// 1001000100001 begins with 10010001.
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;

// Checks the credit comparison form on three parties whose balances and limits are chosen to fall
// on different sides of each list. SetUp stores the parties, their lines and the fiscal year; form
// shows the form, which computes at once, and the tests then click or type and read the party
// codes back through shown. Opening a statement goes through the form registry, so a test can
// register its own operation and see the arguments.
class GuyCreditFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        setStatementHeadings(db(), kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(db(), u"10"_s, u"پخش البرز"_s, {{u"1001000100001"_s, kDebtors}});
        addStatementParty(db(), u"11"_s, u"تهيه کالا"_s, {{u"2001000100002"_s, kCreditors}});
        addStatementParty(db(), u"14"_s, u"پخش شمال"_s, {{u"1001000100005"_s, kDebtors}});
        // Amounts carry four decimals. Party 10 owes 750 against a limit of 500, party 14 owes 300
        // against exactly 300, and party 11 is a creditor of 500 with no limit set here.
        addStatementLine(db(), 1, QDate(2025, 4, 1), u"1001000100001"_s, 750'0000, 0);
        addStatementLine(db(), 2, QDate(2025, 4, 2), u"2001000100002"_s, 0, 500'0000);
        addStatementLine(db(), 3, QDate(2025, 4, 3), u"1001000100005"_s, 300'0000, 0);
        db().exec(u"UPDATE Guys SET G_Credit = 5000000, Note = 'چک برگشتي دارد' WHERE Guy_Code = '10'"_s);
        db().exec(u"UPDATE Guys SET G_Credit = 3000000 WHERE Guy_Code = '14'"_s);
        m_dm0 = std::make_unique<TFDM0>();
        // These two days are 1404/01/01 and 1404/12/29 in the Solar calendar, the period the
        // statement is expected to open with.
        m_dm0->BeginYearDate = QDateTime(QDate(2025, 3, 21), QTime());
        m_dm0->EndYearDate = QDateTime(QDate(2026, 3, 20), QTime());
        FDM0 = m_dm0.get();
    }
    void TearDown() override
    {
        FDM0 = nullptr;
        // The registered operation holds a reference to a local of its test, so it must not
        // outlive that test.
        UnregisterForm(u"OpenPartyStatement"_s);
        CurrentAccess = TAccess();
        AccountsFormFixture::TearDown();
    }
    std::unique_ptr<TFRepGuyCredit> form()
    {
        auto f = std::make_unique<TFRepGuyCredit>(&conn, u"5001"_s);
        f->resize(1100, 700);
        f->show();
        return f;
    }
    static QStringList shown(const TFRepGuyCredit& f)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().rows().value(r, u"Guy_Code"_s).toString();
        return out;
    }
    // Finds a column by its field, so the tests don't depend on the column order. An unknown field
    // gives -1, which makes no valid cell.
    static int column(const TFRepGuyCredit& f, const QString& field)
    {
        for (int c = 0; c < f.spec().columns.size(); ++c)
            if (f.spec().columns[c].field == field)
                return c;
        return -1;
    }
    std::unique_ptr<TFDM0> m_dm0;
};

TEST_P(GuyCreditFormTest, TheCreditBoxAndItsChoiceComputeAgainAtOnce)
{
    auto f = form();
    // The above and below choice is locked as a group until the credit box is checked.
    EXPECT_FALSE(f->RzRepAbove->parentWidget()->isEnabled());
    EXPECT_EQ(f->listKind(), QString());
    EXPECT_EQ(shown(*f), (QStringList{u"10"_s, u"11"_s, u"14"_s})) << "computed when shown, every balance";
    f->Cx_Credit->setChecked(true);
    EXPECT_TRUE(f->RzRepAbove->parentWidget()->isEnabled());
    EXPECT_EQ(shown(*f), QStringList{u"10"_s}) << "above the limit; 14 stands at it";
    f->RzRepBelow->click();
    // Party 14 stands exactly at its limit and so appears in neither list.
    EXPECT_EQ(shown(*f), QStringList{u"11"_s});
    f->RzRepAbove->click();
    EXPECT_EQ(shown(*f), QStringList{u"10"_s});
    f->Cx_Credit->setChecked(false);
    // The name filter also works at once, as typed, with no separate compute step.
    f->Cx_Taraf->setText(u"پخش"_s);
    EXPECT_EQ(shown(*f), (QStringList{u"10"_s, u"14"_s}));
    f->Cx_Taraf->setText(u"شمال پخش"_s);
    EXPECT_EQ(shown(*f), QStringList{u"14"_s}) << "both words, in either order";
    f->Cx_Taraf->clear();
    EXPECT_EQ(shown(*f).size(), 3);
}

TEST_P(GuyCreditFormTest, ANameWithANoteShowsItAndTheCodeOpensTheYearsStatement)
{
    QVariantList asked;
    // Records what the form asks for instead of opening a statement; an empty list afterwards
    // means it was not called.
    RegisterFormOperation(u"OpenPartyStatement"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    f->cxGrid1->setCurrentIndex(f->rows().index(0, column(*f, u"G_Name"_s)));
    f->DrillDown();
    EXPECT_TRUE(asked.isEmpty()) << "the note, not the statement";
    f->cxGrid1->setCurrentIndex(f->rows().index(0, column(*f, u"Guy_Code"_s)));
    // One answer for one message. The list compared below holds the refusal alone, so the note did
    // not come up as a scripted dialog.
    dialogs.answer(MrOk);
    f->DrillDown();
    EXPECT_EQ(texts(dialogs), QStringList{NoAccessText()});
    EXPECT_TRUE(asked.isEmpty());
    CurrentAccess.FR_Bill_G = true;
    f->DrillDown();
    // Code, name and the whole fiscal year, not a period chosen on the form.
    EXPECT_EQ(asked, (QVariantList{u"10"_s, u"پخش البرز"_s, u"1404/01/01"_s, u"1404/12/29"_s}));
    // A party without a note opens its statement from the name as well.
    f->cxGrid1->setCurrentIndex(f->rows().index(1, column(*f, u"G_Name"_s)));
    f->DrillDown();
    EXPECT_EQ(asked.value(0).toString(), u"11"_s);
}

OUTLET_ON_FORM_ENGINES(GuyCreditFormTest);

} // namespace guy_credit_form_test
