#pragma once

// The invoice form's side commands: the walk-in customer saved into the phone book, the party's account
// summary and its guarantor, with the keys of the walk-in fields.

#include <QString>

class TFFactor;

namespace invoices
{

void InstallSideCommands(TFFactor& form);

// The phone-book entry filled from the walk-in fields; on OK the entry is written (New_Tele).
void SaveWalkInToPhoneBook(TFFactor& form);
// The status panel on the invoice's party.
void ShowPartySummary(TFFactor& form);
// The party's guarantor, read from its record.
void ShowGuarantor(TFFactor& form);

QString PhoneBookSavedText();
QString PhoneBookRefusedText();
QString ChooseThePartyText();
QString PartiesOnlyText();

} // namespace invoices
