/*
 * Builds a report window with two tabs, made by the same builder, whose boxes, model and grid are
 * kept per tab in m_pages. The public members with their own names only point into that array.
 * User actions work on whichever tab is current, found through activePage(). A computation checks
 * the dates and the region, runs the server call of that tab and puts the answer into its rows,
 * which feed the grid. Column layouts are restored when the window is shown or the tab changes,
 * and are stored for the current tab only.
 */
#include "URepFoRegion.h"

#include "UFindRegion.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// Doubles as the object name and as the form part of the key under which the grid layouts are
// stored and restored, so those calls must all use this same text.
const QString kRepFoRegionForm = u"FRepFoRegion"_s;
const QString kRepFoRegionTitle = u"گزارش فروش بر اساس مناطق"_s;
// Each key here must also be among the column keys set in buildPage, since the footer finds its
// columns by key.
const QStringList kRegionSumKeys = {u"SumPrice"_s, u"STakhfif"_s, u"Sum_Tax"_s,
                                    u"Tot_Af"_s,   u"Tot_Ka"_s,   u"KollPrice"_s};

// The mask demands the four digits of the year and the two of the month, while the day digits may
// stay blank. Qt holds back returnPressed until the mask is satisfied, so Enter does nothing in a
// half-filled year or month.
QLineEdit* regionDateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setInputMask(u"9999/99/00; "_s);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// The slashes belong to the mask and stay in the text: an untouched box gives "//", not an empty
// string, and a day typed with one digit gives a text such as "1403/05/1". Emptiness is therefore
// no test for a missing date; IsValidSolarDate has to decide.
QString regionDateText(const QLineEdit* box)
{
    return box->text().remove(u' ');
}

// Must give the same names the constructor passes to buildPage, because a layout is stored and
// restored under the form name plus the grid name.
QString gridNameOf(TFRepFoRegion::PageIndex index)
{
    return index == TFRepFoRegion::SalesPage ? u"cxGrid1"_s : u"cxGrid2"_s;
}

} // namespace

TFRepFoRegion::TFRepFoRegion(QWidget* parent) : QWidget(parent)
{
    setObjectName(kRepFoRegionForm);
    setWindowTitle(kRepFoRegionTitle);
    // Closing destroys the window, so it has to be created on the heap and a pointer to it must
    // not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    // The order of the two addTab calls makes the tab index equal to PageIndex, and m_pages is
    // indexed by it. Swapping them would pair each tab with the other one's boxes.
    Pages->addTab(buildPage(SalesPage, u"cxGrid1"_s), u"گزارش فروش"_s);
    Pages->addTab(buildPage(ReturnsPage, u"cxGrid2"_s), u"گزارش برگشت از فروش"_s);
    layout->addWidget(Pages, 1);
    // These copies can be taken only after both buildPage calls have filled m_pages. They own
    // nothing; the widgets belong to their Qt parents.
    L_Region = m_pages[SalesPage].code;
    L_RegionName = m_pages[SalesPage].name;
    Rz_Child = m_pages[SalesPage].withChild;
    AzEdit = m_pages[SalesPage].from;
    TaEdit = m_pages[SalesPage].to;
    L_RCode = m_pages[ReturnsPage].code;
    L_RName = m_pages[ReturnsPage].name;
    Ch_DoChild = m_pages[ReturnsPage].withChild;
    AzBFoEdit = m_pages[ReturnsPage].from;
    TaBfoEdit = m_pages[ReturnsPage].to;

    auto* bar = new QHBoxLayout;
    BtnCompute = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    BtnPrint = new QToolButton(this);
    BtnPrint->setText(u"چاپ گزارش  Ctrl+P"_s);
    BtnPrint->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(BtnPrint);
    // The format is captured by value, since the loop variable is gone by the time a menu entry is
    // triggered.
    for (auto format : {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
                        gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        exports->addAction(gridkit::gridExportCaption(format), this,
                           [this, format] { exportActive(format); });
    BtnPrint->setMenu(exports);
    gridkit::makeRoomForMenuArrow(*BtnPrint);
    BtnBack = new QPushButton(u"بازگشت    Esc"_s, this);
    bar->addWidget(BtnCompute);
    bar->addWidget(BtnPrint);
    bar->addStretch();
    bar->addWidget(BtnBack);
    layout->addLayout(bar);

    connect(BtnCompute, &QPushButton::clicked, this, &TFRepFoRegion::computeClick);
    connect(BtnBack, &QPushButton::clicked, this, &QWidget::close);
    // Connected after the tabs are added, so the currentChanged sent for the first tab does not
    // restore a layout during construction; showEvent does that for the first tab.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
        gridkit::restoreGridLayout(*m_pages[index].grid, kRepFoRegionForm, gridNameOf(PageIndex(index)));
    });
    addFormShortcut(this, Qt::Key_F5, [this] { computeClick(); });
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_1), [this] { chooseRegion(); });
    // A digit from the number pad arrives with the keypad modifier, so it gets a key sequence of
    // its own.
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_1),
                    [this] { chooseRegion(); });
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_P), [this] { BtnPrint->showMenu(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { close(); });
}

