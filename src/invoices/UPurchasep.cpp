/*
 * Finds the single date at which a set of dated amounts could be settled as one sum, and shows it
 * with the number of days and the total. The rows live in the in-memory table RepRas, which both
 * grids mirror: a change goes to the table, reload refills the grids, and Purchasep renumbers the
 * rows and computes the result for the current page. The cheque page lets the user enter rows,
 * while the goods page shows rows handed over by a caller. A newly built form drops and recreates
 * RepRas, so two forms open at once would share and destroy each other's rows. The functions at
 * the end open either page for other forms, filling it first and then running it modally.
 */
#include "UPurchasep.h"

#include "base/SolarDate.h"
#include "core/data/MemoryConnection.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InvoiceEditorOperations.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Connection.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Doubles as the starting text of the date entry and as the empty result; isPlaceholderDate has to
// recognise it, so the two must be changed together.
const QString kEmptyDate = u"1400/00/00"_s;
const QString kBaseMissing = u"تاريخ مبدا راس گيري را وارد کنيد؟"_s;
const QString kNotADate = u"يک تاريخ منطقي وارد کنيد؟"_s;

// Tells a date not yet entered from one entered wrongly; the checks use it first, so the user gets
// the fitting message.
bool isPlaceholderDate(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"1400/00/00"_s || t == u"0000/00/00"_s;
}

engine::Connection& memory()
{
    return memoryConnection().engineConnection();
}

QLineEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // The mask fixes digits and slashes only. A text such as 1403/13/40 still fits it, so the date
    // has to be validated separately.
    box->setInputMask(u"9999/99/99"_s);
    // The form runs right to left; without this the parts of a date could be laid out in the wrong
    // order.
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

QLineEdit* resultBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// The goods grid gets a fourth column for the name; reload recognises it by the column count.
QTableWidget* rowsGrid(QWidget* parent, const QString& name, bool withName)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    QStringList heads{u"رج"_s, u"تاريخ "_s, u"مبلغ "_s};
    if (withName)
        heads << u"نام کالا"_s;
    g->setColumnCount(int(heads.size()));
    g->setHorizontalHeaderLabels(heads);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // reload writes the cells row by row in RID order; with sorting on, a row could move while it
    // is being filled.
    g->setSortingEnabled(false);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QLabel* methodText(QWidget* parent)
{
    auto* l = new QLabel(u"روش راس گيري\n"_s +
                             u"سيستم فاصله تاريخي هر چک را با تاريخ مبدا راس گيري محاسبه و در "_s +
                             u"مبلغ چک ضرب مي کند ، سپس مجموع اين حاصلضرب را بر مجموع مبلغ "_s +
                             u"چکها تقسيم مي کند و نتيجه راس گيري را در قسمت پايين نمايش مي دهد."_s +
                             u"\n"_s + u"لازم به ذکر است که تاريخ مبدا راس گيري را مي توان تغيير داد."_s,
                         parent);
    l->setWordWrap(true);
    return l;
}

// The result sentence: count, amount, days and date boxes of one page.
QWidget* resultGroup(QWidget* parent, QLineEdit* count, QLineEdit* amount, QLineEdit* days, QLineEdit* date)
{
    // The four boxes were created with the page as parent; adding them to this layout moves them
    // under the new widget, which then owns them.
    auto* box = new QWidget(parent);
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(u"نتيجه راس گيري : "_s, box), 0, 0, 1, 4);
    g->addWidget(count, 1, 0);
    g->addWidget(new QLabel(u"فقره آيتم مندرج در سمت راست معادل است با"_s, box), 1, 1);
    g->addWidget(new QLabel(u"يک فقره آيتم:"_s, box), 1, 2);
    g->addWidget(days, 1, 3);
    g->addWidget(new QLabel(u"روزه و به مبلغ:"_s, box), 2, 0);
    g->addWidget(amount, 2, 1);
    g->addWidget(new QLabel(u"به تاريخ:"_s, box), 2, 2);
    g->addWidget(date, 2, 3);
    g->addWidget(new QLabel(u"يعني مي توان کليه آيتم هاي مندرج در ستون مقابل را با اين آيتم عوض کرد."_s, box),
                 3, 0, 1, 4);
    return box;
}

} // namespace

