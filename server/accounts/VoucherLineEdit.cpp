#include "VoucherLineEdit.h"

#include "server/engine/ProcedureArgs.h"

#include "ChartOfAccounts.h"

#include "core/base/Currency.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureRegistry.h"

#include <mutex>

extern const char* const kRepsanadTemplate;

namespace server::accounts
{

namespace
{

void moveAccount(engine::Connection& db, const QString& acc, qint64 debit, qint64 credit)
{
    db.exec(QStringLiteral(
                "UPDATE Accounting_Code SET Bedeh = Bedeh + :D, Bestan = Bestan + :C WHERE Acc_Code = :Acc"),
            {{QStringLiteral("D"), debit}, {QStringLiteral("C"), credit}, {QStringLiteral("Acc"), acc}});
}

void refreshHeaderTotals(engine::Connection& db, qint64 aNum)
{
    const auto sums = db.query(
        QStringLiteral("SELECT COALESCE(SUM(BEDEH), 0), COALESCE(SUM(BESTAN), 0) FROM Sanad WHERE Num = :A"),
        {{QStringLiteral("A"), aNum}});
    const qint64 debit = sums.rows[0][0].toLongLong();
    const qint64 credit = sums.rows[0][1].toLongLong();
    db.exec(QStringLiteral("UPDATE HeadS SET T_BEDEH = :D, T_BESTAN = :C, Balance = :B WHERE A_Num = :A"),
            {{QStringLiteral("D"), debit},
             {QStringLiteral("C"), credit},
             {QStringLiteral("B"), debit == credit ? 1 : 0},
             {QStringLiteral("A"), aNum}});
}

// The checks in the order of the codes, then one of the two writes.
int Edit_Sanad_Record(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(QStringLiteral("ID")).toLongLong();
    const auto line = ctx.db.query(
        QStringLiteral("SELECT L.Num, H.Fiexd, L.Edit_FLag, L.Auto_Create, L.Act_Code, L.Acc_Code, "
                       "L.Type, L.BEDEH, L.BESTAN, L.ExpenseCenter, L.tarikh FROM Sanad L "
                       "INNER JOIN HeadS H ON H.A_Num = L.Num WHERE L.ID = :ID"),
        {{QStringLiteral("ID"), id}});
    if (line.isEmpty())
        ctx.fail(EditLineMissing);
    const engine::Row& old = line.rows[0];
    const qint64 aNum = old[0].toLongLong();
    if (old[1].toInt() == 1)
        ctx.fail(EditLineInFinalVoucher);

    const QString acc = ctx.param(QStringLiteral("Acc_Code")).toString().trimmed();
    const QVariant typeParam = ctx.param(QStringLiteral("Type"));
    const int type = typeParam.toInt();
    const qint64 amount = engine::args::moneyOf(ctx.param(QStringLiteral("price")));
    const QString oldAcc = old[5].toString().trimmed();
    const int oldType = old[6].toInt();
    const qint64 oldDebit = old[7].toLongLong();
    const qint64 oldCredit = old[8].toLongLong();
    const bool replaced = acc != oldAcc || type != oldType;
    const bool amountsChange = replaced || amount != (oldType == 0 ? oldDebit : oldCredit);

    // A line the system made belongs to its document: only its words may change, and not even those of
    // a line the posting marked as the system's own.
    const bool automatic = old[3].toInt() == 1 || !old[4].isNull();
    if (old[2].toInt() == 1 || (automatic && amountsChange))
        ctx.fail(EditLineMadeBySystem);
    if (ctx.db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM D_VB WHERE Sanad_ID = :ID AND Verified = 1"),
                    {{QStringLiteral("ID"), id}})
            .toInt() > 0)
        ctx.fail(EditLineReconciled);
    if (yearIsClosed(ctx.db))
        ctx.fail(EditLineYearClosed);
    if (replaced && !isPostable(ctx.db, acc))
        ctx.fail(EditLineNotPostable);
    if (typeParam.isNull() || (type != 0 && type != 1))
        ctx.fail(EditLineBadSide);
    if (amount <= 0)
        ctx.fail(EditLineBadAmount);

