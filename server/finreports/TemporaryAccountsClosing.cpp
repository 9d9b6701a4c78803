/*
 * Closes the temporary accounts into the summary account and carries the result on, as one
 * voucher. The procedure first runs its checks on the books, then builds the voucher's lines in
 * memory, and writes nothing until that list is complete. Sums cover lines dated before one shared
 * exclusive bound, and amounts travel as debit less credit until addClosingLine turns the sign
 * into a side. Posting then goes through other procedures in a fixed order: header, lines,
 * Sodore_Sanad, and last the note and the Special_Voucher row. A negative answer from any of them
 * is passed on through ctx.fail.
 */
#include "TemporaryAccountsClosing.h"

#include "TrialBalance.h"

#include "base/SolarDate.h"
#include "server/accounts/AccountPickerLists.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/engine/ProcedureArgs.h"
#include "server/stock/StockValuation.h"

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The name of the :End parameter in the queries below, which must change together with them. Its
// value is the midnight after the closing date, so it is compared with < and >=.
const QString kClosingDateEnd = u"End"_s;

// A NULL setting comes back as empty text, which postableAccount refuses without a lookup.
QString settingAccount(engine::Connection& db, const QString& sql)
{
    return db.scalar(sql).toString().trimmed();
}

bool postableAccount(engine::Connection& db, const QString& code)
{
    return !code.isEmpty() && accounts::isPostable(db, code);
}

// Debit less credit of an account's lines up to the closing date.
qint64 closingNet(engine::Connection& db, const QString& code, const engine::Params& end)
{
    // The copy keeps the caller's bound reusable for further accounts. The code is matched whole,
    // so lines on longer codes that begin with it are not counted.
    engine::Params p = end;
    p.insert(u"Acc"_s, code);
    return db
        .scalar(uR"sql(
        SELECT COALESCE(SUM(S.BEDEH - S.BESTAN), 0) FROM Sanad S INNER JOIN HeadS H ON H.A_Num = S.Num
        WHERE S.Acc_Code = :Acc AND H.User_Date < :End)sql"_s,
                p)
        .toLongLong();
}

// The sign chooses the side and the amount is stored positive: 300 becomes a debit of 300, -300 a
// credit of 300.
void addClosingLine(QVector<accounts::PostingLine>& lines, const QString& code, qint64 debitLessCredit,
                    const QString& note)
{
    // Skipping zeros lets callers pass any balance unchecked, and keeps the list empty when there
    // is nothing to close.
    if (debitLessCredit == 0)
        return;
    lines << accounts::PostingLine{code, debitLessCredit < 0, std::abs(debitLessCredit), note};
}

