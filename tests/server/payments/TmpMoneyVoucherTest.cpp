// The temporary money voucher on both engines: the header sums after every kind of change, the lines each
// direction takes, the cheque lines' checks and the data they take from the cheque, and the account
// functions around a voucher.

#include "PaymentsFixture.h"

#include "server/treasury/ChequeChain.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::payments;

namespace
{

class TmpMoneyVoucherTest : public PaymentsFixture
{
public:
    // Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol, Sum_Credit, Takhfif, Items_Vajh, Tot_Vajh in rials.
    QList<qint64> sums(qint64 tmp)
    {
        const auto r = db->query(uR"sql(
            SELECT Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol, Sum_Credit, Takhfif, Items_Vajh, Tot_Vajh
            FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                                 {{u"Id"_s, tmp}});
        QList<qint64> out;
        for (int i = 0; i < 8; ++i)
            out << (i == 6 ? r.rows[0][i].toLongLong() : r.rows[0][i].toLongLong() / 10000);
        return out;
    }
    int editLine(qint64 line, qint64 rials, qint64 feeRials = 0)
    {
        return db
            ->call(u"Edit_TmpVajh_Record;1"_s,
                   {{u"V_SysNo"_s, line},
                    {u"V_Date"_s, QDateTime(QDate(2025, 4, 1), QTime(0, 0))},
                    {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(units(rials)))},
                    {u"V_No"_s, u"88"_s},
                    {u"V_Desc"_s, u"اصلاح"_s},
                    {u"Bank_Cost"_s,
                     feeRials > 0 ? QVariant::fromValue(Currency::fromRaw(units(feeRials))) : QVariant()},
                    {u"Ch_UserCode"_s, u"12"_s},
                    {u"Ch_Sayad"_s, u"1234567890123456"_s},
                    {u"Ch_Jary"_s, u"55/2"_s},
                    {u"Ch_Place"_s, u"مرکزي"_s},
                    {u"Ch_P_AccBank"_s, kBank}})
            .returnValue;
    }
    qint64 lineId(const engine::ProcResult& r) { return r.output(u"V_SysNo"_s).toLongLong(); }
    // A received cheque in hand and an issued open cheque, written by the chain as a voucher would.
    qint64 chequeRowOfType(int type)
    {
        engine::Transaction tx(*db);
        server::treasury::NewCheque c;
        c.type = type;
        c.number = u"7001"_s;
        c.dueDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
        c.price = units(60);
        c.desc = u"چک"_s;
        c.jary = u"10/1"_s;
        c.giverAccount = type == 0 ? buyer : kChequesOut;
        c.holderAccount = type == 0 ? kChequesIn : buyer;
        c.bankAccount = kBank;
        const qint64 id = server::treasury::writeFirstChequeRow(*db, c);
        tx.commit();
        return id;
    }
};

TEST_P(TmpMoneyVoucherTest, HeaderSumsFollowEveryChange)
{
    const qint64 tmp = newTmp(Receipt);
    ASSERT_GT(tmp, 0);
    EXPECT_EQ(sums(tmp), QList<qint64>({0, 0, 0, 0, 0, 0, 0, 0}));
    const qint64 cash = lineId(addLine(tmp, {u"0"_s, 100, buyer, kBox}));
    const qint64 cheque = lineId(addLine(tmp, {u"1"_s, 40, buyer, kChequesIn, u"1"_s}));
    ASSERT_EQ(addLine(tmp, {u"4"_s, 5, kCreditors, kCard}).returnValue, TmpVajhRecorded);
    const qint64 issued = chequeRowOfType(1);
    ASSERT_EQ(addLine(tmp, {u"2"_s, 0, buyer, {}, {}, 0, issued}).returnValue, TmpVajhRecorded);
    EXPECT_EQ(sums(tmp), QList<qint64>({100, 40, 60, 0, 5, 0, 4, 205}));
    setHeader(tmp, {{u"Takhfif"_s, QVariant::fromValue(Currency::fromRaw(units(7)))}});
    EXPECT_EQ(sums(tmp), QList<qint64>({100, 40, 60, 0, 5, 7, 4, 212}));
    EXPECT_EQ(editLine(cash, 120), TmpVajhRecorded);
    EXPECT_EQ(editLine(cheque, 45), TmpVajhRecorded);
    EXPECT_EQ(sums(tmp), QList<qint64>({120, 45, 60, 0, 5, 7, 4, 237}));
    EXPECT_EQ(db->call(u"Del_TmpVajh_Record;1"_s, {{u"V_SysNo"_s, cash}}).returnValue, TmpVajhRecorded);
    EXPECT_EQ(sums(tmp), QList<qint64>({0, 45, 60, 0, 5, 7, 3, 117}));
    EXPECT_EQ(db->call(u"Del_TmpVajh_Record;1"_s, {{u"V_SysNo"_s, cash}}).returnValue, TmpVajhRefused);
    // The edited cheque line took the receipt's fields.
    const auto l =
        db->query(uR"sql(SELECT V_No, Ch_Jary, Ch_Sayad, Ch_P_AccBank FROM TmpDVajh WHERE V_SysNo = :L)sql"_s,
                  {{u"L"_s, cheque}});
    EXPECT_EQ(l.rows[0][0].toString(), u"88"_s);
    EXPECT_EQ(l.rows[0][1].toString(), u"55/2"_s);
    EXPECT_EQ(l.rows[0][2].toString(), u"1234567890123456"_s);
    EXPECT_TRUE(l.rows[0][3].isNull()) << "a received cheque names no bank of ours";

    EXPECT_EQ(db->call(u"Del_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}}).returnValue, TmpVajhRecorded);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id)sql"_s, {{u"Id"_s, tmp}}), 0);
}

