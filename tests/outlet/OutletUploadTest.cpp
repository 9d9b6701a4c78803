// The uploads to the head office against the stand-in on loopback, on a test installation of each engine:
// the closed shifts (line batches and their sums, one temporary invoice per customer, the mark with every
// customer's operation id, the cash-count summary and the ones still due), the account balances, the
// automatic postings, the outlet requests and the payment notices; and the faults that must leave the head
// office holding each document once and the outlet marking it once.
#include "OutletYearFixture.h"
#include "SyncFaultHarness.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "outlet/soap/Codec.h"
#include "outlet/sync/OutletSyncData.h"
#include "server/Modules.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using headoffice::FaultKind;
using outlettest::Recorder;

namespace
{

struct SaleLine {
    QString code;
    double qty;
    qint64 price;        // rials
    qint64 unitDiscount; // Price_Takhfif
    qint64 lineDiscount; // Sum_Takhfif
};

struct ReturnLine {
    QString code;
    double qty;
    qint64 price;
    qint64 unitDiscount;
};

Currency rials(qint64 units)
{
    return Currency::fromUnits(units);
}

class OutletUploadTest : public outlettest::OutletYearFixture
{
protected:
    void SetUp() override
    {
        OutletYearFixture::SetUp();
        useDemoStandInWithGoodsBasics();
        if (HasFatalFailure())
            return;
        for (const auto& [code, account] :
             {std::pair{u"P0001"_s, u"ACC-P1"_s}, std::pair{u"P0002"_s, u"ACC-P2"_s}}) {
            year->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES (:G, :G))sql"_s, {{u"G"_s, code}});
            year->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:G, :A))sql"_s,
                       {{u"G"_s, code}, {u"A"_s, account}});
        }
    }

public:
    void item(const QString& code)
    {
        year->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1)
                          SELECT :K, :K, '10', 1 WHERE NOT EXISTS (SELECT 1 FROM KalaId WHERE K_Code = :K))sql"_s,
                   {{u"K"_s, code}});
    }
    void shift(int id, const QString& date = u"2026-12-18"_s)
    {
        year->exec(uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, ShiftDate) VALUES (:Id, :D))sql"_s,
                   {{u"Id"_s, id}, {u"D"_s, date + u" 07:30:00"_s}});
    }
    // A closing record; Tot_FO = P_Bedehkar makes it eligible for the whole-upload selection.
    void closing(int shiftId, const QString& station, const QString& cashier, bool closed = true)
    {
        year->exec(uR"sql(
            INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code, CloseTime, Tot_FO, P_Bedehkar)
            VALUES (:S, :C, :R, :T, 0, 0))sql"_s,
                   {{u"S"_s, shiftId},
                    {u"C"_s, station},
                    {u"R"_s, cashier},
                    {u"T"_s, closed ? QVariant(u"2026-12-18 22:00:00"_s)
                                    : QVariant(QMetaType::fromType<QString>())}});
    }
    void cashCount(int shiftId, const QString& station, const QString& cashier, qint64 declared,
                   qint64 counted, qint64 computed)
    {
        year->exec(uR"sql(
            INSERT INTO Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode, SayByChrAmount, ChrRealVajh, SysFinalValue)
            VALUES (:S, :C, :R, '10010001', :D, :K, :F))sql"_s,
                   {{u"S"_s, shiftId},
                    {u"C"_s, station},
                    {u"R"_s, cashier},
                    {u"D"_s, rials(declared).raw()},
                    {u"K"_s, rials(counted).raw()},
                    {u"F"_s, rials(computed).raw()}});
    }
    void sale(int shiftId, const QString& station, const QString& cashier, const QString& account,
              const QList<SaleLine>& lines, qint64 invoiceDiscount = 0)
    {
        const qint64 id = ++m_saleId;
        Currency sum;
        for (const SaleLine& l : lines)
            sum += Currency::fromDouble(l.qty * double(l.price), Rounding::HalfUp);
        year->exec(uR"sql(
            INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, PSh_ID, Cash_Code, Cashier_Code,
                                   Debit_AccCode, SumPrice, UnTakhfif)
            VALUES (:Id, :Id, 1, '2026-12-18 10:00:00', '1405/09/27', :Id, :S, :C, :R, :A, :P, :U))sql"_s,
                   {{u"Id"_s, id},
                    {u"S"_s, shiftId},
                    {u"C"_s, station},
                    {u"R"_s, cashier},
                    {u"A"_s, account},
                    {u"P"_s, sum.raw()},
                    {u"U"_s, rials(invoiceDiscount).raw()}});
        for (const SaleLine& l : lines) {
            item(l.code);
            year->exec(uR"sql(
                INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Price_Takhfif, Sum_Price,
                                       Sum_Takhfif)
                VALUES (:Row, :Id, '1', :K, :Q, :P, :PT, :SP, :ST))sql"_s,
                       {{u"Row"_s, ++m_lineId},
                        {u"Id"_s, id},
                        {u"K"_s, l.code},
                        {u"Q"_s, l.qty},
                        {u"P"_s, rials(l.price).raw()},
                        {u"PT"_s, rials(l.unitDiscount).raw()},
                        {u"SP"_s, Currency::fromDouble(l.qty * double(l.price), Rounding::HalfUp).raw()},
                        {u"ST"_s, rials(l.lineDiscount).raw()}});
        }
    }
    // A sales return paid back in the shift (nothing in the program writes these rows yet).
    void salesReturn(int shiftId, const QString& station, const QString& cashier, const QString& account,
                     const QList<ReturnLine>& lines)
    {
        const qint64 id = ++m_returnId;
        year->exec(uR"sql(
            INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, Credit_AccCode, SumPrice) VALUES (:Id, :Id, '1405/09/27', :A, 0))sql"_s,
                   {{u"Id"_s, id}, {u"A"_s, account}});
        for (const ReturnLine& l : lines) {
            item(l.code);
            year->exec(uR"sql(
                INSERT INTO D_BFO (RowID, Id_BFO, A_Code, K_Code, K_Qty1, Price_BFO, Price_Takhfif, Sum_BFO)
                VALUES (:Row, :Id, '1', :K, :Q, :P, :PT, :S))sql"_s,
                       {{u"Row"_s, ++m_lineId},
                        {u"Id"_s, id},
                        {u"K"_s, l.code},
                        {u"Q"_s, l.qty},
                        {u"P"_s, rials(l.price).raw()},
                        {u"PT"_s, rials(l.unitDiscount).raw()},
                        {u"S"_s, Currency::fromDouble(l.qty * double(l.price), Rounding::HalfUp).raw()}});
        }
        year->exec(uR"sql(
            INSERT INTO Pos_BVajh (PSh_ID, HBFO_Id, PBV_Cash_Code, PBV_Cashier_Code, PBV_Price) VALUES (:S, :Id, :C, :R, 1))sql"_s,
                   {{u"S"_s, shiftId}, {u"Id"_s, id}, {u"C"_s, station}, {u"R"_s, cashier}});
    }

    // Shift 1, station S, cashier K closed, counted, with one sale of 2 x A1 at 10 to the first party.
    void oneClosedRecord()
    {
        shift(1);
        closing(1, u"S"_s, u"K"_s);
        cashCount(1, u"S"_s, u"K"_s, 1, 1, 1);
        sale(1, u"S"_s, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 2, 10, 0, 0}});
    }

    engine::ResultSet mark(int shiftId, const QString& station, const QString& cashier)
    {
        return year->query(uR"sql(
            SELECT SToCnt, SToCntDate, CntFoActID, CntBFoActID FROM Pos_ShiftD
            WHERE PSh_HID = :S AND Ch_Code = :C AND Chr_Code = :R)sql"_s,
                           {{u"S"_s, shiftId}, {u"C"_s, station}, {u"R"_s, cashier}});
    }
    QList<qint64> sentActs(int shiftId, const QString& kind)
    {
        QList<qint64> ids;
        for (const engine::Row& r : year->query(uR"sql(
                 SELECT OzActID FROM OzShiftSentAct WHERE PSh_ID = :S AND Doc_Kind = :K ORDER BY Acc_Code)sql"_s,
                                                {{u"S"_s, shiftId}, {u"K"_s, kind}})
                                        .rows)
            ids << r[0].toLongLong();
        return ids;
    }
    QList<headoffice::Received> requests(const QString& operation)
    {
        QList<headoffice::Received> out;
        for (const headoffice::Received& r : ho().received())
            if (r.operation == operation)
                out << r;
        return out;
    }
    QList<headoffice::ShiftIssue> issues(int shiftId, const QString& station, const QString& cashier)
    {
        return ho().withState([&](headoffice::State& s) {
            return s.shiftIssues.value({shiftId, station, cashier});
        });
    }
    bool sendRecord(int shiftId, const QString& station, const QString& cashier, Recorder& r,
                    const QString& dateArgument = u"2030/01/01"_s)
    {
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        return sync.SendClosedShiftDataToCenter(shiftId, station, cashier, dateArgument);
    }
    engine::ResultSet logRows()
    {
        return year->query(
            uR"sql(SELECT PrcName, ResultDec, ErrParamList FROM OzActLog ORDER BY LogID)sql"_s);
    }
    QStringList logNames()
    {
        QStringList names;
        for (const engine::Row& r : logRows().rows)
            names << r[0].toString();
        return names;
    }

    qint64 m_saleId = 0, m_returnId = 0, m_lineId = 0;
};

