#pragma once

// The operations a user may give a shortcut key: each row of the year's table ShortCut names one by its
// number, and the main form runs the action of that number. A new year gets one row per number, with the
// action's caption as its MenuName and no key.

#include <span>

namespace engine
{
class Connection;
}

namespace server::company
{

struct ShortcutOperation {
    int shortId;
    const char* action;   // the main form's action name
    const char* menuName; // UTF-8, the action's caption as the user knows it
};

std::span<const ShortcutOperation> ShortcutOperations();

// One ShortCut row per operation, in number order: MenuName set, no key, nothing read-only.
void seedShortcuts(engine::Connection& c);

} // namespace server::company
