/*
 * Runs one unattended exchange with the head office on a worker thread. The run opens its own
 * database connection, reads the server's date, passes a chain of checks, sends the day's summary
 * and then the stock list, and finally stamps the time. The checks load the options and build the
 * service on the same sync object that the sends use, so they have to come first. A failed check
 * or summary ends the run without a stamp. The cancel flag is tested between steps, and a standard
 * exception ends in the log.
 */
#include "OutletThread.h"

#include "OutletSyncData.h"

#include "base/ErrorLog.h"
#include "core/data/TMSConnection.h"
#include "core/platform/NetUtils.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kSource = u"OutletThread"_s;
const QString kRunConnected = u"ارتباط به مرکز به درستی برقرار است"_s;
const QString kRunNoCenter = u"ارتباط با مرکز وجود ندارد و مرکز از دسترس خارج می باشد"_s;
const QString kRunVersionMismatch =
    u"ویرایش نرم افزار شما با وب سرویس یکسان نمی باشد\rتا بر طرف کردن این ایراد نمی توانید با مرکز ارتباط داشته باشید"_s;
const QString kRunRestricted =
    u"از سمت مرکز بر روی عملکرد شما محدودیت اعمال شده است\rتا رفع محدودیت شما قادر به ثبت عملیات خرید و فروش نمی باشید"_s;

} // namespace

// The run's engine says nothing to a user directly: what a form would show goes to the log and the queue.
class OutletThreadReport : public TOutletSyncReport
{
public:
    explicit OutletThreadReport(TOutletThread& run) : m_run(run) {}
    void Message(TOutletSyncData&, const QString& msg) override { m_run.deliver(msg); }

private:
    // A plain reference is enough because the report lives on the stack of run(), so the thread
    // object outlasts it.
    TOutletThread& m_run;
};

TOutletThread::TOutletThread(OutletRunTarget target, QObject* parent)
    : QThread(parent), ProgramVersion(engine::kProgramVersion), m_target(std::move(target))
{
}

// Blocks until run() has returned, since run() uses the members that are about to be destroyed.
// Cancel() comes first, otherwise wait() could last as long as the whole exchange.
TOutletThread::~TOutletThread()
{
    Cancel();
    wait();
}

void TOutletThread::Cancel()
{
    // Set before quit(), so that a call woken by it returns to a run that already sees the flag.
    // Nothing resets it, so a cancelled object sends nothing if started again.
    m_cancelled = true;
    requestInterruption();
    // Ends the local event loop a call is waiting in, and makes every later one return at once.
    quit();
}

void TOutletThread::log(const QString& text)
{
    LogError(kSource, text);
}

void TOutletThread::deliver(const QString& text)
{
    log(text);
    emit message(text);
}

void TOutletThread::run()
{
    try {
        TMSConnection connection;
        connection.setEngine(m_target.engine);
        connection.setDatabase(m_target.database);
        connection.setSessionInfo(m_target.session);
        connection.connect();

        // The server's date of this run: a program left open overnight summarises today, not the day
        // it started.
        QString now;
        connection.run(engine::Phase::Open, [&](engine::Connection& c) {
            now = c.scalar(u"SELECT %1"_s.arg(c.dialect().nowText())).toString();
        });
        // Keeps the date part of the server's text: "2024-05-01 08:30:00" gives 2024-05-01.
        ServerDate = QDate::fromString(now.left(10), u"yyyy-MM-dd"_s);

        OutletThreadReport report(*this);
        TOutletSyncData sync(connection, report);
        sync.ProgramVersion = ProgramVersion;
        sync.Today = Today;
        if (m_cancelled || !OutletThreadCheck(sync))
            return;
        if (m_cancelled || !sync.SendSummaryDataToCenter(ServerDate))
            return;
        if (m_cancelled)
            return;
        const QString stock = sync.BuildStockList();
        // The summary decides the stamp; a stock list that did not go is sent again next time anyway.
        if (!stock.isEmpty())
            sync.PutStockInCenter(stock);
        if (m_cancelled)
            return;
        // Reached after the summary went out and the stock step ended. The time comes from the
        // database server, not from the workstation.
        connection.run(engine::Phase::Execute, [&](engine::Connection& c) {
            c.exec(u"UPDATE Oz_Option SET OzLastAutoSyncTime = %1"_s.arg(c.dialect().nowText()));
        });
        m_succeeded = true;
    } catch (const std::exception& e) {
        // An exception must not leave a thread's run(). It is logged without a signal, and
        // Succeeded() stays false.
        log(QString::fromUtf8(e.what()));
    }
}

