/*
 * Shows the reports of one cashier shift, one at a time on stacked pages: sales, returns, cash
 * receipts, term receipts and unsettled invoices. ShiftId, ChCode and ChrCode limit the data and
 * pass through filters() into the statements; ShowPage() picks the page and FormInit() then loads
 * it. Sales and returns have an invoice view and a goods view over the same filter. On the cash
 * page a receipt can be marked or moved to another cash account, after which the rows are read
 * again from the server. Printing and export follow the page and view on screen.
 */
#include "UPosReps.h"

#include "PosGrids.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridFooter.h"
#include "core/ui/PickerRows.h"
#include "server/pos/ShiftClosing.h"

#include <QButtonGroup>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using gridkit::PickerRows;

namespace posreps
{

const QString kPosRepsForm = u"FPosReps"_s;
constexpr PickerRows::Kind kRepsMoney = PickerRows::Kind::Money;

// The filters every statement starts with: NULL is every station or cashier; codes compared as stored.
const QString kSaleFilter = uR"sql(H.PSh_ID = :S AND (CAST(:Ch AS VARCHAR(10)) IS NULL OR H.Cash_Code = :Ch)
    AND (CAST(:Chr AS VARCHAR(10)) IS NULL OR H.Cashier_Code = :Chr))sql"_s;
// The same three parameters as the sales filter, tested against the columns of the refund row, so
// filters() serves both.
const QString kRefundFilter =
    uR"sql(V.PSh_ID = :S AND (CAST(:Ch AS VARCHAR(10)) IS NULL OR V.PBV_Cash_Code = :Ch)
    AND (CAST(:Chr AS VARCHAR(10)) IS NULL OR V.PBV_Cashier_Code = :Chr))sql"_s;

// The line total is gross plus tax less the line's own discount (Sum_Takhfif: the per-unit discount times
// the quantity), so the column of discounts adds up to what the totals take off.
const QString kSalesByGoods = uR"sql(
    SELECT H.R_Nu, H.R_NuOnDAte, H.R_FDate, D.A_Code, D.K_Code, K.K_Name1, D.K_Qty1, D.K_Qty2, D.Price_Tillery,
        D.Sum_Takhfif AS Price_Takhfif, D.Tax, D.Sum_Price + D.Tax - D.Sum_Takhfif AS Tot_Price
    FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R LEFT JOIN KalaId K ON K.K_Code = D.K_Code
    WHERE %1 ORDER BY H.R_Nu, D.RowID)sql"_s.arg(kSaleFilter);
// The total is goods less both discounts, plus tax and additions, less deductions: 100 goods, 5
// and 3 discount, 9 tax, 2 added and 1 deducted give 102. Takhfif shows the two discounts as one
// figure, here 8.
const QString kSalesByInvoice = uR"sql(
    SELECT H.R_NuOnDAte, H.R_Nu, H.R_FDate, TRIM(A.Acc_Name) AS Taraf, H.SumPrice,
        H.UnTakhfif + H.SumTakhfif AS Takhfif, H.Sum_Tax, H.Tot_Af, H.Tot_Ka,
        H.SumPrice - (H.UnTakhfif + H.SumTakhfif) + H.Sum_Tax + H.Tot_Af - H.Tot_Ka AS Tot_price
    FROM H_Tillery H LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Debit_AccCode
    WHERE %1 ORDER BY H.R_Nu)sql"_s.arg(kSaleFilter);
// PBV_Price belongs to the whole refund and is repeated on each goods line, so adding it up over
// this list would count a refund of three lines three times. The footer sums Sum_BFO instead.
const QString kReturnsByGoods = uR"sql(
    SELECT B.BFO_Date AS BFO_ShDate, B.NuBFO, V.PBV_Price, K.K_Name1, D.K_Qty1, D.Price_BFO, D.Sum_BFO
    FROM Pos_BVajh V JOIN H_BFO B ON B.Id_BFO = V.HBFO_Id JOIN D_BFO D ON D.Id_BFO = B.Id_BFO
    LEFT JOIN KalaId K ON K.K_Code = D.K_Code
    WHERE %1 ORDER BY B.NuBFO, D.RowID)sql"_s.arg(kRefundFilter);
// One row for each refund, with its total built by the same formula as a sales invoice.
const QString kReturnsByInvoice = uR"sql(
    SELECT B.SumTakhfif, B.SumPrice, B.UnTakhfif, B.Sum_Tax, B.BFO_Date AS BFO_ShDate, B.NuBFO, V.PBV_Price,
        V.PBV_Date, TRIM(A.Acc_Name) AS Acc_Name,
        B.SumPrice - (B.UnTakhfif + B.SumTakhfif) + B.Sum_Tax + B.Tot_Af - B.Tot_Ka AS Tot_price
    FROM Pos_BVajh V JOIN H_BFO B ON B.Id_BFO = V.HBFO_Id LEFT JOIN Accounting_Code A ON A.Acc_Code = B.Credit_AccCode
    WHERE %1 ORDER BY B.NuBFO)sql"_s.arg(kRefundFilter);
// Per cash box; :Acc NULL is every box.
const QString kCashByAccount = uR"sql(
    SELECT TRIM(A.Acc_Name) AS Name, V.PV_DtAcc, SUM(V.PV_Price) AS PV_Price,
        CAST(COUNT(*) AS VARCHAR(12)) AS PV_Desc
    FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id LEFT JOIN Accounting_Code A ON A.Acc_Code = V.PV_DtAcc
    WHERE V.PV_kind = 0 AND %1 AND (CAST(:Acc AS VARCHAR(20)) IS NULL OR V.PV_DtAcc = :Acc)
    GROUP BY V.PV_DtAcc, A.Acc_Name ORDER BY V.PV_DtAcc)sql"_s.arg(kSaleFilter);
