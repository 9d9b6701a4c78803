/*
 * Decides whether a voucher line may be written and, if not, which message to show and where the
 * focus goes. The account is read first, then the typed values are tested, and the debit and
 * credit limits come last because they need a valid amount. Both ways of entering an amount are
 * reduced to one debit and one credit figure, so the limit test is shared. The verdict only
 * describes the reaction; the calling form shows the message and changes its own controls.
 */
#include "VoucherLineChecks.h"

#include "server/accounts/AccountVisibility.h"

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace accounts
{

namespace
{

const QString kQuote = u"\""_s;

// The defaults describe an unusable account, so a code that is blank or not in the table needs no
// special handling by the caller.
struct AccountTotals {
    bool found = false;
    bool postable = false;
    bool visible = false;
    qint64 debit = 0;
    qint64 credit = 0;
    qint64 debitLimit = 0;
    qint64 creditLimit = 0;
};

// One keyed read: whether the account may carry a line, and its totals and limits as they stand now.
AccountTotals readAccount(engine::Connection& db, const QString& code, const QString& userCode)
{
    // Visibility is selected as a column and not used as a filter. A hidden account is therefore
    // still found with its totals, and rules.visibleOnly decides later whether that matters.
    const auto r = db.query(uR"sql(
        SELECT A.Acc_Level, A.Has_Child, A.Bedeh, A.Bestan, A.L_Bedeh, A.L_Bestan,
        CASE WHEN )sql"_s + sa::visibleAccountCondition(u"A.Acc_Code"_s) +
                                u" THEN 1 ELSE 0 END FROM Accounting_Code A WHERE A.Acc_Code = :Code"_s,
                            sa::visibilityParams(userCode, {{u"Code"_s, code}}));
    AccountTotals t;
    if (r.isEmpty())
        return t;
    const auto& row = r.rows[0];
    t.found = true;
    // An account can carry lines only from level 3 downwards and only when it has no children. A
    // level 4 account with children is refused, and so is a childless one at level 2.
    t.postable = row[0].toInt() >= 3 && row[1].toInt() == 0;
    t.debit = row[2].toLongLong();
    t.credit = row[3].toLongLong();
    t.debitLimit = row[4].toLongLong();
    t.creditLimit = row[5].toLongLong();
    t.visible = row[6].toInt() == 1;
    return t;
}

// The edited line's own amount, when it is on this account: the account's totals already hold it.
void takeOffEditedLine(engine::Connection& db, qint64 lineId, const QString& code, AccountTotals& t)
{
    if (lineId <= 0)
        return;
    const auto r =
        db.query(uR"sql(SELECT Acc_Code, BEDEH, BESTAN FROM Sanad WHERE ID = :Id)sql"_s, {{u"Id"_s, lineId}});
    // When the correction moves the line to another account, the new account's totals do not
    // contain it, so nothing may be taken off. The stored code is trimmed because the caller
    // passes a trimmed one.
    if (r.isEmpty() || r.rows[0][0].toString().trimmed() != code)
        return;
    t.debit -= r.rows[0][1].toLongLong();
    t.credit -= r.rows[0][2].toLongLong();
}

// Fills the parts common to all refusals. The caller adds flags such as selectAmount or resetDebit
// where the form must also change a control.
VoucherLineVerdict refuse(const QString& message, LineField focus)
{
    VoucherLineVerdict v;
    v.ok = false;
    v.message = message;
    v.focus = focus;
    return v;
}

// A limit of 0 or less means none; reaching the limit exactly is allowed.
bool exceeds(qint64 total, qint64 amount, qint64 limit)
{
    if (limit <= 0)
        return false;
    qint64 sum = 0;
    // With a total of 900 and a limit of 1000, an amount of 100 passes and 101 is refused. A sum
    // too large for 64 bits counts as exceeding, where plain addition would be undefined
    // behaviour.
    return __builtin_add_overflow(total, amount, &sum) || sum > limit;
}

} // namespace

QString NotPostableAccountText()
{
    return u"کد حساب صحيح نميباشد لطفا"_s + kQuote +
           u" دوباره سعي نماييد\r\rتوجه : فقط با آخرين سطح کد حساب ميتوان سند حسابداري صادر کرد"_s;
}
QString EmptyAccountCodeText()
{
    return u"کد حساب حتما"_s + kQuote + u" بايد داراي مقدار باشد"_s;
}
QString MissingAccountNameText()
{
    return u"کد حساب صحيح نمي باشد . لطفا"_s + kQuote + u" دوباره سعي کنيد"_s;
}
QString MissingAmountText()
{
    return u"مبلغ حساب را وارد نماييد"_s;
}
QString NegativeAmountText()
{
    return u"بابا بي خيال!!!\rآخه هيچ کس با مبلغ منفي سند ميزنه "_s;
}
QString OnlyOneSideText()
{
    return u"فقط بدهکار و یا بستانکار سند می توان مقدار داشته باشد."_s;
}
QString MissingDescriptionText()
{
    return u"شرح حساب را وارد نماييد"_s;
}
QString MissingSideText()
{
    return u"نوع عملکرد حساب را مشخص نماييد"_s;
}
QString DebitLimitText()
{
    return u"با اضافه شدن اين مبلغ به بدهکار اين حساب ، بدهکاري اين حساب از حد تعيين شده بيشتر ميگردد"_s;
}
QString CreditLimitText()
{
    return u"با اضافه شدن اين مبلغ به بستانکار اين حساب ، بستانکاري اين حساب از حد تعيين شده بيشتر ميگردد"_s;
}

