/*
 * Lets the user fill the work table TmpKalaTillery_Discount with goods that each carry their own
 * discount kind and value. The constructor builds the available and the chosen list side by side
 * and copies the table's rows into m_opened. Adding takes two steps: BitBtn1Click or BitBtn3Click
 * notes the choice and opens the entry panel, then PanelOkClick inserts the rows. Adds, removals
 * and accepted imports change the table at once and end in refreshLists, which reads both lists
 * with the filters last applied. So OkClick only has to check that the table is not empty, while
 * CancelClick has to put m_opened back.
 */
#include "UTilleryDiscountKala.h"

#include "PosGrids.h"
#include "TilleryDiscountInput.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/pos/TilleryDiscountLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kNothingToChooseText = u"داده اي براي انتخاب وجود ندارد"_s;
const QString kNothingToRemoveText = u"داده اي براي حذف وجود ندارد"_s;

// FDM1 is tested before its connection, so the dialog can be built with no data module at all; the
// lists then stay empty and the filter boxes hold just their blank entry.
bool yearConnected()
{
    return FDM1 && FDM1->MSConnection1;
}

// Runs one changing statement. It has to go through ActiveYearConnection, because the work table
// is local to that connection and another one would not see it.
void execOnWorkTable(const QString& sql, const QVariantMap& params)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.execSql();
}

// The user's code and the company's display-code kind.
QVariantMap discountGoodsInputs()
{
    QVariantMap p = posgrid::visibilityInputs();
    // Just CodeKind is taken from the item inputs; the visibility inputs make up the rest, and
    // filterInputs adds Grp, Sec and Maker to this map.
    p.insert(u"CodeKind"_s, posgrid::itemInputs().value(u"CodeKind"_s));
    return p;
}

QComboBox* filterBox(QWidget* parent, const QString& name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumContentsLength(12);
    return box;
}

// The first column of the query becomes the entry's data and the second its text. The blank entry
// goes in first, even without a connection, because index 0 stands for "no filter" and the two
// clear handlers select it by that number.
void fillFilterBox(QComboBox* box, const QString& sql, const QVariantMap& params = {})
{
    box->clear();
    box->addItem(QString(), QString());
    if (!yearConnected())
        return;
    for (const auto& row : posgrid::openList(sql, params).rows)
        box->addItem(row[1].toString(), row[0].toString());
}

