#pragma once

#include "core/ui/ModalRunner.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

class QDialog;

namespace testsupport
{

// What a dialog showed when it was run: enough to assert on a message and its buttons.
struct ShownDialog {
    QString className; // the dialog's class, e.g. "TMsgDlgForm"
    QString objectName;
    QString title;       // window title
    QStringList labels;  // texts of its labels, in child order (hidden ones left out)
    QStringList buttons; // captions of its buttons, in child order (hidden ones left out)
    int result = 0;      // the answer given
};

// A modal runner for tests: answers each dialog with the next entry of its script, either a modal
// result or a function that may fill the dialog's controls before returning the result. Every dialog is
// recorded as it was shown, before it is answered. A dialog with no answer left fails the test and is
// answered Rejected.
class ScriptedModalRunner : public ModalRunner
{
public:
    using Answer = std::function<int(QDialog&)>;

    void answer(int result);
    void answer(Answer answer);

    const std::vector<ShownDialog>& shown() const { return m_shown; }
    std::size_t pending() const { return m_script.size(); }
    void clearShown() { m_shown.clear(); }

    static ShownDialog describe(const QDialog& dialog);

protected:
    int run(QDialog& dialog) override;

private:
    std::deque<std::variant<int, Answer>> m_script;
    std::vector<ShownDialog> m_shown;
};

// Installs a ScriptedModalRunner for a scope (usually a test) and restores the previous runner at its
// end, failing the test when answers were left unused: a dialog the test expected was never shown.
class ScriptedDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void answer(int result) { m_runner->answer(result); }
    void answer(ScriptedModalRunner::Answer answer) { m_runner->answer(std::move(answer)); }
    const std::vector<ShownDialog>& shown() const { return m_runner->shown(); }
    std::size_t pending() const { return m_runner->pending(); }
    ScriptedModalRunner& runner() { return *m_runner; }

private:
    ScriptedModalRunner* m_runner; // owned by the installed-runner slot while m_scope lives
    std::unique_ptr<ScopedModalRunner> m_scope;
};

// The texts each shown dialog carried: its non-empty labels joined by " | ", one entry per dialog.
QStringList shownTexts(const ScriptedDialogs& dialogs);

} // namespace testsupport
