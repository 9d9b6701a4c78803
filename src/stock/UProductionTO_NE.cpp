/*
 * Corrects an existing production document by editing a working copy of it on the server.
 * FormInitial has the copy made and receives two ids: the issue side holds materials and cost
 * lines, the receipt side the product line. Edits write to the temporary tables under those ids,
 * and reloadLines then reads the lists and totals back, so the grids mirror the database. Saving
 * checks the header and passes both ids to one correction procedure, which applies or refuses the
 * whole. The document number and FormulaID must be set before FormInitial, and LoadOrder follows
 * it.
 */
#include "UProductionTO_NE.h"

#include "NoteLineRules.h"

#include "ProductionScaling.h"
#include "StockCommon.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ReportRows.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/stock/ProductionDocuments.h"
#include "server/stock/ProductionFormulas.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using Kind = gridkit::ReportRows::Kind;

namespace stock
{

namespace
{

// The editor is registered under this name, and its server calls carry it as their origin.
const QString kEditorForm = u"TFProductionTO_NE"_s;

engine::Connection& editorYear()
{
    return ActiveYearConnection().engineConnection();
}

// Gives -1 both for a null view and for a grid without a current cell, so callers need a single
// test for a negative row.
int currentRow(QTableView* view)
{
    return view && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

} // namespace

// The row models are made before the grids that show them, and the warehouse list is queried while
// the page is built, so the active year's connection must already be open.
TFProductionTO_NE::TFProductionTO_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FProductionTO_NE"_s);
    setWindowTitle(u"اصلاح توليد محصول"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 660);

