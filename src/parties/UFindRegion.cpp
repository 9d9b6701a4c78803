/*
 * Loads the rows of Guy_Region into m_rows, builds the tree from them and then flattens the tree
 * into m_order, top to bottom. The searches and the chosen… readers work on positions in m_order,
 * and each tree item carries its row number in m_rows for the columns the tree does not show.
 * Typing in a box moves the current item, F6 walks through further matches, and the current item
 * is the answer once the dialog ends with 1. m_newSearch, shared by the name box and F6, decides
 * whether the walk starts at the top or after the current region.
 */
#include "UFindRegion.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/parties/RegionProcedures.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{
// Holds an item's row number in m_rows, which differs from its place in the tree. With ids 1, 2
// and 5, where 2 belongs under 5, the rows run 1, 2, 5 but m_order runs 1, 5, 2, so position 1 is
// row 2.
constexpr int kRegionRowRole = Qt::UserRole + 1;
} // namespace

TFFindRegion::TFFindRegion(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FFindRegion"_s);
    setWindowTitle(u"انتخاب مسير"_s);
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    EdCode = new QLineEdit(this);
    EdName = new QLineEdit(this);
    search->addWidget(new QLabel(u"جستجو در کد :"_s, this));
    search->addWidget(EdCode);
    search->addWidget(new QLabel(u"جستجو در نام :"_s, this));
    search->addWidget(EdName);
    auto* next = new QPushButton(u"F6"_s, this);
    next->setToolTip(u"فيلتر گذاري = F6"_s);
    search->addWidget(next);
    layout->addLayout(search);
    Tree = new QTreeWidget(this);
    Tree->setColumnCount(2);
    Tree->setHeaderLabels({u"کد مسير"_s, u"نام مسير"_s});
    Tree->header()->setStretchLastSection(true);
    layout->addWidget(Tree);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تأييد       Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"انصراف     Esc"_s, this);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    connect(EdCode, &QLineEdit::textEdited, this, &TFFindRegion::codeSearchChanged);
    connect(EdName, &QLineEdit::textChanged, this, &TFFindRegion::nameSearchChanged);
    connect(next, &QPushButton::clicked, this, &TFFindRegion::findNext);
    connect(BtnOk, &QPushButton::clicked, this, &TFFindRegion::confirmClick);
    // Cancel ends with 2 and Esc with QDialog's own 0; openers must test for 1, not for nonzero.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, &TFFindRegion::confirmClick);
    auto* save = new QShortcut(QKeySequence(u"Ctrl+S"_s), this);
    connect(save, &QShortcut::activated, this, &TFFindRegion::confirmClick);
    for (QWidget* w : std::initializer_list<QWidget*>{EdCode, EdName, Tree})
        w->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
    readRegions();
}

void TFFindRegion::readRegions()
{
    TMSQuery q(ActiveYearConnection());
    m_rows = gridkit::openPickerStatement(q,
                                          uR"sql(
        SELECT R.GR_Name, R.GR_Id, R.PGR_Id, COALESCE(F.FullName, R.GR_Name) AS FullName
        FROM Guy_Region R LEFT JOIN ()sql"_s + server::parties::regionFullNamesStatement() +
                                              uR"sql() F ON F.GR_Id = R.GR_Id
        ORDER BY R.GR_Id)sql"_s,
                                          {});
    // Clearing the tree deletes its items, so the raw pointers in m_order have to go with them.
    Tree->clear();
    m_order.clear();
    // All items are made before any is attached, because rows come by GR_Id and a parent may have
    // the higher number: region 3 under region 7 is read first.
    QHash<qint64, QTreeWidgetItem*> byId;
    const int idCol = m_rows.columnIndex(u"GR_Id"_s), parentCol = m_rows.columnIndex(u"PGR_Id"_s),
              fullCol = m_rows.columnIndex(u"FullName"_s);
    for (int r = 0; r < int(m_rows.rows.size()); ++r) {
        auto* item = new QTreeWidgetItem(
            {m_rows.rows[r].value(idCol).toString(), m_rows.rows[r].value(fullCol).toString()});
        item->setData(0, kRegionRowRole, r);
        byId.insert(m_rows.rows[r].value(idCol).toLongLong(), item);
    }
    // A region hangs under its parent; one whose parent is missing is a root.
    for (int r = 0; r < int(m_rows.rows.size()); ++r) {
        QTreeWidgetItem* item = byId.value(m_rows.rows[r].value(idCol).toLongLong());
        QTreeWidgetItem* parentItem = byId.value(m_rows.rows[r].value(parentCol).toLongLong());
        // A region that names itself as its parent becomes a root too. An empty PGR_Id converts to
        // 0, which finds no parent unless a region 0 exists.
        if (parentItem && parentItem != item)
            parentItem->addChild(item);
        else
            Tree->addTopLevelItem(item);
    }
    Tree->expandAll();
    // The iterator visits a parent before its children, which gives m_order the order seen on
    // screen.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        m_order << *it;
    if (!m_order.isEmpty())
        Tree->setCurrentItem(m_order.first());
    m_newSearch = true;
}