// The index is -1 for a moment while fillFilterBox empties a box, and the change signal fires then
// too; that state reads as no code, the same as the blank entry.
QString chosenCode(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

// Qt also selects the item it makes current, so after a search the first row counts as ticked. An
// empty list is left alone, as it has no index to set.
void firstRowOf(QTableView* grid)
{
    if (grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
}

} // namespace

// The order of the steps matters: widgets first, then the connections, then the contents of the
// filter boxes, whose change signals already have work to do. The filters are read from the filled
// boxes, the work table is copied before the user can alter it, and refreshLists comes last
// because it needs the models, the search boxes and both filter maps.
TFTilleryDiscountKala::TFTilleryDiscountKala(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FTilleryDiscountKala"_s);
    setWindowTitle(u"تعيين تخفيف کالاها"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    Pnl_Lists = new QWidget(this);
    auto* lists = new QHBoxLayout(Pnl_Lists);
    lists->setContentsMargins(0, 0, 0, 0);
    // One column of the dialog, described by the addresses of the member pointers it has to fill,
    // so that a single loop can build both columns and still set the named members.
    struct Side {
        const char* caption;
        QLineEdit** name;
        const char* nameObject;
        QLineEdit** code;
        const char* codeObject;
        QComboBox** group;
        QComboBox** section;
        QComboBox** maker;
        const char* suffix;
    };
    // The order is fixed: index 0 is the available side and 1 the chosen side, and the loop picks
    // object names and click handlers by that index, as the code below picks the layouts in
    // columns.
    const Side sides[] = {
        {"کالاهاي موجود", &cxTextEdit1, "cxTextEdit1", &cxTextEdit3, "cxTextEdit3", &Cb_Group, &Cb_Section,
         &Cb_Maker, ""},
        {"کالاهاي انتخاب شده", &cxTextEdit2, "cxTextEdit2", &cxTextEdit4, "cxTextEdit4", &Cb_Group2,
         &Cb_Section2, &Cb_Maker2, "2"},
    };
    QVBoxLayout* columns[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Side& s = sides[i];
        auto* column = new QVBoxLayout;
        columns[i] = column;
        column->addWidget(new QLabel(QString::fromUtf8(s.caption), Pnl_Lists));
        auto* filters = new QGridLayout;
        const QString suffix = QLatin1String(s.suffix);
        *s.group = filterBox(Pnl_Lists, u"Cb_Group"_s + suffix);
        *s.section = filterBox(Pnl_Lists, u"Cb_Section"_s + suffix);
        *s.maker = filterBox(Pnl_Lists, u"Cb_Maker"_s + suffix);
        filters->addWidget(new QLabel(u"گروه :"_s, Pnl_Lists), 0, 0);
        filters->addWidget(*s.group, 0, 1);
        filters->addWidget(new QLabel(u"بخش :"_s, Pnl_Lists), 0, 2);
        filters->addWidget(*s.section, 0, 3);
        filters->addWidget(new QLabel(u"سازنده :"_s, Pnl_Lists), 1, 0);
        filters->addWidget(*s.maker, 1, 1);
        auto* filterButton = new QPushButton(u"فيلتر گذاري = F6"_s, Pnl_Lists);
        filterButton->setObjectName(i == 0 ? u"SB_Filter"_s : u"SpeedButton1"_s);
        auto* clearButton = new QPushButton(u"حذف فيلتر = F5"_s, Pnl_Lists);
        clearButton->setObjectName(i == 0 ? u"SB_Del"_s : u"SpeedButton2"_s);
        filters->addWidget(filterButton, 1, 2);
        filters->addWidget(clearButton, 1, 3);
        column->addLayout(filters);
        auto* search = new QHBoxLayout;
        *s.name = new QLineEdit(Pnl_Lists);
        (*s.name)->setObjectName(QLatin1String(s.nameObject));
        (*s.name)->setPlaceholderText(u"نام كالا"_s);
        *s.code = new QLineEdit(Pnl_Lists);
        (*s.code)->setObjectName(QLatin1String(s.codeObject));
        (*s.code)->setPlaceholderText(u"كد كالا"_s);
        search->addWidget(*s.code, 1);
        search->addWidget(*s.name, 2);
        column->addLayout(search);
        // The search boxes share eventFilter with Cx_Price, which is why that method tells them
        // apart by address.
        for (QLineEdit* box : {*s.name, *s.code})
            box->installEventFilter(this);
        (*s.section)->setEnabled(false);
        QComboBox* group = *s.group;
        QComboBox* section = *s.section;
        // Sections depend on the group, so each change of group refills the section box and leaves
        // it disabled while no group is chosen. The two box pointers are captured by value because
        // the array they come from ends with the constructor.
        connect(group, &QComboBox::currentIndexChanged, this, [group, section] {
            const QString code = chosenCode(group);
            fillFilterBox(section, discountSectionsSql(), {{u"Grp"_s, code}});
            section->setEnabled(!code.isEmpty());
        });
        connect(filterButton, &QPushButton::clicked, this,
                i == 0 ? &TFTilleryDiscountKala::FilterKalaClick : &TFTilleryDiscountKala::FilterChosenClick);
        connect(clearButton, &QPushButton::clicked, this,
                i == 0 ? &TFTilleryDiscountKala::ClearKalaFilterClick
                       : &TFTilleryDiscountKala::ClearChosenFilterClick);
    }

    MSKala = new gridkit::PickerRows(
        {{u"كد كالا"_s, u"K_UserCode"_s}, {u"نام كالا"_s, u"K_Name1"_s}, {u"موجودي"_s, u"All_Inventory"_s}},
        this);
    GridKala = posgrid::makeGrid(Pnl_Lists, u"GridKala"_s, MSKala);
    // The ticks of the list are its selected rows.
    GridKala->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridKala->setToolTip(u"انتخاب"_s);
    columns[0]->addWidget(GridKala, 1);
    auto* choose = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"اعمال تخفيف براي کالاهاي انتخاب شده"_s, Pnl_Lists);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn3 = new QPushButton(u"اعمال تخفيف براي تمامي کالاها"_s, Pnl_Lists);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    choose->addWidget(BitBtn1);
    choose->addWidget(BitBtn3);
    columns[0]->addLayout(choose);

    MSQTemp = new gridkit::PickerRows({{u"كد كالا"_s, u"K_UserCode"_s},
                                       {u"نام كالا"_s, u"K_Name1"_s},
                                       {u"نوع"_s, u"KindName"_s},
                                       {u"مقدار"_s, u"K_Price"_s, gridkit::PickerRows::Kind::Money}},
                                      this);
    GridChosen = posgrid::makeGrid(Pnl_Lists, u"GridChosen"_s, MSQTemp);
    columns[1]->addWidget(GridChosen, 1);
    auto* remove = new QHBoxLayout;
    BitBtn2 = new QPushButton(u"حذف کالا"_s, Pnl_Lists);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn4 = new QPushButton(u"حذف کالاهاي نمايش داده شده"_s, Pnl_Lists);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    SpeedButton3 = new QPushButton(u"فراخواني از اکسل"_s, Pnl_Lists);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    SpeedButton3->setToolTip(u"فراخواني ليست اشخاص از فايل اکسل"_s);
    remove->addWidget(BitBtn2);
    remove->addWidget(BitBtn4);
    remove->addWidget(SpeedButton3);
    columns[1]->addLayout(remove);
    lists->addLayout(columns[0], 1);
    lists->addLayout(columns[1], 1);
    layout->addWidget(Pnl_Lists, 1);

    // The panel is a child of the dialog and not of Pnl_Lists: openPanel disables Pnl_Lists, and a
    // child of it would be disabled along with it.
    PSelect = new QWidget(this);
    PSelect->setObjectName(u"PSelect"_s);
    auto* panel = new QHBoxLayout(PSelect);
    L_Select = new QLabel(PSelect);
    L_Select->setObjectName(u"L_Select"_s);
    Cx_Kind = tillerydiscount::newKindBox(PSelect, u"Cx_Kind"_s);
    Cx_Price = tillerydiscount::newValueBox(PSelect, u"Cx_Price"_s);
    Cx_Price->installEventFilter(this);
    dxButton3 = new QPushButton(u"تائيد"_s, PSelect);
    dxButton3->setObjectName(u"dxButton3"_s);
    dxButton1 = new QPushButton(u"انصراف    "_s, PSelect);
    dxButton1->setObjectName(u"dxButton1"_s);
    panel->addWidget(L_Select, 2);
    panel->addWidget(new QLabel(u"نوع تخفيف :"_s, PSelect));
    panel->addWidget(Cx_Kind);
    panel->addWidget(new QLabel(u"مقدار :"_s, PSelect));
    panel->addWidget(Cx_Price, 1);
    panel->addWidget(dxButton3);
    panel->addWidget(dxButton1);
    PSelect->hide();
    layout->addWidget(PSelect);

    auto* buttons = new QHBoxLayout;
    dxButton4 = new QPushButton(u"تائيد     Ctrl+S"_s, this);
    dxButton4->setObjectName(u"dxButton4"_s);
    dxButton2 = new QPushButton(u"انصراف    Esc"_s, this);
    dxButton2->setObjectName(u"dxButton2"_s);
    buttons->addStretch();
    buttons->addWidget(dxButton4);
    buttons->addWidget(dxButton2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFTilleryDiscountKala::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFTilleryDiscountKala::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFTilleryDiscountKala::BitBtn2Click);
    connect(GridChosen, &QTableView::doubleClicked, this, &TFTilleryDiscountKala::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFTilleryDiscountKala::BitBtn4Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFTilleryDiscountKala::SpeedButton3Click);
    connect(dxButton3, &QPushButton::clicked, this, &TFTilleryDiscountKala::PanelOkClick);
    connect(dxButton1, &QPushButton::clicked, this, &TFTilleryDiscountKala::PanelCancelClick);
    connect(dxButton4, &QPushButton::clicked, this, &TFTilleryDiscountKala::OkClick);
    connect(dxButton2, &QPushButton::clicked, this, &TFTilleryDiscountKala::CancelClick);
    // With no kind chosen the index is -1, the data is an invalid QVariant and setValueKind gets
    // 0. Clearing the kind in openPanel or closePanel also passes through here.
    connect(Cx_Kind, &QComboBox::currentIndexChanged, this,
            [this] { tillerydiscount::setValueKind(Cx_Price, Cx_Kind->currentData().toInt()); });
    // The searches run at each change of text and filter rows already loaded; the database is not
    // asked again.
    for (QLineEdit* box : {cxTextEdit1, cxTextEdit3})
        connect(box, &QLineEdit::textChanged, this, &TFTilleryDiscountKala::searchKala);
    for (QLineEdit* box : {cxTextEdit2, cxTextEdit4})
        connect(box, &QLineEdit::textChanged, this, &TFTilleryDiscountKala::searchChosen);

    // Filling comes after the connections on purpose. The first entry moves a group box from index
    // -1 to 0, that signal runs the lambda above, and so the section box gets its blank entry as
    // well.
    for (QComboBox* box : {Cb_Group, Cb_Group2})
        fillFilterBox(box, discountGroupsSql());
    for (QComboBox* box : {Cb_Maker, Cb_Maker2})
        fillFilterBox(box, discountMakersSql());
    // Every filter box is still on its blank entry here, so one map serves as the starting filter
    // of both lists.
    m_kalaFilter = filterInputs(Cb_Group, Cb_Section, Cb_Maker);
    m_chosenFilter = m_kalaFilter;
    if (yearConnected()) {
        TMSQuery q(ActiveYearConnection());
        // CancelClick reads these columns by position, 0 to 3, so their order must match its
        // parameters C, N, P and K. Sorting by K_RowId lets the rows go back in the order they
        // were entered.
        q.setSqlText(
            uR"sql(SELECT K_Code, K_Name, K_Price, Kind FROM TmpKalaTillery_Discount ORDER BY K_RowId)sql"_s);
        q.open();
        for (const auto& row : q.rows().rows)
            m_opened.push_back(QVariantList(row.begin(), row.end()));
    }
    refreshLists();
    cxTextEdit3->setFocus();
}

// Turns the state of three boxes into query parameters. The result is a snapshot: choosing another
// group later changes nothing in the lists until a filter handler stores a new map.
QVariantMap TFTilleryDiscountKala::filterInputs(QComboBox* group, QComboBox* section, QComboBox* maker) const
{
    QVariantMap p = discountGoodsInputs();
    p.insert(u"Grp"_s, chosenCode(group));
    p.insert(u"Sec"_s, chosenCode(section));
    p.insert(u"Maker"_s, chosenCode(maker));
    return p;
}

// Ends each change of the work table or of a filter. New rows come in through setRows, then both
// searches run again so that the typed text still applies and a first row is current. Without a
// connection the lists keep what they had.
void TFTilleryDiscountKala::refreshLists()
{
    if (!yearConnected())
        return;
    MSKala->setRows(posgrid::openList(availableDiscountGoodsSql(), m_kalaFilter));
    MSQTemp->setRows(posgrid::openList(chosenDiscountGoodsSql(), m_chosenFilter));
    searchKala();
    searchChosen();
}

// Name wins over code: with "ab" as the name and "12" as the code, only the name pattern is set,
// and the code counts once the name box is empty. The old filter is cleared first, so two empty
// boxes show the full list.
void TFTilleryDiscountKala::searchKala()
{
    const QString name = cxTextEdit1->text().trimmed();
    const QString code = cxTextEdit3->text().trimmed();
    MSKala->clearFilter();
    if (!name.isEmpty())
        MSKala->setPatternFilter(u"K_Name1"_s, name);
    else if (!code.isEmpty())
        MSKala->setPatternFilter(u"K_UserCode"_s, code);
    firstRowOf(GridKala);
}

// Follows the same name-before-code rule as searchKala, on the chosen list and its own two boxes.
void TFTilleryDiscountKala::searchChosen()
{
    const QString name = cxTextEdit2->text().trimmed();
    const QString code = cxTextEdit4->text().trimmed();
    MSQTemp->clearFilter();
    if (!name.isEmpty())
        MSQTemp->setPatternFilter(u"K_Name1"_s, name);
    else if (!code.isEmpty())
        MSQTemp->setPatternFilter(u"K_UserCode"_s, code);
    firstRowOf(GridChosen);
}

// Stores the boxes' present state as the applied filter. Later refreshes, for instance after an
// add, use this stored map and not the boxes.
void TFTilleryDiscountKala::FilterKalaClick()
{
    m_kalaFilter = filterInputs(Cb_Group, Cb_Section, Cb_Maker);
    refreshLists();
}

void TFTilleryDiscountKala::ClearKalaFilterClick()
{
    // Setting the group to its blank entry already refills and disables the section box through
    // the change signal; the later boxes are then set to index 0 in turn.
    for (QComboBox* box : {Cb_Group, Cb_Section, Cb_Maker})
        box->setCurrentIndex(0);
    cxTextEdit3->clear();
    FilterKalaClick();
}

// The map stored here serves twice: refreshLists reads the chosen list with it, and BitBtn4Click
// deletes with it.
void TFTilleryDiscountKala::FilterChosenClick()
{
    m_chosenFilter = filterInputs(Cb_Group2, Cb_Section2, Cb_Maker2);
    refreshLists();
}

void TFTilleryDiscountKala::ClearChosenFilterClick()
{
    for (QComboBox* box : {Cb_Group2, Cb_Section2, Cb_Maker2})
        box->setCurrentIndex(0);
    FilterChosenClick();
}

void TFTilleryDiscountKala::BitBtn1Click()
{
    if (MSKala->rowCount() == 0)
        return ShowInfoMessage(kNothingToChooseText);
    // The caption names the current row alone, while PanelOkClick later inserts each selected row;
    // with three rows ticked the panel shows one name and three goods get the discount.
    const QVariant name = posgrid::currentValue(GridKala, u"K_Name1"_s);
    openPanel(Choice::Ticked, u"اعمال تخفيف براي کالاي "_s + name.toString());
}

void TFTilleryDiscountKala::BitBtn3Click()
{
    if (MSKala->rowCount() == 0)
        return ShowInfoMessage(kNothingToChooseText);
    openPanel(Choice::Shown, u"اعمال تخفيف براي تمامي کالاها"_s);
}

// Nothing is written yet; the choice is kept in m_choice and the rows are gathered when the panel
// is confirmed. Disabling the lists keeps the ticks and filters as they were until then, and
// disabling dxButton4 keeps the dialog from being accepted with an entry half made.
void TFTilleryDiscountKala::openPanel(Choice choice, const QString& caption)
{
    m_choice = choice;
    L_Select->setText(caption);
    Cx_Kind->setCurrentIndex(-1);
    Cx_Price->clear();
    Pnl_Lists->setEnabled(false);
    dxButton4->setEnabled(false);
    PSelect->show();
    Cx_Kind->setFocus();
}

// Undoes openPanel step by step, both after an insert and after a cancel. The lists must be
// enabled again before the focus can go to cxTextEdit3, since a disabled widget does not take it.
void TFTilleryDiscountKala::closePanel()
{
    Cx_Kind->setCurrentIndex(-1);
    Cx_Price->clear();
    PSelect->hide();
    Pnl_Lists->setEnabled(true);
    dxButton4->setEnabled(true);
    cxTextEdit3->setFocus();
}

// Checks kind, presence, readability and sign of the value in that order, and leaves the panel
// open at the first failure. Only after all four are rows gathered and inserted, each with the
// same kind and value.
void TFTilleryDiscountKala::PanelOkClick()
{
    if (Cx_Kind->currentIndex() < 0) {
        ShowInfoAndFocus(u"نوع تخفيف را مشخص نمائيد."_s, Cx_Kind);
        Cx_Kind->showPopup();
        return;
    }
    const int kind = Cx_Kind->currentData().toInt();
    if (Cx_Price->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"مقدار تخفيف را مشخص نمائيد."_s, Cx_Price);
    // The text is read according to the chosen kind, which is why the kind is checked first. An
    // empty result sends the focus back without a message from this method.
    const std::optional<Currency> value = tillerydiscount::valueOf(Cx_Price, kind);
    if (!value) {
        Cx_Price->setFocus();
        return;
    }
    if (value->isZero() || value->isNegative())
        return ShowInfoAndFocus(u"مقدار تخفيف را درست وارد نمائيد."_s, Cx_Price);
    // Row numbers are collected before the first insert, and the lists are read again only after
    // the last one, so the numbers stay valid throughout. Rows selected in the grid are used as
    // rows of MSKala, which holds as long as the grid shows that model directly.
    QVector<int> rows;
    if (m_choice == Choice::Shown) {
        for (int r = 0; r < MSKala->rowCount(); ++r)
            rows << r;
    } else {
        for (const QModelIndex& at : GridKala->selectionModel()->selectedRows())
            rows << at.row();
        // Qt gives the selected rows in no promised order. Sorted, rows ticked as 5, 2, 3 are
        // inserted as 2, 3, 5, the order in which the list shows them.
        std::sort(rows.begin(), rows.end());
    }
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind) VALUES (:C, :N, :P, :K))sql"_s);
    // One statement is reused for all goods; its parameters are set again for each row, and names
    // are cut to 250 characters.
    for (int r : rows) {
        q.setParam(u"C"_s, MSKala->value(r, u"K_Code"_s));
        q.setParam(u"N"_s, MSKala->value(r, u"K_Name1"_s).toString().left(250));
        q.setParam(u"P"_s, QVariant::fromValue(*value));
        q.setParam(u"K"_s, kind);
        q.execSql();
    }
    refreshLists();
    closePanel();
}

