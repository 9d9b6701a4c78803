/*
 * Shows one employee's account statement in the shared account statement frame, and prints it. A
 * picker or the two setters fill the code and name labels, and the code label is what building and
 * printing take the employee from. A build makes one server call in computeRows, which leaves its
 * totals and a success flag for afterCompute to put in the boxes. Printing makes a call of its own
 * and leaves that state alone. Search arguments, drill-down and totals reuse the party statement's
 * helpers, narrowed here to what an employee's statement has.
 */
#include "URepSoratHesabPersonnel.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "server/engine/ProcedureArgs.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// One name for the object, the report spec, the server calls and the error log, so they stay in
// step when it changes.
const QString kPersonnelForm = u"FRepSoratHesabPersonnel"_s;

ReportFormSpec personnelSpec()
{
    using K = ReportRows::Kind;
    ReportFormSpec s;
    s.formName = kPersonnelForm;
    s.caption = u"صورتحساب پرسنل"_s;
    s.exportName = u"صورت حساب "_s;
    s.baseReport = u"Bill_Personnel"_s;
    s.stateOrder = VoucherStateOrder::Statement;
    s.dateOptions = ReportOptions::Financial;
    // The field names are a contract: the sums, the debit and credit fields, the columns hidden in
    // the constructor, the print's money list and the drill-down refer to columns by these exact
    // strings.
    s.columns = {{u"RefNote"_s, u"شرح فاکتور مرجع"_s},
                 {u"RefShDate"_s, u"تاريخ فاکتور مرجع"_s},
                 {u"RefNu"_s, u"شماره فاکتور مرجع"_s},
                 {u"Mandeh"_s, u"مانده حساب"_s, K::Money},
                 {u"Tashkis"_s, u"تشخيص"_s},
                 {u"Bestan"_s, u"بستانکار"_s, K::Money},
                 {u"Bedeh"_s, u"بدهکار"_s, K::Money},
                 {u"Note"_s, u"شرح سند"_s},
                 {u"S_Date"_s, u"تاريخ سند"_s, K::Code},
                 {u"M_Num"_s, u"شماره سند"_s, K::Integer},
                 {u"NuBFO"_s, u"ب فروش"_s, K::Integer},
                 {u"NuBKH"_s, u"ب خريد"_s, K::Integer},
                 {u"NuFO"_s, u"فروش"_s, K::Integer},
                 {u"NuKH"_s, u"خريد"_s, K::Integer},
                 {u"NuMoney"_s, u"وجه"_s, K::Integer}};
    // The balance Mandeh is a money column too but is left out, because adding up balances from
    // row to row gives no meaningful figure.
    s.summedMoney = {u"Bedeh"_s, u"Bestan"_s};
    s.debitField = u"Bedeh"_s;
    s.creditField = u"Bestan"_s;
    s.descriptionField = u"Note"_s;
    return s;
}

} // namespace

PersonnelDateCheck checkPersonnelDates(const QString& from, const QString& to)
{
    return checkStatementDates(from, to, u"تاريخ شروع نبايد بعد از تاريخ پايان باشد"_s);
}

// The search text and amount pass through billGuyArguments so both statements treat blank and zero
// input alike. The other fields of the temporary options keep their defaults, and the arguments
// made from them are dropped: just SearchText and SearchPrice are copied over.
engine::Params billPersonnelArguments(const PersonnelStatementOptions& o)
{
    PartyStatementOptions search;
    search.searchText = o.searchText;
    search.amountText = o.amountText;
    const engine::Params shared = billGuyArguments(search);
    return {{u"PCode"_s, o.employee},
            {u"AzDate"_s, o.from},
            {u"TaDate"_s, o.to},
            {u"SKind"_s, o.voucherKind},
            {u"SearchText"_s, shared.value(u"SearchText"_s)},
            {u"SearchPrice"_s, shared.value(u"SearchPrice"_s)}};
}

