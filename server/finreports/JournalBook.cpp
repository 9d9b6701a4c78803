#include "JournalBook.h"

#include "LedgerBooks.h"
#include "StatementRows.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/RowReader.h"

#include <QHash>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

struct JournalFilter {
    QString where; // on the lines S and their headers H
    engine::Params params;
};

JournalFilter journalFilter(const JournalRequest& r, bool searched)
{
    JournalFilter f;
    f.where = u"H.User_Date >= :From AND H.User_Date < :ToNext"_s;
    f.params.insert(u"From"_s, reportDayStart(r.from));
    f.params.insert(u"ToNext"_s, reportDayStart(r.to.addDays(1)));
    if (r.voucherState == 1)
        f.where += u" AND H.Fiexd = 1"_s;
    else if (r.voucherState == 2)
        f.where += u" AND H.Balance = 1"_s;
    if (searched && !r.searchText.isEmpty()) {
        f.where += u" AND lower(S.NOTE) LIKE lower(:SearchPattern) ESCAPE '!'"_s;
        f.params.insert(u"SearchPattern"_s, containsPattern(r.searchText));
    }
    if (searched && !r.searchPrice.isZero()) {
        f.where += u" AND (S.BEDEH = :SearchPrice OR S.BESTAN = :SearchPrice)"_s;
        f.params.insert(u"SearchPrice"_s, r.searchPrice.raw());
    }
    return f;
}

// The lines summed per voucher, side and account: the account a line counts on is the first
// `prefixLength` characters of its code (the whole code when it is shorter or the length negative);
// each row's description names its voucher. `padded`: the name stands between ten blanks on each side,
// as the general-level journal prints it.
//
// The lines come in voucher order and are summed here, a voucher at a time: a year's journal sums a
// million lines, and grouping them in the engine cost a sort of every line (several seconds on SQLite),
// where the voucher order comes from the voucher-number index. A line's side is the side of its amount
// (the lines' check: a debit line has a debit above 0 and no credit, a credit line the reverse), so the
// lines are read from the covering index of voucher, code and amounts without visiting the rows.
engine::ResultSet summedJournal(engine::Connection& db, const JournalRequest& r, int prefixLength,
                                bool padded, bool searched)
{
    const BookTables t = bookTables(r.sanadKind);
    const JournalFilter f = journalFilter(r, searched);
    // The headers first, as a CROSS JOIN: SQLite keeps that join order and reads them by number. The lines
    // are read one at a time: a year is a million of them, too many to hold as rows of values first.
    const std::unique_ptr<engine::RowReader> lines = engine::readRows(db, uR"sql(
        SELECT H.M_Num, H.User_FDate AS User_Date, S.Acc_Code, S.BEDEH, S.BESTAN
        FROM )sql"_s + t.headers + u" H CROSS JOIN "_s + t.lines + uR"sql( S
        WHERE S.Num = H.A_Num AND )sql"_s + f.where + uR"sql(
        ORDER BY H.M_Num)sql"_s,
                                                                      f.params);

    // The names of the accounts summed on, trimmed as the books show them; an account without a row (or
    // without a name) has an empty one.
    QHash<QString, QString> names;
    for (const engine::Row& row :
         db.query(uR"sql(SELECT Acc_Code, COALESCE(LTRIM(RTRIM(Acc_Name)), '') FROM Accounting_Code)sql"_s)
             .rows)
        names.insert(row[0].toString(), row[1].toString());
    const QString blanks = u"          "_s;
    // An account summed on, with the values every row of it carries, shared.
    struct Account {
        QString code;
        QVariant codeValue;
        QVariant name;
    };
    QVector<Account> accounts;
    TextIndex codes;                // a line's code, found by its bytes
    std::vector<int> accountOfCode; // a code's number -> the account it counts on
    QHash<QString, int> accountAt;  // an account -> its place in accounts

    struct Group {
        bool credit;
        int account; // in accounts
        qint64 debit = 0;
        qint64 creditSum = 0;
    };
    engine::ResultSet out;
    out.columns = {u"M_Num"_s, u"User_Date"_s, u"Acc_Code"_s, u"Acc_Name"_s,
                   u"Note"_s,  u"Bedeh"_s,     u"Bestan"_s};
    std::vector<Group> groups;
    const QString notePrefix = u"نقل از سند شماره "_s;
    QVariant voucher;
    QVariant day;
    qint64 number = 0;
    // A voucher's groups become its rows, by side and code.
    const auto flush = [&] {
        std::sort(groups.begin(), groups.end(), [&accounts](const Group& a, const Group& b) {
            if (a.credit != b.credit)
                return !a.credit;
            return a.account != b.account && accounts[a.account].code.compare(accounts[b.account].code) < 0;
        });
        const QVariant note(notePrefix + QString::number(number));
        for (const Group& g : groups) {
            // Each value copied into its place once: 800,000 rows a year.
            engine::Row row;
            row.reserve(7);
            const Account& account = accounts[g.account];
            row.emplaceBack(voucher);
            row.emplaceBack(day);
            row.emplaceBack(account.codeValue);
            row.emplaceBack(account.name);
            row.emplaceBack(note);
            row.emplaceBack(qlonglong(g.debit));
            row.emplaceBack(qlonglong(g.creditSum));
            out.rows.emplaceBack(std::move(row));
        }
        groups.clear();
    };
    bool any = false;
    QByteArray held; // a code's bytes where the reader cannot lend them
    while (lines->next()) {
        // One voucher's lines are adjacent, the voucher number being unique.
        const qint64 lineVoucher = lines->integer(0);
        if (!any || lineVoucher != number) {
            if (any)
                flush();
            any = true;
            number = lineVoucher;
            voucher = lines->take(0);
            day = lines->take(1);
        }
        const qint64 debit = lines->integer(3);
        const qint64 credit = lines->integer(4);
        const bool creditSide = !(debit > 0);
        const int codeNumber = codes.indexOf(engine::textBytesOf(*lines, 2, held));
        if (codeNumber == int(accountOfCode.size())) {
            // Codes of one account share it: the groups compare accounts by their index.
            const QString code = QString::fromUtf8(codes.text(codeNumber));
            const QString summedOn = code.left(prefixLength);
            auto at = accountAt.constFind(summedOn);
            if (at == accountAt.cend()) {
                const QString name = names.value(summedOn);
                accounts.append({summedOn, QVariant(summedOn),
                                 padded ? QVariant(blanks + name + blanks) : QVariant(name)});
                at = accountAt.insert(summedOn, int(accounts.size() - 1));
            }
            accountOfCode.push_back(*at);
        }
        const int account = accountOfCode[size_t(codeNumber)];
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.credit == creditSide && x.account == account; });
        if (g == groups.end()) {
            groups.push_back({creditSide, account});
            g = groups.end() - 1;
        }
        g->debit += debit;
        g->creditSum += credit;
    }
    if (any)
        flush();
    return out;
}

