#include "MoneyVoucherFixture.h"

#include "server/core/TmpIssued.h"
#include "server/engine/Numbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using server::invoices::InvoiceKind;

namespace invoice_money_voucher
{

// A year with sales paid through the payment step, backed up and restored (on its own engine and on
// every other configured one), where workstations then go on selling.
class RestoredYearSalesTest : public MoneyVoucherFixture
{
public:
    struct Sale {
        qint64 tmpInvoice = 0, tmpVoucher = 0, number = 0;
        int code = 0, moneyResult = 0;
        qint64 money = 0;
    };

    // A sale of one A at 1,500 paid in cash through a temporary money voucher, made and issued on `c`.
    Sale sell(engine::Connection& c, qint64 number)
    {
        Sale s;
        s.number = number;
        s.tmpInvoice = newHeader(&c);
        EXPECT_EQ(addLineResult(s.tmpInvoice, at(kA, 1, 1500), &c).returnValue, server::invoices::TmpLineAdded);
        s.tmpVoucher = cashVoucher(InvoiceKind::Sale, kDebtor, 1500, number, 1500, &c);
        const engine::ProcResult r = issueWith(InvoiceKind::Sale, s.tmpInvoice, number, s.tmpVoucher, &c);
        s.code = r.returnValue;
        s.moneyResult = r.output(u"Vajh_Result"_s).toInt();
        s.money = r.output(u"Nu_Vajh"_s).toLongLong();
        return s;
    }

    qint64 largest(engine::Connection& c, const QString& sql) { return c.scalar(sql).toLongLong(); }

    // What the look-up of a family answers for one temporary id: state, numbers, money voucher.
    struct Outcome {
        int state = -9;
        QString numbers;
        qint64 money = 0;
    };
    static Outcome outcome(engine::Connection& c, const QString& function, qint64 tmpId)
    {
        const engine::ResultSet r = c.selectFunction(function, {{u"TmpId"_s, tmpId}, {u"Session"_s, QVariant()}});
        if (r.isEmpty())
            return {};
        return {r.rows[0][0].toInt(), r.rows[0][2].toString(), r.rows[0][5].toLongLong()};
    }

