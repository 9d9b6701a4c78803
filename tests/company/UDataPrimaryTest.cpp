// The getting-started guide on both engines: each step's right and opening rule, an open form brought
// forward, the one-invoice rule that keeps the open invoice's kind, the money steps' account check before
// the right, the fields set for the invoice and money forms, the missing video, and ShowTutorail written
// at closing.
#include "core/TestWorkstation.h"

#include "company/CompanyForms.h"
#include "company/UContact.h"
#include "company/UDataPrimary.h"
#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "server/Modules.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// The main form's MDI children as the guide sees them: what was brought forward, added and shown.
class RecordingHost : public MdiHost
{
public:
    // Takes ownership of the forms passed to add, so they live until the host is destroyed, even
    // after a test has cleared the open map.
    QWidget main;
    // Forms by instance name. The pointers are not owned, and a test can insert a widget here to
    // pretend that its form is already open.
    QMap<QString, QWidget*> open;
    QStringList forward, added, shown;

    QWidget* mainForm() override { return &main; }
    // A name that is not in the map gives a null pointer, which stands for a form that is not
    // open.
    QWidget* find(const QString& name) override { return open.value(name); }
    void bringForward(QWidget* form) override { forward << form->objectName(); }
    // Entering the form in the open map makes a later find see it, so a second step for the same
    // form takes the bring-forward path. The object name must be set before this call, as it is
    // the key.
    void add(QWidget* form) override
    {
        form->setParent(&main);
        added << form->objectName();
        open.insert(form->objectName(), form);
    }
    // Records the request without showing the widget, so the tests open no window for these forms.
    void show(QWidget* form) override { shown << form->objectName(); }
};

class UDataPrimaryTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        company::registerCompanyForms();
        // The hook holds this fixture's address, so TearDown must withdraw it before the host goes
        // away.
        MdiHostHook.publish([this] { return &host; });
        CurrentAccess = TAccess{};
        FactorCall = TPropertyFactor{};
        ResidVajhCall = PropertyResidVajh{};
        // Stand-ins of the other folders' forms, each keeping the kind it was opened for.
        for (const char* name : {"TFGuys", "TFKala", "TF_Label", "TFBank", "TFSandogh", "TFDaramad",
                                 "TFHazineh", "TFFactor", "TFResidVajh"}) {
            const QString cls = QString::fromLatin1(name);
            // The class name is captured by value, because the factory runs long after this loop
            // variable has gone.
            RegisterFormClass(cls, [cls](QWidget* owner) {
                auto* w = new QWidget(owner);
                // Drops the leading T to get the instance name the guide searches by: TFGuys
                // becomes FGuys and TF_Label becomes F_Label.
                w->setObjectName(cls.mid(1));
                // Both kinds are copied at the moment of creation. A test that reads them later
                // therefore proves that the guide set the kind before it built the form, not
                // merely at some time during the step.
                w->setProperty("InvoiceKind", int(FDM1->Selected_Factor_Kind));
                w->setProperty("MoneyKind", int(FDM1->Selected_ResidVajh_Kind));
                return w;
            });
        }
        for (const char* name : {"TFAnbarId", "TFGroupItem"}) {
            const QString cls = QString::fromLatin1(name);
            RegisterFormClass(cls, [cls, this](QWidget* owner) {
                auto* d = new QDialog(owner);
                d->setObjectName(cls.mid(1));
                // Noted when the dialog is built, since modal forms do not pass through the host.
                // That it was also run is seen from the scripted answer being used up.
                modalShown << d->objectName();
                return d;
            });
        }
    }
    void TearDown() override
    {
        // The guide goes first, while the hook, the year and the workstation it may use still
        // exist.
        guide.reset();
        for (const char* name : {"TFGuys", "TFKala", "TF_Label", "TFBank", "TFSandogh", "TFDaramad",
                                 "TFHazineh", "TFFactor", "TFResidVajh", "TFAnbarId", "TFGroupItem"})
            UnregisterForm(QString::fromLatin1(name));
        MdiHostHook.withdraw();
        CurrentAccess = TAccess{};
        y.reset();
        ws.reset();
    }
    // Every right of every step.
    static void grantAll()
    {
        // Seven view rights here, the goods and barcode rights below and four rights to create
        // documents make thirteen, as many as the guide has steps.
        for (AccessToTaarif* r : {&CurrentAccess.F_Guys, &CurrentAccess.F_Anbar, &CurrentAccess.F_GroupItem,
                                  &CurrentAccess.F_Bank, &CurrentAccess.F_Sandogh, &CurrentAccess.F_Daramad,
                                  &CurrentAccess.F_Hazineh})
            r->insert(TypeItem::TI_View);
        CurrentAccess.F_Kala.setBits(1);
        CurrentAccess.B_ChapBarcode = true;
        for (AccessToAmaliat* r : {&CurrentAccess.F_KH_Access, &CurrentAccess.F_FO_Access,
                                   &CurrentAccess.F_ResidVajh_D, &CurrentAccess.F_ResidVajh_P})
            r->insert(TypeAmaliat::FA_New);
    }
    // One entry per message box, its labels joined by line feeds. Carriage returns are dropped, so
    // an expected text that may contain them has to go through plain() before the comparison.
    static QStringList texts(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u'\n').remove(u'\r');
        return out;
    }
    static QString plain(QString s) { return s.remove(u'\r'); }
    void exec(const QString& sql) { y->year->exec(sql); }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    RecordingHost host;
    QStringList modalShown;
    // Built with the fixture, before SetUp has connected a year, so the guide's constructor must
    // work without a connection. A step needs the year only when it runs.
    std::unique_ptr<company::TFDataPrimary> guide = std::make_unique<company::TFDataPrimary>();
};

