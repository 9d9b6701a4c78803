// The cheque chain on both engines: the first row of each type, the transition table, a move of a row
// that is no longer current, and the two indexes that keep one current row per cheque and a row superseded
// once whatever statement writes them.

#include "server/parties/PartiesFixture.h"

#include "server/engine/EngineError.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/TreasuryServer.h"

#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

namespace
{

// A cheque is kept as a chain of rows, one for each state it has been in, and the tests drive that
// chain through writeFirstChequeRow() and moveCheque(). first() starts a chain and move() adds the
// next row; both commit, so row() then reads stored values. Each row names the first row and the
// one before it, and a flag marks the current one, which alone may be moved. The last test goes
// past these routines with plain inserts to show that the database itself holds to the same rules.
class ChequeChainTest : public PartiesFixture
{
public:
    void SetUp() override
    {
        registerTreasuryServer();
        PartiesFixture::SetUp();
    }
    qint64 first(int type)
    {
        engine::Transaction tx(*db);
        NewCheque c;
        // The same data serves both types, the bank account included. That lets a test see that a
        // received cheque stores no bank although one was given.
        c.type = type;
        c.number = u"1001"_s;
        // This day is 1404/03/31 in the calendar in which the due date is stored, and the first
        // test expects that text.
        c.dueDate = QDateTime(QDate(2025, 6, 21), QTime(0, 0));
        c.price = 250000;
        c.giverAccount = u"A"_s;
        c.holderAccount = u"B"_s;
        c.bankAccount = u"BANK"_s;
        const qint64 id = writeFirstChequeRow(*db, c);
        tx.commit();
        return id;
    }
    MovedCheque move(qint64 row, int status)
    {
        // The commit follows whatever the move answers. When a refused move leaves no trace, it is
        // therefore moveCheque() that wrote nothing, not a rollback that removed it.
        engine::Transaction tx(*db);
        const MovedCheque m = moveCheque(*db, {row, status, u"G"_s, u"H"_s, 0, u"note"_s});
        tx.commit();
        return m;
    }
    engine::ResultSet row(qint64 id)
    {
        return db->query(uR"sql(
            SELECT Ch_Type, Ch_Status, Ch_IsLastStatus, FS_AutoId, PS_AutoId, Ch_No, Ch_ShDate, Ch_Price,
                   Ch_SeAcc, Ch_DtAcc, Ch_P_AccBank, Ch_CanChangeStatus
            FROM Cheqe WHERE Ch_AutoId = :Id)sql"_s,
                         {{u"Id"_s, id}});
    }
};

TEST_P(ChequeChainTest, FirstRowsAndAMoveRepeatTheChequesData)
{
    const qint64 received = first(ReceivedCheque);
    const qint64 issued = first(IssuedCheque);
    auto r = row(received);
    EXPECT_EQ(r.value(0, u"Ch_Status"_s).toInt(), ChequeInHand);
    EXPECT_EQ(r.value(0, u"FS_AutoId"_s).toLongLong(), 0) << "the first row names no first row";
    EXPECT_TRUE(r.value(0, u"Ch_P_AccBank"_s).isNull()) << "a received cheque is drawn on no bank of ours";
    EXPECT_EQ(r.value(0, u"Ch_ShDate"_s).toString(), u"1404/03/31"_s);
    EXPECT_EQ(row(issued).value(0, u"Ch_Status"_s).toInt(), ChequeIssuedOpen);
    EXPECT_EQ(row(issued).value(0, u"Ch_P_AccBank"_s).toString(), u"BANK"_s);

    // The received cheque goes out and comes back, which makes a chain of three rows. The third
    // must name the first row as its start and the second as its predecessor; with only two rows
    // these would be the same id and a mix-up would not show.
    const MovedCheque endorsed = move(received, ChequeEndorsed);
    ASSERT_TRUE(endorsed.moved());
    const MovedCheque back = move(endorsed.newRow, ChequeInHand);
    ASSERT_TRUE(back.moved());
    r = row(back.newRow);
    EXPECT_EQ(r.value(0, u"FS_AutoId"_s).toLongLong(), received);
    EXPECT_EQ(r.value(0, u"PS_AutoId"_s).toLongLong(), endorsed.newRow);
    EXPECT_EQ(r.value(0, u"Ch_No"_s).toString(), u"1001"_s);
    EXPECT_EQ(r.value(0, u"Ch_Price"_s).toLongLong(), 250000);
    // The holder is the H given with the move and not the B of the first row, while number and
    // price are carried over.
    EXPECT_EQ(r.value(0, u"Ch_DtAcc"_s).toString(), u"H"_s);
    EXPECT_EQ(row(received).value(0, u"Ch_IsLastStatus"_s).toInt(), 0);
    EXPECT_EQ(row(endorsed.newRow).value(0, u"Ch_IsLastStatus"_s).toInt(), 0);
    // The search begins at the first row, two steps behind the current one.
    EXPECT_EQ(currentChequeRow(*db, received), back.newRow);
    EXPECT_EQ(move(endorsed.newRow, ChequeBounced).code, ChequeRowNotCurrent)
        << "a superseded row moves no more";
    // An id that no row has gets the same answer as a superseded row, so a caller cannot tell the
    // two apart by the code.
    EXPECT_EQ(move(987654, ChequeBounced).code, ChequeRowNotCurrent);
    const MovedCheque cleared = move(issued, ChequeIssuedCleared);
    ASSERT_TRUE(cleared.moved());
    EXPECT_EQ(row(cleared.newRow).value(0, u"Ch_CanChangeStatus"_s).toInt(), 0) << "a final state";
}

