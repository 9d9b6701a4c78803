#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace engine
{

// Scalar SQL functions written in C++ (the database functions of the Parts, e.g. PDate). SQLite gets them
// on every connection; PostgreSQL cannot run C++ inside the server, so a function used in statements
// there is also defined in SQL by a PostgreSQL-only schema module (SchemaModule::onlyOn) that must give
// the same results.
struct ScalarFunction {
    QString name;
    int arguments = 1; // -1: any number
    std::function<QVariant(const QVector<QVariant>&)> body;
};

void addScalarFunction(ScalarFunction f);
QVector<ScalarFunction> scalarFunctions();

} // namespace engine
