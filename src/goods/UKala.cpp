/*
 * Shows the goods list: one SQL query fills a table model, the model narrows its rows in memory,
 * and a static action table drives buttons, menu and shortcuts. Group, section and supplier
 * choices change the SQL and re-read the list through openList(); the name and code boxes refilter
 * the rows already loaded. Ticks and the current item are tracked by K_Code, not by row number, so
 * they survive a re-read while the item is still there. Entries of the action table go through
 * runAction(), which tests state and right first. The constructor's order matters, since
 * buildActions() uses widgets from buildLayout(), and applyYearState() uses both.
 */
#include "UKala.h"

#include "GoodsCommon.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "server/core/Visibility.h"
#include "server/goods/GoodsStock.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

// ---- The model ---------------------------------------------------------------------------------------

const QVector<KalaListModel::Column>& KalaListModel::columns()
{
    // After the key and caption come two flags: shown at the start, and drawn as a check box.
    // K_Name1 (true, false) is visible text, while Serial_flag (false, true) starts hidden and
    // draws a tick. Select has to stay first, because data(), flags(), setData() and the form
    // address it as column 0. The other keys must match column names of kalaListSql(), except the
    // two button columns, which have no field.
    static const QVector<Column> all{
        {u"Select"_s, u"انتخاب"_s, false, true},
        {u"LabelButton"_s, u"چاپ اتيکت"_s, true, false},
        {u"BarcodeButton"_s, u"چاپ باركد"_s, true, false},
        {u"K_NuInBox"_s, u"تعداد در کارتن"_s, false, false},
        {u"All_Inventory"_s, u"آخرين موجودي"_s, true, false},
        {u"Point_Flag"_s, u"اعشاري؟"_s, false, true},
        {u"Serial_flag"_s, u"سريال؟"_s, false, true},
        {u"Active"_s, u"فعال؟"_s, true, true},
        {u"Exp_Flag"_s, u"انقضا؟"_s, false, true},
        {u"CtrMojodi"_s, u"کنترل؟"_s, false, true},
        {u"Model_Flag"_s, u"طرح بندي؟"_s, false, true},
        {u"Barcode"_s, u"بارکد"_s, true, false},
        {u"Name"_s, u"واحد"_s, true, false},
        {u"IName"_s, u"بخش کالا"_s, false, false},
        {u"GName"_s, u"گروه کالا"_s, false, false},
        {u"K_Name1"_s, u"نام کالا"_s, true, false},
        {u"K_Code"_s, u"کد کالا"_s, false, false},
        {u"K_Desc"_s, u"شرح کالا"_s, false, false},
        {u"K_Name2"_s, u"نام لاتين"_s, false, false},
        {u"K_CodeFani"_s, u"کد فني"_s, false, false},
        {u"K_CodeUser"_s, u"کد کاربر"_s, true, false},
        {u"ProviderKind"_s, u"منبع تامین"_s, false, false},
        {u"ExhName"_s, u"تامین کننده "_s, false, false},
    };
    return all;
}

// Looks the position up by key, so callers keep working when columns are reordered; -1 for an
// unknown key.
int KalaListModel::columnOf(const QString& key)
{
    const auto& all = columns();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].key == key)
            return i;
    return -1;
}

KalaListModel::KalaListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Takes over a fresh query result. Field positions are looked up once here, so that data() and
// refilter() need no search by name for each cell. Rows must carry K_Code, as ticks and lookups
// depend on it.
void KalaListModel::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Runs parallel to columns(): entry i is the result field of grid column i, negative where the
    // query has no such field. data() relies on both having the same length and order.
    m_fieldOfColumn.clear();
    for (const Column& c : columns())
        m_fieldOfColumn << m_rows.columnIndex(c.key);
    m_codeField = m_rows.columnIndex(u"K_Code"_s);
    m_nameField = m_rows.columnIndex(u"K_Name1"_s);
    m_userField = m_rows.columnIndex(u"K_CodeUser"_s);
    m_barcodeField = m_rows.columnIndex(u"Barcode"_s);
    m_faniField = m_rows.columnIndex(u"K_CodeFani"_s);
    m_providerField = m_rows.columnIndex(u"K_ProviderKind"_s);
    // Ticks of items no longer listed are dropped.
    QSet<QString> listed;
    for (const auto& row : m_rows.rows)
        listed.insert(row[m_codeField].toString());
    // The comparison is with all loaded rows, including those a text filter hides. A tick
    // therefore survives typing in the name box, but is lost when another group is chosen, and
    // does not come back when that group is cleared.
    m_checked.intersect(listed);
    // Has to run inside the reset: m_shown still holds row numbers of the previous result until it
    // is rebuilt.
    refilter();
    endResetModel();
    // Sent after the reset has ended, so a listener that asks the model back finds it consistent;
    // the form's counter label depends on it.
    emit checkedChanged(checkedCount());
}

// Narrows by K_Name1 without touching the database. Blank text gives an empty pattern, which
// refilter() takes as no name filter.
void KalaListModel::setNameFilter(const QString& text)
{
    const QString t = text.trimmed();
    beginResetModel();
    m_namePattern = t.isEmpty() ? QString() : MakeFilterPattern(t);
    refilter();
    endResetModel();
}

// Stores the text as typed apart from outer spaces; it is matched as plain text, not as a wildcard
// pattern like the name. It has no effect while setOnlyCode() holds a code.
void KalaListModel::setCodeFilter(const QString& text)
{
    beginResetModel();
    m_codeText = text.trimmed();
    refilter();
    endResetModel();
}

// Narrows the list to the item with exactly this K_Code; an empty string lifts the restriction and
// lets the code text count again.
void KalaListModel::setOnlyCode(const QString& kCode)
{
    beginResetModel();
    m_onlyCode = kCode;
    refilter();
    endResetModel();
}

