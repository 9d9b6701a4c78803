#include "DesignCanvas.h"

#include "PreparedReport.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

constexpr double kCanvasMargin = 20.0;
constexpr double kHandle = 6.0;
constexpr double kEdgeGrip = 3.0;

// What the canvas shows of an object: its text as written (expressions unevaluated), a field as the
// expression it stands for, a picture's own bytes and a barcode drawn from sample data.
PreparedObject designView(const ReportObject& o, QPointF origin)
{
    PreparedObject p;
    p.kind = o.kind;
    p.name = o.name;
    p.rect = o.rect.translated(origin);
    p.text = o.dataField.isEmpty() ? o.text : u"[%1.\"%2\"]"_s.arg(o.dataSet, o.dataField);
    p.font = o.font;
    p.textColor = o.textColor;
    p.fill = o.fill;
    p.alignment = o.alignment;
    p.rightToLeft = o.rightToLeft;
    p.wordWrap = o.wordWrap;
    p.rotation = o.rotation;
    p.frame = o.frame;
    p.shape = o.shape;
    p.barcodeType = o.barcodeType;
    p.showBarcodeText = o.showBarcodeText;
    if (o.kind == ObjectKind::Picture && !o.imageData.isEmpty())
        p.image = QImage::fromData(o.imageData);
    if (o.kind == ObjectKind::Barcode)
        p.text = u"12345670"_s;
    if (o.kind == ObjectKind::Shape && !o.dataField.isEmpty())
        p.text.clear();
    return p;
}

} // namespace

DesignCanvas::DesignCanvas(DesignDocument& document, QWidget* parent) : QWidget(parent), m_doc(document)
{
    setObjectName(u"DesignCanvas"_s);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xd8, 0xd8, 0xd8));
    setPalette(p);
}

void DesignCanvas::setPage(int page)
{
    m_page = page;
    m_selection = {};
    refresh();
    emit selectionChanged(m_selection);
}

void DesignCanvas::setSelection(const DesignRef& ref)
{
    m_selection = ref;
    update();
    emit selectionChanged(m_selection);
}

double DesignCanvas::pageLeft() const
{
    if (m_page >= m_doc.design().pages.size())
        return kCanvasMargin;
    return kCanvasMargin + unitsFromMm(m_doc.design().pages.at(m_page).leftMarginMm);
}

double DesignCanvas::bandTop(int band) const
{
    if (m_page >= m_doc.design().pages.size())
        return -1;
    const PageTemplate& page = m_doc.design().pages.at(m_page);
    if (band < 0 || band >= page.bands.size())
        return -1;
    double y = kCanvasMargin + unitsFromMm(page.topMarginMm);
    for (int i = 0; i < band; ++i) {
        const double height =
            (m_drag == Drag::BandHeight && m_selection.band == i) ? m_dragHeight : page.bands.at(i).height;
        y += DesignBandCaption + height;
    }
    return y + DesignBandCaption;
}

QPointF DesignCanvas::canvasPoint(int band, QPointF inBand) const
{
    return inBand + QPointF(pageLeft(), bandTop(band));
}

QRectF DesignCanvas::objectCanvasRect(const DesignRef& ref) const
{
    const ReportObject* o = m_doc.object(ref);
    if (!o)
        return {};
    const QRectF box =
        (m_drag == Drag::Move || m_drag == Drag::Size) && ref == m_selection ? m_dragRect : o->rect;
    return box.translated(pageLeft(), bandTop(ref.band));
}

QRectF DesignCanvas::handleRect(const QRectF& box) const
{
    return QRectF(box.bottomRight() - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle));
}

DesignRef DesignCanvas::hit(QPointF point) const
{
    if (m_page >= m_doc.design().pages.size())
        return {};
    const PageTemplate& page = m_doc.design().pages.at(m_page);
    for (int b = 0; b < page.bands.size(); ++b) {
        const double top = bandTop(b);
        const Band& band = page.bands.at(b);
        if (point.y() < top - DesignBandCaption || point.y() > top + band.height + kEdgeGrip)
            continue;
        for (int o = band.objects.size() - 1; o >= 0; --o) {
            // A line has no area: it is hit within a few units.
            const QRectF box =
                objectCanvasRect({m_page, b, o}).adjusted(-kEdgeGrip, -kEdgeGrip, kEdgeGrip, kEdgeGrip);
            if (box.contains(point))
                return {m_page, b, o};
        }
        return {m_page, b, -1};
    }
    return {};
}

QSize DesignCanvas::sizeHint() const
{
    if (m_page >= m_doc.design().pages.size())
        return {400, 300};
    const PageTemplate& page = m_doc.design().pages.at(m_page);
    double bottom = bandTop(int(page.bands.size()) - 1);
    bottom = page.bands.isEmpty() ? kCanvasMargin : bottom + page.bands.last().height;
    const double height =
        std::max(page.isRoll() ? 0.0 : page.heightUnits(), bottom + unitsFromMm(page.bottomMarginMm));
    return QSize(qCeil(page.widthUnits() + 2 * kCanvasMargin), qCeil(height + 2 * kCanvasMargin));
}

