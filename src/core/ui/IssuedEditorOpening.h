#pragma once

// The opening the editors of issued invoices share (the expense invoices' and the service invoices'): the
// number box with its four browse buttons, the date with its change button, the browse between the
// kind's invoices by keyed neighbour queries and the new date asked for a re-dating. Each editor gives its
// table, its kind and its texts; the next editor of issued invoices of a kind opens the same way.

#include "server/engine/Connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QFont;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The number box (left to right) and the buttons "اولين", "قبلي", "بعدي", "آخرين", which call `browse`
// with 0 to 3 and take no focus.
QHBoxLayout* NewNumberBrowseRow(QWidget* owner, QLineEdit*& number, QPushButton* (&buttons)[4],
                                const std::function<void(int)>& browse);
// The date label and its change button "...".
QHBoxLayout* NewDateChangeRow(QWidget* owner, QLabel*& date, QToolButton*& change);

// The kind's invoices an editor browses: the table, its number and kind columns (the program's own
// names), the kind's value, and whether only numbers above 0 count (drafts below 0 are not browsed).
struct BrowsedInvoices {
    QString table, numberColumn, kindColumn;
    QVariant kind;
    bool positiveOnly = false;
};
// The number browse section `section` (0 first, 1 previous, 2 next, 3 last) leads to from the number
// shown: an empty or unknown number stands on the first; at either end the number stays. Null when the
// kind has no invoice.
QVariant BrowsedInvoiceNumber(engine::Connection& db, const BrowsedInvoices& invoices, const QString& shown,
                              int section);

// The new date of a re-dating: asked in the date box, refused (with the message) before or after the
// fiscal year, and a date more than two days ahead asked again with `futureQuestion` (Yes corrects it:
// no date). No date after a cancel or an invalid one.
std::optional<QDate> AskInvoiceRedate(const QFont& font, const QString& futureQuestion);
