// The SMS settings: templates built only through the insertion buttons, checked and stored per kind, and
// the gateway account with its sealed password; the modem stays out of reach and the credit inquiry goes
// to the SMS service.

#include "PartiesFormFixture.h"

#include "parties/UOption_Sms.h"

#include "base/Currency.h"
#include "core/data/StoredSecrets.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "core/ui/UShareFormDevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Drives the SMS options form through its public widgets and click handlers, then reads the year
// database with SQL, so what is shown and what is stored are compared separately. A message box
// needs its answer queued in ScriptedDialogs before the call that opens it; the texts collect in
// order and are compared by position. The steps within a test build on each other, so a moved save
// or an added box shifts the later expectations. The credit test puts a lambda in place of the SMS
// service, and TearDown takes it out again.
class UOptionSmsTest : public partiestest::PartiesFormTest
{
protected:
    void TearDown() override
    {
        // The credit test's lambda holds a reference to a local variable of that test, so it must
        // not stay registered once the test has returned. TearDown also runs after a failed
        // assertion, which a call at the end of the test body would not.
        UnregisterForm(kGetSmsCreditOperation);
        PartiesFormTest::TearDown();
    }
    QVariantList templateRow()
    {
        // The positions used by the tests follow this SELECT: 0 is the sale text, 1 its automatic
        // flag, 2 the cheque warning. With no stored row, value(0) gives an empty list instead of
        // reading out of range.
        return year
            ->query(
                uR"sql(SELECT F_Fo_SmsText, F_Fo_AutoSend, Rpt_DCheqe_SmsText FROM Options_SMS_AutoSend)sql"_s)
            .rows.value(0);
    }
};

TEST_P(UOptionSmsTest, TemplatesAreBuiltCheckedAndStoredPerKind)
{
    parties::TFOption_Sms f;
    f.SelectKind(0); // sale invoice
    EXPECT_TRUE(f.ChkAuto->isVisibleTo(&f));
    // ASSERT, not EXPECT: the rows selected below must exist for the insertions to mean anything.
    ASSERT_EQ(f.ListParams->count(), 11);
    f.ListParams->setCurrentRow(0);
    f.InsertParamClick();
    // A placeholder is inserted with a space on both sides, while the free text goes in as typed.
    // That is why only one space stands between the name and the free text in the longer
    // expectations below.
    EXPECT_EQ(f.MemoTemplate->toPlainText(), u" {GName} "_s);
    EXPECT_EQ(f.MemoPreview->toPlainText(), u" [نام مشتري] "_s);
    f.EdFree->setText(u"عزيز، فاکتور"_s);
    f.InsertFreeClick();
    EXPECT_TRUE(f.EdFree->text().isEmpty());
    f.ListParams->setCurrentRow(1);
    f.InsertParamClick();
    EXPECT_EQ(f.MemoPreview->toPlainText(), u" [نام مشتري] عزيز، فاکتور [شماره فاكتور] "_s);

    // Stored with its flag; the warning kinds have none.
    f.ChkAuto->setChecked(true);
    // One ScriptedDialogs serves the rest of the test, so its texts add up: 0 is the successful
    // save, 1 the refused cut, 2 the malformed template.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ApplyClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(0),
              u"اعمال تغييرات با موفقيت انجام شد.\r\nلطفا از برنامه خارج شده و مجددا وارد شوید."_s);
    // The column holds the placeholders themselves; the bracketed Persian captions exist only in
    // the preview.
    EXPECT_EQ(templateRow().value(0).toString(), u" {GName} عزيز، فاکتور {NuAction} "_s);
    EXPECT_EQ(templateRow().value(1).toInt(), 1);

    // A cut that breaks a placeholder is undone.
    QTextCursor cut = f.MemoTemplate->textCursor();
    // The text starts with a space, so positions 2 to 5 select "GNa" inside {GName}. Removing it
    // would leave " {me} ", which is no placeholder.
    cut.setPosition(2);
    cut.setPosition(5, QTextCursor::KeepAnchor);
    f.MemoTemplate->setTextCursor(cut);
    dialogs.answer(MrOk);
    f.RemoveSelectedClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"بخش انتخابي براي حذف صحيح نمي باشد"_s);
    EXPECT_EQ(f.MemoTemplate->toPlainText(), u" {GName} عزيز، فاکتور {NuAction} "_s);

    // {NuCheqe} passes the check in a sale template, but the preview keeps its former text.
    f.ListParams->setCurrentRow(-1);
    f.MemoTemplate->setPlainText(f.MemoTemplate->toPlainText() + u"{NuCheqe}"_s);
    EXPECT_TRUE(f.CheckSmsTemplate());
    // The two checks differ: CheckSmsTemplate accepts a placeholder that this kind does not offer,
    // DescribeSmsTemplate refuses it. MessageDesc is then neither cleared nor partly rewritten, so
    // the returned bool is the only sign that it is out of date.
    EXPECT_FALSE(f.DescribeSmsTemplate());
    EXPECT_EQ(f.MessageDesc, u" [نام مشتري] عزيز، فاکتور [شماره فاكتور] "_s);

    // A malformed template and an empty one store nothing; the empty one shows nothing either.
    f.MemoTemplate->setPlainText(u"{GName} {Mandeh"_s);
    dialogs.answer(MrOk);
    f.ApplyClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(2), u"پيام وارد شده صحيح نمي باشد . "_s);
    f.ClearClick();
    f.ApplyClick();
    // No answer was queued for the second ApplyClick; the count staying at 3 shows that it opened
    // no box.
    EXPECT_EQ(TestWorkstation::texts(dialogs).size(), 3);
    EXPECT_EQ(templateRow().value(0).toString(), u" {GName} عزيز، فاکتور {NuAction} "_s);

    // "لغو تغييرات" reloads the stored template; the cheque warning keeps its own column.
    f.LoadTemplateKind();
    // ClearClick had emptied the memo, so this text can only have come from the database.
    EXPECT_EQ(f.MemoTemplate->toPlainText(), u" {GName} عزيز، فاکتور {NuAction} "_s);
    f.SelectKind(10);
    EXPECT_FALSE(f.ChkAuto->isVisibleTo(&f));
    // The order is compared as well as the names. {NuCheqe} is in this list, which is why the same
    // placeholder that failed under kind 0 can be described here.
    EXPECT_EQ(parties::TFOption_Sms::kindParameters(10),
              (QStringList{u"{GName}"_s, u"{NuCheqe}"_s, u"{Tarikh}"_s, u"{Price}"_s, u"{Bank}"_s,
                           u"{CoName}"_s, u"{CoTel}"_s}));
    f.MemoTemplate->setPlainText(u"چک {NuCheqe} بانک {Bank}"_s);
    EXPECT_TRUE(f.DescribeSmsTemplate());
    EXPECT_EQ(f.MessageDesc, u"چک [شماره چک] بانک [نام بانک]"_s);
    dialogs.answer(MrOk);
    f.ApplyClick();
    EXPECT_EQ(templateRow().value(2).toString(), u"چک {NuCheqe} بانک {Bank}"_s);
    // Saving kind 10 must leave the sale text alone, though both kinds share one row.
    EXPECT_EQ(templateRow().value(0).toString(), u" {GName} عزيز، فاکتور {NuAction} "_s);
}

