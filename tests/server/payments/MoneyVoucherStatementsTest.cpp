// What issuing a money voucher costs in statements sent to the engine (on a server, round trips) does not
// grow with its lines: the cheques' first rows, their chains, the cheque books' leaves and the voucher's
// lines each go in one statement, the accounts are asked for at once. A receipt and a payment of two lines
// and of twelve over the same accounts issue in the same number of statements; what they write is checked
// line by line, so the batched writes say the same as one statement a line did.

#include "PaymentsFixture.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;
using server::payments::MoneyVoucherIssued;
using server::payments::Payment;
using server::payments::Receipt;

namespace
{

class MoneyVoucherStatementsTest : public PaymentsFixture
{
protected:
    // A voucher of `cheques` cheques and as many cash lines; its number once issued, and the statements
    // the issue sent.
    std::pair<qint64, quint64> issueOf(MoneyDirection d, int cheques, int firstNumber)
    {
        const qint64 tmp = newTmp(d);
        for (int i = 0; i < cheques; ++i) {
            const QString no = QString::number(firstNumber + i);
            if (d == Receipt) {
                EXPECT_EQ(addLine(tmp, {u"0"_s, 10 + i, buyer, kBox}).returnValue, 1);
                EXPECT_EQ(addLine(tmp, {u"1"_s, 100 + i, buyer, kChequesIn, no}).returnValue, 1);
            } else {
                EXPECT_EQ(addLine(tmp, {u"0"_s, 10 + i, kBank, colleague}).returnValue, 1);
                EXPECT_EQ(
                    addLine(tmp, {u"1"_s, 100 + i, kChequesOut, colleague, no, 0, 0, kBank}).returnValue, 1);
            }
        }
        setHeader(tmp, {{u"Acc_TarafHesab"_s, d == Receipt ? buyer : colleague}});
        const quint64 before = db->statementsSent();
        const engine::ProcResult r = issue(d, tmp);
        const quint64 sent = db->statementsSent() - before;
        EXPECT_EQ(r.returnValue, MoneyVoucherIssued);
        return {r.output(u"Nu_Vajh"_s).toLongLong(), sent};
    }

    // Each cheque line of the voucher against the first row it names: its own current row, its own
    // chain, the line's number, amount, accounts and the voucher; the rows of all lines distinct.
    void expectChequeRowsOfTheLines(qint64 number, int cheques, MoneyDirection d)
    {
        const engine::ResultSet rows = db->query(uR"sql(
            SELECT D.Ch_No, D.V_Price, D.Ch_AutoId, C.Ch_No, C.Ch_Price, C.Ch_Chain, C.Ch_IsLastStatus,
                   C.Vajh_Id, H.Id_Vajh, C.Ch_SeAcc, C.Ch_DtAcc, C.Ch_Status, C.Ch_ShDate, D.V_ShDate, C.Ch_Jary
            FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id LEFT JOIN Cheqe C ON C.Ch_AutoId = D.Ch_AutoId
            WHERE H.Nu_Vajh = :N AND D.V_kind = '1' ORDER BY D.V_SysNo)sql"_s,
                                                 {{u"N"_s, number}});
        ASSERT_EQ(rows.rowCount(), cheques);
        QSet<qint64> seen;
        for (const engine::Row& r : rows.rows) {
            SCOPED_TRACE(r[0].toString().toStdString());
            EXPECT_EQ(r[3].toString(), r[0].toString());
            EXPECT_EQ(r[4].toLongLong(), r[1].toLongLong());
            EXPECT_EQ(r[5].toLongLong(), r[2].toLongLong());
            EXPECT_EQ(r[6].toInt(), 1);
            EXPECT_EQ(r[7].toLongLong(), r[8].toLongLong());
            EXPECT_EQ(r[9].toString(), d == Receipt ? buyer : kChequesOut);
            EXPECT_EQ(r[10].toString(), d == Receipt ? kChequesIn : colleague);
            EXPECT_EQ(r[11].toInt(), d == Receipt ? 0 : 7);
            EXPECT_EQ(r[12].toString(), u"1404/02/01"_s);
            EXPECT_EQ(r[13].toString(), u"1404/02/01"_s);
            EXPECT_EQ(r[14].toString(), u"77/1"_s);
            seen.insert(r[2].toLongLong());
        }
        EXPECT_EQ(seen.size(), cheques);
        // The cash lines name no cheque.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
                               WHERE H.Nu_Vajh = :N AND D.V_kind = '0' AND D.Ch_AutoId IS NULL)sql"_s,
                        {{u"N"_s, number}}),
                  cheques);
    }
};

TEST_P(MoneyVoucherStatementsTest, AVouchersStatementsDoNotGrowWithItsLines)
{
    fund(kBank, 100000);
    // A book of the first bank whose leaves the payments' cheques use up.
    db->exec(uR"sql(INSERT INTO H_DCheqe (Bank_ID, DCheqeSerial_ID, PageNum) VALUES ('1', 'A', 20))sql"_s);
    const qint64 book = count(uR"sql(SELECT MAX(Row_ID) FROM H_DCheqe)sql"_s);
    for (int i = 0; i < 20; ++i)
        db->exec(uR"sql(INSERT INTO D_DCheqe (H_DCheqeID, RowID, SerialForm) VALUES (:H, :R, :S))sql"_s,
                 {{u"H"_s, book}, {u"R"_s, i + 1}, {u"S"_s, QString::number(9001 + i)}});

    for (const MoneyDirection d : {Receipt, Payment}) {
        SCOPED_TRACE(d == Receipt ? "receipt" : "payment");
        // A first issue of the kind makes its counters: statements of a first time, not of each issue.
        issueOf(d, 1, d == Receipt ? 5001 : 9001);
        const auto [smallNumber, small] = issueOf(d, 1, d == Receipt ? 5002 : 9002);
        const auto [largeNumber, large] = issueOf(d, 6, d == Receipt ? 5003 : 9003);
        EXPECT_EQ(large, small);
        expectChequeRowsOfTheLines(smallNumber, 1, d);
        expectChequeRowsOfTheLines(largeNumber, 6, d);
    }
    // Every leaf of the eight issued cheques is used up by its own cheque; the others stay blank.
    const engine::ResultSet leaves = db->query(uR"sql(
        SELECT L.SerialForm, L.UseStatuse, L.LastStatuse, C.Ch_No FROM D_DCheqe L
        LEFT JOIN Cheqe C ON C.Ch_AutoId = L.CheqeLastAutoId ORDER BY L.RowID)sql"_s);
    ASSERT_EQ(leaves.rowCount(), 20);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const bool used = i < 8;
        EXPECT_EQ(leaves.rows[i][1].toInt(), used ? 1 : 0);
        EXPECT_EQ(leaves.rows[i][2].toInt(), used ? 7 : 0);
        EXPECT_EQ(leaves.rows[i][3].toString(), used ? leaves.rows[i][0].toString() : QString());
    }
}

OUTLET_ON_ALL_ENGINES(MoneyVoucherStatementsTest);

} // namespace
