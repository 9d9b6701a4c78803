/*
 * Takes the payment of a temporary sale invoice: discount, additions and deductions, cash boxes,
 * card terminal, cheques and loyalty points. exec loads everything through FormShow and then shows
 * the dialog. The amounts live as text in the editors and grids; amounts() collects them, and
 * Recalc derives the receivable m_koll and the remainder m_mandeh from them. IssueClick runs the
 * checks and writes cash lines, additions and invoice header before it accepts, while EscapeClick
 * saves less and rejects. A cash line that a terminal approved is locked, and its stored answer
 * locks it again at the next load.
 */
#include "UR_VajhFactor.h"
#include "PosGrids.h"
#include "UDM_POS.h"
#include "UR_VajhModati.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TaxReporting.h"
#include "core/data/TmpInvoiceTaxes.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/platform/Tone.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "server/pos/CounterSalePayment.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace vajhfactor;

namespace
{

const QString kVajhFactorForm = u"TFR_VajhFactor"_s;

// Needs FDM1 and its connection to exist. The constructor tests both before its first query; the
// methods after it rely on them.
engine::Connection& payYear()
{
    return FDM1->MSConnection1->engineConnection();
}

const QString kBelowZeroText = u"مبالغ دریافتی بصورت وارد شده اند که مبلغ قابل دریافت کمتر از صفر می باشد\r\n"
                               u"لطفاً مبالغ دریافتی را اصلاح نمایید"_s;

// Cash grid columns.
enum { kCashPrice, kCashName, kCashAcc, kCashCheck };

// The money lines' editors report their keys to the form, so that F2 in an editor sends too.
class CashCellDelegate : public QStyledItemDelegate
{
public:
    // The object that watches the keys and the owner of the delegate are separate arguments: the
    // form filters the events, the table owns the delegate.
    CashCellDelegate(QObject* keys, QObject* parent) : QStyledItemDelegate(parent), m_keys(keys) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // The base class creates the editor; only the filter is added. It may return null for a
        // cell, hence the test.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(m_keys);
        return editor;
    }

private:
    // Not owned. The form passes itself here and is also the parent of the table, so it outlives
    // the delegate's use.
    QObject* m_keys;
};
// Additions grid columns.
enum { kEkPrice, kEkName, kEkKind, kEkOuId, kEkDefValue, kEkDefKind };

// Removes the editable flag alone, so the cell can still be selected and become the current one.
QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// "1,250,000" is read as 1250000. Empty or unreadable text silently becomes 0, and a minus sign is
// kept; typedCellAmount is the stricter reading for what the user types into a cell.
Currency parsedMoney(const QString& text)
{
    QString t = text;
    t.remove(u',');
    return Currency::parse(t.trimmed()).value_or(Currency());
}

// A typed amount cell of the cash or additions grid (separators allowed): an amount that is not one, or is
// negative, is told and counts as 0, as an empty cell does.
Currency typedCellAmount(const QTableWidgetItem& item)
{
    // "-500" and "abc" both bring the message and give 0, while an empty cell gives 0 without one.
    QString t = item.text();
    t.remove(u',');
    const auto v = Currency::parse(t.trimmed());
    if (!t.trimmed().isEmpty() && (!v || v->isNegative())) {
        ShowInfoMessage(u"خطا در ورود داده"_s);
        return Currency();
    }
    return v.value_or(Currency());
}

} // namespace

