/*
 * Shows the attendance patterns of a job group by weekday and lets the user create, correct and
 * delete them. The current group decides which patterns are fetched, and a successful write
 * fetches them again. The dialog only collects values; after it closes, the window's save() reads
 * its boxes and calls the server. Times are minutes in the calls, pairs of hour and minute boxes
 * in the dialog, and clock text in the grid. timeColumns() sets the order that captions, boxes and
 * parameters share.
 */
#include "UPTaskSchedul.h"

#include "PayrollData.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EnterMoves.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/payroll/WorkProcedures.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

// The weekdays as the dialog lists them, with their Day_ID.
const std::pair<int, const char*> kWeekdays[] = {
    {1, "شنبه"}, {2, "يکشنبه"}, {3, "دوشنبه"}, {4, "سه شنبه"}, {5, "چهارشنبه"}, {6, "پنج شنبه"}, {0, "جمعه"}};

// Runs parallel to timeColumns(): entry i labels box pair i, whose value is saved under column i.
// A change of order or length has to be made in both.
const QStringList kTimeCaptions{u"ساعت شروع روز کاري :"_s, u"ساعت ورود صبح:"_s,      u"ساعت خروج صبح:"_s,
                                u"ساعت ورود عصر:"_s,       u"ساعت خروج عصر:"_s,      u"ساعت موظفي :"_s,
                                u"ساعت استراحت :"_s,       u"حداکثر کارکرد مجاز:"_s, u"حداکثر تاخير مجاز:"_s};

// Minutes as the list shows them, "8:05".
QString timeText(const QVariant& minutes)
{
    // 485 minutes are 8 hours and 5 minutes. A null value reads as 0.
    return clockText(minutes.toInt());
}

} // namespace

// Index i means the same time here, in kTimeCaptions and in the Hours and Minutes lists. The names
// serve both as result columns in refreshPatterns and as procedure parameters in save(), so they
// have to fit both.
const QStringList& TFPTaskSchedul_NE::timeColumns()
{
    static const QStringList columns{u"StartDay"_s,  u"AmIn"_s,        u"AmOut"_s,
                                     u"PmIn"_s,      u"PmOut"_s,       u"ValidTask"_s,
                                     u"LunchTime"_s, u"MaxTaskTime"_s, u"ValidDelay"_s};
    return columns;
}

TFPTaskSchedul_NE::TFPTaskSchedul_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FPTaskSchedul_NE"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"ايجاد الگوي ورود و خروج"_s);
    auto* form = new QFormLayout;
    CbDay = new QComboBox(this);
    CbDay->setObjectName(u"CbDay"_s);
    // The Day_ID is kept as item data because it differs from the position in the list: the first
    // entry has id 1, and the last one has id 0.
    for (const auto& [id, name] : kWeekdays)
        CbDay->addItem(QString::fromUtf8(name), id);
    // Adding items to an empty box selects the first one. Taking that back lets index -1 mean that
    // no day was chosen, which OkClick and showEvent test.
    CbDay->setCurrentIndex(-1);
    form->addRow(u"انتخاب روز :"_s, CbDay);
    for (int i = 0; i < kTimeCaptions.size(); ++i) {
        // Hours up to 300, minutes 0-59: 60 minutes is the next hour.
        Hours << numberBox(this, u"SpHours%1"_s.arg(i), 300);
        Minutes << numberBox(this, u"SpMinutes%1"_s.arg(i), 59);
        form->addRow(kTimeCaptions[i], timePair(Hours.last(), Minutes.last()));
    }
    // Makes a factor box from 0 to 100. A stored factor with more than two decimals is rounded
    // when EditClick puts it into the box.
    const auto factor = [this](const QString& name) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(name);
        box->setDecimals(2);
        box->setRange(0, 100);
        return box;
    };
    SpNormal = factor(u"SpNormal"_s);
    SpSub = factor(u"SpSub"_s);
    SpAdd = factor(u"SpAdd"_s);
    form->addRow(u"ضريب موظفي:"_s, SpNormal);
    form->addRow(u"ضريب کسر کار:"_s, SpSub);
    form->addRow(u"ضريب اضافه کار:"_s, SpAdd);
    BtnOk = new QPushButton(u"تاييد"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    connect(BtnOk, &QPushButton::clicked, this, &TFPTaskSchedul_NE::OkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(u"Ctrl+S"_s), this), &QShortcut::activated, this,
            &TFPTaskSchedul_NE::OkClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);

    // Enter walks the boxes in reading order; in the last factor it confirms.
    QList<QWidget*> order{CbDay};
    for (int i = 0; i < Hours.size(); ++i)
        order << Hours[i] << Minutes[i];
    order << SpNormal << SpSub << SpAdd;
    // The lambda keeps its own copy of the list. It answers with the next box, or with null for
    // the last box and for a widget not in the list.
    auto* enter = new EnterMoves(this, [order, this](QWidget* from) -> QWidget* {
        const int at = order.indexOf(from);
        return at >= 0 && at + 1 < order.size() ? order[at + 1] : nullptr;
    });
    for (QWidget* w : order)
        enter->watch({w});
    // Qt asks the filter installed last first, so Enter in SpAdd comes to eventFilter before any
    // filter set on the box earlier. Installed sooner, it could lose the key to one of them.
    SpAdd->installEventFilter(this);
}

