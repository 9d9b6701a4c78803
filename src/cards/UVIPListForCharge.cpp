/*
 * Charges or empties many cards in one run, taking them from a list with check marks or from the
 * rows of a workbook. A card is one server call, and runCardCall turns its outcome into a
 * ListedCardAnswer that tells the loops whether to count, report or stop. A run that starts
 * without a voucher number takes the one returned by its first recorded card and sends it with the
 * calls that follow. The list dialog is built with empty grids, so FormInit has to run before it
 * is of use. Nothing here undoes a recorded card when a later one fails.
 */
#include "UVIPListForCharge.h"

#include "CardsData.h"

#include "base/Currency.h"
#include "core/access/LoginState.h"
#include "core/data/ServerCall.h"
#include "core/data/Workbook.h"
#include "core/ui/GridKit.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/cards/CardsServer.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace cards
{

namespace
{

// This name and the next serve twice: as the dialog's object name and as the form name handed over
// with its server calls.
const QString kListForm = u"TF_VIPListForCharge"_s;
const QString kExcelForm = u"TF_CChargeOFExcel"_s;
const QString kExpiredText = u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s;
const QString kNoPartyAccountText =
    u"براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. لطفاً شخص ديگري را انتخاب نماييد."_s;
const QString kNoAmountText = u"مقداري براي شارژ تعيين نشده است"_s;
const QString kTooMuchText = u"مبلغ وارد شده ، از حد مجاز گذشته است."_s;
const QString kNoneDoneText = u"هيچ يک از کارت هاي انتخاب شده ثبت نشد."_s;

// The time sent with an action is the data module's server date; the workstation's clock is used
// only when the module is absent or its date is not valid.
QDateTime serverNowOrLocal()
{
    return FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate : QDateTime::currentDateTime();
}

// The posting's answers, as the charge dialog tells them.
QString postingText(int postCode)
{
    // -2 reports the creditor's code and -1 the debtor's code as absent from the accounting codes.
    // Any other value gets the general text, including the 0 that toInt() gives when the output is
    // empty or not a number.
    switch (postCode) {
    case -2:
        return u"کد بستانکار مورد نظر در جدول کدهاي حسابداري وجود ندارد"_s;
    case -1:
        return u"کد بدهکار مورد نظر در جدول کدهاي حسابداري وجود ندارد"_s;
    default:
        return u"بروز خطا در ثبت مستقيم در سند"_s;
    }
}

// The one path to the server for charging and for removing. The answer starts blank and is filled
// by the first case that fits: database failure, abandoned call, posting refused, other refusal,
// recorded. The callers end a run on databaseError and count on recorded, so a new case must set
// no flag it does not mean.
ListedCardAnswer runCardCall(const QString& form, const QString& procedure, engine::Params params,
                             const QString& pendingText)
{
    // Only ActionRecorded counts as success. ChargePostingRefused has an empty text here because
    // its wording depends on the PostCode output, read further down. The pending text is a
    // parameter since the workbook import words it differently from the list form.
    const auto outcome = CallServer(
        {form, procedure, std::move(params)},
        Refusals<>{{{server::cards::ActionBadCard, u"خطا در ثبت تغييرات در کارت"_s},
                    {server::cards::ActionCardInactive, u"این کارت غیر فعال است"_s},
                    {server::cards::ChargeCardExpired, kExpiredText},
                    {server::cards::ActionBalanceShort, u"مقدار شارژ کارت به اندازه مورد نیاز نمی باشد"_s},
                    {server::cards::ActionNumberWrong, u"شماره تراکنش اشتباه است"_s},
                    {server::cards::ActionPending, pendingText},
                    {server::cards::ChargeNoAccount, noPartyCardAccountText()},
                    {server::cards::ChargeNoPartyAccount, kNoPartyAccountText},
                    {server::cards::RemovalNothingLeft, u"کارت مورد نظر مانده اي براي حذف ندارد"_s},
                    {server::cards::ChargePostingRefused, QString()}},
                   u"خطا در ثبت تغييرات در کارت"_s,
                   [](int code) { return code == server::cards::ActionRecorded; }});
    ListedCardAnswer answer;
    // Tested first, because outcome.error is read only in this branch.
    if (outcome.failed()) {
        answer.databaseError = true;
        answer.text = u"خطا در هنگام انجام عمليات در بانک اطلاعاتي\r\n"_s + outcome.error->serverMessage() +
                      u"\r\n"_s + outcome.error->nativeCode();
        return answer;
    }
    // An abandoned call gives back the blank answer: not recorded, no database error and no text,
    // so a loop over cards goes on to the next one.
    if (outcome.abandoned)
        return answer;
    // Has to come before the general refusal below, which would return the empty text registered
    // for this code.
    if (outcome.returnValue() == server::cards::ChargePostingRefused) {
        answer.text = postingText(outcome.output(u"PostCode"_s).toInt());
        return answer;
    }
    if (!outcome.succeeded()) {
        answer.text = outcome.text;
        return answer;
    }
    answer.recorded = true;
    // The number is kept beside the message because the loops pass it as nuSanad to the cards that
    // follow.
    answer.voucher = outcome.output(u"Sg_Nu_Sanad"_s).toLongLong();
    answer.voucherText = u"ثبت مورد نظر به درستي انجام شد\rشماره سند = "_s +
                         outcome.output(u"Sg_Nu_Sanad"_s).toString() +
                         u"\rشماره ثبت انتقال ازحساب به حساب = "_s + outcome.output(u"D_Nu_Sg"_s).toString();
    return answer;
}

// The captions stand in the order of the Column enum, and fill() writes its cells in the same
// order, so a new column has to be added in all three places. The columns from the address on are
// hidden but still used: markRow() reads the status letter from one of them.
QTableWidget* cardGrid(QWidget* owner)
{
    auto* grid = new QTableWidget(0, TF_VIPListForCharge::ColCount, owner);
    grid->setHorizontalHeaderLabels({u"انتخاب"_s, u"نوع کارت"_s, u"وضعيت"_s, u"مبلغ موجودي"_s,
                                     u"تاريخ انقضا"_s, u"نام مشتري"_s, u"کد مشتري"_s, u"تاريخ ايجاد"_s,
                                     u"شماره کارت"_s, u"آدرس"_s, u"موبايل"_s, u"تلفن"_s, u"LastStatus"_s,
                                     u"CardPin1"_s, u"CardType"_s, u"G_Kind"_s});
    for (int c = TF_VIPListForCharge::ColAddress; c < TF_VIPListForCharge::ColCount; ++c)
        grid->setColumnHidden(c, true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Active purchase and credit cards; the removal page only credit cards holding a balance.
engine::ResultSet cardList(bool removal)
{
    // The order of the selected columns is a contract: fill() and ImportCardCharges() read them by
    // index, for example 7 for the card number and 3 for the expiry. The inner join leaves out a
    // card whose customer code has no row in Guys. For the PIN only its presence is fetched, as 0
    // or 1.
    return cardsYear().query(uR"sql(
        SELECT C.CardType, C.LastStatus, C.LastValue, C.ExpShDate, G.G_Name, C.GuyCode, C.CreateDate, C.CardSN,
               G.Addr, G.mobile, G.Tel, CASE WHEN C.CardPin1 IS NULL THEN 0 ELSE 1 END, G.G_Kind
        FROM GCard C JOIN Guys G ON G.Guy_Code = C.GuyCode
        WHERE C.CardKind = 'C' AND C.LastStatus = 'A')sql"_s +
                             (removal ? u" AND C.CardType = 'M' AND C.LastValue > 0"_s : QString()) +
                             u" ORDER BY C.RowID"_s);
}

} // namespace

// Units are whole currency units, converted to Currency for the parameter. A nuSanad of 0 means
// that no voucher is chosen yet; the number the server used comes back in the answer's voucher
// field. Amount limits are not tested here, so the callers check them first.
ListedCardAnswer chargeListedCard(const QString& form, const QString& serial, qint64 units, qint64 nuSanad,
                                  const QString& pendingText)
{
    return runCardCall(form, u"GCard_ChargeListed;1"_s,
                       {{u"CardSN"_s, serial},
                        {u"TA_Value"_s, QVariant::fromValue(Currency::fromUnits(units))},
                        {u"TA_Date"_s, serverNowOrLocal()},
                        {u"TA_User"_s, CurrentUserFullName},
                        {u"NuSanad"_s, nuSanad}},
                       pendingText);
}

// No amount is sent: the balance shown in the list is not part of the request, so an outdated
// figure on the screen cannot set the sum that is removed.
ListedCardAnswer removeCardBalance(const QString& form, const QString& serial, qint64 nuSanad)
{
    return runCardCall(form, u"GCard_RemoveBalance;1"_s,
                       {{u"CardSN"_s, serial},
                        {u"TA_Date"_s, serverNowOrLocal()},
                        {u"TA_User"_s, CurrentUserFullName},
                        {u"NuSanad"_s, nuSanad}},
                       server::cards::kCardPendingText);
}

// --- the list form ---------------------------------------------------------------------------------

TF_VIPListForCharge::TF_VIPListForCharge(QWidget* owner, Page page) : QDialog(owner), m_page(page)
{
    setObjectName(kListForm);
    setLayoutDirection(Qt::RightToLeft);
    resize(1040, 560);
    auto* main = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    main->addWidget(Pages);

    // Builds one page. The widget pointers come in by reference so that the same code sets the
    // members of either page. The slots do not capture these references, which would dangle after
    // the constructor; they capture this, and the grid pointer is taken only as the signal's
    // sender.
    auto makePage = [&](bool removal, QTableWidget*& grid, QLineEdit*& search, QCheckBox*& all) {
        auto* w = new QWidget(Pages);
        w->setObjectName(removal ? u"TDCharge"_s : u"TCharge"_s);
        auto* l = new QVBoxLayout(w);
        auto* top = new QHBoxLayout;
        if (!removal) {
            Cx_Price = new QLineEdit(w);
            Cx_Price->setObjectName(u"Cx_Price"_s);
            top->addWidget(new QLabel(u"مبلغ قابل شارژ :"_s, w));
            top->addWidget(Cx_Price);
        }
        search = new QLineEdit(w);
        auto* find = new QPushButton(u"جستجو"_s, w);
        // A push button in a QDialog is auto-default, so Enter in the search box would also press
        // a button. It is switched off on every button here, leaving Enter to the search alone.
        find->setAutoDefault(false);
        top->addWidget(new QLabel(u"جستجو شماره کارت :"_s, w));
        top->addWidget(search);
        top->addWidget(find);
        all = new QCheckBox(u"(انتخاب همه)"_s, w);
        top->addWidget(all);
        top->addStretch();
        l->addLayout(top);
        grid = cardGrid(w);
        l->addWidget(grid, 1);
        auto* buttons = new QHBoxLayout;
        auto* save = new QPushButton(u"ثبت   Ctrl+S"_s, w);
        save->setObjectName(u"BtnSave"_s);
        auto* into = new QPushButton(u"ثبت  در شماره سند مورد نظر  "_s, w);
        auto* cancel = new QPushButton(u"انصراف  Esc"_s, w);
        for (QPushButton* b : {save, into, cancel}) {
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
        buttons->addStretch();
        if (!removal) {
            auto* ok = new QPushButton(u"تاييد"_s, w);
            auto* no = new QPushButton(u"انصراف"_s, w);
            ok->setAutoDefault(false);
            no->setAutoDefault(false);
            buttons->addWidget(ok);
            buttons->addWidget(no);
            connect(ok, &QPushButton::clicked, this, [this] { SaveCharge(); });
            // The dialog ends with 2 on cancel and with 1 after a charge. 2 is neither
            // QDialog::Accepted (1) nor QDialog::Rejected (0), so a caller has to compare with the
            // number itself.
            connect(no, &QPushButton::clicked, this, [this] { done(2); });
        }
        l->addLayout(buttons);
        connect(find, &QPushButton::clicked, this, [this] { Search(); });
        connect(search, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
        connect(search, &QLineEdit::returnPressed, this, [this] { Search(); });
        connect(all, &QCheckBox::toggled, this, [this](bool on) { markAll(on); });
        // The signal is also raised when code changes an item. Without the m_marking test, filling
        // the grid or marking all rows would run the checks of markRow() on them, and markRow()
        // would call itself when it sets a mark.
        connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            if (!m_marking && item->column() == ColMark)
                markRow(item->row(), item->checkState() == Qt::Checked);
        });
        if (removal)
            connect(save, &QPushButton::clicked, this, [this] { RemoveBalances(); });
        else
            connect(save, &QPushButton::clicked, this, [this] { SaveCharge(); });
        connect(into, &QPushButton::clicked, this, [this] { SaveIntoChosenVoucher(); });
        connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
        Pages->addWidget(w);
    };
    // Only the charge page creates the price field, in the first of the two calls below.
    Cx_Price = nullptr;
    // The pages are added in the order of the Page values, because setCurrentIndex() below takes
    // the enum value as the page's index. Both are built whichever one is shown.
    makePage(false, GridCharge, Cx_SearchCharge, Ch_AllCharge);
    makePage(true, GridRemove, Cx_SearchRemove, Ch_AllRemove);
    Pages->setCurrentIndex(page);
}

// The page is chosen at construction, and this and searchBox() are how the shared slots reach the
// widgets of that page.
QTableWidget* TF_VIPListForCharge::grid() const
{
    return m_page == TCharge ? GridCharge : GridRemove;
}

QLineEdit* TF_VIPListForCharge::searchBox() const
{
    return m_page == TCharge ? Cx_SearchCharge : Cx_SearchRemove;
}

void TF_VIPListForCharge::FormInit()
{
    const bool removal = m_page == TDCharge;
    setWindowTitle(removal ? u"حذف مانده کارت ها"_s : u"شارژ کارت های انتخابی"_s);
    fill(grid(), removal);
}

// Reads the cards again and rebuilds the grid, so marks set before are lost and the search starts
// over.
void TF_VIPListForCharge::fill(QTableWidget* g, bool removal)
{
    const engine::ResultSet rows = cardList(removal);
    m_marking = true;
    // Going through 0 rows deletes the old items; setting the new count alone would keep those of
    // the rows that remain.
    g->setRowCount(0);
    g->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const engine::Row& row = rows.rows[r];
        const QString type = row[0].toString().trimmed(), status = row[1].toString().trimmed();
        const QDateTime created = row[6].toDateTime();
        const QStringList cells{QString(),
                                type == u"M"_s ? u"اعتباري"_s : u"خرید"_s,
                                status == u"A"_s ? u"فعال"_s : u"غير فعال"_s,
                                Currency::groupedFromRaw(row[2].toLongLong()),
                                row[3].toString(),
                                row[4].toString(),
                                row[5].toString(),
                                created.isValid() ? DateToSolarStr(created) : QString(),
                                row[7].toString(),
                                row[8].toString(),
                                row[9].toString(),
                                row[10].toString(),
                                status,
                                row[11].toString(),
                                type,
                                row[12].toString()};
        // Every cell gets an item, even for an empty text. markRow(), markAll() and Search() rely
        // on this, as they use item() without testing for null.
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == ColMark) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                item->setCheckState(Qt::Unchecked);
            }
            g->setItem(r, c, item);
        }
    }
    m_marking = false;
    gridkit::fitColumnsToCaptions(*g);
    g->resizeColumnToContents(ColSerial);
    // The row of the last hit means nothing in the new list.
    NewSearch = true;
    LastSearchRow = -1;
}

