/*
 * Loads the shifts of one solar date into ShiftGrid and, for the shift current there, its stations
 * and cashiers into Grid, whose rows also feed the chart, the shift print and the export. LoadDay
 * fills MsShift and goes on to LoadDashboard, which fills MSRep and redraws the chart; a
 * one-second timer can repeat that second step. The actions take their ids from the current rows
 * of the two grids, so the selection is shared state. Closing goes upwards: a station by
 * Close_Cash, its settlement in TF_Tasvie, then the shift by Close_PosShift, which names a station
 * that is still open.
 */
#include "UCloseShift.h"

#include "PosGrids.h"
#include "ShiftSend.h"
#include "UPos_ShiftVajh.h"
#include "U_Tasvie.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridBands.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/pos/CashierShifts.h"
#include "server/pos/ShiftClosing.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

// One name serves as the widget's object name, the form name sent with the server calls and the
// name given to the grid export, so the three stay equal.
const QString kCloseShiftForm = u"FCloseShift"_s;

// Grid cells may hold an amount as a Currency or as its raw integer, and both end in the same
// grouped text. A null value takes the second path, where toLongLong gives 0, so it is shown as a
// zero amount.
QString amountText(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().formatGrouped();
    return Currency::fromRaw(v.toLongLong()).formatGrouped();
}

// The server's date comes before this computer's clock, so stations with a wrong clock still open
// on the same day. The local date is used only while there is no data module or it holds no valid
// server date.
QDate closeShiftToday()
{
    return FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate.date() : QDate::currentDate();
}

// The dashboard's rows painted by their closing state.
class DashboardRows : public gridkit::PickerRows
{
public:
    using PickerRows::PickerRows;
    // Changes what the view shows without touching the row itself: the raw state stays readable
    // through value(), which the colours here depend on. A role or state not handled here goes to
    // the base model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole) {
            // The whole row takes the colour, since the state is read by row and the column asked
            // for plays no part. A state other than these three keeps the base model's background.
            const QString state = value(index.row(), u"_Close"_s).toString();
            if (state == u"NotClose"_s)
                return QColor(0xD5, 0xDB, 0xBF);
            if (state == u"NotSanad"_s)
                return QColor(0xAF, 0xC1, 0xEB);
            if (state == u"Ghatee"_s)
                return QColor(0xE9, 0xB1, 0xD6);
        }
        // The row colours are fixed light tints, so the text is fixed to black too; a light text
        // colour from a dark grid style would be hard to read on them.
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        // The state column is the row's "close and settle" button.
        if (role == Qt::DisplayRole && index.column() == columnOfField(u"_Close"_s))
            return u"اختتام و تسویه "_s;
        return PickerRows::data(index, role);
    }
};

// The dashboard columns whose cells open the details, and what they open.
struct DetailCell {
    // A field name of the dashboard query. It is looked up with columnOfField at each double
    // click, so moving a column in MSRep needs no change here, but renaming a field does.
    const char* field;
    TFPosReps::Page page;
};
constexpr DetailCell kDetailCells[] = {{"Tot_Fo", TFPosReps::TB_FO},
                                       {"Tot_Bfo", TFPosReps::Tb_BFO},
                                       {"Tot_Naghd", TFPosReps::Tb_NVajh},
                                       {"Tot_Cheqe", TFPosReps::Tb_MVajh},
                                       {"Bedeh", TFPosReps::Tb_Bedeh}};

// OpenDetails hands this caption to ShowPage together with the page. A page without a case here
// gets an empty caption, so a new page needs its own line.
QString detailCaption(TFPosReps::Page page)
{
    switch (page) {
    case TFPosReps::TB_FO:
        return u"جزئيات فروش"_s;
    case TFPosReps::Tb_BFO:
        return u"جزئيات برگشت از فروش"_s;
    case TFPosReps::Tb_NVajh:
        return u"جزئيات دريافت نقدي"_s;
    case TFPosReps::Tb_MVajh:
        return u"جزئيات دريافت مدتي"_s;
    case TFPosReps::Tb_Bedeh:
        return u"لیست فاکتورهای تسویه نشده"_s;
    }
    return QString();
}

} // namespace

