/*
 * Answers balance and cheque totals with single aggregate statements and writes nothing.
 * usp_VajhNaghd_ReView checks its bank argument, binds one set of parameters and fills five money
 * outputs from it. partyChequeOutputs is not a procedure of its own: it is handed to the parties
 * module as a block named "cheques" and runs there with a party code. LessB_O_CSC returns rows
 * instead of outputs. registerChequeReviewProcedures ties the three to the engine and has to run
 * before any of them can be called by name.
 */
#include "ChequeReviews.h"

#include "ChequeChain.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/parties/PartyBalances.h"

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

// The sums come out of SQL as raw integers; wrapping them in Currency gives the output the money
// type instead of a plain number.
QVariant moneyOut(qint64 raw)
{
    return QVariant::fromValue(Currency::fromRaw(raw));
}

// The end of the day a date argument names, as the cheques' due dates are written; today when missing.
QString endOfDay(const QVariant& v)
{
    // Stays invalid for a NULL argument, which the test at the end turns into today.
    QDate d;
    if (v.metaType().id() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (v.metaType().id() == QMetaType::QDate)
        d = v.toDate();
    else if (!v.isNull()) {
        // Solar text is tried first. Otherwise the first ten characters are read as ISO, so
        // "2024-03-20T08:15" gives 2024-03-20.
        const QString t = v.toString().trimmed();
        d = IsValidSolarDate(t) ? SolarStrToDate(t).date() : QDate::fromString(t.left(10), u"yyyy-MM-dd"_s);
    }
    // Text that neither form can read also ends up here and counts as today; no error is raised.
    if (!d.isValid())
        d = QDate::currentDate();
    // The time part makes the bound inclusive: with Ch_Date <= :Due a cheque due at any hour of
    // that day is still counted.
    return d.toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s;
}

// Reads the heading from the first AutoCode row by R_ID. A column name cannot be bound as a
// parameter, so it is joined into the text.
QString heading(engine::Connection& db, const QString& column)
{
    // The column is one of the program's heading names, never user text.
    return db.scalar(u"SELECT TRIM("_s + column + u") FROM AutoCode ORDER BY R_ID LIMIT 1"_s).toString();
}

// Bank balance, in-collection and issued sums follow the chosen bank; the cash box balance and the
// cheques in hand stay the same whichever bank is asked for.
int usp_VajhNaghd_ReView(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString bank = ctx.param(u"AccCodeBAnk"_s).toString().trimmed();
    // NULL, an empty text and blanks all mean every bank.
    const bool every = bank.isEmpty();
    // An unknown code returns before any output is set, so the caller must look at the return
    // value first.
    if (!every &&
        db.scalar(uR"sql(SELECT COUNT(*) FROM Bank WHERE TRIM(B_Acc_Code) = :Acc)sql"_s, {{u"Acc"_s, bank}})
                .toInt() == 0)
        return BankReviewUnknownBank;
    // One set serves the statements below. With :Every = 1 the bank condition is true for each row
    // and :Acc no longer matters.
    const engine::Params p{{u"Every"_s, every ? 1 : 0},
                           {u"Acc"_s, bank},
                           {u"Due"_s, endOfDay(ctx.param(u"AtDAte"_s))},
                           {u"InFlow"_s, heading(db, u"Acc_Bank_InFlow"_s)}};
    // Debit less credit as the accounts stand now, not as of :Due; an overdrawn account lowers the
    // sum.
    ctx.setOutput(u"_BankMojodi"_s, moneyOut(db.scalar(uR"sql(
        SELECT COALESCE(SUM(A.Bedeh - A.Bestan), 0) FROM Bank B JOIN Accounting_Code A ON A.Acc_Code = B.B_Acc_Code
        WHERE :Every = 1 OR TRIM(B.B_Acc_Code) = :Acc)sql"_s,
                                                       p)
                                                 .toLongLong()));
    // A bank's cheques in collection stand in its in-collection account (a Bank_Acc row under the heading).
    ctx.setOutput(u"_BankInFlow"_s, moneyOut(db.scalar(uR"sql(
        SELECT COALESCE(SUM(C.Ch_Price), 0) FROM Cheqe C
        WHERE C.Ch_Type = 0 AND C.Ch_Status = 1 AND C.Ch_IsLastStatus = 1 AND C.Ch_Date <= :Due
          AND (:Every = 1 OR C.Ch_DtAcc IN (
                SELECT BA.Acc_Code FROM Bank_Acc BA JOIN Bank B ON B.B_Code = BA.B_Code
                WHERE TRIM(B.B_Acc_Code) = :Acc AND BA.P_Code = :InFlow)))sql"_s,
                                                       p)
                                                 .toLongLong()));
    ctx.setOutput(u"_SandoghMojodi"_s, moneyOut(db.scalar(uR"sql(
        SELECT COALESCE(SUM(A.Bedeh - A.Bestan), 0) FROM Sandogh S JOIN Accounting_Code A ON A.Acc_Code = S.S_Acc_Code)sql"_s)
                                                    .toLongLong()));
    ctx.setOutput(u"_SumCh_Dar"_s, moneyOut(db.scalar(uR"sql(
        SELECT COALESCE(SUM(Ch_Price), 0) FROM Cheqe
        WHERE Ch_Type = 0 AND Ch_Status = 0 AND Ch_IsLastStatus = 1 AND Ch_Date <= :Due)sql"_s,
                                                      p)
                                                .toLongLong()));
    // An issued cheque carries its bank's account in Ch_P_AccBank, so no join through Bank_Acc is
    // needed here.
    ctx.setOutput(u"_SumCh_Par"_s, moneyOut(db.scalar(uR"sql(
        SELECT COALESCE(SUM(Ch_Price), 0) FROM Cheqe
        WHERE Ch_Type = 1 AND Ch_Status = 7 AND Ch_IsLastStatus = 1 AND Ch_Date <= :Due
          AND (:Every = 1 OR TRIM(Ch_P_AccBank) = :Acc))sql"_s,
                                                      p)
                                                .toLongLong()));
    return BankReviewRead;
}

