/*
 * Shows receipts with the invoices each one pays, and on a second tab invoices with the receipts
 * that pay them, and lets the user add or remove those links. Loading or filtering a master list
 * selects its first row and then reloads the detail list through ReceiptChanged or InvoiceChanged.
 * Adding runs in steps: AddLinkClick opens the panel with the party's open invoices, PickInvoice
 * fills in the amount, and LinkOkClick checks it and calls the server. Grid rows are filtered
 * rows, so they must be mapped to source rows before any value is read from the receipts or
 * invoices model.
 */
#include "UResidListWithFactors.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ReadOnlyList.h"
#include "server/payments/Settlement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

using Kind = gridkit::ListRows::Kind;

// The connection is fetched anew on every call instead of being stored, so a query runs on
// whichever year is active at that moment.
engine::Connection& residListYear()
{
    return ActiveYearConnection().engineConnection();
}

// The local filters of a list: a number equal to the text, a name containing it in any case.
class ResidListFilter : public QSortFilterProxyModel
{
public:
    // The rows model is kept twice: as the source model for Qt, and as a typed pointer so that the
    // filter can read a field by name.
    ResidListFilter(gridkit::ListRows* rows, QString numberField, QObject* parent)
        : QSortFilterProxyModel(parent), m_rows(rows), m_numberField(std::move(numberField))
    {
        setSourceModel(rows);
    }
    // Both texts are stored before the filter is rerun, so the rows are tested once against the
    // new pair. Without invalidateFilter the proxy would keep showing the rows chosen by the old
    // texts.
    void setTexts(const QString& number, const QString& name)
    {
        m_number = number.trimmed();
        m_name = name.trimmed();
        invalidateFilter();
    }

protected:
    // The row given here is a source row, so it can index m_rows directly. The parent index is
    // ignored because the list is flat.
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        // An empty number box skips this test. Otherwise the whole number must match: typing 12
        // keeps receipt 12 and hides 120 and 312.
        if (!m_number.isEmpty() && m_rows->value(row, m_numberField).toString().trimmed() != m_number)
            return false;
        // The name is read from Acc_Name whichever list is filtered, so both the receipts and the
        // invoices query must return a column with that alias.
        return m_name.isEmpty() ||
               m_rows->value(row, u"Acc_Name"_s).toString().contains(m_name, Qt::CaseInsensitive);
    }

private:
    // Not owned: the form is the parent of both the rows and this filter.
    gridkit::ListRows* m_rows;
    QString m_numberField, m_number, m_name;
};

// The view does not take ownership of the model, so the caller gives the model a parent. Setting
// it here also creates the selection model that the constructor connects to later.
QTableView* residListGrid(QWidget* parent, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Returns a row of the source model, not of the grid. If the filter leaves only source rows 4 and
// 7, grid row 1 gives 7. With no current cell the first visible row is used, so -1 means that the
// filtered list is empty.
int residListRow(const QTableView* grid, const QSortFilterProxyModel* proxy)
{
    QModelIndex i = grid->currentIndex();
    if (!i.isValid() && proxy->rowCount() > 0)
        i = proxy->index(0, 0);
    return i.isValid() ? proxy->mapToSource(i).row() : -1;
}

// Group separators are removed before parsing, so "1,250,000" is read as 1250000. A blank box is
// read as "0", which the callers then refuse together with negative amounts, and text that cannot
// be parsed gives no value.
std::optional<Currency> residListAmount(const QLineEdit* box)
{
    QString t = box->text();
    return Currency::parse(t.remove(u',').trimmed().isEmpty() ? u"0"_s : t);
}

} // namespace

// Shared by the local check and by the server's refusal in LinkOkClick, so the user reads the same
// words whichever of them stops the link.
QString TFResidListWithFactors::ExceedsReceiptText()
{
    return u"با انتخاب اين فاکتور،مجموع مبلغ فاکتورهاي انتخابي با مبلغ رسيد وجه ناهمخواني پيدا مي کند."_s;
}

QString TFResidListWithFactors::TaxOneInvoiceText()
{
    return u"با توجه به فعال بودن سامانه مودیان ، امکان انتساب یک  رسید وجه به چندین فاکتور وجود ندارد"_s;
}

// The right is looked up in a different access set depending on the edition: F_IVajhFactor for the
// first two, F_CVajhFactor for the third. Under any other edition the answer is false, whatever
// rights the user holds.
bool TFResidListWithFactors::MayChangeLinks(bool adding)
{
    const TypeAmaliat right = adding ? TypeAmaliat::FA_New : TypeAmaliat::FA_Del;
    // EditionIs compares upper-case names.
    if ((EditionIs(u"ORVANTIS"_s) || EditionIs(u"OUTLET"_s)) && CurrentAccess.F_IVajhFactor.contains(right))
        return true;
    return EditionIs(u"ROUTESALE"_s) && CurrentAccess.F_CVajhFactor.contains(right);
}

