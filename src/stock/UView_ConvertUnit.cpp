/*
 * Lists production and conversion documents and shows the order, products, materials, costs and
 * linked accounts of the current one, with commands to delete, edit and print it. RefreshDocuments
 * reads the list into m_allDocuments, applyFilter copies the matching rows to the Documents model,
 * and the change of current row drives documentChanged and then productChanged. FormType sets the
 * wording, the visible tabs and whether account lines are queried, so it must be set before
 * FormInit, which also makes the first load. A successful delete or edit reloads the list.
 * registerProductionList lets other forms open it by name.
 */
#include "UView_ConvertUnit.h"

#include "StockCommon.h"
#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "server/stock/ProductionDocuments.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using Kind = gridkit::ReportRows::Kind;

namespace stock
{

namespace
{

// Sent with the server call as the form's name. The widget's object name has no leading T, and
// that shorter name is what the MDI host is searched for.
const QString kListForm = u"TFView_ConvertUnit"_s;

// Asks for the active year's connection at each use, so no reference is kept that could outlast a
// change of year.
engine::Connection& listYear()
{
    return ActiveYearConnection().engineConnection();
}

QString amount(const QVariant& tenThousandths)
{
    return gridkit::ReportRows::wholeAmountText(tenThousandths);
}

} // namespace

// Builds the models first, then the views on them, and connects the signals last. No data is read
// here: the caller still has to set FormType and call FormInit.
TFView_ConvertUnit::TFView_ConvertUnit(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"FView_ConvertUnit"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window deletes it, so instances must be created with new and a pointer to one
    // must not be used after it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 640);

    Documents = new gridkit::ReportRows({{u"Nu_ManF"_s, u"شماره"_s, Kind::Integer},
                                         {u"Manf_ShDate"_s, u"تاريخ"_s, Kind::Text},
                                         {u"F_Kind"_s, u"نوع تغييرات"_s, Kind::Text},
                                         {u"ManF_Desc"_s, u"توضيح"_s, Kind::Text}},
                                        this);
    Products = new gridkit::ReportRows({{u"K_Qty1"_s, u"تعداد"_s, Kind::Quantity},
                                        {u"K_Name1"_s, u"نام کالا"_s, Kind::Text},
                                        {u"A_Name"_s, u"نام انبار"_s, Kind::Text},
                                        {u"Nu_Resid"_s, u"ش.رسيد"_s, Kind::Integer},
                                        {u"M_Num"_s, u"ش.سند"_s, Kind::Integer}},
                                       this);
    Materials = new gridkit::ReportRows({{u"K_Qty1"_s, u"تعداد"_s, Kind::Quantity},
                                         {u"K_Name1"_s, u"نام کالا"_s, Kind::Text},
                                         {u"A_Name"_s, u"نام انبار"_s, Kind::Text},
                                         {u"Nu_Havaleh"_s, u"ش.حواله"_s, Kind::Integer},
                                         {u"M_Num"_s, u"ش.سند"_s, Kind::Integer}},
                                        this);
    // Costs and Credits share one column list because documentChanged fills both from the same
    // SELECT, differing only in the L_Kind condition.
    const QVector<gridkit::ReportRows::Column> lines{{u"L_Desc"_s, u"شرح"_s, Kind::Text},
                                                     {u"M_Num"_s, u"ش.سند"_s, Kind::Integer},
                                                     {u"L_Price"_s, u"مبلغ"_s, Kind::Money},
                                                     {u"Acc_Name"_s, u"نام حساب"_s, Kind::Text},
                                                     {u"L_TAccCode"_s, u"کد حساب"_s, Kind::Code}};
    Costs = new gridkit::ReportRows(lines, this);
    Credits = new gridkit::ReportRows(lines, this);

    auto* root = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(u"محصول :"_s, this));
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(u"EdFilter"_s);
    filterRow->addWidget(EdFilter, 1);
    root->addLayout(filterRow);

    auto* body = new QHBoxLayout;
    ViewDocs = readOnlyRowsView(this, u"ViewDocs"_s, Documents);
    body->addWidget(ViewDocs, 2);

