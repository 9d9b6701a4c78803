/*
 * Shows the party list and carries out its commands. The rows live in the shared dataset
 * FDM1->TGuys; GuysListModel keeps the numbers of the rows that pass the name and code searches
 * and follows the dataset's signals, and the grid's filter row can narrow that result further. The
 * commands of guysActionTable, whether started by button, menu, shortcut or double click, pass
 * through TFGuys::runAction, which checks the enabled state and the right before it calls the
 * handler. Three row numberings are in use (dataset, model and view), and a row must be converted
 * before it is passed from one to another.
 */
#include "UGuys.h"

#include "PartyRoutines.h"
#include "UGuyTafzil.h"
#include "UGuys_NE.h"

#include "core/access/UAccess.h"
#include "core/data/CardReader.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/parties/PartyProcedures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

// ---- The model -----------------------------------------------------------------------------------------

const QVector<GuysListModel::Column>& GuysListModel::columns()
{
    // This order is the model's column order, and buildListPage takes its column keys and initial
    // hiding from it. Guy_Kind, GR_Name and GG_Name are computed: fieldValue derives them from
    // G_Kind, G_Region and G_Group.
    static const QVector<Column> cols{
        {u"Guy_Code"_s, u"کد"_s, true},
        {u"G_Name"_s, u"نام شخص"_s, true},
        {u"Office_name"_s, u"نام شرکت"_s, true},
        {u"Guy_Kind"_s, u"ماهيت"_s, true},
        {u"G_Active"_s, u"فعال"_s, true},
        {u"G_Credit"_s, u"ميزان اعتبار"_s, true},
        {u"Addr"_s, u"آدرس"_s, true},
        {u"BYPrice"_s, u"مانده حساب اوليه"_s, false},
        {u"Tel"_s, u"تلفن"_s, false},
        {u"Mobile"_s, u"شماره همراه"_s, false},
        {u"Fax"_s, u"فاکس"_s, false},
        {u"GG_Name"_s, u"گروه مشتری"_s, false},
        {u"GR_Name"_s, u"نام ناحيه"_s, false},
        {u"Tax_Code"_s, u"کد اقتصادی"_s, false},
        {u"Postal_Code"_s, u"کد پستی"_s, false},
        {u"Mail"_s, u"پست الکترونيک"_s, false},
        {u"Web"_s, u"وب سايت"_s, false},
    };
    return cols;
}

// Ignores case, so guy_code finds column 0; an unknown key gives -1.
int GuysListModel::columnOf(const QString& key)
{
    const auto& cols = columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Any kind other than 1 and 2 gets the default label. That includes a NULL kind, which fieldValue
// turns into 0 with toInt.
QString GuysListModel::kindLabel(int kind)
{
    switch (kind) {
    case 1:
        return u"فروشنده"_s;
    case 2:
        return u"همکــار"_s;
    default:
        return u"خـریدار"_s;
    }
}

GuysListModel::GuysListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Drops the signals of the former dataset first; otherwise a dataset that is no longer displayed
// would keep resetting this list. A null dataset is accepted and leaves the list empty.
void GuysListModel::setDataSet(TMSDataSet* dataset)
{
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        // One party changed: the narrowing is worked out again over the held rows (no statement).
        connect(dataset, &TMSDataSet::rowsReset, this, &GuysListModel::reset);
        // A change in place keeps the row numbers stored in m_shown, so it can be handled for one
        // row. An insert or a removal shifts those numbers and needs the full reset.
        connect(dataset, &TMSDataSet::rowChanged, this, &GuysListModel::rowChanged);
        connect(dataset, &TMSDataSet::rowInserted, this, &GuysListModel::reset);
        connect(dataset, &TMSDataSet::rowRemoved, this, &GuysListModel::reset);
        connect(dataset, &QObject::destroyed, this, &GuysListModel::reset);
    }
    reset();
}

// The searches do not use region and group names, so m_shown stays valid and announcing changed
// cells is enough; a reset would cost the grid its highlight. With nothing shown there is no last
// row to name, hence the test.
void GuysListModel::setLookups(QHash<qint64, QString> regions, QHash<qint64, QString> groups)
{
    m_regions = std::move(regions);
    m_groups = std::move(groups);
    if (!m_shown.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_shown.size()) - 1, int(columns().size()) - 1));
}

// Null while there is no dataset or it is not active. The pointer leads into the dataset itself,
// so methods fetch it again on each call and do not store it.
const engine::ResultSet* GuysListModel::rows() const
{
    return m_dataset && m_dataset->active() ? &m_dataset->rows() : nullptr;
}

// Looks up the field positions again, since a new result may have other columns, and then rebuilds
// m_shown. The positions must be set before refilter runs, because rowMatches reads m_nameField
// and m_codeField.
void GuysListModel::reset()
{
    beginResetModel();
    m_fieldOfColumn.clear();
    m_codeField = m_nameField = m_kindField = m_regionField = m_groupField = -1;
    if (const auto* r = rows()) {
        for (const Column& c : columns())
            m_fieldOfColumn << r->columnIndex(c.key);
        m_codeField = r->columnIndex(u"Guy_Code"_s);
        m_nameField = r->columnIndex(u"G_Name"_s);
        m_kindField = r->columnIndex(u"G_Kind"_s);
        m_regionField = r->columnIndex(u"G_Region"_s);
        m_groupField = r->columnIndex(u"G_Group"_s);
    }
    refilter();
    endResetModel();
}

