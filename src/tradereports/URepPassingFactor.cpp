/*
 * Lists the invoices of one kind at a time, sales, purchases or the returns of either, and opens
 * the document of a chosen row. The checked radio button is the only record of the kind; the
 * query, the visible columns, the party side, the opening of documents and the print all read it
 * through kind(). A change of kind first adapts the frame in kindChanged and then computes.
 * computeRows only gathers the filters, while invoiceListRows queries and adds the grand total,
 * needing no frame to do so.
 */
#include "URepPassingFactor.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/CounterSaleViewer.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "server/pos/InvoiceSearch.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// The field names must equal the result set's column names. KolPrice is the exception in origin:
// invoiceListRows appends it, and it is summed here like the fetched amounts.
TradeReportSpec passingSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepPassingFactor"_s;
    s.caption = u"گزارشات فاکتورها"_s;
    s.exportName = u"گزارش فاکتورها"_s;
    s.columns = {{u"kind"_s, u"نوع فاکتور"_s, K::Text},
                 {u"NuGhabz"_s, u"ش.قبض"_s, K::Integer},
                 {u"NuSanad"_s, u"ش.سند"_s, K::Integer},
                 {u"NuFactor"_s, u"ش.فاکتور"_s, K::Integer},
                 {u"ShDate"_s, u"تاريخ"_s, K::Code},
                 {u"TarafFactor"_s, u"طرف حساب"_s, K::Text},
                 {u"National_Code"_s, u"کد ملی"_s, K::Code},
                 {u"Tax_Code"_s, u"کد اقتصادی"_s, K::Code},
                 {u"Note"_s, u"شرح"_s, K::Text},
                 {u"Ezafat"_s, u"اضافات"_s, K::Money},
                 {u"Kosorat"_s, u"کسورات"_s, K::Money},
                 {u"Pr_Haz_Haml_FO"_s, u"هزينه فاکتور"_s, K::Money},
                 {u"Sum_Tax"_s, u"ماليات"_s, K::Money},
                 {u"SumTakhfif"_s, u"جمع تخفيف"_s, K::Money},
                 {u"SumPrice"_s, u"جمع مبلغ"_s, K::Money},
                 {u"KolPrice"_s, u"جمع کل"_s, K::Money},
                 {u"RefNu"_s, u"شماره مرجع"_s, K::Text},
                 {u"RefShDate"_s, u"تاريخ مرجع"_s, K::Code},
                 {u"RefNote"_s, u"شرح مرجع"_s, K::Text}};
    s.moneySums = {u"SumPrice"_s, u"SumTakhfif"_s, u"Sum_Tax"_s, u"Kosorat"_s, u"Ezafat"_s, u"KolPrice"_s};
    s.countField.clear();
    s.searchField.clear();
    s.itemChoice = false;
    s.openDates = true;
    s.cancelEmptiesParty = true;
    s.partyPreset = PKF_All;
    return s;
}

} // namespace

// Discount and deductions lower the total, tax and additions raise it. With a price of 1000,
// discount 100, deductions 50, tax 90 and additions 20 the result is 960. Whole numbers are used
// throughout, so nothing is rounded.
qint64 invoiceGrandTotal(qint64 sumPrice, qint64 discount, qint64 deductions, qint64 tax, qint64 additions)
{
    return sumPrice - discount - deductions + tax + additions;
}

