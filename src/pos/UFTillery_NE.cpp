/*
 * Serves as the till in sale mode and as the window for viewing and correcting issued sales
 * otherwise. In sale mode StartSale opens a temporary invoice (TmpNumber) and a temporary money
 * header (TmpFactorVajhID), and refreshLines rebuilds the grid and Payable from the server.
 * SaveWithCash or SaveThroughPayment then writes the money rows and hands over to issueSale, which
 * issues, prints and starts the next sale. A note is kept around the issue, so a sale whose answer
 * was lost is settled by learnLostSale or, at the next start, by tellPendingSale.
 */
#include "UFTillery_NE.h"

#include "UDM_POS.h"
#include "UTillCloseCash.h"

#include "base/Currency.h"
#include "base/ErrorLog.h"
#include "core/data/LostIssue.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/Report.h"
#include "core/report/UReportOutline.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/TurnoverLimit.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/pos/CounterSales.h"
#include "server/pos/TillSale.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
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

namespace
{

// Besides being the form name of the server calls, this is the key under which a pending issue is
// noted, read and cleared. All three must use the same name, or a lost sale would not be found
// again.
const QString kTilleryForm = u"FTillery_NE"_s;
const QString kSaleNoun = u"فاکتور فروش"_s; // in what a lost issue answer tells
const QString kReviewInstance = u"FTillery_NE_View"_s;

engine::Connection& tillYear()
{
    return FDM1->MSConnection1->engineConnection();
}

// Keeps the amount as a Currency inside the parameter, with no detour through a double.
QVariant moneyValue(Currency c)
{
    return QVariant::fromValue(c);
}

// Gives issueSale a text for each refusal of the sale procedure, with a general one for codes not
// listed. Codes of zero and above count as success.
const Refusals<> kSaleRefusals{
    {{server::pos::SaleShiftClosed, CanWorkInShiftMessage(-1)},
     {server::pos::SaleNothingToIssue, u"هيچ مقداري براي صدور وجود ندارد"_s},
     {server::pos::SaleHeldElsewhere, u"اين فاکتور در ايستگاه ديگري باز است و در حال ويرايش مي باشد"_s},
     {server::pos::SaleBadAmount, u"مبلغ تخفيف يا ماليات فاکتور صحيح نمي باشد"_s},
     {server::pos::SalePastLimit, server::accounts::kTurnoverPastLimitText},
     {server::pos::SaleDateOutsideYear, u"تاريخ فاکتور در محدوده سال مالي جاري نمي باشد"_s},
     {server::pos::SalePointsShort, u"امتياز اين شخص براي اين روش کافي نمي باشد."_s}},
    u"خطا در صدور فاکتور فروش (%1)"_s,
    [](int code) { return code >= 0; },
};

} // namespace

// The RowID is not shown; it rides on the code cell as UserRole data, where refreshLines looks for
// the current line. Because it is left out, later result columns move one to the left: 7 and 8
// become model columns 6 and 7, tax and duty at 9 and 10 become 8 and 9.
void appendLineRows(QStandardItemModel& model, const engine::ResultSet& rows)
{
    // Columns: code, name, quantity, price, discount, total, RowID, warehouse, unit, tax, duty.
    for (const engine::Row& r : rows.rows) {
        QList<QStandardItem*> items;
        auto* code = new QStandardItem(r[0].toString().trimmed());
        code->setData(r[6].toLongLong(), Qt::UserRole);
        items << code << new QStandardItem(r[1].toString())
              << new QStandardItem(QString::number(r[2].toDouble()));
        for (int c : {3, 4, 5})
            items << new QStandardItem(Currency::fromRaw(r[c].toLongLong()).formatGrouped());
        items << new QStandardItem(r[7].toString()) << new QStandardItem(r[8].toString());
        for (int c : {9, 10})
            items << new QStandardItem(Currency::fromRaw(r[c].toLongLong()).formatGrouped());
        model.appendRow(items);
    }
}

