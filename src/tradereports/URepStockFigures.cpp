/*
 * Builds five stock reports on the shared trade-report frame and registers them by form name. A
 * spec function gives the frame its columns, captions and sums, then the constructor calls
 * makeUndated and adds its own filter widgets to the strip or above the grid. On a computation the
 * frame's hooks come into play: checkFilters may stop it, computeRows asks the server, and
 * afterCompute adjusts focus or columns. Printing goes through preparePrint, which fills a
 * template job, except for the warehouse-column report, which prints its grid. Choices live in the
 * widgets themselves, so labels, ticks and combo boxes must be filled before Compute is called.
 */
#include "URepStockFigures.h"

#include "StockReportBoxes.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

// Works on its own copy of the parameters and replaces either key if the caller had already set
// it. Without a data module or its item lists the kinds fall back to "AC" and "KN", so the server
// calls still get both values.
engine::Params displayKinds(engine::Params p)
{
    p.insert(u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
    p.insert(u"NameKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s);
    return p;
}

// The name column K_Name1 serves as search field and count field here, so a list built on this
// spec has to include that column, as the five below do. The caption and export name are read as
// UTF-8, the form name as Latin-1, so the latter must stay plain ASCII.
TradeReportSpec undatedSpec(const char* formName, const char* caption, const char* exportName)
{
    TradeReportSpec spec;
    spec.formName = QLatin1String(formName);
    spec.caption = QString::fromUtf8(caption);
    spec.exportName = QString::fromUtf8(exportName);
    spec.dateOptions = reports::ReportOptions::Inventory;
    spec.previewField = QString();
    spec.partyChoice = false;
    spec.itemChoice = false;
    spec.searchField = u"K_Name1"_s;
    spec.countField = u"K_Name1"_s;
    return spec;
}

namespace
{

using K = gridkit::ReportRows::Kind;

// The list needs no choice from the user, since the record count starts at a valid 1, so it can
// compute as soon as it is shown.
TradeReportSpec relationSpec()
{
    TradeReportSpec spec =
        undatedSpec("FRepRelation", "نسبت فروش کالا به خريد کالا ", "گزارش نسبت فروش کالا به خريد کالا ");
    spec.columns = {
        {u"K_Code"_s, u"کد کالا"_s, K::Code},          {u"K_Name1"_s, u"نام کالا"_s, K::Text},
        {u"Vorodi"_s, u"ورودي"_s, K::Quantity},        {u"Khorojo"_s, u"خروجي"_s, K::Quantity},
        {u"FixInventory"_s, u"موجودي"_s, K::Quantity}, {u"Nesbat"_s, u"نسبت فروش به خريد"_s, K::Quantity}};
    spec.computeOnShow = true;
    return spec;
}

TradeReportSpec allInventorySpec()
{
    TradeReportSpec spec = undatedSpec("FRepAlInventory", "گزارش جمع موجودي كالاها در تمامي انبارها",
                                       " گزارش جمع موجودي كالاها در تمامي انبارها");
    spec.columns = {{u"K_UserCode"_s, u"کد کالا"_s, K::Code},
                    {u"K_Name1"_s, u"نام کالا"_s, K::Text},
                    {u"All_Inventory"_s, u"موجودي کل"_s, K::Quantity},
                    {u"K_NuInBox"_s, u"تعداد در بسته"_s, K::Quantity}};
    // Sums name a result field, not a caption, so the text here has to match the column key above.
    spec.quantitySums = {u"All_Inventory"_s};
    spec.computeOnShow = true;
    return spec;
}

// Nothing is computed on show: a part has to be picked first, and checkFilters turns the
// computation away until then. The two warehouse columns are part of the spec but the constructor
// hides them, as the labels in the strip already name the warehouse.
TradeReportSpec partSpec()
{
    TradeReportSpec spec =
        undatedSpec("FRepPartKala", "گزارش کالاهاي يک بخش يا يک قفسه", "گزارش کالاهاي بخش");
    spec.columns = {{u"Mojodi"_s, u"موجودي"_s, K::Quantity},  {u"K_Name1"_s, u"نام کالا"_s, K::Text},
                    {u"K_UserCode"_s, u"کد کالا"_s, K::Code}, {u"AP_Name"_s, u"نام قفسه"_s, K::Text},
                    {u"A_Name"_s, u"نام انبار"_s, K::Text},   {u"A_Code"_s, u"کد انبار"_s, K::Code}};
    spec.quantitySums = {u"Mojodi"_s};
    return spec;
}

TradeReportSpec chosenSpec()
{
    TradeReportSpec spec =
        undatedSpec("FRepMojodiInAnbars", "موجودي کالاها در انبارهاي خاص ", "موجودي کالاها در انبارهاي خاص");
    spec.columns = {{u"K_UserCode"_s, u"كد كالا"_s, K::Code},
                    {u"K_Name1"_s, u"نام كالا"_s, K::Text},
                    {u"K_NuInBox"_s, u"تعداد در بسته"_s, K::Quantity},
                    {u"mojodi"_s, u"موجودي كالا"_s, K::Quantity}};
    // The field is spelt "mojodi" in this list and "Mojodi" in the part list; keep the sum and the
    // column in the same spelling when either changes.
    spec.quantitySums = {u"mojodi"_s};
    return spec;
}

// These three columns stand in front of the warehouse columns. The crosswise report uses them
// twice, for its first spec and again when it rebuilds the columns after a computation, and
// computeRows counts on there being exactly three. Adding or removing one here means changing the
// offset there as well.
const QVector<gridkit::ReportRows::Column>& crossNameColumns()
{
    static const QVector<gridkit::ReportRows::Column> columns{{u"K_Code"_s, u"کد کالا"_s, K::Code},
                                                              {u"K_UserCode"_s, u"کد کاریر"_s, K::Code},
                                                              {u"K_Name1"_s, u"نام کالا"_s, K::Text}};
    return columns;
}

TradeReportSpec crossSpec()
{
    TradeReportSpec spec = undatedSpec("FRepCrossAnbar", "گزارش ستوني موجودي کالا در تمام انبارها",
                                       "گزارش ستونی موجودی کالا در تمام انبارها");
    spec.columns = crossNameColumns();
    return spec;
}

} // namespace

// Call it first in a constructor, while the frame's own date labels are the ones to be found. They
// are recognised by their caption text, so a changed caption in the frame would leave them visible
// here.
void makeUndated(TTradeReportFrame& frame)
{
    for (QLabel* l : frame.findChildren<QLabel*>())
        if (l->text() == u"از تاريخ :" || l->text() == u"تا تاريخ :")
            l->hide();
    frame.AzEdit->hide();
    frame.TaEdit->hide();
    // Both dates become today, the second copied from the first, so the hidden range is a single
    // valid day and not an empty one.
    frame.AzEdit->setText(DateToSolarStr(QDate::currentDate()));
    frame.TaEdit->setText(frame.AzEdit->text());
    frame.CheckPreview->hide();
    frame.SB_DelK->hide();
    // These reports give their grid layout this suffix, and the crosswise report restores its
    // layout again after its columns are rebuilt.
    frame.setLayoutSuffix(u"cxGrid1"_s);
}

// Creates the drop-down if the print button has none yet, then puts the entry at its top. A second
// call would therefore place its entry above the first. The button owns the menu and the menu owns
// the entry; the action is tied to the frame, so it can no longer fire once the frame is gone.
QAction* addPrintEntry(TTradeReportFrame& frame, const QString& caption, std::function<void()> action)
{
    QMenu* menu = frame.BtnPrint->menu();
    if (!menu) {
        menu = new QMenu(frame.BtnPrint);
        frame.BtnPrint->setMenu(menu);
    }
    QAction* entry = new QAction(caption, menu);
    // On an empty menu value(0) gives null, and insertAction with a null position appends, so a
    // freshly made menu needs no separate case.
    menu->insertAction(menu->actions().value(0), entry);
    QObject::connect(entry, &QAction::triggered, &frame, std::move(action));
    return entry;
}

// ---- the sales-to-purchase ratio

TFRepRelation::TFRepRelation(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, relationSpec(), owner)
{
    makeUndated(*this);
    ED_Num = new QSpinBox(this);
    // The spin box itself keeps the count between 1 and 1000000, which is why computeRows sends it
    // without a check of its own.
    ED_Num->setRange(1, 1000000);
    ED_Num->setValue(1);
    ED_Num->setToolTip(u"تعداد را درست وارد نمائيد."_s);
    filterStrip()->insertWidget(0, new QLabel(u"تعداد ركورد :"_s, this));
    filterStrip()->insertWidget(1, ED_Num);
    onKeys(ED_Num, {{Qt::Key_Return, [this] { Compute(); }}, {Qt::Key_Enter, [this] { Compute(); }}});
    // Connected after setValue, so the starting value does not count as a change by the user.
    connect(ED_Num, &QSpinBox::valueChanged, this, [this] { TEST_MOD = true; });
}

// The count from the spin box goes to the server as N, read at the moment of the computation.
engine::ResultSet TFRepRelation::computeRows()
{
    return m_connection->engineConnection().selectFunction(u"TradeSaleRatio"_s, {{u"N"_s, ED_Num->value()}});
}

void TFRepRelation::preparePrint(report::TemplatePrintJob& job)
{
    // The print takes the rows as shown, so a narrowing in the grid carries over to paper,
    // together with the count as the variable Num.
    job.dataSets.push_back({u"Relation"_s, shownRows(), {}});
    job.variables.insert(u"Num"_s, ED_Num->value());
}

// ---- the total stock

TFRepAlInventory::TFRepAlInventory(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, allInventorySpec(), owner)
{
    makeUndated(*this);
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setLayoutDirection(Qt::RightToLeft);
    filterStrip()->insertWidget(0, new QLabel(u"نـام كــالا :"_s, this));
    filterStrip()->insertWidget(1, cxTextEdit1, 1);
    // Typing narrows the rows already loaded, through the grid's filter row, without a new server
    // call. Printing reads this same box again and sends it to the server.
    connect(cxTextEdit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { FilterRow->setFilterText(u"K_Name1"_s, text); });
    onKeys(cxTextEdit1, {{Qt::Key_Down, [this] { cxGrid1->setFocus(); }},
                         {Qt::Key_Return, [this] { cxGrid1->setFocus(); }},
                         {Qt::Key_Delete, [this] { cxTextEdit1->clear(); }}});
    // Packages matter just to companies with this option on; the column stays in the spec and is
    // merely hidden, so lookups by its key keep working.
    gridkit::setColumnShown(*cxGrid1, u"K_NuInBox"_s, CoOptions.P_WithR2);
    addPrintEntry(*this, u"چاپ گزارش به تفکيک انبار"_s, [this] { PrintByWarehouse(); });
}

// Shared by the computation and the print, so both ask for the same user's goods under the same
// display kinds.
engine::Params TFRepAlInventory::listParams() const
{
    return displayKinds({{u"User"_s, m_userCode}});
}

engine::ResultSet TFRepAlInventory::computeRows()
{
    return m_connection->engineConnection().selectFunction(u"TradeAllInventory"_s, listParams());
}

// The template follows the flag that PrintByWarehouse holds during its print: "RepDAllInventory"
// while it is set, "RepAllInventory" otherwise.
QString TFRepAlInventory::printBase() const
{
    return m_byWarehouse ? u"RepDAllInventory"_s : u"RepAllInventory"_s;
}

// The flag is raised just for the duration of Print, because printBase and preparePrint both read
// it to pick the template and the extra data set. It is lowered afterwards so the next ordinary
// print gets the plain template again.
void TFRepAlInventory::PrintByWarehouse()
{
    m_byWarehouse = true;
    Print();
    m_byWarehouse = false;
}

void TFRepAlInventory::preparePrint(report::TemplatePrintJob& job)
{
    // The list again from the server, narrowed by the search text as a bound value.
    engine::Params p = listParams();
    // A box holding nothing but blanks counts as no search: Name is then left out of the
    // parameters instead of being sent as an empty text.
    if (const QString name = cxTextEdit1->text().trimmed(); !name.isEmpty())
        p.insert(u"Name"_s, name);
    engine::Connection& db = m_connection->engineConnection();
    job.dataSets.push_back({u"Kala"_s, db.selectFunction(u"TradeAllInventory"_s, p), {}});
    // The second data set is for the by-warehouse template and uses the same parameters as the
    // goods, the name included, so both sets are narrowed alike.
    if (m_byWarehouse)
        job.dataSets.push_back({u"Stock"_s, db.selectFunction(u"TradeAllInventoryStock"_s, p), {}});
}

// ---- the goods of a section or shelf

TFRepPartKala::TFRepPartKala(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, partSpec(), owner)
{
    makeUndated(*this);
    QHBoxLayout* strip = filterStrip();
    LCode_Anbar = new QLabel(this);
    LName_Anbar = new QLabel(this);
    LCode_Part = new QLabel(this);
    LName_Part = new QLabel(this);
    LCaptionCode = new QLabel(u"کد بخش:"_s, this);
    LCaptionName = new QLabel(u"نام بخش:"_s, this);
    // The running index puts the labels at the front of the strip in the order listed, ahead of
    // whatever the frame has placed there.
    int at = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(u"کد انبار :"_s, this), LCode_Anbar,
                                                      new QLabel(u"نام انبار :"_s, this), LName_Anbar,
                                                      LCaptionCode, LCode_Part, LCaptionName, LName_Part})
        strip->insertWidget(at++, w);
    onDoubleClicks({LCode_Anbar, LName_Anbar}, [this] { openWarehousePicker(); });
    onDoubleClicks({LCode_Part, LName_Part}, [this] { choosePart(); });
    gridkit::setColumnShown(*cxGrid1, u"A_Name"_s, false);
    gridkit::setColumnShown(*cxGrid1, u"A_Code"_s, false);

    // The two callbacks are the panel's accept and its cancel. Cancel has to hide the panel and
    // enable the body again, since openWarehousePicker disabled it; the part and list chosen
    // before remain as they were.
    m_panel = makeWarehousePanel(
        this, true, [this] { chooseWarehouse(); },
        [this] {
            P_Anbar->hide();
            bodyLayout()->parentWidget()->setEnabled(true);
        });
    P_Anbar = m_panel.frame;
    AnbarGrid = m_panel.grid;
    m_anbarRows = m_panel.rows;
    addHeaderSection(u" F2 = انتخاب انبار"_s, [this] { openWarehousePicker(); });
    addHeaderSection(u"F3 = انتخاب بخش يا قفسه"_s, [this] { choosePart(); });
    addFormShortcut(this, Qt::Key_F2, [this] { openWarehousePicker(); });
    addFormShortcut(this, Qt::Key_F3, [this] { choosePart(); });
}

