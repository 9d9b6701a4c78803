/*
 * Shows stock rows of the warehouses in a dialog with two pages: one edits and prints each item's
 * minimum and maximum quantity per warehouse, the other edits and prints retail prices in one
 * chosen warehouse. Both pages build on the same base statement, add their own conditions from the
 * boxes, read it through the active year's connection and put the rows into a picker model seen
 * through a filter row. The page has to be chosen before the dialog is first shown, because that
 * first show fills the boxes and reads the list of the current page alone. While boxes are
 * refilled in code, m_filling keeps their change signals from reading the lists. An edit writes to
 * the database and then re-reads the list, which puts the cursor back on the same item when it is
 * still listed.
 */
#include "UKalaMinMax.h"

#include "GoodsCommon.h"
#include "GoodsCreation.h"

#include "base/PersianOrder.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "core/ui/ReadOnlyList.h"
#include "server/core/Visibility.h"
#include "server/goods/InventoryProcedures.h"
#include "server/goods/ItemListViews.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kKalaMinMaxForm = u"FKalaMinMax"_s;
// These two names are the object names of the pages, so page() can answer with one of them and
// setPage() compares against the second.
const QString kMinMaxPage = u"Tb_KalaMinMax"_s;
const QString kPricePage = u"Tb_TilleryPrice"_s;

QTableView* minMaxView(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    QTableView* view = gridkit::newReadOnlyList(parent, QLatin1String(name), model);
    view->verticalHeader()->hide();
    return view;
}

engine::ResultSet minMaxQuery(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    return gridkit::openPickerStatement(q, sql, params);
}

// Without the data module the answer is "AC", which matches no WHEN of the code CASE in
// inventoryRowsSql, so the list shows the plain K_Code.
QString codeKind()
{
    return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s;
}

// The fallback "KN" likewise lands in the ELSE branch of the name CASE, so K_Name1 is shown
// instead of the full name.
QString nameKind()
{
    return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s;
}

// The rows of Inventory joined to their item and warehouse, with the company's display code and name,
// within the warehouses below "900" and the goods the logged-in user may see.
QString inventoryRowsSql()
{
    // Adds one join per property; n = 1 gives "LEFT JOIN Kala_Prop1 KPrp1 ON KPrp1.KPr1_ID =
    // K.K_PropID1". LEFT JOIN keeps items that lack a property. The loop's 5 and the 5 given to
    // kalaFullNameSql below have to change together.
    QString joins;
    for (int n = 1; n <= 5; ++n)
        joins += u"\n LEFT JOIN Kala_Prop%1 KPrp%1 ON KPrp%1.KPr%1_ID = K.K_PropID%1"_s.arg(n);
    // K_UserCode and K_Name are for display, while A_Code and K_Code are selected as well because
    // edits and the return to the current row need the real keys. The text ends inside its WHERE
    // clause, so callers can simply append " AND ..." and their ORDER BY. The warehouse limit
    // compares text: '899' passes and '900' does not.
    return uR"sql(
        SELECT I.A_Code, A.A_Name, I.K_Code,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            CASE :NameKind WHEN 'FN' THEN )sql"_s +
           server::goods::kalaFullNameSql(5) + uR"sql( ELSE K.K_Name1 END AS K_Name,
            K.K_Name1, K.BarCode, K.K_CodeUser, I.Kala_Min, I.Kala_Max, I.Mojodi, I.L_P_Omdeh, K.Point_Flag
        FROM Inventory I
            JOIN KalaId K ON K.K_Code = I.K_Code
            JOIN AnbarId A ON A.A_Code = I.A_Code)sql"_s +
           joins + uR"sql(
        WHERE I.A_Code < '900' AND )sql"_s +
           server::core::visibleListCondition(u"Vi_Anbar"_s, u"I.A_Code"_s) + u" AND "_s +
           server::core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s, true);
}

// Binds what inventoryRowsSql leaves open: the two display kinds and the user of the visibility
// conditions. The two functions belong together, and a new placeholder in the statement needs its
// value here.
engine::Params inventoryRowsParams()
{
    return server::core::visibilityParams(CurrentUserCode,
                                          {{u"CodeKind"_s, codeKind()}, {u"NameKind"_s, nameKind()}});
}

QString noValueToPrintText()
{
    return u"مقداري براي چاپ وجود ندارد"_s;
}

} // namespace

TFKalaMinMax::TFKalaMinMax(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TFKalaMinMax"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    // The order of insertion matters: setPage and onPricePage take index 0 as the limits page and
    // index 1 as the price page.
    Pages->addWidget(buildMinMaxPage());
    Pages->addWidget(buildPricePage());
    layout->addWidget(Pages, 1);
    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    // Closes with result 2, which differs from both QDialog::Accepted (1) and QDialog::Rejected
    // (0), so a caller of exec() can tell this button apart.
    connect(back, &QPushButton::clicked, this, [this] { done(2); });
    layout->addWidget(back, 0, Qt::AlignLeft);
    resize(860, 560);
    gridkit::applyCurrentGridStyle(*this);
}

