#include "CarriedOver.h"

#include "base/SolarDate.h"
#include "server/core/ServerClock.h"
#include "server/engine/EngineError.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/stock/PricedReceipts.h"
#include "server/stock/StockMovement.h"
#include "server/stock/StockValuation.h"
#include "server/treasury/ChequeChain.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

CarriedStockWriting& carriedWriting()
{
    static CarriedStockWriting writing;
    return writing;
}

// The variant stock of a carried line, from the closed year's stock tables, as temporary rows of the
// note's document.
void addVariants(engine::Connection& old, engine::Connection& next, qint64 tmpId, qint64 rowId,
                 const CarriedStock& s, stock::VariantFlags f)
{
    using invoices::SubRow;
    const engine::Params pair{{u"A"_s, s.aCode}, {u"K"_s, s.kCode}};
    const engine::Params line{{u"H"_s, tmpId}, {u"R"_s, rowId}, {u"A"_s, s.aCode}, {u"K"_s, s.kCode}};
    if (f.model)
        for (const engine::Row& m : old.query(uR"sql(
                 SELECT M_Code, Mojodi FROM Model_Inventory WHERE A_Code = :A AND K_Code = :K AND Mojodi > 0
                 ORDER BY M_Code)sql"_s,
                                              pair)
                                        .rows) {
            const qint64 id = invoices::newSubRowId(next, SubRow::Model);
            engine::Params p = line;
            p.insert(u"Id"_s, id);
            p.insert(u"M"_s, m[0]);
            p.insert(u"Q"_s, m[1]);
            next.exec(uR"sql(
                INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
                VALUES (:Id, :H, :R, :A, :K, :M, :Q))sql"_s,
                      p);
            engine::Params mp = pair;
            mp.insert(u"M"_s, m[0]);
            for (const engine::Row& c : old.query(uR"sql(
                     SELECT C_Code, Mojodi FROM Color_Model_Inventory
                     WHERE A_Code = :A AND K_Code = :K AND M_Code = :M AND Mojodi > 0 ORDER BY C_Code)sql"_s,
                                                  mp)
                                            .rows)
                next.exec(uR"sql(
                    INSERT INTO Tmp_Color (RowId, Model_RowId, TmpHeader_Id, A_Code, K_Code, M_Code, C_Code, Qty)
                    VALUES (:Id, :MR, :H, :A, :K, :M, :C, :Q))sql"_s,
                          {{u"Id"_s, invoices::newSubRowId(next, SubRow::Color)},
                           {u"MR"_s, id},
                           {u"H"_s, tmpId},
                           {u"A"_s, s.aCode},
                           {u"K"_s, s.kCode},
                           {u"M"_s, m[0]},
                           {u"C"_s, c[0]},
                           {u"Q"_s, c[1]}});
        }
    if (f.exp)
        for (const engine::Row& e : old.query(uR"sql(
                 SELECT BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Mojodi FROM Exp_Inventory
                 WHERE A_Code = :A AND K_Code = :K AND Mojodi > 0 ORDER BY BatchNo)sql"_s,
                                              pair)
                                        .rows) {
            engine::Params p = line;
            p.insert(u"Id"_s, invoices::newSubRowId(next, SubRow::Exp));
            p.insert(u"B"_s, e[0]);
            p.insert(u"MD"_s, e[1]);
            p.insert(u"MS"_s, e[2]);
            p.insert(u"ED"_s, e[3]);
            p.insert(u"ES"_s, e[4]);
            p.insert(u"Q"_s, e[5]);
            next.exec(uR"sql(
                INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date,
                    Manu_Shdate, Exp_Date, Exp_ShDate, Qty)
                VALUES (:Id, :H, :R, :A, :K, :B, :MD, :MS, :ED, :ES, :Q))sql"_s,
                      p);
        }
    if (f.serial)
        for (const engine::Row& r : old.query(uR"sql(
                 SELECT SerialNu, BWar, EWar FROM S_Inventory WHERE A_Code = :A AND K_Code = :K AND Mojodi > 0
                 ORDER BY SerialNu)sql"_s,
                                              pair)
                                        .rows) {
            engine::Params p = line;
            p.insert(u"Id"_s, invoices::newSubRowId(next, SubRow::Serial));
            p.insert(u"S"_s, r[0]);
            p.insert(u"BW"_s, r[1]);
            p.insert(u"EW"_s, r[2]);
            next.exec(uR"sql(
                INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
                VALUES (:Id, :H, :R, :A, :K, :S, :BW, :EW))sql"_s,
                      p);
        }
}