// Fills m_pages[index] as it goes and returns the widget for the tab. Both tabs get the same
// columns and settings; only object names and default contents set by the index differ, so a
// change here reaches both.
QWidget* TFRepFoRegion::buildPage(PageIndex index, const QString& gridName)
{
    RegionPage& p = m_pages[index];
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(u"Ctrl+1 = انتخاب منطقه"_s, page));
    auto* top = new QHBoxLayout;
    p.code = new QLineEdit(page);
    p.code->setReadOnly(true);
    p.code->setObjectName(index == SalesPage ? u"L_Region"_s : u"L_RCode"_s);
    p.name = new QLineEdit(page);
    p.name->setReadOnly(true);
    p.name->setObjectName(index == SalesPage ? u"L_RegionName"_s : u"L_RName"_s);
    auto* pick = new QPushButton(u"..."_s, page);
    pick->setToolTip(u"انتخاب مسير"_s);
    auto* clear = new QPushButton(u"×"_s, page);
    clear->setToolTip(u"حذف مسير انتخابي"_s);
    top->addWidget(p.code);
    top->addWidget(p.name, 1);
    top->addWidget(pick);
    top->addWidget(clear);
    v->addLayout(top);
    p.withChild = new QCheckBox(u"تمام زیر نواحی در نظر گرفته شود"_s, page);
    p.withChild->setChecked(true);
    v->addWidget(p.withChild);
    auto* dates = new QHBoxLayout;
    p.from = regionDateBox(page, index == SalesPage ? u"AzEdit"_s : u"AzBFoEdit"_s);
    p.to = regionDateBox(page, index == SalesPage ? u"TaEdit"_s : u"TaBfoEdit"_s);
    // Six months are taken off the Gregorian date and only the result is converted. A start from
    // 31 August thus lands on the last day of February before it becomes a Solar date.
    p.from->setText(DateToSolarStr(QDate::currentDate().addMonths(-6)));
    p.to->setText(DateToSolarStr(QDate::currentDate()));
    dates->addWidget(new QLabel(u"از تاريخ:"_s, page));
    dates->addWidget(p.from);
    dates->addWidget(new QLabel(u"تا تاريخ :"_s, page));
    dates->addWidget(p.to);
    dates->addStretch();
    v->addLayout(dates);

    using Kind = gridkit::ListRows::Kind;
    p.rows = new gridkit::ListRows({{u"ش.فاکتور"_s, u"NuFO"_s},
                                    {u"ش.حواله"_s, u"Nu_Havaleh"_s},
                                    {u"تاریخ"_s, u"FO_ShDate"_s},
                                    {u"طرف حساب"_s, u"G_Name"_s},
                                    {u"جمع مبلغ"_s, u"SumPrice"_s, Kind::Money},
                                    {u"جمع تخفیف"_s, u"STakhfif"_s, Kind::Money},
                                    {u"مالیات"_s, u"Sum_Tax"_s, Kind::Money},
                                    {u"اضافات"_s, u"Tot_Af"_s, Kind::Money},
                                    {u"کسورات"_s, u"Tot_Ka"_s, Kind::Money},
                                    {u"کل مبلغ"_s, u"KollPrice"_s, Kind::Money},
                                    {u"شرح"_s, u"FO_Desc"_s}},
                                   {}, page);
    p.grid = new QTableView(page);
    p.grid->setObjectName(gridName);
    p.grid->setModel(p.rows);
    p.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys follow the column order of the ListRows above. A column added, removed or moved
    // there needs the same change here, or hiding and summing by key would hit the wrong column.
    gridkit::setColumnKeys(*p.grid, {u"NuFO"_s, u"Nu_Havaleh"_s, u"FO_ShDate"_s, u"G_Name"_s, u"SumPrice"_s,
                                     u"STakhfif"_s, u"Sum_Tax"_s, u"Tot_Af"_s, u"Tot_Ka"_s, u"KollPrice"_s,
                                     u"FO_Desc"_s});
    gridkit::setColumnShown(*p.grid, u"Nu_Havaleh"_s, false);
    gridkit::setColumnShown(*p.grid, u"FO_Desc"_s, false);
    p.filter = new gridkit::GridFilterRow(*p.grid, page);
    p.footer = new gridkit::GridFooter(*p.grid, page);
    for (const QString& key : kRegionSumKeys)
        p.footer->addSum(key, gridkit::SumKind::Money);
    gridkit::installGridMenu(*p.grid,
                             {kRepFoRegionForm, gridName, [] { return kRepFoRegionTitle + u" "_s; }});
    v->addWidget(p.filter);
    v->addWidget(p.grid, 1);
    v->addWidget(p.footer);

    connect(pick, &QPushButton::clicked, this, &TFRepFoRegion::chooseRegion);
    connect(clear, &QPushButton::clicked, this, &TFRepFoRegion::clearRegion);
    // The target box is the context object, so the connection ends with it. Enter in the first
    // date leads to the second, where Enter starts the computation.
    connect(p.from, &QLineEdit::returnPressed, p.to, [to = p.to] { to->setFocus(); });
    connect(p.to, &QLineEdit::returnPressed, this, &TFRepFoRegion::computeClick);
    return page;
}

