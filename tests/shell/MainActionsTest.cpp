/*
 * Walks the table of main-window actions and triggers them with chosen rights, with fake forms
 * registered in place of the real ones. A fake counts its creation in f.created, so a test can
 * tell a refusal, a new form and an open form brought forward apart by that count and by the
 * message texts. Rights come from the globals CurrentAccess and IsAdminGroup, which a test sets
 * before it triggers an action. Message answers are queued before the trigger as well, and
 * closeAll clears the open forms between cases so that the next trigger creates instead of
 * bringing forward.
 */
#include "MainFormFixture.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM_Outlet.h"
#include "shell/MainActions.h"
#include "shell/MainViews.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

using shell::MainActionRow;
using shell::Opening;
using shell::Refusal;
using testsupport::MainFormFixture;

namespace
{

// The rights record that grants exactly the row's rights, built the way a login builds it: from the
// right codes of the named fields and members.
TAccess grantingOnly(const MainActionRow& row)
{
    QStringList codes;
    for (const shell::ActionRight& r : row.rights) {
        // Membership of the administrators has no right code; it is carried by IsAdminGroup, which
        // the caller sets with the help of needsAdmin. A row that asks for nothing else gets a
        // record built from an empty list.
        if (QLatin1String(r.member) == QLatin1String("Admin"))
            continue;
        bool found = false;
        for (const TAccessRightCode& c : AccessRightCodes()) {
            if (QLatin1String(c.field) != QLatin1String(r.field))
                continue;
            // A star is met by any member of the field, so the first code found for that field is
            // enough.
            const bool anyMember = QLatin1String(r.member) == QLatin1String("*");
            if (anyMember || QLatin1String(c.member) == QLatin1String(r.member)) {
                codes << QString::fromLatin1(c.code);
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << row.name << ": no right code grants " << r.field << " " << r.member;
    }
    return AccessFromRightCodes(codes);
}

// Complements grantingOnly: together they give the full set of conditions under which a row should
// open.
bool needsAdmin(const MainActionRow& row)
{
    for (const shell::ActionRight& r : row.rights)
        if (QLatin1String(r.member) == QLatin1String("Admin"))
            return true;
    return false;
}

// Silent rows would also get the no-access text here, so callers have to treat Refusal::Silent
// before asking.
QString refusalText(const MainActionRow& row)
{
    return row.refusal == Refusal::NoPermission ? NoPermissionText() : NoAccessText();
}

// The account checks of the business helpers, answering as the test says.
const char* const kAccountChecks[] = {"CheckFactorAccounts", "CheckMoneyAccounts", "CheckInternalUseAccount",
                                      "CheckWasteAccount", "CheckShortageAccount"};

// Holds the main form, the outlet module and the fakes. A fake is kept in a registry outside the
// fixture and captures this, so its class name is noted in registered and taken out again in the
// destructor.
class MainActionsTest : public ::testing::Test
{
protected:
    // The company, both data modules and the account checks are ready before the form is created,
    // and the actions are installed on the finished form. The account checks read accountsSet when
    // they are called, so a test may change it at any time after SetUp.
    void SetUp() override
    {
        f.addActiveCompany();
        f.connectFDM1();
        FDM_Outlet = outlet.get();
        for (const char* check : kAccountChecks)
            f.registerOperation(QString::fromLatin1(check),
                                [this](const QVariantList&) { return accountsSet; });
        f.createForm();
        shell::InstallMainActions(*f.form);
        CurrentAccess = ResetAccessRecord();
        IsAdminGroup = 0;
    }

    void TearDown() override
    {
        closeAll();
        CurrentAccess = ResetAccessRecord();
        IsAdminGroup = 0;
        FDM_Outlet = nullptr;
    }

    // Closing may leave a window's deletion posted to the event loop, and no loop runs between the
    // steps of a test. Sending the deferred deletions by hand makes the forms really go, so a
    // later search does not find them.
    void closeAll()
    {
        f.form->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void trigger(const char* name)
    {
        QAction* a = f.form->action(QString::fromLatin1(name));
        // A failed ASSERT returns from this helper only; it keeps the null pointer from being
        // used, and the test itself goes on.
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }

    // Registers a fake of the form the row opens: an MDI form, or a dialog that closes at once.
    void registerFake(const MainActionRow& row, std::function<void()> onCreate = {})
    {
        const QString className = QString::fromLatin1(row.formClass);
        if (row.opening == Opening::Dialog)
            RegisterFormClass(className, [this, className, onCreate](QWidget* owner) -> QWidget* {
                // Runs before the widget exists, so onCreate sees the global state exactly as a
                // real form's constructor would find it.
                if (onCreate)
                    onCreate();
                ++f.created[className];
                auto* d = new QDialog(owner);
                d->setObjectName(className.mid(1));
                return d;
            });
        else
            RegisterFormClass(className, [this, className, onCreate](QWidget* owner) -> QWidget* {
                if (onCreate)
                    onCreate();
                ++f.created[className];
                return new QWidget(owner);
            });
        registered << className;
    }

    // A name may be listed several times or be unregistered already by a test, so it is simply
    // removed once per entry. The body runs while f still exists, because members are destroyed
    // after it.
    ~MainActionsTest() override
    {
        for (const QString& name : registered)
            UnregisterForm(name);
    }

    MainFormFixture f;
    std::unique_ptr<TFDM_Outlet> outlet = std::make_unique<TFDM_Outlet>();
    bool accountsSet = true;
    QStringList registered;
};

// Selects the rows a fake can stand in for. Any other way of opening answers false, and a listed
// way still needs a form class.
bool opensARegisteredForm(const MainActionRow& row)
{
    switch (row.opening) {
    case Opening::Mdi:
    case Opening::MdiCentred:
    case Opening::MdiReplaced:
    case Opening::Dialog:
    case Opening::Window:
    case Opening::Journal:
        return row.formClass != nullptr;
    default:
        return false;
    }
}

TEST(MainActionTable, NamesAreUniqueAndFormsAreNamedWhereOneOpens)
{
    // Actions are looked up by name, so a second row with the same name could not be told from the
    // first.
    QSet<QString> names;
    for (const MainActionRow& row : shell::MainActionTable()) {
        EXPECT_FALSE(names.contains(QString::fromLatin1(row.name))) << "twice: " << row.name;
        names.insert(QString::fromLatin1(row.name));
        if (row.opening != Opening::Nothing && row.opening != Opening::Special) {
            EXPECT_NE(row.formClass, nullptr) << row.name;
        }
        // Zero means the row has no message for a form that is already open; any other number must
        // lead to a text.
        EXPECT_TRUE(row.openMessage == 0 || !shell::OpenFormMessage(row.openMessage).isEmpty()) << row.name;
    }
    // The exit, lock, backup, restore, company and year actions are the main form's own.
    for (const char* own :
         {"ExitApp", "LockApp", "backup", "Restore", "change_Year", "Change_Company", "About"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(own))) << own;
}

TEST(MainActionTable, MenuTitlesCarryNoShortcut)
{
    // A shortcut belongs to the action, where the menu shows it beside the entry; a menu title has none.
    for (const MainActionRow& row : shell::MainActionTable()) {
        if (!row.menuPath)
            continue;
        // The path is cut at its slashes and every part is tested, since each part becomes the
        // title of a menu of its own.
        for (const QString& title : QString::fromUtf8(row.menuPath).split(u'/'))
            EXPECT_FALSE(title.contains(u"Ctrl+"_s) || title.contains(u"Alt+"_s)) << row.name;
    }
}

// Takes each suitable row through three rounds: without its rights, with exactly its rights, and
// with its form class unregistered. Several rows can share one form class, so the count and the
// open forms are cleared at the end of a row.
TEST_F(MainActionsTest, EveryActionRefusesWithoutItsRightAndOpensItsFormWithIt)
{
    int checked = 0;
    for (const MainActionRow& row : shell::MainActionTable()) {
        if (!opensARegisteredForm(row))
            continue;
        SCOPED_TRACE(row.name);
        const QString className = QString::fromLatin1(row.formClass);
        registerFake(row);
        ++checked;

        // Without the right (a record granting nothing; the login's reset grants a few reports to
        // everyone): the row's message (or none), and no form is made.
        if (!row.rights.empty()) {
            CurrentAccess = TAccess{};
            IsAdminGroup = 0;
            f.dialogs.runner().clearShown();
            // An answer is queued only where a message is expected. A silent refusal shows none,
            // and the unused answer would be left for a later message.
            if (row.refusal != Refusal::Silent)
                f.dialogs.answer(MrClose);
            trigger(row.name);
            EXPECT_EQ(f.created.value(className), 0);
            EXPECT_EQ(f.texts(),
                      row.refusal == Refusal::Silent ? QStringList{} : QStringList{refusalText(row)});
        }

        // With only that right: the registered form is made once.
        CurrentAccess = grantingOnly(row);
        // The right codes cannot carry group membership, so it is switched on only for the rows
        // that name it.
        IsAdminGroup = needsAdmin(row) ? 1 : 0;
        f.dialogs.runner().clearShown();
        // A dialog blocks until it is answered, so its reply has to be waiting before the trigger;
        // MDI forms and windows need none.
        if (row.opening == Opening::Dialog)
            f.dialogs.answer(QDialog::Rejected);
        trigger(row.name);
        EXPECT_EQ(f.created.value(className), 1);
        // Only these ways of opening put the form into the MDI area. Dialogs and separate windows
        // are judged by the creation count alone.
        if (row.opening == Opening::Mdi || row.opening == Opening::MdiCentred ||
            row.opening == Opening::MdiReplaced || row.opening == Opening::Journal) {
            EXPECT_NE(f.form->FindMdiForm(className.mid(1)), nullptr);
        }
        closeAll();

        // The subsystem is not built yet: the same right test, then the user is told.
        UnregisterForm(className);
        f.dialogs.runner().clearShown();
        f.dialogs.answer(MrClose);
        trigger(row.name);
        EXPECT_EQ(f.texts(), QStringList{FunctionNotAvailableText()});
        // Without this, the next row with the same class would start above zero and fail its first
        // check.
        f.created.remove(className);
        closeAll();
    }
    // Guards the test itself: if the table or the filter lost most of its rows, the loop would
    // pass with hardly anything checked.
    EXPECT_GT(checked, 150);
}

TEST_F(MainActionsTest, AdministrationWithoutARightOfItsOwnNeedsTheAdministratorsGroup)
{
    // Every right of the rights record granted, but not the group: still refused.
    QStringList all;
    for (const TAccessRightCode& c : AccessRightCodes())
        all << QString::fromLatin1(c.code);
    for (const char* name :
         {"DataBaseMaintenance", "Options_App", "Options_Acc", "Company", "UserGroup", "User", "Users_Access",
          "CloseYear", "OptionOutlet", "GetDataFromServer", "actSynReportToServer"}) {
        SCOPED_TRACE(name);
        const MainActionRow* row = shell::FindMainAction(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr);
        // Some of these actions have no form class; for them the refusal message is the whole
        // proof.
        if (row->formClass)
            registerFake(*row);
        // The strongest record possible without the group. Had one of these actions been tied to
        // an ordinary right, it would open here.
        CurrentAccess = AccessFromRightCodes(all);
        IsAdminGroup = 0;
        f.dialogs.runner().clearShown();
        f.dialogs.answer(MrClose);
        trigger(name);
        EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
        if (row->formClass) {
            EXPECT_EQ(f.created.value(QString::fromLatin1(row->formClass)), 0);
        }
    }
}

// A form reads its kind while it is being built, so the action has to set it beforehand. Each case
// reads the fields from inside the fake's factory; a value set after creation would come too late
// to be seen.
TEST_F(MainActionsTest, KindFieldsAreSetBeforeTheFormIsCreated)
{
    const struct {
        const char* action;
        std::function<QString()> read; // the kind fields the new form finds
        QString expected;
    } cases[] = {
        {"NewGuyGroup", [] { return QString::number(FDM1->FGuysOption); }, QString::number(FGO_GuyGroup)},
        {"New_DaryafteVajh",
         [] {
             return u"%1 %2 %3 %4"_s.arg(FDM1->Selected_ResidVajh_Kind)
                 .arg(ResidVajhCall.Nu_CalledForm)
                 .arg(ResidVajhCall.TmpSerry_CallForm)
                 .arg(ResidVajhCall.RV_CFAF);
         },
         u"%1 -1 -1 %2"_s.arg(R_DV).arg(A_No)},
        {"NewSahamdar", [] { return QString::number(FDM1->Selected_ResidVajh_Kind); }, QString::number(R_DV)},
        {"NewPardakhteVajh",
         [] { return u"%1 %2"_s.arg(FDM1->Selected_ResidVajh_Kind).arg(ResidVajhCall.Nu_CalledForm); },
         u"%1 -1"_s.arg(R_PV)},
        {"Edit_DaryafteVajh",
         [] { return u"%1 %2"_s.arg(FDM1->Selected_Edit_ResidVajh).arg(ResidVajhCall.Nu_CalledForm); },
         u"%1 -1"_s.arg(E_R_DV)},
        {"Edit_PardakhteVajh", [] { return QString::number(FDM1->Selected_Edit_ResidVajh); },
         QString::number(E_R_PV)},
        {"Factor_Zayeat", [] { return QString::number(FDM1->S_Fz_Kind); }, QString::number(SFz_Zayeat)},
        {"Factor_Kasry", [] { return QString::number(FDM1->S_Fz_Kind); }, QString::number(SFz_Mafghod)},
        {"Factor_Masraf", [] { return QString::number(FDM1->S_Fz_Kind); }, QString::number(SFz_Masraf)},
        {"Edit_Factor_Zayeat", [] { return QString::number(FDM1->Edit_Fz_Kind); },
         QString::number(Ed_Fz_Zayeat)},
        {"Edit_Factor_Kasry", [] { return QString::number(FDM1->Edit_Fz_Kind); },
         QString::number(Ed_Fz_Mafghod)},
        {"Edit_Factor_Masraf", [] { return QString::number(FDM1->Edit_Fz_Kind); },
         QString::number(Ed_Fz_Masraf)},
        {"New_SefaresheForosh",
         [] { return u"%1 %2"_s.arg(FDM1->Selected_DraftKind).arg(PishFactorCall.Factor_CFAF); },
         u"%1 %2"_s.arg(SDK_SefaresheForosh).arg(A_No)},
        {"New_PishFactorKharid", [] { return QString::number(FDM_Outlet->Selected_OzDraft_Kind); },
         QString::number(OZ_KHRequest)},
        {"OZBKHRequest", [] { return QString::number(FDM_Outlet->Selected_OzDraft_Kind); },
         QString::number(Oz_BKHRequest)},
        {"OzPVajh", [] { return QString::number(FDM1->Selected_ResidVajh_Kind); }, QString::number(R_PV)},
        {"ListPVajhStatus", [] { return QString::number(FDM1->Selected_ResidVajh_Kind); },
         QString::number(R_PV)},
        {"CreateReportBill", [this] { return QString::number(f.form->KM_FormOption); },
         QString::number(shell::KM_Sod_Zian)},
        {"CreateReportTaraznameh", [this] { return QString::number(f.form->KM_FormOption); },
         QString::number(shell::KM_Taraz)},
        {"Asnad_Ghatee", [this] { return f.form->Kind_See; }, u"TrFixed"_s},
        {"Asnad_NotGhatee", [this] { return f.form->Kind_See; }, u"TrNotFixed"_s},
        {"EditSanad", [this] { return f.form->Act_Type; }, u"Edit_Sanad"_s},
        {"Rezname_InKoll", [this] { return f.form->RozName_Kind; }, u"TrKoll"_s},
        {"Rezname_InMoein", [this] { return f.form->RozName_Kind; }, u"TrMoein"_s},
        {"Rezname_InTafzil", [this] { return f.form->RozName_Kind; }, u"TrTafzil"_s},
        {"Rezname_InEstandard", [this] { return f.form->RozName_Kind; }, u"TrEstandard"_s},
        {"Rezname_InAll", [this] { return f.form->RozName_Kind; }, u"TrAll"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const MainActionRow* row = shell::FindMainAction(QString::fromLatin1(c.action));
        ASSERT_NE(row, nullptr);
        // Values no action sets, so a field the action leaves alone shows.
        FDM1->FGuysOption = FGO_None;
        FDM1->Selected_ResidVajh_Kind = c.expected == QString::number(R_PV) ? R_DV : R_PV;
        FDM1->Selected_Edit_ResidVajh =
            QString::fromLatin1(c.action).contains(QLatin1String("Pardakhte")) ? E_R_DV : E_R_PV;
        // Starts from a different kind than the one expected: Factor_Masraf begins at SFz_Zayeat,
        // while Factor_Zayeat and Factor_Kasry begin at SFz_Masraf. The edit kind below follows
        // the same pattern.
        FDM1->S_Fz_Kind = SFz_Masraf == c.expected.toInt() ? SFz_Zayeat : SFz_Masraf;
        FDM1->Edit_Fz_Kind = Ed_Fz_Masraf == c.expected.toInt() ? Ed_Fz_Zayeat : Ed_Fz_Masraf;
        FDM1->Selected_DraftKind = SDK_NONE;
        FDM_Outlet->Selected_OzDraft_Kind = c.expected.toInt() == OZ_KHRequest ? Oz_BKHRequest : OZ_KHRequest;
        ResidVajhCall = PropertyResidVajh{};
        // The money-voucher cases expect -1 and A_No, so 7 and A_Yes here show whether the action
        // cleared what an earlier caller left.
        ResidVajhCall.Nu_CalledForm = 7;
        ResidVajhCall.RV_CFAF = A_Yes;
        PishFactorCall.Factor_CFAF = A_Yes;
        f.form->KM_FormOption = -1;
        f.form->Kind_See.clear();
        f.form->Act_Type.clear();
        f.form->RozName_Kind.clear();

        // Stays empty when no form is created, and as every expected text has content, that case
        // fails as well.
        QString seen;
        // The callback refers to seen and c, which live only for this round. The next case
        // registers its own callback before it triggers, so the old references are not followed.
        registerFake(*row, [&] { seen = c.read(); });
        CurrentAccess = grantingOnly(*row);
        IsAdminGroup = needsAdmin(*row) ? 1 : 0;
        if (row->opening == Opening::Dialog)
            f.dialogs.answer(QDialog::Rejected);
        trigger(c.action);
        EXPECT_EQ(seen, c.expected);
        closeAll();
    }
}

TEST_F(MainActionsTest, AnOpenMoneyVoucherComesForwardWithItsKindUnchanged)
{
    const MainActionRow* receipt = shell::FindMainAction(u"New_DaryafteVajh"_s);
    // One fake serves both money actions, because receipt and payment open the same form class;
    // the creation count of 1 at the end depends on that.
    registerFake(*receipt);
    // Both rights are granted, so the second action cannot stop at a refusal and has to reach the
    // form that is open.
    CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_New);
    CurrentAccess.F_ResidVajh_P.insert(TypeAmaliat::FA_New);
    trigger("New_DaryafteVajh");
    ASSERT_EQ(FDM1->Selected_ResidVajh_Kind, R_DV);
    f.dialogs.answer(MrClose);
    trigger("NewPardakhteVajh");
    EXPECT_EQ(f.texts(), QStringList{shell::OpenFormMessage(3)});
    // The open form still shows a receipt. Changing the kind to a payment under it would make form
    // and field disagree.
    EXPECT_EQ(FDM1->Selected_ResidVajh_Kind, R_DV);
    EXPECT_EQ(f.created.value(u"TFResidVajh"_s), 1);

    // The outlet payment notice sets its kind even when its form is only brought forward.
    const MainActionRow* notice = shell::FindMainAction(u"OzPVajh"_s);
    registerFake(*notice);
    CurrentAccess.OZ_PayVajh = true;
    trigger("OzPVajh");
    // Put back to the receipt kind by hand, so that finding R_PV afterwards proves the second
    // trigger wrote it; the creation count shows that no second form was made.
    FDM1->Selected_ResidVajh_Kind = R_DV;
    f.dialogs.answer(MrClose);
    trigger("OzPVajh");
    EXPECT_EQ(FDM1->Selected_ResidVajh_Kind, R_PV);
    EXPECT_EQ(f.created.value(u"TFOzResidVajh"_s), 1);
}

// Two actions with different orders of checking. No answer is queued for a failed account check,
// since none of the main form's messages is expected from it.
TEST_F(MainActionsTest, FailedAccountCheckOpensNothingAndMayComeBeforeTheRight)
{
    registerFake(*shell::FindMainAction(u"New_DaryafteVajh"_s));
    registerFake(*shell::FindMainAction(u"Factor_Zayeat"_s));
    accountsSet = false;
    // The money accounts are checked first: without them no refusal of the right is shown either.
    trigger("New_DaryafteVajh");
    EXPECT_TRUE(f.dialogs.shown().empty());
    // The waste account is checked after the right.
    f.dialogs.answer(MrClose);
    trigger("Factor_Zayeat");
    EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
    // With the right in place the refusal no longer hides the account check, which now stops the
    // action and leaves the count at 0.
    CurrentAccess.F_Fz_Zayeat.insert(TypeAmaliat::FA_New);
    trigger("Factor_Zayeat");
    EXPECT_EQ(f.created.value(u"TF_FZ"_s), 0);
    EXPECT_EQ(f.created.value(u"TFResidVajh"_s), 0);
}

TEST_F(MainActionsTest, CashierReportNeedsBothItsRights)
{
    registerFake(*shell::FindMainAction(u"Rep_CashierWork"_s));
    // Tries each right without the other. The texts are not cleared in between, so two refusals
    // are expected in the list afterwards.
    for (const auto& [first, second] : {std::pair{true, false}, std::pair{false, true}}) {
        CurrentAccess.Rep_RCashier = first;
        CurrentAccess.FN_RepCashier = second;
        f.dialogs.answer(MrClose);
        trigger("Rep_CashierWork");
    }
    EXPECT_EQ(f.texts(), (QStringList{NoPermissionText(), NoPermissionText()}));
    EXPECT_EQ(f.created.value(u"TF_RepCashierWork"_s), 0);
    CurrentAccess.Rep_RCashier = CurrentAccess.FN_RepCashier = true;
    trigger("Rep_CashierWork");
    EXPECT_EQ(f.created.value(u"TF_RepCashierWork"_s), 1);
}

// The pending-drafts report asks its own right, not the purchases report's.
TEST_F(MainActionsTest, ThePendingDraftsReportAsksItsOwnRight)
{
    registerFake(*shell::FindMainAction(u"RepDraft"_s));
    CurrentAccess = TAccess{};
    IsAdminGroup = 0;
    // The purchases right alone must lead to one message and no form; the record is then emptied
    // so that Rep_Draft has to open the report by itself.
    CurrentAccess.FR_KH = true;
    f.dialogs.answer(MrClose);
    trigger("RepDraft");
    EXPECT_EQ(f.created.value(u"TFRepDraft"_s), 0);
    EXPECT_EQ(f.texts().size(), 1);
    CurrentAccess = TAccess{};
    CurrentAccess.Rep_Draft = true;
    trigger("RepDraft");
    EXPECT_EQ(f.created.value(u"TFRepDraft"_s), 1);
}

TEST_F(MainActionsTest, OpenJournalBookComesForwardBeforeTheNewLevelsRightIsAsked)
{
    registerFake(*shell::FindMainAction(u"Rezname_InKoll"_s));
    // Only the first level is granted. The later request for another level would be refused if its
    // right were asked first, so the open-form message shows which check comes first.
    CurrentAccess.FR_Roozname_Koll = true;
    trigger("Rezname_InKoll");
    QWidget* journal = f.form->FindMdiForm(u"FRepRozname"_s);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->property("Sanad_Kind").toInt(), 1);
    EXPECT_EQ(journal->property("HelpContext").toInt(), 1810141110);
    // No right to the level asked for: the open book still comes forward, with its own level.
    f.dialogs.answer(MrClose);
    trigger("Rezname_InMoein");
    EXPECT_EQ(f.texts(), QStringList{shell::OpenFormMessage(6)});
    // The kind must keep describing the book on screen, so a request that only brings it forward
    // may not change it.
    EXPECT_EQ(f.form->RozName_Kind, u"TrKoll"_s);
    EXPECT_EQ(f.created.value(u"TFRepRozname"_s), 1);
}

TEST_F(MainActionsTest, VoucherListOfAnotherKindReplacesTheOpenOne)
{
    // Both kinds use one form class, so this single registration also serves Asnad_NotGhatee, and
    // both creations are added to one count.
    registerFake(*shell::FindMainAction(u"Asnad_Ghatee"_s));
    CurrentAccess.FR_Asnad_GH = CurrentAccess.FR_Asnad_NO_GH = true;
    trigger("Asnad_NotGhatee");
    ASSERT_EQ(f.form->MdiForms().size(), 1);
    EXPECT_EQ(f.form->MdiForms().value(0)->property("HelpContext").toInt(), 18101311);
    trigger("Asnad_Ghatee");
    // The replaced list is only marked for deletion by the action; until the deferred deletion
    // runs, the count of MDI forms could still include it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.dialogs.shown().empty());
    // Two creations but one open form: the list was made anew for the other kind instead of being
    // brought forward, and no message was shown.
    EXPECT_EQ(f.created.value(u"TFRepAsnad"_s), 2);
    EXPECT_EQ(f.form->MdiForms().size(), 1);
    EXPECT_EQ(f.form->Kind_See, u"TrFixed"_s);
    EXPECT_EQ(f.form->MdiForms().value(0)->windowTitle(), u"مشاهده اسناد قطعي شده"_s);
    // The help topic of the fixed list is given only when no list was open.
    EXPECT_FALSE(f.form->MdiForms().value(0)->property("HelpContext").isValid());
}

// Both rights are granted, so the second request is stopped by the open form alone. KindFactor is
// still the first action's, which shows that the open report was not turned into the other kind.
TEST_F(MainActionsTest, TwoKindsOfOneReportFormNeverGiveTwoCopies)
{
    registerFake(*shell::FindMainAction(u"RepVKharid"_s));
    CurrentAccess.FR_VKh = CurrentAccess.FR_VFo = true;
    trigger("RepVKharid");
    f.dialogs.answer(MrClose);
    trigger("RepVForosh");
    EXPECT_EQ(f.texts(), QStringList{shell::OpenFormMessage(7)});
    ASSERT_EQ(f.form->MdiForms().size(), 1);
    EXPECT_EQ(f.form->MdiForms().value(0)->property("KindFactor").toString(), u"K_Kh"_s);
}

TEST_F(MainActionsTest, ActionsSitInTheirMenusRibbonTabsAndKeys)
{
    // Which ribbon tab holds each action, read from the ribbon itself.
    QHash<QString, QSet<QString>> onRibbon;
    // Goes down through submenus and records only the entries that trigger something, under the
    // tab where the walk began. A set is kept per action because one action may sit on several
    // tabs.
    std::function<void(const QString&, QMenu*)> walkMenu = [&](const QString& tab, QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walkMenu(tab, a->menu());
            else
                onRibbon[a->objectName()].insert(tab);
        }
    };
    for (int i = 0; i < f.form->ribbon()->count(); ++i) {
        const QString tab = f.form->ribbon()->tabText(i);
        // Actions can be on the tab page itself or in the menu of a button on it, so both places
        // are read.
        for (QAction* a : f.form->ribbon()->widget(i)->actions())
            onRibbon[a->objectName()].insert(tab);
        for (auto* button : f.form->ribbon()->widget(i)->findChildren<QToolButton*>())
            if (button->menu())
                walkMenu(tab, button->menu());
    }
    int ribbonRows = 0;
    for (const MainActionRow& row : shell::MainActionTable()) {
        SCOPED_TRACE(row.name);
        QAction* a = f.form->action(QString::fromLatin1(row.name));
        ASSERT_NE(a, nullptr);
        // The action must have a handler behind it; its name and its place in a menu alone do not
        // make it work.
        EXPECT_TRUE(a->property("hasHandler").toBool());
        if (row.ribbonTab) {
            ++ribbonRows;
            EXPECT_TRUE(
                onRibbon.value(QString::fromLatin1(row.name)).contains(QString::fromUtf8(row.ribbonTab)));
        }
        if (row.menuPath) {
            // The entry's menu and the menus above it carry the path's captions.
            QStringList path;
            // An action can sit in several menus, so each one is tried until its path fits.
            // Untitled menus are passed over, as they have no caption to compare.
            for (QObject* o : a->associatedObjects())
                if (auto* menu = qobject_cast<QMenu*>(o); menu && !menu->title().isEmpty()) {
                    // Climbs from the innermost menu outwards and puts each title in front, so a
                    // menu B inside a menu A gives A/B. The climb stops at the first parent that
                    // is not a menu.
                    for (QWidget* w = menu; qobject_cast<QMenu*>(w); w = w->parentWidget())
                        path.prepend(static_cast<QMenu*>(w)->title());
                    if (path.join(QLatin1Char('/')) == QString::fromUtf8(row.menuPath))
                        break;
                    // Cleared after a miss, so the path is empty at the end unless one menu
                    // matched. That is also the result wanted for an entry of another edition.
                    path.clear();
                }
            // An edition's own entry stays out of the other editions' menus.
            const bool shown = !row.edition || EditionIs(QString::fromLatin1(row.edition));
            EXPECT_EQ(path.join(QLatin1Char('/')), shown ? QString::fromUtf8(row.menuPath) : QString());
        }
        if (row.shortcut) {
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
        }
    }
    // With the main form's backup, year, company, about and exit buttons, the ribbon's 52.
    EXPECT_EQ(ribbonRows + 5, 52);
}

} // namespace

// The temporary-document actions open the window on their kind; either of two view rights opens the
// warehouse-note and the proforma pages.
TEST_F(MainActionsTest, TemporaryDocumentActionsOpenTheirKindByEitherRight)
{
    const struct {
        const char* action;
        void (*grant)(TAccess&);
        int kind;
    } cases[] = {
        {"Delete_TmpFactor", [](TAccess& a) { a.F_Del_TmpFactor = {TypeAmaliat::FA_View}; }, 1},
        {"Delete_GhabzAnbar", [](TAccess& a) { a.F_ResidAnbar = {TypeAmaliat::FA_View}; }, 2},
        {"Delete_GhabzAnbar", [](TAccess& a) { a.F_HavalehAnbar = {TypeAmaliat::FA_View}; }, 2},
        {"Delete_F_Draft", [](TAccess& a) { a.F_Kh_PishFactor = {TypeAmaliat::FA_View}; }, 3},
        {"Delete_F_Draft", [](TAccess& a) { a.F_Fo_PishFactor = {TypeAmaliat::FA_View}; }, 3},
        {"Delete_Sefaresh", [](TAccess& a) { a.F_Fo_PishFactor = {TypeAmaliat::FA_View}; }, 6},
        {"Delete_TransAnbar", [](TAccess& a) { a.F_Del_Trans_Anbar = {TypeAmaliat::FA_View}; }, 4},
    };
    // All these actions open one form class, so registering the fake for the first row is enough
    // for the others.
    registerFake(*shell::FindMainAction(u"Delete_TmpFactor"_s));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        CurrentAccess = TAccess{};
        c.grant(CurrentAccess);
        f.dialogs.runner().clearShown();
        trigger(c.action);
        QWidget* open = f.form->FindMdiForm(u"FDel_TempFactor"_s);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->property("ViewKind").toInt(), c.kind);
        // The window has to be gone before the next case; otherwise the next action would meet the
        // open one instead of creating its own kind.
        closeAll();
    }
}

