/*
 * Keeps two process-wide tables, one of form factories and one of operations, filled at
 * registration and searched by exact name. Callers get back a new widget or an operation's answer,
 * or null or an empty QVariant for an unknown name. Nothing here locks, so registering and calling
 * belong on one thread.
 */
#include "FormRegistry.h"

#include "Dialogs.h"

#include <QHash>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

struct Registry {
    QHash<QString, FormFactory> forms;
    QHash<QString, FormOperation> operations;
};

Registry& registry()
{
    // Constructed on the first call, so a registration made during static initialisation finds a
    // live table whatever the order of the source files.
    static Registry r;
    return r;
}

} // namespace

void SayFunctionNotAvailable()
{
    ShowInfoMessage(FunctionNotAvailableText());
}

QString FunctionNotAvailableText()
{
    return u"این امکان هنوز در این نسخه از برنامه در دسترس نیست."_s;
}

void RegisterFormClass(const QString& name, FormFactory factory)
{
    // A second registration under the same name replaces the first.
    registry().forms.insert(name, std::move(factory));
}

bool IsFormClassRegistered(const QString& name)
{
    return registry().forms.contains(name);
}

QWidget* CreateRegisteredForm(const QString& name, QWidget* owner)
{
    const auto it = registry().forms.constFind(name);
    return it == registry().forms.constEnd() ? nullptr : (*it)(owner);
}

QWidget* CreateFormOrSayUnavailable(const QString& name, QWidget* owner)
{
    QWidget* form = CreateRegisteredForm(name, owner);
    if (!form)
        SayFunctionNotAvailable();
    return form;
}

void RegisterFormOperation(const QString& name, FormOperation op)
{
    registry().operations.insert(name, std::move(op));
}

bool IsFormOperationRegistered(const QString& name)
{
    return registry().operations.contains(name);
}

QVariant CallFormOperation(const QString& name, const QVariantList& args, bool* ok)
{
    const auto it = registry().operations.constFind(name);
    if (it == registry().operations.constEnd()) {
        if (ok)
            *ok = false;
        SayFunctionNotAvailable();
        return {};
    }
    // `ok` tells only that the operation was found; a failure inside it has to show in the
    // returned variant.
    if (ok)
        *ok = true;
    return (*it)(args);
}

void UnregisterForm(const QString& name)
{
    registry().forms.remove(name);
    registry().operations.remove(name);
}
