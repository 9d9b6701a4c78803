/*
 * Answers the database questions that come up while a cash or cheque line is entered, and turns
 * the entered values into a line of the temporary voucher. The duplicate checks share one shape:
 * recorded rows joined by UNION ALL with lines of TmpDVajh, reduced to yes or no by the local
 * exists helper. For the returnable list, ChequeListAccountsOf first finds the counter-party's
 * accounts and ReturnableCheques then takes its result. CashLineOf and ChequeLineOf touch no
 * database; the line kinds they set are the ones the checks search for. No state is held between
 * calls.
 */
#include "MoneyLineLookups.h"
#include "MoneyLineOpener.h"

#include "base/SolarDate.h"
#include "server/core/Visibility.h"
#include "server/engine/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

namespace
{

// A null scalar is taken as "no match", so a statement given here must select something that is
// not null in a matching row: the constant 1, or Ch_AutoId in VoucherChequesMoved.
bool exists(engine::Connection& db, const QString& sql, const engine::Params& p)
{
    return !db.scalar(sql, p).isNull();
}

// An invalid date gives a null variant. In SQL an equality with null is not true, so the temporary
// half of ReceivedChequeRecorded then matches nothing, while its Cheqe half still compares the
// Solar text.
QVariant lookupDayOf(const QString& solarDate)
{
    // Temporary lines keep their dates as ISO text.
    return IsValidSolarDate(solarDate.trimmed())
               ? QVariant(SolarStrToDate(solarDate.trimmed()).toString(u"yyyy-MM-dd HH:mm:ss"_s))
               : QVariant();
}

} // namespace

// The heading is taken from the AutoCode row with the lowest R_ID. A null or blank value comes
// back as an empty string, the same answer as for an unknown column.
QString AutoCodeHeading(engine::Connection& db, const QString& column)
{
    static const QStringList kColumns{u"Acc_Sandogh"_s,        u"Acc_Bank_Jary"_s, u"Acc_AsnadDaryafty"_s,
                                      u"Acc_AsnadPardakhty"_s, u"Acc_Bedeh"_s,     u"Acc_Bestan"_s};
    // A column name cannot be a bound parameter and has to be put into the statement text, so this
    // list is what keeps other text out. A new heading column must be added to it first, or the
    // function answers empty.
    if (!kColumns.contains(column))
        return {};
    // The column is one of the fixed names above, never user text.
    return db.scalar(uR"sql(SELECT %1 FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s.arg(column))
        .toString()
        .trimmed();
}

engine::ResultSet HeadingAccounts(engine::Connection& db, const QString& heading, const QString& userCode)
{
    // Has_Child = 0 keeps to accounts with nothing below them. visibleListCondition gives the text
    // of the visibility test and visibilityParams the values to bind, so the two go together;
    // Heading is passed through the latter to end up in the same parameter set.
    return db.query(uR"sql(
        SELECT A.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name FROM Accounting_Code A
        WHERE A.P_Code = :Heading AND A.Has_Child = 0 AND A.Acc_Level >= 3 AND )sql"_s +
                        server::core::visibleListCondition(u"Vi_Acc"_s, u"A.Acc_Code"_s) +
                        uR"sql( ORDER BY A.Acc_Code)sql"_s,
                    server::core::visibilityParams(userCode, {{u"Heading"_s, heading}}));
}

