/*
 * Shows one screen of store definitions (stations, cashiers, cashier groups, schedules with their
 * turns, work shifts and baskets) and carries out create, edit and delete on the page in view. A
 * click or function key goes through the page table to a handler, which checks the user's right,
 * fills a dialog, hands its values to a server procedure and reads the list again. The current row
 * of a grid is the shared state: edits, deletes and the detail lists below a grid take their key
 * from it. Schedule turns and basket lines travel through temporary tables on the active year's
 * connection, not as parameters, so those tables have to be filled before the dialog that shows
 * them is prepared.
 */
#include "U_market.h"

#include "PosGrids.h"
#include "UBasket_NE.h"
#include "UPos_NE.h"
#include "UPos_NE_CashP2P.h"
#include "U_WorkShift_NE.h"

#include "base/SolarDate.h"
#include "base/UserNames.h"
#include "core/access/UAccess.h"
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

#include <array>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

using posgrid::makeGrid;
using posgrid::openList;
using posgrid::reload;

// One name serves as the widget's object name, as the form named in each call made through
// store(), and as the form part of the grid menus' identity. Changing it changes all three
// together.
const QString kMarketForm = u"FMarket"_s;
const QString kNothingToEdit = u"داده اي براي اصلاح وجود ندارد"_s;
const QString kNothingToDelete = u"داده اي براي حذف وجود ندارد"_s;
// Shown in two situations: the row is no longer in the list when it is read again before an edit
// is stored, or the procedure itself answers that the record is missing.
const QString kGone = u"داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"_s;
const QString kEdited = u"اصلاح با موفقيت انجام شد"_s;
const QString kDeleted = u"عمل حذف با موفقيت انجام شد"_s;
const QString kDeleteFailed = u"عمل حذف با مشكل مواجه شد"_s;
const QString kTurnOverlapText = u"بازه زماني وارد شده قبلا استفاده شده است"_s;
const QString kScheduleOverlapText = u"زمانبندي تعريف شده با زمانبندي ديگري تداخل تاريخي دارد"_s;

// What a refusal asks of the hub: nothing more, or the dialog again with the values entered.
enum class Retry { No, Again };

// Tells the user about a missing right itself, so callers simply return on false and must not add
// a message of their own.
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
    // The Retry value of a matched refusal comes back in the outcome's focus, which the loops
    // below read. No is the first enumerator, so a value-initialized Retry means that the dialog
    // is not shown again.
    const auto outcome = CallServer<Retry>({kMarketForm, procedure, params}, refusals);
    if (outcome.succeeded()) {
        // An empty text is silent on both paths. deleteSchedule uses this for refusals: its
        // fallback text is empty, so an unlisted code produces no message box.
        if (!success.isEmpty())
            ShowInfoMessage(success);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    return outcome;
}

// The dialog until it is cancelled or its store asks for no second showing. A store whose refusals never
// ask again shows the dialog once.
template <typename Dialog, typename Store> void runUntilStored(Dialog& dialog, Store storeOnce)
{
    // The same dialog object is shown on each round, so what the user typed is still there after a
    // refusal. For example, a station stored with a taken name is refused with Again and the
    // dialog returns with the fields filled; after a refusal that carries No, or after success,
    // the loop ends. Cancelling ends it without calling the store.
    while (ModalRunner::exec(dialog) == MrOk)
        if (storeOnce() != Retry::Again)
            return;
}

// One list of the hub: its grid, the key of its rows (also the key's parameter of an edit) and how it is
// read again.
struct HubList {
    QTableView* grid;
    QString key;
    std::function<void()> refresh;

    // Reads from whatever row is current at the moment of the call, not from a remembered one.
    // Code that needs a value to survive a refresh or a dialog has to copy it first, as the edits
    // do with the key.
    QVariant current(const QString& field) const { return posgrid::currentValue(grid, field); }
    QVariant currentKey() const { return current(key); }
};

// Makes the first row whose field equals the value current. The return value tells whether it was
// found; when it was not, the current row is left as it was.
bool locate(QTableView* grid, const QString& field, const QVariant& value)
{
    // The cast is unchecked, so the grid must have a PickerRows as its direct model. Putting a
    // proxy model between them would break this and confirmDelete.
    auto* rows = static_cast<gridkit::PickerRows*>(grid->model());
    const int row = rows->findRow(field, value);
    if (row < 0)
        return false;
    grid->setCurrentIndex(rows->index(row, 0));
    return true;
}

// The key of the row an edit starts from; null (and told) without the right or a row.
QVariant editedKey(const AccessToAmaliat& right, const HubList& list)
{
    // The right is tested before the row, so a user who may not edit hears about the permission
    // even when the list is empty. Either way the message has already been shown when null comes
    // back, and the caller only has to return.
    if (!allowed(right, TypeAmaliat::FA_Edit))
        return {};
    const QVariant id = list.currentKey();
    if (id.isNull())
        ShowInfoMessage(kNothingToEdit);
    return id;
}

// A new record: stored from the dialog, the list read again and the new row made current (its key is the
// procedure's output of the same name), then `located` for what hangs on the row.
template <typename Dialog, typename MakeParams>
void storeNew(Dialog& d, const HubList& list, const QString& procedure, MakeParams params,
              const Refusals<Retry>& refusals, const QString& success,
              const std::function<void()>& located = {})
{
    // params is called inside the loop, after the dialog is accepted, so a second try sends the
    // corrected values and not those of the first.
    runUntilStored(d, [&] {
        const auto outcome = store(procedure, params(), refusals, success);
        // The list is read again after a refusal too. On success this has to come before locate,
        // because the new row is not in the grid's model until then.
        list.refresh();
        if (outcome.succeeded()) {
            locate(list.grid, list.key, outcome.output(list.key));
            if (located)
                located();
        }
        return outcome.focus;
    });
}

// An edit: after the dialog the list is read again and the row looked up by its key, since another
// workstation may have deleted it meanwhile; then `storeOnce` and the list read again.
template <typename Dialog, typename Store>
void storeEdited(Dialog& d, const HubList& list, const QVariant& id, Store storeOnce)
{
    runUntilStored(d, [&] {
        // The refresh sits between accepting the dialog and storing, which narrows the time in
        // which a row deleted elsewhere goes unnoticed. It does not close that gap, so the edit
        // procedures' own "missing" code is still handled by the callers.
        list.refresh();
        if (!locate(list.grid, list.key, id)) {
            ShowInfoMessage(kGone);
            // There is nothing left to store into, so the dialog is not offered again and the
            // typed values are dropped.
            return Retry::No;
        }
        const Retry again = storeOnce();
        // Read a second time so that the grid shows the stored values. The first reading only
        // served to check that the row still exists.
        list.refresh();
        return again;
    });
}