TEST_P(TmpMoneyVoucherTest, LinesEachDirectionRefuses)
{
    const qint64 receipt = newTmp(Receipt);
    const qint64 payment = newTmp(Payment);
    const qint64 inHand = chequeRowOfType(0);
    const qint64 issuedOpen = chequeRowOfType(1);
    struct Case {
        const char* what;
        qint64 tmp;
        Line line;
        int code;
    };
    const Case cases[] = {
        {"no such voucher", 9999, {u"0"_s, 10, buyer, kBox}, TmpVajhRefused},
        {"an unknown kind", receipt, {u"7"_s, 10, buyer, kBox}, TmpVajhRefused},
        {"no amount", receipt, {u"0"_s, 0, buyer, kBox}, TmpVajhRefused},
        {"a receipt endorses nothing", receipt, {u"3"_s, 0, {}, buyer, {}, 0, inHand}, TmpVajhRefused},
        {"a payment takes no card", payment, {u"4"_s, 10, kCreditors, kCard}, TmpVajhRefused},
        {"a fee on a receipt", receipt, {u"0"_s, 10, buyer, kBank, {}, 1}, TmpVajhRefused},
        {"a fee on a payment's cheque", payment, {u"1"_s, 10, kChequesOut, buyer, {}, 1}, TmpVajhRefused},
        {"a receipt takes back only an issued cheque",
         receipt,
         {u"2"_s, 0, buyer, {}, {}, 0, inHand},
         TmpVajhRefused},
        {"a payment gives back only a received cheque",
         payment,
         {u"2"_s, 0, {}, buyer, {}, 0, issuedOpen},
         TmpVajhRefused},
        {"a cheque line names a row", payment, {u"3"_s, 0, {}, buyer}, TmpVajhRefused},
        {"a payment's own cheque names its bank",
         payment,
         {u"1"_s, 10, kChequesOut, buyer, u"9"_s},
         TmpVajhRefused},
        {"a payment's own cheque on a bank",
         payment,
         {u"1"_s, 10, kChequesOut, buyer, u"9"_s, 0, 0, kBank},
         TmpVajhRecorded},
        {"a fee on a payment's cash line", payment, {u"0"_s, 10, kBank, buyer, {}, 1}, TmpVajhRecorded},
        {"an issued cheque taken back", receipt, {u"2"_s, 0, buyer, {}, {}, 0, issuedOpen}, TmpVajhRecorded},
        {"the same cheque twice on one voucher",
         receipt,
         {u"2"_s, 0, buyer, {}, {}, 0, issuedOpen},
         TmpVajhRefused},
        {"a received cheque endorsed", payment, {u"3"_s, 0, {}, colleague, {}, 0, inHand}, TmpVajhRecorded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = count(uR"sql(SELECT COUNT(*) FROM TmpDVajh)sql"_s);
        EXPECT_EQ(addLine(c.tmp, c.line).returnValue, c.code);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDVajh)sql"_s),
                  before + (c.code == TmpVajhRecorded ? 1 : 0));
    }
}

