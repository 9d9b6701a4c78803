#pragma once

#include <QString>

class QWidget;

namespace testsupport
{

// Keeps a picture of a widget, as a PNG file, for a person to look at. The suite keeps hundreds of pictures
// of whole windows: Qt's PNG writer took 50 to 90 ms for each (a third of the roads' time), so the rows go
// unfiltered and lightly compressed, about five times quicker and a little larger.
bool savePicture(QWidget& widget, const QString& path);

} // namespace testsupport