namespace mainactionsheadoffice
{

using MainActionsHeadOffice = MainActionsTest;

// The suite name is an alias of the same fixture, so SetUp and the fakes work as in the tests
// above while the results are reported under a separate name.
TEST_F(MainActionsHeadOffice, TheHeadOfficeStatementComesForwardUnderItsOwnName)
{
    const MainActionRow* head = shell::FindMainAction(u"SoratHesabCnt"_s);
    ASSERT_NE(head, nullptr);
    registerFake(*head);
    CurrentAccess.OZ_CntBill = true;
    trigger("SoratHesabCnt");
    ASSERT_NE(f.form->FindMdiForm(u"FOZRepSoratHesabCnt"_s), nullptr);
    // The party statements look for their own name and do not meet it.
    EXPECT_EQ(f.form->FindMdiForm(u"FRepSoratHesabGugs"_s), nullptr);
    f.dialogs.answer(MrClose);
    trigger("SoratHesabCnt");
    EXPECT_EQ(f.texts(), QStringList{shell::OpenFormMessage(4)});
    EXPECT_EQ(f.created.value(u"TFOZRepSoratHesabCnt"_s), 1);
}

} // namespace mainactionsheadoffice

// The calculator entry runs the desktop's calculator found on the search path; on a computer with none it
// says so plainly, and starts nothing.
TEST_F(MainActionsTest, TheCalculatorEntryRunsTheDesktopsCalculatorOrSaysNoneIsInstalled)
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString ran = bin.filePath(u"ran"_s);
    {
        QFile script(bin.filePath(u"galculator"_s));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script does nothing but create the marker file, with shell built-ins and an absolute
        // interpreter path, so it works although PATH holds only the temporary folder.
        script.write(QByteArray("#!/bin/sh\n: > '") + ran.toUtf8() + "'\n");
        script.close();
        // A search of the path takes only executable files, so without the execute bit the script
        // would not count as a calculator.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());

    qputenv("PATH", bin.path().toUtf8());
    f.dialogs.runner().clearShown();
    trigger("Calc");
    QElapsedTimer waited;
    waited.start();
    // The program runs as a separate process and the trigger does not wait for its work, so the
    // marker is polled for up to five seconds.
    while (!QFile::exists(ran) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(QFile::exists(ran)) << "the calculator on the path was started";
    EXPECT_TRUE(f.texts().isEmpty()) << f.texts().join(u" | "_s).toStdString();

    qputenv("PATH", empty.path().toUtf8());
    f.dialogs.runner().clearShown();
    f.dialogs.answer(MrClose);
    trigger("Calc");
    EXPECT_EQ(f.texts(), QStringList{shell::NoCalculatorText()});
    // The environment belongs to the whole process, so the old value must return before other
    // tests run. No ASSERT stands in the test body after the first change, so a failed check
    // cannot skip this line.
    qputenv("PATH", path);
}
