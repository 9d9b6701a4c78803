#pragma once

// Small control makers shared by the pages of the shared input dialog.

#include <QLabel>
#include <QLineEdit>

namespace shareform
{

inline QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

inline QLabel* caption(QWidget* parent, const QString& text, const QString& name = {})
{
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

} // namespace shareform
