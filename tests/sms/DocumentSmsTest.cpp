// The party's SMS of an issued document and the queued SMS of a card event, from the year's rows to the
// stand-in gateway or the queue: the walk-in customer's typed mobile, the printed title and the invoice's
// name, the card's values, and the refusals that send and queue nothing.
#include "SmsFixture.h"

#include "sms/DocumentSms.h"

#include "core/data/OptionReaders.h"
#include "core/data/SettingsFile.h"
#include "core/data/UDM0.h"

using namespace smstest;

namespace
{

// Sends go through the process-wide CoOptions and the settings file instead of the fixture's
// addresses and settings arguments, so SetUp points those at the loopback peer and TearDown puts
// the globals back. The rows inserted in SetUp are shared by the tests below, which add what they
// need on top.
class DocumentSmsTest : public SmsFixture
{
protected:
    void SetUp() override
    {
        // Must come first: it creates inst and db and starts the peer, and the lines below read
        // the folder, the connection and the listening address from them.
        SmsFixture::SetUp();
        savedFolder = AppFolder;
        savedEdition = EditionName;
        saved = CoOptions;
        AppFolder = inst->folder();
        EditionName = u"outlet"_s;
        {
            // The inner block matters: QSettings writes pending values when it is destroyed, so
            // the file is complete before a test sends anything.
            const std::unique_ptr<QSettings> ini = OpenSettingsFile();
            ini->setValue(u"Sms/SoapUrl"_s, peer.address());
            ini->setValue(u"Sms/CaFile"_s, paylinkpeer::certificateFolder() + u"/loopback-ca.pem"_s);
        }
        // The account names the SOAP gateway, which is why lastSent() looks among the SOAP
        // requests and not the panel's.
        const sms::SmsSettings s = soapAccount();
        CoOptions.G_UserName = s.userName;
        CoOptions.G_Pass = s.password;
        CoOptions.G_PhoneNum = s.phone;
        CoOptions.GetWayName = s.gateway;
        // The first template keeps blanks at both ends to show trimming, and the second holds only
        // a name that is not recognised. Columns left out stay without a template, which the
        // refusal tests rely on.
        db->exec(uR"sql(
            INSERT INTO Options_SMS_AutoSend (F_Fo_SmsText, D_Vajh_SmsTexy, GCard_FractionSmsText)
            VALUES (' {GName} {Price}{Tash} ', '{Bank}', 'کسر {Price} مانده {Mandeh}{Tash} {Tarikh} {NuAction}'))sql"_s);
        // Makes party 00001 the walk-in customer, the one whose typed name and mobile can replace
        // the values of its row.
        db->exec(uR"sql(INSERT INTO Options_Tillery (SC_DefCode) VALUES ('00001'))sql"_s);
        // Party 00001 has no printed title, so its G_Name is used in the text; 00002 has both, so
        // a test can tell which was taken; 00003 has a mobile that does not begin with 09.
        db->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, Print_Title, mobile) VALUES
            ('00001', 'مشتري نقدي', NULL, '09110000000'), ('00002', 'رضا', 'آقاي رضا', '09122222222'),
            ('00003', 'بي شماره', NULL, '08122222222'))sql"_s);
        // Two sales: 1000 less 100 discount plus 50 tax; the second names its buyer.
        db->exec(uR"sql(
            INSERT INTO H_FO (Id_FO, NuFO, FO_Date, SumPrice, SumTakhfif, UnTakhfif, Sum_Tax, Fo_T_Name) VALUES
            (1, 7, '1403/05/01', 10000000, 600000, 400000, 500000, NULL),
            (2, 8, '1403/05/02', 10000000, 0, 0, 0, 'خانم احمدي'))sql"_s);
    }
    // The globals outlive the fixture object, so without this a later test in the same process
    // would run with this test's account and folder.
    void TearDown() override
    {
        CoOptions = saved;
        AppFolder = savedFolder;
        EditionName = savedEdition;
        SmsFixture::TearDown();
    }

    // The single send of a document SMS ends when its log row is written.
    void waitForLog(int rows)
    {
        // SendDocumentSms hands back no outcome, so the wait polls the log table while the event
        // loop lets the send proceed. The poll timer is declared after the loop and destroyed
        // before it, so its lambda cannot touch a dead loop.
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (logged() >= rows)
                wait.quit();
        });
        poll.start(20);
        // Ends the wait after 8 seconds without reporting anything; the caller has to check
        // logged() itself to tell a timeout from a finished send.
        QTimer::singleShot(8000, &wait, &QEventLoop::quit);
        wait.exec();
    }

    struct Sent {
        QString mobile, text;
    };
    // Gives nullopt when the newest SOAP request is not a send, for example when the exchange
    // stopped after the credit request.
    std::optional<Sent> lastSent()
    {
        const QList<smspeer::SoapRequest> asked = peer.soapRequests();
        if (asked.isEmpty() || asked.last().operation != u"SendSingleSms"_s)
            return std::nullopt;
        return Sent{asked.last().fields.value(u"MobileNumber"_s), asked.last().fields.value(u"SmsText"_s)};
    }

    CompanyOptions saved;
    QString savedFolder, savedEdition;
};

