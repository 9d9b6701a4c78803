#include "LedgerBooks.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/RowReader.h"
#include "server/engine/SchemaRegistry.h"

#include <stdexcept>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// A book reads an account's lines by the code index, then its vouchers by key: both covering, so neither
// the lines nor the headers are visited for the totals. The statements write the lines first as a CROSS
// JOIN, which SQLite keeps as the join order: its statistics otherwise prefer the headers' date index and
// probe every voucher of the range (about twice as slow over a year).
const char* const kLedgerBookIndexes = R"sql(
CREATE INDEX IF NOT EXISTS IX_Book_Sanad2_Acc ON Sanad2 (Acc_Code, Num, Type, BEDEH, BESTAN, ID);
CREATE INDEX IF NOT EXISTS IX_Book_HeadS ON HeadS (A_Num, User_Date, M_Num, Fiexd, Balance, User_FDate);
CREATE INDEX IF NOT EXISTS IX_Book_HeadS2 ON HeadS2 (A_Num, User_Date, M_Num, Fiexd, Balance, User_FDate);
)sql";

// The main vouchers' lines by account, one index per engine. SQLite keeps an account's rows together and
// reads the description from them. On PostgreSQL the books read every column they show from the index (an
// index-only scan) instead of visiting each line's row for its description: a year's subsidiary book of
// 100,000 lines took its statement from about 230 to 140 ms. It takes the place of SQLite's index rather
// than coming beside it, so writing a line costs no more than before; the mark is left out of it, so
// marking a line never has to touch it when its page has room.
const char* const kSqliteBookIndex = R"sql(
CREATE INDEX IF NOT EXISTS IX_Book_Sanad_Acc ON Sanad (Acc_Code, Num, Type, BEDEH, BESTAN, ID);
)sql";
const char* const kPostgresBookIndex = R"sql(
CREATE INDEX IF NOT EXISTS IX_Book_Sanad_Cover ON Sanad (Acc_Code, Num) INCLUDE (Type, BEDEH, BESTAN, ID, NOTE, tarikh);
)sql";

// The next code of the same length ("1001" gives "1002"), empty when every digit is 9: then no code of
// digits sorts above the code's own range and none is needed. Codes of digits order the same way in every
// collation, so the range runs on the code index, with no function on the lines.
QString nextCodeOfLength(const QString& code)
{
    QString next = code;
    for (qsizetype i = next.size() - 1; i >= 0; --i) {
        if (next[i] != u'9') {
            next[i] = QChar(next[i].unicode() + 1);
            return next;
        }
        next[i] = u'0';
    }
    return {};
}

struct LedgerConditions {
    QString lines;   // the lines under the code: a condition on S.Acc_Code
    QString headers; // HeadS or HeadS2
    QString table;   // Sanad or Sanad2
    QString state;   // the voucher state on H
    engine::Params params;
};

LedgerConditions ledgerConditions(const LedgerBookRequest& r)
{
    LedgerConditions c;
    const BookTables t = bookTables(r.sanadKind);
    c.table = t.lines;
    c.headers = t.headers;
    if (r.level >= 4) {
        c.lines = u"S.Acc_Code = :CodeFrom"_s;
    } else {
        c.lines = u"S.Acc_Code >= :CodeFrom"_s;
        const QString next = nextCodeOfLength(r.code);
        if (!next.isEmpty()) {
            c.lines += u" AND S.Acc_Code < :CodeTo"_s;
            c.params.insert(u"CodeTo"_s, next);
        }
    }
    c.params.insert(u"CodeFrom"_s, r.code);
    if (r.voucherState == 1)
        c.state = u" AND H.Fiexd = 1"_s;
    else if (r.voucherState == 2)
        c.state = u" AND H.Balance = 1"_s;
    c.params.insert(u"From"_s, reportDayStart(r.from));
    c.params.insert(u"ToNext"_s, reportDayStart(r.to.addDays(1)));
    return c;
}

