/*
 * Keeps the split of one line's quantity over batches in a table whose name and key columns come
 * from a policy, so the same queries serve two tables. Those names are spliced into the SQL as
 * program text, while header, line, warehouse, item and entry values are bound. A store holds a
 * reference to its policy plus the four keys of the line, and queries the year database anew on
 * each call, with nothing cached. Adding a row is the one operation that branches: documents call
 * a procedure, counts run an insert. Changes and deletes then go by the row id that rows()
 * delivers.
 */
#include "BatchSplit.h"

#include "StockCommon.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "server/stock/VariantLineProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// Fields not set here keep the defaults of BatchSplitPolicy, which are the document behaviour:
// largest batch prefilled, expiry 12 months ahead, choice page, issue checks, and a question on an
// unequal sum. Changing a default in the struct therefore changes documents.
BatchSplitPolicy makeDocumentBatchPolicy()
{
    BatchSplitPolicy p;
    p.formName = u"TFFactorExp"_s;
    p.table = u"Tmp_Exp"_s;
    p.idColumn = u"AutoId"_s;
    p.headerColumn = u"TmpHeader_id"_s;
    p.lineColumn = u"TmpDetail_RowId"_s;
    p.unequalSum = u"تعداد تاريخ انقضاهاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟"_s;
    p.deleteQuestion = u"آيا مطمئن به حذف اين تاريخ انقضاي کالا از فاکتور هستيد؟"_s;
    return p;
}

BatchSplitPolicy makeCountBatchPolicy()
{
    BatchSplitPolicy p;
    p.counting = true;
    p.formName = u"TFStockTaking_Exp"_s;
    p.table = u"Exp_StockTaking"_s;
    p.idColumn = u"RowId"_s;
    p.headerColumn = u"ST_Id"_s;
    p.lineColumn = u"D_ST_RowID"_s;
    p.prefillLargestBatch = false;
    // A value other than 0 replaces the 12-month default, so a count proposes an expiry 100 days
    // from today.
    p.defaultExpiryDays = 100;
    p.choicePage = false;
    p.issueChecks = false;
    // This flag and the next text belong together: the text states that leaving is impossible,
    // where the document policy's text asks whether to leave.
    p.refuseUnequalSum = true;
    p.unequalSum = u"تعداد تاريخ انقضاها با تعداد کالا برابر نیست. امکان خروج وجود ندارد."_s;
    p.deleteQuestion = u"آيا مطمن به حذف اين تاريخ انقضاي کالا هستيد؟"_s;
    p.gridStyle = false;
    return p;
}

// Date text for the directly bound statements, with hyphens; the procedure call in add() formats
// its dates with slashes itself. An invalid date gives a null string.
QString isoDate(const QDate& d)
{
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString();
}

QString batchInsertErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbInsertErrorText(), e);
}

} // namespace

const BatchSplitPolicy& documentBatchPolicy()
{
    // Built on the first call and kept until the program ends, so a BatchSplitStore can hold a
    // reference to it.
    static const BatchSplitPolicy policy = makeDocumentBatchPolicy();
    return policy;
}

const BatchSplitPolicy& countBatchPolicy()
{
    static const BatchSplitPolicy policy = makeCountBatchPolicy();
    return policy;
}

// The policy is kept by reference and must outlive the store; a temporary would leave it dangling.
// The line is a double because the procedure in add() receives it so; the SQL statements bind it
// cast to an integer, 7.0 as 7.
BatchSplitStore::BatchSplitStore(const BatchSplitPolicy& policy, qint64 header, double line, QString anbar,
                                 QString kala)
    : m_policy(policy), m_header(header), m_line(line), m_anbar(std::move(anbar)), m_kala(std::move(kala))
{
}