// Builds the widgets of both modes and leaves the window as a review window, with the sale footer
// hidden. No sale starts until setSaleMode(true) is called.
TFTillery_NE::TFTillery_NE(QWidget* parent) : QWidget(parent)
{
    setObjectName(kReviewInstance);
    setWindowTitle(u"مشاهده و حذف فاكتور ها"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    LB_Cash = new QLabel(this);
    LB_Cash->setObjectName(u"LB_Cash"_s);
    LB_Cashier = new QLabel(this);
    LB_Cashier->setObjectName(u"LB_Cashier"_s);
    Lb_Last = new QLabel(this);
    Lb_Last->setObjectName(u"Lb_Last"_s);
    top->addWidget(LB_Cash);
    top->addWidget(LB_Cashier);
    top->addStretch();
    top->addWidget(Lb_Last);
    layout->addLayout(top);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"کد کالا :"_s, this));
    Ed_Search = new QLineEdit(this);
    Ed_Search->setObjectName(u"Ed_Search"_s);
    Ed_Search->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(Ed_Search, 1);
    layout->addLayout(search);
    // Ten columns, in the order in which appendLineRows adds its cells.
    Lines = new QStandardItemModel(0, 10, this);
    Lines->setHorizontalHeaderLabels({u"کد کالا"_s, u"نام کالا"_s, u"تعداد"_s, u"في"_s, u"تخفيف"_s, u"مبلغ"_s,
                                      u"انبار"_s, u"واحد"_s, u"ماليات"_s, u"عوارض"_s});
    Grid = new QTableView(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setModel(Lines);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Every column as wide as its texts; the item's name takes the rest.
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(Grid, 1);
    SaleFooter = new QWidget(this);
    auto* footer = new QHBoxLayout(SaleFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->addWidget(new QLabel(u"F5 = فروش نقدي"_s, SaleFooter));
    footer->addWidget(new QLabel(u"F6 = وجه فاکتور"_s, SaleFooter));
    footer->addWidget(new QLabel(u"F8 = فاکتورهاي من"_s, SaleFooter));
    footer->addWidget(new QLabel(u"F10 = اختتاميه صندوق"_s, SaleFooter));
    footer->addStretch();
    footer->addWidget(new QLabel(u"مبلغ قابل پرداخت :"_s, SaleFooter));
    Lb_Total = new QLabel(u"0"_s, SaleFooter);
    Lb_Total->setObjectName(u"Lb_Total"_s);
    footer->addWidget(Lb_Total);
    layout->addWidget(SaleFooter);
    SaleFooter->hide();
    connect(Ed_Search, &QLineEdit::returnPressed, this,
            [this] { atTillBoundary([this] { EnterSearchText(Ed_Search->text()); }); });
    Ed_Search->installEventFilter(this);
    buildReviewPanel(layout);
}

TFTillery_NE::~TFTillery_NE() = default;

// An exception skips the rest of the action, but the code after this call still runs. Callers
// therefore put steps that must happen in any case outside the action, as closeEvent does when it
// resets its fields.
void TFTillery_NE::atTillBoundary(const std::function<void()>& action)
{
    // A database error ends the key's action and goes to the application's handler, never through Qt's loop.
    try {
        action();
    } catch (const std::exception& e) {
        AppEventsException(e);
    }
}

// Switches the visible panels, the window's name and title, and opens a sale if none is open.
// Calling it again with a sale in progress keeps that sale. A failed start is not reported to the
// caller, as saleOpen tries again later.
void TFTillery_NE::setSaleMode(bool on)
{
    m_saleMode = on;
    ReviewPanel->setVisible(!on);
    ReviewFooter->setVisible(!on);
    SaleFooter->setVisible(on);
    // In review the search box works only during a correction, which also adds lines.
    Ed_Search->setEnabled(on || Correcting);
    // Sign-in and sign-out find the till by this name; a review window has its own.
    setObjectName(on ? kTilleryForm : kReviewInstance);
    setWindowTitle(on ? u"صندوق فروش"_s : u"مشاهده و حذف فاكتور ها"_s);
    if (on && TmpNumber == 0)
        StartSale();
}

// The guard in front of the sale actions. A true result also means that FDM_POS exists, which
// SaveWithCash and SaveThroughPayment rely on when they use it without a test. In review mode
// without an open copy the answer is false and no sale is started.
bool TFTillery_NE::saleOpen()
{
    if (TmpNumber != 0 && FDM_POS)
        return true;
    // A till that could not start its sale (no default customer, no warehouse) tries again on every key
    // that needs one and says again why it cannot: a scanned code is never dropped in silence.
    return m_saleMode && !Correcting && StartSale();
}

// Offers the newest temporary invoice of the same station, cashier and shift that has at least one
// line. True means it is now held by this till and TmpNumber names it; on false StartSale creates
// a new one.
bool TFTillery_NE::takeUpUnfinished()
{
    // Only one is offered at a time: with 41 and 45 unfinished, 45 is asked about now and 41 can
    // come up at a later start. A header without lines is not worth asking about and is passed
    // over.
    const QVariant unfinished = tillYear().scalar(uR"sql(
        SELECT H.Id FROM TmpHFactor H
        WHERE H.Ch_Code = :Ch AND H.Chr_Code = :Chr AND H.PSh_ID = :S AND H.Src_R_ID IS NULL
            AND EXISTS (SELECT 1 FROM TmpDFactor D WHERE D.Id = H.Id)
        ORDER BY H.Id DESC LIMIT 1)sql"_s,
                                                  {{u"Ch"_s, FDM_POS->PosStationCode},
                                                   {u"Chr"_s, FDM_POS->PosCashierCode},
                                                   {u"S"_s, FDM_POS->PosShiftID}});
    if (unfinished.isNull())
        return false;
    const qint64 id = unfinished.toLongLong();
    const bool takeUp =
        AskMessage(u"فاکتور ناتمامي از قبل در اين صندوق وجود دارد\r\nآيا مي خواهيد آن را ادامه دهيد؟"_s,
                   MsgConfirmation, MbYesNo) == MrYes;
    // One call for both answers: yes takes the hold on the invoice, no deletes it. The return
    // value is compared with TmpFactorHeld only after a yes.
    const CallOutcome held = RunServerCallOrThrow(
        {kTilleryForm, takeUp ? u"Hold_TmpHFactor;1"_s : u"Del_TmpHFactor;1"_s,
         takeUp ? engine::Params{{u"Id"_s, id}, {u"Hold"_s, 1}} : engine::Params{{u"Id"_s, id}}});
    if (!takeUp || held.returnValue() != server::invoices::TmpFactorHeld) {
        // Another workstation still holds it: this till starts a sale of its own.
        if (takeUp)
            ShowInfoMessage(u"فاکتور ناتمام در حال استفاده در سيستم ديگري است"_s);
        return false;
    }
    TmpNumber = id;
    return true;
}