// Both searches must match, and an empty pattern lets every row through. A pattern whose column is
// absent matches nothing. The caller must already have checked that rows() is not null and that
// dataRow is in range.
bool GuysListModel::rowMatches(int dataRow) const
{
    const engine::Row& row = rows()->rows[dataRow];
    if (!m_namePattern.isEmpty() &&
        (m_nameField < 0 || !gridkit::wildcardMatches(row[m_nameField].toString(), m_namePattern)))
        return false;
    return m_codePattern.isEmpty() ||
           (m_codeField >= 0 && gridkit::wildcardMatches(row[m_codeField].toString(), m_codePattern));
}

void GuysListModel::rowChanged(int dataRow)
{
    // A party changed in place (an edit): when it stays shown or hidden as it was, only its cells change.
    const auto* r = rows();
    if (!r || dataRow < 0 || dataRow >= r->rowCount())
        return reset();
    // refilter appends row numbers in rising order, which the binary search depends on. With
    // m_shown = {0, 2, 5}, row 2 is found at position 1 and counts as shown; row 3 lands on the 5
    // and counts as hidden.
    const auto at = std::lower_bound(m_shown.cbegin(), m_shown.cend(), dataRow);
    const bool shown = at != m_shown.cend() && *at == dataRow;
    // The change moved the party into or out of the search result, so the number of shown rows
    // changes and the list has to be rebuilt.
    if (shown != rowMatches(dataRow))
        return reset();
    if (shown) {
        const int i = int(at - m_shown.cbegin());
        emit dataChanged(index(i, 0), index(i, int(columns().size()) - 1));
    }
}

// Emits no model signals of its own, so it must be called between beginResetModel and
// endResetModel.
void GuysListModel::refilter()
{
    m_shown.clear();
    const auto* r = rows();
    if (!r)
        return;
    m_shown.reserve(r->rowCount());
    for (int i = 0; i < r->rowCount(); ++i)
        if (rowMatches(i))
            m_shown << i;
}

// Builds a pattern that finds the text anywhere in the field: " ali " is trimmed and becomes "*",
// then MakeFilterPattern("ali"), then "*". Blank text gives an empty pattern, which rowMatches
// reads as no search.
static QString searchPattern(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : u"*"_s + MakeFilterPattern(t) + u"*"_s;
}

void GuysListModel::setNameFilter(const QString& text)
{
    beginResetModel();
    m_namePattern = searchPattern(text);
    refilter();
    endResetModel();
}

void GuysListModel::setCodeFilter(const QString& text)
{
    beginResetModel();
    m_codePattern = searchPattern(text);
    refilter();
    endResetModel();
}

// Converts a model row to a dataset row. With m_shown = {0, 2, 5}, shown row 1 gives 2, and shown
// row 3 gives -1, for which fieldValue returns an empty value.
int GuysListModel::dataRow(int shownRow) const
{
    return shownRow >= 0 && shownRow < m_shown.size() ? m_shown[shownRow] : -1;
}

// Takes a dataset row, whereas value() takes a model row. It answers for any field of the dataset
// and not just the grid's columns; the details page and the phone-book copy rely on that.
QVariant GuysListModel::fieldValue(int dataRow, const QString& field) const
{
    const auto* r = rows();
    if (!r || dataRow < 0 || dataRow >= r->rowCount())
        return {};
    const engine::Row& row = r->rows[dataRow];
    auto at = [&row](int f) { return f >= 0 && f < row.size() ? row[f] : QVariant(); };
    if (field == u"Guy_Kind")
        return kindLabel(at(m_kindField).toInt());
    // A NULL id gives an empty value, while an id that is missing from the lookups gives an empty
    // string. The group name below follows the same rule.
    if (field == u"GR_Name") {
        const QVariant id = at(m_regionField);
        return id.isNull() ? QVariant() : QVariant(m_regions.value(id.toLongLong()));
    }
    if (field == u"GG_Name") {
        const QVariant id = at(m_groupField);
        return id.isNull() ? QVariant() : QVariant(m_groups.value(id.toLongLong()));
    }
    return at(r->columnIndex(field));
}

QVariant GuysListModel::value(int shownRow, const QString& field) const
{
    return fieldValue(dataRow(shownRow), field);
}

// Looks through the shown rows only, so -1 can also mean that a search hides the party. Codes are
// compared without surrounding blanks.
int GuysListModel::shownRowOf(const QString& guyCode) const
{
    const auto* r = rows();
    if (!r || m_codeField < 0)
        return -1;
    const QString code = guyCode.trimmed();
    for (int i = 0; i < m_shown.size(); ++i)
        if (r->rows[m_shown[i]][m_codeField].toString().trimmed() == code)
            return i;
    return -1;
}

// Copies the shown rows for printing and appends the three computed fields to each copy. Names and
// values are appended in the same order and must stay so, because a cell belongs to its column by
// position. Row i of the result is model row i, which PrintAddressClick depends on.
engine::ResultSet GuysListModel::shownRows() const
{
    engine::ResultSet out;
    const auto* r = rows();
    if (!r)
        return out;
    out.columns = r->columns;
    out.columns << u"Guy_Kind"_s << u"GR_Name"_s << u"GG_Name"_s;
    out.rows.reserve(m_shown.size());
    for (int i : m_shown) {
        engine::Row row = r->rows[i];
        row << fieldValue(i, u"Guy_Kind"_s) << fieldValue(i, u"GR_Name"_s) << fieldValue(i, u"GG_Name"_s);
        out.rows << row;
    }
    return out;
}

