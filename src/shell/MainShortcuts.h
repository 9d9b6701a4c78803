#pragma once

// The user's shortcut keys: rows of the year's table ShortCut, each naming an operation by its number
// and a key with the modifiers it needs. A key runs the main form's action of that operation, so it
// meets the same right test, and is refused wherever the menu would not offer the action.

#include <QString>

class QObject;
class TMainForm;

namespace shell
{

// The action an operation number runs; empty for numbers that run nothing.
QString ShortcutActionName(int shortId);

// The Windows virtual-key code the table stores for a Qt key; 0 for a key it cannot hold.
int VirtualKeyOf(int qtKey);

// Whether the user could run the action from the menu: it exists, is enabled and visible, and one of
// its entries sits in menus that are all shown (or it has no menu entry at all).
bool ActionReachable(TMainForm& main, const QString& actionName);

// Runs every row of FDM1->TShortCut that the key matches, in table order. A row matches when its key
// equals the code's low 8 bits and each modifier it asks for is held; a modifier it does not ask for
// is not tested. True when a row matched (the key is handled, even when its number runs nothing).
bool RunShortcutKey(TMainForm& main, int virtualKey, bool ctrl, bool alt, bool shift);

// Attaches the key handler to the application for keys that reach the main form or its children.
// The handler object is owned by the main form.
QObject* InstallMainShortcuts(TMainForm& main);

} // namespace shell
