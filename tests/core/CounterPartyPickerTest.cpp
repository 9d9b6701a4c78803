// The counter-party picker's calling contract as openers see it: without a registered picker the user is
// told the function is not available and nothing is chosen; with one, the request reaches it and its
// answer comes back as it left it.

#include "core/ui/CounterPartyPicker.h"

#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "support/ScriptedModalRunner.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::ScriptedDialogs;

// The picker hook and the sound player both outlive a single test, so the fixture puts each of
// them back after every test.
class CounterPartyPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installing hands back the player that was active before; it is kept so that TearDown can
        // restore it.
        m_previous = installMessageSoundPlayer([](MessageSound) {});
    }
    void TearDown() override
    {
        // A picker published by a test may hold references to that test's locals, as the one
        // writing to seen does, so it must not stay registered for the next test.
        CounterPartyPickerHook.withdraw();
        installMessageSoundPlayer(std::move(m_previous));
    }

private:
    MessageSoundPlayer m_previous;
};

TEST_F(CounterPartyPickerTest, WithoutAPickerTheUserIsToldAndNothingIsChosen)
{
    ScriptedDialogs dialogs;
    // This 1 only closes the "not available" message. It does not become the pick's result, which
    // is checked as CPR_Cancel below.
    dialogs.answer(1);
    CounterPartyPickRequest r;
    r.Demand_Code_On = u"10020001"_s;
    const CounterPartyPickAnswer a = PickCounterParty(r);
    EXPECT_FALSE(a.available);
    EXPECT_FALSE(a.chosen());
    EXPECT_EQ(a.modalResult, CPR_Cancel);
    EXPECT_EQ(a.Selected_TH, TTarafHesabValue{});
    // Stops the test here if no message was shown, because the next line indexes the first entry.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(FunctionNotAvailableText()));
}

TEST_F(CounterPartyPickerTest, RequestReachesThePickerAndItsAnswerComesBack)
{
    CounterPartyPickRequest seen;
    CounterPartyPickerHook.publish([&seen](const CounterPartyPickRequest& request, CounterPartyPickAnswer& answer) {
        seen = request;
        answer.modalResult = CPR_OK;
        answer.Selected_TH.TH_SelectedKind = SK_GuyCode;
        answer.Selected_TH.TH_Code = u"12"_s;
        answer.Selected_TH.TH_Name = u"نمونه"_s;
        answer.Selected_TH.TH_Dem_AccCode = u"200100010012"_s;
        // Differs from the code sent in the request (10020001), so the final check cannot pass on
        // an echoed request.
        answer.Demand_Code_On = u"20010001"_s;
    });
    CounterPartyPickRequest r;
    r.TH_ViewKind = THVK_AccCode;
    r.TabGyysEnabled = false;
    r.TabPersonnelEnabled = false;
    r.Demand_Code_On = u"10020001"_s;
    // An empty filter must arrive as empty and not be replaced by a default.
    r.PartyKindFilter.reset();
    const CounterPartyPickAnswer a = PickCounterParty(r);
    EXPECT_EQ(seen.TH_ViewKind, THVK_AccCode);
    EXPECT_FALSE(seen.TabGyysEnabled);
    // Never set by this test, so it shows that an untouched tab keeps its enabled default beside
    // the two disabled ones.
    EXPECT_TRUE(seen.TabAccCodeEnabled);
    EXPECT_FALSE(seen.TabPersonnelEnabled);
    EXPECT_EQ(seen.Demand_Code_On, u"10020001"_s);
    EXPECT_FALSE(seen.PartyKindFilter.has_value());
    EXPECT_TRUE(a.available);
    EXPECT_TRUE(a.chosen());
    EXPECT_EQ(a.Selected_TH.TH_Code, u"12"_s);
    EXPECT_EQ(a.Selected_TH.TH_Dem_AccCode, u"200100010012"_s);
    EXPECT_EQ(a.Demand_Code_On, u"20010001"_s);
}

TEST_F(CounterPartyPickerTest, OkWithNothingChosenIsAnEmptyChoice)
{
    CounterPartyPickerHook.publish([](const CounterPartyPickRequest& request, CounterPartyPickAnswer& answer) {
        // Only the result is set. OK alone therefore does not make chosen() true; a selection has
        // to come with it.
        answer.modalResult = CPR_OK;
    });
    const CounterPartyPickAnswer a = PickCounterParty({});
    EXPECT_TRUE(a.available);
    EXPECT_EQ(a.modalResult, CPR_OK);
    EXPECT_FALSE(a.chosen());
}

} // namespace
