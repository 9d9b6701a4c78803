#pragma once

// What the commitments register and the party statement's commitments tab share: the list's query with
// its joined names and state texts, its grid columns, and the four actions (add, edit, delete, record
// the execution) under the rights of F_FutureCommiment, each through one server call.

#include "ReportFrame.h"
#include "UFutureCommiment_NE.h"

#include <optional>

class QWidget;
class TMSConnection;

namespace finreports
{

// The rows the list keeps: every commitment, or one party's registered in a range, or those executed in
// a range (Solar texts compared as texts, both ends included).
struct CommitmentFilter {
    std::optional<QString> party; // the statement: FC_GCode equals it, FC_RagDate in the range
    QString from, to;             // empty: no date condition
};

engine::ResultSet readCommitments(engine::Connection& db, const CommitmentFilter& filter);

// The grid's columns (FC_RowID is the key, DoDesc and FC_GName are hidden by their callers).
QVector<ReportRows::Column> commitmentColumns();

// A list row as the editor takes it.
CommitmentValues commitmentOfRow(const ReportRows& rows, int row);

class CommitmentActions
{
public:
    // `party`: the statement's party, fixed in the editor; none for the register.
    CommitmentActions(QWidget* owner, TMSConnection* connection, QString formName);

    void fixParty(const QString& code, const QString& name);

    // Each answers true when the table changed (the caller refreshes its list); the messages of the
    // rights, the empty list, the refusals and the successes are shown here.
    bool add();
    bool edit(const ReportRows& rows, int row);
    bool remove(const ReportRows& rows, int row);
    bool record(const ReportRows& rows, int row);

private:
    bool allowed(int right) const;
    bool call(const QString& procedure, const engine::Params& params, const ErrorPhrase& errorText,
              const QString& success);

    QWidget* m_owner;
    TMSConnection* m_connection;
    QString m_formName;
    std::optional<std::pair<QString, QString>> m_party;
};

} // namespace finreports
