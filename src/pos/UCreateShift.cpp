/*
 * Builds the shift list window and keeps its rows in step with the server. A new state, a date
 * filter, a closed creation dialog, a finished deletion and the window becoming active again all
 * lead to the same refresh, which rereads the list with the current state and date bounds. The
 * dates count only while the dated flag is set, and the two filter actions switch it. Deletion
 * works on the identifier of the current grid row and goes to the server twice, first as a check
 * and then for real.
 */
#include "UCreateShift.h"

#include "PosGrids.h"
#include "UCreateShift_NE.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/pos/CashierShifts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kCreateShiftForm = u"FCreateShift"_s;

// Falls back to this machine's date while FDM2 is null or holds no valid server date.
QDate serverToday()
{
    return FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate.date() : QDate::currentDate();
}

} // namespace

TFCreateShift::TFCreateShift(QWidget* parent) : QWidget(parent)
{
    setObjectName(kCreateShiftForm);
    setWindowTitle(u"ليست شيفت کاري"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(posgrid::makeButtonBar(this, {
                                                       {"ايجاد  F2 ", [this] { NewClick(); }},
                                                       {"حذف   F3", [this] { DeleteClick(); }},
                                                       {"اعمال فيلتر تاريخ   F6", [this] { FilterClick(); }},
                                                       {"حذف فيلتر تاريخ   F5", [this] { UnfilterClick(); }},
                                                   }));
    Cb_State = new QComboBox(this);
    Cb_State->setObjectName(u"Cb_State"_s);
    // The items go in before the connect: the first one added makes index 0 current and emits the
    // signal, and refresh would then run with no grid, rows or date boxes.
    Cb_State->addItems({u"تمام شيفت ها "_s, u"شيفت هاي باز"_s, u"شيفت هاي بسته شده"_s});
    connect(Cb_State, &QComboBox::currentIndexChanged, this, &TFCreateShift::refresh);
    layout->addLayout(
        posgrid::makeFilterStrip(this, Cb_State, E_AzDate, E_TaDate, [this] { FilterClick(); }));

    MsShift = new gridkit::PickerRows({{u"کد شيفت"_s, u"PSh_Code"_s},
                                       {u"نوبت زمانبندي"_s, u"PS_DName"_s},
                                       {u"تاريخ"_s, u"ShiftDate"_s},
                                       {u"شرح"_s, u"PSh_Desc"_s},
                                       {u"تاريخ ايجاد"_s, u"OpentAtDate"_s},
                                       {u"زمان ايجاد"_s, u"OpenAtTime"_s},
                                       {u"تاريخ بستن شيفت"_s, u"CloseAtDate"_s},
                                       {u"زمان بستن شيفت"_s, u"CloseAtTime"_s}},
                                      this);
    Grid = posgrid::makeDatedListGrid(this, kCreateShiftForm, MsShift, u"لیست شیفت کاری "_s);
    layout->addWidget(Grid, 1);
    resize(900, 500);

    // The boxes only propose a range, today to 30 days on; dated is still false, so the list
    // covers every date until FilterClick runs.
    E_AzDate->setText(DateToSolarStr(serverToday()));
    E_TaDate->setText(DateToSolarStr(serverToday().addDays(30)));
    refresh();
    gridkit::fitColumnsToCaptions(*Grid);
    gridkit::restoreGridLayout(*Grid, kCreateShiftForm, u"cxGrid1"_s);
}

void TFCreateShift::refresh()
{
    // Index 0 and an empty selection (-1) both give All, so the order of the combo box items has
    // to match these numbers.
    const ShiftState state = Cb_State->currentIndex() == 1   ? ShiftState::Open
                             : Cb_State->currentIndex() == 2 ? ShiftState::Closed
                                                             : ShiftState::All;
    QVariantMap p;
    // The bounds are passed only when the SQL is built for them: the same flag drives the map and
    // shiftListSql.
    if (dated) {
        p.insert(u"From"_s, SolarStrToDate(E_AzDate->dateText()).date().toString(u"yyyy-MM-dd 00:00:00"_s));
        p.insert(u"To"_s, SolarStrToDate(E_TaDate->dateText()).date().toString(u"yyyy-MM-dd 00:00:00"_s));
    }
    posgrid::reload(Grid, MsShift, u"PSh_ID"_s, posgrid::openList(shiftListSql(state, dated), p));
}

void TFCreateShift::FilterClick()
{
    if (!posgrid::filterDatesValid(E_AzDate, E_TaDate))
        return;
    dated = true;
    refresh();
}

void TFCreateShift::UnfilterClick()
{
    dated = false;
    refresh();
}

void TFCreateShift::NewClick()
{
    TFCreateShift_NE dialog(this);
    // The dialog never accepts itself, and a run that failed midway may have made shifts already,
    // so the list is reread whatever exec returns.
    ModalRunner::exec(dialog);
    refresh();
}

void TFCreateShift::DeleteClick()
{
    // Read once, before any message box: a box that closes can activate this window and refresh
    // the grid, and the deletion must stay with the shift the user chose.
    const QVariant shift = posgrid::currentValue(Grid, u"PSh_ID"_s);
    if (shift.isNull())
        return;
    // The reasons the server refuses, told before the question.
    const QString closed = u"شيفت مورد نظر بسته شده است. امکان حذف وجود ندارد"_s;
    if (!posgrid::currentValue(Grid, u"CloseAtDate"_s).toString().trimmed().isEmpty())
        return ShowInfoMessage(closed);
    const Refusals<> refusals{
        {{PosShiftClosed, closed},
         {PosShiftHasSales, u"در این شیفت فاکتور فروش صادر شده است. امکان حذف وجود ندارد"_s},
         {PosShiftHasReturns, u"در این شیفت فاکتور برگشت از فروش صادر شده است. امکان حذف وجود ندارد"_s},
         {PosShiftHasPayments, u"در این شیفت وجه دستی به صندوقدار ثبت شده است. امکان حذف وجود ندارد"_s},
         {DelPosShiftMissing, u"شيفت مورد نظر در سيستم وجود ندارد"_s}},
        DbDeleteErrorText(),
        [](int code) { return code == PosShiftDeleted || code == PosShiftDeletable; }};
    // The refusals first (a call that deletes nothing), so the question is asked only of a shift that
    // can go; the deletion checks them again.
    const auto call = [&](bool checkOnly) {
        return CallServer<>(
            {kCreateShiftForm,
             u"Del_PosShift"_s,
             {{u"PSh_ID"_s, shift}, {u"CheckOnly"_s, checkOnly ? 1 : 0}},
             [](const engine::EngineError& e) { return ServerErrorText(DbDeleteErrorText(), e); }},
            refusals);
    };
    // Traced for a free shift: the first pass sends CheckOnly 1 and asks the user, the second
    // sends 0 and deletes. A refusal in either pass shows its text and rereads the list; any
    // answer but Yes leaves before the second call.
    for (const bool checkOnly : {true, false}) {
        const auto outcome = call(checkOnly);
        if (!outcome.succeeded()) {
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            return refresh();
        }
        if (checkOnly && AskMessage(u"آيا مطمئن به حذف هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
            return;
    }
    ShowInfoMessage(u"حذف شيفت با موفقيت انجام شد."_s);
    refresh();
}

void TFCreateShift::keyPressEvent(QKeyEvent* event)
{
    // The actions stand in the order F2, F3, F6, F5; a key not handled goes on to the base class.
    if (!posgrid::runDatedListKey(this, event->key(),
                                  {[this] { NewClick(); }, [this] { DeleteClick(); },
                                   [this] { FilterClick(); }, [this] { UnfilterClick(); }}))
        QWidget::keyPressEvent(event);
}

bool TFCreateShift::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        refresh();
    return QWidget::event(event);
}
