// The invoice list by kind, party and dates on both engines: each kind reads its own invoices, a sale's
// list holds the counter sales beside the invoices, the dates and the party bound or left to DEFAULT, the
// reference and voucher of a row, and the refusals.

#include "server/parties/PartiesFixture.h"

#include "server/parties/PartyProcedures.h"
#include "server/pos/InvoiceSearch.h"
#include "server/pos/PosServer.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

class InvoiceSearchTest : public PartiesFixture
{
public:
    void SetUp() override
    {
        registerPosServer();
        PartiesFixture::SetUp();
        ASSERT_EQ(newGuy(guy(u"00001"_s, u"علی رضایی"_s, 2)), server::parties::GuyCreated);
        ASSERT_EQ(newGuy(guy(u"00002"_s, u"O'Hara"_s, 2)), server::parties::GuyCreated);
        ali = accountUnder(u"00001"_s, kDebtors);
        other = accountUnder(u"00002"_s, kDebtors);
        ASSERT_FALSE(ali.isEmpty());
        ASSERT_FALSE(other.isEmpty());
    }
    QString accountUnder(const QString& guyCode, const QString& heading)
    {
        for (const QString& acc : accountsOf(guyCode))
            if (acc.startsWith(heading))
                return acc;
        return {};
    }
    // A header of the table with its number, date, party, total and discount.
    void header(const QString& table, const QString& id, const QString& number, const QString& date,
                const QString& party, qint64 n, const QString& day, const QString& acc, qint64 total,
                qint64 discount = 0, QVariant link = {})
    {
        db->exec(uR"sql(INSERT INTO %1 (%2, %3, %4, %5, SumPrice, SumTakhfif, IdLinkNumber)
            VALUES (:Id, :N, :D, :Acc, :Sum, :Off, :Link))sql"_s.arg(table, id, number, date, party),
                 {{u"Id"_s, n},
                  {u"N"_s, n},
                  {u"D"_s, day},
                  {u"Acc"_s, acc},
                  {u"Sum"_s, total * 10000},
                  {u"Off"_s, discount * 10000},
                  {u"Link"_s, link}});
    }
    void sale(qint64 n, const QString& day, const QString& acc, qint64 total, qint64 discount = 0,
              QVariant link = {})
    {
        header(u"H_FO"_s, u"Id_FO"_s, u"NuFO"_s, u"FO_Date"_s, u"Debit_AccCode"_s, n, day, acc, total,
               discount, link);
    }
    void counterSale(qint64 n, const QString& day, const QString& acc, qint64 total)
    {
        db->exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode,
                SumPrice, SumTakhfif, NuSanad)
            VALUES (:Id, :N, 1, '2024-05-01 10:00:00', :D, :Id, :Acc, :Sum, 0, 77))sql"_s,
                 {{u"Id"_s, n}, {u"N"_s, n}, {u"D"_s, day}, {u"Acc"_s, acc}, {u"Sum"_s, total * 10000}});
    }
    engine::ProcResult search(int kind, QVariant from = {}, QVariant to = {}, QVariant party = {})
    {
        engine::Params p{{u"F_Kind"_s, kind}};
        if (!from.isNull())
            p.insert(u"AzDate"_s, from);
        if (!to.isNull())
            p.insert(u"TaDate"_s, to);
        if (!party.isNull())
            p.insert(u"AccCode_Taraf"_s, party);
        return db->call(u"usp_RepFactor"_s, p);
    }
    // "kind:number" of each row.
    static QStringList listed(const engine::ProcResult& r)
    {
        QStringList out;
        const engine::ResultSet& rows = r.resultSets.value(0);
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, u"kind"_s).toString() + u':' + rows.value(i, u"NuFactor"_s).toString();
        return out;
    }

    QString ali, other;
};

TEST_P(InvoiceSearchTest, SalesListInvoicesAndCounterSalesOfTheParty)
{
    db->exec(
        uR"sql(INSERT INTO LinkNumber (NuFO, RefNu, RefShDate, RefNote) VALUES (2, 'R-9', '1403/02/01', 'x'))sql"_s);
    const qint64 link = db->scalar(uR"sql(SELECT MAX(LinkId) FROM LinkNumber)sql"_s).toLongLong();
    sale(2, u"1403/02/10"_s, ali, 5000, 300, link);
    sale(1, u"1403/02/01"_s, ali, 1200);
    sale(3, u"1403/02/05"_s, other, 900);
    counterSale(1, u"1403/02/05"_s, ali, 700);
    counterSale(2, u"1403/02/06"_s, other, 800);

    const auto r = search(SearchSales, {}, {}, ali);
    EXPECT_EQ(listed(r), (QStringList{kWholesaleKindText + u":1"_s, kCounterSaleKindText + u":1"_s,
                                      kWholesaleKindText + u":2"_s}));
    EXPECT_EQ(r.returnValue, 3);
    const engine::ResultSet& rows = r.resultSets.value(0);
    for (const char* column :
         {"kind", "NuGhabz", "NuSanad", "NuFactor", "ShDate", "TarafFactor", "National_Code", "Tax_Code",
          "Note", "Ezafat", "Kosorat", "Pr_Haz_Haml_FO", "Sum_Tax", "SumTakhfif", "SumPrice", "RefNu",
          "RefShDate", "RefNote", "AccCode"})
        EXPECT_TRUE(rows.columns.contains(QLatin1String(column), Qt::CaseInsensitive)) << column;
    EXPECT_EQ(rows.value(2, u"ShDate"_s).toString(), u"1403/02/10"_s);
    EXPECT_EQ(rows.value(2, u"SumPrice"_s).toLongLong(), 5000 * 10000);
    EXPECT_EQ(rows.value(2, u"SumTakhfif"_s).toLongLong(), 300 * 10000);
    EXPECT_EQ(rows.value(2, u"RefNu"_s).toString(), u"R-9"_s);
    EXPECT_EQ(rows.value(2, u"TarafFactor"_s).toString(), u"علی رضایی"_s);
    EXPECT_EQ(rows.value(2, u"AccCode"_s).toString(), ali);
    EXPECT_TRUE(rows.value(0, u"RefNu"_s).isNull());
    EXPECT_EQ(rows.value(1, u"NuSanad"_s).toLongLong(), 77); // the counter sale's own voucher number

    // DEFAULT party: every party's invoices of the kind.
    EXPECT_EQ(search(SearchSales).returnValue, 5);
}

