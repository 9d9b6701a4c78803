#pragma once

// The clickable key strip of the report forms: flat sections naming a shortcut ("Ctrl+1 = انتخاب يک شخص")
// that run its command when clicked, without taking the focus from the form's boxes.

#include <QString>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace gridkit
{

// A section at the end of the strip, a child of the strip's widget.
QPushButton* addKeySection(QHBoxLayout& strip, const QString& text, std::function<void()> action);

} // namespace gridkit