    auto* right = new QVBoxLayout;
    auto* order = new QGridLayout;
    // The label pointer is taken by reference, so the call both creates the label and stores it in
    // the member passed in.
    const auto field = [this, order](int row, const QString& caption, QLabel*& label, const char* name) {
        order->addWidget(new QLabel(caption, this), row, 0);
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        order->addWidget(label, row, 1);
    };
    field(0, u"شماره سفارش :"_s, LbOrderNum, "LbOrderNum");
    field(1, u"تـــاريخ سفارش :"_s, LbOrderDate, "LbOrderDate");
    field(2, u"سفارش دهنده :"_s, LbOrderClient, "LbOrderClient");
    field(3, u"شرح سفارش : "_s, LbOrderNote, "LbOrderNote");
    right->addLayout(order);
    LbRightPanel = new QLabel(this);
    LbRightPanel->setObjectName(u"LbRightPanel"_s);
    right->addWidget(LbRightPanel);
    right->addWidget(new QLabel(u"مشخصات محصول توليد شده"_s, this));
    ViewProducts = readOnlyRowsView(this, u"ViewProducts"_s, Products);
    right->addWidget(ViewProducts, 1);
    auto* costs = new QGridLayout;
    const auto cost = [this, costs](int row, const QString& caption, QLabel*& label, const char* name) {
        costs->addWidget(new QLabel(caption, this), row, 0);
        label = new QLabel(u"0"_s, this);
        label->setObjectName(QString::fromLatin1(name));
        costs->addWidget(label, row, 1);
    };
    cost(0, u"بهاي تــمام شده تمــام محصولات:"_s, LbTotalCost, "LbTotalCost");
    cost(1, u"بهاي تــمام شده هر واحد محصول:"_s, LbUnitCost, "LbUnitCost");
    cost(2, u"هزينه مواد :"_s, LbMaterialsCost, "LbMaterialsCost");
    cost(3, u"هزينه توليد :"_s, LbProductionCost, "LbProductionCost");
    cost(4, u"حسابهاي مرتبط :"_s, LbCreditAccounts, "LbCreditAccounts");
    right->addLayout(costs);
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    ViewMaterials = readOnlyRowsView(Pages, u"ViewMaterials"_s, Materials);
    ViewCosts = readOnlyRowsView(Pages, u"ViewCosts"_s, Costs);
    ViewCredits = readOnlyRowsView(Pages, u"ViewCredits"_s, Credits);
    Pages->addTab(ViewMaterials, u"كالاهاي مصرفي"_s);
    Pages->addTab(ViewCosts, u"هزينه هاي توليد"_s);
    Pages->addTab(ViewCredits, u"ساير حساب ها"_s);
    right->addWidget(Pages, 1);
    body->addLayout(right, 3);
    root->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    BtnDelete = new QPushButton(this);
    BtnDelete->setObjectName(u"BtnDelete"_s);
    BtnEdit = new QPushButton(u"اصلاح تبديل کالا  F4"_s, this);
    BtnEdit->setObjectName(u"BtnEdit"_s);
    BtnPrint = new QPushButton(u"چاپ سريال   Ctrl+P"_s, this);
    BtnPrint->setObjectName(u"BtnPrint"_s);
    auto* back = new QPushButton(u"بازگشت  Esc"_s, this);
    for (QPushButton* b : {BtnDelete, BtnEdit, BtnPrint, back})
        buttons->addWidget(b);
    buttons->addStretch();
    root->addLayout(buttons);

    connect(BtnDelete, &QPushButton::clicked, this, &TFView_ConvertUnit::DeleteDocument);
    connect(BtnEdit, &QPushButton::clicked, this, &TFView_ConvertUnit::EditDocument);
    connect(BtnPrint, &QPushButton::clicked, this, &TFView_ConvertUnit::PrintDocument);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(EdFilter, &QLineEdit::textChanged, this, &TFView_ConvertUnit::applyFilter);
    // The selection model belongs to the view's present model. Both views already have theirs
    // here; giving a view another model later would replace the selection model and lose this
    // connection.
    connect(ViewDocs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFView_ConvertUnit::documentChanged);
    connect(ViewProducts->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFView_ConvertUnit::productChanged);
    gridkit::applyCurrentGridStyle(*this);
}

