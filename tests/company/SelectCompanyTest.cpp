#include "CompanyFixture.h"

#include "company/USelect_Company.h"
#include "server/engine/ProcedureRegistry.h"

#include <QBuffer>
#include <QStackedWidget>
#include <QTableWidget>

using engine::EngineKind;
using testsupport::CompanyFixture;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kDisconnected = QStringLiteral("ارتباط تمامي کاربران از برنامه به درستي انجام شد");
const QString kOneCompany = QStringLiteral("شما فقط داراي يک شرکت هستيد پس قادر به تغيير شرکت نخواهيد بود");
const QString kOneYear =
    QStringLiteral("شما فقط داراي يک سال مالي هستيد پس قادر به تغيير سال مالي نخواهيد بود");
const QString kCannotCloseYear =
    QStringLiteral("قبل از خروج براي به وجود نيامدن مشکل ، بايد به يک سال مالي متصل شويد");
const QString kCannotCloseCompany =
    QStringLiteral("قبل از خروج براي به وجود نيامدن مشکل ، بايد به شرکت متصل شويد");
const QString kKillFailed = QStringLiteral("خطا در قطع ارتباط کاربر از برنامه");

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
        coA = addCompany(QStringLiteral("الف"), QStringLiteral("A"), {1402, 1403});
        coB = addCompany(QStringLiteral("ب"), QStringLiteral("B"), {1402, 1403}, logoBytes());
        makeActive(coA, yearIds[QStringLiteral("الف")][1]);
        startProgram();
        ASSERT_EQ(connectedYear(), QStringLiteral("A_1403"));
    }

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
    EXPECT_EQ(form->YearPanel->text(), QStringLiteral("شما در حال حاضر به  سال مالي 1403 متصل هستيد."));
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->B_NEX_YEARClick();
    EXPECT_TRUE(shown(dialogs, kDisconnected));
    EXPECT_FALSE(form->mayClose());
    EXPECT_EQ(connectedYear(), QString());
    EXPECT_EQ(form->YEAR_PARENT->currentWidget(), form->YEAR_ATESAL);
    // The active year is listed too, newest first, with Solar dates.
    ASSERT_EQ(form->YearGrid->rowCount(), 2);
    EXPECT_EQ(form->YearGrid->item(0, 1)->text(), QStringLiteral("1403"));
    EXPECT_EQ(form->YearGrid->item(1, 3)->text(), QStringLiteral("1402/01/01"));

    dialogs.answer(MrClose);
    form->ExitClick();
    EXPECT_TRUE(shown(dialogs, kCannotCloseYear));

    form->YearGrid->setCurrentCell(1, 0);
    dialogs.answer(MrClose);
    form->ConnectYearClick();
    EXPECT_TRUE(shown(dialogs, QStringLiteral("اتصال به سال مالي 1402 به درستي انجام شد")));
    EXPECT_EQ(connectedYear(), QStringLiteral("A_1402"));
    EXPECT_EQ(FDM0->AcitveDbName, QStringLiteral("A_1402"));
    EXPECT_EQ(masterInt(QStringLiteral("SELECT A_Year FROM Active_Year WHERE Co_Id = :Co"),
                        {{QStringLiteral("Co"), coA}}),
              yearIds[QStringLiteral("الف")][0]);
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
    EXPECT_EQ(form->CompanyGrid->item(0, 0)->text(), QStringLiteral("ب"));
    EXPECT_EQ(form->CompanyGrid->item(0, 3)->text(), QStringLiteral("1403"));

    dialogs.answer(MrClose);
    form->ExitClick();
    EXPECT_TRUE(shown(dialogs, kCannotCloseCompany));

    form->CompanyGrid->setCurrentCell(0, 0);
    dialogs.answer(MrClose);
    form->ConnectCompanyClick();
    EXPECT_TRUE(shown(dialogs, QStringLiteral("اتصال به شرکت ب به درستي انجام شد")));
    // The latest year, though B's Active_Year names 1402.
    EXPECT_EQ(connectedYear(), QStringLiteral("B_1403"));
    EXPECT_EQ(masterInt(QStringLiteral("SELECT Co_Id FROM Active_Co")), coB);
    EXPECT_EQ(masterInt(QStringLiteral("SELECT A_Year FROM Active_Year WHERE Co_Id = :Co"),
                        {{QStringLiteral("Co"), coB}}),
              yearIds[QStringLiteral("ب")][0]);
    EXPECT_EQ(lockCalls, 1);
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
        makeActive(coA, yearIds[QStringLiteral("الف")][1]);
        FDM0->ReadActiveCoProp(-1, -1);
        BuildYearConnection();
        ASSERT_EQ(connectedYear(), QStringLiteral("A_1403")) << k.what;

        auto form = open(true, k.single, k.client);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        k.single ? form->BtnNextClick() : form->B_DisconnectCompany->click();
        form->CompanyGrid->setCurrentCell(0, 0);
        dialogs.answer(MrClose);
        form->ConnectCompanyClick();
        EXPECT_EQ(connectedYear(), QStringLiteral("B_1403")) << k.what;
        EXPECT_EQ(masterInt(QStringLiteral("SELECT Co_Id FROM Active_Co")), k.writes ? coB : coA) << k.what;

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
    EXPECT_EQ(connectedYear(), QStringLiteral("A_1402"));
    EXPECT_EQ(masterInt(QStringLiteral("SELECT A_Year FROM Active_Year WHERE Co_Id = :Co"),
                        {{QStringLiteral("Co"), coA}}),
              yearIds[QStringLiteral("الف")][1]);
}

