// The line-adding routine of the line-entry paths on both engines: the line's sub-rows attached in their
// order, and nothing attached when the store refuses the line or its id is beyond the limit.
#include "InvoiceFormsFixture.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/data/TmpInvoiceStore.h"
#include "server/engine/Numbering.h"
#include "server/invoices/InvoiceIds.h"

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Each test starts with a fresh header and a goods catalogue, plants one waiting sub-row per table
// with recordSubRows(), and then calls lineentry::AddTmpBillRecord() on that header. The sub-rows
// carry no line id when planted, so parents() shows exactly which of them a call attached, and to
// which line. The scripted dialogs must exist before the call, since a refusal reports itself
// through a message.
class TmpInvoiceStoreClientTest : public InvoiceFormsFixture
{
protected:
    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        // The braced list is built before the loop starts, so all three set-up calls run even if
        // the first one fails. A failure ends SetUp() here and leaves header at 0.
        for (const auto& failure :
             {testsupport::addGoodsCatalogue(*y->year), testsupport::addWarehouse(*y->year),
              testsupport::addGood(*y->year, u"100"_s, u"کالا"_s)})
            ASSERT_FALSE(failure) << failure.text();
        header = newHeader();
    }
    // One waiting sub-row in each table for the header, warehouse 100 and the item.
    void recordSubRows(const QString& kala)
    {
        using server::invoices::SubRow;
        // Ids are drawn and rows inserted inside one transaction, so the four sub-rows appear
        // together or not at all.
        engine::Transaction t(*y->year);
        const auto id = [&](SubRow k) { return server::invoices::newSubRowId(*y->year, k); };
        const engine::Params p{{u"H"_s, header}, {u"K"_s, kala}};
        // Copies the shared parameters and adds a new id from that table's own sub-row kind, so p
        // stays unchanged for the next insert.
        auto with = [&](SubRow k) {
            engine::Params q = p;
            q.insert(u"Id"_s, id(k));
            return q;
        };
        exec(uR"sql(INSERT INTO Tmp_Model (AutoId, TmpHeader_id, A_Code, K_Code, M_Code, Qty)
            VALUES (:Id, :H, '100', :K, 'M', 1))sql"_s,
             with(SubRow::Model));
        exec(uR"sql(INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, A_Code, K_Code, BatchNo, Qty)
            VALUES (:Id, :H, '100', :K, 'B', 1))sql"_s,
             with(SubRow::Exp));
        exec(uR"sql(INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, A_Code, K_Code, SerialNu)
            VALUES (:Id, :H, '100', :K, 'S'))sql"_s,
             with(SubRow::Serial));
        exec(uR"sql(INSERT INTO TmpGhabzErsal (AutoID, TmpHeader_ID, A_Code, K_Code, K_Qty1)
            VALUES (:Id, :H, '100', :K, 1))sql"_s,
             with(SubRow::Dispatch));
        t.commit();
    }
    // The order is model, expiry, serial, dispatch, and the expected lists rely on it. One value
    // is read per table, which is enough while each holds a single row. An unattached sub-row
    // reads as 0, because a NULL converts to 0.
    QList<qint64> parents()
    {
        QList<qint64> out;
        for (const char* sql :
             {"SELECT TmpDetail_RowId FROM Tmp_Model", "SELECT TmpDetail_RowId FROM Tmp_Exp",
              "SELECT TmpDetail_RowId FROM Tmp_Serial", "SELECT TmpDetail_RowID FROM TmpGhabzErsal"})
            out << scalar(QString::fromLatin1(sql)).toLongLong();
        return out;
    }
    lineentry::TmpBillLine line(const QString& kala = u"10-023-00000001"_s) const
    {
        lineentry::TmpBillLine l;
        l.tmpId = header;
        l.aCode = u"100"_s;
        l.kCode = kala;
        l.qty = 2;
        l.price = rials(100);
        return l;
    }
    qint64 header = 0;
};

TEST_P(TmpInvoiceStoreClientTest, AttachesTheLinesSubRowsAndTheDispatchLoadsOnlyWhenAsked)
{
    recordSubRows(u"10-023-00000001"_s);
    ScriptedDialogs dialogs;
    const lineentry::TmpBillAdded added = lineentry::AddTmpBillRecord(line(), false, u"FFactor"_s);
    ASSERT_TRUE(added.added);
    EXPECT_TRUE(added.attached);
    const qint64 row = qint64(added.rowId);
    // The dispatch argument was false, so the fourth table keeps 0 while the other three take the
    // new line's id.
    EXPECT_EQ(parents(), (QList<qint64>{row, row, row, 0}));
    // Quantity 2 at rials(100) gives 200, which the column holds as 2,000,000, a factor of 10,000.
    EXPECT_EQ(
        scalar(uR"sql(SELECT Sum_Price FROM TmpHFactor WHERE Id = :H)sql"_s, {{u"H"_s, header}}).toLongLong(),
        2'000'000);
    // A second line of the item with the dispatch dialog takes the waiting load.
    const lineentry::TmpBillAdded second = lineentry::AddTmpBillRecord(line(), true, u"FFactor"_s);
    // The first three sub-rows already belong to the first line and must not move to the second
    // one.
    EXPECT_EQ(parents(), (QList<qint64>{row, row, row, qint64(second.rowId)}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(TmpInvoiceStoreClientTest, RefusedOrOverTheLimitAttachesNothingAndSaysSo)
{
    recordSubRows(u"10-023-00000001"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    lineentry::TmpBillAdded added =
        lineentry::AddTmpBillRecord(line(u"99-999-99999999"_s), true, u"FFactor"_s);
    EXPECT_FALSE(added.added);
    EXPECT_EQ(dialogs.shown().back().labels.join(u'\n'), u"Error In Insert Record To Temp Factor"_s);
    {
        // The counter is put at its maximum and committed first, so the next line id drawn is over
        // the limit. The item is valid this time, leaving the limit as the only reason to refuse.
        engine::Transaction t(*y->year);
        engine::setNumber(*y->year, QLatin1String(server::invoices::kLineRowIdCounter),
                          server::invoices::kMaxLineRowId);
        t.commit();
    }
    dialogs.answer(1);
    added = lineentry::AddTmpBillRecord(line(), true, u"FFactor"_s);
    EXPECT_FALSE(added.added);
    EXPECT_FALSE(added.attached);
    EXPECT_EQ(dialogs.shown().back().labels.join(u'\n'),
              u"Record Id Is Greater From Two Milyard. Please Empty TmpDetail"_s);
    // Both calls asked for the dispatch load as well, so even the fourth table must still read 0.
    EXPECT_EQ(parents(), (QList<qint64>{0, 0, 0, 0}));
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpDFactor)sql"_s).toInt(), 0);
}

// A TEST_P body runs only once its suite is instantiated, so without this line neither test would
// run.
OUTLET_ON_FORM_ENGINES(TmpInvoiceStoreClientTest);

} // namespace
