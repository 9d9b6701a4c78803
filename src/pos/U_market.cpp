#include "U_market.h"

#include "PosGrids.h"
#include "UBasket_NE.h"
#include "UPos_NE.h"
#include "UPos_NE_CashP2P.h"
#include "U_WorkShift_NE.h"

#include "core/access/UAccess.h"
#include "core/base/SolarDate.h"
#include "core/base/UserNames.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/pos/PosLists.h"
#include "server/pos/PosProcedures.h"
#include "server/pos/PosSetupLists.h"
#include "server/pos/PosSetupProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

using posgrid::makeGrid;
using posgrid::openList;
using posgrid::reload;

const QString kMarketForm = u"FMarket"_s;
const QString kNothingToEdit = u"داده اي براي اصلاح وجود ندارد"_s;
const QString kNothingToDelete = u"داده اي براي حذف وجود ندارد"_s;
const QString kGone = u"داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"_s;
const QString kEdited = u"اصلاح با موفقيت انجام شد"_s;
const QString kDeleted = u"عمل حذف با موفقيت انجام شد"_s;
const QString kDeleteFailed = u"عمل حذف با مشكل مواجه شد"_s;
const QString kTurnOverlapText = u"بازه زماني وارد شده قبلا استفاده شده است"_s;
const QString kScheduleOverlapText = u"زمانبندي تعريف شده با زمانبندي ديگري تداخل تاريخي دارد"_s;

// What a refusal asks of the hub: nothing more, or the dialog again with the values entered.
enum class Retry { No, Again };