void TFTilleryDiscountKala::PanelCancelClick()
{
    closePanel();
}

void TFTilleryDiscountKala::BitBtn2Click()
{
    const QVariant row = posgrid::currentValue(GridChosen, u"K_RowId"_s);
    if (MSQTemp->rowCount() == 0 || row.isNull())
        return ShowInfoMessage(kNothingToRemoveText);
    // Deleting by K_RowId takes out the focused entry itself and not whatever else shares its
    // goods code. A double click in the chosen list ends here too.
    execOnWorkTable(uR"sql(DELETE FROM TmpKalaTillery_Discount WHERE K_RowId = :R)sql"_s, {{u"R"_s, row}});
    refreshLists();
}

void TFTilleryDiscountKala::BitBtn4Click()
{
    if (MSQTemp->rowCount() == 0)
        return ShowInfoMessage(kNothingToRemoveText);
    // The delete gets the same inputs with which the chosen list was last read. If the user has
    // since picked another maker without pressing F6, the old maker still decides what goes.
    execOnWorkTable(deleteChosenDiscountGoodsSql(), m_chosenFilter);
    refreshLists();
}

void TFTilleryDiscountKala::SpeedButton3Click()
{
    // The import form answers through its result; the page names the work table it fills.
    QWidget* form = CreateFormOrSayUnavailable(u"TFImportExcel"_s, this);
    // A form that is not a dialog cannot be run modally here and is destroyed; when no form was
    // made, the delete of a null pointer does nothing.
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog) {
        delete form;
        return;
    }
    // Both properties have to be set before the form runs, as exec returns only once it has been
    // closed.
    dialog->setProperty("Page", u"Tb_Discount"_s);
    dialog->setProperty("DiscountWorkTable", true);
    const int result = ModalRunner::exec(*dialog);
    delete dialog;
    if (result == QDialog::Accepted)
        refreshLists();
}

