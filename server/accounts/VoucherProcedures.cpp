#include "VoucherProcedures.h"

#include "server/engine/ProcedureArgs.h"

#include "ChartOfAccounts.h"
#include "VoucherLineEdit.h"

#include "core/base/Currency.h"
#include "core/base/SolarDate.h"
#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::accounts {

namespace {

// The two voucher grades share every rule; only their tables differ. Table names are program constants.
struct VoucherSet {
    QString heads;
    QString lines;
    bool turnover;   // grade-1 lines move the accounts' debit and credit totals
    bool reconciled; // grade-1 lines take part in bank reconciliations
};

const VoucherSet kGrade1{QStringLiteral("HeadS"), QStringLiteral("Sanad"), true, true};
const VoucherSet kGrade2{QStringLiteral("HeadS2"), QStringLiteral("Sanad2"), false, false};

QString sql(const VoucherSet& set, QString text)
{
    return text.replace(QLatin1String("{H}"), set.heads).replace(QLatin1String("{L}"), set.lines);
}

struct Header {
    qint64 aNum = 0;
    bool finalised = false;
};

std::optional<Header> headerByNumber(engine::Connection& db, const VoucherSet& set, const QString& column, qint64 value)
{
    const auto r = db.query(sql(set, QStringLiteral("SELECT A_Num, Fiexd FROM {H} WHERE ") + column + QStringLiteral(" = :V")),
                            {{QStringLiteral("V"), value}});
    if (r.isEmpty())
        return std::nullopt;
    return Header{r.rows[0][0].toLongLong(), r.rows[0][1].toInt() == 1};
}

void refreshTotals(engine::Connection& db, const VoucherSet& set, qint64 aNum)
{
    const auto sums = db.query(sql(set, QStringLiteral("SELECT COALESCE(SUM(BEDEH), 0), COALESCE(SUM(BESTAN), 0) FROM {L} "
                                                       "WHERE Num = :A")),
                               {{QStringLiteral("A"), aNum}});
    const qint64 debit = sums.rows[0][0].toLongLong();
    const qint64 credit = sums.rows[0][1].toLongLong();
    db.exec(sql(set, QStringLiteral("UPDATE {H} SET T_BEDEH = :D, T_BESTAN = :C, Balance = :B WHERE A_Num = :A")),
            {{QStringLiteral("D"), debit}, {QStringLiteral("C"), credit}, {QStringLiteral("B"), debit == credit ? 1 : 0},
             {QStringLiteral("A"), aNum}});
}

// Adds (sign 1) or takes back (sign -1) the lines of a voucher, or one line, from the accounts' totals.
void moveTurnover(engine::Connection& db, const VoucherSet& set, const QString& where, const engine::Params& p, int sign)
{
    if (!set.turnover)
        return;
    const auto rows = db.query(sql(set, QStringLiteral("SELECT Acc_Code, SUM(BEDEH), SUM(BESTAN) FROM {L} WHERE ") + where
                                            + QStringLiteral(" GROUP BY Acc_Code")),
                               p);
    for (const auto& row : rows.rows)
        db.exec(QStringLiteral("UPDATE Accounting_Code SET Bedeh = Bedeh + :D, Bestan = Bestan + :C WHERE Acc_Code = :Acc"),
                {{QStringLiteral("D"), sign * row[1].toLongLong()}, {QStringLiteral("C"), sign * row[2].toLongLong()},
                 {QStringLiteral("Acc"), row[0]}});
}

struct Created {
    int code = 0;
    qint64 aNum = 0;
    qint64 mNum = 0;
};

// The internal key comes from the counter, whose row lock also serialises every header creation of the
// year: the next shown number (largest + 1) and the duplicate test then see every committed header.
Created createHeader(engine::Connection& db, const VoucherSet& set, qint64 proposed, const QVariant& date)
{
    if (proposed < 0 || proposed > std::numeric_limits<qint32>::max())
        return {HeadsNumberOutOfRange};
    const qint64 aNum = engine::allocateNumber(db, set.heads + QStringLiteral(".A_Num"));
    qint64 mNum = proposed;
    if (mNum == 0) {
        mNum = db.scalar(sql(set, QStringLiteral("SELECT COALESCE(MAX(M_Num), 0) + 1 FROM {H} WHERE M_Num > 0"))).toLongLong();
    } else if (db.scalar(sql(set, QStringLiteral("SELECT COUNT(*) FROM {H} WHERE M_Num = :M")), {{QStringLiteral("M"), mNum}})
                   .toInt()
               > 0) {
        return {HeadsNumberTaken};
    }
    const core::ServerNow now = core::serverNow();
    const QDateTime given = date.toDateTime();
    const QString iso = given.isValid() ? given.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : now.iso;
    const QString solar = given.isValid() ? DateToSolarStr(given) : now.solarDate;
    db.exec(sql(set, QStringLiteral("INSERT INTO {H} (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN, "
                                    "Tarikh) VALUES (:A, :M, :Date, :FDate, 0, 1, 0, 0, :Now)")),
            {{QStringLiteral("A"), aNum}, {QStringLiteral("M"), mNum}, {QStringLiteral("Date"), iso},
             {QStringLiteral("FDate"), solar}, {QStringLiteral("Now"), now.iso}});
    return {0, aNum, mNum};
}

int newHeads(engine::ProcedureContext& ctx, const VoucherSet& set, const QString& numberParam)
{
    const Created c = createHeader(ctx.db, set, ctx.param(numberParam).toLongLong(), ctx.param(QStringLiteral("Sg_Date_Sanad")));
    if (c.code != 0)
        ctx.fail(c.code);
    ctx.setOutput(QStringLiteral("A_Num"), c.aNum);
    ctx.setOutput(QStringLiteral("M_Num"), c.mNum);
    return int(c.aNum);
}

int newLine(engine::ProcedureContext& ctx, const VoucherSet& set, const QString& headerParam)
{
    const qint64 aNum = ctx.param(headerParam).toLongLong();
    const QString acc = ctx.param(QStringLiteral("Acc_Code")).toString().trimmed();
    const QVariant typeParam = ctx.param(QStringLiteral("Type"));
    const int type = typeParam.toInt();
    const qint64 amount = engine::args::moneyOf(ctx.param(QStringLiteral("price")));
    const auto header = headerByNumber(ctx.db, set, QStringLiteral("A_Num"), aNum);
    if (!header)
        ctx.fail(LineNoVoucher);
    if (header->finalised)
        ctx.fail(LineVoucherFinal);
    if (!isPostable(ctx.db, acc))
        ctx.fail(LineNotPostable);
    if (typeParam.isNull() || (type != 0 && type != 1))
        ctx.fail(LineBadSide);
    if (amount <= 0)
        ctx.fail(LineBadAmount);
    const QVariant comment = ctx.param(QStringLiteral("Comment"));
    const QVariant center = set.turnover ? ctx.param(QStringLiteral("ExpenseCenter")) : QVariant();
    const QVariant id = ctx.db.scalar(
        sql(set, QStringLiteral("INSERT INTO {L} (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, Edit_FLag, "
                                "Auto_Create, tarikh) VALUES (:Num, :Acc, :Type, :D, :C, :Note, :Comment, :Center, 0, 0, :Now) "
                                "RETURNING ID")),
        {{QStringLiteral("Num"), aNum},
         {QStringLiteral("Acc"), acc},
         {QStringLiteral("Type"), type},
         {QStringLiteral("D"), type == 0 ? amount : 0},
         {QStringLiteral("C"), type == 1 ? amount : 0},
         {QStringLiteral("Note"), ctx.param(QStringLiteral("NOTE")).toString().trimmed()},
         {QStringLiteral("Comment"), comment.isNull() ? QVariant() : QVariant(comment.toString())},
         {QStringLiteral("Center"), center.isNull() || center.toString().isEmpty() ? QVariant() : QVariant(center.toString())},
         {QStringLiteral("Now"), core::serverNow().iso}});
    if (set.turnover)
        ctx.db.exec(QStringLiteral("UPDATE Accounting_Code SET Bedeh = Bedeh + :D, Bestan = Bestan + :C WHERE Acc_Code = :Acc"),
                    {{QStringLiteral("D"), type == 0 ? amount : 0}, {QStringLiteral("C"), type == 1 ? amount : 0},
                     {QStringLiteral("Acc"), acc}});
    refreshTotals(ctx.db, set, aNum);
    ctx.setOutput(QStringLiteral("ID"), id);
    ctx.setOutput(QStringLiteral("message"), 0);
    return int(id.toLongLong());
}

int deleteLine(engine::ProcedureContext& ctx, const VoucherSet& set)
{
    const qint64 id = ctx.param(QStringLiteral("ID")).toLongLong();
    const auto line = ctx.db.query(sql(set, QStringLiteral("SELECT L.Num, H.Fiexd, L.Edit_FLag FROM {L} L INNER JOIN {H} H "
                                                           "ON H.A_Num = L.Num WHERE L.ID = :ID")),
                                   {{QStringLiteral("ID"), id}});
    if (line.isEmpty())
        ctx.fail(LineMissing);
    const qint64 aNum = line.rows[0][0].toLongLong();
    if (line.rows[0][1].toInt() == 1)
        ctx.fail(LineInFinalVoucher);
    if (line.rows[0][2].toInt() == 1)
        ctx.fail(LineMadeBySystem);
    if (set.reconciled
        && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM D_VB WHERE Sanad_ID = :ID AND Verified = 1"), {{QStringLiteral("ID"), id}})
                   .toInt()
               > 0)
        ctx.fail(LineReconciled);
    moveTurnover(ctx.db, set, QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), id}}, -1);
    ctx.db.exec(sql(set, QStringLiteral("DELETE FROM {L} WHERE ID = :ID")), {{QStringLiteral("ID"), id}});
    refreshTotals(ctx.db, set, aNum);
    return LineDeleted;
}

