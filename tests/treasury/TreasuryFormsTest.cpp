// The treasury forms on a connected year: the bank dialog's typing and closing rules, a bank created from
// its list with its accounts and opening line, the store cash box, the grant of a new code, gateway
// passwords kept out of lists, exports and the log, and the quick creation through the registry.

#include "core/TestWorkstation.h"

#include "treasury/TreasuryForms.h"
#include "treasury/TreasuryRoutines.h"
#include "treasury/UBank.h"
#include "treasury/UBank_NE.h"
#include "treasury/UDaramad.h"

#include "base/ErrorLog.h"
#include "core/access/UAccess.h"
#include "core/data/StoredSecrets.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/data/VisibilityGrant.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormDevices.h"
#include "core/ui/UShareFormEntry.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;
using namespace treasury;

namespace
{

// Sends the characters as key presses so that the box's key handling sees each one; setText would
// go past it. The key code is 0 and only the event's text holds the character, so this suits
// handlers that look at the text, not those that wait for a key code.
void type(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
    }
}

// A file that cannot be opened gives an empty string, the same as an empty file.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs each test on a fresh workstation with its own master and year databases, for one engine
// kind per run. The data modules are owned here and lent to the program through the global
// pointers FDM0, FDM1 and FDM2.
class TreasuryFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        // FDM0 works on the master database and FDM1 on the year. Each connection needs its engine
        // and database set before connect, and each module is ready before its global pointer is
        // set.
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsFirst = true;
        dm0->ThisYearIsActive = true;
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        // A connection of the test's own to the year database, used to prepare rows and to check
        // what was written without going through the data modules under test.
        year = ws->inst->connect(kYearDb);
        // User 1 sees every bank, user 2 bank 1000 only.
        year->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Bank, Vi_sandogh, Vi_Daramad, Vi_Hazineh)
            VALUES (1, 'a', 'ALL', 'ALL', 'ALL', 'ALL'), (2, 'b', '1000', NULL, NULL, NULL))sql"_s);
        // The in-memory user and bank list must agree with the Users row inserted above: user 1
        // holds "ALL". User 2 is there to show what a grant does to somebody else.
        CurrentUserCode = u"1"_s;
        UserBankVisibility = u"ALL"_s;
        ActiveYearCloseFlags = {};
        // Starts from the reset record and then gives the four rights on the four treasury forms
        // only, so a test that needs a refusal has just one right to take away.
        CurrentAccess = ResetAccessRecord();
        const AccessToTaarif all{TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete,
                                 TypeItem::TI_View};
        CurrentAccess.F_Bank = CurrentAccess.F_Sandogh = CurrentAccess.F_Daramad = CurrentAccess.F_Hazineh =
            all;
        registerTreasuryForms();
        dm1->ConnectFDM1DataSet();
    }
    void TearDown() override
    {
        UnregisterForm(u"CreateTreasuryAccount"_s);
        ResetAccess();
        ActiveYearCloseFlags = {};
        CurrentUserCode.clear();
        UserBankVisibility.clear();
        // The global pointers are emptied before the modules they point to are destroyed. The
        // connections and modules go before the workstation, because it owns the engine they are
        // connected to.
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }

    // NULL comes back as 0 here and as an empty string from text(), so a test that has to tell
    // NULL from a value asks the scalar itself with isNull().
    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return year->scalar(sql, p).toLongLong();
    }
    QString text(const QString& sql, const engine::Params& p = {}) { return year->scalar(sql, p).toString(); }

    using ScriptedModalRunnerAnswer = testsupport::ScriptedModalRunner::Answer;
    // An answer that fills the bank dialog and confirms it.
    static ScriptedModalRunnerAnswer fillBank(const QString& name, const QString& number, qint64 opening = 0)
    {
        // The lambda runs later, when the dialog is shown, so it copies the arguments; references
        // to them would be dead by then. It presses the dialog's own confirm button and hands back
        // the result, which means the closing rules are applied as for a user.
        return [=](QDialog& d) {
            auto& b = dynamic_cast<TFBank_NE&>(d);
            b.cxTextEdit3->setText(name);
            b.cxTextEdit2->setText(u"مرکزي"_s);
            b.cxTextEdit1->setText(number);
            // The opening balance is given in raw units, 10000 to the whole: 25'000'000 stands for
            // 2500. The same raw number is then found in the voucher line.
            b.cxcurrencyEdit10->setValue(Currency::fromRaw(opening));
            b.dxButton2Click();
            return b.result();
        };
    }
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

