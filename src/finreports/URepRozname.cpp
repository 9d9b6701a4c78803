/*
 * Lists the vouchers of a date range as a journal grid, computed by the server procedure
 * usp_RepRozname. The opener sets the presentation before the first show; showEvent then chooses
 * columns and stored layout by it and opens the options panel. Confirming the panel copies the
 * checked dates into the labels, and Run turns labels, voucher state and searches into parameters,
 * fills m_rows and refreshes the footer. Printing, export and the jump to a voucher work on what
 * the last run left in m_rows, so a failed run leaves them nothing.
 */
#include "URepRozname.h"

#include "ReportFrame.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using finreports::ReportRows;

namespace
{

const QString kRoznameFormName = u"FRepRozname"_s;

// Maps a presentation name to the letter that the server call, the print template and the checks
// in this form use; TrTafzil, for example, gives t. setRozNameKind accepts only names listed here,
// so a new presentation needs its row before it can be set.
const struct {
    const char* kind;
    const char* letter;
} kRoznameKinds[] = {
    {"TrKoll", "k"}, {"TrMoein", "m"}, {"TrTafzil", "t"}, {"TrEstandard", "e"}, {"TrAll", "a"}};

} // namespace

// Builds widgets and connections but computes nothing: the presentation is set after construction,
// so whatever depends on it waits for showEvent.
TFRepRozname::TFRepRozname(TMSConnection* connection, QWidget* owner)
    : QWidget(owner), m_connection(connection)
{
    setObjectName(kRoznameFormName);
    setWindowTitle(u"گزارشات دفتر روزنامه"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The options panel is a child of the form and not of this body, so setRestEnabled can disable
    // the body while the panel above it still takes input.
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto* root = new QVBoxLayout(m_body);

    auto* top = new QHBoxLayout;
    AzLb = new QLabel(m_body);
    TaLb = new QLabel(m_body);
    top->addWidget(new QLabel(u"از تاريخ :"_s, m_body));
    top->addWidget(AzLb);
    top->addWidget(new QLabel(u"تا تاريخ :"_s, m_body));
    top->addWidget(TaLb);
    top->addStretch();
    CheckBox2 = new QCheckBox(u"نام حساب"_s, m_body);
    CheckBox3 = new QCheckBox(u"شرح در سند"_s, m_body);
    // Both boxes are ticked before their toggled signals are connected further down, so no handler
    // runs while the grid does not exist yet.
    CheckBox2->setChecked(true);
    CheckBox3->setChecked(true);
    top->addWidget(CheckBox2);
    top->addWidget(CheckBox3);
    root->addLayout(top);

    // The standard presentation adds the subsidiary and detail sums; the others leave them hidden.
    m_rows = new ReportRows({{u"Bestan"_s, u"بستانکار"_s, ReportRows::Kind::Money},
                             {u"Bedeh"_s, u"بدهکار"_s, ReportRows::Kind::Money},
                             {u"Tafzil"_s, u"تفصيلي"_s, ReportRows::Kind::Money},
                             {u"Moein"_s, u"معين"_s, ReportRows::Kind::Money},
                             {u"Note"_s, u"شرح در سند"_s},
                             {u"Acc_Name"_s, u"نام حساب"_s},
                             {u"Acc_Code"_s, u"کد حساب"_s, ReportRows::Kind::Code},
                             {u"User_Date"_s, u"تاريخ سند"_s, ReportRows::Kind::Code},
                             {u"M_Num"_s, u"سند"_s, ReportRows::Kind::Integer}},
                            this);
    Grid1 = new QTableView(m_body);
    Grid1->setModel(m_rows);
    // The field names become the column keys. The show, hide and sum calls address a column by its
    // key, so moving a column in the list above does not affect them.
    gridkit::setColumnKeys(*Grid1, m_rows->fields());
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The general journal's names stand between ten blanks on each side; wrapped, a name that does not
    // fit beside its blanks would drop to a second line the row's height hides.
    Grid1->setWordWrap(false);
    root->addWidget(Grid1, 1);
    Footer = new gridkit::GridFooter(*Grid1, m_body);
    Footer->addSum(u"Bedeh"_s, gridkit::SumKind::Money);
    Footer->addSum(u"Bestan"_s, gridkit::SumKind::Money);
    root->addWidget(Footer);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRun = new QPushButton(u"محاسبه مقادیر F5"_s, m_body);
    BtnPrint = new QToolButton(m_body);
    BtnPrint->setText(u"چاپ گزارش  Ctrl+P"_s);
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, m_body);
    buttons->addWidget(BtnRun);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);

    // The panel belongs to no layout. openOptions and resizeEvent centre it by hand from the size
    // that adjustSize gives it below.
    PSearchOption = new QFrame(this);
    PSearchOption->setObjectName(u"PSearchOption"_s);
    PSearchOption->setFrameShape(QFrame::Panel);
    PSearchOption->setFrameShadow(QFrame::Raised);
    PSearchOption->setAutoFillBackground(true);
    auto* panel = new QGridLayout(PSearchOption);
    AzEdit = new QLineEdit(PSearchOption);
    TaEdit = new QLineEdit(PSearchOption);
    for (QLineEdit* box : {AzEdit, TaEdit}) {
        // With a mask the separators stay in the text, so an emptied box reads as two slashes and
        // not as an empty string.
        box->setInputMask(u"9999/99/99;_"_s);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    RadioGroup1 = new QComboBox(PSearchOption);
    // The same Ledger order must be used in runParams, where the chosen index is translated back
    // into a state code.
    RadioGroup1->addItems(finreports::voucherStateItems(finreports::VoucherStateOrder::Ledger));
    Edit1 = new QLineEdit(PSearchOption);
    Edit1->setLayoutDirection(Qt::RightToLeft);
    SEdit1 = new QLineEdit(PSearchOption);
    SEdit1->setLayoutDirection(Qt::LeftToRight);
    panel->addWidget(new QLabel(u"از تاريخ :"_s, PSearchOption), 0, 0);
    panel->addWidget(AzEdit, 0, 1);
    panel->addWidget(new QLabel(u"تا تاريخ :"_s, PSearchOption), 1, 0);
    panel->addWidget(TaEdit, 1, 1);
    panel->addWidget(new QLabel(u"  نحوه گزارش گيري  "_s, PSearchOption), 2, 0);
    panel->addWidget(RadioGroup1, 2, 1);
    panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), 3, 0);
    panel->addWidget(Edit1, 3, 1);
    panel->addWidget(new QLabel(u"جستجو در مبلغ :"_s, PSearchOption), 4, 0);
    panel->addWidget(SEdit1, 4, 1);
    BtnOk = new QPushButton(u"قبول"_s, PSearchOption);
    BtnPanelBack = new QPushButton(u"بازگشت"_s, PSearchOption);
    panel->addWidget(BtnOk, 5, 0);
    panel->addWidget(BtnPanelBack, 5, 1);
    PSearchOption->adjustSize();
    PSearchOption->hide();

    gridkit::applyCurrentGridStyle(*this);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { SearchOptionOk(); });
    connect(BtnPanelBack, &QPushButton::clicked, this, [this] { closeOptions(); });
    connect(BtnRun, &QPushButton::clicked, this, [this] { Run(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { closeForm(); });
    // Because of the input mask, Qt emits returnPressed only for a completely filled date, so
    // Enter does not leave a half-typed box.
    connect(AzEdit, &QLineEdit::returnPressed, TaEdit, [this] { TaEdit->setFocus(); });
    connect(TaEdit, &QLineEdit::returnPressed, BtnOk, [this] { BtnOk->setFocus(); });
    // The box only shows or hides the column; the field stays in m_rows and therefore still
    // reaches the print job.
    connect(CheckBox2, &QCheckBox::toggled, this,
            [this](bool on) { gridkit::setColumnShown(*Grid1, u"Acc_Name"_s, on); });
    connect(CheckBox3, &QCheckBox::toggled, this,
            [this](bool on) { gridkit::setColumnShown(*Grid1, u"Note"_s, on); });
    connect(Grid1, &QTableView::doubleClicked, this, [this] { DrillDown(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Run(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+F3"_s), [this] { openOptions(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { closeForm(); });
}

// The first recognised name is kept and later calls are ignored, since columns and layout are set
// up once for it. An unknown name leaves the kind unset, so a later valid one is still accepted.
void TFRepRozname::setRozNameKind(const QString& kind)
{
    if (!m_kind.isEmpty())
        return;
    for (const auto& k : kRoznameKinds)
        if (kind == QLatin1String(k.kind))
            m_kind = kind;
}

// An unset kind counts as the line-by-line presentation, letter a; layoutSuffix makes the same
// choice with TrAll, and the two must agree.
QString TFRepRozname::kindLetter() const
{
    for (const auto& k : kRoznameKinds)
        if (m_kind == QLatin1String(k.kind))
            return QString::fromLatin1(k.letter);
    return u"a"_s;
}

// Gives each presentation its own stored grid layout, for example cxGrid1_TrMoein, so that hiding
// a column in one does not hide it in another.
QString TFRepRozname::layoutSuffix() const
{
    return u"cxGrid1_"_s + (m_kind.isEmpty() ? u"TrAll"_s : m_kind);
}

void TFRepRozname::setRestEnabled(bool enabled)
{
    m_body->setEnabled(enabled);
}

// Inside an MDI area the surrounding frame is the window to close; standing alone, the form closes
// itself.
void TFRepRozname::closeForm()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Resets the panel and locks the body until closeOptions. The date labels are not touched here, so
// leaving without confirming keeps the range of the last run.
void TFRepRozname::openOptions()
{
    const QString letter = kindLetter();
    RadioGroup1->setCurrentIndex(0);
    // The standard presentation stays on the first voucher state: the box was just set to index 0
    // and is locked there.
    RadioGroup1->setEnabled(letter != u"e"_s);
    Edit1->clear();
    SEdit1->clear();
    // The same two letters, t and a, decide in runParams whether the searches are sent; change
    // both places together.
    const bool searched = letter == u"t"_s || letter == u"a"_s;
    Edit1->setEnabled(searched);
    SEdit1->setEnabled(searched);
    const finreports::ReportDates dates =
        finreports::defaultReportDates(finreports::ReportOptions::Accounting);
    AzEdit->setText(dates.from);
    TaEdit->setText(dates.to);
    PSearchOption->move((width() - PSearchOption->width()) / 2, (height() - PSearchOption->height()) / 2);
    PSearchOption->show();
    PSearchOption->raise();
    setRestEnabled(false);
    AzEdit->setFocus();
}

void TFRepRozname::closeOptions()
{
    PSearchOption->hide();
    setRestEnabled(true);
}

// Returns false with the panel still open and the focus on the offending date when a check fails;
// otherwise returns the result of the run.
bool TFRepRozname::SearchOptionOk()
{
    const finreports::DateCheck check = finreports::checkReportDates(AzEdit->text(), TaEdit->text());
    if (check.failed != finreports::DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == finreports::DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    // The labels must be filled before Run, because runParams takes the dates from them and not
    // from the edit boxes.
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    closeOptions();
    return Run();
}

// Dates come from the applied labels, while state and searches are read directly from the panel's
// controls at the moment of the call.
engine::Params TFRepRozname::runParams() const
{
    const QString letter = kindLetter();
    engine::Params p{{u"Kind"_s, letter},
                     {u"AzDate"_s, finreports::reportStartDate(AzLb->text())},
                     {u"TaDate"_s, finreports::reportEndDate(TaLb->text())},
                     {u"S_Kind"_s, int(finreports::voucherStateCode(finreports::VoucherStateOrder::Ledger,
                                                                    RadioGroup1->currentIndex()))},
                     {u"S_Type"_s, Sanad_Kind}};
    // The searches only where the presentation has them, and only when set: else the procedure's default.
    if (letter == u"t"_s || letter == u"a"_s) {
        if (!Edit1->text().trimmed().isEmpty())
            p.insert(u"Search_Text"_s, Edit1->text().trimmed());
        // Thousands separators are dropped first, so 1,250,000 is parsed as 1250000. An empty box
        // and a zero both yield zero, and then no price parameter is sent.
        const Currency price = Currency::parse(SEdit1->text().trimmed().remove(u',')).value_or(Currency());
        if (!price.isZero())
            p.insert(u"Search_Price"_s, QVariant::fromValue(price));
    }
    return p;
}

// Replaces the grid's rows with the server's result. Also called directly by F5, so it takes the
// labels as they are.
bool TFRepRozname::Run()
{
    ServerCall call;
    call.form = kRoznameFormName;
    call.procedure = u"usp_RepRozname"_s;
    call.params = runParams();
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCall(call);
    if (!outcome.succeeded()) {
        // Old rows go on failure, so that figures of an earlier range are not read or printed as
        // the answer to this one.
        m_rows->clear();
        Footer->recompute();
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    m_rows->setRows(outcome.rows());
    // The footer is recomputed after the rows are set, since its sums are taken from them.
    Footer->recompute();
    Grid1->setFocus();
    return true;
}

// Prints the rows of the last run without asking the server again.
void TFRepRozname::Print()
{
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::TemplatePrintJob job;
    job.baseReport = u"RepRozname"_s;
    // The field list after the rows names the money columns of the data set, including the two
    // sums that only the standard presentation shows on screen.
    job.dataSets.push_back({u"Factor"_s, m_rows->rows(), {u"Bedeh"_s, u"Bestan"_s, u"Moein"_s, u"Tafzil"_s}});
    job.variables.insert(u"Kind"_s, kindLetter());
    job.variables.insert(u"Num"_s, QString::number(RadioGroup1->currentIndex()));
    job.variables.insert(u"S_Type"_s, Sanad_Kind);
    // A label that holds no valid date, as before the first confirmation, is skipped, and that
    // text object is not set by this job.
    for (const auto& [label, object] : {std::pair{AzLb, u"AzDate"_s}, std::pair{TaLb, u"TaDate"_s}})
        if (IsValidSolarDate(label->text().trimmed()))
            job.objectTexts.insert(object, label->text().trimmed());
    report::PrintWithTemplate(job);
}

bool TFRepRozname::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*Grid1, format, u"دفتر روزنامه"_s, kRoznameFormName, this);
}

void TFRepRozname::DrillDown()
{
    const QModelIndex current = Grid1->currentIndex();
    if (!current.isValid())
        return;
    const int number = m_rows->value(current.row(), u"M_Num"_s).toInt();
    // A row without a voucher number converts to 0. It is dismissed before the access check, so a
    // double click there shows no message.
    if (number == 0)
        return;
    if (CurrentAccess.FSanad == TAccessForms::NoAccess) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // Always the main vouchers' editor, whatever the kind.
    CallFormOperation(u"OpenVoucherFromReport"_s, {1, number});
}

void TFRepRozname::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A form can be shown repeatedly, for instance after being hidden. Without this flag every
    // show would reset the options and reopen the panel.
    if (m_shown)
        return;
    m_shown = true;
    // The layout is stored per presentation, which is known by now.
    gridkit::GridMenuSpec menu;
    menu.formName = kRoznameFormName;
    menu.gridSuffix = layoutSuffix();
    menu.proposedName = [] { return u"دفتر روزنامه"_s; };
    gridkit::installGridMenu(*Grid1, menu);
    // The two extra sum columns are set before the stored layout is restored, so that the user's
    // saved choice has the last word.
    const bool standard = kindLetter() == u"e"_s;
    gridkit::setColumnShown(*Grid1, u"Moein"_s, standard);
    gridkit::setColumnShown(*Grid1, u"Tafzil"_s, standard);
    gridkit::restoreGridLayout(*Grid1, kRoznameFormName, layoutSuffix());
    openOptions();
}

void TFRepRozname::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the hand-placed panel centred. With a form 1000 wide and a panel 300 wide it lands at
    // x = 350.
    PSearchOption->move((width() - PSearchOption->width()) / 2, (height() - PSearchOption->height()) / 2);
}
