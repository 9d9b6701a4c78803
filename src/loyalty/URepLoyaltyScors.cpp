/*
 * Builds two loyalty reports: members with their points earned and spent, and past draws with
 * their participants. Both work as master and detail: filling the upper list moves its focus, and
 * the row-change signal makes the lower lists query again for the focused id. The member report
 * keeps its loaded rows in memory, so typing in a search box refilters them without a new member
 * query, while F5 reads them again. The draw report queries by date range and checks both dates
 * first. Double-clicking a document number in the ledgers opens that document, and printing reads
 * the members afresh.
 */
#include "URepLoyaltyScors.h"

#include "FilteredList.h"
#include "LoyaltyCommon.h"

#include "core/report/TemplatePrint.h"
#include "core/ui/CounterSaleViewer.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InvoiceEditorOpening.h"
#include "core/ui/ReadOnlyList.h"
#include "server/loyalty/LoyaltyServer.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace loyalty
{

namespace
{

// A null document number becomes "0", the same text a stored 0 gives. OpenEarned and OpenSpent
// compare the cell with "0" to know there is no document to open, so a change of this text must be
// made there too.
QString numberOrZero(const QVariant& v)
{
    return v.isNull() ? u"0"_s : QString::number(v.toLongLong());
}

} // namespace

TFRepLoyaltyScors::TFRepLoyaltyScors(QWidget* owner) : QWidget(owner)
{
    setObjectName(u"FRepLoyaltyScors"_s);
    // Esc closes the report wherever the focus is (a grid or a box would keep the key for itself).
    addFormShortcut(this, Qt::Key_Escape, [this] { closeFormWindow(this); });
    setWindowTitle(u"ليست امتياز مشتريان"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    Ed_Code = new QLineEdit(this);
    Ed_Card = new QLineEdit(this);
    Ed_Name = new QLineEdit(this);
    search->addWidget(new QLabel(u"کد مشتري :"_s, this));
    search->addWidget(Ed_Code);
    search->addWidget(new QLabel(u"شماره اشتراک :"_s, this));
    search->addWidget(Ed_Card);
    search->addWidget(new QLabel(u"نام مشترک :"_s, this));
    search->addWidget(Ed_Name);
    auto* refresh = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    auto* print = new QPushButton(u"چاپ گزارش  Ctrl+P"_s, this);
    auto* printOne = new QPushButton(u"چاپ گزارش شخص انتخاب شده"_s, this);
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshAll(); });
    connect(print, &QPushButton::clicked, this, [this] { Print(false); });
    connect(printOne, &QPushButton::clicked, this, [this] { Print(true); });
    search->addWidget(refresh);
    search->addWidget(print);
    search->addWidget(printOne);
    main->addLayout(search);
    Tabs = new QTabWidget(this);
    Members = new FilteredList(
        Tabs, {u"مانده امتياز"_s, u"آدرس"_s, u"موبايل"_s, u"تلفن"_s, u"نام"_s, u"ش.اشتراک"_s, u"کد شخص"_s},
        u"FRepLoyaltyScors"_s, u"cxGrid1"_s);
    Earned = new FilteredList(
        Tabs, {u"شرح"_s, u"امتياز"_s, u"روش امتياز دهي"_s, u"ش فاکتور"_s, u"ش.خرده فروشي"_s, u"تاريخ"_s},
        u"FRepLoyaltyScors"_s, u"cxGrid2"_s);
    Spent = new FilteredList(
        Tabs, {u"شرح"_s, u"امتياز"_s, u"روش"_s, u"تاريخ"_s, u"ش.وجه"_s, u"ش.خرده فروشي"_s, u"ش فاکتور"_s},
        u"FRepLoyaltyScors"_s, u"cxGrid3"_s);
    // These columns are hidden, not left out: RefreshDetails still fills seven cells a row, and
    // OpenSpent tells the document type from the column index. Removing a heading would shift the
    // positions both depend on.
    for (int c : {SVajh, SNuRe, SNuFo})
        Spent->setColumnHidden(c, true);
    Tabs->addTab(Members, u"ليست اعضا"_s);
    Tabs->addTab(Earned, u"امتيازات کسب شده"_s);
    Tabs->addTab(Spent, u"امتيازات کسر شده"_s);
    main->addWidget(Tabs);
    for (QLineEdit* box : {Ed_Code, Ed_Card, Ed_Name}) {
        connect(box, &QLineEdit::textChanged, this, [this] { applyFilters(); });
        box->installEventFilter(this);
    }
    // The ledgers have no refresh of their own; they are reloaded through this signal, so it must
    // be connected before the first RefreshAll below.
    connect(Members, &FilteredList::currentRowChanged, this, [this] { RefreshDetails(); });
    connect(Earned, &FilteredList::cellDoubleClicked, this, &TFRepLoyaltyScors::OpenEarned);
    connect(Spent, &FilteredList::cellDoubleClicked, this, &TFRepLoyaltyScors::OpenSpent);
    // Comes last because it fills the lists and reads the search boxes, all of which must exist by
    // then.
    RefreshAll();
}