TFResidListWithFactors::TFResidListWithFactors(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(u"ليست وجوه دريافتي و فاکتورها"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing deletes the form, so the global pointer set below is cleared on destruction and does
    // not dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    FResidListWithFactors = this;
    connect(this, &QObject::destroyed, [] { FResidListWithFactors = nullptr; });
    auto* main = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    main->addWidget(Pages);

    // First page.
    auto* first = new QWidget(Pages);
    auto* f = new QVBoxLayout(first);
    auto* top = new QHBoxLayout;
    RbAll = new QRadioButton(u"تمامي وجوه"_s, first);
    RbUnlinked = new QRadioButton(u"وجه های مرتبط نشده"_s, first);
    // Checked before the toggled signal is connected, so building the form runs no query. The
    // first load happens in showEvent.
    RbUnlinked->setChecked(true);
    EdReceiptNo = new QLineEdit(first);
    EdReceiptName = new QLineEdit(first);
    BtnAdd = new QPushButton(u"F2 = اضافه"_s, first);
    BtnRemove = new QPushButton(u"F3 = حذف"_s, first);
    top->addWidget(RbAll);
    top->addWidget(RbUnlinked);
    top->addWidget(new QLabel(u"شماره رسيد :"_s, first));
    top->addWidget(EdReceiptNo);
    top->addWidget(new QLabel(u"نام پرداخت کننده :"_s, first));
    top->addWidget(EdReceiptName);
    top->addStretch(1);
    top->addWidget(BtnAdd);
    top->addWidget(BtnRemove);
    f->addLayout(top);
    m_receipts = new gridkit::ListRows({{u"شماره رسيد"_s, u"Nu_Vajh"_s},
                                        {u"شماره سند"_s, u"Nu_Sanad"_s},
                                        {u"مبلغ"_s, u"Tot_Vajh"_s, Kind::Money},
                                        {u"پرداخت کننده"_s, u"Acc_Name"_s},
                                        {u"شرح"_s, u"Note_Vajh"_s},
                                        {u"تخفيف"_s, u"Takhfif_Vajh"_s, Kind::Money},
                                        {u"تاريخ"_s, u"ShDate_Vajh"_s}},
                                       {}, this);
    // The second argument names the field that the number box is compared with. It is Nu_Vajh here
    // and Nu_Fo for the invoices.
    m_receiptFilter = new ResidListFilter(m_receipts, u"Nu_Vajh"_s, this);
    GridReceipts = residListGrid(first, m_receiptFilter);
    f->addWidget(GridReceipts, 1);
    m_receiptLinks = new gridkit::ListRows({{u"شماره فاکتور"_s, u"Nu_Fo"_s},
                                            {u"مبلغ دريافتي"_s, u"HowMoney"_s, Kind::Money},
                                            {u"شماره سند"_s, u"NuSanad"_s},
                                            {u"شرح"_s, u"Note"_s},
                                            {u"مبلغ فاکتور"_s, u"Tot_Price"_s, Kind::Money},
                                            {u"تاريخ"_s, u"FO_ShDate"_s},
                                            {u"مبالغ ديگر"_s, u"InAdditionValue"_s, Kind::Money},
                                            {u"ماهيت"_s, u"MKind"_s},
                                            {u"مبلغ موثر"_s, u"TPrice"_s, Kind::Money}},
                                           {}, this);
    GridLinks = residListGrid(first, m_receiptLinks);
    f->addWidget(GridLinks, 1);
    LLinksSum = new QLabel(first);
    f->addWidget(LLinksSum);

    PAdd = new QFrame(first);
    PAdd->setFrameShape(QFrame::Box);
    auto* p = new QGridLayout(PAdd);
    LAddTitle = new QLabel(PAdd);
    p->addWidget(LAddTitle, 0, 0, 1, 4);
    // Price and Gmandeh are not columns of the source query. AddLinkClick renames one and appends
    // the other before it fills this list.
    m_panelInvoices = new gridkit::ListRows({{u"شماره فاکتور"_s, u"NuFO"_s},
                                             {u"تاريخ"_s, u"Date"_s},
                                             {u"مانده"_s, u"Price"_s, Kind::Money},
                                             {u"مانده طرف حساب"_s, u"Gmandeh"_s, Kind::Money}},
                                            {}, this);
    // This grid shows its rows without a filter in between, so a grid row is also a row of
    // m_panelInvoices.
    GridPanel = residListGrid(PAdd, m_panelInvoices);
    p->addWidget(GridPanel, 1, 0, 1, 4);
    EdAmount = new QLineEdit(PAdd);
    CbOther = new QCheckBox(u"درج مبالغ دیگر"_s, PAdd);
    EdOtherAmount = new QLineEdit(PAdd);
    CoOtherKind = new QComboBox(PAdd);
    // The order matters: selectedKind turns index 0 into Bed and index 1 into Bes.
    CoOtherKind->addItems({u"بدهکار"_s, u"بستانکار"_s});
    // Starting with no selection makes the user choose a kind, because LinkOkClick refuses an
    // empty one.
    CoOtherKind->setCurrentIndex(-1);
    EdOtherDesc = new QLineEdit(PAdd);
    p->addWidget(new QLabel(u"مبلغ دریافتی بابت این فاکتور:"_s, PAdd), 2, 0);
    p->addWidget(EdAmount, 2, 1);
    p->addWidget(CbOther, 2, 2);
    p->addWidget(new QLabel(u"مبلغ مورد محاسبه به غیر از مبلغ فاکتور :"_s, PAdd), 3, 0);
    p->addWidget(EdOtherAmount, 3, 1);
    p->addWidget(CoOtherKind, 3, 2);
    p->addWidget(new QLabel(u"شرح :"_s, PAdd), 4, 0);
    p->addWidget(EdOtherDesc, 4, 1, 1, 2);
    BtnPanelOk = new QPushButton(u"تاييد"_s, PAdd);
    BtnPanelCancel = new QPushButton(u"انصراف"_s, PAdd);
    p->addWidget(BtnPanelOk, 5, 0);
    p->addWidget(BtnPanelCancel, 5, 1);
    PAdd->setVisible(false);
    f->addWidget(PAdd);
    Pages->addTab(first, u"فاکتورهاي فروش مربوط به يک وجه"_s);

    // Second page.
    auto* second = new QWidget(Pages);
    auto* s = new QVBoxLayout(second);
    auto* stop = new QHBoxLayout;
    EdInvoiceNo = new QLineEdit(second);
    EdInvoiceName = new QLineEdit(second);
    stop->addWidget(new QLabel(u"شماره فاکتور :"_s, second));
    stop->addWidget(EdInvoiceNo);
    stop->addWidget(new QLabel(u"نام :"_s, second));
    stop->addWidget(EdInvoiceName);
    stop->addStretch(1);
    s->addLayout(stop);
    m_invoices = new gridkit::ListRows({{u"شماره فاکتور"_s, u"Nu_Fo"_s},
                                        {u"مبلغ فاکتور"_s, u"Fo_Pure"_s, Kind::Money},
                                        {u"مبلغ دريافتي"_s, u"Fo_Vajh"_s, Kind::Money},
                                        {u"سررسيد"_s, u"Fo_Usance"_s},
                                        {u"شماره سند"_s, u"NuSanad"_s},
                                        {u"شرح"_s, u"Note"_s},
                                        {u"تاريخ"_s, u"FO_ShDate"_s},
                                        {u"طرف حساب"_s, u"Acc_Name"_s}},
                                       {}, this);
    m_invoiceFilter = new ResidListFilter(m_invoices, u"Nu_Fo"_s, this);
    GridInvoices = residListGrid(second, m_invoiceFilter);
    s->addWidget(GridInvoices, 1);
    m_invoiceReceipts = new gridkit::ListRows({{u"شماره رسيد"_s, u"Nu_Vajh"_s},
                                               {u"مبلغ رسيد"_s, u"PureVajh"_s, Kind::Money},
                                               {u"مبلغ دريافتي"_s, u"HowMoney"_s, Kind::Money},
                                               {u"پرداخت کننده"_s, u"Acc_Name"_s},
                                               {u"شرح"_s, u"Note_Vajh"_s},
                                               {u"تخفيف"_s, u"Takhfif_Vajh"_s, Kind::Money},
                                               {u"تاريخ"_s, u"ShDate_Vajh"_s},
                                               {u"شماره سند"_s, u"Nu_Sanad"_s}},
                                              {}, this);
    GridInvoiceReceipts = residListGrid(second, m_invoiceReceipts);
    s->addWidget(GridInvoiceReceipts, 1);
    Pages->addTab(second, u"وجوه دريافتي مربوط به يک فاکتور فروش"_s);

    // One connection is enough for both radio buttons. They exclude each other, so choosing either
    // one toggles RbAll.
    connect(RbAll, &QRadioButton::toggled, this, [this] { OpenReceipts(); });
    connect(EdReceiptNo, &QLineEdit::textChanged, this,
            [this] { SetReceiptFilters(EdReceiptNo->text(), EdReceiptName->text()); });
    connect(EdReceiptName, &QLineEdit::textChanged, this,
            [this] { SetReceiptFilters(EdReceiptNo->text(), EdReceiptName->text()); });
    connect(EdInvoiceNo, &QLineEdit::textChanged, this,
            [this] { SetInvoiceFilters(EdInvoiceNo->text(), EdInvoiceName->text()); });
    connect(EdInvoiceName, &QLineEdit::textChanged, this,
            [this] { SetInvoiceFilters(EdInvoiceNo->text(), EdInvoiceName->text()); });
    // This must come after the grid has its model, since the selection model belongs to that
    // pairing. Giving the grid another model later would replace the selection model and lose this
    // connection.
    connect(GridReceipts->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFResidListWithFactors::ReceiptChanged);
    connect(GridInvoices->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFResidListWithFactors::InvoiceChanged);
    connect(BtnAdd, &QPushButton::clicked, this, [this] { AddLinkClick(); });
    connect(BtnRemove, &QPushButton::clicked, this, [this] { RemoveLinkClick(); });
    connect(BtnPanelOk, &QPushButton::clicked, this, [this] { LinkOkClick(); });
    connect(BtnPanelCancel, &QPushButton::clicked, this, &TFResidListWithFactors::LinkCancelClick);
    connect(GridPanel, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { PickInvoice(i.row()); });
    // Unticking also empties the three fields, so a value typed earlier cannot reappear when the
    // box is ticked again.
    connect(CbOther, &QCheckBox::toggled, this, [this](bool on) {
        EdOtherAmount->setEnabled(on);
        CoOtherKind->setEnabled(on);
        EdOtherDesc->setEnabled(on);
        if (!on) {
            EdOtherAmount->clear();
            CoOtherKind->setCurrentIndex(-1);
            EdOtherDesc->clear();
        }
    });
    // A new check box is already unticked, so unticking it alone would emit nothing. Ticking it
    // first makes the second call run the handler above, which disables the extra fields from the
    // start.
    CbOther->setChecked(true);
    CbOther->setChecked(false);
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            OpenReceipts();
        else
            OpenInvoices();
    });
    for (QWidget* w : {static_cast<QWidget*>(EdReceiptNo), static_cast<QWidget*>(EdReceiptName),
                       static_cast<QWidget*>(EdInvoiceNo), static_cast<QWidget*>(EdInvoiceName),
                       static_cast<QWidget*>(GridPanel), static_cast<QWidget*>(EdAmount),
                       static_cast<QWidget*>(EdOtherAmount)})
        w->installEventFilter(this);
    // The form also watches itself, so F2, F3 and Escape still work when the focused child ignores
    // the key and Qt passes it up to the form.
    installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
}

