#pragma once

// The phone book's search condition: what the status panel's phone page asks for, and the birthdays of the
// next days the assistant's alert shows. Columns are fixed pieces of the program; what was typed is only
// ever a bound value.

#include <QDate>
#include <QString>
#include <QVariantMap>

// The phone book's search condition and its bound values.
struct PhoneBookFilter {
    QString condition; // " AND ..." over TelePhone's columns; empty: no filter
    QVariantMap params;
};

// The condition of the search boxes: a contains-match per box that is not empty, and the birthdays from
// `today` to `days` days on (month and day; a window across the year's end takes both sides).
PhoneBookFilter BuildPhoneBookFilter(const QString& name, const QString& mail, const QString& tel1,
                                     const QString& tel2, const QString& site, bool birthdays, int days,
                                     const QDate& today);
