/*
 * Lists the payment notices already sent to the head office and asks its web service for the
 * verdict on those still pending. Refresh reads the local table through sentNoticeRows into m_rows
 * and rebuilds the coloured grid from it. QueryStatus first lets checkConnection set up and test
 * the service, then sends the pending numbers taken from m_rows, stores each verdict in the local
 * database and calls Refresh, so the grid shows what was stored rather than what was answered.
 * CtnActId carries the verdict throughout: positive for accepted, 0 or NULL for pending, negative
 * for refused.
 */
#include "URepListPrVajh.h"

#include "OutletFormCommon.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "core/platform/NetUtils.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ReadOnlyList.h"
#include "outlet/sync/OutletSyncData.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

namespace
{

const QString kNoticeListForm = u"FRepListPrVajh"_s;
const QString kNoServer = u"ارتباط با سرور برقرار نمی باشد"_s;
// Stored in CtnActId for a refused notice; being negative, it cannot collide with a head-office
// id, which is positive.
constexpr qint64 kRefused = -123;
// The column keys in display order. Cell finds a column by its position here, so the headings in
// build() and the cells in Refresh must follow the same order.
const QStringList kKeys{u"Nu_Vajh"_s,   u"Tot_Vajh"_s, u"Tarikh_Vajh"_s, u"sdToCntDate"_s, u"State"_s,
                        u"CntNumber"_s, u"Id_Vajh"_s,  u"Note_Vajh"_s,   u"CtnActId"_s};

// Converts the date part and ignores any time. A value that does not parse is shown as stored, and
// NULL gives an empty text.
QString solarDay(const QVariant& stored)
{
    const QDate d = QDate::fromString(stored.toString().left(10), u"yyyy-MM-dd"_s);
    return d.isValid() ? DateToSolarStr(d) : stored.toString();
}

// The row colours the verdict gives: accepted, pending and refused.
std::pair<QColor, QColor> noticeColours(qint64 act)
{
    // The first colour is the text, the second the background; accepted and pending share the
    // background and differ in the text.
    if (act > 0)
        return {QColor(0x80, 0x40, 0x40), QColor(0xFF, 0xFF, 0xE8)};
    if (act == 0)
        return {QColor(0x00, 0x80, 0xFF), QColor(0xFF, 0xFF, 0xE8)};
    return {QColor(0x80, 0x40, 0x40), QColor(0xFF, 0xB0, 0xD8)};
}

} // namespace

// The base condition limits the list to notices meant for the head office and already sent; the
// filter can only narrow it further by the verdict.
engine::ResultSet sentNoticeRows(engine::Connection& db, NoticeFilter filter)
{
    QString sql = uR"sql(
        SELECT Nu_Vajh, Tot_Vajh, Tarikh_Vajh, SdToCntDate, Id_Vajh, Note_Vajh, CtnActId FROM H_Vajh
        WHERE IsForCnt = 1 AND SdToCnt = 1)sql"_s;
    switch (filter) {
    case NoticeFilter::Accepted:
        sql += u" AND CtnActId > 0"_s;
        break;
    case NoticeFilter::Refused:
        sql += u" AND CtnActId < 0"_s;
        break;
    case NoticeFilter::Pending:
        // A notice without an answer may hold NULL, which a plain comparison with 0 would miss;
        // COALESCE counts it as 0.
        sql += u" AND COALESCE(CtnActId, 0) = 0"_s;
        break;
    case NoticeFilter::All:
        break;
    }
    return db.query(sql + u" ORDER BY Nu_Vajh"_s);
}

// Takes the raw stored value, with NULL read as 0, so an unanswered notice reads as under
// examination.
QString noticeStateText(const QVariant& ctnActId)
{
    const qint64 act = ctnActId.isNull() ? 0 : ctnActId.toLongLong();
    if (act > 0)
        return u"تایید شده"_s;
    if (act == kRefused)
        return u"عدم تایید"_s;
    return u"در حال بررسی"_s;
}

