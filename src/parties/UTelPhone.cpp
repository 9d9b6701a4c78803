/*
 * Shows the phone book table as a ticked, searchable grid and lets the user add, change, delete,
 * print, mail and text its contacts. ReadList is the centre: it loads rows from the server under
 * the current group, filter and order, and edits run it again to show the stored state. Searching
 * happens in the proxy model over rows already loaded, so a row number in the grid differs from
 * one in Rows and must be mapped first. Ticks belong to the loaded rows, and BuildRecipients turns
 * them into the numbers and texts that SendSmsClick passes on. Row numbers hold only until the
 * next read; code that waits on a dialog carries the AutoID instead.
 */
#include "UTelPhone.h"

#include "UTelPhone_NE.h"

#include "base/ErrorLog.h"
#include "base/SmsPlaceholders.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PatternFilter.h"
#include "core/ui/PhoneBookFilter.h"
#include "core/ui/PickerRows.h"
#include "core/ui/SmsMessagePanel.h"
#include "core/ui/SmsServices.h"
#include "core/ui/StatusPanel.h"
#include "server/parties/PartyProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// Serves as object name, log name and the key under which the grid's layout is restored, so
// changing the text would detach a layout stored under the old one.
const QString kPhoneBookForm = u"FTelPhone"_s;
const QString kNoSmsRecipients = u"موردي براي ارسال پيامک وجود ندارد!!"_s;
const QString kMessageWrong = u"پيام وارد شده صحيح نمي باشد . "_s;

// One grid column: the caption is UTF-8 text, the field is the query column it reads, and shown
// decides whether the column starts visible.
struct PhoneColumn {
    const char* caption;
    const char* field;
    bool shown;
};
// The order here is the column order of the grid. Entry n sits in model column n + 1, because
// column 0 holds the ticks; code finds columns through columnOfField, so entries can move without
// changing it.
const PhoneColumn kColumns[] = {
    {"تاریخ تولد", "FbrDate", true},
    {"فاکس", "Fax", true},
    {"E_Mail", "Mail", true},
    {"تلفن دوم", "Tel_2", true},
    {"تلفن اول", "Tel_1", true},
    {"همراه", "Mobile", true},
    {"گروه شغلي", "Title", true},
    {"نام شرکت", "Company", true},
    {"نام", "Name", true},
    {"عنوان شغلي", "Job_Title", true},
    {"سايت", "Site", false},
    {"آدرس منزل", "Home_Add", true},
    {"آدرس شرکت", "Company_Add", true},
    {"تلفن شرکت", "Tel_Comany", false},
    {"تلفن منزل", "Tel_Home", false},
};

// Gives the model column of a field, ignoring case. FbrDate is the first entry and gives 1; Name
// is the ninth and gives 9. A field that is loaded but has no grid column, such as AutoID or Note,
// gives -1.
int columnOfField(const QString& field)
{
    int i = 1; // after the tick column
    for (const PhoneColumn& c : kColumns) {
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return i;
        ++i;
    }
    return -1;
}

// The web site only as an http or https address; the mail address without the characters that would
// add parts to the link.
QUrl webAddress(const QString& site)
{
    // Strict parsing rejects malformed text instead of repairing it. A bare host name without a
    // scheme also ends as an empty QUrl, which WebPageClick treats like a missing site.
    const QUrl url(site.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty() ? url : QUrl();
}

// Requires exactly one @ with text on both sides. A question mark would start the link's header
// part, & would add a header and % would begin an escape, so an address holding one of them fails,
// as does an empty string.
bool plainMailbox(const QString& address)
{
    static const QRegularExpression mailbox(u"^[^\\s?&%@]+@[^\\s?&%@]+$"_s);
    return mailbox.match(address).hasMatch();
}

// Blank or space-only text becomes a null that still carries the string type, so the parameter is
// sent as a missing text and not as an empty one.
QVariant phoneTextOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Pairs the refusal codes of the New_Tele procedure with the text shown to the user; NewClick
// hands this table to CallServer.
const Refusals<> kNewTeleRefusals{
    {{server::parties::TeleNameAndPhoneTaken, u"نام و تلفن وارد شده تکراری است"_s},
     {server::parties::TeleMobileTaken, u"موبایل وارد شده تکراری می باشد"_s}},
    {},
};

// Passed to CallServer as a callback by NewClick, so that a failed insert is worded with the
// general insert text as its base.
QString insertErrorText(const engine::EngineError& error)
{
    return ServerErrorText(DbInsertErrorText(), error);
}

} // namespace

