// The goods list's actions on one item: creating and editing through the entry dialog, deleting, the
// opening stock, printing, and the actions whose forms belong to later work.

#include "UEditPrice.h"
#include "UKala.h"
#include "UKala_NE.h"
#include "UkalaWeb_NE.h"

#include "GoodsCommon.h"
#include "GoodsRefusals.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/goods/KalaProcedures.h"

#include "base/ErrorLog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kFixedOpening = u"سند افتتاحيه شما صادر شده است . "_s;

// A failure code of New_Kala besides KalaCreateError (this server answers only that one).
constexpr int kOlderKalaCreateFailure = -1525;

// The list's messages for New_Kala: the shared table, a failure told as such, any other negative code with
// its number; 0 and codes above 1 fail silently.
const Refusals<KalaField>& listNewKalaRefusals()
{
    // The lambda fills the table once, on the first call. Its order matters: both failure codes
    // are appended with a copy of the shared general text before otherwise is replaced by the
    // numbered text. So -1525 shows the general text, a negative code that is not listed shows its
    // number, and 0 counts as succeeded and yields no text.
    static const Refusals<KalaField> refusals = [] {
        Refusals<KalaField> r = newKalaRefusals();
        // A failure is told as the shared table tells any code it does not list.
        r.listed.append({server::goods::KalaCreateError, r.otherwise});
        r.listed.append({kOlderKalaCreateFailure, r.otherwise});
        r.otherwise = u"خطا در ساخت کالاي جديد\r\nNot Handel Exception On Create Kala Prodecure\r\nSql Error "
                      "code is equal = %1"_s;
        r.succeeds = [](int code) { return code >= 0; };
        return r;
    }();
    return refusals;
}

// The list's message for a New_Kala code other than 1; empty for 0 and codes above 1, which fail silently.
QString listNewKalaText(int returnValue)
{
    return refusalFor(listNewKalaRefusals(), returnValue).text;
}

} // namespace

// ---- Creating ----------------------------------------------------------------------------------------

void TFKala::NewClick()
{
    TFKala_NE dialog(this);
    applyKalaDialogWidth(dialog);
    dialog.OldBarCode.clear();
    dialog.FormKind = 1;
    dialog.FormInit();
    // A failed save shows the same dialog again, its group and section taken from the typed code.
    while (ModalRunner::exec(dialog) == 1) {
        if (saveNew(dialog))
            return;
        // The code is read before FormInit prepares the dialog afresh. Characters 0 and 1 name the
        // group, character 2 is skipped, and characters 3 to 5 complete the section: 12-345-678
        // gives group 12 and section 12345. The section is chosen only if the group was found,
        // after groupChosen has run for it.
        const QString code = dialog.cxKalaCode->text();
        dialog.FormKind = 1;
        dialog.FormInit();
        if (dialog.selectGroup(code.left(2))) {
            dialog.groupChosen();
            dialog.selectSection(code.left(2) + code.mid(3, 3));
        }
    }
}

// Returns false whenever the item was not created, which makes NewClick show the dialog again.
// Input that cannot be turned into values arrives as an exception from kalaDialogValues, before
// createKala is called.
bool TFKala::saveNew(TFKala_NE& dialog)
{
    NewKalaValues v;
    try {
        v = kalaDialogValues(dialog);
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }
    const KalaCreation made = createKala(v, QString::fromLatin1(kFormName));
    if (!made.ok()) {
        // A database error carries its own message. An answer of the procedure is looked up in
        // this list's table instead, and an empty text, as for 0, means that nothing is shown.
        const QString text = made.databaseError ? made.message : listNewKalaText(made.returnValue);
        if (!text.isEmpty())
            ShowInfoMessage(text);
        return false;
    }
    afterCreated(made.code, dialog.contract(), v.external, v.modelFlag);
    return true;
}

