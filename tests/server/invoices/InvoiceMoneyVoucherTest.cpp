#include "MoneyVoucherFixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using server::invoices::InvoiceKind;

namespace invoice_money_voucher
{

// The invoice issue with the payment step's temporary money voucher issued in its transaction.
class InvoiceMoneyVoucherTest : public MoneyVoucherFixture
{
};

} // namespace invoice_money_voucher

using namespace invoice_money_voucher;

// A sale takes a cash receipt, a purchase pays cash: the money voucher is issued with the invoice, its
// articles stand in the invoice's voucher, Nu_Money names it, the settlement line is written and the
// temporary voucher is gone.
TEST_P(InvoiceMoneyVoucherTest, TheMoneyVoucherIsIssuedInTheInvoicesVoucher)
{
    struct Case {
        InvoiceKind kind;
        qint64 number;
    };
    for (const Case c : {Case{InvoiceKind::Sale, 10}, Case{InvoiceKind::Purchase, 11}}) {
        SCOPED_TRACE(int(c.kind));
        const QString party = partyOf(c.kind);
        const bool sale = c.kind == InvoiceKind::Sale;
        if (!sale) // the box pays out what it holds only
            db->exec(u"UPDATE Accounting_Code SET Bedeh = Bedeh + :M WHERE Acc_Code = :A"_s,
                     {{u"M"_s, 10000 * 10000}, {u"A"_s, kBox}});
        const Doc d = doc({at(kA, 2, 1500)});
        const qint64 tmpVajh = cashVoucher(c.kind, party, 2000, sale ? c.number : 0, sale ? 2000 : 0);
        const qint64 before = counter(u"H_Vajh.Nu_Vajh"_s);
        const engine::ProcResult r = issueWith(c.kind, d.header, c.number, tmpVajh);
        ASSERT_GT(r.returnValue, 0);
        const qint64 money = r.output(u"Nu_Vajh"_s).toLongLong();
        EXPECT_EQ(money, before + 1);
        EXPECT_EQ(r.output(u"Vajh_Result"_s).toInt(), server::payments::MoneyVoucherIssued);
        EXPECT_EQ(nuMoney(c.kind, c.number).toLongLong(), money);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = %1"_s.arg(tmpVajh)), 0);
        const auto lines = voucherLines(r.returnValue);
        const Article cashIn{kBox, sale ? 2000.0 : 0.0, sale ? 0.0 : 2000.0};
        const Article partySide{party, sale ? 0.0 : 2000.0, sale ? 2000.0 : 0.0};
        EXPECT_NE(std::find(lines.begin(), lines.end(), cashIn), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), partySide), lines.end());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh V JOIN HeadS H ON H.A_Num = V.S_A_Num "
                        "WHERE V.Nu_Vajh = %1 AND H.M_Num = %2"_s.arg(money)
                            .arg(r.returnValue)),
                  1);
        if (sale)
            EXPECT_EQ(
                count(
                    u"SELECT COUNT(*) FROM D_Fo_Liqui WHERE Nu_Fo = %1 AND Nu_Vajh = %2"_s.arg(c.number).arg(
                        money)),
                1);
    }
}

// A money voucher that is refused, or a database failure after it, leaves no invoice, note, stock
// movement, voucher or number used; the temporary invoice and the temporary voucher stay to try again.
TEST_P(InvoiceMoneyVoucherTest, ARefusedMoneyVoucherLeavesNothing)
{
    const Doc d = doc({at(kA, 2, 1500)});
    const qint64 tmpVajh = cashVoucher(InvoiceKind::Sale, kDebtor, 2000);
    // Its counter-party is no longer postable.
    db->exec(u"UPDATE TmpHVajh SET Acc_TarafHesab = '4003' WHERE Id_Vajh = :Id"_s, {{u"Id"_s, tmpVajh}});
    const Written was = written();
    const qint64 moneyCounter = counter(u"H_Vajh.Nu_Vajh"_s);
    const qint64 moneyVouchers = count(u"SELECT COUNT(*) FROM H_Vajh"_s);
    const engine::ProcResult r = issueWith(InvoiceKind::Sale, d.header, 10, tmpVajh);
    EXPECT_EQ(r.returnValue, server::invoices::IssueMoneyVoucherRefused);
    EXPECT_EQ(r.output(u"Vajh_Result"_s).toInt(), server::payments::IssueBadCounterParty);
    EXPECT_EQ(written(), was);
    EXPECT_EQ(counter(u"H_Vajh.Nu_Vajh"_s), moneyCounter);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), moneyVouchers);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = %1"_s.arg(tmpVajh)), 1);

    // A refusal after the money voucher has written its lines and number (an unresolved invoice link)
    // takes them back with the rest.
    db->exec(u"UPDATE TmpHVajh SET Acc_TarafHesab = :P WHERE Id_Vajh = :Id"_s,
             {{u"P"_s, kDebtor}, {u"Id"_s, tmpVajh}});
    db->exec(u"INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, 777, :How)"_s,
             {{u"Id"_s, tmpVajh}, {u"How"_s, 1000 * 10000}});
    const engine::ProcResult unresolved = issueWith(InvoiceKind::Sale, d.header, 10, tmpVajh);
    EXPECT_EQ(unresolved.returnValue, server::invoices::IssueMoneyVoucherRefused);
    EXPECT_EQ(unresolved.output(u"Vajh_Result"_s).toInt(), server::payments::IssueLinksUnresolved);
    EXPECT_EQ(written(), was);
    EXPECT_EQ(counter(u"H_Vajh.Nu_Vajh"_s), moneyCounter);

    // Once mended, the same invoice issues with the next numbers, none skipped.
    db->exec(u"DELETE FROM TmpFo_Vajh WHERE Id_Vajh = :Id"_s, {{u"Id"_s, tmpVajh}});
    const engine::ProcResult ok = issueWith(InvoiceKind::Sale, d.header, 10, tmpVajh);
    ASSERT_GT(ok.returnValue, 0);
    EXPECT_EQ(ok.output(u"Nu_Vajh"_s).toLongLong(), moneyCounter + 1);
    EXPECT_EQ(counter(u"H_Ghabz.NuGhabz"_s), was.noteNumber + 1);
}

// A money voucher the user left without lines is dropped; the invoice issues without one.
TEST_P(InvoiceMoneyVoucherTest, AnEmptyMoneyVoucherIsDropped)
{
    const Doc d = doc({at(kA, 1, 1500)});
    const qint64 tmpVajh = cashVoucher(InvoiceKind::Sale, kDebtor, 0);
    const engine::ProcResult r = issueWith(InvoiceKind::Sale, d.header, 10, tmpVajh);
    ASSERT_GT(r.returnValue, 0);
    EXPECT_EQ(r.output(u"Vajh_Result"_s).toInt(), server::payments::IssueNothingToIssue);
    EXPECT_TRUE(nuMoney(InvoiceKind::Sale, 10).isNull() || nuMoney(InvoiceKind::Sale, 10).toLongLong() == 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = %1"_s.arg(tmpVajh)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceMoneyVoucherTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));
