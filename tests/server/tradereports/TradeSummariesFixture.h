#pragma once

// The trade lines' fixture with a second group, section and maker (item B moves to them, item C keeps the
// first section and has no maker), and sales returns and purchases written straight into the issued tables.

#include "server/stock/TradeLinesFixture.h"

class TradeSummariesFixture : public TradeLinesFixture
{
protected:
    static constexpr qint64 kUnit = 10000; // one rial in ten-thousandths
    static inline const QString kOtherGroup = QStringLiteral("20");
    static inline const QString kOtherSection = QStringLiteral("20001");
    static inline const QString kOtherMaker = QStringLiteral("87654321");

    void SetUp() override
    {
        TradeLinesFixture::SetUp();
        if (HasFatalFailure())
            return;
        db->exec(QStringLiteral(R"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES (:G, 'گروه دوم', '0', 1))sql"),
                 {{QStringLiteral("G"), kOtherGroup}});
        db->exec(QStringLiteral(R"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES (:S, 'بخش دوم', :G, 2))sql"),
                 {{QStringLiteral("S"), kOtherSection}, {QStringLiteral("G"), kOtherGroup}});
        db->exec(QStringLiteral(R"sql(INSERT INTO Sazandeh (M_Code, SZ_Name, SZ_B_Name)
            VALUES (:M, 'سازنده دوم', 'نشان دوم'))sql"),
                 {{QStringLiteral("M"), kOtherMaker}});
        db->exec(QStringLiteral("UPDATE KalaId SET K_GI = :S, M_Code = :M WHERE K_Code = :K"),
                 {{QStringLiteral("S"), kOtherSection},
                  {QStringLiteral("M"), kOtherMaker},
                  {QStringLiteral("K"), kB}});
        db->exec(QStringLiteral("UPDATE KalaId SET M_Code = NULL WHERE K_Code = :K"),
                 {{QStringLiteral("K"), kC}});
    }

    // An invoice of one line per item at a price and line discount in rials.
    Invoice invoice(qint64 number, const QString& party, const QStringList& items, qint64 price,
                    qint64 discount = 0, double qty = 1, const QString& date = QStringLiteral("1403/02/01"))
    {
        Invoice v;
        v.number = number;
        v.party = party;
        v.items = items;
        v.price = price * kUnit;
        v.lineDiscount = discount * kUnit;
        v.qty = qty;
        v.date = date;
        return v;
    }

    // A sales return (sales) or a purchase (purchases) of one line per item.
    void saleReturn(const Invoice& v) { written("BFO", "Credit_AccCode", v); }
    void purchase(const Invoice& v) { written("KH", "Credit_AccCode", v); }

private:
    void written(const char* kind, const char* partyColumn, const Invoice& v)
    {
        const QString k = QLatin1String(kind);
        const qint64 id = 600000 + v.number;
        db->exec(QStringLiteral("INSERT INTO H_%1 (Id_%1, Nu%1, %1_Date, %2) VALUES (:Id, :Nu, :D, :P)")
                     .arg(k, QLatin1String(partyColumn)),
                 {{QStringLiteral("Id"), id},
                  {QStringLiteral("Nu"), v.number},
                  {QStringLiteral("D"), v.date},
                  {QStringLiteral("P"), v.party}});
        for (const QString& item : v.items)
            db->exec(QStringLiteral(R"sql(INSERT INTO D_%1 (RowID, Id_%1, A_Code, K_Code, K_Qty1, Price_%1,
                    Price_Takhfif, Sum_%1, Tax) VALUES (:R, :Id, '100', :K, :Q, :P, :Dl, :S, 0))sql")
                         .arg(k),
                     {{QStringLiteral("R"), ++m_written},
                      {QStringLiteral("Id"), id},
                      {QStringLiteral("K"), item},
                      {QStringLiteral("Q"), v.qty},
                      {QStringLiteral("P"), v.price},
                      {QStringLiteral("Dl"), v.lineDiscount},
                      {QStringLiteral("S"), qint64(double(v.price) * v.qty)}});
    }

    qint64 m_written = 500000;
};