// One note of `rows` (all received, or all issued), numbered `number`; with `replacing`, in place of
// that earlier carried note of the same type, under its number.
void writeCarriedNote(engine::Connection& old, engine::Connection& next, const QVector<CarriedStock>& rows,
                      stock::NoteType type, qint64 number, std::optional<qint64> replacing,
                      const QString& day, const QHash<QString, stock::VariantFlags>& flags)
{
    const qint64 tmpId = invoices::newTmpHeaderId(next);
    next.exec(uR"sql(INSERT INTO TmpHFactor (Id, Tarikh_faktor, TmpH_Time) VALUES (:Id, :D, :T))sql"_s,
              {{u"Id"_s, tmpId}, {u"D"_s, day}, {u"T"_s, core::serverNow().iso}});
    const qint64 first = invoices::newIdBlock(next, QLatin1String(invoices::kLineRowIdCounter), rows.size());
    // The note's lines in one statement: on a server every statement is a round trip.
    QString insert =
        u"INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, K_Profit) VALUES "_s;
    QVector<QVariant> values;
    values.reserve(rows.size() * 7);
    for (int i = 0; i < rows.size(); ++i) {
        const CarriedStock& s = rows[i];
        const double qty = std::abs(s.qty);
        // The trigger keeps the gross at quantity times unit price; the rounding goes into the cost
        // share, so the line enters at exactly the carried value.
        const qint64 unit = qint64(std::llround(double(s.value) / qty));
        const QString n = QString::number(i);
        insert += (i ? u", (:R"_s : u"(:R"_s) + n + u", :T"_s + n + u", 'F', :A"_s + n + u", :K"_s + n +
                  u", :Q"_s + n + u", :P"_s + n + u", :V"_s + n + u')';
        values << QVariant(first + i) << QVariant(tmpId) << QVariant(s.aCode) << QVariant(s.kCode)
               << QVariant(qty) << QVariant(unit) << QVariant(s.value);
    }
    next.execInOrder(insert, values);
    if (type == stock::NoteType::Receipt)
        for (int i = 0; i < rows.size(); ++i)
            addVariants(old, next, tmpId, first + i, rows[i], flags.value(rows[i].kCode));
    next.exec(uR"sql(UPDATE TmpDFactor SET Hazineh = K_Profit - Sum_Price, K_Profit = 0 WHERE Id = :T)sql"_s,
              {{u"T"_s, tmpId}});

    stock::NoteRequest note;
    note.type = type;
    note.ghKind = stock::GhOpeningCarried;
    note.tmpId = tmpId;
    note.date = day;
    note.cost = type == stock::NoteType::Receipt ? stock::CostBasis::Priced : stock::CostBasis::Average;
    note.number = number;
    note.note = u"موجودي منتقل شده از سال مالي قبل"_s;
    const stock::NoteResult written =
        replacing ? stock::replaceNote(next, note, *replacing) : stock::writeNote(next, note);
    if (!written.ok())
        throw engine::EngineError(
            engine::Phase::Execute,
            u"The stock of item %1 in warehouse %2 could not be carried into the next year (refusal %3)."_s
                .arg(rows.front().kCode, rows.front().aCode)
                .arg(int(written.refusal)));
    invoices::removeTmpInvoice(next, tmpId);
}

