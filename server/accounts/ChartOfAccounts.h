#pragma once

#include "server/engine/Connection.h"

#include <QSet>

#include <array>

namespace server::accounts
{

// Full code lengths L1..L4 of the four levels (group, general, subsidiary, detail).
struct LevelLengths {
    std::array<int, 4> len{};
    int of(int level) const { return level >= 1 && level <= 4 ? len[level - 1] : 0; }
    // The width of a level's own segment (its length less its parent's).
    int segment(int level) const { return of(level) - of(level - 1); }
};

LevelLengths readLevelLengths(engine::Connection& db);

// The level a code of this length belongs to; 0 when the code is not all digits or fits no level.
int codeLevel(const LevelLengths& lengths, const QString& code);
// The parent's code (the first L(n-1) digits); empty for a group or an invalid code.
QString parentCode(const LevelLengths& lengths, const QString& code);
// The code proposed for the next child of `parent` (of level `parentLevel`), given the last child's code
// (empty when there is none). The number after the parent is left-padded to the child's segment width; a
// number that outgrows the segment comes out too long, and the length rule refuses it.
QString nextChildCode(const LevelLengths& lengths, const QString& parent, int parentLevel,
                      const QString& lastChild);

// Lookups of the account forms; a code that does not exist gives "", "" and false.
QString lastChildCode(engine::Connection& db, const QString& parent);
bool canHaveChildren(engine::Connection& db, const QString& code);
QString accountName(engine::Connection& db, const QString& code);
// Voucher lines go only on accounts of level 3 or 4 without children.
bool isPostable(engine::Connection& db, const QString& code);
// The codes among `codes` that isPostable would pass, asked at once (one statement per 500 codes, none for
// no codes): for a caller that checks several accounts before it writes, each check a round trip.
QSet<QString> postableAccounts(engine::Connection& db, const QStringList& codes);

// Accounts that carry voucher lines of their own (Sanad or Sanad2).
bool accountHasLines(engine::Connection& db, const QString& code);

// Every writer that computes a new account code takes this counter row's lock first, inside its
// transaction, so two workstations opening an account under one heading get distinct codes.
void lockChart(engine::Connection& db);
// The next free child code of `heading` (one past its greatest child), under the chart's lock (taken
// here); empty when the heading is not in the chart or its children's segment is full.
QString nextFreeChildCode(engine::Connection& db, const QString& heading);

// New_Acc_Code and Del_Acc_Code: create and delete one account.
void registerChartProcedures();

// Message codes of New_Acc_Code, in the order they are checked.
enum NewAccountResult {
    AccountCreated = 0,
    AccountBadLength = -1,    // the code's length fits no level (or it holds other than digits)
    AccountParentPosted = -2, // the parent already carries voucher lines
    AccountNoParent = -4,
    AccountParentChildless = -5, // the parent may not have children
    AccountInternalError = -3,   // not raised by this server; the form still names it
};

// A detail account `name` under `parent`: refused when the heading carries lines of its own (they would stand
// beside its children), coded by the chart's next-code rule and made by New_Acc_Code (no children, not
// read-only, no opening balance). The code made goes to `account`.
enum class DetailAccount { Made, HeadingPosted, NotMade };
DetailAccount makeDetailAccount(engine::Connection& db, const QString& parent, const QString& name,
                                QString* account);

// The usage subject under which the subsystems that link accounts to persons (parties, employees,
// shareholders) register Del_Acc_Code's refusal AccountHeldByPerson.
inline constexpr const char* kAccountUsageSubject = "Account";

// Message codes of Del_Acc_Code, in the order they are checked.
enum DelAccountResult {
    AccountDeleted = 0,
    AccountHasLines = -1,
    AccountHasChildren = -2,
    AccountHeldByPerson = -3, // a party, an employee or a shareholder still holds it
    AccountMissing = -4,
};

} // namespace server::accounts