// Both branches return the columns Acc_Code, Acc_Name and Code, so a caller reads banks and cash
// boxes alike. Visibility is tested on the bank's or box's own code, not on the account code as in
// HeadingAccounts. The inner join drops accounts with no bank or box, and an account tied to two
// of them gives two rows.
engine::ResultSet TreasuryAccounts(engine::Connection& db, bool banks, const QString& heading,
                                   const QString& userCode)
{
    const QString sql = banks ? uR"sql(
            SELECT A.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name, B.B_Code AS Code FROM Accounting_Code A
            JOIN Bank B ON B.B_Acc_Code = A.Acc_Code
            WHERE A.P_Code = :Heading AND A.Has_Child = 0 AND A.Acc_Level >= 3 AND B.B_Active = 1 AND )sql"_s +
                                    server::core::visibleListCondition(u"Vi_Bank"_s, u"B.B_Code"_s) +
                                    uR"sql( ORDER BY A.Acc_Code)sql"_s
                              : uR"sql(
            SELECT A.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name, S.S_Code AS Code FROM Accounting_Code A
            JOIN Sandogh S ON S.S_Acc_Code = A.Acc_Code
            WHERE A.P_Code = :Heading AND A.Has_Child = 0 AND A.Acc_Level >= 3 AND )sql"_s +
                                    server::core::visibleListCondition(u"Vi_sandogh"_s, u"S.S_Code"_s) +
                                    uR"sql( ORDER BY A.Acc_Code)sql"_s;
    return db.query(sql, server::core::visibilityParams(userCode, {{u"Heading"_s, heading}}));
}

// B_Active is not tested, so the account of an inactive bank also counts, though TreasuryAccounts
// does not list it.
bool IsBankAccount(engine::Connection& db, const QString& account)
{
    return exists(db, uR"sql(SELECT 1 FROM Bank WHERE B_Acc_Code = :Acc LIMIT 1)sql"_s,
                  {{u"Acc"_s, account}});
}

bool DepositNumberUsed(engine::Connection& db, const QString& number)
{
    // An empty number is no number: it is never looked up.
    if (number.trimmed().isEmpty())
        return false;
    // The number sits in Ch_No on issued lines but in V_No on temporary ones. V_kind '0' is the
    // kind CashLineOf writes, so a cheque line with the same number is no match.
    return exists(db, uR"sql(
        SELECT 1 FROM D_Vajh WHERE V_kind = '0' AND Ch_No = :No
        UNION ALL SELECT 1 FROM TmpDVajh WHERE V_kind = '0' AND V_No = :No LIMIT 1)sql"_s,
                  {{u"No"_s, number.trimmed()}});
}

// Number and bank account must both match: number 1001 on one account does not block 1001 on
// another. A recorded cheque blocks only while a row of it stands at status 7, and the temporary
// half looks at the voucher tmpId alone.
bool IssuedChequeNumberUsed(engine::Connection& db, const QString& number, const QString& bankAccount,
                            qint64 tmpId)
{
    return exists(db, uR"sql(
        SELECT 1 FROM Cheqe WHERE Ch_Type = 1 AND Ch_Status = 7 AND Ch_No = :No AND Ch_P_AccBank = :Bank
        UNION ALL SELECT 1 FROM TmpDVajh WHERE V_Id = :Tmp AND V_kind = '1' AND V_No = :No
          AND Ch_P_AccBank = :Bank LIMIT 1)sql"_s,
                  {{u"No"_s, number}, {u"Bank"_s, bankAccount}, {u"Tmp"_s, tmpId}});
}

// All four values have to agree, so the same number with another due date or amount is a different
// cheque. The due date is bound twice because Cheqe is compared by its Solar text and TmpDVajh by
// the ISO text from lookupDayOf.
bool ReceivedChequeRecorded(engine::Connection& db, const QString& jary, const QString& number,
                            const QString& dueDate, Currency amount, qint64 tmpId)
{
    return exists(db, uR"sql(
        SELECT 1 FROM Cheqe WHERE Ch_Type = 0 AND Ch_Jary = :Jary AND Ch_No = :No AND Ch_ShDate = :ShDate
          AND Ch_Price = :Price
        UNION ALL SELECT 1 FROM TmpDVajh WHERE V_Id = :Tmp AND V_kind = '1' AND Ch_Jary = :Jary AND V_No = :No
          AND V_Date = :Date AND V_Price = :Price LIMIT 1)sql"_s,
                  {{u"Jary"_s, jary},
                   {u"No"_s, number},
                   {u"ShDate"_s, dueDate.trimmed()},
                   {u"Date"_s, lookupDayOf(dueDate)},
                   {u"Price"_s, amount.raw()},
                   {u"Tmp"_s, tmpId}});
}

