/*
 * Builds a report form from its spec and runs it from the choice of dates to the printed result.
 * The first show fills the default dates and calls openFirstPicker; accepting the date panel
 * checks the range, copies it to the labels and computes, which fills m_rows, the footer and the
 * current row. Drill-down, selected sums and printing then read m_rows, going through rowOf
 * wherever they start from a grid row, since the filter row can put a proxy between the two. A
 * raised TEST_MOD makes printing call computeBeforePrint first.
 */
#include "ReportFormFrame.h"

#include "AccountPanel.h"

#include "base/ErrorLog.h"
#include "base/TextUtils.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/KeyStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

TReportFormFrame::TReportFormFrame(TMSConnection* connection, const QString& userCode, ReportFormSpec spec,
                                   QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode), m_spec(std::move(spec))
{
    setObjectName(m_spec.formName);
    setWindowTitle(m_spec.caption);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Holds the range line, grid, footer and buttons, so setPanelOpen can disable them in one
    // call. The date and account panels are children of the form instead and stay usable while the
    // body is disabled.
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto* root = new QVBoxLayout(m_body);

    auto* range = new QHBoxLayout;
    AzLb = new QLabel(m_body);
    TaLb = new QLabel(m_body);
    range->addWidget(new QLabel(u"از تاريخ :"_s, m_body));
    range->addWidget(AzLb);
    range->addWidget(new QLabel(u"تا تاريخ :"_s, m_body));
    range->addWidget(TaLb);
    range->addStretch();
    CheckBox3 = new QCheckBox(u"شرح در سند"_s, m_body);
    CheckBox3->setChecked(true);
    range->addWidget(CheckBox3);
    root->addLayout(range);

    m_rows = new ReportRows(m_spec.columns, this);
    cxGrid1 = new QTableView(m_body);
    cxGrid1->setModel(m_rows);
    gridkit::setColumnKeys(*cxGrid1, m_rows->fields());
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->verticalHeader()->hide();
    // A few columns share the width; many (the statements' twenty) keep their captions' widths and scroll,
    // since stretched into the form they cut every caption.
    constexpr int kStretchedColumns = 8;
    if (m_rows->columnCount() <= kStretchedColumns) {
        cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1->horizontalHeader()->setStretchLastSection(true);
        for (int c = 0; c < m_rows->columnCount(); ++c)
            cxGrid1->setColumnWidth(c, cxGrid1->horizontalHeader()->sectionSizeHint(c));
    }
    cxGrid1->setWordWrap(true);
    if (m_spec.filterRow) {
        // From here on the grid's indexes belong to the filter's proxy: a grid row has to pass
        // through rowOf before it is used on m_rows, and a row of m_rows through mapFromSource
        // before it is used on the grid.
        FilterRow = new gridkit::GridFilterRow(*cxGrid1, m_body);
        root->addWidget(FilterRow);
    }
    root->addWidget(cxGrid1, 1);
    Footer = new gridkit::GridFooter(*cxGrid1, m_body);
    for (const QString& field : m_spec.summedMoney)
        Footer->addSum(field, gridkit::SumKind::Money);
    root->addWidget(Footer);
    SelectedSums = new QLabel(m_body);
    root->addWidget(SelectedSums);

    auto* bottom = new QHBoxLayout;
    cxHeader1 = new QWidget(m_body);
    m_headerLayout = new QHBoxLayout(cxHeader1);
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(cxHeader1, 1);
    BtnPrint = new QToolButton(m_body);
    BtnPrint->setText(u"چاپ گزارش  Ctrl+P"_s);
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, m_body);
    bottom->addWidget(BtnPrint);
    bottom->addWidget(BtnBack);
    root->addLayout(bottom);

    // The date panel floats over the form.
    PSearchOption = new QFrame(this);
    PSearchOption->setObjectName(u"PSearchOption"_s);
    PSearchOption->setFrameShape(QFrame::Panel);
    PSearchOption->setFrameShadow(QFrame::Raised);
    PSearchOption->setAutoFillBackground(true);
    auto* panel = new QGridLayout(PSearchOption);
    AzEdit = new QLineEdit(PSearchOption);
    TaEdit = new QLineEdit(PSearchOption);
    for (QLineEdit* box : {AzEdit, TaEdit}) {
        // The mask asks for every digit and supplies the slashes. The box runs left to right
        // inside the right-to-left form, so that the year stays first.
        box->setInputMask(u"9999/99/99;_"_s);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    panel->addWidget(new QLabel(u"از تاريخ :"_s, PSearchOption), 0, 0);
    panel->addWidget(AzEdit, 0, 1);
    panel->addWidget(new QLabel(u"تا تاريخ :"_s, PSearchOption), 1, 0);
    panel->addWidget(TaEdit, 1, 1);
    panel->addWidget(new QLabel(u"  نحوه گزارش گيري  "_s, PSearchOption), 2, 0);
    RadioGroup1 = new QComboBox(PSearchOption);
    // The items follow stateOrder, and voucherState reads the chosen index back through the same
    // order; both must use one order or a choice would give another state.
    RadioGroup1->addItems(voucherStateItems(m_spec.stateOrder));
    panel->addWidget(RadioGroup1, 2, 1);
    chkWithCloseSanad = new QCheckBox(u"همراه با سند بستن حساب ها"_s, PSearchOption);
    chkWithCloseSanad->setChecked(true);
    panel->addWidget(chkWithCloseSanad, 3, 0, 1, 2);
    BtnOk = new QPushButton(u"قبول"_s, PSearchOption);
    BtnPanelBack = new QPushButton(u"بازگشت"_s, PSearchOption);
    panel->addWidget(BtnOk, 4, 0);
    panel->addWidget(BtnPanelBack, 4, 1);
    PSearchOption->adjustSize();
    PSearchOption->hide();

    P_code = new AccountPanel(connection, userCode, this);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::GridMenuSpec menu;
    menu.formName = m_spec.formName;
    menu.gridSuffix = m_spec.gridSuffix;
    menu.proposedName = [this] { return SafeFileNameText(m_spec.exportName); };
    const gridkit::GridMenu installed = gridkit::installGridMenu(*cxGrid1, menu);
    // A form whose kind or mode keeps a layout of its own changes the name after construction.
    QObject::disconnect(installed.storeLayout, &QAction::triggered, nullptr, nullptr);
    // Connected after the disconnect, which drops every receiver of the signal and would take this
    // one too. The names are read from the spec when the action is triggered, whereas the menu
    // received copies.
    connect(installed.storeLayout, &QAction::triggered, this,
            [this] { gridkit::storeGridLayout(*cxGrid1, m_spec.formName, m_spec.gridSuffix); });
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });

    connect(BtnOk, &QPushButton::clicked, this, [this] { SearchOptionOk(); });
    connect(BtnPanelBack, &QPushButton::clicked, this, [this] { closeDatePanel(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the parent is the sub window and that is what must close; a form
        // standing alone closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    // Enter moves from the start date to the end date and on to the accept button. Under an input
    // mask returnPressed comes only for a complete text, so a half-typed date keeps the focus.
    connect(AzEdit, &QLineEdit::returnPressed, TaEdit, [this] { TaEdit->setFocus(); });
    connect(TaEdit, &QLineEdit::returnPressed, BtnOk, [this] { BtnOk->setFocus(); });
    connect(CheckBox3, &QCheckBox::toggled, this,
            [this](bool on) { gridkit::setColumnShown(*cxGrid1, m_spec.descriptionField, on); });
    connect(cxGrid1, &QTableView::doubleClicked, this, [this] { DrillDown(); });
    // Must follow the filter row's construction: setting another model on a view gives it a new
    // selection model, and a connection to the earlier one would miss the user's selection.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelectedSums(); });
    // A model reset clears the selection without emitting selectionChanged, so the sums of the
    // former rows would otherwise stay on screen.
    connect(m_rows, &QAbstractItemModel::modelReset, this, [this] { updateSelectedSums(); });
    addFormShortcut(this, Qt::Key_F5, [this] { SearchOptionOk(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { Back(); });
    auto* plus = new QShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), cxGrid1);
    // The keypad plus acts only while the grid itself has the focus, which leaves the key to the
    // text boxes elsewhere on the form.
    plus->setContext(Qt::WidgetShortcut);
    connect(plus, &QShortcut::activated, this, [this] {
        if (m_rows->rowCount() > 0)
            DrillDown();
    });
    connect(P_code, &AccountPanel::closedWithoutChoice, this, [this] { setPanelOpen(false); });
    updateSelectedSums();
}

TReportFormFrame::~TReportFormFrame() = default;

VoucherStateCode TReportFormFrame::voucherState() const
{
    return voucherStateCode(m_spec.stateOrder, RadioGroup1->currentIndex());
}

bool TReportFormFrame::withClosingVoucher() const
{
    return chkWithCloseSanad->isChecked();
}

void TReportFormFrame::addHeaderSection(const QString& text, std::function<void()> action)
{
    gridkit::addKeySection(*m_headerLayout, text, std::move(action));
}

void TReportFormFrame::setPanelOpen(bool open)
{
    m_body->setEnabled(!open);
}

// Places both panels, hidden or not, so one opened after a resize is already centred. A panel 300
// wide on a form 800 wide starts at 250.
void TReportFormFrame::centrePanels()
{
    for (QWidget* panel : {static_cast<QWidget*>(PSearchOption), static_cast<QWidget*>(P_code)})
        panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
}

void TReportFormFrame::openDatePanel()
{
    markChanged();
    // Each opening returns the voucher state to the first item, while the closing-voucher tick is
    // left as it stands.
    RadioGroup1->setCurrentIndex(0);
    P_code->hide();
    centrePanels();
    PSearchOption->show();
    PSearchOption->raise();
    setPanelOpen(true);
    AzEdit->setFocus();
    // Selects from the month onwards, so typing replaces month and day and keeps the year: in
    // 1403/05/12 position 5 is the 0 of 05. The length may run past the end, where the selection
    // stops.
    AzEdit->setSelection(5, AzEdit->text().size());
}

// Leaves without computing: the labels and the grid keep the last accepted range even if the boxes
// were edited. The body is enabled before the focus moves, as a disabled button cannot take it.
void TReportFormFrame::closeDatePanel()
{
    PSearchOption->hide();
    setPanelOpen(false);
    BtnBack->setFocus();
}

// False means either a refused date or a failed computation. On a refused date the panel stays
// open with the faulty box focused, and the labels and rows are untouched.
bool TReportFormFrame::SearchOptionOk()
{
    TEST_MOD = false;
    const DateCheck check = checkReportDates(AzEdit->text(), TaEdit->text());
    if (check.failed != DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    // The labels are set before datesAccepted and Compute run, and printing takes its range from
    // them rather than from the boxes, which may be edited later without being accepted.
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    setPanelOpen(false);
    datesAccepted();
    const bool done = Compute();
    cxGrid1->setFocus();
    return done;
}

bool TReportFormFrame::Compute()
{
    TEST_MOD = false;
    try {
        // If computeRows throws, setRows is not reached. The footer and afterCompute still run on
        // that path, before the message is shown, so the form already matches the empty grid while
        // the user reads it.
        m_rows->setRows(computeRows());
    } catch (const std::exception& e) {
        // Only a complete result is shown: an error leaves the grid and its sums empty.
        m_rows->clear();
        Footer->recompute();
        afterCompute();
        LogFormError(m_spec.formName, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }
    Footer->recompute();
    afterCompute();
    // Makes the last computed row current. When the filter hides that row, the mapping gives an
    // invalid index and no row becomes current.
    if (m_rows->rowCount() > 0) {
        const QModelIndex last = m_rows->index(m_rows->rowCount() - 1, 0);
        cxGrid1->setCurrentIndex(FilterRow ? FilterRow->proxy()->mapFromSource(last) : last);
    }
    return true;
}

// Escape undoes one layer at a time: an open account panel first, then the date panel, and only
// with neither visible does it close the form.
void TReportFormFrame::Back()
{
    if (P_code->isVisible()) {
        P_code->back();
        return;
    }
    if (PSearchOption->isVisible()) {
        closeDatePanel();
        return;
    }
    BtnBack->click();
}

void TReportFormFrame::Print()
{
    // With a change pending, computeBeforePrint has to succeed first; its refusal ends the print
    // and also lowers the flag, so the next print uses the rows as they are.
    if (TEST_MOD && !computeBeforePrint()) {
        TEST_MOD = false;
        return;
    }
    TEST_MOD = false;
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::TemplatePrintJob job;
    job.baseReport = m_spec.baseReport;
    QStringList money;
    for (const auto& c : m_spec.columns)
        if (c.kind == ReportRows::Kind::Money)
            money << c.field;
    // The rows come from m_rows and not from the grid's proxy, so lines hidden by the filter row
    // are printed as well. The money fields are named separately, beside the row values.
    job.dataSets.push_back({u"Report"_s, m_rows->rows(), money});
    job.variables.insert(u"AzTarikh"_s, AzLb->text());
    job.variables.insert(u"TaTarikh"_s, TaLb->text());
    // Called once the common data set and dates are in the job, so the particular form works on a
    // job that already has them.
    preparePrint(job);
    report::PrintWithTemplate(job);
}

bool TReportFormFrame::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*cxGrid1, format, SafeFileNameText(m_spec.exportName),
                                          m_spec.formName, this);
}

void TReportFormFrame::DrillDown()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    // A row whose M_Num is null or 0 has no voucher to open and is passed over silently.
    const QVariant number = m_rows->value(rowOf(current), u"M_Num"_s);
    if (number.isNull() || number.toInt() == 0)
        return;
    if (!IsFormOperationRegistered(u"OpenVoucherFromReport"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    CallFormOperation(u"OpenVoucherFromReport"_s, {Sanad_Kind, number.toInt()});
}

TReportFormFrame::SelectedTotals TReportFormFrame::selectedTotals() const
{
    SelectedTotals t;
    const QModelIndexList selected =
        cxGrid1->selectionModel() ? cxGrid1->selectionModel()->selectedRows() : QModelIndexList();
    // selectedRows gives one index for each row, so a row counts once however many columns it has.
    // The difference drops its sign: debit 500 and credit 800 give 300, as do 800 and 500.
    for (const QModelIndex& i : selected) {
        t.debit += Currency::fromRaw(m_rows->value(rowOf(i), m_spec.debitField).toLongLong());
        t.credit += Currency::fromRaw(m_rows->value(rowOf(i), m_spec.creditField).toLongLong());
    }
    t.difference = (t.debit - t.credit).abs();
    return t;
}

// Turns a grid row into a row of m_rows. Under a filter the first visible line may be row 7 of
// m_rows, and using 0 there would read another line's values.
int TReportFormFrame::rowOf(const QModelIndex& gridIndex) const
{
    return FilterRow ? FilterRow->sourceRow(gridIndex.row()) : gridIndex.row();
}

void TReportFormFrame::updateSelectedSums()
{
    const SelectedTotals t = selectedTotals();
    SelectedSums->setText(u"رديف هاي انتخاب شده  بدهکار : "_s + t.debit.toString(0, true) +
                          u"   بستانکار : "_s + t.credit.toString(0, true) + u"   تفاوت : "_s +
                          t.difference.toString(0, true));
    emit selectedTotalsChanged();
}

void TReportFormFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows, such as after hiding, keep the user's dates and column layout. The flag is
    // raised before openFirstPicker, so a show event arriving during that call does not start the
    // setup again.
    if (m_shown)
        return;
    m_shown = true;
    gridkit::restoreGridLayout(*cxGrid1, m_spec.formName, m_spec.gridSuffix);
    const ReportDates dates = defaultReportDates(m_spec.dateOptions);
    AzEdit->setText(dates.from);
    TaEdit->setText(dates.to);
    AzLb->setText(dates.from);
    TaLb->setText(dates.to);
    openFirstPicker();
}

void TReportFormFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centrePanels();
}

} // namespace finreports
