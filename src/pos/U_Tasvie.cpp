#include "U_Tasvie.h"

#include "PosGrids.h"

#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/pos/ShiftClosing.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kTasvieForm = u"F_Tasvie"_s;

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
constexpr int kRealColumn = 6;
constexpr int kFinalColumn = 5;

} // namespace

TF_Tasvie::TF_Tasvie(QWidget* owner, int shiftId, const QString& chrCode, const QString& chCode)
    : QDialog(owner), FShiftID(shiftId), FChCode(chCode), FChrCode(chrCode)
{
    setObjectName(kTasvieForm);
    setWindowTitle(u"تسويه و بستن شيفت"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* totals = new QHBoxLayout;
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
    NView->setColumnCount(int(captions.size()));
    NView->setHorizontalHeaderLabels(captions);
    NView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(NView, 2);

    layout->addWidget(new QLabel(u"وجوه مدتي"_s, this));
    MView = new QTableWidget(this);
    MView->setObjectName(u"MView"_s);
    MView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MView->setColumnCount(6);
    MView->setHorizontalHeaderLabels(
        {u"شرح"_s, u"مبلغ"_s, u"شماره حساب"_s, u"نام بانك"_s, u"شماره چك"_s, u"تاريخ چك"_s});
    MView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(MView, 1);

    auto* bar = new QHBoxLayout;
    Btn_Sabt = new QPushButton(u"ثبت   Ctrl+S"_s, this);
    Btn_Sabt->setObjectName(u"Btn_Sabt"_s);
    auto* menu = new QMenu(Btn_Sabt);
    menu->addAction(u"ثبت  در شماره سند مورد نظر  "_s, this, &TF_Tasvie::SettleIntoClick);
    Btn_Sabt->setMenu(menu);
    connect(Btn_Sabt, &QPushButton::clicked, this, &TF_Tasvie::SettleClick);
    bar->addWidget(Btn_Sabt);
    auto* exit = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(exit);
    bar->addStretch();
    layout->addLayout(bar);
    resize(980, 560);

    askVoucherNumber = [this]() -> std::optional<qint64> {
        TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
        form.setWindowTitle(u"انتخاب شماره سند"_s);
        auto& page = form.selectPage<Tb_GetSanadNumber>();
        if (form.showModal() != MrShareAccept)
            return std::nullopt;
        return page.CxNuSanad->number();
    };
}

void TF_Tasvie::InitForm()
{
    NuSanad = 0;
    const QVariantMap who{{u"S"_s, FShiftID}, {u"Ch"_s, FChCode}, {u"Chr"_s, FChrCode}};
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
    m_accounts.clear();
    NView->setRowCount(int(cash.rowCount()));
    for (int r = 0; r < int(cash.rowCount()); ++r) {
        const engine::Row& row = cash.rows[r];
        m_accounts << row[0].toString().trimmed();
        NView->setItem(r, 0, readOnlyItem(row[1].toString()));
        for (int c = 1; c <= 6; ++c) {
            const QString text = moneyText(rawMoney(row[c + 1]));
            NView->setItem(r, c, c == kRealColumn ? new QTableWidgetItem(text) : readOnlyItem(text));
        }
    }
    const engine::ResultSet term = posgrid::openList(uR"sql(
        SELECT V.PV_Desc, V.PV_Price, V.PV_Jary, V.PV_Place, V.PV_Serial, PDate(V.PV_Date)
        FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
        WHERE V.PV_kind <> 0 AND H.Cashier_Code = :Chr AND H.Cash_Code = :Ch AND H.Is_Paid = 0
            AND H.PSh_ID = :S ORDER BY V.PV_RowID)sql"_s,
                                                     who);
    MView->setRowCount(int(term.rowCount()));
    for (int r = 0; r < int(term.rowCount()); ++r)
        for (int c = 0; c < 6; ++c)
            MView->setItem(
                r, c,
                readOnlyItem(c == 1 ? moneyText(rawMoney(term.rows[r][c])) : term.rows[r][c].toString()));
    const engine::ResultSet got = posgrid::openList(uR"sql(
        SELECT (SELECT COALESCE(SUM(V.PV_Price), 0) FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
                WHERE H.Cashier_Code = :Chr AND H.Cash_Code = :Ch AND H.Is_Paid = 0 AND H.PSh_ID = :S)
            - (SELECT COALESCE(SUM(PBV_Price), 0) FROM Pos_BVajh WHERE PBV_Cashier_Code = :Chr
                AND PBV_Cash_Code = :Ch AND Is_Waste = 0 AND PSh_ID = :S))sql"_s,
                                                    who);
    Cx_GetVajh->setText(moneyText(got.isEmpty() ? 0 : rawMoney(got.rows[0][0])));
}