// Every show returns to the first page and to the receipts that are not fully linked. The two
// setters trigger a load only if they change something, so the explicit OpenReceipts is needed
// when the form is already in that state.
void TFResidListWithFactors::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Pages->setCurrentIndex(0);
    RbUnlinked->setChecked(true);
    OpenReceipts();
}

// Lists every receipt of type 0, or only those whose total exceeds the effective sum of their
// links. For a total of 1000 with links of 600 plus 50 Bed and 300 less 20 Bes, the sum is 650 +
// 280 = 930, so the receipt is still listed. COALESCE turns the missing sum of an unlinked receipt
// into 0. Acc_Code has no grid column but must stay in the query, because AddLinkClick reads it. A
// receipt without a matching account is left out, while one without a voucher is kept.
void TFResidListWithFactors::OpenReceipts()
{
    // Each link counts by its own kind: a receipt mixing 'Bed' and 'Bes' links is summed line by line.
    m_receipts->setRows(residListYear().query(uR"sql(
        SELECT H.Nu_Vajh, S.M_Num AS Nu_Sanad, H.Tot_Vajh, TRIM(A.Acc_Name) AS Acc_Name, H.Note_Vajh,
               H.Takhfif_Vajh, H.ShDate_Vajh, A.Acc_Code
        FROM H_Vajh H
        JOIN Accounting_Code A ON A.Acc_Code = H.Acc_TarafHesab
        LEFT JOIN HeadS S ON S.A_Num = H.S_A_Num
        WHERE H.Type_Vajh = 0
          AND (:All = 1 OR H.Tot_Vajh > COALESCE((
                SELECT SUM(CASE L.InAdditionKind WHEN 'Bes' THEN L.HowMoney - L.InAdditionValue
                                                 WHEN 'Bed' THEN L.HowMoney + L.InAdditionValue
                                                 ELSE L.HowMoney END)
                FROM D_Fo_Liqui L WHERE L.Nu_Vajh = H.Nu_Vajh), 0))
        ORDER BY H.Nu_Vajh)sql"_s,
                                              {{u"All"_s, RbAll->isChecked() ? 1 : 0}}));
    if (m_receiptFilter->rowCount() > 0)
        GridReceipts->selectRow(0);
    // Called explicitly because an empty list selects no row, and the links grid would then have
    // no signal to refresh it.
    ReceiptChanged();
}

