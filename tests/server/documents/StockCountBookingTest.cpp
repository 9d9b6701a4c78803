// Booking the head office's verdict on a closed count, on both engines: an accepted count issues its
// shortage as a missing-goods invoice and its surplus as a purchase, tracked items with the models,
// batches and serials whose counts differ from stock; once only, whoever asks again or at the same time;
// a refused second invoice leaves neither.
#include "server/documents/ExpenseInvoiceFixture.h"

#include "server/documents/StockCountBooking.h"
#include "server/stock/StockTaking.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace expense_fixture;

namespace
{

// The tests work around tag number 1000: closedCount() brings it to the point where a verdict can
// be booked, book() puts the verdict to it, and books() takes the snapshot that a refused or
// repeated call is held against. A and B have no variants here, while C goes by batch, D by serial
// and E by model.
class StockCountBookingTest : public ExpenseInvoiceFixture
{
public:
    QString kD, kE; // D kept by serial number (S1..S3), E by model (M1 3, M2 1)

    void SetUp() override
    {
        ExpenseInvoiceFixture::SetUp();
        // An ASSERT that fails inside the base SetUp() ends that function only, so without this
        // check the goods would be added to a half-built database.
        if (HasFatalFailure())
            return;
        setSummary(true);
        for (const QString& name : {u"کالا د"_s, u"کالا ه"_s})
            ASSERT_EQ(newKala(kala(name)).returnValue, 1);
        // The codes are given out when the goods are created, so they are read back by name.
        kD = db->scalar(u"SELECT K_Code FROM KalaId WHERE K_Name1 = 'کالا د'"_s).toString();
        kE = db->scalar(u"SELECT K_Code FROM KalaId WHERE K_Name1 = 'کالا ه'"_s).toString();
        setFlags(kD, false, false, true);
        setFlags(kE, true, false, false);
        for (const char* m : {"M1", "M2"})
            db->exec(u"INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES (:M, :M, :Mk)"_s,
                     {{u"M"_s, QLatin1String(m)}, {u"Mk"_s, kMaker}});
        const Doc in = doc({at(kD, 3, 500), at(kE, 4, 800)});
        addSerials(in, 0, u"100"_s, kD, {u"S1"_s, u"S2"_s, u"S3"_s});
        addModel(in, 1, u"100"_s, kE, u"M1"_s, 3);
        addModel(in, 1, u"100"_s, kE, u"M2"_s, 1);
        ASSERT_TRUE(receive(in).ok());
    }

    // RowID of the goods' line within the count. The batch, serial and model rows of closedCount()
    // hang on it through D_ST_RowID.
    qint64 lineOf(qint64 st, const QString& k)
    {
        return db
            ->scalar(u"SELECT RowID FROM D_StockTaking WHERE ST_ID = :S AND K_Code = :K"_s,
                     {{u"S"_s, st}, {u"K"_s, k}})
            .toLongLong();
    }
    // Replaces the counted quantity instead of adding to it: A was filled in as 10 from stock and
    // must end as 8, not 18. A failed ASSERT here leaves this helper only; closedCount() carries
    // on and the test is marked as failed.
    void setCount(qint64 st, const QString& k, double c)
    {
        ASSERT_EQ(db->call(u"Set_StockTakingCount;1"_s,
                           {{u"ST_ID"_s, st}, {u"K_Code"_s, k}, {u"Count1"_s, c}, {u"AddToCount"_s, false}})
                      .returnValue,
                  server::stock::StockCountSaved);
    }

