/*
 * Shows, for one master key at a time, the matching rows of several detail lists, each in its own
 * tab. Each level keeps its whole list in `all` and the filtered part in `shown`, the model its
 * view displays. New rows rebuild the tabs and filter again with the remembered key; a new key
 * only filters, so a tab stays even when that key has no rows.
 */
#include "GridDetailLevels.h"

#include <QHeaderView>
#include <QTableView>

namespace gridkit
{

GridDetailLevels::GridDetailLevels(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("DetailLevels"));
    hide();
}

// Returns the position in m_levels, which later levels do not shift. It is not a tab index, as
// empty levels have no tab.
int GridDetailLevels::addLevel(const QString& caption, QVector<ReportRows::Column> columns,
                               const QString& linkField)
{
    Level level;
    level.caption = caption;
    level.linkField = linkField;
    level.shown = new ReportRows(std::move(columns), this);
    level.view = new QTableView(this);
    level.view->setModel(level.shown);
    level.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    level.view->verticalHeader()->hide();
    // Compact rows: the pane lies under a report's grid and takes as little of its height as it can.
    level.view->verticalHeader()->setDefaultSectionSize(level.view->fontMetrics().height() + 6);
    level.view->horizontalHeader()->setStretchLastSection(true);
    m_levels << level;
    relayTabs();
    return int(m_levels.size()) - 1;
}

void GridDetailLevels::setLevelRows(int level, engine::ResultSet rows)
{
    if (level < 0 || level >= m_levels.size())
        return;
    m_levels[level].all = std::move(rows);
    relayTabs();
    showKey(m_key);
}

void GridDetailLevels::showKey(const QVariant& key)
{
    // Kept so that setLevelRows can filter a refilled list by the same key.
    m_key = key;
    for (Level& level : m_levels) {
        engine::ResultSet mine;
        mine.columns = level.all.columns;
        // A link field absent from the list, or an invalid key, leaves the level with its columns
        // and no rows. Keys are compared as trimmed text, so " 12" matches "12" but "012" does
        // not.
        const int link = level.all.columnIndex(level.linkField);
        if (link >= 0 && key.isValid())
            for (const engine::Row& r : std::as_const(level.all.rows))
                if (r.value(link).toString().trimmed() == key.toString().trimmed())
                    mine.rows << r;
        level.shown->setRows(std::move(mine));
    }
}

bool GridDetailLevels::levelShown(int level) const
{
    return level >= 0 && level < m_levels.size() && indexOf(m_levels[level].view) >= 0;
}

const ReportRows& GridDetailLevels::levelRows(int level) const
{
    // Unlike levelShown, this does not check the range; pass an index that addLevel returned.
    return *m_levels[level].shown;
}

QTableView* GridDetailLevels::levelView(int level) const
{
    return m_levels[level].view;
}

void GridDetailLevels::relayTabs()
{
    // Rebuilding from nothing keeps the tabs in level order whichever list gained rows; the tab
    // the user had selected is not restored.
    while (count() > 0)
        removeTab(0);
    // A removed page stays a child of the tab stack: hidden, it cannot show through.
    for (const Level& level : std::as_const(m_levels))
        level.view->hide();
    for (const Level& level : std::as_const(m_levels))
        if (level.all.rowCount() > 0)
            addTab(level.view, level.caption);
    setVisible(count() > 0);
}

} // namespace gridkit
