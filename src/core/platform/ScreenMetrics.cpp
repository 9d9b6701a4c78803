/*
 * Gives the primary screen's size in physical pixels by undoing Qt's scaling: 1536 x 864 at ratio
 * 1.25 becomes 1920 x 1080.
 */
#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform
{

QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize logical = screen->geometry().size();
    const qreal ratio = screen->devicePixelRatio();
    return {int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))};
}

} // namespace platform