QWidget* TFKalaMinMax::buildMinMaxPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(kMinMaxPage);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"نام انبار :"_s, page));
    CbAnbar = new QComboBox(page);
    CbAnbar->setObjectName(u"CbAnbar"_s);
    top->addWidget(CbAnbar, 1);
    auto* views = new QGroupBox(u"   نحوه نمايش کالاها   "_s, page);
    auto* viewsLayout = new QHBoxLayout(views);
    RgView = new QButtonGroup(this);
    const QString captions[] = {u"تمامي کالاها = F5"_s, u"فقط کالاهايي با مقدار کـــمتر از حد مينيمم = F7"_s,
                                u"فقط کالاهايي با مقدار بيشتر از حد ماکزيمم = F6"_s};
    // The button ids are the integer values of MinMaxView, since setView and view() cast between
    // the two. The captions therefore have to stay in the order of the enum.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(captions[i], views);
        RgView->addButton(b, i);
        viewsLayout->addWidget(b);
    }
    // Checked before the signals are connected, so building the page reads nothing from the
    // database.
    RgView->button(0)->setChecked(true);
    top->addWidget(views);
    layout->addLayout(top);

    MinMaxRows = new gridkit::PickerRows({{u"موجودي فعلي"_s, u"Mojodi"_s},
                                          {u"حداکثر"_s, u"Kala_Max"_s},
                                          {u"حداقل"_s, u"Kala_Min"_s},
                                          {u"نام کالا"_s, u"K_Name"_s},
                                          {u"نام انبار"_s, u"A_Name"_s},
                                          {u"كد كالا"_s, u"K_UserCode"_s}},
                                         this);
    Grid1 = minMaxView(page, "cxGrid1", MinMaxRows);
    // The keys are given in the order of the model's columns above; a column added, moved or
    // removed there has to be changed here too.
    gridkit::setColumnKeys(
        *Grid1, {u"Mojodi"_s, u"Kala_Max"_s, u"Kala_Min"_s, u"K_Name"_s, u"A_Name"_s, u"K_UserCode"_s});
    Filter1 = new gridkit::GridFilterRow(*Grid1, page);
    auto* gridRow = new QHBoxLayout;
    auto* grid = new QVBoxLayout;
    grid->addWidget(Filter1);
    grid->addWidget(Grid1, 1);
    gridRow->addLayout(grid, 1);
    auto* bar = new QVBoxLayout;
    auto* editMax = new QPushButton(u"F4 = تعيين حداكثر مقدار كالا"_s, page);
    auto* editMin = new QPushButton(u"F3 = تعيين حداقل مقدار كالا"_s, page);
    bar->addWidget(editMax);
    bar->addWidget(editMin);
    bar->addStretch(1);
    gridRow->addLayout(bar);
    layout->addLayout(gridRow, 1);

    auto* prints = new QHBoxLayout;
    BtnPrint = new QPushButton(u"چاپ   Ctrl+P"_s, page);
    BtnPrintBelowMin = new QPushButton(u"چاپ گزارش کالاهايي با موجودي کمتر از حداقل"_s, page);
    BtnPrintAboveMax = new QPushButton(u"چاپ گزارش کالاهايي با موجودي بيشتر از حداکثر"_s, page);
    prints->addWidget(BtnPrint);
    prints->addWidget(BtnPrintBelowMin);
    prints->addWidget(BtnPrintAboveMax);
    prints->addStretch(1);
    layout->addLayout(prints);

    // The title is passed as a function, so the menu can ask for the window title of that moment
    // rather than the one at construction.
    gridkit::installGridMenu(*Grid1, {kKalaMinMaxForm, u"cxGrid1"_s, [this] { return windowTitle(); }});
    // Refilling the box also changes its index; without the m_filling test every refill would read
    // the list.
    connect(CbAnbar, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            openMinMaxList();
    });
    // idClicked comes from a click and not from setChecked, which is why setView reads the list
    // itself.
    connect(RgView, &QButtonGroup::idClicked, this, [this] { openMinMaxList(); });
    connect(editMax, &QPushButton::clicked, this, &TFKalaMinMax::EditMaxClick);
    connect(editMin, &QPushButton::clicked, this, &TFKalaMinMax::EditMinClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TFKalaMinMax::PrintMinMaxClick);
    connect(BtnPrintBelowMin, &QPushButton::clicked, this, &TFKalaMinMax::PrintBelowMinClick);
    connect(BtnPrintAboveMax, &QPushButton::clicked, this, &TFKalaMinMax::PrintAboveMaxClick);
    // The shortcuts are registered with the page, not the dialog, because the pages give the same
    // keys different work: F6 shows items above the maximum here and applies the name filter on
    // the price page, and F4 edits a maximum here and a price there.
    addFormShortcut(page, QKeySequence(Qt::Key_F5), [this] { setView(MinMaxView::All); });
    addFormShortcut(page, QKeySequence(Qt::Key_F7), [this] { setView(MinMaxView::BelowMinimum); });
    addFormShortcut(page, QKeySequence(Qt::Key_F6), [this] { setView(MinMaxView::AboveMaximum); });
    addFormShortcut(page, QKeySequence(Qt::Key_F4), [this] { EditMaxClick(); });
    addFormShortcut(page, QKeySequence(Qt::Key_F3), [this] { EditMinClick(); });
    addFormShortcut(page, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintMinMaxClick(); });
    addFormShortcut(page, QKeySequence(Qt::CTRL | Qt::Key_F2), [this] {
        CbAnbar->setFocus();
        CbAnbar->showPopup();
    });
    return page;
}

