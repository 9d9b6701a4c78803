// Production and conversion documents on both engines: the issue through work in process under both
// inventory methods and both posting modes, the value the products carry, every refusal writing nothing,
// the deletion and its refusals, and two stations numbering at once.
#include "StockFixture.h"

#include "server/accounts/SeedChart.h"
#include "server/stock/ProductionDocuments.h"
#include "server/stock/ProductionFormulas.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace productiontest
{

// The three production headings are created with leave to have children, because item accounts are
// opened beneath them; sums over a heading therefore match by the beginning of the code.
const QString kWipHeading = u"50010030"_s;
const QString kToProductionHeading = u"50010031"_s;
const QString kFromProductionHeading = u"50010032"_s;
const QString kWage = u"60010030"_s;
const QString kOverheadA = u"60010031"_s;
const QString kOverheadB = u"60010032"_s;
// Takes the credit lines of kind A that a user adds to a run. In the formula it also stands as an
// inactive overhead account, which must not be charged.
const QString kCredit = u"20010030"_s;
const QString kInventorySummary = u"50010007"_s; // Acc_Kh_Kolly
const QString kInventoryHeading = u"50010001"_s; // Acc_KH

// Adds to the stock fixture a chart with production accounts, two valued materials, one formula,
// and wrappers for the production procedures. Tests make temporary documents, pass their header
// ids to a procedure and then read notes, stock and voucher lines back with SQL.
class ProductionTest : public StockFixture
{
public:
    void SetUp() override
    {
        StockFixture::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so without this
        // check the code below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The accounts are made through the server's own procedure. The flag says whether an
        // account may have children: true for the three headings, false for the wage, overhead and
        // credit accounts that are posted to directly.
        for (const auto& [code, child] : {std::pair{kWipHeading, true},
                                          {kToProductionHeading, true},
                                          {kFromProductionHeading, true},
                                          {kWage, false},
                                          {kOverheadA, false},
                                          {kOverheadB, false},
                                          {kCredit, false}})
            ASSERT_EQ(db->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                     {u"L_Bestan"_s, 0},
                                                     {u"Can_Child"_s, child},
                                                     {u"ReadOnly"_s, false},
                                                     {u"Acc_Code"_s, code},
                                                     {u"Acc_Name"_s, u"حساب "_s + code},
                                                     {u"Status"_s, QVariant()},
                                                     {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0)
                << code.toStdString();
        // Tells the server which headings to use for work in process, for materials leaving and
        // for products entering; the refusal cases set these to NULL one at a time.
        db->exec(u"UPDATE AutoCode SET Acc_InManuf_Mojodi = :W, Acc_ManuF_H = :H, Acc_ManuF_R = :R"_s,
                 {{u"W"_s, kWipHeading}, {u"H"_s, kToProductionHeading}, {u"R"_s, kFromProductionHeading}});
        // 100 A and 100 B valued by a purchase: A at 1,000, B at 500.
        ASSERT_TRUE(receive(doc({at(kA, 100, 1000), at(kB, 100, 500)})).ok());
    }
    void TearDown() override
    {
        // The hook outlives the test object unless it is cleared, and some of the hooks here throw
        // or refer to a test's local variables.
        setProductionStageHook({});
        StockFixture::TearDown();
    }

    // Sets inventory method and posting mode for the calls that follow, until it is called again.
    // The method lives in the master database and the mode in the year's own Options, hence the
    // two connections.
    void setMethod(QVariant accountingKind, bool summary)
    {
        auto master = inst->connect();
        master->exec(u"DELETE FROM Years"_s);
        master->exec(u"DELETE FROM Co_Options"_s);
        master->exec(u"INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', 'Shop_1403')"_s);
        master->exec(u"INSERT INTO Co_Options (Co_Id, Accountingkind) VALUES (1, :K)"_s,
                     {{u"K"_s, accountingKind}});
        db->exec(u"UPDATE Options SET Collaps = :C"_s, {{u"C"_s, int(summary)}});
    }

    // A formula of C: one batch makes one C; a wage of 600 and an overhead of 300 a batch.
    void formula(bool withAccounts = true)
    {
        // The id 7 is fixed because produce() names it by default. Wage and overhead are stored as
        // whole ten-thousandths, so 600 rials are written as 6,000,000.
        db->exec(uR"sql(INSERT INTO ManfFormula (MFFormula_ID, MFF_MasterCode, MFF_AccHazineh, MFF_Kind,
                        MFF_UnitWage, MFF_UnitOverload) VALUES (7, :K, NULL, 'TO', :W, :O))sql"_s,
                 {{u"K"_s, kC}, {u"W"_s, 600 * 10000}, {u"O"_s, 300 * 10000}});
        // For one C the formula takes 2 A and 1 B, both from warehouse 100; the 4 A and 2 B of
        // production() are therefore two batches.
        for (const auto& [k, rate] : {std::pair{kA, 2.0}, {kB, 1.0}})
            db->exec(
                uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind, SectorACode,
                            MasterRate, MFFormulaID) VALUES (:M, :K, :R, 'TO', '100', 1, 7))sql"_s,
                {{u"M"_s, kC}, {u"K"_s, k}, {u"R"_s, rate}});
        if (!withAccounts)
            return;
        // The wage goes wholly to one account and the overhead half to each of two. The fourth row
        // has a ratio of 100 but is inactive: were it counted, the overhead credited would come to
        // twice the 300 a batch.
        for (const auto& [acc, kind, ratio, active] : {std::tuple{kWage, "W", 100.0, 1},
                                                       {kOverheadA, "O", 50.0, 1},
                                                       {kOverheadB, "O", 50.0, 1},
                                                       {kCredit, "O", 100.0, 0}})
            db->exec(
                uR"sql(INSERT INTO ManfFormulaHazine (ManfFormula_ID, ManfF_HAccCode, ManfF_HDesc,
                            ManfF_HRatio, ManfF_HazinehKind, ManfF_AccCodeIsActive)
                            VALUES (7, :A, 'هزينه', :R, :K, :Act))sql"_s,
                {{u"A"_s, acc}, {u"R"_s, ratio}, {u"K"_s, QString::fromLatin1(kind)}, {u"Act"_s, active}});
    }
    // Hangs on the header of the materials document, not the products one; its amount is added to
    // the value the products carry.
    void creditLine(qint64 materials, double rials)
    {
        db->exec(uR"sql(INSERT INTO TmpManfLinkAcc (ManfR_H_ID, L_TAccCode, L_Price, L_Desc, L_Kind)
                        VALUES (:T, :A, :P, 'بستانکار', 'A'))sql"_s,
                 {{u"T"_s, materials}, {u"A"_s, kCredit}, {u"P"_s, qint64(rials * 10000)}});
    }

    struct Run {
        Doc materials, products;
    };
    // Two C from 4 A and 2 B.
    Run production() { return {doc({at(kA, 4), at(kB, 2)}), doc({at(kC, 2, 1)})}; }
    // A number of 0 lets the server choose the next one, and a formula id of 0 makes a run without
    // formula costs. Tests with several stations pass their own connection, since the fixture's
    // belongs to the test's thread.
    engine::ProcResult produce(const Run& run, qint64 formulaId = 7, qint64 number = 0,
                               const QString& kind = u"TO"_s, engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(u"Sabte_TabdilKala;1"_s, {{u"Sg_NuManf_H"_s, 0},
                                             {u"Sg_NuManf_R"_s, 0},
                                             {u"Sg_NuSanad"_s, 0},
                                             {u"TmpId_Manf_H"_s, run.materials.header},
                                             {u"TmpId_Manf_R"_s, run.products.header},
                                             {u"Sg_Nu_ManF"_s, number},
                                             {u"ManF_ID"_s, formulaId},
                                             {u"Manf_Kind"_s, kind},
                                             {u"Manf_ShDate"_s, u"1403/02/01"_s},
                                             {u"ManF_Desc"_s, u"توليد"_s},
                                             {u"Order_Num"_s, QVariant()},
                                             {u"Order_Client"_s, QVariant()},
                                             {u"Order_FDate"_s, QVariant()},
                                             {u"Order_Note"_s, QVariant()}});
    }
    // A conversion needs no temporary documents from the caller: its parts travel as a table in
    // one parameter, and each part brings its own warehouse.
    engine::ProcResult convert(const QString& kala, double qty,
                               const std::vector<std::tuple<QString, QString, double, double>>& parts,
                               qint64 number = 0, const QString& anbar = u"100"_s,
                               engine::Connection* c = nullptr)
    {
        // Values are placed by position, so each row must follow the order of the column names.
        // Prices become whole ten-thousandths: 166.5 is sent as 1,665,000.
        engine::ResultSet rows;
        rows.columns = QStringList{u"K_Code"_s, u"A_Code"_s, u"K_Qty"_s, u"Price"_s};
        for (const auto& [k, a, q, p] : parts)
            rows.rows << engine::Row{k, a, q, qint64(p * 10000)};
        return (c ? c : db.get())
            ->call(u"Sabte_ConvertUnit;1"_s, {{u"K_Code"_s, kala},
                                              {u"A_Code"_s, anbar},
                                              {u"K_Qty"_s, qty},
                                              {u"Parts"_s, QVariant::fromValue(rows)},
                                              {u"Sg_Nu_ManF"_s, number},
                                              {u"Manf_ShDate"_s, u"1403/02/01"_s},
                                              {u"ManF_Desc"_s, QVariant()},
                                              {u"Order_Note"_s, u"تبديل"_s}});
    }
    int remove(qint64 number)
    {
        return db->call(u"del_TabdilKala;1"_s, {{u"Nu_ManF"_s, number}, {u"CHK_Ctrl"_s, true}}).returnValue;
    }
    void partItems()
    {
        // A box of A holds 2 B or 6 C.
        db->exec(uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind)
                        VALUES (:A, :B, 2, 'SE'), (:A, :C, 6, 'SE'))sql"_s,
                 {{u"A"_s, kA}, {u"B"_s, kB}, {u"C"_s, kC}});
    }

    // Sums and differences of doubles are compared after rounding to the smallest unit stored: 0.1
    // + 0.2 and 0.3 both give 3,000, though as doubles they differ.
    static qint64 tenThousandths(double rials) { return std::llround(rials * 10000); }

    // Rials a sum of the document's voucher articles comes to.
    double rials(const QString& sql, const engine::Params& p = {})
    {
        return double(db->scalar(sql, p).toLongLong()) / 10000.0;
    }
    // The join on a filled NuManF keeps purchases and sales out. It takes in the articles of every
    // production document in the database, so tests that make several compare with a figure read
    // before. Both texts are put in by one arg call, so a % inside the condition is not taken for
    // a place marker.
    double articles(const QString& column, const QString& condition = u"1 = 1"_s)
    {
        return rials(
            uR"sql(SELECT COALESCE(SUM(S.%1), 0) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
                            WHERE L.NuManF IS NOT NULL AND %2)sql"_s.arg(column, condition));
    }
    // Debit less credit of the production articles on accounts whose code begins with `prefix`.
    double netOn(const QString& prefix)
    {
        // Here arg replaces %1 and leaves the last %, so 50010030 gives LIKE '50010030%', which
        // takes in the heading and the item accounts below it. A credit balance comes out
        // negative.
        return articles(u"BEDEH"_s, u"S.Acc_Code LIKE '%1%'"_s.arg(prefix)) -
               articles(u"BESTAN"_s, u"S.Acc_Code LIKE '%1%'"_s.arg(prefix));
    }
    // Type 0 sums the receipts and another value the issues. The table and its link column have to
    // change together, and the kind filter leaves out the purchase made in the set-up.
    double noteValue(int type)
    {
        return rials(uR"sql(SELECT COALESCE(SUM(D.Arzesh), 0) FROM %1 D JOIN H_Ghabz H ON H.Id_Ghabz = D.%2
                            WHERE H.GH_Kind = 10)sql"_s.arg(type == 0 ? u"D_Resid"_s : u"D_Havaleh"_s,
                                                            type == 0 ? u"Id_Resid"_s : u"Id_Havaleh"_s));
    }

    // The editor's copy of a document: the issue and receipt temporary ids.
    std::pair<qint64, qint64> view(qint64 number)
    {
        // A refused view gives a pair of zeros, so callers test the first id before they go on to
        // edit the copy.
        const engine::ProcResult r = db->call(u"Create_View_Tabdil;1"_s, {{u"Nu_ManF"_s, number}});
        if (r.returnValue != 1)
            return {0, 0};
        return {r.output(u"ID_TmpManfH"_s).toLongLong(), r.output(u"ID_TmpManfR"_s).toLongLong()};
    }
    // The voucher is the one the corrected lines shall stand in, which may differ from the present
    // one. Order number 5 goes with each call so that a test can see the order fields being saved.
    int correct(qint64 number, std::pair<qint64, qint64> tmp, qint64 voucher,
                const QVariant& orderClient = QVariant(), const QVariant& orderDate = QVariant())
    {
        return db
            ->call(u"Correction_TabdileKala;1"_s,
                   {{u"Sg_NuSanad"_s, voucher},
                    {u"Manf_Date"_s, QDateTime(QDate(2024, 4, 21), QTime(10, 0))}, // 1403/02/02
                    {u"TmpId_Manf_H"_s, tmp.first},
                    {u"TmpId_Manf_R"_s, tmp.second},
                    {u"Nu_ManF"_s, number},
                    {u"ManF_Desc"_s, u"اصلاح"_s},
                    {u"Order_Num"_s, 5},
                    {u"Order_Client"_s, orderClient},
                    {u"Order_FDate"_s, orderDate},
                    {u"Order_Note"_s, QVariant()}})
            .returnValue;
    }
    // Changes the quantity alone and leaves the line's stored price and sum as the copy had them;
    // it reaches all lines of that item in the document.
    void setTmpQty(qint64 tmp, const QString& kala, double qty)
    {
        db->exec(u"UPDATE TmpDFactor SET K_Qty1 = :Q WHERE Id = :T AND K_Code = :K"_s,
                 {{u"Q"_s, qty}, {u"T"_s, tmp}, {u"K"_s, kala}});
    }
    // Returns the number users see, M_Num, found through the key A_Num that the articles carry. A
    // document without articles gives 0, because the maximum over no rows is null.
    qint64 voucherOf(qint64 number)
    {
        return db
            ->scalar(uR"sql(SELECT MAX(H.M_Num) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                            JOIN LinkNumber L ON L.LinkId = S.Act_Code WHERE L.NuManF = :N)sql"_s,
                     {{u"N"_s, number}})
            .toLongLong();
    }
    // Debit less credit of every production article: 0 when the document's voucher lines balance.
    double productionImbalance() { return articles(u"BEDEH"_s) - articles(u"BESTAN"_s); }
    // The headers figure counts temporary documents. Tests make such documents themselves, so
    // several of them set this field equal before comparing.
    struct Footprint {
        qint64 docs, notes, articles, links, headers;
        double stockA, stockB, stockC;
        bool operator==(const Footprint&) const = default;
    };
    // The docs figure adds up the document, its two sides and its cost lines; the stocks are those
    // of warehouse 100, the default of stock().
    Footprint written()
    {
        return {count(u"SELECT (SELECT COUNT(*) FROM ManFKala) + (SELECT COUNT(*) FROM H_MF_H) + "
                      "(SELECT COUNT(*) FROM H_MF_R) + (SELECT COUNT(*) FROM ManFLinkAcc)"_s),
                count(u"SELECT COUNT(*) FROM H_Ghabz"_s),
                count(u"SELECT COUNT(*) FROM Sanad"_s),
                count(u"SELECT COUNT(*) FROM LinkNumber"_s),
                count(u"SELECT COUNT(*) FROM TmpHFactor"_s),
                stock(kA),
                stock(kB),
                stock(kC)};
    }
};