void TFTilleryDiscountKala::OkClick()
{
    // The work table is what the rule stores, whatever the chosen list's filter shows.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT COUNT(*) FROM TmpKalaTillery_Discount)sql"_s);
    q.open();
    // An empty work table keeps the dialog open. Leaving with no goods is possible through
    // CancelClick alone.
    if (q.rows().rows.empty() || q.rows().rows.front().value(0).toLongLong() == 0) {
        ShowInfoAndFocus(u"داده اي براي ثبت وجود ندارد."_s, GridKala);
        return;
    }
    done(QDialog::Accepted);
}

// Since adds and removals were written at once, cancelling means emptying the table and inserting
// the m_opened rows again. If two goods were there at the start and five were added, the table
// ends with the first two.
void TFTilleryDiscountKala::CancelClick()
{
    // The work table as it was when the dialog opened: the goods of the rule being edited stay.
    if (yearConnected()) {
        execOnWorkTable(uR"sql(DELETE FROM TmpKalaTillery_Discount)sql"_s, {});
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(
            INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind) VALUES (:C, :N, :P, :K))sql"_s);
        for (const QVariantList& row : m_opened) {
            q.setParam(u"C"_s, row.value(0));
            q.setParam(u"N"_s, row.value(1));
            q.setParam(u"P"_s, row.value(2));
            q.setParam(u"K"_s, row.value(3));
            q.execSql();
        }
    }
    // Goes straight to done and not to reject, because reject is overridden to call this method
    // and the two would call each other without end.
    done(QDialog::Rejected);
}

