// The counter-party picker on a small year: parties of every kind with and without their accounts,
// employees, the seed chart, users with visibility lists. The dialog is built offscreen, its handlers
// called, its messages answered by script, and the answer record, the lists and the messages checked.

#include "core/TestWorkstation.h"
#include "support/TestFiles.h"

#include "parties/UGuys_NE.h"
#include "parties/UPersonnel_NE.h"
#include "parties/USelectTarafHesab.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "server/Modules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::ShownDialog;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;
using testsupport::u8;

// Accounts written by guy() hang under these two headings: debtors for a buying party, creditors
// for a selling one. An account code is the heading followed by the party code padded to four
// digits.
const QString kDebtors = u"10020001"_s;
const QString kCreditors = u"20010001"_s;

// The message constants are compared whole with what texts() returns, so a changed letter, space
// or line break in the dialog fails the tests that use them. kWrongAccount contains a carriage
// return between its two sentences.
const char* const kNoDemandedAccount =
    "براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. لطفاً شخص "
    "ديگري را انتخاب نماييد.";
const char* const kHeadOffice = "کد انتخاب شده مربوط به مرکز می باشد . امکان انتخاب وجود ندارد.";
const char* const kWrongAccount = "کد حسابداري طرف حساب انتخاب شده صحيح نيست.\rلطفاً دوباره سعي نماييد.";
const char* const kChoose = "لطفاً طرف حساب را انتخاب نماييد.";

// The parameter is the database engine, so each test runs once per engine in the list at the end.
// gtest constructs a new fixture object for every test, and SetUp rebuilds the databases, the
// modules and the global variables the dialog reads, so no test may count on rows written by
// another.
class USelectTarafHesabTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // This runs before every test in the same process, so the registration has to bear being
        // repeated.
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        RepositoryFolder = ws->inst->filePath(u"Repository"_s);
        EditionName = u"outlet"_s;
        coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->addYear(coId, 1403, kYearDb);
        // The row is written with a NULL kind because setAccountingKind() only updates: without
        // this insert its UPDATE would match nothing and the accounting kinds could not be varied.
        ws->master()->exec(uR"sql(INSERT INTO Co_Options (Co_Id, Accountingkind) VALUES (:Co, NULL))sql"_s,
                           {{u"Co"_s, coId}});
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        // FDM0, FDM1 and FDM2 are plain global pointers to modules the fixture owns. They are set
        // before any dialog is built and cleared in TearDown before their objects are destroyed.
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        FDM2->Acc_Bedeh = kDebtors;
        FDM2->Acc_Bestan = kCreditors;
        // An empty default kind lets the buyer choice start at index 0, so party lists are not
        // narrowed to one kind of buyer unless a test asks for it.
        FDM2->BuyerKind_DefShow.clear();
        CoOptions = CompanyOptions{};
        // No rights are held from here on. A test of the create, change or delete keys grants what
        // it needs through CurrentAccess.
        ResetAccess();
        year = ws->inst->connect(kYearDb);
        // Three ways to store visibility: 'ALL', NULL and an explicit list. The list for user 3
        // has a blank after the comma, so splitting must tolerate it, and its account list names
        // the parents 1 and 1001 next to the postable 10010001. User 44, used by several tests, is
        // left without a row on purpose.
        year->exec(uR"sql(
                INSERT INTO Users (User_code, User_Name, Vi_Guys, Vi_Acc) VALUES (1, 'a', 'ALL', 'ALL'),
                (2, 'b', NULL, 'ALL'), (3, 'c', '2, 3', '1,1001,10010001'))sql"_s);
        CurrentUserCode = u"1"_s;

        // The seven parties differ in what the tests need: 1 buys, 2 sells, 3 does both, 4 has no
        // account, 5 is inactive, 6 serves as the head office and 7 is an "S" buyer. Expected
        // lists name these codes, so an added active party changes many of them.
        guy("1", "علي رضايي", 0, 0, "M", {kDebtors});
        // Money is stored as a whole number of ten-thousandths: 15000000000 / 10000 = 1500000, the
        // text the credit test expects.
        guy("2", "فروشگاه Rezaei Co", 1, 15000000000LL, "M", {kCreditors});
        guy("3", "همکار نمونه", 2, 0, "M", {kDebtors, kCreditors});
        guy("4", "رضا بي حساب", 0, 0, "S", {});
        guy("5", "شخص راکد", 0, 0, "M", {kDebtors}, 0);
        guy("6", "دفتر مرکزي", 0, 0, "M", {kDebtors});
        guy("7", "محمد خرده", 0, 0, "S", {kDebtors});
        // Each copied column of party 1 gets its own value, so a field filled from the wrong
        // column shows up when the whole record is compared.
        year->exec(uR"sql(
            UPDATE Guys SET Tel = '021-1', Addr = 'تهران', Note = 'يادداشت',
            Print_Title = 'جناب آقاي رضايي',
            mobile = '09121234567', National_Code = '0012345678', G_Group = 4,
            G_Region = 9, LoyaltyScore = 12,
            Tax_GKind = 1, Tax_Skind = 5 WHERE Guy_Code = '1')sql"_s);
        year->exec(uR"sql(UPDATE Guys SET mobile = '09351112222' WHERE Guy_Code = '2')sql"_s);
        // 100003 is inactive and so is left out of the employee list, but the row still counts
        // when the next code is given out. 100002 has no telephone, address or account.
        year->exec(uR"sql(
            INSERT INTO Personnel (P_Code, P_Name, P_FName, P_Tel, P_Add, P_IsActice) VALUES
            ('100001', 'کارمند يک', 'پدر', '021-9', 'کرج', 1),
            ('100002', 'کارمند دو', NULL, NULL, NULL, 1),
            ('100003', 'کارمند رفته', NULL, NULL, NULL, 0))sql"_s);
        // Only 100001 has an account, under 20020001, which separates the employee who can meet a
        // demanded heading from the one who cannot.
        year->exec(uR"sql(
            INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES
            ('100001', '20020001', '200200010001'))sql"_s);
    }
    // The order matters: the hook and globals are cleared first, then the connections and modules
    // go, and the workstation goes last because the modules were connected to its engine.
    void TearDown() override
    {
        // Withdraws the picker that the registry test puts in the hook. It runs after every test,
        // also those that registered nothing.
        CounterPartyPickerHook.withdraw();
        CurrentUserCode.clear();
        CoOptions = CompanyOptions{};
        ResetAccess();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        RepositoryFolder.clear();
        ws.reset();
    }

    // A party written as it stands, with an account under each heading given.
    void guy(const char* code, const char* name, int kind, qint64 creditRaw, const char* buyerKind,
             const QStringList& headings, int active = 1)
    {
        // The credit is passed in its raw stored form, scaled by 10000, and activity as 1 or 0.
        // Neither is converted on the way.
        year->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, G_Kind, BuyerKind, G_Credit, G_Active)
            VALUES (:C, :N, :K, :B, :Cr, :A))sql"_s,
                   {{u"C"_s, u8(code)},
                    {u"N"_s, u8(name)},
                    {u"K"_s, kind},
                    {u"B"_s, u8(buyerKind)},
                    {u"Cr"_s, creditRaw},
                    {u"A"_s, active}});
        // Builds one account per heading: heading 10020001 and party 1 give 10020001 + 0001 =
        // 100200010001. An empty heading list writes no account at all, which is how party 4 ends
        // up without one.
        for (const QString& h : headings)
            year->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES (:C, :A, :H))sql"_s,
                       {{u"C"_s, u8(code)},
                        {u"A"_s, h + QString::fromUtf8(code).rightJustified(4, u'0')},
                        {u"H"_s, h}});
    }
    // Adds an account to the chart and marks its parent as having children. The parent has to
    // exist already, or the UPDATE finds no row to mark. An empty parent is stored as NULL and
    // makes a top-level group.
    void account(const QString& code, const QString& name, const QString& parent, int level)
    {
        year->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
            VALUES (:C, :N, :L, :P))sql"_s,
                   {{u"C"_s, code},
                    {u"N"_s, name},
                    {u"L"_s, level},
                    {u"P"_s, parent.isEmpty() ? QVariant() : QVariant(parent)}});
        if (!parent.isEmpty())
            year->exec(uR"sql(UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = :P)sql"_s,
                       {{u"P"_s, parent}});
    }
    // Writes to the master database, not the year, and changes the row SetUp inserted for this
    // company. An invalid QVariant stores NULL. Call it before picker() so that the new dialog
    // works with the new kind.
    void setAccountingKind(const QVariant& kind)
    {
        ws->master()->exec(uR"sql(UPDATE Co_Options SET Accountingkind = :K WHERE Co_Id = :Co)sql"_s,
                           {{u"K"_s, kind}, {u"Co"_s, coId}});
    }

    // Configures the dialog as a caller's request would and then runs FormShow by hand, without
    // entering a modal loop. Globals such as CurrentUserCode, CoOptions and BuyerKind_DefShow must
    // be set before this call. The caller owns the dialog, which then stays open for handler calls
    // and checks.
    std::unique_ptr<TFSelectTarafHesab> picker(CounterPartyPickRequest request = {})
    {
        auto d = std::make_unique<TFSelectTarafHesab>();
        parties::configureCounterPartyPicker(*d, request);
        d->FormShow();
        return d;
    }
    // The cast is unchecked, so only views whose model is a PickerRows may be passed. A value that
    // is not listed gives a negative row.
    static int rowOf(QTableView* view, const QString& field, const QString& value)
    {
        auto* rows = static_cast<parties::picker::PickerRows*>(view->model());
        return rows->findRow(field, value);
    }
    // Makes the row current, which is what the handlers treat as the highlighted one. The ASSERT
    // leaves only this helper: the failure is recorded, but the calling test goes on with its next
    // line.
    static void highlight(QTableView* view, const QString& field, const QString& value)
    {
        const int row = rowOf(view, field, value);
        ASSERT_GE(row, 0) << value.toStdString();
        view->setCurrentIndex(view->model()->index(row, 0));
    }
    // Returns the field of every listed row, top to bottom, so comparisons with it check the order
    // as well as the content. It reads the field's value, not the text the grid shows.
    static QStringList column(QTableView* view, const QString& field)
    {
        auto* rows = static_cast<parties::picker::PickerRows*>(view->model());
        QStringList out;
        for (int r = 0; r < rows->rowCount(); ++r)
            out << rows->value(r, field).toString();
        return out;
    }
    // Keeps message boxes and skips forms such as the party dialog, so a script that opens both
    // can check its messages alone. Blank labels are dropped and several labels are joined with "
    // | ".
    static QStringList texts(const ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown())
            if (d.className == QLatin1String("TMsgDlgForm")) {
                QStringList shown = d.labels;
                shown.removeAll(QString());
                out << shown.join(u" | "_s);
            }
        return out;
    }
    // Sends press and release directly to the widget. sendEvent returns only after the event has
    // been handled, so the effect of the key can be checked on the next line, and the widget needs
    // no focus.
    static void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods);
        QApplication::sendEvent(target, &release);
    }

    // Declared first, hence destroyed last, since members go in reverse order: the workstation
    // outlives the modules and the connection below even without TearDown.
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
    int coId = 0;
};

