// The outlet's payment to its head office on both engines: the head office required as counter-party,
// the issued voucher's marks, the issue's own codes, and the head office's registration number of a sent
// notice.

#include "PaymentsFixture.h"

#include "server/payments/OutletPayment.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::payments;

namespace outletpaymenttest
{

// Starts with a party named as head office and a cash box that can pay it; pay() and accepted()
// then drive the two procedures, and the assertions read H_Vajh directly. The voucher numbers 1
// and 2 in the tests rely on a year database that starts without money vouchers.
class OutletPaymentTest : public PaymentsFixture
{
public:
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        // A failed ASSERT in the base returns from its own function only, so without this check
        // the lines below would run on books that were never finished.
        if (HasFatalFailure())
            return;
        // Party 00002 is the colleague that buildBooks() has already created; the row has to exist
        // before headOfficeAccount() reads it below.
        db->exec(uR"sql(INSERT INTO Oz_Option (OzCode, Oz_CntCode) VALUES ('12', '00002'))sql"_s);
        headOffice = headOfficeAccount(*db);
        fund(kBox, 1000);
    }
    // With number 0 the procedure numbers the voucher itself; another value asks for that number.
    // The numbers used come back as outputs of the same names.
    engine::ProcResult pay(qint64 tmpId, qint64 number = 0)
    {
        return db->call(u"Outlet.SabtePVajh_OzToCnt;1"_s,
                        {{u"TmpId"_s, tmpId}, {u"Nu_Vajh"_s, number}, {u"Sg_Nu_Sanad"_s, 0}});
    }
    int accepted(qint64 number, qint64 registration)
    {
        return db
            ->call(u"Outlet.SabteVajhAfterSendToCnt;1"_s,
                   {{u"Nu_Vajh"_s, number}, {u"CtnActId"_s, registration}})
            .returnValue;
    }
    QString headOffice;
};

TEST_P(OutletPaymentTest, HeadOfficeIsTheNamedPartysAccount)
{
    EXPECT_EQ(headOffice, colleague) << "the debtors heading first";
    // No party is created with the code 99999. An unknown party and a NULL code both give an empty
    // account rather than an error.
    db->exec(uR"sql(UPDATE Oz_Option SET Oz_CntCode = '99999')sql"_s);
    EXPECT_TRUE(headOfficeAccount(*db).isEmpty());
    db->exec(uR"sql(UPDATE Oz_Option SET Oz_CntCode = NULL)sql"_s);
    EXPECT_TRUE(headOfficeAccount(*db).isEmpty());
}

TEST_P(OutletPaymentTest, CashPaymentIssuedAndMarked)
{
    const auto out = pay(cashPayment(headOffice, kBox, 400));
    ASSERT_EQ(out.returnValue, OutletPaymentIssued);
    const qint64 number = out.output(u"Nu_Vajh"_s).toLongLong();
    EXPECT_EQ(number, 1);
    EXPECT_GT(out.output(u"Sg_Nu_Sanad"_s).toLongLong(), 0);
    const auto marks = db->query(uR"sql(
        SELECT IsForCnt, SdToCnt, CtnActId, Type_Vajh, Acc_TarafHesab FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s,
                                 {{u"N"_s, number}});
    ASSERT_EQ(marks.rowCount(), 1);
    EXPECT_EQ(marks.rows[0][0].toInt(), 1);
    EXPECT_EQ(marks.rows[0][1].toInt(), 0);
    // The registration number stays NULL, not 0, until the head office's acceptance is recorded.
    EXPECT_TRUE(marks.rows[0][2].isNull());
    EXPECT_EQ(marks.rows[0][3].toInt(), 1);
    EXPECT_EQ(marks.rows[0][4].toString().trimmed(), headOffice);
    EXPECT_EQ(balanceOf(kBox), units(600));
    // The box had 1000 and paid 400, so it holds 600, while the head office, starting from
    // nothing, becomes a debtor for 400.
    EXPECT_EQ(balanceOf(headOffice), units(400));
    // An ordinary payment is no notice to the head office.
    const auto ordinary = issue(server::payments::Payment, cashPayment(buyer, kBox, 10));
    ASSERT_EQ(ordinary.returnValue, MoneyVoucherIssued);
    EXPECT_EQ(count(uR"sql(SELECT IsForCnt FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s,
                    {{u"N"_s, ordinary.output(u"Nu_Vajh"_s)}}),
              0);
}