// Builds all widgets before the first load, because LoadDay at the end already uses Btn_Send,
// Chk_Auto, both grids and the chart view.
TFCloseShift::TFCloseShift(QWidget* parent) : QWidget(parent)
{
    setObjectName(kCloseShiftForm);
    setWindowTitle(u"بستن شيفت"_s);
    // Closing the window also destroys it, with its models, timer and child widgets. A pointer to
    // this form kept elsewhere must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"تاريخ :"_s, this));
    E_Date = new ShareDateEdit(this);
    E_Date->setObjectName(u"E_Date"_s);
    E_Date->setMaximumWidth(110);
    // The minimum follows the font: the width of a ten-character date plus 16 pixels, so that a
    // larger font doesn't cut the date.
    E_Date->setMinimumWidth(E_Date->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 16);
    connect(E_Date, &QLineEdit::returnPressed, this, &TFCloseShift::LoadDay);
    bar->addWidget(E_Date);
    for (auto [caption, days] : {std::pair{"<", -1}, std::pair{">", 1}}) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setMaximumWidth(28);
        connect(b, &QPushButton::clicked, this, [this, days] { StepDay(days); });
        bar->addWidget(b);
    }
    const struct {
        const char* caption;
        void (TFCloseShift::*action)();
    } actions[] = {
        {"اختتام و تسویه ", &TFCloseShift::CloseStationClick},
        {"بستن شيفت بصورت کامل", &TFCloseShift::CloseShiftClick},
    };
    // The captions are UTF-8 literals, hence fromUtf8; fromLatin1, enough for the arrows above,
    // would garble the Persian text.
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.caption), this);
        connect(b, &QPushButton::clicked, this, a.action);
        bar->addWidget(b);
    }
    Btn_Send = new QPushButton(u"ارسال اطلاعات به مرکز     "_s, this);
    // Stays off until a closed shift is known: LoadDay sets it from the current shift's closing
    // date, and CloseShiftClick turns it on once the shift is closed.
    Btn_Send->setEnabled(false);
    connect(Btn_Send, &QPushButton::clicked, this, &TFCloseShift::SendShiftClick);
    bar->addWidget(Btn_Send);
    auto* print = new QToolButton(this);
    print->setText(u"چاپ گزارش Ctrl+P"_s);
    // With MenuButtonPopup a click on the button itself prints the current shift, and only the
    // arrow opens the menu with the other two prints. The export button below uses InstantPopup,
    // having no action of its own.
    print->setPopupMode(QToolButton::MenuButtonPopup);
    auto* printMenu = new QMenu(print);
    printMenu->addAction(u"چاپ گزارش کارکرد روز"_s, this, &TFCloseShift::PrintDay);
    printMenu->addAction(u"چاپ گزارش دريافتي هاي صندوقداران"_s, this, &TFCloseShift::PrintAllVajh);
    print->setMenu(printMenu);
    connect(print, &QToolButton::clicked, this, &TFCloseShift::PrintShift);

    auto* exportButton = new QToolButton(this);
    exportButton->setText(u"استخراج داده "_s);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(exportButton);
    // The format travels as an int because ExportGrid takes one, and is cast back there. The
    // lambda copies f, which is gone after the loop.
    for (auto f : {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
                   gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        exportMenu->addAction(gridkit::gridExportCaption(f), this, [this, f] { ExportGrid(int(f)); });
    exportButton->setMenu(exportMenu);
    gridkit::makeRoomForMenuArrow(*exportButton);
    bar->addStretch();
    layout->addLayout(bar);

    // The prints and exports beside the refresh: one row held them all cut.
    auto* refresh = new QHBoxLayout;
    refresh->addWidget(print);
    refresh->addWidget(exportButton);
    Chk_Auto = new QCheckBox(u"بروزرساني خودکار"_s, this);
    refresh->addWidget(Chk_Auto);
    Cb_Interval = new QComboBox(this);
    Cb_Interval->addItems({u"يک دقيقه"_s, u"نيم دقيقه"_s});
    Cb_Interval->setEnabled(false);
    refresh->addWidget(Cb_Interval);
    Ed_Time = new QLineEdit(this);
    Ed_Time->setObjectName(u"CxTime"_s);
    Ed_Time->setReadOnly(true);
    Ed_Time->setMaximumWidth(50);
    refresh->addWidget(Ed_Time);
    // The whole shift's details (Ctrl+1 ... Ctrl+5).
    const struct {
        const char* caption;
        TFPosReps::Page page;
    } whole[] = {{"Ctrl+1    کل فروش", TFPosReps::TB_FO},
                 {"Ctrl+2   کل برگشتي ها", TFPosReps::Tb_BFO},
                 {"Ctrl+3   کل وجوه نقدي", TFPosReps::Tb_NVajh},
                 {"Ctrl+4   کل وجوه مدتي", TFPosReps::Tb_MVajh},
                 {"Ctrl+5  کل فاکتورهای تسویه نشده", TFPosReps::Tb_Bedeh}};
    // A row of their own: beside the refresh their captions were cut.
    auto* sections = new QHBoxLayout;
    for (const auto& w : whole) {
        auto* b = new QPushButton(QString::fromUtf8(w.caption), this);
        // Copied into a local so that the lambda keeps the page by value; the array it comes from
        // ends with the constructor.
        const TFPosReps::Page page = w.page;
        connect(b, &QPushButton::clicked, this, [this, page] { OpenDetails(page, true); });
        sections->addWidget(b);
    }
    sections->addStretch();
    refresh->addStretch();
    auto* exit = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    refresh->addWidget(exit);
    layout->addLayout(refresh);
    layout->addLayout(sections);

    // PSh_ID is not among the columns shown, yet the rows must carry it: currentShift reads it,
    // and the reloads name it as the key.
    MsShift = new gridkit::PickerRows({{u"نام نوبت"_s, u"PS_DName"_s},
                                       {u"کد"_s, u"PSh_Code"_s},
                                       {u"تاريخ ايجاد"_s, u"OpentAtDate"_s},
                                       {u"تاريخ بستن شيفت"_s, u"CloseAtDate"_s}},
                                      this);
    ShiftGrid = posgrid::makeGrid(this, u"GridShift"_s, MsShift);
    ShiftGrid->setMaximumHeight(140);
    // Choosing another shift by a double click ends the auto refresh before its dashboard is read,
    // just as LoadDay does, so the user has to switch it on again.
    connect(ShiftGrid, &QTableView::doubleClicked, this, [this] {
        Chk_Auto->setChecked(false);
        LoadDashboard();
    });
    layout->addWidget(ShiftGrid);

    constexpr auto money = gridkit::PickerRows::Kind::Money;
    // Cash_Code and Cashier_Code have no column but must be in the query's rows, as closing,
    // settling, sending and the details identify a station by them. Two captions read the same, so
    // columns are told apart by field name and not by caption.
    MSRep = new DashboardRows({{u"ايستگاه"_s, u"Ch_Name"_s},
                               {u"صندوقدار"_s, u"Chr_Famil"_s},
                               {u"تعداد"_s, u"_FoCount"_s},
                               {u"جمع فروش"_s, u"Tot_Fo"_s, money},
                               {u"تعداد"_s, u"_BFOCount"_s},
                               {u"جمع برگشتي"_s, u"Tot_Bfo"_s, money},
                               {u"دريافت نقدي"_s, u"Tot_Naghd"_s, money},
                               {u"دريافت مدتي"_s, u"Tot_Cheqe"_s, money},
                               {u"بدهکاران"_s, u"Bedeh"_s, money},
                               {u"اختتام و تسویه"_s, u"_Close"_s}},
                              this);
    Tabs = new QTabWidget(this);
    auto* gridPage = new QWidget(Tabs);
    auto* gridLayout = new QVBoxLayout(gridPage);
    Grid = posgrid::makeGrid(gridPage, u"cxGrid1"_s, MSRep);
    auto* bands = new gridkit::BandedHeader(*Grid);
    // Turns field names into column numbers, so that the bands still cover the right columns when
    // the list above is reordered. _Close belongs to no band.
    const auto columns = [this](std::initializer_list<const char*> fields) {
        QVector<int> out;
        for (const char* f : fields)
            out << MSRep->columnOfField(QString::fromLatin1(f));
        return out;
    };
    bands->setBands({{u"اطلاعات صندوق"_s, columns({"Ch_Name", "Chr_Famil"})},
                     {u"فروش"_s, columns({"_FoCount", "Tot_Fo"})},
                     {u"برگشت از فروش"_s, columns({"_BFOCount", "Tot_Bfo"})},
                     {u"وجوه دريافتي"_s, columns({"Tot_Naghd", "Tot_Cheqe"})},
                     {u"بدهکاران"_s, columns({"Bedeh"})}});
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setStretchLastSection(true);
    gridkit::applyCurrentGridStyle(*this);
    gridLayout->addWidget(Grid, 1);
    auto* footer = new gridkit::GridFooter(*Grid, gridPage);
    // Only these four amounts are summed under the grid; the counts and Bedeh get no total here.
    for (const QString& f : {u"Tot_Fo"_s, u"Tot_Bfo"_s, u"Tot_Naghd"_s, u"Tot_Cheqe"_s})
        footer->addSum(MSRep->columnOfField(f), gridkit::SumKind::Money);
    gridLayout->addWidget(footer);
    // A double click on an amount opens its details; on the last column it closes and settles.
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex& at) {
        // Tested first, since _Close is not in kDetailCells. A double click on a column that is in
        // neither, such as a name or a count, does nothing.
        if (at.column() == MSRep->columnOfField(u"_Close"_s))
            return CloseStationClick();
        for (const DetailCell& c : kDetailCells)
            if (at.column() == MSRep->columnOfField(QString::fromLatin1(c.field)))
                return OpenDetails(c.page, false);
    });
    Tabs->addTab(gridPage, u"صندوقها"_s);
    Chart = new QChartView(Tabs);
    Chart->setObjectName(u"ChartSale"_s);
    Chart->setRenderHint(QPainter::Antialiasing);
    Tabs->addTab(Chart, u"نمودار فروش"_s);
    layout->addWidget(Tabs, 1);
    resize(1100, 600);

    // Auto refresh: a countdown of CxTime seconds, the dashboard read again at zero.
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] {
        // One tick takes off one second. With the 30-second choice the field goes 29, 28 and so on
        // to 0, and the thirtieth tick loads the dashboard.
        setCountdown(CxTime - 1);
        if (CxTime > 0)
            return;
        // Set back before the load, so the next round starts from the full interval; without it
        // the count would go below zero and every later tick would load.
        setCountdown(refreshSeconds());
        LoadDashboard();
    });
    // Switching either way puts the countdown back to the full interval, so a round broken off at
    // 12 starts again at 60 or 30.
    connect(Chk_Auto, &QCheckBox::toggled, this, [this](bool on) {
        Cb_Interval->setEnabled(on);
        setCountdown(refreshSeconds());
        if (on)
            Timer->start();
        else
            Timer->stop();
    });
    connect(Cb_Interval, &QComboBox::currentIndexChanged, this, [this] {
        // Stopped and started again so that the new interval begins with a whole second. While the
        // auto refresh is off, only the number shown changes.
        Timer->stop();
        setCountdown(refreshSeconds());
        if (Chk_Auto->isChecked())
            Timer->start();
    });

    // Sets the field Ed_Time as well, which would otherwise stay empty until the first change of
    // the countdown.
    setCountdown(refreshSeconds());
    E_Date->setText(DateToSolarStr(closeShiftToday()));
    LoadDay();
}