TEST_P(ProductionTest, PostingThroughWorkInProcessByMethodModeAndKind)
{
    partItems();
    formula();
    const struct {
        const char* what;
        QVariant accountingKind;
        bool summary;
    } methods[] = {{"periodic, line by line", QVariant(), false},
                   {"periodic, summary", QVariant(), true},
                   {"perpetual, line by line", 0, false},
                   {"perpetual, summary", 0, true}};
    for (const auto& m : methods)
        for (const bool conversion : {false, true}) {
            SCOPED_TRACE(std::string(m.what) + (conversion ? ", conversion" : ", production"));
            setMethod(m.accountingKind, m.summary);
            // Earlier runs stay in the tables, so the state is read before each run and the checks
            // below are about differences.
            const double notesBefore = noteValue(0) - noteValue(1), productsBefore = noteValue(0);
            const double wipBefore = netOn(kWipHeading);
            const double wageBefore = netOn(kWage), creditBefore = netOn(kCredit);
            const double materialsBefore = noteValue(1);
            const double sidesBefore = netOn(kToProductionHeading) + netOn(kFromProductionHeading);
            // Under summary posting the stock is carried on one account; line by line it is spread
            // over item accounts, which the heading's code covers as a prefix.
            const QString inventory = m.summary ? kInventorySummary : kInventoryHeading;
            const double inventoryBefore = netOn(inventory);
            double expected = 0;
            if (conversion) {
                // 3 A at 1,000 into 3 B and 9 C (18 sixths either way), priced 500 and 100 by the user:
                // 3,000 split 1,500 : 900.
                const engine::ProcResult r = convert(kA, 3, {{kB, u"100"_s, 3, 500}, {kC, u"101"_s, 9, 100}});
                // The user's prices give only the proportion: 1,500 and 900 make 2,400, so B
                // carries 3,000 x 1,500 / 2,400 = 1,875 and C carries 3,000 x 900 / 2,400 = 1,125.
                // The quantities 3 and 9 in the queries pick out the lines of a conversion, as a
                // production makes 2.
                ASSERT_EQ(r.returnValue, ProductionIssued);
                expected = 3000;
                EXPECT_EQ(
                    rials(u"SELECT Sum_Price FROM D_MF_R WHERE K_Code = :K AND K_Qty1 = 3"_s, {{u"K"_s, kB}}),
                    1875);
                EXPECT_EQ(
                    rials(u"SELECT Sum_Price FROM D_MF_R WHERE K_Code = :K AND K_Qty1 = 9"_s, {{u"K"_s, kC}}),
                    1125);
            } else {
                // The value of the materials is read from the issue notes and not written as a
                // number, since it changes from run to run: the first conversion brings in 3 B at
                // 1,875 / 3 = 625, which moves the average of B away from 500.
                const Run run = production();
                creditLine(run.materials.header, 250);
                const engine::ProcResult r = produce(run);
                ASSERT_EQ(r.returnValue, ProductionIssued);
                EXPECT_GT(r.output(u"Sg_NuSanad"_s).toLongLong(), 0);
                // 4 A and 2 B at their averages; wage 600 and overhead 300 a batch for 2 batches; 250
                // credited.
                expected = noteValue(1) - materialsBefore + 1200 + 600 + 250;
                const qint64 id = db->scalar(u"SELECT Id_ManF FROM ManFKala WHERE Nu_ManF = :N"_s,
                                             {{u"N"_s, r.output(u"Sg_Nu_ManF"_s)}})
                                      .toLongLong();
                EXPECT_EQ(rials(u"SELECT SUM(L_Price) FROM ManFLinkAcc WHERE ManFID = :M AND L_Kind = 'W'"_s,
                                {{u"M"_s, id}}),
                          1200);
                EXPECT_EQ(rials(u"SELECT SUM(L_Price) FROM ManFLinkAcc WHERE ManFID = :M AND L_Kind = 'O'"_s,
                                {{u"M"_s, id}}),
                          600);
                EXPECT_EQ(rials(u"SELECT SUM(L_Price) FROM ManFLinkAcc WHERE ManFID = :M AND L_Kind = 'A'"_s,
                                {{u"M"_s, id}}),
                          250);
                // Wage and credit accounts are credited, so debit less credit falls: by 2 x 600
                // for the wage and by the 250 of the extra line.
                EXPECT_EQ(netOn(kWage) - wageBefore, -1200);
                EXPECT_EQ(netOn(kCredit) - creditBefore, -250);
            }
            // Every voucher balances, work in process nets to 0, the products carry the run's value.
            EXPECT_EQ(tenThousandths(articles(u"BEDEH"_s)), tenThousandths(articles(u"BESTAN"_s)));
            // What the materials and costs bring into work in process has to leave it with the
            // products; a remainder would mean that the two sides of the run were valued
            // differently.
            EXPECT_EQ(tenThousandths(netOn(kWipHeading)), tenThousandths(wipBefore));
            EXPECT_EQ(tenThousandths(noteValue(0) - productsBefore), tenThousandths(expected));
            const double notesMoved = noteValue(0) - noteValue(1) - notesBefore;
            const double sidesMoved =
                netOn(kToProductionHeading) + netOn(kFromProductionHeading) - sidesBefore;
            if (m.accountingKind.isNull()) {
                // In the first run 5,000 of materials leave and 7,050 of product enters, so the
                // two production headings together move by 2,050 while inventory stands still. A
                // conversion moves 3,000 out and 3,000 in, which nets to 0.
                EXPECT_EQ(tenThousandths(sidesMoved), tenThousandths(notesMoved));
                EXPECT_EQ(tenThousandths(netOn(inventory)), tenThousandths(inventoryBefore));
            } else {
                // Perpetual: the inventory the sales credit moves by exactly what the notes moved.
                EXPECT_EQ(tenThousandths(netOn(inventory) - inventoryBefore), tenThousandths(notesMoved));
                // Under perpetual inventory the difference lands on the stock accounts, so the two
                // headings that carry it under the periodic method must show no net movement.
                EXPECT_EQ(tenThousandths(sidesMoved), 0);
            }
            expectConsistent();
        }
}