// The receipts of the carried stock by the stock service's set writer, numbered from `number` down, with
// the variants the closed year holds of the items that keep them; answers the next free number.
qint64 writeCarriedReceipts(engine::Connection& old, engine::Connection& next,
                            const QVector<CarriedStock>& rows, qint64 number, const QString& day,
                            const QHash<QString, stock::VariantFlags>& flags)
{
    QVector<stock::PricedReceiptLine> lines;
    lines.reserve(rows.size());
    QHash<std::pair<QString, QString>, qsizetype> lineOf;
    bool model = false, exp = false, serial = false;
    for (const CarriedStock& s : rows) {
        if (const auto f = flags.constFind(s.kCode); f != flags.cend()) {
            lineOf.insert({s.aCode, s.kCode}, lines.size());
            model = model || f->model;
            exp = exp || f->exp;
            serial = serial || f->serial;
        }
        lines << stock::PricedReceiptLine{s.aCode, s.kCode, s.qty, s.value, {}, {}, {}};
    }
    auto lineFor = [&](const engine::Row& r) -> stock::PricedReceiptLine* {
        const auto at = lineOf.constFind({r[0].toString(), r[1].toString()});
        return at == lineOf.cend() ? nullptr : &lines[*at];
    };
    // Each set in the order the closed year's stock tables give it for one line.
    if (model) {
        // (warehouse, item, model) -> the line and its model part
        QHash<QString, std::pair<qsizetype, qsizetype>> modelAt;
        auto modelKey = [](const QString& a, const QString& k, const QString& m) {
            return a + QChar(u'\x1f') + k + QChar(u'\x1f') + m;
        };
        for (const engine::Row& r : old.query(uR"sql(
                 SELECT A_Code, K_Code, M_Code, Mojodi FROM Model_Inventory WHERE Mojodi > 0
                 ORDER BY A_Code, K_Code, M_Code)sql"_s)
                                        .rows)
            if (stock::PricedReceiptLine* l = lineFor(r); l && flags.value(l->kCode).model) {
                modelAt.insert(modelKey(l->aCode, l->kCode, r[2].toString()),
                               {lineOf.value({l->aCode, l->kCode}), l->models.size()});
                l->models << stock::ModelPart{r[2].toString(), r[3].toDouble(), {}};
            }
        for (const engine::Row& r : old.query(uR"sql(
                 SELECT A_Code, K_Code, M_Code, C_Code, Mojodi FROM Color_Model_Inventory WHERE Mojodi > 0
                 ORDER BY A_Code, K_Code, M_Code, C_Code)sql"_s)
                                        .rows)
            if (const auto at =
                    modelAt.constFind(modelKey(r[0].toString(), r[1].toString(), r[2].toString()));
                at != modelAt.cend())
                lines[at->first].models[at->second].colours << std::pair{r[3].toString(), r[4].toDouble()};
    }
    if (exp)
        for (const engine::Row& r : old.query(uR"sql(
                 SELECT A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Mojodi FROM Exp_Inventory
                 WHERE Mojodi > 0 ORDER BY A_Code, K_Code, BatchNo)sql"_s)
                                        .rows)
            if (stock::PricedReceiptLine* l = lineFor(r); l && flags.value(l->kCode).exp)
                l->batches << stock::BatchPart{r[2].toString(), r[3], r[4], r[5], r[6], r[7].toDouble()};
    if (serial)
        for (const engine::Row& r : old.query(uR"sql(
                 SELECT A_Code, K_Code, SerialNu, BWar, EWar FROM S_Inventory WHERE Mojodi > 0
                 ORDER BY A_Code, K_Code, SerialNu)sql"_s)
                                        .rows)
            if (stock::PricedReceiptLine* l = lineFor(r); l && flags.value(l->kCode).serial)
                l->serials << stock::SerialPart{r[2].toString(), r[3], r[4]};

    stock::PricedReceipts notes;
    notes.ghKind = stock::GhOpeningCarried;
    notes.date = day;
    notes.note = u"موجودي منتقل شده از سال مالي قبل"_s;
    notes.linesPerNote = std::max(1, carriedWriting().linesPerNote);
    notes.opening = true;
    for (qsizetype n = 0; n * notes.linesPerNote < lines.size(); ++n)
        notes.numbers << number--;
    const stock::PricedReceiptsResult written = stock::writePricedReceipts(next, notes, lines);
    if (!written.ok()) {
        const CarriedStock& s = rows.value(std::max<qsizetype>(0, written.line));
        throw engine::EngineError(
            engine::Phase::Execute,
            u"The stock of item %1 in warehouse %2 could not be carried into the next year (refusal %3)."_s
                .arg(s.kCode, s.aCode)
                .arg(int(written.refusal)));
    }
    return number;
}

