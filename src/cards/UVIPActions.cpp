/*
 * Shows card actions in two report pages: the history of one card, where an action can also be
 * cancelled, and the pending actions of all cards. On both pages Refresh() checks the dates, reads
 * the rows and fills a grid by column position, while printing reads the rows again and adds
 * display texts to them. The helpers at the top give both pages the same date boxes, choices,
 * grids and wording. The history page also keeps its three sums from the last Refresh() for the
 * print. A cancellation is decided by the server, after which the page reads itself again.
 */
#include "UVIPActions.h"

#include "CardActionLists.h"
#include "CardsData.h"

#include "base/Currency.h"
#include "core/access/LoginState.h"
#include "core/data/ServerCall.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "server/cards/CardsServer.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace cards
{

// Any type other than 'C' and 'R' gives an empty text, so an unexpected value shows as a blank
// cell.
QString actionTypeText(const QString& type)
{
    return type == u"C"_s ? u"ثبت شده"_s : type == u"R"_s ? u"لغو شده"_s : QString();
}

// Tells whether the action adds to the balance ('C') or takes from it ('F'). The letter 'C' has
// another meaning in the type column, so the two must not be mixed up.
QString actionKindText(const QString& kind)
{
    return kind == u"C"_s ? u"شارژ مانده"_s : kind == u"F"_s ? u"کسر مانده"_s : QString();
}

// One of the two links is enough: an action linked only to a counter sale reads as committed too.
QString actionLinkText(const QVariant& voucherLink, const QVariant& saleLink)
{
    return !voucherLink.isNull() || !saleLink.isNull() ? u"قطعي شده"_s : u"غير قطعي"_s;
}

namespace
{

// Storing and restoring the layout must use the same form name and suffix, or a saved layout would
// not be found again.
const QString kGridSuffix = u"cxGrid2"_s;

// The mask wants a digit in each place and fixes the slashes. Left to right is set because the
// page itself may run right to left, which would turn the parts of the date around.
QLineEdit* dateBox(QWidget* owner, const QString& name)
{
    auto* e = new QLineEdit(owner);
    e->setObjectName(name);
    e->setInputMask(u"9999/99/99;_"_s);
    e->setLayoutDirection(Qt::LeftToRight);
    return e;
}

// The start date is tested first, and the focus goes to the box at fault. The order of the two
// dates is not tested; a start after the end simply gives an empty range.
bool checkDates(QLineEdit* from, QLineEdit* to)
{
    if (!IsValidSolarDate(from->text().trimmed())) {
        ShowInfoAndFocus(u"تاريخ شروع را درست وارد نمائيد"_s, from);
        return false;
    }
    if (!IsValidSolarDate(to->text().trimmed())) {
        ShowInfoAndFocus(u"تاريخ پايان را درست وارد نمائيد"_s, to);
        return false;
    }
    return true;
}

// The position of a caption is the button's id, and the pages read their choice from that id.
// Reordering the captions therefore changes what is queried. At least one caption is needed, as
// button 0 is checked below.
QButtonGroup* kindGroup(QWidget* owner, QBoxLayout* into, const QStringList& captions)
{
    auto* box = new QHBoxLayout;
    box->addWidget(new QLabel(u"نوع نمايش"_s, owner));
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], owner);
        group->addButton(b, i);
        box->addWidget(b);
    }
    // One button is checked from the start, so checkedId() is valid before the user has clicked
    // anything.
    group->button(0)->setChecked(true);
    box->addStretch();
    into->addLayout(box);
    return group;
}

