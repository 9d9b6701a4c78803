/*
 * Shows the stock of one item across the warehouses, or of the goods in one warehouse, with one
 * form class whose kind sets the columns, filters, server calls and print templates. The chosen
 * code lives in CodeLabel's text, and computing, loading details, printing and opening the kardex
 * all read it there. CreateReport computes the list and then loads three detail levels for the
 * whole choice; moving through the grid merely picks the current row's share of them. The
 * registration at the end offers both kinds as forms, plus an operation that opens the one-item
 * report for a given item.
 */
#include "URepStockLists.h"

#include "StockReportBoxes.h"
#include "URepKardexKala.h"

#include "base/Currency.h"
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
#include "core/ui/GridDetailLevels.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

// Gives no value instead of zero when the package size is zero, negative or not a number; the
// negated comparison catches the last case too. 30 units at 12 per package give 2.5, and 27 at 8
// give 3.375, which rounds to the even 3.38. Negative stock keeps its sign.
std::optional<double> PackageCount(double units, double perPackage)
{
    if (!(perPackage > 0))
        return std::nullopt;
    // On the decimal values, so a half at the second decimal is a half (2.125 is 2.12).
    const Currency exact =
        Currency::fromDouble(units, Rounding::HalfEven).divided(perPackage, Rounding::HalfEven);
    return exact.round(2, Rounding::HalfEven).toDouble();
}

namespace
{

using K = gridkit::ReportRows::Kind;

// What differs between the two kinds in names and texts: class and form name, caption, the print
// template for either mode and the captions of the two mode buttons. The texts hold UTF-8.
struct StockListMember {
    const char* className;
    const char* formName;
    const char* caption;
    const char* baseAll;
    const char* baseInStock;
    const char* modeAll;
    const char* modeInStock;
};

// The kind's number is the index into the table, so the rows must stay in the order of the
// enumeration, the one-item report first. A new kind needs its row at the matching place.
const StockListMember& stockListMember(StockListKind kind)
{
    static const StockListMember members[] = {
        {"TFRepKala", "FRepKala", "گزارش موجودي يک کالا در تمام انبارها", "RepKala_AllAnbar_Kol",
         "RepKala_AllAnbar_Moj", "نمايش کالا در تمام انبارها",
         "نمايش کالا فقط در انبارهايي که موجودي صفر نيست"},
        {"TFRepAnbar", "FRepAnbar", "گزارش موجودي تمام کالاها در يک انبار", "RepAllKala_Anbar_Kol",
         "RepAllKala_Anbar_Moj", "تمام کالاها", "فقط کالاهايي که موجودي دارند"},
    };
    return members[int(kind)];
}

// Both kinds share the tail of stock, package, limit and price columns and differ in what leads:
// warehouse and shelf for one item, code and name of the goods for one warehouse. NuBox does not
// come from the server; computeRows adds it.
TradeReportSpec stockListSpec(StockListKind kind)
{
    const StockListMember& m = stockListMember(kind);
    TradeReportSpec spec;
    spec.formName = QLatin1String(m.formName);
    spec.caption = QString::fromUtf8(m.caption);
    spec.dateOptions = reports::ReportOptions::Inventory;
    const QVector<gridkit::ReportRows::Column> tail{
        {u"Mojodi"_s, u"موجودي کالا"_s, K::Quantity},    {u"NuBox"_s, u"تعداد در بسته"_s, K::Quantity},
        {u"Kala_Min"_s, u"حداقل"_s, K::Quantity},        {u"Kala_Max"_s, u"حداکثر"_s, K::Quantity},
        {u"L_P_Kharid"_s, u"آخرين في خريد"_s, K::Money}, {u"L_P_Forosh"_s, u"آخرين في فروش"_s, K::Money}};
    if (kind == StockListKind::OneItem)
        spec.columns = {{u"A_Code"_s, u"کد انبار"_s, K::Code},
                        {u"A_Name"_s, u"نام انبار"_s, K::Text},
                        {u"AP_Name"_s, u"نام قفسه"_s, K::Text}};
    else
        spec.columns = {{u"K_UserCode"_s, u"کد کالا"_s, K::Code}, {u"K_Name1"_s, u"نام کالا"_s, K::Text}};
    spec.columns += tail;
    spec.quantitySums = {u"Mojodi"_s};
    spec.countField = kind == StockListKind::OneItem ? u"A_Name"_s : u"K_Name1"_s;
    spec.previewField = QString();
    spec.searchField = u"K_Name1"_s;
    spec.partyChoice = false;
    spec.itemChoice = kind == StockListKind::OneItem;
    spec.exportName =
        kind == StockListKind::OneItem ? u"گزارش موجودي کالاي "_s : u" گزارش موجودي تمام کالاها در  انبار "_s;
    return spec;
}

} // namespace

