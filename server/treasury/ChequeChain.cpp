/*
 * Records a cheque's life as a chain of Cheqe rows: a change of state adds a row, and
 * Ch_IsLastStatus marks the current one. writeFirstChequeRows starts the chains and uses up the
 * blank leaves of issued cheques. moveCheque checks a change against the table of allowed ones,
 * supersedes the current row, inserts its successor and has followChequeLeaf carry the new state
 * to the leaf. Writing first rows and moving a cheque both throw without an open transaction,
 * because rows, chain marks and leaves have to be committed together.
 */
#include "ChequeChain.h"

#include "base/SolarDate.h"
#include "server/engine/BoundValues.h"

#include <QSet>
#include <QVector>

#include <algorithm>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

// One allowed step: a cheque of `type` may go from state `from` to state `to`. A step not listed
// is refused.
struct ChequeTransition {
    int type;
    int from;
    int to;
};

// Every change a cheque may make. States 3, 4, 5, 8 and 9 are final: nothing leaves them.
const QVector<ChequeTransition>& chequeTransitions()
{
    // The table answers two questions: whether a step is allowed, and whether a new state has a
    // step out of it (Ch_CanChangeStatus). A line added here changes that flag for rows written
    // afterwards, not for those already stored.
    static const QVector<ChequeTransition> table{
        {ReceivedCheque, ChequeInHand, ChequeEndorsed},
        {ReceivedCheque, ChequeInHand, ChequeBounced},
        {ReceivedCheque, ChequeInHand, ChequeInCollection},
        {ReceivedCheque, ChequeInHand, ChequeReturnedToOwner},
        {ReceivedCheque, ChequeInHand, ChequeCashed},
        {ReceivedCheque, ChequeInHand, ChequeCollected},
        {ReceivedCheque, ChequeEndorsed, ChequeBounced},
        {ReceivedCheque, ChequeEndorsed, ChequeInHand},
        {ReceivedCheque, ChequeBounced, ChequeCashed},
        {ReceivedCheque, ChequeBounced, ChequeCollected},
        {ReceivedCheque, ChequeBounced, ChequeInCollection},
        {ReceivedCheque, ChequeBounced, ChequeReturnedToOwner},
        {ReceivedCheque, ChequeBounced, ChequeEndorsed},
        {ReceivedCheque, ChequeInCollection, ChequeCollected},
        {ReceivedCheque, ChequeInCollection, ChequeBounced},
        {ReceivedCheque, ChequeInCollection, ChequeInHand},
        {IssuedCheque, ChequeIssuedOpen, ChequeIssuedCleared},
        {IssuedCheque, ChequeIssuedOpen, ChequeIssuedReturned},
    };
    return table;
}

// Blank text is stored as NULL and other text trimmed: "  " gives NULL, " 12 " gives "12". The
// null keeps the string type.
QVariant textOrNull(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.trimmed());
}

// An invalid date becomes a NULL, not an empty text.
QVariant dateText(const QDateTime& d)
{
    return d.isValid() ? QVariant(d.toString(u"yyyy-MM-dd HH:mm:ss"_s))
                       : QVariant(QMetaType::fromType<QString>());
}

} // namespace

// The state number is the index, so the order of the labels matters. States 3 and 8 share a text,
// as do 4 and 9, so a label cannot be turned back into a state. A number outside the list gives an
// empty text.
QString chequeStateLabel(int status)
{
    static const QStringList labels{u"موجود"_s,    u"در جريان وصول"_s, u"برگشت شده"_s,  u"وصول شده"_s,
                                    u"عودت شده"_s, u"نقد شده"_s,       u"واگذار شده"_s, u"پاس نشده"_s,
                                    u"وصول شده"_s, u"عودت شده"_s};
    return status >= 0 && status < labels.size() ? labels[status] : QString();
}