TEST_P(OutletPaymentTest, RefusalsLeaveNothingWritten)
{
    // Takes number 1, which the used-number case asks for again, and leaves 990 in the box, well
    // short of the 5000 of the last case.
    ASSERT_EQ(pay(cashPayment(headOffice, kBox, 10)).returnValue, OutletPaymentIssued); // number 1
    const struct {
        const char* what;
        std::function<qint64()> prepare;
        // Left empty where the case changes no settings; calling an empty std::function throws,
        // hence the check in the loop.
        std::function<void()> settings;
        qint64 number;
        int code;
    } cases[] = {
        {"no head office named", [&] { return cashPayment(headOffice, kBox, 10); },
         [&] { db->exec(uR"sql(UPDATE Oz_Option SET Oz_CntCode = NULL)sql"_s); }, 0, OutletNotHeadOffice},
        {"no outlet row", [&] { return cashPayment(headOffice, kBox, 10); },
         [&] { db->exec(uR"sql(DELETE FROM Oz_Option)sql"_s); }, 0, OutletNotHeadOffice},
        {"another party", [&] { return cashPayment(buyer, kBox, 10); }, {}, 0, OutletNotHeadOffice},
        {"a receipt", [&] { return cashReceipt(headOffice, 10); }, {}, 0, IssueNoTmpHeader},
        {"a used number", [&] { return cashPayment(headOffice, kBox, 10); }, {}, 1, IssueNumberTaken},
        {"more than the box holds",
         [&] { return cashPayment(headOffice, kBox, 5000); },
         {},
         0,
         IssueOverdraws},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 tmp = c.prepare();
        if (c.settings)
            c.settings();
        // Taken after prepare(), because the temporary voucher's own rows are among the counts.
        const auto before = written();
        EXPECT_EQ(pay(tmp, c.number).returnValue, c.code);
        EXPECT_EQ(written(), before);
        // A case may have blanked or removed the row, so it is deleted and inserted anew to leave
        // exactly one.
        db->exec(uR"sql(DELETE FROM Oz_Option)sql"_s);
        db->exec(uR"sql(INSERT INTO Oz_Option (OzCode, Oz_CntCode) VALUES ('12', '00002'))sql"_s);
        db->exec(uR"sql(DELETE FROM TmpHVajh)sql"_s);
    }
}

TEST_P(OutletPaymentTest, RegistrationNumberOnlyForASentNotice)
{
    ASSERT_EQ(pay(cashPayment(headOffice, kBox, 10)).returnValue, OutletPaymentIssued); // 1
    ASSERT_EQ(issue(server::payments::Payment, cashPayment(buyer, kBox, 10)).returnValue,
              MoneyVoucherIssued); // 2
    // Marks the ordinary payment as sent, so that its refusal below comes from its not being a
    // notice to the head office.
    db->exec(uR"sql(UPDATE H_Vajh SET SdToCnt = 1 WHERE Nu_Vajh = 2)sql"_s);
    EXPECT_EQ(accepted(1, 77), OutletNoticeRefused) << "not sent yet";
    EXPECT_EQ(accepted(2, 77), OutletNoticeRefused) << "not a payment to the head office";
    EXPECT_EQ(accepted(9, 77), OutletNoticeRefused) << "no such voucher";
    db->exec(uR"sql(UPDATE H_Vajh SET SdToCnt = 1 WHERE Nu_Vajh = 1)sql"_s);
    EXPECT_EQ(accepted(1, 0), OutletNoticeRefused) << "no registration number";
    // The refused calls must not have left a number behind, neither 77 nor 0.
    EXPECT_TRUE(db->scalar(uR"sql(SELECT CtnActId FROM H_Vajh WHERE Nu_Vajh = 1)sql"_s).isNull());
    EXPECT_EQ(accepted(1, 77), OutletNoticeAccepted);
    EXPECT_EQ(count(uR"sql(SELECT CtnActId FROM H_Vajh WHERE Nu_Vajh = 1)sql"_s), 77);
    // The status query may record the same acceptance again (an answer read twice).
    EXPECT_EQ(accepted(1, 77), OutletNoticeAccepted);
    EXPECT_EQ(count(uR"sql(SELECT CtnActId FROM H_Vajh WHERE Nu_Vajh = 1)sql"_s), 77);
}

OUTLET_ON_ALL_ENGINES(OutletPaymentTest);

} // namespace outletpaymenttest
