// The station, cashier, group and schedule dialog and the store-system hub on a connected year: every
// dialog check as a table with its message and focus, the turn list and its overlap test, Esc's
// question, and the hub creating, editing and deleting through F2, F4 and F3 with its rights refusals and
// the dialog shown again after a duplicate.

#include "core/TestWorkstation.h"

#include "base/SolarDate.h"
#include "pos/PosForms.h"
#include "pos/UPos_NE.h"
#include "pos/U_market.h"

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "server/engine/Passwords.h"
#include "server/pos/PosProcedures.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Every test runs against a newly built workstation with its own master and year databases. The
// forms reach those databases through process-wide globals (FDM0, FDM1, FDM2, CurrentAccess,
// CurrentUserCode, EditionName), so the fixture sets these before each test and clears or restores
// them after it. The parameter is the database engine the workstation is built on.
class PosFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        // Copied before the next line overwrites it, because the cipher settings are process-wide
        // and TearDown has to put the earlier ones back for tests outside this fixture.
        savedCipher = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"tillery"_s;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        // The year database has to exist before dm1 and the fixture's own connection name it
        // further down.
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsActive = true;
        // The globals are plain pointers; the unique_ptr members keep ownership. A form that used
        // one after the fixture released its module would read freed memory, hence the order in
        // TearDown.
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        // A second connection to the same year database, apart from the one dm1 gives the forms.
        // Tests arrange rows and check results through it, so what they read is what reached the
        // database and not what a form holds in memory.
        year = ws->inst->connect(kYearDb);
        // Two accounts, one for cashiers and one for their deductions and additions, are
        // registered first so that the AutoCode update below refers to codes that exist. A return
        // value of 0 means the account was created.
        for (const auto& [code, name] :
             {std::pair{"10020009", "صندوقداران"}, std::pair{"20010011", "کسورات و اضافات صندوقداران"}})
            ASSERT_EQ(year->call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, QString::fromLatin1(code)},
                                                     {u"Acc_Name"_s, QString::fromUtf8(name)},
                                                     {u"Can_Child"_s, true},
                                                     {u"ReadOnly"_s, false},
                                                     {u"L_Bedeh"_s, 0},
                                                     {u"L_Bestan"_s, 0}})
                          .returnValue,
                      0);
        // Points the automatic account settings at the two codes just registered. The cashier test
        // later checks that both accounts are still in Accounting_Code.
        year->exec(
            uR"sql(UPDATE AutoCode SET Acc_Cashier = '10020009', Acc_CashierSubAdd = '20010011')sql"_s);
        CurrentUserCode = u"1"_s;
        // The reset comes before the grants below; the other way round it would wipe them.
        CurrentAccess = ResetAccessRecord();
        const AccessToAmaliat all{TypeAmaliat::FA_New, TypeAmaliat::FA_View, TypeAmaliat::FA_Edit,
                                  TypeAmaliat::FA_Del};
        // The loop goes over pointers so that the assignment writes into CurrentAccess itself and
        // not into copies. Each of these records receives all four actions, so a test that wants a
        // refusal must take rights away.
        for (AccessToAmaliat* r : {&CurrentAccess.FP_Cash, &CurrentAccess.FP_Cashier, &CurrentAccess.FP_Group,
                                   &CurrentAccess.FP_Schadule, &CurrentAccess.FP_Nobat,
                                   &CurrentAccess.FP_Shift, &CurrentAccess.Fp_Basket})
            *r = all;
        pos::registerPosForms();
        // Opens the dm1 lists over the tables as they stand now. Rows added later by a test need
        // another call, as the data module test does after inserting its warehouse.
        dm1->ConnectFDM1DataSet();
    }
    // Teardown runs from users to owners: the globals are cleared first so nothing can follow them
    // to a dead module, then the connection and the data modules go, and only then the workstation
    // whose engine they were connected to. The cipher settings come back last.
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        EditionName.clear();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
        setCipherSettings(savedCipher);
    }

    // Both helpers return the single value of a query through the fixture's own connection; the
    // parameters are optional and empty by default.
    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return year->scalar(sql, p).toLongLong();
    }
    QString text(const QString& sql, const engine::Params& p = {}) { return year->scalar(sql, p).toString(); }

    // A station dialog that passes every check.
    static void fillStation(TFPos_NE& d, const QString& name, const QString& pc, const QString& ip)
    {
        // The address is passed in its padded form, three digits to a group, as the dialog's
        // editor shows it. The remaining station fields keep their defaults, which the checks
        // accept.
        d.E_ChName->setText(name);
        d.E_PCName->setText(pc);
        d.E_chIp->setText(ip);
    }
    using Answer = testsupport::ScriptedModalRunner::Answer;
    // Builds the script for one station dialog. The strings are captured by value because the
    // closure runs later, when the modal runner meets the dialog. The cast is to a reference, so a
    // different dialog in that place throws instead of being filled in. The returned result is
    // MrOk if StationCheck accepted the fields and 0 if it refused.
    static Answer station(const QString& name, const QString& pc, const QString& ip)
    {
        return [=](QDialog& dialog) {
            auto& d = dynamic_cast<TFPos_NE&>(dialog);
            fillStation(d, name, pc, ip);
            d.StationCheck();
            return d.result();
        };
    }
    // Fills the cashier page with the same password in both boxes, so only the user name or the
    // database can cause a refusal. Index 1 of L_Level is the first real group, index 0 meaning
    // none, so addGroup() must have run before the dialog opens.
    static Answer cashier(const QString& user, const QString& password)
    {
        return [=](QDialog& dialog) {
            auto& d = dynamic_cast<TFPos_NE&>(dialog);
            d.E_ChrFamil->setText(u"رضايي"_s);
            d.E_ChrName->setText(u"علي"_s);
            d.E_ChrUser->setText(user);
            d.E_ChrPass->setText(password);
            d.E_ChrRPas->setText(password);
            d.L_Level->setCurrentIndex(1);
            d.CHR_Active->setChecked(true);
            d.CashierCheck();
            return d.result();
        };
    }
    // Stores a group directly through the procedure, with all 20 capabilities and both access
    // flags on, for tests that need a group but do not test its dialog. In an empty database it
    // gets id 1, which later calls rely on. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void addGroup()
    {
        ASSERT_EQ(year->call(u"New_CashierGroup;1"_s, {{u"ChrG_Name"_s, u"صبح"_s},
                                                       {u"ChrG_Capability"_s, QString(20, u'1')},
                                                       {u"ChrG_Accessibility"_s, u"11"_s},
                                                       {u"ChrG_Kind"_s, u"P"_s}})
                      .returnValue,
                  server::pos::CashierGroupCreated);
    }
    // sendEvent delivers the key synchronously. When the key opens modal dialogs, the scripted
    // answers have all been played by the time this returns, so the caller can check the outcome
    // on the next line.
    static void press(QWidget& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(&w, &e);
    }

    // What SetUp found in the process-wide cipher settings, held until TearDown.
    CipherSettings savedCipher;
    // Declared before the modules and the connection because members are destroyed in reverse
    // order: even without the explicit resets the workstation would outlive everything connected
    // to its engine.
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

