/*
 * Lists the shifts of a Solar date range with their closing records and shows the totals of the
 * selected one. Calculate checks the two dates, has shiftListRows read the database into m_rows
 * and rebuilds the grid's model from it in the same order. That shared order lets FillSummary go
 * from a view row, through the filter row, back to an entry of m_rows and query that record by the
 * codes kept there. The button, the radio choice and F5 lead to Calculate; a change of the current
 * row leads to FillSummary.
 */
#include "URepDontSendShift.h"

#include "base/Currency.h"
#include "base/ErrorLog.h"
#include "base/ReportDates.h"
#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/ReadOnlyList.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

namespace
{

// One key for the object name, the error log, the export and the saved grid layout; changing it
// would detach layouts already stored under it.
const QString kShiftListForm = u"FRepDontSendShift"_s;

// The Solar date of a stored date or date-time, with the time's hours and minutes when asked.
QString solarText(const QVariant& stored, bool withTime)
{
    // A QVariant holding a date-time turns into ISO text such as 2024-03-20T14:05:00.000. The
    // first 19 characters drop the fraction and the T becomes a space, so this form and a plain
    // SQL text parse with one pattern; with the time asked the result is 1403/01/01 14:05.
    const QString text = stored.toString().trimmed();
    if (text.isEmpty())
        return {};
    QDateTime at = QDateTime::fromString(text.left(19).replace(u'T', u' '), u"yyyy-MM-dd HH:mm:ss"_s);
    // A value with a date alone fails the first pattern and is taken as midnight, so it reads
    // 00:00 when the time is asked for.
    if (!at.isValid())
        at = QDateTime(QDate::fromString(text.left(10), u"yyyy-MM-dd"_s), QTime(0, 0));
    // Text that is no date in either form is shown as stored, so the cell does not hide it.
    if (!at.isValid())
        return text;
    return withTime ? DateToSolarStr(at.date()) + u" "_s + at.time().toString(u"HH:mm"_s)
                    : DateToSolarStr(at.date());
}

} // namespace

// Reads the list in one query. The column order is a contract: Calculate and FillSummary address
// the cells by position, and the last two columns, the station and cashier codes, are not shown
// but identify the closing record.
engine::ResultSet shiftListRows(engine::Connection& db, const QDate& from, const QDate& to,
                                ShiftSentFilter filter)
{
    QString sql = uR"sql(
        SELECT H.PSh_ID, H.ShiftDate, D.CloseTime, C.Chr_Name, C.Chr_Famil, S.Ch_Name, D.SToCnt, D.SToCntDate,
               D.Ch_Code, D.Chr_Code
        FROM Pos_ShiftH H
        LEFT JOIN Pos_ShiftD D ON D.PSh_HID = H.PSh_ID
        LEFT JOIN Cash S ON S.Ch_Code = D.Ch_Code
        LEFT JOIN Cashier C ON C.Chr_Code = D.Chr_Code
        WHERE H.ShiftDate >= :From AND H.ShiftDate < :Until)sql"_s;
    // A condition on the joined table also drops the shifts without a closing record, because
    // their SToCnt is NULL and equals neither 1 nor 0. Without a condition the left join keeps
    // them.
    if (filter == ShiftSentFilter::Sent)
        sql += u" AND D.SToCnt = 1"_s;
    else if (filter == ShiftSentFilter::NotSent)
        sql += u" AND D.SToCnt = 0"_s;
    sql += u" ORDER BY H.PSh_ID, D.Ch_Code, D.Chr_Code"_s;
    // The upper bound is the start of the day after `to` and is excluded, so a shift stamped 23:30
    // on the last day still counts.
    return db.query(sql, {{u"From"_s, reports::dayStartParam(from)},
                          {u"Until"_s, reports::dayStartParam(to.addDays(1))}});
}

// Leaves the form ready with default dates but an empty list; the query waits for Calculate.
// build() has to run first, as it creates the date fields filled here.
TFRepDontSendShift::TFRepDontSendShift(QWidget* parent) : QWidget(parent)
{
    setObjectName(kShiftListForm);
    setWindowTitle(u"لیست شیفت های ارسال نشده به شعبه"_s);
    setLayoutDirection(Qt::RightToLeft);
    build();
    // Without the data module or a valid year start, 1 January of the current Gregorian year
    // stands in as the earliest date handed to DefaultReportStart.
    const QDate first = FDM0 && FDM0->BeginYearDate.isValid() ? FDM0->BeginYearDate.date()
                                                              : QDate(QDate::currentDate().year(), 1, 1);
    EdFrom->setText(DefaultReportStart(CoOptions.RepAccount_BdateKind, CoOptions.RepAccount_DayAgo,
                                       QDate::currentDate(), QDateTime(first, QTime())));
    EdTo->setText(DateToSolarStr(QDate::currentDate()));
}