// A flat table has no children, so a valid parent gets 0.
int GuysListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int GuysListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant GuysListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const Column& c = columns()[index.column()];
    const int row = m_shown[index.row()];
    // The active flag is drawn as a check mark without text. A NULL converts to 0 and appears
    // unchecked.
    if (c.key == u"G_Active") {
        if (role == Qt::CheckStateRole)
            return fieldValue(row, c.key).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const QVariant v = fieldValue(row, c.key);
    // Amounts leave the model as grouped text, so code that reads the display role gets a string
    // here and not a number.
    if (c.key == u"G_Credit" || c.key == u"BYPrice")
        return FieldValue(c.key, v).asCurrency().formatGrouped();
    return v;
}

QVariant GuysListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns().size())
        return columns()[section].caption;
    // Row headers are left to Qt, which numbers them from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- The commands --------------------------------------------------------------------------------------

namespace
{

// Reads CurrentAccess at the moment of the call. The action table is built once, so it holds
// functions that ask for the right and not the answers.
bool guysRight(TypeItem item)
{
    return CurrentAccess.F_Guys.contains(item);
}

const QString kNothingToPrint = u"اطلاعاتي براي چاپ وجود ندارد"_s;

// There are no texts for single codes, only the general one, and TeleAdded is the only code taken
// as success.
const Refusals<> kCopyToPhoneBookRefusals{
    {}, u"خطا در ثبت اطلاعات در دفترچه تلفن"_s, [](int code) { return code == server::parties::TeleAdded; }};

QString phoneBookInsertError(const engine::EngineError& error)
{
    return ServerErrorText(DbInsertErrorText(), error);
}

} // namespace

// Each row holds a command's name, its two keys, the right to ask for, its handler and whether it
// is bound to the state of the year. The name ties the row to its QAction and to the button made
// in buildListPage, so all of them must spell it alike. A null right means that runAction asks for
// no permission.
const QVector<GuysActionRow>& guysActionTable()
{
    using T = TFGuys;
    using K = QKeyCombination;
    static const QVector<GuysActionRow> rows{
        {"New", K(Qt::Key_F2), K(Qt::Key_Insert), [] { return guysRight(TypeItem::TI_Create); }, &T::NewClick,
         true},
        {"Continuous", K(Qt::ControlModifier, Qt::Key_F2), K(), [] { return guysRight(TypeItem::TI_Create); },
         &T::ContinuousClick, true},
        {"Edit", K(Qt::Key_F4), K(), [] { return guysRight(TypeItem::TI_Edit); }, &T::EditClick, true},
        {"Delete", K(Qt::Key_F3), K(Qt::Key_Delete), [] { return guysRight(TypeItem::TI_Delete); },
         &T::DeleteClick, true},
        {"PhoneBook", K(), K(), nullptr, &T::PhoneBookClick, false},
        {"CardSearch", K(Qt::Key_F6), K(), nullptr, &T::CardSearchClick, false},
        {"Tafzil", K(), K(), nullptr, &T::TafzilClick, true},
        {"Import", K(), K(), [] { return CurrentAccess.Guy_ImportFromExcel; }, &T::ImportClick, true},
        {"Print", K(), K(), [] { return CurrentAccess.F_Kala.contains(TypeKalaForm::K_Print); },
         &T::PrintClick, false},
        {"PrintAddress", K(), K(), nullptr, &T::PrintAddressClick, false},
        {"Back", K(Qt::Key_Escape), K(), nullptr, &T::BackClick, false},
    };
    return rows;
}

// The pointer stays valid for the rest of the program, because the table is a static constant.
static const GuysActionRow* guysAction(const QString& name)
{
    for (const GuysActionRow& row : guysActionTable())
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// The fields are asked for through value, so the caller decides which party they come from. For
// example, " 021 " is sent as "021", while a text of three blanks is sent as NULL.
QVariantMap phoneBookParams(const std::function<QVariant(const QString&)>& value)
{
    // A NULL column goes as NULL; an empty text too (trimmed values, as every entry path sends them).
    auto text = [&value](const char* field) -> QVariant {
        const QVariant v = value(QLatin1String(field));
        const QString t = v.toString().trimmed();
        // The NULL is a QVariant of type QString: isNull() holds, yet the type remains text.
        return v.isNull() || t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
    };
    return {{u"Guys_Code"_s, text("Guy_Code")},
            {u"Name"_s, text("G_Name")},
            {u"Tel_1"_s, text("Tel")},
            {u"Tel_2"_s, text("Office_Tel1")},
            {u"Mobile"_s, text("Mobile")},
            {u"Fax"_s, text("Fax")},
            {u"Site"_s, text("Web")},
            {u"Mail"_s, text("Mail")},
            {u"Company"_s, text("Office_name")},
            {u"Tel_Comany"_s, text("Office_Tel1")},
            {u"Company_Add"_s, text("Office_Adr")}};
}

// ---- The form ------------------------------------------------------------------------------------------

TFGuys::TFGuys(QWidget* parent) : QWidget(parent)
{
    // The object name is also passed to createGuy, editGuy, deleteGuy and the phone-book call, so
    // it is more than a label for the widget.
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(u"معرفي اشخاص و شرکتها"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    layout->addWidget(Pages);
    // The order matters: buildListPage makes Model, the buttons and BtnMore, and buildActions then
    // hangs its menu on BtnMore. applyYearState further down needs the finished actions.
    buildListPage();
    buildDetailsPage();
    buildActions();
    gridkit::applyCurrentGridStyle(*this);
    // Without FDM1 the form still opens, with an empty list.
    Model->setDataSet(FDM1 ? FDM1->TGuys : nullptr);
    refreshLookups();
    applyYearState();
    // Connected last, when the boxes written by fillDetails exist and the view has its model;
    // giving a view another model replaces its selection model and would leave a connection
    // behind. A party changed in place sends dataChanged, which is not watched here, so its
    // details are filled again at the next switch of tab or row.
    connect(Pages, &QTabWidget::currentChanged, this, [this] { fillDetails(); });
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fillDetails(); });
    connect(Model, &QAbstractItemModel::modelReset, this, [this] { fillDetails(); });
}