// Follows the current row of ShiftGrid. The callers take 0 to mean no shift, which is also what
// toInt makes of a missing value.
int TFCloseShift::currentShift() const
{
    return posgrid::currentValue(ShiftGrid, u"PSh_ID"_s).toInt();
}

// Turns the solar date of the field into a Gregorian text for the shift list. The zeros in the
// format are plain characters, as a QDate has no time, so From and To are both midnight of the
// same day. The field must hold a valid date, which LoadDay checks first.
QVariantMap TFCloseShift::shiftDayParams() const
{
    const QString day = SolarStrToDate(E_Date->dateText()).date().toString(u"yyyy-MM-dd 00:00:00"_s);
    return {{u"From"_s, day}, {u"To"_s, day}};
}

// An invalid date is reported and replaced by today, and nothing is loaded until the user asks
// again. A valid one loads the day's shifts and then the dashboard of the current one.
void TFCloseShift::LoadDay()
{
    if (!IsValidSolarDate(E_Date->dateText())) {
        ShowInfoMessage(u"تاريخ را بدرستي انتخاب نمائيد."_s);
        E_Date->setText(DateToSolarStr(closeShiftToday()));
        E_Date->setFocus();
        return;
    }
    posgrid::reload(ShiftGrid, MsShift, u"PSh_ID"_s,
                    posgrid::openList(shiftListSql(ShiftState::All, true), shiftDayParams()));
    if (MsShift->rows().isEmpty()) {
        Btn_Send->setEnabled(false);
        return;
    }
    // Unchecking fires toggled, which stops the timer and resets the countdown, so the auto
    // refresh doesn't carry over to another day.
    Chk_Auto->setChecked(false);
    LoadDashboard();
    // Sending is for a closed shift: an empty closing date, or one of blanks only, counts as open.
    Btn_Send->setEnabled(!posgrid::currentValue(ShiftGrid, u"CloseAtDate"_s).toString().trimmed().isEmpty());
}