bool SayadUsed(engine::Connection& db, const QString& sayad, qint64 tmpId)
{
    // Cheques without a Sayad id are not duplicates of one another, so a blank id is answered
    // before any query.
    if (sayad.trimmed().isEmpty())
        return false;
    // A received cheque counts at whatever status, an issued one only at status 7. The temporary
    // half has no V_kind test, so a return or assignment line carrying the id counts as well.
    return exists(db, uR"sql(
        SELECT 1 FROM Cheqe WHERE Ch_Sayad = :Sayad AND (Ch_Type = 0 OR (Ch_Type = 1 AND Ch_Status = 7))
        UNION ALL SELECT 1 FROM TmpDVajh WHERE V_Id = :Tmp AND Ch_Sayad = :Sayad LIMIT 1)sql"_s,
                  {{u"Sayad"_s, sayad.trimmed()}, {u"Tmp"_s, tmpId}});
}

// The due day is compared as Solar text, so it must be written the way Ch_ShDate is. Only recorded
// cheques are looked at, not the lines of a temporary voucher.
bool UnclearedChequeSameDay(engine::Connection& db, const QString& bankAccount, const QString& dueDate)
{
    return exists(db, uR"sql(
        SELECT 1 FROM Cheqe WHERE Ch_Type = 1 AND Ch_Status = 7 AND Ch_IsLastStatus = 1
          AND Ch_P_AccBank = :Bank AND Ch_ShDate = :ShDate LIMIT 1)sql"_s,
                  {{u"Bank"_s, bankAccount}, {u"ShDate"_s, dueDate.trimmed()}});
}

// Ch_UserCode is text, so the number is bound as plain digits: 42 is looked up as "42", and a
// stored "042" would not match.
bool EndorsementUsed(engine::Connection& db, qint64 endorsement, qint64 tmpId)
{
    return exists(db, uR"sql(
        SELECT 1 FROM Cheqe WHERE Ch_Type = 0 AND Ch_UserCode = :Code
        UNION ALL SELECT 1 FROM TmpDVajh WHERE V_Id = :Tmp AND V_kind = '1' AND Ch_UserCode = :Code
        LIMIT 1)sql"_s,
                  {{u"Code"_s, QString::number(endorsement)}, {u"Tmp"_s, tmpId}});
}

std::optional<qint64> NextEndorsement(engine::Connection& db, Type_ResidVajh kind)
{
    // The numbers are text: a cast of a non-numeric one would fail on PostgreSQL, so they are read
    // (once each) and compared here.
    const engine::ResultSet rows = db.query(uR"sql(
        SELECT DISTINCT Ch_UserCode FROM Cheqe WHERE Ch_Type = :Type AND Ch_UserCode IS NOT NULL)sql"_s,
                                            {{u"Type"_s, kind == R_DV ? 0 : 1}});
    // Kept optional rather than started at 0, so that "no number found" stays distinct from a
    // largest number of 0.
    std::optional<qint64> largest;
    for (const engine::Row& r : rows.rows) {
        bool ok = false;
        const qint64 n = r.value(0).toString().trimmed().toLongLong(&ok);
        // Text that is not a whole number is skipped. With "9", "A3" and " 15 " the largest is 15
        // and the answer 16; compared as text, "9" would have ranked above "15".
        if (ok && (!largest || n > *largest))
            largest = n;
    }
    if (!largest)
        return std::nullopt;
    return *largest + 1;
}