// The conditions match those of the per-box statement, so with equal parameters the receipts add
// up to its sums. PriceText is there for the amount search, which needs plain digits.
const QString kCashReceipts = uR"sql(
    SELECT V.PV_RowID, V.PV_Desc AS PDesc, V.PV_ShDate AS ShDate, V.PV_Price AS Price, V.PV_DtAcc,
        TRIM(A.Acc_Name) AS Acc_Name, H.R_Nu, H.R_NuOnDAte, H.HR_Time, V.PV_Check,
        CAST(V.PV_Price / 10000 AS VARCHAR(30)) AS PriceText
    FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id LEFT JOIN Accounting_Code A ON A.Acc_Code = V.PV_DtAcc
    WHERE V.PV_kind = 0 AND %1 AND (CAST(:Acc AS VARCHAR(20)) IS NULL OR V.PV_DtAcc = :Acc)
    ORDER BY H.R_Nu, V.PV_RowID)sql"_s.arg(kSaleFilter);
// Takes every kind other than 0, the part the two cash statements leave out, so no receipt appears
// on both pages.
const QString kTermReceipts = uR"sql(
    SELECT V.PV_kind, V.PV_Serial, V.PV_Price, V.PV_Desc, V.PV_Jary, PDate(V.PV_Date) AS Sh_Date, V.PV_DtAcc,
        V.PV_Place
    FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
    WHERE V.PV_kind <> 0 AND %1 ORDER BY V.PV_RowID)sql"_s.arg(kSaleFilter);
// Offers the active cash accounts except the one the receipt is in now, which :Acc names.
const QString kMoveTargets = uR"sql(
    SELECT C.Cs_Alias, C.Cs_AccCode, C.Cs_RowID, TRIM(A.Acc_Name) AS Acc_Name
    FROM CashSandogh C LEFT JOIN Accounting_Code A ON A.Acc_Code = C.Cs_AccCode
    WHERE C.Cs_IsActive = 1 AND C.Cs_AccCode <> :Acc ORDER BY C.Cs_RowID)sql"_s;

// The receipt list: "مغاير شده" a check box written at once, "اصلاح وجه" a clickable caption.
class ReceiptRows : public PickerRows
{
public:
    using PickerRows::PickerRows;
    // Without a handler setData() refuses the change, so the box cannot be toggled.
    std::function<void(int row, bool checked)> onCheck;
    // At -1 neither special column matches a real one and the class acts like its base.
    int checkColumn = -1;
    int moveColumn = -1;

    // Replaces what two columns show: the check column turns PV_Check into a tick and blanks the
    // number, and the move column shows a caption in place of the row id. Other columns go to the
    // base class.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == checkColumn) {
            if (role == Qt::CheckStateRole)
                return value(index.row(), u"PV_Check"_s).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        }
        if (index.column() == moveColumn)
            return role == Qt::DisplayRole ? QVariant(u"اصلاح وجه"_s) : QVariant();
        return PickerRows::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = PickerRows::flags(index);
        if (index.column() == checkColumn)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    // Stores nothing in the model. The handler writes to the server and reloads the rows, and the
    // tick seen afterwards is the stored one. The row goes over as a number because the reload may
    // outdate the index.
    bool setData(const QModelIndex& index, const QVariant& v, int role) override
    {
        if (index.column() != checkColumn || role != Qt::CheckStateRole || !onCheck)
            return false;
        onCheck(index.row(), v.toInt() == Qt::Checked);
        return true;
    }
};

// Unsettled invoices the buyer overpaid (Mande below zero) carry the warning colours.
class DebtorRows : public PickerRows
{
public:
    using PickerRows::PickerRows;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Both colour roles are answered together so text and background stay a pair. A Mande of
        // -1 is coloured, 0 is not.
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
            value(index.row(), u"Mande"_s).toLongLong() < 0)
            return role == Qt::BackgroundRole ? QColor(0xFF, 0x4F, 0x4F) : QColor(0x80, 0x00, 0x40);
        return PickerRows::data(index, role);
    }
};

QLineEdit* readOnlyBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// Gives the grouped text for the total boxes. PrintJob() reads those boxes back, stripping the
// commas, so the two have to stay in step.
QString repsAmount(qint64 raw)
{
    return Currency::fromRaw(raw).formatGrouped();
}

// "ريال ,0.;ريال,0.-": whole rials, grouped, the sign after the number.
QString repsRialText(qint64 raw)
{
    // Division cuts towards zero: -12,340,000 raw gives -1234 and prints as 1,234 with the minus
    // behind it, while -9,999 raw gives 0 and prints without a sign.
    const qint64 rials = raw / 10000;
    const QString n = QLocale(QLocale::English).toString(rials < 0 ? -rials : rials);
    return rials < 0 ? u"ريال "_s + n + u'-' : u"ريال "_s + n;
}

// The grid must already have its footer, as the result of of() is used without a test. Columns are
// found by field name, so the order of the captions can change without touching the sums.
void addSums(QTableView* grid, PickerRows* rows, const QStringList& money)
{
    auto* footer = gridkit::GridFooter::of(*grid);
    for (const QString& f : money)
        footer->addSum(rows->columnOfField(f), gridkit::SumKind::Money);
}

QTableView* gridWithFooter(QWidget* page, QVBoxLayout* layout, const QString& name, PickerRows* rows,
                           const QStringList& sums)
{
    QTableView* grid = posgrid::makeGrid(page, name, rows);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(grid, 1);
    // Created before addSums(), which looks the footer up through the grid. The page is its parent
    // and owns it.
    layout->addWidget(new gridkit::GridFooter(*grid, page));
    addSums(grid, rows, sums);
    return grid;
}

// Needs FDM1 and its connection to be there. The function takes the shift alone, so narrowing to a
// station and cashier is left to the loops of the callers.
engine::ResultSet functionRows(const QString& name, int shift)
{
    return FDM1->MSConnection1->engineConnection().selectFunction(name, {{u"PSh_ID"_s, shift}});
}

} // namespace posreps

using namespace posreps;

