/*
 * Settles one cashier's takings at one station of a shift: it loads the expected and counted
 * amounts into editable rows, checks them against each other, stores the counts and then has the
 * server post the voucher. InitForm must run after construction, since it fills the grids, the
 * names and m_accounts, which the later steps read by row number. Both ways of settling take the
 * same path: a confirmation, reconciliationPasses, UpdateTablePosVajh, then settle with NuSanad as
 * the wanted voucher. The server calls carry the same shift, station and cashier codes. After a
 * successful settlement Btn_Sabt is disabled, and that state also blocks the keyboard shortcut.
 */
#include "U_Tasvie.h"

#include "PosGrids.h"
#include "ShiftSend.h"
#include "UDetailVajh.h"
#include "UPosReps.h"
#include "UPos_ShiftVajh.h"

#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include "core/ui/ModalRunner.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/pos/ShiftClosing.h"
#include <QHash>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kTasvieForm = u"F_Tasvie"_s;

// Gives the amount in Currency's raw units, ten-thousandths of a rial. A value that does not hold
// a Currency is taken as a raw number already, so 10000 in such a column means 1 rial, and null
// gives 0.
qint64 rawMoney(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().raw();
    return v.toLongLong();
}

QString moneyText(qint64 raw)
{
    return Currency::fromRaw(raw).formatGrouped();
}

QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Only the edit flag is cleared, so the cell can still be selected and copied.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The cash grid's value columns, in the order the server's row carries them after the account.
const struct {
    const char* caption;
    const char* field;
} kCashColumns[] = {
    {"مبلغ دریافتی - فروش", "SysAmountGetVajh"},
    {"وجه برگشتی", "SysAmountPayVajh"},
    {"دریافت دستی", "HandyGetAzChr"},
    {"پرداخت دستی", "HandyPayToChr"},
    {"جمع قابل دریافت", "SysFinalValue"},
    {"واقعی نزد صندوقدار", "ChrRealVajh"},
};
// These count grid columns, not entries of kCashColumns: the box name takes column 0, so entry 0
// lands in column 1, SysFinalValue in 5 and ChrRealVajh in 6, with the details button after them
// in 7. Adding or moving an entry means changing these numbers, the SELECT in InitForm and its
// loop bound together.
constexpr int kRealColumn = 6;
constexpr int kFinalColumn = 5;
constexpr int kDetailColumn = 7;

// The shift's caption for the details: "شيفت " + turn + " در تاريخ " + its date.
QString shiftCaption(int shift)
{
    const engine::ResultSet r = posgrid::openList(uR"sql(
        SELECT D.PS_DName, PDate(H.ShiftDate) FROM Pos_ShiftH H LEFT JOIN D_Pos_Schedule D ON D.Row_Id = H.PS_DRowID
        WHERE H.PSh_ID = :S)sql"_s,
                                                  {{u"S"_s, shift}});
    // Only an unknown shift gives an empty caption. A shift whose schedule row is gone still
    // returns a row through the LEFT JOIN, with the turn's name blank.
    if (r.isEmpty())
        return QString();
    return u"شيفت "_s + r.rows[0][0].toString() + u" در تاريخ "_s + r.rows[0][1].toString();
}

// The money of the cashier's unsettled sales: the list's three datasets bind :Chr, :Ch, :S.
const QString kTermSql = uR"sql(
    SELECT V.PV_kind, V.PV_Serial, V.PV_Price, V.PV_Desc, V.PV_Jary, V.PV_DtAcc, V.PV_Place, PDate(V.PV_Date) AS Sh_Date
    FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
    WHERE V.PV_kind <> 0 AND H.Cashier_Code = :Chr AND H.Cash_Code = :Ch AND H.Is_Paid = 0 AND H.PSh_ID = :S
    ORDER BY V.PV_RowID)sql"_s;
