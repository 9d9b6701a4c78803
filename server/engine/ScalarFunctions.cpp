/*
 * Keeps one process-wide list of C++ functions for SQL, guarded by a mutex.
 */
#include "ScalarFunctions.h"

#include <mutex>

namespace engine
{

namespace
{
std::mutex g_mutex;
QVector<ScalarFunction>& list()
{
    static QVector<ScalarFunction> functions;
    return functions;
}
} // namespace

void addScalarFunction(ScalarFunction f)
{
    std::lock_guard lock(g_mutex);
    // The name alone decides, whatever its case or the argument count, so adding a name again
    // replaces its function.
    for (ScalarFunction& existing : list())
        if (existing.name.compare(f.name, Qt::CaseInsensitive) == 0) {
            existing = std::move(f);
            return;
        }
    list() << std::move(f);
}

QVector<ScalarFunction> scalarFunctions()
{
    std::lock_guard lock(g_mutex);
    // Copied under the lock, so later additions do not disturb the caller.
    return list();
}

} // namespace engine
