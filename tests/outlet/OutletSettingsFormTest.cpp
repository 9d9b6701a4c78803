// The outlet's settings form on a year database: the first save and the next, the checks before a save
// (nothing written on a refusal), the address kept as typed and tested without its zeros, the test of the
// account against the stand-in (which saves nothing unless asked), the lock of the warehouse and the head
// office's party once it has postings, and the password sealed, also one stored unsealed before.
#include "OutletFormsFixture.h"

#include "base/DataProtection.h"
#include "core/data/StoredSecrets.h"
#include "outlet/forms/OutletFormCommon.h"
#include "outlet/forms/UOutletOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using headoffice::FaultKind;

namespace
{

// Each test sets the form's fields directly, calls Save or TestConnection, and then reads
// Oz_Option back by SQL, so the stored row is judged apart from what the form shows. Questions and
// messages go through dialogs: a test queues its answers before the call and reads the texts
// afterwards in the order they appeared. A test that calls optionsForStandIn first starts from an
// existing row, the others from an empty table. The form reads the database when it is built, so
// rows must be arranged before the form is constructed.
class OutletSettingsFormTest : public outlettest::OutletFormsFixture
{
protected:
    // A form with every field filled for the stand-in.
    std::unique_ptr<outlet::TFOutletOption> filledForm()
    {
        auto f = std::make_unique<outlet::TFOutletOption>();
        f->Ed_Code->setText(u"1"_s);
        f->Ed_Name->setText(u"شعبه یک"_s);
        f->Ed_CIp->setText(u"127.000.000.001"_s);
        f->Ed_Port->setText(QString::number(ho().port()));
        f->cx_User->setText(u"outlet1"_s);
        f->Cx_Pass->setText(u"demo-pass"_s);
        f->Cx_RePass->setText(u"demo-pass"_s);
        // Both lists are chosen by the code kept as item data. findData gives -1 for a code that
        // is not in the list, which leaves nothing chosen, so the fixture must have warehouse 1
        // and party 00001 in the database before the form is built.
        f->L_Anbar->setCurrentIndex(f->L_Anbar->findData(u"1"_s));
        f->L_Coustomer->setCurrentIndex(f->L_Coustomer->findData(u"00001"_s));
        return f;
    }
    engine::ResultSet optionRows()
    {
        // There is no WHERE, so a save that inserted a second row instead of updating the first
        // shows up in rowCount.
        return year->query(
            uR"sql(SELECT R_ID, OzCode, OzName, CrStaticIP, CrPort, OzPass, OzLastState, Oz_AnbarID,
            Oz_CntCode, ATrOnStart FROM Oz_Option)sql"_s);
    }
};

TEST_P(OutletSettingsFormTest, AFirstSaveMakesRowOneInStateNAndTheNextUpdatesIt)
{
    auto f = filledForm();
    EXPECT_FALSE(f->HasRow());
    f->Ed_CIp->setText(u"010.000.000.005"_s);
    f->Ch_EFTime->setChecked(true);
    ASSERT_TRUE(f->Save());
    // value(0) gives an empty text when no message was shown, so a silent save fails this
    // comparison instead of reading past the list.
    EXPECT_EQ(dialogs->texts().value(0), u"ثبت با موفقیت انجام شد."_s);
    engine::ResultSet r = optionRows();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"R_ID"_s).toInt(), 1);
    EXPECT_EQ(r.value(0, u"OzLastState"_s).toString(), u"N"_s);
    EXPECT_EQ(r.value(0, u"CrStaticIP"_s).toString(), u"010.000.000.005"_s) << "saved as typed";
    EXPECT_EQ(r.value(0, u"ATrOnStart"_s).toInt(), 1);
    const QString sealed = r.value(0, u"OzPass"_s).toString();
    EXPECT_TRUE(platform::DataProtection::isProtected(sealed));
    EXPECT_EQ(OpenedDatabaseSecret(sealed), u"demo-pass"_s);
    // The module follows the save.
    EXPECT_EQ(OutletServiceURL, u"http://10.0.0.5:%1/Service.svc?wsdl"_s.arg(ho().port()));

    // The state is changed behind the form's back. An update that wrote the state again would turn
    // C back into N, which the last check of this test would show.
    year->exec(u"UPDATE Oz_Option SET OzLastState = 'C'"_s);
    outlet::TFOutletOption again;
    EXPECT_TRUE(again.HasRow());
    EXPECT_EQ(again.Ed_CIp->text(), u"010.000.000.005"_s);
    EXPECT_EQ(again.Cx_Pass->text(), u"demo-pass"_s) << "the stored password is shown opened (masked)";
    EXPECT_EQ(again.Cx_Pass->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(again.Ch_EFTime->isChecked());
    again.Ed_Name->setText(u"شعبه دو"_s);
    ASSERT_TRUE(again.Save());
    r = optionRows();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"OzName"_s).toString(), u"شعبه دو"_s);
    EXPECT_EQ(r.value(0, u"OzLastState"_s).toString(), u"C"_s)
        << "the update leaves the state to the console";
}

