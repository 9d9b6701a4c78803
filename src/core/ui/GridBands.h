#pragma once

// A two-level header for a read-only grid: bands over groups of neighbouring columns ("فروش" over a count
// and a sum), the columns' own captions below them. A column outside every band keeps the whole height.
// Each band is at least as wide as its caption: its columns widen evenly when they are narrower.

#include <QHeaderView>
#include <QString>
#include <QVector>

class QTableView;

namespace gridkit
{

struct GridBand {
    QString caption;
    QVector<int> columns; // model columns, neighbours in the view's order
};

class BandedHeader : public QHeaderView
{
    Q_OBJECT
public:
    // Becomes the view's horizontal header (before footers and filter rows are attached, as they follow
    // the header they find).
    explicit BandedHeader(QTableView& view);

    void setBands(QVector<GridBand> bands);
    const QVector<GridBand>& bands() const { return m_bands; }
    // The band over a column; -1 when none.
    int bandOf(int logicalIndex) const;
    // Where a band is painted, in the header's viewport: the upper row over its shown columns; empty when
    // none of them is shown.
    QRect bandRect(int band) const;
    // The height of the bands' row (half the header); 0 without bands.
    int bandHeight() const;
    // The width a band needs for its caption.
    int bandCaptionWidth(int band) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QVector<GridBand> m_bands;
};

} // namespace gridkit
