#include "ProgramBackgrounds.h"

#include <QLinearGradient>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

QImage ProgramBackgroundPicture(int index)
{
    if (index < 1 || index > kProgramBackgroundCount)
        return {};
    QImage picture;
    if (picture.load(u":/backgrounds/IMG_%1.jpg"_s.arg(index)))
        return picture;
    // No picture ships yet: each entry gets a soft gradient of a hue of its own, so entries stay apart.
    picture = QImage(640, 400, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient g(0, 0, picture.width(), picture.height());
    g.setColorAt(0, QColor::fromHsv((index * 37) % 360, 50, 250));
    g.setColorAt(1, QColor::fromHsv((index * 37 + 40) % 360, 100, 205));
    p.fillRect(picture.rect(), g);
    return picture;
}
