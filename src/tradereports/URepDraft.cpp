/*
 * Lists open proformas and orders, line by line or as totals per item with the system stock beside
 * them. Radio buttons, goods filters and the supplier choice feed functionParams, whose result
 * goes to the database function. pendingDraftRows then adds the stock to the rows it returns.
 * computeRows remembers the arguments, date texts and view of that run, and printing takes its
 * headings from this memory instead of the controls. A sheet therefore describes the rows on
 * screen even when a filter has been changed since.
 */
#include "URepDraft.h"

#include "TradeGoodsFilters.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"

#include <QButtonGroup>
#include <QComboBox>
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

TradeReportSpec draftSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepDraft"_s;
    s.caption = u"کنترل سفارشات معوقه و پيش فاکتورهاي  صادر نشده"_s;
    s.exportName = u"گزارش سرجمع سفارشات و پیش فاکتور ها"_s;
    s.dateOptions = reports::ReportOptions::Inventory;
    // RealInventory is not part of the function's result; pendingDraftRows appends it under this
    // name. K_Code is the key for that step, although afterCompute hides its column.
    s.columns = {{u"NuDraft"_s, u"شماره"_s, K::Integer},
                 {u"shdate"_s, u"تاريخ"_s, K::Code},
                 {u"T_Name"_s, u"طرف حساب"_s, K::Text},
                 {u"A_Name"_s, u"نام انبار"_s, K::Text},
                 {u"K_UserCode"_s, u"کد کاربر"_s, K::Code},
                 {u"K_Code"_s, u"کد کالا"_s, K::Code},
                 {u"K_Name"_s, u"نام کالا"_s, K::Text},
                 {u"Qty"_s, u"مقدار"_s, K::Quantity},
                 {u"RealInventory"_s, u"موجودی سیستم "_s, K::Quantity},
                 {u"Price"_s, u"مبلغ"_s, K::Money},
                 {u"Takhfif"_s, u"تخفيف"_s, K::Money},
                 {u"PriceKoll"_s, u"مبلغ کل"_s, K::Money},
                 {u"Note"_s, u"شرح"_s, K::Text}};
    s.countField.clear();
    s.previewField.clear();
    s.searchField.clear();
    s.itemChoice = false;
    // Either date may be missing: functionParams then leaves that bound out.
    s.openDates = true;
    s.computeOnShow = true;
    s.partyPreset = PKF_All;
    return s;
}

// Makes a titled pair of radio buttons with ids 0 and 1 in the order of the captions, the first
// one checked. The ids carry meaning for the callers, so swapping two captions would swap what a
// choice selects.
QButtonGroup* radioPair(QWidget* parent, QHBoxLayout* row, const QString& title, const QString& first,
                        const QString& second)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* group = new QButtonGroup(parent);
    int id = 0;
    for (const QString& caption : {first, second}) {
        auto* b = new QRadioButton(caption, box);
        group->addButton(b, id++);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    row->addWidget(box);
    return group;
}

} // namespace

TFRepDraft::TFRepDraft(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, draftSpec(), owner)
{
    engine::Connection& db = connection->engineConnection();
    // The party shows by name; its detail account stays behind it.
    Label2->hide();
    Label4->setToolTip(u" انتخاب شخص"_s);
    onDoubleClicks({Label4}, [this] { Select_Guys(); });

    auto* kinds = new QHBoxLayout;
    R_Kind = radioPair(this, kinds, QString(), u"پيش فاکتور"_s, u"سفارش"_s);
    R_Type = radioPair(this, kinds, QString(), u"خريد"_s, u"فروش"_s);
    RadioGroup1 = radioPair(this, kinds, QString(), u"همه داده ها"_s, u"بصورت سرجمع"_s);
    kinds->addStretch();
    // The three rows go in at 1, 2 and 3, below the first entry of the body. Each position counts
    // on the row before it being in place already.
    bodyLayout()->insertLayout(1, kinds);
    auto* goods = new QHBoxLayout;
    Filters = new TradeGoodsFilters(db, this, *goods, {.groups = true, .maker = true, .clearButton = true});
    goods->addStretch();
    bodyLayout()->insertLayout(2, goods);
    auto* suppliers = new QHBoxLayout;
    Supplier = addSupplierChoice(this, *suppliers, db);
    suppliers->addStretch();
    bodyLayout()->insertLayout(3, suppliers);
    setLayoutSuffix(u"cxGrid1"_s);
    // A purchase proforma's party is a seller.
    setPartyIsSeller(true);

    connect(R_Kind, &QButtonGroup::idClicked, this, [this] { kindClicked(); });
    connect(R_Type, &QButtonGroup::idClicked, this, [this](int id) {
        // Id 0 is purchase, where the party is a seller; the preset changes before the rows are
        // computed.
        setPartyIsSeller(id == 0);
        Compute();
    });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { Compute(); });
}

// Keeps three things in step when the choice between proforma and order changes: the type, whether
// it can be changed, and the party preset. Going from a purchase proforma to an order and back
// leaves the type on sale, since the earlier type is not restored.
void TFRepDraft::kindClicked()
{
    // Orders are sales': the type is fixed.
    const bool order = R_Kind->checkedId() == 1;
    // Setting the button from code does not run the R_Type handler. That is why the party preset
    // is set again below, and why a single computation follows.
    if (order)
        R_Type->button(1)->setChecked(true);
    for (QAbstractButton* b : R_Type->buttons())
        b->setEnabled(!order);
    setPartyIsSeller(R_Type->checkedId() == 0);
    Compute();
}

bool TFRepDraft::totalsView() const
{
    return RadioGroup1->checkedId() == 1;
}

