/*
 * Writes, corrects, deletes and shows production and conversion documents: materials leave stock
 * by an issue note, and products enter by a receipt note at the materials' value plus the run's
 * costs. Sabte_TabdilKala, Sabte_ConvertUnit and Correction_TabdileKala each fill a
 * ProductionInput for issueProduction, which checks, locks, writes both notes, posts the voucher
 * and stores the document. The materials go first, because the value their note carried prices the
 * products. Both sides arrive as temporary invoices, with the cost lines under the materials' one;
 * Create_View_Tabdil rebuilds that pair for editing. registerProductionDocuments must run before
 * the procedures can be called by name.
 */
#include "ProductionDocuments.h"

#include "ItemAccounts.h"
#include "ProductionFormulas.h"
#include "StockMovement.h"
#include "WarehouseNoteProcedures.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/DefaultTemplates.h"
#include "server/engine/BoundValues.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/invoices/InvoiceTotals.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

// Declared before the namespace opens, so that it names a global symbol and not one of
// server::stock. The extern matters too: a const pointer at namespace scope would otherwise have
// internal linkage and need its value here.
extern const char* const kChapExpTemplate;

namespace server::stock
{

namespace
{

// The lines hang on their heads with ON DELETE CASCADE, but the heads and ManFLinkAcc point to the
// document by a plain number with no constraint, so whoever deletes or rewrites a document must
// clear them itself. Nu_Havaleh and Nu_Resid hold the numbers of the stock notes, not their
// Id_Ghabz. S_A_Num and IdSanad stay NULL when the run posted no voucher.
const char* const kProductionTables = R"sql(
CREATE TABLE H_MF_H (
    Id_MF_H      BIGINT NOT NULL,
    Id_ManF      BIGINT NOT NULL,
    Nu_Havaleh   BIGINT NOT NULL,
    S_A_Num      BIGINT,
    SumKalaPrice MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_H_MF_H PRIMARY KEY (Id_MF_H)
);
CREATE INDEX IX_H_MF_H_ManF ON H_MF_H (Id_ManF);
CREATE INDEX IX_H_MF_H_Note ON H_MF_H (Nu_Havaleh);

CREATE TABLE D_MF_H (
    RowID      IDENTITY,
    Id_MF_H    BIGINT NOT NULL REFERENCES H_MF_H (Id_MF_H) ON DELETE CASCADE,
    K_Code     VARCHAR(15) NOT NULL,
    A_Code     VARCHAR(5) NOT NULL,
    K_Qty1     REAL NOT NULL DEFAULT 0,
    Unit_Price MONEY NOT NULL DEFAULT 0,
    Sum_Price  MONEY NOT NULL DEFAULT 0
);
CREATE INDEX IX_D_MF_H_Head ON D_MF_H (Id_MF_H);

CREATE TABLE H_MF_R (
    Id_MF_R  BIGINT NOT NULL,
    Id_ManF  BIGINT NOT NULL,
    Nu_Resid BIGINT NOT NULL,
    S_A_Num  BIGINT,
    CONSTRAINT PK_H_MF_R PRIMARY KEY (Id_MF_R)
);
CREATE INDEX IX_H_MF_R_ManF ON H_MF_R (Id_ManF);
CREATE INDEX IX_H_MF_R_Note ON H_MF_R (Nu_Resid);

CREATE TABLE D_MF_R (
    RowID      IDENTITY,
    Id_MF_R    BIGINT NOT NULL REFERENCES H_MF_R (Id_MF_R) ON DELETE CASCADE,
    K_Code     VARCHAR(15) NOT NULL,
    A_Code     VARCHAR(5) NOT NULL,
    K_Qty1     REAL NOT NULL DEFAULT 0,
    Unit_Price MONEY NOT NULL DEFAULT 0,
    Sum_Price  MONEY NOT NULL DEFAULT 0
);
CREATE INDEX IX_D_MF_R_Head ON D_MF_R (Id_MF_R);

-- Cost lines of a document: W wage, O overhead, A another account credited with the run's cost.
CREATE TABLE ManFLinkAcc (
    RowID      IDENTITY,
    ManFID     BIGINT NOT NULL,
    L_TAccCode VARCHAR(20) NOT NULL,
    L_Price    MONEY NOT NULL DEFAULT 0,
    L_Desc     NVARCHAR(250),
    L_Kind     CHAR(1) NOT NULL,
    IdSanad    BIGINT,
    CHECK (L_Kind IN ('W', 'O', 'A'))
);
CREATE INDEX IX_ManFLinkAcc_ManF ON ManFLinkAcc (ManFID);

-- The cost lines a document is being entered with, under its materials' temporary header.
CREATE TABLE TmpManfLinkAcc (
    RowID      IDENTITY,
    ManfR_H_ID BIGINT NOT NULL,
    L_TAccCode VARCHAR(20) NOT NULL,
    L_Price    MONEY NOT NULL DEFAULT 0,
    L_Desc     NVARCHAR(250),
    L_Kind     CHAR(1) NOT NULL,
    CHECK (L_Kind IN ('W', 'O', 'A'))
);
CREATE INDEX IX_TmpManfLinkAcc_Head ON TmpManfLinkAcc (ManfR_H_ID);

-- The wage and overhead accounts of a formula, each with its share of the batch cost in percent.
CREATE TABLE ManfFormulaHazine (
    RowID                 IDENTITY,
    ManfFormula_ID        INT NOT NULL,
    ManfF_HAccCode        VARCHAR(20) NOT NULL,
    ManfF_HDesc           NVARCHAR(250),
    ManfF_HRatio          REAL NOT NULL DEFAULT 0,
    ManfF_HazinehKind     CHAR(1) NOT NULL,
    ManfF_AccCodeIsActive INT NOT NULL DEFAULT 1,
    CHECK (ManfF_HazinehKind IN ('W', 'O'))
);
CREATE INDEX IX_ManfFormulaHazine_Formula ON ManfFormulaHazine (ManfFormula_ID);
)sql";

// The link rows name a production or conversion document by its number.
void addProductionLink(engine::Connection& db)
{
    // LIMIT 0 brings back the column names without reading a row. The test lets this step run
    // again on a database that already has the column, where a second ALTER TABLE would fail.
    if (!db.query(u"SELECT * FROM LinkNumber LIMIT 0"_s).columns.contains(u"NuManF"_s, Qt::CaseInsensitive))
        db.exec(u"ALTER TABLE LinkNumber ADD COLUMN NuManF BIGINT"_s);
}

// The one hook of the process, built on first use, so it does not depend on the order in which
// static objects are initialised. It is returned by reference: setProductionStageHook assigns
// through it and reachedProductionStage calls through it.
std::function<void(ProductionStage)>& productionStageHook()
{
    static std::function<void(ProductionStage)> hook;
    return hook;
}

// Calls the hook synchronously in the middle of issueProduction, after the step it names and
// before the next one, so whatever the hook does happens while the run is half written and its
// locks are held. The test is needed because calling an empty std::function throws.
void reachedProductionStage(ProductionStage stage)
{
    if (productionStageHook())
        productionStageHook()(stage);
}

// One line of a temporary invoice, of either side. The position in the vector matters as well as
// the fields: for the products, the shares, unit prices and stored rows are all matched to the
// lines by index.
struct ProductionLine {
    // RowID in TmpDFactor. It finds the line again when the products are priced, and
    // issueProduction also uses it to look up a material's value among the rows of D_Havaleh, so
    // it counts on the issue note keeping the temporary line's RowID.
    qint64 rowId = 0;
    QString a, k, name;
    double qty = 0;
    qint64 gross = 0; // Sum_Price as the caller wrote it: a conversion's weights
};

// Reads one side in RowID order, which is the order the rest of the run keeps. The LEFT JOIN lets
// a line through whose item has no KalaId row, with an empty name, so the line is still counted
// and checked instead of silently dropping out. Codes are trimmed here because they serve as hash
// keys later.
QVector<ProductionLine> readProductionLines(engine::Connection& db, qint64 tmpId)
{
    QVector<ProductionLine> lines;
    for (const engine::Row& r : db.query(uR"sql(
             SELECT D.RowID, D.A_Code, D.K_Code, K.K_Name1, D.K_Qty1, D.Sum_Price
             FROM TmpDFactor D LEFT JOIN KalaId K ON K.K_Code = D.K_Code
             WHERE D.Id = :T ORDER BY D.RowID)sql"_s,
                                         {{u"T"_s, tmpId}})
                                    .rows)
        lines << ProductionLine{r[0].toLongLong(),         r[1].toString().trimmed(),
                                r[2].toString().trimmed(), r[3].toString().trimmed(),
                                r[4].toDouble(),           engine::args::moneyOf(r[5])};
    return lines;
}

// One cost credited against the run: the price is in raw Currency units, the kind is W, O or A as
// in ManFLinkAcc. A line of price 0 is allowed; it is stored with the document but gets no voucher
// line.
struct ProductionCost {
    QString account, desc;
    qint64 price = 0;
    QChar kind;
};

