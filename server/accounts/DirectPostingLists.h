#pragma once

// The account lists of the automatic posting pages: the expense, income and cash-box accounts under a
// heading, the banks' accounts, the money side of an expense or income, and the detail accounts under a
// chosen expense or income account. Heading codes, excluded codes and the user are bound values; the
// user's lists of Users (Vi_Hazineh, Vi_Daramad, Vi_sandogh, Vi_Bank, Vi_Acc) filter through the shared
// visibility condition.

#include "server/engine/Connection.h"

#include <QString>
#include <QVector>

namespace server::accounts
{

// One account of a list: its code, its name with leading blanks removed and whether it has children.
struct DirectListAccount {
    QString code;
    QString name;
    bool hasChild = false;

    bool operator==(const DirectListAccount&) const = default;
};
using DirectAccountList = QVector<DirectListAccount>;

// The tables whose rows own an account of the chart.
enum class DirectOwner { Expense, Income, CashBox, Bank };

// The accounts of the owner's rows whose parent is `heading` that the user may see, by code. Banks:
// only active ones unless `withDormant`; `excludeCode` (when not empty) is left out, so that a
// destination list never holds the source.
DirectAccountList directOwnerAccounts(engine::Connection& db, DirectOwner owner, const QString& heading,
                                      const QString& userCode, const QString& excludeCode = {},
                                      bool withDormant = false);

// The money side of an expense or income: the postable accounts (level 3 or more, no children) of the
// cash boxes or the active banks under `heading` that the user may see, by code.
DirectAccountList directMoneySideAccounts(engine::Connection& db, bool banks, const QString& heading,
                                          const QString& userCode, bool withDormant = false);

// The postable children of an expense or income account that has children, those the user may see by
// the account list, by code.
DirectAccountList directDetailAccounts(engine::Connection& db, const QString& parent,
                                       const QString& userCode);

// Whether `accCode` is the current account of a bank (the charge panel of an expense shows then).
bool isBankAccount(engine::Connection& db, const QString& accCode);

} // namespace server::accounts