// Only builds the widgets and loads no rows. The five page blocks must stay in the order of the
// Page values, since ShowPage() uses the value as the stack index.
TFPosReps::TFPosReps(QWidget* parent) : QDialog(parent)
{
    setObjectName(kPosRepsForm);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Lb_Cash = new QLabel(u"صندوق :"_s, this);
    Cx_Cash = readOnlyBox(this, u"Cx_Cash"_s);
    Lb_Cashier = new QLabel(u"صندوقدار :"_s, this);
    Cx_Cashier = readOnlyBox(this, u"Cx_Cashier"_s);
    cx_Shift = readOnlyBox(this, u"cx_Shift"_s);
    cx_Shift->setMinimumWidth(260);
    for (QWidget* w : std::initializer_list<QWidget*>{Lb_Cash, Cx_Cash, Lb_Cashier, Cx_Cashier,
                                                      new QLabel(u"شيفت :"_s, this), cx_Shift})
        head->addWidget(w);
    head->addStretch();
    layout->addLayout(head);

    Pages = new QStackedWidget(this);
    layout->addWidget(Pages, 1);
    // Hands the two radio buttons and the stack back through reference parameters. The caller must
    // then add the invoice view first and the goods view second, because the toggle switches
    // between index 0 and index 1.
    auto viewChoice = [this](QWidget* page, QVBoxLayout* l, QRadioButton*& byInvoice, QRadioButton*& byGoods,
                             QStackedWidget*& views) {
        auto* bar = new QHBoxLayout;
        byInvoice = new QRadioButton(u"نمایش بر مبنای فاکتور"_s, page);
        byGoods = new QRadioButton(u"نمایش بر مبنای کالا"_s, page);
        byInvoice->setChecked(true);
        auto* group = new QButtonGroup(page);
        group->addButton(byInvoice);
        group->addButton(byGoods);
        bar->addWidget(byInvoice);
        bar->addWidget(byGoods);
        bar->addStretch();
        l->addLayout(bar);
        views = new QStackedWidget(page);
        l->addWidget(views, 1);
        // Listening to one button is enough: the group is exclusive, so choosing the other one
        // toggles this one off and brings index 0 back.
        connect(byGoods, &QRadioButton::toggled, views,
                [views](bool on) { views->setCurrentIndex(on ? 1 : 0); });
    };
    // Adds a view at the next free index of the stack, so the order of the calls decides which
    // radio button shows it.
    auto view = [](QStackedWidget* views, const QString& name, PickerRows* rows, const QStringList& sums) {
        auto* w = new QWidget(views);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        QTableView* grid = gridWithFooter(w, l, name, rows, sums);
        views->addWidget(w);
        return grid;
    };
    // Takes the addresses of member pointers and fills them with new boxes, so the members are
    // null until their row has been built.
    auto totalsRow = [](QWidget* page, QVBoxLayout* l,
                        std::initializer_list<std::pair<const char*, QLineEdit**>> boxes) {
        auto* bar = new QHBoxLayout;
        for (auto [caption, box] : boxes) {
            bar->addWidget(new QLabel(QString::fromUtf8(caption), page));
            *box = readOnlyBox(page, QString());
            bar->addWidget(*box);
        }
        l->addLayout(bar);
    };

    // Sales.
    {
        auto* page = new QWidget(Pages);
        auto* l = new QVBoxLayout(page);
        QStackedWidget* views = nullptr;
        viewChoice(page, l, Rz_FoFactor, Rz_FoKala, views);
        // The field names must match the column names of the statement behind the page, here
        // kSalesByInvoice, since cells are looked up by name.
        MsFoFactor = new PickerRows({{u"ش.فاکتور"_s, u"R_NuOnDAte"_s},
                                     {u"ش.توالي"_s, u"R_Nu"_s},
                                     {u"تاريخ"_s, u"R_FDate"_s},
                                     {u"خريدار"_s, u"Taraf"_s},
                                     {u" جمع مبلغ کالاها"_s, u"SumPrice"_s, kRepsMoney},
                                     {u"تخفيف"_s, u"Takhfif"_s, kRepsMoney},
                                     {u"ماليات"_s, u"Sum_Tax"_s, kRepsMoney},
                                     {u"اضافات"_s, u"Tot_Af"_s, kRepsMoney},
                                     {u"کسورات"_s, u"Tot_Ka"_s, kRepsMoney},
                                     {u"مبلغ کل"_s, u"Tot_price"_s, kRepsMoney}},
                                    this);
        FoFactorGrid =
            view(views, u"FoFactorGrid"_s, MsFoFactor,
                 {u"SumPrice"_s, u"Takhfif"_s, u"Sum_Tax"_s, u"Tot_Af"_s, u"Tot_Ka"_s, u"Tot_price"_s});
        MsFoKala = new PickerRows({{u"شماره"_s, u"R_Nu"_s},
                                   {u"نام کالا"_s, u"K_Name1"_s},
                                   {u"تعداد"_s, u"K_Qty1"_s},
                                   {u"قيمت واحد"_s, u"Price_Tillery"_s, kRepsMoney},
                                   {u"ماليات"_s, u"Tax"_s, kRepsMoney},
                                   {u"تخفيف کالا"_s, u"Price_Takhfif"_s, kRepsMoney},
                                   {u"جمع مبلغ"_s, u"Tot_Price"_s, kRepsMoney}},
                                  this);
        FoKalaGrid = view(views, u"FoKalaGrid"_s, MsFoKala, {u"Tax"_s, u"Price_Takhfif"_s, u"Tot_Price"_s});
        // These boxes are filled from the totals of the shift function in openSales() and not from
        // the footer, so they stay the same whichever view is shown.
        totalsRow(page, l,
                  {{"تعداد :", &Cx_Count},
                   {"جمع مبلغ :", &CxPrice},
                   {" تخفيف:", &CxTakhfif},
                   {"ماليات :", &CxTax},
                   {" اضافات:", &CxAf},
                   {" کسورات:", &CxKa},
                   {"خالص فروش :", &Cx_TotPrice}});
        Pages->addWidget(page);
    }
    // Returns.
    {
        auto* page = new QWidget(Pages);
        auto* l = new QVBoxLayout(page);
        QStackedWidget* views = nullptr;
        viewChoice(page, l, Rz_BfoFactor, Rz_BfoKala, views);
        MsBfoFactor = new PickerRows({{u"ش فاکتور"_s, u"NuBFO"_s},
                                      {u"تاريخ"_s, u"BFO_ShDate"_s},
                                      {u"خريدار"_s, u"Acc_Name"_s},
                                      {u"جمع مبلغ کالاها"_s, u"SumPrice"_s, kRepsMoney},
                                      {u"ماليات"_s, u"Sum_Tax"_s, kRepsMoney},
                                      {u"تخفیف فاکتور"_s, u"UnTakhfif"_s, kRepsMoney},
                                      {u"مبلغ کل"_s, u"Tot_price"_s, kRepsMoney}},
                                     this);
        BfoFactorGrid = view(views, u"BfoFactorGrid"_s, MsBfoFactor,
                             {u"SumPrice"_s, u"Sum_Tax"_s, u"UnTakhfif"_s, u"Tot_price"_s});
        MsBfoKala = new PickerRows({{u"ش.فاکتور"_s, u"NuBFO"_s},
                                    {u"نام کالا"_s, u"K_Name1"_s},
                                    {u"تعداد"_s, u"K_Qty1"_s},
                                    {u"قيمت واحد"_s, u"Price_BFO"_s, kRepsMoney},
                                    {u"جمع مبلغ"_s, u"Sum_BFO"_s, kRepsMoney}},
                                   this);
        BfoKalaGrid = view(views, u"BfoKalaGrid"_s, MsBfoKala, {u"Sum_BFO"_s});
        totalsRow(page, l, {{"تعداد :", &Cx_BfoCount}, {"جمع مبلغ :", &Cx_BFoTotPrice}});
        Pages->addWidget(page);
    }
    // Cash receipts, with the move panel over them.
    {
        auto* holder = new QWidget(Pages);
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        CashPage = new QWidget(holder);
        auto* l = new QVBoxLayout(CashPage);
        auto* bar = new QHBoxLayout;
        RzAll = new QRadioButton(u"نمايش تمام وجوه حساب ها"_s, CashPage);
        RzDetail = new QRadioButton(u"نمايش وجوه حساب ها با جزئيات"_s, CashPage);
        // Checked before the toggle is connected, so SetPerAccount() does not run while the
        // receipt grid is still null.
        RzAll->setChecked(true);
        bar->addWidget(RzAll);
        bar->addWidget(RzDetail);
        bar->addStretch();
        l->addLayout(bar);
        connect(RzDetail, &QRadioButton::toggled, this, [this](bool on) { SetPerAccount(on); });
        MsSum = new PickerRows({{u"نام صندوق"_s, u"Name"_s},
                                {u"مبلغ نقدي"_s, u"PV_Price"_s, kRepsMoney},
                                {u"تعداد فقره"_s, u"PV_Desc"_s}},
                               this);
        SumGrid = gridWithFooter(CashPage, l, u"SumGrid"_s, MsSum, {u"PV_Price"_s});
        SumGrid->setMaximumHeight(160);
        // The selection model exists only once the grid has its model, and this connection belongs
        // to that selection model: giving the grid another model later would lose it. While all
        // receipts are shown the chosen box does not matter, so nothing is reloaded.
        connect(SumGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
            if (RzDetail->isChecked())
                RefreshReceipts();
        });
        auto* search = new QHBoxLayout;
        for (auto [caption, box, name] :
             {std::tuple{"ش.فاکتور :", &Cx_NU, "Cx_NU"}, std::tuple{"ش.روز :", &Cx_DNU, "Cx_DNU"},
              std::tuple{"مبلغ :", &Cx_Price, "Cx_Price"}, std::tuple{"شرح :", &Cx_Note, "Cx_Note"}}) {
            search->addWidget(new QLabel(QString::fromUtf8(caption), CashPage));
            *box = new QLineEdit(CashPage);
            (*box)->setObjectName(QString::fromLatin1(name));
            // The pointer is copied for the lambda because the names of the loop are gone when the
            // signal fires.
            QLineEdit* field = *box;
            // textEdited reports typing only. Search() clears the other boxes by code, and with
            // textChanged each clear would start another search.
            connect(field, &QLineEdit::textEdited, this, [this, field] { Search(field); });
            search->addWidget(field);
        }
        l->addLayout(search);
        auto* receipts = new ReceiptRows({{u"مغاير شده"_s, u"PV_Check"_s},
                                          {u"اصلاح وجه"_s, u"PV_RowID"_s},
                                          {u"شرح"_s, u"PDesc"_s},
                                          {u"مبلغ"_s, u"Price"_s, kRepsMoney},
                                          {u"نام حساب"_s, u"Acc_Name"_s},
                                          {u"زمان"_s, u"HR_Time"_s},
                                          {u"ش.روز"_s, u"R_NuOnDAte"_s},
                                          {u"ش.فاکتور"_s, u"R_Nu"_s}},
                                         this);
        // These two numbers repeat the positions of the first two captions above; moving a caption
        // means changing its number, and also the literal 1 used for hiding and clicking.
        receipts->checkColumn = 0;
        receipts->moveColumn = 1;
        receipts->onCheck = [this](int row, bool on) { SetReceiptChecked(row, on); };
        MsVajh = receipts;
        VajhGrid = gridWithFooter(CashPage, l, u"VajhGrid"_s, MsVajh, {u"Price"_s});
        VajhGrid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
        // Matches the start state, in which all accounts are shown; SetPerAccount() reveals the
        // column later.
        VajhGrid->setColumnHidden(1, true);
        // The move caption is plain cell text, so a click anywhere in that cell counts as the
        // button.
        connect(VajhGrid, &QTableView::clicked, this, [this](const QModelIndex& at) {
            if (at.column() == 1)
                MoveClick();
        });
        hl->addWidget(CashPage, 1);

        // A child of holder and not of CashPage, so the panel still takes input while CashPage is
        // disabled during a move.
        MovePanel = new QWidget(holder);
        MovePanel->setObjectName(u"MovePanel"_s);
        auto* ml = new QVBoxLayout(MovePanel);
        Lb_MoveTitle = new QLabel(MovePanel);
        ml->addWidget(Lb_MoveTitle);
        MsTarget = new PickerRows({{u"نام حساب"_s, u"Acc_Name"_s}, {u"کد حساب"_s, u"Cs_AccCode"_s}}, this);
        TargetGrid = posgrid::makeGrid(MovePanel, u"TargetGrid"_s, MsTarget);
        TargetGrid->setMaximumHeight(150);
        connect(TargetGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TFPosReps::TargetChanged);
        // Double click, Enter in the description and the button share one handler, so its checks
        // hold for all three.
        connect(TargetGrid, &QTableView::doubleClicked, this, &TFPosReps::MoveConfirm);
        ml->addWidget(TargetGrid);
        auto* descRow = new QHBoxLayout;
        descRow->addWidget(new QLabel(u"شرح :"_s, MovePanel));
        Cx_Desc = new QLineEdit(MovePanel);
        Cx_Desc->setObjectName(u"Cx_Desc"_s);
        connect(Cx_Desc, &QLineEdit::returnPressed, this, &TFPosReps::MoveConfirm);
        descRow->addWidget(Cx_Desc, 1);
        auto* ok = new QPushButton(u"تائيد"_s, MovePanel);
        connect(ok, &QPushButton::clicked, this, &TFPosReps::MoveConfirm);
        auto* cancel = new QPushButton(u"انصراف"_s, MovePanel);
        connect(cancel, &QPushButton::clicked, this, &TFPosReps::MoveCancel);
        descRow->addWidget(ok);
        descRow->addWidget(cancel);
        ml->addLayout(descRow);
        MovePanel->hide();
        hl->addWidget(MovePanel);
        Pages->addWidget(holder);
    }
    // Term receipts.
    {
        auto* page = new QWidget(Pages);
        auto* l = new QVBoxLayout(page);
        MsMVajh = new PickerRows({{u"شرح"_s, u"PV_Desc"_s},
                                  {u"مبلغ"_s, u"PV_Price"_s, kRepsMoney},
                                  {u"شماره حساب"_s, u"PV_Jary"_s},
                                  {u"نام بانك"_s, u"PV_Place"_s},
                                  {u"شماره چك"_s, u"PV_Serial"_s},
                                  {u"تاريخ چك"_s, u"Sh_Date"_s}},
                                 this);
        MVajhGrid = gridWithFooter(page, l, u"MVajhGrid"_s, MsMVajh, {u"PV_Price"_s});
        // Adds a count of the rows under the first column, beside the money sum.
        gridkit::GridFooter::of(*MVajhGrid)->addSum(0, gridkit::SumKind::Count);
        Pages->addWidget(page);
    }
    // Unsettled invoices.
    {
        auto* page = new QWidget(Pages);
        auto* l = new QVBoxLayout(page);
        MsBedeh = new DebtorRows({{u"شماره فاکتور"_s, u"R_Nu"_s},
                                  {u"ش.روز"_s, u"R_NuOnDAte"_s},
                                  {u"ايستگاه"_s, u"Cash_Code"_s},
                                  {u"صندوقدار"_s, u"Cashier_Code"_s},
                                  {u"کد حساب"_s, u"Acc_Code"_s},
                                  {u"طرف حساب"_s, u"Acc_Bedeh"_s},
                                  {u"مبلغ فاکتور"_s, u"Tot_Fo"_s, kRepsMoney},
                                  {u"مبلغ وجه دریافتی"_s, u"Tot_Vajh"_s, kRepsMoney},
                                  {u"مانده بدهی"_s, u"Mande"_s, kRepsMoney}},
                                 this);
        BedehGrid = gridWithFooter(page, l, u"BedehGrid"_s, MsBedeh, {u"Mande"_s});
        // Hides day number, station and cashier on screen only. The rows keep the values, and
        // printing passes these rows on.
        for (int c = 1; c <= 3; ++c)
            BedehGrid->setColumnHidden(c, true);
        Pages->addWidget(page);
    }

    auto* buttons = new QHBoxLayout;
    auto* print = new QToolButton(this);
    print->setObjectName(u"Btn_Print"_s);
    print->setText(u"چاپ گزارش Ctrl+P"_s);
    // The print button also offers the export formats; printing goes by report template, export by
    // the grid on screen.
    gridkit::installPrintButton(
        *print, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });
    buttons->addWidget(print);
    auto* exit = new QPushButton(u"بازگشت  Ecs"_s, this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(980, 600);
}