// The kinds' list opens wide enough for its longest caption (it was cut under a scroll bar).
TEST_P(UOptionSmsTest, TheKindsListShowsEveryCaptionWhole)
{
    parties::TFOption_Sms f;
    // The form is never shown, so the layout has to be worked out by hand; before that the widths
    // would be mere defaults.
    f.adjustSize();
    f.layout()->activate();
    QListWidget* kinds = f.Kinds;
    // The frame takes its width on the left and on the right, hence twice. What remains must hold
    // the widest item: a list 202 wide with a frame of 1 has room for a caption of 200.
    EXPECT_GE(kinds->width() - 2 * kinds->frameWidth(), kinds->sizeHintForColumn(0));
    // The upper limit keeps the list from gaining its room by making the whole form too wide.
    EXPECT_LE(f.width(), 1366);
}

TEST_P(UOptionSmsTest, GatewayAccountIsStoredWithItsPasswordSealed)
{
    // The row is written before the form is built. The kind is in lower case here, and the save
    // below rewrites it as "GetWay".
    year->exec(uR"sql(
        INSERT INTO Options_SMS (R_ID, SendKind, GetWayName, G_UserName, G_Pass, G_PhoneNum)
        VALUES (1, 'getway', 'VexaloomSms', 'shop', :P, '3000'))sql"_s,
               {{u"P"_s, ProtectedDatabaseSecret(u"right-pass"_s)}});
    parties::TFOption_Sms f;
    f.SelectKind(parties::TFOption_Sms::kSendOptions);
    EXPECT_TRUE(f.RbGateway->isChecked()) << "\"getway\" is the gateway in any case";
    EXPECT_FALSE(f.RbModem->isEnabled());
    EXPECT_EQ(f.EdUser->text(), u"shop"_s);
    EXPECT_TRUE(f.EdPass->text().isEmpty()) << "the stored password is never loaded";
    EXPECT_TRUE(f.EdPass->passwordStored());

    // An empty password box keeps the stored password.
    f.EdPhone->setText(u" 3001 "_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.SaveSendOptionsClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(0), u"اعمال تغييرات بدرستي انجام شد"_s);
    auto row = year->query(uR"sql(SELECT SendKind, G_PhoneNum, G_Pass FROM Options_SMS)sql"_s).rows.value(0);
    EXPECT_EQ(row[0].toString(), u"GetWay"_s);
    // The blanks typed around the number are dropped on saving.
    EXPECT_EQ(row[1].toString(), u"3001"_s);
    // The sealed value is opened before it is compared, so the test relies on the password and not
    // on how the sealed text looks.
    EXPECT_EQ(OpenedDatabaseSecret(row[2].toString()), u"right-pass"_s);

    // A typed password is stored sealed: not readable in the database.
    f.EdPass->setText(u"new-pass"_s);
    dialogs.answer(MrOk);
    f.SaveSendOptionsClick();
    row = year->query(uR"sql(SELECT G_Pass FROM Options_SMS)sql"_s).rows.value(0);
    EXPECT_FALSE(row[0].toString().contains(u"new-pass"_s));
    EXPECT_EQ(OpenedDatabaseSecret(row[0].toString()), u"new-pass"_s);
    // The pattern would match both "right-pass" and "new-pass", so neither the old nor the new
    // password may stand readable in the column.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Options_SMS WHERE G_Pass LIKE '%pass%')sql"_s), 0);

    // Settings stored for the modem: saving stores nothing and says that it is not available yet.
    year->exec(uR"sql(UPDATE Options_SMS SET SendKind = 'Modem', G_UserName = 'modem-user')sql"_s);
    f.LoadSendOptions();
    EXPECT_TRUE(f.RbModem->isChecked());
    // Choosing the gateway button after loading does not lift the refusal: the stored user stays
    // 'modem-user' and "other" is not written.
    f.RbGateway->setChecked(true);
    f.EdUser->setText(u"other"_s);
    dialogs.answer(MrOk);
    f.SaveSendOptionsClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(2), FunctionNotAvailableText());
    EXPECT_EQ(year->scalar(uR"sql(SELECT G_UserName FROM Options_SMS)sql"_s).toString(), u"modem-user"_s);
}

