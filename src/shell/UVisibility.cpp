/*
 * Runs the dialog in which a user's lists of visible codes are edited, one tab per master table,
 * with a second page for the defaults kept in row 1 of Options. The kinds are driven by kKinds,
 * indexed by the Kind enum, so the widget arrays, SQL and captions must keep one order. m_working
 * holds the codes of the selected user and tab: LoadWorkingList fills it from Users, the "+" and
 * "-" buttons change it in memory, refreshGrids redraws both grids from it, and WriteList saves
 * what the list grid then holds. m_selectedUser and m_selectedPage name the target of a write, so
 * both may change only after askAboutChanges has run.
 */
#include "UVisibility.h"

#include "base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "server/engine/Connection.h"
#include "server/engine/Engine.h"
#include "server/engine/EngineError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The master table of each kind: what "ALL" stands for and what is offered.
struct KindInfo {
    // Persian text in UTF-8, so it is read with fromUtf8; the SQL names below are plain ASCII and
    // go through QLatin1String.
    const char* caption;
    const char* column; // of Users
    const char* table;
    const char* code;
    const char* name;
    // Pasted as it stands after WHERE in masterRows, so it must be a complete condition without a
    // leading AND.
    const char* where;         // rows that count, or empty
    const char* defaultColumn; // of Options
    const char* defaultCaption;
    // Gives both grids of the kind a name search; without it the kind's E_SearchOffered and
    // E_SearchList stay null, which refreshGrids tests for.
    bool search;
    bool allBoxes;
};

// clang-format off
const KindInfo kKinds[TFUser_Access::KindCount] = {
    {"انتخاب انبار", "Vi_Anbar", "AnbarId", "A_Code", "A_Name", "A_Code < '900'", "VAnbarDef", " ایجاد دسترسی برای انبارها ", false, true},
    {"انتخاب اشخاص", "Vi_Guys", "Guys", "Guy_Code", "G_Name", "G_active = 1", "VGuysDef", " ایجاد دسترسی برای اشخاص ", true, true},
    {"انتخاب کالا ها", "Vi_Kala", "KalaId", "K_Code", "K_Name1", "Active = 1", "VKalaDef", "ایجاد دسترسی برای کالاها ", true, true},
    {"انتخاب کد حسابداری", "Vi_Acc", "Accounting_Code", "Acc_Code", "Acc_Name", "", "VAccDef", " ایجاد دسترسی برای کد های حسابداری ", true, true},
    {"انتخاب بانک ها", "Vi_Bank", "Bank", "B_Code", "B_Name", "", "VBankDef", " ایجاد دسترسی برای بانک ها", false, false},
    {"انتخاب صندوق ها", "Vi_sandogh", "Sandogh", "S_Code", "S_Name", "", "VSandoghDef", " ایجاد دسترسی برای صندوق ها", false, false},
    {"انتخاب درآمدها", "Vi_Daramad", "Daramad", "D_Code", "D_Name", "", "VDaramadDef", " ایجاد دسترسی برای درآمد ها", false, false},
    {"انتخاب هزینه ها", "Vi_Hazineh", "Hazineh", "H_Code", "H_Name", "", "VHazinehDef", " ایجاد دسترسی برای هزینه ها", false, false},
};
// clang-format on

const char kDefaultLetters[] = {'N', 'A', 'Q'};

// Column 0 is the tick, 1 the code and 2 the name. tickedCodes, BuildCodeList, FilterGrid and
// TickAll all rely on these positions.
QTableWidget* codeGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(0, 3, parent);
    grid->setHorizontalHeaderLabels({u"انتخاب"_s, u"کد"_s, u"نام"_s});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Replaces the grid's whole content. Ticks start cleared, so a refresh loses those set before it,