// Applies what depends on FormType and then loads the list. For conversions tabs 1 and 2 are
// hidden, and so is the tab bar, since only the materials page is left to choose.
void TFView_ConvertUnit::FormInit()
{
    const bool production = FormType == FT_Tolid;
    setWindowTitle(production ? u"مشاهده و حذف اسناد توليد كالا"_s : u"مشاهده و حذف اسناد تبديل كالا"_s);
    BtnDelete->setText((production ? u"حذف توليد كالا"_s : u"حذف تبديل كالا"_s) + u"  F3"_s);
    LbRightPanel->setText(production ? u"اجزاي توليد"_s : u"كالاي كسر شده"_s);
    Pages->setTabVisible(1, production);
    Pages->setTabVisible(2, production);
    Pages->tabBar()->setVisible(production);
    // Without the right the cost figures show masked.
    for (QLabel* l : {LbTotalCost, LbUnitCost})
        l->setProperty("masked", !CurrentAccess.ViewBahaInProduction);
    RefreshDocuments();
}

QString TFView_ConvertUnit::kindWord() const
{
    return FormType == FT_Tolid ? u" توليد "_s : u" تبديل "_s;
}

// Remembers the current document by its number and not by its row, because rows can shift when the
// list is read again. 0 stands for no current document. If the number has gone, as after a delete,
// the first row chosen by applyFilter stays current.
void TFView_ConvertUnit::RefreshDocuments()
{
    const qint64 current =
        currentDocument() >= 0 ? Documents->value(currentDocument(), u"Nu_ManF"_s).toLongLong() : 0;
    m_allDocuments = server::stock::productionDocuments(listYear());
    applyFilter();
    if (current != 0)
        LocateDocument(current);
}

// Rebuilds the visible rows from m_allDocuments without asking the server, so it can run on each
// keystroke. Rows match when K_Name1 contains the trimmed text in either case; blank text keeps
// all of them. The full column list is copied because documentChanged reads fields that the grid
// does not display, such as Id_ManF and Order_Num.
void TFView_ConvertUnit::applyFilter()
{
    const QString text = EdFilter->text().trimmed();
    engine::ResultSet shown;
    shown.columns = m_allDocuments.columns;
    const int name = m_allDocuments.columnIndex(u"K_Name1"_s);
    for (const engine::Row& r : m_allDocuments.rows)
        if (text.isEmpty() || r.value(name).toString().contains(text, Qt::CaseInsensitive))
            shown.rows << r;
    Documents->setRows(shown);
    // Selecting the first row raises currentRowChanged, which fills the details. An empty list has
    // no row to select, so documentChanged is called directly to clear what the previous document
    // left.
    if (Documents->rowCount() > 0)
        ViewDocs->setCurrentIndex(Documents->index(0, 0));
    else
        documentChanged();
}

// Gives the row in the filtered list, not in m_allDocuments, or -1 when there is none. Callers
// must test for -1 before reading a value.
int TFView_ConvertUnit::currentDocument() const
{
    const QModelIndex i = ViewDocs->currentIndex();
    return i.isValid() && i.row() < Documents->rowCount() ? i.row() : -1;
}

// Searches only the rows that pass the present filter. When the number is not among them it
// returns false and leaves the selection as it was.
bool TFView_ConvertUnit::LocateDocument(qint64 number)
{
    for (int i = 0; i < Documents->rowCount(); ++i)
        if (Documents->value(i, u"Nu_ManF"_s).toLongLong() == number) {
            ViewDocs->setCurrentIndex(Documents->index(i, 0));
            return true;
        }
    return false;
}