// Builds the widgets and loads the agents and couriers, which do not depend on the invoice. What
// belongs to one payment is loaded by FormShow, after the caller has set the public fields.
TFR_VajhFactor::TFR_VajhFactor(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FR_VajhFactor"_s);
    setWindowTitle(u"وجه فاکتور"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QFormLayout;
    // Amounts run from left to right even though the dialog itself is laid out from right to left.
    auto amountEdit = [this](bool readOnlyEdit) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(readOnlyEdit);
        e->setAlignment(Qt::AlignLeft);
        e->setLayoutDirection(Qt::LeftToRight);
        return e;
    };
    Ed_TotKalaPrice = amountEdit(true);
    Cx_Koll = amountEdit(true);
    Ed_Mandeh = amountEdit(true);
    top->addRow(u"جمع کالاها"_s, Ed_TotKalaPrice);
    top->addRow(u"قابل دريافت"_s, Cx_Koll);
    top->addRow(u"مانده تا تسويه فاکتور"_s, Ed_Mandeh);
    auto* balance = new QHBoxLayout;
    L_SH_MANDE = new QLabel(u"0"_s, this);
    Tashkhis = new QLabel(this);
    balance->addWidget(L_SH_MANDE);
    balance->addWidget(Tashkhis);
    top->addRow(u"مانده قبلي"_s, balance);
    layout->addLayout(top);

    PTakhfif = new QWidget(this);
    auto* discount = new QHBoxLayout(PTakhfif);
    LTakhfif = new QLabel(u"تخفيف"_s, PTakhfif);
    RzSpinEdit1 = new QDoubleSpinBox(PTakhfif);
    // Negative percents can be entered, but PercentChanged leaves the discount alone for them.
    RzSpinEdit1->setRange(-100, 100);
    SpeedButton1 = new QPushButton(u"%"_s, PTakhfif);
    Ed_Takhfif = amountEdit(false);
    Ed_Takhfif->setParent(PTakhfif);
    discount->addWidget(LTakhfif);
    discount->addWidget(RzSpinEdit1);
    discount->addWidget(SpeedButton1);
    discount->addWidget(Ed_Takhfif);
    layout->addWidget(PTakhfif);
    // The percent already takes effect when the value changes; the button applies it once more and
    // moves on to the discount amount.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { PercentApply(); });
    connect(RzSpinEdit1, &QDoubleSpinBox::valueChanged, this, [this] { PercentChanged(); });
    RzSpinEdit1->installEventFilter(this);
    // m_discount is the discount last applied. Comparing with it keeps a mere pass through the
    // field from running DiscountChanged, which would work on the default cash line again.
    connect(Ed_Takhfif, &QLineEdit::editingFinished, this, [this] {
        if (Ed_Takhfif->text().trimmed().isEmpty())
            setMoney(Ed_Takhfif, Currency());
        if (money(Ed_Takhfif) != m_discount)
            DiscountChanged(money(Ed_Takhfif));
    });

    EKView = new QTableWidget(0, 6, this);
    EKView->setHorizontalHeaderLabels({u"مبلغ"_s, u"شرح"_s, u"نوع"_s, u"OU_Id"_s, u""_s, u""_s});
    for (int c : {kEkOuId, kEkDefValue, kEkDefKind})
        EKView->setColumnHidden(c, true);
    EKView->horizontalHeader()->setSectionResizeMode(kEkName, QHeaderView::Stretch);
    EKView->installEventFilter(this);
    layout->addWidget(EKView);
    // m_prepared is false while the form loads, so cells filled by the code are not taken for
    // typing. SetAdditionAmount writes the formatted text back with signals blocked, so this
    // handler does not call itself.
    connect(EKView, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_prepared && item->column() == kEkPrice)
            SetAdditionAmount(item->row(), typedCellAmount(*item));
    });

    // A header view with a model of its own serves as a clickable bar above the cash lines: a
    // click on its one section sends the current line to the terminal, as F2 does.
    auto* headerModel = new QStandardItemModel(0, 1, this);
    headerModel->setHorizontalHeaderLabels({u"F2 = ارسال به کارتخوان"_s});
    cxHeader1 = new QHeaderView(Qt::Horizontal, this);
    cxHeader1->setObjectName(u"cxHeader1"_s);
    cxHeader1->setModel(headerModel);
    cxHeader1->setSectionsClickable(true);
    cxHeader1->setSectionResizeMode(QHeaderView::Stretch);
    // Without focus of its own, the bar leaves a cell editor focused during the click.
    // cxHeader1SectionClick needs that to find the amount still being typed.
    cxHeader1->setFocusPolicy(Qt::NoFocus);
    cxHeader1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cxHeader1->setFixedHeight(cxHeader1->fontMetrics().height() + 12);
    layout->addWidget(cxHeader1);
    connect(cxHeader1, &QHeaderView::sectionClicked, this, [this] { cxHeader1SectionClick(); });
    TableView = new QTableWidget(0, 4, this);
    TableView->setItemDelegate(new CashCellDelegate(this, TableView));
    TableView->setHorizontalHeaderLabels({u"مبلغ - ريال"_s, u"صندوق"_s, u"حساب"_s, u""_s});
    TableView->setColumnHidden(kCashAcc, true);
    TableView->setColumnHidden(kCashCheck, true);
    TableView->horizontalHeader()->setSectionResizeMode(kCashName, QHeaderView::Stretch);
    TableView->installEventFilter(this);
    layout->addWidget(TableView);
    // Works as in the additions grid: typed text is checked first, and SetCashAmount then decides
    // whether the line may change at all.
    connect(TableView, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_prepared && item->column() == kCashPrice)
            SetCashAmount(item->row(), typedCellAmount(*item));
    });

    RzPanel3 = new QWidget(this);
    auto* cheques = new QHBoxLayout(RzPanel3);
    cxButton2 = new QPushButton(u"دريافت چک  F7"_s, RzPanel3);
    Ed_SumCheqe = amountEdit(true);
    cxTextEdit1 = amountEdit(true);
    cheques->addWidget(cxButton2);
    cheques->addWidget(new QLabel(u"مبلغ چکها"_s, RzPanel3));
    cheques->addWidget(Ed_SumCheqe);
    cheques->addWidget(new QLabel(u"تعداد"_s, RzPanel3));
    cheques->addWidget(cxTextEdit1);
    layout->addWidget(RzPanel3);
    connect(cxButton2, &QPushButton::clicked, this, [this] { ChequesClick(); });

    Tabs = new QTabWidget(this);
    tbFood = new QWidget(Tabs);
    auto* food = new QFormLayout(tbFood);
    PVisitor = new QWidget(tbFood);
    auto* visitor = new QHBoxLayout(PVisitor);
    Co_MarketMan = new QComboBox(PVisitor);
    RzSpinEdit2 = new QDoubleSpinBox(PVisitor);
    RzSpinEdit2->setRange(0, 100);
    SpeedButton5 = new QPushButton(u"محاسبه مبلغ از روي درصد"_s, PVisitor);
    Cx_PorsantPrice = amountEdit(false);
    visitor->addWidget(new QLabel(u"بازارياب"_s, PVisitor));
    visitor->addWidget(Co_MarketMan);
    visitor->addWidget(RzSpinEdit2);
    visitor->addWidget(SpeedButton5);
    visitor->addWidget(Cx_PorsantPrice);
    PMessanger = new QWidget(tbFood);
    auto* messenger = new QHBoxLayout(PMessanger);
    Co_MessangerMan = new QComboBox(PMessanger);
    messenger->addWidget(new QLabel(u"پيک"_s, PMessanger));
    messenger->addWidget(Co_MessangerMan);
    food->addRow(PVisitor);
    food->addRow(PMessanger);
    // The card and points tabs stay hidden until the card reader and the loyalty plans are there.
    tbCardFrag = new QWidget(Tabs);
    Cx_SumCredit = amountEdit(true);
    buildCardTab();
    tbScoreToDis = new QWidget(Tabs);
    auto* points = new QFormLayout(tbScoreToDis);
    lblScoretoDisSchema = new QLabel(tbScoreToDis);
    edtGName = new QLineEdit(tbScoreToDis);
    edtGName->setReadOnly(true);
    edtGScore = amountEdit(true);
    sEdtUsedScore = new QSpinBox(tbScoreToDis);
    sEdtScoreDiscount = amountEdit(true);
    edtSumOfPointDiscount = amountEdit(true);
    btnUseScore = new QPushButton(u"استفاده از امتیاز"_s, tbScoreToDis);
    btnNotUseScore = new QPushButton(u"عدم استفاده از امتیاز"_s, tbScoreToDis);
    points->addRow(lblScoretoDisSchema);
    points->addRow(u"مشتري"_s, edtGName);
    points->addRow(u"امتياز"_s, edtGScore);
    points->addRow(u"امتياز مورد استفاده"_s, sEdtUsedScore);
    points->addRow(u"تخفيف قابل ارائه"_s, sEdtScoreDiscount);
    points->addRow(u"تخفیف امتیاز"_s, edtSumOfPointDiscount);
    auto* pointButtons = new QHBoxLayout;
    pointButtons->addWidget(btnUseScore);
    pointButtons->addWidget(btnNotUseScore);
    points->addRow(pointButtons);
    sEdtUsedScore->installEventFilter(this);
    // Moving the points only shows what they would be worth. They count in the payment once
    // UsePoints puts the discount into edtSumOfPointDiscount.
    connect(sEdtUsedScore, &QSpinBox::valueChanged, this, [this](int v) { PointsChanged(v); });
    connect(sEdtUsedScore, &QSpinBox::editingFinished, this, [this] { ValidatePoints(); });
    connect(btnUseScore, &QPushButton::clicked, this, [this] { UsePoints(); });
    connect(btnNotUseScore, &QPushButton::clicked, this, [this] { NotUsePoints(); });
    Tabs->addTab(tbFood, u"تحویل "_s);
    Tabs->addTab(tbCardFrag, u"کسر از کارت"_s);
    Tabs->addTab(tbScoreToDis, u"تبدیل امتیاز به تخفیف"_s);
    layout->addWidget(Tabs);
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { CommissionApply(); });
    // An agent with a default percent brings it along and the commission is calculated at once.
    // For an agent without one, the percent and the amount already entered stay.
    connect(Co_MarketMan, &QComboBox::currentIndexChanged, this, [this](int index) {
        const double percent = Co_MarketMan->itemData(index, Qt::UserRole + 1).toDouble();
        if (percent > 0) {
            RzSpinEdit2->setValue(percent);
            CommissionApply();
        }
    });

    auto* buttons = new QHBoxLayout;
    dxButton3 = new QPushButton(u"صدور فاکتور و وجه (F5)"_s, this);
    dxButton5 = new QPushButton(u"برگشت به فاکتور (Esc)"_s, this);
    // In a QDialog a push button is auto-default and could react to Enter, which this form uses to
    // step through its grids and editors.
    dxButton3->setAutoDefault(false);
    dxButton5->setAutoDefault(false);
    buttons->addWidget(dxButton3);
    buttons->addWidget(dxButton5);
    layout->addLayout(buttons);
    connect(dxButton3, &QPushButton::clicked, this, [this] { IssueClick(); });
    connect(dxButton5, &QPushButton::clicked, this, [this] { EscapeClick(); });

    // The boxes start with a formatted 0, so amounts() finds readable text in them even before
    // anything is loaded.
    for (QLineEdit* e : {Ed_TotKalaPrice, Cx_Koll, Ed_Mandeh, Ed_Takhfif, Ed_SumCheqe, Cx_SumCredit,
                         edtSumOfPointDiscount, Cx_PorsantPrice})
        setMoney(e, Currency());
    cxTextEdit1->setText(u"0"_s);

    // Creation: the edition and its switches.
    m_tillery = EditionIs(u"TILLERY"_s);
    tbScoreToDis->setVisible(false);
    // Tab indexes follow the addTab order above: 0 is delivery, 1 the card and 2 the points.
    // Inserting a tab would shift these numbers here and in preparePoints.
    Tabs->setTabVisible(2, false);
    Tabs->setTabVisible(1, false);
    bool agents = false;
    bool couriers = false;
    // Without a connection both switches stay false, so the two lists are never queried and their
    // panels remain hidden.
    if (FDM1 && FDM1->MSConnection1) {
        if (m_tillery) {
            const engine::ResultSet o = payYear().query(uR"sql(
                SELECT COALESCE(IsMarketManActiveInTillery, 0), COALESCE(IsMessengerActiveInTillery, 0)
                FROM Options_Tillery ORDER BY R_ID LIMIT 1)sql"_s);
            agents = !o.isEmpty() && o.rows[0][0].toInt() != 0;
            couriers = !o.isEmpty() && o.rows[0][1].toInt() != 0;
        } else {
            // MAX returns one row even for an empty table, and COALESCE turns its null into 0, so
            // no settings means no agents. Couriers are switched on only in the other branch.
            agents =
                payYear()
                    .scalar(
                        uR"sql(SELECT COALESCE(MAX(IsMarketManActiveInStore), 0) FROM Options_Store)sql"_s)
                    .toInt() != 0;
        }
    }
    PVisitor->setVisible(agents);
    PMessanger->setVisible(couriers);
    Tabs->setTabVisible(0, couriers || agents);
    Tabs->setVisible(couriers || agents);
    if (agents) {
        // The blank first entry means no agent. FormShow therefore accepts a found index only when
        // it is above 0. The courier list is built the same way.
        Co_MarketMan->addItem(QString(), QString());
        for (const engine::Row& r :
             payYear()
                 .query(uR"sql(SELECT P_Code, P_Name, P_MarketManDefValue FROM Personnel
                WHERE P_IsActice = 1 AND P_IsMarketMan = 1 ORDER BY P_Code)sql"_s)
                 .rows) {
            Co_MarketMan->addItem(r[1].toString().trimmed(), r[0].toString().trimmed());
            // The default percent lies one role above the code, where the handler of Co_MarketMan
            // looks for it.
            Co_MarketMan->setItemData(Co_MarketMan->count() - 1, r[2].toDouble(), Qt::UserRole + 1);
        }
    }
    if (couriers) {
        Co_MessangerMan->addItem(QString(), QString());
        for (const engine::Row& r :
             payYear()
                 .query(uR"sql(SELECT P_Code, P_Name FROM Personnel WHERE P_IsActice = 1 AND P_IsMessenger = 1
                ORDER BY P_Code)sql"_s)
                 .rows)
            Co_MessangerMan->addItem(r[1].toString().trimmed(), r[0].toString().trimmed());
    }
}

// A value that already is a Currency is taken as it is; any other is read from its text. Text that
// is no amount gives 0, and creditPasses runs no credit check for a limit of 0.
void TFR_VajhFactor::setGuyEtebar(const QVariant& value)
{
    FR_GuyEtebar = value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>()
                                                                       : parsedMoney(value.toString());
}

