/*
 * Runs the employee register: a searchable grid over the shared Personnel table, a bar of entries
 * that start the payroll operations, and further tabs that load data for the selected employee.
 * reload sets the shared query's condition, refreshList copies its rows into the list model, and
 * applySearch narrows what the grid shows. Moving the grid's current row moves the shared table's
 * row with it. The function keys of the first tab click the same buttons as the mouse, so a button
 * disabled for an inactive year stops both.
 */
#include "UPersonnel.h"

#include "UPTaskSchedul.h"
#include "USum_Work.h"

#include "ULeave.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PersonnelEntry.h"
#include "core/ui/PickerRows.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

// These captions are both the button texts and the keys in m_entries, through which handleKey
// finds the button for F2, F4 and F3.
const QString kNewEntry = u"ايجاد پرسنل جديد"_s;
const QString kEditEntry = u"اصلاح مشخصات پرسنل"_s;
const QString kDeleteEntry = u"حذف پرسنل"_s;

// Null while the data module does not exist; reload, refreshList and syncSharedRow then leave the
// list as it is.
TMSQuery* sharedPersonnel()
{
    return FDM1 ? FDM1->TPersonnel : nullptr;
}

// Without the data module the year counts as closed, so the editing entries end up disabled.
bool yearIsOpenForEditing()
{
    return FDM0 && FDM0->ThisYearIsActive;
}

bool hasPersonnelRight(TypePersonnelForm right)
{
    return CurrentAccess.F_Personnel.contains(right);
}

} // namespace

TFPersonnel::TFPersonnel(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"FPersonnel"_s);
    setWindowTitle(u"معرفي پرسنل و کارکنان"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing frees the register, and its destroyed signal then closes the windows opened by
    // workSchedules.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* root = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    root->addWidget(PageControl1);
    auto* operations = new QWidget(PageControl1);
    operations->setObjectName(u"TabOperations"_s);
    // Built and added first, because handleKey and PageControl1Change take tab 0 for the
    // operations page.
    buildOperationsPage(operations);
    PageControl1->addTab(operations, u"عمليات پرسنل Ctrl+1"_s);
    buildHistoryPages();
    // Connected after the tabs are added: the first added tab becomes current, and that signal
    // would run the page step in a half-built form.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    auto* back = new QPushButton(u"بازگشت"_s, this);
    back->setObjectName(u"BtnBack"_s);
    connect(back, &QPushButton::clicked, this, &TFPersonnel::closeForm);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(back);
    root->addLayout(foot);

    // In a year that is not the active one the register shows data and reports only.
    if (!yearIsOpenForEditing())
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            if (it.value()->property("editing").toBool())
                it.value()->setEnabled(false);

    // The keypad digits carry their own modifier and so form separate key sequences; each page key
    // is registered in both forms.
    for (const QKeySequence keys :
         {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_F4),
          QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ControlModifier | Qt::Key_P),
          QKeySequence(Qt::ControlModifier | Qt::Key_1),
          QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_1),
          QKeySequence(Qt::ControlModifier | Qt::Key_2),
          QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_2),
          QKeySequence(Qt::ControlModifier | Qt::Key_3),
          QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_3)})
        addFormShortcut(this, keys, [this, keys] {
            // Each sequence holds one key combination, which is split here into the key and
            // modifiers that handleKey expects.
            const QKeyCombination k = keys[0];
            handleKey(k.key(), k.keyboardModifiers());
        });

    gridkit::applyCurrentGridStyle(*this);
    // Checking the button by code does not emit clicked, so the load has to be started explicitly.
    // The button is set first because reload reads it to choose the query.
    RbActive->setChecked(true);
    reload();
}

TFPersonnel::~TFPersonnel() = default;