TFRepStockList::TFRepStockList(TMSConnection* connection, const QString& userCode, StockListKind kind,
                               QWidget* owner)
    : TTradeReportFrame(connection, userCode, stockListSpec(kind), owner), m_kind(kind)
{
    const StockListMember& m = stockListMember(kind);
    // Stock is of the moment: no dates.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == u"از تاريخ :" || l->text() == u"تا تاريخ :")
            l->hide();
    AzEdit->hide();
    TaEdit->hide();
    // Filled, so that a report a caller builds before showing the form passes the frame's date check.
    AzEdit->setText(DateToSolarStr(QDate::currentDate()));
    TaEdit->setText(AzEdit->text());
    CheckPreview->hide();
    SB_DelK->hide();
    QHBoxLayout* strip = filterStrip();
    // The one-item report uses the labels the frame already has for its item. The warehouse report
    // borrows two other labels of the frame, moves them into the strip and has to show them. From
    // here on the rest of the class needs no distinction between the two.
    if (kind == StockListKind::OneItem) {
        CodeLabel = Label11;
        NameLabel = Label9;
    } else {
        CodeLabel = TTradeReportFrame::Label2;
        NameLabel = TTradeReportFrame::Label4;
        strip->insertWidget(0, new QLabel(u"کد انبار :"_s, this));
        strip->insertWidget(1, CodeLabel);
        strip->insertWidget(2, new QLabel(u"نام انبار :"_s, this));
        strip->insertWidget(3, NameLabel, 1);
        CodeLabel->show();
        NameLabel->show();
    }
    const QString hint = kind == StockListKind::OneItem ? u"F2 = انتخاب کالا"_s : u"F2 = انتخاب انبار"_s;
    CodeLabel->setToolTip(hint);
    NameLabel->setToolTip(hint);
    // Counted from the end, so the hint lands before the last two entries of the strip, whichever
    // kind has filled it.
    strip->insertWidget(
        strip->count() - 2,
        new QLabel(kind == StockListKind::OneItem
                       ? u"برای انتخاب یک کالای دیگر بر روی کد یا نام کالای قبلی دابل کلیک کنید."_s
                       : u"برای انتخاب یک انبار دیگر بر روی کد یا نام انبار قبلی دابل کلیک کنید."_s,
                   this));
    ModeAll = new QRadioButton(QString::fromUtf8(m.modeAll), this);
    ModeInStock = new QRadioButton(QString::fromUtf8(m.modeInStock), this);
    ModeAll->setChecked(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(ModeAll, 0);
    modes->addButton(ModeInStock, 1);
    // Reacts to clicks and not to setChecked, so code that changes the mode has to set TEST_MOD
    // itself, as Select_Choice does.
    connect(modes, &QButtonGroup::idClicked, this, [this] { TEST_MOD = true; });
    auto* modeStrip = new QHBoxLayout;
    modeStrip->addWidget(new QLabel(u"  نحوه گزارش گيري  "_s, this));
    modeStrip->addWidget(ModeAll);
    modeStrip->addWidget(ModeInStock);
    modeStrip->addStretch();
    QVBoxLayout* body = bodyLayout();
    body->insertLayout(body->indexOf(Levels), modeStrip);

    // The prices only for who may see the vouchers' amounts; packages only where the company counts them.
    cxGrid1->setColumnHidden(gridkit::columnOfKey(*cxGrid1, u"L_P_Kharid"_s), !CurrentAccess.DeSodereSanad);
    cxGrid1->setColumnHidden(gridkit::columnOfKey(*cxGrid1, u"L_P_Forosh"_s), !CurrentAccess.DeSodereSanad);
    cxGrid1->setColumnHidden(gridkit::columnOfKey(*cxGrid1, u"NuBox"_s), !CoOptions.P_WithR2);
    // The two limits start hidden whatever the rights and options are.
    cxGrid1->setColumnHidden(gridkit::columnOfKey(*cxGrid1, u"Kala_Min"_s), true);
    cxGrid1->setColumnHidden(gridkit::columnOfKey(*cxGrid1, u"Kala_Max"_s), true);

    Details = new gridkit::GridDetailLevels(this);
    // The field that ties a detail row to a row of the list: the warehouse for one item, the
    // goods' code for one warehouse. K_Code is not a column of the warehouse list, but its result
    // must carry it, for the details here and for View_Cell.
    const QString link = kind == StockListKind::OneItem ? u"A_Code"_s : u"K_Code"_s;
    // The levels are numbered in the order they are added, models, batches and serials, and
    // reloadDetails fills them as 0, 1 and 2. Changing the order here means changing it there.
    Details->addLevel(u"طرح و رنگ"_s,
                      {{u"T_Qty"_s, u"تعداد"_s, K::Quantity},
                       {u"C_Name"_s, kind == StockListKind::OneItem ? u"نام رنگ"_s : u"رنگ"_s, K::Text},
                       {u"M_Name"_s, kind == StockListKind::OneItem ? u"نام طرح"_s : u"طرح"_s, K::Text}},
                      link);
    Details->addLevel(
        u"بچ"_s,
        {{u"Mojodi"_s, u"موجودي"_s, K::Quantity},
         {u"Exp_ShDate"_s, kind == StockListKind::OneItem ? u"تاريخ شمسي"_s : u"تاريخ فارسي"_s, K::Code},
         {u"Exp_Date"_s, u"تاريخ ميلادي"_s, K::Code},
         {u"BatchNo"_s, u"شماره بچ"_s, K::Code}},
        link);
    const QString warranty = kind == StockListKind::OneItem ? u"پشتيباني"_s : u"گارانتي"_s;
    Details->addLevel(u"سريال"_s,
                      {{u"EWar"_s, u"تاريخ پايان "_s + warranty, K::Code},
                       {u"BWar"_s, u"تاريخ شروع "_s + warranty, K::Code},
                       {u"Mojodi"_s, u"موجودي"_s, K::Quantity},
                       {u"SerialNu"_s, u"شماره سريال"_s, K::Code}},
                      link);
    Details->setMaximumHeight(170);
    body->insertWidget(body->indexOf(Levels) + 1, Details);
    // The details follow the current row through its link value, and an invalid row clears them.
    // The signal belongs to the grid's present selection model, so giving the grid another model
    // later would cut this connection.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, link](const QModelIndex& current) {
                Details->showKey(current.isValid() ? rows().value(rowOf(current), link) : QVariant());
            });

    // Just the warehouse report has this panel; for one item its pointers stay unset, so the
    // panel's methods must not be called for that kind.
    if (kind == StockListKind::OneWarehouse) {
        m_panel = makeWarehousePanel(
            this, false, [this] { chooseWarehouse(); }, [this] { closeWarehousePanel(); });
        PAnbar = m_panel.frame;
        AnbarGrid = m_panel.grid;
        m_anbarRows = m_panel.rows;
        addHeaderSection(u" F2 = انتخاب انبار"_s, [this] { Select_Choice(); });
    } else {
        addHeaderSection(u" F2 = انتخاب کالا"_s, [this] { Select_Choice(); });
        // Choosing an item in the frame's own panel does not pass through CreateReport, so the
        // details are loaded from here.
        connect(Pkala, &TradeItemPanel::chosen, this, [this] { reloadDetails(); });
    }
    addHeaderSection(u" + = کاردکس کالا"_s, [this] { View_Cell(); });
    addFormShortcut(this, Qt::Key_F2, [this] { Select_Choice(); });
}