// Runs when the item is already stored. The name filter is emptied before openList so that it
// cannot hide the new item.
void TFKala::afterCreated(const QString& code, const KalaContract& contract, bool external, bool models)
{
    const QString form = QString::fromLatin1(kFormName);
    applyNewKalaVisibility(code, form);
    EdName->clear();
    openList();
    // The question is the last operand, so it appears only when the rest holds: no models, no
    // external supplier, the first year, and an opening voucher that is not yet fixed.
    if (!models && !external && FDM0 && FDM0->ThisYearIsFirst && !IsSanadFixed(CoOptions.FirstSanadNum) &&
        AskMessage(u"کالاي مورد نظر به درستي ايجاد شد!\rآيا مايل هستيد در صورتي که کالا داراي موجودي "
                   "اوليه باشد ، هماکنون موجودي را مقدار دهي نماييد؟"_s,
                   MsgConfirmation, MbYesNo) == MrYes)
        openingStock(code);
    if (external && contract.isSet())
        addKalaContract(code, contract);
    writeKalaActivity(1, u"ایجاد کالا"_s, code);
    refreshItemLists(code);
    // openingStock reloads the list and can end with the focus in EdName, so the item is located
    // and the grid focused after it.
    locate(code);
    cxGrid1->setFocus();
}

// Here the result of the dialog is ignored and saveNew is not called; CreateKalaContinuous, set
// before FormInit, tells the dialog about this mode. As items may have been created before it
// closed, the list and the item lists are refreshed whatever the result.
void TFKala::ContinuousClick()
{
    TFKala_NE dialog(this);
    applyKalaDialogWidth(dialog);
    dialog.OldBarCode.clear();
    dialog.CreateKalaContinuous = true;
    dialog.FormKind = 1;
    dialog.FormInit();
    ModalRunner::exec(dialog);
    EdName->clear();
    openList();
    setItemListsChanged();
    EdName->setFocus();
}

// ---- Editing -----------------------------------------------------------------------------------------

void TFKala::EditClick()
{
    if (!hasCurrent())
        return;
    // The code is taken before openList, which reloads the rows and may move the current one.
    // fillForEdit comes after FormInit, and if it reports failure the dialog is not shown. A
    // refused save does not bring the dialog back, unlike in NewClick.
    const QString code = currentCode();
    TFKala_NE dialog(this);
    applyKalaDialogWidth(dialog);
    dialog.FormKind = 2;
    dialog.FormInit();
    openList();
    if (!dialog.fillForEdit(code))
        return;
    if (ModalRunner::exec(dialog) != 1)
        return;
    saveEdit(dialog);
}

// The dialog's code must be among the loaded rows, so an item that has dropped out of the list is
// not saved. The lists are refreshed and the activity is written only after editKala reports
// success.
bool TFKala::saveEdit(TFKala_NE& dialog)
{
    const QString code = dialog.cxKalaCode->text();
    bool listed = false;
    const int codeField = Model->rows().columnIndex(u"K_Code"_s);
    for (const auto& row : Model->rows().rows)
        listed = listed || row[codeField].toString() == code;
    if (!listed) {
        ShowInfoMessage(u"کد کالاي انتخاب شده صحيح نيست\r لطفا\" کالاي مورد نظر  را با 2 با کليک بر "
                        "روي آن انتخاب نماييد"_s);
        cxGrid1->setFocus();
        return false;
    }
    NewKalaValues v;
    try {
        v = kalaDialogValues(dialog);
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }
    const KalaCreation saved = editKala(v, dialog.contract(), QString::fromLatin1(kFormName));
    if (!saved.editSaved()) {
        if (!saved.message.isEmpty())
            ShowInfoMessage(saved.message);
        return false;
    }
    refreshItemLists(code);
    openList();
    ShowInfoMessage(u"اصلاح شما انجام شد"_s);
    writeKalaActivity(2,
                      u"اصلاح کالا,NewPF="_s +
                          (v.priceOmdeh.raw() > 0 ? v.priceOmdeh : Currency()).toString() + u",NewPO="_s +
                          (v.priceFo.raw() > 0 ? v.priceFo : Currency()).toString(),
                      code);
    return true;
}

// ---- Deleting ----------------------------------------------------------------------------------------