// and every cell gets an item because the readers dereference item() without a null test.
void fillGrid(QTableWidget* grid, const QVector<std::pair<QString, QString>>& rows)
{
    grid->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        auto* tick = new QTableWidgetItem;
        // A tick can be toggled by the user although the grid has no edit triggers; leaving out
        // the editable and selectable flags keeps the cell a plain box.
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        grid->setItem(r, 0, tick);
        grid->setItem(r, 1, new QTableWidgetItem(rows.at(r).first));
        grid->setItem(r, 2, new QTableWidgetItem(rows.at(r).second));
        // Hidden state belongs to the row position, not to its items, so a row hidden by an
        // earlier search would otherwise hide the new code placed there.
        grid->setRowHidden(r, false);
    }
}

// Collects codes in row order. Rows hidden by a search count too, as only the tick is looked at.
QStringList tickedCodes(QTableWidget* grid)
{
    QStringList codes;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->checkState() == Qt::Checked)
            codes << grid->item(r, 1)->text();
    return codes;
}

} // namespace

// The result is put straight into SQL text, so it has to come from the constant table. The kind is
// not range-checked: it must be 0 to KindCount - 1.
QString TFUser_Access::listColumn(int kind)
{
    return QLatin1String(kKinds[kind].column);
}

// Builds the widgets first, then loads the data, and connects the user and tab signals last. The
// connection is used throughout the dialog's life without a null test, so it must be valid and
// outlive the dialog; it is not owned here.
TFUser_Access::TFUser_Access(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    // Also the name under which WriteList and WriteDefaults log their errors.
    setObjectName(u"FUser_Access"_s);
    {
        const engine::Connection& db = m_year->engineConnection();
        const QStringList tables = db.engine().tableNames(db.database());
        for (int k = 0; k < KindCount; ++k)
            m_available[k] = tables.contains(QLatin1String(kKinds[k].table), Qt::CaseInsensitive);
    }
    setWindowTitle(u"دسترسی کاربران"_s);
    setLayoutDirection(Qt::RightToLeft);

    // The lists tab: the users beside the eight kinds.
    auto* listsPage = new QWidget(this);
    UsersGrid = new QTableWidget(0, 4, listsPage);
    UsersGrid->setHorizontalHeaderLabels({u"کد کاربر"_s, u"کد گروه"_s, u"نام کاربر"_s, u"شرح"_s});
    UsersGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UsersGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    UsersGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    KindTabs = new QTabWidget(listsPage);
    for (int k = 0; k < KindCount; ++k) {
        const KindInfo& info = kKinds[k];
        auto* page = new QWidget(KindTabs);
        auto* pageLayout = new QVBoxLayout(page);
        L_Unavailable[k] = new QLabel(u"این فهرست هنوز در این نسخه از برنامه در دسترس نیست."_s, page);
        pageLayout->addWidget(L_Unavailable[k]);
        auto* grids = new QHBoxLayout;
        OfferedGrid[k] = codeGrid(page);
        ListGrid[k] = codeGrid(page);
        // Builds one side of the page. It captures by reference and is called only within this
        // loop pass, while the connected lambdas inside copy the grid pointer, because they run
        // long after the pass has ended.
        const auto column = [&](QTableWidget* grid, QLineEdit*& searchBox, const QString& band) {
            auto* box = new QVBoxLayout;
            box->addWidget(new QLabel(band, page));
            if (info.allBoxes) {
                auto* all = new QCheckBox(u"همه"_s, page);
                connect(all, &QCheckBox::toggled, this, [grid](bool on) { TickAll(grid, on); });
                box->addWidget(all);
            }
            if (info.search) {
                searchBox = new QLineEdit(page);
                searchBox->setPlaceholderText(u"جستجوي نام :"_s);
                connect(searchBox, &QLineEdit::textChanged, this,
                        [this, grid](const QString& t) { FilterGrid(grid, t); });
                box->addWidget(searchBox);
            }
            box->addWidget(grid, 1);
            grids->addLayout(box, 1);
        };
        column(OfferedGrid[k], E_SearchOffered[k], u"ليست تعريف شده براي سيستم"_s);
        auto* moves = new QVBoxLayout;
        auto* plus = new QPushButton(u"+"_s, page);
        plus->setToolTip(u"ثبت کالا در انبار +"_s);
        auto* minus = new QPushButton(u"-"_s, page);
        minus->setToolTip(u"کسر کالا ار انبار -"_s);
        // The buttons of all pages share these two slots, which act on m_selectedPage; that is why
        // SelectKind must keep it equal to the tab shown.
        connect(plus, &QPushButton::clicked, this, &TFUser_Access::AddTicked);
        connect(minus, &QPushButton::clicked, this, &TFUser_Access::RemoveTicked);
        moves->addStretch();
        moves->addWidget(plus);
        moves->addWidget(minus);
        moves->addStretch();
        grids->addLayout(moves);
        column(ListGrid[k], E_SearchList[k], u"ليست هايي که برای کاربر قابل دسترسی هستند"_s);
        pageLayout->addLayout(grids, 1);
        if (k == Kala)
            buildGoodsFilter(page);
        KindTabs->addTab(page, QString::fromUtf8(info.caption));
    }
    auto* write = new QPushButton(u"اعمال تغییرات     Ctrl+S"_s, listsPage);
    connect(write, &QPushButton::clicked, this, [this] { WriteList(); });
    auto* listsLayout = new QHBoxLayout(listsPage);
    listsLayout->addWidget(UsersGrid, 1);
    auto* kindSide = new QVBoxLayout;
    kindSide->addWidget(KindTabs, 1);
    kindSide->addWidget(write);
    listsLayout->addLayout(kindSide, 2);

    // The defaults tab.
    auto* defaultsPage = new QWidget(this);
    auto* defaultsLayout = new QVBoxLayout(defaultsPage);
    CB_VisActive =
        new QCheckBox(u"ایجاد دسترسی برای کاربران فعال باشد. (در صورت غیر فعال بودن برای همه کاربران در "
                      "تمامی قسمت ها دسترسی فعال است.)"_s,
                      defaultsPage);
    defaultsLayout->addWidget(CB_VisActive);
    QVector<QGroupBox*> radioBoxes;
    // The kinds' boxes two to a row: one under another they made the dialog taller than the screen.
    auto* boxesGrid = new QGridLayout;
    defaultsLayout->addLayout(boxesGrid);
    for (int k = 0; k < KindCount; ++k) {
        auto* box = new QGroupBox(QString::fromUtf8(kKinds[k].defaultCaption), defaultsPage);
        auto* boxLayout = new QVBoxLayout(box);
        RG_Default[k] = new QButtonGroup(box);
        const char* items[3] = {"دسترسی فقط برای کاربر فعال (در حال کار با سیستم) ایجاد شود.",
                                "بصورت اتوماتیک دسترسی برای همه کاربران ایجاد شود.",
                                "برای ایجاد دسترسی برای همه کاربران سوال شود."};
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QString::fromUtf8(items[i]), box);
            // The ids 0, 1 and 2 are the indexes into kDefaultLetters, so the order of the items
            // above decides which letter is stored.
            RG_Default[k]->addButton(radio, i);
            boxLayout->addWidget(radio);
        }
        // Row k / 2, column k % 2: kind 5 lands in row 2, column 1.
        boxesGrid->addWidget(box, k / 2, k % 2);
        radioBoxes << box;
    }
    auto* writeDefaults = new QPushButton(u"اعمال تغییرات     Ctrl+S"_s, defaultsPage);
    connect(writeDefaults, &QPushButton::clicked, this, [this] { WriteDefaults(); });
    defaultsLayout->addWidget(writeDefaults);
    // The vector of boxes is captured by copy, since the local one is gone once the constructor
    // returns.
    connect(CB_VisActive, &QCheckBox::toggled, this, [this, radioBoxes, listsPage](bool on) {
        for (QGroupBox* box : radioBoxes)
            box->setEnabled(on);
        listsPage->setEnabled(on);
    });

    Tabs = new QTabWidget(this);
    Tabs->addTab(listsPage, u"ایجاد دسترسی"_s);
    Tabs->addTab(defaultsPage, u"آیتم های پیش فرض"_s);
    auto* close = new QPushButton(u"بازگشت Esc"_s, this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs, 1);
    layout->addWidget(close);
    resize(900, 600);

    // In a QDialog, Enter presses an auto-default button, so Enter in a search box could trigger a
    // write or a move. This must come after all buttons exist, those of the goods filter included.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    ReadDefaults();
    // toggled is emitted only when the state changes. If ReadDefaults leaves the box unchecked, as
    // it was created, the handler above has not run, so the enabled states are set here by hand.
    listsPage->setEnabled(CB_VisActive->isChecked());
    for (QGroupBox* box : radioBoxes)
        box->setEnabled(CB_VisActive->isChecked());
    refreshUsers();
    if (!m_userCodes.isEmpty()) {
        m_selectedUser = m_userCodes.front();
        UsersGrid->setCurrentCell(0, 0);
    }
    LoadWorkingList();
    // Connected only after the first user is selected and loaded, so the set-up does not run
    // through SelectUser. Moving between columns of the same row is ignored; otherwise it would
    // reload the list.
    connect(UsersGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            SelectUser(row);
    });
    connect(KindTabs, &QTabWidget::currentChanged, this, &TFUser_Access::SelectKind);
}