TEST_P(TreasuryFormsTest, BankDialogDropsLettersButKeepsTheSlash)
{
    TFBank_NE dialog;
    const struct {
        const char* what;
        QLineEdit* box;
        const char* typed;
        // What is left after typing: "12a/3ب" becomes "12/3" and the IBAN loses its "IR". The card
        // number drops the hyphen but keeps the slash, the phone drops the slash as well, and the
        // name takes everything.
        const char* kept;
    } cases[] = {
        {"account number", dialog.cxTextEdit1, "12a/3ب", "12/3"},
        {"IBAN", dialog.cx_NuIBAN, "IR60/01x", "60/01"},
        {"card number", dialog.cx_NuCard, "6037-99/1", "603799/1"},
        {"phone", dialog.cxTextEdit4, "021-55/x7", "021-557"},
        {"name", dialog.cxTextEdit3, "ملت 2", "ملت 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        type(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.kept));
    }
    // The balance swallows '-' and takes '+' as thousands.
    dialog.cxcurrencyEdit10->setValue(Currency::fromUnits(5));
    // The minus changes nothing, so the sign stays, and the plus multiplies by a thousand: 5
    // becomes 5000. Had the minus been taken, the value would come out negative.
    type(dialog.cxcurrencyEdit10, u"-+"_s);
    EXPECT_EQ(dialog.cxcurrencyEdit10->value(), Currency::fromUnits(5000));
}

TEST_P(TreasuryFormsTest, BankDialogOpeningBalanceOnlyInTheFirstOpenYear)
{
    const struct {
        bool first;
        bool active;
        bool enabled;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first ? "first year" : "later year");
        // The dialog takes its state from FDM0, so both flags are set before it is built and
        // shown. The box is open only when both are true; an active later year and a closed first
        // year each keep it disabled.
        FDM0->ThisYearIsFirst = c.first;
        FDM0->ThisYearIsActive = c.active;
        TFBank_NE dialog;
        dialog.show();
        EXPECT_EQ(dialog.cxcurrencyEdit10->isEnabled(), c.enabled);
        dialog.hide();
    }
}