bool TFPTaskSchedul_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SpAdd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Covers the main Enter key and the one on the number pad. Returning true ends the event,
        // so the dialog's default button does not get the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The popup waits for the next turn of the event loop, when the dialog's show has finished.
// EditClick sets a day and disables the box beforehand, so no list drops down on a correction.
void TFPTaskSchedul_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A new pattern starts with the weekday list dropped down.
    if (CbDay->isEnabled() && CbDay->currentIndex() < 0)
        QTimer::singleShot(0, CbDay, &QComboBox::showPopup);
}

// Splits minutes over a box pair: 485 gives 8 and 5. With the boxes ending at 300 and 59, a pair
// holds at most 18059 minutes.
void TFPTaskSchedul_NE::setMinutes(int pair, int minutes)
{
    Hours[pair]->setValue(minutes / 60);
    Minutes[pair]->setValue(minutes % 60);
}

// The reverse of setMinutes: 8 and 5 give 8 * 60 + 5 = 485.
int TFPTaskSchedul_NE::minutesOf(int pair) const
{
    return Hours[pair]->value() * 60 + Minutes[pair]->value();
}

// Reached from the button, from Ctrl+S and from Enter in the last factor. The number boxes always
// hold a value, so only the day can be missing, and the dialog stays open until it is chosen.
void TFPTaskSchedul_NE::OkClick()
{
    if (CbDay->currentIndex() < 0) {
        ShowInfoMessage(u"لطفا روز مورد نظر را انتخاب نمائيد."_s);
        CbDay->showPopup();
        return;
    }
    accept();
}

// The window deletes itself when closed, so a pointer to it must not be used after that. The
// groups are loaded last, because filterGroups fills both grids and needs them in place.
TFPTaskSchedul::TFPTaskSchedul(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"FPTaskSchedul"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"الگوهاي ورود و خروج پرسنل"_s);
    Groups = new gridkit::PickerRows({{u"نام گروه"_s, u"Job_Name"_s}, {u"کد گروه"_s, u"Job_ID"_s}}, this);
    cxGridGroups = rowsView(this, Groups, u"cxGridGroups"_s, true);
    Patterns = new gridkit::PickerRows({{u"روز هفته"_s, u"Day_Name"_s},
                                        {u"شروع روز"_s, u"StartDay"_s},
                                        {u"ورود صبح"_s, u"AmIn"_s},
                                        {u"خروج صبح"_s, u"AmOut"_s},
                                        {u"ورود عصر"_s, u"PmIn"_s},
                                        {u"خروج عصر"_s, u"PmOut"_s},
                                        {u"زمان استراحت"_s, u"LunchTime"_s},
                                        {u"ساعت موظفي"_s, u"ValidTask"_s},
                                        {u"حداکثر ساعت کار "_s, u"MaxTaskTime"_s},
                                        {u"تاخير مجاز"_s, u"ValidDelay"_s},
                                        {u"ضريب کارکرد"_s, u"AddWorkFactor"_s},
                                        {u"ضريب کسر کار"_s, u"SubWorkFactor"_s},
                                        {u"ضريب اضافه کار"_s, u"NormalWorkFactor"_s}},
                                       this);
    cxGridPatterns = rowsView(this, Patterns, u"cxGridPatterns"_s, true);
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    connect(EdSearch, &QLineEdit::textChanged, this, &TFPTaskSchedul::filterGroups);
    // This binds to the selection model the grid has now. Giving the grid another model later
    // would replace it, and the patterns would stop following the group.
    connect(cxGridGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFPTaskSchedul::refreshPatterns);
    BtnNew = new QPushButton(u"ايجاد الگو    F2"_s, this);
    BtnDelete = new QPushButton(u"حذف الگو    F3"_s, this);
    BtnEdit = new QPushButton(u"اصلاح الگو   F4"_s, this);
    BtnBack = new QPushButton(u"بازگشت    Esc"_s, this);
    connect(BtnNew, &QPushButton::clicked, this, &TFPTaskSchedul::NewClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFPTaskSchedul::DeleteClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TFPTaskSchedul::EditClick);
    connect(BtnBack, &QPushButton::clicked, this, &QWidget::close);

    auto* left = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجو بر اساس نام گروه:"_s));
    search->addWidget(EdSearch, 1);
    left->addLayout(search);
    left->addWidget(cxGridGroups, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(cxGridPatterns, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnNew, BtnDelete, BtnEdit})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BtnBack);
    auto* root = new QVBoxLayout(this);
    root->addLayout(body, 1);
    root->addLayout(buttons);
    resize(1300, 520);
    gridkit::applyCurrentGridStyle(*this);

    // Read once when the window is built; the search then works on this copy without a query.
    const engine::ResultSet groups =
        fetchRows(uR"sql(SELECT Job_ID, Job_Name FROM P_JobType ORDER BY Job_ID)sql"_s);
    m_allGroups = groups.rows;
    filterGroups();
}

