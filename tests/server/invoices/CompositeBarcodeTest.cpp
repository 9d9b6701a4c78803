// The barcode-reader box's composite barcodes (N_TmpBill_Record_BAB;1) on both engines: each refusal from
// a barcode that earns it, and a serial or a batch added with its line in one call.
#include "InvoicesFixture.h"

#include "server/invoices/CompositeBarcode.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;

namespace
{

// Scans composite barcodes, a six-character user code followed by a serial or batch number, into a
// temporary bill and checks the lines, serials and batches they leave. SetUp prepares an item for
// each situation and a fresh header; scan() sends a barcode to that header and the tests then read
// the temporary tables. What one scan adds stays for the next within a test, so the order of the
// scans matters.
class CompositeBarcodeTest : public InvoicesFixture
{
protected:
    void SetUp() override
    {
        // The base class supplies the connection and the items, so it runs first. A fatal
        // assertion inside it only returns from that function, hence the check before going on.
        InvoicesFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A serial item (user code 100000), a batch item (200000), an inactive one (300000).
        db->exec(
            uR"sql(UPDATE KalaId SET K_CodeUser = '100000', Serial_flag = 1, K_PrFo = 50000000 WHERE K_Code = :K)sql"_s,
            {{u"K"_s, kA}});
        db->exec(
            uR"sql(UPDATE KalaId SET K_CodeUser = '200000', Exp_Flag = 1, K_PrFo = 20000000 WHERE K_Code = :K)sql"_s,
            {{u"K"_s, kB}});
        db->exec(uR"sql(UPDATE KalaId SET K_CodeUser = '300000', Active = 0 WHERE K_Code = :K)sql"_s,
                 {{u"K"_s, kC}});
        for (const char* s : {"S1", "S2"})
            db->exec(
                uR"sql(INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES ('100', :K, :S, 1))sql"_s,
                {{u"K"_s, kA}, {u"S"_s, QString::fromLatin1(s)}});
        // S0 has a row but no stock, whereas S9 in the refusals has no row at all. Both must get
        // the same answer.
        db->exec(
            uR"sql(INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES ('100', :K, 'S0', 0))sql"_s,
            {{u"K"_s, kA}});
        db->exec(uR"sql(
            INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Exp_ShDate, Mojodi) VALUES ('100', :K, 'B1', '1405/01/01', 10))sql"_s,
                 {{u"K"_s, kB}});
        header = newHeader();
    }
    // The money parameters go in as zero, so a price found on a line came from the item. A
    // negative h means the test's own header; a default argument cannot name a non-static member,
    // so the swap happens in the body.
    engine::ProcResult scan(const QString& code, double qty = 1, const QString& kind = u"E"_s, qint64 h = -1)
    {
        const QVariant zero = money(0);
        return db->call(u"N_TmpBill_Record_BAB;1"_s, {{u"Tmp_Id"_s, h < 0 ? header : h},
                                                      {u"A_Code"_s, u"100"_s},
                                                      {u"BAB_Kind"_s, kind},
                                                      {u"BAB_Code"_s, code},
                                                      {u"K_Desc"_s, QVariant()},
                                                      {u"K_Qty"_s, qty},
                                                      {u"K_Qty2"_s, 0},
                                                      {u"Price"_s, zero},
                                                      {u"Takhfif"_s, zero},
                                                      {u"K_Profit"_s, zero},
                                                      {u"K_Tax"_s, zero},
                                                      {u"K_Duty"_s, zero},
                                                      {u"Hazineh"_s, zero},
                                                      {u"K_Kind"_s, u"F"_s},
                                                      {u"Id_NIR"_s, 0.0}});
    }
    // Binds :H to the test's own header, so the SQL passed in is written around that placeholder.
    qint64 count(const QString& sql) { return db->scalar(sql, {{u"H"_s, header}}).toLongLong(); }
    qint64 header = 0;
};