// Gives -1 when nothing is current, as in an empty tree; the chosen… readers turn that into 0 or
// an empty string.
int TFFindRegion::currentPosition() const
{
    return int(m_order.indexOf(Tree->currentItem()));
}

void TFFindRegion::setCurrent(int position)
{
    Tree->setCurrentItem(m_order[position]);
}

qint64 TFFindRegion::chosenId() const
{
    const int p = currentPosition();
    return p < 0 ? 0 : m_rows.value(m_order[p]->data(0, kRegionRowRole).toInt(), u"GR_Id"_s).toLongLong();
}

// Taken from m_rows because the tree's second column shows FullName, not GR_Name.
QString TFFindRegion::chosenName() const
{
    const int p = currentPosition();
    return p < 0
               ? QString()
               : m_rows.value(m_order[p]->data(0, kRegionRowRole).toInt(), u"GR_Name"_s).toString().trimmed();
}

QString TFFindRegion::chosenFullName() const
{
    const int p = currentPosition();
    return p < 0 ? QString() : m_order[p]->text(1);
}

// Makes the region current when found; otherwise returns false and leaves the current one as it
// was.
bool TFFindRegion::locateRegion(qint64 id)
{
    for (int p = 0; p < m_order.size(); ++p)
        if (m_order[p]->text(0).toLongLong() == id) {
            setCurrent(p);
            return true;
        }
    return false;
}

// Matches the digits anywhere in the code and takes the first hit from the top: "2" stops at 12 if
// 12 stands above 2. Blank or unmatched text leaves the current region alone.
void TFFindRegion::codeSearchChanged(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    for (int p = 0; p < m_order.size(); ++p)
        if (m_order[p]->text(0).contains(t)) {
            setCurrent(p);
            return;
        }
}

// Matches the start of GR_Name, not the full name on screen. Any change, even to blank, makes the
// next F6 start from the top, so F6 may land above the region found here: for "am", typing goes to
// "Amol" but F6 to an earlier "Tamar".
void TFFindRegion::nameSearchChanged(const QString& text)
{
    m_newSearch = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    for (int p = 0; p < m_order.size(); ++p)
        if (m_rows.value(m_order[p]->data(0, kRegionRowRole).toInt(), u"GR_Name"_s)
                .toString()
                .startsWith(t, Qt::CaseInsensitive)) {
            setCurrent(p);
            return;
        }
}

void TFFindRegion::findNext()
{
    if (m_order.isEmpty()) {
        ShowInfoMessage(u"هيچ موردي براي جستجو وجود ندارد"_s);
        return;
    }
    const QString t = EdName->text().trimmed();
    // Kept before the flag is set again below, since the message after a miss depends on it: no
    // match at all, or no further one. With matches at 2 and 5, F6 gives 2, 5, the "no further"
    // message, then 2 again. An empty name box matches each region, so F6 then steps through them
    // one by one.
    const bool fresh = m_newSearch;
    const int from = fresh ? 0 : currentPosition() + 1;
    for (int p = std::max(0, from); p < m_order.size(); ++p)
        if (m_rows.value(m_order[p]->data(0, kRegionRowRole).toInt(), u"GR_Name"_s)
                .toString()
                .contains(t, Qt::CaseInsensitive)) {
            setCurrent(p);
            m_newSearch = false;
            Tree->setFocus();
            return;
        }
    // The next F6 after a miss starts again from the first region.
    m_newSearch = true;
    ShowInfoMessage(fresh ? u"آيتم مورد نظر يافت نشد"_s : u"آيتم مورد نظر ديگر يافت نشد"_s);
    EdName->selectAll();
}

void TFFindRegion::confirmClick()
{
    if (currentPosition() >= 0)
        done(1);
}

void TFFindRegion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    EdCode->setFocus();
}

bool TFFindRegion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (key == Qt::Key_F6) {
            findNext();
            return true;
        }
        // Enter in a search box only moves to the tree, and a second Enter there confirms. Taking
        // the key here also keeps it from QDialog, which would click its default button.
        if (enter && (watched == EdCode || watched == EdName)) {
            Tree->setFocus();
            return true;
        }
        if (enter && watched == Tree) {
            confirmClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerRegionPicker()
{
    RegisterFormClass(u"TFFindRegion"_s, [](QWidget* owner) { return new TFFindRegion(owner); });
    RegisterFormOperation(u"FindRegion"_s, [](const QVariantList&) -> QVariant {
        TFFindRegion picker;
        // An id of 0 counts as no choice even after 1. The picker is a local object, so its values
        // are copied into the map before it goes; the four keys are present either way.
        const bool chosen = ModalRunner::exec(picker) == 1 && picker.chosenId() != 0;
        return QVariantMap{{u"chosen"_s, chosen},
                           {u"GR_Id"_s, chosen ? picker.chosenId() : 0},
                           {u"GR_Name"_s, chosen ? picker.chosenName() : QString()},
                           {u"FullName"_s, chosen ? picker.chosenFullName() : QString()}};
    });
}

} // namespace parties
