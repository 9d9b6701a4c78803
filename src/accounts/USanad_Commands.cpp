// The voucher editor's key table and line commands: the line dialog for adding, re-recording and editing
// lines, deleting a line, the return to the editable state, printing, the voucher and line searches and
// the export of the lines.
#include "UFindSanad.h"
#include "UNVoucher.h"
#include "USanad.h"
#include "VoucherEditorGrid.h"
#include "VoucherLineChecks.h"
#include "VoucherLineCommands.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/VoucherProcedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace
{

// D_Sanad_Record: a code it does not list says nothing.
const Refusals<>& deleteLineRefusals()
{
    // Built once, at the first call, and shared by every later deletion. The closing lambda names
    // the one code that counts as success; the listed codes carry the text DeleteLine shows.
    static const Refusals<> refusals{
        {
            {sa::LineMissing, u"رکورد مورد نظر در سيستم بانک اطلاعاتي وجود ندارد\r\nاين رکورد توسط "
                              "سيستم ديگري در شبکه حذف شده است"_s},
            {sa::LineInFinalVoucher,
             u"سندي که رکورد مورد نظر در آن وجود دارد قطعي شده و شما نمي توانيد اين رکورد را حذف نماييد"_s},
            {sa::LineMadeBySystem, u"رکورد مورد نظر توسط سيستم ايجاد شده و قابل حذف نمي باشد"_s},
            {sa::LineReconciled, u"رکورد مورد نظر در رفع مغايرت بانک تيک خورده است\r\nابتدا بايد "
                                 "رفع مغايرت را از رکورد خود حذف نماييد"_s},
            {sa::LineDeleteError, DbDeleteErrorText()},
        },
        {},
        [](int code) { return code == sa::LineDeleted; },
    };
    return refusals;
}

} // namespace

const Refusals<>& TFSanad::newLineRefusals()
{
    // No success test is given here, unlike in the edit and delete tables, so the default of
    // Refusals decides what counts as a recorded line.
    static const Refusals<> refusals{{
        {sa::LineNoVoucher, NotFoundText()},
        {sa::LineVoucherFinal, FinalisedText()},
        {sa::LineNotPostable, accounts::NotPostableAccountText()},
        {sa::LineBadSide, accounts::MissingSideText()},
        {sa::LineBadAmount, accounts::MissingAmountText()},
    }};
    return refusals;
}

const Refusals<>& TFSanad::editLineRefusals()
{
    // Two codes count as success: the line was changed where it stands, or a new line took its
    // place. EditLine tells them apart by the return value, because a replacement is also logged
    // as a creation.
    static const Refusals<> refusals{
        {
            {sa::EditLineMissing, u"رکورد مورد نظر در سيستم بانک اطلاعاتي وجود ندارد\r\nاين رکورد توسط سيستم "
                                  "ديگري در شبکه حذف شده است"_s},
            {sa::EditLineInFinalVoucher, FinalisedText()},
            {sa::EditLineMadeBySystem, u"اين آرتيکل بصورت خودکار ايجاد شده و غير قابل ويرايش مي باشد"_s},
            {sa::EditLineReconciled,
             u"رکورد مورد نظر در رفع مغايرت بانک تيک خورده است\r\nابتدا بايد رفع مغايرت "
             "را از رکورد خود حذف نماييد"_s},
            {sa::EditLineYearClosed, YearClosedText()},
            {sa::EditLineNotPostable, accounts::NotPostableAccountText()},
            {sa::EditLineBadSide, accounts::MissingSideText()},
            {sa::EditLineBadAmount, accounts::MissingAmountText()},
        },
        {},
        [](int code) { return code == sa::LineEditedInPlace || code == sa::LineReplaced; },
    };
    return refusals;
}

QString TFSanad::YearClosedText()
{
    return ClosedYearText();
}

// ---- The key table