QWidget* TFKalaMinMax::buildPricePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(kPricePage);
    auto* layout = new QVBoxLayout(page);
    Panel3Label = new QLabel(page);
    Panel3Label->setObjectName(u"Panel3"_s);
    Panel3Label->setAlignment(Qt::AlignCenter);
    layout->addWidget(Panel3Label);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(u"انبار :"_s, page));
    CbTilleryAnbar = new QComboBox(page);
    CbTilleryAnbar->setObjectName(u"CbTilleryAnbar"_s);
    boxes->addWidget(CbTilleryAnbar, 1);
    boxes->addWidget(new QLabel(u"گروه کالا :"_s, page));
    CbGroup = new QComboBox(page);
    CbGroup->setObjectName(u"CbGroup"_s);
    boxes->addWidget(CbGroup, 1);
    boxes->addWidget(new QLabel(u"بخش کالا :"_s, page));
    CbSection = new QComboBox(page);
    CbSection->setObjectName(u"CbSection"_s);
    // Stays disabled until a group is chosen; fillSections switches it on and off.
    CbSection->setEnabled(false);
    boxes->addWidget(CbSection, 1);
    layout->addLayout(boxes);
    auto* searches = new QHBoxLayout;
    searches->addWidget(new QLabel(u"جستجوي نام کالا(F8) :"_s, page));
    EdNameSearch = new QLineEdit(page);
    EdNameSearch->setObjectName(u"EdNameSearch"_s);
    searches->addWidget(EdNameSearch, 1);
    auto* filter = new QPushButton(u"فيلتر گذاري = F6"_s, page);
    auto* unfilter = new QPushButton(u"حذف فيلتر = Delete"_s, page);
    searches->addWidget(filter);
    searches->addWidget(unfilter);
    searches->addWidget(new QLabel(u"جستجوي کد کالا:"_s, page));
    EdCodeSearch = new QLineEdit(page);
    EdCodeSearch->setObjectName(u"EdCodeSearch"_s);
    EdCodeSearch->setLayoutDirection(Qt::LeftToRight);
    searches->addWidget(EdCodeSearch, 1);
    layout->addLayout(searches);

    PriceRows =
        new gridkit::PickerRows({{u"موجودي فعلي"_s, u"Mojodi"_s},
                                 {u"في خرده فروشي"_s, u"L_P_Omdeh"_s, gridkit::PickerRows::Kind::Money},
                                 {u"نام کالا"_s, u"K_Name"_s},
                                 {u"کد کالا"_s, u"K_UserCode"_s},
                                 {u"نام انبار"_s, u"A_Name"_s}},
                                this);
    Grid2 = minMaxView(page, "cxGrid2", PriceRows);
    gridkit::setColumnKeys(*Grid2, {u"Mojodi"_s, u"L_P_Omdeh"_s, u"K_Name"_s, u"K_UserCode"_s, u"A_Name"_s});
    Filter2 = new gridkit::GridFilterRow(*Grid2, page);
    auto* gridRow = new QHBoxLayout;
    auto* grid = new QVBoxLayout;
    grid->addWidget(Filter2);
    grid->addWidget(Grid2, 1);
    gridRow->addLayout(grid, 1);
    auto* editPrice = new QPushButton(u"F4 = اصلاح قيمت کالا"_s, page);
    auto* bar = new QVBoxLayout;
    bar->addWidget(editPrice);
    bar->addStretch(1);
    gridRow->addLayout(bar);
    layout->addLayout(gridRow, 1);
    auto* printRow = new QHBoxLayout;
    auto* print = new QToolButton(page);
    print->setText(u" چاپ ليست  Ctrl+P"_s);
    gridkit::installPrintButton(
        *print, [this] { PrintPriceClick(); },
        [this](gridkit::GridExportFormat format) {
            gridkit::exportGridInteractive(*Grid2, format, u"ليست قيمت خرده فروشي کالا"_s, kKalaMinMaxForm,
                                           this);
        });
    printRow->addWidget(print);
    printRow->addStretch(1);
    layout->addLayout(printRow);
    gridkit::installGridMenu(*Grid2,
                             {kKalaMinMaxForm, u"cxGrid2"_s, [] { return u"ليست قيمت خرده فروشي کالا"_s; }});

    // The setters called by these three handlers set the index of their box again under m_filling,
    // so the signal does not call them a second time.
    connect(CbTilleryAnbar, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            setTilleryAnbar(CbTilleryAnbar->currentData().toString());
    });
    connect(CbGroup, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            setGroup(CbGroup->currentData().toString());
    });
    connect(CbSection, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            setSection(CbSection->currentData().toString());
    });
    connect(filter, &QPushButton::clicked, this, &TFKalaMinMax::applyNameFilter);
    connect(unfilter, &QPushButton::clicked, this, &TFKalaMinMax::removeNameFilter);
    connect(editPrice, &QPushButton::clicked, this, &TFKalaMinMax::EditPriceClick);
    // textEdited reports typing only, so the clear() in removeNameFilter does not move the cursor.
    // Typing merely jumps within the rows already read; an empty text matches the first row.
    connect(EdNameSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Moves to the first row whose name begins with the text.
        for (int r = 0; r < PriceRows->rowCount(); ++r)
            if (PriceRows->value(r, u"K_Name"_s).toString().startsWith(text.trimmed(), Qt::CaseInsensitive)) {
                // The match is a row of PriceRows, but the grid displays the filter row's proxy,
                // so the index has to be translated first.
                Grid2->setCurrentIndex(Filter2->proxy()->mapFromSource(PriceRows->index(r, 0)));
                break;
            }
    });
    // textChanged, unlike textEdited, also fires on clear(), so emptying the box with the Delete
    // key lifts the code filter too.
    connect(EdCodeSearch, &QLineEdit::textChanged, this, &TFKalaMinMax::codeSearchChanged);
    // These four widgets need their keys seen before they handle them themselves; eventFilter
    // gives Enter, Delete and Down their meaning here.
    EdNameSearch->installEventFilter(this);
    EdCodeSearch->installEventFilter(this);
    CbGroup->installEventFilter(this);
    CbSection->installEventFilter(this);
    addFormShortcut(page, QKeySequence(Qt::Key_F8), [this] { EdNameSearch->setFocus(); });
    addFormShortcut(page, QKeySequence(Qt::Key_F4), [this] { EditPriceClick(); });
    addFormShortcut(page, QKeySequence(Qt::Key_F6), [this] { applyNameFilter(); });
    addFormShortcut(page, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintPriceClick(); });
    return page;
}