TEST_P(UDataPrimaryTest, IsAGuideOfAWelcomePageAndThirteenSteps)
{
    EXPECT_EQ(guide->windowTitle(), u"ورود اطلاعات"_s);
    EXPECT_GE(guide->minimumWidth(), 866);
    EXPECT_GE(guide->minimumHeight(), 590);
    EXPECT_EQ(guide->currentPage(), 0);
    EXPECT_EQ(guide->ChkNoAutoOpen->text(), u"بصورت اتوماتيک اين پنجره باز نگردد"_s);
    // Ends the test on a wrong count, as the loop below indexes the button lists up to 12.
    ASSERT_EQ(guide->StepButtons.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i + 1);
        // The bracket is part of the prefix, so "1)" cannot be satisfied by the button of step 10.
        EXPECT_TRUE(guide->StepButtons[i]->text().startsWith(QString::number(i + 1) + u")"_s));
        guide->StepButtons[i]->click();
        // Button 0 leads to page 1, because page 0 is the welcome page.
        EXPECT_EQ(guide->currentPage(), i + 1);
        EXPECT_EQ(guide->ActionButtons[i]->toolTip(), u"F4"_s);
        EXPECT_EQ(guide->HelpButtons[i]->text(), u"توضيحات تکميلي"_s);
        EXPECT_EQ(guide->VideoButtons[i]->text(), u"مشاهده فيلم آموزشي"_s);
        EXPECT_EQ(guide->VideoButtons[i]->isEnabled(), i + 1 != 5) << "the barcode step has no video";
    }
}

