#pragma once

// The rows of ActionScript a new year database starts with: the rights tree the group editor shows.
// Every right code the rights record reads is a node; inner nodes are the code prefixes of two, four
// and six digits, so that ticking any right also stores the nodes above it.

#include <span>

namespace engine
{
class Connection;
}

namespace server::shell
{

struct ActionScriptRow {
    int code;
    int parent;    // 0 for a root
    int component; // sort key of a root; 0 below the roots
    const char* name;
};

// In depth-first order, children by code.
std::span<const ActionScriptRow> actionScriptSeed();

// Writes the rows into ActionScript (the seed of the shell schema module).
void seedActionScript(engine::Connection& c);

} // namespace server::shell