// Gives up the current numbers first and fills them again only when everything a sale needs is
// there. A false result from the checks below leaves TmpNumber at 0, which is how saleOpen knows
// that it has to try again.
bool TFTillery_NE::StartSale()
{
    TmpNumber = 0;
    TmpFactorVajhID = 0;
    Lines->removeRows(0, Lines->rowCount());
    if (!FDM_POS) {
        ShowInfoMessage(u"ابتدا صندوقدار بايد به صندوق وارد شود"_s);
        return false;
    }
    LB_Cash->setText(u"صندوق : "_s + FDM_POS->PosStationName);
    LB_Cashier->setText(u"صندوقدار : "_s + FDM_POS->PosCashierName);
    Anbar = FDM_POS->PosDefaultAnbar;
    if (Anbar.isEmpty()) {
        ShowInfoMessage(u"براي اين صندوق انبار پيش فرض تعيين نشده است"_s);
        return false;
    }
    // The walk-in customer's account: the lowest code among the active ones, so the choice stays
    // the same from sale to sale. SaveWithCash credits the cash to it and issueSale debits it.
    BestanCodeTarafHesab = tillYear()
                               .scalar(uR"sql(SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G AND Active = 1
                                   ORDER BY Acc_Code LIMIT 1)sql"_s,
                                       {{u"G"_s, FDM_POS->PosDefaultCustomer}})
                               .toString()
                               .trimmed();
    if (BestanCodeTarafHesab.isEmpty()) {
        ShowInfoMessage(u"براي اين صندوق مشتري پيش فرض تعيين نشده است"_s);
        return false;
    }
    // A customer without a group reads as 0 and so counts as not being in one.
    CustomerInGroup = tillYear()
                          .scalar(uR"sql(SELECT COALESCE(G_Group, 0) FROM Guys WHERE Guy_Code = :G)sql"_s,
                                  {{u"G"_s, FDM_POS->PosDefaultCustomer}})
                          .toInt() != 0;
    // A sale whose answer a stopped till never read is shown as sold before the next one starts.
    tellPendingSale();
    // Comes after the pending sale has been settled: a noted sale that turns out not to be issued
    // is still a temporary invoice and can be taken up here.
    if (!takeUpUnfinished()) {
        TmpNumber = RunServerCallOrThrow({kTilleryForm, u"New_TmpHFactor;1"_s, {}}).returnValue();
        // These are the three columns takeUpUnfinished searches by. Without them an interrupted
        // sale would not be found at the next sign-in.
        tillYear().exec(
            uR"sql(UPDATE TmpHFactor SET Ch_Code = :Ch, Chr_Code = :Chr, PSh_ID = :S WHERE Id = :T)sql"_s,
            {{u"Ch"_s, FDM_POS->PosStationCode},
             {u"Chr"_s, FDM_POS->PosCashierCode},
             {u"S"_s, FDM_POS->PosShiftID},
             {u"T"_s, TmpNumber}});
    }
    // A money header is created even when an old invoice is taken up, so payment always begins
    // with no rows from the earlier attempt.
    TmpFactorVajhID = RunServerCallOrThrow({kTilleryForm, u"New_TmpH_Daryaft_Vajh;1"_s, {}}).returnValue();
    tillYear().exec(uR"sql(UPDATE TmpHVajh SET Acc_TarafHesab = :A WHERE Id_Vajh = :V)sql"_s,
                    {{u"A"_s, BestanCodeTarafHesab}, {u"V"_s, TmpFactorVajhID}});
    refreshLines();
    Ed_Search->setFocus();
    return true;
}

