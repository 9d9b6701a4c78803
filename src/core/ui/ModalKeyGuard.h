#pragma once

// Keys reach only the window that holds the keyboard by right. Qt runs a shortcut before it asks whether
// the window the key arrived at is blocked by a modal dialog, so a form's key (F3 "delete", Esc "back")
// would act on the form below an open dialog whenever the window system leaves the keyboard with that
// form (no window manager, a click on the form, a list dropped down before the dialog was active). The
// guard gives a modal dialog the keyboard when it is shown, hands a key that still arrives at a window it
// blocks on to the dialog, and drops the shortcuts of the blocked windows. It also hands a form's
// Ctrl+letter keys on from a closed list box, which would take them for its search.

class QWidget;

// Installs the guard on the application once (the program's start and the tests' own).
void installModalKeyGuard();

// True when a modal dialog other than the widget's own window, or one of the windows it opened, holds
// the application.
bool blockedByModalDialog(const QWidget* widget);
