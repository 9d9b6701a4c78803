/*
 * Shows one list at a time in a read-only dialog: shortages found by server functions, the last
 * trades of an item, or similar results. Less_Type is turned by lessMode into a mode holding
 * source, page, level and caption; readRows gets the rows for it, lessRenameMissing fits their
 * column names to the page, and loadList shows them. The type and its arguments, such as TempId,
 * K_Code or a shortage statement, have to be set before the first showing, because FormShow runs
 * by itself only then. Trade lists start from the year picker instead.
 */
#include "ULessMojodi.h"

#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "server/engine/ProcedureRegistry.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// How many trades the last-trades lists show: the invoices with the highest numbers.
constexpr int kLastTrades = 8;

// Indexed by the mode's trade value, so the order has to follow that enumeration.
const QString kLessTradeFunctions[] = {u"Rep_Forosh"_s, u"Rep_KHarid"_s, u"Rep_BForosh"_s, u"Rep_BKHarid"_s};
// Indexed by the mode's level, from 0 to 4. The last entry is the serial list, to which readRows
// adds names.
const QString kLessIssueFunctions[] = {u"Less_Mojodi"_s, u"Less_ModelMojodi"_s, u"Less_ColorMojodi"_s,
                                       u"Less_ExpMojodi"_s, u"Less_SerialMojodi"_s};

// The number argument of a family's functions.
QString lessNumberParam(ShortageFamily family)
{
    // Without a default branch the compiler can warn about a family that is not handled; such a
    // family would get an empty argument name.
    switch (family) {
    case ShortageFamily::OD_ResidAnbar:
    case ShortageFamily::OC_R:
    case ShortageFamily::OC_H:
        return u"NuGhabz"_s;
    case ShortageFamily::OD_KH:
    case ShortageFamily::OC_KH:
        return u"NuKH"_s;
    case ShortageFamily::OD_BFO:
    case ShortageFamily::OC_BFO:
        return u"NuBFO"_s;
    case ShortageFamily::OC_FO:
        return u"NuFO"_s;
    case ShortageFamily::OC_BKH:
        return u"NuBKH"_s;
    case ShortageFamily::OC_FZ:
        return u"NuFZ"_s;
    }
    return {};
}

// A page's field the server names otherwise (the item's name is KName1, K_Name1 or K_Name by list).
void lessRenameMissing(engine::ResultSet& rows, const std::vector<LessColumn>& columns)
{
    // The keys are in lower case because the field is lowered before the lookup. The order of the
    // names in each entry is their order of preference.
    static const QHash<QString, QStringList> aliases{
        {u"k_name"_s, {u"K_Name1"_s, u"KName1"_s}},
        {u"kname1"_s, {u"K_Name1"_s, u"K_Name"_s}},
        {u"k_name1"_s, {u"KName1"_s, u"K_Name"_s}},
    };
    // Only the heading is renamed and the cells stay where they are. If a page wants KName1 and
    // the server sent K_Name, K_Name1 is tried first and not found, then the K_Name column becomes
    // KName1. A field that is already there is left alone, and one without a match stays missing.
    for (const LessColumn& c : columns) {
        if (rows.columnIndex(c.field) >= 0)
            continue;
        for (const QString& alias : aliases.value(c.field.toLower())) {
            const int at = rows.columnIndex(alias);
            if (at >= 0) {
                rows.columns[at] = c.field;
                break;
            }
        }
    }
}

engine::ResultSet lessRunFunction(TMSConnection& connection, const QString& function,
                                  const engine::Params& params)
{
    engine::ResultSet rows;
    // The callback hands its rows out through the captured variable.
    connection.run(engine::Phase::Open,
                   [&](engine::Connection& c) { rows = c.selectFunction(function, params); });
    return rows;
}

// A function another subsystem brings: until it is there the user is told so and the list stays empty.
bool lessFunctionAvailable(const QString& function)
{
    if (engine::procedures().function(function))
        return true;
    SayFunctionNotAvailable();
    return false;
}

} // namespace

