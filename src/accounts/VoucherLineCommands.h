#pragma once

// The commands the voucher editors (TFSanad, TFSEftetahieh, TFSanadGrade2) share over their lines: the
// line dialog filled from the current line, the calls of a book's line procedures, finalising's checks,
// the return to the editable state's questions, printing and the activity rows. An editor keeps its own
// guards, their order and its wording; what differs between the books (which procedures, how the new-line
// procedure names the voucher, whether lines carry an expense centre) is the book's data.

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "server/engine/ResultSet.h"

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class TFNVoucher;
class TMSConnection;

namespace engine
{
class Connection;
}

namespace accounts
{

class VoucherLinesPane;

// The line procedures of one voucher book.
struct VoucherLineBook {
    QString newLine;    // N_Sanad_Record;1, N_Sanad_Record2;1
    QString deleteLine; // D_Sanad_Record;1, D_Sanad_Record2;1
    QString editLine;   // Edit_Sanad_Record;1, Edit_Sanad_Record2;1
    QString voucherKey; // the new-line procedure's parameter naming the voucher: Num, S_HID
    bool expenseCentres = false;
};
const VoucherLineBook& generalLineBook(); // Sanad: the ordinary and the opening vouchers
const VoucherLineBook& grade2LineBook();  // Sanad2

// A field of the editor's current line (null without one).
using CurrentLineField = std::function<QVariant(const QString&)>;

// An editor's guard: `holds`, and when it does not, `refusal` said.
bool guardHolds(bool holds, const QString& refusal);

// The accountant's comment as the line procedures take it: null when blank.
QVariant voucherTextOrNull(const QString& text);

// The edit dialog on the current line `id`: its account, side, the amount of the side that carries it, the
// expense centre (where the book has them), the comment and the description. `mayChangeAccount` false opens
// it with the account, side and amount locked.
void fillLineEditDialog(TFNVoucher& dialog, qint64 id, bool mayChangeAccount, const CurrentLineField& line,
                        bool expenseCentres);

// The new-line dialog re-recording the current line: its account locked, the last description typed (else
// the line's), on the line's side with the last amount typed (else the line's). `sideFromLine` false (an
// automatic line of the ordinary book) offers the last amount only.
void fillReRecordDialog(TFNVoucher& dialog, const CurrentLineField& line, const QString& lastNote,
                        Currency lastPrice, bool sideFromLine = true);

// What a new line is written with.
struct NewVoucherLine {
    QString code;
    int side = 0;
    Currency amount;
    QString comment;
    QString center; // only where the book has expense centres
    QString note;
};
NewVoucherLine newLineOfDialog(const TFNVoucher& dialog);

// The book's new-line procedure for voucher `aNum` (`procedure` overrides the book's, e.g. the opening
// voucher's line with its capital counter-line). Its ID output is the new line's key.
Outcome<NoFocus> callNewLine(const QString& form, const VoucherLineBook& book, qint64 aNum,
                             const NewVoucherLine& line, TMSConnection* connection,
                             const Refusals<>& refusals, const QString& procedure = {});
// The book's edit procedure for line `id` with what the dialog holds: in place when account and side stay,
// else a new line replaces the old one (LineReplaced); ID answers the line's key.
Outcome<NoFocus> callEditLine(const QString& form, const VoucherLineBook& book, qint64 id,
                              const TFNVoucher& dialog, TMSConnection* connection,
                              const Refusals<>& refusals);
Outcome<NoFocus> callDeleteLine(const QString& form, const VoucherLineBook& book, qint64 id,
                                TMSConnection* connection, const Refusals<>& refusals);

// The pane's current line deleted through the book's procedure once the user says yes and `stillOpen` (the
// voucher may have been finalised meanwhile) holds: the activity row, the lines read again (`refreshLines`)
// on the same row, then `reloadHeader`; a refusal is said and the lines are read again all the same.
void deleteCurrentLine(const QString& form, VoucherLinesPane& pane, const VoucherLineBook& book,
                       TMSConnection* connection, const QString& userCode, qint64 aNum,
                       const std::function<bool()>& stillOpen, const std::function<void()>& refreshLines,
                       const std::function<void()>& reloadHeader);

// Finalising's checks before the call, in the editors' order: balanced, not yet finalised, the user's yes,
// not empty. A refusal is said, the grid takes the focus and false comes back. `lineBreak` is the editor's
// own in the question ("\r" or "\r\n").
bool finaliseMayGo(bool balanced, bool finalised, bool empty, QWidget* grid, const QString& lineBreak);

// The return to the editable state's questions: the reconciled lines of voucher `aNum` that will leave the
// bank reconciliation (asked only with `reconciledIn` and when there are any), then the voucher leaving the
// reports. True when the user said yes to each.
bool unfinaliseConfirmed(engine::Connection* reconciledIn, qint64 aNum, const QString& lineBreak);
// De_Sodore_Sanad(2) as the ordinary and grade-2 editors word it: a code it does not list (the voucher is not
// final) says nothing. The grade-2 editor adds the closed year.
const Refusals<>& unfinaliseRefusals();
// "ready for editing again" after the return.
QString unfinalisedText(const QString& lineBreak);

// The return of a final voucher to the editable state as the three editors run it: the user's right to it
// (told without), the editor's own `mayEdit` (which tells what it refuses), the questions
// (`unfinaliseConfirmed`), then `call` read by `refusals` (a refusal's text told, an empty one nothing). On
// success the words and the activity row `activity(2, …, the voucher's number)`. True when the voucher is
// editable again.
bool unfinaliseVoucher(const std::function<bool()>& mayEdit, engine::Connection* reconciledIn, qint64 aNum,
                       qint64 mNum, const QString& lineBreak, const ServerCall& call,
                       const Refusals<>& refusals,
                       const std::function<void(int, const QString&, const QString&)>& activity);

// The voucher's print through the template `baseReport` with the rows `rows` reads, its name text `name`;
// without lines it says there is nothing to print and reads nothing.
void printVoucherLines(bool hasLines, const QString& baseReport,
                       const std::function<engine::ResultSet()>& rows, const QString& name);

// A row of the user's activity (when the data module is there).
void recordVoucherActivity(const QString& userCode, int kind, const QString& description,
                           const QString& reference);

} // namespace accounts