// Blank text counts as zero, and text that is no amount gives an empty optional, so callers can
// tell the two apart. Check_Koly refuses both, while the methods that write rows take an
// unreadable amount as zero.
std::optional<Currency> PurchasepAmountOf(const QString& text)
{
    return Currency::parse(text.trimmed().isEmpty() ? u"0"_s : text);
}

// The pages are built first because they create the widgets connected below, and the grids must
// exist before CreateRepRas, which ends by reloading them.
TFPurchasep::TFPurchasep(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FPurchasep"_s);
    setWindowTitle(u"راس گيري"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    PageControl = new QStackedWidget(this);
    Tb_Cheqe = buildCheqePage();
    Tb_Kala = buildKalaPage();
    PageControl->addWidget(Tb_Cheqe);
    PageControl->addWidget(Tb_Kala);
    top->addWidget(PageControl);
    top->addWidget(methodText(this));

    // These fields get the Enter key handling of eventFilter; the three date boxes among them also
    // get its partial selection on focus.
    for (QLineEdit* box : {M_M_RAS, M_DATE, T_MABLAGH, M_Kala_Ras})
        box->installEventFilter(this);
    connect(dxB_CREATE, &QPushButton::clicked, this, [this] { CreateClick(); });
    connect(dxB_MOD, &QPushButton::clicked, this, [this] { ModClick(); });
    connect(dxB_DEL, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(dxButton4, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { ComputeClick(); });
    connect(dxButton7, &QPushButton::clicked, this, [this] { ComputeClick(); });
    connect(dxButton2, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(dxButton9, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(dxButton5, &QPushButton::clicked, this, &QDialog::reject);
    connect(dxButton8, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridCheqe, &QTableWidget::cellDoubleClicked, this, [this] { RowDoubleClicked(); });
    connect(GridKala, &QTableWidget::cellDoubleClicked, this, [this] { RowDoubleClicked(); });
    // A changed base date counts as soon as the user leaves it.
    connect(M_M_RAS, &QLineEdit::editingFinished, this, [this] {
        // Only typing sets the modified flag, setText does not, so just passing through the field
        // computes nothing. The flag is cleared before computing, because an error message there
        // takes the focus and could fire the signal a second time.
        if (M_M_RAS->isModified()) {
            M_M_RAS->setModified(false);
            ComputeClick();
        }
    });

    CreateRepRas();
    const QString today = DateToSolarStr(QDate::currentDate());
    // Both base dates start at today, so the first computation has a valid base whichever page is
    // shown later.
    M_M_RAS->setText(today);
    M_Kala_Ras->setText(today);
    Purchasep();
}

// The pointer is cleared only if it still means this form, so that destroying one form does not
// hide another that has taken its place.
TFPurchasep::~TFPurchasep()
{
    if (FPurchasep == this)
        FPurchasep = nullptr;
}

QWidget* TFPurchasep::buildCheqePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"Tb_Cheqe"_s);
    auto* v = new QVBoxLayout(page);
    auto* fields = new QGridLayout;
    M_M_RAS = dateBox(page, u"M_M_RAS"_s);
    M_DATE = dateBox(page, u"M_DATE"_s);
    T_MABLAGH = new QLineEdit(page);
    T_MABLAGH->setObjectName(u"T_MABLAGH"_s);
    T_MABLAGH->setLayoutDirection(Qt::LeftToRight);
    fields->addWidget(new QLabel(u"تاريخ مبدا راس گيري:"_s, page), 0, 0);
    fields->addWidget(M_M_RAS, 0, 1);
    fields->addWidget(new QLabel(u"تاريخ :"_s, page), 1, 0);
    fields->addWidget(M_DATE, 1, 1);
    fields->addWidget(new QLabel(u"مبلغ :"_s, page), 1, 2);
    fields->addWidget(T_MABLAGH, 1, 3);
    v->addLayout(fields);
    auto* commands = new QHBoxLayout;
    dxB_CREATE = button(page, u"dxB_CREATE"_s, u"آيتم جديد"_s);
    dxB_MOD = button(page, u"dxB_MOD"_s, u"اصلاح آيتم"_s);
    dxB_DEL = button(page, u"dxB_DEL"_s, u"حذف آيتم"_s);
    for (QPushButton* b : {dxB_CREATE, dxB_MOD, dxB_DEL})
        commands->addWidget(b);
    v->addLayout(commands);
    GridCheqe = rowsGrid(page, u"GridCheqe"_s, false);
    v->addWidget(GridCheqe);
    L_TEDAD = resultBox(page, u"L_TEDAD"_s);
    L_MABLAGH = resultBox(page, u"L_MABLAGH"_s);
    L_T_ROZ = resultBox(page, u"L_T_ROZ"_s);
    M_DATE_RAS = resultBox(page, u"M_DATE_RAS"_s);
    v->addWidget(resultGroup(page, L_TEDAD, L_MABLAGH, L_T_ROZ, M_DATE_RAS));
    auto* bottom = new QHBoxLayout;
    dxButton1 = button(page, u"dxButton1"_s, u"راس گيري"_s);
    dxButton2 = button(page, u"dxButton2"_s, u"چاپ راس گيري"_s);
    dxButton5 = button(page, u"dxButton5"_s, u"بازگشت"_s);
    for (QPushButton* b : {dxButton1, dxButton2, dxButton5})
        bottom->addWidget(b);
    v->addLayout(bottom);
    return page;
}

// This page has no entry fields: its rows come from the caller and can only be deleted. Cx_Naghd
// and Cx_Oder are filled by runKalaPage and take no part in the computation.
QWidget* TFPurchasep::buildKalaPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"Tb_Kala"_s);
    auto* v = new QVBoxLayout(page);
    auto* fields = new QGridLayout;
    M_Kala_Ras = dateBox(page, u"M_Kala_Ras"_s);
    Cx_Naghd = resultBox(page, u"Cx_Naghd"_s);
    Cx_Oder = resultBox(page, u"Cx_Oder"_s);
    fields->addWidget(new QLabel(u"تاريخ مبدا راس گيري:"_s, page), 0, 0);
    fields->addWidget(M_Kala_Ras, 0, 1);
    fields->addWidget(new QLabel(u"مجموع کالاهای نقدی :"_s, page), 1, 0);
    fields->addWidget(Cx_Naghd, 1, 1);
    fields->addWidget(new QLabel(u"مجموع کالاهای غیر نقدی :"_s, page), 1, 2);
    fields->addWidget(Cx_Oder, 1, 3);
    v->addLayout(fields);
    GridKala = rowsGrid(page, u"GridKala"_s, true);
    v->addWidget(GridKala);
    K_Tedad = resultBox(page, u"K_Tedad"_s);
    K_Mablagh = resultBox(page, u"K_Mablagh"_s);
    K_T_Roz = resultBox(page, u"K_T_Roz"_s);
    K_Date_Ras = resultBox(page, u"K_Date_Ras"_s);
    v->addWidget(resultGroup(page, K_Tedad, K_Mablagh, K_T_Roz, K_Date_Ras));
    auto* bottom = new QHBoxLayout;
    dxButton4 = button(page, u"dxButton4"_s, u"حذف آيتم"_s);
    dxButton7 = button(page, u"dxButton7"_s, u"راس گيري"_s);
    dxButton9 = button(page, u"dxButton9"_s, u"چاپ راس گيري"_s);
    dxButton8 = button(page, u"dxButton8"_s, u"بازگشت"_s);
    for (QPushButton* b : {dxButton4, dxButton7, dxButton9, dxButton8})
        bottom->addWidget(b);
    v->addLayout(bottom);
    return page;
}