TEST_P(TreasuryFormsTest, BankDialogConfirmChecksInOrderAndAnswersCancelOnceTheNextYearExists)
{
    const struct {
        const char* what;
        const char* name;
        const char* office;
        const char* number;
        bool nextYear;
        const char* message;
        // 0 means that the dialog is still open after the message, so the user can correct the
        // box. MrCancel means it gave up: once the next year exists, no correction could help.
        int result;
    } cases[] = {
        {"no name", " ", "مرکزي", "1", false, "نام بانک جديد را وارد کنيد؟", 0},
        {"no office", "ملت", "", "1", false, "نام شعبه اين بانک را وارد کنيد؟", 0},
        {"no number", "ملت", "مرکزي", "", false, "شماره حساب اين بانک  را وارد کنيد؟", 0},
        {"next year made", "ملت", "مرکزي", "1", true,
         "سال مالي آتي ايجاد شده است\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال مالي "
         "آتي\nايجاد حساب در اين سال غير ممکن مي باشد",
         MrCancel},
        {"complete", "ملت", "مرکزي", "1", false, nullptr, MrOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags are set anew for each case, so the next-year case does not carry over into the
        // complete one after it.
        ActiveYearCloseFlags =
            c.nextYear ? YearCloseFlags(YearCloseFlag::Create_Next_Year) : YearCloseFlags();
        ScriptedDialogs dialogs;
        // An answer is queued only where a message is due. The complete case must close with OK
        // and show nothing.
        if (c.message)
            dialogs.answer(MrOk);
        TFBank_NE dialog;
        dialog.cxTextEdit3->setText(QString::fromUtf8(c.name));
        dialog.cxTextEdit2->setText(QString::fromUtf8(c.office));
        dialog.cxTextEdit1->setText(QString::fromUtf8(c.number));
        dialog.dxButton2Click();
        EXPECT_EQ(dialog.result(), c.result);
        const QStringList shown = TestWorkstation::texts(dialogs);
        // The carriage returns are taken out of the shown text, since the expected one has line
        // feeds only.
        if (c.message)
            EXPECT_EQ(shown.join(u"|"_s).replace(u"\r"_s, QString()), QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_P(TreasuryFormsTest, BankDialogAsksOnEscOnlyAfterAName)
{
    {
        // No answer is queued, because with an empty name there is nothing to lose: Esc must close
        // the dialog at once with MrAbort and ask nothing.
        ScriptedDialogs none;
        TFBank_NE dialog;
        EXPECT_TRUE(dialog.pressEscape());
        EXPECT_EQ(dialog.result(), MrAbort);
    }
    for (const auto& [answer, closes] : {std::pair{MrNo, false}, std::pair{MrYes, true}}) {
        ScriptedDialogs dialogs;
        dialogs.answer(answer);
        TFBank_NE dialog;
        dialog.cxTextEdit3->setText(u"ملت"_s);
        // pressEscape tells whether the dialog closed. On No it stays open, with the result still
        // 0 and the name kept; on Yes it ends with MrAbort, the same as without a question.
        EXPECT_EQ(dialog.pressEscape(), closes);
        EXPECT_EQ(dialog.result(), closes ? MrAbort : 0);
        ASSERT_EQ(dialogs.shown().size(), 1u);
    }
}

TEST_P(TreasuryFormsTest, ABankWithAnOpeningBalanceCreatedFromItsList)
{
    TFBank form;
    ScriptedDialogs dialogs;
    // The answers are used in the order the dialogs appear: first the bank dialog, then the
    // message of success that also asks about the store cash box. Swapped, the cast in fillBank
    // would throw on the wrong dialog.
    dialogs.answer(fillBank(u"ملت"_s, u"100/1"_s, 25'000'000));
    dialogs.answer(MrNo); // not a store cash box
    form.NewClick();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, u"ايجاد بانک"_s);
    EXPECT_TRUE(dialogs.shown()[1].labels.join(u" "_s).contains(u"بانک جديد به درستي ايجاد شد"_s));
    const QString account = text(uR"sql(SELECT B_Acc_Code FROM Bank WHERE B_Code = '1000')sql"_s);
    EXPECT_EQ(account, u"1001000200001"_s);
    // One bank makes three accounts, all linked to it through Bank_Acc. The opening line must be
    // on the one that the bank row itself names in B_Acc_Code.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code IN
                           (SELECT Acc_Code FROM Bank_Acc WHERE B_Code = '1000'))sql"_s),
              3);
    // The opening voucher has the number -1, and the amount is stored raw, on the debit side for a
    // positive balance.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = -1 AND Acc_Code = :A AND BEDEH = 25000000)sql"_s,
              {{u"A"_s, account}}),
        1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM CashSandogh)sql"_s), 0);
    // The list and FDM1's copy show it, and the next proposal follows it.
    EXPECT_EQ(form.currentCode(), u"1000"_s);
    EXPECT_TRUE(FDM1->Tbank->locate(u"B_Code"_s, u"1000"_s));
    // The proposal follows the highest bank now present, 1000 + 1. Together with the lookup in
    // FDM1 it shows that the creation refreshed the shared data and not just this form's list.
    EXPECT_EQ(ProposeTreasuryCode(TreasuryMember::Bank), u"1001"_s);
}