// The body is disabled while the panel is open, so neither the grid nor the filters in it react
// behind it. Each way of closing the panel must enable the body again, as chooseWarehouse and the
// cancel callback do.
void TFRepPartKala::openWarehousePicker()
{
    bodyLayout()->parentWidget()->setEnabled(false);
    m_panel.open(m_connection->engineConnection(), m_userCode);
}

// With no current row it shows a message and leaves the panel open. Otherwise it copies the code
// and name into the labels, closes the panel and goes straight on to the part, because a warehouse
// alone gives this report nothing to compute.
void TFRepPartKala::chooseWarehouse()
{
    const int row = m_panel.currentRow();
    if (row < 0) {
        ShowInfoMessage(u"هيچ داده اي براي انتخاب وجود ندارد."_s);
        return;
    }
    LCode_Anbar->setText(m_anbarRows->value(row, u"A_Code"_s).toString());
    LName_Anbar->setText(m_anbarRows->value(row, u"A_Name"_s).toString());
    P_Anbar->hide();
    bodyLayout()->parentWidget()->setEnabled(true);
    // Comes last, after the labels are filled and the body enabled: choosePart reads the warehouse
    // code from its label and would reopen the warehouse panel if that were empty.
    choosePart();
}

// Needs a warehouse first. If none is chosen it opens that panel and returns, and chooseWarehouse
// calls back here once there is one.
void TFRepPartKala::choosePart()
{
    if (LCode_Anbar->text().isEmpty()) {
        openWarehousePicker();
        return;
    }
    // The warehouse parts' own picker; its choice comes back with the part's kind, so nothing keeps the
    // picker alive for the print.
    bool ok = false;
    const QVariant answer =
        CallFormOperation(u"ChooseAnbarPart"_s, {LCode_Anbar->text(), LName_Anbar->text()}, &ok);
    // A false flag means the picker could not be called at all, which the user is told. An empty
    // answer below means nothing was picked, and then the current part and list stay.
    if (!ok) {
        SayFunctionNotAvailable();
        return;
    }
    const QVariantMap part = answer.toMap();
    if (part.isEmpty())
        return;
    setPart(part.value(u"AP_ID"_s).toLongLong(), part.value(u"AP_Name"_s).toString(),
            part.value(u"AP_HasChild"_s).toBool());
}