// Reloads everything that depends on the current document. Without one the id becomes -1 and the
// same queries run with it, so the empty case needs no separate path for the grids.
void TFView_ConvertUnit::documentChanged()
{
    const int row = currentDocument();
    const engine::Params id{{u"Id"_s, row >= 0 ? Documents->value(row, u"Id_ManF"_s) : QVariant(qint64(-1))}};
    LbOrderNum->setText(row >= 0 ? Documents->value(row, u"Order_Num"_s).toString() : QString());
    LbOrderDate->setText(row >= 0 ? Documents->value(row, u"Order_FDate"_s).toString() : QString());
    LbOrderClient->setText(row >= 0 ? Documents->value(row, u"Acc_Name"_s).toString() : QString());
    LbOrderNote->setText(row >= 0 ? Documents->value(row, u"Order_Note"_s).toString() : QString());
    Products->setRows(server::stock::productionProducts(listYear(), id.value(u"Id"_s).toLongLong()));
    Materials->setRows(server::stock::productionMaterials(listYear(), id.value(u"Id"_s).toLongLong()));
    // The placeholder takes a whole condition: production costs use L_Kind IN ('O', 'W') and the
    // other accounts L_Kind = 'A'. The outer joins keep a line that has no matching account or
    // HeadS row; its M_Num then reads 0.
    const QString lines = uR"sql(
        SELECT L.L_Desc, COALESCE(V.M_Num, 0) AS M_Num, L.L_Price, TRIM(A.Acc_Name) AS Acc_Name, L.L_TAccCode
        FROM ManFLinkAcc L LEFT JOIN Accounting_Code A ON A.Acc_Code = L.L_TAccCode
        LEFT JOIN HeadS V ON V.A_Num = L.IdSanad
        WHERE L.ManFID = :Id AND L.L_Kind %1 ORDER BY L.RowID)sql"_s;
    if (FormType == FT_Tolid) {
        Costs->setRows(listYear().query(lines.arg(u"IN ('O', 'W')"_s), id));
        Credits->setRows(listYear().query(lines.arg(u"= 'A'"_s), id));
    } else {
        Costs->clear();
        Credits->clear();
    }
    // The document's costs beside its products.
    LbMaterialsCost->setText(
        amount(listYear().scalar(uR"sql(SELECT SumKalaPrice FROM H_MF_H WHERE Id_ManF = :Id)sql"_s, id)));
    // Uses the same 'O' and 'W' kinds as the Costs grid, so in production mode the label is the
    // sum of the lines shown there. SUM over no rows is null, which COALESCE turns into 0.
    LbProductionCost->setText(amount(listYear().scalar(
        uR"sql(SELECT COALESCE(SUM(L_Price), 0) FROM ManFLinkAcc WHERE ManFID = :Id AND L_Kind IN ('O', 'W'))sql"_s,
        id)));
    LbCreditAccounts->setText(amount(listYear().scalar(
        uR"sql(SELECT COALESCE(SUM(L_Price), 0) FROM ManFLinkAcc WHERE ManFID = :Id AND L_Kind = 'A')sql"_s,
        id)));
    if (Products->rowCount() > 0)
        ViewProducts->setCurrentIndex(Products->index(0, 0));
    // Called directly as well because the selection signal fires only when the current row
    // changes; running it twice just sets the same texts again.
    productChanged();
}

// Shows the total and per-unit cost of the current product, or asterisks when the user lacks
// ViewBahaInProduction. The real figure is not put into the label in that case.
void TFView_ConvertUnit::productChanged()
{
    const QModelIndex i = ViewProducts->currentIndex();
    if (!i.isValid() || i.row() >= Products->rowCount())
        return;
    const QVariant sum = Products->value(i.row(), u"Sum_Price"_s);
    const bool visible = CurrentAccess.ViewBahaInProduction;
    LbTotalCost->setText(visible ? amount(sum) : u"******"_s);
    // A row without a cost keeps the per-unit figure of the row before.
    const double qty = Products->value(i.row(), u"K_Qty1"_s).toDouble();
    // Both tests are needed: a zero quantity would divide by zero, and a zero sum marks a row
    // without a cost. The division works on the raw integer, so a raw sum of 800000 for 8 units
    // gives a raw 100000, which amount then formats.
    if (sum.toLongLong() != 0 && qty != 0)
        LbUnitCost->setText(
            visible ? amount(Currency::fromRaw(sum.toLongLong()).divided(qty, Rounding::HalfEven).raw())
                    : u"******"_s);
}

