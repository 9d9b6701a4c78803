#pragma once

// The head office's service contract as data: the operations in the order of the port type, the fields of
// their request and response elements, and the row types the answers carry, each field with its XML Schema
// type, whether it may travel as nil, and its place (fields travel in the order they are listed).
//
// One table in Contract.cpp is the whole contract: the client's codec, the parameter text of the log and the
// stand-in head office all read it, so a field is named, typed and ordered in one place only.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace soap
{

enum class FieldType {
    Short,        // 16-bit signed
    UnsignedByte, // 8-bit unsigned
    Int,          // 32-bit signed
    Long,         // 64-bit signed
    Boolean,
    Double,
    String,
    Decimal, // exact, held as Currency
    DateTime,
    Array, // rows of FieldDef::rowType
};

// The XML Schema name ("short", "decimal"...); "ArrayOf<row>" for an array.
QString typeName(FieldType type);

struct RecordType;

struct FieldDef {
    QString name;
    QByteArray wireName; // the name as UTF-8, for the reader
    FieldType type = FieldType::String;
    bool nillable = false;
    bool secret = false;                 // written "***" wherever a message is logged
    const RecordType* rowType = nullptr; // the row type of an Array field
};

// A request, a response or a row type: its element name and its fields in wire order.
struct RecordType {
    enum Kind { Request, Response, Row };
    Kind kind = Row;
    QString name; // the element's name: the operation, operation + "Response", or the row's XML name
    QByteArray wireName;
    QList<FieldDef> fields;

    // The index of `field`, -1 when the type has no such field.
    int indexOf(const QString& field) const;
    int indexOfWire(QByteArrayView field) const;
};

struct Operation {
    int number = 0; // 1..58, the order of the port type
    QString name;
    bool common = true; // the request begins with OZCode, OzUser, OzPass
    const RecordType* request = nullptr;
    const RecordType* response = nullptr;
};

// Every operation, in the order of the port type.
const QList<const Operation*>& operations();
// The update service's operations (GetLasVer, GetLstVupa): a second contract the same codec carries.
const QList<const Operation*>& updateOperations();
// The operation of that name, of either contract; nullptr when neither has it.
const Operation* findOperation(const QString& name);
// Like findOperation, but an unknown name throws std::invalid_argument.
const Operation& operation(const QString& name);

// Every row type, in the order they are declared.
const QList<const RecordType*>& rowTypes();
// The row type of that XML name; nullptr when the contract has none.
const RecordType* findRowType(const QString& name);

} // namespace soap