void TFPTaskSchedul::filterGroups()
{
    // A local filter of the loaded groups: any part of the name, in any case.
    const QString text = EdSearch->text().trimmed();
    engine::ResultSet shown;
    // Rows are copied whole, so the columns are named in the order of the constructor's query: id
    // at 0, name at 1.
    shown.columns = {u"Job_ID"_s, u"Job_Name"_s};
    for (const auto& row : m_allGroups)
        if (text.isEmpty() || row.value(1).toString().contains(text, Qt::CaseInsensitive))
            shown.rows << row;
    Groups->setRows(shown);
    if (Groups->rowCount() > 0)
        cxGridGroups->setCurrentIndex(Groups->index(0, 0));
    // Needed when the filter leaves no group: no row is made current then, and the patterns of the
    // group before have to go.
    refreshPatterns();
}

// A null QVariant stands for no group. NewClick tests for it, while the other callers pass it on
// as a parameter.
QVariant TFPTaskSchedul::currentGroup() const
{
    const int row = cxGridGroups->currentIndex().row();
    return row >= 0 && row < Groups->rowCount() ? Groups->value(row, u"Job_ID"_s) : QVariant();
}

// Fetches the current group's patterns with their day names. The inner join leaves out a pattern
// whose Day_ID has no row in P_DayName. In SQL a null group equals no row, so without a group the
// grid is emptied.
void TFPTaskSchedul::refreshPatterns()
{
    engine::ResultSet rows = fetchRows(uR"sql(SELECT S.*, D.Day_Name FROM P_TaskSchedul S
        JOIN P_DayName D ON D.Day_ID = S.Day_ID WHERE S.Job_ID = :Job ORDER BY S.Day_ID)sql"_s,
                                       {{u"Job"_s, currentGroup()}});
    // Every time as a time of day; the keys stay as they are.
    for (const QString& column : TFPTaskSchedul_NE::timeColumns()) {
        const int c = rows.columnIndex(column);
        if (c < 0)
            continue;
        // The number is copied to an extra column before the text replaces it: AmIn turns from 485
        // into 8:05, and AmInMinutes keeps 485 for EditClick. Adding at the end leaves index c and
        // the other columns where they are.
        rows.columns << column + u"Minutes"_s;
        for (auto& row : rows.rows) {
            row << row[c];
            row[c] = timeText(row[c]);
        }
    }
    Patterns->setRows(rows);
    if (Patterns->rowCount() > 0)
        cxGridPatterns->setCurrentIndex(Patterns->index(0, 0));
}

// Gets the keys that the focused child did not use itself. Escape closes the window and thereby
// deletes it.
void TFPTaskSchedul::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        NewClick();
        return;
    case Qt::Key_F3:
        DeleteClick();
        return;
    case Qt::Key_F4:
        EditClick();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Runs after the dialog was accepted: it is closed but still alive in the caller, so its boxes can
