#include "Numbering.h"

#include <stdexcept>

namespace engine {

qint64 allocateNumber(Connection& c, const QString& counter, qint64 startAfter)
{
    if (!c.inTransaction())
        throw std::logic_error("a document number is allocated inside the transaction that writes the document");
    // The first writer of a counter creates its row; a concurrent one waits on it and then finds it.
    c.exec(QStringLiteral("INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Start) ON CONFLICT (Name) DO NOTHING"),
           {{QStringLiteral("Name"), counter}, {QStringLiteral("Start"), startAfter}});
    // The update locks the counter row until the caller's transaction ends, so numbers are handed out one
    // at a time across connections, and a rollback gives the number back.
    const QVariant next = c.scalar(
        QStringLiteral("UPDATE VX_Counter SET LastNo = LastNo + 1 WHERE Name = :Name RETURNING LastNo"),
        {{QStringLiteral("Name"), counter}});
    return next.toLongLong();
}

qint64 currentNumber(Connection& c, const QString& counter)
{
    return c.scalar(QStringLiteral("SELECT LastNo FROM VX_Counter WHERE Name = :Name"), {{QStringLiteral("Name"), counter}})
        .toLongLong();
}

void setNumber(Connection& c, const QString& counter, qint64 last)
{
    c.exec(QStringLiteral("INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Last) "
                          "ON CONFLICT (Name) DO UPDATE SET LastNo = excluded.LastNo"),
           {{QStringLiteral("Name"), counter}, {QStringLiteral("Last"), last}});
}

} // namespace engine
