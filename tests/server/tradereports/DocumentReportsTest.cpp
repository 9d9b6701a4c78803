// The documents' reports of the year database on both engines: the totals of the invoices per party
// account (the sales with the counter sales), the expense invoices' lines and totals by kind, goods filters
// and supplier, and the drafts not yet converted, by kind, type, party and item.
#include "TradeSummariesFixture.h"

#include "server/tradereports/DocumentReports.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::tradereports;

namespace
{

// Writes invoice headers, expense invoices and drafts straight into the tables and checks what
// Rep_SummeryFactor, Rep_FZ and Rep_Draft return for them. The builders header, expense and draft
// scale their amounts by kUnit, so expected sums are given in small numbers and multiplied by the
// same unit. Most row lists are compared through itemsOf, where the order of the rows counts as
// well as their content.
class DocumentReportsTest : public TradeSummariesFixture
{
protected:
    // A second party account, created in SetUp, so that totals and filters by account have
    // something to separate from kDebtor.
    static inline const QString kOther = u"1002000100002"_s;

    void SetUp() override
    {
        TradeSummariesFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function. Without this check the
        // code below would go on with a setup that is not complete.
        if (HasFatalFailure())
            return;
        // The procedure reports through its Message output, where 0 is expected. The account name
        // given here is read back as T_Name in the expense test.
        ASSERT_EQ(db->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                 {u"L_Bestan"_s, 0},
                                                 {u"Can_Child"_s, false},
                                                 {u"ReadOnly"_s, false},
                                                 {u"Acc_Code"_s, kOther},
                                                 {u"Acc_Name"_s, u"هزينه مصرف"_s},
                                                 {u"Status"_s, QVariant()},
                                                 {u"Acc_Type"_s, QVariant()}})
                      .output(u"Message"_s)
                      .toInt(),
                  0);
    }

    // An issued header with its amounts in rials.
    void header(const char* table, const char* number, const char* date, const char* party, qint64 nu,
                const QString& day, const QString& account, std::array<qint64, 6> rials)
    {
        const QString t = QLatin1String(table);
        // H_Tillery needs three more columns and has the key R_ID. For the other tables the key
        // column is built from the table name: "H_FO" without its first two characters gives
        // Id_FO.
        const QString extra = t == u"H_Tillery" ? u", R_NuOnDAte, R_Date, Tmp_Id"_s : QString();
        const QString extraValues = t == u"H_Tillery" ? u", :Nu, '2024-04-20 10:00:00', :Id"_s : QString();
        // Table and column names cannot be bound, so they go in by arg, while the values are
        // bound. The order of rials is the order of the columns: SumPrice, SumTakhfif, UnTakhfif,
        // Sum_Tax, Tot_Ka, Tot_Af. A new caller must keep nu distinct per table, because the key
        // is 400000 + nu.
        db->exec(uR"sql(INSERT INTO %1 (%6, %2, %3, %4, SumPrice, SumTakhfif, UnTakhfif, Sum_Tax, Tot_Ka,
                Tot_Af%5) VALUES (:Id, :Nu, :D, :P, :S, :Tk, :Un, :Tx, :Ka, :Af%7))sql"_s.arg(
                     t, QLatin1String(number), QLatin1String(date), QLatin1String(party), extra,
                     t == u"H_Tillery" ? u"R_ID"_s : u"Id_"_s + t.mid(2), extraValues),
                 {{u"Id"_s, 400000 + nu},
                  {u"Nu"_s, nu},
                  {u"D"_s, day},
                  {u"P"_s, account},
                  {u"S"_s, rials[0] * kUnit},
                  {u"Tk"_s, rials[1] * kUnit},
                  {u"Un"_s, rials[2] * kUnit},
                  {u"Tx"_s, rials[3] * kUnit},
                  {u"Ka"_s, rials[4] * kUnit},
                  {u"Af"_s, rials[5] * kUnit}});
    }

    // Writes one expense invoice with a line for each item and quantity pair, all at a price of 50
    // units.
    void expense(qint64 nu, int kind, const QString& day, const QString& account,
                 const std::vector<std::pair<QString, double>>& lines)
    {
        // The kind is part of the key, so the same number can be used once per kind: number 1
        // gives 300011 for kind 1 and 300012 for kind 2. This holds while kind stays below 10.
        const qint64 id = 300000 + nu * 10 + kind;
        // Nu_Havaleh is derived from the number, so invoice 1 carries 7001, which the report
        // returns as NuGhabz.
        db->exec(uR"sql(INSERT INTO H_FZ (Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, FZ_Date, FZ_ShDate, Nu_Havaleh)
                VALUES (:Id, :Nu, :K, :A, '2024-04-20 00:00:00', :D, :Gh))sql"_s,
                 {{u"Id"_s, id},
                  {u"Nu"_s, nu},
                  {u"K"_s, kind},
                  {u"A"_s, account},
                  {u"D"_s, day},
                  {u"Gh"_s, 7000 + nu}});
        // The line sum is cut to whole units before scaling: a quantity of 3 gives 150, and a
        // fraction of a unit would be dropped.
        for (const auto& [item, qty] : lines)
            db->exec(uR"sql(INSERT INTO D_FZ (RowID, Id_FZ, A_Code, K_Code, K_Qty1, Price_Vahed, Sum_Price)
                    VALUES (:R, :Id, '100', :K, :Q, :P, :S))sql"_s,
                     {{u"R"_s, ++m_line},
                      {u"Id"_s, id},
                      {u"K"_s, item},
                      {u"Q"_s, qty},
                      {u"P"_s, 50 * kUnit},
                      {u"S"_s, qint64(qty * 50) * kUnit}});
    }

    // Leaving converted out binds an invalid QVariant to NextStatusKind, which makes the draft a
    // pending one. A value such as "KH" marks it as converted.
    void draft(qint64 id, const char* kind, const char* type, qint64 nu, const QString& day,
               const QString& party, const std::vector<std::pair<QString, double>>& lines,
               const QVariant& converted = {})
    {
        db->exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Draft_ShDate, Draftt_AccCode,
                NextStatusKind, Note) VALUES (:Id, :K, :T, :Nu, :D, :P, :C, :N))sql"_s,
                 {{u"Id"_s, id},
                  {u"K"_s, QLatin1String(kind)},
                  {u"T"_s, QLatin1String(type)},
                  {u"Nu"_s, nu},
                  {u"D"_s, day},
                  {u"P"_s, party},
                  {u"C"_s, converted},
                  {u"N"_s, u"شرح %1"_s.arg(nu)}});
        // Sum_Price is stored before the discount, quantity times 20, and each line has a Takhfif
        // of 5. The report is expected to subtract it.
        for (const auto& [item, qty] : lines)
            db->exec(
                uR"sql(INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, Price, Takhfif, Sum_Price)
                    VALUES (:R, :Id, '100', :K, :Q, :P, :Tk, :S))sql"_s,
                {{u"R"_s, ++m_line},
                 {u"Id"_s, id},
                 {u"K"_s, item},
                 {u"Q"_s, qty},
                 {u"P"_s, 20 * kUnit},
                 {u"Tk"_s, 5 * kUnit},
                 {u"S"_s, qint64(qty * 20) * kUnit}});
    }

    // "item qty" per row.
    static QStringList itemsOf(const engine::ResultSet& r)
    {
        QStringList out;
        // The quantity goes through a double so that whole numbers print without decimals, 2 and
        // not 2.000, whatever form the engine returns.
        for (int i = 0; i < r.rowCount(); ++i)
            out << u"%1 %2"_s.arg(r.value(i, u"K_Code"_s).toString()).arg(r.value(i, u"Qty"_s).toDouble());
        return out;
    }

    // Numbers the lines of both D_FZ and D_Draft. GoogleTest builds a new fixture object for every
    // test, so the count starts again each time.
    qint64 m_line = 200000;
};