// ---- The dialog ---------------------------------------------------------------------------------------

TEST_P(PosFormsTest, StationCheckRefusesInOrderWithItsMessageAndFocus)
{
    // Each row takes a station that would pass and spoils it with one change, then names the
    // message and the widget that must get the focus. The row with a null message changes nothing
    // and must be accepted. An all-zero address counts as missing, while 300 in a group or an
    // empty last group counts as malformed, and the two have different messages.
    const struct {
        const char* what;
        std::function<void(TFPos_NE&)> change;
        const char* message;
        const char* focus;
    } cases[] = {
        {"no name", [](TFPos_NE& d) { d.E_ChName->clear(); }, " لطفا نام صندوق را وارد كنيد ", "E_ChName"},
        {"no computer name", [](TFPos_NE& d) { d.E_PCName->setText(u"  "_s); },
         " لطفا نام كامپيوتر را وارد كنيد ", "E_PCName"},
        {"no address", [](TFPos_NE& d) { d.E_chIp->setText(u"000.000.000.000"_s); },
         " لطفا آدرس شبكه صندوق را وارد كنيد ", "E_chIp"},
        {"a group over 255", [](TFPos_NE& d) { d.E_chIp->setText(u"010.000.000.300"_s); },
         "آدرس شبکه صحيح نمي باشد", "E_chIp"},
        {"a group left blank", [](TFPos_NE& d) { d.E_chIp->setText(u"010.000.000"_s); },
         "آدرس شبکه صحيح نمي باشد", "E_chIp"},
        {"printer one without a name",
         [](TFPos_NE& d) {
             // setChecked does not emit clicked(), so the handler is called directly to bring the
             // printer's editors in line with the box. This row lacks the copies as well as the
             // name, and expecting the name message pins down that the name is checked first.
             d.CH_P1->setChecked(true);
             d.printerTicked(1);
         },
         "نام پرينتر يك را انتخاب كنيد", "Co_P1name"},
        {"printer one without copies",
         [](TFPos_NE& d) {
             d.CH_P1->setChecked(true);
             d.printerTicked(1);
             // The name is added to the list first, so the case does not depend on the printers
             // installed on the machine. Selecting a text that is not in the list would have no
             // effect on a combo box that is not editable.
             d.Co_P1name->addItem(u"Receipt"_s);
             d.Co_P1name->setCurrentText(u"Receipt"_s);
         },
         " تعداد چاپ پرينتر يك را وارد كنيد", "E_P1Qty"},
        {"printer two without copies",
         [](TFPos_NE& d) {
             d.CH_P2->setChecked(true);
             d.printerTicked(2);
             d.Co_P2Name->addItem(u"Receipt"_s);
             d.Co_P2Name->setCurrentText(u"Receipt"_s);
         },
         " تعداد چاپ پرينتر دو را وارد كنيد", "E_P2Qty"},
        {"drawer without a port",
         [](TFPos_NE& d) {
             // Ticking a device makes its port compulsory. The drawer, the display and the scale
             // follow the same pattern, each with its own message and port editor.
             d.Ch_MoneyBox->setChecked(true);
             d.deviceTicked(d.Ch_MoneyBox);
         },
         " لطفا پورت صندوق پول را وارد كنيد", "E_CHPort"},
        {"display without a port",
         [](TFPos_NE& d) {
             d.Ch_Display->setChecked(true);
             d.deviceTicked(d.Ch_Display);
         },
         " لطفا پورت صفحه نمايشگر را وارد كنيد", "E_DPort"},
        {"scale without a port",
         [](TFPos_NE& d) {
             d.Ch_Balance->setChecked(true);
             d.deviceTicked(d.Ch_Balance);
         },
         "لطفا پورت تــرازو را وارد كنيد", "E_BPort"},
        {"complete", {}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        // An answer is queued only where a message is expected; the complete station must be
        // accepted without any dialog.
        if (c.message)
            dialogs.answer(MrOk);
        TFPos_NE d;
        d.showPage(TFPos_NE::Page::Station);
        d.show();
        // The valid values go in before the row's change, so the change is the only fault
        // StationCheck can find.
        fillStation(d, u"صندوق يک"_s, u"PC-1"_s, u"010.000.000.005"_s);
        if (c.change)
            c.change(d);
        d.StationCheck();
        if (!c.message) {
            EXPECT_EQ(d.result(), MrOk);
            EXPECT_EQ(d.address(), u"10.0.0.5"_s);
            continue;
        }
        // A QDialog starts with result 0, so 0 here means the refusal left the dialog open and
        // unanswered.
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        // Checked with ASSERT because the next line dereferences it.
        ASSERT_NE(d.focusWidget(), nullptr);
        EXPECT_EQ(d.focusWidget()->objectName(), QString::fromLatin1(c.focus));
    }
}

TEST_P(PosFormsTest, ATemplateIsAReportFolderFileNameOnlyAndTicksClearTheirEditors)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);              // the message
    dialogs.answer(QDialog::Rejected); // the template file dialog it opens
    TFPos_NE d;
    d.showPage(TFPos_NE::Page::Station);
    // Station, printer name and copies are all valid, so the refusal below can come only from the
    // template name.
    fillStation(d, u"صندوق يک"_s, u"PC-1"_s, u"010.000.000.005"_s);
    d.CH_P1->setChecked(true);
    d.printerTicked(1);
    d.Co_P1name->addItem(u"Receipt"_s);
    d.Co_P1name->setCurrentText(u"Receipt"_s);
    d.E_P1Qty->setText(u"2"_s);
    // A value with directory parts is not the bare name of a file in the report folder, so it is
    // refused. The dialog then shows its message and opens the file dialog for choosing a
    // template, which the script cancels.
    d.Cx_RepName1->setText(u"../../etc/passwd"_s);
    d.StationCheck();
    EXPECT_EQ(d.result(), 0);
    // The size is asserted before the two entries are indexed. Their order matters too: first the
    // message, then the file dialog.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].labels, QStringList{u"نام گزارش را انتخاب نمائيد."_s});
    EXPECT_EQ(dialogs.shown()[1].objectName, u"OpenDialog1"_s);

    // Unticking the printer clears its name and copies and disables them; ticking enables them again.
    d.CH_P1->setChecked(false);
    d.printerTicked(1);
    EXPECT_EQ(d.Co_P1name->currentText(), QString());
    // The copies go back to 0 rather than to an empty text, while the name becomes empty.
    EXPECT_EQ(d.E_P1Qty->text(), u"0"_s);
    EXPECT_FALSE(d.E_P1Qty->isEnabled());
    d.CH_P1->setChecked(true);
    d.printerTicked(1);
    EXPECT_TRUE(d.E_P1Qty->isEnabled());
    // Unticking the display clears and disables its port.
    d.Ch_Display->setChecked(true);
    d.deviceTicked(d.Ch_Display);
    // The port is set while the display is ticked, so that unticking has something to clear.
    TFPos_NE::setPort(d.E_DPort, u"COM2"_s);
    d.Ch_Display->setChecked(false);
    d.deviceTicked(d.Ch_Display);
    EXPECT_EQ(TFPos_NE::portOf(d.E_DPort), QString());
    EXPECT_FALSE(d.E_DPort->isEnabled());
    d.Ch_Display->setChecked(true);
    d.deviceTicked(d.Ch_Display);
    EXPECT_TRUE(d.E_DPort->isEnabled());
}