// ---- Closed shifts -----------------------------------------------------------------------------------

TEST_P(OutletUploadTest, ClosingRecordCases)
{
    // Each case its own shift, station S and cashier K, in one installation.
    struct Case {
        const char* what;
        std::function<void(OutletUploadTest&, int)> arrange;
        QStringList batches;       // streamedParams of every N_TmpBill_Record, in order
        QList<QStringList> issued; // per issue call: _Items, _SPrice, _STakh (+ _UnTack for sales)
        bool foMarked, bfoMarked;  // CntFoActID / CntBFoActID hold an id (else -1)
        int foCustomers = 0;       // ids kept in OzShiftSentAct
    };
    QStringList fortyOne;
    for (int b = 0; b < 3; ++b) {
        const int first = b * 20 + 1, last = std::min(41, first + 19);
        QStringList parts;
        Currency s1, s2, s3;
        for (int i = first; i <= last; ++i) {
            parts << u"I%1,1,%2,%3"_s.arg(i, 3, 10, QChar(u'0')).arg(100 + i).arg(i);
            s1 += rials(1);
            s2 += rials(100 + i);
            s3 += rials(i);
        }
        fortyOne << u"%1,%2,%3,%4#"_s.arg(last - first + 1)
                            .arg(soap::decimalText(s1), soap::decimalText(s2), soap::decimalText(s3)) +
                        parts.join(u'#');
    }
    const Case cases[] = {
        {"41 distinct lines go as 20, 20 and 1, each with its own sums",
         [](OutletUploadTest& t, int s) {
             QList<SaleLine> lines;
             for (int i = 41; i >= 1; --i)
                 lines << SaleLine{u"I%1"_s.arg(i, 3, 10, QChar(u'0')), 1, 100 + i, 0, i};
             t.sale(s, u"S"_s, u"K"_s, u"ACC-P1"_s, lines, 7);
         },
         fortyOne,
         {{u"41"_s, QString::number(41 * 100 + 41 * 42 / 2), QString::number(41 * 42 / 2), u"7"_s}},
         true,
         false,
         1},
        {"1.5 x 1001 adds 1501, -0.5 x 3 adds -1; one item at two prices comes twice",
         [](OutletUploadTest& t, int s) {
             t.sale(s, u"S"_s, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 1, 1001, 0, 0}});
             t.sale(s, u"S"_s, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 0.5, 1001, 0, 0}, {u"A2"_s, -0.5, 3, 0, 0}});
             t.sale(s, u"S"_s, u"K"_s, u"ACC-P1"_s, {{u"A2"_s, 1, 4, 0, 0}});
         },
         {u"3,2,1504,0#A1,1.5,1001,0#A2,-0.5,3,0#A2,1,4,0"_s},
         {{u"2"_s, u"1504"_s, u"0"_s, u"0"_s}},
         true,
         false,
         1},
        {"a return of 2 at unit discount 150 sums 300 while its line says 150; returns only",
         [](OutletUploadTest& t, int s) {
             t.salesReturn(s, u"S"_s, u"K"_s, u"ACC-P2"_s, {{u"R1"_s, 2, 1000, 150}});
         },
         {u"1,2,2000,300#R1,2,1000,150"_s},
         {{u"2"_s, u"2000"_s, u"300"_s}},
         false,
         true,
         0},
        {"two customers: two temporary invoices, both ids kept, the second on the record",
         [](OutletUploadTest& t, int s) {
             t.sale(s, u"S"_s, u"K"_s, u"ACC-P1"_s, {{u"B1"_s, 2, 50, 0, 10}});
             t.sale(s, u"S"_s, u"K"_s, u"ACC-P2"_s, {{u"B1"_s, 1, 50, 0, 0}});
             // A sale to an account of no party is not sent.
             t.sale(s, u"S"_s, u"K"_s, u"1001"_s, {{u"B9"_s, 1, 9, 0, 0}});
         },
         {u"1,2,100,10#B1,2,50,10"_s, u"1,1,50,0#B1,1,50,0"_s},
         {{u"2"_s, u"100"_s, u"10"_s, u"0"_s}, {u"1"_s, u"50"_s, u"0"_s, u"0"_s}},
         true,
         false,
         2},
    };
    int shiftId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++shiftId;
        shift(shiftId);
        closing(shiftId, u"S"_s, u"K"_s);
        cashCount(shiftId, u"S"_s, u"K"_s, 10, 10, 10);
        c.arrange(*this, shiftId);
        ho().clearReceived();
        Recorder r;
        EXPECT_TRUE(sendRecord(shiftId, u"S"_s, u"K"_s, r));

        QStringList batches;
        for (const headoffice::Received& b : requests(u"N_TmpBill_Record"_s))
            batches << b.value(u"streamedParams"_s);
        EXPECT_EQ(batches, c.batches);
        QList<headoffice::Received> issuedRq = requests(u"sodore_OzFo"_s) + requests(u"sodore_OzBFo"_s);
        ASSERT_EQ(issuedRq.size(), c.issued.size());
        for (int i = 0; i < issuedRq.size(); ++i) {
            QStringList got{issuedRq[i].value(u"_Items"_s), issuedRq[i].value(u"_SPrice"_s),
                            issuedRq[i].value(u"_STakh"_s)};
            if (issuedRq[i].operation == u"sodore_OzFo"_s)
                got << issuedRq[i].value(u"_UnTack"_s);
            EXPECT_EQ(got, c.issued[i]);
        }
        // The header's date travels, not the argument.
        for (const headoffice::Received& t : requests(u"New_TmpHFactor"_s))
            EXPECT_EQ(t.value(u"FactorDate"_s), u"2026/12/18"_s);

        const engine::ResultSet m = mark(shiftId, u"S"_s, u"K"_s);
        EXPECT_EQ(m.value(0, u"SToCnt"_s).toInt(), 1);
        EXPECT_FALSE(m.value(0, u"SToCntDate"_s).isNull());
        const auto held = issues(shiftId, u"S"_s, u"K"_s);
        qint64 lastFo = -1, lastBfo = -1;
        for (const headoffice::ShiftIssue& i : held)
            (i.returns ? lastBfo : lastFo) = i.actId;
        EXPECT_EQ(held.size(), c.issued.size());
        EXPECT_EQ(m.value(0, u"CntFoActID"_s).toLongLong(), c.foMarked ? lastFo : -1);
        EXPECT_EQ(m.value(0, u"CntBFoActID"_s).toLongLong(), c.bfoMarked ? lastBfo : -1);
        EXPECT_EQ(sentActs(shiftId, u"FO"_s).size(), c.foCustomers);
        EXPECT_TRUE(r.good.contains(u" شیفت شماره %1 به تاریخ 1405/09/27 ارسال شد"_s.arg(shiftId)));
        EXPECT_EQ(r.good.last(), u"عملیات ارسال شیفت های بسته شده به اتمام رسید"_s);
    }
    // The description of a customer's sales, its invoice discount and the second customer's own id.
    const auto last = requests(u"sodore_OzFo"_s);
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(last[0].value(u"_Desc"_s), u"فاکتورهای فروش شیفت %1مربوط به شخص P0001"_s.arg(shiftId));
    EXPECT_EQ(sentActs(shiftId, u"FO"_s).size(), 2);
}

