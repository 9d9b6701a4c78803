#pragma once

// A form's commands as one table: each row names a command, its key, the right it needs and the member
// that runs it. The buttons, the keys and the checks of the right all go through the table, so a command
// is refused alike whichever way the user asks for it. The regions and the marketing groups forms are
// built on it; a list form of the same kind joins them with its own table.

#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QHash>
#include <QKeyCombination>
#include <QPushButton>
#include <QVector>

template <class Form> struct FormActionRow {
    const char* name;
    QKeyCombination key; // none: the command has no key of its own
    bool (*granted)();   // nullptr: no right needed
    bool wholeForm;      // a missing right refuses access to a part of the program, not an operation
    void (Form::*run)();
};

// Runs the row named `name` when its right is granted (the refusal told otherwise); false when refused or
// when the table has no such row.
template <class Form>
bool RunFormAction(Form& form, const QVector<FormActionRow<Form>>& rows, const QString& name)
{
    for (const FormActionRow<Form>& row : rows) {
        if (name != QLatin1String(row.name))
            continue;
        if (row.granted && !row.granted()) {
            ShowInfoMessage(row.wholeForm ? NoAccessText() : NoPermissionText());
            return false;
        }
        (form.*(row.run))();
        return true;
    }
    return false;
}

// One action a keyed row, its key acting anywhere inside the form and running the row through
// `form.runAction(name)`; the actions by name.
template <class Form>
QHash<QString, QAction*> AddFormActionKeys(Form& form, const QVector<FormActionRow<Form>>& rows)
{
    QHash<QString, QAction*> actions;
    for (const FormActionRow<Form>& row : rows) {
        if (row.key.toCombined() == 0)
            continue;
        const QString name = QString::fromLatin1(row.name);
        auto* a = new QAction(name, &form);
        a->setShortcut(QKeySequence(row.key));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(a, &QAction::triggered, &form, [&form, name] { form.runAction(name); });
        form.addAction(a);
        actions.insert(name, a);
    }
    return actions;
}

// The button of a row, named for it and running it through `form.runAction(name)`, added to `row`.
template <class Form>
QPushButton* AddFormActionButton(Form& form, QBoxLayout* row, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, &form);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, &form,
                     [&form, name] { form.runAction(QString::fromLatin1(name)); });
    return b;
}
