/*
 * Runs a warehouse stock count on one form with four pages: choose or create a count tag, print
 * the goods, enter the counts, then value the differences, close the count and send it to the head
 * office. The row current in the tag grid drives the rest: loadActiveTag copies it into the
 * Active_ fields and works out Actite_State, which the lists, buttons and server calls then rely
 * on. A typed or scanned code goes through BarcodeEnter and ConfirmCountClick to saveCount, while
 * a workbook goes up in one call and only the rows handed back take that path. Procedures refuse
 * by return value, and the form turns that value into a message and reads its grids again.
 */
#include "UOZStockTaking.h"

#include "StockCommon.h"
#include "StockCountLine.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/Workbook.h"
#include "core/platform/Tone.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EnterMoves.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/LinePicker.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/stock/StockTaking.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace stock
{

namespace
{

// One name serves as the widget's object name, the form name sent with the server calls and grid
// exports, and the key for restoring grid layouts. It is the same text that
// registerStockTakingForm registers, so a change here has to be made there too.
const QString kStockTakingForm = u"FOZStockTaking"_s;
const QString kCountLog = u"StockTackin"_s;
const QString kNotFoundText = u"کالاي مورد نظر يافت نشد"_s;
const QString kEnterItemText = u"کالاي مورد نظر را وارد نمائيد"_s;
// Used twice for the same refusal: by tillsAllowCount, which looks before anything is sent, and by
// NewTagClick when the procedure itself answers StockTagOpenShift.
const QString kOpenShiftText =
    u"در سیستم شما شیفت بسته نشده وجود دارد \r\nبرای شروع انبار گردانی شما نباید هیچ شیفت "
    u"بسته نشده ای داشته باشد\r\n\r\nلطفاً در ابتدا تمامی شیفتهای کاری را بسته و به مرکز "
    u"منتقل نمایید"_s;
const QString kUnsentShiftText =
    u"در سیستم شما شیفت ارسال نشده جهت مرکز وجود دارد \r\nبرای شروع انبار گردانی شما نباید "
    u"هیچ شیفت ارسال نشده ای داشته باشد\r\n\r\nلطفاً در ابتدا اطلاعات خود را با مرکز همگام "
    u"نمایید"_s;
const QString kSavedText = u"مقدار مورد نظر به درستي ثبت شد"_s;
const QString kOpenTagText = u"تگ انبارگرداني بسته نشده اي وجود دارد."_s;
const QString kExportName = u"ليست کالاها "_s;
const QString kTagActivity = u"تگ انبارگردنی"_s;

// Falls back to AC while the data module or its item lists do not exist. AC is none of the codes
// displayCodeColumn tests for, so the fallback shows the plain K_Code.
QString tagWhichCode()
{
    return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s;
}

// The item's display code as the company chooses it.
QString displayCodeColumn()
{
    // The fragment expects the item table under the alias K and a bound :Which, so a query that
    // embeds it must supply both. With Which = 'BC' the column shows the barcode; a value outside
    // UC, FC and BC falls to K.K_Code.
    return uR"sql(CASE :Which WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
        ELSE K.K_Code END)sql"_s;
}

// Builds the read-only, single-row grid used on the four pages. A view does not take ownership of
// its model, so the caller must give the rows object a parent; the constructor parents them to the
// form.
QTableView* stockTakingGrid(QWidget* parent, const QString& name, gridkit::PickerRows* rows)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(rows);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    gridkit::installGridMenu(*grid, {kStockTakingForm, name, [] { return kExportName; }});
    return grid;
}

int gridRow(const QTableView* grid)
{
    // Gives -1 both when nothing is current and when the index lies past the end of the model, so
    // callers need a single test, row < 0, before they read values.
    const QModelIndex at = grid->currentIndex();
    return at.isValid() && at.row() < grid->model()->rowCount() ? at.row() : -1;
}

QPushButton* stockButton(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QComboBox* stockCombo(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

// A procedure's call; nothing when its database error was shown (or the connection abandoned it).
std::optional<CallOutcome> callStockTaking(const QString& procedure, const engine::Params& params,
                                           const QString& errorText = {})
{
    // An empty result means that there is nothing left for the caller to say: the call was
    // abandoned or its error is already on screen. Callers therefore just return on it.
    ServerCall call{kStockTakingForm, procedure, params};
    if (!errorText.isEmpty())
        call.errorText = [errorText](const engine::EngineError&) { return errorText; };
    CallOutcome outcome = RunServerCall(call);
    if (outcome.abandoned)
        return std::nullopt;
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return std::nullopt;
    }
    // A refusal by the procedure is not a failure here. It arrives as a normal outcome, and the
    // caller must look at returnValue() before treating the work as done.
    return outcome;
}

// Callers log only after the server has confirmed the change. The kinds in use are 1 when a tag is
// created, 2 when it or its counts are changed and 3 when it is deleted. Without the data module
// the entry is skipped silently.
void recordActivity(int kind, const QString& text, int tagNumber)
{
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), kind, text, QString::number(tagNumber));
}

// The value report's rows: a difference without a value is painted with the shared highlight, since it
// can be neither received nor issued.
class StockValueRows : public gridkit::PickerRows
{
public:
    using PickerRows::PickerRows;
    // Background and foreground are both answered from the same test, so the highlighted text
    // stays readable on its colour. A line with Difrrence 5 and DiffPrice 0 is painted; one with
    // Difrrence 0 is not, whatever its price. A null price converts to 0, so a line not yet valued
    // is painted as well.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && index.isValid() &&
            value(index.row(), u"Difrrence"_s).toDouble() != 0 &&
            value(index.row(), u"DiffPrice"_s).toLongLong() == 0)
            return gridkit::highlightRole(role);
        return PickerRows::data(index, role);
    }
};

// The group, section and maker conditions of a page's filter boxes, their values bound.
QString groupSectionMaker(const QComboBox* group, const QComboBox* section, const QComboBox* maker,
                          engine::Params& p)
{
    // The result starts with AND, so it has to follow an existing condition, and it expects the
    // item table as K. Index 0 is the blank entry and -1 an unfilled box; both add nothing. The
    // group is matched on the first two characters of K_GI: group 03 takes 0301 and 0305, while
    // section 0301 takes just that code.
    QString where;
    if (group->currentIndex() > 0) {
        where += u" AND substr(K.K_GI, 1, 2) = :G"_s;
        p.insert(u"G"_s, group->currentData());
    }
    if (section->currentIndex() > 0) {
        where += u" AND K.K_GI = :S"_s;
        p.insert(u"S"_s, section->currentData());
    }
    if (maker->currentIndex() > 0) {
        where += u" AND K.M_Code = :M"_s;
        p.insert(u"M"_s, maker->currentData());
    }
    return where;
}

} // namespace

