/*
 * Shows one issued counter sale, read only, and prints it again. OpenInvoice reads the H_Tillery
 * row by its number and then the D_Tillery lines by that row's R_ID. Both results stay in m_header
 * and m_lines, and the labels, the grid, the totals and the report are all filled from them.
 * BtnPrintClick runs no query of its own, so OpenInvoice has to come first: before it, or after a
 * number that was not found, there are no lines and printing returns false.
 */
#include "UReviewTillery.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/CounterSaleViewer.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

// The active year is looked up at each call and no connection is kept, so OpenInvoice reads the
// year that is active at that moment, not the one that was active when the form was built.
engine::Connection& reviewTilleryYear()
{
    return ActiveYearConnection().engineConnection();
}

// Header columns handed to bindTable as money. Tot_Price and Tot_Vajh serve the report only; the
// totals on the screen are worked out from the other six in TilleryTotalsOf.
const QStringList kHeaderMoney{u"SumPrice"_s, u"SumTakhfif"_s, u"UnTakhfif"_s, u"Sum_Tax"_s,
                               u"Tot_Af"_s,   u"Tot_Ka"_s,     u"Tot_Price"_s, u"Tot_Vajh"_s};
// These names have to match the columns of the lines query in OpenInvoice, where Sum_Price is the
// computed net amount and not the stored column of D_Tillery.
const QStringList kLineMoney{u"Price_Tillery"_s, u"Price_Takhfif"_s, u"Sum_Price"_s, u"Sum_Takhfif"_s,
                             u"Tax"_s};

QString tilleryRialText(Currency c)
{
    // "###,###,###,###,###.ريال": no decimals, an empty text for nothing.
    return c == Currency() ? QString() : c.toString(0, true) + u" ريال"_s;
}

// An empty result counts as zero, so TilleryTotalsOf can take a header that was not found and
// gives zero for each total.
Currency tilleryMoney(const engine::ResultSet& rows, const QString& field)
{
    return rows.isEmpty() ? Currency() : gridkit::moneyValueOf(rows.value(0, field));
}

// Puts the shared report's preview mode back however the print ends.
class PreviewModeRestorer
{
public:
    // The old mode is read here, so the object has to be built before PreviewModal is changed.
    explicit PreviewModeRestorer(report::TReportService& service)
        : m_service(service), m_was(service.PreviewModal)
    {
    }
    // Runs on each way out of BtnPrintClick once the object exists: the failed load, the normal
    // return and an exception passing through.
    ~PreviewModeRestorer() { m_service.PreviewModal = m_was; }
    // A copy would write the old mode back a second time, at the end of its own life.
    PreviewModeRestorer(const PreviewModeRestorer&) = delete;
    PreviewModeRestorer& operator=(const PreviewModeRestorer&) = delete;

private:
    report::TReportService& m_service;
    bool m_was;
};

} // namespace

// The discount is stored in two columns and summed first, because the total needs it as one
// amount. Example: SumPrice 1,000, SumTakhfif 50, UnTakhfif 30, Sum_Tax 90, Tot_Af 20 and Tot_Ka
// 10 give a discount of 80 and a total of 1,000 + 90 + 20 - (10 + 80) = 1,020.
TilleryTotals TilleryTotalsOf(const engine::ResultSet& header)
{
    TilleryTotals t;
    t.takhfif = tilleryMoney(header, u"SumTakhfif"_s) + tilleryMoney(header, u"UnTakhfif"_s);
    t.tax = tilleryMoney(header, u"Sum_Tax"_s);
    t.ezafat = tilleryMoney(header, u"Tot_Af"_s);
    t.kosorat = tilleryMoney(header, u"Tot_Ka"_s);
    t.total = tilleryMoney(header, u"SumPrice"_s) + t.tax + t.ezafat - (t.kosorat + t.takhfif);
    return t;
}

} // namespace invoices