QString TFKalaMinMax::page() const
{
    return Pages->currentWidget()->objectName();
}

// Compares without regard to case, and a name other than the price page's opens the limits page.
// Call it before the first show: showEvent loads the groups and the list just for the page that is
// current then.
void TFKalaMinMax::setPage(const QString& page)
{
    Pages->setCurrentIndex(page.compare(kPricePage, Qt::CaseInsensitive) == 0 ? 1 : 0);
}

bool TFKalaMinMax::onPricePage() const
{
    return Pages->currentIndex() == 1;
}

QString TFKalaMinMax::panel3() const
{
    return Panel3Label->text();
}

void TFKalaMinMax::setPanel3(const QString& text)
{
    Panel3Label->setText(text);
}

void TFKalaMinMax::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens once; hiding and showing the dialog again keeps its boxes, filters and rows.
    if (m_shown)
        return;
    m_shown = true;
    // Has to come before the lists are read, because their statements take the warehouse from what
    // is filled and chosen here. The filling itself is silent, so each branch below starts its own
    // read.
    fillAnbarBoxes();
    if (onPricePage()) {
        fillGroups();
        gridkit::restoreGridLayout(*Grid2, kKalaMinMaxForm, u"cxGrid2"_s);
        // A single warehouse is chosen at once.
        if (CbTilleryAnbar->count() == 2)
            CbTilleryAnbar->setCurrentIndex(1);
        else
            openPriceList();
        EdNameSearch->setFocus();
    } else {
        gridkit::restoreGridLayout(*Grid1, kKalaMinMaxForm, u"cxGrid1"_s);
        openMinMaxList();
        dropDown(CbAnbar);
    }
}

