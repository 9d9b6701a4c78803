/*
 * Builds the party credit grid, fetches its rows with one stored procedure and narrows them in
 * memory by name. The controls above the grid are the only source of the call's parameters:
 * computeRows reads them afresh and keeps the full answer in m_all. The name box never goes to the
 * server; it filters m_all again, so typing is cheap and removed letters bring rows back. Printing
 * and the drill-down work from the same control state and the rows then shown.
 */
#include "URepGuyCredit.h"

#include "PartyListRows.h"

#include "core/access/LoginState.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kGuyCreditForm = u"FRepGuyCredit"_s;

ReportFormSpec guyCreditSpec()
{
    using K = ReportRows::Kind;
    ReportFormSpec s;
    s.formName = kGuyCreditForm;
    s.caption = u"گزارش مقايسه اعتبار اشخاص"_s;
    s.gridSuffix = u"cxGrid3"_s;
    s.exportName = u"گزارش مقايسه اعتبار اشخاص"_s;
    s.baseReport = u"RepGuyCredit"_s;
    // Field names are matched as plain text further down: G_Name by the name filter, Addr, mobile
    // and Tel by the hiding loop, G_Name and Guy_Code by DrillDown. Renaming one here alone raises
    // no compile error.
    s.columns = {{u"InFlowCheqe"_s, u"چک هاي در جريان وصول"_s, K::Money},
                 {u"ExistsCheqe"_s, u"چک هاي موجود"_s, K::Money},
                 {u"mandeh"_s, u"مانده حساب"_s, K::Money},
                 {u"Credit"_s, u"اعتبار"_s, K::Money},
                 {u"Addr"_s, u"آدرس"_s},
                 {u"mobile"_s, u"موبايل"_s},
                 {u"Tel"_s, u"تلفن"_s},
                 {u"G_Name"_s, u"نام شخص"_s},
                 {u"Guy_Code"_s, u"کد شخص"_s, K::Code}};
    s.descriptionField.clear();
    return s;
}

} // namespace

TFRepGuyCredit::TFRepGuyCredit(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TReportFormFrame(connection, userCode, guyCreditSpec(), owner)
{
    setObjectName(kGuyCreditForm);
    setProperty("HelpContext", 181212);
    QWidget* body = cxGrid1->parentWidget();
    // The base frame must have laid out the grid's parent with a QVBoxLayout, since the cast
    // result is used unchecked to put the controls above the grid.
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());
    auto* top = new QHBoxLayout;
    Cx_Credit = new QCheckBox(u"اعتبار اشخاص در گزارش در نظر گرفته شود"_s, body);
    auto* rzRep = new QGroupBox(body);
    auto* rzRepLayout = new QVBoxLayout(rzRep);
    RzRepAbove = new QRadioButton(u"گزارش مشترياني با مانده بيشتر از حد اعتبار"_s, rzRep);
    RzRepBelow = new QRadioButton(u"گزارش مشترياني با مانده کمتر از حد اعتبار"_s, rzRep);
    rzRepLayout->addWidget(RzRepAbove);
    rzRepLayout->addWidget(RzRepBelow);
    m_above = new QButtonGroup(this);
    m_above->addButton(RzRepAbove, 0);
    m_above->addButton(RzRepBelow, 1);
    RzRepAbove->setChecked(true);
    // Cx_Credit starts unticked and toggled reports changes only, so the matching disabled state
    // has to be set by hand.
    rzRep->setEnabled(false);
    auto* repKind = new QGroupBox(u"انتخاب کد حساب "_s, body);
    auto* repKindLayout = new QVBoxLayout(repKind);
    RzRepKindHeadings = new QRadioButton(u"حساب بدهکار و بستانکار"_s, repKind);
    RzRepKindAll = new QRadioButton(u"همه حساب های شخص"_s, repKind);
    repKindLayout->addWidget(RzRepKindHeadings);
    repKindLayout->addWidget(RzRepKindAll);
    // This group has no handler: the account choice, like Ch_Ghest, is read at the next Compute.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(RzRepKindHeadings);
    kinds->addButton(RzRepKindAll);
    RzRepKindHeadings->setChecked(true);
    Ch_Ghest = new QCheckBox(u"اعمال اقساط در صورتحساب"_s, body);
    auto* find = new QGroupBox(u" جستجوي شخص خاص "_s, body);
    auto* findLayout = new QHBoxLayout(find);
    Cx_Taraf = new QLineEdit(find);
    findLayout->addWidget(Cx_Taraf);
    top->addWidget(Cx_Credit);
    top->addWidget(rzRep);
    top->addWidget(repKind);
    top->addWidget(Ch_Ghest);
    top->addWidget(find);
    root->insertLayout(0, top);
    // The cheques' and the contact columns stay hidden until the user shows them.
    for (const char* field : {"Addr", "mobile", "Tel"})
        for (int c = 0; c < spec().columns.size(); ++c)
            if (spec().columns[c].field == QLatin1String(field))
                cxGrid1->setColumnHidden(c, true);

    // Disabling the group keeps its checked button, so ticking the box again returns to the side
    // chosen before.
    connect(Cx_Credit, &QCheckBox::toggled, this, [this, rzRep](bool on) {
        rzRep->setEnabled(on);
        Compute();
    });
    connect(m_above, &QButtonGroup::idClicked, this, [this] { Compute(); });
    connect(Cx_Taraf, &QLineEdit::textChanged, this, [this] { applyNameFilter(); });
    connect(Cx_Taraf, &QLineEdit::returnPressed, this, [this] { cxGrid1->setFocus(); });
    Cx_Taraf->installEventFilter(this);
}

