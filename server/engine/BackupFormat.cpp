#include "BackupFormat.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <limits>
#include <sodium.h>
#include <unistd.h>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace engine::backupfile
{

namespace
{

// The magic's high first byte and CR LF catch a file mangled by a text-mode copy at once.
constexpr char kMagic[8] = {'\x89', 'V', 'X', 'B', '\r', '\n', '\x1a', '\n'};
constexpr char kEndMark[8] = {'V', 'X', 'B', 'E', 'N', 'D', '\x1a', '\n'};
constexpr qsizetype kHashBytes = 32;
constexpr qsizetype kTrailerBytes = kHashBytes + sizeof kEndMark;
constexpr qsizetype kPrefixBytes = sizeof kMagic + 4 + 4;

constexpr qsizetype kFrameBytes = 1 << 20;    // what the writer packs per frame
constexpr quint32 kMaxFrameBytes = 16u << 20; // what the reader accepts per frame
constexpr quint32 kMaxHeaderBytes = 1u << 20;
constexpr quint32 kMaxValueBytes = 512u << 20; // one text or blob
constexpr quint32 kMaxNameBytes = 4096;
constexpr quint32 kMaxColumns = 10000;

enum RecordTag : quint8 { TableTag = 'T', RowTag = 'R', TableEndTag = 'E', LastTag = 'Z' };
enum ValueTag : quint8 { NullValue = 0, IntegerValue = 1, RealValue = 2, TextValue = 3, BytesValue = 4 };

} // namespace

// The file's checksum as it is read or written. Outside the anonymous namespace: the reader's and the
// writer's state, nested in classes of the header, hold one.
class Checksum
{
public:
    Checksum()
    {
        if (sodium_init() < 0)
            throw EngineError(Phase::Execute, u"The cryptography library could not start."_s);
        crypto_generichash_init(&m_state, nullptr, 0, kHashBytes);
    }
    void add(const void* data, qsizetype n)
    {
        crypto_generichash_update(&m_state, static_cast<const unsigned char*>(data), size_t(n));
    }
    QByteArray result()
    {
        QByteArray out(kHashBytes, Qt::Uninitialized);
        crypto_generichash_final(&m_state, reinterpret_cast<unsigned char*>(out.data()), kHashBytes);
        return out;
    }

private:
    crypto_generichash_state m_state;
};

namespace
{

quint32 u32At(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

void putU8(QByteArray& out, quint8 v)
{
    out.append(char(v));
}
void putU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void putU64(QByteArray& out, quint64 v)
{
    char b[8];
    qToLittleEndian(v, b);
    out.append(b, 8);
}

QString describeFile(const QString& file)
{
    return u"The backup file \"%1\""_s.arg(file);
}

[[noreturn]] void failCutShort(const QString& file)
{
    fail(file, u"is incomplete: it ends before its closing mark, so it was cut short."_s);
}

// Files of a format newer than ours, and files from elsewhere, are told apart from damaged ones: the
// user's remedy differs (a newer program, the right file, another copy).
void checkPrefix(const char* prefix, qint64 size, const QString& file)
{
    if (size < qint64(sizeof kMagic) || std::memcmp(prefix, kMagic, sizeof kMagic) != 0)
        fail(file, u"is not a backup file of this program."_s);
    if (size < kPrefixBytes)
        fail(file, u"is incomplete: it ends inside its header, so it was cut short."_s);
    const quint32 version = u32At(prefix + sizeof kMagic);
    if (version == 0)
        fail(file, u"is damaged: its format version is unreadable."_s);
    if (version > kFormatVersion)
        fail(file, u"was written in backup format %1 by a newer version of the program; this "
                   "version reads backup format %2 and older."_s.arg(version)
                       .arg(kFormatVersion));
    if (u32At(prefix + sizeof kMagic + 4) > kMaxHeaderBytes)
        fail(file, u"is damaged: its header length is impossible."_s);
}

void openForReading(QFile& f, const QString& file)
{
    if (!f.open(QIODevice::ReadOnly))
        fail(file, u"cannot be opened: %1."_s.arg(f.errorString()));
}

// Reads and checks everything before the body; the bytes read go into `hash` when given.
BackupHeader readPrefix(QFile& f, const QString& file, Checksum* hash)
{
    char prefix[kPrefixBytes] = {};
    const qint64 got = f.read(prefix, kPrefixBytes);
    if (got < 0)
        fail(file, u"cannot be read: %1."_s.arg(f.errorString()));
    checkPrefix(prefix, got, file);
    const quint32 headerLength = u32At(prefix + sizeof kMagic + 4);
    const QByteArray json = f.read(headerLength);
    if (json.size() != qsizetype(headerLength))
        fail(file, u"is incomplete: it ends inside its header, so it was cut short."_s);
    if (hash) {
        hash->add(prefix, kPrefixBytes);
        hash->add(json.constData(), json.size());
    }
    return decodeHeader(json, file);
}

} // namespace

void fail(const QString& file, const QString& what)
{
    throw EngineError(Phase::Execute, describeFile(file) + QLatin1Char(' ') + what);
}

QByteArray encodeHeader(const BackupHeader& h)
{
    QJsonObject o;
    o.insert(u"database"_s, h.database);
    o.insert(u"kind"_s, kindName(h.kind));
    o.insert(u"schemaPatch"_s, h.schemaPatch);
    o.insert(u"description"_s, h.description);
    o.insert(u"name"_s, h.name);
    o.insert(u"created"_s, h.created);
    o.insert(u"programVersion"_s, h.programVersion);
    o.insert(u"sourceEngine"_s, h.sourceEngine);
    o.insert(u"tableCount"_s, double(h.tableCount));
    o.insert(u"rowCount"_s, double(h.rowCount));
    const auto marks = [](const QHash<QString, qint64>& from) {
        QJsonObject m;
        for (auto it = from.cbegin(); it != from.cend(); ++it)
            m.insert(it.key(), QString::number(it.value())); // as text: a double would round large ids
        return m;
    };
    o.insert(u"identityMarks"_s, marks(h.identityMarks));
    o.insert(u"counterMarks"_s, marks(h.counterMarks));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

BackupHeader decodeHeader(const QByteArray& json, const QString& file)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        fail(file, u"is damaged: its header cannot be read."_s);
    const QJsonObject o = doc.object();
    auto text = [&](const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString())
            fail(file, u"is damaged: its header lacks \"%1\"."_s.arg(QLatin1String(key)));
        return v.toString();
    };
    auto count = [&](const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d < 0 || d != double(qint64(d)))
            fail(file, u"is damaged: its header lacks \"%1\"."_s.arg(QLatin1String(key)));
        return qint64(d);
    };

    BackupHeader h;
    h.database = text("database");
    const QString kind = text("kind");
    if (kind == kindName(DatabaseKind::Master))
        h.kind = DatabaseKind::Master;
    else if (kind == kindName(DatabaseKind::Year))
        h.kind = DatabaseKind::Year;
    else
        fail(file, u"holds a database of an unknown kind \"%1\"."_s.arg(kind));
    h.schemaPatch = int(count("schemaPatch"));
    h.description = text("description");
    h.name = text("name");
    h.created = text("created");
    h.programVersion = text("programVersion");
    h.sourceEngine = text("sourceEngine");
    h.tableCount = count("tableCount");
    h.rowCount = count("rowCount");
    // Files of earlier builds have no marks.
    const auto marks = [&](const char* key) {
        QHash<QString, qint64> out;
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return out;
        if (!v.isObject())
            fail(file, u"is damaged: its header's \"%1\" cannot be read."_s.arg(QLatin1String(key)));
        const QJsonObject m = v.toObject();
        for (auto it = m.constBegin(); it != m.constEnd(); ++it) {
            bool ok = false;
            const qint64 last = it.value().toString().toLongLong(&ok);
            if (!ok || last < 0)
                fail(file, u"is damaged: its header's \"%1\" cannot be read."_s.arg(QLatin1String(key)));
            out.insert(it.key(), last);
        }
        return out;
    };
    h.identityMarks = marks("identityMarks");
    h.counterMarks = marks("counterMarks");
    if (h.database.isEmpty())
        fail(file, u"is damaged: its header names no database."_s);
    return h;
}

