#include "USelectTarafHesab.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/data/UDM_Outlet.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using parties::RadioChoice;
using parties::picker::PickerRows;

namespace
{

const QString kFormName = u"FSelectTarafHesab"_s;
const QString kGuyGridSuffix = u"cxGrid1"_s;

QTableView* makeGrid(QWidget* parent, PickerRows* model, const QStringList& keys)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    gridkit::setColumnKeys(*view, keys);
    return view;
}

QStringList fieldsOf(const std::vector<PickerRows::Column>& columns)
{
    QStringList out;
    for (const auto& c : columns)
        out << c.field;
    return out;
}

QLineEdit* makeBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// ---- RadioChoice ------------------------------------------------------------------------------------

namespace parties
{

RadioChoice::RadioChoice(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        layout->addWidget(b);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

int RadioChoice::itemIndex() const
{
    return m_group->checkedId();
}

void RadioChoice::setItemIndex(int index)
{
    if (QAbstractButton* b = m_group->button(index))
        b->setChecked(true);
    emit clicked();
}

QString RadioChoice::itemText(int index) const
{
    QAbstractButton* b = m_group->button(index);
    return b ? b->text() : QString();
}

} // namespace parties

// ---- Creation ---------------------------------------------------------------------------------------

TFSelectTarafHesab::TFSelectTarafHesab(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(u"انتخاب طرف حساب"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 560);

    auto* layout = new QVBoxLayout(this);
    cxHeader1 = new QWidget(this);
    auto* header = new QHBoxLayout(cxHeader1);
    header->setContentsMargins(0, 0, 0, 0);
    const QString sections[3] = {u"F4 =  اصــــلاح "_s, u" F3 = حذف "_s, u" F2 = ايجاد "_s};
    for (int s = 2; s >= 0; --s) {
        HeaderSections[s] = new QPushButton(sections[s], cxHeader1);
        header->addWidget(HeaderSections[s]);
        connect(HeaderSections[s], &QPushButton::clicked, this, [this, s] { cxHeader1SectionClick(s); });
    }
    header->addStretch();
    layout->addWidget(cxHeader1);

    cxPageControl1 = new QTabWidget(this);
    layout->addWidget(cxPageControl1, 1);
    buildGuysPage();
    buildAccountsPage();
    buildPersonnelPage();

    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"انتخاب"_s, this);
    dxButton1 = new QPushButton(u"بازگشت"_s, this);
    dxButton3 = new QPushButton(u"تغيير انتخاب"_s, this);
    dxButton3->hide();
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    buttons->addWidget(dxButton3);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, &TFSelectTarafHesab::dxButton2Click);
    connect(dxButton1, &QPushButton::clicked, this, [this] { done(CPR_Cancel); });
    connect(dxButton3, &QPushButton::clicked, this, &TFSelectTarafHesab::dxButton3Click);

    // 1. The company's grid style sheet on every grid.
    gridkit::applyCurrentGridStyle(*this);
    // 2. The balance columns only when the company asks for them.
    m_withBalance = CoOptions.CalcMandeInSelectTaraf;
    // 3. The parties page current before the page-change step is attached.
    cxPageControl1->setCurrentWidget(TabGyys);
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });
    m_pageHandlerAttached = true;
    // 4. Every page tab shown.
    for (int i = 0; i < cxPageControl1->count(); ++i)
        cxPageControl1->setTabVisible(i, true);
    // 5. The counter-sale station has a keyboard of its own: no on-screen keyboard button there.
    if (EditionName.toUpper() == u"VXPOS") {
        SpTouch->hide();
        cxTextEdit1->setFixedWidth(315);
    } else {
        SpTouch->show();
        cxTextEdit1->setFixedWidth(286);
    }
    // 6. The marketing groups of the group filter.
    loadMarketingGroups();

    if (FDM_Outlet && FDM_Outlet->MsOZOption && FDM_Outlet->MsOZOption->active() &&
        !FDM_Outlet->MsOZOption->isEmpty())
        CntCodeInOutlet = FDM_Outlet->MsOZOption->fieldByName(u"Oz_CntCode"_s).asString().trimmed();

    installKeyFilters();
}

TFSelectTarafHesab::~TFSelectTarafHesab()
{
    if (FSelectTarafHesab == this)
        FSelectTarafHesab = nullptr;
}