    // Tag 1000 counted and closed: A 8 (2 short), B 6 (1 over), C 5 with batch L2 new, D the serials S1 and
    // S4 (S2 and S3 missing, S4 found), E M1 2 and M2 2 (one of each way); the rest as in stock.
    qint64 closedCount()
    {
        const engine::ProcResult made =
            db->call(u"New_StockTacking;1"_s, {{u"ST_Num"_s, 1000},
                                               {u"BeginDate"_s, QDate(2024, 5, 1)},
                                               {u"Stock_ACode"_s, u"100"_s},
                                               {u"VisibilityUSer"_s, 5000}});
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(made.returnValue, server::stock::StockTagCreated);
        const qint64 st = made.output(u"ST_ID"_s).toLongLong();
        // The lines are filled in from stock first; the counts below then overwrite the five goods
        // under test.
        db->call(u"Fill_StockTakingUncounted;1"_s, {{u"ST_ID"_s, st}, {u"FillKind"_s, 1}});
        setCount(st, kA, 8);
        setCount(st, kB, 6);
        setCount(st, kC, 5);
        setCount(st, kD, 2);
        setCount(st, kE, 4);
        // One set of parameters serves all the inserts below, each statement taking the names it
        // mentions. The line numbers are looked up here, so the lines must exist by now.
        const engine::Params p{{u"S"_s, st},
                               {u"RC"_s, lineOf(st, kC)},
                               {u"RD"_s, lineOf(st, kD)},
                               {u"RE"_s, lineOf(st, kE)},
                               {u"C"_s, kC},
                               {u"D"_s, kD},
                               {u"E"_s, kE}};
        // The batches add up to C's count of 5: L1 holds the 4 in stock, and L2, which stock does
        // not know, the 1 found.
        db->exec(uR"sql(INSERT INTO Exp_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, BatchNo, Manu_Shdate,
            Exp_ShDate, Qty) VALUES (:S, :RC, '100', :C, 'L1', '1403/01/01', '1404/12/29', 4))sql"_s,
                 p);
        db->exec(uR"sql(INSERT INTO Exp_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, BatchNo, Manu_Shdate,
            Exp_ShDate, Qty) VALUES (:S, :RC, '100', :C, 'L2', '1403/02/01', '1405/01/01', 1))sql"_s,
                 p);
        for (const char* s : {"S1", "S4"}) {
            // A copy per serial, so that the shared set stays without :N.
            engine::Params sp = p;
            sp.insert(u"N"_s, QLatin1String(s));
            db->exec(
                uR"sql(INSERT INTO S_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, SerialNu, BWar, EWar)
                VALUES (:S, :RD, '100', :D, :N, '1403/01/01', '1404/01/01'))sql"_s,
                sp);
        }
        // 2 + 2 equals E's stock of 4, so the line as a whole shows no difference. The shortage of
        // one M1 and the surplus of one M2 can be found only by comparing model by model.
        for (const char* m : {"M1", "M2"}) {
            engine::Params mp = p;
            mp.insert(u"M"_s, QLatin1String(m));
            db->exec(uR"sql(INSERT INTO M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code, Qty)
                VALUES (:S, :RE, '100', :E, :M, 2))sql"_s,
                     mp);
        }
        // The count is valued before it is closed, and booking takes closed counts only.
        EXPECT_EQ(db->call(u"CalcArzesh_DStocking;1"_s,
                           {{u"StID"_s, st}, {u"inDate"_s, QDateTime::currentDateTime()}})
                      .returnValue,
                  server::stock::StockValued);
        EXPECT_EQ(db->call(u"Close_StockTaking;1"_s, {{u"ST_Num"_s, 1000}}).returnValue,
                  server::stock::StockTagClosed);
        return st;
    }

    // Puts the verdict to tag 1000 over the given connection, or over the fixture's own when none
    // is given; the concurrent test needs one per thread. The two amounts are the head office's
    // figures and are stored as passed, not worked out from the lines: the shortage lines come to
    // 3,800 and the surplus lines to 6,300.
    engine::ProcResult book(const QString& kind, engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(u"Book_StockTaking;1"_s, {{u"ST_Num"_s, 1000},
                                             {u"CntResultKind"_s, kind},
                                             {u"CntResultDesc"_s, u"تاييد مرکز"_s},
                                             {u"CntAmountOfAdd"_s, money(3500)},
                                             {u"CntAmountOfKas"_s, money(4300)}});
    }

    // What the books hold of goods and documents, to compare before and after.
    QStringList books()
    {
        QStringList out;
        out << rowsOf(u"SELECT K_Code, Mojodi FROM Inventory WHERE A_Code = '100'"_s);
        out << rowsOf(u"SELECT K_Code, BatchNo, Mojodi FROM Exp_Inventory"_s);
        out << rowsOf(u"SELECT K_Code, SerialNu, Mojodi FROM S_Inventory"_s);
        out << rowsOf(u"SELECT K_Code, M_Code, Mojodi FROM Model_Inventory"_s);
        out << rowsOf(u"SELECT Fz_Kind, NuFZ, SumPrice FROM H_FZ"_s);
        out << rowsOf(u"SELECT NuKH, Tot_Price FROM H_KH"_s);
        out << rowsOf(u"SELECT COUNT(*) FROM Sanad"_s);
        // The result date is read as set or not set, so the snapshot does not depend on the time
        // of day.
        out << rowsOf(
            uR"sql(SELECT Finished, GetResultDateAzCnt IS NULL, CntResultKind, NuFactorMiss, NuFactorAdd
            FROM H_StockTaking)sql"_s);
        return out;
    }
};