// storeEdited with the dialog's values and the row's key under the list's key name.
template <typename Dialog, typename MakeParams>
void storeEditedRow(Dialog& d, const HubList& list, const QVariant& id, const QString& procedure,
                    MakeParams params, const Refusals<Retry>& refusals)
{
    storeEdited(d, list, id, [&] {
        engine::Params p = params();
        // The key is the one taken before the dialog opened. A refresh that moves the current row
        // therefore cannot turn the edit onto another record.
        p.insert(list.key, id);
        return store(procedure, p, refusals, kEdited).focus;
    });
}

bool confirmDelete(QTableView* grid, const QString& question)
{
    // Both tests are needed: a list can have rows while none of them is current. The question is
    // asked only when there is something to delete, and any answer other than Yes counts as a
    // refusal.
    if (static_cast<gridkit::PickerRows*>(grid->model())->rowCount() == 0 ||
        !grid->currentIndex().isValid()) {
        ShowInfoMessage(kNothingToDelete);
        return false;
    }
    return AskMessage(question, MsgConfirmation, MbYesNo) == MrYes;
}

// The current row deleted with the right and after the question: its key goes as `param`.
void deleteCurrent(const AccessToAmaliat& right, const HubList& list, const QString& question,
                   const QString& procedure, const QString& param, const Refusals<Retry>& refusals)
{
    // The short circuit fixes the order: first the right, then the presence of a row, then the
    // question. A user without the right is never asked to confirm.
    if (!allowed(right, TypeAmaliat::FA_Del) || !confirmDelete(list.grid, question))
        return;
    // The procedure's parameter is given separately because it need not have the key column's
    // name: a station's key is Ch_Id in the list but goes as Row, while a cashier's is Chr_Id in
    // both. The list is read again whatever the outcome.
    store(procedure, {{param, list.currentKey()}}, refusals, kDeleted);
    list.refresh();
}

// The hub's lists: the grid, the rows' key and the refresh of each.
struct HubListOf {
    // Members are held as pointers to members, so the descriptions below can be constants that
    // belong to no particular window. listOf joins them to an actual one.
    QTableView* TFMarket::*grid;
    const char16_t* key;
    void (TFMarket::*refresh)();
};

// The key names must match the columns the list queries return, and for storeNew and
// storeEditedRow they are parameter names as well. Schedules, turns and baskets all use Row_Id, so
// a key alone does not tell which list it came from.
constexpr HubListOf kStations{&TFMarket::GridCash, u"Ch_Id", &TFMarket::refreshStations};
constexpr HubListOf kCashiers{&TFMarket::GridCashier, u"Chr_Id", &TFMarket::refreshCashiers};
constexpr HubListOf kGroups{&TFMarket::GridGroup, u"ChrG_Id", &TFMarket::refreshGroups};
constexpr HubListOf kSchedules{&TFMarket::GridSchedule, u"Row_Id", &TFMarket::refreshSchedules};
constexpr HubListOf kTurns{&TFMarket::GridTurn, u"Row_Id", &TFMarket::refreshTurns};
constexpr HubListOf kBaskets{&TFMarket::GridBasket, u"Row_Id", &TFMarket::refreshBaskets};

// The grid pointer is copied at the call, so the grid must already have been created. The refresh
// keeps a reference to the window, so the result must not outlive it; the handlers use it only as
// a local value.
HubList listOf(TFMarket& m, const HubListOf& of)
{
    return {m.*of.grid, QString::fromUtf16(of.key), [&m, refresh = of.refresh] { (m.*refresh)(); }};
}

// A station's two printers and three devices, each a prefix of the station's columns and parameters.
struct StationPrinter {
    // The prefix is joined with a suffix to name both the list's columns and the procedure's
    // parameters: "P1" gives P1_IsActive, P1_Qty, P1_Name and P1_FileName. Storing and filling the
    // dialog walk the same array, so the two directions cannot drift apart.
    const char* prefix;
    QCheckBox* tick;
    QComboBox* name;
    QLineEdit* qty;
    QLineEdit* file;
    // The number handed to the dialog's printerTicked, which needs it to know which printer's tick
    // has changed.
    int printer;
};

// The entries only point at the dialog's widgets and own nothing, so the array is good for no
// longer than the dialog.
std::array<StationPrinter, 2> stationPrinters(const TFPos_NE& d)
{
    return {{{"P1", d.CH_P1, d.Co_P1name, d.E_P1Qty, d.Cx_RepName1, 1},
             {"P2", d.CH_P2, d.Co_P2Name, d.E_P2Qty, d.Cx_RepName2, 2}}};
}

struct StationDevice {
    const char* prefix;
    QCheckBox* tick;
    QComboBox* port;
};

std::array<StationDevice, 3> stationDevices(const TFPos_NE& d)
{
    return {{{"MoneyBox", d.Ch_MoneyBox, d.E_CHPort},
             {"Display", d.Ch_Display, d.E_DPort},
             {"Balance", d.Ch_Balance, d.E_BPort}}};
}

// Used for creating and for editing a station; the edit adds the key afterwards in storeEditedRow.
// A parameter added here therefore goes to both New_Cash and Edit_Cash.
engine::Params stationParams(const TFPos_NE& d)
{
    engine::Params p{{u"Ch_Name"_s, d.E_ChName->text().trimmed()},
                     {u"Ch_Place"_s, d.E_ChPlace->text().trimmed()},
                     {u"Ch_Ip"_s, d.address()},
                     {u"Ch_Pcname"_s, d.E_PCName->text().trimmed()},
                     {u"Defult_A_Code"_s, d.anbarCode()},
                     {u"Defult_G_Code"_s, d.guyCode()}};
    for (const auto& pr : stationPrinters(d)) {
        const QString prefix = QLatin1String(pr.prefix);
        p.insert(prefix + u"_IsActive"_s, pr.tick->isChecked());
        // Text that is not a whole number becomes 0 without any message: "2" is sent as 2, an
        // empty box as 0. The value is sent for a printer that is not ticked as well.
        p.insert(prefix + u"_Qty"_s, pr.qty->text().toInt());
        p.insert(prefix + u"_Name"_s, pr.name->currentText().trimmed());
        p.insert(prefix + u"_FileName"_s, pr.file->text().trimmed());
    }
    for (const auto& dev : stationDevices(d)) {
        p.insert(QLatin1String(dev.prefix) + u"_IsActive"_s, dev.tick->isChecked());
        p.insert(QLatin1String(dev.prefix) + u"_Port"_s, TFPos_NE::portOf(dev.port));
    }
    return p;
}

