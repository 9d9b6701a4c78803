/*
 * Turns a verdict on a closed stock count into a missing-goods expense invoice for the shortages
 * and a purchase for the surpluses, then marks the tag settled. The work runs in three stages:
 * planBooking compares counted with stocked quantities and sorts the differences by direction,
 * writeBookedInvoice puts one direction into a temporary invoice, and bookStockCount has that
 * invoice issued under a number it has just taken. The stages share one connection and one
 * transaction, so the invoices and the tag's result columns stand or fall together. The plan has
 * to be complete before the first issue, because it reads the variant stock as it is at that
 * moment.
 */
#include "StockCountBooking.h"

#include "ExpenseInvoices.h"

#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/stock/StockTaking.h"

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

constexpr double kCountTolerance = 0.0005;

// One variant row of a booked line: a model (with its colours), a batch or a serial number.
struct BookedVariant {
    // The model code, batch number or serial number, depending on which list of BookedLine holds
    // the row.
    QString code;
    double qty = 0;
    QVariant date1, date2; // a batch's Manu_Shdate / Exp_ShDate, a serial's BWar / EWar
    std::vector<std::pair<QString, double>> colours; // a coloured model's colours
};

// One item moving in one direction, with qty positive whichever direction that is. For an
// untracked item the three lists stay empty; for a tracked one each list in use adds up to qty
// within the tolerance, since planBooking gives up on the item otherwise.
struct BookedLine {
    QString kala;
    double qty = 0;
    qint64 price = 0;
    std::vector<BookedVariant> models, batches, serials;
};

// One row of the stock-taking as planBooking selects it. rowId finds the counted models, batches
// and serials through their D_ST_RowID. realStock and counted decide the quantity of an untracked
// item only; a tracked item takes its quantity from its variants.
struct CountLine {
    qint64 rowId = 0;
    QString kala;
    double realStock = 0, counted = 0;
    qint64 value = 0;
    bool model = false, exp = false, serial = false;
};

// What one direction of a tracked item moves: the variant rows and their sum.
struct VariantSide {
    // Quantities here are positive. Whoever adds a row must add its quantity to sum as well,
    // because sum is what planBooking compares between kinds and books as the line's quantity.
    std::vector<BookedVariant> rows;
    double sum = 0;
};