// The issue's input, as Sabte_TabdilKala reads it from its parameters.
struct ProductionInput {
    // Ids of the two temporary invoice headers in TmpHFactor. They must differ and both exist;
    // issueProduction deletes both once the document is stored.
    qint64 materials = 0, products = 0;
    qint64 number = 0; // 0: the next
    // 0 when the run follows no formula, as a conversion does; then no wage or overhead is added
    // and Formula_ID is stored as NULL.
    qint64 formula = 0;
    QString kind;
    // Left empty by the callers when the date given is not a valid one; issueProduction refuses an
    // empty date and does not fall back to today.
    QString date; // Solar "yyyy/mm/dd"
    QDateTime moment;
    QVariant desc, orderNum, orderClient, orderFDate, orderNote;
    // Number of the voucher to post into. 0 leaves the choice to TargetRule::LastOpen.
    qint64 voucher = 0;
    QString user;
    // Set when correcting: the document whose notes, voucher lines and rows are replaced.
    struct Existing {
        // id is Id_ManF and number is Nu_ManF. issueNote and receiptNote are note numbers, as
        // replaceNote and NoteKey take them. link is the voucher link, 0 when the document has
        // none.
        qint64 id = 0, number = 0, issueNote = 0, receiptNote = 0, link = 0;
    };
    // Its presence is what turns issueProduction from an issue into a correction: other refusal
    // codes, notes replaced instead of written, the document row updated instead of inserted, and
    // no costs drawn from the formula.
    std::optional<Existing> existing;
};

// Turns a note's refusal into the correction's own codes. The side matters for GoodsShort alone:
// replacing the receipt can run short too, since the old products are taken back and may have left
// stock since. The switch has no default, so a compiler can warn when a new StockRefusal is not
// handled; the last return serves values outside the enumerators.
int correctionNoteRefusal(StockRefusal r, bool products)
{
    switch (r) {
    case StockRefusal::None:
        return 0;
    case StockRefusal::NoLines:
        return ProdCorrectionNothing;
    case StockRefusal::BadLine:
        return ProdCorrectionNoQuantity;
    case StockRefusal::ModelMismatch:
        return ProdCorrectionModelMismatch;
    case StockRefusal::ExpiryMismatch:
        return ProdCorrectionExpiryMismatch;
    case StockRefusal::SerialMismatch:
    case StockRefusal::SerialExists:
        return ProdCorrectionSerialMismatch;
    case StockRefusal::GoodsShort:
        return products ? ProdCorrectionProductShort : ProdCorrectionMaterialsShort;
    case StockRefusal::ModelShort:
        return ProdCorrectionModelShort;
    case StockRefusal::ColorShort:
        return ProdCorrectionColorShort;
    case StockRefusal::ExpiryShort:
        return ProdCorrectionExpiryShort;
    case StockRefusal::SerialShort:
        return ProdCorrectionSerialShort;
    case StockRefusal::NumberTaken:
    case StockRefusal::NoSuchNote:
        return ProdCorrectionFailed;
    }
    return ProdCorrectionFailed;
}

// The same translation for a first issue. Here the side decides the mismatches and the taken note
// number, because the user has to know which of the two lists to correct, while the shortages have
// one code each whichever side they come from.
int productionNoteRefusal(StockRefusal r, bool products)
{
    switch (r) {
    case StockRefusal::None:
        return 0;
    case StockRefusal::NoLines:
        return ProductionNothingToIssue;
    case StockRefusal::BadLine:
        return ProductionBadLine;
    case StockRefusal::ModelMismatch:
        return products ? ProductionProductModelMismatch : ProductionModelMismatch;
    case StockRefusal::ExpiryMismatch:
        return products ? ProductionProductExpiryMismatch : ProductionExpiryMismatch;
    case StockRefusal::SerialMismatch:
    case StockRefusal::SerialExists:
        return products ? ProductionProductSerialMismatch : ProductionSerialMismatch;
    case StockRefusal::GoodsShort:
        return ProductionGoodsShort;
    case StockRefusal::ModelShort:
        return ProductionModelShort;
    case StockRefusal::ColorShort:
        return ProductionColorShort;
    case StockRefusal::ExpiryShort:
        return ProductionExpiryShort;
    case StockRefusal::SerialShort:
        return ProductionSerialShort;
    case StockRefusal::NumberTaken:
        return products ? ProductionReceiptNoteTaken : ProductionIssueNoteTaken;
    case StockRefusal::NoSuchNote:
        return ProductionFailed;
    }
    return ProductionFailed;
}

// The cost lines of the run: the other accounts the document was entered with, and its wage and overhead
// lines, or, when it was entered with none, the formula's active wage and overhead accounts for the batch
// ratio (products over the formula's batch), each its share of the batch cost. A formula with a batch cost
// of a kind but no active account of it cannot be costed.
int productionCostLines(engine::Connection& db, const ProductionInput& in, double producedQty,
                        QVector<ProductionCost>& out)
{
    // The cost lines are kept under the materials' header, so lines stored under the products' one
    // would not be seen here. A blank kind becomes a null QChar, which counts as neither wage nor
    // overhead.
    for (const engine::Row& r : db.query(uR"sql(
             SELECT L_TAccCode, L_Desc, L_Price, L_Kind FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T
             ORDER BY RowID)sql"_s,
                                         {{u"T"_s, in.materials}})
                                    .rows)
        out << ProductionCost{r[0].toString().trimmed(), r[1].toString(), engine::args::moneyOf(r[2]),
                              r[3].toString().trimmed().isEmpty() ? QChar()
                                                                  : r[3].toString().trimmed().at(0)};
    // Account lines of kind A do not count as typed costs. A document entered with nothing but an
    // A line still gets the formula's wage and overhead; a single W line keeps out both kinds,
    // overhead included.
    const bool typedCosts = std::any_of(
        out.begin(), out.end(), [](const ProductionCost& c) { return c.kind == u'W' || c.kind == u'O'; });
    // A correction carries the lines the editor left: the formula's are not added again.
    if (!typedCosts && in.formula > 0 && !in.existing) {
        // The batch size is the MasterRate of the item's 'TO' row in KalaSector. A row with no
        // MFFormulaID counts for every formula of that item, and MAX settles it when several rows
        // match.
        const engine::ResultSet f = db.query(uR"sql(
            SELECT MFF_UnitWage, MFF_UnitOverload,
                   (SELECT MAX(S.MasterRate) FROM KalaSector S
                    WHERE S.MasterCode = F.MFF_MasterCode AND S.ChangeKind = 'TO'
                      AND COALESCE(S.MFFormulaID, F.MFFormula_ID) = F.MFFormula_ID) AS CountOfProduct
            FROM ManfFormula F WHERE F.MFFormula_ID = :F)sql"_s,
                                             {{u"F"_s, in.formula}});
        // A formula that is not found adds no costs and is no refusal here; a correction checks
        // for the formula itself before it comes this far.
        if (!f.isEmpty()) {
            // No 'TO' row gives NULL, which reads as 0. The ratio is then 0 as well, which avoids
            // a division by zero and gives formula lines of price 0. Otherwise 10 units produced
            // with a batch of 4 give 2.5, and with a batch of 3 give 3.3333, rounded to four
            // places.
            const double batch = f.rows[0][2].toDouble();
            // The ratio as the editor keeps it: a currency value.
            const double ratio =
                batch > 0 ? double(Currency::fromDouble(producedQty / batch, Rounding::HalfEven).raw()) /
                                double(Currency::Scale)
                          : 0.0;
            const struct {
                QChar kind;
                qint64 unit;
            } kinds[] = {{u'W', engine::args::moneyOf(f.rows[0][0])},
                         {u'O', engine::args::moneyOf(f.rows[0][1])}};
            // Wage and overhead are treated alike but apart: a kind with no batch cost is skipped
            // and needs no account, while a kind with one and no active account stops the run,
            // since its cost would otherwise vanish from the products' value.
            for (const auto& k : kinds) {
                if (k.unit <= 0)
                    continue;
                const engine::ResultSet accs = db.query(uR"sql(
                    SELECT ManfF_HAccCode, ManfF_HDesc, ManfF_HRatio FROM ManfFormulaHazine
                    WHERE ManfFormula_ID = :F AND ManfF_HazinehKind = :K AND ManfF_AccCodeIsActive = 1
                    ORDER BY RowID)sql"_s,
                                                        {{u"F"_s, in.formula}, {u"K"_s, QString(k.kind)}});
                if (accs.isEmpty())
                    return ProductionNoCostAccount;
                for (const engine::Row& a : accs.rows) {
                    // The batch cost times the account's percentage times the ratio. With a wage
                    // of 500,000 a batch, a ratio of 2.5 and a share of 60 percent, the factor is
                    // 60 * 2.5 / 100 = 1.5 and the line is 750,000. Each account is rounded on its
                    // own.
                    const Currency price = Currency::fromRaw(k.unit).multiplied(
                        a[2].toDouble() * ratio / 100.0, Rounding::HalfEven);
                    out << ProductionCost{a[0].toString().trimmed(), a[1].toString(), price.raw(), k.kind};
                }
            }
        }
    }
    // Typed and formula lines pass the same test. A negative cost is refused, as it would take
    // value out of the run. The account is checked only for a positive price, because a line of 0
    // never reaches the voucher.
    for (const ProductionCost& c : out) {
        if (c.price < 0)
            return ProductionBadCostLine;
        if (c.price > 0 && !accounts::isPostable(db, c.account))
            return ProductionBadCostLine;
    }
    return 0;
}

