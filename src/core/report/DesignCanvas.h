#pragma once

// The designer's page canvas: one page of the template drawn as its bands, each under a caption strip,
// with their objects. A click selects an object or a band; dragging moves an object, its corner handle
// sizes it, a band's lower edge sets its height; arrows move by one unit (with Shift: size). A drag is
// one change of the document, made when the mouse is released.

#include "DesignDocument.h"

#include <QWidget>

namespace report
{

class DesignCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DesignCanvas(DesignDocument& document, QWidget* parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page);
    DesignRef selection() const { return m_selection; }
    void setSelection(const DesignRef& ref);

    // Where a band's area (below its caption) starts on the canvas, in units; -1 when there is none.
    double bandTop(int band) const;
    // The canvas point of a band-relative point of the selected page.
    QPointF canvasPoint(int band, QPointF inBand) const;
    // What lies under a canvas point: an object (topmost), else a band, else nothing.
    DesignRef hit(QPointF point) const;

    QSize sizeHint() const override;

    // The document changed from outside (undo, the property panel): redraw and resize.
    void refresh();

signals:
    void selectionChanged(const report::DesignRef& ref);
    void documentChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Move, Size, BandHeight };
    QRectF objectCanvasRect(const DesignRef& ref) const;
    QRectF handleRect(const QRectF& box) const;
    double pageLeft() const;
    void changed();

    DesignDocument& m_doc;
    int m_page = 0;
    DesignRef m_selection;
    Drag m_drag = Drag::None;
    QPointF m_pressAt;
    QRectF m_dragRect;       // the object's box in band units while dragging
    double m_dragHeight = 0; // a band's height while dragging
};

} // namespace report
