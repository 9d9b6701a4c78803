#pragma once

// Views the main form opens on request: the assistant's alert lists, a party's or an employee's
// statement, the journal book, a due task reminder, and the menu entries that are not actions. Each
// tests its right, then opens its form through the form registry under the one-open-form rule.

#include <QDateTime>
#include <QString>
#include <functional>

class TMainForm;

namespace shell
{

// The server's clock the views date their filters and reminders by; tests replace it.
extern std::function<QDateTime()> ViewsServerClock;

// A voucher shown for viewing only, modally; refused silently without voucher rights.
void ShowSanad(TMainForm& main, int voucherNumber);
// A report's drill-down to a voucher: kind 1 the voucher editor "TFSanad" under the right FSanad, any
// other the grade-2 editor "TFSanadGrade2" under FSanad2 (nothing without the right). An open editor comes
// forward and loads the number; otherwise a new one opens on it for viewing. Published as the operation
// "OpenVoucherFromReport" (arguments: kind, number).
void OpenVoucherFromReport(TMainForm& main, int sanadKind, int voucherNumber);
// A ledger book opened at an account from another report: level 1..4 (the group, general, subsidiary or
// detail book, each under its right), the account code, the range as Solar texts (empty: the book's
// default range), the voucher kind, and whether an open book of that level is replaced (the financial
// statements) or only brought to the front (the trial balances). The new book derives the labels above
// its level from the level lengths, keeps its pickers and date panel hidden and computes at once.
// Published as the operation "OpenLedgerBook" (arguments: level, code, from, to, kind[, replace]).
void OpenLedgerBook(TMainForm& main, int level, const QString& code, const QString& from, const QString& to,
                    int sanadKind, bool replace = false);
// Who opens the account book at an account: the year closing's pages (under Rep_DaftarHesab; an open
// book takes the new account too) or the personnel register for the insurance-payable account (under
// FR_BillInsurace; an open book is only brought to the front).
enum class AccountBookOpener { CloseYear = 0, Personnel = 1 };
// The account book "TFRepDaftarHesab" for main vouchers at `code` (the personnel register's empty code:
// the insurance-payable account Acc_BimePardakhti of AutoHesab), through its FormInit. Published as the
// operation "OpenAccountBook" (arguments: code[, opener as int]).
void OpenAccountBook(TMainForm& main, const QString& code, AccountBookOpener opener);
// Issued or received cheques due within `days` after today; cheques in collection.
void ShowPCheqe(TMainForm& main, int days);
void ShowDCheqe(TMainForm& main, int days);
void ShowInFlow(TMainForm& main, int daysBefore);
// The min/max stock view; an open one is switched to the asked kind.
void ShowKalaMoreThanMax(TMainForm& main);
void ShowKalaLessFromMin(TMainForm& main);
// Unbalanced vouchers on the voucher search, modally.
void ShowNotBalanceSanad(TMainForm& main);
void ShowNotLiquidFactor(TMainForm& main);
void ShowNotPayGhest(TMainForm& main, int days);
void ShowNotPayLoan(TMainForm& main, int days);
void ShowFutureCommiment(TMainForm& main, int days);
void ShowTelephone(TMainForm& main, int dateOffset);
// Statements of a party and of an employee; an empty party code does nothing.
void ViewGuysBill(TMainForm& main, const QString& guyCode, const QString& guyName);
void ViewPersonnelBill(TMainForm& main, const QString& personnelCode, const QString& name);
// The item-property list of kind 1 to 5, modally.
void ViewListPropKala(TMainForm& main, int kind);
// The journal book on the voucher kind with the help context; the calling action tested the right.
void Create_Roozname(TMainForm& main, int kindSanad, int helpContext);

// When a reminder snoozed at `now` for `minutes` becomes due again: the day and the "hh:mm" time. A
// snooze that runs past midnight is due on the next day, not earlier on the same one.
struct SnoozeTime {
    QDate dueDate;
    QString time;
};
SnoozeTime SnoozeReminderTime(const QDateTime& now, int minutes);

// Shows the task reminder; OK snoozes it: a new reminder row due the dialog's minutes from now.
void ViewReminder(TMainForm& main, int taskId);

// Adds the menu entries handled by the main form itself, and the views as form operations.
void InstallMainViews(TMainForm& main);
void UninstallMainViewOperations();

} // namespace shell