// The stock rows' opening columns and the items' opening quantity: what an earlier transfer gave them
// taken back, then the new carry-over's, each item's quantity added up in the rows' order.
void writeOpeningColumns(engine::Connection& next, const engine::ResultSet& earlierLines,
                         const QVector<CarriedStock>& rows, bool receiptsSet)
{
    QHash<QString, double> opening;
    for (const engine::Row& r : next.query(uR"sql(SELECT K_Code, Q_BYM FROM KalaId)sql"_s).rows)
        opening.insert(r[0].toString(), r[1].toDouble());
    QHash<std::pair<QString, QString>, qsizetype> at;
    QVector<engine::Row> stockRows;
    auto put = [&](const QString& a, const QString& k, double q, qint64 unit, qint64 value) {
        const auto found = at.constFind({a, k});
        const engine::Row row{a, k, q, unit, value};
        if (found == at.cend()) {
            at.insert({a, k}, stockRows.size());
            stockRows << row;
        } else {
            stockRows[*found] = row;
        }
    };
    // The set writer gave the received rows their opening columns with their stock.
    QSet<std::pair<QString, QString>> written;
    if (receiptsSet)
        for (const CarriedStock& s : rows)
            if (s.qty > 0)
                written.insert({s.aCode, s.kCode});
    QSet<QString> items;
    for (const engine::Row& r : earlierLines.rows) {
        if (!written.contains({r[0].toString(), r[1].toString()}))
            put(r[0].toString(), r[1].toString(), 0, 0, 0);
        if (auto q = opening.find(r[1].toString()); q != opening.end()) {
            *q -= r[2].toDouble();
            items.insert(q.key());
        }
    }
    for (const CarriedStock& s : rows) {
        if (!written.contains({s.aCode, s.kCode}))
            put(s.aCode, s.kCode, s.qty, s.qty > 0 ? qint64(std::llround(double(s.value) / s.qty)) : 0,
                s.value);
        if (auto q = opening.find(s.kCode); q != opening.end()) {
            *q += s.qty;
            items.insert(q.key());
        }
    }
    const engine::SqlDialect& sql = next.dialect();
    next.exec(sql.expandTypes(uR"sql(
        CREATE TEMPORARY TABLE IF NOT EXISTS CarriedOpening (A_Code VARCHAR(5) NOT NULL, K_Code VARCHAR(15) NOT NULL,
            Q REAL NOT NULL, U MONEY NOT NULL, V MONEY NOT NULL, PRIMARY KEY (A_Code, K_Code)))sql"_s));
    next.exec(sql.expandTypes(uR"sql(
        CREATE TEMPORARY TABLE IF NOT EXISTS CarriedItems (K_Code VARCHAR(15) NOT NULL PRIMARY KEY,
            Q REAL NOT NULL))sql"_s));
    next.exec(uR"sql(DELETE FROM CarriedOpening)sql"_s);
    next.exec(uR"sql(DELETE FROM CarriedItems)sql"_s);
    if (!stockRows.isEmpty())
        next.insertRows(u"CarriedOpening"_s, {u"A_Code"_s, u"K_Code"_s, u"Q"_s, u"U"_s, u"V"_s}, stockRows);
    QVector<engine::Row> itemRows;
    itemRows.reserve(items.size());
    for (const QString& k : std::as_const(items))
        itemRows << engine::Row{k, opening.value(k)};
    if (!itemRows.isEmpty())
        next.insertRows(u"CarriedItems"_s, {u"K_Code"_s, u"Q"_s}, itemRows);
    next.exec(uR"sql(
        UPDATE Inventory SET BYearMojodi = T.Q, BYearArzesh = T.U, Arzesh_FIFO = T.V FROM CarriedOpening T
        WHERE T.A_Code = Inventory.A_Code AND T.K_Code = Inventory.K_Code)sql"_s);
    next.exec(uR"sql(UPDATE KalaId SET Q_BYM = T.Q FROM CarriedItems T WHERE T.K_Code = KalaId.K_Code)sql"_s);
    next.exec(uR"sql(DELETE FROM CarriedOpening)sql"_s);
    next.exec(uR"sql(DELETE FROM CarriedItems)sql"_s);
}

// Chain ids of the closed year's open cheques, in order, and all their rows.
const char* const kOpenChainRows = R"sql(
    SELECT C.Ch_AutoId, C.Ch_Chain, C.Ch_Type, C.Ch_Status, C.Ch_IsLastStatus, C.FS_AutoId, C.PS_AutoId,
        C.Ch_No, C.Ch_Date, C.Ch_ShDate, C.Ch_Price, C.Ch_Desc, C.Ch_UserCode, C.Ch_Place, C.Ch_Jary, C.Ch_Sayad,
        C.Ch_City, C.Ch_OzName, C.Ch_OzCode, C.Ch_SeAcc, C.Ch_DtAcc, C.Ch_P_AccBank, C.Ch_CanChangeStatus,
        C.Ch_CSC_Note
    FROM Cheqe C
    WHERE EXISTS (SELECT 1 FROM Cheqe L WHERE L.Ch_Chain = C.Ch_Chain AND L.Ch_IsLastStatus = 1
                  AND L.Ch_Status IN (:InHand, :InCollection, :Bounced, :Endorsed, :IssuedOpen))
    ORDER BY C.Ch_AutoId)sql";

} // namespace