TEST_P(PosFormsTest, CashierAndGroupChecksRefuseInOrder)
{
    // One group is stored before any dialog is built, so index 1 of L_Level exists in every row of
    // the table.
    addGroup();
    // The rows follow the order of the checks, each with one fault. A first name of a single space
    // counts as empty. An empty password or an empty repeat gets its own message although the two
    // boxes also differ, so the comparison is reached only when both are filled. The group column
    // is the index in L_Level, 0 meaning none chosen.
    const struct {
        const char* what;
        const char* famil;
        const char* name;
        const char* user;
        const char* pass;
        const char* repeat;
        int group;
        const char* message;
        const char* focus;
    } cases[] = {
        {"no family name", "", "علي", "ali", "1", "1", 1, " لطفا نام خانوادگي صندوق دار را وارد كنيد ",
         "E_ChrFamil"},
        {"no first name", "رضايي", " ", "ali", "1", "1", 1, " لطفا نام  صندوق دار را وارد كنيد ",
         "E_ChrName"},
        {"no user name", "رضايي", "علي", "", "1", "1", 1, " لطفا نام كاربري صندوقدار را وارد كنيد ",
         "E_ChrUser"},
        {"no password", "رضايي", "علي", "ali", "", "1", 1, " لطفا  رمز ورود صندوقدار  را وارد كنيد ",
         "E_ChrPass"},
        {"no repeat", "رضايي", "علي", "ali", "1", "", 1, " لطفا تکرار رمز ورود را وارد كنيد ", "E_ChrRPas"},
        {"repeat differs", "رضايي", "علي", "ali", "1", "2", 1,
         "رمز ورود و تکرار آن يکسان نيست . لطفا مجددا وارد كنيد", "E_ChrPass"},
        {"no group", "رضايي", "علي", "ali", "1", "1", 0, " لطفا سطح دسترسي  صندوقدار را وارد كنيد ",
         "L_Level"},
        {"complete", "رضايي", "علي", "ali", "1", "1", 1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.answer(MrOk);
        TFPos_NE d;
        d.showPage(TFPos_NE::Page::Cashier);
        d.show();
        d.E_ChrFamil->setText(QString::fromUtf8(c.famil));
        d.E_ChrName->setText(QString::fromUtf8(c.name));
        d.E_ChrUser->setText(QString::fromUtf8(c.user));
        d.E_ChrPass->setText(QString::fromUtf8(c.pass));
        d.E_ChrRPas->setText(QString::fromUtf8(c.repeat));
        d.L_Level->setCurrentIndex(c.group);
        d.CashierCheck();
        // Without a message the check must accept the dialog, and with one it must leave the
        // result at its initial 0.
        EXPECT_EQ(d.result(), c.message ? 0 : MrOk);
        if (!c.message)
            continue;
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        ASSERT_NE(d.focusWidget(), nullptr);
        EXPECT_EQ(d.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // Wrapped in QByteArray to compare the characters; two plain char pointers would compare
        // addresses. After a mismatch both boxes are emptied, so the user has to type the password
        // and its repeat again.
        if (QByteArray(c.what) == "repeat differs") {
            EXPECT_TRUE(d.E_ChrPass->text().isEmpty() && d.E_ChrRPas->text().isEmpty());
        }
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The group page is checked with its name left empty, which is enough for a refusal.
    TFPos_NE d;
    d.showPage(TFPos_NE::Page::Group);
    d.GroupCheck();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"لطفا نام گروه كاري را وارد كنيد"_s});
}

TEST_P(PosFormsTest, CapabilityTicksGiveTheirFlagText)
{
    TFPos_NE d;
    // The counts fix the length of the stored texts: one character for each item, 20 for the
    // capabilities and 2 for the access flags. Another item in either list would change the text
    // that is written to the database.
    ASSERT_EQ(d.CH_Emkan->count(), 20);
    ASSERT_EQ(d.CH_Access->count(), 2);
    // The numbers are positions counted from 1, while item() counts from 0. Ticking 1, 3 and 20
    // puts a 1 at those places of the text and a 0 at the other 17.
    for (int item : {1, 3, 20})
        d.CH_Emkan->item(item - 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(CheckListText(*d.CH_Emkan), u"10100000000000000001"_s);
    EXPECT_EQ(CheckListText(*d.CH_Access), u"00"_s);
    // The reverse direction: each character sets the box at its position, so 01 clears the first
    // and ticks the second.
    SetCheckListText(*d.CH_Access, u"01"_s);
    EXPECT_EQ(d.CH_Access->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.CH_Access->item(1)->checkState(), Qt::Checked);
}

TEST_P(PosFormsTest, ANewScheduleRunsFromTodayToTheEndOfItsSolarYear)
{
    TFPos_NE d;
    d.showPage(TFPos_NE::Page::Schedule);
    const QString today = DateToSolarStr(QDate::currentDate());
    EXPECT_EQ(d.E_Azdate->displayText(), today);
    // The end is derived from the start, within the same solar year, so a schedule begun late in
    // the year is short and does not run on into the next one.
    EXPECT_EQ(d.E_Tadate->displayText(), EndOfSolarYear(today));
    EXPECT_EQ(d.E_Tadate->displayText().left(4), today.left(4));
    // The last month of the solar year has 29 days, or 30 in a leap year. Both endings are
    // accepted because the test runs on the current date.
    EXPECT_TRUE(d.E_Tadate->displayText().endsWith(u"/12/29"_s) ||
                d.E_Tadate->displayText().endsWith(u"/12/30"_s));
}

TEST_P(PosFormsTest, ScheduleChecksByKind)
{
    // An empty start date has its own message, while month 13 and day 32 share the one for a date
    // that does not exist. When the end lies before the start, the focus goes to the start date.
    // Equal dates are allowed and give a schedule of one day.
    const struct {
        const char* what;
        const char* name;
        const char* from;
        const char* to;
        const char* message;
        const char* focus;
    } cases[] = {
        {"no name", "", "1403/01/01", "1403/01/31", " لطفا نام شيفت را وارد كنيد ", "E_SHName"},
        {"no start date", "بهار", "", "1403/01/31", " لطفا  تاريخ شروع را وارد كنيد ", "E_Azdate"},
        {"start not a date", "بهار", "1403/13/01", "1403/01/31",
         "تاريخ وارد شده صحيح نمي باشد . در وارد كردن تاريخ دقت كنيد ", "E_Azdate"},
        {"end not a date", "بهار", "1403/01/01", "1403/01/32",
         "تاريخ وارد شده صحيح نمي باشد . در وارد كردن تاريخ دقت كنيد ", "E_Tadate"},
        {"end a day before start", "بهار", "1403/02/02", "1403/02/01", "تاريخ شروع از تاريخ پايان بزرگتر است",
         "E_Azdate"},
        {"equal dates", "بهار", "1403/02/02", "1403/02/02", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.answer(MrOk);
        // Prepares the working table for turns on the active year connection before each dialog,
        // so no turn from an earlier case is left over. The fixture's own connection would be the
        // wrong one, as the dialog works on the active one.
        server::pos::prepareTmpDSchedule(ActiveYearConnection().engineConnection());
        TFPos_NE d;
        d.showPage(TFPos_NE::Page::Schedule);
        // kind selects what the schedule page is used for and is set before prepareSchedule() in
        // every test here. With kind 1, a new schedule, the check passes on name and dates alone;
        // the last row is accepted without a single turn.
        d.kind = 1;
        d.prepareSchedule();
        d.show();
        d.E_SHName->setText(QString::fromUtf8(c.name));
        d.E_Azdate->setText(QString::fromLatin1(c.from));
        d.E_Tadate->setText(QString::fromLatin1(c.to));
        d.ScheduleCheck();
        EXPECT_EQ(d.result(), c.message ? 0 : MrOk);
        if (!c.message)
            continue;
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        ASSERT_NE(d.focusWidget(), nullptr);
        EXPECT_EQ(d.focusWidget()->objectName(), QString::fromLatin1(c.focus));
    }
    // Adding turns to a schedule needs at least one.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    TFPos_NE d;
    d.showPage(TFPos_NE::Page::Schedule);
    // With kind 4 the dialog adds turns to an existing schedule, so an empty turn list leaves
    // nothing to store and is refused.
    d.kind = 4;
    d.prepareSchedule();
    d.ScheduleCheck();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"هيچ نوبتي براي اين زمانبندي تعيين نشده است"_s});
}

TEST_P(PosFormsTest, TurnsGoIntoTheListUnlessTheyOverlap)
{
    server::pos::prepareTmpDSchedule(ActiveYearConnection().engineConnection());
    TFPos_NE d;
    d.showPage(TFPos_NE::Page::Schedule);
    d.kind = 1;
    d.prepareSchedule();
    d.show();
    // Types a turn into the three editors and presses the button that moves it into the list. It
    // reports nothing itself; callers look at the row count and the messages.
    const auto add = [&](const char* name, const char* from, const char* to) {
        d.E_NobatName->setText(QString::fromUtf8(name));
        d.E_AzTime->setText(QString::fromLatin1(from));
        d.E_TaTime->setText(QString::fromLatin1(to));
        d.BitBtn2Click();
    };
    {
        ScriptedDialogs none;
        add("ظهر", "10:00:00", "14:00:00");
        EXPECT_EQ(d.Turns->rowCount(), 1);
        // The name editor is emptied once the turn is taken, ready for the next one.
        EXPECT_TRUE(d.E_NobatName->text().isEmpty());
    }
    // All rows are tried against the one listed turn, 10:00:00 to 14:00:00. 08:00 to 12:00 ends
    // inside it. 09:00 to 15:00 has both ends outside but encloses it, which a test of the end
    // points alone would miss. A missing start or end is reported before any overlap.
    const struct {
        const char* what;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"ends inside another", "08:00:00", "12:00:00", "بازه زماني وارد شده قبلا استفاده شده است"},
        {"no start", "", "12:00:00", " لطفازمان شروع را وارد كنيد"},
        {"no end", "08:00:00", "", "لطفا زمان پايان را وارد كنيد"},
        {"contains another", "09:00:00", "15:00:00", "بازه زماني وارد شده قبلا استفاده شده است"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        add("صبح", c.from, c.to);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        // A refused turn must not reach the list, so the count stays at the one turn added at the
        // start.
        EXPECT_EQ(d.Turns->rowCount(), 1);
    }
    {
        ScriptedDialogs none;
        // Starts one second after the listed turn ends at 14:00:00, so the two do not overlap and
        // the list grows to two.
        add("عصر", "14:00:01", "18:00:00");
        EXPECT_EQ(d.Turns->rowCount(), 2);
        // Taking a turn back puts it into the editors.
        d.BitBtn1Click();
        // The turn taken back is the current one, here the one added last. It leaves the list as
        // it enters the editors, so it can be corrected and added again without overlapping
        // itself.
        EXPECT_EQ(d.Turns->rowCount(), 1);
        EXPECT_EQ(d.E_NobatName->text(), u"عصر"_s);
        EXPECT_EQ(TFPos_NE::typed(d.E_AzTime), u"14:00:01"_s);
    }
}

TEST_P(PosFormsTest, AnEditedTurnIsNotCountedAgainstItself)
{
    server::pos::prepareTmpDSchedule(ActiveYearConnection().engineConnection());
    // The tables are empty, so this schedule gets row id 1, which the turns below refer to through
    // P_RowId. The turns in turn get ids 1 and 2.
    year->exec(uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
        VALUES ('بهار', '2024-03-20 00:00:00', '2024-06-20 00:00:00'))sql"_s);
    year->exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
        VALUES (1, 'صبح', '08:00:00', '12:00:00'), (1, 'عصر', '14:00:00', '18:00:00'))sql"_s);
    // The first turn, stored as 08:00 to 12:00, is moved to start at 07:00. Ending at 13:00 it
    // overlaps only its own stored times and must be accepted. Ending at 15:00 it runs into the
    // second turn, which starts at 14:00, and must be refused.
    for (const auto& [to, overlaps] : {std::pair{"13:00:00", false}, std::pair{"15:00:00", true}}) {
        SCOPED_TRACE(to);
        ScriptedDialogs dialogs;
        if (overlaps)
            dialogs.answer(MrOk);
        TFPos_NE d;
        d.showPage(TFPos_NE::Page::Schedule);
        // Kind 3 edits a single stored turn. Both ids are 1, for the schedule and for its first
        // turn, and are set before prepareSchedule() like the kind.
        d.kind = 3;
        d.SPID = 1;
        d.SID = 1;
        d.prepareSchedule();
        d.E_NobatName->setText(u"صبح"_s);
        d.E_AzTime->setText(u"07:00:00"_s);
        d.E_TaTime->setText(QString::fromLatin1(to));
        d.ScheduleCheck();
        EXPECT_EQ(d.result(), overlaps ? 0 : MrOk);
    }
}

