#pragma once

// The invoice form's side commands: the walk-in customer saved into the phone book, the party's account
// summary and its guarantor, with the keys of the walk-in fields; and the table of where every command of
// the form sits, from which the form builds its issue buttons' drop-downs and its other-features menu.

#include <QString>

#include <span>

class QMenu;
class TFFactor;

namespace invoices
{

void InstallSideCommands(TFFactor& form);

// Where a command sits: a split button's own click, its drop-down, the other-features menu (Shift+F4) or
// one of that menu's two sub-menus.
enum class CommandPlace {
    IssueButton,
    IssueDropDown,
    PrintButton,
    PrintDropDown,
    OtherMenu,
    ProformaMenu,
    OrderMenu
};

enum class FactorCommand {
    Issue,
    IssueIntoVoucher,
    IssueFax,
    IssueBySettlement,
    IssuePrint,
    IssuePrintSpecial,
    PartySummary,
    Guarantor,
    DueDateAveraging,
    SaveBySettlement, // a place kept, running nothing
    SaveTemporary,
    ProformaSubMenu,
    IssueProforma,
    IssuePrintProforma,
    OrderSubMenu,
    IssueOrder,
    IssuePrintOrder,
    LoadProforma,
    LoadTemporary,
    LoadFromNote,
    LoadOrder,
    LoadUnfinished,
    LoadCancelled,
    LoadTransferFile,
    ProformaStockToggle,
    SelectFromInvoice,
    SaveLayout,
};

struct FactorCommandEntry {
    const char* caption; // UTF-8; the note-load item's caption is the kind's
    const char* name;    // the action's object name
    CommandPlace place;
    FactorCommand command;
    bool separatorAfter = false;
};

// Every command in the order its place shows it.
std::span<const FactorCommandEntry> FactorCommandTable();
// Runs a command (`checked`: the toggle's new state); the sub-menus and the settlement-period save run
// nothing.
void RunFactorCommand(TFFactor& form, FactorCommand command, bool checked = false);
// The actions of the table in their places: the buttons' commands as actions their clicks trigger, the
// drop-downs and the other-features menu with their sub-menus and separators.
void BuildFactorCommands(TFFactor& form, QMenu* issueDropDown, QMenu* printDropDown, QMenu* other);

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
