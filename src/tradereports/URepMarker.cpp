/*
 * Builds the per-maker sales report and narrows it on screen. computeRows asks the server for the
 * rows, appends the net sales and keeps a copy in m_fetched. F6 and Delete work on that copy
 * alone, so they are quick but never bring rows the last query did not return. Printing hands over
 * the rows the grid holds at that moment.
 */
#include "URepMarker.h"

#include "TradeGoodsFilters.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// The column names are the keys into the result set, so they must match its names exactly.
// TotPrice is not fetched: computeRows appends it under the same name.
TradeReportSpec makerSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepMarker"_s;
    s.caption = u"گزارش عملکرد سازندگان کالا"_s;
    s.exportName = u"گزارش عملکرد سازندگان - "_s;
    s.columns = {{u"S_Code"_s, u"کد سازنده"_s, K::Code},     {u"S_Name"_s, u"نام سازنده"_s, K::Text},
                 {u"SB_Code"_s, u"نام تجاري"_s, K::Text},    {u"SumFo"_s, u"جمع فروش"_s, K::Money},
                 {u"SumTakh"_s, u"جمع تخفيفات"_s, K::Money}, {u"SumBFo"_s, u"جمع برگشت از فروش"_s, K::Money},
                 {u"TotPrice"_s, u"خالص فروش"_s, K::Money}};
    s.countField.clear();
    s.previewField.clear();
    s.searchField.clear();
    s.partyChoice = false;
    s.itemChoice = false;
    return s;
}

} // namespace

TFRepMarker::TFRepMarker(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, makerSpec(), owner)
{
    setLayoutSuffix(u"GForosh"_s);
    Filters = new TradeGoodsFilters(connection->engineConnection(), this, *filterStrip(),
                                    {.groups = false, .maker = true, .clearButton = false});
    filterStrip()->addStretch();
    Filters->setKeyOrder(AzEdit, false); // Enter in the maker box: the from-date next
    addFormShortcut(this, Qt::Key_F6, [this] { applyMakerFilter(); });
    addFormShortcut(this, Qt::Key_Delete, [this] { clearMakerFilter(); });
}

void TFRepMarker::showEvent(QShowEvent* event)
{
    // The base runs first so that the dates set below win over any it puts in the boxes.
    TTradeReportFrame::showEvent(event);
    if (m_shownOnce)
        return;
    // Later shows return early, so dates the user has typed survive hiding and showing the frame.
    m_shownOnce = true;
    // The fiscal year's first and last days, whatever the report options say.
    if (FDM0 && FDM0->BeginYearDate.isValid())
        AzEdit->setText(DateToSolarStr(FDM0->BeginYearDate));
    if (FDM0 && FDM0->EndYearDate.isValid())
        TaEdit->setText(DateToSolarStr(FDM0->EndYearDate));
    AzEdit->setFocus();
}

engine::ResultSet TFRepMarker::computeRows()
{
    // The dates as the Solar texts of the boxes.
    engine::Params p{{u"AzDate"_s, AzEdit->text().trimmed()}, {u"TaDate"_s, TaEdit->text().trimmed()}};
    // An empty maker box leaves M_Code out of the call altogether rather than sending an empty
    // code.
    if (const auto m = Filters->maker())
        p.insert(u"M_Code"_s, *m);
    engine::ResultSet r = m_connection->engineConnection().selectFunction(u"Rep_SummerySazandeh"_s, p);
    const int fo = r.columnIndex(u"SumFo"_s), takh = r.columnIndex(u"SumTakh"_s),
              bfo = r.columnIndex(u"SumBFo"_s);
    // Net sales are sales less returns less discounts: 1000 sold, 200 returned and 50 discounted
    // give 750. The column name and the value of each row are appended last in both places, which
    // keeps them aligned.
    r.columns << u"TotPrice"_s;
    for (engine::Row& row : r.rows)
        row << (Currency::fromRaw(row[fo].toLongLong()) - Currency::fromRaw(row[bfo].toLongLong()) -
                Currency::fromRaw(row[takh].toLongLong()))
                   .raw();
    // The copy is taken after TotPrice is added, so narrowed rows carry the net sales too.
    m_fetched = r;
    return r;
}

// Filters without a query, leaving m_fetched whole so that another maker can be chosen next.
// Before the first computation m_fetched has no columns, and the grid simply becomes empty.
void TFRepMarker::applyMakerFilter()
{
    const auto maker = Filters->maker();
    if (!maker) {
        rows().setRows(m_fetched);
        return;
    }
    engine::ResultSet shown;
    shown.columns = m_fetched.columns;
    const int code = m_fetched.columnIndex(u"S_Code"_s);
    for (const engine::Row& r : std::as_const(m_fetched.rows))
        if (code >= 0 && r[code].toString().contains(*maker, Qt::CaseInsensitive))
            shown.rows.push_back(r);
    rows().setRows(shown);
}

void TFRepMarker::clearMakerFilter()
{
    Filters->clear();
    rows().setRows(m_fetched);
}

void TFRepMarker::preparePrint(report::TemplatePrintJob& job)
{
    // Rows hidden by F6 are therefore not printed. The listed fields are the four money columns of
    // the report.
    job.dataSets.push_back(
        {u"MsRep"_s, rows().rows(), {u"SumFo"_s, u"SumTakh"_s, u"SumBFo"_s, u"TotPrice"_s}});
    if (IsValidSolarDate(AzEdit->text())) {
        job.objectTexts.insert(u"MazDate"_s, AzEdit->text());
        job.variables.insert(u"AzDate"_s, AzEdit->text());
    }
    if (IsValidSolarDate(TaEdit->text())) {
        job.objectTexts.insert(u"MTaDate"_s, TaEdit->text());
        job.variables.insert(u"TaDate"_s, TaEdit->text());
    }
    if (const auto m = Filters->maker())
        job.variables.insert(u"M_Code"_s, *m);
}

void registerMakerForms()
{
    // The connection is looked up when the form is opened, not at registration; without one the
    // factory returns null.
    RegisterFormClass(u"TFRepMarker"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepMarker(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