// Models of a counted line against the warehouse's model stock; a model kept in colours goes colour by
// colour, its row the sum of its colours' differences in that direction.
std::pair<VariantSide, VariantSide> modelDifferences(engine::Connection& db, qint64 stId, const QString& a,
                                                     const CountLine& l)
{
    const engine::Params p{{u"St"_s, stId}, {u"R"_s, l.rowId}, {u"A"_s, a}, {u"K"_s, l.kala}};
    // The inner UNION lists models that are in stock or were counted, each once, and COALESCE
    // gives 0 for the side that lacks it. A stocked model nobody counted thus becomes a full
    // shortage, and a counted model without stock a full surplus. Starting from just one of the
    // two tables would lose the other case.
    const engine::ResultSet models = db.query(uR"sql(
        SELECT X.M_Code,
            COALESCE((SELECT SUM(I.Mojodi) FROM Model_Inventory I WHERE I.A_Code = :A AND I.K_Code = :K
                      AND I.M_Code = X.M_Code), 0),
            COALESCE((SELECT SUM(C.Qty) FROM M_StockTaking C WHERE C.ST_Id = :St AND C.D_ST_RowID = :R
                      AND C.M_Code = X.M_Code), 0),
            COALESCE((SELECT MD.Has_Color FROM Model MD WHERE MD.M_Code = X.M_Code), 0)
        FROM (SELECT M_Code FROM Model_Inventory WHERE A_Code = :A AND K_Code = :K AND Mojodi <> 0
              UNION SELECT M_Code FROM M_StockTaking WHERE ST_Id = :St AND D_ST_RowID = :R) X
        ORDER BY X.M_Code)sql"_s,
                                              p);
    VariantSide shortage, surplus;
    for (const engine::Row& m : models.rows) {
        const QString code = m[0].toString();
        // A coloured model can need both rows at once. With red 5 in stock and 3 counted, and blue
        // 2 in stock and 4 counted, the model's totals agree at 7, yet less gets red 2 and more
        // gets blue 2.
        BookedVariant less{code, 0, {}, {}, {}}, more{code, 0, {}, {}, {}};
        if (m[3].toInt() == 1) {
            // The colour query needs the model code besides the four shared values, so it works on
            // a copy and p stays as it was for the next model.
            engine::Params cp = p;
            cp.insert(u"M"_s, code);
            for (const engine::Row& c : db.query(uR"sql(
                     SELECT X.C_Code,
                         COALESCE((SELECT SUM(I.Mojodi) FROM Color_Model_Inventory I WHERE I.A_Code = :A
                                   AND I.K_Code = :K AND I.M_Code = :M AND I.C_Code = X.C_Code), 0),
                         COALESCE((SELECT SUM(C.Qty) FROM C_StockTaking C WHERE C.ST_Id = :St AND C.A_Code = :A
                                   AND C.K_Code = :K AND C.M_Code = :M AND C.C_Code = X.C_Code), 0)
                     FROM (SELECT C_Code FROM Color_Model_Inventory WHERE A_Code = :A AND K_Code = :K
                               AND M_Code = :M AND Mojodi <> 0
                           UNION SELECT C_Code FROM C_StockTaking WHERE ST_Id = :St AND A_Code = :A
                               AND K_Code = :K AND M_Code = :M) X
                     ORDER BY X.C_Code)sql"_s,
                                                 cp)
                                            .rows) {
                // Counted minus stocked: negative is a shortage, positive a surplus. The sign ends
                // here, as the amounts are stored positive and the direction is told by the row
                // they go into.
                const double d = c[2].toDouble() - c[1].toDouble();
                if (d < -kCountTolerance) {
                    less.colours.emplace_back(c[0].toString(), -d);
                    less.qty += -d;
                } else if (d > kCountTolerance) {
                    more.colours.emplace_back(c[0].toString(), d);
                    more.qty += d;
                }
            }
        } else {
            // A model without colours differs in one direction at most, so at least one of the two
            // rows keeps quantity 0 and is dropped below.
            const double d = m[2].toDouble() - m[1].toDouble();
            if (d < -kCountTolerance)
                less.qty = -d;
            else if (d > kCountTolerance)
                more.qty = d;
        }
        if (less.qty > kCountTolerance) {
            shortage.sum += less.qty;
            shortage.rows.push_back(less);
        }
        if (more.qty > kCountTolerance) {
            surplus.sum += more.qty;
            surplus.rows.push_back(more);
        }
    }
    return {shortage, surplus};
}