// Builds the four pages and the side panel first and loads data last, because loadActiveTag writes
// to widgets on several pages and would meet null pointers if it ran any earlier.
TFOZStockTaking::TFOZStockTaking(QWidget* parent) : QWidget(parent)
{
    setObjectName(kStockTakingForm);
    // The form deletes itself once closed, so code that opens it must not keep using a plain
    // pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"عمليات انبارگرداني"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QHBoxLayout(this);

    // The operations group.
    auto* group = new QVBoxLayout;
    group->addWidget(new QLabel(u"عمليات انبار گرداني"_s, this));
    // Pairs each menu text with the method that shows its page, so another page needs one more
    // line here. The index is raised before use, which names the buttons BtnGroup1 to BtnGroup4.
    const std::pair<QString, void (TFOZStockTaking::*)()> items[] = {
        {u"تخصيص شماره به انبار"_s, &TFOZStockTaking::showTagsPage},
        {u"چاپ ليست"_s, &TFOZStockTaking::showPrintPage},
        {u"ثبت شمارش نهايي"_s, &TFOZStockTaking::showCountPage},
        {u"ثبت  پايان انبار گرداني"_s, &TFOZStockTaking::showReportPage}};
    int index = 0;
    for (const auto& [text, slot] : items) {
        QPushButton* b = stockButton(this, text, u"BtnGroup%1"_s.arg(++index));
        connect(b, &QPushButton::clicked, this, slot);
        group->addWidget(b);
    }
    group->addStretch();
    QPushButton* close = stockButton(this, u"خروج از انبار گرداني  Esc"_s, u"BtnClose"_s);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    group->addWidget(close);
    outer->addLayout(group);

    Pages = new QStackedWidget(this);
    outer->addWidget(Pages, 1);

    // Tags.
    Tb_SetInventoryNumber = new QWidget(Pages);
    Tb_SetInventoryNumber->setObjectName(u"Tb_SetInventoryNumber"_s);
    {
        auto* l = new QVBoxLayout(Tb_SetInventoryNumber);
        // The second text of each column is a field name in the query of refreshTags. Renaming an
        // alias there, such as BDate or FDate, without changing it here would leave the column
        // without its value.
        MTags = new gridkit::PickerRows({{u"شماره انبارگرداني"_s, u"ST_Num"_s},
                                         {u"تاريخ شروع"_s, u"BDate"_s},
                                         {u"انبار"_s, u"A_Name"_s},
                                         {u"پايان شمارش"_s, u"Finished"_s, gridkit::PickerRows::Kind::Flag},
                                         {u"تاريخ پايان"_s, u"FDate"_s}},
                                        this);
        GridTags = stockTakingGrid(Tb_SetInventoryNumber, u"GridTags"_s, MTags);
        l->addWidget(GridTags, 1);
        LbTagDetails = new QLabel(Tb_SetInventoryNumber);
        LbTagDetails->setObjectName(u"LbTagDetails"_s);
        LbTagDetails->setWordWrap(true);
        LbTagDetails->setContentsMargins(6, 0, 6, 0);
        l->addWidget(LbTagDetails);
        auto* bar = new QHBoxLayout;
        BtnNewTag = stockButton(Tb_SetInventoryNumber, u"ايجاد تگ انبار گرداني  F2"_s, u"BtnNewTag"_s);
        BtnDelTag = stockButton(Tb_SetInventoryNumber, u"حذف تگ انبار گرداتي  F3"_s, u"BtnDelTag"_s);
        bar->addWidget(BtnNewTag);
        bar->addWidget(BtnDelTag);
        bar->addStretch();
        l->addLayout(bar);
        connect(BtnNewTag, &QPushButton::clicked, this, &TFOZStockTaking::NewTagClick);
        connect(BtnDelTag, &QPushButton::clicked, this, &TFOZStockTaking::DeleteTagClick);
    }
    Pages->addWidget(Tb_SetInventoryNumber);

    // The list to print.
    Tb_PrintList = new QWidget(Pages);
    Tb_PrintList->setObjectName(u"Tb_PrintList"_s);
    {
        auto* l = new QVBoxLayout(Tb_PrintList);
        LbPrintTag = new QLabel(Tb_PrintList);
        l->addWidget(LbPrintTag);
        auto* filters = new QHBoxLayout;
        ChkMoving = new QCheckBox(u"کالاهاي گردش دار"_s, Tb_PrintList);
        ChkPositive = new QCheckBox(u"کالاهايي با موجودي بيشتر از صفر"_s, Tb_PrintList);
        CbPrintGroup = stockCombo(Tb_PrintList, u"CbPrintGroup"_s);
        CbPrintSection = stockCombo(Tb_PrintList, u"CbPrintSection"_s);
        CbPrintMaker = stockCombo(Tb_PrintList, u"CbPrintMaker"_s);
        QPushButton* filter = stockButton(Tb_PrintList, u"فيلتر"_s, u"BtnPrintFilter"_s);
        filter->setToolTip(u"فيلتر گذاري = F6"_s);
        QPushButton* clear = stockButton(Tb_PrintList, u"حذف فيلتر"_s, u"BtnPrintClear"_s);
        clear->setToolTip(u"حذف فيلتر = Delete"_s);
        filters->addWidget(ChkMoving);
        filters->addWidget(ChkPositive);
        filters->addStretch();
        l->addLayout(filters);
        auto* boxes = new QHBoxLayout;
        for (const auto& [caption, box] : {std::pair{u"گروه :"_s, CbPrintGroup},
                                           {u"بخش :"_s, CbPrintSection},
                                           {u"سازنده :"_s, CbPrintMaker}}) {
            boxes->addWidget(new QLabel(caption, Tb_PrintList));
            boxes->addWidget(box, 1);
        }
        l->addLayout(boxes);
        // The goods properties the company's business kind uses: none below kind 2 and for kinds 8 to 11,
        // two for kind 3, one for kinds 4 and 5, all four otherwise.
        const int kind = BusinessKind;
        const int shown = kind < 2 || (kind >= 8 && kind <= 11) ? 0
                          : kind == 3                           ? 2
                          : kind == 4 || kind == 5              ? 1
                                                                : 4;
        auto* properties = new QHBoxLayout;
        // All four property boxes are created whatever the business kind, because the Enter chain
        // and refreshPrintList reach them by index. Those beyond the shown count are merely
        // hidden, so the pointers stay valid. With two shown, boxes 0 and 1 are visible and 2 and
        // 3 are not.
        for (int i = 0; i < 4; ++i) {
            auto* label = new QLabel(
                (FDM0 ? FDM0->KalaPropertyCaptions[std::size_t(i)] : u"ویژگی %1"_s.arg(i + 1)) + u" :"_s,
                Tb_PrintList);
            CbPrintProp[i] = stockCombo(Tb_PrintList, u"CbPrintProp%1"_s.arg(i + 1));
            // The blank entry keeps index 0, which refreshPrintList reads as no condition. The
            // properties that follow start at index 1.
            CbPrintProp[i]->addItem(QString(), QVariant());
            // arg replaces every %1, so one number fills both the column and the table: the first
            // pass reads KPr1_ID from Kala_Prop1.
            for (const engine::Row& r :
                 yearRows(u"SELECT KPr%1_ID, KPr_Name FROM Kala_Prop%1 ORDER BY KPr_Name"_s.arg(i + 1)).rows)
                CbPrintProp[i]->addItem(r.value(1).toString().trimmed(), r.value(0));
            label->setVisible(i < shown);
            CbPrintProp[i]->setVisible(i < shown);
            properties->addWidget(label);
            properties->addWidget(CbPrintProp[i], 1);
        }
        l->addLayout(properties);
        auto* filterButtons = new QHBoxLayout;
        filterButtons->addWidget(filter);
        filterButtons->addWidget(clear);
        filterButtons->addStretch();
        l->addLayout(filterButtons);
        MPrint = new gridkit::PickerRows({{u"کد کالا"_s, u"K_UserCode"_s},
                                          {u"بارکد"_s, u"Barcode"_s},
                                          {u"نام کالا"_s, u"K_Name1"_s},
                                          {u"موجودي"_s, u"Mojodi"_s}},
                                         this);
        GridPrint = stockTakingGrid(Tb_PrintList, u"GridPrint"_s, MPrint);
        GridPrint->setColumnWidth(0, 130);
        l->addWidget(GridPrint, 1);
        BtnPrint = stockButton(Tb_PrintList, u"چاپ ليست مورد نظر  Ctrl+P"_s, u"BtnPrint"_s);
        l->addWidget(BtnPrint);
        connect(filter, &QPushButton::clicked, this, &TFOZStockTaking::refreshPrintList);
        connect(clear, &QPushButton::clicked, this, [this] {
            ChkMoving->setChecked(false);
            ChkPositive->setChecked(false);
            CbPrintGroup->setCurrentIndex(0);
            CbPrintSection->setCurrentIndex(0);
            CbPrintMaker->setCurrentIndex(0);
            refreshPrintList();
        });
        // A section has no use without its group, so emptying the group also empties and disables
        // the section and reads the list again. Choosing a group just unlocks the section; the
        // list then waits for the filter button or F6.
        connect(CbPrintGroup, &QComboBox::currentIndexChanged, this, [this] {
            CbPrintSection->setEnabled(CbPrintGroup->currentIndex() > 0);
            if (CbPrintGroup->currentIndex() <= 0) {
                CbPrintSection->setCurrentIndex(0);
                refreshPrintList();
            }
        });
        connect(BtnPrint, &QPushButton::clicked, this, &TFOZStockTaking::PrintListClick);
    }
    Pages->addWidget(Tb_PrintList);

    // The counts.
    Tb_SaveTacking = new QWidget(Pages);
    Tb_SaveTacking->setObjectName(u"Tb_SaveTacking"_s);
    {
        auto* l = new QVBoxLayout(Tb_SaveTacking);
        ChkPrinted = new QCheckBox(u"شمارش کالاهاي چاپ شده"_s, Tb_SaveTacking);
        ChkPrinted->setObjectName(u"ChkPrinted"_s);
        l->addWidget(ChkPrinted);
        EntryPanel = new QWidget(Tb_SaveTacking);
        EntryPanel->setObjectName(u"EntryPanel"_s);
        auto* entry = new QFormLayout(EntryPanel);
        EdBarcode = new QLineEdit(EntryPanel);
        EdBarcode->setObjectName(u"EdBarcode"_s);
        EdBarcode->setLayoutDirection(Qt::LeftToRight);
        EdKCode = new QLineEdit(EntryPanel);
        EdKCode->setReadOnly(true);
        EdKName = new QLineEdit(EntryPanel);
        EdKName->setReadOnly(true);
        EdStock = new QLineEdit(u"0"_s, EntryPanel);
        EdStock->setReadOnly(true);
        EdCount = new QDoubleSpinBox(EntryPanel);
        EdCount->setObjectName(u"EdCount"_s);
        EdCountRepeat = new QDoubleSpinBox(EntryPanel);
        EdCountRepeat->setObjectName(u"EdCountRepeat"_s);
        // A QDoubleSpinBox accepts 0 to 99.99 by default, too narrow for stock. The negative half
        // lets a negative number be typed, so that ConfirmCountClick can refuse it with a message
        // instead of the box silently blocking it. Zero decimals is the starting point;
        // BarcodeEnter sets the number for the item at hand.
        for (QDoubleSpinBox* box : {EdCount, EdCountRepeat}) {
            box->setRange(-1e12, 1e12);
            box->setDecimals(0);
            box->installEventFilter(this);
        }
        EdBarcode->installEventFilter(this);
        BtnConfirm = stockButton(EntryPanel, u"تائید"_s, u"BtnConfirm"_s);
        RbReplace = new QRadioButton(u"جايگزيني مقدار با قبلي"_s, EntryPanel);
        RbAdd = new QRadioButton(u"جمع با مقدار قبلي"_s, EntryPanel);
        // Adding is the default, so scanning the same item on two shelves sends two additions
        // instead of the second overwriting the first. The workbook call reads this choice too.
        RbAdd->setChecked(true);
        ChkPdt = new QCheckBox(u"PDT reader"_s, EntryPanel);
        BtnExcel = stockButton(EntryPanel, u"Excel"_s, u"BtnExcel"_s);
        BtnExcel->setToolTip(u"فراخواني ليست کالاها از فايل اکسل"_s);
        entry->addRow(u"بارکد :"_s, EdBarcode);
        entry->addRow(u"کد کالا :"_s, EdKCode);
        entry->addRow(u"نام کالا :"_s, EdKName);
        entry->addRow(u"موجودي سيستم :"_s, EdStock);
        entry->addRow(u"تعداد شمارش :"_s, EdCount);
        entry->addRow(u"تکرار تعداد :"_s, EdCountRepeat);
        auto* modes = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{RbAdd, RbReplace, ChkPdt})
            modes->addWidget(w);
        modes->addStretch();
        entry->addRow(modes);
        auto* confirm = new QHBoxLayout;
        confirm->addWidget(BtnConfirm);
        confirm->addWidget(BtnExcel);
        confirm->addStretch();
        entry->addRow(confirm);
        l->addWidget(EntryPanel);
        // Matches the unticked ChkPrinted. From here on its toggled handler keeps the panel and
        // the F4 strip opposite to each other.
        EntryPanel->hide();
        LbEditStrip = new QLabel(u"F4 = اصلاح شمارش"_s, Tb_SaveTacking);
        LbEditStrip->setObjectName(u"LbEditStrip"_s);
        // A label has no clicked signal, so a press on the strip is caught in eventFilter, which
        // opens the count editor.
        LbEditStrip->installEventFilter(this);
        l->addWidget(LbEditStrip);
        auto* search = new QHBoxLayout;
        search->addWidget(new QLabel(u"جستجوي کالا:"_s, Tb_SaveTacking));
        EdLineSearch = new QLineEdit(Tb_SaveTacking);
        EdLineSearch->setObjectName(u"EdLineSearch"_s);
        EdLineSearch->installEventFilter(this);
        search->addWidget(EdLineSearch, 1);
        LineFilterPanel = new QWidget(Tb_SaveTacking);
        auto* lf = new QHBoxLayout(LineFilterPanel);
        lf->setContentsMargins(0, 0, 0, 0);
        CbGroup = stockCombo(LineFilterPanel, u"CbGroup"_s);
        CbSection = stockCombo(LineFilterPanel, u"CbSection"_s);
        CbMaker = stockCombo(LineFilterPanel, u"CbMaker"_s);
        QPushButton* lineClear = stockButton(LineFilterPanel, u"حذف فيلتر"_s, u"BtnLineClear"_s);
        for (const auto& [caption, box] :
             {std::pair{u"گروه :"_s, CbGroup}, {u"بخش :"_s, CbSection}, {u"سازنده :"_s, CbMaker}}) {
            lf->addWidget(new QLabel(caption, LineFilterPanel));
            lf->addWidget(box, 1);
        }
        lf->addWidget(lineClear);
        l->addLayout(search);
        l->addWidget(LineFilterPanel);
        MLines = new gridkit::PickerRows({{u"کد کالا"_s, u"K_userCode"_s},
                                          {u"نام کالا"_s, u"K_Name1"_s},
                                          {u"موجودي سيستم"_s, u"RealMojodi"_s},
                                          {u"شمارش"_s, u"Count1"_s}},
                                         this);
        GridLines = stockTakingGrid(Tb_SaveTacking, u"GridLines"_s, MLines);
        GridLines->installEventFilter(this);
        GridLines->setColumnWidth(0, 130);
        GridLines->setColumnWidth(1, 150);
        l->addWidget(GridLines, 1);
        auto* fills = new QVBoxLayout;
        BtnRefreshStock = stockButton(Tb_SaveTacking, u"بروز رساني موجودي کالاها در تگ انبارگرداني"_s,
                                      u"BtnRefreshStock"_s);
        BtnFillSystem =
            stockButton(Tb_SaveTacking, u"جايگزين موجودي سيستم براي اقلام شمارش نشده"_s, u"BtnFillSystem"_s);
        BtnFillZero =
            stockButton(Tb_SaveTacking, u"جايگزين مقدار صفر براي اقلام شمارش نشده"_s, u"BtnFillZero"_s);
        for (QWidget* w : std::initializer_list<QWidget*>{BtnRefreshStock, BtnFillSystem, BtnFillZero})
            fills->addWidget(w);
        l->addLayout(fills);
        // The entry panel and the edit strip take turns: ticked means entering by barcode,
        // unticked means editing a line of the grid. The focus follows, so a scanner can send its
        // first code at once. loadActiveTag relies on this handler when it unticks the box for a
        // finished count.
        connect(ChkPrinted, &QCheckBox::toggled, this, [this](bool on) {
            EntryPanel->setVisible(on);
            LbEditStrip->setVisible(!on);
            if (on)
                EdBarcode->setFocus();
            else
                GridLines->setFocus();
        });
        connect(BtnConfirm, &QPushButton::clicked, this, &TFOZStockTaking::ConfirmCountClick);
        connect(BtnExcel, &QPushButton::clicked, this, &TFOZStockTaking::ReadWorkbookClick);
        // Filters the rows already loaded, without a query for each letter typed. refreshLines
        // applies the same text again after loading new rows.
        connect(EdLineSearch, &QLineEdit::textChanged, this,
                [this](const QString& text) { MLines->setContainsFilter(u"K_Name1"_s, text.trimmed()); });
        // activated comes from the user's choice alone, not from setCurrentIndex, so the clear
        // button can reset three boxes and then query once. The connection below uses
        // currentIndexChanged instead, because the section must be locked or unlocked however the
        // group changed.
        for (QComboBox* c : {CbGroup, CbSection, CbMaker})
            connect(c, &QComboBox::activated, this, &TFOZStockTaking::refreshLines);
        connect(CbGroup, &QComboBox::currentIndexChanged, this,
                [this] { CbSection->setEnabled(CbGroup->currentIndex() > 0); });
        connect(lineClear, &QPushButton::clicked, this, [this] {
            CbGroup->setCurrentIndex(0);
            CbSection->setCurrentIndex(0);
            CbMaker->setCurrentIndex(0);
            refreshLines();
        });
        connect(BtnRefreshStock, &QPushButton::clicked, this, &TFOZStockTaking::RefreshStockClick);
        connect(BtnFillSystem, &QPushButton::clicked, this, &TFOZStockTaking::FillWithSystemClick);
        connect(BtnFillZero, &QPushButton::clicked, this, &TFOZStockTaking::FillWithZeroClick);
        connect(GridLines, &QTableView::doubleClicked, this, &TFOZStockTaking::EditCountClick);
    }
    Pages->addWidget(Tb_SaveTacking);

    // The value report and the closing.
    Tb_Rep = new QWidget(Pages);
    Tb_Rep->setObjectName(u"Tb_Rep"_s);
    {
        auto* l = new QVBoxLayout(Tb_Rep);
        auto* conditions = new QHBoxLayout;
        CbDifKind = stockCombo(Tb_Rep, u"CbDifKind"_s);
        // refreshReport goes by the position of the choice, not its text: 0 adds no condition, 1
        // asks for DifKind K and 2 for E. Reordering these texts means changing that method as
        // well.
        CbDifKind->addItems({u"همه کالاها"_s, u"کالاهایی که باید رسید به انبار شوند"_s,
                             u"کالاهایی که باید حواله از انبار شوند"_s});
        CbValue = stockCombo(Tb_Rep, u"CbValue"_s);
        CbValue->addItems({u"همه کالاها"_s, u"کالاهایی که ارزش ریالی ندارند"_s});
        conditions->addWidget(new QLabel(u"نوع اختلاف :"_s, Tb_Rep));
        conditions->addWidget(CbDifKind, 1);
        conditions->addWidget(new QLabel(u"ارزش :"_s, Tb_Rep));
        conditions->addWidget(CbValue, 1);
        l->addLayout(conditions);
        auto* repSearch = new QHBoxLayout;
        repSearch->addWidget(new QLabel(u"جستجوي کالا:"_s, Tb_Rep));
        EdRepSearch = new QLineEdit(Tb_Rep);
        EdRepSearch->setObjectName(u"EdRepSearch"_s);
        EdRepSearch->installEventFilter(this);
        repSearch->addWidget(EdRepSearch, 1);
        l->addLayout(repSearch);
        // Uses the highlighting subclass, so the lines whose missing value stops the closing stand
        // out in the report.
        MRep = new StockValueRows({{u"کد کالا"_s, u"K_userCode"_s},
                                   {u"نام کالا"_s, u"K_Name1"_s},
                                   {u"موجودی فعلی"_s, u"RealMojodi"_s},
                                   {u"شمارش"_s, u"Count1"_s},
                                   {u"اختلاف تعداد"_s, u"Difrrence"_s},
                                   {u"نوع اختلاف"_s, u"DifKindChar"_s},
                                   {u"ارزش کالا"_s, u"K_Arzesh"_s, gridkit::PickerRows::Kind::Money},
                                   {u"کل ارزش"_s, u"DiffPrice"_s, gridkit::PickerRows::Kind::Money}},
                                  this);
        GridRep = stockTakingGrid(Tb_Rep, u"GridRep"_s, MRep);
        GridRep->setColumnWidth(0, 130);
        GridRep->setColumnWidth(1, 150);
        l->addWidget(GridRep, 1);
        auto* bar = new QVBoxLayout;
        BtnFinish = stockButton(Tb_Rep, u"  ثبت پايان شمارش انبار گرداني F2"_s, u"BtnFinish"_s);
        BtnSend = stockButton(Tb_Rep, u"تاييده نهايي و ارسال به مرکز"_s, u"BtnSend"_s);
        BtnResult = stockButton(Tb_Rep, u"استعلام نتیجه از مرکز"_s, u"BtnResult"_s);
        // The three steps start locked. setState unlocks them according to the tag's state, but
        // only once m_buttonsFollowState is set, which happens when the user moves to another tag
        // or opens the report page.
        for (QPushButton* b : {BtnFinish, BtnSend, BtnResult}) {
            b->setEnabled(false);
            bar->addWidget(b);
        }
        l->addLayout(bar);
        connect(CbDifKind, &QComboBox::activated, this, &TFOZStockTaking::refreshReport);
        connect(CbValue, &QComboBox::activated, this, &TFOZStockTaking::refreshReport);
        connect(EdRepSearch, &QLineEdit::textChanged, this,
                [this](const QString& text) { MRep->setContainsFilter(u"K_Name1"_s, text.trimmed()); });
        connect(BtnFinish, &QPushButton::clicked, this, &TFOZStockTaking::FinishCountClick);
        connect(BtnSend, &QPushButton::clicked, this, &TFOZStockTaking::SendToCentreClick);
        connect(BtnResult, &QPushButton::clicked, this, &TFOZStockTaking::AskResultClick);
    }
    Pages->addWidget(Tb_Rep);

    // The side panel.
    auto* side = new QVBoxLayout;
    LbTagCaption = new QLabel(this);
    LbTagCaption->setObjectName(u"LbTagCaption"_s);
    LbVerdict = new QLabel(this);
    LbVerdict->setObjectName(u"LbVerdict"_s);
    EdRemark = new QLineEdit(this);
    EdRemark->setReadOnly(true);
    side->addWidget(LbTagCaption);
    side->addWidget(new QLabel(u"شرح مرکز: "_s, this));
    side->addWidget(EdRemark);
    side->addWidget(LbVerdict);
    // Sits beside the pages and not inside one, so the codes that were not found stay in view
    // while the user changes pages. addNotFound shows it and clearNotFound hides it.
    NotFoundPanel = new QWidget(this);
    NotFoundPanel->setObjectName(u"NotFoundPanel"_s);
    {
        auto* l = new QVBoxLayout(NotFoundPanel);
        GridNotFound = new QTableWidget(0, 2, NotFoundPanel);
        GridNotFound->setObjectName(u"GridNotFound"_s);
        GridNotFound->setHorizontalHeaderLabels({u"رديف"_s, u"کد کالا"_s});
        GridNotFound->verticalHeader()->hide();
        l->addWidget(GridNotFound, 1);
        QPushButton* clear = stockButton(NotFoundPanel, u"حذف ليست"_s, u"BtnClearNotFound"_s);
        QPushButton* exportList =
            stockButton(NotFoundPanel, u"Excel استخراج به فايل"_s, u"BtnExportNotFound"_s);
        l->addWidget(clear);
        l->addWidget(exportList);
        connect(clear, &QPushButton::clicked, this, &TFOZStockTaking::clearNotFound);
        connect(exportList, &QPushButton::clicked, this, [this] {
            gridkit::exportGridInteractive(*GridNotFound, gridkit::GridExportFormat::Spreadsheet, kExportName,
                                           kStockTakingForm, this);
        });
    }
    NotFoundPanel->hide();
    side->addWidget(NotFoundPanel, 1);
    side->addStretch();
    outer->addLayout(side);

    // Enter through the filter boxes: the properties in order, then group, section, maker and the movement
    // box on the print page; group, section and maker on the count page. A hidden property or a section
    // without its group is passed over; an open list keeps Enter for itself.
    auto* enter = new EnterMoves(this, [this](QWidget* from) -> QWidget* {
        for (int i = 0; i < 3; ++i)
            if (from == CbPrintProp[i])
                return CbPrintProp[i + 1];
        if (from == CbPrintProp[3])
            return CbPrintGroup;
        if (from == CbPrintGroup)
            return CbPrintSection;
        if (from == CbPrintSection)
            return CbPrintMaker;
        if (from == CbPrintMaker)
            return ChkMoving;
        if (from == CbGroup)
            return CbSection;
        if (from == CbSection)
            return CbMaker;
        return nullptr;
    });
    enter->watch({CbPrintProp[0], CbPrintProp[1], CbPrintProp[2], CbPrintProp[3], CbPrintGroup,
                  CbPrintSection, CbPrintMaker, CbGroup, CbSection});

    // The signal belongs to the selection model that came with MTags. Giving GridTags another
    // model would create a new selection model and leave this connection behind on the old one, so
    // later refreshes must change the rows and not the model.
    connect(GridTags->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        m_buttonsFollowState = true;
        loadActiveTag();
    });
    Pages->setCurrentWidget(Tb_SetInventoryNumber);
    // refreshTags picks a row with signals blocked, so the handler above does not run and the tag
    // has to be loaded by the call that follows. Swapping the two would load from an empty grid.
    refreshTags();
    loadActiveTag();
}