TEST_P(CompositeBarcodeTest, EachRefusalFromABarcodeThatEarnsItWritesNothing)
{
    struct Case {
        QString code;
        QString kind;
        bool noHeader;
        int expected;
    };
    // S1 goes in first so that the last case finds it taken. It also leaves the one line and one
    // serial that the refusals must not change.
    ASSERT_EQ(scan(u"100000S1"_s).returnValue, CompositeLineAdded);
    // The first two cases use S2, a serial in stock, so only the unknown header or the kind X can
    // be at fault. 10000 is one character short of a user code. 300000 passes the length check
    // without a suffix, unlike the serial item, and the inactive item is answered as not in the
    // warehouse.
    const std::vector<Case> cases{
        {u"100000S2"_s, u"E"_s, true, CompositeInsertFailed},
        {u"100000S2"_s, u"X"_s, false, CompositeBadSettings},
        {u"10000"_s, u"E"_s, false, CompositeBadLength},
        {u"100000"_s, u"E"_s, false, CompositeBadLength}, // a serial item without its serial
        {u"999999S1"_s, u"E"_s, false, CompositeNoUserCode},
        {u"300000"_s, u"E"_s, false, CompositeNotInWarehouse},
        {u"100000S9"_s, u"E"_s, false, CompositeNoSerial},
        {u"100000S0"_s, u"E"_s, false, CompositeNoSerial}, // sold out
        {u"200000B9"_s, u"E"_s, false, CompositeNoBatch},
        {u"100000S1"_s, u"E"_s, false, CompositeSerialTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + c.kind.toStdString());
        EXPECT_EQ(scan(c.code, 1, c.kind, c.noHeader ? 987654 : -1).returnValue, c.expected);
    }
    // These are the figures of the first scan alone: ten refusals added no line, no serial and no
    // quantity.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :H"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Serial WHERE TmpHeader_id = :H"_s), 1);
    EXPECT_EQ(db->scalar(u"SELECT K_Qty1 FROM TmpDFactor WHERE Id = :H"_s, {{u"H"_s, header}}).toDouble(), 1);
}

TEST_P(CompositeBarcodeTest, SerialsAndBatchesGoUnderOneLineOfTheItem)
{
    const auto first = scan(u"100000S1"_s, 5); // a serial is one piece whatever the box says
    ASSERT_EQ(first.returnValue, CompositeLineAdded);
    // Id_NIR is read as a floating-point number; a double holds whole ids exactly up to 2^53.
    const qint64 row = qint64(first.output(u"Id_NIR"_s).toDouble());
    ASSERT_EQ(scan(u"100000S2"_s).returnValue, CompositeLineAdded);
    ASSERT_EQ(scan(u"200000B1"_s, 2).returnValue, CompositeLineAdded);
    ASSERT_EQ(scan(u"200000B1"_s, 3).returnValue, CompositeLineAdded);

    // Ordering by RowID puts the serial item's line first, as it was added first. Four scans make
    // two lines: 1 + 1 for the serials and 2 + 3 for the batch.
    const auto lines = db->query(
        uR"sql(SELECT RowID, K_Code, K_Qty1, Price, Sum_Price FROM TmpDFactor WHERE Id = :H ORDER BY RowID)sql"_s,
        {{u"H"_s, header}});
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.value(0, u"RowID"_s).toLongLong(), row);
    EXPECT_EQ(lines.value(0, u"K_Qty1"_s).toDouble(), 2);
    EXPECT_EQ(lines.value(0, u"Sum_Price"_s).toLongLong(), 2 * 50000000LL);
    EXPECT_EQ(lines.value(1, u"K_Code"_s).toString(), kB);
    EXPECT_EQ(lines.value(1, u"K_Qty1"_s).toDouble(), 5);
    // 5 / 12 is 0.41667, kept to three decimals.
    EXPECT_EQ(db->scalar(u"SELECT K_Qty2 FROM TmpDFactor WHERE K_Code = :K AND Id = :H"_s,
                         {{u"K"_s, kB}, {u"H"_s, header}})
                  .toDouble(),
              0.417); // 5 in boxes of 12
    // Both serials must hang on the line that the first scan reported.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Tmp_Serial WHERE TmpHeader_id = :H AND TmpDetail_RowId = )sql"_s +
              QString::number(row)),
        2);
    const auto batch =
        db->query(uR"sql(SELECT Qty, Exp_ShDate, TmpDetail_RowId FROM Tmp_Exp WHERE TmpHeader_id = :H)sql"_s,
                  {{u"H"_s, header}});
    // The second scan of B1 raises the quantity on the existing row instead of adding another. The
    // barcode carries no date, so the one here comes from Exp_Inventory.
    ASSERT_EQ(batch.rowCount(), 1);
    EXPECT_EQ(batch.value(0, u"Qty"_s).toDouble(), 5);
    EXPECT_EQ(batch.value(0, u"Exp_ShDate"_s).toString(), u"1405/01/01"_s);
    EXPECT_EQ(batch.value(0, u"TmpDetail_RowId"_s).toLongLong(), lines.value(1, u"RowID"_s).toLongLong());
    // totals() answers in whole units, 20,000 here, while Sum_Price above is the stored figure,
    // 10,000 times larger.
    EXPECT_EQ(totals(header).sumPrice, 2 * 5000 + 5 * 2000);
}

// TEST_P bodies run only for the parameters listed here, so each test runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, CompositeBarcodeTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
