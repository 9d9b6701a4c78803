/*
 * Shows the opening stock of one item, a row per warehouse, with quantity and value totals, and
 * lets it be entered or deleted. The opener sets KalaCode and KalaName before the first show;
 * showEvent then runs prepare, which fills the labels, decides whether the actions are allowed and
 * loads totals and list. Buttons, shortcuts and clicks in the detail cells lead to the same
 * handlers, which work on the row given by currentRow. New entries go through TFBYearKala_NE,
 * deletions through a server procedure, and both are followed by a fresh read of list and totals.
 * Detail views are opened for the receipt line behind the row.
 */
#include "UBYearKala.h"

#include "UBYearKala_NE.h"

#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/stock/OpeningStock.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kBYearKalaForm = u"FBYearKala"_s;

// Maps the answer codes of Del_BY_M;1 to the messages DeleteClick shows. BymDeleted is the one
// code that counts as success. The table is a function-local static, so it is built once, on the
// first call, and handed out by reference afterwards.
const Refusals<>& delByMojodiRefusals()
{
    using namespace server::stock;
    static const Refusals<> refusals{
        {{BymNoOpeningStock, u"براي کالاي مورد نظر موجودي ابتداي دوره ثبت نشده است"_s},
         {BymDelOpeningVoucherFinal, u"سند افتتاحيه صادر شده است"_s},
         {BymBroughtOver, u"موجودي ابتداي دوره کالاي مورد نظر از سال قبل انتقال يافته است\r"
                          u"شما نمي توانيد آن را حذف نماييد"_s},
         {BymGoodsWouldGoNegative, u"با حذف موجودی افتتاحیه این کالا،موجودی کالا منفی می گردد."_s},
         {BymDeleteFailed, u"خطا در حذف موجودي ابتداي دوره کالا"_s},
         {BymModelIssued, u"طرح موجود در افتتاحیه این کالا در سند حواله استفاده شده است"_s},
         {BymColorIssued, u"رنگ موجود در افتتاحیه این کالا در سند حواله استفاده شده است"_s},
         {BymBatchIssued, u"تاریخ انقضای موجود در افتتاحیه این کالا در سند حواله استفاده شده است"_s},
         {BymSerialIssued, u"سریال موجود در افتتاحیه این کالا در سند حواله استفاده شده است"_s}},
        QString(),
        [](int code) { return code == BymDeleted; }};
    return refusals;
}

QString groupedNumber(double value)
{
    return QLocale(QLocale::English).toString(qint64(value));
}

} // namespace