namespace
{

// The in-use checks answer their codes in this order; any code from 0 up is a deletion.
const Refusals<>& delKalaRefusals()
{
    using namespace server::goods;
    static const Refusals<> refusals{
        {
            {KalaHasStock, u"کالاي مورد نظر داراي موجودي است"_s},
            {KalaHasStockInAnbar, u"کالاي مورد نظر در بعضي انبار ها داراي موجودي است"_s},
            {KalaHasValue, u"ارزش ريالي کالا صفر نمي باشد"_s},
            {KalaHasAccounting, u"کالاي مورد نظر داراي کارکرد حسابداري ميباشد"_s},
            {KalaDeleteError, DbDeleteErrorText()},
            {KalaHasMovements, u"کالاي مورد نظر داراي کارکرد است"_s},
            {KalaOnIssueNote, u"با اين کد يک حواله ثبت شده است"_s},
            {KalaOnReceiptNote, u"با اين کد يک رسيد ثبت شده است."_s},
            {KalaOnDraftInvoice, u"اين کالا در يکي از فاکتورهاي موقت يا پيش فاکتورها استفاده شده است."_s},
            {KalaInTempKala, u" کد اين کالا در جدول تمپ کالا وجود دارد"_s},
            {KalaInTempExpiry, u" کد اين کالا در جدول تمپ تاريخ انقضا وجود دارد"_s},
            {KalaInTempModel, u"کد اين کالا در جدول تمپ طرح وجود دارد"_s},
            {KalaInTempColour, u"کد اين کالا در جدول تمپ رنگ وجود دارد"_s},
            {KalaInTempSerial, u"کد اين کالا در جدول تمپ سريال وجود دارد"_s},
            {KalaHasParts,
             u"کالاي مورد نظر داراي کالاي جز مي باشد و يا در فرمول توليد کالا بکار رفته است."_s},
            {KalaIsPart, u"کالاي مورد نظر به عنوان جزء کالا به کار رفته است "_s},
            {KalaInAward, u"کد اين کالا در جدول جايزه استفاده شده است"_s},
            {KalaOnOutletInvoice, u"این کد کالا در یکی از فاکتورهای مربوط به شعب استفاده شده است"_s},
            {KalaOnStocktakeTag, u"این کد کالا در تگ انبارگردانی استفاده شده است."_s},
            {KalaHasContract, u"این کالا دارای قرارداد تامین کننده می باشد"_s},
        },
        u"خطای مدیریت نشده در حذف کالا \r\nError Code is Equal : %1"_s,
    };
    return refusals;
}

QString kalaDeleteErrorText(const engine::EngineError&)
{
    return DbDeleteErrorText();
}

} // namespace

QString delKalaText(int returnValue)
{
    return refusalFor(delKalaRefusals(), returnValue).text;
}

// No answer when the call failed or was abandoned (the user has been told).
std::optional<int> callDelKala(const QString& code, const QString& formName)
{
    // Separates no answer from a negative one: nullopt leaves the caller nothing to tell, while a
    // returned code still has to be judged. DeleteClick takes 0 and above as deleted and anything
    // below 0 as refused.
    const auto outcome =
        RunServerCall({formName, u"Del_Kala;1"_s, {{u"K_Code"_s, code}}, kalaDeleteErrorText});
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return std::nullopt;
    }
    if (outcome.abandoned)
        return std::nullopt;
    return outcome.returnValue();
}

void TFKala::DeleteClick()
{
    if (!hasCurrent())
        return;
    const QString code = currentCode();
    if (AskMessage(u"آيا مطمئن هستيد که مايليد کالاي انتخاب شده بطور دائم حذف شود"_s, MsgConfirmation,
                   MbYesNo) != MrYes)
        return;
    if (shownCount() == 0) {
        ShowInfoMessage(u"موردي براي حذف وجود ندارد"_s);
        cxGrid1->setFocus();
        return;
    }
    const std::optional<int> result = callDelKala(code, QString::fromLatin1(kFormName));
    if (!result)
        return;
    if (*result < 0) {
        ShowInfoMessage(delKalaText(*result));
    } else {
        writeKalaActivity(3, u"حذف کالا"_s, code);
        setItemListsChanged();
        ShowInfoMessage(u"کالاي مورد نظر به درستي حذف شد"_s);
    }
    openList();
    // The deleted row cannot be returned to, so the last one is selected: with 5 rows left that is
    // row 4, counted from 0. An empty list has no such row, hence the test.
    if (shownCount() > 0)
        cxGrid1->setCurrentIndex(
            cxGrid1->model()->index(shownCount() - 1, KalaListModel::columnOf(u"K_Name1"_s)));
}

