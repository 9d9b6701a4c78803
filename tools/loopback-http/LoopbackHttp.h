#pragma once

// The HTTP/1.1 request reader the loopback peers share: enough of the protocol for one request with a
// Content-Length body at a time.

#include <QByteArray>
#include <QHash>

#include <optional>

namespace loopbackhttp
{

struct Request {
    QByteArray method, path, version;
    QHash<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;
    qsizetype size = 0; // bytes of the buffer the request took
};

// The whole request once its headers and Content-Length bytes are in `buffer`; nullopt before.
std::optional<Request> parseRequest(const QByteArray& buffer);

} // namespace loopbackhttp
