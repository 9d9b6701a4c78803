/*
 * Covers the text side of SMS sending: checking placeholders in braces, previewing a template,
 * filling in a greeting or a document's values, counting messages and checking mobile numbers.
 * Checking and previewing are strict and refuse a text with an unknown name or a stray brace,
 * while rendering is lenient and drops unknown names. A preview also depends on the placeholder
 * group, so a template can pass the check and still have no preview for one kind of document. The
 * tests are independent and share only the sample document values.
 */
#include "base/SmsPlaceholders.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using sms::PlaceholderGroup;

// One table for both users of the checker: the phone book allows {GName} only, the SMS templates any of
// the seventeen names. `preview` is the sale-invoice preview, empty when it must be refused.
TEST(SmsPlaceholdersTest, OneCheckerServesThePhoneBookAndTheTemplates)
{
    // The preview column tells an empty text, which is accepted and previewed as empty, from
    // std::nullopt, which means refusal. "{GName}}{" has as many opening as closing braces and
    // still fails, so counting braces is not enough. {NuCheqe} passes the template check but has
    // no meaning in the invoice group.
    const struct {
        const char* what;
        QString text;
        bool phoneBook;
        bool smsTemplate;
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
        EXPECT_EQ(sms::DescribeSmsTemplate(c.text, PlaceholderGroup::Invoice), c.preview);
    }
}

// The same name can mean different things per group: {Price} is the cheque's amount in one and
// refused in another.
TEST(SmsPlaceholdersTest, PreviewReplacesOnlyTheGroupsPlaceholders)
{
    // Inserting the customer's name into an empty template.
    const QString t = u""_s + sms::PlaceholderInsertion(u"{GName}"_s);
    // Inserting {GName} puts a blank on both sides, while {Takhfif} below gets one only in front.
    EXPECT_EQ(t, u" {GName} "_s);
    EXPECT_EQ(sms::DescribeSmsTemplate(t, PlaceholderGroup::Money), u" [نام مشتري] "_s);
    EXPECT_EQ(sms::PlaceholderInsertion(u"{Takhfif}"_s), u" {Takhfif}"_s);

    EXPECT_EQ(sms::DescribeSmsTemplate(u"{NuCheqe} {Bank} {Price}"_s, PlaceholderGroup::Cheque),
              u"[شماره چک] [نام بانک] [مبلغ چک]"_s);
    EXPECT_EQ(sms::DescribeSmsTemplate(u"{Price}"_s, PlaceholderGroup::Statement), std::nullopt);
    EXPECT_EQ(sms::DescribeSmsTemplate(u"{Note}"_s, PlaceholderGroup::Statement), u"[3 گردش نهايي]"_s);
    EXPECT_EQ(sms::DescribeSmsTemplate(u"{CoName}{CoTel}"_s, PlaceholderGroup::Instalment),
              u"[نام شرکت دارنده برنامه][تلفن شرکت دارنده برنامه]"_s);
    // Adding or removing a placeholder changes this count, so the tables here need a look at the
    // same time.
    EXPECT_EQ(sms::KnownPlaceholders().size(), 17);
}

// For text that is not empty the count is length / 70 + 1 in whole numbers, so exactly 70
// characters already count as 2 and 140 as 3. Empty text is the exception with 0.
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
    // The name occurs twice because each occurrence must be replaced, not just the first.
    const QString message = u"{GName} عزيز، {GName}"_s;
    EXPECT_EQ(sms::PhoneBookGreeting(message, u"علي رضايي"_s, u"مدير فروش"_s),
              u"مدير فروش عزيز، مدير فروش"_s);
    // A job title of blanks alone counts as none, and the person's name is used, as with a null
    // title.
    EXPECT_EQ(sms::PhoneBookGreeting(message, u"علي رضايي"_s, u"  "_s), u"علي رضايي عزيز، علي رضايي"_s);
    EXPECT_EQ(sms::PhoneBookGreeting(message, u"علي رضايي"_s, QString()), u"علي رضايي عزيز، علي رضايي"_s);
    // Any other braced group is dropped with its braces.
    EXPECT_EQ(sms::PhoneBookGreeting(u"الف{X}ب {GName}"_s, u"ن"_s, {}), u"الفب ن"_s);
}

} // namespace

