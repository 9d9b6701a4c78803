// The last turnover of customers form: empty until asked, each side and comparison click computing, the
// amount, region (through the region picker's operation) and price group, the filter removed, and the row
// action: a code with a note shows it, an empty note opens the statement over the fiscal year.
#include "accounts/AccountsFormFixture.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"
#include "finreports/URepLastBillGuy.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace last_bill_form_test
{

// The heading accounts the parties hang under: an account below the first makes its party a debtor
// in these tests, one below the second a creditor.
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;

// Three parties cover the filters: 10 owes 750 and has region 3, 11 is owed 500, and 14 owes 300
// and is in price group 4. Their notes are a text, an empty string and none at all.
class LastBillGuyFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        setStatementHeadings(db(), kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(db(), u"10"_s, u"پخش البرز"_s, {{u"1001000100001"_s, kDebtors}});
        addStatementParty(db(), u"11"_s, u"تهيه کالا"_s, {{u"2001000100002"_s, kCreditors}});
        addStatementParty(db(), u"14"_s, u"پخش شمال"_s, {{u"1001000100005"_s, kDebtors}});
        // Amounts are raw values with four decimal digits, so 750'0000 is 750; the filter text of
        // 500 used below is in whole units.
        addStatementLine(db(), 1, QDate(2025, 4, 1), u"1001000100001"_s, 750'0000, 0);
        addStatementLine(db(), 2, QDate(2025, 4, 2), u"2001000100002"_s, 0, 500'0000);
        addStatementLine(db(), 3, QDate(2025, 4, 3), u"1001000100005"_s, 300'0000, 0);
        db().exec(u"INSERT INTO Guy_Group (GG_Id, GG_Name, GG_IsPriceGroup) VALUES (4, 'عمده', 1)"_s);
        // Group 7 is not a price group and is there to be left out of the form's group list.
        db().exec(u"INSERT INTO Guy_Group (GG_Id, GG_Name, GG_IsPriceGroup) VALUES (7, 'بازاريابي', 0)"_s);
        db().exec(u"UPDATE Guys SET Note = 'چک برگشتي دارد', G_Region = 3 WHERE Guy_Code = '10'"_s);
        db().exec(u"UPDATE Guys SET Note = '' WHERE Guy_Code = '11'"_s);
        db().exec(u"UPDATE Guys SET G_Group = 4 WHERE Guy_Code = '14'"_s);
        m_dm0 = std::make_unique<TFDM0>();
        // The fiscal year runs from 1404/01/01 to 1404/12/29 in the solar calendar, the dates the
        // statement is expected to open with.
        m_dm0->BeginYearDate = QDateTime(QDate(2025, 3, 21), QTime());
        m_dm0->EndYearDate = QDateTime(QDate(2026, 3, 20), QTime());
        FDM0 = m_dm0.get();
    }
    void TearDown() override
    {
        // The global pointer is cleared here because the object it points to is destroyed with the
        // fixture.
        FDM0 = nullptr;
        // The registry outlives a test while the registered lambdas refer to its local variables,
        // so the names are removed after each test, whether or not it registered them.
        for (const char* op : {"OpenPartyStatement", "FindRegion"})
            UnregisterForm(QString::fromLatin1(op));
        CurrentAccess = TAccess();
        AccountsFormFixture::TearDown();
    }
    std::unique_ptr<TFRepLastBillGuy> form()
    {
        auto f = std::make_unique<TFRepLastBillGuy>(&conn, u"5001"_s);
        f->resize(1100, 700);
        f->show();
        return f;
    }
    // Lists the party codes in row order, so comparisons check both the filtering and the sorting.
    static QStringList shown(const TFRepLastBillGuy& f)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().rows().value(r, u"Guy_Code"_s).toString();
        return out;
    }
    std::unique_ptr<TFDM0> m_dm0;
};

TEST_P(LastBillGuyFormTest, EmptyUntilAskedThenEachChoiceComputes)
{
    auto f = form();
    EXPECT_EQ(f->rows().rowCount(), 0);
    EXPECT_EQ(f->compareKind(), u"S"_s) << "the initial comparison";
    EXPECT_EQ(f->CbGroup->count(), 2) << "the price groups only";
    f->RzListKind->button(0)->click();
    EXPECT_EQ(shown(*f), (QStringList{u"10"_s, u"14"_s}));
    f->RzListKind->button(2)->click();
    EXPECT_EQ(shown(*f), (QStringList{u"10"_s, u"11"_s, u"14"_s}));
    EXPECT_EQ(f->rows().rows().value(1, u"tash"_s).toString(), u"بس"_s);
    f->EdAmount->setText(u"500"_s);
    // Comparison 0 keeps amounts equal to the limit: with 500 typed, 750 and 500 stay and 300
    // goes.
    f->RzCompare->button(0)->click();
    EXPECT_EQ(shown(*f), (QStringList{u"10"_s, u"11"_s}));
    f->EdAmount->clear();
    // The two rows checked next are left over from the previous computation; the cleared amount
    // and the new group only count at the Compute that follows.
    f->CbGroup->setCurrentIndex(f->CbGroup->findData(4));
    EXPECT_EQ(shown(*f).size(), 2) << "a group change computes nothing by itself";
    f->Compute();
    EXPECT_EQ(shown(*f), QStringList{u"14"_s});

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->ChooseRegion(); // no picker yet: not available, nothing changes
    EXPECT_EQ(texts(dialogs).size(), 1);
    EXPECT_TRUE(f->EdRegionCode->text().isEmpty());
    RegisterFormOperation(u"FindRegion"_s, [](const QVariantList&) {
        // The padded code and name check that the form trims what the picker returns before
        // showing it.
        return QVariant(QVariantMap{{u"chosen"_s, true}, {u"GR_Id"_s, u" 3 "_s}, {u"GR_Name"_s, u"شمال "_s}});
    });
    f->ChooseRegion();
    EXPECT_EQ(f->EdRegionCode->text(), u"3"_s);
    EXPECT_EQ(f->EdRegionName->text(), u"شمال"_s);
    // Index 0 lifts the group filter. Region 3 stays, and party 10 is the only one in it.
    f->CbGroup->setCurrentIndex(0);
    f->Compute();
    EXPECT_EQ(shown(*f), QStringList{u"10"_s});
    // A group is chosen again so that ClearFilter has both a region and a group to remove. It
    // recomputes by itself, since three rows return without a Compute.
    f->CbGroup->setCurrentIndex(1);
    f->ClearFilter();
    EXPECT_EQ(f->regionId(), 0);
    EXPECT_EQ(f->groupId(), 0);
    EXPECT_EQ(shown(*f).size(), 3);
    // The words are matched in either order and take effect while typing: the name holding both
    // words is that of party 14, and no Compute is called.
    f->EdFindGuy->setText(u"شمال پخش"_s);
    EXPECT_EQ(shown(*f), QStringList{u"14"_s});
}

TEST_P(LastBillGuyFormTest, ACodeWithANoteShowsItAnEmptyNoteOpensTheStatement)
{
    QVariantList asked;
    RegisterFormOperation(u"OpenPartyStatement"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    CurrentAccess.FR_Bill_G = true;
    auto f = form();
    f->Compute();
    // The later steps address rows by number, so a different order here has to stop the test.
    ASSERT_EQ(shown(*f), (QStringList{u"10"_s, u"11"_s, u"14"_s}));
    // The note colours on 10 (a note) and 11 (an empty one), not on 14 (none); the code column only.
    const struct {
        int row;
        QColor text, background;
    } colours[] = {{0, QColor(128, 0, 0), QColor(255, 202, 228)},
                   {1, QColor(128, 0, 0), QColor(255, 202, 228)},
                   {2, QColor(), QColor(Qt::white)}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.row);
        const QModelIndex code = f->rows().index(c.row, 0);
        EXPECT_EQ(code.data(Qt::ForegroundRole).value<QColor>(), c.text);
        EXPECT_EQ(code.data(Qt::BackgroundRole).value<QColor>(), c.background);
        EXPECT_FALSE(f->rows().index(c.row, 1).data(Qt::BackgroundRole).isValid());
    }
    f->cxGrid1->setCurrentIndex(f->rows().index(0, 0));
    f->DrillDown();
    EXPECT_TRUE(asked.isEmpty()) << "the note";
    // Row 1 is party 11, whose note is empty. The row action passes its code and name with the
    // fiscal year's bounds converted to solar dates.
    f->cxGrid1->setCurrentIndex(f->rows().index(1, 0));
    f->DrillDown();
    EXPECT_EQ(asked, (QVariantList{u"11"_s, u"تهيه کالا"_s, u"1404/01/01"_s, u"1404/12/29"_s}));
}

OUTLET_ON_FORM_ENGINES(LastBillGuyFormTest);

} // namespace last_bill_form_test