// The print page's conditions: goods that moved, goods in stock, and the group, section and maker.
QString TFOZStockTaking::printConditions(engine::Params& p) const
{
    QString where;
    // EXISTS keeps one row per item: an item with twenty receipt rows still appears once, where a
    // join would repeat it twenty times. The rows must belong to the same warehouse as the stock
    // row; their date plays no part.
    if (ChkMoving->isChecked())
        where +=
            uR"sql( AND (EXISTS (SELECT 1 FROM D_Resid R WHERE R.A_Code = I.A_Code AND R.K_Code = I.K_Code)
            OR EXISTS (SELECT 1 FROM D_Havaleh H WHERE H.A_Code = I.A_Code AND H.K_Code = I.K_Code)))sql"_s;
    if (ChkPositive->isChecked())
        where += u" AND I.Mojodi > 0"_s;
    return where + groupSectionMaker(CbPrintGroup, CbPrintSection, CbPrintMaker, p);
}

QString TFOZStockTaking::lineSql() const
{
    // The text comes back with a %1 still open for extra conditions, so callers must run arg on it
    // even when they have none, and bind :St and :Which. The grid load, the report and the refresh
    // of a single line share it, which gives a replaced row the same columns as its neighbours.
    return server::stock::shownStockTakingLines(
        u"D.RowID, D.K_Code, "_s + displayCodeColumn() +
            uR"sql( AS K_userCode, K.K_Name1, D.RealMojodi, D.Count1, D.Difrrence, D.DifKind, D.K_Arzesh,
            D.DiffPrice, K.K_CodeFani, K.K_CodeUser, K.Barcode, K.Serial_flag, K.Exp_Flag, K.Color_Flag,
            K.Model_Flag, K.Point_Flag,
            CASE D.DifKind WHEN 'E' THEN 'اضافی' WHEN 'K' THEN 'کسری' ELSE '' END AS DifKindChar)sql"_s,
        u"%1 ORDER BY D.RowID"_s);
}