TEST_P(OutletUploadTest, SalesOnlyLogsTheMissingReturnsAndTheSummaryCarriesTheCashCount)
{
    shift(7);
    closing(7, u"S"_s, u"K"_s);
    cashCount(7, u"S"_s, u"K"_s, 1200, 1150, 1180);
    sale(7, u"S"_s, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 3, 400, 0, 20}}, 5);
    Recorder r;
    EXPECT_TRUE(sendRecord(7, u"S"_s, u"K"_s, r));
    EXPECT_TRUE(r.good.contains(u"در شیفت شماره 7 هیچ فاکتور برگشت از فروشی ثبت نشده است"_s));
    EXPECT_EQ(mark(7, u"S"_s, u"K"_s).value(0, u"CntBFoActID"_s).toLongLong(), -1);
    const auto data = ho().withState([](headoffice::State& s) { return s.shiftData; });
    ASSERT_TRUE(data.contains({7, u"S"_s, u"K"_s}));
    const soap::Record sent = data.find({7, u"S"_s, u"K"_s}).value();
    EXPECT_EQ(sent.text(u"ShiftVajhDetail"_s), u"10010001,صندوق ها,1200,1150,1180"_s);
    EXPECT_EQ(sent.integer(u"TotFoNumber"_s), 1);
    EXPECT_EQ(sent.number(u"TotFoAmount"_s), 1200.0 - 5);
    EXPECT_EQ(sent.text(u"ShiftDate"_s), u"2026/12/18"_s);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzShiftDataDue"_s).toInt(), 0);
}

