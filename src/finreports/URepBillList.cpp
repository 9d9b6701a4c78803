#include "URepBillList.h"

#include "PartyListRows.h"
#include "PartyListTools.h"

#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/SmsServices.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kBillListForm = u"FRepBillList"_s;

ReportFormSpec billListSpec()
{
    using K = ReportRows::Kind;
    ReportFormSpec s;
    s.formName = kBillListForm;
    s.caption = u"ليست بدهکاران"_s;
    s.gridSuffix = u"cxGrid3_True"_s;
    s.exportName = u"ليست بدهکاران"_s;
    s.baseReport = u"RepList"_s;
    s.columns = {{u"NOTE"_s, u"شرح"_s},       {u"View1Select"_s, u"انتخاب"_s, K::Check},
                 {u"Tel"_s, u"تلفن"_s},       {u"mobile"_s, u"تلفن همراه "_s},
                 {u"Addr"_s, u"آدرس"_s},      {u"mandeh"_s, u"مانده حساب"_s, K::Money},
                 {u"G_Name"_s, u"نام شخص"_s}, {u"G_Code"_s, u"کد شخص"_s, K::Code}};
    s.summedMoney = {u"mandeh"_s};
    s.descriptionField.clear();
    return s;
}

} // namespace

TFRepBillList::TFRepBillList(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TReportFormFrame(connection, userCode, billListSpec(), owner)
{
    setObjectName(kBillListForm);
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());
    auto* top = new QHBoxLayout;
    auto* repKind = new QGroupBox(u"انتخاب کد حساب "_s, body);
    auto* repKindLayout = new QVBoxLayout(repKind);
    RzRepKindHeadings = new QRadioButton(u"حساب بدهکار و بستانکار"_s, repKind);
    RzRepKindAll = new QRadioButton(u"همه حساب های شخص"_s, repKind);
    repKindLayout->addWidget(RzRepKindHeadings);
    repKindLayout->addWidget(RzRepKindAll);
    RzRepKindHeadings->setChecked(true);
    Ch_Ghest = new QCheckBox(u"اعمال اقساط در صورتحساب"_s, body);
    cxCheckBox1 = new QCheckBox(u"انتخاب همه رکورد ها"_s, body);
    dxButton2 = new QPushButton(u"ارسال پيامک"_s, body);
    TickSums = new QLabel(body);
    top->addWidget(repKind);
    top->addWidget(Ch_Ghest);
    top->addWidget(cxCheckBox1);
    top->addWidget(dxButton2);
    root->insertLayout(0, top);
    // A line of its own: the count and the sum grow with the ticks.
    root->insertWidget(1, TickSums);
    rows().setChecksEditable(true);
    rows().setNotedCodeColours(u"G_Code"_s, u"NOTE"_s, QColor(128, 0, 0));

    connect(cxCheckBox1, &QCheckBox::clicked, this, [this](bool on) { TickAll(on); });
    connect(dxButton2, &QPushButton::clicked, this, [this] { SendSms(); });
    if (QMenu* printMenu = BtnPrint->menu())
        connect(printMenu->addAction(u"نمايش نموداري گزارش"_s), &QAction::triggered, this,
                [this] { ShowChart(); });
    connect(&rows(), &ReportRows::ticksChanged, this, [this] { updateTicks(); });
    setListSelector(u"debtors"_s);
}

void TFRepBillList::setListSelector(const QString& kind)
{
    m_debtors = kind.trimmed().compare(u"creditors"_s, Qt::CaseInsensitive) != 0;
    const QString name = m_debtors ? u"ليست بدهکاران"_s : u"ليست بستانکاران"_s;
    setExportName(name);
    // Each kind keeps its own layout.
    setGridSuffix(m_debtors ? u"cxGrid3_True"_s : u"cxGrid3_False"_s);
    if (isVisible())
        gridkit::restoreGridLayout(*cxGrid1, kBillListForm, spec().gridSuffix);
    for (QWidget* w : {static_cast<QWidget*>(cxCheckBox1), static_cast<QWidget*>(dxButton2),
                       static_cast<QWidget*>(TickSums)})
        w->setVisible(m_debtors);
    for (int c = 0; c < spec().columns.size(); ++c)
        if (spec().columns[c].field == u"View1Select"_s)
            cxGrid1->setColumnHidden(c, !m_debtors);
    rows().setChecksEditable(m_debtors);
}

