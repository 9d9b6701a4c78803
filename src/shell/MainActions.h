#pragma once

// The main form's action table: one row per menu and ribbon action with the right it tests, the kind
// fields it sets before its form exists, the registered form it opens and how. One interpreter runs
// every row, so an action's behaviour is read from its row and not from a handler of its own.

#include "core/access/UAccess.h"

#include <QString>
#include <QVariant>
#include <vector>

class QWidget;
class TMainForm;

namespace shell
{

// How a refused right is told.
enum class Refusal : std::uint8_t {
    NoAccess,     // NoAccessText()
    NoPermission, // NoPermissionText()
    Silent,       // nothing is shown
};

// The default-account check an action runs (each shows its own message and answers false when the
// accounts it needs are not set). They belong to the business helpers and are reached through the
// form registry as operations of the same name, answering a bool.
enum class AccountCheck : std::uint8_t { None, Factor, Money, InternalUse, Waste, Shortage };
QString AccountCheckOperation(AccountCheck check);

enum class Opening : std::uint8_t {
    Mdi,         // one open copy; a new one at the standard size, centred
    MdiCentred,  // as Mdi, keeping the form's own size
    MdiReplaced, // an open copy is closed and a new one opened with the new kind
    Dialog,      // modal, centred on the client area, freed when closed
    Window,      // an ordinary window owned by the main form, a new one on every use
    Journal,     // the journal book: the open one first, then the right, then Create_Roozname
    Nothing,     // the action has no behaviour
    Special,     // run by code of its own (voucher number entry, copy, calculator...)
};

// One right test: the field of the rights record it reads, by the name the right codes use, and the
// test itself. `member` is "" for a Boolean, "ReadOnly" for a field that only NoAccess refuses, "*" for
// a set that must hold any member, the member's name for a set that must hold it, "Admin" for the
// administrators' group.
struct ActionRight {
    const char* field;
    const char* member;
    bool (*test)(const TAccess&);
};

#define R_BOOL(F)                                                                                            \
    ::shell::ActionRight                                                                                     \
    {                                                                                                        \
#F, "", [](const TAccess& a) { return a.F; }                                                         \
    }
#define R_FORM(F)                                                                                            \
    ::shell::ActionRight                                                                                     \
    {                                                                                                        \
#F, "ReadOnly", [](const TAccess& a) { return a.F != TAccessForms::NoAccess; }                       \
    }
#define R_SET(F)                                                                                             \
    ::shell::ActionRight                                                                                     \
    {                                                                                                        \
#F, "*", [](const TAccess& a) { return !a.F.empty(); }                                               \
    }
#define R_HAS(F, E, M)                                                                                       \
    ::shell::ActionRight                                                                                     \
    {                                                                                                        \
#F, #M, [](const TAccess& a) { return a.F.contains(E::M); }                                          \
    }
#define R_ADMIN                                                                                              \
    ::shell::ActionRight                                                                                     \
    {                                                                                                        \
        "IsAdminGroup", "Admin", [](const TAccess&) { return IsAdminGroup == 1; }                            \
    }

// One setting applied to a new form after it is placed and before it shows, in table order:
// "caption" sets the title, a name ending in "()" runs that invokable method when the form has it,
// "@place" puts a money chooser at its fixed place; any other name sets the property of that name. The value
// "@FirstSanadNum" stands for the year's opening voucher number.
struct PrepareStep {
    const char* name;
    QVariant value;
};

// The values KM_FormOption takes.
enum KM_FormOptions { KM_Taraz, KM_Sod_Zian };

struct MainActionRow {
    const char* name;                     // component name
    const char* caption = nullptr;        // UTF-8; null: the action has none of its own
    const char* menuPath = nullptr;       // UTF-8, "/" separated; null: no menu entry
    const char* ribbonTab = nullptr;      // the ribbon tab that holds it; null: not on the ribbon
    std::vector<ActionRight> rights = {}; // all must hold; empty: no right is tested
    Refusal refusal = Refusal::NoAccess;
    AccountCheck check = AccountCheck::None;
    bool checkFirst = false;         // the account check runs before the right
    const char* formClass = nullptr; // registered component name, "TFKala"
    Opening opening = Opening::Nothing;
    void (*setKinds)(TMainForm&) = nullptr; // kind fields, set just before the form is created
    bool kindsBeforeSearch = false;         // set even when an open copy is only brought forward
    std::vector<PrepareStep> prepare = {};
    bool helpOnlyWhenNoneOpen = false; // a replaced form keeps the help topic it had
    int openMessage = 0;               // 1..16: shown after an open copy is brought forward
    const char* shortcut = nullptr;    // the menu entry's key, QKeySequence text
    const char* edition = nullptr; // the one edition (upper case) whose menu shows it; null: every edition
};

// Every action of the table, in menu order.
const std::vector<MainActionRow>& MainActionTable();
const MainActionRow* FindMainAction(const QString& name);

// Applies the steps to a new form, in order.
void ApplyPrepareSteps(QWidget* form, const std::vector<PrepareStep>& steps);

// What the calculator entry says on a computer with no desktop calculator installed.
QString NoCalculatorText();

// The message shown after an open copy of a multi-kind form was brought forward (key 1..16).
QString OpenFormMessage(int key);

// True when the logged-in user passes every right of the row.
bool MainActionAllowed(const MainActionRow& row);
// Runs a row: right, account check, open-form rule, kind fields, creation, preparation.
void RunMainAction(TMainForm& form, const MainActionRow& row);

// Adds every action of the table to the main form with its handler, menu entry and key.
void InstallMainActions(TMainForm& form);

// The rows of the table, by the main form's menus, in menu order (one file each, MainActions<Group>.cpp).
void AppendDefinitionActions(std::vector<MainActionRow>& rows); // definitions
void AppendOperationActions(std::vector<MainActionRow>& rows);  // vouchers, warehouse, outlet, cash and bank
void AppendReportActions(std::vector<MainActionRow>& rows);     // reports
void AppendManagementActions(std::vector<MainActionRow>& rows); // special operations, management, extras
void AppendActionsWithoutMenu(std::vector<MainActionRow>& rows);

// Kind setters used by the table.
namespace kinds
{
void kindGuyGroup(TMainForm&);
void kindReceipt(TMainForm&);
void kindPayment(TMainForm&);
void kindEditReceipt(TMainForm&);
void kindEditPayment(TMainForm&);
void kindWaste(TMainForm&);
void kindShortage(TMainForm&);
void kindInternalUse(TMainForm&);
void kindEditWaste(TMainForm&);
void kindEditShortage(TMainForm&);
void kindEditInternalUse(TMainForm&);
void kindSalesOrder(TMainForm&);
void kindOutletRequest(TMainForm&);
void kindOutletReturnRequest(TMainForm&);
void kindOutletPayment(TMainForm&);
void kindProfitAndLoss(TMainForm&);
void kindBalanceSheet(TMainForm&);
void kindFixedVouchers(TMainForm&);
void kindOpenVouchers(TMainForm&);
void kindEditVoucher(TMainForm&);
void kindJournalStandard(TMainForm&);
void kindJournalKoll(TMainForm&);
void kindJournalMoein(TMainForm&);
void kindJournalTafzil(TMainForm&);
void kindJournalAll(TMainForm&);
} // namespace kinds

} // namespace shell