void TFSelectTarafHesab::buildGuysPage()
{
    TabGyys = new QWidget(cxPageControl1);
    TabGyys->setObjectName(u"TabGyys"_s);
    cxPageControl1->addTab(TabGyys, u"Ctrl+1 اشخاص يا شرکتها"_s);
    auto* v = new QVBoxLayout(TabGyys);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"نام شرکت (F6):"_s, TabGyys), 0, 0);
    cxTextEdit1 = makeBox(TabGyys, u"cxTextEdit1"_s);
    boxes->addWidget(cxTextEdit1, 0, 1);
    SpTouch = new QToolButton(TabGyys);
    SpTouch->setText(u"⌨"_s);
    boxes->addWidget(SpTouch, 0, 2);
    boxes->addWidget(new QLabel(u"کــــــد شرکت : "_s, TabGyys), 1, 0);
    Ed_GuysCode = makeBox(TabGyys, u"Ed_GuysCode"_s);
    boxes->addWidget(Ed_GuysCode, 1, 1);
    boxes->addWidget(new QLabel(u"موبايل:"_s, TabGyys), 1, 2);
    Ed_mobile = makeBox(TabGyys, u"Ed_mobile"_s);
    boxes->addWidget(Ed_mobile, 1, 3);
    v->addLayout(boxes);

    // The on-screen keyboard: letters typed into the party name box.
    TouchPanel = new QWidget(TabGyys);
    auto* keys = new QGridLayout(TouchPanel);
    const QString letters = u"آابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی"_s;
    for (int i = 0; i < letters.size(); ++i) {
        auto* key = new QToolButton(TouchPanel);
        key->setText(letters.mid(i, 1));
        keys->addWidget(key, i / 11, i % 11);
        connect(key, &QToolButton::clicked, this,
                [this, ch = letters.mid(i, 1)] { cxTextEdit1->setText(cxTextEdit1->text() + ch); });
    }
    auto* space = new QToolButton(TouchPanel);
    space->setText(u"فاصله"_s);
    keys->addWidget(space, 3, 0, 1, 5);
    connect(space, &QToolButton::clicked, this, [this] { cxTextEdit1->setText(cxTextEdit1->text() + u' '); });
    auto* back = new QToolButton(TouchPanel);
    back->setText(u"←"_s);
    keys->addWidget(back, 3, 5, 1, 2);
    connect(back, &QToolButton::clicked, this, [this] {
        cxTextEdit1->setText(cxTextEdit1->text().chopped(cxTextEdit1->text().isEmpty() ? 0 : 1));
    });
    TouchPanel->hide();
    v->addWidget(TouchPanel);
    connect(SpTouch, &QToolButton::clicked, this,
            [this] { TouchPanel->setVisible(!TouchPanel->isVisible()); });

    auto* filters = new QHBoxLayout;
    RzRadioGroup1 =
        new RadioChoice(QString(), {u"&خريــــدار"_s, u"&فروشنده"_s, u"&هــمه"_s, u"ه&مکار"_s}, TabGyys);
    Rz_Buyer = new RadioChoice(QString(), {u"همــه"_s, u"خریدار عمده"_s, u"خریدار خرده"_s}, TabGyys);
    CxGroup = new QComboBox(TabGyys);
    CxGroup->setObjectName(u"CxGroup"_s);
    filters->addWidget(RzRadioGroup1);
    filters->addWidget(Rz_Buyer);
    filters->addWidget(new QLabel(u"گروه تبلیغاتی"_s, TabGyys));
    filters->addWidget(CxGroup, 1);
    v->addLayout(filters);
    connect(RzRadioGroup1, &RadioChoice::clicked, this, &TFSelectTarafHesab::RzRadioGroup1Click);
    connect(Rz_Buyer, &RadioChoice::clicked, this, &TFSelectTarafHesab::RzRadioGroup1Click);
    connect(CxGroup, &QComboBox::currentIndexChanged, this, [this] { CxGroupChange(); });

    std::vector<PickerRows::Column> columns = {
        {u"کد شخص "_s, u"Guy_Code"_s}, {u"نام شخص / شرکت"_s, u"G_Name"_s},
        {u"نوع"_s, u"Guy_Kind"_s},     {u"مانده حساب"_s, u"Gmandeh"_s, PickerRows::Kind::Money},
        {u"موبايل"_s, u"Mobile"_s},
    };
    MsGuys = new PickerRows(columns, this);
    G1Tv1 = makeGrid(TabGyys, MsGuys, fieldsOf(columns));
    G1Tv1->setObjectName(u"G1Tv1"_s);
    const int widths[] = {70, 300, 80, 130, 110};
    for (int c = 0; c < 5; ++c)
        G1Tv1->setColumnWidth(c, widths[c]);
    G1Tv1->setColumnHidden(gridkit::columnOfKey(*G1Tv1, u"Mobile"_s), true);
    v->addWidget(G1Tv1, 1);
    connect(G1Tv1, &QTableView::doubleClicked, this, [this] { GuyGridDblClick(); });
    gridkit::installGridMenu(*G1Tv1, {kFormName, kGuyGridSuffix, [] { return u"اشخاص"_s; }});

    connect(cxTextEdit1, &QLineEdit::textChanged, this, [this] { cxTextEdit1Change(); });
    connect(Ed_GuysCode, &QLineEdit::textChanged, this,
            [this] { partyPatternChanged(Ed_GuysCode, u"Guy_Code"_s); });
    connect(Ed_mobile, &QLineEdit::textChanged, this,
            [this] { partyPatternChanged(Ed_mobile, u"Mobile"_s); });
}

