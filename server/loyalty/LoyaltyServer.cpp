/*
 * Serves the loyalty module's procedures: defining and deleting earning and redemption methods,
 * spending points and drawing lotteries. Goods lists reach the New_ procedures through a temporary
 * table, TmpKala, which the caller must create and fill on the same connection beforehand. The
 * spending procedures check the member and the method, then book through spendPoints. Registration
 * also hooks the earning routines into sales invoices and counter sales, so points follow those
 * documents without a separate call.
 */
#include "LoyaltyServer.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/documents/ExpenseInvoices.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/invoices/issuing/InvoicePostingLines.h"
#include "server/pos/CounterSales.h"

#include <QRandomGenerator>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

// Declared at global scope because that is where the constants are defined; extern gives these
// const pointers external linkage.
extern const char* const kLoyaltyYearSchema;
extern const char* const kListLoyalityTemplate;

namespace server::loyalty
{

namespace
{

namespace args = engine::args;

// A static inside a function is created on first use, so it does not depend on the initialisation
// order of other globals. It starts empty, which means the system generator.
std::function<quint64(quint64)>& randomSource()
{
    static std::function<quint64(quint64)> f;
    return f;
}

// The bound must be above 0, which draw ensures by stopping at a total of 0. The remainder keeps a
// replaced source within range even if it ignores the bound.
quint64 randomBelow(quint64 bound)
{
    if (randomSource())
        return randomSource()(bound) % bound;
    return QRandomGenerator::system()->bounded(bound);
}

// A date parameter as the tables keep a day: "yyyy-MM-dd 00:00:00"; empty when it is no date.
QString dayParam(engine::ProcedureContext& ctx, const QString& name)
{
    // The time of day is cut off, so a period is stored in whole days and its last day is included
    // when compared with today().
    const QVariant v = args::dateTime(ctx, name, MethodBadInput);
    return v.isNull() ? QString() : v.toString().left(10) + u" 00:00:00"_s;
}

// Uses the same fixed format as dayParam, so comparing the texts compares the days.
QString today()
{
    return core::serverNow().iso.left(10) + u" 00:00:00"_s;
}

// Earning steps and award goods share this table name with different columns, so the old table has
// to go before either is created.
void dropStepTable(engine::Connection& db)
{
    db.exec(uR"sql(DROP TABLE IF EXISTS TmpKala)sql"_s);
}

// The number grows as rows are added, which lets the procedures read the lines back in the order
// they were entered.
QString rowIdColumn(engine::Connection& db)
{
    return db.dialect().kind() == engine::EngineKind::Sqlite ? u"RowID INTEGER PRIMARY KEY"_s
                                                             : u"RowID BIGSERIAL PRIMARY KEY"_s;
}

// Probes by reading the table, which works alike on both engines. Any engine error counts as
// absence, and both callers then end in MethodNoSteps.
bool stepTableExists(engine::Connection& db)
{
    try {
        db.query(uR"sql(SELECT COUNT(*) FROM TmpKala)sql"_s);
        return true;
    } catch (const engine::EngineError&) {
        return false;
    }
}

// The base says which of the other fields is meaningful: KG the group, KI the section, KC the
// item.
struct StepScope {
    QString base, item, group, section;
};

// Whether `a` takes in what `b` names: a group its sections and items, a section its items.
bool contains(const StepScope& a, const StepScope& b)
{
    // Derives the wider codes from the narrower one. Item 0110234 lies in group 01 and section
    // 01023, by the same cut as groupOf and sectionOf in the earning.
    const QString bGroup = b.base == u"KG"_s   ? b.group
                           : b.base == u"KI"_s ? b.section.left(2)
                                               : b.item.left(2);
    const QString bSection = b.base == u"KI"_s   ? b.section
                             : b.base == u"KC"_s ? b.item.left(2) + b.item.mid(3, 3)
                                                 : QString();
    // The test runs one way: a section does not take in its group, since a group leaves bSection
    // empty. The caller therefore asks in both directions.
    if (a.base == u"KG"_s)
        return a.group == bGroup;
    if (a.base == u"KI"_s)
        return !bSection.isEmpty() && a.section == bSection;
    return b.base == u"KC"_s && a.item == b.item;
}

// Checks the whole request before anything is written, then stores the head and its steps. The
// checks rely on ctx.fail leaving the procedure, because the code after them assumes valid values.
// P_ID is returned as an output.
int New_Loyalty(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString name = args::text(ctx, u"P_Name"_s);
    const QString from = dayParam(ctx, u"P_AzDate"_s);
    const QString to = dayParam(ctx, u"P_TaDate"_s);
    const QString base = args::text(ctx, u"DecisionBase"_s);
    if (name.isEmpty() || name.size() > 100 || from.isEmpty() || to.isEmpty() ||
        (base != u"F"_s && base != u"K"_s))
        ctx.fail(MethodBadInput);
    // Both texts have the same year-first format, so their alphabetical order is their date order.
    // Equal dates are allowed and make a method of one day.
    if (to < from)
        ctx.fail(MethodDatesReversed);

    // A step held in memory until the whole list has passed its checks.
    struct NewStep {
        StepScope scope;
        QString decisionKind, kind;
        qint64 qty = 0, points = 0;
    };
    QVector<NewStep> steps;
    // A method on the invoice total has one step, built from the parameters. It gets the base PS,
    // which decide looks for, and TmpKala is not read.
    if (base == u"F"_s) {
        const qint64 qty = args::money(ctx, u"DecisionQty"_s, MethodBadInput);
        const QString kind = args::text(ctx, u"Kind"_s);
        const qint64 points = ctx.param(u"PointQty"_s).toLongLong();
        // 32,767 is the largest signed 16-bit value; the same limit holds for the steps on goods.
        if (qty <= 0 || (kind != u"M"_s && kind != u"T"_s) || points <= 0 || points > 32767)
            ctx.fail(MethodBadInput);
        steps.append({{u"PS"_s, {}, {}, {}}, u"P"_s, kind, qty, points});
    } else {
        if (!stepTableExists(db))
            ctx.fail(MethodNoSteps);
        const auto rows = db.query(uR"sql(
            SELECT DecisionBase, K_Code, K_G, K_I, DecisionKind, DecisionQty, Kind, PointQty FROM TmpKala
            ORDER BY RowID)sql"_s);
        for (const engine::Row& r : rows.rows) {
            // The order follows NewStep's fields, so Kind (column 6) is read before DecisionQty
            // (column 5).
            NewStep s{{r[0].toString().trimmed(), r[1].toString().trimmed(), r[2].toString().trimmed(),
                       r[3].toString().trimmed()},
                      r[4].toString().trimmed(),
                      r[6].toString().trimmed(),
                      args::moneyOf(r[5]),
                      r[7].toLongLong()};
            // The lengths match what the earning derives from an item: 2 characters for a group, 5
            // for a section. A code of another length could not match there.
            const bool codeOk = (s.scope.base == u"KG"_s && s.scope.group.size() == 2) ||
                                (s.scope.base == u"KI"_s && s.scope.section.size() == 5) ||
                                (s.scope.base == u"KC"_s && !s.scope.item.isEmpty());
            if (!codeOk || (s.decisionKind != u"Q"_s && s.decisionKind != u"P"_s) ||
                (s.kind != u"M"_s && s.kind != u"T"_s) || s.qty <= 0 || s.points <= 0 || s.points > 32767)
                ctx.fail(MethodBadInput);
            // Compares the new step with those already accepted, in both directions, so the order
            // of entry does not matter. Section 01023 is refused beside group 01, and so is the
            // same item twice. This rule lets stepOf stop at its first match.
            for (const NewStep& o : steps)
                if (contains(o.scope, s.scope) || contains(s.scope, o.scope))
                    ctx.fail(MethodStepsOverlap);
            steps.append(s);
        }
        if (steps.isEmpty())
            ctx.fail(MethodNoSteps);
    }

    // The number is allocated after the checks, so a refused request does not get this far.
    const qint64 id = engine::allocateNumber(db, u"Lu_PointH.P_ID"_s);
    // A new method goes to the end of the order, the first one getting 1. As decide takes the
    // first method that gives points, a new one has effect where the earlier ones give none.
    const qint64 priority =
        db.scalar(uR"sql(SELECT COALESCE(MAX(P_Priority), 0) + 1 FROM Lu_PointH)sql"_s).toLongLong();
    db.exec(uR"sql(
        INSERT INTO Lu_PointH (P_ID, P_Name, P_Desc, P_IsActive, P_Priority, P_AzDate, P_TaDate, DecisionBase)
        VALUES (:Id, :N, :D, :A, :P, :Az, :Ta, :B))sql"_s,
            {{u"Id"_s, id},
             {u"N"_s, name},
             {u"D"_s, args::optionalText(ctx, u"P_Desc"_s)},
             {u"A"_s, args::flag(ctx, u"P_IsActive"_s)},
             {u"P"_s, priority},
             {u"Az"_s, from},
             {u"Ta"_s, to},
             {u"B"_s, base}});
    for (const NewStep& s : steps) {
        // The codes that do not belong to the step's base are stored as nulls rather than as empty
        // texts.
        const auto orNull = [](const QString& v) {
            return v.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
        };
        db.exec(uR"sql(
            INSERT INTO Lu_PointD (P_ID, DecisionBase, K_Code, K_G, K_I, DecisionKind, DecisionQty, Kind, PointQty)
            VALUES (:Id, :B, :C, :G, :I, :DK, :Q, :K, :P))sql"_s,
                {{u"Id"_s, id},
                 {u"B"_s, s.scope.base},
                 {u"C"_s, orNull(s.scope.item)},
                 {u"G"_s, orNull(s.scope.group)},
                 {u"I"_s, orNull(s.scope.section)},
                 {u"DK"_s, s.decisionKind},
                 {u"Q"_s, s.qty},
                 {u"K"_s, s.kind},
                 {u"P"_s, s.points}});
    }
    ctx.setOutput(u"P_ID"_s, id);
    return MethodCreated;
}