TEST_P(OutletUploadTest, OneShiftAnswersAndTheRecordWithoutCashCountStaysMarked)
{
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    bool sendShift = false;

    // No closing row at all: the dialog, true, something (nothing) to send.
    shift(1);
    EXPECT_TRUE(sync.SendCloseOneShiftDataToCenter(1, sendShift));
    EXPECT_TRUE(sendShift);
    EXPECT_EQ(r.messages, QStringList{u"در شیفت مورد نظر عملکردی ثبت نشده است"_s});
    EXPECT_EQ(ho().calls(u"del_OzPrePosShift"_s), 0);

    // Two stations, one still open: only the closed one goes; no cash count: marked, false.
    shift(2);
    closing(2, u"S1"_s, u"K"_s);
    closing(2, u"S2"_s, u"K"_s, false);
    sale(2, u"S1"_s, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 1, 10, 0, 0}});
    r.messages.clear();
    EXPECT_FALSE(sync.SendCloseOneShiftDataToCenter(2, sendShift));
    EXPECT_TRUE(sendShift);
    EXPECT_EQ(mark(2, u"S1"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 1);
    EXPECT_EQ(mark(2, u"S2"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 0);
    EXPECT_EQ(ho().calls(u"OzSetShiftData"_s), 0);
    EXPECT_EQ(r.messages, QStringList{}); // no message for a record without cash-count rows

    // Everything closed is sent now: true, nothing to send, the dialog once; the record is not sent again.
    year->exec(u"DELETE FROM Pos_ShiftD WHERE Ch_Code = 'S2'"_s);
    const int issuesBefore = ho().calls(u"sodore_OzFo"_s);
    EXPECT_TRUE(sync.SendCloseOneShiftDataToCenter(2, sendShift));
    EXPECT_FALSE(sendShift);
    EXPECT_EQ(r.messages, QStringList{u"هیج شیفت بسته شده ای برای ارسال به مرکز وجود ندارد"_s});
    EXPECT_EQ(ho().calls(u"sodore_OzFo"_s), issuesBefore);
}

TEST_P(OutletUploadTest, WholeUploadTakesTheEligibleShiftsAndStopsAtTheFirstFailure)
{
    for (int s : {1, 2, 3}) {
        shift(s);
        closing(s, u"S"_s, u"K"_s);
        cashCount(s, u"S"_s, u"K"_s, 1, 1, 1);
        sale(s, u"S"_s, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 1, 10, 0, 0}});
    }
    // Shift 2's issue is refused: shift 1 stays marked, 3 waits.
    ho().script({u"sodore_OzFo"_s, 2, FaultKind::Code, -3});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_FALSE(sync.SendCloseAllShiftDataToCenter());
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 1);
    EXPECT_EQ(mark(2, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 0);
    EXPECT_EQ(mark(3, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 0);
    EXPECT_TRUE(issues(2, u"S"_s, u"K"_s).isEmpty());
    EXPECT_TRUE(logNames().contains(u"sodore_OzFoResponse"_s));
    EXPECT_TRUE(logNames().contains(u"عملیات ارسال شیفتهای باز با شکست مواجه شد"_s));

    Recorder again;
    TOutletSyncData next(*y->dm1->MSConnection1, again);
    EXPECT_TRUE(next.SendCloseAllShiftDataToCenter());
    for (int s : {1, 2, 3})
        EXPECT_EQ(issues(s, u"S"_s, u"K"_s).size(), 1) << s;
    Recorder none;
    TOutletSyncData last(*y->dm1->MSConnection1, none);
    EXPECT_TRUE(last.SendCloseAllShiftDataToCenter());
    EXPECT_EQ(none.good, QStringList{u"داده ای برای ارسال وجود ندارد"_s});
}

TEST_P(OutletUploadTest, OnlyTheAnswerOneAcceptsABatch)
{
    shift(1);
    closing(1, u"S"_s, u"K"_s);
    cashCount(1, u"S"_s, u"K"_s, 1, 1, 1);
    QList<SaleLine> lines;
    for (int i = 1; i <= 25; ++i)
        lines << SaleLine{u"L%1"_s.arg(i, 2, 10, QChar(u'0')), 1, 10, 0, 0};
    sale(1, u"S"_s, u"K"_s, u"ACC-P1"_s, lines);
    const struct {
        qint64 answer;
        QString text;
    } answers[] = {{0, u"عدم توانایی ارسال رکوردهای فاکتور "_s},
                   {2, u"عدم توانایی ارسال رکوردهای فاکتور "_s},
                   {-4, u"تعداد رکورد ارسال شده به درستی به مرکز نرسیده است"_s}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        ho().clearScript();
        ho().script({u"N_TmpBill_Record"_s, 0, FaultKind::Code, a.answer});
        year->exec(u"DELETE FROM OzActLog"_s);
        Recorder r;
        EXPECT_FALSE(sendRecord(1, u"S"_s, u"K"_s, r));
        EXPECT_EQ(ho().calls(u"sodore_OzFo"_s), 0); // never issued short of its lines
        EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 0);
        const engine::ResultSet log = logRows();
        ASSERT_GE(log.rowCount(), 1);
        EXPECT_EQ(log.value(0, u"PrcName"_s).toString(), u"TN_TmpBill_RecordResponse"_s);
        EXPECT_EQ(log.value(0, u"ErrParamList"_s).toString(), a.text);
        EXPECT_EQ(r.good.last(), u"در ارسال شیفتهای بسته شده خطایی رخ داده و عملیات متوقف گردید."_s);
    }
}

// ---- Faults: the head office holds each document once, the outlet marks it once -----------------------

TEST_P(OutletUploadTest, SalesIssuedThenCutAreSentAgainOnce)
{
    oneClosedRecord();
    salesReturn(1, u"S"_s, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 1, 10, 0}});
    ho().script({u"sodore_OzFo"_s, 1, FaultKind::ApplyThenCut, 0});
    Recorder r;
    EXPECT_FALSE(sendRecord(1, u"S"_s, u"K"_s, r));
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 0);

    Recorder again;
    EXPECT_TRUE(sendRecord(1, u"S"_s, u"K"_s, again));
    const auto held = issues(1, u"S"_s, u"K"_s);
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held[0].returns, false);
    EXPECT_EQ(held[1].returns, true);
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"CntFoActID"_s).toLongLong(), held[0].actId);
    EXPECT_EQ(sentActs(1, u"FO"_s), QList<qint64>{held[0].actId});
    EXPECT_EQ(sentActs(1, u"BFO"_s), QList<qint64>{held[1].actId});
}

TEST_P(OutletUploadTest, KilledAfterTheReturnsWereIssuedAndBeforeTheMark)
{
    oneClosedRecord();
    salesReturn(1, u"S"_s, u"K"_s, u"ACC-P2"_s, {{u"A1"_s, 1, 10, 0}});
    {
        syncharness::SyncChild child(ws->inst->config(), ws->appFolder, ErrorLogFileName(), u"shift 1 S K"_s);
        ASSERT_TRUE(child.ready());
        ho().script({u"sodore_OzBFo"_s, 1, FaultKind::ApplyThenKill, 0, child.pid()});
        child.go();
        ASSERT_TRUE(child.waitForDeath());
    }
    EXPECT_EQ(issues(1, u"S"_s, u"K"_s).size(), 2); // both halves issued at the head office
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 0);

    ho().clearScript();
    Recorder r;
    EXPECT_TRUE(sendRecord(1, u"S"_s, u"K"_s, r));
    const auto held = issues(1, u"S"_s, u"K"_s);
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held[0].returns, false);
    EXPECT_EQ(held[1].returns, true);
    const engine::ResultSet m = mark(1, u"S"_s, u"K"_s);
    EXPECT_EQ(m.value(0, u"CntFoActID"_s).toLongLong(), held[0].actId);
    EXPECT_EQ(m.value(0, u"CntBFoActID"_s).toLongLong(), held[1].actId);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzShiftSentAct"_s).toInt(), 2);
}

