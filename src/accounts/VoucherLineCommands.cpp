// The voucher editors' shared line commands: the dialog filled from the current line, the line
// procedures' calls, finalising's checks, the return's questions, printing and the activity rows.
#include "VoucherLineCommands.h"

#include "SpecialVoucherEditor.h"
#include "UNVoucher.h"

#include "core/access/UAccess.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/engine/Connection.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

// The book is built on the first call and lives until the program ends, so callers may keep the
// reference.
const VoucherLineBook& generalLineBook()
{
    static const VoucherLineBook book{u"N_Sanad_Record;1"_s, u"D_Sanad_Record;1"_s, u"Edit_Sanad_Record;1"_s,
                                      u"Num"_s, true};
    return book;
}

const VoucherLineBook& grade2LineBook()
{
    // Unlike the general book, this one names the voucher by S_HID, and its false flag makes
    // callNewLine and callEditLine leave the ExpenseCenter parameter out altogether.
    static const VoucherLineBook book{u"N_Sanad_Record2;1"_s, u"D_Sanad_Record2;1"_s,
                                      u"Edit_Sanad_Record2;1"_s, u"S_HID"_s, false};
    return book;
}

bool guardHolds(bool holds, const QString& refusal)
{
    // The condition comes back unchanged, so an editor can chain guards with && and stop at the
    // first refusal, with only that one shown.
    if (!holds)
        ShowInfoMessage(refusal);
    return holds;
}

