// Production of a short item from the item-details dialog and the till's line dialog: the formula's
// materials into one temporary header, the product into another, the production call, and both headers
// gone on every path. Published as the operation "ProduceShortfall" for the till.

#include "USelectKala.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/TmpInvoiceStore.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "server/stock/ProductionDocuments.h"

#include <QDateTime>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Names this form in the server calls, the bill-line calls and the log entries written when a
// clean-up fails.
const QString kProductionForm = u"TFSelectKala"_s;

// Looked up afresh on each use, not kept. The queries, the total and the header deletions below
// all go through it, so they address the same active year as long as that year doesn't change in
// between.
engine::Connection& productionYear()
{
    return ActiveYearConnection().engineConnection();
}

// Deletes the production's temporary headers when it goes out of scope, whatever path left (a refusal,
// a shortage, a server error on its way to the application's handler).
class TemporaryHeaders
{
public:
    ~TemporaryHeaders()
    {
        // A destructor may run while an error travels to the application's handler: a failing clean-up
        // is logged, never thrown over it.
        for (qint64 id : m_ids) {
            // The try sits inside the loop, so a failure on the first header still leaves the
            // second to be deleted. Destructors are noexcept by default: an exception leaving this
            // one would end the program.
            try {
                productionYear().exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, id}});
            } catch (const std::exception& e) {
                LogFormError(kProductionForm, e);
            }
        }
    }
    // Asks the server for a new header and takes the call's return value as its id.
    qint64 create()
    {
        const CallOutcome outcome = RunServerCallOrThrow({kProductionForm, u"New_TmpHFactor;1"_s, {}});
        const qint64 id = outcome.returnValue();
        // Remembered before the id is handed out. If creating the second header throws, the first
        // is already listed and gets deleted.
        m_ids.push_back(id);
        return id;
    }

private:
    std::vector<qint64> m_ids;
};

} // namespace

// The material's name lands in the middle of the sentence, so callers pass the bare name without
// punctuation.
QString TFSelectKala::MaterialShortText(const QString& materialName)
{
    return u"كالاي مصرفي "_s + materialName + u"در تعريف فرمول ثبت شده است ولي تعداد موجودي آن  "_s +
           u"كمتر از تعداد تعريف شده مي باشد."_s + u"سيستم قادر به ادامه روند توليد نمي باشد"_s;
}

// Told when the product has no formula row, or one whose id is 0.
QString TFSelectKala::BadFormulaText()
{
    return u"فرمول تعريف شده براي توليد اين کالا صحيح نمي باشد."_s;
}

QString TFSelectKala::ProductionDoneText(qint64 number, qint64 voucher)
{
    // The text already holds two lines. Number 12 with voucher 0 gives just those two; voucher 40
    // adds a third line with the voucher's number.
    QString text = u"عمل توليد با موفقيت انجام شد\r\nشماره توليد كالا : "_s + QString::number(number);
    if (voucher != 0)
        text += u"\r\n"_s + u"سند مورد نظر جهت ثبت حسابهي مرتبط با توليد  : "_s + QString::number(voucher);
    return text;
}