// The result indexes m_receipts directly, whatever filter is set.
int TFResidListWithFactors::currentReceipt() const
{
    return residListRow(GridReceipts, m_receiptFilter);
}

// 0 stands for no receipt, and readLinks relies on this to show an empty list.
qint64 TFResidListWithFactors::currentReceiptNumber() const
{
    const int row = currentReceipt();
    return row < 0 ? 0 : m_receipts->value(row, u"Nu_Vajh"_s).toLongLong();
}

// Searches only the rows that pass the filter. If the number is hidden or unknown the current row
// stays as it was, and its links are read again.
void TFResidListWithFactors::SelectReceipt(qint64 nuVajh)
{
    for (int r = 0; r < m_receiptFilter->rowCount(); ++r)
        if (m_receipts->value(m_receiptFilter->mapToSource(m_receiptFilter->index(r, 0)).row(), u"Nu_Vajh"_s)
                .toLongLong() == nuVajh) {
            GridReceipts->setCurrentIndex(m_receiptFilter->index(r, 0));
            break;
        }
    ReceiptChanged();
}

void TFResidListWithFactors::ReceiptChanged()
{
    readLinks();
}

// Reads the links of the current receipt in the order of DL_ID. TPrice is the amount that counts
// against the receipt, by the same rule as in OpenReceipts, and LinksEffectiveSum depends on that
// alias. Tot_Price is the invoice's own total: a price of 1000, discounts of 50 and 10, Tot_Af 20,
// Tot_Ka 5 and tax 90 give 1000 - 60 + 20 - 5 + 90 = 1045. The test for 0 keeps the list empty
// when there is no receipt.
void TFResidListWithFactors::readLinks()
{
    m_receiptLinks->setRows(residListYear().query(uR"sql(
        SELECT L.Nu_Fo, L.HowMoney, S.M_Num AS NuSanad, F.Note,
               F.SumPrice - (F.SumTakhfif + F.UnTakhfif) + F.Tot_Af - F.Tot_Ka + F.Sum_Tax AS Tot_Price,
               L.Nu_Vajh, F.FO_Date AS FO_ShDate, L.InAdditionValue, L.InAdditionKind,
               CASE L.InAdditionKind WHEN 'Bes' THEN 'بس' WHEN 'Bed' THEN 'بد' ELSE '' END AS MKind,
               CASE L.InAdditionKind WHEN 'Bes' THEN L.HowMoney - L.InAdditionValue
                                     WHEN 'Bed' THEN L.HowMoney + L.InAdditionValue
                                     ELSE L.HowMoney END AS TPrice
        FROM D_Fo_Liqui L
        JOIN H_FO F ON F.NuFO = L.Nu_Fo
        LEFT JOIN HeadS S ON S.A_Num = F.S_A_Num
        WHERE L.Nu_Vajh = :Vajh AND L.Nu_Vajh <> 0
        ORDER BY L.DL_ID)sql"_s,
                                                  {{u"Vajh"_s, currentReceiptNumber()}}));
    // Must follow setRows, because the sum is taken from the rows now in the list and not from the
    // database.
    LLinksSum->setText(LinksEffectiveSum().formatGrouped());
}