int finalise(engine::ProcedureContext& ctx, const VoucherSet& set)
{
    auto answer = [&ctx](int code) {
        ctx.setOutput(QStringLiteral("Mes"), code);
        if (code != Finalised)
            ctx.fail(code);
        return code;
    };
    const auto header = headerByNumber(ctx.db, set, QStringLiteral("M_Num"), ctx.param(QStringLiteral("M_Num")).toLongLong());
    if (!header)
        return answer(FinaliseNoVoucher);
    const auto sums = ctx.db.query(sql(set, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(BEDEH), 0), COALESCE(SUM(BESTAN), 0) "
                                                           "FROM {L} WHERE Num = :A")),
                                   {{QStringLiteral("A"), header->aNum}});
    if (sums.rows[0][0].toLongLong() == 0)
        return answer(FinaliseEmpty);
    // The lines are summed here rather than trusting the header's totals, which a direct write may have left behind.
    if (sums.rows[0][1].toLongLong() != sums.rows[0][2].toLongLong())
        return answer(FinaliseUnbalanced);
    refreshTotals(ctx.db, set, header->aNum);
    const QVariant user = ctx.param(QStringLiteral("Locked_User"));
    ctx.db.exec(sql(set, QStringLiteral("UPDATE {H} SET Fiexd = 1, Locked_Date = :Now, Locked_User = :User WHERE A_Num = :A")),
                {{QStringLiteral("Now"), core::serverNow().iso},
                 {QStringLiteral("User"), user.isNull() ? QVariant() : QVariant(user.toString())},
                 {QStringLiteral("A"), header->aNum}});
    return answer(Finalised);
}

