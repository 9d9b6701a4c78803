#include "TerminalWait.h"

#include <QAbstractSocket>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

namespace devices
{

bool WaitOnDevice(QIODevice& device, int milliseconds, const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(milliseconds);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QList<QMetaObject::Connection> wakes{
        QObject::connect(&device, &QIODevice::readyRead, &loop, &QEventLoop::quit),
        QObject::connect(&device, &QIODevice::bytesWritten, &loop, &QEventLoop::quit),
        QObject::connect(&device, &QIODevice::readChannelFinished, &loop, &QEventLoop::quit),
        QObject::connect(&device, &QIODevice::aboutToClose, &loop, &QEventLoop::quit)};
    if (auto* socket = qobject_cast<QAbstractSocket*>(&device)) {
        wakes << QObject::connect(socket, &QAbstractSocket::stateChanged, &loop, &QEventLoop::quit);
        wakes << QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    }
    if (auto* port = qobject_cast<QSerialPort*>(&device))
        wakes << QObject::connect(port, &QSerialPort::errorOccurred, &loop, &QEventLoop::quit);
    bool held = done();
    while (!held && !deadline.hasExpired()) {
        timer.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        held = done();
    }
    for (const auto& c : wakes)
        QObject::disconnect(c);
    return held;
}

} // namespace devices