TFLessMojodi::TFLessMojodi(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FLessMojodi"_s);
    setWindowTitle(defaultLessCaption());
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    auto* years = new QHBoxLayout;
    m_yearLabel = new QLabel(u"سال مالي :"_s, this);
    CX_Years = new QComboBox(this);
    CX_Years->setObjectName(u"CX_Years"_s);
    years->addWidget(m_yearLabel);
    years->addWidget(CX_Years, 1);
    years->addStretch(2);
    layout->addLayout(years);
    m_yearLabel->hide();
    CX_Years->hide();

    // One page per list; the tabs are never shown, only the chosen list is.
    Pages = new QStackedWidget(this);
    Pages->setObjectName(u"PageControl1"_s);
    // Grids, row models and stacked pages are added in the same order, so one page number serves
    // Pages, m_grids and m_rows alike.
    for (const LessPage& page : lessPages()) {
        auto* w = new QWidget(Pages);
        w->setObjectName(page.name);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        std::vector<gridkit::ListRows::Column> columns;
        QStringList keys;
        for (const LessColumn& c : page.columns) {
            columns.push_back({c.caption, c.field,
                               c.money ? gridkit::ListRows::Kind::Money : gridkit::ListRows::Kind::Text});
            keys << c.field;
        }
        auto* model = new gridkit::ListRows(std::move(columns), {}, w);
        auto* view = new QTableView(w);
        // The first two characters of the page name are dropped: a name built like TsNone would
        // give cxGridNone.
        view->setObjectName(u"cxGrid"_s + page.name.mid(2));
        view->setModel(model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSortingEnabled(false);
        view->verticalHeader()->hide();
        gridkit::setColumnKeys(*view, keys);
        // Hidden columns stay in the model, so column numbers still match the page's definition.
        for (int i = 0; i < int(page.columns.size()); ++i)
            view->setColumnHidden(i, page.columns[std::size_t(i)].hidden);
        v->addWidget(view);
        Pages->addWidget(w);
        m_grids << view;
        m_rows << model;
    }
    // Added after the lists so that it does not shift their numbers. Its own index equals the size
    // of m_rows, which is why shownRows finds no rows for it.
    m_emptyPage = new QWidget(Pages);
    m_emptyPage->setObjectName(u"TsNone"_s);
    Pages->addWidget(m_emptyPage);
    Pages->setCurrentWidget(m_emptyPage);
    layout->addWidget(Pages, 1);

    auto* bottom = new QHBoxLayout;
    Rz_ChangeColor = new QCheckBox(u"مشاهده کالاها با رنگ متفاوت در فاکتور"_s, this);
    Rz_ChangeColor->setObjectName(u"Rz_ChangeColor"_s);
    Rz_ChangeColor->hide();
    BtnReturn = new QPushButton(u"بازگشت   Esc"_s, this);
    BtnReturn->setObjectName(u"BtnReturn"_s);
    // Push buttons in a dialog are auto-default, so Enter could press this one and close the list.
    BtnReturn->setAutoDefault(false);
    bottom->addWidget(Rz_ChangeColor);
    bottom->addStretch();
    bottom->addWidget(BtnReturn);
    layout->addLayout(bottom);
    connect(BtnReturn, &QPushButton::clicked, this, &TFLessMojodi::reject);
    // This signal also comes when code changes the index, for instance when the first year enters
    // an empty box. An index of -1 means no year and is ignored.
    connect(CX_Years, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            yearChanged(CX_Years->itemData(index).toInt());
    });
    gridkit::applyCurrentGridStyle(*this);
}

// The return button and Escape both arrive here and end with 1, while closing the window gives 2.
void TFLessMojodi::reject()
{
    done(1);
}

void TFLessMojodi::closeEvent(QCloseEvent* event)
{
    // QDialog would call reject() here, which is the return button's OK.
    event->accept();
    // done hides the dialog and sends its finished signal. A dialog that is not visible only has
    // its result recorded.
    if (isVisible())
        done(2);
    else
        setResult(2);
}

void TFLessMojodi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later showings keep the rows already loaded; a new Less_Type then needs a direct call of
    // FormShow or loadList.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFLessMojodi::FormShow()
{
    m_shown = true;
    const auto mode = lessMode(Less_Type);
    if (!mode) {
        Pages->setCurrentWidget(m_emptyPage);
        return;
    }
    // Trade rows come from the connection of a chosen year, so the picker is shown and filled here
    // and loadList is not called directly.
    if (mode->source == LessSource::Trade) {
        m_yearLabel->show();
        CX_Years->show();
        fillYears();
        return;
    }
    loadList();
}

QWidget* TFLessMojodi::currentPage() const
{
    // The empty page counts as no page, so callers get null until a list has been chosen.
    QWidget* page = Pages->currentWidget();
    return page == m_emptyPage ? nullptr : page;
}

QTableView* TFLessMojodi::grid(int page) const
{
    // value returns null for a page number out of range, where the index operator would be
    // invalid.
    return m_grids.value(page);
}