// Below gives "S" and Above gives "L", but only while Cx_Credit is ticked; otherwise the result is
// a null string whatever the radio buttons hold.
QString TFRepGuyCredit::listKind() const
{
    if (!Cx_Credit->isChecked())
        return QString();
    return RzRepBelow->isChecked() ? u"S"_s : u"L"_s;
}

engine::ResultSet TFRepGuyCredit::computeRows()
{
    // Emptied before the call, so that if it throws or is abandoned, typing in the name box cannot
    // bring back rows of an earlier computation.
    m_all = {};
    ServerCall call;
    call.form = kGuyCreditForm;
    call.procedure = u"usp_RepGuysCredit;1"_s;
    call.params = {{u"List_Kind"_s, listKind()},
                   {u"RepKind"_s, RzRepKindAll->isChecked() ? u"ALL"_s : u"ACC"_s},
                   {u"BillWithAghsat"_s, Ch_Ghest->isChecked() ? 1 : 0}};
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    m_all = outcome.rows();
    return rowsWithWords(m_all, u"G_Name"_s, Cx_Taraf->text());
}

// Uses the same field and word match as computeRows; if the two differed, the list would change on
// the first key typed after a computation.
void TFRepGuyCredit::applyNameFilter()
{
    rows().setRows(rowsWithWords(m_all, u"G_Name"_s, Cx_Taraf->text()));
}

bool TFRepGuyCredit::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the name box clears it, and the filter with it.
    if (watched == Cx_Taraf && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // clear() emits textChanged, which runs applyNameFilter; returning true then keeps the key
        // from the line edit's own handling.
        Cx_Taraf->clear();
        return true;
    }
    return TReportFormFrame::eventFilter(watched, event);
}

void TFRepGuyCredit::openFirstPicker()
{
    // There is nothing to pick first, so the list is computed with the controls as they stand.
    Compute();
}

void TFRepGuyCredit::preparePrint(report::TemplatePrintJob& job)
{
    const QString kind = listKind();
    // The value carries its own quotes: L is inserted as the three characters 'L'. With no limit
    // comparison the variable is an invalid QVariant, not a pair of quotes.
    job.variables.insert(u"ListKind"_s, kind.isEmpty() ? QVariant() : QVariant(u"'"_s + kind + u"'"_s));
}

void TFRepGuyCredit::DrillDown()
{
    // The whole fiscal year, whatever the statement would propose.
    runPartyRowAction(cxGrid1, spec(), rows().rows(), {u"G_Name"_s, u"Note"_s, u"Guy_Code"_s, u"G_Name"_s},
                      fiscalYearStart(), fiscalYearEnd());
}

void registerGuyCreditForms()
{
    // FDM1 is read when the form is opened, not when it is registered, so registration may come
    // before the connection exists; opening without one gives nullptr.
    RegisterFormClass(u"TFRepGuyCredit"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepGuyCredit(c, UserAccVisibility, owner) : nullptr;
    });
}

} // namespace finreports
