#pragma once

// The eight cases of the additions-and-deductions picker as data: N_JADVAL = 100 + 10 x invoice kind +
// direction selects the definitions' use type and direction, the account list of a new definition and
// the captions of the amount dialog.

#include <QString>

namespace invoices
{

struct OuKind {
    int nJadval;
    int useType;        // OU_Use_Type: 0 purchase, 1 sale, 2 purchase return, 3 sales return
    int kind;           // OU_Kind: 0 deduction, 1 addition
    bool income;        // a new definition's account list: Daramad (income) or Hazineh (expense)
    int formOuType;     // TF_OU's Form_OU_Type: Ezafe_FO, Ezafe_KH, Kasre_FO, Kasre_KH, Ezafe_BFo, ... from 0
    QString addCaption; // the amount dialog when an item is added
    QString editCaption; // ... when a chosen row is edited
};

// The kind of a code; null for a code that names none.
const OuKind* FindOuKind(int nJadval);
const OuKind* AllOuKinds(int* count);

} // namespace invoices