// PostgreSQL walks an account's lines in the book index's order and meets their vouchers in the same
// order (a merge with the headers' index), with no sort. The planner prices each line's row as a read of
// its own, since the code column's order tells nothing of where rows lie; but an account's lines are
// written in posting order, so the walk reads the table page after page, a page read once for all of its
// lines. At the server's default price it hashed every header in the year and sorted the lines instead
// (in files, at the default memory), a third slower. The price a page costs when it is in memory,
// as a year's pages are.
constexpr const char* kBookPagePrice = "1.1";

// A range of codes has no index that gives its lines in voucher order (each code's lines are, not the
// range's), so PostgreSQL hashes the year's headers and probes them with the lines in the code index's
// order. Its first row then comes as soon as the headers are hashed, and the rows can be read in batches
// while the server goes on; but at the server's default memory (4 MB) a year of 100,000 headers (8 MB of
// hash) was split in two, half the lines written to a file and joined only after the last (290 against
// 115 ms for the statement). The memory the statement may take, at least: a hash table takes only what it
// fills, so a small year costs no more.
constexpr const char* kBookHashMemory = "64MB";

LedgerBookRequest requestOf(const engine::ProcedureContext& ctx, int level)
{
    LedgerBookRequest r;
    r.level = level;
    r.code = engine::args::text(ctx, u"Acc_Code"_s);
    r.from = reportDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
    r.to = reportDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    r.voucherState = ctx.param(u"S_Kind"_s).toInt();
    r.searchText = engine::args::text(ctx, u"Search_Text"_s);
    r.searchPrice = Currency::fromRaw(engine::args::money(ctx, u"Search_Price"_s));
    r.sanadKind = ctx.hasParam(u"S_Type"_s) ? ctx.param(u"S_Type"_s).toInt() : 1;
    r.withClosingVoucher =
        !ctx.hasParam(u"WithCloseVoucher"_s) || ctx.param(u"WithCloseVoucher"_s).toInt() != 0;
    if (level >= 4 && ctx.hasParam(u"VerifyKind"_s) && !ctx.param(u"VerifyKind"_s).isNull())
        r.verifyKind = ctx.param(u"VerifyKind"_s).toInt();
    return r;
}

} // namespace

BookReadPlan::BookReadPlan(engine::Connection& db, bool codeRange) : m_db(db)
{
    if (db.dialect().kind() != engine::EngineKind::Postgres || !db.inTransaction())
        return;
    // The settings as they were and the book's in one statement: its values are read left to right.
    const QString memory = codeRange ? uR"sql(,
               current_setting('work_mem'),
               CASE WHEN pg_size_bytes(current_setting('work_mem')) < pg_size_bytes(:Memory)
                    THEN set_config('work_mem', :Memory, true) END)sql"_s
                                     : QString();
    engine::Params p{{u"Price"_s, QString::fromLatin1(kBookPagePrice)}};
    if (codeRange)
        p.insert(u"Memory"_s, QString::fromLatin1(kBookHashMemory));
    const engine::ResultSet before = db.query(uR"sql(
        SELECT current_setting('random_page_cost'), set_config('random_page_cost', :Price, true))sql"_s +
                                                  memory,
                                              p);
    m_pagePrice = before.rows.at(0).at(0).toString();
    if (codeRange)
        m_memory = before.rows.at(0).at(2).toString();
}

void BookReadPlan::restore()
{
    if (m_pagePrice.isEmpty())
        return;
    const QString price = std::exchange(m_pagePrice, QString());
    const QString memory = std::exchange(m_memory, QString());
    if (memory.isEmpty()) {
        m_db.scalar(uR"sql(SELECT set_config('random_page_cost', :Price, true))sql"_s, {{u"Price"_s, price}});
        return;
    }
    m_db.query(
        uR"sql(SELECT set_config('random_page_cost', :Price, true), set_config('work_mem', :Memory, true))sql"_s,
        {{u"Price"_s, price}, {u"Memory"_s, memory}});
}

BookReadPlan::~BookReadPlan()
{
    try {
        restore();
    } catch (...) {
        // A failed statement has ended the transaction's work; its setting goes with it.
    }
}