void TFGuys::buildListPage()
{
    PageList = new QWidget(Pages);
    PageList->setObjectName(u"PageList"_s);
    Pages->addTab(PageList, u"ليست اشخاص"_s);
    auto* v = new QVBoxLayout(PageList);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجوي نام :"_s, PageList));
    EdName = new QLineEdit(PageList);
    EdName->setObjectName(u"EdName"_s);
    search->addWidget(EdName, 2);
    search->addWidget(new QLabel(u"جستجوي کد :"_s, PageList));
    EdCode = new QLineEdit(PageList);
    EdCode->setObjectName(u"EdCode"_s);
    EdCode->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(EdCode, 1);
    BtnCard = new QPushButton(u"کارت   F6"_s, PageList);
    BtnCard->setObjectName(u"CardSearch"_s);
    search->addWidget(BtnCard);
    v->addLayout(search);

    cxGrid1 = new QTableView(PageList);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    Model = new GuysListModel(this);
    cxGrid1->setModel(Model);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->setDefaultSectionSize(22);
    QStringList keys;
    for (const auto& c : GuysListModel::columns())
        keys << c.key;
    gridkit::setColumnKeys(*cxGrid1, keys);
    // Must follow setModel, because the header has no sections to hide before it. The index works
    // for both lists since keys was filled in the order of columns().
    for (int c = 0; c < keys.size(); ++c)
        cxGrid1->setColumnHidden(c, !GuysListModel::columns()[c].shown);
    // With the filter row in place a view row need not be the same row in Model, so
    // currentSourceRow and locate convert between the two.
    auto* filterRow = new gridkit::GridFilterRow(*cxGrid1, PageList);
    v->addWidget(filterRow);
    v->addWidget(cxGrid1, 1);
    gridkit::GridMenuSpec spec;
    spec.formName = QString::fromLatin1(kFormName);
    spec.gridSuffix = u"cxGrid1"_s;
    spec.proposedName = [] { return u"ليست اشخاص و شرکت ها"_s; };
    gridkit::installGridMenu(*cxGrid1, spec);

    auto* buttons = new QHBoxLayout;
    // The click handler keeps the pointer and not a copy of the text, so name has to be a string
    // literal. It must also be a name from guysActionTable, or runAction does nothing.
    auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, PageList);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, name] { runAction(QString::fromLatin1(name)); });
        return b;
    };
    BtnNew = button("New", u"F2   جــديد "_s);
    BtnEdit = button("Edit", u" اصلاح     F4"_s);
    BtnDelete = button("Delete", u"حذف    F3"_s);
    BtnTafzil = button("Tafzil", u"ايجاد تفضيل براي ساير حسابها"_s);
    BtnImport = button("Import", u"فراخواني ليست اشخاص از فايل اکسل"_s);
    BtnPrint = button("Print", u"چاپ لیست اشخاص"_s);
    BtnPrintAddress = button("PrintAddress", u"چاپ آدرس "_s);
    BtnExport = new QToolButton(PageList);
    BtnExport->setText(u"استخراج داده ها"_s);
    BtnExport->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(BtnExport);
    for (const QString& kind : {u"Excel"_s, u"Html"_s, u"Text"_s, u"Xml"_s})
        exportMenu->addAction(kind, this, [this, kind] { exportClick(kind); });
    BtnExport->setMenu(exportMenu);
    gridkit::makeRoomForMenuArrow(*BtnExport);
    buttons->addWidget(BtnExport);
    BtnMore = new QToolButton(PageList);
    BtnMore->setText(u"..."_s);
    BtnMore->setPopupMode(QToolButton::InstantPopup);
    buttons->addWidget(BtnMore);
    BtnBack = button("Back", u"بازگشت    Esc"_s);
    connect(BtnCard, &QPushButton::clicked, this, [this] { runAction(u"CardSearch"_s); });
    v->addLayout(buttons);

    connect(EdName, &QLineEdit::textChanged, this, &TFGuys::setNameSearch);
    connect(EdCode, &QLineEdit::textChanged, this, &TFGuys::setCodeSearch);
    // Going through runAction makes a double click obey the same right and year state as F4.
    connect(cxGrid1, &QTableView::doubleClicked, this, [this] { runAction(u"Edit"_s); });
    for (QWidget* w : std::initializer_list<QWidget*>{EdName, EdCode, cxGrid1})
        w->installEventFilter(this);
}