// The chart is drawn from MSRep, so it has to follow the reload. Without a current shift the query
// runs with 0 as its shift.
void TFCloseShift::LoadDashboard()
{
    posgrid::reload(Grid, MSRep, u"Cash_Code"_s,
                    posgrid::openList(shiftDashboardSql(), {{u"S"_s, currentShift()}}));
    refreshChart();
}

// Builds a new chart from the rows in MSRep each time instead of changing the old one, so no bar
// or axis of the previous load remains.
void TFCloseShift::refreshChart()
{
    auto* set = new QBarSet(u"جمع فروش"_s);
    QStringList stations;
    qint64 top = 0;
    for (int r = 0; r < MSRep->rowCount(); ++r) {
        // Whole-number division of the raw amount: 45678900 gives a bar of 4567, and an amount
        // below 10000 gives 0.
        const qint64 sold = MSRep->value(r, u"Tot_Fo"_s).toLongLong() / 10000;
        *set << double(sold);
        top = qMax(top, sold);
        // Station and cashier together make the label, since one station can have a row for each
        // of several cashiers.
        stations << MSRep->value(r, u"Ch_Name"_s).toString() + u" - "_s +
                        MSRep->value(r, u"Chr_Famil"_s).toString();
    }
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(u"نمودار فروش"_s);
    chart->legend()->hide();
    auto* axisX = new QBarCategoryAxis;
    axisX->append(stations);
    // An axis must be added to the chart before the series is attached to it, and the series must
    // already be in the chart; Qt refuses the attachment otherwise.
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis;
    // At least 1 at the top: with no rows or no sales, top is 0 and the range would collapse to 0
    // to 0.
    axisY->setRange(0, double(qMax<qint64>(top, 1)));
    axisY->setLabelFormat(u"%.0f"_s);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    // setChart hands the previous chart back to the caller, so it is fetched before and deleted
    // after. Without the delete each refresh would leave a chart behind.
    QChart* old = Chart->chart();
    Chart->setChart(chart);
    delete old;
}