void TFSelectTarafHesab::buildAccountsPage()
{
    TabAccCode = new QWidget(cxPageControl1);
    TabAccCode->setObjectName(u"TabAccCode"_s);
    cxPageControl1->addTab(TabAccCode, u"Ctrl+2 کدهاي حسابداري"_s);
    auto* v = new QVBoxLayout(TabAccCode);
    RzRadioGroup2 = new RadioChoice(
        QString(), {u"انتخاب بصورت درختي Ctrl+T"_s, u"انتخاب از تمام کدهاي حسابداري Ctrl+A"_s}, TabAccCode);
    v->addWidget(RzRadioGroup2);
    connect(RzRadioGroup2, &RadioChoice::clicked, this, &TFSelectTarafHesab::RzRadioGroup2Click);
    AccPages = new QStackedWidget(TabAccCode);
    v->addWidget(AccPages, 1);

    // The tree: one level at a time, each level on a panel of its own.
    Cx_Tree = new QWidget(AccPages);
    auto* t = new QVBoxLayout(Cx_Tree);
    auto* tb = new QHBoxLayout;
    tb->addWidget(new QLabel(u"نام حساب (F6):"_s, Cx_Tree));
    cxTextEdit4 = makeBox(Cx_Tree, u"cxTextEdit4"_s);
    tb->addWidget(cxTextEdit4);
    tb->addWidget(new QLabel(u"کد حساب :"_s, Cx_Tree));
    cxTextEdit5 = makeBox(Cx_Tree, u"cxTextEdit5"_s);
    tb->addWidget(cxTextEdit5);
    t->addLayout(tb);
    auto* chosen = new QGridLayout;
    const QString captions[4] = {u"گـروه :"_s, u"کــــــل :"_s, u"معين :"_s, u"تفضيل :"_s};
    QLabel** labels[4] = {&Label9, &Label12, &Label10, &Label11};
    for (int i = 0; i < 4; ++i) {
        chosen->addWidget(new QLabel(captions[i], Cx_Tree), i / 2, (i % 2) * 2);
        *labels[i] = new QLabel(Cx_Tree);
        chosen->addWidget(*labels[i], i / 2, (i % 2) * 2 + 1);
    }
    t->addLayout(chosen);
    std::vector<PickerRows::Column> treeColumns = {{u"کد حساب"_s, u"Acc_Code"_s},
                                                   {u"نام حساب"_s, u"Acc_Name"_s}};
    MsAccCode = new PickerRows(treeColumns, this);
    QWidget** panels[4] = {&P1, &P2, &P3, &P4};
    QTableView** grids[4] = {&G1Grid1, &G2Tv2, &G3Grid1, &G4Grid1};
    const char* gridNames[4] = {"G1Grid1", "G2Tv2", "G3Grid1", "G4Grid1"};
    QPushButton** newButtons[4] = {nullptr, &SpeedButton1, &SpeedButton3, &SpeedButton5};
    const QString newCaptions[4] = {QString(), u"ايجاد حساب کل جديد"_s, u"ايجاد حساب معين جديد"_s,
                                    u"ايجاد حساب تفضيل جديد"_s};
    for (int i = 0; i < 4; ++i) {
        *panels[i] = new QWidget(Cx_Tree);
        auto* pl = new QVBoxLayout(*panels[i]);
        *grids[i] = makeGrid(*panels[i], MsAccCode, fieldsOf(treeColumns));
        (*grids[i])->setObjectName(QLatin1String(gridNames[i]));
        pl->addWidget(*grids[i], 1);
        if (newButtons[i]) {
            *newButtons[i] = new QPushButton(newCaptions[i], *panels[i]);
            pl->addWidget(*newButtons[i]);
            connect(*newButtons[i], &QPushButton::clicked, this, [this, i] { CreateTreeAccount(i + 1); });
        }
        t->addWidget(*panels[i], 1);
        (*panels[i])->hide();
        const int level = i + 1;
        connect(*grids[i], &QTableView::doubleClicked, this, [this, level] { TreeGridDblClick(level); });
    }
    AccPages->addWidget(Cx_Tree);

    Cx_AllCode = new QWidget(AccPages);
    auto* a = new QVBoxLayout(Cx_AllCode);
    auto* ab = new QHBoxLayout;
    ab->addWidget(new QLabel(u"نام حساب (F6):"_s, Cx_AllCode));
    cxTextEdit2 = makeBox(Cx_AllCode, u"cxTextEdit2"_s);
    ab->addWidget(cxTextEdit2);
    ab->addWidget(new QLabel(u"کد حساب :"_s, Cx_AllCode));
    cxTextEdit3 = makeBox(Cx_AllCode, u"cxTextEdit3"_s);
    ab->addWidget(cxTextEdit3);
    a->addLayout(ab);
    std::vector<PickerRows::Column> allColumns = {
        {u"حساب والد"_s, u"P_Name"_s}, {u"نام حساب"_s, u"Acc_Name"_s}, {u"کد حساب"_s, u"Acc_Code"_s}};
    MSQuery1 = new PickerRows(allColumns, this);
    CRDBGrid1DBTableView1 = makeGrid(Cx_AllCode, MSQuery1, fieldsOf(allColumns));
    CRDBGrid1DBTableView1->setObjectName(u"CRDBGrid1DBTableView1"_s);
    a->addWidget(CRDBGrid1DBTableView1, 1);
    AccPages->addWidget(Cx_AllCode);
    connect(CRDBGrid1DBTableView1, &QTableView::doubleClicked, this, [this] { AllCodeGridDblClick(); });

    connect(cxTextEdit2, &QLineEdit::textChanged, this, [this] {
        MSQuery1->setWordFilter(u"Acc_Name"_s, cxTextEdit2->text());
        setCurrentRow(CRDBGrid1DBTableView1, 0);
    });
    connect(cxTextEdit3, &QLineEdit::textChanged, this, [this] {
        MSQuery1->setWordFilter(u"Acc_Code"_s, cxTextEdit3->text());
        setCurrentRow(CRDBGrid1DBTableView1, 0);
    });
    const auto treeFilter = [this](QLineEdit* box, const QString& field, bool keepFilterStr) {
        const QString text = box->text().trimmed();
        if (keepFilterStr)
            m_filterStr = text;
        if (text.isEmpty()) {
            if (MsAccCode->filtered())
                MsAccCode->clearFilter();
        } else {
            MsAccCode->setPatternFilter(field, text);
        }
        setCurrentRow(treeGrid(visibleTreeLevel()), 0);
    };
    connect(cxTextEdit4, &QLineEdit::textChanged, this,
            [this, treeFilter] { treeFilter(cxTextEdit4, u"Acc_Name"_s, true); });
    connect(cxTextEdit5, &QLineEdit::textChanged, this,
            [this, treeFilter] { treeFilter(cxTextEdit5, u"Acc_Code"_s, false); });
}