void checkSeal(const QString& file)
{
    QFile f(file);
    openForReading(f, file);
    Checksum hash;
    readPrefix(f, file, &hash);
    const qint64 bodyAt = f.pos();
    const qint64 sealAt = f.size() - kTrailerBytes;
    if (sealAt < bodyAt + 8)
        failCutShort(file);

    char trailer[kTrailerBytes];
    if (!f.seek(sealAt) || f.read(trailer, kTrailerBytes) != kTrailerBytes)
        fail(file, u"cannot be read: %1."_s.arg(f.errorString()));
    if (std::memcmp(trailer + kHashBytes, kEndMark, sizeof kEndMark) != 0)
        failCutShort(file);

    if (!f.seek(bodyAt))
        fail(file, u"cannot be read: %1."_s.arg(f.errorString()));
    QByteArray buffer(kFrameBytes, Qt::Uninitialized);
    for (qint64 left = sealAt - bodyAt; left > 0;) {
        const qint64 n = f.read(buffer.data(), std::min<qint64>(left, buffer.size()));
        if (n <= 0)
            fail(file, u"cannot be read: %1."_s.arg(f.errorString()));
        hash.add(buffer.constData(), n);
        left -= n;
    }
    if (sodium_memcmp(hash.result().constData(), trailer, kHashBytes) != 0)
        fail(file, u"is damaged: its checksum does not match its contents."_s);
}

