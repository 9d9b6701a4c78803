#pragma once

// The amount-weighted average due date of dated amounts against a base date: every amount counts its
// whole days from the base (negative before it); the average is the quotient of the weighted sum and the
// total, to the nearest whole day with a half going to the even neighbour, and the date that many days
// from the base. Sums are exact amounts; a sum beyond the amount range throws CurrencyOverflow.

#include "Currency.h"

#include <QString>
#include <QVector>

struct DatedAmount {
    QString date; // Solar "yyyy/mm/dd"
    Currency amount;
    QString name = {}; // the goods of an invoice line
};

struct DueDateAverage {
    int days = 0; // the average number of days from the base
    QString daysText = QStringLiteral("0");
    QString date = QStringLiteral("1300/00/00"); // Solar text of base + days
    int count = 0;                               // the amounts counted
    Currency weighted;                           // Σ amount × days
    Currency total;                              // Σ amount
    bool any() const { return count > 0 && !total.isZero(); }
};

// With nothing to average (no amount with a valid date, an invalid base, or a zero total) the days are "0",
// the sums and the count zero and the date `emptyDate` (the forms' placeholder of a date not given).
DueDateAverage AverageDueDate(const QVector<DatedAmount>& amounts, const QString& baseDate,
                              const QString& emptyDate = QStringLiteral("1300/00/00"));

// The day `days` after a Solar date, as Solar text; empty when the date is not valid.
QString SolarDatePlusDays(const QString& date, int days);

// An invoice line for the averaging of its goods: its amount, the item's sale credit period in days and its
// name.
struct CreditPeriodLine {
    Currency sum;
    int period = 0;
    QString name;
};

// Lines without a credit period (below one day) add to the cash total; every other line falls due its period
// after the invoice date and adds to the credit total.
struct CreditPeriodSplit {
    QVector<DatedAmount> rows;
    Currency cash;
    Currency credit;
};
CreditPeriodSplit SplitByCreditPeriod(const QVector<CreditPeriodLine>& lines, const QString& invoiceDate);
