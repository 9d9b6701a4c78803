/*
 * Has the cashier declare the number and amount handed over for each cash box, and sends the
 * declaration to Close_Cash. CloseCashAtTill checks that a cashier is signed in and no sale is
 * open, then runs the dialog. FormInit must fill the grid first, because SaveClick reads its cells
 * and the account code stored in them. Station, shift and cashier come from the shared FDM_POS.
 * The dialog is accepted once the server has confirmed the closing.
 */
#include "UTillCloseCash.h"

#include "PosGrids.h"
#include "UDM_POS.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/pos/ShiftClosing.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tillclosecash
{

const QString kTillCloseForm = u"FTillCloseCash"_s;
constexpr int kNumberColumn = 1;
constexpr int kAmountColumn = 2;

QTableWidgetItem* tillCloseItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace tillclosecash

using namespace tillclosecash;

TFTillCloseCash::TFTillCloseCash(QWidget* parent) : QDialog(parent)
{
    setObjectName(kTillCloseForm);
    setWindowTitle(u"اختتاميه صندوق"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    Lb_Station = new QLabel(this);
    layout->addWidget(Lb_Station);
    layout->addWidget(new QLabel(u"تعداد و مبلغ وجوه هر صندوق را وارد نماييد"_s, this));
    Grid = new QTableWidget(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setColumnCount(3);
    Grid->setHorizontalHeaderLabels({u"نام صندوق"_s, u"تعداد فقره"_s, u"مبلغ"_s});
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid->verticalHeader()->hide();
    // An amount typed is shown grouped by thousands, as every amount of the program is.
    connect(Grid, &QTableWidget::itemChanged, this, [](QTableWidgetItem* item) {
        if (item->column() != kAmountColumn)
            return;
        // Text that does not parse is left as typed, and SaveClick refuses it later. Typing
        // 1500000 sets 1,500,000, which fires this signal again; with the commas stripped it gives
        // the same amount, the text already matches and nothing more is set.
        const std::optional<Currency> amount = Currency::parse(item->text().remove(u',').trimmed());
        if (amount && item->text() != amount->formatGrouped())
            item->setText(amount->formatGrouped()); // changes once: the grouped text parses to itself
    });
    layout->addWidget(Grid, 1);
    auto* bar = new QHBoxLayout;
    Btn_Save = new QPushButton(u"ثبت اختتاميه   Ctrl+S"_s, this);
    connect(Btn_Save, &QPushButton::clicked, this, &TFTillCloseCash::SaveClick);
    auto* exit = new QPushButton(u"انصراف   Esc"_s, this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(Btn_Save);
    bar->addWidget(exit);
    bar->addStretch();
    layout->addLayout(bar);
    resize(520, 340);
}

// FDM_POS must not be null here; CloseCashAtTill tests it. A second call starts the boxes from 0
// again.
void TFTillCloseCash::FormInit()
{
    Lb_Station->setText(u"صندوق : "_s + FDM_POS->PosStationName + u"      صندوقدار : "_s +
                        FDM_POS->PosCashierName);
    // Every box the till's payment takes money into, the default cash box first, so the cashier declares
    // all of them here.
    const engine::ResultSet boxes = posgrid::tillCashBoxes(EditionIs(u"TILLERY"_s), true);
    Grid->setRowCount(int(boxes.rowCount()));
    for (int r = 0; r < int(boxes.rowCount()); ++r) {
        QTableWidgetItem* name = tillCloseItem(boxes.rows[r][0].toString());
        // The account code rides in the name cell, so SaveClick finds it without a visible column.
        name->setData(Qt::UserRole, boxes.rows[r][1].toString());
        Grid->setItem(r, 0, name);
        Grid->setItem(r, kNumberColumn, new QTableWidgetItem(u"0"_s));
        Grid->setItem(r, kAmountColumn, new QTableWidgetItem(u"0"_s));
    }
}

bool TFTillCloseCash::SaveClick()
{
    engine::ResultSet declared;
    declared.columns = {u"Cs_AccCode"_s, u"SayByChrNumber"_s, u"SayByChrAmount"_s};
    for (int r = 0; r < Grid->rowCount(); ++r) {
        bool numberOk = false;
        // A blank number fails to convert and is refused, not taken as 0. toInt accepts no
        // grouping commas; they are stripped for the amount alone.
        const int number = Grid->item(r, kNumberColumn)->text().trimmed().toInt(&numberOk);
        const std::optional<Currency> amount =
            Currency::parse(Grid->item(r, kAmountColumn)->text().remove(u',').trimmed());
        if (!numberOk || number < 0 || !amount || amount->raw() < 0) {
            ShowInfoMessage(u"مبلغ وارد شده صحيح نمي باشد"_s);
            // Moves to the cell that was refused: -1 as the number leads to the number column, a
            // good number with an unreadable amount to the amount column.
            Grid->setCurrentCell(r, numberOk && number >= 0 ? kAmountColumn : kNumberColumn);
            return false;
        }
        // A row is left out when both figures are 0; 0 receipts with 5000, or 2 receipts with 0,
        // is still sent. With all rows at 0 the table goes out empty.
        if (number != 0 || amount->raw() != 0)
            declared.rows.push_back(
                {Grid->item(r, 0)->data(Qt::UserRole).toString(), number, QVariant::fromValue(*amount)});
    }
    // Asked after the checks, so the user confirms figures that passed them; any answer but yes
    // keeps the dialog open with its entries.
    if (AskMessage(u"آيا مطمئن به ثبت اختتاميه صندوق هستيد ؟"_s + u'\n' +
                       u"پس از ثبت اختتاميه، صدور فاکتور در اين صندوق امکان پذير نخواهد بود."_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return false;
    using namespace server::pos;
    // Success is the return code CashClosed alone. The two listed codes have their own texts, and
    // the general text covers the rest.
    const auto outcome = CallServer<>(
        {kTillCloseForm,
         u"Close_Cash"_s,
         {{u"PSh_ID"_s, FDM_POS->PosShiftID},
          {u"Chr_Code"_s, FDM_POS->PosCashierCode},
          {u"Ch_Code"_s, FDM_POS->PosStationCode},
          {u"SayByCashier"_s, QVariant::fromValue(declared)}},
         [](const engine::EngineError& e) { return u"DB__err in Close_Cash : "_s + e.serverMessage(); }},
        {{{CashAlreadySettled, u"برای این صندوق قبلاً اختتامیه صادر شده است"_s},
          {PosVajhBadCashierAccount, u"كد حسابداري صندوقدار صحيح نمي باشد"_s}},
         u"اختتامیه ایستگاه فروش با مشکل مواجه شد."_s + u'\n' + u"RETURN_VALUE : %1"_s,
         [](int code) { return code == CashClosed; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // toLongLong gives 0 when the output is missing or null, and the voucher line is then left
    // out.
    SettledVoucher = outcome.output(u"Sg_Nu_Sanad"_s).toLongLong();
    QString text = u"اختتاميه صندوق بدرستي ثبت شد."_s;
    if (SettledVoucher > 0)
        text += u'\n' + u"وجه صندوقدار دريافت و سند شماره %1 صادر شد."_s.arg(SettledVoucher);
    ShowInfoMessage(text);
    accept();
    return true;
}

void TFTillCloseCash::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        SaveClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CloseCashAtTill(QWidget* owner, bool saleOpen)
{
    if (!FDM_POS) {
        ShowInfoMessage(u"ابتدا صندوقدار بايد به صندوق وارد شود"_s);
        return false;
    }
    if (saleOpen) {
        ShowInfoMessage(u"فاکتور جاري صادر نشده است"_s);
        return false;
    }
    TFTillCloseCash dialog(owner);
    dialog.FormInit();
    // Esc and the cancel button reject the dialog and give false here; accept is reached from
    // SaveClick after the server's success.
    return ModalRunner::exec(dialog) == QDialog::Accepted;
}
