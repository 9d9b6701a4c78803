/*
 * Lists the vouchers of a Solar date range in one grid and, below it, the lines of the header that
 * is current there. Compute turns the two typed dates into a half-open range, runs the list query
 * and the summary query with the same parameters, then has SetCurrentHeader read the lines by
 * A_Num. Moving to another header row reaches SetCurrentHeader through the selection signal. The
 * kind has to be set before the first show, because showEvent builds the layout names from it and
 * runs the first Compute.
 */
#include "URepAsnad.h"

#include "VoucherViewsCommon.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kRepAsnadFormName = u"FRepAsnad"_s;

// The first moment of a Solar day as the DATETIME columns hold it.
QString repAsnadDayStart(const QDateTime& day)
{
    // Writes whatever time the value carries, zero-padded and in 24-hour form, as in 2024-03-20
    // 00:00:00, so the caller must pass a midnight value.
    return day.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace

TFRepAsnad::TFRepAsnad(TMSConnection* connection, QWidget* owner) : QWidget(owner), m_connection(connection)
{
    setObjectName(kRepAsnadFormName);
    setWindowTitle(u"مشاهده اسناد ثبت شده"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the widget, so it must live on the heap, and a plain pointer kept by an
    // opener is invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* root = new QVBoxLayout(this);
    auto* range = new QGroupBox(u"  محدوده تاريخ  "_s, this);
    auto* rangeRow = new QHBoxLayout(range);
    AzEdit = new QLineEdit(range);
    TaEdit = new QLineEdit(range);
    for (QLineEdit* box : {AzEdit, TaEdit}) {
        box->setInputMask(u"9999/99/99;_"_s);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    rangeRow->addWidget(new QLabel(u"از تاريخ  :"_s, range));
    rangeRow->addWidget(AzEdit);
    rangeRow->addWidget(new QLabel(u"تا تاريخ  :"_s, range));
    rangeRow->addWidget(TaEdit);
    dxButton1 = new QPushButton(u"محاسبه مقادیر  F5"_s, range);
    rangeRow->addWidget(dxButton1);
    root->addWidget(range);

    root->addWidget(new QLabel(u"خلاصه اسناد"_s, this));
    using Kind = gridkit::ListRows::Kind;
    const auto tick = [](const QVariant& v) { return v.toInt() ? u"✓"_s : QString(); };
    // The order here fixes the column numbers: M_Num is last, at index 8, and Compute makes that
    // cell current by number.
    std::vector<gridkit::ListRows::Column> headColumns{
        {u"قطعي کننده"_s, u"Locked_User"_s},
        {u"تاريخ قطعيت"_s, u"Locked_Date"_s, Kind::Text, accounts::solarTextOf},
        {u"تراز"_s, u"Balance"_s, Kind::Text, tick},
        {u"قطعي"_s, u"Fiexd"_s, Kind::Text, tick},
        {u"شرح سند"_s, u"Note"_s},
        {u"جمع بستانکار"_s, u"T_BESTAN"_s, Kind::Money},
        {u"جمع بدهکار"_s, u"T_BEDEH"_s, Kind::Money},
        {u"تاريخ صدور"_s, u"User_Date"_s, Kind::Text, accounts::solarTextOf},
        {u"شماره"_s, u"M_Num"_s}};
    // The keys are copied before the move below, which leaves headColumns without usable contents.
    QStringList headKeys;
    for (const auto& c : headColumns)
        headKeys << c.field;
    HeadRows = new gridkit::ListRows(std::move(headColumns), {}, this);
    cxGrid1DBTableView1 = accounts::makeViewTable(this, *HeadRows, headKeys);
    root->addWidget(cxGrid1DBTableView1, 3);
    // The sums of the headers shown, and under the finaliser's column the count and the balance of the range.
    HeaderFooter = new gridkit::GridFooter(*cxGrid1DBTableView1, this);
    HeaderFooter->addSum(u"T_BESTAN"_s, gridkit::SumKind::Money);
    HeaderFooter->addSum(u"T_BEDEH"_s, gridkit::SumKind::Money);
    root->addWidget(HeaderFooter);
    SummaryLabel = new QLabel(this);
    root->addWidget(SummaryLabel);

    root->addWidget(new QLabel(u"جزييات سند"_s, this));
    // SetCurrentHeader writes these columns by position, 0 for BESTAN to 6 for Auto_Create, so
    // captions, fields and that method have to change together.
    View1 = accounts::makeViewGrid(
        this,
        {u"بستانکار"_s, u"بدهکار"_s, u"شرح"_s, u"نام حساب"_s, u"شماره حساب"_s, u"نوع صدور"_s,
         u"Auto_Create"_s},
        {u"BESTAN"_s, u"BEDEH"_s, u"NOTE"_s, u"Acc_Name"_s, u"Acc_Code"_s, u"SodorKind"_s, u"Auto_Create"_s});
    View1->setColumnHidden(5, true);
    View1->setColumnHidden(6, true);
    root->addWidget(View1, 2);

    BitBtn1 = new QToolButton(this);
    BitBtn1->setText(u"چاپ گزارش  Ctrl+P"_s);
    BitBtn2 = new QPushButton(u"بازگشت  Esc"_s, this);
    accounts::addViewButtonRow(*root, *this, {BitBtn1, BitBtn2}, BitBtn2);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::installPrintButton(
        *BitBtn1, [this] { PrintCurrent(); }, [this](gridkit::GridExportFormat f) { ExportHeaders(f); });

    connect(dxButton1, &QPushButton::clicked, this, [this] { Compute(); });
    // With an input mask set, Qt emits returnPressed only when the mask is fully filled. Enter on
    // a half-typed date therefore does nothing, while F5 and the button still reach the date check
    // in Compute and its message.
    connect(AzEdit, &QLineEdit::returnPressed, TaEdit, [this] { TaEdit->setFocus(); });
    connect(TaEdit, &QLineEdit::returnPressed, this, [this] { Compute(); });
    // The signal belongs to the selection model the view has now; giving the view another model
    // later would replace it and end the connection. When nothing is current the index is invalid,
    // its row is -1, and the lines are cleared.
    connect(cxGrid1DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& at) { SetCurrentHeader(at.row()); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { PrintCurrent(); });

    // The active year's start and the report end date of the data module.
    if (FDM1) {
        AzEdit->setText(DateToSolarStr(FDM1->WorkDateFrom));
        TaEdit->setText(DateToSolarStr(FDM1->WorkDateTo));
    }
}

void TFRepAsnad::setKind(const QString& kind)
{
    // Any text other than "fixed", in upper or lower case, selects the unfinalised view, and
    // kind() then reads back as empty. Rows already shown stay until the next Compute.
    m_fixed = kind.compare(u"fixed"_s, Qt::CaseInsensitive) == 0;
}

QString TFRepAsnad::gridSuffix(bool headers) const
{
    // Gives each view its own saved layout per grid: the headers use cxGrid1Fixed or
    // cxGrid1NotFixed, the lines Grid1Fixed or Grid1NotFixed. Changing these names would lose
    // touch with layouts stored under them.
    return (headers ? u"cxGrid1"_s : u"Grid1"_s) + (m_fixed ? u"Fixed"_s : u"NotFixed"_s);
}

void TFRepAsnad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again. Without this guard the menus would
    // be installed twice and the queries repeated.
    if (m_shown)
        return;
    m_shown = true;
    // The view is set after creation: the grids' layout names are known only now.
    for (QTableView* grid : {static_cast<QTableView*>(cxGrid1DBTableView1), static_cast<QTableView*>(View1)})
        accounts::installViewGridMenu(*grid, kRepAsnadFormName, gridSuffix(grid == cxGrid1DBTableView1),
                                      [] { return u"اسناد ثبت شده"_s; });
    gridkit::restoreGridLayout(*cxGrid1DBTableView1, kRepAsnadFormName, gridSuffix(true));
    gridkit::restoreGridLayout(*View1, kRepAsnadFormName, gridSuffix(false));
    // This focus is provisional: Compute ends by moving it to the header grid, or to the box whose
    // date it refuses.
    AzEdit->setFocus();
    Compute();
}

// Both dates are checked before anything on the form changes, so a refusal leaves the earlier rows
// and sums in place. A start later than the end is not refused: no row matches, and the count and
// both sums come out as 0.
bool TFRepAsnad::Compute()
{
    const QString from = AzEdit->text().trimmed();
    const QString to = TaEdit->text().trimmed();
    if (!IsValidSolarDate(from)) {
        ShowInfoAndFocus(u"تاريخ شروع گزارش را درست وارد کنيد"_s, AzEdit);
        return false;
    }
    if (!IsValidSolarDate(to)) {
        ShowInfoAndFocus(u"تاريخ نهايي گزارش را درست وارد کنيد"_s, TaEdit);
        return false;
    }
    quint16 y = 0, m = 0, d = 0;
    SplitDateText(from, y, m, d);
    // The start has to be encoded here, because the next split overwrites y, m and d.
    const QDateTime fromDay = EncodeSolarDate(y, m, d);
    SplitDateText(to, y, m, d);
    // A voucher dated on the To day at any hour is in: the range ends before the next day starts.
    const QDateTime afterTo = EncodeSolarDate(y, m, d).addDays(1);
    // With 1403/01/15 as the To date, AfterTo is midnight of 1403/01/16, so a voucher of the 15th
    // at 23:30 is listed and one of the 16th at 00:00 is not.
    const engine::Params range{{u"Fixed"_s, m_fixed ? 1 : 0},
                               {u"From"_s, repAsnadDayStart(fromDay)},
                               {u"AfterTo"_s, repAsnadDayStart(afterTo)}};
    engine::Connection& db = m_connection->engineConnection();
    const auto heads = db.query(uR"sql(
        SELECT A_Num, M_Num, User_Date, Note, Balance, Fiexd, T_BEDEH, T_BESTAN, Locked_Date, Locked_User
        FROM HeadS WHERE Fiexd = :Fixed AND User_Date >= :From AND User_Date < :AfterTo
        ORDER BY User_Date, M_Num)sql"_s,
                                range);
    // The WHERE clause must stay the same as in the list query, or the count and sums would no
    // longer describe the rows shown. An aggregate without GROUP BY returns one row even when
    // nothing matches, so rows[0] exists, and COALESCE turns its NULL sums into 0.
    const auto summary = db.query(uR"sql(
        SELECT COALESCE(SUM(T_BEDEH), 0) AS S_Bedeh, COALESCE(SUM(T_BESTAN), 0) AS S_Bestan, COUNT(*) AS Num
        FROM HeadS WHERE Fiexd = :Fixed AND User_Date >= :From AND User_Date < :AfterTo)sql"_s,
                                  range);

    QTableView& g = *cxGrid1DBTableView1;
    {
        // Keeps the change of rows from firing currentRowChanged, which would read lines for a
        // passing row; SetCurrentHeader is called once below instead.
        const QSignalBlocker block(g.selectionModel());
        HeadRows->setRows(heads);
    }
    const Currency debit = accounts::moneyOf(summary.rows[0][0]);
    const Currency credit = accounts::moneyOf(summary.rows[0][1]);
    varCountAsnad = QString::number(summary.rows[0][2].toLongLong());
    // This compares the totals of the range, not single vouchers. One voucher of 100 debit and 90
    // credit with another of 90 and 100 gives 190 on both sides and counts as balanced here, so
    // the Balance column must be read for each voucher.
    varTaraz = debit == credit ? u"تراز است"_s : u"تراز نيست"_s;
    HeaderFooter->setText(u"Locked_User"_s, u"تعداد سند : "_s + varCountAsnad + u"\n"_s + varTaraz);
    SummaryLabel->setText(u"جمع بدهکار: "_s + debit.formatGrouped() + u" ريال    جمع بستانکار: "_s +
                          credit.formatGrouped() + u" ريال"_s);
    if (HeadRows->rowCount() > 0) {
        const QSignalBlocker block(g.selectionModel());
        g.setCurrentIndex(HeadRows->index(0, 8));
    }
    // Called directly because the signal is blocked above, and because it would not fire anyway if
    // row 0 was already current. The -1 empties the lines when the range has no voucher.
    SetCurrentHeader(HeadRows->rowCount() > 0 ? 0 : -1);
    g.setFocus();
    return true;
}