bool allowed(const AccessToAmaliat& right, TypeAmaliat action)
{
    if (right.contains(action))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

// Runs the call with the table and shows its text; answers whether the hub shows the dialog again.
Outcome<Retry> store(const QString& procedure, const engine::Params& params, const Refusals<Retry>& refusals,
                     const QString& success)
{
    const auto outcome = CallServer<Retry>({kMarketForm, procedure, params}, refusals);
    if (outcome.succeeded()) {
        if (!success.isEmpty())
            ShowInfoMessage(success);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    return outcome;
}

// The dialog until it is cancelled or its store asks for no second showing.
template <typename Store> void runUntilStored(TFPos_NE& dialog, Store storeOnce)
{
    while (ModalRunner::exec(dialog) == MrOk)
        if (storeOnce() != Retry::Again)
            return;
}

engine::Params stationParams(const TFPos_NE& d)
{
    engine::Params p{{u"Ch_Name"_s, d.E_ChName->text().trimmed()},
                     {u"Ch_Place"_s, d.E_ChPlace->text().trimmed()},
                     {u"Ch_Ip"_s, d.address()},
                     {u"Ch_Pcname"_s, d.E_PCName->text().trimmed()},
                     {u"Defult_A_Code"_s, d.anbarCode()},
                     {u"Defult_G_Code"_s, d.guyCode()}};
    const struct {
        const char* prefix;
        QCheckBox* tick;
        QComboBox* name;
        QLineEdit* qty;
        QLineEdit* file;
    } printers[] = {{"P1", d.CH_P1, d.Co_P1name, d.E_P1Qty, d.Cx_RepName1},
                    {"P2", d.CH_P2, d.Co_P2Name, d.E_P2Qty, d.Cx_RepName2}};
    for (const auto& pr : printers) {
        const QString prefix = QLatin1String(pr.prefix);
        p.insert(prefix + u"_IsActive"_s, pr.tick->isChecked());
        p.insert(prefix + u"_Qty"_s, pr.qty->text().toInt());
        p.insert(prefix + u"_Name"_s, pr.name->currentText().trimmed());
        p.insert(prefix + u"_FileName"_s, pr.file->text().trimmed());
    }
    for (const auto& [device, tick, port] :
         {std::tuple{"MoneyBox", d.Ch_MoneyBox, d.E_CHPort}, std::tuple{"Display", d.Ch_Display, d.E_DPort},
          std::tuple{"Balance", d.Ch_Balance, d.E_BPort}}) {
        p.insert(QLatin1String(device) + u"_IsActive"_s, tick->isChecked());
        p.insert(QLatin1String(device) + u"_Port"_s, TFPos_NE::portOf(port));
    }
    return p;
}

engine::Params cashierParams(const TFPos_NE& d)
{
    return {{u"Chr_Name"_s, d.E_ChrName->text().trimmed()},
            {u"Chr_Famil"_s, d.E_ChrFamil->text().trimmed()},
            // Stored as the login names are: the same text always gives the same cipher, so the
            // server's uniqueness holds for the name typed.
            {u"Chr_Username"_s, EncipherUserName(d.E_ChrUser->text().trimmed())},
            {u"Chr_Pass"_s, d.E_ChrPass->text().trimmed()},
            {u"Chr_GroupId"_s, d.groupId()},
            {u"Chr_IsActive"_s, d.CHR_Active->isChecked() ? 1 : 0},
            {u"Max_FreeOf_Kala"_s, 0},
            {u"Chr_Kind"_s, u"P"_s}};
}

engine::Params groupParams(const TFPos_NE& d)
{
    return {{u"ChrG_Name"_s, d.E_LevelName->text()},
            {u"ChrG_Capability"_s, CheckListText(*d.CH_Emkan)},
            {u"ChrG_Accessibility"_s, CheckListText(*d.CH_Access)},
            {u"ChrG_Kind"_s, u"P"_s}};
}

QVariant gregorian(const QLineEdit* solar)
{
    return SolarStrToDate(solar->displayText()).date();
}

engine::Params scheduleParams(const TFPos_NE& d)
{
    return {{u"PS_HName"_s, d.E_SHName->text().trimmed()},
            {u"PS_Desc"_s, d.E_SHDesc->text().trimmed()},
            {u"PS_AzDate"_s, gregorian(d.E_Azdate)},
            {u"PS_TaDate"_s, gregorian(d.E_Tadate)}};
}

} // namespace

TFMarket::TFMarket(QWidget* parent) : QWidget(parent)
{
    setObjectName(kMarketForm);
    setWindowTitle(u"سيستم فروشگاهي"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);

    auto* barBox = new QVBoxLayout;
    barBox->addWidget(new QLabel(u"تعاريف سيستم فروشگاهي"_s, this));
    GroupBar = new QListWidget(this);
    GroupBar->setObjectName(u"GroupBar"_s);
    for (const QString& item :
         {u"تعريف ايستگاه فروش"_s, u"تعريف کاربران ايستگاه - صندوق دار "_s, u"تعريف گروه كاري صندوقداران"_s,
          u"تعريف زمانبندي كار فروشگاه"_s, u"تعريف شيفت كاري صندوقداران"_s, u"تعريف سبد كالا"_s})
        GroupBar->addItem(item);
    // The basket keys belong to the counter-sale editions; the outlet works with the head office's.
    if (EditionIs(u"OUTLET"_s))
        GroupBar->item(int(Page::Baskets))->setFlags(Qt::NoItemFlags);
    connect(GroupBar, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { selectPage(Page(GroupBar->row(item))); });
    // As wide as its longest entry: the bar's share of the row cut the cashiers' entry.
    GroupBar->setMinimumWidth(GroupBar->sizeHintForColumn(0) + 2 * GroupBar->frameWidth() + 8);
    barBox->addWidget(GroupBar);
    layout->addLayout(barBox, 1);

    auto* right = new QVBoxLayout;
    auto* tools = new QHBoxLayout;
    BtnNew = new QPushButton(u"ايجاد    F2"_s, this);
    BtnNew->setObjectName(u"BtnNew"_s);
    BtnDelete = new QPushButton(u"حذف    F3"_s, this);
    BtnDelete->setObjectName(u"BtnDelete"_s);
    BtnEdit = new QPushButton(u"اصلاح    F4"_s, this);
    BtnEdit->setObjectName(u"BtnEdit"_s);
    BtnExit = new QPushButton(u"خروج"_s, this);
    BtnExit->setObjectName(u"BtnExit"_s);
    for (QPushButton* b : {BtnNew, BtnDelete, BtnEdit, BtnExit})
        tools->addWidget(b);
    tools->addStretch();
    right->addLayout(tools);
    connect(BtnNew, &QPushButton::clicked, this, &TFMarket::NewClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFMarket::DeleteClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TFMarket::EditClick);
    connect(BtnExit, &QPushButton::clicked, this, &QWidget::close);

    Pages = new QStackedWidget(this);
    Pages->setObjectName(u"Pages"_s);
    // Stations.
    auto* stations = new QWidget(Pages);
    auto* sl = new QVBoxLayout(stations);
    MSCash = new gridkit::PickerRows({{u"آدرس شبكه"_s, u"Ch_Ip"_s},
                                      {u"نام کامپيوتر"_s, u"Ch_PcName"_s},
                                      {u"نام ايستگاه"_s, u"Ch_Name"_s},
                                      {u"كد ايستگاه"_s, u"Ch_Code"_s}},
                                     this);
    GridCash = makeGrid(stations, u"GridCash"_s, MSCash);
    sl->addWidget(GridCash);
    BtnCardTerminal = new QPushButton(u"کارتخوان"_s, stations);
    BtnCardTerminal->setObjectName(u"BtnCardTerminal"_s);
    connect(BtnCardTerminal, &QPushButton::clicked, this, &TFMarket::CardTerminalClick);
    sl->addWidget(BtnCardTerminal);
    StationDetails = new QLabel(stations);
    StationDetails->setObjectName(u"StationDetails"_s);
    sl->addWidget(StationDetails);
    Pages->addWidget(stations);
    // Cashiers.
    TCashier = new gridkit::PickerRows({{u"فعال ؟ "_s, u"Chr_IsActive"_s},
                                        {u"نام كاربري"_s, u"Chr_Username"_s},
                                        {u"نام خانوادگي"_s, u"Chr_Famil"_s},
                                        {u"نام"_s, u"Chr_Name"_s}},
                                       this);
    GridCashier = makeGrid(Pages, u"GridCashier"_s, TCashier);
    Pages->addWidget(GridCashier);
    // Groups.
    TCashierGroup = new gridkit::PickerRows(
        {{u"نام گروه كاري"_s, u"ChrG_Name"_s}, {u"كد گروه كاري"_s, u"ChrG_Id"_s}}, this);
    GridGroup = makeGrid(Pages, u"GridGroup"_s, TCashierGroup);
    Pages->addWidget(GridGroup);
    // Schedules and their turns.
    auto* schedules = new QWidget(Pages);
    auto* scl = new QVBoxLayout(schedules);
    MsHSchadule = new gridkit::PickerRows({{u"نام زمانبندي"_s, u"PS_HName"_s},
                                           {u"توضيحات"_s, u"PS_Desc"_s},
                                           {u"از تاريخ"_s, u"PS_AzDate"_s},
                                           {u"تا تاريخ"_s, u"PS_TaDate"_s}},
                                          this);
    GridSchedule = makeGrid(schedules, u"GridSchedule"_s, MsHSchadule);
    scl->addWidget(GridSchedule);
    auto* turnTools = new QHBoxLayout;
    BtnNewTurn = new QPushButton(u"نوبت جدید  Ctrl+F2"_s, schedules);
    BtnNewTurn->setObjectName(u"BtnNewTurn"_s);
    BtnDeleteTurn = new QPushButton(u"حذف نوبت   Ctrl+F3"_s, schedules);
    BtnDeleteTurn->setObjectName(u"BtnDeleteTurn"_s);
    BtnEditTurn = new QPushButton(u"اصلاح       Ctrl+F4"_s, schedules);
    BtnEditTurn->setObjectName(u"BtnEditTurn"_s);
    for (QPushButton* b : {BtnNewTurn, BtnDeleteTurn, BtnEditTurn})
        turnTools->addWidget(b);
    turnTools->addStretch();
    connect(BtnNewTurn, &QPushButton::clicked, this, &TFMarket::NewTurnClick);
    connect(BtnDeleteTurn, &QPushButton::clicked, this, &TFMarket::DeleteTurnClick);
    connect(BtnEditTurn, &QPushButton::clicked, this, &TFMarket::EditTurnClick);
    scl->addLayout(turnTools);
    MsDSchadule = new gridkit::PickerRows(
        {{u"نام نوبت كاري"_s, u"PS_DName"_s}, {u"از ساعت"_s, u"PS_AzTime"_s}, {u"تا ساعت"_s, u"Ps_TaTime"_s}},
        this);
    GridTurn = makeGrid(schedules, u"GridTurn"_s, MsDSchadule);
    scl->addWidget(GridTurn);
    Pages->addWidget(schedules);
    // Work shifts; baskets with the lines of the current one below them.
    MsWorkShift = new gridkit::PickerRows({{u"نوبت"_s, u"PS_DName"_s},
                                           {u"زمانبندي"_s, u"PS_HName"_s},
                                           {u"صندوقدار"_s, u"Chr_Famil"_s},
                                           {u"نام ايستگاه"_s, u"Ch_Name"_s},
                                           {u"كد ايستگاه"_s, u"Ch_Code"_s},
                                           {u"فعال"_s, u"PS_IsActive"_s}},
                                          this);
    MSHBasket = new gridkit::PickerRows(
        {{u"نام سبد"_s, u"P_BasketName"_s}, {u"كليد ميانبر"_s, u"Pos_KeyTitle"_s}}, this);
    MsDBasket = new gridkit::PickerRows({{u"تعداد"_s, u"K_Qty"_s}, {u"نام كالا"_s, u"K_Name1"_s}}, this);
    for (auto [grid, name] :
         {std::pair{&GridShift, u"GridShift"_s}, std::pair{&GridBasket, u"GridBasket"_s}}) {
        auto* holder = new QWidget(Pages);
        auto* hl = new QVBoxLayout(holder);
        *grid = makeGrid(holder, name, grid == &GridShift ? MsWorkShift : MSHBasket);
        hl->addWidget(*grid);
        if (grid == &GridBasket) {
            GridBasketLines = makeGrid(holder, u"GridBasketLines"_s, MsDBasket);
            hl->addWidget(GridBasketLines);
            hl->addWidget(new QLabel(
                u"براي استفاده از سبد کالا در فاکتورها، بايد از کليد هاي  Ctrl+Shift +کليد تعريف شده   استفاده کنيد."_s,
                holder));
            hl->addWidget(new QLabel(
                u"در زمان تعریف سبد کالا، برای عدم تداخل قیمت ها در تنظیمات فروشگاهی گزینه  مربوط به ثبت\r جداگانه کالاهای تکراری تیک شود."_s,
                holder));
        }
        Pages->addWidget(holder);
    }
    right->addWidget(Pages, 1);
    layout->addLayout(right, 4);

    connect(GridCash->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFMarket::updateStationDetails);
    connect(GridSchedule->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFMarket::refreshTurns);
    connect(GridBasket->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFMarket::refreshBasketLines);
    for (auto [grid, form] :
         {std::pair{GridCash, u"cxGridCash"_s}, std::pair{GridCashier, u"cxGridCashier"_s},
          std::pair{GridGroup, u"cxGridGroup"_s}, std::pair{GridSchedule, u"cxGridSchedule"_s},
          std::pair{GridTurn, u"cxGridTurn"_s}, std::pair{GridShift, u"cxGridShift"_s},
          std::pair{GridBasket, u"cxGridBasket"_s}})
        gridkit::installGridMenu(*grid, {kMarketForm, form, [this] { return windowTitle(); }});

    gridkit::applyCurrentGridStyle(*this);
    // The stations page opens whatever the user's rights: the rights apply to the bar and the actions.
    refreshStations();
    Pages->setCurrentIndex(int(Page::Stations));
    GroupBar->setCurrentRow(int(Page::Stations));
    updateButtons();
}

// ---- Pages and lists ----------------------------------------------------------------------------------

TFMarket::Page TFMarket::page() const
{
    return Page(Pages->currentIndex());
}

void TFMarket::selectPage(Page p)
{
    const auto& a = CurrentAccess;
    const bool ok = p == Page::Stations     ? a.FP_Cash.contains(TypeAmaliat::FA_View)
                    : p == Page::Cashiers   ? a.FP_Cashier.contains(TypeAmaliat::FA_View)
                    : p == Page::Groups     ? a.FP_Group.contains(TypeAmaliat::FA_View)
                    : p == Page::Schedules  ? a.FP_Schadule.contains(TypeAmaliat::FA_View)
                    : p == Page::WorkShifts ? a.FP_Shift.contains(TypeAmaliat::FA_New)
                                            : a.Fp_Basket.contains(TypeAmaliat::FA_View);
    if (p == Page::Baskets && EditionIs(u"OUTLET"_s))
        return;
    if (!ok) {
        ShowInfoMessage(NoPermissionText());
        GroupBar->setCurrentRow(Pages->currentIndex());
        return;
    }
    switch (p) {
    case Page::Stations:
        refreshStations();
        break;
    case Page::Cashiers:
        refreshCashiers();
        break;
    case Page::Groups:
        refreshGroups();
        break;
    case Page::Schedules:
        refreshSchedules();
        break;
    case Page::WorkShifts:
        refreshWorkShifts();
        break;
    case Page::Baskets:
        refreshBaskets();
        break;
    }
    Pages->setCurrentIndex(int(p));
    GroupBar->setCurrentRow(int(p));
    updateButtons();
}

void TFMarket::updateButtons()
{
    const bool schedules = page() == Page::Schedules;
    for (QPushButton* b : {BtnNewTurn, BtnEditTurn, BtnDeleteTurn})
        b->setVisible(schedules);
    // The work-shift page only creates.
    BtnEdit->setEnabled(page() != Page::WorkShifts);
    BtnDelete->setEnabled(page() != Page::WorkShifts);
}

QVariant TFMarket::current(QTableView* grid, const QString& field) const
{
    const auto* rows = static_cast<const gridkit::PickerRows*>(grid->model());
    const QModelIndex at = grid->currentIndex();
    if (!at.isValid() || at.row() >= rows->rowCount())
        return {};
    return rows->value(at.row(), field);
}

bool TFMarket::locate(QTableView* grid, const QString& field, const QVariant& value)
{
    auto* rows = static_cast<gridkit::PickerRows*>(grid->model());
    const int row = rows->findRow(field, value);
    if (row < 0)
        return false;
    grid->setCurrentIndex(rows->index(row, 0));
    return true;
}

void TFMarket::refreshStations()
{
    reload(GridCash, MSCash, u"Ch_Id"_s, openList(cashListSql()));
    updateStationDetails();
}

void TFMarket::refreshCashiers()
{
    reload(GridCashier, TCashier, u"Chr_Id"_s, openList(cashierListSql()));
}

void TFMarket::refreshGroups()
{
    reload(GridGroup, TCashierGroup, u"ChrG_Id"_s, openList(cashierGroupListSql()));
}

void TFMarket::refreshSchedules()
{
    reload(GridSchedule, MsHSchadule, u"Row_Id"_s, openList(scheduleListSql()));
    refreshTurns();
}

void TFMarket::refreshTurns()
{
    const QVariant schedule = current(GridSchedule, u"Row_Id"_s);
    if (schedule.isNull()) {
        MsDSchadule->clear();
        return;
    }
    reload(GridTurn, MsDSchadule, u"Row_Id"_s, openList(turnListSql(), {{u"P_RowId"_s, schedule}}));
}

void TFMarket::updateStationDetails()
{
    if (current(GridCash, u"Ch_Id"_s).isNull()) {
        StationDetails->clear();
        return;
    }
    const auto v = [this](const char* f) { return current(GridCash, QLatin1String(f)).toString(); };
    const auto on = [&](const char* f) { return v(f) == u"1"_s ? u"فعال"_s : u"غير فعال"_s; };
    StationDetails->setText(
        u"محل: %1 | انبار: %2 | خريدار: %3 | پرينتر يك: %4 %5 %6 | پرينتر دو: %7 %8 %9"_s.arg(
            v("Ch_Place"), v("A_Name"), v("G_Name"), v("P1_Name"), v("P1_Qty"), on("P1_IsActive"),
            v("P2_Name"), v("P2_Qty"), on("P2_IsActive")) +
        u" | کشوي پول: %1 %2 | نمايشگر: %3 %4 | ترازو: %5 %6"_s.arg(
            v("MoneyBox_Port"), on("MoneyBox_IsActive"), v("Display_Port"), on("Display_IsActive"),
            v("Balance_Port"), on("Balance_IsActive")));
}

void TFMarket::sizeDialog(QDialog& dialog) const
{
    const int standard = window()->width();
    const int width = standard <= 800 ? standard : standard - 100;
    dialog.resize(width, dialog.sizeHint().height());
    dialog.setMaximumWidth(width);
}

bool TFMarket::confirmDelete(QTableView* grid, const QString& question)
{
    if (static_cast<gridkit::PickerRows*>(grid->model())->rowCount() == 0 ||
        !grid->currentIndex().isValid()) {
        ShowInfoMessage(kNothingToDelete);
        return false;
    }
    return AskMessage(question, MsgConfirmation, MbYesNo) == MrYes;
}

// ---- Actions ------------------------------------------------------------------------------------------

void TFMarket::NewClick()
{
    switch (page()) {
    case Page::Stations:
        return newStation();
    case Page::Cashiers:
        return newCashier();
    case Page::Groups:
        return newGroup();
    case Page::Schedules:
        return newSchedule();
    case Page::WorkShifts:
        return newWorkShift();
    case Page::Baskets:
        return newBasket();
    }
}

void TFMarket::EditClick()
{
    switch (page()) {
    case Page::Stations:
        return editStation();
    case Page::Cashiers:
        return editCashier();
    case Page::Groups:
        return editGroup();
    case Page::Schedules:
        return editSchedule();
    case Page::WorkShifts:
        return;
    case Page::Baskets:
        return editBasket();
    }
}

void TFMarket::DeleteClick()
{
    switch (page()) {
    case Page::Stations:
        return deleteStation();
    case Page::Cashiers:
        return deleteCashier();
    case Page::Groups:
        return deleteGroup();
    case Page::Schedules:
        return deleteSchedule(1);
    case Page::WorkShifts:
        return;
    case Page::Baskets:
        return deleteBasket();
    }
}

void TFMarket::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    if (event->modifiers() == Qt::NoModifier || ctrl) {
        // Ctrl with F2, F3, F4 acts on turns on the schedules page and like the key alone elsewhere.
        const bool turns = ctrl && page() == Page::Schedules;
        switch (event->key()) {
        case Qt::Key_F2:
            return turns ? NewTurnClick() : NewClick();
        case Qt::Key_F3:
            return turns ? DeleteTurnClick() : DeleteClick();
        case Qt::Key_F4:
            return turns ? EditTurnClick() : EditClick();
        case Qt::Key_Escape:
            if (!ctrl) {
                close();
                return;
            }
            break;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

// ---- Stations -----------------------------------------------------------------------------------------

void TFMarket::newStation()
{
    if (!allowed(CurrentAccess.FP_Cash, TypeAmaliat::FA_New))
        return;
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Station);
    d.setWindowTitle(u"تعريف ايستگاه فروش"_s);
    sizeDialog(d);
    const Refusals<Retry> refusals{
        {{CashPcNameTaken, u"نام کامپيوتر ايستگاه فروش تکراري مي باشد . امكان ثبت وجود ندارد"_s,
          Retry::Again},
         // The heading is set elsewhere: the station's dialog stays as typed for another try.
         {CashNoHeading, u"براي تعريف صندوق ابتدا بايد سرفصل صندوق فروشگاهي را تعيين کنيد"_s, Retry::Again},
         {CashIpTaken, u"آدرس شبكه وارد شده قبلا استفاده شده است . امكان ثبت وجود ندارد"_s, Retry::Again},
         {CashNameTaken, u"نام صندوق وارد شده تكراري مي باشد . امكان ثبت وجود ندارد"_s, Retry::Again},
         {CashFailed, u"ثبت صندوق فروشگاهي با موفقيت انجام نشد"_s}},
        u"ثبت صندوق فروشگاهي با موفقيت انجام نشد"_s,
        [](int code) { return code == CashCreated; }};
    runUntilStored(d, [&] {
        const auto outcome =
            store(u"New_Cash;1"_s, stationParams(d), refusals, u"ثبت صندوق فروشگاهي با موفقيت انجام شد"_s);
        refreshStations();
        if (outcome.succeeded())
            locate(GridCash, u"Ch_Id"_s, outcome.output(u"Ch_Id"_s));
        return outcome.focus;
    });
}

void TFMarket::editStation()
{
    if (!allowed(CurrentAccess.FP_Cash, TypeAmaliat::FA_Edit))
        return;
    const QVariant id = current(GridCash, u"Ch_Id"_s);
    if (id.isNull())
        return ShowInfoMessage(kNothingToEdit);
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Station);
    d.setWindowTitle(u"اصلاح صندوق فروشگاهي"_s);
    sizeDialog(d);
    const auto v = [this](const char* f) { return current(GridCash, QLatin1String(f)); };
    d.E_ChName->setText(v("Ch_Name").toString());
    d.E_ChPlace->setText(v("Ch_Place").toString());
    d.E_chIp->setText(AddressBoxText(v("Ch_Ip").toString()));
    d.E_PCName->setText(v("Ch_PcName").toString());
    const struct {
        const char* prefix;
        QCheckBox* tick;
        QComboBox* name;
        QLineEdit* qty;
        QLineEdit* file;
        int printer;
    } printers[] = {{"P1", d.CH_P1, d.Co_P1name, d.E_P1Qty, d.Cx_RepName1, 1},
                    {"P2", d.CH_P2, d.Co_P2Name, d.E_P2Qty, d.Cx_RepName2, 2}};
    for (const auto& pr : printers) {
        const QString prefix = QLatin1String(pr.prefix);
        pr.tick->setChecked(current(GridCash, prefix + u"_IsActive"_s).toInt() == 1);
        d.printerTicked(pr.printer);
        if (!pr.tick->isChecked())
            continue;
        const QString printer = current(GridCash, prefix + u"_Name"_s).toString();
        if (pr.name->findText(printer) < 0)
            pr.name->addItem(printer);
        pr.name->setCurrentText(printer);
        pr.qty->setText(current(GridCash, prefix + u"_Qty"_s).toString());
        pr.file->setText(current(GridCash, prefix + u"_FileName"_s).toString());
    }
    for (const auto& [device, tick, port] :
         {std::tuple{"MoneyBox", d.Ch_MoneyBox, d.E_CHPort}, std::tuple{"Display", d.Ch_Display, d.E_DPort},
          std::tuple{"Balance", d.Ch_Balance, d.E_BPort}}) {
        tick->setChecked(current(GridCash, QLatin1String(device) + u"_IsActive"_s).toInt() == 1);
        d.deviceTicked(tick);
        if (tick->isChecked())
            TFPos_NE::setPort(port, current(GridCash, QLatin1String(device) + u"_Port"_s).toString());
    }
    d.setAnbarCode(v("Defult_A_Code").toString());
    d.setGuyCode(v("Defult_G_Code").toString());
    const Refusals<Retry> refusals{
        {{EditCashTaken, u"نام و يا آدرس شبكه وارد شده تكراري مي باشد .امكان عمل اصلاح وجود ندارد. "_s,
          Retry::Again},
         {EditCashMissing, kGone}},
        u"اصلاح با موفقيت انجام نشد"_s,
        [](int code) { return code == CashEdited; }};
    runUntilStored(d, [&] {
        refreshStations();
        if (!locate(GridCash, u"Ch_Id"_s, id)) {
            ShowInfoMessage(kGone);
            return Retry::No;
        }
        engine::Params p = stationParams(d);
        p.insert(u"Ch_Id"_s, id);
        const auto outcome = store(u"Edit_Cash;1"_s, p, refusals, kEdited);
        refreshStations();
        return outcome.focus;
    });
}

void TFMarket::deleteStation()
{
    if (!allowed(CurrentAccess.FP_Cash, TypeAmaliat::FA_Del) ||
        !confirmDelete(GridCash, u"آيا مطمئن به حذف هستيد ؟"_s))
        return;
    store(u"Del_Cash;1"_s, {{u"Row"_s, current(GridCash, u"Ch_Id"_s)}},
          {{{DelCashFailed, kDeleteFailed},
            {CashHasInvoices, u"فاكتوري با اين شماره صندوق ذخيره شده است . امكان حذف وجود ندارد"_s},
            {CashInWorkShift, u"از اين صندوق در شيفت كاري پرسنل استفاده شده است . امكان حذف وجود ندارد"_s},
            {CashHasCardTerminals, u"براي اين صندوق دستگاه کارتخوان تعريف شده است . امكان حذف وجود ندارد"_s}},
           kDeleteFailed,
           [](int code) { return code == CashDeleted; }},
          kDeleted);
    refreshStations();
}

void TFMarket::CardTerminalClick()
{
    if (current(GridCash, u"Ch_Id"_s).isNull())
        return;
    ShowCardTerminals(this, current(GridCash, u"Ch_Code"_s).toString(),
                      current(GridCash, u"Ch_Name"_s).toString());
}

// ---- Cashiers -----------------------------------------------------------------------------------------

void TFMarket::newCashier()
{
    if (!allowed(CurrentAccess.FP_Cashier, TypeAmaliat::FA_New))
        return;
    if (openList(cashierGroupListSql()).isEmpty())
        return ShowInfoMessage(u"در ابتدا گروه کاري صندوقداران را تعريف نمائيد."_s);
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Cashier);
    d.setWindowTitle(u"تعريف صندوقدار فروشگاه"_s);
    sizeDialog(d);
    const Refusals<Retry> refusals{
        {{CashierNoFreeCode, u"خطا در هنگام ايجاد کد حسابداري"_s},
         {CashierHeadingPosted, u"با کد والدي که براي ايجاد صندوقداران استفاده مي شود کارشده است"_s},
         {CashierNoSubAddHeading, u"ابتدا بايد سرفصل کسورات و اضافات صندوقداران را انتخاب نمائيد."_s,
          Retry::Again},
         {CashierUserTaken, u"اين نام کاربري قبلا استفاده شده است .امكان ثبت وجود ندارد"_s, Retry::Again},
         {CashierNoHeading, u"براي تعريف صندوقدار ابتدا بايد سرفصل صندوق فروشگاهي را تعيين کنيد"_s,
          Retry::Again},
         {CashierFailed, u"ثبت صندوقداري با موفقيت انجام نشد"_s}},
        u"ثبت صندوقداري با موفقيت انجام نشد"_s,
        [](int code) { return code == CashierCreated; }};
    runUntilStored(d, [&] {
        const auto outcome =
            store(u"New_Cashier;1"_s, cashierParams(d), refusals, u"ثبت صندوقدار با موفقيت انجام شد"_s);
        refreshCashiers();
        if (outcome.succeeded())
            locate(GridCashier, u"Chr_Id"_s, outcome.output(u"Chr_Id"_s));
        return outcome.focus;
    });
}

