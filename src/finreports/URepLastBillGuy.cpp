/*
 * Lists parties with their balance and last activity, filtered on the server by side, amount,
 * region and group, and in memory by name. The constructor builds the filter controls and loads
 * the group list; compareKind, regionId and groupId turn control state into parameters for
 * computeRows. The full answer stays in m_all, from which the name box refilters without another
 * call. Some controls compute at once, while others wait for the next Compute, so the grid can lag
 * behind the filters shown.
 */
#include "URepLastBillGuy.h"

#include "PartyListRows.h"

#include "core/access/LoginState.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kLastBillForm = u"FRepLastBillGuy"_s;

ReportFormSpec lastBillSpec()
{
    using K = ReportRows::Kind;
    ReportFormSpec s;
    s.formName = kLastBillForm;
    s.caption = u"نمايش آخرين گردش مشتريان"_s;
    s.exportName = u"نمايش آخرين گردش مشتريان"_s;
    s.baseReport = u"RepLastBill"_s;
    // The field names are repeated as text below: G_Name in the name search, mobile and Note in
    // the hiding loop, Guy_Code and Note in the colouring and DrillDown, mandeh in the totals and
    // the print data. Change them together.
    s.columns = {{u"Guy_Code"_s, u"کد شخص"_s, K::Code},
                 {u"G_Name"_s, u"نام شخص"_s},
                 {u"mandeh"_s, u"مانده حساب"_s, K::Money},
                 {u"tash"_s, u"تش"_s},
                 {u"L_ActDate"_s, u"تاريخ آخرين عملکرد"_s, K::Code},
                 {u"Tel"_s, u"تلفن"_s},
                 {u"Addr"_s, u"آدرس"_s},
                 {u"mobile"_s, u"موبايل"_s},
                 {u"Note"_s, u"شرح"_s}};
    s.summedMoney = {u"mandeh"_s};
    s.descriptionField.clear();
    return s;
}

// Indexed by the RzCompare button ids, so the order is fixed: 0 greater or equal, 1 equal, 2 less
// or equal.
const char* const kCompareKinds[] = {"L", "E", "S"};

// Buttons appear in the order given, but their meaning lies in the id of each pair. None is
// checked here; the caller must check one, or checkedId() returns -1.
QGroupBox* radioGroup(QWidget* parent, const QString& title, QButtonGroup* group,
                      std::initializer_list<std::pair<QString, int>> items)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (const auto& [caption, id] : items) {
        auto* b = new QRadioButton(caption, box);
        layout->addWidget(b);
        group->addButton(b, id);
    }
    return box;
}

} // namespace