TEST_P(DocumentReportsTest, TotalsByPartyAccountWithTheCounterSalesAmongTheSales)
{
    // All six amounts differ, so a report that mixed up two columns would not pass.
    header("H_FO", "NuFO", "FO_Date", "Debit_AccCode", 1, u"1403/02/01"_s, kDebtor, {1000, 10, 20, 90, 5, 7});
    header("H_FO", "NuFO", "FO_Date", "Debit_AccCode", 2, u"1403/02/05"_s, kDebtor, {500, 0, 0, 45, 0, 0});
    // The only sale of kOther is a counter sale, so its row in the result can come from nowhere
    // but H_Tillery.
    header("H_Tillery", "R_Nu", "R_FDate", "Debit_AccCode", 3, u"1403/02/03"_s, kOther,
           {300, 3, 0, 27, 0, 1});
    // Outside the range, and a purchase of the same account.
    header("H_FO", "NuFO", "FO_Date", "Debit_AccCode", 4, u"1403/03/01"_s, kDebtor, {9000, 0, 0, 0, 0, 0});
    header("H_KH", "NuKH", "KH_Date", "Credit_AccCode", 5, u"1403/02/02"_s, kDebtor, {700, 0, 0, 0, 0, 0});
    // The lower bound is passed as a Gregorian date and the upper as Shamsi text, so both forms
    // are exercised. 2024-04-20 is 1403/02/01, the day of the first invoice, which must still be
    // included.
    const auto totals = [&](int kind) {
        return db->selectFunction(
            u"Rep_SummeryFactor"_s,
            {{u"Kind"_s, kind}, {u"AzDate"_s, QDate(2024, 4, 20)}, {u"TaDate"_s, u"1403/02/31"_s}});
    };
    const engine::ResultSet sales = totals(1);
    // One row per account and not per invoice: two invoices of kDebtor and one counter sale of
    // kOther.
    ASSERT_EQ(sales.rowCount(), 2);
    EXPECT_EQ(sales.value(0, u"AccCode"_s).toString(), kDebtor);
    // Sums of invoices 1 and 2: 1000 + 500 for the price and 90 + 45 for the tax. The 9000 of
    // invoice 4 lies past the upper bound.
    const std::pair<const char*, qint64> debtor[] = {{"SumPrice", 1500},   {"SumTakhfif", 10},
                                                     {"SumUnTakhfif", 20}, {"SumTax", 135},
                                                     {"SumKosorat", 5},    {"SumEzafat", 7}};
    for (const auto& [column, rials] : debtor)
        EXPECT_EQ(sales.value(0, QLatin1String(column)).toLongLong(), rials * kUnit) << column;
    EXPECT_EQ(sales.value(1, u"AccCode"_s).toString(), kOther);
    EXPECT_EQ(sales.value(1, u"SumPrice"_s).toLongLong(), 300 * kUnit);
    EXPECT_EQ(sales.value(1, u"SumEzafat"_s).toLongLong(), 1 * kUnit);
    const engine::ResultSet purchases = totals(0);
    // Kind 0 reads the purchases only, so the sales of the same account do not appear.
    ASSERT_EQ(purchases.rowCount(), 1);
    EXPECT_EQ(purchases.value(0, u"SumPrice"_s).toLongLong(), 700 * kUnit);
    // Kinds without matching invoices give an empty result and not an error.
    EXPECT_EQ(totals(3).rowCount(), 0);
    EXPECT_EQ(totals(7).rowCount(), 0);
    // No bound: every invoice of the kind.
    const engine::ResultSet all = db->selectFunction(u"Rep_SummeryFactor"_s, {{u"Kind"_s, 1}});
    // Without dates invoice 4 counts too: 1000 + 500 + 9000 = 10500.
    EXPECT_EQ(all.value(0, u"SumPrice"_s).toLongLong(), 10500 * kUnit);
}