// Rebuilds m_shown, the list of row numbers in m_rows that pass the filters; a row of the model is
// a position in m_shown. It sends no signals itself, so callers wrap it in beginResetModel() and
// endResetModel().
void KalaListModel::refilter()
{
    m_shown.clear();
    m_shown.reserve(m_rows.rowCount());
    QRegularExpression name;
    // Compiled once for the whole pass. Unanchored conversion lets the pattern match anywhere in
    // the name: pen*blue finds "Big Pen, dark blue".
    if (!m_namePattern.isEmpty())
        name = QRegularExpression(QRegularExpression::wildcardToRegularExpression(
                                      m_namePattern, QRegularExpression::UnanchoredWildcardConversion),
                                  QRegularExpression::CaseInsensitiveOption);
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        const auto& row = m_rows.rows[r];
        // The single code takes the place of the code text, while the name pattern applies in both
        // cases. This matters for secondary codes: the typed text matches no row, yet the owner
        // found for it must be shown.
        if (!m_onlyCode.isEmpty()) {
            if (row[m_codeField].toString() != m_onlyCode)
                continue;
        } else if (!m_codeText.isEmpty()) {
            // One hit in the user code, the barcode or K_CodeFani is enough, at any position: 12
            // finds an item whose barcode is 55120. K_Code itself is not searched.
            const bool found = row[m_userField].toString().contains(m_codeText, Qt::CaseInsensitive) ||
                               row[m_barcodeField].toString().contains(m_codeText, Qt::CaseInsensitive) ||
                               row[m_faniField].toString().contains(m_codeText, Qt::CaseInsensitive);
            if (!found)
                continue;
        }
        if (!m_namePattern.isEmpty() && !name.match(row[m_nameField].toString()).hasMatch())
            continue;
        m_shown << r;
    }
}

// Translates a model row to a row of m_rows; -1 for a row outside the list, which value() turns
// into an empty QVariant.
int KalaListModel::dataRow(int shownRow) const
{
    return shownRow >= 0 && shownRow < m_shown.size() ? m_shown[shownRow] : -1;
}

// Reads by field name, so fields that have no grid column can be fetched as well. The row is a
// model row: callers holding a row of the filtered grid must map it first.
QVariant KalaListModel::value(int shownRow, const QString& field) const
{
    const int r = dataRow(shownRow);
    return r < 0 ? QVariant() : m_rows.value(r, field);
}

// Searches just the rows that pass the filters, so -1 can also mean that the item is loaded but
// filtered out.
int KalaListModel::shownRowOf(const QString& kCode) const
{
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_rows.rows[m_shown[i]][m_codeField].toString() == kCode)
            return i;
    return -1;
}

// Switches whether flags() and setData() let the user tick rows. Existing ticks stay, and hiding
// the column is left to the grid's owner.
void KalaListModel::setSelectionShown(bool shown)
{
    m_selectionShown = shown;
    const QModelIndex top = index(0, 0);
    emit dataChanged(top, index(std::max(0, rowCount() - 1), 0));
}

// Ticks are stored by K_Code, which keeps them with their item when filtering or re-reading moves
// the rows. Setting the state an item already has sends no signal.
void KalaListModel::setChecked(const QString& kCode, bool checked)
{
    if (checked == m_checked.contains(kCode))
        return;
    if (checked)
        m_checked.insert(kCode);
    else
        m_checked.remove(kCode);
    // An item hidden by a filter can be ticked too; it has no cell to repaint, but the count still
    // changes.
    const int r = shownRowOf(kCode);
    if (r >= 0)
        emit dataChanged(index(r, 0), index(r, 0));
    emit checkedChanged(checkedCount());
}

// Ticks or clears just the rows that pass the model's filters; ticks of hidden items keep their
// state. The set is changed directly rather than through setChecked(), so the whole run sends one
// repaint and one count signal instead of one for each item.
void KalaListModel::checkAllShown(bool checked)
{
    for (int r : m_shown) {
        const QString code = m_rows.rows[r][m_codeField].toString();
        if (checked)
            m_checked.insert(code);
        else
            m_checked.remove(code);
    }
    if (!m_shown.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
    emit checkedChanged(checkedCount());
}

// Gives the ticked codes among the shown rows, in list order. With A and B ticked and a name
// filter that leaves A, the answer is A alone, so an operation does not reach items the user has
// filtered away.
QStringList KalaListModel::checkedCodes() const
{
    QStringList out;
    for (int r : m_shown) {
        const QString code = m_rows.rows[r][m_codeField].toString();
        if (m_checked.contains(code))
            out << code;
    }
    return out;
}

// Unlike checkAllShown(false), this also drops the ticks of items a filter is hiding.
void KalaListModel::clearChecked()
{
    m_checked.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
    emit checkedChanged(0);
}

// Qt asks for children of each cell as well; a flat table has to answer 0 for a valid parent.
// columnCount() follows the same rule.
int KalaListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int KalaListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

// The order of the tests matters: row colours come first so that they cover every column, then the
// tick column, then the button columns, and last the columns backed by a field.
QVariant KalaListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const auto& row = m_rows.rows[m_shown[index.row()]];
    const Column& column = columns()[index.column()];
    // Items of an external supplier are drawn in the shared highlight style.
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_providerField >= 0 &&
        row[m_providerField].toString() == u"E")
        return gridkit::highlightRole(role);
    // The tick comes from m_checked, not from the query, so this column has to be answered before
    // the field lookup, which has nothing for it.
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return m_checked.contains(row[m_codeField].toString()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::CheckStateRole)
        return {};
    // These cells show their caption as text in each row and look up no field; the form's handler
    // for grid clicks makes them act as buttons.
    if (column.key == u"LabelButton" || column.key == u"BarcodeButton")
        return role == Qt::DisplayRole ? QVariant(column.caption) : QVariant();
    const int field = m_fieldOfColumn[index.column()];
    if (field < 0)
        return {};
    // Flag fields are drawn as a check box without text: 0 and NULL give an empty box, other
    // numbers a ticked one. They cannot be changed here, as flags() makes column 0 alone
    // checkable.
    if (column.flag) {
        if (role == Qt::CheckStateRole)
            return row[field].toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    return role == Qt::DisplayRole ? row[field] : QVariant();
}

QVariant KalaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns().size())
        return columns()[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags KalaListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && m_selectionShown)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// Qt calls this when the user clicks a tick box. The selection mode is tested again, so calls that
// bypass the view cannot tick either; false tells Qt that nothing changed.
bool KalaListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.column() != 0 || role != Qt::CheckStateRole || !m_selectionShown ||
        index.row() >= m_shown.size())
        return false;
    setChecked(m_rows.rows[m_shown[index.row()]][m_codeField].toString(), value.toInt() == int(Qt::Checked));
    return true;
}

// ---- The action table --------------------------------------------------------------------------------

namespace
{

// Makes a test without captures, which can be stored in the static table. It reads CurrentAccess
// each time it is called, so a change of user or rights takes effect without rebuilding the table.
#define KALA(member) [] { return CurrentAccess.F_Kala.contains(TypeKalaForm::member); }

} // namespace

