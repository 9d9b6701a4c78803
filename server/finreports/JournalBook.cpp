#include "JournalBook.h"

#include "LedgerBooks.h"
#include "StatementRows.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/RowReader.h"

#include <QHash>
#include <QThread>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

struct JournalFilter {
    QString headers; // on the headers H
    QString lines;   // on the lines S; empty when the lines are not searched
    engine::Params params;

    QString where() const { return lines.isEmpty() ? headers : headers + u" AND "_s + lines; }
};

JournalFilter journalFilter(const JournalRequest& r, bool searched)
{
    JournalFilter f;
    f.headers = u"H.User_Date >= :From AND H.User_Date < :ToNext"_s;
    f.params.insert(u"From"_s, reportDayStart(r.from));
    f.params.insert(u"ToNext"_s, reportDayStart(r.to.addDays(1)));
    if (r.voucherState == 1)
        f.headers += u" AND H.Fiexd = 1"_s;
    else if (r.voucherState == 2)
        f.headers += u" AND H.Balance = 1"_s;
    QStringList lines;
    if (searched && !r.searchText.isEmpty()) {
        lines << u"lower(S.NOTE) LIKE lower(:SearchPattern) ESCAPE '!'"_s;
        f.params.insert(u"SearchPattern"_s, containsPattern(r.searchText));
    }
    if (searched && !r.searchPrice.isZero()) {
        lines << u"(S.BEDEH = :SearchPrice OR S.BESTAN = :SearchPrice)"_s;
        f.params.insert(u"SearchPrice"_s, r.searchPrice.raw());
    }
    f.lines = lines.join(u" AND "_s);
    return f;
}

// A voucher of the range and where its rows stand in its part's.
struct JournalVoucher {
    qint64 key = 0;
    qint64 number = 0;
    int day = -1; // in the range's days; -1 for none
    int part = 0;
    qsizetype first = 0;
    qsizetype count = 0;
};

// The vouchers of the range in key order. The condition on the key, true of every key, makes SQLite read
// them in that order from the covering index of key, dates, number and flags; it read them by date
// before, visiting every row.
std::vector<JournalVoucher> journalVouchers(engine::Connection& db, const BookTables& t,
                                            const JournalFilter& f, TextIndex& days)
{
    std::vector<JournalVoucher> vouchers;
    QByteArray held;
    const std::unique_ptr<engine::RowReader> heads = engine::readRows(db, uR"sql(
        SELECT H.A_Num, H.M_Num, H.User_FDate FROM )sql"_s + t.headers + uR"sql( H
        WHERE H.A_Num >= -2147483648 AND )sql"_s + f.headers + uR"sql(
        ORDER BY H.A_Num)sql"_s,
                                                                      f.params);
    while (heads->next()) {
        JournalVoucher v;
        v.key = heads->integer(0);
        v.number = heads->integer(1);
        if (!heads->isNull(2))
            v.day = days.indexOf(engine::textBytesOf(*heads, 2, held));
        vouchers.push_back(std::move(v));
    }
    return vouchers;
}

// How a summed journal's rows are made.
struct JournalShape {
    int prefixLength;                     // the account a line counts on: its code's first characters
    bool padded;                          // names between ten blanks on each side
    const QHash<QString, QString>* names; // the accounts' trimmed names
    const TextIndex* days;                // the vouchers' Solar dates
};

// A run of the vouchers, consecutive in key order, whose lines one reader gives; the part's rows, each
// voucher's together.
struct JournalPart {
    JournalVoucher* begin = nullptr;
    JournalVoucher* end = nullptr;
    std::unique_ptr<engine::RowReader> lines; // Num, Acc_Code, BEDEH, BESTAN of (at least) its vouchers
    QVector<engine::Row> rows;
};