// A method that has earned points is kept, because the ledger shows its name through the id.
int Del_LayalPoint(engine::ProcedureContext& ctx)
{
    const engine::Params p{{u"Id"_s, ctx.param(u"PID"_s).toLongLong()}};
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Lu_PointH WHERE P_ID = :Id)sql"_s, p) == 0)
        ctx.fail(EarningMethodFailed);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM LuEarnPoint WHERE EPointID = :Id)sql"_s, p) > 0)
        ctx.fail(EarningMethodUsed);
    // The steps go before the head they refer to.
    ctx.db.exec(uR"sql(DELETE FROM Lu_PointD WHERE P_ID = :Id)sql"_s, p);
    ctx.db.exec(uR"sql(DELETE FROM Lu_PointH WHERE P_ID = :Id)sql"_s, p);
    return MethodDeleted;
}

// The accepted values of NP_Kind. KA brings goods, DG serves the lottery, CB posts a credit and CG
// charges a gift card.
const QStringList kRedemptionKinds{u"CG"_s, u"CC"_s, u"CB"_s, u"DG"_s, u"KA"_s, u"DI"_s};

// Stores a way to spend points. Depending on the kind it needs a credit value, a list of goods or
// neither.
int New_Deductedpoints(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString name = args::text(ctx, u"NP_Name"_s);
    const QString from = dayParam(ctx, u"NP_AzDate"_s);
    const QString to = dayParam(ctx, u"NP_TaDate"_s);
    const QString kind = args::text(ctx, u"NP_Kind"_s);
    const qint64 points = ctx.param(u"RequirePoint"_s).toLongLong();
    if (name.isEmpty() || name.size() > 100 || from.isEmpty() || to.isEmpty() ||
        !kRedemptionKinds.contains(kind) || points <= 0)
        ctx.fail(MethodBadInput);
    if (to < from)
        ctx.fail(MethodDatesReversed);
    // Stays a typed null for DG and KA, which carry no credit; redemption reads that null as 0.
    QVariant credit(QMetaType::fromType<qint64>());
    if (kind != u"DG"_s && kind != u"KA"_s) {
        const qint64 value = args::money(ctx, u"GainedCredit"_s, MethodBadInput);
        // A value of 0 is accepted for DI alone among the kinds that have a credit.
        if (value == 0 && kind != u"DI"_s)
            ctx.fail(MethodBadInput);
        credit = value;
    }
    engine::ResultSet lines;
    if (kind == u"KA"_s) {
        // A prize method without goods would spend the member's points for nothing.
        if (stepTableExists(db))
            lines = db.query(uR"sql(SELECT K_Code, A_Code, K_Qty FROM TmpKala ORDER BY RowID)sql"_s);
        if (lines.isEmpty())
            ctx.fail(MethodNoSteps);
        // The goods are checked before the head is inserted: each needs an item, a store and a
        // quantity above 0.
        for (const engine::Row& r : lines.rows)
            if (r[0].toString().trimmed().isEmpty() || r[1].toString().trimmed().isEmpty() ||
                r[2].toDouble() <= 0)
                ctx.fail(MethodBadInput);
    }
    const qint64 id = engine::allocateNumber(db, u"Lu_NPointH.NP_ID"_s);
    db.exec(uR"sql(
        INSERT INTO Lu_NPointH (NP_ID, NP_Name, NP_Desc, NP_IsActive, NP_AzDate, NP_TaDate, NP_Kind, RequirePoint,
            GainedCredit)
        VALUES (:Id, :N, :D, :A, :Az, :Ta, :K, :P, :C))sql"_s,
            {{u"Id"_s, id},
             {u"N"_s, name},
             {u"D"_s, args::optionalText(ctx, u"NP_Desc"_s)},
             {u"A"_s, args::flag(ctx, u"NP_IsActive"_s)},
             {u"Az"_s, from},
             {u"Ta"_s, to},
             {u"K"_s, kind},
             {u"P"_s, points},
             {u"C"_s, credit}});
    // For the other kinds the list is empty and nothing is inserted.
    for (const engine::Row& r : lines.rows)
        db.exec(uR"sql(
            INSERT INTO Lu_NPointD (NPH_ID, Gained_KCode, Gained_KAnbar, Gained_KQty) VALUES (:Id, :K, :A, :Q))sql"_s,
                {{u"Id"_s, id},
                 {u"K"_s, r[0].toString().trimmed()},
                 {u"A"_s, r[1].toString().trimmed()},
                 {u"Q"_s, r[2].toDouble()}});
    ctx.setOutput(u"NP_ID"_s, id);
    return MethodCreated;
}

