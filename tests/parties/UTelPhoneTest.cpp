// The phone book: the entry dialog's checks in order, new and changed entries with their birthdays, the
// SMS to ticked contacts (the texts built, the sender reached through the registry), and the web site and
// mail links that open only safe addresses.

#include "PartiesFormFixture.h"

#include "core/ui/StatusPanel.h"
#include "parties/UTelPhone.h"
#include "parties/UTelPhone_NE.h"

#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/SmsServices.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Stands in for the browser and the mail program. QDesktopServices calls a handler by the name of
// its slot, so the class needs Q_OBJECT, and the moc file has to be included at the end because
// the class lives in a source file.
class PhoneUrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Addresses received since the last clear, in the order they were opened.
    QList<QUrl> opened;
public slots:
    // The name and the single QUrl parameter must stay as they are: the handler is registered with
    // the string "open", and a mismatch shows up only at run time.
    void open(const QUrl& url) { opened << url; }
};

class UTelPhoneTest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        PartiesFormTest::SetUp();
        // The notes of these two groups are the same texts the contacts below carry in Title; the
        // group filter and the dialog's group box work with them.
        year->exec(uR"sql(
            INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (1, 'همکار', 14, 0), (2, 'مشتري', 14, 0))sql"_s);
        // Each contact covers a different situation. The first is complete; the second has no job
        // title and holds a mail and a site that must not open; the third has no mobile, no mail
        // and a site without a scheme. Row counts and search results throughout the tests depend
        // on these three.
        year->exec(uR"sql(
            INSERT INTO TelePhone (Name, Tel_1, Mobile, Title, Job_Title, Mail, Site) VALUES
            ('علي رضايي', '021-1', '09120000001', 'همکار', 'مدير فروش', 'ali@shop.ir', 'https://shop.ir'),
            ('سارا', '021-2', '09120000002', 'مشتري', NULL, 'sara?cc=x@y', 'javascript:alert(1)'),
            ('بي موبايل', '021-3', NULL, 'مشتري', NULL, NULL, 'www.nosheme.ir'))sql"_s);
    }
    void TearDown() override
    {
        // The operations registered by the SMS test hold references to that test's local
        // variables. They are taken out after every test so that no later call can reach variables
        // that are gone.
        UnregisterForm(kSendAllToAllSmsOperation);
        UnregisterForm(kCheckMobileNumberOperation);
        PartiesFormTest::TearDown();
    }
    // Finds the entry by its name, since the ids are given by the database. The name has to be
    // unique among the stored contacts for the answer to be definite.
    qint64 idOf(const QString& name)
    {
        return year->scalar(uR"sql(SELECT AutoID FROM TelePhone WHERE Name = :N)sql"_s, {{u"N"_s, name}})
            .toLongLong();
    }
    static int rowOf(const parties::TFTelPhone& f, const QString& name)
    {
        for (int r = 0; r < f.shownCount(); ++r)
            if (f.shownValue(r, u"Name"_s).toString() == name)
                return r;
        return -1;
    }
};

// Each refused row breaks one rule and keeps the rest valid, so the single message shown tells
// which rule stopped it. The accepted rows mark the limits: a name may repeat with another mobile,
// and a birthday of zeros counts as not given.
TEST_P(UTelPhoneTest, DialogChecksInOrderAndExcludesTheEntryItself)
{
    // Needed for the row where the entry meets its own name, mobile and phone. With this id in
    // GuyCode they are no duplicates; with -1 the same name and mobile are refused.
    const qint64 ali = idOf(u"علي رضايي"_s);
    const struct {
        const char* what;
        int guyCode; // -1: a new entry
        const char* name;
        const char* mobile;
        const char* birthday;
        const char* tel;
        const char* mail;
        bool withGroups;
        const char* message; // empty: accepted
    } cases[] = {
        {"an empty name", -1, "  ", "", "", "021-9", "", true, "نام شخص را وارد کنيد"},
        {"another entry's name and mobile", -1, "علي رضايي", "09120000001", "", "021-9", "", true,
         "نام شخص وارد شده تکراري مي باشد.لطفا دوباره وارد نمائيد."},
        {"the entry itself unchanged", int(ali), "علي رضايي", "09120000001", "", "021-1", "", true, ""},
        {"the same name with another mobile", -1, "علي رضايي", "09129999999", "", "021-9", "", true, ""},
        {"a birthday that is no date", -1, "تازه", "", "1403/13/01", "021-9", "", true,
         "تاريخ تولد را درست وارد کنيد"},
        {"a birthday of zeros", -1, "تازه", "", "0000/00/00", "021-9", "", true, ""},
        {"an empty first phone", -1, "تازه", "", "", "", "", true, "تلفن را وارد کنيد"},
        {"another entry's first phone", -1, "تازه", "", "", "021-2", "", true,
         "شماره تلفن وارد شده تکراري است.لطفا دوباره وارد نمائيد."},
        {"a mail without the at sign", -1, "تازه", "", "", "021-9", "shop.ir", true,
         "پست الکترونيک را درست وارد کنيد"},
        {"no job group", -1, "تازه", "", "", "021-9", "", false, "گروه شغلي را درست انتخاب نماييد"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        parties::TFTelPhone_NE d;
        d.GuyCode = c.guyCode;
        // Emptying the box is how a case gets no group at all; in the other cases the group the
        // new dialog starts with is accepted.
        if (!c.withGroups)
            d.ComboBox->clear();
        // The table keeps its texts as narrow UTF-8 literals, so the Persian ones must be read
        // with fromUtf8; fromLatin1 would garble them.
        d.E_NAME->setText(QString::fromUtf8(c.name));
        d.E_MOBIL->setText(QString::fromUtf8(c.mobile));
        d.E_DATE_TAVALOD->setText(QString::fromUtf8(c.birthday));
        d.E_TEL_1->setText(QString::fromUtf8(c.tel));
        d.E_MAIL->setText(QString::fromUtf8(c.mail));
        ScriptedDialogs dialogs;
        const QString expected = QString::fromUtf8(c.message);
        if (!expected.isEmpty())
            dialogs.answer(MrOk);
        // The return value and the messages must agree: true without any message, or false with
        // exactly the one expected.
        EXPECT_EQ(d.CheckInputs(), expected.isEmpty());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  expected.isEmpty() ? QStringList() : QStringList{expected});
    }
}

