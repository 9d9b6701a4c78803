#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace report
{

// zint symbology number for a type name ("Code128", "EAN13", "QRCode"...) or a number; -1 when unknown.
int barcodeSymbology(const QString& type);
// Empty when zint can encode the data as that type, else why not.
QString barcodeError(const QString& type, const QString& data);
// Draws the symbol scaled into the rectangle (painter in report units).
void paintBarcode(QPainter& painter, const QRectF& rect, const QString& type, const QString& data,
                  bool showText);

} // namespace report
