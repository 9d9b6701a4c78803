/*
 * Shows the detailed statement of one trading party for a date range, on top of the shared report
 * frame. The constructor rearranges the frame's widgets and adds the party labels, the sum boxes
 * and the picker. Choosing a party fills the labels and closes the picker, which leads to
 * Calculate; that checks the input and starts the frame's Compute. computeRows makes the server
 * call and leaves its result in m_computed and m_totals, from which afterCompute fills the sum
 * boxes and printJob takes its totals. The party's code lives only in Label2, so that label has to
 * be set before a computation starts.
 */
#include "UBillGuy_Detail.h"

#include "URepSoratHesabGuys.h"

#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "server/engine/ProcedureArgs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kDetailForm = u"FBillGuy_Detail"_s;

// The field names here are used again by name further down: the constructor hides four of these
// columns, and printJob names the five Money ones. debitField, creditField and descriptionField
// also have to name fields of this list. A renamed field must be changed in those places too.
ReportFormSpec detailSpec()
{
    using K = ReportRows::Kind;
    ReportFormSpec s;
    s.formName = kDetailForm;
    s.caption = u"جزئيات صورت حساب اشخاص"_s;
    s.gridSuffix = u"View1"_s;
    s.exportName = u"صورت حساب "_s;
    s.baseReport = u"Rep_BillGuyDetail"_s;
    s.dateOptions = ReportOptions::Financial;
    s.columns = {{u"RefDate"_s, u"تاريخ مرجع"_s},
                 {u"RefNote"_s, u"شرح مرجع"_s},
                 {u"RefNu"_s, u"ش مرجع"_s},
                 {u"Mandeh"_s, u"مانده"_s, K::Money},
                 {u"Tashkis"_s, u"تشخيص"_s},
                 {u"Bestan"_s, u"بستانکار"_s, K::Money},
                 {u"Bedeh"_s, u"بدهکار"_s, K::Money},
                 {u"ArticleDesc"_s, u"شرح"_s},
                 {u"SarResid"_s, u"سررسيد"_s, K::Code},
                 {u"KTakhfif"_s, u"تخفيف"_s, K::Money},
                 {u"KPrice"_s, u"مبلغ"_s, K::Money},
                 {u"Qty"_s, u"تعداد"_s},
                 {u"ArticleName"_s, u"نام کالا/عمليات"_s},
                 {u"NuSanad"_s, u"ش سند"_s, K::Integer},
                 {u"ArticleNu"_s, u"ش عمليات"_s, K::Integer},
                 {u"ArticleDate"_s, u"تاريخ"_s, K::Code},
                 {u"ArticleKind"_s, u"نوع عمليات"_s}};
    s.debitField = u"Bedeh"_s;
    s.creditField = u"Bestan"_s;
    s.descriptionField = u"ArticleDesc"_s;
    return s;
}

QString detailAmount(Currency c)
{
    return ReportRows::wholeAmountText(c.raw());
}

} // namespace

// The start is tested first, so with both boxes invalid only the start is reported. A result with
// failed left at None means that both dates can be read; their order is not compared.
DetailDateCheck checkDetailDates(const QString& from, const QString& to)
{
    if (!IsValidSolarDate(from.trimmed()))
        return {DateBox::Start, u"تاريخ شروع گزارش را صحيح وارد کنيد"_s};
    if (!IsValidSolarDate(to.trimmed()))
        return {DateBox::End, u"تاريخ پايان گزارش را صحيح وارد کنيد"_s};
    return {};
}

