#include "AccountsFixture.h"

#include "core/base/Currency.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "support/TestFiles.h"

#include <set>
#include <thread>

using namespace server::accounts;

namespace {
using testsupport::kBank;
using testsupport::kCash;
using testsupport::kGeneral;

class VoucherProceduresTest : public AccountsFixture {
protected:
    void SetUp() override
    {
        AccountsFixture::SetUp();
        for (const QString& code : {QStringLiteral("1"), kGeneral, kCash, kBank})
            ASSERT_EQ(newAccount(code, false), AccountCreated);
    }

    int newHeads(int proposed = 0, const QString& proc = QStringLiteral("New_Heads;1"),
                 const QString& param = QStringLiteral("Sg_NuSanad"))
    {
        return db->call(proc, {{param, proposed}}).returnValue;
    }
    // The A_Num of the voucher shown as mNum.
    int aNum(int mNum, const QString& heads = QStringLiteral("HeadS"))
    {
        return db->scalar(QStringLiteral("SELECT A_Num FROM ") + heads + QStringLiteral(" WHERE M_Num = :M"),
                          {{QStringLiteral("M"), mNum}})
            .toInt();
    }
    int addLine(int a, const QString& acc, int type, qint64 raw, const QString& proc = QStringLiteral("N_Sanad_Record;1"),
                const QString& headerParam = QStringLiteral("Num"))
    {
        return db->call(proc, {{headerParam, a}, {QStringLiteral("Acc_Code"), acc}, {QStringLiteral("Type"), type},
                               {QStringLiteral("price"), QVariant::fromValue(Currency::fromRaw(raw))},
                               {QStringLiteral("Comment"), QVariant()}, {QStringLiteral("ExpenseCenter"), QVariant()},
                               {QStringLiteral("NOTE"), QStringLiteral(" شرح ")}, {QStringLiteral("message"), 0}})
            .returnValue;
    }
    int finalise(int mNum, const QString& proc = QStringLiteral("Sodore_Sanad;1"))
    {
        const auto r = db->call(proc, {{QStringLiteral("M_Num"), mNum}, {QStringLiteral("S_Date"), QDateTime(QDate(2025, 3, 21), {})}});
        EXPECT_EQ(r.returnValue, r.output(QStringLiteral("Mes")).toInt());
        return r.output(QStringLiteral("Mes")).toInt();
    }
    int unfinalise(int mNum, bool delVb)
    {
        const auto r = db->call(QStringLiteral("De_Sodore_Sanad;1"), {{QStringLiteral("M_Num"), mNum}, {QStringLiteral("Del_VB"), delVb}});
        return r.output(QStringLiteral("Msg")).toInt();
    }
    int fixed(int mNum)
    {
        return db->scalar(QStringLiteral("SELECT Fiexd FROM HeadS WHERE M_Num = :M"), {{QStringLiteral("M"), mNum}}).toInt();
    }
    qint64 column(const QString& sql) { return db->scalar(sql).toLongLong(); }
    // A balanced voucher of two lines; its M_Num.
    int balancedVoucher(qint64 raw = 10000)
    {
        const int a = newHeads();
        const int m = db->scalar(QStringLiteral("SELECT M_Num FROM HeadS WHERE A_Num = :A"), {{QStringLiteral("A"), a}}).toInt();
        EXPECT_GT(addLine(a, kCash, 0, raw), 0);
        EXPECT_GT(addLine(a, kBank, 1, raw), 0);
        return m;
    }
};

TEST_P(VoucherProceduresTest, NewHeadsNumbersAndRefusals)
{
    EXPECT_GT(newHeads(0), 0);
    EXPECT_GT(newHeads(0), 0);
    EXPECT_GT(newHeads(10), 0);
    EXPECT_EQ(newHeads(10), HeadsNumberTaken);
    EXPECT_EQ(newHeads(-5), HeadsNumberOutOfRange);
    EXPECT_GT(newHeads(0), 0);
    const auto r = db->query(QStringLiteral("SELECT M_Num FROM HeadS ORDER BY M_Num"));
    QList<int> numbers;
    for (const auto& row : r.rows)
        numbers << row[0].toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 2, 10, 11}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT User_FDate FROM HeadS WHERE M_Num = 1")).toString(), QStringLiteral("1404/01/01"));
}

