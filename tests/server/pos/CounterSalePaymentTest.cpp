// The payment form's writers of a counter sale: the cash lines of the temporary receipt and the additions
// of the temporary invoice, replaced whole in one call or not at all.

#include "server/pos/CounterSalePayment.h"
#include "server/Modules.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "support/TestInstallation.h"

#include "base/Currency.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace salepayment
{

using namespace server::pos;

// One year database per engine for the whole suite; every case makes its own invoice and receipt.
class CounterSalePaymentTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // The connection is declared after the installation and so is destroyed before it: it closes
    // while its installation still exists.
    struct Year {
        std::unique_ptr<testsupport::TempInstallation> inst;
        std::unique_ptr<engine::Connection> db;
        qint64 freight = 0, packing = 0, inactive = 0;
    };
    // Filled by the first case that runs on an engine. A std::map keeps its elements in place, so
    // the pointers a case takes into a Year stay valid when another engine's entry is added.
    static inline std::map<engine::EngineKind, Year> years;
    static void TearDownTestSuite() { years.clear(); }

    void SetUp() override
    {
        server::registerServerModules();
        Year& y = years[GetParam()];
        // The installation pointer doubles as the mark that this engine's database is built; later
        // cases reuse it with its three items.
        if (!y.inst) {
            y.inst = std::make_unique<testsupport::TempInstallation>(GetParam());
            y.inst->engine().createDatabase(u"Year1"_s, engine::DatabaseKind::Year);
            y.db = y.inst->connect(u"Year1"_s);
            // The new id is read back as the largest one, which holds while this connection is the
            // one inserting into OU.
            auto ou = [&](const char* name, int kind, int active) {
                y.db->exec(uR"sql(INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive)
                    VALUES (1, :K, '6001', :N, :A))sql"_s,
                           {{u"K"_s, kind}, {u"N"_s, QString::fromUtf8(name)}, {u"A"_s, active}});
                return y.db->scalar(u"SELECT MAX(OU_Id) FROM OU"_s).toLongLong();
            };
            y.freight = ou("هزينه حمل", 1, 1);
            y.packing = ou("تخفيف ويژه", 0, 1);
            y.inactive = ou("قديمي", 1, 0);
        }
        year = &y;
        db = y.db.get();
        // Fresh ids for each case keep the cases apart in the shared database, since the readers
        // below filter by them.
        invoice = db->call(u"New_TmpHFactor;1"_s).returnValue;
        receipt = db->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
    }

    // Wraps whole units as a Currency; the readers divide by Currency::Scale to get the same
    // number back.
    static QVariant rials(qint64 r) { return QVariant::fromValue(Currency::fromUnits(r)); }
    // Sends all lines as one table argument, so that the procedure can accept or refuse them
    // together. The receipt is read at the time of the call, which lets a case point it at an id
    // that does not exist.
    engine::ProcResult cash(std::initializer_list<std::pair<const char*, qint64>> lines)
    {
        engine::ResultSet rows;
        rows.columns = QStringList{u"Dt_Acc"_s, u"V_Price"_s, u"V_Date"_s, u"V_Desc"_s};
        for (const auto& [account, amount] : lines)
            rows.rows.push_back({QLatin1String(account), rials(amount),
                                 QDateTime(QDate(2025, 3, 21), QTime(10, 0)), u"دريافت نقدي"_s});
        return db->call(u"Pos_SetTmpCashLines;1"_s, {{u"V_Id"_s, receipt},
                                                     {u"Se_Acc"_s, u"1002000100001"_s},
                                                     {u"CashLines"_s, QVariant::fromValue(rows)}});
    }
    // Each item is an OU id, an amount and a description. The two columns on how the amount was
    // reached are sent null here; the last case fills them itself.
    engine::ProcResult additions(std::initializer_list<std::tuple<qint64, qint64, const char*>> items)
    {
        engine::ResultSet rows;
        rows.columns =
            QStringList{u"OU_Id"_s, u"OU_Price"_s, u"OU_SanadDesc"_s, u"OU_DefKind"_s, u"OU_DefValue"_s};
        for (const auto& [ou, amount, desc] : items)
            rows.rows.push_back({ou, rials(amount), QString::fromUtf8(desc), QVariant(), QVariant()});
        return db->call(u"Pos_SetTmpInvoiceOU;1"_s,
                        {{u"Tmp_Id"_s, invoice}, {u"Items"_s, QVariant::fromValue(rows)}});
    }
    // Gives one word per line as kind:account:amount, for instance 0:1001:280000, ordered by kind
    // and account so that the text can be compared whole.
    QString lines() const
    {
        QStringList out;
        for (const engine::Row& r :
             db->query(uR"sql(SELECT V_kind, Dt_Acc, V_Price FROM TmpDVajh WHERE V_Id = :V
                ORDER BY V_kind, Dt_Acc)sql"_s,
                       {{u"V"_s, receipt}})
                 .rows)
            out << r[0].toString() + u":"_s + r[1].toString() + u":"_s +
                       QString::number(r[2].toLongLong() / Currency::Scale);
        return out.join(u' ');
    }
    // Gives id:amount for each row in the order of the ids; an invoice without additions gives an
    // empty string.
    QString ouRows() const
    {
        QStringList out;
        for (const engine::Row& r :
             db->query(uR"sql(SELECT OU_Id, OU_Price FROM TmpFOU WHERE H_Id = :H ORDER BY OU_Id)sql"_s,
                       {{u"H"_s, invoice}})
                 .rows)
            out << QString::number(r[0].toLongLong()) + u":"_s +
                       QString::number(r[1].toLongLong() / Currency::Scale);
        return out.join(u' ');
    }

    Year* year = nullptr;
    engine::Connection* db = nullptr;
    qint64 invoice = 0;
    qint64 receipt = 0;
};

