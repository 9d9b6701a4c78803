/*
 * Holds, for a year database, which accounts stand under which item of the two financial
 * statements: Rpt_Bill_H has the items, Rpt_Bill_D the accounts placed in them. One fixed table of
 * items drives the rest, since it seeds Rpt_Bill_H, gives each item's numbering its base and tells
 * whether a code has a place in the standard layout. The rebuild and the addition lock their kind
 * before they read the numbers they continue from. The schema step for a new year goes through the
 * same writer as Set_Rpt_Bill, so both produce the same standard rows.
 */
#include "StatementLayouts.h"

#include "ChartOfAccounts.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kStatementLayoutsYearSchema;

namespace server::accounts
{

namespace
{

// A fixed item with the values that code needs but Rpt_Bill_H does not store (start, groups), next
// to those it is seeded with.
struct StatementItem {
    const char* kind;
    const char* code;
    const char* name;
    // Seeds Mandeh_Kind; rows added later copy the side from the stored column, not from here.
    bool credit;
    // Numbering base, itself not given out: the first row of an empty item 1 gets 1111.
    int start;
    // One character per group digit, so "56" stands for the two groups 5 and 6.
    const char* groups;
};

// The items and what the account tree offers each; every company starts from the one seed chart, so the
// lists follow its groups (1 assets, 2 liabilities, 3 equity, 4 revenue, 5 purchases, 6 expenses).
constexpr StatementItem kStatementItems[] = {
    {"T", "1", "دارايي هاي جاري", false, 1110, "1"},
    {"T", "2", "دارايي هاي غير جاري", false, 2100, "1"},
    {"T", "3", "بدهي هاي جاري", true, 3110, "2"},
    {"T", "4", "بدهي هاي غير جاري", true, 4100, "2"},
    {"T", "5", "حقوق صاحبان سهام", true, 5110, "3"},
    {"S", "6", "درآمدها", true, 6110, "4"},
    {"S", "7", "بهاي تمام شده فروش و هزينه ها", false, 7110, "56"},
};

// Matches the code exactly, so callers with outside input trim it first. The pointer refers to the
// constant table and stays valid for the whole run.
const StatementItem* findStatementItem(const QString& code)
{
    for (const StatementItem& item : kStatementItems)
        if (code == QLatin1String(item.code))
            return &item;
    return nullptr;
}

// Case-sensitive; the procedures that call it upper-case Rep_Kind beforehand, so "t" is accepted
// from a client.
bool knownStatementKind(const QString& kind)
{
    return kind == u"T" || kind == u"S";
}

// Numbers come from MAX + 1, so two writers reading together would choose the same ones. The lock
// name contains the kind, which lets work on 'T' and on 'S' go on side by side.
void lockStatementKind(engine::Connection& db, const QString& kind)
{
    engine::lockNumber(db, u"Rpt_Bill:"_s + kind);
}

// The next Item_Code and Sort_Nu of an item, as an addition numbers them.
std::pair<qint64, qint64> nextStatementNumbers(engine::Connection& db, const QString& kind,
                                               const QString& item, int start)
{
    // An aggregate without GROUP BY returns one row even for an empty item, with nulls in it, so
    // reading row 0 is valid.
    const engine::ResultSet r = db.query(uR"sql(
        SELECT MAX(Item_Code) AS Last_Code, MAX(Sort_Nu) AS Last_Sort FROM Rpt_Bill_D
        WHERE Rep_Kind = :Kind AND Item_PCode = :Item)sql"_s,
                                         {{u"Kind"_s, kind}, {u"Item"_s, item}});
    const QVariant code = r.value(0, u"Last_Code"_s);
    const QVariant sort = r.value(0, u"Last_Sort"_s);
    // An empty item 3 (start 3110) gives 3111 and sort 2; one whose largest values are 3115 and 6
    // gives 3116 and 7.
    return {(code.isNull() ? start : code.toLongLong()) + 1, (sort.isNull() ? 1 : sort.toLongLong()) + 1};
}

// Both ways of filling an item end here, so standard and user rows share one number sequence. The
// item's lock should be held unless nobody else can be writing yet.
void insertStatementRow(engine::Connection& db, const QString& kind, const QString& item, int start,
                        const QString& code, const QString& name, bool credit, bool canDelete,
                        std::pair<qint64, qint64>* numbers = nullptr)
{
    // Read anew for each row, so in a rebuild every insert continues from the one before it.
    const auto [itemCode, sort] = nextStatementNumbers(db, kind, item, start);
    db.exec(uR"sql(
        INSERT INTO Rpt_Bill_D (Rep_Kind, Item_Code, Item_PCode, Acc_Code, Kind_Mandeh, Can_Del, Sort_Nu,
        Item_Name) VALUES (:Kind, :Code, :Item, :Acc, :Credit, :CanDel, :Sort, :Name))sql"_s,
            {{u"Kind"_s, kind},
             {u"Code"_s, itemCode},
             {u"Item"_s, item},
             {u"Acc"_s, code},
             {u"Credit"_s, credit ? 1 : 0},
             {u"CanDel"_s, canDelete ? 1 : 0},
             {u"Sort"_s, sort},
             {u"Name"_s, name.trimmed()}});
    if (numbers)
        *numbers = {itemCode, sort};
}

