// The one set of voucher-line checks of the line dialog and the entry panels: their order, the two amount
// forms, visibility, and limits read from the account when the check runs.
#include "AccountsFormFixture.h"
#include "support/TestFiles.h"

#include "accounts/VoucherLineChecks.h"
#include "server/accounts/VoucherProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::kCash;
using testsupport::kGeneral;

using accounts::AmountEntry;
using accounts::LineField;
using accounts::VoucherLineEntry;
using accounts::VoucherLineRules;

const QString kCreditors = u"20010001"_s; // postable subsidiary

Currency units(qint64 n)
{
    return Currency::fromUnits(n);
}

// Helpers for calling checkVoucherLine directly, with no form involved. A test sets an account's
// totals and limits, builds an entry that is valid by default, spoils one thing in it and reads
// the verdict: the message, the field to focus and the resets asked of the form.
class VoucherLineChecksTest : public AccountsFormFixture
{
protected:
    // Arguments go in pairs, total then limit, debit before credit. The totals are overwritten,
    // not added to, so a call made after postDebit replaces what the posting left there. Leaving
    // out the last two sets the credit limit to 0, which means no limit.
    void setAccount(const QString& code, qint64 bedeh, qint64 lBedeh, qint64 bestan = 0, qint64 lBestan = 0)
    {
        db().exec(uR"sql(
            UPDATE Accounting_Code SET Bedeh = :B, L_Bedeh = :LB, Bestan = :C, L_Bestan = :LC
            WHERE Acc_Code = :Code)sql"_s,
                  {{u"B"_s, units(bedeh).raw()},
                   {u"LB"_s, units(lBedeh).raw()},
                   {u"C"_s, units(bestan).raw()},
                   {u"LC"_s, units(lBestan).raw()},
                   {u"Code"_s, code}});
    }
    // The account name is the same fixed text whatever the code, since the checks want a name to
    // be present. Tests that need it missing overwrite accountName afterwards.
    static VoucherLineEntry line(const QString& code, qint64 amount, int side, const QString& note = u"شرح"_s)
    {
        VoucherLineEntry e;
        e.code = code;
        e.accountName = u"صندوق ها"_s;
        e.amount = units(amount);
        e.side = side;
        e.description = note;
        return e;
    }
    // Only the user is set. The remaining defaults are the dialog's rules: one amount with a side,
    // accounts limited to those the user may see, and no edited line.
    static VoucherLineRules dialogRules(const QString& user = u"5001"_s)
    {
        VoucherLineRules r;
        r.userCode = user;
        return r;
    }
    accounts::VoucherLineVerdict check(const VoucherLineEntry& e, const VoucherLineRules& r)
    {
        return accounts::checkVoucherLine(db(), e, r);
    }
    // Posts a voucher of one debit line on `account` and its credit twin; the debit line's ID.
    qint64 postDebit(const QString& account, qint64 amount)
    {
        // The credit twin on the creditors account balances the voucher, so the posting is
        // accepted and only the debit touches the account under test.
        const qint64 aNum =
            server::accounts::postVoucher(db(), {{account, false, units(amount).raw(), u"a"_s},
                                                 {kCreditors, true, units(amount).raw(), u"b"_s}});
        EXPECT_GT(aNum, 0);
        // Type = 0 selects the debit line; the voucher's number alone would match both of its
        // lines.
        return db()
            .scalar(uR"sql(SELECT ID FROM Sanad WHERE Num = :A AND Type = 0)sql"_s, {{u"A"_s, aNum}})
            .toLongLong();
    }
};