// The one list of commands: buildActions() makes a QAction from each row, and runAction() finds
// its right and handler here. A new command needs a row here, and a button() call in buildLayout()
// if it is to have its own button.
const QVector<KalaActionRow>& kalaActionTable()
{
    using T = TFKala;
    // The first text is the key that buttons, actions and the enabling code use, so renaming it
    // means changing those places too. A null test means that no right is asked for. The closing
    // flag puts the command in the operations menu and makes it depend on that menu's button. An
    // empty QKeyCombination() means no shortcut.
    static const QVector<KalaActionRow> rows{
        {"New", "ايجاد يک کالاي جديد   F2", QKeyCombination(Qt::Key_F2), KALA(K_Create), "TFKala_NE",
         &T::NewClick, false},
        {"Continuous", "ايجاد کالا بصورت متوالي   Ctrl+F2", QKeyCombination(Qt::ControlModifier, Qt::Key_F2),
         KALA(K_Create), "TFKala_NE", &T::ContinuousClick, false},
        {"Delete", "F3     حذف", QKeyCombination(Qt::Key_F3), KALA(K_Delete), "Del_Kala", &T::DeleteClick,
         false},
        {"Edit", "F4    اصلاح ", QKeyCombination(Qt::Key_F4), KALA(K_Edit), "TFKala_NE", &T::EditClick,
         false},
        {"Back", "Esc  بازگشت", QKeyCombination(Qt::Key_Escape), nullptr, nullptr, &T::BackClick, false},
        {"OpeningStock", "موجودي افتتاحيه ", QKeyCombination(Qt::ControlModifier, Qt::Key_1), KALA(K_Bym),
         "TFBYearKala", &T::OpeningStockClick, true},
        {"Anbar", "ارتباط کـــالا و انبار", QKeyCombination(Qt::ControlModifier, Qt::Key_2), KALA(K_Anbar),
         "TFKala_Anbar", &T::AnbarClick, true},
        {"MinMax", "حداقل و حداکثر کالا", QKeyCombination(Qt::ControlModifier, Qt::Key_3),
         [] { return CurrentAccess.F_MinMaxKala; }, "TFKalaMinMax", &T::MinMaxClick, true},
        {"Model", "تعريف طرح هاي کالا", QKeyCombination(Qt::ControlModifier, Qt::Key_4), KALA(K_Model),
         "TFKala_Model", &T::ModelClick, true},
        {"Sector", "تعريف کالاهاي جـــزء ", QKeyCombination(Qt::AltModifier, Qt::Key_F2),
         [] { return CurrentAccess.F_SectorKala.contains(TypeAmaliat::FA_New); }, "TFKalaSector",
         &T::SectorClick, true},
        {"EditPrice", "اصلاح قيمت كـــــــــــالا ", QKeyCombination(Qt::ControlModifier, Qt::Key_5),
         KALA(K_EditPrice), "TFEditPrice", &T::EditPriceClick, true},
        {"GroupPrice", "تغيير قيمت کالا بصورت گروهي", QKeyCombination(Qt::ControlModifier, Qt::Key_6),
         KALA(K_GroupEdit), "KalaGroupPricePanel", &T::GroupPriceClick, true},
        {"ChangePrice", "تغییر قیمت کالاهای انتخابی", QKeyCombination(Qt::ControlModifier, Qt::Key_7),
         KALA(K_ChangePrice), "TFChangePrice", &T::ChangePriceClick, true},
        {"KalaPrices", "تعریف قیمت کالاهای خرده فروشی ( چند قیمتی )",
         QKeyCombination(Qt::ControlModifier, Qt::Key_8), nullptr, "TFKalaPrices", &T::KalaPricesClick, true},
        {"WebOption", "تعيين مشخصات کالا در وب سايت  ", QKeyCombination(Qt::ControlModifier, Qt::Key_9),
         KALA(K_WebOption), "TFkalaWeb_NE", &T::WebOptionClick, true},
        {"NewOCode", "تعريف کد فرعي کالا", QKeyCombination(Qt::Key_F5), nullptr, "TFKalaOCode",
         &T::NewOCodeClick, true},
        {"OCodeList", "ليست کدهاي فرعي", QKeyCombination(), nullptr, "TFKalaOCode", &T::OCodeListClick, true},
        {"SendScale", "ارسال ليست کالاهاي وزني براي دیبال", QKeyCombination(), KALA(K_SendKala),
         "TFExportToDataTarazo", &T::SendScaleClick, true},
        {"Scale", "تعريف و تنظيم ترازوهاي رادين", QKeyCombination(), nullptr, "TFSCale", &T::ScaleClick,
         true},
        {"SelectionMode", "انتخاب کالا  جهت حذف،غير فعال کردن،تغيير گروه و بخش و چاپ اتیکت",
         QKeyCombination(), nullptr, nullptr, &T::SelectionModeClick, true},
        {"GroupLabel", "چاپ اتیکت بصورت گروهی", QKeyCombination(), nullptr, "ChapEtiket", &T::GroupLabelClick,
         true},
        {"DeActiveAll", "تمام کالاها", QKeyCombination(), KALA(K_DeActive), nullptr, &T::DeActiveAllClick,
         true},
        {"DeActiveSelected", "فقط کالاهاي انتخاب شده", QKeyCombination(), KALA(K_DeActive), nullptr,
         &T::DeActiveSelectedClick, true},
        // Making goods active again takes the same right as making them inactive.
        {"ActiveAll", "تمام کالاها", QKeyCombination(), KALA(K_DeActive), nullptr, &T::ActiveAllClick, true},
        {"ActiveSelected", "فقط کالاهای انتخاب شده", QKeyCombination(), KALA(K_DeActive), nullptr,
         &T::ActiveSelectedClick, true},
        {"DelAll", "تمام کالاها", QKeyCombination(), KALA(K_DelWithOut), "Del_Kala", &T::DelAllClick, true},
        {"DelSelected", "فقط کالاهاي انتخاب شده", QKeyCombination(), KALA(K_DelWithOut), "Del_Kala",
         &T::DelSelectedClick, true},
        {"ChangeGroup", "تغيير گروه و بخش کالا", QKeyCombination(), KALA(K_ChangeGroup), "TFChangeGIKala",
         &T::ChangeGroupClick, true},
        {"TaxKala", "اختصاص شناسه کالا", QKeyCombination(), nullptr, "TFListTaxKala", &T::TaxKalaClick, true},
        {"ImportPrice", "دریافت اطلاعات قیمت کالاها از فایل اکسل", QKeyCombination(),
         [] { return CurrentAccess.Kala_ImportFromExcel; }, "TFImportExcel", &T::ImportPriceClick, true},
        {"ImportKala", "فراخواني ليست کالاها از فايل اکسل", QKeyCombination(),
         [] { return CurrentAccess.Kala_ImportFromExcel; }, "TFImportExcel", &T::ImportKalaClick, false},
        {"Print", "چاپ لیست کالاها", QKeyCombination(Qt::ControlModifier, Qt::Key_P), KALA(K_Print),
         "Rep_kala", &T::PrintClick, false},
        {"FocusName", "جستجوي کالا   F8", QKeyCombination(Qt::Key_F8), nullptr, nullptr, &T::FocusNameClick,
         false},
    };
    return rows;
}