// Cells are read-only and whole rows are selected, since the grid is a view of the query and
// nothing is written back from it.
QTableWidget* reportGrid(QWidget* owner, const QStringList& headers)
{
    auto* grid = new QTableWidget(0, int(headers.size()), owner);
    grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Amounts arrive as ten-thousandths and the division drops the fraction: 12345678 shows as 1234. A
// null reads as 0. The result has no thousands commas, unlike the sums under the grid.
QString money(const QVariant& v)
{
    return QString::number(v.toLongLong() / Currency::Scale);
}

// A null or unreadable date gives an empty cell.
QString solarOf(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? DateToSolarStr(d) : QString();
}

// A page's rows with their texts for the print: the columns of the action's type, kind, two links and date.
struct ActionColumns {
    // The two queries order their columns differently, so each print job names its own positions.
    // The voucher link, for example, is column 11 in the history and 6 in the pending list.
    int type, kind, voucherLink, saleLink, date;
};
// Prepares rows for a template, which gets the same wording as the grid. The rows are taken by
// value, so extending them does not touch the caller's set.
report::TemplatePrintJob actionsJob(const QString& baseReport, engine::ResultSet rows, ActionColumns c,
                                    QVariantMap variables = {})
{
    // The four names and the four values added to each row must stay in the same order. They go at
    // the end, so the positions in ActionColumns still hold.
    rows.columns += {u"Kind"_s, u"Type"_s, u"Link"_s, u"PDate"_s};
    for (engine::Row& r : rows.rows)
        r += QVariantList{actionKindText(r[c.kind].toString().trimmed()),
                          actionTypeText(r[c.type].toString().trimmed()),
                          actionLinkText(r[c.voucherLink], r[c.saleLink]), solarOf(r[c.date])};
    report::TemplatePrintJob job;
    job.baseReport = baseReport;
    job.dataSets.append({u"Kart"_s, std::move(rows), {u"TA_Value"_s, u"BfoCardvalue"_s, u"AftCardValue"_s}});
    job.variables = std::move(variables);
    return job;
}

} // namespace

// --- the history of one card ----------------------------------------------------------------------