void TFGuys::buildDetailsPage()
{
    PageDetails = new QWidget(Pages);
    PageDetails->setObjectName(u"PageDetails"_s);
    Pages->addTab(PageDetails, u"جزئيات"_s);
    auto* grid = new QHBoxLayout(PageDetails);
    const QList<QList<std::pair<QString, QString>>> columns{
        {{u"Guy_Code"_s, u"کد :"_s},
         {u"G_Name"_s, u"نام :"_s},
         {u"GG_Name"_s, u"گروه قيمت :"_s},
         {u"Tax_Code"_s, u"کد اقتصادی :"_s},
         {u"Addr"_s, u"آدرس :"_s},
         {u"GR_Name"_s, u"ناحيه :"_s},
         {u"Tel"_s, u"تلفن :"_s},
         {u"Mobile"_s, u"همراه :"_s},
         {u"Fax"_s, u"فاکس :"_s},
         {u"National_Code"_s, u"کد ملی :"_s},
         {u"Postal_Code"_s, u"کد پستی :"_s}},
        {{u"BYPrice"_s, u"مانده اوليه :"_s},
         {u"G_Credit"_s, u"ميزان اعتبار :"_s},
         {u"GurantName"_s, u"نام ضامن :"_s},
         {u"GurantTel"_s, u"تلفن ضامن :"_s},
         {u"GurantMobile"_s, u"همراه ضامن :"_s},
         {u"GurantAddr"_s, u"آدرس ضامن :"_s},
         {u"GurantDesc"_s, u"توضيحات ضامن :"_s},
         {u"Mail"_s, u"پست الکترونيک :"_s},
         {u"Web"_s, u"وب سايت :"_s},
         {u"Note"_s, u"يادداشت :"_s}},
    };
    // DetailBoxes is keyed by field name, so fillDetails needs no knowledge of the layout. A field
    // added to the lists above is shown without further code, unless it is an amount that needs
    // formatting.
    for (const auto& column : columns) {
        auto* form = new QFormLayout;
        for (const auto& [field, caption] : column) {
            auto* box = new QLineEdit(PageDetails);
            box->setObjectName(u"Det_"_s + field);
            box->setReadOnly(true);
            if (field == u"Mail" || field == u"Web")
                box->setLayoutDirection(Qt::LeftToRight);
            DetailBoxes.insert(field, box);
            form->addRow(caption, box);
            // The side of the opening balance goes directly under the amount. It is a label
            // outside DetailBoxes because its text is derived from BYKind and BYPrice together.
            if (field == u"BYPrice") {
                LbSide = new QLabel(u"---"_s, PageDetails);
                LbSide->setObjectName(u"LbSide"_s);
                form->addRow(u"ماهيت مانده :"_s, LbSide);
            }
        }
        grid->addLayout(form);
    }
}

// Every command gets an action, even one without a button or menu entry, because the action
// carries the shortcuts and the enabled state that runAction checks.
void TFGuys::buildActions()
{
    auto* more = new QMenu(BtnMore);
    for (const GuysActionRow& row : guysActionTable()) {
        const QString name = QString::fromLatin1(row.name);
        auto* a = new QAction(name, this);
        a->setObjectName(name);
        QList<QKeySequence> keys;
        for (const QKeyCombination k : {row.key, row.secondKey})
            if (k.toCombined() != 0)
                keys << QKeySequence(k);
        if (!keys.isEmpty()) {
            a->setShortcuts(keys);
            // The keys work only while the focus is in this form or one of its children, so
            // another form can use the same keys.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(a, &QAction::triggered, this, [this, name] { runAction(name); });
        addAction(a);
        m_actions.insert(name, a);
    }
    // The list's menu: creation, continuous entry and the phone-book copy.
    m_actions.value(u"New"_s)->setText(u"ايجاد يک شخص / شرکت جديد   F2"_s);
    m_actions.value(u"Continuous"_s)->setText(u"ايجاد شخص / شرکت بصورت متوالي   Ctrl+F2"_s);
    m_actions.value(u"PhoneBook"_s)->setText(u"ارسال اطلاعات شخص به دفترچه تلفن"_s);
    for (const char* n : {"New", "Continuous", "PhoneBook"})
        more->addAction(m_actions.value(QString::fromLatin1(n)));
    more->addAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, this, [this] {
        gridkit::storeGridLayout(*cxGrid1, QString::fromLatin1(kFormName), u"cxGrid1"_s);
    });
    BtnMore->setMenu(more);
    gridkit::makeRoomForMenuArrow(*BtnMore);
}

// Commands stay enabled only if the current year is active and the Create_Next_Year flag is not
// set; a missing FDM0 counts as not active. Otherwise both halves are disabled: the buttons for
// the user to see, the actions because runAction and the shortcuts go by them. The state is taken
// once, in the constructor, and nothing here enables a command again.
void TFGuys::applyYearState()
{
    const bool editable = FDM0 && FDM0->ThisYearIsActive;
    const bool nextYear = ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year);
    if (editable && !nextYear)
        return;
    for (QPushButton* b : {BtnNew, BtnEdit, BtnDelete, BtnTafzil, BtnImport})
        b->setEnabled(false);
    for (const GuysActionRow& row : guysActionTable())
        if (row.yearBound)
            m_actions.value(QString::fromLatin1(row.name))->setEnabled(false);
}