// Splits `total` over the lines by their weights (the caller's price × quantity; by quantity when no
// line has a price), the remainder of the division on the largest line, so the parts carry the whole.
QVector<qint64> splitRunValue(qint64 total, const QVector<ProductionLine>& lines)
{
    // A negative gross weighs 0, so no product can get a negative share and pull the others above
    // the total.
    QVector<qint64> weights;
    qint64 sum = 0;
    for (const ProductionLine& l : lines) {
        weights << std::max<qint64>(l.gross, 0);
        sum += weights.back();
    }
    // Without any price the quantities decide, taken to three decimals as whole numbers: 1.5 and
    // 0.5 become 1500 and 500, and so three quarters and one quarter of the value.
    if (sum == 0) {
        weights.clear();
        for (const ProductionLine& l : lines) {
            weights << std::llround(l.qty * 1000);
            sum += weights.back();
        }
    }
    QVector<qint64> shares(lines.size(), 0);
    // Guards the division below against a zero sum, which remains when there are no lines or when
    // every quantity rounds to 0 thousandths.
    if (sum == 0)
        return shares;
    qint64 given = 0;
    int largest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // The product of two 64-bit amounts can pass 64 bits, so it is taken in 128 before
        // dividing. Division cuts downwards: a total of 1000 over three equal weights gives 333
        // each, 999 in all, and the missing 1 goes to the largest line. Among equal weights the
        // strict comparison keeps the first, so the result is 334, 333, 333.
        shares[i] = qint64((__int128(total) * weights[i]) / sum);
        given += shares[i];
        if (weights[i] > weights[largest])
            largest = i;
    }
    shares[largest] += total - given;
    return shares;
}

QString productionLineDesc(const QString& prefix, const ProductionLine& l)
{
    // Trimmed before it is cut, so an item without a name leaves no trailing space and the 250
    // characters are spent on text.
    return (prefix + u" "_s + l.name).trimmed().left(250);
}

