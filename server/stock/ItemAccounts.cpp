/*
 * Finds the ledger account that belongs to a stock item, and creates it under a heading when the
 * item has none yet. KalaAcc links heading and item to an account, and every lookup by item goes
 * through it. The plural functions read existing links in batches and fall back to the single-item
 * path for the rest. The perpetual inventory functions first choose between one shared account and
 * one per item, from the settings tables. Lookups that may create an account write to the chart,
 * so they belong inside the caller's transaction.
 */
#include "ItemAccounts.h"

#include "server/accounts/AccountPickerLists.h"
#include "server/accounts/ChartOfAccounts.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

QString kalaAccOf(engine::Connection& db, const QString& heading, const QString& kCode)
{
    return db
        .scalar(uR"sql(SELECT Acc_Code FROM KalaAcc WHERE P_Code = :H AND K_Code = :K)sql"_s,
                {{u"H"_s, heading}, {u"K"_s, kCode}})
        .toString()
        .trimmed();
}

} // namespace

// An existing postable account is returned without taking the chart's lock; only an item without a
// link waits for it.
QString itemAccountUnder(engine::Connection& db, const QString& heading, const QString& kCode)
{
    QString code = kalaAccOf(db, heading, kCode);
    if (code.isEmpty()) {
        // Two workstations selling the item for the first time meet at the chart's lock: the second reads
        // again after it and finds the account the first made, instead of making it a second time.
        accounts::lockChart(db);
        code = kalaAccOf(db, heading, kCode);
    }
    if (!code.isEmpty() && accounts::isPostable(db, code))
        return code;
    // A link to an account that is not postable ends here with an empty answer: the item never
    // gets a second account under the same heading.
    if (!code.isEmpty() || !accounts::canHaveChildren(db, heading))
        return {};
    code = accounts::nextFreeChildCode(db, heading);
    if (code.isEmpty())
        return {};
    const QString name =
        db.scalar(uR"sql(SELECT K_Name1 FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, kCode}}).toString();
    // The account is made before its link, and the link is written only after the procedure
    // reports AccountCreated, so KalaAcc never names an account that was refused.
    const engine::ProcResult made = db.call(u"New_Acc_Code"_s, {{u"L_Bedeh"_s, 0},
                                                                {u"L_Bestan"_s, 0},
                                                                {u"Can_Child"_s, false},
                                                                {u"ReadOnly"_s, false},
                                                                {u"Acc_Code"_s, code},
                                                                {u"Acc_Name"_s, name.trimmed().left(100)},
                                                                {u"Status"_s, QVariant()},
                                                                {u"Acc_Type"_s, QVariant()}});
    if (made.output(u"Message"_s).toInt() != accounts::AccountCreated)
        return {};
    db.exec(uR"sql(INSERT INTO KalaAcc (P_Code, K_Code, Acc_Code) VALUES (:H, :K, :A))sql"_s,
            {{u"H"_s, heading}, {u"K"_s, kCode}, {u"A"_s, code}});
    return code;
}

QHash<QString, QString> itemAccountsUnder(engine::Connection& db, const QString& heading,
                                          const QStringList& kCodes)
{
    QHash<QString, QString> out;
    // The join drops links whose account lies above level 3 or has children. Such an item is
    // missing from the answer, just like one without a link.
    engine::queryInBatches(
        db, uR"sql(
        SELECT K.K_Code, K.Acc_Code FROM KalaAcc K
        JOIN Accounting_Code A ON A.Acc_Code = K.Acc_Code AND A.Acc_Level >= 3 AND A.Has_Child = 0
        WHERE K.P_Code = :H AND K.K_Code IN (%1))sql"_s,
        kCodes, [&](const engine::Row& r) { out.insert(r[0].toString(), r[1].toString().trimmed()); },
        {{u"H"_s, heading}});
    return out;
}

QHash<QString, QString> itemAccountsMadeUnder(engine::Connection& db, const QString& heading,
                                              const QStringList& kCodes)
{
    QHash<QString, QString> out = itemAccountsUnder(db, heading, kCodes);
    // With codes A, B, C and only B linked, A is made first and C second, each taking the next
    // free child code, so the order of the list decides the numbering. An item whose account
    // cannot be made stays out of the answer.
    for (const QString& k : kCodes)
        if (!out.contains(k))
            if (const QString made = itemAccountUnder(db, heading, k); !made.isEmpty())
                out.insert(k, made);
    return out;
}

QString settingHeading(engine::Connection& db, const char* table, const char* column)
{
    // Table and column names cannot be bound as parameters, so they are put into the statement's
    // text. The row with the lowest R_ID counts as the setting.
    return db
        .scalar(uR"sql(SELECT %1 FROM %2 ORDER BY R_ID LIMIT 1)sql"_s.arg(QLatin1String(column),
                                                                          QLatin1String(table)))
        .toString()
        .trimmed();
}

QString settingAccount(engine::Connection& db, const char* table, const char* column)
{
    const QString code = settingHeading(db, table, column);
    return accounts::isPostable(db, code) ? code : QString();
}

QString perpetualInventoryAccount(engine::Connection& db, const QString& kCode)
{
    // Only the value 1 selects summary posting, where the item code plays no part. Any other
    // value, a null included, leads to the item's own account, which this call may create.
    if (db.scalar(uR"sql(SELECT Collaps FROM Options ORDER BY rowID LIMIT 1)sql"_s).toInt() == 1)
        return settingAccount(db, "AutoHesab", "Acc_Kh_Kolly");
    const QString heading = settingHeading(db, "AutoCode", "Acc_KH");
    return heading.isEmpty() ? QString() : itemAccountUnder(db, heading, kCode);
}

QHash<QString, QString> perpetualInventoryAccounts(engine::Connection& db, const QStringList& kCodes)
{
    QHash<QString, QString> out;
    // The setting is read once for the whole list. In summary posting every code gets the same
    // account, and when that account is unset or not postable the answer is empty rather than
    // falling back to the items' own accounts.
    if (db.scalar(uR"sql(SELECT Collaps FROM Options ORDER BY rowID LIMIT 1)sql"_s).toInt() == 1) {
        if (const QString whole = settingAccount(db, "AutoHesab", "Acc_Kh_Kolly"); !whole.isEmpty())
            for (const QString& k : kCodes)
                out.insert(k, whole);
        return out;
    }
    const QString heading = settingHeading(db, "AutoCode", "Acc_KH");
    return heading.isEmpty() ? out : itemAccountsMadeUnder(db, heading, kCodes);
}

// The kind is looked up for the database this connection is on, so the answer can differ from one
// year database to another.
bool perpetualInventory(engine::Connection& db)
{
    return accounts::accountingKind(db, db.database()) == 0;
}

} // namespace server::stock
