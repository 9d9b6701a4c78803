/*
 * Turns note lines into sums per item, and either adds those sums to the goods rows or answers
 * them as a query. figureLinesFrom writes the SELECT for one side of the stock; the incremental
 * updates and the full recomputation are both built on it, so a rule changed there changes both
 * alike. The moving functions pass their lines to moveFigures, which runs one UPDATE on the
 * caller's connection.
 */
#include "ItemFigures.h"

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// The aliases repeat the column names of figureLinesFrom, and the statements around these sums
// read them by those names.
constexpr const char* kFigureSums =
    "SUM(Q) AS Q, SUM(F) AS F, SUM(KH) AS KH, SUM(BFO) AS BFO, SUM(FO) AS FO, SUM(BKH) AS BKH, "
    "SUM(MR) AS MR, SUM(MH) AS MH";

// One row per note line of a side: what it adds to each figure. Receipts add their quantity to the stock,
// issues take it; the running totals count the quantity moved, whichever way. `from` names the lines as L
// (K_Code, K_Qty1) and their note's kind as H.GH_Kind.
QString figureLinesFrom(NoteType type, const QString& from)
{
    const bool receipt = type == NoteType::Receipt;
    const QString q = receipt ? u"L.K_Qty1"_s : u"-L.K_Qty1"_s;
    // A figure of the other side becomes a constant 0, so both sides answer the same columns and
    // can be joined by UNION ALL. An issue of kind 1 with quantity 3 gives Q -3, F -3 and FO 3; a
    // receipt of kind 7 with quantity 5 gives Q 5 and 0 elsewhere.
    const auto when = [&](bool onSide, const char* kinds) {
        return onSide ? u"CASE WHEN H.GH_Kind IN (%1) THEN L.K_Qty1 ELSE 0 END"_s.arg(QLatin1String(kinds))
                      : u"0"_s;
    };
    return uR"sql(
        SELECT L.K_Code, %1 AS Q, CASE WHEN H.GH_Kind IN (7, 8) THEN 0 ELSE %1 END AS F, %2 AS KH, %3 AS BFO,
            %4 AS FO, %5 AS BKH, %6 AS MR, %7 AS MH
        FROM %8)sql"_s.arg(q, when(receipt, "2"), when(receipt, "3"), when(!receipt, "1, 5"),
                           when(!receipt, "4"), when(receipt, "10"), when(!receipt, "10"), from);
}

QString figureLinesSql(NoteType type, const QString& where)
{
    return figureLinesFrom(type, u"D_%1 L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_%1%2"_s.arg(side(type), where));
}

void moveFigures(engine::Connection& db, const QString& lines, engine::Params p, int sign)
{
    p.insert(u"S"_s, sign);
    // Grouped per item first, because an UPDATE joined to several rows for one item would apply
    // just one of them: lines of 4 and 6 must reach the goods row as 10.
    db.exec(uR"sql(
        UPDATE KalaId SET All_Inventory = All_Inventory + :S * T.Q, RealInventory = RealInventory + :S * T.Q,
            FixInventory = FixInventory + :S * T.F, Q_KH = Q_KH + :S * T.KH, Q_BFO = Q_BFO + :S * T.BFO,
            Q_FO = Q_FO + :S * T.FO, Q_BKH = Q_BKH + :S * T.BKH, Q_ManF_R = Q_ManF_R + :S * T.MR,
            Q_ManF_H = Q_ManF_H + :S * T.MH
        FROM (SELECT K_Code, %1 FROM (%2) X GROUP BY K_Code) T
        WHERE T.K_Code = KalaId.K_Code)sql"_s.arg(QLatin1String(kFigureSums), lines),
            p);
}

} // namespace

const QStringList& itemFigureColumns()
{
    static const QStringList columns{u"All_Inventory"_s, u"RealInventory"_s, u"FixInventory"_s,
                                     u"Q_KH"_s,          u"Q_BFO"_s,         u"Q_FO"_s,
                                     u"Q_BKH"_s,         u"Q_ManF_R"_s,      u"Q_ManF_H"_s};
    return columns;
}

void moveItemFigures(engine::Connection& db, NoteType type, qint64 firstId, qint64 lastId, int sign)
{
    // Reads the stored lines, so a take-back has to run while they still exist.
    moveFigures(db, figureLinesSql(type, u" WHERE L.Id_%1 BETWEEN :First AND :Last"_s.arg(side(type))),
                {{u"First"_s, firstId}, {u"Last"_s, lastId}}, sign);
}

void moveItemFiguresOfTmp(engine::Connection& db, NoteType type, int ghKind, qint64 tmpId)
{
    // Temporary lines have no note header yet; the one-row subquery H supplies the kind in its
    // place.
    moveFigures(
        db, figureLinesFrom(type, uR"sql(TmpDFactor L CROSS JOIN (SELECT CAST(:GhKind AS INT) AS GH_Kind) H
                    WHERE L.Id = :T)sql"_s),
        {{u"GhKind"_s, ghKind}, {u"T"_s, tmpId}}, +1);
}

QString itemFiguresSql()
{
    // All_Inventory and RealInventory are the same sum.
    return uR"sql(
        SELECT K_Code, Q AS All_Inventory, Q AS RealInventory, F AS FixInventory, KH AS Q_KH, BFO AS Q_BFO,
            FO AS Q_FO, BKH AS Q_BKH, MR AS Q_ManF_R, MH AS Q_ManF_H
        FROM (SELECT K_Code, %1 FROM (%2 UNION ALL %3) X GROUP BY K_Code) T)sql"_s.arg(
        QLatin1String(kFigureSums), figureLinesSql(NoteType::Receipt, {}),
        figureLinesSql(NoteType::Issue, {}));
}

} // namespace server::stock
