// The goods list's actions on one item: creating and editing through the entry dialog, deleting, the
// opening stock, printing, and the actions whose forms belong to later work.

#include "UKala.h"
#include "UKala_NE.h"

#include "GoodsCommon.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include "core/base/ErrorLog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

namespace goods
{

namespace
{

const QString kFixedOpening = QStringLiteral("سند افتتاحيه شما صادر شده است . ");

// The dialog's width rule: the standard form width when it is at most 800 pixels, else 100 narrower.
void applyDialogWidth(TFKala_NE& dialog)
{
    if (FormWidthClass <= 0)
        return;
    const int width = FormWidthClass <= 800 ? FormWidthClass : FormWidthClass - 100;
    dialog.setMinimumWidth(width);
    dialog.resize(width, dialog.height());
}

// The list's message for a New_Kala code other than 1; empty for 0 and codes above 1, which fail silently.
QString listNewKalaText(int returnValue)
{
    if (returnValue >= 0)
        return {};
    if ((returnValue <= -1 && returnValue >= -8) || returnValue == -1525)
        return newKalaRefusalText(returnValue == -1525 ? -1 : returnValue);
    return QStringLiteral(
               "خطا در ساخت کالاي جديد\r\nNot Handel Exception On Create Kala Prodecure\r\nSql Error "
               "code is equal = ") +
           QString::number(returnValue);
}

// The values of the dialog as the list sends them: the class as chosen on the tax-system page.
NewKalaValues listValues(const TFKala_NE& dialog)
{
    NewKalaValues v = dialog.values();
    v.kClass = dialog.Rz_KalaClass->checkedId() == 1 ? QStringLiteral("S") : QStringLiteral("P");
    return v;
}

} // namespace

// ---- Creating ----------------------------------------------------------------------------------------

void TFKala::NewClick()
{
    TFKala_NE dialog(this);
    applyDialogWidth(dialog);
    dialog.OldBarCode.clear();
    dialog.FormKind = 1;
    dialog.FormInit();
    // A failed save shows the same dialog again, its group and section taken from the typed code.
    while (ModalRunner::exec(dialog) == 1) {
        if (saveNew(dialog))
            return;
        const QString code = dialog.cxKalaCode->text();
        dialog.FormKind = 1;
        dialog.FormInit();
        if (dialog.selectGroup(code.left(2))) {
            dialog.groupChosen();
            dialog.selectSection(code.left(2) + code.mid(3, 3));
        }
    }
}

bool TFKala::saveNew(TFKala_NE& dialog)
{
    NewKalaValues v;
    try {
        v = listValues(dialog);
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }
    const KalaCreation made = createKala(v, QString::fromLatin1(kFormName));
    if (!made.ok()) {
        const QString text = made.databaseError ? made.message : listNewKalaText(made.returnValue);
        if (!text.isEmpty())
            ShowInfoMessage(text);
        return false;
    }
    afterCreated(made.code, dialog.contract(), v.external, v.modelFlag);
    return true;
}

void TFKala::afterCreated(const QString& code, const KalaContract& contract, bool external, bool models)
{
    const QString form = QString::fromLatin1(kFormName);
    applyNewKalaVisibility(code, form);
    EdName->clear();
    openList();
    if (!models && !external && FDM0 && FDM0->ThisYearIsFirst && !IsSanadFixed(CoOptions.FirstSanadNum) &&
        AskMessage(
            QStringLiteral("کالاي مورد نظر به درستي ايجاد شد!\rآيا مايل هستيد در صورتي که کالا داراي موجودي "
                           "اوليه باشد ، هماکنون موجودي را مقدار دهي نماييد؟"),
            MsgConfirmation, MbYesNo) == MrYes)
        openingStock(code);
    if (external && contract.isSet())
        addKalaContract(code, contract);
    writeKalaActivity(1, QStringLiteral("ایجاد کالا"), code);
    refreshItemLists(code);
    locate(code);
    cxGrid1->setFocus();
}

void TFKala::ContinuousClick()
{
    TFKala_NE dialog(this);
    applyDialogWidth(dialog);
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
    const QString code = currentCode();
    TFKala_NE dialog(this);
    applyDialogWidth(dialog);
    dialog.FormKind = 2;
    dialog.FormInit();
    openList();
    if (!dialog.fillForEdit(code))
        return;
    if (ModalRunner::exec(dialog) != 1)
        return;
    saveEdit(dialog);
}

bool TFKala::saveEdit(TFKala_NE& dialog)
{
    const QString code = dialog.cxKalaCode->text();
    bool listed = false;
    const int codeField = Model->rows().columnIndex(QStringLiteral("K_Code"));
    for (const auto& row : Model->rows().rows)
        listed = listed || row[codeField].toString() == code;
    if (!listed) {
        ShowInfoMessage(
            QStringLiteral("کد کالاي انتخاب شده صحيح نيست\r لطفا\" کالاي مورد نظر  را با 2 با کليک بر "
                           "روي آن انتخاب نماييد"));
        cxGrid1->setFocus();
        return false;
    }
    NewKalaValues v;
    try {
        v = listValues(dialog);
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }
    const KalaCreation saved = editKala(v, dialog.contract(), QString::fromLatin1(kFormName));
    if (!saved.editSaved()) {
        ShowInfoMessage(saved.message);
        return false;
    }
    refreshItemLists(code);
    openList();
    ShowInfoMessage(QStringLiteral("اصلاح شما انجام شد"));
    writeKalaActivity(2,
                      QStringLiteral("اصلاح کالا,NewPF=") +
                          (v.priceOmdeh.raw() > 0 ? v.priceOmdeh : Currency()).toString() +
                          QStringLiteral(",NewPO=") +
                          (v.priceFo.raw() > 0 ? v.priceFo : Currency()).toString(),
                      code);
    return true;
}

// ---- Deleting ----------------------------------------------------------------------------------------

QString delKalaText(int returnValue)
{
    static const QHash<int, QString> texts{
        {-1, QStringLiteral("کالاي مورد نظر داراي موجودي است")},
        {-2, QStringLiteral("کالاي مورد نظر در بعضي انبار ها داراي موجودي است")},
        {-3, QStringLiteral("ارزش ريالي کالا صفر نمي باشد")},
        {-4, QStringLiteral("کالاي مورد نظر داراي کارکرد حسابداري ميباشد")},
        {-5, DbDeleteErrorText()},
        {-6, QStringLiteral("کالاي مورد نظر داراي کارکرد است")},
        {-7, QStringLiteral("با اين کد يک حواله ثبت شده است")},
        {-8, QStringLiteral("با اين کد يک رسيد ثبت شده است.")},
        {-9, QStringLiteral("اين کالا در يکي از فاکتورهاي موقت يا پيش فاکتورها استفاده شده است.")},
        {-10, QStringLiteral(" کد اين کالا در جدول تمپ کالا وجود دارد")},
        {-11, QStringLiteral(" کد اين کالا در جدول تمپ تاريخ انقضا وجود دارد")},
        {-12, QStringLiteral("کد اين کالا در جدول تمپ طرح وجود دارد")},
        {-13, QStringLiteral("کد اين کالا در جدول تمپ رنگ وجود دارد")},
        {-14, QStringLiteral("کد اين کالا در جدول تمپ سريال وجود دارد")},
        {-15,
         QStringLiteral("کالاي مورد نظر داراي کالاي جز مي باشد و يا در فرمول توليد کالا بکار رفته است.")},
        {-16, QStringLiteral("کالاي مورد نظر به عنوان جزء کالا به کار رفته است ")},
        {-17, QStringLiteral("کد اين کالا در جدول جايزه استفاده شده است")},
        {-18, QStringLiteral("این کد کالا در یکی از فاکتورهای مربوط به شعب استفاده شده است")},
        {-19, QStringLiteral("این کد کالا در تگ انبارگردانی استفاده شده است.")},
        {-20, QStringLiteral("این کالا دارای قرارداد تامین کننده می باشد")},
    };
    if (returnValue >= 0)
        return {};
    return texts.value(returnValue,
                       QStringLiteral("خطای مدیریت نشده در حذف کالا \r\nError Code is Equal : ") +
                           QString::number(returnValue));
}

// Del_Kala for one item: its return value; a database error is logged, shown and answers nullopt.
std::optional<int> callDelKala(const QString& code)
{
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Del_Kala;1"));
    sp.setParam(QStringLiteral("K_Code"), code);
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(QString::fromLatin1(TFKala::kFormName), e);
        ShowInfoMessage(DbDeleteErrorText());
        return std::nullopt;
    }
    return sp.returnValue();
}