// Index 1 is the half minute; any other index, also -1 for no choice, gives 60. The order of the
// items in Cb_Interval must match.
int TFCloseShift::refreshSeconds() const
{
    return Cb_Interval->currentIndex() == 1 ? 30 : 60;
}

// The one place that changes CxTime after construction, so the number shown never differs from the
// one counted.
void TFCloseShift::setCountdown(int seconds)
{
    CxTime = seconds;
    Ed_Time->setText(QString::number(seconds));
}

// The step is taken on the Gregorian date and turned back into a solar one, so month ends need no
// rule here: one day before the first of a month gives the last day of the month before, however
// long it is. With an invalid date, LoadDay gives the message and puts today in the field.
void TFCloseShift::StepDay(int days)
{
    if (!IsValidSolarDate(E_Date->dateText()))
        return LoadDay();
    E_Date->setText(DateToSolarStr(SolarStrToDate(E_Date->dateText()).date().addDays(days)));
    LoadDay();
}

// Hands over the shift, the filter and the captions before FormInit, so that they are in place
// when the dialog initialises. Does nothing without a shift, and for a single station also nothing
// without a current row.
void TFCloseShift::OpenDetails(TFPosReps::Page page, bool wholeShift)
{
    if (currentShift() == 0)
        return;
    TFPosReps details(this);
    details.ShiftId = currentShift();
    const QString turn = posgrid::currentValue(ShiftGrid, u"PS_DName"_s).toString();
    if (wholeShift) {
        // For the whole shift ChCode and ChrCode are left as the dialog starts with them, and the
        // fields that would show a station and a cashier are hidden.
        details.ShowStationFields(false);
        details.cx_Shift->setText(u" شيفت "_s + turn + u"در تاريخ "_s + E_Date->dateText());
    } else {
        if (!Grid->currentIndex().isValid())
            return;
        details.ChCode = posgrid::currentValue(Grid, u"Cash_Code"_s).toString();
        details.ChrCode = posgrid::currentValue(Grid, u"Cashier_Code"_s).toString();
        details.Cx_Cash->setText(posgrid::currentValue(Grid, u"Ch_Name"_s).toString());
        details.Cx_Cashier->setText(posgrid::currentValue(Grid, u"Chr_Famil"_s).toString());
        details.cx_Shift->setText(u"شيفت "_s + turn + u" در تاريخ "_s + E_Date->dateText());
    }
    details.ShowPage(page, detailCaption(page));
    details.FormInit();
    ModalRunner::exec(details);
}

// Fills the dialog from both grids' current rows before FormInit, as OpenDetails does. It doesn't
// check the state itself; CloseStationClick calls it only for a row whose state is Ghatee.
void TFCloseShift::ShowClosedStation()
{
    TFPos_ShiftVajh confirm(this);
    confirm.ShiftId = currentShift();
    confirm.ChCode = posgrid::currentValue(Grid, u"Cash_Code"_s).toString();
    confirm.ChName = posgrid::currentValue(Grid, u"Ch_Name"_s).toString();
    confirm.ChrCode = posgrid::currentValue(Grid, u"Cashier_Code"_s).toString();
    confirm.ChrName = posgrid::currentValue(Grid, u"Chr_Famil"_s).toString();
    confirm.Cx_Shift->setText(posgrid::currentValue(ShiftGrid, u"PS_DName"_s).toString() + u" کد : "_s +
                              posgrid::currentValue(ShiftGrid, u"PSh_Code"_s).toString());
    confirm.FormInit();
    ModalRunner::exec(confirm);
}

// The sends belong to the synchronisation with the head office; until it registers them, the user is told.
void TFCloseShift::SendStation()
{
    const QVariantMap who{{u"S"_s, currentShift()},
                          {u"Ch"_s, posgrid::currentValue(Grid, u"Cash_Code"_s)},
                          {u"Chr"_s, posgrid::currentValue(Grid, u"Cashier_Code"_s)}};
    const engine::ResultSet sent = posgrid::openList(
        uR"sql(SELECT SToCnt FROM Pos_ShiftD WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s,
        who);
    // Nothing is asked when the station has no row in the shift or SToCnt is 1. A null SToCnt
    // becomes 0 and leads to the question. The empty test must come first, as rows[0] needs a row.
    if (sent.isEmpty() || sent.rows[0][0].toInt() == 1)
        return;
    if (AskMessage(u"آیا مایل به ارسال داده های بسته شدن شیفت برای مرکز می باشید؟"_s, MsgConfirmation,
                   MbYesNo) != MrYes)
        return;
    SendClosedShiftAndTell(currentShift(), who[u"Ch"_s].toString(), who[u"Chr"_s].toString());
}