TEST_P(CounterSalePaymentTest, CashLinesAreReplacedWholeAndTheChequesStay)
{
    // The cheque goes in first, so that the two replacements below have a line of another kind to
    // leave alone.
    ASSERT_EQ(db->call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, receipt},
                                                 {u"V_kind"_s, u"1"_s},
                                                 {u"V_No"_s, u"55"_s},
                                                 {u"V_Price"_s, rials(50000)},
                                                 {u"V_Date"_s, QDateTime(QDate(2025, 4, 1), QTime())},
                                                 {u"Se_Acc"_s, u"1002000100001"_s},
                                                 {u"Dt_Acc"_s, u"1003"_s}})
                  .returnValue,
              1);
    ASSERT_EQ(cash({{"1001", 300000}, {"1005", 150000}}).returnValue, TmpCashLinesWritten);
    // The same payment again (a second F5) leaves no duplicates.
    ASSERT_EQ(cash({{"1001", 280000}, {"1005", 150000}}).returnValue, TmpCashLinesWritten);
    // Had the second call added instead of replaced, account 1001 would also appear with 300000.
    EXPECT_EQ(lines(), u"0:1001:280000 0:1005:150000 1:1003:50000"_s);
    const engine::Row sums =
        db->query(u"SELECT Sum_Naghd, Sum_Cheqe, Items_Vajh FROM TmpHVajh WHERE Id_Vajh = :V"_s,
                  {{u"V"_s, receipt}})
            .rows[0];
    // The receipt's sums follow the replacement: 280,000 + 150,000 in cash, 50,000 in cheques, and
    // three items with the cheque included.
    EXPECT_EQ(sums[0].toLongLong(), 430000 * Currency::Scale);
    EXPECT_EQ(sums[1].toLongLong(), 50000 * Currency::Scale);
    EXPECT_EQ(sums[2].toInt(), 3);
}

