/*
 * Keeps one list of callbacks for the process and runs them in the order they were added. The
 * events loop over a copy taken under the mutex, so a callback may add hooks without a deadlock,
 * and these run from the next event on.
 */
#include "MoneyVoucherHooks.h"

#include <QVector>
#include <mutex>

namespace server::payments
{

namespace
{

std::mutex& hooksMutex()
{
    static std::mutex m;
    return m;
}

// Callers must hold hooksMutex() while they use the reference.
QVector<MoneyVoucherHooks>& registered()
{
    static QVector<MoneyVoucherHooks> hooks;
    return hooks;
}

QVector<MoneyVoucherHooks> snapshot()
{
    std::lock_guard lock(hooksMutex());
    return registered();
}

} // namespace

void addMoneyVoucherHooks(MoneyVoucherHooks hooks)
{
    std::lock_guard lock(hooksMutex());
    registered().append(std::move(hooks));
}

void voucherIssued(engine::Connection& db, const IssuedVoucherRef& v)
{
    for (const MoneyVoucherHooks& h : snapshot())
        if (h.voucherIssued)
            h.voucherIssued(db, v);
}

void voucherTakenBack(engine::Connection& db, const IssuedVoucherRef& v)
{
    for (const MoneyVoucherHooks& h : snapshot())
        if (h.voucherTakenBack)
            h.voucherTakenBack(db, v);
}

} // namespace server::payments
