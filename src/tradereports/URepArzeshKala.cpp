/*
 * Shows stock quantities and values on a trade-report frame, where one page number decides the
 * caption, visible columns, filters, database function and print template. The page table and
 * m_page drive everything: setPage stores the number, PAGE_KOLChange applies it to the widgets,
 * and computeRows and preparePrint read it again later. A computation turns the filter boxes into
 * parameters, runs the page's function and, except on the cost page, passes the rows through
 * withGoodsNames to add names and package counts. The computed rows then feed both the grid and
 * the print job.
 */
#include "URepArzeshKala.h"

#include "StockReportBoxes.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "server/stock/StockValuation.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using ValueKind = gridkit::ReportRows::Kind;

// Ties together what one page needs. The caption is read as UTF-8, while grid and printBase are
// read as Latin-1 and so have to stay plain ASCII.
struct ArzeshPage {
    const char* caption;
    const char* grid; // the layout file's suffix
    const char* printBase;
    // Fields left visible on the page; PAGE_KOLChange hides every other column of the shared grid.
    QStringList columns;
};

// Clamps the number, so -1 gives the first page and 9 the last instead of reading outside the
// table. The table is built once, and the returned reference stays valid for the life of the
// program.
const ArzeshPage& arzeshPage(int page)
{
    static const ArzeshPage pages[] = {
        {"گزارش موجودي کالا در يک تاريخ خاص",
         "cxGrid1",
         "RepKala_Mojody",
         {u"A_Name"_s, u"AP_Name"_s, u"K_Code"_s, u"K_Name1"_s, u"Mojodi_Qty"_s, u"PackCount"_s}},
        {"گزارش ارزش ريالي کالا در يک تاريخ خاص",
         "cxGrid2",
         "RepKala_Arzesh",
         {u"K_Code"_s, u"K_Name1"_s, u"Mojodi"_s, u"Arzesh"_s}},
        {"مقايسه ارزش کالاهاي موجود در تمام انبارها",
         "cxGrid3",
         "RepKala_Moghaese",
         {u"K_Code"_s, u"K_Name1"_s, u"Mojodi"_s, u"Ave"_s, u"Fifo"_s, u"Lifo"_s}},
        {"گزارش بهاي تمام شده كالاهاي موجود",
         "cxGrid5",
         "RepKalaCostList",
         {u"K_Code"_s, u"K_Name1"_s, u"FixInventory"_s, u"Arzesh"_s}},
    };
    return pages[std::clamp(page, 0, 3)];
}

// Describes one frame for all pages, so its columns are the union of what the pages show. A field
// added to a page's list must also be added here, or the grid has no column to show for it.
TradeReportSpec arzeshSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepArzeshKala"_s;
    s.caption = u"موجودي کالا در تاريخ خاص"_s;
    s.exportName = s.caption;
    s.dateOptions = reports::ReportOptions::Inventory;
    s.singleDateRefusal = StockDateRefusalText();
    s.partyChoice = false;
    s.countField = u"K_Name1"_s;
    s.searchField = u"K_Name1"_s;
    s.previewField.clear();
    s.columns = {{u"A_Name"_s, u"نام انبار"_s, ValueKind::Text},
                 {u"AP_Name"_s, u"نام قفسه"_s, ValueKind::Text},
                 {u"K_Code"_s, u"کد کالا"_s, ValueKind::Code},
                 {u"K_Name1"_s, u"نام کالا"_s, ValueKind::Text},
                 {u"Mojodi_Qty"_s, u"موجودي"_s, ValueKind::Quantity},
                 {u"PackCount"_s, u"تعداد در بسته"_s, ValueKind::Quantity},
                 {u"FixInventory"_s, u"موجودي"_s, ValueKind::Quantity},
                 {u"Mojodi"_s, u"تعداد موجودي"_s, ValueKind::Quantity},
                 {u"Arzesh"_s, u"ارزش ريالي"_s, ValueKind::Money},
                 {u"Ave"_s, u"ميانگين"_s, ValueKind::Money},
                 {u"Fifo"_s, u"FIFO"_s, ValueKind::Money},
                 {u"Lifo"_s, u"LIFO"_s, ValueKind::Money}};
    s.moneySums = {u"Arzesh"_s};
    s.plainSums = {u"Ave"_s, u"Fifo"_s, u"Lifo"_s};
    s.quantitySums = {u"Mojodi"_s};
    return s;
}

} // namespace