bool TF_VIPListForCharge::isMarked(int row) const
{
    const QTableWidgetItem* item = grid()->item(row, ColMark);
    return item && item->checkState() == Qt::Checked;
}

// Puts the mark to its final state after testing the row. Clearing a mark is never refused;
// setting one is turned back to unchecked when the card is inactive or expired, and the reason is
// shown once the grid is consistent again.
void TF_VIPListForCharge::markRow(int row, bool marked)
{
    QTableWidget* g = grid();
    if (row < 0 || row >= g->rowCount())
        return;
    QString refusal;
    // The expiry is compared as text, which is date order only while both sides are year first and
    // zero padded: "1403/02/09" sorts before "1403/02/10". A card that expires today can still be
    // marked.
    if (marked && g->item(row, ColLastStatus)->text() != u"A"_s)
        refusal = u"این کارت غیر فعال است"_s;
    else if (marked && g->item(row, ColExpiry)->text().trimmed() < cardsToday())
        refusal = kExpiredText;
    m_marking = true;
    g->item(row, ColMark)->setCheckState(marked && refusal.isEmpty() ? Qt::Checked : Qt::Unchecked);
    m_marking = false;
    if (!refusal.isEmpty())
        ShowInfoMessage(refusal);
}

void TF_VIPListForCharge::markAll(bool marked)
{
    // Every row, without the checks: the server tests each card when it is charged.
    QTableWidget* g = grid();
    // Keeps the itemChanged slot from testing row by row, which would bring up a message for each
    // refused card.
    m_marking = true;
    for (int r = 0; r < g->rowCount(); ++r)
        g->item(r, ColMark)->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
    m_marking = false;
}

