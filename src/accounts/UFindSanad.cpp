/*
 * Finds vouchers on five pages of one dialog: a general list with a date filter, empty vouchers to
 * delete, two lists of vouchers with Fiexd = 0, and the unbalanced ones. The constructor builds
 * the pages in one loop, and a page's index also selects its query, grid, search box and footer.
 * FormShow reads only the active page, so the page has to be set before ShowModal. Grid row r
 * shows row r of the page's query; rowChanged moves the query along with the grid, and
 * SelectedMNum reads the choice from that record. m_filling is raised while code sets ticks, so
 * that itemChanged acts on the user's own clicks.
 */
#include "UFindSanad.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/YearVouchers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <span>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Decides how fillGrid writes a cell: Money is grouped, Flag shows a tick for the value 1 and
// nothing otherwise, and Text and Number are written as they come.
enum class Kind { Text, Money, Flag, Number };
struct Column {
    const char* caption;
    const char* field;
    Kind kind;
};

// The constructor hides A_Num by its position, the eighth here, so adding or moving a column means
// changing that index too.
const Column kFindAll[] = {{"تاريخ سند", "S_Date", Kind::Text},   {"مانده تراز", "Mandeh", Kind::Money},
                           {"تراز", "Balance", Kind::Flag},       {"قطعي", "Fiexd", Kind::Flag},
                           {"بستانکار", "T_BESTAN", Kind::Money}, {"بدهکار", "T_BEDEH", Kind::Money},
                           {"شماره سند", "M_Num", Kind::Number},  {"A_Num", "A_Num", Kind::Number}};
const Column kEmpty[] = {{"مانده", "Mandeh", Kind::Money},
                         {"تاريخ ايجاد", "Tarikh", Kind::Text},
                         {"شماره سند", "M_Num", Kind::Number}};
// Balance has to stay first: the unbalanced page hides column 0, where the flag would be blank in
// each row.
const Column kOpen[] = {{"تراز", "Balance", Kind::Flag},
                        {"تاريخ سند", "User_Date", Kind::Text},
                        {"بستانکار", "T_BESTAN", Kind::Money},
                        {"بدهکار", "T_BEDEH", Kind::Money},
                        {"نام حسابدار", "AccuntManName", Kind::Text},
                        {"شماره سند", "M_Num", Kind::Number}};

// In the order of the page indexes: the constructor names the pages from it, and
// setActivePageByName turns a position here into a page number.
const char* const kPageNames[5] = {"find_kol_sanad", "find_clear_sanad", "find_open_sanad",
                                   "find_NotBalanced_Sanad", "find_open_sanad2"};

std::span<const Column> columnsOf(int page)
{
    if (page == TFFindSanad::find_kol_sanad)
        return kFindAll;
    if (page == TFFindSanad::find_clear_sanad)
        return kEmpty;
    return kOpen;
}

// Pages 0 and 1 carry a tick column before the data columns.
int firstDataColumn(int page)
{
    // Serves both as a yes or no and as the offset of the first data column. The comparison holds
    // because the two pages with ticks come first.
    return page <= TFFindSanad::find_clear_sanad ? 1 : 0;
}

// Ends at FROM so that each page can append its own source and condition. User_FDate is renamed
// because the column table looks it up as User_Date.
const QString kOpenColumns = uR"sql(
        SELECT A_Num, M_Num, T_BEDEH, T_BESTAN, Balance, Note, User_FDate AS User_Date,
        AccuntManName FROM )sql"_s;

const QString kNoOpenVoucher = u"هيچ سند غير قطعي در سيستم وجود ندارد"_s;

} // namespace

