/*
 * Builds a receipt or payment as a temporary voucher before it is issued: a header in TmpHVajh and
 * its lines in TmpDVajh. The direction is fixed when the header is created and decides which line
 * kinds, accounts and cheques are accepted. Each change of a line or of the header's fields ends
 * in refreshTmpVoucherSums, which keeps the header's totals in step. Refusals share the one code
 * TmpVajhRefused. Two lookups serve the forms: a party's account on the debtor or creditor side,
 * and the paying accounts whose balance does not cover the voucher.
 */
#include "TmpMoneyVoucher.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/treasury/ChequeChain.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

namespace
{

// The null is typed as a 64-bit integer, so the parameter keeps its type. Readers of Bank_Cost
// have to expect NULL where there is no fee, as shortPayingAccounts does with COALESCE.
QVariant tmpMoneyOrNull(qint64 amount)
{
    return amount > 0 ? QVariant(amount) : QVariant(QMetaType::fromType<qint64>());
}

// The procedure's answer is the new voucher's id and not a result code. The direction is stored as
// its number in Type_Vajh, and SQL in this module tests that number directly (1 for a payment), so
// the enum's values must not be renumbered.
int newTmpVoucher(engine::ProcedureContext& ctx, MoneyDirection direction)
{
    return ctx.db
        .scalar(uR"sql(
            INSERT INTO TmpHVajh (Type_Vajh, Holder_Session) VALUES (:Type, :S) RETURNING Id_Vajh)sql"_s,
                {{u"Type"_s, int(direction)}, {u"S"_s, ctx.db.sessionId()}})
        .toInt();
}