// Mirrors Del_LayalPoint: a method with spends in the ledger is refused, and the goods go before
// the head.
int Del_LayalNPoint(engine::ProcedureContext& ctx)
{
    const engine::Params p{{u"Id"_s, ctx.param(u"NPID"_s).toLongLong()}};
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Lu_NPointH WHERE NP_ID = :Id)sql"_s, p) == 0)
        ctx.fail(RedemptionMethodFailed);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM LuSpendPoint WHERE NPointID = :Id)sql"_s, p) > 0)
        ctx.fail(RedemptionMethodUsed);
    ctx.db.exec(uR"sql(DELETE FROM Lu_NPointD WHERE NPH_ID = :Id)sql"_s, p);
    ctx.db.exec(uR"sql(DELETE FROM Lu_NPointH WHERE NP_ID = :Id)sql"_s, p);
    return MethodDeleted;
}

// What the spending procedures need from a method, read from the database and not from the
// caller's figures.
struct Redemption {
    qint64 id = 0;
    qint64 points = 0;
    qint64 credit = 0;
};

// The method the caller names, of the kind, active (and in force today when `dated`), asking the points
// the caller says it spends: anything else refuses the call.
Redemption redemption(engine::ProcedureContext& ctx, const QString& kind, bool dated)
{
    const qint64 id = ctx.param(u"NPId"_s).toLongLong();
    QString sql = uR"sql(
        SELECT RequirePoint, COALESCE(GainedCredit, 0) FROM Lu_NPointH
        WHERE NP_ID = :Id AND NP_Kind = :K AND NP_IsActive = 1)sql"_s;
    engine::Params p{{u"Id"_s, id}, {u"K"_s, kind}};
    // The period is compared by day with both ends included. PointToKala asks without it, the
    // credit and the gift card with it.
    if (dated) {
        sql += u" AND NP_AzDate <= :D AND NP_TaDate >= :D"_s;
        p.insert(u"D"_s, today());
    }
    const auto r = ctx.db.query(sql, p);
    // The caller's UsedPoint must equal the stored price, so a screen showing an outdated price is
    // refused instead of spending another amount than it displayed.
    if (r.isEmpty() || r.rows[0][0].toLongLong() <= 0 ||
        r.rows[0][0].toLongLong() != ctx.param(u"UsedPoint"_s).toLongLong())
        ctx.fail(SpendFailed);
    return {id, r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong()};
}