#undef KALA

// Compares the exact name, case included. The pointer leads into the static table, so it stays
// valid and must not be deleted; nullptr for an unknown name.
const KalaActionRow* kalaAction(const QString& name)
{
    for (const KalaActionRow& row : kalaActionTable())
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// ---- The form ----------------------------------------------------------------------------------------

TFKala::TFKala(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(u"مديريت کالا و اطلاعات مربوط به کالا و انبار"_s);
    // Closing the window destroys it, so code that keeps a pointer to the form must allow for its
    // disappearance.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(800, 600);
    // buildActions() hangs its menu on BtnOperations, which is created here; called the other way
    // round it would use a button that does not exist yet.
    buildLayout();
    buildActions();
    gridkit::applyCurrentGridStyle(*this);
    loadLookups();
    // Has to be set before applyYearState(), which shows or hides the TaxKala action by it.
    TaxReportingOn = CoOptions.TaxIsActive;
    applyYearState();
}

TFKala::~TFKala() = default;

// Creates the widgets first and connects them near the end, so that filling in starting values
// does not trigger a read of the list.
void TFKala::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    auto clearButton = [this, filters](const QString& hint, auto slot) {
        auto* b = new QPushButton(u"×"_s, this);
        b->setToolTip(hint);
        b->setMaximumWidth(28);
        filters->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    filters->addWidget(new QLabel(u"گروه کالا :"_s, this));
    CxGroup = new QComboBox(this);
    CxGroup->setObjectName(u"CxGroup"_s);
    filters->addWidget(CxGroup, 1);
    clearButton(u" حذف فيلتر گروه کالا = Delete"_s, &TFKala::clearGroup);
    filters->addWidget(new QLabel(u"بخش کالا :"_s, this));
    CxItem = new QComboBox(this);
    CxItem->setObjectName(u"CxItem"_s);
    // Sections belong to a group, so the box stays disabled until chooseGroup() has filled it.
    CxItem->setEnabled(false);
    filters->addWidget(CxItem, 1);
    clearButton(u"حذف فيلتر بخش کالا = Delete"_s, &TFKala::clearSection);

    auto* provider = new QHBoxLayout;
    provider->addWidget(new QLabel(u" تامین کننده "_s, this));
    RgProvider = new QButtonGroup(this);
    // The ids follow the order of the captions: 0 is everything, 1 foreign, 2 domestic.
    // kalaListSql() receives them as providerKind, so reordering the captions would change the
    // meaning of the filter.
    int id = 0;
    for (const QString& caption : {u"همــــه"_s, u"خارجی"_s, u"داخـلی"_s}) {
        auto* b = new QRadioButton(caption, this);
        RgProvider->addButton(b, id++);
        provider->addWidget(b);
    }
    RgProvider->button(0)->setChecked(true);
    CxSupplier = new QComboBox(this);
    CxSupplier->setEnabled(false);
    provider->addWidget(CxSupplier, 1);
    provider->addWidget(new QLabel(u"جستجوي کالا   F8"_s, this));
    provider->addWidget(new QLabel(u"نام :"_s, this));
    EdName = new QLineEdit(this);
    EdName->setObjectName(u"EdName"_s);
    provider->addWidget(EdName, 1);
    provider->addWidget(new QLabel(u"کد :"_s, this));
    EdCode = new QLineEdit(this);
    EdCode->setObjectName(u"EdCode"_s);
    EdCode->setLayoutDirection(Qt::LeftToRight);
    provider->addWidget(EdCode, 1);
    layout->addLayout(filters);
    layout->addLayout(provider);

    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    Model = new KalaListModel(this);
    cxGrid1->setModel(Model);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->setDefaultSectionSize(22);
    QStringList keys;
    for (const auto& c : KalaListModel::columns())
        keys << c.key;
    // Gives the grid the model's keys in column order, so the shared grid code can identify
    // columns by key instead of position.
    gridkit::setColumnKeys(*cxGrid1, keys);
    for (int c = 0; c < keys.size(); ++c)
        cxGrid1->setColumnHidden(c, !KalaListModel::columns()[c].shown);
    auto* selectRow = new QHBoxLayout;
    ChSelectAll = new QCheckBox(u"انتخاب همه"_s, this);
    ChSelectAll->setEnabled(false);
    LbSelected = new QLabel(u"(0)"_s, this);
    selectRow->addWidget(ChSelectAll);
    selectRow->addWidget(LbSelected);
    selectRow->addStretch();
    layout->addLayout(selectRow);
    layout->addWidget(cxGrid1, 1);

    // Two rows of buttons: in one row their captions need more than a 1366-pixel screen gives the list.
    auto* buttons = new QHBoxLayout;
    auto* moreButtons = new QHBoxLayout;
    QHBoxLayout* row = buttons;
    // Captures row by reference: assigning row further down sends the following buttons to another
    // line. The name has to be an action name from kalaActionTable(), or the click does nothing.
    auto button = [this, &row](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, name] { runAction(QString::fromLatin1(name)); });
        return b;
    };
    BtnNew = button("New", "ايجاد يک کالاي جديد   F2");
    BtnContinuous = button("Continuous", "ايجاد کالا بصورت متوالي   Ctrl+F2");
    BtnDelete = button("Delete", "F3     حذف");
    BtnEdit = button("Edit", "F4    اصلاح ");
    BtnOperations = new QToolButton(this);
    BtnOperations->setText(u"عمليات کالا"_s);
    BtnOperations->setPopupMode(QToolButton::InstantPopup);
    buttons->addWidget(BtnOperations);
    row = moreButtons;
    BtnPrint = button("Print", "چاپ لیست کالاها");
    BtnExport = new QToolButton(this);
    BtnExport->setText(u"استخراج داده ها"_s);
    BtnExport->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(BtnExport);
    for (const QString& kind : {u"Excel"_s, u"Html"_s, u"Text"_s, u"Xml"_s})
        exportMenu->addAction(kind + u" استخراج به فايل"_s, this, [this, kind] { exportClick(kind); });
    BtnExport->setMenu(exportMenu);
    gridkit::makeRoomForMenuArrow(*BtnExport);
    moreButtons->addWidget(BtnExport);
    BtnImportKala = button("ImportKala", "فراخواني ليست کالاها از فايل اکسل");
    BtnOCodeList = button("OCodeList", "ليست کدهاي فرعي");
    moreButtons->addStretch();
    // Back to the first line: the stretch added next pushes the Back button to its far end.
    row = buttons;
    buttons->addStretch();
    BtnBack = button("Back", "Esc  بازگشت");
    layout->addLayout(buttons);
    layout->addLayout(moreButtons);

    // activated is sent for a choice by the user, not for setCurrentIndex(). chooseGroup() and
    // loadLookups() can therefore set the box without starting another read.
    connect(CxGroup, qOverload<int>(&QComboBox::activated), this,
            [this](int) { chooseGroup(CxGroup->currentData().toString()); });
    connect(CxItem, qOverload<int>(&QComboBox::activated), this,
            [this](int) { chooseSection(CxItem->currentData().toString()); });
    connect(RgProvider, &QButtonGroup::idClicked, this, &TFKala::setSupplierKind);
    connect(CxSupplier, qOverload<int>(&QComboBox::activated), this,
            [this](int) { setSupplierKind(RgProvider->checkedId()); });
    // textChanged, unlike activated, also comes from setText() and clear(). setNameSearch(),
    // setCodeSearch() and the Delete key depend on this to apply their change.
    connect(EdName, &QLineEdit::textChanged, this, &TFKala::setNameSearch);
    connect(EdCode, &QLineEdit::textChanged, this, &TFKala::setCodeSearch);
    connect(ChSelectAll, &QCheckBox::clicked, this, &TFKala::selectAll);
    connect(Model, &KalaListModel::checkedChanged, this,
            [this](int n) { LbSelected->setText(u"(%1)"_s.arg(n)); });
    connect(cxGrid1, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const QString key = KalaListModel::columns()[index.column()].key;
        int row = index.row();
        // With the filter row in use the grid's rows are those of its proxy. If the third visible
        // row is row 10 of the model, reading row 2 directly would print the label of another
        // item.
        if (auto* filterRow = gridkit::GridFilterRow::of(*cxGrid1))
            row = filterRow->sourceRow(row);
        const QString code = Model->value(row, u"K_Code"_s).toString();
        if (key == u"LabelButton")
            printLabel(code);
        else if (key == u"BarcodeButton")
            printBarcode(code);
    });
    // Goes through runAction() rather than straight to EditClick(), so a double click obeys the
    // same right and closed-year rules as the button.
    connect(cxGrid1, &QTableView::doubleClicked, this, [this] { runAction(u"Edit"_s); });
    for (QWidget* w : std::initializer_list<QWidget*>{CxGroup, CxItem, EdName, EdCode})
        w->installEventFilter(this);

    // The shared grid pieces: filter row, context menu with the layout store and the exports.
    auto* filterRow = new gridkit::GridFilterRow(*cxGrid1, this);
    layout->insertWidget(layout->indexOf(cxGrid1), filterRow);
    gridkit::GridMenuSpec spec;
    spec.formName = QString::fromLatin1(kFormName);
    spec.gridSuffix = u"cxGrid1"_s;
    spec.proposedName = [] { return u"ليست کالاها "_s; };
    gridkit::installGridMenu(*cxGrid1, spec);
}