// Turns the server's refusal code into a message. k is the word from kindWord, which brings its
// own spaces on both sides to fit into the sentence. A code not listed gives an empty string, and
// DeleteDocument then shows nothing.
QString TFView_ConvertUnit::deleteRefusalText(int code, const QString& k)
{
    using namespace server::stock;
    const QString cannot = u"\r\n"_s + u"شما نمي توانيد سند"_s + k + u"كالاي مورد نظر را حذف نماييد"_s;
    switch (code) {
    case ProductionDeleteVoucherLocked:
        return u"سند حاوي حواله و رسيد "_s + k + u" کالا صادر شده است . شما قادر به حذف نيستيد."_s;
    case ProductionDeleteGoodsShort:
        return u"با حذف سند"_s + k + u" كالاي مورد نظر ، موجودي برخي از كالاي هاي شما منفي ميگردند"_s +
               cannot;
    case ProductionDeleteFailed:
        return DbOperationErrorText();
    case ProductionDeleteModelShort:
        return u"با حذف سند "_s + k + u"كالاي مورد نظر ، موجودي برخي از  طرح كالاي هاي شما منفي ميگردند"_s +
               cannot;
    case ProductionDeleteColorShort:
        return u"با حذف سند "_s + k + u"كالاي مورد نظر ، موجودي برخي از  رنگ كالاي هاي شما منفي ميگردند"_s +
               cannot;
    case ProductionDeleteExpiryShort:
        return u"با حذف سند "_s + k +
               u"كالاي مورد نظر ، موجودي برخي از تاريخ انقضاي كالاي هاي شما منفي ميگردند"_s + cannot;
    default:
        return {};
    }
}

// Checks run from cheap to final: rights, a current document, an open year, then the user's
// confirmation. The user needs the delete right both for the production list and for item
// conversion; one of them is not enough.
void TFView_ConvertUnit::DeleteDocument()
{
    if (!CurrentAccess.F_ViewProduction.contains(TypeAmaliat::FA_Del) ||
        !CurrentAccess.F_ConvertKala.contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(
            u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با "
            u"مدير برنامه تماس بگيريد"_s);
        return;
    }
    const int row = currentDocument();
    if (row < 0)
        return;
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\nشما قادر به اصلاح "
                        u"اطلاعات در اين سال مالي نمي باشيد"_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف هستيد ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The number is read before the call because RefreshDocuments later replaces the rows, while
    // the activity record still needs it.
    const qint64 number = Documents->value(row, u"Nu_ManF"_s).toLongLong();
    const CallOutcome outcome = RunServerCall({kListForm,
                                               u"del_TabdilKala;1"_s,
                                               {{u"Nu_ManF"_s, number}, {u"CHK_Ctrl"_s, true}},
                                               [](const engine::EngineError& e) {
                                                   return DbOperationErrorText() + u"\r"_s + e.nativeCode() +
                                                          u"\r"_s + e.serverMessage();
                                               }});
    // Three outcomes are told apart: an abandoned call ends silently, a failed one shows the text
    // built by the lambda above, and a completed one still carries a return code that says whether
    // the document was deleted or refused.
    if (outcome.abandoned)
        return;
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.returnValue() == server::stock::ProductionDeleted) {
        ShowInfoMessage(u"عمل حذف با موفقيت انجام شد."_s);
        RefreshDocuments();
        if (FDM1)
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), 3, u" حذف عملیات تولید "_s,
                                    QString::number(number));
        return;
    }
    if (const QString text = deleteRefusalText(outcome.returnValue(), kindWord()); !text.isEmpty())
        ShowInfoMessage(text);
}