QString TFOZStockTaking::tagCaption() const
{
    // Before the first tag there is no number to show (0 would read as a tag's).
    const QString caption = u"تگ انبارگردانی شماره "_s;
    return Active_StockID == 0 ? caption : caption + QString::number(Active_StockNum);
}

void TFOZStockTaking::refreshTags()
{
    // The tag is kept by number, not by row. With tags 1000, 1001 and 1002, a kept 1001 selects
    // the second row, and 0 selects the last one, the highest number. Callers set Active_StockNum
    // to 0 beforehand when they want the last tag. A number that has disappeared also ends on the
    // last row.
    const int keep = Active_StockNum;
    MTags->setRows(yearRows(uR"sql(
        SELECT H.ST_ID, H.ST_Num, H.BeginDate, H.Stock_ACode, A.A_Name, H.Finished, H.FinishDate, H.FDate,
            H.SndToOz, H.GetResultDateAzCnt, H.CntResultKind, H.CntResultDesc, H.WareHouseman1, H.WareHouseman2,
            H.NuFactorMiss, H.NuFactorAdd, H.SumOfAdd, H.SumOfMissing, H.NuSanad,
            PDate(H.BeginDate) AS BDate, PDate(H.GetResultDateAzCnt) AS GetResultDate
        FROM H_StockTaking H LEFT JOIN AnbarId A ON A.A_Code = H.Stock_ACode ORDER BY H.ST_Num)sql"_s));
    GridTags->resizeColumnsToContents();
    // Keeps the row change from running loadActiveTag in the middle of a refresh. The price is
    // that the Active_ fields may lag behind the grid, so callers that need them fresh call
    // loadActiveTag next.
    const QSignalBlocker block(GridTags->selectionModel());
    const int row = keep ? MTags->findRow(u"ST_Num"_s, keep) : -1;
    if (row >= 0)
        GridTags->setCurrentIndex(MTags->index(row, 0));
    else if (MTags->rowCount() > 0)
        GridTags->setCurrentIndex(MTags->index(MTags->rowCount() - 1, 0));
}

void TFOZStockTaking::setState(StockTackingState state)
{
    Actite_State = state;
    // Deleting and finishing a tag are both open to a count that is not yet finished, so they
    // share this test.
    const bool counting =
        state == StockTackingState::InCount || state == StockTackingState::FinishCountNotFix;
    BtnDelTag->setEnabled(counting);
    // The states exclude each other, so at most one of the three buttons is enabled: finish while
    // counting, send once finished, ask for the result once sent. Until the flag is set they keep
    // the state they had.
    if (m_buttonsFollowState) {
        BtnFinish->setEnabled(counting);
        BtnSend->setEnabled(state == StockTackingState::FixNotSendToCnt);
        BtnResult->setEnabled(state == StockTackingState::SendToCntNotAnswer);
    }
    // Reads Active_CntResultKind, so that field must be filled before the call. Anything other
    // than NA or AC, an empty value included, is shown as not yet examined.
    const QString kind = Active_CntResultKind.trimmed();
    LbVerdict->setText(u"نوع نتیجه : "_s + (kind == u"NA"_s   ? u"عدم تاییـد"_s
                                            : kind == u"AC"_s ? u"تایید شـده"_s
                                                              : u"بررسی نشده"_s));
}

void TFOZStockTaking::loadActiveTag()
{
    // Locks the delete button, and the step buttons when they follow the state, while the fields
    // are being replaced. The real state is set further down, after Active_CntResultKind holds the
    // new tag's value, because setState also writes the verdict.
    setState(StockTackingState::FullFinish);
    const int row = gridRow(GridTags);
    // Without a current row each field reads as an invalid QVariant, so the numbers become 0 and
    // the texts empty. Those are the values other methods test for no tag: Active_StockID == 0 or
    // an empty Active_ACode.
    const auto v = [&](const char* f) { return row < 0 ? QVariant() : MTags->value(row, QLatin1String(f)); };
    Active_StockID = v("ST_ID").toLongLong();
    Active_StockNum = v("ST_Num").toInt();
    Active_ACode = v("Stock_ACode").toString().trimmed();
    Active_AName = v("A_Name").toString().trimmed();
    Active_CntResultKind = v("CntResultKind").toString();
    Active_CntResultDesc = v("CntResultDesc").toString();
    // Later tests override earlier ones, in the order a tag moves forward. Finished = 1 alone
    // gives FixNotSendToCnt, SndToOz = 1 lifts it to SendToCntNotAnswer, and an answer date lifts
    // it to FullFinish. With no tag the result is FinishCountNotFix, so delete stays enabled and
    // DeleteTagClick answers that case itself.
    StockTackingState state = v("Finished").toInt() != 0 ? StockTackingState::FixNotSendToCnt
                                                         : StockTackingState::FinishCountNotFix;
    if (v("SndToOz").toInt() != 0)
        state = StockTackingState::SendToCntNotAnswer;
    if (!v("GetResultDateAzCnt").isNull())
        state = StockTackingState::FullFinish;
    setState(state);
    EdRemark->setText(Active_CntResultDesc);
    LbTagCaption->setText(tagCaption());
    // The eight values go into a single arg call, which fills the markers in one pass. With
    // chained calls a name containing something like %3 would be taken for a marker.
    LbTagDetails->setText(
        row < 0
            ? QString()
            : u"شمارشگر اول: %1   شمارشگر دوم: %2\nشماره فاکتور کسري: %3   شماره فاکتور اضافي: %4\n"
              u"جمع اضافي: %5   جمع کسري: %6   شماره سند: %7   تاريخ نتيجه: %8"_s.arg(
                  v("WareHouseman1").toString(), v("WareHouseman2").toString(), v("NuFactorMiss").toString(),
                  v("NuFactorAdd").toString(), Currency::groupedFromRaw(v("SumOfAdd").toLongLong()),
                  Currency::groupedFromRaw(v("SumOfMissing").toLongLong()), v("NuSanad").toString(),
                  v("GetResultDate").toString()));
    // Both lists read the warehouse and tag fields set above, so they must be refreshed after them
    // or they would show the previous tag's goods.
    refreshPrintList();
    refreshLines();
    const bool finished = v("Finished").toInt() != 0;
    // The strip's enabled state is more than looks: EditCountClick tests it, so disabling it here
    // also stops F4 and a double click from changing a finished count.
    for (QWidget* w : std::initializer_list<QWidget*>{ChkPrinted, BtnRefreshStock, BtnFillSystem, BtnFillZero,
                                                      LineFilterPanel, LbEditStrip})
        w->setEnabled(!finished);
    // A closed count takes no more counts: the entry panel goes with the box that shows it.
    if (finished)
        ChkPrinted->setChecked(false);
}

void TFOZStockTaking::loadFilterBoxes(QComboBox* group, QComboBox* section, QComboBox* maker)
{
    // Signals are blocked because clear and addItem change the current index, which would
    // otherwise run the filter handlers in the middle of filling. The blank first entry becomes
    // current, so a refill also drops the earlier choice. Codes are trimmed because they are later
    // compared for equality in SQL.
    const auto fill = [](QComboBox* box, const engine::ResultSet& rows) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(QString(), QString());
        for (const engine::Row& r : rows.rows)
            box->addItem(r.value(1).toString(), r.value(0).toString().trimmed());
    };
    fill(group, yearRows(u"SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code"_s));
    fill(section, yearRows(u"SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 ORDER BY GI_Code"_s));
    fill(maker, yearRows(u"SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY M_Code"_s));
    // The group has just gone back to blank without a signal, so its handler did not run and the
    // section has to be locked here.
    section->setEnabled(false);
}

