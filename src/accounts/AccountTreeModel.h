#pragma once

// The account tree of the picker, built once over the fetched rows: a node per account, its parent
// found through a hash of codes, so that tens of thousands of accounts open without a query per row.
// An account whose parent is not among the rows (a group, or a parent the user may not see) is a root,
// so that it can still be chosen.

#include "server/engine/ResultSet.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QVector>

namespace accounts
{

class AccountTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit AccountTreeModel(QObject* parent = nullptr);

    // Rows with Acc_Code, Acc_Name, P_Code, Desc_In_Sanad and true_code.
    void setRows(engine::ResultSet rows);

    int accountCount() const { return int(m_nodes.size()); }
    // Accounts in the tree's display order (each node before its children, children by code).
    int displayCount() const { return int(m_order.size()); }
    QModelIndex indexAtDisplay(int position) const;
    int displayPosition(const QModelIndex& index) const; // -1 for an invalid index

    QString code(const QModelIndex& index) const;
    QString name(const QModelIndex& index) const;
    QString description(const QModelIndex& index) const;
    bool postable(const QModelIndex& index) const;
    QModelIndex indexOfCode(const QString& code) const;

    // The first account in display order whose code (name) begins with the text; invalid when none.
    QModelIndex firstCodeStartingWith(const QString& text) const;
    QModelIndex firstNameStartingWith(const QString& text) const;
    // The first account after display position `after` (-1: from the first) whose name contains the
    // text, in any case; invalid when none.
    QModelIndex nextNameContaining(const QString& text, int after) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Node {
        int row;             // in the fetched rows
        int parent = -1;     // node index, -1 for a root
        int rowInParent = 0; // position among its siblings
        QVector<int> children;
    };
    QModelIndex indexOfNode(int node, int column = 0) const;
    QString text(int node, int column) const;

    engine::ResultSet m_rows;
    int m_code = -1, m_name = -1, m_desc = -1, m_true = -1;
    QVector<Node> m_nodes;
    QVector<int> m_roots;
    QVector<int> m_order;    // node indexes in display order
    QVector<int> m_position; // display position of each node
    QHash<QString, int> m_byCode;
    QIcon m_postableIcon, m_headingIcon;
};

} // namespace accounts
