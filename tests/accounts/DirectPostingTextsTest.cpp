// The texts the automatic posting pages write: transfer descriptions, the expense and income note, the
// missing-heading message.
#include "accounts/DirectPostingTexts.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace accounts;

namespace
{

// On the cash-box and bank pages the word is cut from the name but its following blank stays, and
// the fixed text adds its own. So "صندوق مرکزی" as a source shows two blanks and "بانک الف" as a
// destination three, while "ملت", which has no word to lose, shows two. These blanks are part of
// the expected texts; tidying them breaks the rows.
TEST(DirectPostingTexts, TransferDescriptionsKeepTheirBlanksAndDropTheWordOnce)
{
    struct Case {
        const char* what;
        KindOfFormDirectSabtInSanad page;
        // The number is trimmed: " 12 " is written as 12, and a number of blanks alone drops the
        // whole closing part, as an empty one does. The word before the braces changes with the
        // page.
        QString source, destination, number;
        QString expected;
    };
    const QString date = u"1402/05/01"_s;
    const Case cases[] = {
        {"cash box to bank with a number", Fs_VarizS2B, u"صندوق مرکزی"_s, u"بانک الف"_s, u"77"_s,
         u"انتقال وجه از صندوق  مرکزی به بانک   الف در تاريخ (1402/05/01) ش.حواله { 77 }"_s},
        {"cash box to bank, a blank number", Fs_VarizS2B, u"صندوق مرکزی"_s, u"بانک الف"_s, u"   "_s,
         u"انتقال وجه از صندوق  مرکزی به بانک   الف در تاريخ (1402/05/01)"_s},
        {"names without the word stay whole", Fs_VarizS2B, u"دخل"_s, u"ملت"_s, QString(),
         u"انتقال وجه از صندوق دخل به بانک  ملت در تاريخ (1402/05/01)"_s},
        {"bank to cash box, the number trimmed", Fs_VarizB2S, u"بانک الف"_s, u"صندوق مرکزی"_s, u" 12 "_s,
         u"انتقال وجه از بانک  الف به صندوق   مرکزی در تاريخ (1402/05/01) ش.تراکنش { 12 }"_s},
        {"bank to cash box with nothing chosen", Fs_VarizB2S, QString(), QString(), QString(),
         u"انتقال وجه از بانک  به صندوق   در تاريخ (1402/05/01)"_s},
        {"bank to bank, only the first word goes", Fs_VarizB2B, u"بانک ملت بانک"_s, u"بانک ب"_s, u"5"_s,
         u" انتقال وجه از بانک  ملت بانک به بانک  ب در تاريخ (1402/05/01) ش.تراکنش { 5 }"_s},
        {"cash box to cash box without a number", Fs_VarizS2S, u"صندوق مرکزی"_s, u"صندوق شعبه"_s, QString(),
         u"انتقال وجه از صندوق  مرکزی به صندوق   شعبه در تاريخ (1402/05/01)"_s},
        {"cash box to cash box with a number", Fs_VarizS2S, u"صندوق مرکزی"_s, u"صندوق شعبه"_s, u"3"_s,
         u"انتقال وجه از صندوق  مرکزی به صندوق   شعبه در تاريخ (1402/05/01) ش.برگه { 3 }"_s},
        {"account names lose the word and the blank after it", FS_Hesab, u"حساب علي"_s, u"حساب رضا"_s, u"9"_s,
         u"انتقال وجه از حساب علي به حساب  رضا در تاريخ (1402/05/01) ش.برگه { 9 }"_s},
        {"an account name without the word", FS_Hesab, u"علي"_s, u"رضا"_s, QString(),
         u"انتقال وجه از حساب علي به حساب  رضا در تاريخ (1402/05/01)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(transferDescription(c.page, c.source, c.destination, date, c.number), c.expected);
    }
    // The expense page is not a transfer, so it gives an empty text even with every argument
    // filled in.
    EXPECT_TRUE(transferDescription(Fs_Hazineh, u"a"_s, u"b"_s, date, u"1"_s).isEmpty());
}

// A name that already holds the word is added to what the box contains, with no separator, so
// entering twice gives the sentence twice. A name without it gets the word put in front, after a
// blank, and replaces the content, so entering twice changes nothing.
TEST(DirectPostingTexts, ExpenseAndIncomeNotesGrowOnlyWhenTheNameHoldsTheWord)
{
    struct Case {
        const char* what;
        bool income;
        QString account, money, number;
        QString once;  // the note after entering the empty box
        QString twice; // after entering it again
    };
    const QString date = u"1402/05/01"_s;
    const QString rentOnce = u"هزينه اجاره پرداخت شده از صندوق مرکزی در تاريخ (1402/05/01)"_s;
    const QString powerOnce =
        u" هزينه آب و برق پرداخت شده از بانک الف در تاريخ (1402/05/01) ش.برگه هزينه { 8 }"_s;
    const QString interestOnce =
        u" درآمد سود سپرده دريافت شده از بانک الف در تاريخ (1402/05/01) ش.برگه درآمد { 3 }"_s;
    const QString incomeOnce = u"درآمد اجاره دريافت شده از صندوق مرکزی در تاريخ (1402/05/01)"_s;
    const Case cases[] = {
        {"an expense whose name holds the word", false, u"هزينه اجاره"_s, u"صندوق مرکزی"_s, QString(),
         rentOnce, rentOnce + rentOnce},
        {"an expense without the word, a number", false, u"آب و برق"_s, u"بانک الف"_s, u" 8 "_s, powerOnce,
         powerOnce},
        {"an income without the word", true, u"سود سپرده"_s, u"بانک الف"_s, u"3"_s, interestOnce,
         interestOnce},
        {"an income whose name holds the word", true, u"درآمد اجاره"_s, u"صندوق مرکزی"_s, QString(),
         incomeOnce, incomeOnce + incomeOnce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument is the box's present content: empty on the first entry, and the
        // first result on the second.
        const QString once = expenseIncomeNote(c.income, QString(), c.account, c.money, date, c.number);
        EXPECT_EQ(once, c.once);
        EXPECT_EQ(expenseIncomeNote(c.income, once, c.account, c.money, date, c.number), c.twice);
    }
}

TEST(DirectPostingTexts, MissingHeadingNamesTheHeadingTwice)
{
    // The heading is inserted as given, its trailing blank included, which is why two blanks
    // follow it in both places.
    EXPECT_EQ(missingHeadingText(u"هزينه "_s),
              u"براي استفاده از ثبت مستقيم هزينه  ابتدا بايد سرفصل هزينه  ها را به سيستم معرفي نماييد"_s);
    const struct {
        bool cash, bank;
        QString name;
    } names[] = {{true, false, u"صندوق"_s},
                 {false, true, u"حساب بانک"_s},
                 {true, true, u"صندوق و حساب بانک"_s},
                 {false, false, QString()}};
    // The flags choose which headings are named: both are joined by "و", and with neither the name
    // is empty.
    for (const auto& n : names)
        EXPECT_EQ(missingTransferHeadingName(n.cash, n.bank), n.name);
}

} // namespace