QAction* TFGuys::action(const QString& name) const
{
    return m_actions.value(name);
}

// True means that the handler was called, not that it achieved anything: EditClick on an empty
// list still gives true. An unknown or disabled command gives false silently, a missing right
// gives false after a message.
bool TFGuys::runAction(const QString& name)
{
    const GuysActionRow* row = guysAction(name);
    QAction* a = m_actions.value(name);
    // A disabled command's key does nothing at all.
    if (!row || !a || !a->isEnabled())
        return false;
    if (row->granted && !row->granted()) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    (this->*(row->run))();
    return true;
}

// Loads the id-to-name maps that fieldValue uses. Without a connection empty maps are set, which
// leaves the region and group names blank. r[0] and r[1] follow the order of the SELECT lists, so
// the two must be changed together.
void TFGuys::refreshLookups()
{
    QHash<qint64, QString> regions, groups;
    if (FDM1 && FDM1->MSConnection1->connected()) {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(uR"sql(SELECT GR_Id, GR_Name FROM Guy_Region)sql"_s);
        q.open();
        for (const engine::Row& r : q.rows().rows)
            regions.insert(r[0].toLongLong(), r[1].toString());
        q.close();
        q.setSqlText(uR"sql(SELECT GG_Id, GG_Name FROM Guy_Group)sql"_s);
        q.open();
        for (const engine::Row& r : q.rows().rows)
            groups.insert(r[0].toLongLong(), r[1].toString());
    }
    Model->setLookups(std::move(regions), std::move(groups));
}

// Reached by typing, through textChanged, and by direct calls such as the one in CardSearchClick.
// A direct call with a new text sets the box, whose signal enters here again; the texts are then
// equal, so it goes no deeper, and the same filter is merely applied twice.
void TFGuys::setNameSearch(const QString& text)
{
    if (EdName->text() != text)
        EdName->setText(text);
    Model->setNameFilter(text);
}

void TFGuys::setCodeSearch(const QString& text)
{
    if (EdCode->text() != text)
        EdCode->setText(text);
    Model->setCodeFilter(text);
}

// Gives the model row of the highlighted party, converted through the filter row when there is
// one. If the view has rows but no highlight, the first row is taken, so the commands then act on
// the first party. An empty view gives -1.
static int currentSourceRow(const QTableView* view)
{
    if (view->model()->rowCount() == 0)
        return -1;
    const QModelIndex i = view->currentIndex();
    const int row = i.isValid() ? i.row() : 0;
    const auto* filterRow = gridkit::GridFilterRow::of(*view);
    return filterRow ? filterRow->sourceRow(row) : row;
}

bool TFGuys::hasCurrent() const
{
    return currentSourceRow(cxGrid1) >= 0;
}

QString TFGuys::currentCode() const
{
    return currentValue(u"Guy_Code"_s).toString().trimmed();
}

QVariant TFGuys::currentValue(const QString& field) const
{
    const int row = currentSourceRow(cxGrid1);
    return row < 0 ? QVariant() : Model->value(row, field);
}

// Counts the rows of the view's own model, so rows hidden by the filter row are left out.
int TFGuys::shownCount() const
{
    return cxGrid1->model()->rowCount();
}