TEST_P(StockCountBookingTest, AnAcceptedCountIssuesTheShortageAndTheSurplusWithTheirVariants)
{
    const qint64 st = closedCount();
    const engine::ProcResult r = book(u"AC"_s);
    // On failure the message carries Fz_Result, the procedure's own output code.
    ASSERT_EQ(r.returnValue, BookDone) << r.output(u"Fz_Result"_s).toInt();
    const qint64 miss = r.output(u"NuFactorMiss"_s).toLongLong();
    const qint64 add = r.output(u"NuFactorAdd"_s).toLongLong();
    // A real number is above zero; -1 would mean that no such invoice was issued.
    EXPECT_GT(miss, 0);
    EXPECT_GT(add, 0);

    // Shortage: A 2 at 1,000, D 2 (S2, S3) at 500, E 1 (M1) at 800; surplus: B 1 at 2,000, C 1 (L2) at
    // 3,000, D 1 (S4) at 500, E 1 (M2) at 800.
    EXPECT_EQ(
        rowsOf(uR"sql(SELECT D.K_Code, D.K_Qty1, D.Price_Vahed FROM D_FZ D JOIN H_FZ H ON H.Id_FZ = D.Id_FZ
        WHERE H.Fz_Kind = 3 AND H.NuFZ = :N)sql"_s,
               {{u"N"_s, miss}}),
        (QStringList{kA + u"|2|10000000"_s, kD + u"|2|5000000"_s, kE + u"|1|8000000"_s}));
    // D and E stand on both invoices because variants are not netted: D is 3 in stock and 2
    // counted, yet 2 serials go out and 1 comes in, rather than a single one going out.
    EXPECT_EQ(rowsOf(uR"sql(SELECT D.K_Code, D.K_Qty1 FROM D_KH D JOIN H_KH H ON H.Id_KH = D.Id_KH
        WHERE H.NuKH = :N)sql"_s,
                     {{u"N"_s, add}}),
              (QStringList{kB + u"|1"_s, kC + u"|1"_s, kD + u"|1"_s, kE + u"|1"_s}));
    // Both invoices meet on the missing-goods account: the surplus purchase credits it and the
    // shortage is charged to it.
    EXPECT_EQ(rowsOf(u"SELECT Credit_AccCode FROM H_KH WHERE NuKH = :N"_s, {{u"N"_s, add}}),
              QStringList{kGoodsMissing});
    EXPECT_EQ(rowsOf(u"SELECT Acc_Hazineh FROM H_FZ WHERE NuFZ = :N AND Fz_Kind = 3"_s, {{u"N"_s, miss}}),
              QStringList{kGoodsMissing});

    // The warehouse now holds what was counted, down to the variants.
    EXPECT_EQ(rowsOf(u"SELECT K_Code, Mojodi FROM Inventory WHERE A_Code = '100'"_s),
              (QStringList{kA + u"|8"_s, kB + u"|6"_s, kC + u"|5"_s, kD + u"|2"_s, kE + u"|4"_s}));
    // Rows at zero are filtered out here and for the serials below, since a variant that has left
    // stock may keep its row.
    EXPECT_EQ(rowsOf(u"SELECT BatchNo, Mojodi FROM Exp_Inventory WHERE Mojodi <> 0"_s),
              (QStringList{u"L1|4"_s, u"L2|1"_s}));
    EXPECT_EQ(rowsOf(u"SELECT SerialNu FROM S_Inventory WHERE Mojodi > 0"_s),
              (QStringList{u"S1"_s, u"S4"_s}));
    EXPECT_EQ(rowsOf(u"SELECT M_Code, Mojodi FROM Model_Inventory"_s), (QStringList{u"M1|2"_s, u"M2|2"_s}));
    expectConsistent();

    const engine::Row tag = db->query(uR"sql(
        SELECT CntResultKind, CntResultDesc, CntAmountOfAdd, CntAmountOfKas, NuFactorMiss, NuFactorAdd,
            GetResultDateAzCnt IS NULL, FinishDate IS NULL FROM H_StockTaking WHERE ST_ID = :S)sql"_s,
                                      {{u"S"_s, st}})
                                .rows.value(0);
    EXPECT_EQ(tag[0].toString(), u"AC"_s);
    EXPECT_EQ(tag[1].toString(), u"تاييد مرکز"_s);
    // Money is kept as a whole number of ten-thousandths, so 3,500 is stored as 35,000,000.
    EXPECT_EQ(tag[2].toLongLong(), 3500 * 10000);
    EXPECT_EQ(tag[3].toLongLong(), 4300 * 10000);
    EXPECT_EQ(tag[4].toLongLong(), miss);
    EXPECT_EQ(tag[5].toLongLong(), add);
    // Columns 6 and 7 are IS NULL tests; false means that the result date and the finish date were
    // both filled in.
    EXPECT_FALSE(tag[6].toBool());
    EXPECT_FALSE(tag[7].toBool());

    // Asked again: the same numbers, nothing more issued; the tag can no longer be deleted.
    const QStringList before = books();
    const engine::ProcResult again = book(u"AC"_s);
    EXPECT_EQ(again.returnValue, BookSettledBefore);
    EXPECT_EQ(again.output(u"NuFactorMiss"_s).toLongLong(), miss);
    EXPECT_EQ(again.output(u"NuFactorAdd"_s).toLongLong(), add);
    // A different verdict does not reopen the tag either; the first one stands.
    EXPECT_EQ(book(u"NA"_s).returnValue, BookSettledBefore);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(db->call(u"Del_StockTaking;1"_s, {{u"ST_Num"_s, 1000}}).returnValue,
              server::stock::StockTagSettled);
}