// Rebuilds one kind from the chart's level-2 accounts. It needs the kind's items in Rpt_Bill_H and
// the chart to be there already; without them it leaves the kind empty.
void writeStandardLayout(engine::Connection& db, const QString& kind)
{
    // Takes the user's own additions too, whatever their Can_Del. With the rows gone, numbering
    // begins again from each item's start.
    db.exec(uR"sql(DELETE FROM Rpt_Bill_D WHERE Rep_Kind = :Kind)sql"_s, {{u"Kind"_s, kind}});
    const engine::ResultSet items = db.query(uR"sql(
        SELECT Item_PCode, Mandeh_Kind FROM Rpt_Bill_H WHERE RepKind = :Kind)sql"_s,
                                             {{u"Kind"_s, kind}});
    // Serves twice: it gives the side for each item and, by its keys, tells which items belong to
    // this kind. Visibility is not asked, so a hidden item is filled as well.
    QHash<QString, bool> creditOf;
    for (int r = 0; r < items.rowCount(); ++r)
        creditOf.insert(items.value(r, u"Item_PCode"_s).toString().trimmed(),
                        items.value(r, u"Mandeh_Kind"_s).toBool());
    // The order by code makes Item_Code and Sort_Nu rise with the account code inside an item.
    const engine::ResultSet accounts = db.query(uR"sql(
        SELECT Acc_Code, Acc_Name FROM Accounting_Code WHERE Acc_Level = 2 ORDER BY Acc_Code)sql"_s);
    for (int r = 0; r < accounts.rowCount(); ++r) {
        const QString code = accounts.value(r, u"Acc_Code"_s).toString();
        // The first character of the code decides: an account beginning with 2 goes to item 3, one
        // beginning with 6 to item 7.
        const QString item = standardStatementItem(code.isEmpty() ? QChar() : code.front());
        const StatementItem* known = findStatementItem(item);
        // Drops accounts whose group has no item and those of the other statement: while 'T' is
        // built, a code beginning with 4 maps to item 6, which is not among the items of 'T'.
        if (!known || !creditOf.contains(item))
            continue;
        insertStatementRow(db, kind, item, known->start, code, accounts.value(r, u"Acc_Name"_s).toString(),
                           creditOf.value(item), false);
    }
}

int Set_Rpt_Bill(engine::ProcedureContext& ctx)
{
    const QString kind = engine::args::text(ctx, u"Rep_Kind"_s).toUpper();
    if (!knownStatementKind(kind))
        ctx.fail(StatementKindUnknown);
    lockStatementKind(ctx.db, kind);
    writeStandardLayout(ctx.db, kind);
    return StatementLayoutDone;
}

// The item's Mandeh_Kind, or nothing when the kind has no such visible item.
std::optional<bool> visibleItemCredit(engine::Connection& db, const QString& kind, const QString& item)
{
    // The optional keeps "no such item" apart from a debit item, whose value is false.
    const engine::ResultSet r = db.query(uR"sql(
        SELECT Mandeh_Kind FROM Rpt_Bill_H WHERE RepKind = :Kind AND Item_PCode = :Item
        AND visible = 1)sql"_s,
                                         {{u"Kind"_s, kind}, {u"Item"_s, item}});
    if (r.isEmpty())
        return std::nullopt;
    return r.value(0, u"Mandeh_Kind"_s).toBool();
}