// Lays out the list with its filter and search on the left and the groups of entries on the right.
// It fills m_entries, which the constructor then walks to disable the editing entries, so it has
// to run before that loop.
void TFPersonnel::buildOperationsPage(QWidget* page)
{
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 3);

    auto* kind = new QGroupBox(u"   نوع گزارش   "_s, page);
    auto* kindLayout = new QHBoxLayout(kind);
    RbAll = new QRadioButton(u"تمامي پرسنل"_s, kind);
    RbAll->setObjectName(u"RbAll"_s);
    RbActive = new QRadioButton(u"فقط پرسنل فعال"_s, kind);
    RbActive->setObjectName(u"RbActive"_s);
    kindLayout->addWidget(RbAll);
    kindLayout->addWidget(RbActive);
    // clicked reports only the user's choice. The places that check RbActive by code call reload
    // themselves, so the query does not run twice.
    connect(RbAll, &QRadioButton::clicked, this, &TFPersonnel::RadioGroup1Click);
    connect(RbActive, &QRadioButton::clicked, this, &TFPersonnel::RadioGroup1Click);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(u"جستجوي نام پرسنل:"_s, page));
    EdSearch = new QLineEdit(page);
    EdSearch->setObjectName(u"EdSearch"_s);
    // The filter lets eventFilter handle Enter, Down and Delete before the edit box does.
    EdSearch->installEventFilter(this);
    searchRow->addWidget(EdSearch, 1);
    connect(EdSearch, &QLineEdit::textChanged, this, [this] { applySearch(); });

    BtnPrint = new QPushButton(u"چاپ"_s, page);
    BtnPrint->setObjectName(u"BtnPrint"_s);
    BtnPrint->setToolTip(u"چاپ لیست پرسنل"_s);
    connect(BtnPrint, &QPushButton::clicked, this, &TFPersonnel::cxButton3Click);
    BtnExport = new QToolButton(page);
    BtnExport->setObjectName(u"BtnExport"_s);
    BtnExport->setText(u"استخراج"_s);
    BtnExport->setToolTip(u"استخراج داده ها"_s);
    BtnExport->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(BtnExport);
    for (const auto format : {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
                              gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        exportMenu->addAction(gridkit::gridExportCaption(format), this,
                              [this, format] { ExportGrid(format); });
    BtnExport->setMenu(exportMenu);
    gridkit::makeRoomForMenuArrow(*BtnExport);
    searchRow->addWidget(BtnPrint);
    searchRow->addWidget(BtnExport);

    left->addWidget(kind);
    left->addLayout(searchRow);

    // The column order here is the grid's order: the hidden column index and the key list given to
    // setColumnKeys below both depend on it.
    Rows = new gridkit::PickerRows({{u"شماره همراه"_s, u"P_Mobile"_s},
                                    {u"تاريخ شروع به کار"_s, u"P_EDATE"_s},
                                    {u"سمت کاري پرسنل"_s, u"P_Title"_s},
                                    {u"نام پدر"_s, u"P_FName"_s},
                                    {u"نام و نام خانوادگي پرسنل"_s, u"P_Name"_s},
                                    {u"کد پرسنل"_s, u"P_Code"_s}},
                                   this);
    cxGrid1 = new QTableView(page);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(Rows);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setSectionsMovable(false);
    // Each column as wide as its caption and values, the list wide enough for all of them.
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setMinimumWidth(600);
    // Counted from zero, column 2 is P_Title. It is hidden in the view but stays in the model.
    cxGrid1->setColumnHidden(2, true);
    gridkit::setColumnKeys(
        *cxGrid1, {u"P_Mobile"_s, u"P_EDATE"_s, u"P_Title"_s, u"P_FName"_s, u"P_Name"_s, u"P_Code"_s});
    left->addWidget(cxGrid1, 1);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { syncSharedRow(); });

    // The group bar: one box per group, an entry per operation, in two columns so that every entry keeps
    // its height on a 768-pixel screen.
    auto* bar = new QGridLayout;
    layout->addLayout(bar, 2);
    // Each box gets a vertical layout at once, because addEntry appends its button to the group's
    // existing layout.
    const auto group = [&](const QString& caption, int row, int column) {
        auto* box = new QGroupBox(caption, page);
        auto* entries = new QVBoxLayout(box);
        entries->setSpacing(4);
        bar->addWidget(box, row, column);
        return box;
    };
    QGroupBox* define = group(u"تعريف پرسنل"_s, 0, 0);
    // The "editing" property marks entries that change data; the constructor disables the marked
    // ones when the year is not active.
    for (QPushButton* b : {addEntry(define, kNewEntry, &TFPersonnel::dxButton4Click),
                           addEntry(define, kEditEntry, &TFPersonnel::dxButton3Click),
                           addEntry(define, kDeleteEntry, &TFPersonnel::dxButton2Click)})
        b->setProperty("editing", true);
    QGroupBox* work = group(u"عمليات پرسنل"_s, 0, 1);
    for (QPushButton* b : {addEntry(work, u"ثبت ورود و خروج (تردد)"_s, &TFPersonnel::workEntry),
                           addEntry(work, u"محاسبه و ثبت حقوق ماهيانه"_s, &TFPersonnel::salaryPosting),
                           addEntry(work, u"پرداخت مساعده به پرسنل"_s, &TFPersonnel::advancePosting),
                           addEntry(work, u"پرداخت وجه (پرداخت حقوق)"_s, &TFPersonnel::salaryPayment),
                           addEntry(work, u"پايان قرارداد پرسنل"_s, &TFPersonnel::settlement),
                           addEntry(work, u"پرداخت مبلغ حق بيمه ماهيانه"_s, &TFPersonnel::insurancePayment)})
        b->setProperty("editing", true);
    QGroupBox* reports = group(u"گزارشات"_s, 1, 1);
    // The report entries carry no "editing" mark and therefore stay enabled in an inactive year.
    addEntry(reports, u"مشاهده صورتحساب پرسنل"_s, &TFPersonnel::dxButton8Click);
    addEntry(reports, u"مشاهده پورسانت پرسنل"_s, &TFPersonnel::commissionView);
    addEntry(reports, u"گزارش فاکتورهاي ارسالي توسط پرسنل(مامور پيک)"_s, &TFPersonnel::courierReport);
    addEntry(reports, u"صورت حساب حق بيمه پرداختني"_s, &TFPersonnel::insuranceBook);
    addEntry(reports, u"مشاهده گزارشات مربوط به فاکتورهای شخص مرتبط با پرسنل"_s, &TFPersonnel::employeeSales);
    QGroupBox* elements = group(u"عوامل حقوقي"_s, 1, 0);
    addEntry(elements, u"تعريف عوامل حقوقي پرسنل"_s, &TFPersonnel::payElements)->setProperty("editing", true);
    addEntry(elements, u"الگوهاي ورود و خروج پرسنل"_s, &TFPersonnel::workSchedules)
        ->setProperty("editing", true);
    addEntry(elements, u"ثبت حضور روزانه"_s, &TFPersonnel::dailyAttendance);
    // The lists no other form opens get their entries here.
    for (const auto list : {PayrollList::LeaveTypes, PayrollList::WorkStatuses, PayrollList::Rates}) {
        // These buttons need their list value in the click handler, which addEntry's plain member
        // slot cannot carry. They are therefore wired by hand and also entered in m_entries,
        // without which the inactive year would not disable them.
        auto* b = new QPushButton(payrollListCaption(list), elements);
        elements->layout()->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [list] { CallFormOperation(u"OpenPayrollList"_s, {static_cast<int>(list)}); });
        b->setProperty("editing", true);
        m_entries.insert(payrollListCaption(list), b);
    }
    // The empty third row takes the spare height, so the boxes keep to the top.
    bar->setRowStretch(2, 1);
}

