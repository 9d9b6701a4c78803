#pragma once

// A search box's filter over a list's rows on the client: the rows whose column matches
// "*" + MakeFilterPattern(text) + "*", in any case; an empty text shows every row.

#include <QSortFilterProxyModel>

namespace gridkit
{

class PatternFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setPattern(int column, const QString& text);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    int m_column = -1;
    QString m_pattern;
};

} // namespace gridkit