// The formatted text is the stored value: money() removes the separators and parses it again, so
// both must agree on the format.
void TFR_VajhFactor::setMoney(QLineEdit* edit, Currency amount) const
{
    edit->setText(amount.formatGrouped());
}

Currency TFR_VajhFactor::money(const QLineEdit* edit) const
{
    return parsedMoney(edit->text());
}

Currency TFR_VajhFactor::discount() const
{
    return money(Ed_Takhfif);
}

// Sends the current cash line to the card terminal. If the operation fails or nothing was sent,
// the line stays as it is. If it was sent without approval the line drops to 0, and with approval
// it is locked at the amount sent.
void TFR_VajhFactor::cxHeader1SectionClick(QWidget* pendingEditor)
{
    // A pending edit of the line counts: the amount sent is the one typed.
    QWidget* editor = pendingEditor ? pendingEditor : QApplication::focusWidget();
    // A cell editor is a child of the table's viewport, which tells it from other widgets that may
    // hold the focus.
    if (editor && editor->parent() == TableView->viewport()) {
        auto* delegate = TableView->itemDelegate();
        // Committing must come before the amount is read. With 0 in the cell and 500,000 still in
        // the editor, the commit runs SetCashAmount through itemChanged, and 500,000 is sent
        // rather than 0.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    const int row = TableView->currentRow();
    if (row < 0 || !TableView->item(row, kCashAcc))
        return;
    // Stops a second charge for a line that the terminal has already approved.
    if (approvedAmount(row)) {
        ShowInfoMessage(CardLinePaidText());
        return;
    }
    const Currency amount = cashAmount(row);
    bool ok = false;
    // The account tells the operation which terminal is meant. The answer comes back as a map with
    // sent, approved, message, answer and tick.
    const QVariantMap outcome =
        CallFormOperation(u"SendToCardTerminal"_s,
                          {TableView->item(row, kCashAcc)->text(), QVariant::fromValue(amount)}, &ok)
            .toMap();
    if (!ok)
        return;
    const QString message = outcome.value(u"message"_s).toString();
    if (!outcome.value(u"sent"_s).toBool()) {
        if (!message.isEmpty())
            ShowInfoMessage(message);
        return;
    }
    // Setting the line to 0 returns the amount to m_mandeh through Recalc, so the invoice cannot
    // pass as settled with money the card never gave.
    if (!outcome.value(u"approved"_s).toBool()) {
        // Refused, cancelled or never answered: nothing was taken from the card, so nothing is paid here.
        SetCashAmount(row, Currency());
        ShowInfoMessage((message.isEmpty() ? QString() : message + u"\r\n\r\n"_s) + CardUnpaidText(amount));
        return;
    }
    if (!message.isEmpty())
        ShowInfoMessage(message);
    // The amount sent is what gets locked, together with the terminal's answer, which
    // writeCashLines stores later.
    markApproved(row, amount, outcome.value(u"answer"_s).toString(), outcome.value(u"tick"_s).toBool());
}

QString TFR_VajhFactor::CardUnpaidText(Currency amount)
{
    return u"کارتخوان پرداخت را تایید نکرد؛ مبلغ %1 ريال پرداخت نشده و در مانده فاکتور باقی ماند."_s.arg(
        amount.formatGrouped());
}

QString TFR_VajhFactor::CardLinePaidText()
{
    return u"مبلغ اين سطر با کارتخوان پرداخت شده است و قابل تغيير يا ارسال دوباره نمي باشد."_s;
}

// The hidden check cell carries the approval: the amount under UserRole, the answer one role above
// it, and the text "1" as the tick. Changing items fires itemChanged, so signals are blocked to
// keep these changes from passing for typing.
void TFR_VajhFactor::markApproved(int row, Currency amount, const QString& answer, bool tick)
{
    const QSignalBlocker quiet(TableView);
    QTableWidgetItem* mark = TableView->item(row, kCashCheck);
    mark->setData(Qt::UserRole, QVariant::fromValue(amount));
    mark->setData(Qt::UserRole + 1, answer);
    if (tick)
        mark->setText(u"1"_s);
    QTableWidgetItem* price = TableView->item(row, kCashPrice);
    // This stops typing in the cell. Changes made by code, such as filling the line with the plus
    // key, are held off by SetCashAmount.
    price->setFlags(price->flags() & ~Qt::ItemIsEditable);
    for (int c : {kCashPrice, kCashName})
        if (QTableWidgetItem* item = TableView->item(row, c)) {
            item->setBackground(QColor(0xC8, 0xF0, 0xC8));
            item->setToolTip(answer);
        }
}

// Whether a line is approved depends on the stored value being present, not on its size. Callers
// use the optional both as a yes or no and as the amount taken from the card.
std::optional<Currency> TFR_VajhFactor::approvedAmount(int row) const
{
    const QTableWidgetItem* mark = TableView->item(row, kCashCheck);
    if (!mark || !mark->data(Qt::UserRole).isValid())
        return std::nullopt;
    return mark->data(Qt::UserRole).value<Currency>();
}

QString TFR_VajhFactor::cashLineAnswer(int row) const
{
    const QTableWidgetItem* mark = TableView->item(row, kCashCheck);
    return mark && approvedAmount(row) ? mark->data(Qt::UserRole + 1).toString() : QString();
}

// The answer for an account is remembered in m_bound for as long as the form lives, so repeated
// attempts to issue do not ask again. A call that fails counts as not bound.
bool TFR_VajhFactor::terminalBound(const QString& account)
{
    const auto known = m_bound.constFind(account);
    if (known != m_bound.constEnd())
        return *known;
    // Without the terminals' operation (no devices here) no account is bound: amounts stay typed by hand.
    bool ok = false;
    // The order of the operands matters: the operation is called only if it is registered, and ok
    // is read only after the call has set it.
    const bool bound = IsFormOperationRegistered(u"CardTerminalBound"_s) &&
                       CallFormOperation(u"CardTerminalBound"_s, {account}, &ok).toBool() && ok;
    m_bound.insert(account, bound);
    return bound;
}

// Stops at the first line that has an amount, belongs to an account with a terminal and is not
// approved. terminalBound comes last in the test because it may have to call an operation, while
// the other two look only at the grid.
bool TFR_VajhFactor::cardLinesApproved()
{
    for (int r = 0; r < TableView->rowCount(); ++r) {
        const Currency amount = cashAmount(r);
        if (amount <= Currency() || approvedAmount(r) || !terminalBound(TableView->item(r, kCashAcc)->text()))
            continue;
        ShowInfoMessage(u"مبلغ %1 ريال «%2» با کارتخوان پرداخت نشده است.\r\n"_s.arg(
                            amount.formatGrouped(), TableView->item(r, kCashName)->text()) +
                        u"لطفاً با F2 به کارتخوان ارسال نماييد يا مبلغ را در صندوق ديگري وارد نماييد."_s);
        // Puts the user on the line in question, so that F2 sends that one.
        TableView->setCurrentCell(r, kCashPrice);
        TableView->setFocus();
        return false;
    }
    return true;
}

// A stored answer marks a paid line, since writeCashLines leaves Term_Answer null for the others.
// Stored lines are matched to grid rows by account. Rows already marked are passed over, so two
// stored lines of one account cannot land on the same row. The cash boxes must be loaded before
// this runs.
void TFR_VajhFactor::loadTerminalLines()
{
    // Lines a terminal approved before (a correction, or this payment opened again) are paid already.
    for (const engine::Row& line : payYear()
                                       .query(uR"sql(SELECT Dt_Acc, V_Price, Term_Answer FROM TmpDVajh
                WHERE V_Id = :V AND V_kind = '0' AND Term_Answer IS NOT NULL ORDER BY V_SysNo)sql"_s,
                                              {{u"V"_s, FR_TmpVajhID}})
                                       .rows)
        for (int r = 0; r < TableView->rowCount(); ++r)
            if (TableView->item(r, kCashAcc)->text() == line[0].toString().trimmed() && !approvedAmount(r)) {
                // The column holds the scaled integer of the money type, which fromRaw takes
                // without scaling it again.
                const Currency amount = Currency::fromRaw(line[1].toLongLong());
                SetCashAmount(r, amount);
                markApproved(r, amount, line[2].toString(), false);
                break;
            }
}

bool TFR_VajhFactor::cashLineApproved(int row) const
{
    return approvedAmount(row).has_value();
}

// The tick is separate from the approval: it is set only when the terminal's outcome asks for it,
// and lines restored from the database come back without it.
bool TFR_VajhFactor::cashLineTicked(int row) const
{
    const QTableWidgetItem* item = TableView->item(row, kCashCheck);
    return item && item->text() == u"1";
}

Currency TFR_VajhFactor::cashAmount(int row) const
{
    const QTableWidgetItem* item = TableView->item(row, kCashPrice);
    return item ? parsedMoney(item->text()) : Currency();
}

Currency TFR_VajhFactor::additionAmount(int row) const
{
    const QTableWidgetItem* item = EKView->item(row, kEkPrice);
    return item ? parsedMoney(item->text()) : Currency();
}