TEST_P(DocumentReportsTest, ExpenseLinesByKindPropertiesSupplierAndTotals)
{
    db->exec(uR"sql(INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('قرمز'))sql"_s);
    db->exec(uR"sql(INSERT INTO Kala_Prop2 (KPr_Name) VALUES ('بزرگ'))sql"_s);
    // The ids are assigned by the database, so they are read back before the goods can refer to
    // them.
    const qint64 red = db->scalar(u"SELECT KPr1_ID FROM Kala_Prop1"_s).toLongLong();
    const qint64 big = db->scalar(u"SELECT KPr2_ID FROM Kala_Prop2"_s).toLongLong();
    db->exec(u"UPDATE KalaId SET K_PropID1 = :R, K_PropID2 = :B WHERE K_Code = :K"_s,
             {{u"R"_s, red}, {u"B"_s, big}, {u"K"_s, kA}});
    // B shares only the first property with A, which is what lets the two filters below be told
    // apart.
    db->exec(u"UPDATE KalaId SET K_PropID1 = :R WHERE K_Code = :K"_s, {{u"R"_s, red}, {u"K"_s, kB}});
    // Number 1 is used for two kinds, and the invoices of kOther and kDebtor both contain A. The
    // last invoice is dated 1403/04/01, outside the range that fz sets, so its 9 of A must never
    // show up.
    expense(1, 1, u"1403/02/01"_s, kOther, {{kA, 2}, {kB, 1}});
    expense(1, 2, u"1403/02/02"_s, kOther, {{kA, 3}});
    expense(2, 3, u"1403/02/03"_s, kDebtor, {{kA, 4}, {kC, 5}});
    expense(3, 1, u"1403/04/01"_s, kOther, {{kA, 9}});
    // Adds the same date range to every call. The parameters are taken by value, so the insertions
    // stay local.
    const auto fz = [&](engine::Params p) {
        p.insert(u"AzDate"_s, u"1403/02/01"_s);
        p.insert(u"TaDate"_s, u"1403/02/31"_s);
        return db->selectFunction(u"Rep_FZ"_s, p);
    };
    // Kind 0 stands for all kinds and lists the five lines in range, kinds 1 to 3 split the same
    // lines among them, and 4 matches nothing.
    const struct {
        int kind;
        QStringList lines;
    } kinds[] = {{0, {kA + u" 2"_s, kB + u" 1"_s, kA + u" 3"_s, kA + u" 4"_s, kC + u" 5"_s}},
                 {1, {kA + u" 2"_s, kB + u" 1"_s}},
                 {2, {kA + u" 3"_s}},
                 {3, {kA + u" 4"_s, kC + u" 5"_s}},
                 {4, {}}};
    for (const auto& k : kinds)
        EXPECT_EQ(itemsOf(fz({{u"Fz_Kind"_s, k.kind}})), k.lines) << k.kind;
    // Kind 2 has a single line, so row 0 is fully known: 3 of A at 50 units make the 150 expected
    // as PriceKoll.
    const engine::ResultSet waste = fz({{u"Fz_Kind"_s, 2}});
    EXPECT_EQ(waste.value(0, u"FzKind"_s).toString(), expenseKindName(2));
    EXPECT_EQ(waste.value(0, u"NuFactor"_s).toLongLong(), 1);
    EXPECT_EQ(waste.value(0, u"NuGhabz"_s).toLongLong(), 7001);
    EXPECT_EQ(waste.value(0, u"T_Name"_s).toString(), u"هزينه مصرف"_s);
    EXPECT_EQ(waste.value(0, u"PriceKoll"_s).toLongLong(), 150 * kUnit);
    // Two properties: only A has both.
    EXPECT_EQ(itemsOf(fz({{u"K_Prop1"_s, red}, {u"K_Prop2"_s, big}})),
              (QStringList{kA + u" 2"_s, kA + u" 3"_s, kA + u" 4"_s}));
    // The property alone would match A and B on every invoice. The account then removes the 4 of
    // A, which belongs to kDebtor.
    EXPECT_EQ(itemsOf(fz({{u"K_Prop1"_s, red}, {u"TCode"_s, kOther}})),
              (QStringList{kA + u" 2"_s, kB + u" 1"_s, kA + u" 3"_s}));
    EXPECT_EQ(itemsOf(fz({{u"KCode"_s, kC}})), QStringList{kC + u" 5"_s});
    // The totals per item, the account named only where every line shares it.
    const engine::ResultSet totals = fz({{u"Tot"_s, 1}});
    // For A the total is 2 + 3 + 4 = 9 over three invoices, and 9 times 50 gives the 450 checked
    // next.
    EXPECT_EQ(itemsOf(totals), (QStringList{kA + u" 9"_s, kB + u" 1"_s, kC + u" 5"_s}));
    EXPECT_EQ(totals.value(0, u"PriceKoll"_s).toLongLong(), 450 * kUnit);
    // A was booked on both kOther and kDebtor, so no single name fits and the column is null. B
    // occurs on kOther alone and keeps the name.
    EXPECT_TRUE(totals.value(0, u"T_Name"_s).isNull());
    EXPECT_EQ(totals.value(1, u"T_Name"_s).toString(), u"هزينه مصرف"_s);
    // A total can span several invoices, so it carries no invoice number.
    EXPECT_TRUE(totals.value(0, u"NuFactor"_s).isNull());
    // An outside supplier's goods.
    db->exec(u"INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (77, 'تامین')"_s);
    // The filter takes the row id ExhRID, while the item stores the supplier's ExhCode, 77. The
    // report has to match one to the other.
    const qint64 supplier = db->scalar(u"SELECT ExhRID FROM BoExhibitors WHERE ExhCode = 77"_s).toLongLong();
    db->exec(
        u"UPDATE KalaId SET K_Type = 'EG', K_ProviderKind = 'E', K_ProviderCode = 77 WHERE K_Code = :K"_s,
        {{u"K"_s, kC}});
    EXPECT_EQ(itemsOf(fz({{u"ProKind"_s, u"E"_s}, {u"ExhRID"_s, supplier}})), QStringList{kC + u" 5"_s});
    // Five lines are in range, and the one of C now belongs to the outside supplier, which leaves
    // four.
    EXPECT_EQ(fz({{u"ProKind"_s, u"I"_s}}).rowCount(), 4);
}