// Adds up the rows last read by readLinks, so it reflects links made elsewhere only after the next
// read.
Currency TFResidListWithFactors::LinksEffectiveSum() const
{
    Currency sum;
    for (int r = 0; r < m_receiptLinks->rowCount(); ++r)
        sum += gridkit::moneyValueOf(m_receiptLinks->value(r, u"TPrice"_s));
    return sum;
}

void TFResidListWithFactors::SetReceiptFilters(const QString& number, const QString& name)
{
    // The header knows only the Qt base class, since the filter class is local to this source. The
    // cast holds because the constructor puts nothing but a ResidListFilter here.
    static_cast<ResidListFilter*>(m_receiptFilter)->setTexts(number, name);
    if (m_receiptFilter->rowCount() > 0)
        GridReceipts->selectRow(0);
    ReceiptChanged();
}

int TFResidListWithFactors::visibleReceipts() const
{
    return m_receiptFilter->rowCount();
}

// The row counts within the filtered list and must be from 0 to visibleReceipts() - 1, as it is
// not checked here.
qint64 TFResidListWithFactors::visibleReceiptNumber(int row) const
{
    return m_receipts->value(m_receiptFilter->mapToSource(m_receiptFilter->index(row, 0)).row(), u"Nu_Vajh"_s)
        .toLongLong();
}

void TFResidListWithFactors::showPanel(bool on)
{
    PAdd->setVisible(on);
    GridReceipts->setEnabled(!on);
    GridLinks->setEnabled(!on);
    BtnAdd->setEnabled(!on);
    BtnRemove->setEnabled(!on);
    // Closing clears the amount and unticks the extra amount, whose handler empties the remaining
    // fields, so the next link starts blank.
    if (!on) {
        EdAmount->clear();
        CbOther->setChecked(false);
    } else {
        GridPanel->setFocus();
    }
}

