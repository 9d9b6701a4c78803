#pragma once

// Cheque books and their leaves, and cheque print layouts: New_DasteCheqe, Del_DasteCheqe and
// Ebtal_DCheqe (ours: a book deleted and a leaf voided by the server, one transaction each), New_SetCheqe,
// Del_SetCheqe and Edit_SetCheqe (ours: the boxes of a layout), and the readers the forms share. The
// leaves' part in a cheque's life (issued, cleared, returned) is kept by the cheque chain (ChequeChain.h).

#include "server/engine/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace server::treasury
{

void registerChequeBookProcedures();

// The leaf statuses of LastStatuse: blank, voided, and the issued cheque's own states.
enum ChequeLeafStatus { LeafBlank = 0, LeafVoided = 6, LeafIssued = 7, LeafCleared = 8, LeafReturned = 9 };

// The longest serial a leaf holds.
constexpr int kChequeSerialLength = 20;

// New_DasteCheqe: Bank_ID, DCheqeSerial_ID, PageNum, the table `Serials` (column SerialForm, in leaf
// order); output RepetedSerial.
enum NewChequeBookResult {
    ChequeBookCreated = 1,
    // no such bank, no book number, no leaf, a serial empty, over 20 characters or holding "&"
    ChequeBookRefused = -1,
    ChequeBookNumberTaken = -2, // the bank has a book of that number
};

// Del_DasteCheqe: Row_ID.
enum DeleteChequeBookResult {
    ChequeBookDeleted = 1,
    ChequeBookMissing = -1,
    ChequeBookLeafUsed = -2, // a leaf carries a cheque or was voided
};

// Ebtal_DCheqe: H_DCheqeID, RowID.
enum VoidChequeLeafResult {
    ChequeLeafVoided = 1,
    ChequeLeafMissing = -1,
    ChequeLeafUsed = -2,
};

// New_SetCheqe (the box parameters as the layout editor sends them).
enum NewChequeLayoutResult {
    ChequeLayoutCreated = 100,
    ChequeLayoutRefused = -1,   // no such bank, a name empty or over 50, a size or box out of its limits
    ChequeLayoutNameTaken = -3, // the bank has a layout of that name
};

// Del_SetCheqe: cid. Edit_SetCheqe: cid and the 25 box columns.
enum ChequeLayoutChangeResult {
    ChequeLayoutChanged = 1,
    ChequeLayoutMissing = -1,
    ChequeLayoutBoxRefused = -2, // a box out of its limits
};

// The five printed items of a layout, by the suffix of their columns.
enum class ChequeBox { InVajh, Date, Price, DPrice, DDate };
QString chequeBoxSuffix(ChequeBox box); // "InVajh", "Date", ...
QVector<ChequeBox> chequeBoxes();

struct ChequeBoxPlace {
    int length = 0; // W_, millimetres
    int top = 0;    // T_
    int left = 0;   // L_
    QString fontName;
    int fontSize = 10;
};

struct ChequeLayout {
    qint64 cid = 0;
    QString bankCode, name;
    int length = 0, width = 0; // millimetres
    QByteArray picture;
    ChequeBoxPlace boxes[5]; // by ChequeBox
    const ChequeBoxPlace& box(ChequeBox b) const { return boxes[int(b)]; }
};

// The layout of `cid`; cid 0 when there is none.
ChequeLayout readChequeLayout(engine::Connection& db, qint64 cid);

// The layouts (CId, C_Name) of the bank whose current account is `bankAccount`, by name.
engine::ResultSet chequeLayoutsOfBankAccount(engine::Connection& db, const QString& bankAccount);

// The blank leaves of the books of the bank whose current account is `bankAccount`, in book and leaf
// order, those already the number of a line of temporary voucher `tmpVoucher` left out.
QStringList freeChequeLeaves(engine::Connection& db, const QString& bankAccount, qint64 tmpVoucher);

// Which leaves the leaf list shows.
enum class LeafChoice { All = 0, Blank = 1, Issued = 2, Cleared = 3, Returned = 4 };

// Every leaf passing the choice and the bank (empty: every bank), bound values: SerialForm,
// DCheqeSerial_ID, B_Name, Bank_ID, LastStatuse, TypeStatus, RowID, H_DCheqeID, UseStatuse,
// CheqeLastAutoId, shdate, Ch_Price, Ch_Desc, Ch_DtAcc, T_Na.
engine::ResultSet chequeLeafList(engine::Connection& db, LeafChoice choice, const QString& bankCode);

// The text a leaf list shows for LastStatuse ("سفيد", "ابطال شده", ...).
QString chequeLeafStatusText(int status);

} // namespace server::treasury
