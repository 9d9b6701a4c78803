#pragma once

// The one routine that writes cheque rows. A cheque enters the books with its first row (a money voucher's
// term-cheque line, an opening cheque) and every later state is a new row that supersedes the current one;
// the money vouchers and the status-change documents all move cheques through moveCheque, so the chain's
// invariants (one current row, a row superseded once, only the transitions of the table) hold for every
// writer. Both functions run inside the caller's transaction.

#include "server/engine/Connection.h"

#include <QDateTime>
#include <QString>

namespace server::treasury
{

enum ChequeType { ReceivedCheque = 0, IssuedCheque = 1 };

// The states of Ch_Status: received cheques 0..6, issued cheques 7..9.
enum ChequeStatus {
    ChequeInHand = 0,
    ChequeInCollection = 1,
    ChequeBounced = 2,
    ChequeCollected = 3,
    ChequeReturnedToOwner = 4,
    ChequeCashed = 5,
    ChequeEndorsed = 6,
    ChequeIssuedOpen = 7,
    ChequeIssuedCleared = 8,
    ChequeIssuedReturned = 9,
};

// The label of a state, as documents and reports show it.
QString chequeStateLabel(int status);

// Whether a cheque of `type` may go from `from` to `to` (the transition table, kept as data).
bool chequeTransitionAllowed(int type, int from, int to);

// A cheque as it enters the books.
struct NewCheque {
    int type = ReceivedCheque;
    qint64 vajhId = 0; // Id_Vajh of the money voucher that brings it in; 0 for none
    QString number;
    QDateTime dueDate;
    qint64 price = 0; // ten-thousandths, positive
    QString desc, userCode, place, jary, sayad, city, ozName, ozCode;
    QString giverAccount;  // Ch_SeAcc
    QString holderAccount; // Ch_DtAcc
    QString bankAccount;   // Ch_P_AccBank of an issued cheque
    qint64 voucherANum = 0;
};

// Writes the first row: a received cheque in hand (0) or an issued cheque open (7, with its bank account).
// Answers the new row's Ch_AutoId.
qint64 writeFirstChequeRow(engine::Connection& db, const NewCheque& cheque);
// The same for many cheques of one document at once, in a few statements whatever their count: their
// rows' Ch_AutoId in the cheques' order.
QVector<qint64> writeFirstChequeRows(engine::Connection& db, const QVector<NewCheque>& cheques);

// A change of state of the cheque whose current row is `currentRow`.
struct ChequeMove {
    qint64 currentRow = 0;
    int newStatus = 0;
    QString giverAccount;  // the new row's Ch_SeAcc
    QString holderAccount; // the new row's Ch_DtAcc
    qint64 voucherANum = 0;
    QString note;
};

enum ChequeMoveResult {
    ChequeMoved = 0,
    ChequeRowNotCurrent = -1,     // the row is missing or another change superseded it
    ChequeTransitionRefused = -2, // the table has no such change for the cheque's type and state
};

struct MovedCheque {
    int code = ChequeMoved;
    qint64 newRow = 0;
    bool moved() const { return code == ChequeMoved; }
};

// Supersedes the current row and appends the new state, repeating the cheque's own data. The current-row
// test is the supersede statement itself (its row lock on PostgreSQL), so of two connections moving one
// cheque the second finds the row no longer current; nothing is written on a refusal.
MovedCheque moveCheque(engine::Connection& db, const ChequeMove& move);

// The cheque-book leaf that carried row `fromRow` now carries `toRow` and its status: a move calls it, and
// so does a cancelled change that makes the superseded row current again (before the later row goes).
void followChequeLeaf(engine::Connection& db, qint64 fromRow, qint64 toRow);

// The current row of the cheque the row `anyRow` belongs to; 0 when there is none.
qint64 currentChequeRow(engine::Connection& db, qint64 anyRow);

} // namespace server::treasury
