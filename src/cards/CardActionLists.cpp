/*
 * Reads card actions from the year connection for the report pages: one card's history with its
 * sums, and the pending actions of every card. The Solar dates of the pages pass through one
 * helper that turns them into the bounds :Az and :Ta, which the queries here share. The rows go
 * back raw, and the pages and print jobs pick fields by position, so the order of each SELECT list
 * is a contract with them. Nothing is written here and no state is kept between calls.
 */
#include "CardActionLists.h"

#include "base/SolarDate.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace cards
{

namespace
{

// The date range as the bounds of the days: from the first day's start to the end of the last day.
engine::Params dayRange(const QString& from, const QString& to)
{
    // The upper bound is the midnight after the last day and is compared with "<". With the same
    // day in both boxes the range runs from that day 00:00:00 to the next day 00:00:00, so an
    // action at 23:59:59 still counts.
    return {{u"Az"_s, SolarStrToDate(from).date().toString(u"yyyy-MM-dd 00:00:00"_s)},
            {u"Ta"_s, SolarStrToDate(to).date().addDays(1).toString(u"yyyy-MM-dd 00:00:00"_s)}};
}

} // namespace

// All and Committed are settled by the SQL alone. Uncommitted reads the same rows as All and then
// thins them by the server's own list.
engine::ResultSet cardHistoryRows(engine::Connection& db, const QString& serial, const QString& from,
                                  const QString& to, HistoryKind kind)
{
    engine::Params p = dayRange(from, to);
    p.insert(u"S"_s, serial);
    // Every committed action, a counter sale's deduction too: its text reads "قطعي شده" as well.
    const QString committed = kind == HistoryKind::Committed
                                  ? u" AND (A.DVajh_LinkID IS NOT NULL OR A.Pos_RID IS NOT NULL)"_s
                                  : QString();
    // New columns belong at the end: the filter below takes RowID as column 17, and the history
    // page reads the others by number. The left join keeps actions without a voucher, whose
    // voucher numbers are then null.
    engine::ResultSet r = db.query(uR"sql(
        SELECT A.TA_NU, A.TA_ActionType, A.TA_ActionKind, A.TA_Value, A.BfoCardvalue, A.AftCardValue, A.TA_Desc,
               A.TA_Date, A.TA_ParentNU, A.TA_User, A.UserID, A.DVajh_LinkID, A.Pos_RID, L.NuFO, L.NuTillery,
               L.NuMoney, L.DS_ID, A.RowID
        FROM GCard_TAction A LEFT JOIN LinkNumber L ON L.LinkId = A.DVajh_LinkID
        WHERE A.CardSN = :S AND A.TA_Date >= :Az AND A.TA_Date < :Ta)sql"_s +
                                       committed + u" ORDER BY A.TA_NU"_s,
                                   p);
    // The server function decides which actions are open, and the first column of its rows is
    // matched with RowID. It gets the plain days, without the extra day that dayRange() adds.
    if (kind == HistoryKind::Uncommitted) {
        QSet<qint64> open;
        for (const engine::Row& row :
             db.selectFunction(u"GCardNotCommitRec"_s, {{u"CardID"_s, serial},
                                                        {u"AzDate"_s, SolarStrToDate(from).date()},
                                                        {u"TaDate"_s, SolarStrToDate(to).date()}})
                 .rows)
            open.insert(row.value(0).toLongLong());
        // remove_if keeps the order of the rows that stay, so the result is still sorted by TA_NU.
        r.rows.erase(
            std::remove_if(r.rows.begin(), r.rows.end(),
                           [&](const engine::Row& row) { return !open.contains(row[17].toLongLong()); }),
            r.rows.end());
    }
    return r;
}

// The sums depend on the card and the dates only, not on the kind of rows a page is showing.
CardHistorySums cardHistorySums(engine::Connection& db, const QString& serial, const QString& from,
                                const QString& to)
{
    engine::Params p = dayRange(from, to);
    p.insert(u"S"_s, serial);
    // A charge counts only with a voucher link, a deduction with a voucher or a sale link, and
    // type 'C' leaves cancellations out. With a linked charge of 500, an unlinked one of 200 and a
    // sale's deduction of 100, charged is 500 and deducted 100. COALESCE gives 0 when nothing
    // matches.
    const auto sums = db.query(uR"sql(
        SELECT COALESCE(SUM(CASE WHEN TA_ActionKind = 'C' AND DVajh_LinkID IS NOT NULL THEN TA_Value END), 0),
               COALESCE(SUM(CASE WHEN TA_ActionKind = 'F' AND (DVajh_LinkID IS NOT NULL OR Pos_RID IS NOT NULL)
                                 THEN TA_Value END), 0)
        FROM GCard_TAction WHERE CardSN = :S AND TA_ActionType = 'C' AND TA_Date >= :Az AND TA_Date < :Ta)sql"_s,
                               p);
    CardHistorySums s;
    s.charged = sums.rows.value(0).value(0).toLongLong();
    s.deducted = sums.rows.value(0).value(1).toLongLong();
    // No dates are passed, so the balance need not equal charged minus deducted for the range. A
    // missing row or value reads as 0.
    s.balance =
        db.selectFunction(u"GCardReaLMandeh"_s, {{u"CardID"_s, serial}}).rows.value(0).value(0).toLongLong();
    return s;
}

engine::ResultSet pendingActionRows(engine::Connection& db, const QString& from, const QString& to,
                                    bool notCancelled)
{
    // Actions neither linked nor a gift charge nor a cancellation, recorded and dated in the range.
    const QString open = notCancelled ? uR"sql( AND NOT EXISTS (SELECT 1 FROM GCard_TAction R
                                          WHERE R.CardSN = A.CardSN AND R.TA_ActionType = 'R'
                                            AND R.TA_ParentNU = A.TA_NU))sql"_s
                                      : QString();
    // The join with GCard drops actions whose card is not found, while the left join with Guys
    // keeps those whose holder is not found, with an empty name. A cancellation points to its
    // action by TA_ParentNU, which is what the optional condition looks for.
    return db.query(uR"sql(
        SELECT A.TA_NU, A.TA_ActionType, A.TA_ActionKind, A.TA_Value, A.TA_Desc, A.TA_Date, A.DVajh_LinkID,
               A.Pos_RID, G.G_Name, A.CardSN AS CardSn, A.TA_User, A.BfoCardvalue, A.AftCardValue
        FROM GCard_TAction A JOIN GCard C ON C.CardSN = A.CardSN LEFT JOIN Guys G ON G.Guy_Code = C.GuyCode
        WHERE A.DVajh_LinkID IS NULL AND A.Pos_RID IS NULL AND A.TA_ParentNU IS NULL
          AND A.SysDate >= :Az AND A.SysDate < :Ta AND A.TA_Date >= :Az AND A.TA_Date < :Ta)sql"_s +
                        open + u" ORDER BY A.TA_NU"_s,
                    dayRange(from, to));
}

} // namespace cards