TEST_P(PosFormsTest, EscAsksOnlyAfterTheKeyFieldIsTyped)
{
    {
        ScriptedDialogs none;
        TFPos_NE d;
        d.showPage(TFPos_NE::Page::Station);
        // With the station name still empty there is nothing to lose, so Esc closes at once with
        // MrAbort and asks no question.
        EXPECT_TRUE(d.pressEscape());
        EXPECT_EQ(d.result(), MrAbort);
    }
    // Answering no leaves the dialog open with result 0, and answering yes closes it with the same
    // MrAbort as an Esc that needed no question.
    for (const auto& [answer, closes] : {std::pair{MrNo, false}, std::pair{MrYes, true}}) {
        ScriptedDialogs dialogs;
        dialogs.answer(answer);
        TFPos_NE d;
        d.showPage(TFPos_NE::Page::Station);
        d.E_ChName->setText(u"صندوق"_s);
        press(d, Qt::Key_Escape);
        EXPECT_EQ(d.result(), closes ? MrAbort : 0);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        // The labels are joined because the question may be one of several in the dialog, and only
        // its wording matters here.
        EXPECT_TRUE(
            dialogs.shown()[0].labels.join(u" "_s).contains(u"آيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s));
    }
}

TEST_P(PosFormsTest, EnterMovesThroughTheStationFieldsOnlyWhenFilled)
{
    TFPos_NE d;
    d.showPage(TFPos_NE::Page::Station);
    d.show();
    // Qt gives keyboard focus only inside the active window, so the dialog is activated before
    // focus is moved and checked.
    QApplication::setActiveWindow(&d);
    d.E_ChName->setFocus();
    press(*d.E_ChName, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.E_ChName); // empty: stays
    d.E_ChName->setText(u"صندوق"_s);
    press(*d.E_ChName, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.E_ChPlace);
    d.E_ChPlace->setText(u"ورودي"_s);
    press(*d.E_ChPlace, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.E_PCName);
    // Focus is put on the printer box directly, passing over the fields between it and the
    // computer name.
    d.CH_P1->setFocus();
    press(*d.CH_P1, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.CH_P2); // unticked: on to printer two
    d.CH_P2->setChecked(true);
    // Ticking alone is not enough: the handler enables the printer's editors, and a disabled
    // widget cannot take the focus that Enter should pass on.
    d.printerTicked(2);
    press(*d.CH_P2, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.Co_P2Name);
}

// ---- The hub ------------------------------------------------------------------------------------------

TEST_P(PosFormsTest, HubCreatesEditsAndDeletesAStationThroughItsKeys)
{
    // The hub opens on the stations page, so the keys below act on stations without a call to
    // selectPage.
    TFMarket hub;
    {
        ScriptedDialogs dialogs;
        // Answers are used in the order they are queued: one for the station dialog, then one for
        // the message that follows it.
        dialogs.answer(station(u"صندوق يک"_s, u"PC-1"_s, u"010.000.000.005"_s));
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F2);
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].title, u"تعريف ايستگاه فروش"_s);
        EXPECT_EQ(dialogs.shown()[1].labels, QStringList{u"ثبت صندوق فروشگاهي با موفقيت انجام شد"_s});
    }
    // The editor's padded address is stored without its leading zeros.
    EXPECT_EQ(text(uR"sql(SELECT Ch_Ip FROM Cash WHERE Ch_Name = 'صندوق يک')sql"_s), u"10.0.0.5"_s);
    EXPECT_EQ(hub.MSCash->rowCount(), 1);
    {
        // A second station with the first one's computer name: the message, then the same dialog again
        // with the values entered, and OK retries.
        ScriptedDialogs dialogs;
        // Name and address are new and only the computer name repeats, so the refusal can be
        // traced to that field alone.
        dialogs.answer(station(u"صندوق دو"_s, u"PC-1"_s, u"010.000.000.006"_s));
        dialogs.answer(MrOk);
        dialogs.answer([](QDialog& dialog) {
            auto& d = dynamic_cast<TFPos_NE&>(dialog);
            EXPECT_EQ(d.E_ChName->text(), u"صندوق دو"_s);
            d.E_PCName->setText(u"PC-2"_s);
            d.StationCheck();
            return d.result();
        });
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F2);
        // Four dialogs in all: the first attempt, the refusal, the dialog again and the success
        // message. A hub that dropped the entries after the refusal would fail the check inside
        // the third.
        ASSERT_EQ(dialogs.shown().size(), 4u);
        EXPECT_EQ(dialogs.shown()[1].labels,
                  QStringList{u"نام کامپيوتر ايستگاه فروش تکراري مي باشد . امكان ثبت وجود ندارد"_s});
        EXPECT_EQ(dialogs.shown()[2].title, u"تعريف ايستگاه فروش"_s);
    }
    EXPECT_EQ(hub.MSCash->rowCount(), 2);
    {
        // F4 on the second station: the address shown padded; another station's address refused.
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& dialog) {
            auto& d = dynamic_cast<TFPos_NE&>(dialog);
            EXPECT_EQ(d.E_chIp->displayText(), u"010.000.000.006"_s);
            d.E_chIp->setText(u"010.000.000.005"_s);
            d.StationCheck();
            return d.result();
        });
        dialogs.answer(MrOk);
        // After the refusal the edit dialog comes back as well, and cancelling it leaves the
        // station as it was.
        dialogs.answer(MrCancel);
        press(hub, Qt::Key_F4);
        ASSERT_EQ(dialogs.shown().size(), 3u);
        EXPECT_EQ(dialogs.shown()[0].title, u"اصلاح صندوق فروشگاهي"_s);
        EXPECT_EQ(dialogs.shown()[1].labels,
                  QStringList{u"نام و يا آدرس شبكه وارد شده تكراري مي باشد .امكان عمل اصلاح وجود ندارد. "_s});
    }
    {
        ScriptedDialogs dialogs;
        // Only the place changes, while name, computer and address go back as they were. The edit
        // succeeds, so a station's own values are not taken for duplicates.
        dialogs.answer([](QDialog& dialog) {
            auto& d = dynamic_cast<TFPos_NE&>(dialog);
            d.E_ChPlace->setText(u"ورودي"_s);
            d.StationCheck();
            return d.result();
        });
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F4);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"اصلاح با موفقيت انجام شد"_s);
    }
    EXPECT_EQ(text(uR"sql(SELECT Ch_Place FROM Cash WHERE Ch_Name = 'صندوق دو')sql"_s), u"ورودي"_s);
    {
        ScriptedDialogs dialogs;
        // Deleting first asks for confirmation and then reports success, which takes two answers.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F3);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"عمل حذف با موفقيت انجام شد"_s);
    }
    // Checked both in the table and in the hub's list, to show that the list is refreshed after
    // the deletion.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash)sql"_s), 1);
    EXPECT_EQ(hub.MSCash->rowCount(), 1);
}

