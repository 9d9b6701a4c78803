/*
 * Assigns cashiers to sale stations for the turns of a schedule, through lists that reload one
 * another. A chosen schedule loads its turns and then the cashiers; a change of turn or cashier
 * reloads the free stations and the existing assignments. Each reload reads the current rows of
 * the other grids, so a list must be loaded before those that depend on it. Assigning and removing
 * go to the server first, and the lists are read again only after success.
 */
#include "U_WorkShift_NE.h"

#include "PosGrids.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"
#include "server/pos/PosLists.h"
#include "server/pos/PosSetupLists.h"
#include "server/pos/PosSetupProcedures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;
using posgrid::makeGrid;

namespace
{

const QString kWorkShiftForm = u"F_WorkShift_NE"_s;

} // namespace

TF_WorkShift_NE::TF_WorkShift_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"F_WorkShift_NE"_s);
    setWindowTitle(u"تعريف شيفت كاري صندوقداران"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"زمانبندي :"_s, this));
    L_Schedule = new QComboBox(this);
    L_Schedule->setObjectName(u"L_Schedule"_s);
    top->addWidget(L_Schedule, 1);
    layout->addLayout(top);
    // No grid shows this model. It holds the schedule rows from which activate builds the combo
    // box's entries.
    MsSchedule = new gridkit::PickerRows({{u"نام زمانبندي"_s, u"PS_HName"_s},
                                          {u"از تاريخ"_s, u"PS_AzDate"_s},
                                          {u"تا تاريخ"_s, u"PS_TaDate"_s}},
                                         this);

    auto* grids = new QGridLayout;
    MsTurn = new gridkit::PickerRows(
        {{u"نوبت كاري"_s, u"PS_DName"_s}, {u"از ساعت"_s, u"PS_AzTime"_s}, {u"تا ساعت"_s, u"Ps_TaTime"_s}},
        this);
    GridTurn = makeGrid(this, u"GridTurn"_s, MsTurn);
    MsCashier = new gridkit::PickerRows(
        {{u"كد"_s, u"Chr_Code"_s}, {u"نام "_s, u"Chr_Name"_s}, {u"نام خانوالدگي"_s, u"Chr_Famil"_s}}, this);
    GridCashier = makeGrid(this, u"GridCashier"_s, MsCashier);
    MsCash = new gridkit::PickerRows({{u"كد"_s, u"Ch_Code"_s}, {u"نام "_s, u"Ch_Name"_s}}, this);
    GridCash = makeGrid(this, u"GridCash"_s, MsCash);
    grids->addWidget(GridTurn, 0, 0);
    grids->addWidget(GridCashier, 0, 1);
    grids->addWidget(GridCash, 0, 2);
    layout->addLayout(grids, 1);

    auto* captions = new QHBoxLayout;
    L_CashierName = new QLabel(u"صندوقدار : "_s, this);
    L_CashierName->setObjectName(u"L_CashierName"_s);
    L_CashName = new QLabel(u"صندوق : "_s, this);
    L_CashName->setObjectName(u"L_CashName"_s);
    captions->addWidget(L_CashierName);
    captions->addWidget(L_CashName);
    BitBtn4 = new QPushButton(u"تخصيص"_s, this);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    BitBtn3 = new QPushButton(u"حذف"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    captions->addStretch();
    captions->addWidget(BitBtn4);
    captions->addWidget(BitBtn3);
    layout->addLayout(captions);

    MsWorkShift = new gridkit::PickerRows({{u"نوبت"_s, u"PS_DName"_s},
                                           {u"زمانبندي"_s, u"PS_HName"_s},
                                           {u"صندوقدار"_s, u"Chr_Famil"_s},
                                           {u"صندوق"_s, u"Ch_Code"_s},
                                           {u"نام  صندوق"_s, u"Ch_Name"_s}},
                                          this);
    GridShift = makeGrid(this, u"GridShift"_s, MsWorkShift);
    layout->addWidget(GridShift, 1);
    BtnBack = new QPushButton(u"بازگشت    Esc"_s, this);
    BtnBack->setObjectName(u"BtnBack"_s);
    layout->addWidget(BtnBack, 0, Qt::AlignLeft);

    connect(BitBtn4, &QPushButton::clicked, this, &TF_WorkShift_NE::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_WorkShift_NE::BitBtn3Click);
    // Closes with result 2, the same as Esc in keyPressEvent, so a caller cannot tell the two
    // apart.
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(2); });
    connect(L_Schedule, &QComboBox::currentIndexChanged, this, &TF_WorkShift_NE::scheduleChosen);
    // The selection models exist only once a grid has its model, so these connections must come
    // after the makeGrid calls. Setting another model on a grid later would give it a new
    // selection model, and these connections would no longer fire for it.
    connect(GridTurn->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_WorkShift_NE::turnChanged);
    connect(GridCashier->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_WorkShift_NE::cashierChanged);
    connect(GridCash->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_WorkShift_NE::stationChanged);
}