// Makes one QAction for each table row, gives it its shortcut and sorts the operations into menus.
// Buttons do not trigger these actions but call runAction() with the same name, so the enabled
// state of the action governs both.
void TFKala::buildActions()
{
    m_operations = new QMenu(BtnOperations);
    QHash<QString, QMenu*> menus;
    // Creates a submenu at its first use and returns the same one afterwards. The caption is the
    // key, so two spellings would give two submenus.
    auto sub = [this, &menus](const QString& caption) {
        if (!menus.contains(caption))
            menus.insert(caption, m_operations->addMenu(caption));
        return menus.value(caption);
    };
    for (const KalaActionRow& row : kalaActionTable()) {
        const QString name = QString::fromLatin1(row.name);
        auto* a = new QAction(QString::fromUtf8(row.caption), this);
        a->setObjectName(name);
        if (row.key.key() != Qt::Key_unknown && row.key.toCombined() != 0) {
            // Qt reports the numeric pad with an extra modifier, so Ctrl+5 there is a different
            // combination from Ctrl+5 on the main row and needs its own sequence.
            QList<QKeySequence> keys{QKeySequence(row.key)};
            // The Ctrl+digit keys work on the numeric pad too.
            if (row.key.keyboardModifiers() == Qt::ControlModifier && row.key.key() >= Qt::Key_0 &&
                row.key.key() <= Qt::Key_9)
                keys << QKeySequence(
                    QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, row.key.key()));
            a->setShortcuts(keys);
            // Limits the keys to the time when focus is within this form, so F2 or Esc in another
            // open window does not act here. For this the action must also belong to the form,
            // hence addAction() below.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(a, &QAction::triggered, this, [this, name] { runAction(name); });
        addAction(a);
        m_actions.insert(name, a);
        // The remaining commands are reached by shortcut or button and stay out of the menu. This
        // also keeps Delete from being caught by the Del prefix below.
        if (!row.needsOperations)
            continue;
        if (name.startsWith(u"DeActive"))
            sub(u"غير فعال کردن کالاهاي راکد"_s)->addAction(a);
        else if (name.startsWith(u"Active"))
            sub(u"فعال کردن کالاهای راکد"_s)->addAction(a);
        else if (name.startsWith(u"Del"))
            sub(u"حذف کالاهاي بدون کارکرد"_s)->addAction(a);
        else if (name == u"SendScale" || name == u"Scale")
            sub(u"ارتباط با ترازو"_s)->addAction(a);
        else
            m_operations->addAction(a);
    }
    m_actions.value(u"SelectionMode"_s)->setCheckable(true);
    // These begin disabled, and runAction() refuses a disabled action, so they cannot run until
    // something enables them.
    for (const char* n : {"DeActiveSelected", "ActiveSelected", "DelSelected", "ChangeGroup"})
        m_actions.value(QString::fromLatin1(n))->setEnabled(false);
    BtnOperations->setMenu(m_operations);
    gridkit::makeRoomForMenuArrow(*BtnOperations);
}

