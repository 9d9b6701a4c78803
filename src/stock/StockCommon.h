#pragma once

// What the stock forms share: statements on the active year, a read-only list over fetched rows, and
// the base of the small entry dialogs.

#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QDialog>
#include <QTableView>

namespace gridkit
{
class PickerRows;
}

namespace stock
{

engine::ResultSet yearRows(const QString& sql, const engine::Params& params = {});
QVariant yearScalar(const QString& sql, const engine::Params& params = {});
void yearExec(const QString& sql, const engine::Params& params = {});
// Inserts one row in a transaction of its own, takes the id its RETURNING clause gives and, when
// `attachSql` is given, runs it with that id bound as :Id beside the insert's values. A server error is
// logged with the form's name and shown; the answer is then 0 and nothing is written.
qint64 yearInsertReturningId(const QString& formName, const QString& insertSql, const engine::Params& params,
                             const QString& attachSql);

// A column of a list: the field and its caption.
struct StockColumn {
    QString field;
    QString caption;
};

// A read-only list over fetched rows, one or several rows selectable, with a contains filter.
class StockGrid : public QTableView
{
    Q_OBJECT
public:
    explicit StockGrid(const QList<StockColumn>& columns, QWidget* parent = nullptr);

    // New rows; the filter stays, the current row moves to the first row shown.
    void load(engine::ResultSet rows);
    void setFilter(const QString& field, const QString& text);
    int shownCount() const;
    bool hasCurrent() const;
    QVariant currentValue(const QString& field) const;
    // The value of a shown row.
    QVariant value(int shownRow, const QString& field) const;
    bool locate(const QString& field, const QVariant& value);
    // The first shown row whose field begins with the text (case ignored).
    bool locatePrefix(const QString& field, const QString& text);
    // Shown rows that are selected, in the order shown.
    QList<int> selectedShownRows() const;
    void selectShownRow(int shownRow);
    gridkit::PickerRows* rows() const { return m_rows; }
    // Off: a load keeps the columns' widths (a stored layout was restored).
    void setFitColumns(bool fit) { m_fitColumns = fit; }

private:
    gridkit::PickerRows* m_rows;
    bool m_fitColumns = true;
    QString m_filterField, m_filterText;
};

// Base of the small entry dialogs: Ctrl+S confirms; Escape closes with 2, asking first when
// closeCheckText() is not blank; the cancel button closes with 2 at once.
class StockEntryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StockEntryDialog(QWidget* parent = nullptr);
    virtual void confirmClick() = 0;
    void cancelClick() { done(2); }
    // The Escape key: true when the dialog closed.
    bool pressEscape();

protected:
    virtual QString closeCheckText() const { return {}; }
    void reject() override;
    void refuse(const QString& message, QWidget* focus);
};

// "تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"
QString unsavedChangesQuestion();

// A read-only grid over `rows`: whole rows selected one at a time, the columns sharing the width so none is
// cut off at the side, no row numbers.
QTableView* readOnlyRowsView(QWidget* parent, const QString& name, QAbstractItemModel* rows);

} // namespace stock
