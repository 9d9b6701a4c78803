#pragma once

// A read-only list of the club's reports that the user narrows column by column: the grid kit's filter
// row over a table of texts, each row carrying the id of what it shows. Rows are counted and read as
// shown, after the filter row, so a double-clicked or focused row is always the one the user sees.

#include <QColor>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace gridkit
{
class GridFilterRow;
}

namespace loyalty
{

class FilteredList : public QWidget
{
    Q_OBJECT
public:
    // With a form name the list gets the grid kit's menu and the user's stored layout of the form's grid
    // `gridSuffix`, as NewListGrid's lists do.
    FilteredList(QWidget* parent, const QStringList& headers, const QString& formName,
                 const QString& gridSuffix);

    QTableView* view() const { return m_view; }
    gridkit::GridFilterRow* filterRow() const { return m_filter; }

    // The rows' texts, one per column, and each row's id; the row of the id focused before is focused
    // again, else the first shown row. currentRowChanged follows once.
    void fill(const QVector<QStringList>& cells, const QVector<QVariant>& ids);
    // Paints row `filledRow` of the last fill (its place in `cells`), wherever the filter shows it.
    void paintRow(int filledRow, const QColor& background, const QColor& text);

    // The shown rows.
    int rowCount() const;
    int columnCount() const;
    QString text(int row, int column) const;
    QVariant id(int row) const;
    // The focused row's id; invalid when no row is focused.
    QVariant focusedId() const;
    void setCurrentRow(int row);
    void setColumnHidden(int column, bool hidden);

signals:
    void currentRowChanged();
    void cellDoubleClicked(int row, int column);

private:
    void keepFocusShown();

    QTableView* m_view;
    QStandardItemModel* m_model;
    gridkit::GridFilterRow* m_filter;
    bool m_filling = false;
    QVariant m_shownFocus; // the id the last currentRowChanged told of
};

} // namespace loyalty