gridkit::ListRows* TFLessMojodi::rows(int page) const
{
    return m_rows.value(page);
}

const engine::ResultSet& TFLessMojodi::shownRows() const
{
    // The method returns a reference, so the empty result has to outlive the call.
    static const engine::ResultSet none;
    const int page = Pages->currentIndex();
    return page >= 0 && page < m_rows.size() ? m_rows[page]->rows() : none;
}

QVector<ShortageGoodsRow> TFLessMojodi::goodsRows() const
{
    QVector<ShortageGoodsRow> out;
    // Only this type gives goods rows; they are read from page 0, so its list must stay the first
    // in lessPages. The result is also empty when either code column is missing.
    if (Less_Type != LessType::LK_OnForosh)
        return out;
    const engine::ResultSet& r = m_rows[0]->rows();
    const int a = r.columnIndex(u"A_Code"_s), k = r.columnIndex(u"K_Code"_s);
    if (a < 0 || k < 0)
        return out;
    for (const engine::Row& row : r.rows)
        out << ShortageGoodsRow{row[a].toString(), row[k].toString()};
    return out;
}

TMSConnection& TFLessMojodi::activeYearsConnection() const
{
    // Only the trade lists read through this. Without a connection for a chosen year they use the
    // active one, as the other lists do.
    return m_yearsConnection ? *m_yearsConnection : ActiveYearConnection();
}

void TFLessMojodi::loadList()
{
    const auto mode = lessMode(Less_Type);
    if (!mode) {
        Pages->setCurrentWidget(m_emptyPage);
        return;
    }
    // A mode without a caption keeps the title the window already has.
    if (!mode->caption.isEmpty())
        setWindowTitle(mode->caption);
    engine::ResultSet rows = readRows(*mode);
    // Has to come before setRows, because the page finds its cells by field name.
    lessRenameMissing(rows, lessPages()[std::size_t(mode->page)].columns);
    m_rows[mode->page]->setRows(std::move(rows));
    Pages->setCurrentIndex(mode->page);
    m_grids[mode->page]->setFocus();
}

// Serves both the deletion and the correction list. A missing statement, or one of a family for
// the other list, gives an empty list and no message.
engine::ResultSet TFLessMojodi::readFamily(const LessMode& mode,
                                           const std::optional<ShortageStatement>& statement, bool deletion)
{
    // A family of the other kind belongs to the other list.
    if (!statement || isDeletionFamily(statement->family) != deletion)
        return {};
    const QString function = shortageFunctionName(statement->family, mode.level);
    if (!lessFunctionAvailable(function))
        return {};
    // The document number goes in under the name its family uses, for example NuBKH for OC_BKH.
    // The temporary id is added for corrections only.
    engine::Params p{{lessNumberParam(statement->family), statement->number}};
    if (!deletion)
        p.insert(u"TempId"_s, statement->tempId);
    return lessRunFunction(ActiveYearConnection(), function, p);
}

