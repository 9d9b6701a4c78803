/*
 * Turns a flat list of accounts into a two-column Qt tree of code and name. setRows links each row
 * to its parent through a hash of codes, then walks the tree once to fix a display order that the
 * searches and position lookups use. A node's number equals its row number in the fetched set and
 * travels in the internal id of each model index, so going from an index to its data needs no
 * search. Until setRows has run the model is empty.
 */
#include "AccountTreeModel.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

AccountTreeModel::AccountTreeModel(QObject* parent) : QAbstractItemModel(parent)
{
    // Without a QApplication there is no style to ask, so under a plain QCoreApplication both
    // icons stay empty and the tree still works.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_postableIcon = app->style()->standardIcon(QStyle::SP_FileIcon);
        m_headingIcon = app->style()->standardIcon(QStyle::SP_DirIcon);
    }
}

// The reset invalidates every index handed out before. A caller that wants to keep its selection
// should remember the code and look it up again afterwards.
void AccountTreeModel::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Acc_Code is required: the other columns are tested for -1 before use, this one is not.
    m_code = m_rows.columnIndex(u"Acc_Code"_s);
    m_name = m_rows.columnIndex(u"Acc_Name"_s);
    m_desc = m_rows.columnIndex(u"Desc_In_Sanad"_s);
    m_true = m_rows.columnIndex(u"true_code"_s);
    const int pcode = m_rows.columnIndex(u"P_Code"_s);
    const int n = m_rows.rowCount();
    m_nodes.clear();
    m_nodes.resize(n);
    m_roots.clear();
    m_byCode.clear();
    m_byCode.reserve(n);
    // The hash is filled completely before any parent is looked up, so a parent may come after its
    // child in the rows. If a code occurs twice, the later row wins the lookup, though both stay
    // in the tree.
    for (int i = 0; i < n; ++i) {
        m_nodes[i].row = i;
        m_byCode.insert(m_rows.rows[i][m_code].toString(), i);
    }
    // The rows come ordered by code, so siblings are appended in code order.
    for (int i = 0; i < n; ++i) {
        const QString p = pcode >= 0 ? m_rows.rows[i][pcode].toString() : QString();
        const auto it = p.isEmpty() ? m_byCode.cend() : m_byCode.constFind(p);
        // An account naming itself as parent becomes a root; as its own child it would never be
        // reached from the top. Codes 1, 11, 12 with parents empty, 1, 1 give one root, node 0,
        // with children 1 and 2.
        QVector<int>& siblings = it == m_byCode.cend() || *it == i ? m_roots : m_nodes[*it].children;
        m_nodes[i].parent = it == m_byCode.cend() || *it == i ? -1 : *it;
        // Taken before the append, so the first child gets 0. It must match the place in the
        // sibling list, because Qt addresses rows by it.
        m_nodes[i].rowInParent = int(siblings.size());
        siblings << i;
    }
    m_order.clear();
    m_order.reserve(n);
    m_position = QVector<int>(n, -1);
    QVector<int> stack;
    for (auto r = m_roots.crbegin(); r != m_roots.crend(); ++r)
        stack << *r;
    // Depth first with an explicit stack. Roots and children are pushed in reverse so that the
    // first is popped first: node 0 pushes 2, then 1, and the order becomes 0, 1, 2.
    while (!stack.isEmpty()) {
        const int node = stack.takeLast();
        m_position[node] = int(m_order.size());
        m_order << node;
        const QVector<int>& kids = m_nodes[node].children;
        for (auto k = kids.crbegin(); k != kids.crend(); ++k)
            stack << *k;
    }
    endResetModel();
}

QModelIndex AccountTreeModel::indexOfNode(int node, int column) const
{
    // A root's parent of -1 ends here as an invalid index, which is how Qt expects the top level
    // to be reported.
    if (node < 0 || node >= m_nodes.size())
        return {};
    return createIndex(m_nodes[node].rowInParent, column, quintptr(node));
}