TEST_P(TreasuryFormsTest, RegisteringANewBankAsAStoreCashBoxWritesOnlyItsRow)
{
    TFBank form;
    ScriptedDialogs dialogs;
    dialogs.answer(fillBank(u"ملت"_s, u"1"_s));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    // Counted before the creation. The opening balance is 0 here, so neither the new bank nor its
    // registration as a cash box may add a voucher line.
    const qint64 lines = count(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s);
    form.NewClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"بانک مورد نظر بعنوان صندوق فروشگاهي تعيين گرديد."_s);
    // Account and alias are joined into one text so that one comparison covers both. The inner
    // query needs no condition because this bank is the only one in the table.
    EXPECT_EQ(text(uR"sql(SELECT Cs_AccCode || ':' || Cs_Alias FROM CashSandogh)sql"_s),
              text(uR"sql(SELECT B_Acc_Code FROM Bank)sql"_s) + u":ملت"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), lines);
}

TEST_P(TreasuryFormsTest, ANewCodeIsGrantedByTheDefaultRule)
{
    const struct {
        const char* what;
        bool listsOn;
        // "A" gives the code to every user, "N" to the creator only, and "Q" asks which of the
        // two. An unknown letter ends like "N", and with the lists not in force the rule is not
        // applied at all.
        const char* rule;
        int answer; // 0: no question
        // User 1 holds "ALL", which covers the new code already, so that list must not get a code
        // appended. What the rule does can be seen on user 2: "1000" turns into "1000,1001" or
        // stays as it is.
        const char* creator;
        const char* other;
    } cases[] = {
        {"every user", true, "A", 0, "ALL", "1000,1001"},
        {"the creator only", true, "N", 0, "ALL", "1000"},
        {"asked, yes", true, "Q", MrYes, "ALL", "1000,1001"},
        {"asked, no", true, "Q", MrNo, "ALL", "1000"},
        {"another letter", true, "X", 0, "ALL", "1000"},
        {"lists not in force", false, "A", 0, "ALL", "1000"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FDM2->VisUserIsActive = c.listsOn;
        FDM2->VBankDef = QString::fromUtf8(c.rule);
        // Puts both lists back to their start, since a grant of the case before would still be
        // there. The bank rows are deleted too, so that code 1001 can be created again.
        year->exec(uR"sql(UPDATE Users SET Vi_Bank = CASE User_code WHEN 1 THEN 'ALL' ELSE '1000' END)sql"_s);
        year->exec(uR"sql(DELETE FROM Bank)sql"_s);
        year->exec(uR"sql(DELETE FROM Bank_Acc)sql"_s);
        ScriptedDialogs dialogs;
        // The question about the grant comes before the success message, so its answer must be
        // queued first. Cases without a question queue the second answer alone.
        if (c.answer)
            dialogs.answer(c.answer);
        dialogs.answer(MrOk); // the quick creation's success message
        TreasuryValues v;
        v.code = u"1001"_s;
        // The counter goes up here and is used again for the account number, so each pass has its
        // own name and number. The rows of Accounting_Code are not cleared between passes.
        v.name = u"بانک %1"_s.arg(++n);
        v.office = u"o"_s;
        v.number = QString::number(n);
        EXPECT_TRUE(
            CreateTreasuryAccount(TreasuryMember::Bank, v, TreasuryCaller::Quick, u"FBank"_s).succeeded);
        EXPECT_EQ(text(uR"sql(SELECT Vi_Bank FROM Users WHERE User_code = 1)sql"_s),
                  QString::fromUtf8(c.creator));
        EXPECT_EQ(text(uR"sql(SELECT Vi_Bank FROM Users WHERE User_code = 2)sql"_s),
                  QString::fromUtf8(c.other));
    }
    // A NULL list becomes the code alone; the creator's in-memory list is read again.
    FDM2->VisUserIsActive = true;
    // The creator is now user 2, who is also the current user; that is why the in-memory list is
    // expected to change as well.
    CurrentUserCode = u"2"_s;
    year->exec(uR"sql(UPDATE Users SET Vi_sandogh = NULL)sql"_s);
    GrantNewCodeToUsers(VisibilityList::Sandogh, u"2000"_s, u"2"_s);
    // The code stands alone, with no comma in front, when there was no list before. User 1's list
    // was NULL too and must stay NULL, not become an empty string, which only isNull() can tell.
    EXPECT_EQ(text(uR"sql(SELECT Vi_sandogh FROM Users WHERE User_code = 2)sql"_s), u"2000"_s);
    EXPECT_TRUE(year->scalar(uR"sql(SELECT Vi_sandogh FROM Users WHERE User_code = 1)sql"_s).isNull());
    EXPECT_EQ(UserSandoghVisibility, u"2000"_s);
}

TEST_P(TreasuryFormsTest, AGatewayPasswordIsStoredProtectedAndNeverListedExportedOrLogged)
{
    // The bank is made straight through the server procedure, whose return value 1 means success.
    // No dialog is involved, so the script below starts with the gateway.
    ASSERT_EQ(year->call(u"New_Bank;1"_s, {{u"B_CODE"_s, u"1000"_s},
                                           {u"B_NAME"_s, u"ملت"_s},
                                           {u"B_SHOBE"_s, u"o"_s},
                                           {u"B_JARY"_s, u"1"_s},
                                           {u"B_BYMOJODY"_s, 0}})
                  .returnValue,
              1);
    TFBank form;
    const auto fillGateway = [](const QString& password) {
        return [=](QDialog& d) {
            auto* page = d.findChild<Tb_EPayment*>();
            page->Cx_EPCode->setText(u"G1"_s);
            page->Cx_EPName->setText(u"سيزپي"_s);
            page->Cx_EPUser->setText(u"shop"_s);
            // An empty password leaves the box untouched. That is the very state the later edit
            // needs, where not typing must mean "keep the stored one".
            if (!password.isEmpty())
                page->Cx_EpPass->setText(password);
            return MrShareAccept;
        };
    };
    ScriptedDialogs dialogs;
    dialogs.answer(fillGateway(u"s3cret-1"_s));
    dialogs.answer(MrOk);
    form.NewGatewayClick();
    const QString stored = text(uR"sql(SELECT Pass FROM Bank_EPayment)sql"_s);
    // The column must hold the protected form, known by its prefix, and opening it must give back
    // exactly what was typed.
    EXPECT_TRUE(stored.startsWith(u"vxdp2:"_s)) << stored.toStdString();
    EXPECT_EQ(OpenedDatabaseSecret(stored), u"s3cret-1"_s);

    // Not in the list's rows, not in an export, not in the log.
    ASSERT_EQ(form.Gateways->rowCount(), 1);
    // The column is missing from the rows altogether, so no view or export built on them can show
    // it, whatever its columns are set to.
    EXPECT_EQ(form.Gateways->rows().columnIndex(u"Pass"_s), -1);
    const QString file = ws->inst->filePath(u"gateways.txt"_s);
    gridkit::writeGridText(gridkit::snapshotOf(*form.GatewayGrid), file);
    const QString exported = readAll(file);
    // The gateway's code must be found first. readAll gives an empty text for a file it cannot
    // open, and that would satisfy the two checks for absence below.
    EXPECT_TRUE(exported.contains(u"G1"_s));
    EXPECT_FALSE(exported.contains(u"s3cret"_s));
    // The protected form must be missing as well, not just the plain password.
    EXPECT_FALSE(exported.contains(stored));

    // An empty box keeps it; a typed one replaces it; both say the stored one exists.
    for (const auto& [typed, expected] :
         {std::pair{QString(), u"s3cret-1"_s}, std::pair{u"n3w"_s, u"n3w"_s}}) {
        // The order matters: the untouched box comes first and must still find "s3cret-1", then
        // "n3w" replaces it. The other way round, the first value would no longer be there to
        // keep.
        ScriptedDialogs edit;
        edit.answer([&](QDialog& d) {
            EXPECT_TRUE(d.findChild<Tb_EPayment*>()->Cx_EpPass->passwordStored());
            return fillGateway(typed)(d);
        });
        edit.answer(MrOk);
        form.EditGatewayClick();
        EXPECT_EQ(OpenedDatabaseSecret(text(uR"sql(SELECT Pass FROM Bank_EPayment)sql"_s)), expected);
    }
    const QString log = readAll(ErrorLogFileName());
    EXPECT_FALSE(log.contains(u"s3cret"_s));
    EXPECT_FALSE(log.contains(u"n3w"_s));
}

TEST_P(TreasuryFormsTest, GatewayAndToolCommandsNeedTheBankRights)
{
    ASSERT_EQ(year->call(u"New_Bank;1"_s, {{u"B_CODE"_s, u"1000"_s},
                                           {u"B_NAME"_s, u"ملت"_s},
                                           {u"B_SHOBE"_s, u"o"_s},
                                           {u"B_JARY"_s, u"1"_s},
                                           {u"B_BYMOJODY"_s, 0}})
                  .returnValue,
              1);
    // The rows exist beforehand so that the change and delete commands have something to act on.
    // Their refusal then comes from the missing right and not from an empty list.
    year->exec(uR"sql(
        INSERT INTO Bank_EPayment (B_Code, PayLinkID, PayLinkName, UserName, Pass) VALUES ('1000', 'G', 'n', 'u', 'p'))sql"_s);
    year->exec(uR"sql(INSERT INTO Bank_Terminal (B_Code, TID) VALUES ('1000', '7'))sql"_s);
    // The form is built once, with full rights, and the rights change afterwards. Each command
    // therefore has to look at CurrentAccess when it is clicked.
    TFBank form;
    const struct {
        const char* what;
        TypeItem missing;
        void (TFBank::*command)();
    } cases[] = {
        {"new gateway", TypeItem::TI_Create, &TFBank::NewGatewayClick},
        {"gateway change", TypeItem::TI_Edit, &TFBank::EditGatewayClick},
        {"gateway delete", TypeItem::TI_Delete, &TFBank::DeleteGatewayClick},
        {"new tool", TypeItem::TI_Create, &TFBank::NewTerminalClick},
        {"tool change", TypeItem::TI_Edit, &TFBank::EditTerminalClick},
        {"tool delete", TypeItem::TI_Delete, &TFBank::DeleteTerminalClick},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All four rights are given back before one is removed; otherwise the losses would add up
        // and a refusal could come from a right taken in an earlier case.
        CurrentAccess.F_Bank = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete,
                                TypeItem::TI_View};
        CurrentAccess.F_Bank.remove(c.missing);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        (form.*c.command)();
        // Comparing the whole list means that the refusal is the one dialog shown: no editor and
        // no delete question may come before it.
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{NoPermissionText()});
    }
    // One gateway and one tool were put in, so 1 + 1 = 2 must remain after the six refused
    // commands.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Bank_EPayment)sql"_s) +
                  count(uR"sql(SELECT COUNT(*) FROM Bank_Terminal)sql"_s),
              2);
}