void setCarriedStockWriting(CarriedStockWriting writing)
{
    carriedWriting() = writing;
}

QVector<CarriedStock> closingStock(engine::Connection& old, const QDate& day, QChar method)
{
    QHash<QString, qint64> values;
    QHash<QString, double> quantities;
    for (const stock::StockValue& v : stock::stockValueAt(old, DateToSolarStr(day), method)) {
        values.insert(v.kCode, v.value);
        quantities.insert(v.kCode, v.qty);
    }
    const engine::ResultSet rs = old.query(uR"sql(
        SELECT A_Code, K_Code, Mojodi FROM Inventory WHERE Mojodi <> 0 ORDER BY K_Code, A_Code)sql"_s);
    QVector<CarriedStock> rows;
    QHash<QString, qint64> left = values;
    // The value is shared over the warehouses that hold the item; a row below zero carries none.
    QHash<QString, double> qtyLeft;
    for (const auto& r : rs.rows)
        if (r.value(2).toDouble() > 0)
            qtyLeft[r.value(1).toString()] += r.value(2).toDouble();
    const QHash<QString, double> held = qtyLeft;
    for (const auto& r : rs.rows) {
        CarriedStock s{r.value(0).toString(), r.value(1).toString(), r.value(2).toDouble(), 0};
        const double total = held.value(s.kCode);
        if (quantities.value(s.kCode) > 0 && s.qty > 0) {
            double& remainingQty = qtyLeft[s.kCode];
            remainingQty -= s.qty;
            qint64& remaining = left[s.kCode];
            s.value = std::abs(remainingQty) < 1e-9
                          ? remaining
                          : std::min(remaining,
                                     qint64(std::llround(double(values.value(s.kCode)) * s.qty / total)));
            remaining -= s.value;
        }
        rows.append(s);
    }
    return rows;
}

