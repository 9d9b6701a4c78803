/*
 * Stores a two-level split: a line's quantity over models, and each model's quantity over colours.
 * A policy supplies table and column names, so the reading, updating and deleting statements serve
 * documents and counts alike, while adding rows and discarding colours branch between procedures
 * and direct SQL. In a count, colours can be stored before their model: they wait under model row
 * 0 until addModel() inserts the model and gives them its id, or discardWaitingColors() drops
 * them. The sums use the same filters as the lists of chosen rows, which lets a caller compare
 * them with the quantity to be split.
 */
#include "ModelSplit.h"

#include "StockCommon.h"

#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "server/stock/ModelLineProcedures.h"
#include "server/stock/StockMovement.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// Also the starting point of the count policy, so a change here can reach both uses. formPrefix is
// not set and keeps its default.
ModelSplitPolicy makeDocumentPolicy()
{
    ModelSplitPolicy p;
    p.counting = false;
    p.modelTable = u"Tmp_Model"_s;
    p.modelId = u"AutoId"_s;
    p.modelHeader = u"TmpHeader_id"_s;
    p.modelLine = u"TmpDetail_RowId"_s;
    p.colorTable = u"Tmp_Color"_s;
    p.colorId = u"RowId"_s;
    p.colorHeader = u"TmpHeader_Id"_s;
    p.colorModelRow = u"Model_RowId"_s;
    p.selectableDecimals = 3;
    p.emptyModelList = u"هيچ طرحي براي کالا تعريف نشده است"_s;
    p.modelChosenBefore = u"اين کالا قبلاََ فاکتور شده بود. بهتره مقادير قبلي را تغيير بدين"_s;
    p.deleteModelQuestion = u"آيا مطمئن به حذف اين طرح کالا از فاکتور هستيد؟"_s;
    p.deleteColorQuestion = u"آيا مطمئن به حذف اين رنگ کالا از فاکتور هستيد؟"_s;
    // With refusal off, the two texts below are questions whether to leave; the count policy turns
    // it on and words them as plain statements. Flag and texts must change together.
    p.refuseUnequalSums = false;
    p.unequalModels = u"تعداد طرح هاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟"_s;
    p.unequalColors = u"تعداد رنگهاي انتخاب شده با تعداد طرح کالا برابر نيست. آيا مايل به خروج هستيد؟"_s;
    p.useChecks = true;
    p.stockTests = true;
    p.selectableAlways = false;
    p.gridStyle = true;
    p.assignNewModelQuestion =
        u"طرح کالاي جديد به درستي ايجاد شد\r\nآيا ميخواهيد طرح ايجاد شده به كالاي شما تخصيص داده شود؟"_s;
    return p;
}

// The count forms: the differences from the document forms, as one table of settings.
ModelSplitPolicy makeCountPolicy()
{
    // The fields assigned for documents are all assigned again below. A field added to
    // makeDocumentPolicy() alone would give counts the document's value without any notice.
    ModelSplitPolicy p = makeDocumentPolicy();
    p.counting = true;
    p.formPrefix = u"StockTaking"_s;
    p.modelTable = u"M_StockTaking"_s;
    p.modelId = u"RowID"_s;
    p.modelHeader = u"ST_Id"_s;
    p.modelLine = u"D_ST_RowID"_s;
    p.colorTable = u"C_StockTaking"_s;
    p.colorId = u"RowID"_s;
    p.colorHeader = u"ST_Id"_s;
    p.colorModelRow = u"M_ST_RowID"_s;
    p.selectableDecimals = 2;
    p.emptyModelList = u"داده ای برای انتخاب وجود ندارد"_s;
    p.modelChosenBefore = u"اين کالا قبلا انتخاب شده است. بهتره مقادير قبلي را تغيير بدين"_s;
    p.deleteModelQuestion = u"آيا مطمئن به حذف اين طرح کالا از شمارش هستيد؟"_s;
    p.deleteColorQuestion = u"آيا مطمن به حذف اين رنگ کالا   هستيد؟"_s;
    p.refuseUnequalSums = true;
    p.unequalModels = u"تعداد وارد شده با تعداد مورد درخواست همخوانی ندارد."_s;
    p.unequalColors = u"تعداد رنگهاي انتخاب شده با تعداد طرح کالا برابر نيست"_s;
    p.useChecks = false;
    p.stockTests = false;
    p.selectableAlways = true;
    p.gridStyle = false;
    p.assignNewModelQuestion =
        u"طرح کالاي جديد به درستي ايجاد شد\r\nآیا می خواهید این طرح به کالای مورد نظر اختصاص یابد ؟"_s;
    return p;
}