engine::ResultSet BatchSplitStore::rows() const
{
    // One arg() call with all four names fills the markers in a single pass, and %1 is used twice,
    // for the selected id and for the order. Ordering by id gives rowOf() a fixed first match.
    return yearRows(uR"sql(
        SELECT %1 AS RowId, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Qty, Exp_Note FROM %2
        WHERE %3 = :H AND A_Code = :A AND K_Code = :K AND %4 = :R ORDER BY %1)sql"_s.arg(
                        m_policy.idColumn, m_policy.table, m_policy.headerColumn, m_policy.lineColumn),
                    {{u"H"_s, m_header}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}, {u"R"_s, qint64(m_line)}});
}

double BatchSplitStore::sum() const
{
    // Starts at 0, so a line without rows sums to 0; rows of 3 and 4.5 give 7.5.
    double s = 0;
    const engine::ResultSet r = rows();
    for (int i = 0; i < r.rowCount(); ++i)
        s += r.value(i, u"Qty"_s).toDouble();
    return s;
}

// The comparison is exact, including case and spaces. `except` lets a row being edited keep its
// own number: with row 11 holding "A1", rowOf("A1") gives 11, but rowOf("A1", 11) gives 0 unless a
// second row holds "A1" too.
qint64 BatchSplitStore::rowOf(const QString& batch, qint64 except) const
{
    const engine::ResultSet r = rows();
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.value(i, u"BatchNo"_s).toString() == batch && r.value(i, u"RowId"_s).toLongLong() != except)
            return r.value(i, u"RowId"_s).toLongLong();
    return 0;
}

// The id alone picks the row; header and line are not tested, so pass an id that came from rows()
// or rowOf().
double BatchSplitStore::qtyOf(qint64 row) const
{
    return yearScalar(uR"sql(SELECT Qty FROM %1 WHERE %2 = :Id)sql"_s.arg(m_policy.table, m_policy.idColumn),
                      {{u"Id"_s, row}})
        .toDouble();
}

engine::ResultSet BatchSplitStore::batchesInStock() const
{
    return yearRows(uR"sql(
        SELECT BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Mojodi FROM Exp_Inventory
        WHERE A_Code = :A AND K_Code = :K AND Mojodi > 0 ORDER BY Exp_ShDate, BatchNo)sql"_s,
                    {{u"A"_s, m_anbar}, {u"K"_s, m_kala}});
}

// There is no Mojodi test here, unlike in batchesInStock(), so a batch with nothing left can be
// the answer. In text order "9" is larger than "10". MAX over no rows is NULL.
QString BatchSplitStore::largestBatch() const
{
    return yearScalar(uR"sql(SELECT MAX(BatchNo) FROM Exp_Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s,
                      {{u"A"_s, m_anbar}, {u"K"_s, m_kala}})
        .toString();
}

bool BatchSplitStore::knownWithOtherDates(const QString& batch, const QString& manuSh,
                                          const QString& expirySh) const
{
    // The warehouse is left out on purpose of the condition: one differing date in any of them is
    // enough. COALESCE turns a missing date into an empty text, because a comparison with NULL is
    // never true and such a row would drop out of the count.
    return yearScalar(uR"sql(
        SELECT COUNT(*) FROM Exp_Inventory WHERE K_Code = :K AND BatchNo = :B
            AND (COALESCE(Manu_Shdate, '') <> :MS OR COALESCE(Exp_ShDate, '') <> :ES))sql"_s,
                      {{u"K"_s, m_kala}, {u"B"_s, batch}, {u"MS"_s, manuSh}, {u"ES"_s, expirySh}})
               .toLongLong() > 0;
}

// Static because it needs nothing of the line: the batch number is looked up alone, whatever item
// or warehouse the note is for.
bool BatchSplitStore::inIssueNotes(const QString& batch)
{
    return yearScalar(uR"sql(SELECT COUNT(*) FROM Exp_Havaleh WHERE BatchNo = :B)sql"_s, {{u"B"_s, batch}})
               .toLongLong() > 0;
}

