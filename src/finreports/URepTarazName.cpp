/*
 * Runs the balance sheet as three pages: the date with the closing of temporary accounts, the
 * report itself, and the deletion of the closing voucher. Going to the middle page through setPage
 * computes the report anew each time. computeReport keeps its lines in m_lines and the section
 * totals in m_totals, and Print sends these on without another computation. Closing stores the
 * voucher number and sets two flags, which decide whether closing or deleting may run again in
 * this form. The date set in the constructor serves the report, the closing and the printout
 * alike.
 */
#include "URepTarazName.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/finreports/TemporaryAccountsClosing.h"
#include "server/stock/StockValuation.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// Accepts either case, so 'f' and 'F' give the same caption. An unknown letter gives an empty
// caption, not that of a default method.
QString valuationCaption(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case 'A':
        return u"روش ميانگين موجودي"_s;
    case 'F':
        return u"روش FIFo"_s;
    case 'L':
        return u"روش LIFO"_s;
    case 'P':
        return u"روش آخرین قیمت خرید"_s;
    default:
        return {};
    }
}

namespace
{

const QString kTarazNameForm = u"FRepTarazName"_s;
const QString kInvalidDate = u"لطفاً تاريخ را به صورت معتبر وارد نماييد"_s;

// The position is the section number less one: index 0 belongs to Item_PCode 1. The first two
// entries are assets and the last three are liabilities and equity; the page layout and the two
// grand totals in computeReport depend on that split. The texts are narrow literals and have to be
// read with fromUtf8.
const struct {
    const char* caption;
    const char* total;
} kSections[5] = {
    {"دارايي هاي جاري   ", "جمع دارايي هاي جاري :  "},
    {"دارايي هاي غير جاري   ", "جمع دارايي هاي غير جاري :  "},
    {"بدهي هاي جاري ", "جمع بدهي هاي جاري :  "},
    {"بدهي هاي غير جاري ", "جمع بدهي هاي غير جاري :"},
    {"حقوق صاحبان سهام", "جمع حقوق صاحبان سهام :  "},
};

// Made without a parent, so the caller has to place it in a layout of the form, which then takes
// ownership.
QLineEdit* moneyBox()
{
    auto* e = new QLineEdit(u"0"_s);
    e->setReadOnly(true);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString money(Currency c)
{
    return c.toString(0, true);
}

QLabel* wrapped(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

// The wait cursor while a long computation runs on the server.
struct BusyCursor {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. Tying the
    // pair to an object's life keeps them matched on each way out, an exception included.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// The pages are added in the order setPage counts them: 0 for the date, 1 for the report, 2 for
// the deletion. Moving or adding a page means changing the bounds in setPage and its test for page
// 1.
TFRepTarazName::TFRepTarazName(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(kTarazNameForm);
    setWindowTitle(u"گزارش ترازنامه"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the form destroys it, and the closing voucher's number and flags go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    cxPageControl1 = new QStackedWidget;
    root->addWidget(cxPageControl1, 1);

    // Page 1: the date, the valuation and the closing.
    auto* intro = new QWidget;
    auto* il = new QVBoxLayout(intro);
    auto* title = new QLabel(u"گزارش  تراز نامه :"_s);
    title->setStyleSheet(u"font-weight: bold; font-size: 14pt;"_s);
    il->addWidget(title);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(u"تاريخ آخرين سند قطعي حسابداري شما :"_s));
    cxMaskEdit1 = new QLineEdit;
    cxMaskEdit1->setLayoutDirection(Qt::LeftToRight);
    cxMaskEdit1->setAlignment(Qt::AlignCenter);
    cxMaskEdit1->setFixedWidth(110);
    // The user cannot type here; the value comes from the voucher query at the end of this
    // constructor.
    cxMaskEdit1->setEnabled(false);
    dateRow->addWidget(cxMaskEdit1);
    dateRow->addStretch();
    il->addLayout(dateRow);
    il->addWidget(wrapped(u"نحوه ارزش گذاري کالا در هنگام محاسبه سود و زيان شرکت تا تاريخ مورد نظر"_s));
    Label35 = new QLabel;
    Label35->setStyleSheet(u"color: blue;"_s);
    il->addWidget(Label35);
    il->addWidget(wrapped(
        u"ترازنامه تنها پس از بستن حسابهاي موقت و محاسبه سود يا زيان تا تاريخ گزارش درست است؛ سيستم مي تواند "
        "اين کار را در آخرين سند خود انجام دهد."_s));
    il->addWidget(
        wrapped(u"حسابهاي بدهکاران و بستانکاران اشخاص با گردش کل خود نمايش داده مي شوند، نه به تفکيک "
                "هر شخص."_s));
    dxButton4 = new QPushButton(u"بستن حسابهاي موقت و محاسبه ارزش ويژه"_s);
    il->addWidget(dxButton4, 0, Qt::AlignRight);
    il->addStretch();
    cxPageControl1->addWidget(intro);

    // Page 2: the report.
    auto* report = new QWidget;
    auto* rl = new QGridLayout(report);
    Label11 = new QLabel(u"گزارش تراز نامه منتهي به تاريخ  :"_s);
    Label11->setStyleSheet(u"font-weight: bold;"_s);
    rl->addWidget(Label11, 0, 0, 1, 4);
    for (int s = 0; s < 5; ++s) {
        auto* grid = new QTableWidget(0, 3);
        grid->setHorizontalHeaderLabels({u"مانده"_s, u"نام حساب"_s, u"کد حساب"_s});
        grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        grid->horizontalHeader()->setSectionsMovable(false);
        grid->setSortingEnabled(false);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->verticalHeader()->hide();
        gridkit::showColumnLeftToRight(*grid, 0);
        sections[s] = grid;
        totals[s] = moneyBox();
        // s is captured by value, so each grid keeps its own section. DrillDown counts sections
        // from 1, hence s + 1.
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, s](int row) { DrillDown(s + 1, row); });
        // Assets on the right half (the first columns in a right-to-left layout), the rest on the left.
        const int column = s < 2 ? 0 : 2;
        // Both formulas step by three rows, for the caption, the grid and the total. Sections 0
        // and 1 start at rows 1 and 4; sections 2, 3 and 4 start at rows 1, 4 and 7. The last
        // section therefore ends at row 9, which leaves row 10 for the grand totals; another
        // section would have to move them.
        const int row = s < 2 ? 1 + s * 3 : 1 + (s - 2) * 2 * 1 + (s - 2);
        rl->addWidget(new QLabel(QString::fromUtf8(kSections[s].caption)), row, column, 1, 2);
        rl->addWidget(grid, row + 1, column, 1, 2);
        auto* t = new QHBoxLayout;
        t->addWidget(new QLabel(QString::fromUtf8(kSections[s].total)));
        t->addWidget(totals[s]);
        rl->addLayout(t, row + 2, column, 1, 2);
    }
    EdSumDaraee = moneyBox();
    EdSumBedehi = moneyBox();
    auto* sumA = new QHBoxLayout;
    sumA->addWidget(new QLabel(u"جمع دارايي :"_s));
    sumA->addWidget(EdSumDaraee);
    rl->addLayout(sumA, 10, 0, 1, 2);
    auto* sumB = new QHBoxLayout;
    sumB->addWidget(new QLabel(u"جمع بدهي و سرمايه :"_s));
    sumB->addWidget(EdSumBedehi);
    rl->addLayout(sumB, 10, 2, 1, 2);
    cxPageControl1->addWidget(report);

    // Page 3: the closing voucher kept or deleted.
    auto* last = new QWidget;
    auto* ll = new QVBoxLayout(last);
    ll->addWidget(wrapped(u"با حذف سند بستن حسابهاي موقت، همه حسابها به وضعيت پيش از گزارش بر مي گردند و "
                          "ترازنامه بعدي از ابتداي سال مالي محاسبه مي شود."_s));
    ll->addWidget(wrapped(u"با نگه داشتن آن، حسابهاي موقت صفر مي مانند و ترازنامه ها و صورتهاي سود و زيان "
                          "بعدي به صورت تفاوت با اين گزارش محاسبه مي شوند."_s));
    dxButton5 = new QPushButton(u"حذف سند بسته شدن حسابهاي موقت"_s);
    ll->addWidget(dxButton5, 0, Qt::AlignRight);
    ll->addStretch();
    cxPageControl1->addWidget(last);

    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"مرحله قبلي"_s);
    dxButton3 = new QPushButton(u" مرحله بعدي "_s);
    BitBtn4 = new QPushButton(u"چاپ گزارش  Ctrl+P"_s);
    auto* back = new QPushButton(u"بازگشت  Esc"_s);
    for (QPushButton* b : {dxButton2, dxButton3, BitBtn4, back})
        buttons->addWidget(b);
    buttons->addStretch();
    root->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, &TFRepTarazName::Previous);
    connect(dxButton3, &QPushButton::clicked, this, &TFRepTarazName::Next);
    connect(dxButton4, &QPushButton::clicked, this, &TFRepTarazName::CloseTemporaryAccounts);
    connect(dxButton5, &QPushButton::clicked, this, &TFRepTarazName::DeleteClosingVoucher);
    connect(BitBtn4, &QPushButton::clicked, this, &TFRepTarazName::Print);
    connect(back, &QPushButton::clicked, this, &TFRepTarazName::closeForm);
    // The context limits both shortcuts to when the focus is inside this form, so the same keys
    // pressed in another window of the program do not reach it.
    new QShortcut(
        QKeySequence(u"Ctrl+P"_s), this, [this] { Print(); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        Qt::Key_Escape, this, [this] { closeForm(); }, Qt::WidgetWithChildrenShortcut);

    // The report date: the day after the latest voucher, whatever its state.
    try {
        // MAX over an empty table yields null, which becomes an invalid day below and so falls
        // back to today.
        const QVariant latest =
            m_connection->engineConnection().scalar(u"SELECT MAX(User_Date) FROM HeadS"_s);
        // The first ten characters are the date, so a time part behind them is dropped before
        // parsing.
        const QDate day = QDate::fromString(latest.toString().left(10), u"yyyy-MM-dd"_s);
        // The extra day is added after the fallback is chosen, so with no vouchers the box gets
        // tomorrow's date, not today's.
        cxMaskEdit1->setText(DateToSolarStr((day.isValid() ? day : QDate::currentDate()).addDays(1)));
    } catch (const engine::EngineError& e) {
        // After a failed query the form still opens, with the date box left without text.
        ShowInfoMessage(OperationErrorText(e));
    }
    // Without FDM0 the year counts as inactive, so both voucher buttons are disabled.
    const bool active = FDM0 && FDM0->ThisYearIsActive;
    dxButton4->setEnabled(active);
    dxButton5->setEnabled(active);
    resize(1000, 680);
}

void TFRepTarazName::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt can send a show event more than once in a window's life. Without this test a later one
    // would throw the user back to the first page.
    if (m_shown)
        return;
    m_shown = true;
    try {
        Co_ArzeshKind = QString(server::stock::companyValuationMethod(m_connection->engineConnection()));
    } catch (const engine::EngineError&) {
        // A failed reading is not reported; the caption falls back to method A.
        Co_ArzeshKind = u"A"_s;
    }
    // front() needs at least one character, so an empty method is replaced by 'A' before it is
    // looked at.
    Label35->setText(valuationCaption(Co_ArzeshKind.isEmpty() ? u'A' : Co_ArzeshKind.front()));
    setPage(0);
}

