/*
 * Runs a function on a std::thread while a local event loop keeps the calling thread painting;
 * progress and the end signal travel as queued calls to that loop, and an exception is carried
 * back after the join.
 */
#include "BackgroundWork.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <exception>
#include <thread>

void RunInBackground(const std::function<void(const WorkProgress&)>& work, QProgressBar* bar, QWidget* busy)
{
    QEventLoop loop;
    QPointer<QProgressBar> shown(bar);
    const bool wasEnabled = busy && busy->isEnabled();
    if (busy)
        busy->setEnabled(false);
    if (shown)
        shown->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    std::exception_ptr failure;
    const WorkProgress tell = [&loop, shown](int percent) {
        QMetaObject::invokeMethod(
            &loop,
            [shown, percent] {
                if (shown)
                    shown->setValue(percent);
            },
            Qt::QueuedConnection);
    };
    std::thread worker([&] {
        try {
            work(tell);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so work that ends before exec starts still stops the loop once it runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The join comes before failure is read and before the locals the worker holds by reference go
    // away.
    worker.join();
    // Progress posted after the quit would reach a loop that is gone.
    QCoreApplication::removePostedEvents(&loop);

    QApplication::restoreOverrideCursor();
    if (busy)
        busy->setEnabled(wasEnabled);
    if (failure)
        std::rethrow_exception(failure);
}