bool TOutletThread::OutletThreadCheck(TOutletSyncData& sync)
{
    if (sync.AddressIsBad()) {
        deliver(synctexts::kSettingsMissing);
        return false;
    }
    if (sync.WSDL_VexaCnt.isEmpty())
        return false;
    if (!IsUrlReachable(sync.WSDL_VexaCnt, sync.CallTimeoutMs)) {
        log(synctexts::kNotFound);
        return false;
    }
    if (!sync.LoadOutletOptions())
        return false;
    QString failure;
    if (!sync.MakeService(&failure)) {
        deliver(synctexts::kServiceCallFailed + failure);
        return false;
    }

    const std::optional<soap::Record> server = sync.Call(sync.Request(u"ChkServer"_s), &failure);
    if (!server) {
        deliver(synctexts::kServiceCallFailed + failure);
        return false;
    }
    if (server->integer(u"ChkServerResult"_s) != 1) {
        log(kRunNoCenter);
        return false;
    }
    log(kRunConnected);

    const std::optional<soap::Record> login = sync.Call(sync.Request(u"ChkOzLogin"_s), &failure);
    if (!login) {
        log(synctexts::kNoConnection + failure);
        return false;
    }
    const qint64 result = login->integer(u"ChkOzLoginResult"_s);
    if (result != 1) {
        const QString refusal = OzLoginRefusalText(result, true);
        if (!refusal.isEmpty())
            log(refusal);
        return false;
    }

    bool versionOk = false;
    // The answer is trimmed and lowercased before the comparison, so " 1.2A " matches a
    // ProgramVersion of "1.2a"; ProgramVersion itself has to be in lower case.
    if (const auto v = sync.Call(sync.Request(u"SrvVer"_s)))
        versionOk = v->text(u"SrvVerResult"_s).trimmed().toLower() == ProgramVersion;
    if (!versionOk)
        log(kRunVersionMismatch);

    bool dateOk = false;
    if (const auto d = sync.Call(sync.Request(u"GetServerDate"_s), &failure)) {
        const soap::Rows& rows = d->rows(u"GetServerDateResult"_s);
        m_serverDate = rows.empty() ? QString() : rows.front().text(u"SDate"_s);
        m_serverTime = rows.empty() ? QString() : rows.front().text(u"STime"_s);
        const QDate today = Today();
        dateOk = today.toString(u"yyyy-MM-dd"_s) == m_serverDate;
        if (!dateOk)
            log(ServerDateMismatchText(today, m_serverDate, u"\r"_s));
    } else {
        log(synctexts::kNoConnection + failure);
    }
    // Tested after both questions were asked, so one run logs a version mismatch and a date
    // mismatch together.
    if (!versionOk || !dateOk)
        return false;
    if (!RefreshOutletState(sync))
        return false;
    // RefreshOutletState also returns true for a restricted outlet once the state is stored; this
    // comparison is what stops such a run from sending.
    return m_state == u"N"_s;
}

// Returns false when the state could not be fetched or stored, which says nothing about a
// restriction. The first row of the answer is used.
bool TOutletThread::RefreshOutletState(TOutletSyncData& sync)
{
    const std::optional<soap::Record> config = sync.Call(sync.Request(u"GetOzConfig"_s));
    if (!config)
        return false;
    const soap::Rows& rows = config->rows(u"GetOzConfigResult"_s);
    if (rows.empty())
        return false;
    m_canTransData = rows.front().flag(u"OzCanTransData"_s);
    m_state = rows.front().text(u"OzActState"_s);
    m_stateReason = rows.front().text(u"CloseActReason"_s);
    if (m_state != u"N"_s)
        log(kRunRestricted);
    try {
        // Only the state's own columns: a settings form saving meanwhile keeps everything else it wrote.
        sync.connection().run(engine::Phase::Execute, [&](engine::Connection& c) {
            c.exec(uR"sql(
                UPDATE Oz_Option SET OzLastState = :S, OzLStateReason = :R, OzCanTransData = :T)sql"_s,
                   {{u"S"_s, m_state}, {u"R"_s, m_stateReason}, {u"T"_s, m_canTransData ? 1 : 0}});
        });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