void TFKala::DeleteClick()
{
    if (!hasCurrent())
        return;
    const QString code = currentCode();
    if (AskMessage(QStringLiteral("آيا مطمئن هستيد که مايليد کالاي انتخاب شده بطور دائم حذف شود"),
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (shownCount() == 0) {
        ShowInfoMessage(QStringLiteral("موردي براي حذف وجود ندارد"));
        cxGrid1->setFocus();
        return;
    }
    const std::optional<int> result = callDelKala(code);
    if (!result)
        return;
    if (*result < 0) {
        ShowInfoMessage(delKalaText(*result));
    } else {
        writeKalaActivity(3, QStringLiteral("حذف کالا"), code);
        setItemListsChanged();
        ShowInfoMessage(QStringLiteral("کالاي مورد نظر به درستي حذف شد"));
    }
    openList();
    if (shownCount() > 0)
        cxGrid1->setCurrentIndex(
            cxGrid1->model()->index(shownCount() - 1, KalaListModel::columnOf(QStringLiteral("K_Name1"))));
}

// ---- Opening stock -----------------------------------------------------------------------------------

void TFKala::OpeningStockClick()
{
    openingStock(currentCode());
}

void TFKala::openingStock(const QString& kCode)
{
    openList();
    if (Model->rows().isEmpty())
        return;
    if (!locate(kCode)) {
        ShowInfoMessage(QStringLiteral("کالاي مورد نظر در شبکه دچار تغييراتي شده است."));
        return;
    }
    if (currentValue(QStringLiteral("K_ProviderKind")).toString() == u"E") {
        ShowInfoMessage(QStringLiteral("کالای مورد نظر دارای تامین کننده خارجی است."));
        return;
    }
    if (currentValue(QStringLiteral("Active")).toInt() == 0) {
        ShowInfoMessage(QStringLiteral("براي کالاي غير فعال نمي توان موجودي افتتاحيه ثبت نمود."));
        return;
    }
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("SELECT COUNT(*) AS N FROM AnbarId WHERE A_Code < '900'"));
    q.open();
    const bool severalWarehouses = q.fieldByName(QStringLiteral("N")).asInteger() > 1;
    const QVariantMap item{{QStringLiteral("Selected_KCode"), kCode},
                           {QStringLiteral("KalaName"), currentValue(QStringLiteral("K_Name1"))},
                           {QStringLiteral("K_PrKH"), currentValue(QStringLiteral("K_PrKH"))},
                           {QStringLiteral("K_NuInBox"), currentValue(QStringLiteral("K_NuInBox"))}};
    if (severalWarehouses || currentValue(QStringLiteral("Q_BYM")).toDouble() != 0 || !FDM0 ||
        !FDM0->ThisYearIsFirst) {
        openLater("TFBYearKala", item, true);
    } else if (IsSanadFixed(CoOptions.FirstSanadNum)) {
        ShowInfoMessage(
            kFixedOpening + QStringLiteral("\r") +
            QStringLiteral("براي ثبت سند موجودي افتتاحيه بايد سند افتتاحيه به حالت غير قطعي قرار گيرد"));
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
    if (needsItem && !hasCurrent())
        return nullptr;
    QWidget* form = CreateFormOrSayUnavailable(QString::fromLatin1(target), this);
    if (!form)
        return nullptr;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        form->setProperty(it.key().toLatin1().constData(), it.value());
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        ModalRunner::exec(*dialog);
        delete dialog;
        return nullptr;
    }
    form->show();
    return form;
}

namespace
{

QVariantMap itemProps(const TFKala& list)
{
    return {{QStringLiteral("Selected_KCode"), list.currentCode()},
            {QStringLiteral("KalaCode"), list.currentCode()},
            {QStringLiteral("KalaName"), list.currentValue(QStringLiteral("K_Name1"))}};
}

} // namespace

void TFKala::AnbarClick()
{
    openList();
    if (Model->rows().isEmpty())
        return;
    QVariantMap p = itemProps(*this);
    p.insert(QStringLiteral("KA_FormOption"), 1);
    openLater("TFKala_Anbar", p, true);
    setItemListsChanged();
}

void TFKala::MinMaxClick()
{
    openLater("TFKalaMinMax",
              {{QStringLiteral("Page"), QStringLiteral("Tb_KalaMinMax")},
               {QStringLiteral("Caption"), QStringLiteral("حداقل و حداکثر موجودي کالا")}},
              false);
}

void TFKala::ModelClick()
{
    if (!hasCurrent())
        return;
    if (currentValue(QStringLiteral("M_Code")).toString().isEmpty()) {
        ShowInfoMessage(QStringLiteral("براي کالاي مورد نظر طرح بندي انتخاب نشده است."));
        return;
    }
    QVariantMap p = itemProps(*this);
    p.insert(QStringLiteral("Sazandeh_Code"), currentValue(QStringLiteral("M_Code")));
    p.insert(QStringLiteral("KM_FormOption"), 1);
    openLater("TFKala_Model", p, true);
}

void TFKala::SectorClick()
{
    if (Model->rows().isEmpty())
        return;
    QVariantMap p = itemProps(*this);
    p.insert(QStringLiteral("MasterKalaCode"), currentCode());
    p.insert(QStringLiteral("MasterU_Code"), currentValue(QStringLiteral("U_Code1")));
    openLater("TFKalaSector", p, true);
    openList();
}

void TFKala::EditPriceClick()
{
    openLater("TFEditPrice", itemProps(*this), true);
}

void TFKala::GroupPriceClick()
{
    // The bulk price panel belongs to the price work: until it registers, the user is told so.
    CallFormOperation(QStringLiteral("KalaGroupPricePanel"),
                      {QVariant::fromValue(static_cast<QObject*>(this))});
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
    openLater("TFkalaWeb_NE", itemProps(*this), true);
}

void TFKala::NewOCodeClick()
{
    QVariantMap p = itemProps(*this);
    p.insert(QStringLiteral("Page"), QStringLiteral("Tb_New"));
    p.insert(QStringLiteral("Caption"), QStringLiteral("افزودن کد فرعي به کالا"));
    openLater("TFKalaOCode", p, true);
}

void TFKala::OCodeListClick()
{
    openLater("TFKalaOCode",
              {{QStringLiteral("Page"), QStringLiteral("Tb_Search")},
               {QStringLiteral("Caption"), QStringLiteral("ليست کدهاي فرعي")}},
              false);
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
    QWidget* form = CreateFormOrSayUnavailable(QStringLiteral("TFImportExcel"), this);
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog) {
        delete form;
        return;
    }
    dialog->setProperty("Page", QStringLiteral("Tb_CntPrice"));
    const int result = ModalRunner::exec(*dialog);
    delete dialog;
    if (result != QDialog::Accepted)
        return;
    ShowInfoMessage(QStringLiteral("فراخوانی اطلاعات قیمت  کالاها بدرستي انجام شد"));
    writeKalaActivity(2, QStringLiteral("اصلاح قیمت کالاها از طریق اکسل"), QString());
    openList();
}

