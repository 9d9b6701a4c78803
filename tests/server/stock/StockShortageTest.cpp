// The shortage functions against fixture cases, and the in-use refusals the note and invoice tables
// answer, on both engines.
#include "StockFixture.h"

#include "server/company/OuProcedures.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/goods/WarehouseProcedures.h"
#include "server/parties/PartyProcedures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

class StockShortageTest : public StockFixture
{
protected:
    // Every row of a function, its named columns joined by "|" for comparison.
    QStringList rows(const QString& function, const engine::Params& p, const QStringList& columns)
    {
        const engine::ResultSet r = db->selectFunction(function, p);
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList v;
            for (const QString& c : columns)
                v << r.value(i, c).toString();
            out << v.join(u'|');
        }
        return out;
    }
};

TEST_P(StockShortageTest, EachShortageFunctionListsWhatTheChangeLeavesShort)
{
    setFlags(kB, true, false, false);
    setFlags(kC, false, true, false);
    Doc in = doc({at(kA, 5, 100), at(kB, 4, 100), at(kC, 3, 100), at(kA, 2, 100, u"101"_s)});
    addModel(in, 1, u"100"_s, kB, u"M1"_s, 4, {{u"C1"_s, 4}});
    addBatch(in, 2, u"100"_s, kC, u"B1"_s, 3);
    const NoteResult receipt = receive(in);
    ASSERT_TRUE(receipt.ok());
    const NoteResult sale = issue(doc({at(kA, 4)}));
    ASSERT_TRUE(sale.ok());
    // Warehouse 101 controls nothing and the items there are not held to it.
    db->exec(u"UPDATE AnbarId SET CtrlMojodi = 0 WHERE A_Code = '101'"_s);
    db->exec(u"UPDATE KalaId SET CtrMojodi = 0 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    db->exec(u"UPDATE AnbarId SET CtrlMojodi = 1 WHERE A_Code = '100'"_s);

    // What a new sale asks: A 3 of 1 in 100 and 9 of 2 in 101 (not controlled), B's model and colour 5 of 4,
    // C's batch 4 of 3.
    Doc ask = doc({at(kA, 3), at(kA, 9, 0, u"101"_s), at(kB, 5), at(kC, 4)});
    addModel(ask, 2, u"100"_s, kB, u"M1"_s, 5, {{u"C1"_s, 5}});
    addBatch(ask, 3, u"100"_s, kC, u"B1"_s, 4);
    const qint64 t = ask.header;
    const QString a100 = u"انبار شعبه"_s;

    const struct {
        const char* function;
        engine::Params params;
        QStringList columns;
        QStringList expected;
    } cases[] = {
        {"Less_Mojodi",
         {{u"TempId"_s, t}},
         {u"A_Name"_s, u"K_Code"_s, u"KName1"_s, u"Mojodi"_s, u"request"_s, u"Less"_s},
         {a100 + u"|"_s + kA + u"|کالا الف|1|3|2"_s, a100 + u"|"_s + kB + u"|کالا ب|4|5|1"_s,
          a100 + u"|"_s + kC + u"|کالا ج|3|4|1"_s}},
        {"Less_ModelMojodi",
         {{u"TempId"_s, t}},
         {u"K_Name"_s, u"M_Name"_s, u"Mojodi"_s, u"request"_s, u"Kasry"_s},
         {u"کالا ب|M1|4|5|1"_s}},
        {"Less_ColorMojodi",
         {{u"TempId"_s, t}},
         {u"M_Name"_s, u"C_Name"_s, u"Mojodi"_s, u"request"_s, u"Kasry"_s},
         {u"M1|C1|4|5|1"_s}},
        {"Less_ExpMojodi",
         {{u"TempId"_s, t}},
         {u"K_Name"_s, u"BatchNo"_s, u"Exp_ShDate"_s, u"Mojodi"_s, u"request"_s, u"Kasry"_s},
         {u"کالا ج|B1|1404/12/29|3|4|1"_s}},
        {"Less_SerialMojodi", {{u"TempId"_s, t}}, {u"SerialNu"_s}, {}},
        // Correcting the sale of 4 into this document: 4 come back, 3 go out again; the shortage is on B
        // and C, which the old note did not hold.
        {"LessK_OC_H",
         {{u"TempId"_s, t}, {u"NuGhabz"_s, sale.number}},
         {u"K_Code"_s, u"Mojodi"_s, u"Del_Factor"_s, u"New_Factor"_s, u"Koll_Mojodi"_s, u"Kasry"_s},
         {kB + u"|4|0|5|-1|1"_s, kC + u"|3|0|4|-1|1"_s}},
        {"LessM_OC_H",
         {{u"TempId"_s, t}, {u"NuGhabz"_s, sale.number}},
         {u"M_Code"_s, u"Koll_Mojodi"_s},
         {u"M1|-1"_s}},
        // Correcting the receipt into a document of 1 A: 1 left, 5 taken away, 1 brought.
        {"LessK_OC_R",
         {{u"TempId"_s, doc({at(kA, 1)}).header}, {u"NuGhabz"_s, receipt.number}},
         {u"K_Code"_s, u"Mojodi"_s, u"Del_Factor"_s, u"New_Factor"_s, u"Koll_Mojodi"_s, u"Kasry"_s},
         {kA + u"|1|5|1|-3|3"_s}},
        // Voiding the receipt takes 5 from the 1 left.
        {"LessK_OD_ResidAnbar",
         {{u"NuGhabz"_s, receipt.number}},
         {u"K_Code"_s, u"Mojodi"_s, u"requestToDel"_s, u"Less"_s},
         {kA + u"|1|5|4"_s}},
        {"LessE_OD_ResidAnbar", {{u"NuGhabz"_s, receipt.number}}, {u"BatchNo"_s}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(QString::fromLatin1(c.function), c.params, c.columns), c.expected) << c.function;
    // The computation changes nothing.
    EXPECT_EQ(stock(kA), 1);
    expectConsistent();
}

TEST_P(StockShortageTest, SerialListsNameTheMissingSerialNumbers)
{
    setFlags(kC, false, false, true);
    Doc in = doc({at(kC, 2, 100)});
    addSerials(in, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s});
    ASSERT_TRUE(receive(in).ok());
    Doc sold = doc({at(kC, 1)});
    addSerials(sold, 0, u"100"_s, kC, {u"S1"_s});
    const NoteResult sale = issue(sold);
    ASSERT_TRUE(sale.ok());
    // S1 is gone and S3 never came; S2 is there.
    Doc ask = doc({at(kC, 3)});
    addSerials(ask, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s, u"S3"_s});
    const QStringList columns{u"K_Name1"_s, u"SerialNu"_s, u"BWar"_s, u"Mojodi"_s, u"request"_s, u"Kasry"_s};
    EXPECT_EQ(rows(u"Less_SerialMojodi"_s, {{u"TempId"_s, ask.header}}, columns),
              (QStringList{u"کالا ج|S1|1403/01/01|0|1|1"_s, u"کالا ج|S3|1403/01/01|0|1|1"_s}));
    // Correcting the sale into this document gives S1 back: only S3 is missing.
    EXPECT_EQ(rows(u"LessS_OC_H"_s, {{u"TempId"_s, ask.header}, {u"NuGhabz"_s, sale.number}},
                   {u"SerialNu"_s, u"Mojodi"_s, u"Del_Factor"_s, u"New_Factor"_s, u"Koll_Mojodi"_s}),
              QStringList{u"S3|0|0|1|-1"_s});
    // Issuing it is refused by the goods first: one unit for three.
    EXPECT_EQ(issue(ask).refusal, StockRefusal::GoodsShort);
}

