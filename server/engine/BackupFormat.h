#pragma once

#include "Engine.h"

#include <QFile>
#include <QStringList>
#include <memory>

// The byte layout of a backup file, apart from any engine. All integers are little-endian.
//
//   file     := magic(8) version(u32) headerLength(u32) header(JSON, UTF-8) frame* endFrame trailer
//   frame    := rawLength(u32, 1..kMaxFrameBytes) packedLength(u32) zlib(packedLength)
//   endFrame := 0(u32) 0(u32)
//   trailer  := BLAKE2b-256 of every byte before the trailer (32) endMark(8)
//
// The frames, unpacked and joined, are one stream of records:
//   'T' name(str) columnCount(u32) column(str)*     a table begins
//   'R' value*columnCount                           one row
//   'E' rowCount(u64)                               the table ends
//   'Z' tableCount(u64) rowCount(u64)               the last record
//   str   := length(u32) UTF-8 bytes
//   value := 0 (null) | 1 int64 | 2 double (IEEE-754 bits) | 3 str (text) | 4 length(u32) bytes (blob)
// Records may straddle frames, so a frame's size never depends on a row's size.
namespace engine::backupfile
{

inline constexpr quint32 kFormatVersion = 1;

// Throws EngineError(Phase::Execute) naming the file and what is wrong with it.
[[noreturn]] void fail(const QString& file, const QString& what);

// Header JSON both ways; decode throws EngineError on a malformed header.
QByteArray encodeHeader(const BackupHeader& header);
BackupHeader decodeHeader(const QByteArray& json, const QString& file);

// Checks what can be checked without unpacking: the magic, the format version, that the file ends with
// the end mark, and the checksum. Throws EngineError with the first fault found, in that order, so a
// foreign file is called foreign and a cut-short file is called incomplete rather than "damaged".
void checkSeal(const QString& file);

// Writes a backup file record by record; the caller owns the file name (and its removal on failure).
class FileWriter
{
public:
    FileWriter(const QString& file, const BackupHeader& header);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void beginTable(const QString& name, const QStringList& columns);
    void addRow(const QVector<QVariant>& row); // as many values as columns, in their order
    void endTable();
    // Writes the last record, the end frame and the trailer, and flushes the file to the disk.
    void finish();

private:
    struct State;
    std::unique_ptr<State> d;
};

// Reads a backup file record by record, checking its structure and, at the end, its checksum.
class FileReader
{
public:
    explicit FileReader(const QString& file); // reads the prefix and the header
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    const BackupHeader& header() const;

    enum class Item { Table, Row, End };
    // The next table start or row; End once every table was read and the seal matched.
    // Table ends are checked here and not reported.
    Item next();
    const QString& table() const;
    const QStringList& columns() const;
    // The row just read: as values that point into the reader (valid until the next call of `next`),
    // or as variants.
    const LoadValue* values() const;
    const QVector<QVariant>& row() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace engine::backupfile
