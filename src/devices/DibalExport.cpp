#include "DibalExport.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/platform/ComputerName.h"
#include "core/ui/ListRows.h"
#include "core/ui/PickerRows.h"

#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace devices
{

namespace
{

// An ODBC attribute value that could be read as more keys (a ";", a brace, an "=", an edge space) goes in
// braces with a "}" doubled; a plain one stands as it is, which every driver reads.
QString braced(const QString& value)
{
    static const QRegularExpression special(u"[;{}=]|^\\s|\\s$"_s);
    if (!value.contains(special))
        return value;
    return u"{"_s + QString(value).replace(u"}"_s, u"}}"_s) + u"}"_s;
}

// The goods of a kind to send, from the active year: code, barcode, name and whole-rial price.
engine::ResultSet goodsToSend(DibalKind kind)
{
    TMSQuery q(ActiveYearConnection());
    const QString sql = kind == DibalKind::Weighed ? uR"sql(
        SELECT K_CodeFani, Barcode, K_Name1, K_PrRe FROM KalaId
        WHERE Point_Flag = 1 AND Active = 1 AND LENGTH(K_CodeFani) = 6 AND K_PrRe > 0
        ORDER BY K_Code)sql"_s
                                                   : uR"sql(
        SELECT K_CodeFani, Barcode, K_Name1, K_PrRe FROM KalaId
        WHERE UPPER(K_Type) = 'PR' AND Point_Flag = 0 AND Active = 1 AND Barcode IS NOT NULL AND K_PrRe > 0
        ORDER BY K_Code)sql"_s;
    return gridkit::openPickerStatement(q, sql, {});
}

QSet<QString> yearCodes()
{
    TMSQuery q(ActiveYearConnection());
    QSet<QString> codes;
    for (const engine::Row& r :
         gridkit::openPickerStatement(q, u"SELECT K_CodeFani FROM KalaId WHERE K_CodeFani IS NOT NULL"_s, {})
             .rows)
        codes.insert(r[0].toString().trimmed());
    return codes;
}

} // namespace

QString DibalConnectionString(const DibalSettings& s, const QString& driver, QString* error)
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return QString();
    };
    if (s.DBKind != u"2000"_s && s.DBKind != u"2008"_s)
        return fail(QString::fromUtf8(kDibalConnectError));
    // Windows authentication has no form here: both kinds log in with the section's own login.
    if (s.User.trimmed().isEmpty())
        return fail(u"نام کاربري پايگاه داده ترازو (User در بخش Dibal فايل تنظيمات) وارد نشده است."_s);
    return u"DRIVER=%1;SERVER=%2;DATABASE=%3;UID=%4;PWD=%5;"_s.arg(
        braced(driver), braced(s.ServerName), braced(s.DataBase), braced(s.User), braced(s.Pass));
}

DibalSettings ReadDibalSection(const QSettings& ini, QString* driver)
{
    if (driver) {
        *driver = ReadIniSetting(ini, u"Dibal"_s, u"Driver"_s).trimmed();
        if (driver->isEmpty())
            *driver = u"FreeTDS"_s;
    }
    return ReadDibalSettings(ini, platform::computerName(), {}, {});
}