TEST_P(ChequeChainTest, TransitionTableIsExactlyTheListedChanges)
{
    // Each entry is type, old state, new state. The loops try 2 x 10 x 10 = 200 combinations
    // against these 18, so the other 182 must be refused, staying in the same state among them.
    // States 3, 4, 5, 8 and 9 have no way out. Changing the rules means changing this list too.
    const std::set<std::tuple<int, int, int>> listed{
        {0, 0, 6}, {0, 0, 2}, {0, 0, 1}, {0, 0, 4}, {0, 0, 5}, {0, 0, 3}, {0, 6, 2}, {0, 6, 0}, {0, 2, 5},
        {0, 2, 3}, {0, 2, 1}, {0, 2, 4}, {0, 2, 6}, {0, 1, 3}, {0, 1, 2}, {0, 1, 0}, {1, 7, 8}, {1, 7, 9}};
    for (int type = 0; type <= 1; ++type)
        for (int from = 0; from <= 9; ++from)
            for (int to = 0; to <= 9; ++to)
                EXPECT_EQ(chequeTransitionAllowed(type, from, to), listed.contains({type, from, to}))
                    << type << " " << from << "->" << to;
    // A refused change writes nothing.
    const qint64 received = first(ReceivedCheque);
    // The target state belongs to issued cheques, so a received one cannot reach it. The single
    // row must remain, still marked as current.
    EXPECT_EQ(move(received, ChequeIssuedCleared).code, ChequeTransitionRefused);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe)sql"_s), 1);
    EXPECT_EQ(row(received).value(0, u"Ch_IsLastStatus"_s).toInt(), 1);
}

TEST_P(ChequeChainTest, IndexesKeepOneCurrentRowAndOneSuccessor)
{
    // The chain now has two rows: the received one, superseded, and its successor, which is
    // current.
    const qint64 received = first(ReceivedCheque);
    const qint64 next = move(received, ChequeEndorsed).newRow;
    // A writer that skipped the routine: a second current row of the chain, a second successor of a row.
    EXPECT_EQ(violated([&] {
                  // This row claims to be current but follows the newest row, which has no
                  // successor yet. It therefore breaks only the rule of one current row, and the
                  // index reported is certain.
                  db->exec(uR"sql(
                      INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, FS_AutoId, PS_AutoId, Ch_Price)
                      VALUES (:C, 0, 2, 1, :C, :Next, 10))sql"_s,
                           {{u"C"_s, received}, {u"Next"_s, next}});
              }),
              u"IX_Cheqe_Current"_s);
    EXPECT_EQ(violated([&] {
                  // The reverse case: the row is not current, but it names a predecessor that
                  // already has a successor, so only the second index can object.
                  db->exec(uR"sql(
                      INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, FS_AutoId, PS_AutoId, Ch_Price)
                      VALUES (:C, 0, 2, 0, :C, :Prev, 10))sql"_s,
                           {{u"C"_s, received}, {u"Prev"_s, received}});
              }),
              u"IX_Cheqe_Superseded"_s);
}

OUTLET_ON_ALL_ENGINES(ChequeChainTest);

} // namespace