// Applies the conditions memberOf uses for earning: an active person with a membership code that
// is not blank.
QString memberParam(engine::ProcedureContext& ctx)
{
    const QString guy = args::text(ctx, u"GuyCode"_s);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = :G AND G_Active = 1
                               AND G_RFIDCode IS NOT NULL AND TRIM(G_RFIDCode) <> '')sql"_s,
                        {{u"G"_s, guy}}) == 0)
        ctx.fail(SpendFailed);
    return guy;
}

// Trades points for goods: the temporary invoice is checked against the method, the points are
// spent and the goods leave through an internal-use expense invoice.
int PointToKala(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString guy = memberParam(ctx);
    const Redemption m = redemption(ctx, u"KA"_s, false);
    const qint64 tmpId = ctx.param(u"tempID"_s).toLongLong();
    // The temporary invoice holds the method's goods, line for line, and nothing else.
    const auto goods = db.query(uR"sql(
        SELECT TRIM(Gained_KCode), TRIM(Gained_KAnbar), Gained_KQty FROM Lu_NPointD WHERE NPH_ID = :Id
        ORDER BY 1, 2)sql"_s,
                                {{u"Id"_s, m.id}});
    // Sorted in the same way as the method's goods, so the two lists can be compared row by row.
    const auto lines = db.query(uR"sql(
        SELECT TRIM(K_Code), TRIM(A_Code), K_Qty1 FROM TmpDFactor WHERE Id = :T ORDER BY 1, 2)sql"_s,
                                {{u"T"_s, tmpId}});
    if (goods.isEmpty() || lines.isEmpty())
        ctx.fail(SpendNoGoods);
    if (goods.rowCount() != lines.rowCount())
        ctx.fail(SpendFailed);
    // The quantities are floating point, so they are compared with a small tolerance, while the
    // codes must be equal.
    for (int i = 0; i < goods.rowCount(); ++i)
        if (goods.rows[i][0] != lines.rows[i][0] || goods.rows[i][1] != lines.rows[i][1] ||
            std::abs(goods.rows[i][2].toDouble() - lines.rows[i][2].toDouble()) > 1e-9)
            ctx.fail(SpendFailed);
    const QString account = invoices::readSettings(db).role("Acc_Award_Hazineh");
    if (account.isEmpty())
        ctx.fail(SpendAccountMissing);
    // The spend comes before the invoice, so a short balance is refused before a number is taken
    // or goods are written.
    if (!spendPoints(db, {m.id, guy, m.points, u"تبديل امتياز به کالاي جايزه"_s, {}, {}, {}}))
        ctx.fail(SpendBalanceShort);

    // Called for the lock its name gives it; the allocated value itself is dropped. It has to
    // precede the reading of the next number, so that two stations do not take the same one.
    engine::allocateNumber(db, QLatin1String(documents::kExpenseNumberLock));
    documents::ExpenseWrite w;
    w.kind = documents::ExpenseKind::InternalUse;
    w.tmpId = tmpId;
    w.number = documents::nextExpenseInvoiceNumber(db);
    w.account = account;
    w.goodsAccountRole = "Acc_Hesabe_Award";
    const documents::ExpenseWritten written = documents::writeExpenseInvoice(db, w);
    // A missing account keeps its own answer, and other failures are reported as SpendFailed.
    if (written.code != 0)
        ctx.fail(written.code == documents::ExpenseAccountMissing ? int(SpendAccountMissing)
                                                                  : int(SpendFailed));
    ctx.setOutput(u"SgNuSanad"_s, written.mNum);
    ctx.setOutput(u"SgNuMasraf"_s, w.number);
    return SpendDone;
}