// Sets the page and the title but loads nothing. It has to come before FormInit(), which chooses
// its query by m_page.
void TFPosReps::ShowPage(Page page, const QString& caption)
{
    m_page = page;
    Pages->setCurrentIndex(int(page));
    setWindowTitle(caption);
}

// Changes only what is visible. The data is limited by ChCode and ChrCode, whether the fields are
// shown or not.
void TFPosReps::ShowStationFields(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(Lb_Cash), static_cast<QWidget*>(Cx_Cash),
                       static_cast<QWidget*>(Lb_Cashier), static_cast<QWidget*>(Cx_Cashier)})
        w->setVisible(on);
}

// Empty codes become NULL, which the statements read as no limit: shift 12 with both codes empty
// selects the whole shift. Acc starts as NULL, meaning every cash box, and is replaced by callers
// that want one box.
QVariantMap TFPosReps::filters() const
{
    return {{u"S"_s, ShiftId},
            {u"Ch"_s, ChCode.isEmpty() ? QVariant() : QVariant(ChCode)},
            {u"Chr"_s, ChrCode.isEmpty() ? QVariant() : QVariant(ChrCode)},
            {u"Acc"_s, QVariant()}};
}

// Loads the page chosen by ShowPage() and can be called again to read it afresh. It relies on
// ShiftId and the two codes being set already.
void TFPosReps::FormInit()
{
    switch (m_page) {
    case TB_FO:
        return openSales();
    case Tb_BFO:
        return openReturns();
    case Tb_NVajh:
        return openCash();
    case Tb_MVajh:
        MsMVajh->setRows(posgrid::openList(kTermReceipts, filters()));
        return;
    case Tb_Bedeh:
        MsBedeh->setRows(posgrid::openList(server::pos::unsettledInvoicesSql(), filters()));
        return;
    }
}