void TF_VIPListForCharge::Search()
{
    QTableWidget* g = grid();
    QLineEdit* box = searchBox();
    auto focusBox = [box] {
        box->setFocus();
        box->selectAll();
    };
    if (g->rowCount() == 0) {
        ShowInfoMessage(
            u"هيچ موردي براي جستجو وجود ندارد\r\nدر ابتدا با استفاده از کليد \"اجراي محدوده\" ،چکهاي خود "
            u"را انتخاب نماييد"_s);
        return;
    }
    const QString text = box->text().trimmed();
    // A repeated search goes on below the last hit. With matches in rows 1 and 3 of five, the
    // first search starts at 0 and stops at 1, the second starts at 2 and stops at 3, the third
    // starts at 4, finds nothing and resets, so the fourth starts at 0 again. An empty text is
    // contained in every number and so steps through the rows.
    const int from = NewSearch ? 0 : LastSearchRow + 1;
    for (int r = from; r < g->rowCount(); ++r) {
        if (g->item(r, ColSerial)->text().contains(text, Qt::CaseInsensitive)) {
            g->setCurrentCell(r, ColSerial);
            LastSearchRow = r;
            NewSearch = false;
            return;
        }
    }
    // NewSearch still tells here whether an earlier hit exists, "not found" against "no more
    // found", so the message has to come before the reset.
    ShowInfoMessage(NewSearch ? u"شماره کارت مورد نظر يافت نشد"_s : u"شماره کارت مورد نظر ديگر يافت نشد"_s);
    NewSearch = true;
    LastSearchRow = -1;
    focusBox();
}