TEST_P(OutletUploadTest, FailedCleanUpStopsTheRecordBeforeAnythingIsIssuedAgain)
{
    oneClosedRecord();
    // The first attempt's issue is applied and cut, and its own clean-up fails: the head office keeps it.
    ho().script({u"sodore_OzFo"_s, 1, FaultKind::ApplyThenCut, 0});
    ho().script({u"del_OzPrePosShift"_s, 2, FaultKind::SoapFault, 0});
    Recorder r1;
    EXPECT_FALSE(sendRecord(1, u"S"_s, u"K"_s, r1));
    ASSERT_EQ(issues(1, u"S"_s, u"K"_s).size(), 1);

    // The next attempt's clean-up fails too: it stops, nothing is issued a second time.
    ho().script({u"del_OzPrePosShift"_s, 3, FaultKind::Code, -1});
    Recorder r2;
    EXPECT_FALSE(sendRecord(1, u"S"_s, u"K"_s, r2));
    EXPECT_EQ(ho().calls(u"New_TmpHFactor"_s), 1);
    EXPECT_EQ(issues(1, u"S"_s, u"K"_s).size(), 1);
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 0);
    EXPECT_EQ(logRows().value(logRows().rowCount() - 1, u"PrcName"_s).toString(), u"del_OzPrePosShift"_s);

    Recorder r3;
    EXPECT_TRUE(sendRecord(1, u"S"_s, u"K"_s, r3));
    EXPECT_EQ(issues(1, u"S"_s, u"K"_s).size(), 1);
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 1);
}

TEST_P(OutletUploadTest, FailedMarkAnswersFalseAndTheResendIsSafe)
{
    oneClosedRecord();
    // A positive answer without an operation id: the mark refuses it.
    ho().script({u"sodore_OzFo"_s, 1, FaultKind::Code, 5});
    Recorder r;
    EXPECT_FALSE(sendRecord(1, u"S"_s, u"K"_s, r));
    EXPECT_TRUE(logNames().contains(u"Oz_MarkShiftSent"_s));
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 0);
    EXPECT_EQ(ho().calls(u"OzSetShiftData"_s), 0);

    Recorder again;
    EXPECT_TRUE(sendRecord(1, u"S"_s, u"K"_s, again));
    EXPECT_EQ(issues(1, u"S"_s, u"K"_s).size(), 1);
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 1);
}

TEST_P(OutletUploadTest, RecordSentAgainReplacesItsIdsAndTheHeadOfficeHoldsItOnce)
{
    // The shift-closing form sent the record; the settlement sends it again.
    oneClosedRecord();
    Recorder r;
    ASSERT_TRUE(sendRecord(1, u"S"_s, u"K"_s, r));
    const qint64 first = sentActs(1, u"FO"_s).value(0);
    ASSERT_TRUE(sendRecord(1, u"S"_s, u"K"_s, r));
    const auto held = issues(1, u"S"_s, u"K"_s);
    ASSERT_EQ(held.size(), 1);
    EXPECT_NE(held[0].actId, first);
    EXPECT_EQ(sentActs(1, u"FO"_s), QList<qint64>{held[0].actId});
    EXPECT_EQ(mark(1, u"S"_s, u"K"_s).value(0, u"CntFoActID"_s).toLongLong(), held[0].actId);
}

TEST_P(OutletUploadTest, RefusedCashCountStaysDueAndGoesWithTheNextUpload)
{
    for (const QString& station : {u"S1"_s, u"S2"_s}) {
        closing(1, station, u"K"_s);
        cashCount(1, station, u"K"_s, 5, 5, 5);
        sale(1, station, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 1, 10, 0, 0}});
    }
    shift(1);
    ho().script({u"OzSetShiftData"_s, 1, FaultKind::Code, -1});
    Recorder r;
    EXPECT_FALSE(sendRecord(1, u"S1"_s, u"K"_s, r));
    EXPECT_EQ(r.messages, QStringList{u"در ارسال خلاصه عملکرد شیفت خطایی رخ داده است."_s});
    EXPECT_EQ(mark(1, u"S1"_s, u"K"_s).value(0, u"SToCnt"_s).toInt(), 1); // the documents were issued
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzShiftDataDue WHERE Ch_Code = 'S1'"_s).toInt(), 1);

    // The next upload (another station) sends the one due first, then its own.
    Recorder next;
    EXPECT_TRUE(sendRecord(1, u"S2"_s, u"K"_s, next));
    const auto data = ho().withState([](headoffice::State& s) { return s.shiftData; });
    EXPECT_TRUE(data.contains({1, u"S1"_s, u"K"_s}));
    EXPECT_TRUE(data.contains({1, u"S2"_s, u"K"_s}));
    EXPECT_EQ(data.find({1, u"S1"_s, u"K"_s}).value().text(u"ShiftDate"_s), u"2026/12/18"_s);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzShiftDataDue"_s).toInt(), 0);
    EXPECT_EQ(issues(1, u"S1"_s, u"K"_s).size(), 1); // the due summary sent nothing else
}

