/*
 * Lists the goods with their tax codes and names and lets the user give an item a new tax
 * identity, picked from a catalogue or typed by hand. Each way has its own panel; opening one
 * notes the item's code in m_panelItem and locks the goods list until the panel closes. Both ways
 * end in saveIdentity, which writes the record, and then in afterSaved, which reads the list again
 * and returns to the item. The goods come from the year's database, the catalogue from a local
 * store that can be refilled from a CSV file.
 */
#include "UListTaxKala.h"

#include "GoodsCommon.h"
#include "TaxKalaImport.h"

#include "base/ErrorLog.h"
#include "core/data/ItemLists.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// Serves as object name, as the source in the log and as the key of the stored grid layout, so
// with another text the layouts saved so far would not be found.
const QString kListTaxKalaForm = u"FListTaxKala"_s;
const QString kTaxAssignedText = u"انتساب شناسه کالا بدرستی انجام شد ."_s;

// Percents kept to one decimal compare by their tenths.
bool samePercent(double a, double b)
{
    // Rounding to tenths keeps binary noise out of the comparison: 9.04 and 9 both give 90 and are
    // equal, 9.1 gives 91 and is not.
    return std::llround(a * 10) == std::llround(b * 10);
}

// The model is set here, so the view has its final selection model by the time buildUi connects to
// it.
QTableView* taxListView(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

QDoubleSpinBox* percentBox(QWidget* parent, const char* name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 100);
    // One decimal is all the box keeps, so a stored 9.24 shows as 9.2.
    box->setDecimals(1);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

} // namespace

// Works on a copy and saves nothing; that is left to the caller. A row marked taxable sets the
// flag, but a row that is not taxable does not remove a flag already set.
TaxIdentity taxIdentityFromCatalogue(const TaxIdentity& current, const QString& id, const QString& desc,
                                     bool taxable, double tax)
{
    TaxIdentity next = current;
    next.taxCode = id;
    next.taxName = desc;
    if (taxable)
        next.hasTax = true;
    // The catalogue gives one percentage, the record holds two. When their sum already fits, the
    // split is kept: 6 + 3 against 9 stays 6 and 3. Against 10 the whole goes to the tax rate, 10
    // and 0.
    if (!samePercent(current.taxRate + current.dutyRate, tax)) {
        next.taxRate = tax;
        next.dutyRate = 0;
    }
    // The record keeps percents only with the flag (an item without tax charges none).
    if (!next.hasTax) {
        next.taxRate = 0;
        next.dutyRate = 0;
    }
    return next;
}