// Restricts the form by the state of the year. It takes rights away from buttons and commands but
// does not give them back, so it suits a single run after construction. Open year without a next
// year: nothing is disabled. Open year with the next one created: editing and operations are off.
// Closed year: editing is off and three operations remain.
void TFKala::applyYearState()
{
    // Without FDM0 the year counts as closed, the more restrictive case.
    const bool editable = FDM0 && FDM0->ThisYearIsActive;
    const bool nextYear = ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year);
    if (!editable || nextYear) {
        // Button and action are disabled together: the button shows the state, while runAction()
        // looks at the action, which the shortcut and double click use too.
        for (QPushButton* b : {BtnNew, BtnContinuous, BtnDelete, BtnEdit, BtnImportKala})
            b->setEnabled(false);
        for (const char* n : {"New", "Continuous", "Delete", "Edit", "ImportKala"})
            m_actions.value(QString::fromLatin1(n))->setEnabled(false);
        m_operationsEnabled = false;
        m_editAllowed = false;
    }
    if (!editable) {
        // A closed year keeps the scales and the stock limits.
        m_operationsEnabled = true;
        for (const KalaActionRow& row : kalaActionTable())
            if (row.needsOperations)
                m_actions.value(QString::fromLatin1(row.name))
                    ->setEnabled(QLatin1String(row.name) == u"SendScale" ||
                                 QLatin1String(row.name) == u"Scale" || QLatin1String(row.name) == u"MinMax");
    }
    BtnOperations->setEnabled(m_operationsEnabled);
    // Hiding is enough to block the command, since runAction() refuses invisible actions as well.
    m_actions.value(u"TaxKala"_s)->setVisible(TaxReportingOn);
}

// Refills the group and supplier boxes. The section box is not touched here; it depends on the
// group and is filled by chooseGroup().
void TFKala::loadLookups()
{
    // Expects the code as the first result column and the name as the second; the box shows "name
    // - code" and keeps the code as item data, which findData() searches later.
    auto fill = [](QComboBox* box, const QString& sql, const engine::Params& params = {}) {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        const engine::ResultSet rows = q.rows();
        // Read again with every list: a group made meanwhile (from the goods dialog, the group tree or
        // the guide) is offered at once, and the chosen one stays chosen.
        const QVariant chosen = box->currentIndex() < 0 ? QVariant() : box->currentData();
        box->clear();
        for (int r = 0; r < rows.rowCount(); ++r)
            box->addItem(rows.rows[r][1].toString() + u" - "_s + rows.rows[r][0].toString(), rows.rows[r][0]);
        // Adding to an empty box selects its first entry by itself, so the index is set in both
        // cases: back to the former choice, or to -1 when there was none or it is gone.
        box->setCurrentIndex(chosen.isValid() ? box->findData(chosen) : -1);
    };
    fill(CxGroup, uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s);
    // The supplier table is not present in each year's database, so it is asked for before being
    // queried.
    if (yearHasTable(u"BoExhibitors"_s))
        fill(CxSupplier, uR"sql(SELECT ExhCode, ExhName FROM BoExhibitors ORDER BY ExhName)sql"_s);
}

void TFKala::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each activation of the MDI child re-reads the list, as the first showing does.
    if (!m_activationHooked) {
        // Guards the hook: showEvent() comes with every showing, and a second connect would read
        // the list twice for each activation. It waits for the first showing because the parent
        // may not yet be an MDI window in the constructor.
        m_activationHooked = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(sub, &QMdiSubWindow::aboutToActivate, this, &TFKala::FormActivate);
        FormActivate();
    }
    gridkit::restoreGridLayout(*cxGrid1, QString::fromLatin1(kFormName), u"cxGrid1"_s);
    // Comes after the stored layout is restored, as that can bring column 0 back in another state;
    // the selection mode has the last word.
    cxGrid1->setColumnHidden(0, !m_selectionMode);
    EdName->setFocus();
}

// Builds the text alone and binds nothing. giCondition is appended directly to the visibility
// condition, so it has to be empty or start with " AND". Its named parameters, and BO_Code when a
// supplier is chosen, must be supplied by the caller.
QString kalaListSql(const QString& giCondition, int providerKind, bool supplierChosen)
{
    // The result names are a contract with KalaListModel::columns(): IName is the section, GName
    // its parent group. Unit1 is an inner join, so an item without a unit row is not listed; the
    // left joins keep items lacking a section, group or supplier.
    QString sql =
        uR"(
        SELECT K.K_Code, K.Barcode, K.M_Code, K.K_Name1, K.K_Name2, K.U_Code1, K.U_Code2, K.R_Unit1_2, K.K_GI,
            K.Point_Flag, K.Serial_flag, K.Exp_Flag, K.Make_Flag, K.CtrMojodi, K.Color_Flag, K.Model_Flag, )"_s +
        QLatin1String(server::goods::kAllInventorySql) +
        uR"( AS All_Inventory, K.K_Desc, K.Active, K.Karmozd_Per, K.K_CodeFani, K.K_CodeUser, K.K_CodeKala_Moshabeh,
            K.K_NuInBox, K.K_PrKH, K.K_PrFo, K.K_PrRe, K.FixInventory, K.RealInventory, K.Price2Percent, K.HasTax,
            K.TaxRate, K.DutyRate, K.VisibilityOnFactorSearch, K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5, K.K_Type,
            K.K_PropID1, K.K_PropID2, K.K_PropID3, K.K_PropID4, K.K_PropID5, K.K_Thickness, K.K_NuInPack,
            K.K_MetrInPack, K.K_HasDimension, K.K_SalePeriod, K.K_Weight, K.K_WebView, K.K_WebRate, K.K_WebState,
            K.K_ProviderKind, K.K_ProviderCode, K.Q_BYM, K.K_Note, K.K_Class, K.K_TaxCode, K.K_TaxName,
            CASE K.K_ProviderKind WHEN 'I' THEN 'داخلی' WHEN 'E' THEN 'خارجی' END AS ProviderKind,
            E.ExhName, U.Name, S.GI_Name AS IName, G.GI_Name AS GName
        FROM KalaId K
            JOIN Unit1 U ON U.U_Code1 = K.U_Code1
            LEFT JOIN GI_Kala S ON S.GI_Code = K.K_GI
            LEFT JOIN GI_Kala G ON G.GI_Code = S.GI_PCode
            LEFT JOIN BoExhibitors E ON E.ExhCode = K.K_ProviderCode
        WHERE )"_s;
    // A NULL list is every item; a user without a row sees none.
    sql += server::core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s, true);
    sql += giCondition;
    // 1 is foreign, 2 is domestic, and other values add no condition, which also lists items with
    // no provider kind. A chosen supplier counts with 1 alone.
    if (providerKind == 1) {
        sql += u" AND K.K_ProviderKind = 'E'"_s;
        if (supplierChosen)
            sql += u" AND K.K_ProviderCode = :BO_Code"_s;
    } else if (providerKind == 2) {
        sql += u" AND K.K_ProviderKind = 'I'"_s;
    }
    return sql + u" ORDER BY K.K_Code"_s;
}