void TFSelectTarafHesab::buildPersonnelPage()
{
    TabPersonnel = new QWidget(cxPageControl1);
    TabPersonnel->setObjectName(u"TabPersonnel"_s);
    cxPageControl1->addTab(TabPersonnel, u"Ctrl+3 اسامي پرسنل"_s);
    auto* v = new QVBoxLayout(TabPersonnel);
    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(u"نام پرسنل (F6):"_s, TabPersonnel));
    PersonnelName = makeBox(TabPersonnel, u"PersonnelName"_s);
    b->addWidget(PersonnelName);
    v->addLayout(b);
    std::vector<PickerRows::Column> columns = {{u"کد پرسنل"_s, u"P_Code"_s},
                                               {u"نام و نام خانوادگي پرسنل"_s, u"P_Name"_s},
                                               {u"نام پدر"_s, u"P_FName"_s}};
    MsPersonnel = new PickerRows(columns, this);
    cxGridDBPersonnel = makeGrid(TabPersonnel, MsPersonnel, fieldsOf(columns));
    cxGridDBPersonnel->setObjectName(u"cxGridDBPersonnel"_s);
    v->addWidget(cxGridDBPersonnel, 1);
    connect(cxGridDBPersonnel, &QTableView::doubleClicked, this, [this] { PersonnelGridDblClick(); });
    connect(PersonnelName, &QLineEdit::textChanged, this, [this] {
        MsPersonnel->setWordFilter(u"P_Name"_s, PersonnelName->text());
        setCurrentRow(cxGridDBPersonnel, 0);
    });
}

