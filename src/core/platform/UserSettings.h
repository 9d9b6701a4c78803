#pragma once

// The per-user settings: the registry key "SOFTWARE\Vexaloom\Accounting system" of the current user and
// its subkeys, kept as an INI file in the user's configuration folder
// (~/.config/Vexaloom/Accounting system.ini). Values directly under the key are the file's [General]
// group, a subkey "PrintOption" is the group [PrintOption], "A\B" the group [A/B]. Value names compare
// without case, as registry names do, and keep the spelling they were first written with.
//
// Each value carries its registry type, so that reading it as another kind fails as the registry does:
//   text            sz:<text>
//   integer, yes/no dword:<8 hexadecimal digits>        (32 bits; yes/no is 0 or 1, any non-zero is yes)
//   date, real      binary:<16 hexadecimal digits>      (8 bytes: a little-endian IEEE double; a date
//                                                        is days since 1899-12-30, see serialFromDateTime)
// Every call re-reads the file and writes it back under a lock, so two programs of one user never lose
// each other's values.

#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

// The kinds of a setting, numbered as the callers pass them.
enum class SettingKind : int {
    Text = 0,
    Date = 1,
    Integer = 2,
    YesNo = 3,
    Real = 4,
};

// A value stored with another kind or damaged, or a store that cannot be written.
class UserSettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the value into `value` when the key and the value exist; otherwise `value` keeps what it held.
// A value that cannot be read as the kind makes `value` null and shows "اشکال در خواندن اطلاعات از
// رجيستري". Text reads as a QString, a date as a QDateTime, an integer as an int, yes/no as a bool, a real
// as a double.
void ReadSetting(SettingKind kind, const QString& name, QVariant& value);
void ReadSubKeySetting(const QString& subkey, SettingKind kind, QVariant& value, const QString& name);
// Writes the value converted to the kind, creating the key when missing; throws UserSettingsError when
// the value does not convert (a text that is no number for an integer) or the store cannot be written.
// A date accepts a QDateTime, a QDate or a serial number.
void WriteSetting(SettingKind kind, const QString& name, const QVariant& value);
void WriteSubKeySetting(const QString& subkey, SettingKind kind, const QVariant& value, const QString& name);

namespace platform
{

class UserSettings
{
public:
    // The store of the current user's configuration folder.
    static QString defaultFilePath();
    // The store the free functions above use: defaultFilePath() unless set (tests); empty resets.
    static QString filePath();
    static void setFilePath(const QString& path);

    explicit UserSettings(QString file = filePath());

    // The value, or nullopt when the key or the value does not exist. Throws UserSettingsError when it is
    // stored with another kind or damaged. `subkey` empty: the key itself.
    std::optional<QVariant> read(const QString& subkey, SettingKind kind, const QString& name) const;
    void write(const QString& subkey, SettingKind kind, const QString& name, const QVariant& value);
    void remove(const QString& subkey, const QString& name);

    const QString& file() const { return m_file; }

private:
    QString m_file;
};

} // namespace platform