// ---------------------------------------------------------------------------------------------------
// Writer

struct FileWriter::State {
    QString path;
    QFile file;
    Checksum hash;
    QByteArray raw;    // record bytes not yet packed into a frame
    QByteArray packed; // reused for each frame
    int columnCount = -1;
    QString table;
    quint64 tableRows = 0;
    quint64 tables = 0;
    quint64 rows = 0;

    void put(const char* data, qsizetype n)
    {
        if (file.write(data, n) != n)
            fail(path, u"could not be written: %1."_s.arg(file.errorString()));
        hash.add(data, n);
    }
    void putFrameHead(quint32 rawLength, quint32 packedLength)
    {
        char b[8];
        qToLittleEndian(rawLength, b);
        qToLittleEndian(packedLength, b + 4);
        put(b, 8);
    }
    void packFrame(const char* data, qsizetype n)
    {
        uLongf packedLength = compressBound(uLong(n));
        packed.resize(qsizetype(packedLength));
        const int rc = compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength,
                                 reinterpret_cast<const Bytef*>(data), uLong(n), Z_DEFAULT_COMPRESSION);
        if (rc != Z_OK)
            fail(path, u"could not be compressed (zlib error %1)."_s.arg(rc));
        putFrameHead(quint32(n), quint32(packedLength));
        put(packed.constData(), qsizetype(packedLength));
    }
    // Packs every full frame; with `all`, the rest too.
    void pack(bool all)
    {
        qsizetype at = 0;
        while (raw.size() - at >= kFrameBytes) {
            packFrame(raw.constData() + at, kFrameBytes);
            at += kFrameBytes;
        }
        if (all && raw.size() > at) {
            packFrame(raw.constData() + at, raw.size() - at);
            at = raw.size();
        }
        raw.remove(0, at);
    }
    void putText(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        putBytes(utf8);
    }
    void putBytes(const QByteArray& bytes)
    {
        if (quint64(bytes.size()) > kMaxValueBytes)
            fail(path,
                 u"cannot hold a value of %1 bytes in table %2; the limit is %3 bytes."_s.arg(bytes.size())
                     .arg(table)
                     .arg(kMaxValueBytes));
        putU32(raw, quint32(bytes.size()));
        raw.append(bytes);
    }
    void putValue(const QVariant& v);
};