TEST_P(OutletSettingsFormTest, EveryRefusedSaveSaysWhyAndWritesNothing)
{
    // One way of spoiling a form that is otherwise complete. Only one field is wrong in a case, so
    // the message can be tied to that field.
    struct Case {
        const char* what;
        std::function<void(outlet::TFOutletOption&)> arrange;
        QString message;
        bool passwordsEmptied = false;
    };
    // The code is tried on both sides of its range, 0 below and 40000 above, and as 12a, which
    // must not be read as 12. A blank address and a wrong one have different messages.
    const Case cases[] = {
        {"no code", [](auto& f) { f.Ed_Code->clear(); }, u"کد شعبه را وارد نمایید."_s},
        {"a code with letters", [](auto& f) { f.Ed_Code->setText(u"12a"_s); },
         u"کد شعبه باید عددی صحیح از 1 تا 32767 باشد."_s},
        {"a code beyond 16 bits", [](auto& f) { f.Ed_Code->setText(u"40000"_s); },
         u"کد شعبه باید عددی صحیح از 1 تا 32767 باشد."_s},
        {"a code of zero", [](auto& f) { f.Ed_Code->setText(u"0"_s); },
         u"کد شعبه باید عددی صحیح از 1 تا 32767 باشد."_s},
        {"no name", [](auto& f) { f.Ed_Name->clear(); }, u"نام شعبه را وارد نمایید."_s},
        {"the blank mask", [](auto& f) { f.Ed_CIp->clear(); }, u"آدرس شبکه مرکز را وارد نمایید."_s},
        {"a group of 256", [](auto& f) { f.Ed_CIp->setText(u"192.168.256.001"_s); },
         u"آدرس شبکه مرکز درست نیست: چهار عدد از 0 تا 255 وارد نمایید."_s},
        {"no port", [](auto& f) { f.Ed_Port->clear(); }, u"پورت ارتباطی مرکز را وارد نمایید"_s},
        {"no user", [](auto& f) { f.cx_User->clear(); }, u"نام کاربر را وارد نمایید"_s},
        {"no password", [](auto& f) { f.Cx_Pass->clear(); }, u"رمز عبور را وارد نمایید."_s},
        {"no repeat", [](auto& f) { f.Cx_RePass->clear(); }, u"تکرار رمز را وارد نمایید"_s},
        {"a repeat one letter off", [](auto& f) { f.Cx_RePass->setText(u"demo-pasS"_s); },
         u"کلمه عبور وارد شده با تکرار آن همخوانی ندارد"_s, true},
        {"no warehouse", [](auto& f) { f.L_Anbar->setCurrentIndex(0); }, u"نام انبار را انتخاب نمایید"_s},
        {"no head office", [](auto& f) { f.L_Coustomer->setCurrentIndex(0); },
         u"نام خریدار را انتخاب نمایید"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lives through the whole loop and the texts are compared as a whole list, so
        // messages of the case before must go first.
        dialogs->shown.clear();
        auto f = filledForm();
        c.arrange(*f);
        EXPECT_FALSE(f->Save());
        EXPECT_EQ(dialogs->texts(), QStringList{c.message});
        // No case may leave a row, so the count stays 0 through the loop. A row written by one
        // case would fail the later ones as well, and the first trace reported names the culprit.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Oz_Option"_s), 0);
        // Only the mismatch empties both boxes, so that the password and its repeat are typed
        // again together.
        if (c.passwordsEmptied) {
            EXPECT_TRUE(f->Cx_Pass->text().isEmpty());
            EXPECT_TRUE(f->Cx_RePass->text().isEmpty());
        }
    }
}

TEST_P(OutletSettingsFormTest, TheAddressIsTestedWithoutItsZerosAndAnEmptyPortIsEighty)
{
    const auto groups = outlet::addressGroups(u"010.000.000.005"_s);
    ASSERT_TRUE(groups.has_value());
    // The port is empty here, and 80 takes its place in the address.
    EXPECT_EQ(outlet::descriptionUrlOf(*groups, QString()), u"http://10.0.0.5:80/Service.svc?wsdl"_s);
    EXPECT_EQ(outlet::paddedAddress(*groups), u"010.000.000.005"_s);
    // A blank mask is a result with no groups, while a malformed address is no result at all. That
    // difference lets the save tell a missing address from a wrong one. The three below fail for a
    // missing group, a group above 255 and a letter.
    EXPECT_TRUE(outlet::addressGroups(u"..."_s)->isEmpty()) << "the blank mask";
    EXPECT_FALSE(outlet::addressGroups(u"10.0.0"_s).has_value());
    EXPECT_FALSE(outlet::addressGroups(u"10.0.0.300"_s).has_value());
    EXPECT_FALSE(outlet::addressGroups(u"10.0.x.1"_s).has_value());
}

TEST_P(OutletSettingsFormTest, AnUnsavedTestChangesNeitherTheRowNorTheModule)
{
    optionsForStandIn();
    year->exec(u"UPDATE Oz_Option SET CrStaticIP = '010.000.000.005'"_s);
    const QString saved = u"http://10.0.0.5:%1/Service.svc?wsdl"_s.arg(ho().port());
    // The SQL update above does not touch this global, so it is set by hand to match the row.
    OutletServiceURL = saved;
    outlet::TFOutletOption f;
    // Another head office typed (the stand-in) and tested, then not saved.
    f.Ed_CIp->setText(u"127.000.000.001"_s);
    dialogs->answers = {MrYes, MrNo}; // try the account; do not save
    f.TestConnection();
    EXPECT_EQ(ho().calls(u"ChkOzLogin"_s), 1);
    // Asserted before the second text is read by index, since a missing dialog would otherwise be
    // an access past the end.
    ASSERT_EQ(dialogs->shown.size(), 2u) << dialogs->texts().join(u" || "_s).toStdString();
    EXPECT_TRUE(dialogs->texts()[1].startsWith(u"ارتباط رایانه شما با مرکز برقرار شد"_s));
    EXPECT_EQ(OutletServiceURL, saved) << "the module keeps the saved address";
    EXPECT_EQ(optionRows().value(0, u"CrStaticIP"_s).toString(), u"010.000.000.005"_s);
    EXPECT_EQ(f.TestedUrl(), u"http://127.0.0.1:%1/Service.svc?wsdl"_s.arg(ho().port()));
}

TEST_P(OutletSettingsFormTest, ALoginTestAnsweringMinusSevenShowsItsTextAndSavesNothing)
{
    ho().script({u"ChkOzLogin"_s, 0, FaultKind::Code, -7});
    auto f = filledForm();
    // One answer is enough: it agrees to try the account, and after a refused login no question
    // about saving follows.
    dialogs->answers = {MrYes};
    f->TestConnection();
    EXPECT_EQ(dialogs->texts().value(1), u"-7:هم اکتون شعبه دیگری در حال ارتباط با مرکز است."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Oz_Option"_s), 0);

    // Accepted and saved from the test's question.
    ho().clearScript();
    dialogs->shown.clear();
    // The first yes tries the account and the second one saves. The save's own message is
    // therefore the third text, at index 2.
    dialogs->answers = {MrYes, MrYes};
    f->TestConnection();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Oz_Option"_s), 1);
    EXPECT_EQ(dialogs->texts().value(2), u"ثبت با موفقیت انجام شد."_s);
}

TEST_P(OutletSettingsFormTest, ACodeWithLettersIsNotSentToTheLogin)
{
    auto f = filledForm();
    f->Ed_Code->setText(u"1a"_s);
    dialogs->answers = {MrYes};
    f->TestConnection();
    // The server check still goes out because it needs no outlet code. The login must not, as 1a
    // cut down to 1 would sign in as a different outlet than the one typed.
    EXPECT_EQ(ho().calls(u"ChkServer"_s), 1);
    EXPECT_EQ(ho().calls(u"ChkOzLogin"_s), 0);
    EXPECT_EQ(dialogs->texts().value(1), synctexts::kNoConnection);
}

TEST_P(OutletSettingsFormTest, AHeadOfficeWithPostingsLocksWarehouseAndParty)
{
    optionsForStandIn();
    {
        // This form is closed before the posting is added. The lock is settled when a form is
        // built, so the second half needs a new one.
        outlet::TFOutletOption f;
        EXPECT_TRUE(f.L_Anbar->isEnabled());
        EXPECT_TRUE(f.L_Coustomer->isEnabled());
    }
    // The account of the posting ends in 00001, the code of the party chosen in the settings row.
    year->exec(u"INSERT INTO Sanad (Num, Acc_Code, Type, BESTAN) VALUES (1, '1-01-00001', 1, 5000)"_s);
    outlet::TFOutletOption f;
    EXPECT_FALSE(f.L_Anbar->isEnabled());
    EXPECT_FALSE(f.L_Coustomer->isEnabled());
    // Locking must not lose the choice: the disabled list still holds the party of the row.
    EXPECT_EQ(f.L_Coustomer->currentData().toString(), u"00001"_s);
}

TEST_P(OutletSettingsFormTest, APasswordStoredUnsealedIsReadAndTheNextSaveSealsIt)
{
    optionsForStandIn();
    // Written by SQL, so the text is stored as it stands, without the sealing that the form's save
    // does.
    year->exec(u"UPDATE Oz_Option SET OzPass = 'plain-old', OzName = 'شعبه'"_s);
    EXPECT_EQ(FDM_Outlet->OutletPassword(), u"plain-old"_s);
    outlet::TFOutletOption f;
    EXPECT_EQ(f.Cx_Pass->text(), u"plain-old"_s);
    ASSERT_TRUE(f.Save());
    const QString stored = optionRows().value(0, u"OzPass"_s).toString();
    EXPECT_TRUE(platform::DataProtection::isProtected(stored));
    // The value read is the same before and after sealing, so readers of the password need not
    // know which form is stored.
    EXPECT_EQ(FDM_Outlet->OutletPassword(), u"plain-old"_s);
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// none of the tests above would run.
OUTLET_ON_FORM_ENGINES(OutletSettingsFormTest);

} // namespace