BookTables bookTables(int sanadKind)
{
    if (sanadKind == 1)
        return {u"Sanad"_s, u"HeadS"_s};
    return {u"Sanad2"_s, u"HeadS2"_s};
}

QString reportDayStart(const QDate& day)
{
    return day.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
}

QDate reportDateParam(const engine::ProcedureContext& ctx, const QString& name, const QDate& fallback)
{
    const QVariant v = ctx.param(name);
    if (v.isNull())
        return fallback;
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    const QDate d = QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
    return d.isValid() ? d : fallback;
}

bool isLedgerCode(const accounts::LevelLengths& lengths, int level, const QString& code)
{
    if (level < 1 || level > 4 || lengths.of(level) <= 0 || code.size() != lengths.of(level))
        return false;
    for (const QChar ch : code)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

QStringList ledgerLineColumns(int level)
{
    QStringList columns{u"M_Num"_s,   u"A_Num"_s,    u"ShDate"_s, u"Acc_Code"_s, u"Type"_s,
                        u"S_Bedeh"_s, u"S_Bestan"_s, u"NOTE"_s,   u"RID"_s,      u"SignedBalance"_s};
    if (level >= 4)
        columns << u"RecVerify"_s << u"SRecID"_s;
    columns << u"Mandeh"_s << u"Tash"_s;
    return columns;
}

QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar ch : text) {
        if (ch == u'!' || ch == u'%' || ch == u'_')
            escaped += u'!';
        escaped += ch;
    }
    return u"%"_s + escaped + u"%"_s;
}