QString TFPurchasep::Page() const
{
    return m_page == Pages::Kala ? u"Tb_Kala"_s : u"Tb_Cheqe"_s;
}

// Case is ignored, and a name other than Tb_Kala selects the cheque page. m_page decides which
// date box, grid and result boxes the other methods use, so it must be set before computing or
// showing.
void TFPurchasep::SetPage(const QString& page)
{
    m_page = page.compare(u"Tb_Kala"_s, Qt::CaseInsensitive) == 0 ? Pages::Kala : Pages::Cheqe;
    PageControl->setCurrentWidget(m_page == Pages::Kala ? Tb_Kala : Tb_Cheqe);
}

QLineEdit* TFPurchasep::baseDate() const
{
    return m_page == Pages::Kala ? M_Kala_Ras : M_M_RAS;
}

QTableWidget* TFPurchasep::grid() const
{
    return m_page == Pages::Kala ? GridKala : GridCheqe;
}

void TFPurchasep::CreateRepRas()
{
    // Amounts are kept as ten-thousandths, exact like every amount of the program.
    memory().exec(u"DROP TABLE IF EXISTS RepRas"_s);
    memory().exec(uR"sql(
        CREATE TABLE RepRas (
            RID INTEGER PRIMARY KEY AUTOINCREMENT,
            Radif INTEGER,
            Date_CH VARCHAR(10),
            Price_CH BIGINT,
            Name VARCHAR(120)))sql"_s);
    reload();
}

