// The assistant's settings form on a year's Xman row: a "no" keeps the switches, the outlet edition keeps
// the stock-limit switch, the day counts' range and their enabling by their switch, cancel.
#include "company/UOption_Assitance.h"

#include "core/TestWorkstation.h"
#include "core/data/UDM2.h"
#include "server/company/CompanyOptionTables.h"
#include "server/company/YearOptionTables.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace option_assitance_test
{

// Every case runs on the engine named by its test parameter, with one company, one connected year
// and a TFDM2 published through the global FDM2. The cases prepare the Xman row with SQL, drive
// the form's widgets directly and read the columns back, so they check storage and not just what
// the widgets show.
class OptionAssitanceTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::company::registerCompanyOptionTables();
        server::company::registerYearOptionTables();
        ws = std::make_unique<TestWorkstation>(GetParam());
        EditionName = u"outlet"_s;
        y = ws->connectYear(ws->addCompany(u"فروشگاه نمونه"_s), testsupport::kYearDb);
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
    }
    // FDM2 is cleared before its object is destroyed, so the global never points at freed memory.
    // The year then goes before the workstation that connected it.
    void TearDown() override
    {
        FDM2 = nullptr;
        dm2.reset();
        y.reset();
        ws.reset();
    }

    // There is no WHERE clause, so this relies on Xman holding a single row. A NULL column also
    // reads as 0 through toInt.
    int stored(const char* column)
    {
        return y->year->scalar(uR"sql(SELECT %1 FROM Xman)sql"_s.arg(QLatin1String(column))).toInt();
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::unique_ptr<TFDM2> dm2;
};

TEST_P(OptionAssitanceTest, NoStoresActivateOffAndKeepsEverySwitch)
{
    // Two switches start on and one off, so a save that cleared or set them all would show in at
    // least one column.
    y->year->exec(
        uR"sql(UPDATE Xman SET Activate = 1, A_PCheqe = 1, A_GHest = 1, GhestDate = 12, A_SmsOnBD = 0)sql"_s);
    TFOption_Assitance form;
    form.LoadSettings();
    EXPECT_EQ(form.PageControl->currentWidget(), form.TsSettings);
    EXPECT_TRUE(form.RbYes->isChecked());
    EXPECT_EQ(form.daysOf(u"A_GHest"_s)->value(), 12);
    form.RbNo->setChecked(true);
    EXPECT_FALSE(form.switchOf(u"A_PCheqe"_s)->isEnabled());
    EXPECT_FALSE(form.daysOf(u"A_SmsOnBD"_s)->isEnabled());
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.B_ApplyClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"تغييرات مورد نظر به درستي اعمال شد"_s});
    EXPECT_EQ(stored("Activate"), 0);
    EXPECT_EQ(stored("A_PCheqe"), 1);
    EXPECT_EQ(stored("A_GHest"), 1);
    EXPECT_EQ(stored("GhestDate"), 12);
    EXPECT_EQ(stored("A_SmsOnBD"), 0);
    EXPECT_FALSE(FDM2->XmanOptions.Activate); // read again after the apply
}

TEST_P(OptionAssitanceTest, TheOutletEditionKeepsTheStockLimitSwitchAsStored)
{
    // The edition is set before the form is built, so the constructor and LoadSettings both run
    // under it.
    for (const auto& [edition, enabled] : {std::pair{"outlet", false}, std::pair{"orvantis", true}}) {
        SCOPED_TRACE(edition);
        EditionName = QString::fromLatin1(edition);
        y->year->exec(uR"sql(UPDATE Xman SET Activate = 1, A_AlertKalaMaxMin = 1)sql"_s);
        TFOption_Assitance form;
        form.LoadSettings();
        QCheckBox* limits = form.switchOf(u"A_AlertKalaMaxMin"_s);
        EXPECT_EQ(limits->isEnabled(), enabled);
        EXPECT_TRUE(limits->isChecked());
        EXPECT_TRUE(form.switchOf(u"A_Fix_Sanad"_s)->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form.B_ApplyClick();
        // In the outlet round the box is disabled but still checked. A save that took disabled
        // boxes as off would store 0 here.
        EXPECT_EQ(stored("A_AlertKalaMaxMin"), 1);
        EXPECT_EQ(stored("Activate"), 1);
    }
    EditionName = u"outlet"_s;
}

TEST_P(OptionAssitanceTest, DayCountsRunFromOneToFiftyAndFollowTheirSwitch)
{
    y->year->exec(uR"sql(UPDATE Xman SET Activate = 1, A_GHest = 1, A_SmsOnBD = 0)sql"_s);
    TFOption_Assitance form;
    form.LoadSettings();
    QSpinBox* days = form.daysOf(u"A_GHest"_s);
    // QSpinBox clamps setValue to its range, so 0 becomes 1 and 51 becomes 50, while the two ends
    // pass unchanged.
    for (const auto& [typed, kept] :
         {std::pair{0, 1}, std::pair{51, 50}, std::pair{1, 1}, std::pair{50, 50}}) {
        days->setValue(typed);
        EXPECT_EQ(days->value(), kept) << typed;
    }
    EXPECT_TRUE(days->isEnabled());
    form.switchOf(u"A_GHest"_s)->setChecked(false);
    EXPECT_FALSE(days->isEnabled());
    form.switchOf(u"A_GHest"_s)->setChecked(true);
    EXPECT_TRUE(days->isEnabled());
    EXPECT_TRUE(form.daysOf(u"A_SmsOnBD"_s)->isEnabled()); // the birthday count stays enabled
    EXPECT_FALSE(form.daysOf(u"A_PCheqe"_s)->isEnabled());
    // A switch without a day count gives a null pointer, so callers of daysOf must allow for it.
    EXPECT_EQ(form.daysOf(u"A_Fix_Sanad"_s), nullptr);

    // Cancel forgets the edit; apply stores the count.
    days->setValue(33);
    form.B_CancelClick();
    // The UPDATE at the start does not write GhestDate, so the 3 shown after cancelling is not a
    // value this test stored.
    EXPECT_EQ(days->value(), 3);
    days->setValue(33);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.B_ApplyClick();
    EXPECT_EQ(stored("GhestDate"), 33);
}

OUTLET_ON_FORM_ENGINES(OptionAssitanceTest);

} // namespace option_assitance_test
