/*
 * Makes the C++ scalar functions callable from SQL on a SQLite connection. Installing registers a
 * heap copy of a function as SQLite's user data; a call from a statement comes back through
 * callScalar, which converts the arguments, runs the body and answers by the result's type. SQLite
 * owns the copy and gives it to deleteScalar when the registration ends.
 */
#include "SqliteFunctions.h"

#include "ScalarFunctions.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace engine
{

namespace
{

QVariant fromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return {};
    }
}

void callScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* f = static_cast<const ScalarFunction*>(sqlite3_user_data(ctx));
    QVector<QVariant> args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args << fromSqlite(argv[i]);
    // An exception must not unwind through SQLite's C frames, so it becomes the statement's error
    // here.
    try {
        const QVariant r = f->body(args);
        switch (r.metaType().id()) {
        // A body answers SQL NULL by returning an invalid QVariant.
        case QMetaType::UnknownType:
            sqlite3_result_null(ctx);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            sqlite3_result_int64(ctx, r.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_result_double(ctx, r.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = r.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is gone when the block ends.
            sqlite3_result_blob(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = r.toString().toUtf8();
            sqlite3_result_text(ctx, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
        }
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void deleteScalar(void* p)
{
    delete static_cast<ScalarFunction*>(p);
}

} // namespace

void installScalarFunctions(sqlite3* h)
{
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so a body must depend
    // on nothing else. SQLite also runs deleteScalar when a registration fails.
    for (const ScalarFunction& f : scalarFunctions())
        sqlite3_create_function_v2(h, f.name.toUtf8().constData(), f.arguments,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC, new ScalarFunction(f), callScalar,
                                   nullptr, nullptr, deleteScalar);
}

void installScalarFunctions(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // The variant holds the pointer itself, so constData() is a pointer to it; the type name is
    // checked before that cast.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        installScalarFunctions(*static_cast<sqlite3* const*>(handle.constData()));
}

} // namespace engine