// Takes entries through the list form and its dialog into the TelePhone table: one created, one
// changed, and one that passes the dialog but is refused on storing.
TEST_P(UTelPhoneTest, NewAndChangedEntriesStoreTheirBirthdays)
{
    parties::TFTelPhone f;
    ASSERT_EQ(f.shownCount(), 3);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<parties::TFTelPhone_NE&>(shown);
        EXPECT_EQ(d.windowTitle(), u"ايجاد شخص"_s);
        // The blanks around the name are deliberate. The query further down looks for the name
        // without them, so it finds the row only if the name was trimmed.
        d.E_NAME->setText(u" مريم "_s);
        d.E_TEL_1->setText(u"021-7"_s);
        d.E_DATE_TAVALOD->setText(u"0000/00/00"_s);
        d.SelectJobGroup(u"مشتري"_s);
        d.B_OkClick();
        return d.result();
    });
    // For the message after the dialog closes; the answer above serves the dialog itself.
    dialogs.answer(MrOk);
    f.NewClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).contains(u"شخص جديد به درستي ايجاد شد"_s));
    const auto row = year->query(uR"sql(
        SELECT BierthDate, Mobile, Title FROM TelePhone WHERE Name = 'مريم')sql"_s);
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_TRUE(row.rows[0][0].isNull()) << "a birthday of zeros is no date";
    EXPECT_TRUE(row.rows[0][1].isNull()) << "an empty box is sent as NULL";
    EXPECT_EQ(row.rows[0][2].toString(), u"مشتري"_s);
    EXPECT_EQ(f.shownCount(), 4);

    // A change stores the date typed and empty boxes as empty; the entry keeps its own name and mobile.
    ASSERT_TRUE(f.locateEntry(idOf(u"علي رضايي"_s)));
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<parties::TFTelPhone_NE&>(shown);
        EXPECT_EQ(d.windowTitle(), u"تغيير شخص"_s);
        // The stored job title and group must be in the boxes before the change, because saving
        // writes the boxes back to the entry.
        EXPECT_EQ(d.E_SHOGHL->text(), u"مدير فروش"_s);
        EXPECT_EQ(d.JobGroup(), u"همکار"_s);
        d.E_DATE_TAVALOD->setText(u"1403/01/01"_s);
        d.E_SHOGHL->clear();
        d.B_OkClick();
        return d.result();
    });
    dialogs.answer(MrOk);
    f.EditClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).contains(u"اطلاعات شخص مورد نظر اصلاح  گرديد"_s));
    const auto changed = year->query(uR"sql(
        SELECT BierthDate, Job_Title, PDate(BierthDate) FROM TelePhone WHERE Name = 'علي رضايي')sql"_s);
    // 1403/01/01 is 2024-03-20, stored at midnight. PDate turns the stored value back into the
    // solar text that was typed, which checks the way in both directions.
    EXPECT_EQ(changed.rows[0][0].toString(), u"2024-03-20 00:00:00"_s);
    EXPECT_EQ(changed.rows[0][1].toString(), QString());
    EXPECT_EQ(changed.rows[0][2].toString(), u"1403/01/01"_s);
    // The list still stands on the changed entry after the save.
    EXPECT_EQ(f.currentId(), idOf(u"علي رضايي"_s));

    // A duplicate the server finds: its message, nothing stored.
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<parties::TFTelPhone_NE&>(shown);
        d.E_NAME->setText(u"ديگري"_s);
        d.E_TEL_1->setText(u"021-8"_s);
        // This mobile belongs to another contact, but the name is new. The dialog compares name
        // and mobile together and lets it pass, so the refusal comes only when the entry is
        // stored.
        d.E_MOBIL->setText(u"09120000002"_s);
        d.B_OkClick();
        return d.result();
    });
    dialogs.answer(MrOk);
    f.NewClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).contains(u"موبایل وارد شده تکراری می باشد"_s));
    // The three contacts of the set-up and the one created above; the refused entry added nothing.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TelePhone)sql"_s), 4);
}