engine::ResultSet TFRepBillList::computeRows()
{
    ServerCall call;
    call.form = kBillListForm;
    call.procedure = u"usp_List_Hesab;1"_s;
    call.params = {{u"List_Kind"_s, m_debtors ? 0 : 1},
                   {u"RepKind"_s, RzRepKindAll->isChecked() ? u"All"_s : u"ACC"_s},
                   {u"BillWithAghsat"_s, Ch_Ghest->isChecked() ? 1 : 0}};
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    engine::ResultSet r = outcome.rows();
    // The tick column is the grid's own: unticked in every new result.
    r.columns << u"View1Select"_s;
    for (engine::Row& row : r.rows)
        row << false;
    return r;
}

void TFRepBillList::openFirstPicker()
{
    Compute();
    updateTicks();
}

QList<int> TFRepBillList::tickedRows() const
{
    QList<int> out;
    for (int r = 0; r < rows().rowCount(); ++r)
        if (rows().checked(r, u"View1Select"_s))
            out << r;
    return out;
}

void TFRepBillList::TickAll(bool on)
{
    int column = -1;
    for (int c = 0; c < spec().columns.size(); ++c)
        if (spec().columns[c].field == u"View1Select"_s)
            column = c;
    int shown = 0;
    for (int r = 0; r < rows().rowCount(); ++r) {
        // The rows the filter row hides keep their ticks: only what the user sees is ticked.
        if (cxGrid1->isRowHidden(r))
            continue;
        ++shown;
        rows().setData(rows().index(r, column), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    cxCheckBox1->setText(on ? u"("_s + QString::number(shown) + u")"_s + u" رکورد های انتخاب شده"_s
                            : u"انتخاب همه رکورد ها"_s);
}

void TFRepBillList::updateTicks()
{
    Currency sum;
    const QList<int> ticked = tickedRows();
    for (int r : ticked)
        sum += Currency::fromRaw(rows().value(r, u"mandeh"_s).toLongLong());
    TickSums->setText(u"تعداد انتخاب : "_s + QString::number(ticked.size()) +
                      u"   جمع رکوردهای انتخابی : "_s + sum.toString() + u" ریال"_s);
}

void TFRepBillList::EditNote()
{
    const QModelIndex index = cxGrid1->currentIndex();
    if (!index.isValid() || index.row() >= rows().rowCount())
        return;
    // Rewriting a party's note is an edit of the party.
    if (!CurrentAccess.F_Guys.contains(TypeItem::TI_Edit)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString code = rows().value(index.row(), u"G_Code"_s).toString();
    QString text;
    if (!InputTextBox(font(), u"ورود شرح"_s, u"شرح"_s, rows().value(index.row(), u"NOTE"_s).toString(), text))
        return;
    m_connection->engineConnection().exec(u"UPDATE Guys SET Note = :N WHERE Guy_Code = :C"_s,
                                          {{u"N"_s, text}, {u"C"_s, code}});
    Compute();
}

void TFRepBillList::SendSms()
{
    engine::Connection& db = m_connection->engineConnection();
    const engine::ResultSet t = db.query(uR"sql(
        SELECT Rpt_BedehList_SmsText FROM Options_SMS_AutoSend ORDER BY R_ID LIMIT 1)sql"_s);
    const QString smsTemplate = t.isEmpty() ? QString() : t.rows[0][0].toString();
    if (smsTemplate.trimmed().isEmpty()) {
        ShowInfoMessage(u"هيچ الگويي براي ارسال پيامک تعريف نشده است."_s);
        return;
    }
    const QString none = u"موردي براي ارسال پيامک وجود ندارد!!"_s;
    if (rows().rowCount() == 0) {
        ShowInfoMessage(none);
        return;
    }
    // The print titles in one read.
    QHash<QString, QString> titles;
    for (const engine::Row& r :
         db.query(u"SELECT Guy_Code, Print_Title FROM Guys WHERE Print_Title IS NOT NULL"_s).rows)
        titles.insert(r[0].toString().trimmed(), r[1].toString());
    QVector<DebtorSmsRow> smsRows;
    for (int r = 0; r < rows().rowCount(); ++r)
        smsRows << DebtorSmsRow{rows().checked(r, u"View1Select"_s), rows().value(r, u"mobile"_s),
                                rows().value(r, u"G_Name"_s).toString(),
                                titles.value(rows().value(r, u"G_Code"_s).toString()),
                                Currency::fromRaw(rows().value(r, u"mandeh"_s).toLongLong())};
    StatementSmsValues common;
    common.date = DateToSolarStr(QDate::currentDate());
    if (FDM0) {
        common.company = FDM0->Co_Name;
        common.tel = FDM0->Co_Tel;
    }
    const DebtorSmsBatch batch = DebtorSmsMessages(smsRows, smsTemplate, common, [](const QString& mobile) {
        return CallFormOperation(kCheckMobileNumberOperation, {mobile}).toBool();
    });
    if (batch.mobiles.isEmpty()) {
        ShowInfoMessage(none);
        return;
    }
    bool ok = false;
    if (CallFormOperation(kSendAllToAllSmsOperation, {batch.mobiles, batch.texts}, &ok).toBool() && ok)
        ShowInfoMessage(u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
}

bool TFRepBillList::ShowChart()
{
    if (!FDM1 || !FDM1->Reports) {
        ShowInfoMessage(FunctionNotAvailableText());
        return false;
    }
    if (rows().rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return false;
    }
    // A fixed file, not a template choice: the report engine has no chart object, so the template draws
    // each row's bar as a shape over the row's share of the largest balance.
    report::TemplatePrintJob job;
    job.fixedFile = u"CH_List.fr3"_s;
    job.dataSets.push_back({u"MS_ListKind"_s, chartRows(rows().rows(), u"mandeh"_s), {u"mandeh"_s}});
    job.variables.insert(u"List"_s, m_debtors ? u"0"_s : u"1"_s);
    job.objectTexts.insert(u"Title"_s, m_debtors ? u"ليست بدهکاران"_s : u"ليست بستانکاران"_s);
    return report::PrintWithTemplate(job);
}

void TFRepBillList::preparePrint(report::TemplatePrintJob& job)
{
    job.objectTexts.insert(u"Title"_s, m_debtors ? u"ليست بدهکاران"_s : u"ليست بستانکاران"_s);
    // The template's own query is run here: its rows are the list's.
    job.dataSets.push_back({u"MS_ListKind"_s, rows().rows(), {u"mandeh"_s}});
    job.variables.insert(u"List_Kind"_s, m_debtors ? u"0"_s : u"1"_s);
    job.variables.insert(u"repkind"_s, RzRepKindAll->isChecked() ? u"ALL"_s : u"Acc"_s);
    job.variables.insert(u"billwithaghsat"_s, Ch_Ghest->isChecked() ? 1 : 0);
}

void TFRepBillList::DrillDown()
{
    const QModelIndex index = cxGrid1->currentIndex();
    if (index.isValid() && spec().columns.value(index.column()).field == u"NOTE"_s) {
        EditNote();
        return;
    }
    // The statement's own default range.
    runPartyRowAction(cxGrid1, spec(), rows().rows(), {u"G_Code"_s, u"NOTE"_s, u"G_Code"_s, u"G_Name"_s},
                      QString(), QString());
}

void registerBillListForms()
{
    RegisterFormClass(u"TFRepBillList"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepBillList(c, UserAccVisibility, owner) : nullptr;
    });
}

} // namespace finreports