bool TFUser_Access::KindAvailable(int kind) const
{
    const engine::Connection& db = m_year->engineConnection();
    return db.engine()
        .tableNames(db.database())
        .contains(QLatin1String(kKinds[kind].table), Qt::CaseInsensitive);
}

QVector<TFUser_Access::MasterRow> TFUser_Access::masterRows(int kind, bool offered) const
{
    QVector<MasterRow> out;
    // With the table missing the query would fail, so callers get an empty result and their grids
    // end up empty.
    if (!KindAvailable(kind))
        return out;
    const KindInfo& k = kKinds[kind];
    QString where = QLatin1String(k.where);
    // The goods filter is kept as a chain of " AND ..." parts to be appended to the kind's own
    // condition. With a group chosen, the result is "Active = 1 AND substr(K_GI, 1, 2) = :FGroup".
    if (offered && kind == Kala && !m_goodsCondition.isEmpty())
        where =
            where.isEmpty() ? m_goodsCondition.mid(5) : where + m_goodsCondition; // the first " AND " goes
    // Names of the program's own table, never of user text; the chosen values are bound.
    const QString sql = uR"sql(SELECT %1, %2 FROM %3 %4 ORDER BY %1)sql"_s.arg(
        QLatin1String(k.code), QLatin1String(k.name), QLatin1String(k.table),
        where.isEmpty() ? QString() : u"WHERE "_s + where);
    // The values are passed only when the condition that names them is in the statement.
    const auto rows =
        m_year->engineConnection().query(sql, offered && kind == Kala ? m_goodsValues : QVariantMap());
    for (int r = 0; r < rows.rowCount(); ++r)
        out.append({rows.rows[r][0].toString().trimmed(), rows.rows[r][1].toString()});
    return out;
}