// Collects the payment from the widgets each time it is asked, so no second copy of the figures
// can fall behind them.
PaymentAmounts TFR_VajhFactor::amounts() const
{
    PaymentAmounts a;
    a.goods = money(Ed_TotKalaPrice);
    // Rows of 0 or less do not count. The side is decided by the kind text, which must stay the
    // same word that loadAdditions writes into the cell; any other text counts as a deduction.
    for (int r = 0; r < EKView->rowCount(); ++r) {
        const Currency v = additionAmount(r);
        if (v <= Currency())
            continue;
        (EKView->item(r, kEkKind)->text() == u"اضافه"_s ? a.additions : a.deductions) += v;
    }
    a.discount = money(Ed_Takhfif);
    a.cheques = money(Ed_SumCheqe);
    for (int r = 0; r < TableView->rowCount(); ++r)
        a.cash += cashAmount(r);
    a.card = money(Cx_SumCredit);
    a.points = money(edtSumOfPointDiscount);
    return a;
}

// Changes none of the inputs, so it can be called as often as needed. Code that alters an amount
// has to call it before relying on m_koll or m_mandeh.
void TFR_VajhFactor::Recalc()
{
    const PaymentAmounts a = amounts();
    m_koll = Receivable(a);
    m_mandeh = Remaining(a);
    setMoney(Cx_Koll, m_koll);
    setMoney(Ed_Mandeh, m_mandeh);
    QPalette p = Ed_Mandeh->palette();
    // Green means settled, red that money is still owed, and grey that more was entered than is
    // due, in which case m_mandeh is negative.
    p.setColor(QPalette::Text, m_mandeh.isZero()       ? QColor(Qt::darkGreen)
                               : m_mandeh > Currency() ? QColor(Qt::red)
                                                       : QColor(128, 128, 128));
    Ed_Mandeh->setPalette(p);
}

// Sets a line and brings the totals up to date; a row outside the grid is ignored. An approved
// line accepts only its own amount and is otherwise put back to it with a message.
void TFR_VajhFactor::SetCashAmount(int row, Currency amount)
{
    if (row < 0 || row >= TableView->rowCount())
        return;
    // Writing the text fires itemChanged, whose handler calls this method, so the signals stay
    // blocked until the end.
    const QSignalBlocker quiet(TableView);
    // A line the terminal approved is the money taken from the card: it stays as the terminal answered.
    if (const std::optional<Currency> paid = approvedAmount(row); paid && *paid != amount) {
        TableView->item(row, kCashPrice)->setText(paid->formatGrouped());
        ShowInfoMessage(CardLinePaidText());
        Recalc();
        return;
    }
    TableView->item(row, kCashPrice)->setText(amount.formatGrouped());
    Recalc();
}

// A receivable below 0 is only reported here and the amount stays in the grid; IssueClick is where
// such an invoice is refused.
void TFR_VajhFactor::SetAdditionAmount(int row, Currency amount)
{
    if (row < 0 || row >= EKView->rowCount())
        return;
    {
        const QSignalBlocker quiet(EKView);
        EKView->item(row, kEkPrice)->setText(amount.formatGrouped());
    }
    Recalc();
    if (m_koll < Currency())
        ShowInfoMessage(kBelowZeroText);
    else if (PVisitor->isVisibleTo(this))
        CommissionApply();
}

// Loads the payment unless FormShow has already succeeded. If loading fails the dialog is not
// shown and the caller sees a rejection.
int TFR_VajhFactor::exec()
{
    if (!m_prepared && !FormShow())
        return QDialog::Rejected;
    return QDialog::exec();
}

// The order of loading matters: the goods total comes before the additions calculated from it, the
// cash boxes before the terminal lines matched to them, and all amounts before Recalc. On a false
// return m_prepared stays unset, so exec would try again.
bool TFR_VajhFactor::FormShow()
{
    // Every edition but the counter-sale one sells from the store's settings: its corrections come from
    // the stations.
    const engine::ResultSet box = m_tillery ? payYear().query(uR"sql(
            SELECT A.Acc_Name, O.S_DefCode FROM Options_Tillery O JOIN Accounting_Code A ON A.Acc_Code = O.S_DefCode
            WHERE COALESCE(O.S_DefCode, '') <> '' ORDER BY O.R_ID LIMIT 1)sql"_s)
                                            : payYear().query(uR"sql(
            SELECT A.Acc_Name, O.D_Sandogh FROM Options_Store O JOIN Accounting_Code A ON A.Acc_Code = O.D_Sandogh
            WHERE COALESCE(O.D_Sandogh, '') <> '' ORDER BY O.R_ID LIMIT 1)sql"_s);
    // Only the existence of the row counts here. The join also yields nothing when the default
    // code has no entry in Accounting_Code.
    if (box.isEmpty()) {
        ShowInfoMessage(u"براي صدور خودكار فروش، حتماً بايد صندوق پيش فرض را براي سيستم خود تعيين نماييد"_s);
        return false;
    }
    // May come out empty. That does not stop the payment, but ChequesClick then refuses to open.
    CheqeAccCode = (m_tillery ? payYear().scalar(uR"sql(
            SELECT CH_DefCode FROM Options_Tillery ORDER BY R_ID LIMIT 1)sql"_s)
                              : payYear().scalar(uR"sql(
            SELECT D_cheqe FROM Options_Store ORDER BY R_ID LIMIT 1)sql"_s))
                       .toString()
                       .trimmed();
    const TPosAccess rights = FDM_POS ? FDM_POS->PosAccess : TPosAccess{};
    if (m_tillery) {
        cxButton2->setEnabled(false);
        RzPanel3->setVisible(false);
    } else {
        cxButton2->setEnabled(rights.CanTakeCheques);
        RzPanel3->setVisible(rights.CanTakeCheques);
    }
    // The counter-sale edition offers all its boxes to every user; elsewhere that takes a right.
    // loadCashBoxes passes the result on.
    m_canOtherBoxes = m_tillery || rights.CanUseOtherCashBoxes;

    // The goods total, the invoice discount and the agent of the temporary invoice.
    const CallOutcome totals =
        RunServerCallOrThrow({kVajhFactorForm, u"Pos_TmpSaleAmounts;1"_s, {{u"TmpId"_s, FR_TmpHFID}}});
    // Gross less line discounts plus tax, all as raw scaled integers. With 1,000,000 gross, 50,000
    // discount and 95,000 tax this gives 1,045,000. The invoice discount is not part of it.
    const qint64 goods = totals.output(u"Gross"_s).toLongLong() -
                         totals.output(u"LineDiscount"_s).toLongLong() + totals.output(u"Tax"_s).toLongLong();
    setMoney(Ed_TotKalaPrice, Currency::fromRaw(goods));
    const engine::ResultSet head = payYear().query(uR"sql(
        SELECT Un_Takhfif, PCode_MarketMan, MarketManPrice, PCode_Messenger FROM TmpHFactor WHERE Id = :T)sql"_s,
                                                   {{u"T"_s, FR_TmpHFID}});
    if (!head.isEmpty()) {
        setMoney(Ed_Takhfif, Currency::fromRaw(head.rows[0][0].toLongLong()));
        const int agent = Co_MarketMan->findData(head.rows[0][1].toString().trimmed());
        // findData gives -1 for an unknown code, and 0 is the blank entry. The signals are blocked
        // because selecting an agent would replace the stored commission with one worked out from
        // the default percent.
        if (agent > 0) {
            const QSignalBlocker quiet(Co_MarketMan);
            Co_MarketMan->setCurrentIndex(agent);
        }
        setMoney(Cx_PorsantPrice, Currency::fromRaw(head.rows[0][2].toLongLong()));
        const int courier = Co_MessangerMan->findData(head.rows[0][3].toString().trimmed());
        if (courier > 0)
            Co_MessangerMan->setCurrentIndex(courier);
    }
    // Must follow the stored discount, since the rule may reset it to 0. m_discount is taken after
    // both, so that the first pass through the field sees no change.
    loadDiscountRule();
    m_discount = money(Ed_Takhfif);

    loadAdditions();
    if (!loadCashBoxes())
        return false;
    loadTerminalLines();
    readVoucherSums();
    // From here on edits in the two grids are handled as typing, and exec does not load again.
    m_prepared = true;
    Recalc();
    // With additions to go through, the user starts there, and AdditionsEnter fills the cash line
    // at the end. Without any, the remainder goes straight into the default cash line.
    if (EKView->rowCount() > 0) {
        EKView->setVisible(true);
        EKView->setCurrentCell(0, kEkPrice);
        EKView->setFocus();
    } else {
        EKView->setVisible(false);
        SetCashAmount(DefaultCashRowIndex, m_mandeh);
        TableView->setCurrentCell(0, kCashPrice);
        TableView->setFocus();
    }
    if (!FR_GuyCode.trimmed().isEmpty()) {
        showPartyBalance();
        preparePoints();
    }
    return true;
}