TEST_P(OutletUploadTest, ACashCountDueGoesWithTheNextExchangeWithoutANewShift)
{
    closing(1, u"S1"_s, u"K"_s);
    cashCount(1, u"S1"_s, u"K"_s, 5, 5, 5);
    sale(1, u"S1"_s, u"K"_s, u"ACC-P1"_s, {{u"A1"_s, 1, 10, 0, 0}});
    shift(1);
    ho().script({u"OzSetShiftData"_s, 1, FaultKind::Code, -1});
    Recorder r;
    EXPECT_FALSE(sendRecord(1, u"S1"_s, u"K"_s, r));
    ASSERT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzShiftDataDue"_s).toInt(), 1);
    const int summaries = ho().calls(u"OzSetShiftData"_s);
    const int issued = ho().calls(u"sodore_OzFo"_s);

    // The next exchange, no other shift closed: the summary alone goes, and nothing else.
    Recorder next;
    TOutletSyncData sync(*y->dm1->MSConnection1, next);
    EXPECT_TRUE(sync.SendCloseAllShiftDataToCenter());
    EXPECT_EQ(ho().calls(u"OzSetShiftData"_s), summaries + 1);
    EXPECT_EQ(ho().calls(u"sodore_OzFo"_s), issued);
    const auto data = ho().withState([](headoffice::State& s) { return s.shiftData; });
    ASSERT_TRUE(data.contains({1, u"S1"_s, u"K"_s}));
    EXPECT_EQ(data.find({1, u"S1"_s, u"K"_s}).value().text(u"ShiftDate"_s), u"2026/12/18"_s);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzShiftDataDue"_s).toInt(), 0);
    EXPECT_EQ(issues(1, u"S1"_s, u"K"_s).size(), 1);

    // Nothing due and nothing closed: the exchange asks the head office nothing.
    Recorder none;
    TOutletSyncData last(*y->dm1->MSConnection1, none);
    EXPECT_TRUE(last.SendCloseAllShiftDataToCenter());
    EXPECT_EQ(ho().calls(u"OzSetShiftData"_s), summaries + 1);
    EXPECT_EQ(none.good, QStringList{u"داده ای برای ارسال وجود ندارد"_s});
}

// ---- Balances, postings, requests, notices ----------------------------------------------------------

TEST_P(OutletUploadTest, BalancesComeFromTheBooksAndNoRowIsAFailure)
{
    Recorder r;
    {
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_FALSE(sync.SendMandeHesabToCenter());
    }
    EXPECT_EQ(r.good.last(), u"فرایند ارسال مانده حسابها به مرکز با شکست مواجه شد"_s);
    EXPECT_EQ(ho().calls(u"OzSetAccMandeh"_s), 0);

    const auto voucher = [&](int num, const QDate& date, const QString& debit, const QString& credit,
                             qint64 amount) {
        year->exec(
            uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date, T_BEDEH, T_BESTAN) VALUES (:N, :N, :D, :M, :M))sql"_s,
            {{u"N"_s, num},
             {u"D"_s, date.toString(u"yyyy-MM-dd 00:00:00"_s)},
             {u"M"_s, rials(amount).raw()}});
        for (const auto& [account, type] : {std::pair{debit, 0}, std::pair{credit, 1}})
            year->exec(
                uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :A, :T, :D, :C))sql"_s,
                {{u"N"_s, num},
                 {u"A"_s, account},
                 {u"T"_s, type},
                 {u"D"_s, type == 0 ? rials(amount).raw() : 0},
                 {u"C"_s, type == 1 ? rials(amount).raw() : 0}});
    };
    // A detail account under the bank heading, which is then no longer postable itself.
    year->exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child)
                      VALUES ('1001000200001', '  بانک ملی', 4, '10010002', 0))sql"_s);
    year->exec(u"UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = '10010002'"_s);
    // Vouchers today count; one after today does not.
    const QDate today = QDate::currentDate();
    voucher(1, today, u"10010001"_s, u"30010001"_s, 1500);
    voucher(2, today, u"1001000200001"_s, u"30010001"_s, 40);
    voucher(3, today.addDays(1), u"10010001"_s, u"30010001"_s, 9);
    Recorder r2;
    TOutletSyncData sync(*y->dm1->MSConnection1, r2);
    EXPECT_TRUE(sync.SendMandeHesabToCenter());
    const auto balances = ho().withState([](headoffice::State& s) { return s.balances; });
    QStringList got;
    for (const soap::Record& b : balances)
        got << b.text(u"AccKind"_s) + u' ' + b.text(u"AccCode"_s) + u' ' + b.text(u"AccName"_s) + u' ' +
                   soap::decimalText(*b.decimal(u"AccValue"_s));
    EXPECT_EQ(
        got, (QStringList{
                 u"A 10010001 صندوق ها 1500"_s, u"A 1001000200001 بانک ملی 40"_s,
                 u"A 30010001 %1 -1540"_s.arg(
                     year->scalar(u"SELECT TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = '30010001'"_s)
                         .toString())}));
    EXPECT_EQ(r2.progress, (QList<qint16>{34, 67, 100}));
    EXPECT_EQ(r2.good.last(), u"تمامی مانده حسابها به درستی برای مرکز ارسال شد"_s);
}

TEST_P(OutletUploadTest, PostingsOfOneNumberAndTwoKindsAreMarkedApartAndOneWithoutVoucherWaits)
{
    year->exec(
        uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date) VALUES (1, 1, '2026-12-18 00:00:00'))sql"_s);
    const auto posting = [&](const QString& kind, int nu, const QVariant& voucher) {
        year->exec(uR"sql(
            INSERT INTO DirectInSanad (D_Kind, D_Nu, Acc_Bedeh, Acc_Bestan, D_Price, D_Date, D_Note, Sanad_A_Num, SDtoCnt)
            VALUES (:K, :N, '10010001', '30010001', :P, '2026-12-18 00:00:00', 'یادداشت', :V, 0))sql"_s,
                   {{u"K"_s, kind}, {u"N"_s, nu}, {u"P"_s, rials(250).raw()}, {u"V"_s, voucher}});
    };
    posting(u"HZ"_s, 4, 1);
    posting(u"DR"_s, 4, 1);
    posting(u"HZ"_s, 5, 99); // its voucher is missing
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_TRUE(sync.SendDirectInSanadToCenter());
    const auto rq = requests(u"OzSetDsInSanad"_s);
    ASSERT_EQ(rq.size(), 2);
    EXPECT_EQ(rq[0].value(u"OzDs_Kind"_s), u"HZ"_s);
    EXPECT_EQ(rq[1].value(u"OzDs_Kind"_s), u"DR"_s);
    EXPECT_EQ(rq[0].value(u"AccN_Bedeh"_s), u"صندوق ها"_s);
    EXPECT_EQ(rq[0].value(u"Ds_Price"_s), u"250"_s);
    EXPECT_EQ(ho().withState([](headoffice::State& s) { return s.postings.size(); }), 2);
    EXPECT_EQ(
        year->scalar(u"SELECT COUNT(*) FROM DirectInSanad WHERE SDtoCnt = 1 AND SDtoCntDate IS NOT NULL"_s)
            .toInt(),
        2);
    EXPECT_EQ(year->scalar(u"SELECT SDtoCnt FROM DirectInSanad WHERE D_Nu = 5"_s).toInt(), 0);
    EXPECT_EQ(r.progress, (QList<qint16>{50, 100}));

    Recorder none;
    TOutletSyncData again(*y->dm1->MSConnection1, none);
    EXPECT_TRUE(again.SendDirectInSanadToCenter());
    EXPECT_TRUE(none.good.contains(u"هیچ عملیات خودکاری برای ارسال به مرکز وجود ندارد"_s));
}