// Staying in the same state is not in the table either, so it is refused like another unlisted
// step.
bool chequeTransitionAllowed(int type, int from, int to)
{
    for (const ChequeTransition& t : chequeTransitions())
        if (t.type == type && t.from == from && t.to == to)
            return true;
    return false;
}

qint64 writeFirstChequeRow(engine::Connection& db, const NewCheque& c)
{
    return writeFirstChequeRows(db, {c}).first();
}

// Inserts the rows as one batch, makes each its own chain, then uses up the leaves. The result
// follows the order of the input: ids[i] is taken as the row of cheques[i] when the leaves are
// linked.
QVector<qint64> writeFirstChequeRows(engine::Connection& db, const QVector<NewCheque>& cheques)
{
    if (!db.inTransaction())
        throw std::logic_error("a cheque row is written inside its document's transaction");
    // An empty list has to leave here: minmax_element would return end iterators, and they are
    // dereferenced below.
    if (cheques.isEmpty())
        return {};
    // Names and values are matched by position, so a column added here needs its value at the same
    // place in the row built below.
    const QStringList columns{u"Ch_Type"_s,         u"Ch_Status"_s,
                              u"Ch_IsLastStatus"_s, u"FS_AutoId"_s,
                              u"PS_AutoId"_s,       u"Vajh_Id"_s,
                              u"Ch_No"_s,           u"Ch_Date"_s,
                              u"Ch_ShDate"_s,       u"Ch_Price"_s,
                              u"Ch_Desc"_s,         u"Ch_UserCode"_s,
                              u"Ch_Place"_s,        u"Ch_Jary"_s,
                              u"Ch_Sayad"_s,        u"Ch_City"_s,
                              u"Ch_OzName"_s,       u"Ch_OzCode"_s,
                              u"Ch_SeAcc"_s,        u"Ch_DtAcc"_s,
                              u"Ch_P_AccBank"_s,    u"Ch_CanChangeStatus"_s,
                              u"CSC_S_A_Num"_s};
    const QVariant noText(QMetaType::fromType<QString>());
    const QVariant noKey(QMetaType::fromType<qint64>());
    QVector<engine::Row> rows;
    rows.reserve(cheques.size());
    for (const NewCheque& c : cheques) {
        // Thrown while the rows are still being collected, so one bad amount, 0 included, stops
        // the batch before anything is inserted.
        if (c.price <= 0)
            throw std::logic_error("a cheque without a positive amount");
        const int status = c.type == IssuedCheque ? ChequeIssuedOpen : ChequeInHand;
        // The two zeros are FS_AutoId and PS_AutoId: a first row has no row before it, and
        // chequeLeafList tests PS_AutoId for that. Ch_CanChangeStatus starts at 1 because both
        // starting states have steps out of them.
        rows << engine::Row{c.type,
                            status,
                            1,
                            0,
                            0,
                            c.vajhId > 0 ? QVariant(c.vajhId) : noKey,
                            c.number.trimmed(),
                            dateText(c.dueDate),
                            c.dueDate.isValid() ? QVariant(DateToSolarStr(c.dueDate)) : noText,
                            c.price,
                            textOrNull(c.desc),
                            textOrNull(c.userCode),
                            textOrNull(c.place),
                            textOrNull(c.jary),
                            textOrNull(c.sayad),
                            textOrNull(c.city),
                            textOrNull(c.ozName),
                            textOrNull(c.ozCode),
                            textOrNull(c.giverAccount),
                            textOrNull(c.holderAccount),
                            c.type == IssuedCheque ? textOrNull(c.bankAccount) : noText,
                            1,
                            c.voucherANum > 0 ? QVariant(c.voucherANum) : noKey};
    }
    const QVector<qint64> ids = db.insertReturningIds(u"Cheqe"_s, columns, rows, u"Ch_AutoId"_s);
    // A first row is its own chain: the index of current rows keys on it. The new rows are the range's
    // rows without a chain: every other writer sets the chain in the transaction that writes the row, so
    // a row of another workstation numbered inside the range is either not committed (and not seen) or
    // has its chain already.
    const auto [lowest, highest] = std::minmax_element(ids.cbegin(), ids.cend());
    // With ids 40, 41 and 43 the range is 40 to 43. A row 42 of another connection is left alone
    // as described above, and the 3 rows updated match the 3 ids.
    const qint64 chained = db.exec(uR"sql(
        UPDATE Cheqe SET Ch_Chain = Ch_AutoId WHERE Ch_AutoId BETWEEN :F AND :L AND Ch_Chain IS NULL)sql"_s,
                                   {{u"F"_s, *lowest}, {u"L"_s, *highest}});
    // Fewer rows would mean a new cheque without a chain, more would mean a foreign row given one.
    // The exception leaves the rollback to the owner of the transaction.
    if (chained != ids.size())
        throw std::logic_error("new cheque rows and their chains differ in number");
    // An issued cheque uses up the blank leaf of its number in a book of its bank, in the same transaction;
    // a number a document names twice uses it up once, for the first of its cheques.
    QVector<engine::Row> leaves;
    QSet<std::pair<QString, QString>> seen;
    for (qsizetype i = 0; i < cheques.size(); ++i) {
        const NewCheque& c = cheques[i];
        if (c.type != IssuedCheque)
            continue;
        // The bank account belongs to the key: the same number at two banks is two leaves.
        const std::pair<QString, QString> leaf{c.number.trimmed(), c.bankAccount};
        if (seen.contains(leaf))
            continue;
        seen.insert(leaf);
        leaves << engine::Row{leaf.first, ids[i], leaf.second};
    }
    // column1, column2 and column3 are the number, the new cheque's id and the bank account, in
    // the order of the rows above. The count is not checked, so an issued cheque whose number is
    // on no blank leaf is still written.
    engine::execOverValues(db, leaves, {u"VARCHAR(40)"_s, u"BIGINT"_s, u"VARCHAR(40)"_s}, uR"sql(
        UPDATE D_DCheqe SET UseStatuse = 1, LastStatuse = :Status, CheqeLastAutoId = T.column2
        FROM (VALUES %1) AS T
        WHERE D_DCheqe.UseStatuse = 0 AND D_DCheqe.SerialForm = T.column1 AND D_DCheqe.H_DCheqeID IN (
            SELECT H.Row_ID FROM H_DCheqe H JOIN Bank B ON B.B_Code = H.Bank_ID
            WHERE B.B_Acc_Code = T.column3))sql"_s,
                           {{u"Status"_s, ChequeIssuedOpen}});
    return ids;
}