void TF_VIPListForCharge::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_S) {
        // The cast gives both branches of the conditional the type void, since SaveCharge()
        // returns a bool.
        m_page == TCharge ? (void)SaveCharge() : RemoveBalances();
        return;
    }
    if (event->key() == Qt::Key_F6) {
        Search();
        return;
    }
    if (event->key() == Qt::Key_Down && searchBox()->hasFocus()) {
        grid()->setFocus();
        return;
    }
    // Handled here because QDialog's own Escape would end the dialog with 0 instead of 2.
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The typed amount in whole units, or nothing after a message. Thousands separators are dropped,
// so "1,500,000" gives 1500000. Empty text, letters, zero and negative numbers all count as no
// amount; the upper limit itself is still accepted.
std::optional<qint64> TF_VIPListForCharge::amount()
{
    bool ok = false;
    const qint64 units = Cx_Price->text().remove(u',').trimmed().toLongLong(&ok);
    if (!ok || units <= 0) {
        ShowInfoAndFocus(kNoAmountText, Cx_Price);
        return std::nullopt;
    }
    if (units > server::cards::kMaxChargeRials) {
        ShowInfoAndFocus(kTooMuchText, Cx_Price);
        return std::nullopt;
    }
    return units;
}

// True says that the amount was valid and the run took place, not that a card was charged.
bool TF_VIPListForCharge::SaveCharge()
{
    const std::optional<qint64> units = amount();
    if (!units)
        return false;
    chargeMarked(*units, 0);
    return true;
}