    // Column names must match the aliases in reloadLines' query. That query also returns fields
    // that are not shown, such as RowID and A_Code; other methods read those from the model by
    // name.
    Materials = new gridkit::ReportRows({{u"A_Name"_s, u"نام انبار"_s, Kind::Text},
                                         {u"K_Code"_s, u"کد کالا"_s, Kind::Code},
                                         {u"K_Name1"_s, u"نام کالا"_s, Kind::Text},
                                         {u"Name"_s, u"واحد"_s, Kind::Text},
                                         {u"K_Qty1"_s, u"تعداد"_s, Kind::Quantity},
                                         {u"Sum_Price"_s, u"جمع بهاي تمام شده "_s, Kind::Money}},
                                        this);
    const QVector<gridkit::ReportRows::Column> costColumns{{u"L_Desc"_s, u"شرح"_s, Kind::Text},
                                                           {u"L_Price"_s, u"مبلغ"_s, Kind::Money},
                                                           {u"Acc_Name"_s, u"نام هزينه"_s, Kind::Text},
                                                           {u"L_TAccCode"_s, u"كد هزينه"_s, Kind::Code}};
    Wages = new gridkit::ReportRows(costColumns, this);
    OverLoads = new gridkit::ReportRows(costColumns, this);
    Others = new gridkit::ReportRows({{u"L_Desc"_s, u"شرح"_s, Kind::Text},
                                      {u"L_Price"_s, u"مبلغ"_s, Kind::Money},
                                      {u"Acc_Name"_s, u"نام حساب"_s, Kind::Text},
                                      {u"L_TAccCode"_s, u"کد حساب"_s, Kind::Code}},
                                     this);

    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    const auto caption = [this, head](int row, int col, const QString& text) {
        head->addWidget(new QLabel(text, this), row, col);
    };
    Cx_NuTolid = new QLineEdit(this);
    Cx_NuTolid->setObjectName(u"Cx_NuTolid"_s);
    // Digits only, but an empty box is still accepted. Empty text, or a number too long for 64
    // bits, converts to 0, and CheckProductionHeader refuses that.
    Cx_NuTolid->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), Cx_NuTolid));
    EDTarikh = new QLineEdit(this);
    EDTarikh->setObjectName(u"EDTarikh"_s);
    // With this mask an empty box does not return an empty string but the separators "//". Tests
    // for a blank date therefore remove the slashes first.
    EDTarikh->setInputMask(u"9999/99/99"_s);
    Co_Anbar = new QComboBox(this);
    Co_Anbar->setObjectName(u"Co_Anbar"_s);
    Label3 = new QLabel(this);
    Label3->setObjectName(u"Label3"_s);
    Label17 = new QLabel(this);
    Label17->setObjectName(u"Label17"_s);
    OrderNum = new QLineEdit(this);
    OrderNum->setObjectName(u"OrderNum"_s);
    OrderNum->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), OrderNum));
    OrderDate = new QLineEdit(this);
    OrderDate->setObjectName(u"OrderDate"_s);
    OrderDate->setInputMask(u"9999/99/99"_s);
    OrderDesc = new QLineEdit(this);
    OrderDesc->setObjectName(u"OrderDesc"_s);
    L_KCode = new QLabel(this);
    L_KCode->setObjectName(u"L_KCode"_s);
    L_KName = new QLabel(this);
    L_KName->setObjectName(u"L_KName"_s);
    Cx_PNum = new QDoubleSpinBox(this);
    Cx_PNum->setObjectName(u"Cx_PNum"_s);
    // The quantity cannot be typed here, because a new value has to rescale materials and costs as
    // well. It changes through askQuantity, which hands the value to ChangeProductQuantity.
    Cx_PNum->setReadOnly(true);
    Cx_PNum->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Cx_PNum->setDecimals(2);
    // Raises the default limit of 99.99, at which a larger production quantity would otherwise be
    // cut off.
    Cx_PNum->setMaximum(1e12);
    BtnPNum = new QPushButton(u"+"_s, this);
    BtnPNum->setObjectName(u"BtnPNum"_s);
    Cx_Note = new QLineEdit(this);
    Cx_Note->setObjectName(u"Cx_Note"_s);
    caption(0, 0, u"شماره توليد :"_s);
    head->addWidget(Cx_NuTolid, 0, 1);
    caption(0, 2, u"تاريخ توليد :"_s);
    head->addWidget(EDTarikh, 0, 3);
    caption(0, 4, u"انبار محصول :"_s);
    head->addWidget(Co_Anbar, 0, 5);
    caption(1, 0, u"سفارش دهنده :"_s);
    head->addWidget(Label3, 1, 1);
    SpSelectOderClient = new QPushButton(u"..."_s, this);
    SpSelectOderClient->setObjectName(u"SpSelectOderClient"_s);
    auto* client = new QHBoxLayout;
    client->addWidget(Label17, 1);
    client->addWidget(SpSelectOderClient);
    head->addLayout(client, 1, 2, 1, 2);
    // A QLabel has no clicked signal, so mouse events on the two client labels reach the form
    // through its event filter.
    Label3->installEventFilter(this);
    Label17->installEventFilter(this);
    caption(1, 4, u"شماره سفارش :"_s);
    head->addWidget(OrderNum, 1, 5);
    caption(2, 0, u"تاريخ سفارش :"_s);
    head->addWidget(OrderDate, 2, 1);
    caption(2, 2, u"شرح سفارش :"_s);
    head->addWidget(OrderDesc, 2, 3, 1, 3);
    caption(3, 0, u"محصول :"_s);
    head->addWidget(L_KCode, 3, 1);
    head->addWidget(L_KName, 3, 2, 1, 2);
    caption(3, 4, u"تعداد توليد :"_s);
    auto* qty = new QHBoxLayout;
    qty->addWidget(Cx_PNum, 1);
    qty->addWidget(BtnPNum);
    head->addLayout(qty, 3, 5);
    caption(4, 0, u"توضيحات :"_s);
    head->addWidget(Cx_Note, 4, 1, 1, 5);
    root->addLayout(head);

    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    GridMaterials = readOnlyRowsView(this, u"GridMaterials"_s, Materials);
    GridWage = readOnlyRowsView(this, u"GridWage"_s, Wages);
    GridOverLoad = readOnlyRowsView(this, u"GridOverLoad"_s, OverLoads);
    GridOther = readOnlyRowsView(this, u"GridOther"_s, Others);
    auto* materialsPage = new QWidget(this);
    auto* materialsLayout = new QVBoxLayout(materialsPage);
    auto* warehouseRow = new QHBoxLayout;
    warehouseRow->addWidget(new QLabel(u"انتخاب انبار (Ctrl+F2):"_s, materialsPage));
    cxLookupAnbar = new QComboBox(materialsPage);
    cxLookupAnbar->setObjectName(u"cxLookupAnbar"_s);
    for (const engine::Row& a :
         editorYear().query(uR"sql(SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code)sql"_s).rows)
        cxLookupAnbar->addItem(a[1].toString().trimmed(), a[0].toString().trimmed());
    // A combo box selects the first item added to it by itself. Clearing the selection keeps the
    // first warehouse from looking like the user's choice.
    cxLookupAnbar->setCurrentIndex(-1);
    warehouseRow->addWidget(cxLookupAnbar, 1);
    warehouseRow->addStretch(1);
    materialsLayout->addLayout(warehouseRow);
    auto* sectionsRow = new QHBoxLayout;
    sectionsRow->addWidget(new QLabel(u"S+F8= سريال کالا   S+F7 = سري ساخت کالا   S+F6 = طرح کالا   "
                                      u"F4 = اصلاح مقدار   F3 = حذف کالا   F2 = اضافه کردن کالا"_s,
                                      materialsPage),
                           1);
    // The current line's warehouse (also a double click on its warehouse-name cell).
    BtnLineAnbar = new QPushButton(u"انتخاب انبار"_s, materialsPage);
    BtnLineAnbar->setObjectName(u"BtnLineAnbar"_s);
    BtnLineAnbar->setToolTip(u"انبار کالاي سطر جاري"_s);
    sectionsRow->addWidget(BtnLineAnbar);
    materialsLayout->addLayout(sectionsRow);
    materialsLayout->addWidget(GridMaterials, 1);
    // The order in which the tabs are added is relied on elsewhere: Ctrl+1 to Ctrl+4 compute the
    // index from the key, index 0 enables the material keys, and currentCostGrid takes 1 as wage
    // and 2 as overhead.
    Pages->addTab(materialsPage, u"Ctrl+1 انتخاب مواد"_s);
    Pages->addTab(costPage(GridWage, u"   تخمين هزينه دستمزد بابت هر واحد:"_s, Cx_UnitWage, "Cx_UnitWage"),
                  u"Ctrl+2  دستمزد"_s);
    Pages->addTab(
        costPage(GridOverLoad, u"  تخمين هزينه سربار بابت هر واحد:"_s, Cx_UnitOverload, "Cx_UnitOverload"),
        u"Ctrl+3 سربار"_s);
    // The panel is built here because the next line adds TbAnotherHesab as a tab, so that pointer
    // must be set by then.
    buildCreditPanel();
    Pages->addTab(TbAnotherHesab, u"Ctrl+4  حساب هاي بستانکار مرتبط"_s);
    root->addWidget(new QLabel(u"F2 = اضافه   F3 = حذف   F4 = اصلاح "_s, this));
    root->addWidget(Pages, 1);

    auto* sums = new QGridLayout;
    // The label is taken as a reference to the member pointer, so each call creates the label and
    // stores it in the form at the same time.
    const auto sum = [this, sums](int col, const QString& text, QLabel*& label, const char* name) {
        sums->addWidget(new QLabel(text, this), 0, col);
        label = new QLabel(u"0"_s, this);
        label->setObjectName(QString::fromLatin1(name));
        sums->addWidget(label, 1, col);
    };
    sum(0, u"مواد"_s, SumKala, "SumKala");
    sum(1, u"دستمزد"_s, SumWage, "SumWage");
    sum(2, u"سربار"_s, SumOverLoad, "SumOverLoad");
    sum(3, u"ساير"_s, SumOther, "SumOther");
    sum(4, u"جمع هزينه ها"_s, SumHazineh, "SumHazineh");
    sums->addWidget(new QLabel(u"بهاي کل محصولات"_s, this), 0, 5);
    cxCurrencyEdit1 = new QLineEdit(this);
    cxCurrencyEdit1->setObjectName(u"cxCurrencyEdit1"_s);
    cxCurrencyEdit1->setReadOnly(true);
    sums->addWidget(cxCurrencyEdit1, 1, 5);
    sums->addWidget(new QLabel(u"بهاي هر واحد"_s, this), 0, 6);
    Cx_Baha = new QLineEdit(this);
    Cx_Baha->setObjectName(u"Cx_Baha"_s);
    Cx_Baha->setReadOnly(true);
    sums->addWidget(Cx_Baha, 1, 6);
    root->addLayout(sums);

    auto* buttons = new QHBoxLayout;
    BtnSave = new QPushButton(u" ثبت توليد  Ctrl+S"_s, this);
    BtnSave->setObjectName(u"BtnSave"_s);
    BtnBack = new QPushButton(u"بازگشت     Esc"_s, this);
    BtnBack->setObjectName(u"BtnBack"_s);
    buttons->addWidget(BtnSave);
    buttons->addStretch(1);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);

    // Without the right the costs are masked.
    if (!CurrentAccess.ViewBahaInProduction) {
        // Column 5 is Sum_Price in the list given to Materials. Inserting a column before it means
        // changing this number too, or the cost would show and another column would vanish.
        GridMaterials->setColumnHidden(5, true);
        Cx_Baha->setEchoMode(QLineEdit::Password);
        cxCurrencyEdit1->setEchoMode(QLineEdit::Password);
    }
    connect(BtnLineAnbar, &QPushButton::clicked, this, &TFProductionTO_NE::ChangeMaterialWarehouse);
    connect(GridMaterials, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Column 0 is the warehouse name, so a double click in another column does nothing here.
        if (index.column() == 0)
            ChangeMaterialWarehouse();
    });
    connect(BtnSave, &QPushButton::clicked, this, &TFProductionTO_NE::PlainSave);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnPNum, &QPushButton::clicked, this, &TFProductionTO_NE::askQuantity);
    connect(SpSelectOderClient, &QPushButton::clicked, this, &TFProductionTO_NE::PickOrderClient);
    // The list type is written out because the widgets are of different classes; a bare brace list
    // could not settle on one pointer type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Cx_NuTolid, EDTarikh, Co_Anbar, OrderNum, OrderDate, Cx_PNum})
        w->installEventFilter(this);
}

// The text is stored before the message is shown, so lastMessage is already current while the
// message is on screen.
void TFProductionTO_NE::tell(const QString& text)
{
    lastMessage = text;
    ShowInfoMessage(text);
}