void TFMarket::editCashier()
{
    if (!allowed(CurrentAccess.FP_Cashier, TypeAmaliat::FA_Edit))
        return;
    const QVariant id = current(GridCashier, u"Chr_Id"_s);
    if (id.isNull())
        return ShowInfoMessage(kNothingToEdit);
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Cashier);
    d.setWindowTitle(u"اصلاح صندوقدار فروشگاه"_s);
    sizeDialog(d);
    d.E_ChrName->setText(current(GridCashier, u"Chr_Name"_s).toString());
    d.E_ChrFamil->setText(current(GridCashier, u"Chr_Famil"_s).toString());
    d.E_ChrUser->setText(DecipherUserName(current(GridCashier, u"Chr_Username"_s).toString()));
    d.setGroupId(current(GridCashier, u"Chr_GroupId"_s).toInt());
    d.CHR_Active->setChecked(current(GridCashier, u"Chr_IsActive"_s).toInt() == 1);
    // The password boxes stay empty: a password is never read back, only typed again.
    const Refusals<Retry> refusals{
        {{EditCashierUserTaken, u"اين نام كاربري قبلا استفاده شده است . امكان اصلاح وجود ندارد"_s,
          Retry::Again},
         {EditCashierMissing, kGone}},
        u"اصلاح با موفقيت انجام نشد"_s,
        [](int code) { return code == CashierEdited; }};
    runUntilStored(d, [&] {
        refreshCashiers();
        if (!locate(GridCashier, u"Chr_Id"_s, id)) {
            ShowInfoMessage(kGone);
            return Retry::No;
        }
        engine::Params p = cashierParams(d);
        p.insert(u"Chr_Id"_s, id);
        const auto outcome = store(u"Edit_Cashier;1"_s, p, refusals, kEdited);
        refreshCashiers();
        return outcome.focus;
    });
}