void TFSelectTarafHesab::installKeyFilters()
{
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);
    installEventFilter(this);
}

// ---- Data -------------------------------------------------------------------------------------------

engine::ResultSet TFSelectTarafHesab::fetch(const parties::picker::ListStatement& s)
{
    // Errors of the list queries are not caught here: they reach the application's handler.
    engine::ResultSet rows;
    if (!FDM1 || !FDM1->MSConnection1)
        return rows;
    FDM1->MSConnection1->run(engine::Phase::Open,
                             [&](engine::Connection& c) { rows = c.query(s.sql, s.params); });
    return rows;
}

const parties::picker::AccountExclusions& TFSelectTarafHesab::exclusions()
{
    if (!m_exclusions) {
        parties::picker::AccountExclusions e;
        if (FDM1 && FDM1->MSConnection1)
            FDM1->MSConnection1->run(engine::Phase::Open, [&](engine::Connection& c) {
                const int kind = parties::picker::companyAccountingKind(c, FDM1->MSConnection1->database());
                e = parties::picker::accountExclusions(c, kind);
            });
        m_exclusions = e;
    }
    return *m_exclusions;
}

void TFSelectTarafHesab::loadGuys()
{
    MsGuys->setRows(
        fetch(parties::picker::partyListStatement(CurrentUserCode, m_withBalance, m_partyFilters)));
    m_guysLoaded = true;
    setCurrentRow(G1Tv1, 0);
}

void TFSelectTarafHesab::loadAllCodes()
{
    MSQuery1->setRows(fetch(parties::picker::allAccountsStatement(CurrentUserCode, exclusions())));
    setCurrentRow(CRDBGrid1DBTableView1, 0);
}

void TFSelectTarafHesab::loadPersonnel()
{
    MsPersonnel->setRows(fetch(parties::picker::personnelStatement()));
    setCurrentRow(cxGridDBPersonnel, 0);
}

void TFSelectTarafHesab::loadMarketingGroups()
{
    const engine::ResultSet groups = fetch(parties::picker::marketingGroupsStatement());
    const QSignalBlocker block(CxGroup);
    CxGroup->clear();
    CxGroup->addItem(QString(), QVariant());
    const int id = groups.columnIndex(u"GG_Id"_s);
    const int name = groups.columnIndex(u"GG_Name"_s);
    for (const engine::Row& r : groups.rows)
        CxGroup->addItem(r[name].toString() + u" ("_s + r[id].toString() + u')', r[id]);
}

