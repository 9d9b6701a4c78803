#include "KeyStrip.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace gridkit
{

QPushButton* addKeySection(QHBoxLayout& strip, const QString& text, std::function<void()> action)
{
    auto* section = new QPushButton(text, strip.parentWidget());
    section->setFlat(true);
    section->setFocusPolicy(Qt::NoFocus);
    QObject::connect(section, &QPushButton::clicked, section, [action = std::move(action)] { action(); });
    strip.addWidget(section);
    return section;
}

} // namespace gridkit
