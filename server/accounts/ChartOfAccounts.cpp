#include "ChartOfAccounts.h"

#include "server/core/UsageChecks.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

LevelLengths readLevelLengths(engine::Connection& db)
{
    LevelLengths lengths;
    const auto rows = db.query(uR"sql(
            SELECT Acc_Lvl, Lvl_Len FROM Accounting_Lvl WHERE Acc_Lvl BETWEEN 1
            AND 4)sql"_s);
    for (const auto& row : rows.rows)
        lengths.len[row[0].toInt() - 1] = row[1].toInt();
    return lengths;
}

int codeLevel(const LevelLengths& lengths, const QString& code)
{
    if (code.isEmpty())
        return 0;
    for (const QChar ch : code)
        if (ch < u'0' || ch > u'9')
            return 0;
    for (int level = 1; level <= 4; ++level)
        if (lengths.of(level) == code.size())
            return level;
    return 0;
}

QString parentCode(const LevelLengths& lengths, const QString& code)
{
    const int level = codeLevel(lengths, code);
    return level > 1 ? code.left(lengths.of(level - 1)) : QString();
}

QString nextChildCode(const LevelLengths& lengths, const QString& parent, int parentLevel,
                      const QString& lastChild)
{
    const int width = lengths.segment(parentLevel + 1);
    qint64 next = 1;
    if (!lastChild.isEmpty())
        next = lastChild.mid(parent.size()).toLongLong() + 1;
    return parent + QString::number(next).rightJustified(width, u'0');
}

QString lastChildCode(engine::Connection& db, const QString& parent)
{
    return db
        .scalar(uR"sql(
            SELECT MAX(Acc_Code) AS Last_Code FROM Accounting_Code GROUP BY P_Code
            HAVING P_Code = :Parent)sql"_s,
                {{u"Parent"_s, parent}})
        .toString();
}

bool canHaveChildren(engine::Connection& db, const QString& code)
{
    return db.scalar(uR"sql(SELECT Can_Child FROM Accounting_Code WHERE Acc_Code = :Code)sql"_s,
                     {{u"Code"_s, code}})
               .toInt() == 1;
}

QString accountName(engine::Connection& db, const QString& code)
{
    return db
        .scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :Code)sql"_s,
                {{u"Code"_s, code}})
        .toString()
        .trimmed();
}

bool isPostable(engine::Connection& db, const QString& code)
{
    return db.scalar(uR"sql(
        SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :Code AND Acc_Level >= 3
        AND Has_Child = 0)sql"_s,
                     {{u"Code"_s, code}})
               .toInt() == 1;
}

QSet<QString> postableAccounts(engine::Connection& db, const QStringList& codes)
{
    QStringList distinct;
    for (const QString& code : codes)
        if (!distinct.contains(code))
            distinct << code;
    QSet<QString> postable;
    engine::queryInBatches(db, uR"sql(
        SELECT Acc_Code FROM Accounting_Code WHERE Acc_Code IN (%1) AND Acc_Level >= 3 AND Has_Child = 0)sql"_s,
                           distinct, [&](const engine::Row& r) { postable.insert(r[0].toString()); });
    return postable;
}

bool accountHasLines(engine::Connection& db, const QString& code)
{
    return db.scalar(uR"sql(
        SELECT (SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :A) +
        (SELECT COUNT(*) FROM Sanad2 WHERE Acc_Code = :A))sql"_s,
                     {{u"A"_s, code}})
               .toLongLong() > 0;
}

void lockChart(engine::Connection& db)
{
    engine::allocateNumber(db, u"Accounting_Code.Write"_s);
}

QString nextFreeChildCode(engine::Connection& db, const QString& heading)
{
    lockChart(db);
    const auto h = db.query(uR"sql(SELECT Acc_Level FROM Accounting_Code WHERE Acc_Code = :H)sql"_s,
                            {{u"H"_s, heading}});
    if (h.isEmpty())
        return {};
    const int childLength = readLevelLengths(db).of(h.rows[0][0].toInt() + 1);
    const int width = childLength - int(heading.size());
    if (width <= 0)
        return {};
    // A child's code is the heading followed by its own digits, so the children are one range of the
    // code index: the greatest is read from its end instead of reading every child of a large heading.
    const QString last = db.scalar(uR"sql(
            SELECT Acc_Code FROM Accounting_Code WHERE Acc_Code BETWEEN :Low AND :High
            AND length(Acc_Code) = :Len ORDER BY Acc_Code DESC LIMIT 1)sql"_s,
                                   {{u"Low"_s, heading + QString(width, u'0')},
                                    {u"High"_s, heading + QString(width, u'9')},
                                    {u"Len"_s, childLength}})
                             .toString();
    const qint64 next = last.isEmpty() ? 1 : last.mid(heading.size()).toLongLong() + 1;
    const QString number = QString::number(next).rightJustified(width, u'0');
    return number.size() > width ? QString() : heading + number;
}

DetailAccount makeDetailAccount(engine::Connection& db, const QString& parent, const QString& name,
                                QString* account)
{
    if (accountHasLines(db, parent))
        return DetailAccount::HeadingPosted;
    *account = nextFreeChildCode(db, parent);
    if (account->isEmpty())
        return DetailAccount::NotMade;
    const engine::ProcResult made = db.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, *account},
                                                                {u"Acc_Name"_s, name},
                                                                {u"Can_Child"_s, false},
                                                                {u"ReadOnly"_s, false},
                                                                {u"L_Bedeh"_s, 0},
                                                                {u"L_Bestan"_s, 0}});
    if (made.returnValue == AccountParentPosted)
        return DetailAccount::HeadingPosted;
    return made.returnValue == AccountCreated ? DetailAccount::Made : DetailAccount::NotMade;
}