void TFKalaMinMax::fillAnbarBoxes()
{
    const engine::ResultSet rows = minMaxQuery(
        u"SELECT A.A_Code, A.A_Name FROM AnbarId A WHERE A.A_Code < '900' AND "_s +
            server::core::visibleListCondition(u"Vi_Anbar"_s, u"A.A_Code"_s) + u" ORDER BY A.A_Code"_s,
        server::core::visibilityParams(CurrentUserCode));
    // clear() and the first addItem both change the current index, and the handlers would
    // otherwise query half-filled boxes.
    m_filling = true;
    for (QComboBox* box : {CbAnbar, CbTilleryAnbar}) {
        box->clear();
        // The blank entry means every visible warehouse on the limits page and no warehouse on the
        // price page. It is counted by showEvent: one visible warehouse makes two entries, and the
        // price page then selects index 1 itself.
        box->addItem(QString(), QString());
        for (int r = 0; r < rows.rowCount(); ++r)
            box->addItem(rows.value(r, u"A_Name"_s).toString() + u" - "_s +
                             rows.value(r, u"A_Code"_s).toString(),
                         rows.value(r, u"A_Code"_s).toString());
    }
    m_filling = false;
}

// ---- Minimum and maximum ----------------------------------------------------------------------------

void TFKalaMinMax::setAnbar(const QString& aCode)
{
    const int index = CbAnbar->findData(aCode);
    // A code that is not in the box falls back to the blank entry, which means all visible
    // warehouses.
    CbAnbar->setCurrentIndex(index < 0 ? 0 : index);
    // Needed even though the box's signal reads the list, because no signal comes when the index
    // stays the same.
    openMinMaxList();
}

void TFKalaMinMax::setView(MinMaxView view)
{
    RgView->button(int(view))->setChecked(true);
    openMinMaxList();
}

MinMaxView TFKalaMinMax::view() const
{
    // checkedId() is -1 when no button is checked; max turns that into 0, the first view.
    return MinMaxView(std::max(0, RgView->checkedId()));
}

QString TFKalaMinMax::minMaxSql(engine::Params& params) const
{
    // Replaces whatever the caller had in params, so the conditions below must add their values
    // after this line.
    params = inventoryRowsParams();
    QString sql = inventoryRowsSql();
    const QString anbar = CbAnbar->currentData().toString();
    if (!anbar.isEmpty()) {
        sql += uR"sql( AND I.A_Code = :A_Code)sql"_s;
        params.insert(u"A_Code"_s, anbar);
    }
    // Both limits are strict: with a minimum of 10, a stock of 7 is listed and a stock of 10 is
    // not. A maximum of 0 counts as no maximum, so a stock of 50 with Kala_Max 0 stays out of the
    // view above the maximum.
    if (view() == MinMaxView::BelowMinimum)
        sql += uR"sql( AND I.Kala_Min > I.Mojodi)sql"_s;
    else if (view() == MinMaxView::AboveMaximum)
        sql += uR"sql( AND I.Kala_Max < I.Mojodi AND I.Kala_Max <> 0)sql"_s;
    return sql + uR"sql( ORDER BY I.A_Code, K.K_Name1)sql"_s;
}

void TFKalaMinMax::openMinMaxList()
{
    // The current row's keys are taken before setRows replaces the rows. Warehouse and item are
    // both needed, as the same item can be listed once for each warehouse.
    const QVariant anbar =
        currentMinMaxRow() < 0 ? QVariant() : MinMaxRows->value(currentMinMaxRow(), u"A_Code"_s);
    const QVariant item =
        currentMinMaxRow() < 0 ? QVariant() : MinMaxRows->value(currentMinMaxRow(), u"K_Code"_s);
    engine::Params params;
    const QString sql = minMaxSql(params);
    // The result is also kept in m_minMaxRows, which is what minMaxPrintJob hands to the report.
    m_minMaxRows = minMaxQuery(sql, params);
    MinMaxRows->setRows(m_minMaxRows);
    for (int r = 0; r < MinMaxRows->rowCount(); ++r)
        if (MinMaxRows->value(r, u"A_Code"_s) == anbar && MinMaxRows->value(r, u"K_Code"_s) == item) {
            // When the row no longer meets the view's condition the loop finds nothing and this
            // line is not reached.
            Grid1->setCurrentIndex(Filter1->proxy()->mapFromSource(MinMaxRows->index(r, 0)));
            break;
        }
    updatePrintButtons();
}

void TFKalaMinMax::updatePrintButtons()
{
    // Each view of a limit enables the report button of that limit.
    BtnPrintBelowMin->setEnabled(view() == MinMaxView::BelowMinimum);
    BtnPrintAboveMax->setEnabled(view() == MinMaxView::AboveMaximum);
}

int TFKalaMinMax::currentMinMaxRow() const
{
    const QModelIndex index = Grid1->currentIndex();
    // The view's row number counts filtered rows, so it is translated to a row of MinMaxRows; -1
    // stands for no current row, and callers test for it before reading values.
    return index.isValid() ? Filter1->sourceRow(index.row()) : -1;
}