int TFRepTarazName::page() const
{
    return cxPageControl1->currentIndex();
}

void TFRepTarazName::setPage(int page)
{
    // Values outside the pages are clamped: -1 becomes 0 and 3 becomes 2. The buttons below are
    // then set from the clamped value, so the first page has no previous step and the last no next
    // one.
    page = qBound(0, page, 2);
    cxPageControl1->setCurrentIndex(page);
    dxButton2->setEnabled(page > 0);
    dxButton3->setEnabled(page < 2);
    // Comes after the page switch, so messages from the computation appear over the report page.
    // The result is not used: the page stays selected even when the computation fails.
    if (page == 1)
        computeReport();
}

// Nothing on the page or in m_lines and m_totals changes until the call has succeeded. With an
// invalid date or a failed call it returns false and the earlier report stays whole.
bool TFRepTarazName::computeReport()
{
    const QString day = cxMaskEdit1->text().trimmed();
    if (!IsValidSolarDate(day)) {
        ShowInfoMessage(kInvalidDate);
        cxMaskEdit1->setFocus();
        return false;
    }
    // The optional lets the wait cursor be ended by hand before a message box opens, while an
    // exception on the way would still restore it through the destructor.
    std::optional<BusyCursor> busy(std::in_place);
    const auto outcome = CallServer({kTarazNameForm,
                                     u"usp_Calc_Rpt_Bill;1"_s,
                                     {{u"RepKind"_s, u"T"_s},
                                      {u"Calc_Kind"_s, 0},
                                      {u"AzDate"_s, QVariant()},
                                      {u"TaDate"_s, SolarStrToDate(day).date()},
                                      {u"S_Type"_s, Sanad_Kind}},
                                     OperationErrorText,
                                     m_connection});
    busy.reset();
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // Every entry fills afresh: nothing of an earlier computation stays.
    m_lines = outcome.result.resultSets.value(0);
    // value() gives an empty set when the server sent fewer than two. Missing lines then mean
    // empty grids, and missing heads mean zero totals, with no index out of range.
    const engine::ResultSet heads = outcome.result.resultSets.value(1);
    for (int s = 0; s < 5; ++s) {
        QTableWidget* grid = sections[s];
        // Also deletes the items of the earlier rows, which the table widget owns.
        grid->setRowCount(0);
        for (int i = 0; i < m_lines.rowCount(); ++i) {
            // Codes are compared as trimmed text, so a padded "1 " still belongs to section 1. A
            // line whose code is not 1 to 5 appears in no grid, though it stays in m_lines.
            if (m_lines.value(i, u"Item_PCode"_s).toString().trimmed() != QString::number(s + 1))
                continue;
            // The count before the insertion is the index of the row being appended, so the lines
            // keep the server's order.
            const int row = grid->rowCount();
            grid->insertRow(row);
            auto* amount = new QTableWidgetItem(
                money(Currency::fromRaw(m_lines.value(i, u"Calc_Mandeh"_s).toLongLong())));
            amount->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->setItem(row, 0, amount);
            grid->setItem(row, 1, new QTableWidgetItem(m_lines.value(i, u"Item_Name"_s).toString()));
            // DrillDown reads the account code back from this cell, so the code has to stay in
            // column 2 and in plain form.
            auto* code = new QTableWidgetItem(m_lines.value(i, u"Acc_Code"_s).toString().trimmed());
            code->setTextAlignment(Qt::AlignCenter);
            grid->setItem(row, 2, code);
        }
        // A section without its header row shows 0, whatever lines it has.
        m_totals[s] = Currency();
        // The scan does not stop at a match, so if a section had two header rows, the later one
        // would count.
        for (int i = 0; i < heads.rowCount(); ++i)
            if (heads.value(i, u"RepKind"_s).toString() == u"T" &&
                heads.value(i, u"Item_PCode"_s).toString().trimmed() == QString::number(s + 1))
                m_totals[s] = Currency::fromRaw(heads.value(i, u"Sum_Mandeh"_s).toLongLong());
        totals[s]->setText(money(m_totals[s]));
    }
    // Section totals of 500, 300, 200, 100 and 500 give 800 in both boxes. The two sums are only
    // displayed; nothing here compares them.
    EdSumDaraee->setText(money(m_totals[0] + m_totals[1]));
    EdSumBedehi->setText(money(m_totals[2] + m_totals[3] + m_totals[4]));
    Label11->setText(u"گزارش تراز نامه تا تاريخ  "_s + day);
    // Logged only for a computed report, and skipped when FDM1 is null.
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 4, u"گزارش ترازنامه"_s, u"0"_s);
    return true;
}