// Compares batch by batch over the batches that are in stock or were counted, as modelDifferences
// does for models. A batch's dates come from the count where it has them and from the stock
// otherwise, so a batch that was not counted still carries its stock dates into the shortage.
std::pair<VariantSide, VariantSide> batchDifferences(engine::Connection& db, qint64 stId, const QString& a,
                                                     const CountLine& l)
{
    const engine::Params p{{u"St"_s, stId}, {u"R"_s, l.rowId}, {u"A"_s, a}, {u"K"_s, l.kala}};
    VariantSide shortage, surplus;
    for (const engine::Row& b : db.query(uR"sql(
             SELECT X.BatchNo,
                 COALESCE((SELECT SUM(I.Mojodi) FROM Exp_Inventory I WHERE I.A_Code = :A AND I.K_Code = :K
                           AND I.BatchNo = X.BatchNo), 0),
                 COALESCE((SELECT SUM(C.Qty) FROM Exp_StockTaking C WHERE C.ST_Id = :St AND C.D_ST_RowID = :R
                           AND C.BatchNo = X.BatchNo), 0),
                 COALESCE((SELECT MIN(C.Manu_Shdate) FROM Exp_StockTaking C WHERE C.ST_Id = :St
                           AND C.D_ST_RowID = :R AND C.BatchNo = X.BatchNo),
                          (SELECT MIN(I.Manu_Shdate) FROM Exp_Inventory I WHERE I.A_Code = :A AND I.K_Code = :K
                           AND I.BatchNo = X.BatchNo)),
                 COALESCE((SELECT MIN(C.Exp_ShDate) FROM Exp_StockTaking C WHERE C.ST_Id = :St
                           AND C.D_ST_RowID = :R AND C.BatchNo = X.BatchNo),
                          (SELECT MIN(I.Exp_ShDate) FROM Exp_Inventory I WHERE I.A_Code = :A AND I.K_Code = :K
                           AND I.BatchNo = X.BatchNo))
             FROM (SELECT BatchNo FROM Exp_Inventory WHERE A_Code = :A AND K_Code = :K AND Mojodi <> 0
                   UNION SELECT BatchNo FROM Exp_StockTaking WHERE ST_Id = :St AND D_ST_RowID = :R) X
             ORDER BY X.BatchNo)sql"_s,
                                         p)
                                    .rows) {
        const double d = b[2].toDouble() - b[1].toDouble();
        // The side is picked before the tolerance test. A difference of exactly 0 picks surplus
        // here but adds nothing to it.
        VariantSide& side = d < 0 ? shortage : surplus;
        if (std::abs(d) > kCountTolerance) {
            side.rows.push_back({b[0].toString(), std::abs(d), b[3], b[4], {}});
            side.sum += std::abs(d);
        }
    }
    return {shortage, surplus};
}

// Serials are compared by presence, not by quantity: one in stock but not counted is a shortage of
// 1, one counted but not in stock a surplus of 1. Swapping serial A for serial B therefore gives
// one row on each side, although the number of pieces is unchanged. Dates come from the table that
// has the serial.
std::pair<VariantSide, VariantSide> serialDifferences(engine::Connection& db, qint64 stId, const QString& a,
                                                      const CountLine& l)
{
    const engine::Params p{{u"St"_s, stId}, {u"R"_s, l.rowId}, {u"A"_s, a}, {u"K"_s, l.kala}};
    VariantSide shortage, surplus;
    for (const engine::Row& s : db.query(uR"sql(
             SELECT I.SerialNu, I.BWar, I.EWar FROM S_Inventory I
             WHERE I.A_Code = :A AND I.K_Code = :K AND I.Mojodi > 0
               AND NOT EXISTS (SELECT 1 FROM S_StockTaking C WHERE C.ST_Id = :St AND C.D_ST_RowID = :R
                               AND C.SerialNu = I.SerialNu)
             ORDER BY I.SerialNu)sql"_s,
                                         p)
                                    .rows) {
        shortage.rows.push_back({s[0].toString(), 1, s[1], s[2], {}});
        shortage.sum += 1;
    }
    for (const engine::Row& s : db.query(uR"sql(
             SELECT C.SerialNu, C.BWar, C.EWar FROM S_StockTaking C
             WHERE C.ST_Id = :St AND C.D_ST_RowID = :R
               AND NOT EXISTS (SELECT 1 FROM S_Inventory I WHERE I.A_Code = :A AND I.K_Code = :K
                               AND I.Mojodi > 0 AND I.SerialNu = C.SerialNu)
             ORDER BY C.SerialNu)sql"_s,
                                         p)
                                    .rows) {
        surplus.rows.push_back({s[0].toString(), 1, s[1], s[2], {}});
        surplus.sum += 1;
    }
    return {shortage, surplus};
}

// The two directions of one count. A tracked item may stand in both lists; when unevenItem is set
// the lists are incomplete and must not be booked.
struct BookingPlan {
    std::vector<BookedLine> shortage, surplus;
    QString unevenItem; // a tracked item whose kinds of variants disagree
};