// Takes the part over and computes its list. A part with children is captioned as a section and
// shows the shelf-name column; one without is captioned as a shelf, and the column, which would
// repeat one name, is hidden.
void TFRepPartKala::setPart(qint64 id, const QString& name, bool hasChild)
{
    m_hasChild = hasChild;
    LCaptionCode->setText(hasChild ? u"کد بخش:"_s : u"کد قفسه:"_s);
    LCaptionName->setText(hasChild ? u"نام بخش:"_s : u"نام قفسه:"_s);
    LCode_Part->setText(QString::number(id));
    LName_Part->setText(name);
    gridkit::setColumnShown(*cxGrid1, u"AP_Name"_s, hasChild);
    // Has to follow the labels, because checkFilters and computeRows both read the part's number
    // from LCode_Part.
    Compute();
}

// Without a part it starts the choice and still answers false. If the user does pick one, setPart
// has already run a computation of its own, so answering true here would load the list a second
// time.
bool TFRepPartKala::checkFilters()
{
    if (!LCode_Part->text().isEmpty())
        return true;
    choosePart();
    return false;
}

// The part's number is turned back from the label's text; checkFilters makes sure beforehand that
// the label is not empty.
engine::ResultSet TFRepPartKala::computeRows()
{
    return m_connection->engineConnection().selectFunction(
        u"TradePartStock"_s, displayKinds({{u"ApId"_s, LCode_Part->text().toLongLong()}}));
}

