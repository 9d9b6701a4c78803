/*
 * Shows the goods book for a date range, narrowed by warehouse, group, section, maker and item.
 * The constructor adds the filter boxes and the summary or detailed switch to the base frame. The
 * switch does two things: it hides or shows a fixed set of columns and it changes the ViewKind
 * argument, so a change of view also computes again. computeRows passes the filters to a stored
 * procedure, and afterCompute brings the columns back in line with the switch. Printing goes from
 * the grid straight to a page preview, with no report template involved.
 */
#include "URepDaftar_KH_FO.h"

#include "StockReportBoxes.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridPages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using BookKind = gridkit::ReportRows::Kind;

// Settings for the base frame. The column names are shared: they have to match the procedure's
// result, and those listed in detailColumns must be spelled the same here for the summary view to
// hide them.
TradeReportSpec daftarSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepDaftar_KH_FO"_s;
    s.caption = u"دفتر خريد و فروش کالا"_s;
    s.exportName = u"دفتر خريد و فروش کالا "_s;
    s.startDateRefusal = u"تاريخ ابتدا را بصورت صحيح وارد"_s;
    s.endDateRefusal = u"تاريخ انتها را بصورت صحيح وارد"_s;
    s.noGoodsRefusal = u"هيچ کالايي براي انتخاب وجود ندارد \rابتدا بايد کالا هاي خود را تعريف نماييد."_s;
    // The procedure is given no party argument, so the party choice is switched off.
    s.partyChoice = false;
    s.countField = u"K_Name1"_s;
    s.searchField = u"K_Name1"_s;
    s.previewField.clear();
    s.columns = {{u"A_Name"_s, u"نام انبار"_s, BookKind::Text},
                 {u"K_Code"_s, u"کد کالا"_s, BookKind::Code},
                 {u"K_Name1"_s, u"نام کالا"_s, BookKind::Text},
                 {u"AzDateMojodi"_s, u"تعداد ابتدای دوره"_s, BookKind::Quantity},
                 {u"AzDateArzesh"_s, u"مبلغ ابتدای دوره"_s, BookKind::Money},
                 {u"KhQty"_s, u"تعداد کل خرید"_s, BookKind::Quantity},
                 {u"KhPrice"_s, u"مبلغ کل خريد"_s, BookKind::Money},
                 {u"FoQty"_s, u"تعداد کل فروش"_s, BookKind::Quantity},
                 {u"FoPrice"_s, u"مبلغ کل فروش"_s, BookKind::Money},
                 {u"BKhQty"_s, u"تعداد کل ب از خريد"_s, BookKind::Quantity},
                 {u"BKhPrice"_s, u"مبلغ کل ب از خريد"_s, BookKind::Money},
                 {u"BFoQty"_s, u"تعداد کل ب از فروش"_s, BookKind::Quantity},
                 {u"BFoPrice"_s, u"مبلغ کل ب از فروش"_s, BookKind::Money},
                 {u"ReQty"_s, u"تعداد کل خرده"_s, BookKind::Quantity},
                 {u"RePrice"_s, u"مبلغ کل خرده"_s, BookKind::Money},
                 {u"MasrafQty"_s, u"تعداد کل مصرف"_s, BookKind::Quantity},
                 {u"MasrafPrice"_s, u"مبلغ کل مصرف"_s, BookKind::Money},
                 {u"ResidQty"_s, u"تعداد کل رسید"_s, BookKind::Quantity},
                 {u"HavalehQty"_s, u"تعداد کل  حواله"_s, BookKind::Quantity},
                 {u"ErsalToProQty"_s, u" تعداد ارسال به تولید"_s, BookKind::Quantity},
                 {u"ErsalToProPrice"_s, u"مبلغ ارسال به تولید"_s, BookKind::Money},
                 {u"DaryaftAzProQty"_s, u"تعداد دریافت از تولید"_s, BookKind::Quantity},
                 {u"DaryaftAzProPrice"_s, u"مبلغ دریافت از تولید"_s, BookKind::Money},
                 {u"TaDateMojodi"_s, u"تعداد انتهای دوره"_s, BookKind::Quantity},
                 {u"TaDateArzesh"_s, u"مبلغ انتهای دوره"_s, BookKind::Money}};
    return s;
}

} // namespace

TFRepDaftar_KH_FO::TFRepDaftar_KH_FO(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, daftarSpec(), owner)
{
    setLayoutSuffix(u"ViewDaftar"_s);
    auto* row = new QHBoxLayout;
    LOOKUP = addChoiceBox(this, row, u"انبار :"_s);
    CxGroup = addChoiceBox(this, row, u"گروه :"_s);
    CxItem = addChoiceBox(this, row, u"بخش :"_s);
    cxSazande = addChoiceBox(this, row, u"سازنده :"_s);
    engine::Connection& db = m_connection->engineConnection();
    loadWarehouseChoices(LOOKUP, db, userCode);
    loadGroupChoices(CxGroup, db);
    // No group is chosen at this point, hence the null group.
    loadSectionChoices(CxItem, db, QVariant());
    loadMakerChoices(cxSazande, db);
    followGroup(CxGroup, CxItem, cxSazande, m_connection);
    row->addWidget(new QLabel(u"نمايش دفتر  : "_s, this));
    RadioGroup2 = new QButtonGroup(this);
    for (const auto& [caption, id] : {std::pair{u"خلاصه"_s, 0}, std::pair{u"مشروح"_s, 1}}) {
        auto* b = new QRadioButton(caption, this);
        RadioGroup2->addButton(b, id);
        row->addWidget(b);
    }
    // The form opens in the detailed view. Setting the button from code does not emit idClicked,
    // so no computation starts from here.
    RadioGroup2->button(1)->setChecked(true);
    // Id 0 is the summary button, so the comparison turns the id into the flag that setSummaryView
    // expects.
    connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int id) { setSummaryView(id == 0); });
    row->addStretch();
    // Taking the index of Levels puts the filter row directly before it, wherever it stands in the
    // body.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), row);
    // The item code column is hidden when the form first opens.
    gridkit::setColumnShown(*cxGrid1, u"K_Code"_s, false);
}