TFRepDontSendShift::~TFRepDontSendShift() = default;

// Creates the widgets, then the model, the grid and its filter row, and makes the connections
// last, when everything they refer to exists.
void TFRepDontSendShift::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    EdFrom = new QLineEdit(this);
    EdFrom->setObjectName(u"EdFrom"_s);
    EdTo = new QLineEdit(this);
    EdTo->setObjectName(u"EdTo"_s);
    for (QLineEdit* e : {EdFrom, EdTo}) {
        // Each 9 demands a digit, so Enter in a half-filled date does not emit returnPressed and
        // the focus stays there.
        e->setInputMask(u"9999/99/99;_"_s);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 24);
    }
    top->addWidget(new QLabel(u"از تاریخ :"_s, this));
    top->addWidget(EdFrom);
    top->addWidget(new QLabel(u"تا تاریخ :"_s, this));
    top->addWidget(EdTo);
    auto* choice = new QGroupBox(u"انتخاب"_s, this);
    auto* choices = new QHBoxLayout(choice);
    RgSent = new QButtonGroup(this);
    const QString captions[] = {u"همه شیفت ها"_s, u"شیفت های ارسال شده"_s, u"شیفت های ارسال نشده"_s};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(captions[i], choice);
        // The button's id is the value of ShiftSentFilter that Calculate casts it to, so the
        // captions must keep the order all, sent, not sent.
        RgSent->addButton(r, i);
        choices->addWidget(r);
    }
    RgSent->button(0)->setChecked(true);
    top->addStretch(1);
    root->addLayout(top);
    // The first row is already owned by the root layout, so the pointer is reused for the second
    // one.
    top = new QHBoxLayout;
    top->addWidget(choice, 1);
    BtnCalc = new QPushButton(u" محاسبه مقادیر    F5"_s, this);
    BtnCalc->setObjectName(u"BtnCalc"_s);
    top->addWidget(BtnCalc);
    BtnPrint = new QToolButton(this);
    BtnPrint->setObjectName(u"BtnPrint"_s);
    BtnPrint->setText(u"چاپ گزارش Ctrl+P"_s);
    BtnPrint->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BtnPrint);
    // The format is captured by value, as the loop variable is gone by the time an action is
    // triggered.
    for (gridkit::GridExportFormat f :
         {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
          gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        menu->addAction(gridkit::gridExportCaption(f), this, [this, f] {
            gridkit::exportGridInteractive(*cxGrid1, f, u"لیست شیفت ها"_s, kShiftListForm, this);
        });
    BtnPrint->setMenu(menu);
    gridkit::makeRoomForMenuArrow(*BtnPrint);
    top->addWidget(BtnPrint);
    root->addLayout(top);

    m_model = new QStandardItemModel(0, 7, this);
    // Seven headings, seven column keys and the seven items Calculate appends per row must stay in
    // the same order.
    m_model->setHorizontalHeaderLabels({u"کد شیفت"_s, u"تاریخ شیفت"_s, u"زمان بسته شدن"_s, u"صندوقدار"_s,
                                        u"صندوق"_s, u"ارسال"_s, u"زمان ارسال"_s});
    cxGrid1 = gridkit::newReadOnlyList(this, u"cxGrid1"_s, m_model);
    gridkit::setColumnKeys(*cxGrid1, {u"PSh_ID"_s, u"ShiftDate"_s, u"CloseTime"_s, u"Cashier"_s, u"Station"_s,
                                      u"SToCnt"_s, u"SToCntDate"_s});
    Filter = new gridkit::GridFilterRow(*cxGrid1, this);
    root->addWidget(Filter);
    root->addWidget(cxGrid1, 1);
    gridkit::installGridMenu(*cxGrid1, {kShiftListForm, u"cxGrid1"_s, [] { return u"لیست شیفت ها"_s; }});

    auto* panel = new QGroupBox(u"خلاصه عملکرد شیفت"_s, this);
    auto* form = new QFormLayout(panel);
    // Adds a caption with an empty value label to the panel and returns the label for FillSummary
    // to fill.
    const auto field = [&](const QString& caption, const char* name) {
        auto* l = new QLabel(panel);
        l->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, l);
        return l;
    };
    LStation = field(u"نام صندوق : "_s, "LStation");
    LCashier = field(u"نام صندوقدار : "_s, "LCashier");
    LTotFo = field(u"جمع فروش کالا : "_s, "LTotFo");
    LTotBFo = field(u"جمع برگشت از فروش :"_s, "LTotBFo");
    LTotTakhfif = field(u"جمع تخفیف فروش :"_s, "LTotTakhfif");
    LTotAf = field(u"جمع اضافات :"_s, "LTotAf");
    LTotKa = field(u"جمع کسورات :"_s, "LTotKa");
    LFoAct = field(u"شماره عملکرد ثبت فروش در مرکز : "_s, "LFoAct");
    LBFoAct = field(u"شماره عملکرد ثبت برگشت در مرکز : "_s, "LBFoAct");
    root->addWidget(panel);

    connect(BtnCalc, &QPushButton::clicked, this, [this] { Calculate(); });
    // idClicked comes from a user's click and not from setChecked, so preselecting the first
    // choice above started no query.
    connect(RgSent, &QButtonGroup::idClicked, this, [this] { Calculate(); });
    // A view gets a new selection model whenever a model is set on it, so this connection has to
    // follow the grid and filter row setup. An invalid index, as when the list empties, becomes -1
    // and clears the panel.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { FillSummary(current.isValid() ? current.row() : -1); });
    connect(EdFrom, &QLineEdit::returnPressed, EdTo, [this] { EdTo->setFocus(); });
    for (QLineEdit* e : {EdFrom, EdTo})
        e->installEventFilter(this);
}