Currency TF_Tasvie::counted(int row) const
{
    const QTableWidgetItem* item = NView->item(row, kRealColumn);
    const QString text = item ? item->text().remove(u',').trimmed() : QString();
    return Currency::parse(text.isEmpty() ? u"0"_s : text).value_or(Currency::fromRaw(-1));
}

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
    // The cashier's shift details are another form; until it is built the registry says so.
    if (QWidget* details = CreateFormOrSayUnavailable(u"TFPosReps"_s, this))
        details->deleteLater();
    CallServer<>({kTasvieForm,
                  u"UpdatePos_ShiftVajh"_s,
                  {{u"Ch_Code"_s, FChCode}, {u"Chr_Code"_s, FChrCode}, {u"PSh_ID"_s, FShiftID}}});
    InitForm();
    return false;
}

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
        if (outcome.succeeded()) {
            ShowInfoMessage(u"اختتام صندوق این صندوقدار بدرستی انجام شد."_s);
            Btn_Sabt->setEnabled(false);
        } else if (!outcome.text.isEmpty()) {
            ShowInfoMessage(outcome.text);
        }
        return false;
    }
    if (NView->rowCount() == 0)
        return true;
    engine::ResultSet list;
    list.columns = {u"Cs_AccCode"_s, u"ChrRealVajh"_s};
    for (int r = 0; r < NView->rowCount(); ++r) {
        const Currency amount = counted(r);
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

void TF_Tasvie::SettleClick()
{
    if (AskMessage(u"آيا مطمئن به بستن شيفت هستيد ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (!reconciliationPasses() || !UpdateTablePosVajh())
        return;
    NuSanad = 0;
    settle();
}

void TF_Tasvie::SettleIntoClick()
{
    if (AskMessage(u"آيا مطمئن به بستن شيفت هستيد ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (!reconciliationPasses() || !UpdateTablePosVajh())
        return;
    const std::optional<qint64> chosen = askVoucherNumber();
    if (!chosen)
        return;
    NuSanad = *chosen;
    settle();
}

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
    SettledVoucher = outcome.output(u"Sg_Nu_Sanad"_s).toLongLong();
    ShowInfoMessage(u"شيفت مورد نظر تسويه شد"_s + u'\n' + u"شماره سند  = "_s +
                    QString::number(SettledVoucher));
    Btn_Sabt->setEnabled(false);
    if (IsFormOperationRegistered(u"ShowVoucherInEditor"_s))
        CallFormOperation(u"ShowVoucherInEditor"_s, {int(SettledVoucher)});
    // The send to the head office belongs to the synchronisation; the settlement stays done without it.
    if (IsFormOperationRegistered(u"SendClosedShiftDataToCenter"_s))
        CallFormOperation(u"SendClosedShiftDataToCenter"_s, {FShiftID, FChCode, FChrCode});
    else
        SayFunctionNotAvailable();
}

void TF_Tasvie::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && event->key() == Qt::Key_S) {
        if (!Btn_Sabt->isEnabled())
            return;
        return event->modifiers().testFlag(Qt::ShiftModifier) ? SettleIntoClick() : SettleClick();
    }
    QDialog::keyPressEvent(event);
}
