/*
 * Keeps typed user settings in an INI file, each value stored as text with a prefix that tells its
 * storage type. Writing converts the value to its kind, encodes it and syncs the file; reading
 * finds the name regardless of case, checks the prefix against the kind asked for and decodes.
 * Failures are thrown as UserSettingsError: the free read functions turn them into a message,
 * while the free write functions let them through to the caller. The file path is shared process
 * state under a mutex.
 */
#include "UserSettings.h"

#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace
{

// These prefixes are part of the file format: encode puts one before each value and decode refuses
// a value whose prefix does not fit, so changing one makes existing files unreadable.
const QString kText = u"sz:"_s;
const QString kDword = u"dword:"_s;
const QString kBinary = u"binary:"_s;

// Guards the path below, not the settings file itself.
std::mutex g_settingsMutex;
QString g_path;

const char* kindName(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Text:
        return "text";
    case SettingKind::Date:
        return "date";
    case SettingKind::Integer:
        return "integer";
    case SettingKind::YesNo:
        return "yes/no";
    case SettingKind::Real:
        return "real";
    }
    return "?";
}

[[noreturn]] void fail(const QString& why)
{
    throw UserSettingsError(why.toStdString());
}

// QSettings separates groups with "/", so a subkey like "\Forms\Main\" becomes "Forms/Main". An
// empty result stands for the top level of the file.
QString groupOf(const QString& subkey)
{
    QString group = subkey;
    group.replace(u'\\', u'/');
    while (group.startsWith(u'/'))
        group.remove(0, 1);
    while (group.endsWith(u'/'))
        group.chop(1);
    return group;
}

// The name as stored when a value of that name in any case exists; empty otherwise.
QString storedName(const QSettings& settings, const QString& name)
{
    // childKeys lists the current group alone, so the caller must have entered the group first.
    for (const QString& key : settings.childKeys())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return {};
}

QString dword(qint32 value)
{
    // The cast to unsigned keeps the bit pattern of negative numbers: -1 is stored as
    // "dword:ffffffff".
    return kDword + u"%1"_s.arg(quint32(value), 8, 16, QLatin1Char('0'));
}

// Writes the eight bytes of the double lowest first, whatever the machine's byte order: 1.0 has
// the bits 3ff0000000000000 and is stored as "binary:000000000000f03f". decodeDouble must keep the
// same order.
QString binaryDouble(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((bits >> (8 * i)) & 0xff);
    return kBinary + QString::fromLatin1(bytes.toHex());
}

// Bool is left out on purpose of the callers' handling: toInteger and toYesNo treat it beforehand,
// and toReal refuses it because "true" does not parse as a number.
bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

qint32 toInteger(const QVariant& value, const QString& name)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    // Checked apart because converting a double to an integer would round it: 2.5 is an error
    // here, not 3. NaN fails the trunc comparison and infinity the range.
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        const double d = value.toDouble();
        if (std::trunc(d) != d || d < -2147483648.0 || d > 2147483647.0)
            fail(u"%1: %2 is not a 32-bit whole number"_s.arg(name).arg(d));
        return qint32(d);
    }
    bool ok = false;
    // Text may have blanks around it, so " 42 " gives 42, while empty text fails.
    const qlonglong v = isNumber(value) ? value.toLongLong(&ok) : value.toString().trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        fail(u"%1: '%2' is not a 32-bit whole number"_s.arg(name, value.toString()));
    return qint32(v);
}

bool toYesNo(const QVariant& value, const QString& name)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return value.toDouble() != 0;
    const QString t = value.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Other text counts by its numeric value: "0" is no and "2" is yes, while empty text or a word
    // is an error.
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        fail(u"%1: '%2' is not yes or no"_s.arg(name, t));
    return d != 0;
}

double toReal(const QVariant& value, const QString& name)
{
    bool ok = false;
    const double d = isNumber(value) ? value.toDouble(&ok) : value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        fail(u"%1: '%2' is not a number"_s.arg(name, value.toString()));
    return d;
}

