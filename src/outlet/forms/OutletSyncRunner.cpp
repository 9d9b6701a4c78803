#include "OutletSyncRunner.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "core/ui/Dialogs.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

OutletSyncRunner::OutletSyncRunner(TFDM_Outlet& module)
    : QObject(&module), m_module(module), m_retry(new QTimer(this))
{
    setObjectName(u"OutletSyncRunner"_s);
    DialogOpen = [] { return QApplication::activeModalWidget() != nullptr; };
    m_retry->setInterval(1000);
    connect(m_retry, &QTimer::timeout, this, &OutletSyncRunner::showPending);
    connect(&module, &TFDM_Outlet::synchronisationDue, this, [this] {
        if (StartRun())
            m_module.SynchronisationDue = false;
    });
}

OutletSyncRunner::~OutletSyncRunner()
{
    Stop();
}

bool OutletSyncRunner::StartRun()
{
    if (m_thread)
        return false;
    if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
        return false;
    const TMSConnection& year = *FDM1->MSConnection1;
    m_thread =
        std::make_unique<TOutletThread>(OutletRunTarget{year.engine(), year.database(), year.sessionInfo()});
    connect(m_thread.get(), &TOutletThread::message, this, &OutletSyncRunner::queue, Qt::QueuedConnection);
    connect(m_thread.get(), &QThread::finished, this, &OutletSyncRunner::finished, Qt::QueuedConnection);
    if (BeforeStart)
        BeforeStart(*m_thread);
    m_thread->start();
    return true;
}

void OutletSyncRunner::Stop()
{
    if (!m_thread)
        return;
    m_thread->Cancel();
    m_thread->wait();
    m_thread.reset();
}

void OutletSyncRunner::finished()
{
    if (!m_thread || !m_thread->isFinished())
        return;
    const bool succeeded = m_thread->Succeeded();
    m_thread.reset();
    if (succeeded)
        m_shown.clear();
    emit runFinished(succeeded);
}

void OutletSyncRunner::queue(const QString& text)
{
    if (m_shown.contains(text) || m_pending.contains(text))
        return;
    m_pending << text;
    showPending();
}

void OutletSyncRunner::showPending()
{
    if (DialogOpen && DialogOpen()) {
        m_retry->start();
        return;
    }
    m_retry->stop();
    while (!m_pending.isEmpty()) {
        const QString text = m_pending.takeFirst();
        m_shown.insert(text);
        ShowInfoMessage(text);
    }
}