TFFindSanad::TFFindSanad(TMSConnection* connection, QWidget* owner) : QDialog(owner), m_connection(connection)
{
    setObjectName(u"FFindSanad"_s);
    setWindowTitle(u"جستجوي سند حسابداري"_s);
    setLayoutDirection(Qt::RightToLeft);
    MSQuery1 = new TMSQuery(*connection, this);
    MSQuery2 = new TMSQuery(*connection, this);
    Ms_Find_Open = new TMSQuery(*connection, this);
    MsNotBalanced = new TMSQuery(*connection, this);
    MSSanad2 = new TMSQuery(*connection, this);

    auto* root = new QVBoxLayout(this);
    Notebook1 = new QStackedWidget(this);
    root->addWidget(Notebook1);
    // The order in which pages are added gives them their stack index, which must equal the index
    // used for the arrays.
    for (int page = 0; page < 5; ++page) {
        auto* w = new QWidget(Notebook1);
        w->setObjectName(QString::fromLatin1(kPageNames[page]));
        auto* layout = new QVBoxLayout(w);
        Notebook1->addWidget(w);
        if (page == find_open_sanad)
            layout->addWidget(Label6 = new QLabel(w));
        else if (page == find_NotBalanced_Sanad)
            layout->addWidget(Label9 = new QLabel(w));
        else if (page == find_open_sanad2)
            layout->addWidget(Label12 = new QLabel(w));
        SearchBox[page] = new QLineEdit(w);
        SearchBox[page]->setLayoutDirection(Qt::LeftToRight);
        layout->addWidget(SearchBox[page]);
        connect(SearchBox[page], &QLineEdit::textEdited, this, &TFFindSanad::SearchTextChanged);
        if (page == find_kol_sanad) {
            auto* period = new QHBoxLayout;
            period->addWidget(new QLabel(u"انتخاب ماه مورد نظر :"_s, w));
            cxComboBox1 = new QComboBox(w);
            for (const char* month : {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر", "آبان",
                                      "آذر", "دی", "بهمن", "اسفند"})
                cxComboBox1->addItem(QString::fromUtf8(month));
            cxComboBox1->setCurrentIndex(-1);
            // activated comes only from the user's choice, so setting no month above triggers
            // nothing. The box counts from 0 and the handler from 1: the first month arrives as 1.
            connect(cxComboBox1, &QComboBox::activated, this,
                    [this](int index) { cxComboBox1Change(index + 1); });
            period->addWidget(cxComboBox1);
            E_Azdate = new QLineEdit(u"1300/00/00"_s, w);
            E_TaDate = new QLineEdit(u"1300/00/00"_s, w);
            for (QLineEdit* box : {E_Azdate, E_TaDate}) {
                // The pattern checks the shape only and lets half-typed dates pass; SB_FilterClick
                // tests whether the date is a real one.
                box->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(u"\\d{0,4}/\\d{0,2}/\\d{0,2}"_s), box));
                box->setLayoutDirection(Qt::LeftToRight);
            }
            period->addWidget(E_Azdate);
            period->addWidget(E_TaDate);
            SB_Filter = new QPushButton(u"فيلتر"_s, w);
            SB_Filter->setToolTip(u"فيلتر گذاري = F6"_s);
            SB_Del = new QPushButton(u"حذف فيلتر"_s, w);
            SB_Del->setToolTip(u"حذف فيلتر = F5"_s);
            connect(SB_Filter, &QPushButton::clicked, this, &TFFindSanad::SB_FilterClick);
            connect(SB_Del, &QPushButton::clicked, this, &TFFindSanad::SB_DelClick);
            period->addWidget(SB_Filter);
            period->addWidget(SB_Del);
            layout->addLayout(period);
            chckSelectAll = new QCheckBox(u"(0)"_s, w);
            connect(chckSelectAll, &QCheckBox::clicked, this, &TFFindSanad::chckSelectAllClick);
            layout->addWidget(chckSelectAll);
        }

        const auto columns = columnsOf(page);
        const int first = firstDataColumn(page);
        auto* grid = new QTableWidget(0, first + int(columns.size()), w);
        Grid[page] = grid;
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        QStringList captions;
        // The tick column's caption goes in first, or the other headings would sit one column off.
        if (first)
            captions << (page == find_kol_sanad ? u"انتخاب"_s : u"انتخاب براي حذف"_s);
        for (const Column& c : columns)
            captions << QString::fromUtf8(c.caption);
        grid->setHorizontalHeaderLabels(captions);
        if (page == find_kol_sanad) {
            grid->setColumnHidden(0, true); // the multiple choice is shown by the opener
            // Hides A_Num: index 7 in kFindAll plus the tick column makes grid column 8.
            grid->setColumnHidden(first + 7, true);
        }
        if (page == find_NotBalanced_Sanad)
            grid->setColumnHidden(0, true);
        connect(grid, &QTableWidget::currentCellChanged, this,
                [this, page](int row) { rowChanged(page, row); });
        // Only a tick changed by the user gets past this test. Fills and programmatic ticks raise
        // m_filling, and other columns carry no check box.
        connect(grid, &QTableWidget::itemChanged, this, [this, page](QTableWidgetItem* item) {
            if (m_filling || item->column() != 0)
                return;
            if (page == find_kol_sanad)
                SetRowTicked(item->row(), item->checkState() == Qt::Checked);
            else if (page == find_clear_sanad)
                SetEmptyRowTicked(item->row(), item->checkState() == Qt::Checked);
        });
        // Double click does the same as the choose button; on the two pages without such a button
        // it does nothing.
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, page] {
            if (page == find_kol_sanad)
                BitBtn1Click();
            else if (page == find_open_sanad)
                dxButton2Click();
            else if (page == find_open_sanad2)
                dxButton5Click();
        });
        layout->addWidget(grid);
        Footer[page] = new QLabel(w);
        layout->addWidget(Footer[page]);
        // The empty-voucher page gets no note box, which is why rowChanged tests the pointer.
        if (page != find_clear_sanad) {
            NoteBox[page] = new QLabel(w);
            layout->addWidget(new QLabel(u"شرح سند :"_s, w));
            layout->addWidget(NoteBox[page]);
        }

        auto* buttons = new QHBoxLayout;
        if (page == find_kol_sanad || page == find_open_sanad || page == find_open_sanad2) {
            auto* choose = new QPushButton(u"انتخاب  Ctrl+S"_s, w);
            // Filled for the three pages that can return a voucher; keyPressEvent tests it before
            // moving the focus.
            m_choose[page] = choose;
            connect(choose, &QPushButton::clicked, this, [this, page] {
                if (page == find_kol_sanad)
                    BitBtn1Click();
                else if (page == find_open_sanad)
                    dxButton2Click();
                else
                    dxButton5Click();
            });
            buttons->addWidget(choose);
        }
        if (page == find_clear_sanad) {
            B_Select = new QPushButton(u"انتخاب همه اسناد جهت حذف "_s, w);
            BitBtn3 = new QPushButton(u"حذف انتخابها  F3"_s, w);
            connect(B_Select, &QPushButton::clicked, this, &TFFindSanad::B_SelectClick);
            connect(BitBtn3, &QPushButton::clicked, this, &TFFindSanad::BitBtn3Click);
            buttons->addWidget(B_Select);
            buttons->addWidget(BitBtn3);
        }
        auto* back = new QPushButton(u"بازگشت  Esc"_s, w);
        connect(back, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(back);
        layout->addLayout(buttons);
    }
    // Single choice is the starting mode; the opener turns on multiple choice with
    // setSelectColumnVisible(true).
    setSelectColumnVisible(false);
}

