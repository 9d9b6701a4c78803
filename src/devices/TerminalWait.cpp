#include "TerminalWait.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>

namespace devices
{

namespace
{

// The device's own wait, a slice at a time: it watches the descriptor itself, so the exchange goes on
// whatever the rest of the program does with the event loop meanwhile.
bool waitSlice(QIODevice& device, int ms)
{
    if (auto* socket = qobject_cast<QAbstractSocket*>(&device)) {
        switch (socket->state()) {
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState:
            return socket->waitForConnected(ms);
        case QAbstractSocket::ConnectedState:
            if (socket->bytesToWrite() > 0)
                return socket->waitForBytesWritten(ms);
            return socket->waitForReadyRead(ms);
        default:
            return false;
        }
    }
    if (device.bytesToWrite() > 0)
        return device.waitForBytesWritten(ms);
    return device.waitForReadyRead(ms);
}

constexpr int kSliceMs = 20;

} // namespace

bool WaitOnDevice(QIODevice& device, int milliseconds, const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(milliseconds);
    bool held = done();
    while (!held && !deadline.hasExpired()) {
        const int slice = int(qMin<qint64>(kSliceMs, qMax<qint64>(1, deadline.remainingTime())));
        QElapsedTimer spent;
        spent.start();
        if (!waitSlice(device, slice) && spent.elapsed() < slice)
            QThread::msleep(quint32(qMax<qint64>(1, slice - spent.elapsed())));
        // The form keeps painting; the cashier's keys and clicks wait for the terminal.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        held = done();
    }
    return held;
}

} // namespace devices
