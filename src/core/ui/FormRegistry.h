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
// Tells the user that the function is not available yet.
void SayFunctionNotAvailable();

// A typed operation one subsystem publishes for the others through a header in core, where the
// arguments are not values a variant carries (a request with a live list, an answer to fill).
template <typename Signature>
class FormHook;

template <typename R, typename... Args>
class FormHook<R(Args...)>
{
public:
    using Function = std::function<R(Args...)>;

    void publish(Function function) { m_function = std::move(function); }
    void withdraw() { m_function = {}; }
    bool published() const { return bool(m_function); }

    // The published function's answer; when none is published the user is told that the function is not
    // available yet, `ok` is false and the answer is R's default.
    R call(bool& ok, Args... args) const
    {
        ok = published();
        if (!ok) {
            SayFunctionNotAvailable();
            return R();
        }
        return m_function(std::forward<Args>(args)...);
    }

private:
    Function m_function;
};
