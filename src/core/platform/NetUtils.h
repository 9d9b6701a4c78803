#pragma once

// Whether the internet is there, and whether an address answers over HTTP.

#include <QString>

// The desktop's answer whether an internet connection is up; where the desktop gives none, whether any
// network interface other than loopback is up with a routable address.
bool IsInternetConnected();

// True when an HTTP(S) request for the address is answered (after redirections) with status 200 or 401;
// false for any other status, a failure to connect, or no answer within the time-out. Blocks the calling
// thread, which must have an event dispatcher (the main thread).
bool IsUrlReachable(const QString& address, int timeoutMs = 15000);
