// What every accounting report shares beyond the date rules: voucher choices and the conditions they add.
#include "support/TestInstallation.h"

#include "base/SolarDate.h"
#include "finreports/ReportFrame.h"
#include "server/accounts/AccountsServer.h"

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace
{

// The two orders list the same three captions in different places, so an index means nothing
// without its order: index 1 is the finalised vouchers in Ledger and the balanced ones in
// Statement.
TEST(VoucherChoices, BothOrdersMapToTheSameCodes)
{
    EXPECT_EQ(voucherStateItems(VoucherStateOrder::Ledger),
              (QStringList{u"تمامي اسناد"_s, u"فقط سند هاي قطعي"_s, u"فقط سندهاي تراز"_s}));
    EXPECT_EQ(voucherStateItems(VoucherStateOrder::Statement),
              (QStringList{u"تمامي اسناد"_s, u"فقط سندهاي تراز"_s, u"فقط سند هاي قطعي"_s}));
    for (const auto order : {VoucherStateOrder::Ledger, VoucherStateOrder::Statement}) {
        const QStringList items = voucherStateItems(order);
        for (int i = 0; i < items.size(); ++i) {
            // Each caption's code is compared with the one found by looking that caption up in the
            // Ledger list. For Statement index 1 the caption stands at Ledger index 2, and both
            // must give the same code.
            const VoucherStateCode code = voucherStateCode(order, i);
            // The same caption means the same code, whichever order lists it.
            EXPECT_EQ(voucherStateCode(VoucherStateOrder::Ledger,
                                       voucherStateItems(VoucherStateOrder::Ledger).indexOf(items[i])),
                      code);
        }
    }
    EXPECT_EQ(voucherStateCode(VoucherStateOrder::Ledger, 1), FinalisedVouchers);
    EXPECT_EQ(voucherStateCode(VoucherStateOrder::Statement, 1), BalancedVouchers);
    EXPECT_EQ(voucherTables(1).headers, u"HeadS"_s);
    EXPECT_EQ(voucherTables(2).lines, u"Sanad2"_s);
    // 0 gives the same header table name as the second set; of the values tried here only 1 gives
    // HeadS.
    EXPECT_EQ(voucherTables(0).headers, u"HeadS2"_s);
}

// Runs the SQL conditions against real voucher headers, once for each engine, since the fragments
// must work on all of them.
class VoucherConditionsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::accounts::registerAccountsServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        // 1 finalised, 2 balanced but open, 3 unbalanced, 4 the closing voucher (finalised).
        const struct {
            // Balance is worked out from the two sums when the row is inserted: voucher 3 has 5
            // against 0 and gets 0, while the others get 1.
            int num;
            int fixed;
            qint64 debit;
            qint64 credit;
        } heads[] = {{1, 1, 10, 10}, {2, 0, 5, 5}, {3, 0, 5, 0}, {4, 1, 7, 7}};
        for (const auto& h : heads)
            db->exec(uR"sql(
                INSERT INTO HeadS (A_Num, M_Num, Fiexd, Balance, T_BEDEH, T_BESTAN)
                VALUES (:N, :N, :F, :B, :D, :C))sql"_s,
                     {{u"N"_s, h.num},
                      {u"F"_s, h.fixed},
                      {u"B"_s, h.debit == h.credit ? 1 : 0},
                      {u"D"_s, h.debit},
                      {u"C"_s, h.credit}});
        // Only this row marks voucher 4 as the closing one; its header looks like that of any
        // other finalised voucher.
        db->exec(uR"sql(
            INSERT INTO Special_Voucher (A_Num, M_Num, S_Type) VALUES (4, 4, 'CloseAcc'))sql"_s);
    }
    // WHERE 1 = 1 lets a condition be appended whether it is empty or starts with AND. The headers
    // carry the alias H, and the ORDER BY makes the result comparable with a plain list.
    QList<int> numbers(const QString& conditions)
    {
        QList<int> out;
        for (const auto& row :
             db->query(u"SELECT H.A_Num FROM HeadS H WHERE 1 = 1"_s + conditions + u" ORDER BY H.A_Num"_s)
                 .rows)
            out << row[0].toInt();
        return out;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    // Declared after inst so that it is destroyed first and the connection closes before its
    // installation goes.
    std::unique_ptr<engine::Connection> db;
};

// Both conditions are joined into one string, so each must also work next to the other. Vouchers 1
// and 4 appear under the balanced choice as well, because that choice goes by the balance and does
// not leave out finalised ones.
TEST_P(VoucherConditionsTest, StateAndClosingChoicesNarrowTheHeaders)
{
    const struct {
        VoucherStateCode state;
        bool withClosing;
        QList<int> numbers;
    } cases[] = {
        {AllVouchers, true, {1, 2, 3, 4}},   {AllVouchers, false, {1, 2, 3}},
        {FinalisedVouchers, true, {1, 4}},   {FinalisedVouchers, false, {1}},
        {BalancedVouchers, true, {1, 2, 4}}, {BalancedVouchers, false, {1, 2}},
    };
    for (const auto& c : cases) {
        // Names the failing case, as all six share one assertion.
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.withClosing);
        EXPECT_EQ(numbers(voucherStateCondition(c.state) + closingVoucherCondition(c.withClosing)),
                  c.numbers);
    }
}

OUTLET_ON_FORM_ENGINES(VoucherConditionsTest);

} // namespace