void TFCloseShift::SendShiftClick()
{
    // Asks the database itself and not the dashboard, so a station closed or opened elsewhere
    // since the last load counts. One row without a CloseTime is enough to stop.
    if (!posgrid::openList(
             uR"sql(SELECT 1 FROM Pos_ShiftD WHERE PSh_HID = :S AND CloseTime IS NULL LIMIT 1)sql"_s,
             {{u"S"_s, currentShift()}})
             .isEmpty())
        return ShowInfoMessage(u"در شیفت مورد نظر برای یک و یا چند صندوق  اختتام ثبت نشده است"_s);
    // Both checks come before the call: first that the operation is registered at all, then that a
    // head office is named. Each failed check ends the send.
    if (!IsFormOperationRegistered(u"SendCloseOneShiftDataToCenter"_s))
        return SayFunctionNotAvailable();
    if (!HeadOfficeNamedOrSayWaiting())
        return;
    // Answers the list {all sent, anything to send}.
    const QVariantList answer =
        CallFormOperation(u"SendCloseOneShiftDataToCenter"_s, {currentShift()}).toList();
    // value() gives an invalid variant past the end of the list, so an empty or missing answer
    // counts as failed. With {true, false} nothing was waiting to be sent, and no message appears.
    if (!answer.value(0).toBool())
        return ShowInfoMessage(ShiftSendFailedText());
    if (answer.value(1).toBool())
        ShowInfoMessage(ShiftSentText());
}

void TFCloseShift::PrintShift()
{
    if (MSRep->rows().isEmpty())
        return ShowInfoMessage(report::NothingToPrintText());
    report::PrintWithTemplate(ShiftJob());
}

// Reads the rows already in MSRep without a new query, so the print matches the grid on screen.
// The named amount fields must be fields of the dashboard query.
report::TemplatePrintJob TFCloseShift::ShiftJob() const
{
    report::TemplatePrintJob job;
    job.baseReport = u"RepDetailShiftPos"_s;
    job.dataSets.append(
        {u"MsRep"_s, MSRep->rows(), {u"Tot_Fo"_s, u"Tot_Bfo"_s, u"Tot_Naghd"_s, u"Tot_Cheqe"_s, u"Bedeh"_s}});
    job.objectTexts = {{u"MShift"_s, u"شيفت "_s + posgrid::currentValue(ShiftGrid, u"PS_DName"_s).toString() +
                                         u"در تاريخ "_s + E_Date->dateText()}};
    return job;
}

void TFCloseShift::PrintDay()
{
    if (MSRep->rows().isEmpty())
        return ShowInfoMessage(report::NothingToPrintText());
    report::PrintWithTemplate(DayJob());
}

report::TemplatePrintJob TFCloseShift::DayJob() const
{
    // Every shift of the day, one dashboard after the other.
    engine::ResultSet day;
    // One query for each shift of the day, so three shifts mean three dashboards read afresh. They
    // follow one another in the order of ShiftGrid.
    for (int r = 0; r < MsShift->rowCount(); ++r) {
        const engine::ResultSet one =
            posgrid::openList(shiftDashboardSql(), {{u"S"_s, MsShift->value(r, u"PSh_ID"_s)}});
        // The column names come from the first result only. Later rows fit because they come from
        // the same query and get the shift's name in front, as the added PS_DName column expects.
        if (day.columns.isEmpty())
            day.columns = QStringList{u"PS_DName"_s} + one.columns;
        for (const engine::Row& row : one.rows) {
            engine::Row withTurn{MsShift->value(r, u"PS_DName"_s)};
            withTurn += row;
            day.rows.push_back(withTurn);
        }
    }
    report::TemplatePrintJob job;
    job.baseReport = u"RepDetailPosDaily"_s;
    job.dataSets.append(
        {u"MsRep"_s, day, {u"Tot_Fo"_s, u"Tot_Bfo"_s, u"Tot_Naghd"_s, u"Tot_Cheqe"_s, u"Bedeh"_s}});
    job.objectTexts = {{u"MShift"_s, u" تاريخ "_s + E_Date->dateText()}};
    return job;
}

void TFCloseShift::PrintAllVajh()
{
    report::PrintWithTemplate(AllVajhJob());
}