TEST_P(ProductionTest, ANewCompanyProducesUnderItsSeededHeadings)
{
    // The production headings as a new company's seed chart chose them, under periodic inventory where all
    // three are used.
    const QStringList columns{u"Acc_InManuf_Mojodi"_s, u"Acc_ManuF_H"_s, u"Acc_ManuF_R"_s};
    // Collected by column name, so the size check below proves that the seed chart has a role for
    // each of the three columns and not merely three rows.
    QHash<QString, QString> heading;
    for (const server::accounts::SeedRole& r : server::accounts::seedRoles())
        if (columns.contains(QLatin1String(r.column)))
            heading.insert(QLatin1String(r.column), QString::fromLatin1(r.code));
    ASSERT_EQ(heading.size(), 3);
    // A column name cannot be a bound parameter, so it is put into the text; it comes from the
    // fixed list above.
    for (const QString& c : columns)
        db->exec(u"UPDATE AutoCode SET %1 = :C"_s.arg(c), {{u"C"_s, heading.value(c)}});
    setMethod(QVariant(), false);
    formula();
    ASSERT_EQ(produce(production()).returnValue, ProductionIssued);
    // Each heading took an account of the item it carries; work in process nets to 0, the materials
    // left on one heading and the product entered on the other.
    for (const QString& c : columns)
        EXPECT_GT(db->scalar(u"SELECT COUNT(*) FROM Accounting_Code WHERE P_Code = :H"_s,
                             {{u"H"_s, heading.value(c)}})
                      .toInt(),
                  0)
            << c.toStdString();
    // Debit less credit: materials leave with a credit and make their heading negative, the
    // product enters with a debit and makes its own positive.
    EXPECT_EQ(tenThousandths(netOn(heading.value(u"Acc_InManuf_Mojodi"_s))), 0);
    EXPECT_LT(netOn(heading.value(u"Acc_ManuF_H"_s)), 0);
    EXPECT_GT(netOn(heading.value(u"Acc_ManuF_R"_s)), 0);
    EXPECT_EQ(tenThousandths(articles(u"BEDEH"_s)), tenThousandths(articles(u"BESTAN"_s)));
}

TEST_P(ProductionTest, TheProductEntersAtTheRunsValueWhateverItsPrice)
{
    formula();
    const Run run = production();
    // The temporary line's price says 1; the server values the product itself.
    const engine::ProcResult r = produce(run);
    ASSERT_EQ(r.returnValue, ProductionIssued);
    // The first document numbered by the server in a new year gets 1001.
    EXPECT_EQ(r.output(u"Sg_Nu_ManF"_s).toLongLong(), 1001);
    // 4 A at 1,000 and 2 B at 500 are 5,000; two batches add 1,200 of wage and 600 of overhead;
    // 6,800 over 2 C is 3,400 each, whatever the temporary line said.
    EXPECT_EQ(averageRials(kC), (5000 + 1200 + 600) / 2.0);
    EXPECT_EQ(stock(kA), 96);
    EXPECT_EQ(stock(kB), 98);
    EXPECT_EQ(stock(kC), 2);
    // The notes' numbers are kept with the document, and both temporary headers are gone.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_MF_H H JOIN H_Ghabz G ON G.NuGhabz = H.Nu_Havaleh
                           WHERE G.Type_ghabz = 1 AND G.GH_Kind = 10 AND H.Nu_Havaleh = :N)sql"_s,
                    {{u"N"_s, r.output(u"Sg_NuManf_H"_s)}}),
              1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_MF_R H JOIN H_Ghabz G ON G.NuGhabz = H.Nu_Resid
                           WHERE G.Type_ghabz = 0 AND G.GH_Kind = 10 AND H.Nu_Resid = :N)sql"_s,
                    {{u"N"_s, r.output(u"Sg_NuManf_R"_s)}}),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id IN (:H, :R)"_s,
                    {{u"H"_s, run.materials.header}, {u"R"_s, run.products.header}}),
              0);
    // A value that does not divide: 1,000 over 3 keeps every rial.
    const Run odd{doc({at(kA, 1)}), doc({at(kC, 3)})};
    ASSERT_EQ(produce(odd, 0).returnValue, ProductionIssued);
    EXPECT_EQ(noteValue(0), 6800 + 1000);
    EXPECT_EQ(rials(u"SELECT Sum_Price FROM D_MF_R WHERE K_Qty1 = 3"_s), 1000);
    expectConsistent();
}