// Has the server build the working copy, then fills the header, the formula's figures and the
// lists. It can run again on the same form: the save paths that stay open call it to take a new
// copy. On false the form has no new copy to edit.
bool TFProductionTO_NE::FormInitial()
{
    const CallOutcome view = RunServerCall({kEditorForm,
                                            u"Create_View_Tabdil;1"_s,
                                            {{u"Nu_ManF"_s, Cx_NuTolid->text().trimmed().toLongLong()}}});
    if (view.failed() || view.abandoned) {
        if (!view.text.isEmpty())
            tell(view.text);
        return false;
    }
    if (view.returnValue() == -1) {
        tell(u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s);
        Cx_NuTolid->setFocus();
        return false;
    }
    // These two ids key nearly everything that follows: material and cost lines are read and
    // written under the issue id, the product line under the receipt id.
    m_issueTmp = view.output(u"ID_TmpManfH"_s).toLongLong();
    m_receiptTmp = view.output(u"ID_TmpManfR"_s).toLongLong();

    const engine::ResultSet product = editorYear().query(uR"sql(
        SELECT D.K_Code, K.K_Name1, D.K_Qty1, D.A_Code, K.Point_Flag, D.RowID FROM TmpDFactor D
        JOIN KalaId K ON K.K_Code = D.K_Code WHERE D.Id = :T ORDER BY D.RowID LIMIT 1)sql"_s,
                                                         {{u"T"_s, m_receiptTmp}});
    // The product line's row id is kept so that PlainSave can update exactly that line.
    m_productRow = product.isEmpty() ? 0 : product.rows[0][5].toLongLong();
    if (!product.isEmpty()) {
        L_KCode->setText(product.rows[0][0].toString().trimmed());
        L_KName->setText(product.rows[0][1].toString().trimmed());
        Cx_PNum->setValue(product.rows[0][2].toDouble());
        // Decides in askQuantity whether the product's quantity is asked with decimals or as a
        // whole number.
        m_productPointFlag = product.rows[0][4].toBool();
        // The warehouses that keep the product, within the user's warehouses.
        Co_Anbar->clear();
        for (const engine::Row& a : editorYear()
                                        .query(uR"sql(SELECT A.A_Code, A.A_Name FROM AnbarId A
                                                      JOIN Inventory I ON I.A_Code = A.A_Code AND I.K_Code = :K
                                                      ORDER BY A.A_Code)sql"_s,
                                               {{u"K"_s, L_KCode->text()}})
                                        .rows) {
            const QString code = a[0].toString().trimmed();
            // "ALL" in any letter case, or an empty list, shows each warehouse found. Otherwise
            // the code must equal an entry between the commas: with "01,03" the warehouse 03 is
            // offered and 02 is not.
            if (UserAnbarVisibility.trimmed().compare(u"ALL"_s, Qt::CaseInsensitive) == 0 ||
                UserAnbarVisibility.trimmed().isEmpty() || UserAnbarVisibility.split(u',').contains(code))
                Co_Anbar->addItem(a[1].toString().trimmed(), code);
        }
        // If the document's warehouse is not among those offered, findData() gives -1 and nothing
        // is selected; CheckProductionHeader then refuses until the user picks one.
        Co_Anbar->setCurrentIndex(Co_Anbar->findData(product.rows[0][3].toString().trimmed()));
    }
    // Stays 0 when the formula has no material rows. ChangeProductQuantity hands this batch
    // quantity to batchRatio to learn how many batches a quantity stands for.
    m_countOfProduct = 0;
    const engine::ResultSet batch = editorYear().query(uR"sql(
        SELECT MasterRate FROM KalaSector WHERE MasterCode = :K AND ChangeKind = 'TO' AND MFFormulaID = :F
        ORDER BY SectorCode LIMIT 1)sql"_s,
                                                       {{u"K"_s, L_KCode->text()}, {u"F"_s, FormulaID}});
    if (!batch.isEmpty())
        m_countOfProduct = batch.rows[0][0].toDouble();
    const engine::ResultSet formula = editorYear().query(uR"sql(
        SELECT MFF_UnitWage, MFF_UnitOverload FROM ManfFormula WHERE MFFormula_ID = :F)sql"_s,
                                                         {{u"F"_s, FormulaID}});
    if (!formula.isEmpty()) {
        // These are the formula's amounts for one batch. The members keep that basis for the life
        // of the form; only the boxes on the pages show scaled figures.
        m_unitWage = Currency::fromRaw(formula.rows[0][0].toLongLong());
        m_unitOverLoad = Currency::fromRaw(formula.rows[0][1].toLongLong());
    }
    Cx_UnitWage->setValue(m_unitWage);
    Cx_UnitOverload->setValue(m_unitOverLoad);
    // Comes last because the totals need the product code and quantity set above: without a code
    // they show zero, and the unit cost is divided by the quantity.
    reloadLines();
    return true;
}

// Fills the order fields and the voucher number from the stored document, not from the working
// copy. An unknown number leaves the form unchanged.
void TFProductionTO_NE::LoadOrder(qint64 number)
{
    const engine::ResultSet doc = editorYear().query(uR"sql(
        SELECT M.Order_Client, A.Acc_Name, M.Order_Note, M.Order_FDate, M.Order_Num, M.ManF_Desc, M.Manf_ShDate,
               (SELECT MAX(H.M_Num) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                WHERE S.Act_Code = M.IdLinkNumber) AS M_Num
        FROM ManFKala M LEFT JOIN Accounting_Code A ON A.Acc_Code = M.Order_Client WHERE M.Nu_ManF = :N)sql"_s,
                                                     {{u"N"_s, number}});
    if (doc.isEmpty())
        return;
    const engine::Row& r = doc.rows[0];
    Label3->setText(r[0].toString().trimmed());
    Label17->setText(r[1].toString().trimmed());
    OrderDesc->setText(r[2].toString().trimmed());
    OrderDate->setText(r[3].toString().trimmed());
    // A missing order number stays blank. Without the null test it would show as 0 and be sent
    // back as a real number on saving.
    OrderNum->setText(r[4].isNull() ? QString() : QString::number(r[4].toLongLong()));
    Cx_Note->setText(r[5].toString().trimmed());
    // The production date is filled only while the box is blank, so a date the opener has already
    // set is kept.
    if (EDTarikh->text().remove(u'/').trimmed().isEmpty())
        EDTarikh->setText(r[6].toString().trimmed());
    // Null, when no voucher is linked to the document, converts to 0. PlainSave passes this number
    // on unchanged.
    NuSanad = r[7].toLongLong();
}

// Reads the four lists again from the temporary tables and finishes with the totals. A method that
// changes a line calls this afterwards, so no grid has to be patched by hand and server-side
// changes show as well.
void TFProductionTO_NE::reloadLines()
{
    // A line's cost is its sum less discount plus tax and duty: 1000 - 50 + 60 + 30 gives 1040.
    // RecalcProductionTotals adds up the same expression, so a change to one must be made in the
    // other for the column and its total to agree.
    Materials->setRows(editorYear().query(uR"sql(
        SELECT D.RowID, D.A_Code, A.A_Name, D.K_Code, K.K_Name1, U.Name, D.K_Qty1, D.Price,
               D.Sum_Price - D.Takhfif + D.K_Tax + D.K_Duty AS Sum_Price, K.Point_Flag
        FROM TmpDFactor D JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE D.Id = :T AND D.K_Kind = 'F' ORDER BY D.RowID)sql"_s,
                                          {{u"T"_s, m_issueTmp}}));
    // One query serves the three cost lists; the L_Kind letter alone separates wage, overhead and
    // the other accounts.
    const auto costs = [this](const char* kind) {
        return editorYear().query(uR"sql(
            SELECT L.RowID, L.L_TAccCode, L.L_Price, L.L_Desc, A.Acc_Name FROM TmpManfLinkAcc L
            LEFT JOIN Accounting_Code A ON A.Acc_Code = L.L_TAccCode
            WHERE L.ManfR_H_ID = :T AND L.L_Kind = :K ORDER BY L.RowID)sql"_s,
                                  {{u"T"_s, m_issueTmp}, {u"K"_s, QString::fromLatin1(kind)}});
    };
    Wages->setRows(costs("W"));
    OverLoads->setRows(costs("O"));
    Others->setRows(costs("A"));
    RecalcProductionTotals();
}