void FileWriter::State::putValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        putU8(raw, NullValue);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        putU8(raw, IntegerValue);
        putU64(raw, quint64(v.toLongLong()));
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            fail(path,
                 u"cannot hold the integer %1 of table %2; integers are 64-bit signed."_s.arg(v.toULongLong())
                     .arg(table));
        putU8(raw, IntegerValue);
        putU64(raw, v.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        putU8(raw, RealValue);
        putU64(raw, std::bit_cast<quint64>(v.toDouble()));
        return;
    case QMetaType::QByteArray:
        putU8(raw, BytesValue);
        putBytes(v.toByteArray());
        return;
    case QMetaType::QDateTime:
        putU8(raw, TextValue);
        putText(v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
        return;
    case QMetaType::QDate:
        putU8(raw, TextValue);
        putText(v.toDate().toString(u"yyyy-MM-dd"_s));
        return;
    default:
        // Text, and whatever else a driver hands back as text (numeric types, unknown types).
        if (!v.canConvert<QString>())
            fail(path, u"cannot hold a value of type %1 of table %2."_s
                           .arg(QString::fromLatin1(v.metaType().name()))
                           .arg(table));
        putU8(raw, TextValue);
        putText(v.toString());
        return;
    }
}

FileWriter::FileWriter(const QString& file, const BackupHeader& header) : d(std::make_unique<State>())
{
    d->path = file;
    d->file.setFileName(file);
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(file, u"cannot be created: %1."_s.arg(d->file.errorString()));
    const QByteArray json = encodeHeader(header);
    QByteArray prefix(kMagic, sizeof kMagic);
    putU32(prefix, kFormatVersion);
    putU32(prefix, quint32(json.size()));
    d->put(prefix.constData(), prefix.size());
    d->put(json.constData(), json.size());
}

FileWriter::~FileWriter() = default;

void FileWriter::beginTable(const QString& name, const QStringList& columns)
{
    if (d->columnCount >= 0)
        throw std::logic_error("FileWriter::beginTable inside a table");
    d->table = name;
    d->columnCount = int(columns.size());
    d->tableRows = 0;
    putU8(d->raw, TableTag);
    d->putText(name);
    putU32(d->raw, quint32(columns.size()));
    for (const QString& c : columns)
        d->putText(c);
}

void FileWriter::addRow(const QVector<QVariant>& row)
{
    if (d->columnCount < 0 || row.size() != d->columnCount)
        throw std::logic_error("FileWriter::addRow: row does not match the table's columns");
    putU8(d->raw, RowTag);
    for (const QVariant& v : row)
        d->putValue(v);
    ++d->tableRows;
    ++d->rows;
    if (d->raw.size() >= kFrameBytes)
        d->pack(false);
}

void FileWriter::endTable()
{
    if (d->columnCount < 0)
        throw std::logic_error("FileWriter::endTable outside a table");
    putU8(d->raw, TableEndTag);
    putU64(d->raw, d->tableRows);
    d->columnCount = -1;
    ++d->tables;
}

void FileWriter::finish()
{
    if (d->columnCount >= 0)
        throw std::logic_error("FileWriter::finish inside a table");
    putU8(d->raw, LastTag);
    putU64(d->raw, d->tables);
    putU64(d->raw, d->rows);
    d->pack(true);
    d->putFrameHead(0, 0);
    const QByteArray digest = d->hash.result();
    if (d->file.write(digest) != digest.size() || d->file.write(kEndMark, sizeof kEndMark) != sizeof kEndMark)
        fail(d->path, u"could not be written: %1."_s.arg(d->file.errorString()));
    // A backup reported as written must survive a power cut that follows.
    if (!d->file.flush() || ::fsync(d->file.handle()) != 0)
        fail(d->path, u"could not be written to the disk: %1."_s.arg(d->file.errorString()));
    d->file.close();
}

// ---------------------------------------------------------------------------------------------------
// Reader

struct FileReader::State {
    QString path;
    QFile file;
    qint64 sealAt = 0;
    Checksum hash;
    BackupHeader header;
    QByteArray raw; // the current frame, unpacked
    qsizetype at = 0;
    QByteArray packed;