TEST_P(UTelPhoneTest, SearchSortAndGroupNarrowTheList)
{
    parties::TFTelPhone f;
    // The search matches inside the text: these letters stand in the middle of the first contact's
    // name.
    f.SearchChanged(u"رضا"_s);
    EXPECT_EQ(f.shownCount(), 1);
    f.SortChanged(2); // by mobile: the search follows the mobile column
    f.SearchChanged(u"0002"_s);
    ASSERT_EQ(f.shownCount(), 1);
    EXPECT_EQ(f.shownValue(0, u"Name"_s).toString(), u"سارا"_s);
    f.SearchChanged(QString());
    EXPECT_EQ(f.shownValue(0, u"Name"_s).toString(), u"بي موبايل"_s) << "a NULL mobile sorts first";
    // Setting the index is enough to narrow the list. Index 0 is the choice without a group and
    // brings all three contacts back.
    f.CoGroup->setCurrentIndex(f.CoGroup->findText(u"همکار"_s));
    EXPECT_EQ(f.shownCount(), 1);
    f.CoGroup->setCurrentIndex(0);
    EXPECT_EQ(f.shownCount(), 3);

    // "فيلتر": the status panel's phone page answers a condition with its bound values; the list is read
    // again under it and the search box emptied. Cancelled, the list stays; "حذف" removes the condition.
    std::vector<StatusPanelRequest> asked;
    int result = MrOk;
    // Takes the place of the status panel and answers at once. The condition begins with AND
    // because it is joined to conditions already in the query, and its value travels separately
    // under the name PfName.
    StatusPanelHook.publish([&](const StatusPanelRequest& r) {
        asked.push_back(r);
        StatusPanelAnswer a;
        a.modalResult = result;
        a.phoneCondition = u" AND Name LIKE :PfName"_s;
        a.phoneParams = {{u"PfName"_s, u"%سا%"_s}};
        return a;
    });
    // Finds a button by its caption. Both return statements must have the same type for the lambda
    // to compile, hence the cast on the null pointer.
    const auto button = [&f](const QString& text) {
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    ASSERT_NE(button(u"فيلتر"_s), nullptr);
    f.EdSearch->setText(u"0002"_s);
    button(u"فيلتر"_s)->click();
    // Withdrawn as soon as the click returns: the function refers to local variables, and removing
    // the condition later must work without asking the panel.
    StatusPanelHook.withdraw();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].page, StatusPanelPage::PhoneBook);
    EXPECT_EQ(asked[0].owner, &f);
    EXPECT_TRUE(f.EdSearch->text().isEmpty());
    ASSERT_EQ(f.shownCount(), 1);
    EXPECT_EQ(f.shownValue(0, u"Name"_s).toString(), u"سارا"_s);
    ASSERT_NE(button(u"حذف"_s), nullptr);
    button(u"حذف"_s)->click();
    EXPECT_EQ(f.shownCount(), 3);
}