QVariant TF_WorkShift_NE::current(QTableView* grid, const QString& field)
{
    // The cast is unchecked: the grid must show a PickerRows directly, with no proxy model in
    // between.
    const auto* rows = static_cast<const gridkit::PickerRows*>(grid->model());
    const QModelIndex at = grid->currentIndex();
    // Covers an empty list, a list without a current row and an index beyond the present rows. The
    // null returned here is passed on as a null query parameter by the refresh methods and shows
    // as an empty name in the captions.
    if (!at.isValid() || at.row() >= rows->rowCount())
        return {};
    return rows->value(at.row(), field);
}

void TF_WorkShift_NE::showEvent(QShowEvent* event)
{
    // The lists are loaded on the first show only, before the base class handles the event.
    // Showing the dialog again keeps the user's selections, and a call to activate before the
    // first show also counts as that load.
    if (!m_activated)
        activate();
    QDialog::showEvent(event);
}

void TF_WorkShift_NE::activate()
{
    m_activated = true;
    // The chosen schedule is remembered by its Row_Id, because its position may change when the
    // list is read again.
    const QVariant keep = L_Schedule->currentData();
    MsSchedule->setRows(posgrid::openList(scheduleListSql()));
    // Clearing and filling the combo box changes its current index, and each change would run
    // scheduleChosen with its queries on a half-filled list. The signals are held back and the
    // method is called once at the end instead.
    const QSignalBlocker quiet(L_Schedule);
    L_Schedule->clear();
    // All three values go into one arg call, so a schedule name that itself contains "%2" is not
    // filled in a second time.
    for (int r = 0; r < MsSchedule->rowCount(); ++r)
        L_Schedule->addItem(u"%1   %2 - %3"_s.arg(MsSchedule->value(r, u"PS_HName"_s).toString(),
                                                  MsSchedule->value(r, u"PS_AzDate"_s).toString(),
                                                  MsSchedule->value(r, u"PS_TaDate"_s).toString()),
                            MsSchedule->value(r, u"Row_Id"_s));
    // Without an earlier choice nothing is selected. If the remembered schedule no longer exists,
    // findData returns -1 and the result is the same, so scheduleChosen then empties the turns.
    L_Schedule->setCurrentIndex(keep.isNull() ? -1 : L_Schedule->findData(keep));
    scheduleChosen();
}

// The turns are replaced first, since the lists refreshed through refreshCashiers read the current
// turn. With no schedule the turns are cleared and the rest is still refreshed, so no stations or
// assignments of the former turn stay on screen.
void TF_WorkShift_NE::scheduleChosen()
{
    const QVariant schedule = L_Schedule->currentData();
    if (schedule.isNull())
        MsTurn->clear();
    else
        posgrid::reload(GridTurn, MsTurn, u"Row_Id"_s,
                        posgrid::openList(turnListSql(), {{u"P_RowId"_s, schedule}}));
    refreshCashiers();
}

void TF_WorkShift_NE::refreshCashiers()
{
    posgrid::reload(GridCashier, MsCashier, u"Chr_Id"_s, posgrid::openList(activeCashiersSql()));
    // Called directly because currentRowChanged is not sent when the current row stays the same,
    // and the caption and the two dependent lists must be renewed in that case too.
    cashierChanged();
}

void TF_WorkShift_NE::cashierChanged()
{
    L_CashierName->setText(u"صندوقدار : "_s + current(GridCashier, u"Chr_Name"_s).toString());
    refreshStations();
    refreshAssignments();
}