// ---- Takes ------------------------------------------------------------------------------------------

TEST_P(USelectTarafHesabTest, TakesGiveTheAnswerRecordAndTheMessageShown)
{
    // A refused take still fills the record: the failing cases expect the kind and code of the
    // chosen row together with chosen = false. The verdict is in result(), not in Selected_TH. A
    // demanded heading is replaced to suit the party, which is why 99990001, under which nobody
    // has an account, still works for party 1.
    const struct {
        const char* name;
        TTHViewKind page;
        const char* code;
        const char* demand;
        TSelectedKind kind;
        // The account found under the final heading, empty when none is demanded or none exists.
        // For party 2 it is 20010001 + 0002 = 200100010002.
        const char* demandedAccount;
        // The heading as the dialog leaves it. Buyers and colleagues move to debtors, sellers to
        // creditors, employees keep what was asked, and an empty demand stays empty.
        const char* demandAfter;
        const char* message; // null: none
        bool chosen;
    } cases[] = {
        {"buyer, heading replaced by debtors", THVK_Guys, "1", "99990001", SK_GuyCode, "100200010001",
         "10020001", nullptr, true},
        {"seller, heading replaced by creditors", THVK_Guys, "2", "10020001", SK_GuyCode, "200100010002",
         "20010001", nullptr, true},
        {"colleague, heading replaced by debtors", THVK_Guys, "3", "20010001", SK_GuyCode, "100200010003",
         "10020001", nullptr, true},
        {"buyer without a demanded heading", THVK_Guys, "1", "", SK_GuyCode, "", "", nullptr, true},
        {"party without the demanded account", THVK_Guys, "4", "10020001", SK_GuyCode, "", "10020001",
         kNoDemandedAccount, false},
        {"party without an account, none demanded", THVK_Guys, "4", "", SK_GuyCode, "", "", nullptr, true},
        {"employee with the demanded account", THVK_Personnel, "100001", "20020001", Sk_Personnel,
         "200200010001", "20020001", nullptr, true},
        {"employee without the demanded account", THVK_Personnel, "100002", "20020001", Sk_Personnel, "",
         "20020001", kNoDemandedAccount, false},
        {"employee without a demanded heading", THVK_Personnel, "100002", "", Sk_Personnel, "", "", nullptr,
         true},
        {"the head office's own code", THVK_Guys, "6", "", SK_GuyCode, "", "", kHeadOffice, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script per case keeps the messages of one case out of the comparison for the next.
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.answer(1);
        CounterPartyPickRequest r;
        r.TH_ViewKind = c.page;
        r.Demand_Code_On = u8(c.demand);
        auto d = picker(r);
        // Makes party 6 the head office for every case. Only the last one picks it, and it is
        // refused although no heading is demanded.
        d->CntCodeInOutlet = u"6"_s;
        if (c.page == THVK_Guys) {
            highlight(d->G1Tv1, u"Guy_Code"_s, u8(c.code));
            d->GuyGridDblClick();
        } else {
            // The employee cases also check that the requested page is the one shown, because the
            // highlight below works on that page's grid.
            ASSERT_EQ(d->cxPageControl1->currentWidget(), d->TabPersonnel);
            highlight(d->cxGridDBPersonnel, u"P_Code"_s, u8(c.code));
            d->PersonnelGridDblClick();
        }
        // result() is compared as a yes or no, so a refused take passes with whatever other result
        // the dialog holds.
        EXPECT_EQ(d->result() == CPR_OK, c.chosen);
        EXPECT_EQ(d->Selected_TH.TH_SelectedKind, c.kind);
        EXPECT_EQ(d->Selected_TH.TH_Code, u8(c.code));
        EXPECT_EQ(d->Selected_TH.TH_Dem_AccCode, u8(c.demandedAccount));
        EXPECT_EQ(d->Demand_Code_On, u8(c.demandAfter));
        EXPECT_EQ(texts(dialogs), c.message ? QStringList{u8(c.message)} : QStringList{});
    }
}

TEST_P(USelectTarafHesabTest, PartyTakeCopiesThePartyAndLeavesTheUntouchedFieldsEmpty)
{
    auto d = picker();
    highlight(d->G1Tv1, u"Guy_Code"_s, u"1"_s);
    // Takes the highlighted row directly, without the double-click handler, and reports success as
    // a bool.
    ASSERT_TRUE(d->TakeGuyRow(false));
    // The record starts from its defaults and is compared whole, so a field not set here must stay
    // empty. That covers the demanded account, as none was asked for, and the credit, which is
    // zero for party 1.
    TTarafHesabValue expected;
    expected.TH_SelectedKind = SK_GuyCode;
    expected.TH_Code = u"1"_s;
    expected.TH_Name = u"علي رضايي"_s;
    expected.TH_Tell = u"021-1"_s;
    expected.TH_Addr = u"تهران"_s;
    expected.Th_Desc = u"يادداشت"_s;
    expected.TH_Group = 4;
    expected.TH_Region = 9;
    expected.TH_LoyaltyScore = 12;
    expected.TH_PrintTiltel = u"جناب آقاي رضايي"_s;
    expected.TH_Mobile = u"09121234567"_s;
    expected.TH_NationalCode = u"0012345678"_s;
    expected.TH_Tax_GKind = 1;
    expected.TH_Tax_SKind = 5;
    EXPECT_EQ(d->Selected_TH, expected);

    // An employee taken afterwards keeps the party-only fields it does not touch.
    d->cxPageControl1->setCurrentWidget(d->TabPersonnel);
    // The same dialog and record are used for a second take. The employee overwrites name,
    // telephone and address and resets the group from 4 to 0 and the description to empty, while
    // the mobile number and tax kinds of party 1 remain.
    highlight(d->cxGridDBPersonnel, u"P_Code"_s, u"100001"_s);
    ASSERT_TRUE(d->TakePersonnelRow(false));
    EXPECT_EQ(d->Selected_TH.TH_SelectedKind, Sk_Personnel);
    EXPECT_EQ(d->Selected_TH.TH_Name, u"کارمند يک"_s);
    EXPECT_EQ(d->Selected_TH.TH_Tell, u"021-9"_s);
    EXPECT_EQ(d->Selected_TH.TH_Addr, u"کرج"_s);
    EXPECT_EQ(d->Selected_TH.TH_Group, 0);
    EXPECT_EQ(d->Selected_TH.Th_Desc, QString());
    EXPECT_EQ(d->Selected_TH.TH_Mobile, u"09121234567"_s);
    EXPECT_EQ(d->Selected_TH.TH_Tax_SKind, 5);
}

// A stored credit of 0 gives an empty string rather than "0". Party 2 has 15000000000 stored,
// which is 1500000 after division by 10000, written without separators or decimals.
TEST_P(USelectTarafHesabTest, CreditIsEmptyWhenNotAboveZeroAndTheNumberOtherwise)
{
    const struct {
        const char* code;
        const char* credit;
    } cases[] = {{"1", ""}, {"2", "1500000"}};
    for (const auto& c : cases) {
        auto d = picker();
        highlight(d->G1Tv1, u"Guy_Code"_s, u8(c.code));
        ASSERT_TRUE(d->TakeGuyRow(false));
        EXPECT_EQ(d->Selected_TH.TH_Credit, u8(c.credit)) << c.code;
    }
}

TEST_P(USelectTarafHesabTest, FailedTakeIsNotRepeatedByOkUntilAnotherRowIsTaken)
{
    // Two answers are queued because two messages follow: one for the failed take and one when OK
    // checks the record that take left behind.
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    dialogs.answer(1);
    CounterPartyPickRequest r;
    r.Demand_Code_On = kDebtors;
    auto d = picker(r);
    // Party 4 has no account under the debtors heading, so the take is refused, yet the record now
    // holds its kind and code with an empty demanded account.
    highlight(d->G1Tv1, u"Guy_Code"_s, u"4"_s);
    d->GuyGridDblClick();
    // The kind stays set: OK checks what is there instead of taking the highlighted row again.
    highlight(d->G1Tv1, u"Guy_Code"_s, u"1"_s);
    // Party 1 is highlighted and would qualify, but OK looks at the record still holding party 4
    // and rejects its account.
    d->dxButton2Click();
    EXPECT_NE(d->result(), CPR_OK);
    EXPECT_EQ(texts(dialogs), (QStringList{u8(kNoDemandedAccount), u8(kWrongAccount)}));
    // A double click takes the highlighted row again whatever the record holds, so party 1
    // replaces party 4 and the dialog closes with OK.
    d->GuyGridDblClick();
    EXPECT_EQ(d->result(), CPR_OK);
    EXPECT_EQ(d->Selected_TH.TH_Code, u"1"_s);
}

// Colleagues plus a name nobody has leaves no row to take. OK then asks for a choice, while a
// double click on an empty list gives another message, checked in the next test.
TEST_P(USelectTarafHesabTest, OkWithAnEmptyListAsksForACounterParty)
{
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    auto d = picker();
    d->RzRadioGroup1->setItemIndex(PKF_Colleagues);
    d->cxTextEdit1->setText(u"هيچ کس"_s);
    // An ASSERT, because with a row still listed OK would take it and the message check would test
    // something else.
    ASSERT_EQ(d->MsGuys->rowCount(), 0);
    d->dxButton2Click();
    EXPECT_NE(d->result(), CPR_OK);
    EXPECT_EQ(texts(dialogs), QStringList{u8(kChoose)});
}

TEST_P(USelectTarafHesabTest, DoubleClickOnAnEmptyPartyListSaysSoAndTakesNothing)
{
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    auto d = picker();
    // The parties exist and are only filtered away. The message depends on the rows shown, not on
    // what the table holds.
    d->cxTextEdit1->setText(u"هيچ کس"_s);
    d->GuyGridDblClick();
    EXPECT_EQ(d->Selected_TH.TH_SelectedKind, SK_NonSelected);
    EXPECT_EQ(texts(dialogs), QStringList{u"هنوز هيچ شخص يا شرکتي براي سيستم ايجاد نشده است. لطفاً "
                                          "ابتدا شخص يا شرکت مورد نظر را ايجاد نماييد."_s});
}

// ---- Accounts ---------------------------------------------------------------------------------------

TEST_P(USelectTarafHesabTest, PostableAccountFromTheListIsTakenAsItsOwnDemandedAccount)
{
    CounterPartyPickRequest r;
    // Opens on the accounts page with the other two pages disabled, so this is the only page the
    // user can work with.
    r.TH_ViewKind = THVK_AccCode;
    r.TabGyysEnabled = false;
    r.TabPersonnelEnabled = false;
    auto d = picker(r);
    ASSERT_EQ(d->cxPageControl1->currentWidget(), d->TabAccCode);
    // The flat list of postable accounts is the view shown first; the tree has to be chosen.
    ASSERT_EQ(d->AccPages->currentWidget(), d->Cx_AllCode);
    EXPECT_FALSE(d->cxHeader1->isEnabled());
    highlight(d->CRDBGrid1DBTableView1, u"Acc_Code"_s, u"10010001"_s);
    d->AllCodeGridDblClick();
    EXPECT_EQ(d->result(), CPR_OK);
    EXPECT_EQ(d->Selected_TH.TH_SelectedKind, SK_AccCode);
    EXPECT_EQ(d->Selected_TH.TH_Code, u"10010001"_s);
    // An account needs no further account looked up: the code is copied to both fields, although
    // no heading was demanded.
    EXPECT_EQ(d->Selected_TH.TH_Dem_AccCode, u"10010001"_s);
    EXPECT_EQ(d->Selected_TH.TH_Name, u"صندوق ها"_s);
}

TEST_P(USelectTarafHesabTest, TreeStepsDownToAPostableAccountAndAParentGoesOneLevelDeeper)
{
    // Gives 10010002 a detail account, and account() marks it as a parent. It therefore stops
    // being postable, and a double click on it has to open level 4 instead of taking it.
    account(u"100100020001"_s, u"بانک ملي"_s, u"10010002"_s, 4);
    CounterPartyPickRequest r;
    r.TH_ViewKind = THVK_AccCode;
    auto d = picker(r);
    // Index 0 switches from the flat list to the tree, which starts at level 1.
    d->RzRadioGroup2->setItemIndex(0);
    ASSERT_EQ(d->visibleTreeLevel(), 1);
    EXPECT_FALSE(d->dxButton3->isHidden());
    highlight(d->G1Grid1, u"Acc_Code"_s, u"1"_s);
    // The argument is the level whose grid was clicked. The code highlighted there becomes
    // TreeParentCode, and the next grid lists only its children: from "1" come 1001, 1002 and
    // 1003.
    d->TreeGridDblClick(1);
    ASSERT_EQ(d->visibleTreeLevel(), 2);
    EXPECT_EQ(d->TreeParentCode, u"1"_s);
    EXPECT_EQ(d->Label9->text(), u"دارايي ها"_s);
    EXPECT_EQ(column(d->G2Tv2, u"Acc_Code"_s), (QStringList{"1001", "1002", "1003"}));
    highlight(d->G2Tv2, u"Acc_Code"_s, u"1001"_s);
    d->TreeGridDblClick(2);
    ASSERT_EQ(d->visibleTreeLevel(), 3);

    // A level-3 account with a detail level under it is not postable: the tree opens level 4.
    highlight(d->G3Grid1, u"Acc_Code"_s, u"10010002"_s);
    d->TreeGridDblClick(3);
    ASSERT_EQ(d->visibleTreeLevel(), 4);
    EXPECT_EQ(d->Selected_TH.TH_SelectedKind, SK_NonSelected);
    EXPECT_EQ(column(d->G4Grid1, u"Acc_Code"_s), QStringList{"100100020001"});
    // No row is highlighted here by hand. The double click works because a freshly opened level
    // already has its first row current.
    d->TreeGridDblClick(4);
    EXPECT_EQ(d->result(), CPR_OK);
    EXPECT_EQ(d->Selected_TH.TH_Code, u"100100020001"_s);
    EXPECT_EQ(d->Label11->text(), u"بانک ملي"_s);

    // "تغيير انتخاب" empties the labels and starts over at the top.
    d->dxButton3Click();
    // Resetting the tree also sets TreeParentCode back to "0", the value that stands for no
    // parent, so level 1 lists the groups again.
    EXPECT_EQ(d->visibleTreeLevel(), 1);
    EXPECT_EQ(d->Label9->text(), QString());
    EXPECT_EQ(d->TreeParentCode, u"0"_s);
}

// An empty level is handled in two ways: without groups or general accounts the dialog closes with
// cancel, while an empty level 3 or 4 only sends the user back to level 1 to choose another
// branch.
TEST_P(USelectTarafHesabTest, EmptyTreeLevelsShowTheirMessages)
{
    // Group 7 has a general account 7001 without subsidiaries; 8 has none at all; 10010001 claims a child
    // level that holds nothing.
    account(u"7"_s, u"گروه خالي"_s, {}, 1);
    account(u"7001"_s, u"کل خالي"_s, u"7"_s, 2);
    account(u"8"_s, u"گروه بي کل"_s, {}, 1);
    // Sets the flag without adding a child, so the tree believes there is a fourth level and opens
    // it with nothing in it.
    year->exec(uR"sql(UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = '10010001')sql"_s);
    const struct {
        const char* name;
        const char* user;
        QStringList path; // codes chosen at levels 1, 2, 3 before the empty level
        const char* message;
        bool closed; // closed with cancel, kind reset
        // Compared only for the cases that stay open, as a closed dialog has no level to go on
        // from.
        int levelAfter;
    } cases[] = {
        {"level 1 (a user without a Users row sees no account)",
         "44",
         {},
         "هنوز هيچ کد حسابداري براي سيستم ايجاد "
         "نشده است. شما ابتدا بايد کدينگ حسابداري سيستم را ايجاد نماييد.",
         true,
         1},
        {"level 2",
         "1",
         {"8"},
         "هنوز هيچ حساب کلي براي سيستم ايجاد نشده است. شما ابتدا بايد کدينگ حسابداري سيستم "
         "را ايجاد نماييد.",
         true,
         0},
        {"level 3",
         "1",
         {"7", "7001"},
         "در اين حساب معيني ايجاد نشده است. لطفا\" کد ديگري را انتخاب کنيد.",
         false,
         1},
        {"level 4",
         "1",
         {"1", "1001", "10010001"},
         "اين معين داراي تفصيل نمي باشد لطفا\" کد ديگري را انتخاب کنيد",
         false,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before picker() builds the dialog, because visibility depends on the user of that
        // moment. User 44 makes even level 1 empty without touching the chart.
        CurrentUserCode = u8(c.user);
        ScriptedDialogs dialogs;
        dialogs.answer(1);
        CounterPartyPickRequest r;
        r.TH_ViewKind = THVK_AccCode;
        auto d = picker(r);
        d->RzRadioGroup2->setItemIndex(0);
        for (int i = 0; i < c.path.size(); ++i) {
            // Path entries count from 0 and tree levels from 1. For "level 4" the loop chooses 1,
            // 1001 and 10010001 in grids 1 to 3.
            highlight(d->treeGrid(i + 1), u"Acc_Code"_s, c.path[i]);
            d->TreeGridDblClick(i + 1);
        }
        d->TreeGridDblClick(d->visibleTreeLevel());
        // Exactly one message is expected for the whole walk, the final double click on the empty
        // level included.
        EXPECT_EQ(texts(dialogs), QStringList{u8(c.message)});
        EXPECT_EQ(d->result() == CPR_Cancel, c.closed);
        EXPECT_EQ(d->Selected_TH.TH_SelectedKind, SK_NonSelected);
        if (!c.closed) {
            EXPECT_EQ(d->visibleTreeLevel(), c.levelAfter);
        }
    }
}

TEST_P(USelectTarafHesabTest, OkOnAnEmptyAccountListRestartsTheTreeAndClosesWhenTheChartIsEmpty)
{
    // A user without a Users row sees no account at all.
    CurrentUserCode = u"44"_s;
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    dialogs.answer(1);
    CounterPartyPickRequest r;
    r.TH_ViewKind = THVK_AccCode;
    auto d = picker(r);
    ASSERT_EQ(d->AccPages->currentWidget(), d->Cx_AllCode);
    // One click brings both messages. The list has nothing to take, so the dialog says so and
    // restarts the tree; level 1 is empty as well, so it reports that and closes with cancel. That
    // is why two answers were queued.
    d->dxButton2Click();
    EXPECT_EQ(texts(dialogs), (QStringList{u"هيچ حسابي ايجاد نشده است."_s,
                                           u"هنوز هيچ کد حسابداري براي سيستم ايجاد نشده است. شما ابتدا "
                                           "بايد کدينگ حسابداري سيستم را ايجاد نماييد."_s}));
    EXPECT_EQ(d->result(), CPR_Cancel);
    EXPECT_EQ(d->Selected_TH.TH_SelectedKind, SK_NonSelected);
}

TEST_P(USelectTarafHesabTest, OkOnTheTreeTakesTheHighlightedPostableAccount)
{
    CounterPartyPickRequest r;
    r.TH_ViewKind = THVK_AccCode;
    // The account taken at the end, 20010008, does not lie under this heading and is still
    // accepted: a demanded heading does not restrict the choice of an account.
    r.Demand_Code_On = u"10010001"_s;
    auto d = picker(r);
    d->RzRadioGroup2->setItemIndex(0);
    const QString path[] = {u"2"_s, u"2001"_s};
    for (int i = 0; i < 2; ++i) {
        highlight(d->treeGrid(i + 1), u"Acc_Code"_s, path[i]);
        d->dxButton2Click(); // steps down: nothing is taken at the upper levels
        EXPECT_NE(d->result(), CPR_OK);
    }
    // OK acts like a double click on the tree: two clicks lead from 2 through 2001 to level 3, and
    // only there is an account taken.
    ASSERT_EQ(d->visibleTreeLevel(), 3);
    highlight(d->G3Grid1, u"Acc_Code"_s, u"20010008"_s);
    d->dxButton2Click();
    EXPECT_EQ(d->result(), CPR_OK);
    EXPECT_EQ(d->Selected_TH.TH_Code, u"20010008"_s);
    EXPECT_EQ(d->Label10->text(), u"ماليات بر ارزش افزوده فروش"_s);
}

TEST_P(USelectTarafHesabTest, SalesAndPurchaseAccountsAreLeftOutByTheAccountingKind)
{
    // Picks the listed codes with a given prefix. An empty result proves that the whole branch is
    // left out, not just one account.
    const auto starting = [](const QStringList& codes, const QString& prefix) {
        QStringList out;
        for (const QString& c : codes)
            if (c.startsWith(prefix))
                out << c;
        return out;
    };
    // The accounting kind decides how much is hidden around the sales account. With 40010001,
    // periodic hides the whole group "4", while perpetual hides only the general account "4001",
    // so 40020001 stays. The purchase side works the same with "5" and "5001". Moving sales to
    // 60010001 hides group 6 and brings group 4 back.
    const struct {
        const char* name;
        QVariant kind;
        const char* sales;  // Acc_FO
        QStringList gone;   // prefixes of which no account is listed
        QStringList kept;   // accounts that stay
        QStringList groups; // level 1 of the tree
    } cases[] = {
        {"periodic (1)", 1, "40010001", {"4", "5"}, {"10010001", "60010001"}, {"1", "2", "3", "6", "9"}},
        {"NULL counts as periodic",
         QVariant(),
         "40010001",
         {"4", "5"},
         {"10010001"},
         {"1", "2", "3", "6", "9"}},
        {"perpetual (0)",
         0,
         "40010001",
         {"4001", "5001"},
         {"40020001", "10010001"},
         {"1", "2", "3", "4", "5", "6", "9"}},
        {"periodic with a sales account under 6",
         1,
         "60010001",
         {"6", "5"},
         {"40010001"},
         {"1", "2", "3", "4", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written anew for every case and before the dialog is built, so no case
        // depends on the one before it.
        setAccountingKind(c.kind);
        year->exec(uR"sql(UPDATE AutoCode SET Acc_FO = :S)sql"_s, {{u"S"_s, u8(c.sales)}});
        CounterPartyPickRequest r;
        r.TH_ViewKind = THVK_AccCode;
        auto d = picker(r);
        const QStringList codes = column(d->CRDBGrid1DBTableView1, u"Acc_Code"_s);
        // Without this check an empty list would satisfy every "gone" prefix and prove nothing.
        ASSERT_FALSE(codes.isEmpty());
        for (const QString& prefix : c.gone)
            EXPECT_EQ(starting(codes, prefix), QStringList()) << prefix.toStdString();
        for (const QString& kept : c.kept)
            EXPECT_TRUE(codes.contains(kept)) << kept.toStdString();
        d->RzRadioGroup2->setItemIndex(0);
        // The tree follows the same rule as the flat list. In the perpetual case all seven groups
        // stay, since only branches below 4 and 5 are hidden.
        EXPECT_EQ(column(d->G1Grid1, u"Acc_Code"_s), c.groups);
    }
}

// ---- Party lists and searches -----------------------------------------------------------------------

TEST_P(USelectTarafHesabTest, PartyKindBuyerKindAndGroupFiltersQueryTheList)
{
    // 10 is a top entry, 11 a section under it and 12 a price group. The box is expected to hold
    // two entries: the "no group" choice at index 0 and section 11.
    year->exec(uR"sql(
        INSERT INTO Guy_Group (GG_Id, GG_Name, GGP_Id, GG_IsPriceGroup) VALUES
        (10, 'تبليغات', 0, 0), (11, 'مشتريان ويژه', 10, 0), (12, 'قيمت', 0, 1))sql"_s);
    year->exec(uR"sql(
        INSERT INTO Guy_Group_Member (GG_ID, Guy_Code)
        VALUES (11, '2'), (11, '7'))sql"_s);
    // Party 3 is a colleague and appears among both buyers and sellers. Buyer choice 1 selects the
    // "M" parties and 2 the "S" ones, so among the buyers 4 and 7 remain for choice 2. Inactive
    // party 5 is in no list.
    const struct {
        int kind;
        int buyer;
        int group; // 0: none
        QStringList codes;
    } cases[] = {
        {PKF_Buyers, 0, 0, {"1", "3", "4", "6", "7"}},
        {PKF_Buyers, 1, 0, {"1", "3", "6"}},
        {PKF_Buyers, 2, 0, {"4", "7"}},
        {PKF_Sellers, 2, 0, {"2", "3"}}, // the buyer kind applies to buyers only
        {PKF_All, 0, 0, {"1", "2", "3", "4", "6", "7"}},
        {PKF_Colleagues, 0, 0, {"3"}},
        {PKF_All, 0, 11, {"2", "7"}},
    };
    auto d = picker();
    // Only sections (GGP_Id not 0) of the marketing groups are offered.
    ASSERT_EQ(d->CxGroup->count(), 2);
    for (const auto& c : cases) {
        // Setting the buyer choice sends no signal while blocked, so the refresh comes from
        // setting the party kind last. It has to happen even when that index does not change, as
        // between the first three cases.
        const QSignalBlocker block(d->Rz_Buyer);
        d->Rz_Buyer->setItemIndex(c.buyer);
        // The entry is found by its group id; index 0 stands for no group.
        d->CxGroup->setCurrentIndex(c.group ? d->CxGroup->findData(c.group) : 0);
        d->RzRadioGroup1->setItemIndex(c.kind);
        EXPECT_EQ(d->Rz_Buyer->isEnabled(), c.kind == PKF_Buyers);
        EXPECT_EQ(column(d->G1Tv1, u"Guy_Code"_s), c.codes) << c.kind << " " << c.buyer << " " << c.group;
    }
}

TEST_P(USelectTarafHesabTest, VisibilityListsLimitThePartiesAndAccounts)
{
    // An empty account list has two meanings here: for users 1 and 2 the accounts are only
    // counted, while for user 44 the list must really be empty. User 3 may see 1 and 1001 too, but
    // those are parents, so the postable list shows 10010001 alone.
    const struct {
        const char* user;
        QStringList parties;
        QStringList accounts;
    } cases[] = {
        {"1", {"1", "2", "3", "4", "6", "7"}, {}}, // ALL; accounts: every postable one
        {"2", {"1", "2", "3", "4", "6", "7"}, {}}, // a NULL party list sees every party
        {"3", {"2", "3"}, {"10010001"}},           // listed codes only
        {"44", {}, {}},                            // no Users row: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        CurrentUserCode = u8(c.user);
        auto d = picker();
        EXPECT_EQ(column(d->G1Tv1, u"Guy_Code"_s), c.parties);
        d->cxPageControl1->setCurrentWidget(d->TabAccCode);
        const QStringList accounts = column(d->CRDBGrid1DBTableView1, u"Acc_Code"_s);
        // The full chart is not listed here; more than ten accounts is enough to show that nothing
        // limits these two users.
        if (u8(c.user) == u"1" || u8(c.user) == u"2")
            EXPECT_GT(accounts.size(), 10);
        else
            EXPECT_EQ(accounts, c.accounts);
    }
}

TEST_P(USelectTarafHesabTest, ScannerCodeChoosesAtOnceOnlyWithItsClosingMarker)
{
    {
        auto d = picker();
        // The code stands between two "#%" markers. Setting the text is enough to take party 2 and
        // finish with OK, without a click or Enter.
        d->cxTextEdit1->setText(u"#%2#%"_s);
        EXPECT_EQ(d->result(), CPR_OK);
        EXPECT_EQ(d->Selected_TH.TH_Code, u"2"_s);
        EXPECT_EQ(d->Selected_TH.TH_Name, u"فروشگاه Rezaei Co"_s);
    }
    {
        auto d = picker();
        // Without the second marker the text counts as an ordinary name filter. No name contains
        // "#%2", so the list is empty and nothing is chosen, which keeps a scan that is still
        // arriving from choosing too early.
        d->cxTextEdit1->setText(u"#%2"_s);
        EXPECT_NE(d->result(), CPR_OK);
        EXPECT_EQ(d->Selected_TH.TH_SelectedKind, SK_NonSelected);
        EXPECT_EQ(d->MsGuys->rowCount(), 0);
        EXPECT_EQ(d->FilterStr(), u"#%2"_s);
    }
}

TEST_P(USelectTarafHesabTest, NameCodeAndMobileBoxesFilterTheLoadedRows)
{
    // All words have to occur in the name, in any order and letter case. The mobile box matches
    // anywhere in the number: "1234" finds 09121234567 from its middle.
    const struct {
        const char* box;
        const char* text;
        QStringList codes;
    } cases[] = {
        {"name", "رضايي علي", {"1"}}, // two words, any order
        {"name", "co REZAEI", {"2"}}, // any letter case
        {"name", "رضا+حساب", {"4"}},  // "+" separates words too
        {"name", "", {"1", "2", "3", "4", "6", "7"}},
        {"code", "7", {"7"}},
        {"code", "", {"1", "2", "3", "4", "6", "7"}},
        {"mobile", "0935", {"2"}},
        {"mobile", "1234", {"1"}},
    };
    auto d = picker();
    // The list is fetched once; the boxes narrow it without reaching the server.
    year->exec(uR"sql(DELETE FROM Guys_Acc)sql"_s);
    // With the tables emptied after loading, any new query would return no rows. The expected
    // codes can only come from the rows the dialog already holds.
    year->exec(uR"sql(DELETE FROM Guys)sql"_s);
    for (const auto& c : cases) {
        QLineEdit* box = u8(c.box) == u"name"   ? d->cxTextEdit1
                         : u8(c.box) == u"code" ? d->Ed_GuysCode
                                                : d->Ed_mobile;
        box->setText(u8(c.text));
        EXPECT_EQ(column(d->G1Tv1, u"Guy_Code"_s), c.codes) << c.box << " " << c.text;
        // Empties the box again so that its filter does not combine with that of the next case,
        // which may use another box.
        box->clear();
    }
}

TEST_P(USelectTarafHesabTest, DormantPartiesAreNotListed)
{
    // Party 5 equals party 1 in kind, buyer kind and heading, so only G_Active = 0 explains its
    // absence.
    auto d = picker();
    EXPECT_FALSE(column(d->G1Tv1, u"Guy_Code"_s).contains(u"5"_s));
}

TEST_P(USelectTarafHesabTest, BalanceColumnOnlyWithTheCompanyOptionFromTheGroupedTotals)
{
    year->exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, T_BEDEH, T_BESTAN)
        VALUES (1, 1, 8000000, 8000000))sql"_s);
    // The seller owes 500 on its creditors account; the buyer 300 on its debtors account.
    year->exec(uR"sql(
        INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES
        (1, '200100010002', 1, 0, 5000000), (1, '100200010001', 0, 3000000, 0),
        (1, '10010001', 0, 2000000, 0))sql"_s);
    {
        auto d = picker();
        EXPECT_FALSE(d->balanceShown());
        EXPECT_TRUE(d->G1Tv1->isColumnHidden(gridkit::columnOfKey(*d->G1Tv1, u"Gmandeh"_s)));
        // With the option off the field is missing from the loaded rows altogether, not merely
        // hidden in the grid.
        EXPECT_EQ(d->MsGuys->rows().columnIndex(u"Gmandeh"_s), -1);
    }
    // Changing the option affects dialogs built afterwards, hence the second picker.
    CoOptions.CalcMandeInSelectTaraf = true;
    auto d = picker();
    EXPECT_FALSE(d->G1Tv1->isColumnHidden(gridkit::columnOfKey(*d->G1Tv1, u"Gmandeh"_s)));
    // Reads the raw stored amount by party code, so the checks do not depend on row order or on
    // how the grid formats numbers.
    const auto at = [&](const char* code, const char* field) {
        return d->MsGuys->value(d->MsGuys->findRow(u"Guy_Code"_s, u8(code)), QLatin1String(field))
            .toLongLong();
    };
    EXPECT_EQ(at("2", "Gmandeh"), 5000000);
    // Party 2 has only a credit, so mandeh is 0 while Gmandeh is 5000000. For party 1, with only a
    // debit, both are 3000000.
    EXPECT_EQ(at("2", "mandeh"), 0);
    EXPECT_EQ(at("1", "Gmandeh"), 3000000);
    EXPECT_EQ(at("1", "mandeh"), 3000000);
    EXPECT_EQ(at("3", "Gmandeh"), 0);
    // The cell text is the raw amount divided by 10000: 5000000 is shown as "500".
    const QModelIndex shown =
        d->MsGuys->index(d->MsGuys->findRow(u"Guy_Code"_s, u"2"_s), d->MsGuys->columnOfField(u"Gmandeh"_s));
    EXPECT_EQ(shown.data().toString(), u"500"_s);
}

TEST_P(USelectTarafHesabTest, StoredLayoutIsRestoredButTheBalanceColumnFollowsTheOption)
{
    // Looks the column up by key, because its position in the grid could be moved by a stored
    // layout.
    const auto hidden = [](TFSelectTarafHesab& d, const char* key) {
        return d.G1Tv1->isColumnHidden(gridkit::columnOfKey(*d.G1Tv1, QLatin1String(key)));
    };
    {
        CoOptions.CalcMandeInSelectTaraf = true;
        auto d = picker();
        ASSERT_TRUE(hidden(*d, "Mobile")); // hidden by design
        // The layout is stored with both columns the opposite of how the dialog sets them up.
        // Later dialogs must take over the change to Mobile but not the one to Gmandeh.
        d->G1Tv1->setColumnHidden(gridkit::columnOfKey(*d->G1Tv1, u"Mobile"_s), false);
        d->G1Tv1->setColumnHidden(gridkit::columnOfKey(*d->G1Tv1, u"Gmandeh"_s), true);
        // The form and grid names are the key of the stored layout. They must be the ones the
        // dialog itself uses, or the next picker would not find it.
        gridkit::storeGridLayout(*d->G1Tv1, u"FSelectTarafHesab"_s, u"cxGrid1"_s);
    }
    auto d = picker();
    EXPECT_FALSE(hidden(*d, "Mobile"));
    EXPECT_FALSE(hidden(*d, "Gmandeh"));
    CoOptions.CalcMandeInSelectTaraf = false;
    auto e = picker();
    // The layout still applies with the option off: Mobile stays visible, and only the balance
    // column follows the option.
    EXPECT_FALSE(hidden(*e, "Mobile"));
    EXPECT_TRUE(hidden(*e, "Gmandeh"));
}

// ---- Showing, pages, keys ---------------------------------------------------------------------------

TEST_P(USelectTarafHesabTest, DefaultPartyIsHighlightedOnlyWhenThePartiesPageIsEnabled)
{
    // The default party is a company option, read when the dialog is shown, so it is set before
    // picker() is called.
    CoOptions.Def_G_Code = u"3"_s;
    {
        auto d = picker();
        EXPECT_EQ(TFSelectTarafHesab::highlightedRow(d->G1Tv1), rowOf(d->G1Tv1, u"Guy_Code"_s, "3"));
    }
    CounterPartyPickRequest r;
    r.TH_ViewKind = THVK_AccCode;
    r.TabGyysEnabled = false;
    // No party kind is given and the parties page is disabled. No party list is loaded at all, so
    // the default party has no row to be highlighted on.
    r.PartyKindFilter.reset();
    auto d = picker(r);
    EXPECT_EQ(d->MsGuys->rowCount(), 0);
    EXPECT_EQ(d->cxPageControl1->currentWidget(), d->TabAccCode);
}

// "M" selects the first kind of buyer and "S" the second. An empty or unknown letter falls back to
// index 0, which shows all buyers.
TEST_P(USelectTarafHesabTest, DefaultBuyerKindSetsTheBuyerChoice)
{
    const struct {
        const char* def;
        int index;
    } cases[] = {{"M", 1}, {"S", 2}, {"", 0}, {"X", 0}};
    for (const auto& c : cases) {
        FDM2->BuyerKind_DefShow = u8(c.def);
        CounterPartyPickRequest r;
        r.PartyKindFilter = PKF_Buyers;
        auto d = picker(r);
        EXPECT_EQ(d->Rz_Buyer->itemIndex(), c.index) << c.def;
        // For "S" the rows are checked too, to show that the preset choice really filters the
        // first list and not only the radio button.
        if (c.index == 2) {
            EXPECT_EQ(column(d->G1Tv1, u"Guy_Code"_s), (QStringList{"4", "7"}));
        }
    }
}

// The kind from the request holds only for the first showing. Leaving the page and returning
// resets the choice to all kinds, so the two sellers become the six active parties.
TEST_P(USelectTarafHesabTest, BackToThePartiesPageShowsAllKindsAndRemovesTheNameFilter)
{
    CounterPartyPickRequest r;
    r.PartyKindFilter = PKF_Sellers;
    auto d = picker(r);
    EXPECT_EQ(column(d->G1Tv1, u"Guy_Code"_s), (QStringList{"2", "3"}));
    d->cxPageControl1->setCurrentWidget(d->TabPersonnel);
    EXPECT_EQ(column(d->cxGridDBPersonnel, u"P_Code"_s), (QStringList{"100001", "100002"}));
    d->cxPageControl1->setCurrentWidget(d->TabGyys);
    EXPECT_EQ(d->RzRadioGroup1->itemIndex(), PKF_All);
    EXPECT_EQ(d->MsGuys->rowCount(), 6);
    EXPECT_TRUE(d->cxTextEdit1->text().isEmpty());
}

TEST_P(USelectTarafHesabTest, HeaderKeysTestTheirRightsBeforeTheyAct)
{
    // What each key shows first: the no-access message, the party dialog or the deletion question.
    const QString kAsk = u"آيا مطمئن هستيد؟"_s;
    // Each key is tried with a right that must not suffice before the one that must: F4 with only
    // the create right is refused, and with the edit right it opens the form. This shows that
    // every key tests its own right.
    const struct {
        int key;
        AccessToTaarif rights;
        QString shownClass; // the first dialog's class
        QString shown;      // its title (party dialog) or text (message)
    } cases[] = {
        {Qt::Key_F2, {}, u"TMsgDlgForm"_s, NoPermissionText()},
        {Qt::Key_F2, {TypeItem::TI_Create}, u"parties::TFGuys_NE"_s, u"ايجاد اشخاص"_s},
        {Qt::Key_F4, {TypeItem::TI_Create}, u"TMsgDlgForm"_s, NoPermissionText()},
        {Qt::Key_F4, {TypeItem::TI_Edit}, u"parties::TFGuys_NE"_s, u"اصلاح اشخاص"_s},
        {Qt::Key_F3, {TypeItem::TI_Edit}, u"TMsgDlgForm"_s, NoPermissionText()},
        {Qt::Key_F3, {TypeItem::TI_Delete}, u"TMsgDlgForm"_s, kAsk},
    };
    for (const auto& c : cases) {
        ResetAccess();
        CurrentAccess.F_Guys = c.rights;
        ScriptedDialogs dialogs;
        // Messages are answered with No and forms with Cancel, so whatever opens, no party is
        // created, changed or deleted.
        dialogs.answer(c.shown == NoPermissionText() || c.shown == kAsk ? MrNo : MrCancel);
        auto d = picker();
        // The header reacts to the keys even while it is disabled for the mouse.
        d->cxHeader1->setEnabled(false);
        key(d->cxTextEdit1, c.key);
        // Exactly one dialog may appear. An ASSERT is needed, as the next line reads the first
        // entry.
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.key;
        const ShownDialog& shown = dialogs.shown()[0];
        EXPECT_EQ(shown.className, c.shownClass) << c.key;
        EXPECT_EQ(shown.className == u"TMsgDlgForm" ? shown.labels.join(u" | "_s) : shown.title, c.shown)
            << c.key;
    }
    // Creating an employee needs the personnel right, not the parties' one.
    ResetAccess();
    // The parties' create right is granted on purpose, to show that it does not open the employee
    // form.
    CurrentAccess.F_Guys = {TypeItem::TI_Create};
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    auto d = picker();
    d->cxPageControl1->setCurrentWidget(d->TabPersonnel);
    key(d->PersonnelName, Qt::Key_F2);
    EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
}

TEST_P(USelectTarafHesabTest, PartiesAreCreatedChangedAndDeletedFromThePicker)
{
    // The three steps build on each other: F4 and F3 act on the row the step before left
    // highlighted, so their order cannot be changed.
    ResetAccess();
    CurrentAccess.F_Guys = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete};
    auto d = picker();
    const auto highlighted = [&d] {
        return d->MsGuys->value(TFSelectTarafHesab::highlightedRow(d->G1Tv1), u"Guy_Code"_s).toString();
    };
    const auto count = [this](const QString& sql) { return year->scalar(sql).toLongLong(); };
    ScriptedDialogs dialogs;
    // The answers are used in the order they are queued: this script works the party form, and the
    // MrOk after it closes the message that follows. It returns the form's own result, so a
    // refused confirmation would not count as a creation.
    dialogs.answer([](QDialog& shown) {
        auto& g = dynamic_cast<parties::TFGuys_NE&>(shown);
        g.prepare();
        g.EdGCode->setText(u"77"_s);
        g.EdGName->setText(u"تازه وارد"_s);
        g.RzTabbedListBox1->setCurrentRow(0);
        g.Cx_Kind->setCurrentIndex(g.Cx_Kind->findData(5));
        g.confirmClick();
        return g.result();
    });
    dialogs.answer(MrOk); // created
    key(d->cxTextEdit1, Qt::Key_F2);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '77')sql"_s), 1);
    // After creating, the list is loaded again and the new party becomes the current row. The edit
    // below relies on it.
    EXPECT_EQ(highlighted(), u"77"_s);

    dialogs.answer([](QDialog& shown) {
        auto& g = dynamic_cast<parties::TFGuys_NE&>(shown);
        // Checks that the form was opened for the highlighted party, with its saved name and group
        // filled in.
        EXPECT_EQ(g.T_CODE->text(), u"77"_s);
        EXPECT_EQ(g.EdGName->text(), u"تازه وارد"_s);
        EXPECT_EQ(g.RzTabbedListBox1->currentRow(), 0);
        g.EdGName->setText(u"نام تازه"_s);
        g.confirmClick();
        return g.result();
    });
    dialogs.answer(MrOk); // changed
    key(d->cxTextEdit1, Qt::Key_F4);
    EXPECT_EQ(year->scalar(uR"sql(SELECT G_Name FROM Guys WHERE Guy_Code = '77')sql"_s).toString(),
              u"نام تازه"_s);
    EXPECT_EQ(highlighted(), u"77"_s);

    // Two answers again: Yes to the question, then OK for the message that the party is gone.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk); // deleted
    key(d->cxTextEdit1, Qt::Key_F3);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '77')sql"_s), 0);
    EXPECT_NE(highlighted(), u"77"_s);
}