// Checks the right, the receipt and the tax rule, then fills the panel with the open invoices of
// the receipt's party. Nothing is written here; true means only that the panel is open.
bool TFResidListWithFactors::AddLinkClick()
{
    if (!MayChangeLinks(true)) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    const int row = currentReceipt();
    if (row < 0)
        return false;
    // 1. One receipt pays one invoice while tax reporting is on.
    if (m_receiptLinks->rowCount() > 0 && TaxReportingActive) {
        ShowInfoMessage(TaxOneInvoiceText());
        return false;
    }
    // 2.
    const Currency total = gridkit::moneyValueOf(m_receipts->value(row, u"Tot_Vajh"_s));
    LAddTitle->setText(u" انتخاب فاکتور برای دریافت وجه  با مبلغ "_s + total.formatGrouped() + u" ریال"_s);
    const QString account = m_receipts->value(row, u"Acc_Code"_s).toString();
    engine::ResultSet open = residListYear().selectFunction(
        u"OpenSalesOfParty"_s,
        {{u"AccCode"_s, account}, {u"Id_Vajh"_s, 0}, {u"Nu_Vajh"_s, currentReceiptNumber()}});
    // The remaining amount as Price and the party's balance beside it.
    const int mandeh = open.columnIndex(u"MandehPrice"_s);
    if (mandeh >= 0)
        open.columns[mandeh] = u"Price"_s;
    const engine::ResultSet guy = residListYear().query(
        uR"sql(SELECT GA.G_Code FROM Guys_Acc GA WHERE GA.Acc_Code = :Acc)sql"_s, {{u"Acc"_s, account}});
    // The balance is the first value of GuysBedeh minus the first value of GuysBestan, so 900 and
    // 350 give 550, and it is negative when the second is larger. A party without a row in
    // Guys_Acc keeps the default amount.
    Currency balance;
    if (!guy.isEmpty()) {
        const engine::Params p{{u"GCode"_s, guy.rows[0].value(0)},
                               {u"RepKind"_s, u"All"_s},
                               {u"TaDate"_s, QVariant()},
                               {u"WithCloseVoucher"_s, 1},
                               {u"BillWithAghsat"_s, 0}};
        const auto bed = residListYear().selectFunction(u"GuysBedeh"_s, p);
        const auto bes = residListYear().selectFunction(u"GuysBestan"_s, p);
        balance = gridkit::moneyValueOf(bed.isEmpty() ? QVariant() : bed.rows[0].value(0)) -
                  gridkit::moneyValueOf(bes.isEmpty() ? QVariant() : bes.rows[0].value(0));
    }
    // A column name and one value per row are appended together, so that names and values stay in
    // step. Every row carries the same balance because all the invoices belong to one party.
    open.columns << u"Gmandeh"_s;
    for (engine::Row& r : open.rows)
        r << QVariant::fromValue(balance);
    m_panelInvoices->setRows(std::move(open));
    // This only marks the first invoice. The amount box stays empty until the user picks a row
    // with Enter or a double click.
    if (m_panelInvoices->rowCount() > 0)
        GridPanel->setCurrentIndex(m_panelInvoices->index(0, 0));
    showPanel(true);
    return true;
}

// An out-of-range row is ignored, which covers Enter pressed with no current cell, where the row
// is -1. The full remaining amount is only a proposal, and the user can type a smaller one before
// confirming.
void TFResidListWithFactors::PickInvoice(int row)
{
    if (row < 0 || row >= m_panelInvoices->rowCount())
        return;
    GridPanel->setCurrentIndex(m_panelInvoices->index(row, 0));
    EdAmount->setText(gridkit::moneyValueOf(m_panelInvoices->value(row, u"Price"_s)).toString(0));
    EdAmount->setFocus();
}

QString TFResidListWithFactors::selectedKind() const
{
    switch (CoOtherKind->currentIndex()) {
    case 0:
        return u"Bed"_s;
    case 1:
        return u"Bes"_s;
    default:
        return {};
    }
}

