#pragma once

// A connection lost at a commit, for the tests of what a lost answer leaves: the engine's commit seam
// throws a lost connection once, at the first outermost commit while armed, just before it runs or right
// after it succeeded. Armed from the start, or by arm() from a stage hook for the commit of one call
// among others; the seam is removed with the object.

#include "server/engine/CommitHook.h"
#include "server/engine/EngineError.h"

#include <memory>

namespace testsupport
{

class LostCommit
{
public:
    explicit LostCommit(bool afterCommit, bool armed = true) : m_state(std::make_shared<State>())
    {
        m_state->armed = armed;
        engine::setCommitHook([state = m_state, afterCommit](engine::Connection&, bool committed) {
            if (!state->armed || committed != afterCommit)
                return;
            state->armed = false;
            state->happened = true;
            throw engine::EngineError(engine::Phase::Execute, QStringLiteral("server closed the connection"), {},
                                      true);
        });
    }
    ~LostCommit() { engine::setCommitHook({}); }
    LostCommit(const LostCommit&) = delete;
    LostCommit& operator=(const LostCommit&) = delete;

    // The next outermost commit, unless one was cut already.
    void arm()
    {
        if (!m_state->happened)
            m_state->armed = true;
    }
    bool happened() const { return m_state->happened; }

private:
    struct State {
        bool armed = false, happened = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace testsupport