int TFKalaMinMax::currentPriceRow() const
{
    const QModelIndex index = Grid2->currentIndex();
    return index.isValid() ? Filter2->sourceRow(index.row()) : -1;
}

void TFKalaMinMax::EditMaxClick()
{
    editLimit(true);
}

void TFKalaMinMax::EditMinClick()
{
    editLimit(false);
}

void TFKalaMinMax::editLimit(bool maximum)
{
    const int row = currentMinMaxRow();
    if (row < 0)
        return;
    const QString name = MinMaxRows->value(row, u"K_Name"_s).toString();
    const QString caption = (maximum ? u"تعيين حداکثر مقدار کالا "_s : u"تعيين حداقل مقدار کالا "_s) + name;
    const QString prompt =
        maximum
            ? u"حداکثر مقدار کالا را تعيين نماييد\r\nبا استفاده از گزارش کالاهاي بيشتر از حداکثر ميتوانيد از اين مقدار استفاده نماييد"_s
            : u"حداقل مقدار کالا را تعيين نماييد\r\nبا استفاده از گزارش کالاهاي کمتر از حداقل ميتوانيد از اين مقدار استفاده نماييد"_s;
    const int decimals = MinMaxRows->value(row, u"Point_Flag"_s).toBool() ? 2 : -1;
    double value = 0;
    // Cancelling the box or a negative value leaves the stored limit untouched.
    if (!InputRealBox(font(), caption, prompt, 0, decimals, 0, 2147483647.0, value) || value < 0)
        return;
    TMSQuery q(ActiveYearConnection());
    // The flag picks the column, and the warehouse and item keys confine the change to one stock
    // row: the same item keeps its own limits in other warehouses.
    q.setSqlText(maximum
                     ? uR"sql(UPDATE Inventory SET Kala_Max = :V WHERE A_Code = :A AND K_Code = :K)sql"_s
                     : uR"sql(UPDATE Inventory SET Kala_Min = :V WHERE A_Code = :A AND K_Code = :K)sql"_s);
    q.setParam(u"V"_s, value);
    q.setParam(u"A"_s, MinMaxRows->value(row, u"A_Code"_s));
    q.setParam(u"K"_s, MinMaxRows->value(row, u"K_Code"_s));
    q.execSql();
    // The edited item can leave the list here. In the view below the minimum, an item with stock 7
    // and minimum 10 is shown; after setting the minimum to 5 the test 5 > 7 fails and it
    // disappears.
    openMinMaxList();
    ShowInfoMessage(u"مقدار مورد نظر به درستي ثبت شد"_s);
}

report::TemplatePrintJob TFKalaMinMax::minMaxPrintJob()
{
    // The list is read again: the report shows exactly the rows of the list's statement.
    openMinMaxList();
    report::TemplatePrintJob job;
    job.baseReport = u"RepKala_Min_Max"_s;
    // The job carries the rows of the statement, so what is typed into the grid's filter row does
    // not narrow the report.
    job.dataSets.push_back({u"Kala"_s, m_minMaxRows, {u"L_P_Omdeh"_s}});
    return job;
}

bool TFKalaMinMax::printJob(report::TemplatePrintJob job)
{
    // Shared by both pages: a job without a data set or without rows ends in a message instead of
    // a report, and the answer is false.
    if (job.dataSets.isEmpty() || job.dataSets.constFirst().rows.rowCount() == 0) {
        ShowInfoMessage(noValueToPrintText());
        return false;
    }
    return report::PrintWithTemplate(job);
}

void TFKalaMinMax::PrintMinMaxClick()
{
    printJob(minMaxPrintJob());
}

void TFKalaMinMax::PrintBelowMinClick()
{
    // The job has no limit condition of its own. It prints the current view, and the button is
    // enabled just in the view that matches its report, so this test keeps the report and its rows
    // together.
    if (BtnPrintBelowMin->isEnabled())
        printJob(minMaxPrintJob());
}

void TFKalaMinMax::PrintAboveMaxClick()
{
    if (BtnPrintAboveMax->isEnabled())
        printJob(minMaxPrintJob());
}

// ---- Counter-sale prices ----------------------------------------------------------------------------

void TFKalaMinMax::fillGroups()
{
    // Level 1 of GI_Kala holds the groups; fillSections reads level 2, whose GI_PCode names the
    // parent group.
    const engine::ResultSet groups =
        minMaxQuery(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s, {});
    m_filling = true;
    CbGroup->clear();
    CbGroup->addItem(QString(), QString());
    for (int r = 0; r < groups.rowCount(); ++r)
        CbGroup->addItem(groups.value(r, u"GI_Name"_s).toString() + u" - "_s +
                             groups.value(r, u"GI_Code"_s).toString(),
                         groups.value(r, u"GI_Code"_s).toString());
    m_filling = false;
    // The refill was silent, so the section box is brought in line with the now blank group by
    // hand.
    fillSections();
}

