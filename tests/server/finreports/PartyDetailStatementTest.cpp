// The detailed party statement's procedure: the party's lines under the debtors and creditors headings,
// an issued invoice's goods lines before its line (repeating the balance), the four sums without the
// closing vouchers, and a start after the end.
#include "BookFixture.h"
#include "PartyStatementFixture.h"

#include "base/SolarDate.h"
#include "server/finreports/PartyDetailStatement.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

// Named: the folder's tests build as one unit.
namespace party_detail_statement_test
{

const QString kParty = u"10"_s;
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;
const QString kDebtorAccount = u"1001000100001"_s;
const QString kCreditorAccount = u"2001000100001"_s;
const QString kExtraAccount = u"3001000100001"_s; // under no party heading

// sale writes an invoice into the issued tables together with its voucher line, statement calls
// the procedure for party 10, and out reads a sum from its output parameters. Amounts are passed
// and compared as whole ten-thousandths, so 1000000 stands for 100. Party 10 has an account under
// each of two headings and a third under neither.
class PartyDetailStatementTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        setStatementHeadings(*db, kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(
            *db, kParty, u"بازرگاني نمونه"_s,
            {{kDebtorAccount, kDebtors}, {kCreditorAccount, kCreditors}, {kExtraAccount, u"30010001"_s}});
        addStatementParty(*db, u"11"_s, u"ديگري"_s, {{u"1001000100002"_s, kDebtors}});
        // The goods group '10', the unit 1 and the store '100' come first, since the goods below
        // and the invoice lines of sale refer to them by these codes.
        db->exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        db->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار'))sql"_s);
        for (const auto& [code, name] : {std::pair{"K1", "شير"}, std::pair{"K2", "ماست"}})
            db->exec(
                uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:C, :N, '10', 1))sql"_s,
                {{u"C"_s, QString::fromLatin1(code)}, {u"N"_s, QString::fromUtf8(name)}});
    }

    struct GoodsLine {
        const char* item;
        double qty;
        qint64 price, discount;
    };
    // An issued sale written into the issued tables and its party line in a voucher of its own.
    void sale(int number, const QDate& day, qint64 amount, std::initializer_list<GoodsLine> goods, int aNum,
              const QString& account = kDebtorAccount)
    {
        // The inner id is 500 plus the printed number, 541 for invoice 41, so a join that confuses
        // the two finds nothing. The due date is set 30 days after the invoice date, and Tot_Price
        // takes the amount as given; nothing here adds up the goods.
        db->exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Usance, Note, Tot_Price)
            VALUES (:Id, :Nu, :D, :A, :U, :N, :T))sql"_s,
                 {{u"Id"_s, 500 + number},
                  {u"Nu"_s, number},
                  {u"D"_s, DateToSolarStr(day)},
                  {u"A"_s, account},
                  {u"U"_s, DateToSolarStr(day.addDays(30))},
                  {u"N"_s, u"فاکتور %1"_s.arg(number)},
                  {u"T"_s, amount}});
        // RowID comes from a counter of the fixture and not of the call, so the lines of two sales
        // in one test get different ids.
        for (const GoodsLine& g : goods)
            db->exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Price_Takhfif)
                VALUES (:R, :Id, '100', :K, :Q, :P, :T))sql"_s,
                     {{u"R"_s, ++m_goodsRow},
                      {u"Id"_s, 500 + number},
                      {u"K"_s, QString::fromLatin1(g.item)},
                      {u"Q"_s, g.qty},
                      {u"P"_s, g.price},
                      {u"T"_s, g.discount}});
        // The voucher line carries the printed number under NuFO, which ties it to the invoice
        // just written.
        addStatementLine(*db, aNum, day, account, amount, 0, {"NuFO", number, u"فروش"_s});
    }

    engine::ProcResult statement(const QDate& from = QDate(2024, 4, 1), const QDate& to = QDate(2024, 4, 30))
    {
        // The party is fixed and the dates go in as QDate values, so tests vary only the range;
        // without arguments it is April 2024.
        return db->call(u"RepBillGuys3;1"_s, {{u"G_Code"_s, kParty}, {u"AzDate"_s, from}, {u"TaDate"_s, to}});
    }
    static qint64 out(const engine::ProcResult& r, const char* name)
    {
        return r.output(QString::fromLatin1(name)).value<Currency>().raw();
    }

    int m_goodsRow = 0;
};

