// The sent-message log and the event queue of the year database, on both engines: what a row holds, and
// what is refused with nothing written.
#include "support/TestInstallation.h"

#include "server/Modules.h"
#include "server/sms/SmsServer.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

class SmsProceduresTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
    }
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(SmsProceduresTest, TheLogKeepsEachSentMessageAsText)
{
    const engine::ProcResult r = db->call(u"New_SendSms;1"_s, {{u"Guy_Code"_s, QVariant()},
                                                               {u"PhoneNum"_s, u"09121234567"_s},
                                                               {u"SmsText"_s, u"سلام\r\nبدهي شما"_s},
                                                               {u"SendFDate"_s, u"1403/05/01"_s},
                                                               {u"SendFTime"_s, u"09:05:07"_s},
                                                               {u"DeliveryCode"_s, u"9007199254740993"_s}});
    EXPECT_EQ(r.returnValue, server::sms::SmsLogged);
    const engine::ResultSet rows =
        db->query(u"SELECT Guy_Code, PhoneNum, SmsText, SendFDate, SendFTime, DeliveryCode FROM SendSms"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_TRUE(rows.value(0, u"Guy_Code"_s).isNull());
    EXPECT_EQ(rows.value(0, u"SmsText"_s).toString(), u"سلام\r\nبدهي شما"_s);
    EXPECT_EQ(rows.value(0, u"SendFDate"_s).toString(), u"1403/05/01"_s);
    // A 64-bit code beyond a double's exact range is kept digit for digit.
    EXPECT_EQ(rows.value(0, u"DeliveryCode"_s).toString(), u"9007199254740993"_s);

    const engine::ProcResult none = db->call(u"New_SendSms"_s, {{u"PhoneNum"_s, u"  "_s}});
    EXPECT_EQ(none.returnValue, server::sms::SmsRefused);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM SendSms"_s).toInt(), 1);
}

TEST_P(SmsProceduresTest, TheQueueTakesADayAndATimeOrNothing)
{
    const auto queue = [&](const QVariant& mobile, const QVariant& text, const QVariant& day,
                           const QVariant& time) {
        return db
            ->call(u"new_BulkSms;1"_s, {{u"B_Name"_s, u"مشتري"_s},
                                        {u"Mobile"_s, mobile},
                                        {u"SmsText"_s, text},
                                        {u"SendDate"_s, day},
                                        {u"SendTime"_s, time},
                                        {u"SentInfo"_s, QVariant()}})
            .returnValue;
    };
    EXPECT_EQ(queue(u"09121234567"_s, u"شارژ کارت"_s, QDate(2025, 3, 21), u"09:05:07"_s),
              server::sms::SmsLogged);
    const struct {
        const char* what;
        QVariant mobile, text, day, time;
    } refused[] = {
        {"no mobile", QString(), u"t"_s, QDate(2025, 3, 21), u"09:05:07"_s},
        {"a blank text", u"09121234567"_s, u"  "_s, QDate(2025, 3, 21), u"09:05:07"_s},
        {"no day", u"09121234567"_s, u"t"_s, QVariant(), u"09:05:07"_s},
        {"a time without seconds", u"09121234567"_s, u"t"_s, QDate(2025, 3, 21), u"09:05"_s},
        {"an hour past the day", u"09121234567"_s, u"t"_s, QDate(2025, 3, 21), u"24:00:00"_s},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(queue(c.mobile, c.text, c.day, c.time), server::sms::SmsRefused);
    }
    const engine::ResultSet rows =
        db->query(u"SELECT B_Name, Mobile, SmsText, SendDate, SendTime, SentInfo FROM BulkSms"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, u"B_Name"_s).toString(), u"مشتري"_s);
    EXPECT_TRUE(rows.value(0, u"SendDate"_s).toString().startsWith(u"2025-03-21"_s));
    EXPECT_EQ(rows.value(0, u"SendTime"_s).toString(), u"09:05:07"_s);
    EXPECT_TRUE(rows.value(0, u"SentInfo"_s).isNull());
}

OUTLET_ON_ALL_ENGINES(SmsProceduresTest);

} // namespace