// QDialog also calls reject when the window is closed by its title bar, so the work table is
// restored on that path as well.
void TFTilleryDiscountKala::reject()
{
    CancelClick();
}

void TFTilleryDiscountKala::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // While the panel is open Esc closes just the panel, and Ctrl+S does not reach OkClick. The
    // shortcut needs this test of its own, because it calls the method directly and a disabled
    // dxButton4 would not stop it.
    if (PSelect->isVisible()) {
        if (event->key() == Qt::Key_Escape)
            return PanelCancelClick();
        return QDialog::keyPressEvent(event);
    }
    if (event->key() == Qt::Key_S && ctrl)
        return OkClick();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return CancelClick();
    if (event->key() == Qt::Key_F6 || event->key() == Qt::Key_F5) {
        // F5 and F6 serve both lists; they mean the chosen one when its grid or one of its two
        // search boxes has the focus.
        const bool chosen = GridChosen->hasFocus() || cxTextEdit2->hasFocus() || cxTextEdit4->hasFocus();
        if (event->key() == Qt::Key_F6)
            return chosen ? FilterChosenClick() : FilterKalaClick();
        return chosen ? ClearChosenFilterClick() : ClearKalaFilterClick();
    }
    QDialog::keyPressEvent(event);
}

bool TFTilleryDiscountKala::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Cx_Price is a line edit too but has other rules, so it is left out here and handled further
    // down.
    if (box && box != Cx_Price) {
        // Delete empties the whole box instead of removing one character, and the change of text
        // brings back the unsearched list at once.
        if (key == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        if (enter || key == Qt::Key_Down) {
            (box == cxTextEdit1 || box == cxTextEdit3 ? GridKala : GridChosen)->setFocus();
            return true;
        }
        // Up leads from the code box to the name box of the same side. From a name box the key has
        // no special meaning and goes on to the base class.
        if (key == Qt::Key_Up && (box == cxTextEdit3 || box == cxTextEdit4)) {
            (box == cxTextEdit3 ? cxTextEdit1 : cxTextEdit2)->setFocus();
            return true;
        }
    }
    // Enter in the value box confirms the panel. Returning true uses the key up, so the dialog
    // does not also take it as a press of its default button.
    if (watched == Cx_Price && enter) {
        PanelOkClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