// The same set goes to New_Cashier and Edit_Cashier, so an edit sends each of these fields again
// and not only the changed ones.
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

// The two check lists are flattened to text by CheckListText, and editGroup restores them with
// SetCheckListText. A change in the order or wording of the dialog's items has to be weighed
// against groups that are already stored.
engine::Params groupParams(const TFPos_NE& d)
{
    return {{u"ChrG_Name"_s, d.E_LevelName->text()},
            {u"ChrG_Capability"_s, CheckListText(*d.CH_Emkan)},
            {u"ChrG_Accessibility"_s, CheckListText(*d.CH_Access)},
            {u"ChrG_Kind"_s, u"P"_s}};
}

// Turns the solar date shown in a box into the calendar date that is stored. displayText is used
// because it is the content as shown; if the box has an input mask, text() would drop the mask's
// blank characters.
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

// A row of buttons, each made with its caption and name and running its action.
struct HubButton {
    // A pointer to the window's own button pointer: buttonRow creates the button and writes it
    // back here, which is how BtnNew and the others get their values.
    QPushButton** button;
    QString caption;
    QString name;
    std::function<void()> click;
};

QHBoxLayout* buttonRow(QWidget* parent, std::initializer_list<HubButton> buttons)
{
    auto* row = new QHBoxLayout;
    for (const HubButton& b : buttons) {
        *b.button = new QPushButton(b.caption, parent);
        (*b.button)->setObjectName(b.name);
        // The button is also the context object of the connection, so the action is disconnected
        // when the button is destroyed.
        QObject::connect(*b.button, &QPushButton::clicked, *b.button, b.click);
        row->addWidget(*b.button);
    }
    // The stretch takes up the spare width, so the buttons keep their natural size. The row has no
    // parent yet; the layout that the caller adds it to takes ownership.
    row->addStretch();
    return row;
}

} // namespace

// The order of the building matters: grids get their models before their selection signals are
// connected, and all the buttons and pages exist before the first refresh and updateButtons, which
// use them.
TFMarket::TFMarket(QWidget* parent) : QWidget(parent)
{
    setObjectName(kMarketForm);
    setWindowTitle(u"سيستم فروشگاهي"_s);
    // Closing destroys the window, so it has to be created with new, and nothing may use it once
    // close() has been processed.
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
    // The row number is cast straight to Page, so the entries above must stay in the order of that
    // enum, as must the stacked pages and the table in actionsOf. itemClicked is emitted for the
    // user's clicks only, so setting the current row in code does not come back here.
    connect(GroupBar, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { selectPage(Page(GroupBar->row(item))); });
    // As wide as its longest entry: the bar's share of the row cut the cashiers' entry.
    GroupBar->setMinimumWidth(GroupBar->sizeHintForColumn(0) + 2 * GroupBar->frameWidth() + 8);
    barBox->addWidget(GroupBar);
    layout->addLayout(barBox, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(buttonRow(this, {{&BtnNew, u"ايجاد    F2"_s, u"BtnNew"_s, [this] { NewClick(); }},
                                      {&BtnDelete, u"حذف    F3"_s, u"BtnDelete"_s, [this] { DeleteClick(); }},
                                      {&BtnEdit, u"اصلاح    F4"_s, u"BtnEdit"_s, [this] { EditClick(); }},
                                      {&BtnExit, u"خروج"_s, u"BtnExit"_s, [this] { close(); }}}));

    Pages = new QStackedWidget(this);
    Pages->setObjectName(u"Pages"_s);
    // Stations.
    auto* stations = new QWidget(Pages);
    auto* sl = new QVBoxLayout(stations);
    // Only four fields become columns, but the rows carry more: Ch_Id, Ch_Place, the printers and
    // the devices are read from the current row by the details label and by editStation. The list
    // query must keep returning them even though no column shows them.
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
    // The sequence of addWidget calls on the stack gives each page its index, which page() casts
    // back to Page. A new page goes in at its place in the enum, not simply at the end of this
    // code.
    Pages->addWidget(stations);
    // Cashiers.
    // The active columns are ticks, as the dialogs that set them: "1" told a cashier nothing.
    TCashier = new gridkit::PickerRows({{u"فعال ؟ "_s, u"Chr_IsActive"_s, gridkit::PickerRows::Kind::Flag},
                                        {u"نام كاربري"_s, u"Chr_Username"_s},
                                        {u"نام خانوادگي"_s, u"Chr_Famil"_s},
                                        {u"نام"_s, u"Chr_Name"_s}},
                                       this);
    // The cashiers' and groups' grids are pages by themselves; the other pages need a holder
    // widget because a grid shares them with other controls or is built in the loop below.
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
    scl->addLayout(buttonRow(
        schedules,
        {{&BtnNewTurn, u"نوبت جدید  Ctrl+F2"_s, u"BtnNewTurn"_s, [this] { NewTurnClick(); }},
         {&BtnDeleteTurn, u"حذف نوبت   Ctrl+F3"_s, u"BtnDeleteTurn"_s, [this] { DeleteTurnClick(); }},
         {&BtnEditTurn, u"اصلاح       Ctrl+F4"_s, u"BtnEditTurn"_s, [this] { EditTurnClick(); }}}));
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
                                           {u"فعال"_s, u"PS_IsActive"_s, gridkit::PickerRows::Kind::Flag}},
                                          this);
    MSHBasket = new gridkit::PickerRows(
        {{u"نام سبد"_s, u"P_BasketName"_s}, {u"كليد ميانبر"_s, u"Pos_KeyTitle"_s}}, this);
    MsDBasket = new gridkit::PickerRows({{u"تعداد"_s, u"K_Qty"_s}, {u"نام كالا"_s, u"K_Name1"_s}}, this);
    // The loop works on addresses of the members, since the grids do not exist yet: each pass
    // creates one and stores it through the pointer. Work shifts come first because their page
    // precedes the baskets in the stack.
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

    // Connected only after makeGrid has given the grids their models. A view gets a new selection
    // model when its model is set, so calling setModel later would leave these three connections
    // on the old one and the details would stop following the row.
    connect(GridCash->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFMarket::updateStationDetails);
    connect(GridSchedule->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFMarket::refreshTurns);
    connect(GridBasket->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFMarket::refreshBasketLines);
    // These names, together with the form's, identify each grid to the menu and differ from the
    // grids' object names. The title is fetched through a function, so it is read when the menu
    // asks for it and not fixed here.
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
    // Called directly because the first page is opened without selectPage, which would otherwise
    // do it. Without this call the three turn buttons would be visible on the stations page.
    updateButtons();
}