// Replaces the caller's params with exactly those the returned text names, so both must be used
// together. With foreign goods and supplier 7 chosen, the text holds :BO_Code and params holds
// BO_Code = 7.
QString TFKala::listSql(engine::Params& params) const
{
    params = server::core::visibilityParams(CurrentUserCode, m_giParams);
    const int kind = RgProvider->checkedId();
    // The same test decides about the parameter and the SQL condition; if they differed, the query
    // would have an unbound or an unknown parameter.
    const bool supplier = kind == 1 && CxSupplier->currentIndex() >= 0;
    if (supplier)
        params.insert(u"BO_Code"_s, CxSupplier->currentData().toInt());
    return kalaListSql(m_giCondition, kind, supplier);
}

// The common path of every re-read: filter changes, activation and refresh end here. The text
// filters live in the model and are applied again by setRows().
void TFKala::openList()
{
    loadLookups();
    // Must be read before setRows(), because a model reset makes the grid lose its current row.
    const QString current = currentCode();
    engine::Params params;
    const QString sql = listSql(params);
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    Model->setRows(q.rows());
    // Finds the former item by code, since its row number may have changed; if it is gone or
    // filtered out, the first row is used.
    if (!current.isEmpty() && locate(current))
        return;
    if (Model->rowCount() > 0)
        cxGrid1->setCurrentIndex(Model->index(0, KalaListModel::columnOf(u"K_Name1"_s)));
}

void TFKala::FormActivate()
{
    // Drops the narrowing to one item that a secondary code left behind. The texts in the name and
    // code boxes keep filtering.
    Model->setOnlyCode(QString());
    openList();
}

// Re-reads with the present filters, keeping even the narrowing to one item, which FormActivate()
// would lift.
void TFKala::refreshList()
{
    openList();
}

// Filters by a group, fills the section box with its sections and opens it. A code the box does
// not hold clears the group filter and gives false, so the list does not stay on the previous
// group.
bool TFKala::chooseGroup(const QString& code)
{
    CxGroup->setCurrentIndex(CxGroup->findData(code));
    if (CxGroup->currentIndex() < 0) {
        clearGroup();
        return false;
    }
    // The first two characters of K_GI are the group's code: with group 12, a K_GI of 1203 passes
    // and 1303 does not. Items of all the group's sections are caught without a join.
    m_giCondition = u" AND (substr(K.K_GI, 1, 2) = :GI_Group)"_s;
    m_giParams = {{u"GI_Group"_s, code}};
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
            SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G
            ORDER BY GI_Code)sql"_s);
    q.setParam(u"G"_s, code);
    q.open();
    const engine::ResultSet rows = q.rows();
    CxItem->clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        CxItem->addItem(rows.rows[r][1].toString() + u" - "_s + rows.rows[r][0].toString(), rows.rows[r][0]);
    // The first added section would otherwise be selected by itself, and the box would show a
    // section the list is not filtered by.
    CxItem->setCurrentIndex(-1);
    CxItem->setEnabled(true);
    openList();
    dropDown(CxItem);
    return true;
}

// Empties the section box as well: its entries belong to the group being cleared, and a section
// condition must not outlive it.
void TFKala::clearGroup()
{
    CxGroup->setCurrentIndex(-1);
    CxItem->clear();
    CxItem->setEnabled(false);
    m_giCondition.clear();
    m_giParams.clear();
    openList();
}

bool TFKala::chooseSection(const QString& code)
{
    CxItem->setCurrentIndex(CxItem->findData(code));
    if (CxItem->currentIndex() < 0) {
        clearSection();
        return false;
    }
    // Replaces the group condition instead of adding to it, as the exact section is already
    // narrower. The parameters are replaced in step, so no GI_Group is left without a place in the
    // text.
    m_giCondition = u" AND (K.K_GI = :GI_Section)"_s;
    m_giParams = {{u"GI_Section"_s, code}};
    openList();
    return true;
}

// Widens the list by one level: back to the chosen group if there is one, otherwise to goods of
// every group.
void TFKala::clearSection()
{
    CxItem->setCurrentIndex(-1);
    if (CxGroup->currentIndex() >= 0) {
        m_giCondition = u" AND (substr(K.K_GI, 1, 2) = :GI_Group)"_s;
        m_giParams = {{u"GI_Group"_s, CxGroup->currentData().toString()}};
    } else {
        m_giCondition.clear();
        m_giParams.clear();
    }
    openList();
}

// Checks the button before reading, because listSql() takes the kind from the button group and not
// from this argument. Out-of-range values are clamped: 5 checks button 2.
void TFKala::setSupplierKind(int kind)
{
    RgProvider->button(std::clamp(kind, 0, 2))->setChecked(true);
    CxSupplier->setEnabled(kind == 1);
    // Without this a supplier chosen earlier would stay visible in a disabled box while the list
    // ignores it.
    if (kind != 1)
        CxSupplier->setCurrentIndex(-1);
    openList();
}

// Works while the foreign kind is checked; with another kind setSupplierKind() clears the choice
// again, and the answer is false. An unknown code also gives false, with the foreign list
// unfiltered by supplier.
bool TFKala::chooseSupplier(int exhCode)
{
    CxSupplier->setCurrentIndex(CxSupplier->findData(exhCode));
    setSupplierKind(RgProvider->checkedId());
    return CxSupplier->currentIndex() >= 0;
}

void TFKala::setNameSearch(const QString& text)
{
    // setText() sends textChanged, which calls this method again with equal texts; that second
    // call filters. Filtering here as well would do the work twice.
    if (EdName->text() != text)
        EdName->setText(text); // filters through textChanged
    else
        Model->setNameFilter(text);
}