TEST_P(PartyDetailStatementTest, InvoiceGoodsLinesPrecedeTheirLineAndRepeatTheBalance)
{
    addStatementLine(*db, 1, QDate(2024, 3, 15), kDebtorAccount, 1000000, 0); // opening debit 100
    // The amount fits the goods with the discount taken per unit: 2 × (1000000 − 50000) + 1.5 ×
    // 400000 = 2500000.
    sale(41, QDate(2024, 4, 3), 2500000, {{"K1", 2, 1000000, 50000}, {"K2", 1.5, 400000, 0}}, 2);
    sale(42, QDate(2024, 4, 9), 600000, {{"K2", 1, 600000, 0}}, 3);
    addStatementLine(*db, 4, QDate(2024, 4, 12), kCreditorAccount, 0, 3000000,
                     {"NuMoney", 9, u"دريافت نقد"_s});
    addStatementLine(*db, 5, QDate(2024, 4, 14), kExtraAccount, 7000000, 0); // not under a heading

    const auto r = statement();
    ASSERT_EQ(r.resultSets.size(), 2);
    // Refers into r, so r has to stay in a variable while the rows are read.
    const engine::ResultSet& rows = r.resultSets[0];
    ASSERT_EQ(rows.columns, partyDetailStatementColumns());
    struct Expected {
        const char* kind;
        int voucher, number;
        const char* name;
        qint64 debit, credit, balance;
        const char* marker;
    };
    // Balance by row: the 1000000 from before the start stands on both goods lines, 2500000 makes
    // it 3500000, 600000 makes it 4100000 and the receipt of 3000000 leaves 1100000. The 7000000
    // on the account outside the headings has no row.
    const Expected expected[] = {
        {"فاکتور فروش", 2, 41, "شير", 0, 0, 1000000, "بد"},
        {"فاکتور فروش", 2, 41, "ماست", 0, 0, 1000000, "بد"},
        {"فاکتور فروش", 2, 41, "فروش", 2500000, 0, 3500000, "بد"},
        {"فاکتور فروش", 3, 42, "ماست", 0, 0, 3500000, "بد"},
        {"فاکتور فروش", 3, 42, "فروش", 600000, 0, 4100000, "بد"},
        {"دريافت وجه", 4, 9, "دريافت نقد", 0, 3000000, 1100000, "بد"},
    };
    ASSERT_EQ(rows.rowCount(), int(std::size(expected)));
    for (int i = 0; i < rows.rowCount(); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        EXPECT_EQ(rows.value(i, u"ArticleKind"_s).toString(), QString::fromUtf8(e.kind));
        EXPECT_EQ(rows.value(i, u"NuSanad"_s).toInt(), e.voucher);
        EXPECT_EQ(rows.value(i, u"ArticleNu"_s).toInt(), e.number);
        EXPECT_EQ(rows.value(i, u"ArticleName"_s).toString(), QString::fromUtf8(e.name));
        EXPECT_EQ(rows.value(i, u"Bedeh"_s).toLongLong(), e.debit);
        EXPECT_EQ(rows.value(i, u"Bestan"_s).toLongLong(), e.credit);
        EXPECT_EQ(rows.value(i, u"Mandeh"_s).toLongLong(), e.balance);
        EXPECT_EQ(rows.value(i, u"Tashkis"_s).toString(), QString::fromUtf8(e.marker));
        // RID numbers goods lines and voucher lines in one run from 1.
        EXPECT_EQ(rows.value(i, u"RID"_s).toLongLong(), i + 1);
    }
    // A goods line's quantity, price, discount, date, due date and reference.
    EXPECT_DOUBLE_EQ(rows.value(1, u"Qty"_s).toDouble(), 1.5);
    EXPECT_EQ(rows.value(0, u"KPrice"_s).toLongLong(), 1000000);
    EXPECT_EQ(rows.value(0, u"KTakhfif"_s).toLongLong(), 50000);
    EXPECT_EQ(rows.value(0, u"ArticleDate"_s).toString(), DateToSolarStr(QDate(2024, 4, 3)));
    EXPECT_EQ(rows.value(0, u"SarResid"_s).toString(), DateToSolarStr(QDate(2024, 5, 3)));
    EXPECT_EQ(rows.value(0, u"RefNu"_s).toString(), u"R7"_s);
    EXPECT_EQ(rows.value(0, u"ArticleDesc"_s).toString(), u"فاکتور 41"_s);
    // The invoice's own line has no quantity.
    EXPECT_TRUE(rows.value(2, u"Qty"_s).isNull());
    EXPECT_EQ(out(r, "M_Bedeh"), 1000000);
    // The S sums include the opening: 1000000 + 2500000 + 600000 on the debit side, while M_Bedeh
    // holds the opening alone.
    EXPECT_EQ(out(r, "S_Bedeh"), 4100000);
    EXPECT_EQ(out(r, "S_Bestan"), 3000000);
}