// What a production or its correction costs in statements sent to the engine (on a server, round trips)
// does not grow with its lines, its items or its warehouses: the reads go an item list at a time and each
// table's rows in one statement. One material and one product, and six materials of two items in two
// warehouses making the product in both, send the same number; a statement a line shows as the difference.
TEST_P(ProductionTest, StatementsDoNotGrowWithTheLines)
{
    formula();
    // The larger run also draws from warehouse 101, which has no valued stock of the materials
    // after the set-up.
    ASSERT_TRUE(receive(doc({at(kA, 100, 1000, u"101"_s), at(kB, 100, 500, u"101"_s)})).ok());
    // Built afresh at each call, because an issued run uses up its temporary documents.
    const auto small = [&] { return Run{doc({at(kA, 1)}), doc({at(kC, 1, 1)})}; };
    const auto large = [&] {
        return Run{
            doc({at(kA, 1), at(kB, 1), at(kA, 1, 0, u"101"_s), at(kB, 1, 0, u"101"_s), at(kA, 2), at(kB, 2)}),
            doc({at(kC, 1, 1), at(kC, 1, 1, u"101"_s)})};
    };
    // Counts what one call sends on the fixture's connection. Anything else that needs the
    // database, such as making documents or looking up the voucher, has to be done before it, or
    // it would be counted as well.
    const auto sent = [&](const std::function<void()>& call) {
        const quint64 before = db->statementsSent();
        call();
        return db->statementsSent() - before;
    };
    const struct {
        const char* what;
        QVariant accountingKind;
        bool summary;
    } methods[] = {{"periodic, summary", QVariant(), true}, {"perpetual, line by line", 0, false}};
    for (const auto& m : methods) {
        SCOPED_TRACE(m.what);
        setMethod(m.accountingKind, m.summary);
        // A first production under the method makes its item accounts: statements of a first time.
        ASSERT_EQ(produce(large()).returnValue, ProductionIssued);
        qint64 numbers[2] = {0, 0};
        quint64 issues[2] = {0, 0};
        for (const int i : {0, 1}) {
            const Run run = i == 0 ? small() : large();
            issues[i] = sent([&] {
                // The check inside the lambda is an EXPECT: an ASSERT would leave the lambda alone
                // and the measurement would go on regardless.
                const engine::ProcResult r = produce(run);
                EXPECT_EQ(r.returnValue, ProductionIssued);
                numbers[i] = r.output(u"Sg_Nu_ManF"_s).toLongLong();
            });
        }
        EXPECT_EQ(issues[1], issues[0]);
        // Each correction takes a copy of its document and saves it with one more unit of A.
        quint64 corrections[2] = {0, 0};
        for (const int i : {0, 1}) {
            const auto tmp = view(numbers[i]);
            ASSERT_GT(tmp.first, 0);
            // One statement in the test, but it changes each line of A: one line in the small
            // document and three in the large. The correction therefore has more to do in the
            // second, and must still send the same number.
            db->exec(u"UPDATE TmpDFactor SET K_Qty1 = K_Qty1 + 1 WHERE Id = :T AND K_Code = :K"_s,
                     {{u"T"_s, tmp.first}, {u"K"_s, kA}});
            const qint64 voucher = voucherOf(numbers[i]);
            corrections[i] =
                sent([&] { EXPECT_EQ(correct(numbers[i], tmp, voucher), ProdCorrectionApplied); });
        }
        EXPECT_EQ(corrections[1], corrections[0]);
    }
    EXPECT_EQ(productionImbalance(), 0);
    expectConsistent();
}

TEST_P(ProductionTest, ConversionKeepsValueAndCreatesTheStockRow)
{
    partItems();
    // Without its stock row in warehouse 101, the second conversion below can only succeed if the
    // server makes the row.
    db->exec(u"DELETE FROM Inventory WHERE A_Code = '101' AND K_Code = :K"_s, {{u"K"_s, kC}});
    // 999 over 3 A: the parts at 333 and a remainder; the books' 3,000 is what they carry.
    const engine::ProcResult r = convert(kA, 3, {{kB, u"100"_s, 6, 166.5}});
    ASSERT_EQ(r.returnValue, ProductionIssued);
    EXPECT_EQ(rials(u"SELECT SUM(Sum_Price) FROM D_MF_R"_s), 3000);
    // Conversions are kept among the production documents under a kind of their own, and the note
    // typed with the order is saved along.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManFKala WHERE Manf_Kind = 'Tb' AND Order_Note = 'تبديل'"_s), 1);
    ASSERT_EQ(convert(kA, 1, {{kC, u"101"_s, 6, 100}}).returnValue, ProductionIssued);
    EXPECT_EQ(stock(kC, u"101"_s), 6);
    expectConsistent();
}