void TFUser_Access::refreshUsers()
{
    // Resizing the grid and restoring the current cell would emit currentCellChanged and re-enter
    // SelectUser, which may ask about changes and reload the list.
    const QSignalBlocker block(UsersGrid);
    const auto rows = m_year->engineConnection().query(uR"sql(
            SELECT User_code, Gw_Code, User_famil, User_Note FROM Users WHERE User_IsDelete = 0 AND
            User_code NOT IN (4999, 5000) ORDER BY User_code)sql"_s);
    m_userCodes.clear();
    UsersGrid->setRowCount(rows.rowCount());
    int current = -1;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // m_userCodes runs parallel to the grid rows; SelectUser turns a row number into a code
        // through it.
        m_userCodes << rows.rows[r][0].toString();
        for (int c = 0; c < 4; ++c)
            UsersGrid->setItem(r, c, new QTableWidgetItem(rows.rows[r][c].toString()));
        if (m_userCodes.back() == m_selectedUser)
            current = r;
    }
    if (current >= 0)
        UsersGrid->setCurrentCell(current, 0);
}

void TFUser_Access::LoadWorkingList()
{
    // Unwritten changes are dropped here, so callers that switch user or kind ask first.
    m_working.clear();
    const int kind = m_selectedPage;
    const bool available = KindAvailable(kind);
    L_Unavailable[kind]->setVisible(!available);
    if (available && !m_selectedUser.isEmpty()) {
        // The column name comes from kKinds and the user code is bound as an integer.
        const QString list =
            m_year->engineConnection()
                .scalar(uR"sql(SELECT %1 FROM Users WHERE User_code = :User)sql"_s.arg(listColumn(kind)),
                        {{u"User"_s, m_selectedUser.toInt()}})
                .toString()
                .trimmed();
        // "ALL" is expanded into the codes of the master rows at this moment, without the goods
        // filter. Once written back it is an explicit list, and codes created later are not part
        // of it.
        if (list == u"ALL") {
            for (const MasterRow& row : masterRows(kind))
                m_working << row.code;
        } else {
            // Empty parts and duplicates are dropped while the stored order is kept: "10, 20,,10"
            // gives 10 and 20.
            for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (!m_working.contains(item.trimmed()))
                    m_working << item.trimmed();
        }
    }
    refreshGrids();
}