// Handed to both procedure calls, in addModel() and addColor(), as their error-text function; the
// count inserts do not use it.
QString tmpInsertErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbInsertErrorText(), e);
}

} // namespace

const ModelSplitPolicy& documentSplitPolicy()
{
    // Lives until the program ends, as the reference kept by each ModelSplitStore requires.
    static const ModelSplitPolicy policy = makeDocumentPolicy();
    return policy;
}

const ModelSplitPolicy& countSplitPolicy()
{
    static const ModelSplitPolicy policy = makeCountPolicy();
    return policy;
}

bool isOutgoing(SF_kind kind)
{
    // Any other kind, including one added to SF_kind later, counts as not outgoing.
    return kind == SF_FO || kind == SF_BKH;
}

bool sameShownQty(double a, double b, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::llround(a * scale) == std::llround(b * scale);
}

// The policy is held by reference and must outlive the store. The line stays a double for the
// procedure's parameter and is cast to an integer where SQL compares it with a column.
ModelSplitStore::ModelSplitStore(const ModelSplitPolicy& policy, qint64 header, double line, QString anbar,
                                 QString kala)
    : m_policy(policy), m_header(header), m_line(line), m_anbar(std::move(anbar)), m_kala(std::move(kala))
{
}

// Models with zero or negative Mojodi are listed too; there is no stock filter. The inner join
// leaves out an inventory row whose model is not in Model.
engine::ResultSet ModelSplitStore::availableModels() const
{
    return yearRows(uR"sql(
        SELECT MI.M_Code, M.M_Name, M.M_Desc, MI.Mojodi, M.Has_Color FROM Model_Inventory MI
        JOIN Model M ON M.M_Code = MI.M_Code
        WHERE MI.A_Code = :A AND MI.K_Code = :K ORDER BY M.M_Name)sql"_s,
                    {{u"A"_s, m_anbar}, {u"K"_s, m_kala}});
}

engine::ResultSet ModelSplitStore::availableColors(const QString& model) const
{
    return yearRows(uR"sql(
        SELECT CM.C_Code, C.C_Name, C.C_Desc, CM.Mojodi FROM Color_Model_Inventory CM
        JOIN Color C ON C.C_Code = CM.C_Code
        WHERE CM.A_Code = :A AND CM.K_Code = :K AND CM.M_Code = :M ORDER BY C.C_Name)sql"_s,
                    {{u"A"_s, m_anbar}, {u"K"_s, m_kala}, {u"M"_s, model}});
}

// The left join keeps a chosen row even when its model is no longer in Model, with an empty name,
// so the list still agrees with modelSum().
engine::ResultSet ModelSplitStore::chosenModels() const
{
    const ModelSplitPolicy& p = m_policy;
    return yearRows(uR"sql(
        SELECT T.%1 AS RowId, T.M_Code, M.M_Name, M.M_Desc, T.Qty, M.Has_Color FROM %2 T
        LEFT JOIN Model M ON M.M_Code = T.M_Code
        WHERE T.%3 = :H AND T.%4 = :R AND T.A_Code = :A AND T.K_Code = :K ORDER BY T.%1)sql"_s.arg(
                        p.modelId, p.modelTable, p.modelHeader, p.modelLine),
                    {{u"H"_s, m_header}, {u"R"_s, qint64(m_line)}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}});
}

