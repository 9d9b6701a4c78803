/*
 * Lists debit and credit balances per party, either account by account or summed, from one
 * database function. The checked RzCheck button is the only record of the mode, and the function's
 * argument, the visible columns, the stored layout and the print template follow from it. The
 * chosen party likewise lives only in Label2, whose text computeRows sends as the filter. Net
 * balance and marker are not fetched but worked out here for detailed rows. Changing the mode or
 * the party ends in a new computation.
 */
#include "URepMandeAllKol.h"

#include "PartyListRows.h"

#include "core/access/LoginState.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "server/finreports/StatementRows.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kBalanceForm = u"FRepMandeAllKol"_s;

// The grid suffix and the template named here are those of the detailed mode, which the form
// starts in; setMode and preparePrint switch them. Mande and Tashkhis are not in the fetched
// result: computeRows appends them under these names.
ReportFormSpec balanceSpec()
{
    using K = ReportRows::Kind;
    ReportFormSpec s;
    s.formName = kBalanceForm;
    s.caption = u"گزارش مانده بدهکار و بستانکار اشخاص"_s;
    s.gridSuffix = u"cxGrid3"_s;
    // As the form has always proposed it.
    s.exportName = u"نمايش آخرين گردش مشتريان"_s;
    s.baseReport = u"bed&bes_details"_s;
    s.columns = {{u"Guy_Code"_s, u"کد شخص"_s, K::Code},
                 {u"G_Name"_s, u"نام حساب"_s},
                 {u"Acc_Code"_s, u"کد حساب"_s, K::Code},
                 {u"Acc_Name"_s, u"نام حساب "_s},
                 {u"P_Name"_s, u"حساب والد"_s},
                 {u"SumBedeh"_s, u"مانده بدهکار"_s, K::Money},
                 {u"SumBestan"_s, u"مانده بستانکار"_s, K::Money},
                 {u"Mande"_s, u"مانده کل"_s, K::Money},
                 {u"Tashkhis"_s, u"تشخيص"_s}};
    s.summedMoney = {u"Mande"_s};
    s.debitField = u"SumBedeh"_s;
    s.creditField = u"SumBestan"_s;
    s.descriptionField.clear();
    return s;
}

} // namespace

// The amount loses its sign, so the marker must come from the signed balance. Debit 300 and credit
// 500 give -200: the amount is 200 and the marker is that of -200. Equal sides give 0 with the
// marker of zero.
AccountBalanceMark accountBalanceMark(Currency debit, Currency credit)
{
    const Currency balance = debit - credit;
    return {balance.isNegative() ? -balance : balance, server::finreports::balanceMarker(balance)};
}

TFRepMandeAllKol::TFRepMandeAllKol(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TReportFormFrame(connection, userCode, balanceSpec(), owner)
{
    setObjectName(kBalanceForm);
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());
    auto* top = new QHBoxLayout;
    // The ids are also the BalanceListMode values and are cast both ways, so the buttons and the
    // enumeration must keep the same numbers.
    RzCheck = new QButtonGroup(this);
    for (const auto& [caption, id] : {std::pair{u"نمايش مشروح"_s, 0}, std::pair{u"نمايش سرجمع"_s, 1}}) {
        auto* b = new QRadioButton(caption, body);
        RzCheck->addButton(b, id);
        top->addWidget(b);
    }
    // Must come before showModeColumns, which reads the mode from the checked button.
    RzCheck->button(0)->setChecked(true);
    Label2 = new QLabel(body);
    Label4 = new QLabel(body);
    top->addWidget(new QLabel(u"کد شخص :"_s, body));
    top->addWidget(Label2);
    top->addWidget(new QLabel(u"نام شخص:"_s, body));
    top->addWidget(Label4);
    auto* choose = new QPushButton(u"انتخاب شخص F2"_s, body);
    BtnClearParty = new QPushButton(u"حذف شخص"_s, body);
    top->addWidget(choose);
    top->addWidget(BtnClearParty);
    root->insertLayout(0, top);
    showModeColumns();

    connect(RzCheck, &QButtonGroup::idClicked, this, [this](int id) { setMode(BalanceListMode(id)); });
    connect(choose, &QPushButton::clicked, this, [this] { ChooseParty(); });
    connect(BtnClearParty, &QPushButton::clicked, this, [this] { ClearParty(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F2), [this] { ChooseParty(); });
}

BalanceListMode TFRepMandeAllKol::mode() const
{
    // Anything but id 1 counts as detailed, including the -1 of a group with nothing checked.
    return RzCheck->checkedId() == 1 ? BalanceListMode::Summary : BalanceListMode::Detailed;
}

void TFRepMandeAllKol::setMode(BalanceListMode mode)
{
    // Checked first because the steps below ask mode(). Setting it from code emits no idClicked,
    // so setMode does not call itself again.
    RzCheck->button(int(mode))->setChecked(true);
    // Sets the visibility of each column, so those hidden only for the other mode return before
    // the stored layout is applied.
    showModeColumns();
    // Each mode keeps its own layout, stored and restored under its own name.
    setGridSuffix(mode == BalanceListMode::Summary ? u"cxGrid1"_s : u"cxGrid3"_s);
    // Reads the suffix just set, so it has to follow setGridSuffix; otherwise the other mode's
    // layout would be loaded.
    gridkit::restoreGridLayout(*cxGrid1, kBalanceForm, spec().gridSuffix);
    // A stored layout may show a column this mode must not have. This pass only hides, leaving
    // alone the columns the user hid in the layout.
    showModeColumns(true);
    Compute();
}

void TFRepMandeAllKol::showModeColumns(bool onlyHide)
{
    // Summary hides the five account and net balance columns, leaving party code, party name,
    // debit and credit. Detailed hides only G_Name.
    const bool summary = mode() == BalanceListMode::Summary;
    for (int c = 0; c < spec().columns.size(); ++c) {
        const QString& field = spec().columns[c].field;
        const bool accountColumn = field == u"Acc_Code"_s || field == u"Acc_Name"_s || field == u"P_Name"_s ||
                                   field == u"Mande"_s || field == u"Tashkhis"_s;
        const bool hidden = summary ? accountColumn : field == u"G_Name"_s;
        if (hidden || !onlyHide)
            cxGrid1->setColumnHidden(c, hidden);
    }
}

void TFRepMandeAllKol::ChooseParty()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // A cancelled choice keeps the party. An OK with nothing selected shows the message and drops
    // the party, so the list then covers everyone.
    if (answer.modalResult == CPR_OK) {
        if (answer.Selected_TH.TH_SelectedKind == SK_NonSelected) {
            ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
            Label2->clear();
            Label4->clear();
        } else {
            Label2->setText(answer.Selected_TH.TH_Code);
            Label4->setText(answer.Selected_TH.TH_Name);
        }
    }
    // The list is computed after a cancel too; only when the picker is not available does it stay
    // as it was.
    if (answer.available)
        Compute();
}