// The voucher's direction, or -1 when it does not exist.
int tmpDirection(engine::Connection& db, qint64 tmpId)
{
    const QVariant t =
        db.scalar(uR"sql(SELECT Type_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmpId}});
    return t.isNull() ? -1 : t.toInt();
}

// The cheque a kind 2 or 3 line moves must be in this state: a receipt takes back an open issued cheque,
// a payment gives back or endorses a received cheque in hand.
struct ChequeNeed {
    // Matched against Ch_Type, and the next field against Ch_Status, of the cheque's current row.
    int type;
    int status;
};
// The direction alone decides: for a payment, kinds 2 and 3 ask for the same state.
ChequeNeed chequeNeed(MoneyDirection direction)
{
    return direction == Receipt ? ChequeNeed{treasury::IssuedCheque, treasury::ChequeIssuedOpen}
                                : ChequeNeed{treasury::ReceivedCheque, treasury::ChequeInHand};
}

// Kind 3 belongs to payments and kind 4 to receipts; 0, 1 and 2 fit both. An empty or unknown kind
// is in neither list and is refused.
bool kindFits(MoneyDirection direction, const QString& kind)
{
    static const QStringList receipt{u"0"_s, u"1"_s, u"2"_s, u"4"_s};
    static const QStringList payment{u"0"_s, u"1"_s, u"2"_s, u"3"_s};
    return (direction == Receipt ? receipt : payment).contains(kind);
}

// Adds one line. Kinds 0, 1 and 4 take their data from the caller; kinds 2 and 3 move an existing
// cheque and take its data from the Cheqe row. The procedure relies on fail not returning: the
// code after each check uses what was just checked.
int N_TmpVajh_Record(engine::ProcedureContext& ctx)
{
    namespace args = engine::args;
    const qint64 tmpId = ctx.param(u"V_Id"_s).toLongLong();
    // Kept as a plain number until the check below, because -1 for a missing voucher is no
    // direction.
    const int type = tmpDirection(ctx.db, tmpId);
    const QString kind = args::text(ctx, u"V_kind"_s);
    // The sign is not tested yet: for an existing cheque this price is replaced by the cheque's
    // own, and for the other kinds it must be positive, which is checked further down.
    const qint64 price = args::money(ctx, u"V_Price"_s, TmpVajhRefused);
    const qint64 fee = args::positiveMoney(ctx, u"Bank_Cost"_s);
    if (type < 0 || !kindFits(MoneyDirection(type), kind))
        ctx.fail(TmpVajhRefused);
    const auto direction = MoneyDirection(type);
    // A fee is the bank's charge for paying out of it: only on a payment's cash line.
    if (fee > 0 && !(direction == Payment && kind == u"0"_s))
        ctx.fail(TmpVajhRefused);
    // A cheque of our own is drawn on one of our bank accounts.
    if (direction == Payment && kind == u"1"_s && args::text(ctx, u"Ch_P_AccBank"_s).isEmpty())
        ctx.fail(TmpVajhRefused);

    // Each key is a placeholder of the insert below. The cheque references start as typed nulls
    // and stay so unless the line moves an existing cheque.
    engine::Params p{{u"V_Id"_s, tmpId},
                     {u"V_kind"_s, kind},
                     {u"V_No"_s, args::optionalText(ctx, u"V_No"_s)},
                     {u"V_Price"_s, price},
                     {u"V_Date"_s, args::dateTime(ctx, u"V_Date"_s, TmpVajhRefused)},
                     {u"V_Desc"_s, args::optionalText(ctx, u"V_Desc"_s)},
                     {u"Se_Acc"_s, args::optionalText(ctx, u"Se_Acc"_s)},
                     {u"Dt_Acc"_s, args::optionalText(ctx, u"Dt_Acc"_s)},
                     {u"Ch_Jary"_s, args::optionalText(ctx, u"Ch_Jary"_s)},
                     {u"Ch_Place"_s, args::optionalText(ctx, u"Ch_Place"_s)},
                     {u"Ch_UserCode"_s, args::optionalText(ctx, u"Ch_UserCode"_s)},
                     {u"Ch_P_AccBank"_s, args::optionalText(ctx, u"Ch_P_AccBank"_s)},
                     {u"Ch_Sayad"_s, args::optionalText(ctx, u"Ch_Sayad"_s)},
                     {u"Ch_City"_s, args::optionalText(ctx, u"Ch_City"_s)},
                     {u"Ch_OzName"_s, args::optionalText(ctx, u"Ch_OzName"_s)},
                     {u"Ch_OzCode"_s, args::optionalText(ctx, u"Ch_OzCode"_s)},
                     {u"Cheqe"_s, QVariant(QMetaType::fromType<qint64>())},
                     {u"PS"_s, QVariant(QMetaType::fromType<qint64>())},
                     {u"FS"_s, QVariant(QMetaType::fromType<qint64>())},
                     {u"Fee"_s, tmpMoneyOrNull(fee)}};

    // From here the caller supplies just the cheque's row id and the account of the other party;
    // the remaining cheque data is read again from the database.
    if (kind == u"2"_s || kind == u"3"_s) {
        const qint64 row = ctx.param(u"AutoId_SelectedExistsCheqe"_s).toLongLong();
        const ChequeNeed need = chequeNeed(direction);
        // Ch_IsLastStatus = 1 restricts the search to the cheque's latest row. If the cheque has
        // moved on since the form listed it, the old row id finds nothing and the line is refused.
        const auto cheque =
            ctx.db.query(uR"sql(
            SELECT Ch_No, Ch_Price, Ch_Date, Ch_Desc, Ch_Jary, Ch_Place, Ch_UserCode, Ch_P_AccBank, Ch_Sayad,
                   Ch_City, Ch_OzName, Ch_OzCode, Ch_SeAcc, Ch_DtAcc, FS_AutoId, PS_AutoId
            FROM Cheqe WHERE Ch_AutoId = :Id AND Ch_IsLastStatus = 1 AND Ch_Type = :Type AND Ch_Status = :Status)sql"_s,
                         {{u"Id"_s, row}, {u"Type"_s, need.type}, {u"Status"_s, need.status}});
        if (cheque.isEmpty())
            ctx.fail(TmpVajhRefused);
        // One voucher cannot move the same cheque twice, which would count its amount double in
        // the totals.
        if (args::countRows(ctx.db, uR"sql(
                SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :V AND AutoId_SelectedExistsCheqe = :Id)sql"_s,
                            {{u"V"_s, tmpId}, {u"Id"_s, row}}) > 0)
            ctx.fail(TmpVajhRefused);
        // The columns are read by position, 0 for Ch_No up to 15 for PS_AutoId, so a change in the
        // SELECT list must be carried through all the indexes below.
        const engine::Row& c = cheque.rows[0];
        // The other party stands on the Se_Acc side of a receipt and on the Dt_Acc side of a
        // payment. The opposite side comes from the cheque, so what the caller sent for it is
        // dropped.
        const QString counterParty =
            direction == Receipt ? args::text(ctx, u"Se_Acc"_s) : args::text(ctx, u"Dt_Acc"_s);
        if (counterParty.isEmpty())
            ctx.fail(TmpVajhRefused);
        // The cheque's own data, whatever the caller copied: the row is the record of the cheque.
        p[u"V_No"_s] = c[0];
        p[u"V_Price"_s] = c[1];
        p[u"V_Date"_s] = c[2];
        p[u"V_Desc"_s] = c[3];
        p[u"Ch_Jary"_s] = c[4];
        p[u"Ch_Place"_s] = c[5];
        p[u"Ch_UserCode"_s] = c[6];
        p[u"Ch_P_AccBank"_s] = c[7];
        p[u"Ch_Sayad"_s] = c[8];
        p[u"Ch_City"_s] = c[9];
        p[u"Ch_OzName"_s] = c[10];
        p[u"Ch_OzCode"_s] = c[11];
        // Taking back an issued cheque debits the account it was issued on; giving a received cheque
        // away credits the account that holds it.
        if (direction == Receipt) {
            p[u"Se_Acc"_s] = counterParty;
            p[u"Dt_Acc"_s] = c[12];
        } else {
            p[u"Se_Acc"_s] = c[13];
            p[u"Dt_Acc"_s] = counterParty;
        }
        p[u"Cheqe"_s] = row;
        p[u"PS"_s] = row;
        const qint64 first = c[14].toLongLong();
        // A row that has FS_AutoId hands it on; a row with neither FS_AutoId nor PS_AutoId gives
        // its own id. So row 57 with both unset yields 57, and row 60 with FS_AutoId 57 yields 57
        // again. When only PS_AutoId is set, the result stays 0.
        p[u"FS"_s] = first > 0 || c[15].toLongLong() > 0 ? first : row;
    } else if (price <= 0) {
        // Reached by kinds 0, 1 and 4, whose amount is the caller's own; zero is refused as well.
        ctx.fail(TmpVajhRefused);
    }

    const qint64 line = ctx.db
                            .scalar(uR"sql(
        INSERT INTO TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Date, V_Desc, Se_Acc, Dt_Acc, Ch_Jary, Ch_Place,
            Ch_UserCode, Ch_P_AccBank, Ch_Sayad, Ch_City, Ch_OzName, Ch_OzCode, AutoId_SelectedExistsCheqe,
            T_PS_AutoId, T_FS_AutoId, Bank_Cost)
        VALUES (:V_Id, :V_kind, :V_No, :V_Price, :V_Date, :V_Desc, :Se_Acc, :Dt_Acc, :Ch_Jary, :Ch_Place,
            :Ch_UserCode, :Ch_P_AccBank, :Ch_Sayad, :Ch_City, :Ch_OzName, :Ch_OzCode, :Cheqe, :PS, :FS, :Fee)
        RETURNING V_SysNo)sql"_s,
                                    p)
                            .toLongLong();
    // Must follow the insert, since the totals are read back from the stored lines.
    refreshTmpVoucherSums(ctx.db, tmpId);
    ctx.setOutput(u"V_SysNo"_s, line);
    return TmpVajhRecorded;
}