TEST_P(ProductionTest, RefusalsWriteNothing)
{
    partItems();
    formula();
    setFlags(kC, false, false, false);
    // Each case carries functions and not results, because its run has to happen after its setup;
    // the table itself is built before either.
    const struct {
        const char* what;
        std::function<void()> setup;
        std::function<int()> run;
        int expected;
        bool conversion = false;
    } cases[] = {
        {"more than the stock", [] {},
         [this] {
             // One more than the 100 bought in the set-up.
             return produce({doc({at(kA, 101)}), doc({at(kC, 1)})}).returnValue;
         },
         ProductionGoodsShort},
        {"a material never valued", [] {},
         [this] {
             // Item C has no stock at this point either, so the code shows that a material without
             // a value is reported before a shortage. Formula 0 keeps the formula's checks out of
             // the case.
             return produce({doc({at(kC, 1)}), doc({at(kB, 1)})}, 0).returnValue;
         },
         ProductionMaterialUnvalued},
        {"a model material without its models", [this] { setFlags(kA, true, false, false); },
         [this] { return produce(production()).returnValue; }, ProductionModelMismatch},
        {"a batch material without its batches", [this] { setFlags(kA, false, true, false); },
         [this] { return produce(production()).returnValue; }, ProductionExpiryMismatch},
        {"a serial material without its serials", [this] { setFlags(kA, false, false, true); },
         [this] { return produce(production()).returnValue; }, ProductionSerialMismatch},
        {"no work-in-process heading",
         [this] { db->exec(u"UPDATE AutoCode SET Acc_InManuf_Mojodi = NULL"_s); },
         [this] { return produce(production()).returnValue; }, ProductionNoWipAccount},
        {"no heading for the materials", [this] { db->exec(u"UPDATE AutoCode SET Acc_ManuF_H = NULL"_s); },
         [this] { return produce(production()).returnValue; }, ProductionNoMaterialsAccount},
        {"no heading for the products", [this] { db->exec(u"UPDATE AutoCode SET Acc_ManuF_R = NULL"_s); },
         [this] { return produce(production()).returnValue; }, ProductionNoProductAccount},
        {"a wage without an active account",
         [this] {
             db->exec(
                 u"UPDATE ManfFormulaHazine SET ManfF_AccCodeIsActive = 0 WHERE ManfF_HazinehKind = 'W'"_s);
         },
         [this] { return produce(production()).returnValue; }, ProductionNoCostAccount},
        {"a typed number in use",
         [this] {
             // Inserts a bare document row to occupy number 5000; it stays for the later cases,
             // whose runs leave the numbering to the server.
             db->exec(u"INSERT INTO ManFKala (Nu_ManF, Manf_Kind, Id_ManF) VALUES (5000, 'TO', 5000)"_s);
         },
         [this] { return produce(production(), 7, 5000).returnValue; }, ProductionNumberTaken},
        {"no temporary header", [] {},
         [this] {
             // The materials header is real and the products header is an id for which no document
             // was made, so one missing side is enough to refuse the run.
             return produce({doc({at(kA, 1)}), Doc{987654, {}}}).returnValue;
         },
         ProductionNoTmpHeader},
        {"parts that do not come to the converted units", [] {},
         [this] {
             // One A holds 2 B, so a single B does not account for it.
             return convert(kA, 1, {{kB, u"100"_s, 1, 100}}).returnValue;
         },
         ProductionBadConversion, true},
        {"a part that is not one of the master's", [] {},
         [this] {
             // The relation has a direction: B is a part of A, which does not make A a part of B.
             return convert(kB, 1, {{kA, u"100"_s, 1, 100}}).returnValue;
         },
         ProductionBadConversion, true},
        {"a conversion short of stock", [] {},
         [this] {
             // 202 B are exactly what 101 A hold, so the parts are in order and the stock of 100
             // is left as the reason to refuse.
             return convert(kA, 101, {{kB, u"100"_s, 202, 100}}).returnValue;
         },
         ProductionGoodsShort, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setup is committed before the snapshot, so the refused call meets it as settled data
        // and its rollback cannot take it away.
        engine::Transaction t(*db);
        c.setup();
        t.commit();
        const Footprint before = written();
        // Also when the refusal comes after the materials have left.
        EXPECT_EQ(c.run(), c.expected);
        // A production case makes its temporary documents inside run(), after the first snapshot,
        // so that count is set equal. A conversion is compared with it, which shows that its own
        // temporary documents are gone after a refusal.
        Footprint after = written();
        // The test's own temporary documents stay with it; a conversion makes its own in the call.
        if (!c.conversion)
            after.headers = before.headers;
        EXPECT_EQ(after, before);
        // These settings were committed, so they are put back by hand. The credit account is left
        // out of the last update because formula() makes it inactive from the start.
        for (const QString& k : {kA, kB, kC})
            setFlags(k, false, false, false);
        db->exec(u"UPDATE AutoCode SET Acc_InManuf_Mojodi = :W, Acc_ManuF_H = :H, Acc_ManuF_R = :R"_s,
                 {{u"W"_s, kWipHeading}, {u"H"_s, kToProductionHeading}, {u"R"_s, kFromProductionHeading}});
        db->exec(u"UPDATE ManfFormulaHazine SET ManfF_AccCodeIsActive = 1 WHERE ManfF_HAccCode <> :C"_s,
                 {{u"C"_s, kCredit}});
    }
    // A failure after the materials left and the products entered rolls everything back.
    setProductionStageHook([](ProductionStage s) {
        if (s == ProductionStage::Posted)
            throw std::runtime_error("stopped");
    });
    const Footprint before = written();
    EXPECT_ANY_THROW(produce(production()));
    Footprint after = written();
    after.headers = before.headers;
    EXPECT_EQ(after, before);
    expectConsistent();
}

TEST_P(ProductionTest, DeletionTakesEverythingBackAndIsRefusedOnceTheProductIsSold)
{
    formula();
    // Taken before the first production, so the deletion is held to the state in which no document
    // existed and not merely to one with its lines gone.
    const Footprint before = written();
    const engine::ProcResult first = produce(production());
    ASSERT_EQ(first.returnValue, ProductionIssued);
    const qint64 number = first.output(u"Sg_Nu_ManF"_s).toLongLong();
    ASSERT_EQ(remove(number), ProductionDeleted);
    Footprint after = written();
    after.headers = before.headers;
    EXPECT_EQ(after, before);
    // The document is gone, so the same number cannot be deleted twice.
    EXPECT_EQ(remove(number), ProductionDeleteFailed);

    // Sold since: taking the receipt back would leave the product short.
    const engine::ProcResult second = produce(production());
    ASSERT_EQ(second.returnValue, ProductionIssued);
    // Sells both units of C, so taking the receipt back would leave -2.
    ASSERT_TRUE(issue(doc({at(kC, 2)})).ok());
    const Footprint sold = written();
    EXPECT_EQ(remove(second.output(u"Sg_Nu_ManF"_s).toLongLong()), ProductionDeleteGoodsShort);
    EXPECT_EQ(written(), sold);

    // A finalised voucher keeps its document.
    ASSERT_TRUE(receive(doc({at(kC, 2, 10)})).ok());
    db->exec(u"UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"_s, {{u"M"_s, second.output(u"Sg_NuSanad"_s)}});
    EXPECT_EQ(remove(second.output(u"Sg_Nu_ManF"_s).toLongLong()), ProductionDeleteVoucherLocked);
    expectConsistent();
}

TEST_P(ProductionTest, TwoStationsProducingAtOnceGetDistinctNumbers)
{
    formula();
    // Made on the test's thread and connection; the stations receive them by address, and both
    // outlive the joins below.
    const Run r1 = production(), r2 = production();
    std::atomic<int> issued{0};
    std::string e1, e2;
    QList<qint64> numbers;
    std::mutex m;
    // Exceptions are turned into text, because one that left the thread would end the program. The
    // mutex guards the list, which both stations append to.
    auto station = [&](const Run* run, std::string* error) {
        try {
            auto con = inst->connect(u"Shop_1403"_s);
            const engine::ProcResult r = produce(*run, 7, 0, u"TO"_s, con.get());
            if (r.returnValue == ProductionIssued) {
                ++issued;
                std::lock_guard<std::mutex> g(m);
                numbers << r.output(u"Sg_Nu_ManF"_s).toLongLong();
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    std::thread t1(station, &r1, &e1);
    std::thread t2(station, &r2, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    ASSERT_EQ(issued.load(), 2);
    // Which station finishes first is open, so the numbers are sorted; 1001 and 1002 mean neither
    // a duplicate nor a gap.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<qint64>{1001, 1002}));
    expectConsistent();
}

// Production and conversion lock their products' stock rows with their materials', before the first note:
// were the products' taken only when their note is written, a sale of a product and a material, which
// locks the product's row first (warehouse 100 before 101), would hold it while waiting for the
// material's, and PostgreSQL would end one of the two with a deadlock error. The first run waits, its
// materials issued, until both selling workstations are blocked, so the circle is met whenever it can be.
TEST_P(ProductionTest, ProductionAndSalesOfItsMaterialAndProductAllStand)
{
    formula();
    partItems();
    // Materials go into warehouse 101 and the product C into 100, so that the two kinds of row lie
    // on different sides of the locking order and there is some C to sell from the beginning.
    ASSERT_TRUE(
        receive(doc({at(kA, 100, 1000, u"101"_s), at(kB, 100, 500, u"101"_s), at(kC, 100, 700)})).ok());
    constexpr int kRounds = 3;
    const bool postgres = GetParam() == engine::EngineKind::Postgres;
    // The quantities are what one run takes and makes; the closing checks multiply them by the
    // number of rounds.
    struct Case {
        const char* name;
        QString product;                                   // in warehouse 100, sold with A from 101
        double aUsed, bUsed, made;                         // a run's
        std::function<int(engine::Connection&, int)> make; // one run, on the producing station
    };
    std::vector<std::vector<Run>> runs(1);
    // The documents of the production runs are made ahead, since doc() works on the fixture's
    // connection and the runs take place on another thread.
    for (int i = 0; i < kRounds; ++i)
        runs[0].push_back({doc({at(kA, 4, 0, u"101"_s), at(kB, 2, 0, u"101"_s)}), doc({at(kC, 2, 1)})});
    // One conversion takes 1 A from warehouse 101 and puts 2 B into 100, so the B in 101 stays as
    // it was and bUsed is 0.
    const std::vector<Case> cases = {
        {"production", kC, 4, 2, 2,
         [&](engine::Connection& c, int i) { return produce(runs[0][i], 7, 0, u"TO"_s, &c).returnValue; }},
        {"conversion", kB, 1, 0, 2,
         [&](engine::Connection& c, int) {
             return convert(kA, 1, {{kB, u"100"_s, 2, 400}}, 0, u"101"_s, &c).returnValue;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const double a101 = stock(kA, u"101"_s), b101 = stock(kB, u"101"_s), made100 = stock(k.product);
        const qint64 notesBefore = count(u"SELECT COUNT(*) FROM H_Ghabz"_s);
        // The material and the product listed in opposite orders by the two selling workstations.
        const std::vector<std::vector<Line>> orders = {{at(k.product, 1, 900), at(kA, 1, 1500, u"101"_s)},
                                                       {at(kA, 1, 1500, u"101"_s), at(k.product, 1, 900)}};
        std::vector<std::vector<Doc>> sales(orders.size());
        // Each sale uses up its own temporary document, so three are prepared for each selling
        // workstation.
        for (size_t s = 0; s < orders.size(); ++s)
            for (int i = 0; i < kRounds; ++i)
                sales[s].push_back(doc(orders[s]));

        std::promise<void> start;
        const std::shared_future<void> go = start.get_future().share();
        // Each seller publishes its server process id here; 0 means that it has not connected yet.
        std::vector<std::atomic<qint64>> backends(orders.size());
        std::atomic<bool> released{false}, waited{false};
        // A promise can be fulfilled once and a second attempt throws; both the hook and the end
        // of the producer call this, so the exchange lets the first of them through.
        const auto release = [&] {
            if (!released.exchange(true))
                start.set_value();
        };
        // The producer's own connection reads who waits (a connection belongs to the thread that opened it).
        decltype(inst->connect()) watcher;
        // Runs on the producer's thread in the middle of its transaction, with the materials
        // issued. After the first time it returns at once, so the remaining runs go at full speed
        // against the sales.
        setProductionStageHook([&](ProductionStage stage) {
            if (stage != ProductionStage::MaterialsIssued || released.load())
                return;
            waited = true;
            release();
            if (!postgres)
                return; // one writer at a time: the sales wait for the whole call
            watcher = inst->connect(u"Shop_1403"_s);
            // One limit for both sellers together: if a seller does not come to wait for a lock,
            // the run goes on after ten seconds and the test does not hang.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Asks the server whether the seller's process is waiting for a lock. The process id
            // is read anew on each pass because the seller may connect later than the producer
            // gets here.
            for (size_t s = 0; s < backends.size(); ++s)
                while (
                    std::chrono::steady_clock::now() < until &&
                    (backends[s].load() == 0 || watcher->scalar(uR"sql(SELECT COUNT(*) FROM pg_stat_activity
                                                WHERE pid = :P AND wait_event_type = 'Lock')sql"_s,
                                                                {{u"P"_s, backends[s].load()}})
                                                        .toLongLong() == 0))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });

        std::vector<std::string> errors(orders.size() + 1);
        auto seller = [&](size_t s) {
            try {
                auto c = inst->connect(u"Shop_1403"_s);
                // Published before the seller waits for the start, so the hook can find it as soon
                // as the sale blocks.
                if (postgres)
                    backends[s] = c->scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
                go.wait();
                for (const Doc& d : sales[s]) {
                    server::stock::NoteRequest r;
                    r.type = server::stock::NoteType::Issue;
                    r.ghKind = server::stock::GhSale;
                    r.tmpId = d.header;
                    r.date = u"1403/02/01"_s;
                    r.lastPrice = server::stock::LastPrice::Sale;
                    // A refused sale is thrown and ends up in the error text, so it fails the test
                    // as plainly as a deadlock reported by the engine.
                    if (!write(r, c.get()).ok())
                        throw std::runtime_error("refused");
                }
            } catch (const std::exception& e) {
                errors[s] = e.what();
            }
        };
        auto producer = [&] {
            try {
                auto c = inst->connect(u"Shop_1403"_s);
                for (int i = 0; i < kRounds; ++i)
                    if (const int code = k.make(*c, i); code != ProductionIssued)
                        throw std::runtime_error("refused " + std::to_string(code));
            } catch (const std::exception& e) {
                errors.back() = e.what();
            }
            // Closed on the thread that opened it, before that thread ends.
            watcher.reset();
            release(); // the sellers never wait for a run that did not come
        };
        std::vector<std::thread> threads;
        for (size_t s = 0; s < orders.size(); ++s)
            threads.emplace_back(seller, s);
        threads.emplace_back(producer);
        for (std::thread& t : threads)
            t.join();
        // The hook refers to local variables of this loop round, so it must be gone before they
        // are.
        setProductionStageHook({});
        for (size_t s = 0; s < errors.size(); ++s)
            EXPECT_EQ(errors[s], "") << "workstation " << s;
        // Guards against an empty success: had the stage not been reached, the sellers and the
        // producer might not have met at all.
        EXPECT_TRUE(waited.load());

        // Two notes a run and one a sale, numbered without a gap.
        const double sold = double(orders.size()) * kRounds;
        // Two sellers with three sales each are 6 notes, and three runs with an issue and a
        // receipt are 6 more, so 12 are added.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz"_s), notesBefore + qint64(2 * kRounds + sold));
        // As many distinct numbers as the span from lowest to highest means that there is no hole
        // in the sequence.
        EXPECT_EQ(count(u"SELECT COUNT(DISTINCT NuGhabz) FROM H_Ghabz WHERE NuGhabz > 0"_s),
                  count(u"SELECT MAX(NuGhabz) - MIN(NuGhabz) + 1 FROM H_Ghabz WHERE NuGhabz > 0"_s));
        // In the production case A loses 3 x 4 to the runs and 6 to the sales, 18 in all, while C
        // gains 3 x 2 and sells 6 and so ends where it began.
        EXPECT_DOUBLE_EQ(stock(kA, u"101"_s), a101 - k.aUsed * kRounds - sold);
        EXPECT_DOUBLE_EQ(stock(kB, u"101"_s), b101 - k.bUsed * kRounds);
        EXPECT_DOUBLE_EQ(stock(k.product), made100 + k.made * kRounds - sold);
        expectConsistent();
    }
}

TEST_P(ProductionTest, TheItemCardsNameTheProductionDocument)
{
    formula();
    const engine::ProcResult r = produce(production());
    ASSERT_EQ(r.returnValue, ProductionIssued);
    const qint64 number = r.output(u"Sg_Nu_ManF"_s).toLongLong();
    // The material's card shows the document on its issue, the product's on its receipt; the purchase
    // before it names none.
    for (const auto& [kala, column, other] :
         {std::tuple{kA, "NuManF_H", "NuManF_R"}, std::tuple{kC, "NuManF_R", "NuManF_H"}}) {
        SCOPED_TRACE(kala.toStdString());
        // The span from the first to the last month takes in the purchase of the set-up as well as
        // the run, so the card of A has both kinds of row.
        const engine::ResultSet rows = db->selectFunction(
            u"Kardex_Kala"_s,
            {{u"KCode"_s, kala}, {u"AzDate"_s, u"1403/01/01"_s}, {u"TaDate"_s, u"1403/12/29"_s}});
        int production = 0;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const bool fromProduction = rows.value(i, u"GH_Kind"_s).toInt() == GhProduction;
            production += fromProduction;
            // A row that does not come from production reads 0 here, and the column for the other
            // side must be empty on each row, production or not.
            EXPECT_EQ(rows.value(i, QLatin1String(column)).toLongLong(), fromProduction ? number : 0);
            EXPECT_EQ(rows.value(i, QLatin1String(other)).toLongLong(), 0);
        }
        EXPECT_EQ(production, 1);
    }
}

TEST_P(ProductionTest, ViewCopiesTheDocumentWithItsValuesAndCostLines)
{
    formula();
    const Run run = production();
    creditLine(run.materials.header, 250);
    const engine::ProcResult r = produce(run);
    ASSERT_EQ(r.returnValue, ProductionIssued);
    const qint64 number = r.output(u"Sg_Nu_ManF"_s).toLongLong();
    // A number without a document makes no copy.
    EXPECT_EQ(view(99999), std::make_pair(qint64(0), qint64(0)));
    const auto [h, p] = view(number);
    ASSERT_GT(h, 0);
    ASSERT_GT(p, 0);
    // 4 A at 1,000 and 2 B at 500; the product at the run's 5,000 + 1,200 + 600 + 250.
    EXPECT_EQ(rials(u"SELECT SUM(Sum_Price) FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, h}}), 5000);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = %1"_s.arg(h)), 2);
    EXPECT_EQ(rials(u"SELECT SUM(Sum_Price) FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, p}}), 7050);
    EXPECT_EQ(db->scalar(u"SELECT K_Qty1 FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, p}}).toDouble(), 2);
    // 1,200 of wage, 600 of overhead and the 250 typed by the user: the copy holds the amounts of
    // the document, not the rates of the formula.
    EXPECT_EQ(rials(u"SELECT SUM(L_Price) FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T"_s, {{u"T"_s, h}}), 2050);
    // The 600 of overhead stand as one line for each of the two active accounts; the inactive one
    // has no line.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpManfLinkAcc WHERE ManfR_H_ID = %1 AND L_Kind = 'O'"_s.arg(h)),
              2);
}

TEST_P(ProductionTest, CorrectionRevaluesTheProductAndMovesOnlyTheDifference)
{
    formula();
    const engine::ProcResult r = produce(production());
    ASSERT_EQ(r.returnValue, ProductionIssued);
    const qint64 number = r.output(u"Sg_Nu_ManF"_s).toLongLong();
    const qint64 voucher = voucherOf(number);
    // A correction replaces its notes, so the number of notes must come out as it is now.
    const qint64 notesBefore = count(u"SELECT COUNT(*) FROM H_Ghabz"_s);
    const auto tmp = view(number);
    ASSERT_GT(tmp.first, 0);
    // Three C from 6 A and 3 B; the formula's costs rescaled by the editor, an overhead line by hand. The
    // product line's price the editor sends is an estimate: the server values the run itself.
    setTmpQty(tmp.first, kA, 6);
    setTmpQty(tmp.first, kB, 3);
    setTmpQty(tmp.second, kC, 3);
    db->exec(u"UPDATE TmpDFactor SET Price = 1 WHERE Id = :T"_s, {{u"T"_s, tmp.second}});
    // Multiplied before it is divided, so whole-number arithmetic does not cut 3 / 2 down to 1:
    // 1,200 becomes 1,800 and 600 becomes 900.
    db->exec(u"UPDATE TmpManfLinkAcc SET L_Price = L_Price * 3 / 2 WHERE ManfR_H_ID = :T"_s,
             {{u"T"_s, tmp.first}});
    // The 1,000,000 are ten-thousandths, that is, 100 rials.
    db->exec(uR"sql(INSERT INTO TmpManfLinkAcc (ManfR_H_ID, L_TAccCode, L_Price, L_Desc, L_Kind)
                    VALUES (:T, :A, 1000000, 'دستي', 'O'))sql"_s,
             {{u"T"_s, tmp.first}, {u"A"_s, kOverheadB}});
    ASSERT_EQ(correct(number, tmp, voucher), ProdCorrectionApplied);

    // The correction is measured from the original 100: 6 A are gone in total, not the first 4 and
    // then another 6.
    EXPECT_EQ(stock(kA), 94);
    EXPECT_EQ(stock(kB), 97);
    EXPECT_EQ(stock(kC), 3);
    // 6,000 + 1,500 of materials, 1,800 + 900 of formula costs, 100 by hand.
    EXPECT_EQ(rials(u"SELECT SUM(Sum_Price) FROM D_MF_R"_s), 10300);
    EXPECT_EQ(rials(u"SELECT SumKalaPrice FROM H_MF_H"_s), 7500);
    EXPECT_EQ(rials(u"SELECT SUM(L_Price) FROM ManFLinkAcc"_s), 2800);
    EXPECT_EQ(noteValue(0), 10300);
    EXPECT_EQ(noteValue(1), 7500);
    // 10,300 over 3 does not come out even, so this comparison allows for the rounding of the
    // average.
    EXPECT_NEAR(averageRials(kC), 10300.0 / 3, 0.0001);
    // One document, its notes replaced under their numbers, its lines in its voucher and balanced.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManFKala"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz"_s), notesBefore);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id IN (%1, %2)"_s.arg(tmp.first).arg(tmp.second)),
              0);
    EXPECT_EQ(voucherOf(number), voucher);
    EXPECT_EQ(productionImbalance(), 0);
    EXPECT_EQ(netOn(kWipHeading), 0);
    // The value is debited twice on its way, once into work in process and once with the product,
    // hence 10,300 two times.
    EXPECT_EQ(articles(u"BEDEH"_s), 10300 + 10300);
    EXPECT_EQ(db->scalar(u"SELECT Order_Num FROM ManFKala"_s).toLongLong(), 5);
    EXPECT_EQ(db->scalar(u"SELECT ManF_Desc FROM ManFKala"_s).toString(), u"اصلاح"_s);
    expectConsistent();

    // Into a chosen voucher: the lines move there and the old voucher keeps none of them.
    db->exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_FDate) VALUES (900, 900, '1403/02/01'))sql"_s);
    // The first correction used up its copy, so a second one starts from a new view, here left
    // unedited.
    const auto again = view(number);
    ASSERT_EQ(correct(number, again, 900), ProdCorrectionApplied);
    EXPECT_EQ(voucherOf(number), 900);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                           WHERE H.M_Num = %1)sql"_s.arg(voucher)),
              0);
    EXPECT_EQ(productionImbalance(), 0);
    // Moving the lines to another voucher revalues nothing.
    EXPECT_EQ(rials(u"SELECT SUM(Sum_Price) FROM D_MF_R"_s), 10300);
    expectConsistent();
}

TEST_P(ProductionTest, CorrectionRefusalsLeaveEverythingAsItWas)
{
    formula();
    const bool serialProduct = false;
    // Both rounds run on the same database, the plain product first. Its cases leave A used up and
    // the voucher finalised, which the second round has to clear away.
    for (const bool serial : {serialProduct, true}) {
        SCOPED_TRACE(serial ? "a serial product" : "a plain product");
        if (serial) {
            // A fresh start: the voucher open again, the material bought again.
            db->exec(u"UPDATE HeadS SET Fiexd = 0"_s);
            // After the plain round no A is left: 4 went into the run and 96 were issued, out of
            // 100.
            ASSERT_TRUE(receive(doc({at(kA, 100, 1000)})).ok());
            setFlags(kC, false, false, true);
        }
        const Run run = production();
        if (serial)
            addSerials(run.products, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s});
        const engine::ProcResult r = produce(run);
        ASSERT_EQ(r.returnValue, ProductionIssued);
        const qint64 number = r.output(u"Sg_Nu_ManF"_s).toLongLong();
        const qint64 voucher = voucherOf(number);
        // The two functions keep apart what happened in the books after the document and what the
        // editor typed, because the copy is taken between them.
        struct Case {
            const char* what;
            std::function<void()> since;                         // what happened after the document
            std::function<void(std::pair<qint64, qint64>)> edit; // what the editor changed
            int expected;
        };
        std::vector<Case> cases;
        if (serial)
            cases = {
                {"a serial of the product sold since",
                 [this] {
                     // Serial S1 of the finished run is sold, so it is no longer there to be taken
                     // back.
                     const Doc d = doc({at(kC, 1)});
                     addSerials(d, 0, u"100"_s, kC, {u"S1"_s});
                     ASSERT_TRUE(issue(d).ok());
                 },
                 [this](auto t) {
                     // Replaces S1 by S3 while the quantity stays 2: the goods still add up, and
                     // the missing serial is the one thing that stands in the way.
                     db->exec(
                         u"UPDATE Tmp_Serial SET SerialNu = 'S3' WHERE TmpHeader_id = :T AND SerialNu = 'S1'"_s,
                         {{u"T"_s, t.second}});
                 },
                 ProdCorrectionSerialShort}};
        else
            cases = {
                {"the material used elsewhere since",
                 [this] {
                     // Uses the 96 A that remain after the run, so raising its share from 4 to 6
                     // asks for 2 that are not there.
                     const Doc d = doc({at(kA, 96)});
                     ASSERT_TRUE(issue(d).ok());
                 },
                 [this](auto t) { setTmpQty(t.first, kA, 6); }, ProdCorrectionMaterialsShort},
                {"the product sold since",
                 [this] {
                     // With both C sold, correcting the run from 2 to 1 would leave the stock at
                     // -1.
                     const Doc d = doc({at(kC, 2)});
                     ASSERT_TRUE(issue(d).ok());
                 },
                 [this](auto t) { setTmpQty(t.second, kC, 1); }, ProdCorrectionProductShort},
                {"a line without quantity", [] {}, [this](auto t) { setTmpQty(t.first, kB, 0); },
                 ProdCorrectionNoQuantity},
                {"a finalised voucher",
                 [this, voucher] {
                     db->exec(u"UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"_s, {{u"M"_s, voucher}});
                 },
                 [](auto) {}, ProdCorrectionVoucherFinal},
            };
        // The cases build on one another: what one of them sold or issued stays so for the next,
        // and each takes a fresh copy of the same document.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            c.since();
            const auto tmp = view(number);
            ASSERT_GT(tmp.first, 0);
            c.edit(tmp);
            // Taken after the copy is made and edited, so the temporary headers count as well: a
            // refused correction leaves the editor's copy where it is.
            const Footprint before = written();
            const double value = rials(u"SELECT SUM(Sum_Price) FROM D_MF_R"_s);
            const double debits = articles(u"BEDEH"_s);
            EXPECT_EQ(correct(number, tmp, voucher), c.expected);
            EXPECT_EQ(written(), before);
            EXPECT_EQ(rials(u"SELECT SUM(Sum_Price) FROM D_MF_R"_s), value);
            EXPECT_EQ(articles(u"BEDEH"_s), debits);
            EXPECT_EQ(voucherOf(number), voucher);
            expectConsistent();
        }
    }
}