void TFKala::ImportKalaClick()
{
    QWidget* form = CreateFormOrSayUnavailable(QStringLiteral("TFImportExcel"), this);
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog) {
        delete form;
        return;
    }
    dialog->setProperty("Page", QStringLiteral("Tb_Kala"));
    const int result = ModalRunner::exec(*dialog);
    delete dialog;
    if (result != QDialog::Accepted)
        return;
    ShowInfoMessage(QStringLiteral("فراخواني کالاها بدرستي انجام شد"));
    openList();
}

// ---- Printing ----------------------------------------------------------------------------------------

bool TFKala::loadTemplate(const QString& baseName)
{
    if (!FDM1 || !FDM1->Reports)
        return false;
    const QString file = FDM1->CreateSelectReport(baseName);
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(QStringLiteral("فايل گزارش در مسير مورد نظر يافت نشد\r\n") + folder + file);
        return false;
    }
    return true;
}

namespace
{

const QStringList kLabelMoney{QStringLiteral("K_PrRe"), QStringLiteral("P_Fo2"), QStringLiteral("K_PrFo")};
const QStringList kKalaMoney{QStringLiteral("K_PrKH"), QStringLiteral("K_PrFo"),  QStringLiteral("K_PrRe"),
                             QStringLiteral("P_Fo2"),  QStringLiteral("P_Fo3"),   QStringLiteral("P_Fo4"),
                             QStringLiteral("P_Fo5"),  QStringLiteral("K_Weight")};

} // namespace