// Cash and term-cheque lines change in place; the other kinds are deleted and added again.
int Edit_TmpVajh_Record(engine::ProcedureContext& ctx)
{
    namespace args = engine::args;
    const qint64 line = ctx.param(u"V_SysNo"_s).toLongLong();
    // Voucher, kind and direction come from the stored line and not from the caller, so an edit
    // can neither move a line to another voucher nor change its kind.
    const auto row = ctx.db.query(uR"sql(
        SELECT L.V_Id, L.V_kind, H.Type_Vajh FROM TmpDVajh L JOIN TmpHVajh H ON H.Id_Vajh = L.V_Id
        WHERE L.V_SysNo = :Line)sql"_s,
                                  {{u"Line"_s, line}});
    if (row.isEmpty())
        ctx.fail(TmpVajhRefused);
    const qint64 tmpId = row.rows[0][0].toLongLong();
    const QString kind = row.rows[0][1].toString();
    const auto direction = MoneyDirection(row.rows[0][2].toInt());
    const qint64 price = args::money(ctx, u"V_Price"_s, TmpVajhRefused);
    const qint64 fee = args::positiveMoney(ctx, u"Bank_Cost"_s);
    // A fee keeps the rule it had when the line was added: only on the cash line of a payment.
    if ((kind != u"0"_s && kind != u"1"_s) || price <= 0 ||
        (fee > 0 && !(direction == Payment && kind == u"0"_s)))
        ctx.fail(TmpVajhRefused);
    // The values common to both kinds; each branch adds the ones its own statement names.
    engine::Params p{{u"Line"_s, line},
                     {u"V_Date"_s, args::dateTime(ctx, u"V_Date"_s, TmpVajhRefused)},
                     {u"V_Price"_s, price},
                     {u"V_No"_s, args::optionalText(ctx, u"V_No"_s)},
                     {u"V_Desc"_s, args::optionalText(ctx, u"V_Desc"_s)}};
    // The fee is written anew with each edit of a cash line, so a fee of 0 clears an earlier one
    // to NULL.
    if (kind == u"0"_s) {
        p.insert(u"Fee"_s, tmpMoneyOrNull(fee));
        ctx.db.exec(uR"sql(
            UPDATE TmpDVajh SET V_Date = :V_Date, V_Price = :V_Price, V_No = :V_No, V_Desc = :V_Desc,
                Bank_Cost = :Fee
            WHERE V_SysNo = :Line)sql"_s,
                    p);
    } else {
        p.insert(u"Ch_UserCode"_s, args::optionalText(ctx, u"Ch_UserCode"_s));
        p.insert(u"Ch_Sayad"_s, args::optionalText(ctx, u"Ch_Sayad"_s));
        // The cheque's origin is edited by direction: on a receipt it is described by Ch_Jary and
        // Ch_Place, on a payment by the bank account of ours it is drawn on. The statement of one
        // direction leaves the columns of the other untouched.
        if (direction == Receipt) {
            p.insert(u"Ch_Jary"_s, args::optionalText(ctx, u"Ch_Jary"_s));
            p.insert(u"Ch_Place"_s, args::optionalText(ctx, u"Ch_Place"_s));
            ctx.db.exec(uR"sql(
                UPDATE TmpDVajh SET V_Date = :V_Date, V_Price = :V_Price, V_No = :V_No, V_Desc = :V_Desc,
                    Ch_UserCode = :Ch_UserCode, Ch_Sayad = :Ch_Sayad, Ch_Jary = :Ch_Jary, Ch_Place = :Ch_Place
                WHERE V_SysNo = :Line)sql"_s,
                        p);
        } else {
            p.insert(u"Ch_P_AccBank"_s, args::optionalText(ctx, u"Ch_P_AccBank"_s));
            ctx.db.exec(uR"sql(
                UPDATE TmpDVajh SET V_Date = :V_Date, V_Price = :V_Price, V_No = :V_No, V_Desc = :V_Desc,
                    Ch_UserCode = :Ch_UserCode, Ch_Sayad = :Ch_Sayad, Ch_P_AccBank = :Ch_P_AccBank
                WHERE V_SysNo = :Line)sql"_s,
                        p);
        }
    }
    // The price may have changed, and with it the sum of the line's kind and the voucher's total.
    refreshTmpVoucherSums(ctx.db, tmpId);
    return TmpVajhRecorded;
}

