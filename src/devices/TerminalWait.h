#pragma once

// The wait of a terminal exchange: the form keeps painting, the cashier's keys and clicks wait for the
// terminal (which owns the transaction, so there is nothing to cancel).

#include <QIODevice>

#include <functional>

namespace devices
{

// Runs the event loop without user input until `done()` holds or `milliseconds` have passed, waking on the
// device's reads, writes, closing and errors. True when `done()` held.
bool WaitOnDevice(QIODevice& device, int milliseconds, const std::function<bool()>& done);

} // namespace devices