TEST_F(DocumentSmsTest, ASaleInvoiceGoesToTheRightRecipientWithItsValues)
{
    struct Case {
        const char* what;
        QString party;
        qint64 number;
        QString name, mobile;
        QString toMobile, text;
    };
    // The price is worked out as 1000 - 100 + 50 = 950 for sale 7 and stays 1000 for sale 8, which
    // has no discount or tax. In the second case the typed name is dropped together with the
    // unusable mobile. In the last one the buyer's name on the invoice wins over the party's
    // printed title, while the mobile still comes from the party's row.
    const Case cases[] = {
        {"the walk-in customer's typed mobile, with no balance side", u"00001"_s, 7, u"علي"_s,
         u"09351234567"_s, u"09351234567"_s, u"علي 950"_s},
        {"a 10-digit typed mobile: the walk-in party's own row", u"00001"_s, 7, u"علي"_s, u"0935123456"_s,
         u"09110000000"_s, u"مشتري نقدي 950"_s},
        {"a party's printed title", u"00002"_s, 7, QString(), QString(), u"09122222222"_s, u"آقاي رضا 950"_s},
        {"the invoice's own buyer name", u"00002"_s, 8, QString(), QString(), u"09122222222"_s,
         u"خانم احمدي 1000"_s},
    };
    // The database is kept across the cases, so the expected number of log rows grows by one with
    // each send.
    int rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        sms::SendDocumentSms(1, c.party, c.number, c.name, c.mobile);
        waitForLog(++rows);
        ASSERT_EQ(logged(), rows);
        const std::optional<Sent> sent = lastSent();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->mobile, c.toMobile);
        // The template is trimmed; a party without accounts is balanced: no side.
        EXPECT_EQ(sent->text, c.text);
    }
}