    QString table;
    QStringList columns;
    QVector<LoadValue> values;
    QVector<qsizetype> offsets; // of the texts and blobs in `arena`
    QVector<qsizetype> lengths;
    QByteArray arena;      // the row's texts and blobs, whole even when they straddled frames
    QVector<QVariant> row; // made from `values` when asked for
    bool rowMade = false;
    bool inTable = false;
    bool done = false;
    quint64 tableRows = 0;
    quint64 tables = 0;
    quint64 rows = 0;

    [[noreturn]] void damaged(const QString& what) { fail(path, u"is damaged: %1."_s.arg(what)); }

    void readFile(char* out, qint64 n)
    {
        if (file.pos() + n > sealAt)
            damaged(u"its data runs past its end"_s);
        if (file.read(out, n) != n)
            fail(path, u"cannot be read: %1."_s.arg(file.errorString()));
        hash.add(out, n);
    }

    // False at the end frame.
    bool nextFrame()
    {
        char head[8];
        readFile(head, 8);
        const quint32 rawLength = u32At(head);
        const quint32 packedLength = u32At(head + 4);
        if (rawLength == 0 && packedLength == 0)
            return false;
        if (rawLength == 0 || rawLength > kMaxFrameBytes || packedLength == 0 ||
            packedLength > compressBound(rawLength))
            damaged(u"a block of its data has an impossible size"_s);
        packed.resize(packedLength);
        readFile(packed.data(), packedLength);
        raw.resize(rawLength);
        uLongf unpacked = rawLength;
        const int rc = uncompress(reinterpret_cast<Bytef*>(raw.data()), &unpacked,
                                  reinterpret_cast<const Bytef*>(packed.constData()), packedLength);
        if (rc != Z_OK || unpacked != rawLength)
            damaged(u"a block of its data cannot be unpacked"_s);
        at = 0;
        return true;
    }

    void take(char* out, qsizetype n)
    {
        if (n <= raw.size() - at) {
            std::memcpy(out, raw.constData() + at, size_t(n));
            at += n;
            return;
        }
        while (n > 0) {
            if (at == raw.size() && !nextFrame())
                damaged(u"its data ends inside a record"_s);
            const qsizetype k = std::min(n, raw.size() - at);
            std::memcpy(out, raw.constData() + at, size_t(k));
            at += k;
            out += k;
            n -= k;
        }
    }
    quint8 takeU8()
    {
        char b;
        take(&b, 1);
        return quint8(b);
    }
    quint32 takeU32()
    {
        char b[4];
        take(b, 4);
        return qFromLittleEndian<quint32>(b);
    }
    quint64 takeU64()
    {
        char b[8];
        take(b, 8);
        return qFromLittleEndian<quint64>(b);
    }
    QByteArray takeBytes(quint32 limit)
    {
        const quint32 n = takeU32();
        if (n > limit)
            damaged(u"a value has an impossible length"_s);
        // Never a null array: an empty blob or text must stay distinct from NULL when bound again.
        QByteArray out(qsizetype(n), Qt::Uninitialized);
        take(out.data(), n);
        return n == 0 ? QByteArray("", 0) : out;
    }
    QString takeText(quint32 limit)
    {
        const QByteArray utf8 = takeBytes(limit);
        return utf8.isEmpty() ? u""_s : QString::fromUtf8(utf8);
    }
    // The values of one row, texts and blobs gathered into the arena.
    void readRow()
    {
        const qsizetype n = columns.size();
        values.resize(n);
        offsets.resize(n);
        lengths.resize(n);
        arena.resize(0);
        for (qsizetype i = 0; i < n; ++i) {
            LoadValue& v = values[i];
            const quint8 type = takeU8();
            switch (type) {
            case NullValue:
                v.kind = LoadValue::Null;
                break;
            case IntegerValue:
                v.kind = LoadValue::Integer;
                v.integer = qint64(takeU64());
                break;
            case RealValue:
                v.kind = LoadValue::Real;
                v.real = std::bit_cast<double>(takeU64());
                break;
            case TextValue:
            case BytesValue: {
                v.kind = type == TextValue ? LoadValue::Text : LoadValue::Bytes;
                const quint32 length = takeU32();
                if (length > kMaxValueBytes)
                    damaged(u"a value has an impossible length"_s);
                offsets[i] = arena.size();
                lengths[i] = length;
                arena.resize(offsets[i] + length);
                take(arena.data() + offsets[i], length);
                break;
            }
            default:
                damaged(u"a value has an unknown type"_s);
            }
        }
        // The arena has its final size only now.
        for (qsizetype i = 0; i < n; ++i)
            if (values[i].kind == LoadValue::Text || values[i].kind == LoadValue::Bytes)
                values[i].bytes = QByteArrayView(arena.constData() + offsets[i], lengths[i]);
        rowMade = false;
    }
    void finishBody();
};