// Radif stays empty until Check_Radif numbers the rows. The name is cut to the 120 characters its
// column is declared with.
void TFPurchasep::AppendRow(const QString& date, Currency price, const QString& name)
{
    memory().exec(uR"sql(INSERT INTO RepRas (Date_CH, Price_CH, Name) VALUES (:D, :P, :N))sql"_s,
                  {{u"D"_s, date.trimmed()}, {u"P"_s, price.raw()}, {u"N"_s, name.left(120)}});
    reload();
}

int TFPurchasep::RowCount() const
{
    return memory().scalar(u"SELECT COUNT(*) FROM RepRas"_s).toInt();
}

// Gives the rows the numbers 1 to n in the order they were entered. If RIDs 1, 2 and 3 exist and 2
// is deleted, RIDs 1 and 3 get the numbers 1 and 2; the RID itself never changes, so it stays the
// key.
void TFPurchasep::Check_Radif()
{
    const engine::ResultSet ids = memory().query(u"SELECT RID FROM RepRas ORDER BY RID"_s);
    for (int r = 0; r < int(ids.rows.size()); ++r)
        memory().exec(u"UPDATE RepRas SET Radif = :R WHERE RID = :Id"_s,
                      {{u"R"_s, r + 1}, {u"Id"_s, ids.value(r, u"RID"_s)}});
    reload();
}

// Reads the amounts back from their raw whole numbers, so no rounding enters between the table and
// the average.
QVector<DatedAmount> TFPurchasep::Rows() const
{
    QVector<DatedAmount> out;
    const engine::ResultSet rows = memory().query(u"SELECT Date_CH, Price_CH FROM RepRas ORDER BY RID"_s);
    for (int r = 0; r < int(rows.rows.size()); ++r)
        out.append({rows.value(r, u"Date_CH"_s).toString(),
                    Currency::fromRaw(rows.value(r, u"Price_CH"_s).toLongLong())});
    return out;
}

// Refills both grids from the table whichever page is visible, so that switching pages needs no
// further work. It has to follow each change to RepRas.
void TFPurchasep::reload()
{
    const engine::ResultSet rows =
        memory().query(u"SELECT RID, Radif, Date_CH, Price_CH, Name FROM RepRas ORDER BY RID"_s);
    for (QTableWidget* g : {GridCheqe, GridKala}) {
        // Read before the row count changes, because shrinking the grid can move or drop the
        // current cell.
        const int current = g->currentRow();
        g->setRowCount(int(rows.rows.size()));
        for (int r = 0; r < int(rows.rows.size()); ++r) {
            auto* radif = new QTableWidgetItem(rows.value(r, u"Radif"_s).toString());
            // currentRid takes the key from here, since the visible number changes when rows are
            // renumbered.
            radif->setData(Qt::UserRole, rows.value(r, u"RID"_s));
            g->setItem(r, 0, radif);
            g->setItem(r, 1, new QTableWidgetItem(rows.value(r, u"Date_CH"_s).toString()));
            g->setItem(r, 2,
                       new QTableWidgetItem(
                           Currency::fromRaw(rows.value(r, u"Price_CH"_s).toLongLong()).formatGrouped()));
            if (g->columnCount() > 3)
                g->setItem(r, 3, new QTableWidgetItem(rows.value(r, u"Name"_s).toString()));
        }
        // Keeps the selection near its old place: after the last of three rows is deleted, index 2
        // becomes 1. With no earlier selection, -1 becomes 0 and the first row is chosen.
        if (g->rowCount() > 0)
            g->setCurrentCell(std::clamp(current, 0, g->rowCount() - 1), 0);
    }
}

// Returns 0 for no row, which cannot clash with a real key because the table numbers its rows from
// 1.
qint64 TFPurchasep::currentRid() const
{
    const QTableWidget* g = grid();
    const int row = g->currentRow();
    if (row < 0 || row >= g->rowCount() || !g->item(row, 0))
        return 0;
    return g->item(row, 0)->data(Qt::UserRole).toLongLong();
}

void TFPurchasep::SelectRow(int row)
{
    if (row >= 0 && row < grid()->rowCount())
        grid()->setCurrentCell(row, 0);
}