TEST_F(DocumentSmsTest, RefusalsSendNothing)
{
    struct Case {
        const char* what;
        int kind;
        QString party;
        QStringList shown;
    };
    // An existing but malformed mobile brings two dialogs, first the number and then the party's
    // message; a missing party brings only the second. Kind 3 here finds the template with the
    // unknown name, whereas kind 3 of BuildEventSmsText below finds none: the two functions number
    // their kinds separately.
    const Case cases[] = {
        {"no template for the kind", 2, u"00002"_s, {u"در ابتدا بايد الگوي ارسال پيامک را مشخص نماييد"_s}},
        {"a template of an unknown name only",
         3,
         u"00002"_s,
         {u"الگوي ارسال پيامک شما صحيح نمي باشد \r\nلطفاً اين الگو را مجدداً مقدار دهي نماييد"_s}},
        {"a mobile of another beginning",
         1,
         u"00003"_s,
         {u"شماره موبايل 08122222222 صحيح نمي باشد."_s, u"شماره همراه طرف حساب مورد نظر اشتباه مي باشد."_s}},
        {"a party without a row", 1, u"00099"_s, {u"شماره همراه طرف حساب مورد نظر اشتباه مي باشد."_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        // One OK is queued for each dialog the case expects.
        for (qsizetype i = 0; i < c.shown.size(); ++i)
            dialogs.answer(MrOk);
        sms::SendDocumentSms(c.kind, c.party, 7);
        EXPECT_EQ(messages(dialogs), c.shown);
    }
    // Party 00002 and sale 7 were sent successfully in the test above, so the blank sender number
    // is the only reason left to refuse.
    CoOptions.G_PhoneNum.clear();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    sms::SendDocumentSms(1, u"00002"_s, 7);
    EXPECT_EQ(messages(dialogs), QStringList{sms::SettingsMissingText()});
    // Covers the whole test: not even a credit request went out for any of the refusals.
    EXPECT_EQ(peer.http().received.size(), 0);
}

TEST_F(DocumentSmsTest, ACardDeductionIsQueuedWithTheDeductedValueAndTheBalanceAfter)
{
    // A card's deduction of 250 from 1,000, on 1403/05/03.
    db->exec(uR"sql(
        INSERT INTO GCard_TAction (CardSN, TA_NU, TA_Date, TA_ActionKind, TA_ActionType, BfoCardvalue, TA_Value,
            AftCardValue, TA_Desc)
        VALUES ('C1', 41, '2024-07-24 10:30:00', 'F', 'C', 10000000, 2500000, 7500000, 'پرداخت'))sql"_s);
    ScriptedDialogs dialogs;
    // 41 is the action's TA_NU, which also fills {NuAction} in the text.
    EXPECT_TRUE(sms::BuildEventSmsText(4, u"00002"_s, 41));
    const engine::ResultSet q =
        db->query(u"SELECT B_Name, Mobile, SmsText, SendDate, SendTime FROM BulkSms"_s);
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value(0, u"B_Name"_s).toString(), u"رضا"_s); // the name, not the printed title
    EXPECT_EQ(q.value(0, u"Mobile"_s).toString(), u"09122222222"_s);
    // Amounts are stored times 10000, so 2500000 reads 250 and 7500000 reads 750; TA_Date
    // 2024-07-24 becomes 1403/05/03, and {Tash} leaves nothing behind.
    EXPECT_EQ(q.value(0, u"SmsText"_s).toString(), u"کسر 250 مانده 750 1403/05/03 41"_s);
    // Only the beginning is compared, so a time part after the date is accepted.
    EXPECT_TRUE(
        q.value(0, u"SendDate"_s).toString().startsWith(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    EXPECT_EQ(q.value(0, u"SendTime"_s).toString().size(), 8);
    EXPECT_EQ(peer.http().received.size(), 0); // queued, not sent

    // Two answers, because the malformed mobile of 00003 shows two dialogs. The successful call
    // showed none, so the missing template's message lands at index 2.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    EXPECT_FALSE(sms::BuildEventSmsText(4, u"00003"_s, 41));
    dialogs.answer(MrOk);
    EXPECT_FALSE(sms::BuildEventSmsText(3, u"00002"_s, 41)); // no charge template
    EXPECT_EQ(messages(dialogs).value(2), u"در ابتدا بايد الگوي ارسال پيامک را مشخص نماييد"_s);
    // Still the one row from the first call: neither refusal left anything in the queue.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM BulkSms"_s).toInt(), 1);
}

TEST_F(DocumentSmsTest, ACounterSalesPointsAreQueuedWithItsBuyerAndThePartysScore)
{
    // The points the customer club earned on the counter sale numbered 90, whose id is 1; the earned rows
    // name a sale by its id, so the 3 points of the sale whose id is 90 are another sale's.
    db->exec(uR"sql(INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointScore, EPointIDTillery)
                    VALUES (0, '00002', 12, 1), (0, '00002', 3, 90))sql"_s);
    db->exec(uR"sql(UPDATE Guys SET LoyaltyScore = 40 WHERE Guy_Code = '00002')sql"_s);
    db->exec(uR"sql(
        INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode, B_Name, R_Note,
            SumPrice, SumTakhfif, UnTakhfif, Sum_Tax, Tot_Af, Tot_Ka)
        VALUES (1, 90, 1, '2025-03-21 00:00:00', '1404/01/01', 1, '10020001', 'خريدار', 'صندوق 2',
            20000000, 1000000, 0, 0, 0, 0))sql"_s);
    // An update, since SetUp has already inserted the options row.
    db->exec(uR"sql(
        UPDATE Options_SMS_AutoSend SET
            F_TilleryPoint_SmsText = '{GName} {PointFactor} {SumPoint} {Price} {Takhfif} {Note} {Tarikh}')sql"_s);
    ScriptedDialogs dialogs;
    // 90 is the sale's R_Nu. The points must be looked up through its R_ID 1, giving 12; matching
    // on the number would give 3.
    EXPECT_TRUE(sms::BuildEventSmsText(5, u"00002"_s, 90));
    // The walk-in customer with a typed name and mobile: no score, the typed mobile; the buyer's name of
    // the invoice still names the message.
    EXPECT_TRUE(sms::BuildEventSmsText(5, u"00001"_s, 90, u"علي"_s, u"09351234567"_s));
    const engine::ResultSet q = db->query(u"SELECT B_Name, Mobile, SmsText FROM BulkSms ORDER BY BulkID"_s);
    ASSERT_EQ(q.rowCount(), 2);
    EXPECT_EQ(q.value(0, u"Mobile"_s).toString(), u"09122222222"_s);
    // In template order: buyer's name, 12 points earned, score 40, price 2000 - 100 = 1900,
    // discount 100, then the note and the solar date of the sale.
    EXPECT_EQ(q.value(0, u"SmsText"_s).toString(), u"خريدار 12 40 1900 100 صندوق 2 1404/01/01"_s);
    EXPECT_EQ(q.value(1, u"SmsText"_s).toString(), u"خريدار 12 0 1900 100 صندوق 2 1404/01/01"_s);
    EXPECT_EQ(q.value(1, u"Mobile"_s).toString(), u"09351234567"_s);
}

} // namespace
