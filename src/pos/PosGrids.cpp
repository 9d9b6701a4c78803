/*
 * Builds the grids, button bars and filter strips of the counter's list forms and reads their
 * rows. The functions keep no state: the year connection, the user and the item-list settings are
 * looked up at each call. Rows travel as an engine::ResultSet, which openList returns and reload
 * puts into the grid's PickerRows model. Widgets made here belong to the form passed in, while
 * layouts come back for the caller to place.
 */
#include "PosGrids.h"

#include "base/SolarDate.h"
#include "core/data/ItemLists.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridReload.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/core/Visibility.h"
#include "server/goods/ItemListViews.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace posgrid
{

// The inner join drops an options row whose account is not in Accounting_Code, and LIMIT applies
// after it. So the result is the lowest R_ID with a known account, and nullopt covers both an
// empty options table and one with no match.
std::optional<std::pair<QString, QString>> tillDefaultCashBox(bool tillery)
{
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    const engine::ResultSet box = tillery ? year.query(uR"sql(
            SELECT A.Acc_Name, O.S_DefCode FROM Options_Tillery O JOIN Accounting_Code A ON A.Acc_Code = O.S_DefCode
            ORDER BY O.R_ID LIMIT 1)sql"_s)
                                          : year.query(uR"sql(
            SELECT A.Acc_Name, O.D_Sandogh FROM Options_Store O JOIN Accounting_Code A ON A.Acc_Code = O.D_Sandogh
            ORDER BY O.R_ID LIMIT 1)sql"_s);
    if (box.isEmpty())
        return std::nullopt;
    return std::pair{box.rows[0][0].toString().trimmed(), box.rows[0][1].toString().trimmed()};
}

// The default box comes from the options, so it is listed whatever its Cs_IsActive says, and the
// second query leaves it out to avoid a duplicate. With default 1101 and active boxes 1101, 1102
// and 1105, the rows are 1101, 1102, 1105.
engine::ResultSet tillCashBoxes(bool tillery, bool others)
{
    engine::ResultSet boxes;
    boxes.columns = {u"Name"_s, u"Account"_s};
    const auto def = tillDefaultCashBox(tillery);
    if (def)
        boxes.rows.push_back({def->first, def->second});
    if (!others)
        return boxes;
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    for (const engine::Row& r : year.query(uR"sql(SELECT Cs_Alias, Cs_AccCode FROM CashSandogh
                WHERE Cs_IsActive = 1 AND Cs_AccCode <> :Def ORDER BY Cs_AccCode)sql"_s,
                                           {{u"Def"_s, def ? def->second : QString()}})
                                    .rows)
        boxes.rows.push_back({r[0].toString().trimmed(), r[1].toString().trimmed()});
    return boxes;
}

// The parent owns the grid, but setModel takes no ownership of the rows, so the caller keeps the
// model alive while the grid shows it.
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
    return gridkit::currentRowValue(grid, field);
}

void reload(QTableView* grid, gridkit::PickerRows* rows, const QString& key, engine::ResultSet fresh)
{
    gridkit::reloadKeepingRow(grid, rows, key, std::move(fresh));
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
    // Without item lists the fixed kinds are bound instead, so a statement naming :CodeKind and
    // :NameKind gets both values either way.
    p.insert(u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
    p.insert(u"NameKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s);
    return p;
}

int itemPropertyCount()
{
    return FDM1 && FDM1->ItemLists ? server::goods::itemListPropertyCount(FDM1->ItemLists->businessKind())
                                   : 0;
}

// Each button keeps its own copy of the action's function, so the vector may be a temporary. The
// function must not be empty, since a click calls it unchecked.
QHBoxLayout* makeButtonBar(QWidget* form, const std::vector<BarAction>& actions)
{
    auto* bar = new QHBoxLayout;
    for (const BarAction& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.caption), form);
        QObject::connect(b, &QPushButton::clicked, form, [run = a.run] { run(); });
        bar->addWidget(b);
    }
    auto* exit = new QPushButton(QStringLiteral("بازگشت   Esc"), form);
    QObject::connect(exit, &QPushButton::clicked, form, &QWidget::close);
    bar->addWidget(exit);
    bar->addStretch();
    return bar;
}

// The caller's two pointers are set only here, so they must not be used before the call. The kind
// box is the caller's and must already exist.
QHBoxLayout* makeFilterStrip(QWidget* form, QComboBox* kind, ShareDateEdit*& from, ShareDateEdit*& to,
                             std::function<void()> filter)
{
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral(" نوع نمايش "), form));
    filters->addWidget(kind);
    filters->addSpacing(24);
    filters->addWidget(new QLabel(QStringLiteral("از تاريخ :"), form));
    from = new ShareDateEdit(form);
    from->setObjectName(QStringLiteral("E_AzDate"));
    filters->addWidget(from);
    filters->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), form));
    to = new ShareDateEdit(form);
    to->setObjectName(QStringLiteral("E_TaDate"));
    filters->addWidget(to);
    for (ShareDateEdit* box : {from, to})
        box->setMaximumWidth(110);
    ShareDateEdit* second = to;
    QObject::connect(from, &QLineEdit::returnPressed, second, [second] { second->setFocus(); });
    // The form is the connection's context, so the filter cannot run once the form is destroyed.
    QObject::connect(to, &QLineEdit::returnPressed, form, [filter = std::move(filter)] { filter(); });
    filters->addStretch();
    return filters;
}

QTableView* makeDatedListGrid(QWidget* form, const QString& formName, gridkit::PickerRows* rows,
                              const QString& title)
{
    QTableView* grid = makeGrid(form, u"cxGrid1"_s, rows);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    // The title is captured by value because the menu holds a function, which may ask for it after
    // this call has returned.
    gridkit::installGridMenu(*grid, {formName, u"cxGrid1"_s, [title] { return title; }});
    gridkit::applyCurrentGridStyle(*form);
    return grid;
}

// One bad date is enough to fail: a good first date with a bad second still puts the cursor in the
// first box.
bool filterDatesValid(ShareDateEdit* from, ShareDateEdit* to)
{
    if (IsValidSolarDate(from->dateText()) && IsValidSolarDate(to->dateText()))
        return true;
    ShowInfoMessage(u"بازه تاريخي را درست وارد نمائيد"_s);
    from->setFocus();
    return false;
}

// True means the key was used up here, so the caller should not pass it on. All four functions
// must be set, as calling an empty std::function throws.
bool runDatedListKey(QWidget* form, int key, const DatedListKeys& keys)
{
    switch (key) {
    case Qt::Key_F2:
        keys.create();
        return true;
    case Qt::Key_F3:
        keys.remove();
        return true;
    case Qt::Key_F6:
        keys.filter();
        return true;
    case Qt::Key_F5:
        keys.unfilter();
        return true;
    case Qt::Key_Escape:
        form->close();
        return true;
    default:
        return false;
    }
}

} // namespace posgrid