// Fills both views at once, so the radio buttons only switch the stack and need no query. The
// totals come from a second source, the Pos_FO function, whose rows carry a station and a cashier
// code.
void TFPosReps::openSales()
{
    MsFoFactor->setRows(posgrid::openList(kSalesByInvoice, filters()));
    MsFoKala->setRows(posgrid::openList(kSalesByGoods, filters()));
    qint64 count = 0, price = 0, takhfif = 0, tax = 0, af = 0, ka = 0, tot = 0;
    const engine::ResultSet fo = functionRows(u"Pos_FO"_s, ShiftId);
    const int chCol = fo.columnIndex(u"Cash_Code"_s), chrCol = fo.columnIndex(u"Cashier_Code"_s);
    for (const engine::Row& r : fo.rows) {
        // Without ChCode every row counts; with it, station and cashier are compared as a pair.
        // Given 5 invoices for station 1 with cashier A and 3 for station 1 with cashier B, the
        // pair 1 and A counts 5, and no code counts 8.
        if (!ChCode.isEmpty() && (r[chCol].toString() != ChCode || r[chrCol].toString() != ChrCode))
            continue;
        count += r[fo.columnIndex(u"_Count"_s)].toLongLong();
        price += r[fo.columnIndex(u"SumPrice"_s)].toLongLong();
        takhfif += r[fo.columnIndex(u"TotTakhfif"_s)].toLongLong();
        tax += r[fo.columnIndex(u"Sum_Tax"_s)].toLongLong();
        af += r[fo.columnIndex(u"Tot_Af"_s)].toLongLong();
        ka += r[fo.columnIndex(u"Tot_Ka"_s)].toLongLong();
        tot += r[fo.columnIndex(u"Tot_Fo"_s)].toLongLong();
    }
    Cx_Count->setText(QString::number(count));
    CxPrice->setText(repsAmount(price));
    CxTakhfif->setText(repsAmount(takhfif));
    CxTax->setText(repsAmount(tax));
    CxAf->setText(repsAmount(af));
    CxKa->setText(repsAmount(ka));
    Cx_TotPrice->setText(repsAmount(tot));
}