TFBillGuy_Detail::TFBillGuy_Detail(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TReportFormFrame(connection, userCode, detailSpec(), owner)
{
    setObjectName(kDetailForm);
    // The frame's body is reached through the grid's parent. Its layout has to be a QVBoxLayout,
    // because root is used below for inserting the top block and the totals.
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());

    // The party, the range boxes (taken off the frame's panel: they are read as they stand) and the
    // opening above the grid.
    auto* top = new QGridLayout;
    Label2 = new QLabel(body);
    Label4 = new QLabel(body);
    Label16 = new QLabel(body);
    Label20 = new QLabel(body);
    Label4->setAutoFillBackground(true);
    addPartyLabelRow(
        top, body, this,
        {{"کد شرکت :", Label2}, {"نام شرکت :", Label4}, {"تلفن :", Label16}, {"آدرس :", Label20}});
    DateGroup = new QGroupBox(u"محدوده تاريخي سند F6"_s, body);
    auto* dates = new QHBoxLayout(DateGroup);
    // Left to right, as dates are read.
    DateGroup->setLayoutDirection(Qt::LeftToRight);
    // Adding the boxes to this layout also makes them children of DateGroup, so they leave the
    // place the frame gave them.
    dates->addWidget(AzEdit);
    dates->addWidget(TaEdit);
    top->addWidget(DateGroup, 1, 0, 1, 4);
    BtnCompute = new QPushButton(u"محاسبه مقادیر  F5"_s, body);
    top->addWidget(BtnCompute, 1, 4);
    QLineEdit* opening[3];
    // addOpeningRow fills the array in the order debtor, creditor, balance, and the three members
    // below rely on that order.
    addOpeningRow(top, 2, body, opening, Label11);
    EdBedehAzGhabl = opening[0];
    EdBestanAzGHabl = opening[1];
    EdMandeAzGhabl = opening[2];
    root->insertLayout(0, top);
    // The range labels and the state panel are the frame's; this form has neither.
    for (QLabel* l : {AzLb, TaLb})
        l->hide();
    // These two captions have no member to reach them by, so they are found by their exact text.
    // If the wording differs by a character, the caption stays visible beside the empty place of
    // its date box.
    for (QWidget* w : body->findChildren<QWidget*>())
        if (auto* label = qobject_cast<QLabel*>(w);
            label && (label->text() == u"از تاريخ :"_s || label->text() == u"تا تاريخ :"_s))
            label->hide();
    CheckBox3->hide();

    EdBedeh = statementAmountBox(body);
    EdBestan = statementAmountBox(body);
    EdMandeh = statementAmountBox(body);
    SelectedBede = statementAmountBox(body);
    SelectedBestan = statementAmountBox(body);
    SelectedMande = statementAmountBox(body);
    addStatementTotalsGrid(body, root, Footer, {EdBedeh, EdBestan, EdMandeh},
                           {SelectedBede, SelectedBestan, SelectedMande});
    // The six boxes placed above take over from the frame's own footer and selection sums, so
    // those are hidden rather than shown twice.
    Footer->hide();
    SelectedSums->hide();
    for (const QString& field : {u"RefDate"_s, u"RefNote"_s, u"RefNu"_s, u"ArticleDesc"_s})
        gridkit::setColumnShown(*cxGrid1, field, false);

    // Removes the F5 shortcuts present so far, because Qt treats two active shortcuts on one key
    // as ambiguous and fires neither normally. This has to run before the form adds its own F5
    // below, or it would delete that one as well.
    for (QShortcut* s : findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F5))
            delete s;
    addFormShortcut(this, Qt::Key_F5, [this] { Calculate(); });
    addFormShortcut(this, Qt::Key_F2, [this] { OpenPicker(); });
    addFormShortcut(this, Qt::Key_F6, [this] {
        if (!PGuys->isVisible())
            AzEdit->setFocus();
    });
    addHeaderSection(u" F2 = انتخاب شخص"_s, [this] { OpenPicker(); });
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Calculate(); });
    // Passing nullptr for receiver and slot drops every earlier connection of Enter in this box,
    // so that Enter starts one computation through Calculate and nothing else.
    disconnect(TaEdit, &QLineEdit::returnPressed, nullptr, nullptr);
    connect(TaEdit, &QLineEdit::returnPressed, this, [this] { Calculate(); });

    PGuys = new TPartyStatementPicker(connection, userCode, this);
    // The button is looked up by the numeric value of the enum, so the ids in the radio group have
    // to agree with PickerPartyKind.
    PGuys->RzRadioGroup1->button(int(PickerPartyKind::Buyer))->setChecked(true);
    connect(PGuys, &TPartyStatementPicker::chosen, this, [this](const ChosenParty& p) { partyChosen(p); });
    connect(PGuys, &TPartyStatementPicker::back, this, [this] { ClosePicker(); });
    PGuys->openGroups();
    connect(this, &TReportFormFrame::selectedTotalsChanged, this, [this] { updateSelected(); });
    // Called once by hand so that the selection boxes hold their amounts before the first
    // selection signal arrives.
    updateSelected();
}