// These 14 of the 25 columns go in the summary view. Eleven remain, one of them the item code,
// which the constructor hides, so a newly opened form shows ten in summary.
const QStringList& TFRepDaftar_KH_FO::detailColumns()
{
    static const QStringList columns{
        u"BKhQty"_s,          u"BKhPrice"_s,         u"BFoQty"_s,        u"BFoPrice"_s,
        u"ReQty"_s,           u"RePrice"_s,          u"MasrafQty"_s,     u"MasrafPrice"_s,
        u"ResidQty"_s,        u"HavalehQty"_s,       u"ErsalToProQty"_s, u"ErsalToProPrice"_s,
        u"DaryaftAzProQty"_s, u"DaryaftAzProPrice"_s};
    return columns;
}

bool TFRepDaftar_KH_FO::summaryView() const
{
    return RadioGroup2->checkedId() == 0;
}

// Serves both the click handler and callers in code: it moves the button, adjusts the columns and
// computes.
void TFRepDaftar_KH_FO::setSummaryView(bool summary)
{
    // setChecked emits no idClicked, so the handler that calls this method is not entered again.
    // The button must be set before Compute, because bookParams and afterCompute read the view
    // from it.
    RadioGroup2->button(summary ? 0 : 1)->setChecked(true);
    for (const QString& column : detailColumns())
        gridkit::setColumnShown(*cxGrid1, column, !summary);
    TEST_MOD = true;
    Compute();
}

// Collects the arguments from the controls as they stand now. ViewKind equals the id of the
// checked button, 0 for summary and 1 for detailed. With just a warehouse chosen the result holds
// five arguments: the four fixed ones and A_Code.
engine::Params TFRepDaftar_KH_FO::bookParams() const
{
    // A filter not chosen is an argument not given.
    engine::Params p{{u"Kind"_s, 2},
                     {u"AzDate"_s, fromDate()},
                     {u"TaDate"_s, toDate()},
                     {u"ViewKind"_s, summaryView() ? 0 : 1}};
    // Adds an argument when its box has a code and leaves it out for the empty entry, which stands
    // for all.
    const auto chosen = [&p](const char* name, const QComboBox* box) {
        if (!chosenCode(box).isEmpty())
            p.insert(QLatin1String(name), chosenCode(box));
    };
    chosen("A_Code", LOOKUP);
    chosen("K_Sazandeh", cxSazande);
    chosen("K_Group", CxGroup);
    chosen("K_GroupItem", CxItem);
    // The item comes from the frame's own picker instead of a box, but follows the same rule.
    if (!itemCode().isEmpty())
        p.insert(u"K_Code"_s, itemCode());
    return p;
}

engine::ResultSet TFRepDaftar_KH_FO::computeRows()
{
    const engine::ProcResult r =
        m_connection->engineConnection().call(u"usp_RepDaftar_KhFo;1"_s, bookParams());
    // The book is the first result set. If the procedure returns none, value(0) yields an empty
    // set instead of failing on a missing element.
    return r.resultSets.value(0);
}

QString TFRepDaftar_KH_FO::itemWarehouse() const
{
    // An item picked while a warehouse is chosen comes from that warehouse's stock.
    return chosenCode(LOOKUP);
}

// Works from the button, not from an argument, so it also fits a computation that setSummaryView
// did not start. Both directions are set, as columns hidden by an earlier summary have to come
// back.
void TFRepDaftar_KH_FO::afterCompute()
{
    for (const QString& column : detailColumns())
        gridkit::setColumnShown(*cxGrid1, column, !summaryView());
}

void TFRepDaftar_KH_FO::showEvent(QShowEvent* event)
{
    // The base class goes first, so the to-date written below stands over anything it may put
    // there.
    TTradeReportFrame::showEvent(event);
    // Qt sends a show event each time the form becomes visible again. The flag limits the date
    // setting to the first one, so a date typed later survives hiding and showing the form.
    if (m_datesSet)
        return;
    m_datesSet = true;
    // The to-date is the fiscal year's last day, so a first computation covers the rest of the year.
    if (FDM0 && FDM0->EndYearDate.isValid())
        TaEdit->setText(DateToSolarStr(FDM0->EndYearDate));
}

// The fax flag is unnamed because it has no effect here. The grid is printed as shown, which is
// why printBase returns an empty name and preparePrint does nothing in this class.
void TFRepDaftar_KH_FO::Print(bool)
{
    if (!readyToPrint())
        return;
    gridkit::GridPageSetup setup = gridkit::GridPageSetup::a4(true);
    setup.header = u"دفتر خرید و فروش"_s;
    gridkit::showGridPagesPreview(*cxGrid1, setup, u"مشاهده استاندارد اسناد انتخابی"_s);
}

void registerDaftarForm()
{
    // The connection is read each time a form is opened; while there is none, the factory returns
    // null.
    RegisterFormClass(u"TFRepDaftar_KH_FO"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepDaftar_KH_FO(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
