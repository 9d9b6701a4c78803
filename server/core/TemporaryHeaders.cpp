/*
 * Keeps one process-wide table from kind number to header maker, guarded by a mutex; subsystems
 * fill it, and look-ups get a copy of the maker, so the caller runs it after the lock is released.
 */
#include "TemporaryHeaders.h"

#include <QHash>
#include <mutex>

namespace server::core
{

namespace
{

struct Kinds {
    std::mutex mutex;
    QHash<int, TemporaryHeaderMaker> makers;
};

Kinds& kinds()
{
    static Kinds k;
    return k;
}

} // namespace

void registerTemporaryHeaderKind(int kind, TemporaryHeaderMaker make)
{
    std::lock_guard lock(kinds().mutex);
    kinds().makers.insert(kind, std::move(make));
}

std::optional<TemporaryHeaderMaker> temporaryHeaderMaker(int kind)
{
    std::lock_guard lock(kinds().mutex);
    const auto it = kinds().makers.constFind(kind);
    if (it == kinds().makers.cend())
        return std::nullopt;
    return *it;
}

} // namespace server::core