TEST_P(PosFormsTest, HubCreatesEditsAndDeletesACashierWithoutKeepingHisPassword)
{
    TFMarket hub;
    hub.selectPage(TFMarket::Page::Cashiers);
    {
        ScriptedDialogs dialogs;
        // Without a group a cashier could not be given an access level, so the hub shows this one
        // message and does not open the dialog at all.
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F2);
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"در ابتدا گروه کاري صندوقداران را تعريف نمائيد."_s});
    }
    addGroup();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(cashier(u"ali"_s, u"sesame"_s));
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F2);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"ثبت صندوقدار با موفقيت انجام شد"_s);
    }
    ASSERT_EQ(hub.TCashier->rowCount(), 1);
    EXPECT_EQ(hub.TCashier->value(0, u"Chr_Username"_s).toString(), u"ali"_s)
        << "the list shows the name typed";
    EXPECT_EQ(hub.TCashier->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked))
        << "the active cashier is ticked";
    EXPECT_EQ(hub.TCashier->index(0, 0).data(Qt::DisplayRole).toString(), QString()) << "no bare 1 beside it";
    // The table holds the enciphered user name, while the hub's list shows it as typed.
    // Deciphering the stored text must give the name back.
    const QString stored = text(uR"sql(SELECT Chr_Username FROM Cashier)sql"_s);
    EXPECT_NE(stored, u"ali"_s);
    EXPECT_EQ(DecipherUserName(stored), u"ali"_s);
    // The password is kept only as a hash, so it is verified with pwdCompare and cannot be
    // compared as text.
    EXPECT_TRUE(engine::pwdCompare(u"sesame"_s, text(uR"sql(SELECT Chr_Pass FROM Cashier)sql"_s)));
    // Storing the cashier must leave both accounts that AutoCode refers to in place.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE P_Code IN ('10020009', '20010011'))sql"_s),
        2);
    {
        // The same user name again: refused, the dialog shown again, cancelled.
        ScriptedDialogs dialogs;
        // The repeated name is recognised although the table holds it enciphered. The password
        // differs, so the name alone causes the refusal.
        dialogs.answer(cashier(u"ali"_s, u"x"_s));
        dialogs.answer(MrOk);
        dialogs.answer(MrCancel);
        press(hub, Qt::Key_F2);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1),
                  u"اين نام کاربري قبلا استفاده شده است .امكان ثبت وجود ندارد"_s);
        EXPECT_EQ(dialogs.shown().size(), 3u);
    }
    {
        // F4: the user name deciphered, the password boxes empty; a new password is hashed.
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& dialog) {
            auto& d = dynamic_cast<TFPos_NE&>(dialog);
            EXPECT_EQ(d.E_ChrUser->text(), u"ali"_s);
            EXPECT_TRUE(d.E_ChrPass->text().isEmpty());
            // The dialog selects the cashier's own group, the one stored by addGroup().
            EXPECT_EQ(d.groupId(), 1);
            d.E_ChrPass->setText(u"open"_s);
            d.E_ChrRPas->setText(u"open"_s);
            d.CashierCheck();
            return d.result();
        });
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F4);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"اصلاح با موفقيت انجام شد"_s);
    }
    // The edit replaced the stored hash, and it now matches the new password.
    EXPECT_TRUE(engine::pwdCompare(u"open"_s, text(uR"sql(SELECT Chr_Pass FROM Cashier)sql"_s)));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F3);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"عمل حذف با موفقيت انجام شد"_s);
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cashier)sql"_s), 0);
}

