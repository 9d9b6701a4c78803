/*
 * Fills a floating account list from Accounting_Code, narrows it in memory as the user types, and
 * reports the result through signals. open() and openEveryLevel() share one row model and one
 * table, so each resets the boxes, the filter, the extra columns and the background that the other
 * may have left behind. Typing filters rows already loaded and runs no query. select() emits the
 * current row and leaves the panel showing, whereas back() hides it before it emits.
 */
#include "AccountPanel.h"

#include "core/data/TMSConnection.h"
#include "core/ui/PickerRows.h"
#include "server/accounts/AccountVisibility.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// Levels 1 to 3 have a colour each; level 4 and any other number share the last one.
// openEveryLevel() does not come here, as it sets a neutral colour itself.
QColor accountPanelColour(int level)
{
    switch (level) {
    case 1:
        return {214, 234, 248};
    case 2:
        return {213, 245, 227};
    case 3:
        return {252, 243, 207};
    default:
        return {250, 219, 216};
    }
}

// The panel starts hidden and empty; rows arrive with the first open. The connection is kept as a
// plain pointer and used at each open, so it must outlive the panel's use.
AccountPanel::AccountPanel(TMSConnection* connection, const QString& userCode, QWidget* parent)
    : QFrame(parent), m_connection(connection), m_userCode(userCode)
{
    setObjectName(u"P_code"_s);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    resize(460, 380);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(u"انتخاب حساب"_s, this);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    SEdit2 = new QLineEdit(this);
    SEdit2->setPlaceholderText(u"نام حساب"_s);
    SEdit3 = new QLineEdit(this);
    SEdit3->setPlaceholderText(u"کد حساب"_s);
    SEdit3->setLayoutDirection(Qt::LeftToRight);
    layout->addWidget(SEdit2);
    layout->addWidget(SEdit3);
    // The column order matters: the resize modes and the hiding of columns 2 and 3 go by these
    // positions.
    m_rows = new gridkit::PickerRows({{u"نام حساب"_s, u"Acc_Name"_s},
                                      {u"کد حساب"_s, u"Acc_Code"_s},
                                      {u"حساب والد"_s, u"P_Name"_s},
                                      {u"سطح"_s, u"Lvl"_s}},
                                     this);
    List = new QTableView(this);
    List->setModel(m_rows);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->verticalHeader()->hide();
    List->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    List->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(List, 1);
    // The parent and level columns belong to the every-level list.
    List->setColumnHidden(2, true);
    List->setColumnHidden(3, true);

    // The current row is set again after each change, because the filter may have removed the old
    // one. If no row is left, select() answers level 0.
    connect(SEdit2, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_rows->setPatternFilter(u"Acc_Name"_s, t);
        List->setCurrentIndex(m_rows->index(0, 0));
    });
    connect(SEdit3, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_rows->setPatternFilter(u"Acc_Code"_s, t);
        List->setCurrentIndex(m_rows->index(0, 0));
    });
    connect(List, &QTableView::doubleClicked, this, [this] { select(); });
    // The filter sees the keys before the boxes and the list do, which lets Enter, Down, Delete
    // and Esc take the panel's meanings.
    for (QWidget* w :
         {static_cast<QWidget*>(SEdit2), static_cast<QWidget*>(SEdit3), static_cast<QWidget*>(List)})
        w->installEventFilter(this);
    hide();
}

// Level 1 ignores a parent code. At level 3 with parent 11, only accounts whose P_Code is 11 are
// listed. The panel stays hidden while rows, columns and colour change, and appears once at the
// end.
void AccountPanel::open(int level, const QString& parentCode, const QString& currentCode,
                        const QString& order)
{
    hide();
    m_level = level;
    QString sql = uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level FROM Accounting_Code A
        WHERE A.Acc_Level = :Level AND )sql"_s +
                  server::accounts::visibleAccountCondition(u"A.Acc_Code"_s);
    engine::Params params{{u"Level"_s, level}};
    // Without a parent code a level's list is every account of it (a book that starts at the generals).
    if (level > 1 && !parentCode.isEmpty()) {
        sql += u" AND A.P_Code = :Parent"_s;
        params.insert(u"Parent"_s, parentCode);
    }
    sql += u" ORDER BY "_s + order;
    m_rows->setRows(m_connection->engineConnection().query(
        sql, server::accounts::visibilityParams(m_userCode, std::move(params))));
    {
        // Without the blockers each clear() would run the textChanged handler, filtering and
        // moving the current row. They end with this block, so later typing is heard again.
        const QSignalBlocker a(SEdit2), b(SEdit3);
        SEdit2->clear();
        SEdit3->clear();
    }
    // Needed because the blocked clears above never reached the filter.
    m_rows->clearFilter();
    List->setColumnHidden(2, true);
    List->setColumnHidden(3, true);
    // An empty code, or one the list does not hold, gives a negative row, and the first row is
    // taken instead.
    const int at = currentCode.isEmpty() ? -1 : m_rows->findRow(u"Acc_Code"_s, currentCode);
    List->setCurrentIndex(m_rows->index(at < 0 ? 0 : at, 0));
    QPalette p = palette();
    p.setColor(QPalette::Window, accountPanelColour(level));
    setPalette(p);
    show();
    raise();
    SEdit2->setFocus();
}