// Offers the exchange of points for a discount. Each early return leaves the points tab hidden: no
// active points item, no plan table, no plan in force, or a party without points.
void TFR_VajhFactor::preparePoints()
{
    const QVariant item = payYear().scalar(
        uR"sql(SELECT OU_Id FROM OU WHERE OU_Use_Type = 4 AND OU_IsActive = 1 ORDER BY OU_Id LIMIT 1)sql"_s);
    if (item.isNull())
        return;
    m_pointsItem = item.toLongLong();
    // The plans are the loyalty subsystem's; without its table there is no plan.
    if (!payYear().engine().tableNames(payYear().database()).contains(u"Lu_NPointH"_s, Qt::CaseInsensitive))
        return;
    // The server's date decides whether a plan is in force; the local clock is used only when that
    // date is not known.
    const QDateTime now =
        FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate : QDateTime::currentDateTime();
    const engine::ResultSet plan = payYear().query(uR"sql(
        SELECT NP_ID, RequirePoint, GainedCredit FROM Lu_NPointH
        WHERE NP_Kind = 'DI' AND NP_IsActive = 1 AND RequirePoint > 0 AND GainedCredit > 0
          AND :Now BETWEEN NP_AzDate AND NP_TaDate ORDER BY NP_ID LIMIT 1)sql"_s,
                                                   {{u"Now"_s, now.toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    if (plan.isEmpty())
        return;
    // The plan gives a step and its worth: RequirePoint points earn GainedCredit. Both members are
    // overwritten later when points are used.
    ScoreToDis_NPointID = plan.rows[0][0].toLongLong();
    ScoreToDis_RequirePoint = plan.rows[0][1].toInt();
    ScoreToDis_GainedCredit = Currency::fromRaw(plan.rows[0][2].toLongLong());
    lblScoretoDisSchema->setText(
        u"طرح تبدیل %1 امتیاز به  %2  ریال تخفیف فعال است."_s.arg(ScoreToDis_RequirePoint)
            .arg(ScoreToDis_GainedCredit.round(0, Rounding::HalfUp).formatGrouped()));
    sEdtUsedScore->setSingleStep(ScoreToDis_RequirePoint);
    const engine::ResultSet party =
        payYear().query(uR"sql(SELECT LoyaltyScore, Print_Title, G_Name FROM Guys WHERE Guy_Code = :G)sql"_s,
                        {{u"G"_s, FR_GuyCode.trimmed()}});
    const int score = party.isEmpty() ? 0 : party.rows[0][0].toInt();
    // The tab widget may be hidden altogether when there are neither agents nor couriers, so it is
    // shown along with the tab.
    auto showTab = [this, &party] {
        if (!party.isEmpty()) {
            const QString title = party.rows[0][1].toString().trimmed();
            edtGName->setText(title.isEmpty() ? party.rows[0][2].toString().trimmed() : title);
        }
        Tabs->setVisible(true);
        Tabs->setTabVisible(2, true);
        Tabs->setCurrentWidget(tbScoreToDis);
    };
    // A correction keeps the points its sale used, and may use the party's points on top.
    if (!m_tillery && FromCorrection) {
        const engine::ResultSet used = payYear().query(uR"sql(
            SELECT T.SUsedPoint, T.OU_Price FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id
            WHERE T.H_Id = :H AND O.OU_Use_Type = 4 LIMIT 1)sql"_s,
                                                       {{u"H"_s, FR_TmpHFID}});
        if (!used.isEmpty()) {
            const int points = int(used.rows[0][0].toDouble());
            showTab();
            // The points already used are added to the party's present ones: 200 used and 300 left
            // allow up to 500. The range is set before the value because a spin box clips a value
            // to its current range.
            sEdtUsedScore->setRange(0, points + score);
            sEdtUsedScore->setValue(points);
            edtGScore->setText(QString::number(points));
            // The discount stored with the sale is shown, not one worked out again from today's
            // plan. Recalc is needed because FormShow did its own before this was known.
            setMoney(edtSumOfPointDiscount, Currency::fromRaw(used.rows[0][1].toLongLong()));
            Recalc();
            return;
        }
    }
    if (score > 0) {
        showTab();
        sEdtUsedScore->setRange(0, score);
        sEdtUsedScore->setValue(0);
        edtGScore->setText(QString::number(score));
    }
}

void TFR_VajhFactor::PointsChanged(int points)
{
    setMoney(sEdtScoreDiscount, PointsDiscount(points, ScoreToDis_RequirePoint, ScoreToDis_GainedCredit));
}

// An amount that does not fit the plan's step is told, replaced by the one PointsOnStep gives, and
// reported as false. Setting the value also updates the offered discount.
bool TFR_VajhFactor::ValidatePoints()
{
    const int points = sEdtUsedScore->value();
    const int onStep = PointsOnStep(points, ScoreToDis_RequirePoint);
    if (points == onStep)
        return true;
    ShowInfoMessage(u"تعداد امتیاز را بصورت صحیح انتخاب نمایید"_s);
    sEdtUsedScore->setValue(onStep);
    return false;
}

// Turns the offered discount into a taken one. Points worth nothing change nothing.
void TFR_VajhFactor::UsePoints()
{
    const int points = sEdtUsedScore->value();
    const Currency offered = PointsDiscount(points, ScoreToDis_RequirePoint, ScoreToDis_GainedCredit);
    if (offered <= Currency())
        return;
    setMoney(edtSumOfPointDiscount, offered);
    // From here the step is the points used and the credit the discount taken.
    ScoreToDis_RequirePoint = points;
    // writeAdditions stores ScoreToDis_RequirePoint as the number of points used, which is why the
    // plan's step gives way to the actual count here.
    ScoreToDis_GainedCredit = offered;
    Recalc();
}

// With the discount at 0, writeAdditions leaves the points row out.
void TFR_VajhFactor::NotUsePoints()
{
    setMoney(edtSumOfPointDiscount, Currency());
    Recalc();
}

// "L" sets the discount to 0 and hides the panel, and "A" shows it without letting the cashier
// change it. For any other kind, or no rule, the panel appears only for a user with the right to
// give a discount.
void TFR_VajhFactor::loadDiscountRule()
{
    // The rule in force decides whether the discount is the rule's, nothing, or the cashier's to give.
    const engine::ResultSet rule = payYear().selectFunction(u"TilleryDiscountInForce"_s, {});
    const QString kind = rule.isEmpty() ? QString() : rule.value(0, u"Dis_KindOfKala"_s).toString().trimmed();
    bool enabled = false;
    bool visible = false;
    if (kind == u"L"_s) {
        setMoney(Ed_Takhfif, Currency());
    } else if (kind == u"A"_s) {
        visible = true;
    } else {
        enabled = visible = FDM_POS && FDM_POS->PosAccess.CanGiveDiscount;
    }
    Ed_Takhfif->setEnabled(enabled);
    PTakhfif->setEnabled(enabled);
    PTakhfif->setVisible(visible);
}

// Fills the grid with additions first and deductions second. Within each group the items already
// saved with the invoice come before the active ones not used yet. Ed_TotKalaPrice must hold the
// goods total by now.
void TFR_VajhFactor::loadAdditions()
{
    const QSignalBlocker quiet(EKView);
    EKView->setRowCount(0);
    auto append = [this](qint64 ouId, Currency price, const QString& name, bool addition,
                         const QVariant& defValue, const QVariant& defKind) {
        const int r = EKView->rowCount();
        EKView->insertRow(r);
        EKView->setItem(r, kEkPrice, new QTableWidgetItem(price.formatGrouped()));
        EKView->setItem(r, kEkName, readOnly(name));
        EKView->setItem(r, kEkKind, readOnly(addition ? u"اضافه"_s : u"کسر"_s));
        EKView->setItem(r, kEkOuId, readOnly(QString::number(ouId)));
        auto* value = readOnly(QString());
        // The defaults are kept as data, not as text, so a null stays a typed null when
        // writeAdditions sends it back.
        value->setData(Qt::UserRole, defValue);
        EKView->setItem(r, kEkDefValue, value);
        auto* kind = readOnly(QString());
        kind->setData(Qt::UserRole, defKind);
        EKView->setItem(r, kEkDefKind, kind);
    };
    const Currency goods = money(Ed_TotKalaPrice);
    for (const int kind : {1, 0}) {
        for (const engine::Row& r : payYear()
                                        .query(uR"sql(
                SELECT T.OU_Id, T.OU_Price, O.OU_Def_Desc, T.OU_DefValue, T.OU_DefKind
                FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id
                WHERE T.H_Id = :H AND O.OU_Kind = :K AND O.OU_Use_Type = 1 ORDER BY T.RowID)sql"_s,
                                               {{u"H"_s, FR_TmpHFID}, {u"K"_s, kind}})
                                        .rows)
            append(r[0].toLongLong(), Currency::fromRaw(r[1].toLongLong()), r[2].toString().trimmed(),
                   kind == 1, r[3], r[4]);
        // Items already saved are excluded in the statement, so no item is offered a second time
        // beside its saved row.
        for (const engine::Row& r : payYear()
                                        .query(uR"sql(
                SELECT OU_Id, OU_Def_Desc, OU_AutoCalc, COALESCE(OU_DefPercent, 0), COALESCE(OU_DefPrice, 0)
                FROM OU WHERE OU_Use_Type = 1 AND OU_IsActive = 1 AND OU_Kind = :K
                  AND OU_Id NOT IN (SELECT OU_Id FROM TmpFOU WHERE H_Id = :H) ORDER BY OU_Id)sql"_s,
                                               {{u"H"_s, FR_TmpHFID}, {u"K"_s, kind}})
                                        .rows) {
            // Stays 0 for an item without automatic calculation.
            Currency price;
            if (r[2].toInt() != 0) {
                // The percent is stored scaled like money and is divided back first. A percent
                // above 0 wins over the fixed price: 5 percent of 2,000,000 gives 100,000, and
                // without a percent OU_DefPrice is used.
                const double percent = double(r[3].toLongLong()) / Currency::Scale;
                price = percent > 0 ? PercentOf(goods, percent) : Currency::fromRaw(r[4].toLongLong());
            }
            // A new row's kind is the percent mark; the store keeps kinds as numbers, so it stays empty.
            append(r[0].toLongLong(), price, r[1].toString().trimmed(), kind == 1,
                   QVariant(QMetaType::fromType<qint64>()), QVariant(QMetaType::fromType<int>()));
        }
    }
}