// 0 shows all rows, 1 leaves out those without stock. The number goes to the server as it is and
// also selects the print template.
int TFRepStockList::mode() const
{
    return ModeInStock->isChecked() ? 1 : 0;
}

QString TFRepStockList::choiceCode() const
{
    return CodeLabel->text().trimmed();
}

void TFRepStockList::FormInit()
{
    Select_Choice();
}

// A new choice starts again in the mode that shows everything. TEST_MOD is set by hand because
// setChecked does not raise the click signal. What follows depends on the kind: the frame's item
// choice or the warehouse panel.
void TFRepStockList::Select_Choice()
{
    TEST_MOD = true;
    ModeAll->setChecked(true);
    if (m_kind == StockListKind::OneItem)
        TTradeReportFrame::Select_Kala();
    else
        openWarehousePanel();
}

void TFRepStockList::openWarehousePanel()
{
    m_panel.open(m_connection->engineConnection(), m_userCode);
}

void TFRepStockList::closeWarehousePanel()
{
    PAnbar->hide();
    cxGrid1->setFocus();
}

// With no current row the user is told to define warehouses first and the panel stays open.
// Otherwise the labels are filled before CreateReport, since the computation reads the code from
// them, and closing the panel last leaves the focus in the grid.
void TFRepStockList::chooseWarehouse()
{
    const int row = m_panel.currentRow();
    if (row < 0) {
        ShowInfoMessage(
            u"هنوز هيچ انباري براي سيستم تعريف نشده است. \rلطفا\" ابتدا انبارها و کالاهاي خود را تعريف نماييد"_s);
        return;
    }
    CodeLabel->setText(m_anbarRows->value(row, u"A_Code"_s).toString());
    NameLabel->setText(m_anbarRows->value(row, u"A_Name"_s).toString());
    CreateReport();
    closeWarehousePanel();
}

