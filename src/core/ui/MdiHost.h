#pragma once

// The main form's MDI children as the forms of other folders reach them. The shell's main form publishes
// the host; a form folder never includes the shell. Without a main form (a test that builds one form alone)
// calling the hook tells the user that the function is not available yet.

#include "FormRegistry.h"

#include <QMdiSubWindow>
#include <QString>

class QWidget;

class MdiHost
{
public:
    virtual ~MdiHost() = default;

    // The main form: the owner of the business forms one form opens for another.
    virtual QWidget* mainForm() = 0;
    // The open child of that instance name ("FEditBill", exact comparison); null when none is open.
    virtual QWidget* find(const QString& instanceName) = 0;
    // Brings an open child to the front and makes it the active one.
    virtual void bringForward(QWidget* form) = 0;
    // A newly created form as a child of the main form (framed, both freed when it is closed), placed by
    // ManageTheDisplayOfForms; not shown yet, so that the opener can prepare it first.
    virtual void add(QWidget* form) = 0;
    // Shows a form given to add() and makes it the active child.
    virtual void show(QWidget* form) = 0;
};

inline FormHook<MdiHost*()> MdiHostHook;

// Closes an open child that is to be replaced by a new one of its instance name: it loses the name at once,
// so the new one takes it while the old is freed with its frame.
inline void closeMdiChildForReplacement(QWidget* form)
{
    form->setObjectName(QString());
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame->close();
    else
        form->close();
}