// Rebuilds grid, total and Payable from the server after a change. Payable is set to 0 first, so a
// failure on the way does not leave the amount of an earlier state to be charged.
void TFTillery_NE::refreshLines()
{
    Lines->removeRows(0, Lines->rowCount());
    Payable = 0;
    if (TmpNumber == 0) {
        Lb_Total->setText(u"0"_s);
        return;
    }
    // Runs before the lines and the amounts are read, so both show the invoice as the rule left
    // it.
    applyInvoiceRule();
    // The total of a line is its price sum less discount plus tax and duty: 100000 - 10000 + 5400
    // + 3600 gives 99000. The left joins keep a line visible even if its item, unit or warehouse
    // record is not found.
    const engine::ResultSet rows = tillYear().query(uR"sql(
        SELECT D.K_Code, K.K_Name1, D.K_Qty1, D.Price, D.Takhfif, D.Sum_Price - D.Takhfif + D.K_Tax + D.K_Duty,
            D.RowID, A.A_Name, U.Name, D.K_Tax, D.K_Duty
        FROM TmpDFactor D LEFT JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
            LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE D.Id = :T ORDER BY D.RowID)sql"_s,
                                                    {{u"T"_s, TmpNumber}});
    appendLineRows(*Lines, rows);
    const bool taxes = FDM_POS && FDM_POS->CalcTaxIsEnable;
    // Model columns 8 and 9 are tax and duty, shown only when the station calculates taxes.
    Grid->setColumnHidden(8, !taxes);
    Grid->setColumnHidden(9, !taxes);
    Grid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The line last written stays current (the last one when it is gone).
    int row = Lines->rowCount() - 1;
    for (int r = 0; r < Lines->rowCount(); ++r)
        if (Lines->item(r, 0)->data(Qt::UserRole).toLongLong() == m_currentLine)
            row = r;
    // With no lines the row is -1 and no cell is made current.
    if (row >= 0)
        Grid->setCurrentIndex(Lines->index(row, 0));
    // The server works out the payable amount; it is not added up from the rows above, so the grid
    // and the charge come from separate reads of the same invoice.
    const CallOutcome amounts =
        RunServerCallOrThrow({kTilleryForm, u"Pos_TmpSaleAmounts;1"_s, {{u"TmpId"_s, TmpNumber}}});
    Payable = amounts.output(u"Payable"_s).toLongLong();
    Lb_Total->setText(Currency::fromRaw(Payable).formatGrouped());
    if (Correcting)
        showCorrectionFooter();
}

// Issues the sale as paid in full with cash. Checks come first, then one cash row over Payable
// replaces any money rows, then issueSale. False leaves the sale open, apart from a lost sale that
// is found gone, which starts a new one.
bool TFTillery_NE::SaveWithCash()
{
    if (!saleOpen())
        return false;
    // Brings Payable up to date before it becomes the amount of the cash row. It also covers a
    // sale that saleOpen has only just started, whose line count is then 0.
    refreshLines();
    if (Lines->rowCount() == 0) {
        ShowInfoMessage(u"هيچ مقداري براي صدور وجود ندارد"_s);
        return false;
    }
    // The default cash box is loaded on first need and tested again, since loading may still find
    // none.
    if (FDM_POS->D_Sandogh.isEmpty())
        FDM_POS->LoadStoreOptions();
    if (FDM_POS->D_Sandogh.isEmpty()) {
        ShowInfoMessage(u"براي صدور خودكار فروش، حتماً بايد صندوق پيش فرض را براي سيستم خود تعيين نماييد"_s);
        return false;
    }
    // The cashier's turn may have ended while the sale was built.
    qint16 status = 0;
    int previous = 0;
    if (!FDM_POS->CanWorkInShift(status, previous))
        return false;
    // Clears the money rows of an earlier try. Without this, a second F5 after a refused issue of
    // 99000 would leave two rows adding up to 198000.
    tillYear().exec(uR"sql(DELETE FROM TmpDVajh WHERE V_Id = :V)sql"_s, {{u"V"_s, TmpFactorVajhID}});
    const QString day = FDM2 ? FDM2->ServerSHDate : QString();
    // Moves the payable amount from the customer's account (Se_Acc) to the default cash box
    // (Dt_Acc). A missing or invalid server date is passed as null.
    const CallOutcome cash = RunServerCallOrThrow(
        {kTilleryForm,
         u"N_TmpVajh_Record;1"_s,
         {{u"V_Id"_s, TmpFactorVajhID},
          {u"V_kind"_s, u"0"_s},
          {u"V_No"_s, QVariant()},
          {u"V_Price"_s, moneyValue(Currency::fromRaw(Payable))},
          {u"V_Date"_s, FDM2 && FDM2->ServerDate.isValid() ? QVariant(FDM2->ServerDate) : QVariant()},
          {u"Ch_UserCode"_s, QVariant()},
          {u"V_Desc"_s, u" دريافت نقدي   تاريخ ("_s + day + u")"_s},
          {u"Ch_Jary"_s, QVariant()},
          {u"Ch_Place"_s, QVariant()},
          {u"Se_Acc"_s, BestanCodeTarafHesab},
          {u"Dt_Acc"_s, FDM_POS->D_Sandogh},
          {u"Ch_P_AccBank"_s, QVariant()},
          {u"AutoId_SelectedExistsCheqe"_s, QVariant()}}});
    // Any other return value means the cash row cannot be counted on, so the sale is not issued.
    if (cash.returnValue() != 1) {
        ShowInfoMessage(u"خطا در ثبت وجه نقد"_s);
        return false;
    }
    return issueSale();
}

