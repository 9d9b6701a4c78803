// The declaration's figures from the issued invoices: taxed and untaxed lines at their net value, returns
// taken off their side, award lines and invoices outside the season left out, both ends of the season in.
#include "BookFixture.h"

#include "server/finreports/VatDeclaration.h"

using namespace Qt::Literals::StringLiterals;

namespace vat_declaration_test
{

class VatDeclarationTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        db->exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        db->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار'))sql"_s);
        db->exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('K1', 'شير', '10', 1))sql"_s);
    }

    struct VatLine {
        char kind;                         // 'F' an item, 'A' an award
        qint64 gross, discount, tax, duty; // whole rials
    };
    // An issued invoice of the kind ("FO", "KH", "BFO", "BKH") on a Solar day.
    void invoice(const QString& kind, int id, const QString& day, std::initializer_list<VatLine> lines)
    {
        db->exec(uR"sql(INSERT INTO H_%1 (Id_%1, Nu%1, %1_Date) VALUES (:Id, :Id, :D))sql"_s.arg(kind),
                 {{u"Id"_s, id}, {u"D"_s, day}});
        for (const VatLine& l : lines)
            db->exec(uR"sql(
                INSERT INTO D_%1 (RowID, Id_%1, K_Kind, A_Code, K_Code, K_Qty1, Sum_%1, Price_Takhfif, Tax, Duty)
                VALUES (:R, :Id, :Kind, '100', 'K1', 1, :G, :T, :Tax, :Duty))sql"_s.arg(kind),
                     {{u"R"_s, ++m_row},
                      {u"Id"_s, id},
                      {u"Kind"_s, QString(QLatin1Char(l.kind))},
                      {u"G"_s, l.gross * 10000},
                      {u"T"_s, l.discount * 10000},
                      {u"Tax"_s, l.tax * 10000},
                      {u"Duty"_s, l.duty * 10000}});
    }
    // An issued counter sale on a Solar day; its line discount is a total (Sum_Takhfif), not per unit.
    void counterSale(int id, const QString& day, std::initializer_list<VatLine> lines)
    {
        db->exec(uR"sql(
            INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode)
            VALUES (:Id, :Id, 1, '2024-07-01 10:00:00', :D, :Id, '10101'))sql"_s,
                 {{u"Id"_s, id}, {u"D"_s, day}});
        for (const VatLine& l : lines)
            db->exec(uR"sql(
                INSERT INTO D_Tillery (RowID, Id_R, K_Kind, A_Code, K_Code, K_Qty1, Price_Tillery, Price_Takhfif,
                                       Sum_Price, Sum_Takhfif, Tax, Duty)
                VALUES (:R, :Id, :Kind, '100', 'K1', 2, :UnitG, :UnitT, :G, :T, :Tax, :Duty))sql"_s,
                     {{u"R"_s, ++m_row},
                      {u"Id"_s, id},
                      {u"Kind"_s, QString(QLatin1Char(l.kind))},
                      {u"G"_s, l.gross * 10000},
                      {u"T"_s, l.discount * 10000},
                      {u"UnitG"_s, l.gross * 5000},
                      {u"UnitT"_s, l.discount * 5000},
                      {u"Tax"_s, l.tax * 10000},
                      {u"Duty"_s, l.duty * 10000}});
    }
    engine::ProcResult vat(int repKind = 0)
    {
        // Summer 1403: 1403/04/01 is 2024-06-21, 1403/06/31 is 2024-09-21.
        return db->call(u"Rep_CalcVAT;1"_s, {{u"RepKind"_s, repKind},
                                             {u"AzDate"_s, QDateTime(QDate(2024, 6, 21), QTime())},
                                             {u"TaDate"_s, QDateTime(QDate(2024, 9, 21), QTime())}});
    }
    static qint64 units(const engine::ProcResult& r, const char* name)
    {
        return r.output(QString::fromLatin1(name)).value<Currency>().truncatedUnits();
    }

    int m_row = 0;
};

