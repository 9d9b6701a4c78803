#pragma once

// The values a successful login leaves for the rest of the program, beside the rights record
// (UAccess.h). The user code and five of the visibility lists live with the year connection
// (core/data/UDM1_Login.h) because its lists read them; the rest are here.

#include "core/data/UDM1_Login.h"

#include <QString>
#include <QtGlobal>

// The engine session of the user's year connection (the spid of the activity log); 0 when none.
inline int CurrentUserSpid = 0;
// User_famil of the logged-in user, shown in the status bar.
inline QString CurrentUserFullName;
// CU_MaxValueToConfirm of the user's row, rounded to a whole amount.
inline qint64 UserMaxValueToConfirm = 0;

// The goods, party and account lists filter on the server by user code (they read Vi_Kala, Vi_Guys and
// Vi_Acc themselves), so their visibility values are the user code.
inline QString UserKalaVisibility;
inline QString UserGuysVisibility;
inline QString UserAccVisibility;

// Forgets every login value (the rights record is reset by ResetAccess): before a login is tried, so a
// refused login leaves nobody logged in.
void ClearLoginState();