// The whole run, as an issue or as a correction. It answers with a code and does not raise the
// failure itself. Refusals found before the notes leave no note or voucher behind, but those from
// the receipt or the posting come after the materials note was written, so a caller must not let
// the work stand unless the code is ProductionIssued or ProdCorrectionApplied. All three callers
// pass any other code to ctx.fail.
int issueProduction(engine::ProcedureContext& ctx, const ProductionInput& in)
{
    engine::Connection& db = ctx.db;
    const bool correcting = in.existing.has_value();
    // Picks the code that belongs to the mode, so that each check below is written once for both.
    const auto answer = [correcting](int issueCode, int correctionCode) {
        return correcting ? correctionCode : issueCode;
    };
    // The chart's lock before the stock writers', as every issue takes them (item accounts are made on
    // first use); the writers' lock then also numbers the documents, so two stations never take one.
    accounts::lockChart(db);
    engine::lockNumber(db, u"Stock.Write"_s);

    const qint64 headers = db.scalar(uR"sql(SELECT COUNT(*) FROM TmpHFactor WHERE Id IN (:H, :R))sql"_s,
                                     {{u"H"_s, in.materials}, {u"R"_s, in.products}})
                               .toLongLong();
    if (in.materials == in.products || headers != 2)
        return answer(ProductionNoTmpHeader, ProdCorrectionNoTmpHeader);
    const QVector<ProductionLine> materials = readProductionLines(db, in.materials);
    const QVector<ProductionLine> products = readProductionLines(db, in.products);
    if (materials.isEmpty() || products.isEmpty())
        return answer(ProductionNothingToIssue, ProdCorrectionNothing);
    // Everything produced, over all product lines and whatever the items; productionCostLines
    // divides it by the formula's batch size.
    double producedQty = 0;
    for (const QVector<ProductionLine>* side : {&materials, &products})
        for (const ProductionLine& l : *side) {
            // Written as a negation so that a NaN is refused too: NaN <= 0 is false and would
            // pass. Later steps divide by the quantity of each line and count on this check.
            if (!(l.qty > 0) || !std::isfinite(l.qty))
                return answer(ProductionBadLine, ProdCorrectionNoQuantity);
            if (side == &products)
                producedQty += l.qty;
        }
    if (in.date.isEmpty() || !accounts::documentDateInYear(db, in.date))
        return answer(ProductionBadDate, ProdCorrectionBadDate);

    // A correction keeps its number and skips the tests below, which would find the document's own
    // number taken.
    qint64 number = correcting ? in.existing->number : in.number;
    if (!correcting) {
        if (number < 0 || number > engine::kMaxDocumentNumber)
            return ProductionNumberTaken;
        // On an empty table the first number is 1001. After that it is one above the highest in
        // use, so a 1500 typed by hand makes the next automatic one 1501, and gaps lower down are
        // not filled.
        if (number == 0)
            number =
                db.scalar(uR"sql(SELECT COALESCE(MAX(Nu_ManF), 1000) + 1 FROM ManFKala)sql"_s).toLongLong();
        else if (db.scalar(uR"sql(SELECT COUNT(*) FROM ManFKala WHERE Nu_ManF = :N)sql"_s, {{u"N"_s, number}})
                     .toLongLong() > 0)
            return ProductionNumberTaken;
    }

    // Each side's items once, in line order: the reads and the accounts below go an item list at a time.
    const auto codesOf = [](const QVector<ProductionLine>& side) {
        // The set answers whether an item was met, the list keeps the order: lines A, B, A give A,
        // B.
        QStringList codes;
        QSet<QString> seen;
        for (const ProductionLine& l : side)
            if (!seen.contains(l.k)) {
                seen.insert(l.k);
                codes << l.k;
            }
        return codes;
    };
    const QStringList materialCodes = codesOf(materials);
    const QStringList productCodes = codesOf(products);
    // Every material leaves at the value the books carry for it; one never valued has none to give.
    const QHash<QString, qint64> averages = averageUnitValues(db, materialCodes);
    for (const ProductionLine& l : materials)
        if (!averages.contains(l.k))
            return answer(ProductionMaterialUnvalued, ProdCorrectionNoAmount);

    // The stock rows and averages of both notes at once, a correction's old notes with them, after the one
    // check that must see an item without an average row as it is (locking gives it an empty one) and before
    // either note is written: taken note by note, the products' rows would be locked while the materials' are
    // held, and a sale of a material and a product at that moment would wait on this call in a circle.
    QVector<NoteKey> oldNotes;
    // The old notes may hold items that the corrected lists no longer name, and replacing the
    // notes moves those rows too, so they are locked along with the new ones.
    if (correcting)
        oldNotes = {{NoteType::Issue, in.existing->issueNote}, {NoteType::Receipt, in.existing->receiptNote}};
    lockStockOf(db, {in.materials, in.products}, oldNotes);

    QVector<ProductionCost> costs;
    if (const int code = productionCostLines(db, in, producedQty, costs); code != 0)
        return answer(code, ProdCorrectionBadCostLine);

    // The accounts, before anything is written.
    const bool perpetual = perpetualInventory(db);
    // Work in process is kept on one account per run, made under the heading for the first
    // product's item, even when there are several products. Both voucher lines on it use this same
    // account, which is what lets it come out at zero.
    const QString wipHeading = settingHeading(db, "AutoCode", "Acc_InManuf_Mojodi");
    const QString wip = wipHeading.isEmpty() ? QString() : itemAccountUnder(db, wipHeading, products[0].k);
    if (wip.isEmpty())
        return answer(ProductionNoWipAccount, ProdCorrectionNoAccounts);
    // Under perpetual inventory the items' own inventory accounts are used and the heading is
    // ignored; otherwise each item has an account under the heading from the settings. An unset
    // heading gives an empty hash, which the loops below turn into a refusal at the first item.
    const auto sideAccounts = [&](const char* heading, const QStringList& codes) {
        if (perpetual)
            return perpetualInventoryAccounts(db, codes);
        const QString h = settingHeading(db, "AutoCode", heading);
        return h.isEmpty() ? QHash<QString, QString>() : itemAccountsMadeUnder(db, h, codes);
    };
    const QHash<QString, QString> materialAccount = sideAccounts("Acc_ManuF_H", materialCodes);
    for (const QString& k : materialCodes)
        if (materialAccount.value(k).isEmpty())
            return answer(ProductionNoMaterialsAccount, ProdCorrectionNoAccounts);
    const QHash<QString, QString> productAccount = sideAccounts("Acc_ManuF_R", productCodes);
    for (const QString& k : productCodes)
        if (productAccount.value(k).isEmpty())
            return answer(ProductionNoProductAccount, ProdCorrectionNoAccounts);

    // The materials' note. CostBasis::Average makes each line leave at the item's moving average,
    // so any price on the temporary lines has no say in what the run costs.
    NoteRequest issue;
    issue.type = NoteType::Issue;
    issue.ghKind = GhProduction;
    issue.tmpId = in.materials;
    issue.date = in.date;
    issue.cost = CostBasis::Average;
    issue.note = u"ارسال مواد به توليد شماره "_s + QString::number(number);
    issue.user = in.user;
    // A correction takes its old voucher lines back first (the link row stays for the new ones), then
    // replaces each note under its number: the shortages are those of the stock after the replacement.
    if (correcting && in.existing->link != 0)
        accounts::removeDocumentLines(db, in.existing->link, accounts::LinkRow::Keep);
    // Both calls read the same temporary invoice. The correction also names the note to replace by
    // its number, so the number printed on earlier papers stays valid.
    const NoteResult issued =
        correcting ? replaceNote(db, issue, in.existing->issueNote) : writeNote(db, issue);
    if (!issued.ok())
        return correcting ? correctionNoteRefusal(issued.refusal, false)
                          : productionNoteRefusal(issued.refusal, false);
    reachedProductionStage(ProductionStage::MaterialsIssued);

    // What each material took out, as the note carried it.
    QHash<qint64, qint64> materialValue;
    // Read back from the note and not worked out again from the averages, so that the voucher and
    // the products' value agree with the stock books to the last unit, whatever rounding the note
    // applied.
    qint64 materialsTotal = 0;
    for (const engine::Row& r :
         db.query(uR"sql(SELECT RowID, Arzesh FROM D_Havaleh WHERE Id_Havaleh = :G)sql"_s,
                  {{u"G"_s, issued.id}})
             .rows) {
        materialValue.insert(r[0].toLongLong(), engine::args::moneyOf(r[1]));
        materialsTotal += engine::args::moneyOf(r[1]);
    }
    qint64 costsTotal = 0;
    for (const ProductionCost& c : costs)
        costsTotal += c.price;
    // What the products must carry in all. The voucher uses this same figure for work in process,
    // so it has to equal the materials' values plus the cost lines exactly; both are whole raw
    // units and no rounding comes in.
    const qint64 runValue = materialsTotal + costsTotal;

    // The products enter at the run's value, whatever the temporary lines said: the unit price a whole
    // number of ten-thousandths at or below, the remainder in the cost share.
    const QVector<qint64> shares = splitRunValue(runValue, products);
    QVector<qint64> unitPrices;
    QVector<engine::Row> priced;
    for (int i = 0; i < products.size(); ++i) {
        const Currency share = Currency::fromRaw(shares[i]);
        // Cut downwards so that price times quantity does not pass the share: a share of 1000 over
        // 3 units gives 333, not 334. The quantity was checked above, so the division is never by
        // zero.
        const Currency unit = share.divided(products[i].qty, Rounding::Truncate);
        unitPrices << unit.raw();
        priced << engine::Row{products[i].rowId, unit.raw()};
    }
    // The lines' prices, then their gross as the store's own trigger made it, then the cost share that
    // takes what the gross leaves: three statements for all the products.
    const auto updateProducts = [&](const QString& set, const QVector<engine::Row>& rows) {
        // The text in set is pasted into the statement, where V.column2 stands for the second
        // value of each row and V.column1 for the line's RowID. The test on Id keeps the change
        // within the products' own temporary invoice.
        engine::execOverValues(db, rows, {u"BIGINT"_s, u"BIGINT"_s},
                               u"UPDATE TmpDFactor SET "_s + set + uR"sql( FROM (VALUES %1) AS V
                                 WHERE TmpDFactor.Id = :T AND TmpDFactor.RowID = V.column1)sql"_s,
                               {{u"T"_s, in.products}});
    };
    updateProducts(u"Price = V.column2, Takhfif = 0"_s, priced);
    QHash<qint64, qint64> grossOf;
    // Sum_Price has to be read after the price update, since the trigger has just recalculated it;
    // the gross read at the start still belongs to the caller's prices.
    for (const engine::Row& r : db.query(uR"sql(SELECT RowID, Sum_Price FROM TmpDFactor WHERE Id = :T)sql"_s,
                                         {{u"T"_s, in.products}})
                                    .rows)
        grossOf.insert(r[0].toLongLong(), engine::args::moneyOf(r[1]));
    QVector<engine::Row> costShares;
    // What the gross leaves of the share. For the share of 1000 over 3 units the price is 333, the
    // gross 999 and the cost share 1, so the line brings in the full 1000.
    for (int i = 0; i < products.size(); ++i)
        costShares << engine::Row{products[i].rowId, shares[i] - grossOf.value(products[i].rowId)};
    updateProducts(u"Hazineh = V.column2"_s, costShares);
    // CostBasis::Priced takes the value from the temporary lines, so this note must come after the
    // three updates above; written earlier, it would bring the products in at the caller's prices.
    NoteRequest receipt;
    receipt.type = NoteType::Receipt;
    receipt.ghKind = GhProduction;
    receipt.tmpId = in.products;
    receipt.date = in.date;
    receipt.cost = CostBasis::Priced;
    receipt.note = u"رسيد محصول از توليد شماره "_s + QString::number(number);
    receipt.user = in.user;
    const NoteResult received =
        correcting ? replaceNote(db, receipt, in.existing->receiptNote) : writeNote(db, receipt);
    if (!received.ok())
        return correcting ? correctionNoteRefusal(received.refusal, true)
                          : productionNoteRefusal(received.refusal, true);
    reachedProductionStage(ProductionStage::ProductsReceived);

    // Through work in process: the materials and the costs in, the products out; it nets to 0.
    const QString kindWord = in.kind.compare(u"Tb"_s, Qt::CaseInsensitive) == 0 ? u"تبديل"_s : u"توليد"_s;
    // The voucher lines are tied to the document by link kind and number. A correction passes its
    // old link id, whose row was kept when the old lines were removed, so the new lines hang on
    // the same link.
    accounts::DocumentPosting posting;
    posting.voucherNumber = in.voucher;
    posting.whenZero = accounts::TargetRule::LastOpen;
    // Without a moment, as in a conversion, the voucher's date is worked out from the solar date.
    posting.date = in.moment.isValid() ? in.moment : SolarStrToDate(in.date);
    posting.link = accounts::DocumentLink::Production;
    posting.documentKey = number;
    if (correcting)
        posting.linkId = in.existing->link;
    const QString docWord = kindWord + u" شماره "_s + QString::number(number);
    // The second field is true for a credit. With materials of 700 and costs of 300, work in
    // process is debited 1000, the materials credited 700 and the cost accounts 300; then the
    // products are debited 1000 in shares and work in process credited 1000. Debits and credits
    // both come to 2000.
    if (runValue > 0)
        posting.lines << accounts::PostingLine{wip, false, runValue, u"کالاي در جريان "_s + docWord};
    // Lines of the same item stay apart here, each with its own value and text. A material that
    // left at value 0 gets no voucher line.
    for (const ProductionLine& l : materials)
        if (const qint64 v = materialValue.value(l.rowId); v > 0)
            posting.lines << accounts::PostingLine{materialAccount.value(l.k), true, v,
                                                   productionLineDesc(u"ارسال به "_s + docWord, l)};
    for (const ProductionCost& c : costs)
        if (c.price > 0)
            posting.lines << accounts::PostingLine{
                c.account, true, c.price,
                (c.desc.trimmed().isEmpty() ? docWord : c.desc.trimmed()).left(250)};
    // Debits each product with its share and not with price times quantity, which can be lower by
    // the remainder held in the cost share; otherwise the voucher would not balance.
    for (int i = 0; i < products.size(); ++i)
        if (shares[i] > 0)
            posting.lines << accounts::PostingLine{
                productAccount.value(products[i].k), false, shares[i],
                productionLineDesc(u"دريافت از "_s + docWord, products[i])};
    if (runValue > 0)
        posting.lines << accounts::PostingLine{wip, true, runValue, u"کالاي در جريان "_s + docWord};
    accounts::PostedDocument posted;
    // A run worth nothing has no lines and posts no voucher. The link id and voucher number then
    // stay 0, and the code below stores NULL for them.
    if (!posting.lines.isEmpty()) {
        posted = accounts::postDocument(db, posting);
        // A correction tells a finalised voucher from a missing one or a closed year, while a
        // first issue answers ProductionVoucherRefused to all three.
        if (posted.code == accounts::PostingVoucherFinal)
            return answer(ProductionVoucherRefused, ProdCorrectionVoucherFinal);
        if (posted.code == accounts::PostingVoucherMissing || posted.code == accounts::PostingYearClosed)
            return answer(ProductionVoucherRefused, ProdCorrectionVoucherMissing);
        if (!posted.posted())
            return answer(ProductionFailed, ProdCorrectionFailed);
    }
    reachedProductionStage(ProductionStage::Posted);

    // Documents an older build wrote carry their numbers as ids: the counter starts after them.
    const qint64 idManF =
        correcting
            ? in.existing->id
            : engine::allocateNumber(
                  db, u"ManFKala.Id_ManF"_s,
                  db.scalar(uR"sql(SELECT COALESCE(MAX(Id_ManF), 0) FROM ManFKala)sql"_s).toLongLong());
    if (correcting) {
        // The document keeps its row, number, kind and formula; its sides and cost lines are written again.
        const engine::Params p{{u"Id"_s, idManF}};
        // The lines are found through their heads, so they go before the heads do; with the heads
        // gone first, these subqueries would match nothing.
        db.exec(
            uR"sql(DELETE FROM D_MF_H WHERE Id_MF_H IN (SELECT Id_MF_H FROM H_MF_H WHERE Id_ManF = :Id))sql"_s,
            p);
        db.exec(
            uR"sql(DELETE FROM D_MF_R WHERE Id_MF_R IN (SELECT Id_MF_R FROM H_MF_R WHERE Id_ManF = :Id))sql"_s,
            p);
        db.exec(uR"sql(DELETE FROM H_MF_H WHERE Id_ManF = :Id)sql"_s, p);
        db.exec(uR"sql(DELETE FROM H_MF_R WHERE Id_ManF = :Id)sql"_s, p);
        db.exec(uR"sql(DELETE FROM ManFLinkAcc WHERE ManFID = :Id)sql"_s, p);
        // IdLinkNumber takes the new link, or else the old one, whose row was kept, or else NULL.
        // Order_Num is written as given: the rule that turns an order number of 0 into the
        // document's own number belongs to the insert.
        db.exec(uR"sql(
            UPDATE ManFKala SET ManF_Desc = :Desc, Order_Num = :ONum, Order_Client = :OClient,
                Order_Note = :ONote, Order_FDate = :OFDate, Manf_ShDate = :ShDate, Manf_Date = :Date,
                IdLinkNumber = :L
            WHERE Id_ManF = :Id)sql"_s,
                {{u"Id"_s, idManF},
                 {u"Desc"_s, in.desc},
                 {u"ONum"_s, in.orderNum},
                 {u"OClient"_s, in.orderClient},
                 {u"ONote"_s, in.orderNote},
                 {u"OFDate"_s, in.orderFDate},
                 {u"ShDate"_s, in.date},
                 {u"Date"_s,
                  in.moment.isValid() ? QVariant(in.moment) : QVariant(QMetaType::fromType<QDateTime>())},
                 {u"L"_s, posted.linkId != 0  ? QVariant(posted.linkId)
                          : in.existing->link ? QVariant(in.existing->link)
                                              : QVariant(QMetaType::fromType<qint64>())}});
    } else
        db.exec(
            uR"sql(
        INSERT INTO ManFKala (Nu_ManF, Manf_Kind, Id_ManF, ManF_Desc, Order_Num, Order_Client, Order_Note,
                              Order_FDate, Manf_ShDate, Manf_Date, Formula_ID, IdLinkNumber, Creator_User)
        VALUES (:N, :Kind, :Id, :Desc, :ONum, :OClient, :ONote, :OFDate, :ShDate, :Date, :F, :L, :U))sql"_s,
            {{u"N"_s, number},
             {u"Kind"_s, in.kind},
             {u"Id"_s, idManF},
             {u"Desc"_s, in.desc},
             // The automatic callers order the production under its own number.
             {u"ONum"_s,
              !in.orderNum.isNull() && in.orderNum.toLongLong() == 0 ? QVariant(number) : in.orderNum},
             {u"OClient"_s, in.orderClient},
             {u"ONote"_s, in.orderNote},
             {u"OFDate"_s, in.orderFDate},
             {u"ShDate"_s, in.date},
             {u"Date"_s,
              in.moment.isValid() ? QVariant(in.moment) : QVariant(QMetaType::fromType<QDateTime>())},
             {u"F"_s, in.formula > 0 ? QVariant(in.formula) : QVariant(QMetaType::fromType<qint64>())},
             {u"L"_s, posted.linkId != 0 ? QVariant(posted.linkId) : QVariant(QMetaType::fromType<qint64>())},
             {u"U"_s, engine::args::textOrNull(in.user)}});
    // NULL, and not 0, marks a document without a voucher. The QVariant is null but still typed as
    // a 64-bit integer, so the bound value keeps the column's type.
    const QVariant aNum = posted.aNum != 0 ? QVariant(posted.aNum) : QVariant(QMetaType::fromType<qint64>());
    const qint64 idH = engine::allocateNumber(db, u"H_MF_H.Id_MF_H"_s);
    // Stores the note's number, not its id. Deleting, viewing and correcting the document all
    // start from this number to reach the stock note.
    db.exec(uR"sql(INSERT INTO H_MF_H (Id_MF_H, Id_ManF, Nu_Havaleh, S_A_Num, SumKalaPrice)
                   VALUES (:Id, :M, :G, :A, :S))sql"_s,
            {{u"Id"_s, idH},
             {u"M"_s, idManF},
             {u"G"_s, issued.number},
             {u"A"_s, aNum},
             {u"S"_s, materialsTotal}});
    // Each side's lines, and the cost lines, in one statement per table.
    const QStringList sideColumns{u"Id_MF_H"_s, u"K_Code"_s,     u"A_Code"_s,
                                  u"K_Qty1"_s,  u"Unit_Price"_s, u"Sum_Price"_s};
    QVector<engine::Row> materialRows;
    materialRows.reserve(materials.size());
    // Sum_Price is the exact value that left; Unit_Price is worked out from it and rounded, so
    // multiplying it back need not give the sum. A value of 1000 over 3 units is stored as 333
    // beside a sum of 1000.
    for (const ProductionLine& l : materials) {
        const qint64 v = materialValue.value(l.rowId);
        materialRows << engine::Row{
            idH, l.k, l.a, l.qty, Currency::fromRaw(v).divided(l.qty, Rounding::HalfEven).raw(), v};
    }
    db.insertRows(u"D_MF_H"_s, sideColumns, materialRows);
    const qint64 idR = engine::allocateNumber(db, u"H_MF_R.Id_MF_R"_s);
    db.exec(uR"sql(INSERT INTO H_MF_R (Id_MF_R, Id_ManF, Nu_Resid, S_A_Num) VALUES (:Id, :M, :G, :A))sql"_s,
            {{u"Id"_s, idR}, {u"M"_s, idManF}, {u"G"_s, received.number}, {u"A"_s, aNum}});
    QVector<engine::Row> productRows;
    // Here the unit price is the one cut downwards for the receipt, so that the document shows
    // what the note carries: 2000 over 3 units gives 666, where the materials' rounding would give
    // 667.
    for (int i = 0; i < products.size(); ++i)
        productRows << engine::Row{idR,           products[i].k, products[i].a, products[i].qty,
                                   unitPrices[i], shares[i]};
    // The two line tables differ in the name of the head column alone, which stands first. The
    // values of each row above must stay in the order of these names.
    QStringList productColumns = sideColumns;
    productColumns[0] = u"Id_MF_R"_s;
    db.insertRows(u"D_MF_R"_s, productColumns, productRows);
    // Written in the order the run used them, zero prices included, so the RowIDs keep that order
    // and Create_View_Tabdil can bring the same list back to the editor.
    QVector<engine::Row> costRows;
    for (const ProductionCost& c : costs)
        costRows << engine::Row{idManF,          c.account, c.price, engine::args::textOrNull(c.desc),
                                QString(c.kind), aNum};
    db.insertRows(u"ManFLinkAcc"_s,
                  {u"ManFID"_s, u"L_TAccCode"_s, u"L_Price"_s, u"L_Desc"_s, u"L_Kind"_s, u"IdSanad"_s},
                  costRows);
    // Here the notes are named by id, because H_Ghabz holds notes of more than one type and a
    // number alone does not tell them apart.
    if (posted.linkId != 0)
        db.exec(uR"sql(UPDATE H_Ghabz SET IdLinkNumber = :L WHERE Id_Ghabz IN (:I, :R))sql"_s,
                {{u"L"_s, posted.linkId}, {u"I"_s, issued.id}, {u"R"_s, received.id}});

    // Issued, the temporary documents have served (their lines and sub-rows go with them).
    for (qint64 tmp : {in.materials, in.products}) {
        // TmpManfLinkAcc has no foreign key to the temporary header, so its rows would stay behind
        // if they were not deleted by hand. Clearing both ids also covers lines stored under the
        // products' header.
        db.exec(uR"sql(DELETE FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T)sql"_s, {{u"T"_s, tmp}});
        invoices::removeTmpInvoice(db, tmp);
    }
    ctx.setOutput(u"Sg_NuSanad"_s, posted.mNum);
    if (correcting)
        return ProdCorrectionApplied;
    // A correction returns above, because it keeps the document's number and those of both notes;
    // the voucher number is the one thing that may have changed.
    ctx.setOutput(u"Sg_Nu_ManF"_s, number);
    ctx.setOutput(u"Sg_NuManf_H"_s, issued.number);
    ctx.setOutput(u"Sg_NuManf_R"_s, received.number);
    return ProductionIssued;
}