// Each row gets all four cells, which the other methods rely on when they read a cell without
// testing it. Without a usable default box the load fails and FormShow stops.
bool TFR_VajhFactor::loadCashBoxes()
{
    const QSignalBlocker quiet(TableView);
    TableView->setRowCount(0);
    auto append = [this](const QString& name, const QString& account) {
        const int r = TableView->rowCount();
        TableView->insertRow(r);
        TableView->setItem(r, kCashPrice, new QTableWidgetItem(Currency().formatGrouped()));
        TableView->setItem(r, kCashName, readOnly(name));
        TableView->setItem(r, kCashAcc, readOnly(account));
        TableView->setItem(r, kCashCheck, readOnly(QString()));
    };
    if (!posgrid::tillDefaultCashBox(m_tillery))
        return false;
    const engine::ResultSet boxes = posgrid::tillCashBoxes(m_tillery, m_canOtherBoxes);
    for (const engine::Row& r : boxes.rows)
        append(r[0].toString(), r[1].toString());
    // The first box is treated as the default one: it receives the remainder, absorbs a discount
    // and gives the change.
    DefaultCashRowIndex = 0;
    return true;
}

// Reads the cheque and card totals and the number of cheques from the temporary receipt. Used at
// loading and again after the cheque window; without a receipt row the two totals stay as they
// are.
void TFR_VajhFactor::readVoucherSums()
{
    const engine::ResultSet head =
        payYear().query(uR"sql(SELECT Sum_Cheqe, Sum_Credit FROM TmpHVajh WHERE Id_Vajh = :V)sql"_s,
                        {{u"V"_s, FR_TmpVajhID}});
    if (!head.isEmpty()) {
        setMoney(Ed_SumCheqe, Currency::fromRaw(head.rows[0][0].toLongLong()));
        setMoney(Cx_SumCredit, Currency::fromRaw(head.rows[0][1].toLongLong()));
    }
    cxTextEdit1->setText(
        payYear()
            .scalar(uR"sql(SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :V AND V_kind = '1')sql"_s,
                    {{u"V"_s, FR_TmpVajhID}})
            .toString());
}

// Shows what the party owed or was owed before this invoice. A failure is reported and leaves the
// labels alone, but it does not hold up the payment.
void TFR_VajhFactor::showPartyBalance()
{
    const CallOutcome review = RunServerCall(
        {kVajhFactorForm,
         u"usp_Guy_ReView;1"_s,
         {{u"Guy_Code"_s, FR_GuyCode.trimmed()}, {u"_SumBedeh"_s, QVariant()}, {u"_SumBestan"_s, QVariant()}},
         [](const engine::EngineError&) { return DbOperationErrorText(); }});
    if (review.failed()) {
        ShowInfoMessage(review.text);
        return;
    }
    if (review.returnValue() == -1) {
        ShowInfoMessage(u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s);
        return;
    }
    // An output may arrive as money or as the raw scaled integer, so both forms are accepted.
    auto moneyOut = [&](const QString& name) {
        const QVariant v = review.output(name);
        return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>()
                                                               : Currency::fromRaw(v.toLongLong());
    };
    const Currency debit = moneyOut(u"_SumBedeh"_s);
    const Currency credit = moneyOut(u"_SumBestan"_s);
    // The difference is shown without a sign and the label tells its side: a debit of 700 against
    // a credit of 200 shows 500 with "بد".
    if (debit > credit) {
        Tashkhis->setText(u"بد"_s);
        L_SH_MANDE->setText((debit - credit).formatGrouped());
    } else if (credit > debit) {
        Tashkhis->setText(u"بس"_s);
        L_SH_MANDE->setText((credit - debit).formatGrouped());
    } else {
        Tashkhis->clear();
        L_SH_MANDE->setText(u"0"_s);
    }
}

// Applies a new discount and adjusts the default cash line to it. The flag keeps the method from
// running inside itself: a message box can take the focus from Ed_Takhfif, whose editingFinished
// would call in here again.
void TFR_VajhFactor::DiscountChanged(Currency newDiscount)
{
    if (m_inDiscount)
        return;
    m_inDiscount = true;
    PaymentAmounts before = amounts();
    // The editor may already show the new discount, so the state before the change is rebuilt from
    // m_discount.
    before.discount = m_discount;
    PaymentAmounts after = before;
    after.discount = newDiscount;
    // A discount that would push the receivable below 0 is replaced by 0, not by the previous one,
    // and the rest of the method goes on with that.
    if (Receivable(after) < Currency()) {
        ShowInfoMessage(
            u"در انتخاب مبلغ تخفیف دقت فرمایید\r\nمبلغ قابل دریافت کمتر نمی توان کمتر از صفر باشد"_s);
        setMoney(Ed_Takhfif, Currency());
        newDiscount = Currency();
        after.discount = newDiscount;
        Ed_Takhfif->setFocus();
        Ed_Takhfif->selectAll();
    }
    setMoney(Ed_Takhfif, newDiscount);
    if (TableView->rowCount() > 0) {
        // The default line takes up the change in the receivable where it can. With no result, or
        // one below 0, the line is left as it is and the user is asked to look at the amounts.
        const auto row = DefaultRowAfterDiscount(before, newDiscount, cashAmount(DefaultCashRowIndex));
        if (row && *row >= Currency()) {
            const QSignalBlocker quiet(TableView);
            TableView->item(DefaultCashRowIndex, kCashPrice)->setText(row->formatGrouped());
        } else
            ShowInfoMessage(
                u"با توجه به لحاظ شدن مبلغ تخفیف لطفاً در ورود مبالغ دریافتی فاکتور دقت فرمایید"_s);
    }
    // Remembered as the starting point of the next change and for the comparison when the field is
    // left.
    m_discount = newDiscount;
    Recalc();
    m_inDiscount = false;
}

// The base is the goods total without additions: 10 percent of 2,000,000 gives 200,000. A percent
// of 0 removes the discount; a negative one changes nothing and returns false.
bool TFR_VajhFactor::PercentChanged()
{
    const double percent = RzSpinEdit1->value();
    if (percent < 0)
        return false;
    DiscountChanged(percent > 0 ? PercentOf(money(Ed_TotKalaPrice), percent) : Currency());
    return true;
}

void TFR_VajhFactor::PercentApply()
{
    if (PercentChanged())
        Ed_Takhfif->setFocus();
}

// The commission is taken from the goods after the invoice discount: 1,000,000 less 100,000 at 5
// percent gives 45,000. The focus moves only when the form is on screen.
void TFR_VajhFactor::CommissionApply()
{
    const Currency goods = money(Ed_TotKalaPrice);
    const double percent = RzSpinEdit2->value();
    if (goods > Currency() && percent > 0) {
        setMoney(Cx_PorsantPrice, PercentOf(goods - money(Ed_Takhfif), percent));
        if (isVisible())
            Cx_PorsantPrice->setFocus();
    }
}

// Brings the remainder into one cash line; a negative row stands for the current one. Recalc runs
// first so that m_mandeh fits the grid as it is now. When FillRow gives no value the line is not
// touched.
void TFR_VajhFactor::FillCashRow(int row)
{
    if (row < 0)
        row = TableView->currentRow();
    if (row < 0 || row >= TableView->rowCount())
        return;
    Recalc();
    if (const auto v = FillRow(cashAmount(row), m_mandeh))
        SetCashAmount(row, *v);
}

// Enter on the last addition moves to the first cash line and fills it. On an earlier one the
// default line is filled again only if it already holds an amount, so an empty line stays empty
// until the additions are done.
void TFR_VajhFactor::AdditionsEnter(int row)
{
    if (row == EKView->rowCount() - 1) {
        TableView->setCurrentCell(0, kCashPrice);
        TableView->setFocus();
        FillCashRow(0);
    } else if (cashAmount(DefaultCashRowIndex) > Currency()) {
        FillCashRow(DefaultCashRowIndex);
    }
}