// Returns false after a failed query too, not just for a refused date. In both cases the former
// rows stay, since m_rows and the model change only once the query has succeeded.
bool TFRepDontSendShift::Calculate()
{
    const QString from = EdFrom->text().trimmed(), to = EdTo->text().trimmed();
    if (!IsValidSolarDate(from)) {
        ShowInfoAndFocus(u"تاريخ شروع را درست وارد کنيد"_s, EdFrom);
        return false;
    }
    if (!IsValidSolarDate(to)) {
        ShowInfoAndFocus(u"تاريخ نهايي را درست وارد کنيد"_s, EdTo);
        return false;
    }
    // checkedId gives -1 when no button is checked; that falls back to 0, the whole list.
    const auto filter = ShiftSentFilter(std::max(0, RgSent->checkedId()));
    try {
        ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& c) {
            // m_rows stays in step with m_model, entry n behind model row n; FillSummary depends
            // on it.
            m_rows = shiftListRows(c, SolarStrToDate(from).date(), SolarStrToDate(to).date(), filter);
        });
    } catch (const std::exception& e) {
        LogFormError(kShiftListForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }
    // Removing the rows, unlike clear() on the model, keeps the headings.
    m_model->removeRows(0, m_model->rowCount());
    for (const engine::Row& r : m_rows.rows) {
        // A cashier appears when the record has a closing time or a first name was found. Trimming
        // removes the joining space when one of the two names is missing.
        const bool closed = !r[2].isNull();
        QList<QStandardItem*> items;
        items << new QStandardItem(r[0].toString()) << new QStandardItem(solarText(r[1], false))
              << new QStandardItem(solarText(r[2], true))
              << new QStandardItem(closed || !r[3].isNull()
                                       ? (r[3].toString() + u" "_s + r[4].toString()).trimmed()
                                       : QString())
              << new QStandardItem(r[5].toString());
        auto* sent = new QStandardItem;
        // The station code is NULL when the shift has no closing record. Such a row gets no check
        // state, hence no box at all, which sets it apart from an unticked box for a record not
        // sent.
        if (!r[8].isNull())
            sent->setData(r[6].toInt() == 1 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        items << sent << new QStandardItem(solarText(r[7], true));
        for (QStandardItem* i : items)
            i->setEditable(false);
        m_model->appendRow(items);
    }
    // Empties the panel first, so that a list without rows does not keep the totals of the former
    // selection. Selecting the first row below then fills it again through currentRowChanged.
    FillSummary(-1);
    cxGrid1->resizeColumnsToContents();
    gridkit::fitColumnsToCaptions(*cxGrid1);
    // The index comes from the view's own model, which need not be m_model once the filter row is
    // in place.
    if (m_model->rowCount() > 0)
        cxGrid1->setCurrentIndex(cxGrid1->model()->index(0, 0));
    return true;
}

// Counts the rows of the view's model rather than of m_rows, so it is the number on display.
int TFRepDontSendShift::RowCount() const
{
    return cxGrid1->model()->rowCount();
}

// The labels are cleared before any test, so each early return leaves an empty panel instead of
// another record's figures.
void TFRepDontSendShift::FillSummary(int viewRow)
{
    for (QLabel* l : {LStation, LCashier, LTotFo, LTotBFo, LTotTakhfif, LTotAf, LTotKa, LFoAct, LBFoAct})
        l->clear();
    if (viewRow < 0)
        return;
    // The view's row is translated to the row of m_model, which is also the position in m_rows;
    // the range test guards the access below.
    const int row = Filter->sourceRow(viewRow);
    if (row < 0 || row >= m_rows.rows.size())
        return;
    const engine::Row& r = m_rows.rows[row];
    // Without a closing time there are no totals to show, so the query is spared.
    if (r[2].isNull() || r[2].toString().trimmed().isEmpty())
        return;
    // The record of the selected row's station and cashier, not the shift's first.
    engine::ResultSet d;
    // A failure is logged without a message box, because this runs on every move through the list.
    try {
        ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& c) {
            d = c.query(uR"sql(
                SELECT S.Ch_Name, C.Chr_Name, C.Chr_Famil, D.Tot_FO, D.Tot_BFO, D.Tot_Takhfif, D.Tot_Af, D.Tot_Ka,
                       D.CntFoActID, D.CntBFoActID
                FROM Pos_ShiftD D
                LEFT JOIN Cashier C ON C.Chr_Code = D.Chr_Code
                LEFT JOIN Cash S ON S.Ch_Code = D.Ch_Code
                WHERE D.PSh_HID = :Shift AND D.Ch_Code = :Station AND D.Chr_Code = :Cashier)sql"_s,
                        {{u"Shift"_s, r[0]}, {u"Station"_s, r[8]}, {u"Cashier"_s, r[9]}});
        });
    } catch (const std::exception& e) {
        LogFormError(kShiftListForm, e);
        return;
    }
    if (d.isEmpty())
        return;
    const engine::Row& s = d.rows[0];
    LStation->setText(s[0].toString());
    LCashier->setText((s[1].toString() + u" "_s + s[2].toString()).trimmed());
    // The totals are stored money: rials in thousands groups, as every amount of the program shows.
    const auto amount = [](const QVariant& v) { return Currency::fromRaw(v.toLongLong()).formatGrouped(); };
    LTotFo->setText(amount(s[3]));
    LTotBFo->setText(amount(s[4]));
    LTotTakhfif->setText(amount(s[5]));
    LTotAf->setText(amount(s[6]));
    LTotKa->setText(amount(s[7]));
    // A record not sent has no head-office ids: shown empty, not as 0.
    const auto id = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    LFoAct->setText(id(s[8]));
    LBFoAct->setText(id(s[9]));
}