void TFRepPartKala::preparePrint(report::TemplatePrintJob& job)
{
    job.dataSets.push_back({u"Kala"_s, shownRows(), {}});
    job.variables.insert(u"Ap_ID"_s, LCode_Part->text().toLongLong());
    job.variables.insert(u"HasChild"_s, m_hasChild);
    job.objectTexts.insert(u"MName"_s, LName_Part->text());
}

// Opens the warehouse panel on the first show and not on later ones, such as after the window was
// hidden. The call is queued so that the show event finishes before the panel opens.
void TFRepPartKala::showEvent(QShowEvent* event)
{
    const bool first = !m_opened;
    m_opened = true;
    TTradeReportFrame::showEvent(event);
    if (first)
        QMetaObject::invokeMethod(
            this, [this] { openWarehousePicker(); }, Qt::QueuedConnection);
}

void TFRepPartKala::resizeEvent(QResizeEvent* event)
{
    TTradeReportFrame::resizeEvent(event);
    // The panel is not placed by a layout, so it has to be centred again whenever the form changes
    // size.
    m_panel.centre();
}

// ---- the stock in chosen warehouses

TFRepMojodiInAnbars::TFRepMojodiInAnbars(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, chosenSpec(), owner)
{
    makeUndated(*this);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(u"انتخاب انبار (F6)"_s, this));
    AnbarList = new QTableWidget(0, 3, this);
    AnbarList->setHorizontalHeaderLabels({u"انتخاب"_s, u"کد انبار"_s, u"نام انبار"_s});
    AnbarList->verticalHeader()->hide();
    AnbarList->horizontalHeader()->setStretchLastSection(true);
    // Keeps the code and name texts from being edited; the tick boxes still react to the mouse, as
    // they do not depend on the edit triggers.
    AnbarList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AnbarList->setSelectionBehavior(QAbstractItemView::SelectRows);
    AnbarList->setMaximumHeight(170);
    const engine::ResultSet warehouses =
        connection->engineConnection().selectFunction(u"TradeWarehouses"_s, {{u"User"_s, userCode}});
    // The warehouses are read once, while the form is built. Column 0 holds the tick, 1 the code
    // and 2 the name; tickedCodes, setTicked and CheckAll rely on these positions and on each row
    // having its tick item.
    for (int i = 0; i < warehouses.rowCount(); ++i) {
        AnbarList->insertRow(i);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(Qt::Unchecked);
        AnbarList->setItem(i, 0, tick);
        AnbarList->setItem(i, 1, new QTableWidgetItem(warehouses.value(i, u"A_Code"_s).toString()));
        AnbarList->setItem(i, 2, new QTableWidgetItem(warehouses.value(i, u"A_Name"_s).toString()));
    }
    side->addWidget(AnbarList);
    CheckAll = new QCheckBox(u"انتخاب همه موارد"_s, this);
    side->addWidget(CheckAll);
    // Sets all rows to the box's state in one go. It works in one direction: ticking rows by hand
    // afterwards does not change this box.
    connect(CheckAll, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < AnbarList->rowCount(); ++i)
            AnbarList->item(i, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    onKeys(AnbarList, {{Qt::Key_Return, [this] { Compute(); }}, {Qt::Key_Enter, [this] { Compute(); }}});

    auto* modes = new QVBoxLayout;
    ModeAll = new QRadioButton(u"همه کالاها"_s, this);
    ModePositive = new QRadioButton(u"کالاهايي با موجودي بزرگتر از صفر"_s, this);
    ModeAll->setChecked(true);
    modes->addWidget(ModeAll);
    modes->addWidget(ModePositive);
    Cx_Kala = new QLineEdit(this);
    Cx_Filter = new QLineEdit(this);
    auto* search = new QGridLayout;
    search->addWidget(new QLabel(u"کـد کــالا :"_s, this), 0, 0);
    search->addWidget(Cx_Kala, 0, 1);
    search->addWidget(new QLabel(u"نـام كــالا :"_s, this), 1, 0);
    search->addWidget(Cx_Filter, 1, 1);
    modes->addLayout(search);
    modes->addStretch();
    connect(Cx_Kala, &QLineEdit::textChanged, this,
            [this](const QString& t) { FilterRow->setFilterText(u"K_UserCode"_s, t); });
    connect(Cx_Filter, &QLineEdit::textChanged, this,
            [this](const QString& t) { FilterRow->setFilterText(u"K_Name1"_s, t); });
    // Enter leads from the code box to the name box and from there to the grid, and Delete empties
    // the box it is pressed in.
    onKeys(Cx_Kala, {{Qt::Key_Return, [this] { Cx_Filter->setFocus(); }},
                     {Qt::Key_Delete, [this] { Cx_Kala->clear(); }}});
    onKeys(Cx_Filter, {{Qt::Key_Return, [this] { cxGrid1->setFocus(); }},
                       {Qt::Key_Delete, [this] { Cx_Filter->clear(); }}});

    auto* top = new QHBoxLayout;
    top->addLayout(side, 2);
    top->addLayout(modes, 1);
    // Placed just before the detail levels' position in the body, looked up at run time, so it
    // does not depend on how many items the frame puts above.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), top);
    addFormShortcut(this, Qt::Key_F6, [this] { AnbarList->setFocus(); });
    addFormShortcut(this, Qt::Key_F2, [this] { AnbarList->setFocus(); });
    addPrintEntry(*this, u"موجودي کالا به تفکيک   طرح کالا"_s, [this] { PrintModels(); });
}