// The cheque window works on the same temporary receipt. Its totals are read back however it was
// closed, and Recalc then lowers the remainder accordingly.
void TFR_VajhFactor::ChequesClick()
{
    if (CheqeAccCode.isEmpty()) {
        ShowInfoMessage(u"حساب اسناد دریافتی در تنظیمات نرم افزار انتخاب نشده است\r\n"
                        u"شما نمی توانید از قسمت از نرم افزار استفاده نمایید"_s);
        return;
    }
    TFR_VajhModati cheques(this);
    cheques.FR_TmpVajhID = FR_TmpVajhID;
    cheques.FR_BestanCodeTarafHesab = FR_BestanCodeTarafHesab;
    cheques.setChequeAccount(CheqeAccCode);
    cheques.FormShow();
    ModalRunner::exec(cheques);
    readVoucherSums();
    cxTextEdit1->setText(QString::number(cheques.chequeCount()));
    Recalc();
}

// Decides whether a remainder other than 0 may pass without an account to book it to. It passes
// when SettlementOf calls it settled, or when the user agrees to hand out the change.
bool TFR_VajhFactor::settlementPasses()
{
    const Currency defaultRow = cashAmount(DefaultCashRowIndex);
    switch (SettlementOf(m_mandeh, defaultRow)) {
    case Settlement::Settled:
        return true;
    case Settlement::Underpaid:
        PlayTone(3300, 50);
        // What the customer owes is the receivable, additions and discount included.
        ShowInfoMessage(
            u"مبلغ وارد شده به عنوان وجه فاکتور با مبلغ کالاها برابري ندارد\r\n\r\n\r\nمبلغ دريافتي بايد  "_s +
            m_koll.formatGrouped() + u"  ريال باشد ."_s);
        TableView->setCurrentCell(0, kCashPrice);
        TableView->setFocus();
        return false;
    case Settlement::OfferChange: {
        PlayTone(3300, 50);
        // m_mandeh is negative when too much was entered, so its opposite is the change to give
        // back.
        const Currency change = -m_mandeh;
        if (AskMessage(u"مبلغ قابل برگشت : "_s + change.formatGrouped() +
                           u"\r\n\r\nآيا ميخواهيد وجه صادر شود؟"_s,
                       MsgConfirmation, MbYesNo) == MrYes) {
            // The change is taken out of the default cash line. With 1,000,000 in it and a
            // remainder of -150,000 the line becomes 850,000, and the remainder goes to 0.
            SetCashAmount(DefaultCashRowIndex, defaultRow - change);
            return true;
        }
        TableView->setCurrentCell(DefaultCashRowIndex, kCashName);
        return false;
    }
    case Settlement::ChangeTooBig:
        PlayTone(3300, 50);
        ShowInfoMessage(u"مبلغ قابل برگشت : "_s + (-m_mandeh).formatGrouped() +
                        u"\r\n\r\nلطفاً مبلغ دريافتي را بصورت صحيح وارد نماييد"_s);
        TableView->setCurrentCell(DefaultCashRowIndex, kCashPrice);
        return false;
    }
    return false;
}

// Checks the party's credit limit against the remainder about to be booked. It applies only to a
// party with a limit other than 0 and an account of the person kind; otherwise it passes.
bool TFR_VajhFactor::creditPasses()
{
    if (FR_GuyEtebar.isZero() || CodeTarafHesabType != Ct_GuyCode)
        return true;
    engine::ResultSet rows;
    try {
        // Each value typed and bound: the code as text, the day as Solar text, the debit as money.
        rows =
            payYear().selectFunction(u"G_HaveCredit"_s, {{u"G_Code"_s, FR_GuyCode.trimmed()},
                                                         {u"Today"_s, DateToSolarStr(QDate::currentDate())},
                                                         {u"NewBedeh"_s, QVariant::fromValue(m_mandeh)}});
    } catch (const engine::EngineError& e) {
        // If the check itself cannot run, the error is logged and shown and the invoice is held
        // back.
        LogFormError(kVajhFactorForm, e);
        ShowInfoMessage(OperationErrorText(e));
        return false;
    }
    // No row counts as answer 2, for which the party is taken as having credit after a message.
    const int answer = rows.isEmpty() ? 2 : rows.value(0, u"HaveCredit"_s).toInt();
    if (answer == 2) {
        ShowInfoMessage(
            u"خطا در محاسبه اعتبار اشخاص\rبخاطر رويکرد خطا در محاسبه اعتبار ، شخص با اعتبار در نظر گرفته ميشود"_s);
        return true;
    }
    if (answer == 1)
        return true;
    const QString action =
        payYear()
            .scalar(uR"sql(SELECT P_ActionOnIllegalCreadit FROM Options_Store ORDER BY R_ID LIMIT 1)sql"_s)
            .toString()
            .trimmed();
    // With "S" in the store's settings an exceeded limit blocks the invoice. With any other
    // setting the user is asked and may go on.
    if (action == u"S"_s) {
        ShowInfoMessage(
            u" اعتبار شخص مورد نظر کمتر از مبلغ بدهی او پس از ثبت این فاکتور است\rامکان ثبت این فاکتور وجود ندارد"_s);
        return false;
    }
    return AskMessage(
               u"اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\rايا هنوز هم مايل به ثبت فاکتور هستيد"_s,
               MsgWarning, MbYesNo) == MrYes;
}

QString TFR_VajhFactor::OnAccountUnderTaxText()
{
    return u"به دلیل فعال بودن سامانه مودیان در نرم افزار ، امکان صدور فاکتور نسیه وجود ندارد "_s;
}