// Both the model code and the model row are needed: waiting colours of different models share row
// 0, and the code tells them apart. Passing 0 as modelRow in a count lists the waiting colours.
engine::ResultSet ModelSplitStore::chosenColors(const QString& model, qint64 modelRow) const
{
    const ModelSplitPolicy& p = m_policy;
    return yearRows(
        uR"sql(
        SELECT T.%1 AS RowId, T.C_Code, C.C_Name, C.C_Desc, T.Qty FROM %2 T
        LEFT JOIN Color C ON C.C_Code = T.C_Code
        WHERE T.%3 = :H AND T.A_Code = :A AND T.K_Code = :K AND T.M_Code = :M AND T.%4 = :MR
        ORDER BY T.%1)sql"_s.arg(p.colorId, p.colorTable, p.colorHeader, p.colorModelRow),
        {{u"H"_s, m_header}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}, {u"M"_s, model}, {u"MR"_s, modelRow}});
}

// The query has no line condition, because colour rows are tied to a model row and not to a line.
// If the item stands on two lines of one header, the colours of both come back; ModelRow lets the
// caller match them to the rows of chosenModels().
engine::ResultSet ModelSplitStore::allChosenColors() const
{
    const ModelSplitPolicy& p = m_policy;
    return yearRows(uR"sql(
        SELECT T.%1 AS RowId, T.%4 AS ModelRow, T.C_Code, C.C_Name, T.Qty FROM %2 T
        LEFT JOIN Color C ON C.C_Code = T.C_Code
        WHERE T.%3 = :H AND T.A_Code = :A AND T.K_Code = :K ORDER BY T.%1)sql"_s.arg(
                        p.colorId, p.colorTable, p.colorHeader, p.colorModelRow),
                    {{u"H"_s, m_header}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}});
}

double ModelSplitStore::modelSum() const
{
    const ModelSplitPolicy& p = m_policy;
    // SUM over no rows is NULL; COALESCE makes it 0 for a line without models.
    return yearScalar(uR"sql(
        SELECT COALESCE(SUM(Qty), 0) FROM %1 WHERE %2 = :H AND %3 = :R AND A_Code = :A AND K_Code = :K)sql"_s
                          .arg(p.modelTable, p.modelHeader, p.modelLine),
                      {{u"H"_s, m_header}, {u"R"_s, qint64(m_line)}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}})
        .toDouble();
}

// Takes the same keys as chosenColors(), including modelRow 0 for waiting colours. Colours of 2
// and 3 under a model row give 5, to be held against modelQty() of that row.
double ModelSplitStore::colorSum(const QString& model, qint64 modelRow) const
{
    const ModelSplitPolicy& p = m_policy;
    return yearScalar(uR"sql(
        SELECT COALESCE(SUM(Qty), 0) FROM %1
        WHERE %2 = :H AND %3 = :MR AND A_Code = :A AND K_Code = :K AND M_Code = :M)sql"_s.arg(
                          p.colorTable, p.colorHeader, p.colorModelRow),
                      {{u"H"_s, m_header},
                       {u"MR"_s, modelRow},
                       {u"A"_s, m_anbar},
                       {u"K"_s, m_kala},
                       {u"M"_s, model}})
        .toDouble();
}

double ModelSplitStore::modelQty(qint64 modelRow) const
{
    const ModelSplitPolicy& p = m_policy;
    return yearScalar(uR"sql(SELECT Qty FROM %1 WHERE %2 = :Id)sql"_s.arg(p.modelTable, p.modelId),
                      {{u"Id"_s, modelRow}})
        .toDouble();
}