// Does no checking of its own; CreateClick runs Check_Koly first, without which an unreadable
// amount would be stored as zero.
void TFPurchasep::Append_Purchasep()
{
    AppendRow(M_DATE->text(), PurchasepAmountOf(T_MABLAGH->text()).value_or(Currency()));
}

// Changes date and amount only; the name, the number and the place in the order stay. Without a
// current row it does nothing.
void TFPurchasep::Mod_Purchasep()
{
    const qint64 rid = currentRid();
    if (rid == 0)
        return;
    memory().exec(uR"sql(UPDATE RepRas SET Date_CH = :D, Price_CH = :P WHERE RID = :Id)sql"_s,
                  {{u"D"_s, M_DATE->text().trimmed()},
                   {u"P"_s, PurchasepAmountOf(T_MABLAGH->text()).value_or(Currency()).raw()},
                   {u"Id"_s, rid}});
    reload();
}

// Checks the base date as well as the new row, because the callers compute straight afterwards. It
// reads the cheque page's own boxes and not baseDate(), since only that page has entry fields.
bool TFPurchasep::Check_Koly()
{
    if (isPlaceholderDate(M_M_RAS->text())) {
        ShowInfoAndFocus(kBaseMissing, M_M_RAS);
        return false;
    }
    if (!IsValidSolarDate(M_M_RAS->text().trimmed())) {
        ShowInfoAndFocus(kNotADate, M_M_RAS);
        return false;
    }
    if (isPlaceholderDate(M_DATE->text())) {
        ShowInfoAndFocus(u"تاريخ چک را وارد کنيد؟"_s, M_DATE);
        return false;
    }
    if (!IsValidSolarDate(M_DATE->text().trimmed())) {
        ShowInfoAndFocus(kNotADate, M_DATE);
        return false;
    }
    const auto amount = PurchasepAmountOf(T_MABLAGH->text());
    // Zero is refused as well as negative and unreadable amounts, so the "0" that Purchasep puts
    // into the field must be replaced first.
    if (!amount || amount->isNegative() || amount->isZero()) {
        ShowInfoAndFocus(u"مبلغ اين چک را مشخص نماييد"_s, T_MABLAGH);
        return false;
    }
    return true;
}

// By the rule shown on the form, days from the base are weighted by amount: 100 due after 10 days
// and 300 due after 30 give (1000 + 9000) / 400 = 25 days. The base date is not checked here, so
// the click handlers check it where the user could have changed it.
void TFPurchasep::Purchasep()
{
    const QString base = baseDate()->text().trimmed();
    // Comes first so that the grids show consecutive numbers next to the new result, also after a
    // deletion.
    Check_Radif();
    const int count = RowCount();
    const DueDateAverage a = AverageDueDate(Rows(), base, kEmptyDate);
    const bool kala = m_page == Pages::Kala;
    QLineEdit* countBox = kala ? K_Tedad : L_TEDAD;
    QLineEdit* amountBox = kala ? K_Mablagh : L_MABLAGH;
    QLineEdit* daysBox = kala ? K_T_Roz : L_T_ROZ;
    QLineEdit* dateBoxOut = kala ? K_Date_Ras : M_DATE_RAS;
    if (a.any()) {
        countBox->setText(QLocale(QLocale::English).toString(count));
        amountBox->setText(a.total.formatGrouped());
        daysBox->setText(a.daysText);
        dateBoxOut->setText(a.date);
    } else {
        // No rows, or amounts that cancel out: the empty result.
        countBox->setText(u"0"_s);
        amountBox->setText(u"0"_s);
        daysBox->setText(u"0"_s);
        dateBoxOut->setText(kEmptyDate);
    }
    // A computation also clears the entry fields, including values loaded by a double click.
    // CreateClick and ModClick therefore have to store their row before they call this method.
    T_MABLAGH->setText(u"0"_s);
    M_DATE->setText(kEmptyDate);
}

// Checks just the base date of the current page, so a recomputation does not demand a filled entry
// row as Check_Koly does.
bool TFPurchasep::checkBaseDate()
{
    QLineEdit* base = baseDate();
    if (isPlaceholderDate(base->text())) {
        ShowInfoAndFocus(kBaseMissing, base);
        return false;
    }
    if (!IsValidSolarDate(base->text().trimmed())) {
        ShowInfoAndFocus(kNotADate, base);
        return false;
    }
    return true;
}

