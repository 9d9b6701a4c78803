#pragma once

// Taking the year connection down and building it up again, as the company and year chooser and the
// company creation do around a change of the active company or year. The data modules are the global
// FDM0, FDM1 and FDM2; the main form is reached through its published operations.

#include <QImage>
#include <QString>

// Main-form operations the company forms call (published by the shell's main form):
//   "SetCompanyProp"  ()             shows the active company and year, refreshes the menu states
//   "SetMainLogo"     (QImage logo)  the main form's logo picture IM_Logo takes it over
//   "LockAppExecute"  ()             the lock action: the user logs in again
inline const QString kSetCompanyPropOperation = QStringLiteral("SetCompanyProp");
inline const QString kSetMainLogoOperation = QStringLiteral("SetMainLogo");
inline const QString kLockAppOperation = QStringLiteral("LockAppExecute");

// Closes FDM1's datasets and disconnects MSConnection1, leaving it with no database.
void TakeDownFDM1();
// Closes FDM2's datasets (its queries run on the year connection).
void TakeDownFDM2();
// Runs the create handlers of FDM1 and FDM2 on the year FDM0 now names. True when the year connection
// is up afterwards (FDM1 has shown its message otherwise).
bool BuildYearConnection();
// True while FDM1 is connected to a year database.
bool YearConnectionUp();
// The main form's refresh after a change of company or year.
void RefreshMainForm();