QString AccountPanel::levelName(int level)
{
    switch (level) {
    case 1:
        return u"گروه"_s;
    case 2:
        return u"کــل"_s;
    case 3:
        return u"معين"_s;
    case 4:
        return u"تفصيل"_s;
    default:
        return {};
    }
}

// Level 0 stands for no single level here; the level of a choice comes from its row.
void AccountPanel::openEveryLevel()
{
    hide();
    m_level = 0;
    // The left join keeps accounts without a parent, whose P_Name becomes empty text. Lvl is
    // turned into a name by the query: a row of level 2 gets :L2, which is levelName(2).
    const QString sql = uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level,
               LTRIM(RTRIM(COALESCE(P.Acc_Name, ''))) AS P_Name,
               CASE A.Acc_Level WHEN 1 THEN :L1 WHEN 2 THEN :L2 WHEN 3 THEN :L3 WHEN 4 THEN :L4 ELSE '' END AS Lvl
        FROM Accounting_Code A LEFT OUTER JOIN Accounting_Code P ON P.Acc_Code = A.P_Code
        WHERE )sql"_s + server::accounts::visibleAccountCondition(u"A.Acc_Code"_s) +
                        uR"sql( ORDER BY A.Acc_Code)sql"_s;
    engine::Params params;
    for (int l = 1; l <= 4; ++l)
        params.insert(u"L"_s + QString::number(l), levelName(l));
    m_rows->setRows(m_connection->engineConnection().query(
        sql, server::accounts::visibilityParams(m_userCode, std::move(params))));
    {
        const QSignalBlocker a(SEdit2), b(SEdit3);
        SEdit2->clear();
        SEdit3->clear();
    }
    m_rows->clearFilter();
    List->setColumnHidden(2, false);
    List->setColumnHidden(3, false);
    List->setCurrentIndex(m_rows->index(0, 0));
    QPalette p = palette();
    // One colour whatever the level: the list holds every level.
    p.setColor(QPalette::Window, QColor(0xB7, 0xB7, 0xB7));
    setPalette(p);
    show();
    raise();
    SEdit2->setFocus();
}

// Without a current row the first one is chosen. The level is read from the row and not from
// m_level, since the list may hold every level.
void AccountPanel::select()
{
    const int row = List->currentIndex().isValid() ? List->currentIndex().row() : 0;
    if (m_rows->rowCount() == 0) {
        emit accountChosen({}, {}, 0);
        return;
    }
    emit accountChosen(m_rows->value(row, u"Acc_Code"_s).toString(),
                       m_rows->value(row, u"Acc_Name"_s).toString(),
                       m_rows->value(row, u"Acc_Level"_s).toInt());
}

// Hidden before the signal, so receivers find the panel already closed.
void AccountPanel::back()
{
    hide();
    emit closedWithoutChoice();
}

// Returning true keeps a key from the watched widget. Enter in a box only moves to the list, so a
// second Enter makes the choice.
bool AccountPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == List) {
        if (enter) {
            select();
            return true;
        }
        if (key == Qt::Key_Escape) {
            back();
            return true;
        }
        // Other keys, such as the arrows, go on to the list itself.
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    // Delete empties the whole box, not one character, and the textChanged handler then updates
    // the list.
    if (key == Qt::Key_Delete) {
        box->clear();
        return true;
    }
    if (enter) {
        List->setFocus();
        return true;
    }
    // Down walks from the name box to the code box and from there to the list.
    if (key == Qt::Key_Down) {
        (box == SEdit2 ? static_cast<QWidget*>(SEdit3) : static_cast<QWidget*>(List))->setFocus();
        return true;
    }
    if (key == Qt::Key_Escape) {
        back();
        return true;
    }
    return false;
}

} // namespace finreports