// Reads the ticks as they are now, in list order. The prints use StrValue instead, which keeps the
// codes of the last computation.
QStringList TFRepMojodiInAnbars::tickedCodes() const
{
    QStringList codes;
    for (int i = 0; i < AnbarList->rowCount(); ++i)
        if (AnbarList->item(i, 0)->checkState() == Qt::Checked)
            codes << AnbarList->item(i, 1)->text();
    return codes;
}

// Ticks by code for a caller; a code that is not in the list changes nothing.
void TFRepMojodiInAnbars::setTicked(const QString& code, bool ticked)
{
    for (int i = 0; i < AnbarList->rowCount(); ++i)
        if (AnbarList->item(i, 1)->text() == code)
            AnbarList->item(i, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// At least one warehouse must be ticked. Otherwise the computation stops with a message and the
// focus moves to the list, where Enter starts it again.
bool TFRepMojodiInAnbars::checkFilters()
{
    if (!tickedCodes().isEmpty())
        return true;
    ShowInfoMessage(u"هيج انباري انتخاب نشده است ."_s);
    AnbarList->setFocus();
    return false;
}

// Freezes the ticked codes in StrValue before asking the server, so that the prints name the
// warehouses these rows belong to. Positive is 1 for goods with stock above zero and 0 for all
// goods.
engine::ResultSet TFRepMojodiInAnbars::computeRows()
{
    StrValue = tickedCodes();
    return m_connection->engineConnection().selectFunction(
        u"TradeChosenStock"_s, displayKinds({{u"Codes"_s, StrValue},
                                             {u"Positive"_s, ModePositive->isChecked() ? 1 : 0},
                                             {u"User"_s, m_userCode}}));
}

void TFRepMojodiInAnbars::afterCompute()
{
    // After the list is loaded the next step is usually to search in it, so the cursor goes to the
    // code box.
    Cx_Kala->setFocus();
}

void TFRepMojodiInAnbars::preparePrint(report::TemplatePrintJob& job)
{
    // The rows of the last computation: the warehouses it was made for, whatever is ticked since.
    job.dataSets.push_back({u"Kala"_s, shownRows(), {}});
    job.variables.insert(u"Anbars"_s, StrValue.join(u", "_s));
}

// Fills the job without printing it, so it can be examined by a caller. It asks the server anew by
// model, for the codes of the last computation and not the present ticks, and adds the name search
// when it is not blank.
void TFRepMojodiInAnbars::modelJobOf(report::TemplatePrintJob& job)
{
    engine::Params p = displayKinds({{u"Codes"_s, StrValue}, {u"User"_s, m_userCode}});
    if (const QString name = Cx_Filter->text().trimmed(); !name.isEmpty())
        p.insert(u"Name"_s, name);
    job.baseReport = u"Mojodi"_s;
    job.dataSets.push_back(
        {u"Mojodi"_s, m_connection->engineConnection().selectFunction(u"TradeChosenModelStock"_s, p), {}});
    job.variables.insert(u"Anbars"_s, StrValue.join(u", "_s));
}

void TFRepMojodiInAnbars::PrintModels()
{
    // An empty list covers the case where nothing was computed yet; StrValue would then be empty
    // and the model report would have no warehouses to ask for.
    if (rows().rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::TemplatePrintJob job;
    modelJobOf(job);
    report::PrintWithTemplate(job);
}

// ---- the stock by warehouse columns

TFRepCrossAnbar::TFRepCrossAnbar(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, crossSpec(), owner)
{
    makeUndated(*this);
    engine::Connection& db = connection->engineConnection();
    auto* row = new QHBoxLayout;
    Co_Group = addChoiceBox(this, row, u"گروه كالا :"_s);
    addClearButton(this, row, Co_Group, [this] { Compute(); });
    Co_Item = addChoiceBox(this, row, u"بخش كالا :"_s);
    addClearButton(this, row, Co_Item, [this] { Compute(); });
    loadGroupChoices(Co_Group, db);
    // The null value stands for no group, so the sections are loaded unrestricted until
    // followGroup reacts to a chosen group.
    loadSectionChoices(Co_Item, db, QVariant());
    followGroup(Co_Group, Co_Item, cxGrid1, m_connection, [this] { Compute(); });
    connect(Co_Item, &QComboBox::activated, this, [this] { Compute(); });
    row->addStretch();
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), row);
}

// Forms the key that computeRows gives to the grid's field and afterCompute gives to the column;
// both must come from here to match. Code 12 becomes "A_12".
QString TFRepCrossAnbar::columnKey(const QString& warehouseCode)
{
    return u"A_"_s + warehouseCode;
}

// One procedure returns two result sets: the goods with a stock column per warehouse, and the
// warehouses themselves. The second names the columns of the first, so their order has to agree.
// The codes and names are kept for afterCompute, which builds the visible columns from them.
engine::ResultSet TFRepCrossAnbar::computeRows()
{
    engine::Params p = displayKinds({{u"User"_s, m_userCode}});
    // An empty choice is sent as null and not as an empty text, which would be a value to compare
    // with.
    p.insert(u"K_Group"_s, chosenCode(Co_Group).isEmpty() ? QVariant() : QVariant(chosenCode(Co_Group)));
    p.insert(u"K_Item"_s, chosenCode(Co_Item).isEmpty() ? QVariant() : QVariant(chosenCode(Co_Item)));
    const engine::ProcResult r = m_connection->engineConnection().call(u"CrossAnbarMojodi;1"_s, p);
    engine::ResultSet grid = r.resultSets.value(0);
    const engine::ResultSet warehouses = r.resultSets.value(1);
    m_codes.clear();
    m_names.clear();
    // Each warehouse column keyed by its code, so a layout keeps what the user hid by warehouse.
    for (int i = 0; i < warehouses.rowCount(); ++i) {
        m_codes << warehouses.value(i, u"A_Code"_s).toString();
        m_names << warehouses.value(i, u"A_Name"_s).toString();
        // The first three fields are the goods' code, user code and name, so warehouse i sits at 3
        // + i. With codes 10 and 25, field 3 becomes "A_10" and field 4 "A_25". The check keeps
        // the renaming inside the grid if there are more warehouses than columns.
        if (3 + i < grid.columns.size())
            grid.columns[3 + i] = columnKey(m_codes.last());
    }
    return grid;
}

// The set of warehouses is known just after the answer, so the columns are rebuilt here each time:
// the three fixed ones, then one per warehouse with its name as caption.
void TFRepCrossAnbar::afterCompute()
{
    QVector<gridkit::ReportRows::Column> columns = crossNameColumns();
    for (int i = 0; i < m_codes.size(); ++i)
        columns.push_back({columnKey(m_codes[i]), m_names[i], K::Quantity});
    // A copy, because the rows are handed back to the same model while its columns are being
    // replaced.
    const engine::ResultSet answer = rows().rows();
    rows().setColumns(columns, answer);
    // The keys come first, since hiding a column looks it up by key. The saved layout is restored
    // last, so that it finds the new columns and the user's own choices win over the hiding above.
    gridkit::setColumnKeys(*cxGrid1, rows().fields());
    gridkit::setColumnShown(*cxGrid1, u"K_Code"_s, false);
    restoreLayout();
}

// Prints the grid itself and not a template, which is why this form's printBase is empty and its
// preparePrint does nothing.
void TFRepCrossAnbar::Print(bool)
{
    if (!readyToPrint())
        return;
    // A column per warehouse makes the grid wide: landscape A4, the header row on every page.
    gridkit::GridPageSetup setup = gridkit::GridPageSetup::a4(true);
    setup.header = spec().caption;
    gridkit::showGridPagesPreview(*cxGrid1, setup, spec().caption);
}

// The connection and the user code are read when a form is created, not when it is registered, so
// registering before login is possible. Without a data module or connection the maker returns null
// and no form is built.
void registerStockFigureForms()
{
    const auto form = [](const char* name, auto make) {
        RegisterFormClass(QLatin1String(name), [make](QWidget* owner) -> QWidget* {
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c ? make(c, owner) : nullptr;
        });
    };
    form("TFRepRelation",
         [](TMSConnection* c, QWidget* o) -> QWidget* { return new TFRepRelation(c, CurrentUserCode, o); });
    form("TFRepAlInventory", [](TMSConnection* c, QWidget* o) -> QWidget* {
        return new TFRepAlInventory(c, CurrentUserCode, o);
    });
    form("TFRepPartKala",
         [](TMSConnection* c, QWidget* o) -> QWidget* { return new TFRepPartKala(c, CurrentUserCode, o); });
    form("TFRepMojodiInAnbars", [](TMSConnection* c, QWidget* o) -> QWidget* {
        return new TFRepMojodiInAnbars(c, CurrentUserCode, o);
    });
    form("TFRepCrossAnbar",
         [](TMSConnection* c, QWidget* o) -> QWidget* { return new TFRepCrossAnbar(c, CurrentUserCode, o); });
}

} // namespace tradereports