// The sums come from the database and not from the grids, so they are right only once a change has
// been written to the temporary tables.
void TFProductionTO_NE::RecalcProductionTotals()
{
    if (L_KCode->text().isEmpty()) {
        for (QLabel* l : {SumKala, SumWage, SumOverLoad, SumOther, SumHazineh})
            l->setText(u"0"_s);
        return;
    }
    // COALESCE turns the sum over no lines into 0, and a select made of four subqueries returns
    // exactly one row, so the first row can be read without an empty test.
    const engine::ResultSet s = editorYear().query(uR"sql(
        SELECT (SELECT COALESCE(SUM(Sum_Price - Takhfif + K_Tax + K_Duty), 0) FROM TmpDFactor
                WHERE Id = :T AND K_Kind = 'F'),
               (SELECT COALESCE(SUM(L_Price), 0) FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T AND L_Kind = 'W'),
               (SELECT COALESCE(SUM(L_Price), 0) FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T AND L_Kind = 'O'),
               (SELECT COALESCE(SUM(L_Price), 0) FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T AND L_Kind = 'A'))sql"_s,
                                                   {{u"T"_s, m_issueTmp}});
    const Currency kala = Currency::fromRaw(s.rows[0][0].toLongLong());
    const Currency wage = Currency::fromRaw(s.rows[0][1].toLongLong());
    const Currency over = Currency::fromRaw(s.rows[0][2].toLongLong());
    const Currency other = Currency::fromRaw(s.rows[0][3].toLongLong());
    SumKala->setText(kala.formatGrouped());
    SumWage->setText(wage.formatGrouped());
    SumOverLoad->setText(over.formatGrouped());
    SumOther->setText(other.formatGrouped());
    // Materials are left out of this figure. With materials 5000, wage 300, overhead 200 and other
    // 100 it shows 600.
    SumHazineh->setText((wage + over + other).formatGrouped());
    // The one figure of the document's cost, as the server counts it.
    m_totPrice = Currency::fromRaw(server::stock::productionTmpTotal(editorYear(), m_issueTmp));
    cxCurrencyEdit1->setText(m_totPrice.formatGrouped());
    // The unit cost is worked out only for a non-zero total and a positive quantity, which also
    // rules out a division by zero: 1000 for 8 pieces gives 125.
    if (!m_totPrice.isZero() && Cx_PNum->value() > 0)
        Cx_Baha->setText(m_totPrice.divided(Cx_PNum->value(), Rounding::HalfEven).formatGrouped());
}

// Deletes the formula's lines of one kind and adds them again from the scaled amount. Lines are
// recognised by their account code, so a line on an account that is not active in the formula is
// left alone.
void TFProductionTO_NE::rebuildFormulaCosts(QChar kind, Currency unit, double ratio)
{
    // Only the formula's own lines of the kind are rebuilt: lines added by hand stay.
    const engine::ResultSet accounts = editorYear().query(uR"sql(
        SELECT ManfF_HAccCode, ManfF_HDesc, ManfF_HRatio FROM ManfFormulaHazine
        WHERE ManfFormula_ID = :F AND ManfF_HazinehKind = :K AND ManfF_AccCodeIsActive = 1 ORDER BY RowID)sql"_s,
                                                          {{u"F"_s, FormulaID}, {u"K"_s, QString(kind)}});
    for (const engine::Row& a : accounts.rows)
        editorYear().exec(
            uR"sql(DELETE FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T AND L_Kind = :K AND L_TAccCode = :A)sql"_s,
            {{u"T"_s, m_issueTmp}, {u"K"_s, QString(kind)}, {u"A"_s, a[0].toString().trimmed()}});
    // With no amount in the formula the old lines are gone and no zero lines are added in their
    // place.
    if (!(unit.raw() > 0))
        return;
    // The amount is scaled once and the shares are taken from the result, so each line starts from
    // the same rounded figure: 1000 at ratio 2.5 gives 2500 to share out.
    const Currency scaled = unit.multiplied(ratio, Rounding::HalfEven);
    for (const engine::Row& a : accounts.rows)
        RunServerCall({kEditorForm,
                       u"N_TmpManf_LinkAcc;1"_s,
                       {{u"TmpManfR_Id"_s, m_issueTmp},
                        {u"L_TAccCode"_s, a[0].toString().trimmed()},
                        {u"L_Price"_s,
                         QVariant::fromValue(stock::production::formulaCostLine(a[2].toDouble(), scaled))},
                        {u"L_Desc"_s, a[1]},
                        {u"L_Kind"_s, QString(kind)}}});
}