// ---- Opening stock -----------------------------------------------------------------------------------

void TFKala::OpeningStockClick()
{
    openingStock(currentCode());
}

// Works on freshly loaded rows: after openList the item is located again, and currentValue below
// reads from that row, so a failed locate must end the method. Items with an external supplier and
// inactive items are refused before a form opens.
void TFKala::openingStock(const QString& kCode)
{
    openList();
    if (Model->rows().isEmpty())
        return;
    if (!locate(kCode)) {
        ShowInfoMessage(u"کالاي مورد نظر در شبکه دچار تغييراتي شده است."_s);
        return;
    }
    if (currentValue(u"K_ProviderKind"_s).toString() == u"E") {
        ShowInfoMessage(u"کالای مورد نظر دارای تامین کننده خارجی است."_s);
        return;
    }
    if (currentValue(u"Active"_s).toInt() == 0) {
        ShowInfoMessage(u"براي کالاي غير فعال نمي توان موجودي افتتاحيه ثبت نمود."_s);
        return;
    }
    // Warehouse codes from 900 upward are not counted: 101 and 102 make several, 101 and 900 do
    // not.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM AnbarId WHERE A_Code < '900')sql"_s);
    q.open();
    const bool severalWarehouses = q.fieldByName(u"N"_s).asInteger() > 1;
    const QVariantMap item{{u"Selected_KCode"_s, kCode},
                           {u"KalaName"_s, currentValue(u"K_Name1"_s)},
                           {u"K_PrKH"_s, currentValue(u"K_PrKH"_s)},
                           {u"K_NuInBox"_s, currentValue(u"K_NuInBox"_s)}};
    // Chooses the form. TFBYearKala_NE is opened only with at most one counted warehouse, Q_BYM at
    // 0, in the first year and with the voucher not fixed; 2 warehouses, for example, lead to
    // TFBYearKala. The fixed voucher is tested only after the first condition fails, so
    // TFBYearKala opens regardless of it. FDM0 is tested for null before its member is read.
    if (severalWarehouses || currentValue(u"Q_BYM"_s).toDouble() != 0 || !FDM0 || !FDM0->ThisYearIsFirst) {
        openLater("TFBYearKala", item, true);
    } else if (IsSanadFixed(CoOptions.FirstSanadNum)) {
        ShowInfoMessage(kFixedOpening + u"\r"_s +
                        u"براي ثبت سند موجودي افتتاحيه بايد سند افتتاحيه به حالت غير قطعي قرار گيرد"_s);
        return;
    } else {
        openLater("TFBYearKala_NE", item, true);
    }
    setItemListsChanged();
    openList();
    EdName->setFocus();
}

// ---- Actions of later forms --------------------------------------------------------------------------

QWidget* TFKala::openLater(const char* target, const QVariantMap& properties, bool needsItem)
{
    // A QDialog is run and deleted in here, so null comes back for it just as for a missing item
    // or form; only a form that is not a dialog is left open and returned.
    if (needsItem && !hasCurrent())
        return nullptr;
    QWidget* form = CreateFormOrSayUnavailable(QString::fromLatin1(target), this);
    if (!form)
        return nullptr;
    // Set before the form is shown, because a form such as TFKalaSector reads them in its first
    // show event. A name the form does not declare becomes a dynamic property, so a misspelt one
    // goes unnoticed.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        form->setProperty(it.key().toLatin1().constData(), it.value());
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        ModalRunner::exec(*dialog);
        // This delete requires that the dialog has not deleted itself on closing; TFKalaSector
        // switches WA_DeleteOnClose off.
        delete dialog;
        return nullptr;
    }
    form->show();
    return form;
}

