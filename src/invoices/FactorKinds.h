#pragma once

// What each invoice kind changes on the invoice form, as data: the captions, the number source, the
// counter-party heading, the rights and the colour settings of sale, purchase, sales return and purchase
// return. The form and its tests read this one table; each row follows from which way the kind's goods
// go and who its party is (FactorKinds.cpp), beside the names, rights and colours that are the kind's own.

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"
#include "core/data/OptionReaders.h"

#include <QString>

namespace invoices
{

struct FactorKindInfo {
    Type_Factors kind;
    const char* caption;     // the form's caption
    const char* partyButton; // the counter-party button on a new invoice
    const char* kindLabel;   // the kind label over the kind menu
    const char* menuItem;    // the kind's entry in the kind menu
    // The proposed number: one more than the highest issued number of the kind (program text, no input).
    const char* numberStatement;
    int helpContext;
    const char* headingRole; // the AutoCode heading under which the picker proposes the party's account
    bool nameToReceiver;     // the party's name goes to the receiver (else the deliverer)
    int partyKindFilter;     // the picker's party-kind item: 0 buyers, 1 sellers
    const char* saveKindArg; // the kind argument of saving as a temporary invoice
    AccessToAmaliat TAccess::*right;
    bool TAccess::*noteRight;  // the additional-description group
    bool TAccess::*agentRight; // the warehouse keepers' group
    int CompanyOptions::*color;
    int CompanyOptions::*gridColor;
    // Per-kind items: shown (true) or hidden (false); `dueDateAveraging` is left as it was when false.
    bool awardTab, proformaItems, salesOrderItems, dueDateAveraging, settlementIssue, lineDiscounts,
        transportAgent;
    const char* loadFromNoteCaption;
};

const FactorKindInfo& factorKind(Type_Factors kind);

// The counter-party button after the kind was changed on an open form.
QString partyButtonWithShortcut(Type_Factors kind);

bool IsReturnKind(Type_Factors kind);

// A party's balance as the invoice shows it: the mark "بد" (the party owes), "بس" (the outlet owes) or
// empty, and the amount without sign.
struct PartyBalance {
    QString mark;
    Currency amount;
    friend bool operator==(const PartyBalance&, const PartyBalance&) = default;
};
PartyBalance BalanceOfTotals(Currency debit, Currency credit);
// The balance after a sale of `payable`: the balance signed by its mark plus the payable, marked again;
// a settled result is marked " ".
PartyBalance BalanceAfterInvoice(const PartyBalance& before, Currency payable);

// The invoice's proposed number from the answer of the number statement: the value when above 0, else 1;
// 0 when the value passes the number ceiling every issue holds to (the kind's numbers have run out).
qint64 ProposedNumber(const QVariant& answer);
// Told when the kind's numbers have run out.
QString NumbersRunOutText();

} // namespace invoices