namespace
{

// Sample values without balance, side or points; a test that renders those sets them first.
sms::DocumentSmsValues documentValues()
{
    sms::DocumentSmsValues v;
    v.name = u"رضا"_s;
    v.partyCode = u"00012"_s;
    v.number = 345;
    v.date = u"1403/05/01"_s;
    // Raw amounts have four decimals, so the digit groups are split before the last four: 12,345
    // and 0000.
    v.price = Currency::fromRaw(12'345'0000);
    v.discount = Currency::fromRaw(1'5000); // 1.5
    v.note = u"تحويل فوري"_s;
    v.companyName = u"فروشگاه"_s;
    v.companyTel = u"021-1234"_s;
    return v;
}

} // namespace

TEST(DocumentSmsTextTest, EveryNameIsReplacedExactlyAndOthersAreDropped)
{
    sms::DocumentSmsValues v = documentValues();
    // Fills both the balance and the side, 1500 - 500 = 1000 on the debtor's side, and must run
    // before the templates with {Mandeh} and {Tash} are rendered.
    sms::SetPartyBalance(v, Currency::fromUnits(1500), Currency::fromUnits(500));
    v.pointFactor = 12.5;
    v.sumPoint = 40;
    // Names match by exact case, and one that is not known vanishes with its braces. An opening
    // brace without its closing one ends the replacing: what follows stays as typed, while
    // {Mandeh} before it is already filled in. The company's name and phone each bring a carriage
    // return in front, even at the start of the text.
    const struct {
        const char* what;
        QString smsTemplate;
        QString rendered;
    } cases[] = {
        {"a debtor's name, a blank and the side", u"{GName} {Tash}"_s, u"رضا (بدهکار)"_s},
        {"the balance without sign", u"{Mandeh}"_s, u"1000"_s},
        {"code, number and date", u"{GCode}/{NuAction}/{Tarikh}"_s, u"00012/345/1403/05/01"_s},
        {"amounts without grouping or trailing zeros", u"{Price}-{Takhfif}"_s, u"12345-1.5"_s},
        {"the fixed ones", u"[{Num}][{TDate}]"_s, u"[0][]"_s},
        {"the note and the points", u"{Note} {PointFactor} {SumPoint}"_s, u"تحويل فوري 12.5 40"_s},
        {"the company's name after a carriage return, at the start", u"{CoName}"_s, u"\rفروشگاه"_s},
        {"the company's phone after a carriage return", u"تلفن{CoTel}"_s, u"تلفن\r021-1234"_s},
        {"the case of a name matters", u"{gname}{GNAME}"_s, QString()},
        {"an unknown name alone renders as nothing", u"{Bank}"_s, QString()},
        {"a brace left open keeps the rest as typed", u"مانده {Mandeh} {Tash"_s, u"مانده 1000 {Tash"_s},
        {"text outside braces is kept, a closing brace alone too", u"a}b"_s, u"a}b"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sms::RenderDocumentSms(c.smsTemplate, v), c.rendered);
    }
}

// The balance is the difference without its sign, and the side carries the direction: 500 against
// 1750 gives 1250 on the creditor's side. Equal totals give 0 and an empty side.
TEST(DocumentSmsTextTest, TheBalanceSideFollowsTheGreaterTotal)
{
    const struct {
        qint64 debit, credit;
        const char* balance;
        QString side;
    } cases[] = {
        {1500, 500, "1000", u"(بدهکار)"_s},
        {500, 1750, "1250", u"(بستانکار)"_s},
        {800, 800, "0", QString()},
    };
    for (const auto& c : cases) {
        sms::DocumentSmsValues v;
        sms::SetPartyBalance(v, Currency::fromUnits(c.debit), Currency::fromUnits(c.credit));
        EXPECT_EQ(v.balance.toString(), QString::fromLatin1(c.balance));
        EXPECT_EQ(v.side, c.side);
    }
}

// Two things decide: a length of eleven characters and the beginning 09. The later characters are
// not checked for being digits, as the row with a letter shows.
TEST(MobileNumberRuleTest, ElevenCharactersBeginningZeroNinePass)
{
    // A refusal comes in two forms. A wrong length, the empty text included, is refused without a
    // message; eleven characters with another beginning are refused with one. Callers therefore
    // cannot take an empty message as a pass and have to look at ok.
    const struct {
        const char* what;
        QString mobile;
        bool ok;
        bool message;
    } cases[] = {
        {"an 11-digit number beginning 09", u"09121234567"_s, true, false},
        {"a letter in the third place", u"09a21234567"_s, true, false},
        {"ten digits", u"0912123456"_s, false, false},
        {"the international prefix with a plus", u"+989121234567"_s, false, false},
        {"empty", QString(), false, false},
        {"beginning 08", u"08121234567"_s, false, true},
        {"beginning 19", u"19121234567"_s, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sms::MobileCheck m = sms::CheckMobileNumberText(c.mobile);
        EXPECT_EQ(m.ok, c.ok);
        // The message quotes the number as it was typed, and it must be empty in the rows that
        // expect none.
        EXPECT_EQ(m.message, c.message ? u"شماره موبايل %1 صحيح نمي باشد."_s.arg(c.mobile) : QString());
    }
}