TFReviewTillery::TFReviewTillery(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FReviewTillery"_s);
    setWindowTitle(u"نمايش فاكتور خرده فروشي"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    const auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    factornu = label(u"factornu"_s);
    LDate = label(u"LDate"_s);
    LParty = label(u"LParty"_s);
    LAccCode = label(u"LAccCode"_s);
    LNote = label(u"LNote"_s);
    LNuSanad = label(u"LNuSanad"_s);
    LNuHavaleh = label(u"LNuHavaleh"_s);
    head->addRow(u"شماره توالي :"_s, factornu);
    head->addRow(u"تاريخ  :"_s, LDate);
    head->addRow(u"طرف حساب :"_s, LParty);
    head->addRow(u"كد حسابداري :"_s, LAccCode);
    head->addRow(u"شرح :"_s, LNote);
    head->addRow(u"شماره سند :"_s, LNuSanad);
    head->addRow(u"شماره حواله :"_s, LNuHavaleh);
    root->addLayout(head);

    using K = gridkit::ListRows::Kind;
    // The same fields in the same order are given to setColumnKeys below. Columns are hidden by
    // key, so a column added here needs the same place in that list.
    m_rows = new gridkit::ListRows({{u"جمع مبلغ"_s, u"Sum_Price"_s, K::Money},
                                    {u"ماليات"_s, u"Tax"_s, K::Money},
                                    {u"تخفيف"_s, u"Sum_Takhfif"_s, K::Money},
                                    {u"قيمت"_s, u"Price_Tillery"_s, K::Money},
                                    {QString(), u"R_Unit1_2"_s},
                                    {u"تعداد در کارتن"_s, u"K_Qty2"_s},
                                    {u"تعداد"_s, u"K_Qty1"_s},
                                    {u"نام كالا"_s, u"K_Name1"_s},
                                    {u"نام انبار"_s, u"A_Name"_s},
                                    {QString(), u"Id_R"_s}},
                                   {}, this);
    DBFactor = new QTableView(this);
    DBFactor->setObjectName(u"DBFactor"_s);
    DBFactor->setModel(m_rows);
    DBFactor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBFactor->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBFactor->setSortingEnabled(false);
    DBFactor->verticalHeader()->hide();
    DBFactor->horizontalHeader()->setSectionsMovable(false);
    DBFactor->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridkit::setColumnKeys(*DBFactor,
                           {u"Sum_Price"_s, u"Tax"_s, u"Sum_Takhfif"_s, u"Price_Tillery"_s, u"R_Unit1_2"_s,
                            u"K_Qty2"_s, u"K_Qty1"_s, u"K_Name1"_s, u"A_Name"_s, u"Id_R"_s});
    gridkit::lockHidden(*DBFactor, u"R_Unit1_2"_s);
    gridkit::lockHidden(*DBFactor, u"Id_R"_s);
    // Decided once, while the form is built: a later change of P_WithR2 shows only in a new form.
    if (!CoOptions.P_WithR2)
        gridkit::lockHidden(*DBFactor, u"K_Qty2"_s);
    root->addWidget(DBFactor, 1);

    auto* totals = new QFormLayout;
    const auto total = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setEnabled(false);
        e->setLayoutDirection(Qt::LeftToRight);
        return e;
    };
    Tot_Takhfif = total(u"Tot_Takhfif"_s);
    Tot_Tax = total(u"Tot_Tax"_s);
    CxEzafat = total(u"CxEzafat"_s);
    CxKosorat = total(u"CxKosorat"_s);
    CxTotPrice = total(u"CxTotPrice"_s);
    totals->addRow(u"جمع تخفيف :"_s, Tot_Takhfif);
    totals->addRow(u"مبلغ مـاليات :"_s, Tot_Tax);
    totals->addRow(u"مبلغ اضافــات :"_s, CxEzafat);
    totals->addRow(u"مبلغ کسورات :"_s, CxKosorat);
    totals->addRow(u"جمع مبلغ :"_s, CxTotPrice);
    root->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    BtnPrint = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    BtnPrint->setObjectName(u"BtnPrint"_s);
    dxButton1 = new QPushButton(u"بازگشت  Esc"_s, this);
    dxButton1->setObjectName(u"dxButton1"_s);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(dxButton1);
    root->addLayout(buttons);
    connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { reject(); });
    // The shortcut takes the same path as the button, so the question before a reprint comes up
    // for both.
    connect(new QShortcut(QKeySequence(u"Ctrl+P"_s), this), &QShortcut::activated, this,
            [this] { BtnPrintClick(); });
    gridkit::applyCurrentGridStyle(*this);
    resize(860, 560);
}

QString TFReviewTillery::ReprintQuestionText()
{
    return u"آيا مطمئن هستيد که فاکتور انتخاب شده مجدداً چاپ شود؟"_s;
}