// On the charge page the amount is checked before the voucher is asked for, so a bad amount never
// leads to that question. As in SaveCharge(), true only means that the run was started.
bool TF_VIPListForCharge::SaveIntoChosenVoucher()
{
    if (m_page == TCharge) {
        const std::optional<qint64> units = amount();
        if (!units)
            return false;
        // Ours: cancelling the voucher question charges nothing (it charged into a new voucher).
        const std::optional<qint64> number = AskAccountingVoucherNumber(this);
        if (!number)
            return false;
        chargeMarked(*units, *number);
        return true;
    }
    const std::optional<qint64> number = AskAccountingVoucherNumber(this);
    if (!number)
        return false;
    RemoveBalances(*number);
    return true;
}

void TF_VIPListForCharge::chargeMarked(qint64 units, qint64 nuSanad)
{
    QTableWidget* g = GridCharge;
    int marked = 0, charged = 0;
    // The marks must not change while the loop walks over them. Each way out below has to enable
    // the form again before it returns.
    setEnabled(false);
    for (int r = 0; r < g->rowCount(); ++r) {
        if (!isMarked(r))
            continue;
        ++marked;
        const ListedCardAnswer a = chargeListedCard(kListForm, g->item(r, ColSerial)->text(), units, nuSanad,
                                                    server::cards::kCardPendingText);
        if (a.recorded)
            ++charged;
        // Only a recorded card supplies the number, and only while none is set. With three marked
        // cards and nuSanad 0, if the first is refused and the second returns voucher 812, the
        // third is sent with 812. A voucher chosen by the user is never replaced.
        if (a.recorded && nuSanad == 0)
            nuSanad = a.voucher;
        if (a.databaseError) {
            // The run ends here; the cards before stay charged.
            setEnabled(true);
            ShowInfoMessage(a.text);
            return;
        }
        ShowInfoMessage(a.recorded ? a.voucherText : a.text);
    }
    setEnabled(true);
    if (marked == 0) {
        ShowInfoMessage(u"هیچ کارتی انتخاب نشده است."_s);
        return;
    }
    // Ours: when the server refused every marked card nothing was charged, and the form stays open.
    if (charged == 0) {
        ShowInfoMessage(kNoneDoneText);
        return;
    }
    ShowInfoMessage(u"شارژ کارت با موفقيت انجام شد"_s);
    // One recorded card is enough to close the form, even if others were refused; their messages
    // were shown during the loop.
    done(1);
}