TEST_P(VoucherProceduresTest, LineRefusalsWriteNothing)
{
    const int open = newHeads();
    const int closedM = balancedVoucher();
    ASSERT_EQ(finalise(closedM), Finalised);
    const qint64 lines = count(QStringLiteral("Sanad"));
    struct Case {
        int header;
        QString acc;
        int type;
        qint64 raw;
        int code;
    } cases[] = {
        {9999, kCash, 0, 10000, LineNoVoucher},
        {aNum(closedM), kCash, 0, 10000, LineVoucherFinal},
        {open, kGeneral, 0, 10000, LineNotPostable},
        {open, QStringLiteral("10019999"), 0, 10000, LineNotPostable},
        {open, kCash, 2, 10000, LineBadSide},
        {open, kCash, 0, 0, LineBadAmount},
        {open, kCash, 1, -10000, LineBadAmount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addLine(c.header, c.acc, c.type, c.raw), c.code) << c.acc.toStdString() << " " << c.raw;
    EXPECT_EQ(count(QStringLiteral("Sanad")), lines);
    EXPECT_EQ(column(QStringLiteral("SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001'")), 10000);
}

TEST_P(VoucherProceduresTest, LineKeepsOneSideAndMovesTotalsExactly)
{
    const int a = newHeads();
    ASSERT_GT(addLine(a, kCash, 0, 123456789012345), 0);
    ASSERT_GT(addLine(a, kBank, 1, 123456789012344), 0);
    const auto line = db->query(QStringLiteral("SELECT BEDEH, BESTAN, NOTE, Type FROM Sanad WHERE Acc_Code = :A"), {{QStringLiteral("A"), kBank}});
    EXPECT_EQ(line.value(0, QStringLiteral("BEDEH")).toLongLong(), 0);
    EXPECT_EQ(line.value(0, QStringLiteral("BESTAN")).toLongLong(), 123456789012344);
    EXPECT_EQ(line.value(0, QStringLiteral("NOTE")).toString(), QStringLiteral("شرح"));
    const auto head = db->query(QStringLiteral("SELECT T_BEDEH, T_BESTAN, Balance FROM HeadS WHERE A_Num = :A"), {{QStringLiteral("A"), a}});
    EXPECT_EQ(head.value(0, QStringLiteral("T_BEDEH")).toLongLong(), 123456789012345);
    EXPECT_EQ(head.value(0, QStringLiteral("T_BESTAN")).toLongLong(), 123456789012344);
    EXPECT_EQ(head.value(0, QStringLiteral("Balance")).toInt(), 0) << "one ten-thousandth apart is unbalanced";
    EXPECT_EQ(column(QStringLiteral("SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001'")), 123456789012345);
    EXPECT_EQ(column(QStringLiteral("SELECT Bestan FROM Accounting_Code WHERE Acc_Code = '10010002'")), 123456789012344);
}

TEST_P(VoucherProceduresTest, RefusesUnbalancedVoucher)
{
    const int emptyM = 1;
    newHeads();
    EXPECT_EQ(finalise(emptyM), FinaliseEmpty);
    ASSERT_GT(addLine(aNum(emptyM), kCash, 0, 10001), 0);
    ASSERT_GT(addLine(aNum(emptyM), kBank, 1, 10000), 0);
    EXPECT_EQ(finalise(emptyM), FinaliseUnbalanced);
    EXPECT_EQ(fixed(emptyM), 0);
    EXPECT_EQ(finalise(404), FinaliseNoVoucher);
    ASSERT_GT(addLine(aNum(emptyM), kBank, 1, 1), 0);
    EXPECT_EQ(finalise(emptyM), Finalised);
    EXPECT_EQ(fixed(emptyM), 1);
}

TEST_P(VoucherProceduresTest, DirectWritesCannotBreakTheInvariants)
{
    newHeads();
    ASSERT_GT(addLine(aNum(1), kCash, 0, 10000), 0);
    EXPECT_THROW(db->exec(QStringLiteral("UPDATE HeadS SET Fiexd = 1 WHERE M_Num = 1")), engine::EngineError);
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:A, :C, 0, 5, 5)"),
                          {{QStringLiteral("A"), aNum(1)}, {QStringLiteral("C"), kCash}}),
                 engine::EngineError);
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:A, :C, 1, 5, 0)"),
                          {{QStringLiteral("A"), aNum(1)}, {QStringLiteral("C"), kCash}}),
                 engine::EngineError)
        << "a credit line with a debit amount";
    EXPECT_EQ(fixed(1), 0);
    EXPECT_EQ(count(QStringLiteral("Sanad")), 1);
}