TEST_P(PosFormsTest, HubStoresAGroupAndAScheduleWithTwoTurns)
{
    TFMarket hub;
    hub.selectPage(TFMarket::Page::Groups);
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& dialog) {
            auto& d = dynamic_cast<TFPos_NE&>(dialog);
            d.E_LevelName->setText(u"صبح"_s);
            // The same three ticks as in the flag text test, now followed all the way into the
            // stored row.
            for (int item : {1, 3, 20})
                d.CH_Emkan->item(item - 1)->setCheckState(Qt::Checked);
            d.CH_Access->item(1)->setCheckState(Qt::Checked);
            d.GroupCheck();
            return d.result();
        });
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F2);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"عمل ايجاد گروه كاري با موفقيت انجام شد"_s);
    }
    // Concatenated so one comparison covers all three columns: 20 capability flags, then 01
    // because only the second access item was ticked, then the kind P.
    EXPECT_EQ(text(uR"sql(SELECT ChrG_Capability || ChrG_Accessibility || ChrG_Kind FROM CashierGroup)sql"_s),
              u"1010000000000000000101P"_s);

    hub.selectPage(TFMarket::Page::Schedules);
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& dialog) {
            auto& d = dynamic_cast<TFPos_NE&>(dialog);
            d.E_SHName->setText(u"بهار"_s);
            d.E_Azdate->setText(u"1403/01/01"_s);
            d.E_Tadate->setText(u"1403/03/31"_s);
            // The second turn starts one second after the first ends, so both are taken into the
            // list without an overlap message.
            for (const auto& [name, from, to] : {std::tuple{u"صبح"_s, u"08:00:00"_s, u"12:00:00"_s},
                                                 std::tuple{u"عصر"_s, u"12:00:01"_s, u"16:00:00"_s}}) {
                d.E_NobatName->setText(name);
                d.E_AzTime->setText(from);
                d.E_TaTime->setText(to);
                d.BitBtn2Click();
            }
            d.ScheduleCheck();
            return d.result();
        });
        dialogs.answer(MrOk);
        press(hub, Qt::Key_F2);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"ثبت زمانبندي با موفقيت انجام شد"_s);
    }
    // The schedule's dates are stored as ordinary dates; PDate turns them back into solar ones, so
    // the text must equal what was typed.
    EXPECT_EQ(text(uR"sql(SELECT PDate(PS_AzDate) || '-' || PDate(PS_TaDate) FROM H_Pos_Schedule)sql"_s),
              u"1403/01/01-1403/03/31"_s);
    // The hub shows the schedule in one list and the turns of the current schedule in another.
    ASSERT_EQ(hub.MsHSchadule->rowCount(), 1);
    EXPECT_EQ(hub.MsDSchadule->rowCount(), 2);
    {
        // Ctrl+F3 deletes the current turn.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        // The Ctrl modifier makes F3 act on the turn. The schedule itself must survive, as the
        // last two checks show.
        press(hub, Qt::Key_F3, Qt::ControlModifier);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"عمل حذف با موفقيت انجام شد"_s);
    }
    EXPECT_EQ(hub.MsDSchadule->rowCount(), 1);
    EXPECT_EQ(hub.MsHSchadule->rowCount(), 1);
}