void TFSelectTarafHesab::setCurrentRow(QTableView* view, int row)
{
    if (!view || !view->model())
        return;
    if (row < 0 || row >= view->model()->rowCount()) {
        view->clearSelection();
        view->setCurrentIndex({});
        return;
    }
    // Not selectRow: a view that was never laid out finds no column under its edge and would lose the
    // current row.
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TFSelectTarafHesab::highlightedRow(const QTableView* view)
{
    if (!view || !view->model() || view->model()->rowCount() == 0)
        return -1;
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// ---- Showing and pages ------------------------------------------------------------------------------

void TFSelectTarafHesab::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFSelectTarafHesab::FormShow()
{
    FSelectTarafHesab = this;
    // 1. The stored layout of the party grid.
    gridkit::restoreGridLayout(*G1Tv1, kFormName, kGuyGridSuffix);
    // 2. The balance column follows the company option, whatever the stored layout says.
    gridkit::unlockAll(*G1Tv1);
    if (m_withBalance)
        gridkit::setColumnShown(*G1Tv1, u"Gmandeh"_s, true);
    else
        gridkit::lockHidden(*G1Tv1, u"Gmandeh"_s);
    // A caller that opens on the parties page without choosing a party kind still gets a list.
    if (TabGyys->isEnabled() && !m_guysLoaded)
        loadGuys();
    // 3. The page to open on (a disabled parties page is not made current).
    if (TabGyys->isEnabled())
        setCurrentPage(TabGyys);
    switch (TH_ViewKind) {
    case THVK_Guys:
        cxTextEdit1->setFocus();
        break;
    case THVK_Personnel:
        setCurrentPage(TabPersonnel);
        PersonnelName->setFocus();
        break;
    case THVK_AccCode:
        setCurrentPage(TabAccCode);
        break;
    }
    // 5. The default buyer kind (before positioning, so that a changed list is the one positioned on).
    const QString buyer = FDM2 ? FDM2->BuyerKind_DefShow.trimmed().toUpper() : QString();
    const int buyerIndex = buyer == u"M" ? 1 : buyer == u"S" ? 2 : 0;
    if (Rz_Buyer->itemIndex() != buyerIndex) {
        if (m_partyFilters.partyKind == 0 && m_guysLoaded)
            Rz_Buyer->setItemIndex(buyerIndex);
        else {
            const QSignalBlocker block(Rz_Buyer);
            Rz_Buyer->setItemIndex(buyerIndex);
            m_partyFilters.buyerKind = buyerIndex;
        }
    }
    // 4. The default party.
    if (TabGyys->isEnabled() && !CoOptions.Def_G_Code.trimmed().isEmpty()) {
        const int row = MsGuys->findRow(u"Guy_Code"_s, CoOptions.Def_G_Code.trimmed());
        if (row >= 0)
            setCurrentRow(G1Tv1, row);
    }
}

void TFSelectTarafHesab::setCurrentPage(QWidget* page)
{
    cxPageControl1->setCurrentWidget(page);
}

QWidget* TFSelectTarafHesab::currentPage() const
{
    return cxPageControl1->currentWidget();
}

bool TFSelectTarafHesab::guysPageCurrent() const
{
    return currentPage() == TabGyys;
}

bool TFSelectTarafHesab::accountsPageCurrent() const
{
    return currentPage() == TabAccCode;
}

bool TFSelectTarafHesab::personnelPageCurrent() const
{
    return currentPage() == TabPersonnel;
}

void TFSelectTarafHesab::cxPageControl1Change()
{
    if (guysPageCurrent()) {
        cxHeader1->setEnabled(true);
        dxButton3->hide();
        cxTextEdit1->clear();
        cxTextEdit1->setFocus();
        RzRadioGroup1->setItemIndex(2);
        MsGuys->clearFilter();
        m_filterStr.clear();
        setCurrentRow(G1Tv1, 0);
    } else if (accountsPageCurrent()) {
        cxHeader1->setEnabled(false);
        loadAllCodes();
        RzRadioGroup2->setItemIndex(1);
        TreeParentCode = u"0"_s;
        cxTextEdit2->clear();
        cxTextEdit3->clear();
        cxTextEdit2->setFocus();
    } else if (personnelPageCurrent()) {
        cxHeader1->setEnabled(true);
        loadPersonnel();
        dxButton3->hide();
        PersonnelName->clear();
        PersonnelName->setFocus();
    }
}

// ---- Party filters and searches ---------------------------------------------------------------------

void TFSelectTarafHesab::RzRadioGroup1Click()
{
    const int kind = RzRadioGroup1->itemIndex();
    m_partyFilters.partyKind = kind < 0 ? 2 : kind;
    Rz_Buyer->setEnabled(m_partyFilters.partyKind == 0);
    m_partyFilters.buyerKind = qMax(0, Rz_Buyer->itemIndex());
    // The list is fetched again; the local filter of the boxes is applied again to the new rows.
    loadGuys();
    if (!cxTextEdit1->text().trimmed().isEmpty())
        cxTextEdit1Change();
    else if (!Ed_GuysCode->text().trimmed().isEmpty())
        partyPatternChanged(Ed_GuysCode, u"Guy_Code"_s);
    else if (!Ed_mobile->text().trimmed().isEmpty())
        partyPatternChanged(Ed_mobile, u"Mobile"_s);
    if (isVisible() && guysPageCurrent())
        cxTextEdit1->setFocus();
}

void TFSelectTarafHesab::CxGroupChange()
{
    const QVariant id = CxGroup->currentData();
    if (id.isNull())
        m_partyFilters.groupId.reset();
    else
        m_partyFilters.groupId = id.toInt();
    loadGuys();
}

void TFSelectTarafHesab::cxTextEdit1Change()
{
    const QString text = cxTextEdit1->text().trimmed();
    m_filterStr = text;
    if (text.isEmpty()) {
        MsGuys->clearFilter();
        setCurrentRow(G1Tv1, 0);
        return;
    }
    // A scanner reads a party's code between two "#%" markers: that party is chosen at once.
    if (text.size() >= 4 && text.startsWith(u"#%"_s) && text.endsWith(u"#%"_s)) {
        const QString code = text.mid(2, text.size() - 4);
        MsGuys->clearFilter();
        const int row = MsGuys->findRow(u"Guy_Code"_s, code);
        if (row >= 0) {
            setCurrentRow(G1Tv1, row);
            dxButton2Click();
        } else {
            setCurrentRow(G1Tv1, 0);
        }
        return;
    }
    MsGuys->setWordFilter(u"G_Name"_s, text);
    setCurrentRow(G1Tv1, 0);
}

void TFSelectTarafHesab::partyPatternChanged(QLineEdit* box, const QString& field)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        MsGuys->clearFilter();
    else
        MsGuys->setPatternFilter(field, text);
    setCurrentRow(G1Tv1, 0);
}

// ---- Keys -------------------------------------------------------------------------------------------

bool TFSelectTarafHesab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (formKey(e))
            return true;
        return boxKey(watched, e, false);
    }
    if (event->type() == QEvent::KeyRelease)
        return boxKey(watched, static_cast<QKeyEvent*>(event), true);
    return QDialog::eventFilter(watched, event);
}