// Two data sets for the same shift: the counted money per station, cashier and account, and a
// heading row. The left joins keep a money row even when its station, cashier or account name is
// missing; that name is then null.
report::TemplatePrintJob TFCloseShift::AllVajhJob() const
{
    const QVariantMap shift{{u"S"_s, currentShift()}};
    report::TemplatePrintJob job;
    job.baseReport = u"Pos_ShiftAllVajh"_s;
    job.dataSets.append({u"PosVajh"_s,
                         posgrid::openList(uR"sql(
        SELECT C.Ch_Name, R.Chr_Famil, V.Ch_Code, V.Chr_Code, V.Cs_AccCode, TRIM(A.Acc_Name) AS Acc_Name,
            V.SysAmountGetVajh, V.HandyPayToChr, V.HandyGetAzChr, V.SysAmountPayVajh, V.SysFinalValue,
            V.ChrRealVajh, V.DiffValue
        FROM Pos_ShiftVajh V LEFT JOIN Cash C ON C.Ch_Code = V.Ch_Code LEFT JOIN Cashier R ON R.Chr_Code = V.Chr_Code
        LEFT JOIN Accounting_Code A ON A.Acc_Code = V.Cs_AccCode
        WHERE V.PSh_HID = :S ORDER BY V.Ch_Code, V.Chr_Code, V.Cs_AccCode)sql"_s,
                                           shift),
                         {u"SysAmountGetVajh"_s, u"HandyPayToChr"_s, u"HandyGetAzChr"_s,
                          u"SysAmountPayVajh"_s, u"SysFinalValue"_s, u"ChrRealVajh"_s, u"DiffValue"_s}});
    job.dataSets.append({u"Shift"_s,
                         posgrid::openList(uR"sql(
        SELECT H.PSh_ID, H.PSh_Code, D.PS_DName, PDate(H.ShiftDate) AS Sh_Date
        FROM Pos_ShiftH H LEFT JOIN D_Pos_Schedule D ON D.Row_Id = H.PS_DRowID WHERE H.PSh_ID = :S)sql"_s,
                                           shift),
                         {}});
    return job;
}

// Exports Grid only, not the shift list. The format must be the number of a GridExportFormat, as
// the export menu passes it.
bool TFCloseShift::ExportGrid(int format)
{
    return gridkit::exportGridInteractive(*Grid, gridkit::GridExportFormat(format),
                                          u"گزارش فروش صندوقداران "_s, kCloseShiftForm, this);
}

// The two amounts come from the current row of Grid, so that row must be the one of the given
// station and cashier.
void TFCloseShift::OpenSettlement(const QString& station, const QString& cashier)
{
    // The dialog takes the cashier before the station, the reverse of this method's own order.
    // Both are strings, so a swap would compile.
    TF_Tasvie dialog(this, currentShift(), cashier, station);
    dialog.Cx_TotPrice->setText(amountText(posgrid::currentValue(Grid, u"Tot_Fo"_s)));
    dialog.Cx_Mande->setText(amountText(posgrid::currentValue(Grid, u"Bedeh"_s)));
    dialog.InitForm();
    ModalRunner::exec(dialog);
    // Read again however the dialog ended, since a settlement changes the row's state, its colour
    // and what the next click on it does.
    LoadDashboard();
}