// Sends the temporary invoice and its money header to the server as one issue and sorts the answer
// into three cases: issued although the answer was lost, refused, or issued normally. True means
// the sale exists, has been shown and the next one was started; on a refusal the temporary invoice
// stays open for another try.
bool TFTillery_NE::issueSale()
{
    // Noted until the answer is read, so that a till stopped in between learns at its next start.
    NotePendingIssue(kTilleryForm,
                     {tillYear().database(), TmpNumber, LostIssueSession(*FDM1->MSConnection1)});
    const auto sale = CallServer({kTilleryForm,
                                  u"Sodore_F_Store;1"_s,
                                  {{u"TmpId"_s, TmpNumber},
                                   {u"V_TmpID"_s, TmpFactorVajhID},
                                   {u"Debit_Acc"_s, BestanCodeTarafHesab},
                                   {u"WithSanad"_s, QVariant()},
                                   {u"NuSanad"_s, 0},
                                   {u"B_Name"_s, QVariant()},
                                   {u"B_Addr"_s, QVariant()},
                                   {u"B_Tel1"_s, QVariant()},
                                   {u"B_Tel2"_s, QVariant()},
                                   {u"R_Nu"_s, QVariant()},
                                   {u"R_NuOnDAte"_s, QVariant()},
                                   {u"Nu_Havaleh"_s, QVariant()}}},
                                 kSaleRefusals);
    // Asked again after a lost answer (the connection's handler runs the call once more), the issue says
    // the sale is issued already and names it.
    const bool issuedBefore =
        sale.returnValue() == server::pos::SaleNothingToIssue && !sale.output(u"R_Nu"_s).isNull();
    // A call abandoned by the connection's handler was lost as well (it tells other errors apart).
    if (sale.connectionLost() || sale.abandoned || issuedBefore) {
        // With issuedBefore the answer already carries the invoice number. Otherwise learnLostSale
        // asks for the outcome, tells the cashier if the sale did not go through, and sets
        // LastSaleNumber if it did.
        if (!issuedBefore && !learnLostSale())
            return false;
        ClearPendingIssue(kTilleryForm);
        LastSaleNumber = issuedBefore ? sale.output(u"R_Nu"_s).toLongLong() : LastSaleNumber;
        ShowInfoMessage(SaleIssuedAfterLossText(LastSaleNumber));
    } else if (!sale.succeeded()) {
        // A refusal is a definite answer, so there is nothing to ask about at the next start.
        ClearPendingIssue(kTilleryForm);
        if (!sale.text.isEmpty())
            ShowInfoMessage(sale.text);
        return false;
    } else {
        ClearPendingIssue(kTilleryForm);
        LastSaleNumber = sale.output(u"R_Nu"_s).toLongLong();
    }
    showSold();
    // The result does not matter here: the sale is issued whether or not the next one can begin,
    // and saleOpen repeats a failed start.
    StartSale();
    return true;
}

// Shows the number of the last sale and prints it, asking after each failed attempt until the
// print succeeds or the cashier says no.
void TFTillery_NE::showSold()
{
    Lb_Last->setText(u"آخرين فاکتور : "_s + QString::number(LastSaleNumber));
    // Printed only once the sale is committed; a failed print leaves it issued and offers the print again.
    while (!PrintSale(LastSaleNumber, false) &&
           AskMessage(u"چاپ فاکتور به درستي انجام نشد\r\nآيا مي خواهيد دوباره چاپ شود؟"_s, MsgConfirmation,
                      MbYesNo) == MrYes) {
    }
}

// Settles a sale noted by an earlier run or attempt of this till. An unknown outcome keeps the
// note, any other clears it, and an issued sale is told and printed as if its answer had arrived
// in time.
void TFTillery_NE::tellPendingSale()
{
    // The note is looked up by form and by the current database, so a note made for another
    // database is not taken for this one.
    const std::optional<PendingIssue> pending = ReadPendingIssue(kTilleryForm, tillYear().database());
    if (!pending)
        return;
    // The session stored in the note goes along with the number of the temporary invoice, since
    // the session that sent the issue may not be the present one.
    const TmpOutcome outcome = AskTmpOutcome(*FDM1->MSConnection1, u"TmpSaleOutcome"_s, pending->tmpId,
                                             pending->session, kTilleryForm);
    if (outcome.state == TmpOutcome::State::Unknown)
        return; // asked again at the next start
    ClearPendingIssue(kTilleryForm);
    // Not issued: its temporary invoice is offered as the unfinished sale.
    if (!outcome.issued())
        return;
    LastSaleNumber = outcome.numbers.toLongLong();
    ShowInfoMessage(SaleIssuedAfterLossText(LastSaleNumber));
    showSold();
}

// This and the next two helpers pass LostIssueText an outcome put together on the spot, so the
// wording is available without a server call and matches the other lost issues.
QString TFTillery_NE::SaleIssuedAfterLossText(qint64 number)
{
    return LostIssueText({TmpOutcome::State::Issued, 0, QString::number(number)}, kSaleNoun);
}

QString TFTillery_NE::SaleNotIssuedAfterLossText()
{
    return LostIssueText({TmpOutcome::State::Temporary}, kSaleNoun);
}

QString TFTillery_NE::SaleGoneAfterLossText()
{
    return LostIssueText({TmpOutcome::State::Gone}, kSaleNoun);
}