// The cash receipts (PV_kind 0) summed per account and day. PV_Desc carries the number of receipts
// as text here, so three receipts of one account on one day become one line with their sum and
// "3".
const QString kCashByDaySql = uR"sql(
    SELECT 0 AS PV_kind, SUM(V.PV_Price) AS PV_Price, CAST(COUNT(*) AS VARCHAR(12)) AS PV_Desc,
        V.PV_DtAcc, TRIM(A.Acc_Name) AS Name, V.PV_ShDate
    FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id LEFT JOIN Accounting_Code A ON A.Acc_Code = V.PV_DtAcc
    WHERE V.PV_kind = 0 AND H.Cashier_Code = :Chr AND H.Cash_Code = :Ch AND H.Is_Paid = 0 AND H.PSh_ID = :S
    GROUP BY V.PV_DtAcc, A.Acc_Name, V.PV_ShDate ORDER BY V.PV_DtAcc, V.PV_ShDate)sql"_s;
// Refunds carry their own cashier, station and shift, so this needs no join to H_Tillery. Rows
// marked Is_Waste are left out, as they are in the received total of InitForm.
const QString kRefundsSql = uR"sql(
    SELECT B.PBV_DtAcc, TRIM(A.Acc_Name) AS Name, SUM(B.PBV_Price) AS PBV_Price,
        CAST(COUNT(*) AS VARCHAR(12)) AS PBV_Desc
    FROM Pos_BVajh B LEFT JOIN Accounting_Code A ON A.Acc_Code = B.PBV_DtAcc
    WHERE B.PBV_Cashier_Code = :Chr AND B.PBV_Cash_Code = :Ch AND B.Is_Waste = 0 AND B.PSh_ID = :S
    GROUP BY B.PBV_DtAcc, A.Acc_Name ORDER BY B.PBV_DtAcc)sql"_s;

// Turns a box's shown text into the printed form. The grouping commas go before parsing, the raw
// value is divided by 10000 to whole rials, and the minus sign is set after the digits:
// "1,250,000" prints as "ريال 1,250,000" and "-500" as "ريال 500-". Text that does not parse
// counts as zero, and a fraction of a rial is dropped.
QString tasvieRialText(const QString& shown)
{
    const qint64 rials = Currency::parse(QString(shown).remove(u',')).value_or(Currency()).raw() / 10000;
    const QString n = QLocale(QLocale::English).toString(rials < 0 ? -rials : rials);
    return rials < 0 ? u"ريال "_s + n + u'-' : u"ريال "_s + n;
}

} // namespace