// Case does not matter. An unknown name returns false and leaves the active page unchanged.
bool TFFindSanad::setActivePageByName(const QString& name)
{
    for (int page = 0; page < 5; ++page)
        if (name.compare(QLatin1String(kPageNames[page]), Qt::CaseInsensitive) == 0) {
            Notebook1->setCurrentIndex(page);
            return true;
        }
    return false;
}

TFFindSanad::PageIndex TFFindSanad::activePage() const
{
    return PageIndex(Notebook1->currentIndex());
}

// The tick column doubles as the mode: BitBtn1Click collects ticked rows when it is visible and
// skips that step when it is hidden.
void TFFindSanad::setSelectColumnVisible(bool visible)
{
    Grid[find_kol_sanad]->setColumnHidden(0, !visible);
    chckSelectAll->setVisible(visible);
}

bool TFFindSanad::selectColumnVisible() const
{
    return !Grid[find_kol_sanad]->isColumnHidden(0);
}

int TFFindSanad::ShowModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

void TFFindSanad::FormShow()
{
    const int page = activePage();
    switch (page) {
    case find_kol_sanad:
        // BitBtn1Click appends to this text, so without clearing it a second showing would return
        // the earlier choice as well.
        find_kol_sanad_Selected.clear();
        SearchBox[page]->setFocus();
        setWindowTitle(u"جستجوي سند"_s);
        break;
    case find_clear_sanad:
        setWindowTitle(u"انتخاب سندهاي خالي جهت حذف"_s);
        break;
    case find_open_sanad:
    case find_open_sanad2:
        setWindowTitle(u"جستجوي سند غير قطعي"_s);
        break;
    case find_NotBalanced_Sanad:
        Label9->setText(u"ليست اسناد غير تراز"_s);
        setWindowTitle(u"جستجوي سند غير تراز"_s);
        break;
    }
    openPage(page);
    chckSelectAll->setVisible(selectColumnVisible());
}