// Rescales the working copy to a new product quantity: materials first, then wage and overhead.
// False means that nothing was changed. True does not mean each material was rescaled, since one
// that is short of stock is reported and keeps its old quantity.
bool TFProductionTO_NE::ChangeProductQuantity(double quantity)
{
    if (L_KCode->text().isEmpty())
        return false;
    // An empty result means that no ratio can be formed from the batch quantity. The test stands
    // before the first write, so the header and the lines stay in step on refusal.
    const std::optional<double> ratio = stock::production::batchRatio(quantity, m_countOfProduct);
    if (!ratio) {
        tell(u"فرمول اين محصول هيچ مواد مصرفي ندارد؛ تعداد توليد تغيير نکرد."_s);
        return false;
    }
    Cx_PNum->setValue(quantity);
    // Besides the rate per batch, each row brings the stock in the formula's warehouse (0 when
    // there is no stock record) and a flag that is 1 if either the warehouse or the item is under
    // stock control.
    const engine::ResultSet rows = editorYear().query(uR"sql(
        SELECT S.SectorCode, S.SectorACode, S.SectorRate, K.K_Name1, K.Point_Flag, COALESCE(I.Mojodi, 0),
               CASE WHEN COALESCE(A.CtrlMojodi, 0) <> 0 OR COALESCE(K.CtrMojodi, 0) <> 0 THEN 1 ELSE 0 END
        FROM KalaSector S JOIN KalaId K ON K.K_Code = S.SectorCode
        LEFT JOIN Inventory I ON I.A_Code = S.SectorACode AND I.K_Code = S.SectorCode
        LEFT JOIN AnbarId A ON A.A_Code = S.SectorACode
        WHERE S.MasterCode = :K AND S.ChangeKind = 'TO' AND S.MFFormulaID = :F)sql"_s,
                                                      {{u"K"_s, L_KCode->text()}, {u"F"_s, FormulaID}});
    for (const engine::Row& f : rows.rows) {
        const QString k = f[0].toString().trimmed();
        const double current =
            editorYear()
                .scalar(
                    uR"sql(SELECT COALESCE(SUM(K_Qty1), 0) FROM TmpDFactor WHERE Id = :T AND K_Code = :K)sql"_s,
                    {{u"T"_s, m_issueTmp}, {u"K"_s, k}})
                .toDouble();
        // Existence is tested by counting lines and not by the sum above, because a line with
        // quantity 0 is still in the document and must be rescaled.
        if (editorYear()
                .scalar(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :T AND K_Code = :K)sql"_s,
                        {{u"T"_s, m_issueTmp}, {u"K"_s, k}})
                .toLongLong() == 0)
            continue; // the line was removed: a material not in the document stays out
        // The quantity already in the document counts as available beside the stock. At rate 2 and
        // ratio 3 the need is 6: with 4 in the document and 1 in stock the 5 fall short, while 2
        // in stock would do. Items without stock control pass regardless.
        const double need = f[2].toDouble() * *ratio;
        if (f[6].toInt() == 1 && current + f[5].toDouble() < need) {
            tell(u"  تعداد كالاي مصرفي  "_s + f[3].toString().trimmed() +
                 u" کمتر از تعداد مورد نياز مي باشد  "_s + u"\r"_s + u"تعداد اين کالا تغيير پيدا نکرد"_s);
            // A shortage skips this material only; the loop goes on with the next one.
            continue;
        }
        // The item's Point_Flag goes along, so the stored quantity can differ from the plain
        // product that the stock test used.
        const double q = stock::production::scaledMaterialQuantity(f[2].toDouble(), *ratio, f[4].toBool());
        // The price is asked anew for the whole new quantity. ChangeMaterialQuantity differs here:
        // it asks for a value only for the part that was added.
        editorYear().exec(
            uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, Price = :P WHERE Id = :T AND K_Code = :K)sql"_s,
            {{u"Q"_s, q},
             {u"P"_s, QVariant::fromValue(GetKalaUnitValue(k, q))},
             {u"T"_s, m_issueTmp},
             {u"K"_s, k}});
    }
    // The boxes get the scaled amounts while the members keep the amount of one batch, so repeated
    // changes do not pile up: 1000 at ratio 2 shows 2000, and a later ratio of 3 shows 3000, not
    // 6000.
    Cx_UnitWage->setValue(m_unitWage.multiplied(*ratio, Rounding::HalfEven));
    Cx_UnitOverload->setValue(m_unitOverLoad.multiplied(*ratio, Rounding::HalfEven));
    rebuildFormulaCosts(u'O', m_unitOverLoad, *ratio);
    rebuildFormulaCosts(u'W', m_unitWage, *ratio);
    reloadLines();
    return true;
}

// Changes one material line by its row id and values it again. A row that is no longer in the
// working copy, or a quantity that is not above zero, ends the call without a message or a change.
void TFProductionTO_NE::ChangeMaterialQuantity(qint64 rowId, double quantity)
{
    const engine::ResultSet line =
        editorYear().query(uR"sql(SELECT D.K_Code, D.K_Qty1, D.Price, K.K_NuInBox FROM TmpDFactor D
               JOIN KalaId K ON K.K_Code = D.K_Code WHERE D.Id = :T AND D.RowID = :R)sql"_s,
                           {{u"T"_s, m_issueTmp}, {u"R"_s, rowId}});
    if (line.isEmpty() || !(quantity > 0))
        return;
    const QString k = line.rows[0][0].toString().trimmed();
    const double old = line.rows[0][1].toDouble();
    // A raise needs a value for the added part only: from 4 to 10 the value of 6 is asked. For a
    // cut or an unchanged quantity a zero amount is passed instead.
    const Currency price =
        stock::production::raisedLinePrice(old, Currency::fromRaw(line.rows[0][2].toLongLong()), quantity,
                                           quantity > old ? GetKalaUnitValue(k, quantity - old) : Currency());
    // Only this line: the same item may also come from another warehouse.
    editorYear().exec(
        uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2, Price = :P WHERE Id = :T AND RowID = :R)sql"_s,
        {{u"Q"_s, quantity},
         {u"Q2"_s, cartonCount(quantity, line.rows[0][3].toDouble())},
         {u"P"_s, QVariant::fromValue(price)},
         {u"T"_s, m_issueTmp},
         {u"R"_s, rowId}});
    reloadLines();
}

// Tells whether a wage or overhead account is already in the document, and shows the message
// itself, so callers just stop. Other kinds are not restricted and give false.
bool TFProductionTO_NE::costAccountTaken(QChar kind, const QString& account)
{
    if ((kind == u'W' || kind == u'O') &&
        editorYear()
                .scalar(uR"sql(SELECT COUNT(*) FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T AND L_Kind = :K
                               AND L_TAccCode = :A)sql"_s,
                        {{u"T"_s, m_issueTmp}, {u"K"_s, QString(kind)}, {u"A"_s, account.trimmed()}})
                .toLongLong() > 0) {
        tell(u"کد حساب مورد نظر قبلا انتخاب شده است"_s);
        return true;
    }
    return false;
}

// Refuses a repeated wage or overhead account before calling the server. The lists are reloaded
// whatever the answer, but true needs both a completed call and the server's done code.
bool TFProductionTO_NE::AddCostLine(QChar kind, const QString& account, Currency price, const QString& desc)
{
    if (costAccountTaken(kind, account))
        return false;
    const CallOutcome r = RunServerCall({kEditorForm,
                                         u"N_TmpManf_LinkAcc;1"_s,
                                         {{u"TmpManfR_Id"_s, m_issueTmp},
                                          {u"L_TAccCode"_s, account.trimmed()},
                                          {u"L_Price"_s, QVariant::fromValue(price)},
                                          {u"L_Desc"_s, desc},
                                          {u"L_Kind"_s, QString(kind)}}});
    reloadLines();
    return r.succeeded() && r.returnValue() == server::stock::TmpCostLineDone;
}

// Takes the temporary line's row id, not its position in the grid.
void TFProductionTO_NE::DeleteCostLine(qint64 rowId)
{
    RunServerCall({kEditorForm, u"Del_TmpManf_LinkAcc;1"_s, {{u"RowID"_s, rowId}}});
    reloadLines();
}

// The wage or overhead grid shown; the credit accounts' page acts through its own buttons only.
QTableView* TFProductionTO_NE::currentCostGrid() const
{
    // A null answer on the materials and credit pages is what makes the key handler and the cost
    // methods ignore those pages.
    return Pages->currentIndex() == 1 ? GridWage : Pages->currentIndex() == 2 ? GridOverLoad : nullptr;
}

// A wage or overhead page: the unit estimate with its refresh above the lines.
QWidget* TFProductionTO_NE::costPage(QTableView* grid, const QString& caption, AmountEdit*& estimate,
                                     const char* name)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, page));
    // The estimate parameter is a reference to the form's own pointer, so this assignment is what
    // sets Cx_UnitWage or Cx_UnitOverload. FormInitial uses both, so both pages must be built
    // first.
    estimate = new AmountEdit(page);
    estimate->setObjectName(QString::fromLatin1(name));
    row->addWidget(estimate);
    auto* refresh = new QPushButton(u"F5"_s, page);
    refresh->setToolTip(u"بروزرساني F5"_s);
    row->addWidget(refresh);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(new QLabel(u"F4 = اصلاح    F3 = حذف    F2 = اضافه"_s, page));
    // The grid was created as a child of the dialog; it moves to the page here so that it is shown
    // and hidden with its tab.
    grid->setParent(page);
    layout->addWidget(grid, 1);
    estimate->installEventFilter(this);
    // The kind follows from comparing with GridWage, so that grid must be created before the page.
    // It is captured by value, since the button is used long after this function has returned.
    const QChar kind = grid == GridWage ? u'W' : u'O';
    connect(refresh, &QPushButton::clicked, this, [this, kind] { RefreshFromEstimate(kind); });
    return page;
}

