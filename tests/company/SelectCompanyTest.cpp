/*
 * Drives the company and year chooser through its steps: disconnect everyone from the current
 * year, pick a row, connect to it. CompanyFixture supplies the companies and the running program,
 * and the tests compare the connected database with the Active_Co and Active_Year rows in the
 * master. Between disconnecting and connecting the form must not close, because the program then
 * has no year to work on. The cases also cover which workstation kinds write the active rows, a
 * disconnection that fails and a program with nothing to switch to.
 */
#include "CompanyFixture.h"

#include "company/USelect_Company.h"
#include "server/company/Companies.h"
#include "server/engine/ProcedureRegistry.h"

#include <QBuffer>
#include <QStackedWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::CompanyFixture;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kDisconnected = u"ارتباط تمامي کاربران از برنامه به درستي انجام شد"_s;
const QString kOneCompany = u"شما فقط داراي يک شرکت هستيد پس قادر به تغيير شرکت نخواهيد بود"_s;
const QString kOneYear = u"شما فقط داراي يک سال مالي هستيد پس قادر به تغيير سال مالي نخواهيد بود"_s;
const QString kCannotCloseYear = u"قبل از خروج براي به وجود نيامدن مشکل ، بايد به يک سال مالي متصل شويد"_s;
const QString kCannotCloseCompany = u"قبل از خروج براي به وجود نيامدن مشکل ، بايد به شرکت متصل شويد"_s;
const QString kKillFailed = u"خطا در قطع ارتباط کاربر از برنامه"_s;

// The script keeps the texts of all dialogs answered so far, so this tells that a message appeared
// at some point, not that it was the last one.
bool shown(const ScriptedDialogs& dialogs, const QString& text)
{
    return TestWorkstation::texts(dialogs).contains(text);
}

// Two companies of two years each: "الف" (A_1402, A_1403) active on 1403, and "ب" (B_1402, B_1403)
// whose Active_Year still names 1402.
class SelectCompanyTest : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // The years are listed in ascending order, so in yearIds index 0 is 1402 and index 1 is
        // 1403 for both companies.
        coA = addCompany(u"الف"_s, u"A"_s, {1402, 1403});
        coB = addCompany(u"ب"_s, u"B"_s, {1402, 1403}, logoBytes());
        makeActive(coA, yearIds[u"الف"_s][1]);
        // The companies and the active row must exist before the program starts, since it connects
        // to the year they name.
        startProgram();
        ASSERT_EQ(connectedYear(), u"A_1403"_s);
    }

    // Builds a small valid BMP in memory. Only company "ب" receives it, so a logo found after
    // switching must have come from that company.
    static QByteArray logoBytes()
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }

    // The chooser as the main form opens it.
    std::unique_ptr<TFSelect_Company> open(bool company, bool single = true, bool client = false)
    {
        // The workstation flags are set before a page is chosen, and FormShow is called by hand
        // because the form is never run as a dialog here.
        auto form = std::make_unique<TFSelect_Company>();
        form->IsSingleStation = single;
        form->IsClientStation = client;
        company ? form->SelectCompanyPage() : form->SelectYearPage();
        form->FormShow();
        return form;
    }

    int coA = 0;
    int coB = 0;
};