TFTelPhone::TFTelPhone(QWidget* parent) : QWidget(parent)
{
    setObjectName(kPhoneBookForm);
    setWindowTitle(u"دفترچه تلفن"_s);
    // Closing the form also destroys it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    outer->addWidget(Pages);

    PageList = new QWidget(Pages);
    auto* v = new QVBoxLayout(PageList);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"مرتب سازي بر حسب : "_s, PageList));
    CoSort = new QComboBox(PageList);
    // Filled before the signal is connected further down, so these items do not start a read. The
    // item order must match the two arrays in SortChanged.
    CoSort->addItems({u"نام"_s, u"تلفن"_s, u"موبايل"_s});
    top->addWidget(CoSort);
    top->addWidget(new QLabel(u"نام مورد نظر را براي جستجو وارد کنيد :"_s, PageList));
    EdSearch = new QLineEdit(PageList);
    EdSearch->setObjectName(u"EdSearch"_s);
    top->addWidget(EdSearch, 1);
    top->addWidget(new QLabel(u"گروه شغلي :"_s, PageList));
    CoGroup = new QComboBox(PageList);
    CoGroup->setObjectName(u"CoGroup"_s);
    top->addWidget(CoGroup);
    auto* filter = new QPushButton(u"فيلتر"_s, PageList);
    auto* unfilter = new QPushButton(u"حذف"_s, PageList);
    top->addWidget(filter);
    top->addWidget(unfilter);
    v->addLayout(top);

    std::vector<gridkit::ListRows::Column> columns;
    // The tick column needs a key as well; without it each key would be attached to the column
    // before its own.
    QStringList keys{u"Tick"_s};
    for (const PhoneColumn& c : kColumns) {
        columns.push_back({QString::fromUtf8(c.caption), QString::fromLatin1(c.field)});
        keys << QString::fromLatin1(c.field);
    }
    Rows = new gridkit::ListRows(std::move(columns), u"انتخاب"_s, this);
    m_proxy = new gridkit::PatternFilter(this);
    m_proxy->setSourceModel(Rows);
    G_Tel = new QTableView(PageList);
    G_Tel->setObjectName(u"G_Tel"_s);
    G_Tel->setModel(m_proxy);
    G_Tel->setSelectionBehavior(QAbstractItemView::SelectRows);
    G_Tel->setSelectionMode(QAbstractItemView::SingleSelection);
    G_Tel->horizontalHeader()->setStretchLastSection(true);
    gridkit::setColumnKeys(*G_Tel, keys);
    // Shifted by one for the tick column: Site is entry 10, so column 11 is hidden. Hidden fields
    // stay loaded, and the edit dialog and the details page still read them.
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        G_Tel->setColumnHidden(i + 1, !kColumns[i].shown);
    gridkit::installGridMenu(*G_Tel, {kPhoneBookForm, u"G_Tel"_s, [] { return u"دفترچه تلفن"_s; }});
    v->addWidget(G_Tel, 1);

    auto* ticks = new QHBoxLayout;
    ChkAll = new QCheckBox(u"انتخاب همه"_s, PageList);
    LbTicked = new QLabel(u"(0)"_s, PageList);
    ticks->addWidget(ChkAll);
    ticks->addWidget(LbTicked);
    ticks->addStretch();
    v->addLayout(ticks);

    auto* bar = new QHBoxLayout;
    auto button = [this, bar](const QString& caption) {
        auto* b = new QPushButton(caption, PageList);
        bar->addWidget(b);
        return b;
    };
    auto* bNew = button(u"ايجاد    F2"_s);
    auto* bEdit = button(u"اصلاح    F4"_s);
    auto* bDel = button(u"حذف    F3"_s);
    auto* bDetails = button(u"جزئيات"_s);
    auto* bSms = button(u"ارسال پيامک"_s);
    auto* bWeb = button(u"Web Page"_s);
    auto* bMail = button(u"ارسال نامه"_s);
    auto* bPrint = button(u"چاپ لیست "_s);
    auto* bBack = button(u"بازگشت    Esc"_s);
    bar->addStretch();
    v->addLayout(bar);

    // The panel object owns the message controls; the members below are shortcuts to the same
    // widgets, not separate ones.
    m_sms = buildSmsMessagePanel(PageList);
    SmsPanel = m_sms.panel;
    MemoSms = m_sms.memo;
    LbChars = m_sms.chars;
    LbMessages = m_sms.messages;
    v->addWidget(SmsPanel);
    Pages->addWidget(PageList);

    PageDetails = new QWidget(Pages);
    auto* dv = new QVBoxLayout(PageDetails);
    Details = new QLabel(PageDetails);
    Details->setObjectName(u"Details"_s);
    // Plain text keeps contact data that happens to contain markup from being rendered as
    // formatting.
    Details->setTextFormat(Qt::PlainText);
    dv->addWidget(Details, 1);
    auto* detailsBack = new QPushButton(u"مشاهده اطلاعات"_s, PageDetails);
    dv->addWidget(detailsBack);
    Pages->addWidget(PageDetails);

    connect(CoSort, &QComboBox::currentIndexChanged, this, &TFTelPhone::SortChanged);
    connect(EdSearch, &QLineEdit::textChanged, this, &TFTelPhone::SearchChanged);
    connect(CoGroup, &QComboBox::currentIndexChanged, this, [this] { GroupChanged(); });
    connect(filter, &QPushButton::clicked, this, &TFTelPhone::FilterClick);
    connect(unfilter, &QPushButton::clicked, this, &TFTelPhone::RemoveFilterClick);
    // Uses clicked, which fires on user action, and not toggled. ReadList and TickAll call
    // setChecked themselves, and with toggled those calls would run TickAll again.
    connect(ChkAll, &QCheckBox::clicked, this, &TFTelPhone::TickAll);
    // Keeps the counter right when the user ticks a box directly in the grid, which does not pass
    // through setTicked or TickAll.
    connect(Rows, &QAbstractItemModel::dataChanged, this,
            [this] { LbTicked->setText(u"(%1)"_s.arg(tickedCount())); });
    connect(bNew, &QPushButton::clicked, this, &TFTelPhone::NewClick);
    connect(bEdit, &QPushButton::clicked, this, &TFTelPhone::EditClick);
    connect(bDel, &QPushButton::clicked, this, &TFTelPhone::DeleteClick);
    connect(bDetails, &QPushButton::clicked, this, &TFTelPhone::showDetails);
    connect(detailsBack, &QPushButton::clicked, this, [this] { Pages->setCurrentWidget(PageList); });
    connect(bSms, &QPushButton::clicked, this, &TFTelPhone::ShowSmsPanel);
    connect(bWeb, &QPushButton::clicked, this, &TFTelPhone::WebPageClick);
    connect(bMail, &QPushButton::clicked, this, &TFTelPhone::SendMailClick);
    connect(bPrint, &QPushButton::clicked, this, &TFTelPhone::PrintClick);
    connect(bBack, &QPushButton::clicked, this, &QWidget::close);
    connect(m_sms.send, &QPushButton::clicked, this, &TFTelPhone::SendSmsClick);
    connect(m_sms.back, &QPushButton::clicked, this, &TFTelPhone::CloseSmsPanel);
    // The list's keys do nothing while the message panel covers it.
    const auto listKey = [this](void (TFTelPhone::*run)()) {
        return [this, run] {
            if (!SmsPanel->isVisible())
                (this->*run)();
        };
    };
    addFormShortcut(this, Qt::Key_F2, listKey(&TFTelPhone::NewClick));
    addFormShortcut(this, Qt::Key_F4, listKey(&TFTelPhone::EditClick));
    addFormShortcut(this, Qt::Key_F3, listKey(&TFTelPhone::DeleteClick));
    // Ctrl+S is the reverse of the list keys: it acts only while the message panel is open.
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_S), [this] {
        if (SmsPanel->isVisible())
            SendSmsClick();
    });
    // Escape works in two stages: the first press leaves an open message panel, the next one
    // closes the form.
    addFormShortcut(this, Qt::Key_Escape, [this] {
        if (SmsPanel->isVisible())
            CloseSmsPanel();
        else
            close();
    });

    // Without a connection the form still opens, but with an empty group box and an empty list.
    if (FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected()) {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(
            uR"sql(SELECT Note FROM Defined_Value WHERE Kind = 14 AND Typ = 0 ORDER BY Num, Note)sql"_s);
        q.open();
        // Adding the first item to an empty combo box changes its current index, which would call
        // GroupChanged and read the list while the groups are still being filled in.
        const QSignalBlocker block(CoGroup);
        // The blank first entry stands for every group; ReadList recognises it by its empty text.
        CoGroup->addItem(QString());
        for (q.first(); !q.eof(); q.next())
            CoGroup->addItem(q.fieldByName(u"Note"_s).asString());
        ReadList();
        gridkit::restoreGridLayout(*G_Tel, kPhoneBookForm, u"G_Tel"_s);
        gridkit::applyCurrentGridStyle(*this);
    }
}