namespace
{

// The same code goes out under two property names, and callers add what their form needs besides.
// TFKalaSector, for instance, takes KalaName from here but expects its code as MasterKalaCode,
// which SectorClick adds.
QVariantMap itemProps(const TFKala& list)
{
    return {{u"Selected_KCode"_s, list.currentCode()},
            {u"KalaCode"_s, list.currentCode()},
            {u"KalaName"_s, list.currentValue(u"K_Name1"_s)}};
}

} // namespace

void TFKala::AnbarClick()
{
    openList();
    if (Model->rows().isEmpty())
        return;
    QVariantMap p = itemProps(*this);
    p.insert(u"KA_FormOption"_s, 1);
    openLater("TFKala_Anbar", p, true);
    setItemListsChanged();
}

void TFKala::MinMaxClick()
{
    openLater("TFKalaMinMax",
              {{u"Page"_s, u"Tb_KalaMinMax"_s}, {u"Caption"_s, u"حداقل و حداکثر موجودي کالا"_s}}, false);
}

void TFKala::ModelClick()
{
    if (!hasCurrent())
        return;
    // The form receives the item's M_Code as Sazandeh_Code, so an item without one is turned away
    // first.
    if (currentValue(u"M_Code"_s).toString().isEmpty()) {
        ShowInfoMessage(u"براي کالاي مورد نظر طرح بندي انتخاب نشده است."_s);
        return;
    }
    QVariantMap p = itemProps(*this);
    p.insert(u"Sazandeh_Code"_s, currentValue(u"M_Code"_s));
    p.insert(u"KM_FormOption"_s, 1);
    openLater("TFKala_Model", p, true);
}

void TFKala::SectorClick()
{
    if (Model->rows().isEmpty())
        return;
    QVariantMap p = itemProps(*this);
    // These names must match the properties TFKalaSector declares. Without MasterU_Code it would
    // keep its default of 0, and the master's own unit would be offered for its parts. The list is
    // reloaded afterwards because the form can create items.
    p.insert(u"MasterKalaCode"_s, currentCode());
    p.insert(u"MasterU_Code"_s, currentValue(u"U_Code1"_s));
    openLater("TFKalaSector", p, true);
    openList();
}

void TFKala::EditPriceClick()
{
    if (!hasCurrent())
        return;
    const auto money = [&](const char* field) {
        return gridkit::moneyValueOf(currentValue(QLatin1String(field)));
    };
    const QString code = currentCode();
    // The prices are handed over by position, so their order must stay the one editItemPrices
    // expects. code was copied before the list is refreshed, so the activity entry names the
    // edited item.
    if (!editItemPrices(this, code, currentValue(u"K_Name1"_s).toString(),
                        {money("K_PrKH"), money("K_PrFo"), money("K_PrRe"), money("P_Fo2"), money("P_Fo3"),
                         money("P_Fo4"), money("P_Fo5")}))
        return;
    refreshList();
    ShowInfoMessage(u"اصلاح شما انجام شد"_s);
    if (!CurrentUserCode.isEmpty())
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2, u"اصلاح قیمت کالا"_s, code);
    cxGrid1->setFocus();
}

void TFKala::GroupPriceClick()
{
    // The bulk price panel belongs to the price work: until it registers, the user is told so.
    CallFormOperation(u"KalaGroupPricePanel"_s, {QVariant::fromValue(static_cast<QObject*>(this))});
}

void TFKala::ChangePriceClick()
{
    openLater("TFChangePrice", {}, false);
}

void TFKala::KalaPricesClick()
{
    openLater("TFKalaPrices", itemProps(*this), true);
}

void TFKala::WebOptionClick()
{
    if (!hasCurrent())
        return;
    editKalaWeb(this, currentCode(), currentValue(u"K_Name1"_s).toString(),
                currentValue(u"K_WebView"_s).toBool(), QString::fromLatin1(kFormName));
}

void TFKala::NewOCodeClick()
{
    // OCodeListClick opens the same form on another page: adding a code needs a current item,
    // listing the codes does not.
    QVariantMap p = itemProps(*this);
    p.insert(u"Page"_s, u"Tb_New"_s);
    p.insert(u"Caption"_s, u"افزودن کد فرعي به کالا"_s);
    openLater("TFKalaOCode", p, true);
}