// The details are loaded after a successful computation and skipped when a check has stopped it,
// so they are not requested for a missing choice.
void TFRepStockList::CreateReport()
{
    if (Compute())
        reloadDetails();
}

// Three server calls fetch the detail rows for the whole item or warehouse at once; the grid's
// current row then narrows them without further calls. The parameter is KCode or ACode by kind,
// matching what choiceCode holds.
void TFRepStockList::reloadDetails()
{
    const engine::Params p{{m_kind == StockListKind::OneItem ? u"KCode"_s : u"ACode"_s, choiceCode()}};
    engine::Connection& db = m_connection->engineConnection();
    Details->setLevelRows(0, db.selectFunction(u"TradeStockModels"_s, p));
    Details->setLevelRows(1, db.selectFunction(u"TradeStockBatches"_s, p));
    Details->setLevelRows(2, db.selectFunction(u"TradeStockSerials"_s, p));
}

// An empty code stops the computation with the message for the kind and opens the choice. The
// computation is not resumed from here; the choice leads to a new one.
bool TFRepStockList::checkFilters()
{
    if (!choiceCode().isEmpty())
        return true;
    ShowInfoMessage(m_kind == StockListKind::OneItem ? u"کالای مورد نظر را انتخاب نمایید"_s
                                                     : u"لطفا انبار را انتخاب كنيد."_s);
    Select_Choice();
    return false;
}