// Looks for exactly this code. The given parameters must hold Kind and Item; Acc is added to a
// copy, so the caller can use its set again.
bool itemHasAccount(engine::Connection& db, const engine::Params& item, const QString& code)
{
    engine::Params p = item;
    p.insert(u"Acc"_s, code);
    return engine::args::countRows(db, uR"sql(
        SELECT COUNT(*) FROM Rpt_Bill_D WHERE Rep_Kind = :Kind AND Item_PCode = :Item
        AND Acc_Code = :Acc)sql"_s,
                                   p) > 0;
}

// Within one item an account may stand once, and not together with an account above or below it.
// The checks cover this item alone, so the same account may also be placed under another item.
int Add_Rpt_Bill_D(engine::ProcedureContext& ctx)
{
    const QString kind = engine::args::text(ctx, u"Rep_Kind"_s).toUpper();
    const QString item = engine::args::text(ctx, u"Item_PCode"_s);
    const QString code = engine::args::text(ctx, u"Acc_Code"_s);
    if (!knownStatementKind(kind))
        ctx.fail(StatementKindUnknown);
    lockStatementKind(ctx.db, kind);
    const std::optional<bool> credit = visibleItemCredit(ctx.db, kind, item);
    // Asks whether an item was found, not for its side; a debit item passes. The dereferences
    // further down rely on fail leaving the procedure.
    if (!credit)
        ctx.fail(StatementItemUnknown);
    const std::optional<int> start = statementItemStart(item);
    if (!start)
        ctx.fail(StatementItemNoStart);
    const engine::ResultSet account = ctx.db.query(uR"sql(
        SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :Acc)sql"_s,
                                                   {{u"Acc"_s, code}});
    if (account.isEmpty())
        ctx.fail(StatementAccountUnknown);
    const LevelLengths lengths = readLevelLengths(ctx.db);
    const int level = codeLevel(lengths, code);
    if (code.size() == lengths.of(1))
        ctx.fail(StatementAccountIsGroup);
    const engine::Params itemParams{{u"Kind"_s, kind}, {u"Item"_s, item}};
    if (itemHasAccount(ctx.db, itemParams, code))
        ctx.fail(StatementAccountThere);
    engine::Params below = itemParams;
    below.insert(u"Acc"_s, code);
    // Finds longer codes that begin with this one, which works because a code starts with its
    // parent's code. If 1101 is in the item, adding 11 is refused. The length test keeps the
    // account itself out of the count.
    if (engine::args::countRows(ctx.db, uR"sql(
            SELECT COUNT(*) FROM Rpt_Bill_D WHERE Rep_Kind = :Kind AND Item_PCode = :Item
            AND LENGTH(Acc_Code) > LENGTH(:Acc) AND SUBSTR(Acc_Code, 1, LENGTH(:Acc)) = :Acc)sql"_s,
                                below) > 0)
        ctx.fail(StatementDescendantThere);
    // Cuts the code back to each higher level: a level-4 account is looked up by its level-3 and
    // then its level-2 prefix. Level 1 is left out because groups cannot be added.
    for (int up = level - 1; up >= 2; --up)
        if (itemHasAccount(ctx.db, itemParams, code.left(lengths.of(up))))
            ctx.fail(StatementAncestorThere);
    std::pair<qint64, qint64> numbers;
    // The side comes from the item, not from the account.
    insertStatementRow(ctx.db, kind, item, *start, code, account.value(0, u"Acc_Name"_s).toString(), *credit,
                       true, &numbers);
    ctx.setOutput(u"Item_Code"_s, numbers.first);
    ctx.setOutput(u"Sort_Nu"_s, numbers.second);
    return StatementLayoutDone;
}