// The list comes from the local database, so it opens even when the head-office account cannot be
// read; that failure is logged, and the account is needed only by checkConnection.
TFRepListPrVajh::TFRepListPrVajh(QWidget* parent) : QDialog(parent)
{
    setObjectName(kNoticeListForm);
    setWindowTitle(u"لیست وجوه پرداختی به مرکز"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(820, 440);
    build();
    try {
        const OutletAccount a = readOutletAccount();
        // The account counts as usable when its row exists and its code is valid; checkConnection
        // refuses to go on otherwise.
        m_accountOk = a.hasRow && a.codeOk;
        m_code = a.code;
        m_user = a.user;
        m_pass = a.password;
    } catch (const std::exception& e) {
        LogFormError(kNoticeListForm, e);
    }
    Refresh();
    // Its size known before it is shown, so that the opener can centre it.
    adjustSize();
}

TFRepListPrVajh::~TFRepListPrVajh() = default;

// Refresh reads the radio choice and fills the model, so the constructor must call this first.
void TFRepListPrVajh::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* box = new QGroupBox(this);
    auto* choices = new QHBoxLayout(box);
    RgFilter = new QButtonGroup(this);
    // The position of a caption becomes the button's id, which Refresh casts to NoticeFilter;
    // reordering the captions would select the wrong notices.
    const QString captions[] = {u"تمام وجوه"_s, u"وجوه تایید شده"_s, u"وجوه تایید نشده"_s,
                                u"وجوه در حال بررسی"_s};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(captions[i], box);
        RgFilter->addButton(r, i);
        choices->addWidget(r);
    }
    RgFilter->button(0)->setChecked(true);
    top->addWidget(box, 1);
    BtnQuery = new QPushButton(u"استعلام وضعیت در شعبه F2"_s, this);
    BtnQuery->setObjectName(u"BtnQuery"_s);
    // In a dialog push buttons are auto-default, and Enter would otherwise start a query to the
    // head office.
    BtnQuery->setAutoDefault(false);
    top->addWidget(BtnQuery);
    root->addLayout(top);

    m_model = new QStandardItemModel(0, kKeys.size(), this);
    m_model->setHorizontalHeaderLabels({u"شماره وجه"_s, u"مبلغ وجه"_s, u"تاریخ وجه"_s, u"تاریخ ارسال"_s,
                                        u"وضعیت"_s, u"شماره ثبت در مرکز"_s, u"Id_Vajh"_s, u"Note_Vajh"_s,
                                        u"CtnActId"_s});
    cxGrid1 = gridkit::newReadOnlyList(this, u"cxGrid1"_s, m_model);
    gridkit::setColumnKeys(*cxGrid1, kKeys);
    // These columns stay in the model though out of sight: the note label reads Note_Vajh from
    // there through Cell.
    for (const QString& hidden : {u"Id_Vajh"_s, u"Note_Vajh"_s, u"CtnActId"_s})
        gridkit::lockHidden(*cxGrid1, hidden);
    root->addWidget(cxGrid1, 1);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(u"شرح سند :"_s, this));
    LNote = new QLabel(this);
    LNote->setObjectName(u"LNote"_s);
    note->addWidget(LNote, 1);
    root->addLayout(note);

    connect(RgFilter, &QButtonGroup::idClicked, this, [this] { Refresh(); });
    connect(BtnQuery, &QPushButton::clicked, this, [this] { QueryStatus(); });
    // The note follows the current row and is emptied when there is none.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                LNote->setText(current.isValid() ? Cell(current.row(), u"Note_Vajh"_s) : QString());
            });
}

// Reloads by the chosen filter. If the query fails, the former rows stay in both m_rows and the
// grid, as neither has been touched yet.
void TFRepListPrVajh::Refresh()
{
    try {
        ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& c) {
            m_rows = sentNoticeRows(c, NoticeFilter(std::max(0, RgFilter->checkedId())));
        });
    } catch (const std::exception& e) {
        LogFormError(kNoticeListForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return;
    }
    m_model->removeRows(0, m_model->rowCount());
    for (const engine::Row& r : m_rows.rows) {
        // NULL becomes 0 here, so the colours and the number column treat it like a stored 0.
        const qint64 act = r[6].isNull() ? 0 : r[6].toLongLong();
        const QStringList cells{r[0].toString(),
                                QLocale(QLocale::English).toString(r[1].toLongLong()),
                                solarDay(r[2]),
                                solarDay(r[3]),
                                noticeStateText(r[6]),
                                act >= 0 ? QString::number(act) : QString(),
                                r[4].toString(),
                                r[5].toString(),
                                r[6].isNull() ? QString() : r[6].toString()};
        const auto [text, back] = noticeColours(act);
        QList<QStandardItem*> items;
        for (const QString& c : cells) {
            auto* i = new QStandardItem(c);
            i->setEditable(false);
            i->setForeground(text);
            i->setBackground(back);
            items << i;
        }
        m_model->appendRow(items);
    }
    cxGrid1->resizeColumnsToContents();
    gridkit::fitColumnsToCaptions(*cxGrid1);
    // Making the first row current fills the note through the selection signal. An empty list has
    // no row to select, so the note is cleared directly.
    if (m_model->rowCount() > 0)
        cxGrid1->setCurrentIndex(m_model->index(0, 0));
    else
        LNote->clear();
}

int TFRepListPrVajh::RowCount() const
{
    return m_model->rowCount();
}

// An unknown key or a row outside the list gives an empty text, since an invalid index yields no
// data.
QString TFRepListPrVajh::Cell(int row, const QString& key) const
{
    const int column = kKeys.indexOf(key);
    return column < 0 ? QString() : m_model->index(row, column).data().toString();
}

