/*
 * Seeds the rows a party statement is computed from, writing straight to the tables through
 * engine::Connection. A party and its account headings go in first, then vouchers of one line
 * each, and the AutoCode headings tell which of the party's accounts count as debtors, creditors
 * or instalments. The helpers share no state beyond the database. Amounts are raw integers with
 * four decimals, so 1'0000 is 1.
 */
#pragma once

// Parties with their accounts and one-line vouchers linked to documents, for the party statement's tests.

#include "base/SolarDate.h"
#include "server/engine/Connection.h"

#include <initializer_list>
#include <utility>

// A party of `kind` with its accounts (account, heading).
inline void addStatementParty(engine::Connection& db, const QString& code, const QString& name,
                              std::initializer_list<std::pair<QString, QString>> accounts, int kind = 2,
                              const QString& buyerKind = QStringLiteral("M"))
{
    db.exec(QStringLiteral(
                R"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind, BuyerKind) VALUES (:C, :N, :K, :B))sql"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), name},
             {QStringLiteral("K"), kind},
             {QStringLiteral("B"), buyerKind}});
    // One Guys_Acc row per pair; the heading stored here is what can later match a heading set in
    // AutoCode.
    for (const auto& [account, heading] : accounts)
        db.exec(
            QStringLiteral(R"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES (:G, :A, :H))sql"),
            {{QStringLiteral("G"), code}, {QStringLiteral("A"), account}, {QStringLiteral("H"), heading}});
}

// The optional parts of a voucher line. Callers fill it by position, so the field order matters.
struct StatementLine {
    // Null means a manual line: no LinkNumber row is written and number is ignored.
    const char* linkColumn = nullptr; // a LinkNumber column naming the line's document
    int number = 0;                   // its number
    QString note;
    bool fixed = false;
    bool balanced = false;
    bool marked = false;
};

// A one-line voucher (number = aNum, not balanced unless asked) on `account`. Answers the line's ID.
inline qint64 addStatementLine(engine::Connection& db, int aNum, const QDate& day, const QString& account,
                               qint64 debit, qint64 credit, const StatementLine& l = {})
{
    // A_Num and M_Num both take aNum, so tests can recognise a voucher by either. Every call
    // writes its own header, so give each line a new number. Balanced puts debit + credit on both
    // sides: a debit of 2'0000 gives 2'0000 and 2'0000, otherwise 2'0000 and 0.
    db.exec(QStringLiteral(R"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
        VALUES (:A, :A, :D, :F, :Fixed, :Bal, :TD, :TC))sql"),
            {{QStringLiteral("A"), aNum},
             {QStringLiteral("D"), day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00")},
             {QStringLiteral("F"), DateToSolarStr(day)},
             {QStringLiteral("Fixed"), l.fixed ? 1 : 0},
             {QStringLiteral("Bal"), l.balanced ? 1 : 0},
             {QStringLiteral("TD"), l.balanced ? debit + credit : debit},
             {QStringLiteral("TC"), l.balanced ? debit + credit : credit}});
    // A typed null, so a manual line stores NULL in Act_Code.
    QVariant link{QMetaType::fromType<qint64>()};
    if (l.linkColumn) {
        // A column name cannot be a bound value, so it is put into the text; pass only literal
        // column names.
        db.exec(QStringLiteral("INSERT INTO LinkNumber (%1, RefNu, RefNote, RefShDate) "
                               "VALUES (:N, 'R7', 'مرجع', '1403/01/02')")
                    .arg(QString::fromLatin1(l.linkColumn)),
                {{QStringLiteral("N"), l.number}});
        // Reads back the row just inserted, which holds while nothing else writes to LinkNumber in
        // between.
        link = db.scalar(QStringLiteral("SELECT MAX(LinkId) FROM LinkNumber"));
    }
    db.exec(QStringLiteral(R"sql(
        INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Act_Code, RecVerify)
        VALUES (:N, :C, :T, :D, :K, :Note, :Link, :Mark))sql"),
            {{QStringLiteral("N"), aNum},
             {QStringLiteral("C"), account},
             {QStringLiteral("T"), debit > 0 ? 0 : 1},
             {QStringLiteral("D"), debit},
             {QStringLiteral("K"), credit},
             {QStringLiteral("Note"), l.note},
             {QStringLiteral("Link"), link},
             {QStringLiteral("Mark"), l.marked ? 1 : 0}});
    return db.scalar(QStringLiteral("SELECT MAX(ID) FROM Sanad")).toLongLong();
}

// The party headings of AutoCode.
inline void setStatementHeadings(engine::Connection& db, const QString& debtors, const QString& creditors,
                                 const QString& instalments)
{
    // An UPDATE without WHERE: it changes whatever rows AutoCode has and adds none, so a row must
    // already exist.
    db.exec(
        QStringLiteral(R"sql(UPDATE AutoCode SET Acc_Bedeh = :D, Acc_Bestan = :C, Acc_AghsatBedeh = :I)sql"),
        {{QStringLiteral("D"), debtors},
         {QStringLiteral("C"), creditors},
         {QStringLiteral("I"), instalments}});
}
