#pragma once

// What the main form needs from the login dialog, the rights record and the process. The program gets
// the real ones from DefaultMainFormServices(); a test replaces the ones it drives.

#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

// Administrative operations of the main form, each tested against the rights record.
enum class ShellRight {
    BackUp,        // FR_BackUp
    Restore,       // administrators' group only
    ChangeCompany, // administrators' group only (the multi-company menu)
    ChangeYear,    // the group may change the fiscal year
    CreateCompany, // administrators' group only
};

struct MainFormServices {
    // Shows the login dialog modally, owned by `owner` (null: the application), on its login page,
    // centred over the main window. `clientWidth` is the client width at the first activation and -1
    // for the lock. True when it ended OK.
    std::function<bool(QWidget* owner, int clientWidth)> runLogin;
    // Whether the logged-in user may run the operation.
    std::function<bool(ShellRight)> hasRight;
    // Ends the program (the application's terminate).
    std::function<void()> terminate;
    // The computer's clock.
    std::function<QDateTime()> now;
    // Starts a program file with its window shown; false when it could not be started.
    std::function<bool(const QString& file)> startProgram;
};

MainFormServices DefaultMainFormServices();
