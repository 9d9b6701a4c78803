#pragma once

// The commands the tree lists of parties' groupings share (the regions, TFRegion; the marketing groups,
// TF_TGuyGroup): a new node stored and made current, the edit's opening and closing words, and the delete
// of the current node after the question.

#include "core/data/ServerCall.h"

#include <QString>

#include <functional>

class QWidget;

namespace parties
{

// Told when an edit finds no current node, when the node went meanwhile, and after the change.
QString treeNothingToEditText();
QString treeNodeGoneText();
QString treeEditedText();

// A new node's call stored: the tree read again, the node of the procedure's output `idName` made current
// and the user told. A refusal shows its text (an empty one nothing) and answers false.
bool TakeNewTreeNode(const Outcome<NoFocus>& outcome, const QString& idName,
                     const std::function<void()>& reread, const std::function<void(qint64)>& locate);

// The current node (`id`, 0 for none) deleted by `procedure` with the id as `param` after the question;
// then the tree read again and the user told.
void DeleteTreeNode(const QWidget* form, qint64 id, const QString& procedure, const QString& param,
                    const Refusals<>& refusals, const std::function<void()>& reread);

} // namespace parties
