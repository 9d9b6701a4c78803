#pragma once

// A test seam around the outermost COMMIT of every connection: called with `committed` false just before
// it runs and true right after it succeeded. A hook that throws stands for a connection dropped at that
// moment: before, the work is rolled back; after, it stands and the caller hears of the loss only. Empty
// in the program.

#include <functional>

namespace engine
{

class Connection;

using CommitHook = std::function<void(Connection&, bool committed)>;
void setCommitHook(CommitHook hook);

} // namespace engine