TFRepPassingFactor::TFRepPassingFactor(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, passingSpec(), owner)
{
    auto* kinds = new QGroupBox(u" نوع فاکتور  "_s, this);
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(4, 0, 4, 0);
    KindGroup = new QButtonGroup(this);
    const struct {
        const char* name;
        QString caption;
        int kind;
    } buttons[] = {{"R_FOROSH", u"فروش"_s, Sale},
                   {"R_KHARID", u"خريد"_s, Purchase},
                   {"R_B_FOROSH", u"برگشت از فروش"_s, SaleReturn},
                   {"R_B_KHARID", u"برگشت از خريد"_s, PurchaseReturn}};
    for (const auto& b : buttons) {
        auto* radio = new QRadioButton(b.caption, kinds);
        radio->setObjectName(QLatin1String(b.name));
        // The kind is the button's id in the group, which lets kind() and setKind work without a
        // lookup table.
        KindGroup->addButton(radio, b.kind);
        kindRow->addWidget(radio);
    }
    // A button must be checked before kindChanged runs below, since checkedId gives -1 when none
    // is.
    KindGroup->button(Sale)->setChecked(true);
    auto* kindLine = new QHBoxLayout;
    kindLine->addWidget(kinds);
    auto* pick = new QPushButton(u" انتخاب  Ctrl+F3"_s, this);
    pick->setObjectName(u"BtnParty"_s);
    kindLine->addWidget(pick);
    kindLine->addStretch();
    bodyLayout()->insertLayout(1, kindLine);
    cxHeader1->hide();

    for (const char* hidden : {"National_Code", "Tax_Code", "RefShDate", "RefNote"})
        gridkit::setColumnShown(*cxGrid1, QLatin1String(hidden), false);
    setLayoutSuffix(u"cxGrid1"_s);
    kindChanged();
    TEST_MOD = true;

    // idClicked comes from a user's click and not from setChecked, so setKind has to repeat these
    // steps itself.
    connect(KindGroup, &QButtonGroup::idClicked, this, [this] {
        TEST_MOD = true;
        kindChanged();
        Compute();
    });
    connect(pick, &QPushButton::clicked, this, [this] { Select_Guys(); });
    onDoubleClicks({Label2, Label4}, [this] { Select_Guys(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+F3"_s), [this] { Select_Guys(); });
    // Drops every earlier connection of Enter in the to-date box, so Enter only moves the focus to
    // the party button. It must stay before the new connection, which it would otherwise remove as
    // well.
    disconnect(TaEdit, &QLineEdit::returnPressed, nullptr, nullptr);
    connect(TaEdit, &QLineEdit::returnPressed, pick, [pick] { pick->setFocus(); });
    connect(AzEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
    connect(TaEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
}

int TFRepPassingFactor::kind() const
{
    return KindGroup->checkedId();
}

// An unknown kind has no button and is ignored. Asking for the kind already checked does nothing
// either, not even a new computation.
void TFRepPassingFactor::setKind(int kind)
{
    if (QAbstractButton* b = KindGroup->button(kind); b && !b->isChecked()) {
        b->setChecked(true);
        TEST_MOD = true;
        kindChanged();
        Compute();
    }
}

// Adapts the columns and the party side but fetches nothing; callers that want fresh rows call
// Compute afterwards, as the constructor does not.
void TFRepPassingFactor::kindChanged()
{
    const int k = kind();
    // The sales' and purchases' own costs; the kind column tells the counter sales among the sales.
    gridkit::setColumnShown(*cxGrid1, u"Pr_Haz_Haml_FO"_s, k == Sale || k == Purchase);
    gridkit::setColumnShown(*cxGrid1, u"kind"_s, k == Sale);
    // Sales and purchase returns name the party's account under the debtors, the others the creditors.
    setPartyIsSeller(k == Purchase || k == SaleReturn);
}

engine::ResultSet TFRepPassingFactor::computeRows()
{
    engine::Params p{{u"F_Kind"_s, kind()}};
    // A bound that dateBound does not return is left out of the parameters, as is an empty party;
    // only the kind is always sent.
    if (const auto from = dateBound(AzEdit))
        p.insert(u"AzDate"_s, *from);
    if (const auto to = dateBound(TaEdit))
        p.insert(u"TaDate"_s, *to);
    if (!partyCode().isEmpty())
        p.insert(u"AccCode_Taraf"_s, partyCode());
    return invoiceListRows(m_connection->engineConnection(), p);
}

// Takes the first result set of the procedure; if there is none, value(0) yields an empty one and
// the loop has nothing to do. The total goes at the end of each row because its column name is
// appended last.
engine::ResultSet invoiceListRows(engine::Connection& db, const engine::Params& params)
{
    engine::ResultSet r = db.call(u"usp_RepFactor"_s, params).resultSets.value(0);
    const int price = r.columnIndex(u"SumPrice"_s), discount = r.columnIndex(u"SumTakhfif"_s),
              deductions = r.columnIndex(u"Kosorat"_s), tax = r.columnIndex(u"Sum_Tax"_s),
              additions = r.columnIndex(u"Ezafat"_s);
    r.columns << u"KolPrice"_s;
    for (engine::Row& row : r.rows)
        row << invoiceGrandTotal(row[price].toLongLong(), row[discount].toLongLong(),
                                 row[deductions].toLongLong(), row[tax].toLongLong(),
                                 row[additions].toLongLong());
    return r;
}

// For purchases and returns the checked kind decides which document opens. The sales list mixes
// wholesale invoices and counter sales, so there the row's own kind text decides, and a row with
// any other text opens nothing. The texts are the server's constants, which keeps the comparison
// in step with them.
void TFRepPassingFactor::View_Cell()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid() || rows().rowCount() == 0)
        return;
    const int row = rowOf(current);
    const int k = kind();
    const QString number = rows().value(row, u"NuFactor"_s).toString().trimmed();
    if (k != Sale) {
        show_Details(number, k);
        return;
    }
    const QString saleKind = rows().value(row, u"kind"_s).toString();
    if (saleKind == server::pos::kWholesaleKindText)
        show_Details(number, Sale);
    else if (saleKind == server::pos::kCounterSaleKindText)
        show_Details(number, CounterSale);
}

void TFRepPassingFactor::show_Details(const QString& SH_FACTOR, int KIND)
{
    // An empty number or "0" means there is no document to open.
    if (SH_FACTOR.isEmpty() || SH_FACTOR == u"0")
        return;
    // Indexed by the kind itself, so the order must follow the numeric values of Purchase to
    // SaleReturn. CounterSale is handled before the lookup because it has no entry here; a kind
    // outside the range opens nothing.
    const InvoiceEditorKind editors[] = {InvoiceEditorKind::Purchase, InvoiceEditorKind::Sale,
                                         InvoiceEditorKind::PurchaseReturn, InvoiceEditorKind::SaleReturn};
    if (KIND == CounterSale)
        ShowCounterSaleInvoice(SH_FACTOR.toLongLong(), this);
    else if (KIND >= Purchase && KIND <= SaleReturn)
        OpenInvoiceEditor({editors[KIND], SH_FACTOR, OpenEditorRule::Replace, {}});
}

void TFRepPassingFactor::preparePrint(report::TemplatePrintJob& job)
{
    // The data set takes the rows as shown, with its money fields named separately. Pr_Haz_Haml_FO
    // is passed for every kind, even where kindChanged hides its column.
    job.dataSets.push_back({u"Factor"_s,
                            shownRows(),
                            {u"Ezafat"_s, u"Kosorat"_s, u"Pr_Haz_Haml_FO"_s, u"Sum_Tax"_s, u"SumTakhfif"_s,
                             u"SumPrice"_s, u"KolPrice"_s}});
    job.variables.insert(u"F_Kind"_s, kind());
    // Without a chosen party the variable is not set at all, matching the query's parameters.
    if (!partyCode().isEmpty())
        job.variables.insert(u"AccCode_Taraf"_s, partyCode());
    bindDateBounds(job, u"AzDate"_s, u"taDate"_s);
}

void registerPassingFactorForm()
{
    // The lambda reads the connection and the user code at each opening, so the form can be
    // registered before either is set.
    RegisterFormClass(u"TFRepPassingFactor"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepPassingFactor(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