TEST_P(VatDeclarationTest, SplitsTheSeasonsInvoicesAndTakesReturnsOffTheirSide)
{
    invoice(u"FO"_s, 1, u"1403/04/01"_s,
            {{'F', 1000000, 100000, 81000, 9000}, {'F', 500000, 0, 0, 0}, {'A', 70000, 0, 6300, 0}});
    invoice(u"FO"_s, 2, u"1403/06/31"_s, {{'F', 10000, 0, 0, 0}});
    invoice(u"FO"_s, 3, u"1403/07/01"_s, {{'F', 2000000, 0, 180000, 20000}}); // autumn
    invoice(u"FO"_s, 4, u"1403/03/31"_s, {{'F', 3000000, 0, 270000, 30000}}); // spring
    invoice(u"BFO"_s, 5, u"1403/05/10"_s, {{'F', 200000, 0, 18000, 2000}});
    invoice(u"KH"_s, 6, u"1403/05/01"_s, {{'F', 600000, 0, 54000, 6000}, {'F', 300000, 0, 0, 0}});
    invoice(u"BKH"_s, 7, u"1403/06/01"_s, {{'F', 50000, 0, 0, 0}});

    const engine::ProcResult r = vat();
    EXPECT_EQ(r.returnValue, 0);
    EXPECT_EQ(units(r, "PriceFO_BaVat"), 900000 - 200000);
    EXPECT_EQ(units(r, "PriceFO_BiVat"), 510000);
    EXPECT_EQ(units(r, "Tax_TFO"), 81000 - 18000);
    EXPECT_EQ(units(r, "Tax_AFO"), 9000 - 2000);
    EXPECT_EQ(units(r, "PriceKh_BaVat"), 600000);
    EXPECT_EQ(units(r, "PriceKh_BiVat"), 300000 - 50000);
    EXPECT_EQ(units(r, "Tax_TKH"), 54000);
    EXPECT_EQ(units(r, "Tax_AKH"), 6000);

    // The hidden alternative counts only invoices carrying tax: the untaxed purchase line stays, being on
    // a taxed invoice, while the untaxed sale and the purchase return go.
    const engine::ProcResult taxedOnly = vat(1);
    EXPECT_EQ(units(taxedOnly, "PriceFO_BiVat"), 500000);
    EXPECT_EQ(units(taxedOnly, "PriceKh_BiVat"), 300000);
}

TEST_P(VatDeclarationTest, CountsCounterSalesWithTheSales)
{
    invoice(u"FO"_s, 1, u"1403/04/01"_s, {{'F', 1000000, 0, 90000, 10000}});
    // Taxed at its net of 400,000 after a line discount of 100,000; an untaxed line; an award; then an
    // untaxed sale alone and one outside the season.
    counterSale(10, u"1403/05/02"_s,
                {{'F', 500000, 100000, 36000, 4000}, {'F', 80000, 0, 0, 0}, {'A', 60000, 0, 0, 0}});
    counterSale(11, u"1403/06/31"_s, {{'F', 30000, 0, 0, 0}});
    counterSale(12, u"1403/07/01"_s, {{'F', 900000, 0, 81000, 9000}});
    invoice(u"BFO"_s, 5, u"1403/05/10"_s, {{'F', 200000, 0, 18000, 2000}}); // a counter sale's return

    const engine::ProcResult r = vat();
    EXPECT_EQ(units(r, "PriceFO_BaVat"), 1000000 + 400000 - 200000);
    EXPECT_EQ(units(r, "PriceFO_BiVat"), 80000 + 30000);
    EXPECT_EQ(units(r, "Tax_TFO"), 90000 + 36000 - 18000);
    EXPECT_EQ(units(r, "Tax_AFO"), 10000 + 4000 - 2000);
    EXPECT_EQ(units(r, "PriceKh_BaVat"), 0);

    // Only invoices carrying tax: the untaxed counter sale goes, the untaxed line on a taxed one stays.
    EXPECT_EQ(units(vat(1), "PriceFO_BiVat"), 80000);
}

TEST_P(VatDeclarationTest, ASeasonWithoutInvoicesGivesZeros)
{
    const engine::ProcResult r = vat();
    for (const char* name : {"PriceFO_BaVat", "PriceFO_BiVat", "PriceKh_BaVat", "PriceKh_BiVat", "Tax_TFO",
                             "Tax_AFO", "Tax_TKH", "Tax_AKH"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(r.output(QString::fromLatin1(name)).value<Currency>(), Currency());
    }
}

OUTLET_ON_ALL_ENGINES(VatDeclarationTest);

} // namespace vat_declaration_test
