#include "MainShortcuts.h"

#include "UMain.h"

#include "base/ErrorLog.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/Dialogs.h"
#include "server/company/ShortcutOperations.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

namespace shell
{

namespace
{

// A menu is shown when it and every menu above it are.
bool menuChainShown(QMenu* menu)
{
    for (QWidget* w = menu; w; w = w->parentWidget()) {
        auto* m = qobject_cast<QMenu*>(w);
        if (!m)
            break;
        if (!m->menuAction()->isVisible() || !m->menuAction()->isEnabled())
            return false;
    }
    return true;
}

class ShortcutFilter : public QObject
{
public:
    explicit ShortcutFilter(TMainForm& main) : QObject(&main), m_main(main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys typed into dialogs and other top-level windows are theirs.
        if (!w || w->window() != &m_main)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Shortcuts act by the key's place, also under the Persian layout.
        const bool chord = mods & (Qt::ControlModifier | Qt::AltModifier);
        const int vk = VirtualKeyOf(chord ? LatinKeyOf(key->key()) : key->key());
        if (vk == 0)
            return false;
        return RunShortcutKey(m_main, vk, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier),
                              mods.testFlag(Qt::ShiftModifier));
    }

private:
    TMainForm& m_main;
};

} // namespace

QString ShortcutActionName(int shortId)
{
    for (const server::company::ShortcutOperation& op : server::company::ShortcutOperations())
        if (op.shortId == shortId)
            return QString::fromLatin1(op.action);
    return {};
}

int VirtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the letters' and digits' codes are their upper-case ASCII codes
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        return 0;
    }
}

bool ActionReachable(TMainForm& main, const QString& actionName)
{
    QAction* a = main.action(actionName);
    if (!a || !a->isEnabled() || !a->isVisible())
        return false;
    bool inMenu = false;
    for (QObject* o : a->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            inMenu = true;
            if (menuChainShown(menu))
                return true;
        }
    return !inMenu;
}

bool RunShortcutKey(TMainForm& main, int virtualKey, bool ctrl, bool alt, bool shift)
{
    TMSQuery* table = FDM1 ? FDM1->TShortCut : nullptr;
    if (!table || !table->active())
        return false;
    // Read first: an action may refresh or close the table while it runs.
    QStringList toRun;
    bool handled = false;
    for (table->first(); !table->eof(); table->next()) {
        const int key = table->fieldByName(u"KeyValue"_s).asInteger() & 0xFF;
        if (key != (virtualKey & 0xFF))
            continue;
        if (table->fieldByName(u"IsCtrl"_s).asBoolean() && !ctrl)
            continue;
        if (table->fieldByName(u"IsAlt"_s).asBoolean() && !alt)
            continue;
        if (table->fieldByName(u"IsShift"_s).asBoolean() && !shift)
            continue;
        handled = true;
        bool numeric = false;
        const int id = table->fieldByName(u"ShortID"_s).asString().trimmed().toInt(&numeric);
        if (numeric)
            toRun << ShortcutActionName(id);
    }
    for (const QString& name : toRun) {
        // The menu's refusal stands for the key too: an action the menu hides or disables does not run.
        if (name.isEmpty() || !ActionReachable(main, name))
            continue;
        main.action(name)->trigger();
    }
    return handled;
}

QObject* InstallMainShortcuts(TMainForm& main)
{
    auto* filter = new ShortcutFilter(main);
    qApp->installEventFilter(filter);
    return filter;
}

} // namespace shell