// Order matters here: page switches work on every tab, then the other tabs get their keys through
// handlePageKey, and only the rest reaches the switch. Returns true when the key was used.
bool TFPersonnel::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool onOperations = PageControl1->currentIndex() == 0;
    if (modifiers.testFlag(Qt::ControlModifier) && key >= Qt::Key_1 && key <= Qt::Key_3) {
        // The page step runs on these switches too, as on a click.
        const int page = key - Qt::Key_1;
        // setCurrentIndex emits nothing when the index does not change, so the page step is called
        // directly in that case. Ctrl+2, for example, gives page 1; pressed again on that page it
        // loads the contracts anew.
        if (PageControl1->currentIndex() == page)
            PageControl1Change();
        else
            PageControl1->setCurrentIndex(page);
        return true;
    }
    // Escape is let through so that it closes the register from every tab. Past this point either
    // the operations page is current or the key is Escape.
    if (!onOperations && key != Qt::Key_Escape)
        return handlePageKey(key, modifiers);
    // The keypad modifier alone is tolerated; with Ctrl, Shift or Alt the key is reported as
    // unused.
    if (modifiers & ~Qt::KeypadModifier)
        return false;
    switch (key) {
    case Qt::Key_F2:
        if (onOperations)
            runEntry(kNewEntry);
        return true;
    case Qt::Key_F3:
        if (onOperations)
            runEntry(kDeleteEntry);
        return true;
    case Qt::Key_F4:
        if (onOperations)
            runEntry(kEditEntry);
        return true;
    case Qt::Key_Escape:
        closeForm();
        return true;
    default:
        return false;
    }
}