TEST_P(PosFormsTest, HubRefusesEachActionAndPageWithoutItsRight)
{
    TFMarket hub;
    const QString refusal = NoPermissionText();
    // Each row names a right by a pointer to a member of TAccess, the page to open and the hub
    // method to call. No stations, groups or schedules are stored in this test, so getting the
    // refusal for edit and delete also shows that the right is checked before the hub looks for a
    // row to work on.
    const struct {
        const char* what;
        AccessToAmaliat TAccess::*right;
        TFMarket::Page page;
        TypeAmaliat missing;
        std::function<void(TFMarket&)> act;
    } cases[] = {
        {"new station", &TAccess::FP_Cash, TFMarket::Page::Stations, TypeAmaliat::FA_New,
         &TFMarket::NewClick},
        {"edit station", &TAccess::FP_Cash, TFMarket::Page::Stations, TypeAmaliat::FA_Edit,
         &TFMarket::EditClick},
        {"delete station", &TAccess::FP_Cash, TFMarket::Page::Stations, TypeAmaliat::FA_Del,
         &TFMarket::DeleteClick},
        {"new cashier", &TAccess::FP_Cashier, TFMarket::Page::Cashiers, TypeAmaliat::FA_New,
         &TFMarket::NewClick},
        {"delete group", &TAccess::FP_Group, TFMarket::Page::Groups, TypeAmaliat::FA_Del,
         &TFMarket::DeleteClick},
        {"edit schedule", &TAccess::FP_Schadule, TFMarket::Page::Schedules, TypeAmaliat::FA_Edit,
         &TFMarket::EditClick},
        {"new turn", &TAccess::FP_Nobat, TFMarket::Page::Schedules, TypeAmaliat::FA_New,
         &TFMarket::NewTurnClick},
        {"new work shift", &TAccess::FP_Shift, TFMarket::Page::WorkShifts, TypeAmaliat::FA_New,
         &TFMarket::NewClick},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The page is opened while its rights are still complete; only afterwards is the one right
        // cut down. The refusal that is counted therefore comes from the action and not from
        // entering the page.
        hub.selectPage(c.page);
        ASSERT_EQ(hub.page(), c.page);
        // A reference, so the assignments below change the global record that the hub consults.
        // The copy on the next line puts it back, and one row's loss does not reach the next.
        AccessToAmaliat& right = CurrentAccess.*c.right;
        const AccessToAmaliat saved = right;
        // Viewing is left in place and creating, editing and deleting are gone. The work shift row
        // goes further and removes viewing too.
        right = AccessToAmaliat{TypeAmaliat::FA_View};
        if (c.missing == TypeAmaliat::FA_New && c.page == TFMarket::Page::WorkShifts)
            right = AccessToAmaliat{};
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        c.act(hub);
        // Exactly one dialog with the refusal text: the station, cashier or schedule dialog must
        // not open first.
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{refusal});
        right = saved;
    }
    // A page without its view right is not shown.
    CurrentAccess.FP_Cashier = {};
    hub.selectPage(TFMarket::Page::Stations);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    hub.selectPage(TFMarket::Page::Cashiers);
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{refusal});
    EXPECT_EQ(hub.page(), TFMarket::Page::Stations);
}

