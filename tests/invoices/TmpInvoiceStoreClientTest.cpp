// The line-adding routine of the line-entry paths on both engines: the line's sub-rows attached in their
// order, and nothing attached when the store refuses the line or its id is beyond the limit.
#include "InvoiceFormsFixture.h"

#include "invoices/TmpInvoiceStore.h"
#include "server/engine/Numbering.h"
#include "server/invoices/InvoiceIds.h"

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

class TmpInvoiceStoreClientTest : public InvoiceFormsFixture
{
protected:
    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        const auto call = [this](const QString& p, const engine::Params& params) {
            ASSERT_GE(y->year->call(p, params).returnValue, 1) << p.toStdString();
        };
        call(u"New_Unit"_s, {{u"Sn_UnitID"_s, 0},
                             {u"U_Name"_s, u"عدد"_s},
                             {u"U_PointFlag"_s, false},
                             {u"Tax_UnitID"_s, QString()}});
        call(u"New_Kala_Group;1"_s, {{u"GI_Name"_s, u"گروه"_s},
                                     {u"Readonly"_s, false},
                                     {u"NewCode"_s, u"10"_s},
                                     {u"GI_Pic"_s, QVariant()},
                                     {u"GI_PicType"_s, QVariant()}});
        call(u"New_Kala_Item;1"_s, {{u"KG_Code"_s, u"10"_s},
                                    {u"KI_Name"_s, u"بخش"_s},
                                    {u"NewCode"_s, u"10023"_s},
                                    {u"KI_Pic"_s, QVariant()},
                                    {u"KI_PicType"_s, QVariant()}});
        call(u"New_Sazandeh"_s, {{u"SZ_Name"_s, u"سازنده"_s},
                                 {u"SZ_B_Name"_s, QVariant()},
                                 {u"M_Code"_s, u"12345678"_s},
                                 {u"sz_Pic"_s, QVariant()},
                                 {u"sz_PicType"_s, QVariant()}});
        call(u"Create_Anbar;1"_s, {{u"A_Name"_s, u"انبار"_s},
                                   {u"A_Code"_s, u"100"_s},
                                   {u"Ctrl"_s, true},
                                   {u"PCode_IM"_s, QVariant()}});
        call(u"New_Kala;1"_s, {{u"AnbarList"_s, u"100"_s},
                               {u"K_Code"_s, QVariant()},
                               {u"Barcode"_s, QVariant()},
                               {u"K_Name1"_s, u"کالا"_s},
                               {u"K_Name2"_s, QVariant()},
                               {u"M_Code"_s, u"12345678"_s},
                               {u"U_Code1"_s, 1},
                               {u"K_GI"_s, u"10023"_s},
                               {u"K_Desc"_s, QVariant()},
                               {u"U_Code2"_s, QVariant()},
                               {u"K_NuInBox"_s, 0},
                               {u"R_Unit1_2"_s, 0},
                               {u"Point_Flag"_s, false},
                               {u"CtrMojodi"_s, true},
                               {u"K_Active"_s, true},
                               {u"VisibilityOnFactorSearch"_s, true},
                               {u"K_CodeFani"_s, QVariant()},
                               {u"K_CodeUser"_s, QVariant()},
                               {u"K_PriceKh"_s, 0},
                               {u"K_PriceFo"_s, 0},
                               {u"K_PriceOmdeh"_s, 0},
                               {u"HasTax"_s, false},
                               {u"K_Type"_s, u"GO"_s},
                               {u"K_ProviderKind"_s, u"I"_s},
                               {u"K_Pic"_s, QVariant()},
                               {u"ImgType"_s, QVariant()}});
        header = newHeader();
    }
    // One waiting sub-row in each table for the header, warehouse 100 and the item.
    void recordSubRows(const QString& kala)
    {
        using server::invoices::SubRow;
        engine::Transaction t(*y->year);
        const auto id = [&](SubRow k) { return server::invoices::newSubRowId(*y->year, k); };
        const engine::Params p{{u"H"_s, header}, {u"K"_s, kala}};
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
    QList<qint64> parents()
    {
        QList<qint64> out;
        for (const char* sql :
             {"SELECT TmpDetail_RowId FROM Tmp_Model", "SELECT TmpDetail_RowId FROM Tmp_Exp",
              "SELECT TmpDetail_RowId FROM Tmp_Serial", "SELECT TmpDetail_RowID FROM TmpGhabzErsal"})
            out << scalar(QString::fromLatin1(sql)).toLongLong();
        return out;
    }
    invoices::TmpBillLine line(const QString& kala = u"10-023-00000001"_s) const
    {
        invoices::TmpBillLine l;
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
    const invoices::TmpBillAdded added = invoices::AddTmpBillRecord(line(), false, u"FFactor"_s);
    ASSERT_TRUE(added.added);
    EXPECT_TRUE(added.attached);
    const qint64 row = qint64(added.rowId);
    EXPECT_EQ(parents(), (QList<qint64>{row, row, row, 0}));
    EXPECT_EQ(
        scalar(uR"sql(SELECT Sum_Price FROM TmpHFactor WHERE Id = :H)sql"_s, {{u"H"_s, header}}).toLongLong(),
        2'000'000);
    // A second line of the item with the dispatch dialog takes the waiting load.
    const invoices::TmpBillAdded second = invoices::AddTmpBillRecord(line(), true, u"FFactor"_s);
    EXPECT_EQ(parents(), (QList<qint64>{row, row, row, qint64(second.rowId)}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(TmpInvoiceStoreClientTest, RefusedOrOverTheLimitAttachesNothingAndSaysSo)
{
    recordSubRows(u"10-023-00000001"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    invoices::TmpBillAdded added = invoices::AddTmpBillRecord(line(u"99-999-99999999"_s), true, u"FFactor"_s);
    EXPECT_FALSE(added.added);
    EXPECT_EQ(dialogs.shown().back().labels.join(u'\n'), u"Error In Insert Record To Temp Factor"_s);
    {
        engine::Transaction t(*y->year);
        engine::setNumber(*y->year, QLatin1String(server::invoices::kLineRowIdCounter),
                          server::invoices::kMaxLineRowId);
        t.commit();
    }
    dialogs.answer(1);
    added = invoices::AddTmpBillRecord(line(), true, u"FFactor"_s);
    EXPECT_FALSE(added.added);
    EXPECT_FALSE(added.attached);
    EXPECT_EQ(dialogs.shown().back().labels.join(u'\n'),
              u"Record Id Is Greater From Two Milyard. Please Empty TmpDetail"_s);
    EXPECT_EQ(parents(), (QList<qint64>{0, 0, 0, 0}));
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpDFactor)sql"_s).toInt(), 0);
}

OUTLET_ON_ALL_ENGINES(TmpInvoiceStoreClientTest);

} // namespace
