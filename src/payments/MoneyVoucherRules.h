#pragma once

// The rules of the money voucher form and its line dialogs that need no widget and no database: what a
// direction changes (one table of data), the final balance, the checks of the number and the date before
// an issue, the automatic descriptions, the next cheque's number and due date. The forms call these; the
// tests read them as tables.

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace payments
{

// What a direction changes on the voucher form.
struct ResidVajhDirection {
    Type_ResidVajh kind;
    const char* caption;        // the form's caption
    const char* partyPanel;     // the counter-party panel's caption
    const char* partyButton;    // the picker button
    const char* partyWord;      // "پرداخت کننده" / "دريافت کننده" in the messages
    const char* kindLabel;      // the kind chooser's label
    const char* kindItems;      // the chooser's items, separated by '|'
    const char* discountLabel;  // the discount field's label
    const char* totalLabel;     // the total's label
    const char* netLabel;       // the net amount's label
    const char* returnButton;   // the kind panel's return button
    const char* lineAccountCol; // the cash and cheque lists' account column caption
    const char* creatingProc;   // the procedure that makes the temporary voucher
    const char* activityText;   // the user-activity description of an issue
    const char* partyHeading; // AutoCode column of the heading the counter-party's account is demanded under
    const char* ownHeading;   // AutoCode column of the counter-party's own account for the cheque lists
    int helpContext;
    QChar kinds[4]; // the line kinds offered, in the chooser's order
};

const ResidVajhDirection& residVajhDirection(Type_ResidVajh kind);
QStringList kindItemsOf(const ResidVajhDirection& d);

// A party's balance: the side ("بد" the party owes, "بس" the outlet owes, "" settled) and the amount.
struct SideBalance {
    QString side;
    Currency amount;
    bool operator==(const SideBalance&) const = default;
};
SideBalance BalanceOfSums(Currency debit, Currency credit);
// The counter-party's balance after the voucher's total moves it.
SideBalance FinalBalance(Type_ResidVajh kind, const SideBalance& current, Currency total);

// The number field before an issue: empty, not a whole number of the 32-bit range, or not above 0.
enum class NumberProblem { None, Empty, NotANumber, NotPositive };
struct NumberCheck {
    NumberProblem problem = NumberProblem::None;
    qint64 number = 0;
};
NumberCheck CheckVoucherNumberText(const QString& text);
QString NumberProblemText(NumberProblem problem);

// The date field before an issue, against the moment and the fiscal year's first and last day, in the
// order the form asks: a date more than two days ahead first (unless the user accepted it), then the
// year's bounds.
enum class DateProblem { None, Invalid, Future, BeforeYear, AfterYear };
DateProblem CheckVoucherDate(const QString& solarText, const QDateTime& now, const QDateTime& yearBegin,
                             const QDateTime& yearEnd, bool futureAccepted = false);
QString DateProblemText(DateProblem problem);

// The cash line's automatic description ("" party name or number when there is none).
QString CashAutoDescription(Type_ResidVajh kind, const QString& partyName, const QString& depositNumber,
                            const QString& solarDate, const QString& accountName);
// The cheque line's automatic description.
QString ChequeAutoDescription(const QString& number, const QString& solarDate, qint64 endorsement);

// The next cheque of a book: the number incremented on its last three characters (empty when they are
// not digits), the due date one Solar month later with the day clamped.
QString NextChequeNumber(const QString& number);
QString NextSolarMonth(const QString& solarDate);

// The numeric-pad "+" of an amount field.
Currency TimesThousand(Currency amount);
// An amount field's text (digits only; empty is 0).
Currency AmountOfText(const QString& text);

} // namespace payments