void TFKalaMinMax::fillSections()
{
    const QString group = CbGroup->currentData().toString();
    m_filling = true;
    CbSection->clear();
    CbSection->addItem(QString(), QString());
    // Without a group the box keeps its blank entry alone and is disabled below.
    if (!group.isEmpty()) {
        const engine::ResultSet sections = minMaxQuery(uR"sql(
            SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G ORDER BY GI_Code)sql"_s,
                                                       {{u"G"_s, group}});
        for (int r = 0; r < sections.rowCount(); ++r)
            CbSection->addItem(sections.value(r, u"GI_Name"_s).toString() + u" - "_s +
                                   sections.value(r, u"GI_Code"_s).toString(),
                               sections.value(r, u"GI_Code"_s).toString());
    }
    CbSection->setEnabled(!group.isEmpty());
    m_filling = false;
}

void TFKalaMinMax::setTilleryAnbar(const QString& aCode)
{
    // The price statement and the code search take the warehouse from this field and not from the
    // box, so it is set before the list is read.
    Tillery_ACode = aCode;
    const int index = CbTilleryAnbar->findData(aCode);
    // Setting the index would otherwise come back to this method through the box's signal and read
    // the list twice.
    m_filling = true;
    CbTilleryAnbar->setCurrentIndex(index < 0 ? 0 : index);
    m_filling = false;
    openPriceList();
}

void TFKalaMinMax::setGroup(const QString& group)
{
    const int index = CbGroup->findData(group);
    m_filling = true;
    CbGroup->setCurrentIndex(index < 0 ? 0 : index);
    m_filling = false;
    // Has to run before the list is read. priceSql prefers a section to a group, so a section left
    // over from the former group would decide the rows.
    fillSections();
    openPriceList();
}

void TFKalaMinMax::setSection(const QString& section)
{
    const int index = CbSection->findData(section);
    m_filling = true;
    CbSection->setCurrentIndex(index < 0 ? 0 : index);
    m_filling = false;
    openPriceList();
}

void TFKalaMinMax::applyNameFilter()
{
    // The applied filter is held apart from the edit box: later reads keep using it while the user
    // types something else, until it is applied anew or removed.
    m_nameFilter = EdNameSearch->text().trimmed();
    openPriceList();
}

void TFKalaMinMax::removeNameFilter()
{
    m_nameFilter.clear();
    EdNameSearch->clear();
    openPriceList();
}

void TFKalaMinMax::codeSearchChanged(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        // An empty search lifts the narrowing from the rows already in memory, with no new read.
        PriceRows->clearFilter();
        return;
    }
    QString found;
    // Nothing found in the warehouse leaves the grid as it is.
    if (Tillery_ACode.isEmpty() || !LookUpKalaCode(Tillery_ACode, typed, found))
        return;
    // Narrows by the text as typed; the code returned in found is not used, as the lookup serves
    // only to tell whether the warehouse has a match.
    PriceRows->setPatternFilter(u"K_UserCode"_s, typed);
}

QString TFKalaMinMax::priceSql(engine::Params& params) const
{
    params = inventoryRowsParams();
    // No warehouse chosen: no rows.
    params.insert(u"A_Code"_s, Tillery_ACode);
    QString sql = inventoryRowsSql() + uR"sql( AND I.A_Code = :A_Code)sql"_s;
    const QString section = CbSection->currentData().toString();
    const QString group = CbGroup->currentData().toString();
    // A section is the narrower choice and replaces the group condition. It must equal K_GI in
    // full, while a group is compared with the first two characters: group "03" takes an item
    // whose K_GI is "0307".
    if (!section.isEmpty()) {
        sql += uR"sql( AND K.K_GI = :GI)sql"_s;
        params.insert(u"GI"_s, section);
    } else if (!group.isEmpty()) {
        sql += uR"sql( AND substr(K.K_GI, 1, 2) = :GI)sql"_s;
        params.insert(u"GI"_s, group);
    }
    if (!m_nameFilter.isEmpty()) {
        sql += uR"sql( AND K.K_Name1 LIKE '%' || :Name || '%')sql"_s;
        params.insert(u"Name"_s, m_nameFilter);
    }
    // This order still matters after the sort in openPriceList, which is stable: rows with equal
    // names keep the order they were read in.
    return sql + uR"sql( ORDER BY K.K_Name1, I.K_Code)sql"_s;
}

