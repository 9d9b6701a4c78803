#pragma once

// The quick creation of a cash box, a bank, an expense or an income from the automatic posting pages (the
// entry form and the posting editor): the right, the dialog on the proposed code, the creation through the
// treasury's operation "CreateTreasuryAccount" (its procedures, messages and grant), and the year
// connection's list read again whatever happened.

#include <QString>

#include <optional>

class QWidget;

namespace accounts
{

inline const QString kDirectQuickCreateOperation = QStringLiteral("DirectQuickCreate");

enum class QuickThing { Bank, Sandogh, Hazineh, Daramad };
// "Bank", "Sandogh", "Hazineh", "Daramad"; nullopt otherwise.
std::optional<QuickThing> quickThingNamed(const QString& name);

struct QuickCreated {
    bool ran = false;     // the dialog was shown (false: refused by the right, or not available)
    bool created = false; // the row was made
    QString code;         // the proposed code
    QString account;      // the new row's account, when the user may see the row
};

// The whole table's largest code plus one (compared as numbers), the thing's first code for an empty table
// (1000 banks, 2000 cash boxes, 25000 expenses, 30000 incomes).
QString proposedQuickCode(QuickThing thing);

// The command: the user's create right, the dialog (the bank dialog "TFBank_NE" or the shared dialog's
// page) with the proposed code, then the creation; the messages are the creation's.
QuickCreated quickCreateTreasuryAccount(QuickThing thing, QWidget* owner, const QString& formName);

// "DirectQuickCreate": arguments the thing's name and the page asking (a QObject); answer a map {Ran,
// Created, Code, Account} as QuickCreated.
void registerDirectQuickCreate();

} // namespace accounts