QModelIndex AccountTreeModel::indexAtDisplay(int position) const
{
    return position >= 0 && position < m_order.size() ? indexOfNode(m_order[position]) : QModelIndex();
}

int AccountTreeModel::displayPosition(const QModelIndex& index) const
{
    return index.isValid() ? m_position[int(index.internalId())] : -1;
}

QString AccountTreeModel::text(int node, int column) const
{
    // Checks nothing: callers pass a node of this model and a column already known to exist.
    return m_rows.rows[m_nodes[node].row][column].toString();
}

QString AccountTreeModel::code(const QModelIndex& index) const
{
    return index.isValid() ? text(int(index.internalId()), m_code).trimmed() : QString();
}

QString AccountTreeModel::name(const QModelIndex& index) const
{
    return index.isValid() && m_name >= 0 ? text(int(index.internalId()), m_name).trimmed() : QString();
}

QString AccountTreeModel::description(const QModelIndex& index) const
{
    return index.isValid() && m_desc >= 0 ? text(int(index.internalId()), m_desc) : QString();
}

bool AccountTreeModel::postable(const QModelIndex& index) const
{
    // Only the exact text 1 makes an account postable; any other value, or a missing column, makes
    // it a heading.
    return index.isValid() && m_true >= 0 && text(int(index.internalId()), m_true) == QLatin1String("1");
}

QModelIndex AccountTreeModel::indexOfCode(const QString& code) const
{
    // Matches the code exactly as fetched, blanks included, whereas code() returns it trimmed.
    const auto it = m_byCode.constFind(code);
    return it == m_byCode.cend() ? QModelIndex() : indexOfNode(*it);
}

QModelIndex AccountTreeModel::firstCodeStartingWith(const QString& text) const
{
    // Empty text matches the first account, since every string starts with it.
    for (int node : m_order)
        if (this->text(node, m_code).startsWith(text))
            return indexOfNode(node);
    return {};
}

QModelIndex AccountTreeModel::firstNameStartingWith(const QString& text) const
{
    if (m_name < 0)
        return {};
    for (int node : m_order)
        if (this->text(node, m_name).startsWith(text, Qt::CaseInsensitive))
            return indexOfNode(node);
    return {};
}

QModelIndex AccountTreeModel::nextNameContaining(const QString& text, int after) const
{
    if (m_name < 0)
        return {};
    // Passing the position of the last hit continues the search behind it: after 4 it starts at 5.
    // It does not wrap round, so past the end the answer is invalid.
    for (int p = std::max(after + 1, 0); p < m_order.size(); ++p)
        if (this->text(m_order[p], m_name).contains(text, Qt::CaseInsensitive))
            return indexOfNode(m_order[p]);
    return {};
}

QModelIndex AccountTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const QVector<int>& siblings = parent.isValid() ? m_nodes[int(parent.internalId())].children : m_roots;
    // The limit of 1 goes with the two columns of columnCount; the two must change together.
    if (row < 0 || row >= siblings.size() || column < 0 || column > 1)
        return {};
    return indexOfNode(siblings[row], column);
}

QModelIndex AccountTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOfNode(m_nodes[int(child.internalId())].parent) : QModelIndex();
}

int AccountTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_roots.size());
    // Children hang under column 0 only, the usual Qt convention, so the name column reports none.
    return parent.column() == 0 ? int(m_nodes[int(parent.internalId())].children.size()) : 0;
}

int AccountTreeModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant AccountTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int node = int(index.internalId());
    // The cell shows the text as fetched, without the trimming that code() and name() do.
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? text(node, m_code) : (m_name >= 0 ? text(node, m_name) : QString());
    if (role == Qt::DecorationRole && index.column() == 0)
        return postable(index) ? m_postableIcon : m_headingIcon;
    return {};
}

QVariant AccountTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? u"کد حساب"_s : u"نام حساب"_s;
}

} // namespace accounts
