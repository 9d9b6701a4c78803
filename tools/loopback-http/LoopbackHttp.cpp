/*
 * Cuts one request out of the bytes gathered so far and keeps no state, so a caller tries again
 * with the same buffer as it grows.
 */
#include "LoopbackHttp.h"

#include <QList>

namespace loopbackhttp
{

std::optional<Request> parseRequest(const QByteArray& buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    Request r;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    r.method = start.value(0);
    r.path = start.value(1);
    r.version = start.value(2);
    for (int i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = r.headers.value("content-length", "0").toLongLong();
    // The body starts 4 bytes past `end`: with `end` at 100 and a length of 20, the buffer must
    // hold 124 bytes.
    if (buffer.size() - (end + 4) < length)
        return std::nullopt;
    r.body = buffer.mid(end + 4, length);
    r.size = end + 4 + length;
    return r;
}

} // namespace loopbackhttp