// The caption is the key in m_entries, so it has to be unique over all groups; otherwise one of
// the two buttons could no longer be found or disabled through the map.
QPushButton* TFPersonnel::addEntry(QWidget* group, const QString& caption, void (TFPersonnel::*slot)())
{
    auto* b = new QPushButton(caption, group);
    group->layout()->addWidget(b);
    connect(b, &QPushButton::clicked, this, slot);
    m_entries.insert(caption, b);
    return b;
}

// Returns null for a caption that was never added, which runEntry tests for.
QPushButton* TFPersonnel::entry(const QString& caption) const
{
    return m_entries.value(caption);
}

// Goes through the button's click so that a key runs the same slot as the mouse and respects the
// disabled state.
void TFPersonnel::runEntry(const QString& caption)
{
    if (QPushButton* b = entry(caption); b && b->isEnabled())
        b->click();
}

// Empty when the grid has no current row; callers take that as "no employee selected" and stop.
// The code is trimmed, so padding blanks from the database do not get into comparisons or
// arguments.
QString TFPersonnel::currentCode() const
{
    const QModelIndex i = cxGrid1->currentIndex();
    return i.isValid() ? Rows->value(i.row(), u"P_Code"_s).toString().trimmed() : QString();
}

QString TFPersonnel::currentName() const
{
    const QModelIndex i = cxGrid1->currentIndex();
    return i.isValid() ? Rows->value(i.row(), u"P_Name"_s).toString() : QString();
}

// Returns false and leaves the current row alone when the code is not found. On success the row
// change also runs syncSharedRow.
bool TFPersonnel::selectCode(const QString& code)
{
    const int row = Rows->findRow(u"P_Code"_s, code);
    if (row < 0)
        return false;
    cxGrid1->setCurrentIndex(Rows->index(row, 0));
    return true;
}

// Runs the shared query again under the chosen condition and tries to return to the same employee.
// If that employee is no longer in the result, for example an inactive one after switching to
// active only, the row chosen by refreshList stays.
void TFPersonnel::reload()
{
    TMSQuery* t = sharedPersonnel();
    if (!t)
        return;
    // Read before the query is closed and the rows are replaced, as the grid's current row may not
    // survive that.
    const QString code = currentCode();
    // The condition stays on the shared table after the register closes; only the search is the list's.
    t->close();
    t->setSqlText(RbActive->isChecked()
                      ? uR"sql(SELECT * FROM Personnel WHERE P_IsActice = 1 ORDER BY P_Code)sql"_s
                      : uR"sql(SELECT * FROM Personnel ORDER BY P_Code)sql"_s);
    t->open();
    refreshList();
    if (!code.isEmpty())
        selectCode(code);
}

// Brings the list up to date without changing the condition, so it also serves after an employee
// is added, edited or deleted. The search is applied again to the new rows, and the earlier
// employee is selected if still found.
void TFPersonnel::refreshList()
{
    TMSQuery* t = sharedPersonnel();
    if (!t)
        return;
    if (t->active())
        t->refresh();
    else
        t->open();
    const QString code = currentCode();
    Rows->setRows(t->rows());
    applySearch();
    if (!code.isEmpty())
        selectCode(code);
    // Falls back to the first row, so that a list with rows has an employee for the operations.
    if (!cxGrid1->currentIndex().isValid() && Rows->rowCount() > 0)
        cxGrid1->setCurrentIndex(Rows->index(0, 0));
}

void TFPersonnel::applySearch()
{
    const QString text = EdSearch->text().trimmed();
    // A contains test in any letter case; blanks show every employee of the condition.
    if (text.isEmpty())
        Rows->clearFilter();
    else
        Rows->setContainsFilter(u"P_Name"_s, text);
    // When the filter has removed the current row, the first remaining one takes its place. With
    // no match there is no current row, and currentCode is empty.
    if (Rows->rowCount() > 0 && !cxGrid1->currentIndex().isValid())
        cxGrid1->setCurrentIndex(Rows->index(0, 0));
}

void TFPersonnel::syncSharedRow()
{
    // Every payroll dialog reads the current row of the shared table.
    TMSQuery* t = sharedPersonnel();
    // An empty code, as when a search matches nobody, leaves the shared table on its last row.
    const QString code = currentCode();
    if (t && t->active() && !code.isEmpty())
        t->locate(u"P_Code"_s, code);
}