// Lets a remainder go to the party's account: first the credit check, then the user's consent. A
// remainder above 0 is announced as the party's debt and one below 0 as a credit in the party's
// favour.
bool TFR_VajhFactor::onAccountPasses()
{
    // An invoice on account is not reported to the tax service as a paid one: none while it reports.
    if (TaxReportingActive) {
        ShowInfoMessage(OnAccountUnderTaxText());
        return false;
    }
    if (!creditPasses())
        return false;
    const QString question = u"آیا می خواهید مانده فاکتور به حساب شخص منظور گردد؟"_s;
    if (AskMessage(question, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    if (m_mandeh > Currency())
        ShowInfoMessage(u"مانده مورد نظر ، يعني مقدار "_s + m_mandeh.formatGrouped() +
                        u" به حساب  بدهکاري شخص منظور مي گردد."_s);
    else
        ShowInfoMessage(u"مانده مورد نظر ، يعني مقدار "_s + (-m_mandeh).formatGrouped() +
                        u" به حساب  طلبکاري شخص منظور مي گردد."_s);
    return true;
}

// Sends the cash lines of the receipt as one table to one procedure and tells whether they were
// written. The caller must stop on false; the message has been shown by then.
bool TFR_VajhFactor::writeCashLines()
{
    // Outside the counter-sale edition the receipt's own date comes first. After that follow the
    // server's date and, as a last resort, the local clock.
    const QDateTime day = !m_tillery && FR_TmpVajhDate.isValid() ? FR_TmpVajhDate
                          : FDM2 && FDM2->ServerDate.isValid()   ? FDM2->ServerDate
                                                                 : QDateTime::currentDateTime();
    engine::ResultSet lines;
    lines.columns = QStringList{u"Dt_Acc"_s, u"V_Price"_s, u"V_Date"_s, u"V_Desc"_s, u"Term_Answer"_s};
    for (int r = 0; r < TableView->rowCount(); ++r) {
        const Currency amount = cashAmount(r);
        if (amount <= Currency())
            continue;
        // The cells must follow the order of lines.columns. Term_Answer is a typed null unless the
        // line was approved, and loadTerminalLines tells paid lines by exactly that.
        lines.rows.push_back(
            {TableView->item(r, kCashAcc)->text(), QVariant::fromValue(amount), day,
             u"دريافت نقدي از "_s + TableView->item(r, kCashName)->text() + u" "_s + u"در تاريخ ("_s +
                 DateToSolarStr(day) + u")"_s,
             approvedAmount(r) ? QVariant(cashLineAnswer(r)) : QVariant(QMetaType::fromType<QString>())});
    }
    const auto written =
        CallServer({kVajhFactorForm,
                    u"Pos_SetTmpCashLines;1"_s,
                    {{u"V_Id"_s, FR_TmpVajhID},
                     {u"Se_Acc"_s, FR_BestanCodeTarafHesab},
                     {u"CashLines"_s, QVariant::fromValue(lines)}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                   Refusals<>{{{server::pos::TmpCashLineRefused, u"خطا در ثبت وجه "_s}},
                              u"خطا در ثبت وجه "_s,
                              [](int code) { return code == server::pos::TmpCashLinesWritten; }});
    if (!written.succeeded() && !written.text.isEmpty())
        ShowInfoMessage(written.text);
    return written.succeeded();
}

// Sends the additions, deductions and points discount together. Rows of 0 or less are left out, so
// the items merely offered in the grid are not saved.
bool TFR_VajhFactor::writeAdditions()
{
    engine::ResultSet items;
    items.columns = QStringList{u"OU_Id"_s,       u"OU_Price"_s, u"OU_SanadDesc"_s, u"OU_DefKind"_s,
                                u"OU_DefValue"_s, u"NPointID"_s, u"SUsedPoint"_s};
    for (int r = 0; r < EKView->rowCount(); ++r) {
        const Currency amount = additionAmount(r);
        if (amount <= Currency())
            continue;
        items.rows.push_back({EKView->item(r, kEkOuId)->text().toLongLong(), QVariant::fromValue(amount),
                              EKView->item(r, kEkName)->text(),
                              EKView->item(r, kEkDefKind)->data(Qt::UserRole),
                              EKView->item(r, kEkDefValue)->data(Qt::UserRole), QVariant(), QVariant()});
    }
    // The points' discount is a row of the points item, with the plan and the points it used.
    const Currency points = money(edtSumOfPointDiscount);
    // The cells follow items.columns here too: the default kind and value stay empty, and the last
    // two cells are filled only for this row.
    if (points > Currency())
        items.rows.push_back({m_pointsItem, QVariant::fromValue(points), u"تبدیل امتیاز به تخفیف"_s,
                              QVariant(), QVariant(), ScoreToDis_NPointID, double(ScoreToDis_RequirePoint)});
    const auto written = CallServer(
        {kVajhFactorForm,
         u"Pos_SetTmpInvoiceOU;1"_s,
         {{u"Tmp_Id"_s, FR_TmpHFID}, {u"Items"_s, QVariant::fromValue(items)}},
         [](const engine::EngineError& e) {
             // The same item with the same description twice.
             if (e.constraint().contains(u"IX_TmpFOU_1"_s, Qt::CaseInsensitive) ||
                 e.serverMessage().contains(u"IX_TmpFOU_1"_s, Qt::CaseInsensitive))
                 return u"مورد  انتخاب شده با همين شرح  قبلاً يکبار انتخاب شده است\n"_s + e.nativeCode();
             return OperationErrorText(e);
         }},
        Refusals<>{
            {{server::pos::TmpInvoiceOuRefused, u"خطا در اضافه کردن کسري يا اضافي خواسته شده به فاکتور"_s}},
            u"خطا در اضافه کردن کسري يا اضافي خواسته شده به فاکتور"_s,
            [](int code) { return code == server::pos::TmpInvoiceOuWritten; }});
    if (!written.succeeded() && !written.text.isEmpty())
        ShowInfoMessage(written.text);
    return written.succeeded();
}

bool TFR_VajhFactor::writeInvoiceHeader()
{
    // What the opener issues with: the discount (checked by the server against what the sale comes to),
    // the agent with his commission, and the courier.
    if (const std::optional<QString> refused =
            SetTmpInvoiceDiscount(kVajhFactorForm, FR_TmpHFID, money(Ed_Takhfif), FDM1->MSConnection1)) {
        // A result means the discount was refused, and the user is taken back to it. An empty text
        // leaves nothing to show, but it is still a refusal.
        if (!refused->isEmpty())
            ShowInfoMessage(*refused);
        Ed_Takhfif->setFocus();
        return false;
    }
    const Currency commission = money(Cx_PorsantPrice);
    // An agent is stored only with a commission above 0. If one is chosen with an amount of 0, the
    // agent is written as null and the commission as 0.
    const QString agent = commission > Currency() ? Co_MarketMan->currentData().toString() : QString();
    const QString courier = Co_MessangerMan->currentData().toString();
    payYear().exec(
        uR"sql(UPDATE TmpHFactor SET PCode_MarketMan = :M, MarketManPrice = :P,
            PCode_Messenger = :C WHERE Id = :T)sql"_s,
        {{u"M"_s, agent.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(agent)},
         {u"P"_s, QVariant::fromValue(agent.isEmpty() ? Currency() : commission)},
         {u"C"_s, courier.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(courier)},
         {u"T"_s, FR_TmpHFID}});
    return true;
}

// Issues the invoice: it tests the receivable, the card lines and the remainder, then writes. The
// dialog is accepted only after all three writes succeed; any earlier stop leaves it open with the
// entries in place.
bool TFR_VajhFactor::IssueClick()
{
    // Moving the focus closes an open cell editor and commits its text, so the amount being typed
    // is in the grid before Recalc reads it.
    dxButton3->setFocus();
    Recalc();
    if (m_koll <= Currency()) {
        ShowInfoMessage(kBelowZeroText);
        return false;
    }
    if (!cardLinesApproved())
        return false;
    // The counter-sale edition has no booking to an account, so a remainder must pass
    // settlementPasses. Elsewhere that applies only to a sale without a party.
    if (m_tillery) {
        if (!m_mandeh.isZero() && !settlementPasses())
            return false;
    } else {
        if (FR_GuyCode.trimmed().isEmpty() && !m_mandeh.isZero() && !settlementPasses())
            return false;
        // Works the remainder out again, since giving change may have altered the default line.
        // What is still left then needs onAccountPasses.
        Recalc();
        if (!m_mandeh.isZero() && !onAccountPasses())
            return false;
    }
    // The || stops at the first failure, so additions are not sent when the cash lines were
    // refused.
    if (!writeCashLines() || !writeAdditions())
        return false;
    if (!writeInvoiceHeader())
        return false;
    accept();
    return true;
}

// Goes back to the invoice without issuing it. The additions are always saved, the cash lines only
// if one of them was approved, and the discount, agent and courier not at all. If a write fails
// the dialog stays open.
bool TFR_VajhFactor::EscapeClick()
{
    // Money a terminal took stays with the receipt, so that opening the payment again shows it paid.
    bool approved = false;
    for (int r = 0; r < TableView->rowCount(); ++r)
        approved = approved || approvedAmount(r);
    if ((approved && !writeCashLines()) || !writeAdditions())
        return false;
    reject();
    return true;
}

// Escape is handled here because QDialog would reject at once and skip the saving in EscapeClick.
// F6 to F9 are used up even when their panel is hidden or disabled.
void TFR_VajhFactor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        IssueClick();
        return;
    case Qt::Key_Escape:
        EscapeClick();
        return;
    case Qt::Key_F6:
        if (Ed_Takhfif->isVisibleTo(this))
            RzSpinEdit1->setFocus();
        return;
    case Qt::Key_F7:
        if (RzPanel3->isVisibleTo(this) && cxButton2->isEnabled())
            ChequesClick();
        return;
    case Qt::Key_F8:
        if (PVisitor->isVisibleTo(this))
            Co_MarketMan->showPopup();
        return;
    case Qt::Key_F9:
        if (PMessanger->isVisibleTo(this))
            Co_MessangerMan->showPopup();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// Handles keys that the child widgets would otherwise use themselves. Returning true keeps a key
// from the widget; what is not dealt with goes on to QDialog.
bool TFR_VajhFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == TableView) {
        // A plus counts from the keypad or typed with Shift, including layouts that report Shift
        // and the equals key.
        const bool plus = (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) ||
                          (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::ShiftModifier)) ||
                          (key->key() == Qt::Key_Equal && (key->modifiers() & Qt::ShiftModifier));
        if (plus) {
            FillCashRow();
            return true;
        }
        if (key->key() == Qt::Key_F2) {
            cxHeader1SectionClick();
            return true;
        }
        // Only the last cash line sends Enter on to the issue button; on the lines above, the
        // table handles the key itself.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            TableView->currentRow() == TableView->rowCount() - 1) {
            dxButton3->setFocus();
            return true;
        }
    }
    // F2 in a money line's editor sends as well, the typed amount taken first.
    if (key->key() == Qt::Key_F2 && watched->parent() == TableView->viewport()) {
        cxHeader1SectionClick(qobject_cast<QWidget*>(watched));
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Cx_PassUser && enter) {
        Cx_CValue->setFocus();
        return true;
    }
    if (watched == Cx_CValue) {
        if (enter) {
            DeductFromCard();
            return true;
        }
        // Plus fills in what is still owed. The key is used up even with nothing owed, so no plus
        // sign gets into the amount.
        if (key->key() == Qt::Key_Plus) {
            if (m_mandeh > Currency())
                setMoney(Cx_CValue, m_mandeh);
            return true;
        }
        // Swallowed so that no minus sign can be typed into the amount.
        if (key->key() == Qt::Key_Minus)
            return true;
    }
    if (watched == sEdtUsedScore) {
        // The arrows move by the plan's step through PointsUp and PointsDown instead of the spin
        // box's own stepping. After UsePoints the step is the number of points used.
        const int step = ScoreToDis_RequirePoint;
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            sEdtUsedScore->setValue(key->key() == Qt::Key_Up
                                        ? PointsUp(sEdtUsedScore->value(), step, sEdtUsedScore->maximum())
                                        : PointsDown(sEdtUsedScore->value(), step));
            return true;
        }
        if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) {
            UsePoints();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The result can be ignored, because ValidatePoints has already put a wrong value back
            // on a step.
            ValidatePoints();
            btnUseScore->setFocus();
            return true;
        }
    }
    if (watched == EKView && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        AdditionsEnter(EKView->currentRow());
        return true;
    }
    if (watched == RzSpinEdit1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        PercentApply();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
