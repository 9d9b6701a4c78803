/*
 * Lets the user pick a schedule, tick some of its turns and give two dates, then asks the server
 * for one shift per ticked turn and date. Choosing a schedule fills the turn table and the two
 * read-only boxes with the schedule's own date window; saving reads both back, so they are working
 * state and not just display. A completed run empties the entries and leaves the dialog open for
 * another, while Esc or the back button closes it. The two counters keep the result of the last
 * run.
 */
#include "UCreateShift_NE.h"

#include "PosGrids.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UShareForm.h"
#include "server/pos/CashierShifts.h"
#include "server/pos/PosLists.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kCreateShiftNeForm = u"FCreateShift_NE"_s;
// Follows the order in which scheduleChosen fills a line, with IdColumn last and hidden; a new
// column also has to go into that loop, the header labels and the column count.
enum TurnColumn { TickColumn, NameColumn, FromColumn, ToColumn, IdColumn };

} // namespace

TFCreateShift_NE::TFCreateShift_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(kCreateShiftNeForm);
    setWindowTitle(u"ايجاد شيفت کاري"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(u"نام زمانبندي :"_s, this), 0, 0);
    Cb_Schedule = new QComboBox(this);
    Cb_Schedule->setObjectName(u"Cb_Schedule"_s);
    Cb_Schedule->setMinimumWidth(220);
    top->addWidget(Cb_Schedule, 0, 1, 1, 3);
    top->addWidget(new QLabel(u"از تاريخ"_s, this), 1, 0);
    E_SchAzDate = new QLineEdit(this);
    top->addWidget(E_SchAzDate, 1, 1);
    top->addWidget(new QLabel(u"تا تاريخ"_s, this), 1, 2);
    E_SchTaDate = new QLineEdit(this);
    top->addWidget(E_SchTaDate, 1, 3);
    // Read-only because SaveClick takes its date limits from these texts, which have to stay those
    // of the schedule.
    for (QLineEdit* box : {E_SchAzDate, E_SchTaDate}) {
        box->setReadOnly(true);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    layout->addLayout(top);

    Turns = new QStandardItemModel(0, 5, this);
    Turns->setHorizontalHeaderLabels({u"انتخاب"_s, u"نوبت كاري"_s, u"از ساعت"_s, u"تا ساعت"_s, u"Row_Id"_s});
    GridTurns = new QTableView(this);
    GridTurns->setObjectName(u"GridTurns"_s);
    GridTurns->setModel(Turns);
    GridTurns->setColumnHidden(IdColumn, true);
    GridTurns->verticalHeader()->hide();
    GridTurns->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTurns->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(GridTurns, 1);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(u"تاريخ اول:"_s, this));
    E_FirstDate = new ShareDateEdit(this);
    E_FirstDate->setObjectName(u"E_FirstDate"_s);
    dates->addWidget(E_FirstDate);
    dates->addWidget(new QLabel(u"تاريخ آخر:"_s, this));
    E_LastDate = new ShareDateEdit(this);
    E_LastDate->setObjectName(u"E_LastDate"_s);
    dates->addWidget(E_LastDate);
    dates->addStretch();
    layout->addLayout(dates);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(u"ثبت شيفت    Ctrl+S"_s, this);
    connect(save, &QPushButton::clicked, this, &TFCreateShift_NE::SaveClick);
    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(back);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(560, 420);

    connect(Cb_Schedule, &QComboBox::currentIndexChanged, this, &TFCreateShift_NE::scheduleChosen);
    loadSchedules();
    clearEntries();
}

void TFCreateShift_NE::loadSchedules()
{
    const engine::ResultSet rows = posgrid::openList(scheduleListSql());
    // Without the blocker the first item added would become current and run scheduleChosen, with a
    // query, in the middle of the fill.
    const QSignalBlocker block(Cb_Schedule);
    Cb_Schedule->clear();
    for (const engine::Row& r : rows.rows)
        Cb_Schedule->addItem(r[1].toString().trimmed(),
                             QVariantList{r[0], r[3].toString().trimmed(), r[4].toString().trimmed()});
}

void TFCreateShift_NE::scheduleChosen()
{
    Turns->removeRows(0, Turns->rowCount());
    // With nothing selected currentData is invalid and gives an empty list: dates and turns are
    // cleared and no query runs.
    const QVariantList s = Cb_Schedule->currentData().toList();
    E_SchAzDate->setText(s.isEmpty() ? QString() : s[1].toString());
    E_SchTaDate->setText(s.isEmpty() ? QString() : s[2].toString());
    if (s.isEmpty())
        return;
    const engine::ResultSet rows = posgrid::openList(turnListSql(), {{u"P_RowId"_s, s[0]}});
    for (const engine::Row& r : rows.rows) {
        auto* tick = new QStandardItem;
        tick->setCheckable(true);
        tick->setCheckState(Qt::Unchecked);
        tick->setEditable(false);
        QList<QStandardItem*> line{tick};
        for (const QVariant& v : {r[2], r[3], r[4], r[0]}) {
            auto* item = new QStandardItem(v.toString().trimmed());
            item->setEditable(false);
            line << item;
        }
        Turns->appendRow(line);
    }
}

