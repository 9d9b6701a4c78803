#include "URepSoratHesabCashier.h"

#include "base/ErrorLog.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "server/engine/ProcedureArgs.h"
#include "server/finreports/LedgerBooks.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using finreports::DateBox;
using finreports::ReportRows;

namespace pos
{

namespace
{

const QString kCashierStatementForm = u"FRepSoratHesabCashier"_s;

finreports::ReportFormSpec cashierStatementSpec()
{
    using K = ReportRows::Kind;
    finreports::ReportFormSpec s;
    s.formName = kCashierStatementForm;
    s.caption = u"صورتحساب صندوقدار"_s;
    s.exportName = u"صورت حساب "_s;
    s.baseReport = u"RepBillCashier"_s;
    // The ledgers' order: each caption on its own filter (1 finalised vouchers, 2 balanced ones).
    s.stateOrder = finreports::VoucherStateOrder::Ledger;
    s.filterRow = true;
    s.columns = {{u"M_Num"_s, u"شماره سند"_s, K::Integer},
                 {u"ShDate"_s, u"تاريخ سند"_s, K::Code},
                 {u"NOTE"_s, u"شرح سند"_s},
                 {u"S_Bedeh"_s, u"بدهکار"_s, K::Money},
                 {u"S_Bestan"_s, u"بستانکار"_s, K::Money},
                 {u"Tash"_s, u"تشخيص"_s},
                 {u"Mandeh"_s, u"مانده حساب"_s, K::Money}};
    s.summedMoney = {u"S_Bedeh"_s, u"S_Bestan"_s};
    return s;
}

finreports::StatementPickerSpec cashierPickerSpec()
{
    finreports::StatementPickerSpec s;
    s.objectName = u"PCashier"_s;
    s.nameCaption = u" نام صندوقدار :"_s;
    s.codeCaption = u"کد صندوقدار :"_s;
    s.columns = {{u"Chr_AccCode"_s, u"کد حسابداري"_s, ReportRows::Kind::Code},
                 {u"Chr_Famil"_s, u"نام خانوادگي"_s},
                 {u"Chr_Name"_s, u"نام صندوقدار"_s},
                 {u"Chr_Code"_s, u"کد صندوقدار"_s, ReportRows::Kind::Code}};
    s.query = uR"sql(
        SELECT Chr_AccCode, Chr_Famil, Chr_Name, Chr_Code FROM Cashier
        WHERE Chr_Kind = 'P' AND Chr_IsActive = 1 ORDER BY Chr_Famil, Chr_Name)sql"_s;
    s.nameField = u"Chr_Name"_s;
    s.codeField = u"Chr_Code"_s;
    s.chosenCodeField = u"Chr_AccCode"_s;
    s.trimChosenName = true;
    s.emptyMessage = u"هنوز هيچ صندوقداري براي مشاهده صورتحسابش ساخته نشده است"_s;
    return s;
}

finreports::AccountStatementLayout cashierLayout()
{
    // Every voucher counts, the closing voucher too.
    return {.codeCaption = u"کد حساب :"_s,
            .nameCaption = u"صندوقدارشرکت :"_s,
            .leftToRightAmounts = true,
            .withClosingVoucher = true};
}

} // namespace

CashierStatementDateCheck checkCashierStatementDates(const QString& from, const QString& to)
{
    return finreports::checkStatementDates(
        from, to, u"تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"_s);
}

TCashierStatementPicker::TCashierStatementPicker(TMSConnection* connection, QWidget* parent)
    : TStatementPicker(connection, cashierPickerSpec(), parent)
{
    EdName = nameBox;
    EdCode = codeBox;
}

// ---- The statement --------------------------------------------------------------------------------------