QVariant productionText(const QVariant& v)
{
    return engine::args::textOrNull(v);
}

// Reads the parameters shared by the issue and the correction. It refuses nothing itself: unusable
// values are brought to a form that issueProduction rejects or treats as not given. The correction
// afterwards overwrites number, formula and kind with those of the stored document.
ProductionInput productionInputOf(const engine::ProcedureContext& ctx)
{
    ProductionInput in;
    in.materials = ctx.param(u"TmpId_Manf_H"_s).toLongLong();
    in.products = ctx.param(u"TmpId_Manf_R"_s).toLongLong();
    in.number = ctx.param(u"Sg_Nu_ManF"_s).toLongLong();
    in.formula = ctx.param(u"ManF_ID"_s).toLongLong();
    in.kind = engine::args::text(ctx, u"Manf_Kind"_s).left(2);
    const QVariant moment = ctx.param(u"Manf_Date"_s);
    in.moment = moment.toDateTime();
    // A second attempt for a moment sent as text in this form, made when QVariant could not
    // convert it. If it fails too, the moment stays invalid and Manf_Date is stored as NULL.
    if (!in.moment.isValid() && !moment.isNull())
        in.moment = QDateTime::fromString(moment.toString().trimmed(), u"yyyy-MM-dd hh:mm:ss"_s);
    in.date = engine::args::text(ctx, u"Manf_ShDate"_s);
    // An empty solar date falls back to the moment and then to today.
    if (in.date.isEmpty())
        in.date = DateToSolarStr(in.moment.isValid() ? in.moment : QDateTime::currentDateTime());
    // A date that was given but is wrong does not fall back. "1403/13/01" has no such month, so it
    // is cleared here and refused later; putting today in its place would post the run on a day
    // nobody chose.
    if (!IsValidSolarDate(in.date))
        in.date.clear();
    in.desc = productionText(ctx.param(u"ManF_Desc"_s));
    // Null and 0 mean different things. Null stays null in the document, while 0 is replaced by
    // the document's own number when it is inserted, so the two must not be merged here.
    in.orderNum = ctx.param(u"Order_Num"_s).isNull() ? QVariant(QMetaType::fromType<qint64>())
                                                     : QVariant(ctx.param(u"Order_Num"_s).toLongLong());
    in.orderClient = productionText(ctx.param(u"Order_Client"_s));
    in.orderFDate = productionText(ctx.param(u"Order_FDate"_s));
    in.orderNote = productionText(ctx.param(u"Order_Note"_s));
    // A negative number becomes 0, which means the last open voucher.
    in.voucher = std::max<qint64>(0, ctx.param(u"Sg_NuSanad"_s).toLongLong());
    in.user = engine::args::text(ctx, u"User_Code"_s);
    return in;
}