// Starts from the party statement's reading of the cell, then sets the service, counter-sale and
// cheque numbers to "0", which means no document. statementDrillTarget can then land only on a
// sale, a purchase, a return of either, a money document or the voucher, the kinds this grid has
// number columns for.
StatementDocuments personnelDocumentsOfCell(const ReportRows& rows, int row, const QString& field)
{
    StatementDocuments d = documentsOfCell(rows, row, field);
    const QString none = u"0"_s;
    d.servicePurchase = d.serviceSale = d.counterSale = d.cheque = none;
    return d;
}

// ---- The employee picker ------------------------------------------------------------------------------

namespace
{

StatementPickerSpec personnelPickerSpec()
{
    StatementPickerSpec s;
    s.objectName = u"PPersonnel"_s;
    s.title = u"انتخاب پرسنل"_s;
    s.nameCaption = u"نام پرسنل :"_s;
    s.codeCaption = u"کد پرسنل :"_s;
    s.columns = {{u"P_NCode"_s, u"کد ملي"_s, ReportRows::Kind::Code},
                 {u"P_FName"_s, u"نام پدر"_s},
                 {u"P_Name"_s, u"نام پرسنل"_s},
                 {u"P_Code"_s, u"کد پرسنل"_s, ReportRows::Kind::Code}};
    s.query = uR"sql(SELECT P_Code, P_Name, P_FName, P_NCode FROM Personnel ORDER BY P_Name)sql"_s;
    s.nameField = u"P_Name"_s;
    // The code shown in the picker and the code handed on when a row is chosen are the same
    // column, P_Code, which is also what the PCode argument and the print's Personnel query
    // expect.
    s.codeField = s.chosenCodeField = u"P_Code"_s;
    s.wordFilter = true;
    s.emptyMessage = u"هنوز هيچ پرسنلي براي مشاهده صورتحسابش ساخته نشده است"_s;
    return s;
}

AccountStatementLayout personnelLayout()
{
    // Never the closing voucher.
    return {.codeCaption = u"کد پرسنل :"_s, .nameCaption = u"نام پرسنل :"_s, .withClosingVoucher = false};
}

} // namespace

TPersonnelPicker::TPersonnelPicker(TMSConnection* connection, QWidget* parent)
    : TStatementPicker(connection, personnelPickerSpec(), parent)
{
    cxTextEdit1 = nameBox;
    cxTextEdit2 = codeBox;
}

// ---- The statement --------------------------------------------------------------------------------------

TFRepSoratHesabPersonnel::TFRepSoratHesabPersonnel(TMSConnection* connection, const QString& userCode,
                                                   QWidget* owner)
    : TAccountStatementFrame(connection, userCode, personnelSpec(), personnelLayout(), owner)
{
    setObjectName(kPersonnelForm);
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());
    // The members from here on are second names for widgets the base class has already built. They
    // must be set before anything reads options() or the totals, since those go through these
    // pointers.
    Label2 = codeLabel;
    Label4 = nameLabel;
    Label2->setObjectName(u"Label2"_s);
    Label4->setObjectName(u"Label4"_s);
    // The box arrays run debit, credit, balance; the period and selected boxes below follow the
    // same order.
    EdBedehAzGhabl = openingBoxes[0];
    EdBestanAzGHabl = openingBoxes[1];
    EdMandeAzGhabl = openingBoxes[2];
    Label11 = openingSide;

    EdBedeh = periodBoxes[0];
    EdBestan = periodBoxes[1];
    EdMandeh = periodBoxes[2];
    SelectedBede = selectedBoxes[0];
    SelectedBestan = selectedBoxes[1];
    SelectedMande = selectedBoxes[2];
    addStatementTotalsGrid(body, root, Footer, {EdBedeh, EdBestan, EdMandeh},
                           {SelectedBede, SelectedBestan, SelectedMande});

    Edit3 = searchTextBox;
    SEdit1 = searchAmountBox;
    // The reference invoice columns are hidden rather than taken out of the spec, so a column's
    // index still matches its place in rows().columns(), which ViewCell depends on.
    for (const QString& field : {u"RefNote"_s, u"RefShDate"_s, u"RefNu"_s})
        gridkit::setColumnShown(*cxGrid1, field, false);

    connect(BtnOk, &QPushButton::clicked, this, [this] { Accept(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Recompute(); });
    PPersonnel = new TPersonnelPicker(connection, this);
    setPicker(PPersonnel);
}