void TFCreateShift_NE::clearEntries()
{
    E_FirstDate->clear();
    E_LastDate->clear();
    // A lone schedule is chosen at once; with none or several the selection is left empty.
    Cb_Schedule->setCurrentIndex(Cb_Schedule->count() == 1 ? 0 : -1);
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // old ticks would remain. If the signal did fire, this second fill starts by removing the
    // first one's rows.
    scheduleChosen();
}

// Always returns false, so that a check in SaveClick can report and leave in one statement; focus
// is null where no field of the dialog can mend the matter.
bool TFCreateShift_NE::refuse(const QString& text, QWidget* focus)
{
    ShowInfoMessage(text);
    if (focus)
        focus->setFocus();
    return false;
}

bool TFCreateShift_NE::SaveClick()
{
    if (Cb_Schedule->count() == 0)
        return refuse(u"هيچ زمانبندي براي سيستم تعريف نشده است."_s, nullptr);
    if (Cb_Schedule->currentIndex() < 0)
        return refuse(u"هيچ زمانبندي انتخاب نشده است."_s, Cb_Schedule);
    if (Turns->rowCount() == 0)
        return refuse(u"هيچ نوبتي براي سيستم تعريف نشده است"_s, nullptr);
    QVector<int> ticked;
    for (int r = 0; r < Turns->rowCount(); ++r)
        if (Turns->item(r, TickColumn)->checkState() == Qt::Checked)
            ticked << r;
    if (ticked.isEmpty())
        return refuse(u"هيچ نوبتي انتخاب نشده است."_s, GridTurns);
    const QString first = E_FirstDate->dateText();
    const QString last = E_LastDate->dateText();
    if (!IsValidSolarDate(first))
        return refuse(u"تاريخ را درست وارد نمائيد"_s, E_FirstDate);
    if (!IsValidSolarDate(last))
        return refuse(u"تاريخ را درست وارد نمائيد"_s, E_LastDate);
    const QString windowText = u"تاريخ وارد شده بايد در محدوده تاريخي زمانبندي باشد."_s;
    const QDate from = SolarStrToDate(E_SchAzDate->text()).date();
    const QDate to = SolarStrToDate(E_SchTaDate->text()).date();
    const QDate d1 = SolarStrToDate(first).date();
    const QDate d2 = SolarStrToDate(last).date();
    // Both ends count as inside: a window of day 1 to day 10 takes 1 and 10 and refuses 11. Equal
    // first and last dates are allowed and make one day.
    if (d1 < from || d1 > to)
        return refuse(windowText, E_FirstDate);
    if (d2 < from || d2 > to)
        return refuse(windowText, E_LastDate);
    if (d1 > d2)
        return refuse(u"آخرين تاريخ وارد شده براي ايجاد نمي تواند کوچکتر از اولين تاريخ باشد"_s, E_LastDate);

    created = existing = 0;
    // Override cursors stack up, so the failure exit and the normal end each restore this one, and
    // do so before a message opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Two ticked turns over three days make six calls, the first turn's three days before the
    // second's. If the fifth fails, four are counted, the sixth is not sent, and a retry starts
    // again from the first date, where PosShiftExists counts as existing.
    for (const int r : ticked) {
        const QString desc = u"شيفت کاري نوبت "_s + Turns->item(r, NameColumn)->text() + u" زمانبندي "_s +
                             Cb_Schedule->currentText();
        for (QDate d = d1; d <= d2; d = d.addDays(1)) {
            // Any return code other than PosShiftFailed passes as success, so that PosShiftExists
            // reaches the counter below instead of ending the run.
            const auto outcome = CallServer<>(
                {kCreateShiftNeForm,
                 u"new_PosShift;1"_s,
                 {{u"Sg_PShCode"_s, 0},
                  {u"PS_DRowID"_s, Turns->item(r, IdColumn)->text().toLongLong()},
                  {u"ShiftDate"_s, QDateTime(d, QTime(0, 0))},
                  {u"Psh_Desc"_s, desc}},
                 [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                {{{PosShiftFailed, windowText}}, DbInsertErrorText(), [](int) { return true; }});
            if (!outcome.succeeded()) {
                // The run ends at this date; the entries stay for another try.
                QApplication::restoreOverrideCursor();
                if (!outcome.text.isEmpty())
                    ShowInfoMessage(outcome.text);
                return false;
            }
            (outcome.returnValue() == PosShiftExists ? existing : created) += 1;
        }
    }
    QApplication::restoreOverrideCursor();
    if (existing > 0)
        ShowInfoMessage(u"براي تعدادي از تاريخ ها قبلا شيفت کاري ايجاد شده است."_s);
    ShowInfoMessage(u"عمليات به اتمام رسيد."_s);
    clearEntries();
    return true;
}

void TFCreateShift_NE::keyPressEvent(QKeyEvent* event)
{
    // Only Ctrl+S with no further modifier is taken; the rest, Esc among them, goes to QDialog,
    // which rejects on Esc.
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        SaveClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