int unfinalise(engine::ProcedureContext& ctx, const VoucherSet& set)
{
    auto answer = [&ctx](int code) {
        ctx.setOutput(QStringLiteral("Msg"), code);
        if (code != Unfinalised)
            ctx.fail(code);
        return code;
    };
    const auto header = headerByNumber(ctx.db, set, QStringLiteral("M_Num"), ctx.param(QStringLiteral("M_Num")).toLongLong());
    if (!header)
        return answer(UnfinaliseNoVoucher);
    if (!header->finalised)
        return answer(UnfinaliseNotFinal);
    // Once the year's accounts are closed, opening a voucher would change balances the closing carried forward.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Special_Voucher WHERE S_Type = 'CloseAcc'")).toInt() > 0)
        return answer(UnfinaliseClosed);
    const engine::Params a{{QStringLiteral("A"), header->aNum}};
    if (set.reconciled) {
        const bool verified = ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM D_VB WHERE Nu_A_Sanad = :A AND Verified = 1"), a)
                                  .toInt()
                              > 0;
        if (verified && !ctx.param(QStringLiteral("Del_VB")).toBool())
            return answer(UnfinaliseReconciled);
        if (ctx.param(QStringLiteral("Del_VB")).toBool())
            ctx.db.exec(QStringLiteral("DELETE FROM D_VB WHERE Nu_A_Sanad = :A"), a);
    }
    ctx.db.exec(sql(set, QStringLiteral("UPDATE {H} SET Fiexd = 0, Locked_Date = NULL, Locked_User = NULL WHERE A_Num = :A")), a);
    return answer(Unfinalised);
}

