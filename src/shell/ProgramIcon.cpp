/*
 * Draws the program icon from vector shapes at six pixel sizes and returns them in one QIcon, so
 * Qt can pick a picture close to the wanted size. The shapes share one 16 by 16 grid.
 */
#include "ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace
{

QPixmap shopPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // One grid step in pixels: 1 at size 16, 1.5 at size 24, 8 at size 128.
    const qreal u = size / 16.0;
    const QColor blue(0x2e, 0x86, 0xc8);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(0.5 * u, 0.5 * u, 15 * u, 15 * u), 3 * u, 3 * u);
    // The awning: four scallops, white and blue in turn.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 == 0 ? QColor(Qt::white) : QColor(0xd6, 0xea, 0xf8));
        QPainterPath scallop;
        const qreal left = (2 + 3 * i) * u;
        scallop.moveTo(left, 3 * u);
        scallop.lineTo(left + 3 * u, 3 * u);
        scallop.lineTo(left + 3 * u, 6 * u);
        // The arc starts at the current point, the right edge at 6u, and sweeps clockwise through
        // 7.5u to the left edge.
        scallop.arcTo(QRectF(left, 4.5 * u, 3 * u, 3 * u), 0, -180);
        scallop.closeSubpath();
        p.drawPath(scallop);
    }
    // The counter and its door.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3 * u, 8.5 * u, 10 * u, 5 * u));
    p.setBrush(blue);
    p.drawRect(QRectF(9 * u, 9.5 * u, 2.5 * u, 4 * u));
    return picture;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(shopPicture(size));
    return icon;
}
