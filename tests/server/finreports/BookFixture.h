/*
 * Puts accounting data straight into a year database and gives the book tests a fixture to start
 * from. The free functions take a connection and write with plain SQL, so a test can store states
 * such as an unbalanced or unfinalised voucher. The fixture builds an installation for the engine
 * under test, creates the database and opens the connection that its wrappers pass to those
 * functions. Nothing may use the connection before `SetUp` has run, so a derived `SetUp` has to
 * call this one first.
 */
#pragma once

// A year database with vouchers written straight into the voucher tables, for the books' procedures.

#include "support/TestInstallation.h"

#include "base/Currency.h"

#include <gtest/gtest.h>

// Amounts are decimal text. A line normally fills one side; the debit pointer alone decides which
// side it is stored under.
struct BookLine {
    const char* code;
    const char* debit;  // nullptr: none
    const char* credit; // nullptr: none
    const char* note = "";
};

inline Currency bookMoney(const char* text)
{
    // The text has to parse, because the result is dereferenced at once. A null pointer gives
    // zero, which lets callers add both sides of a line without testing them.
    return text ? *Currency::parse(QString::fromLatin1(text)) : Currency();
}

// A voucher on `gregorian` ("2025-03-25") whose Solar date is `solar`; grade 2 when `kind` is not 1.
// Balanced when its sides are equal, finalised when asked (and balanced).
inline void addBookVoucher(engine::Connection& db, int aNum, int mNum, const QString& gregorian,
                           const QString& solar, std::initializer_list<BookLine> lines, bool fixed = true,
                           int kind = 1)
{
    // The totals are needed before the header is written. Lines of 100 and 50 against 150 give 150
    // on both sides, so that voucher counts as balanced.
    Currency debit, credit;
    for (const BookLine& l : lines) {
        debit += bookMoney(l.debit);
        credit += bookMoney(l.credit);
    }
    // Table names cannot be bound as parameters, so they are spliced into the SQL while the values
    // are bound.
    const QString headers = kind == 1 ? QStringLiteral("HeadS") : QStringLiteral("HeadS2");
    const QString table = kind == 1 ? QStringLiteral("Sanad") : QStringLiteral("Sanad2");
    // `A_Num` is the key the lines point to through `Num`, and `M_Num` is the number the journal
    // shows. Asking for a finalised voucher with unequal sides still stores 0 in `Fiexd`.
    db.exec(QStringLiteral(R"sql(
        INSERT INTO %1 (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
        VALUES (:A, :M, :D, :F, :Fixed, :Bal, :TD, :TC))sql")
                .arg(headers),
            {{QStringLiteral("A"), aNum},
             {QStringLiteral("M"), mNum},
             {QStringLiteral("D"), gregorian + QStringLiteral(" 10:00:00")},
             {QStringLiteral("F"), solar},
             {QStringLiteral("Fixed"), fixed && debit == credit ? 1 : 0},
             {QStringLiteral("Bal"), debit == credit ? 1 : 0},
             {QStringLiteral("TD"), debit.raw()},
             {QStringLiteral("TC"), credit.raw()}});
    // `Type` is 0 when a debit text is present, even "0", and 1 otherwise. A line with nullptr and
    // "50" is stored as type 1 with BEDEH 0 and BESTAN 50.
    for (const BookLine& l : lines)
        db.exec(QStringLiteral(R"sql(
            INSERT INTO %1 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES (:N, :C, :T, :D, :K, :Note))sql")
                    .arg(table),
                {{QStringLiteral("N"), aNum},
                 {QStringLiteral("C"), QString::fromLatin1(l.code)},
                 {QStringLiteral("T"), l.debit ? 0 : 1},
                 {QStringLiteral("D"), bookMoney(l.debit).raw()},
                 {QStringLiteral("K"), bookMoney(l.credit).raw()},
                 {QStringLiteral("Note"), QString::fromUtf8(l.note)}});
}
// This adds a row beside the voucher and leaves the voucher itself alone, so both numbers have to
// match those it was written with.
inline void markBookClosingVoucher(engine::Connection& db, int aNum, int mNum)
{
    db.exec(QStringLiteral(R"sql(
        INSERT INTO Special_Voucher (A_Num, M_Num, S_Type, S_Type_Kind) VALUES (:A, :M, 'CloseAcc', 'tmp'))sql"),
            {{QStringLiteral("A"), aNum}, {QStringLiteral("M"), mNum}});
}
inline void addBookAccount(engine::Connection& db, const QString& code, const QString& name, int level,
                           const QString& parent, const QString& status = QStringLiteral("0"))
{
    // An empty parent is bound as a null of string type, so a top account gets NULL in `P_Code`
    // and not an empty text.
    db.exec(QStringLiteral(R"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Status)
        VALUES (:C, :N, :L, :P, :S))sql"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), name},
             {QStringLiteral("L"), level},
             {QStringLiteral("P"), parent.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : parent},
             {QStringLiteral("S"), status}});
}
class BookFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
    }

    static Currency money(const char* text)
    {
        return text ? *Currency::parse(QString::fromLatin1(text)) : Currency();
    }

    void addVoucher(int aNum, int mNum, const QString& gregorian, const QString& solar,
                    std::initializer_list<BookLine> lines, bool fixed = true, int kind = 1)
    {
        addBookVoucher(*db, aNum, mNum, gregorian, solar, lines, fixed, kind);
    }
    void markClosingVoucher(int aNum, int mNum) { markBookClosingVoucher(*db, aNum, mNum); }
    void addAccount(const QString& code, const QString& name, int level, const QString& parent,
                    const QString& status = QStringLiteral("0"))
    {
        addBookAccount(*db, code, name, level, parent, status);
    }
    // Replaces the chart's level lengths.
    void setLevelLengths(std::initializer_list<int> lengths)
    {
        // The old rows go first, so an empty list leaves no levels. `Parent_len` is the length
        // given just before: {4, 8} writes level 1 with 4 and 0, then level 2 with 8 and 4.
        db->exec(QStringLiteral("DELETE FROM Accounting_Lvl"));
        int level = 0, parent = 0;
        for (int len : lengths) {
            ++level;
            db->exec(
                QStringLiteral(R"sql(
                INSERT INTO Accounting_Lvl (Acc_Lvl, Lvl_Name, Lvl_Len, Parent_len) VALUES (:L, 'x', :Len, :P))sql"),
                {{QStringLiteral("L"), level}, {QStringLiteral("Len"), len}, {QStringLiteral("P"), parent}});
            parent = len;
        }
    }

    // Members are destroyed in reverse order, so the connection closes before the installation it
    // belongs to goes away. Keep this declaration above `db`.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};
