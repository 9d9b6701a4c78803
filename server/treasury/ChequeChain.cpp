#include "ChequeChain.h"

#include "core/base/SolarDate.h"

#include <QVector>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

struct ChequeTransition {
    int type;
    int from;
    int to;
};

// Every change a cheque may make. States 3, 4, 5, 8 and 9 are final: nothing leaves them.
const QVector<ChequeTransition>& chequeTransitions()
{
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

QVariant textOrNull(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.trimmed());
}

QVariant dateText(const QDateTime& d)
{
    return d.isValid() ? QVariant(d.toString(u"yyyy-MM-dd HH:mm:ss"_s))
                       : QVariant(QMetaType::fromType<QString>());
}

} // namespace

QString chequeStateLabel(int status)
{
    static const QStringList labels{u"موجود"_s,    u"در جريان وصول"_s, u"برگشت شده"_s,  u"وصول شده"_s,
                                    u"عودت شده"_s, u"نقد شده"_s,       u"واگذار شده"_s, u"پاس نشده"_s,
                                    u"وصول شده"_s, u"عودت شده"_s};
    return status >= 0 && status < labels.size() ? labels[status] : QString();
}

bool chequeTransitionAllowed(int type, int from, int to)
{
    for (const ChequeTransition& t : chequeTransitions())
        if (t.type == type && t.from == from && t.to == to)
            return true;
    return false;
}

qint64 writeFirstChequeRow(engine::Connection& db, const NewCheque& c)
{
    if (!db.inTransaction())
        throw std::logic_error("a cheque row is written inside its document's transaction");
    if (c.price <= 0)
        throw std::logic_error("a cheque without a positive amount");
    const int status = c.type == IssuedCheque ? ChequeIssuedOpen : ChequeInHand;
    const qint64 id =
        db.scalar(uR"sql(
        INSERT INTO Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, FS_AutoId, PS_AutoId, Vajh_Id, Ch_No, Ch_Date,
            Ch_ShDate, Ch_Price, Ch_Desc, Ch_UserCode, Ch_Place, Ch_Jary, Ch_Sayad, Ch_City, Ch_OzName, Ch_OzCode,
            Ch_SeAcc, Ch_DtAcc, Ch_P_AccBank, Ch_CanChangeStatus, CSC_S_A_Num)
        VALUES (:Type, :Status, 1, 0, 0, :Vajh, :No, :Date, :ShDate, :Price, :Desc, :UserCode, :Place, :Jary,
            :Sayad, :City, :OzName, :OzCode, :SeAcc, :DtAcc, :Bank, 1, :ANum)
        RETURNING Ch_AutoId)sql"_s,
                  {{u"Type"_s, c.type},
                   {u"Status"_s, status},
                   {u"Vajh"_s, c.vajhId > 0 ? QVariant(c.vajhId) : QVariant()},
                   {u"No"_s, c.number.trimmed()},
                   {u"Date"_s, dateText(c.dueDate)},
                   {u"ShDate"_s, c.dueDate.isValid() ? QVariant(DateToSolarStr(c.dueDate))
                                                     : QVariant(QMetaType::fromType<QString>())},
                   {u"Price"_s, c.price},
                   {u"Desc"_s, textOrNull(c.desc)},
                   {u"UserCode"_s, textOrNull(c.userCode)},
                   {u"Place"_s, textOrNull(c.place)},
                   {u"Jary"_s, textOrNull(c.jary)},
                   {u"Sayad"_s, textOrNull(c.sayad)},
                   {u"City"_s, textOrNull(c.city)},
                   {u"OzName"_s, textOrNull(c.ozName)},
                   {u"OzCode"_s, textOrNull(c.ozCode)},
                   {u"SeAcc"_s, textOrNull(c.giverAccount)},
                   {u"DtAcc"_s, textOrNull(c.holderAccount)},
                   {u"Bank"_s, c.type == IssuedCheque ? textOrNull(c.bankAccount)
                                                      : QVariant(QMetaType::fromType<QString>())},
                   {u"ANum"_s, c.voucherANum > 0 ? QVariant(c.voucherANum) : QVariant()}})
            .toLongLong();
    // The first row is its own chain: the index of current rows keys on it.
    db.exec(uR"sql(UPDATE Cheqe SET Ch_Chain = Ch_AutoId WHERE Ch_AutoId = :Id)sql"_s, {{u"Id"_s, id}});
    // An issued cheque uses up the blank leaf of its number in a book of its bank, in the same transaction.
    if (c.type == IssuedCheque)
        db.exec(uR"sql(
            UPDATE D_DCheqe SET UseStatuse = 1, LastStatuse = :Status, CheqeLastAutoId = :Id
            WHERE UseStatuse = 0 AND SerialForm = :No AND H_DCheqeID IN (
                SELECT H.Row_ID FROM H_DCheqe H JOIN Bank B ON B.B_Code = H.Bank_ID WHERE B.B_Acc_Code = :Bank))sql"_s,
                {{u"Status"_s, status},
                 {u"Id"_s, id},
                 {u"No"_s, c.number.trimmed()},
                 {u"Bank"_s, c.bankAccount}});
    return id;
}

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
    if (superseded != 1)
        return {ChequeRowNotCurrent};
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
                                      for (const ChequeTransition& t : chequeTransitions())
                                          if (t.type == row.rows[0][0].toInt() && t.from == m.newStatus)
                                              return 1;
                                      return 0;
                                  }()},
                                 {u"ANum"_s, m.voucherANum > 0 ? QVariant(m.voucherANum) : QVariant()},
                                 {u"Note"_s, textOrNull(m.note)}})
                          .toLongLong();
    followChequeLeaf(db, m.currentRow, id);
    return {ChequeMoved, id};
}

void followChequeLeaf(engine::Connection& db, qint64 fromRow, qint64 toRow)
{
    db.exec(uR"sql(
        UPDATE D_DCheqe SET CheqeLastAutoId = :To,
            LastStatuse = (SELECT Ch_Status FROM Cheqe WHERE Ch_AutoId = :To)
        WHERE CheqeLastAutoId = :From AND UseStatuse = 1)sql"_s,
            {{u"From"_s, fromRow}, {u"To"_s, toRow}});
}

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
