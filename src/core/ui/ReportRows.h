#pragma once

// The rows of a report as the server computed them, held once and shown read-only: the key is the row's
// position, money columns show whole grouped amounts ("0" when empty) and give the exact value at
// gridkit::MoneyRole for the footer and the selected-rows sums; quantity columns show three decimals. A new
// result replaces the rows whole; a failed computation clears them, so a partial report never looks complete.
// A check column (a flag of the result) may be ticked by the user: the ticks lie over the result, which stays
// as the server gave it, until a new result or clear() drops them.

#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QVector>

namespace gridkit
{

class ReportRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    // GregorianDate: a Gregorian day (a date, a date-time or its ISO text) shown as the program writes
    // dates, yyyy/MM/dd, without a time.
    enum class Kind : quint8 { Text, Money, Integer, Code, Check, Quantity, GregorianDate };
    struct Column {
        QString field;
        QString caption;
        Kind kind = Kind::Text;
    };

    explicit ReportRows(QVector<Column> columns, QObject* parent = nullptr);

    void setRows(engine::ResultSet rows);
    void clear();
    const engine::ResultSet& rows() const { return m_rows; }
    const QVector<Column>& columns() const { return m_columns; }
    QStringList fields() const;
    // New columns with their rows (a result whose columns are known only once computed); the view's column
    // keys and widths are the caller's to set again.
    void setColumns(QVector<Column> columns, engine::ResultSet rows = {});
    // How a column's values show from now on (the rows stay).
    void setColumnKind(const QString& field, Kind kind);

    // A field of a row; null for an unknown field or row.
    QVariant value(int row, const QString& field) const;

    // Check columns: editable only while allowed; a row's checked state is its tick when ticked, else the
    // result's flag.
    void setChecksEditable(bool editable) { m_checksEditable = editable; }
    bool checksEditable() const { return m_checksEditable; }
    bool checked(int row, const QString& field) const;
    // Ticks that differ from the result, by row.
    bool hasTicks() const { return !m_ticks.isEmpty(); }
    const QHash<int, bool>& ticks() const { return m_ticks; }
    void dropTicks();

    // A code column marked by a note: where the row's `noteField` is not null (an empty text counts) the
    // code is drawn in `text` on `background`; with a background the other code cells are on white.
    void setNotedCodeColours(const QString& codeField, const QString& noteField, const QColor& text,
                             const QColor& background = {});

    // Whole rows drawn by a field's value: `byValue` gives the background (with black text) of the rows whose
    // `field` holds that text, `otherwise` that of every other row.
    void setRowBackgrounds(const QString& field, QHash<QString, QColor> byValue, const QColor& otherwise);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void ticksChanged();

public:
    // "1,234,568" for 1234567.5; "0" for nothing.
    static QString wholeAmountText(const QVariant& tenThousandths);

private:
    QVector<Column> m_columns;
    QVector<int> m_index; // result column of each shown column, -1 when the result lacks it
    engine::ResultSet m_rows;
    QHash<int, bool> m_ticks; // row -> ticked state, only where it differs from the result
    bool m_checksEditable = false;
    QString m_notedCode, m_noteField;
    QColor m_notedText, m_notedBackground;
    QString m_rowColourField;
    QHash<QString, QColor> m_rowColours;
    QColor m_otherRowColour;
};

// The rows whose `field` matches "*" + the shared filter pattern of `text` + "*", case-insensitively (the
// trial balances' name search); every row when `text` is empty.
engine::ResultSet rowsWithNameLike(const engine::ResultSet& all, const QString& field, const QString& text);

} // namespace gridkit