TEST_P(VoucherProceduresTest, DeleteLineCodes)
{
    const int m = balancedVoucher();
    const auto ids = db->query(QStringLiteral("SELECT ID FROM Sanad ORDER BY ID"));
    const qint64 cashLine = ids.rows[0][0].toLongLong();
    const qint64 bankLine = ids.rows[1][0].toLongLong();
    const int other = newHeads();
    const int systemLine = addLine(other, kCash, 0, 500);
    db->exec(QStringLiteral("UPDATE Sanad SET Edit_FLag = 1 WHERE ID = :ID"), {{QStringLiteral("ID"), systemLine}});
    db->exec(QStringLiteral("INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified) VALUES (:A, :ID, 1)"),
             {{QStringLiteral("A"), aNum(m)}, {QStringLiteral("ID"), bankLine}});
    auto del = [this](qint64 id) { return db->call(QStringLiteral("D_Sanad_Record;1"), {{QStringLiteral("ID"), id}}).returnValue; };
    EXPECT_EQ(del(987654), LineMissing);
    EXPECT_EQ(del(systemLine), LineMadeBySystem);
    EXPECT_EQ(del(bankLine), LineReconciled);
    ASSERT_EQ(finalise(m), Finalised);
    EXPECT_EQ(del(cashLine), LineInFinalVoucher);
    ASSERT_EQ(unfinalise(m, true), Unfinalised);
    EXPECT_EQ(del(cashLine), LineDeleted);
    EXPECT_EQ(del(cashLine), LineMissing);
    EXPECT_EQ(column(QStringLiteral("SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001'")), 500);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Balance FROM HeadS WHERE M_Num = :M"), {{QStringLiteral("M"), m}}).toInt(), 0);
}

TEST_P(VoucherProceduresTest, UnfinaliseCodes)
{
    const int m = balancedVoucher();
    EXPECT_EQ(unfinalise(m, true), UnfinaliseNotFinal);
    EXPECT_EQ(unfinalise(777, true), UnfinaliseNoVoucher);
    ASSERT_EQ(finalise(m), Finalised);
    db->exec(QStringLiteral("INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified) VALUES (:A, 1, 1)"), {{QStringLiteral("A"), aNum(m)}});
    EXPECT_EQ(unfinalise(m, false), UnfinaliseReconciled);
    EXPECT_EQ(fixed(m), 1);
    db->exec(QStringLiteral("INSERT INTO Special_Voucher (A_Num, M_Num, S_Type) VALUES (-2, -2, 'CloseAcc')"));
    EXPECT_EQ(unfinalise(m, true), UnfinaliseClosed);
    EXPECT_EQ(fixed(m), 1);
    EXPECT_EQ(count(QStringLiteral("D_VB")), 1);
    db->exec(QStringLiteral("DELETE FROM Special_Voucher"));
    EXPECT_EQ(unfinalise(m, true), Unfinalised);
    EXPECT_EQ(fixed(m), 0);
    EXPECT_EQ(count(QStringLiteral("D_VB")), 0);
}

TEST_P(VoucherProceduresTest, DeleteVoucherCodes)
{
    const int plain = balancedVoucher(70000);
    const int automatic = balancedVoucher();
    db->exec(QStringLiteral("UPDATE Sanad SET Auto_Create = 1 WHERE Num = :A"), {{QStringLiteral("A"), aNum(automatic)}});
    const int final = balancedVoucher();
    ASSERT_EQ(finalise(final), Finalised);
    auto del = [this](int m) { return db->call(QStringLiteral("Del_Sanad;1"), {{QStringLiteral("Sanad_Nu"), m}}).returnValue; };
    EXPECT_EQ(del(555), VoucherMissing);
    EXPECT_EQ(del(automatic), VoucherHasAutoLines);
    EXPECT_EQ(del(final), VoucherIsFinal);
    EXPECT_EQ(del(plain), VoucherDeleted);
    EXPECT_EQ(count(QStringLiteral("HeadS")), 2);
    EXPECT_EQ(count(QStringLiteral("Sanad")), 4);
    EXPECT_EQ(column(QStringLiteral("SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001'")), 20000);
}