TEST_P(OutletUploadTest, PostingAppliedThenCutIsSentAgainWithItsNumberAndKeptOnce)
{
    year->exec(
        uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date) VALUES (1, 1, '2026-12-18 00:00:00'))sql"_s);
    year->exec(uR"sql(
        INSERT INTO DirectInSanad (D_Kind, D_Nu, Acc_Bedeh, Acc_Bestan, D_Price, Sanad_A_Num, SDtoCnt)
        VALUES ('HZ', 8, '10010001', '30010001', 10000, 1, NULL))sql"_s);
    ho().script({u"OzSetDsInSanad"_s, 1, FaultKind::ApplyThenCut, 0});
    Recorder r;
    {
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_FALSE(sync.SendDirectInSanadToCenter());
    }
    EXPECT_EQ(year->scalar(u"SELECT COALESCE(SDtoCnt, 0) FROM DirectInSanad"_s).toInt(), 0);
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_TRUE(sync.SendDirectInSanadToCenter());
    EXPECT_EQ(year->scalar(u"SELECT SDtoCnt FROM DirectInSanad"_s).toInt(), 1);
    const auto kept = ho().withState([](headoffice::State& s) { return s.postings; });
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().resends, 1);
}

class OutletRequestUploadTest : public OutletUploadTest
{
protected:
    // A request (exporter APP, no party) or, with `party`, a proforma of the same pair.
    qint64 draft(int type, qint64 number, const QList<std::tuple<QString, double, qint64, qint64>>& lines,
                 const QString& party = {})
    {
        const qint64 id = ++m_draftId;
        year->exec(uR"sql(
            INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Exporter, Draftt_AccCode)
            VALUES (:Id, '1', :T, :N, :E, :P))sql"_s,
                   {{u"Id"_s, id},
                    {u"T"_s, QString::number(type)},
                    {u"N"_s, number},
                    {u"E"_s, party.isEmpty() ? QVariant(u"APP"_s) : QVariant(QMetaType::fromType<QString>())},
                    {u"P"_s, party.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(party)}});
        for (const auto& [code, qty, price, discount] : lines) {
            item(code);
            year->exec(uR"sql(
                INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, Price, Takhfif)
                VALUES (:Row, :Id, '1', :K, :Q, :P, :T))sql"_s,
                       {{u"Row"_s, ++m_lineId},
                        {u"Id"_s, id},
                        {u"K"_s, code},
                        {u"Q"_s, qty},
                        {u"P"_s, Currency::fromDouble(double(price) / 10.0, Rounding::HalfUp).raw()},
                        {u"T"_s, rials(discount).raw()}});
        }
        return id;
    }
    // One upload of the requests whose recording meets `fault`: it fails and marks nothing.
    void uploadRecordingMeets(FaultKind fault, Recorder& r)
    {
        ho().script({u"Sabte_OzDraft"_s, ho().calls(u"Sabte_OzDraft"_s) + 1, fault, 0});
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_FALSE(sync.SendDraftDataToCenter());
    }
    engine::ResultSet status(qint64 id)
    {
        return year->query(uR"sql(SELECT NextStatusKind, NuLastStatus FROM H_Draft WHERE Id = :Id)sql"_s,
                           {{u"Id"_s, id}});
    }
    qint64 m_draftId = 0;
};

TEST_P(OutletRequestUploadTest, RequestsAreSentMarkedByTypeAndProformasStay)
{
    // Prices in tenths: 12505 is 1250.5.
    const qint64 purchase = draft(0, 31, {{u"K1"_s, 2, 12505, 0}});
    const qint64 back = draft(1, 32, {{u"K2"_s, 1, 100, 3}});
    const qint64 proforma = draft(0, 33, {{u"K3"_s, 1, 100, 0}}, u"ACC-P1"_s);
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_TRUE(sync.SendDraftDataToCenter());
    const auto batches = requests(u"N_TmpBill_Record"_s);
    ASSERT_EQ(batches.size(), 2);
    EXPECT_EQ(batches[0].value(u"streamedParams"_s), u"1,2,2501000,0#K1,2,1250500,0"_s);
    EXPECT_EQ(batches[1].value(u"streamedParams"_s), u"1,1,10000,3#K2,1,10000,3"_s);
    const auto recorded = requests(u"Sabte_OzDraft"_s);
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].value(u"Oz_DraftNuInOutlet"_s), u"31"_s);
    EXPECT_EQ(recorded[1].value(u"D_Type"_s), u"1"_s);
    const auto drafts = ho().withState([](headoffice::State& s) { return s.drafts; });
    EXPECT_EQ(status(purchase).value(0, u"NextStatusKind"_s).toString(), u"FO"_s);
    EXPECT_EQ(status(purchase).value(0, u"NuLastStatus"_s).toLongLong(),
              drafts.find({1, 31}).value().answer.integer(u"NuDraft"_s));
    EXPECT_EQ(status(back).value(0, u"NextStatusKind"_s).toString(), u"BFO"_s);
    EXPECT_TRUE(status(proforma).value(0, u"NextStatusKind"_s).isNull());
    EXPECT_EQ(r.good.last(), u"تمامی سفارشات به درستی به مرکز ارسال شد"_s);
    EXPECT_EQ(r.progress, (QList<qint16>{50, 100}));
}

TEST_P(OutletRequestUploadTest, RequestRecordedThenCutGetsTheSameHeadOfficeNumber)
{
    const qint64 id = draft(0, 40, {{u"K1"_s, 1, 10, 0}});
    ho().script({u"Sabte_OzDraft"_s, 1, FaultKind::ApplyThenCut, 0});
    Recorder r;
    {
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_FALSE(sync.SendDraftDataToCenter());
    }
    EXPECT_TRUE(status(id).value(0, u"NextStatusKind"_s).isNull());
    EXPECT_TRUE(logNames().contains(u"SodoreDraft"_s));
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_TRUE(sync.SendDraftDataToCenter());
    const auto drafts = ho().withState([](headoffice::State& s) { return s.drafts; });
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts.first().resends, 1);
    EXPECT_EQ(status(id).value(0, u"NuLastStatus"_s).toLongLong(),
              drafts.first().answer.integer(u"NuDraft"_s));
}