bool TFSelectTarafHesab::formKey(QKeyEvent* e)
{
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    switch (e->key()) {
    case Qt::Key_Escape:
        done(CPR_Cancel);
        return true;
    case Qt::Key_F2:
        cxHeader1SectionClick(2);
        return true;
    case Qt::Key_F3:
        cxHeader1SectionClick(1);
        return true;
    case Qt::Key_F4:
        cxHeader1SectionClick(0);
        return true;
    case Qt::Key_F6:
        focusSearchBox();
        return true;
    default:
        break;
    }
    if (ctrl) {
        QWidget* page = e->key() == Qt::Key_1   ? TabGyys
                        : e->key() == Qt::Key_2 ? TabAccCode
                        : e->key() == Qt::Key_3 ? TabPersonnel
                                                : nullptr;
        if (page) {
            const int i = cxPageControl1->indexOf(page);
            if (cxPageControl1->isTabVisible(i) && cxPageControl1->isTabEnabled(i))
                setCurrentPage(page);
            return true;
        }
        if (accountsPageCurrent() && (e->key() == Qt::Key_A || e->key() == Qt::Key_T)) {
            RzRadioGroup2->setItemIndex(e->key() == Qt::Key_A ? 1 : 0);
            return true;
        }
    }
    return false;
}

bool TFSelectTarafHesab::boxKey(QObject* watched, QKeyEvent* e, bool release)
{
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!release && enter) {
        // Enter in a grid is a double click on it.
        if (watched == G1Tv1) {
            GuyGridDblClick();
            return true;
        }
        if (watched == cxGridDBPersonnel) {
            PersonnelGridDblClick();
            return true;
        }
        if (watched == CRDBGrid1DBTableView1) {
            AllCodeGridDblClick();
            return true;
        }
        for (int level = 1; level <= 4; ++level)
            if (watched == treeGrid(level)) {
                TreeGridDblClick(level);
                return true;
            }
    }
    const auto moveTo = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    if (watched == cxTextEdit1) {
        if (release) {
            if (key == Qt::Key_Delete) {
                cxTextEdit1->clear();
                MsGuys->clearFilter();
                return true;
            }
            // The action keys' release is no typing: refiltering would lose the party an action made current.
            const bool actionKey = key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F4;
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down && !actionKey &&
                !cxTextEdit1->text().startsWith(u'#'))
                cxTextEdit1Change();
            return false;
        }
        if (enter)
            return moveTo(G1Tv1);
        if (key == Qt::Key_Down)
            return moveTo(Ed_GuysCode);
        return false;
    }
    if (watched == Ed_GuysCode || watched == Ed_mobile) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (release) {
            if (key == Qt::Key_Delete) {
                box->clear();
                MsGuys->clearFilter();
                return true;
            }
            return false;
        }
        if (enter || key == Qt::Key_Down)
            return moveTo(G1Tv1);
        if (key == Qt::Key_Up)
            return moveTo(cxTextEdit1);
        return false;
    }
    if (watched == cxTextEdit2 || watched == cxTextEdit3) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (release) {
            if (key == Qt::Key_Delete) {
                box->clear();
                MSQuery1->clearFilter();
                return true;
            }
            return false;
        }
        if (enter)
            return moveTo(CRDBGrid1DBTableView1);
        if (key == Qt::Key_Down && box == cxTextEdit2)
            return moveTo(cxTextEdit3);
        if (key == Qt::Key_Up && box == cxTextEdit3)
            return moveTo(cxTextEdit2);
        return false;
    }
    if (watched == cxTextEdit4 || watched == cxTextEdit5) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (release) {
            if (key == Qt::Key_Delete) {
                box->clear();
                MsAccCode->clearFilter();
                return true;
            }
            return false;
        }
        QTableView* grid = treeGrid(visibleTreeLevel());
        if ((enter || (key == Qt::Key_Down && box == cxTextEdit5)) && grid)
            return moveTo(grid);
        if (key == Qt::Key_Down && box == cxTextEdit4)
            return moveTo(cxTextEdit5);
        if (key == Qt::Key_Up && box == cxTextEdit5)
            return moveTo(cxTextEdit4);
        return false;
    }
    if (watched == PersonnelName) {
        if (release) {
            if (key == Qt::Key_Delete) {
                PersonnelName->clear();
                MsPersonnel->clearFilter();
                return true;
            }
            return false;
        }
        if (enter || key == Qt::Key_Down)
            return moveTo(cxGridDBPersonnel);
        return false;
    }
    return false;
}