// Unlike the charge, the form stays open afterwards with a fresh list, and a recorded card is
// counted without a message of its own.
void TF_VIPListForCharge::RemoveBalances(qint64 nuSanad)
{
    QTableWidget* g = GridRemove;
    int marked = 0, removed = 0;
    setEnabled(false);
    for (int r = 0; r < g->rowCount(); ++r) {
        if (!isMarked(r))
            continue;
        ++marked;
        const ListedCardAnswer a = removeCardBalance(kListForm, g->item(r, ColSerial)->text(), nuSanad);
        if (a.recorded)
            ++removed;
        if (a.recorded && nuSanad == 0)
            nuSanad = a.voucher;
        // An abandoned call has no text and passes silently.
        if (!a.recorded && !a.text.isEmpty())
            ShowInfoMessage(a.text);
        if (a.databaseError)
            break;
    }
    if (marked == 0)
        ShowInfoMessage(u"هیچ کارتی انتخاب نشده است."_s);
    else if (removed == 0)
        ShowInfoMessage(kNoneDoneText);
    else
        ShowInfoMessage(u"عملیات حذف مانده کارت با موفقیت انجام شد"_s);
    // The list query takes only balances above zero, so a card emptied by this run drops out, and
    // the marks of the others are cleared.
    fill(GridRemove, true);
    setEnabled(true);
}

// --- the workbook form -----------------------------------------------------------------------------