TEST_P(PosFormsTest, TheBasketItemIsDisabledInTheOutletEdition)
{
    for (const auto& [edition, enabled] : {std::pair{"outlet", false}, std::pair{"vxpos", true}}) {
        SCOPED_TRACE(edition);
        // Set before the hub is built, so that the hub takes its menu from this edition. The
        // basket right itself was granted in SetUp, which leaves the edition as the only
        // difference between the two runs.
        EditionName = QString::fromLatin1(edition);
        TFMarket hub;
        // The page value doubles as the row number in GroupBar, so the enum and the order of the
        // items have to stay in step.
        EXPECT_EQ(hub.GroupBar->item(int(TFMarket::Page::Baskets))->flags().testFlag(Qt::ItemIsEnabled),
                  enabled);
        // Selecting the page from code must respect the disabled item too, not only a click in the
        // list.
        hub.selectPage(TFMarket::Page::Baskets);
        EXPECT_EQ(hub.page() == TFMarket::Page::Baskets, enabled);
    }
}

TEST_P(PosFormsTest, TheDataModuleListsOpenOverTheTables)
{
    // The warehouse is stored before the lists are reopened below, otherwise the station dialog
    // would have no code 100 to select.
    year->exec(
        uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار اصلي', 1))sql"_s);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto& d = dynamic_cast<TFPos_NE&>(dialog);
        fillStation(d, u"صندوق يک"_s, u"PC-1"_s, u"010.000.000.005"_s);
        d.setAnbarCode(u"100"_s);
        d.StationCheck();
        return d.result();
    });
    dialogs.answer(MrOk);
    dm1->ConnectFDM1DataSet(); // the warehouse list the dialog offers
    TFMarket hub;
    hub.NewClick();
    addGroup();
    // The cashier is stored through the procedure, without the dialog. The user name is therefore
    // enciphered here by the caller, and group 1 is the one addGroup() has just created.
    ASSERT_EQ(year->call(u"New_Cashier;1"_s, {{u"Chr_Name"_s, u"علي"_s},
                                              {u"Chr_Famil"_s, u"رضايي"_s},
                                              {u"Chr_Username"_s, EncipherUserName(u"ali"_s)},
                                              {u"Chr_Pass"_s, u"sesame"_s},
                                              {u"Chr_GroupId"_s, 1},
                                              {u"Chr_IsActive"_s, 1},
                                              {u"Max_FreeOf_Kala"_s, 0},
                                              {u"Chr_Kind"_s, u"P"_s}})
                  .returnValue,
              server::pos::CashierCreated);
    // SetUp creates dm2 without connecting it, so its queries are given the year connection before
    // ConnectFDM2DataSet opens them.
    for (TMSQuery* q : {dm2->TUsers, dm2->TGroupWorks, dm2->TGroup_Access, dm2->Ms_OptionsBAB, dm2->MSCash,
                        dm2->TCashier, dm2->TPosShift, dm2->MsHSchadule})
        q->setConnection(FDM1->MSConnection1);
    dm2->ConnectFDM2DataSet();
    ASSERT_TRUE(dm2->MSCash->active());
    ASSERT_EQ(dm2->MSCash->rows().rowCount(), 1);
    // The station holds only the warehouse code 100; the list has to bring in the name that
    // belongs to it.
    EXPECT_EQ(dm2->MSCash->rows().value(0, u"A_Name"_s).toString(), u"انبار اصلي"_s);
    ASSERT_TRUE(dm2->TCashier->active());
    ASSERT_EQ(dm2->TCashier->rows().rowCount(), 1);
    // The list never carries the password's hash.
    EXPECT_EQ(dm2->TCashier->rows().columnIndex(u"Chr_Pass"_s), -1);
    // No work shift or schedule has been stored, so these two lists must open even with nothing to
    // show.
    EXPECT_TRUE(dm2->TPosShift->active());
    EXPECT_TRUE(dm2->MsHSchadule->active());
}

// Supplies the engine kinds that GetParam() hands to the fixture; TEST_P bodies run only for the
// parameters a suite is instantiated with.
OUTLET_ON_FORM_ENGINES(PosFormsTest);

} // namespace
