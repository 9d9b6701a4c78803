/*
 * Feeds Persian message texts with braced placeholders to the functions in `sms` that check,
 * preview, insert and fill them, and checks how many messages a length counts as. The two checkers
 * and the invoice preview run over the same table, so each row shows where they agree and where
 * one is stricter. The tests share no fixture or state and can run in any order.
 */
#include "core/base/SmsPlaceholders.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using sms::PlaceholderGroup;

// One table for both users of the checker: the phone book allows {GName} only, the SMS templates any of
// the seventeen names. `preview` is the sale-invoice preview, empty when it must be refused.
TEST(SmsPlaceholdersTest, OneCheckerServesThePhoneBookAndTheTemplates)
{
    const struct {
        const char* what;
        QString text;
        bool phoneBook;
        bool smsTemplate;
        // A refusal is `std::nullopt`, not an empty string: the empty text is valid and previews
        // as an empty string.
        std::optional<QString> preview;
    } cases[] = {
        {"empty text", u""_s, true, true, u""_s},
        {"two {GName}", u"سلام {GName} و {GName}"_s, true, true, u"سلام [نام مشتري] و [نام مشتري]"_s},
        {"{GName} and {Mandeh}", u"{GName} مانده {Mandeh}"_s, false, true,
         u"[نام مشتري] مانده [مانده نهايي]"_s},
        {"an unknown name", u"سلام {Name}"_s, false, false, std::nullopt},
        {"empty braces", u"سلام {}"_s, false, false, std::nullopt},
        {"empty braces twice", u"{}{}"_s, false, false, std::nullopt},
        {"a missing closing brace", u"{GName} مانده {Mandeh"_s, false, false, std::nullopt},
        {"a closing brace alone", u"{GName}}{"_s, false, false, std::nullopt},
        {"{NuCheqe} in a sale template", u"چک {NuCheqe}"_s, false, true, std::nullopt},
        {"{NuAction} without a blank before", u"فاکتور{NuAction}"_s, false, true, u"فاکتور[شماره فاكتور]"_s},
        {"no braces", u"بدون نام"_s, true, true, u"بدون نام"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sms::CheckPhoneBookMessage(c.text), c.phoneBook);
        EXPECT_EQ(sms::CheckSmsTemplate(c.text), c.smsTemplate);
        // The preview is stricter than the template check: `{NuCheqe}` is a known name, so the
        // check passes, but it is outside the Invoice group and the whole preview is refused.
        EXPECT_EQ(sms::DescribeSmsTemplate(c.text, PlaceholderGroup::Invoice), c.preview);
    }
}

TEST(SmsPlaceholdersTest, PreviewReplacesOnlyTheGroupsPlaceholders)
{
    // Inserting the customer's name into an empty template.
    const QString t = u""_s + sms::PlaceholderInsertion(u"{GName}"_s);
    // `{GName}` goes in with a blank on both sides, `{Takhfif}` below with a leading one only.
    EXPECT_EQ(t, u" {GName} "_s);
    EXPECT_EQ(sms::DescribeSmsTemplate(t, PlaceholderGroup::Money), u" [نام مشتري] "_s);
    EXPECT_EQ(sms::PlaceholderInsertion(u"{Takhfif}"_s), u" {Takhfif}"_s);

    EXPECT_EQ(sms::DescribeSmsTemplate(u"{NuCheqe} {Bank} {Price}"_s, PlaceholderGroup::Cheque),
              u"[شماره چک] [نام بانک] [مبلغ چک]"_s);
    // The group decides, not the name: `{Price}` previews under Cheque above and is refused under
    // Statement.
    EXPECT_EQ(sms::DescribeSmsTemplate(u"{Price}"_s, PlaceholderGroup::Statement), std::nullopt);
    EXPECT_EQ(sms::DescribeSmsTemplate(u"{Note}"_s, PlaceholderGroup::Statement), u"[3 گردش نهايي]"_s);
    EXPECT_EQ(sms::DescribeSmsTemplate(u"{CoName}{CoTel}"_s, PlaceholderGroup::Instalment),
              u"[نام شرکت دارنده برنامه][تلفن شرکت دارنده برنامه]"_s);
    EXPECT_EQ(sms::KnownPlaceholders().size(), 17);
}

TEST(SmsPlaceholdersTest, MessageCountSplitsAtSeventyCharacters)
{
    const struct {
        const char* what;
        int length;
        int messages;
    } cases[] = {{"empty", 0, 0}, {"one character", 1, 1}, {"69", 69, 1}, {"70", 70, 2}, {"140", 140, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sms::SmsMessageCount(QString(c.length, u'ب')), c.messages);
    }
}

TEST(SmsPlaceholdersTest, GreetingTakesTheJobTitleOrTheName)
{
    const QString message = u"{GName} عزيز، {GName}"_s;
    EXPECT_EQ(sms::PhoneBookGreeting(message, u"علي رضايي"_s, u"مدير فروش"_s),
              u"مدير فروش عزيز، مدير فروش"_s);
    // A job title of blanks counts as none, so the name is used, as with a null title below.
    EXPECT_EQ(sms::PhoneBookGreeting(message, u"علي رضايي"_s, u"  "_s), u"علي رضايي عزيز، علي رضايي"_s);
    EXPECT_EQ(sms::PhoneBookGreeting(message, u"علي رضايي"_s, QString()), u"علي رضايي عزيز، علي رضايي"_s);
    // Any other braced group is dropped with its braces.
    EXPECT_EQ(sms::PhoneBookGreeting(u"الف{X}ب {GName}"_s, u"ن"_s, {}), u"الفب ن"_s);
}

} // namespace
