/*
 * Configures table views for picking whole rows: newReadOnlyList creates one, owned by its parent,
 * and hands it to setUpReadOnlyList, which touches only the view's own settings and needs no
 * model.
 */
#include "ReadOnlyList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace gridkit
{

QTableView* newReadOnlyList(QWidget* parent, const QString& name, QAbstractItemModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    setUpReadOnlyList(*view);
    return view;
}

void setUpReadOnlyList(QTableView& view)
{
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.horizontalHeader()->setStretchLastSection(true);
}

bool takeSearchBoxKey(const QKeyEvent* key, QLineEdit* box, QWidget* list, bool downMoves)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        (downMoves && key->key() == Qt::Key_Down)) {
        list->setFocus();
        return true;
    }
    // Delete empties the whole box wherever the cursor stands, so it does not remove a single
    // character here.
    if (key->key() == Qt::Key_Delete) {
        box->clear();
        return true;
    }
    return false;
}

} // namespace gridkit