// Builds the widgets and keeps the three codes, without reading any data. The grids have no rows
// until InitForm is called.
TF_Tasvie::TF_Tasvie(QWidget* owner, int shiftId, const QString& chrCode, const QString& chCode)
    : QDialog(owner), FShiftID(shiftId), FChCode(chCode), FChrCode(chrCode)
{
    setObjectName(kTasvieForm);
    setWindowTitle(u"تسويه و بستن شيفت"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* totals = new QHBoxLayout;
    // Each pair holds the address of a member pointer, so the loop both creates the box and stores
    // it in the field the rest of the class uses.
    for (auto [caption, box] : {std::pair{"مبلغ کل فاکتورها :", &Cx_TotPrice},
                                {"مبلغ دريافتي توسط صندوقدار :", &Cx_GetVajh},
                                {"مبلغ دريافت نشده (بدهکاران ) :", &Cx_Mande}}) {
        totals->addWidget(new QLabel(QString::fromUtf8(caption), this));
        *box = new QLineEdit(this);
        (*box)->setReadOnly(true);
        totals->addWidget(*box);
    }
    layout->addLayout(totals);

    layout->addWidget(new QLabel(u"وجوه نقدي"_s, this));
    NView = new QTableWidget(this);
    NView->setObjectName(u"NView"_s);
    QStringList captions{u"نام صندوق"_s};
    for (const auto& c : kCashColumns)
        captions << QString::fromUtf8(c.caption);
    captions << u"ريز وجوه"_s;
    NView->setColumnCount(int(captions.size()));
    NView->setHorizontalHeaderLabels(captions);
    NView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(NView, 2);

    layout->addWidget(new QLabel(u"وجوه مدتي"_s, this));
    MView = new QTableWidget(this);
    MView->setObjectName(u"MView"_s);
    // The term receipts are for reading only, so editing is off for the whole grid. The cash grid
    // decides it cell by cell instead, because its counted column must accept typing.
    MView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MView->setColumnCount(6);
    MView->setHorizontalHeaderLabels(
        {u"شرح"_s, u"مبلغ"_s, u"شماره حساب"_s, u"نام بانك"_s, u"شماره چك"_s, u"تاريخ چك"_s});
    MView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(MView, 1);

    auto* bar = new QHBoxLayout;
    // A split button: a click on it settles, its arrow drops the other way down (a push button with a menu
    // only ever opened the menu, and the click settled nothing).
    Btn_Sabt = new QToolButton(this);
    Btn_Sabt->setText(u"ثبت   Ctrl+S"_s);
    Btn_Sabt->setObjectName(u"Btn_Sabt"_s);
    Btn_Sabt->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Btn_Sabt->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(Btn_Sabt);
    // The menu entry and Ctrl+Shift+S lead to the same method, so both ask for the voucher number
    // in the same way.
    menu->addAction(u"ثبت  در شماره سند مورد نظر  "_s, this, &TF_Tasvie::SettleIntoClick);
    Btn_Sabt->setMenu(menu);
    connect(Btn_Sabt, &QToolButton::clicked, this, &TF_Tasvie::SettleClick);
    bar->addWidget(Btn_Sabt);
    auto* print = new QPushButton(u"چاپ گزارش    Ctrl+P"_s, this);
    connect(print, &QPushButton::clicked, this, &TF_Tasvie::PrintList);
    bar->addWidget(print);
    auto* exit = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(exit);
    bar->addStretch();
    layout->addLayout(bar);
    resize(980, 560);

    // Kept as a replaceable function so that SettleIntoClick does not depend on the dialog itself.
    // The number is read from the page while the form still exists, and leaving the form in any
    // way but accept gives nullopt.
    askVoucherNumber = [this]() -> std::optional<qint64> {
        TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
        form.setWindowTitle(u"انتخاب شماره سند"_s);
        auto& page = form.selectPage<Tb_GetSanadNumber>();
        if (form.showModal() != MrShareAccept)
            return std::nullopt;
        return page.CxNuSanad->number();
    };
}

// Reads everything again and rebuilds both grids, so amounts typed but not yet stored are replaced
// by the stored ChrRealVajh. A caller that wants to keep them must save them first, as
// OpenReconciliation does.
void TF_Tasvie::InitForm()
{
    NuSanad = 0;
    const QVariantMap who{{u"S"_s, FShiftID}, {u"Ch"_s, FChCode}, {u"Chr"_s, FChrCode}};
    // Two scalar subqueries give one row even when a code is unknown; the missing name is then
    // null and shows as empty text.
    const engine::ResultSet names = posgrid::openList(uR"sql(
        SELECT (SELECT Ch_Name FROM Cash WHERE Ch_Code = :Ch), (SELECT Chr_Name FROM Cashier WHERE Chr_Code = :Chr))sql"_s,
                                                      who);
    if (!names.isEmpty()) {
        FChName = names.rows[0][0].toString();
        FChrName = names.rows[0][1].toString();
    }
    const engine::ResultSet cash = posgrid::openList(uR"sql(
        SELECT V.Cs_AccCode, TRIM(A.Acc_Name), V.SysAmountGetVajh, V.SysAmountPayVajh, V.HandyGetAzChr,
            V.HandyPayToChr, V.SysFinalValue, V.ChrRealVajh
        FROM Pos_ShiftVajh V LEFT JOIN Accounting_Code A ON A.Acc_Code = V.Cs_AccCode
        WHERE V.PSh_HID = :S AND V.Chr_Code = :Chr AND V.Ch_Code = :Ch ORDER BY V.Cs_AccCode)sql"_s,
                                                     who);
    // m_accounts runs parallel to the rows of NView: entry r is the account of row r. It is
    // cleared and refilled together with the grid, and sorting or removing grid rows alone would
    // attach amounts to the wrong accounts.
    m_accounts.clear();
    NView->setRowCount(int(cash.rowCount()));
    for (int r = 0; r < int(cash.rowCount()); ++r) {
        const engine::Row& row = cash.rows[r];
        m_accounts << row[0].toString().trimmed();
        NView->setItem(r, 0, readOnlyItem(row[1].toString()));
        for (int c = 1; c <= 6; ++c) {
            // The query returns the account code and the name before the amounts, while the grid
            // has only the name before them, hence the shift by one: grid column 1 takes row[2]
            // and the counted column 6 takes row[7].
            const QString text = moneyText(rawMoney(row[c + 1]));
            NView->setItem(r, c, c == kRealColumn ? new QTableWidgetItem(text) : readOnlyItem(text));
        }
        auto* detail = new QPushButton(u"جزئیات"_s, NView);
        // The button keeps its row number, which holds because the rows are rebuilt with new
        // buttons on each load. The table owns the button and deletes the one it replaces.
        connect(detail, &QPushButton::clicked, this, [this, r] { OpenDetail(r); });
        NView->setCellWidget(r, kDetailColumn, detail);
    }
    const engine::ResultSet term = posgrid::openList(uR"sql(
        SELECT V.PV_Desc, V.PV_Price, V.PV_Jary, V.PV_Place, V.PV_Serial, PDate(V.PV_Date)
        FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
        WHERE V.PV_kind <> 0 AND H.Cashier_Code = :Chr AND H.Cash_Code = :Ch AND H.Is_Paid = 0
            AND H.PSh_ID = :S ORDER BY V.PV_RowID)sql"_s,
                                                     who);
    MView->setRowCount(int(term.rowCount()));
    // Only column 1 is money and goes through the currency formatting; the other five are shown as
    // the query returns them.
    for (int r = 0; r < int(term.rowCount()); ++r)
        for (int c = 0; c < 6; ++c)
            MView->setItem(
                r, c,
                readOnlyItem(c == 1 ? moneyText(rawMoney(term.rows[r][c])) : term.rows[r][c].toString()));
    // Net amount received: cash and term receipts of the unsettled sales less the refunds.
    // Receipts of 900,000 and refunds of 150,000 show 750,000. COALESCE is needed on both sides,
    // because a sum over no rows is null and would make the whole difference null.
    const engine::ResultSet got = posgrid::openList(uR"sql(
        SELECT (SELECT COALESCE(SUM(V.PV_Price), 0) FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
                WHERE H.Cashier_Code = :Chr AND H.Cash_Code = :Ch AND H.Is_Paid = 0 AND H.PSh_ID = :S)
            - (SELECT COALESCE(SUM(PBV_Price), 0) FROM Pos_BVajh WHERE PBV_Cashier_Code = :Chr
                AND PBV_Cash_Code = :Ch AND Is_Waste = 0 AND PSh_ID = :S))sql"_s,
                                                    who);
    Cx_GetVajh->setText(moneyText(got.isEmpty() ? 0 : rawMoney(got.rows[0][0])));
}