// Works like openSales() but with the rows of Pos_BFO, of which only the number and the total are
// shown.
void TFPosReps::openReturns()
{
    MsBfoFactor->setRows(posgrid::openList(kReturnsByInvoice, filters()));
    MsBfoKala->setRows(posgrid::openList(kReturnsByGoods, filters()));
    qint64 count = 0, tot = 0;
    const engine::ResultSet bfo = functionRows(u"Pos_BFO"_s, ShiftId);
    const int chCol = bfo.columnIndex(u"Cash_Code"_s), chrCol = bfo.columnIndex(u"Cashier_Code"_s);
    for (const engine::Row& r : bfo.rows) {
        if (!ChCode.isEmpty() && (r[chCol].toString() != ChCode || r[chrCol].toString() != ChrCode))
            continue;
        count += r[bfo.columnIndex(u"_Count"_s)].toLongLong();
        tot += r[bfo.columnIndex(u"Tot_BFo"_s)].toLongLong();
    }
    Cx_BfoCount->setText(QString::number(count));
    Cx_BFoTotPrice->setText(repsAmount(tot));
}

void TFPosReps::openCash()
{
    // The sums are reloaded first: in the detailed mode the receipts are those of the current row
    // of SumGrid, which must be settled before they are read.
    posgrid::reload(SumGrid, MsSum, u"PV_DtAcc"_s, posgrid::openList(kCashByAccount, filters()));
    RefreshReceipts();
}

// Depends on the current row of SumGrid, so the caller has to make sure that the grid has rows.
QString TFPosReps::currentAccount() const
{
    return posgrid::currentValue(SumGrid, u"PV_DtAcc"_s).toString();
}

QString TFPosReps::currentAccountName() const
{
    return posgrid::currentValue(SumGrid, u"Name"_s).toString();
}

// Can be called by the radio button or by code, and keeps both in step.
void TFPosReps::SetPerAccount(bool on)
{
    // When the button does not agree yet, it is switched and nothing else is done here. Called
    // with true while RzAll is checked, RzDetail turns on, its signal calls this method again with
    // true, and the second pass does the work once.
    if (RzDetail->isChecked() != on) {
        (on ? RzDetail : RzAll)->setChecked(true); // toggles back into here
        return;
    }
    // Moving a receipt is offered only where one account is shown. The account name column goes
    // the other way, as it would repeat the same name in each row.
    VajhGrid->setColumnHidden(1, !on);
    VajhGrid->setColumnHidden(MsVajh->columnOfField(u"Acc_Name"_s), on);
    RefreshReceipts();
}

void TFPosReps::RefreshReceipts()
{
    QVariantMap p = filters();
    if (RzDetail->isChecked()) {
        // Without a cash box there is no account to bind, so the query is not run.
        if (MsSum->rowCount() == 0)
            return;
        p[u"Acc"_s] = currentAccount();
    }
    posgrid::reload(VajhGrid, MsVajh, u"PV_RowID"_s, posgrid::openList(kCashReceipts, p));
}

// Called from the check box through ReceiptRows::onCheck. The row number is turned into the
// receipt id at once, because the reload at the end can change the rows.
void TFPosReps::SetReceiptChecked(int row, bool checked)
{
    const QVariant id = MsVajh->value(row, u"PV_RowID"_s);
    if (id.isNull())
        return;
    const auto outcome =
        CallServer<>({kPosRepsForm, u"Pos_CheckVajh"_s, {{u"PV_RowID"_s, id}, {u"PV_Check"_s, checked}}});
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // Runs after a failure too, so a tick the server did not take goes back to the stored state.
    RefreshReceipts();
}

// Filters the loaded rows by part of one field, without a query. An amount typed as 1,500 is
// searched as 1500 and also finds 21500, since the text may stand anywhere in the number.
void TFPosReps::Search(QLineEdit* field)
{
    const QString byField = field == Cx_NU      ? u"R_Nu"_s
                            : field == Cx_DNU   ? u"R_NuOnDAte"_s
                            : field == Cx_Price ? u"Price"_s
                                                : u"PDesc"_s;
    // Only one filter holds at a time, so the other boxes are emptied to show which one is in
    // force. Clearing by code does not set off their searches.
    for (QLineEdit* other : {Cx_NU, Cx_DNU, Cx_Price, Cx_Note})
        if (other != field)
            other->clear();
    // An emptied box removes the filter and brings all loaded receipts back.
    if (field->text().isEmpty())
        return MsVajh->clearFilter();
    // The amount is matched in whole rials, without the grouping the grid shows.
    if (byField == u"Price"_s)
        return MsVajh->setContainsFilter(u"PriceText"_s, field->text().remove(u','));
    MsVajh->setContainsFilter(byField, field->text());
}