TMSQuery* TFFindSanad::queryOf(int page) const
{
    // In page order, matching the stack index.
    TMSQuery* const queries[5] = {MSQuery1, MSQuery2, Ms_Find_Open, MsNotBalanced, MSSanad2};
    return queries[page];
}

void TFFindSanad::openPage(int page)
{
    TMSQuery* q = queryOf(page);
    q->close();
    q->clearParams();
    switch (page) {
    case find_kol_sanad:
        // openFindAll opens the query and fills the grid itself, hence the return instead of
        // falling to the end.
        openFindAll(false);
        return;
    case find_clear_sanad:
        q->setSqlText(server::accounts::emptyVouchersStatement());
        break;
    // The condition is built into the text here, so ViewSpecialSanad has to be set before the page
    // is opened.
    case find_open_sanad:
        // Opening and closing vouchers are listed only to users who may see them.
        q->setSqlText(
            kOpenColumns + u"HeadS H WHERE H.Fiexd = 0"_s +
            (ViewSpecialSanad
                 ? QString()
                 : u" AND NOT EXISTS (SELECT 1 FROM Special_Voucher SV WHERE SV.M_Num = H.M_Num)"_s) +
            u" ORDER BY H.M_Num DESC"_s);
        break;
    case find_NotBalanced_Sanad:
        q->setSqlText(kOpenColumns + u"HeadS WHERE Balance = 0 ORDER BY M_Num DESC"_s);
        break;
    case find_open_sanad2:
        q->setSqlText(kOpenColumns + u"HeadS2 WHERE Fiexd = 0 ORDER BY M_Num DESC"_s);
        break;
    }
    q->open();
    fillGrid(page);
}

// Reads the general list, narrowed to the dates in the two boxes when `filtered`. Mandeh is the
// distance between the sides whichever is larger: debit 500 and credit 300 give 200, and so does
// the reverse.
void TFFindSanad::openFindAll(bool filtered)
{
    TMSQuery* q = MSQuery1;
    q->close();
    q->clearParams();
    QString sql = uR"sql(
            SELECT A_Num, M_Num, Note, Balance, Fiexd, T_BESTAN, T_BEDEH, ABS(T_BESTAN - T_BEDEH) AS Mandeh,
            User_FDate AS S_Date, Locked_User FROM HeadS WHERE M_Num NOT IN (-1, -2))sql"_s;
    if (filtered) {
        // Solar date texts "yyyy/mm/dd" sort as the dates they are.
        sql += u" AND User_FDate BETWEEN :AzDate AND :TaDate"_s;
        q->setParam(u"AzDate"_s, E_Azdate->text());
        q->setParam(u"TaDate"_s, E_TaDate->text());
    }
    q->setSqlText(sql + u" ORDER BY M_Num DESC"_s);
    q->open();
    fillGrid(find_kol_sanad);
}