namespace
{

int New_Acc_Code(engine::ProcedureContext& ctx)
{
    auto refuse = [&ctx](int code) {
        ctx.setOutput(u"Message"_s, code);
        ctx.fail(code);
    };
    const QString code = ctx.param(u"Acc_Code"_s).toString().trimmed();
    const LevelLengths lengths = readLevelLengths(ctx.db);
    const int level = codeLevel(lengths, code);
    if (level == 0)
        refuse(AccountBadLength);

    QVariant status = ctx.param(u"Status"_s);
    QVariant type = ctx.param(u"Acc_Type"_s);
    bool canChild = level <= 2;
    QVariant parent;
    if (level > 1) {
        parent = code.left(lengths.of(level - 1));
        const engine::Params p{{u"Parent"_s, parent}};
        // A posted account keeps its lines; a child would leave them on a heading.
        if (ctx.db
                .scalar(uR"sql(
                    SELECT (SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :Parent) +
                    (SELECT COUNT(*) FROM Sanad2 WHERE Acc_Code = :Parent))sql"_s,
                        p)
                .toLongLong() > 0)
            refuse(AccountParentPosted);
        const auto row =
            ctx.db.query(uR"sql(SELECT Can_Child FROM Accounting_Code WHERE Acc_Code = :Parent)sql"_s, p);
        if (row.isEmpty())
            refuse(AccountNoParent);
        if (row.rows[0][0].toInt() != 1)
            refuse(AccountParentChildless);
        if (level == 3)
            canChild = ctx.param(u"Can_Child"_s).toBool();
        // Type and balance nature belong to the group; every account of its subtree carries them.
        const auto group =
            ctx.db.query(uR"sql(SELECT Status, Acc_Type FROM Accounting_Code WHERE Acc_Code = :Group)sql"_s,
                         {{u"Group"_s, code.left(lengths.of(1))}});
        if (!group.isEmpty()) {
            status = group.rows[0][0];
            type = group.rows[0][1];
        }
    }
    auto money = [&ctx](const char* name) {
        const QVariant v = ctx.param(QLatin1String(name));
        return v.isNull() ? QVariant(qint64(0)) : v;
    };
    ctx.db.exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child,
        Acc_Type, Status, L_Bedeh, L_Bestan, ReadOnly) VALUES (:Code, :Name, :Level, :Parent, 0,
        :CanChild, :Type, :Status, :LBedeh, :LBestan, :ReadOnly))sql"_s,
                {{u"Code"_s, code},
                 {u"Name"_s, ctx.param(u"Acc_Name"_s).toString().trimmed()},
                 {u"Level"_s, level},
                 {u"Parent"_s, parent.isNull() ? QVariant(QMetaType::fromType<QString>()) : parent},
                 {u"CanChild"_s, canChild ? 1 : 0},
                 {u"Type"_s, type},
                 {u"Status"_s, status},
                 {u"LBedeh"_s, money("L_Bedeh")},
                 {u"LBestan"_s, money("L_Bestan")},
                 {u"ReadOnly"_s, ctx.param(u"ReadOnly"_s).toBool() ? 1 : 0}});
    if (!parent.isNull())
        ctx.db.exec(uR"sql(UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = :Parent)sql"_s,
                    {{u"Parent"_s, parent}});
    ctx.setOutput(u"Message"_s, AccountCreated);
    return AccountCreated;
}

int Del_Acc_Code(engine::ProcedureContext& ctx)
{
    auto refuse = [&ctx](int code) {
        ctx.setOutput(u"Message"_s, code);
        ctx.fail(code);
    };
    lockChart(ctx.db);
    const QString code = ctx.param(u"Acc_Code"_s).toString().trimmed();
    const engine::Params p{{u"A"_s, code}};
    const auto row = ctx.db.query(uR"sql(SELECT P_Code FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, p);
    if (accountHasLines(ctx.db, code))
        refuse(AccountHasLines);
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE P_Code = :A)sql"_s, p).toLongLong() >
        0)
        refuse(AccountHasChildren);
    // An account still linked to a person would leave the person's statement without it; the subsystems
    // that link accounts register their checks under this subject.
    const core::UsageFound used = core::findUsage(ctx.db, QLatin1String(kAccountUsageSubject), code);
    if (used.inUse())
        refuse(used.code);
    if (row.isEmpty())
        refuse(AccountMissing);
    const QVariant parent = row.rows[0][0];
    ctx.db.exec(uR"sql(DELETE FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, p);
    if (!parent.isNull())
        ctx.db.exec(uR"sql(
            UPDATE Accounting_Code SET Has_Child = 0 WHERE Acc_Code = :P AND NOT EXISTS
            (SELECT 1 FROM Accounting_Code C WHERE C.P_Code = :P))sql"_s,
                    {{u"P"_s, parent}});
    ctx.setOutput(u"Message"_s, AccountDeleted);
    return AccountDeleted;
}

} // namespace

void registerChartProcedures()
{
    engine::procedures().add(u"New_Acc_Code"_s, New_Acc_Code);
    engine::procedures().add(u"Del_Acc_Code"_s, Del_Acc_Code);
}

} // namespace server::accounts