void TFMarket::deleteCashier()
{
    if (!allowed(CurrentAccess.FP_Cashier, TypeAmaliat::FA_Del) ||
        !confirmDelete(GridCashier, u"آيا مطمئن به حذف هستيد ؟"_s))
        return;
    store(u"Del_Cashier;1"_s, {{u"Chr_Id"_s, current(GridCashier, u"Chr_Id"_s)}},
          {{{DelCashierFailed, kDeleteFailed},
            {CashierHasInvoices, u"فاكتوري با اين شماره صندوقدار ذخيره شده است . امكان حذف وجود ندارد"_s},
            {CashierInWorkShift,
             u"از اين صندوقدار در شيفت كاري پرسنل استفاده شده است . امكان حذف وجود ندارد"_s}},
           kDeleteFailed,
           [](int code) { return code == CashierDeleted; }},
          kDeleted);
    refreshCashiers();
}

// ---- Groups -------------------------------------------------------------------------------------------

void TFMarket::newGroup()
{
    if (!allowed(CurrentAccess.FP_Group, TypeAmaliat::FA_New))
        return;
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Group);
    d.setWindowTitle(u"تعريف گروه كاري صندوقداران"_s);
    sizeDialog(d);
    if (ModalRunner::exec(d) != MrOk)
        return;
    const auto outcome = store(u"New_CashierGroup;1"_s, groupParams(d),
                               {{{CashierGroupFailed, u"عمل ايجاد گروه كاري با مشكل مواجه شد"_s}},
                                u"عمل ايجاد گروه كاري با مشكل مواجه شد"_s,
                                [](int code) { return code == CashierGroupCreated; }},
                               u"عمل ايجاد گروه كاري با موفقيت انجام شد"_s);
    refreshGroups();
    if (outcome.succeeded())
        locate(GridGroup, u"ChrG_Id"_s, outcome.output(u"ChrG_Id"_s));
}

