#include "UNotPayGhests.h"

#include "MoneyListRules.h"
#include "PartyStatementTools.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/SmsServices.h"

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

namespace finreports
{

namespace
{

const QString kSelectField = u"Sel"_s;

QVector<ReportRows::Column> instalmentColumns()
{
    return {{kSelectField, u"انتخاب"_s, ReportRows::Kind::Check},
            {u"Tel"_s, u"تلفن"_s, ReportRows::Kind::Code},
            {u"Gh_GhestMande"_s, u"مانده قسط"_s, ReportRows::Kind::Money},
            {u"Gh_GhestPrice"_s, u"مبلغ قسط"_s, ReportRows::Kind::Money},
            {u"Gh_GhestDesc"_s, u"شرح"_s, ReportRows::Kind::Text},
            {u"Gh_GhestFDate"_s, u"تاريخ"_s, ReportRows::Kind::Code},
            {u"Gh_GhestNu"_s, u"ش.قسط"_s, ReportRows::Kind::Integer},
            {u"HGh_Nu"_s, u"ش.اقساط"_s, ReportRows::Kind::Integer},
            {u"G_Name"_s, u"نام شخص"_s, ReportRows::Kind::Text},
            {u"Addr"_s, u"آدرس"_s, ReportRows::Kind::Text}};
}

QVector<ReportRows::Column> loanColumns()
{
    return {{u"L_GhestPrice"_s, u"مبلغ قسط"_s, ReportRows::Kind::Money},
            {u"L_GhestDesc"_s, u"شرح"_s, ReportRows::Kind::Text},
            {u"L_GhestFDate"_s, u"تاريخ قسط"_s, ReportRows::Kind::Code},
            {u"L_GhestNu"_s, u"شماره قسط"_s, ReportRows::Kind::Integer},
            {u"Acc_Name"_s, u"نام حساب"_s, ReportRows::Kind::Text},
            {u"L_Nu"_s, u"شماره وام"_s, ReportRows::Kind::Integer}};
}

// The SMS service's rule.
bool usableMobile(const QString& mobile)
{
    return CallFormOperation(kCheckMobileNumberOperation, {mobile}).toBool();
}

} // namespace

TFNotPayGhests::TFNotPayGhests(TMSConnection* connection, bool loans, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_loans(loans)
{
    setObjectName(loans ? u"FNotPayLoan"_s : u"FNotPayGhests"_s);
    setWindowTitle(loans ? u"ليست قسط هاي قابل پرداخت در تاريخ معين"_s
                         : u"ليست قسط هاي قابل دريافت در تاريخ معين"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    E_Azdate = new QLineEdit(this);
    E_TaDate = new QLineEdit(this);
    for (QLineEdit* box : {E_Azdate, E_TaDate})
        box->setInputMask(u"9999/99/00; "_s);
    E_Azdate->setText(DateToSolarStr(FDM0 && FDM0->BeginYearDate.isValid() ? FDM0->BeginYearDate.date()
                                                                           : QDate::currentDate()));
    E_TaDate->setText(DateToSolarStr(QDateTime::currentDateTime().addSecs(120 * 3600).date()));
    top->addWidget(new QLabel(u"از تاريخ :"_s, this));
    top->addWidget(E_Azdate);
    top->addWidget(new QLabel(u"تا تاريخ :"_s, this));
    top->addWidget(E_TaDate);
    BtnCompute = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    top->addWidget(BtnCompute);
    if (!loans) {
        E_Name = new QLineEdit(this);
        top->addWidget(new QLabel(u"نام شخص :"_s, this));
        top->addWidget(E_Name, 1);
    }
    root->addLayout(top);
    m_rows = new ReportRows(loans ? loanColumns() : instalmentColumns(), this);
    m_rows->setChecksEditable(!loans);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(m_rows);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridkit::setColumnKeys(*cxGrid1, m_rows->fields());
    if (!loans)
        gridkit::setColumnShown(*cxGrid1, u"Addr"_s, false);
    root->addWidget(cxGrid1, 1);
    auto* buttons = new QHBoxLayout;
    BtnPrint = new QToolButton(this);
    BtnPrint->setText(u"چاپ گزارش   Ctrl+P"_s);
    buttons->addWidget(BtnPrint);
    if (!loans) {
        BtnSms = new QPushButton(u"ارسال پيامک"_s, this);
        buttons->addWidget(BtnSms);
        connect(BtnSms, &QPushButton::clicked, this, [this] { SendSms(); });
    }
    buttons->addStretch();
    root->addLayout(buttons);

    gridkit::GridMenuSpec menu;
    menu.formName = objectName();
    menu.proposedName = [loans] {
        return SafeFileNameText(loans ? u"ليست قسط هاي قابل پرداخت "_s : u"ليست قسط هاي قابل دريافت "_s);
    };
    gridkit::installGridMenu(*cxGrid1, menu);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { Export(int(f)); });
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(E_Azdate, &QLineEdit::returnPressed, this, [this] { E_TaDate->setFocus(); });
    connect(E_TaDate, &QLineEdit::returnPressed, this, [this] { BtnCompute->setFocus(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    if (!loans) {
        connect(E_Name, &QLineEdit::textChanged, this, [this](const QString& t) { FilterByName(t); });
        connect(E_Name, &QLineEdit::returnPressed, this, [this] { E_Azdate->setFocus(); });
        addFormShortcut(this, Qt::Key_F6, [this] { E_Name->setFocus(); });
        addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    }
    addFormShortcut(this, Qt::Key_Escape, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    gridkit::applyCurrentGridStyle(*this);
}

QString TFNotPayGhests::fromDate() const
{
    return E_Azdate->text();
}

void TFNotPayGhests::setFromDate(const QString& solar)
{
    E_Azdate->setText(solar);
}

QString TFNotPayGhests::toDate() const
{
    return E_TaDate->text();
}

void TFNotPayGhests::setToDate(const QString& solar)
{
    E_TaDate->setText(solar);
}

void TFNotPayGhests::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Compute();
}

bool TFNotPayGhests::Compute()
{
    if (SolarTextOrEmpty(E_Azdate->text()).isEmpty()) {
        ShowInfoMessage(u"تاريخ شروع را درست وارد نمائيد"_s);
        E_Azdate->setFocus();
        return false;
    }
    if (SolarTextOrEmpty(E_TaDate->text()).isEmpty()) {
        ShowInfoMessage(u"تاريخ پايان را دزست وارد نمائيد."_s);
        E_TaDate->setFocus();
        return false;
    }
    m_loaded =
        m_connection->engineConnection().selectFunction(m_loans ? u"Rep_NotPayLoan"_s : u"Rep_NotPayGhests"_s,
                                                        {{u"AzDate"_s, SolarTextOrEmpty(E_Azdate->text())},
                                                         {u"TaDate"_s, SolarTextOrEmpty(E_TaDate->text())}});
    if (!m_loans) {
        m_loaded.columns << kSelectField;
        for (engine::Row& r : m_loaded.rows)
            r << 0;
    }
    FilterByName(E_Name ? E_Name->text() : QString());
    cxGrid1->setFocus();
    if (E_Name)
        E_Name->setFocus();
    return true;
}

void TFNotPayGhests::FilterByName(const QString& text)
{
    engine::ResultSet shown;
    shown.columns = m_loaded.columns;
    const int name = m_loaded.columnIndex(u"G_Name"_s);
    for (const engine::Row& r : m_loaded.rows)
        if (m_loans || GhestNameMatches(r.value(name).toString(), text))
            shown.rows << r;
    m_rows->setRows(std::move(shown));
}

void TFNotPayGhests::Print()
{
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::PrintWithTemplate(printJob());
}

report::TemplatePrintJob TFNotPayGhests::printJob() const
{
    // The rows as filtered go to the template, and the typed name as a value: no condition is handed on.
    report::TemplatePrintJob job;
    job.baseReport = u"RepNPayGhest"_s;
    // One template serves both lists: the loan rows go under the instalment list's column names.
    engine::ResultSet rows = m_rows->rows();
    static const std::pair<QString, QString> kLoanNames[] = {{u"L_Nu"_s, u"HGh_Nu"_s},
                                                             {u"L_GhestNu"_s, u"Gh_GhestNu"_s},
                                                             {u"L_GhestFDate"_s, u"Gh_GhestFDate"_s},
                                                             {u"L_GhestDesc"_s, u"Gh_GhestDesc"_s},
                                                             {u"L_GhestPrice"_s, u"Gh_GhestPrice"_s},
                                                             {u"Acc_Name"_s, u"G_Name"_s}};
    if (m_loans)
        for (QString& c : rows.columns) // the engines differ in the case of the names they answer
            for (const auto& [loan, instalment] : kLoanNames)
                if (c.compare(loan, Qt::CaseInsensitive) == 0)
                    c = instalment;
    job.dataSets.push_back(
        {u"Aghsat"_s, std::move(rows),
         m_loans ? QStringList{u"Gh_GhestPrice"_s, u"L_Value"_s, u"L_Interest"_s, u"L_SumDaryaftee"_s}
                 : QStringList{u"Gh_GhestPrice"_s, u"Gh_GhestMande"_s}});
    if (!SolarTextOrEmpty(E_Azdate->text()).isEmpty())
        job.objectTexts.insert(u"MAzDate"_s, SolarTextOrEmpty(E_Azdate->text()));
    if (!SolarTextOrEmpty(E_TaDate->text()).isEmpty())
        job.objectTexts.insert(u"MTaDate"_s, SolarTextOrEmpty(E_TaDate->text()));
    job.variables.insert(u"Filterstr"_s, E_Name ? E_Name->text().trimmed() : QString());
    return job;
}

bool TFNotPayGhests::Export(int format)
{
    return gridkit::exportGridInteractive(
        *cxGrid1, gridkit::GridExportFormat(format),
        SafeFileNameText(m_loans ? u"ليست قسط هاي قابل پرداخت "_s : u"ليست قسط هاي قابل دريافت "_s),
        objectName(), this);
}

void TFNotPayGhests::SendSms()
{
    const auto t = m_connection->engineConnection().query(uR"sql(
        SELECT Rpt_Aghsat_SmsText FROM Options_SMS_AutoSend ORDER BY R_ID LIMIT 1)sql"_s);
    const QString smsTemplate = t.isEmpty() ? QString() : t.rows[0][0].toString().trimmed();
    if (smsTemplate.isEmpty()) {
        ShowInfoMessage(u"هيچ الگويي براي ارسال پيامک تعريف نشده است."_s);
        return;
    }
    QVector<GhestSmsRow> rows;
    for (int r = 0; r < m_rows->rowCount(); ++r) {
        GhestSmsRow row;
        row.ticked = m_rows->checked(r, kSelectField);
        row.mobile = m_rows->value(r, u"mobile"_s);
        row.name = m_rows->value(r, u"G_Name"_s).toString();
        row.date = m_rows->value(r, u"Gh_GhestFDate"_s).toString();
        row.number = m_rows->value(r, u"Gh_GhestNu"_s).toString();
        row.price = Currency::fromRaw(m_rows->value(r, u"Gh_GhestPrice"_s).toLongLong());
        rows << row;
    }
    const SmsBatch batch = GhestSmsBatch(rows, smsTemplate, FDM0 ? FDM0->Co_Name : QString(),
                                         FDM0 ? FDM0->Co_Tel : QString(), usableMobile);
    if (batch.mobiles.isEmpty()) {
        ShowInfoMessage(u"موردي براي ارسال پيامک وجود ندارد!!"_s);
        return;
    }
    if (!IsFormOperationRegistered(kSendAllToAllSmsOperation)) {
        SayFunctionNotAvailable();
        return;
    }
    if (CallFormOperation(kSendAllToAllSmsOperation, {batch.mobiles, batch.texts}).toBool())
        ShowInfoMessage(u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
}

} // namespace finreports