    // Four sales with their receipts in the fixture's year: the records of what their temporary
    // documents became stay, the temporary documents are gone.
    std::vector<Sale> sellBeforeTheBackup()
    {
        EXPECT_TRUE(receive(doc({at(kA, 100, 1000)})).ok());
        std::vector<Sale> sales;
        for (qint64 n = 1; n <= 4; ++n) {
            sales.push_back(sell(*db, n));
            EXPECT_GT(sales.back().code, 0);
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh"_s), 0);
        return sales;
    }

    // Eight workstations, two sales each, on the year `database` of `where`; every one must be issued
    // with its receipt, the numbers the server hands out must follow the restored ones without a gap, and
    // the look-ups must answer each new document from its own record, the old ones from theirs.
    void eightWorkstationsSell(testsupport::TempInstallation& where, const std::vector<Sale>& before)
    {
        auto year = where.connect(u"Shop_1403"_s);
        const qint64 moneyBefore = largest(*year, u"SELECT COALESCE(MAX(Nu_Vajh), 0) FROM H_Vajh"_s);
        const qint64 notesBefore = largest(*year, u"SELECT COALESCE(MAX(NuGhabz), 0) FROM H_Ghabz"_s);
        const qint64 vouchersNamed = largest(
            *year, u"SELECT COALESCE(MAX(Tmp_Id), 0) FROM Tmp_Issued WHERE Tmp_Table = 'TmpHVajh'"_s);
        const qint64 invoicesNamed = largest(
            *year, u"SELECT COALESCE(MAX(Tmp_Id), 0) FROM Tmp_Issued WHERE Tmp_Table = 'TmpHFactor'"_s);
        ASSERT_GE(vouchersNamed, qint64(before.size()));

        constexpr int kStations = 8;
        constexpr int kEach = 2;
        std::vector<Sale> sales(kStations * kEach);
        std::string errors[kStations];
        std::vector<std::thread> threads;
        for (int s = 0; s < kStations; ++s)
            threads.emplace_back([&, s] {
                try {
                    auto c = where.connect(u"Shop_1403"_s);
                    for (int i = 0; i < kEach; ++i)
                        sales[s * kEach + i] = sell(*c, 100 + 10 * s + i);
                } catch (const std::exception& e) {
                    errors[s] = e.what();
                }
            });
        for (std::thread& t : threads)
            t.join();
        for (int s = 0; s < kStations; ++s)
            EXPECT_EQ(errors[s], "") << "station " << s;

        std::vector<qint64> money;
        for (const Sale& s : sales) {
            SCOPED_TRACE(s.number);
            EXPECT_GT(s.code, 0);
            EXPECT_EQ(s.moneyResult, server::payments::MoneyVoucherIssued);
            EXPECT_GT(s.tmpVoucher, vouchersNamed);
            EXPECT_GT(s.tmpInvoice, invoicesNamed);
            money.push_back(s.money);
            const Outcome v = outcome(*year, u"TmpVajhOutcome"_s, s.tmpVoucher);
            EXPECT_EQ(v.state, server::core::TmpOutcomeIssued);
            EXPECT_EQ(v.money, s.money);
            const Outcome f = outcome(*year, u"TmpInvoiceOutcome"_s, s.tmpInvoice);
            EXPECT_EQ(f.state, server::core::TmpOutcomeIssued);
            EXPECT_EQ(f.numbers, QString::number(s.number));
            EXPECT_EQ(f.money, s.money);
        }
        std::sort(money.begin(), money.end());
        for (size_t i = 0; i < money.size(); ++i)
            EXPECT_EQ(money[i], moneyBefore + 1 + qint64(i)) << "money vouchers numbered without a gap";
        const engine::ResultSet notes =
            year->query(u"SELECT NuGhabz FROM H_Ghabz WHERE NuGhabz > :N ORDER BY NuGhabz"_s,
                        {{u"N"_s, notesBefore}});
        ASSERT_EQ(notes.rowCount(), qsizetype(sales.size()));
        for (qsizetype i = 0; i < notes.rowCount(); ++i)
            EXPECT_EQ(notes.rows[i][0].toLongLong(), notesBefore + 1 + i) << "notes numbered without a gap";
        // The records of the sales made before the backup still answer what those became.
        for (const Sale& s : before) {
            EXPECT_EQ(outcome(*year, u"TmpVajhOutcome"_s, s.tmpVoucher).money, s.money);
            EXPECT_EQ(outcome(*year, u"TmpInvoiceOutcome"_s, s.tmpInvoice).numbers, QString::number(s.number));
        }
    }
};

} // namespace invoice_money_voucher

using namespace invoice_money_voucher;

TEST_P(RestoredYearSalesTest, WorkstationsSellAfterARestoreOnEveryEngine)
{
    const std::vector<Sale> before = sellBeforeTheBackup();
    ASSERT_FALSE(HasFailure());
    const QString file = inst->filePath(u"year.vxb"_s);
    inst->engine().backup(u"Shop_1403"_s, file);
    for (const engine::EngineKind kind : testsupport::engineKinds()) {
        SCOPED_TRACE(testsupport::engineName({kind, 0}));
        testsupport::TempInstallation there(kind);
        there.engine().restore(file, u"Shop_1403"_s);
        eightWorkstationsSell(there, before);
    }
}

// A year whose temporary ids a restore of an earlier build started again at 1 while the records of the
// old documents stayed: the upgrade's repair and any later restore put the ids past those records, and a
// temporary document that stands is never answered from an old record of its id.
TEST_P(RestoredYearSalesTest, IdsRestartedByAnEarlierRestoreAreMovedPastTheRecords)
{
    const std::vector<Sale> before = sellBeforeTheBackup();
    ASSERT_FALSE(HasFailure());
    const auto restartVoucherIds = [&](engine::Connection& c) {
        if (GetParam() == engine::EngineKind::Sqlite)
            c.exec(u"UPDATE sqlite_sequence SET seq = 0 WHERE name = 'TmpHVajh'"_s);
        else
            c.query(u"SELECT setval(pg_get_serial_sequence('tmphvajh', 'id_vajh'), 1, false)"_s);
    };
    restartVoucherIds(*db);
    const qint64 restarted = db->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
    ASSERT_EQ(restarted, 1) << "the damage is reproduced";
    // The standing temporary voucher is temporary, whatever the old record of id 1 says.
    EXPECT_EQ(outcome(*db, u"TmpVajhOutcome"_s, restarted).state, server::core::TmpOutcomeTemporary);
    db->exec(u"DELETE FROM TmpHVajh"_s);

    // A set taken now carries the restarted identity as its mark: the records alone must hold it back.
    restartVoucherIds(*db);
    const QString file = inst->filePath(u"restarted.vxb"_s);
    inst->engine().backup(u"Shop_1403"_s, file);
    testsupport::TempInstallation there(GetParam());
    there.engine().restore(file, u"Shop_1403"_s);
    eightWorkstationsSell(there, before);

    // The repair the upgrade runs, on the damaged year itself.
    {
        engine::Transaction t(*db);
        engine::settleRestoredIds(*db, {}, {});
        t.commit();
    }
    EXPECT_GT(db->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue, qint64(before.size()));
}

OUTLET_ON_ALL_ENGINES(RestoredYearSalesTest);
