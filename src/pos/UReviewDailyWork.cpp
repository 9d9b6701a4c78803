/*
 * Shows one day's sums in read-only boxes, taken from the first row of a server procedure's result
 * and completed with nets and totals worked out here. Names tie the parts together: the
 * constructor registers a box under a name, Compute stores a figure under the same name, and a
 * final loop copies figures to boxes. m_last keeps the raw row for printing, while m_figures holds
 * the derived values as well. The date row, day stepping and key rules are free functions that the
 * day's detail form uses too.
 */
#include "UReviewDailyWork.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/UShareForm.h"
#include "server/engine/ProcedureArgs.h"
#include "server/pos/PosWorkReports.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pos
{

namespace
{

const QString kDailyWorkForm = u"FReviewDailyWork"_s;

// column is the key of the box table and the widget's object name, and need not be a server
// column: derived figures stand here under their own kNet and kTotal names.
struct Caption {
    const char* text;
    const char* column;
};

// A group of captioned boxes, two to a row.
QGroupBox* boxGroup(QWidget* parent, const QString& title, std::initializer_list<Caption> captions,
                    QHash<QString, QLineEdit*>& boxes)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    int i = 0;
    for (const Caption& c : captions) {
        auto* box = new QLineEdit(group);
        box->setReadOnly(true);
        box->setLayoutDirection(Qt::LeftToRight);
        box->setObjectName(QString::fromLatin1(c.column));
        box->setMinimumWidth(150);
        // One table serves the whole dialog, so a name may appear once: a second insert would
        // replace the pointer and leave the first box without updates.
        boxes.insert(QString::fromLatin1(c.column), box);
        // A label and its box take two grid columns. With i = 3 the row is 1, the label goes to
        // column 2 and the box to column 3.
        const int row = i / 2, col = (i % 2) * 2;
        // Without a text the box still takes its cell, which is what the spacer in the sales group
        // relies on.
        if (c.text)
            grid->addWidget(new QLabel(QString::fromUtf8(c.text), group), row, col);
        grid->addWidget(box, row, col + 1);
        ++i;
    }
    return group;
}

QString dayText(const QDate& d)
{
    return DateToSolarStr(d);
}

} // namespace