int Del_Sanad(engine::ProcedureContext& ctx)
{
    const VoucherSet& set = kGrade1;
    const auto header = headerByNumber(ctx.db, set, QStringLiteral("M_Num"), ctx.param(QStringLiteral("Sanad_Nu")).toLongLong());
    if (!header)
        ctx.fail(VoucherMissing);
    const engine::Params a{{QStringLiteral("A"), header->aNum}};
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE Num = :A AND (Auto_Create = 1 OR Edit_FLag = 1 "
                                     "OR Act_Code IS NOT NULL)"),
                      a)
            .toInt()
        > 0)
        ctx.fail(VoucherHasAutoLines);
    if (header->finalised)
        ctx.fail(VoucherIsFinal);
    moveTurnover(ctx.db, set, QStringLiteral("Num = :A"), a, -1);
    ctx.db.exec(QStringLiteral("DELETE FROM D_VB WHERE Nu_A_Sanad = :A"), a);
    ctx.db.exec(QStringLiteral("DELETE FROM Sanad WHERE Num = :A"), a);
    ctx.db.exec(QStringLiteral("DELETE FROM HeadS WHERE A_Num = :A"), a);
    return VoucherDeleted;
}

// Source and destination of a merge or copy; the destination is created under its number when asked.
std::pair<qint64, qint64> moveEnds(engine::ProcedureContext& ctx, bool copy)
{
    const qint64 dest = ctx.param(QStringLiteral("DestNum")).toLongLong();
    const qint64 source = ctx.param(QStringLiteral("SurcNum")).toLongLong();
    if (dest < 1 || source < 1)
        ctx.fail(MoveBelowOne);
    if (dest == source)
        ctx.fail(copy ? MoveSameVoucher : MoveError);
    const auto from = headerByNumber(ctx.db, kGrade1, QStringLiteral("M_Num"), source);
    if (!from)
        ctx.fail(MoveNoVoucher);
    auto to = headerByNumber(ctx.db, kGrade1, QStringLiteral("M_Num"), dest);
    if (!to) {
        if (!ctx.param(QStringLiteral("BuildDestIfNotExists")).toBool())
            ctx.fail(MoveNoVoucher);
        const Created c = createHeader(ctx.db, kGrade1, dest, ctx.db.scalar(sql(kGrade1, QStringLiteral(
                                                                  "SELECT User_Date FROM {H} WHERE A_Num = :A")),
                                                                  {{QStringLiteral("A"), from->aNum}}));
        if (c.code != 0)
            ctx.fail(MoveCreateError);
        to = Header{c.aNum, false};
    }
    if (from->finalised || to->finalised)
        ctx.fail(MoveFinal);
    return {from->aNum, to->aNum};
}

int TransferSanad(engine::ProcedureContext& ctx)
{
    const auto [from, to] = moveEnds(ctx, false);
    ctx.db.exec(QStringLiteral("UPDATE Sanad SET Num = :To WHERE Num = :From"),
                {{QStringLiteral("To"), to}, {QStringLiteral("From"), from}});
    ctx.db.exec(QStringLiteral("UPDATE D_VB SET Nu_A_Sanad = :To WHERE Nu_A_Sanad = :From"),
                {{QStringLiteral("To"), to}, {QStringLiteral("From"), from}});
    refreshTotals(ctx.db, kGrade1, from);
    refreshTotals(ctx.db, kGrade1, to);
    return MoveDone;
}

// The session's temporary table TmpArticle, when the caller made one; empty otherwise.
engine::ResultSet temporaryArticles(engine::Connection& db)
{
    const QString exists = db.dialect().kind() == engine::EngineKind::Sqlite
                               ? QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name = 'TmpArticle'")
                               : QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname LIKE 'pg_temp%' AND tablename = 'tmparticle'");
    if (db.scalar(exists).toInt() == 0)
        return {};
    return db.query(QStringLiteral("SELECT ID, Acc_Code FROM TmpArticle"));
}

