/*
 * Switches between Persian and English input by passing a layout id to a replaceable callback and
 * remembering the last id it accepted. SetPersianInput and SetEnglishInput build the id and go
 * through KeyboardLayout::activate; the Persian one also changes the process-wide formats. The
 * callback and the remembered id are shared between threads under one mutex. LatinKeyOf stands
 * apart as a plain table lookup.
 */
#include "KeyboardLayout.h"

#include <Qt>

#include "core/ui/Dialogs.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace
{

std::mutex g_layoutMutex;
QString g_requested;
platform::KeyboardLayout::Activator g_activator;

} // namespace

QString KeyboardLayoutId(quint16 language, quint16 sublanguage)
{
    // The sublanguage starts at bit 10: language 0x29 with sublanguage 1 gives 0x29 | 0x400 =
    // 0x429, padded to "00000429".
    const quint32 id = quint32(language) | (quint32(sublanguage) << 10);
    return u"%1"_s.arg(id, 8, 16, QLatin1Char('0')).toUpper();
}

int LatinKeyOf(int qtKey)
{
    // The standard Persian layout (ISIRI 9147), unshifted; ئ is where the older layout had it (M), ي and ك
    // are the Arabic forms some layouts give for ی and ک.
    static const struct {
        char16_t letter;
        int key;
    } places[] = {
        {u'ض', Qt::Key_Q},          {u'ص', Qt::Key_W},           {u'ث', Qt::Key_E},
        {u'ق', Qt::Key_R},          {u'ف', Qt::Key_T},           {u'غ', Qt::Key_Y},
        {u'ع', Qt::Key_U},          {u'ه', Qt::Key_I},           {u'خ', Qt::Key_O},
        {u'ح', Qt::Key_P},          {u'ج', Qt::Key_BracketLeft}, {u'چ', Qt::Key_BracketRight},
        {u'ش', Qt::Key_A},          {u'س', Qt::Key_S},           {u'ی', Qt::Key_D},
        {u'ي', Qt::Key_D},          {u'ب', Qt::Key_F},           {u'ل', Qt::Key_G},
        {u'ا', Qt::Key_H},          {u'ت', Qt::Key_J},           {u'ن', Qt::Key_K},
        {u'م', Qt::Key_L},          {u'ک', Qt::Key_Semicolon},   {u'ك', Qt::Key_Semicolon},
        {u'گ', Qt::Key_Apostrophe}, {u'ظ', Qt::Key_Z},           {u'ط', Qt::Key_X},
        {u'ز', Qt::Key_C},          {u'ر', Qt::Key_V},           {u'ذ', Qt::Key_B},
        {u'د', Qt::Key_N},          {u'پ', Qt::Key_M},           {u'ئ', Qt::Key_M},
        {u'و', Qt::Key_Comma},
    };
    // Qt gives a Persian letter's key the letter's Unicode code point as its code, so the two
    // compare directly.
    for (const auto& p : places)
        if (qtKey == int(p.letter))
            return p.key;
    return qtKey;
}

// Works on its own copy; settings not assigned here pass through unchanged.
FormatSettings PersianInputFormatSettings(FormatSettings settings)
{
    settings.currencyString.clear();
    settings.decimalSeparator = u'.';
    settings.thousandSeparator = u',';
    settings.shortDateFormat = u"YYYY/MM/DD"_s;
    settings.dateSeparator = u'/';
    settings.currencyFormat = 3;
    settings.currencyDecimals = 0;
    settings.timeAMString = u"پيش از ظهر"_s;
    settings.timePMString = u"بعد از ظهر"_s;
    return settings;
}

void SetPersianInput()
{
    // A refused layout only brings up the message; the formats below are set either way.
    if (!platform::KeyboardLayout::activate(KeyboardLayoutId(0x29, 1)))
        ShowInfoMessage(u"ErrMsgfarsiKeyboard"_s);
    setProcessFormatSettings(PersianInputFormatSettings(processFormatSettings()));
}

void SetEnglishInput()
{
    platform::KeyboardLayout::activate(KeyboardLayoutId(9, 1));
}

namespace platform
{

bool KeyboardLayout::activate(const QString& layoutId)
{
    // The callback is copied under the lock and run outside it, so it may call requested() or
    // setActivator() without deadlocking on the mutex.
    Activator activator;
    {
        std::lock_guard lock(g_layoutMutex);
        activator = g_activator;
    }
    if (activator && !activator(layoutId))
        return false;
    // Recorded only once the callback has agreed; after a refusal requested() still gives the
    // earlier id.
    std::lock_guard lock(g_layoutMutex);
    g_requested = layoutId;
    return true;
}

QString KeyboardLayout::requested()
{
    std::lock_guard lock(g_layoutMutex);
    return g_requested;
}

void KeyboardLayout::setActivator(Activator activator)
{
    std::lock_guard lock(g_layoutMutex);
    g_activator = std::move(activator);
}

} // namespace platform