void TFKalaMinMax::openPriceList()
{
    const int current = currentPriceRow();
    const QVariant item = current < 0 ? QVariant() : PriceRows->value(current, u"K_Code"_s);
    engine::Params params;
    const QString sql = priceSql(params);
    m_priceRows = minMaxQuery(sql, params);
    // By name in Persian alphabetical order, which the engines' text order is not.
    const int name = m_priceRows.columnIndex(u"K_Name"_s);
    if (name >= 0) {
        // The sort keys are worked out once per row rather than in each comparison, and row
        // numbers are sorted instead of the rows. Keys c, a, b give the order 1, 2, 0, so the
        // first sorted row is old row 1.
        QVector<QString> keys(m_priceRows.rowCount());
        QVector<int> order(m_priceRows.rowCount());
        for (int r = 0; r < m_priceRows.rowCount(); ++r) {
            keys[r] = PersianSortKey(m_priceRows.rows[r][name].toString());
            order[r] = r;
        }
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return keys[x] < keys[y]; });
        // A separate copy is filled because the old rows are still being read while the new order
        // is written.
        auto sorted = m_priceRows.rows;
        for (int r = 0; r < order.size(); ++r)
            sorted[r] = m_priceRows.rows[order[r]];
        // The sorted rows go back into m_priceRows, so the printed list has the same order as the
        // grid.
        m_priceRows.rows = std::move(sorted);
    }
    PriceRows->setRows(m_priceRows);
    // The item code alone identifies the row here, since the list is confined to one warehouse.
    const int row = item.isNull() ? -1 : PriceRows->findRow(u"K_Code"_s, item);
    if (row >= 0)
        Grid2->setCurrentIndex(Filter2->proxy()->mapFromSource(PriceRows->index(row, 0)));
}

void TFKalaMinMax::EditPriceClick()
{
    const int row = currentPriceRow();
    if (row < 0)
        return;
    const QString code = PriceRows->value(row, u"K_Code"_s).toString();
    const QString name = PriceRows->value(row, u"K_Name"_s).toString();
    // The stored number is read as a raw Currency value and offered without decimals; a price of
    // 1250.50 appears in the box as 1251.
    const Currency start =
        Currency::fromRaw(PriceRows->value(row, u"L_P_Omdeh"_s).toLongLong()).round(0, Rounding::HalfUp);
    Currency price;
    // Cancelling or entering a negative amount ends here with nothing changed; zero is accepted as
    // a price.
    if (!InputAmountBox(font(), u"تعيين قيمت خرده فروشي کالاي  "_s + name,
                        u"قيمت خرده فروشي کالاي مورد نظر را وارد نماييد:\r\n\r\nنام کالا : "_s + name, start,
                        Currency(), Currency(), price) ||
        price < Currency())
        return;
    // The item and every warehouse row of it in one transaction.
    RunServerCallOrThrow({kKalaMinMaxForm,
                          u"SetKalaCounterPrice"_s,
                          {{u"K_Code"_s, code}, {u"Price"_s, QVariant::fromValue(price)}}});
    // An exception from the server call leaves the method before this point, so the re-read, the
    // success message and the activity entry all follow a completed change.
    openPriceList();
    ShowInfoMessage(u"مقدار مورد نظر به درستي ثبت شد"_s);
    writeKalaActivity(2, u"تغییر قیمت کالا در فرم تعیین قیمت خرده فروشی"_s, code);
}

report::TemplatePrintJob TFKalaMinMax::pricePrintJob()
{
    report::TemplatePrintJob job;
    job.baseReport = u"RepKala_TilleryPrice"_s;
    // Uses the rows of the last read without querying again, unlike the limits page. The code
    // search and the filter row narrow just the grid, so the report still holds all rows of the
    // warehouse, group, section and applied name filter.
    job.dataSets.push_back({u"Kala"_s, m_priceRows, {u"L_P_Omdeh"_s}});
    return job;
}

void TFKalaMinMax::PrintPriceClick()
{
    printJob(pricePrintJob());
}

bool TFKalaMinMax::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The cast is valid because the event type has been tested; returning true below consumes
        // the key, so neither the widget nor the dialog sees it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == EdNameSearch) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Consuming Enter matters in a dialog, where it would otherwise go on to press the
                // default button.
                applyNameFilter();
                return true;
            }
            if (key == Qt::Key_Delete) {
                // Delete drops the whole filter and empties the box instead of erasing one
                // character.
                removeNameFilter();
                return true;
            }
            if (key == Qt::Key_Down) {
                EdCodeSearch->setFocus();
                return true;
            }
        } else if (watched == EdCodeSearch) {
            if (key == Qt::Key_Delete) {
                // Clearing the text reaches codeSearchChanged through textChanged, and that lifts
                // the filter.
                EdCodeSearch->clear();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The code filter already follows the typing, so Enter has nothing to apply and
                // moves on to the grid.
                Grid2->setFocus();
                return true;
            }
        } else if (watched == CbGroup && key == Qt::Key_Delete) {
            // An empty code selects the blank entry, which also empties and disables the section
            // box and re-reads the list.
            setGroup(QString());
            return true;
        } else if (watched == CbSection && key == Qt::Key_Delete) {
            setSection(QString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace goods