TEST_P(TmpMoneyVoucherTest, ChequeLineTakesTheChequesOwnData)
{
    const qint64 issued = chequeRowOfType(1);
    const qint64 tmp = newTmp(Receipt);
    Line l{u"2"_s, 999, buyer, kBox, u"wrong"_s, 0, issued};
    ASSERT_EQ(addLine(tmp, l).returnValue, TmpVajhRecorded);
    const auto r = db->query(uR"sql(
        SELECT V_No, V_Price, Se_Acc, Dt_Acc, Ch_Jary, Ch_P_AccBank, T_PS_AutoId, T_FS_AutoId, V_Date
        FROM TmpDVajh WHERE V_Id = :Id)sql"_s,
                             {{u"Id"_s, tmp}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), u"7001"_s);
    EXPECT_EQ(r.rows[0][1].toLongLong(), units(60));
    EXPECT_EQ(r.rows[0][2].toString(), buyer);
    EXPECT_EQ(r.rows[0][3].toString(), kChequesOut) << "taking back debits the account it was issued on";
    EXPECT_EQ(r.rows[0][4].toString(), u"10/1"_s);
    EXPECT_EQ(r.rows[0][5].toString(), kBank);
    EXPECT_EQ(r.rows[0][6].toLongLong(), issued) << "a cheque in its first state is its own first state";
    EXPECT_EQ(r.rows[0][7].toLongLong(), issued);
    EXPECT_TRUE(r.rows[0][8].toString().startsWith(u"2025-05-01"_s));

    // A cheque moved on is no longer offered.
    const qint64 inHand = chequeRowOfType(0);
    {
        engine::Transaction tx(*db);
        ASSERT_TRUE(server::treasury::moveCheque(*db, {inHand, 1, {}, kBank, 0, {}}).moved());
        tx.commit();
    }
    EXPECT_EQ(addLine(newTmp(Payment), {u"3"_s, 0, {}, colleague, {}, 0, inHand}).returnValue,
              TmpVajhRefused);
}

TEST_P(TmpMoneyVoucherTest, CounterPartyAccountsOnBothHeadings)
{
    struct Case {
        const char* what;
        QString account;
        QString debtor;
        QString creditor;
    };
    const Case cases[] = {
        {"a colleague's debtor account", colleague, colleague, colleagueCreditor},
        {"a colleague's creditor account", colleagueCreditor, colleague, colleagueCreditor},
        {"a buyer has no creditor account", buyer, buyer, QString()},
        {"a plain account is itself", kBox, kBox, kBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto debtor = db->selectFunction(u"dbo.AccBedehOneHesab"_s, {{u"AccCode"_s, c.account}});
        const auto creditor = db->selectFunction(u"dbo.AccBestanOneHesab"_s, {{u"AccCode"_s, c.account}});
        EXPECT_EQ(debtor.isEmpty() ? QString() : debtor.value(0, u"AccCode"_s).toString(), c.debtor);
        EXPECT_EQ(creditor.isEmpty() ? QString() : creditor.value(0, u"AccCode"_s).toString(), c.creditor);
    }
}

TEST_P(TmpMoneyVoucherTest, ShortPayingAccountsCountFees)
{
    fund(kBox, 100);
    fund(kBank, 100);
    const qint64 tmp = newTmp(Payment);
    ASSERT_EQ(addLine(tmp, {u"0"_s, 60, kBox, buyer}).returnValue, TmpVajhRecorded);
    ASSERT_EQ(addLine(tmp, {u"0"_s, 40, kBox, buyer}).returnValue, TmpVajhRecorded);
    ASSERT_EQ(addLine(tmp, {u"0"_s, 100, kBank, buyer, {}, 1}).returnValue, TmpVajhRecorded);
    const auto shortOnes = db->selectFunction(u"dbo.LessPVajhMojodi"_s, {{u"TmpId"_s, tmp}, {u"Kind"_s, 0}});
    ASSERT_EQ(shortOnes.rowCount(), 1) << "the box is covered exactly; the bank's fee is not";
    EXPECT_EQ(shortOnes.value(0, u"Acc_Code"_s).toString(), kBank);
    EXPECT_EQ(shortOnes.value(0, u"PPrice"_s).toLongLong(), units(101));
    EXPECT_EQ(shortOnes.value(0, u"Mojodi"_s).toLongLong(), units(100));
}

OUTLET_ON_ALL_ENGINES(TmpMoneyVoucherTest);

} // namespace