void TFMarket::editGroup()
{
    if (!allowed(CurrentAccess.FP_Group, TypeAmaliat::FA_Edit))
        return;
    const QVariant id = current(GridGroup, u"ChrG_Id"_s);
    if (id.isNull())
        return ShowInfoMessage(kNothingToEdit);
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Group);
    d.setWindowTitle(u"اصلاح گروه كاري صندوقداران"_s);
    sizeDialog(d);
    d.E_LevelName->setText(current(GridGroup, u"ChrG_Name"_s).toString());
    SetCheckListText(*d.CH_Emkan, current(GridGroup, u"ChrG_Capability"_s).toString());
    SetCheckListText(*d.CH_Access, current(GridGroup, u"ChrG_Accessibility"_s).toString());
    if (ModalRunner::exec(d) != MrOk)
        return;
    refreshGroups();
    if (!locate(GridGroup, u"ChrG_Id"_s, id))
        return ShowInfoMessage(kGone);
    engine::Params p = groupParams(d);
    p.insert(u"ChrG_Id"_s, id);
    store(u"Edit_CashierGroup;1"_s, p,
          {{{EditCashierGroupMissing, kGone}},
           u"اصلاح با موفقيت انجام نشد"_s,
           [](int code) { return code == CashierGroupEdited; }},
          kEdited);
    refreshGroups();
}