TEST_P(SelectCompanyTest, SwitchesToAnotherYearOfTheActiveCompany)
{
    auto form = open(false);
    EXPECT_TRUE(form->B_NEX_YEAR->isEnabled());
    EXPECT_EQ(form->YearPanel->text(), u"شما در حال حاضر به  سال مالي 1403 متصل هستيد."_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->B_NEX_YEARClick();
    EXPECT_TRUE(shown(dialogs, kDisconnected));
    // From here until a year is connected the form refuses to close, and the exit button below
    // only produces a warning.
    EXPECT_FALSE(form->mayClose());
    EXPECT_EQ(connectedYear(), QString());
    EXPECT_EQ(form->YEAR_PARENT->currentWidget(), form->YEAR_ATESAL);
    // The active year is listed too, newest first, with Solar dates.
    ASSERT_EQ(form->YearGrid->rowCount(), 2);
    EXPECT_EQ(form->YearGrid->item(0, 1)->text(), u"1403"_s);
    EXPECT_EQ(form->YearGrid->item(1, 3)->text(), u"1402/01/01"_s);

    dialogs.answer(MrClose);
    form->ExitClick();
    EXPECT_TRUE(shown(dialogs, kCannotCloseYear));

    // Row 1 is 1402, as the newest year comes first.
    form->YearGrid->setCurrentCell(1, 0);
    dialogs.answer(MrClose);
    form->ConnectYearClick();
    EXPECT_TRUE(shown(dialogs, u"اتصال به سال مالي 1402 به درستي انجام شد"_s));
    EXPECT_EQ(connectedYear(), u"A_1402"_s);
    EXPECT_EQ(FDM0->AcitveDbName, u"A_1402"_s);
    // A_Year holds the id of the year, not its number, so it is compared with yearIds and not with
    // 1402.
    EXPECT_EQ(masterInt(uR"sql(SELECT A_Year FROM Active_Year WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, coA}}),
              yearIds[u"الف"_s][0]);
    EXPECT_TRUE(form->mayClose());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(companyPropCalls, 1);
    EXPECT_EQ(lockCalls, 0); // a year switch goes straight back to work
}

TEST_P(SelectCompanyTest, SwitchesToAnotherCompanysLatestYearAndLocks)
{
    auto form = open(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->BtnNextClick();
    ASSERT_EQ(form->CompanyGrid->rowCount(), 1); // the active company is never listed
    EXPECT_EQ(form->CompanyGrid->item(0, 0)->text(), u"ب"_s);
    EXPECT_EQ(form->CompanyGrid->item(0, 3)->text(), u"1403"_s);

    dialogs.answer(MrClose);
    form->ExitClick();
    EXPECT_TRUE(shown(dialogs, kCannotCloseCompany));

    form->CompanyGrid->setCurrentCell(0, 0);
    dialogs.answer(MrClose);
    form->ConnectCompanyClick();
    EXPECT_TRUE(shown(dialogs, u"اتصال به شرکت ب به درستي انجام شد"_s));
    // The latest year, though B's Active_Year names 1402.
    EXPECT_EQ(connectedYear(), u"B_1403"_s);
    EXPECT_EQ(masterInt(uR"sql(SELECT Co_Id FROM Active_Co)sql"_s), coB);
    // Connecting by company uses the latest year but leaves that company's Active_Year alone, so
    // it still holds the id of 1402.
    EXPECT_EQ(masterInt(uR"sql(SELECT A_Year FROM Active_Year WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, coB}}),
              yearIds[u"ب"_s][0]);
    EXPECT_EQ(lockCalls, 1);
    // The new company's logo arrives in the fixture's mainLogo, and FDM0 is left without one of
    // its own.
    EXPECT_FALSE(mainLogo.isNull());
    EXPECT_TRUE(FDM0->MainLogo.isNull());
}

TEST_P(SelectCompanyTest, OnlyTheServerOrSingleWorkstationWritesTheActiveRows)
{
    struct Kind {
        const char* what;
        bool single;
        bool client;
        bool writes;
    } const kinds[] = {
        {"single workstation", true, false, true},
        {"server workstation", false, false, true},
        {"client workstation", false, true, false},
    };
    for (const Kind& k : kinds) {
        // The previous round left the program on company "ب" and may have changed Active_Co, so
        // each round restores the rows and reconnects to A_1403 first.
        makeActive(coA, yearIds[u"الف"_s][1]);
        FDM0->ReadActiveCoProp(-1, -1);
        BuildYearConnection();
        ASSERT_EQ(connectedYear(), u"A_1403"_s) << k.what;

        auto form = open(true, k.single, k.client);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        // A single workstation goes on with the next button, the network kinds with the disconnect
        // button of their own page.
        k.single ? form->BtnNextClick() : form->B_DisconnectCompany->click();
        form->CompanyGrid->setCurrentCell(0, 0);
        dialogs.answer(MrClose);
        form->ConnectCompanyClick();
        EXPECT_EQ(connectedYear(), u"B_1403"_s) << k.what;
        EXPECT_EQ(masterInt(uR"sql(SELECT Co_Id FROM Active_Co)sql"_s), k.writes ? coB : coA) << k.what;

        // Ends the form while the dialog script is still in place; at the end of the scope the
        // script would be destroyed first.
        form.reset();
    }
}

TEST_P(SelectCompanyTest, ClientWorkstationYearSwitchLeavesActiveYear)
{
    auto form = open(false, false, true);
    EXPECT_FALSE(form->B_NEX_YEAR->isEnabled()); // the network page goes on with its disconnect button
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->B_DisconnectYear->click();
    form->YearGrid->setCurrentCell(1, 0);
    dialogs.answer(MrClose);
    form->ConnectYearClick();
    EXPECT_EQ(connectedYear(), u"A_1402"_s);
    // The client is now working on A_1402, but the shared row still names 1403, so the other
    // workstations are not moved along.
    EXPECT_EQ(masterInt(uR"sql(SELECT A_Year FROM Active_Year WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, coA}}),
              yearIds[u"الف"_s][1]);
}

TEST_P(SelectCompanyTest, DisconnectionEndsTheOtherSessionsOfTheYear)
{
    // One extra session on the year being left and one on another company's year. Only the first
    // may be ended.
    auto other = ws->inst->connect(u"A_1403"_s, engine::SessionInfo{u"5001"_s});
    auto elsewhere = ws->inst->connect(u"B_1403"_s);
    auto form = open(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->BtnNextClick();
    EXPECT_TRUE(shown(dialogs, kDisconnected));
    // The ended session shows itself on its next query, which throws.
    EXPECT_THROW(other->scalar(uR"sql(SELECT COUNT(*) FROM Users)sql"_s), engine::EngineError);
    EXPECT_NO_THROW(elsewhere->scalar(uR"sql(SELECT COUNT(*) FROM Users)sql"_s));
}

TEST_P(SelectCompanyTest, FailedDisconnectionPutsTheProgramBackOnItsYear)
{
    // Keeps a copy of the registered procedure, because the registry is shared and the replacement
    // below would otherwise stay for later tests.
    const engine::Procedure real = *engine::procedures().procedure(u"usp_KillUsers"_s);
    engine::procedures().add(u"usp_KillUsers"_s,
                             [](engine::ProcedureContext&) { return server::company::kKillNoSuchSession; });
    auto form = open(false);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->B_NEX_YEARClick();
    // Put back before the checks, so the real procedure returns whether or not they pass.
    engine::procedures().add(u"usp_KillUsers"_s, real);
    EXPECT_TRUE(shown(dialogs, kKillFailed));
    // The failed attempt has to reconnect to the old year. The form may then close again, and
    // leaving it counts as rejected since nothing was switched.
    EXPECT_EQ(connectedYear(), u"A_1403"_s);
    EXPECT_TRUE(form->mayClose());
    EXPECT_NE(form->YEAR_PARENT->currentWidget(), form->YEAR_ATESAL);
    form->ExitClick();
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

OUTLET_ON_FORM_ENGINES(SelectCompanyTest);

// One company of one fiscal year: neither switch has anything to offer.
class SelectOnlyCompanyTest : public CompanyFixture
{
};

TEST_P(SelectOnlyCompanyTest, WarnsAndStaysConnected)
{
    const int co = addCompany(u"تنها"_s, u"Solo"_s, {1403});
    makeActive(co, yearIds[u"تنها"_s][0]);
    startProgram();
    // Both switches are tried on the same connection. Each must give exactly one warning and leave
    // the year connected, so the second round also shows that the first one did no harm.
    for (const bool company : {true, false}) {
        TFSelect_Company form;
        company ? form.SelectCompanyPage() : form.SelectYearPage();
        form.FormShow();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        company ? form.BtnNextClick() : form.B_NEX_YEARClick();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(TestWorkstation::texts(dialogs).front(), company ? kOneCompany : kOneYear);
        EXPECT_EQ(connectedYear(), u"Solo_1403"_s);
        EXPECT_TRUE(form.mayClose());
    }
}

OUTLET_ON_FORM_ENGINES(SelectOnlyCompanyTest);

} // namespace
