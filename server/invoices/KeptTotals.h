#pragma once

// The pieces of the totals a header table keeps over its rows by triggers: on PostgreSQL the module's own
// text, on SQLite trigger statements made here (a trigger body holds semicolons, so each is one statement
// of a seed, not of a script). The invoices' store (InvoiceTotals) and the service invoices' correction
// copy (services/ServiceTotals) build theirs from them.

#include <QString>
#include <QStringList>

namespace engine
{
class Connection;
}

namespace server::invoices
{

// The header whose totals are kept: its table, the column a touch sets to itself (so that the header's
// own trigger recomputes) and its key.
struct KeptHeader {
    QString table;
    QString touched;
    QString key;
};

QString sqliteTrigger(const QString& name, const QString& event, const QString& body);
// "UPDATE header SET touched = touched WHERE key = id;"
QString touchHeader(const KeptHeader& header, const QString& id);
// The header's recompute (`sums`, over NEW) after its own insert and update: <table>_Totals_Ins, _Upd.
QStringList sqliteHeaderTotals(const KeptHeader& header, const QString& sums);
// A line's gross kept as LineGross(quantity, price) on insert and on a change of the three columns, where
// it differs: <table>_Gross_Ins, _Upd.
QStringList sqliteLineGross(const QString& table, const QString& rowKey, const QString& quantity,
                            const QString& price, const QString& gross);
// A row table touching its header (`headerRef` its column of the header's key): an insert the new one, an
// update the old and the new, a delete the old after `onDelete`: <table>_Changed_Ins, _Upd, _Del. An
// insert touches only when `insertWhen` holds, if one is given.
QStringList sqliteTouchingRows(const KeptHeader& header, const QString& table, const QString& headerRef,
                               const QString& onDelete = {}, const QString& insertWhen = {});

// The kept totals as two year modules at one order: `postgres` as PostgreSQL's text under `name`, and
// `sqlite` as SQLite's seed under `name`-sqlite.
void registerKeptTotals(const QString& name, int order, const char* postgres,
                        void (*sqlite)(engine::Connection&));

} // namespace server::invoices
