/*
 * Maintains the price groups of parties: the groups, the formula lines of the current group and
 * its member parties. Input is gathered in TF_GuyGroup_NE, sent to a server procedure, and
 * followed by a new read that goes back to the row by its id. The current group row drives the
 * other two lists, while m_lines and m_members hold the rows last read, in the same order as their
 * tables. Buttons and keys lead to the same handlers, so rights and row checks sit in the
 * handlers. Parties without a group are assigned through a panel laid over the dialog, which
 * disables the rest while it is open.
 */
#include "U_GuyGroup.h"

#include "RowCommands.h"

#include "U_GuyGroup_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"
#include "server/parties/GuyGroupProcedures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

using namespace server::parties;

// One name serves as the object name, as the key for the saved grid layout and the export, and as
// the form named in the server calls.
const QString kGuyGroupForm = u"F_GuyGroup"_s;

QString guyGroupDataGoneText()
{
    return u"داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"_s;
}

// Shows the refusal itself, so callers just return on false.
bool guyGroupRight(TypeItem right)
{
    if (CurrentAccess.F_Guy_Group.contains(right))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

// The rounding and the formula texts every group and line call sends.
void addGuyGroupRounding(engine::Params& p, const TF_GuyGroup_NE& d)
{
    // All three values are sent even when rounding is switched off, so direction and digits are
    // stored along with the switch. The direction is "U" for up and "D" for down.
    p.insert(u"RndAfterCalcValue"_s, d.chkbRnd->isChecked());
    p.insert(u"RndKind"_s, d.rbRndToUp->isChecked() ? u"U"_s : u"D"_s);
    p.insert(u"RndDigit"_s, d.EdtRndValue->value());
}

// The scope of a line: "KC" one item, "KI" a section, "KG" a goods group.
void addGuyGroupScope(engine::Params& p, const TF_GuyGroup_NE& d)
{
    // Turns the radio buttons and boxes into four parameters, of which only those of the chosen
    // scope are filled. Group 10 without a section gives "KG" with GGD_K_G 10, while group 10 with
    // section 103 gives "KI" with both. A chosen item gives "KC" and the item code alone. If
    // neither button is checked, all four stay null.
    const QString group = d.CxGroup->currentData().toString();
    const QString section = d.CxItem->currentData().toString();
    QVariant base, item, goodsGroup, itemSection;
    if (d.Rz_Kala->isChecked()) {
        base = u"KC"_s;
        item = d.SelectedKCode;
    } else if (d.Rz_GI->isChecked()) {
        base = section.isEmpty() ? u"KG"_s : u"KI"_s;
        goodsGroup = group;
        // An empty section stays a null value instead of being sent as an empty text.
        if (!section.isEmpty())
            itemSection = section;
    }
    p.insert(u"GGD_DecisionBase"_s, base);
    p.insert(u"GGD_K_Code"_s, item);
    p.insert(u"GGD_K_G"_s, goodsGroup);
    p.insert(u"GGD_K_I"_s, itemSection);
}

const Refusals<>& newGuyGroupRefusals()
{
    // Built once, on the first call, and then shared by reference. The lambda names the single
    // code that counts as success.
    static const Refusals<> refusals{{{GuyGroupNotCreated, u"ثبت با مشكل مواجه شد"_s}}, {}, [](int code) {
                                         return code == GuyGroupCreated;
                                     }};
    return refusals;
}

const Refusals<>& assignFormulaRefusals()
{
    static const Refusals<> refusals{{{FormulaNotAssigned, u"ثبت با مشكل مواجه شد"_s},
                                      {FormulaNoGroup, u"کد گروه مورد نظر وجود ندارد"_s},
                                      {FormulaNoScope, u"نوع فرمول مشخص نگرديده است."_s}},
                                     {},
                                     [](int code) { return code == FormulaAssigned; }};
    return refusals;
}

const Refusals<>& delGuyGroupRefusals()
{
    static const Refusals<> refusals{
        {{GuyGroupDeleteFailed, u"عمل حذف با مشكل مواجه شد"_s},
         {GuyGroupUsedByParties, u"اين گروه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"_s},
         {GuyGroupHasSections,
          u"اين گروه بعنوان گروه والد براي گروه هاي ديگري تعريف شده است . امكان حذف وجود ندارد"_s},
         {GuyGroupInSettlement,
          u"این گروه در جدول نحوه تسویه فاکتورها استفاده شده است . امکان حذف وجود ندارد"_s},
         {GuyGroupInInvoiceDiscount,
          u"این گروه در جدول تخفیف فاکتورهای مویرگی استفاده شده است . امکان حذف وجود ندارد"_s},
         {GuyGroupInGoodsDiscount,
          u"این گروه در جدول تخفیف کالاهای مویرگی استفاده شده است . امکان حذف وجود ندارد"_s},
         {GuyGroupHasMembers, u"این گروه به تعدادی از اشخاص منتسب شده است . امکان حذف وجود ندارد."_s}},
        {},
        [](int code) { return code == GuyGroupDeleted; }};
    return refusals;
}

const Refusals<>& updateGuyGroupRefusals()
{
    // As a local static this is built on first use. The formula text comes from the dialog's
    // class, so it is not asked for while the program's global objects are still being set up.
    static const Refusals<> refusals{{{GuyGroupGone, guyGroupDataGoneText()},
                                      {GuyGroupBadFormula, TF_GuyGroup_NE::formulaRefusedText()},
                                      {GuyGroupNoName, u"لطفا نام گروه مورد نظر را وارد كنيد "_s}},
                                     {},
                                     [](int code) { return code == GuyGroupUpdated; }};
    return refusals;
}

const Refusals<>& updateLineRefusals()
{
    static const Refusals<> refusals{{{LineGone, guyGroupDataGoneText()},
                                      {LineNoScope, u"نوع فرمول مشخص نگرديده است."_s},
                                      {LineBadFormula, TF_GuyGroup_NE::formulaRefusedText()}},
                                     {},
                                     [](int code) { return code == LineUpdated; }};
    return refusals;
}

// The scope's name as the line list shows it.
QString lineScopeName(const QString& base)
{
    if (base == u"KC")
        return u"کالاي خاص"_s;
    if (base == u"KG")
        return u"گروه خاص"_s;
    // Any base other than "KC" and "KG" is named a section, which covers "KI" but also an empty or
    // unknown value.
    return u"بخش خاص"_s;
}

// Writes one row per result row, with fields[c] going to table column first + c. With first = 1,
// column 0 stays free for the caller's buttons or tick boxes. The order of the fields has to
// follow the header labels, since nothing else ties them together.
void fillGuyGroupTable(QTableWidget* grid, const engine::ResultSet& rows, const QStringList& fields,
                       int first)
{
    grid->setRowCount(int(rows.rows.size()));
    for (int r = 0; r < int(rows.rows.size()); ++r)
        for (int c = 0; c < fields.size(); ++c) {
            // A field the result does not have gives an empty cell instead of an error.
            const int col = rows.columnIndex(fields[c]);
            auto* item = new QTableWidgetItem(col < 0 ? QString() : rows.rows[r].value(col).toString());
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the item and deletes the one that stood there before.
            grid->setItem(r, first + c, item);
        }
}

// The model is set here, so the view's selection model exists when the caller connects to it
// afterwards.
QTableView* makeGuyGroupView(QWidget* parent, QAbstractItemModel* model)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

// The panel is built last and kept out of the layout, so that it can lie over the other widgets.
// No data is read here; that waits for the first show.
TF_GuyGroup::TF_GuyGroup(QWidget* parent) : QDialog(parent)
{
    setObjectName(kGuyGroupForm);
    setWindowTitle(u"تعريف گروه اشخاص و شركت ها"_s);
    auto* layout = new QVBoxLayout(this);
    buildGroups(layout);
    buildMembers(layout);
    buildPartyPanel();

    // A closed year, or one whose next year exists, keeps its groups: lines and members stay editable.
    const bool editable = FDM0 && FDM0->ThisYearIsActive;
    // A missing FDM0 counts as a year that is not active. The disabled state matters beyond the
    // look: the handlers for new, delete and edit test it, which also stops their function keys.
    if (!editable || ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year))
        for (QPushButton* b : {BtnNew, BtnDelete, BtnEdit})
            b->setEnabled(false);
    gridkit::applyCurrentGridStyle(*this);
}