// Turns points into a credit on the member's account by a voucher. Both accounts are looked up
// before the points are spent, so a missing one is refused first.
int PointToBestan(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString guy = memberParam(ctx);
    const Redemption m = redemption(ctx, u"CB"_s, true);
    // The value the caller shows must be the method's own credit, and a method without a positive
    // credit cannot be posted.
    if (args::money(ctx, u"BestanValue"_s, SpendFailed) != m.credit || m.credit <= 0)
        ctx.fail(SpendFailed);
    const QString expense = invoices::readSettings(db).role("Acc_LoyaltiHazineh");
    if (expense.isEmpty())
        ctx.fail(SpendExpenseAccountMissing);
    // Takes the member's account that stands under the parent account named in AutoCode. With
    // several candidates the lowest code is used.
    const QString creditor = db.scalar(uR"sql(
        SELECT A.Acc_Code FROM Guys_Acc A WHERE A.G_Code = :G
            AND A.P_Code = (SELECT Acc_Bestan FROM AutoCode ORDER BY Acc_Bestan LIMIT 1)
        ORDER BY A.Acc_Code LIMIT 1)sql"_s,
                                       {{u"G"_s, guy}})
                                 .toString()
                                 .trimmed();
    if (creditor.isEmpty())
        ctx.fail(SpendAccountMissing);
    if (!spendPoints(db, {m.id, guy, m.points, u"صدور سند بستانکاري بابت امتياز"_s, {}, {}, {}}))
        ctx.fail(SpendBalanceShort);
    // The expense account goes in as AccCode_Bedehkar and the member's as AccCode_Bestankar. The
    // amount is the method's stored credit, not the parameter.
    const engine::ProcResult posted = db.call(
        u"Sabte_DirectInSanad"_s, {{u"Sg_Nu_Sanad"_s, ctx.param(u"Sg_Nu_Sanad"_s).toLongLong()},
                                   {u"D_Nu_Sg"_s, ctx.param(u"D_Nu_Sg"_s).toLongLong()},
                                   {u"DS_ID"_s, QVariant()},
                                   {u"D_Kind"_s, u"HH"_s},
                                   {u"AccCode_Bedehkar"_s, expense},
                                   {u"AccCode_Bestankar"_s, creditor},
                                   {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(m.credit))},
                                   {u"D_NuBarge"_s, QVariant()},
                                   {u"D_Date"_s, core::serverNow().iso},
                                   {u"Note_Sanad"_s, u"بستانکاري شخص بابت تبديل امتياز"_s},
                                   {u"ExpenseCenter"_s, QVariant()},
                                   {u"Bank_Cost"_s, QVariant()}});
    // Here 1 is the one value taken as success.
    if (posted.returnValue != 1)
        ctx.fail(SpendPostingFailed);
    // The voucher numbers are passed in as well as out, so the caller receives the ones the
    // posting settled on.
    ctx.setOutput(u"Sg_Nu_Sanad"_s, posted.output(u"Sg_Nu_Sanad"_s));
    ctx.setOutput(u"D_Nu_Sg"_s, posted.output(u"D_Nu_Sg"_s));
    return SpendDone;
}