// The cashier list takes no turn as a parameter, so only the assignments and the stations are read
// again.
void TF_WorkShift_NE::turnChanged()
{
    refreshAssignments();
    refreshStations();
}

void TF_WorkShift_NE::stationChanged()
{
    L_CashName->setText(u"صندوق : "_s + current(GridCash, u"Ch_Name"_s).toString());
}

void TF_WorkShift_NE::refreshStations()
{
    // The stations are looked up by the cashier's Chr_Id, while refreshAssignments uses Chr_Code.
    // The two are different fields of the same row and must not be swapped.
    posgrid::reload(GridCash, MsCash, u"Ch_Id"_s,
                    posgrid::openList(freeStationsSql(), {{u"Chr_Id"_s, current(GridCashier, u"Chr_Id"_s)},
                                                          {u"Turn"_s, current(GridTurn, u"Row_Id"_s)}}));
    stationChanged();
}

void TF_WorkShift_NE::refreshAssignments()
{
    posgrid::reload(
        GridShift, MsWorkShift, u"Row_Id"_s,
        posgrid::openList(workShiftsSql(), {{u"Turn"_s, current(GridTurn, u"Row_Id"_s)},
                                            {u"Chr_Code"_s, current(GridCashier, u"Chr_Code"_s)}}));
}

// Works on the current rows of three grids, so the empty lists and the missing schedule are dealt
// with before the server is called. A refusal leaves the lists as they were.
void TF_WorkShift_NE::BitBtn4Click()
{
    if (MsCashier->rowCount() == 0 || MsCash->rowCount() == 0)
        return ShowInfoMessage(u"داده اي براي انتخاب وجود ندارد"_s);
    if (L_Schedule->currentIndex() < 0)
        return ShowInfoAndFocus(u"لطفا  نام شيفت راانتخاب كنيد "_s, L_Schedule);
    const auto outcome = CallServer<>({kWorkShiftForm,
                                       u"New_Pos_WorkShift;1"_s,
                                       {{u"Ch_Id"_s, current(GridCash, u"Ch_Id"_s)},
                                        {u"Chr_Id"_s, current(GridCashier, u"Chr_Id"_s)},
                                        {u"PS_DRowID"_s, current(GridTurn, u"Row_Id"_s)},
                                        {u"PS_IsActive"_s, true}}},
                                      {{{WorkShiftTaken, u"ركورد ايجاد شده تكراري مي باشد"_s},
                                        {WorkShiftFailed, u"ثبت شيفت كاري با موفقيت انجام نشد"_s}},
                                       QString(), // any other code changes nothing
                                       [](int code) { return code == WorkShiftStored; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    refreshAssignments();
    // Goes through cashierChanged and so reads the free stations again as well, since the new
    // assignment may have changed them. The message comes last, when the grids already show the
    // result.
    refreshCashiers();
    ShowInfoMessage(u"ثبت شيفت كاري  با موفقيت انجام شد"_s);
}

void TF_WorkShift_NE::BitBtn3Click()
{
    // The key is read before the question, so the row removed is the one that was current when the
    // button was pressed. The null check below also covers a list that has rows but no current
    // one.
    const QVariant row = current(GridShift, u"Row_Id"_s);
    if (MsWorkShift->rowCount() == 0 || row.isNull())
        return ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
    if (AskMessage(u"آيا مطمئن به حذف هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome =
        CallServer<>({kWorkShiftForm, u"Del_PWorkShift;1"_s, {{u"Row"_s, row}}},
                     {{{DelWorkShiftFailed, u"عمل حذف با مشكل مواجه شد"_s}}, QString(), [](int code) {
                          return code == WorkShiftDeleted;
                      }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // Both lists are renewed after a removal too: the assignment disappears, and the stations are
    // read again for the current cashier and turn.
    refreshAssignments();
    refreshCashiers();
    ShowInfoMessage(u"عمل حذف با موفقيت انجام شد"_s);
}

void TF_WorkShift_NE::keyPressEvent(QKeyEvent* event)
{
    // Handled here because QDialog would answer Esc with reject and result 0 instead of 2. Esc
    // together with a modifier is left to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}
