#pragma once

#include "ReportTemplate.h"

#include <QString>

namespace report
{

// A data band laid out in columns (a label sheet): each printing of the band is one cell, placed left to
// right `columns` to a row, each cell `columnWidth` wide with `columnGap` between cells and `rowGap`
// between rows, the first cell at the page's left and top margins. The preparer asks where the next cell
// goes and tells when it placed one.
class BandColumns
{
public:
    explicit BandColumns(const Band& band) : m_band(band) {}

    static bool laysOut(const Band& band) { return band.columns > 1 || band.columnWidth > 0; }
    const Band& band() const { return m_band; }

    // Offset of the next cell from the printable area's left edge.
    double nextX() const { return m_column * (m_band.columnWidth + m_band.columnGap); }
    // True when the next cell opens a row (the preparer checks then whether the row fits the page).
    bool opensRow() const { return m_column == 0; }
    // Space above the next row: the row gap, except above a page's first row.
    double gapAbove() const { return m_rowsOnPage > 0 ? m_band.rowGap : 0; }
    // The vertical advance once a cell of `height` is placed at the current row: the row's height when the
    // row is now full, else 0 (the row stays open at the same top).
    double placed(double height);
    // Closes an open row (before a band that is not a cell, and at the end): its height, 0 when none open.
    double closeRow();
    // A new page: rows start again at the top.
    void newPage()
    {
        m_column = 0;
        m_rowHeight = 0;
        m_rowsOnPage = 0;
    }

private:
    const Band& m_band;
    int m_column = 0;
    double m_rowHeight = 0;
    int m_rowsOnPage = 0;
};

// "Auto" chooses the symbology from the data: EAN-13 for thirteen digits whose last is the check digit,
// Code 128 for anything else. Other types stand as they are.
QString resolvedBarcodeType(const QString& type, const QString& data);
bool isValidEan13(const QString& data);

} // namespace report