VoucherLineVerdict checkVoucherLine(engine::Connection& db, const VoucherLineEntry& entry,
                                    const VoucherLineRules& rules)
{
    const QString code = entry.code.trimmed();
    AccountTotals account;
    if (!code.isEmpty())
        account = readAccount(db, code, rules.userCode);
    // Visibility counts only when the rules ask for it; existence and being postable are required
    // in either case.
    const bool usable = account.found && account.postable && (account.visible || !rules.visibleOnly);

    // Tests the text as typed, not the trimmed code. A box holding only blanks therefore gets the
    // message about a wrong account, while a truly empty box falls through to the next test.
    if (!entry.code.isEmpty() && !usable)
        return refuse(NotPostableAccountText(), LineField::Code);
    if (code.isEmpty())
        return refuse(EmptyAccountCodeText(), LineField::Code);
    if (entry.accountName.trimmed().isEmpty())
        return refuse(MissingAccountNameText(), LineField::Code);

    // Exactly one of these ends up above zero when the tests below pass. An amount of 500 with
    // side 1 leaves debit at 0 and makes credit 500.
    qint64 debit = 0;
    qint64 credit = 0;
    if (rules.amounts == AmountEntry::OneAmountWithSide) {
        if (entry.amount.isZero())
            return refuse(MissingAmountText(), LineField::Amount);
        if (entry.amount.isNegative()) {
            auto v = refuse(NegativeAmountText(), LineField::Amount);
            v.selectAmount = true;
            return v;
        }
        if (entry.description.trimmed().isEmpty())
            return refuse(MissingDescriptionText(), LineField::Description);
        // A list with no current row reports -1, which lands here. Without this test the
        // assignment below would book every value other than 0 as credit.
        if (entry.side != 0 && entry.side != 1) {
            auto v = refuse(MissingSideText(), LineField::Side);
            v.sideToDebit = true;
            return v;
        }
        (entry.side == 0 ? debit : credit) = entry.amount.raw();
    } else {
        if (entry.debit.isNegative()) {
            auto v = refuse(NegativeAmountText(), LineField::Debit);
            v.resetDebit = true;
            return v;
        }
        if (entry.credit.isNegative()) {
            auto v = refuse(NegativeAmountText(), LineField::Credit);
            v.resetCredit = true;
            return v;
        }
        // Negative values were refused above, so two amounts that are not zero are two positive
        // ones. Both boxes are reset because the code cannot tell which one was meant.
        if (!entry.debit.isZero() && !entry.credit.isZero()) {
            auto v = refuse(OnlyOneSideText(), LineField::Debit);
            v.resetDebit = v.resetCredit = true;
            return v;
        }
        // A line without any amount would be refused by the server after the question; say it here.
        if (entry.debit.isZero() && entry.credit.isZero())
            return refuse(MissingAmountText(), LineField::Debit);
        if (entry.description.trimmed().isEmpty())
            return refuse(MissingDescriptionText(), LineField::Description);
        debit = entry.debit.raw();
        credit = entry.credit.raw();
    }

    // Must come before the limit tests. Take a limit of 1000 and a total of 900 that includes this
    // line's 200: raising the line to 300 is tested as 700 + 300 and passes, where 900 + 300 would
    // be refused. It also runs after the input tests, so a faulty entry causes no second query.
    takeOffEditedLine(db, rules.editedLineId, code, account);
    const bool pair = rules.amounts == AmountEntry::DebitAndCredit;
    // Only the side that receives the amount is tested, each against its own total and limit; the
    // two totals are never netted. The focus follows the boxes the form really has.
    if (debit > 0 && exceeds(account.debit, debit, account.debitLimit))
        return refuse(DebitLimitText(), pair ? LineField::Debit : LineField::Amount);
    if (credit > 0 && exceeds(account.credit, credit, account.creditLimit))
        return refuse(CreditLimitText(), pair ? LineField::Credit : LineField::Amount);
    // A default verdict has ok set to true, so the empty braces mean acceptance.
    return {};
}

} // namespace accounts