// Turns a negative answer of the production call into the user's message. The cases use the
// server's own constants, so a new refusal there needs a case here, or it gets the general text.
QString TFSelectKala::ProductionRefusalText(int code)
{
    using namespace server::stock;
    switch (code) {
    case ProductionNoTmpHeader:
        return u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s;
    case ProductionNothingToIssue:
        return u"هيج موردي براي صدور وجود ندارد"_s;
    case ProductionGoodsShort:
        return u"بعضي از کالاها در انبار مبدا موجودي ندارند"_s;
    case ProductionIssueNoteTaken:
        return u"شماره فاکتور ارسال مواد به توليد پيشنهادي تکراري است "_s;
    case ProductionReceiptNoteTaken:
        return u"شماره رسيد دريافت  محصول از توليد پيشنهادي تکراري است"_s;
    case ProductionNumberTaken:
        return u"شماره توليد پيشنهاد شده تکراري است"_s;
    case ProductionNoWipAccount:
        // The three missing-account refusals append the same hint to their text; the missing cost
        // account further down has a hint of its own.
        return u"سرفصل حسابداري مربوط به موجودي کالاي در جريان توليد انتخاب نشده است"_s +
               productionHeadingsHint();
    case ProductionNoMaterialsAccount:
        return u"سرفصل حسابداري مربوط به ارسال مواد به توليد انتخاب نشده است"_s + productionHeadingsHint();
    case ProductionNoProductAccount:
        return u"سرفصل حسابداري مربوط به دريافت محصول از توليد تعريف نشده است"_s + productionHeadingsHint();
    case ProductionModelShort:
        return u"بعضي از شکل هاي کالاهايي که جهت حواله از انبارمبدا انتخاب شده اند موجودي ندارند"_s;
    case ProductionModelMismatch:
        return u"کالاهاي انتخاب شده جهت توليد با شکل يارنگ انتخاب شده مطابقت ندارند"_s;
    case ProductionColorShort:
        return u"بعضي از رنگ هاي کالاهايي که جهت توليد انتخاب شده اند موجودي ندارند"_s;
    case ProductionProductModelMismatch:
        return u"كالاي محصول جهت توليد با رنگ و يا شكل انتخاب شده مطابقت ندارد."_s;
    case ProductionExpiryMismatch:
        return u"کالاهاي آماده جهت توليد با تاريخ انقضاي انتخاب شده اند مطابقت ندارند"_s;
    case ProductionExpiryShort:
        return u"بعضي از تاريخ انقضاهايي که انتخاب شده اند موجودي ندارند"_s;
    case ProductionProductExpiryMismatch:
        return u"كالاي محصول جهت توليد با تاريخ انقضاي انتخاب شده مطابقت ندارد."_s;
    case ProductionSerialMismatch:
        return u"کالاهاي آماده جهت توليد با سريال هاي انتخاب شده اند مطابقت ندارند"_s;
    case ProductionSerialShort:
        return u"بعضي از سريال هايي که انتخاب شده اند موجودي ندارند"_s;
    case ProductionProductSerialMismatch:
        return u"كالاي محصول جهت توليد با سريال هاي انتخاب شده مطابقت ندارد"_s;
    case ProductionMaterialUnvalued:
        return u"در عمليات توليد شما ، موادي به كار رفته كه سيستم قادر به محاسبه بهاي تمام شده آن نمي باشد"_s;
    case ProductionNoCostAccount:
        return u"حساب مرتبط با هزينه هاي توليد براي نرم افزار تعيين نشده است\r\nلطفاً در ابتدا حساب مورد نظر "
               u"را تعيين نماييد"_s +
               productionCostLinesHint();
    default:
        // -10 and every refusal without a text of its own: a negative answer is never a success.
        return u"عمل توليد با بروز خطا مواجه شد"_s;
    }
}