// The order counts: the boxes must exist before the lookups fill them, and openList reads the
// filter boxes for its query.
TFListTaxKala::TFListTaxKala(QWidget* parent) : QDialog(parent)
{
    setObjectName(kListTaxKalaForm);
    setWindowTitle(u"تعیین مشخصات مالیاتی  کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    buildUi();
    gridkit::applyCurrentGridStyle(*this);
    loadLookups();
    openList();
}

void TFListTaxKala::buildUi()
{
    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    const auto combo = [this, filters](const QString& caption, const char* name) {
        filters->addWidget(new QLabel(caption, this));
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        filters->addWidget(box, 1);
        return box;
    };
    CxGroup = combo(u"گروه :"_s, "CxGroup");
    CxItem = combo(u"بخش :"_s, "CxItem");
    CxMaker = combo(u"سازنده :"_s, "CxMaker");
    filters->addWidget(new QLabel(u"کد کالا :"_s, this));
    EdCode = new QLineEdit(this);
    EdCode->setLayoutDirection(Qt::LeftToRight);
    filters->addWidget(EdCode, 1);
    filters->addWidget(new QLabel(u"نام کالا :"_s, this));
    EdName = new QLineEdit(this);
    filters->addWidget(EdName, 2);
    auto* filter = new QPushButton(u"فیلتر"_s, this);
    auto* clear = new QPushButton(u"حذف فیلتر"_s, this);
    filters->addWidget(filter);
    filters->addWidget(clear);
    root->addLayout(filters);
    connect(filter, &QPushButton::clicked, this, &TFListTaxKala::FilterClick);
    connect(clear, &QPushButton::clicked, this, &TFListTaxKala::ClearFilterClick);

    BtnManual = new QPushButton(u"وارد کردن مشخصات به صورت دستی"_s, this);
    root->addWidget(BtnManual, 0, Qt::AlignRight);
    connect(BtnManual, &QPushButton::clicked, this, &TFListTaxKala::ManualClick);

    // These are the shown columns. The rows carry more fields, such as HasTax and the rates, which
    // identityAt reads by name from the same model.
    Kala = new gridkit::PickerRows({{u""_s, u"Choose"_s},
                                    {u"شناسه مالیاتی"_s, u"K_TaxCode"_s},
                                    {u"نام مالیاتی"_s, u"K_TaxName"_s},
                                    {u"نام کالا"_s, u"K_Name1"_s},
                                    {u"کد نمایشی"_s, u"K_UserCode"_s},
                                    {u"کد کالا"_s, u"K_Code"_s}},
                                   this);
    GridKala = taxListView(this, "GridKala", Kala);
    gridkit::setColumnKeys(
        *GridKala, {u"Choose"_s, u"K_TaxCode"_s, u"K_TaxName"_s, u"K_Name1"_s, u"K_UserCode"_s, u"K_Code"_s});
    GridKala->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* store = new QAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, GridKala);
    // showEvent restores with the same form and grid name; if one of the two places changes, the
    // other must too.
    connect(store, &QAction::triggered, this,
            [this] { gridkit::storeGridLayout(*GridKala, kListTaxKalaForm, u"cxGrid1"_s); });
    GridKala->addAction(store);
    // index.column() is the model column, so the choice column still opens the panel if the header
    // shows it in another place.
    connect(GridKala, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            ChooseClick(index.row());
    });
    root->addWidget(GridKala, 1);

    PanelTax = new QFrame(this);
    PanelTax->setObjectName(u"PanelTax"_s);
    PanelTax->setFrameShape(QFrame::StyledPanel);
    auto* tax = new QVBoxLayout(PanelTax);
    LbTaxCaption = new QLabel(PanelTax);
    tax->addWidget(LbTaxCaption);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجو :"_s, PanelTax));
    EdSearch = new QLineEdit(PanelTax);
    EdSearch->setObjectName(u"EdSearch"_s);
    search->addWidget(EdSearch, 1);
    BtnImport = new QToolButton(PanelTax);
    BtnImport->setText(u"بروزرسانی جدول اطلاعات مالیاتی کالا"_s);
    BtnImport->setPopupMode(QToolButton::MenuButtonPopup);
    auto* importMenu = new QMenu(BtnImport);
    // Starts nothing by itself: it is a tick that importFile reads when the import runs.
    ActReplace = importMenu->addAction(u"بروزرسانی جدول با حذف اطلاعات قبلی"_s);
    ActReplace->setCheckable(true);
    BtnImport->setMenu(importMenu);
    search->addWidget(BtnImport);
    tax->addLayout(search);
    // Taxable is not shown but stays in the rows for ChooseTaxRow; the user sees TaxableText.
    TaxRows = new gridkit::PickerRows({{u"شناسه مالیاتی"_s, u"ID"_s},
                                       {u"نام مالیاتی"_s, u"Desc"_s},
                                       {u"مالیات پذیر"_s, u"TaxableText"_s},
                                       {u"مالیات"_s, u"Tax"_s}},
                                      this);
    GridTax = taxListView(PanelTax, "GridTax", TaxRows);
    tax->addWidget(GridTax, 1);
    LbTaxDesc = new QLabel(PanelTax);
    LbTaxDesc->setWordWrap(true);
    tax->addWidget(LbTaxDesc);
    auto* taxButtons = new QHBoxLayout;
    auto* chooseTax = new QPushButton(u"انتخاب"_s, PanelTax);
    auto* backTax = new QPushButton(u"بازگشت"_s, PanelTax);
    taxButtons->addWidget(chooseTax);
    taxButtons->addWidget(backTax);
    taxButtons->addStretch();
    tax->addLayout(taxButtons);
    root->addWidget(PanelTax, 1);
    connect(EdSearch, &QLineEdit::textChanged, this, &TFListTaxKala::SearchChange);
    connect(BtnImport, &QToolButton::clicked, this, &TFListTaxKala::ImportClick);
    connect(chooseTax, &QPushButton::clicked, this, [this] { ChooseTaxRow(GridTax->currentIndex().row()); });
    connect(GridTax, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { ChooseTaxRow(index.row()); });
    connect(backTax, &QPushButton::clicked, this, &TFListTaxKala::TaxBackClick);
    // The selection model belongs to the model set in taxListView; a later setModel would replace
    // it, and this connection would no longer follow the grid.
    connect(GridTax->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                LbTaxDesc->setText(TaxRows->value(current.row(), u"Desc"_s).toString());
            });

    PanelManual = new QFrame(this);
    PanelManual->setObjectName(u"PanelManual"_s);
    PanelManual->setFrameShape(QFrame::StyledPanel);
    auto* manual = new QVBoxLayout(PanelManual);
    LbManualCaption = new QLabel(PanelManual);
    manual->addWidget(LbManualCaption);
    auto* form = new QFormLayout;
    EdTaxCode = new QLineEdit(PanelManual);
    EdTaxCode->setObjectName(u"EdTaxCode"_s);
    EdTaxCode->setMaxLength(30);
    EdTaxCode->setLayoutDirection(Qt::LeftToRight);
    form->addRow(u"شناسه مالیاتی :"_s, EdTaxCode);
    EdTaxName = new QLineEdit(PanelManual);
    EdTaxName->setObjectName(u"EdTaxName"_s);
    EdTaxName->setMaxLength(100);
    form->addRow(u"نام مالیاتی :"_s, EdTaxName);
    ChHasTax = new QCheckBox(u"تعريف درصد ماليات و عوارض"_s, PanelManual);
    form->addRow(ChHasTax);
    EdTaxRate = percentBox(PanelManual, "EdTaxRate");
    form->addRow(u"درصد مالیات :"_s, EdTaxRate);
    EdDutyRate = percentBox(PanelManual, "EdDutyRate");
    form->addRow(u"درصد عوارض :"_s, EdDutyRate);
    manual->addLayout(form);
    auto* manualButtons = new QHBoxLayout;
    auto* chooseManual = new QPushButton(u"انتخاب"_s, PanelManual);
    auto* backManual = new QPushButton(u"بازگشت"_s, PanelManual);
    manualButtons->addWidget(chooseManual);
    manualButtons->addWidget(backManual);
    manualButtons->addStretch();
    manual->addLayout(manualButtons);
    root->addWidget(PanelManual);
    connect(ChHasTax, &QCheckBox::toggled, this, [this](bool on) {
        EdTaxRate->setEnabled(on);
        EdDutyRate->setEnabled(on);
    });
    connect(chooseManual, &QPushButton::clicked, this, &TFListTaxKala::ManualChooseClick);
    connect(backManual, &QPushButton::clicked, this, &TFListTaxKala::ManualBackClick);

    auto* back = new QPushButton(u"Esc  بازگشت"_s, this);
    root->addWidget(back, 0, Qt::AlignLeft);
    // Result 2 differs from both Rejected (0) and Accepted (1) of QDialog.
    connect(back, &QPushButton::clicked, this, [this] { done(2); });

    // The casts give the list one element type. Events of these widgets pass through eventFilter
    // before the widgets see them.
    for (QWidget* w :
         {static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(EdTaxCode), static_cast<QWidget*>(EdTaxName),
          static_cast<QWidget*>(GridKala), static_cast<QWidget*>(GridTax)})
        w->installEventFilter(this);
    setPanel(nullptr);
    resize(900, 600);
}

