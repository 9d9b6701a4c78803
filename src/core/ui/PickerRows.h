#pragma once

// The rows a picker fetched, shown in a grid and narrowed on the client: pickers filter what they loaded
// instead of asking the server again for every keystroke.

#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

#include <vector>

class TMSQuery;

namespace gridkit
{

// Opens the picker's query on the statement with its values bound and answers the fetched rows.
engine::ResultSet openPickerStatement(TMSQuery& q, const QString& sql, const QVariantMap& params);

// True when the value matches the wildcard pattern ("*" any run of characters, "?" one character),
// letters compared without case.
bool wildcardMatches(const QString& value, const QString& pattern);

// The fetched rows of one list and the rows shown after the client-side filter.
class PickerRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Money: grouped rials, empty where the value is null (a slot without goods has no price, not 0).
    // Flag: a check mark for a true value, nothing as text.
    enum class Kind : quint8 { Text, Money, Flag };
    struct Column {
        QString caption;
        QString field;
        Kind kind = Kind::Text;
    };

    explicit PickerRows(std::vector<Column> columns, QObject* parent = nullptr);

    // New rows; the filter is removed.
    void setRows(engine::ResultSet rows);
    void clear();
    // Fresh values (the columns of the rows loaded) in place of a shown row's, which keeps its place: one
    // record brought up to date without reading the list again.
    void replaceRow(int row, engine::Row fresh);
    const engine::ResultSet& rows() const { return m_rows; }

    // Rows whose field holds every word of the text (blanks, "+" and "-" separate words), in any case.
    void setWordFilter(const QString& field, const QString& text);
    // Rows whose field matches "*" + MakeFilterPattern(trimmed text) + "*"; an empty text removes the filter.
    void setPatternFilter(const QString& field, const QString& text);
    void clearFilter();
    bool filtered() const { return m_filtered; }

    // A field of a shown row (0-based); null outside the shown rows or for an unknown field.
    QVariant value(int row, const QString& field) const;
    // Rows whose field contains the text, in any case.
    void setContainsFilter(const QString& field, const QString& text);
    // The shown row of the first row whose field, trimmed, equals the value's text; -1 when none is shown.
    int findRow(const QString& field, const QVariant& value) const;
    int columnOfField(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The texts of a field, cached once per load so that filtering converts nothing.
    const QVector<QString>& texts(const QString& field);
    template <typename Keep> void filterBy(const QString& field, Keep keep);

    std::vector<Column> m_columns;
    QVector<int> m_columnIndex;
    engine::ResultSet m_rows;
    QHash<QString, QVector<QString>> m_texts;
    QVector<int> m_shown;
    bool m_filtered = false;
};

} // namespace gridkit
