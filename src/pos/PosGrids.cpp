#include "PosGrids.h"

#include "core/data/ItemLists.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"
#include "server/goods/ItemListViews.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace posgrid
{

QTableView* makeGrid(QWidget* parent, const QString& name, gridkit::PickerRows* rows)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(rows);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

engine::ResultSet openList(const QString& sql, const QVariantMap& params)
{
    TMSQuery q(ActiveYearConnection());
    return gridkit::openPickerStatement(q, sql, params);
}

QVariant currentValue(const QTableView* grid, const QString& field)
{
    const auto* rows = static_cast<const gridkit::PickerRows*>(grid->model());
    const QModelIndex at = grid->currentIndex();
    if (!at.isValid() || at.row() >= rows->rowCount())
        return {};
    return rows->value(at.row(), field);
}

void reload(QTableView* grid, gridkit::PickerRows* rows, const QString& key, engine::ResultSet fresh)
{
    const QVariant keep = currentValue(grid, key);
    rows->setRows(std::move(fresh));
    const int row = keep.isNull() ? -1 : rows->findRow(key, keep);
    if (row >= 0)
        grid->setCurrentIndex(rows->index(row, 0));
    else if (rows->rowCount() > 0)
        grid->setCurrentIndex(rows->index(0, 0));
}

QVariantMap visibilityInputs()
{
    QVariantMap p;
    const engine::Params vis = server::core::visibilityParams(CurrentUserCode);
    for (auto it = vis.begin(); it != vis.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

QVariantMap itemInputs()
{
    QVariantMap p = visibilityInputs();
    p.insert(u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
    p.insert(u"NameKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s);
    return p;
}

int itemPropertyCount()
{
    return FDM1 && FDM1->ItemLists ? server::goods::itemListPropertyCount(FDM1->ItemLists->businessKind())
                                   : 0;
}

} // namespace posgrid