// Opens the move panel for the current receipt, provided the server data still allows a move.
// Nothing is changed here; MoveConfirm() does the move.
void TFPosReps::MoveClick()
{
    const QModelIndex at = VajhGrid->currentIndex();
    if (!at.isValid())
        return;
    const qint64 id = MsVajh->value(at.row(), u"PV_RowID"_s).toLongLong();
    // The first column adds the number of posted closing rows of this station and cashier to the
    // paid flag of the invoice, so 0 rows and a flag of 1 give 1 and are refused like a closing.
    // The second column is 1 if the invoice has its own voucher.
    const engine::ResultSet r = posgrid::openList(uR"sql(
        SELECT (SELECT COUNT(*) FROM Pos_ShiftD D WHERE D.PSh_HID = H.PSh_ID AND D.Ch_Code = H.Cash_Code
                AND D.Chr_Code = H.Cashier_Code
                AND (D.Fo_NuDInSanad IS NOT NULL OR D.BFO_NuDInSanad IS NOT NULL)) + H.Is_Paid,
            CASE WHEN H.WithSaveSanadForosh = 1 AND H.S_A_Num IS NOT NULL THEN 1 ELSE 0 END
        FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id WHERE V.PV_RowID = :R)sql"_s,
                                                  {{u"R"_s, id}});
    // No row means the receipt could not be found any more, and the panel stays closed.
    if (r.isEmpty())
        return;
    if (r.rows[0][0].toInt() > 0)
        return ShowInfoMessage(u"براي اين صندوق و صندوقدار در شيفت مورد نظر تاريخ اختتاميه صادر شده است."_s);
    if (r.rows[0][1].toInt() == 1)
        return ShowInfoMessage(u"براي اين فاکتور سند صادر شده است امکان اصلاح وجود ندارد."_s);
    // The id and date are kept in members because the move is confirmed later, from other handlers
    // that do not look at the receipt grid.
    m_movingRow = id;
    m_movingDate = MsVajh->value(at.row(), u"ShDate"_s).toString();
    // Keeps the user from choosing another receipt or account while the panel refers to this one.
    // MoveCancel() must enable the page again on each way out.
    CashPage->setEnabled(false);
    Lb_MoveTitle->setText(u"انتخاب حساب جهت انتقال وجه از حساب "_s + currentAccountName());
    // The receipt's own text is the starting value. It remains if there is no target account;
    // otherwise TargetChanged() replaces it below.
    Cx_Desc->setText(MsVajh->value(at.row(), u"PDesc"_s).toString());
    // Shown before the targets are loaded, because TargetChanged() does nothing while the panel is
    // hidden.
    MovePanel->show();
    MovePanel->raise();
    posgrid::reload(TargetGrid, MsTarget, u"Cs_AccCode"_s,
                    posgrid::openList(kMoveTargets, {{u"Acc"_s, MsVajh->value(at.row(), u"PV_DtAcc"_s)}}));
    // Called directly so that the description is composed even if the reload reports no change of
    // row.
    TargetChanged();
}

void TFPosReps::TargetChanged()
{
    // isHidden() asks whether the panel itself was hidden, so this also works before the dialog
    // has come on screen; isVisible() would be false then.
    if (MovePanel->isHidden() || MsTarget->rowCount() == 0)
        return;
    // Each change of target composes the text anew and replaces what was typed, so the names in it
    // fit the chosen account.
    Cx_Desc->setText(u"انتقال وجه نقدي از "_s + currentAccountName() + u" به "_s +
                     posgrid::currentValue(TargetGrid, u"Acc_Name"_s).toString().trimmed() + u" در تاريخ"_s +
                     m_movingDate);
}

// Returns true only when the receipt has been moved. It uses the id that MoveClick() stored, so it
// is meaningful only while the panel is open.
bool TFPosReps::MoveConfirm()
{
    if (MsTarget->rowCount() == 0 || !TargetGrid->currentIndex().isValid()) {
        ShowInfoMessage(u"حسابي براي انتخاب وجود ندارد"_s);
        return false;
    }
    if (Cx_Desc->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"شرح را وارد نماييد"_s);
        Cx_Desc->setFocus();
        return false;
    }
    using namespace server::pos;
    // The server can refuse for the same reasons that MoveClick() tested, as a closing or a
    // voucher may have been posted while the panel was open. CashVajhMoved is the one code taken
    // as success.
    const auto outcome =
        CallServer<>({kPosRepsForm,
                      u"Pos_MoveCashVajh"_s,
                      {{u"PV_RowID"_s, m_movingRow},
                       {u"Cs_AccCode"_s, posgrid::currentValue(TargetGrid, u"Cs_AccCode"_s)},
                       {u"PV_Desc"_s, Cx_Desc->text().trimmed()}}},
                     {{{MoveVajhStationPosted,
                        u"براي اين صندوق و صندوقدار در شيفت مورد نظر تاريخ اختتاميه صادر شده است."_s},
                       {MoveVajhInvoicePosted, u"براي اين فاکتور سند صادر شده است امکان اصلاح وجود ندارد."_s},
                       {MoveVajhNoTarget, u"حسابي براي انتخاب وجود ندارد"_s},
                       {MoveVajhNoDesc, u"شرح را وارد نماييد"_s}},
                      QString(),
                      [](int code) { return code == CashVajhMoved; }});
    // The panel stays open after a refusal, with target and description as they were, so another
    // try needs no new start.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // The sums and the receipts are both read again, since a move changes the totals of two cash
    // boxes.
    openCash();
    ShowInfoMessage(u"انتقال وجه بدرستي انجام شد."_s);
    // Closing after success is the same work as cancelling: enable the page, hide the panel,
    // forget the id.
    MoveCancel();
    return true;
}