// The lines hang on the header's R_ID, not on the number R_Nu, so the header has to be read first.
void TFReviewTillery::OpenInvoice(int R_Nu)
{
    engine::Connection& db = invoices::reviewTilleryYear();
    m_header = db.query(u"SELECT * FROM H_Tillery WHERE R_Nu = :Nu"_s, {{u"Nu"_s, qint64(R_Nu)}});
    // Without a header row there is no R_ID to ask for, and the lines of an invoice opened earlier
    // must not stay. In the lines query the left joins keep a line whose item or warehouse has no
    // record. A line of gross 500, discount 50 and tax 45 gets a Sum_Price of 495.
    if (m_header.isEmpty()) {
        m_lines = {};
    } else {
        // The net amount of a line: its gross less its discount plus its tax.
        m_lines = db.query(uR"sql(
            SELECT D.K_Qty1, D.K_Qty2, K.R_Unit1_2, D.Price_Tillery, D.Price_Takhfif,
                   D.Sum_Price - D.Sum_Takhfif + D.Tax AS Sum_Price, D.Sum_Takhfif, A.A_Name, K.K_Name1, D.Id_R,
                   D.Tax
            FROM D_Tillery D
                LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
                LEFT JOIN KalaId K ON K.K_Code = D.K_Code
            WHERE D.Id_R = :Id ORDER BY D.RowID)sql"_s,
                           {{u"Id"_s, m_header.value(0, u"R_ID"_s)}});
    }
    // Done for an empty result too, so a number that is not found clears the grid, the labels and
    // the totals.
    m_rows->setRows(m_lines);
    showHeader();
}

void TFReviewTillery::showHeader()
{
    const auto text = [this](const QString& field) {
        return m_header.isEmpty() ? QString() : m_header.value(0, field).toString();
    };
    factornu->setText(text(u"R_Nu"_s));
    LDate->setText(text(u"R_FDate"_s));
    LParty->setText(text(u"B_Name"_s));
    LAccCode->setText(text(u"Debit_AccCode"_s));
    LNote->setText(text(u"R_Note"_s));
    LNuSanad->setText(text(u"NuSanad"_s));
    LNuHavaleh->setText(text(u"Nu_Havaleh"_s));
    const invoices::TilleryTotals t = invoices::TilleryTotalsOf(m_header);
    Tot_Takhfif->setText(invoices::tilleryRialText(t.takhfif));
    Tot_Tax->setText(invoices::tilleryRialText(t.tax));
    CxEzafat->setText(invoices::tilleryRialText(t.ezafat));
    CxKosorat->setText(invoices::tilleryRialText(t.kosorat));
    CxTotPrice->setText(invoices::tilleryRialText(t.total));
}

// Lines exist only together with a header row, since OpenInvoice empties them when the header is
// missing; row 0 of m_header can therefore be read below without another check.
bool TFReviewTillery::BtnPrintClick()
{
    if (m_lines.isEmpty())
        return false;
    if (AskMessage(ReprintQuestionText(), MsgWarning, MbYesNo) != MrYes)
        return false;
    if (!FDM1 || !FDM1->Reports) {
        ShowInfoMessage(FunctionNotAvailableText());
        return false;
    }
    report::TReportService& service = *FDM1->Reports;
    // Has to stand before the assignment that follows, or it would remember the changed mode as
    // the old one.
    const invoices::PreviewModeRestorer restore(service);
    service.PreviewModal = true;
    report::Report& rep = service.frxReport1;
    // The report object belongs to the shared service, so what an earlier print left in it is
    // cleared before the template is loaded.
    rep.clear();
    const QString file = QLatin1String(invoices::kTilleryA5Template) + u".fr3"_s;
    // A failed load ends the print here: the report has just been cleared and there would be no
    // template to bind the invoice to.
    try {
        rep.loadFromFile(service.ReportFolder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + service.ReportFolder + file);
        return false;
    }
    // The template runs no SQL: the invoice reaches it as its two datasets.
    rep.bindTable(u"Head"_s, m_header, invoices::kHeaderMoney);
    rep.bindTable(u"Lines"_s, m_lines, invoices::kLineMoney);
    rep.setVariable(u"NuTillery"_s, m_header.value(0, u"R_Nu"_s).toLongLong());
    rep.setVariable(u"PrintNum"_s, 1);
    // The call is finished before restore is destroyed, so the preview mode set above holds for
    // all of it.
    return FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

namespace invoices
{

// The factory makes a new viewer at each call and gives it the owner as its Qt parent, which then
// deletes it.
void registerReviewTillery()
{
    RegisterFormClass(QString::fromLatin1(kCounterSaleViewerClass),
                      [](QWidget* owner) { return new TFReviewTillery(owner); });
}

} // namespace invoices