void TFMarket::deleteGroup()
{
    if (!allowed(CurrentAccess.FP_Group, TypeAmaliat::FA_Del) ||
        !confirmDelete(GridGroup, u"آيا مطمئن به حذف هستيد ؟"_s))
        return;
    store(u"Del_CashierGroup;1"_s, {{u"ChrG_Id"_s, current(GridGroup, u"ChrG_Id"_s)}},
          {{{DelCashierGroupFailed, kDeleteFailed},
            {CashierGroupHasCashiers,
             u"اين گروه كاري براي تعدادي پرسنل تعريف شده است . امكان حذف وجود ندارد"_s}},
           kDeleteFailed,
           [](int code) { return code == CashierGroupDeleted; }},
          kDeleted);
    refreshGroups();
}

// ---- Schedules and turns ------------------------------------------------------------------------------

void TFMarket::prepareTurnList(const QVariant& schedule)
{
    prepareTmpDSchedule(ActiveYearConnection().engineConnection());
    if (schedule.isNull())
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        INSERT INTO TmpDSchedule (PS_Name, AzTime, TaTime)
        SELECT PS_DName, PS_AzTime, Ps_TaTime FROM D_Pos_Schedule WHERE P_RowId = :H ORDER BY PS_AzTime)sql"_s);
    q.setParam(u"H"_s, schedule);
    q.execSql();
}

void TFMarket::fillSchedule(TFPos_NE& d)
{
    d.E_SHName->setText(current(GridSchedule, u"PS_HName"_s).toString());
    d.E_SHDesc->setText(current(GridSchedule, u"PS_Desc"_s).toString());
    d.E_Azdate->setText(current(GridSchedule, u"PS_AzDate"_s).toString());
    d.E_Tadate->setText(current(GridSchedule, u"PS_TaDate"_s).toString());
}