TEST_P(StockShortageTest, GoodsOfAnOutsideSupplierWithoutAnAgreement)
{
    db->exec(u"UPDATE KalaId SET K_ProviderKind = 'E', K_Type = 'EG', K_ProviderCode = 1 WHERE K_Code = :K"_s,
             {{u"K"_s, kB}});
    const Doc d = doc({at(kA, 1), at(kB, 2), at(kB, 1)});
    EXPECT_EQ(rows(u"NotExitsRequestedKalaInBoAgree"_s, {{u"TempId"_s, d.header}},
                   {u"A_Code"_s, u"K_Code"_s, u"KName1"_s, u"Mojodi"_s, u"request"_s, u"Less"_s}),
              QStringList{u"100|"_s + kB + u"|کالا ب|0|3|3"_s});
}

TEST_P(StockShortageTest, DocumentsKeepTheirGoodsWarehousesDefinitionsAndParties)
{
    // A sold item: its issue note names it; a received item whose stock is gone: its receipt note.
    ASSERT_TRUE(receive(doc({at(kA, 2, 10), at(kB, 2, 10), at(kA, 1, 10, u"101"_s)})).ok());
    ASSERT_TRUE(issue(doc({at(kA, 2), at(kA, 1, 0, u"101"_s)})).ok());
    // B's stock gone behind the service's back, its stock rows and its goods row alike: the note remains.
    db->exec(u"UPDATE Inventory SET Mojodi = 0 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    db->exec(u"UPDATE KalaId SET All_Inventory = 0, RealInventory = 0, FixInventory = 0 WHERE K_Code = :K"_s,
             {{u"K"_s, kB}});
    // An invoice line of C without a note (as a document from the head office might come).
    db->exec(
        u"INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode) VALUES (1, 1, '1403/01/01', '10300001')"_s);
    db->exec(u"INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1) VALUES (1, 1, '100', :K, 1)"_s,
             {{u"K"_s, kC}});
    const qint64 ou = newOu(u"حمل"_s, true);
    db->exec(u"INSERT INTO D_OU_F (RowID, F_LinkID, OU_Id, OU_Price) VALUES (1, 1, :O, 10000)"_s,
             {{u"O"_s, ou}});
    db->exec(u"INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00001', 'خريدار')"_s);
    db->exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00001', '10300001')"_s);

    const struct {
        const char* procedure;
        engine::Params params;
        int expected;
    } cases[] = {
        {"Del_Kala;1", {{u"K_Code"_s, kA}}, server::goods::KalaOnIssueNote},
        {"Del_Kala;1", {{u"K_Code"_s, kB}}, server::goods::KalaOnReceiptNote},
        {"Del_Kala;1", {{u"K_Code"_s, kC}}, server::goods::KalaHasMovements},
        {"RemoveKalaFromAnbar;1",
         {{u"A_Code"_s, u"101"_s}, {u"K_Code"_s, kA}},
         server::goods::RemoveMovementsInAnbar},
        {"Del_AnberID;1",
         {{u"A_Code"_s, u"101"_s}, {u"Del_Kala"_s, true}},
         server::goods::AnbarGoodsHaveMovements},
        {"Del_OU;1", {{u"OU_ID"_s, ou}}, server::company::OuUsedInIssued},
        {"Del_Guy;1", {{u"G_Code"_s, u"00001"_s}}, server::parties::DelGuyUsed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(QString::fromLatin1(c.procedure), c.params), c.expected) << c.procedure;
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Guys"_s), 1);
    // Without the documents the same deletions go through.
    db->exec(u"DELETE FROM D_OU_F"_s);
    db->exec(u"DELETE FROM D_FO"_s);
    db->exec(u"DELETE FROM H_FO"_s);
    EXPECT_EQ(call(u"Del_OU;1"_s, {{u"OU_ID"_s, ou}}), server::company::OuDeleted);
    EXPECT_EQ(call(u"Del_Kala;1"_s, {{u"K_Code"_s, kC}}), server::goods::KalaDeleted);
    EXPECT_EQ(call(u"Del_Guy;1"_s, {{u"G_Code"_s, u"00001"_s}}), server::parties::GuyDeleted);
}

OUTLET_ON_ALL_ENGINES(StockShortageTest);

} // namespace