// Key presses steer between search box and grid, while key releases move the grid's row. The
// locate waits for the release because only then does the edit box hold the typed character.
bool TFPersonnel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps the key from the edit box; it only moves the focus to the list.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            cxGrid1->setFocus();
            return true;
        }
        // Delete empties the whole search instead of one character, and textChanged then shows all
        // rows of the condition again.
        if (key == Qt::Key_Delete) {
            EdSearch->clear();
            return true;
        }
    }
    if (watched == EdSearch && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QString text = EdSearch->text();
        // The partial-key locate: the first shown name that begins with the text.
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down && !text.isEmpty())
            for (int r = 0; r < Rows->rowCount(); ++r)
                if (Rows->value(r, u"P_Name"_s).toString().startsWith(text, Qt::CaseInsensitive)) {
                    // The filter keeps names that contain the text anywhere; this prefers one that
                    // starts with it. If none does, the current row stays.
                    cxGrid1->setCurrentIndex(Rows->index(r, 0));
                    break;
                }
    }
    return QWidget::eventFilter(watched, event);
}

// Each time the program shows the register it starts afresh: active employees, first tab, focus in
// the search box.
void TFPersonnel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored; the user's tab and selection are kept then.
    if (event->spontaneous())
        return;
    RbActive->setChecked(true);
    reload();
    PageControl1->setCurrentIndex(0);
    EdSearch->setFocus();
}

void TFPersonnel::closeEvent(QCloseEvent* event)
{
    // The name search is the register's own; the condition stays on the shared table.
    EdSearch->blockSignals(true);
    // With its signals blocked, clearing does not reach applySearch, so neither the list nor the
    // shared row moves while the form closes.
    EdSearch->clear();
    QWidget::closeEvent(event);
}