void writeCarriedStock(engine::Connection& old, engine::Connection& next, const QVector<CarriedStock>& rows,
                       const QDate& begin)
{
    // What an earlier transfer carried: its notes and the quantities it gave the items.
    QVector<qint64> earlier[2]; // receipts, issues
    for (const engine::Row& r : next.query(uR"sql(
             SELECT Type_ghabz, NuGhabz FROM H_Ghabz WHERE GH_Kind = :Kind ORDER BY NuGhabz DESC)sql"_s,
                                           {{u"Kind"_s, int(stock::GhOpeningCarried)}})
                                    .rows)
        earlier[r[0].toInt() == 0 ? 0 : 1].append(r[1].toLongLong());
    const engine::ResultSet earlierLines = next.query(uR"sql(
        SELECT D.A_Code, D.K_Code, D.K_Qty1 FROM D_Resid D JOIN H_Ghabz H ON H.Id_Ghabz = D.Id_Resid
        WHERE H.GH_Kind = :Kind
        UNION ALL
        SELECT D.A_Code, D.K_Code, -D.K_Qty1 FROM D_Havaleh D JOIN H_Ghabz H ON H.Id_Ghabz = D.Id_Havaleh
        WHERE H.GH_Kind = :Kind)sql"_s,
                                                      {{u"Kind"_s, int(stock::GhOpeningCarried)}});

    const QHash<QString, stock::VariantFlags> flags = stock::variantFlags(next);
    const QString day = DateToSolarStr(begin);
    qint64 number = std::min(
        stock::kOpeningNoteNumber,
        next.scalar(uR"sql(SELECT MIN(NuGhabz) FROM H_Ghabz WHERE NuGhabz <= -1)sql"_s).toLongLong() - 1);
    const qsizetype perNote = std::max(1, carriedWriting().linesPerNote);
    bool receiptsSet = false;
    QVector<CarriedStock> parts[2];
    for (const CarriedStock& s : rows)
        if (s.qty > 0)
            parts[0].append(s);
        else if (s.qty < 0)
            parts[1].append(s); // stock below zero where the item's control let it
    // An earlier carried note is replaced in place, so the stock is judged as after the change (a serial
    // number it brought may come again, and what the new year has moved since is not short) ...
    for (int t = 0; t < 2; ++t) {
        const stock::NoteType type = t == 0 ? stock::NoteType::Receipt : stock::NoteType::Issue;
        qsizetype used = 0;
        if (t == 0 && earlier[0].isEmpty() && !carriedWriting().lineByLine && !parts[0].isEmpty()) {
            // Nothing to replace: the receipts go in at once.
            number = writeCarriedReceipts(old, next, parts[0], number, day, flags);
            receiptsSet = true;
            continue;
        }
        for (qsizetype from = 0; from < parts[t].size(); from += perNote) {
            const std::optional<qint64> replacing =
                used < earlier[t].size() ? std::optional<qint64>(earlier[t][used++]) : std::nullopt;
            writeCarriedNote(old, next, parts[t].mid(from, perNote), type, replacing ? 0 : number--,
                             replacing, day, flags);
        }
        // ... and those the new carry-over does not need any more are taken back.
        for (; used < earlier[t].size(); ++used)
            if (!stock::voidNote(next, type, earlier[t][used]).ok())
                throw engine::EngineError(
                    engine::Phase::Execute,
                    u"The stock carried earlier into the next year cannot be taken back: "
                    u"the year has moved it since (note %1)."_s.arg(earlier[t][used]));
    }
    writeOpeningColumns(next, earlierLines, rows, receiptsSet);
}