TEST_P(TreasuryFormsTest, IncomeListEditsInPlaceAndRefusesADeleteInUse)
{
    ScriptedDialogs setup;
    // One answer for the success message of each of the two incomes created below. The second
    // income is needed so that a rename can collide with its name.
    setup.answer(MrOk);
    setup.answer(MrOk);
    TreasuryValues v;
    v.code = u"30000"_s;
    v.name = u"اجاره"_s;
    ASSERT_TRUE(
        CreateTreasuryAccount(TreasuryMember::Daramad, v, TreasuryCaller::List, u"FDaramad"_s).succeeded);
    v.code = u"30001"_s;
    v.name = u"سود"_s;
    ASSERT_TRUE(
        CreateTreasuryAccount(TreasuryMember::Daramad, v, TreasuryCaller::List, u"FDaramad"_s).succeeded);
    TFDaramad form;
    ASSERT_TRUE(form.locateCode(u"30000"_s));
    // The second case builds on the first: after the refused duplicate, the stored name must be
    // the one the first case wrote, not the name from the setup.
    const struct {
        const char* what;
        const char* name;
        const char* message;
        const char* stored;
    } cases[] = {
        {"renamed", "اجاره مغازه", "اطلاعات درآمد مورد نظر اصلاح  گرديد", "اجاره مغازه"},
        {"name of another income", "سود", "نام درآمد نمي توان تکراري باشد", "اجاره مغازه"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& d) {
            // The page is found inside the shared dialog and filled directly; returning the accept
            // result then makes the form save it. The second dialog is the message with the
            // outcome.
            d.findChild<Tb_Daramad*>()->NAME->setText(QString::fromUtf8(c.name));
            return MrShareAccept;
        });
        dialogs.answer(MrOk);
        form.EditClick();
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_TRUE(dialogs.shown()[1].labels.join(u" "_s).startsWith(QString::fromUtf8(c.message)));
        EXPECT_EQ(text(uR"sql(SELECT D_Name FROM Daramad WHERE D_Code = '30000')sql"_s),
                  QString::fromUtf8(c.stored));
    }
    // An invoice addition on its account keeps it.
    year->exec(uR"sql(INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc)
                      SELECT 0, 0, D_Acc_Code, 'x' FROM Daramad WHERE D_Code = '30000')sql"_s);
    ASSERT_TRUE(form.locateCode(u"30000"_s));
    ScriptedDialogs dialogs;
    // Yes goes to the delete question and OK to the refusal that follows, so the use by the
    // invoice addition is reported after the user has confirmed. Both incomes must still be there.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form.DeleteClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).last().startsWith(u"درآمد مورد نظر به عنوان کسري و اضافي"_s));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Daramad)sql"_s), 2);
}