// A part's lines summed per voucher, side and account, and made its rows. The values the rows share are
// the part's own: a string shared with another part's thread would count every copy of it on one
// counter between two cores.
void sumJournalPart(JournalPart& part, int partIndex, const JournalShape& shape)
{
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
        int voucher; // in the part
        int account; // in accounts
        qint64 debit = 0;
        qint64 creditSum = 0;
        bool credit = false;
    };
    const auto bySideAndCode = [&accounts](const Group& a, const Group& b) {
        if (a.credit != b.credit)
            return !a.credit;
        return a.account != b.account && accounts[a.account].code.compare(accounts[b.account].code) < 0;
    };
    // Every voucher's groups, a voucher's together, by side and code.
    std::vector<Group> groups;
    groups.reserve(size_t(part.end - part.begin) * 8);
    JournalVoucher* current = nullptr; // the voucher whose lines are read; none for lines not wanted
    qsizetype runStart = 0;
    bool split = false;
    const auto endRun = [&] {
        if (!current)
            return;
        std::sort(groups.begin() + runStart, groups.end(), bySideAndCode);
        if (current->count > 0)
            split = true;
        else
            current->first = runStart;
        current->count += qsizetype(groups.size()) - runStart;
    };
    bool any = false;
    qint64 key = 0;
    QByteArray held; // a code's bytes where the reader cannot lend them
    engine::RowReader& lines = *part.lines;
    while (lines.next()) {
        // A voucher's lines come together from both statements (the index leads with the voucher, the
        // join seeks a voucher's lines at once); should an engine part them, the runs are merged below.
        const qint64 lineVoucher = lines.integer(0);
        if (!any || lineVoucher != key) {
            endRun();
            any = true;
            key = lineVoucher;
            JournalVoucher* at = std::lower_bound(
                part.begin, part.end, key, [](const JournalVoucher& v, qint64 k) { return v.key < k; });
            current = at != part.end && at->key == key ? at : nullptr;
            runStart = qsizetype(groups.size());
        }
        if (!current)
            continue;
        const qint64 debit = lines.integer(2);
        const qint64 credit = lines.integer(3);
        const bool creditSide = !(debit > 0);
        const int codeNumber = codes.indexOf(engine::textBytesOf(lines, 1, held));
        if (codeNumber == int(accountOfCode.size())) {
            // Codes of one account share it: the groups compare accounts by their index.
            const QString code = QString::fromUtf8(codes.text(codeNumber));
            const QString summedOn = code.left(shape.prefixLength);
            auto at = accountAt.constFind(summedOn);
            if (at == accountAt.cend()) {
                const QString name = shape.names->value(summedOn);
                accounts.append(
                    {summedOn, QVariant(summedOn),
                     QVariant(shape.padded ? blanks + name + blanks : QString(name.data(), name.size()))});
                at = accountAt.insert(summedOn, int(accounts.size() - 1));
            }
            accountOfCode.push_back(*at);
        }
        const int account = accountOfCode[size_t(codeNumber)];
        auto g = std::find_if(groups.begin() + runStart, groups.end(),
                              [&](const Group& x) { return x.credit == creditSide && x.account == account; });
        if (g == groups.end()) {
            groups.push_back({int(current - part.begin), account, 0, 0, creditSide});
            g = groups.end() - 1;
        }
        g->debit += debit;
        g->creditSum += credit;
    }
    endRun();
    part.lines.reset();

    if (split) {
        // A voucher's runs gathered (the groups in key order) and its equal groups added together.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const Group& a, const Group& b) { return a.voucher < b.voucher; });
        std::vector<Group> merged;
        merged.reserve(groups.size());
        for (auto from = groups.begin(); from != groups.end();) {
            const auto to =
                std::find_if(from, groups.end(), [&](const Group& g) { return g.voucher != from->voucher; });
            std::sort(from, to, bySideAndCode);
            JournalVoucher& v = part.begin[from->voucher];
            v.first = qsizetype(merged.size());
            for (auto g = from; g != to; ++g) {
                if (qsizetype(merged.size()) > v.first && merged.back().credit == g->credit &&
                    merged.back().account == g->account) {
                    merged.back().debit += g->debit;
                    merged.back().creditSum += g->creditSum;
                } else {
                    merged.push_back(*g);
                }
            }
            v.count = qsizetype(merged.size()) - v.first;
            from = to;
        }
        groups = std::move(merged);
    }

    // The groups become the rows, in the same places. A year's dates repeat: each gets one string here.
    part.rows.reserve(qsizetype(groups.size()));
    std::vector<QVariant> days(size_t(shape.days->size()));
    const QVariant noDay(QMetaType::fromType<QString>());
    const QString notePrefix = u"نقل از سند شماره "_s;
    for (JournalVoucher* v = part.begin; v != part.end; ++v) {
        v->part = partIndex;
        if (v->count == 0)
            continue;
        if (v->day >= 0 && days[size_t(v->day)].isNull())
            days[size_t(v->day)] = QString::fromUtf8(shape.days->text(v->day));
        const QVariant& day = v->day >= 0 ? days[size_t(v->day)] : noDay;
        const QVariant number(qlonglong(v->number));
        const QVariant note(notePrefix + QString::number(v->number));
        for (qsizetype i = v->first; i < v->first + v->count; ++i) {
            const Group& g = groups[size_t(i)];
            // Each value copied into its place once: 800,000 rows a year.
            engine::Row row;
            row.reserve(7);
            const Account& account = accounts[g.account];
            row.emplaceBack(number);
            row.emplaceBack(day);
            row.emplaceBack(account.codeValue);
            row.emplaceBack(account.name);
            row.emplaceBack(note);
            row.emplaceBack(qlonglong(g.debit));
            row.emplaceBack(qlonglong(g.creditSum));
            part.rows.emplaceBack(std::move(row));
        }
    }
}