void TFRepMandeAllKol::ClearParty()
{
    Label2->clear();
    Label4->clear();
    Compute();
}

engine::ResultSet TFRepMandeAllKol::computeRows()
{
    const bool summary = mode() == BalanceListMode::Summary;
    engine::Params p{{u"Kind"_s, summary ? u"S"_s : u"D"_s}};
    // With no party chosen, GuyCode is left out of the parameters altogether, not sent as an empty
    // text.
    if (!Label2->text().trimmed().isEmpty())
        p.insert(u"GuyCode"_s, Label2->text().trimmed());
    engine::ResultSet r = m_connection->engineConnection().selectFunction(u"GuyMandeh_AllCode"_s, p);
    // Two names added here mean two more cells in each row below, in the same order. They go at
    // the end, so the positions of the fetched columns do not move.
    r.columns << u"Mande"_s << u"Tashkhis"_s;
    const int debit = r.columnIndex(u"SumBedeh"_s), credit = r.columnIndex(u"SumBestan"_s);
    for (engine::Row& row : r.rows) {
        if (summary) {
            // Summary rows get empty cells to keep their width equal to the column list; the two
            // columns are hidden in that mode.
            row << QVariant() << QVariant();
            continue;
        }
        // Amounts travel as Currency's raw integers, both read and written back that way, so no
        // rounding comes in. A null cell reads as 0.
        const AccountBalanceMark m = accountBalanceMark(Currency::fromRaw(row[debit].toLongLong()),
                                                        Currency::fromRaw(row[credit].toLongLong()));
        row << m.mande.raw() << m.tashkhis;
    }
    return r;
}

void TFRepMandeAllKol::openFirstPicker()
{
    // Computes at once for everyone; choosing a party is optional and left to F2 or its button.
    Compute();
}

void TFRepMandeAllKol::preparePrint(report::TemplatePrintJob& job)
{
    // Chosen at print time from the current mode, since the specification names only the detailed
    // template.
    job.baseReport = mode() == BalanceListMode::Summary ? u"bed&bes_kol"_s : u"bed&bes_details"_s;
}

void TFRepMandeAllKol::DrillDown()
{
    // From the year's start to the default report end.
    runPartyRowAction(cxGrid1, spec(), rows().rows(), {QString(), QString(), u"Guy_Code"_s, u"G_Name"_s},
                      fiscalYearStart(), defaultReportDates(ReportOptions::Accounting).to);
}

void registerBalanceByAccountForms()
{
    // The connection is fetched at each opening, not at registration; if there is none, the result
    // is nullptr.
    RegisterFormClass(u"TFRepMandeAllKol"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepMandeAllKol(c, UserAccVisibility, owner) : nullptr;
    });
}

} // namespace finreports
