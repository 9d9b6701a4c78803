#pragma once

// The detail levels under a report's grid: for the grid's current row, one tab per level (model and
// colour, expiry batch, serial...) with that row's detail rows, linked by a key field. A level whose whole
// list is empty has no tab, so a report that had such rows and is refilled without them hides the level
// again. The stock reports and the combined report show their sub-lists through it.

#include "ReportRows.h"

#include <QTabWidget>

class QTableView;

namespace gridkit
{

class GridDetailLevels : public QTabWidget
{
    Q_OBJECT
public:
    explicit GridDetailLevels(QWidget* parent = nullptr);

    // A level: its tab caption, columns and the field of its rows that holds the master row's key.
    int addLevel(const QString& caption, QVector<ReportRows::Column> columns, const QString& linkField);
    // The level's whole list (for every master row); an empty list hides the level.
    void setLevelRows(int level, engine::ResultSet rows);
    // Shows the detail rows of the master row whose key is `key`.
    void showKey(const QVariant& key);

    bool levelShown(int level) const;
    const ReportRows& levelRows(int level) const;
    QTableView* levelView(int level) const;

private:
    struct Level {
        QString caption, linkField;
        engine::ResultSet all;
        ReportRows* shown = nullptr;
        QTableView* view = nullptr;
    };
    void relayTabs();

    QVector<Level> m_levels;
    QVariant m_key;
};

} // namespace gridkit
