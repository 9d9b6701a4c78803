/*
 * Builds a report of invoice totals per party account and prints it. The kind buttons and the two
 * date boxes supply the arguments of the calculation: computeRows reads them afresh and hands them
 * to partyTotalsRows, which combines the totals with the party data in memory. Changing the kind
 * recalculates at once, changing a date only raises TEST_MOD, and the name search merely filters
 * rows already loaded. The column names in the spec, the sum list and the query have to agree,
 * since they are matched by text.
 */
#include "USummeryFactor.h"

#include "base/SolarDate.h"
#include "core/data/ReportDateOptions.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// The order is significant: partyTotalsRows copies these columns into a six-element array and
// computes the net amount by position. A column added, removed or moved here needs the array size
// and that formula changed with it.
const char* const kSumColumns[] = {"SumPrice",   "SumTakhfif", "SumUnTakhfif",
                                   "SumKosorat", "SumEzafat",  "SumTax"};

// The field names are those partyTotalsRows returns: nine from its query, then the six sums, then
// Khales.
TradeReportSpec summerySpec()
{
    TradeReportSpec s;
    s.formName = u"FSummeryFactor"_s;
    s.caption = u"گزارش سرجمع خريد و فروش"_s;
    s.exportName = u"گزارش سرجمع خريد و فروش"_s;
    s.columns = {{u"Guy_Code"_s, u"کد شخص"_s, K::Code},
                 {u"G_Name"_s, u"نام شخص"_s, K::Text},
                 {u"Acc_Code"_s, u"کد حساب"_s, K::Code},
                 {u"National_Code"_s, u"کد ملی"_s, K::Code},
                 {u"Postal_Code"_s, u"کد پستی"_s, K::Code},
                 {u"Tax_Code"_s, u"کد اقتصادی"_s, K::Code},
                 {u"Addr"_s, u"آدرس "_s, K::Text},
                 {u"OsName"_s, u"استان"_s, K::Text},
                 {u"CtName"_s, u"شهر"_s, K::Text},
                 {u"SumPrice"_s, u"جمع مبلغ"_s, K::Money},
                 {u"SumTakhfif"_s, u"جمع تخفيف - کالا"_s, K::Money},
                 {u"SumUnTakhfif"_s, u"جمع تخفيف - فاکتور"_s, K::Money},
                 {u"SumKosorat"_s, u"جمع کسورات"_s, K::Money},
                 {u"SumEzafat"_s, u"جمع اضافات"_s, K::Money},
                 {u"SumTax"_s, u"جمع ماليات"_s, K::Money},
                 {u"Khales"_s, u"مبلغ خالص"_s, K::Money}};
    s.moneySums = {u"Khales"_s};
    s.countField.clear();
    s.previewField.clear();
    s.searchField.clear();
    s.partyChoice = false;
    s.itemChoice = false;
    s.computeOnShow = true;
    return s;
}

} // namespace