// ---- Pages and lists ----------------------------------------------------------------------------------

// A page's right to be shown, how its list is read and its F2, F4, F3 (none: the page has no such action).
struct TFMarket::PageActions {
    // Points at a member of the access record and not at its value, so the right is looked up in
    // CurrentAccess on each page change and a table built once does not hold outdated rights.
    AccessToAmaliat TAccess::*right;
    TypeAmaliat toShow;
    void (TFMarket::*refresh)();
    // An empty function marks an action that the page lacks; updateButtons, EditClick and
    // DeleteClick all test for it. create is filled for each page, and NewClick relies on that.
    std::function<void(TFMarket&)> create, edit, remove;
};

// The table is static and shared by all instances of the window, which is why the actions take the
// window as an argument and do not capture it.
const TFMarket::PageActions& TFMarket::actionsOf(Page p)
{
    using enum TypeAmaliat;
    // In the order of Page. The work-shift page has no list right: it is shown with the right to create.
    static const PageActions pages[] = {
        {&TAccess::FP_Cash, FA_View, &TFMarket::refreshStations, &TFMarket::newStation,
         &TFMarket::editStation, &TFMarket::deleteStation},
        {&TAccess::FP_Cashier, FA_View, &TFMarket::refreshCashiers, &TFMarket::newCashier,
         &TFMarket::editCashier, &TFMarket::deleteCashier},
        {&TAccess::FP_Group, FA_View, &TFMarket::refreshGroups, &TFMarket::newGroup, &TFMarket::editGroup,
         &TFMarket::deleteGroup},
        {&TAccess::FP_Schadule, FA_View, &TFMarket::refreshSchedules, &TFMarket::newSchedule,
         &TFMarket::editSchedule, [](TFMarket& m) { m.deleteSchedule(1); }},
        {&TAccess::FP_Shift, FA_New, &TFMarket::refreshWorkShifts, &TFMarket::newWorkShift, {}, {}},
        {&TAccess::Fp_Basket, FA_View, &TFMarket::refreshBaskets, &TFMarket::newBasket, &TFMarket::editBasket,
         &TFMarket::deleteBasket},
    };
    // There is no range check, so the page must be one of the six listed.
    return pages[int(p)];
}

TFMarket::Page TFMarket::page() const
{
    return Page(Pages->currentIndex());
}

// The order is right, then list, then page: the list is already read when the page comes into
// view. Each visit reads it again, so changes made elsewhere show up on returning to a page.
void TFMarket::selectPage(Page p)
{
    // Repeats the bar's restriction here, so that a call from code cannot open the page either.
    if (p == Page::Baskets && EditionIs(u"OUTLET"_s))
        return;
    const PageActions& actions = actionsOf(p);
    if (!(CurrentAccess.*actions.right).contains(actions.toShow)) {
        ShowInfoMessage(NoPermissionText());
        // The click has already moved the highlight, so it is put back on the page still in view.
        // With stations shown (row 0) and a refused click on groups (row 2), the bar returns to
        // row 0.
        GroupBar->setCurrentRow(Pages->currentIndex());
        return;
    }
    (this->*actions.refresh)();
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
    BtnEdit->setEnabled(bool(actionsOf(page()).edit));
    // Only edit and delete are switched, because each page can create. The rights play no part
    // here: they are checked when the action runs, so an enabled button may still lead to the
    // permission message.
    BtnDelete->setEnabled(bool(actionsOf(page()).remove));
}

void TFMarket::refreshStations()
{
    reload(GridCash, MSCash, u"Ch_Id"_s, openList(cashListSql()));
    // Called explicitly, since a reload that leaves the same row current need not raise the
    // row-changed signal although the station's fields may have changed.
    updateStationDetails();
}

void TFMarket::refreshCashiers()
{
    // User names are stored enciphered; the list shows them as the cashier types them.
    engine::ResultSet rows = openList(cashierListSql());
    // A negative index means that the result has no such column; the rows are then shown as they
    // came.
    const int name = rows.columnIndex(u"Chr_Username"_s);
    // Deciphered in the result itself before it reaches the grid, so editCashier also gets the
    // readable name from the row. cashierParams enciphers it again on storing; filling the dialog
    // from raw rows would encipher the name twice.
    if (name >= 0)
        for (engine::Row& r : rows.rows)
            r[name] = DecipherUserName(r[name].toString());
    reload(GridCashier, TCashier, u"Chr_Id"_s, std::move(rows));
}

void TFMarket::refreshGroups()
{
    reload(GridGroup, TCashierGroup, u"ChrG_Id"_s, openList(cashierGroupListSql()));
}

void TFMarket::refreshSchedules()
{
    reload(GridSchedule, MsHSchadule, u"Row_Id"_s, openList(scheduleListSql()));
    // The turns depend on the current schedule, so they follow each reading of the list. When no
    // schedule is left, this is what empties the lower grid.
    refreshTurns();
}

void TFMarket::refreshTurns()
{
    const QVariant schedule = listOf(*this, kSchedules).currentKey();
    if (schedule.isNull()) {
        // Without a current schedule the old turns must go, or they would appear to belong to
        // nothing and could still be edited or deleted.
        MsDSchadule->clear();
        return;
    }
    reload(GridTurn, MsDSchadule, u"Row_Id"_s, openList(turnListSql(), {{u"P_RowId"_s, schedule}}));
}