LedgerBook ledgerBook(engine::Connection& db, const LedgerBookRequest& request)
{
    // One pass over the account's lines up to the end of the range gives the lines and both totals: the
    // opening counts every line before the start (the closing voucher always), the period the range's
    // lines without the closing voucher unless asked for, never searched; the lines are the period's that
    // the search keeps. The description is read only for the range's lines.
    LedgerConditions c = ledgerConditions(request);
    // Only the columns a request needs: a year's book reads every one of them on every line.
    const QString closing = request.withClosingVoucher
                                ? QString()
                                : u", CASE WHEN H.A_Num IN (SELECT SV.A_Num FROM Special_Voucher SV "
                                  u"WHERE SV.S_Type = 'CloseAcc') THEN 1 ELSE 0 END AS IsClosing"_s;
    QString search;
    if (!request.searchText.isEmpty()) {
        // ASCII letters match in either case on both engines.
        search += u" AND lower(S.NOTE) LIKE lower(:SearchPattern) ESCAPE '!'"_s;
        c.params.insert(u"SearchPattern"_s, containsPattern(request.searchText));
    }
    if (!request.searchPrice.isZero()) {
        search += u" AND (S.BEDEH = :SearchPrice OR S.BESTAN = :SearchPrice)"_s;
        c.params.insert(u"SearchPrice"_s, request.searchPrice.raw());
    }
    // The detail book carries each line's reconciliation mark and key; only the main vouchers' lines
    // have a mark, a grade-2 line counts as unmarked. The marks choose lines as the search does.
    QString marks;
    // The date a line counts on: the voucher's, or the line's own (the voucher's where it has none).
    const QString day = request.byLineDate ? u"COALESCE(S.tarikh, H.User_Date)"_s : u"H.User_Date"_s;
    const QString lineId = request.level >= 4 ? u"SRecID"_s : u"LineId"_s;
    if (request.level >= 4) {
        const QString mark = request.sanadKind == 1 ? u"S.RecVerify"_s : u"0"_s;
        marks = u"CASE WHEN "_s + day + u" >= :From THEN "_s + mark + u" END AS RecVerify,"_s;
        if (request.verifyKind == VerifyMarked || request.verifyKind == VerifyUnmarked) {
            search += u" AND "_s + mark + u" = :VerifyMark"_s;
            c.params.insert(u"VerifyMark"_s, request.verifyKind == VerifyMarked ? 1 : 0);
        }
    }
    const QString matchesColumn = search.isEmpty() ? QString()
                                                   : u", CASE WHEN "_s + day + u" >= :From"_s + search +
                                                         u" THEN 1 ELSE 0 END AS Matches"_s;
    // The answer's order is made here from each line's keys (its day, voucher number and key, unique), so
    // the statement's order is only the reading's. In the book index's order the lines' rows and their
    // vouchers are read in posting order: without it SQLite took the smaller index of code and amounts,
    // and over amounts that differ read the rows in the amounts' order, a page per line; PostgreSQL meets
    // an account's vouchers in the same order (a merge with the headers' index). A range of codes on
    // PostgreSQL is read in no order: the range's lines are in voucher order only code by code, so asking
    // for it cost a sort of every line after the join, and no row came before the last was joined.
    const bool codeRange = request.level < 4;
    const bool inBookOrder = !codeRange || db.dialect().kind() != engine::EngineKind::Postgres;
    // The day expression is one of the two above, never user text.
    const QString sql = uR"sql(
        SELECT H.M_Num, H.A_Num, H.User_FDate AS ShDate, S.Acc_Code, S.Type, S.BEDEH AS S_Bedeh,
               S.BESTAN AS S_Bestan, CASE WHEN %1 >= :From THEN S.NOTE END AS NOTE,
               %1 AS LineDay, S.ID AS )sql"_s.arg(day) +
                        lineId + u", "_s + marks + uR"sql(
               CASE WHEN %1 >= :From THEN 1 ELSE 0 END AS InRange)sql"_s.arg(day) +
                        closing + matchesColumn + uR"sql(
        FROM )sql"_s + c.table +
                        uR"sql( S CROSS JOIN )sql"_s + c.headers + uR"sql( H
        WHERE H.A_Num = S.Num AND )sql"_s +
                        c.lines + uR"sql( AND %1 < :ToNext)sql"_s.arg(day) + c.state +
                        (inBookOrder ? u"\n        ORDER BY S.Acc_Code, S.Num"_s : QString());
    // The lines are read one at a time and each line of the answer becomes its row at the answer's width
    // straight away: a year's book is 100,000 rows, and making, copying and freeing a row of the statement's
    // values per line as well cost more than the statement. A book on PostgreSQL comes in batches, the
    // server joining the next (an account's along the book index, a range's against the hashed headers)
    // while this places the last, instead of the whole answer before the first.
    BookReadPlan plan(db, codeRange);
    const std::unique_ptr<engine::RowReader> read =
        engine::readRows(db, sql, c.params, engine::RowFetch::Streamed);
    const auto indexOf = [&read](const QString& name) {
        const int i = read->columnIndex(name);
        if (i < 0)
            throw std::invalid_argument("ledger book column missing: " + name.toStdString());
        return i;
    };
    const int debit = indexOf(u"S_Bedeh"_s);
    const int credit = indexOf(u"S_Bestan"_s);
    const int inRange = indexOf(u"InRange"_s);
    const int isClosing = read->columnIndex(u"IsClosing"_s);
    const int matches = read->columnIndex(u"Matches"_s);
    const int lineDay = indexOf(u"LineDay"_s);
    const int number = indexOf(u"M_Num"_s);
    const int key = indexOf(lineId);

    // The books read their lines by position: the line's own columns first, the balance after them.
    const QStringList columns = ledgerLineColumns(request.level);
    StatementCells cells;
    QVector<int> source; // the statement's column of each answer column; -1 for the walk's
    for (int i = 0; i < columns.size(); ++i) {
        const QString& name = columns[i];
        source << -1;
        if (name == u"RID"_s)
            cells.key = i;
        else if (name == u"SignedBalance"_s)
            cells.signedBalance = i;
        else if (name == u"Mandeh"_s)
            cells.balance = i;
        else if (name == u"Tash"_s)
            cells.marker = i;
        else
            source.last() = indexOf(name);
    }

    LedgerBook book;
    qint64 openingDebit = 0, openingCredit = 0, periodDebit = 0, periodCredit = 0;
    StatementLines lines;
    lines.keyCount = 3; // the day, the voucher number, the line
    ReadOrderColumn days;
    const qsizetype width = columns.size();
    while (read->next()) {
        const qint64 d = read->integer(debit);
        const qint64 cr = read->integer(credit);
        if (read->integer(inRange) == 0) {
            openingDebit += d;
            openingCredit += cr;
            continue;
        }
        if (isClosing >= 0 && read->integer(isClosing) != 0)
            continue;
        periodDebit += d;
        periodCredit += cr;
        if (matches >= 0 && read->integer(matches) == 0)
            continue;
        // The integers first: a value once taken is gone.
        lines.keys.push_back(0); // the day's key, once every day is known
        lines.keys.push_back(read->integer(number));
        lines.keys.push_back(read->integer(key));
        lines.amounts.push_back(d - cr);
        days.add(*read, lineDay);
        engine::Row row(width);
        QVariant* cell = row.data();
        // Made over the row's empty variants, which hold nothing to release: nothing moved or destroyed.
        for (qsizetype i = 0; i < width; ++i)
            if (source[i] >= 0)
                new (cell + i) QVariant(read->take(source[i]));
        lines.rows << std::move(row);
    }
    plan.restore(); // a caller's later statements in the transaction plan as before
    const QVector<qint64> dayKeys = days.keys();
    for (qsizetype i = 0; i < dayKeys.size(); ++i)
        lines.keys[size_t(i * lines.keyCount)] = dayKeys[i];

    book.totals.opening = {Currency::fromRaw(openingDebit), Currency::fromRaw(openingCredit)};
    book.totals.periodDebit = Currency::fromRaw(periodDebit);
    book.totals.periodCredit = Currency::fromRaw(periodCredit);
    book.lines.columns = columns;
    book.lines.rows = placeStatement(std::move(lines), cells, book.totals.opening);
    return book;
}