int Del_TmpVajh_Record(engine::ProcedureContext& ctx)
{
    const qint64 line = ctx.param(u"V_SysNo"_s).toLongLong();
    // The voucher's id is read before the delete, because afterwards the line can no longer tell
    // whose totals to refresh.
    const QVariant tmpId =
        ctx.db.scalar(uR"sql(SELECT V_Id FROM TmpDVajh WHERE V_SysNo = :Line)sql"_s, {{u"Line"_s, line}});
    if (tmpId.isNull())
        ctx.fail(TmpVajhRefused);
    ctx.db.exec(uR"sql(DELETE FROM TmpDVajh WHERE V_SysNo = :Line)sql"_s, {{u"Line"_s, line}});
    refreshTmpVoucherSums(ctx.db, tmpId.toLongLong());
    return TmpVajhRecorded;
}

// Updates only the header fields whose parameters were passed. A field left out keeps its value,
// whereas one passed empty is written, so callers should omit what they do not mean to change.
int Set_TmpHVajh(engine::ProcedureContext& ctx)
{
    namespace args = engine::args;
    const qint64 tmpId = ctx.param(u"Id_Vajh"_s).toLongLong();
    if (tmpDirection(ctx.db, tmpId) < 0)
        ctx.fail(TmpVajhRefused);
    const engine::Params id{{u"Id"_s, tmpId}};
    // A column name cannot be a bound parameter and is joined into the statement, so it must come
    // from the literals in this function and not from the request. The value itself is bound.
    auto set = [&](const QString& column, const QVariant& value) {
        engine::Params p = id;
        p.insert(u"V"_s, value);
        ctx.db.exec(u"UPDATE TmpHVajh SET "_s + column + u" = :V WHERE Id_Vajh = :Id"_s, p);
    };
    if (ctx.hasParam(u"Takhfif"_s)) {
        const qint64 discount = args::money(ctx, u"Takhfif"_s, TmpVajhRefused);
        if (discount < 0)
            ctx.fail(TmpVajhRefused);
        set(u"Takhfif"_s, discount);
    }
    if (ctx.hasParam(u"Acc_TarafHesab"_s))
        set(u"Acc_TarafHesab"_s, args::optionalText(ctx, u"Acc_TarafHesab"_s));
    if (ctx.hasParam(u"Tarikh_Vajh"_s))
        set(u"Tarikh_Vajh"_s, args::dateTime(ctx, u"Tarikh_Vajh"_s, TmpVajhRefused));
    // These parameters bear the same names as their columns, so one name serves for both the
    // lookup and the update.
    for (const QString& column : {u"Note_Vajh"_s, u"RefNu"_s, u"RefNote"_s, u"RefShDate"_s})
        if (ctx.hasParam(column))
            set(column, args::optionalText(ctx, column));
    // The discount is part of Tot_Vajh, so a new Takhfif changes the total even though no line
    // did.
    refreshTmpVoucherSums(ctx.db, tmpId);
    return TmpVajhRecorded;
}