bool TFSanad::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // The result says whether the key was taken, not whether anything was done: many rows return
    // true after a test has stopped the command. Ctrl is tested as a flag, so Ctrl with Shift
    // counts too, while Shift+S below must match exactly.
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    // Page 0 is the normal page. Finalising, unfinalising and the F5 refresh run only there, not
    // on the copy and move pages.
    const bool normalPage = PageControl->currentIndex() == 0;
    // The shortcut bar's enabled state also switches off the matching keys, so disabling the bar
    // blocks both ways to a line command.
    const bool bar = cxHeader1->isEnabled();
    switch (key) {
    case Qt::Key_Escape:
        CloseEditor();
        return true;
    case Qt::Key_S:
        if (ctrl && normalPage) {
            FinaliseClick();
            return true;
        }
        // Shift+S reaches the form whichever box has the focus, but only a finalised voucher takes it.
        if (shift == Qt::ShiftModifier && normalPage && H_M_Num && Fixed) {
            Unfinalise();
            return true;
        }
        // Any other S is reported as not taken, so the plain letter is not claimed from a box
        // being typed in.
        return false;
    case Qt::Key_1:
        if (!ctrl)
            return false;
        // The bar is tested last, so a finalised voucher or a missing right is still refused by
        // the tests when the bar is disabled. The first test that fails ends the chain, so the
        // rights are looked at only for a voucher that is not final.
        if (NotFinalTest() && FullAccessTest() && bar)
            ToggleEntryPanel();
        return true;
    case Qt::Key_F5:
        if (normalPage && H_M_Num) {
            RefreshLines();
            LoadHeader(H_M_Num);
        }
        return true;
    case Qt::Key_P:
        if (!ctrl)
            return false;
        if (bar)
            PrintVoucher();
        return true;
    case Qt::Key_F3:
    case Qt::Key_F4:
        // F3 and F4 run no final or rights test here because DeleteLine and EditLine make their
        // own, whereas AddLine and ReRecordLine rely on the tests made in the F2 row.
        if (!hasLines())
            return true; // nothing, and the later rows are skipped
        if (bar)
            key == Qt::Key_F3 ? DeleteLine() : EditLine();
        return true;
    case Qt::Key_F2:
        if (ctrl) {
            if (NotFinalTest() && FullAccessTest() && hasLines() && bar)
                ReRecordLine();
        } else if (NotFinalTest() && FullAccessTest() && bar) {
            AddLine();
        }
        return true;
    case Qt::Key_PageDown:
        NextVoucher();
        return true;
    case Qt::Key_PageUp:
        PriorVoucher();
        return true;
    case Qt::Key_F6:
        Search->EdSearch->setFocus();
        return true;
    case Qt::Key_F7:
    case Qt::Key_F8:
        // A blank search text starts no search, but the key is still taken.
        if (!Search->EdSearch->text().trimmed().isEmpty())
            SearchLines(key == Qt::Key_F7 ? accounts::LineSearchKind::Absolute
                                          : accounts::LineSearchKind::Relative);
        return true;
    case Qt::Key_N:
        if (!ctrl)
            return false;
        // The read-only editor hides the item; its key makes nothing either.
        if (!m_readOnly)
            NewNumberedVoucher();
        return true;
    case Qt::Key_Space:
        if (!ctrl)
            return false;
        SearchVoucher();
        return true;
    default:
        return false;
    }
}

void TFSanad::ShortcutSectionClick(int section)
{
    // Focus goes to the grid even when the section is out of range and no command follows.
    DBGrid1->setFocus();
    // The order must match cxHeader1Section: section 0 is Ctrl+P and section 4 is F2. A click is
    // replayed through FormKeyDown, so the bar and the keyboard share the same tests.
    static const std::pair<int, Qt::KeyboardModifiers> keys[5] = {{Qt::Key_P, Qt::ControlModifier},
                                                                  {Qt::Key_F4, Qt::NoModifier},
                                                                  {Qt::Key_F3, Qt::NoModifier},
                                                                  {Qt::Key_F2, Qt::ControlModifier},
                                                                  {Qt::Key_F2, Qt::NoModifier}};
    if (section >= 0 && section < 5)
        FormKeyDown(keys[section].first, keys[section].second);
}

bool TFSanad::NotFinalTest()
{
    // With no voucher loaded the answer is false without a message.
    if (!H_M_Num)
        return false; // no voucher on the form
    // The header is read again, so Fixed is judged by what the database holds now and not by what
    // was loaded earlier. That is why callers repeat this test after a dialog or question has been
    // open: another workstation may have finalised the voucher meanwhile.
    LoadHeader(H_M_Num);
    return accounts::guardHolds(!Fixed, FinalisedText());
}

bool TFSanad::FullAccessTest()
{
    // Only FullAccess passes; every other access level is refused.
    return accounts::guardHolds(CurrentAccess.FSanad == TAccessForms::FullAccess, NoEntryRightText());
}

void TFSanad::ToggleEntryPanel()
{
    // isHidden() looks at the panel's own state. isVisible() would also be false whenever a parent
    // is not shown, and the toggle would then go the wrong way.
    PNewRecord->setVisible(PNewRecord->isHidden());
    if (!PNewRecord->isHidden())
        edtCodeHesab->setFocus();
    else
        DBGrid1->setFocus();
}

// ---- The line dialog

