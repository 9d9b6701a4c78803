#pragma once

// The one way a party is created, changed or deleted from the program: the party list, the party dialog
// in continuous entry, the counter-party picker, the spreadsheet import, the head-office synchronisation
// and company creation all fill GuyValues and call createGuy / editGuy / deleteGuy, so every caller sends
// the procedures the same parameters, shows the same messages and writes the same activity rows.

#include "base/Currency.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"
#include "server/parties/PartyProcedures.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>
#include <QString>

class TMSConnection;

namespace parties
{

// The employee or shareholder whose accounts a new party is to share: kind "SAHAM" (shareholder) or
// "PERSONNEL" (employee), and the code. Set by the party dialog from the shared-code picker, emptied
// when the dialog opens and when a fresh entry starts.
inline QString SharedCodeKind;
inline QString SharedCode;

// A party's values as an entry form holds them (texts untrimmed, as typed).
struct GuyValues {
    QString code;
    QString name;
    int kind = 0;                            // 0 buyer, 1 seller, 2 colleague
    QString buyerKind = QStringLiteral("M"); // "M" wholesale, "S" small-lot
    Currency credit;
    Currency opening;
    int openingSide = -1; // 0 debtor, 1 creditor, -1 none chosen
    bool active = true;
    QString addr, tel, mobile, fax, taxCode, officeName, officeAdr, officeTel1, officeTel2, mail, web;
    QString postalCode, nationalCode, note, printTitle;
    int group = 0;  // price group, 0 none
    int region = 0; // 0 none
    QString personelCode;
    QString gurantName, gurantTel, gurantMobile, gurantAddr, gurantDesc;
    // Loyalty club: the card password and the web account's password are secrets. Plain text typed by a
    // user, or the stored (protected) text the form was given back unchanged.
    QString rfidCode, rfidPass, sitePass, smsNumber, recommenderId;
    int taxGKind = 0, taxOstan = 0, taxCity = 0; // 0 none
    int taxSKind = -1;                           // -1 none (0 is sent as given)
    QString taxPreTelCode;
    QList<int> memberGroups; // the ticked marketing groups in display order
};

// The one mapping from named values to GuyValues. New_Guy's parameters (as other subsystems send them:
// the code "G_Code", the site password "LuyalitySitePass", secrets as typed, GG_MemList) and a stored
// Guys row (the code "Guy_Code", "LoyaltySitePass", secrets protected, the side only with an amount,
// G_Active; the marketing groups are rows of their own) use the same column names otherwise.
enum class GuyValuesFrom { NewGuyParams, GuysRow };
GuyValues guyValuesFrom(const std::function<QVariant(const QString& name)>& value, GuyValuesFrom from);

// Who creates the party decides what is sent and offered.
enum class GuySource {
    Entry,     // the party dialog in continuous entry
    Picker,    // the counter-party picker: as Entry, and the phone-book offer follows
    PartyList, // as Entry, and the phone-book and maker offers follow
    Import,    // spreadsheet import and head-office synchronisation: no BuyerKind, PersonelCode, GG_MemList
    CompanyCreation, // the default party of a new company: nothing is shown
};

// The three procedures answer the same code on success.
static_assert(int(server::parties::GuyEdited) == server::parties::GuyCreated &&
              int(server::parties::GuyDeleted) == server::parties::GuyCreated);

struct GuyOutcome {
    int returnValue = 0;
    bool databaseError = false;
    QString message; // what was (or, for silent callers, would have been) shown; empty when nothing
    bool ok() const { return !databaseError && returnValue >= server::parties::GuyCreated; }
};

// "1,4,7": the groups in display order, the first alone and each further one after ","; NULL when none.
QVariant buildMemList(const QList<int>& groups);

// The procedures' parameters from the values (trimmed texts, NULL for empty ones, secrets protected).
engine::Params newGuyParams(const GuyValues& values, GuySource source = GuySource::Entry);
engine::Params editGuyParams(const GuyValues& values);

// Messages of the return codes; empty when a code shows nothing.
QString newGuyMessage(int returnValue);
QString editGuyMessage(int returnValue);
QString delGuyMessage(int returnValue);
// The message of a server error of New_Guy: the duplicate-code, duplicate-account and duplicate-name
// constraints (the account index first, since its name begins with the name index's), else the shared
// insert-error text with the error number.
QString newGuyErrorText(const engine::EngineError& error);

// The stored form of a secret: NULL when empty, kept when already protected, else protected.
QVariant protectedSecret(const QString& text);
// The secret a form shows for a stored value (the value itself when it was never protected).
QString openedSecret(const QString& stored);

// The maker code offered for a party: "626", zeros up to five digits of code, the code, cut to 8.
QString makerCodeProposal(const QString& guyCode);
bool HasPhoneData(const GuyValues& values);

// Adds the party to the visibility list of every user (empty userCode) or of one user: "ALL" stays, a
// list gains "," and the code, NULL becomes the code.
void GrantGuyVisibility(const QString& guyCode, const QString& userCode);
// The visibility grant of a party a workbook made, as a party made in the form gets it (the company's rule
// for new parties), written in the import's transaction on `on`; the rule's question is asked once a run
// and its answer kept in `everyone`.
void grantImportedGuy(const QString& guyCode, std::optional<bool>& everyone, TMSConnection& on);

// Creates the party and does what follows a creation (activity row, the list's offers, the visibility
// grant, the shared party list refreshed for this party). Messages are shown except for company creation.
GuyOutcome createGuy(const GuyValues& values, GuySource source, const QString& formName);
// Changes the party; the activity row is written only after Edit_Guys succeeded.
GuyOutcome editGuy(const GuyValues& values, const QString& formName);
// Asks "آيا مطمئن هستيد؟" and deletes; false answer or refusal leaves everything as it was.
GuyOutcome deleteGuy(const QString& code, const QString& formName);

void AddGuyToPhoneBook(const GuyValues& values, const QString& formName);
void AddGuyAsMaker(const GuyValues& values, const QString& formName);
// Updates the party's phone-book entry when there is exactly one.
void UpdateGuyPhoneEntry(const GuyValues& values, const QString& formName);

// Brings the party's row of the shared list TGuys of FDM1 up to date (or removes it), as the list's
// visibility shows it to the current user.
void refreshSharedGuy(const QString& code);

// usp_Guy_ReView: the party's debit and credit totals (zero when the procedure says they are not valid).
struct GuyBalance {
    Currency debit, credit;
    Currency balance() const { return debit - credit; }
};
GuyBalance guyBalance(const QString& code);

} // namespace parties