TCardHistoryPage::TCardHistoryPage(QWidget* owner, TCard* reader, const QString& formName)
    : QWidget(owner), m_reader(reader), m_form(formName)
{
    setObjectName(u"Tb_Actions"_s);
    auto* main = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Cx_Code = new QLineEdit(this);
    Cx_Name = new QLineEdit(this);
    Cx_Card = new QLineEdit(this);
    // These boxes are filled by setCard() only; the card is chosen elsewhere and not on this page.
    for (QLineEdit* e : {Cx_Code, Cx_Name, Cx_Card})
        e->setReadOnly(true);
    Cx_Code->setMaximumWidth(90);
    head->addWidget(new QLabel(u"کد مشتري :"_s, this));
    head->addWidget(Cx_Code);
    head->addWidget(new QLabel(u"نام مشتري :"_s, this));
    head->addWidget(Cx_Name, 1);
    head->addWidget(new QLabel(u"شماره کارت :"_s, this));
    head->addWidget(Cx_Card);
    main->addLayout(head);
    auto* dates = new QHBoxLayout;
    Cx_AzDate = dateBox(this, u"Cx_AzDate"_s);
    Cx_TaDate = dateBox(this, u"Cx_TaDate"_s);
    dates->addWidget(new QLabel(u"تاريخ شروع :"_s, this));
    dates->addWidget(Cx_AzDate);
    dates->addWidget(new QLabel(u"تاريخ پايان :"_s, this));
    dates->addWidget(Cx_TaDate);
    auto* refresh = new QPushButton(u"بروز رساني   F5"_s, this);
    auto* print = new QPushButton(u" چاپ گزارش   Ctrl+P"_s, this);
    auto* layout = new QPushButton(u"ذخيره تنظيمات نمايش اطلاعات"_s, this);
    dates->addWidget(refresh);
    dates->addWidget(print);
    dates->addWidget(layout);
    dates->addStretch();
    main->addLayout(dates);
    // The three captions stand in the order of HistoryKind, since rows() casts the checked id
    // straight to it: the third one has id 2 and so reads Uncommitted.
    RzRadioGroup2 = kindGroup(this, main, {u"تمام تراکنشها"_s, u"تراکنش کامل"_s, u"تراکنش ناقص"_s});
    // The captions, the column keys below and the cells built in Refresh() are three lists of 20
    // in one order. A column added or moved in one has to be changed in the others and in the Col
    // constants.
    Grid = reportGrid(this, {u"لغو"_s,
                             u"عمليات"_s,
                             u"مقدار بعد از تراکنش"_s,
                             u"مقدار تراکنش"_s,
                             u"مقدار قبل از تراکنش"_s,
                             u"شرح"_s,
                             u"نوع عمل"_s,
                             u"تاريخ"_s,
                             u"ش.سند خودکار"_s,
                             u"ش.رسيد"_s,
                             u"ش تراکنش"_s,
                             u"نوع ثبت"_s,
                             u"شماره مرجع"_s,
                             u"کاربر"_s,
                             u"UserID"_s,
                             u"خرده فروشي"_s,
                             u"ش.فاکتور"_s,
                             u"DVajh_LinkID"_s,
                             u"TA_ActionType"_s,
                             u"TA_ActionKind"_s});
    Grid->setObjectName(u"cxGrid2"_s);
    Grid->setColumnWidth(ColCancel, 50);
    // The keys are the field names that stand for the columns, apart from their captions, so a key
    // has to stay with its column.
    gridkit::setColumnKeys(
        *Grid, {u"Cancel"_s,    u"Link"_s, u"AftCardValue"_s, u"TA_Value"_s,      u"BfoCardvalue"_s,
                u"TA_Desc"_s,   u"Kind"_s, u"PDate"_s,        u"DS_ID"_s,         u"NuMoney"_s,
                u"TA_NU"_s,     u"Type"_s, u"TA_ParentNU"_s,  u"TA_User"_s,       u"UserID"_s,
                u"NuTillery"_s, u"NuFO"_s, u"DVajh_LinkID"_s, u"TA_ActionType"_s, u"TA_ActionKind"_s});
    // Hidden columns are filled like the others. CancelRow() takes the action's type and number
    // from the cells, so it does not depend on what is shown.
    for (int c = ColType; c < ColCount; ++c)
        Grid->setColumnHidden(c, true);
    main->addWidget(Grid, 1);
    auto* foot = new QHBoxLayout;
    Cx_SumCharge = new QLabel(this);
    Cx_SumK = new QLabel(this);
    Cx_SystemMande = new QLabel(this);
    for (const auto& [caption, label] : {std::pair{u"جمع مبلغ شارژ شده :"_s, Cx_SumCharge},
                                         std::pair{u"جمع مبلغ کسرشده از کارت :"_s, Cx_SumK},
                                         std::pair{u"مانده نهايي  :"_s, Cx_SystemMande}}) {
        foot->addWidget(new QLabel(caption, this));
        label->setMinimumWidth(90);
        foot->addWidget(label);
    }
    foot->addStretch();
    main->addLayout(foot);

    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    connect(layout, &QPushButton::clicked, this, [this] { storeLayout(); });
    // idClicked comes only from a user's click, so checking a button in code does not start a
    // query.
    connect(RzRadioGroup2, &QButtonGroup::idClicked, this, [this] { Refresh(); });
    connect(Cx_AzDate, &QLineEdit::returnPressed, Cx_TaDate, [this] { Cx_TaDate->setFocus(); });
    // With an input mask, Enter is signalled only when each place is filled, so a half-typed date
    // does not start a refresh.
    connect(Cx_TaDate, &QLineEdit::returnPressed, this, [this] { Refresh(); });
    // The cells of the first column work as cancel buttons; a click elsewhere only selects the
    // row.
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColCancel)
            CancelRow(row);
    });
    const QString today = cardsToday();
    Cx_AzDate->setText(today);
    // 356 days, as the register has always proposed.
    Cx_TaDate->setText(DateToSolarStr(SolarStrToDate(today).date().addDays(356)));
    // Comes last, when the columns, their keys, widths and hidden state exist for the stored
    // layout to act on.
    gridkit::restoreGridLayout(*Grid, m_form, kGridSuffix);
}

