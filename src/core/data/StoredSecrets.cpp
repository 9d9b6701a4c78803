/*
 * Seals secrets for storage in the databases, opens them again, and reports the stored ones that
 * do not open. Sealing, opening and checking all get their DataProtection from
 * databaseProtection(), which first loads the installation's key when FDM0 is connected. The
 * report walks the fixed column list with one select per entry and turns each value that fails to
 * open into a caption line.
 */
#include "StoredSecrets.h"

#include "SettingsFile.h"
#include "TMSConnection.h"
#include "UDM0.h"

#include "base/DataProtection.h"
#include "server/core/InstallationKeys.h"
#include "server/engine/EngineError.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// With FDM0 absent or its connection closed, no key is set here, and the protection works with
// what the platform layer already holds.
platform::DataProtection databaseProtection()
{
    // The key of the installation the program is connected to now (read again each time: secrets are
    // written seldom, and a key kept from another connection would seal for the wrong installation).
    if (FDM0 && FDM0->MDB_Connection && FDM0->MDB_Connection->connected())
        platform::setInstallationSecretKey(
            server::core::ensureInstallationKeys(FDM0->MDB_Connection->engineConnection()).secretKey);
    return platform::DataProtection::forDatabases(SettingsKeyFile(*OpenSettingsFile()));
}

} // namespace

QVariant ProtectedDatabaseSecret(const QString& text)
{
    // Spaces alone count as no secret. The result is a null of string type, not a sealed empty
    // text.
    if (text.trimmed().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    const platform::DataProtection protection = databaseProtection();
    // This test comes before isProtected() because a value under the old key may count as
    // protected too, and would then be kept as it is.
    if (protection.needsResealing(text))
        return protection.protect(protection.unprotect(text));
    if (platform::DataProtection::isProtected(text))
        return text;
    return protection.protect(text);
}

QString OpenedDatabaseSecret(const QString& stored)
{
    // An empty value is answered before databaseProtection() runs, so it needs neither a
    // connection nor a key.
    return stored.isEmpty() ? QString() : databaseProtection().unprotect(stored);
}

const QVector<StoredSecretColumn>& StoredSecretColumns()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // order in an entry is table, secret column, key column, caption.
    static const QVector<StoredSecretColumn> columns{
        {u"GuyId"_s, u"G_RFIDPass"_s, u"G_Code"_s, u"رمز کارت طرف حساب"_s},
        {u"GuyId"_s, u"LoyaltySitePass"_s, u"G_Code"_s, u"رمز سايت باشگاه مشتريان طرف حساب"_s},
        {u"Oz_Option"_s, u"OzPass"_s, u"R_ID"_s, u"رمز ارتباط با دفتر مرکزي"_s},
        {u"Bank_EPayment"_s, u"Pass"_s, u"RowID"_s, u"رمز درگاه پرداخت"_s},
        {u"Bank_Terminal"_s, u"TPass"_s, u"TID"_s, u"رمز ابزار پرداخت"_s},
        {u"Options_SMS"_s, u"G_Pass"_s, u"R_ID"_s, u"رمز سامانه ارسال پيامک"_s},
        {u"Options_WebStore"_s, u"ws_HostPass"_s, u"ws_RowID"_s, u"رمز ميزبان وب سايت فروشگاهي"_s},
    };
    return columns;
}

QStringList SecretsThatDoNotOpen(engine::Connection& year)
{
    QStringList lines;
    const platform::DataProtection protection = databaseProtection();
    for (const StoredSecretColumn& c : StoredSecretColumns()) {
        engine::ResultSet rows;
        try {
            // Table and column names come from the fixed list above, never from input.
            rows = year.query(uR"sql(SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL AND %2 <> '')sql"_s.arg(
                c.keyColumn, c.column, c.table));
        } catch (const engine::EngineError&) {
            continue; // the database has no such table yet
        }
        for (const auto& row : rows.rows) {
            try {
                // The opened text is dropped at once; only whether unprotect() throws matters. By
                // the order of the select, row[0] is the row's key and row[1] the secret.
                protection.unprotect(row[1].toString());
            } catch (const platform::DataProtectionError&) {
                lines << c.caption + u": "_s + row[0].toString().trimmed();
            }
        }
    }
    return lines;
}

QString SecretsThatDoNotOpenText(const QStringList& lines)
{
    if (lines.isEmpty())
        return {};
    return u"رمزهاي زير با کليد اين نصب باز نمي شوند و بايد دوباره وارد شوند:"_s + u"\r\n"_s +
           lines.join(u"\r\n"_s);
}
