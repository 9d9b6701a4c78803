/*
 * Compares the balance of one account over several months in a grid that can be printed and
 * exported. The usual path runs from the account list through AccountChosen to the date panel,
 * then through SearchOptionOk to Compute, which calls the server and hands the result to
 * rebuildGrid. The labels above the grid carry the accepted choice: Compute reads the code and
 * dates from them, not from the edit boxes, and SelectedAccHasChild tells it how to pass the code.
 * The two panels float over m_body, which is disabled while one of them is open.
 */
#include "UCompareMonthForAcc.h"

#include "AccountPanel.h"
#include "ReportFrame.h"

#include "base/ErrorLog.h"
#include "base/TextUtils.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/report/ReportPreview.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridPages.h"
#include "core/ui/MdiHost.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kCompareMonthFormName = u"FCompareMonthForAcc"_s;

// leftToRight is for codes and dates, which would otherwise follow the right-to-left direction of
// the form.
QLabel* compareLabel(QWidget* parent, bool leftToRight = false)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(110);
    if (leftToRight)
        label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

} // namespace

TFCompareMonthForAcc::TFCompareMonthForAcc(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(kCompareMonthFormName);
    setWindowTitle(u"گزارش مقايسه مانده يک حساب در چندين ماه"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 560);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The contents sit in a widget of their own, while the two panels are children of the form.
    // This lets setPanelOpen disable the contents without disabling the panel lying over them.
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto* root = new QVBoxLayout(m_body);

    auto* top = new QGridLayout;
    LbCodeAcc = compareLabel(m_body, true);
    LbNameAcc = compareLabel(m_body);
    AzLb = compareLabel(m_body, true);
    TaLb = compareLabel(m_body, true);
    top->addWidget(new QLabel(u"کد حساب :"_s, m_body), 0, 0);
    top->addWidget(LbCodeAcc, 0, 1);
    top->addWidget(new QLabel(u"نام حساب :"_s, m_body), 0, 2);
    top->addWidget(LbNameAcc, 0, 3);
    top->addWidget(new QLabel(u"از تاريخ :"_s, m_body), 1, 0);
    top->addWidget(AzLb, 1, 1);
    top->addWidget(new QLabel(u"تا تاريخ :"_s, m_body), 1, 2);
    top->addWidget(TaLb, 1, 3);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 2);
    root->addLayout(top);
    // A QLabel has no double-click signal, so eventFilter catches the event for these four.
    for (QLabel* l : {LbCodeAcc, LbNameAcc, AzLb, TaLb})
        l->installEventFilter(this);

    m_gridLayout = new QVBoxLayout;
    View1 = new QTableView(m_body);
    View1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->verticalHeader()->hide();
    View1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_gridLayout->addWidget(View1, 1);
    root->addLayout(m_gridLayout, 1);
    // Gives the grid an empty model and its filter row from the start. m_gridLayout and View1 must
    // exist by now, because rebuildGrid uses both.
    rebuildGrid({});
    gridkit::GridMenuSpec menu;
    menu.formName = kCompareMonthFormName;
    menu.gridSuffix = u"cxGrid1"_s;
    // Passed as a function because the name contains the account, which is not chosen yet at this
    // point.
    menu.proposedName = [this] { return exportName(); };
    gridkit::installGridMenu(*View1, menu);

    auto* bottom = new QHBoxLayout;
    auto* sections = new QHBoxLayout;
    const std::pair<QString, std::function<void()>> headerSections[] = {
        {u"انتخاب حساب (F2)"_s, [this] { OpenAccountList(); }},
        {u"انتخاب تاريخ (F3)"_s, [this] { OpenDatePanel(); }},
        {u"محاسبه (F5)"_s, [this] { SearchOptionOk(); }}};
    for (const auto& [text, action] : headerSections) {
        auto* section = new QPushButton(text, m_body);
        section->setFlat(true);
        // A click on these buttons must not take the keyboard focus away from the grid.
        section->setFocusPolicy(Qt::NoFocus);
        connect(section, &QPushButton::clicked, this, action);
        sections->addWidget(section);
    }
    bottom->addLayout(sections, 1);
    BitBtn4 = new QToolButton(m_body);
    BitBtn4->setText(u"چاپ گزارش   Ctrl+P"_s);
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, m_body);
    bottom->addWidget(BitBtn4);
    bottom->addWidget(BtnBack);
    root->addLayout(bottom);
    gridkit::installPrintButton(
        *BitBtn4, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });

    // The date panel: the two dates and its buttons, floating over the form.
    PSearchOption = new QFrame(this);
    PSearchOption->setObjectName(u"PSearchOption"_s);
    PSearchOption->setFrameShape(QFrame::Panel);
    PSearchOption->setFrameShadow(QFrame::Raised);
    PSearchOption->setAutoFillBackground(true);
    auto* panel = new QGridLayout(PSearchOption);
    AzEdit = new QLineEdit(PSearchOption);
    TaEdit = new QLineEdit(PSearchOption);
    for (QLineEdit* box : {AzEdit, TaEdit}) {
        // With this mask an untouched box still returns its two slashes as text, so emptiness
        // cannot be tested with isEmpty; the date check in SearchOptionOk has to refuse it.
        box->setInputMask(u"9999/99/99;_"_s);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    panel->addWidget(new QLabel(u"از تاريخ :"_s, PSearchOption), 0, 0);
    panel->addWidget(AzEdit, 0, 1);
    panel->addWidget(new QLabel(u"تا تاريخ :"_s, PSearchOption), 1, 0);
    panel->addWidget(TaEdit, 1, 1);
    BitBtn1 = new QPushButton(u"قبول"_s, PSearchOption);
    BitBtn2 = new QPushButton(u"بازگشت"_s, PSearchOption);
    panel->addWidget(BitBtn1, 2, 0);
    panel->addWidget(BitBtn2, 2, 1);
    PSearchOption->adjustSize();
    PSearchOption->hide();

    P_Code = new finreports::AccountPanel(connection, userCode, this);
    P_Code->SEdit2->setPlaceholderText(u"عنوان حساب (F6):"_s);
    P_Code->SEdit3->setPlaceholderText(u"شماره حساب :"_s);
    auto* listButtons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"انتخاب"_s, P_Code);
    dxButton1 = new QPushButton(u"بازگشت"_s, P_Code);
    listButtons->addWidget(dxButton2);
    listButtons->addWidget(dxButton1);
    // The cast is unchecked and holds only as long as AccountPanel lays itself out with a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(P_Code->layout())->addLayout(listButtons);

    gridkit::applyCurrentGridStyle(*this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { SearchOptionOk(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        PSearchOption->hide();
        // The body is enabled before the focus moves: BtnBack lies inside it, and a disabled
        // widget does not accept the focus.
        setPanelOpen(false);
        BtnBack->setFocus();
    });
    connect(AzEdit, &QLineEdit::returnPressed, TaEdit, [this] { TaEdit->setFocus(); });
    connect(TaEdit, &QLineEdit::returnPressed, BitBtn1, [this] { BitBtn1->setFocus(); });
    connect(dxButton2, &QPushButton::clicked, P_Code, &finreports::AccountPanel::select);
    connect(dxButton1, &QPushButton::clicked, P_Code, &finreports::AccountPanel::back);
    connect(
        P_Code, &finreports::AccountPanel::accountChosen, this,
        [this](const QString& code, const QString& name, int level) { AccountChosen(code, name, level); });
    connect(P_Code, &finreports::AccountPanel::closedWithoutChoice, this, [this] {
        setPanelOpen(false);
        BtnBack->setFocus();
    });
    connect(P_Code->SEdit2, &QLineEdit::textChanged, this,
            [this](const QString& t) { FilterStr = t.trimmed(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the surrounding subwindow is closed, so that its frame goes together
        // with the form. Standing alone, the form closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    addFormShortcut(this, Qt::Key_F2, [this] { OpenAccountList(); });
    addFormShortcut(this, Qt::Key_F3, [this] { OpenDatePanel(); });
    addFormShortcut(this, Qt::Key_F5, [this] { SearchOptionOk(); });
    addFormShortcut(this, Qt::Key_F6, [this] {
        if (P_Code->isVisible())
            P_Code->SEdit2->setFocus();
    });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { Back(); });
}

void TFCompareMonthForAcc::setPanelOpen(bool open)
{
    m_body->setEnabled(!open);
}

// Places both panels in the middle, hidden ones too, so that they are right when shown. In a form
// 800 wide, a panel 300 wide gets x = 250. The casts give the braced list a single element type.
void TFCompareMonthForAcc::centrePanels()
{
    for (QWidget* panel : {static_cast<QWidget*>(PSearchOption), static_cast<QWidget*>(P_Code)})
        panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
}

// Hides the date panel first, so that the two panels never lie over each other; OpenDatePanel does
// the same the other way round.
void TFCompareMonthForAcc::OpenAccountList()
{
    PSearchOption->hide();
    centrePanels();
    P_Code->openEveryLevel();
    setPanelOpen(true);
}

void TFCompareMonthForAcc::OpenDatePanel()
{
    P_Code->hide();
    centrePanels();
    PSearchOption->show();
    PSearchOption->raise();
    setPanelOpen(true);
    AzEdit->setFocus();
    // Position 5 is the first digit of the month: in "1403/01/01" the selection covers "01/01", so
    // typing replaces month and day and keeps the year. The length reaches past the end, and Qt
    // cuts it there.
    AzEdit->setSelection(5, AzEdit->text().size());
}

// Only levels 3 and 4 are accepted. Other levels return before the labels change, so a refused
// choice leaves the previous account and SelectedAccHasChild as they were.
void TFCompareMonthForAcc::AccountChosen(const QString& code, const QString& name, int level)
{
    if (level == 1 || level == 2) {
        ShowInfoMessage(u"کد انتخابي بايد از سطوح معين و تفضيل باشد."_s);
        return;
    }
    if (level != 3 && level != 4) {
        ShowInfoMessage(u"لطفا\" کد ديگري انتخاب کنيد"_s);
        OpenAccountList();
        return;
    }
    LbCodeAcc->setText(code.trimmed());
    LbNameAcc->setText(name.trimmed());
    // Children decide the call: a parent is reported through its children.
    SelectedAccHasChild = m_connection->engineConnection()
                              .scalar(uR"sql(
        SELECT COUNT(*) FROM Accounting_Code WHERE P_Code = :Code)sql"_s,
                                      {{u"Code"_s, code.trimmed()}})
                              .toInt() > 0;
    P_Code->hide();
    // Choosing an account computes nothing yet; the dates come next, and their acceptance starts
    // the run.
    OpenDatePanel();
}

// Serves the panel's button, F5 and the section under the grid. The dates are checked before the
// account. True means that the input was accepted and Compute was run, not that the server call
// succeeded.
bool TFCompareMonthForAcc::SearchOptionOk()
{
    const finreports::DateCheck check = finreports::checkReportDates(AzEdit->text(), TaEdit->text());
    if (check.failed != finreports::DateBox::None) {
        // The box that is to receive the focus lies in the date panel and cannot take it while the
        // panel is hidden.
        if (!PSearchOption->isVisible())
            OpenDatePanel();
        ShowInfoAndFocus(check.message, check.failed == finreports::DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    if (LbCodeAcc->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"حساب مربوطه را انتخاب نمائيد."_s);
        OpenAccountList();
        return false;
    }
    // The accepted dates are copied to the labels only after both checks, so a refused input
    // leaves the labels describing the last accepted range. Compute reads them from here.
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    P_Code->hide();
    // Has to come before the focus goes to View1, which is disabled together with the body.
    setPanelOpen(false);
    Compute();
    View1->setFocus();
    return true;
}

// Exactly one of the two code parameters carries the account and the other is null. Code 1101 with
// children goes as ParentAccCodeCode "1101" with SpecialAccCodeCode null; without children it is
// the other way round.
void TFCompareMonthForAcc::Compute()
{
    const QString code = LbCodeAcc->text().trimmed();
    // A null that still carries the string type, so the unused parameter is passed as an absent
    // text and not as an empty one.
    const QVariant none(QMetaType::fromType<QString>());
    // The dates go as the workstation's short date text of their Gregorian day.
    const CallOutcome outcome =
        RunServerCall({kCompareMonthFormName,
                       u"MonthLy_AccCode;1"_s,
                       {{u"SpecialAccCodeCode"_s, SelectedAccHasChild ? none : QVariant(code)},
                        {u"ParentAccCodeCode"_s, SelectedAccHasChild ? QVariant(code) : none},
                        {u"AzDate"_s, finreports::reportStartDate(AzLb->text()).toString(u"yyyy/MM/dd"_s)},
                        {u"TaDate"_s, finreports::reportEndDate(TaLb->text()).toString(u"yyyy/MM/dd"_s)},
                        {u"S_Kind"_s, 0}},
                       OperationErrorText,
                       m_connection});
    if (!outcome.succeeded()) {
        // The labels already show the new choice, so the old figures are removed instead of being
        // left under them. The message is skipped when the outcome brings no text.
        rebuildGrid({});
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    rebuildGrid(outcome.rows());
    // Comes after the rebuild, because the saved layout applies to columns that exist only once
    // the new model is set.
    gridkit::restoreGridLayout(*View1, kCompareMonthFormName, u"cxGrid1"_s);
}

// The columns depend on the result, so a new model is made each time. The first two fields must be
// the code and the name; the rest are taken as amounts and captioned with their own field names.
// Fields code, name, A, B become the columns B, A, name, code.
void TFCompareMonthForAcc::rebuildGrid(engine::ResultSet result)
{
    using Kind = finreports::ReportRows::Kind;
    // One column per field, in reverse order: the months read from the right after the name and code,
    // which stand last.
    QVector<finreports::ReportRows::Column> columns;
    // The counter is signed, so an empty result starts at -1 and gives a model without columns.
    for (int f = int(result.columns.size()) - 1; f >= 0; --f) {
        if (f == 0)
            columns.push_back({result.columns[f], u"کد حساب"_s, Kind::Code});
        else if (f == 1)
            columns.push_back({result.columns[f], u"نام حساب"_s, Kind::Text});
        else
            columns.push_back({result.columns[f], result.columns[f], Kind::Money});
    }
    auto* model = new finreports::ReportRows(columns, this);
    // The result is moved away here, so its column names had to be read before this line.
    model->setRows(std::move(result));
    // The old filter row belongs to the previous columns and is removed before the view changes
    // its model.
    if (m_filter) {
        m_gridLayout->removeWidget(m_filter);
        delete m_filter;
        m_filter = nullptr;
    }
    View1->setModel(model);
    // The old model is released only after the view has the new one. Both are children of the
    // form, so without this each run would leave a model behind until the form closes.
    if (m_rows)
        m_rows->deleteLater();
    m_rows = model;
    gridkit::setColumnKeys(*View1, model->fields());
    m_filter = new gridkit::GridFilterRow(*View1, m_body);
    m_gridLayout->insertWidget(0, m_filter);
    // During the call from the constructor View1 is not visible yet, so the filter row over the
    // empty grid is created hidden.
    m_filter->setVisible(View1->isVisible());
    gridkit::fitColumnsToCaptions(*View1);
}

QString TFCompareMonthForAcc::exportName() const
{
    return SafeFileNameText(u" مقايسه مانده حساب ماه ها براي حساب  "_s + LbNameAcc->text());
}

// Closes one layer per call: the account list, then the date panel, and the form itself only when
// neither is open.
void TFCompareMonthForAcc::Back()
{
    if (P_Code->isVisible()) {
        P_Code->back();
        return;
    }
    if (PSearchOption->isVisible()) {
        BitBtn2->click();
        return;
    }
    BtnBack->click();
}

// The pages are made from the grid itself, without a new server call, and Print shows them in the
// preview.
report::PreparedReport TFCompareMonthForAcc::printedReport() const
{
    return gridkit::gridPages(gridkit::snapshotOf(*View1, windowTitle()), gridkit::GridPageSetup::a4());
}

void TFCompareMonthForAcc::Print()
{
    gridkit::showReportPreview(printedReport(), windowTitle());
}

bool TFCompareMonthForAcc::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*View1, format, exportName(), kCompareMonthFormName, this);
}

// A double click on a date opens the date panel, and one on the code or name opens the account
// list. True ends the event there.
bool TFCompareMonthForAcc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == AzLb || watched == TaLb) {
            OpenDatePanel();
            return true;
        }
        if (watched == LbCodeAcc || watched == LbNameAcc) {
            OpenAccountList();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFCompareMonthForAcc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the form is shown again. Without this guard a later one
    // would overwrite the user's dates with the defaults and open the account list anew.
    if (m_shown)
        return;
    m_shown = true;
    const finreports::ReportDates dates =
        finreports::defaultReportDates(finreports::ReportOptions::Accounting);
    AzEdit->setText(dates.from);
    TaEdit->setText(dates.to);
    AzLb->setText(dates.from);
    TaLb->setText(dates.to);
    OpenAccountList();
}

// Keeps an open panel in the middle while the form changes its size.
void TFCompareMonthForAcc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centrePanels();
}