// Serves receipts and payments alike, as the direction is not asked for. An id that matches no
// header is refused.
int Del_TmpHVajh(engine::ProcedureContext& ctx)
{
    // The lines and invoice links go with the header (ON DELETE CASCADE).
    if (ctx.db.exec(uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                    {{u"Id"_s, ctx.param(u"Id_Vajh"_s).toLongLong()}}) != 1)
        ctx.fail(TmpVajhRefused);
    return TmpVajhRecorded;
}

// Shapes an account as a result of at most one row. An empty account gives no row but the same two
// columns; an account missing from Accounting_Code still gives its row, with a NULL name.
engine::ResultSet oneAccountRow(engine::Connection& db, const QString& account)
{
    if (account.isEmpty())
        return db.query(
            uR"sql(SELECT Acc_Code AS AccCode, Acc_Name AS AccName FROM Accounting_Code WHERE 1 = 0)sql"_s);
    return db.query(uR"sql(
        SELECT :Acc AS AccCode, (SELECT TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :Acc) AS AccName)sql"_s,
                    {{u"Acc"_s, account}});
}

} // namespace

// Recomputes all totals from the lines, so it can be called repeatedly with the same result. With
// cash of 500, a term cheque of 300 and a discount of 20, Sum_Naghd is 500, Sum_Cheqe 300,
// Items_Vajh 2 and Tot_Vajh 820. Bank_Cost enters none of the sums.
void refreshTmpVoucherSums(engine::Connection& db, qint64 tmpId)
{
    db.exec(uR"sql(
        UPDATE TmpHVajh SET
            Sum_Naghd = (SELECT COALESCE(SUM(V_Price), 0) FROM TmpDVajh WHERE V_Id = :Id AND V_kind = '0'),
            Sum_Cheqe = (SELECT COALESCE(SUM(V_Price), 0) FROM TmpDVajh WHERE V_Id = :Id AND V_kind = '1'),
            Sum_Odat = (SELECT COALESCE(SUM(V_Price), 0) FROM TmpDVajh WHERE V_Id = :Id AND V_kind = '2'),
            Sum_Vosol = (SELECT COALESCE(SUM(V_Price), 0) FROM TmpDVajh WHERE V_Id = :Id AND V_kind = '3'),
            Sum_Credit = (SELECT COALESCE(SUM(V_Price), 0) FROM TmpDVajh WHERE V_Id = :Id AND V_kind = '4'),
            Items_Vajh = (SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id),
            Tot_Vajh = Takhfif + (SELECT COALESCE(SUM(V_Price), 0) FROM TmpDVajh WHERE V_Id = :Id)
        WHERE Id_Vajh = :Id)sql"_s,
            {{u"Id"_s, tmpId}});
}