void TFMarket::updateStationDetails()
{
    const HubList list = listOf(*this, kStations);
    if (list.currentKey().isNull()) {
        StationDetails->clear();
        return;
    }
    const auto v = [&](const char* f) { return list.current(QLatin1String(f)).toString(); };
    // Compares the text with "1" exactly, so 0, an empty or null field and any other text all read
    // as inactive.
    const auto on = [&](const char* f) { return v(f) == u"1"_s ? u"فعال"_s : u"غير فعال"_s; };
    // Built in two halves, each numbering its places from %1: nine values in the first and six in
    // the second. The multi-argument arg fills all places in one pass, so a place name that
    // happens to contain "%2" is shown as typed and not replaced.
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
    // Up to 800 pixels the dialog is as wide as the window; above that it is 100 narrower. A
    // window of 800 gives 800, one of 801 gives 701 and one of 1280 gives 1180.
    const int standard = window()->width();
    const int width = standard <= 800 ? standard : standard - 100;
    // The height comes from the size hint at this moment, so the handlers choose the dialog's page
    // and prepare it before calling this.
    dialog.resize(width, dialog.sizeHint().height());
    dialog.setMaximumWidth(width);
}

// ---- Actions ------------------------------------------------------------------------------------------

void TFMarket::NewClick()
{
    actionsOf(page()).create(*this);
}

void TFMarket::EditClick()
{
    // The test is needed although the button is disabled on such a page: F4 arrives here without
    // passing through the button.
    if (const auto& edit = actionsOf(page()).edit)
        edit(*this);
}

void TFMarket::DeleteClick()
{
    if (const auto& remove = actionsOf(page()).remove)
        remove(*this);
}

void TFMarket::keyPressEvent(QKeyEvent* event)
{
    // Ctrl has to be the only modifier. Combinations such as Ctrl+Shift fall through to the base
    // class, and the basket keys, which the hint on the basket page describes as Ctrl+Shift, are
    // therefore not taken here.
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
            // Only a plain Escape closes the window; with Ctrl it goes on to the base class like
            // any unhandled key.
            if (!ctrl) {
                close();
                return;
            }
            break;
        default:
            break;
        }
    }
    // The base class ignores the event, which lets the parent widget see it. The handled keys
    // return earlier and so stay consumed.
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
    // Each entry holds a code, its text and, where given, what happens next. After the list come
    // the text for codes that are not in it and the test for success. Refusals the user can act on
    // while the dialog is open ask for it again; the general failure closes it.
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
    storeNew(
        d, listOf(*this, kStations), u"New_Cash;1"_s, [&] { return stationParams(d); }, refusals,
        u"ثبت صندوق فروشگاهي با موفقيت انجام شد"_s);
}

void TFMarket::editStation()
{
    const HubList list = listOf(*this, kStations);
    // Taken before the dialog is built, so nothing is opened for a user without the right or with
    // no row selected.
    const QVariant id = editedKey(CurrentAccess.FP_Cash, list);
    if (id.isNull())
        return;
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Station);
    d.setWindowTitle(u"اصلاح صندوق فروشگاهي"_s);
    sizeDialog(d);
    // Reads the current row on each call, so all boxes are filled before the dialog is shown and
    // before any refresh can move the row.
    const auto v = [&](const QString& f) { return list.current(f); };
    d.E_ChName->setText(v(u"Ch_Name"_s).toString());
    d.E_ChPlace->setText(v(u"Ch_Place"_s).toString());
    d.E_chIp->setText(AddressBoxText(v(u"Ch_Ip"_s).toString()));
    d.E_PCName->setText(v(u"Ch_PcName"_s).toString());
    for (const auto& pr : stationPrinters(d)) {
        const QString prefix = QLatin1String(pr.prefix);
        pr.tick->setChecked(v(prefix + u"_IsActive"_s).toInt() == 1);
        // Called after setting the tick so that the dialog's state for this printer agrees with
        // it. It precedes the values below, which are filled in only for an active printer.
        d.printerTicked(pr.printer);
        if (!pr.tick->isChecked())
            continue;
        const QString printer = v(prefix + u"_Name"_s).toString();
        // The stored printer may not be among the names offered on this workstation. A combo box
        // that is not editable ignores setCurrentText for a text it lacks, and the edit would then
        // store a different printer, so the name is added first.
        if (pr.name->findText(printer) < 0)
            pr.name->addItem(printer);
        pr.name->setCurrentText(printer);
        pr.qty->setText(v(prefix + u"_Qty"_s).toString());
        pr.file->setText(v(prefix + u"_FileName"_s).toString());
    }
    for (const auto& dev : stationDevices(d)) {
        dev.tick->setChecked(v(QLatin1String(dev.prefix) + u"_IsActive"_s).toInt() == 1);
        d.deviceTicked(dev.tick);
        // Ports follow the rule of the printers: an inactive device keeps the port box as the
        // dialog left it.
        if (dev.tick->isChecked())
            TFPos_NE::setPort(dev.port, v(QLatin1String(dev.prefix) + u"_Port"_s).toString());
    }
    d.setAnbarCode(v(u"Defult_A_Code"_s).toString());
    d.setGuyCode(v(u"Defult_G_Code"_s).toString());
    const Refusals<Retry> refusals{
        {{EditCashTaken, u"نام و يا آدرس شبكه وارد شده تكراري مي باشد .امكان عمل اصلاح وجود ندارد. "_s,
          Retry::Again},
         {EditCashMissing, kGone}},
        u"اصلاح با موفقيت انجام نشد"_s,
        [](int code) { return code == CashEdited; }};
    storeEditedRow(
        d, list, id, u"Edit_Cash;1"_s, [&] { return stationParams(d); }, refusals);
}

void TFMarket::deleteStation()
{
    // Three of the refusals name what still refers to the station: invoices, a work shift or card
    // terminals. The list is read again even then, and the station stays.
    deleteCurrent(
        CurrentAccess.FP_Cash, listOf(*this, kStations), u"آيا مطمئن به حذف هستيد ؟"_s, u"Del_Cash;1"_s,
        u"Row"_s,
        {{{DelCashFailed, kDeleteFailed},
          {CashHasInvoices, u"فاكتوري با اين شماره صندوق ذخيره شده است . امكان حذف وجود ندارد"_s},
          {CashInWorkShift, u"از اين صندوق در شيفت كاري پرسنل استفاده شده است . امكان حذف وجود ندارد"_s},
          {CashHasCardTerminals, u"براي اين صندوق دستگاه کارتخوان تعريف شده است . امكان حذف وجود ندارد"_s}},
         kDeleteFailed,
         [](int code) { return code == CashDeleted; }});
}