// Spreads the amount in the estimate box over the formula's lines of that kind by their shares.
// The box is taken as it stands, without a ratio, because ChangeProductQuantity has already scaled
// it or the user has typed the amount wanted.
void TFProductionTO_NE::RefreshFromEstimate(QChar kind)
{
    const Currency unit = (kind == u'W' ? Cx_UnitWage : Cx_UnitOverload)->value();
    // Only the lines of the formula's active accounts follow the estimate; lines added by hand stay.
    const engine::ResultSet lines =
        editorYear().query(uR"sql(
        SELECT L.RowID, H.ManfF_HRatio, L.L_Desc FROM TmpManfLinkAcc L
        JOIN ManfFormulaHazine H ON H.ManfF_HAccCode = L.L_TAccCode AND H.ManfFormula_ID = :F
             AND H.ManfF_HazinehKind = L.L_Kind AND H.ManfF_AccCodeIsActive = 1
        WHERE L.ManfR_H_ID = :T AND L.L_Kind = :K)sql"_s,
                           {{u"F"_s, FormulaID}, {u"T"_s, m_issueTmp}, {u"K"_s, QString(kind)}});
    for (const engine::Row& l : lines.rows)
        RunServerCall(
            {kEditorForm,
             u"Up_TmpManf_LinkAcc;1"_s,
             {{u"RowID"_s, l[0]},
              {u"L_Price"_s, QVariant::fromValue(stock::production::formulaCostLine(l[1].toDouble(), unit))},
              {u"L_Desc"_s, l[2]}}});
    reloadLines();
}

// Asks for a new product quantity and passes it on; cancelling leaves the document untouched. Both
// input boxes start at a minimum of 1.
void TFProductionTO_NE::askQuantity()
{
    if (L_KCode->text().isEmpty())
        return;
    double value = Cx_PNum->value();
    bool ok = false;
    if (m_productPointFlag) {
        ok = InputRealBox(font(), windowTitle(), u"مقدار را وارد نمائيد"_s, value, 2, 1,
                          1.7976931348623157e308, value);
    } else {
        // The item takes whole numbers only, so a fraction is cut off before it is offered: 12.75
        // appears as 12.
        int whole = int(value);
        ok = InputIntegerBox(font(), windowTitle(), u"مقدار را وارد نمائيد"_s, whole, 1, 2147483647, whole);
        value = whole;
    }
    if (ok)
        ChangeProductQuantity(value);
}

// The amount and description of a wage or overhead line through the shared input dialog; false on cancel.
bool TFProductionTO_NE::askCostLine(QChar kind, bool editing, Currency& price, QString& desc)
{
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"ورود اطلاعات هزينه انتخاب شده"_s);
    Tb_DataOfFormula& page = form.selectPage<Tb_DataOfFormula>();
    page.showEditLine();
    page.Rz_FHazine->hide();
    page.Label56->setText(kind == u'W' ? u"هزينه دستمزد :"_s
                                       : (editing ? u"هزينه سريار :"_s : u"هزينه سربار :"_s));
    // The dialog starts from the caller's values and writes them back only when accepted, so after
    // a cancel price and desc are as they were.
    page.Cx_HPrice->setValue(price);
    page.Cx_FDesc->setText(desc);
    if (form.showModal() != MrShareAccept)
        return false;
    price = page.Cx_HPrice->value();
    desc = page.Cx_FDesc->text().trimmed();
    return true;
}

// Adds a wage or overhead line by hand: heading from the settings, account from the picker, amount
// from the dialog, then AddCostLine. Giving up at any step leaves the document unchanged.
void TFProductionTO_NE::addHandCost(QChar kind)
{
    // Wage comes from the accounts under the personnel-salary heading, overhead from those filed under the
    // expense heading's parent.
    AccountPickRequest request;
    request.owner = this;
    request.view = AccountPickView::Tree;
    request.lockView = true;
    const QString heading = editorYear()
                                .scalar(kind == u'W' ? uR"sql(SELECT Acc_HoghoghPersonnel FROM AutoCode)sql"_s
                                                     : uR"sql(SELECT A.P_Code FROM AutoCode C
                                          JOIN Accounting_Code A ON A.Acc_Code = C.Acc_Hazine)sql"_s)
                                .toString()
                                .trimmed();
    // Without a heading in the settings the picker would have nothing to limit its choice, so the
    // user is told which setting is missing.
    if (heading.isEmpty()) {
        tell(kind == u'W' ? u"سرفصل حساب حقوق پرسنل در تنظيمات تعريف نشده است."_s
                          : u"سرفصل حساب هزينه ها در تنظيمات تعريف نشده است."_s);
        return;
    }
    // The two kinds limit the picker differently: wage passes the heading as the parent code,
    // overhead passes it as a prefix of the parent.
    if (kind == u'W')
        request.parentCode = heading;
    else
        request.parentPrefix = heading;
    const AccountPickAnswer picked = PickAccount(request);
    // The duplicate test runs before the amount is asked, so the user does not fill in a dialog
    // for an account that would be refused. AddCostLine tests again for callers that come to it
    // directly.
    if (!picked.chosen || picked.accCode.isEmpty() || costAccountTaken(kind, picked.accCode))
        return;
    Currency price;
    QString desc;
    if (!askCostLine(kind, false, price, desc))
        return;
    AddCostLine(kind, picked.accCode, price, desc);
}

// Edits the current wage or overhead line; on the other pages there is no cost grid and it returns
// at once.
void TFProductionTO_NE::editCurrentCost()
{
    QTableView* grid = currentCostGrid();
    auto* rows = grid ? static_cast<gridkit::ReportRows*>(grid->model()) : nullptr;
    if (!rows)
        return;
    const int row = currentRow(grid);
    if (rows->rowCount() == 0 || row < 0) {
        tell(grid == GridWage ? u"هيچ دستمزدي وجود ندارد."_s : u"هيچ سرباري وجود ندارد."_s);
        return;
    }
    const QChar kind = grid == GridWage ? u'W' : u'O';
    // The row id is read before the dialog opens, because the reload afterwards can change the
    // line's position in the grid.
    const qint64 rowId = rows->value(row, u"RowID"_s).toLongLong();
    Currency price = Currency::fromRaw(rows->value(row, u"L_Price"_s).toLongLong());
    QString desc = rows->value(row, u"L_Desc"_s).toString().trimmed();
    if (askCostLine(kind, true, price, desc)) {
        // The list is read again after the dialog, and the line is looked up by its id. If it has
        // gone in the meantime the user is told and no update is sent.
        reloadLines();
        bool present = false;
        for (int i = 0; i < rows->rowCount(); ++i)
            present = present || rows->value(i, u"RowID"_s).toLongLong() == rowId;
        if (!present) {
            tell(u"اطلاعات هزينه مورد نظر در جدول موجود نمي باشد"_s);
        } else {
            RunServerCall(
                {kEditorForm,
                 u"Up_TmpManf_LinkAcc;1"_s,
                 {{u"RowID"_s, rowId}, {u"L_Price"_s, QVariant::fromValue(price)}, {u"L_Desc"_s, desc}}});
            reloadLines();
            tell(u"اصلاح با موفقيت انجام شد."_s);
        }
    }
    RecalcProductionTotals();
}