int Sabte_TabdilKala(engine::ProcedureContext& ctx)
{
    const int code = issueProduction(ctx, productionInputOf(ctx));
    if (code != ProductionIssued)
        ctx.fail(code);
    return code;
}

// A part item's rate in its master (units of it in one master unit); 1 for the master itself; 0 when the
// item is neither.
double partRateIn(engine::Connection& db, const QString& master, const QString& k)
{
    if (k == master)
        return 1;
    // Rows of kind 'TO' are left out because they hold the formulas' batch sizes, which
    // productionCostLines reads, and not the units of an item. With no row the scalar is null and
    // reads as 0.
    return db
        .scalar(uR"sql(SELECT SectorRate FROM KalaSector WHERE MasterCode = :M AND SectorCode = :K
                       AND ChangeKind <> 'TO')sql"_s,
                {{u"M"_s, master}, {u"K"_s, k}})
        .toDouble();
}

// A conversion turns a quantity of one item into finer part items of its master: every part finer than the
// converted unit, and all of them together the same number of finest units. The issue and a correction of
// the document keep to it alike.
bool conversionBalances(engine::Connection& db, const QString& k, double qty,
                        const QVector<QPair<QString, double>>& parts)
{
    if (parts.isEmpty() || !(qty > 0) || !std::isfinite(qty))
        return false;
    // The master the converted item belongs to: itself, or the master of which it is a part.
    QString master = db.scalar(uR"sql(SELECT MasterCode FROM KalaSector WHERE MasterCode = :K
                                      AND ChangeKind <> 'TO' LIMIT 1)sql"_s,
                               {{u"K"_s, k}})
                         .toString()
                         .trimmed();
    // Tried second, so an item that is a master itself is converted in its own units even when it
    // is also part of another item.
    if (master.isEmpty())
        master = db.scalar(uR"sql(SELECT MasterCode FROM KalaSector WHERE SectorCode = :K
                                  AND ChangeKind <> 'TO' LIMIT 1)sql"_s,
                           {{u"K"_s, k}})
                     .toString()
                     .trimmed();
    // The highest rate belongs to the smallest unit, the measure in which both sides are compared.
    // Say one carton is 10 boxes or 100 pieces: finest is 100, and 2 cartons come to 2 * 100 / 1 =
    // 200. 15 boxes give 15 * 100 / 10 = 150 and 50 pieces give 50, so together they balance.
    const double finest =
        db.scalar(
              uR"sql(SELECT MAX(SectorRate) FROM KalaSector WHERE MasterCode = :M AND ChangeKind <> 'TO')sql"_s,
              {{u"M"_s, master}})
            .toDouble();
    const double sourceRate = master.isEmpty() ? 0 : partRateIn(db, master, k);
    if (!(sourceRate > 0) || !(finest > 0))
        return false;
    double partsFinest = 0;
    for (const auto& [pk, pq] : parts) {
        const double rate = partRateIn(db, master, pk);
        // The strict comparison refuses the converted item itself and any coarser unit. It also
        // refuses items outside the master, whose rate is 0, and so keeps a zero out of the
        // division below.
        if (!(rate > sourceRate) || !(pq > 0) || !std::isfinite(pq))
            return false;
        partsFinest += pq * finest / rate;
    }
    // The tolerance, in finest units, takes up the floating-point error of the divisions; a real
    // difference of one hundredth of a finest unit is already refused.
    return std::fabs(partsFinest - qty * finest / sourceRate) <= 0.005;
}

// Converts one item without a document prepared beforehand: it checks the parts, builds both
// temporary invoices and runs them through issueProduction as kind "Tb". The columns of Parts are
// read by position: item, warehouse, quantity and price. The code after each ctx.fail counts on
// that call not returning.
int Sabte_ConvertUnit(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString k = engine::args::text(ctx, u"K_Code"_s);
    const QString a = engine::args::text(ctx, u"A_Code"_s);
    const double qty = ctx.param(u"K_Qty"_s).toDouble();
    const engine::ResultSet parts = ctx.table(u"Parts"_s);
    if (parts.isEmpty())
        ctx.fail(ProductionNothingToIssue);
    if (!(qty > 0) || !std::isfinite(qty))
        ctx.fail(ProductionBadLine);
    QVector<QPair<QString, double>> asked;
    for (const engine::Row& p : parts.rows)
        asked << qMakePair(p[0].toString().trimmed(), p[2].toDouble());
    if (!conversionBalances(db, k, qty, asked))
        ctx.fail(ProductionBadConversion);

    // The parts' stock rows where they have none yet; then both temporary invoices, all in this call.
    for (const engine::Row& p : parts.rows) {
        // AssignKalaToAnbar is called only for a part that has no Inventory row in that warehouse
        // yet; a negative return value is its refusal.
        const engine::Params key{{u"A"_s, p[1].toString().trimmed()}, {u"K"_s, p[0].toString().trimmed()}};
        if (db.scalar(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s, key)
                    .toLongLong() == 0 &&
            db.call(u"AssignKalaToAnbar"_s,
                    {{u"A_Code"_s, key.value(u"A"_s)}, {u"K_Code"_s, key.value(u"K"_s)}})
                    .returnValue < 0)
            ctx.fail(ProductionBadLine);
    }
    // Adds one line through the same procedure for both sides. Apart from item, warehouse,
    // quantity and price, the arguments are zeros and nulls. A negative return value ends the
    // conversion.
    const auto line = [&db, &ctx](qint64 tmp, const QString& lk, const QString& la, double lq, qint64 price) {
        const engine::ProcResult r = db.call(u"N_TmpBill_Record"_s, {{u"Tmp_Id"_s, tmp},
                                                                     {u"A_Code"_s, la},
                                                                     {u"K_Code"_s, lk},
                                                                     {u"K_Desc"_s, QVariant()},
                                                                     {u"K_Qty"_s, lq},
                                                                     {u"K_Qty2"_s, 0},
                                                                     {u"Price"_s, price},
                                                                     {u"Takhfif"_s, 0},
                                                                     {u"K_Profit"_s, 0},
                                                                     {u"K_Tax"_s, 0},
                                                                     {u"K_Duty"_s, 0},
                                                                     {u"Hazineh"_s, 0},
                                                                     {u"K_Kind"_s, QVariant()},
                                                                     {u"K_Width"_s, 0},
                                                                     {u"K_Height"_s, 0},
                                                                     {u"K_Num"_s, 0},
                                                                     {u"K_Weight"_s, 0},
                                                                     {u"KAward_PId"_s, QVariant()},
                                                                     {u"Id_NIR"_s, 0.0}});
        if (r.returnValue < 0)
            ctx.fail(ProductionBadLine);
    };
    ProductionInput in;
    in.materials = db.call(u"New_TmpHFactor"_s).returnValue;
    // The price is 0 because the issue note values the source at its average whatever stands here.
    // The prices of the parts below do count, as weights: they divide the run's value, and when
    // all are 0 the quantities do.
    line(in.materials, k, a, qty, 0);
    in.products = db.call(u"New_TmpHFactor"_s).returnValue;
    for (const engine::Row& p : parts.rows)
        line(in.products, p[0].toString().trimmed(), p[1].toString().trimmed(), p[2].toDouble(),
             engine::args::moneyOf(p[3]));
    in.number = ctx.param(u"Sg_Nu_ManF"_s).toLongLong();
    // This kind is how Correction_TabdileKala later knows a conversion, which has no formula. It
    // compares without regard to case.
    in.kind = u"Tb"_s;
    in.date = engine::args::text(ctx, u"Manf_ShDate"_s);
    // A conversion passes no moment and has no fallback to today, so an empty or wrong date ends
    // as ProductionBadDate.
    if (!IsValidSolarDate(in.date))
        in.date.clear();
    in.desc = productionText(ctx.param(u"ManF_Desc"_s));
    // Null and not 0, since a 0 would be replaced by the document's own number.
    in.orderNum = QVariant(QMetaType::fromType<qint64>());
    in.orderNote = productionText(ctx.param(u"Order_Note"_s));
    in.orderClient = in.orderFDate = QVariant(QMetaType::fromType<QString>());
    in.user = engine::args::text(ctx, u"User_Code"_s);
    const int code = issueProduction(ctx, in);
    if (code != ProductionIssued)
        ctx.fail(code);
    return code;
}

// A note being taken back can fail on shortages, chiefly the products', which may have gone out
// since. A short serial is reported as short goods, and every refusal not named here becomes the
// general failure.
int productionDeleteRefusal(StockRefusal r)
{
    switch (r) {
    case StockRefusal::GoodsShort:
    case StockRefusal::SerialShort:
        return ProductionDeleteGoodsShort;
    case StockRefusal::ModelShort:
        return ProductionDeleteModelShort;
    case StockRefusal::ColorShort:
        return ProductionDeleteColorShort;
    case StockRefusal::ExpiryShort:
        return ProductionDeleteExpiryShort;
    default:
        return ProductionDeleteFailed;
    }
}