void TF_GuyGroup::buildGroups(QVBoxLayout* layout)
{
    auto* search = new QHBoxLayout;
    EdGroupSearch = new QLineEdit(this);
    search->addWidget(new QLabel(u"نام گروه :"_s, this));
    search->addWidget(EdGroupSearch);
    layout->addLayout(search);
    connect(EdGroupSearch, &QLineEdit::textChanged, this, &TF_GuyGroup::groupSearchChanged);
    // The filter gives the box its special keys: Delete clears it and Enter moves to the grid.
    EdGroupSearch->installEventFilter(this);

    GroupRows = new gridkit::PickerRows({{u"ایجاد فرمول"_s, u"AddFormula"_s},
                                         {u"نام گروه"_s, u"GG_Name"_s},
                                         {u"فرمول محاسبه قيمت يك كالا"_s, u"GG_PFurmula"_s}},
                                        this);
    GroupGrid = makeGuyGroupView(this, GroupRows);
    GroupGrid->setObjectName(u"cxGrid1"_s);
    layout->addWidget(GroupGrid, 2);
    // Column 0 shows the same caption in every row and acts as a button. The mouse press has
    // already made the clicked row current, so AddFormulaClick works on that group.
    connect(GroupGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            AddFormulaClick();
    });
    // Lines and members belong to the current group, so both are read whenever another row becomes
    // current. The signal is silent when the same row is set again, which is why several methods
    // call the two reads themselves.
    connect(GroupGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        readLines();
        readMembers();
    });

    layout->addWidget(new QLabel(u"فرمولهای این گروه"_s, this));
    // Column 0 holds the edit and delete buttons that readLines creates, and the other five
    // columns take the line's fields.
    LineGrid = new QTableWidget(0, 6, this);
    LineGrid->setHorizontalHeaderLabels({u"اصلاح F5/حذف F6 "_s, u"فرمول محاسبه"_s, u"نوع فرمول"_s,
                                         u"نام کالا"_s, u"نام گروه"_s, u"نام بخش"_s});
    LineGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    LineGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    LineGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(LineGrid, 1);

    auto* buttons = new QHBoxLayout;
    BtnNew = new QPushButton(u"جدید    F2"_s, this);
    BtnDelete = new QPushButton(u"حذف    F3"_s, this);
    BtnEdit = new QPushButton(u"اصلاح    F4"_s, this);
    BtnExport = new QPushButton(u"استخراج"_s, this);
    auto* menu = new QMenu(BtnExport);
    // The lambda copies the kind, because the menu action fires long after the loop's list is
    // gone.
    for (const auto& [kind, caption] : {std::pair{u"Excel"_s, u"Excel استخراج به فايل"_s},
                                        {u"Html"_s, u"Html استخراج به فايل"_s},
                                        {u"Text"_s, u"Text استخراج به فايل"_s},
                                        {u"Xml"_s, u"Xml استخراج به فايل"_s}})
        menu->addAction(caption, this, [this, kind] { exportClick(kind); });
    BtnExport->setMenu(menu);
    for (QPushButton* b : {BtnNew, BtnDelete, BtnEdit, BtnExport})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(BtnNew, &QPushButton::clicked, this, &TF_GuyGroup::NewClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TF_GuyGroup::DeleteClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TF_GuyGroup::EditClick);
}