bool TFPurchasep::ComputeClick()
{
    if (!checkBaseDate())
        return false;
    Purchasep();
    return true;
}

void TFPurchasep::CreateClick()
{
    if (!Check_Koly())
        return;
    Append_Purchasep();
    Purchasep();
    M_DATE->setFocus();
}

// The values go to the row that is current at the time of the click. Usually a double click has
// loaded that row into the fields before.
void TFPurchasep::ModClick()
{
    if (!Check_Koly())
        return;
    Mod_Purchasep();
    Purchasep();
    M_DATE->setFocus();
}

void TFPurchasep::DeleteClick()
{
    const qint64 rid = currentRid();
    // With no row selected the question is skipped and only the focus moves.
    if (rid != 0 && AskMessage(u"مطمئن به حذف اين آيتم هستيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
        memory().exec(u"DELETE FROM RepRas WHERE RID = :Id"_s, {{u"Id"_s, rid}});
        reload();
        Purchasep();
    }
    // The goods page has no entry field to return to, so the focus goes back to its grid there.
    if (m_page == Pages::Kala)
        GridKala->setFocus();
    else
        M_DATE->setFocus();
}

// Copies the row into the entry fields for editing; the table changes only when ModClick stores
// them.
void TFPurchasep::RowDoubleClicked()
{
    const qint64 rid = currentRid();
    if (rid == 0)
        return;
    const engine::ResultSet row =
        memory().query(u"SELECT Date_CH, Price_CH FROM RepRas WHERE RID = :Id"_s, {{u"Id"_s, rid}});
    if (row.isEmpty())
        return;
    M_DATE->setText(row.value(0, u"Date_CH"_s).toString());
    // The grouped text is read back by PurchasepAmountOf when the row is stored, so the format
    // written here must stay one it can parse.
    T_MABLAGH->setText(Currency::fromRaw(row.value(0, u"Price_CH"_s).toLongLong()).formatGrouped());
    M_DATE->setFocus();
}

// Loads the page's template, binds the rows and fills in the result. Returns false when the
// template cannot be loaded, and the report must then not be shown.
bool TFPurchasep::PrepareReport(report::Report& rep, const QString& folder) const
{
    const bool kala = m_page == Pages::Kala;
    const QString path = QDir(folder).filePath(kala ? u"RasKala.fr3"_s : u"Ras.fr3"_s);
    rep.clear();
    try {
        rep.loadFromFile(path);
    } catch (const std::exception&) {
        return false;
    }
    rep.bindTable(u"RepRas"_s,
                  memory().query(u"SELECT RID, Radif, Date_CH, Price_CH, Name FROM RepRas ORDER BY RID"_s),
                  {u"Price_CH"_s});
    // The result is taken from the boxes and not computed again, so the print shows the figures
    // last displayed.
    rep.setObjectText(u"Item"_s, (kala ? K_Tedad : L_TEDAD)->text());
    rep.setObjectText(u"Day"_s, (kala ? K_T_Roz : L_T_ROZ)->text());
    rep.setObjectText(u"Price"_s, (kala ? K_Mablagh : L_MABLAGH)->text());
    rep.setObjectText(u"Date"_s, (kala ? K_Date_Ras : M_DATE_RAS)->text());
    rep.setObjectText(u"MDate"_s, baseDate()->text());
    return true;
}

void TFPurchasep::PrintClick()
{
    // Without the reports object there is no template folder, so the command ends quietly.
    if (!FDM1 || !FDM1->Reports)
        return;
    report::Report rep;
    if (!PrepareReport(rep, FDM1->Reports->ReportFolder))
        return;
    try {
        // The preview keeps its own copy of the pages; over this modal form it is modal itself.
        report::ReportPreview* preview = rep.showPreview();
        // Qt applies a changed modality only when a window is shown anew, so the preview is hidden
        // first. Left non-modal, it would be blocked by this modal form.
        preview->hide();
        preview->setWindowModality(Qt::ApplicationModal);
        preview->show();
    } catch (const std::exception& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
}

void TFPurchasep::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_P && (event->modifiers() & Qt::ControlModifier)) {
        PrintClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFPurchasep::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The selection waits until the focus event is over, since the box sets its own selection
    // while handling it. In 1403/05/12 it covers 03/05/12, so typing starts at the year's last two
    // digits. The box is the timer's context, so nothing runs if it is destroyed first.
    if (box && event->type() == QEvent::FocusIn && (box == M_M_RAS || box == M_Kala_Ras || box == M_DATE)) {
        // The part after the century digits, for a quick change of year, month and day.
        QTimer::singleShot(0, box, [box] { box->setSelection(2, 8); });
        return false;
    }
    if (!box || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter leads from the base date to the row's date, then to its amount, then to the add
    // button. Leaving the base date this way also fires its editingFinished, which recomputes
    // after a change.
    if (box == M_M_RAS)
        M_DATE->setFocus();
    else if (box == M_DATE)
        T_MABLAGH->setFocus();
    else if (box == T_MABLAGH)
        dxB_CREATE->setFocus();
    else if (box == M_Kala_Ras)
        ComputeClick();
    // Enter is swallowed, because the dialog would otherwise take it as a click on its default
    // button.
    return true;
}

void TFPurchasep::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Works for either page only if SetPage was called before the form is shown.
    baseDate()->setFocus();
}

namespace invoices
{

namespace
{

// The caller's steps: rows appended, the result computed when there are rows, then shown modally.
QVariant runCheqePage(const QVariantList& args)
{
    // The arguments are, in order: the owner object, the rows as maps, whether to compute at once,
    // and the base date. A missing one reads as an empty value, so shorter lists are accepted.
    auto* owner = qobject_cast<QWidget*>(args.value(0).value<QObject*>());
    TFPurchasep form(owner);
    FPurchasep = &form;
    form.SetPage(u"Tb_Cheqe"_s);
    const QString base = args.value(3).toString().trimmed();
    // An empty or invalid base date from the caller leaves today's date, set by the constructor,
    // in place.
    if (IsValidSolarDate(base))
        form.M_M_RAS->setText(base);
    for (const QVariant& v : args.value(1).toList()) {
        const QVariantMap row = v.toMap();
        const QVariant price = row.value(u"PRICE_CH"_s);
        // A price may arrive as a Currency or as something readable as text; an unreadable one is
        // entered as zero instead of dropping the row.
        const Currency amount = price.metaType() == QMetaType::fromType<Currency>()
                                    ? price.value<Currency>()
                                    : Currency::parse(price.toString()).value_or(Currency());
        form.AppendRow(row.value(u"DATE_CH"_s).toString(), amount);
    }
    // If this is skipped, the result boxes keep the empty result from the constructor until the
    // user computes.
    if (args.value(2).toBool() && form.RowCount() > 0)
        form.Purchasep();
    ModalRunner::exec(form);
    // The form lives on the stack, so the pointer must not outlast this call. If exec throws, the
    // destructor clears it instead.
    FPurchasep = nullptr;
    return true;
}

QVariant runKalaPage(const QVariantList& args)
{
    // The order differs from runCheqePage: rows first, then the two totals, then the owner. Each
    // row is a list of date, raw amount and name.
    auto* owner = qobject_cast<QWidget*>(args.value(3).value<QObject*>());
    TFPurchasep form(owner);
    FPurchasep = &form;
    form.SetPage(u"Tb_Kala"_s);
    for (const QVariant& v : args.value(0).toList()) {
        const QVariantList row = v.toList();
        // Amounts come as raw ten-thousandths, so 15000 stands for 1.5; a caller passing whole
        // units would be shown a value ten thousand times too small.
        form.AppendRow(row.value(0).toString(), Currency::fromRaw(row.value(1).toLongLong()),
                       row.value(2).toString());
    }
    form.Cx_Naghd->setText(Currency::fromRaw(args.value(1).toLongLong()).formatGrouped());
    form.Cx_Oder->setText(Currency::fromRaw(args.value(2).toLongLong()).formatGrouped());
    if (form.RowCount() > 0)
        form.Purchasep();
    ModalRunner::exec(form);
    FPurchasep = nullptr;
    return true;
}

} // namespace

// Must run before another form asks for these names. Both operations block until the user closes
// the form, while the class entry just creates one and leaves showing it to the caller.
void registerPurchasepForms()
{
    RegisterFormClass(u"TFPurchasep"_s, [](QWidget* owner) { return new TFPurchasep(owner); });
    // The form class and the operation share the name: the main window creates the form, the documents
    // call the operation with their rows.
    RegisterFormOperation(u"TFPurchasep"_s, runCheqePage);
    RegisterFormOperation(QLatin1String(kInvoiceDueDateAverageOperation), runKalaPage);
}

} // namespace invoices