// Keys that the page does not use go on to QWidget, so the window around it can still handle them.
void TCardHistoryPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        Refresh();
        return;
    }
    if (event->key() == Qt::Key_P && event->modifiers() & Qt::ControlModifier) {
        Print();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Fills the three boxes only. The grid and the sums keep showing the former card until Refresh()
// is called.
void TCardHistoryPage::setCard(const QString& code, const QString& name, const QString& serial)
{
    Cx_Code->setText(code);
    Cx_Name->setText(name);
    Cx_Card->setText(serial);
}

void TCardHistoryPage::storeLayout()
{
    gridkit::storeGridLayout(*Grid, m_form, kGridSuffix);
}

bool TCardHistoryPage::validDates()
{
    return checkDates(Cx_AzDate, Cx_TaDate);
}

// Reads the boxes at the moment of the call. Refresh() and printJob() both use it, so the print
// follows the same card, dates and choice as the boxes, even if they were changed after the last
// refresh.
engine::ResultSet TCardHistoryPage::rows() const
{
    return cardHistoryRows(cardsYear(), Cx_Card->text().trimmed(), Cx_AzDate->text().trimmed(),
                           Cx_TaDate->text().trimmed(), HistoryKind(RzRadioGroup2->checkedId()));
}

// False means that a date was wrong, and then the grid and sums are left as they were. Otherwise
// the rows and the sums are read by two separate calls.
bool TCardHistoryPage::Refresh()
{
    if (!validDates())
        return false;
    const engine::ResultSet r = rows();
    // Going through zero rows drops the old items and row states before the new rows are made.
    Grid->setRowCount(0);
    Grid->setRowCount(r.rowCount());
    const QColor committedBack(214, 240, 214), cancelBack(225, 225, 225), deductionText(160, 0, 0);
    for (int i = 0; i < r.rowCount(); ++i) {
        const engine::Row& row = r.rows[i];
        const QString type = row[1].toString().trimmed(), kind = row[2].toString().trimmed();
        // The numbers follow the column order documented for cardHistoryRows(), while the list
        // itself follows the grid: the first amount shown is row[5], the card's value after the
        // action. The first cell is the fixed cancel caption.
        const QStringList cells{u"لغو"_s,
                                actionLinkText(row[11], row[12]),
                                money(row[5]),
                                money(row[3]),
                                money(row[4]),
                                row[6].toString(),
                                actionKindText(kind),
                                solarOf(row[7]),
                                row[16].toString(),
                                row[15].toString(),
                                row[0].toString(),
                                actionTypeText(type),
                                row[8].toString(),
                                row[9].toString(),
                                row[10].toString(),
                                row[14].toString(),
                                row[13].toString(),
                                row[11].toString(),
                                type,
                                kind};
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The background is decided by the voucher link first, so a cancellation with a
            // voucher is green and not grey. The text colour is independent of it: a linked
            // deduction is dark red on green.
            if (!row[11].isNull())
                item->setBackground(committedBack);
            else if (type == u"R"_s)
                item->setBackground(cancelBack);
            if (kind == u"F"_s)
                item->setForeground(deductionText);
            Grid->setItem(i, c, item);
        }
    }
    // Only the card and the dates count here. Choosing another kind of display changes the rows
    // but not these sums.
    const CardHistorySums sums = cardHistorySums(cardsYear(), Cx_Card->text().trimmed(),
                                                 Cx_AzDate->text().trimmed(), Cx_TaDate->text().trimmed());
    // The raw values are kept because printJob() sends them to the template as whole units, not as
    // the grouped text of the labels.
    m_charged = sums.charged;
    m_deducted = sums.deducted;
    m_balance = sums.balance;
    gridkit::fitColumnsToCaptions(*Grid);
    // Whole rials, in thousands groups as every amount of the program.
    Cx_SumCharge->setText(Currency::fromRaw(m_charged).toString(0, true));
    Cx_SumK->setText(Currency::fromRaw(m_deducted).toString(0, true));
    Cx_SystemMande->setText(Currency::fromRaw(m_balance).toString(0, true));
    return true;
}