bool TFRepDraft::checkFilters()
{
    return Supplier.checked();
}

// Builds the arguments of the database function. A purchase proforma gives D_Kind 1 and D_Type 0,
// a sales proforma 1 and 1; an order gives D_Kind 2 and no D_Type. Party, dates and supplier are
// added when they have a value and are otherwise left out.
engine::Params TFRepDraft::functionParams() const
{
    const bool order = R_Kind->checkedId() == 1;
    engine::Params p{{u"Tot"_s, totalsView() ? 1 : 0},
                     {u"D_Kind"_s, order ? 2 : 1},
                     {u"ProKind"_s, Supplier.kindCode()},
                     {u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s}};
    if (!order)
        p.insert(u"D_Type"_s, R_Type->checkedId());
    if (!GuyCode().isEmpty())
        p.insert(u"TCode"_s, GuyCode());
    // A date box that yields no bound leaves its side of the range open.
    if (const auto from = dateBound(AzEdit))
        p.insert(u"AzDate"_s, *from);
    if (const auto to = dateBound(TaEdit))
        p.insert(u"TaDate"_s, *to);
    Filters->addArguments(p);
    if (const auto e = Supplier.supplier())
        p.insert(u"ExhRID"_s, *e);
    return p;
}

// Runs the function and widens its result by one column. It uses nothing of the form, just a
// connection and arguments, so it can be called without one.
engine::ResultSet pendingDraftRows(engine::Connection& db, const engine::Params& params)
{
    engine::ResultSet r = db.selectFunction(u"Rep_Draft"_s, params);
    // Each row's item with its system stock.
    QHash<QString, QVariant> stock;
    // The stock of all items is read once into a hash, which saves a query for each row.
    for (const engine::Row& k : db.query(u"SELECT K_Code, RealInventory FROM KalaId"_s).rows)
        stock.insert(k[0].toString(), k[1]);
    // The index is still right after the next step, because the new column is added at the end.
    const int code = r.columnIndex(u"K_Code"_s);
    // Heading and cells must grow together: each row below gets exactly one value, a null one when
    // its item is not in KalaId.
    r.columns << u"RealInventory"_s;
    for (engine::Row& row : r.rows)
        row << stock.value(row[code].toString());
    return r;
}

engine::ResultSet TFRepDraft::computeRows()
{
    const engine::Params p = functionParams();
    engine::ResultSet r = pendingDraftRows(m_connection->engineConnection(), p);
    // Recorded after the query has returned, so a query that throws leaves the memory of the
    // previous run in place.
    m_computedWith = p;
    // The text as typed is kept for the heading, and is empty when the date was not used as a
    // bound.
    m_fromText = p.contains(u"AzDate"_s) ? AzEdit->text().trimmed() : QString();
    m_toText = p.contains(u"TaDate"_s) ? TaEdit->text().trimmed() : QString();
    m_totalsComputed = totalsView();
    return r;
}

// As totals, the grid keeps user code, item name, quantity, stock and note, because the other
// columns belong to a single document. In the line view those return and the stock goes.
void TFRepDraft::afterCompute()
{
    const bool totals = totalsView();
    for (const char* field : {"NuDraft", "shdate", "T_Name", "A_Name", "Price", "Takhfif", "PriceKoll"})
        gridkit::setColumnShown(*cxGrid1, QLatin1String(field), !totals);
    gridkit::setColumnShown(*cxGrid1, u"RealInventory"_s, totals);
    gridkit::setColumnShown(*cxGrid1, u"K_Code"_s, false);
}

// Prints without computing again; with no rows the user gets a message and no job is started.
void TFRepDraft::Print(bool sendFax)
{
    // The rows on screen, headed with what they were computed with.
    if (rows().rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::TemplatePrintJob job;
    job.baseReport = printBase();
    job.sendFax = sendFax;
    preparePrint(job);
    report::PrintWithTemplate(job);
}

void TFRepDraft::preparePrint(report::TemplatePrintJob& job)
{
    job.dataSets.push_back({u"Draft"_s, shownRows(), {u"Price"_s, u"Takhfif"_s, u"PriceKoll"_s}});
    // Everything below comes from the stored arguments, not from the controls.
    const engine::Params& p = m_computedWith;
    job.variables.insert(u"Tot"_s, m_totalsComputed ? 1 : 0);
    if (p.contains(u"AzDate"_s)) {
        job.variables.insert(u"AzDate"_s, p.value(u"AzDate"_s));
        job.objectTexts.insert(u"AzDate"_s, m_fromText);
    }
    if (p.contains(u"TaDate"_s)) {
        job.variables.insert(u"TaDate"_s, p.value(u"TaDate"_s));
        job.objectTexts.insert(u"TaDate"_s, m_toText);
    }
    // Copies the filters that were in use; a variable for an unused filter is not set at all.
    for (const char* name : {"TCode", "K_Group", "K_GroupItem", "K_Sazandeh", "D_Type", "ProKind", "ExhRID"})
        if (p.contains(QLatin1String(name)))
            job.variables.insert(QLatin1String(name), p.value(QLatin1String(name)));
    // The template knows the document kind as "Kind" and the type as "Type", the latter in
    // addition to D_Type above. For an order Kind is 2 and neither type variable exists.
    job.variables.insert(u"Kind"_s, p.value(u"D_Kind"_s));
    if (p.contains(u"D_Type"_s))
        job.variables.insert(u"Type"_s, p.value(u"D_Type"_s));
}

void registerDraftForm()
{
    // The factory reads connection and user when the form is opened, and returns null without a
    // connection.
    RegisterFormClass(u"TFRepDraft"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepDraft(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