TEST_P(DocumentReportsTest, PendingDraftsLeaveTheConvertedOnesOut)
{
    // Five drafts that each differ in what a filter looks at: 1 is pending, 2 is converted, 3 has
    // another type and party, 4 another kind, and 5 is of kind 0. Their quantities of A differ
    // too, so a draft that slips into a result can be recognised by its number.
    draft(1, "1", "0", 11, u"1403/02/01"_s, kCreditor, {{kA, 2}, {kB, 3}});
    draft(2, "1", "0", 12, u"1403/02/02"_s, kCreditor, {{kA, 5}}, u"KH"_s);
    draft(3, "1", "1", 13, u"1403/02/03"_s, kDebtor, {{kA, 7}});
    draft(4, "2", "0", 14, u"1403/02/04"_s, kDebtor, {{kB, 1}, {kA, 4}});
    draft(5, "0", "1", 15, u"1403/02/05"_s, kDebtor, {{kA, 100}});
    const auto drafts = [&](engine::Params p) { return db->selectFunction(u"Rep_Draft"_s, p); };
    const engine::ResultSet purchases = drafts({{u"D_Kind"_s, 1}, {u"D_Type"_s, 0}});
    // Draft 2 has the same kind, type and party as draft 1, so only its conversion keeps the 5 of
    // A out.
    EXPECT_EQ(itemsOf(purchases), (QStringList{kA + u" 2"_s, kB + u" 3"_s}));
    EXPECT_EQ(purchases.value(0, u"NuDraft"_s).toLongLong(), 11);
    EXPECT_EQ(purchases.value(0, u"T_Name"_s).toString(), u"طرف"_s);
    // 2 of A at 20 units less the discount of 5 gives 35, so the discount is taken once per line
    // and not per piece.
    EXPECT_EQ(purchases.value(0, u"PriceKoll"_s).toLongLong(), 35 * kUnit);
    EXPECT_EQ(purchases.value(0, u"Note"_s).toString(), u"شرح 11"_s);
    EXPECT_EQ(itemsOf(drafts({{u"D_Kind"_s, 1}, {u"D_Type"_s, 1}})), QStringList{kA + u" 7"_s});
    // Orders of any type; a kind of no drafts lists nothing.
    EXPECT_EQ(itemsOf(drafts({{u"D_Kind"_s, 2}})), (QStringList{kB + u" 1"_s, kA + u" 4"_s}));
    // Draft 5 does have kind 0 and is not converted, so the empty result comes from the kind and
    // not from a lack of rows.
    EXPECT_EQ(drafts({{u"D_Kind"_s, 0}}).rowCount(), 0);
    // Draft 4 has the same party but is of kind 2, so only draft 3 remains.
    EXPECT_EQ(itemsOf(drafts({{u"D_Kind"_s, 1}, {u"TCode"_s, kDebtor}})), QStringList{kA + u" 7"_s});
    // The date drops draft 1. Draft 2 falls on the bound itself but is converted, which leaves
    // draft 3.
    EXPECT_EQ(itemsOf(drafts({{u"D_Kind"_s, 1}, {u"AzDate"_s, u"1403/02/02"_s}})), QStringList{kA + u" 7"_s});
    // The maker filter works on lines: of draft 1 only the line of B is listed, not the whole
    // draft.
    EXPECT_EQ(itemsOf(drafts({{u"D_Kind"_s, 1}, {u"K_Sazandeh"_s, kOtherMaker}})), QStringList{kB + u" 3"_s});
    // One total per item of the pending proformas, with the company's display code.
    db->exec(u"UPDATE KalaId SET K_CodeUser = 'U-A' WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    const engine::ResultSet totals = drafts({{u"Tot"_s, 1}, {u"D_Kind"_s, 1}, {u"CodeKind"_s, u"UC"_s}});
    // With no type given, drafts 1 and 3 add up to 2 + 7 = 9 of A. The 5 of the converted draft
    // would have made it 14.
    EXPECT_EQ(itemsOf(totals), (QStringList{kA + u" 9"_s, kB + u" 3"_s}));
    EXPECT_EQ(totals.value(0, u"K_UserCode"_s).toString(), u"U-A"_s);
    // As an item's total can cover several drafts, it has no draft number.
    EXPECT_TRUE(totals.value(0, u"NuDraft"_s).isNull());
}

OUTLET_ON_ALL_ENGINES(DocumentReportsTest);

} // namespace
