// The stock queries at the head office against the stand-in on loopback (SQLite, as the form suites run):
// whole answers of 300 and 256 rows, a code the outlet lacks, the calls that must not go out, the
// not-found text without an address, the reachable text of the outlet-list form only, and a cut answer.
#include "OutletGoodsRows.h"
#include "OutletYearFixture.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/ItemLists.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "core/ui/PickerRows.h"
#include "core/ui/ReportRows.h"
#include "outlet/forms/URepOutletStock.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using headoffice::FaultKind;

namespace
{

// The one item the outlet itself knows. SetUp adds it to the goods, and the tests use it as the
// code for which a name must be found.
const QString kMilk = u"10-001-00000001"_s;

// One stock row as the head office sends it. The quantity travels as a Currency, and the form's
// Stock column holds the raw value of one, which is why the tests convert it back with fromRaw
// before comparing.
soap::Record centerRow(const QString& code, qint64 units)
{
    soap::Record r = soap::Record::row(u"CenterMojodiList"_s);
    r.setText(u"K_Code"_s, code).setDecimal(u"All_Mojodi"_s, Currency::fromUnits(units));
    return r;
}

class OutletStockQueryTest : public outlettest::OutletYearFixture
{
protected:
    void SetUp() override
    {
        OutletYearFixture::SetUp();
        QFile f(QStringLiteral(HEAD_OFFICE_SCENARIOS "/demo.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        headoffice::State demo;
        demo.load(QJsonDocument::fromJson(f.readAll()).object());
        ho().withState([&](headoffice::State& s) { s = demo; });
        writeOptionsForStandIn();
        // The forms take the address from this global and not from the settings row alone:
        // clearing it is enough to make the server count as not found.
        OutletServiceURL = ho().descriptionUrl();
        year->exec(u"INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (1, 'u', 'ALL')"_s);
        outlettest::addGoods(*year, {{kMilk, u"شير"_s}});
        UserKalaVisibility = u"1"_s;
    }
    void TearDown() override
    {
        // Both globals outlive the fixture and would otherwise carry over into the next test of
        // the same process.
        OutletServiceURL.clear();
        UserKalaVisibility.clear();
        OutletYearFixture::TearDown();
    }
    TMSConnection& yearConnection() { return *FDM1->MSConnection1; }
    void setCenterStock(int count)
    {
        // Row 0 is the known item with 1 unit. Row i has the code 99-999- followed by i in eight
        // digits, and i + 1 units, so 300 rows end with 99-999-00000299 and 300 units.
        ho().withState([&](headoffice::State& s) {
            s.centerStock.clear();
            for (int i = 0; i < count; ++i)
                s.centerStock << centerRow(i == 0 ? kMilk : u"99-999-%1"_s.arg(i, 8, 10, QChar(u'0')), i + 1);
        });
    }
};

TEST_P(OutletStockQueryTest, HeadOfficeStockIsListedWholeWithNamesOfTheKnownCodesOnly)
{
    // Both counts are above 255. Cut to eight bits they would be 44 and 0, so a list shortened
    // that way fails the row count.
    for (int count : {300, 256}) {
        SCOPED_TRACE(count);
        setCenterStock(count);
        testsupport::ScriptedDialogs d;
        outlet::TFRep_CntMojodiKala f(yearConnection());
        f.Compute();
        EXPECT_TRUE(d.shown().empty()) << testsupport::shownTexts(d).join(u"\n"_s).toStdString();
        // Asserted, because the checks below read the first and the last row by index.
        ASSERT_EQ(f.rows().rowCount(), count);
        EXPECT_EQ(f.rows().value(0, u"KCode"_s).toString(), kMilk);
        EXPECT_EQ(f.rows().value(0, u"KName"_s).toString(), u"شير"_s);
        EXPECT_EQ(f.rows().value(0, u"Barcode"_s).toString(), kMilk); // the display code, by code kind
        // A code the outlet lacks keeps its code and stock, with neither name nor display code.
        EXPECT_EQ(f.rows().value(count - 1, u"KCode"_s).toString(),
                  u"99-999-%1"_s.arg(count - 1, 8, 10, QChar(u'0')));
        // The last row was given count units, so a right value here shows that codes and stocks
        // stay paired to the end of the list.
        EXPECT_EQ(Currency::fromRaw(f.rows().value(count - 1, u"Stock"_s).toLongLong()),
                  Currency::fromUnits(count));
        EXPECT_TRUE(f.rows().value(count - 1, u"KName"_s).toString().isEmpty());
        EXPECT_TRUE(f.rows().value(count - 1, u"Barcode"_s).toString().isEmpty());
    }
}

TEST_P(OutletStockQueryTest, ACutAnswerSaysTheListIsIncomplete)
{
    setCenterStock(10);
    ho().script({u"GetCntKalaMojodi"_s, 1, FaultKind::CutBeforeApplying});
    testsupport::ScriptedDialogs d;
    // The answer that closes the one expected message. It has to be queued before Compute shows
    // it.
    d.answer(1);
    outlet::TFRep_CntMojodiKala f(yearConnection());
    f.Compute();
    ASSERT_EQ(d.shown().size(), 1u);
    EXPECT_TRUE(testsupport::shownTexts(d).value(0).contains(u"ناقص"_s));
}

TEST_P(OutletStockQueryTest, WithoutAnAddressTheServerIsNotFoundAndNothingIsCalled)
{
    OutletServiceURL.clear();
    testsupport::ScriptedDialogs d;
    d.answer(1);
    outlet::TFRep_CntMojodiKala f(yearConnection());
    f.Compute();
    EXPECT_EQ(testsupport::shownTexts(d), QStringList{u"وب سرور مورد نظر یافت نشد."_s});
    // Not even the server check goes out, so the message comes from the missing address and not
    // from a failed call.
    EXPECT_EQ(ho().calls(u"ChkServer"_s), 0);
}

TEST_P(OutletStockQueryTest, OnlyTheOutletListSaysTheServerIsReachable)
{
    ho().withState([&](headoffice::State& s) {
        soap::Record r = soap::Record::row(u"AnotherOzMojodiList"_s);
        r.setText(u"K_Code"_s, kMilk).setDecimal(u"Stock"_s, Currency::fromUnits(7));
        // Stock is kept by outlet code, here 2. The outlet chosen below must be that one, or the
        // answer would hold no row.
        s.outletStock.insert(2, {r});
    });
    testsupport::ScriptedDialogs d;
    // Queued before the form is built, since the constructor already contacts the head office and
    // shows its message.
    d.answer(1);
    outlet::TFRep_AnotherOzMojodiList f(yearConnection());
    EXPECT_EQ(testsupport::shownTexts(d), QStringList{u"ارتباط به سرور به درستی برقرار است"_s});
    ASSERT_EQ(f.outlets().rowCount(), 2);
    // The list holds two outlets and the second is chosen, so an answer for the first row would
    // not pass.
    f.cxGrid2->setCurrentIndex(f.outlets().index(1, 0));
    f.Compute();
    const auto asked = ho().received().last();
    ASSERT_EQ(asked.operation, u"GetAnotherOzMojodiList"_s);
    ASSERT_EQ(f.rows().rowCount(), 1);
    EXPECT_EQ(f.rows().value(0, u"KName"_s).toString(), u"شير"_s);
    EXPECT_EQ(Currency::fromRaw(f.rows().value(0, u"Stock"_s).toLongLong()), Currency::fromUnits(7));

    // The other two forms never say it.
    setCenterStock(1);
    outlet::TFRep_CntMojodiKala center(yearConnection());
    center.Compute();
    // The recorder still holds the message of the first form. A size of 1 means that the second
    // form added none.
    EXPECT_EQ(d.shown().size(), 1u);
}

TEST_P(OutletStockQueryTest, ComputingWithoutAnOutletOrAnItemCallsNothing)
{
    ho().withState([&](headoffice::State& s) { s.outlets.clear(); });
    {
        // The login fails with no outlet at the head office, so the list stays empty.
        testsupport::ScriptedDialogs d;
        // More answers are queued than the test counts on. Only the last text is checked, so the
        // number of messages during the login is left open.
        for (int i = 0; i < 3; ++i)
            d.answer(1);
        outlet::TFRep_AnotherOzMojodiList f(yearConnection());
        EXPECT_EQ(f.outlets().rowCount(), 0);
        // Building the form has already made calls for the login. They are dropped so that what is
        // received afterwards is Compute's alone.
        ho().clearReceived();
        f.Compute();
        EXPECT_TRUE(ho().received().isEmpty());
        EXPECT_TRUE(testsupport::shownTexts(d).last().startsWith(u"هیج شعبه ای برای انتخاب وجود ندارد."_s));
    }
    testsupport::ScriptedDialogs d;
    d.answer(1);
    outlet::TFRep_KalaMojodiOnOderOz f(yearConnection());
    // Cleared after the constructor here too, so only a call made by Compute would be seen.
    ho().clearReceived();
    f.Compute();
    EXPECT_TRUE(ho().received().isEmpty());
    EXPECT_EQ(testsupport::shownTexts(d), QStringList{u"هیچ کالایی انتخاب نشده است"_s});
}

TEST_P(OutletStockQueryTest, OneItemInEveryOutletFromThePicker)
{
    ho().withState([&](headoffice::State& s) {
        // Code 0 is the head office's own row and 2 is an outlet. The first Compute must leave out
        // code 0, the second, with the box ticked, must keep it: 1 row, then 2.
        for (auto [code, name, units] : {std::tuple{0, u"مرکز"_s, 50}, std::tuple{2, u"شعبه دو"_s, 3}}) {
            soap::Record r = soap::Record::row(u"KalaMojodiOnOtherOz"_s);
            r.setInteger(u"OzCode"_s, code)
                .setText(u"OzName"_s, name)
                .setDecimal(u"Stock"_s, Currency::fromUnits(units));
            s.itemStock[kMilk] << r;
        }
    });
    testsupport::ScriptedDialogs d;
    outlet::TFRep_KalaMojodiOnOderOz f(yearConnection());
    f.OpenPicker();
    ASSERT_EQ(f.goods().rowCount(), 1);
    // The test selects no row itself, so the picker must offer its first row as the current one.
    f.ChoosePicked();
    EXPECT_EQ(f.LKCode->text(), kMilk);
    EXPECT_FALSE(f.PnlPicker->isVisible());
    f.Compute();
    ASSERT_EQ(f.rows().rowCount(), 1); // the head office only when asked
    EXPECT_EQ(f.rows().value(0, u"OZname"_s).toString(), u"شعبه دو"_s);
    f.ChkWithCenter->setChecked(true);
    // The box takes effect at the next Compute, so the query is run again before the rows are
    // counted.
    f.Compute();
    EXPECT_EQ(f.rows().rowCount(), 2);
    EXPECT_TRUE(d.shown().empty());
}

// The picker names the goods as the company chose: the stored name, or with the full-name kind the name
// followed by its property values.
TEST_P(OutletStockQueryTest, ThePickerFollowsTheCompanysNameKind)
{
    year->exec(u"INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('کم چرب')"_s);
    // MAX picks the property inserted just above, whose number the database assigned.
    year->exec(u"UPDATE KalaId SET K_PropID1 = (SELECT MAX(KPr1_ID) FROM Kala_Prop1) WHERE K_Code = :K"_s,
               {{u"K"_s, kMilk}});
    ASSERT_NE(FDM1->ItemLists, nullptr);
    // The name kind is shared through FDM1, so it is kept here and put back after the loop.
    const QString kept = FDM1->ItemLists->WhichKalaName;
    for (auto [kind, shown] : {std::pair{u"KN"_s, u"شير"_s}, std::pair{u"FN"_s, u"شير کم چرب"_s}}) {
        SCOPED_TRACE(kind.toStdString());
        FDM1->ItemLists->WhichKalaName = kind;
        // The form is built after the kind is set, so each pass reads the names under its own
        // kind.
        outlet::TFRep_KalaMojodiOnOderOz f(yearConnection());
        f.OpenPicker();
        ASSERT_EQ(f.goods().rowCount(), 1);
        f.ChoosePicked();
        EXPECT_EQ(f.LKName->text(), shown);
        EXPECT_EQ(f.LKCode->text(), kMilk);
    }
    FDM1->ItemLists->WhichKalaName = kept;
}

OUTLET_ON_FORM_ENGINES(OutletStockQueryTest);

} // namespace