TFReviewDailyWork::TFReviewDailyWork(QWidget* parent) : QDialog(parent)
{
    setObjectName(kDailyWorkForm);
    // The opener owns the dialog and frees it when it closes.
    setWindowTitle(u"خلاصه کارکرد روز"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    EdDate = makeDayRow(this, root, [this](int days) { return StepDay(days); });

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // The spacer is entry 7 and fills the second half of row 3 beside the net sale, so the retail
    // figures start on a fresh row: _RFo is entry 8, in row 4, column 0.
    left->addWidget(boxGroup(this, u" خلاصه کارکرد فروش روز  "_s,
                             {{"جمع فروش  :", "_Fo"},
                              {"جمع تخفيفات :", "_Fo_Takh"},
                              {"جمع کسورات  :", "_Fo_Kos"},
                              {"جمع ماليات  :", "_Fo_Tax"},
                              {"جمع اضافات  :", "_Fo_Eza"},
                              {"برگشت از فروش  :", "_BFo"},
                              {"فروش خالص :", kNetSale},
                              {nullptr, "_spacer1"},
                              {"جمع خرده فروشي:", "_RFo"},
                              {" تخفيفات خرده فروشي:", "_RFo_Takh"},
                              {"ماليات خرده فروشي:", "_RFO_Tax"},
                              {"برگشت از فروش  :", "_BFo_Cash"},
                              {"خرده فروشي خالص :", kNetCounterSale}},
                             m_boxes));
    left->addWidget(boxGroup(this, u" خلاصه کارکرد خريد روز  "_s,
                             {{"جمع خريد  :", "_Kh"},
                              {"جمع تخفيفات :", "_Kh_Takh"},
                              {"جمع کسورات  :", "_Kh_Kos"},
                              {"جمع ماليات  :", "_Kh_Tax"},
                              {"جمع اضافات  :", "_Kh_Eza"},
                              {" برگشت از خريد  :", "_BKh"},
                              {"خريد خالص :", kNetPurchase}},
                             m_boxes));
    auto* right = new QVBoxLayout;
    auto* received = new QGroupBox(u" خلاصه کارکرد وجوه دريافتي"_s, this);
    auto* receivedLayout = new QVBoxLayout(received);
    // The two groups in this frame draw on different columns, the second on those ending in _Cash,
    // and have separate totals; Compute forms no sum across both.
    receivedLayout->addWidget(boxGroup(received, u"وجوه غير از خرده فروشي"_s,
                                       {{"جمع نقدي :", "_DV_Naghd"},
                                        {"جمع مدتي:", "_DV_Modat"},
                                        {"جمع عودتي:", "_DV_ODat"},
                                        {"جمع اعتباری:", "_DV_Credit"},
                                        {"جمع کل :", kTotalReceived}},
                                       m_boxes));
    receivedLayout->addWidget(boxGroup(received, u"وجوه خرده فروشي"_s,
                                       {{"جمع نقدي :", "_DV_Naghd_Cash"},
                                        {"جمع مدتي:", "_DV_Modat_Cash"},
                                        {"جمع عودتي:", "_DV_ODat_Cash"},
                                        {"جمع اعتباری:", "_DV_Credit_Cash"},
                                        {"جمع کل :", kTotalReceivedCounter}},
                                       m_boxes));
    right->addWidget(received);
    right->addWidget(boxGroup(this, u" خلاصه کارکرد وجوه پرداختي "_s,
                              {{"جمع نقدي :", "_PV_Naghd"},
                               {"جمع مدتي:", "_PV_Modat"},
                               {"جمع وصولي:", "_PV_Vosol"},
                               {"جمع عودتي :", "_PV_ODat"},
                               {"جمع کل :", kTotalPaid}},
                              m_boxes));
    // _Fo_Haz and _Kh_Haz are displayed as they come: the net sale and net purchase formulas in
    // Compute do not include them.
    right->addWidget(boxGroup(this, QString(),
                              {{"جمع درآمد روز :", "_Daramad"},
                               {"جمع هزينه روز :", "_Hazineh"},
                               {"جمع هزينه هاي فروش:", "_Fo_Haz"},
                               {"جمع هزينه هاي خريد:", "_Kh_Haz"}},
                              m_boxes));
    columns->addLayout(left);
    columns->addLayout(right);
    root->addLayout(columns);
    // take also removes the spacer from the table, so neither the zero fill below nor Compute
    // writes to it. Hidden, it still holds its grid position and the retail rows stay where they
    // are.
    if (QLineEdit* spacer = m_boxes.take(u"_spacer1"_s))
        spacer->hide();

    auto* buttons = new QHBoxLayout;
    auto* compute = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    auto* print = new QPushButton(u"  چاپ گزارش   Ctrl+P"_s, this);
    auto* close = new QPushButton(u"بازگشت   Esc"_s, this);
    for (QPushButton* b : {compute, print, close}) {
        // Push buttons in a QDialog are auto-default, so Enter typed in a field could press one of
        // them; with that off, Enter is left to the date box.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(compute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });

    // The starting day is the server's when known, else this computer's. The first Compute, run
    // from showEvent, reads it back from the box.
    EdDate->setText(
        dayText(FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate.date() : QDate::currentDate()));
    // Zeros stand in the boxes until a computation succeeds.
    for (QLineEdit* b : std::as_const(m_boxes))
        b->setText(u"0"_s);
}

// The day comes from the box, not from a parameter, so a caller sets the box first. A false result
// means that boxes, figures and m_last are as they were.
bool TFReviewDailyWork::Compute()
{
    const QString day = EdDate->dateText().trimmed();
    if (!IsValidSolarDate(day)) {
        ShowInfoAndFocus(u"تاريخ روز را صحيح وارد نمائيد."_s, EdDate);
        return false;
    }
    ServerCall call;
    call.form = kDailyWorkForm;
    call.procedure = u"usp_Riview_DaylyWork;1"_s;
    call.params = {{u"AtDate"_s, SolarStrToDate(day).date()}};
    call.errorText = [](const engine::EngineError&) { return u"Not Execute Report"_s; };
    const CallOutcome outcome = RunServerCall(call);
    if (outcome.abandoned)
        return false;
    // The row test protects v below, which reads rows[0] without a check of its own.
    if (!outcome.succeeded() || outcome.result.resultSets.isEmpty() || outcome.rows().isEmpty()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // m_last has to be replaced before v is used, since v reads from it. Clearing m_figures keeps
    // a figure of the former day from surviving.
    m_last = outcome.rows();
    m_figures.clear();
    const auto v = [this](const char* column) {
        const int c = m_last.columnIndex(QString::fromLatin1(column));
        // A missing or null value counts 0.
        return c < 0 ? Currency() : Currency::fromRaw(engine::args::moneyOf(m_last.rows[0][c]));
    };
    // Raw columns are stored under their own names. The Latin-1 temporary lives to the end of the
    // full expression, so the pointer stays valid during the call of v.
    for (const QString& column : server::pos::dailyWorkColumns())
        m_figures.insert(column, v(column.toLatin1().constData()));
    // Gross sale less deductions, discounts and returns, plus tax and additions. With _Fo 1000,
    // _Fo_Kos 20, _Fo_Takh 50, _BFo 100, _Fo_Tax 90 and _Fo_Eza 10 the net is 1000 - 170 + 90 + 10
    // = 930.
    m_figures.insert(QString::fromLatin1(kNetSale),
                     v("_Fo") - (v("_Fo_Kos") + v("_Fo_Takh") + v("_BFo")) + v("_Fo_Tax") + v("_Fo_Eza"));
    // The retail formula has no deduction or addition terms: 500 less discount 25, plus tax 45,
    // less returns 60 gives 460.
    m_figures.insert(QString::fromLatin1(kNetCounterSale),
                     v("_RFo") - v("_RFo_Takh") + v("_RFO_Tax") - v("_BFo_Cash"));
    // Built like the net sale from the purchase columns: 800 - (10 + 40 + 50) + 70 + 5 = 775.
    m_figures.insert(QString::fromLatin1(kNetPurchase),
                     v("_Kh") - (v("_Kh_Kos") + v("_Kh_Takh") + v("_BKh")) + v("_Kh_Tax") + v("_Kh_Eza"));
    // A plain sum: _DV_ODat is added like the other three, not subtracted.
    m_figures.insert(QString::fromLatin1(kTotalReceived),
                     v("_DV_Naghd") + v("_DV_Modat") + v("_DV_ODat") + v("_DV_Credit"));
    m_figures.insert(QString::fromLatin1(kTotalReceivedCounter),
                     v("_DV_Naghd_Cash") + v("_DV_Modat_Cash") + v("_DV_ODat_Cash") + v("_DV_Credit_Cash"));
    // Again four parts, with _PV_Vosol in place of the credit part of the received side.
    m_figures.insert(QString::fromLatin1(kTotalPaid),
                     v("_PV_Naghd") + v("_PV_Modat") + v("_PV_Vosol") + v("_PV_ODat"));
    // Runs over the boxes, so a figure without a box is ignored and a box without a figure shows
    // zero. Keys must match exactly, letter case included: _RFO_Tax would not be found as
    // _RFo_Tax.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setText(m_figures.value(it.key()).toString(0, true));
    return true;
}

// Steps through a calendar date, so month ends and leap years need no rule here: 29 Esfand 1402
// plus 1 becomes 1 Farvardin 1403. Invalid text is left alone, and the Compute that follows in
// StepDay reports it.
void stepDayBox(ShareDateEdit* box, int days)
{
    const QString day = box->dateText().trimmed();
    if (IsValidSolarDate(day))
        box->setText(dayText(SolarStrToDate(day).date().addDays(days)));
}

// The result is that of Compute; the box has moved by then and is not set back on a failure.
bool TFReviewDailyWork::StepDay(int days)
{
    stepDayBox(EdDate, days);
    return Compute();
}

void TFReviewDailyWork::Print()
{
    report::TemplatePrintJob job;
    job.baseReport = u"ReviewDailyWork"_s;
    const QString day = EdDate->dateText().trimmed();
    if (IsValidSolarDate(day)) {
        job.objectTexts.insert(u"DayDate"_s, day);
        // AtDate goes as yyyy-MM-dd text of the calendar date, while DayDate carries the Solar
        // text.
        job.variables.insert(u"AtDate"_s, SolarStrToDate(day).date().toString(u"yyyy-MM-dd"_s));
    }
    // The data is the raw row, with the server's whole column list named as money fields; nets and
    // totals from m_figures are not part of the job.
    job.dataSets.push_back({u"Work"_s, m_last, server::pos::dailyWorkColumns()});
    report::PrintWithTemplate(job);
}

// Adds the row to root and returns the date box, a child of form. form must override eventFilter
// and pass the box's keys to runDayReportKey, or Enter in the box will not compute.
ShareDateEdit* makeDayRow(QWidget* form, QVBoxLayout* root, const std::function<bool(int)>& step)
{
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(u"تاريخ  روز :"_s, form));
    auto* back = new QToolButton(form);
    // The forms run right to left, so the back button stands at the right and points right, and
    // forward points left.
    back->setArrowType(Qt::RightArrow);
    auto* box = new ShareDateEdit(form);
    box->setObjectName(u"EdDate"_s);
    auto* forward = new QToolButton(form);
    forward->setArrowType(Qt::LeftArrow);
    dateRow->addWidget(back);
    dateRow->addWidget(box);
    dateRow->addWidget(forward);
    dateRow->addStretch();
    root->addLayout(dateRow);
    // form is the context object, so both connections end with it and step, which captures the
    // form, is not called after its destruction.
    QObject::connect(back, &QToolButton::clicked, form, [step] { step(-1); });
    QObject::connect(forward, &QToolButton::clicked, form, [step] { step(1); });
    box->installEventFilter(form);
    return box;
}

// True means that the key is consumed, whatever compute or step returned. inDateBox splits the
// work between the two callers: the filter takes Enter, keyPressEvent takes F5. An F5 pressed in
// the box is declined by the filter and computes once if the box lets it travel on to the form.
bool runDayReportKey(int key, bool inDateBox, const std::function<bool()>& compute,
                     const std::function<bool(int)>& step)
{
    // Key_Return is the main key, Key_Enter the one on the keypad.
    if ((key == Qt::Key_F5 && !inDateBox) || (inDateBox && (key == Qt::Key_Return || key == Qt::Key_Enter))) {
        compute();
        return true;
    }
    if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
        // Page Down means the following day, Page Up the one before, from either caller.
        step(key == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    return false;
}

// Unhandled keys go to QDialog, which rejects the dialog on Escape; hence no branch for Escape
// here.
void TFReviewDailyWork::keyPressEvent(QKeyEvent* event)
{
    if (!runDayReportKey(
            event->key(), false, [this] { return Compute(); }, [this](int days) { return StepDay(days); }))
        QDialog::keyPressEvent(event);
}

// The event type is tested before the cast, which is valid for key events alone. Other events, and
// keys that are not consumed, take the normal way to the box.
bool TFReviewDailyWork::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdDate && event->type() == QEvent::KeyPress &&
        runDayReportKey(
            static_cast<QKeyEvent*>(event)->key(), true, [this] { return Compute(); },
            [this](int days) { return StepDay(days); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Computes at the first show; a later one would otherwise call the server again and replace the
// figures.
void TFReviewDailyWork::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Compute();
}

} // namespace pos
