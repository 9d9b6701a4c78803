#include "PartyAccounts.h"

#include "server/accounts/YearVouchers.h"
#include "server/engine/EngineError.h"

namespace server::parties
{

namespace
{

QString headingColumn(const QString& column)
{
    return QStringLiteral("SELECT %1 FROM AutoCode ORDER BY R_ID LIMIT 1").arg(column);
}

// The account of the employee or shareholder under the heading; empty when there is none.
QString sharedAccount(engine::Connection& db, const SharedWith& shared, const QString& heading)
{
    if (!shared.personnel.isEmpty())
        return db
            .scalar(QStringLiteral("SELECT MIN(Acc_Code) FROM Personnel_Acc WHERE Personnel_Code = :Who "
                                   "AND P_Code = :Heading"),
                    {{QStringLiteral("Who"), shared.personnel}, {QStringLiteral("Heading"), heading}})
            .toString();
    if (!shared.shareholder.isEmpty())
        return db
            .scalar(QStringLiteral("SELECT MIN(Acc_Code) FROM Sahamdaran_Acc WHERE Sh_Code = :Who "
                                   "AND P_Code = :Heading"),
                    {{QStringLiteral("Who"), shared.shareholder}, {QStringLiteral("Heading"), heading}})
            .toString();
    return {};
}

// The next free child code of the heading (one past the greatest), or empty when the heading is not in
// the chart or its children's segment is full.
QString nextDetailCode(engine::Connection& db, const QString& heading)
{
    const auto h = db.query(QStringLiteral("SELECT Acc_Level FROM Accounting_Code WHERE Acc_Code = :H"),
                            {{QStringLiteral("H"), heading}});
    if (h.isEmpty())
        return {};
    const int childLength = db.scalar(QStringLiteral("SELECT Lvl_Len FROM Accounting_Lvl WHERE Acc_Lvl = :L"),
                                      {{QStringLiteral("L"), h.rows[0][0].toInt() + 1}})
                                .toInt();
    const int width = childLength - int(heading.size());
    if (width <= 0)
        return {};
    // A child's code is the heading followed by its own digits, so the children are one range of the
    // code index: the greatest is read from its end instead of reading every child of a large heading.
    const QString last =
        db.scalar(QStringLiteral("SELECT Acc_Code FROM Accounting_Code WHERE Acc_Code BETWEEN :Low AND :High "
                                 "AND length(Acc_Code) = :Len ORDER BY Acc_Code DESC LIMIT 1"),
                  {{QStringLiteral("Low"), heading + QString(width, u'0')},
                   {QStringLiteral("High"), heading + QString(width, u'9')},
                   {QStringLiteral("Len"), childLength}})
            .toString();
    const qint64 next = last.isEmpty() ? 1 : last.mid(heading.size()).toLongLong() + 1;
    const QString number = QString::number(next).rightJustified(width, u'0');
    return number.size() > width ? QString() : heading + number;
}

bool headingHasLines(engine::Connection& db, const QString& heading)
{
    return db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :H) + "
                                    "(SELECT COUNT(*) FROM Sanad2 WHERE Acc_Code = :H)"),
                     {{QStringLiteral("H"), heading}})
               .toLongLong() > 0;
}

} // namespace

QStringList partyHeadings(engine::Connection& db, int kind)
{
    const QString debtors = db.scalar(headingColumn(QStringLiteral("Acc_Bedeh"))).toString().trimmed();
    const QString creditors = db.scalar(headingColumn(QStringLiteral("Acc_Bestan"))).toString().trimmed();
    if (kind == 1)
        return {creditors};
    if (kind == 2)
        return {debtors, creditors};
    return {debtors};
}

int layOutPartyAccounts(engine::Connection& db, const QString& code, const QString& name, int kind,
                        const SharedWith& shared)
{
    for (const QString& heading : partyHeadings(db, kind)) {
        if (heading.isEmpty())
            return -10;
        const engine::Params p{{QStringLiteral("G"), code}, {QStringLiteral("H"), heading}};
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = :G AND P_Code = :H"), p)
                .toInt() > 0)
            continue;
        // A heading that carries lines of its own would leave them beside its children.
        if (headingHasLines(db, heading))
            return -8;
        QString account = sharedAccount(db, shared, heading);
        if (account.isEmpty()) {
            account = nextDetailCode(db, heading);
            if (account.isEmpty())
                return -10;
            const engine::ProcResult made =
                db.call(QStringLiteral("New_Acc_Code"), {{QStringLiteral("Acc_Code"), account},
                                                         {QStringLiteral("Acc_Name"), name},
                                                         {QStringLiteral("Can_Child"), false},
                                                         {QStringLiteral("ReadOnly"), false},
                                                         {QStringLiteral("L_Bedeh"), 0},
                                                         {QStringLiteral("L_Bestan"), 0}});
            if (made.returnValue == -2)
                return -8;
            if (made.returnValue != 0)
                return -10;
        }
        // An account another party already holds is refused by IX_Guys_Acc.
        db.exec(
            QStringLiteral("INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code, Active) VALUES (:G, :A, :H, 1)"),
            {{QStringLiteral("G"), code}, {QStringLiteral("A"), account}, {QStringLiteral("H"), heading}});
    }
    return 0;
}