void TFOZStockTaking::refreshPrintList()
{
    if (Active_ACode.isEmpty()) {
        MPrint->clear();
        return;
    }
    QString where;
    engine::Params p{{u"A"_s, Active_ACode}, {u"Which"_s, tagWhichCode()}, {u"User"_s, CurrentUserCode}};
    where += printConditions(p);
    // isVisibleTo asks whether the box would show if its page did. isVisible would be false
    // whenever another page is in front, and loadActiveTag refreshes this list while the tags page
    // is open. For i = 1 the condition becomes K.K_PropID2 = :P2.
    for (int i = 0; i < 4; ++i)
        if (CbPrintProp[i]->isVisibleTo(Tb_PrintList) && CbPrintProp[i]->currentIndex() > 0) {
            where += u" AND K.K_PropID%1 = :P%1"_s.arg(i + 1);
            p.insert(u"P%1"_s.arg(i + 1), CbPrintProp[i]->currentData());
        }
    // A user whose Vi_Kala is ALL or null sees every item of the warehouse; otherwise it is a
    // comma list. Commas are put around both sides so that part of a code cannot match: '12,45'
    // becomes ',12,45,', which contains ',12,' but not ',4,'. The % signs of LIKE are not followed
    // by a digit, so arg leaves them alone.
    MPrint->setRows(yearRows(uR"sql(
        SELECT K.K_Code, %1 AS K_UserCode, K.Barcode, K.K_CodeFani, K.K_CodeUser, K.K_Name1, I.Mojodi,
            K.K_PropID1, K.K_PropID2, K.K_PropID3, K.K_PropID4
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code AND K.Active = 1
        WHERE I.A_Code = :A %2
          AND (COALESCE((SELECT U.Vi_Kala FROM Users U WHERE CAST(U.User_code AS TEXT) = :User), 'ALL') = 'ALL'
               OR ',' || (SELECT U.Vi_Kala FROM Users U WHERE CAST(U.User_code AS TEXT) = :User) || ','
                  LIKE '%,' || K.K_Code || ',%')
        ORDER BY K.K_Code)sql"_s.arg(displayCodeColumn(), where),
                             p));
}

void TFOZStockTaking::refreshLines()
{
    if (Active_StockID == 0) {
        MLines->clear();
        return;
    }
    QString where;
    engine::Params p{{u"St"_s, Active_StockID}, {u"Which"_s, tagWhichCode()}};
    where += groupSectionMaker(CbGroup, CbSection, CbMaker, p);
    // The row is remembered by position, not by item. After a changed filter the same position may
    // hold another item, and when the list has become shorter no row is restored.
    const int keep = gridRow(GridLines);
    MLines->setRows(yearRows(lineSql().arg(where), p));
    MLines->setContainsFilter(u"K_Name1"_s, EdLineSearch->text().trimmed());
    if (keep >= 0 && keep < MLines->rowCount())
        GridLines->setCurrentIndex(MLines->index(keep, 0));
}

void TFOZStockTaking::showTagsPage()
{
    Pages->setCurrentWidget(Tb_SetInventoryNumber);
}

void TFOZStockTaking::showPrintPage()
{
    Pages->setCurrentWidget(Tb_PrintList);
    LbPrintTag->setText(tagCaption() + u"   انبار: "_s + Active_AName);
    // Refilling puts group, section and maker back to blank, so it must come before the list is
    // read; the list then matches what the boxes show. The two check boxes and the properties keep
    // their state.
    loadFilterBoxes(CbPrintGroup, CbPrintSection, CbPrintMaker);
    refreshPrintList();
    gridkit::restoreGridLayout(*GridPrint, kStockTakingForm, u"GridPrint"_s);
}

void TFOZStockTaking::showCountPage()
{
    Pages->setCurrentWidget(Tb_SaveTacking);
    loadFilterBoxes(CbGroup, CbSection, CbMaker);
    refreshLines();
    gridkit::restoreGridLayout(*GridLines, kStockTakingForm, u"GridLines"_s);
}

void TFOZStockTaking::showReportPage()
{
    Pages->setCurrentWidget(Tb_Rep);
    refreshReport();
    // Set before loadActiveTag, since setState looks at it to decide whether the three step
    // buttons follow the tag. The tags are read again first, so the buttons reflect what the
    // database holds now and not what it held when the form opened.
    m_buttonsFollowState = true;
    refreshTags();
    loadActiveTag();
    gridkit::restoreGridLayout(*GridRep, kStockTakingForm, u"GridRep"_s);
}

void TFOZStockTaking::refreshReport()
{
    if (Active_StockID == 0) {
        MRep->clear();
        return;
    }
    QString where;
    if (CbDifKind->currentIndex() == 1)
        where += u" AND D.DifKind = 'K'"_s;
    else if (CbDifKind->currentIndex() == 2)
        where += u" AND D.DifKind = 'E'"_s;
    // A null value counts as zero, so lines that have not been valued yet appear together with
    // those valued at 0.
    if (CbValue->currentIndex() == 1)
        where += u" AND COALESCE(D.DiffPrice, 0) = 0"_s;
    MRep->setRows(yearRows(lineSql().arg(where), {{u"St"_s, Active_StockID}, {u"Which"_s, tagWhichCode()}}));
    MRep->setContainsFilter(u"K_Name1"_s, EdRepSearch->text().trimmed());
}