// A settled row is only shown and offered for sending. Any other goes through Close_Cash, after a
// warning if the cashier has not closed the till, and then on to the settlement if the user wants
// it now.
void TFCloseShift::CloseStationClick()
{
    const QString station = posgrid::currentValue(Grid, u"Cash_Code"_s).toString();
    const QString cashier = posgrid::currentValue(Grid, u"Cashier_Code"_s).toString();
    if (station.isEmpty() && cashier.isEmpty())
        return;
    // Settled already: the dashboard's own state says so (a fresh closing row is no settlement).
    if (posgrid::currentValue(Grid, u"_Close"_s).toString() == u"Ghatee"_s) {
        if (AskMessage(u"براي اين صندوق و صندوقدار در شيفت مورد نظر تاريخ اختتاميه صادر شده است."_s + u'\n' +
                           u"آیا مایل به مشاهده جزییات شیفت بسته شده هستید ؟"_s,
                       MsgConfirmation, MbYesNo) == MrYes)
            ShowClosedStation();
        // Offered whether or not the user looked at the details; SendStation itself leaves out
        // what needs no sending.
        SendStation();
        return;
    }
    const QVariantMap who{{u"S"_s, currentShift()}, {u"Ch"_s, station}, {u"Chr"_s, cashier}};
    // Rows in Pos_ShiftVajh for this shift, station and cashier are taken as the cashier's own
    // closing. With none, the user must confirm, because the cashier can't issue invoices
    // afterwards.
    const bool tillClosed = !posgrid::openList(uR"sql(SELECT 1 FROM Pos_ShiftVajh WHERE PSh_HID = :S
        AND Ch_Code = :Ch AND Chr_Code = :Chr LIMIT 1)sql"_s,
                                               who)
                                 .isEmpty();
    if (!tillClosed &&
        AskMessage(u"اختتامیه ایستگاه فروش، توسط صندوقدار صادر نشده است"_s + u'\n' +
                       u"در صورت ادامه کار ٍ صندوقدار دیگر قادر به ادامه صدور فاکتور نخواهد بود."_s + u'\n' +
                       u" آیا مایل به  ادامه کار هستید؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome = CallServer<>(
        {kCloseShiftForm,
         u"Close_Cash"_s,
         {{u"PSh_ID"_s, currentShift()},
          {u"Chr_Code"_s, cashier},
          {u"Ch_Code"_s, station},
          {u"SayByCashier"_s, QVariant()}},
         [](const engine::EngineError& e) { return u"DB__err in Close_Cash : "_s + e.serverMessage(); }},
        {{{CashAlreadySettled, u"برای این صندوق قبلاً اختتامیه صادر شده است"_s},
          {CashCloseFailed, u"اختتامیه ایستگاه فروش با مشکل مواجه شد."_s}},
         u"اختتامیه ایستگاه فروش با مشکل مواجه شد."_s + u'\n' + u"RETURN_VALUE : %1"_s});
    if (!outcome.succeeded()) {
        // An outcome without a text ends silently here, so no empty message box appears.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // The settlement is offered only for the one code that says the station was closed now.
    if (outcome.returnValue() != CashClosed)
        return;
    if (AskMessage(
            u"عملیات اختتام صندوق به درستی انجام شد"_s + u'\n' +
                u"آیا مایل هستید هماکنون عملیات مربوط به دریافت وجه صندوقدار و صدور سند حسابداری را انجام دهید؟"_s,
            MsgConfirmation, MbYesNo) == MrYes)
        OpenSettlement(station, cashier);
}

// Asks the server to close the shift and acts on its code. Stations are not checked here
// beforehand: the server finds one that is still open and returns it in Ch_Code and Chr_Code.
void TFCloseShift::CloseShiftClick()
{
    if (MSRep->rows().isEmpty())
        return;
    // Spares the question and the call when the list already shows a closing date. The list may be
    // older than the database, so PosShiftAlreadyClosed is handled below as well.
    if (!posgrid::currentValue(ShiftGrid, u"CloseAtDate"_s).toString().trimmed().isEmpty()) {
        Btn_Send->setEnabled(true);
        return ShowInfoMessage(u"اين شيفت قبلا بسته شده است."_s);
    }
    if (AskMessage(
            u"توجه نمایید پس از بسته شدن شیفت دیگر هیچکدام از صندوقهای فروش شما در این شیفت کاری تمی توانند عملیات فروش را انجام دهند"_s +
                u'\n' + u"آيا مطمئن به بستن شيفت مي باشيد ؟"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome = CallServer<>({kCloseShiftForm, u"Close_PosShift"_s, {{u"PSh_ID"_s, currentShift()}}},
                                      {{}, QString(), [](int code) { return code == PosShiftClosedNow; }});
    // Only a failed or abandoned call stops here. Codes such as PosShiftStationOpen are answers
    // the switch still has to explain, so testing succeeded() alone, as CloseStationClick does,
    // would not do.
    if (outcome.failed() || outcome.abandoned) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    switch (outcome.returnValue()) {
    case PosShiftClosedNow: {
        ShowInfoMessage(u"بستن شيفت با موفقيت انجام شد."_s);
        // Kept before the reload, which may move the current row and with it what currentShift
        // returns.
        const int shift = currentShift();
        posgrid::reload(ShiftGrid, MsShift, u"PSh_ID"_s,
                        posgrid::openList(shiftListSql(ShiftState::All, true), shiftDayParams()));
        // findRow gives a negative row when the shift is not in the list; qMax then falls back to
        // the first row.
        ShiftGrid->setCurrentIndex(MsShift->index(qMax(0, MsShift->findRow(u"PSh_ID"_s, shift)), 0));
        Btn_Send->setEnabled(true);
        return;
    }
    case PosShiftAlreadyClosed:
        Btn_Send->setEnabled(true);
        return ShowInfoMessage(u"اين شيفت قبلا بسته شده است."_s);
    case PosShiftStationOpen: {
        const QString station = outcome.output(u"Ch_Code"_s).toString();
        const QString cashier = outcome.output(u"Chr_Code"_s).toString();
        // The codes stand in for the names, so the message still identifies the station when no
        // row of the dashboard matches.
        QString stationName = station, cashierName = cashier;
        for (int r = 0; r < int(MSRep->rows().rowCount()); ++r) {
            const engine::Row& row = MSRep->rows().rows[r];
            // Cells are read by position: 0 and 1 are the station's code and name, 2 and 3 the
            // cashier's. A change in the column order of shiftDashboardSql has to be followed
            // here.
            if (row[0].toString() == station && row[2].toString() == cashier) {
                stationName = row[1].toString();
                cashierName = row[3].toString();
                Grid->selectRow(r);
            }
        }
        return ShowInfoMessage(u"سند اختتاميه کارکرد مربوط به "_s + u"\n\n"_s + u" صندوق: "_s + stationName +
                               u'\n' + u"صندوقدار: "_s + cashierName + u"\n\n"_s +
                               u"صادر نشده است. امکان بستن شيفت وجود ندارد"_s);
    }
    default:
        return;
    }
}

// Gets the keys that the focused child left unhandled. Digits and P without Ctrl go on to QWidget.
void TFCloseShift::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F6:
        return LoadDay();
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_P:
        if (event->modifiers() & Qt::ControlModifier)
            return PrintShift();
        break;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
        // Ctrl+1 gives 0 and Ctrl+5 gives 4, cast straight to a page. The Page values must
        // therefore run from 0 in the order of the captions on the five buttons.
        if (event->modifiers() & Qt::ControlModifier)
            return OpenDetails(TFPosReps::Page(event->key() - Qt::Key_1), true);
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