// Refusals a user can cause come back as a result code with no new row; just the missing
// transaction throws. m.currentRow has to be the chain's current row, which currentChequeRow finds
// from an older one.
MovedCheque moveCheque(engine::Connection& db, const ChequeMove& m)
{
    if (!db.inTransaction())
        throw std::logic_error("a cheque moves inside its document's transaction");
    const auto row = db.query(uR"sql(
        SELECT Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_Chain FROM Cheqe WHERE Ch_AutoId = :Id)sql"_s,
                              {{u"Id"_s, m.currentRow}});
    if (row.isEmpty() || row.rows[0][2].toInt() != 1)
        return {ChequeRowNotCurrent};
    if (!chequeTransitionAllowed(row.rows[0][0].toInt(), row.rows[0][1].toInt(), m.newStatus))
        return {ChequeTransitionRefused};
    // The test and the supersede are one statement: a connection that read the row as current before
    // another committed its change waits for that change and then finds nothing to supersede.
    const qint64 superseded = db.exec(uR"sql(
        UPDATE Cheqe SET Ch_IsLastStatus = 0 WHERE Ch_AutoId = :Id AND Ch_IsLastStatus = 1)sql"_s,
                                      {{u"Id"_s, m.currentRow}});
    // The row was current when read, so 0 here means another connection moved the cheque in
    // between. The answer is the same as for a row found stale at the start.
    if (superseded != 1)
        return {ChequeRowNotCurrent};
    // The old row is superseded first, so the chain does not hold two current rows. Number, dates,
    // amount and the like are copied; state, both accounts, voucher number and note come from the
    // move. FS_AutoId names the chain and PS_AutoId the row just left: a cheque begun as row 10
    // and moved to 15 and 22 has PS_AutoId 10 in row 15, 15 in row 22, and FS_AutoId 10 in both.
    const qint64 id = db.scalar(uR"sql(
        INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, FS_AutoId, PS_AutoId, Vajh_Id, Ch_No,
            Ch_Date, Ch_ShDate, Ch_Price, Ch_Desc, Ch_UserCode, Ch_Place, Ch_Jary, Ch_Sayad, Ch_City, Ch_OzName,
            Ch_OzCode, Ch_SeAcc, Ch_DtAcc, Ch_P_AccBank, Ch_CanChangeStatus, CSC_S_A_Num, Ch_CSC_Note)
        SELECT Ch_Chain, Ch_Type, :Status, 1, Ch_Chain, Ch_AutoId, NULL, Ch_No, Ch_Date, Ch_ShDate, Ch_Price,
            Ch_Desc, Ch_UserCode, Ch_Place, Ch_Jary, Ch_Sayad, Ch_City, Ch_OzName, Ch_OzCode, :SeAcc, :DtAcc,
            Ch_P_AccBank, :CanChange, :ANum, :Note
        FROM Cheqe WHERE Ch_AutoId = :Id
        RETURNING Ch_AutoId)sql"_s,
                                {{u"Id"_s, m.currentRow},
                                 {u"Status"_s, m.newStatus},
                                 {u"SeAcc"_s, textOrNull(m.giverAccount)},
                                 {u"DtAcc"_s, textOrNull(m.holderAccount)},
                                 {u"CanChange"_s,
                                  [&] {
                                      // 1 when the table has a step out of the new state: a cheque
                                      // sent to ChequeInCollection gets 1, one moved to
                                      // ChequeCashed gets 0.
                                      for (const ChequeTransition& t : chequeTransitions())
                                          if (t.type == row.rows[0][0].toInt() && t.from == m.newStatus)
                                              return 1;
                                      return 0;
                                  }()},
                                 {u"ANum"_s, m.voucherANum > 0 ? QVariant(m.voucherANum) : QVariant()},
                                 {u"Note"_s, textOrNull(m.note)}})
                          .toLongLong();
    // Runs for received cheques as well; when no leaf points at the old row, the update matches
    // nothing.
    followChequeLeaf(db, m.currentRow, id);
    return {ChequeMoved, id};
}