TFBillGuy_Detail::~TFBillGuy_Detail() = default;

void TFBillGuy_Detail::openFirstPicker()
{
    OpenPicker();
}

// The picker is centred from the form's current size on each opening. Without FDM2 an empty
// default kind is handed over.
void TFBillGuy_Detail::OpenPicker()
{
    PGuys->reopen();
    PGuys->move((width() - PGuys->width()) / 2, (height() - PGuys->height()) / 2);
    PGuys->show();
    PGuys->raise();
    setPanelOpen(true);
    PGuys->kindChanged();
    PGuys->prepareForChoice(FDM2 ? FDM2->BuyerKind_DefShow : QString());
}

// Runs on a choice and on leaving without one, and computes in both cases. If no party has been
// chosen yet, Calculate asks for one and opens the picker again.
void TFBillGuy_Detail::ClosePicker()
{
    PGuys->hide();
    setPanelOpen(false);
    cxGrid1->setFocus();
    Calculate();
}

// The labels are filled before ClosePicker at the end, because that call computes at once and
// reads the code from Label2.
void TFBillGuy_Detail::partyChosen(const ChosenParty& p)
{
    Label2->setText(p.code.trimmed());
    Label4->setText(p.name);
    Label16->setText(p.tel);
    if (!p.address.isNull())
        Label20->setText(p.address);
    setExportName(u"صورت حساب "_s + p.name);
    // A party with a note shows it by colour.
    const bool noted = !p.note.trimmed().isEmpty();
    QPalette palette = Label4->palette();
    // The Window colour is painted only because the constructor switched on autoFillBackground for
    // this label. A note of nothing but spaces counts as no note and gives the plain colour.
    palette.setColor(QPalette::Window, noted ? QColor(255, 202, 228) : QColor(255, 255, 242));
    Label4->setPalette(palette);
    Label4->setCursor(noted ? Qt::PointingHandCursor : Qt::ArrowCursor);
    ClosePicker();
}

// Checks the party before the dates, so a missing party is reported first. False means a refusal
// or that Compute itself returned false.
bool TFBillGuy_Detail::Calculate()
{
    if (Label2->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"شخص مورد نظر را انتخاب کنيد"_s);
        OpenPicker();
        return false;
    }
    const DetailDateCheck check = checkDetailDates(AzEdit->text(), TaEdit->text());
    if (check.failed != DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    const bool done = Compute();
    AzEdit->setFocus();
    return done;
}

// Clears the flag and the totals before anything can fail. Leaving early, by an empty party, an
// abandoned call or an exception, thus never keeps the sums of the previous party.
engine::ResultSet TFBillGuy_Detail::computeRows()
{
    m_computed = false;
    m_totals = {};
    if (Label2->text().trimmed().isEmpty())
        return {};
    ServerCall call;
    call.form = kDetailForm;
    call.procedure = u"RepBillGuys3;1"_s;
    // The solar texts are converted to date values here. Calculate has already checked that both
    // can be read.
    call.params = {{u"G_Code"_s, Label2->text().trimmed()},
                   {u"AzDate"_s, SolarStrToDate(AzEdit->text().trimmed()).date()},
                   {u"TaDate"_s, SolarStrToDate(TaEdit->text().trimmed()).date()}};
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    m_totals = statementTotalsOf(outcome);
    // Set only once the totals have been taken from a finished call, since afterCompute trusts
    // m_totals on the strength of this flag.
    m_computed = true;
    return outcome.rows();
}

