#pragma once

#include "ReportTemplate.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;

namespace report
{

// One object of a prepared page: its absolute place on the page (units, from the paper's top-left
// corner) and its final content. Everything outputs need, nothing they must evaluate.
struct PreparedObject {
    ObjectKind kind = ObjectKind::Text;
    QString name; // the template object it came from
    QRectF rect;
    QString text; // Text: the final text; Barcode: the encoded data
    QFont font;
    QColor textColor = Qt::black;
    QColor fill;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    bool rightToLeft = true;
    bool wordWrap = true;
    int rotation = 0;
    Frame frame;
    QImage image; // Picture
    ShapeKind shape = ShapeKind::Rectangle;
    QString barcodeType; // Barcode
    bool showBarcodeText = true;
};

struct PreparedPage {
    QSizeF size; // units
    QVector<PreparedObject> objects;

    // The texts of the page's text objects, top to bottom, then right to left.
    QStringList texts() const;
    bool containsText(const QString& needle, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
};

// The result of preparing a report: its pages, ready for preview, printing and export.
struct PreparedReport {
    QString name;
    QVector<PreparedPage> pages;

    int pageCount() const { return pages.size(); }
    bool isEmpty() const { return pages.isEmpty(); }
    // First page at or after `fromPage` (0-based) holding the text; -1 when none does.
    int findText(const QString& needle, int fromPage = 0) const;
};

// Paints one prepared page. The painter's coordinates are report units (the caller scales to its
// device); text is drawn as text, so PDF output keeps it searchable.
void paintPage(QPainter& painter, const PreparedPage& page);
// The page as an image at `dpi`, white background.
QImage renderPage(const PreparedPage& page, double dpi, QImage::Format format = QImage::Format_RGB32);

} // namespace report
