#pragma once

// A table over the kinds of issue that turn a temporary document into an issued one: each issued with the
// connection cut right after its COMMIT, right before it, and not at all. Whatever the cut, the kind's
// look-up answers the truth (issued under the numbers the issue gave, or still temporary), the call sent
// again answers its "issued already" code and writes nothing, and the database changes exactly as by one
// clean issue (the counts of the tables named, compared with an uncut issue's change).

#include "LostCommit.h"

#include "server/core/TmpIssued.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace testsupport
{

struct LostIssueKind {
    const char* what;
    std::function<qint64()> prepare;                           // a temporary document ready to be issued
    std::function<engine::ProcResult(qint64)> issue;           // the issuing call on it
    QString outcome;                                           // the kind's look-up
    int became = 0;                                            // the Doc_Kind it records
    int issuedAlready = 0;                                     // what the call sent again answers
    std::function<QString(const engine::ProcResult&)> numbers; // what an uncut answer names
};

inline std::map<QString, qint64> tableCounts(engine::Connection& db, const QStringList& tables)
{
    std::map<QString, qint64> out;
    for (const QString& t : tables)
        out[t] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toLongLong();
    return out;
}

inline std::map<QString, qint64> changeOf(const std::map<QString, qint64>& before,
                                          const std::map<QString, qint64>& after)
{
    std::map<QString, qint64> out;
    for (const auto& [t, n] : after)
        out[t] = n - before.at(t);
    return out;
}

inline void runLostIssueCuts(engine::Connection& db, const std::vector<LostIssueKind>& kinds,
                             const QStringList& tables)
{
    enum class Cut { None, BeforeCommit, AfterCommit };
    for (const LostIssueKind& k : kinds) {
        const auto outcome = [&](qint64 tmp, const QVariant& session) {
            return db.selectFunction(k.outcome,
                                     {{QStringLiteral("TmpId"), tmp}, {QStringLiteral("Session"), session}});
        };
        std::optional<std::map<QString, qint64>> oneIssue; // what an uncut issue changes
        for (const Cut cut : {Cut::None, Cut::BeforeCommit, Cut::AfterCommit}) {
            SCOPED_TRACE(testing::Message() << k.what << ", cut " << int(cut));
            const qint64 tmp = k.prepare();
            ASSERT_GT(tmp, 0);
            const auto before = tableCounts(db, tables);
            const int session = db.sessionId();
            std::optional<LostCommit> cutter;
            if (cut != Cut::None)
                cutter.emplace(cut == Cut::AfterCommit);
            bool lost = false;
            engine::ProcResult answered;
            try {
                answered = k.issue(tmp);
            } catch (const engine::EngineError& e) {
                lost = e.connectionLost();
            }
            cutter.reset();
            ASSERT_EQ(lost, cut != Cut::None);
            engine::ResultSet o = outcome(tmp, session);
            ASSERT_EQ(o.rowCount(), 1);
            if (cut == Cut::BeforeCommit) {
                EXPECT_EQ(o.value(0, QStringLiteral("State")).toInt(), server::core::TmpOutcomeTemporary);
                EXPECT_EQ(tableCounts(db, tables), before) << "nothing written";
                // Nothing happened: sent again, it issues.
                answered = k.issue(tmp);
                o = outcome(tmp, session);
            }
            ASSERT_EQ(o.value(0, QStringLiteral("State")).toInt(), server::core::TmpOutcomeIssued)
                << "answered " << answered.returnValue;
            EXPECT_EQ(o.value(0, QStringLiteral("Doc_Kind")).toInt(), k.became);
            const QString numbers = o.value(0, QStringLiteral("Numbers")).toString();
            EXPECT_FALSE(numbers.isEmpty());
            if (cut != Cut::AfterCommit && k.numbers) {
                EXPECT_EQ(numbers, k.numbers(answered));
            }
            // Another session's question: issued, but not by it.
            EXPECT_EQ(outcome(tmp, session + 100000).value(0, QStringLiteral("State")).toInt(),
                      server::core::TmpOutcomeIssuedElsewhere);
            const auto issued = tableCounts(db, tables);
            const engine::ProcResult again = k.issue(tmp);
            EXPECT_EQ(again.returnValue, k.issuedAlready);
            EXPECT_EQ(tableCounts(db, tables), issued) << "nothing issued twice";
            const auto change = changeOf(before, issued);
            if (!oneIssue)
                oneIssue = change;
            else
                EXPECT_EQ(change, *oneIssue) << "as by one clean issue";
        }
        EXPECT_EQ(outcome(987654321, QVariant()).value(0, QStringLiteral("State")).toInt(),
                  server::core::TmpOutcomeGone);
    }
}

} // namespace testsupport