void TFMarket::newSchedule()
{
    if (!allowed(CurrentAccess.FP_Schadule, TypeAmaliat::FA_New))
        return;
    prepareTurnList();
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Schedule);
    d.setWindowTitle(u"تعريف زمانبندي كار فروشگاه"_s);
    d.kind = 1;
    d.prepareSchedule();
    sizeDialog(d);
    const Refusals<Retry> refusals{{{ScheduleOverlaps, kScheduleOverlapText, Retry::Again},
                                    {ScheduleFailed, u"ثبت زمانبندي با موفقيت انجام نشد"_s}},
                                   u"ثبت زمانبندي با موفقيت انجام نشد"_s,
                                   [](int code) { return code == ScheduleCreated; }};
    runUntilStored(d, [&] {
        const auto outcome =
            store(u"New_Pos_Schedule;1"_s, scheduleParams(d), refusals, u"ثبت زمانبندي با موفقيت انجام شد"_s);
        refreshSchedules();
        if (outcome.succeeded()) {
            locate(GridSchedule, u"Row_Id"_s, outcome.output(u"Row_Id"_s));
            refreshTurns();
        }
        return outcome.focus;
    });
}

void TFMarket::editSchedule()
{
    if (!allowed(CurrentAccess.FP_Schadule, TypeAmaliat::FA_Edit))
        return;
    const QVariant id = current(GridSchedule, u"Row_Id"_s);
    if (id.isNull())
        return ShowInfoMessage(kNothingToEdit);
    prepareTurnList(id);
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Schedule);
    d.setWindowTitle(u"اصلاح زمانبندي كار فروشگاه"_s);
    d.kind = 2;
    fillSchedule(d);
    d.prepareSchedule();
    sizeDialog(d);
    const Refusals<Retry> refusals{
        {{EditScheduleOverlaps, kScheduleOverlapText, Retry::Again}, {EditScheduleMissing, kGone}},
        u"اصلاح با موفقيت انجام نشد"_s,
        [](int code) { return code == ScheduleEdited; }};
    runUntilStored(d, [&] {
        refreshSchedules();
        if (!locate(GridSchedule, u"Row_Id"_s, id)) {
            ShowInfoMessage(kGone);
            return Retry::No;
        }
        engine::Params p = scheduleParams(d);
        p.insert(u"Row_Id"_s, id);
        const auto outcome = store(u"Edit_Pos_Schedule;1"_s, p, refusals, kEdited);
        refreshSchedules();
        return outcome.focus;
    });
}

void TFMarket::NewTurnClick()
{
    if (!allowed(CurrentAccess.FP_Nobat, TypeAmaliat::FA_New))
        return;
    const QVariant schedule = current(GridSchedule, u"Row_Id"_s);
    if (schedule.isNull())
        return ShowInfoMessage(u"در ابتدا زمانبندي مورد نظر را ايجاد نمائيد."_s);
    prepareTurnList();
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Schedule);
    d.setWindowTitle(u"تعريف نوبت كاري براي يك زمانبندي"_s);
    d.kind = 4;
    // No turn yet: nothing stored to compare with.
    d.SPID = current(GridTurn, u"P_RowId"_s).toInt();
    fillSchedule(d);
    d.prepareSchedule();
    sizeDialog(d);
    if (ModalRunner::exec(d) != MrOk)
        return;
    store(u"New_Pos_Turns;1"_s, {{u"P_RowId"_s, schedule}},
          {{{TurnsFailed, kTurnOverlapText}, {TurnsScheduleMissing, kGone}},
           u"ايجاد نوبت با موفقيت انجام نشد"_s,
           [](int code) { return code == TurnsCreated; }},
          u"ايجاد نوبت با موفقيت انجام شد"_s);
    refreshTurns();
}

void TFMarket::EditTurnClick()
{
    if (!allowed(CurrentAccess.FP_Nobat, TypeAmaliat::FA_Edit))
        return;
    const QVariant turn = current(GridTurn, u"Row_Id"_s);
    if (turn.isNull())
        return ShowInfoMessage(kNothingToEdit);
    const QVariant schedule = current(GridSchedule, u"Row_Id"_s);
    prepareTurnList(schedule);
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Schedule);
    d.setWindowTitle(u"اصلاح نوبت كاري براي يك زمانبندي"_s);
    d.kind = 3;
    d.SID = turn.toInt();
    d.SPID = current(GridTurn, u"P_RowId"_s).toInt();
    fillSchedule(d);
    d.E_NobatName->setText(current(GridTurn, u"PS_DName"_s).toString());
    d.E_AzTime->setText(current(GridTurn, u"PS_AzTime"_s).toString());
    d.E_TaTime->setText(current(GridTurn, u"Ps_TaTime"_s).toString());
    d.prepareSchedule();
    sizeDialog(d);
    if (ModalRunner::exec(d) != MrOk)
        return;
    refreshTurns();
    if (!locate(GridTurn, u"Row_Id"_s, turn))
        return ShowInfoMessage(kGone);
    store(u"Edit_Pos_Turn;1"_s,
          {{u"Row_Id"_s, turn},
           {u"PS_DName"_s, d.E_NobatName->text().trimmed()},
           {u"PS_AzTime"_s, TFPos_NE::typed(d.E_AzTime)},
           {u"Ps_TaTime"_s, TFPos_NE::typed(d.E_TaTime)}},
          {{{EditTurnOverlaps, kTurnOverlapText}, {EditTurnMissing, kGone}},
           u"اصلاح با موفقيت انجام نشد"_s,
           [](int code) { return code == TurnEdited; }},
          kEdited);
    refreshTurns();
}

void TFMarket::DeleteTurnClick()
{
    if (!allowed(CurrentAccess.FP_Nobat, TypeAmaliat::FA_Del))
        return;
    deleteSchedule(0);
}