// Finds the account that the owner of the given account has on the requested side. There are two
// different ways to miss: an account without an owner is returned as it is, trimmed, while an
// owner without an account under the heading gives an empty text.
QString counterPartyAccount(engine::Connection& db, const QString& account, bool creditorSide)
{
    const QString acc = account.trimmed();
    const QString headingColumn = creditorSide ? u"Acc_Bestan"_s : u"Acc_Bedeh"_s;
    // The heading of each side is a setting read from the first AutoCode row. The column name is
    // one of two literals chosen above, which is why it can be joined into the text.
    const QString heading =
        db.scalar(u"SELECT TRIM("_s + headingColumn + u") FROM AutoCode ORDER BY R_ID LIMIT 1"_s).toString();
    // The query below numbers its three owner tables, and ORDER BY 1 LIMIT 1 makes the lowest win:
    // an account found in Guys_Acc is taken before the same one in Personnel_Acc or
    // Sahamdaran_Acc. MIN picks one account if the owner has several under the heading, and Active
    // is asked for in Guys_Acc alone.
    const engine::Params p{{u"Acc"_s, acc}, {u"Heading"_s, heading}};
    // The owner of the account (a party, an employee, a shareholder) has one account per heading.
    const auto owned = db.query(uR"sql(
        SELECT 1, (SELECT MIN(O.Acc_Code) FROM Guys_Acc O WHERE O.G_Code = G.G_Code AND O.P_Code = :Heading
                   AND O.Active = 1)
        FROM Guys_Acc G WHERE G.Acc_Code = :Acc
        UNION ALL
        SELECT 2, (SELECT MIN(O.Acc_Code) FROM Personnel_Acc O WHERE O.Personnel_Code = P.Personnel_Code
                   AND O.P_Code = :Heading)
        FROM Personnel_Acc P WHERE P.Acc_Code = :Acc
        UNION ALL
        SELECT 3, (SELECT MIN(O.Acc_Code) FROM Sahamdaran_Acc O WHERE O.Sh_Code = S.Sh_Code AND O.P_Code = :Heading)
        FROM Sahamdaran_Acc S WHERE S.Acc_Code = :Acc
        ORDER BY 1 LIMIT 1)sql"_s,
                                p);
    if (owned.isEmpty())
        return acc;
    // NULL from the inner select becomes an empty text here, which oneAccountRow turns into a
    // result without rows.
    return owned.rows[0][1].toString();
}