TFRepSoratHesabCashier::TFRepSoratHesabCashier(TMSConnection* connection, const QString& userCode,
                                               QWidget* owner)
    : TAccountStatementFrame(connection, userCode, cashierStatementSpec(), cashierLayout(), owner)
{
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());
    LbAccCode = codeLabel;
    LbName = nameLabel;
    LbAccCode->setLayoutDirection(Qt::LeftToRight);
    EdBedehAzGhabl = openingBoxes[0];
    EdBestanAzGhabl = openingBoxes[1];
    EdMandehAzGhabl = openingBoxes[2];
    LbTashAzGhabl = openingSide;
    headerGrid->setColumnStretch(3, 1);

    EdBedeh = periodBoxes[0];
    EdBestan = periodBoxes[1];
    EdMandeh = periodBoxes[2];
    SelectedBedeh = selectedBoxes[0];
    SelectedBestan = selectedBoxes[1];
    SelectedMandeh = selectedBoxes[2];
    auto* totals = new QGridLayout;
    LbSelected = new QLabel(u"جمع رديف هاي انتخابي "_s, body);
    totals->addWidget(new QLabel(u"بدهکار :"_s, body), 0, 0);
    totals->addWidget(EdBedeh, 0, 1);
    totals->addWidget(new QLabel(u"بستانکار :"_s, body), 0, 2);
    totals->addWidget(EdBestan, 0, 3);
    totals->addWidget(new QLabel(u"مانده :"_s, body), 0, 4);
    totals->addWidget(EdMandeh, 0, 5);
    totals->addWidget(LbSelected, 1, 0);
    totals->addWidget(SelectedBedeh, 1, 1);
    totals->addWidget(SelectedBestan, 1, 3);
    totals->addWidget(SelectedMandeh, 1, 5);
    root->insertLayout(root->indexOf(Footer) + 1, totals);
    CheckBox3->hide();

    EdSearchText = searchTextBox;
    EdSearchPrice = searchAmountBox;
    connect(BtnOk, &QPushButton::clicked, this, [this] { Accept(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Recompute(); });
    PCashier = new TCashierStatementPicker(connection, this);
    setPicker(PCashier);
}

TFRepSoratHesabCashier::~TFRepSoratHesabCashier() = default;