void TFKala::OCodeListClick()
{
    openLater("TFKalaOCode", {{u"Page"_s, u"Tb_Search"_s}, {u"Caption"_s, u"ليست کدهاي فرعي"_s}}, false);
}

void TFKala::SendScaleClick()
{
    openLater("TFExportToDataTarazo", {}, false);
}

void TFKala::ScaleClick()
{
    openLater("TFSCale", {}, false);
}

void TFKala::TaxKalaClick()
{
    openLater("TFListTaxKala", {}, false);
}

void TFKala::ImportPriceClick()
{
    // The import form answers on OK through its "Accepted" property, set before it closes.
    QWidget* form = CreateFormOrSayUnavailable(u"TFImportExcel"_s, this);
    // The cast gives null for a missing form and for one that is not a dialog; delete on null does
    // nothing, so one branch serves both.
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog) {
        delete form;
        return;
    }
    dialog->setProperty("Page", u"Tb_CntPrice"_s);
    const int result = ModalRunner::exec(*dialog);
    delete dialog;
    if (result != QDialog::Accepted)
        return;
    ShowInfoMessage(u"فراخوانی اطلاعات قیمت  کالاها بدرستي انجام شد"_s);
    writeKalaActivity(2, u"اصلاح قیمت کالاها از طریق اکسل"_s, QString());
    openList();
}

void TFKala::ImportKalaClick()
{
    QWidget* form = CreateFormOrSayUnavailable(u"TFImportExcel"_s, this);
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog) {
        delete form;
        return;
    }
    // The page name tells the shared import form which import is wanted; ImportPriceClick opens
    // the same form with Tb_CntPrice.
    dialog->setProperty("Page", u"Tb_Kala"_s);
    const int result = ModalRunner::exec(*dialog);
    delete dialog;
    if (result != QDialog::Accepted)
        return;
    ShowInfoMessage(u"فراخواني کالاها بدرستي انجام شد"_s);
    openList();
}

// ---- Printing ----------------------------------------------------------------------------------------

bool TFKala::loadTemplate(const QString& baseName)
{
    // On true, FDM1 and its Reports are known to exist and the template is loaded, so the print
    // methods use both without further checks. They bind their tables after this call, since it
    // clears the report first.
    if (!FDM1 || !FDM1->Reports)
        return false;
    const QString file = FDM1->CreateSelectReport(baseName);
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return false;
    }
    return true;
}

namespace
{

const QStringList kLabelMoney{u"K_PrRe"_s, u"P_Fo2"_s, u"K_PrFo"_s};
const QStringList kKalaMoney{u"K_PrKH"_s, u"K_PrFo"_s, u"K_PrRe"_s, u"P_Fo2"_s,
                             u"P_Fo3"_s,  u"P_Fo4"_s,  u"P_Fo5"_s,  u"K_Weight"_s};

} // namespace

// Builds one named parameter per code, so 3 codes give IN (:KCode0, :KCode1, :KCode2) with the
// codes bound as values. A code listed twice still yields its row once, and the rows come in code
// order, not in the order of selection. printLabel and GroupLabelClick turn away an empty choice
// beforehand.
engine::ResultSet kalaLabelRows(const QStringList& codes)
{
    QStringList marks;
    TMSQuery q(ActiveYearConnection());
    for (int i = 0; i < codes.size(); ++i) {
        marks << u":KCode%1"_s.arg(i);
        q.setParam(u"KCode%1"_s.arg(i), codes[i]);
    }
    q.setSqlText(uR"sql(
        SELECT K_Code, K_Name1, K_PrRe, P_Fo2, K_PrFo, K_CodeUser, Barcode FROM KalaId
        WHERE K_Code IN (%1) ORDER BY K_Code)sql"_s.arg(marks.join(u", "_s)));
    q.open();
    return q.rows();
}