// Builds the widgets and connections only; no query runs here, because the opener sets the item
// after construction.
TFBYearKala::TFBYearKala(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TFBYearKala"_s);
    setWindowTitle(u"موجودي اوليه کالا در انبار ها "_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* item = new QHBoxLayout;
    Label6 = new QLabel(this);
    Label6->setObjectName(u"Label6"_s);
    Label9 = new QLabel(this);
    Label9->setObjectName(u"Label9"_s);
    item->addWidget(Label6);
    item->addWidget(Label9, 1);
    layout->addLayout(item);

    // The row's detail buttons ("جزئيات کالا") open the same views as F7, F8 and Ctrl+F7.
    Rows = new gridkit::PickerRows({{u"طرح"_s, u"DetModel"_s},
                                    {u"انقضا"_s, u"DetExp"_s},
                                    {u"سريال"_s, u"DetSerial"_s},
                                    {u"ارزش کل"_s, u"ArzeshKoll"_s, gridkit::PickerRows::Kind::Money},
                                    {u"ارزش ابتدايي"_s, u"BYearArzesh"_s, gridkit::PickerRows::Kind::Money},
                                    {u"موجودي ابتدايي"_s, u"BYearMojodi"_s},
                                    {u"نام انبار"_s, u"A_Name"_s}},
                                   this);
    Grid = new QTableView(this);
    Grid->setObjectName(u"cxGrid1"_s);
    // Columns are found by field name, never by position. Fields that are read but not displayed,
    // such as A_Code, K_Qty1 and K_KalaRowId, still have to stay in the SELECT of openList.
    Grid->setModel(Rows);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(u"جمع تعداد موجودي کالا در ابتداي دوره :"_s, this));
    LbTotalQty = new QLabel(this);
    totals->addWidget(LbTotalQty);
    totals->addWidget(new QLabel(u"جمع ارزش کالا :"_s, this));
    LbTotalValue = new QLabel(this);
    totals->addWidget(LbTotalValue);
    totals->addStretch(1);
    layout->addLayout(totals);

    // The row's variant views stand on the bar with the actions.
    ActionBar = new QWidget(this);
    auto* bar = new QHBoxLayout(ActionBar);
    BtnNew = new QPushButton(u"جديد = F2"_s, ActionBar);
    BtnDelete = new QPushButton(u"حذف  =  F3 "_s, ActionBar);
    auto* models = new QPushButton(u"F7 = مشاهده طرح کالا"_s, ActionBar);
    auto* batches = new QPushButton(u"F8 = مشاهده انقضا کالا"_s, ActionBar);
    auto* serials = new QPushButton(u"Ctrl+F7 = مشاهده سريال کالا"_s, ActionBar);
    for (QPushButton* b : {BtnNew, BtnDelete, models, batches, serials})
        bar->addWidget(b);
    layout->addWidget(ActionBar);
    auto* bottom = new QHBoxLayout;
    BtnPrint = new QPushButton(u"چاپ"_s, this);
    BtnPrint->setEnabled(false);
    auto* back = new QPushButton(u"بازگشت    Esc"_s, this);
    bottom->addWidget(BtnPrint);
    bottom->addStretch(1);
    bottom->addWidget(back);
    layout->addLayout(bottom);

    // The grid is not a child of ActionBar and stays clickable when the bar is disabled, hence the
    // check of its own. The row is made current before a view opens because the handlers ask
    // currentRow, not the clicked index.
    connect(Grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!actionsEnabled())
            return;
        setCurrentRow(index.row());
        if (index.column() == Rows->columnOfField(u"DetModel"_s))
            ShowModelClick();
        else if (index.column() == Rows->columnOfField(u"DetExp"_s))
            ShowExpClick();
        else if (index.column() == Rows->columnOfField(u"DetSerial"_s))
            ShowSerialClick();
    });
    connect(BtnNew, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(models, &QPushButton::clicked, this, [this] { ShowModelClick(); });
    connect(batches, &QPushButton::clicked, this, [this] { ShowExpClick(); });
    connect(serials, &QPushButton::clicked, this, [this] { ShowSerialClick(); });
    connect(back, &QPushButton::clicked, this, [this] { done(2); });
    // The shortcuts belong to the dialog, so disabling ActionBar does not stop them as it stops
    // its child buttons. This wrapper tests the bar at each key press, not once at connection
    // time.
    const auto whenEnabled = [this](void (TFBYearKala::*action)()) {
        return [this, action] {
            if (actionsEnabled())
                (this->*action)();
        };
    };
    addFormShortcut(this, QKeySequence(Qt::Key_F2), whenEnabled(&TFBYearKala::NewClick));
    addFormShortcut(this, QKeySequence(Qt::Key_F3), whenEnabled(&TFBYearKala::DeleteClick));
    addFormShortcut(this, QKeySequence(Qt::Key_F7), whenEnabled(&TFBYearKala::ShowModelClick));
    addFormShortcut(this, QKeySequence(Qt::Key_F8), whenEnabled(&TFBYearKala::ShowExpClick));
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F7), whenEnabled(&TFBYearKala::ShowSerialClick));
    resize(720, 420);
    gridkit::applyCurrentGridStyle(*this);
}