// Goes from the cheapest test to the last: local account, reachable address, answering service,
// accepted login. It tells the user where it stopped. It also creates m_service, so QueryStatus
// may use that only after a true result.
bool TFRepListPrVajh::checkConnection()
{
    if (!m_accountOk) {
        ShowInfoMessage(synctexts::kSettingsMissing);
        return false;
    }
    const QString url = OutletServiceURL;
    if (url.isEmpty() || !IsUrlReachable(url)) {
        ShowInfoMessage(synctexts::kNotFound);
        return false;
    }
    try {
        m_service.emplace(makeHeadOfficeProxy(url, {m_code, m_user, m_pass}));
        // ChkServer tests the service itself; the account is judged separately below, so the
        // success message here does not yet mean that the login was accepted.
        if (m_service->call(m_service->request(u"ChkServer"_s)).integer(u"ChkServerResult"_s) != 1) {
            ShowInfoMessage(u"ارتباط با سرور وجود ندارد و سرور قطع است"_s);
            return false;
        }
        ShowInfoMessage(u"ارتباط به سرور به درستی برقرار است"_s);
    } catch (const soap::CallFailure& f) {
        ShowInfoMessage(kNoServer + f.message());
        return false;
    }
    try {
        const qint64 login =
            m_service->call(m_service->request(u"ChkOzLogin"_s)).integer(u"ChkOzLoginResult"_s);
        if (login == 1)
            return true;
        // The list's texts are the settings form's without their code.
        const QString refusal = OzLoginRefusalText(login, false);
        // Keeps what follows the first colon, later colons included: a text "7: a: b" would become
        // " a: b".
        if (!refusal.isEmpty())
            ShowInfoMessage(refusal.section(u':', 1));
    } catch (const soap::CallFailure& f) {
        ShowInfoMessage(kNoServer + f.message());
    }
    // Reached by a refused login, with or without a text for it, and by a failed login call.
    return false;
}

// Needs a loaded list, as the numbers asked about come from m_rows and not from a new query. The
// text is complete before the answers are handled, so the Refresh calls in the loop may replace
// m_rows.
void TFRepListPrVajh::QueryStatus()
{
    // A head office that refused the account, or did not answer, is not sent the credentials again.
    if (!checkConnection())
        return;
    // Notices 12 and 15 give ",12,15,", and none gives ",". With a comma on both sides of each
    // number, a search for ",5," cannot hit 15.
    QString pending = u","_s;
    for (const engine::Row& r : m_rows.rows)
        if (r[6].isNull() || r[6].toLongLong() == 0)
            pending += r[0].toString() + u","_s;
    m_sentPending = pending;
    try {
        soap::Record rq = m_service->request(u"ws_GetPVajhStatus"_s);
        rq.setText(u"excludeIds"_s, pending);
        const soap::Record answer = m_service->call(rq);
        for (const soap::Record& s : answer.rows(u"ws_GetPVajhStatusResult"_s)) {
            const QString state = s.text(u"OzPv_LastState"_s).trimmed();
            const qint64 number = s.integer(u"OzPv_Nu"_s);
            if (state == u"A"_s) {
                // The outlet records the acceptance with the head office's id in one call of its own.
                int result = 0;
                // Caught per notice: result then stays 0, neither branch below applies, and the
                // loop goes on with the next answer.
                try {
                    ActiveYearConnection().run(engine::Phase::Execute, [&](engine::Connection& c) {
                        result = c.call(u"Outlet.SabteVajhAfterSendToCnt;1"_s,
                                        {{u"Nu_Vajh"_s, number}, {u"CtnActId"_s, s.integer(u"cntDVajhID"_s)}})
                                     .returnValue;
                    });
                } catch (const std::exception& e) {
                    LogFormError(kNoticeListForm, e);
                }
                // Only -10 is reported and only 1 reloads the list; another result passes without
                // a message.
                if (result == -10)
                    ShowInfoMessage(u"ثبت وجه با مشکل مواجه شد."_s);
                else if (result == 1)
                    Refresh();
            } else if (state == u"N"_s || state == u"P"_s) {
                // N stores the refusal value and P stores 0, which keeps the notice among those
                // asked about next time. The condition limits the update to a notice that was
                // sent. An exception here leaves the loop for the outer handler, so the answers
                // after it are not applied.
                ActiveYearConnection().run(engine::Phase::Execute, [&](engine::Connection& c) {
                    c.exec(uR"sql(
                        UPDATE H_Vajh SET CtnActId = :Act
                        WHERE Nu_Vajh = :N AND IsForCnt = 1 AND SdToCnt = 1)sql"_s,
                           {{u"Act"_s, state == u"N"_s ? kRefused : 0}, {u"N"_s, number}});
                });
                // Reloading also applies the filter again, so a notice whose verdict changed can
                // leave the list, and the first row becomes current.
                Refresh();
            }
            // Another state leaves the notice as it stands.
        }
    } catch (const soap::CallFailure& f) {
        ShowInfoMessage(kNoServer + f.message());
    } catch (const std::exception& e) {
        LogFormError(kNoticeListForm, e);
        ShowInfoMessage(kNoServer + QString::fromUtf8(e.what()));
    }
}

// F2 counts only without modifiers. Other keys go to QDialog, which closes the dialog on Escape.
void TFRepListPrVajh::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        QueryStatus();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Makes the dialog available by its class name; the owner becomes its Qt parent.
void registerRepListPrVajhForm()
{
    RegisterFormClass(u"TFRepListPrVajh"_s,
                      [](QWidget* owner) -> QWidget* { return new TFRepListPrVajh(owner); });
}

} // namespace outlet