// Takes a document back whole: first the checks on its voucher, then the stock locks, the receipt
// note, the issue note, the voucher lines and last the document's own rows. The voucher is checked
// before anything is changed, and each refusal ends the call through ctx.fail.
int del_TabdilKala(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 number = ctx.param(u"Nu_ManF"_s).toLongLong();
    engine::lockNumber(db, u"Stock.Write"_s);
    const engine::ResultSet doc = db.query(uR"sql(
        SELECT M.Id_ManF, M.IdLinkNumber, (SELECT H.Nu_Havaleh FROM H_MF_H H WHERE H.Id_ManF = M.Id_ManF),
               (SELECT R.Nu_Resid FROM H_MF_R R WHERE R.Id_ManF = M.Id_ManF)
        FROM ManFKala M WHERE M.Nu_ManF = :N)sql"_s,
                                           {{u"N"_s, number}});
    if (doc.isEmpty())
        ctx.fail(ProductionDeleteFailed);
    const qint64 id = doc.rows[0][0].toLongLong();
    qint64 link = doc.rows[0][1].toLongLong();
    // A document row without a link may still have voucher lines, so the link is looked up by the
    // production number before deciding that there are none.
    if (link == 0)
        link = accounts::documentLinkId(db, accounts::DocumentLink::Production, number);
    if (link != 0) {
        // Three things hold the voucher lines in place: a closed year, a reconciled line, or a
        // finalised voucher among those the lines stand in. With no link there are no lines to
        // protect, so the checks are skipped.
        if (accounts::yearIsClosed(db) || accounts::documentLinesReconciled(db, link) ||
            db.scalar(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                             WHERE S.Act_Code = :L AND H.Fiexd = 1)sql"_s,
                      {{u"L"_s, link}})
                    .toLongLong() > 0)
            ctx.fail(ProductionDeleteVoucherLocked);
    }
    // Both notes' stock rows at once, in the writers' order, before either is taken back.
    QVector<NoteKey> notes;
    // A document may lack either side; a NULL number is left out here and again when the notes are
    // voided, so what remains can still be deleted.
    if (!doc.rows[0][3].isNull())
        notes << NoteKey{NoteType::Receipt, doc.rows[0][3].toLongLong()};
    if (!doc.rows[0][2].isNull())
        notes << NoteKey{NoteType::Issue, doc.rows[0][2].toLongLong()};
    lockStockOf(db, {}, notes);
    // The products first: they may have been sold since, and taking them back would leave a shortage.
    if (!doc.rows[0][3].isNull())
        if (const NoteResult r = voidNote(db, NoteType::Receipt, doc.rows[0][3].toLongLong()); !r.ok())
            ctx.fail(productionDeleteRefusal(r.refusal));
    // Bringing the materials back comes after the products have gone out again.
    if (!doc.rows[0][2].isNull())
        if (const NoteResult r = voidNote(db, NoteType::Issue, doc.rows[0][2].toLongLong()); !r.ok())
            ctx.fail(productionDeleteRefusal(r.refusal));
    // Called without LinkRow::Keep, unlike in a correction, because no new lines will follow on
    // this link.
    if (link != 0)
        accounts::removeDocumentLines(db, link);
    const engine::Params p{{u"Id"_s, id}};
    db.exec(
        uR"sql(DELETE FROM D_MF_H WHERE Id_MF_H IN (SELECT Id_MF_H FROM H_MF_H WHERE Id_ManF = :Id))sql"_s,
        p);
    db.exec(
        uR"sql(DELETE FROM D_MF_R WHERE Id_MF_R IN (SELECT Id_MF_R FROM H_MF_R WHERE Id_ManF = :Id))sql"_s,
        p);
    db.exec(uR"sql(DELETE FROM H_MF_H WHERE Id_ManF = :Id)sql"_s, p);
    db.exec(uR"sql(DELETE FROM H_MF_R WHERE Id_ManF = :Id)sql"_s, p);
    // Neither this table nor the heads have a constraint to ManFKala, so deleting the document's
    // row alone would leave all of them behind.
    db.exec(uR"sql(DELETE FROM ManFLinkAcc WHERE ManFID = :Id)sql"_s, p);
    db.exec(uR"sql(DELETE FROM ManFKala WHERE Id_ManF = :Id)sql"_s, p);
    return ProductionDeleted;
}

// The document as the editor loads it. Each note is copied with its variant rows; its lines carry the
// value the note moved (a unit price the store's trigger turns back into the line's gross), so the editor
// shows what the run cost when it was written.
int Create_View_Tabdil(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::ResultSet doc = db.query(uR"sql(
        SELECT M.Id_ManF, (SELECT H.Nu_Havaleh FROM H_MF_H H WHERE H.Id_ManF = M.Id_ManF),
               (SELECT R.Nu_Resid FROM H_MF_R R WHERE R.Id_ManF = M.Id_ManF)
        FROM ManFKala M WHERE M.Nu_ManF = :N)sql"_s,
                                           {{u"N"_s, ctx.param(u"Nu_ManF"_s).toLongLong()}});
    // Both notes are needed, because the editor works on a pair of temporary invoices and
    // issueProduction refuses a correction with only one.
    if (doc.isEmpty() || doc.rows[0][1].isNull() || doc.rows[0][2].isNull())
        ctx.fail(-1);
    qint64 tmp[2] = {0, 0};
    const NoteType types[2] = {NoteType::Issue, NoteType::Receipt};
    for (int side = 0; side < 2; ++side) {
        QHash<qint64, qint64> rows;
        // Fills rows with the temporary RowID for each RowID of the note, the way to find the
        // copied line again when its price is set below. A result of 0 means the copy failed.
        tmp[side] = copyNoteToTemporary(db, types[side], doc.rows[0][1 + side].toLongLong(), &rows);
        if (tmp[side] == 0)
            ctx.fail(-1);
        const QString table = side == 0 ? u"D_Havaleh"_s : u"D_Resid"_s;
        const QString key = side == 0 ? u"Id_Havaleh"_s : u"Id_Resid"_s;
        // The note is found by type and number together, since an issue and a receipt may bear the
        // same number.
        for (const engine::Row& r :
             db.query(uR"sql(SELECT D.RowID, D.Arzesh, D.K_Qty1 FROM %1 D JOIN H_Ghabz G ON G.Id_Ghabz = D.%2
                             WHERE G.Type_ghabz = :T AND G.NuGhabz = :N)sql"_s.arg(table, key),
                      {{u"T"_s, int(types[side])}, {u"N"_s, doc.rows[0][1 + side]}})
                 .rows) {
            const double qty = r[2].toDouble();
            // Rounded to the nearest unit, so the gross shown may differ slightly from the value
            // moved: 1000 over 3 units loads as 333, a gross of 999. A quantity of 0 gives a price
            // of 0 instead of a division by zero.
            const qint64 unit =
                qty > 0
                    ? Currency::fromRaw(engine::args::moneyOf(r[1])).divided(qty, Rounding::HalfEven).raw()
                    : 0;
            db.exec(uR"sql(UPDATE TmpDFactor SET Price = :P WHERE Id = :T AND RowID = :R)sql"_s,
                    {{u"P"_s, unit}, {u"T"_s, tmp[side]}, {u"R"_s, rows.value(r[0].toLongLong())}});
        }
    }
    // The cost lines go under the materials' temporary header, where productionCostLines looks for
    // them. They include those the formula once gave, which is why a correction does not add the
    // formula's again.
    db.exec(uR"sql(
        INSERT INTO TmpManfLinkAcc (ManfR_H_ID, L_TAccCode, L_Price, L_Desc, L_Kind)
        SELECT :T, L_TAccCode, L_Price, L_Desc, L_Kind FROM ManFLinkAcc WHERE ManFID = :M ORDER BY RowID)sql"_s,
            {{u"T"_s, tmp[0]}, {u"M"_s, doc.rows[0][0]}});
    ctx.setOutput(u"ID_TmpManfH"_s, tmp[0]);
    ctx.setOutput(u"ID_TmpManfR"_s, tmp[1]);
    return 1;
}