void TFPersonnel::closeForm()
{
    // As an MDI child the frame closes and frees both.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TFPersonnel::RadioGroup1Click()
{
    reload();
}

// Loads what the current tab shows. It runs on a tab change, on a repeated page key, and after an
// edit or delete, so it must work when the tab is already open.
void TFPersonnel::PageControl1Change()
{
    const int page = PageControl1->currentIndex();
    if (page != 0) {
        // With no employee selected nothing is loaded.
        if (currentCode().isEmpty())
            return;
        if (page == 1)
            loadContracts();
        else if (page == 2)
            loadSalaries();
        else if (page == 3)
            loadWork();
        return;
    }
    // Coming back to the operations page drops the choice of all employees and returns to the
    // active ones. An empty list is not queried again.
    RbActive->setChecked(true);
    if (Rows->rowCount() > 0)
        reload();
    EdSearch->setFocus();
}

// The right is tested before anything opens. The list is refreshed even if no code comes back, and
// in that case the earlier selection remains.
void TFPersonnel::dxButton4Click()
{
    if (!hasPersonnelRight(TypePersonnelForm::P_Create)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    bool published = false;
    const QString code = NewPersonnelHook.call(published, this, objectName());
    refreshList();
    if (code.isEmpty())
        return;
    // The new employee is the greatest code: the list's last row.
    if (!selectCode(code) && Rows->rowCount() > 0)
        cxGrid1->setCurrentIndex(Rows->index(Rows->rowCount() - 1, 0));
}

void TFPersonnel::dxButton3Click()
{
    if (!hasPersonnelRight(TypePersonnelForm::P_Edit)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    bool published = false;
    const bool written = EditPersonnelHook.call(published, this, code, objectName());
    refreshList();
    // The page step is needed only when something was written; a cancelled edit leaves the tab and
    // the filter choice as they were.
    if (written)
        PageControl1Change();
}

void TFPersonnel::dxButton2Click()
{
    if (!hasPersonnelRight(TypePersonnelForm::P_Delete)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    bool published = false;
    DeletePersonnelHook.call(published, code, objectName());
    // refreshList comes before the page step, because a detail tab loads for currentCode, which
    // should no longer be the deleted employee.
    refreshList();
    PageControl1Change();
}

void TFPersonnel::cxButton3Click()
{
    if (!CurrentAccess.F_Kala.contains(TypeKalaForm::K_Print)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (Rows->rowCount() == 0) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    report::PrintWithTemplate(listPrintJob());
}

// Walks the visible rows in their order and looks up the full record of each by code, since the
// model's records may hold more columns than the grid. With 3 visible rows out of 50 records, the
// print gets those 3.
report::TemplatePrintJob TFPersonnel::listPrintJob() const
{
    // The template shows the list's rows: the condition and the search as on the screen.
    engine::ResultSet shown;
    shown.columns = Rows->rows().columns;
    // A negative index means the records have no P_Code column; the test in the loop then copies
    // no row.
    const int code = shown.columnIndex(u"P_Code"_s);
    for (int r = 0; r < Rows->rowCount(); ++r) {
        const QString c = Rows->value(r, u"P_Code"_s).toString();
        for (const engine::Row& row : Rows->rows().rows)
            if (code >= 0 && row.value(code).toString() == c) {
                shown.rows.push_back(row);
                // One record per visible row: the search stops at the first equal code.
                break;
            }
    }
    return {u"Personel"_s, {{u"Personnel"_s, shown, {u"P_SalaryRate"_s}}}};
}

void TFPersonnel::ExportGrid(gridkit::GridExportFormat format)
{
    gridkit::exportGridInteractive(*cxGrid1, format, u"لیست پرسنل "_s, objectName(), this);
}

void TFPersonnel::dxButton8Click()
{
    if (!hasPersonnelRight(TypePersonnelForm::P_SoratHesabInForm)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    CallFormOperation(u"ViewPersonnelBill"_s, {code, currentName()});
}

// Keeps one window per instanceName: an open one is brought forward, and otherwise the form is
// created by its class name and handed to the host. The right is tested first, so a refused user
// cannot bring forward an open report either.
void TFPersonnel::openMdiReport(const QString& formClass, const QString& instanceName,
                                TypePersonnelForm right)
{
    if (!hasPersonnelRight(right)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    // Without a host window there is nowhere to put the report, and the call ends silently.
    if (!ok || !host)
        return;
    if (QWidget* open = host->find(instanceName)) {
        host->bringForward(open);
        return;
    }
    QWidget* form = CreateFormOrSayUnavailable(formClass, host->mainForm());
    if (!form)
        return;
    host->add(form);
    host->show(form);
}

// Creates the form by class name, runs it and frees it. Only a QDialog is shown; another kind of
// widget is deleted at once.
void TFPersonnel::openModal(const QString& formClass)
{
    QWidget* form = CreateFormOrSayUnavailable(formClass, this);
    if (!form)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(form))
        ModalRunner::exec(*dialog);
    // The form is freed here after the modal loop, so a class opened this way must not delete
    // itself on closing.
    delete form;
}

void TFPersonnel::workEntry()
{
    const QString code = currentCode();
    // The empty code is tested first, so canEnterMonthlyWork is asked only about a selected
    // employee.
    if (code.isEmpty() || !canEnterMonthlyWork(code))
        return;
    TFSum_Work form(code, currentName(), this);
    ModalRunner::exec(form);
}

void TFPersonnel::commissionView()
{
    // Refreshed before the report opens, and also when the right is then refused.
    refreshList();
    openMdiReport(u"TFPersonelPorsant"_s, u"FPersonelPorsant"_s, TypePersonnelForm::P_RepPorsant);
}

void TFPersonnel::courierReport()
{
    openMdiReport(u"TFRepMessanger"_s, u"FRepMessanger"_s, TypePersonnelForm::P_RepMessanger);
}

void TFPersonnel::employeeSales()
{
    // One employee's sales are a sales report: the right of the sales details.
    openMdiReport(u"TFRep_Personel"_s, u"FRep_Personel"_s, TypePersonnelForm::P_DetailForosh);
}

void TFPersonnel::workSchedules()
{
    // A window beside the register, not modal. It is not the register's child so that the register's keys
    // stay out of it; it closes with the register.
    auto* window = new TFPTaskSchedul(nullptr);
    // Without a parent the window would outlive the register; this signal closes it. Each click
    // creates another window, and each gets its own connection.
    connect(this, &QObject::destroyed, window, &QWidget::close);
    window->show();
}

void TFPersonnel::dailyAttendance()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    // The order, code and then name, is the one registerAttendanceForms reads. The result is
    // ignored, as the list does not depend on it.
    CallFormOperation(u"DailyAttendance"_s, {code, currentName()});
}

void TFPersonnel::payElements()
{
    // This entry is governed by the view right in FH_SalaryAgent rather than by the F_Personnel
    // rights, and it needs no selected employee.
    if (!CurrentAccess.FH_SalaryAgent.contains(TypeItem::TI_View)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    openModal(u"TFSalaryAgent"_s);
}

} // namespace payroll