// Splits the master rows between the two grids of the shown kind. Names come from the unfiltered
// rows, so a goods filter narrows what is offered but never removes a code from the user's list.
void TFUser_Access::refreshGrids()
{
    const int kind = m_selectedPage;
    const QVector<MasterRow> master = masterRows(kind);
    QHash<QString, QString> names;
    for (const MasterRow& row : master)
        names.insert(row.code, row.name);
    const QSet<QString> listed(m_working.cbegin(), m_working.cend());
    QVector<std::pair<QString, QString>> offered, onList;
    for (const MasterRow& row : kind == Kala && !m_goodsCondition.isEmpty() ? masterRows(kind, true) : master)
        if (!listed.contains(row.code))
            offered.append({row.code, row.name});
    // In the order of the working list; codes no longer in the master table are not shown.
    for (const QString& code : m_working)
        if (names.contains(code))
            onList.append({code, names.value(code)});
    fillGrid(OfferedGrid[kind], offered);
    fillGrid(ListGrid[kind], onList);
    // The grids were just refilled with all rows visible, so text still standing in a search box
    // has to be applied again.
    if (E_SearchOffered[kind])
        FilterGrid(OfferedGrid[kind], E_SearchOffered[kind]->text());
    if (E_SearchList[kind])
        FilterGrid(ListGrid[kind], E_SearchList[kind]->text());
}

// Reads the grid and not m_working, so it is right only after refreshGrids has run for this kind.
// A working list of 10, 99, 20 where 99 has left the master table gives "10,20"; an empty grid
// gives an empty string.
QString TFUser_Access::BuildCodeList(int kind) const
{
    // Every row of the list grid, whatever a search hides.
    QStringList codes;
    QTableWidget* grid = ListGrid[kind];
    for (int r = 0; r < grid->rowCount(); ++r)
        codes << grid->item(r, 1)->text();
    return codes.join(QLatin1Char(','));
}

// Moves the codes in memory only; nothing reaches Users before WriteList. New codes go to the end
// of the working list, and the grid shows them in that order.
void TFUser_Access::AddTicked()
{
    for (const QString& code : tickedCodes(OfferedGrid[m_selectedPage]))
        if (!m_working.contains(code))
            m_working << code;
    refreshGrids();
    // Makes askAboutChanges put its question before the user or tab changes.
    m_updateChange = true;
}