// Has its own text because nothing is known about the sale: the cashier is told to look at the
// list of issued invoices before handing over the goods.
QString TFTillery_NE::SaleUnknownAfterLossText()
{
    return u"ارتباط با سرور قطع شده است و معلوم نيست فاکتور صادر شده است يا نه\r\n"
           u"پيش از تحويل کالا، پس از برقراري ارتباط فهرست فاکتورهاي صادر شده را ببينيد"_s;
}

// Turns a lost answer into a decision for issueSale. Only an issued sale gives true. A sale still
// temporary or of unknown state stays open under TmpNumber; if it is gone, a new one is started,
// because the old number no longer leads to an invoice.
bool TFTillery_NE::learnLostSale()
{
    // The answer was lost: on a live connection again, the server says what became of the sale.
    const TmpOutcome outcome =
        AskTmpOutcome(*FDM1->MSConnection1, u"TmpSaleOutcome"_s, TmpNumber, 0, kTilleryForm);
    // Unknown: the note stays, to be asked again at the till's next start.
    if (outcome.state != TmpOutcome::State::Unknown)
        ClearPendingIssue(kTilleryForm);
    switch (outcome.state) {
    case TmpOutcome::State::Issued:
        LastSaleNumber = outcome.numbers.toLongLong();
        return true;
    case TmpOutcome::State::Unknown:
        ShowInfoMessage(SaleUnknownAfterLossText());
        return false;
    case TmpOutcome::State::Temporary:
        ShowInfoMessage(SaleNotIssuedAfterLossText());
        return false;
    default:
        ShowInfoMessage(SaleGoneAfterLossText());
        StartSale();
        return false;
    }
}

// Tries both printers even when the first fails, so a fault on one does not hold back the other's
// paper. Without the data modules it reports success, which keeps showSold from asking about a
// retry that could not work.
bool TFTillery_NE::PrintSale(qint64 rNu, bool reprint)
{
    if (!FDM_POS || !FDM1)
        return true;
    bool allPrinted = true;
    for (int printer : {1, 2})
        if (printOn(printer, rNu, reprint, false) != PrintOutcome::Printed)
            allPrinted = false;
    return allPrinted;
}