int Sodore_Sanad_CloseTmpAcc(engine::ProcedureContext& ctx)
{
    // A missing or unreadable date closes up to today.
    const QDate day = trialBalanceDateParam(ctx, u"Close_Sanad_Date"_s, QDate::currentDate());
    // A date-time below the next day's midnight is on the day, whatever separator it was stored with.
    const engine::Params end{{kClosingDateEnd, day.addDays(1).toString(u"yyyy-MM-dd"_s)}};
    ctx.setOutput(u"NuSanad"_s, 0);

    // Headers without lines do not block the closing, since they add nothing to any sum.
    if (engine::args::countRows(ctx.db, uR"sql(
            SELECT COUNT(*) FROM HeadS H WHERE H.Fiexd = 0
            AND EXISTS (SELECT 1 FROM Sanad S WHERE S.Num = H.A_Num))sql"_s,
                                {}) > 0)
        ctx.fail(TemporaryClosingOpenVoucher);
    // Vouchers of the closing date itself are allowed. Once this passes, no dated voucher lies
    // outside the sums bounded by :End.
    if (engine::args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM HeadS WHERE User_Date >= :End)sql"_s,
                                end) > 0)
        ctx.fail(TemporaryClosingLaterVoucher);
    const QString summary =
        settingAccount(ctx.db, uR"sql(SELECT AccCodeLAP FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s);
    if (!postableAccount(ctx.db, summary))
        ctx.fail(TemporaryClosingNoSummary);
    // The summary must start at zero, because the lines built below cancel out on it and would
    // leave an earlier balance standing.
    if (closingNet(ctx.db, summary, end) != 0)
        ctx.fail(TemporaryClosingSummaryBalance);
    // An aggregate without GROUP BY answers one row even over empty books, so rows[0] exists and
    // the totals compare as 0 and 0.
    const engine::ResultSet totals = ctx.db.query(uR"sql(
        SELECT COALESCE(SUM(S.BEDEH), 0), COALESCE(SUM(S.BESTAN), 0) FROM Sanad S
        INNER JOIN HeadS H ON H.A_Num = S.Num WHERE H.User_Date < :End)sql"_s,
                                                  end);
    if (totals.rows[0][0].toLongLong() != totals.rows[0][1].toLongLong())
        ctx.fail(TemporaryClosingUnbalanced);
    const QString retained =
        settingAccount(ctx.db, uR"sql(SELECT Acc_NotDivideSood FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s);
    if (!postableAccount(ctx.db, retained))
        ctx.fail(TemporaryClosingNoRetained);

    // The temporary accounts' balances, posted account by account, with their group's nature.
    const engine::ResultSet balances = ctx.db.query(uR"sql(
        SELECT S.Acc_Code, G.Acc_Code AS Grp, G.Status, SUM(S.BEDEH - S.BESTAN) AS Net
        FROM Sanad S INNER JOIN HeadS H ON H.A_Num = S.Num
        INNER JOIN Accounting_Code G ON G.Acc_Level = 1 AND G.Acc_Code = SUBSTR(S.Acc_Code, 1, LENGTH(G.Acc_Code))
        WHERE H.User_Date < :End AND G.Acc_Type = 2
        GROUP BY S.Acc_Code, G.Acc_Code, G.Status ORDER BY S.Acc_Code)sql"_s,
                                                    end);
    // Group code to its nature and net balance. A new entry starts at zero, so the accounts of a
    // group can be added as they come.
    QHash<QString, std::pair<QChar, qint64>> groups;
    for (const auto& row : balances.rows) {
        auto& g = groups[row.value(1).toString()];
        const QString status = row.value(2).toString().trimmed();
        // An empty status counts as '0', which the test below treats like everything other than
        // '1': the net may not be negative.
        g.first = status.isEmpty() ? u'0' : status.front();
        g.second += row.value(3).toLongLong();
    }
    // The nature is tested on the group's total, not per account: in a group of status 1, accounts
    // at -500 and 100 give -400 and pass, while a total of 100 is refused.
    for (const auto& g : groups)
        if ((g.first == u'1' && g.second > 0) || (g.first != u'1' && g.second < 0))
            ctx.fail(TemporaryClosingAgainstNature);

    QVector<accounts::PostingLine> lines;
    const QString solarDay = DateToSolarStr(day);
    const QString note = u"بستن حسابهاي موقت تا تاريخ %1"_s.arg(solarDay);
    if (accounts::accountingKind(ctx.db, ctx.db.database()) == 1) {
        qint64 stockValue = 0;
        for (const stock::StockValue& v :
             stock::stockValueAt(ctx.db, solarDay, stock::companyValuationMethod(ctx.db)))
            stockValue += v.value;
        const QString stockAccount = settingAccount(
            ctx.db, uR"sql(SELECT Acc_Mojodi_begin_year FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s);
        // Positive when the stock is worth more than the books show: a value of 900 against a
        // balance of 700 debits the stock account with 200. Without an account the whole value
        // counts as change.
        const qint64 change =
            stockValue - (stockAccount.isEmpty() ? 0 : closingNet(ctx.db, stockAccount, end));
        // The account is checked only when there is a change to post, so a company with no stock
        // and no stock account can still close.
        if (change != 0) {
            if (!postableAccount(ctx.db, stockAccount))
                ctx.fail(TemporaryClosingNoStockAccount);
            addClosingLine(lines, stockAccount, change, note);
        }
    }
    // Posting the opposite of the net brings the account to zero. Accounts already at zero are in
    // the result too and add no line.
    for (const auto& row : balances.rows) {
        const qint64 net = row.value(3).toLongLong();
        addClosingLine(lines, row.value(0).toString(), -net, note);
    }
    if (lines.isEmpty())
        ctx.fail(TemporaryClosingNothing);
    // The summary takes each closed side whole, then hands its result on to undistributed profit.
    qint64 summaryDebit = 0, summaryCredit = 0;
    // Must run before the summary's own lines are appended, or they would be counted as well. With
    // an expense of 300 credited and an income of 500 debited, summaryDebit is 300 and
    // summaryCredit 500.
    for (const auto& l : lines)
        (l.credit ? summaryDebit : summaryCredit) += l.amount;
    addClosingLine(lines, summary, summaryDebit, note);
    addClosingLine(lines, summary, -summaryCredit, note);
    // Continuing with 300 and 500: the summary is debited 200 and the retained account credited
    // 200, so the summary has 500 on both sides. An even result adds neither line.
    addClosingLine(lines, summary, -(summaryDebit - summaryCredit), note);
    addClosingLine(lines, retained, summaryDebit - summaryCredit, note);

    const engine::ProcResult head = ctx.db.call(
        u"New_Heads"_s, {{u"Sg_NuSanad"_s, 0}, {u"Sg_Date_Sanad"_s, QDateTime(day, QTime(0, 0))}});
    if (head.returnValue < 0)
        ctx.fail(head.returnValue);
    const qint64 aNum = head.returnValue;
    for (const accounts::PostingLine& line : lines) {
        const engine::ProcResult r = ctx.db.call(u"N_Sanad_Record"_s, {{u"Num"_s, aNum},
                                                                       {u"Acc_Code"_s, line.accCode},
                                                                       {u"Type"_s, line.credit ? 1 : 0},
                                                                       {u"price"_s, line.amount},
                                                                       {u"NOTE"_s, line.note},
                                                                       {u"message"_s, 0}});
        if (r.returnValue < 0)
            ctx.fail(r.returnValue);
    }
    // New_Heads answers the A_Num key, while Sodore_Sanad and the caller's NuSanad go by M_Num, so
    // that number is read back here.
    const qint64 mNum =
        ctx.db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, aNum}}).toLongLong();
    const engine::ProcResult fixed = ctx.db.call(u"Sodore_Sanad"_s, {{u"M_Num"_s, mNum}});
    if (fixed.returnValue < 0)
        ctx.fail(fixed.returnValue);
    ctx.db.exec(uR"sql(UPDATE HeadS SET Note = :Note WHERE A_Num = :A)sql"_s,
                {{u"Note"_s, note}, {u"A"_s, aNum}});
    // trialBalanceSums finds closing vouchers by this S_Type. Without the row, a trial balance
    // that leaves them out would still count this one, and the temporary accounts would show as
    // emptied.
    ctx.db.exec(uR"sql(
        INSERT INTO Special_Voucher (A_Num, M_Num, S_Date, S_Desc, S_Type, S_Type_Kind)
        VALUES (:A, :M, :D, :Desc, 'CloseAcc', 'tmp'))sql"_s,
                {{u"A"_s, aNum},
                 {u"M"_s, mNum},
                 {u"D"_s, day.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s},
                 {u"Desc"_s, note}});
    ctx.setOutput(u"NuSanad"_s, mNum);
    return TemporaryClosed;
}

} // namespace

void registerTemporaryAccountsClosing()
{
    // A closed year's balances were carried forward: the guard refuses with -50 before anything is read.
    accounts::addVoucherProcedure(u"Sodore_Sanad_CloseTmpAcc"_s, Sodore_Sanad_CloseTmpAcc);
}

} // namespace server::finreports
