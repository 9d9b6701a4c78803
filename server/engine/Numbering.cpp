#include "Numbering.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

qint64 allocateNumber(Connection& c, const QString& counter, qint64 startAfter)
{
    if (!c.inTransaction())
        throw std::logic_error(
            "a document number is allocated inside the transaction that writes the document");
    // The first writer of a counter creates its row; a concurrent one waits on it and then finds it.
    c.exec(uR"sql(
        INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Start)
        ON CONFLICT (Name) DO NOTHING)sql"_s,
           {{u"Name"_s, counter}, {u"Start"_s, startAfter}});
    // The update locks the counter row until the caller's transaction ends, so numbers are handed out one
    // at a time across connections, and a rollback gives the number back.
    const QVariant next = c.scalar(uR"sql(
            UPDATE VX_Counter SET LastNo = LastNo + 1 WHERE Name = :Name
            RETURNING LastNo)sql"_s,
                                   {{u"Name"_s, counter}});
    return next.toLongLong();
}

qint64 currentNumber(Connection& c, const QString& counter)
{
    return c.scalar(uR"sql(SELECT LastNo FROM VX_Counter WHERE Name = :Name)sql"_s, {{u"Name"_s, counter}})
        .toLongLong();
}

void setNumber(Connection& c, const QString& counter, qint64 last)
{
    c.exec(uR"sql(
        INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Last)
        ON CONFLICT (Name) DO UPDATE SET LastNo = excluded.LastNo)sql"_s,
           {{u"Name"_s, counter}, {u"Last"_s, last}});
}

void lockNumber(Connection& c, const QString& counter, qint64 startAfter)
{
    if (!c.inTransaction())
        throw std::logic_error("a counter is locked inside the transaction that writes the document");
    c.exec(uR"sql(
        INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Start)
        ON CONFLICT (Name) DO NOTHING)sql"_s,
           {{u"Name"_s, counter}, {u"Start"_s, startAfter}});
    c.exec(uR"sql(UPDATE VX_Counter SET LastNo = LastNo WHERE Name = :Name)sql"_s, {{u"Name"_s, counter}});
}

} // namespace engine