TFSummeryFactor::TFSummeryFactor(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, summerySpec(), owner)
{
    auto* kinds = new QGroupBox(this);
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(4, 0, 4, 0);
    KindGroup = new QButtonGroup(this);
    // The number is the button's id in KindGroup and also the Kind argument of the database
    // function, so no mapping is needed between them. The array order is only the order on screen.
    const struct {
        const char* name;
        QString caption;
        int kind;
    } buttons[] = {{"RzFo", u"فروش"_s, 1},
                   {"RzKh", u"خريد"_s, 0},
                   {"RzBFo", u"برگشت از فروش"_s, 3},
                   {"RzBKh", u"برگشت از خريد"_s, 2}};
    for (const auto& b : buttons) {
        auto* radio = new QRadioButton(b.caption, kinds);
        radio->setObjectName(QLatin1String(b.name));
        KindGroup->addButton(radio, b.kind);
        kindRow->addWidget(radio);
    }
    // With sales checked from the start, kind() has a real value for the first calculation; a
    // group without a checked button would give -1.
    KindGroup->button(1)->setChecked(true);
    filterStrip()->insertWidget(0, kinds);
    filterStrip()->insertWidget(1, new QLabel(u"نام شخص :"_s, this));
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    cxTextEdit1->setMinimumWidth(200);
    filterStrip()->insertWidget(2, cxTextEdit1);
    cxHeader1->hide();
    // Only the display is affected; the values are still computed and stay in the rows.
    for (const char* hidden :
         {"Acc_Code", "National_Code", "Postal_Code", "Tax_Code", "Addr", "OsName", "CtName"})
        gridkit::setColumnShown(*cxGrid1, QLatin1String(hidden), false);
    setLayoutSuffix(u"cxGrid1DBTableView1"_s);
    // From the family's start to the fiscal year's last day.
    AzEdit->setText(reports::defaultReportDates(reports::ReportOptions::BuySale).from);
    // Without a valid year end the to-date box keeps the text it already has.
    if (FDM0 && FDM0->EndYearDate.isValid())
        TaEdit->setText(DateToSolarStr(FDM0->EndYearDate));

    // idClicked comes from user clicks only, not from setChecked, which is why setKind raises
    // TEST_MOD and calls Compute itself.
    connect(KindGroup, &QButtonGroup::idClicked, this, [this] {
        TEST_MOD = true;
        Compute();
    });
    // Enter in the search goes to the grid, Down to the kinds; Enter walks the kinds to the from-date.
    onKeys(cxTextEdit1, {{Qt::Key_Return, [this] { cxGrid1->setFocus(); }},
                         {Qt::Key_Enter, [this] { cxGrid1->setFocus(); }},
                         {Qt::Key_Down, [this] { KindGroup->button(1)->setFocus(); }}});
    // These ids follow the on-screen order of the buttons. Enter on sales (1) moves to purchase
    // (0), then to 3, then to 2, and from the last one to the from-date box.
    const int order[] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i) {
        QWidget* next = i < 3 ? static_cast<QWidget*>(KindGroup->button(order[i + 1])) : AzEdit;
        onKeys(KindGroup->button(order[i]), {{Qt::Key_Return, [next] { next->setFocus(); }},
                                             {Qt::Key_Enter, [next] { next->setFocus(); }}});
    }
    // The search works on the grid's filter row, so typing causes no new database query.
    connect(cxTextEdit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { FilterRow->setFilterText(u"G_Name"_s, text.trimmed()); });
    // Connected after the boxes got their starting dates, so that filling them does not raise the
    // flag. An edit here marks the change without calculating, as a half-typed date would
    // otherwise start a query.
    connect(AzEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
    connect(TaEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
}

int TFSummeryFactor::kind() const
{
    return KindGroup->checkedId();
}

// An id without a button is ignored: the checked kind stays and nothing is recalculated.
void TFSummeryFactor::setKind(int kind)
{
    if (QAbstractButton* b = KindGroup->button(kind)) {
        b->setChecked(true);
        TEST_MOD = true;
        Compute();
    }
}

engine::ResultSet TFSummeryFactor::computeRows()
{
    return partyTotalsRows(m_connection->engineConnection(), kind(), fromDate(), toDate());
}

// Runs two queries and joins them here by account code: the totals of the kind and dates, then the
// parties with their accounts. The city tables are left-joined, so a party without a matching
// province or city keeps its row with null names. The result follows the second query's order, by
// party and then account.
engine::ResultSet partyTotalsRows(engine::Connection& db, int kind, const QDate& from, const QDate& to)
{
    const engine::ResultSet sums = db.selectFunction(
        u"Rep_SummeryFactor"_s, {{u"Kind"_s, kind}, {u"AzDate"_s, from}, {u"TaDate"_s, to}});
    // Maps an account code to its row index in sums, so each party row finds its totals without a
    // scan. Keys are compared as exact text; if a code came twice, the later row would replace the
    // earlier.
    QHash<QString, int> byAccount;
    const int account = sums.columnIndex(u"AccCode"_s);
    for (int i = 0; i < sums.rowCount(); ++i)
        byAccount.insert(sums.rows[i][account].toString(), i);
    // The parties of the accounts with totals; a party of several accounts has a row per account.
    engine::ResultSet r = db.query(uR"sql(
        SELECT G.Guy_Code, G.G_Name, GA.Acc_Code, G.National_Code, G.Postal_Code, G.Tax_Code, G.Addr,
            O.CityName AS OsName, C.CityName AS CtName
        FROM Guys G JOIN Guys_Acc GA ON GA.G_Code = G.Guy_Code
        LEFT JOIN TaxCity O ON O.CityCode = G.Tax_OstanCode
        LEFT JOIN TaxCity C ON C.CityCode = G.Tax_CityCode
        ORDER BY G.Guy_Code, GA.Acc_Code)sql"_s);
    // Positions are looked up by name, so the function may return its columns in any order. The
    // headings are appended in the same order as the values below, which keeps each value under
    // its own heading.
    std::vector<int> sumColumns;
    for (const char* c : kSumColumns) {
        sumColumns.push_back(sums.columnIndex(QLatin1String(c)));
        r.columns << QLatin1String(c);
    }
    r.columns << u"Khales"_s;
    QVector<engine::Row> kept;
    for (engine::Row& row : r.rows) {
        // Index 2 is Acc_Code, the third column of the SELECT; changing that list means changing
        // this index. Accounts without totals are dropped.
        const auto it = byAccount.constFind(row[2].toString());
        if (it == byAccount.constEnd())
            continue;
        const engine::Row& s = sums.rows[*it];
        // Holds the sums in kSumColumns order; a null sum counts as 0. With price 1000, line
        // discount 50, invoice discount 30, deductions 20, additions 40 and tax 90, Khales is
        // (1000 + 90 + 40) - (30 + 50 + 20) = 1030.
        std::array<qint64, 6> v{};
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] = s[sumColumns[i]].toLongLong();
            row << v[i];
        }
        // (amount + tax + additions) - (invoice discounts + line discounts + deductions)
        row << (v[0] + v[5] + v[4]) - (v[2] + v[1] + v[3]);
        // Moving is fine here because r.rows is replaced as a whole after the loop.
        kept.push_back(std::move(row));
    }
    r.rows = std::move(kept);
    return r;
}

void TFSummeryFactor::preparePrint(report::TemplatePrintJob& job)
{
    // Names the amount columns of the data set, the six sums and the net amount, from the same
    // list the calculation uses.
    QStringList money;
    for (const char* c : kSumColumns)
        money << QLatin1String(c);
    money << u"Khales"_s;
    job.dataSets.push_back({u"Summery"_s, shownRows(), money});
    job.variables.insert(u"Kind"_s, kind());
    // The party search as its words, a plain text; the rows are already narrowed by it.
    job.variables.insert(u"GuyName"_s, cxTextEdit1->text().trimmed());
    bindDateBounds(job, u"AzDate"_s, u"TaDate"_s);
}

void registerSummeryFactorForm()
{
    // Gives null when the data module or its connection does not exist; the user code is the one
    // current when the form is opened.
    RegisterFormClass(u"TFSummeryFactor"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFSummeryFactor(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