// Moves the highlight to the party. It returns false and leaves the highlight alone when the party
// is not held or is hidden by a search or by the filter row. The row found is a model row and is
// mapped to the proxy before the view may use it.
bool TFGuys::locate(const QString& guyCode)
{
    int row = Model->shownRowOf(guyCode);
    if (row < 0)
        return false;
    if (auto* filterRow = gridkit::GridFilterRow::of(*cxGrid1)) {
        const QModelIndex proxied = filterRow->proxy()->mapFromSource(Model->index(row, 0));
        if (!proxied.isValid())
            return false;
        row = proxied.row();
    }
    cxGrid1->selectionModel()->setCurrentIndex(
        cxGrid1->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

// With no party at hand every box is emptied, so the values of the previous party do not linger.
void TFGuys::fillDetails()
{
    const bool any = hasCurrent();
    for (auto it = DetailBoxes.cbegin(); it != DetailBoxes.cend(); ++it) {
        const QString f = it.key();
        QString text;
        if (any) {
            const QVariant v = currentValue(f);
            text = f == u"BYPrice" || f == u"G_Credit" ? FieldValue(f, v).asCurrency().formatGrouped()
                                                       : v.toString();
        }
        it.value()->setText(text);
    }
    // The side is named only for an amount other than zero. A BYPrice of 500 with BYKind 1 gives
    // "بستانکار", 500 with BYKind 0 or NULL gives "بدهکار", and 0 gives "---" whatever BYKind
    // holds.
    const bool hasAmount = any && !FieldValue(u"BYPrice"_s, currentValue(u"BYPrice"_s)).asCurrency().isZero();
    LbSide->setText(!hasAmount                               ? u"---"_s
                    : currentValue(u"BYKind"_s).toInt() != 0 ? u"بستانکار"_s
                                                             : u"بدهکار"_s);
}

void TFGuys::showDetails()
{
    if (hasCurrent())
        Pages->setCurrentWidget(PageDetails);
}

// The common end of creating and editing. An empty code means that there is no particular party to
// go to, so locate is not called.
void TFGuys::afterChange(const QString& code)
{
    // The shared list was brought up to date for this party by the party routines.
    refreshLookups();
    Pages->setCurrentWidget(PageList);
    if (!code.isEmpty())
        locate(code);
}

void TFGuys::NewClick()
{
    Pages->setCurrentWidget(PageList);
    TFGuys_NE dialog(this);
    dialog.setWindowTitle(TFGuys_NE::newCaption());
    dialog.setCreating();
    // Only the result 1 goes on to createGuy; any other way out of the dialog creates nothing.
    if (ModalRunner::exec(dialog) != 1) {
        Pages->setCurrentWidget(PageList);
        return;
    }
    const GuyValues values = dialog.values();
    const GuyOutcome out = createGuy(values, GuySource::PartyList, objectName());
    // After a failed creation there is no new party to find, so an empty code is passed and the
    // list is only brought up to date.
    afterChange(out.ok() ? values.code.trimmed() : QString());
}

// Runs the same dialog as NewClick but with CreateGuysContinuous set. The result is ignored and
// createGuy is not called from here; afterChange gets no code, so no party is looked for.
void TFGuys::ContinuousClick()
{
    Pages->setCurrentWidget(PageList);
    TFGuys_NE dialog(this);
    dialog.setWindowTitle(TFGuys_NE::newCaption());
    dialog.setCreating();
    dialog.CreateGuysContinuous = true;
    ModalRunner::exec(dialog);
    afterChange({});
}

void TFGuys::EditClick()
{
    if (!hasCurrent())
        return;
    // Kept before the dialog runs, because a reset of the model in the meantime can drop the
    // highlight, and afterChange has to return to this very party.
    const QString code = currentCode();
    TFGuys_NE dialog(this);
    // When the dialog cannot be filled for this code it is not shown, but the lookups and the
    // highlight are still refreshed.
    if (!AssignValueToNE(dialog, code)) {
        afterChange(code);
        return;
    }
    dialog.setWindowTitle(TFGuys_NE::editCaption());
    if (ModalRunner::exec(dialog) == 1)
        editGuy(dialog.values(), objectName());
    afterChange(code);
}

void TFGuys::DeleteClick()
{
    Pages->setCurrentWidget(PageList);
    if (!hasCurrent())
        return;
    // The view row is noted beforehand because a removal resets the model and clears the current
    // index. With five rows, deleting row 2 selects row 2 again, now the next party; deleting the
    // last one, row 4, leaves four rows and selects min(4, 3) = 3. If the party was not deleted,
    // its own row is selected again.
    const int row = cxGrid1->currentIndex().isValid() ? cxGrid1->currentIndex().row() : 0;
    deleteGuy(currentCode(), objectName());
    refreshLookups();
    // The row of the deleted party is taken by its neighbour.
    const int rows = cxGrid1->model()->rowCount();
    if (rows > 0)
        cxGrid1->selectionModel()->setCurrentIndex(cxGrid1->model()->index(std::min(row, rows - 1), 0),
                                                   QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
}

void TFGuys::PhoneBookClick()
{
    if (!hasCurrent())
        return;
    // currentValue reaches every dataset field, so Office_Tel1 and Office_Adr can be sent although
    // the grid has no columns for them.
    const QVariantMap params = phoneBookParams([this](const QString& f) { return currentValue(f); });
    engine::Params p;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        p.insert(it.key(), it.value());
    const auto outcome =
        CallServer({objectName(), u"New_Tele;1"_s, p, phoneBookInsertError}, kCopyToPhoneBookRefusals);
    // An abandoned call ends without any message from here.
    if (outcome.abandoned)
        return;
    ShowInfoMessage(outcome.succeeded() ? u"اطلاعات مورد نظر به درستي در دفترچه تلفن ثبت شد"_s
                                        : outcome.text);
}

void TFGuys::CardSearchClick()
{
    const std::optional<QString> read = CardIdForSearch();
    // An empty id must stop here: it would equal the blank G_RFIDCode of a party without a card.
    if (!read || read->isEmpty())
        return;
    const QString& id = *read;
    const auto* rows = FDM1 && FDM1->TGuys && FDM1->TGuys->active() ? &FDM1->TGuys->rows() : nullptr;
    const int rfid = rows ? rows->columnIndex(u"G_RFIDCode"_s) : -1;
    const int code = rows ? rows->columnIndex(u"Guy_Code"_s) : -1;
    QString found;
    // Goes through all held parties, including those hidden by a search, and stops at the first
    // with this card. When there are no rows or no G_RFIDCode column, rfid is -1; the loop then
    // never touches rows, and the card is reported as invalid.
    for (int i = 0; rfid >= 0 && i < rows->rowCount() && found.isEmpty(); ++i)
        if (rows->rows[i][rfid].toString().trimmed() == id)
            found = rows->rows[i][code].toString().trimmed();
    if (found.isEmpty()) {
        ShowInfoMessage(u"کارت نامعتبر است"_s);
        return;
    }
    if (!locate(found)) {
        // The party is held but narrowed away by a search: the searches give way to the card.
        setNameSearch({});
        setCodeSearch({});
        if (auto* filterRow = gridkit::GridFilterRow::of(*cxGrid1))
            filterRow->clear();
        locate(found);
    }
    Pages->setCurrentWidget(PageList);
    cxGrid1->setFocus();
}

void TFGuys::TafzilClick()
{
    if (!hasCurrent())
        return;
    ShowGuyTafzil(this, currentCode(), currentValue(u"G_Name"_s).toString());
}

void TFGuys::ImportClick()
{
    // The form is requested by name, so its type is known only at run time. Anything that is not a
    // QDialog cannot be run modally here and is deleted at once; deleting a null pointer has no
    // effect.
    QWidget* form = CreateFormOrSayUnavailable(u"TFImportExcel"_s, this);
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog) {
        delete form;
        return;
    }
    dialog->setProperty("Page", u"Tb_Guy"_s);
    const int result = ModalRunner::exec(*dialog);
    // The dialog was created with this form as its owner, and without the delete it could stay in
    // memory until the party list closes. The result is read first, so nothing is needed from the
    // dialog afterwards.
    delete dialog;
    if (result != QDialog::Accepted)
        return;
    // Imported parties arrive through the creation routine, each refreshed by key; the whole list is
    // read once more so that nothing another path wrote is missed.
    if (FDM1 && FDM1->TGuys && FDM1->TGuys->active())
        FDM1->TGuys->refresh();
    refreshLookups();
    ShowInfoMessage(u"فراخواني اطلاعات  بدرستي انجام شد"_s);
}

static const QStringList kGuysMoney{u"G_Credit"_s, u"BYPrice"_s};

// Empties the shared report object and loads the template into it, so rows must be bound after
// this call and not before. A load that throws ends in a message and false. A true result also
// means that FDM1 and FDM1->Reports exist, which PrintAddressClick relies on when it uses them
// untested.
static bool loadGuysTemplate(const QString& file)
{
    if (!FDM1 || !FDM1->Reports)
        return false;
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return false;
    }
    return true;
}

void TFGuys::PrintClick()
{
    if (Model->shownCount() == 0) {
        ShowInfoMessage(kNothingToPrint);
        return;
    }
    // The order of the conditions matters: CreateSelectReport is called through FDM1, so the null
    // tests must come first.
    if (!FDM1 || !FDM1->Reports || !loadGuysTemplate(FDM1->CreateSelectReport(u"Guys"_s)))
        return;
    // The list as the searches show it.
    FDM1->Reports->frxReport1.bindTable(u"Guys"_s, Model->shownRows(), kGuysMoney);
    FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

void TFGuys::PrintAddressClick()
{
    if (!hasCurrent()) {
        ShowInfoMessage(kNothingToPrint);
        return;
    }
    if (!loadGuysTemplate(u"GAddr.fr3"_s))
        return;
    // Takes the full set for its columns, computed fields included, and then cuts it to one row.
    // currentSourceRow gives a model row, which is the numbering shownRows uses, so the index fits
    // even while the filter row is narrowing the view.
    engine::ResultSet one = Model->shownRows();
    const int row = currentSourceRow(cxGrid1);
    one.rows = {one.rows.value(row)};
    FDM1->Reports->frxReport1.bindTable(u"Guys"_s, one, kGuysMoney);
    FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

// From the details page the first Escape leads back to the list, and the second closes the form.
// Closing also deletes it, because the constructor sets WA_DeleteOnClose.
void TFGuys::BackClick()
{
    if (Pages->currentWidget() == PageDetails) {
        Pages->setCurrentWidget(PageList);
        return;
    }
    close();
}

// A kind without a matching export format does nothing.
void TFGuys::exportClick(const QString& kind)
{
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*cxGrid1, *format, u"ليست اشخاص و شرکت ها"_s,
                                       QString::fromLatin1(kFormName), this);
}

void TFGuys::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The set-up below belongs to the first showing only. Repeating it whenever the form is shown
    // again would leave the page the user was on and replace the current column layout with the
    // stored one.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    Pages->setCurrentWidget(PageList);
    // Uses the same form name and grid name as the save command in buildActions; if the two
    // differed, a saved layout would not be found.
    gridkit::restoreGridLayout(*cxGrid1, QString::fromLatin1(kFormName), u"cxGrid1"_s);
    EdName->setFocus();
}

// Handles keys before the search boxes and the grid see them; returning true uses the key up. An
// Enter let through by a search box could travel on to keyPressEvent, which would put the focus
// back in EdName instead of the grid. Keys not dealt with here take their normal course.
bool TFGuys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == EdName || watched == EdCode) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (key == Qt::Key_Delete) {
            // Empties the search, so the whole list shows again; the focus stays.
            box->clear();
            box->setFocus();
            return true;
        }
        if (enter || key == Qt::Key_Down) {
            cxGrid1->setFocus();
            return true;
        }
    } else if (watched == cxGrid1 && enter) {
        showDetails();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Receives an Enter that no child has used, for example one pressed on a button. On the list page
// it leads to the name search; Enter in the search boxes or the grid was already taken by
// eventFilter.
void TFGuys::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && Pages->currentWidget() == PageList) {
        EdName->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Has to run before the form can be opened under the name TFGuys. The function creates a new form
// for each request, and the form deletes itself when closed.
void registerPartyList()
{
    RegisterFormClass(u"TFGuys"_s, [](QWidget* owner) { return new TFGuys(owner); });
}

} // namespace parties