// Deletes the current line after a confirmation. An empty list gives a message, a list without a
// current row does nothing.
void TFProductionTO_NE::deleteCurrentCost()
{
    QTableView* grid = currentCostGrid();
    auto* rows = grid ? static_cast<gridkit::ReportRows*>(grid->model()) : nullptr;
    const int row = currentRow(grid);
    if (!rows || rows->rowCount() == 0) {
        if (grid)
            tell(grid == GridWage    ? u"هيچ دستمزدي وجود ندارد."_s
                 : grid == GridOther ? u"هيچ حسابي وجود ندارد."_s
                                     : u"هيچ سرباري وجود ندارد."_s);
        return;
    }
    if (row < 0)
        return;
    // Any answer but yes, closing the box included, keeps the line.
    if (AskMessage(grid == GridWage ? u"مطمئن به حذف اين دستمزد از ليست هستيد؟"_s
                   : grid == GridOther ? u"مطمئن به حذف اين حساب از ليست هستيد؟"_s
                                       : u"مطمئن به حذف اين سربار از ليست هستيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    DeleteCostLine(rows->value(row, u"RowID"_s).toLongLong());
    tell(grid == GridOther ? u"حساب مورد نظر از ليست حذف گرديد."_s : u"هزينه مورد نظر از ليست حذف گرديد."_s);
}

// Returns the first reason against saving, or an empty string when there is none. It writes
// nothing, but moves the focus to a wrong date or number. Materials are judged by the loaded list,
// so reloadLines must have followed the last change.
QString TFProductionTO_NE::CheckProductionHeader()
{
    if (!IsValidSolarDate(EDTarikh->text())) {
        EDTarikh->setFocus();
        return u"يک تاريخ منطقي وارد تماييد"_s;
    }
    // The order date is optional: a blank one passes, while a partly filled or impossible one is
    // refused.
    if (!OrderDate->text().remove(u'/').trimmed().isEmpty() && !IsValidSolarDate(OrderDate->text())) {
        OrderDate->setFocus();
        return u"يک تاريخ منطقي وارد تماييد"_s;
    }
    if (Cx_NuTolid->text().trimmed().toLongLong() <= 0) {
        Cx_NuTolid->setFocus();
        return u"شماره توليد نمي توان كوچكتر و يا برابر صفر باشد."_s;
    }
    if (!(Cx_PNum->value() > 0))
        return u"تعداد توليد محصول را وارد نمائيد."_s;
    if (Co_Anbar->currentIndex() < 0)
        return u"انبار محصول را انتخاب نمائيد."_s;
    if (Materials->rowCount() == 0)
        return u"هيچ مواد مصرفي براي توليد انتخاب نشده است."_s;
    // The warehouse code is tested, not the name on screen, because the name comes from a left
    // join and may be missing for another reason. One line without a code is enough to refuse.
    for (int i = 0; i < Materials->rowCount(); ++i)
        if (Materials->value(i, u"A_Code"_s).toString().trimmed().isEmpty())
            return u"انبار يک يا برخي از مواد مصرفي انتخاب نشده است."_s;
    // Label3 holds the client's code, which is what the correction sends as Order_Client; the name
    // beside it is for display.
    if (Label3->text().trimmed().isEmpty())
        return u"لطفاً نام سفارش دهنده محصول را انتخاب نماييد"_s;
    return {};
}

// Turns the correction procedure's answers into text. Two codes, a missing amount and a missing
// quantity, share one message, and an unlisted code gets the general failure text.
QString TFProductionTO_NE::CorrectionText(int code)
{
    using namespace server::stock;
    switch (code) {
    case ProdCorrectionNoTmpHeader:
        return u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s;
    case ProdCorrectionVoucherFinal:
        return u"سند ثبت توليد صادر شده است. امکان حذف وجود ندارد"_s;
    case ProdCorrectionNothing:
        return u"هيچ موردي براي صدور وجود ندارد."_s;
    case ProdCorrectionNoFormula:
        return u"توليد انتخاب شده جهت اصلاح مربوط به اطلاعات قبل است و فرمول مربوطه مشخص نيست"_s;
    case ProdCorrectionModelMismatch:
        return u"کالاهاي آماده جهت توليد با طرح هاي انتخاب شده اند مطابقت ندارند"_s;
    case ProdCorrectionModelShort:
        return u"با اصلاح اين توليد موجودي بعضي از طرح ها منفي مي گردد"_s;
    case ProdCorrectionColorShort:
        return u"با اصلاح اين توليد موجودي بعضي از رنگ ها منفي مي گردد"_s;
    case ProdCorrectionNoAmount:
    case ProdCorrectionNoQuantity:
        return u"کالايي وجود دارد که مبلغ يا مقدار آن تعيين نشده است."_s;
    case ProdCorrectionExpiryShort:
        return u"با اصلاح اين توليد موجودي بعضي از تاريخ انقضاهامنفي مي گردد"_s;
    case ProdCorrectionExpiryMismatch:
        return u"کالاهاي آماده جهت توليد باتاريخ انقضاهاي انتخاب شده اند مطابقت ندارند"_s;
    case ProdCorrectionSerialShort:
        return u"با اصلاح اين توليد موجودي بعضي از سريال ها منفي مي گردد"_s;
    case ProdCorrectionSerialMismatch:
        return u"کالاهاي آماده جهت توليد با سريال هاي انتخاب شده اند مطابقت ندارند"_s;
    case ProdCorrectionMaterialsShort:
        return u"با اصلاح اين توليد موجودي بعضي از مواد اوليه منفي مي گردد."_s;
    case ProdCorrectionProductShort:
        return u"با اصلاح اين توليد موجودي محصول منفي مي گردد"_s;
    case ProdCorrectionNoDocument:
        return u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s;
    case ProdCorrectionBadDate:
        return u"يک تاريخ منطقي وارد تماييد"_s;
    case ProdCorrectionBadOrder:
        return u"لطفاً نام سفارش دهنده محصول را انتخاب نماييد"_s;
    case ProdCorrectionBadCostLine:
        return u"حساب يا مبلغ يکي از هزينه ها معتبر نيست."_s;
    case ProdCorrectionNoAccounts:
        return u"حساب هاي توليد در تنظيمات سيستم مشخص نشده است."_s;
    case ProdCorrectionVoucherMissing:
        return u"سند حسابداري مورد نظر وجود ندارد و يا سال مالي بسته شده است."_s;
    case ProdCorrectionBadConversion:
        return u"تعداد کالاهاي جزء انتخاب شده با تعداد دکالاي اصلي تطابق ندارد"_s;
    default:
        return u"عمل توليد با بروز خطا مواجه شد"_s;
    }
}

// Sends the header and the two working-copy ids to the server, with the voucher number the caller
// chose. The date is converted without a test of its own, so CheckProductionHeader must have
// passed first. False leaves the form open on the same copy.
bool TFProductionTO_NE::SaveProductionCorrection(qint64 voucher)
{
    // An order date left blank is sent as null and not as the mask's bare slashes; a blank order
    // number is likewise sent as null, not 0.
    const QString orderDate =
        OrderDate->text().remove(u'/').trimmed().isEmpty() ? QString() : OrderDate->text();
    const CallOutcome r =
        RunServerCall({kEditorForm,
                       u"Correction_TabdileKala;1"_s,
                       {{u"Sg_NuSanad"_s, voucher},
                        {u"Manf_Date"_s, SolarStrToDate(EDTarikh->text())},
                        {u"TmpId_Manf_H"_s, m_issueTmp},
                        {u"TmpId_Manf_R"_s, m_receiptTmp},
                        {u"Nu_ManF"_s, Cx_NuTolid->text().trimmed().toLongLong()},
                        {u"ManF_Desc"_s, Cx_Note->text()},
                        {u"Order_Num"_s, OrderNum->text().trimmed().isEmpty()
                                             ? QVariant()
                                             : QVariant(OrderNum->text().trimmed().toLongLong())},
                        {u"Order_Client"_s, Label3->text().trimmed()},
                        {u"Order_FDate"_s, orderDate.isEmpty() ? QVariant() : QVariant(orderDate)},
                        {u"Order_Note"_s, OrderDesc->text()}}});
    if (r.abandoned)
        return false;
    if (r.failed()) {
        tell(r.text);
        return false;
    }
    // Only the success answer is a success: every refusal keeps the editor and its copy as they are.
    if (r.returnValue() != server::stock::ProdCorrectionApplied) {
        tell(CorrectionText(r.returnValue()));
        return false;
    }
    // The activity is logged only once the server has applied the correction, and only if the data
    // module exists.
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2, u" عملیات تولید "_s, Cx_NuTolid->text());
    tell(u"عمليات اصلاح با موفقيت انجام شد."_s);
    return true;
}

// The correction call carries no product quantity or warehouse, just the ids of the copies, so
// both must be written to the product line before it. Only the working copy is touched, so a
// refusal by the check below leaves the stored document as it was.
void TFProductionTO_NE::PlainSave()
{
    // The product line from the header: its warehouse and quantity (the server values it).
    editorYear().exec(
        uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, A_Code = :A WHERE Id = :T AND RowID = :R)sql"_s,
        {{u"Q"_s, Cx_PNum->value()},
         {u"A"_s, Co_Anbar->currentData().toString()},
         {u"T"_s, m_receiptTmp},
         {u"R"_s, m_productRow}});
    if (const QString refusal = CheckProductionHeader(); !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    // The dialog closes with Accepted on success alone; this is the result that the registered
    // operation reports as true.
    if (SaveProductionCorrection(NuSanad))
        accept();
}

// Offers the document's own voucher number and accepts any whole number from 0 up. Cancelling
// saves nothing. After a success the form stays open and takes a new working copy.
void TFProductionTO_NE::SaveIntoChosenVoucher()
{
    int voucher = int(NuSanad);
    if (!InputIntegerBox(font(), u"انتخاب شماره سند"_s, u"شماره سند :"_s, voucher, 0, 2147483647, voucher))
        return;
    if (const QString refusal = CheckProductionHeader(); !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    if (SaveProductionCorrection(voucher))
        FormInitial(); // the document as it now stands
}

// Saves with voucher number 0 without asking, then stays open on a new copy as the chosen-voucher
// path does.
void TFProductionTO_NE::SaveIntoVoucherZero()
{
    if (const QString refusal = CheckProductionHeader(); !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    if (SaveProductionCorrection(0))
        FormInitial();
}

// Handles the form's shortcuts in order and returns after the first match. F2, F3 and F4 mean
// different things by page: materials on the first tab, cost lines on the wage and overhead tabs.
void TFProductionTO_NE::keyPressEvent(QKeyEvent* event)
{
    // Keys from the numeric pad carry an extra modifier; removing it lets them match the same
    // shortcuts.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool inText = qobject_cast<QLineEdit*>(focusWidget()) != nullptr;
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_S) {
        PlainSave();
        return;
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_P) {
        SaveIntoVoucherZero();
        return;
    }
    // Shift+P types a "P" in a text box; elsewhere it chooses the voucher.
    if (mods == Qt::ShiftModifier && event->key() == Qt::Key_P && !inText) {
        SaveIntoChosenVoucher();
        return;
    }
    if (mods == Qt::ControlModifier && event->key() >= Qt::Key_1 && event->key() <= Qt::Key_4) {
        // The tab index is the distance from the key 1, so Ctrl+3 gives 2, the overhead page.
        Pages->setCurrentIndex(event->key() - Qt::Key_1);
        return;
    }
    const bool onMaterials = Pages->currentIndex() == 0;
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F2 && onMaterials) {
        AddMaterial();
        return;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F3 && onMaterials) {
        DeleteMaterial();
        return;
    }
    if (mods == Qt::ShiftModifier && onMaterials &&
        (event->key() == Qt::Key_F6 || event->key() == Qt::Key_F7 || event->key() == Qt::Key_F8)) {
        // The three keys follow one another, so the difference is the variant number: F6 gives 0,
        // F7 gives 1 and F8 gives 2.
        ShowMaterialVariants(event->key() - Qt::Key_F6);
        return;
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_F2 && onMaterials) {
        cxLookupAnbar->setFocus();
        cxLookupAnbar->showPopup();
        return;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F4 && onMaterials) {
        EditMaterial();
        return;
    }
    // On the credit page currentCostGrid() is null, so the key falls through to the base class.
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F2 && currentCostGrid()) {
        addHandCost(currentCostGrid() == GridWage ? u'W' : u'O');
        return;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F4 && currentCostGrid()) {
        editCurrentCost();
        return;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F3 && currentCostGrid()) {
        deleteCurrentCost();
        return;
    }
    // The modifiers are not tested, because many keyboard layouts need Shift to produce a plus.
    // The focus must be on the quantity box, so a plus elsewhere is left alone.
    if (event->key() == Qt::Key_Plus && focusWidget() == Cx_PNum) {
        askQuantity();
        return;
    }
    // Unhandled keys must reach QDialog, which among other things closes the form on Esc.
    QDialog::keyPressEvent(event);
}