// Books the spend and no more: the card's serial number goes into the description, and this
// procedure writes no card record. TA_Value is optional, but when given it must equal the method's
// credit.
int PointToGiftCard(engine::ProcedureContext& ctx)
{
    const QString guy = memberParam(ctx);
    const Redemption m = redemption(ctx, u"CG"_s, true);
    if (ctx.hasParam(u"TA_Value"_s) && args::money(ctx, u"TA_Value"_s, SpendFailed) != m.credit)
        ctx.fail(SpendFailed);
    if (!spendPoints(ctx.db,
                     {m.id, guy, m.points, u"شارژ کارت هديه "_s + args::text(ctx, u"CardSN"_s), {}, {}, {}}))
        ctx.fail(SpendBalanceShort);
    return SpendDone;
}

// Draws `winners` participants without replacement, each weighted by its chances, through a sum tree.
QVector<int> draw(const QVector<qint64>& chances, qint64 winners)
{
    const int n = chances.size();
    // A Fenwick tree, counted from 1: each cell holds the sum of a block of chances, so both a
    // change and a search take a number of steps that grows with the logarithm of n.
    QVector<qint64> tree(n + 1, 0);
    const auto add = [&](int i, qint64 d) {
        // i & -i is the lowest set bit of i, which leads to the next block that contains this
        // participant.
        for (++i; i <= n; i += i & -i)
            tree[i] += d;
    };
    qint64 total = 0;
    for (int i = 0; i < n; ++i) {
        add(i, chances[i]);
        total += chances[i];
    }
    // The largest power of two not above n, where the search starts.
    int top = 1;
    while (top * 2 <= n)
        top *= 2;
    QVector<int> chosen;
    // Ends early when no chances are left, so there may be fewer winners than asked for. It also
    // covers an empty list.
    while (chosen.size() < winners && total > 0) {
        qint64 target = qint64(randomBelow(quint64(total)));
        int pos = 0;
        // Walks down to the participant whose range of chances holds the target. With chances 2, 0
        // and 3, targets 0 and 1 fall on index 0 and targets 2 to 4 on index 2. The <= passes over
        // index 1, so a participant without chances is not drawn.
        for (int step = top; step > 0; step /= 2)
            if (pos + step <= n && tree[pos + step] <= target) {
                pos += step;
                target -= tree[pos];
            }
        chosen.append(pos);
        // Removing the winner's chances keeps the same person from being drawn twice and leaves
        // the others' weights as they were.
        add(pos, -chances[pos]);
        total -= chances[pos];
    }
    return chosen;
}