// Reads the shown lines of the tag and splits each into a shortage and a surplus. Untracked items
// compare Count1 with the RealMojodi stored on the line, while tracked items compare their counted
// variants with the inventory tables as they stand now.
BookingPlan planBooking(engine::Connection& db, qint64 stId, const QString& a)
{
    BookingPlan plan;
    for (const engine::Row& r :
         db.query(server::stock::shownStockTakingLines(
                      u"D.RowID, D.K_Code, D.RealMojodi, D.Count1, D.K_Arzesh, K.Model_Flag, K.Exp_Flag, "
                      u"K.Serial_flag"_s,
                      u" ORDER BY D.K_Code"_s),
                  {{u"St"_s, stId}})
             .rows) {
        // The fields are filled by position, so the order of the selected columns above and the
        // order of CountLine's members must change together.
        const CountLine l{r[0].toLongLong(), r[1].toString(),   r[2].toDouble(),   r[3].toDouble(),
                          r[4].toLongLong(), r[5].toInt() == 1, r[6].toInt() == 1, r[7].toInt() == 1};
        // Both directions start with quantity 0 and the same price, the line's K_Arzesh; a
        // direction that stays at 0 is left out of the plan below.
        BookedLine less{l.kala, 0, l.value, {}, {}, {}}, more{l.kala, 0, l.value, {}, {}, {}};
        if (!l.model && !l.exp && !l.serial) {
            // The difference is rounded to three decimals before the tolerance test: 10 in stock
            // and 7.25 counted gives a shortage of 2.75, and 0.0004 rounds to 0 and is not booked.
            const double d = l.counted - l.realStock;
            (d < 0 ? less : more).qty = std::round(std::abs(d) * 1000) / 1000;
        } else {
            // Holds the shortage and surplus sums of the kind handled last. It is empty until the
            // first kind has run, so an item tracked in one way has nothing to be compared with.
            std::optional<std::pair<double, double>> sums;
            // Stores one kind's rows in the list named by the member pointer and checks its sums
            // against those of the kind before it. Shortage and surplus are compared separately:
            // models short by 2 beside serials short by 1 make the item uneven, and so do equal
            // net differences reached through different sums.
            const auto take = [&](const std::pair<VariantSide, VariantSide>& sides,
                                  std::vector<BookedVariant> BookedLine::*rows) {
                less.*rows = sides.first.rows;
                more.*rows = sides.second.rows;
                const std::pair<double, double> s{sides.first.sum, sides.second.sum};
                if (sums && (std::abs(sums->first - s.first) > kCountTolerance ||
                             std::abs(sums->second - s.second) > kCountTolerance))
                    plan.unevenItem = l.kala;
                sums = s;
            };
            if (l.model)
                take(modelDifferences(db, stId, a, l), &BookedLine::models);
            if (l.exp)
                take(batchDifferences(db, stId, a, l), &BookedLine::batches);
            if (l.serial)
                take(serialDifferences(db, stId, a, l), &BookedLine::serials);
            // One uneven item stops the planning, as the caller refuses the whole count because of
            // it and reports that item's code.
            if (!plan.unevenItem.isEmpty())
                return plan;
            // At least one of the three flags is set in this branch, so sums has a value here.
            less.qty = sums->first;
            more.qty = sums->second;
        }
        // These are two separate tests, not a choice: a tracked item with variants missing and
        // others in excess goes onto both invoices.
        if (less.qty > kCountTolerance)
            plan.shortage.push_back(less);
        if (more.qty > kCountTolerance)
            plan.surplus.push_back(more);
    }
    return plan;
}

