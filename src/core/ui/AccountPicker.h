#pragma once

#include "FormRegistry.h"

// The account picker's calling contract. A form of any subsystem chooses one account of the chart by
// PickAccount(): it names the view to start in, may lock that view, may seed a search text and may limit
// the tree to accounts whose parent code begins with one of a set of digits. On a chosen answer the
// account's code, name and voucher description are in the answer. The picker lives in the accounts
// folder and is reached through the registry operation kPickAccountOperation, so openers never include
// accounts headers; until it is registered PickAccount says the function is not available yet.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

enum class AccountPickView : quint8 { Tree = 0, List = 1 };

struct AccountPickRequest {
    AccountPickView view = AccountPickView::Tree;
    // Hides the other view and the view choice: the user cannot switch.
    bool lockView = false;
    // Seeds the list view's filter boxes (the voucher editor passes what was typed in its account box:
    // SeedSearch() puts numeric text into the code box, anything else into the name box).
    QString listNameFilter;
    QString listCodeFilter;
    // When not empty, the tree shows only accounts whose parent code begins with one of these digits
    // ("1", "2" ...). A typed filter, never statement text.
    QStringList parentFirstDigits;
    // When not empty, the tree shows only the children of this heading (`parentCode`), or only accounts
    // whose parent code begins with `parentPrefix`. Typed filters, bound.
    QString parentCode;
    QString parentPrefix;
    QWidget* owner = nullptr;

    // Numeric text goes to the code filter, anything else to the name filter.
    void SeedSearch(const QString& typed);
};

struct AccountPickAnswer {
    bool chosen = false;
    // False when no picker is registered (the user has been told).
    bool available = true;
    QString accCode; // trimmed
    QString accName; // trimmed
    QString accDesc; // Desc_In_Sanad
};

// The picker the accounts forms publish: shown modally for the request, it fills the answer.
inline FormHook<void(const AccountPickRequest&, AccountPickAnswer&)> AccountPickerHook;

// Shows the picker modally for the request and answers what was chosen.
AccountPickAnswer PickAccount(const AccountPickRequest& request);

// The defined-values picker (descriptions, reasons and the other kinds of defined texts), opened the same
// way: arguments the kind number (0..27), the opener's text and optionally the owner widget (as QObject*);
// the answer is the chosen text, a null QVariant when nothing was chosen (or no picker is registered yet).
inline const QString kPickDefinedValueOperation = QStringLiteral("PickDefinedValue");