// Ctrl with 1, 2 or 3 goes to parties, accounts or employees, and Ctrl+T and Ctrl+A switch between
// tree and list on the accounts page.
TEST_P(USelectTarafHesabTest, KeysSwitchPagesViewsAndCloseWithCancel)
{
    auto d = picker();
    key(d->cxTextEdit1, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(d->cxPageControl1->currentWidget(), d->TabAccCode);
    key(d->cxTextEdit2, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(d->AccPages->currentWidget(), d->Cx_Tree);
    // Ctrl+A normally selects the text in a line edit. The dialog has to handle it before the box
    // does, or the view would not change.
    key(d->cxTextEdit4, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(d->AccPages->currentWidget(), d->Cx_AllCode);
    // The keypad modifier is added to show that digits from the numeric pad work like those of the
    // main row.
    key(d->cxTextEdit2, Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(d->cxPageControl1->currentWidget(), d->TabPersonnel);
    key(d->PersonnelName, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(d->cxPageControl1->currentWidget(), d->TabGyys);
    // Enter in the party grid takes the highlighted party as a double click does.
    highlight(d->G1Tv1, u"Guy_Code"_s, u"3"_s);
    key(d->G1Tv1, Qt::Key_Return);
    EXPECT_EQ(d->result(), CPR_OK);
    EXPECT_EQ(d->Selected_TH.TH_Code, u"3"_s);

    // A new dialog is needed because the first has already finished with OK. Escape leaves the
    // record at its defaults.
    auto e = picker();
    key(e->cxTextEdit1, Qt::Key_Escape);
    EXPECT_EQ(e->result(), CPR_Cancel);
    EXPECT_EQ(e->Selected_TH, TTarafHesabValue{});
}

// The shortcut respects the request: with the accounts page disabled, Ctrl+2 leaves the parties
// page in place.
TEST_P(USelectTarafHesabTest, DisabledPageIsNotReachedByItsKey)
{
    CounterPartyPickRequest r;
    r.TabAccCodeEnabled = false;
    auto d = picker(r);
    key(d->cxTextEdit1, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(d->cxPageControl1->currentWidget(), d->TabGyys);
}

TEST_P(USelectTarafHesabTest, DeleteKeyEmptiesTheNameBoxAndRemovesItsFilter)
{
    auto d = picker();
    d->cxTextEdit1->setText(u"رضايي"_s);
    ASSERT_EQ(d->MsGuys->rowCount(), 1);
    // setText leaves the cursor at the end, where Delete would normally remove nothing. The empty
    // box and the six rows therefore come from the dialog's own handling of the key.
    key(d->cxTextEdit1, Qt::Key_Delete);
    EXPECT_TRUE(d->cxTextEdit1->text().isEmpty());
    EXPECT_EQ(d->MsGuys->rowCount(), 6);
}

// Two dialogs are alive at once. The first has stepped into group 2, and the second must still
// start at "0" and list group 1 first, which a parent code shared between dialogs would break.
TEST_P(USelectTarafHesabTest, TreeParentCodeBelongsToEachDialog)
{
    CounterPartyPickRequest r;
    r.TH_ViewKind = THVK_AccCode;
    auto a = picker(r);
    a->RzRadioGroup2->setItemIndex(0);
    highlight(a->G1Grid1, u"Acc_Code"_s, u"2"_s);
    a->TreeGridDblClick(1);
    ASSERT_EQ(a->TreeParentCode, u"2"_s);
    auto b = picker(r);
    EXPECT_EQ(b->TreeParentCode, u"0"_s);
    b->RzRadioGroup2->setItemIndex(0);
    EXPECT_EQ(column(b->G1Grid1, u"Acc_Code"_s).value(0), u"1"_s);
}

// ---- Through the registry ---------------------------------------------------------------------------

TEST_P(USelectTarafHesabTest, PickCounterPartyShowsTheConfiguredPickerAndAnswersItsRecord)
{
    // Puts the real picker behind PickCounterParty, the way other forms reach it. TearDown
    // withdraws it again.
    parties::registerCounterPartyPicker();
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& p = static_cast<TFSelectTarafHesab&>(shown);
        // The global pointer names the dialog while it is open and is null again once the call has
        // returned, as the last check shows.
        EXPECT_EQ(FSelectTarafHesab, &p);
        EXPECT_FALSE(p.TabPersonnel->isEnabled());
        // The request is already applied at this point, before FormShow runs.
        EXPECT_EQ(p.RzRadioGroup1->itemIndex(), PKF_Sellers);
        p.FormShow();
        p.G1Tv1->setCurrentIndex(p.MsGuys->index(p.MsGuys->findRow(u"Guy_Code"_s, u"2"_s), 0));
        p.GuyGridDblClick();
        return p.result();
    });
    CounterPartyPickRequest r;
    r.TabPersonnelEnabled = false;
    // Debtors is demanded but party 2 sells, so the heading becomes creditors. The answer carries
    // the changed heading back with the account 20010001 + 0002, and a caller has to read it from
    // there rather than from its request.
    r.Demand_Code_On = kDebtors;
    r.PartyKindFilter = PKF_Sellers;
    const CounterPartyPickAnswer a = PickCounterParty(r);
    EXPECT_TRUE(a.available);
    EXPECT_TRUE(a.chosen());
    EXPECT_EQ(a.Selected_TH.TH_Code, u"2"_s);
    EXPECT_EQ(a.Selected_TH.TH_Dem_AccCode, u"200100010002"_s);
    EXPECT_EQ(a.Demand_Code_On, kCreditors);
    EXPECT_EQ(FSelectTarafHesab, nullptr);
}

TEST_P(USelectTarafHesabTest, ScreenshotOfTheDialog)
{
    // The picture does not depend on the engine, so the other engines skip this test.
    if (GetParam() != EngineKind::Sqlite)
        GTEST_SKIP() << "one picture is enough";
    CoOptions.CalcMandeInSelectTaraf = true;
    auto d = picker();
    d->resize(760, 560);
    d->show();
    // Lets the pending layout and paint events run before the widget is grabbed.
    QApplication::processEvents();
    // The folder can be set through the environment; otherwise the picture goes beside the
    // program's own directory.
    const QString folder = qEnvironmentVariableIsEmpty("OUTLET_TEST_ARTIFACTS")
                               ? QCoreApplication::applicationDirPath() + u"/../test-artifacts"_s
                               : qEnvironmentVariable("OUTLET_TEST_ARTIFACTS");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(u"counter-party-picker.png"_s);
    const QPixmap shot = d->grab();
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(file));
    // The size only shows that a real picture was written. Its content is not compared.
    EXPECT_GT(QFileInfo(file).size(), 1000);
}

TEST_P(USelectTarafHesabTest, PersonnelKeysTestTheirRightsBeforeTheyAct)
{
    year->exec(uR"sql(INSERT INTO P_LastStatusWork (LS_ID, LS_Name) VALUES (1, 'کارمند'))sql"_s);
    const QString kAsk = u"مطمئن به حذف اين پرسنل هستيد؟"_s;
    // As with the parties, each key is first tried with the wrong right. The last column holds a
    // form's title or a message's text, depending on the class.
    const struct {
        int key;
        AccessToPersonnelForm rights;
        QString shownClass;
        QString shown; // the dialog's title or the message's text
    } cases[] = {
        {Qt::Key_F2, {}, u"TMsgDlgForm"_s, NoPermissionText()},
        {Qt::Key_F2, {TypePersonnelForm::P_Create}, u"parties::TFPersonnel_NE"_s, u"ايجاد پرسنل"_s},
        {Qt::Key_F4, {TypePersonnelForm::P_Create}, u"TMsgDlgForm"_s, NoPermissionText()},
        {Qt::Key_F4, {TypePersonnelForm::P_Edit}, u"parties::TFPersonnel_NE"_s, u"اصلاح پرسنل"_s},
        {Qt::Key_F3, {TypePersonnelForm::P_Edit}, u"TMsgDlgForm"_s, NoPermissionText()},
        {Qt::Key_F3, {TypePersonnelForm::P_Delete}, u"TMsgDlgForm"_s, kAsk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ResetAccess();
        // The parties' rights do not open the personnel actions.
        CurrentAccess.F_Guys = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete};
        CurrentAccess.F_Personnel = c.rights;
        ScriptedDialogs dialogs;
        dialogs.answer(c.shownClass == u"TMsgDlgForm" ? MrNo : MrCancel);
        auto d = picker();
        d->cxPageControl1->setCurrentWidget(d->TabPersonnel);
        // Change and delete need a current row, so one is highlighted for all cases, including
        // those that are refused.
        highlight(d->cxGridDBPersonnel, u"P_Code"_s, u"100002"_s);
        key(d->PersonnelName, c.key);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const ShownDialog& shown = dialogs.shown()[0];
        EXPECT_EQ(shown.className, c.shownClass);
        EXPECT_EQ(shown.className == u"TMsgDlgForm" ? shown.labels.join(u" | "_s) : shown.title, c.shown);
        // All three employees, the inactive one included, are still there: neither No nor Cancel
        // may write anything.
        EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Personnel)sql"_s).toInt(), 3);
    }
}

TEST_P(USelectTarafHesabTest, EmployeesAreCreatedChangedAndDeletedFromThePicker)
{
    // Gives the status box of the form an entry, which the scripts below choose by index 0.
    year->exec(uR"sql(INSERT INTO P_LastStatusWork (LS_ID, LS_Name) VALUES (1, 'کارمند'))sql"_s);
    ResetAccess();
    CurrentAccess.F_Personnel = {TypePersonnelForm::P_Create, TypePersonnelForm::P_Edit,
                                 TypePersonnelForm::P_Delete};
    auto d = picker();
    d->cxPageControl1->setCurrentWidget(d->TabPersonnel);
    const auto highlighted = [&d] {
        return d->MsPersonnel->value(TFSelectTarafHesab::highlightedRow(d->cxGridDBPersonnel), u"P_Code"_s)
            .toString();
    };
    ScriptedDialogs dialogs;
    // Fills in the form without a code, since the code is given out on saving. The script runs
    // while the picker waits for the form.
    dialogs.answer([](QDialog& shown) {
        auto& p = dynamic_cast<parties::TFPersonnel_NE&>(shown);
        EXPECT_FALSE(p.btnagainLoud->isVisible());
        p.txtname->setText(u"کارمند تازه"_s);
        p.txtBDate->setText(u"1370/05/05"_s);
        p.txtmob->setText(u"09121110000"_s);
        p.cboLSWork->setCurrentIndex(0);
        p.txtFwDate->setText(u"1405/01/01"_s);
        p.confirmClick();
        return p.result();
    });
    dialogs.answer(MrOk); // created
    // 100003 is the greatest existing code although that employee is inactive and not listed, so
    // the new one gets 100004.
    key(d->PersonnelName, Qt::Key_F2);
    // The code is the server's: one past the greatest.
    EXPECT_EQ(year->scalar(uR"sql(SELECT P_Name FROM Personnel WHERE P_Code = '100004')sql"_s).toString(),
              u"کارمند تازه"_s);
    EXPECT_EQ(highlighted(), u"100004"_s);
    // Forms are left out by texts(), so index 0 is the first message, not the employee form.
    EXPECT_EQ(texts(dialogs).value(0), u"پرسنل جديد به درستي ايجاد شد"_s);

    dialogs.answer([](QDialog& shown) {
        auto& p = dynamic_cast<parties::TFPersonnel_NE&>(shown);
        // The edit opens on the employee just created, because creating left that row highlighted.
        EXPECT_EQ(p.T_CODE->text(), u"100004"_s);
        EXPECT_EQ(p.txtname->text(), u"کارمند تازه"_s);
        p.txtname->setText(u"نام تازه"_s);
        p.confirmClick();
        return p.result();
    });
    dialogs.answer(MrOk); // changed
    key(d->PersonnelName, Qt::Key_F4);
    EXPECT_EQ(year->scalar(uR"sql(SELECT P_Name FROM Personnel WHERE P_Code = '100004')sql"_s).toString(),
              u"نام تازه"_s);
    // The script collects messages over the whole test, so the newest one is the last.
    EXPECT_EQ(texts(dialogs).last(), u"اطلاعات پرسنل مورد نظر اصلاح گرديد"_s);
    EXPECT_EQ(highlighted(), u"100004"_s);

    dialogs.answer(MrYes);
    dialogs.answer(MrOk); // deleted
    key(d->PersonnelName, Qt::Key_F3);
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Code = '100004')sql"_s).toInt(), 0);
    EXPECT_EQ(texts(dialogs).last(), u"پرسنل مورد نظر به درستي حذف شد"_s);

    // Deleted at another workstation while the dialog was open: the edit says so and writes nothing.
    highlight(d->cxGridDBPersonnel, u"P_Code"_s, u"100002"_s);
    // The row is deleted after the form has opened and before it is confirmed. SetUp gave 100002
    // no birth date, mobile or status, so the script fills them in before confirming.
    dialogs.answer([this](QDialog& shown) {
        auto& p = dynamic_cast<parties::TFPersonnel_NE&>(shown);
        p.txtBDate->setText(u"1370/05/05"_s);
        p.txtmob->setText(u"09121110001"_s);
        p.cboLSWork->setCurrentIndex(0);
        p.txtFwDate->setText(u"1405/01/01"_s);
        year->exec(uR"sql(DELETE FROM Personnel WHERE P_Code = '100002')sql"_s);
        p.confirmClick();
        return p.result();
    });
    dialogs.answer(MrOk);
    key(d->PersonnelName, Qt::Key_F4);
    EXPECT_EQ(texts(dialogs).last(), u"اطلاعات پرسنل مورد نظر حذف شده است"_s);
    // The save must not bring the deleted employee back as a new row.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Code = '100002')sql"_s).toInt(), 0);
}

TEST_P(USelectTarafHesabTest, TreeButtonsCreateThroughTheChartsRoutineAndLabelTheLevel)
{
    QVariantList asked;
    // Stands in for the chart's own routine: it records its arguments and returns a new code for
    // level page 1 and an empty text for any other. It holds a reference to the local variable, so
    // it is unregistered before the test ends.
    RegisterFormOperation(u"CreateLevelAccount"_s, [&](const QVariantList& args) -> QVariant {
        asked = args;
        return args.value(0).toInt() == 1 ? u"1009"_s : QString();
    });
    ResetAccess();
    auto d = picker();
    d->cxPageControl1->setCurrentWidget(d->TabAccCode);
    d->RzRadioGroup2->setItemIndex(0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d->SpeedButton1->click();
    EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
    // The right is tested before the routine is called: after a refusal no arguments have arrived.
    EXPECT_TRUE(asked.isEmpty());

    // Granted while the dialog is open and effective at once, so the right is read at each click
    // and not when the dialog is built.
    CurrentAccess.F_Account = {TypeItem::TI_Create};
    d->SpeedButton1->click();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.value(0).toInt(), 1); // the general level's page
    EXPECT_EQ(d->Label12->text(), u"1009"_s);
    // Nothing created: the label stays.
    d->SpeedButton3->click();
    // The third button asks for page 2. The routine returns an empty text for it, which counts as
    // nothing created.
    EXPECT_EQ(asked.value(0).toInt(), 2);
    EXPECT_TRUE(d->Label10->text().isEmpty());
    UnregisterForm(u"CreateLevelAccount"_s);
}

// TEST_P bodies run only through an instantiation; this line supplies the engines that GetParam()
// returns.
OUTLET_ON_FORM_ENGINES(USelectTarafHesabTest);

} // namespace