void TFUser_Access::RemoveTicked()
{
    for (const QString& code : tickedCodes(ListGrid[m_selectedPage]))
        m_working.removeAll(code);
    refreshGrids();
    m_updateChange = true;
}

bool TFUser_Access::WriteList()
{
    if (m_selectedUser.isEmpty())
        return false;
    // Writing a kind whose codes cannot be read would empty the user's list.
    if (!KindAvailable(m_selectedPage)) {
        ShowInfoMessage(u"این فهرست هنوز در این نسخه از برنامه در دسترس نیست."_s);
        return false;
    }
    try {
        m_year->engineConnection().exec(
            uR"sql(UPDATE Users SET %1 = :List WHERE User_code = :User)sql"_s.arg(listColumn(m_selectedPage)),
            {{u"List"_s, BuildCodeList(m_selectedPage)}, {u"User"_s, m_selectedUser.toInt()}});
    } catch (const engine::EngineError& e) {
        // m_updateChange is left set on failure, so the edits still count as unwritten.
        LogFormError(objectName(), e);
        ShowInfoMessage(DbInsertErrorText());
        return false;
    }
    m_updateChange = false;
    // Reads the users again and puts the current row back on m_selectedUser; the working list is
    // not touched.
    refreshUsers();
    ShowInfoMessage(u"ثبت بدرستی انجام شد"_s);
    return true;
}

void TFUser_Access::askAboutChanges()
{
    if (!m_updateChange)
        return;
    if (AskMessage(u"تغییرات وارد شده، اعمال نشده است.آیا مایل به ذخیره هستید؟"_s, MsgConfirmation,
                   MbYesNo) == MrYes)
        WriteList();
    else
        m_updateChange = false;
}

void TFUser_Access::SelectUser(int row)
{
    if (row < 0 || row >= m_userCodes.size())
        return;
    // Copied before the question, because answering Yes runs WriteList, whose refreshUsers clears
    // and refills m_userCodes.
    const QString code = m_userCodes.at(row);
    askAboutChanges();
    m_selectedUser = code;
    LoadWorkingList();
}

void TFUser_Access::SelectKind(int kind)
{
    if (kind < 0 || kind >= KindCount)
        return;
    // Must come before m_selectedPage changes: WriteList takes its column and its grid from that
    // member and would otherwise write the old edits to the new kind.
    askAboutChanges();
    m_selectedPage = kind;
    if (kind == Anbar) {
        m_goodsCondition.clear();
        m_goodsValues.clear();
    }
    // Unchecking a box that was on also clears the ticks of its grid, through the toggled
    // connection.
    for (QCheckBox* all : KindTabs->findChildren<QCheckBox*>())
        all->setChecked(false);
    // True when the call comes from code and not from the tab bar. The blocker stops
    // currentChanged from calling this method a second time.
    if (KindTabs->currentIndex() != kind) {
        const QSignalBlocker block(KindTabs);
        KindTabs->setCurrentIndex(kind);
    }
    LoadWorkingList();
}

