/*
 * Stands in for the modal loop: each dialog is described, answered from the front of a queue, and
 * kept in a list for the test to read. ScriptedDialogs installs such a runner for its lifetime and
 * reports answers nobody asked for, while run() reports dialogs nobody scripted.
 */
#include "ScriptedModalRunner.h"

#include "core/ui/Dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace testsupport
{

void ScriptedModalRunner::answer(int result)
{
    m_script.emplace_back(result);
}

void ScriptedModalRunner::answer(Answer answer)
{
    m_script.emplace_back(std::move(answer));
}

ShownDialog ScriptedModalRunner::describe(const QDialog& dialog)
{
    ShownDialog d;
    d.className = QString::fromLatin1(dialog.metaObject()->className());
    d.objectName = dialog.objectName();
    d.title = dialog.windowTitle();
    // The dialog is not on screen, so "visible" means: would be visible once the dialog is shown.
    const auto* message = qobject_cast<const TMsgDlgForm*>(&dialog);
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisibleTo(&dialog))
            // A message's label shows its line breaks as LF; the message is recorded as it was given.
            d.labels.append(message && label == message->Txt ? message->message() : label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog))
            d.buttons.append(button->text());
    return d;
}

int ScriptedModalRunner::run(QDialog& dialog)
{
    // Described before the answer runs, because an answer function may change the controls.
    ShownDialog shown = describe(dialog);
    int result = QDialog::Rejected;
    if (m_script.empty()) {
        ADD_FAILURE() << "Unexpected dialog " << shown.className.toStdString() << " \""
                      << shown.title.toStdString() << "\": " << shown.labels.join(u" | "_s).toStdString();
    } else {
        // The entry leaves the queue before it is called, so an answer that itself opens a dialog
        // gets the next entry and not its own again.
        auto next = std::move(m_script.front());
        m_script.pop_front();
        if (const int* code = std::get_if<int>(&next))
            result = *code;
        else
            result = std::get<Answer>(next)(dialog);
    }
    dialog.setResult(result);
    shown.result = result;
    // Added after the answer returns, so a dialog opened from inside an answer is listed before
    // the one that opened it.
    m_shown.push_back(std::move(shown));
    return result;
}

ScriptedDialogs::ScriptedDialogs()
{
    auto runner = std::make_unique<ScriptedModalRunner>();
    // The plain pointer is taken before ownership moves into the scope.
    m_runner = runner.get();
    m_scope = std::make_unique<ScopedModalRunner>(std::move(runner));
}

ScriptedDialogs::~ScriptedDialogs()
{
    // The count must be read before the scope is reset, as the runner lives only as long as the
    // scope.
    if (m_runner->pending() > 0)
        ADD_FAILURE() << m_runner->pending() << " scripted dialog answer(s) left unused: a dialog the test "
                      << "expected was not shown";
    m_scope.reset();
}

QStringList shownTexts(const ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const ShownDialog& s : dialogs.shown()) {
        QStringList labels = s.labels;
        // A dialog without label text still adds an empty string, so the entries keep the
        // positions of shown().
        labels.removeAll(QString());
        out << labels.join(u" | "_s);
    }
    return out;
}

} // namespace testsupport