// Runs a draw from start to end: participants are read, winners drawn, the result stored and, if
// asked for, the points spent. The balances must stay untouched until the last step.
int DOlottery(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // A negative minimum is treated as 0.
    const qint64 minPoint = std::max<qint64>(ctx.param(u"L_MinPoint"_s).toLongLong(), 0);
    const qint64 maxPoint = ctx.param(u"L_MaxPoint"_s).toLongLong();
    const qint64 perChance = ctx.param(u"L_QtyChance"_s).toLongLong();
    const qint64 winners = ctx.param(u"L_NuOfWiner"_s).toLongLong();
    const qint64 method = ctx.param(u"NPointID"_s).toLongLong();
    if (maxPoint <= 0 || perChance <= 0 || winners <= 0)
        ctx.fail(LotteryBadInput);
    QString day = args::dateTime(ctx, u"LDate"_s, LotteryBadInput).toString();
    day = day.isEmpty() ? today() : day.left(10) + u" 00:00:00"_s;
    // Points are spent only when a redemption method is named and the minimum is above 0;
    // otherwise the draw is free. The method must then be of kind DG.
    const bool spends = method > 0 && minPoint > 0;
    if (spends && args::countRows(
                      db, uR"sql(SELECT COUNT(*) FROM Lu_NPointH WHERE NP_ID = :Id AND NP_Kind = 'DG')sql"_s,
                      {{u"Id"_s, method}}) == 0)
        ctx.fail(LotteryBadInput);

    // The draw's number first: its counter row takes SQLite's write lock before anything is read, and the
    // participants' rows are read locked (PostgreSQL), so what they spend is what the draw weighed and a
    // spend on another station waits for the draw.
    const qint64 hid = engine::allocateNumber(db, u"H_Lottery.L_ID"_s);
    const QString& members = kDrawMembers;
    const engine::Params m{{u"Min"_s, minPoint}};
    const auto rows = db.query(u"SELECT Guy_Code, LoyaltyScore FROM Guys WHERE "_s + members +
                                   u" ORDER BY Guy_Code"_s + db.dialect().forUpdate(),
                               m);
    QVector<qint64> chances(rows.rowCount());
    // The balance is capped first and then divided into whole chances. With a maximum of 1,000 and
    // 100 points per chance, a balance of 1,250 has 10 chances, 380 has 3 and 70 has none.
    for (int i = 0; i < rows.rowCount(); ++i)
        chances[i] = std::max<qint64>(std::min(rows.rows[i][1].toLongLong(), maxPoint), 0) / perChance;
    // Flags by row index, which lets the winners be listed later in the order of their codes.
    QVector<char> won(rows.rowCount(), 0);
    for (int i : draw(chances, winners))
        won[i] = 1;

    db.exec(uR"sql(
        INSERT INTO H_Lottery (L_ID, L_Date, L_Time, L_MinPoint, L_MaxPoint, L_QtyChance, L_NuOfWiner)
        VALUES (:Id, :D, :T, :Min, :Max, :Q, :W))sql"_s,
            {{u"Id"_s, hid},
             {u"D"_s, day},
             {u"T"_s, args::optionalText(ctx, u"LTime"_s)},
             {u"Min"_s, minPoint},
             {u"Max"_s, maxPoint},
             {u"Q"_s, perChance},
             {u"W"_s, winners}});
    // Every participant's row in one statement, the chances as the draw weighed them; then the winners.
    engine::Params all = m;
    all.insert(u"H"_s, hid);
    all.insert(u"Max"_s, maxPoint);
    all.insert(u"Q"_s, perChance);
    // Repeats the calculation of the chances in SQL, so a change to one has to be made in the
    // other. Participants with 0 chances get a row too. It has to run before the points are spent,
    // as it reads the balances again.
    db.exec(uR"sql(
        INSERT INTO D_Lottery (L_HID, G_Code, G_NuChanse, G_IsWinner)
        SELECT :H, Guy_Code, (CASE WHEN LoyaltyScore > :Max THEN :Max WHEN LoyaltyScore < 0 THEN 0 ELSE LoyaltyScore END)
            / :Q, 0
        FROM Guys WHERE )sql"_s +
                members,
            all);
    QStringList chosen;
    for (int i = 0; i < rows.rowCount(); ++i)
        if (won[i])
            chosen << rows.rows[i][0].toString().trimmed();
    // Limits a statement to 400 winners and the draw's number, 401 bound values, since engines cap
    // the number of parameters.
    constexpr int kBatch = 400;
    for (int start = 0; start < chosen.size(); start += kBatch) {
        QStringList names;
        engine::Params p{{u"H"_s, hid}};
        for (int i = start; i < std::min<int>(start + kBatch, int(chosen.size())); ++i) {
            // The names restart at G0 in each batch; with 900 winners the batches hold 400, 400
            // and 100.
            names << u":G%1"_s.arg(i - start);
            p.insert(u"G%1"_s.arg(i - start), chosen[i]);
        }
        db.exec(u"UPDATE D_Lottery SET G_IsWinner = 1 WHERE L_HID = :H AND G_Code IN (%1)"_s.arg(
                    names.join(u", "_s)),
                p);
    }
    // Comes last, because the stored chances above are computed from the balances before the draw.
    if (spends)
        spendInDraw(db, method, minPoint, maxPoint);
    ctx.setOutput(u"HID"_s, hid);
    return LotteryDrawn;
}