TFRepSoratHesabPersonnel::~TFRepSoratHesabPersonnel() = default;

QString TFRepSoratHesabPersonnel::personnelCode() const
{
    return Label2->text();
}

// Changes the label alone. Rows and totals on screen still belong to the previous employee until
// the next build.
void TFRepSoratHesabPersonnel::setPersonnelCode(const QString& code)
{
    Label2->setText(code.trimmed());
}

QString TFRepSoratHesabPersonnel::personnelName() const
{
    return Label4->text();
}

void TFRepSoratHesabPersonnel::setPersonnelName(const QString& name)
{
    Label4->setText(name);
    // The prefix ends in a space, so the name is appended directly; the export name follows the
    // employee from here on.
    setExportName(u"صورت حساب "_s + name);
}

PersonnelStatementOptions TFRepSoratHesabPersonnel::options() const
{
    PersonnelStatementOptions o;
    o.employee = Label2->text().trimmed();
    o.from = fromDate();
    o.to = toDate();
    // The index goes unchanged to the procedure as SKind and to the template as Type, so the order
    // of the choices in RadioGroup1 is part of both contracts.
    o.voucherKind = RadioGroup1->currentIndex();
    o.searchText = Edit3->text();
    o.amountText = SEdit1->text();
    return o;
}

bool TFRepSoratHesabPersonnel::CHeck_Con()
{
    return requireAccountAndStart(u"پرسنل مورد نظر را انتخاب کنيد"_s);
}

// The boxes are checked before takeRange, so a refused date or amount leaves the range and the
// rows as they were. The result is kept in a variable because the grid takes the focus whether or
// not the build succeeded.
bool TFRepSoratHesabPersonnel::Accept()
{
    if (!statementOptionsAccepted(checkPersonnelDates(AzEdit->text(), TaEdit->text()), AzEdit, TaEdit,
                                  SEdit1))
        return false;
    takeRange();
    const bool done = Compute();
    cxGrid1->setFocus();
    return done;
}

// Unlike Accept, this neither checks the panel nor takes the typed range; the search text, amount
// and voucher state are still read from their boxes by options().
void TFRepSoratHesabPersonnel::Recompute()
{
    if (!CHeck_Con())
        return;
    Compute();
    cxGrid1->setFocus();
}

engine::ResultSet TFRepSoratHesabPersonnel::computeRows()
{
    // Reset before anything can return or throw, so a failed build cannot leave the previous
    // employee's totals marked as valid.
    m_computed = false;
    m_totals = {};
    if (Label2->text().trimmed().isEmpty())
        return {};
    // Rows, opening and totals come from one call: an error shows and leaves none of them.
    ServerCall call;
    call.form = kPersonnelForm;
    call.procedure = u"usp_BillPersonnel;1"_s;
    call.params = billPersonnelArguments(options());
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    // An abandoned call ends like an empty code: no rows, and m_computed stays false so that
    // afterCompute clears the boxes.
    if (outcome.abandoned)
        return {};
    m_totals = statementTotalsOf(outcome);
    m_computed = true;
    return outcome.rows();
}

void TFRepSoratHesabPersonnel::afterCompute()
{
    // The flag decides, not the row count. An employee with no lines in the range gives 0 rows but
    // m_computed true, so the opening balance is still shown.
    if (!m_computed) {
        clearTotals();
        return;
    }
    showStatementSums({EdBedehAzGhabl, EdBestanAzGHabl, EdMandeAzGhabl, Label11, EdBedeh, EdBestan, EdMandeh},
                      m_totals);
}