// Needs only the edit right of the production list. The comparison below ignores case and
// surrounding spaces, so a stored "to " counts as TO.
void TFView_ConvertUnit::EditDocument()
{
    if (!CurrentAccess.F_ViewProduction.contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    const int row = currentDocument();
    if (row < 0)
        return;
    // What a sale line produced from its shortfall ("TO") is taken back whole (F3), never corrected; every
    // other document, a conversion too, opens in the editor.
    if (Documents->value(row, u"Manf_Kind"_s).toString().trimmed().compare(u"TO"_s, Qt::CaseInsensitive) ==
        0) {
        ShowInfoMessage(u"عمليات تجزيه امکان اصلاح ندارد."_s);
        return;
    }
    // The production editor decides what it opens; it answers true when the document was saved.
    bool ok = false;
    // ok reports on the call itself and the returned value on the save. The list is read again
    // only when both are true, so leaving the editor without saving costs no reload.
    const QVariant saved =
        CallFormOperation(u"TFProductionTO_NE"_s, {Documents->value(row, u"Nu_ManF"_s)}, &ok);
    if (ok && saved.toBool())
        RefreshDocuments();
}

// Loads the chosen template into the report object held by FDM1, binds its data and shows it. Does
// nothing without a current document or a report module.
void TFView_ConvertUnit::PrintDocument()
{
    const int row = currentDocument();
    if (row < 0 || !FDM1 || !FDM1->Reports)
        return;
    const QString file = FDM1->CreateSelectReport(u"ChapExp"_s);
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    // The report object is shared through FDM1, so whatever an earlier report left in it is
    // cleared before the template is loaded.
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + u"ChapExp.fr3"_s);
        return;
    }
    const QVariant id = Documents->value(row, u"Id_ManF"_s);
    rep.setVariable(u"TolidID"_s, id);
    rep.bindTable(u"Header"_s, listYear().query(uR"sql(
        SELECT Nu_ManF, Manf_ShDate, ManF_Desc, Order_Note FROM ManFKala WHERE Id_ManF = :Id)sql"_s,
                                                {{u"Id"_s, id}}));
    // Joins the goods sent to production and those received from it into one table, with Side
    // telling them apart. UNION ALL keeps two lines that agree in item, store and quantity; a
    // plain UNION would merge them and print one too few. The outer joins keep lines whose item or
    // store name is not found.
    rep.bindTable(u"Lines"_s, listYear().query(uR"sql(
        SELECT 'ارسال به توليد' AS Side, D.K_Code, K.K_Name1, A.A_Name, D.K_Qty1
        FROM H_MF_H H JOIN D_MF_H D ON D.Id_MF_H = H.Id_MF_H LEFT JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code WHERE H.Id_ManF = :Id
        UNION ALL
        SELECT 'دريافت از توليد', D.K_Code, K.K_Name1, A.A_Name, D.K_Qty1
        FROM H_MF_R R JOIN D_MF_R D ON D.Id_MF_R = R.Id_MF_R LEFT JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code WHERE R.Id_ManF = :Id)sql"_s,
                                               {{u"Id"_s, id}}));
    FDM1->ShowMyReport(false, false);
}

// Gives the buttons their shortcuts. Each handled key returns at once so that the base class does
// not process it again; F2 edits just as F4 does.
void TFView_ConvertUnit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        DeleteDocument();
        return;
    }
    if (event->key() == Qt::Key_F2 || event->key() == Qt::Key_F4) {
        EditDocument();
        return;
    }
    // Ctrl+P follows the button: while BtnPrint is hidden the shortcut does nothing either.
    if (event->key() == Qt::Key_P && event->modifiers().testFlag(Qt::ControlModifier) &&
        BtnPrint->isVisible()) {
        PrintDocument();
        return;
    }
    if (EdFilter->hasFocus() && (event->key() == Qt::Key_Delete)) {
        EdFilter->clear();
        return;
    }
    if (EdFilter->hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Down)) {
        ViewDocs->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Registers two ways in: the class entry merely constructs the form, while the operation finds or
// creates the list, moves it to a document number and shows it.
void registerProductionList()
{
    RegisterFormClass(u"TFView_ConvertUnit"_s,
                      [](QWidget* owner) -> QWidget* { return new TFView_ConvertUnit(owner); });
    // The item cards open the list on a document: an open list comes forward, else a new one.
    RegisterFormOperation(u"TFView_ConvertUnit"_s, [](const QVariantList& args) -> QVariant {
        MdiHost* host = nullptr;
        if (MdiHostHook.published()) {
            bool hosted = false;
            host = MdiHostHook.call(hosted);
        }
        TFView_ConvertUnit* list = nullptr;
        // The host is searched by the object name set in the constructor. The cast gives null for
        // a widget of another type, and a new list is then created.
        if (host)
            list = qobject_cast<TFView_ConvertUnit*>(host->find(u"FView_ConvertUnit"_s));
        if (list) {
            host->bringForward(list);
        } else {
            list = new TFView_ConvertUnit(host ? host->mainForm() : nullptr);
            // FormType has to be set before FormInit reads it. A list that was already open skips
            // this branch and keeps its own type and filter.
            list->FormType = TFView_ConvertUnit::FT_Tolid;
            if (host)
                host->add(list);
            list->FormInit();
        }
        // Runs after FormInit, since a new list has no rows before that. Without an argument
        // value(0) is an invalid variant, which converts to 0.
        list->LocateDocument(args.value(0).toLongLong());
        if (host)
            host->show(list);
        else
            list->show();
        // True means the list was shown; it does not tell whether the document was found.
        return QVariant(true);
    });
}

} // namespace stock
