#pragma once

// How a newly created code enters the users' visibility lists (Vi_Guys, Vi_Bank, ...): one routine for
// every list, the column taken from a fixed table, the code and user code bound.

#include <QString>

#include <optional>

class TMSConnection;

enum class VisibilityList { Guys, Bank, Sandogh, Daramad, Hazineh };

// One update of Users: for every user (empty userCode) or the one user, a list "ALL" stays "ALL", NULL
// becomes the code, any other list gets "," and the code. Then the logged-in user's list is read again
// into its in-memory copy (UserBankVisibility, ...). Throws engine::EngineError.
// `on`: the connection (and so the transaction) the grant is written in; null: the active year's.
void GrantNewCodeToUsers(VisibilityList list, const QString& code, const QString& userCode,
                         TMSConnection* on = nullptr);

// The grant after a creation: nothing while the per-user lists are not in force (VisUserIsActive);
// otherwise by the first letter of `defaultRule` (VBankDef, ...): "A" every user, "N" the current user,
// "Q" asks `question` (Yes every user, No the current user); any other letter grants nothing. A server
// error is logged under formName and shown. Answers true when a grant was made.
bool GrantNewCodeByDefault(VisibilityList list, const QString& code, const QString& defaultRule,
                           const QString& question, const QString& formName);

// The same grant for each of many codes one run makes (a workbook's rows), written through `on` inside the
// run's transaction: "Q" asks once, and the answer kept in `everyone` holds for the rest of the run. A
// server error is thrown, for the run to end.
bool GrantRunCodeByDefault(VisibilityList list, const QString& code, const QString& defaultRule,
                           const QString& question, std::optional<bool>& everyone, TMSConnection& on);