TEST_P(VoucherProceduresTest, MergeAndCopyRefusals)
{
    const int source = balancedVoucher();
    const int final = balancedVoucher();
    ASSERT_EQ(finalise(final), Finalised);
    struct Case {
        const char* proc;
        int dest;
        bool build;
        int source;
        int code;
    } cases[] = {
        {"TransferSanad;1", 0, true, source, MoveBelowOne},
        {"TransferSanad;1", final, false, source, MoveFinal},
        {"TransferSanad;1", 50, false, source, MoveNoVoucher},
        {"TransferSanad;1", 50, true, 404, MoveNoVoucher},
        {"TransferSanad;1", source, false, source, MoveError},
        {"CopySanad;1", source, false, source, MoveSameVoucher},
        {"CopySanad;1", final, false, source, MoveFinal},
        {"CopySanad;1", 60, true, final, MoveFinal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->call(QLatin1String(c.proc), {{QStringLiteral("DestNum"), c.dest}, {QStringLiteral("BuildDestIfNotExists"), c.build},
                                                   {QStringLiteral("SurcNum"), c.source}, {QStringLiteral("AutoCreateData"), QVariant()},
                                                   {QStringLiteral("SanadAllDate"), 0}})
                      .returnValue,
                  c.code)
            << c.proc << " " << c.dest;
    EXPECT_EQ(count(QStringLiteral("HeadS")), 2) << "a refused call leaves no destination behind";
    EXPECT_EQ(count(QStringLiteral("Sanad")), 4);
}

TEST_P(VoucherProceduresTest, MergeMovesEveryLineIntoANewDestination)
{
    const int source = balancedVoucher(30000);
    ASSERT_EQ(db->call(QStringLiteral("TransferSanad;1"), {{QStringLiteral("DestNum"), 40}, {QStringLiteral("BuildDestIfNotExists"), true},
                                                          {QStringLiteral("SurcNum"), source}})
                  .returnValue,
              MoveDone);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE Num = ") + QString::number(aNum(40))), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT T_BEDEH FROM HeadS WHERE M_Num = 40")), 30000);
    EXPECT_EQ(column(QStringLiteral("SELECT T_BEDEH FROM HeadS WHERE M_Num = ") + QString::number(source)), 0);
    EXPECT_EQ(finalise(40), Finalised);
}

TEST_P(VoucherProceduresTest, CopyTakesOnlyTheChosenLinesOfTheAskedKind)
{
    const int source = balancedVoucher(20000);
    const int a = aNum(source);
    ASSERT_GT(addLine(a, kCash, 0, 300), 0);
    db->exec(QStringLiteral("UPDATE Sanad SET Auto_Create = 1 WHERE BEDEH = 300"));
    const int dest = newHeads();
    const int destM = db->scalar(QStringLiteral("SELECT M_Num FROM HeadS WHERE A_Num = :A"), {{QStringLiteral("A"), dest}}).toInt();
    engine::ResultSet chosen;
    chosen.columns = {QStringLiteral("ID"), QStringLiteral("Acc_Code")};
    const auto lines = db->query(QStringLiteral("SELECT ID, Acc_Code FROM Sanad WHERE Num = :A AND Acc_Code = :C"),
                                 {{QStringLiteral("A"), a}, {QStringLiteral("C"), kCash}});
    chosen.rows = lines.rows; // both cash lines, the manual and the automatic one
    const auto r = db->call(QStringLiteral("CopySanad;1"), {{QStringLiteral("DestNum"), destM}, {QStringLiteral("BuildDestIfNotExists"), false},
                                                           {QStringLiteral("SurcNum"), source}, {QStringLiteral("AutoCreateData"), 0},
                                                           {QStringLiteral("SanadAllDate"), 0},
                                                           {QStringLiteral("TmpArticle"), QVariant::fromValue(chosen)}});
    EXPECT_EQ(r.returnValue, MoveDone);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE Num = ") + QString::number(dest)), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT T_BEDEH FROM HeadS WHERE A_Num = ") + QString::number(dest)), 20000);
    EXPECT_EQ(column(QStringLiteral("SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001'")), 40300);
    EXPECT_EQ(count(QStringLiteral("Sanad")), 4) << "the source keeps its lines";
}