void registerSeams()
{
    // The functions are matched by position: issuing a sale, undoing a sale, booking a return,
    // undoing a return.
    invoices::addSaleInvoiceHooks(
        {earnOnSaleInvoice, takeBackSaleInvoice, takeBackOnSaleReturn, giveBackSaleReturn});
    pos::addCounterSaleHooks({earnOnCounterSale, takeBackCounterSale});
}

} // namespace

// Gives the caller an empty list to fill before New_Loyalty. Being temporary, the table belongs to
// one connection. The names and K_PBasket are not read by New_Loyalty.
void createEarningSteps(engine::Connection& db)
{
    dropStepTable(db);
    db.exec(
        u"CREATE TEMPORARY TABLE TmpKala (%1, DecisionBase VARCHAR(2) NOT NULL, K_Code VARCHAR(15), "
        "K_Name VARCHAR(50), K_G VARCHAR(2), GroupName VARCHAR(50), K_I VARCHAR(5), ItemName VARCHAR(50), "
        "K_PBasket INTEGER, DecisionKind VARCHAR(1) NOT NULL, DecisionQty BIGINT, Kind VARCHAR(1), "
        "PointQty INTEGER)"_s.arg(rowIdColumn(db)));
}

// The counterpart for New_Deductedpoints, which reads the item, store and quantity. Calling it
// discards earning steps still waiting in the same table.
void createAwardLines(engine::Connection& db)
{
    dropStepTable(db);
    db.exec(u"CREATE TEMPORARY TABLE TmpKala (%1, K_Code VARCHAR(15), K_Name VARCHAR(50), A_Code VARCHAR(5), "
            "A_Name VARCHAR(50), K_Qty REAL, RequirePoint INTEGER)"_s.arg(rowIdColumn(db)));
}

// Replaces the source of the draws, for instance with a predictable one. An empty function brings
// the system generator back.
void setLotteryRandom(std::function<quint64(quint64)> random)
{
    randomSource() = std::move(random);
}

// Running under call_once keeps the hooks from being added twice, which would book the points of a
// sale twice.
void registerLoyaltyServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"loyalty"_s, engine::DatabaseKind::Year, 96, QString::fromUtf8(kLoyaltyYearSchema), {}});
        // A draw moves the balance of every participant in one statement. On PostgreSQL a row's new version
        // that finds room on its page adds no entry to the party table's seven indexes; half of each page
        // kept free gives every row of the page that room (the table of parties is small).
        engine::SchemaModule room;
        room.name = u"loyalty-balances"_s;
        room.kind = engine::DatabaseKind::Year;
        // One above the loyalty tables' order of 96.
        room.order = 97;
        room.sql = QString::fromLatin1(kPartyPageRoom);
        // Limited to PostgreSQL because page room is a setting of its storage.
        room.onlyOn = engine::EngineKind::Postgres;
        engine::schemas().add(std::move(room));
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"Lu_PointH"_s, u"Lu_PointD"_s, u"Lu_NPointH"_s, u"Lu_NPointD"_s});
        // The two ledgers and the draws count as documents, unlike the methods above, which are
        // definitions.
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"LuEarnPoint"_s, u"LuSpendPoint"_s,
                                                                         u"H_Lottery"_s, u"D_Lottery"_s});
        auto& reg = engine::procedures();
        reg.add(u"New_Loyalty"_s, New_Loyalty);
        reg.add(u"Del_LayalPoint"_s, Del_LayalPoint);
        reg.add(u"New_Deductedpoints"_s, New_Deductedpoints);
        reg.add(u"Del_LayalNPoint"_s, Del_LayalNPoint);
        reg.add(u"PointToKala"_s, PointToKala);
        reg.add(u"PointToBestan"_s, PointToBestan);
        reg.add(u"PointToGiftCard"_s, PointToGiftCard);
        reg.add(u"DOlottery"_s, DOlottery);
        registerSeams();
        core::registerDefaultTemplate(
            {u"list_loyality"_s, u"ليست امتياز مشتريان"_s, u"فروشگاه"_s, QByteArray(kListLoyalityTemplate)});
    });
}

} // namespace server::loyalty