QString StockDateRefusalText()
{
    return u"تاريخ را بصورت صحيح وارد"_s;
}

QString SupplierMissingText()
{
    return u"تامین کننده را انتخاب نمایید"_s;
}

// Builds the widgets of all pages at once; switching pages only shows, hides or enables them. The
// grid columns come from arzeshSpec through the base constructor, so they exist before
// PAGE_KOLChange runs at the end.
TFRepArzeshKala::TFRepArzeshKala(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, arzeshSpec(), owner)
{
    engine::Connection& db = m_connection->engineConnection();
    auto* row = new QHBoxLayout;
    LOOKUP_DATE = addChoiceBox(this, row, u"انبار :"_s);
    loadWarehouseChoices(LOOKUP_DATE, db, userCode);
    CxGroup = addChoiceBox(this, row, u"گروه :"_s);
    CxItem = addChoiceBox(this, row, u"بخش :"_s);
    CxSazande = addChoiceBox(this, row, u"سازنده :"_s);
    loadGroupChoices(CxGroup, db);
    loadSectionChoices(CxItem, db, QVariant());
    loadMakerChoices(CxSazande, db);
    followGroup(CxGroup, CxItem, CxSazande, m_connection, [this] { TEST_MOD = true; });
    connect(LOOKUP_DATE, &QComboBox::currentIndexChanged, this, [this] { TEST_MOD = true; });
    row->addStretch();
    // Inserting at the index of Levels puts the row directly above it. The second row is inserted
    // the same way later and therefore lands between this row and Levels.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), row);

    // The supplier of page 0, the method of page 1.
    auto* second = new QHBoxLayout;
    m_stockFilters = new QWidget(this);
    auto* supplier = new QHBoxLayout(m_stockFilters);
    supplier->setContentsMargins(0, 0, 0, 0);
    supplier->addWidget(new QLabel(u" تامین کننده "_s, m_stockFilters));
    RzRadioGroup1 = new QButtonGroup(this);
    for (const auto& [caption, id] : {std::pair{u"داخلی"_s, 0}, std::pair{u"خارجی"_s, 1}}) {
        auto* b = new QRadioButton(caption, m_stockFilters);
        RzRadioGroup1->addButton(b, id);
        supplier->addWidget(b);
    }
    RzRadioGroup1->button(0)->setChecked(true);
    CxBoExh = new QComboBox(m_stockFilters);
    CxBoExh->setMinimumWidth(140);
    // The blank first entry stands for no supplier chosen, which is the state checkFilters looks
    // for.
    CxBoExh->addItem(QString(), QString());
    for (const engine::Row& r : db.query(u"SELECT ExhRID, ExhName FROM BoExhibitors ORDER BY ExhName"_s).rows)
        CxBoExh->addItem(r[1].toString(), r[0].toString());
    CxBoExh->setEnabled(false);
    supplier->addWidget(new QLabel(u"تامین کننده"_s, m_stockFilters));
    supplier->addWidget(CxBoExh);
    // idClicked comes from user clicks only, not from setChecked. Code that checks a button itself
    // must also set the enabled state of CxBoExh, as the constructor does for its starting choice.
    connect(RzRadioGroup1, &QButtonGroup::idClicked, this, [this](int id) { CxBoExh->setEnabled(id == 1); });
    second->addWidget(m_stockFilters);

    m_methodBox = new QWidget(this);
    auto* method = new QHBoxLayout(m_methodBox);
    method->setContentsMargins(0, 0, 0, 0);
    method->addWidget(new QLabel(u"نحوه ارزش گذاري : "_s, m_methodBox));
    RadioGroup1 = new QButtonGroup(this);
    const QString methods[] = {u"ميانگين"_s, u"FIFO"_s, u"LIFO"_s, u"آخرین خرید"_s};
    // The button id is the index into the letters of methodLetter, so the order of captions here
    // and of letters there must match.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(methods[i], m_methodBox);
        RadioGroup1->addButton(b, i);
        method->addWidget(b);
    }
    RadioGroup1->button(0)->setChecked(true);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { TEST_MOD = true; });
    // The note wraps in the room the choices leave: on one line it ran past the form's left edge.
    auto* note = new QLabel(
        u"توجه: اين گزارش براي کالاهايي که موجودي آنها به واسطه ثبت رسيد يا حواله انبار با موجودي واقعي برابري ندارند، مقادير صحيحي باز نمي گرداند"_s,
        m_methodBox);
    note->setObjectName(u"MethodNote"_s);
    note->setWordWrap(true);
    method->addWidget(note, 1);
    second->addWidget(m_methodBox, 1);
    second->addStretch();
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), second);
    // Applies page 0, the initial value of m_page, so the form is consistent even if no page is
    // set.
    PAGE_KOLChange();
}

