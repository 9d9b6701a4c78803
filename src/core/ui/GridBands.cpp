/*
 * Splits a table's horizontal header into two rows once bands are set: captions of column groups
 * above, the ordinary sections below. The size hint doubles the height, paintSection pushes banded
 * columns into the lower half, and paintEvent then draws the band captions in the space left
 * above. Band columns are logical indexes, while the painted rectangles follow the sections'
 * current positions and sizes.
 */
#include "GridBands.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

namespace gridkit
{

BandedHeader::BandedHeader(QTableView& view) : QHeaderView(Qt::Horizontal, &view)
{
    // The old header's settings are copied before setHorizontalHeader, because the view deletes
    // the header it replaces.
    const QHeaderView* old = view.horizontalHeader();
    setSectionsClickable(old->sectionsClickable());
    setHighlightSections(old->highlightSections());
    setDefaultAlignment(old->defaultAlignment());
    setStretchLastSection(old->stretchLastSection());
    view.setHorizontalHeader(this);
}

void BandedHeader::setBands(QVector<GridBand> bands)
{
    m_bands = std::move(bands);
    // Taller, and the columns under a long caption wider.
    emit geometriesChanged();
    // Without sections the last index would be -1, so the call is skipped.
    if (count() > 0)
        headerDataChanged(Qt::Horizontal, 0, count() - 1);
    viewport()->update();
}

int BandedHeader::bandOf(int logicalIndex) const
{
    for (int b = 0; b < m_bands.size(); ++b)
        if (m_bands[b].columns.contains(logicalIndex))
            return b;
    return -1;
}

int BandedHeader::bandHeight() const
{
    return m_bands.isEmpty() ? 0 : height() / 2;
}

QRect BandedHeader::bandRect(int band) const
{
    QRect r;
    if (band < 0 || band >= m_bands.size())
        return r;
    for (int c : m_bands[band].columns) {
        if (c < 0 || c >= count() || isSectionHidden(c))
            continue;
        // The union of the shown sections: columns at x 100 and 180, each 80 wide, under a
        // 48-pixel header give x 100, width 160, height 24. Sections lying between separated
        // columns would be covered too.
        r |= QRect(sectionViewportPosition(c), 0, sectionSize(c), bandHeight());
    }
    return r;
}

// Does not check `band`; it must be a valid index into m_bands.
int BandedHeader::bandCaptionWidth(int band) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return fontMetrics().horizontalAdvance(m_bands[band].caption) + 4 * margin;
}

QSize BandedHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (!m_bands.isEmpty())
        s.setHeight(2 * s.height());
    return s;
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (bandOf(logicalIndex) >= 0)
        QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
    else
        QHeaderView::paintSection(painter, rect, logicalIndex);
}

void BandedHeader::paintEvent(QPaintEvent* event)
{
    // The sections go first, so the bands are drawn over them.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (int b = 0; b < m_bands.size(); ++b) {
        const QRect r = bandRect(b);
        if (r.isEmpty() || !r.intersects(event->rect()))
            continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.text = m_bands[b].caption;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        opt.state |= QStyle::State_Raised;
        style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
    }
}

QSize BandedHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    const int b = bandOf(logicalIndex);
    if (b < 0)
        return s;
    int shown = 0;
    for (int c : m_bands[b].columns)
        if (c >= 0 && c < count() && !isSectionHidden(c))
            ++shown;
    // Rounded up so that the shares add up to the whole caption: 205 pixels over two shown columns
    // gives 103 each, not 102. Hidden columns take no share.
    if (shown > 0)
        s.setWidth(qMax(s.width(), (bandCaptionWidth(b) + shown - 1) / shown));
    return s;
}

} // namespace gridkit