TFRepLastBillGuy::TFRepLastBillGuy(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TReportFormFrame(connection, userCode, lastBillSpec(), owner)
{
    setObjectName(kLastBillForm);
    rows().setNotedCodeColours(u"Guy_Code"_s, u"Note"_s, QColor(128, 0, 0), QColor(255, 202, 228));
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());
    auto* top = new QHBoxLayout;
    RzListKind = new QButtonGroup(this);
    // The ids go to the server as List_Kind, so the captions may be reordered but the ids must
    // stay: here the first button shown has id 2.
    top->addWidget(radioGroup(body, u"انتخاب نوع مانده"_s, RzListKind,
                              {{u"تمامي اشخاص"_s, 2}, {u"بدهکاران"_s, 0}, {u"بستانکاران"_s, 1}}));
    RzListKind->button(2)->setChecked(true);
    RzCompare = new QButtonGroup(this);
    QGroupBox* compare =
        radioGroup(body, u"مبلغ مانده"_s, RzCompare,
                   {{u"بزرگتر و مساوي با"_s, 0}, {u"برابر با    "_s, 1}, {u"کوچکتر و مساوي با"_s, 2}});
    RzCompare->button(2)->setChecked(true);
    EdAmount = new QLineEdit(compare);
    // The amount field goes below the radio buttons, in the layout radioGroup gave the box.
    compare->layout()->addWidget(new QLabel(u"مبلغ :"_s, compare));
    compare->layout()->addWidget(EdAmount);
    top->addWidget(compare);

    auto* filters = new QGroupBox(body);
    auto* f = new QGridLayout(filters);
    EdRegionCode = new QLineEdit(filters);
    // Code and name are read-only because they belong together: ChooseRegion sets both and
    // ClearFilter empties both, so typing cannot separate them.
    EdRegionCode->setReadOnly(true);
    EdRegionName = new QLineEdit(filters);
    EdRegionName->setReadOnly(true);
    BtnRegion = new QPushButton(u"+"_s, filters);
    f->addWidget(new QLabel(u"انتخاب ناحیه :"_s, filters), 0, 0);
    f->addWidget(EdRegionCode, 0, 1);
    f->addWidget(EdRegionName, 0, 2);
    f->addWidget(BtnRegion, 0, 3);
    CbGroup = new QComboBox(filters);
    // The empty first item carries 0, which groupId() returns for no group; ClearFilter relies on
    // it being at index 0.
    CbGroup->addItem(QString(), 0);
    // Runs while the form is being built, so the connection must be usable by then. The list is
    // not read again, and a group added later shows up only in a newly opened form. Cells are
    // taken by position: 0 the id, 1 the name.
    const engine::ResultSet groups = m_connection->engineConnection().query(
        uR"sql(SELECT GG_Id, GG_Name FROM Guy_Group WHERE GG_IsPriceGroup = 1 ORDER BY GG_Id DESC)sql"_s);
    for (const engine::Row& g : groups.rows)
        CbGroup->addItem(g[1].toString(), g[0].toInt());
    f->addWidget(new QLabel(u"نام گروه"_s, filters), 1, 0);
    f->addWidget(CbGroup, 1, 1, 1, 2);
    BtnClearFilter = new QPushButton(u"X"_s, filters);
    BtnClearFilter->setToolTip(u"حذف فيلتر = F5"_s);
    f->addWidget(BtnClearFilter, 1, 3);
    top->addWidget(filters);

    auto* repKind = new QGroupBox(u"انتخاب کد حساب "_s, body);
    auto* repKindLayout = new QVBoxLayout(repKind);
    RzRepKindHeadings = new QRadioButton(u"حساب بدهکار و بستانکار"_s, repKind);
    RzRepKindAll = new QRadioButton(u"همه حساب های شخص"_s, repKind);
    repKindLayout->addWidget(RzRepKindHeadings);
    repKindLayout->addWidget(RzRepKindAll);
    RzRepKindHeadings->setChecked(true);
    top->addWidget(repKind);
    auto* find = new QGroupBox(u" جستجوي شخص خاص "_s, body);
    EdFindGuy = new QLineEdit(find);
    (new QHBoxLayout(find))->addWidget(EdFindGuy);
    top->addWidget(find);
    root->insertLayout(0, top);
    for (const char* field : {"mobile", "Note"})
        for (int c = 0; c < spec().columns.size(); ++c)
            if (spec().columns[c].field == QLatin1String(field))
                cxGrid1->setColumnHidden(c, true);

    // Clicks on the side or the comparison compute at once, the amount only on Enter. The group
    // box and the account choice have no handler and take effect at the next Compute.
    connect(RzListKind, &QButtonGroup::idClicked, this, [this] { Compute(); });
    connect(RzCompare, &QButtonGroup::idClicked, this, [this] { Compute(); });
    connect(EdAmount, &QLineEdit::returnPressed, this, [this] { Compute(); });
    connect(BtnRegion, &QPushButton::clicked, this, [this] { ChooseRegion(); });
    connect(BtnClearFilter, &QPushButton::clicked, this, [this] { ClearFilter(); });
    // Each change of the text filters m_all, not the rows on screen, so shortening the text brings
    // rows back.
    connect(EdFindGuy, &QLineEdit::textChanged, this,
            [this] { rows().setRows(rowsWithWords(m_all, u"G_Name"_s, EdFindGuy->text())); });
    connect(EdFindGuy, &QLineEdit::returnPressed, this, [this] { cxGrid1->setFocus(); });
}