// Filters by the codes in the list and, when nothing is left, tries the text as a secondary code
// of an item. Like setNameSearch(), it first brings the box in line and lets textChanged call it
// again.
void TFKala::setCodeSearch(const QString& text)
{
    if (EdCode->text() != text) {
        EdCode->setText(text);
        return;
    }
    // Lifts the narrowing of an earlier secondary code first; otherwise it would override the new
    // text, and the count below would describe the old item.
    Model->setOnlyCode(QString());
    Model->setCodeFilter(text);
    const QString t = text.trimmed();
    if (t.isEmpty() || Model->shownCount() > 0)
        return;
    // No listed code holds the text: it may be a secondary code of an item.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT O.K_Code, K.K_Name1 FROM KalaOCode O JOIN KalaId K ON K.K_Code = O.K_Code
        WHERE O.K_OCode = :KCode)sql"_s);
    // The whole code has to match here, unlike the list filter, which accepts a part. Typing 123
    // slowly asks the database after each digit that leaves the list empty.
    q.setParam(u"KCode"_s, t);
    q.open();
    // An item the user may not see is not named.
    if (q.isEmpty() || Model->rows().isEmpty())
        return;
    const QString owner = q.fieldByName(u"K_Code"_s).asString();
    const int codeField = Model->rows().columnIndex(u"K_Code"_s);
    // Searches the loaded rows, not just those shown, since the code filter has just hidden them.
    // The rows already obey visibility, group and supplier, so an owner outside the chosen group
    // is passed over as well.
    if (std::none_of(Model->rows().rows.cbegin(), Model->rows().rows.cend(),
                     [&](const engine::Row& row) { return row[codeField].toString() == owner; }))
        return;
    // Overrides the code text that matched nothing, so the owner appears although none of its own
    // codes holds the typed text.
    Model->setOnlyCode(owner);
    ShowInfoMessage(u"این کد بعنوان کد فرعی کالای "_s + q.fieldByName(u"K_Name1"_s).asString() +
                    u" تعریف شده است."_s);
}

QString TFKala::currentCode() const
{
    return currentValue(u"K_Code"_s).toString();
}

// Maps the grid's current row through the filter row before asking the model, which knows nothing
// of that filtering. No current row gives an empty QVariant, which currentCode() turns into an
// empty string.
QVariant TFKala::currentValue(const QString& field) const
{
    const QModelIndex i = cxGrid1->currentIndex();
    if (!i.isValid())
        return {};
    int row = i.row();
    if (auto* filterRow = gridkit::GridFilterRow::of(*cxGrid1))
        row = filterRow->sourceRow(row);
    return Model->value(row, field);
}

bool TFKala::hasCurrent() const
{
    return !currentCode().isEmpty();
}

// Makes the item current if both the model's filters and the grid's filter row let it through;
// otherwise the current row stays as it was and the answer is false.
bool TFKala::locate(const QString& kCode)
{
    const int r = Model->shownRowOf(kCode);
    if (r < 0)
        return false;
    QModelIndex i = Model->index(r, KalaListModel::columnOf(u"K_Name1"_s));
    if (auto* filterRow = gridkit::GridFilterRow::of(*cxGrid1))
        i = filterRow->proxy()->mapFromSource(i);
    // The model has the item, but the filter row hides it, so the proxy has no index for it.
    if (!i.isValid())
        return false;
    cxGrid1->setCurrentIndex(i);
    return true;
}

// Counts what the grid displays, after the filter row; Model->rowCount() can be larger, as it
// knows just the model's own filters.
int TFKala::shownCount() const
{
    return cxGrid1->model()->rowCount();
}

QAction* TFKala::action(const QString& name) const
{
    return m_actions.value(name);
}

// The gate for buttons, shortcuts, menu entries and double clicks. True means that the handler was
// called, not that it changed anything.
bool TFKala::runAction(const QString& name)
{
    const KalaActionRow* row = kalaAction(name);
    QAction* a = m_actions.value(name);
    // A disabled or hidden command is refused silently, before the right is tested, so no message
    // appears for something the form does not offer. Menu commands also stop when the menu button
    // is off, which covers their shortcuts.
    if (!row || !a || !a->isEnabled() || !a->isVisible() ||
        (row->needsOperations && !BtnOperations->isEnabled()))
        return false;
    // Tested at each call, so the entry stays enabled and the user is told why it does not run.
    if (row->granted && !row->granted()) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    (this->*(row->run))();
    return true;
}

// Moves focus between the filter boxes and the grid by keyboard, and lets Delete empty a box. True
// swallows the key, so the box does not react to it as well.
bool TFKala::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == CxGroup) {
        // Does the same as the × button beside the box, including the re-read of the list.
        if (key == Qt::Key_Delete) {
            clearGroup();
            return true;
        }
        if (enter) {
            (CxItem->isEnabled() ? static_cast<QWidget*>(CxItem) : cxGrid1)->setFocus();
            return true;
        }
    } else if (watched == CxItem) {
        if (key == Qt::Key_Delete) {
            clearSection();
            return true;
        }
        if (enter) {
            EdName->setFocus();
            return true;
        }
    } else if (watched == EdName) {
        if (key == Qt::Key_Delete) {
            // Empties the whole text instead of one character; textChanged then lifts the name
            // filter.
            EdName->clear();
            return true;
        }
        // Enter goes straight to the results, while Down steps to the code box first.
        if (key == Qt::Key_Down || enter) {
            (enter ? static_cast<QWidget*>(cxGrid1) : EdCode)->setFocus();
            return true;
        }
    } else if (watched == EdCode) {
        if (key == Qt::Key_Delete) {
            EdCode->clear();
            return true;
        }
        if (key == Qt::Key_Up) {
            EdName->setFocus();
            return true;
        }
        if (key == Qt::Key_Down || enter) {
            cxGrid1->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFKala::BackClick()
{
    // Destroys the form through WA_DeleteOnClose, but Qt deletes it later from the event loop, so
    // runAction() can still return normally.
    close();
}

void TFKala::FocusNameClick()
{
    EdName->setFocus();
}

void TFKala::exportClick(const QString& kind)
{
    // The kind is the text passed by the export menu in buildLayout(); one that gives no format
    // ends here without a message.
    const auto format = gridkit::gridExportFormatOf(kind);
    if (format)
        gridkit::exportGridInteractive(*cxGrid1, *format, u"ليست کالاها "_s, QString::fromLatin1(kFormName),
                                       this);
}

} // namespace goods
