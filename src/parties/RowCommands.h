#pragma once

// The commands the parties' lists share: the regions (TFRegion), the marketing groups (TF_TGuyGroup), the
// price groups (TF_GuyGroup), the distribution agents (TFVisitAgents) and the visitors (TFVisitors). A
// refusal told, a new row stored and made current, the edit's words, and the delete of the current row
// after the question.

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"

#include <QString>

#include <functional>

class QWidget;

namespace parties
{

// Told when an edit finds no current row, when the row went meanwhile, and after the change.
QString nothingToEditText();
QString rowGoneText();
QString editedText();

// Whether the call stored; a refusal's text is shown (an empty one shows nothing).
bool StoredOrTold(const CallOutcome& outcome);

// A new row's call stored: the list read again, the row of the procedure's output `idName` made current
// and the user told. A refusal shows its text and answers false.
bool TakeNewRow(const CallOutcome& outcome, const QString& idName, const std::function<void()>& reread,
                const std::function<void(qint64)>& locate);

// How a list asks before a delete (the question's icon) and whether it tells the user afterwards.
struct DeleteWords {
    quint8 icon = MsgConfirmation;
    bool tellDone = true;
};

// The current row (`id`, 0 for none; or `code`, empty for none) deleted by `procedure` with the key as
// `param` after the question; then the list read again.
void DeleteCurrentRow(const QWidget* form, qint64 id, const QString& procedure, const QString& param,
                      const Refusals<>& refusals, const std::function<void()>& reread,
                      DeleteWords words = {});
void DeleteCurrentRow(const QWidget* form, const QString& code, const QString& procedure,
                      const QString& param, const Refusals<>& refusals, const std::function<void()>& reread,
                      DeleteWords words = {});

} // namespace parties