void TFMarket::CardTerminalClick()
{
    const HubList list = listOf(*this, kStations);
    if (list.currentKey().isNull())
        return;
    // The card terminals are opened by the station's code, Ch_Code, and not by Ch_Id, the key used
    // for editing and deleting.
    ShowCardTerminals(this, list.current(u"Ch_Code"_s).toString(), list.current(u"Ch_Name"_s).toString());
}

// ---- Cashiers -----------------------------------------------------------------------------------------

void TFMarket::newCashier()
{
    if (!allowed(CurrentAccess.FP_Cashier, TypeAmaliat::FA_New))
        return;
    // A cashier is stored with a group, so at least one has to exist. The groups are asked from
    // the server and not taken from the groups' grid, which stays empty until its page has been
    // opened.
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
    storeNew(
        d, listOf(*this, kCashiers), u"New_Cashier;1"_s, [&] { return cashierParams(d); }, refusals,
        u"ثبت صندوقدار با موفقيت انجام شد"_s);
}

void TFMarket::editCashier()
{
    const HubList list = listOf(*this, kCashiers);
    const QVariant id = editedKey(CurrentAccess.FP_Cashier, list);
    if (id.isNull())
        return;
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Cashier);
    d.setWindowTitle(u"اصلاح صندوقدار فروشگاه"_s);
    sizeDialog(d);
    d.E_ChrName->setText(list.current(u"Chr_Name"_s).toString());
    d.E_ChrFamil->setText(list.current(u"Chr_Famil"_s).toString());
    d.E_ChrUser->setText(list.current(u"Chr_Username"_s).toString()); // the list holds it deciphered
    // The group is set by its number and not by its name, matching groupId(), which cashierParams
    // sends back.
    d.setGroupId(list.current(u"Chr_GroupId"_s).toInt());
    d.CHR_Active->setChecked(list.current(u"Chr_IsActive"_s).toInt() == 1);
    // The password boxes stay empty: a password is never read back, only typed again.
    const Refusals<Retry> refusals{
        {{EditCashierUserTaken, u"اين نام كاربري قبلا استفاده شده است . امكان اصلاح وجود ندارد"_s,
          Retry::Again},
         {EditCashierMissing, kGone}},
        u"اصلاح با موفقيت انجام نشد"_s,
        [](int code) { return code == CashierEdited; }};
    storeEditedRow(
        d, list, id, u"Edit_Cashier;1"_s, [&] { return cashierParams(d); }, refusals);
}

void TFMarket::deleteCashier()
{
    deleteCurrent(
        CurrentAccess.FP_Cashier, listOf(*this, kCashiers), u"آيا مطمئن به حذف هستيد ؟"_s, u"Del_Cashier;1"_s,
        u"Chr_Id"_s,
        {{{DelCashierFailed, kDeleteFailed},
          {CashierHasInvoices, u"فاكتوري با اين شماره صندوقدار ذخيره شده است . امكان حذف وجود ندارد"_s},
          {CashierInWorkShift,
           u"از اين صندوقدار در شيفت كاري پرسنل استفاده شده است . امكان حذف وجود ندارد"_s}},
         kDeleteFailed,
         [](int code) { return code == CashierDeleted; }});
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
    // None of these refusals asks for another try, so the dialog is shown once and a failed
    // creation has to be typed again.
    storeNew(
        d, listOf(*this, kGroups), u"New_CashierGroup;1"_s, [&] { return groupParams(d); },
        {{{CashierGroupFailed, u"عمل ايجاد گروه كاري با مشكل مواجه شد"_s}},
         u"عمل ايجاد گروه كاري با مشكل مواجه شد"_s,
         [](int code) { return code == CashierGroupCreated; }},
        u"عمل ايجاد گروه كاري با موفقيت انجام شد"_s);
}

void TFMarket::editGroup()
{
    const HubList list = listOf(*this, kGroups);
    const QVariant id = editedKey(CurrentAccess.FP_Group, list);
    if (id.isNull())
        return;
    TFPos_NE d(this);
    d.showPage(TFPos_NE::Page::Group);
    d.setWindowTitle(u"اصلاح گروه كاري صندوقداران"_s);
    sizeDialog(d);
    d.E_LevelName->setText(list.current(u"ChrG_Name"_s).toString());
    SetCheckListText(*d.CH_Emkan, list.current(u"ChrG_Capability"_s).toString());
    SetCheckListText(*d.CH_Access, list.current(u"ChrG_Accessibility"_s).toString());
    storeEditedRow(d, list, id, u"Edit_CashierGroup;1"_s, [&] { return groupParams(d); },
                   {{{EditCashierGroupMissing, kGone}}, u"اصلاح با موفقيت انجام نشد"_s, [](int code) {
                        return code == CashierGroupEdited;
                    }});
}

void TFMarket::deleteGroup()
{
    deleteCurrent(CurrentAccess.FP_Group, listOf(*this, kGroups), u"آيا مطمئن به حذف هستيد ؟"_s,
                  u"Del_CashierGroup;1"_s, u"ChrG_Id"_s,
                  {{{DelCashierGroupFailed, kDeleteFailed},
                    {CashierGroupHasCashiers,
                     u"اين گروه كاري براي تعدادي پرسنل تعريف شده است . امكان حذف وجود ندارد"_s}},
                   kDeleteFailed,
                   [](int code) { return code == CashierGroupDeleted; }});
}

// ---- Schedules and turns ------------------------------------------------------------------------------

void TFMarket::prepareTurnList(const QVariant& schedule)
{
    // The table is prepared on the active year's connection, the one the insert below runs on.
    // This comes before the null test, so callers that pass no schedule still get a table for the
    // dialog to work with.
    prepareTmpDSchedule(ActiveYearConnection().engineConnection());
    if (schedule.isNull())
        return;
    TMSQuery q(ActiveYearConnection());
    // Copies the schedule's turns in order of their start time. After this the dialog works on the
    // copy, and D_Pos_Schedule is not touched by this function.
    q.setSqlText(uR"sql(
        INSERT INTO TmpDSchedule (PS_Name, AzTime, TaTime)
        SELECT PS_DName, PS_AzTime, Ps_TaTime FROM D_Pos_Schedule WHERE P_RowId = :H ORDER BY PS_AzTime)sql"_s);
    q.setParam(u"H"_s, schedule);
    q.execSql();
}