// A temporary invoice of the booked lines and their variant rows; its id.
qint64 writeBookedInvoice(engine::Connection& db, const std::vector<BookedLine>& lines, const QString& a,
                          qint64 tagNumber)
{
    using invoices::SubRow;
    const qint64 tmp = invoices::createTmpHeader(db);
    // The tag number goes into both text columns, which lets a reader of the invoice find the
    // count it came from.
    db.exec(u"UPDATE TmpHFactor SET Note = :N, Trans_Name = :N WHERE Id = :Id"_s,
            {{u"N"_s, u"انبارگرداني شماره %1"_s.arg(tagNumber)}, {u"Id"_s, tmp}});
    for (const BookedLine& l : lines) {
        invoices::NewTmpLine nl;
        nl.header = tmp;
        nl.anbar = a;
        nl.kala = l.kala;
        nl.qty = l.qty;
        nl.price = l.price;
        qint64 rowId = 0;
        // insertTmpBillLine hands back the line's id in rowId, which the variant rows below need.
        // A refused line throws instead of answering a booking code, and the exception leaves
        // bookStockCount before its commit.
        if (invoices::insertTmpBillLine(db, nl, rowId) != invoices::TmpLineAdded)
            throw engine::EngineError(engine::Phase::Execute,
                                      u"the booked line of %1 was refused"_s.arg(l.kala));
        const engine::Params base{{u"H"_s, tmp}, {u"R"_s, rowId}, {u"A"_s, a}, {u"K"_s, l.kala}};
        for (const BookedVariant& m : l.models) {
            // The id is kept in a variable because the colour rows of this model refer to it
            // through Model_RowId.
            const qint64 modelRow = invoices::newSubRowId(db, SubRow::Model);
            engine::Params p = base;
            p.insert({{u"Id"_s, modelRow}, {u"M"_s, m.code}, {u"Q"_s, m.qty}});
            db.exec(
                uR"sql(INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
                VALUES (:Id, :H, :R, :A, :K, :M, :Q))sql"_s,
                p);
            for (const auto& [colour, qty] : m.colours) {
                engine::Params cp = base;
                cp.insert({{u"Id"_s, invoices::newSubRowId(db, SubRow::Color)},
                           {u"MR"_s, modelRow},
                           {u"M"_s, m.code},
                           {u"C"_s, colour},
                           {u"Q"_s, qty}});
                db.exec(
                    uR"sql(INSERT INTO Tmp_Color (RowId, Model_RowId, TmpHeader_Id, A_Code, K_Code, M_Code, C_Code, Qty)
                    VALUES (:Id, :MR, :H, :A, :K, :M, :C, :Q))sql"_s,
                    cp);
            }
        }
        for (const BookedVariant& b : l.batches) {
            engine::Params p = base;
            p.insert({{u"Id"_s, invoices::newSubRowId(db, SubRow::Exp)},
                      {u"B"_s, b.code},
                      {u"D1"_s, b.date1},
                      {u"D2"_s, b.date2},
                      {u"Q"_s, b.qty}});
            db.exec(
                uR"sql(INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo,
                    Manu_Shdate, Exp_ShDate, Qty) VALUES (:Id, :H, :R, :A, :K, :B, :D1, :D2, :Q))sql"_s,
                p);
        }
        // A serial row has no quantity column, as each row stands for one piece.
        for (const BookedVariant& s : l.serials) {
            engine::Params p = base;
            p.insert({{u"Id"_s, invoices::newSubRowId(db, SubRow::Serial)},
                      {u"S"_s, s.code},
                      {u"D1"_s, s.date1},
                      {u"D2"_s, s.date2}});
            db.exec(
                uR"sql(INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu,
                    BWar, EWar) VALUES (:Id, :H, :R, :A, :K, :S, :D1, :D2))sql"_s,
                p);
        }
    }
    return tmp;
}

// The next purchase number, read under the purchases' number lock that the issue takes again.
qint64 nextPurchaseNumber(engine::Connection& db)
{
    engine::allocateNumber(db, u"Invoice.Number:NuKH"_s);
    // An empty H_KH gives 1. The loop then steps past numbers reported as taken: starting from 42
    // with 42 and 43 taken, the answer is 44.
    qint64 n = db.scalar(u"SELECT COALESCE(MAX(NuKH), 0) + 1 FROM H_KH"_s).toLongLong();
    while (invoices::invoiceNumberTaken(db, invoices::InvoiceKind::Purchase, n, n))
        ++n;
    return n;
}