// Needs the page to have its QVBoxLayout already, as the cast below is unchecked. The button and
// the filter box are inserted at positions 0 and 1, above the grids added earlier.
void TFUser_Access::buildGoodsFilter(QWidget* page)
{
    P_GoodsFilter = new QGroupBox(u"انتخاب گروه و بخش"_s, page);
    CB_GoodsGroup = new QComboBox(P_GoodsFilter);
    CB_GoodsSection = new QComboBox(P_GoodsFilter);
    CB_Maker = new QComboBox(P_GoodsFilter);
    // Shows the name and keeps the trimmed code as item data, which ApplyGoodsFilter binds. If the
    // table is missing, the combo box stays empty.
    const auto fill = [this](QComboBox* box, const QString& table, const QString& sql) {
        const engine::Connection& db = m_year->engineConnection();
        if (db.engine().tableNames(db.database()).contains(table, Qt::CaseInsensitive)) {
            const auto rows = m_year->engineConnection().query(sql);
            for (int r = 0; r < rows.rowCount(); ++r)
                box->addItem(rows.rows[r][1].toString(), rows.rows[r][0].toString().trimmed());
        }
        // A combo box selects its first item when it is filled; -1 means nothing chosen, and
        // ApplyGoodsFilter then adds no condition.
        box->setCurrentIndex(-1);
    };
    fill(CB_GoodsGroup, u"GI_Kala"_s,
         uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s);
    fill(CB_GoodsSection, u"GI_Kala"_s,
         uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 ORDER BY GI_Code)sql"_s);
    fill(CB_Maker, u"Sazandeh"_s, uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY M_Code)sql"_s);
    CB_GoodsSection->setEnabled(false);
    // Losing the group also drops the section, so a section never stays chosen without a group.
    connect(CB_GoodsGroup, &QComboBox::currentIndexChanged, this, [this](int index) {
        CB_GoodsSection->setEnabled(index >= 0);
        if (index < 0)
            CB_GoodsSection->setCurrentIndex(-1);
    });
    auto* apply = new QPushButton(u"اعمال"_s, P_GoodsFilter);
    apply->setToolTip(u"فيلتر گذاري = F6"_s);
    auto* clear = new QPushButton(u"حذف"_s, P_GoodsFilter);
    clear->setToolTip(u"حذف فيلتر = Delete"_s);
    auto* back = new QPushButton(u"بازگشت"_s, P_GoodsFilter);
    connect(apply, &QPushButton::clicked, this, &TFUser_Access::ApplyGoodsFilter);
    connect(clear, &QPushButton::clicked, this, &TFUser_Access::ClearGoodsFilter);
    // Only hides the box; a filter already applied stays in force.
    connect(back, &QPushButton::clicked, P_GoodsFilter, &QWidget::hide);
    auto* layout = new QHBoxLayout(P_GoodsFilter);
    layout->addWidget(CB_GoodsGroup);
    layout->addWidget(CB_GoodsSection);
    layout->addWidget(CB_Maker);
    layout->addWidget(apply);
    layout->addWidget(clear);
    layout->addWidget(back);
    P_GoodsFilter->hide();
    auto* show = new QPushButton(u"فيلتر"_s, page);
    show->setToolTip(u"فيلتر گذاري = F6"_s);
    connect(show, &QPushButton::clicked, P_GoodsFilter, &QWidget::show);
    auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
    pageLayout->insertWidget(0, show, 0, Qt::AlignLeft);
    pageLayout->insertWidget(1, P_GoodsFilter);
}

// Rebuilds the condition and its values together from the combo boxes, so each marker in the text
// has its value. Group "01" with section "0102" gives two AND parts, with FGroup and FSection
// bound.
void TFUser_Access::ApplyGoodsFilter()
{
    m_goodsCondition.clear();
    m_goodsValues.clear();
    // A goods item's group is the first two characters of its section code.
    if (CB_GoodsGroup->currentIndex() >= 0) {
        m_goodsCondition += u" AND substr(K_GI, 1, 2) = :FGroup"_s;
        m_goodsValues.insert(u"FGroup"_s, CB_GoodsGroup->currentData());
    }
    if (CB_GoodsSection->isEnabled() && CB_GoodsSection->currentIndex() >= 0) {
        m_goodsCondition += u" AND K_GI = :FSection"_s;
        m_goodsValues.insert(u"FSection"_s, CB_GoodsSection->currentData());
    }
    if (CB_Maker->currentIndex() >= 0) {
        m_goodsCondition += u" AND M_Code = :FMaker"_s;
        m_goodsValues.insert(u"FMaker"_s, CB_Maker->currentData());
    }
    // On another tab the filter is only stored; masterRows uses it for goods alone.
    if (m_selectedPage == Kala)
        refreshGrids();
}