// An empty grid stops the print before anything is read. The dates are tested again because
// printJob() queries with what the boxes hold now.
void TCardHistoryPage::Print()
{
    if (Grid->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    if (!validDates())
        return;
    report::PrintWithTemplate(printJob());
}

// The rows are read anew, whereas the three sums are those of the last Refresh(). The positions
// are type 1, kind 2, voucher link 11, sale link 12 and date 7 of the history query.
report::TemplatePrintJob TCardHistoryPage::printJob() const
{
    return actionsJob(u"GCard_Action"_s, rows(), {1, 2, 11, 12, 7},
                      {{u"AzDate"_s, Cx_AzDate->text().trimmed()},
                       {u"TaDate"_s, Cx_TaDate->text().trimmed()},
                       {u"GName"_s, u"'"_s + Cx_Name->text() + u"'"_s},
                       {u"SumCH"_s, m_charged / Currency::Scale},
                       {u"SumK"_s, m_deducted / Currency::Scale},
                       {u"SysMande"_s, m_balance / Currency::Scale}});
}

// Asks for the card that the cancellation is to be compared with. The reader's answer is used
// without a dialog; a dismissed dialog gives an empty text.
QString TCardHistoryPage::presentedCard()
{
    if (m_reader)
        return m_reader->GetCardID().trimmed();
    // Without a reader the card's number is typed or scanned.
    QDialog dialog(this);
    dialog.setObjectName(u"TFCardNumber"_s);
    dialog.setWindowTitle(u"شماره کارت"_s);
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout(&dialog);
    auto* number = new QLineEdit(&dialog);
    number->setObjectName(u"Cx_CardNumber"_s);
    form->addRow(u"شماره کارت :"_s, number);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(u"تاييد"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"انصراف"_s, QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return {};
    return number->text().trimmed();
}

// Asks the server to cancel the action of one grid row. True is returned only after the
// cancellation is recorded and the page has been read again; each refusal leaves the grid as it
// is.
bool TCardHistoryPage::CancelRow(int row)
{
    // Guards the item() calls below, which give null for a row outside the grid.
    if (row < 0 || row >= Grid->rowCount())
        return false;
    // Money goes back onto a card: the right of cancelling actions.
    if (!cardRightGranted(TypeCreditCard::FC_TrancDel))
        return false;
    // The checks the list can tell at once; the server tests them all again under the card's lock.
    const QString type = Grid->item(row, ColActionType)->text();
    // Tested before the card is asked for, so the user is not made to present a card for a row
    // that can't be cancelled.
    if (type == u"R"_s) {
        ShowInfoMessage(u"تراکنش مورد نظر شما تراکنش لغو عمليات بوده و خود قادر به لغو نمي باشد"_s);
        return false;
    }
    // Taken from the grid before the dialog and the call, and it is this number, not the row, that
    // identifies the action to the server.
    const qint64 nu = Grid->item(row, ColNu)->text().toLongLong();
    const QString presented = presentedCard();
    // The listed codes become messages for the user, and ActionRecorded alone counts as success.
    // The server gets the presented number along with TA_NU and answers CancelOtherCard when the
    // cards differ.
    const auto cancelled = CallServer(
        {m_form,
         u"GCard_Cancel;1"_s,
         {{u"TA_NU"_s, nu},
          {u"ReaderCardSN"_s, presented},
          {u"TA_Date"_s,
           FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate : QDateTime::currentDateTime()},
          {u"TA_User"_s, CurrentUserFullName}},
         [](const engine::EngineError& e) {
             // An engine error is shown with its native code and the server's own message, below a
             // general line.
             return u"خطا در درج مقدار جديد در بانک اطلاعاتي\r\n"_s + e.nativeCode() + u"\r\n"_s +
                    e.serverMessage();
         }},
        Refusals<>{
            {{server::cards::CancelIsCancellation,
              u"تراکنش مورد نظر شما تراکنش لغو عمليات بوده و خود قادر به لغو نمي باشد"_s},
             {server::cards::CancelDoneBefore, u"اين تراکنش قبلا لغو شده است"_s},
             {server::cards::CancelCommitted,
              u"کليه ثبت هاي مربوط به تراکنش انتخاب شده،انجام شده است. امکان لغو وجود ندارد"_s},
             {server::cards::CancelOtherCard, u"کارت انتخابي با کارت روي دستگاه يکسان نيست."_s},
             {server::cards::CancelNoValue, u"مقدار تراکنش لغو شده نمي توان کوچکتر و يا برابر صفر باشد"_s},
             {server::cards::ActionNumberWrong, u"شماره تراکنش تکراري است"_s},
             {server::cards::ActionBalanceShort, u"مقدار شارژ کارت به اندازه مورد نياز نمي باشد"_s},
             {server::cards::ActionCardInactive, u"کارت غير فعال است"_s},
             {server::cards::ActionBadCard, u"شماره کارت معتبر نيست"_s}},
            QString(),
            [](int code) { return code == server::cards::ActionRecorded; }});
    if (!cancelled.succeeded()) {
        // A failure can come without a text, and then no empty message box is opened.
        if (!cancelled.text.isEmpty())
            ShowInfoMessage(cancelled.text);
        return false;
    }
    ShowInfoMessage(u"لغو تراکنش با موفقيت انجام شد."_s);
    // The cancellation changes the card's rows and balance, so both are read again. The row number
    // passed in no longer has to point to the same action afterwards.
    Refresh();
    return true;
}

// --- the uncommitted actions of every card --------------------------------------------------------

TCardPendingPage::TCardPendingPage(QWidget* owner, const QString& formName) : QWidget(owner), m_form(formName)
{
    setObjectName(u"Tb_AllAction"_s);
    auto* main = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Cx_RName = new QLineEdit(this);
    Cx_RCard = new QLineEdit(this);
    Cx_RAzDate = dateBox(this, u"Cx_RAzDate"_s);
    Cx_RTaDate = dateBox(this, u"Cx_RTaDate"_s);
    head->addWidget(new QLabel(u"نام شخص :"_s, this));
    head->addWidget(Cx_RName, 1);
    head->addWidget(new QLabel(u"شماره کارت :"_s, this));
    head->addWidget(Cx_RCard);
    head->addWidget(new QLabel(u"تاريخ شروع :"_s, this));
    head->addWidget(Cx_RAzDate);
    head->addWidget(new QLabel(u"تاريخ پايان :"_s, this));
    head->addWidget(Cx_RTaDate);
    main->addLayout(head);
    auto* buttons = new QHBoxLayout;
    auto* refresh = new QPushButton(u"بروز رساني   F5"_s, this);
    auto* print = new QPushButton(u" چاپ گزارش   Ctrl+P"_s, this);
    auto* exportButton = cardExportButton(this, [this](const QString& kind) { exportClick(kind); });
    buttons->addWidget(refresh);
    buttons->addWidget(print);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    main->addLayout(buttons);
    // The second choice asks for actions without a cancellation; rows() compares the checked id
    // with NotCancelled, so the order of the captions matters.
    RzRadioGroup3 = kindGroup(this, main, {u"تمام تراکنشها"_s, u"تراکنش های لغو نشده"_s});
    Grid = reportGrid(this, {u"عمليات"_s, u"مقدار تراکنش"_s, u"شرح"_s, u"نوع عمل"_s, u"تاريخ"_s,
                             u"ش تراکنش"_s, u"صاحب کارت"_s, u"شماره کارت"_s});
    Grid->setObjectName(u"cxGrid3"_s);
    // Eight keys in the order of the captions above and of the cells in Refresh(). applyFilters()
    // relies on the same order to find the owner and the card number.
    gridkit::setColumnKeys(*Grid, {u"Link"_s, u"TA_Value"_s, u"TA_Desc"_s, u"Kind"_s, u"PDate"_s, u"TA_NU"_s,
                                   u"G_Name"_s, u"CardSn"_s});
    main->addWidget(Grid, 1);

    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    connect(RzRadioGroup3, &QButtonGroup::idClicked, this, [this] { Refresh(); });
    connect(Cx_RAzDate, &QLineEdit::returnPressed, Cx_RTaDate, [this] { Cx_RTaDate->setFocus(); });
    connect(Cx_RTaDate, &QLineEdit::returnPressed, this, [this] { Refresh(); });
    // Typing in the name or card box only hides or shows rows already read. The database is asked
    // again only by Refresh() and by printing.
    connect(Cx_RName, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    connect(Cx_RCard, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    const QString today = cardsToday();
    Cx_RAzDate->setText(today);
    Cx_RTaDate->setText(DateToSolarStr(SolarStrToDate(today).date().addDays(356)));
}

void TCardPendingPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        Refresh();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Called for the grid and again for the print, each time with the dates and the choice as they
// stand then.
engine::ResultSet TCardPendingPage::rows() const
{
    return pendingActionRows(cardsYear(), Cx_RAzDate->text().trimmed(), Cx_RTaDate->text().trimmed(),
                             RzRadioGroup3->checkedId() == NotCancelled);
}

// Returns false on a wrong date and leaves the list untouched. Otherwise it replaces all rows and
// puts the filters on them again.
bool TCardPendingPage::Refresh()
{
    if (!checkDates(Cx_RAzDate, Cx_RTaDate))
        return false;
    const engine::ResultSet r = rows();
    Grid->setRowCount(0);
    Grid->setRowCount(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        const engine::Row& row = r.rows[i];
        // These positions belong to pendingActionRows(), not to the history: the links are 6 and 7
        // and the date is 5. As that query takes only actions without links, the first cell always
        // reads as uncommitted.
        const QStringList cells{actionLinkText(row[6], row[7]),
                                money(row[3]),
                                row[4].toString(),
                                actionKindText(row[2].toString().trimmed()),
                                solarOf(row[5]),
                                row[0].toString(),
                                row[8].toString(),
                                row[9].toString()};
        for (int c = 0; c < ColCount; ++c)
            Grid->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    gridkit::fitColumnsToCaptions(*Grid);
    // The new rows start out visible, so the filter texts still in the boxes have to be applied to
    // them.
    applyFilters();
    return true;
}

// A row stays only when both boxes match, and an empty box matches everything. The texts may stand
// anywhere and their case is ignored: the card text 45 finds both 1450 and 7745.
void TCardPendingPage::applyFilters()
{
    const QString name = Cx_RName->text().trimmed();
    const QString card = Cx_RCard->text().trimmed();
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const bool byName =
            name.isEmpty() || Grid->item(r, ColOwner)->text().contains(name, Qt::CaseInsensitive);
        const bool byCard =
            card.isEmpty() || Grid->item(r, ColCard)->text().contains(card, Qt::CaseInsensitive);
        // Each row is set to hidden or shown on every pass, so shortening a filter text brings
        // rows back.
        Grid->setRowHidden(r, !(byName && byCard));
    }
}

void TCardPendingPage::Print()
{
    // Rows hidden by the filters count as well, so a list filtered down to nothing can still be
    // printed.
    if (Grid->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    if (!checkDates(Cx_RAzDate, Cx_RTaDate))
        return;
    // The page's query: its dates and kind, not the name and card filters.
    report::PrintWithTemplate(printJob());
}

// The same texts are added as for the history, but with this query's positions: type 1, kind 2,
// links 6 and 7, date 5. No variables are passed.
report::TemplatePrintJob TCardPendingPage::printJob() const
{
    return actionsJob(u"GCard_RAction"_s, rows(), {1, 2, 6, 7, 5});
}

void TCardPendingPage::exportClick(const QString& kind)
{
    // A kind that gives no format is ignored. The export works on the grid itself and does not run
    // the query again as printing does.
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*Grid, *format, u"گزارش تراکنش های غیرقطعی"_s, m_form, this);
}

} // namespace cards