// Only stores the page. PAGE_KOLChange has to be called afterwards, otherwise the widgets still
// show the earlier page while computeRows already uses the new one.
void TFRepArzeshKala::setPage(int page)
{
    m_page = std::clamp(page, 0, 3);
}

void TFRepArzeshKala::PAGE_KOLChange()
{
    const ArzeshPage& p = arzeshPage(m_page);
    setWindowTitle(QString::fromUtf8(p.caption));
    DATE_DATE->setText(DateToSolarStr(QDateTime::currentDateTime()));
    // Only pages 0 and 1 send a date and filters to their function; on the others these inputs
    // would have no effect, so they are disabled.
    const bool dated = m_page <= 1;
    for (QWidget* w :
         {static_cast<QWidget*>(DATE_DATE), static_cast<QWidget*>(LOOKUP_DATE),
          static_cast<QWidget*>(CxGroup), static_cast<QWidget*>(CxItem), static_cast<QWidget*>(CxSazande),
          static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label9), static_cast<QWidget*>(SB_DelK)})
        w->setEnabled(dated);
    m_stockFilters->setVisible(m_page == 0);
    m_methodBox->setVisible(m_page == 1);
    LOOKUP_DATE->setCurrentIndex(0);
    // Hides by field name rather than position, so the order in arzeshSpec is free to change.
    // PackCount also needs the P_WithR2 option: on page 0 with the option off, the other five
    // columns show and PackCount does not.
    for (int c = 0; c < rows().columnCount(); ++c) {
        const QString field = rows().columns()[c].field;
        cxGrid1->setColumnHidden(c, !p.columns.contains(field) ||
                                        (field == u"PackCount" && !CoOptions.P_WithR2));
    }
    // computeRows passes this value to Arzesh_List, so on page 2 this method must have run before
    // the first computation.
    if (m_page == 2)
        ArzeshKind = QString(server::stock::companyValuationMethod(m_connection->engineConnection()));
    setLayoutSuffix(QLatin1String(p.grid));
    TEST_MOD = true;
}

// With no button checked, checkedId is -1 and the clamp yields "A"; id 2 yields "L".
QString TFRepArzeshKala::methodLetter() const
{
    static const char* const letters[] = {"A", "F", "L", "P"};
    return QLatin1String(letters[std::clamp(RadioGroup1->checkedId(), 0, 3)]);
}