// Returns the new row's id, or 0 after a failure, so 0 must never be used as a model row: in a
// count it marks colours that are still waiting.
qint64 ModelSplitStore::addModel(const QString& formName, const QString& model, double qty)
{
    // The procedure and the literal SQL further down each fix their own tables. A table or column
    // renamed in makeCountPolicy() has to be renamed in that SQL too.
    if (!m_policy.counting) {
        const Refusals<> refusals{{{server::stock::TmpModelRefused,
                                    u"خطا در ذخيره اطلاعات در بانک\rلطفا با Vexaloom تماس بگيريد"_s}}};
        const auto outcome = CallServer({formName,
                                         u"N_Tmp_FactorModel;1"_s,
                                         {{u"TmpHeader_id"_s, m_header},
                                          {u"TmpDetail_RowId"_s, m_line},
                                          {u"A_Code"_s, m_anbar},
                                          {u"K_Code"_s, m_kala},
                                          {u"M_Code"_s, model},
                                          {u"Qty"_s, qty},
                                          {u"Id_NIR"_s, 0.0}},
                                         tmpInsertErrorText},
                                        refusals);
        // The message appears only if the call supplied a text; the caller learns of the failure
        // from the 0 in either case.
        if (!outcome.succeeded()) {
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            return 0;
        }
        // Id_NIR goes in as 0.0 and comes back as the new id in a numeric output; a double holds
        // whole numbers exactly up to 2^53, so the cast loses nothing below that.
        return qint64(outcome.output(u"Id_NIR"_s).toDouble());
    }
    // The count's row id is the identity of this very insert, and its waiting colours are attached in
    // the same transaction: an insert of another connection meanwhile cannot lend them its id.
    return yearInsertReturningId(
        formName, uR"sql(INSERT INTO M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code, Qty)
            VALUES (:H, :R, :A, :K, :M, :Q) RETURNING RowID)sql"_s,
        {{u"H"_s, m_header},
         {u"R"_s, qint64(m_line)},
         {u"A"_s, m_anbar},
         {u"K"_s, m_kala},
         {u"M"_s, model},
         {u"Q"_s, qty}},
        uR"sql(UPDATE C_StockTaking SET M_ST_RowID = :Id
            WHERE ST_Id = :H AND A_Code = :A AND K_Code = :K AND M_Code = :M AND M_ST_RowID = 0)sql"_s);
}

// In a count, pass modelRow 0 while the model itself is not stored yet. Such a row is recognised
// later by header, warehouse, item and model code, the keys addModel() uses to attach it, so these
// must be the same in both calls.
qint64 ModelSplitStore::addColor(const QString& formName, const QString& model, qint64 modelRow,
                                 const QString& color, double qty)
{
    if (!m_policy.counting) {
        const Refusals<> refusals{{{server::stock::TmpColorRefused,
                                    u"خطا در ذخيره اطلاعات در بانک\rلطفا با Vexaloom تماس بگيريد"_s}}};
        const auto outcome = CallServer({formName,
                                         u"N_Tmp_FactorColor;1"_s,
                                         {{u"TmpHeader_id"_s, m_header},
                                          {u"Model_RowId"_s, double(modelRow)},
                                          {u"A_Code"_s, m_anbar},
                                          {u"K_Code"_s, m_kala},
                                          {u"M_Code"_s, model},
                                          {u"C_Code"_s, color},
                                          {u"Qty"_s, qty}},
                                         tmpInsertErrorText},
                                        refusals);
        if (!outcome.succeeded()) {
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            return 0;
        }
        return qint64(outcome.output(u"Id_NIR"_s).toDouble());
    }
    // The last argument is empty since nothing hangs below a colour; addModel() uses that place
    // for its follow-up update.
    return yearInsertReturningId(formName, uR"sql(
        INSERT INTO C_StockTaking (ST_Id, M_ST_RowID, A_Code, K_Code, M_Code, C_Code, Qty)
        VALUES (:H, :MR, :A, :K, :M, :C, :Q) RETURNING RowID)sql"_s,
                                 {{u"H"_s, m_header},
                                  {u"MR"_s, modelRow},
                                  {u"A"_s, m_anbar},
                                  {u"K"_s, m_kala},
                                  {u"M"_s, model},
                                  {u"C"_s, color},
                                  {u"Q"_s, qty}},
                                 {});
}