void DesignCanvas::refresh()
{
    if (m_page >= m_doc.design().pages.size())
        m_page = 0;
    if (m_selection.band >= 0 && !m_doc.band(m_selection))
        m_selection = {};
    if (m_selection.object >= 0 && !m_doc.object(m_selection))
        m_selection.object = -1;
    resize(sizeHint());
    setMinimumSize(sizeHint());
    update();
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_page >= m_doc.design().pages.size())
        return;
    const PageTemplate& page = m_doc.design().pages.at(m_page);
    const QSize size = sizeHint();
    const QRectF paper(kCanvasMargin, kCanvasMargin, page.widthUnits(), size.height() - 2 * kCanvasMargin);
    painter.fillRect(paper, Qt::white);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.drawRect(paper.adjusted(unitsFromMm(page.leftMarginMm), unitsFromMm(page.topMarginMm),
                                    -unitsFromMm(page.rightMarginMm), -unitsFromMm(page.bottomMarginMm)));

    const double left = pageLeft();
    const double width = m_doc.contentWidth(m_page);
    PreparedPage view;
    view.size = paper.size();
    QFont captionFont = font();
    captionFont.setPointSizeF(8);
    for (int b = 0; b < page.bands.size(); ++b) {
        const Band& band = page.bands.at(b);
        const double top = bandTop(b);
        const double height =
            m_drag == Drag::BandHeight && m_selection.band == b ? m_dragHeight : band.height;
        const QRectF caption(left, top - DesignBandCaption, width, DesignBandCaption);
        const bool selected = m_selection.isBand() && m_selection.band == b;
        painter.fillRect(caption, selected ? QColor(0xff, 0xe0, 0x90) : QColor(0xe8, 0xee, 0xf8));
        painter.setPen(Qt::darkGray);
        painter.setFont(captionFont);
        QString title = u"%1: %2"_s.arg(bandKindCaption(band.kind), band.name);
        if (!band.dataSet.isEmpty())
            title += u" (%1)"_s.arg(band.dataSet);
        painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter,
                         title);
        painter.setPen(QPen(QColor(0xb0, 0xb8, 0xc8), 1, Qt::DotLine));
        painter.drawRect(QRectF(left, top, width, height));
        for (int o = 0; o < band.objects.size(); ++o) {
            const ReportObject& object = band.objects.at(o);
            PreparedObject shown = designView(object, QPointF(left, top));
            if ((m_drag == Drag::Move || m_drag == Drag::Size) && m_selection == DesignRef{m_page, b, o})
                shown.rect = m_dragRect.translated(left, top);
            view.objects << shown;
        }
    }
    paintPage(painter, view);

    // Objects without a frame still show where they are; a picture without an image as a crossed box.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PreparedObject& o : std::as_const(view.objects)) {
        if (o.kind == ObjectKind::Line)
            continue;
        painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0, Qt::DotLine));
        painter.drawRect(o.rect);
        if (o.kind == ObjectKind::Picture && o.image.isNull()) {
            painter.drawLine(o.rect.topLeft(), o.rect.bottomRight());
            painter.drawLine(o.rect.topRight(), o.rect.bottomLeft());
        }
    }
    if (m_selection.isObject()) {
        const QRectF box = objectCanvasRect(m_selection);
        painter.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        painter.fillRect(handleRect(box), QColor(0x20, 0x60, 0xd0));
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    m_pressAt = at;
    if (m_selection.isObject() && handleRect(objectCanvasRect(m_selection)).contains(at)) {
        m_drag = Drag::Size;
        m_dragRect = m_doc.object(m_selection)->rect;
        return;
    }
    // A band's lower edge sets its height.
    if (m_page < m_doc.design().pages.size()) {
        const PageTemplate& page = m_doc.design().pages.at(m_page);
        for (int b = 0; b < page.bands.size(); ++b) {
            const double edge = bandTop(b) + page.bands.at(b).height;
            if (std::abs(at.y() - edge) <= kEdgeGrip && at.x() >= pageLeft() &&
                at.x() <= pageLeft() + m_doc.contentWidth(m_page)) {
                setSelection({m_page, b, -1});
                m_drag = Drag::BandHeight;
                m_dragHeight = page.bands.at(b).height;
                return;
            }
        }
    }
    setSelection(hit(at));
    if (const ReportObject* o = m_doc.object(m_selection)) {
        m_drag = Drag::Move;
        m_dragRect = o->rect;
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None) {
        const DesignRef under = hit(event->position());
        const bool onHandle =
            m_selection.isObject() && handleRect(objectCanvasRect(m_selection)).contains(event->position());
        setCursor(onHandle ? Qt::SizeFDiagCursor : under.isObject() ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF delta = event->position() - m_pressAt;
    const ReportObject* o = m_doc.object(m_selection);
    if (m_drag == Drag::Move && o)
        m_dragRect = o->rect.translated(delta);
    else if (m_drag == Drag::Size && o)
        m_dragRect = QRectF(o->rect.topLeft(), o->rect.size() + QSizeF(delta.x(), delta.y()));
    else if (m_drag == Drag::BandHeight && m_doc.band(m_selection))
        m_dragHeight = std::max(DesignMinBandHeight, m_doc.band(m_selection)->height + delta.y());
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    const Drag drag = std::exchange(m_drag, Drag::None);
    bool done = false;
    if ((drag == Drag::Move || drag == Drag::Size) && m_doc.object(m_selection))
        done = m_doc.setObjectRect(m_selection, m_dragRect);
    else if (drag == Drag::BandHeight)
        done = m_doc.setBandHeight(m_selection, m_dragHeight);
    if (done)
        changed();
    else
        update();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const ReportObject* o = m_doc.object(m_selection);
    if (!o)
        return;
    const bool done =
        (event->modifiers() & Qt::ShiftModifier)
            ? m_doc.setObjectRect(m_selection,
                                  QRectF(o->rect.topLeft(), o->rect.size() + QSizeF(step.x(), step.y())))
            : m_doc.moveObject(m_selection, step);
    if (done)
        changed();
}

void DesignCanvas::changed()
{
    refresh();
    emit documentChanged();
}

} // namespace report
