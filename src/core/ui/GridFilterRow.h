#pragma once

// The filter row of a grid: one box over each column of a table view. Each box narrows its column with
// the program's word filter (every word of the box, words separated by blanks, '+' or '-', occurs in the
// cell's shown text, in any letter case); an empty box keeps every row. Filtering works on the rows the
// model already holds and never reaches a statement.
//
// The row wraps the view's model in a GridFilterProxy, so the view's rows are the proxy's: map a view
// row back with sourceRow() before reading the data behind it.

#include <QHash>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QTableView;

namespace gridkit
{

class GridFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GridFilterProxy(QObject* parent = nullptr);

    // The filter text of a (source) column; empty removes the column's filter.
    void setColumnFilter(int column, const QString& text);
    QString columnFilter(int column) const;
    void clearFilters();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QHash<int, QStringList> m_words; // column -> words of its box
    QHash<int, QString> m_texts;
};

class GridFilterRow : public QWidget
{
    Q_OBJECT
public:
    // Wraps the view's current model in a proxy (set the model first) and builds a box per column,
    // kept over its column through resizing, moving, hiding and horizontal scrolling. The caller puts
    // the row into its layout just above the view.
    GridFilterRow(QTableView& view, QWidget* parent);
    ~GridFilterRow() override;

    GridFilterProxy* proxy() const { return m_proxy; }
    QLineEdit* box(int column) const; // nullptr when the column has none
    // Types a filter into a column's box by the column's key (setColumnKeys) or index.
    void setFilterText(const QString& key, const QString& text);
    void setFilterText(int column, const QString& text);
    void clear();
    // The source model's row of a view row.
    int sourceRow(int viewRow) const;

    // The filter row installed on a view; nullptr when none.
    static GridFilterRow* of(const QTableView& view);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildBoxes();
    void placeBoxes();
    void placeBoxesNowAndLater();

    QPointer<QTableView> m_view;
    GridFilterProxy* m_proxy = nullptr;
    QVector<QLineEdit*> m_boxes;
    bool m_placeQueued = false;
};

} // namespace gridkit