TEST_P(TreasuryFormsTest, QuickCreationThroughTheRegistryAnswersTheNewCode)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the cash box's success message
    bool ok = false;
    // The operation is called by name with plain values: the kind of account, its fields in a map
    // and the name of the calling form. The answer is a map as well, so the caller needs none of
    // the treasury types.
    const QVariantMap answer =
        CallFormOperation(u"CreateTreasuryAccount"_s,
                          {u"Sandogh"_s,
                           QVariantMap{{u"Code"_s, ProposeTreasuryCode(TreasuryMember::Sandogh)},
                                       {u"Name"_s, u"صندوق اصلي"_s},
                                       {u"Opening"_s, QVariant::fromValue(Currency::fromUnits(10))}},
                           u"FDirectSabteInSanad"_s},
                          &ok)
            .toMap();
    // Checked before the map is read, because a call that did not go through would give an empty
    // map and misleading failures below.
    ASSERT_TRUE(ok);
    EXPECT_EQ(answer.value(u"ReturnValue"_s).toInt(), 1);
    EXPECT_EQ(answer.value(u"NewCode"_s).toString(), u"2000"_s);
    EXPECT_EQ(answer.value(u"Message"_s).toString(), u"صندوق جديد به درستي ايجاد شد"_s);
    // The opening balance of the cash box is posted with its counter line, so a single amount
    // makes two lines under voucher -1.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = -1)sql"_s), 2);
    // A second creation of the same code is the server's refusal, told once.
    ScriptedDialogs again;
    // Exactly one answer for the one refusal. The message also comes back in the map, and NewCode
    // stays empty so that the caller cannot take the refused code for a new one.
    again.answer(MrOk);
    const QVariantMap refused =
        CallFormOperation(u"CreateTreasuryAccount"_s,
                          {u"Sandogh"_s, QVariantMap{{u"Code"_s, u"2000"_s}, {u"Name"_s, u"ديگر"_s}}, u"F"_s})
            .toMap();
    EXPECT_EQ(refused.value(u"Message"_s).toString(), u"کد صندوق قبلاً استفاده شده است"_s);
    EXPECT_TRUE(refused.value(u"NewCode"_s).toString().isEmpty());
}