// At most how many parts a journal's lines are read in at once.
constexpr int kJournalParts = 4;

// The lines summed per voucher, side and account: the account a line counts on is the first
// `prefixLength` characters of its code (the whole code when it is shorter or the length negative);
// each row's description names its voucher. `padded`: the name stands between ten blanks on each side,
// as the general-level journal prints it.
//
// A year's journal sums a million lines; grouping them in the engine cost a sort of every line (several
// seconds on SQLite), and seeking each voucher's lines in turn cost more than reading them all. So the
// vouchers come first, then their lines in one walk of the covering index of voucher, code and amounts
// over the vouchers' key range, summed here a voucher at a time and written in voucher-number order. When
// the vouchers wanted are under half of those in their key range (a few of a wide range), each one's lines
// are sought instead. A line's side is the side of its amount (the lines' check: a debit line has a debit
// above 0 and no credit, a credit line the reverse).
//
// Many vouchers are read in parts of the key range at once, each part on a connection and thread of its
// own, when the engine gives readers that see exactly what the call's connection sees (on SQLite inside a
// procedure call, which holds the write lock); the parts' rows are then put in number order.
engine::ResultSet summedJournal(engine::Connection& db, const JournalRequest& r, int prefixLength,
                                bool padded, bool searched)
{
    const BookTables t = bookTables(r.sanadKind);
    const JournalFilter f = journalFilter(r, searched);
    engine::ResultSet out;
    out.columns = {u"M_Num"_s, u"User_Date"_s, u"Acc_Code"_s, u"Acc_Name"_s,
                   u"Note"_s,  u"Bedeh"_s,     u"Bestan"_s};
    TextIndex days;
    std::vector<JournalVoucher> vouchers = journalVouchers(db, t, f, days);
    if (vouchers.empty())
        return out;

    // The names of the accounts summed on, trimmed as the books show them; an account without a row (or
    // without a name) has an empty one.
    QHash<QString, QString> names;
    for (const engine::Row& row :
         db.query(uR"sql(SELECT Acc_Code, COALESCE(LTRIM(RTRIM(Acc_Name)), '') FROM Accounting_Code)sql"_s)
             .rows)
        names.insert(row[0].toString(), row[1].toString());
    const JournalShape shape{prefixLength, padded, &names, &days};

    const QString lineCondition = f.lines.isEmpty() ? QString() : u" AND "_s + f.lines;
    const QString walk = uR"sql(
        SELECT S.Num, S.Acc_Code, S.BEDEH, S.BESTAN FROM )sql"_s +
                         t.lines + uR"sql( S
        WHERE S.Num >= :Lo AND S.Num <= :Hi)sql"_s +
                         lineCondition;
    const auto rangeOf = [&](const JournalVoucher* first, const JournalVoucher* last) {
        engine::Params range = f.params;
        range.insert(u"Lo"_s, first->key);
        range.insert(u"Hi"_s, last->key);
        return range;
    };
    const engine::Params whole = rangeOf(&vouchers.front(), &vouchers.back());
    const qsizetype count = qsizetype(vouchers.size());
    // The vouchers in `n` parts of equal counts, consecutive in key order.
    const auto partsOf = [&](int n) {
        std::vector<JournalPart> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            out[size_t(i)].begin = vouchers.data() + count * i / n;
            out[size_t(i)].end = vouchers.data() + count * (i + 1) / n;
        }
        return out;
    };
    std::vector<JournalPart> parts;
    // The range holds no more vouchers than it has keys: when the wanted ones are half its keys (keys are
    // numbered one after another, so most often), they are half its vouchers without counting.
    const auto sought = [&] {
        if (count * 2 >= vouchers.back().key - vouchers.front().key + 1)
            return false;
        return count * 2 <
               db.scalar(u"SELECT COUNT(*) FROM "_s + t.headers + u" WHERE A_Num >= :Lo AND A_Num <= :Hi"_s,
                         whole)
                   .toLongLong();
    };
    if (sought()) {
        // The headers first, as a CROSS JOIN: SQLite keeps that join order.
        parts = partsOf(1);
        parts[0].lines = engine::readRows(db,
                                          uR"sql(
            SELECT S.Num, S.Acc_Code, S.BEDEH, S.BESTAN
            FROM )sql"_s + t.headers + u" H CROSS JOIN "_s +
                                              t.lines + uR"sql( S
            WHERE S.Num = H.A_Num AND )sql"_s +
                                              f.headers + lineCondition,
                                          f.params);
    } else {
        const int wanted =
            count >= r.parallelFrom ? std::clamp(QThread::idealThreadCount(), 1, kJournalParts) : 1;
        if (wanted > 1) {
            parts = partsOf(wanted);
            QVector<engine::Params> ranges;
            for (const JournalPart& part : parts)
                ranges << rangeOf(part.begin, part.end - 1);
            std::vector<std::unique_ptr<engine::RowReader>> readers =
                engine::readRowsInParallel(db, walk, ranges);
            if (readers.size() == parts.size())
                for (size_t i = 0; i < parts.size(); ++i)
                    parts[i].lines = std::move(readers[i]);
            else
                parts.clear();
        }
        if (parts.empty()) {
            parts = partsOf(1);
            parts[0].lines = engine::readRows(db, walk, whole);
        }
    }

    // Part 0 is read here, the others each on a thread of its own (here too when no thread can start).
    std::vector<std::exception_ptr> failures(parts.size());
    const auto sum = [&](size_t i) {
        try {
            sumJournalPart(parts[i], int(i), shape);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    size_t here = 1; // the first part not given a thread
    try {
        for (; here < parts.size(); ++here)
            threads.emplace_back(sum, here);
    } catch (const std::system_error&) {
    }
    sum(0);
    for (; here < parts.size(); ++here)
        sum(here);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);

    // The vouchers in number order, each one's rows moved out of its part.
    std::vector<const JournalVoucher*> byNumber;
    byNumber.reserve(vouchers.size());
    qsizetype rows = 0;
    for (const JournalVoucher& v : vouchers)
        if (v.count > 0) {
            byNumber.push_back(&v);
            rows += v.count;
        }
    std::sort(byNumber.begin(), byNumber.end(),
              [](const JournalVoucher* a, const JournalVoucher* b) { return a->number < b->number; });
    out.rows.reserve(rows);
    for (const JournalVoucher* v : byNumber) {
        QVector<engine::Row>& from = parts[size_t(v->part)].rows;
        for (qsizetype i = v->first; i < v->first + v->count; ++i)
            out.rows.emplaceBack(std::move(from[i]));
    }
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
        WHERE )sql"_s + f.where() +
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
                        f.where() + uR"sql(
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
