/*
 * Reads a CSV file into TaxKalaExcel inside one transaction. The file is read and the store
 * checked before the transaction opens; from then on each handled failure goes through one lambda
 * that rolls back. Every row ends in exactly one of the four counters, and the identifiers seen so
 * far are kept in memory to detect repeats.
 */
#include "TaxKalaImport.h"

#include "CsvText.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

bool parseTaxPercent(const QString& text, double* value)
{
    QString t = text.trimmed();
    if (t.endsWith(u'%') || t.endsWith(u'\u066A'))
        t.chop(1);
    // Persian and Arabic-Indic digits are mapped to Latin by their offset from the block's zero,
    // and a slash counts as a decimal point: "۱۲٫۵٪" and "12/5" both give 12.5.
    QString latin;
    latin.reserve(t.size());
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            latin += QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            latin += QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B || u == u'/')
            latin += u'.';
        else
            latin += c;
    }
    // Trimmed again because "9 %" leaves a blank behind once the sign is cut off.
    latin = latin.trimmed();
    if (latin.isEmpty())
        return false;
    for (const QChar c : latin)
        if (!c.isDigit() && c != u'.')
            return false;
    bool ok = false;
    const double v = latin.toDouble(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

namespace
{

QString sqlFailure(const QSqlQuery& q)
{
    return q.lastError().text();
}

} // namespace

TaxImportResult importTaxKalaFile(QSqlDatabase store, const QString& path, bool replace,
                                  const TaxImportProgress& progress)
{
    TaxImportResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = path + u": "_s + file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = path + u": "_s + file.errorString();
        return result;
    }
    if (!store.isOpen()) {
        result.error = u"the local store is not open"_s;
        return result;
    }
    const QString text = decodeCsvText(bytes);
    const QList<QStringList> rows = parseCsv(text, csvSeparator(text));

    if (!store.transaction()) {
        result.error = store.lastError().text();
        return result;
    }
    // Resetting the result drops the counts gathered so far, since the rows behind them are rolled
    // back.
    const auto fail = [&](const QString& why) {
        store.rollback();
        result = {};
        result.error = why;
        return result;
    };
    QSqlQuery q(store);
    if (replace && !q.exec(uR"sql(DELETE FROM TaxKalaExcel)sql"_s))
        return fail(sqlFailure(q));
    // The identifiers held already, read once: a lookup per row would cost more than the insert.
    QSet<QString> held;
    // Read after the optional DELETE and in the same transaction, so with replace the set starts
    // empty.
    if (!q.exec(uR"sql(SELECT ID FROM TaxKalaExcel)sql"_s))
        return fail(sqlFailure(q));
    while (q.next())
        held.insert(q.value(0).toString());
    QSqlQuery insert(store);
    if (!insert.prepare(
            uR"sql(INSERT INTO TaxKalaExcel (ID, Taxable, Tax, "Desc") VALUES (?, ?, ?, ?))sql"_s))
        return fail(sqlFailure(insert));
    const int total = int(rows.size());
    const QString taxable = u"مشمول"_s;
    for (int i = total - 1, done = 1; i >= 0; --i, ++done) {
        const QStringList& row = rows[i];
        const QString id = row.value(0).trimmed();
        double tax = 0;
        // Cells are taken with value(), so a short row yields an empty tax cell and is counted
        // here. A row that lacks both tax and identifier counts only as notANumber.
        if (!parseTaxPercent(row.value(5), &tax)) {
            ++result.notANumber;
        } else if (id.isEmpty()) {
            ++result.noIdentifier;
        } else if (held.contains(id)) {
            ++result.existing;
        } else {
            insert.bindValue(0, id);
            insert.bindValue(1, row.value(4).trimmed() == taxable ? 1 : 0);
            insert.bindValue(2, tax);
            insert.bindValue(3, row.value(7).trimmed());
            if (!insert.exec())
                return fail(sqlFailure(insert));
            // Adding the new identifier makes a repeat further up the file count as existing.
            held.insert(id);
            ++result.added;
        }
        // With 1200 rows the callback runs at 500, 1000 and 1200.
        if (progress && (done % 500 == 0 || done == total) && !progress(done, total))
            return fail(u"stopped by the user"_s);
    }
    if (!store.commit())
        return fail(store.lastError().text());
    result.ok = true;
    return result;
}

} // namespace goods