// An account number is matched together with its bank name: the same number listed under another
// bank is not a hit.
bool BlackListed(engine::Connection& db, const QString& jary, const QString& bankName)
{
    return exists(db, uR"sql(
        SELECT 1 FROM CheqeBlackListJary WHERE JaryCode = :Jary AND Ch_BankName = :Bank LIMIT 1)sql"_s,
                  {{u"Jary"_s, jary.trimmed()}, {u"Bank"_s, bankName.trimmed()}});
}

// A receipt starts from the Acc_Bedeh heading and looks for the other account on the creditor
// side; a payment starts from Acc_Bestan and looks on the debtor side. A bare account is used as
// it stands, without the heading.
ChequeListAccounts ChequeListAccountsOf(engine::Connection& db, Type_ResidVajh kind, CounterPartyKind who,
                                        const QString& code, const QString& account)
{
    ChequeListAccounts out;
    const QString heading = AutoCodeHeading(db, kind == R_DV ? u"Acc_Bedeh"_s : u"Acc_Bestan"_s);
    switch (who) {
    case CounterPartyKind::Account:
        out.own = account;
        break;
    case CounterPartyKind::Party:
        out.own = db.scalar(uR"sql(
            SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :Code AND Active = 1 AND P_Code = :Heading)sql"_s,
                            {{u"Code"_s, code}, {u"Heading"_s, heading}})
                      .toString();
        break;
    case CounterPartyKind::Employee:
        out.own = db.scalar(uR"sql(
            SELECT Acc_Code FROM Personnel_Acc WHERE Personnel_Code = :Code AND P_Code = :Heading)sql"_s,
                            {{u"Code"_s, code}, {u"Heading"_s, heading}})
                      .toString();
        break;
    case CounterPartyKind::None:
        break;
    }
    // With no account of its own, the counter-party has nothing to look the other side up by; both
    // fields stay empty and ReturnableCheques then returns no rows without a query.
    if (out.own.isEmpty())
        return out;
    const engine::ResultSet other = db.selectFunction(
        kind == R_DV ? u"dbo.AccBestanOneHesab"_s : u"dbo.AccBedehOneHesab"_s, {{u"AccCode"_s, out.own}});
    if (!other.isEmpty())
        out.other = other.value(0, u"AccCode"_s).toString();
    return out;
}

engine::ResultSet ReturnableCheques(engine::Connection& db, Type_ResidVajh kind, const ChequeListAccounts& a,
                                    qint64 tmpId)
{
    if (a.own.isEmpty() && a.other.isEmpty())
        return {};
    // The IN list has two fixed places, so a missing other account is filled with the own one,
    // which leaves the result unchanged. The receipt branch matches the party on Ch_DtAcc and the
    // payment branch on Ch_SeAcc, the sides where ChequeLineOf puts the party for an issued and a
    // received cheque.
    const engine::Params p{
        {u"Own"_s, a.own}, {u"Other"_s, a.other.isEmpty() ? a.own : a.other}, {u"Tmp"_s, tmpId}};
    // A receipt takes back the business's own cheques the party holds; a payment gives back the party's.
    const QString sql = kind == R_DV ? uR"sql(
        SELECT C.Ch_AutoId, C.Ch_No, C.Ch_Date, C.Ch_ShDate, C.Ch_Price, C.Ch_Sayad, C.Ch_Desc, C.Ch_SeAcc,
               C.Ch_DtAcc, C.Ch_UserCode, C.Ch_Jary, C.Ch_Place, C.Ch_P_AccBank, C.PS_AutoId, C.FS_AutoId
        FROM Cheqe C
        WHERE C.Ch_Type = 1 AND C.Ch_Status = 7 AND C.Ch_IsLastStatus = 1 AND C.Ch_DtAcc IN (:Own, :Other)
          AND NOT EXISTS (SELECT 1 FROM TmpDVajh L WHERE L.V_Id = :Tmp
                          AND L.AutoId_SelectedExistsCheqe = C.Ch_AutoId)
        ORDER BY C.Ch_Date, C.Ch_AutoId)sql"_s
                                     : uR"sql(
        SELECT C.Ch_AutoId, C.Ch_No, C.Ch_Date, C.Ch_ShDate, C.Ch_Price, C.Ch_Sayad, C.Ch_Desc, C.Ch_SeAcc,
               C.Ch_DtAcc, C.Ch_UserCode, C.Ch_Jary, C.Ch_Place, C.Ch_P_AccBank, C.PS_AutoId, C.FS_AutoId
        FROM Cheqe C
        WHERE C.Ch_Type = 0 AND C.Ch_Status = 0 AND C.Ch_IsLastStatus = 1 AND C.Ch_SeAcc IN (:Own, :Other)
          AND NOT EXISTS (SELECT 1 FROM TmpDVajh L WHERE L.V_Id = :Tmp
                          AND L.AutoId_SelectedExistsCheqe = C.Ch_AutoId)
        ORDER BY C.Ch_Date, C.Ch_AutoId)sql"_s;
    return db.query(sql, p);
}