// be read. Creating and correcting send the same parameters and differ only in the procedure
// called.
bool TFPTaskSchedul::save(TFPTaskSchedul_NE& dialog, bool correcting)
{
    QVariantMap p{{u"Job_id"_s, currentGroup()},
                  {u"Day_ID"_s, dialog.CbDay->currentData()},
                  {u"TaskTime"_s, 0},
                  {u"AddWorkFactor"_s, dialog.SpAdd->value()},
                  {u"SubWorkFactor"_s, dialog.SpSub->value()},
                  {u"NormalWorkFactor"_s, dialog.SpNormal->value()}};
    const QStringList& columns = TFPTaskSchedul_NE::timeColumns();
    // Sends minutes, not clock text: pair 1 standing at 8 and 5 goes out as AmIn = 485.
    for (int i = 0; i < columns.size(); ++i)
        p.insert(columns[i], dialog.minutesOf(i));
    namespace s = server::payroll;
    const Refusals<> refusals{{{s::ScheduleFailed, u"ثبت الگو با مشکل مواجه شد."_s},
                               {s::ScheduleMissing, u"داده اي براي اصلاح وجود ندارد."_s}},
                              {},
                              [](int code) { return code == s::ScheduleSaved; }};
    const auto outcome =
        CallServer({objectName(), correcting ? u"Edit_PTaskSchedul;1"_s : u"New_PTaskSchedul;1"_s, p,
                    [](const engine::EngineError&) { return QString(); }},
                   refusals);
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // The patterns are fetched again only after a success, so a refusal leaves the grid and its
    // current row alone.
    if (!outcome.succeeded())
        return false;
    ShowInfoMessage(correcting ? u"اصلاح الگو با موفقيت انجام شد"_s : u"ثبت الگو با موفقيت انجام شد"_s);
    refreshPatterns();
    return true;
}

void TFPTaskSchedul::NewClick()
{
    // A pattern is saved under a group, so without one the dialog does not open.
    if (currentGroup().isNull())
        return;
    TFPTaskSchedul_NE dialog(this);
    if (ModalRunner::exec(dialog) == QDialog::Accepted)
        save(dialog, false);
}

void TFPTaskSchedul::EditClick()
{
    const int row = cxGridPatterns->currentIndex().row();
    if (row < 0 || row >= Patterns->rowCount()) {
        ShowInfoMessage(u"داده اي براي اصلاح وجود ندارد."_s);
        return;
    }
    TFPTaskSchedul_NE dialog(this);
    // Group and day tell a pattern apart in the calls, so the day is shown but locked.
    // currentData() still gives it to save() from the disabled box.
    dialog.CbDay->setCurrentIndex(dialog.CbDay->findData(Patterns->value(row, u"Day_ID"_s)));
    dialog.CbDay->setEnabled(false);
    const QStringList& columns = TFPTaskSchedul_NE::timeColumns();
    // Reads the extra columns made by refreshPatterns, because the visible ones hold clock text
    // that toInt() could not convert.
    for (int i = 0; i < columns.size(); ++i)
        dialog.setMinutes(i, Patterns->value(row, columns[i] + u"Minutes"_s).toInt());
    dialog.SpNormal->setValue(Patterns->value(row, u"NormalWorkFactor"_s).toDouble());
    dialog.SpSub->setValue(Patterns->value(row, u"SubWorkFactor"_s).toDouble());
    dialog.SpAdd->setValue(Patterns->value(row, u"AddWorkFactor"_s).toDouble());
    // The day box is disabled, so the focus starts at the first time.
    dialog.Hours[0]->setFocus();
    if (ModalRunner::exec(dialog) == QDialog::Accepted)
        save(dialog, true);
}

void TFPTaskSchedul::DeleteClick()
{
    const int row = cxGridPatterns->currentIndex().row();
    if (row < 0 || row >= Patterns->rowCount()) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد."_s);
        return;
    }
    // Group and day are enough to name the pattern. A deletion reports success with the same
    // ScheduleSaved code as a save.
    const auto outcome =
        CallServer({objectName(),
                    u"Del_PTaskSchedul;1"_s,
                    {{u"Job_id"_s, currentGroup()}, {u"Day_ID"_s, Patterns->value(row, u"Day_ID"_s)}}},
                   Refusals<>{{}, {}, [](int code) { return code == server::payroll::ScheduleSaved; }});
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    if (outcome.succeeded()) {
        ShowInfoMessage(u"عمل حذف با موفقيت انجام شد."_s);
        refreshPatterns();
    }
}

} // namespace payroll