// Rebuilds the page's grid from its open query: ticks, cells, totals and the current row. Ticks do
// not survive a refill.
void TFFindSanad::fillGrid(int page)
{
    m_filling = true;
    QTableWidget* grid = Grid[page];
    const engine::ResultSet& rows = queryOf(page)->rows();
    const auto columns = columnsOf(page);
    const int first = firstDataColumn(page);
    // Going through zero rows drops the old items, so no earlier tick or text stays behind.
    grid->setRowCount(0);
    grid->setRowCount(rows.rowCount());
    qint64 debit = 0, credit = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (first) {
            auto* tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            tick->setCheckState(Qt::Unchecked);
            grid->setItem(r, 0, tick);
        }
        for (int c = 0; c < int(columns.size()); ++c) {
            const int index = rows.columnIndex(QString::fromLatin1(columns[c].field));
            // A field the statement does not return gives an empty value instead of an error.
            const QVariant v = index >= 0 ? rows.rows[r].value(index) : QVariant();
            QString text;
            switch (columns[c].kind) {
            case Kind::Money:
                text = Currency::fromRaw(v.toLongLong()).formatGrouped();
                break;
            case Kind::Flag:
                text = v.toInt() == 1 ? u"✓"_s : QString();
                break;
            default:
                text = v.toString();
            }
            grid->setItem(r, first + c, new QTableWidgetItem(text));
        }
        const int d = rows.columnIndex(u"T_BEDEH"_s);
        const int k = rows.columnIndex(u"T_BESTAN"_s);
        // The totals add raw amounts and are formatted once after the loop. A statement without
        // both columns leaves them at zero.
        if (d >= 0 && k >= 0) {
            debit += rows.rows[r].value(d).toLongLong();
            credit += rows.rows[r].value(k).toLongLong();
        }
    }
    Footer[page]->setText(page == find_clear_sanad ? QString()
                                                   : u"بدهکار: %1    بستانکار: %2"_s.arg(
                                                         Currency::fromRaw(debit).formatGrouped(),
                                                         Currency::fromRaw(credit).formatGrouped()));
    m_filling = false;
    // The new ticks are all off, so the select-all box and its count start again too.
    if (page == find_kol_sanad) {
        chckSelectAll->setChecked(false);
        chckSelectAll->setText(u"(0)"_s);
    }
    grid->setCurrentCell(rows.isEmpty() ? -1 : 0, first);
    // Called directly as well, because the signal comes only when the current cell changes. For an
    // empty result this blanks the note.
    rowChanged(page, rows.isEmpty() ? -1 : 0);
}

// Keeps the query on the record shown as current; the note and SelectedMNum both depend on it.
void TFFindSanad::rowChanged(int page, int row)
{
    TMSQuery* q = queryOf(page);
    if (row >= 0 && q->active())
        q->setRecNo(row + 1);
    if (NoteBox[page])
        NoteBox[page]->setText(q->active() && !q->isEmpty() ? q->fieldByName(u"Note"_s).asString()
                                                            : QString());
}

// Returns 0 when the active page's query is closed or empty.
int TFFindSanad::SelectedMNum() const
{
    const TMSQuery* q = queryOf(activePage());
    return q->active() && !q->isEmpty() ? q->fieldByName(u"M_Num"_s).asInteger() : 0;
}

// Jumps to the first match as the user types and stays put without one. Typing 12 can stop at 120
// on the empty-voucher page, while the other pages wait for exactly 12. Moving the current cell
// also moves the query, through rowChanged.
void TFFindSanad::SearchTextChanged(const QString& text)
{
    const int page = activePage();
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return;
    const engine::ResultSet& rows = queryOf(page)->rows();
    const int m = rows.columnIndex(u"M_Num"_s);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString number = rows.rows[r].value(m).toString();
        // The empty-voucher page matches the beginning of a number, the others the whole number.
        if (page == find_clear_sanad ? number.startsWith(typed) : number == typed) {
            Grid[page]->setCurrentCell(r, firstDataColumn(page));
            return;
        }
    }
}

// In multiple choice, writes each ticked voucher as M_Num, a comma, A_Num and a closing #, in grid
// order. Vouchers 15 and 12 with A_Num 351 and 340 give "15,351#12,340#". In single choice the
// text stays empty and the current record is left for SelectedMNum.
void TFFindSanad::BitBtn1Click()
{
    if (selectColumnVisible()) {
        const engine::ResultSet& rows = MSQuery1->rows();
        const int m = rows.columnIndex(u"M_Num"_s);
        const int a = rows.columnIndex(u"A_Num"_s);
        for (int r = 0; r < Grid[find_kol_sanad]->rowCount(); ++r)
            if (Grid[find_kol_sanad]->item(r, 0)->checkState() == Qt::Checked)
                find_kol_sanad_Selected +=
                    rows.rows[r].value(m).toString() + u',' + rows.rows[r].value(a).toString() + u'#';
    }
    accept();
}