// Closing a dialog opened over this form can activate it again, so the list may be reloaded, and
// the ticks reset, before the code after the dialog continues. Row numbers taken earlier may then
// point at other contacts.
bool TFTelPhone::event(QEvent* e)
{
    // Every time the form becomes active the list is read again.
    if (e->type() == QEvent::WindowActivate && FDM1 && FDM1->MSConnection1 &&
        FDM1->MSConnection1->connected())
        ReadList();
    return QWidget::event(e);
}

// Replaces the loaded rows with a fresh query built from the group box, m_condition and m_order.
// Needs FDM1 with a live connection, since it dereferences both without a test. The filter stays
// in force across reads until it is replaced or RemoveFilterClick clears it.
void TFTelPhone::ReadList()
{
    // Remembered before the rows are replaced, because the current index does not survive that;
    // the id does.
    const qint64 keep = currentId();
    TMSQuery q(*FDM1->MSConnection1);
    // The order and the status dialog's condition are program-made; the group is a bound value.
    q.setSqlText(uR"sql(
        SELECT T.*, PDate(T.BierthDate) AS FbrDate FROM TelePhone T
        WHERE (:AllGroups = 1 OR T.Title = :Title) &Condition
        ORDER BY &Order)sql"_s);
    const QString group = CoGroup->currentText().trimmed();
    // With a blank group the flag is 1 and the first half of the test is true for each row. With a
    // group chosen it is 0 and Title must equal that group.
    q.setParam(u"AllGroups"_s, group.isEmpty() ? 1 : 0);
    q.setParam(u"Title"_s, group);
    q.setMacro(u"Condition"_s, m_condition);
    q.setMacro(u"Order"_s, m_order);
    // The condition text can name parameters of its own, so its values travel with it and are
    // bound here by name.
    for (auto it = m_conditionParams.begin(); it != m_conditionParams.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    Rows->setRows(q.rows());
    // Fresh rows start unticked, so the counter and the tick-all box go back to match.
    LbTicked->setText(u"(0)"_s);
    ChkAll->setChecked(false);
    if (keep > 0)
        locateEntry(keep);
    // Reached when nothing was current before, or when the old entry is gone or hidden by the
    // search. The first shown row then becomes current, so the buttons have a row to work on.
    if (!G_Tel->currentIndex().isValid() && m_proxy->rowCount() > 0)
        G_Tel->setCurrentIndex(m_proxy->index(0, columnOfField(u"Name"_s)));
}

int TFTelPhone::shownCount() const
{
    return m_proxy->rowCount();
}

// Takes a row as the user sees it and maps it to the loaded row. A row outside the shown range
// gives an invalid QVariant.
QVariant TFTelPhone::shownValue(int row, const QString& field) const
{
    const QModelIndex source = m_proxy->mapToSource(m_proxy->index(row, 0));
    return source.isValid() ? Rows->value(source.row(), field) : QVariant();
}

// Looks through the shown rows only: an entry that the search hides is not found, and the current
// row then stays as it was.
bool TFTelPhone::locateEntry(qint64 autoId)
{
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        if (shownValue(r, u"AutoID"_s).toLongLong() == autoId) {
            G_Tel->setCurrentIndex(m_proxy->index(r, columnOfField(u"Name"_s)));
            return true;
        }
    return false;
}

// Gives the index into Rows, not the grid row, or -1 when no row is current. Use it at once; a
// reload makes it stale.
int TFTelPhone::sourceRowOfCurrent() const
{
    const QModelIndex current = G_Tel->currentIndex();
    return current.isValid() ? m_proxy->mapToSource(current).row() : -1;
}

// Returns 0 when no row is current, which is why callers treat only ids above 0 as real.
qint64 TFTelPhone::currentId() const
{
    const int row = sourceRowOfCurrent();
    return row < 0 ? 0 : Rows->value(row, u"AutoID"_s).toLongLong();
}

// One choice sets both the server's sort order and the field the search box looks in. Choosing
// index 1 sorts by Tel_1 and searches in Tel_1.
void TFTelPhone::SortChanged(int order)
{
    // A missing phone or mobile sorts first on both engines.
    static const char* const orders[] = {"Name, COALESCE(Tel_1, '')", "COALESCE(Tel_1, '')",
                                         "COALESCE(Mobile, '')"};
    static const char* const fields[] = {"Name", "Tel_1", "Mobile"};
    // A combo box reports -1 when it has no current item; that becomes 0, sorting by name, instead
    // of indexing before the arrays.
    order = std::clamp(order, 0, 2);
    m_order = QString::fromLatin1(orders[order]);
    m_searchField = QString::fromLatin1(fields[order]);
    ReadList();
    // The search column has just changed, but the proxy still filters on the old one until the
    // pattern is set again.
    SearchChanged(EdSearch->text());
}

// Filters the rows already loaded and sends nothing to the server, so it can run on each
// keystroke.
void TFTelPhone::SearchChanged(const QString& text)
{
    static_cast<gridkit::PatternFilter*>(m_proxy)->setPattern(columnOfField(m_searchField), text);
}

// Runs straight from a signal of the combo box, so a failed read is logged and reported here and
// does not escape into Qt's event loop.
void TFTelPhone::GroupChanged()
{
    try {
        ReadList();
    } catch (const std::exception& e) {
        LogFormError(kPhoneBookForm, e);
        ShowInfoMessage(u"خطا"_s);
    }
}

void TFTelPhone::FilterClick()
{
    StatusPanelRequest request;
    request.page = StatusPanelPage::PhoneBook;
    request.owner = this;
    const StatusPanelAnswer answer = ShowStatusPanel(request);
    // Cancelling leaves the filter that was in force before untouched.
    if (!answer.available || answer.modalResult != MrOk)
        return;
    m_condition = answer.phoneCondition;
    m_conditionParams = answer.phoneParams;
    // Clearing the box fires SearchChanged, which drops the old pattern; otherwise rows matching
    // the new filter could stay hidden behind it.
    EdSearch->clear();
    ReadList();
}

// Sets a filter made only of a birthday window of the given days counted from today. It replaces a
// filter chosen earlier in the status dialog, while a group picked in CoGroup still narrows the
// result.
void TFTelPhone::ShowBirthdays(int days)
{
    const PhoneBookFilter f = BuildPhoneBookFilter({}, {}, {}, {}, {}, true, days, QDate::currentDate());
    m_birthdayWindow = days;
    m_condition = f.condition;
    m_conditionParams = f.params;
    EdSearch->clear();
    ReadList();
}

// Drops the condition together with its parameters, which must go as a pair. The group and the
// search text stay in effect.
void TFTelPhone::RemoveFilterClick()
{
    m_condition.clear();
    m_conditionParams.clear();
    m_birthdayWindow = 0;
    ReadList();
}

// Takes a shown row and maps it to the loaded one; a row out of range changes no tick.
void TFTelPhone::setTicked(int shownRow, bool ticked)
{
    const QModelIndex source = m_proxy->mapToSource(m_proxy->index(shownRow, 0));
    if (source.isValid())
        Rows->setTicked(source.row(), ticked);
    LbTicked->setText(u"(%1)"_s.arg(tickedCount()));
}

// Touches only rows that pass the search. With 10 rows loaded and 3 shown, those 3 change and the
// other 7 keep the ticks they had.
void TFTelPhone::TickAll(bool ticked)
{
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        Rows->setTicked(m_proxy->mapToSource(m_proxy->index(r, 0)).row(), ticked);
    ChkAll->setChecked(ticked);
    LbTicked->setText(u"(%1)"_s.arg(tickedCount()));
}

// Counts over the loaded rows, so ticked contacts hidden by the search are included, the same set
// that BuildRecipients walks.
int TFTelPhone::tickedCount() const
{
    int n = 0;
    for (int r = 0; r < Rows->rowCount(); ++r)
        n += Rows->ticked(r) ? 1 : 0;
    return n;
}

// The row is an index into Rows, not a grid row. The birthday is filled from FbrDate, the text
// form computed by the query, and entryParams turns the edited text back into a value with
// BirthdayValue.
void TFTelPhone::fillDialog(TFTelPhone_NE& d, int row) const
{
    const auto v = [this, row](const char* f) { return Rows->value(row, QLatin1String(f)).toString(); };
    d.E_NAME->setText(v("Name"));
    d.E_DATE_TAVALOD->setText(v("FbrDate"));
    d.E_TEL_1->setText(v("Tel_1"));
    d.E_TEL_2->setText(v("Tel_2"));
    d.E_MOBIL->setText(v("Mobile"));
    d.E_FAX->setText(v("Fax"));
    d.E_WEB->setText(v("Site"));
    d.E_MAIL->setText(v("Mail"));
    d.E_NAME_SHERKAT->setText(v("Company"));
    d.E_ADRESS_SHERKAT->setText(v("Company_Add"));
    d.E_TEL_SHERKAT->setText(v("Tel_Comany"));
    d.SelectJobGroup(v("Title"));
    d.E_SHOGHL->setText(v("Job_Title"));
    d.E_TEL_HOME->setText(v("Tel_Home"));
    d.E_ADRESS_HOME->setText(v("Home_Add"));
    d.E_NOTE->setText(v("Note"));
}

// Builds the values shared by insert and update. The keys must match the parameter names in the
// UPDATE of EditClick and those of New_Tele. A blank fax box, for example, goes as NULL for a new
// entry and as an empty string for a change.
engine::Params TFTelPhone::entryParams(const TFTelPhone_NE& d, bool forNew) const
{
    // A new entry sends NULL for an empty box; a change stores empty texts as empty.
    const auto t = [forNew](const QLineEdit* box) -> QVariant {
        return forNew ? phoneTextOrNull(box->text()) : QVariant(box->text().trimmed());
    };
    // Name and Tel_1 skip the helper, so they are sent as trimmed text even for a new entry, empty
    // if the box is blank.
    return {{u"Name"_s, d.E_NAME->text().trimmed()},
            {u"BierthDate"_s, BirthdayValue(d.E_DATE_TAVALOD->text())},
            {u"Tel_1"_s, d.E_TEL_1->text().trimmed()},
            {u"Tel_2"_s, t(d.E_TEL_2)},
            {u"Mobile"_s, t(d.E_MOBIL)},
            {u"Fax"_s, t(d.E_FAX)},
            {u"Site"_s, t(d.E_WEB)},
            {u"Mail"_s, t(d.E_MAIL)},
            {u"Company"_s, t(d.E_NAME_SHERKAT)},
            {u"Title"_s, d.JobGroup()},
            {u"Job_Title"_s, t(d.E_SHOGHL)},
            {u"Tel_Comany"_s, t(d.E_TEL_SHERKAT)},
            {u"Company_Add"_s, t(d.E_ADRESS_SHERKAT)},
            {u"Tel_Home"_s, t(d.E_TEL_HOME)},
            {u"Home_Add"_s, t(d.E_ADRESS_HOME)},
            {u"Note"_s, t(d.E_NOTE)}};
}

void TFTelPhone::NewClick()
{
    TFTelPhone_NE d(this);
    d.setWindowTitle(u"ايجاد شخص"_s);
    d.GuyCode = -1; // no row holds it: the duplicate checks exclude nothing
    // A group chosen for the list is offered as the new contact's group, so several people can be
    // added to it in a row.
    if (!CoGroup->currentText().isEmpty())
        d.SelectJobGroup(CoGroup->currentText());
    if (ModalRunner::exec(d) != QDialog::Accepted)
        return;
    engine::Params p = entryParams(d, true);
    p.insert(u"Guys_Code"_s, QVariant(QMetaType::fromType<QString>()));
    // The insert goes through a server procedure, which can refuse a name and phone or a mobile
    // that is already taken; the outcome then carries the text to show.
    const auto outcome = CallServer({kPhoneBookForm, u"New_Tele;1"_s, p, insertErrorText}, kNewTeleRefusals);
    ShowInfoMessage(outcome.succeeded() ? u"شخص جديد به درستي ايجاد شد"_s : outcome.text);
    ReadList();
}

void TFTelPhone::EditClick()
{
    const int row = sourceRowOfCurrent();
    if (row < 0)
        return;
    // Taken before the dialog opens, because the row number may no longer fit once it closes.
    const qint64 id = Rows->value(row, u"AutoID"_s).toLongLong();
    TFTelPhone_NE d(this);
    d.setWindowTitle(u"تغيير شخص"_s);
    d.GuyCode = int(id);
    fillDialog(d, row);
    if (ModalRunner::exec(d) != QDialog::Accepted)
        return;
    // Another user may have deleted the entry while the dialog was open. An UPDATE that matches no
    // row raises no error, so without this fresh look the change would be reported as saved. The
    // typed values are still in the dialog, so the reload does not lose them.
    ReadList();
    if (!locateEntry(id)) {
        ShowInfoMessage(u"اطلاعات شخص مورد نظر حذف شده است"_s);
        return;
    }
    engine::Params p = entryParams(d, false);
    p.insert(u"AutoID"_s, id);
    try {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(uR"sql(
            UPDATE TelePhone SET Title = :Title, NAME = :Name, BIERTHDATE = :BierthDate, TEL_1 = :Tel_1,
                TEL_2 = :Tel_2, MOBILE = :Mobile, FAX = :Fax, SITE = :Site, MAIL = :Mail, COMPANY = :Company,
                JOB_TITLE = :Job_Title, TEL_COMANY = :Tel_Comany, COMPANY_ADD = :Company_Add,
                TEL_HOME = :Tel_Home, HOME_ADD = :Home_Add, NOTE = :Note
            WHERE AutoID = :AutoID)sql"_s);
        // Binds by name, so the order in which the map yields its entries does not matter.
        for (auto it = p.begin(); it != p.end(); ++it)
            q.setParam(it.key(), it.value());
        q.execSql();
    } catch (const std::exception& e) {
        LogFormError(kPhoneBookForm, e);
        ShowInfoMessage(u"خطا در بروز رسانی اطلاعات"_s);
        return;
    }
    ReadList();
    ShowInfoMessage(u"اطلاعات شخص مورد نظر اصلاح  گرديد"_s);
    locateEntry(id);
}

// The id is fixed before the question is asked, so the row deleted is the one that was current at
// that moment, even if the list is reloaded meanwhile.
void TFTelPhone::DeleteClick()
{
    const qint64 id = currentId();
    if (id <= 0)
        return;
    if (AskMessage(u"مطمئن به حذف اين شخص هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(DELETE FROM TelePhone WHERE AutoID = :AutoID)sql"_s);
    q.setParam(u"AutoID"_s, id);
    q.execSql();
    // The deleted id can no longer be found, so ReadList moves to the first shown row.
    ReadList();
    ShowInfoMessage(u"شخص مورد نظر به درستي حذف شد"_s);
}

// Builds one labelled line per field from the loaded row, with no new query. An empty field keeps
// its label, and Site, Tel_Comany, Tel_Home and Note appear here although the grid starts without
// them.
void TFTelPhone::showDetails()
{
    const int row = sourceRowOfCurrent();
    if (row < 0)
        return;
    const auto v = [this, row](const char* f) { return Rows->value(row, QLatin1String(f)).toString(); };
    const QStringList lines{u"نام : "_s + v("Name"),
                            u"تاريخ تولد : "_s + v("FbrDate"),
                            u"تلفن اول : "_s + v("Tel_1"),
                            u"تلفن دوم : "_s + v("Tel_2"),
                            u"سايت : "_s + v("Site"),
                            u"پست الکترونيک : "_s + v("Mail"),
                            u"فکس : "_s + v("Fax"),
                            u"همراه : "_s + v("Mobile"),
                            u"نام شرکت : "_s + v("Company"),
                            u"عنوان شغلي : "_s + v("Job_Title"),
                            u"گروه شغلي : "_s + v("Title"),
                            u"تلفن شرکت : "_s + v("Tel_Comany"),
                            u"آدرس شرکت : "_s + v("Company_Add"),
                            u"تلفن منزل : "_s + v("Tel_Home"),
                            u"آدرس منزل : "_s + v("Home_Add"),
                            u"شرح : "_s + v("Note")};
    Details->setText(lines.join(u'\n'));
    Pages->setCurrentWidget(PageDetails);
}

// No current row, no site and an address that webAddress refuses all end in the same message; only
// an http or https link reaches the desktop's browser.
void TFTelPhone::WebPageClick()
{
    const int row = sourceRowOfCurrent();
    const QUrl url = row < 0 ? QUrl() : webAddress(Rows->value(row, u"Site"_s).toString());
    if (url.isEmpty()) {
        ShowInfoMessage(u"براي شخص مورد نظر سايت اينترنتي تعيين نشده است"_s);
        return;
    }
    QDesktopServices::openUrl(url);
}

void TFTelPhone::SendMailClick()
{
    const int row = sourceRowOfCurrent();
    const QString mail = row < 0 ? QString() : Rows->value(row, u"Mail"_s).toString().trimmed();
    // An empty string fails the test too, which covers both a missing row and a contact without a
    // mail address.
    if (!plainMailbox(mail)) {
        ShowInfoMessage(u"براي شخص مورد نظر آدرس پستي تعيين نشده است"_s);
        return;
    }
    QDesktopServices::openUrl(QUrl(u"mailto:"_s + mail + u"?SUBJECT=Hi My Friend"_s));
}

void TFTelPhone::PrintClick()
{
    if (shownCount() == 0) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    if (!FDM1 || !FDM1->Reports)
        return;
    const QString file = FDM1->CreateSelectReport(u"Telphone"_s);
    if (file.isEmpty())
        return;
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    // The report object is shared through FDM1, so what an earlier print left in it is removed
    // before the template is loaded.
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return;
    }
    // The list as it is shown: sorted, searched and filtered.
    engine::ResultSet shown;
    // The column list is copied whole, so the report can also use fields that the grid hides.
    shown.columns = Rows->rows().columns;
    // Walking the proxy gives the rows in grid order and leaves out those the search hides; each
    // is then fetched from the loaded data by its mapped row.
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        shown.rows.push_back(Rows->rows().rows.value(m_proxy->mapToSource(m_proxy->index(r, 0)).row()));
    rep.bindTable(u"TelePhone"_s, shown);
    FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

// Locks the grid and the controls that would change the ticks or reload the list while the message
// is written. CloseSmsPanel must name the same widgets, or one would stay disabled.
void TFTelPhone::ShowSmsPanel()
{
    SmsPanel->show();
    for (QWidget* w :
         {static_cast<QWidget*>(G_Tel), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(CoSort),
          static_cast<QWidget*>(CoGroup), static_cast<QWidget*>(ChkAll)})
        w->setEnabled(false);
    MemoSms->setFocus();
}

void TFTelPhone::CloseSmsPanel()
{
    // The draft is discarded, so the panel opens empty next time.
    MemoSms->clear();
    SmsPanel->hide();
    for (QWidget* w :
         {static_cast<QWidget*>(G_Tel), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(CoSort),
          static_cast<QWidget*>(CoGroup), static_cast<QWidget*>(ChkAll)})
        w->setEnabled(true);
    // Comes after the loop because a disabled widget cannot take the focus.
    G_Tel->setFocus();
}

void TFTelPhone::AddNameClick()
{
    m_sms.addName();
}

void TFTelPhone::CheckMessageClick()
{
    m_sms.check();
}

void TFTelPhone::UpdateMessageCounts()
{
    m_sms.updateCounts();
}

// Makes two lists that run in step: texts[i] is the greeting meant for mobiles[i]. Of three ticked
// contacts, one without a mobile and one whose number fails the check, a single pair remains. Two
// contacts sharing a number give two pairs. Rows hidden by the search count if they are ticked.
TFTelPhone::Recipients TFTelPhone::BuildRecipients(const QString& message) const
{
    Recipients out;
    for (int r = 0; r < Rows->rowCount(); ++r) {
        if (!Rows->ticked(r))
            continue;
        const QVariant mobile = Rows->value(r, u"Mobile"_s);
        if (mobile.isNull() || mobile.toString().trimmed().isEmpty())
            continue; // a ticked contact without a mobile is passed over silently
        const QString number = mobile.toString().trimmed();
        if (!CallFormOperation(kCheckMobileNumberOperation, {number}).toBool())
            continue;
        // Both lists grow together, after the last test that can skip a contact; adding a number
        // earlier would shift later texts to the wrong person.
        out.mobiles << number;
        out.texts << sms::PhoneBookGreeting(message, Rows->value(r, u"Name"_s).toString(),
                                            Rows->value(r, u"Job_Title"_s).toString());
    }
    return out;
}

// Checks the message first, then whether there is anyone to send to, and returns with the panel
// still open if either fails, so the draft can be corrected.
void TFTelPhone::SendSmsClick()
{
    const QString message = MemoSms->toPlainText();
    if (!sms::CheckPhoneBookMessage(message)) {
        ShowInfoMessage(kMessageWrong);
        return;
    }
    if (Rows->rowCount() == 0) {
        ShowInfoMessage(kNoSmsRecipients);
        return;
    }
    const Recipients to = BuildRecipients(message);
    if (to.mobiles.isEmpty()) {
        ShowInfoMessage(kNoSmsRecipients);
        return;
    }
    bool ok = false;
    const QVariant sent = CallFormOperation(kSendAllToAllSmsOperation, {to.mobiles, to.texts}, &ok);
    // Success is announced only when the call sets ok and its answer is also true.
    if (ok && sent.toBool())
        ShowInfoMessage(u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
    CloseSmsPanel();
}

// Makes both forms creatable by class name. It has to run before either is requested by that name;
// the given owner is passed to the form's constructor.
void registerPhoneBookForms()
{
    RegisterFormClass(u"TFTelPhone"_s, [](QWidget* owner) { return new TFTelPhone(owner); });
    RegisterFormClass(u"TFTelPhone_NE"_s, [](QWidget* owner) { return new TFTelPhone_NE(owner); });
}

} // namespace parties