engine::ResultSet TFLessMojodi::readRows(const LessMode& mode)
{
    TMSConnection& year = ActiveYearConnection();
    switch (mode.source) {
    case LessSource::Issue: {
        engine::ResultSet rows =
            lessRunFunction(year, kLessIssueFunctions[mode.level], {{u"TempId"_s, TempId}});
        // Serial rows may come without the names of warehouse and item, so these are looked up on
        // the same connection.
        if (mode.level == 4)
            year.run(engine::Phase::Open, [&](engine::Connection& c) { joinSerialNames(c, rows); });
        return rows;
    }
    case LessSource::Deletion:
        return readFamily(mode, MsLessOnDel, true);
    case LessSource::Correction:
        return readFamily(mode, MsLessOnCorrection, false);
    case LessSource::Trade: {
        engine::Params p{{u"Tot"_s, u"0"_s}, {u"KCode"_s, K_Code}, {u"Top"_s, kLastTrades}};
        // The party argument is left out altogether unless the mode asks for one party; it is not
        // sent blank.
        if (mode.oneParty)
            p.insert(u"TCode"_s, T_Code);
        return lessRunFunction(activeYearsConnection(), kLessTradeFunctions[int(mode.trade)], p);
    }
    case LessSource::ChequeBank:
        if (!lessFunctionAvailable(u"LessB_O_CSC"_s))
            return {};
        return lessRunFunction(year, u"LessB_O_CSC"_s, {{u"Tmp_CSC_ID"_s, Tmp_CSC_ID}});
    case LessSource::Payment: {
        const engine::ResultSet accounts =
            lessRunFunction(year, u"LessPVajhMojodi"_s, {{u"TmpId"_s, Tmp_VajhID}, {u"Kind"_s, 0}});
        engine::ResultSet r;
        // The function's columns do not fit the page, so a new result is built: Acc_Code and
        // Acc_Name become B_Acc and B_Name, and PPrice becomes Request.
        r.columns = QStringList{u"B_Acc"_s, u"B_Name"_s, u"Mojodi"_s, u"Request"_s, u"Kasry"_s};
        const int acc = accounts.columnIndex(u"Acc_Code"_s), name = accounts.columnIndex(u"Acc_Name"_s),
                  balance = accounts.columnIndex(u"Mojodi"_s), asked = accounts.columnIndex(u"PPrice"_s);
        for (const engine::Row& a : accounts.rows) {
            // Kasry is the request less the balance: with 300 in the account and 500 asked it is
            // 200.
            const Currency m = gridkit::moneyValueOf(a[balance]), q = gridkit::moneyValueOf(a[asked]);
            r.rows << engine::Row{a[acc], a[name], QVariant::fromValue(m), QVariant::fromValue(q),
                                  QVariant::fromValue(q - m)};
        }
        return r;
    }
    case LessSource::PriceFlow: {
        // A_Code goes in as a null that still has the string type, which differs from an empty
        // string.
        engine::ResultSet r = lessRunFunction(year, u"WidgetInventory"_s,
                                              {{u"K_Code"_s, K_Code},
                                               {u"InDate"_s, DateToSolarStr(QDate::currentDate())},
                                               {u"Kind"_s, u"BF"_s},
                                               {u"A_Code"_s, QVariant(QMetaType::fromType<QString>())}});
        const int date = r.columnIndex(u"purchase_date"_s);
        // The heading is added once and every row gets one more cell, so headings and cells stay
        // equal in number.
        r.columns << u"KHdate"_s;
        for (engine::Row& row : r.rows)
            row << (date >= 0 ? DateToSolarStr(QDate::fromString(row[date].toString().left(10), Qt::ISODate))
                              : QString());
        return r;
    }
    case LessSource::Booth:
        return lessRunFunction(year, u"NotExitsRequestedKalaInBoAgree"_s, {{u"TempId"_s, TempId}});
    }
    return {};
}

// Fills in names from codes, in place. Without both code columns the rows are left as they are.
void joinSerialNames(engine::Connection& db, engine::ResultSet& rows)
{
    const int a = rows.columnIndex(u"A_Code"_s), k = rows.columnIndex(u"K_Code"_s);
    if (a < 0 || k < 0)
        return;
    int an = rows.columnIndex(u"A_Name"_s), kn = rows.columnIndex(u"K_Name1"_s);
    // Missing name columns go at the end, before any row is touched. With four columns and neither
    // name present, the new ones get the indexes 4 and 5, and each row is widened to six cells
    // below.
    if (an < 0) {
        rows.columns << u"A_Name"_s;
        an = int(rows.columns.size()) - 1;
    }
    if (kn < 0) {
        rows.columns << u"K_Name1"_s;
        kn = int(rows.columns.size()) - 1;
    }
    // Each code is queried once and its name kept, so 200 rows of one warehouse cost one query for
    // it. The keys are lowered to match the comparison in the SQL, and a code that finds no name
    // is remembered too.
    QHash<QString, QString> anbar, kala;
    for (engine::Row& row : rows.rows) {
        // Rows still have their old width here; writing to a new column without this would run
        // past the end.
        row.resize(rows.columns.size());
        const QString aCode = row[a].toString(), kCode = row[k].toString();
        if (!anbar.contains(aCode.toLower()))
            anbar.insert(aCode.toLower(), db.scalar(uR"sql(
                SELECT A_Name FROM AnbarId WHERE lower(A_Code) = lower(:A) ORDER BY A_Code LIMIT 1)sql"_s,
                                                    {{u"A"_s, aCode}})
                                              .toString());
        if (!kala.contains(kCode.toLower()))
            kala.insert(kCode.toLower(), db.scalar(uR"sql(
                SELECT K_Name1 FROM KalaId WHERE lower(K_Code) = lower(:K) ORDER BY K_Code LIMIT 1)sql"_s,
                                                   {{u"K"_s, kCode}})
                                             .toString());
        row[an] = anbar.value(aCode.toLower());
        row[kn] = kala.value(kCode.toLower());
    }
}

} // namespace stock