TEST_P(UOptionSmsTest, CreditTestAsksTheServiceWithTheTypedAccount)
{
    parties::TFOption_Sms f;
    f.SelectKind(parties::TFOption_Sms::kSendOptions);
    QVariantList asked;
    RegisterFormOperation(kGetSmsCreditOperation, [&asked](const QVariantList& a) -> QVariant {
        asked = a;
        // Argument 1 is the password, and it alone decides the answer. A default Currency stands
        // for no credit and is shown as "0".
        return QVariant::fromValue(a.value(1).toString() == u"right" ? Currency::fromRaw(12500000)
                                                                     : Currency());
    });
    const QString failure =
        u"اطلاعات مربوط به سامانه ارسال پيامک صحيح نمي باشد و يا اعتبار شما به ميران کافي نيست\r\n"
        "براي بررسي و رفع مشکل با شماره هاي پشتيباني شرکت تماس حاصل نماييد"_s;
    // withMessage silences only the success: a wrong password is reported in both modes, a right
    // one only when the message is wanted. The credit label is set in all four cases.
    const struct {
        const char* what;
        const char* password;
        bool withMessage;
        QString shown;
        QString credit;
    } cases[] = {
        {"the test with a wrong password", "wrong", true, failure, u"0"_s},
        {"checking again with a wrong password", "wrong", false, failure, u"0"_s},
        {"the test with the right password", "right", true,
         u"اطلاعات مربوط به سامانه ارسال پيامک صحيح مي باشد"_s, Currency::fromRaw(12500000).formatGrouped()},
        {"checking again with the right password", "right", false, QString(),
         Currency::fromRaw(12500000).formatGrouped()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.EdUser->setText(u" shop "_s);
        f.EdPass->setText(QString::fromLatin1(c.password));
        f.CoGateway->setEditText(u"VexaloomSms"_s);
        // A new object for each case, so the list compared below holds only that case's texts. An
        // answer is queued only where a box is expected.
        ScriptedDialogs one;
        if (!c.shown.isEmpty())
            one.answer(MrOk);
        f.CheckGatewayCredit(c.withMessage);
        EXPECT_EQ(TestWorkstation::texts(one), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        EXPECT_EQ(f.LbCredit->text(), c.credit);
        // The user name arrives without its blanks. The order of the arguments is user, password,
        // gateway.
        EXPECT_EQ(asked, (QVariantList{u"shop"_s, QString::fromLatin1(c.password), u"VexaloomSms"_s}));
    }
}

OUTLET_ON_FORM_ENGINES(UOptionSmsTest);

} // namespace
