#pragma once

// The form registry: forms of one subsystem reach forms and operations of another by name only, so that
// no form folder includes a sibling's headers. Each form folder registers its forms at start-up
// (goods::registerGoodsForms() and the like, called by the program and by the tests that need them).

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// Makes the form of a component name (the class name, "TFKala"); the owner becomes its parent.
using FormFactory = std::function<QWidget*(QWidget* owner)>;
// An operation published by a subsystem ("ShowSanad", "SelectTarafHesab"): arguments and answer as
// variants whose meaning the publishing header in core declares.
using FormOperation = std::function<QVariant(const QVariantList& args)>;

void RegisterFormClass(const QString& name, FormFactory factory);
bool IsFormClassRegistered(const QString& name);
// The new form, or null when no subsystem has registered the name.
QWidget* CreateRegisteredForm(const QString& name, QWidget* owner = nullptr);
// As CreateRegisteredForm; when the name is not registered the user is told that the function is not
// available yet.
QWidget* CreateFormOrSayUnavailable(const QString& name, QWidget* owner = nullptr);

void RegisterFormOperation(const QString& name, FormOperation op);
bool IsFormOperationRegistered(const QString& name);
// Runs the operation; when it is not registered the user is told that the function is not available
// yet and `ok` (when given) is set false.
QVariant CallFormOperation(const QString& name, const QVariantList& args = {}, bool* ok = nullptr);

// Removes a registration (tests that register fakes).
void UnregisterForm(const QString& name);

// "This function is not available yet."
QString FunctionNotAvailableText();