// With nothing selected, ApplyGoodsFilter builds an empty condition and the offered goods are
// shown in full again.
void TFUser_Access::ClearGoodsFilter()
{
    CB_GoodsGroup->setCurrentIndex(-1);
    CB_GoodsSection->setCurrentIndex(-1);
    CB_Maker->setCurrentIndex(-1);
    ApplyGoodsFilter();
}

void TFUser_Access::FilterGrid(QTableWidget* grid, const QString& text)
{
    const QString wanted = text.trimmed();
    // Rows are hidden, not removed, so they keep their ticks and BuildCodeList still finds them.
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHidden(r, !wanted.isEmpty() &&
                                  !grid->item(r, 2)->text().contains(wanted, Qt::CaseInsensitive));
}

void TFUser_Access::TickAll(QTableWidget* grid, bool ticked)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->item(r, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFUser_Access::ReadDefaults()
{
    QString columns = u"VisUserIsActive"_s;
    // Columns follow the order of kKinds after the switch in column 0, which is why kind k is read
    // from column k + 1 below.
    for (const KindInfo& k : kKinds)
        columns += u", "_s + QLatin1String(k.defaultColumn);
    const auto rows =
        m_year->engineConnection().query(uR"sql(SELECT %1 FROM Options WHERE rowID = 1)sql"_s.arg(columns));
    // Without an Options row the switch reads as off, and each kind falls to item 2.
    CB_VisActive->setChecked(!rows.isEmpty() && rows.rows[0][0].toInt() != 0);
    for (int k = 0; k < KindCount; ++k) {
        const QString letter = rows.isEmpty() ? QString() : rows.rows[0][k + 1].toString().trimmed();
        // Inverse of kDefaultLetters: "N" is item 0 and "A" item 1; anything else, an empty value
        // included, selects item 2, which is written back as "Q".
        RG_Default[k]->button(letter == u"A" ? 1 : letter == u"N" ? 0 : 2)->setChecked(true);
    }
}

bool TFUser_Access::WriteDefaults()
{
    QStringList sets{u"VisUserIsActive = :Active"_s};
    engine::Params p{{u"Active"_s, CB_VisActive->isChecked() ? 1 : 0}};
    for (int k = 0; k < KindCount; ++k) {
        const QString column = QLatin1String(kKinds[k].defaultColumn);
        // The column name doubles as the parameter name, giving for example "VAnbarDef =
        // :VAnbarDef", so the key inserted into p must be the same text.
        sets << column + u" = :"_s + column;
        // checkedId is -1 when no button is checked; max turns that into item 0, "N", and keeps
        // the array index valid.
        const int item = std::max(0, RG_Default[k]->checkedId());
        p.insert(column, QString(QLatin1Char(kDefaultLetters[item])));
    }
    try {
        m_year->engineConnection().exec(
            uR"sql(UPDATE Options SET %1 WHERE rowID = 1)sql"_s.arg(sets.join(u", "_s)), p);
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(DbInsertErrorText());
        return false;
    }
    ShowInfoMessage(u"ثبت بدرستی انجام شد"_s);
    return true;
}

void TFUser_Access::SaveShown()
{
    // Index 1 is the defaults page, by the order of the addTab calls in the constructor.
    if (Tabs->currentIndex() == 1)
        WriteDefaults();
    else
        WriteList();
}

void TFUser_Access::keyPressEvent(QKeyEvent* event)
{
    // Tests the Ctrl bit alone, so further modifiers held with it do not matter. Other keys go on
    // to QDialog, which closes the dialog on Esc.
    if (event->key() == Qt::Key_S && event->modifiers() & Qt::ControlModifier) {
        SaveShown();
        return;
    }
    QDialog::keyPressEvent(event);
}