bool TFRepSoratHesabCashier::Accept()
{
    const CashierStatementDateCheck check = checkCashierStatementDates(AzEdit->text(), TaEdit->text());
    if (check.failed != DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    takeRange();
    Recompute();
    return m_computed;
}

void TFRepSoratHesabCashier::Recompute()
{
    if (!requireAccountAndStart(u"صندوقدار مورد نظر را انتخاب کنيد"_s))
        return;
    Compute();
    cxGrid1->setFocus();
}

Currency TFRepSoratHesabCashier::searchPrice() const
{
    return Currency::parse(EdSearchPrice->text().trimmed().remove(u',')).value_or(Currency());
}

engine::ResultSet TFRepSoratHesabCashier::computeRows()
{
    m_computed = false;
    m_openingDebit = m_openingCredit = m_periodDebit = m_periodCredit = Currency();
    if (LbAccCode->text().trimmed().isEmpty())
        return {};
    // The brought-forward sums, the lines with their running balance and the period's totals come from
    // one call: an error shows and leaves none of them.
    ServerCall call;
    call.form = kCashierStatementForm;
    call.procedure = u"usp_RepTafzil"_s;
    call.params = {{u"Acc_Code"_s, LbAccCode->text().trimmed()},
                   {u"AzDate"_s, fromDate()},
                   {u"TaDate"_s, toDate()},
                   {u"S_Kind"_s, int(voucherState())},
                   {u"Search_Text"_s, EdSearchText->text().trimmed()},
                   {u"Search_Price"_s, QVariant::fromValue(searchPrice())},
                   {u"S_Type"_s, 1},
                   {u"WithCloseVoucher"_s, 1}};
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    if (outcome.returnValue() == server::finreports::LedgerBookCodeRefused) {
        ShowInfoMessage(u"لطفا\" کد ديگري انتخاب کنيد"_s);
        return {};
    }
    m_openingDebit = outputMoney(outcome, "M_Bedeh");
    m_openingCredit = outputMoney(outcome, "M_Bestan");
    m_periodDebit = outputMoney(outcome, "D_Bedeh");
    m_periodCredit = outputMoney(outcome, "D_Bestan");
    m_computed = true;
    return outcome.rows();
}

void TFRepSoratHesabCashier::afterCompute()
{
    if (!m_computed) {
        clearTotals();
        return;
    }
    EdBedehAzGhabl->setText(amountText(m_openingDebit));
    EdBestanAzGhabl->setText(amountText(m_openingCredit));
    if (m_openingCredit < m_openingDebit) {
        Mandeh = m_openingDebit - m_openingCredit;
        M_Type = 0;
        LbTashAzGhabl->setText(u"بد"_s);
    } else if (m_openingDebit < m_openingCredit) {
        Mandeh = m_openingCredit - m_openingDebit;
        M_Type = 1;
        LbTashAzGhabl->setText(u"بس"_s);
    } else {
        Mandeh = Currency();
        M_Type = 2;
        LbTashAzGhabl->setText(u"ندارد"_s);
    }
    EdMandehAzGhabl->setText(amountText(Mandeh));
    EdBedeh->setText(amountText(m_periodDebit));
    EdBestan->setText(amountText(m_periodCredit));
    EdMandeh->setText(
        amountText((m_openingCredit + m_periodCredit - (m_openingDebit + m_periodDebit)).abs()));
    LbSelected->setText(m_periodCredit > m_periodDebit   ? u"بستانکار"_s
                        : m_periodDebit > m_periodCredit ? u"بدهکار"_s
                                                         : u"صفر"_s);
}

void TFRepSoratHesabCashier::DrillDown()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    const int number = rows().value(rowOf(current), u"M_Num"_s).toInt();
    // Without voucher rights nothing opens, and nothing is said.
    if (number == 0 || CurrentAccess.FSanad == TAccessForms::NoAccess)
        return;
    CallFormOperation(u"ShowVoucherInEditor"_s, {number});
}

report::TemplatePrintJob TFRepSoratHesabCashier::printJob() const
{
    report::TemplatePrintJob job;
    job.baseReport = u"RepBillCashier"_s;
    job.dataSets.push_back({u"Tafzil"_s, rows().rows(), {u"S_Bedeh"_s, u"S_Bestan"_s, u"Mandeh"_s}});
    job.variables.insert(u"TafzilCode"_s, LbAccCode->text().trimmed());
    job.variables.insert(u"AzDate"_s, finreports::statementPrintDate(AzLb->text()));
    job.variables.insert(u"taDate"_s, finreports::statementPrintDate(TaLb->text()));
    job.variables.insert(u"S_Kind"_s, int(voucherState()));
    job.variables.insert(u"Search_Price"_s, QVariant::fromValue(searchPrice()));
    const QString text = EdSearchText->text().trimmed();
    job.variables.insert(u"Search_Text"_s, text.isEmpty() ? QVariant() : QVariant(text));
    job.variables.insert(u"S_Type"_s, 1);
    job.variables.insert(u"BED_GHABL"_s, QVariant::fromValue(m_openingDebit));
    job.variables.insert(u"BES_GHABL"_s, QVariant::fromValue(m_openingCredit));
    job.objectTexts.insert(u"AzDate"_s, AzLb->text().trimmed());
    job.objectTexts.insert(u"TaDate"_s, TaLb->text().trimmed());
    job.objectTexts.insert(u"TName"_s, LbName->text());
    job.objectTexts.insert(u"TCode"_s, LbAccCode->text().trimmed());
    return job;
}

void TFRepSoratHesabCashier::Print()
{
    if (rows().rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::PrintWithTemplate(printJob());
}

} // namespace pos