// The nine checks of the one-amount forms, each case failing exactly one of them; the first failure wins.
TEST_P(VoucherLineChecksTest, OneAmountChecksRunInTheirOrder)
{
    // Leaves room for 100 more on the debit side (1000 - 900) and 10 on the credit side (60 - 50).
    // The cases of 101 and 11 therefore fail by one unit, and 100 and 10 land exactly on the limit
    // and pass.
    setAccount(kCash, 900, 1000, 50, 60);
    struct Case {
        const char* what;
        QString code;
        const char* name;
        qint64 amount;
        int side;
        const char* note;
        QString message;
        LineField focus;
        bool select = false;
        bool sideToDebit = false;
    };
    // A code of spaces is not the same as an empty one: it goes on to the account check and is
    // refused as not postable, while the empty code has its own message. Of the refusals only a
    // negative amount asks for the amount to be selected, and only a missing side asks for it to
    // be set to debit.
    const Case cases[] = {
        {"heading account", kGeneral, "x", 10, 0, "n", accounts::NotPostableAccountText(), LineField::Code},
        {"unknown code", u"99999999"_s, "x", 10, 0, "n", accounts::NotPostableAccountText(), LineField::Code},
        {"blank code", u"  "_s, "x", 10, 0, "n", accounts::NotPostableAccountText(), LineField::Code},
        {"empty code", QString(), "x", 10, 0, "n", accounts::EmptyAccountCodeText(), LineField::Code},
        {"no name shown", kCash, "", 10, 0, "n", accounts::MissingAccountNameText(), LineField::Code},
        {"zero amount", kCash, "x", 0, 0, "n", accounts::MissingAmountText(), LineField::Amount},
        {"negative amount", kCash, "x", -5, 0, "n", accounts::NegativeAmountText(), LineField::Amount, true},
        {"blank description", kCash, "x", 10, 0, "  ", accounts::MissingDescriptionText(),
         LineField::Description},
        {"no side", kCash, "x", 10, -1, "n", accounts::MissingSideText(), LineField::Side, false, true},
        {"debit over limit", kCash, "x", 101, 0, "n", accounts::DebitLimitText(), LineField::Amount},
        {"credit over limit", kCash, "x", 11, 1, "n", accounts::CreditLimitText(), LineField::Amount},
        {"debit to the limit", kCash, "x", 100, 0, "n", QString(), LineField::None},
        {"credit to the limit", kCash, "x", 10, 1, "n", QString(), LineField::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoucherLineEntry e = line(c.code, c.amount, c.side, QString::fromUtf8(c.note));
        e.accountName = QString::fromUtf8(c.name);
        const auto v = check(e, dialogRules());
        // ok and message must agree: a verdict carries a message exactly when it refuses the line.
        EXPECT_EQ(v.ok, c.message.isEmpty());
        EXPECT_EQ(v.message, c.message);
        EXPECT_EQ(v.focus, c.focus);
        EXPECT_EQ(v.selectAmount, c.select);
        EXPECT_EQ(v.sideToDebit, c.sideToDebit);
    }
}

TEST_P(VoucherLineChecksTest, LimitOfZeroMeansNone)
{
    // Both totals stand at 900 with limits of 0. Read as real limits they would refuse every
    // amount, yet a million passes on either side.
    setAccount(kCash, 900, 0, 900, 0);
    EXPECT_TRUE(check(line(kCash, 1000000, 0), dialogRules()).ok);
    EXPECT_TRUE(check(line(kCash, 1000000, 1), dialogRules()).ok);
}

TEST_P(VoucherLineChecksTest, OnlyTheUsersAccountsCarryTheDialogsLine)
{
    // User 5003 sees the groups 1 and 2 only; the panels take any postable account (their picker filters).
    auto rules = dialogRules(u"5003"_s);
    // The cash account exists and is postable, but it lies outside what user 5003 may see, and the
    // message is the same as for a heading.
    EXPECT_EQ(check(line(kCash, 10, 0), rules).message, accounts::NotPostableAccountText());
    rules.visibleOnly = false;
    EXPECT_TRUE(check(line(kCash, 10, 0), rules).ok);
    // Still no heading, whatever the visibility.
    EXPECT_EQ(check(line(kGeneral, 10, 0), rules).message, accounts::NotPostableAccountText());
}

// The entry stays the same between the two checks and only the database changes. At first 900 +
// 100 reaches 1000 and passes; after the posting 950 + 100 = 1050 is over. Limits kept from an
// earlier read would miss this.
TEST_P(VoucherLineChecksTest, LimitsUseTheTotalsAsTheyAreWhenTheCheckRuns)
{
    setAccount(kCash, 900, 1000);
    const VoucherLineEntry entry = line(kCash, 100, 0);
    EXPECT_TRUE(check(entry, dialogRules()).ok);
    postDebit(kCash, 50); // another line since the form opened: 950 now
    EXPECT_EQ(check(entry, dialogRules()).message, accounts::DebitLimitText());
}

TEST_P(VoucherLineChecksTest, EditedLineIsTakenOffItsAccountsTotalsFirst)
{
    setAccount(kCash, 0, 1000);
    const qint64 id = postDebit(kCash, 100);
    // Resets the total after the posting, so the numbers below do not depend on what postDebit
    // added.
    setAccount(kCash, 950, 1000); // the 100 of the line is part of the 950
    auto rules = dialogRules();
    // Without an edited line the whole 150 counts as new: 950 + 150 = 1100, over 1000.
    EXPECT_EQ(check(line(kCash, 150, 0), rules).message, accounts::DebitLimitText()); // a new line of 150
    rules.editedLineId = id;
    EXPECT_TRUE(check(line(kCash, 150, 0), rules).ok); // 950 - 100 + 150 = 1000
    // One unit more gives 950 - 100 + 151 = 1001, so the limit still holds for an edited line.
    EXPECT_EQ(check(line(kCash, 151, 0), rules).message, accounts::DebitLimitText());

    // The edited line moving to another account: that account's totals do not hold it.
    setAccount(u"10010002"_s, 950, 1000);
    // Here 950 + 150 = 1100 is refused. Taking the old 100 off this account as well would give
    // 1000 and wrongly let the line through.
    EXPECT_EQ(check(line(u"10010002"_s, 150, 0), rules).message, accounts::DebitLimitText());
}

// The voucher editor's entry panel: a debit and a credit box.
TEST_P(VoucherLineChecksTest, DebitAndCreditChecksRunInTheirOrder)
{
    setAccount(kCash, 900, 1000, 50, 60);
    struct Case {
        const char* what;
        qint64 debit, credit;
        const char* note;
        QString message;
        LineField focus;
        bool resetDebit = false;
        bool resetCredit = false;
    };
    // Order matters where a case breaks two rules: debit -1 with credit 5 is reported as negative,
    // not as two sides filled. A negative box is the only one reset, while 5 and 5 resets both
    // because neither can be preferred.
    const Case cases[] = {
        {"negative debit", -1, 5, "n", accounts::NegativeAmountText(), LineField::Debit, true, false},
        {"negative credit", 0, -1, "n", accounts::NegativeAmountText(), LineField::Credit, false, true},
        {"both sides", 5, 5, "n", accounts::OnlyOneSideText(), LineField::Debit, true, true},
        {"no amount", 0, 0, "n", accounts::MissingAmountText(), LineField::Debit},
        {"blank description", 5, 0, " ", accounts::MissingDescriptionText(), LineField::Description},
        {"debit over limit", 101, 0, "n", accounts::DebitLimitText(), LineField::Debit},
        {"credit over limit", 0, 11, "n", accounts::CreditLimitText(), LineField::Credit},
        {"debit to the limit", 100, 0, "n", QString(), LineField::None},
        {"credit to the limit", 0, 10, "n", QString(), LineField::None},
    };
    VoucherLineRules rules = dialogRules();
    // Switches the check to the debit and credit boxes; amount and side are then left out of the
    // decision.
    rules.amounts = AmountEntry::DebitAndCredit;
    rules.visibleOnly = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Amount 0 and side -1 would both be refused in the one-amount form. The two cases that
        // pass show they are not looked at here.
        VoucherLineEntry e = line(kCash, 0, -1, QString::fromUtf8(c.note));
        e.debit = units(c.debit);
        e.credit = units(c.credit);
        const auto v = check(e, rules);
        EXPECT_EQ(v.message, c.message);
        EXPECT_EQ(v.focus, c.focus);
        EXPECT_EQ(v.resetDebit, c.resetDebit);
        EXPECT_EQ(v.resetCredit, c.resetCredit);
    }
    // The account checks come first in this form too.
    VoucherLineEntry e = line(kGeneral, 0, -1);
    // Two faults at once, a heading account and a negative debit. The account's message must win.
    e.debit = units(-1);
    EXPECT_EQ(check(e, rules).message, accounts::NotPostableAccountText());
}

// Gives the parameterised tests their engines, since TEST_P cases need an instantiation to run.
OUTLET_ON_FORM_ENGINES(VoucherLineChecksTest);

} // namespace