// Replaces the contents of a document that exists. It checks what a first issue need not, namely
// the formula, both notes, the order and the vouchers, and then lets issueProduction do the work
// with existing set.
int Correction_TabdileKala(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Taken before the document is read, so that its notes and link cannot change between this
    // reading and their replacement. The chart comes before the stock, the same order as in
    // issueProduction, so two calls cannot wait on each other in a circle.
    accounts::lockChart(db);
    engine::lockNumber(db, u"Stock.Write"_s);
    const engine::ResultSet doc = db.query(uR"sql(
        SELECT M.Id_ManF, M.Nu_ManF, M.Formula_ID, M.Manf_Kind, M.IdLinkNumber,
               (SELECT H.Nu_Havaleh FROM H_MF_H H WHERE H.Id_ManF = M.Id_ManF),
               (SELECT R.Nu_Resid FROM H_MF_R R WHERE R.Id_ManF = M.Id_ManF),
               (SELECT COUNT(*) FROM ManfFormula F WHERE F.MFFormula_ID = M.Formula_ID)
        FROM ManFKala M WHERE M.Nu_ManF = :N)sql"_s,
                                           {{u"N"_s, ctx.param(u"Nu_ManF"_s).toLongLong()}});
    if (doc.isEmpty())
        ctx.fail(ProdCorrectionNoDocument);
    const engine::Row& d = doc.rows[0];
    // A conversion is made from no formula: the conversion's own rule stands for it below.
    const bool conversion = d[3].toString().trimmed().compare(u"TB"_s, Qt::CaseInsensitive) == 0;
    // The formula must still exist, not just be named in the document; the last column of the
    // query counts it.
    if (!conversion && (d[2].isNull() || d[2].toLongLong() <= 0 || d[7].toLongLong() == 0))
        ctx.fail(ProdCorrectionNoFormula);
    if (d[5].isNull() || d[6].isNull())
        ctx.fail(ProdCorrectionNoDocument);

    ProductionInput in = productionInputOf(ctx);
    // Two equal ids are left for issueProduction, which answers them with
    // ProdCorrectionNoTmpHeader, a plainer reason than a bad conversion.
    if (conversion && in.materials != in.products) {
        // Still one item converted into finer parts of its master that come to the same finest units.
        const QVector<ProductionLine> source = readProductionLines(db, in.materials);
        double qty = 0;
        // The converted item may be spread over several lines, for instance from two warehouses,
        // as long as it is one item: lines of 3 and 2 are tested as 5.
        for (const ProductionLine& l : source) {
            if (l.k != source.first().k)
                ctx.fail(ProdCorrectionBadConversion);
            qty += l.qty;
        }
        QVector<QPair<QString, double>> parts;
        for (const ProductionLine& l : readProductionLines(db, in.products))
            parts << qMakePair(l.k, l.qty);
        // An empty side is passed over here, so that issueProduction can answer
        // ProdCorrectionNothing instead of calling the conversion wrong.
        if (!source.isEmpty() && !parts.isEmpty() && !conversionBalances(db, source.first().k, qty, parts))
            ctx.fail(ProdCorrectionBadConversion);
    }
    // Number, kind and formula come from the stored document and overwrite what the caller sent; a
    // correction cannot change them. A conversion's NULL formula becomes 0.
    in.formula = std::max<qint64>(d[2].toLongLong(), 0);
    in.kind = d[3].toString().trimmed();
    in.number = d[1].toLongLong();
    ProductionInput::Existing existing;
    existing.id = d[0].toLongLong();
    existing.number = d[1].toLongLong();
    existing.issueNote = d[5].toLongLong();
    existing.receiptNote = d[6].toLongLong();
    existing.link = d[4].toLongLong();
    // The same fallback as in the deletion. Without it the old voucher lines would not be removed,
    // and the corrected ones would be added to them.
    if (existing.link == 0)
        existing.link = accounts::documentLinkId(db, accounts::DocumentLink::Production, existing.number);
    in.existing = existing;

    // The order: a date of the calendar when given, a party that is an account.
    if (const QString od = in.orderFDate.toString().trimmed(); !od.isEmpty() && !IsValidSolarDate(od))
        ctx.fail(ProdCorrectionBadDate);
    // A blank party passes untouched. One that is given must be an account code, and is stored
    // trimmed, in the form that was looked up.
    if (const QString party = in.orderClient.toString().trimmed(); !party.isEmpty()) {
        if (db.scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                      {{u"A"_s, party}})
                .toLongLong() == 0)
            ctx.fail(ProdCorrectionBadOrder);
        in.orderClient = party;
    }

    // Neither the voucher the lines leave nor the one they go into may be finalised.
    if (existing.link != 0) {
        // A closed year answers with the same code as postDocument's closed year does further on,
        // so the user sees one reason wherever it is found.
        if (accounts::yearIsClosed(db))
            ctx.fail(ProdCorrectionVoucherMissing);
        if (db.scalar(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                             WHERE S.Act_Code = :L AND H.Fiexd = 1)sql"_s,
                      {{u"L"_s, existing.link}})
                .toLongLong() > 0)
            ctx.fail(ProdCorrectionVoucherFinal);
    }
    // The voucher asked for is named by M_Num, the number the procedures give out, while the check
    // above goes by A_Num, which the voucher lines store.
    if (in.voucher > 0 && db.scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = :M AND Fiexd = 1)sql"_s,
                                    {{u"M"_s, in.voucher}})
                                  .toLongLong() > 0)
        ctx.fail(ProdCorrectionVoucherFinal);

    const int code = issueProduction(ctx, in);
    if (code != ProdCorrectionApplied)
        ctx.fail(code);
    return code;
}

} // namespace

// The list of documents, highest number first. The item name is that of the formula's master; a
// document without a formula shows the first of its products' names in alphabetical order. The
// LEFT JOINs keep documents that have no client account or no formula.
engine::ResultSet productionDocuments(engine::Connection& db)
{
    return db.query(uR"sql(
        SELECT M.Id_ManF, M.Nu_ManF, M.Manf_Kind, M.ManF_Desc, M.Order_Num, M.Order_Client, M.Order_Note,
               M.Order_FDate, M.Manf_ShDate, M.Formula_ID, TRIM(A.Acc_Name) AS Acc_Name,
               COALESCE(K.K_Name1, (SELECT MIN(PK.K_Name1) FROM H_MF_R R JOIN D_MF_R D ON D.Id_MF_R = R.Id_MF_R
                                    JOIN KalaId PK ON PK.K_Code = D.K_Code WHERE R.Id_ManF = M.Id_ManF)) AS K_Name1,
               CASE UPPER(M.Manf_Kind) WHEN 'TB' THEN 'تـبديل كالا' WHEN 'TV' THEN 'تـوليد كالا'
                    WHEN 'MN' THEN 'مونتاژ كالا' ELSE '' END AS F_Kind
        FROM ManFKala M
        LEFT JOIN Accounting_Code A ON A.Acc_Code = M.Order_Client
        LEFT JOIN ManfFormula F ON F.MFFormula_ID = M.Formula_ID
        LEFT JOIN KalaId K ON K.K_Code = F.MFF_MasterCode
        ORDER BY M.Nu_ManF DESC)sql"_s);
}

// The product lines of one document, in the order they were written. S_A_Num leads to the
// voucher's own M_Num, which is 0 when the run posted nothing; items and warehouses that are no
// longer found leave their names NULL but keep the line.
engine::ResultSet productionProducts(engine::Connection& db, qint64 idManF)
{
    return db.query(uR"sql(
        SELECT D.K_Qty1, K.K_Name1, A.A_Name, R.Nu_Resid, COALESCE(V.M_Num, 0) AS M_Num, D.Unit_Price, D.Sum_Price
        FROM H_MF_R R JOIN D_MF_R D ON D.Id_MF_R = R.Id_MF_R
        LEFT JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        LEFT JOIN HeadS V ON V.A_Num = R.S_A_Num
        WHERE R.Id_ManF = :Id ORDER BY D.RowID)sql"_s,
                    {{u"Id"_s, idManF}});
}

// The materials' counterpart, built the same way but without prices, so a caller cannot read both
// results by the same column positions beyond the fifth.
engine::ResultSet productionMaterials(engine::Connection& db, qint64 idManF)
{
    return db.query(uR"sql(
        SELECT D.K_Qty1, K.K_Name1, A.A_Name, H.Nu_Havaleh, COALESCE(V.M_Num, 0) AS M_Num
        FROM H_MF_H H JOIN D_MF_H D ON D.Id_MF_H = H.Id_MF_H
        LEFT JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        LEFT JOIN HeadS V ON V.A_Num = H.S_A_Num
        WHERE H.Id_ManF = :Id ORDER BY D.RowID)sql"_s,
                    {{u"Id"_s, idManF}});
}

// Replaces whatever hook was set before, so there is one at a time. Passing an empty function
// switches it off.
void setProductionStageHook(std::function<void(ProductionStage)> hook)
{
    productionStageHook() = std::move(hook);
}

// Makes the tables, procedures and print template known to the engine's registries. call_once lets
// several start-up paths call it, from different threads too, and still registers everything a
// single time.
void registerProductionDocuments()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the expense invoices (89): the stock, the link rows and the item-details tables are there.
        engine::schemas().add({u"production"_s, engine::DatabaseKind::Year, 90,
                               QString::fromUtf8(kProductionTables), addProductionLink, std::nullopt});
        // Each table of the schema above is put in a class: what documents leave behind, what the
        // user defines, and what lives only while a document is being entered. A table added to
        // the schema needs its place here as well.
        engine::schemas().classifyTables(
            engine::TableClass::Documents,
            {u"H_MF_H"_s, u"D_MF_H"_s, u"H_MF_R"_s, u"D_MF_R"_s, u"ManFLinkAcc"_s});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"ManfFormulaHazine"_s});
        engine::schemas().classifyTables(engine::TableClass::Scratch, {u"TmpManfLinkAcc"_s});
        auto& reg = engine::procedures();
        // The names are the ones callers use with db.call, so renaming a function is harmless but
        // changing the text breaks its callers.
        reg.add(u"Sabte_TabdilKala"_s, Sabte_TabdilKala);
        reg.add(u"Sabte_ConvertUnit"_s, Sabte_ConvertUnit);
        reg.add(u"del_TabdilKala"_s, del_TabdilKala);
        reg.add(u"Create_View_Tabdil"_s, Create_View_Tabdil);
        reg.add(u"Correction_TabdileKala"_s, Correction_TabdileKala);
        registerProductionFormulas();
        // The document list's print: the datasets "Header" and "Lines", the variable TolidID.
        core::registerDefaultTemplate(
            {u"ChapExp"_s, u"ليست کالاهاي سند توليد"_s, u"کالا و انبار"_s, QByteArray(kChapExpTemplate)});
    });
}

} // namespace server::stock