TEST_P(ProductionTest, CorrectionRefusesUnknownNumbersABadOrderAndDatesOutsideTheYear)
{
    formula();
    const engine::ProcResult r = produce(production());
    ASSERT_EQ(r.returnValue, ProductionIssued);
    const qint64 number = r.output(u"Sg_Nu_ManF"_s).toLongLong();
    const qint64 voucher = voucherOf(number);
    // One copy serves all the attempts. The refusals must leave it usable, since the correction
    // that succeeds at the end still works from it.
    const auto tmp = view(number);
    EXPECT_EQ(correct(4242, tmp, voucher), ProdCorrectionNoDocument);
    EXPECT_EQ(correct(number, tmp, voucher, u"99999999"_s), ProdCorrectionBadOrder);
    EXPECT_EQ(correct(number, tmp, voucher, QVariant(), u"1403/13/40"_s), ProdCorrectionBadDate);
    // The issue's copy is given for both sides, and a header of the wrong side is treated like a
    // missing one.
    EXPECT_EQ(correct(number, {tmp.first, tmp.first}, voucher), ProdCorrectionNoTmpHeader);

    // The same two order fields with values that hold: an account that exists and a date within
    // 1403.
    ASSERT_EQ(correct(number, tmp, voucher, kCredit, u"1403/02/05"_s), ProdCorrectionApplied);
    EXPECT_EQ(db->scalar(u"SELECT Order_Client FROM ManFKala WHERE Nu_ManF = :N"_s, {{u"N"_s, number}})
                  .toString()
                  .trimmed(),
              kCredit);
}