// Fills the materials header line by line, prices the product from that header's total, then hands
// both headers to the server. The result is true only after the server answered zero or more. Each
// false leaves through the destructor of the headers, and so does an exception.
bool ProduceShortfall(const QString& product, const QString& aCode, double shortfall)
{
    // Declared before anything that can return or throw, so the clean-up covers all the steps
    // below.
    TemporaryHeaders headers;
    // The two ids must not be swapped: this one goes to the server as TmpId_Manf_H, the product's
    // as TmpId_Manf_R.
    const qint64 materials = headers.create();
    const qint64 produced = headers.create();

    const engine::ResultSet formula = productionYear().query(
        uR"sql(SELECT MFFormula_ID, MFF_AccHazineh FROM ManfFormula WHERE MFF_MasterCode = :K)sql"_s,
        {{u"K"_s, product}});
    // 0 stands for no formula, refused only after the lines are built, so a shortage is reported
    // first. The id also filters the material rows: with formula 5, rows of formula 5 and rows
    // with a null formula are taken, and rows of formula 6 are not.
    const qint64 formulaId = formula.rowCount() > 0 ? formula.value(0, u"MFFormula_ID"_s).toLongLong() : 0;
    // The formula's own rows: a part item of the product is no material of it.
    const engine::ResultSet rows = productionYear().query(uR"sql(
        SELECT S.SectorCode, S.SectorACode, S.SectorRate, S.MasterRate, K.K_Name1, K.Point_Flag,
               COALESCE(I.Mojodi, 0) AS Mojodi
        FROM KalaSector S JOIN KalaId K ON K.K_Code = S.SectorCode
        LEFT JOIN Inventory I ON I.A_Code = S.SectorACode AND I.K_Code = S.SectorCode
        WHERE S.MasterCode = :K AND S.ChangeKind = 'TO' AND COALESCE(S.MFFormulaID, :F) = :F
        ORDER BY S.SectorCode)sql"_s,
                                                          {{u"K"_s, product}, {u"F"_s, formulaId}});
    // MasterRate is read from the first row and applied to all materials. The 1 is a placeholder
    // for an empty list, where the loop below doesn't run.
    const double masterRate = rows.rowCount() > 0 ? rows.value(0, u"MasterRate"_s).toDouble() : 1;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const double need =
            invoices::itemdetails::materialNeed(rows.value(i, u"SectorRate"_s).toDouble(), shortfall,
                                                masterRate, rows.value(i, u"Point_Flag"_s).toBool());
        // Stock equal to the need is enough: needing 5 with 5 on hand passes, needing 6 stops. The
        // left join keeps a material that has no Inventory row and COALESCE gives it stock 0, so
        // it is reported as short and not silently dropped. Lines already added for earlier
        // materials go with the temporary header.
        if (need > rows.value(i, u"Mojodi"_s).toDouble()) {
            ShowInfoMessage(TFSelectKala::MaterialShortText(rows.value(i, u"K_Name1"_s).toString()));
            return false;
        }
        // The material leaves from the warehouse code in its formula row, which may differ from
        // the one the product is received into.
        lineentry::TmpBillLine line;
        line.tmpId = materials;
        line.aCode = rows.value(i, u"SectorACode"_s).toString();
        line.kCode = rows.value(i, u"SectorCode"_s).toString();
        line.qty = need;
        // The value is asked for the needed quantity, so quantity and price of the line belong
        // together.
        line.price = GetKalaUnitValue(line.kCode, need);
        // A material missing from the document would produce the item from less than its formula.
        if (!lineentry::AddTmpBillRecord(line, false, kProductionForm).added)
            return false;
    }

    // The product's unit price is the materials' value over what is produced (the server values the
    // receipt itself; the line says what the workstation expected).
    const Currency materialsValue = gridkit::moneyValueOf(productionYear().scalar(
        uR"sql(SELECT Tot_Price FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, materials}}));
    // Built only after the loop, because its price rests on the total of the finished materials
    // header.
    lineentry::TmpBillLine productLine;
    productLine.tmpId = produced;
    productLine.aCode = aCode;
    productLine.kCode = product;
    productLine.qty = shortfall;
    // Materials worth 1000 for 3 pieces give 333; 250 for 100 pieces is 2.5 and gives 2, since
    // halves go to the even neighbour. A shortfall of zero or less skips the division and leaves
    // the default price.
    productLine.price =
        shortfall > 0 ? materialsValue.divided(shortfall, Rounding::HalfEven).round(0, Rounding::HalfEven)
                      : Currency();
    if (!lineentry::AddTmpBillRecord(productLine, false, kProductionForm).added)
        return false;

    // Must stay ahead of the server call: past this point the formula result has at least one row,
    // which the read of MFF_AccHazineh in row 0 relies on.
    if (formulaId == 0) {
        ShowInfoMessage(TFSelectKala::BadFormulaText());
        return false;
    }
    // The server numbers the production under its writers' lock: two stations never take one number.
    const QString now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    // The Sg_ numbers go in as 0. Two of them, Sg_Nu_ManF and Sg_NuSanad, are read back from the
    // outcome for the closing message.
    const CallOutcome outcome =
        RunServerCallOrThrow({kProductionForm,
                              u"Sabte_TabdilKala;1"_s,
                              {{u"Sg_NuManf_H"_s, 0},
                               {u"Sg_NuManf_R"_s, 0},
                               {u"Sg_NuSanad"_s, 0},
                               {u"TmpId_Manf_H"_s, materials},
                               {u"TmpId_Manf_R"_s, produced},
                               {u"Sg_Nu_ManF"_s, 0},
                               {u"ManF_ID"_s, formulaId},
                               {u"Manf_Kind"_s, u"TO"_s},
                               {u"Manf_Date"_s, now},
                               {u"ManF_Desc"_s, u" توليد اتوماتيک در فاکتور فروش"_s},
                               {u"Order_Num"_s, 0},
                               {u"Order_Client"_s, formula.value(0, u"MFF_AccHazineh"_s)},
                               {u"Order_FDate"_s, DateToSolarStr(QDate::currentDate())},
                               {u"Order_Note"_s, QVariant(QMetaType::fromType<QString>())},
                               {u"User_Code"_s, CurrentUserCode}}});
    // Tested before the return value is read, because an abandoned call has no answer to
    // interpret. Nothing is shown here.
    if (outcome.abandoned)
        return false;
    const int code = outcome.returnValue();
    if (code < 0) {
        ShowInfoMessage(TFSelectKala::ProductionRefusalText(code));
        return false;
    }
    ShowInfoMessage(TFSelectKala::ProductionDoneText(outcome.output(u"Sg_Nu_ManF"_s).toLongLong(),
                                                     outcome.output(u"Sg_NuSanad"_s).toLongLong()));
    return true;
}

// The shortfall is the entered quantity less the one in cxMojodi: 10 asked and 4 there produces 6.
// The routine shows its own messages, so its result is not used.
void TFSelectKala::ProductionKala()
{
    ProduceShortfall(Label6->text(), Label16->text(), CxQuantity->value() - cxMojodi->value());
}

void RegisterProduceShortfall()
{
    // The till's line dialog produces through the same routine (product, warehouse, shortfall).
    RegisterFormOperation(u"ProduceShortfall"_s, [](const QVariantList& args) {
        // value() gives an empty QVariant for a missing argument, so a short list turns into empty
        // codes or a shortfall of 0 and not an out-of-range access.
        return QVariant(
            ProduceShortfall(args.value(0).toString(), args.value(1).toString(), args.value(2).toDouble()));
    });
}