int carryCheques(engine::Connection& old, engine::Connection& next, bool openCheques)
{
    using namespace treasury;
    QHash<qint64, qint64> rowOf; // closed year's row -> next year's row
    if (openCheques) {
        const engine::ResultSet rows =
            old.query(QString::fromLatin1(kOpenChainRows), {{u"InHand"_s, int(ChequeInHand)},
                                                            {u"InCollection"_s, int(ChequeInCollection)},
                                                            {u"Bounced"_s, int(ChequeBounced)},
                                                            {u"Endorsed"_s, int(ChequeEndorsed)},
                                                            {u"IssuedOpen"_s, int(ChequeIssuedOpen)}});
        for (const engine::Row& r : rows.rows) {
            const qint64 id = r[0].toLongLong(), chain = r[1].toLongLong();
            auto mapped = [&rowOf](const QVariant& v) {
                const qint64 k = v.toLongLong();
                return k > 0 ? rowOf.value(k, 0) : 0;
            };
            // The first row of a chain is its own chain, as the chain routine writes it.
            const qint64 newId =
                next.scalar(uR"sql(
                INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, FS_AutoId, PS_AutoId, Vajh_Id,
                    Ch_No, Ch_Date, Ch_ShDate, Ch_Price, Ch_Desc, Ch_UserCode, Ch_Place, Ch_Jary, Ch_Sayad, Ch_City,
                    Ch_OzName, Ch_OzCode, Ch_SeAcc, Ch_DtAcc, Ch_P_AccBank, Ch_CanChangeStatus, CSC_S_A_Num,
                    Ch_CSC_Note)
                VALUES (:Chain, :Type, :Status, :Last, :First, :Prev, NULL, :No, :Date, :ShDate, :Price, :Desc,
                    :UserCode, :Place, :Jary, :Sayad, :City, :OzName, :OzCode, :SeAcc, :DtAcc, :Bank, :Can, NULL,
                    :Note)
                RETURNING Ch_AutoId)sql"_s,
                            {{u"Chain"_s, id == chain ? QVariant() : QVariant(rowOf.value(chain))},
                             {u"Type"_s, r[2]},
                             {u"Status"_s, r[3]},
                             {u"Last"_s, r[4]},
                             {u"First"_s, mapped(r[5])},
                             {u"Prev"_s, mapped(r[6])},
                             {u"No"_s, r[7]},
                             {u"Date"_s, r[8]},
                             {u"ShDate"_s, r[9]},
                             {u"Price"_s, r[10]},
                             {u"Desc"_s, r[11]},
                             {u"UserCode"_s, r[12]},
                             {u"Place"_s, r[13]},
                             {u"Jary"_s, r[14]},
                             {u"Sayad"_s, r[15]},
                             {u"City"_s, r[16]},
                             {u"OzName"_s, r[17]},
                             {u"OzCode"_s, r[18]},
                             {u"SeAcc"_s, r[19]},
                             {u"DtAcc"_s, r[20]},
                             {u"Bank"_s, r[21]},
                             {u"Can"_s, r[22]},
                             {u"Note"_s, r[23]}})
                    .toLongLong();
            if (id == chain)
                next.exec(uR"sql(UPDATE Cheqe SET Ch_Chain = Ch_AutoId WHERE Ch_AutoId = :Id)sql"_s,
                          {{u"Id"_s, newId}});
            rowOf.insert(id, newId);
        }
        for (auto it = rowOf.cbegin(); it != rowOf.cend(); ++it) {
            const engine::Params ids{{u"Old"_s, it.key()}};
            for (const engine::Row& f : old.query(uR"sql(
                     SELECT BankCode, IF_Date, IF_NuResid, Ch_Place, ActionType, ActionDate, ActionExpense, ExpenseDesc
                     FROM InFlow WHERE Ch_AutoId = :Old)sql"_s,
                                                  ids)
                                            .rows)
                next.exec(uR"sql(
                    INSERT INTO InFlow (Ch_AutoId, BankCode, IF_Date, IF_NuResid, Ch_Place, ActionType, ActionDate,
                        ActionExpense, ExpenseDesc)
                    VALUES (:New, :Bank, :Date, :Resid, :Place, :Action, :ActionDate, :Expense, :ExpenseDesc))sql"_s,
                          {{u"New"_s, it.value()},
                           {u"Bank"_s, f[0]},
                           {u"Date"_s, f[1]},
                           {u"Resid"_s, f[2]},
                           {u"Place"_s, f[3]},
                           {u"Action"_s, f[4]},
                           {u"ActionDate"_s, f[5]},
                           {u"Expense"_s, f[6]},
                           {u"ExpenseDesc"_s, f[7]}});
            for (const engine::Row& b : old.query(uR"sql(
                     SELECT ChR_Place, ChR_ChangeStatusDate, ChR_Desc FROM CheqeReturns
                     WHERE Ch_AutoID = :Old AND ChR_Status = 0)sql"_s,
                                                  ids)
                                            .rows)
                next.exec(uR"sql(
                    INSERT INTO CheqeReturns (Ch_AutoID, ChR_Place, ChR_Status, ChR_ChangeStatusDate,
                        ChR_GetMoneyLinkID, ChR_Desc)
                    VALUES (:New, :Place, 0, :Date, 0, :Desc))sql"_s,
                          {{u"New"_s, it.value()}, {u"Place"_s, b[0]}, {u"Date"_s, b[1]}, {u"Desc"_s, b[2]}});
        }
    }
    for (const engine::Row& leaf : old.query(uR"sql(
             SELECT H_DCheqeID, RowID, LastStatuse, CheqeLastAutoId FROM D_DCheqe WHERE UseStatuse = 1)sql"_s)
                                       .rows) {
        const qint64 carried = leaf[3].isNull() ? 0 : rowOf.value(leaf[3].toLongLong(), 0);
        next.exec(uR"sql(
            UPDATE D_DCheqe SET UseStatuse = 1, LastStatuse = :Status, CheqeLastAutoId = :Row
            WHERE H_DCheqeID = :H AND RowID = :R)sql"_s,
                  {{u"Status"_s, leaf[2]},
                   {u"Row"_s, carried > 0 ? QVariant(carried) : QVariant()},
                   {u"H"_s, leaf[0]},
                   {u"R"_s, leaf[1]}});
    }
    return int(next.scalar(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_IsLastStatus = 1)sql"_s).toLongLong());
}

} // namespace server::company