bool BatchSplitStore::add(const BatchEntry& e)
{
    // The table for each branch is fixed, by the procedure here and by the literal name in the
    // insert below, and not taken from the policy; renaming the table in countBatchPolicy() means
    // renaming it there as well.
    if (!m_policy.counting) {
        const Refusals<> refusals{{{server::stock::TmpExpRefused,
                                    u"خطا در ذخيره اطلاعات در بانک\rلطفا با Vexaloom تماس بگيريد"_s}}};
        const auto outcome = CallServer({m_policy.formName,
                                         u"N_Tmp_FactorExp;1"_s,
                                         {{u"TmpHeader_id"_s, m_header},
                                          {u"TmpDetail_RowId"_s, m_line},
                                          {u"A_Code"_s, m_anbar},
                                          {u"K_Code"_s, m_kala},
                                          {u"BatchNo"_s, e.batch},
                                          {u"Manu_Date"_s, e.manu.toString(u"yyyy/MM/dd"_s)},
                                          {u"Manu_Shdate"_s, e.manuSh},
                                          {u"Exp_Date"_s, e.expiry.toString(u"yyyy/MM/dd"_s)},
                                          {u"Exp_ShDate"_s, e.expirySh},
                                          {u"Qty"_s, e.qty},
                                          {u"Exp_Note"_s, e.note},
                                          {u"Id_NIR"_s, 0.0}},
                                         batchInsertErrorText},
                                        refusals);
        // A failure that carries no text shows no message, but the result is false all the same.
        if (!outcome.succeeded() && !outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return outcome.succeeded();
    }
    // A new row id above 0 means success. The last argument is empty because a batch has no
    // dependent rows to attach after the insert, unlike a model in ModelSplitStore::addModel().
    return yearInsertReturningId(m_policy.formName, uR"sql(
        INSERT INTO Exp_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate,
            Exp_Date, Exp_ShDate, Qty, Exp_Note)
        VALUES (:H, :R, :A, :K, :B, :MD, :MS, :ED, :ES, :Q, :N) RETURNING RowId)sql"_s,
                                 {{u"H"_s, m_header},
                                  {u"R"_s, qint64(m_line)},
                                  {u"A"_s, m_anbar},
                                  {u"K"_s, m_kala},
                                  {u"B"_s, e.batch},
                                  {u"MD"_s, isoDate(e.manu)},
                                  {u"MS"_s, e.manuSh},
                                  {u"ED"_s, isoDate(e.expiry)},
                                  {u"ES"_s, e.expirySh},
                                  {u"Q"_s, e.qty},
                                  {u"N"_s, e.note}},
                                 {}) > 0;
}

// Batch number and dates stay as they are; use replace() when those change too.
void BatchSplitStore::setQty(qint64 row, double qty, const QString& note)
{
    yearExec(uR"sql(UPDATE %1 SET Qty = :Q, Exp_Note = :N WHERE %2 = :Id)sql"_s.arg(m_policy.table,
                                                                                    m_policy.idColumn),
             {{u"Q"_s, qty}, {u"N"_s, note}, {u"Id"_s, row}});
}

// Writes all entry columns, so `e` must be filled completely: an empty note overwrites the old
// one. Header, line, warehouse and item are untouched, and a duplicate batch number is not looked
// for here.
void BatchSplitStore::replace(qint64 row, const BatchEntry& e)
{
    yearExec(uR"sql(
        UPDATE %1 SET BatchNo = :B, Manu_Date = :MD, Manu_Shdate = :MS, Exp_Date = :ED, Exp_ShDate = :ES,
            Qty = :Q, Exp_Note = :N WHERE %2 = :Id)sql"_s.arg(m_policy.table, m_policy.idColumn),
             {{u"B"_s, e.batch},
              {u"MD"_s, isoDate(e.manu)},
              {u"MS"_s, e.manuSh},
              {u"ED"_s, isoDate(e.expiry)},
              {u"ES"_s, e.expirySh},
              {u"Q"_s, e.qty},
              {u"N"_s, e.note},
              {u"Id"_s, row}});
}

void BatchSplitStore::remove(qint64 row)
{
    yearExec(uR"sql(DELETE FROM %1 WHERE %2 = :Id)sql"_s.arg(m_policy.table, m_policy.idColumn),
             {{u"Id"_s, row}});
}

} // namespace stock