// Loads the template set for one printer, fills it with the issued sale and prints it or opens it
// for design. The outcome separates a template that could not be loaded from a failed print;
// PrintSale treats both as not printed.
TFTillery_NE::PrintOutcome TFTillery_NE::printOn(int printer, qint64 rNu, bool reprint, bool chooseVariant)
{
    const QString name = printer == 1 ? FDM_POS->PosPrinter1Name : FDM_POS->PosPrinter2Name;
    const QString report = printer == 1 ? FDM_POS->PosPrinter1Report : FDM_POS->PosPrinter2Report;
    const int copies = printer == 1 ? FDM_POS->PosPrinter1Copies : FDM_POS->PosPrinter2Copies;
    // A printer without a name or a template counts as done, so a station with one printer does
    // not get the retry question after each sale.
    if (name.trimmed().isEmpty() || report.trimmed().isEmpty())
        return PrintOutcome::Printed; // nothing configured there
    const engine::Params sale{{u"Nu"_s, rNu}};
    // Reads the issued sale by its number, not the temporary invoice. This works only after the
    // issue, and equally for printing an older sale again.
    const engine::ResultSet head = tillYear().query(uR"sql(
        SELECT H.R_Nu, H.R_FDate, H.HR_Time, H.Tot_Price, H.SumTakhfif + H.UnTakhfif AS Discount, C.Chr_Name,
            C.Chr_Famil
        FROM H_Tillery H LEFT JOIN Cashier C ON C.Chr_Code = H.Cashier_Code WHERE H.R_Nu = :Nu)sql"_s,
                                                    sale);
    if (head.isEmpty())
        return PrintOutcome::Failed;
    const engine::ResultSet lines = tillYear().query(uR"sql(
        SELECT K.K_Name1, D.K_Qty1, D.Price_Tillery, D.Sum_Takhfif, D.Sum_Price
        FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R LEFT JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE H.R_Nu = :Nu ORDER BY D.RowID)sql"_s,
                                                     sale);
    const QString folder = FDM1->ReportFolder;
    QString file = report.trimmed();
    // Only the base name goes to the selection: "receipt.fr3" is passed as "receipt". Without a
    // selection, "receipt" becomes "receipt.fr3", and a name that already contains a point is used
    // as it stands.
    if (chooseVariant) {
        // The user picks one of the stored variants of the template's report.
        file = FDM1->CreateSelectReport(QFileInfo(file).completeBaseName());
    } else if (!file.contains(u'.')) {
        file += u".fr3"_s;
    }
    report::Report rep;
    // Loading has its own handler, so a missing or unreadable template is told to the cashier at
    // once and gets its own outcome.
    try {
        rep.loadFromFile(QDir(folder).filePath(file));
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return PrintOutcome::NotLoaded;
    }
    rep.bindTable(u"Head"_s, head, {u"Tot_Price"_s, u"Discount"_s});
    rep.bindTable(u"Lines"_s, lines, {u"Price_Tillery"_s, u"Sum_Takhfif"_s, u"Sum_Price"_s});
    rep.setVariable(u"Cash"_s, FDM_POS->PosStationCode);
    rep.setVariable(u"Cashier"_s, FDM_POS->PosCashierCode);
    rep.setVariable(u"NuTillery"_s, rNu);
    rep.setVariable(u"TDate"_s, head.value(0, u"R_FDate"_s).toString());
    rep.setVariable(u"PrintNum"_s, printer);
    // The receipt's template reads Reapeted and the order ticket's order; both are set, so that either
    // template prints on either printer.
    rep.setVariable(u"Reapeted"_s, reprint ? 1 : 0);
    rep.setVariable(u"order"_s, reprint ? 1 : 0);
    if (FDM_POS->PosDesignReports) {
        // The station designs its receipts instead of printing them: the report designer on the
        // template, in the first template group; until the designer exists, the template's outline.
        if (IsFormOperationRegistered(u"DesignReport"_s)) {
            // The operation receives a pointer to a local report, so it has to be finished with it
            // by the time it returns.
            CallFormOperation(u"DesignReport"_s, {QVariant::fromValue(static_cast<QObject*>(&rep)), 1});
        } else {
            report::TFReportOutline outline(rep);
            ModalRunner::exec(outline);
        }
        // Nothing went to paper, but it must not count as a failure, or showSold would ask to
        // print again.
        return PrintOutcome::Printed;
    }
    rep.printOptions().printerName = name.trimmed();
    // A copy count of 0 or below still prints one.
    rep.printOptions().copies = qMax(1, copies);
    rep.printOptions().showDialog = false;
    try {
        const report::PrintResult printed = rep.print(PrinterOverride);
        // A failed print can come back as a result or as an exception. Both are logged and
        // returned as Failed, so no printing error reaches issueSale, where the sale is already
        // committed.
        if (!printed.printed) {
            LogFormError(kTilleryForm, u"Erro in Chap: "_s + printed.error);
            return PrintOutcome::Failed;
        }
    } catch (const std::exception& e) {
        LogFormError(kTilleryForm, e);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

// The same keys mean different things in the two modes: F5 takes cash in a sale but prints in
// review. The sale keys are handled first, review keys mostly act through their buttons, and what
// is left goes to QWidget. Actions run through atTillBoundary because an exception must not leave
// an event handler.
void TFTillery_NE::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && m_saleMode) {
        atTillBoundary([this] { SaveWithCash(); });
        return;
    }
    if (event->key() == Qt::Key_F6 && m_saleMode) {
        // The payment form of counter sales (a card, several boxes, additions), then the sale.
        atTillBoundary([this] { openPaymentForm(); });
        return;
    }
    // Only the plain key counts here, so F8 with a modifier is passed on.
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier && m_saleMode) {
        // Ours: the cashier's own sales in view mode, opening on his last one.
        atTillBoundary([this] { OpenOwnInvoices(this); });
        return;
    }
    if (event->key() == Qt::Key_F10 && m_saleMode) {
        // Ours: the cashier closes his station; no sale follows it here.
        atTillBoundary([this] {
            // The closing dialog is told whether a sale with lines is still open. On success
            // close() leads to closeEvent, which asks what to do with that sale.
            if (CloseCashAtTill(this, TmpNumber != 0 && Lines->rowCount() > 0))
                close();
        });
        return;
    }
    if (!m_saleMode) {
        // A key works only while its button is enabled; stepping while the bar is.
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        // Has to be tested before the switch below, which looks at F6 without its modifiers:
        // Shift+F6 would otherwise save the correction instead of showing the models.
        if (event->modifiers() & Qt::ShiftModifier &&
            (event->key() == Qt::Key_F6 || event->key() == Qt::Key_F7 || event->key() == Qt::Key_F8)) {
            const LineVariant which = event->key() == Qt::Key_F6   ? LineVariant::Models
                                      : event->key() == Qt::Key_F7 ? LineVariant::Batches
                                                                   : LineVariant::Serials;
            atTillBoundary([this, which] { ViewLineVariant(which); });
            return;
        }
        QPushButton* button = nullptr;
        switch (event->key()) {
        case Qt::Key_Escape:
            button = RzClose;
            break;
        case Qt::Key_Delete:
            button = RzDel;
            break;
        case Qt::Key_F5:
            button = RzPrint;
            break;
        case Qt::Key_P:
            // P and S count only with Ctrl. Alone they leave the button null and continue to the
            // end of the function.
            button = ctrl ? RzPrint : nullptr;
            break;
        case Qt::Key_Insert:
            button = RzEdit;
            break;
        case Qt::Key_F6:
            button = RzSave;
            break;
        case Qt::Key_S:
            button = ctrl ? RzSave : nullptr;
            break;
        default:
            break;
        }
        if (button) {
            // A key whose button is disabled is still consumed, so it does nothing here rather
            // than reaching a parent widget with another meaning.
            if (button->isEnabled())
                button->click();
            return;
        }
        if (cxHeader2->isEnabled()) {
            // Page Up steps to the next sale and Page Down to the previous one; Home and End go to
            // the first and the last.
            const std::optional<StepTo> to = event->key() == Qt::Key_Home     ? std::optional(StepTo::First)
                                             : event->key() == Qt::Key_End    ? std::optional(StepTo::Last)
                                             : event->key() == Qt::Key_PageUp ? std::optional(StepTo::Next)
                                             : event->key() == Qt::Key_PageDown
                                                 ? std::optional(StepTo::Previous)
                                                 : std::nullopt;
            if (to) {
                atTillBoundary([this, to] { Step(*to); });
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

// The counterpart of SaveWithCash for other ways of paying. It makes the same checks on the sale
// and the shift but needs no default cash box, as the payment form writes the money rows. It
// returns true only if the sale was issued.
bool TFTillery_NE::SaveThroughPayment()
{
    if (!saleOpen())
        return false;
    refreshLines();
    if (Lines->rowCount() == 0) {
        ShowInfoMessage(u"هيچ مقداري براي صدور وجود ندارد"_s);
        return false;
    }
    qint16 status = 0;
    int previous = 0;
    if (!FDM_POS->CanWorkInShift(status, previous))
        return false;
    QWidget* pay = CreateFormOrSayUnavailable(u"TFR_VajhFactor"_s, this);
    if (!pay)
        return false;
    // The form is created by name and its class is not known here, so it gets the two temporary
    // numbers and the customer's account as dynamic properties. They must be set before it runs,
    // under exactly these names.
    pay->setProperty("FR_TmpVajhID", TmpFactorVajhID);
    pay->setProperty("FR_TmpHFID", TmpNumber);
    pay->setProperty("FR_BestanCodeTarafHesab", BestanCodeTarafHesab);
    // The station's walk-in customer is no party of the sale: the settlement check gives change.
    bool paid = false;
    // A form that is not a QDialog cannot be run this way; paid then stays false and the sale is
    // not issued.
    if (auto* dialog = qobject_cast<QDialog*>(pay))
        paid = ModalRunner::exec(*dialog) == QDialog::Accepted;
    // Deleted right away although this window is its parent; otherwise each payment would leave a
    // form behind until the till closes.
    delete pay;
    // The form wrote the money rows, the additions and the discount; the sale is issued with them.
    if (paid)
        return issueSale();
    // After a cancelled payment the lines and the amount are read again, since the form may
    // already have changed the invoice.
    refreshLines();
    return false;
}

void TFTillery_NE::openPaymentForm()
{
    SaveThroughPayment();
}

// Cleans up the temporary records when the window closes. Review mode drops its copy without a
// question, while a sale with lines is left to the cashier, who can also stop the close.
void TFTillery_NE::closeEvent(QCloseEvent* event)
{
    if (!m_saleMode) {
        // A correction left unsaved: its copy goes, the issued sale stays as it was.
        atTillBoundary([this] {
            if (TmpNumber != 0)
                RunServerCallOrThrow({kTilleryForm, u"Del_TmpHFactor;1"_s, {{u"Id"_s, TmpNumber}}});
            if (TmpFactorVajhID != 0) {
                // The money rows go before the header they belong to.
                tillYear().exec(uR"sql(DELETE FROM TmpDVajh WHERE V_Id = :V)sql"_s,
                                {{u"V"_s, TmpFactorVajhID}});
                tillYear().exec(uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :V)sql"_s,
                                {{u"V"_s, TmpFactorVajhID}});
            }
        });
        // Outside the boundary on purpose: even if a delete failed, the window closes with no
        // number left, and opening it again starts from a clean state.
        TmpNumber = 0;
        TmpFactorVajhID = 0;
        Correcting = false;
        Lines->removeRows(0, Lines->rowCount());
        event->accept();
        return;
    }
    // A sale with lines is kept for the next sign-in or discarded, as the cashier answers.
    bool discard = TmpNumber != 0;
    // A sale without lines is discarded without asking. With lines, yes keeps the invoice for
    // takeUpUnfinished, no discards it, and cancel leaves both the window and the sale untouched.
    if (TmpNumber != 0 && Lines->rowCount() > 0) {
        const int answer = AskMessage(u"فاکتور جاري صادر نشده است\r\nآيا مي خواهيد براي ادامه نگهداري شود؟"_s,
                                      MsgConfirmation, MbYesNoCancel);
        if (answer == MrCancel) {
            event->ignore();
            return;
        }
        discard = answer == MrNo;
    }
    atTillBoundary([this, discard] {
        if (discard)
            RunServerCallOrThrow({kTilleryForm, u"Del_TmpHFactor;1"_s, {{u"Id"_s, TmpNumber}}});
        // The money header goes even when the invoice is kept, because StartSale creates a new one
        // for a sale that is taken up again.
        if (TmpFactorVajhID != 0) {
            tillYear().exec(uR"sql(DELETE FROM TmpDVajh WHERE V_Id = :V)sql"_s, {{u"V"_s, TmpFactorVajhID}});
            tillYear().exec(uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :V)sql"_s,
                            {{u"V"_s, TmpFactorVajhID}});
        }
    });
    // With the number back at 0, a later setSaleMode(true) opens a sale again instead of going on
    // with the one just closed.
    TmpNumber = 0;
    TmpFactorVajhID = 0;
    event->accept();
}