void FileReader::State::finishBody()
{
    if (tables != quint64(header.tableCount) || rows != quint64(header.rowCount))
        damaged(u"it holds %1 tables and %2 rows, but its header says %3 and %4"_s.arg(tables)
                    .arg(rows)
                    .arg(header.tableCount)
                    .arg(header.rowCount));
    if (at != raw.size() || nextFrame())
        damaged(u"data follows its last record"_s);
    if (file.pos() != sealAt)
        damaged(u"data follows its last record"_s);
    char trailer[kTrailerBytes];
    if (file.read(trailer, kTrailerBytes) != kTrailerBytes)
        fail(path, u"cannot be read: %1."_s.arg(file.errorString()));
    if (std::memcmp(trailer + kHashBytes, kEndMark, sizeof kEndMark) != 0)
        failCutShort(path);
    if (sodium_memcmp(hash.result().constData(), trailer, kHashBytes) != 0)
        fail(path, u"is damaged: its checksum does not match its contents."_s);
}

FileReader::FileReader(const QString& file) : d(std::make_unique<State>())
{
    d->path = file;
    d->file.setFileName(file);
    openForReading(d->file, file);
    d->header = readPrefix(d->file, file, &d->hash);
    d->sealAt = d->file.size() - kTrailerBytes;
}

FileReader::~FileReader() = default;

const BackupHeader& FileReader::header() const
{
    return d->header;
}
const QString& FileReader::table() const
{
    return d->table;
}
const QStringList& FileReader::columns() const
{
    return d->columns;
}
const LoadValue* FileReader::values() const
{
    return d->values.constData();
}
const QVector<QVariant>& FileReader::row() const
{
    if (!d->rowMade) {
        d->row.resize(d->values.size());
        for (qsizetype i = 0; i < d->values.size(); ++i)
            d->row[i] = d->values[i].toVariant();
        d->rowMade = true;
    }
    return d->row;
}

FileReader::Item FileReader::next()
{
    if (d->done)
        return Item::End;
    for (;;) {
        const quint8 tag = d->takeU8();
        switch (tag) {
        case TableTag: {
            if (d->inTable)
                d->damaged(u"a table begins inside another"_s);
            d->table = d->takeText(kMaxNameBytes);
            const quint32 n = d->takeU32();
            if (d->table.isEmpty() || n == 0 || n > kMaxColumns)
                d->damaged(u"a table's description is impossible"_s);
            d->columns.clear();
            for (quint32 i = 0; i < n; ++i)
                d->columns.append(d->takeText(kMaxNameBytes));
            d->inTable = true;
            d->tableRows = 0;
            return Item::Table;
        }
        case RowTag:
            if (!d->inTable)
                d->damaged(u"a row stands outside any table"_s);
            d->readRow();
            ++d->tableRows;
            ++d->rows;
            return Item::Row;
        case TableEndTag:
            if (!d->inTable || d->takeU64() != d->tableRows)
                d->damaged(u"table %1 does not hold the rows it should"_s.arg(d->table));
            d->inTable = false;
            ++d->tables;
            continue;
        case LastTag:
            if (d->inTable || d->takeU64() != d->tables || d->takeU64() != d->rows)
                d->damaged(u"its last record does not match its tables"_s);
            d->finishBody();
            d->done = true;
            return Item::End;
        default:
            d->damaged(u"a record has an unknown type"_s);
        }
    }
}

} // namespace engine::backupfile