QVariant voucherTextOrNull(const QString& text)
{
    // Trimming only decides whether the text is blank: three spaces become null, while " abc " is
    // passed on with its spaces.
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

void fillLineEditDialog(TFNVoucher& dialog, qint64 id, bool mayChangeAccount, const CurrentLineField& line,
                        bool expenseCentres)
{
    dialog.Ftype = u"Edit"_s;
    dialog.Can_Edit_Record = mayChangeAccount;
    dialog.EditedLineId = id;
    dialog.SEdit1->setText(line(u"Acc_Code"_s).toString().trimmed());
    dialog.Label3->setText(line(u"Acc_Name"_s).toString().trimmed());
    // A Type other than 1, null included, selects row 0. callEditLine sends the selected row back
    // as Type, so the order of the list's rows must keep matching the stored codes.
    dialog.ListBox1->setCurrentRow(line(u"Type"_s).toInt() == 1 ? 1 : 0);
    // Both amounts are read as the raw integers of Currency, and a null field reads as 0.
    const Currency debit = Currency::fromRaw(line(u"BEDEH"_s).toLongLong());
    const Currency credit = Currency::fromRaw(line(u"BESTAN"_s).toLongLong());
    // The debit is shown when it is above zero, otherwise the credit: debit 0 with credit 500
    // shows 500, and a line with neither shows zero.
    dialog.OEdit1->setValue(debit > Currency() ? debit : credit);
    if (expenseCentres) {
        const QString center = line(u"ExpenseCenter"_s).toString().trimmed();
        // A blank centre is not passed on, so the dialog keeps whatever centre it already has.
        if (!center.isEmpty())
            dialog.setExpenseCenter(center);
    }
    dialog.Edit2->setPlainText(line(u"Comment"_s).toString());
    dialog.Edit1->setText(line(u"NOTE"_s).toString());
}

void fillReRecordDialog(TFNVoucher& dialog, const CurrentLineField& line, const QString& lastNote,
                        Currency lastPrice, bool sideFromLine)
{
    dialog.SEdit1->setText(line(u"Acc_Code"_s).toString().trimmed());
    dialog.SEdit1->setEnabled(false);
    dialog.Label3->setText(line(u"Acc_Name"_s).toString().trimmed());
    // Only a truly empty last description falls back to the line's NOTE; one made of spaces counts
    // as typed.
    dialog.Edit1->setText(!lastNote.isEmpty() ? lastNote : line(u"NOTE"_s).toString());
    // On this path the side in ListBox1 is left as the dialog has it, and the last amount is set
    // even when it is zero.
    if (!sideFromLine) {
        dialog.OEdit1->setValue(lastPrice);
        return;
    }
    const Currency debit = Currency::fromRaw(line(u"BEDEH"_s).toLongLong());
    const Currency credit = Currency::fromRaw(line(u"BESTAN"_s).toLongLong());
    // The credit is tested first here. With credit 300 the dialog goes to row 1 and shows 300 when
    // the last amount is zero, or 120 when 120 was typed last. When neither side is above zero,
    // the side and the amount stay untouched and the last amount is not offered.
    if (credit > Currency()) {
        dialog.ListBox1->setCurrentRow(1);
        dialog.OEdit1->setValue(!lastPrice.isZero() ? lastPrice : credit);
    } else if (debit > Currency()) {
        dialog.ListBox1->setCurrentRow(0);
        dialog.OEdit1->setValue(!lastPrice.isZero() ? lastPrice : debit);
    }
}

NewVoucherLine newLineOfDialog(const TFNVoucher& dialog)
{
    // The values are matched to NewVoucherLine's members by position: code, side, amount, comment,
    // center, note. Four of them are strings, so swapping two of those here or in the struct would
    // still compile and write them into the wrong fields.
    return {dialog.SEdit1->text(),       dialog.ListBox1->currentRow(), dialog.OEdit1->value(),
            dialog.Edit2->toPlainText(), dialog.expenseCenter(),        dialog.Edit1->text()};
}

Outcome<NoFocus> callNewLine(const QString& form, const VoucherLineBook& book, qint64 aNum,
                             const NewVoucherLine& line, TMSConnection* connection,
                             const Refusals<>& refusals, const QString& procedure)
{
    // The voucher's number goes in under the book's own key, Num or S_HID; the other parameter
    // names are the same for both books. A blank comment is sent as null, a blank note as an empty
    // string.
    engine::Params params{
        {book.voucherKey, aNum},
        {u"Acc_Code"_s, line.code.trimmed()},
        {u"Type"_s, line.side},
        {u"price"_s, QVariant::fromValue(line.amount)},
        {u"Comment"_s, voucherTextOrNull(line.comment)},
        {u"NOTE"_s, line.note.trimmed()},
        {u"message"_s, 0},
    };
    // The parameter is added only for a book that has centres, and a blank centre goes as null.
    if (book.expenseCentres)
        params.insert(u"ExpenseCenter"_s,
                      line.center.trimmed().isEmpty() ? QVariant() : QVariant(line.center.trimmed()));
    // An empty `procedure`, which is the default, means the book's own new-line procedure.
    return CallServer(
        {form, procedure.isEmpty() ? book.newLine : procedure, params, LineInsertErrorText, connection},
        refusals);
}

Outcome<NoFocus> callEditLine(const QString& form, const VoucherLineBook& book, qint64 id,
                              const TFNVoucher& dialog, TMSConnection* connection, const Refusals<>& refusals)
{
    // The dialog is read at the moment of the call, and the line is named by its own ID alone, so
    // no voucher number is needed whichever book it belongs to.
    engine::Params params{
        {u"ID"_s, id},
        {u"Acc_Code"_s, dialog.SEdit1->text().trimmed()},
        {u"Type"_s, dialog.ListBox1->currentRow()},
        {u"price"_s, QVariant::fromValue(dialog.OEdit1->value())},
        {u"Comment"_s, voucherTextOrNull(dialog.Edit2->toPlainText())},
        {u"NOTE"_s, dialog.Edit1->text().trimmed()},
    };
    if (book.expenseCentres)
        params.insert(u"ExpenseCenter"_s, dialog.expenseCenter().trimmed());
    return CallServer({form, book.editLine, params, OperationErrorText, connection}, refusals);
}

Outcome<NoFocus> callDeleteLine(const QString& form, const VoucherLineBook& book, qint64 id,
                                TMSConnection* connection, const Refusals<>& refusals)
{
    // The lambda binds the delete wording to ServerErrorText, leaving a function of the error
    // alone, as the other line calls pass.
    return CallServer({form,
                       book.deleteLine,
                       {{u"ID"_s, id}},
                       [](const engine::EngineError& e) { return ServerErrorText(DbDeleteErrorText(), e); },
                       connection},
                      refusals);
}

void deleteCurrentLine(const QString& form, VoucherLinesPane& pane, const VoucherLineBook& book,
                       TMSConnection* connection, const QString& userCode, qint64 aNum,
                       const std::function<bool()>& stillOpen, const std::function<void()>& refreshLines,
                       const std::function<void()>& reloadHeader)
{
    // `stillOpen` is evaluated only after a yes, so it sees the voucher's state after the question
    // was on screen, not before it.
    if (AskMessage(u"آيا مطمئن هستيد؟"_s, MsgWarning, MbYesNo) != MrYes || !stillOpen())
        return;
    // The key and the row are taken before the call, because refreshLines reads the lines again
    // and the deleted one can no longer be asked for its ID.
    const qint64 id = pane.currentLine(u"ID"_s).toLongLong();
    const int row = pane.currentRow();
    const auto outcome = callDeleteLine(form, book, id, connection, deleteLineRefusals());
    // An abandoned call ends here: no message, no activity row and no refresh.
    if (outcome.abandoned)
        return;
    if (outcome.succeeded())
        recordVoucherActivity(userCode, 3, u"حذف رکورد"_s,
                              QString::number(aNum) + QLatin1Char('-') + QString::number(id));
    else
        ShowInfoMessage(outcome.text);
    // The row is set after the lines are read again, since a selection made earlier would belong
    // to the old list. The header is reloaded last, after a refusal as well.
    refreshLines();
    pane.setCurrentRow(row);
    reloadHeader();
}

bool finaliseMayGo(bool balanced, bool finalised, bool empty, QWidget* grid, const QString& lineBreak)
{
    // It returns false so that a check can tell its refusal, move the focus and leave in one
    // statement.
    const auto refuse = [grid](const QString& text) {
        ShowInfoMessage(text);
        grid->setFocus();
        return false;
    };
    if (!balanced)
        return refuse(u"اين سند تراز نمي باشد \r\nابتدا بايد سند را تراز نماييد"_s);
    if (finalised)
        return refuse(u"اين سند قطعي ميباشد"_s);
    // A no leaves without a message and without moving the focus. The emptiness check comes after
    // this question, so a balanced, unfinalised voucher with no lines is asked about first and
    // refused afterwards.
    if (AskMessage(u"با انجام اين عمل ديگر قادر به تغيير يا اصلاح اين سند نمي باشيد"_s + lineBreak +
                       u"آيا مطمئن هستيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return false;
    if (empty)
        return refuse(u"اين سند خالي است"_s);
    return true;
}

bool unfinaliseConfirmed(engine::Connection* reconciledIn, qint64 aNum, const QString& lineBreak)
{
    const QString& br = lineBreak;
    // Only D_VB rows of this voucher with Verified = 1 are counted. Without a connection the count
    // is 0, and the reconciliation question is skipped.
    const int reconciled =
        reconciledIn
            ? reconciledIn
                  ->scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Nu_A_Sanad = :A AND Verified = 1)sql"_s,
                           {{u"A"_s, aNum}})
                  .toInt()
            : 0;
    // A no here ends the method, so the question about the reports is reached only after a yes or
    // when nothing is reconciled. Both must be answered yes for a true result.
    if (reconciled > 0 &&
        AskMessage(u"سندي را که شما خواهان غير قطعي کردن آن هستيد داراي آرتيکل مغايرت گيري شده بانک است"_s +
                       br +
                       u"با غير قطعي شدن سند تمامي اقلام مربوط به اين سند از ليست آرتيکلهاي مغايرت گيري شده "
                       "حذف ميشود"_s +
                       br + u"آيا مايل هستيد سند غير قطعي گردد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return false;
    return AskMessage(
               u"با انجام اين عمل اين سند از اسناد قطعي شده خارج ميگردد بنابراين اطلاعات اين سند در "_s + br +
                   u"گزارشات حسابداري از قبيل سود و زيان و ترازنامه ها و ... نمايش داده نميشود"_s + br +
                   u"آيا مايل به ادامه کار هستيد؟"_s,
               MsgConfirmation, MbYesNo) == MrYes;
}

const Refusals<>& unfinaliseRefusals()
{
    namespace sa = server::accounts;
    // The last entry is a predicate that holds for the Unfinalised code alone. The table is
    // static, so it is built once and the returned reference stays valid.
    static const Refusals<> refusals{
        {
            {sa::UnfinaliseError, u"خطا در غير قطعي کردن سند استاندارد"_s},
            {sa::UnfinaliseClosed,
             u"حسابهاي اين سند بسته شده است\rشما نميتوانيد آن را به حالت غير قطعي در آوريد"_s},
            {sa::UnfinaliseNoVoucher, u"شماره سند مورد نظر استباه است"_s},
            {sa::UnfinaliseReconciled,
             u"سندي را که شما خواهان غير قطعي کردن آن هستيد داراي آرتيکل مغايرت گيري شده بانک "
             "است\rشما نميتوانيد آن را به حالت غير قطعي در آوريد"_s},
        },
        {},
        [](int code) { return code == sa::Unfinalised; },
    };
    return refusals;
}

QString unfinalisedText(const QString& lineBreak)
{
    return u"اين سند براي ويرايش مجدد آماده ميباشد"_s + lineBreak +
           u"فراموش نکنيد که سند را دوباره به حالت قطعي در آوريد"_s;
}

bool unfinaliseVoucher(const std::function<bool()>& mayEdit, engine::Connection* reconciledIn, qint64 aNum,
                       qint64 mNum, const QString& lineBreak, const ServerCall& call,
                       const Refusals<>& refusals,
                       const std::function<void(int, const QString&, const QString&)>& activity)
{
    // The user's right is tested before anything else, so someone without it gets neither the
    // editor's own refusals nor the questions.
    if (!CurrentAccess.DeSodereSanad) {
        ShowInfoMessage(u"براي شما حق غير قطعي کردن سند تعريف نشده است"_s);
        return false;
    }
    // `mayEdit` runs before the confirmation, so nobody is asked to confirm a return that the
    // editor would refuse anyway. Both tell their own reasons, hence no message here.
    if (!mayEdit() || !unfinaliseConfirmed(reconciledIn, aNum, lineBreak))
        return false;
    const auto outcome = CallServer(call, refusals);
    if (!outcome.succeeded()) {
        // An outcome without text is still a failure: nothing is shown, no activity is written and
        // the caller gets false.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    ShowInfoMessage(unfinalisedText(lineBreak));
    // The activity carries `mNum`, while the reconciliation count went by `aNum`; the two numbers
    // must not be swapped by a caller.
    activity(2, u"غیر قطعی کردن سند"_s, QString::number(mNum));
    return true;
}

void printVoucherLines(bool hasLines, const QString& baseReport,
                       const std::function<engine::ResultSet()>& rows, const QString& name)
{
    // This has to come before `rows()` is called below, because that call is what reads the data.
    if (!hasLines) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    report::TemplatePrintJob job;
    job.baseReport = baseReport;
    // The template finds its data by the name "heads", and the third value names the columns that
    // hold money.
    job.dataSets.push_back({u"heads"_s, rows(), server::accounts::voucherPrintMoneyFields()});
    job.objectTexts.insert(u"Name"_s, name);
    report::PrintWithTemplate(job);
}

void recordVoucherActivity(const QString& userCode, int kind, const QString& description,
                           const QString& reference)
{
    // Without the data module the row is dropped silently and the caller's work goes on. A user
    // code that is not a number is recorded as 0.
    if (FDM1)
        FDM1->SabteUserActivity(userCode.toInt(), kind, description, reference);
}

} // namespace accounts