bool TFSanad::writeDialogLine(const QString& code, int side, Currency amount, const QString& comment,
                              const QString& center, const QString& note)
{
    // Kept before the call, so a refused line still leaves its note and amount for the next
    // dialog.
    Last_Note = note.trimmed();
    Last_price = amount;
    const auto outcome =
        accounts::callNewLine(objectName(), accounts::generalLineBook(), H_A_Num,
                              {code, side, amount, comment, center, note}, m_connection, newLineRefusals());
    if (outcome.abandoned)
        return false; // nothing ran; the connection's handler told the user
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    // Written only after success; an abandoned or refused line leaves no activity row.
    activity(1, u"ایجاد رکورد"_s, QString::number(H_A_Num));
    // The procedure answers the new line's key: the grid goes to it, never to the table's last identity.
    RefreshLines(outcome.output(u"ID"_s).toLongLong());
    LoadHeader(H_M_Num);
    return true;
}

bool TFSanad::runDialogLine(const QString& ftype, bool reRecord)
{
    TFNVoucher dialog(m_connection, m_userCode, this);
    dialog.Ftype = ftype;
    // Debit less credit, from the footer boxes. With 1,000 against 600 the remainder is 400 and a
    // new line is offered the last note; with 1,000 against 1,000 it is zero and the note starts
    // empty. Re-recording does not use it.
    const Currency remaining = EdBedeh->value() - EdBestan->value();
    if (!reRecord) {
        dialog.Last_Note = remaining.isZero() ? QString() : Last_Note;
    } else {
        // The dialog is filled from the current line; the last argument is false for a line whose
        // Auto_Create is 1.
        accounts::fillReRecordDialog(
            dialog, [this](const QString& f) { return currentLine(f); }, Last_Note, Last_price,
            currentLine(u"Auto_Create"_s).toInt() != 1);
    }
    const int result = dialog.ShowModal();
    // The final test stands last so that it runs only after an OK, and just before the write. A
    // voucher finalised while the dialog was open therefore gets no new line.
    if (result != MrOk || dialog.Ftype != u"New" || !NotFinalTest())
        return false;
    // The side is the row chosen in the list, which Qt gives as -1 when nothing is selected;
    // newLineRefusals holds the text for a bad side.
    return writeDialogLine(dialog.SEdit1->text(), dialog.ListBox1->currentRow(), dialog.OEdit1->value(),
                           dialog.Edit2->toPlainText(), dialog.expenseCenter(), dialog.Edit1->text());
}

void TFSanad::AddLine()
{
    runDialogLine(u"New"_s, false);
}

void TFSanad::ReRecordLine()
{
    runDialogLine(u"New"_s, true);
}

void TFSanad::EditLine()
{
    if (!NotFinalTest()) {
        ShowInfoMessage(FinalNotEditableText());
        return;
    }
    if (!FullAccessTest()) {
        ShowInfoMessage(NoEditRightText());
        return;
    }
    if (!hasLines())
        return;
    // The key is taken before the dialog opens and used for the call afterwards, so the edit stays
    // tied to the line it was opened on.
    const qint64 id = currentLine(u"ID"_s).toLongLong();
    // Either flag at 1 makes the line not manual. A null flag reads as 0, so Edit_FLag null with
    // Auto_Create 0 gives true. The dialog still opens for other lines, with this value passed to
    // it.
    const bool manual =
        currentLine(u"Edit_FLag"_s).toInt() != 1 && currentLine(u"Auto_Create"_s).toInt() != 1;
    TFNVoucher dialog(m_connection, m_userCode, this);
    accounts::fillLineEditDialog(
        dialog, id, manual, [this](const QString& f) { return currentLine(f); }, true);
    const int result = dialog.ShowModal();
    if (result != MrOk || dialog.Ftype != u"Edit" || !NotFinalTest())
        return;

    // One server call: in place when account and side stay, else a new line in place of the old one,
    // one side carrying the amount; a refusal changes nothing.
    const auto outcome = accounts::callEditLine(objectName(), accounts::generalLineBook(), id, dialog,
                                                m_connection, editLineRefusals());
    // A failed call leaves the grid as it is.
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    // A refusal can mean that the line was deleted or its voucher finalised elsewhere, so lines
    // and header are reloaded to show the present state.
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        RefreshLines();
        LoadHeader(H_M_Num);
        return;
    }
    const int code = outcome.returnValue();
    // The answered key is used from here on instead of `id`, since a replaced line has a new one.
    const qint64 lineId = outcome.output(u"ID"_s).toLongLong();
    if (code == sa::LineReplaced) {
        Last_Note = dialog.Edit1->text().trimmed();
        Last_price = dialog.OEdit1->value();
        activity(1, u"ایجاد رکورد"_s, QString::number(H_A_Num));
    }
    RefreshLines(lineId);
    activity(2, u"ویرایش سند"_s, QString::number(H_M_Num) + QLatin1Char('-') + QString::number(lineId));
    LoadHeader(H_M_Num);
}

// ---- Deleting a line