// The own-account test goes through COALESCE because a null Ch_SeAcc compared with <> would give
// null and drop the row.
engine::ResultSet AssignableCheques(engine::Connection& db, const QString& own, qint64 tmpId,
                                    const ChequeRange& range)
{
    // Each condition is switched by a bound flag; the dates are bound as the date-time text the cheque rows
    // hold, the first moments of their days.
    const bool amount = range.amount.raw() > 0;
    const QDateTime from = range.from.isValid() ? range.from.startOfDay() : QDateTime();
    // The upper bound is the start of the next day, compared with <, so the whole last day is
    // included: with `to` at 2024-03-10 the bound is 2024-03-11 00:00:00, and a cheque at 15:30 on
    // the 10th is kept.
    const QDateTime afterTo = range.to.isValid() ? range.to.addDays(1).startOfDay() : QDateTime();
    // Cmp is the enum value plus one, leaving 0 for "no price condition": Below is 1, Equal 2,
    // Above 3. Reordering ChequeRange::Compare would change what the statement tests.
    return db.query(uR"sql(
        SELECT C.Ch_AutoId, C.Vajh_Id, H.Nu_Vajh, C.Ch_No, C.Ch_Sayad, C.Ch_Date, C.Ch_Price,
               C.Ch_Desc, C.Ch_UserCode, C.Ch_SeAcc, C.Ch_DtAcc, C.Ch_Jary, C.Ch_Place, C.Ch_City, C.Ch_OzName,
               C.Ch_OzCode, C.Ch_Status, 'وصول نشده' AS status, C.PS_AutoId, C.FS_AutoId,
               TRIM(A.Acc_Name) AS AccName, C.Ch_ShDate AS Shdate
        FROM Cheqe C
        LEFT JOIN H_Vajh H ON H.Id_Vajh = C.Vajh_Id
        LEFT JOIN Accounting_Code A ON A.Acc_Code = C.Ch_SeAcc
        WHERE C.Ch_Type = 0 AND C.Ch_Status = 0 AND C.Ch_IsLastStatus = 1
          AND COALESCE(C.Ch_SeAcc, '') <> :Own
          AND NOT EXISTS (SELECT 1 FROM TmpDVajh L WHERE L.V_Id = :Tmp
                          AND L.AutoId_SelectedExistsCheqe = C.Ch_AutoId)
          AND (:UseFrom = 0 OR C.Ch_Date >= :From)
          AND (:UseTo = 0 OR C.Ch_Date < :AfterTo)
          AND (:Cmp = 0 OR (:Cmp = 1 AND C.Ch_Price < :Price) OR (:Cmp = 2 AND C.Ch_Price = :Price)
               OR (:Cmp = 3 AND C.Ch_Price > :Price))
          AND (:UseOwner = 0 OR C.Ch_SeAcc = :Owner)
        ORDER BY C.Ch_Date, C.Ch_AutoId)sql"_s,
                    {{u"Own"_s, own},
                     {u"Tmp"_s, tmpId},
                     {u"UseFrom"_s, from.isValid() ? 1 : 0},
                     {u"From"_s, from.toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                     {u"UseTo"_s, afterTo.isValid() ? 1 : 0},
                     {u"AfterTo"_s, afterTo.toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                     {u"Cmp"_s, amount ? int(range.compare) + 1 : 0},
                     {u"Price"_s, QVariant::fromValue(range.amount)},
                     {u"UseOwner"_s, range.owner.isEmpty() ? 0 : 1},
                     {u"Owner"_s, range.owner}});
}

// Row 120 with no links (120, 0, 0) gives 120; a later row 135 that follows it (135, 120, 120)
// gives 120 too.
qint64 FirstChequeRow(qint64 autoId, qint64 previous, qint64 first)
{
    return previous != 0 || first != 0 ? first : autoId;
}

bool VoucherChequesMoved(engine::Connection& db, qint64 tmpId)
{
    // A move shows as a further Cheqe row whose PS_AutoId points back to the row the line
    // selected, so finding one such row is enough. Kinds '2' and '3' are the return and assignment
    // lines.
    return exists(db, uR"sql(
        SELECT C.Ch_AutoId FROM Cheqe C
        JOIN TmpDVajh L ON L.AutoId_SelectedExistsCheqe = C.PS_AutoId
        WHERE L.V_Id = :Tmp AND L.V_kind IN ('2', '3') LIMIT 1)sql"_s,
                  {{u"Tmp"_s, tmpId}});
}