void TFBillGuy_Detail::afterCompute()
{
    const StatementSumBoxes boxes{EdBedehAzGhabl, EdBestanAzGHabl, EdMandeAzGhabl, Label11,
                                  EdBedeh,        EdBestan,        EdMandeh};
    if (!m_computed) {
        clearStatementSums(boxes);
        return;
    }
    showStatementSums(boxes, m_totals);
}

void TFBillGuy_Detail::updateSelected()
{
    const SelectedTotals t = selectedTotals();
    SelectedBede->setText(detailAmount(t.debit));
    SelectedBestan->setText(detailAmount(t.credit));
    SelectedMande->setText(detailAmount(t.difference));
}

report::TemplatePrintJob TFBillGuy_Detail::printJob() const
{
    report::TemplatePrintJob job;
    job.baseReport = u"Rep_BillGuyDetail"_s;
    // These are the fields that detailSpec marks as Money; a money column added there belongs in
    // this list as well.
    const QStringList money{u"KPrice"_s, u"KTakhfif"_s, u"Bedeh"_s, u"Bestan"_s, u"Mandeh"_s};
    job.dataSets.push_back({u"BillGuyDetail"_s, rows().rows(), money});
    bindOpeningSets(job, m_totals);
    // The code is a typed value: a template never receives it as a piece of statement text.
    job.variables.insert(u"GCode"_s, Label2->text().trimmed());
    job.variables.insert(u"GName"_s, Label4->text());
    bindStatementTotals(job, m_totals);
    const QString from = AzEdit->text().trimmed();
    const QString to = TaEdit->text().trimmed();
    // A valid date goes out twice: as a Gregorian variable and as the solar text of a template
    // object. For example, 1403/01/01 gives AzDate "2024-03-20" and Azdate "1403/01/01". The two
    // keys differ in case. An invalid date adds neither.
    if (IsValidSolarDate(from)) {
        job.variables.insert(u"AzDate"_s, SolarStrToDate(from).date().toString(u"yyyy-MM-dd"_s));
        job.objectTexts.insert(u"Azdate"_s, from);
    }
    if (IsValidSolarDate(to)) {
        job.variables.insert(u"TaDate"_s, SolarStrToDate(to).date().toString(u"yyyy-MM-dd"_s));
        job.objectTexts.insert(u"Tadate"_s, to);
    }
    return job;
}

// Replaces the whole job, so nothing that was put into it before this call survives.
void TFBillGuy_Detail::preparePrint(report::TemplatePrintJob& job)
{
    job = printJob();
}

void TFBillGuy_Detail::Print()
{
    TEST_MOD = false;
    TReportFormFrame::Print();
}

// Goes back one step at a time: an open picker is closed first, which also computes, and only the
// next call leaves the form.
void TFBillGuy_Detail::Back()
{
    if (PGuys->isVisible()) {
        ClosePicker();
        return;
    }
    BtnBack->click();
}

// A double click on one of the four party labels opens the picker. Returning true ends the event
// there; other events go on to the frame.
bool TFBillGuy_Detail::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == Label2 || watched == Label4 || watched == Label16 || watched == Label20)) {
        OpenPicker();
        return true;
    }
    return TReportFormFrame::eventFilter(watched, event);
}

void registerPartyDetailStatementForms()
{
    // The connection and the user code are read when the form is opened, not when it is
    // registered. Without FDM1 or its connection the result is null and no form is created.
    RegisterFormClass(u"TFBillGuy_Detail"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFBillGuy_Detail(c, UserAccVisibility, owner) : nullptr;
    });
}

} // namespace finreports