TEST_P(OutletRequestUploadTest, ARetriedRequestLeavesTheHeadOfficeAsOneUploadWould)
{
    // The recording's answer lost after it was applied, or before: either way the retry records the
    // temporary invoice the first upload filled, and opens and fills no second one.
    struct Case {
        const char* what;
        FaultKind fault;
        int resends; // of the recording the head office kept
    };
    const Case cases[] = {
        {"recorded, then the answer cut", FaultKind::ApplyThenCut, 1},
        {"cut before it was recorded", FaultKind::CutBeforeApplying, 0},
        {"refused with a server error", FaultKind::Http500, 0},
    };
    qint64 number = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++number;
        ho().withState([](headoffice::State& s) {
            s.tmpInvoices.clear();
            s.drafts.clear();
            return 0;
        });
        const int opened = ho().calls(u"New_TmpHFactor"_s);
        const int batches = ho().calls(u"N_TmpBill_Record"_s);
        const qint64 id = draft(0, number, {{u"K1"_s, 1, 10, 0}, {u"K2"_s, 2, 20, 0}});
        Recorder r;
        uploadRecordingMeets(c.fault, r);
        EXPECT_TRUE(status(id).value(0, u"NextStatusKind"_s).isNull());
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_TRUE(sync.SendDraftDataToCenter());

        EXPECT_EQ(ho().calls(u"New_TmpHFactor"_s), opened + 1) << "one temporary invoice";
        EXPECT_EQ(ho().calls(u"N_TmpBill_Record"_s), batches + 1) << "its lines uploaded once";
        const auto state =
            ho().withState([](headoffice::State& s) { return std::make_pair(s.tmpInvoices, s.drafts); });
        EXPECT_EQ(state.first.size(), 1);
        ASSERT_EQ(state.second.size(), 1);
        EXPECT_EQ(state.second.first().resends, c.resends);
        EXPECT_EQ(state.second.first().request.integer(u"Tmp_Id"_s), state.first.firstKey());
        EXPECT_EQ(status(id).value(0, u"NextStatusKind"_s).toString(), u"FO"_s);
        EXPECT_EQ(status(id).value(0, u"NuLastStatus"_s).toLongLong(),
                  state.second.first().answer.integer(u"NuDraft"_s));
        EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzDraftSend"_s).toInt(), 0);
    }
}

TEST_P(OutletRequestUploadTest, ARetryTheHeadOfficeNoLongerKnowsGoesWhole)
{
    const qint64 id = draft(0, 70, {{u"K1"_s, 1, 10, 0}});
    Recorder r;
    uploadRecordingMeets(FaultKind::CutBeforeApplying, r);
    ASSERT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzDraftSend"_s).toInt(), 1);
    // The head office was restored from a copy: the temporary invoice is gone.
    ho().withState([](headoffice::State& s) {
        s.tmpInvoices.clear();
        return 0;
    });
    const int opened = ho().calls(u"New_TmpHFactor"_s);
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_TRUE(sync.SendDraftDataToCenter());
    EXPECT_EQ(ho().calls(u"New_TmpHFactor"_s), opened + 1);
    EXPECT_EQ(ho().withState([](headoffice::State& s) { return s.drafts.size(); }), 1);
    EXPECT_EQ(status(id).value(0, u"NextStatusKind"_s).toString(), u"FO"_s);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM OzDraftSend"_s).toInt(), 0);
}

TEST_P(OutletUploadTest, RefusedNoticeBetweenTwoSentOnes)
{
    for (int nu : {61, 62, 63})
        year->exec(uR"sql(
            INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh, Tarikh_Vajh, Note_Vajh, IsForCnt, SdToCnt)
            VALUES (:N, 1, 'ACC-P1', :P, '2026-12-18 00:00:00', 'به مرکز', 1, 0))sql"_s,
                   {{u"N"_s, nu}, {u"P"_s, rials(nu * 100).raw()}});
    // Not a payment to the head office: never a notice.
    year->exec(uR"sql(
        INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh, IsForCnt, SdToCnt)
        VALUES (64, 1, 'ACC-P1', 1, 0, 0))sql"_s);
    ho().script({u"OzNoticetoPayVajh"_s, 2, FaultKind::Code, -1});
    Recorder r;
    {
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_FALSE(sync.SendPVajhListToCenter());
    }
    EXPECT_EQ(r.messages, QStringList{u"در ارسال پرداختی ها خطایی پیش آمده است ."_s});
    const auto sentMarks = [&] {
        QList<qint64> n;
        for (
            const engine::Row& row :
            year->query(
                    u"SELECT Nu_Vajh FROM H_Vajh WHERE SdToCnt = 1 AND SdToCntDate IS NOT NULL ORDER BY Nu_Vajh"_s)
                .rows)
            n << row[0].toLongLong();
        return n;
    };
    EXPECT_EQ(sentMarks(), (QList<qint64>{61, 63}));
    EXPECT_EQ(r.progress, (QList<qint16>{34, 67, 100}));
    EXPECT_EQ(requests(u"OzNoticetoPayVajh"_s)[0].value(u"VajhPrice"_s), u"6100"_s);

    // Applied then cut: sent again with its number, kept once, marked.
    ho().clearScript();
    ho().script({u"OzNoticetoPayVajh"_s, 0, FaultKind::ApplyThenCut, 0});
    Recorder cut;
    {
        TOutletSyncData sync(*y->dm1->MSConnection1, cut);
        EXPECT_FALSE(sync.SendPVajhListToCenter());
    }
    EXPECT_EQ(sentMarks(), (QList<qint64>{61, 63}));
    ho().clearScript();
    Recorder last;
    TOutletSyncData sync(*y->dm1->MSConnection1, last);
    EXPECT_TRUE(sync.SendPVajhListToCenter());
    EXPECT_EQ(sentMarks(), (QList<qint64>{61, 62, 63}));
    const auto kept = ho().withState([](headoffice::State& s) { return s.notices; });
    EXPECT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.find({1, 62}).value().resends, 1);
    EXPECT_EQ(last.good.last(), u"لیست پرداخت وجه به مرکز بدرستی ارسال شد"_s);
}

OUTLET_ON_ALL_ENGINES(OutletUploadTest);
OUTLET_ON_ALL_ENGINES(OutletRequestUploadTest);

} // namespace
