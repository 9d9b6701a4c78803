// The visitor's wage and the tax-submission check: the wage's decision table and step lookup as
// arithmetic, then both routines over a year database on each engine (the goods-decided wage through
// CalcVisitPrice;1, the tax check over issued sales, sales returns and counter sales).

#include "TestWorkstation.h"
#include "support/TestFiles.h"

#include "core/data/GeneralUnit.h"
#include "server/Modules.h"
#include "server/invoices/VisitorWage.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

using testsupport::kYearDb;

// Amounts in the tests are whole currency units. SQL parameters take units(n).raw() instead,
// because the tables hold the raw integer.
Currency units(qint64 n)
{
    return Currency::fromUnits(n);
}

TEST(VisitorWageRules, StepRatesFollowTheThresholdsAndTheTenthCoversWhatIsAbove)
{
    // Two thresholds are set beside three rates. 9,000,000 lies above both thresholds but still
    // gets the second rate, 2, because the third rate has no threshold of its own.
    WageSteps three;
    three.ST[0] = units(1'000'000);
    three.ST[1] = units(5'000'000);
    three.PP[0] = 1;
    three.PP[1] = 2;
    three.PP[2] = 3;
    EXPECT_EQ(StepRateOf(three, units(800'000)), 1);
    EXPECT_EQ(StepRateOf(three, units(1'000'000)), 1); // not above the threshold
    EXPECT_EQ(StepRateOf(three, units(3'000'000)), 2);
    EXPECT_EQ(StepRateOf(three, units(9'000'000)), 2); // no third threshold
    // Thresholds run from 1,000 to 10,000 with rates 1 to 10. An amount takes the rate of the
    // first threshold it does not exceed: 2,500 is above 1,000 and 2,000 but not 3,000, so it gets
    // 3. With all ten set, anything higher keeps the tenth rate.
    WageSteps ten;
    for (int j = 0; j < 10; ++j) {
        ten.ST[j] = units(1000 * (j + 1));
        ten.PP[j] = j + 1;
    }
    EXPECT_EQ(StepRateOf(ten, units(10'000)), 10);
    EXPECT_EQ(StepRateOf(ten, units(10'001)), 10); // above the tenth threshold
    EXPECT_EQ(StepRateOf(ten, units(2'500)), 3);
}

// Shape D treats the rate as a percentage of the amount, and shape P treats it as the wage itself.
// Kind Y takes the rate from "one" and kind P takes it from "step". In the valid rows the rate
// that should be ignored is 9, so picking the wrong one changes the result. An unknown shape or
// kind gives zero.
TEST(VisitorWageRules, InvoiceDecidedWagesByShapeAndKindRoundHalvesToEven)
{
    const struct {
        char shape, kind;
        qint64 amount;
        double one, step;
        Currency wage;
    } cases[] = {
        {'D', 'Y', 1'000'050, 1, 9, units(10'000)},    // 10,000.5 to the even 10,000
        {'D', 'Y', 1'000'150, 1, 9, units(10'002)},    // 10,001.5 to 10,002
        {'P', 'Y', 5, 2'500.5, 9, units(2'500)},       // the fixed amount, halves to even
        {'D', 'P', 3'000'000, 9, 2, units(60'000)},    // the step rate
        {'P', 'P', 3'000'000, 9, 7'000, units(7'000)}, // the step's fixed amount
        {'X', 'Y', 3'000'000, 1, 1, Currency()},       {'D', 'Q', 3'000'000, 1, 1, Currency()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvoiceWageOf(QChar::fromLatin1(c.shape), QChar::fromLatin1(c.kind), units(c.amount), c.one,
                                c.step),
                  c.wage)
            << c.shape << c.kind << c.amount;
}

// Each TEST_P runs once per engine, on a new workstation with its own connection to the year
// database. SetUp adds the goods, units, store, visitor and an empty temporary invoice that the
// tests build on; agreements, rates, parties and issued invoices are added by the tests through
// the helpers below.
class VisitorWageTaxCheckTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, kYearDb);
        // The second group names the first as its parent, and kala() files its goods under 10023,
        // so both groups are inserted before any goods.
        exec(
            uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'لبنيات', '0', 1))sql"_s);
        exec(
            uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10023', 'شير', '10', 2))sql"_s);
        exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, Tax_UnitID) VALUES (1, 'عدد', '1627'))sql"_s);
        exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (2, 'بسته'))sql"_s);
        exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'اصلي'))sql"_s);
        // A taxed with an id and a unit id; B without a goods id; C in a unit without an id.
        kala(u"A"_s, 1, u"2720000001"_s);
        kala(u"B"_s, 1, QString());
        kala(u"C"_s, 2, u"2720000003"_s);
        exec(uR"sql(INSERT INTO Visitor (V_Code, V_Name) VALUES ('V1', 'بازارياب'))sql"_s);
        // This header has no lines yet. Its Id is the 1 that wage() passes on, and the wage test
        // later adds lines to it.
        exec(uR"sql(INSERT INTO TmpHFactor (Id) VALUES (1))sql"_s);
    }
    void TearDown() override
    {
        // The connection was obtained from the workstation, so it is released first.
        y.reset();
        ws.reset();
    }
    void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    // Goods are taxed at 9% with 1% duty, so a line with a net amount of 100,000 owes 9,000 tax
    // and 1,000 duty. An empty tax code is stored as NULL, not as an empty string.
    void kala(const QString& k, int unit, const QString& taxCode)
    {
        exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe, P_Fo2, HasTax, TaxRate, DutyRate, K_TaxCode)
            VALUES (:K, :K, '10023', :U, 0, 0, 1, 9, 1, :T))sql"_s,
            {{u"K"_s, k}, {u"U"_s, unit}, {u"T"_s, taxCode.isEmpty() ? QVariant() : QVariant(taxCode)}});
    }
    // The kind chooses between a single rate (Y) and the step table (P). The base chooses between
    // the invoice amount (F) and the individual goods (K), and the shape between a percentage (D)
    // and a fixed amount (P). The time of calculation is fixed to OT, the same value that
    // agreement() writes.
    void wageKind(int id, const char* kind, const char* base, const char* shape)
    {
        exec(
            uR"sql(INSERT INTO WageKind (WK_ID, WK_Name, WK_KindOfCalc, WK_BaseOfDecision, WK_ShapeOfCalc, WK_TimeOfCalc)
            VALUES (:I, :N, :K, :B, :S, 'OT'))sql"_s,
            {{u"I"_s, id},
             {u"N"_s, u"kind %1"_s.arg(id)},
             {u"K"_s, QString::fromLatin1(kind)},
             {u"B"_s, QString::fromLatin1(base)},
             {u"S"_s, QString::fromLatin1(shape)}});
    }
    // Replaces any earlier agreement, so the visitor has one at a time and the fixed AgreeID can
    // be reused. Its period covers 1403/05/01, the date wage() asks for; a date outside it would
    // no longer match this agreement.
    void agreement(int kindId)
    {
        exec(u"DELETE FROM Visitor_Agreement"_s);
        exec(uR"sql(INSERT INTO Visitor_Agreement (AgreeID, V_Code, AzDate, TaDate, V_KindOfWageID, CalcType)
            VALUES (1, 'V1', '1403/01/01', '1403/12/29', :K, 'OT'))sql"_s,
             {{u"K"_s, kindId}});
    }
    // The description is passed by reference because the tests check both the case where it is
    // filled and the case where it is left alone.
    Currency wage(QString& description) { return CalcVisitorWage(1, u"V1"_s, u"1403/05/01"_s, description); }

    // A header of the kind with one line per (item, line amount, discount, tax, duty).
    struct Line {
        QString kCode;
        qint64 sum, discount, tax, duty;
    };
    // Writes a header and its lines into the tables of the given kind: FO, BFO, or the
    // counter-sale tables for anything else. The link is stored for FO and BFO but ignored for a
    // counter sale. The party is an account code, not a person's code.
    void invoice(const QString& kind, qint64 number, const QString& party, const QVector<Line>& lines,
                 QVariant link = {})
    {
        if (kind == u"FO")
            exec(
                uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, IdLinkNumber) VALUES (:N, :N, '1403/05/01', :P, :L))sql"_s,
                {{u"N"_s, number}, {u"P"_s, party}, {u"L"_s, link}});
        else if (kind == u"BFO")
            exec(
                uR"sql(INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, Credit_AccCode, IdLinkNumber) VALUES (:N, :N, '1403/05/01', :P, :L))sql"_s,
                {{u"N"_s, number}, {u"P"_s, party}, {u"L"_s, link}});
        else
            exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode)
                VALUES (:N, :N, 1, '2024-07-22 10:00:00', '1403/05/01', :N, :P))sql"_s,
                 {{u"N"_s, number}, {u"P"_s, party}});
        for (const Line& l : lines) {
            // The quantity in the inserts below is fixed at 1, so the line amount is also the unit
            // price; the counter-sale insert uses the same parameter for both columns.
            const engine::Params p{{u"R"_s, ++m_row},
                                   {u"N"_s, number},
                                   {u"K"_s, l.kCode},
                                   {u"S"_s, units(l.sum).raw()},
                                   {u"D"_s, units(l.discount).raw()},
                                   {u"T"_s, units(l.tax).raw()},
                                   {u"U"_s, units(l.duty).raw()}};
            if (kind == u"FO")
                exec(
                    uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Sum_FO, Price_Takhfif, Tax, Duty)
                    VALUES (:R, :N, '100', :K, 1, :S, :D, :T, :U))sql"_s,
                    p);
            else if (kind == u"BFO")
                exec(
                    uR"sql(INSERT INTO D_BFO (RowID, Id_BFO, A_Code, K_Code, K_Qty1, Sum_BFO, Price_Takhfif, Tax, Duty)
                    VALUES (:R, :N, '100', :K, 1, :S, :D, :T, :U))sql"_s,
                    p);
            else
                exec(
                    uR"sql(INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Sum_Price, Sum_Takhfif, Tax, Duty)
                    VALUES (:R, :N, '100', :K, 1, :S, :S, :D, :T, :U))sql"_s,
                    p);
        }
    }
    // Creates a person and ties an account to them. Invoices carry only the account code, so the
    // tax check has to go through Guys_Acc to reach the person's tax code and kind. Both are
    // variants so that a test can store NULL.
    void party(const QString& guy, const QString& acc, QVariant taxCode, QVariant taxKind)
    {
        exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, Tax_Code, Tax_GKind) VALUES (:G, :G, :C, :K))sql"_s,
             {{u"G"_s, guy}, {u"C"_s, taxCode}, {u"K"_s, taxKind}});
        exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:G, :A))sql"_s,
             {{u"G"_s, guy}, {u"A"_s, acc}});
    }
    // Keeps the order of the entries, so a position in the expected lists is the index of the
    // reason in the result.
    static QStringList details(const TaxSendCheck& r)
    {
        QStringList out;
        for (const TaxCheckEntry& e : r.entries)
            out << e.detail;
        return out;
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    // Counts on across all invoices of a test, so no two lines share a RowID. It starts again at 0
    // with each test's new fixture.
    qint64 m_row = 0;
};