// Needs KalaCode and KalaName to be set already. The guard matters because the caption is extended
// from its current text: a second pass would append the item name again.
void TFBYearKala::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    setWindowTitle(windowTitle() + u" -- کالاي  "_s + KalaName);
    Label6->setText(KalaCode);
    Label9->setText(KalaName);
    // Later years bring their opening stock over from the closing: there is nothing to enter or delete.
    ActionBar->setEnabled(FDM0 && FDM0->ThisYearIsFirst);
    readTotals();
    openList();
}

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored, and load nothing.
void TFBYearKala::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        prepare();
}

// The enabled state of the bar is the single record of whether actions are allowed; prepare sets
// it, and the shortcuts and grid clicks read it here.
bool TFBYearKala::actionsEnabled() const
{
    return ActionBar->isEnabled();
}

// Takes the receipts of type 0 with negative numbers, one row per matching receipt line, and joins
// Inventory for the opening quantity and unit value. Descending order puts -1 before -2, so the
// lowest number stands last. The three Det columns are constant texts that serve as captions of
// the clickable cells. ArzeshKoll is value times quantity, cast to a whole number.
void TFBYearKala::openList()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT R.RowID AS K_KalaRowId, R.K_Code, R.A_Code, A.A_Name, R.K_Qty1, R.K_Qty2, I.Kala_Min, I.Kala_Max,
            I.Saghf_Forosh, I.BYearMojodi, I.BYearArzesh, CAST(I.BYearArzesh * I.BYearMojodi AS BIGINT) AS ArzeshKoll,
            'طرح' AS DetModel, 'انقضا' AS DetExp, 'سريال' AS DetSerial
        FROM H_Ghabz H
            JOIN D_Resid R ON R.Id_Resid = H.Id_Ghabz
            JOIN Inventory I ON I.A_Code = R.A_Code AND I.K_Code = R.K_Code
            JOIN AnbarId A ON A.A_Code = R.A_Code
        WHERE H.Type_ghabz = 0 AND H.NuGhabz <= -1 AND R.K_Code = :K
        ORDER BY H.NuGhabz DESC)sql"_s);
    q.setParam(u"K"_s, KalaCode);
    q.open();
    Rows->setRows(q.rows());
}

// Sums over every Inventory row of the item, independently of the receipts openList joins.
void TFBYearKala::readTotals()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT SUM(BYearMojodi) AS SBYM, SUM(BYearArzesh * BYearMojodi) AS Arzesh_Koll FROM Inventory
        WHERE K_Code = :K)sql"_s);
    q.setParam(u"K"_s, KalaCode);
    q.open();
    // A SUM without GROUP BY gives one row even when nothing matches; its values are then null and
    // read as 0.
    const engine::ResultSet r = q.rows();
    m_totalQty = r.isEmpty() ? 0 : r.rows[0][0].toDouble();
    // Values are kept in ten-thousandths; the total shows whole rials.
    m_totalValue = r.isEmpty() ? 0 : qint64(r.rows[0][1].toDouble() / 10000.0);
    LbTotalQty->setText(groupedNumber(m_totalQty));
    LbTotalValue->setText(groupedNumber(double(m_totalValue)));
}

const engine::ResultSet& TFBYearKala::rows() const
{
    return Rows->rows();
}

// Without a current cell a lone row counts as chosen, so F3 or F7 works at once on a one-row list.
// With several rows, or none, the result is -1 and the callers do nothing.
int TFBYearKala::currentRow() const
{
    const QModelIndex index = Grid->currentIndex();
    return index.isValid() ? index.row() : (Rows->rowCount() == 1 ? 0 : -1);
}

void TFBYearKala::setCurrentRow(int row)
{
    Grid->setCurrentIndex(Rows->index(row, 0));
}