TEST_P(TreasuryFormsTest, BankListTabsFollowTheBankAndItsKeys)
{
    for (const char* code : {"1000", "1001"})
        ASSERT_EQ(year->call(u"New_Bank;1"_s, {{u"B_CODE"_s, QLatin1String(code)},
                                               {u"B_NAME"_s, u"بانک "_s + QLatin1String(code)},
                                               {u"B_SHOBE"_s, u"o"_s},
                                               {u"B_JARY"_s, QLatin1String(code)},
                                               {u"B_BYMOJODY"_s, 0}})
                      .returnValue,
                  1);
    // The tool belongs to bank 1001 only, so moving between the two banks must change the count
    // from 0 to 1.
    year->exec(uR"sql(INSERT INTO Bank_Terminal (B_Code, TID, TPass) VALUES ('1001', '7', 'vxdp2:x'))sql"_s);
    for (const bool toolsOn : {false, true}) {
        SCOPED_TRACE(toolsOn ? "payment tools shown" : "payment tools hidden");
        // The option is written before the form is created, and a new form is made for each value.
        // The tab is looked for right after creation, so the form has to read the option while it
        // is being built.
        year->exec(uR"sql(UPDATE Options SET TaxPaymentToolsOn = :On)sql"_s, {{u"On"_s, toolsOn ? 1 : 0}});
        QWidget* created = CreateFormOrSayUnavailable(u"TFBank"_s);
        ASSERT_NE(created, nullptr);
        // The registry hands out a plain QWidget, so the cast also checks that the name leads to
        // the bank form; another type would throw.
        auto& form = dynamic_cast<TFBank&>(*created);
        EXPECT_EQ(form.PageControl1->indexOf(form.Tb_Tax) >= 0, toolsOn);
        // The tool list follows the bank and never holds the password.
        ASSERT_TRUE(form.locateCode(u"1000"_s));
        EXPECT_EQ(form.Terminals->rowCount(), 0);
        ASSERT_TRUE(form.locateCode(u"1001"_s));
        EXPECT_EQ(form.Terminals->rowCount(), 1);
        EXPECT_EQ(form.Terminals->rows().columnIndex(u"TPass"_s), -1);
        EXPECT_EQ(form.Details.value(u"B_Name"_s)->text(), u"بانک 1001"_s);
        // Enter in the list opens the details, whose Esc returns to the list; Esc there closes.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter goes to the grid, which has to handle it, while Esc is sent to the form itself.
        // Both are sent directly, so no window needs to be active or have the focus.
        QCoreApplication::sendEvent(form.Grid, &enter);
        EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
        EXPECT_TRUE(form.dxButton2->isEnabled());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &esc);
        EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
        form.PageControl1->setCurrentWidget(form.TabSheet4);
        EXPECT_FALSE(form.dxButton2->isEnabled()) << "delete is off on the gateway tab";
        EXPECT_FALSE(form.dxButton3->isEnabled());
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        // The search filters by the trimmed name.
        form.EdSearch->setText(u" 1001 "_s);
        EXPECT_EQ(form.shownCount(), 1);
        // Blanks alone are trimmed to nothing and must lift the filter, giving both banks again. "
        // 1001 " before it matches one name, although no name has those outer blanks.
        form.EdSearch->setText(u"  "_s);
        EXPECT_EQ(form.shownCount(), 2);
        // The form has no owner that would remove it, so it is deleted before the next pass builds
        // another with the other option value.
        delete created;
    }
}

OUTLET_ON_FORM_ENGINES(TreasuryFormsTest);

} // namespace