TF_CChargeOFExcel::TF_CChargeOFExcel(QWidget* owner) : QDialog(owner)
{
    setObjectName(kExcelForm);
    setWindowTitle(u"شارژ کارت "_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 520);
    auto* main = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    Cx_File = new QLineEdit(this);
    Cx_File->setObjectName(u"Cx_File"_s);
    auto* browse = new QPushButton(u"..."_s, this);
    browse->setAutoDefault(false);
    fileRow->addWidget(new QLabel(u"انتخاب فايل اکسل : "_s, this));
    fileRow->addWidget(Cx_File, 1);
    fileRow->addWidget(browse);
    main->addLayout(fileRow);
    auto* layoutNote = new QLabel(this);
    layoutNote->setWordWrap(true);
    layoutNote->setText(
        u"فرمت و ترتيب فايل اکسل :\nستون اول: شماره کارت    ستون دوم: مبلغ شارژ\n"_s
        u"لطفا فرمت ستون هاي مورد نظر را تغيير ندهيد .\n"_s
        u" از وارد کردن کاراکترهاي غير عددي در ستون هاي قيمت خودداري کنيد.\n"_s
        u"تاریخ را به فرمت yyyy/MM/dd وارد نمایید.\n"_s
        u"تصوير بالا فقط براي تعيين ستون هاست ،در فايل اکسل نياز به ايجاد سطر عنوان ها نمي باشد."_s);
    main->addWidget(layoutNote);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 100);
    Progress->setValue(0);
    main->addWidget(Progress);
    // The four captions follow the column order of the SELECT in RefreshErrors(), which copies its
    // columns by position.
    GridErrors = new QTableWidget(0, 4, this);
    GridErrors->setHorizontalHeaderLabels({u"خطا"_s, u"شماره کارت"_s, u"نام مشتري"_s, u"کد مشتري"_s});
    GridErrors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridErrors->setColumnWidth(0, 360);
    GridErrors->setColumnWidth(1, 130);
    GridErrors->setColumnWidth(2, 160);
    GridErrors->horizontalHeader()->setStretchLastSection(true);
    main->addWidget(GridErrors, 1);
    auto* buttons = new QHBoxLayout;
    auto* import = new QPushButton(u"ورود اطلاعات"_s, this);
    import->setObjectName(u"BtnImport"_s);
    auto* back = new QPushButton(u"بازگشت  Esc"_s, this);
    for (QPushButton* b : {import, back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    main->addLayout(buttons);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QString(), QString(), u"Excel files (*.xlsx *.xls)"_s);
        if (!file.isEmpty())
            Cx_File->setText(file);
    });
    connect(import, &QPushButton::clicked, this, [this] { ImportClick(); });
    connect(back, &QPushButton::clicked, this, [this] { done(2); });
}

// The temporary table belongs to the connection, not to the dialog, and would otherwise stay until
// the connection closes.
TF_CChargeOFExcel::~TF_CChargeOFExcel()
{
    dropErrors();
}

void TF_CChargeOFExcel::dropErrors()
{
    // The dialog may be destroyed when there is no data module or no connection; there is then
    // nothing to drop.
    if (FDM1 && FDM1->MSConnection1)
        cardsYear().exec(u"DROP TABLE IF EXISTS TmpCard"_s);
}

void TF_CChargeOFExcel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_CChargeOFExcel::ImportClick()
{
    const QString path = Cx_File->text().trimmed();
    if (path.isEmpty()) {
        ShowInfoMessage(u"فایل مورد نظر را انتخاب نمایید"_s);
        return;
    }
    // The error list lives in a temporary table of this connection, made again for every import.
    engine::Connection& db = cardsYear();
    // A second import from the same dialog would otherwise meet its own table in the CREATE below.
    db.exec(u"DROP TABLE IF EXISTS TmpCard"_s);
    db.exec(uR"sql(CREATE TEMPORARY TABLE TmpCard (GCode VARCHAR(5) NOT NULL, CardSn VARCHAR(30),
                   GName VARCHAR(60) NOT NULL, ErrorMSg VARCHAR(250)))sql"_s);
    // The table is empty at this point, so this clears the errors of the previous import from the
    // grid.
    RefreshErrors();
    ImportCardCharges(path);
}

// Needs the table made by ImportClick(). The texts are cut to the widths declared there (5, 30, 60
// and 250), so a long server message cannot overflow its column. COALESCE covers the two NOT NULL
// columns, because a card that is not in the list comes with a null code and name.
void TF_CChargeOFExcel::AddExcelErrorRow(const QString& code, const QString& serial, const QString& name,
                                         const QString& text)
{
    cardsYear().exec(
        uR"sql(INSERT INTO TmpCard (GCode, CardSn, GName, ErrorMSg) VALUES (COALESCE(:C, ''), :S, COALESCE(:N, ''), :E))sql"_s,
        {{u"C"_s, code.left(5)},
         {u"S"_s, serial.left(30)},
         {u"N"_s, name.left(60)},
         {u"E"_s, text.left(250)}});
}

void TF_CChargeOFExcel::RefreshErrors()
{
    const engine::ResultSet rows = cardsYear().query(u"SELECT ErrorMSg, CardSn, GName, GCode FROM TmpCard"_s);
    GridErrors->setRowCount(0);
    GridErrors->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            GridErrors->setItem(r, c, new QTableWidgetItem(rows.rows[r][c].toString()));
}