// Shared by closing and deletion, and asked before either calls the server. It shows the refusal
// itself, so a caller only has to return on false.
bool TFRepTarazName::closingAllowed() const
{
    // The report right alone does not let a user post or delete a voucher.
    if (CurrentAccess.FSanad != TAccessForms::FullAccess) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    return true;
}

// Posts the closing voucher through the server and keeps its number for DeleteClosingVoucher. The
// checks made here come first and spare a call that could not go ahead; conditions in the accounts
// themselves are judged by the server, whose answer codes are turned into messages by the table
// below.
void TFRepTarazName::CloseTemporaryAccounts()
{
    if (AskMessage(u"آيا مطمئن هستيد که ميخواهيد حسابهاي موقت شما بسته شوند؟"_s, MsgWarning, MbYes | MbNo) !=
        MrYes)
        return;
    const QString day = cxMaskEdit1->text().trimmed();
    if (!IsValidSolarDate(day)) {
        ShowInfoMessage(kInvalidDate);
        cxMaskEdit1->setFocus();
        return;
    }
    // Set after a successful closing, so pressing the button again in the same form does not ask
    // the server for a second voucher.
    if (FIsCreateCloseTempoaryAccSanad) {
        ShowInfoMessage(u"شما يکبار حسابهاي موقت را بسته ايد\nديگر احتياجي به تکرار اين عمل نمي باشد"_s);
        return;
    }
    if (!closingAllowed())
        return;
    using namespace server::finreports;
    // Being static, the table is built on the first call and reused afterwards. The function at
    // its end names the one code that means success; a new server code needs its own entry to get
    // its own message.
    static const Refusals<> refusals{
        {{TemporaryClosingNoStockAccount, u"خطا در مقدار دهي اوليه پروسه بستن حسابهاي موقت"_s},
         {TemporaryClosingOpenVoucher, u"در حسابهاي شما سندي وجود دارد که داراي کارکرد است ولي قطعي نشده!\n"
                                       "در ابتدا بايد تمامي اسناد خود را به حالت قطعي در آوريد"_s},
         {TemporaryClosingOpenNote, u"در حسابهاي شما رسيد يا حواله انبار قطعي نشده وجود دارد\n"
                                    "در ابتدا بايد تمامي رسيد و حواله هاي خود را به حالت قطعي در آوريد"_s},
         {TemporaryClosingLaterVoucher,
          u"در حسابهاي شما سندي با تاريخ بزرگتر از تاريخ پيشنهادي براي بستن حسابهاي موقت وجود دارد\n"
          "در ابتدا بايد تاريخ سند هاي خود را اصلاح نماييد"_s},
         {TemporaryClosingNoSummary,
          u"براي بستن حسابها در ابتدا بايد حساب خلاصه سود و زيان را به سيستم معرفي نماييد"_s},
         {TemporaryClosingSummaryBalance, u"حساب خلاصه سود و زيان معرفي شده به سيستم داراي مانده ميباشد\n"
                                          "در ابتدا بايد مانده اين حسابها صفر گردد"_s},
         {TemporaryClosingUnbalanced, u"بدهکار و بستانکار اسناد شما برابر نمي باشد"_s},
         {TemporaryClosingNoRetained, u"در ابتدا بايد حساب سود و زيان تقسيم نشده را به سيستم معرفي نماييد"_s},
         {TemporaryClosingAgainstNature, u"در حسابهاي موقت اسناد ثبت شده شما ، حسابي وجود دارد که مانده "
                                         u"ان\nبا ماهيت حساب يکسان نيست. در ابتدا "
                                         "بايد حسابهايتان را کنترل نموده و اشتباهات را اصلاح نماييد"_s},
         {TemporaryClosingNothing, u"خطا در بستن حسابهاي موقت"_s},
         {server::accounts::VoucherYearClosed, u"سال مالي بسته شده است و امکان ثبت سند وجود ندارد"_s}},
        QString(),
        [](int code) { return code == TemporaryClosed; }};
    std::optional<BusyCursor> busy(std::in_place);
    const auto outcome = CallServer({kTarazNameForm,
                                     u"Sodore_Sanad_CloseTmpAcc;1"_s,
                                     {{u"Close_Sanad_Date"_s, SolarStrToDate(day).date()}, {u"NuSanad"_s, 0}},
                                     OperationErrorText,
                                     m_connection},
                                    refusals);
    // Ended before any message box, so the user does not answer it under a wait cursor.
    busy.reset();
    // On refusal the number and both flags stay unchanged, so the user can correct the accounts
    // and try again in the same form.
    if (!outcome.succeeded()) {
        // A database error is told as well, not only logged.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // NuSanad is sent as 0 and read back as an output holding the number of the voucher just
    // posted. DeleteClosingVoucher depends on this value.
    FClosedTemporarySanadNumber = outcome.output(u"NuSanad"_s).toLongLong();
    ShowInfoMessage(u"حسابهاي موقت شما به درستي بسته شد\nشماره سند حاوي اطلاعات بسته شدن حسابهاي موقت : "_s +
                    QString::number(FClosedTemporarySanadNumber));
    // The two flags change as a pair: closing is now blocked, and deletion is open again.
    FIsCreateCloseTempoaryAccSanad = true;
    FIsDeleteClosedTempoaryAccsanad = false;
    // Moves on only after the voucher is posted, so a report computed on the way includes the
    // closing.
    Next();
}

void TFRepTarazName::DeleteClosingVoucher()
{
    // The number comes from a successful closing in this form, and 0 stands for none. A closing
    // voucher posted elsewhere therefore cannot be deleted from here.
    if (FClosedTemporarySanadNumber == 0) {
        ShowInfoMessage(u"شما سند بستن حسابهاي موقت را ايجاد نکرده ايد"_s);
        return;
    }
    // The number is not reset after a deletion, so this flag is what stops a second call for the
    // same voucher.
    if (FIsDeleteClosedTempoaryAccsanad) {
        ShowInfoMessage(
            u"شما يکبار حسابهاي موقت بسته شده را حذف کرده ايد\nديگر احتياجي به تکرار اين عمل نمي باشد"_s);
        return;
    }
    if (!closingAllowed())
        return;
    namespace sa = server::accounts;
    static const Refusals<> refusals{
        {{sa::VoucherMissing, u"شماره سند شما معتبر نبوده و سندي با اين شماره وجود ندارد"_s},
         {sa::VoucherHasAutoLines, u"سندي را که خواهان حذف آن هستبد داراي رکوردي است \n"
                                   "که بصورت خودکار صادر شده است، شما نميتوانيد سند را حذف کنيد"_s},
         {sa::VoucherDeleteError, u"خطا در حذف سند"_s},
         {sa::VoucherYearClosed, u"سال مالي بسته شده است و امکان حذف سند وجود ندارد"_s}},
        QString(),
        [](int code) { return code == sa::VoucherDeleted; }};
    const auto outcome = CallServer({kTarazNameForm,
                                     u"Del_Sanad;1"_s,
                                     {{u"Sanad_Nu"_s, FClosedTemporarySanadNumber}},
                                     OperationErrorText,
                                     m_connection},
                                    refusals);
    // A refusal leaves the flags alone and the form open, so the deletion can be tried again.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"سند بسته شدن حسابهاي موقت به درستي حذف شد"_s);
    FIsCreateCloseTempoaryAccSanad = false;
    FIsDeleteClosedTempoaryAccsanad = true;
    // Comes last because closing sets off the destruction of this object; the flags are already up
    // to date by then.
    closeForm();
}

// Works from what the last successful computeReport left behind and makes no report call of its
// own. All lines go out as one dataset, so the template has to separate the sections by their
// code.
void TFRepTarazName::Print()
{
    report::TemplatePrintJob job;
    job.baseReport = u"RepTarazName"_s;
    // The sections as the report page shows them, one dataset with their section number.
    job.dataSets.push_back({u"TarazName"_s, m_lines, {u"Calc_Mandeh"_s}});
    // The variables run from Sum1 to Sum5, in step with the section codes: s = 0 sends the current
    // assets total as Sum1.
    for (int s = 0; s < 5; ++s)
        job.variables.insert(u"Sum%1"_s.arg(s + 1), m_totals[s].toString(0));
    job.objectTexts.insert(u"Tadate"_s, cxMaskEdit1->text());
    report::PrintWithTemplate(job);
}

void TFRepTarazName::DrillDown(int section, int row)
{
    // Sections count from 1 and rows from 0. item() returns null for a row past the end, so that
    // last test covers stale or too large row numbers as well as an empty cell.
    if (section < 1 || section > 5 || row < 0 || !sections[section - 1]->item(row, 2))
        return;
    const QString code = sections[section - 1]->item(row, 2)->text().trimmed();
    int level = 0;
    try {
        // The level is worked out from the code and the level lengths read from the database at
        // each call, not from the section the row stands in.
        level = server::accounts::codeLevel(
            server::accounts::readLevelLengths(m_connection->engineConnection()), code);
    } catch (const engine::EngineError& e) {
        ShowInfoMessage(OperationErrorText(e));
        return;
    }
    // Only levels 2, 3 and 4 go on to a ledger book; for other codes the double click does nothing
    // and shows no message.
    if (level < 2 || level > 4)
        return;
    // Each level has its own right: a level 3 code needs FR_Moein, even if the user holds FR_Koll.
    const bool allowed = level == 2   ? CurrentAccess.FR_Koll
                         : level == 3 ? CurrentAccess.FR_Moein
                                      : CurrentAccess.FR_Tafzil;
    if (!allowed) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The ledger is reached by operation name, which avoids a direct dependency on its form. The
    // name may therefore be unregistered, and that has to be tested before the call.
    if (!IsFormOperationRegistered(u"OpenLedgerBook"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    // The book's own default dates; an open book of that level is replaced.
    CallFormOperation(u"OpenLedgerBook"_s, {level, code, QString(), QString(), Sanad_Kind, true});
}

void TFRepTarazName::closeForm()
{
    // Inside an MDI area the parent is the sub-window, which is closed as a whole. With another
    // parent or none the cast gives null, and the form closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace finreports