// Restores only the current tab; the other one gets its layout when it is first switched to.
void TFRepFoRegion::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    gridkit::restoreGridLayout(*m_pages[activePage()].grid, kRepFoRegionForm, gridNameOf(activePage()));
}

// Anything but the returns index, even the -1 of a tab widget without a current tab, counts as the
// sales page, so the result is always a valid index into m_pages.
TFRepFoRegion::PageIndex TFRepFoRegion::activePage() const
{
    return Pages->currentIndex() == ReturnsPage ? ReturnsPage : SalesPage;
}

void TFRepFoRegion::setActivePage(PageIndex index)
{
    Pages->setCurrentIndex(index);
}

// A result other than 1 leaves the page's region as it was.
void TFRepFoRegion::chooseRegion()
{
    TFFindRegion picker(this);
    picker.readRegions();
    if (ModalRunner::exec(picker) != 1)
        return;
    setRegion(picker.chosenId(), picker.chosenName().trimmed());
}

// The other tab keeps its own region. An id of 0 would be written as "0" and pass the check in
// computeClick, so clearRegion is the way to have no region.
void TFRepFoRegion::setRegion(qint64 id, const QString& name)
{
    RegionPage& p = m_pages[activePage()];
    p.code->setText(QString::number(id));
    p.name->setText(name);
}

void TFRepFoRegion::clearRegion()
{
    RegionPage& p = m_pages[activePage()];
    p.code->clear();
    p.name->clear();
}

// The page is fixed at the start and used to the end, so the answer goes to the tab whose boxes
// supplied the parameters.
void TFRepFoRegion::computeClick()
{
    const PageIndex index = activePage();
    RegionPage& p = m_pages[index];
    if (!IsValidSolarDate(regionDateText(p.from))) {
        ShowInfoMessage(u"تاريخ شروع را درست وارد کنيد"_s);
        p.from->setFocus();
        return;
    }
    if (!IsValidSolarDate(regionDateText(p.to))) {
        ShowInfoMessage(u"تاريخ نهايي را درست وارد کنيد"_s);
        p.to->setFocus();
        return;
    }
    if (p.code->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"مسیر مورد نظر را انتخاب نمایید"_s);
        // Picking a region here does not go on to compute; the user starts the computation again.
        chooseRegion();
        return;
    }
    const auto outcome = RunServerCall({objectName(),
                                        index == SalesPage ? u"RegionFO;1"_s : u"RegionBFO;1"_s,
                                        {{u"RegID"_s, p.code->text().trimmed()},
                                         {u"WithChild"_s, p.withChild->isChecked() ? 1 : 0},
                                         {u"AzDate"_s, regionDateText(p.from)},
                                         {u"TaDate"_s, regionDateText(p.to)}}});
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    // An abandoned call ends without a message. As after a failure, the rows of the previous
    // computation stay in the grid.
    if (outcome.abandoned)
        return;
    p.rows->setRows(outcome.rows());
}

void TFRepFoRegion::exportActive(gridkit::GridExportFormat format)
{
    gridkit::exportGridInteractive(*m_pages[activePage()].grid, format, kRepFoRegionTitle + u" "_s,
                                   objectName(), this);
}

// To store both layouts, call this once while each tab is current.
void TFRepFoRegion::storeLayout()
{
    gridkit::storeGridLayout(*m_pages[activePage()].grid, kRepFoRegionForm, gridNameOf(activePage()));
}

void registerRegionSalesReport()
{
    RegisterFormClass(u"TFRepFoRegion"_s, [](QWidget* owner) { return new TFRepFoRegion(owner); });
}

} // namespace parties
