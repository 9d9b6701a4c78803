/*
 * Writes header rows and their item lines with plain INSERTs, so a test chooses each number,
 * amount and time itself instead of taking what issuing would compute. The wholesale and counter
 * writers build their lines through one shared helper, whose running row id spans both line
 * tables. Header ids come from the invoice number, so a number may be used once per kind in a
 * test. A last helper turns a result set back into invoice numbers, in row order, for comparing.
 */
#pragma once

// The issuing fixture with sales written straight into the issued tables: wholesale invoices (H_FO) and
// counter sales (H_Tillery), each a number, a day, a time, a party and one line per item, so the trade
// lines and their summary read invoices of known amounts.

#include "server/invoices/IssuingFixture.h"

class TradeLinesFixture : public IssuingFixture
{
protected:
    // Header amounts are stored as given: nothing adds up the lines or checks that the header's
    // discount and tax agree with theirs.
    struct Invoice {
        qint64 number = 0;
        QString party;
        QStringList items;
        QString date = QStringLiteral("1403/02/01");
        QString time = QStringLiteral("10:00:00"); // time of day
        double qty = 1;
        qint64 price = 10000000;    // each line, ten-thousandths
        qint64 lineDiscount = 0;    // each line
        qint64 tax = 0;             // each line
        qint64 invoiceDiscount = 0; // the header's
        qint64 headerTax = 0;
        qint64 additions = 0, deductions = 0, freight = 0;
        QString note;
    };

    void sale(const Invoice& v)
    {
        // Number 5 gets id 900005. Counter sales start from 700000, so the same number in both
        // kinds still gives different ids.
        const qint64 id = 900000 + v.number;
        // The time column gets one fixed day before the time of day, whatever the invoice's date
        // is; filters by date have to use FO_Date. An empty note is stored as NULL.
        db->exec(QStringLiteral(R"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, FO_Time, Debit_AccCode, Note,
                UnTakhfif, Sum_Tax, Tot_Af, Tot_Ka, Pr_Haz_Haml_FO)
            VALUES (:Id, :Nu, :D, :T, :P, :Note, :Di, :Tx, :Af, :Ka, :Hz))sql"),
                 {{QStringLiteral("Id"), id},
                  {QStringLiteral("Nu"), v.number},
                  {QStringLiteral("D"), v.date},
                  {QStringLiteral("T"), QStringLiteral("2024-04-20 ") + v.time},
                  {QStringLiteral("P"), v.party},
                  {QStringLiteral("Note"), v.note.isEmpty() ? QVariant() : QVariant(v.note)},
                  {QStringLiteral("Di"), v.invoiceDiscount},
                  {QStringLiteral("Tx"), v.headerTax},
                  {QStringLiteral("Af"), v.additions},
                  {QStringLiteral("Ka"), v.deductions},
                  {QStringLiteral("Hz"), v.freight}});
        for (const QString& item : v.items)
            db->exec(QStringLiteral(R"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO,
                    Price_Takhfif, Sum_FO, Tax) VALUES (:R, :Id, '100', :K, :Q, :P, :Dl, :S, :Tx))sql"),
                     line(id, item, v));
    }

    void counterSale(const Invoice& v)
    {
        // The note and voucher numbers below follow from the number too: counter sale 3 has note
        // 5003 and voucher 6003, which tests can expect literally.
        const qint64 id = 700000 + v.number;
        db->exec(QStringLiteral(R"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, HR_Time,
                Tmp_Id, Debit_AccCode, R_Note, UnTakhfif, Sum_Tax, Tot_Af, Tot_Ka, Nu_Havaleh, NuSanad)
            VALUES (:Id, :Nu, :Nu, :DT, :D, :T, :Id, :P, :Note, :Di, :Tx, :Af, :Ka, :Gh, :S))sql"),
                 {{QStringLiteral("Id"), id},
                  {QStringLiteral("Nu"), v.number},
                  {QStringLiteral("DT"), QStringLiteral("2024-04-20 ") + v.time},
                  {QStringLiteral("D"), v.date},
                  {QStringLiteral("T"), v.time},
                  {QStringLiteral("P"), v.party},
                  {QStringLiteral("Note"), v.note.isEmpty() ? QVariant() : QVariant(v.note)},
                  {QStringLiteral("Di"), v.invoiceDiscount},
                  {QStringLiteral("Tx"), v.headerTax},
                  {QStringLiteral("Af"), v.additions},
                  {QStringLiteral("Ka"), v.deductions},
                  {QStringLiteral("Gh"), 5000 + v.number},
                  {QStringLiteral("S"), 6000 + v.number}});
        for (const QString& item : v.items)
            db->exec(QStringLiteral(R"sql(INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1,
                    Price_Tillery, Sum_Price, Sum_Takhfif, Tax) VALUES (:R, :Id, '100', :K, :Q, :P, :S, :Dl,
                    :Tx))sql"),
                     line(id, item, v));
    }

    // Keeps the row order, so comparing with a list checks the sorting as well as the selection.
    static QList<qint64> numbers(const engine::ResultSet& r)
    {
        QList<qint64> out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, QStringLiteral("NuFactor")).toLongLong();
        return out;
    }

private:
    // Both line INSERTs name their placeholders alike, which lets one parameter set serve either
    // table. The sum is price times quantity before discount and tax: 2 at 10000000 give 20000000.
    engine::Params line(qint64 id, const QString& item, const Invoice& v)
    {
        return {{QStringLiteral("R"), ++m_row},
                {QStringLiteral("Id"), id},
                {QStringLiteral("K"), item},
                {QStringLiteral("Q"), v.qty},
                {QStringLiteral("P"), v.price},
                {QStringLiteral("Dl"), v.lineDiscount},
                {QStringLiteral("S"), qint64(double(v.price) * v.qty)},
                {QStringLiteral("Tx"), v.tax}};
    }

    // Raised before use, so the first line written is 800001.
    qint64 m_row = 800000;
};