// With nothing in the list the dialog stays open after the message, so an accepted result from
// here has a record behind it.
void TFFindSanad::dxButton2Click()
{
    if (Ms_Find_Open->isEmpty()) {
        ShowInfoMessage(kNoOpenVoucher);
        return;
    }
    accept();
}

void TFFindSanad::dxButton5Click()
{
    if (MSSanad2->isEmpty()) {
        ShowInfoMessage(kNoOpenVoucher);
        return;
    }
    accept();
}

// For the two pages with a tick column, where fillGrid has put an item in column 0 of each row.
int TFFindSanad::tickedCount(int page) const
{
    int ticked = 0;
    for (int r = 0; r < Grid[page]->rowCount(); ++r)
        ticked += Grid[page]->item(r, 0)->checkState() == Qt::Checked ? 1 : 0;
    return ticked;
}

void TFFindSanad::chckSelectAllClick(bool checked)
{
    // Without the flag each tick would come back through itemChanged into SetRowTicked, which
    // counts the whole grid: 1000 rows would be counted 1000 times. The label is set once below
    // from the row count.
    m_filling = true;
    for (int r = 0; r < Grid[find_kol_sanad]->rowCount(); ++r)
        Grid[find_kol_sanad]->item(r, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    // Needed when the handler is called from code instead of by a click; setChecked emits no
    // clicked, so it does not loop.
    chckSelectAll->setChecked(checked);
    chckSelectAll->setText(checked ? QString::number(Grid[find_kol_sanad]->rowCount()) : u"0"_s);
}

void TFFindSanad::SetRowTicked(int row, bool ticked)
{
    m_filling = true;
    Grid[find_kol_sanad]->item(row, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    // Counted again instead of adding one, so ticking a row that is already ticked keeps the
    // number right.
    chckSelectAll->setText(QString::number(tickedCount(find_kol_sanad)));
}

// The month is taken in the current solar year; the decoded month and day are not needed.
void TFFindSanad::cxComboBox1Change(int month)
{
    quint16 year = 0, m = 0, d = 0;
    DecodeSolarDate(QDateTime::currentDateTime(), year, m, d);
    setMonthPeriod(month, year);
}

// Writes the first and last day of the month into the date boxes without filtering; SB_FilterClick
// applies them. Month 7 of 1402 gives 1402/07/01 and 1402/07/30. A month outside 1 to 12 leaves
// the boxes alone.
void TFFindSanad::setMonthPeriod(int month, int solarYear)
{
    if (month < 1 || month > 12)
        return;
    // Solar months 1 to 6 have 31 days, 7 to 11 have 30, and month 12 has 30 in a leap year and 29
    // otherwise.
    const int last = month <= 6    ? 31
                     : month <= 11 ? 30
                                   : (CalIsLeapYear(CalendarKind::Solar, quint16(solarYear)) ? 30 : 29);
    // Zero padding keeps the texts in date order, which the filter's BETWEEN relies on.
    const QString prefix = u"%1/%2/"_s.arg(solarYear, 4, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'));
    E_Azdate->setText(prefix + u"01"_s);
    E_TaDate->setText(prefix + QString::number(last));
}

// If either date is invalid, the full list is shown instead of a partly filtered one.
void TFFindSanad::SB_FilterClick()
{
    if (!IsValidSolarDate(E_Azdate->text()) || !IsValidSolarDate(E_TaDate->text())) {
        SB_DelClick();
        return;
    }
    openFindAll(true);
}

// The date boxes keep their texts, so the same period can be applied again.
void TFFindSanad::SB_DelClick()
{
    openFindAll(false);
}

void TFFindSanad::SetEmptyRowTicked(int row, bool ticked)
{
    m_filling = true;
    Grid[find_clear_sanad]->item(row, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

void TFFindSanad::B_SelectClick()
{
    const bool tick = !SelectedAll;
    SelectedAll = tick;
    for (int r = 0; r < Grid[find_clear_sanad]->rowCount(); ++r)
        SetEmptyRowTicked(r, tick);
    // The caption names what the next press will do.
    B_Select->setText(tick ? u"عدم انتخاب همه اسناد جهت حذف "_s : u"انتخاب همه اسناد جهت حذف "_s);
}

// Deletes the ticked empty vouchers in a single server call after asking the user.
void TFFindSanad::BitBtn3Click()
{
    // The ticked numbers travel as a one-column table, the form in which the call takes its
    // EmptySanad parameter.
    engine::ResultSet chosen;
    chosen.columns = {u"M_Num"_s};
    const engine::ResultSet& rows = MSQuery2->rows();
    const int m = rows.columnIndex(u"M_Num"_s);
    for (int r = 0; r < Grid[find_clear_sanad]->rowCount(); ++r)
        if (Grid[find_clear_sanad]->item(r, 0)->checkState() == Qt::Checked)
            chosen.rows.append(QVariantList{rows.rows[r].value(m)});
    if (chosen.isEmpty()) {
        ShowInfoMessage(u"سندي براي حذف وجود ندارد!!"_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف سند هاي انتخابي هستيد ؟"_s, MsgWarning, MbYes | MbNo) != MrYes)
        return;
    // One call: either every chosen voucher goes or, when one changed meanwhile, none does.
    // A server error goes on to the application's handler, which logs and shows it.
    const CallOutcome outcome = RunServerCallWithLog({objectName(),
                                                      u"Del_EmptySanad;1"_s,
                                                      {{u"EmptySanad"_s, QVariant::fromValue(chosen)}},
                                                      {},
                                                      m_connection},
                                                     {});
    // Thrown before the page is read again, so after a server error the list and its ticks are
    // still there.
    if (outcome.failed())
        throw *outcome.error;
    // Read again whether the call deleted or refused: either way the list on screen is out of
    // date.
    openPage(find_clear_sanad);
    // A negative result means at least one chosen voucher was no longer empty and nothing was
    // deleted.
    if (outcome.returnValue() < 0) {
        ShowInfoMessage(u"برخي از اسناد انتخاب شده ديگر خالي نيستند و هيچ سندي حذف نشد\r\n"
                        "فهرست اسناد خالي دوباره خوانده شد ، لطفاً دوباره انتخاب نماييد"_s);
        return;
    }
    ShowInfoMessage(u"همگي اسناد انتخاب شده به درستي حذف شدند"_s);
}

// Gets the keys that the focused widget did not use. The returns keep handled keys away from
// QDialog, where Enter may press a default button.
void TFFindSanad::keyPressEvent(QKeyEvent* event)
{
    const int page = activePage();
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier)) {
        if (page == find_kol_sanad)
            BitBtn1Click();
        else if (page == find_open_sanad)
            dxButton2Click();
        else if (page == find_open_sanad2)
            dxButton5Click();
        // Ctrl+S ends here on the two pages without a choice as well, where it does nothing.
        return;
    }
    if (event->key() == Qt::Key_F3 && page == find_clear_sanad) {
        BitBtn3Click();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Down goes to the list on the general and the unbalanced page; on the other three it is
    // consumed without moving the focus.
    if (SearchBox[page]->hasFocus() && (enter || event->key() == Qt::Key_Down)) {
        // Enter in the search box of the first page goes to its choose button; elsewhere to the list.
        if (page == find_kol_sanad && enter)
            m_choose[page]->setFocus();
        else if (enter || page == find_kol_sanad || page == find_NotBalanced_Sanad)
            Grid[page]->setFocus();
        return;
    }
    // On find_open_sanad2 Enter in the list chooses at once. Where there is a choose button it
    // only moves the focus there, so a second key press confirms; on the remaining pages nothing
    // happens.
    if (enter && Grid[page]->hasFocus()) {
        if (page == find_open_sanad2)
            dxButton5Click();
        else if (m_choose[page])
            m_choose[page]->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}