TEST_P(VisitorWageTaxCheckTest, WageFollowsTheVisitorsKindAndItsRates)
{
    QString description = u"as the caller left it"_s;
    // Without an agreement the wage is zero and the description stays as it was, unlike a
    // calculation that merely ends in zero.
    EXPECT_EQ(wage(description), Currency()); // no agreement
    EXPECT_EQ(description, u"as the caller left it"_s);

    // The invoice amount is 3,000,250 - 250 = 3,000,000 (the lines below).
    wageKind(1, "Y", "F", "D");
    // Kinds 1 to 4 are decided by the invoice and cross single or step rate with percentage or
    // fixed amount. Kinds 5 and 6 are decided by the goods, and kind 7 has an unknown base.
    wageKind(2, "Y", "F", "P");
    wageKind(3, "P", "F", "D");
    wageKind(4, "P", "F", "P");
    wageKind(5, "Y", "K", "D");
    wageKind(6, "P", "K", "P");
    wageKind(7, "Y", "X", "D");
    // Kind 5 gets this general 1.5 row as well as its row for A below. Its expected 20,000 shows
    // that the general rate is not applied to B and C, whose 2,000,000 would add another 30,000.
    for (int k : {1, 2, 5, 7})
        exec(uR"sql(INSERT INTO WageFactor (WkID, PricePercent) VALUES (:K, 1.5))sql"_s, {{u"K"_s, k}});
    // 3,000,000 lies between the two thresholds, so the second rate applies: 2% gives 60,000 for
    // kind 3, and the fixed amount gives 2 for kind 4. The single rate is 0, so using it by
    // mistake would give nothing.
    for (int k : {3, 4})
        exec(uR"sql(INSERT INTO WageFactor (WkID, PricePercent, ST1, ST2, PP1, PP2, PP3)
            VALUES (:K, 0, :A, :B, 1, 2, 3))sql"_s,
             {{u"K"_s, k}, {u"A"_s, units(1'000'000).raw()}, {u"B"_s, units(5'000'000).raw()}});
    // The goods-decided kinds: A at 2% of its line (1,000,250 less 250 discount), B 100 a unit (3 units),
    // C without a rate.
    exec(
        uR"sql(INSERT INTO WageFactor (WkID, K_Code, PricePercent) VALUES (5, 'A', 2), (6, 'A', 2), (6, 'B', 100))sql"_s);
    // The lines' gross is the store's: A 1 x 1,000,250 less 250, B 3 x 500,000, C 1 x 500,000.
    exec(uR"sql(INSERT INTO TmpDFactor (RowID, Id, A_Code, K_Code, K_Qty1, Price, Takhfif)
        VALUES (1, 1, '100', 'A', 1, :A, :D), (2, 1, '100', 'B', 3, :B, 0), (3, 1, '100', 'C', 1, :B, 0))sql"_s,
         {{u"A"_s, units(1'000'250).raw()}, {u"B"_s, units(500'000).raw()}, {u"D"_s, units(250).raw()}});
    // The header was inserted with its Id alone, so this confirms that its totals follow the
    // lines: 1,000,250 + 1,500,000 + 500,000 less 250 is 3,000,000. The invoice-decided cases
    // below depend on that amount.
    const auto totals = y->year->query(u"SELECT Sum_Price, Tot_Takhfif FROM TmpHFactor WHERE Id = 1"_s);
    ASSERT_EQ(totals.rows.value(0).value(0).toLongLong() - totals.rows.value(0).value(1).toLongLong(),
              units(3'000'000).raw());
    const struct {
        int kind;
        Currency wage;
    } cases[] = {
        {1, units(45'000)},  // 1.5% of 3,000,000
        {2, units(2)},       // the fixed 1.5, halves to even
        {3, units(60'000)},  // step 2 for 3,000,000
        {4, units(2)},       // the step's fixed amount
        {5, units(20'000)},  // A alone: 2% of 1,000,000
        {6, units(2 + 300)}, // A a fixed 2, B 100 for each of 3
        {7, Currency()},     // no such base
    };
    for (const auto& c : cases) {
        agreement(c.kind);
        // Cleared so that each case has to set the text anew. Kind 7 sets it too, although its
        // wage is zero.
        description.clear();
        EXPECT_EQ(wage(description), c.wage) << c.kind;
        EXPECT_EQ(description, u"محاسبه كارمزد مربوطه"_s) << c.kind;
    }
    // A goods-decided kind over an invoice without lines says so and gives 0.
    agreement(5);
    exec(u"DELETE FROM TmpDFactor"_s);
    ScriptedDialogs dialogs;
    // Queued before the call, because the message opens while the wage is being calculated.
    dialogs.answer(MrOk);
    EXPECT_EQ(wage(description), Currency());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].labels, QStringList{u"جدول فاكتور شما داراي هيچ مقداري نيست"_s});
    // Calls the server routine directly to pin the return value that reports an invoice without
    // lines.
    EXPECT_EQ(y->year
                  ->call(u"CalcVisitPrice;1"_s, {{u"TmpFactorID"_s, 1},
                                                 {u"V_Code"_s, u"V1"_s},
                                                 {u"FactorDate"_s, u"1403/05/01"_s},
                                                 {u"CalcValue"_s, QVariant()}})
                  .returnValue,
              server::invoices::VisitPriceNoLines);
}

TEST_P(VisitorWageTaxCheckTest, TaxCheckListsEachReasonUnderItsEntry)
{
    // Three parties separate the two party reasons: the first has a code and a kind, the second
    // lacks a code but its kind excuses that, and the third lacks both and is refused twice.
    party(u"1"_s, u"10020001001"_s, u"411111111111"_s, 1);
    party(u"2"_s, u"10020001002"_s, QVariant(), 5); // a kind that needs no economic code
    party(u"3"_s, u"10020001003"_s, QVariant(), 0); // kind not set, no code
    // Line amounts 101,000 less 1,000: tax 9,000 and duty 1,000 are due.
    invoice(u"FO"_s, 1, u"10020001001"_s, {{u"A"_s, 101'000, 1'000, 9'000, 1'000}});
    // Each line carries at most one kind of fault: A's tax is 1 too high, B has no goods id, C's
    // unit has no id, and the last A's duty is 1 too low. A therefore appears twice under the
    // amount mismatch, once per faulty line.
    invoice(u"FO"_s, 2, u"10020001001"_s,
            {{u"A"_s, 101'000, 1'000, 9'001, 1'000},
             {u"B"_s, 10, 0, 0, 0},
             {u"C"_s, 101'000, 1'000, 9'000, 1'000},
             {u"A"_s, 101'000, 1'000, 9'000, 999}});
    invoice(u"FO"_s, 3, u"10020001002"_s, {{u"A"_s, 101'000, 1'000, 9'000, 1'000}});
    invoice(u"FO"_s, 4, u"10020001003"_s, {{u"A"_s, 101'000, 1'000, 9'000, 1'000}});
    invoice(u"RE"_s, 5, u"10020001001"_s, {{u"A"_s, 101'000, 1'000, 9'000, 1'000}, {u"B"_s, 1, 0, 0, 0}});

    // Each row lists the seven expected details by position; an empty string means that reason was
    // not raised. A missing invoice or an unknown kind returns 0 with all of them empty, so a
    // caller cannot take empty details as a pass and must look at the answer.
    const struct {
        const char* name;
        QString kind, number;
        int checkParty, answer;
        QStringList details;
    } cases[] = {
        {"a good sale", u"FO"_s, u"1"_s, 1, 1, QStringList(7)},
        {"lines wrong", u"FO"_s, u"2"_s, 1, 0, {{}, {}, {}, u"B, "_s, u"A, A, "_s, u"C, "_s, {}}},
        {"kind 5 without a code passes", u"FO"_s, u"3"_s, 1, 1, QStringList(7)},
        {"kind not set",
         u"FO"_s,
         u"4"_s,
         1,
         0,
         {{},
          u"نوع   شخص مشخص نیست. امکان ارسال وجود ندارد"_s,
          u"کد اقتصادی طرف حساب وارد نشده است. امکان ارسال وجود ندارد. "_s,
          {},
          {},
          {},
          {}}},
        {"party not checked", u"FO"_s, u"4"_s, 0, 1, QStringList(7)},
        {"counter sale", u"RE"_s, u"5"_s, 1, 0, {{}, {}, {}, u"B, "_s, {}, {}, {}}},
        {"no such invoice", u"FO"_s, u"99"_s, 1, 0, QStringList(7)},
        {"unknown kind", u"XX"_s, u"1"_s, 1, 0, QStringList(7)},
    };
    for (const auto& c : cases) {
        TaxSendCheck result;
        // A result may be reused between calls, so the check has to clear old details. Left in
        // place, this one would break every comparison below.
        result.entries[6].detail = u"stale"_s;
        QString ref;
        EXPECT_EQ(CheckFactorForTaxSend(c.number, c.kind, c.checkParty, ref, result), c.answer) << c.name;
        EXPECT_EQ(details(result), c.details) << c.name;
    }
    // Titles are filled even for a sale that passes, so a title does not signal a fault; only the
    // detail does. The reference entry has no title here because this is a sale, while the sales
    // return in the next test gets one.
    TaxSendCheck lined;
    QString ref;
    CheckFactorForTaxSend(u"1"_s, u"FO"_s, 1, ref, lined);
    EXPECT_EQ(lined.entries[TaxNoGoodsId].title, u"عدم شناسه کالا"_s);
    EXPECT_EQ(lined.entries[TaxAmountMismatch].title, u"عدم تطابق مقدار مالیات"_s);
    EXPECT_EQ(lined.entries[TaxNoUnitId].title, u"عدم شناسه واحد کالا"_s);
    EXPECT_TRUE(lined.entries[TaxNoReference].title.isEmpty());

    // The refusal names each field at fault with the goods it found, a line each, and nothing else.
    TaxSendCheck wrong;
    // Entries with an empty detail are left out of the text, and the separator that ends each
    // detail is trimmed: "A, A, " becomes "A, A".
    ASSERT_EQ(CheckFactorForTaxSend(u"2"_s, u"FO"_s, 1, ref, wrong), 0);
    EXPECT_EQ(TaxSendRefusalText(wrong),
              u"بعضی از کالاها ، در فاکتور برای ارسال به سامانه مودیان دارای ایراد می باشد \r\n"_s
              u"عدم شناسه کالا : B\r\nعدم تطابق مقدار مالیات : A, A\r\nعدم شناسه واحد کالا : C"_s);
}

TEST_P(VisitorWageTaxCheckTest, SalesReturnNeedsItsReferenceAndAReceiptMayPayOneSale)
{
    party(u"1"_s, u"10020001001"_s, u"411111111111"_s, 1);
    exec(uR"sql(INSERT INTO LinkNumber (NuBFO, TaxRef) VALUES (7, 'BFO;A11223344'))sql"_s);
    // The database assigns LinkId, so it is read back as the highest one, which is the row just
    // inserted.
    const qint64 link = y->year->scalar(u"SELECT MAX(LinkId) FROM LinkNumber"_s).toLongLong();
    invoice(u"BFO"_s, 7, u"10020001001"_s, {{u"A"_s, 101'000, 1'000, 9'000, 1'000}}, link);
    TaxSendCheck result;
    QString ref;
    // The reference is both input and output. It is empty on this first call, so the return is
    // refused, but the call also fills it from the link. The second call passes because it
    // receives that value, so the two calls cannot be swapped or given separate variables.
    EXPECT_EQ(CheckFactorForTaxSend(u"7"_s, u"BFO"_s, 1, ref, result), 0); // every line right, no reference
    EXPECT_EQ(result.entries[TaxNoReference].title, u"شماره مرجع"_s);
    EXPECT_EQ(result.entries[TaxNoReference].detail,
              u"شماره فاکتور فروش مرجع انتخاب نشده است ، امکان ارسال وجود ندارد"_s);
    EXPECT_EQ(ref, u"A11223344"_s); // the link's reference after its edition prefix
    EXPECT_EQ(CheckFactorForTaxSend(u"7"_s, u"BFO"_s, 1, ref, result), 1);

    // The three sales are alike and correct in themselves, so only the receipts linked below can
    // make their answers differ.
    invoice(u"FO"_s, 1, u"10020001001"_s, {{u"A"_s, 101'000, 1'000, 9'000, 1'000}});
    invoice(u"FO"_s, 2, u"10020001001"_s, {{u"A"_s, 101'000, 1'000, 9'000, 1'000}});
    invoice(u"FO"_s, 3, u"10020001001"_s, {{u"A"_s, 101'000, 1'000, 9'000, 1'000}});
    for (int n : {1, 2, 3})
        exec(uR"sql(INSERT INTO H_Fo_Liqui (Nu_Fo) VALUES (:N))sql"_s, {{u"N"_s, n}});
    // Receipt 40 is linked to sales 1 and 2; receipt 41 to sale 3 alone.
    for (const auto& [receipt, sale] : {std::pair{40, 1}, std::pair{40, 2}, std::pair{41, 3}})
        exec(uR"sql(INSERT INTO D_Fo_Liqui (Nu_Vajh, Nu_Fo, HowMoney) VALUES (:V, :F, 0))sql"_s,
             {{u"V"_s, receipt}, {u"F"_s, sale}});
    // Sharing is refused from both sides: sales 1 and 2 each fail because of receipt 40, while
    // sale 3 passes as the only one on receipt 41. The detail must be empty exactly when the
    // answer is 1.
    for (const auto& [sale, answer] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 1}}) {
        TaxSendCheck r;
        QString none;
        EXPECT_EQ(CheckFactorForTaxSend(QString::number(sale), u"FO"_s, 1, none, r), answer) << sale;
        EXPECT_EQ(r.entries[TaxReceiptSharedWithAnother].detail.isEmpty(), answer == 1) << sale;
    }
}

// Supplies the engine values that GetParam() returns; the TEST_P bodies above do not run until
// their suite is instantiated.
OUTLET_ON_FORM_ENGINES(VisitorWageTaxCheckTest);

} // namespace