// Run before a tag is created and again before a count is sent. It shows one message at most: an
// open shift is reported first, and unsent shifts are looked at only when none is open.
bool TFOZStockTaking::tillsAllowCount()
{
    if (yearRows(u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 0 AND WithSaveSanadForosh = 0"_s)
            .rows.value(0)
            .value(0)
            .toLongLong() > 0) {
        ShowInfoMessage(kOpenShiftText);
        return false;
    }
    if (yearRows(u"SELECT COUNT(*) FROM Pos_ShiftD WHERE SToCnt = 0"_s).rows.value(0).value(0).toLongLong() >
        0) {
        ShowInfoMessage(kUnsentShiftText);
        return false;
    }
    return true;
}

void TFOZStockTaking::NewTagClick()
{
    // F2 calls this method directly, past the button, so the button's state has to be tested here
    // as well.
    if (!BtnNewTag->isEnabled())
        return;
    // One count at a time: a tag without a FinishDate blocks a new one. The check comes before the
    // dialog so the user does not fill it in for nothing, and the procedure can still answer
    // StockTagOpenExists afterwards.
    if (yearRows(u"SELECT COUNT(*) FROM H_StockTaking WHERE FinishDate IS NULL"_s)
            .rows.value(0)
            .value(0)
            .toLongLong() > 0) {
        ShowInfoMessage(kOpenTagText);
        return;
    }
    if (!tillsAllowCount())
        return;
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"ايجاد تگ انبارگرداني"_s);
    // The page lives inside the share form, so this reference is good only as long as form exists.
    // Its boxes are still read after showModal returns, which works because form lives until the
    // end of the method.
    Tb_StockTacking& page = form.selectPage<Tb_StockTacking>();
    // MAX over an empty table is null, and null + 1 stays null, so the first tag is offered 1000;
    // after 1004 the offer is 1005. It is only a proposal: the number is read back from the page,
    // and one already taken is answered with StockTagNumberUsed.
    const qint64 proposed = yearRows(u"SELECT COALESCE(MAX(ST_Num) + 1, 1000) FROM H_StockTaking"_s)
                                .rows.value(0)
                                .value(0)
                                .toLongLong();
    page.Cx_StockNum->setText(QString::number(proposed));
    const bool ok = form.showModal() == MrShareAccept;
    refreshTags();
    if (!ok)
        return;
    const QDateTime begin = SolarStrToDate(page.CX_StockDate->dateText());
    const auto outcome = callStockTaking(u"New_StockTacking;1"_s,
                                         {{u"ST_Num"_s, page.stockNumber()},
                                          {u"BeginDate"_s, begin.toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                                          {u"Stock_ACode"_s, page.warehouseCode().trimmed()},
                                          {u"WareHouseman1"_s, page.Cx_WareHouseman1->text().trimmed()},
                                          {u"WareHouseman2"_s, page.Cx_WareHouseman2->text().trimmed()},
                                          {u"VisibilityUSer"_s, CurrentUserCode}},
                                         DbInsertErrorText());
    if (!outcome)
        return;
    switch (outcome->returnValue()) {
    case StockTagCreated:
        // Forgetting the old number makes refreshTags choose the last row, where the highest
        // number stands, instead of returning to the previous tag.
        Active_StockNum = 0;
        refreshTags();
        ShowInfoMessage(
            u"تگ انبار گرداني جديد به درستي ايجاد شد\r\nبخاطر داشته باشيد تا پايان انبار گرداني نبايد "
            u"از عمليات خريد و فروش و ساير\r\nعمليات مرتبط با کالا استفاده نماييد"_s);
        recordActivity(1, kTagActivity, page.stockNumber());
        if (MTags->rowCount() > 0)
            GridTags->setCurrentIndex(MTags->index(MTags->rowCount() - 1, 0));
        // refreshTags has already made the last row current with signals blocked, so selecting it
        // again changes nothing and sends no signal. The new tag is therefore loaded by hand.
        loadActiveTag();
        break;
    case StockTagNumberUsed:
        ShowInfoMessage(u"شماره انبارگرداني وارد شده قبلا استفاده شده است."_s);
        break;
    case StockTagOpenExists:
        ShowInfoMessage(kOpenTagText);
        break;
    // A till may have sold since the form's own look at the shifts.
    case StockTagOpenShift:
        ShowInfoMessage(kOpenShiftText);
        break;
    case StockTagUnsentShift:
        ShowInfoMessage(kUnsentShiftText);
        break;
    case StockTagBadInput:
        ShowInfoMessage(u"Error -1525"_s);
        break;
    default:
        break;
    }
}

void TFOZStockTaking::DeleteTagClick()
{
    if (!BtnDelTag->isEnabled())
        return;
    if (Active_StockID == 0) {
        ShowInfoMessage(
            u"امکان حذف تگ انبار گرداني فقط براي انبارگرداني هاي نيمه تمام وجود دارد\r\nدر سيستم شما "
            u"تگ انبارگرداني نيمه تمام براي حذف کردن وجود ندارد"_s);
        return;
    }
    // The question that follows is about the row the user sees, while the call uses the Active_
    // fields. If the two have drifted apart the deletion stops here.
    const int row = gridRow(GridTags);
    if (row < 0 || MTags->value(row, u"ST_ID"_s).toLongLong() != Active_StockID) {
        ShowInfoMessage(u"شماره انبارگرداني مورد نظر در سيستم وجود ندارد."_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف تگ انبارگرداني هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Copied because Active_StockNum is set to 0 on success and then filled with another tag's
    // number, while the activity entry must still name the deleted one.
    const int number = Active_StockNum;
    const auto outcome =
        callStockTaking(u"Del_StockTaking;1"_s, {{u"ST_Num"_s, number}}, DbInsertErrorText());
    if (!outcome)
        return;
    // The procedure has the last word. The delete button reflects the last time the tag was
    // loaded, and the tag may have moved on since, so the settled and sent cases are answered here
    // too.
    switch (outcome->returnValue()) {
    case StockTagDeleted:
        Active_StockNum = 0;
        refreshTags();
        loadActiveTag();
        ShowInfoMessage(u"تگ انبار گرداني جديد به درستي حذف شد"_s);
        showTagsPage();
        recordActivity(3, kTagActivity, number);
        break;
    case StockTagNotFound:
        ShowInfoMessage(u"شماره انبارگرداني مورد نظر صحيح نمي باشد.."_s);
        break;
    case StockTagSettled:
        ShowInfoMessage(u"این انبارگردانی به تایید نهایی رسیده است."_s);
        break;
    case StockTagSurplusIssued:
        ShowInfoMessage(u"براي انبارگرداني مورد نظر فاکتور اضافي کالا صادر شده است."_s);
        break;
    case StockTagSentToCentre:
        ShowInfoMessage(
            u"اطلاعات انبار گردانی مورد نظر جهت مرکز ارسال شده است ، شما نمی توانید آن را حذف نمایید"_s);
        break;
    default:
        break;
    }
}

// Reads the goods again with the conditions now set in the boxes instead of printing the rows of
// the grid, so a box changed after the last filter already counts.
void TFOZStockTaking::PrintListClick()
{
    if (Active_ACode.isEmpty()) {
        ShowInfoMessage(u"تگ انبارگرداني جديدي وجود ندارد"_s);
        return;
    }
    QString where;
    engine::Params p{{u"A"_s, Active_ACode}, {u"Which"_s, tagWhichCode()}};
    where += printConditions(p);
    report::TemplatePrintJob job;
    job.baseReport = u"Rep_KalasForStockTaking"_s;
    job.dataSets.push_back({u"Kala"_s,
                            yearRows(uR"sql(
        SELECT %1 AS K_UserCode, K.Barcode, K.K_CodeFani, K.K_CodeUser, K.K_Name1, I.Mojodi
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code AND K.Active = 1
        WHERE I.A_Code = :A %2 ORDER BY K.K_Code)sql"_s.arg(displayCodeColumn(), where),
                                     p),
                            {}});
    job.objectTexts.insert(u"AName"_s, Active_AName);
    report::PrintWithTemplate(job);
}

// Clearing EdKCode is the step that matters most: ConfirmCountClick takes its item from there, and
// a code left behind could receive the next count. The two count boxes are not touched here.
void TFOZStockTaking::emptyEntry()
{
    EdBarcode->clear();
    EdKCode->clear();
    EdKName->clear();
    EdStock->setText(u"0"_s);
}

// Opens no dialog, so a run of scans or workbook rows is not held up by one bad line. The running
// total replaces the window title, so after the third refusal it reads 3, and the text itself goes
// to the log.
void TFOZStockTaking::refuseCountLine(const QString& message, const QString& text)
{
    ++ErrorCountOnPDT;
    setWindowTitle(QString::number(ErrorCountOnPDT));
    LogFormError(kCountLog, message + u" "_s + text);
    emptyEntry();
    EdBarcode->setFocus();
}

void TFOZStockTaking::addNotFound(const QString& code)
{
    // The number shown is taken from the rows already there: the first code gets 1, and numbering
    // starts over after clearNotFound. The table owns the items passed to setItem.
    const int row = GridNotFound->rowCount();
    GridNotFound->insertRow(row);
    GridNotFound->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    GridNotFound->setItem(row, 1, new QTableWidgetItem(code));
    NotFoundPanel->show();
}

void TFOZStockTaking::clearNotFound()
{
    GridNotFound->setRowCount(0);
    NotFoundPanel->hide();
}

void TFOZStockTaking::BarcodeEnter()
{
    // Cleared first so that a typed code is not treated like the scan before it, which would
    // silence its messages.
    ReadFromBarcodeReader = false;
    const QString text = EdBarcode->text().trimmed();
    const CountLine line = CheckCountLine(text, ChkPdt->isChecked());
    if (!line.refusal.isEmpty()) {
        refuseCountLine(line.refusal, text);
        return;
    }
    // A line that carries its own quantity needs no typing. The flag makes the rest of this method
    // confirm at once, and tells saveCount and ConfirmCountClick to keep some messages back.
    ReadFromBarcodeReader = line.withQty;
    QString kCode;
    if (!LookUpKalaCode(Active_ACode, line.code, kCode)) {
        PlayTone(3300, 50);
        // During a batch the unknown code goes to the side list and work goes on; a typed code
        // gets a message instead. The list keeps the full text of a workbook row, but only the
        // code part of a reader line, without its quantity.
        if (ReadFromBarcodeReader || ReadFromExcel) {
            addNotFound(ReadFromExcel ? text : line.code);
            EdBarcode->clear();
            return;
        }
        ShowInfoMessage(kNotFoundText);
        emptyEntry();
        EdBarcode->setFocus();
        return;
    }
    // The item exists, but it must also be among the lines loaded for this tag, which the group,
    // section and maker boxes may have narrowed. Otherwise there is no line to take the count.
    const int row = MLines->findRow(u"K_Code"_s, kCode);
    if (row < 0) {
        if (!ReadFromBarcodeReader && !ReadFromExcel)
            ShowInfoMessage(kNotFoundText);
        EdBarcode->clear();
        EdBarcode->setFocus();
        return;
    }
    EdKCode->setText(kCode);
    // Has to come before a value is set, because the spin box rounds to its decimals: 2.75 put
    // into a box without decimals becomes 3. Items with Point_Flag take three decimals, others
    // whole numbers.
    const int decimals = MLines->value(row, u"Point_Flag"_s).toInt() != 0 ? 3 : 0;
    EdCount->setDecimals(decimals);
    EdCountRepeat->setDecimals(decimals);
    if (!ReadFromBarcodeReader) {
        EdKName->setText(MLines->value(row, u"K_Name1"_s).toString());
        EdStock->setText(QString::number(MLines->value(row, u"RealMojodi"_s).toDouble()));
    }
    // The quantity goes into both boxes so that the comparison in ConfirmCountClick passes. That
    // method also empties the entry and returns the focus to the barcode box for the next scan.
    if (ReadFromBarcodeReader) {
        EdCount->setValue(line.qty);
        EdCountRepeat->setValue(line.qty);
        ConfirmCountClick();
        return;
    }
    EdCount->setFocus();
    // The count typed replaces the box's 0 rather than landing beside it.
    EdCount->selectAll();
}

// True means stored; in the other cases the reason has been shown, except that an unlisted answer
// stays silent for a reader line. With add set the count is sent as an addition to the stored one,
// otherwise as its replacement.
bool TFOZStockTaking::saveCount(const QString& kCode, double count, bool add)
{
    const auto outcome = callStockTaking(
        u"Set_StockTakingCount;1"_s,
        {{u"ST_ID"_s, Active_StockID}, {u"K_Code"_s, kCode}, {u"Count1"_s, count}, {u"AddToCount"_s, add}});
    if (!outcome)
        return false;
    switch (outcome->returnValue()) {
    case StockCountSaved:
        return true;
    case StockCountClosed:
        ShowInfoMessage(u"شمارش اين انبارگرداني پايان يافته است و مقادير شمارش شده آن تغيير نمي کند."_s);
        return false;
    case StockCountBadValue:
        ShowInfoMessage(u"تعداد شمارش نمي تواند منفي باشد."_s);
        return false;
    default:
        if (!ReadFromBarcodeReader)
            ShowInfoMessage(kNotFoundText + u"."_s);
        return false;
    }
}

// The saved line refreshed in place, then the variant counts of a tracked item.
void TFOZStockTaking::afterCountSaved(const QString& kCode, double count)
{
    // The stored total is read back instead of using the number entered, because the two differ
    // when adding: 3 added to a stored 4 must show 7. The difference columns come back with the
    // same row.
    Q_UNUSED(count);
    const int row = MLines->findRow(u"K_Code"_s, kCode);
    const engine::ResultSet fresh =
        yearRows(lineSql().arg(u" AND D.K_Code = :K"_s),
                 {{u"St"_s, Active_StockID}, {u"Which"_s, tagWhichCode()}, {u"K"_s, kCode}});
    // The row must be replaced before the variant counts open, since openVariantCounts takes the
    // requested amount from its Count1.
    if (row >= 0 && !fresh.rows.isEmpty())
        MLines->replaceRow(row, fresh.rows.first());
    if (row >= 0) {
        GridLines->setCurrentIndex(MLines->index(row, 0));
        openVariantCounts(row);
    }
}

void TFOZStockTaking::openVariantCounts(int row)
{
    const bool serial = MLines->value(row, u"Serial_flag"_s).toInt() != 0;
    const bool exp = MLines->value(row, u"Exp_Flag"_s).toInt() != 0;
    const bool model = MLines->value(row, u"Model_Flag"_s).toInt() != 0;
    if (!serial && !exp && !model)
        return;
    LinePickRequest r;
    r.header = Active_StockID;
    r.lineRowId = MLines->value(row, u"RowID"_s).toDouble();
    r.anbarCode = Active_ACode;
    r.anbarName = Active_AName;
    r.kalaCode = MLines->value(row, u"K_Code"_s).toString();
    r.kalaName = MLines->value(row, u"K_Name1"_s).toString();
    // Takes the line's stored total, not the last amount entered, so the variants are compared
    // with the whole count. Close_StockTaking later refuses a tag whose variant counts differ from
    // it.
    r.requested = MLines->value(row, u"Count1"_s).toDouble();
    r.decimals = MLines->value(row, u"Point_Flag"_s).toInt() != 0 ? 3 : 0;
    r.owner = this;
    // Separate tests instead of a chain, because an item may carry more than one flag. One with
    // both serial and batch opens two pickers in turn, each with the same request and another
    // kind.
    if (serial) {
        r.kind = LinePickerKind::SerialCounts;
        PickLineVariants(r);
    }
    if (exp) {
        r.kind = LinePickerKind::BatchCounts;
        PickLineVariants(r);
    }
    if (model) {
        r.kind = LinePickerKind::ModelCounts;
        PickLineVariants(r);
    }
}

void TFOZStockTaking::ConfirmCountClick()
{
    // The item comes from the read-only code box, which BarcodeEnter fills. A barcode typed
    // without Enter has not been looked up yet, so the box is empty and the user is sent back to
    // the barcode.
    const QString kCode = EdKCode->text().trimmed();
    if (kCode.isEmpty()) {
        ShowInfoAndFocus(kEnterItemText, EdBarcode);
        return;
    }
    if (EdCount->value() < 0) {
        ShowInfoAndFocus(u"تعداد شمارش نمي تواند منفي باشد."_s, EdCount);
        return;
    }
    // Typing the count twice catches slips such as 12 against 21. Exact comparison works here
    // because both boxes have the same decimals and round the same input alike.
    if (EdCount->value() != EdCountRepeat->value()) {
        ShowInfoAndFocus(u"تعداد شمارش و تکرار آن يکسان نيست."_s, EdCount);
        return;
    }
    // The lines may have been filtered anew since the code was looked up, so its presence is
    // tested again before saving.
    if (MLines->findRow(u"K_Code"_s, kCode) < 0) {
        if (!ReadFromBarcodeReader)
            ShowInfoMessage(kNotFoundText + u"."_s);
    } else if (saveCount(kCode, EdCount->value(), RbAdd->isChecked())) {
        afterCountSaved(kCode, EdCount->value());
        if (!ReadFromBarcodeReader && !ReadFromExcel)
            ShowInfoMessage(kSavedText);
    }
    // The entry is emptied whether or not the save succeeded, so a following scan cannot mix with
    // this one. A refused count has to be entered again from its barcode.
    emptyEntry();
    EdCount->setValue(0);
    EdCountRepeat->setValue(0);
    EdBarcode->setFocus();
}

void TFOZStockTaking::EditCountClick()
{
    const int row = gridRow(GridLines);
    // The strip is disabled for a finished count, and its enabled state is the gate for all ways
    // in: F4, a double click and a press on the strip. It still answers correctly while the strip
    // is hidden.
    if (row < 0 || !LbEditStrip->isEnabled())
        return;
    const QString name = MLines->value(row, u"K_Name1"_s).toString();
    const int decimals = MLines->value(row, u"Point_Flag"_s).toInt() != 0 ? 3 : 0;
    double value = MLines->value(row, u"Count1"_s).toDouble();
    if (!InputRealBox(font(), u"تعيين تعداد شمارش کالاي "_s + name,
                      u"تعداد شمارش کالا را وارد نمائيد:\r\n\r\nنام کالا : "_s + name, value, decimals, 0,
                      std::numeric_limits<double>::max(), value))
        return;
    const QString kCode = MLines->value(row, u"K_Code"_s).toString();
    // Passes false for add whatever the radio buttons say, since the user edits the total itself:
    // 5 typed over an 8 is stored as 5, not 13.
    if (!saveCount(kCode, value, false))
        return;
    afterCountSaved(kCode, value);
    ShowInfoMessage(kSavedText);
}

void TFOZStockTaking::ReadWorkbookClick()
{
    QFileDialog dialog(this, QString(), QString(), u"Excel files (*.xls *.xlsx)"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ReadWorkbook(dialog.selectedFiles().constFirst());
}

void TFOZStockTaking::ReadWorkbook(const QString& path)
{
    const QString failed = u"خطا در خواندن داده های فایل excel و انتقال به نرم افزار.\r\n"_s;
    const WorkbookRead read = readWorkbook(path);
    if (!read.ok()) {
        ShowInfoMessage(failed + read.error);
        return;
    }
    const WorkbookSheet& sheet = *read.sheet;
    // From the last row up to row 1; a row without a quantity is passed over. The rows go to the server in
    // one call (a workbook may hold a whole warehouse); the rows of tracked items come back and are entered
    // one by one, each opening its variant counts.
    engine::ResultSet counts{{u"Code"_s, u"Qty"_s}, {}};
    for (int row = sheet.rowCount(); row >= 1; --row) {
        const QString qty = sheet.cell(row, 2).trimmed();
        if (qty.isEmpty())
            continue;
        const QString text = sheet.cell(row, 1).trimmed();
        const CountLine line = CheckCountLine(text, ChkPdt->isChecked());
        if (!line.refusal.isEmpty()) {
            refuseCountLine(line.refusal, text);
            continue;
        }
        bool ok = false;
        // A quantity inside the code text wins over column 2. Text in column 2 that is not a
        // number, such as abc, is sent as -1, a value a count cannot have, so the row is refused
        // instead of being stored as 0.
        const double value = line.withQty ? line.qty : qty.toDouble(&ok);
        counts.rows.push_back({line.code, line.withQty || ok ? value : -1.0});
    }
    // Has to be cleared on each way out below. Left set, it would keep messages back for codes
    // typed later and send unknown ones to the side list.
    ReadFromExcel = true;
    const auto outcome = callStockTaking(u"Set_StockTakingCounts;1"_s,
                                         {{u"ST_ID"_s, Active_StockID},
                                          {u"AddToCount"_s, RbAdd->isChecked()},
                                          {u"Counts"_s, QVariant::fromValue(counts)}},
                                         failed);
    if (!outcome || outcome->returnValue() != StockCountSaved) {
        ReadFromExcel = false;
        if (outcome)
            ShowInfoMessage(u"شمارش اين انبارگرداني پايان يافته است و مقادير شمارش شده آن تغيير نمي کند."_s);
        return;
    }
    // The answers are told apart by position: 0 holds the codes not found, 1 the tracked items
    // still to be entered with their quantities, 2 the refused quantities. value() gives an empty
    // set for a missing position, so its loop simply does not run.
    const QVector<engine::ResultSet>& answers = outcome->result.resultSets;
    for (const engine::Row& r : answers.value(0).rows) {
        PlayTone(3300, 50);
        addNotFound(r.value(0).toString());
        ShowInfoAndFocus(kEnterItemText, EdBarcode);
    }
    for (int i = 0; i < answers.value(2).rowCount(); ++i)
        ShowInfoMessage(u"تعداد شمارش نمي تواند منفي باشد."_s);
    // Shows what the batch call stored, and must come before the loop below, because BarcodeEnter
    // looks for its items among the loaded lines.
    refreshLines();
    for (const engine::Row& r : answers.value(1).rows) {
        // The order counts: BarcodeEnter finds the item and sets the decimals of the boxes, so the
        // quantity must go in after it or a fraction could be rounded away. Equal values in both
        // boxes then let ConfirmCountClick save the row and open its variant counts.
        EdBarcode->setText(r.value(0).toString());
        BarcodeEnter();
        EdCount->setValue(r.value(1).toDouble());
        EdCountRepeat->setValue(r.value(1).toDouble());
        ConfirmCountClick();
    }
    emptyEntry();
    ReadFromExcel = false;
    ShowInfoMessage(u"عملیات فراخوانی بدرستی انجام شد."_s);
}

void TFOZStockTaking::RefreshStockClick()
{
    if (AskMessage(
            u"با انجام اين عمل مقادير موجودي کالا به موجودي فعلي کالاها در سيستم بروز مي شود\r\nممکن است "
            u"مقادير شمارش شده شما ارزش صحيح نداشته باشد لذا آنها را چک نماييد"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome = callStockTaking(u"Refresh_StockTaking;1"_s, {{u"ST_ID"_s, Active_StockID}});
    // The procedure reports success with the same value as a saved count. With another answer the
    // grids stay as they are and no activity is logged.
    if (!outcome || outcome->returnValue() != StockCountSaved)
        return;
    refreshLines();
    refreshTags();
    ShowInfoMessage(u"لطفاً مقادير شمارش شده خود را مجدداً بررسي نماييد."_s);
    recordActivity(2, u"بروزرسانی موجودی کالاها در تگ"_s, Active_StockNum);
}

bool TFOZStockTaking::fillUncounted(int kind)
{
    // FillKind 1 stands for the stock in the tag and 0 for zero. The search text and the group,
    // section and maker of the page go along with the call, so what the user has narrowed the page
    // to is passed to the server as well.
    const auto outcome =
        callStockTaking(u"Fill_StockTakingUncounted;1"_s, {{u"ST_ID"_s, Active_StockID},
                                                           {u"FillKind"_s, kind},
                                                           {u"K_Name"_s, EdLineSearch->text().trimmed()},
                                                           {u"GI_Group"_s, CbGroup->currentData()},
                                                           {u"GI_Section"_s, CbSection->currentData()},
                                                           {u"M_Code"_s, CbMaker->currentData()}});
    // Read again even when the call failed, so the grid shows what the database now holds.
    refreshLines();
    return outcome && outcome->returnValue() == StockCountSaved;
}

void TFOZStockTaking::FillWithSystemClick()
{
    if (AskMessage(u"با انجام این عمل،برای کالاهایی که شمارش نشده اند موجودی فعلی در تگ انبارگردانی در نظر "
                   u"گرفته میشود\r اگر عملیات خرید و فروش یا انتقال کالا انجام داده اید.بهتر است قبل از این "
                   u"کار\rگزینه بروزرسانی موجودی در تگ انبارگردانی در همین فرم را اجرا نمایید.\rآیا مطمئن به "
                   u"این کار هستید؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (!fillUncounted(1))
        return;
    recordActivity(2, u"جایگزینی مقادیر سیستم برای کالاهای شمارش نشده"_s, Active_StockNum);
    ShowInfoMessage(u"عملیات جایگزینی مقادیر سیستم بجای کالای شمارش نشده به درستی انجام شد"_s);
}

void TFOZStockTaking::FillWithZeroClick()
{
    if (AskMessage(
            u"با انجام این عمل،برای کالاهایی که شمارش نشده اند، مقدار صفر در نظر گرفته میشود\rآیا مطمئن "
            u"به این کار هستید؟"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (fillUncounted(0))
        recordActivity(2, u"جایگزینی صفر برای کالاهای شمارش نشده"_s, Active_StockNum);
}

void TFOZStockTaking::FinishCountClick()
{
    // Needed as well as the test in keyPressEvent, because the valuing and closing below must not
    // start for a tag that is past counting.
    if (!BtnFinish->isEnabled())
        return;
    if (MRep->rowCount() == 0) {
        ShowInfoMessage(u"انبار گردانی شما دارای هیچ مقداری نمی باشد"_s);
        return;
    }
    // The identifier is looked up by number in the database instead of taking Active_StockID, so a
    // tag that has gone meanwhile ends the work here.
    const engine::ResultSet tag =
        yearRows(u"SELECT ST_ID FROM H_StockTaking WHERE ST_Num = :N"_s, {{u"N"_s, Active_StockNum}});
    if (tag.rows.isEmpty())
        return;
    const qint64 stId = tag.rows.first().value(0).toLongLong();
    // Must run before the checks that follow, since they look for differences whose DiffPrice is
    // null or 0, and this call works the values out.
    const auto valued = callStockTaking(u"CalcArzesh_DStocking;1"_s,
                                        {{u"StID"_s, stId}, {u"inDate"_s, QDateTime::currentDateTime()}},
                                        u"خطا در پروسه محاسبه ارزش ریالی کالاها"_s);
    if (!valued)
        return;
    if (valued->returnValue() != StockValued) {
        ShowInfoMessage(u"خطا در پروسه محاسبه ارزش ریالی کالاها"_s);
        return;
    }
    const QString unvaluedText =
        u"ارزش ریالی تعدادی از کالاها صفر میباشد و برای این کالاها نمی توان رسید و یا "
        u"حواله صادر نمود\r\nبا این شرایط شما نمی توانید انبارگزدانی خود را به پایان "
        u"برسانید"_s;
    // A difference without a value can be neither received nor issued, so a single one stops the
    // closing. The report is refreshed before the message, so the highlighted lines are already
    // there to look at.
    if (yearRows(u"SELECT COUNT(*) FROM D_StockTaking WHERE ST_ID = :S AND DifKind IN ('K', 'E') AND "
                 u"COALESCE(DiffPrice, 0) = 0"_s,
                 {{u"S"_s, stId}})
            .rows.value(0)
            .value(0)
            .toLongLong() > 0) {
        refreshReport();
        ShowInfoMessage(unvaluedText);
        return;
    }
    // Setting the index from code does not send activated, so the report has to be refreshed by
    // hand to list the lines again without the value condition.
    CbValue->setCurrentIndex(0);
    refreshReport();
    const QString uncountedText = u"تعداد شمارش بعضي از اقلام مشخص نشده است. امکان صدور وجود ندارد."_s;
    // Null means never counted, while a count of 0 is a real result and passes. That is why
    // filling the uncounted lines with zero is enough to get past this check.
    if (yearRows(u"SELECT COUNT(*) FROM D_StockTaking WHERE ST_ID = :S AND Count1 IS NULL"_s,
                 {{u"S"_s, stId}})
            .rows.value(0)
            .value(0)
            .toLongLong() > 0) {
        ShowInfoMessage(uncountedText);
        return;
    }
    if (AskMessage(
            u"در صورت تایید نهایی شما دیگر قادر به  تغییر مقادیر شمارش شده نیستید.\rآیا مایل به ادامه کار "
            u"هستید؟"_s,
            MsgWarning, MbYesNo) != MrYes)
        return;
    // The procedure repeats the uncounted and unvalued checks, since the counts can change while
    // the question stands open, and adds the comparison of variant counts. Only StockTagClosed
    // goes on to the reload below.
    const auto closed = callStockTaking(u"Close_StockTaking;1"_s, {{u"ST_Num"_s, Active_StockNum}});
    if (!closed)
        return;
    switch (closed->returnValue()) {
    case StockTagClosed:
        break;
    case StockCloseUncounted:
        ShowInfoMessage(uncountedText);
        return;
    case StockCloseUnvalued:
        ShowInfoMessage(unvaluedText);
        return;
    case StockCloseVariantsDiffer:
        ShowInfoMessage(
            u"مقادير شمارش شده مدل و رنگ، سري ساخت يا سريال کالاي %1 با تعداد شمارش آن برابر نيست.\r\n"
            u"لطفاً آن را اصلاح نماييد"_s.arg(closed->result.output(u"K_Code"_s).toString()));
        return;
    default:
        return;
    }
    refreshTags();
    loadActiveTag();
    recordActivity(2, u"ثبت پایان شمارش انبارگردانی"_s, Active_StockNum);
    if (AskMessage(
            u"ثبت پايان انبارگرداني بدرستي انجام شد.\r\nآیا می خواهید اطلاعات انبار گردانی شما هم اکنون به "
            u"مرکز منتقل گردد؟"_s,
            MsgConfirmation, MbYesNo) == MrYes)
        SendToCentreClick();
}

void TFOZStockTaking::SendToCentreClick()
{
    // Tested again although the tag was created under the same rule, because a shift may have been
    // opened since then.
    if (!tillsAllowCount())
        return;
    if (AskMessage(
            u"با ارسال مقادیر انبار گردانی جهت مرکز ، تا زمان تایید و یا رد انبارگردانی\r\n توسط مرکز ، شما "
            u"نمی توانید هیچ فاکتور خرید و یا فروشی ثبت نمایید و عملاً\r\n شما نمی توانید از نرم افزار "
            u"استفاده نمایید\r\n\r\n آیا مایل به ادامه عملیات و ارسال مقادیر انبار گردانی جهت مرکز می "
            u"باشید؟"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;
    refreshTags();
    bool available = false;
    const QVariant sent =
        CallFormOperation(u"SendStockTackingToCenter"_s, {Active_StockNum, QString()}, &available);
    // Without this test an operation that could not be called would look like a failed send. The
    // false answer below is reported only when the call took place.
    if (!available)
        return;
    // Nothing has been marked yet at this point, so the tag keeps its finished state and the user
    // can send it again later.
    if (!sent.toBool()) {
        ShowInfoMessage(
            u"در ارسال داده های انبار گردانی به مرکز خطایی رخ داده است.\r\nلطفاً پس از طی  چند دقیقه "
            u"مجدداً تلاش نمایید"_s);
        return;
    }
    // Marked only after a successful send. SndToOz = 1 is what loadActiveTag reads as
    // SendToCntNotAnswer, which turns the send button off and the result button on.
    yearExec(u"UPDATE H_StockTaking SET SndToOz = 1, SndToOzDate = :D WHERE ST_ID = :S"_s,
             {{u"D"_s, QDate::currentDate().toString(Qt::ISODate)}, {u"S"_s, Active_StockID}});
    // In this order, because loadActiveTag reads the grid's rows and not the database; without the
    // refresh it would still see SndToOz as 0.
    refreshTags();
    loadActiveTag();
    // The send has just told the user that buying and selling wait for the head office's verdict: saying
    // it a second time only repeats it.
    ShowInfoMessage(u"اطلاعات انبار گردانی به درستی برای مرکز ارسال شد."_s);
}

void TFOZStockTaking::AskResultClick()
{
    bool available = false;
    const QVariant answered = CallFormOperation(u"chkOzStockTackingResult"_s, {Active_StockNum}, &available);
    if (!available)
        return;
    if (!answered.toBool()) {
        ShowInfoMessage(
            u"در دریافت نتیجه انبار گردانی از مرکز خطایی رخ داده است.\r\nلطفاً پس از طی  چند دقیقه "
            u"مجدداً تلاش نمایید"_s);
        return;
    }
    // The answer itself is not used here beyond success. The reload picks up what the tag's row
    // now holds, and an answer date in it moves the state to FullFinish and fills the verdict and
    // the remark.
    refreshTags();
    loadActiveTag();
}

// Returning true keeps the key from the widget and from the form's own keyPressEvent. Widgets take
// part only when the constructor installed the filter on them.
bool TFOZStockTaking::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == LbEditStrip) {
        EditCountClick();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter carries the entry forward: from the barcode to the count, from there to its
    // repetition, and from there to saving, which returns to the barcode. A scanner that ends its
    // code with Enter starts the lookup by itself.
    if (watched == EdBarcode && enter) {
        BarcodeEnter();
        return true;
    }
    if (watched == EdCount && enter) {
        EdCountRepeat->setFocus();
        EdCountRepeat->selectAll();
        return true;
    }
    if (watched == EdCountRepeat && enter) {
        ConfirmCountClick();
        return true;
    }
    // Down works like Enter here, so the user can go from the search text straight into the
    // filtered rows.
    if (watched == EdLineSearch && (enter || key->key() == Qt::Key_Down)) {
        GridLines->setFocus();
        return true;
    }
    if (watched == EdRepSearch && (enter || key->key() == Qt::Key_Down)) {
        GridRep->setFocus();
        return true;
    }
    // An empty grid lets F4 pass on, since there would be no line to edit.
    if (watched == GridLines && key->key() == Qt::Key_F4 && MLines->rowCount() > 0) {
        EditCountClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFOZStockTaking::keyPressEvent(QKeyEvent* event)
{
    const QWidget* page = Pages->currentWidget();
    // Closing also schedules the form's deletion, so nothing else is done with it after this call.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The page is tested together with the key because F2 and F3 have two meanings: create and
    // delete on the tags page, finish and send on the report page. The button test for sending
    // matters, since SendToCentreClick does not look at the button itself. Unused keys go on to
    // the base class.
    if (page == Tb_SetInventoryNumber && event->key() == Qt::Key_F2)
        NewTagClick();
    else if (page == Tb_SetInventoryNumber && event->key() == Qt::Key_F3)
        DeleteTagClick();
    else if (page == Tb_PrintList && event->key() == Qt::Key_P && (event->modifiers() & Qt::ControlModifier))
        PrintListClick();
    else if (page == Tb_PrintList && event->key() == Qt::Key_F6)
        refreshPrintList();
    else if (page == Tb_Rep && event->key() == Qt::Key_F2 && BtnFinish->isEnabled())
        FinishCountClick();
    else if (page == Tb_Rep && event->key() == Qt::Key_F3 && BtnSend->isEnabled())
        SendToCentreClick();
    else
        QWidget::keyPressEvent(event);
}

// Hands over a factory and builds nothing yet. The form comes into being when the factory is
// called, with the given owner as parent, and deletes itself when closed.
void registerStockTakingForm()
{
    // The main form brings an open one to the front (one form of a name at a time).
    RegisterFormClass(u"TFOZStockTaking"_s,
                      [](QWidget* owner) -> QWidget* { return new TFOZStockTaking(owner); });
}

} // namespace stock