// Registers the form class and an operation under the same name. The operation opens the editor on
// one document, so callers need just the name and a number.
void registerProductionEditor()
{
    RegisterFormClass(kEditorForm, [](QWidget* owner) -> QWidget* { return new TFProductionTO_NE(owner); });
    // The list opens a document by its number: true when it was corrected.
    RegisterFormOperation(kEditorForm, [](const QVariantList& args) -> QVariant {
        // A missing argument reads as 0; if no document has that number the answer is false and no
        // window opens.
        const qint64 number = args.value(0).toLongLong();
        const engine::ResultSet doc =
            editorYear().query(uR"sql(SELECT Manf_ShDate, Formula_ID FROM ManFKala WHERE Nu_ManF = :N)sql"_s,
                               {{u"N"_s, number}});
        if (doc.isEmpty())
            return false;
        TFProductionTO_NE form(QApplication::activeWindow());
        // FormInitial reads the number from this box and uses FormulaID in its queries, so these
        // assignments come before it. The date is set here too, and LoadOrder then leaves it as it
        // is.
        form.Cx_NuTolid->setText(QString::number(number));
        form.EDTarikh->setText(doc.rows[0][0].toString().trimmed());
        form.FormulaID = doc.rows[0][1].toLongLong();
        if (!form.FormInitial())
            return false;
        form.LoadOrder(number);
        // The form lives on the stack for the length of the modal run, and Accepted comes from
        // PlainSave's accept().
        return ModalRunner::exec(form) == QDialog::Accepted;
    });
}

} // namespace stock