// Adds up the cash lines of a payment per paying account, fees included, and returns the accounts
// whose balance is lower. With a balance of 1000, lines of 700 and 300 just fit; a fee of 5 raises
// the need to 1005 and the account is listed. A receipt gives no rows, because Type_Vajh must be
// 1.
engine::ResultSet shortPayingAccounts(engine::Connection& db, qint64 tmpId)
{
    return db.query(uR"sql(
        SELECT P.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name, A.Bedeh - A.Bestan AS Mojodi, P.PPrice
        FROM (SELECT Se_Acc AS Acc_Code, SUM(V_Price + COALESCE(Bank_Cost, 0)) AS PPrice
              FROM TmpDVajh L JOIN TmpHVajh H ON H.Id_Vajh = L.V_Id
              WHERE L.V_Id = :Id AND L.V_kind = '0' AND H.Type_Vajh = 1 GROUP BY Se_Acc) P
        JOIN Accounting_Code A ON A.Acc_Code = P.Acc_Code
        WHERE A.Bedeh - A.Bestan < P.PPrice
        ORDER BY P.Acc_Code)sql"_s,
                    {{u"Id"_s, tmpId}});
}

void registerTmpMoneyVoucherProcedures()
{
    engine::ProcedureRegistry& reg = engine::procedures();
    // Both creation procedures share one function; the direction is fixed by the registered name
    // and not by a parameter.
    reg.add(u"New_TmpH_Daryaft_Vajh"_s,
            [](engine::ProcedureContext& ctx) { return newTmpVoucher(ctx, Receipt); });
    reg.add(u"New_TmpH_Pardakhte_Vajh"_s,
            [](engine::ProcedureContext& ctx) { return newTmpVoucher(ctx, Payment); });
    reg.add(u"N_TmpVajh_Record"_s, N_TmpVajh_Record);
    reg.add(u"Edit_TmpVajh_Record"_s, Edit_TmpVajh_Record);
    reg.add(u"Del_TmpVajh_Record"_s, Del_TmpVajh_Record);
    reg.add(u"Set_TmpHVajh"_s, Set_TmpHVajh);
    reg.add(u"Del_TmpHVajh"_s, Del_TmpHVajh);
    // AccBedehOneHesab asks for the debtor side and AccBestanOneHesab for the creditor side; the
    // last argument is their only difference.
    reg.addFunction(u"AccBedehOneHesab"_s, [](engine::ProcedureContext& ctx) {
        return oneAccountRow(ctx.db,
                             counterPartyAccount(ctx.db, engine::args::text(ctx, u"AccCode"_s), false));
    });
    reg.addFunction(u"AccBestanOneHesab"_s, [](engine::ProcedureContext& ctx) {
        return oneAccountRow(ctx.db,
                             counterPartyAccount(ctx.db, engine::args::text(ctx, u"AccCode"_s), true));
    });
    reg.addFunction(u"LessPVajhMojodi"_s, [](engine::ProcedureContext& ctx) {
        return shortPayingAccounts(ctx.db, ctx.param(u"TmpId"_s).toLongLong());
    });
}

} // namespace server::payments