namespace
{

// The kind tells the dialog which of its four uses is meant: 1 creates a schedule, 2 edits one, 3
// edits a single turn and 4 adds turns to an existing schedule. All four handlers set it before
// they call prepareSchedule.
void openScheduleDialog(TFPos_NE& d, const QString& title, int kind)
{
    d.showPage(TFPos_NE::Page::Schedule);
    d.setWindowTitle(title);
    d.kind = kind;
}

} // namespace

// Takes the values from the current schedule, even when a turn is being created or edited, so the
// turn dialogs show the schedule they belong to. The date boxes receive the list's text as it is,
// and scheduleParams later parses them as solar dates.
void TFMarket::fillSchedule(TFPos_NE& d)
{
    const HubList list = listOf(*this, kSchedules);
    d.E_SHName->setText(list.current(u"PS_HName"_s).toString());
    d.E_SHDesc->setText(list.current(u"PS_Desc"_s).toString());
    d.E_Azdate->setText(list.current(u"PS_AzDate"_s).toString());
    d.E_Tadate->setText(list.current(u"PS_TaDate"_s).toString());
}

void TFMarket::newSchedule()
{
    if (!allowed(CurrentAccess.FP_Schadule, TypeAmaliat::FA_New))
        return;
    // Has to precede prepareSchedule. No schedule is given, so no stored turns are copied and the
    // dialog starts without any.
    prepareTurnList();
    TFPos_NE d(this);
    openScheduleDialog(d, u"تعريف زمانبندي كار فروشگاه"_s, 1);
    d.prepareSchedule();
    sizeDialog(d);
    // An overlapping period brings the dialog back so that the dates can be corrected. The last
    // argument reads the turns once the new schedule has become the current row, so the lower grid
    // shows its turns and not those of the row that was current before.
    storeNew(
        d, listOf(*this, kSchedules), u"New_Pos_Schedule;1"_s, [&] { return scheduleParams(d); },
        {{{ScheduleOverlaps, kScheduleOverlapText, Retry::Again},
          {ScheduleFailed, u"ثبت زمانبندي با موفقيت انجام نشد"_s}},
         u"ثبت زمانبندي با موفقيت انجام نشد"_s,
         [](int code) { return code == ScheduleCreated; }},
        u"ثبت زمانبندي با موفقيت انجام شد"_s, [this] { refreshTurns(); });
}

void TFMarket::editSchedule()
{
    const HubList list = listOf(*this, kSchedules);
    const QVariant id = editedKey(CurrentAccess.FP_Schadule, list);
    if (id.isNull())
        return;
    // Fills the temporary table with this schedule's turns before the dialog is created, so an
    // edit starts from what is stored.
    prepareTurnList(id);
    TFPos_NE d(this);
    openScheduleDialog(d, u"اصلاح زمانبندي كار فروشگاه"_s, 2);
    fillSchedule(d);
    d.prepareSchedule();
    sizeDialog(d);
    storeEditedRow(
        d, list, id, u"Edit_Pos_Schedule;1"_s, [&] { return scheduleParams(d); },
        {{{EditScheduleOverlaps, kScheduleOverlapText, Retry::Again}, {EditScheduleMissing, kGone}},
         u"اصلاح با موفقيت انجام نشد"_s,
         [](int code) { return code == ScheduleEdited; }});
}

void TFMarket::NewTurnClick()
{
    if (!allowed(CurrentAccess.FP_Nobat, TypeAmaliat::FA_New))
        return;
    // Kept in a variable because it is needed after the dialog has closed: the turns are stored
    // under the schedule chosen at the start.
    const QVariant schedule = listOf(*this, kSchedules).currentKey();
    if (schedule.isNull())
        return ShowInfoMessage(u"در ابتدا زمانبندي مورد نظر را ايجاد نمائيد."_s);
    prepareTurnList();
    TFPos_NE d(this);
    openScheduleDialog(d, u"تعريف نوبت كاري براي يك زمانبندي"_s, 4);
    // No turn yet: nothing stored to compare with.
    d.SPID = listOf(*this, kTurns).current(u"P_RowId"_s).toInt();
    fillSchedule(d);
    d.prepareSchedule();
    sizeDialog(d);
    // Run once and not through runUntilStored: whether the turns are stored or refused, the dialog
    // does not return.
    if (ModalRunner::exec(d) != MrOk)
        return;
    // Only the schedule's key is sent; the turns themselves are not among the parameters.
    store(u"New_Pos_Turns;1"_s, {{u"P_RowId"_s, schedule}},
          {{{TurnsFailed, kTurnOverlapText}, {TurnsScheduleMissing, kGone}},
           u"ايجاد نوبت با موفقيت انجام نشد"_s,
           [](int code) { return code == TurnsCreated; }},
          u"ايجاد نوبت با موفقيت انجام شد"_s);
    refreshTurns();
}

void TFMarket::EditTurnClick()
{
    const HubList list = listOf(*this, kTurns);
    const QVariant turn = editedKey(CurrentAccess.FP_Nobat, list);
    if (turn.isNull())
        return;
    // Here the table gets all turns of the schedule, including the one being edited, unlike a new
    // turn, which starts with none copied.
    prepareTurnList(listOf(*this, kSchedules).currentKey());
    TFPos_NE d(this);
    openScheduleDialog(d, u"اصلاح نوبت كاري براي يك زمانبندي"_s, 3);
    // Identifies the turn being edited, while SPID below holds the key of its schedule. Both are
    // taken from the turn's row before the dialog opens.
    d.SID = turn.toInt();
    d.SPID = list.current(u"P_RowId"_s).toInt();
    fillSchedule(d);
    d.E_NobatName->setText(list.current(u"PS_DName"_s).toString());
    d.E_AzTime->setText(list.current(u"PS_AzTime"_s).toString());
    d.E_TaTime->setText(list.current(u"Ps_TaTime"_s).toString());
    d.prepareSchedule();
    sizeDialog(d);
    // The list given is that of the turns, so the refresh before storing reads the turns of the
    // schedule current at that time and looks for this turn among them. A schedule that has
    // vanished leaves the list empty, and the user is told that the record is gone.
    storeEditedRow(d, list, turn, u"Edit_Pos_Turn;1"_s,
                   [&] {
                       return engine::Params{{u"PS_DName"_s, d.E_NobatName->text().trimmed()},
                                             {u"PS_AzTime"_s, TFPos_NE::typed(d.E_AzTime)},
                                             {u"Ps_TaTime"_s, TFPos_NE::typed(d.E_TaTime)}};
                   },
                   {{{EditTurnOverlaps, kTurnOverlapText}, {EditTurnMissing, kGone}},
                    u"اصلاح با موفقيت انجام نشد"_s,
                    [](int code) { return code == TurnEdited; }});
}

