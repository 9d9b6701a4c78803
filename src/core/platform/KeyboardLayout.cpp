#include "KeyboardLayout.h"

#include "core/ui/Dialogs.h"

#include <mutex>

namespace
{

std::mutex g_mutex;
QString g_requested;
platform::KeyboardLayout::Activator g_activator;

} // namespace

QString KeyboardLayoutId(quint16 language, quint16 sublanguage)
{
    const quint32 id = quint32(language) | (quint32(sublanguage) << 10);
    return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper();
}

FormatSettings PersianInputFormatSettings(FormatSettings settings)
{
    settings.currencyString.clear();
    settings.decimalSeparator = u'.';
    settings.thousandSeparator = u',';
    settings.shortDateFormat = QStringLiteral("YYYY/MM/DD");
    settings.dateSeparator = u'/';
    settings.currencyFormat = 3;
    settings.currencyDecimals = 0;
    settings.timeAMString = QStringLiteral("پيش از ظهر");
    settings.timePMString = QStringLiteral("بعد از ظهر");
    return settings;
}

void SetPersianInput()
{
    if (!platform::KeyboardLayout::activate(KeyboardLayoutId(0x29, 1)))
        ShowInfoMessage(QStringLiteral("ErrMsgfarsiKeyboard"));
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
    Activator activator;
    {
        std::lock_guard lock(g_mutex);
        activator = g_activator;
    }
    if (activator && !activator(layoutId))
        return false;
    std::lock_guard lock(g_mutex);
    g_requested = layoutId;
    return true;
}

QString KeyboardLayout::requested()
{
    std::lock_guard lock(g_mutex);
    return g_requested;
}

void KeyboardLayout::setActivator(Activator activator)
{
    std::lock_guard lock(g_mutex);
    g_activator = std::move(activator);
}

} // namespace platform