TEST_P(InvoiceSearchTest, EachKindReadsItsOwnInvoicesByItsPartyColumn)
{
    struct Case {
        int kind;
        const char *table, *id, *number, *date, *party;
    };
    const Case cases[] = {
        {SearchPurchases, "H_KH", "Id_KH", "NuKH", "KH_Date", "Credit_AccCode"},
        {SearchPurchaseReturns, "H_BKH", "Id_BKH", "NuBKH", "BKH_Date", "Debit_AccCode"},
        {SearchSalesReturns, "H_BFO", "Id_BFO", "NuBFO", "BFO_Date", "Credit_AccCode"},
    };
    qint64 n = 10;
    for (const Case& c : cases) {
        header(QLatin1String(c.table), QLatin1String(c.id), QLatin1String(c.number), QLatin1String(c.date),
               QLatin1String(c.party), ++n, u"1403/03/01"_s, ali, 100);
        header(QLatin1String(c.table), QLatin1String(c.id), QLatin1String(c.number), QLatin1String(c.date),
               QLatin1String(c.party), ++n, u"1403/03/02"_s, other, 100);
    }
    sale(1, u"1403/03/01"_s, ali, 100);
    n = 10;
    for (const Case& c : cases) {
        const auto r = search(c.kind, {}, {}, ali);
        ASSERT_EQ(r.returnValue, 1) << c.table;
        EXPECT_EQ(r.resultSets.value(0).value(0, u"NuFactor"_s).toLongLong(), n + 1) << c.table;
        EXPECT_NE(r.resultSets.value(0).value(0, u"kind"_s).toString(), kWholesaleKindText) << c.table;
        EXPECT_EQ(search(c.kind).returnValue, 2) << c.table;
        n += 2;
    }
}

TEST_P(InvoiceSearchTest, DatesBindAsDatesOrSolarTextsAndDefaultToTheWholeYear)
{
    sale(1, u"1403/01/15"_s, ali, 10);
    sale(2, u"1403/02/15"_s, ali, 10);
    sale(3, u"1403/03/15"_s, ali, 10);
    counterSale(4, u"1403/02/20"_s, ali, 10);
    EXPECT_EQ(listed(search(SearchSales, u"1403/02/01"_s, u"1403/02/31"_s)),
              (QStringList{kWholesaleKindText + u":2"_s, kCounterSaleKindText + u":4"_s}));
    // The Gregorian dates of the program's date boxes: 1403/02/01 is 2024-04-20, 1403/03/01 2024-05-21.
    EXPECT_EQ(search(SearchSales, QDate(2024, 4, 20), QDateTime(QDate(2024, 5, 21), QTime(0, 0))).returnValue,
              2);
    // A from-date alone, and DEFAULT for both.
    EXPECT_EQ(search(SearchSales, u"1403/02/16"_s).returnValue, 2);
    EXPECT_EQ(search(SearchSales, {}, u""_s).returnValue, 4);
}

TEST_P(InvoiceSearchTest, RefusesAnUnknownKindOrDateAndMatchesThePartyAsAValue)
{
    sale(1, u"1403/01/15"_s, ali, 10);
    const struct {
        engine::Params params;
        int code;
    } refusals[] = {
        {{{u"F_Kind"_s, 4}}, SearchBadKind},
        {{{u"F_Kind"_s, u"x"_s}}, SearchBadKind},
        {{}, SearchBadKind},
        {{{u"F_Kind"_s, 1}, {u"AzDate"_s, u"1403/13/01"_s}}, SearchBadDate},
        {{{u"F_Kind"_s, 1}, {u"TaDate"_s, u"tomorrow"_s}}, SearchBadDate},
    };
    for (const auto& c : refusals) {
        const auto r = db->call(u"usp_RepFactor"_s, c.params);
        EXPECT_EQ(r.returnValue, c.code);
        EXPECT_TRUE(r.resultSets.isEmpty() || r.resultSets.value(0).isEmpty());
    }
    EXPECT_EQ(search(SearchSales, {}, {}, u"' OR '1'='1"_s).returnValue, 0);
    EXPECT_EQ(search(SearchSales, {}, {}, ali + u"%"_s).returnValue, 0);
}

OUTLET_ON_ALL_ENGINES(InvoiceSearchTest);

} // namespace