void registerLedgerBooks()
{
    engine::schemas().add(
        {u"ledger-books"_s, engine::DatabaseKind::Year, 60, QString::fromUtf8(kLedgerBookIndexes), {}});
    engine::schemas().add({u"ledger-books-sqlite"_s,
                           engine::DatabaseKind::Year,
                           60,
                           QString::fromUtf8(kSqliteBookIndex),
                           {},
                           engine::EngineKind::Sqlite});
    engine::schemas().add({u"ledger-books-postgres"_s,
                           engine::DatabaseKind::Year,
                           60,
                           QString::fromUtf8(kPostgresBookIndex),
                           {},
                           engine::EngineKind::Postgres});
    const struct {
        const char* name;
        int level;
    } books[] = {{"usp_RepGoroh", 1}, {"usp_RepKoll", 2}, {"usp_RepMoein", 3}, {"usp_RepTafzil", 4}};
    for (const auto& book : books) {
        const int level = book.level;
        engine::procedures().add(QString::fromLatin1(book.name), [level](engine::ProcedureContext& ctx) {
            const LedgerBookRequest request = requestOf(ctx, level);
            const accounts::LevelLengths lengths = accounts::readLevelLengths(ctx.db);
            if (!isLedgerCode(lengths, level, request.code))
                ctx.fail(LedgerBookCodeRefused);
            LedgerBook book = ledgerBook(ctx.db, request);
            const LedgerBookTotals& totals = book.totals;
            ctx.addResultSet(std::move(book.lines));
            engine::ResultSet sums;
            sums.columns = {u"M_Bedeh"_s, u"M_Bestan"_s, u"D_Bedeh"_s, u"D_Bestan"_s};
            sums.rows << engine::Row{totals.opening.debit.raw(), totals.opening.credit.raw(),
                                     totals.periodDebit.raw(), totals.periodCredit.raw()};
            for (int i = 0; i < sums.columns.size(); ++i)
                ctx.setOutput(sums.columns[i], sums.rows[0][i]);
            ctx.addResultSet(std::move(sums));
            return int(LedgerBookComputed);
        });
    }
}

} // namespace server::finreports