// Colour rows are not adjusted. Lowering a model from 10 to 8 leaves colours that add up to 10,
// and colorSum() then differs until they are changed as well.
void ModelSplitStore::setModelQty(qint64 modelRow, double qty)
{
    yearExec(uR"sql(UPDATE %1 SET Qty = :Q WHERE %2 = :Id)sql"_s.arg(m_policy.modelTable, m_policy.modelId),
             {{u"Q"_s, qty}, {u"Id"_s, modelRow}});
}

void ModelSplitStore::setColorQty(qint64 colorRow, double qty)
{
    yearExec(uR"sql(UPDATE %1 SET Qty = :Q WHERE %2 = :Id)sql"_s.arg(m_policy.colorTable, m_policy.colorId),
             {{u"Q"_s, qty}, {u"Id"_s, colorRow}});
}

void ModelSplitStore::deleteModel(qint64 modelRow)
{
    // Its colours go with it: a colour row of a model row that is gone would never be shown again.
    yearExec(uR"sql(DELETE FROM %1 WHERE %2 = :Id AND %3 = :H)sql"_s.arg(
                 m_policy.colorTable, m_policy.colorModelRow, m_policy.colorHeader),
             {{u"Id"_s, modelRow}, {u"H"_s, m_header}});
    // Runs after the colours are gone: a stop between the two statements leaves at worst a model
    // without colours, which is still listed and can be deleted again.
    yearExec(uR"sql(DELETE FROM %1 WHERE %2 = :Id)sql"_s.arg(m_policy.modelTable, m_policy.modelId),
             {{u"Id"_s, modelRow}});
}

// The model row keeps its quantity, so its remaining colours may now add up to less.
void ModelSplitStore::deleteColor(qint64 colorRow)
{
    yearExec(uR"sql(DELETE FROM %1 WHERE %2 = :Id)sql"_s.arg(m_policy.colorTable, m_policy.colorId),
             {{u"Id"_s, colorRow}});
}

// Clears colours entered for a model that was not added in the end. Left in place, the next
// addModel() of the same count, warehouse, item and model would attach them to its new row.
void ModelSplitStore::discardWaitingColors(const QString& model)
{
    if (!m_policy.counting) {
        RunServerCallOrThrow({u"TFSelectModel"_s,
                              u"Del_Non_Selected_Color;1"_s,
                              {{u"TmpHeader_id"_s, m_header},
                               {u"A_Code"_s, m_anbar},
                               {u"K_Code"_s, m_kala},
                               {u"M_Code"_s, model}}});
        return;
    }
    // The condition on M_ST_RowID = 0 protects colours that already belong to a stored model. The
    // other keys repeat those of the update in addModel(), so exactly the rows it would attach are
    // removed.
    yearExec(uR"sql(
        DELETE FROM C_StockTaking
        WHERE ST_Id = :H AND A_Code = :A AND K_Code = :K AND M_Code = :M AND M_ST_RowID = 0)sql"_s,
             {{u"H"_s, m_header}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}, {u"M"_s, model}});
}

// Asks on the active year's connection for this warehouse and item. The policy's stockTests is not
// consulted here; that remains with the caller.
bool ModelSplitStore::stockControlled() const
{
    return server::stock::kalaCtrl(ActiveYearConnection().engineConnection(), m_anbar, m_kala);
}

// Looks up the model code alone, so a note for another item or warehouse counts as well. Static
// for that reason: no state of the line is used.
bool ModelSplitStore::modelInIssueNotes(const QString& model)
{
    return yearScalar(uR"sql(SELECT COUNT(*) FROM M_Havaleh WHERE M_Code = :M)sql"_s, {{u"M"_s, model}})
               .toLongLong() > 0;
}

// Model and colour must stand in the same note row; the colour under a different model does not
// count.
bool ModelSplitStore::colorInIssueNotes(const QString& model, const QString& color)
{
    return yearScalar(uR"sql(SELECT COUNT(*) FROM C_Havaleh WHERE M_Code = :M AND C_Code = :C)sql"_s,
                      {{u"M"_s, model}, {u"C"_s, color}})
               .toLongLong() > 0;
}

} // namespace stock