void TFRepSoratHesabPersonnel::ViewCell()
{
    if (rows().rowCount() == 0)
        return;
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    // The grid's row and column numbers are used directly as indexes into rows(), so the grid must
    // keep the order of the result and of the spec. The field name then tells which document was
    // pointed at.
    const QString field = rows().columns().value(current.column()).field;
    openStatementTarget(*this, statementDrillTarget(personnelDocumentsOfCell(rows(), current.row(), field)));
}

report::TemplatePrintJob TFRepSoratHesabPersonnel::printJob()
{
    // The statement the labels name, computed for the print: it prints without rows on screen too.
    const PersonnelStatementOptions o = options();
    // Kept in a variable because the search price is read back from it below, so the printed
    // amount is the one the procedure received.
    const engine::Params args = billPersonnelArguments(o);
    report::TemplatePrintJob job;
    job.baseReport = u"Bill_Personnel"_s;
    // Unlike the on-screen sums, this list includes the balance: it names the data set's money
    // fields.
    const QStringList money{u"Bedeh"_s, u"Bestan"_s, u"Mandeh"_s};
    ServerCall call;
    call.form = kPersonnelForm;
    call.procedure = u"usp_BillPersonnel;1"_s;
    call.params = args;
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    const StatementTotals totals = statementTotalsOf(outcome);
    job.dataSets.push_back({u"Karkard"_s, outcome.rows(), money});
    bindOpeningSets(job, totals);
    job.dataSets.push_back({u"Personnel"_s,
                            m_connection->engineConnection().query(uR"sql(
                                SELECT P_Code, P_Name, P_FName, P_NCode FROM Personnel WHERE P_Code = :PCode)sql"_s,
                                                                   {{u"PCode"_s, o.employee}}),
                            {}});
    job.variables.insert(u"PCode"_s, o.employee);
    job.variables.insert(u"Type"_s, QString::number(o.voucherKind));
    job.variables.insert(u"Search_Text"_s, o.searchText);
    // When no amount was searched the argument is null; a default Currency stands in, so the
    // template gets a Currency value either way.
    const QVariant price = args.value(u"SearchPrice"_s);
    job.variables.insert(u"Search_Price"_s,
                         QVariant::fromValue(price.isNull() ? Currency() : price.value<Currency>()));
    job.variables.insert(u"AzDate"_s, statementPrintDate(AzLb->text()));
    job.variables.insert(u"taDate"_s, statementPrintDate(TaLb->text()));
    bindStatementTotals(job, totals);
    // The label's own text is passed on just when it is a valid solar date; a blank or malformed
    // label adds no object text.
    if (IsValidSolarDate(AzLb->text().trimmed()))
        job.objectTexts.insert(u"AzDate"_s, AzLb->text().trimmed());
    if (IsValidSolarDate(TaLb->text().trimmed()))
        job.objectTexts.insert(u"TaDate"_s, TaLb->text().trimmed());
    job.objectTexts.insert(u"Name"_s, Label4->text());
    return job;
}

void TFRepSoratHesabPersonnel::Print()
{
    // Both the server call in printJob and the printing can throw. The error is logged and shown
    // here, since an exception must not escape into Qt's event loop.
    try {
        const report::TemplatePrintJob job = printJob();
        report::PrintWithTemplate(job);
    } catch (const std::exception& e) {
        LogFormError(kPersonnelForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
}

bool TFRepSoratHesabPersonnel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The code label opens the picker as the name label does.
        if (watched == Label2) {
            SelectPersonnel();
            // Returning true consumes the double-click, so the base class does not handle it as
            // well.
            return true;
        }
    }
    return TAccountStatementFrame::eventFilter(watched, event);
}

void registerPersonnelStatementForms()
{
    RegisterFormClass(u"TFRepSoratHesabPersonnel"_s, [](QWidget* owner) -> QWidget* {
        // The connection is looked up when the form is opened, not when it is registered, so
        // registration may run before the data module exists. Without a connection the factory
        // returns null instead of a form.
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepSoratHesabPersonnel(c, UserAccVisibility, owner) : nullptr;
    });
}

} // namespace finreports