// Checks first the texts built for each contact, then what reaches the sender, and last the
// messages that must not be sent at all.
TEST_P(UTelPhoneTest, SmsGoesToTickedMobilesWithTheirGreeting)
{
    parties::TFTelPhone f;
    f.TickAll(true);
    EXPECT_EQ(f.tickedCount(), 3);
    EXPECT_EQ(f.LbTicked->text(), u"(3)"_s);
    f.ShowSmsPanel();
    f.AddNameClick();
    f.MemoSms->setPlainText(f.MemoSms->toPlainText() + u"عزيز"_s);
    EXPECT_EQ(f.LbMessages->text(), u"1"_s);

    // Every ticked mobile is put to the service's mobile check.
    QStringList checked;
    // Accepts every number and only notes it, so the list shows which mobiles were put to the
    // check and in what order.
    RegisterFormOperation(kCheckMobileNumberOperation, [&checked](const QVariantList& a) {
        checked << a.value(0).toString();
        return QVariant(true);
    });
    // The two lists run in step: the text at a position belongs to the mobile at the same
    // position. Leaving out a contact therefore has to leave both lists without it.
    const auto built = f.BuildRecipients(f.MemoSms->toPlainText());
    EXPECT_EQ(built.mobiles, (QStringList{u"09120000002"_s, u"09120000001"_s}))
        << "the contact without a mobile is passed over";
    EXPECT_EQ(checked, built.mobiles);
    // The greeting is the job title where there is one and the name otherwise: the second contact
    // has no job title and is greeted by name, the first as sales manager.
    EXPECT_EQ(built.texts, (QStringList{u" سارا عزيز"_s, u" مدير فروش عزيز"_s}));
    ScriptedDialogs dialogs;

    // The service's mobile check decides, its sender gets both lists.
    QVariantList sentWith;
    // Registered again under the same key, the operation now accepts only numbers ending in 1. Of
    // the two ticked mobiles 09120000001 remains and 09120000002 drops out.
    RegisterFormOperation(kCheckMobileNumberOperation,
                          [](const QVariantList& a) { return a.value(0).toString().endsWith(u'1'); });
    RegisterFormOperation(kSendAllToAllSmsOperation, [&sentWith](const QVariantList& a) -> QVariant {
        sentWith = a;
        return true;
    });
    f.ShowSmsPanel();
    // The placeholder alone, so the text sent must be the bare job title without the blanks that
    // AddNameClick puts around it.
    f.MemoSms->setPlainText(u"{GName}"_s);
    dialogs.answer(MrOk);
    f.SendSmsClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(0), u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
    ASSERT_EQ(sentWith.size(), 2);
    // The sender's first argument holds the mobiles and its second the texts, each with a single
    // item after the check.
    EXPECT_EQ(sentWith[0].toStringList(), QStringList{u"09120000001"_s});
    EXPECT_EQ(sentWith[1].toStringList(), QStringList{u"مدير فروش"_s});

    // A malformed message sends nothing; no ticked contact neither.
    const struct {
        const char* what;
        QString message;
        bool ticked;
        QString shown;
    } refusals[] = {
        {"an unknown placeholder", u"{Name}"_s, true, u"پيام وارد شده صحيح نمي باشد . "_s},
        {"empty braces", u"سلام {}"_s, true, u"پيام وارد شده صحيح نمي باشد . "_s},
        {"nobody ticked", u"سلام"_s, false, u"موردي براي ارسال پيامک وجود ندارد!!"_s},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        // Emptied before each case; otherwise the lists of the message sent above would still be
        // there and the last expectation would fail.
        sentWith.clear();
        f.TickAll(c.ticked);
        f.ShowSmsPanel();
        f.MemoSms->setPlainText(c.message);
        ScriptedDialogs one;
        one.answer(MrOk);
        f.SendSmsClick();
        EXPECT_EQ(TestWorkstation::texts(one), QStringList{c.shown});
        EXPECT_TRUE(sentWith.isEmpty());
    }
}

TEST_P(UTelPhoneTest, WebAndMailOpenOnlySafeAddresses)
{
    parties::TFTelPhone f;
    PhoneUrlRecorder recorder;
    // The schemes that must not open are caught as well. Should one slip through, the recorder
    // counts it and the test fails, and nothing is started on the desktop.
    for (const char* scheme : {"http", "https", "mailto", "javascript", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    const struct {
        const char* who;
        bool siteOpens;
        bool mailOpens;
    } cases[] = {
        {"علي رضايي", true, true},   // https site, plain mailbox
        {"سارا", false, false},      // a script address; a mail address adding parts to the link
        {"بي موبايل", false, false}, // a site without http or https; no mail
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        recorder.opened.clear();
        ASSERT_TRUE(f.locateEntry(idOf(QString::fromUtf8(c.who))));
        ScriptedDialogs dialogs;
        // One answer for each refusal expected: two for the second and third contacts, none for
        // the first.
        if (!c.siteOpens)
            dialogs.answer(MrOk);
        if (!c.mailOpens)
            dialogs.answer(MrOk);
        // The site comes before the mail, and the expected messages are listed in the same order.
        f.WebPageClick();
        f.SendMailClick();
        QStringList expected;
        if (!c.siteOpens)
            expected << u"براي شخص مورد نظر سايت اينترنتي تعيين نشده است"_s;
        if (!c.mailOpens)
            expected << u"براي شخص مورد نظر آدرس پستي تعيين نشده است"_s;
        EXPECT_EQ(TestWorkstation::texts(dialogs), expected);
        // The count is 2 for the first contact, whose site and mail both open, and 0 for the
        // others.
        EXPECT_EQ(recorder.opened.size(), int(c.siteOpens) + int(c.mailOpens));
    }
    // The recorder is a local object, so its handlers are removed before it goes out of scope.
    for (const char* scheme : {"http", "https", "mailto", "javascript", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

OUTLET_ON_FORM_ENGINES(UTelPhoneTest);

} // namespace

#include "UTelPhoneTest.moc"