// Finds the leaf by the cheque row it points at and moves that pointer on. toRow has to be
// inserted already, as the status is read from it. Skipping this for one move would leave the
// pointer on a superseded row, and later moves would no longer find the leaf.
void followChequeLeaf(engine::Connection& db, qint64 fromRow, qint64 toRow)
{
    db.exec(uR"sql(
        UPDATE D_DCheqe SET CheqeLastAutoId = :To,
            LastStatuse = (SELECT Ch_Status FROM Cheqe WHERE Ch_AutoId = :To)
        WHERE CheqeLastAutoId = :From AND UseStatuse = 1)sql"_s,
            {{u"From"_s, fromRow}, {u"To"_s, toRow}});
}

// The shared Ch_Chain leads from an older row to the current one: in a chain of rows 10, 15 and
// 22, each of the three ids gives 22.
qint64 currentChequeRow(engine::Connection& db, qint64 anyRow)
{
    return db
        .scalar(uR"sql(
            SELECT C.Ch_AutoId FROM Cheqe C JOIN Cheqe R ON R.Ch_Chain = C.Ch_Chain
            WHERE R.Ch_AutoId = :Id AND C.Ch_IsLastStatus = 1)sql"_s,
                {{u"Id"_s, anyRow}})
        .toLongLong();
}

} // namespace server::treasury
