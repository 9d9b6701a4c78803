// The synchronisation console against the stand-in head office: the probe of the address, the checks of
// connect and what they leave enabled, the restriction the head office sets, the exchange-all chain that
// stops at the first failed step, the manual mode's goods steps, and a window that cannot be closed (nor
// the program locked) while an operation runs. The received-document steps are reached through the form
// registry; their stand-ins here answer as the test needs.
#include "OutletFormsFixture.h"

#include "core/ui/BusyOperation.h"
#include "core/ui/FormRegistry.h"
#include "outlet/forms/UGetDataFromCenter.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using headoffice::FaultKind;

namespace
{

// These names key the registration, the call counts and the scripted answers alike, so a step
// added here is registered and unregistered without further changes.
const QStringList kReceived{u"GetListApprovedChangePrice"_s, u"GetResidListFromCenter"_s,
                            u"GetHavalehListFromCenter"_s};

// Tests steer the received-document steps through answer and during, and read the effect back from
// calls, the dialogs shown, the requests the head office received and the database.
class SyncConsoleTest : public outlettest::OutletFormsFixture
{
protected:
    void SetUp() override
    {
        OutletFormsFixture::SetUp();
        // Nothing to download: the goods and parties steps only talk to the head office.
        ho().withState([](headoffice::State& s) {
            // A test that needs goods to arrive has to put changes back, as the demo exchange
            // does.
            s.changes.clear();
            s.sendings.clear();
            s.takingsBack.clear();
            s.decrees.clear();
        });
        optionsForStandIn();
        // The steps of the documents received: each answers as `answer` says and counts its calls.
        for (const QString& name : kReceived)
            RegisterFormOperation(name, [this, name](const QVariantList& args) {
                // Counted before the hook runs, so during already sees its own step in calls.
                ++calls[name];
                EXPECT_NE(args.value(0).value<TOutletSyncData*>(), nullptr) << "the console's engine";
                if (during)
                    during(name);
                // A step without an entry succeeds, so a test names only the one that should fail.
                return QVariant(answer.value(name, true));
            });
    }
    // The registered lambdas capture this fixture, so they must be gone before it is destroyed;
    // the base is torn down last, mirroring SetUp.
    void TearDown() override
    {
        for (const QString& name : kReceived)
            UnregisterForm(name);
        OutletFormsFixture::TearDown();
    }
    // The single-step buttons only. The exchange-all button and the automatic switch are left out
    // because they are enabled in a different mode from these.
    QList<QPushButton*> operationButtons(outlet::TFGetDataFromCenter& f)
    {
        return {f.btnGetKalaList,    f.btnGetTakhfifList, f.btnGetKalaPrice,  f.btnGetResidList,
                f.btnGetHavalehList, f.btnGetGuyList,     f.btnSendDarkhast,  f.btnSendMandehHesab,
                f.betSendAutoHesab,  f.btnSendCloseShift, f.btnSendPVajhList, f.btnSendSummeryToCnt};
    }
    // True if anything that starts or selects an exchange is enabled. The connect and exit buttons
    // are not considered, as they may stay usable after a failed connect.
    bool anyOperationEnabled(outlet::TFGetDataFromCenter& f)
    {
        for (QPushButton* b : operationButtons(f))
            if (b->isEnabled())
                return true;
        return f.btnSyncAllData->isEnabled() || f.Rz_Auto->isEnabled();
    }