engine::ResultSet kalaLabelRows(const QStringList& codes)
{
    QStringList marks;
    TMSQuery q(yearConnection());
    for (int i = 0; i < codes.size(); ++i) {
        marks << QStringLiteral(":KCode%1").arg(i);
        q.setParam(QStringLiteral("KCode%1").arg(i), codes[i]);
    }
    q.setSqlText(
        QStringLiteral("SELECT K_Code, K_Name1, K_PrRe, P_Fo2, K_PrFo, K_CodeUser, Barcode FROM KalaId "
                       "WHERE K_Code IN (%1) ORDER BY K_Code")
            .arg(marks.join(QStringLiteral(", "))));
    q.open();
    return q.rows();
}

void TFKala::PrintClick()
{
    if (Model->rows().isEmpty()) {
        ShowInfoMessage(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    if (!loadTemplate(QStringLiteral("Rep_kala")))
        return;
    QStringList where;
    TMSQuery q(yearConnection());
    if (!EdName->text().trimmed().isEmpty()) {
        where << QStringLiteral("K.K_Name1 LIKE '%' || :Name || '%'");
        q.setParam(QStringLiteral("Name"), EdName->text().trimmed());
    }
    if (CxItem->currentIndex() >= 0) {
        where << QStringLiteral("K.K_GI = :Section");
        q.setParam(QStringLiteral("Section"), CxItem->currentData().toString());
    } else if (CxGroup->currentIndex() >= 0) {
        where << QStringLiteral("substr(K.K_GI, 1, 2) = :GroupCode");
        q.setParam(QStringLiteral("GroupCode"), CxGroup->currentData().toString());
    }
    q.setSqlText(
        QStringLiteral(
            "SELECT K.*, U.Name AS Name FROM KalaId K INNER JOIN Unit1 U ON K.U_Code1 = U.U_Code1") +
        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
        QStringLiteral(" ORDER BY K.K_Code"));
    q.open();
    FDM1->Reports->frxReport1.bindTable(QStringLiteral("Kala"), q.rows(), kKalaMoney);
    FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

void TFKala::printLabel(const QString& kCode)
{
    if (kCode.isEmpty() || !loadTemplate(QStringLiteral("ChapEtiket")))
        return;
    FDM1->Reports->frxReport1.bindTable(QStringLiteral("MsKala"), kalaLabelRows({kCode}), kLabelMoney);
    FDM1->ShowMyReport(false, false);
}

void TFKala::GroupLabelClick()
{
    const QStringList codes = selectedCodes();
    if (codes.isEmpty()) {
        ShowInfoMessage(QStringLiteral("کالایی برای چاپ وجود ندارد"));
        return;
    }
    if (!loadTemplate(QStringLiteral("ChapEtiket")))
        return;
    FDM1->Reports->frxReport1.bindTable(QStringLiteral("MsKala"), kalaLabelRows(codes), kLabelMoney);
    FDM1->ShowMyReport(false, false);
}

void TFKala::printBarcode(const QString& kCode)
{
    if (!CurrentAccess.B_ChapBarcode) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (!locate(kCode))
        return;
    const QString kind = FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : QStringLiteral("AC");
    if ((kind == u"AC" || kind == u"BC") && currentValue(QStringLiteral("Barcode")).toString().isEmpty()) {
        ShowInfoMessage(QStringLiteral("براي اين كالا باركد تعريف نشده است"));
        return;
    }
    if (kind == u"UC" && currentValue(QStringLiteral("K_CodeUser")).toString().isEmpty()) {
        ShowInfoMessage(QStringLiteral("براي اين كالا كد كاربر تعريف نشده است"));
        return;
    }
    if (kind == u"FC" && currentValue(QStringLiteral("K_CodeFani")).toString().isEmpty()) {
        ShowInfoMessage(QStringLiteral("براي اين كالا كد فني تعريف نشده است"));
        return;
    }
    // The one-item barcode page of the shared input dialog prints it.
    CallFormOperation(QStringLiteral("ChapBarcode"), {kCode, currentValue(QStringLiteral("K_Name1"))});
}

void TFKala::setItemListsChanged()
{
    if (FDM1 && FDM1->ItemLists) {
        try {
            FDM1->RefreshMsKalaInFDM1();
        } catch (const engine::EngineError& e) {
            LogFormError(QString::fromLatin1(kFormName), e);
        }
    }
}

} // namespace goods