void TFKala::PrintClick()
{
    if (Model->rows().isEmpty()) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    if (!loadTemplate(u"Rep_kala"_s))
        return;
    // The report runs its own query over KalaId with the filters on screen instead of printing the
    // loaded rows. A chosen section makes the group filter superfluous, because the first two
    // characters of a section are its group: 12345 lies in 12. With no filter the WHERE is left
    // out.
    QStringList where;
    TMSQuery q(ActiveYearConnection());
    if (!EdName->text().trimmed().isEmpty()) {
        where << u"K.K_Name1 LIKE '%' || :Name || '%'"_s;
        q.setParam(u"Name"_s, EdName->text().trimmed());
    }
    if (CxItem->currentIndex() >= 0) {
        where << u"K.K_GI = :Section"_s;
        q.setParam(u"Section"_s, CxItem->currentData().toString());
    } else if (CxGroup->currentIndex() >= 0) {
        where << u"substr(K.K_GI, 1, 2) = :GroupCode"_s;
        q.setParam(u"GroupCode"_s, CxGroup->currentData().toString());
    }
    // The unit's name is added to the item's columns under Name. The inner join leaves out items
    // whose U_Code1 has no row in Unit1.
    q.setSqlText(uR"sql(
        SELECT K.*, U.Name AS Name FROM KalaId K INNER
        JOIN Unit1 U ON K.U_Code1 = U.U_Code1)sql"_s +
                 (where.isEmpty() ? QString() : u" WHERE "_s + where.join(u" AND "_s)) +
                 u" ORDER BY K.K_Code"_s);
    q.open();
    FDM1->Reports->frxReport1.bindTable(u"Kala"_s, q.rows(), kKalaMoney);
    FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

void TFKala::printLabel(const QString& kCode)
{
    if (kCode.isEmpty() || !loadTemplate(u"ChapEtiket"_s))
        return;
    FDM1->Reports->frxReport1.bindTable(u"MsKala"_s, kalaLabelRows({kCode}), kLabelMoney);
    FDM1->ShowMyReport(false, false);
}

void TFKala::GroupLabelClick()
{
    const QStringList codes = selectedCodes();
    if (codes.isEmpty()) {
        ShowInfoMessage(u"کالایی برای چاپ وجود ندارد"_s);
        return;
    }
    if (!loadTemplate(u"ChapEtiket"_s))
        return;
    FDM1->Reports->frxReport1.bindTable(u"MsKala"_s, kalaLabelRows(codes), kLabelMoney);
    FDM1->ShowMyReport(false, false);
}

void TFKala::printBarcode(const QString& kCode)
{
    if (!CurrentAccess.B_ChapBarcode) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // Locating makes the item current, and the tests below read the current row.
    if (!locate(kCode))
        return;
    // The kind of code decides which column must be filled: AC and BC need Barcode, UC needs
    // K_CodeUser, FC needs K_CodeFani. AC is assumed when there is no ItemLists.
    const QString kind = FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s;
    if ((kind == u"AC" || kind == u"BC") && currentValue(u"Barcode"_s).toString().isEmpty()) {
        ShowInfoMessage(u"براي اين كالا باركد تعريف نشده است"_s);
        return;
    }
    if (kind == u"UC" && currentValue(u"K_CodeUser"_s).toString().isEmpty()) {
        ShowInfoMessage(u"براي اين كالا كد كاربر تعريف نشده است"_s);
        return;
    }
    if (kind == u"FC" && currentValue(u"K_CodeFani"_s).toString().isEmpty()) {
        ShowInfoMessage(u"براي اين كالا كد فني تعريف نشده است"_s);
        return;
    }
    // The one-item barcode page of the shared input dialog prints it.
    CallFormOperation(u"ChapBarcode"_s, {kCode, currentValue(u"K_Name1"_s)});
}

void TFKala::setItemListsChanged()
{
    if (FDM1 && FDM1->ItemLists) {
        // Callers run this after their own work is done, so a failed refresh is only logged and
        // they carry on. Exceptions of other types still pass through.
        try {
            FDM1->RefreshMsKalaInFDM1();
        } catch (const engine::EngineError& e) {
            LogFormError(QString::fromLatin1(kFormName), e);
        }
    }
}

} // namespace goods
