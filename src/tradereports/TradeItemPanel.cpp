/*
 * Lets the user pick one item from a list laid over a report form. open() reads the whole list
 * once into memory; typing in the name or code box then only filters that copy into the grid,
 * without another query. A choice or a cancel both end in closePanel(), which announces the
 * closing, and a choice is announced after that. The owner can therefore restore its form on the
 * first signal and use the chosen item on the second.
 */
#include "TradeItemPanel.h"

#include "core/data/ItemListFilter.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ReportRows.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

QString NoGoodsText()
{
    return u"هيچ کالايي تعريف نشده است. لطفا ابتدا براي سيستم کالا ايجاد نمائيد"_s;
}

TradeItemPanel::TradeItemPanel(TMSConnection* connection, const QString& userCode, QWidget* parent)
    : QFrame(parent), m_connection(connection), m_userCode(userCode)
{
    setObjectName(u"Pkala"_s);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // The panel lies over other widgets of the form, and a plain child frame paints no background
    // of its own, so they would show through.
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    EdName = new QLineEdit(this);
    EdName->setLayoutDirection(Qt::RightToLeft);
    EdCode = new QLineEdit(this);
    EdCode->setLayoutDirection(Qt::LeftToRight);
    grid->addWidget(new QLabel(u"نام کالا :"_s, this), 0, 0);
    grid->addWidget(EdName, 0, 1);
    grid->addWidget(new QLabel(u"کد کالا :"_s, this), 1, 0);
    grid->addWidget(EdCode, 1, 1);
    using K = gridkit::ReportRows::Kind;
    // Only the name and the user code are columns. choose() reads K_Code as well, which comes from
    // the result rows and is not shown.
    m_rows = new gridkit::ReportRows(
        {{u"K_Name1"_s, u"نام کالا"_s, K::Text}, {u"K_UserCode"_s, u"کد کالا"_s, K::Code}}, this);
    DBGrid = new QTableView(this);
    DBGrid->setModel(m_rows);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->hide();
    DBGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->addWidget(DBGrid, 2, 0, 1, 2);
    BtnSelect = new QPushButton(u"انتخاب"_s, this);
    BtnBack = new QPushButton(u"بازگشت"_s, this);
    grid->addWidget(BtnSelect, 3, 0);
    grid->addWidget(BtnBack, 3, 1);
    resize(520, 360);
    // An explicit hide() keeps the panel closed when its parent is shown; otherwise it would
    // appear along with the form.
    hide();

    connect(EdName, &QLineEdit::textChanged, this, [this] { refilter(); });
    connect(EdCode, &QLineEdit::textChanged, this, [this] { refilter(); });
    connect(EdName, &QLineEdit::returnPressed, DBGrid, [this] { DBGrid->setFocus(); });
    connect(EdCode, &QLineEdit::returnPressed, DBGrid, [this] { DBGrid->setFocus(); });
    connect(DBGrid, &QTableView::doubleClicked, this, [this] { choose(); });
    connect(BtnSelect, &QPushButton::clicked, this, [this] { choose(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { closePanel(); });
    for (QWidget* w :
         {static_cast<QWidget*>(EdName), static_cast<QWidget*>(EdCode), static_cast<QWidget*>(DBGrid)})
        w->installEventFilter(this);
}

void TradeItemPanel::open(TradeGoodsList list, const QString& warehouse)
{
    // Indexed by the value of TradeGoodsList, so the letters have to keep the order of the enum:
    // WarehouseGoods is 1 and gives "W". A new kind needs a letter at the same position.
    static const char* const lists[] = {"A", "W", "E"};
    engine::Params p{{u"User"_s, m_userCode},
                     {u"List"_s, QLatin1String(lists[int(list)])},
                     {u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s},
                     {u"NameKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s}};
    if (list == TradeGoodsList::WarehouseGoods)
        p.insert(u"A_Code"_s, warehouse);
    // Without a connection the list is simply empty, and a choice then ends in the no-goods
    // message.
    m_all = m_connection ? m_connection->engineConnection().selectFunction(u"TradeReportGoods"_s, p)
                         : engine::ResultSet{};
    // Blocked so that emptying the boxes does not run refilter() for each of them; the one call
    // below fills the grid.
    const QSignalBlocker nameBlock(EdName), codeBlock(EdCode);
    EdName->clear();
    EdCode->clear();
    refilter();
    show();
    raise();
    EdName->setFocus();
}

// A row is shown when it passes both boxes. The name filter gives row numbers into m_all, and the
// code words are then tested on those rows alone. With no code typed each of them stays; with code
// words but no K_UserCode column none does.
void TradeItemPanel::refilter()
{
    engine::ResultSet shown;
    shown.columns = m_all.columns;
    const QVector<int> byName = wordFilterRows(m_all, u"K_Name1"_s, EdName->text());
    const QStringList codeWords = wordFilterWords(EdCode->text());
    const int code = m_all.columnIndex(u"K_UserCode"_s);
    for (const int r : byName)
        if (codeWords.isEmpty() ||
            (code >= 0 && wordFilterMatches(m_all.rows[r][code].toString(), codeWords)))
            shown.rows << m_all.rows[r];
    m_rows->setRows(std::move(shown));
    // The first match becomes current, so "انتخاب" works straight after typing, without a visit to
    // the grid.
    if (m_rows->rowCount() > 0)
        DBGrid->setCurrentIndex(m_rows->index(0, 0));
}

int TradeItemPanel::shownRows() const
{
    return m_rows->rowCount();
}

void TradeItemPanel::choose()
{
    const QModelIndex current = DBGrid->currentIndex();
    // A list emptied by the typed filter is treated like one that was read empty: same message,
    // same rule for staying open.
    if (m_rows->rowCount() == 0 || !current.isValid()) {
        ShowInfoMessage(m_noGoodsText.isEmpty() ? NoGoodsText() : m_noGoodsText);
        if (!m_staysOpenWhenEmpty)
            closePanel();
        return;
    }
    // Both values are copied before the panel closes, because a listener of closed() may already
    // change the rows. chosen() goes out last, when the owner has its form enabled again.
    const QString code = m_rows->value(current.row(), u"K_Code"_s).toString();
    const QString name = m_rows->value(current.row(), u"K_Name1"_s).toString();
    closePanel();
    emit chosen(code, name);
}

// The boxes are emptied without refiltering, so the grid keeps its rows until the next open()
// replaces them. closed() is emitted on each call, after a choice as well as after a cancel.
void TradeItemPanel::closePanel()
{
    hide();
    const QSignalBlocker nameBlock(EdName), codeBlock(EdCode);
    EdName->clear();
    EdCode->clear();
    emit closed();
}

// Down leads from the name box to the code box and on to the grid, where the key keeps its usual
// meaning. Returning true stops the watched widget from handling the key a second time.
bool TradeItemPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        closePanel();
        return true;
    }
    if (watched == EdName && key == Qt::Key_Down) {
        EdCode->setFocus();
        return true;
    }
    if (watched == EdCode && key == Qt::Key_Down) {
        DBGrid->setFocus();
        return true;
    }
    // Delete empties the whole box instead of one character; clear() signals textChanged, so the
    // list is filtered anew.
    if ((watched == EdName || watched == EdCode) && key == Qt::Key_Delete) {
        static_cast<QLineEdit*>(watched)->clear();
        return true;
    }
    if (watched == DBGrid && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        choose();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace tradereports
