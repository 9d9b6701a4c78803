#pragma once

// The employee entry dialog and its procedures as forms of other folders reach them: the parties folder
// (which holds the dialog) publishes these hooks; until then calling one tells the user that the function
// is not available yet.

#include "FormRegistry.h"

#include <QString>

class QWidget;

// The dialog for a new employee, then New_Personnel (the dialog's salary box is sent as every opener
// sends it). Tests the right P_Create first; shows the server's answer. The new code, empty when none was
// created.
inline FormHook<QString(QWidget* owner, const QString& formName)> NewPersonnelHook;
// The dialog filled from the employee, then the direct edit of its row; shows the answer ("حذف شده است"
// when the row is gone). True when the row was written.
inline FormHook<bool(QWidget* owner, const QString& code, const QString& formName)> EditPersonnelHook;
// Asks, then del_personnel; shows the answer. The procedure's return value (0 when cancelled or when
// the server raised an error).
inline FormHook<int(const QString& code, const QString& formName)> DeletePersonnelHook;