QString TFRepLastBillGuy::compareKind() const
{
    const int id = RzCompare->checkedId();
    // An id outside 0 to 2, such as the -1 of a group with nothing checked, falls back to "S", the
    // constructor's default.
    return QString::fromLatin1(kCompareKinds[id >= 0 && id < 3 ? id : 2]);
}

int TFRepLastBillGuy::regionId() const
{
    // An empty or non-numeric code gives 0, since toInt() returns 0 when it fails: "12" gives 12,
    // "" gives 0.
    return EdRegionCode->text().trimmed().toInt();
}

int TFRepLastBillGuy::groupId() const
{
    return CbGroup->currentData().toInt();
}

// Fills in the region but does not compute; the new region counts from the next Compute.
// Cancelling, or an answer without "chosen", keeps the former region.
void TFRepLastBillGuy::ChooseRegion()
{
    if (!IsFormOperationRegistered(u"FindRegion"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    const QVariantMap chosen = CallFormOperation(u"FindRegion"_s, {}).toMap();
    if (!chosen.value(u"chosen"_s).toBool())
        return;
    EdRegionCode->setText(chosen.value(u"GR_Id"_s).toString().trimmed());
    EdRegionName->setText(chosen.value(u"GR_Name"_s).toString().trimmed());
}

// Neither the region boxes nor the group box has a change handler, so the three resets cost one
// computation. The side, the amount and the name search stay as they are.
void TFRepLastBillGuy::ClearFilter()
{
    EdRegionCode->clear();
    EdRegionName->clear();
    CbGroup->setCurrentIndex(0);
    Compute();
}

engine::ResultSet TFRepLastBillGuy::computeRows()
{
    // Emptied before the amount is checked, so a rejected amount, an abandoned call or an
    // exception leaves no old rows for the name box to show.
    m_all = {};
    Currency amount;
    if (!EdAmount->text().trimmed().isEmpty()) {
        // Thousands separators are dropped before parsing: "1,250,000" is read as 1250000. Text
        // that still does not parse gives a message and an empty list, without a server call. An
        // empty box is no error and leaves the default amount.
        const std::optional<Currency> typed = Currency::parse(EdAmount->text().trimmed().remove(u','));
        if (!typed) {
            ShowInfoMessage(u"مبلغ وارد شده صحيح نمي باشد"_s);
            return {};
        }
        amount = *typed;
    }
    ServerCall call;
    call.form = kLastBillForm;
    call.procedure = u"usp_List_Guys;1"_s;
    call.params = {{u"List_Kind"_s, RzListKind->checkedId()},
                   {u"CompareKind"_s, compareKind()},
                   {u"CompareBy"_s, QVariant::fromValue(amount)},
                   {u"Guy_Region"_s, regionId()},
                   {u"Guy_Group"_s, groupId()},
                   {u"Rep_Kind"_s, RzRepKindAll->isChecked() ? u"All"_s : u"ACC"_s}};
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    m_all = outcome.rows();
    return rowsWithWords(m_all, u"G_Name"_s, EdFindGuy->text());
}

// The rows handed over are those the name search has left in the grid, so the printout follows the
// search as well as the server filters.
void TFRepLastBillGuy::preparePrint(report::TemplatePrintJob& job)
{
    job.variables.insert(u"Kind"_s, RzListKind->checkedId());
    // The template's own query is run here: its rows are the list's.
    job.dataSets.push_back({u"MS_ListKind"_s, rows().rows(), {u"mandeh"_s}});
}

void TFRepLastBillGuy::DrillDown()
{
    // The note belongs to the code cell here, the same Guy_Code and Note pair the constructor
    // gives to the colouring.
    runPartyRowAction(cxGrid1, spec(), rows().rows(), {u"Guy_Code"_s, u"Note"_s, u"Guy_Code"_s, u"G_Name"_s},
                      fiscalYearStart(), fiscalYearEnd());
}

void registerLastBillForms()
{
    // The connection is looked up at each opening; without one the form is not built, as its
    // constructor already queries the database.
    RegisterFormClass(u"TFRepLastBillGuy"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepLastBillGuy(c, UserAccVisibility, owner) : nullptr;
    });
}

} // namespace finreports