    // Read with value(), so a step that never ran counts as 0 without adding an entry.
    QHash<QString, int> calls;
    QHash<QString, bool> answer;
    // Runs inside the step, while the console's operation is still in progress; left empty, it is
    // skipped.
    std::function<void(const QString&)> during;
};

// Before Connect only the connect button is usable; afterwards automatic mode is on, which enables
// exchange-all but keeps the twelve single steps off.
TEST_P(SyncConsoleTest, OpensWithOnlyConnectAndConnectsToANormalOutlet)
{
    outlet::TFGetDataFromCenter f;
    EXPECT_EQ(f.CxName->text(), u"شعبه یک"_s);
    EXPECT_EQ(f.CxUser->text(), u"outlet1"_s);
    EXPECT_TRUE(f.BEtesal->isEnabled());
    EXPECT_FALSE(anyOperationEnabled(f));
    ASSERT_TRUE(f.Connect()) << dialogs->texts().join(u" || "_s).toStdString();
    EXPECT_EQ(dialogs->texts(), QStringList{u"ارتباط به مرکز به درستی برقرار است"_s});
    EXPECT_TRUE(f.Rz_Auto->isEnabled());
    EXPECT_TRUE(f.Rz_Auto->isChecked());
    EXPECT_TRUE(f.btnSyncAllData->isEnabled());
    for (QPushButton* b : operationButtons(f))
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(OutletCenterDate, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // The head office's configuration reached the row and the module.
    EXPECT_EQ(year->scalar(u"SELECT OzAutoSyncMinute FROM Oz_Option"_s).toInt(), 30);
    EXPECT_EQ(OutletLastState, u"N"_s);
}

// A 401 still proves that something answers at the address, so the probe passes and Connect fails
// later; a 404 ends it at the probe. Connect returns false both times, so the first dialog tells
// the cases apart.
TEST_P(SyncConsoleTest, TheProbePassesOn401AndStopsOn404)
{
    struct Case {
        int status;
        bool probePassed;
    };
    for (const Case c : {Case{401, true}, Case{404, false}}) {
        SCOPED_TRACE(c.status);
        // The dialogs and the head office outlive each pass, while the form is new, so earlier
        // texts and requests have to be cleared here.
        dialogs->shown.clear();
        ho().clearReceived();
        ho().setDescriptionStatus(c.status);
        outlet::TFGetDataFromCenter f;
        EXPECT_FALSE(f.Connect());
        ASSERT_FALSE(dialogs->texts().isEmpty());
        // Compares two truth values: the not-found text must appear exactly when the probe did not
        // pass.
        EXPECT_EQ(dialogs->texts()[0] == synctexts::kNotFound, !c.probePassed)
            << dialogs->texts()[0].toStdString();
        EXPECT_EQ(ho().calls(u"ChkServer"_s), 0) << "no description, no proxy";
        EXPECT_FALSE(anyOperationEnabled(f));
    }
}

// The success message comes first and the mismatch second, so reaching the head office is not
// enough to enable the exchange. The date is still asked for once, but the configuration is never
// fetched.
TEST_P(SyncConsoleTest, AVersionMismatchStillChecksTheDateAndKeepsTheButtonsOff)
{
    ho().withState([](headoffice::State& s) { s.version = u"9.9.9.9"_s; });
    outlet::TFGetDataFromCenter f;
    EXPECT_FALSE(f.Connect());
    EXPECT_EQ(dialogs->texts(),
              (QStringList{u"ارتباط به مرکز به درستی برقرار است"_s, synctexts::kVersionMismatch}));
    EXPECT_EQ(ho().calls(u"GetServerDate"_s), 1);
    EXPECT_EQ(ho().calls(u"GetOzConfig"_s), 0);
    EXPECT_FALSE(anyOperationEnabled(f));
}

// The state and its reason are written to the options row even though Connect returns false.
TEST_P(SyncConsoleTest, ARestrictedOutletIsStoredAndCannotExchange)
{
    ho().withState([](headoffice::State& s) {
        s.outlets[0].config.setText(u"OzActState"_s, u"C"_s);
        s.outlets[0].config.setText(u"CloseActReason"_s, u"بدهی معوق"_s);
    });
    outlet::TFGetDataFromCenter f;
    EXPECT_FALSE(f.Connect());
    EXPECT_TRUE(dialogs->texts().last().startsWith(u"از سمت مرکز بر روی عملکرد شما محدودیت اعمال شده است"_s));
    EXPECT_EQ(year->scalar(u"SELECT OzLastState FROM Oz_Option"_s).toString(), u"C"_s);
    EXPECT_EQ(year->scalar(u"SELECT OzLStateReason FROM Oz_Option"_s).toString(), u"بدهی معوق"_s);
    EXPECT_FALSE(anyOperationEnabled(f));
}

TEST_P(SyncConsoleTest, AStoredCodeTheWireCannotCarryIsSettingsNotDone)
{
    // Written before the form is created. The letter in the code is enough for Connect to stop
    // with the settings message before any ChkServer call.
    year->exec(u"UPDATE Oz_Option SET OzCode = '1a'"_s);
    outlet::TFGetDataFromCenter f;
    EXPECT_FALSE(f.Connect());
    EXPECT_EQ(dialogs->texts(), QStringList{synctexts::kSettingsMissing});
    EXPECT_EQ(ho().calls(u"ChkServer"_s), 0);
}

// The dialog shows the fault code in front of the console's own text, and the version is not asked
// for once the login is refused.
TEST_P(SyncConsoleTest, ARefusedLoginShowsTheConsolesTextAndStops)
{
    ho().script({u"ChkOzLogin"_s, 0, FaultKind::Code, -6});
    outlet::TFGetDataFromCenter f;
    EXPECT_FALSE(f.Connect());
    EXPECT_EQ(dialogs->texts().last(), u"-6:ویرایش سروس دهنده وب با سرویس دهنده پایگاه داده برابری ندارد."_s);
    EXPECT_EQ(ho().calls(u"SrvVer"_s), 0);
}

TEST_P(SyncConsoleTest, TheChainStopsAtTheFirstFalseAndSendsNothingAfterIt)
{
    outlet::TFGetDataFromCenter f;
    ASSERT_TRUE(f.Connect());
    dialogs->shown.clear();
    answer[u"GetResidListFromCenter"_s] = false;
    // Starts at -1 so that the check for more than zero also fails if the hook never ran.
    qsizetype receivedAtFailure = -1;
    // Takes the request count from inside the failing step; an equal count after SyncAll returns
    // proves that nothing was sent later.
    during = [&](const QString& name) {
        if (name == u"GetResidListFromCenter"_s)
            receivedAtFailure = ho().received().size();
    };
    f.memErr->setPlainText(u"from before"_s);
    EXPECT_FALSE(f.SyncAll());
    EXPECT_EQ(calls.value(u"GetListApprovedChangePrice"_s), 1);
    EXPECT_EQ(calls.value(u"GetResidListFromCenter"_s), 1);
    EXPECT_EQ(calls.value(u"GetHavalehListFromCenter"_s), 0);
    ASSERT_GT(receivedAtFailure, 0) << "the goods and parties steps ran first";
    EXPECT_EQ(ho().received().size(), receivedAtFailure)
        << "nothing went to the head office after the failure";
    EXPECT_EQ(dialogs->texts().last(), u"به علت بروز خطا در انجام عملیات ، ادامه عملیات لغو می گردد"_s);
    EXPECT_FALSE(f.memErr->toPlainText().contains(u"from before"_s)) << "the lists were cleared";
    EXPECT_TRUE(f.btnSyncAllData->isEnabled()) << "enabled again after the operation";

    // The received steps answering true: the chain goes on to the uploads.
    answer.clear();
    // The same form and counters are used again, so the single GetHavalehListFromCenter call comes
    // from this run alone. The result is not checked, only that the log shows the uploads
    // starting.
    f.SyncAll();
    EXPECT_EQ(calls.value(u"GetHavalehListFromCenter"_s), 1);
    EXPECT_TRUE(f.memMessageLog->toPlainText().contains(u"شروع فرایند ارسال سفارشات به مرکز"_s));
}

// The exchange-all against the demo head office as shipped: the parties step runs first and acknowledges
// at the head office's present time; the goods step after it still finds the goods, as the demo forgets
// only the entries the outlet announced applied.
TEST_P(SyncConsoleTest, ExchangeAllOnTheDemoHeadOfficeBringsThePartiesAndTheGoods)
{
    const headoffice::State demo = outlettest::demoScenario();
    // Only the changes and the acknowledgement rule are taken from the demo; the other lists stay
    // empty as SetUp left them.
    ho().withState([&](headoffice::State& s) {
        s.changes = demo.changes;
        s.acknowledgeAnnouncedOnly = demo.acknowledgeAnnouncedOnly;
    });
    year->exec(u"DELETE FROM Unit1"_s);
    year->exec(u"DELETE FROM GI_Kala"_s);
    outlet::TFGetDataFromCenter f;
    ASSERT_TRUE(f.Connect());
    // The outcome is judged by the stored rows, not by the return value; the error list is printed
    // if a row is absent.
    f.SyncAll();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Guys WHERE Guy_Code = '2001'"_s), 1)
        << f.memErr->toPlainText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId WHERE K_Code IN ('1001', '1002') AND K_GI = '01001'"_s), 2)
        << f.memErr->toPlainText().toStdString();
    EXPECT_EQ(calls.value(u"GetListApprovedChangePrice"_s), 1) << "the chain went on past the goods";
}

// The steps unlock in turn: a goods download opens the price and discount buttons, and the price
// button then opens the two document steps. Switching back to automatic turns all twelve off
// again.
TEST_P(SyncConsoleTest, ManualModeOpensThePriceStepOnlyAfterAGoodsDownload)
{
    outlet::TFGetDataFromCenter f;
    ASSERT_TRUE(f.Connect());
    f.Rz_Auto->setChecked(false);
    EXPECT_TRUE(f.btnGetKalaList->isEnabled());
    EXPECT_TRUE(f.btnSendSummeryToCnt->isEnabled());
    EXPECT_FALSE(f.btnGetKalaPrice->isEnabled());
    EXPECT_FALSE(f.btnGetResidList->isEnabled());
    f.btnGetKalaList->click();
    EXPECT_TRUE(f.btnGetKalaPrice->isEnabled()) << f.memErr->toPlainText().toStdString();
    EXPECT_TRUE(f.btnGetTakhfifList->isEnabled());
    EXPECT_FALSE(f.btnGetResidList->isEnabled());
    f.btnGetKalaPrice->click();
    EXPECT_TRUE(f.btnGetResidList->isEnabled());
    EXPECT_TRUE(f.btnGetHavalehList->isEnabled());
    EXPECT_EQ(calls.value(u"GetListApprovedChangePrice"_s), 0) << "the price button downloads nothing";
    f.Rz_Auto->setChecked(true);
    for (QPushButton* b : operationButtons(f))
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// The click returns only when the operation is over, so the state during it is captured in the
// hook and checked afterwards.
TEST_P(SyncConsoleTest, TheWindowCannotBeClosedNorLockedWhileAnOperationRuns)
{
    outlet::TFGetDataFromCenter f;
    f.show();
    ASSERT_TRUE(f.Connect());
    f.Rz_Auto->setChecked(false);
    // Enabled by hand to skip the goods download; clicking a disabled button would do nothing, and
    // the document steps would stay shut.
    f.btnGetKalaPrice->setEnabled(true);
    f.btnGetKalaPrice->click();
    // Each flag starts at the value that fails its check, so the test cannot pass if the hook is
    // never called.
    bool closed = true, busy = false, buttonsHeld = false;
    during = [&](const QString&) {
        busy = BusyOperation::running() && f.OperationRunning();
        buttonsHeld = !f.btnExit->isEnabled() && !f.btnGetHavalehList->isEnabled();
        closed = f.close();
        // Closing and rejecting are separate ways to dismiss a dialog, so both are tried; the
        // visibility check below covers this one.
        f.reject();
    };
    f.btnGetResidList->click();
    EXPECT_TRUE(busy);
    EXPECT_TRUE(buttonsHeld);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(BusyOperation::running());
    EXPECT_TRUE(f.close()) << "closes once the operation is over";
}

// TEST_P bodies run only once their suite is instantiated, which is done here for the whole
// fixture.
OUTLET_ON_FORM_ENGINES(SyncConsoleTest);

} // namespace