TEST_P(ProductionTest, AConversionIsCorrectedWhileItsPartsComeToTheConvertedItem)
{
    partItems(); // a box of A holds 2 B or 6 C
    const struct {
        const char* what;
        double boxes, parts; // the converted A and the B received, as corrected
        int expected;
    } cases[] = {
        {"as it stands", 1, 2, ProdCorrectionApplied},
        {"two boxes into four", 2, 4, ProdCorrectionApplied},
        {"two boxes into two", 2, 2, ProdCorrectionBadConversion},
        {"one box into three", 1, 3, ProdCorrectionBadConversion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::ProcResult r = convert(kA, 1, {{kB, u"100"_s, 2, 500}});
        ASSERT_EQ(r.returnValue, ProductionIssued);
        const qint64 number = r.output(u"Sg_Nu_ManF"_s).toLongLong();
        const auto tmp = view(number);
        ASSERT_GT(tmp.first, 0);
        setTmpQty(tmp.first, kA, c.boxes);
        setTmpQty(tmp.second, kB, c.parts);
        // Read after the original conversion, so the changes expected below are differences from 1
        // box and 2 B: for two boxes into four, one A less and two B more.
        const double a = stock(kA), b = stock(kB);
        const Footprint before = written();
        EXPECT_EQ(correct(number, tmp, 0), c.expected);
        if (c.expected == ProdCorrectionApplied) {
            EXPECT_EQ(stock(kA), a - (c.boxes - 1));
            EXPECT_EQ(stock(kB), b + (c.parts - 2));
            EXPECT_EQ(db->scalar(u"SELECT Manf_Kind FROM ManFKala WHERE Nu_ManF = :N"_s, {{u"N"_s, number}})
                          .toString()
                          .trimmed(),
                      u"Tb"_s);
            EXPECT_EQ(productionImbalance(), 0);
        } else {
            EXPECT_EQ(written(), before);
        }
        expectConsistent();
    }
    // A document other than a conversion that names no formula has nothing to be corrected by.
    formula();
    const engine::ProcResult p = produce(production());
    ASSERT_EQ(p.returnValue, ProductionIssued);
    const qint64 produced = p.output(u"Sg_Nu_ManF"_s).toLongLong();
    // Cuts the document off from its formula while the document itself stays in place.
    db->exec(u"UPDATE ManFKala SET Formula_ID = NULL WHERE Nu_ManF = :N"_s, {{u"N"_s, produced}});
    // Taken before view() makes its copy in the call below, so only the documents and the articles
    // are compared afterwards, not the temporary headers.
    const Footprint before = written();
    EXPECT_EQ(correct(produced, view(produced), voucherOf(produced)), ProdCorrectionNoFormula);
    // The editor's copy is the only thing the refused call leaves.
    EXPECT_EQ(written().docs, before.docs);
    EXPECT_EQ(written().articles, before.articles);
}

TEST_P(ProductionTest, AFormulaIsSavedWholeOneAProductAndKeptWhileADocumentNamesIt)
{
    // Sends materials and costs as two tables in one call, so the formula is saved or refused as a
    // whole. Row values follow the order of the column names, and each cost is sent as active.
    const auto save = [this](const QString& product, double batch,
                             const std::vector<std::tuple<QString, QString, double>>& materials,
                             const std::vector<std::tuple<QString, double, QString>>& costs) {
        engine::ResultSet m;
        m.columns = QStringList{u"K_Code"_s, u"A_Code"_s, u"SectorRate"_s};
        for (const auto& [k, a, r] : materials)
            m.rows << engine::Row{k, a, r};
        engine::ResultSet c;
        c.columns = QStringList{u"Acc_Code"_s, u"Desc"_s, u"Ratio"_s, u"Kind"_s, u"Active"_s};
        for (const auto& [acc, ratio, kind] : costs)
            c.rows << engine::Row{acc, u"هزينه"_s, ratio, kind, true};
        return db->call(u"Save_ManfFormula;1"_s, {{u"K_Code"_s, product},
                                                  {u"MasterRate"_s, batch},
                                                  {u"UnitWage"_s, qint64(600 * 10000)},
                                                  {u"UnitOverload"_s, qint64(300 * 10000)},
                                                  {u"AccHazineh"_s, QVariant()},
                                                  {u"Materials"_s, QVariant::fromValue(m)},
                                                  {u"Costs"_s, QVariant::fromValue(c)}});
    };
    const engine::ProcResult first = save(kC, 1, {{kA, u"100"_s, 2}, {kB, u"100"_s, 1}},
                                          {{kWage, 100, u"W"_s}, {kOverheadA, 100, u"O"_s}});
    ASSERT_EQ(first.returnValue, FormulaSaved);
    const qint64 id = first.output(u"MFFormula_ID"_s).toLongLong();
    // Saved again: the same formula, its rows replaced.
    const engine::ProcResult second =
        save(kC, 2, {{kA, u"100"_s, 3}}, {{kWage, 100, u"W"_s}, {kOverheadB, 100, u"O"_s}});
    // Saving for a product that has a formula keeps its id, so documents that name the formula
    // still find it.
    ASSERT_EQ(second.returnValue, FormulaSaved);
    EXPECT_EQ(second.output(u"MFFormula_ID"_s).toLongLong(), id);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManfFormula"_s), 1);
    // One row with the new batch of 2 shows that both material rows of the first saving are gone.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaSector WHERE ChangeKind = 'TO' AND MasterRate = 2"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManfFormulaHazine WHERE ManfF_HAccCode = '%1'"_s.arg(kOverheadA)),
              0);

    const qint64 sectors = count(u"SELECT COUNT(*) FROM KalaSector"_s);
    // The calls are made while this table is being built, one after another; the loop only
    // compares their codes. That is why the sector count is taken before the table and checked
    // after the loop.
    const struct {
        const char* what;
        engine::ProcResult result;
        int expected;
    } refusals[] = {
        {"no such product", save(u"NOSUCH"_s, 1, {{kA, u"100"_s, 1}}, {}), FormulaNoProduct},
        {"no batch", save(kC, 0, {{kA, u"100"_s, 1}}, {}), FormulaBadBatch},
        {"no material rows", save(kC, 1, {}, {}), FormulaNoMaterials},
        {"the product as its material", save(kC, 1, {{kC, u"100"_s, 1}}, {}), FormulaBadMaterial},
        {"a material twice", save(kC, 1, {{kA, u"100"_s, 1}, {kA, u"100"_s, 2}}, {}), FormulaBadMaterial},
        {"an unknown warehouse", save(kC, 1, {{kA, u"999"_s, 1}}, {}), FormulaBadMaterial},
        {"a cost of another kind", save(kC, 1, {{kA, u"100"_s, 1}}, {{kWage, 100, u"X"_s}}), FormulaBadCost},
        {"an unknown cost account", save(kC, 1, {{kA, u"100"_s, 1}}, {{u"99999999"_s, 100, u"W"_s}}),
         FormulaBadCost},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.result.returnValue, r.expected);
    }
    // A save replaces the old rows, so a refusal that came after their removal would show here;
    // the query below it checks that the rate of 3 from the last good save still stands.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaSector"_s), sectors);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaSector WHERE ChangeKind = 'TO' AND SectorRate = 3"_s), 1);

    const Run run{doc({at(kA, 6)}), doc({at(kC, 2, 1)})};
    const engine::ProcResult made = produce(run, id);
    ASSERT_EQ(made.returnValue, ProductionIssued);
    // A document that names the formula holds it, and deleting that document releases it, as the
    // next calls show.
    EXPECT_EQ(db->call(u"Del_ManfFormula;1"_s, {{u"MFFormula_ID"_s, id}}).returnValue, FormulaDeleteInUse);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManfFormula"_s), 1);
    EXPECT_EQ(remove(made.output(u"Sg_Nu_ManF"_s).toLongLong()), ProductionDeleted);
    EXPECT_EQ(db->call(u"Del_ManfFormula;1"_s, {{u"MFFormula_ID"_s, id}}).returnValue, FormulaDeleted);
    // The three counts are added, so 0 means that the formula, its cost accounts and its material
    // rows have gone together.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManfFormula"_s) +
                  count(u"SELECT COUNT(*) FROM ManfFormulaHazine"_s) +
                  count(u"SELECT COUNT(*) FROM KalaSector WHERE ChangeKind = 'TO'"_s),
              0);
}