// Adapter between the registered procedure and bookStockCount: it reads the parameters into a
// verdict and copies the result into the outputs. The outputs are set before a negative code is
// passed to fail, so the refusal code, the item and the proposed number are filled in by then.
// BookSettledBefore is positive and does not count as a failure.
int bookStockCountProc(engine::ProcedureContext& ctx)
{
    StockCountVerdict v;
    v.tagNumber = ctx.param(u"ST_Num"_s).toLongLong();
    v.kind = engine::args::text(ctx, u"CntResultKind"_s);
    v.remark = engine::args::text(ctx, u"CntResultDesc"_s);
    v.amountOfAdd = engine::args::money(ctx, u"CntAmountOfAdd"_s, BookBadVerdict);
    v.amountOfKas = engine::args::money(ctx, u"CntAmountOfKas"_s, BookBadVerdict);
    const StockCountBooked b = bookStockCount(ctx.db, v);
    ctx.setOutput(u"NuFactorMiss"_s, b.shortageNumber);
    ctx.setOutput(u"NuFactorAdd"_s, b.surplusNumber);
    ctx.setOutput(u"Fz_Result"_s, b.refusal);
    ctx.setOutput(u"K_Code"_s, b.item);
    ctx.setOutput(u"NewNum"_s, b.proposal);
    if (b.code < 0)
        ctx.fail(b.code);
    return b.code;
}

} // namespace