// Turns a date into the serial number that is stored. A QDate counts from the start of its day, a
// number is taken as a serial already, and other values are parsed as ISO text such as
// "2024-03-20". An invalid date leaves the switch and ends in the error.
double toSerialDate(const QVariant& value, const QString& name)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return serialFromDateTime(value.toDateTime());
        break;
    case QMetaType::QDate:
        if (value.toDate().isValid())
            return serialFromDateTime(value.toDate().startOfDay());
        break;
    default:
        if (isNumber(value))
            return toReal(value, name);
        if (const QDateTime dt = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate); dt.isValid())
            return serialFromDateTime(dt);
    }
    fail(u"%1: '%2' is not a date"_s.arg(name, value.toString()));
}

QString encode(SettingKind kind, const QVariant& value, const QString& name)
{
    switch (kind) {
    case SettingKind::Text:
        return kText + value.toString();
    case SettingKind::Integer:
        return dword(toInteger(value, name));
    case SettingKind::YesNo:
        return dword(toYesNo(value, name) ? 1 : 0);
    case SettingKind::Real:
        return binaryDouble(toReal(value, name));
    case SettingKind::Date:
        return binaryDouble(toSerialDate(value, name));
    }
    // Reached only by a kind outside the enumerators; fail does not return, so no value is needed
    // here.
    fail(u"%1: unknown kind"_s.arg(name));
}

double decodeDouble(const QString& stored, const QString& name)
{
    const QByteArray hex = stored.mid(kBinary.size()).toLatin1();
    const QByteArray bytes = QByteArray::fromHex(hex);
    // Both lengths matter because fromHex skips characters that are not hexadecimal: a bad digit
    // among 16 leaves fewer than 8 bytes, and extra characters around 16 good digits would
    // otherwise go unnoticed.
    if (bytes.size() != 8 || hex.size() != 16)
        fail(u"%1 is not an 8-byte binary value"_s.arg(name));
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= quint64(quint8(bytes[i])) << (8 * i);
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The prefix tells the storage, not the exact kind. Integer and YesNo share one, as do Real and
// Date, so a stored 5 reads as yes and a stored date reads as its serial number.
QVariant decode(SettingKind kind, const QString& stored, const QString& name)
{
    const auto wrongKind = [&] {
        fail(u"%1 is not stored as a %2 value"_s.arg(name, QString::fromLatin1(kindName(kind))));
    };
    switch (kind) {
    case SettingKind::Text:
        if (!stored.startsWith(kText))
            wrongKind();
        return stored.mid(kText.size());
    case SettingKind::Integer:
    case SettingKind::YesNo: {
        if (!stored.startsWith(kDword))
            wrongKind();
        const QString digits = stored.mid(kDword.size());
        bool ok = false;
        const quint32 v = digits.toUInt(&ok, 16);
        if (!ok || digits.size() != 8)
            fail(u"%1 is not a 32-bit value"_s.arg(name));
        if (kind == SettingKind::YesNo)
            return v != 0;
        // Restores the sign: "ffffffff" is 4294967295 unsigned and comes back as -1.
        return qint32(v);
    }
    case SettingKind::Real:
        if (!stored.startsWith(kBinary))
            wrongKind();
        return decodeDouble(stored, name);
    case SettingKind::Date: {
        if (!stored.startsWith(kBinary))
            wrongKind();
        const QDateTime dt = dateTimeFromSerial(decodeDouble(stored, name));
        if (!dt.isValid())
            fail(u"%1 is not a date"_s.arg(name));
        return dt;
    }
    }
    wrongKind();
    // The lambda does not declare that it never returns, so the function still needs a return
    // here.
    return {};
}

// QSettings splits an unquoted INI value at its commas, so "sz:a, b" arrives as two items and is
// joined again before decoding.
QString storedText(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QStringList) // a hand-edited value with commas
        return v.toStringList().join(u", "_s);
    return v.toString();
}

} // namespace

// ---- the free functions ----

