/*
 * Lists sales invoices of a date range with their net amount, profit and profit percentage, on top
 * of the shared trade report frame. The frame is set up from profitSpec, and computeRows hands the
 * two date boxes to salesProfitRows, which runs the query and appends the percentage to each row.
 * Changing a date sets TEST_MOD, the mark that the computed rows no longer match the boxes; typing
 * in the party search leaves it alone, because the search narrows rows already fetched. Print
 * recomputes when that mark is set and then works on shownRows, so paper and grid carry the same
 * invoices.
 */
#include "URepProfitFactor.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// The column keys here must match the column names salesProfitRows returns, Percent included,
// since rows are looked up by these names. The party and item choices are switched off because
// this form brings its own search box on the party's name.
TradeReportSpec profitSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepProfitFactor"_s;
    s.caption = u"نمايش سود فاکتورهاي فروش"_s;
    s.exportName = u"گزارش سود فاکتورهاي فروش"_s;
    s.columns = {{u"NuFO"_s, u"شماره فاکتور"_s, K::Integer},
                 {u"FO_ShDate"_s, u"تاريخ "_s, K::Code},
                 {u"Acc_Name"_s, u"طرف حساب"_s, K::Text},
                 {u"TotPrice"_s, u"جمع مبلغ فاکتور(بدون ارزش افزوده)"_s, K::Money},
                 {u"Sum_Profit"_s, u"جمع سود ناويژه فاکتور"_s, K::Money},
                 {u"Percent"_s, u"درصد سود به فروش"_s, K::Integer}};
    s.moneySums = {u"Sum_Profit"_s, u"TotPrice"_s};
    s.countField.clear();
    s.previewField.clear();
    s.searchField.clear();
    s.partyChoice = false;
    s.itemChoice = false;
    s.computeOnShow = true;
    s.invoiceField = u"NuFO"_s;
    s.documents.invoice = InvoiceEditorKind::Sale;
    return s;
}

} // namespace

// The division truncates toward zero and the remainder then decides whether to move one step
// further. For a profit of 7 on 200, 700 / 200 gives q 3 and r 100, an exact half with q odd, so
// the result is 4; a profit of 5 gives q 2 with the same half and stays at 2.
qint64 profitPercent(qint64 profit, qint64 amount)
{
    if (amount <= 0)
        return 0;
    // The product is formed in 128 bits because a profit above roughly 9.2e16 times 100 would no
    // longer fit in a qint64.
    const __int128 num = __int128(profit) * 100;
    __int128 q = num / amount, r = num % amount;
    // Toward the nearer neighbour; a half to the even one.
    if (r < 0) {
        // The remainder takes the sign of the profit, so a loss arrives here with q at or below
        // zero. Stepping down moves away from zero and mirrors the positive case: a loss of 7 on
        // 200 gives q -3 and r -100, and ends at -4.
        r = -r;
        if (2 * r > amount || (2 * r == amount && q % 2 != 0))
            --q;
    } else if (2 * r > amount || (2 * r == amount && q % 2 != 0)) {
        ++q;
    }
    return qint64(q);
}

QString ProfitNothingToPrintText()
{
    return u"هيچ داده اي براي چاپ وجود ندارد"_s;
}

