#pragma once

#include <QSize>

namespace platform
{

// The primary screen's size in device pixels, as the screen's device context reports it (logical size
// times the device pixel ratio); an empty size when the application has no screen.
QSize primaryScreenSize();

} // namespace platform