// The lines to copy: those listed in TmpArticle (the table parameter, or the session's temporary table
// of that name); when neither lists any, every line of the source. Copies are hand lines: they belong to
// no document.
int CopySanad(engine::ProcedureContext& ctx)
{
    const auto [from, to] = moveEnds(ctx, true);
    const QVariant autoOnly = ctx.param(QStringLiteral("AutoCreateData"));
    engine::ResultSet chosen = ctx.table(QStringLiteral("TmpArticle"));
    if (chosen.isEmpty())
        chosen = temporaryArticles(ctx.db);
    if (chosen.isEmpty())
        chosen = ctx.db.query(QStringLiteral("SELECT ID, Acc_Code FROM Sanad WHERE Num = :From ORDER BY ID"),
                              {{QStringLiteral("From"), from}});
    const int idColumn = chosen.columnIndex(QStringLiteral("ID"));
    for (const auto& row : chosen.rows) {
        const engine::Params p{{QStringLiteral("ID"), row.value(idColumn).toLongLong()},
                               {QStringLiteral("From"), from},
                               {QStringLiteral("To"), to},
                               {QStringLiteral("Auto"), autoOnly.isNull() ? -1 : autoOnly.toInt()},
                               {QStringLiteral("Now"), core::serverNow().iso}};
        const QVariant id = ctx.db.scalar(
            QStringLiteral("INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, Edit_FLag, "
                           "Auto_Create, tarikh) SELECT :To, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, 0, 0, :Now "
                           "FROM Sanad WHERE ID = :ID AND Num = :From AND (:Auto = -1 OR Auto_Create = :Auto) RETURNING ID"),
            p);
        if (!id.isNull())
            moveTurnover(ctx.db, kGrade1, QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), id}}, 1);
    }
    refreshTotals(ctx.db, kGrade1, to);
    return MoveDone;
}

} // namespace

qint64 postVoucher(engine::Connection& db, const QVector<PostingLine>& lines)
{
    engine::Transaction tx(db);
    const engine::ProcResult head = db.call(QStringLiteral("New_Heads"), {{QStringLiteral("Sg_NuSanad"), 0}});
    if (head.returnValue < 0)
        return head.returnValue;
    for (const PostingLine& line : lines) {
        const engine::ProcResult r = db.call(QStringLiteral("N_Sanad_Record"),
                                             {{QStringLiteral("Num"), head.returnValue},
                                              {QStringLiteral("Acc_Code"), line.accCode},
                                              {QStringLiteral("Type"), line.credit ? 1 : 0},
                                              {QStringLiteral("price"), line.amount},
                                              {QStringLiteral("NOTE"), line.note},
                                              {QStringLiteral("message"), 0}});
        if (r.returnValue < 0)
            return r.returnValue; // the guard takes the header and the earlier lines back
    }
    tx.commit();
    return head.returnValue;
}

void registerVoucherProcedures()
{
    struct Guarded {
        engine::ProcedureRegistry& reg;
        void add(const QString& name, engine::Procedure body)
        {
            reg.add(name, [body = std::move(body)](engine::ProcedureContext& ctx) {
                if (yearIsClosed(ctx.db))
                    ctx.fail(VoucherYearClosed);
                return body(ctx);
            });
        }
    } reg{engine::procedures()};
    reg.add(QStringLiteral("New_Heads"), [](engine::ProcedureContext& ctx) { return newHeads(ctx, kGrade1, QStringLiteral("Sg_NuSanad")); });
    reg.add(QStringLiteral("New_Heads2"), [](engine::ProcedureContext& ctx) { return newHeads(ctx, kGrade2, QStringLiteral("Sg_NuSanad2")); });
    reg.add(QStringLiteral("N_Sanad_Record"), [](engine::ProcedureContext& ctx) { return newLine(ctx, kGrade1, QStringLiteral("Num")); });
    reg.add(QStringLiteral("N_Sanad_Record2"), [](engine::ProcedureContext& ctx) { return newLine(ctx, kGrade2, QStringLiteral("S_HID")); });
    reg.add(QStringLiteral("D_Sanad_Record"), [](engine::ProcedureContext& ctx) { return deleteLine(ctx, kGrade1); });
    reg.add(QStringLiteral("D_Sanad_Record2"), [](engine::ProcedureContext& ctx) { return deleteLine(ctx, kGrade2); });
    reg.add(QStringLiteral("Sodore_Sanad"), [](engine::ProcedureContext& ctx) { return finalise(ctx, kGrade1); });
    reg.add(QStringLiteral("Sodore_Sanad2"), [](engine::ProcedureContext& ctx) { return finalise(ctx, kGrade2); });
    reg.add(QStringLiteral("De_Sodore_Sanad"), [](engine::ProcedureContext& ctx) { return unfinalise(ctx, kGrade1); });
    reg.add(QStringLiteral("De_Sodore_Sanad2"), [](engine::ProcedureContext& ctx) { return unfinalise(ctx, kGrade2); });
    reg.add(QStringLiteral("Del_Sanad"), Del_Sanad);
    reg.add(QStringLiteral("TransferSanad"), TransferSanad);
    reg.add(QStringLiteral("CopySanad"), CopySanad);
}

} // namespace server::accounts
