#pragma once

// The input language and the process's number and date formats.
//
// A Linux desktop gives no program a keyboard layout of its own to select: the layer records the layout
// the program asked for (what a desktop integration or a test reads), while the formats are set for
// real in the process format settings (base/SolarDate.h).

#include "base/SolarDate.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// "00000429": the eight upper-case hexadecimal digits of language | (sublanguage << 10).
QString KeyboardLayoutId(quint16 language, quint16 sublanguage);

// Persian: language 0x29, sublanguage 1; English: language 9, sublanguage 1.
inline const QString kPersianKeyboardLayout = QStringLiteral("00000429");
inline const QString kEnglishKeyboardLayout = QStringLiteral("00000409");

// Activates the Persian layout (on failure shows "ErrMsgfarsiKeyboard"), then sets the process's formats
// (PersianInputFormatSettings). Called at start-up and when the login form closes.
void SetPersianInput();
// Activates the English layout; no message on failure, formats unchanged. Called when the login form
// opens.
void SetEnglishInput();

// The Latin key at the place of a Persian letter of the standard Persian layout (ش → Qt::Key_A, گ → the
// apostrophe key ...), so that Ctrl and Alt shortcuts work whichever layout is active; any other key is given
// back as it is. Callers translate only keys pressed with Ctrl or Alt: plain typing stays Persian.
int LatinKeyOf(int qtKey);

// The settings with the program's formats: no currency string, "." and ",", short date "YYYY/MM/DD" with
// "/", currency format 3 with no decimals, and the Persian morning and afternoon texts.
FormatSettings PersianInputFormatSettings(FormatSettings settings);

namespace platform
{

class KeyboardLayout
{
public:
    // Makes the layout the active one and the first of the list; true when that succeeded.
    static bool activate(const QString& layoutId);
    // The layout last activated; empty before any.
    static QString requested();

    // What activation does beyond recording (a desktop integration; tests make it fail). Null: nothing,
    // and activation succeeds.
    using Activator = std::function<bool(const QString& layoutId)>;
    static void setActivator(Activator activator);
};

} // namespace platform