void TF_GuyGroup::buildMembers(QVBoxLayout* layout)
{
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(u"لیست مشتریان گروه : "_s, this));
    // Each button passes its key to handleKey as if Ctrl had been pressed with it, so a click and
    // the shortcut take exactly the same path.
    for (const auto& [caption, key] : {std::pair{u"Ctrl+1 = اضافه کردن یک شخص"_s, Qt::Key_1},
                                       {u"Ctrl+2 = اضافه کردن گروهی اشخاص"_s, Qt::Key_2},
                                       {u"Ctrl+3 = حذف شخص از گروه "_s, Qt::Key_3}}) {
        auto* b = new QPushButton(caption, this);
        b->setFlat(true);
        head->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, key] { handleKey(key, Qt::ControlModifier); });
    }
    ChkSelectAll = new QCheckBox(u" انتخاب همه"_s, this);
    head->addWidget(ChkSelectAll);
    head->addStretch();
    layout->addLayout(head);
    connect(ChkSelectAll, &QCheckBox::toggled, this, &TF_GuyGroup::selectAllToggled);
    MemberGrid = new QTableWidget(0, 7, this);
    // Column 0 is the tick box and column 1 the party code. checkMember and RemoveMembersClick
    // rely on these two positions.
    MemberGrid->setHorizontalHeaderLabels(
        {u"حذف"_s, u"کد"_s, u"نام"_s, u"تلفن"_s, u"موبایل"_s, u"فاکس"_s, u"آدرس"_s});
    MemberGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MemberGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(MemberGrid, 2);
}

void TF_GuyGroup::buildPartyPanel()
{
    // As a direct child of the dialog, the panel can be told apart from its siblings when
    // ShowPartyPanel disables them. Its boxes are children of the panel, which is how eventFilter
    // tells them from the group search.
    PnlGuys = new QFrame(this);
    PnlGuys->setFrameShape(QFrame::Box);
    PnlGuys->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(PnlGuys);
    auto* boxes = new QHBoxLayout;
    EdGuyName = new QLineEdit(PnlGuys);
    EdGuyCode = new QLineEdit(PnlGuys);
    EdGuyMobile = new QLineEdit(PnlGuys);
    boxes->addWidget(new QLabel(u"نام :"_s, PnlGuys));
    boxes->addWidget(EdGuyName);
    boxes->addWidget(new QLabel(u"کد :"_s, PnlGuys));
    boxes->addWidget(EdGuyCode);
    boxes->addWidget(new QLabel(u"موبایل :"_s, PnlGuys));
    boxes->addWidget(EdGuyMobile);
    v->addLayout(boxes);
    FreeGuys = new gridkit::PickerRows({{u"کد"_s, u"Guy_Code"_s},
                                        {u"نام"_s, u"G_Name"_s},
                                        {u"تلفن"_s, u"Tel"_s},
                                        {u"موبایل"_s, u"mobile"_s},
                                        {u"آدرس"_s, u"Addr"_s}},
                                       PnlGuys);
    GuysGrid = makeGuyGroupView(PnlGuys, FreeGuys);
    v->addWidget(GuysGrid);
    auto* buttons = new QHBoxLayout;
    auto* select = new QPushButton(u"انتخاب"_s, PnlGuys);
    auto* back = new QPushButton(u"بازگشت"_s, PnlGuys);
    buttons->addWidget(select);
    buttons->addWidget(back);
    v->addLayout(buttons);
    connect(select, &QPushButton::clicked, this, &TF_GuyGroup::AssignPartyClick);
    connect(back, &QPushButton::clicked, this, &TF_GuyGroup::HidePartyPanel);
    connect(GuysGrid, &QTableView::doubleClicked, this, &TF_GuyGroup::AssignPartyClick);
    // All three boxes share one slot, which finds out from the sender which field to filter.
    for (QLineEdit* box : {EdGuyName, EdGuyCode, EdGuyMobile}) {
        connect(box, &QLineEdit::textChanged, this, &TF_GuyGroup::partySearchChanged);
        box->installEventFilter(this);
    }
    GuysGrid->installEventFilter(this);
    PnlGuys->hide();
}

// The saved layout and the first read belong to the first show only; hiding and showing the dialog
// again does not repeat them. The groups are read here only if FDM1 exists and its option is
// FGO_GuyGroup.
void TF_GuyGroup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        gridkit::restoreGridLayout(*GroupGrid, kGuyGroupForm, u"cxGrid1"_s);
        if (FDM1 && FDM1->FGuysOption == FGO_GuyGroup)
            refreshAll();
    }
}

// Runs when the window becomes active again. m_shown holds the reads back until the first show has
// taken place. Groups and lines are not read here.
void TF_GuyGroup::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Members and the parties without a group change elsewhere (the party dialog, Ctrl+2).
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown) {
        readMembers();
        readFreeGuys();
    }
}

void TF_GuyGroup::refreshAll()
{
    readGroups();
    readFreeGuys();
}

// Loads the price groups only (GG_IsPriceGroup = 1), in the order of their ids, and tries to stay
// on the current group. Callers that need a certain group call locateGroup afterwards.
void TF_GuyGroup::readGroups()
{
    // Taken before setRows, because the id is read through the current row of the old list.
    const qint64 current = currentGroupId();
    TMSQuery q(ActiveYearConnection());
    // The :Caption parameter gives each row the same text in the AddFormula field, which fills the
    // clickable column 0.
    GroupRows->setRows(gridkit::openPickerStatement(q, uR"sql(
        SELECT GG_Id, :Caption AS AddFormula, GG_Name, GG_Desc, GG_Formula, GG_PFurmula, RndAfterCalcValue,
               RndKind, RndDigit
        FROM Guy_Group WHERE GG_IsPriceGroup = 1 ORDER BY GG_Id)sql"_s,
                                                    {{u"Caption"_s, u"اضافه کردن فرمول"_s}}));
    // The search text still standing in the box is applied to the new rows, so that list and box
    // agree.
    if (!EdGroupSearch->text().trimmed().isEmpty())
        GroupRows->setPatternFilter(u"GG_Name"_s, EdGroupSearch->text());
    // Without a former group, or when it is no longer found, the first row becomes current. Column
    // 1 is used because column 0 is the add-formula cell.
    if (!(current && locateGroup(current)) && GroupRows->rowCount() > 0)
        GroupGrid->setCurrentIndex(GroupRows->index(0, 1));
    // Read explicitly: the current row may be unchanged and send no signal, or the list may be
    // empty, and then both lists must be emptied.
    readLines();
    readMembers();
}