// Reloads the members into two parallel vectors, display cells and ids, where index r means the
// same member in both. Clear, append and skip entries in both together.
void TFRepLoyaltyScors::RefreshAll()
{
    m_members.clear();
    m_memberIds.clear();
    for (const engine::Row& r :
         MemberRows(u"Guy_Code, LoyaltyScore, Addr, mobile, Tel, G_Name, G_RFIDCode"_s).rows) {
        // The cells follow the grid headings, not the query: the score r[1] goes to column 0 and
        // the code r[0] to column 6. applyFilters addresses columns 4, 5 and 6 by number, so a new
        // order here must be carried over there.
        m_members.append({r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(), r[5].toString(),
                          r[6].toString(), r[0].toString().trimmed()});
        // The id is the trimmed code. Print trims the codes it reads before comparing them with
        // this id, so padded codes still match.
        m_memberIds.append(r[0].toString().trimmed());
    }
    applyFilters(); // the details follow the focused member
}

// Rebuilds the visible list from the rows in memory. A member must match all three boxes; an empty
// or blank box matches everyone. The match is a substring without regard to case: "12" in the code
// box keeps 12, 312 and 4125 but not 102.
void TFRepLoyaltyScors::applyFilters()
{
    const auto has = [](const QStringList& row, int column, const QLineEdit* box) {
        const QString t = box->text().trimmed();
        return t.isEmpty() || row.value(column).contains(t, Qt::CaseInsensitive);
    };
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (int r = 0; r < m_members.size(); ++r)
        if (has(m_members[r], 6, Ed_Code) && has(m_members[r], 5, Ed_Card) && has(m_members[r], 4, Ed_Name)) {
            cells.append(m_members[r]);
            ids.append(m_memberIds[r]);
        }
    // The ids are filtered along with the cells, so the focused id belongs to the row on screen
    // and not to the row's place in m_members.
    Members->fill(cells, ids);
}

// Loads both ledgers for the focused member. With no member focused, for example when a search
// matches nobody, both vectors stay empty and the fills below clear the old member's rows.
void TFRepLoyaltyScors::RefreshDetails()
{
    const QVariant guy = Members->focusedId();
    QVector<QStringList> earned, spent;
    QVector<QVariant> earnedIds, spentIds;
    if (guy.isValid()) {
        for (const engine::Row& r : server::loyalty::ledgerEarned(year(), guy.toString()).rows) {
            earned.append({r[1].toString(), r[2].toString(), r[3].toString(), numberOrZero(r[4]),
                           numberOrZero(r[5]), SolarOf(r[6])});
            earnedIds.append(r[0]);
        }
        for (const engine::Row& r : server::loyalty::ledgerSpent(year(), guy.toString()).rows) {
            spent.append({r[1].toString(), r[2].toString(), r[3].toString(), SolarOf(r[4]),
                          numberOrZero(r[5]), numberOrZero(r[6]), numberOrZero(r[7])});
            spentIds.append(r[0]);
        }
    }
    Earned->fill(earned, earnedIds);
    Spent->fill(spent, spentIds);
}