// Entry is refused while the opening voucher is final, before any dialog or temporary document is
// created.
void TFBYearKala::NewClick()
{
    if (IsSanadFixed(CoOptions.FirstSanadNum)) {
        ShowInfoMessage(u"سند افتتاحيه شما صادر شده است . \r"_s +
                        u"براي ثبت سند موجودي افتتاحيه بايد سند افتتاحيه به حالت غير قطعي قرار گيرد"_s);
        return;
    }
    // The unit value offered and the package size are read afresh from KalaId for each new entry.
    // If the item is not found, the dialog opens without these two presets.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT K_PrKH, K_NuInBox FROM KalaId WHERE K_Code = :K)sql"_s);
    q.setParam(u"K"_s, KalaCode);
    q.open();
    const engine::ResultSet item = q.rows();
    {
        // The inner block destroys the dialog before the list is read again, so its destructor has
        // finished any clean-up by then.
        TFBYearKala_NE dialog(this);
        dialog.KalaCode = KalaCode;
        dialog.KalaName = KalaName;
        dialog.RecordId = 0;
        if (!item.isEmpty()) {
            dialog.setUnitValue(item.rows[0][0]);
            dialog.K_NuInBox = item.rows[0][1].toDouble();
        }
        // Showing the dialog calls prepare once more, but its own guard makes that second call do
        // nothing.
        dialog.prepare();
        ModalRunner::exec(dialog);
    }
    // List and totals are reloaded whatever the dialog's result. The last row, the one with the
    // lowest receipt number, then becomes current.
    readTotals();
    openList();
    if (Rows->rowCount() > 0)
        setCurrentRow(Rows->rowCount() - 1);
}

// Deletes the opening stock of the item in the current row's warehouse; warehouse and item code
// together are the key sent to the server.
void TFBYearKala::DeleteClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (AskMessage(u"آيا مطمئن به حذف موجود  افتتاحيه کالاي مورد نظر هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const Outcome<NoFocus> out =
        CallServer({kBYearKalaForm,
                    u"Del_BY_M;1"_s,
                    {{u"A_Code"_s, Rows->value(row, u"A_Code"_s)}, {u"K_Code"_s, KalaCode}}},
                   delByMojodiRefusals());
    if (out.succeeded())
        ShowInfoMessage(u"موجودي ابتداي دوره کالاي مورد نظر به درستي حذف شد"_s);
    else if (!out.text.isEmpty())
        ShowInfoMessage(out.text);
    // Runs after a refusal as well, so the screen shows what the database holds now.
    openList();
    readTotals();
}

// Takes the kind as an int, so the header needs no include for LineDetailsKind; the callers cast
// to int and it is cast back here.
void TFBYearKala::showDetails(int kind)
{
    const int row = currentRow();
    if (row < 0)
        return;
    LineDetailsRequest r;
    r.kind = LineDetailsKind(kind);
    r.kalaCode = KalaCode;
    r.kalaName = KalaCode;
    r.anbarName = Rows->value(row, u"A_Name"_s).toString();
    r.quantity = Rows->value(row, u"K_Qty1"_s).toDouble();
    // The receipt line's row id ties the view to this one warehouse entry, not to the item as a
    // whole.
    r.lineRowId = Rows->value(row, u"K_KalaRowId"_s).toDouble();
    r.owner = this;
    ShowLineDetails(r);
}

// This and the next two handlers open a view only if the item is kept by that variant; otherwise
// showDetails is not reached.
void TFBYearKala::ShowModelClick()
{
    if (KalaHasModel(KalaCode, true))
        showDetails(int(LineDetailsKind::By_Model_Resid));
}

void TFBYearKala::ShowExpClick()
{
    if (KalaHasExpDate(KalaCode, true))
        showDetails(int(LineDetailsKind::By_Exp_Resid));
}

void TFBYearKala::ShowSerialClick()
{
    if (KalaHasSerial(KalaCode, true))
        showDetails(int(LineDetailsKind::By_Serial_Resid));
}

} // namespace goods