int TFRepAsnad::currentANum() const
{
    return HeadRows->value(cxGrid1DBTableView1->currentIndex().row(), u"A_Num"_s).toInt();
}

void TFRepAsnad::SetCurrentHeader(int row)
{
    // Cleared before the row is checked, so that an invalid row does not leave the lines of the
    // previous header on screen.
    View1->setRowCount(0);
    if (row < 0 || row >= HeadRows->rowCount())
        return;
    // The inner join leaves out a line whose Acc_Code has no match in Accounting_Code. Sorting by
    // Type before ID keeps the lines of one side together.
    const auto lines = m_connection->engineConnection().query(uR"sql(
        SELECT S.Num, S.NOTE, S.BEDEH, S.BESTAN, S.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, S.Auto_Create
        FROM Sanad S JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
        WHERE S.Num = :Num ORDER BY S.Type, S.ID)sql"_s,
                                                              {{u"Num"_s, HeadRows->value(row, u"A_Num"_s)}});
    {
        accounts::ViewGridFill fill(*View1, lines.rowCount());
        for (int r = 0; r < lines.rowCount(); ++r) {
            // The indexes follow the SELECT list, not the grid: l[3] is BESTAN and goes to column
            // 0, l[2] is BEDEH and goes to column 1. A new field in the SELECT should go at its
            // end.
            const auto& l = lines.rows[r];
            accounts::setMoneyCell(*View1, r, 0, accounts::moneyOf(l[3]));
            accounts::setMoneyCell(*View1, r, 1, accounts::moneyOf(l[2]));
            accounts::setTextCell(*View1, r, 2, l[1].toString());
            accounts::setTextCell(*View1, r, 3, l[5].toString());
            accounts::setTextCell(*View1, r, 4, l[4].toString());
            // The hidden SodorKind column has no field in the query; its text is derived from
            // Auto_Create, whose number goes to column 6.
            accounts::setTextCell(*View1, r, 5, l[6].toInt() ? u"اتوماتيک"_s : u"دستي"_s);
            accounts::setTextCell(*View1, r, 6, QString::number(l[6].toInt()));
        }
    }
}

void TFRepAsnad::PrintCurrent()
{
    // Refuses both a voucher without lines and a form without a current header, for which
    // currentANum gives 0.
    if (View1->rowCount() == 0 || currentANum() == 0) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    // The status words follow the window title, not m_fixed. The comparison is exact, so a title
    // set by the opener has to match this literal letter for letter to print the finalised
    // wording.
    accounts::printVoucherWithTemplate(m_connection->engineConnection(), currentANum(), u"Repsanad"_s,
                                       windowTitle() == u"مشاهده اسناد قطعي شده"_s ? u"  قطعي شده"_s
                                                                                   : u"  قطعي نشده"_s);
}

bool TFRepAsnad::ExportHeaders(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*cxGrid1DBTableView1, format, u"اسناد ثبت شده"_s, kRepAsnadFormName,
                                          this);
}