void TFMarket::deleteSchedule(int type)
{
    if (type == 1 && !allowed(CurrentAccess.FP_Schadule, TypeAmaliat::FA_Del))
        return;
    QTableView* grid = type == 1 ? GridSchedule : GridTurn;
    if (!confirmDelete(grid, u"آيا مطمئن به حذف هستيد؟"_s))
        return;
    const QVariant row = current(grid, u"Row_Id"_s);
    // Any code not listed shows nothing.
    store(u"Del_PSchedule;1"_s,
          {{u"Type"_s, type},
           {u"HRow"_s, type == 1 ? row : QVariant()},
           {u"DRow"_s, type == 0 ? row : QVariant()}},
          {{{ScheduleTurnsInWorkShift,
             u"نوبت هاي اين زمانبندي در جدول شيفت پرسنل استفاده شده است . امكان حذف وجود ندارد"_s},
            {TurnInWorkShift, u"اين نوبت در جدول شيفت پرسنل استفاده شده است .امكان حذف وجود ندارد"_s},
            // The stored text had a damaged letter in its last word.
            {TurnInShift, u"اين نوبت در جدول شيفت کاري استفاده شده است .امكان حذف وجود ندارد"_s},
            {DelScheduleFailed, kDeleteFailed}},
           QString(),
           [](int code) { return code == ScheduleDeleted; }},
          kDeleted);
    refreshSchedules();
}

// ---- Work shifts and baskets --------------------------------------------------------------------------

void TFMarket::newWorkShift()
{
    if (!allowed(CurrentAccess.FP_Shift, TypeAmaliat::FA_New))
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM D_Pos_Schedule)sql"_s);
    q.open();
    if (q.rows().rows.value(0).value(0).toLongLong() == 0)
        return ShowInfoMessage(u"در ابتدا زمانبندي کار فروشگاه خود را تعريف نمائيد."_s);
    // The dialog stores its own rows; the list is read again whatever its result.
    TF_WorkShift_NE d(this);
    sizeDialog(d);
    ModalRunner::exec(d);
    refreshWorkShifts();
}

void TFMarket::refreshWorkShifts()
{
    reload(GridShift, MsWorkShift, u"Row_Id"_s, openList(workShiftListSql()));
}

void TFMarket::refreshBaskets()
{
    reload(GridBasket, MSHBasket, u"Row_Id"_s, openList(basketListSql()));
    refreshBasketLines();
}

void TFMarket::refreshBasketLines()
{
    const QVariant key = current(GridBasket, u"Row_Id"_s);
    if (key.isNull()) {
        MsDBasket->clear();
        return;
    }
    QVariantMap p = posgrid::itemInputs();
    p.insert(u"Row"_s, key);
    MsDBasket->setRows(openList(basketKeyLinesSql(posgrid::itemPropertyCount()), p));
}

bool TFMarket::storeBasket(const TFBasket_NE& d, bool edit)
{
    const auto outcome = store(
        u"New_PosKey;1"_s,
        {{u"B_Name"_s, d.E_BName->text().trimmed()},
         {u"Row"_s, d.keyRow()},
         {u"B_Takhfifable"_s, d.Ch_Takhfif->isChecked()},
         {u"B_FormaulAble"_s, d.Ch_Formul->isChecked()},
         {u"Edit"_s, edit}},
        {{{PosKeyTaken, u"اين كليد قبلا استفاده شده است.امكان ثبت وجود ندارد"_s},
          {PosKeyFailed, edit ? u"عمل اصلاح سبد با مشكل مواجه شد"_s : u"عمل ثبت سبد با مشكل مواجه شد"_s}},
         edit ? u"عمل اصلاح سبد با مشكل مواجه شد"_s : u"عمل ثبت سبد با مشكل مواجه شد"_s,
         [](int code) { return code == PosKeyStored; }},
        edit ? kEdited : u"عمل ثبت سبد با موفقيت انجام شد"_s);
    return outcome.succeeded();
}

void TFMarket::newBasket()
{
    if (!allowed(CurrentAccess.Fp_Basket, TypeAmaliat::FA_New))
        return;
    TFBasket_NE d(this);
    d.setKeys(true);
    d.refreshLists();
    sizeDialog(d);
    if (ModalRunner::exec(d) != MrOk)
        return;
    storeBasket(d, false);
    refreshBaskets();
}

void TFMarket::editBasket()
{
    if (!allowed(CurrentAccess.Fp_Basket, TypeAmaliat::FA_Edit))
        return;
    const QVariant key = current(GridBasket, u"Row_Id"_s);
    if (key.isNull())
        return ShowInfoMessage(kNothingToEdit);
    TFBasket_NE d(this);
    d.setWindowTitle(u"اصلاح سبد كالا"_s);
    d.setKeys(false);
    d.setKeyRow(key);
    // The key cannot be changed.
    d.L_BKeyName->setEnabled(false);
    d.E_BName->setText(current(GridBasket, u"P_BasketName"_s).toString());
    d.Ch_Takhfif->setChecked(current(GridBasket, u"B_Takhfifable"_s).toInt() == 1);
    d.Ch_Formul->setChecked(current(GridBasket, u"B_FormaulAble"_s).toInt() == 1);
    {
        // The basket's lines into the dialog's #TmpSabad, with the names and codes of the company's kinds.
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(
            INSERT INTO TmpSabad (K_Code, K_UserCode, K_Name, K_Price, K_Qty)
            SELECT K_Code, K_UserCode, K_Name1, K_Price, K_Qty FROM ()sql"_s +
                     basketKeyLinesSql(posgrid::itemPropertyCount()) + uR"sql() L)sql"_s);
        const QVariantMap p = posgrid::itemInputs();
        q.setParam(u"CodeKind"_s, p[u"CodeKind"_s]);
        q.setParam(u"NameKind"_s, p[u"NameKind"_s]);
        q.setParam(u"Row"_s, key);
        q.execSql();
    }
    d.refreshLists();
    sizeDialog(d);
    if (ModalRunner::exec(d) != MrOk)
        return;
    refreshBaskets();
    if (!locate(GridBasket, u"Row_Id"_s, key))
        return ShowInfoMessage(kGone);
    // The old lines go and the new come in the one call: a failure keeps the old basket.
    storeBasket(d, true);
    refreshBaskets();
}

void TFMarket::deleteBasket()
{
    if (!allowed(CurrentAccess.Fp_Basket, TypeAmaliat::FA_Del))
        return;
    if (!confirmDelete(GridBasket, u"آيا مطمئن به حذف هستيد؟"_s))
        return;
    store(u"Del_PosBasket;1"_s, {{u"Row"_s, current(GridBasket, u"Row_Id"_s)}},
          {{{DelPosBasketFailed, kDeleteFailed}},
           kDeleteFailed,
           [](int code) { return code == PosBasketDeleted; }},
          kDeleted);
    refreshBaskets();
}