// Runs the local checks first, each with its own message and, where a field is at fault, the focus
// on that field. Only then does it call the server. On any failure the panel stays open with what
// was typed.
bool TFResidListWithFactors::LinkOkClick()
{
    const int receipt = currentReceipt();
    const QModelIndex pick = GridPanel->currentIndex();
    // 4. Checks in order.
    if (m_panelInvoices->rowCount() == 0 || receipt < 0) {
        ShowInfoMessage(u"داده اي براي انتخاب وجود ندارد."_s);
        return false;
    }
    const auto amount = residListAmount(EdAmount);
    // A blank box arrives here as 0 and is refused just like text that cannot be parsed.
    if (!amount || amount->raw() <= 0) {
        ShowInfoMessage(u"مبلغ دریافتی فاکتور انتخاب شده را وارد نمایید."_s);
        EdAmount->setFocus();
        return false;
    }
    Currency other;
    QString kind;
    // With the box unticked, the kind stays empty and the extra amount keeps its default, so the
    // effective amount below is simply the amount typed.
    if (CbOther->isChecked()) {
        const auto o = residListAmount(EdOtherAmount);
        if (!o || o->raw() <= 0) {
            ShowInfoMessage(u"مبلغ مورد محاسبه را وارد نمایید."_s);
            EdOtherAmount->setFocus();
            return false;
        }
        kind = selectedKind();
        if (kind.isEmpty()) {
            ShowInfoMessage(u"ماهیت مبلغ را مشخص نمایید."_s);
            CoOtherKind->setFocus();
            CoOtherKind->showPopup();
            return false;
        }
        other = *o;
    }
    const Currency total = gridkit::moneyValueOf(m_receipts->value(receipt, u"Tot_Vajh"_s));
    // Bed raises what the link uses of the receipt and Bes lowers it: 100 with an extra 30 counts
    // as 130 or as 70.
    const Currency effective = kind == u"Bed"_s ? *amount + other : *amount - other;
    // Using up the receipt exactly is allowed. With a total of 1000 and 930 already linked, an
    // effective 70 passes and 71 is refused.
    if (effective + LinksEffectiveSum() > total) {
        ShowInfoMessage(ExceedsReceiptText());
        return false;
    }
    // 5. The server tests the sum again under the receipt's lock: two workstations linking at once.
    const int row = pick.isValid() ? pick.row() : 0;
    using namespace server::payments;
    // Pairs each refusal code with its message. The last argument decides what counts as success,
    // and SettlementAdded is the only such code.
    const Refusals<> refusals{{{SettlementExceedsReceipt, ExceedsReceiptText()},
                               {SettlementNoSale, u"فاکتور انتخاب شده باز نيست."_s},
                               {SettlementNoReceipt, u"رسيد وجه يافت نشد."_s},
                               {SettlementBadAmount, u"مبلغ دریافتی فاکتور انتخاب شده را وارد نمایید."_s}},
                              u"خطا در ثبت داد ها"_s,
                              [](int code) { return code == SettlementAdded; }};
    const auto outcome =
        CallServer({QString::fromLatin1(kFormName),
                    u"N_Fo_Liqui;1"_s,
                    {{u"Nu_Vajh"_s, currentReceiptNumber()},
                     {u"Nu_Fo"_s, m_panelInvoices->value(row, u"NuFO"_s).toLongLong()},
                     {u"HowMoney"_s, QVariant::fromValue(*amount)},
                     {u"InAdditionValue"_s, QVariant::fromValue(other)},
                     {u"InAdditionKind"_s, kind},
                     {u"InAdditionDesc"_s, CbOther->isChecked() ? EdOtherDesc->text().trimmed() : QString()}},
                    [](const engine::EngineError& e) { return u"خطا در ثبت داد ها"_s + e.serverMessage(); }},
                   refusals);
    // An abandoned call ends without a message; any other failure shows the text that came with
    // the outcome.
    if (!outcome.succeeded()) {
        if (!outcome.abandoned)
            ShowInfoMessage(outcome.text);
        return false;
    }
    // Only the links are read again. The receipts list is not reloaded, so the receipt stays
    // selected, and one that is now fully linked remains in view until the next OpenReceipts.
    readLinks();
    showPanel(false);
    return true;
}

void TFResidListWithFactors::LinkCancelClick()
{
    showPanel(false);
}