// Rebuilds the line table from m_lines and returns to the former line if it is still there,
// otherwise to the first one. Without a group, m_lines stays empty and the table gets no rows.
void TF_GuyGroup::readLines()
{
    // Must come before m_lines is cleared, since the id is looked up in it. In the other order it
    // would be 0 and the former line would be lost.
    const qint64 row = currentLineRow();
    m_lines = {};
    const qint64 group = currentGroupId();
    if (group) {
        TMSQuery q(ActiveYearConnection());
        // GI_Kala is joined twice, once for the section name and once for the group name. The left
        // joins keep a line whose scope leaves the item, the group or the section unset.
        m_lines = gridkit::openPickerStatement(q, uR"sql(
            SELECT D.*, K.K_Name1, I.GI_Name AS IName, G.GI_Name AS GName
            FROM Guy_Group_Detail D
            LEFT JOIN GI_Kala I ON I.GI_Code = D.GGD_K_I
            LEFT JOIN GI_Kala G ON G.GI_Code = D.GGD_K_G
            LEFT JOIN KalaId K ON K.K_Code = D.GGD_K_Code
            WHERE D.GGD_Id = :Id ORDER BY D.GGD_Id, D.GGD_RowID)sql"_s,
                                               {{u"Id"_s, group}});
    }
    fillGuyGroupTable(LineGrid, m_lines,
                      {u"GGD_PFurmula"_s, u"DecisionBase"_s, u"K_Name1"_s, u"GName"_s, u"IName"_s}, 1);
    const int baseCol = m_lines.columnIndex(u"GGD_DecisionBase"_s);
    for (int r = 0; r < LineGrid->rowCount(); ++r) {
        // Replaces whatever the fill put into the scope column with the readable name of the
        // line's GGD_DecisionBase.
        LineGrid->item(r, 2)->setText(lineScopeName(m_lines.rows[r].value(baseCol).toString()));
        auto* cell = new QWidget(LineGrid);
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QPushButton(u"اصلاح"_s, cell);
        auto* del = new QPushButton(u"حذف"_s, cell);
        h->addWidget(edit);
        h->addWidget(del);
        // A click on a cell button need not move the table's current row, so the handler sets it
        // first; EditFormulaClick works on the current line. The row number is copied and stays
        // right because each read makes new buttons.
        connect(edit, &QPushButton::clicked, this, [this, r] {
            LineGrid->setCurrentCell(r, 1);
            EditFormulaClick();
        });
        connect(del, &QPushButton::clicked, this, [this, r] {
            LineGrid->setCurrentCell(r, 1);
            DeleteFormulaClick();
        });
        // The table takes ownership of the cell widget and, with it, of the two buttons.
        LineGrid->setCellWidget(r, 0, cell);
    }
    if (!(row && locateLine(row)) && LineGrid->rowCount() > 0)
        LineGrid->setCurrentCell(0, 1);
}

// Fills the member table from the parties whose G_Group is the current group. Without a group it
// is emptied.
void TF_GuyGroup::readMembers()
{
    m_members = {};
    const qint64 group = currentGroupId();
    if (group) {
        TMSQuery q(ActiveYearConnection());
        m_members = gridkit::openPickerStatement(q, uR"sql(
            SELECT Guy_Code, G_Name, Addr, Tel, Fax, mobile FROM Guys WHERE G_Group = :Id ORDER BY Guy_Code)sql"_s,
                                                 {{u"Id"_s, group}});
    }
    fillGuyGroupTable(MemberGrid, m_members,
                      {u"Guy_Code"_s, u"G_Name"_s, u"Tel"_s, u"mobile"_s, u"Fax"_s, u"Addr"_s}, 1);
    for (int r = 0; r < MemberGrid->rowCount(); ++r) {
        // Each read creates new, unticked boxes, so ticks do not outlast a read. The flags allow
        // ticking only, not editing of the cell.
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(Qt::Unchecked);
        MemberGrid->setItem(r, 0, check);
    }
}

// Lists the active parties that have no group, where both null and 0 in G_Group mean none, limited
// to those the current user may see. The visibility condition is appended as text, while its
// values travel as parameters.
void TF_GuyGroup::readFreeGuys()
{
    TMSQuery q(ActiveYearConnection());
    FreeGuys->setRows(gridkit::openPickerStatement(
        q,
        uR"sql(
        SELECT G.Guy_Code, G.G_Kind, G.G_Name, G.Addr, G.Tel, G.Note, G.mobile, G.G_Credit, G.GurantName,
               G.GurantTel, G.GurantMobile, G.Print_Title
        FROM Guys G WHERE G.G_Active = 1 AND COALESCE(G.G_Group, 0) = 0 AND )sql"_s +
            server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, true) +
            u" ORDER BY G.Guy_Code"_s,
        server::core::visibilityParams(CurrentUserCode)));
    // The list has new rows, so the search is applied to them.
    partySearchChanged();
}

// Returns 0 when no row is current, because an empty value converts to 0. The callers treat 0 as
// "no group".
qint64 TF_GuyGroup::currentGroupId() const
{
    return groupValue(u"GG_Id"_s).toLongLong();
}

// Reads any field of the query by name, including those without a column such as GG_Formula. The
// result is an invalid QVariant when no row is current.
QVariant TF_GuyGroup::groupValue(const QString& field) const
{
    const QModelIndex i = GroupGrid->currentIndex();
    return i.isValid() ? GroupRows->value(i.row(), field) : QVariant();
}

// Returns false and keeps the current row when the id is not found. Lines and members follow
// through the row-change signal, so they are not read again if the group was already current.
bool TF_GuyGroup::locateGroup(qint64 id)
{
    const int row = GroupRows->findRow(u"GG_Id"_s, id);
    if (row < 0)
        return false;
    GroupGrid->setCurrentIndex(GroupRows->index(row, 1));
    return true;
}