TFRepProfitFactor::TFRepProfitFactor(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, profitSpec(), owner)
{
    filterStrip()->insertWidget(0, new QLabel(u"نام شخص :"_s, this));
    Cx_GuyName = new QLineEdit(this);
    Cx_GuyName->setObjectName(u"Cx_GuyName"_s);
    Cx_GuyName->setMinimumWidth(220);
    filterStrip()->insertWidget(1, Cx_GuyName);
    // Delete empties the search, Down goes to the grid, Enter to the from-date.
    onKeys(Cx_GuyName, {{Qt::Key_Delete, [this] { Cx_GuyName->clear(); }},
                        {Qt::Key_Down, [this] { cxGrid1->setFocus(); }},
                        {Qt::Key_Return, [this] { AzEdit->setFocus(); }},
                        {Qt::Key_Enter, [this] { AzEdit->setFocus(); }}});
    // The header is hidden after the frame's constructor has built it; the layout suffix keys the
    // saved grid layout.
    cxHeader1->hide();
    setLayoutSuffix(u"cxGrid1"_s);

    // The grid keeps the rows whose party has every word of the box; the print takes what it keeps.
    connect(Cx_GuyName, &QLineEdit::textChanged, this,
            [this](const QString& text) { FilterRow->setFilterText(u"Acc_Name"_s, text.trimmed()); });
    // The widget context limits this shortcut to the grid's own focus, so Return in the search box
    // still moves to the from-date instead of opening an invoice.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), cxGrid1);
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] { View_Cell(); });
    connect(AzEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
    connect(TaEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
}

// For lines of 1000, discounts of 50 and 30, additions of 20 and deductions of 10, TotPrice is
// 930; with a Sum_Profit of 186 the Percent is 20. The inner join leaves out an invoice whose
// debit account has no row in Accounting_Code.
engine::ResultSet salesProfitRows(engine::Connection& db, const QString& from, const QString& to)
{
    // The headers' Solar date texts compare as "yyyy/mm/dd"; tax is not in the amount.
    engine::ResultSet r = db.query(uR"sql(
        SELECT H.NuFO, H.FO_Date AS FO_ShDate, H.Sum_Profit, A.Acc_Name,
            H.SumPrice - (H.SumTakhfif + H.UnTakhfif) + H.Tot_Af - H.Tot_Ka AS TotPrice
        FROM H_FO H JOIN Accounting_Code A ON A.Acc_Code = H.Debit_AccCode
        WHERE H.FO_Date >= :AzDate AND H.FO_Date <= :TaDate
        ORDER BY H.FO_Date, H.NuFO)sql"_s,
                                   {{u"AzDate"_s, from}, {u"TaDate"_s, to}});
    // Both positions are looked up before Percent is appended. The new name and the new values all
    // go to the end, so these indexes stay valid and names and values remain aligned.
    const int profit = r.columnIndex(u"Sum_Profit"_s), amount = r.columnIndex(u"TotPrice"_s);
    r.columns << u"Percent"_s;
    for (engine::Row& row : r.rows)
        row << profitPercent(row[profit].toLongLong(), row[amount].toLongLong());
    return r;
}

engine::ResultSet TFRepProfitFactor::computeRows()
{
    return salesProfitRows(m_connection->engineConnection(), AzEdit->text().trimmed(),
                           TaEdit->text().trimmed());
}

void TFRepProfitFactor::afterCompute()
{
    Cx_GuyName->setFocus();
}

// The invoice number is read by field name from the focused row, so the focused column makes no
// difference. Without a focused row, computed rows or a number, nothing opens.
void TFRepProfitFactor::View_Cell()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid() || rows().rowCount() == 0)
        return;
    const QString number = rows().value(rowOf(current), u"NuFO"_s).toString().trimmed();
    if (!number.isEmpty())
        OpenInvoiceEditor({InvoiceEditorKind::Sale, number, OpenEditorRule::Replace, {}});
}

void TFRepProfitFactor::Print(bool sendFax)
{
    // The print heads the rows with the dates they were computed with.
    if (TEST_MOD && !Compute())
        return;
    // The test is on the rows left by the party search, so a search that matches nobody stops the
    // print even when the computation found invoices.
    if (shownRows().rowCount() == 0) {
        ShowInfoMessage(ProfitNothingToPrintText());
        return;
    }
    report::TemplatePrintJob job;
    job.baseReport = printBase();
    job.sendFax = sendFax;
    preparePrint(job);
    report::PrintWithTemplate(job);
}

void TFRepProfitFactor::preparePrint(report::TemplatePrintJob& job)
{
    job.dataSets.push_back({u"Factor"_s, shownRows(), {u"TotPrice"_s, u"Sum_Profit"_s}});
    // The dates are passed twice under the same names, once as object texts and once as variables,
    // so both maps have to change together.
    job.objectTexts.insert(u"AzDate"_s, AzEdit->text().trimmed());
    job.objectTexts.insert(u"TaDate"_s, TaEdit->text().trimmed());
    job.variables.insert(u"AzDate"_s, AzEdit->text().trimmed());
    job.variables.insert(u"TaDate"_s, TaEdit->text().trimmed());
    // The party search as the words it narrowed by, a plain text; the rows are already narrowed.
    job.variables.insert(u"GuyName"_s, Cx_GuyName->text().trimmed());
}

void registerProfitFactorForm()
{
    RegisterFormClass(u"TFRepProfitFactor"_s, [](QWidget* owner) -> QWidget* {
        // The connection is looked up each time a form is requested, not at registration, and
        // without one the factory answers nullptr.
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepProfitFactor(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