// ---- Dialog values into temporary-voucher lines (MoneyLineOpener.h)
namespace
{

// Follows the same validity rule as lookupDayOf but keeps a QDateTime for the line; an invalid
// date leaves the line with a null date.
QDateTime moneyLineDay(const QString& solar)
{
    return IsValidSolarDate(solar.trimmed()) ? SolarStrToDate(solar.trimmed()) : QDateTime();
}

} // namespace

// Money moves from seAcc to dtAcc: a receipt runs from the party to the box or bank, a payment the
// other way. The fee is copied for a payment only, so a fee present in a receipt's values is not
// carried over.
TmpVajhLine CashLineOf(const CashLineValues& v, qint64 tmpId, bool receipt, const QString& partyAccount)
{
    TmpVajhLine line;
    line.tmpId = tmpId;
    line.kind = u'0';
    line.price = v.amount;
    line.desc = v.desc;
    line.number = v.depositNumber;
    line.date = moneyLineDay(v.date);
    if (receipt) {
        line.seAcc = partyAccount;
        line.dtAcc = v.account;
    } else {
        line.seAcc = v.account;
        line.dtAcc = partyAccount;
        line.fee = v.fee;
    }
    return line;
}

TmpVajhLine ChequeLineOf(const ChequeLineValues& v, qint64 tmpId, bool receipt, const QString& partyAccount)
{
    TmpVajhLine line;
    line.tmpId = tmpId;
    line.kind = u'1';
    line.number = v.number;
    line.price = v.amount;
    line.date = moneyLineDay(v.dueDate);
    // An endorsement of 0 or below means none and is stored as an empty string, not as "0".
    line.userCode = v.endorsement > 0 ? QString::number(v.endorsement) : QString();
    line.desc = v.desc;
    line.sayad = v.sayad;
    if (receipt) {
        line.jary = v.jary;
        line.place = v.bankName;
        line.seAcc = partyAccount;
        line.dtAcc = v.account;
        line.city = v.city;
        line.ozName = v.ozName;
        line.ozCode = v.ozCode;
    } else {
        // Two accounts are kept for an issued cheque: v.account is the side of the entry, while
        // bankAccount is the bank the cheque is drawn on, which IssuedChequeNumberUsed compares.
        line.seAcc = v.account;
        line.dtAcc = partyAccount;
        line.bankAccount = v.bankAccount;
    }
    return line;
}

} // namespace payments