TEST_P(VoucherProceduresTest, CopyReadsTheSessionsTemporaryListAndCopiesEveryLineWhenItIsEmpty)
{
    const int source = balancedVoucher(20000);
    const int a = aNum(source);
    const auto copy = [&](const QVariant& autoOnly) {
        const int dest = newHeads();
        const int destM = db->scalar(QStringLiteral("SELECT M_Num FROM HeadS WHERE A_Num = :A"), {{QStringLiteral("A"), dest}}).toInt();
        const auto r = db->call(QStringLiteral("CopySanad;1"), {{QStringLiteral("DestNum"), destM}, {QStringLiteral("BuildDestIfNotExists"), false},
                                                               {QStringLiteral("SurcNum"), source}, {QStringLiteral("AutoCreateData"), autoOnly},
                                                               {QStringLiteral("SanadAllDate"), 1}});
        EXPECT_EQ(r.returnValue, MoveDone);
        return column(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE Num = ") + QString::number(dest));
    };
    db->exec(QStringLiteral("CREATE TEMPORARY TABLE TmpArticle (ID INT NOT NULL, Acc_Code VARCHAR(20) NOT NULL)"));
    EXPECT_EQ(copy(QVariant()), 2) << "an empty list copies every line";
    EXPECT_EQ(copy(1), 0) << "no automatic line to copy";
    db->exec(QStringLiteral("INSERT INTO TmpArticle (ID, Acc_Code) SELECT ID, Acc_Code FROM Sanad WHERE Num = :A AND BEDEH > 0"),
             {{QStringLiteral("A"), a}});
    EXPECT_EQ(copy(QVariant()), 1) << "a listed line only";
    db->exec(QStringLiteral("DROP TABLE TmpArticle"));
}

TEST_P(VoucherProceduresTest, FailureInTheMiddleOfAPostingLeavesNothing)
{
    const QVector<PostingLine> broken{{kCash, false, 50000, QStringLiteral("فروش")},
                                      {kBank, true, 40000, QString()},
                                      {kGeneral, true, 10000, QString()}};
    EXPECT_EQ(postVoucher(*db, broken), LineNotPostable);
    EXPECT_EQ(count(QStringLiteral("HeadS")), 0);
    EXPECT_EQ(count(QStringLiteral("Sanad")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT SUM(Bedeh) + SUM(Bestan) FROM Accounting_Code")), 0);

    const QVector<PostingLine> good{{kCash, false, 50000, {}}, {kBank, true, 50000, {}}};
    const qint64 a = postVoucher(*db, good);
    ASSERT_GT(a, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE Num = ") + QString::number(a)), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT M_Num FROM HeadS")), 1) << "the refused posting gave its number back";
}

TEST_P(VoucherProceduresTest, ConcurrentWorkstationsGetUniqueFollowingNumbers)
{
    constexpr int perStation = 15;
    auto station = [this](QList<int>* got, std::string* error) {
        try {
            auto c = inst->connect(QStringLiteral("Shop_1403"));
            for (int i = 0; i < perStation; ++i) {
                const int a = c->call(QStringLiteral("New_Heads;1"), {{QStringLiteral("Sg_NuSanad"), 0}}).returnValue;
                got->append(a);
                c->call(QStringLiteral("N_Sanad_Record;1"), {{QStringLiteral("Num"), a}, {QStringLiteral("Acc_Code"), kCash},
                                                             {QStringLiteral("Type"), 0}, {QStringLiteral("price"), 1}});
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    QList<int> first, second;
    std::string e1, e2;
    std::thread t1(station, &first, &e1);
    std::thread t2(station, &second, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    std::set<int> keys(first.begin(), first.end());
    keys.insert(second.begin(), second.end());
    EXPECT_EQ(keys.size(), size_t(2 * perStation));
    EXPECT_EQ(*keys.begin(), 1);
    const auto numbers = db->query(QStringLiteral("SELECT M_Num FROM HeadS ORDER BY M_Num"));
    ASSERT_EQ(numbers.rowCount(), 2 * perStation);
    for (int i = 0; i < numbers.rowCount(); ++i)
        EXPECT_EQ(numbers.rows[i][0].toInt(), i + 1);
    EXPECT_EQ(count(QStringLiteral("Sanad")), 2 * perStation);
}

TEST_P(VoucherProceduresTest, GradeTwoVouchersFollowTheSameRules)
{
    const int a = newHeads(0, QStringLiteral("New_Heads2;1"), QStringLiteral("Sg_NuSanad2"));
    ASSERT_GT(a, 0);
    EXPECT_EQ(newHeads(1, QStringLiteral("New_Heads2;1"), QStringLiteral("Sg_NuSanad2")), HeadsNumberTaken);
    ASSERT_GT(addLine(a, kCash, 0, 900, QStringLiteral("N_Sanad_Record2;1"), QStringLiteral("S_HID")), 0);
    EXPECT_EQ(finalise(1, QStringLiteral("Sodore_Sanad2;1")), FinaliseUnbalanced);
    ASSERT_GT(addLine(a, kBank, 1, 900, QStringLiteral("N_Sanad_Record2;1"), QStringLiteral("S_HID")), 0);
    EXPECT_EQ(finalise(1, QStringLiteral("Sodore_Sanad2;1")), Finalised);
    EXPECT_EQ(count(QStringLiteral("HeadS")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '10010001'")), 0)
        << "grade-2 lines leave the accounts' totals alone";
    EXPECT_EQ(db->call(QStringLiteral("De_Sodore_Sanad2;1"), {{QStringLiteral("M_Num"), 1}, {QStringLiteral("Del_VB"), true}})
                  .output(QStringLiteral("Msg")).toInt(),
              Unfinalised);
}

OUTLET_ON_ALL_ENGINES(VoucherProceduresTest);

} // namespace