namespace
{

void openSale(const QString& number)
{
    InvoiceEditorRequest request;
    request.kind = InvoiceEditorKind::Sale;
    request.number = number;
    request.rule = OpenEditorRule::Replace;
    OpenInvoiceEditor(request);
}

// The view right is checked before the editor is called; without it the user gets a message and
// nothing opens.
void openReceipt(const QString& number)
{
    if (!CurrentAccess.F_ResidVajh_D.contains(TypeAmaliat::FA_View)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The cast makes the last argument a QVariant holding a QObject pointer; a bare nullptr would
    // give it a different type.
    CallFormOperation(u"OpenMoneyVoucherEditor"_s,
                      {0, number, true, QVariant::fromValue(static_cast<QObject*>(nullptr))});
}

} // namespace

// The clicked column decides which document opens, and the cell's own text is its number. Columns
// other than the two tested do nothing.
void TFRepLoyaltyScors::OpenEarned(int row, int column)
{
    const QString number = Earned->text(row, column);
    if (number == u"0"_s)
        return;
    if (column == ENuFo)
        openSale(number);
    else if (column == ENuTillery)
        ShowCounterSaleInvoice(number.toLongLong(), this);
}

void TFRepLoyaltyScors::OpenSpent(int row, int column)
{
    const QString number = Spent->text(row, column);
    if (number == u"0"_s)
        return;
    if (column == SNuFo)
        openSale(number);
    else if (column == SVajh)
        openReceipt(number);
    else if (column == SNuRe)
        ShowCounterSaleInvoice(number.toLongLong(), this);
}

void TFRepLoyaltyScors::Print(bool oneMember)
{
    if (m_members.isEmpty()) { // the print lists every member, whatever the searches show
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    const QString guy = oneMember ? Members->focusedId().toString() : QString();
    report::TemplatePrintJob job;
    job.baseReport = u"list_loyality"_s;
    // A fresh query with its own column order, so rows changed since the last F5 print with their
    // current values. The code is again column 0, which the removal below relies on.
    engine::ResultSet rows = MemberRows(u"Guy_Code, G_Name, G_RFIDCode, mobile, LoyaltyScore"_s);
    // For one member the full set is read and the other codes are removed. A full print leaves guy
    // empty, which skips this step and passes an empty GCode to the template.
    if (!guy.isEmpty())
        rows.rows.erase(
            std::remove_if(rows.rows.begin(), rows.rows.end(),
                           [&](const engine::Row& r) { return r[0].toString().trimmed() != guy; }),
            rows.rows.end());
    job.dataSets.append({u"list_loyality"_s, rows, {}});
    job.variables.insert(u"GCode"_s, guy);
    report::PrintWithTemplate(job);
}

// Watches the three search boxes. For any other watched object that is not a line edit the cast
// gives null, which equals none of the boxes.
bool TFRepLoyaltyScors::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::KeyPress && (box == Ed_Code || box == Ed_Card || box == Ed_Name)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter brings the member tab forward, then still goes on to the search-box helper, which
        // may consume the key.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            Tabs->setCurrentWidget(Members);
        if (gridkit::takeSearchBoxKey(key, box, Members->view()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFRepLoyaltyScors::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5)
        RefreshAll();
    else if (event->key() == Qt::Key_P && event->modifiers() & Qt::ControlModifier)
        Print(false);
    else if (event->key() == Qt::Key_Escape)
        closeFormWindow(this);
    else
        QWidget::keyPressEvent(event);
}

// ---- the list of draws ----

TFRep_Lottery::TFRep_Lottery(QWidget* owner) : QWidget(owner)
{
    setObjectName(u"FRep_Lottery"_s);
    // Esc closes the report wherever the focus is (a grid or a box would keep the key for itself).
    addFormShortcut(this, Qt::Key_Escape, [this] { closeFormWindow(this); });
    setWindowTitle(u"لیست قرعه کشی های انجام شده"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    Ed_AzDate = new ShareDateEdit(this);
    Ed_TaDate = new ShareDateEdit(this);
    for (ShareDateEdit* box : {Ed_AzDate, Ed_TaDate})
        box->startAtCentury(5, 8);
    range->addWidget(new QLabel(u"محدوده تاريخ قرعه کشی "_s, this));
    range->addWidget(Ed_AzDate);
    range->addWidget(Ed_TaDate);
    auto* refresh = new QPushButton(u"محاسبه مقادیر   F5"_s, this);
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    range->addWidget(refresh);
    range->addStretch();
    main->addLayout(range);
    Draws = new FilteredList(this,
                             {u"شماره"_s, u"تاريخ"_s, u"زمان"_s, u"تعداد برنده"_s, u"حداقل امتیاز"_s,
                              u"حداکثر امتیاز"_s, u"تعداد امتیاز یک شانس"_s},
                             u"FRep_Lottery"_s, u"cxGrid1"_s);
    Participants = new FilteredList(
        this,
        {u"برنده ؟"_s, u"تعداد شانس "_s, u"مانده امتياز"_s, u"موبايل"_s, u"نام"_s, u"کد کارت"_s, u"کد شخص"_s},
        u"FRep_Lottery"_s, u"cxGrid2"_s);
    main->addWidget(Draws);
    main->addWidget(Participants);
    // Nothing is queried while the form is built: both lists stay empty until the button, F5, or
    // Enter in the end date runs Refresh.
    connect(Draws, &FilteredList::currentRowChanged, this, [this] { RefreshParticipants(); });
}

// Returns false after a message when a date is invalid, leaving the lists as they were. Both
// checks come before the conversion, so the query never gets bounds made from a rejected date.
bool TFRep_Lottery::Refresh()
{
    if (!IsValidSolarDate(Ed_AzDate->dateText())) {
        ShowInfoAndFocus(u"تاریخ شروع را درست وارد کنید"_s, Ed_AzDate);
        return false;
    }
    if (!IsValidSolarDate(Ed_TaDate->dateText())) {
        ShowInfoAndFocus(u"تاریخ پایان را درست وارد کنید"_s, Ed_TaDate);
        return false;
    }
    // The bounds run from the first second of the start day to the last second of the end day, so
    // the same date in both boxes covers that whole day. A start after the end matches no draw and
    // empties the list.
    const QString from = SolarStrToDate(Ed_AzDate->dateText()).date().toString(u"yyyy-MM-dd 00:00:00"_s);
    const QString to = SolarStrToDate(Ed_TaDate->dateText()).date().toString(u"yyyy-MM-dd 23:59:59"_s);
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (const engine::Row& r :
         year()
             .query(uR"sql(SELECT L_ID, L_Date, L_Time, L_NuOfWiner, L_MinPoint, L_MaxPoint,
                                                  L_QtyChance FROM H_Lottery WHERE L_Date >= :A AND L_Date <= :T
                                                  ORDER BY L_ID)sql"_s,
                    {{u"A"_s, from}, {u"T"_s, to}})
             .rows) {
        cells.append({r[0].toString(), SolarOf(r[1]), r[2].toString(), r[3].toString(), r[4].toString(),
                      r[5].toString(), r[6].toString()});
        ids.append(r[0]);
    }
    Draws->fill(cells, ids); // the participants follow the focused draw
    return true;
}

// With no focused draw the result set stays empty and the list is cleared. The chances and the
// winner mark come from the draw's own rows, but score, mobile and name are read from Guys as they
// are now. The inner join leaves out a participant whose code has no row in Guys.
void TFRep_Lottery::RefreshParticipants()
{
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    const QVariant draw = Draws->focusedId();
    engine::ResultSet rows;
    if (draw.isValid())
        rows = year().query(uR"sql(
            SELECT D.G_Code, D.G_IsWinner, D.G_NuChanse, G.LoyaltyScore, G.mobile, G.G_Name, G.G_RFIDCode
            FROM D_Lottery D JOIN Guys G ON G.Guy_Code = D.G_Code WHERE D.L_HID = :H
            ORDER BY D.G_IsWinner, D.G_Code)sql"_s,
                            {{u"H"_s, draw}});
    for (const engine::Row& r : rows.rows) {
        cells.append({r[1].toInt() == 1 ? u"✔"_s : QString(), r[2].toString(), r[3].toString(),
                      r[4].toString(), r[5].toString(), r[6].toString(), r[0].toString()});
        ids.append(r[0]);
    }
    Participants->fill(cells, ids);
    // Painting follows the fill because the rows must exist first. The index i counts query rows,
    // so it holds as long as the cells were appended in the same order, one for each row.
    for (int i = 0; i < rows.rowCount(); ++i)
        if (rows.rows[i][1].toInt() == 1)
            Participants->paintRow(i, QColor(98, 166, 30), QColor(0, 45, 45));
}

// Enter refreshes only while the end date has the focus; elsewhere it goes to the base class like
// any other unhandled key.
void TFRep_Lottery::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 ||
        ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Ed_TaDate->hasFocus()))
        Refresh();
    else if (event->key() == Qt::Key_Escape)
        closeFormWindow(this);
    else
        QWidget::keyPressEvent(event);
}

} // namespace loyalty