void TFSanad::DeleteLine()
{
    if (!NotFinalTest()) {
        ShowInfoMessage(FinalNotEditableText());
        return;
    }
    // An empty voucher passes this test and is stopped by the second hasLines() check, after the
    // rights have been tested.
    if (hasLines() &&
        (currentLine(u"Edit_FLag"_s).toInt() == 1 || currentLine(u"Auto_Create"_s).toInt() == 1)) {
        ShowInfoMessage(u"اين آرتيکل بصورت خودکار ايجاد شده و غير قابل حذف مي باشد"_s);
        return;
    }
    if (!FullAccessTest()) {
        ShowInfoMessage(NoEditRightText());
        return;
    }
    if (!hasLines())
        return;
    // The voucher is tested again once the question is answered, as it may have been finalised
    // while the question stood open.
    if (AskMessage(u"آيا مطمئن هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes || !NotFinalTest())
        return;
    const qint64 id = currentLine(u"ID"_s).toLongLong();
    // Both the key and the grid row are read before the refresh, which reloads the rows and can
    // move the current cell.
    const int row = DBGrid1->currentIndex().row();
    // Painting is held until the cursor is back in place, so the grid does not flicker through the
    // reload. Each way out from here must switch it on again, as the failure branch does for
    // itself.
    DBGrid1->setUpdatesEnabled(false);
    const auto outcome = accounts::callDeleteLine(objectName(), accounts::generalLineBook(), id, m_connection,
                                                  deleteLineRefusals());
    if (outcome.failed()) {
        DBGrid1->setUpdatesEnabled(true);
        ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.succeeded())
        activity(3, u"حذف رکورد"_s, QString::number(H_A_Num) + QLatin1Char('-') + QString::number(id));
    else if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // Runs after a refusal too, so a line already removed by another workstation disappears from
    // the grid.
    RefreshLines();
    // The cursor returns to the same row, now holding the next line, or to the last row. Deleting
    // row 4 of rows 0 to 4 leaves four lines, and min(4, 3) gives row 3. The column is -1 when the
    // grid has no current cell, hence the floor of 0.
    if (lineCount() > 0)
        DBGrid1->setCurrentIndex(
            DBGrid1->model()->index(qMin(row, lineCount() - 1), qMax(0, DBGrid1->currentIndex().column())));
    DBGrid1->setUpdatesEnabled(true);
    LoadHeader(H_M_Num);
}

// ---- Back to the editable state

void TFSanad::Unfinalise()
{
    // The rights test is handed over as a callback, not made beforehand. The header is reloaded
    // only when the call returns true, which brings Fixed up to date.
    if (accounts::unfinaliseVoucher(
            [this] { return FullAccessTest(); }, &db(), H_A_Num, H_M_Num, u"\r"_s,
            {objectName(),
             u"De_Sodore_Sanad;1"_s,
             {{u"M_Num"_s, H_M_Num}, {u"Del_VB"_s, true}},
             OperationErrorText,
             m_connection},
            accounts::unfinaliseRefusals(),
            [this](int kind, const QString& text, const QString& ref) { activity(kind, text, ref); }))
        LoadHeader(H_M_Num);
}

// ---- Printing

void TFSanad::PrintVoucher()
{
    // The rows come from the database by H_A_Num, with neither the grid's line filter nor its
    // order passed along. The final or not-final caption follows Fixed as last loaded.
    accounts::printVoucherLines(
        hasLines(), u"Repsanad"_s, [this] { return sa::voucherPrintRows(db(), H_A_Num); },
        Fixed ? u"  قطعي شده"_s : u"  قطعي نشده"_s);
}

// ---- Searches and export

void TFSanad::SearchVoucher()
{
    TFFindSanad finder(m_connection, this);
    finder.ViewSpecialSanad = CurrentAccess.FGM_ViewSpecialSanad;
    finder.setActivePageByName(u"find_kol_sanad"_s);
    // The finder opens near the search button. The offset is mapped to the form and then to the
    // screen: a button at (200, 10) on a form at (100, 100) puts it at (305, 160).
    const QPoint at = SpeedButton2->mapTo(this, QPoint(5, 50));
    finder.move(mapToGlobal(at));
    if (finder.ShowModal() != MrOk)
        return;
    // A number of 0 means nothing was chosen, and the open voucher stays. Otherwise the number
    // goes into the box first, because LoadVoucher takes it from there.
    if (const int number = finder.SelectedMNum()) {
        SEdit1->setText(QString::number(number));
        LoadVoucher();
    }
}

bool TFSanad::SearchLines(accounts::LineSearchKind kind)
{
    return Search->search(kind);
}

bool TFSanad::ExportLines(gridkit::GridExportFormat format)
{
    // The voucher number is passed as a function that reads the number box when called, not as a
    // value fixed here.
    return accounts::exportVoucherLines(
        *DBGrid1, accounts::voucherEditorGrid([this] { return SEdit1->text(); }), format);
}