void ReadSubKeySetting(const QString& subkey, SettingKind kind, QVariant& value, const QString& name)
{
    // Three outcomes: a found value replaces the caller's, a missing one leaves it untouched so
    // that it can serve as the default, and an unreadable one clears it and shows the message.
    try {
        if (const std::optional<QVariant> v = platform::UserSettings().read(subkey, kind, name))
            value = *v;
    } catch (const UserSettingsError&) {
        value = QVariant();
        ShowInfoMessage(u"اشکال در خواندن اطلاعات از رجيستري"_s);
    }
}

void ReadSetting(SettingKind kind, const QString& name, QVariant& value)
{
    ReadSubKeySetting({}, kind, value, name);
}

void WriteSubKeySetting(const QString& subkey, SettingKind kind, const QVariant& value, const QString& name)
{
    // Nothing is caught here, so a value that does not fit its kind or a file that cannot be
    // written reaches the caller as UserSettingsError.
    platform::UserSettings().write(subkey, kind, name, value);
}

void WriteSetting(SettingKind kind, const QString& name, const QVariant& value)
{
    WriteSubKeySetting({}, kind, value, name);
}

// ---- the store ----

namespace platform
{

QString UserSettings::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(u"Vexaloom/Accounting system.ini"_s);
}

QString UserSettings::filePath()
{
    std::lock_guard lock(g_settingsMutex);
    return g_path.isEmpty() ? defaultFilePath() : g_path;
}

void UserSettings::setFilePath(const QString& path)
{
    std::lock_guard lock(g_settingsMutex);
    // An empty path brings back the default. An existing UserSettings object keeps the file it was
    // constructed with.
    g_path = path;
}

UserSettings::UserSettings(QString file) : m_file(std::move(file)) {}

std::optional<QVariant> UserSettings::read(const QString& subkey, SettingKind kind, const QString& name) const
{
    // No file yet means no value, not an error.
    if (!QFileInfo::exists(m_file))
        return std::nullopt;
    QSettings s(m_file, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        fail(u"%1 cannot be read"_s.arg(m_file));
    const QString group = groupOf(subkey);
    if (!group.isEmpty())
        s.beginGroup(group);
    const QString stored = storedName(s, name);
    if (stored.isEmpty())
        return std::nullopt;
    return decode(kind, storedText(s.value(stored)), name);
}

void UserSettings::write(const QString& subkey, SettingKind kind, const QString& name, const QVariant& value)
{
    // QSettings would take a slash in the name as a group separator and store the value in another
    // group, where storedName would not find it.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        fail(u"'%1' is not a value name"_s.arg(name));
    // Encoding comes before the folder or file is touched, so a value of the wrong kind changes
    // nothing on disk.
    const QString encoded = encode(kind, value, name);
    if (!QDir().mkpath(QFileInfo(m_file).absolutePath()))
        fail(u"the folder of %1 cannot be created"_s.arg(m_file));
    QSettings s(m_file, QSettings::IniFormat);
    const QString group = groupOf(subkey);
    if (!group.isEmpty())
        s.beginGroup(group);
    const QString stored = storedName(s, name);
    // The spelling already in the file wins: writing "width" where "Width" exists updates that
    // entry instead of adding a second one.
    s.setValue(stored.isEmpty() ? name : stored, encoded);
    if (!group.isEmpty())
        s.endGroup();
    // Syncing now makes a write error show in the status below; left to the destructor, it could
    // not be reported.
    s.sync();
    if (s.status() != QSettings::NoError)
        fail(u"%1 cannot be written"_s.arg(m_file));
}

void UserSettings::remove(const QString& subkey, const QString& name)
{
    if (!QFileInfo::exists(m_file))
        return;
    QSettings s(m_file, QSettings::IniFormat);
    const QString group = groupOf(subkey);
    if (!group.isEmpty())
        s.beginGroup(group);
    const QString stored = storedName(s, name);
    // Removing a name that is not there is no error, as with a missing file.
    if (!stored.isEmpty())
        s.remove(stored);
    if (!group.isEmpty())
        s.endGroup();
    s.sync();
    if (s.status() != QSettings::NoError)
        fail(u"%1 cannot be written"_s.arg(m_file));
}

} // namespace platform
