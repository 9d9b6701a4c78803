#pragma once

// What a form tells the user when the call issuing a temporary document lost its answer. A lost answer is
// no failure to tell: the document may stand. The form reconnects (the connection's OnConnectionLost path
// runs for the look-up's statement as for any other) and asks the kind's look-up (server/core/TmpIssued.h)
// what became of its temporary document, then says the truth: issued under its numbers (followed by the
// usual success message and steps), not issued (try again), gone, issued at another workstation, or
// unknown when even the look-up could not reach the server.
//
//     const int session = LostIssueSession(ActiveYearConnection());
//     const CallOutcome outcome = RunServerCall(...);
//     if (const auto lost = TellLostIssue(outcome, kIssuedAlready, {u"TmpVajhOutcome"_s, tmpId, session,
//                                                                    form, noun})) {
//         if (!lost->issued())
//             return false;
//         ... the usual success steps with lost's numbers
//     }

#include "ServerCall.h"

#include <QString>
#include <QVariant>

#include <optional>

class TMSConnection;

struct TmpOutcome {
    enum class State { Issued, IssuedElsewhere, Temporary, Gone, Unknown };
    State state = State::Unknown;
    int kind = 0;    // a server::core::TmpIssuedKind
    QString numbers; // the document's number (a split sale's numbers joined by ",")
    QVariant voucher, note, money;
    bool issued() const { return state == State::Issued; }
};

// The connection's session before an issuing call: the look-up tells the workstation's own issue by it.
int LostIssueSession(const TMSConnection& connection);

// Whether an issuing call's answer was lost: the connection dropped under it, its handler abandoned it, or
// sent again after the reconnection it answered `issuedAlready`, the procedure's "issued already" code.
bool IssueAnswerLost(const CallOutcome& outcome, std::optional<int> issuedAlready);

// Reconnects when needed and asks the look-up table function `function` (TmpId, Session) about the
// temporary document `tmpId` the call issued under `session`; a server error is logged under `form` and
// answers State::Unknown. An issue made under the connection's present session (a call its handler sent
// again) is the workstation's own as well.
TmpOutcome AskTmpOutcome(TMSConnection& connection, const QString& function, qint64 tmpId, int session,
                         const QString& form);

struct LostIssueQuestion {
    QString function; // the kind's look-up
    qint64 tmpId = 0;
    int session = 0; // LostIssueSession before the call
    QString form;
    QString document;                    // what the messages call the document
    TMSConnection* connection = nullptr; // the active year when null
};

// When the call's answer was lost (IssueAnswerLost): asks what became of the document, tells the user
// (LostIssueText) and answers it; none when the answer was not lost.
std::optional<TmpOutcome> TellLostIssue(const CallOutcome& outcome, std::optional<int> issuedAlready,
                                        const LostIssueQuestion& question);

// A note on the workstation that an issue is under way, from just before the call until its truth was
// told, so that a workstation killed in between (the answer lost with the process) learns at its next
// start what became of the document. Kept in the settings file, section `PendingIssue`, key the form's
// name, value "<database>|<temporary id>|<session>".
struct PendingIssue {
    QString database;
    qint64 tmpId = 0;
    int session = 0;
};
void NotePendingIssue(const QString& form, const PendingIssue& issue);
void ClearPendingIssue(const QString& form);
// The form's note on `database`; none when there is none (a note on another database stays).
std::optional<PendingIssue> ReadPendingIssue(const QString& form, const QString& database);

// What the user is told of `outcome`; `document` names the document ("فاکتور", "رسيد وجه"). Issued: that
// it stands under its number, before the usual success message.
QString LostIssueText(const TmpOutcome& outcome, const QString& document);