void TFListTaxKala::loadLookups()
{
    // The first field is the stored key and the second the shown name, so the statements must
    // select them in that order. The blank entry at index 0 carries an empty key and means no
    // filter; ClearFilterClick returns to it.
    const auto fill = [](QComboBox* box, const QString& sql) {
        box->clear();
        box->addItem(QString(), QString());
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(sql);
        q.open();
        for (q.first(); !q.eof(); q.next())
            box->addItem(q.fieldByName(q.fields().at(1)).asString(), q.fieldByName(q.fields().at(0)).value());
    };
    try {
        fill(CxGroup, uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s);
        fill(CxItem, uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 ORDER BY GI_Code)sql"_s);
        fill(CxMaker, uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY SZ_Name)sql"_s);
    } catch (const std::exception& e) {
        // The first failure ends the loading and is logged without a message. A box left without
        // entries has no current data, which openList reads as an empty text, so that filter
        // simply does not apply.
        LogFormError(kListTaxKalaForm, e);
    }
}

void TFListTaxKala::openList()
{
    // The current item is noted by its code, because its row number may change with the new rows.
    const QString keep = codeAt(GridKala->currentIndex().row());
    TMSQuery q(ActiveYearConnection());
    // An empty filter may arrive as NULL on PostgreSQL: both mean no filter.
    q.setSqlText(uR"sql(
        SELECT K.K_Code,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            K.K_Name1, K.Barcode, K.K_TaxCode, K.K_TaxName, K.K_Class, K.HasTax, K.TaxRate, K.DutyRate,
            'انتخاب' AS Choose
        FROM KalaId K JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        WHERE (COALESCE(:GroupCode, '') = '' OR substr(K.K_GI, 1, 2) = :GroupCode)
            AND (COALESCE(:Section, '') = '' OR K.K_GI = :Section)
            AND (COALESCE(:Maker, '') = '' OR K.M_Code = :Maker)
            AND (COALESCE(:Code, '') = '' OR K.K_Code LIKE '%' || :Code || '%' OR K.K_CodeUser LIKE '%' || :Code || '%'
                OR K.K_CodeFani LIKE '%' || :Code || '%' OR K.Barcode LIKE '%' || :Code || '%')
            AND (COALESCE(:Name, '') = '' OR K.K_Name1 LIKE '%' || :Name || '%')
        ORDER BY K.K_Code)sql"_s);
    // WhichKalaCode picks the code shown as K_UserCode; AC falls to the ELSE branch and shows
    // K_Code. The code filter does not depend on it and looks in all four codes. The join leaves
    // out items whose unit is not in Unit1.
    q.setParam(u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
    q.setParam(u"GroupCode"_s, CxGroup->currentData().toString());
    q.setParam(u"Section"_s, CxItem->currentData().toString());
    q.setParam(u"Maker"_s, CxMaker->currentData().toString());
    q.setParam(u"Code"_s, EdCode->text().trimmed());
    q.setParam(u"Name"_s, EdName->text().trimmed());
    try {
        q.open();
        Kala->setRows(q.rows());
    } catch (const std::exception& e) {
        LogFormError(kListTaxKalaForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return;
    }
    // Falls back to the first row when there was no current item or the filter has removed it.
    // After a failed query this is not reached, and the old rows stay.
    if (!locate(keep) && Kala->rowCount() > 0)
        GridKala->setCurrentIndex(Kala->index(0, 0));
}

void TFListTaxKala::FilterClick()
{
    openList();
}

void TFListTaxKala::ClearFilterClick()
{
    for (QComboBox* box : {CxGroup, CxItem, CxMaker})
        box->setCurrentIndex(0);
    EdCode->clear();
    EdName->clear();
    openList();
}

int TFListTaxKala::shownCount() const
{
    return Kala->rowCount();
}

QString TFListTaxKala::codeAt(int row) const
{
    return Kala->value(row, u"K_Code"_s).toString();
}

// An empty code is answered without a search, and a code that is not among the loaded rows leaves
// the current row where it is.
bool TFListTaxKala::locate(const QString& kCode)
{
    const int row = kCode.isEmpty() ? -1 : Kala->findRow(u"K_Code"_s, kCode);
    if (row < 0)
        return false;
    GridKala->setCurrentIndex(Kala->index(row, 0));
    return true;
}

// Reads the loaded rows, not the database, so it gives the state of the last successful openList.
// HasTax counts when it is 1, the value saveIdentity writes for a set flag; NULL gives false.
TaxIdentity TFListTaxKala::identityAt(int row) const
{
    TaxIdentity t;
    t.taxCode = Kala->value(row, u"K_TaxCode"_s).toString();
    t.taxName = Kala->value(row, u"K_TaxName"_s).toString();
    t.hasTax = Kala->value(row, u"HasTax"_s).toInt() == 1;
    t.taxRate = Kala->value(row, u"TaxRate"_s).toDouble();
    t.dutyRate = Kala->value(row, u"DutyRate"_s).toDouble();
    return t;
}

void TFListTaxKala::setPanel(QFrame* panel)
{
    // At most one panel is visible; a null pointer matches neither and hides both.
    PanelTax->setVisible(panel == PanelTax);
    PanelManual->setVisible(panel == PanelManual);
    // The goods list waits while a panel is open.
    GridKala->setEnabled(panel == nullptr);
    BtnManual->setEnabled(panel == nullptr);
}

// ---- The authority's list ----------------------------------------------------------------------------

void TFListTaxKala::openTaxRows()
{
    engine::ResultSet rows;
    // The names must follow the order in which the values are appended below. The word filter and
    // ChooseTaxRow find the fields by these names.
    rows.columns = {u"ID"_s, u"Desc"_s, u"Taxable"_s, u"TaxableText"_s, u"Tax"_s};
    // Without the local store, or when the query cannot run, the list becomes empty rather than
    // keeping old rows.
    if (FDM2 && FDM2->LocalStoreOpen()) {
        QSqlQuery q(FDM2->FDConnection1());
        q.setForwardOnly(true);
        if (q.exec(uR"sql(SELECT ID, "Desc", Taxable, Tax FROM TaxKalaExcel ORDER BY RowID)sql"_s)) {
            while (q.next()) {
                const bool taxable = q.value(2).toInt() == 1;
                rows.rows.append({q.value(0), q.value(1), taxable ? 1 : 0, taxable ? u"بله"_s : u"خير"_s,
                                  q.value(3).toDouble()});
            }
        } else {
            LogError(kListTaxKalaForm, q.lastError().text());
        }
    }
    TaxRows->setRows(std::move(rows));
    // The search text survives from the last use of the panel, so its filter is applied to the new
    // rows at once.
    SearchChange();
}

void TFListTaxKala::ChooseClick(int row)
{
    const QString code = codeAt(row);
    if (code.isEmpty())
        return;
    locate(code);
    // The code is kept and not the row, so ChooseTaxRow can find the item even if its row has
    // shifted. The panel is shown before its search box is given the focus, since a hidden box
    // cannot take it.
    m_panelItem = code;
    LbTaxCaption->setText(u"انتخاب شناسه برای کالای : "_s + Kala->value(row, u"K_Name1"_s).toString());
    setPanel(PanelTax);
    openTaxRows();
    EdSearch->setFocus();
}

void TFListTaxKala::SearchChange()
{
    // Words split at blanks, "+" and "-"; a row keeps when its description holds every one.
    TaxRows->setWordFilter(u"Desc"_s, EdSearch->text().trimmed());
    // The filter can put another entry under the current row, so the description is read again
    // here.
    LbTaxDesc->setText(TaxRows->value(GridTax->currentIndex().row(), u"Desc"_s).toString());
}

int TFListTaxKala::taxRowsShown() const
{
    return TaxRows->rowCount();
}

// shownRow counts within the filtered rows, not within the whole catalogue. The item is looked up
// again by its code, and if it is no longer in the goods list nothing is saved. After a failed
// save the panel stays open.
bool TFListTaxKala::ChooseTaxRow(int shownRow)
{
    const QString id = TaxRows->value(shownRow, u"ID"_s).toString();
    const int itemRow = Kala->findRow(u"K_Code"_s, m_panelItem);
    if (id.isEmpty() || itemRow < 0)
        return false;
    const TaxIdentity next = taxIdentityFromCatalogue(
        identityAt(itemRow), id, TaxRows->value(shownRow, u"Desc"_s).toString(),
        TaxRows->value(shownRow, u"Taxable"_s).toInt() == 1, TaxRows->value(shownRow, u"Tax"_s).toDouble());
    if (!saveIdentity(m_panelItem, next))
        return false;
    afterSaved(m_panelItem);
    return true;
}

void TFListTaxKala::TaxBackClick()
{
    setPanel(nullptr);
    GridKala->setFocus();
}

void TFListTaxKala::ImportClick()
{
    if (AskMessage(u"بروزرسانی جدول کالاها، چندین دقیقه زمان میبرد . آیا مایل به ادامه کار هستید ؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(u"CSV Files(*.csv)"_s);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    importFile(dialog.selectedFiles().constFirst());
}

bool TFListTaxKala::importFile(const QString& path)
{
    if (!FDM2 || !FDM2->LocalStoreOpen()) {
        ShowInfoMessage(u"بانک اطلاعات محلی برنامه (upd.db) در دسترس نیست"_s);
        return false;
    }
    QProgressDialog progress(u"بروزرسانی جدول اطلاعات مالیاتی کالا"_s, u"انصراف"_s, 0, 100, this);
    TitleAfterOwner(progress, this);
    progress.setWindowModality(Qt::WindowModal);
    // An import expected to take less than half a second shows no progress window.
    progress.setMinimumDuration(500);
    // The callback reports progress and carries the user's cancel back as false. setValue lets a
    // window-modal progress dialog handle its events, which is how a click on cancel is noticed
    // while the import is running.
    const TaxImportResult result = importTaxKalaFile(FDM2->FDConnection1(), path, ActReplace->isChecked(),
                                                     [&progress](int done, int total) {
                                                         progress.setMaximum(total);
                                                         progress.setValue(done);
                                                         return !progress.wasCanceled();
                                                     });
    progress.reset();
    if (!result.ok) {
        // A file that could not be read is told as a failure, never as an update.
        LogError(kListTaxKalaForm, result.error);
        ShowInfoMessage(u"فایل انتخاب شده خوانده نشد و جدول اطلاعات مالیاتی تغییری نکرد.\r"_s + path);
        return false;
    }
    // The last figure adds two counts: notANumber 2 and noIdentifier 1 are told as 3.
    ShowInfoMessage(
        u"عملیات بروزرسانی با موفقیت انجام شد \r"_s +
        u"ردیف های افزوده شده : %1 ، ردیف های موجود : %2 ، ردیف های بدون درصد مالیات : %3"_s.arg(result.added)
            .arg(result.existing)
            .arg(result.notANumber + result.noIdentifier));
    openTaxRows();
    return true;
}

// ---- Manual entry ------------------------------------------------------------------------------------

void TFListTaxKala::ManualClick()
{
    const int row = GridKala->currentIndex().row();
    const QString code = codeAt(row);
    if (code.isEmpty())
        return;
    m_panelItem = code;
    const TaxIdentity t = identityAt(row);
    LbManualCaption->setText(u"انتخاب شناسه برای کالای : "_s + Kala->value(row, u"K_Name1"_s).toString());
    EdTaxCode->setText(t.taxCode);
    EdTaxName->setText(t.taxName);
    ChHasTax->setChecked(t.hasTax);
    // The boxes are switched here too, since setChecked sends no toggled signal when the state
    // stays the same.
    EdTaxRate->setEnabled(t.hasTax);
    EdDutyRate->setEnabled(t.hasTax);
    EdTaxRate->setValue(t.taxRate);
    EdDutyRate->setValue(t.dutyRate);
    setPanel(PanelManual);
    EdTaxCode->setFocus();
}

void TFListTaxKala::ManualChooseClick()
{
    if (EdTaxCode->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"شناسه مالیاتی کالا را وارد نمایید"_s);
        EdTaxCode->setFocus();
        return;
    }
    if (EdTaxName->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"نام مالیاتی کالا را وارد نمایید"_s);
        EdTaxName->setFocus();
        return;
    }
    // The same rule as in the goods entry dialog: with the flag set, 9 and 0 pass, 0 and 0 do not.
    if (ChHasTax->isChecked() && EdTaxRate->value() == 0 && EdDutyRate->value() == 0) {
        ShowInfoMessage(u"مقدار مالیات و عوارض کالا را وارد نمایید"_s);
        EdTaxRate->setFocus();
        return;
    }
    // The identity is built from the boxes alone, so each of its fields is replaced. The choice
    // from the catalogue differs in that it starts from the stored identity and may keep its
    // rates.
    TaxIdentity t;
    t.taxCode = EdTaxCode->text().trimmed();
    t.taxName = EdTaxName->text().trimmed();
    t.hasTax = ChHasTax->isChecked();
    // Without the flag the record carries no percents, whatever the disabled boxes still show.
    t.taxRate = t.hasTax ? EdTaxRate->value() : 0;
    t.dutyRate = t.hasTax ? EdDutyRate->value() : 0;
    if (!saveIdentity(m_panelItem, t))
        return;
    EdTaxCode->clear();
    EdTaxName->clear();
    afterSaved(m_panelItem);
}

void TFListTaxKala::ManualBackClick()
{
    EdTaxCode->clear();
    EdTaxName->clear();
    ChHasTax->setChecked(false);
    setPanel(nullptr);
    GridKala->setFocus();
}

// ---- Saving ------------------------------------------------------------------------------------------

bool TFListTaxKala::saveIdentity(const QString& kCode, const TaxIdentity& t)
{
    // The five fields go out in one statement, so they change together or not at all. Errors of
    // the engine are logged, shown and answered with false, which keeps the caller's panel open;
    // other exceptions pass on to the caller.
    try {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(
            UPDATE KalaId SET K_TaxCode = :TaxCode, K_TaxName = :TaxName, HasTax = :HasTax,
                TaxRate = :TaxRate, DutyRate = :DutyRate
            WHERE K_Code = :KCode)sql"_s);
        q.setParam(u"TaxCode"_s, t.taxCode);
        q.setParam(u"TaxName"_s, t.taxName);
        q.setParam(u"HasTax"_s, t.hasTax ? 1 : 0);
        q.setParam(u"TaxRate"_s, t.taxRate);
        q.setParam(u"DutyRate"_s, t.dutyRate);
        q.setParam(u"KCode"_s, kCode);
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(kListTaxKalaForm, e);
        ShowInfoMessage(ServerErrorText(u"خطا در تغيير دادها در بانک اطلاعاتي"_s, e));
        return false;
    }
    return true;
}

void TFListTaxKala::afterSaved(const QString& kCode)
{
    // The list is read again so that the grid shows what the database now holds. The panel closes
    // before the focus moves, because the grid is disabled while a panel is open and a disabled
    // widget takes no focus.
    openList();
    locate(kCode);
    setPanel(nullptr);
    ShowInfoMessage(kTaxAssignedText);
    GridKala->setFocus();
}

// ---- Keys --------------------------------------------------------------------------------------------

void TFListTaxKala::EscapePressed()
{
    // isVisibleTo leaves the state of the dialog itself out, so the test also holds while the
    // dialog is not on screen. With the tax panel closed, the key ends the dialog with 2, like the
    // button at the bottom.
    if (PanelTax->isVisibleTo(this)) {
        TaxBackClick();
        return;
    }
    done(2);
}

void TFListTaxKala::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    gridkit::restoreGridLayout(*GridKala, kListTaxKalaForm, u"cxGrid1"_s);
}

// Returning true keeps a key from the widget and so from QDialog, which would otherwise close with
// 0 on Escape and could press a default button on Enter. Keys not handled here take their normal
// way.
bool TFListTaxKala::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        EscapePressed();
        return true;
    }
    if (watched == EdSearch && enter) {
        GridTax->setFocus();
        return true;
    }
    // Delete empties the whole search box instead of one character, and the change of text brings
    // the unfiltered rows back through SearchChange.
    if (watched == EdSearch && key == Qt::Key_Delete) {
        EdSearch->clear();
        return true;
    }
    if (watched == GridTax && enter) {
        ChooseTaxRow(GridTax->currentIndex().row());
        return true;
    }
    // Enter walks through the manual boxes, from the code to the name and on to the tax flag.
    if (watched == EdTaxCode && enter) {
        EdTaxName->setFocus();
        return true;
    }
    if (watched == EdTaxName && enter) {
        ChHasTax->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace goods