void TFMarket::DeleteTurnClick()
{
    // The turns' right is checked here because deleteSchedule checks a right only for type 1.
    if (!allowed(CurrentAccess.FP_Nobat, TypeAmaliat::FA_Del))
        return;
    deleteSchedule(0);
}

// Deletes a whole schedule for type 1 and a single turn for type 0, through the same procedure.
// The type decides the list, the right that is checked and the parameter that carries the key.
void TFMarket::deleteSchedule(int type)
{
    if (type == 1 && !allowed(CurrentAccess.FP_Schadule, TypeAmaliat::FA_Del))
        return;
    const HubList list = type == 1 ? listOf(*this, kSchedules) : listOf(*this, kTurns);
    if (!confirmDelete(list.grid, u"آيا مطمئن به حذف هستيد؟"_s))
        return;
    // The key goes in HRow for a schedule or in DRow for a turn, and the other one is null.
    // Deleting turn 12 sends Type 0, HRow null and DRow 12; deleting schedule 5 sends Type 1, HRow
    // 5 and DRow null.
    const QVariant row = list.currentKey();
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
    // Reading the schedules also reads the turns, so this one call serves both types.
    refreshSchedules();
}

// ---- Work shifts and baskets --------------------------------------------------------------------------

void TFMarket::newWorkShift()
{
    if (!allowed(CurrentAccess.FP_Shift, TypeAmaliat::FA_New))
        return;
    // Counted in the database and not in the schedules' grid, which is empty until its page has
    // been visited.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM D_Pos_Schedule)sql"_s);
    q.open();
    // value() gives a default for a missing row or column, so an empty result counts as 0 and
    // leads to the same message as a table without schedules.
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
    const QVariant key = listOf(*this, kBaskets).currentKey();
    if (key.isNull()) {
        MsDBasket->clear();
        return;
    }
    // Starts from the inputs that the item names and codes depend on, among them CodeKind and
    // NameKind, and adds the basket's key. The query needs them all.
    QVariantMap p = posgrid::itemInputs();
    p.insert(u"Row"_s, key);
    MsDBasket->setRows(openList(basketKeyLinesSql(posgrid::itemPropertyCount()), p));
}

// Creating and editing share one procedure, told apart by the Edit flag. The basket's lines are
// not among the parameters: editBasket puts them into the temporary table that the dialog works
// on.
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
    // A single showing: if the key turns out to be taken, the message appears and the basket has
    // to be entered anew.
    if (ModalRunner::exec(d) != MrOk)
        return;
    storeBasket(d, false);
    refreshBaskets();
}

void TFMarket::editBasket()
{
    const HubList list = listOf(*this, kBaskets);
    const QVariant key = editedKey(CurrentAccess.Fp_Basket, list);
    if (key.isNull())
        return;
    TFBasket_NE d(this);
    d.setWindowTitle(u"اصلاح سبد كالا"_s);
    d.setKeys(false);
    // storeBasket sends the dialog's keyRow() as Row, so this is what ties the edit to the
    // existing basket.
    d.setKeyRow(key);
    // The key cannot be changed.
    d.L_BKeyName->setEnabled(false);
    d.E_BName->setText(list.current(u"P_BasketName"_s).toString());
    d.Ch_Takhfif->setChecked(list.current(u"B_Takhfifable"_s).toInt() == 1);
    d.Ch_Formul->setChecked(list.current(u"B_FormaulAble"_s).toInt() == 1);
    {
        // The basket's lines into the dialog's #TmpSabad, with the names and codes of the company's kinds.
        TMSQuery q(ActiveYearConnection());
        // Wraps the query of the basket's lines as a subquery, so the dialog starts with the same
        // lines that the lower grid shows. It runs after the dialog is constructed and before
        // refreshLists, which would otherwise list nothing.
        q.setSqlText(uR"sql(
            INSERT INTO TmpSabad (K_Code, K_UserCode, K_Name, K_Price, K_Qty)
            SELECT K_Code, K_UserCode, K_Name1, K_Price, K_Qty FROM ()sql"_s +
                     basketKeyLinesSql(posgrid::itemPropertyCount()) + uR"sql() L)sql"_s);
        const QVariantMap p = posgrid::itemInputs();
        // Only the names that occur in the statement are bound, one by one, where
        // refreshBasketLines passes the whole map.
        q.setParam(u"CodeKind"_s, p[u"CodeKind"_s]);
        q.setParam(u"NameKind"_s, p[u"NameKind"_s]);
        q.setParam(u"Row"_s, key);
        q.execSql();
    }
    d.refreshLists();
    sizeDialog(d);
    // The old lines go and the new come in the one call: a failure keeps the old basket.
    storeEdited(d, list, key, [&] {
        // storeEditedRow does not fit here, since the key goes as Row from the dialog and not
        // under the list's Row_Id. The result is not needed: No is returned either way, so the
        // dialog closes and storeEdited reads the list again.
        storeBasket(d, true);
        return Retry::No;
    });
}

void TFMarket::deleteBasket()
{
    // The list knows the key as Row_Id while the procedure takes it as Row. The refresh afterwards
    // also reads the lines, so those of the deleted basket leave the lower grid.
    deleteCurrent(CurrentAccess.Fp_Basket, listOf(*this, kBaskets), u"آيا مطمئن به حذف هستيد؟"_s,
                  u"Del_PosBasket;1"_s, u"Row"_s,
                  {{{DelPosBasketFailed, kDeleteFailed}}, kDeleteFailed, [](int code) {
                       return code == PosBasketDeleted;
                   }});
}