// Builds the arguments of page 0 and is also the base for valueParams, so a parameter added here
// reaches page 1 unless it is removed there.
engine::Params TFRepArzeshKala::stockParams() const
{
    // A filter left empty is an argument not given.
    engine::Params p{{u"Requested_Date"_s, toDate()}, {u"Today"_s, QDate::currentDate()}};
    const auto chosen = [&p](const char* name, const QComboBox* box) {
        if (!chosenCode(box).isEmpty())
            p.insert(QLatin1String(name), chosenCode(box));
    };
    chosen("A_Code", LOOKUP_DATE);
    chosen("K_Group", CxGroup);
    chosen("K_GroupItem", CxItem);
    chosen("K_Sazandeh", CxSazande);
    if (!itemCode().isEmpty())
        p.insert(u"K_Code"_s, itemCode());
    // Sends the supplier id only for the outside kind. An empty code would turn into 0 here, which
    // is why checkFilters refuses it on page 0.
    if (RzRadioGroup1->checkedId() == 1) {
        p.insert(u"ProKind"_s, u"E"_s);
        p.insert(u"ExhRID"_s, chosenCode(CxBoExh).toLongLong());
    } else {
        p.insert(u"ProKind"_s, u"I"_s);
    }
    return p;
}

// Reuses the filters of stockParams but drops the supplier arguments and passes the date as InDate
// instead of Requested_Date. Today and the warehouse, group, section, maker and item filters carry
// over unchanged.
engine::Params TFRepArzeshKala::valueParams() const
{
    engine::Params p = stockParams();
    p.remove(u"Requested_Date"_s);
    p.remove(u"ProKind"_s);
    p.remove(u"ExhRID"_s);
    p.insert(u"InDate"_s, toDate());
    p.insert(u"Arzesh_Kind"_s, methodLetter());
    return p;
}

// Scales by 100 before rounding to keep two decimals: 25 units in boxes of 12 give 2.0833, then
// 208, then 2.08. The negated test returns a null value for zero, negative and NaN box sizes, so
// there is no division by them.
QVariant TFRepArzeshKala::packageCount(double qty, double perBox)
{
    if (!(perBox > 0))
        return {};
    return std::round(qty / perBox * 100.0) / 100.0;
}

// Only page 0 uses the supplier, so a leftover outside choice without a supplier does not block
// the other pages.
bool TFRepArzeshKala::checkFilters()
{
    if (m_page == 0 && RzRadioGroup1->checkedId() == 1 && chosenCode(CxBoExh).isEmpty()) {
        ShowInfoAndFocus(SupplierMissingText(), CxBoExh);
        return false;
    }
    return true;
}

// Appends five cells to each row by looking it up in a hash, so one query serves the whole result
// instead of one per row. It takes the rows by value and returns the extended copy.
engine::ResultSet TFRepArzeshKala::withGoodsNames(engine::ResultSet rows) const
{
    // The names of the rows' goods (and on the stock page their warehouse, shelf and package), read once.
    engine::Connection& db = m_connection->engineConnection();
    const bool stock = m_page == 0;
    // Both queries return six columns in the same order, with empty strings where the goods-only
    // one has nothing to give. The fixed indexes 0 to 5 below depend on that order.
    const engine::ResultSet names = db.query(
        stock ? uR"sql(SELECT I.A_Code, I.K_Code, A.A_Name, K.K_Name1, K.K_NuInBox, P.AP_Name FROM Inventory I
                      JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code
                      LEFT JOIN AnbarPart P ON P.AP_ID = I.AP_ID)sql"_s
              : uR"sql(SELECT '', K_Code, '', K_Name1, K_NuInBox, '' FROM KalaId)sql"_s);
    // Holds pointers into names.rows, so names must outlive the hash and stay unchanged while it
    // is used. A repeated key keeps the last row read.
    QHash<QString, const engine::Row*> byKey;
    for (const engine::Row& r : names.rows)
        byKey.insert(r[0].toString() + u'|' + r[1].toString(), &r);
    // Looked up before the new columns are appended; appending at the end leaves these indexes
    // valid.
    const int a = rows.columnIndex(u"A_Code"_s), k = rows.columnIndex(u"K_Code"_s),
              qty = rows.columnIndex(stock ? u"Mojodi_Qty"_s : u"Mojodi"_s);
    rows.columns << u"A_Name"_s << u"K_Name1"_s << u"K_NuInBox"_s << u"AP_Name"_s << u"PackCount"_s;
    for (engine::Row& r : rows.rows) {
        // The key is warehouse and item on the stock page, such as "1|205", and "|205" elsewhere,
        // because the other query returns an empty warehouse.
        const engine::Row* n = byKey.value((stock ? r[a].toString() : QString()) + u'|' + r[k].toString());
        const double perBox = n ? (*n)[4].toDouble() : 0;
        // The cells must follow the order of the column names appended above. A row without a
        // match stays in the result with null names, a box size of 0 and therefore a null
        // PackCount.
        r << (n ? (*n)[2] : QVariant()) << (n ? (*n)[3] : QVariant()) << perBox << (n ? (*n)[5] : QVariant())
          << packageCount(r[qty].toDouble(), perBox);
    }
    return rows;
}