QString partyAccount(engine::Connection& db, const QString& code, int kind)
{
    const QString heading = partyHeadings(db, kind).value(0);
    if (heading.isEmpty())
        return {};
    return db
        .scalar(QStringLiteral("SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = :G AND P_Code = :H"),
                {{QStringLiteral("G"), code}, {QStringLiteral("H"), heading}})
        .toString();
}

bool openingVoucherFinal(engine::Connection& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM HeadS WHERE A_Num = :A AND Fiexd = 1"),
                     {{QStringLiteral("A"), accounts::kOpeningVoucherKey}})
               .toInt() > 0;
}

QString openingCapitalAccount(engine::Connection& db)
{
    const QString account =
        db.scalar(QStringLiteral("SELECT AccCode_Sarmayeh FROM AutoHesab ORDER BY R_ID LIMIT 1"))
            .toString()
            .trimmed();
    if (account.isEmpty())
        return {};
    const bool postable = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A "
                                                   "AND Acc_Level >= 3 AND Has_Child = 0"),
                                    {{QStringLiteral("A"), account}})
                              .toInt() == 1;
    return postable ? account : QString();
}

int postOpeningBalance(engine::Connection& db, const QString& code, const QString& name, int kind,
                       qint64 amount, bool creditor)
{
    if (amount <= 0)
        return 0;
    const engine::ProcResult opening = db.call(QStringLiteral("CR_Heads_BeginYear"));
    if (opening.returnValue < 0)
        throw engine::EngineError(
            engine::Phase::Execute,
            QStringLiteral("The opening voucher cannot be made: another voucher holds its number."));
    const QString account = partyAccount(db, code, kind);
    const QString capital = openingCapitalAccount(db);
    const QString note = QStringLiteral("مانده افتتاحيه ") + name;
    const struct {
        QString account;
        bool credit;
    } lines[] = {{account, creditor}, {capital, !creditor}};
    for (const auto& line : lines) {
        const engine::ProcResult r =
            db.call(QStringLiteral("N_Sanad_Record"), {{QStringLiteral("Num"), accounts::kOpeningVoucherKey},
                                                       {QStringLiteral("Acc_Code"), line.account},
                                                       {QStringLiteral("Type"), line.credit ? 1 : 0},
                                                       {QStringLiteral("price"), amount},
                                                       {QStringLiteral("NOTE"), note},
                                                       {QStringLiteral("message"), 0}});
        if (r.returnValue < 0)
            return r.returnValue;
        db.exec(QStringLiteral("INSERT INTO Guys_OpenLine (G_Code, Sanad_ID) VALUES (:G, :ID)"),
                {{QStringLiteral("G"), code},
                 {QStringLiteral("ID"), r.output(QStringLiteral("ID")).toLongLong()}});
    }
    return 0;
}

bool hasOpeningLines(engine::Connection& db, const QString& code)
{
    return db.scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM Guys_OpenLine O INNER JOIN Sanad S ON S.ID = O.Sanad_ID "
                         "WHERE O.G_Code = :G"),
                     {{QStringLiteral("G"), code}})
               .toInt() > 0;
}

int takeBackOpeningBalance(engine::Connection& db, const QString& code)
{
    const engine::Params p{{QStringLiteral("G"), code}};
    // Lines removed by hand in the voucher editor are simply forgotten.
    const auto lines =
        db.query(QStringLiteral("SELECT O.Sanad_ID FROM Guys_OpenLine O INNER JOIN Sanad S "
                                "ON S.ID = O.Sanad_ID WHERE O.G_Code = :G ORDER BY O.Sanad_ID"),
                 p);
    for (const auto& row : lines.rows) {
        const engine::ProcResult r =
            db.call(QStringLiteral("D_Sanad_Record"), {{QStringLiteral("ID"), row[0]}});
        if (r.returnValue < 0)
            return r.returnValue;
    }
    db.exec(QStringLiteral("DELETE FROM Guys_OpenLine WHERE G_Code = :G"), p);
    return 0;
}

void removePartyAccounts(engine::Connection& db, const QString& code)
{
    const engine::Params p{{QStringLiteral("G"), code}};
    const auto accounts = db.query(QStringLiteral("SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G"), p);
    db.exec(QStringLiteral("DELETE FROM Guys_Acc WHERE G_Code = :G"), p);
    for (const auto& row : accounts.rows) {
        const engine::Params a{{QStringLiteral("A"), row[0]}};
        const bool kept =
            db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Personnel_Acc WHERE Acc_Code = :A) "
                                     "+ (SELECT COUNT(*) FROM Sahamdaran_Acc WHERE Acc_Code = :A) "
                                     "+ (SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :A) "
                                     "+ (SELECT COUNT(*) FROM Sanad2 WHERE Acc_Code = :A) "
                                     "+ (SELECT COUNT(*) FROM Accounting_Code WHERE P_Code = :A)"),
                      a)
                .toLongLong() > 0;
        if (kept)
            continue;
        const QString parent =
            db.scalar(QStringLiteral("SELECT P_Code FROM Accounting_Code WHERE Acc_Code = :A"), a).toString();
        db.exec(QStringLiteral("DELETE FROM Accounting_Code WHERE Acc_Code = :A"), a);
        if (!parent.isEmpty())
            db.exec(
                QStringLiteral("UPDATE Accounting_Code SET Has_Child = 0 WHERE Acc_Code = :P AND NOT EXISTS "
                               "(SELECT 1 FROM Accounting_Code C WHERE C.P_Code = :P)"),
                {{QStringLiteral("P"), parent}});
    }
}

} // namespace server::parties