// An unknown kind has no code of its own here: it simply matches no rows.
int Del_Rpt_Bill_D(engine::ProcedureContext& ctx)
{
    const QString kind = engine::args::text(ctx, u"Rep_Kind"_s).toUpper();
    const engine::Params itemParams{{u"Kind"_s, kind}, {u"Item"_s, engine::args::text(ctx, u"Item_PCode"_s)}};
    qint64 deleted = 0;
    // Acc_Code is not read in this branch, and an item with nothing removable still succeeds with
    // Deleted 0.
    if (engine::args::flag(ctx, u"All"_s)) {
        deleted = ctx.db.exec(uR"sql(
            DELETE FROM Rpt_Bill_D WHERE Rep_Kind = :Kind AND Item_PCode = :Item AND Can_Del = 1)sql"_s,
                              itemParams);
    } else {
        engine::Params p = itemParams;
        p.insert(u"Acc"_s, engine::args::text(ctx, u"Acc_Code"_s));
        // Read first because a delete that removes nothing could not tell a missing row from a
        // standard one.
        const engine::ResultSet row = ctx.db.query(uR"sql(
            SELECT Can_Del FROM Rpt_Bill_D WHERE Rep_Kind = :Kind AND Item_PCode = :Item
            AND Acc_Code = :Acc)sql"_s,
                                                   p);
        if (row.isEmpty())
            ctx.fail(StatementRowUnknown);
        if (!row.value(0, u"Can_Del"_s).toBool())
            ctx.fail(StatementRowKept);
        deleted = ctx.db.exec(uR"sql(
            DELETE FROM Rpt_Bill_D WHERE Rep_Kind = :Kind AND Item_PCode = :Item AND Acc_Code = :Acc
            AND Can_Del = 1)sql"_s,
                              p);
    }
    ctx.setOutput(u"Deleted"_s, deleted);
    return StatementLayoutDone;
}

} // namespace

std::optional<int> statementItemStart(const QString& itemPCode)
{
    const StatementItem* item = findStatementItem(itemPCode.trimmed());
    return item ? std::optional<int>(item->start) : std::nullopt;
}

// Splits the item's groups into single digits: item 7 gives "5" and "6".
QStringList statementItemGroups(const QString& itemPCode)
{
    QStringList out;
    if (const StatementItem* item = findStatementItem(itemPCode.trimmed()))
        for (const char* g = item->groups; *g; ++g)
            out << QString(QLatin1Char(*g));
    return out;
}

// Nothing maps to items 2 and 4, so the standard layout leaves them empty for the user to fill. A
// null character, from an empty code, falls to the default.
QString standardStatementItem(QChar group)
{
    switch (group.unicode()) {
    case u'1':
        return u"1"_s;
    case u'2':
        return u"3"_s;
    case u'3':
        return u"5"_s;
    case u'4':
        return u"6"_s;
    case u'5':
    case u'6':
        return u"7"_s;
    default:
        return {};
    }
}

// The items go in first because writeStandardLayout reads their sides back from Rpt_Bill_H. They
// are inserted without clearing, so this belongs in a database that has none yet.
void writeStatementLayouts(engine::Connection& db)
{
    for (const StatementItem& item : kStatementItems)
        db.exec(uR"sql(
            INSERT INTO Rpt_Bill_H (RepKind, Item_PCode, Item_Name, Mandeh_Kind, visible)
            VALUES (:Kind, :Item, :Name, :Credit, 1))sql"_s,
                {{u"Kind"_s, QString::fromLatin1(item.kind)},
                 {u"Item"_s, QString::fromLatin1(item.code)},
                 {u"Name"_s, QString::fromUtf8(item.name)},
                 {u"Credit"_s, item.credit ? 1 : 0}});
    for (const QString& kind : {u"T"_s, u"S"_s})
        writeStandardLayout(db, kind);
}

void registerStatementLayouts()
{
    // Repeated calls register the schema and the procedures a single time.
    static std::once_flag once;
    std::call_once(once, [] {
        // After the chart (50), whose level-2 accounts the standard layouts place.
        engine::schemas().add({u"statement-layouts"_s, engine::DatabaseKind::Year, 55,
                               QString::fromUtf8(kStatementLayoutsYearSchema), writeStatementLayouts});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"Rpt_Bill_H"_s, u"Rpt_Bill_D"_s});
        engine::procedures().add(u"Set_Rpt_Bill"_s, Set_Rpt_Bill);
        engine::procedures().add(u"Add_Rpt_Bill_D"_s, Add_Rpt_Bill_D);
        engine::procedures().add(u"Del_Rpt_Bill_D"_s, Del_Rpt_Bill_D);
    });
}

} // namespace server::accounts