// Finds and locks the tag, answers at once if it is settled, checks the verdict, then issues the
// shortage before the surplus and writes the result columns last. Refusals return before the
// commit at the end, so a shortage invoice already issued does not outlive a refused surplus.
StockCountBooked bookStockCount(engine::Connection& db, const StockCountVerdict& v)
{
    engine::Transaction t(db);
    const QVariant id =
        db.scalar(u"SELECT ST_ID FROM H_StockTaking WHERE ST_Num = :N"_s, {{u"N"_s, v.tagNumber}});
    if (id.isNull())
        return {BookNoTag};
    const qint64 stId = id.toLongLong();
    // Two workstations recording one verdict meet in order on the tag's row: the second finds it settled.
    const bool closed = server::stock::lockStockTag(db, stId).value_or(false);
    // Read after the lock has been taken. Read earlier, the result date could still look empty
    // while another caller was just recording the same verdict, and the count would be booked
    // twice.
    const engine::Row tag = db.query(uR"sql(
        SELECT GetResultDateAzCnt, NuFactorMiss, NuFactorAdd, Stock_ACode FROM H_StockTaking WHERE ST_ID = :I)sql"_s,
                                     {{u"I"_s, stId}})
                                .rows.value(0);
    // The result date is the mark of a settled tag, because both kinds of verdict write it. This
    // test comes before those of the verdict and the closed state, so a repeated call gets the
    // stored numbers whatever verdict it brings. A number stored as null is answered as -1,
    // meaning no invoice.
    if (!tag.value(0).isNull()) {
        t.commit();
        return {BookSettledBefore, tag.value(1).isNull() ? -1 : tag.value(1).toLongLong(),
                tag.value(2).isNull() ? -1 : tag.value(2).toLongLong()};
    }
    if (v.kind != u"AC"_s && v.kind != u"NA"_s)
        return {BookBadVerdict};
    if (!closed)
        return {BookNotClosed};
    // Both numbers start at -1 and keep that value for an "NA" verdict and for a direction without
    // lines.
    StockCountBooked out{BookDone};
    if (v.kind == u"AC"_s) {
        // The account is required for every accepted count, even one whose plan turns out to be
        // empty, since this check runs before the planning.
        const QString account = db.scalar(u"SELECT Acc_Hesabe_Mafghod FROM AutoHesab"_s).toString().trimmed();
        if (account.isEmpty())
            return {BookNoAccount};
        const QString a = tag.value(3).toString();
        // Both directions are worked out before the first issue, so the surplus is not compared
        // with stock that the shortage invoice has already moved.
        const BookingPlan plan = planBooking(db, stId, a);
        if (!plan.unevenItem.isEmpty()) {
            out = {BookVariantsDiffer};
            out.item = plan.unevenItem;
            return out;
        }
        if (!plan.shortage.empty()) {
            const qint64 tmp = writeBookedInvoice(db, plan.shortage, a, v.tagNumber);
            // The number lock comes before the number is read, so that two callers do not both
            // read the same next number and then issue under it.
            engine::lockNumber(db, u"H_FZ.NuFZ"_s);
            const qint64 number = nextExpenseInvoiceNumber(db);
            const engine::ProcResult r = db.call(u"Sodore_Fz_Mafghod;1"_s, {{u"TmpId"_s, tmp},
                                                                            {u"NuFz"_s, number},
                                                                            {u"Acc_Haz_Mafghod"_s, account},
                                                                            {u"ExpenseCenter"_s, QVariant()},
                                                                            {u"NuSanad"_s, 0},
                                                                            {u"NuGhabz"_s, 0}});
            if (r.returnValue <= 0) {
                out = {BookShortageRefused};
                out.refusal = r.returnValue;
                // A return of -1 means the number was taken, and just then is a new one proposed;
                // for other refusals proposal stays 0.
                if (r.returnValue == -1)
                    out.proposal = nextExpenseInvoiceNumber(db);
                return out;
            }
            out.shortageNumber = number;
        }
        if (!plan.surplus.empty()) {
            const qint64 tmp = writeBookedInvoice(db, plan.surplus, a, v.tagNumber);
            // No separate lock call is needed here, as nextPurchaseNumber takes the lock itself
            // before reading.
            const qint64 number = nextPurchaseNumber(db);
            const engine::ProcResult r = db.call(u"Sodore_F_KH;1"_s, {{u"TmpId"_s, tmp},
                                                                      {u"NuKH"_s, number},
                                                                      {u"Credit_Acc"_s, account},
                                                                      {u"NuSanad"_s, 0},
                                                                      {u"NuGhabz"_s, QVariant()}});
            if (r.returnValue <= 0) {
                // Assigning a fresh result also resets shortageNumber to -1. That matters when the
                // shortage was issued a moment ago: its invoice is undone with this refusal, and
                // its number must not reach the caller.
                out = {BookSurplusRefused};
                out.refusal = r.returnValue;
                if (r.returnValue == -1)
                    out.proposal = nextPurchaseNumber(db);
                return out;
            }
            out.surplusNumber = number;
        }
    }
    // The time is read once, so the result date and the finish date are identical and the solar
    // date belongs to the same moment.
    const core::ServerNow now = core::serverNow();
    // Writing GetResultDateAzCnt is what settles the tag, so it has to share the transaction with
    // the invoices. The numbers are stored as they are answered, -1 included, which lets a later
    // BookSettledBefore repeat the same answer.
    db.exec(uR"sql(
        UPDATE H_StockTaking SET GetResultDateAzCnt = :Now, FinishDate = :Now, FDate = :Solar,
            CntResultKind = :Kind, CntResultDesc = :Desc, CntAmountOfAdd = :Add, CntAmountOfKas = :Kas,
            NuFactorMiss = :Miss, NuFactorAdd = :Plus
        WHERE ST_ID = :I)sql"_s,
            {{u"Now"_s, now.iso},
             {u"Solar"_s, now.solarDate},
             {u"Kind"_s, v.kind},
             {u"Desc"_s, engine::args::textOrNull(v.remark)},
             {u"Add"_s, v.amountOfAdd},
             {u"Kas"_s, v.amountOfKas},
             {u"Miss"_s, out.shortageNumber},
             {u"Plus"_s, out.surplusNumber},
             {u"I"_s, stId}});
    t.commit();
    return out;
}

// Makes the booking callable by name through the procedure registry; code that calls
// bookStockCount directly does not depend on it.
void registerStockCountBooking()
{
    engine::procedures().add(u"Book_StockTaking"_s, bookStockCountProc);
}

} // namespace server::documents