TEST_P(PartyDetailStatementTest, TheFourSumsLeaveOutClosingVouchers)
{
    addStatementLine(*db, 1, QDate(2024, 3, 1), kDebtorAccount, 200000, 0);
    addStatementLine(*db, 2, QDate(2024, 3, 2), kCreditorAccount, 0, 900000);
    // One closing voucher falls before the start and the other inside the range, so leaving them
    // out is tested for the opening and for the period: counted, they would make M_Bestan 900000
    // and S_Bedeh 1000000.
    markBookClosingVoucher(*db, 2, 2);
    addStatementLine(*db, 3, QDate(2024, 4, 5), kCreditorAccount, 0, 50000);
    addStatementLine(*db, 4, QDate(2024, 4, 6), kDebtorAccount, 800000, 0);
    markBookClosingVoucher(*db, 4, 4);
    addStatementLine(*db, 5, QDate(2024, 5, 6), kDebtorAccount, 300000, 0); // after the end
    const auto r = statement();
    EXPECT_EQ(out(r, "M_Bedeh"), 200000);
    EXPECT_EQ(out(r, "M_Bestan"), 0);
    EXPECT_EQ(out(r, "S_Bedeh"), 200000);
    EXPECT_EQ(out(r, "S_Bestan"), 50000);
    // Only voucher 3 gives a row: 2 lies before the start along with 1, 4 is a closing voucher and
    // 5 comes after the end. Its balance is 200000 − 50000 = 150000.
    ASSERT_EQ(r.resultSets[0].rowCount(), 1);
    EXPECT_EQ(r.resultSets[0].value(0, u"NuSanad"_s).toInt(), 3);
    EXPECT_EQ(r.resultSets[0].value(0, u"ArticleKind"_s).toString(), u"سند حسابداري"_s);
    EXPECT_EQ(r.resultSets[0].value(0, u"Mandeh"_s).toLongLong(), 150000);
}

TEST_P(PartyDetailStatementTest, StartAfterTheEndIsComputed)
{
    addStatementLine(*db, 1, QDate(2024, 3, 1), kDebtorAccount, 200000, 0);
    sale(41, QDate(2024, 4, 3), 500000, {{"K1", 1, 500000, 0}}, 2);
    addStatementLine(*db, 3, QDate(2024, 4, 20), kCreditorAccount, 0, 70000);
    // From 2024-04-10 to 2024-04-05: no row; the opening is before the start, the totals up to the end.
    const auto r = statement(QDate(2024, 4, 10), QDate(2024, 4, 5));
    EXPECT_EQ(r.resultSets[0].rowCount(), 0);
    // Both days lie after vouchers 1 and 2 and before voucher 3, so opening and total agree at
    // 200000 + 500000, and the credit of 70000 is in neither.
    EXPECT_EQ(out(r, "M_Bedeh"), 700000);
    EXPECT_EQ(out(r, "M_Bestan"), 0);
    EXPECT_EQ(out(r, "S_Bedeh"), 700000);
    EXPECT_EQ(out(r, "S_Bestan"), 0);
}

TEST_P(PartyDetailStatementTest, AnInvoiceOfTwoLinesShowsItsGoodsOnce)
{
    sale(41, QDate(2024, 4, 3), 500000, {{"K1", 1, 500000, 0}}, 2);
    // A second line of the same invoice (its freight, say) in a later voucher.
    addStatementLine(*db, 3, QDate(2024, 4, 4), kDebtorAccount, 20000, 0, {"NuFO", 41, u"کرايه"_s});
    const auto r = statement();
    QStringList names;
    for (int i = 0; i < r.resultSets[0].rowCount(); ++i)
        names << r.resultSets[0].value(i, u"ArticleName"_s).toString();
    // The goods line stands before the first of the two voucher lines and not again before the
    // second, although both carry number 41.
    EXPECT_EQ(names, (QStringList{u"شير"_s, u"فروش"_s, u"کرايه"_s}));
}

// Calls detailArticleKind directly on a hand-made row; no database is needed, hence TEST and not
// TEST_P.
TEST(PartyDetailArticleKind, FirstDocumentNamesTheLine)
{
    struct Case {
        int document; // index of the non-zero number, -1 none
        bool debit;
        const char* text;
    };
    const Case cases[] = {{0, true, "فاکتور فروش"},   {1, false, "فاکتور خريد"}, {2, false, "برگشت از فروش"},
                          {3, true, "برگشت از خريد"}, {4, true, "فروش خدمات"},   {5, false, "خريد خدمات"},
                          {6, true, "پرداخت وجه"},    {6, false, "دريافت وجه"},  {7, true, "تغيير وضعيت چک"},
                          {8, true, "خرده فروشي"},    {-1, true, "سند حسابداري"}};
    for (const Case& c : cases) {
        // The filler cell at index 0 moves the nine document numbers to indexes 1 to 9, matching
        // the start index 1 passed to the function.
        engine::Row row{u"x"_s};
        // At most one number is non-zero; for -1 no index matches and all nine stay 0, which gives
        // the plain voucher text. Document 6 appears twice because its text depends on the side:
        // debit for a payment, credit for a receipt.
        for (int i = 0; i < 9; ++i)
            row << QVariant(qint64(i == c.document ? 5 : 0));
        EXPECT_EQ(detailArticleKind(row, 1, c.debit), QString::fromUtf8(c.text)) << c.document;
    }
}

OUTLET_ON_ALL_ENGINES(PartyDetailStatementTest);

} // namespace party_detail_statement_test