engine::ResultSet everyLine(engine::Connection& db, const JournalRequest& r)
{
    const BookTables t = bookTables(r.sanadKind);
    const JournalFilter f = journalFilter(r, true);
    return db.query(uR"sql(
        SELECT H.M_Num, H.User_FDate AS User_Date, S.Acc_Code, LTRIM(RTRIM(A.Acc_Name)) AS Acc_Name,
               S.NOTE AS Note, S.BEDEH AS Bedeh, S.BESTAN AS Bestan
        FROM )sql"_s + t.lines +
                        u" S JOIN "_s + t.headers + uR"sql( H ON H.A_Num = S.Num
        LEFT JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
        WHERE )sql"_s + f.where +
                        uR"sql(
        ORDER BY H.M_Num, S.Type, S.Acc_Code, S.ID)sql"_s,
                    f.params);
}

// The standard layout of the finalised vouchers of the range: the general rows carry the side's sums in
// Bedeh/Bestan, the subsidiary and detail rows theirs in Moein/Tafzil, so the columns' totals are the
// vouchers' totals. Names are indented four blanks per level below the general.
engine::ResultSet standardJournal(engine::Connection& db, const JournalRequest& r)
{
    JournalRequest all = r;
    all.voucherState = 0;
    const JournalFilter f = journalFilter(all, false);
    return db.query(uR"sql(
        SELECT H.M_Num, H.User_FDate AS User_Date, E.Acc_Code,
               CASE A.Acc_Level WHEN 3 THEN '    ' WHEN 4 THEN '        ' ELSE '' END
                   || COALESCE(LTRIM(RTRIM(A.Acc_Name)), '') AS Acc_Name,
               E.NOTE AS Note, E.BEDEH AS Bedeh, E.BESTAN AS Bestan, E.Moein, E.Tafzil, A.Acc_Level
        FROM EsSanad E JOIN HeadS H ON H.A_Num = E.Num
        JOIN Accounting_Code A ON A.Acc_Code = E.Acc_Code
        WHERE H.Fiexd = 1 AND )sql"_s +
                        f.where + uR"sql(
        ORDER BY H.M_Num, E.RADIF)sql"_s,
                    f.params);
}

} // namespace

engine::ResultSet journalRows(engine::Connection& db, const JournalRequest& request)
{
    const QString kind = request.kind.trimmed().toLower();
    if (kind == u"a"_s)
        return everyLine(db, request);
    if (kind == u"e"_s)
        return standardJournal(db, request);
    if (kind == u"t"_s)
        return summedJournal(db, request, -1, false, true);
    const accounts::LevelLengths lengths = accounts::readLevelLengths(db);
    const int level = kind == u"k"_s ? 2 : 3;
    return summedJournal(db, request, lengths.of(level), kind == u"k"_s, false);
}

void registerJournalBook()
{
    engine::procedures().add(u"usp_RepRozname"_s, [](engine::ProcedureContext& ctx) {
        JournalRequest r;
        r.kind = engine::args::text(ctx, u"Kind"_s).toLower();
        if (!QStringList{u"k"_s, u"m"_s, u"t"_s, u"e"_s, u"a"_s}.contains(r.kind))
            ctx.fail(JournalKindRefused);
        r.from = reportDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
        r.to = reportDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
        r.voucherState = r.kind == u"e"_s ? 0 : ctx.param(u"S_Kind"_s).toInt();
        r.searchText = engine::args::text(ctx, u"Search_Text"_s);
        r.searchPrice = Currency::fromRaw(engine::args::money(ctx, u"Search_Price"_s));
        r.sanadKind = ctx.hasParam(u"S_Type"_s) ? ctx.param(u"S_Type"_s).toInt() : 1;
        ctx.addResultSet(journalRows(ctx.db, r));
        return int(JournalComputed);
    });
}

} // namespace server::finreports