void TFPosReps::MoveCancel()
{
    CashPage->setEnabled(true);
    MovePanel->hide();
    m_movingRow = 0;
}

// Follows the page and, for sales and returns, the radio button. On the cash page it is the
// receipt list and not the sums above it.
QTableView* TFPosReps::shownGrid() const
{
    switch (m_page) {
    case TB_FO:
        return Rz_FoKala->isChecked() ? FoKalaGrid : FoFactorGrid;
    case Tb_BFO:
        return Rz_BfoKala->isChecked() ? BfoKalaGrid : BfoFactorGrid;
    case Tb_NVajh:
        return VajhGrid;
    case Tb_MVajh:
        return MVajhGrid;
    case Tb_Bedeh:
        return BedehGrid;
    }
    // Reached only by a Page value without a case. ExportGrid() uses the result without a test, so
    // a new page needs its own case here.
    return nullptr;
}

void TFPosReps::Print()
{
    report::PrintWithTemplate(PrintJob());
}

// Collects template name, rows and texts without printing, so the content of a report can be had
// apart from the printer.
report::TemplatePrintJob TFPosReps::PrintJob() const
{
    report::TemplatePrintJob job;
    // One list of all money fields for every report; names that a dataset does not have are taken
    // out further down.
    const QStringList money{u"SumPrice"_s,      u"Takhfif"_s,       u"Sum_Tax"_s,   u"Tot_Af"_s,
                            u"Tot_Ka"_s,        u"Tot_price"_s,     u"Tot_Price"_s, u"Tax"_s,
                            u"Price_Takhfif"_s, u"Price_Tillery"_s, u"Price_BFO"_s, u"Sum_BFO"_s,
                            u"UnTakhfif"_s,     u"SumTakhfif"_s,    u"PBV_Price"_s, u"PV_Price"_s,
                            u"Price"_s,         u"Tot_Fo"_s,        u"Tot_Vajh"_s,  u"Mande"_s};
    auto rowsOf = [](const PickerRows* rows) { return rows->rows(); };
    switch (m_page) {
    case TB_FO: {
        // One flag picks both template and rows, so the template always gets the columns of its
        // own view.
        const bool goods = Rz_FoKala->isChecked();
        job.baseReport = goods ? u"RepPosFO"_s : u"RepPosFO_factor"_s;
        job.dataSets.append({u"MsRep"_s, rowsOf(goods ? MsFoKala : MsFoFactor), money});
        const QString count = Cx_Count->text();
        job.objectTexts = {{u"MCount"_s, count}};
        // The boxes hold grouped text, so each is turned back into a number before it gets the
        // rial format: 1,250,000 loses its commas, is parsed, and prints as whole rials. Text that
        // cannot be parsed falls back to a default Currency.
        const std::pair<const char*, QLineEdit*> memos[] = {{"MPrice", CxPrice}, {"MTakhfif", CxTakhfif},
                                                            {"MTax", CxTax},     {"MEzafat", CxAf},
                                                            {"MKosorat", CxKa},  {"MTotFo", Cx_TotPrice}};
        for (const auto& [name, box] : memos)
            job.objectTexts.insert(
                QString::fromLatin1(name),
                repsRialText(Currency::parse(box->text().remove(u',')).value_or(Currency()).raw()));
        break;
    }
    case Tb_BFO: {
        const bool goods = Rz_BfoKala->isChecked();
        job.baseReport = goods ? u"RepPosBFO"_s : u"RepPosBFO_Factor"_s;
        job.dataSets.append({u"MsRep"_s, rowsOf(goods ? MsBfoKala : MsBfoFactor), money});
        job.objectTexts = {
            {u"MCount"_s, Cx_BfoCount->text()},
            {u"MTotBFo"_s,
             repsRialText(Currency::parse(Cx_BFoTotPrice->text().remove(u',')).value_or(Currency()).raw())}};
        break;
    }
    case Tb_NVajh: {
        job.baseReport = u"RepPosNVajh"_s;
        // Both datasets are queried afresh with one parameter map, so the summary and the detail
        // cover the same receipts. In the detailed mode both are narrowed to the chosen box,
        // though the summary on screen lists them all.
        QVariantMap p = filters();
        if (RzDetail->isChecked())
            p[u"Acc"_s] = currentAccount();
        job.dataSets.append({u"MsRep"_s, posgrid::openList(kCashByAccount, p), money});
        job.dataSets.append({u"MsDetail"_s, posgrid::openList(kCashReceipts, p), money});
        break;
    }
    case Tb_MVajh:
        job.baseReport = u"RepPosMVajh"_s;
        job.dataSets.append({u"MsRep"_s, MsMVajh->rows(), money});
        break;
    case Tb_Bedeh:
        job.baseReport = u"RepPos_Bedeh"_s;
        job.dataSets.append({u"MsRep"_s, MsBedeh->rows(), money});
        break;
    }
    // Each dataset names the money columns it has.
    for (report::PrintDataSet& set : job.dataSets) {
        // Only names found among the columns are kept, without regard to case. The term receipts,
        // for example, come down to PV_Price.
        QStringList own;
        for (const QString& f : set.moneyFields)
            if (set.rows.columns.contains(f, Qt::CaseInsensitive))
                own << f;
        set.moneyFields = own;
    }
    // Added after the switch because all the templates share these texts; in the sales and returns
    // cases objectTexts is assigned whole, which would drop anything put in earlier.
    job.objectTexts.insert(u"MShift"_s, cx_Shift->text());
    job.objectTexts.insert(u"MCash"_s, Cx_Cash->text());
    job.objectTexts.insert(u"MChr"_s, Cx_Cashier->text());
    // Tells the template whether the report is for one station, 1, or for the whole shift, 0.
    job.variables.insert(u"ShowName"_s, ChCode.isEmpty() ? 0 : 1);
    return job;
}

bool TFPosReps::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(
        *shownGrid(), format, u" گزارش  "_s + gridkit::gridExportCaption(format), kPosRepsForm, this);
}

void TFPosReps::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be Ctrl alone. Other keys go to QDialog, which closes the dialog on
    // Escape.
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier)
        return Print();
    QDialog::keyPressEvent(event);
}