// The supervisor's amount for one row. An empty cell counts as zero, while text that cannot be
// parsed gives raw -1, a value below zero that UpdateTablePosVajh refuses. Commas are removed
// first, so "1,200,000" and "1200000" are equal.
Currency TF_Tasvie::counted(int row) const
{
    const QTableWidgetItem* item = NView->item(row, kRealColumn);
    const QString text = item ? item->text().remove(u',').trimmed() : QString();
    return Currency::parse(text.isEmpty() ? u"0"_s : text).value_or(Currency::fromRaw(-1));
}

// True means the settlement may go on, not that the amounts agree: the user may answer No to the
// question and settle with the difference. With an expected 1,200,000 and a counted 1,150,000 the
// question appears; Yes opens the details and returns false, so the user has to start the
// settlement again afterwards. Without cash rows nothing is compared and the result is true.
bool TF_Tasvie::reconciliationPasses()
{
    bool mismatch = false;
    for (int r = 0; r < NView->rowCount(); ++r) {
        const QString expected = NView->item(r, kFinalColumn)->text().remove(u',');
        mismatch = mismatch || Currency::parse(expected).value_or(Currency()) != counted(r);
    }
    if (!mismatch)
        return true;
    if (AskMessage(u"مقادير محاسبه شده در سيستم با مقادير وارد شده يکسان نيست "_s + u'\n' +
                       u"آيا مايل به مغايرت گيري مقادير مي باشيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return true;
    OpenReconciliation();
    return false;
}

// Runs in a fixed order: save the typed counts, show the details, have the server update the
// shift's amounts, reload, then put the counts back. Reloading before the server call would show
// the old expected values.
void TF_Tasvie::OpenReconciliation()
{
    TFPosReps details(this);
    details.Cx_Cash->setText(FChName);
    details.Cx_Cashier->setText(FChrName);
    details.ShiftId = FShiftID;
    details.ChrCode = FChrCode;
    details.ChCode = FChCode;
    details.cx_Shift->setText(shiftCaption(FShiftID));
    details.ShowPage(TFPosReps::Tb_NVajh, u"جزئيات دريافت نقدي"_s);
    details.FormInit();
    details.SetPerAccount(true);
    // What the supervisor counted and typed before the question stays typed: the details move receipts
    // between accounts, which changes what the system expects, never what was counted.
    QHash<QString, QString> typed;
    // The texts are kept by account and not by row number, since the reload may return other rows
    // or another order.
    for (int r = 0; r < NView->rowCount(); ++r)
        if (const QTableWidgetItem* item = NView->item(r, kRealColumn))
            typed.insert(m_accounts.value(r), item->text());
    ModalRunner::exec(details);
    CallServer<>({kTasvieForm,
                  u"UpdatePos_ShiftVajh"_s,
                  {{u"Ch_Code"_s, FChCode}, {u"Chr_Code"_s, FChrCode}, {u"PSh_ID"_s, FShiftID}}});
    InitForm();
    // An account that was not in the grid before keeps the stored amount the reload gave it. An
    // account that has disappeared is skipped, and its typed text with it.
    for (int r = 0; r < NView->rowCount(); ++r)
        if (QTableWidgetItem* item = NView->item(r, kRealColumn); item && typed.contains(m_accounts.value(r)))
            item->setText(typed.value(m_accounts.value(r)));
}

// Opens the details for the account of this row, under the name shown in the grid. The row must
// exist, because its name cell is read without a check. Nothing is reloaded on return, so the
// typed counts stay as they are.
void TF_Tasvie::OpenDetail(int row)
{
    TFDetailVajh detail(this);
    detail.DtAcc = m_accounts.value(row);
    detail.DtAccName = NView->item(row, 0)->text();
    detail.ChrCode = FChrCode;
    detail.ChCode = FChCode;
    detail.ChrName = FChrName;
    detail.ShiftID = FShiftID;
    detail.OpenQuery();
    ModalRunner::exec(detail);
}

void TF_Tasvie::PrintList()
{
    if (NView->rowCount() == 0)
        return ShowInfoMessage(report::NothingToPrintText());
    report::PrintWithTemplate(ListJob());
}

// The three lists are queried again when the job is built and not taken from the grids, so counts
// typed on screen have no part in them. The three totals, in contrast, come from the boxes'
// current text. Building the job prints nothing.
report::TemplatePrintJob TF_Tasvie::ListJob() const
{
    const QVariantMap who{{u"S"_s, FShiftID}, {u"Ch"_s, FChCode}, {u"Chr"_s, FChrCode}};
    report::TemplatePrintJob job;
    job.baseReport = u"list_DVajh_pos"_s;
    job.dataSets = {{u"Cheqe"_s, posgrid::openList(kTermSql, who), {u"PV_Price"_s}},
                    {u"Naghd"_s, posgrid::openList(kCashByDaySql, who), {u"PV_Price"_s}},
                    {u"BVajh"_s, posgrid::openList(kRefundsSql, who), {u"PBV_Price"_s}}};
    job.objectTexts = {{u"MCash"_s, FChName},
                       {u"MCashier"_s, FChrName},
                       {u"Pricekol"_s, tasvieRialText(Cx_TotPrice->text())},
                       {u"Daryafti"_s, tasvieRialText(Cx_GetVajh->text())},
                       {u"Bedehi"_s, tasvieRialText(Cx_Mande->text())}};
    job.variables = {{u"ShowDate"_s, 1}};
    job.letterhead = true;
    return job;
}

// Prepares the settlement; true tells the caller to go on to settle. Three cases are told apart:
// no rows in either grid, where the closing is done here and false returned; term receipts only,
// where there is no count to store; and cash rows, whose counts must be stored first.
bool TF_Tasvie::UpdateTablePosVajh()
{
    if (NView->rowCount() == 0 && MView->rowCount() == 0) {
        if (AskMessage(u"تمامی فاکتورهای صندوقدار بدون وجه بوده و هیچ وجهی برای تسویه وجود ندارد. "_s +
                           u'\n' + u"آیا مایل به اختتام صندوق این صندوقدار می باشید؟"_s,
                       MsgConfirmation, MbYesNo) != MrYes)
            return false;
        // The server posts the sales left unposted and marks them paid, in one call.
        const auto outcome = CallServer<>({kTasvieForm,
                                           u"GetPosVajh"_s,
                                           {{u"Ch_Code"_s, FChCode},
                                            {u"Chr_Code"_s, FChrCode},
                                            {u"PSH_ID"_s, FShiftID},
                                            {u"Sg_Nu_Sanad"_s, 0}}},
                                          {{}, u"اختتامیه ایستگاه فروش با مشکل مواجه شد."_s, [](int code) {
                                               return code == PosVajhSettled;
                                           }});
        // Disabling the button also stops Ctrl+S, so a finished closing cannot be started again
        // from this dialog.
        if (outcome.succeeded()) {
            ShowInfoMessage(u"اختتام صندوق این صندوقدار بدرستی انجام شد."_s);
            Btn_Sabt->setEnabled(false);
        } else if (!outcome.text.isEmpty()) {
            ShowInfoMessage(outcome.text);
        }
        // False even after success: the server call above has already done the whole job, and true
        // would make the caller run settle a second time.
        return false;
    }
    if (NView->rowCount() == 0)
        return true;
    engine::ResultSet list;
    // The order of these columns must match the values pushed for each row below: account first,
    // then amount.
    list.columns = {u"Cs_AccCode"_s, u"ChrRealVajh"_s};
    for (int r = 0; r < NView->rowCount(); ++r) {
        const Currency amount = counted(r);
        // Catches both a typed negative amount and the -1 that counted gives for unreadable text.
        // The method returns before the server call, so one bad row means that no row is stored,
        // and the cell to correct becomes the current one.
        if (amount.raw() < 0) {
            ShowInfoMessage(u"مبلغ وارد شده صحيح نمي باشد"_s);
            NView->setCurrentCell(r, kRealColumn);
            return false;
        }
        list.rows.push_back({m_accounts.value(r), QVariant::fromValue(amount)});
    }
    // All the counted amounts in one call: written together or not at all, and a refusal is told.
    const auto outcome = CallServer<>({kTasvieForm,
                                       u"Pos_SetCountedVajh"_s,
                                       {{u"PSh_ID"_s, FShiftID},
                                        {u"Ch_Code"_s, FChCode},
                                        {u"Chr_Code"_s, FChrCode},
                                        {u"Counted"_s, QVariant::fromValue(list)}}},
                                      {{{CountedVajhSettled, u"برای این صندوق قبلاً اختتامیه صادر شده است"_s}},
                                       u"ثبت مبالغ واقعي با مشکل مواجه شد. RETURN_VALUE : %1"_s,
                                       [](int code) { return code == CountedVajhStored; }});
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return outcome.succeeded();
}

// The counts have to be stored before settle runs, so each step that returns false ends the whole
// action.
void TF_Tasvie::SettleClick()
{
    if (AskMessage(u"آيا مطمئن به بستن شيفت هستيد ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (!reconciliationPasses() || !UpdateTablePosVajh())
        return;
    // Zero asks for a new voucher. The reset matters after a failed try with a chosen number: had
    // SettleIntoClick left 4512 here, this settlement would go into 4512.
    NuSanad = 0;
    settle();
}

void TF_Tasvie::SettleIntoClick()
{
    if (AskMessage(u"آيا مطمئن به بستن شيفت هستيد ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (!reconciliationPasses() || !UpdateTablePosVajh())
        return;
    // The number is asked only after the counts were stored. Cancelling here leaves them stored
    // but settles nothing, and the user can start again.
    const std::optional<qint64> chosen = askVoucherNumber();
    if (!chosen)
        return;
    NuSanad = *chosen;
    settle();
}

// Sends NuSanad as it stands, so the caller must have set it. On a refusal the button stays
// enabled for another try; the printing, the editor and the sending run only after success.
void TF_Tasvie::settle()
{
    const auto outcome =
        CallServer<>({kTasvieForm,
                      u"GetPosVajh"_s,
                      {{u"Ch_Code"_s, FChCode},
                       {u"Chr_Code"_s, FChrCode},
                       {u"PSH_ID"_s, FShiftID},
                       {u"Sg_Nu_Sanad"_s, NuSanad}}},
                     {{{PosVajhBadCashierAccount, u"كد حسابداري صندوقدار صحيح نمي باشد"_s},
                       {PosVajhNothing, u"هيچ موردي براي صدور وجود ندارد"_s},
                       {PosVajhVoucherUnavailable, u"سند مورد نظر وجود ندارد و يا قطعي شده است"_s},
                       {PosVajhNotClosed, u"برای این صندوق قبلاً اختتامیه صادر شده است"_s}},
                      QString(),
                      [](int code) { return code == PosVajhSettled; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // The number is taken from the call's output and not from NuSanad, which is 0 when a new
    // voucher was asked for.
    SettledVoucher = outcome.output(u"Sg_Nu_Sanad"_s).toLongLong();
    ShowInfoMessage(u"شيفت مورد نظر تسويه شد"_s + u'\n' + u"شماره سند  = "_s +
                    QString::number(SettledVoucher));
    PrintSettlementSheet(FShiftID, FChCode, FChrCode, FChName, FChrName);
    Btn_Sabt->setEnabled(false);
    // The voucher editor is reached by its registered name, so this dialog works without it: when
    // nothing is registered the step is skipped.
    if (IsFormOperationRegistered(u"ShowVoucherInEditor"_s))
        CallFormOperation(u"ShowVoucherInEditor"_s, {int(SettledVoucher)});
    // The send to the head office belongs to the synchronisation; the settlement stays done without it.
    SendClosedShiftAndTell(FShiftID, FChCode, FChrCode);
}

// Ctrl+S follows the button's state, and once the settlement is done the key is swallowed without
// a message. Keys not handled here go to QDialog, which closes the dialog on Esc.
void TF_Tasvie::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && event->key() == Qt::Key_S) {
        if (!Btn_Sabt->isEnabled())
            return;
        return event->modifiers().testFlag(Qt::ShiftModifier) ? SettleIntoClick() : SettleClick();
    }
    if (ctrl && event->key() == Qt::Key_P)
        return PrintList();
    QDialog::keyPressEvent(event);
}