void TFSelectTarafHesab::focusSearchBox()
{
    if (guysPageCurrent())
        cxTextEdit1->setFocus();
    else if (personnelPageCurrent())
        PersonnelName->setFocus();
    else if (accountsPageCurrent())
        (AccPages->currentWidget() == Cx_Tree ? cxTextEdit4 : cxTextEdit2)->setFocus();
}

// ---- The action header ------------------------------------------------------------------------------

void TFSelectTarafHesab::cxHeader1SectionClick(int section)
{
    // Creating, changing and deleting parties and employees from here are the entry dialogs' work; the
    // right is tested first, whatever state the header is in.
    if (guysPageCurrent()) {
        const TypeItem right = section == 2   ? TypeItem::TI_Create
                               : section == 1 ? TypeItem::TI_Delete
                                              : TypeItem::TI_Edit;
        if (!CurrentAccess.F_Guys.contains(right)) {
            ShowInfoMessage(NoPermissionText());
            return;
        }
        if (section == 2)
            CreateGuy();
        else if (section == 1)
            DeleteGuy();
        else
            EditGuy();
    } else if (personnelPageCurrent()) {
        const TypePersonnelForm right = section == 2   ? TypePersonnelForm::P_Create
                                        : section == 1 ? TypePersonnelForm::P_Delete
                                                       : TypePersonnelForm::P_Edit;
        if (!CurrentAccess.F_Personnel.contains(right)) {
            ShowInfoMessage(NoPermissionText());
            return;
        }
        if (section == 2)
            CreatePersonnel();
        else if (section == 1)
            DeletePersonnel();
        else
            EditPersonnel();
    }
}

// ---- Registration -----------------------------------------------------------------------------------

namespace parties
{

void configureCounterPartyPicker(TFSelectTarafHesab& dialog, const CounterPartyPickRequest& request)
{
    dialog.TH_ViewKind = request.TH_ViewKind;
    // Disabling the current tab would move to the next one and run the page-change step before the
    // dialog is shown: the page to open on is chosen when it is shown.
    const QSignalBlocker block(dialog.cxPageControl1);
    dialog.cxPageControl1->setTabEnabled(dialog.cxPageControl1->indexOf(dialog.TabGyys),
                                         request.TabGyysEnabled);
    dialog.cxPageControl1->setTabEnabled(dialog.cxPageControl1->indexOf(dialog.TabAccCode),
                                         request.TabAccCodeEnabled);
    dialog.cxPageControl1->setTabEnabled(dialog.cxPageControl1->indexOf(dialog.TabPersonnel),
                                         request.TabPersonnelEnabled);
    dialog.TabGyys->setEnabled(request.TabGyysEnabled);
    dialog.TabAccCode->setEnabled(request.TabAccCodeEnabled);
    dialog.TabPersonnel->setEnabled(request.TabPersonnelEnabled);
    dialog.cxPageControl1->setCurrentWidget(dialog.TabGyys);
    dialog.Demand_Code_On = request.Demand_Code_On;
    if (request.PartyKindFilter)
        dialog.RzRadioGroup1->setItemIndex(int(*request.PartyKindFilter));
}

CounterPartyPickAnswer counterPartyAnswer(const TFSelectTarafHesab& dialog, int modalResult)
{
    CounterPartyPickAnswer answer;
    answer.modalResult = modalResult == CPR_OK ? CPR_OK : CPR_Cancel;
    answer.Selected_TH = dialog.Selected_TH;
    answer.Demand_Code_On = dialog.Demand_Code_On;
    return answer;
}

void registerCounterPartyPicker()
{
    CounterPartyPickerHook.publish([](const CounterPartyPickRequest& request, CounterPartyPickAnswer& answer) {
        TFSelectTarafHesab dialog(request.owner);
        TFSelectTarafHesab* previous = FSelectTarafHesab;
        FSelectTarafHesab = &dialog;
        configureCounterPartyPicker(dialog, request);
        const int result = ModalRunner::exec(dialog);
        answer = counterPartyAnswer(dialog, result);
        FSelectTarafHesab = previous;
    });
}

} // namespace parties