TEST_P(ProductionTest, TemporaryCostLinesAreCheckedAndCountInTheDocumentsCost)
{
    const Doc d = doc({at(kA, 2, 1000)});
    // The line hangs on the document's header, and the amount is already in ten-thousandths when
    // it is passed.
    const auto add = [&](const QVariant& kind, qint64 price) {
        return db
            ->call(u"N_TmpManf_LinkAcc;1"_s, {{u"TmpManfR_Id"_s, d.header},
                                              {u"L_TAccCode"_s, kWage},
                                              {u"L_Price"_s, price},
                                              {u"L_Desc"_s, u"دستمزد"_s},
                                              {u"L_Kind"_s, kind}})
            .returnValue;
    };
    EXPECT_EQ(add(u"W"_s, 500 * 10000), TmpCostLineDone);
    EXPECT_EQ(add(u"X"_s, 500 * 10000), TmpCostLineRefused);
    EXPECT_EQ(add(u"O"_s, -1), TmpCostLineRefused);
    // 2 A at 1,000 and a wage line of 500 make 2,500 rials, or 25,000,000; the two refused lines
    // have added nothing.
    EXPECT_EQ(productionTmpTotal(*db, d.header), (2000 + 500) * 10000);
    // Here count() serves to read one whole number: the id of the newest cost line, which is the
    // one accepted above.
    const qint64 row = count(u"SELECT MAX(RowID) FROM TmpManfLinkAcc"_s);
    EXPECT_EQ(db->call(u"Up_TmpManf_LinkAcc;1"_s,
                       {{u"RowID"_s, row}, {u"L_Price"_s, qint64(700 * 10000)}, {u"L_Desc"_s, u"د"_s}})
                  .returnValue,
              TmpCostLineDone);
    EXPECT_EQ(productionTmpTotal(*db, d.header), (2000 + 700) * 10000);
    EXPECT_EQ(db->call(u"Del_TmpManf_LinkAcc;1"_s, {{u"RowID"_s, row}}).returnValue, TmpCostLineDone);
    // A line that is gone is refused and not passed over in silence, so a caller working from an
    // old list notices.
    EXPECT_EQ(db->call(u"Del_TmpManf_LinkAcc;1"_s, {{u"RowID"_s, row}}).returnValue, TmpCostLineRefused);
    EXPECT_EQ(productionTmpTotal(*db, d.header), 2000 * 10000);
}

OUTLET_ON_ALL_ENGINES(ProductionTest);

} // namespace productiontest