// Asks the function that fits the kind and passes the mode under the name it expects, Positive for
// one item and NonZero for one warehouse. The package count is then worked out here, row by row.
engine::ResultSet TFRepStockList::computeRows()
{
    engine::Connection& db = m_connection->engineConnection();
    engine::ResultSet r;
    if (m_kind == StockListKind::OneItem) {
        r = db.selectFunction(u"TradeItemStock"_s, {{u"KCode"_s, choiceCode()}, {u"Positive"_s, mode()}});
    } else {
        r = db.selectFunction(
            u"TradeWarehouseStock"_s,
            {{u"ACode"_s, choiceCode()},
             {u"NonZero"_s, mode()},
             {u"User"_s, m_userCode},
             {u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s},
             {u"NameKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s}});
    }
    // The name and the values are both appended at the end, so field and value line up. Each row
    // must get a value, a null one included, or its length would no longer match the columns.
    r.columns << u"NuBox"_s;
    const int units = r.columnIndex(u"Mojodi"_s), perBox = r.columnIndex(u"K_NuInBox"_s);
    for (engine::Row& row : r.rows) {
        const std::optional<double> n =
            PackageCount(row.value(units).toDouble(), row.value(perBox).toDouble());
        // A stock of 30 with 12 in a package puts 2.5 in the cell; with 0 in a package the cell is
        // left null, not zero.
        row << (n ? QVariant(*n) : QVariant());
    }
    return r;
}

// Making the first row current raises the row change that shows its details. An empty list raises
// none, so the details left from the previous choice are cleared explicitly.
void TFRepStockList::afterCompute()
{
    if (cxGrid1->model()->rowCount() > 0)
        cxGrid1->setCurrentIndex(cxGrid1->model()->index(0, 0));
    else
        Details->showKey(QVariant());
}

// Opens the kardex for one warehouse and one item, passed in that order. One half comes from the
// current row and the other from the labels: for one item the row gives the warehouse, for one
// warehouse it gives the goods. Nothing happens on an empty list or without a current row.
void TFRepStockList::View_Cell()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid() || rows().rowCount() == 0)
        return;
    const int row = rowOf(current);
    if (m_kind == StockListKind::OneItem)
        OpenKardexFromStockRow(rows().value(row, u"A_Code"_s).toString(),
                               rows().value(row, u"A_Name"_s).toString(), choiceCode(), NameLabel->text());
    else
        OpenKardexFromStockRow(choiceCode(), NameLabel->text(), rows().value(row, u"K_Code"_s).toString(),
                               rows().value(row, u"K_Name1"_s).toString());
}

// Kind and mode together pick one of four templates: one warehouse with the in-stock mode gives
// "RepAllKala_Anbar_Moj".
QString TFRepStockList::printBase() const
{
    const StockListMember& m = stockListMember(m_kind);
    return QLatin1String(mode() == 1 ? m.baseInStock : m.baseAll);
}

// The rows come from the last computation, while the name and code come from the labels. The code
// is bound as KCode for one item and as A_Code for one warehouse, and Basic goes along with the
// former.
void TFRepStockList::preparePrint(report::TemplatePrintJob& job)
{
    job.dataSets.push_back({u"Kala"_s, rows().rows(), {u"L_P_Kharid"_s, u"L_P_Forosh"_s}});
    job.objectTexts.insert(u"Aname"_s, NameLabel->text());
    if (m_kind == StockListKind::OneItem) {
        job.variables.insert(u"KCode"_s, choiceCode());
        job.variables.insert(u"Basic"_s, 1);
    } else {
        job.variables.insert(u"A_Code"_s, choiceCode());
    }
}

void TFRepStockList::showEvent(QShowEvent* event)
{
    // Remembered before the frame handles the event, so a later show does not open the panel
    // again. The queued call waits until the form is on screen.
    const bool first = !m_opened;
    m_opened = true;
    TTradeReportFrame::showEvent(event);
    // The one-warehouse report opens on its warehouse panel; the one-item report when the main form asks
    // (FormInit), not when a document line built it already.
    if (first && m_kind == StockListKind::OneWarehouse)
        QMetaObject::invokeMethod(
            this, [this] { Select_Choice(); }, Qt::QueuedConnection);
}

void registerStockListForms()
{
    // Both kinds share one maker that captures the kind. The connection and user code are looked
    // up when the form is made, and without a connection it returns null.
    for (const StockListKind kind : {StockListKind::OneItem, StockListKind::OneWarehouse})
        RegisterFormClass(QLatin1String(stockListMember(kind).className), [kind](QWidget* owner) -> QWidget* {
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c ? new TFRepStockList(c, CurrentUserCode, kind, owner) : nullptr;
        });
    // A document line's item: an open report only comes to the front (its item stays); else a new one for
    // the line's item (code, name), built and shown.
    RegisterFormOperation(u"TFRepKala"_s, [](const QVariantList& args) -> QVariant {
        if (!CurrentAccess.FR_Anbar) {
            ShowInfoMessage(NoAccessText());
            return false;
        }
        bool hosted = false;
        MdiHost* host = MdiHostHook.call(hosted);
        if (!hosted || !host)
            return false;
        // An open form is looked up by its form name, whereas a new one is created by its class
        // name; the two differ by the leading T.
        if (QWidget* open = host->find(QLatin1String(stockListMember(StockListKind::OneItem).formName))) {
            host->bringForward(open);
            return true;
        }
        auto* form = qobject_cast<TFRepStockList*>(CreateFormOrSayUnavailable(
            QLatin1String(stockListMember(StockListKind::OneItem).className), host->mainForm()));
        // Creation can fail or give another type; the cast turns both into null and the operation
        // answers false.
        if (!form)
            return false;
        host->add(form);
        // The labels must be filled before CreateReport, which reads the code from them. A missing
        // argument leaves the code empty, and the check then asks for an item. The form is shown
        // after that, with its list already computed.
        form->CodeLabel->setText(args.value(0).toString());
        form->NameLabel->setText(args.value(1).toString());
        form->CreateReport();
        host->show(form);
        return true;
    });
}

} // namespace tradereports
