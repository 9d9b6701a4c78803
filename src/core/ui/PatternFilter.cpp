/*
 * Keeps a wildcard pattern and its column, and tests each source row's display text against them
 * through wildcardMatches.
 */
#include "PatternFilter.h"

#include "PickerRows.h"

#include "core/data/GeneralUnit.h"

namespace gridkit
{

void PatternFilter::setPattern(int column, const QString& text)
{
    m_column = column;
    m_pattern = text.trimmed().isEmpty() ? QString() : u'*' + MakeFilterPattern(text.trimmed()) + u'*';
    // Without this the view would keep the rows of the previous pattern.
    invalidateFilter();
}

bool PatternFilter::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    if (m_pattern.isEmpty() || m_column < 0)
        return true;
    return wildcardMatches(sourceModel()->index(row, m_column, parent).data().toString(), m_pattern);
}

} // namespace gridkit