// The order is right, then an existing link, then the question, so the user is not asked about
// something that cannot be done. The server identifies the link by its receipt number and invoice
// number.
bool TFResidListWithFactors::RemoveLinkClick()
{
    if (!MayChangeLinks(false)) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    const QModelIndex i = GridLinks->currentIndex();
    if (m_receiptLinks->rowCount() == 0)
        return false;
    // With no current cell the first link is taken, so F3 works without clicking in the grid
    // first.
    const int row = i.isValid() ? i.row() : 0;
    if (AskMessage(u"آيا مطمئن به حذف هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    const auto outcome =
        CallServer({QString::fromLatin1(kFormName),
                    u"Del_Fo_Liqui;1"_s,
                    {{u"Nu_Vajh"_s, currentReceiptNumber()},
                     {u"Nu_Fo"_s, m_receiptLinks->value(row, u"Nu_Fo"_s).toLongLong()}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbDeleteErrorText(), e); }},
                   Refusals<>{{}, DbDeleteErrorText(), [](int code) {
                                  // Removal reports success with the same code as adding, although
                                  // its name speaks of adding.
                                  return code == server::payments::SettlementAdded;
                              }});
    if (!outcome.succeeded()) {
        if (!outcome.abandoned)
            ShowInfoMessage(outcome.text);
        return false;
    }
    readLinks();
    ShowInfoMessage(u"حذف اختصاص فاکتور بدرستي انجام شد."_s);
    return true;
}

// The list starts from H_Fo_Liqui, so an invoice without a settlement row there does not appear.
// The account and the voucher are optional and leave their columns empty when missing.
void TFResidListWithFactors::OpenInvoices()
{
    m_invoices->setRows(residListYear().query(uR"sql(
        SELECT L.Fo_Pure, L.Fo_Vajh, L.Fo_Usance, L.Nu_Fo, S.M_Num AS NuSanad, F.Note, F.FO_Date AS FO_ShDate,
               TRIM(A.Acc_Name) AS Acc_Name
        FROM H_Fo_Liqui L
        JOIN H_FO F ON F.NuFO = L.Nu_Fo
        LEFT JOIN Accounting_Code A ON A.Acc_Code = F.Debit_AccCode
        LEFT JOIN HeadS S ON S.A_Num = F.S_A_Num
        ORDER BY L.Nu_Fo)sql"_s));
    if (m_invoiceFilter->rowCount() > 0)
        GridInvoices->selectRow(0);
    InvoiceChanged();
}

// Works like readLinks in the other direction: it takes the selected invoice and reads the
// receipts that pay it. With no invoice in view, -1 is sent as the number in place of a real one.
void TFResidListWithFactors::InvoiceChanged()
{
    const int row = residListRow(GridInvoices, m_invoiceFilter);
    m_invoiceReceipts->setRows(
        residListYear().query(uR"sql(
        SELECT L.Nu_Vajh, L.PureVajh, L.Nu_Fo, L.HowMoney, TRIM(A.Acc_Name) AS Acc_Name, H.Note_Vajh,
               H.Takhfif_Vajh, H.ShDate_Vajh, S.M_Num AS Nu_Sanad
        FROM D_Fo_Liqui L
        JOIN H_Vajh H ON H.Nu_Vajh = L.Nu_Vajh
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Acc_TarafHesab
        LEFT JOIN HeadS S ON S.A_Num = H.S_A_Num
        WHERE L.Nu_Fo = :Fo
        ORDER BY L.DL_ID)sql"_s,
                              {{u"Fo"_s, row < 0 ? -1 : m_invoices->value(row, u"Nu_Fo"_s)}}));
}

void TFResidListWithFactors::SetInvoiceFilters(const QString& number, const QString& name)
{
    static_cast<ResidListFilter*>(m_invoiceFilter)->setTexts(number, name);
    if (m_invoiceFilter->rowCount() > 0)
        GridInvoices->selectRow(0);
    InvoiceChanged();
}

int TFResidListWithFactors::visibleInvoices() const
{
    return m_invoiceFilter->rowCount();
}

// Handles keys from the most specific place to the most general: search boxes, then the open
// panel, then the form. Returning true keeps the key from the widget, so each shortcut acts once.
bool TFResidListWithFactors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The search boxes come first, so their keys are offered to the grid of their own page even
    // while the panel is open.
    if (box && (box == EdReceiptNo || box == EdReceiptName || box == EdInvoiceNo || box == EdInvoiceName)) {
        if (gridkit::takeSearchBoxKey(
                key, box, box == EdInvoiceNo || box == EdInvoiceName ? GridInvoices : GridReceipts, true))
            return true;
    }
    // An open panel takes over the keyboard. This branch always returns, so F2 and F3 do nothing
    // and Escape cancels the panel instead of closing the form. The test is false while the other
    // page is in front, even if the panel was left open.
    if (PAdd->isVisible()) {
        if (key->key() == Qt::Key_Escape) {
            LinkCancelClick();
            return true;
        }
        if (enter && watched == GridPanel) {
            PickInvoice(GridPanel->currentIndex().row());
            return true;
        }
        // Enter only moves the focus along the fields and saves nothing. It goes to the extra
        // amount when that is in use, otherwise to the confirm button.
        if (enter && watched == EdAmount) {
            (CbOther->isChecked() ? static_cast<QWidget*>(EdOtherAmount) : BtnPanelOk)->setFocus();
            return true;
        }
        if (enter && watched == EdOtherAmount) {
            CoOtherKind->setFocus();
            CoOtherKind->showPopup();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (Pages->currentIndex() == 0 && key->key() == Qt::Key_F2) {
        AddLinkClick();
        return true;
    }
    if (Pages->currentIndex() == 0 && key->key() == Qt::Key_F3) {
        RemoveLinkClick();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        // Inside an MDI area the surrounding frame is what has to be closed, not just the form
        // within it. Checking the class by name avoids including its header.
        if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