    const qint64 debit = type == 0 ? amount : 0;
    const qint64 credit = type == 1 ? amount : 0;
    const QVariant comment = ctx.param(QStringLiteral("Comment"));
    const QVariant center = ctx.hasParam(QStringLiteral("ExpenseCenter"))
                                ? engine::args::textOrNull(ctx.param(QStringLiteral("ExpenseCenter")))
                                : old[9];
    const engine::Params values{
        {QStringLiteral("Type"), type},
        {QStringLiteral("D"), debit},
        {QStringLiteral("C"), credit},
        {QStringLiteral("Note"), ctx.param(QStringLiteral("NOTE")).toString().trimmed()},
        {QStringLiteral("Comment"), comment.isNull() ? QVariant() : QVariant(comment.toString())},
        {QStringLiteral("Center"), center}};

    moveAccount(ctx.db, oldAcc, -oldDebit, -oldCredit);
    QVariant newId = id;
    if (replaced) {
        ctx.db.exec(QStringLiteral("DELETE FROM Sanad WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        engine::Params insert = values;
        insert.insert(QStringLiteral("Num"), aNum);
        insert.insert(QStringLiteral("Acc"), acc);
        insert.insert(QStringLiteral("Now"), core::serverNow().iso);
        newId = ctx.db.scalar(
            QStringLiteral(
                "INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, "
                "Edit_FLag, Auto_Create, tarikh) VALUES (:Num, :Acc, :Type, :D, :C, :Note, :Comment, "
                ":Center, 0, 0, :Now) RETURNING ID"),
            insert);
    } else {
        engine::Params update = values;
        update.insert(QStringLiteral("ID"), id);
        ctx.db.exec(
            QStringLiteral(
                "UPDATE Sanad SET Type = :Type, BEDEH = :D, BESTAN = :C, NOTE = :Note, Comment = :Comment, "
                "ExpenseCenter = :Center WHERE ID = :ID"),
            update);
    }
    moveAccount(ctx.db, acc, debit, credit);
    refreshHeaderTotals(ctx.db, aNum);
    ctx.setOutput(QStringLiteral("ID"), newId);
    return replaced ? LineReplaced : LineEditedInPlace;
}

} // namespace

bool yearIsClosed(engine::Connection& db)
{
    const auto r = db.query(QStringLiteral("SELECT Create_Next_Year, Trans_Hesab FROM ") + engine::kMasterDb +
                                QStringLiteral(".Years WHERE lower(Year_DbNAme) = lower(:Db)"),
                            {{QStringLiteral("Db"), db.database()}});
    return !r.isEmpty() && r.rows[0][0].toInt() == 1 && r.rows[0][1].toInt() == 1;
}

engine::ResultSet voucherPrintRows(engine::Connection& db, qint64 aNum)
{
    return db.query(QStringLiteral(R"(
SELECT H.A_Num, H.M_Num, H.User_FDate, H.Note AS HeadNote, H.AccuntManName, H.T_BEDEH, H.T_BESTAN,
       S.ID, S.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, S.NOTE, S.Comment, S.BEDEH, S.BESTAN
FROM HeadS H
INNER JOIN Sanad S ON S.Num = H.A_Num
INNER JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
WHERE H.A_Num = :NuSanad
ORDER BY S.Type, S.Acc_Code, S.ID)"),
                    {{QStringLiteral("NuSanad"), aNum}});
}

QStringList voucherPrintMoneyFields()
{
    return {QStringLiteral("T_BEDEH"), QStringLiteral("T_BESTAN"), QStringLiteral("BEDEH"),
            QStringLiteral("BESTAN")};
}

void registerVoucherLineEdit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::procedures().add(QStringLiteral("Edit_Sanad_Record"), Edit_Sanad_Record);
        core::registerDefaultTemplate({QStringLiteral("Repsanad"), QStringLiteral("سند حسابداري"),
                                       QStringLiteral("اسناد حسابداري"), QByteArray(kRepsanadTemplate)});
    });
}

} // namespace server::accounts