// Pages 0 to 2 return codes that withGoodsNames completes. The last branch passes its rows on
// untouched, so the procedure itself has to deliver K_Name1.
engine::ResultSet TFRepArzeshKala::computeRows()
{
    engine::Connection& db = m_connection->engineConnection();
    switch (m_page) {
    case 0:
        return withGoodsNames(db.selectFunction(u"D_Mojodi_OnDate"_s, stockParams()));
    case 1:
        return withGoodsNames(db.selectFunction(u"Arzesh_Kala"_s, valueParams()));
    case 2:
        return withGoodsNames(db.selectFunction(u"Arzesh_List"_s, {{u"Arzesh_Kind"_s, ArzeshKind}}));
    default:
        return db.call(u"usp_KalaCostList;1"_s).resultSets.value(0);
    }
}

QString TFRepArzeshKala::printBase() const
{
    return QLatin1String(arzeshPage(m_page).printBase);
}

// Hands the template the rows already computed, then repeats the filters as variables so that the
// printed header agrees with them.
void TFRepArzeshKala::preparePrint(report::TemplatePrintJob& job)
{
    // The money fields this page's rows hold (the stock page holds none).
    QStringList money;
    for (const QString& f : {u"Arzesh"_s, u"Ave"_s, u"Fifo"_s, u"Lifo"_s})
        if (rows().rows().columnIndex(f) >= 0)
            money << f;
    job.dataSets.push_back({u"Kala"_s, rows().rows(), money});
    // The remaining pages take no date or filters, so their templates get the dataset alone.
    if (m_page > 1)
        return;
    // A value only where its box holds one.
    const auto chosen = [&job](const char* name, const char* text, const QComboBox* box) {
        if (chosenCode(box).isEmpty())
            return;
        job.variables.insert(QLatin1String(name), chosenCode(box));
        if (text)
            job.objectTexts.insert(QLatin1String(text), box->currentText());
    };
    chosen("A_Code", nullptr, LOOKUP_DATE);
    chosen("K_Group", "GName", CxGroup);
    chosen("K_GroupItem", "IName", CxItem);
    chosen("K_Sazandeh", "SName", CxSazande);
    if (!itemCode().isEmpty())
        job.variables.insert(u"K_Code"_s, itemCode());
    // Uses the same parameter name as the page's function: Requested_Date in stockParams, InDate
    // in valueParams.
    job.variables.insert(m_page == 0 ? u"Requested_Date"_s : u"InDate"_s, toDate());
    job.variables.insert(u"Today"_s, QDate::currentDate());
    job.objectTexts.insert(u"AzDate"_s, DATE_DATE->text());
    if (m_page == 0)
        job.variables.insert(u"PriceStatus"_s, u"'EQ'"_s);
    else
        job.variables.insert(u"Arzesh_Kind"_s, methodLetter());
}

void registerArzeshKalaForm()
{
    // The connection is looked up when a form is opened, not at registration, so registering may
    // happen before FDM1 exists. Without a connection the factory returns nullptr.
    RegisterFormClass(u"TFRepArzeshKala"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepArzeshKala(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
