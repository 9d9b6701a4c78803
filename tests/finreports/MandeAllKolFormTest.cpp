// The parties' balances by account form: the markers of a detailed row, the two modes, the chosen party
// and its removal, and the statement from the year's start to the default report end.
#include "accounts/AccountsFormFixture.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/FormRegistry.h"
#include "finreports/ReportFrame.h"
#include "finreports/URepMandeAllKol.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace mande_all_kol_form_test
{

// Seeds two parties with three accounts and one voucher line each, then reads the balance form's
// rows back by field name. The figures go from the fixture's database into the form when it is
// shown. A mode change or a chosen party reloads the same grid, and drilling down hands the
// current row on to a registered operation. The tests share process-wide state (FDM0, the access
// rights, the picker hook and the form registry), which SetUp and the tests fill and TearDown
// clears.
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;

TEST(AccountBalanceMarks, MagnitudeAndMarkerOfTheBalance)
{
    const struct {
        qint64 debit, credit, mande;
        // The balance is a magnitude and the marker carries the side: a credit of 500 gives 500
        // with the creditor mark, not -500. Equal sides, 200 against 200, give zero and a dash.
        const char* marker;
    } cases[] = {{0, 500'0000, 500'0000, "بس"}, {500'0000, 0, 500'0000, "بد"}, {200'0000, 200'0000, 0, "-"}};
    for (const auto& c : cases) {
        const AccountBalanceMark m =
            accountBalanceMark(Currency::fromRaw(c.debit), Currency::fromRaw(c.credit));
        EXPECT_EQ(m.mande.raw(), c.mande);
        EXPECT_EQ(m.tashkhis, QString::fromUtf8(c.marker));
    }
}

class MandeAllKolFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        setStatementHeadings(db(), kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(db(), u"10"_s, u"پخش البرز"_s,
                          {{u"1001000100001"_s, kDebtors}, {u"3001000100001"_s, u"30010001"_s}});
        addStatementParty(db(), u"11"_s, u"تهيه کالا"_s, {{u"2001000100002"_s, kCreditors}});
        addStatementLine(db(), 1, QDate(2025, 4, 1), u"1001000100001"_s, 750'0000, 0);
        addStatementLine(db(), 2, QDate(2025, 4, 2), u"3001000100001"_s, 0, 100'0000);
        addStatementLine(db(), 3, QDate(2025, 4, 3), u"2001000100002"_s, 0, 500'0000);
        // FDM0 is a plain global pointer and m_dm0 owns the object. 21 March 2025 is 1404/01/01,
        // the start date the drill-down test expects.
        m_dm0 = std::make_unique<TFDM0>();
        m_dm0->BeginYearDate = QDateTime(QDate(2025, 3, 21), QTime());
        m_dm0->EndYearDate = QDateTime(QDate(2026, 3, 20), QTime());
        FDM0 = m_dm0.get();
    }
    void TearDown() override
    {
        // The member outlives TearDown, so the global is cleared first and nothing is left
        // pointing at a destroyed module.
        FDM0 = nullptr;
        // The registered handler captures a local of its test by reference, and that local is
        // already gone here. The name must be dropped before another test can call it.
        UnregisterForm(u"OpenPartyStatement"_s);
        CounterPartyPickerHook.withdraw();
        CurrentAccess = TAccess();
        AccountsFormFixture::TearDown();
    }
    std::unique_ptr<TFRepMandeAllKol> form()
    {
        auto f = std::make_unique<TFRepMandeAllKol>(&conn, u"5001"_s);
        f->resize(1100, 700);
        f->show();
        return f;
    }
    // Looks values up by field name, so column order does not matter. A null reads as an empty
    // string here, which is why nulls are checked with isNull instead.
    static QStringList column(const TFRepMandeAllKol& f, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().rows().value(r, field).toString();
        return out;
    }
    std::unique_ptr<TFDM0> m_dm0;
};

TEST_P(MandeAllKolFormTest, DetailedAndSummaryModesForEveryPartyOrOne)
{
    auto f = form();
    // Rows are grouped by party before account: 3001000100001 of party 10 comes ahead of
    // 2001000100002 of party 11.
    EXPECT_EQ(column(*f, u"Acc_Code"_s),
              (QStringList{u"1001000100001"_s, u"3001000100001"_s, u"2001000100002"_s}));
    EXPECT_EQ(column(*f, u"Tashkhis"_s), (QStringList{u"بد"_s, u"بس"_s, u"بس"_s}));
    EXPECT_EQ(f->rows().rows().value(1, u"Mande"_s).toLongLong(), 100'0000);
    // Party 10's two accounts fold into one row. It has no single balance or marker, so both
    // fields are null rather than zero.
    f->setMode(BalanceListMode::Summary);
    EXPECT_EQ(column(*f, u"Guy_Code"_s), (QStringList{u"10"_s, u"11"_s}));
    EXPECT_EQ(column(*f, u"G_Name"_s), (QStringList{u"پخش البرز"_s, u"تهيه کالا"_s}));
    EXPECT_TRUE(f->rows().rows().value(0, u"Mande"_s).isNull());
    EXPECT_TRUE(f->rows().rows().value(0, u"Tashkhis"_s).isNull());

    // The hook answers in place of the picker window, so it must be published before ChooseParty
    // runs.
    CounterPartyPickerHook.publish([](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
        EXPECT_EQ(r.PartyKindFilter, PKF_All);
        a.modalResult = CPR_OK;
        a.Selected_TH.TH_SelectedKind = SK_GuyCode;
        a.Selected_TH.TH_Code = u"11"_s;
        a.Selected_TH.TH_Name = u"تهيه کالا"_s;
    });
    f->ChooseParty();
    EXPECT_EQ(f->Label2->text(), u"11"_s);
    EXPECT_EQ(column(*f, u"Guy_Code"_s), QStringList{u"11"_s});
    f->ClearParty();
    EXPECT_EQ(column(*f, u"Guy_Code"_s).size(), 2) << "every party again";
}

TEST_P(MandeAllKolFormTest, EachModeStoresItsLayoutUnderItsOwnName)
{
    QTemporaryDir folder;
    const QString previous = RepositoryFolder;
    // Layouts are written under this global folder, so it is pointed at a temporary one before the
    // form is built.
    RepositoryFolder = folder.path();
    auto f = form();
    QAction* store = nullptr;
    for (QAction* a : f->cxGrid1->findChildren<QAction*>())
        if (a->text() == u"ذخيره تنظيمات نمايش اطلاعات"_s)
            store = a;
    ASSERT_NE(store, nullptr);
    // The position in the spec's columns also serves as the grid's column number, so the debit
    // column is found by field and not by a fixed index.
    int debit = -1;
    for (int c = 0; c < f->spec().columns.size(); ++c)
        if (f->spec().columns[c].field == u"SumBedeh"_s)
            debit = c;
    store->trigger(); // the detailed layout, every figure shown
    f->setMode(BalanceListMode::Summary);
    // The column is hidden only after the switch to summary, so the two stored layouts differ in
    // exactly this point and a shared file would show up below.
    f->cxGrid1->setColumnHidden(debit, true);
    store->trigger();
    f->setMode(BalanceListMode::Detailed);
    EXPECT_FALSE(f->cxGrid1->isColumnHidden(debit)) << "the detailed layout is its own";
    f->setMode(BalanceListMode::Summary);
    EXPECT_TRUE(f->cxGrid1->isColumnHidden(debit));
    // The form goes while the temporary folder is still set, so nothing it may do on closing
    // touches the previous folder.
    f.reset();
    RepositoryFolder = previous;
}

TEST_P(MandeAllKolFormTest, ARowOpensTheStatementFromTheYearsStartToTheReportEnd)
{
    QVariantList asked;
    RegisterFormOperation(u"OpenPartyStatement"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    CurrentAccess.FR_Bill_G = true;
    auto f = form();
    // Row 2 is the third detailed row, the one account of party 11.
    f->cxGrid1->setCurrentIndex(f->rows().index(2, 0));
    f->DrillDown();
    // The operation receives code, name, from date and to date, in that order. The from date is
    // BeginYearDate written as a solar date.
    EXPECT_EQ(asked, (QVariantList{u"11"_s, u"تهيه کالا"_s, u"1404/01/01"_s,
                                   defaultReportDates(ReportOptions::Accounting).to}));
}

OUTLET_ON_FORM_ENGINES(MandeAllKolFormTest);

} // namespace mande_all_kol_form_test
