#pragma once

// The stock fixture on the seed chart with two party accounts (a debtor and a creditor), items A and B in
// stock in warehouse 100 (10 at 1,000 rials and 5 at 2,000 rials, note 1), the issuing procedures, and
// readers of what an issue writes.

#include "server/stock/StockFixture.h"

#include "server/engine/Numbering.h"
#include "server/invoices/issuing/InvoiceIssuing.h"

#include <algorithm>
#include <tuple>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class IssuingFixture : public StockFixture
{
public:
    static inline const QString kDebtor = QStringLiteral("1002000100001");
    static inline const QString kCreditor = QStringLiteral("2001000100001");

    using Kind = server::invoices::InvoiceKind;

    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const QString& code : {kDebtor, kCreditor})
            ASSERT_EQ(db->call(QStringLiteral("New_Acc_Code;1"),
                               {{QStringLiteral("L_Bedeh"), 0},
                                {QStringLiteral("L_Bestan"), 0},
                                {QStringLiteral("Can_Child"), false},
                                {QStringLiteral("ReadOnly"), false},
                                {QStringLiteral("Acc_Code"), code},
                                {QStringLiteral("Acc_Name"), QStringLiteral("طرف")},
                                {QStringLiteral("Status"), QVariant()},
                                {QStringLiteral("Acc_Type"), QVariant()}})
                          .output(QStringLiteral("Message"))
                          .toInt(),
                      0);
        ASSERT_TRUE(receive(doc({at(kA, 10, 1000), at(kB, 5, 2000)})).ok());
        m_ou = newOu(QStringLiteral("افزودني فاکتور"), true);
    }
    void TearDown() override
    {
        server::invoices::setIssueStageHook({});
        StockFixture::TearDown();
    }

    static const char* procedure(Kind kind)
    {
        switch (kind) {
        case Kind::Sale:
            return "Sodore_F_FO;1";
        case Kind::Purchase:
            return "Sodore_F_KH;1";
        case Kind::SaleReturn:
            return "Sodore_F_BFO;1";
        case Kind::PurchaseReturn:
            return "Sodore_F_BKH;1";
        }
        return "";
    }
    static const char* numberParam(Kind kind)
    {
        static const char* const names[] = {"NuFO", "NuKH", "NuBFO", "NuBKH"};
        return names[int(kind)];
    }
    static bool partyDebit(Kind kind) { return kind == Kind::Sale || kind == Kind::PurchaseReturn; }
    static QString partyOf(Kind kind)
    {
        return kind == Kind::Sale || kind == Kind::SaleReturn ? kDebtor : kCreditor;
    }

    engine::Params issueParams(Kind kind, qint64 tmpId, qint64 number, QVariant voucher = 0)
    {
        return {
            {QStringLiteral("TmpId"), tmpId},
            {QLatin1String(numberParam(kind)), number},
            {partyDebit(kind) ? QStringLiteral("Debit_Acc") : QStringLiteral("Credit_Acc"), partyOf(kind)},
            {QStringLiteral("NuSanad"), voucher},
            {QStringLiteral("NuGhabz"), QVariant()}};
    }
    engine::ProcResult issue(Kind kind, qint64 tmpId, qint64 number, QVariant voucher = 0,
                             engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(QLatin1String(procedure(kind)), issueParams(kind, tmpId, number, voucher));
    }

    // The invoice every posting case issues: A 2 at 1,500 less 300 with 100 tax, B 1 at 2,500, an award of
    // one A, an invoice discount of 200 and an addition of 50 (G 5,500, P 5,150).
    Doc fixtureInvoice()
    {
        Line a = at(kA, 2, 1500);
        a.takhfif = 300;
        a.tax = 100;
        Doc d = doc({a, at(kB, 1, 2500), award(kA, 1, {})});
        setHeader(d.header, QStringLiteral("Un_Takhfif"), money(200));
        EXPECT_EQ(addOu(d.header, additionOu(), 50, QStringLiteral("افزودني")), 1);
        return d;
    }
    qint64 additionOu() const { return m_ou; }

    // C in warehouse 100 and A in 101 besides the set-up's stock, for documents over more goods and
    // warehouses.
    void receiveInTwoWarehouses()
    {
        ASSERT_TRUE(receive(doc({at(kC, 10, 500), at(kA, 10, 1000, QStringLiteral("101"))})).ok());
    }
    // A document's lines of a quarter each: two lines of two goods, or (large) twelve lines of three goods
    // in the two warehouses of receiveInTwoWarehouses.
    static std::vector<Line> smallOrLargeLines(bool large)
    {
        if (!large)
            return {at(kA, 0.25, 1000), at(kB, 0.25, 1100)};
        std::vector<Line> rows;
        for (int i = 0; i < 12; ++i)
            rows.push_back(i % 4 == 3 ? at(kA, 0.25, 1000 + i, QStringLiteral("101"))
                                      : at(i % 4 == 0   ? kA
                                           : i % 4 == 1 ? kB
                                                        : kC,
                                           0.25, 1000 + i));
        return rows;
    }
    void setHeader(qint64 header, const QString& column, const QVariant& value)
    {
        db->exec(QStringLiteral("UPDATE TmpHFactor SET %1 = :V WHERE Id = :Id").arg(column),
                 {{QStringLiteral("V"), value}, {QStringLiteral("Id"), header}});
    }

    void setSummary(bool summary, engine::Connection* c = nullptr)
    {
        (c ? c : db.get())
            ->exec(QStringLiteral("UPDATE Options SET Collaps = :C"), {{QStringLiteral("C"), int(summary)}});
    }
    // The company of the year in the master database: its inventory method (0 perpetual) and whether
    // every document takes a voucher of its own.
    void setCompany(QVariant accountingKind, bool ownVoucher = false)
    {
        auto master = inst->connect();
        master->exec(QStringLiteral("DELETE FROM Years"));
        master->exec(QStringLiteral("DELETE FROM Co_Options"));
        master->exec(QStringLiteral(
            "INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', 'Shop_1403')"));
        master->exec(
            QStringLiteral("INSERT INTO Co_Options (Co_Id, Accountingkind, SaveEachActionAtSelfSanad) "
                           "VALUES (1, :K, :S)"),
            {{QStringLiteral("K"), accountingKind}, {QStringLiteral("S"), int(ownVoucher)}});
    }

    // A voucher's lines as (account, debit, credit) in rials, sorted.
    using Article = std::tuple<QString, double, double>;
    std::vector<Article> voucherLines(qint64 mNum)
    {
        const engine::ResultSet r = db->query(QStringLiteral(R"sql(
            SELECT S.Acc_Code, S.BEDEH, S.BESTAN FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
            WHERE H.M_Num = :M)sql"),
                                              {{QStringLiteral("M"), mNum}});
        std::vector<Article> out;
        for (const engine::Row& row : r.rows)
            out.emplace_back(row[0].toString().trimmed(), double(row[1].toLongLong()) / 10000.0,
                             double(row[2].toLongLong()) / 10000.0);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Article> sorted(std::vector<Article> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

    qint64 count(const QString& sql) { return db->scalar(sql).toLongLong(); }
    qint64 counter(const QString& name) { return engine::currentNumber(*db, name); }

    // Everything an issue writes or numbers, to show a refused one left nothing.
    struct Written {
        qint64 invoices, invoiceLines, notes, vouchers, voucherLines, links, ouRows, accounts, noteNumber,
            tmpHeaders, tmpLines;
        double stockA, stockB;
        bool operator==(const Written&) const = default;
    };
    Written written()
    {
        return {count(QStringLiteral("SELECT (SELECT COUNT(*) FROM H_FO) + (SELECT COUNT(*) FROM H_KH) + "
                                     "(SELECT COUNT(*) FROM H_BFO) + (SELECT COUNT(*) FROM H_BKH)")),
                count(QStringLiteral("SELECT (SELECT COUNT(*) FROM D_FO) + (SELECT COUNT(*) FROM D_KH) + "
                                     "(SELECT COUNT(*) FROM D_BFO) + (SELECT COUNT(*) FROM D_BKH)")),
                count(QStringLiteral("SELECT COUNT(*) FROM H_Ghabz")),
                count(QStringLiteral("SELECT COUNT(*) FROM HeadS")),
                count(QStringLiteral("SELECT COUNT(*) FROM Sanad")),
                count(QStringLiteral("SELECT COUNT(*) FROM LinkNumber")),
                count(QStringLiteral("SELECT COUNT(*) FROM D_OU_F")),
                count(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code")),
                counter(QStringLiteral("H_Ghabz.NuGhabz")),
                count(QStringLiteral("SELECT COUNT(*) FROM TmpHFactor")),
                count(QStringLiteral("SELECT COUNT(*) FROM TmpDFactor")),
                stock(kA),
                stock(kB)};
    }

private:
    qint64 m_ou = 0;
};