TEST_P(UDataPrimaryTest, EachStepOpensItsFormOnlyWithItsRight)
{
    // One step with the form it opens. The modal flag decides where the opening is recorded: in
    // modalShown for a dialog, in the host's lists for a child form.
    struct Case {
        int step;
        QString opened; // the form's instance name
        bool modal;
    };
    const Case cases[] = {
        {1, u"FGuys"_s, false},       {2, u"FAnbarId"_s, true},  {3, u"FGroupItem"_s, true},
        {4, u"FKala"_s, false},       {5, u"F_Label"_s, false},  {6, u"FBank"_s, false},
        {7, u"FSandogh"_s, false},    {8, u"FDaramad"_s, false}, {9, u"FHazineh"_s, false},
        {10, u"FFactor"_s, false},    {11, u"FFactor"_s, false}, {12, u"FResidVajh"_s, false},
        {13, u"FResidVajh"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Steps 10 and 11 share one form, as do 12 and 13. Without this, step 11 would find the
        // form of step 10 still open and bring it forward instead of adding one.
        host.open.clear();
        host.added.clear();
        modalShown.clear();
        {
            // No right: the refusal and nothing opens.
            CurrentAccess = TAccess{};
            // This script ends with the block, so its messages are not mixed with those of the
            // permitted run below.
            ScriptedDialogs dialogs;
            dialogs.answer(MrOk);
            guide->RunStep(c.step);
            // Steps 12 and 13 check the accounts before the right. The new year passes that check,
            // so the refusal is the only message for them as well.
            EXPECT_EQ(texts(dialogs), QStringList{NoAccessText()});
            EXPECT_TRUE(host.added.isEmpty());
            EXPECT_TRUE(modalShown.isEmpty());
        }
        grantAll();
        ScriptedDialogs dialogs;
        // Only a modal dialog waits for an answer. Rejected closes it and lets RunStep return.
        if (c.modal)
            dialogs.answer(QDialog::Rejected);
        guide->RunStep(c.step);
        if (c.modal) {
            EXPECT_EQ(modalShown, QStringList{c.opened});
            EXPECT_TRUE(host.added.isEmpty());
        } else {
            EXPECT_EQ(host.added, QStringList{c.opened});
            // The shown list is not cleared between cases, so only its last entry belongs to this
            // step.
            EXPECT_EQ(host.shown.last(), c.opened);
        }
        // An answer left over would mean that the modal dialog was created but never run.
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

TEST_P(UDataPrimaryTest, AnOpenFormComesForwardInsteadOfASecond)
{
    grantAll();
    QWidget parties, invoice;
    // Both widgets need their names, since the host records a form by its object name.
    parties.setObjectName(u"FGuys"_s);
    invoice.setObjectName(u"FFactor"_s);
    host.open.insert(u"FGuys"_s, &parties);
    guide->RunStep(1);
    EXPECT_EQ(host.forward, QStringList{u"FGuys"_s});
    EXPECT_TRUE(host.added.isEmpty());

    // A sale is open: the purchase step brings it forward with the two-invoice message and keeps its kind.
    FDM1->Selected_Factor_Kind = F_Fo;
    host.open.insert(u"FFactor"_s, &invoice);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Step 10 normally selects F_KH, so finding F_Fo afterwards shows that the step stopped before
    // it changed the kind.
    guide->RunStep(10);
    EXPECT_EQ(texts(dialogs),
              QStringList{plain(u"در آن واحد شما نميتوانيد از 2 نوع فاکتور بطور همزمان استفاده "
                                "نماييد\r\nابتدا فاکتور جاري را صادر نموده و يا از آن خارج گرديد"_s)});
    EXPECT_EQ(host.forward.last(), u"FFactor"_s);
    EXPECT_EQ(FDM1->Selected_Factor_Kind, F_Fo);
    EXPECT_TRUE(host.added.isEmpty());
}

TEST_P(UDataPrimaryTest, InvoiceAndMoneyStepsSetTheKindsTheirFormsRead)
{
    grantAll();
    // Starts from the opposite value, so that A_No afterwards can only come from the step.
    FactorCall.Factor_CFAF = A_Yes;
    guide->RunStep(10);
    ASSERT_TRUE(host.open.contains(u"FFactor"_s));
    EXPECT_EQ(host.open[u"FFactor"_s]->property("InvoiceKind").toInt(), int(F_KH));
    EXPECT_EQ(FactorCall.Factor_CFAF, A_No);
    // Makes the host forget the first invoice form, so step 11 builds a new one that copies the
    // new kind.
    host.open.clear();
    guide->RunStep(11);
    EXPECT_EQ(host.open[u"FFactor"_s]->property("InvoiceKind").toInt(), int(F_Fo));

    ResidVajhCall.RV_CFAF = A_Yes;
    // Any value other than -1 will do here, as the step is expected to put it back to -1.
    ResidVajhCall.Nu_CalledForm = 5;
    guide->RunStep(13);
    ASSERT_TRUE(host.open.contains(u"FResidVajh"_s));
    EXPECT_EQ(host.open[u"FResidVajh"_s]->property("MoneyKind").toInt(), int(R_PV));
    EXPECT_EQ(ResidVajhCall.RV_CFAF, A_No);
    EXPECT_EQ(ResidVajhCall.Nu_CalledForm, -1);
    EXPECT_EQ(ResidVajhCall.TmpSerry_CallForm, -1.0);
    // A second money form: the open one comes forward with its own message.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    guide->RunStep(12);
    EXPECT_EQ(texts(dialogs), QStringList{plain(company::TFDataPrimary::TwoMoneyFormsText())});
    // The kind is copied only at creation and a new form would have replaced this entry, so R_PV
    // shows that the form from step 13 is still the one held.
    EXPECT_EQ(host.open[u"FResidVajh"_s]->property("MoneyKind").toInt(), int(R_PV));
}

TEST_P(UDataPrimaryTest, MissingAccountsStopTheStepsWithTheirCheckOnly)
{
    // Money accounts unset: only the check's message, even for a user without the right.
    exec(uR"sql(UPDATE AutoCode SET Acc_Sandogh = NULL)sql"_s);
    // The run without rights is the telling one: if the right were asked first, it would show the
    // refusal instead of the account message.
    for (bool withRight : {false, true}) {
        SCOPED_TRACE(withRight);
        CurrentAccess = TAccess{};
        if (withRight)
            grantAll();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        guide->RunStep(12);
        // Must stop the test on failure, because the next line reads the first text.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(texts(dialogs)[0].contains(u"براي دريافت يا پرداخت وجه"_s));
        EXPECT_TRUE(host.added.isEmpty());
    }
    // Invoice accounts unset: the right first, then the check.
    exec(uR"sql(UPDATE AutoCode SET Acc_FO = NULL)sql"_s);
    grantAll();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The money account is still NULL from above, yet the message is the one for invoices, so each
    // check looks at its own accounts.
    guide->RunStep(11);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(texts(dialogs)[0].contains(u"براي استفاده از فاکتورها"_s));
    EXPECT_TRUE(host.added.isEmpty());
}

TEST_P(UDataPrimaryTest, MissingVideoNamesItsPathMissingHelpIsSilent)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Step 11 is tied to the file forosh.mp4, and the message must hold the full path built for
    // it.
    guide->VideoClick(11);
    EXPECT_EQ(texts(dialogs), QStringList{plain(company::TFDataPrimary::MissingVideoText(
                                  company::TFDataPrimary::VideoPath("forosh.mp4")))});
    guide->HelpClick(11);
    // The count stays at the one box of the video, so the help click added none.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_P(UDataPrimaryTest, ClosingWritesShowTutorialByTheBox)
{
    // The stored value is the opposite of the box: a tick means the guide should not open by
    // itself, so it is saved as false.
    struct Case {
        const char* what;
        bool ticked, stored;
    };
    const Case cases[] = {{"box left", false, true}, {"box ticked", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::UserSettings store;
        store.write({}, SettingKind::Text, u"Version"_s, u"1"_s); // the key exists, without the value
        // Removes a value left by an earlier run or case, so that the one read below was written
        // by this close.
        store.remove({}, u"ShowTutorail"_s);
        auto g = std::make_unique<company::TFDataPrimary>();
        g->ChkNoAutoOpen->setChecked(c.ticked);
        g->close();
        // Compared as an optional, so a value that was never written fails the test instead of
        // passing for false.
        EXPECT_EQ(store.read({}, SettingKind::YesNo, u"ShowTutorail"_s), std::optional<QVariant>(c.stored));
        // The global must follow the stored value, since code in the same session reads it without
        // going to the file.
        EXPECT_EQ(ShowTutorail, c.stored);
    }
    // Without the key nothing is written.
    QFile::remove(platform::UserSettings().file());
    auto g = std::make_unique<company::TFDataPrimary>();
    g->close();
    // The settings file was removed above, and closing the guide must not create it again.
    EXPECT_FALSE(QFile::exists(platform::UserSettings().file()));
}

// A plain TEST without an engine parameter, because the dialog is built without a connected year.
TEST(ContactDialogTest, ClosesWithItsBackButtonOrEscape)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        company::TFContact contact;
        // A new QDialog already has the result Rejected, so the check below would pass even if
        // nothing had happened. Starting from Accepted makes the change visible.
        contact.setResult(QDialog::Accepted);
        // Shown without exec(), so the test keeps control and can close the dialog itself.
        contact.show();
        if (escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Delivers the key at once and directly to the dialog, so the test does not depend on
            // which window is active.
            QApplication::sendEvent(&contact, &key);
        } else
            contact.findChild<QPushButton*>(u"BtnBack"_s)->click();
        EXPECT_EQ(contact.result(), QDialog::Rejected);
        EXPECT_FALSE(contact.isVisible());
        EXPECT_EQ(contact.windowTitle(), u"تماس با ما"_s);
    }
}

OUTLET_ON_FORM_ENGINES(UDataPrimaryTest);

} // namespace