int TF_GuyGroup::groupCount() const
{
    return GroupRows->rowCount();
}

// Gives the table row only if m_lines has a row for it too, and -1 otherwise, so the result can be
// used directly as an index into m_lines.
int TF_GuyGroup::currentLineIndex() const
{
    const int r = LineGrid->currentRow();
    return r >= 0 && r < int(m_lines.rows.size()) ? r : -1;
}

// This is the stored GGD_RowID, not the position in the table. It still identifies the line after
// a new read has shifted the positions; 0 means no line.
qint64 TF_GuyGroup::currentLineRow() const
{
    const int r = currentLineIndex();
    return r < 0 ? 0 : m_lines.value(r, u"GGD_RowID"_s).toLongLong();
}

// Searches m_lines by GGD_RowID and uses the position found for the table, which works because
// both have the same order. A miss returns false and moves nothing.
bool TF_GuyGroup::locateLine(qint64 row)
{
    const int col = m_lines.columnIndex(u"GGD_RowID"_s);
    for (int r = 0; r < int(m_lines.rows.size()); ++r)
        if (m_lines.rows[r].value(col).toLongLong() == row) {
            LineGrid->setCurrentCell(r, 1);
            return true;
        }
    return false;
}

// Finds a member by its code and sets its tick. The cell text is trimmed but the argument is not,
// so the code has to be passed without padding.
bool TF_GuyGroup::checkMember(const QString& code, bool on)
{
    for (int r = 0; r < MemberGrid->rowCount(); ++r)
        if (MemberGrid->item(r, 1)->text().trimmed() == code) {
            MemberGrid->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

// Runs the dialog modally and returns true only for the result 1. If onDialog is set, it receives
// the filled dialog just before it opens.
bool TF_GuyGroup::runDialog(TF_GuyGroup_NE& dialog)
{
    if (onDialog)
        onDialog(dialog);
    return ModalRunner::exec(dialog) == 1;
}

// Stores the group first. A formula for all goods goes along in the same call; a formula for an
// item, a group or a section needs the new group's id and follows as a line through AssignFormula.
// If that second call is refused, the group stays stored without the line.
void TF_GuyGroup::NewClick()
{
    // Function keys reach this method without the button, so the button's disabled state has to be
    // checked here.
    if (!BtnNew->isEnabled() || !guyGroupRight(TypeItem::TI_Create))
        return;
    TF_GuyGroup_NE dialog(this);
    if (!runDialog(dialog))
        return;
    const bool allGoods = dialog.RZ_All->isChecked();
    // GG_ID goes in as null and is read back from the output as the new group's id. Both formula
    // fields are null when the formula is not for all goods.
    engine::Params p{{u"GG_ID"_s, QVariant()},
                     {u"GG_Name"_s, dialog.EG_Name->text().trimmed()},
                     {u"GG_PFUrmula"_s, allGoods ? QVariant(dialog.E_PFormul->toPlainText()) : QVariant()},
                     {u"GG_FOrmula"_s, allGoods ? QVariant(dialog.storedFormula()) : QVariant()},
                     {u"GG_Desc"_s, dialog.E_Desc->text().trimmed()},
                     {u"GGP_Id"_s, 0},
                     {u"GG_IsPriceGroup"_s, 1}};
    addGuyGroupRounding(p, dialog);
    const auto outcome = CallServer({kGuyGroupForm, u"New_GuyGroup;1"_s, p}, newGuyGroupRefusals());
    if (!StoredOrTold(outcome))
        return;
    const qint64 id = outcome.output(u"GG_ID"_s).toLongLong();
    readGroups();
    locateGroup(id);
    ShowInfoMessage(u"ثبت  گروه جديد با موفقيت انجام شد"_s);
    if (!allGoods)
        AssignFormula(id, dialog);
}

// Adds a formula line to a group, for NewClick as well as AddFormulaClick. Afterwards it goes back
// to the group and then to the new line by the GGD_RowID the call returned.
void TF_GuyGroup::AssignFormula(qint64 groupId, const TF_GuyGroup_NE& dialog)
{
    engine::Params p{{u"GGD_Id"_s, groupId},
                     {u"GG_PFUrmula"_s, dialog.E_PFormul->toPlainText()},
                     {u"GG_FOrmula"_s, dialog.storedFormula()}};
    addGuyGroupScope(p, dialog);
    addGuyGroupRounding(p, dialog);
    const auto outcome =
        CallServer({kGuyGroupForm, u"AssignFurmulaToGuyGroup;1"_s, p}, assignFormulaRefusals());
    if (!StoredOrTold(outcome))
        return;
    readGroups();
    locateGroup(groupId);
    // If the group was already current, locateGroup reads nothing, so the lines are read here
    // before the new one is searched for.
    readLines();
    locateLine(outcome.output(u"GGD_RowID"_s).toLongLong());
    ShowInfoMessage(u"ثبت  فرمول جديد با موفقيت انجام شد"_s);
}

// A group has either one formula for all goods or separate lines. A filled GG_Formula therefore
// ends this with a message before a dialog opens.
void TF_GuyGroup::AddFormulaClick()
{
    if (!currentGroupId() || !guyGroupRight(TypeItem::TI_Create))
        return;
    if (!groupValue(u"GG_Formula"_s).toString().trimmed().isEmpty()) {
        ShowInfoMessage(
            u"اين گروه براي همه کالاها داراي فرمول مي باشد . امکان اضافه نمودن فرمول جديد نمي باشد."_s);
        return;
    }
    const qint64 id = currentGroupId();
    TF_GuyGroup_NE dialog(this);
    dialog.setWindowTitle(u"ايجاد فرمول جديد"_s);
    dialog.EG_Name->setText(groupValue(u"GG_Name"_s).toString());
    dialog.E_Desc->setText(groupValue(u"GG_Desc"_s).toString());
    dialog.EG_Name->setEnabled(false);
    dialog.E_Desc->setEnabled(false);
    // A line must have a narrower scope, so the dialog starts on a single item and the choice for
    // all goods is locked.
    dialog.Rz_Kala->setChecked(true);
    dialog.RZ_All->setEnabled(false);
    if (runDialog(dialog))
        AssignFormula(id, dialog);
}

// The rounding boxes from a group's or a line's row.
static void presetGuyGroupRounding(TF_GuyGroup_NE& dialog, const QVariant& on, const QVariant& kind,
                                   const QVariant& digits)
{
    // Only 1 switches rounding on, and any kind other than "U" means down. The digits are held
    // between 1 and 10: a null becomes 0 and then 1, and 25 becomes 10.
    dialog.chkbRnd->setChecked(on.toInt() == 1);
    (kind.toString().trimmed().toUpper() == u"U" ? dialog.rbRndToUp : dialog.rbRndToDown)->setChecked(true);
    dialog.EdtRndValue->setValue(std::clamp(digits.toInt(), 1, 10));
}

static QString withoutSavedParentheses(const QString& stored)
{
    // Cuts off the first and last characters without looking at what they are: "(x*2)" becomes
    // "x*2". A text shorter than two characters gives an empty result, so the stored formula must
    // really have its outer parentheses.
    return stored.size() >= 2 ? stored.mid(1, stored.size() - 2) : QString();
}

// What can be edited depends on the group. With a formula of its own, the formula is loaded and
// the narrower scopes are locked. Without one, the formula area is switched off and only name,
// description and rounding are filled in.
void TF_GuyGroup::EditClick()
{
    if (!BtnEdit->isEnabled() || !guyGroupRight(TypeItem::TI_Edit))
        return;
    // The id is kept from before the dialog, and UpdateGroup uses it to find the same group again.
    const qint64 id = currentGroupId();
    if (!id) {
        ShowInfoMessage(u"داده اي براي اصلاح وجود ندارد"_s);
        return;
    }
    TF_GuyGroup_NE dialog(this);
    dialog.setWindowTitle(u"اصلاح گروه اشخاص و شركت ها "_s);
    dialog.EG_Name->setText(groupValue(u"GG_Name"_s).toString());
    dialog.E_Desc->setText(groupValue(u"GG_Desc"_s).toString());
    if (!groupValue(u"GG_PFurmula"_s).toString().trimmed().isEmpty()) {
        dialog.RZ_All->setChecked(true);
        dialog.setStoredFormula(withoutSavedParentheses(groupValue(u"GG_Formula"_s).toString()));
        dialog.E_PFormul->setPlainText(groupValue(u"GG_PFurmula"_s).toString());
        dialog.Rz_Kala->setEnabled(false);
        dialog.Rz_GI->setEnabled(false);
    } else {
        dialog.setFormulaAreaEnabled(false);
    }
    presetGuyGroupRounding(dialog, groupValue(u"RndAfterCalcValue"_s), groupValue(u"RndKind"_s),
                           groupValue(u"RndDigit"_s));
    if (runDialog(dialog))
        UpdateGroup(id, dialog);
}

// Reads the groups again before sending, because the group may have disappeared while the dialog
// was open. In that case the user gets the message and no update is sent. With the formula area
// off, both formula fields go out as null.
void TF_GuyGroup::UpdateGroup(qint64 groupId, const TF_GuyGroup_NE& dialog)
{
    readGroups();
    if (!locateGroup(groupId)) {
        ShowInfoMessage(guyGroupDataGoneText());
        return;
    }
    engine::Params p{
        {u"GG_Id"_s, groupId},
        {u"GG_Name"_s, dialog.EG_Name->text().trimmed()},
        {u"GG_Desc"_s, dialog.E_Desc->text().trimmed()},
        {u"GG_FOrmula"_s, dialog.formulaAreaEnabled() ? QVariant(dialog.storedFormula()) : QVariant()},
        {u"GG_PFUrmula"_s,
         dialog.formulaAreaEnabled() ? QVariant(dialog.E_PFormul->toPlainText()) : QVariant()}};
    addGuyGroupRounding(p, dialog);
    const auto outcome = CallServer({kGuyGroupForm, u"VX_Update_GuyGroup;1"_s, p}, updateGuyGroupRefusals());
    if (!StoredOrTold(outcome))
        return;
    readGroups();
    locateGroup(groupId);
    ShowInfoMessage(u"اصلاح با موفقيت انجام شد"_s);
}

void TF_GuyGroup::DeleteClick()
{
    if (!BtnDelete->isEnabled() || !guyGroupRight(TypeItem::TI_Delete))
        return;
    // Passes 0 when there is no current group. The callback reads the groups, and with them the
    // lines and members.
    DeleteCurrentRow(this, currentGroupId(), u"Del_GuyGroup;1"_s, u"GG_Id"_s, delGuyGroupRefusals(),
                     [this] { readGroups(); });
}

// Fills the dialog from the line's row in m_lines. The group's name and description are shown but
// locked, because this edit belongs to the line alone.
void TF_GuyGroup::EditFormulaClick()
{
    if (!guyGroupRight(TypeItem::TI_Edit))
        return;
    const int r = currentLineIndex();
    if (r < 0) {
        ShowInfoMessage(u"داده اي براي اصلاح وجود ندارد"_s);
        return;
    }
    // Group and line ids are taken before the dialog runs, so the update does not depend on what
    // is current when it closes.
    const qint64 group = currentGroupId();
    const qint64 row = currentLineRow();
    const auto line = [&](const char* field) { return m_lines.value(r, QLatin1String(field)); };
    TF_GuyGroup_NE dialog(this);
    dialog.setWindowTitle(u"اصلاح گروه اشخاص و شركت ها "_s);
    dialog.EG_Name->setText(groupValue(u"GG_Name"_s).toString());
    dialog.E_Desc->setText(groupValue(u"GG_Desc"_s).toString());
    dialog.EG_Name->setEnabled(false);
    dialog.E_Desc->setEnabled(false);
    dialog.setStoredFormula(withoutSavedParentheses(line("GGD_Formula").toString()));
    dialog.E_PFormul->setPlainText(line("GGD_PFurmula").toString());
    // Every base except "KC" is loaded as a goods group with its section. For a "KG" line the
    // section is simply empty.
    if (line("GGD_DecisionBase").toString() == u"KC") {
        dialog.Rz_Kala->setChecked(true);
        dialog.setChosenItem(line("GGD_K_Code").toString().trimmed(), line("K_Name1").toString());
    } else {
        dialog.Rz_GI->setChecked(true);
        dialog.setChosenGroup(line("GGD_K_G").toString().trimmed(), line("GGD_K_I").toString().trimmed());
    }
    dialog.RZ_All->setEnabled(false);
    presetGuyGroupRounding(dialog, line("RndAfterCalcValue"), line("RndKind"), line("RndDigit"));
    if (runDialog(dialog))
        UpdateFormula(group, row, dialog);
}

// Reads the lines again and looks for the same GGD_RowID first, so a line deleted in the meantime
// gives a message instead of a call. The line is addressed by group id and row id together, and
// its scope is sent anew, so an edit can also move it to another item or section.
void TF_GuyGroup::UpdateFormula(qint64 groupId, qint64 row, const TF_GuyGroup_NE& dialog)
{
    readLines();
    if (!locateLine(row)) {
        ShowInfoMessage(guyGroupDataGoneText());
        return;
    }
    engine::Params p{{u"GGD_Id"_s, groupId},
                     {u"GGD_RowID"_s, row},
                     {u"GG_PFUrmula"_s, dialog.E_PFormul->toPlainText()},
                     {u"GG_FOrmula"_s, dialog.storedFormula()}};
    addGuyGroupScope(p, dialog);
    addGuyGroupRounding(p, dialog);
    const auto outcome = CallServer({kGuyGroupForm, u"VX_Update_GuyGroupLine;1"_s, p}, updateLineRefusals());
    if (!StoredOrTold(outcome))
        return;
    readLines();
    locateLine(row);
    ShowInfoMessage(u"اصلاح با موفقيت انجام شد"_s);
}

// Checks run in the order right, current line, confirmation, so the question is asked only if
// there is something to delete.
void TF_GuyGroup::DeleteFormulaClick()
{
    if (!guyGroupRight(TypeItem::TI_Delete))
        return;
    if (currentLineIndex() < 0) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
        return;
    }
    if (AskMessage(u"آيا مطئمن به حذف فرمول هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome =
        CallServer({kGuyGroupForm,
                    u"VX_Del_GuyGroupLine;1"_s,
                    {{u"GGD_Id"_s, currentGroupId()}, {u"GGD_RowID"_s, currentLineRow()}}},
                   Refusals<>{{{LineDeleteGone, u"داده اي براي حذف وجود ندارد"_s}}, {}, [](int c) {
                                  return c == LineDeleted;
                              }});
    if (outcome.succeeded())
        ShowInfoMessage(u"فرمول بدرستي حذف گرديد."_s);
    else if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // Read after a failure too: if the line was already gone on the server, it also leaves the
    // table.
    readLines();
}

// Makes the panel behave like a modal window inside the dialog. It does nothing without a group to
// assign to, or when the panel is already open.
void TF_GuyGroup::ShowPartyPanel()
{
    if (!currentGroupId() || partyPanelShown())
        return;
    readFreeGuys();
    // Only direct children are disabled, so the panel's own boxes and buttons stay usable, while
    // the dialog itself still receives keys such as Escape.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != PnlGuys)
            w->setEnabled(false);
    PnlGuys->show();
    PnlGuys->raise();
    // The panel is in no layout, so its place is worked out by hand: three quarters of the width
    // and two thirds of the height, centred. A dialog of 800 by 600 gives a panel of 600 by 400 at
    // 100, 100.
    const QSize s(width() * 3 / 4, height() * 2 / 3);
    PnlGuys->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    EdGuyName->setFocus();
}

void TF_GuyGroup::HidePartyPanel()
{
    PnlGuys->hide();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(true);
    // Enabling all children has also released the three group buttons, so the lock for the year is
    // applied once more, with the same condition as in the constructor.
    const bool editable = FDM0 && FDM0->ThisYearIsActive;
    if (!editable || ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year))
        for (QPushButton* b : {BtnNew, BtnDelete, BtnEdit})
            b->setEnabled(false);
}

bool TF_GuyGroup::partyPanelShown() const
{
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false
    // whenever the dialog around it is not on screen.
    return !PnlGuys->isHidden();
}

void TF_GuyGroup::partySearchChanged()
{
    // The box typed in last filters; the others are emptied so that one filter stands.
    auto* box = qobject_cast<QLineEdit*>(sender());
    // A call that comes from none of the boxes, such as the one after a read, ends at G_Name and
    // the text of the name box.
    const QString field = box == EdGuyCode ? u"Guy_Code"_s : box == EdGuyMobile ? u"mobile"_s : u"G_Name"_s;
    QLineEdit* source = box ? box : EdGuyName;
    FreeGuys->setPatternFilter(field, source->text());
}

// Reached by the button, by a double click and by Enter in the list. It assigns the one current
// party to the current group and closes the panel only on success.
void TF_GuyGroup::AssignPartyClick()
{
    const QModelIndex i = GuysGrid->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    if (row < 0 || FreeGuys->rowCount() == 0) {
        ShowInfoMessage(u"هیچ شخصی برای انتساب وجود ندارد"_s);
        return;
    }
    // The procedure takes the parties as a result set with a single Guy_Code column. Here it has
    // one row, while RemoveMembersClick sends the same shape with many.
    engine::ResultSet chosen;
    chosen.columns << u"Guy_Code"_s;
    chosen.rows << engine::Row{FreeGuys->value(row, u"Guy_Code"_s).toString().trimmed()};
    const auto outcome =
        CallServer({kGuyGroupForm,
                    u"VX_AssignGuyGroup;1"_s,
                    {{u"GG_Id"_s, currentGroupId()}, {u"Guys"_s, QVariant::fromValue(chosen)}},
                    [](const engine::EngineError&) { return DbDeleteErrorText(); }},
                   Refusals<>{{{AssignNoGroup, u"کد گروه مورد نظر وجود ندارد"_s},
                               {AssignGuyTaken, u"اين شخص به گروه قيمتي ديگري منتسب شده است"_s}},
                              {},
                              [](int c) { return c == GuyAssigned; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        // The panel stays open after a refusal. A party that another user has meanwhile put into a
        // group drops out of the new list, and the next one can be chosen.
        readFreeGuys();
        return;
    }
    // The party has moved from one list to the other, so both are read.
    readMembers();
    readFreeGuys();
    ShowInfoMessage(u"انتساب بدرستی انچام شد"_s);
    HidePartyPanel();
}

// Opens the separate form for choosing many parties at once and returns without waiting for it.
// The members it adds show up when this window becomes active again, through changeEvent.
void TF_GuyGroup::SendSmsClick()
{
    const qint64 group = currentGroupId();
    if (!group)
        return;
    // One party-selection form at a time: an open one comes to the front unchanged.
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QWidget* child : w->findChildren<QWidget*>(u"FSendSms"_s)) {
            child->raise();
            child->activateWindow();
            return;
        }
    QWidget* form = CreateFormOrSayUnavailable(u"TFSendSms"_s, parentWidget() ? parentWidget() : this);
    if (!form)
        return;
    // Mode and group are set before show(), so the form has both when it appears.
    form->setProperty("Mode", u"K_AssignGuy"_s);
    form->setProperty("GG_Id", group);
    form->show();
}

void TF_GuyGroup::RemoveMembersClick()
{
    if (AskMessage(u"آیا مطمئن به حذف انتساب هستید؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Gathers the codes of the ticked rows from column 1 into one set, so a single call covers
    // them all. With nothing ticked the call is skipped.
    engine::ResultSet chosen;
    chosen.columns << u"Guy_Code"_s;
    for (int r = 0; r < MemberGrid->rowCount(); ++r)
        if (MemberGrid->item(r, 0)->checkState() == Qt::Checked)
            chosen.rows << engine::Row{MemberGrid->item(r, 1)->text().trimmed()};
    if (!chosen.rows.isEmpty()) {
        // The checked members leave together: a failure takes none of them out.
        const auto outcome =
            CallServer({kGuyGroupForm,
                        u"VX_RemoveFromGuyGroup;1"_s,
                        {{u"GG_Id"_s, currentGroupId()}, {u"Guys"_s, QVariant::fromValue(chosen)}}},
                       Refusals<>{{{RemoveNoGroup, guyGroupDataGoneText()}}, {}, [](int c) {
                                      return c == MembersRemoved;
                                  }});
        if (!outcome.succeeded()) {
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            return;
        }
    }
    // Removed members have no group any more, so the list of free parties changes along with this
    // one.
    readMembers();
    readFreeGuys();
    ShowInfoMessage(u"عمل جدف با موفقیت انجام شد"_s);
}

// Sets every member row to the new state, whatever was ticked by hand, and changes the caption to
// the opposite action.
void TF_GuyGroup::selectAllToggled(bool on)
{
    for (int r = 0; r < MemberGrid->rowCount(); ++r)
        MemberGrid->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    ChkSelectAll->setText(on ? u"عدم انتخاب همه "_s : u" انتخاب همه"_s);
}

void TF_GuyGroup::groupSearchChanged(const QString& text)
{
    GroupRows->setPatternFilter(u"GG_Name"_s, text);
    // Each change of the text moves to the first match. The two reads below run regardless,
    // because the position may be unchanged or no row may match at all.
    if (GroupRows->rowCount() > 0)
        GroupGrid->setCurrentIndex(GroupRows->index(0, 1));
    readLines();
    readMembers();
}

void TF_GuyGroup::exportClick(const QString& kind)
{
    // Only the group grid is exported. A kind that has no matching format does nothing.
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*GroupGrid, *format, u"ليست گروهها "_s, kGuyGroupForm, this);
}

// Returns whether the key was used, so that keyPressEvent can hand the rest on. With Ctrl held
// only 1, 2 and 3 count; Ctrl+F2, for example, does not start a new group.
bool TF_GuyGroup::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_1:
            ShowPartyPanel();
            return true;
        case Qt::Key_2:
            SendSmsClick();
            return true;
        case Qt::Key_3:
            RemoveMembersClick();
            return true;
        default:
            return false;
        }
    }
    switch (key) {
    case Qt::Key_F2:
        NewClick();
        return true;
    case Qt::Key_F3:
        DeleteClick();
        return true;
    case Qt::Key_F4:
        EditClick();
        return true;
    case Qt::Key_F5:
        EditFormulaClick();
        return true;
    case Qt::Key_F6:
        DeleteFormulaClick();
        return true;
    case Qt::Key_Escape:
        // Escape works in two steps: an open panel is closed first, and only the next press closes
        // the dialog.
        if (partyPanelShown())
            HidePartyPanel();
        else
            close();
        return true;
    default:
        return false;
    }
}

void TF_GuyGroup::keyPressEvent(QKeyEvent* event)
{
    // Unused keys go on to QDialog, which keeps its own handling of them, such as Enter for the
    // default button.
    if (!handleKey(event->key(), event->modifiers()))
        QDialog::keyPressEvent(event);
}

// Sees the keys of the search boxes and the party list before these widgets do. Returning true
// ends the event there, so Enter in a box does not go on to the dialog and press a default button.
bool TF_GuyGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Delete empties the whole box, not just one character, and applies to every box that has
        // this filter. The cleared text then starts a new search through textChanged.
        if (box && key->key() == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        if (watched == EdGroupSearch && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            GroupGrid->setFocus();
            return true;
        }
        // The parent check limits this to the panel's boxes. From there the user reaches the list
        // by key and can assign with Enter, which the next branch handles.
        if (box && box->parent() == PnlGuys && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return)) {
            GuysGrid->setFocus();
            return true;
        }
        if (watched == GuysGrid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            AssignPartyClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace parties