// The party's cheques: its accounts are those of Guys_Acc; a cheque is the party's by its chain's first row
// (the first payer of a received cheque, the first recipient of an issued one), whoever holds it now.
void partyChequeOutputs(engine::ProcedureContext& ctx, const QString& guyCode)
{
    engine::Connection& db = ctx.db;
    const engine::Params p{{u"G"_s, guyCode}};
    // Ch_Chain holds the id of the chain's first row. F is that row and names the payer, while C
    // is the current row and gives status and amount.
    ctx.setOutput(u"_SumCh_Dar"_s, moneyOut(db.scalar(uR"sql(
        SELECT COALESCE(SUM(C.Ch_Price), 0) FROM Cheqe C JOIN Cheqe F ON F.Ch_AutoId = C.Ch_Chain
        WHERE C.Ch_Type = 0 AND C.Ch_IsLastStatus = 1 AND C.Ch_Status IN (0, 1, 6)
          AND F.Ch_SeAcc IN (SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G))sql"_s,
                                                      p)
                                                .toLongLong()));
    // The same join with the sides exchanged: for an issued cheque the party is the debit account
    // of the first row.
    ctx.setOutput(u"_SumCh_Par"_s, moneyOut(db.scalar(uR"sql(
        SELECT COALESCE(SUM(C.Ch_Price), 0) FROM Cheqe C JOIN Cheqe F ON F.Ch_AutoId = C.Ch_Chain
        WHERE C.Ch_Type = 1 AND C.Ch_IsLastStatus = 1 AND C.Ch_Status = 7
          AND F.Ch_DtAcc IN (SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G))sql"_s,
                                                      p)
                                                .toLongLong()));
    // Amount and count come from one statement, so both describe the same rows. Here the open
    // return row picks the cheque row, not Ch_IsLastStatus.
    const auto bounced = db.query(uR"sql(
        SELECT COALESCE(SUM(C.Ch_Price), 0), COUNT(*) FROM CheqeReturns R
        JOIN Cheqe C ON C.Ch_AutoId = R.Ch_AutoID JOIN Cheqe F ON F.Ch_AutoId = C.Ch_Chain
        WHERE R.ChR_Status = 0 AND F.Ch_SeAcc IN (SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G))sql"_s,
                                  p);
    ctx.setOutput(u"_SumRCheqe"_s, moneyOut(bounced.isEmpty() ? 0 : bounced.rows[0][0].toLongLong()));
    ctx.setOutput(u"_CountRCheqe"_s, bounced.isEmpty() ? 0 : bounced.rows[0][1].toInt());
}

// The banks (the clearing lines' destinations, as the issue posts them) a temporary issued-cheques
// document clears cheques from, with the part of it their balance
// does not cover.
engine::ResultSet LessB_O_CSC(engine::ProcedureContext& ctx)
{
    // Lines are summed per destination account before the comparison, so cheques of 300 and 500 on
    // a balance of 600 give one row with a shortage of 200; a balance of exactly 800 gives none.
    // MAX only picks the one balance repeated on the group's lines. An account absent from the
    // chart counts as balance 0, and one without a Bank row is still listed, with no name.
    return ctx.db.query(uR"sql(
        SELECT B.B_Name, L.Acc AS B_Acc, L.Mandeh AS B_Mandeh, L.SumCheqe AS Sum_Cheqe,
               L.SumCheqe - L.Mandeh AS B_Kasry
        FROM (SELECT T.Ch_DtAccCode AS Acc, SUM(C.Ch_Price) AS SumCheqe,
                     COALESCE(MAX(A.Bedeh - A.Bestan), 0) AS Mandeh
              FROM TmpDCsc T JOIN Cheqe C ON C.Ch_AutoId = T.ch_AutoId
              LEFT JOIN Accounting_Code A ON A.Acc_Code = T.Ch_DtAccCode
              WHERE T.CscID = :Tmp AND T.New_Status = 8 AND C.Ch_Type = 1
              GROUP BY T.Ch_DtAccCode) L
        LEFT JOIN Bank B ON B.B_Acc_Code = L.Acc
        WHERE L.SumCheqe > L.Mandeh
        ORDER BY L.Acc)sql"_s,
                        {{u"Tmp"_s, ctx.param(u"Tmp_CSC_ID"_s).toLongLong()}});
}

} // namespace

// The party outputs are added to a review owned by the parties module, which is why they have no
// procedure name here.
void registerChequeReviewProcedures()
{
    engine::ProcedureRegistry& reg = engine::procedures();
    reg.add(u"usp_VajhNaghd_ReView"_s, usp_VajhNaghd_ReView);
    reg.addFunction(u"LessB_O_CSC"_s, LessB_O_CSC);
    parties::addPartyReviewOutputs(u"cheques"_s, partyChequeOutputs);
}

} // namespace server::treasury