DibalExport::DibalExport() : m_name(u"dibal-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

DibalExport::~DibalExport()
{
    close();
}

bool DibalExport::open(const QString& connectionString, QString* error)
{
    close();
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QODBC"_s, m_name);
    db.setDatabaseName(connectionString);
    if (connectionString.isEmpty() || !db.open()) {
        m_driverError = db.lastError().text();
        if (error)
            *error = QString::fromUtf8(kDibalConnectError);
        return false;
    }
    return true;
}

void DibalExport::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool DibalExport::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

DibalOutcome DibalExport::transfer(DibalKind kind)
{
    DibalOutcome out;
    if (!isOpen()) {
        out.message = QString::fromUtf8(kDibalConnectError);
        return out;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const QSet<QString> carried = yearCodes();
    const engine::ResultSet goods = goodsToSend(kind);
    if (!db.transaction()) {
        out.message = QString::fromUtf8(kDibalConnectError);
        return out;
    }
    const auto rollback = [&](const QString& text) {
        db.rollback();
        out.ok = false;
        out.written = 0;
        out.message = text;
        return out;
    };
    QSqlQuery q(db);
    // Rows whose code no goods carries any more go first.
    if (!q.exec(u"SELECT DISTINCT Code FROM Items"_s))
        return rollback(q.lastError().text());
    QList<QVariant> stale;
    QSet<qint64> present;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        if (!carried.contains(code))
            stale << q.value(0);
        else
            present.insert(q.value(0).toLongLong());
    }
    // A few hundred codes to a statement, under the parameter limit of the vendor's server.
    constexpr int kStaleBatch = 500;
    for (qsizetype from = 0; from < stale.size(); from += kStaleBatch) {
        const qsizetype to = std::min<qsizetype>(stale.size(), from + kStaleBatch);
        QStringList marks;
        for (qsizetype i = from; i < to; ++i)
            marks << u"?"_s;
        QSqlQuery del(db);
        del.prepare(u"DELETE FROM Items WHERE Code IN (%1)"_s.arg(marks.join(u", "_s)));
        for (qsizetype i = from; i < to; ++i)
            del.addBindValue(stale[i]);
        if (!del.exec())
            return rollback(del.lastError().text());
    }
    if (goods.rows.isEmpty()) {
        db.commit();
        out.ok = true;
        out.message = u"هيچ کالايي براي انتقال وجود ندارد."_s;
        return out;
    }
    if (!q.exec(u"SELECT COALESCE(MAX(Id), 1) + 1 FROM Items"_s) || !q.next())
        return rollback(q.lastError().text());
    qint64 nextId = q.value(0).toLongLong();
    QSqlQuery update(db), insert(db);
    update.prepare(u"UPDATE Items SET Price = ? WHERE Code = ?"_s);
    insert.prepare(u"INSERT INTO Items (Id, Code, Barcode, Name1, Price, Type) VALUES (?, ?, ?, ?, ?, ?)"_s);
    for (const engine::Row& r : goods.rows) {
        const QString fani = r[0].toString().trimmed();
        const QString barcode = r[1].toString().trimmed();
        if (fani.isEmpty() || (kind == DibalKind::Counted && barcode.isEmpty()))
            continue;
        bool numeric = false;
        const qint64 code = fani.toLongLong(&numeric);
        if (!numeric)
            return rollback(
                u"کد فني %1 کالاي «%2» عدد نيست؛ هيچ کالايي منتقل نشد."_s.arg(fani, r[2].toString()));
        const qint64 price = gridkit::moneyValueOf(r[3]).raw() / 10000;
        if (present.contains(code)) {
            update.addBindValue(price);
            update.addBindValue(code);
            if (!update.exec())
                return rollback(update.lastError().text());
        } else {
            insert.addBindValue(nextId++);
            insert.addBindValue(code);
            insert.addBindValue(barcode);
            insert.addBindValue(r[2].toString());
            insert.addBindValue(price);
            insert.addBindValue(int(kind));
            if (!insert.exec())
                return rollback(insert.lastError().text());
            present.insert(code);
        }
        ++out.written;
    }
    if (!db.commit())
        return rollback(db.lastError().text());
    out.ok = true;
    out.message = u"انتقال کالاها بدرستي انجام شد."_s;
    return out;
}

DibalOutcome DibalExport::clearAll()
{
    DibalOutcome out;
    if (!isOpen()) {
        out.message = QString::fromUtf8(kDibalConnectError);
        return out;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    db.transaction();
    QSqlQuery q(db);
    for (const char* table : {"Sales", "SalesCopy", "SalesView", "Items_Back", "Items"})
        if (!q.exec(u"DELETE FROM "_s + QLatin1StringView(table))) {
            out.message = q.lastError().text();
            db.rollback();
            return out;
        }
    out.ok = db.commit();
    return out;
}

} // namespace devices