TEST_P(CounterSalePaymentTest, ARefusedCashLineLeavesTheLinesAsTheyStood)
{
    ASSERT_EQ(cash({{"1001", 300000}}).returnValue, TmpCashLinesWritten);
    // The first line is valid and the second has a zero amount, so a writer that stored lines as
    // it went would show here.
    const engine::ProcResult refused = cash({{"1001", 100000}, {"1005", 0}});
    EXPECT_EQ(refused.returnValue, TmpCashLineRefused);
    // Row counts from zero: 1 is the second line.
    EXPECT_EQ(refused.output(u"Row"_s).toInt(), 1);
    EXPECT_EQ(lines(), u"0:1001:300000"_s);
    // No receipt has the id 0; the answer is the same refusal code as for a bad line.
    receipt = 0;
    EXPECT_EQ(cash({{"1001", 1}}).returnValue, TmpCashLineRefused);
}

TEST_P(CounterSalePaymentTest, AdditionsAreReplacedWholeOrNotAtAll)
{
    ASSERT_EQ(
        additions({{year->freight, 10000, "هزينه حمل"}, {year->packing, 2000, "تخفيف ويژه"}}).returnValue,
        TmpInvoiceOuWritten);
    // This call names freight alone, so the packing row has to go while the freight amount changes
    // from 10,000 to 12,000.
    ASSERT_EQ(additions({{year->freight, 12000, "هزينه حمل"}}).returnValue, TmpInvoiceOuWritten);
    EXPECT_EQ(ouRows(), QString::number(year->freight) + u":12000"_s);

    // An inactive item is refused; the rows stay as they were.
    const engine::ProcResult refused =
        additions({{year->packing, 500, "تخفيف ويژه"}, {year->inactive, 100, "قديمي"}});
    EXPECT_EQ(refused.returnValue, TmpInvoiceOuRefused);
    // The active packing item at row 0 passes and the inactive one at row 1 stops the call.
    EXPECT_EQ(refused.output(u"Row"_s).toInt(), 1);
    EXPECT_EQ(ouRows(), QString::number(year->freight) + u":12000"_s);

    // The same item with the same description twice fails on the store's index, naming it.
    try {
        additions({{year->freight, 1000, "هزينه حمل"}, {year->freight, 2000, "هزينه حمل"}});
        ADD_FAILURE() << "the second row was written";
    } catch (const engine::EngineError& e) {
        // A duplicate arrives as an exception carrying the index name, not as a return code with a
        // row, so a caller has to handle both ways of failing.
        EXPECT_EQ(e.constraint(), u"IX_TmpFOU_1"_s);
    }
    // The first of the two duplicates, 1,000, is taken back along with the second.
    EXPECT_EQ(ouRows(), QString::number(year->freight) + u":12000"_s);
}

TEST_P(CounterSalePaymentTest, AnItemRowKeepsHowItsAmountWasReached)
{
    engine::ResultSet rows;
    rows.columns =
        QStringList{u"OU_Id"_s, u"OU_Price"_s, u"OU_SanadDesc"_s, u"OU_DefKind"_s, u"OU_DefValue"_s};
    // The description goes in with a space on each side and is expected back without them. The
    // amount 10,000 and the value 5 are sent separately; the test does not expect one to be worked
    // out from the other.
    rows.rows.push_back({year->freight, rials(10000), u" هزينه حمل "_s, 1, rials(5)});
    ASSERT_EQ(db->call(u"Pos_SetTmpInvoiceOU;1"_s,
                       {{u"Tmp_Id"_s, invoice}, {u"Items"_s, QVariant::fromValue(rows)}})
                  .returnValue,
              TmpInvoiceOuWritten);
    const engine::Row r =
        db->query(u"SELECT OU_DefKind, OU_DefValue, OU_SanadDesc FROM TmpFOU WHERE H_Id = :H"_s,
                  {{u"H"_s, invoice}})
            .rows[0];
    EXPECT_EQ(r[0].toInt(), 1);
    EXPECT_EQ(r[1].toLongLong(), 5 * Currency::Scale);
    EXPECT_EQ(r[2].toString(), u"هزينه حمل"_s);
}

OUTLET_ON_ALL_ENGINES(CounterSalePaymentTest);

} // namespace salepayment