bool TFRepDontSendShift::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a date selects what follows the year: the month and day are what changes.
    if (event->type() == QEvent::FocusIn && (watched == EdFrom || watched == EdTo)) {
        auto* e = static_cast<QLineEdit*>(watched);
        // Deferred to the next turn of the event loop, since the line edit sets its own cursor or
        // selection while it handles the focus and click. In 1403/05/12 the selection starts at
        // position 5 and takes 5 characters, 05/12.
        QTimer::singleShot(0, e, [e] { e->setSelection(5, e->text().size() - 5); });
    }
    return QWidget::eventFilter(watched, event);
}

// Handles the keys that the focused child left unhandled; those not known here go on to the base
// class.
void TFRepDontSendShift::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        Calculate();
        return;
    }
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
        BtnPrint->showMenu();
        return;
    }
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Restores the saved columns at the first showing only; doing it again after a hide would undo
// what the user has changed since.
void TFRepDontSendShift::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        gridkit::restoreGridLayout(*cxGrid1, kShiftListForm, u"cxGrid1"_s);
    }
}

// Has to be called before the form can be opened by its class name; the owner passed in becomes
// the Qt parent and so deletes the form.
void registerRepDontSendShiftForm()
{
    RegisterFormClass(u"TFRepDontSendShift"_s,
                      [](QWidget* owner) -> QWidget* { return new TFRepDontSendShift(owner); });
}

} // namespace outlet