TEST_P(SelectCompanyTest, DisconnectionEndsTheOtherSessionsOfTheYear)
{
    auto other = ws->inst->connect(QStringLiteral("A_1403"), engine::SessionInfo{QStringLiteral("5001")});
    auto elsewhere = ws->inst->connect(QStringLiteral("B_1403"));
    auto form = open(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->BtnNextClick();
    EXPECT_TRUE(shown(dialogs, kDisconnected));
    EXPECT_THROW(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Users")), engine::EngineError);
    EXPECT_NO_THROW(elsewhere->scalar(QStringLiteral("SELECT COUNT(*) FROM Users")));
}

TEST_P(SelectCompanyTest, FailedDisconnectionPutsTheProgramBackOnItsYear)
{
    const engine::Procedure real = *engine::procedures().procedure(QStringLiteral("usp_KillUsers"));
    engine::procedures().add(QStringLiteral("usp_KillUsers"), [](engine::ProcedureContext&) { return -3; });
    auto form = open(false);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->B_NEX_YEARClick();
    engine::procedures().add(QStringLiteral("usp_KillUsers"), real);
    EXPECT_TRUE(shown(dialogs, kKillFailed));
    EXPECT_EQ(connectedYear(), QStringLiteral("A_1403"));
    EXPECT_TRUE(form->mayClose());
    EXPECT_NE(form->YEAR_PARENT->currentWidget(), form->YEAR_ATESAL);
    form->ExitClick();
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

OUTLET_ON_ALL_ENGINES(SelectCompanyTest);

// One company of one fiscal year: neither switch has anything to offer.
class SelectOnlyCompanyTest : public CompanyFixture
{
};

TEST_P(SelectOnlyCompanyTest, WarnsAndStaysConnected)
{
    const int co = addCompany(QStringLiteral("تنها"), QStringLiteral("Solo"), {1403});
    makeActive(co, yearIds[QStringLiteral("تنها")][0]);
    startProgram();
    for (const bool company : {true, false}) {
        TFSelect_Company form;
        company ? form.SelectCompanyPage() : form.SelectYearPage();
        form.FormShow();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        company ? form.BtnNextClick() : form.B_NEX_YEARClick();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(TestWorkstation::texts(dialogs).front(), company ? kOneCompany : kOneYear);
        EXPECT_EQ(connectedYear(), QStringLiteral("Solo_1403"));
        EXPECT_TRUE(form.mayClose());
    }
}

OUTLET_ON_ALL_ENGINES(SelectOnlyCompanyTest);

} // namespace
