#pragma once

// The values a successful login leaves for the rest of the program; empty while nobody is logged in,
// so the lists filtered by them show nothing before the first login.

#include <QString>

// User_code of the logged-in user. The goods, party and account lists look the user's visibility
// lists up on the server through it.
inline QString CurrentUserCode;

// The user's other visibility lists as login read them from Users: "ALL" or a comma-separated list of
// codes (an empty or missing list shows nothing).
inline QString UserAnbarVisibility;   // Vi_Anbar: warehouses
inline QString UserBankVisibility;    // Vi_Bank: banks
inline QString UserSandoghVisibility; // Vi_sandogh: cash boxes
inline QString UserHazinehVisibility; // Vi_Hazineh: expense accounts
inline QString UserDaramadVisibility; // Vi_Daramad: income accounts