TEST_P(StockCountBookingTest, ARefusalLeavesNeitherInvoiceAndOtherVerdictsIssueNothing)
{
    closedCount();
    // Serial S4 is in stock in the other warehouse: the purchase bringing it in is refused after the
    // shortage invoice was written.
    db->exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('101', :D, 1)"_s, {{u"D"_s, kD}});
    db->exec(u"INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES ('101', :D, 'S4', 1)"_s,
             {{u"D"_s, kD}});
    // Taken after the rows for warehouse 101 were added, so what the refused booking leaves behind
    // is the only thing that could differ.
    const QStringList before = books();
    const qint64 tmpHeaders = count(u"SELECT COUNT(*) FROM TmpHFactor"_s);
    EXPECT_EQ(book(u"AC"_s).returnValue, BookSurplusRefused);
    EXPECT_EQ(books(), before);
    // The temporary invoice headers written for the attempt must go as well, not just the finished
    // invoices.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), tmpHeaders);

    EXPECT_EQ(book(u"XX"_s).returnValue, BookBadVerdict);
    // This booking succeeds, which shows that neither the refused surplus nor the unknown verdict
    // settled the tag.
    const engine::ProcResult na = book(u"NA"_s);
    ASSERT_EQ(na.returnValue, BookDone);
    EXPECT_EQ(na.output(u"NuFactorMiss"_s).toLongLong(), -1);
    EXPECT_EQ(na.output(u"NuFactorAdd"_s).toLongLong(), -1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ WHERE Fz_Kind = 3"_s), 0);
    EXPECT_EQ(rowsOf(u"SELECT CntResultKind, NuFactorMiss, NuFactorAdd FROM H_StockTaking"_s),
              QStringList{u"NA|-1|-1"_s});
}

TEST_P(StockCountBookingTest, AnOpenCountIsNotBookedAndTheAccountMustBeSet)
{
    ASSERT_EQ(
        db->call(u"New_StockTacking;1"_s,
                 {{u"ST_Num"_s, 1000}, {u"BeginDate"_s, QDate(2024, 5, 1)}, {u"Stock_ACode"_s, u"100"_s}})
            .returnValue,
        server::stock::StockTagCreated);
    EXPECT_EQ(book(u"AC"_s).returnValue, BookNotClosed);
    // Closed directly in the table, without a count, to get past the first check and reach the one
    // for the account.
    db->exec(u"UPDATE H_StockTaking SET Finished = 1"_s);
    db->exec(u"UPDATE AutoHesab SET Acc_Hesabe_Mafghod = NULL"_s);
    EXPECT_EQ(book(u"AC"_s).returnValue, BookNoAccount);
    // The account is still unset here, yet the answer is about the tag: a number that does not
    // exist is reported first.
    EXPECT_EQ(
        db->call(u"Book_StockTaking;1"_s, {{u"ST_Num"_s, 7}, {u"CntResultKind"_s, u"AC"_s}}).returnValue,
        BookNoTag);
}

TEST_P(StockCountBookingTest, TwoConnectionsBookingOneTagIssueOnce)
{
    closedCount();
    // Each thread writes only to its own index and the results are read after both joins, so no
    // lock is needed.
    int codes[2] = {0, 0};
    qint64 numbers[2][2] = {};
    std::string errors[2];
    auto station = [&](int i) {
        // An exception leaving a thread's function would end the whole process, so its text is
        // kept and asserted on the main thread.
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            const engine::ProcResult r = book(u"AC"_s, c.get());
            codes[i] = r.returnValue;
            numbers[i][0] = r.output(u"NuFactorMiss"_s).toLongLong();
            numbers[i][1] = r.output(u"NuFactorAdd"_s).toLongLong();
        } catch (const std::exception& e) {
            errors[i] = e.what();
        }
    };
    std::thread t1(station, 0);
    std::thread t2(station, 1);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Either thread may win, so the two codes are compared without regard to order.
    EXPECT_EQ((std::multiset<int>{codes[0], codes[1]}), (std::multiset<int>{BookDone, BookSettledBefore}));
    // The one that came second must be told the winner's invoice numbers, not zeros or new ones.
    EXPECT_EQ(numbers[0][0], numbers[1][0]);
    EXPECT_EQ(numbers[0][1], numbers[1][1]);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ WHERE Fz_Kind = 3"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 1);
    expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Engines, StockCountBookingTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