// Charges the sheet row by row. A bad amount or a database error ends the run, an amount out of
// range brings a message and the run goes on, and the other refusals are collected in TmpCard for
// the grid.
void TF_CChargeOFExcel::ImportCardCharges(const QString& path)
{
    Progress->setValue(0);
    const WorkbookRead read = readWorkbook(path);
    if (!read.ok()) {
        ShowInfoMessage(u"خطا در ورود داده از فایل Excel\r\n"_s + read.error);
        return;
    }
    const WorkbookSheet& sheet = *read.sheet;
    if (sheet.rowCount() == 0)
        return;
    // The cards a workbook may charge: the active purchase and credit cards, by number.
    struct Listed {
        QString type, code, name, expiry;
    };
    // Read once before the loop, so it shows the cards as they were at the start; the server call
    // still decides for each one. If a number occurs twice in the list, the later card replaces
    // the earlier.
    QHash<QString, Listed> cards;
    for (const engine::Row& r : cardList(false).rows)
        cards.insert(r[7].toString().trimmed(), {r[0].toString().trimmed(), r[5].toString(), r[4].toString(),
                                                 r[3].toString().trimmed()});
    // Used for the test made here and handed to the server call as well, so a pending action reads
    // the same whichever side finds it.
    const QString pendingText = u"اين کارت داراي يک تراکنش ثبت نشده است. "_s;
    const QString today = cardsToday();
    qint64 nuSanad = 0;
    QString stop;
    // Rows and columns count from 1, and the first row is already data: a heading in the amount
    // column is not a number and would end the import at row 1. A card number repeated in the
    // sheet gets one attempt per row.
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        const QString serial = sheet.cell(row, 1).trimmed();
        const QString amountText = sheet.cell(row, 2).trimmed();
        const std::optional<Currency> amount =
            amountText.isEmpty() ? std::nullopt : workbookAmount(amountText);
        if (!amount) {
            // An empty or non-numeric amount ends the import; the rows before stay charged.
            stop = u"ردیف "_s + QString::number(row) + u": "_s +
                   (amountText.isEmpty() ? u"مبلغ خالی است"_s : u"«"_s + amountText + u"» عدد نیست"_s);
            break;
        }
        // The division drops any fraction of a unit, so an amount below one unit becomes 0 and is
        // answered as no amount.
        const qint64 units = amount->raw() / Currency::Scale;
        const auto found = cards.constFind(serial);
        // Must stay the first test, since the branches below read the card through found.
        if (found == cards.constEnd()) {
            AddExcelErrorRow(QString(), serial, QString(), u"عدم وجود کارت در لیست مربوطه"_s);
        } else if (units <= 0) {
            ShowInfoMessage(kNoAmountText);
        } else if (units > server::cards::kMaxChargeRials) {
            ShowInfoMessage(kTooMuchText);
        } else if (!cardsYear()
                        .selectFunction(u"GCardNotCommitRec"_s,
                                        {{u"CardID"_s, serial}, {u"AzDate"_s, {}}, {u"TaDate"_s, {}}})
                        .isEmpty()) {
            // Reached when the function returns at least one row for this card with both dates
            // left empty.
            AddExcelErrorRow(found->code, serial, found->name, pendingText);
        } else if (!found->expiry.isEmpty() && found->expiry < today) {
            // A card without an expiry text passes this test, and so does one that expires today.
            AddExcelErrorRow(found->code, serial, found->name, kExpiredText);
        } else {
            // As in the list form, the first recorded row's voucher is passed on to the rows after
            // it.
            const ListedCardAnswer a = chargeListedCard(kExcelForm, serial, units, nuSanad, pendingText);
            if (a.recorded && nuSanad == 0)
                nuSanad = a.voucher;
            if (a.databaseError) {
                stop = a.text;
                break;
            }
            if (!a.recorded)
                AddExcelErrorRow(found->code, serial, found->name, a.text);
        }
        // Whole percent, rounded down: row 3 of 8 shows 37, and the last row shows 100. A run that
        // stops early leaves the bar at the last finished row.
        Progress->setValue(row * 100 / sheet.rowCount());
    }
    if (!stop.isEmpty())
        ShowInfoMessage(u"خطا در ورود داده از فایل Excel\r\n"_s + stop);
    // Shown after an early stop too, following the message that gives the reason.
    ShowInfoMessage(u"عملیات ورود اطلاعات به اتمام رسید."_s);
    // During the loop errors go only into the table; the grid gets them here in one pass.
    RefreshErrors();
}

} // namespace cards
