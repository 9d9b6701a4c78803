/*
 * Shows a trial balance grid with totals for one of three account levels, taking its wording and a
 * few behaviours from a table chosen by the member. A finished picker choice, the compute command
 * and the codes handed over by another form all lead to runComputation, which makes the single
 * server call. Its answer is kept unfiltered in m_all, with the server's two totals beside it.
 * showRows derives the grid from m_all and m_nameFilter, so filtering needs no new call, and
 * showTotals works from the stored totals. Print combines the rows in the grid with those same
 * totals.
 */
#include "URepTarazJari.h"

#include "AccountPanel.h"
#include "URepTarazDovree.h"
#include "VoucherChoicePanel.h"

#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"
#include "server/finreports/TrialBalance.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// The initialisers are positional and must follow the field order of CurrentMemberValues. The 1 is
// emptyListLevel, the true is disablesWhilePicking and the false is
// removeFilterChoosesAllVouchers; swapping the two flags would still compile.
const CurrentMemberValues kCurrentGroupGeneral{
    u"TFRepTarazJari_GK"_s,
    u"FRepTarazJari_GK"_s,
    u"TbGroup_"_s,
    u"تراز جاري گروه - کل"_s,
    u"کد گـــــــــــــــــــروه داراي کل نمي باشد. کد ديگري انتخاب کنيد"_s,
    1,
    u"+   گزارش دفتر کل  "_s,
    u"Enter گزارش تراز جاري کل معين   "_s,
    u"تراز جاری گروه - کل"_s,
    true,
    false,
    18101512,
};
const CurrentMemberValues kCurrentGeneralSubsidiary{
    u"TFRepTarazJari_KM"_s,
    u"FRepTarazJari_KM"_s,
    u"TbKoll_"_s,
    u"تراز جاري کل - معين"_s,
    u"کد کـــــــــــــــــــــل داراي معين نمي باشد. کد ديگري انتخاب کنيد"_s,
    2,
    u"+   گزارش دفتر معين  "_s,
    u"Enter گزارش تراز جاري معين تفصيل  "_s,
    u"تراز جاری کل-معین"_s,
    true,
    false,
    18101513,
};
// This is the member whose picker leaves the other widgets enabled, and whose filter removal also
// calls chooseAllVouchers. Its enterSection is empty.
const CurrentMemberValues kCurrentSubsidiaryDetail{
    u"TFRepTarazJari_MT"_s,
    u"FRepTarazJari_MT"_s,
    u"TbMoein_"_s,
    u"تراز جاري معين - تفصيل"_s,
    u"کد مــــــــــــــــــعين داراي تفصيل نمي باشد. کد ديگري انتخاب کنيد"_s,
    3,
    u"+   گزارش دفتر تفصيل  "_s,
    QString(),
    u"تراز جاری معین-تفضیل"_s,
    false,
    true,
    18101514,
};

// Bedeh and Bestan come from the server; M_Bedeh and M_Bestan are the columns runComputation
// appends, so the names must stay the same in both places.
const QStringList kCurrentMoneyFields = {u"Bedeh"_s, u"Bestan"_s, u"M_Bedeh"_s, u"M_Bestan"_s};

QString currentMoneyText(Currency amount)
{
    return amount.toString(0, true);
}

} // namespace

// SubsidiaryDetail leaves the switch and takes the final return, so there is a reference to give
// back on every path. A new enumerator without its own case would get the detail table too. The
// tables live as long as the program, so callers may keep the reference.
const CurrentMemberValues& currentMemberValues(CurrentMember member)
{
    switch (member) {
    case CurrentMember::GroupGeneral:
        return kCurrentGroupGeneral;
    case CurrentMember::GeneralSubsidiary:
        return kCurrentGeneralSubsidiary;
    case CurrentMember::SubsidiaryDetail:
        break;
    }
    return kCurrentSubsidiaryDetail;
}

QString CurrentFormOpenText()
{
    return u"در آن واحد شما نميتوانيد 2 نوع گزارش تراز جاري را بطور همزمان مشاهده نماييد\nابتدا از فرم مربوط به نمايش اين گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد"_s;
}

// The amount is never negative, because the smaller side is taken from the larger. Debit 700 and
// credit 1000 give 300 with the credit text; debit 1000 and credit 700 give 300 with the debit
// text.
CurrentBalance currentBalance(Currency debit, Currency credit)
{
    if (debit > credit)
        return {debit - credit, u"بدهکار"_s};
    if (credit > debit)
        return {credit - debit, u"بستانکار"_s};
    return {};
}

namespace
{

// Runs in the constructor's initialiser list, before the form's own members exist, so it works
// from the enumerator alone.
AccountLevelShape currentShape(CurrentMember member)
{
    const CurrentMemberValues& values = currentMemberValues(member);
    return {values.formName,
            {u"کد گروه :"_s, u"نام گروه :"_s, u"کد کل :"_s, u"نام کل :"_s, u"کد معين :"_s, u"نام معين :"_s},
            values.labelPrefix,
            u"شرح در سند"_s,
            values.emptyListMessage,
            values.emptyListLevel,
            u"گزارش تراز جاري  "_s};
}

} // namespace

// The enumerator's number is passed to the base class, so renumbering CurrentMember changes what
// the base receives. TopPanel, PSearchOption and ED_Desc are not created here; this constructor
// adds to them.
TFRepTarazJari::TFRepTarazJari(TMSConnection* connection, const QString& userCode, CurrentMember member,
                               QWidget* owner)
    : AccountLevelTrial(connection, userCode, int(member), currentShape(member), owner), m_member(member)
{
    const CurrentMemberValues& values = currentMemberValues(member);
    setWindowTitle(values.caption);
    setProperty("HelpContext", values.helpTopic);
    SB_Filter = new QPushButton(u"فيلتر  F6"_s, TopPanel);
    SB_Del = new QPushButton(u"حذف فيلتر"_s, TopPanel);
    buttonColumn()->addWidget(SB_Filter);
    buttonColumn()->addWidget(SB_Del);

    // The grid reads left to right as M_Bestan ... Acc_Code, the code at the right edge.
    addGrid(new ReportRows({{u"Acc_Code"_s, u"کد حساب"_s, ReportRows::Kind::Code},
                            {u"Acc_Name"_s, u"نام حساب"_s, ReportRows::Kind::Text},
                            {u"Bedeh"_s, u"بدهکار"_s, ReportRows::Kind::Money},
                            {u"Bestan"_s, u"بستانکار"_s, ReportRows::Kind::Money},
                            {u"M_Bedeh"_s, u"مانده بدهکار"_s, ReportRows::Kind::Money},
                            {u"M_Bestan"_s, u"مانده بستانکار"_s, ReportRows::Kind::Money}},
                           this),
            u"Acc_Name"_s);
    View1->setObjectName(u"cxGrid1DBTableView1"_s);
    // The widths before the grid style, which widens any column narrower than its caption.
    const int widths[] = {106, 240, 120, 120, 120, 120};
    View1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The 6 has to match both the widths array and the number of columns given to ReportRows
    // above.
    for (int c = 0; c < 6; ++c)
        View1->setColumnWidth(c, widths[c]);
    // The last column is stretched over the space left, so its 120 does not hold as a fixed width.
    View1->horizontalHeader()->setStretchLastSection(true);

    TotalsBar = new QWidget(this);
    auto* totals = new QHBoxLayout(TotalsBar);
    EdBedeh = new QLineEdit(TotalsBar);
    EdBestan = new QLineEdit(TotalsBar);
    EdMandeh = new QLineEdit(TotalsBar);
    Label22 = new QLabel(TotalsBar);
    totals->addWidget(new QLabel(u"جمع بدهکار"_s, TotalsBar));
    totals->addWidget(EdBedeh);
    totals->addWidget(new QLabel(u"جمع بستانکار"_s, TotalsBar));
    totals->addWidget(EdBestan);
    totals->addWidget(new QLabel(u"مانده"_s, TotalsBar));
    totals->addWidget(EdMandeh);
    totals->addWidget(Label22);
    totals->addStretch();
    // Under a right-to-left direction Qt mirrors AlignRight to the left edge. Fixing the direction
    // keeps the amounts at the right edge of their boxes.
    for (QLineEdit* box : {EdBedeh, EdBestan, EdMandeh}) {
        box->setReadOnly(true);
        box->setLayoutDirection(Qt::LeftToRight);
        box->setAlignment(Qt::AlignRight);
    }
    rootLayout()->addWidget(TotalsBar);
    addHeaderBar(values.plusSection, values.enterSection);

    // The name filter's panel.
    auto* panel = new QGridLayout(PSearchOption);
    panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), 0, 0);
    panel->addWidget(ED_Desc, 0, 1);
    BtnFilterOk = new QPushButton(u"قبول"_s, PSearchOption);
    BtnFilterBack = new QPushButton(u"بازگشت"_s, PSearchOption);
    panel->addWidget(BtnFilterOk, 1, 0);
    panel->addWidget(BtnFilterBack, 1, 1);
    finishForm(u"cxGrid1"_s);

    connect(SB_Filter, &QPushButton::clicked, this, [this] { openNameFilter(); });
    connect(SB_Del, &QPushButton::clicked, this, [this] { removeNameFilter(); });
    connect(BtnFilterOk, &QPushButton::clicked, this, [this] { acceptNameFilter(); });
    connect(ED_Desc, &QLineEdit::returnPressed, this, [this] { acceptNameFilter(); });
    connect(BtnFilterBack, &QPushButton::clicked, this, [this] { closeNameFilter(); });
    addFormShortcut(this, Qt::Key_F6, [this] { openNameFilter(); });
    // Nothing is computed yet, so the boxes start from zero totals with no side text.
    showTotals();
}

TFRepTarazJari::~TFRepTarazJari() = default;

// m_shown keeps a later show from undoing the user's column changes or opening the picker again.
// InitForm also calls this directly, so the set-up is done before codes are replayed, whichever of
// the two comes first.
void TFRepTarazJari::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    const CurrentMemberValues& values = currentMemberValues(m_member);
    setWindowTitle(values.caption);
    // The layout is looked up under the member's own form name, so the three members do not share
    // one.
    gridkit::restoreGridLayout(*View1, values.formName, u"cxGrid1"_s);
    openPicker(1);
}

void TFRepTarazJari::setPickerOpen(bool open)
{
    // For a member without the flag, a request to open is turned into an enable, so the widgets
    // end up enabled either way.
    if (!currentMemberValues(m_member).disablesWhilePicking)
        open = false;
    for (QWidget* w : std::initializer_list<QWidget*>{TopPanel, View1, TotalsBar, cxHeader1})
        w->setEnabled(!open);
}

// Unlike setPickerOpen, this ignores the member's flag: the widgets are locked behind the filter
// panel in all three members. The accept, close and remove methods each have to release them
// again.
void TFRepTarazJari::setFilterOpen(bool open)
{
    for (QWidget* w : std::initializer_list<QWidget*>{TopPanel, View1, TotalsBar, cxHeader1})
        w->setEnabled(!open);
}

// ---- The picker -------------------------------------------------------------------------------------

void TFRepTarazJari::lastLevelChosen()
{
    // Goes straight to runComputation and not through Compute, which may open the picker again.
    runComputation();
}

void TFRepTarazJari::pickerCancelled()
{
    // Cancelling only closes the picker and releases the widgets; the rows and totals on screen
    // stay as they were.
    P_Code->hide();
    setPickerOpen(false);
    BtnBack->setFocus();
}

void TFRepTarazJari::InitForm()
{
    // Replays the opener's codes from the top level down, as if they were picked by hand. For
    // SubsidiaryDetail, GAccCode is taken at level 1, KAccCode at level 2 and MAccCode is chosen
    // at level 3. A false from takeOpenerCode ends the replay at that level.
    FormShow();
    // The group member lists the level under the groups and receives no parent code to replay;
    // without a group code the deeper codes are not tried either.
    if (GAccCode.isEmpty() || m_member == CurrentMember::GroupGeneral)
        return;
    openPicker(1);
    if (!takeOpenerCode(1, GAccCode))
        return;
    openPicker(2);
    if (m_member == CurrentMember::GeneralSubsidiary) {
        // Choosing the general computes; a code not under the group leaves the list open.
        chooseInList(KAccCode);
        return;
    }
    if (KAccCode.isEmpty() || !takeOpenerCode(2, KAccCode))
        return;
    openPicker(3);
    chooseInList(MAccCode);
}

// ---- Computing --------------------------------------------------------------------------------------

engine::Params TFRepTarazJari::computeParams() const
{
    // m_selection may still hold vouchers from an earlier choice. They are sent only while
    // RzSelect is checked; otherwise an empty list goes out.
    const bool selected = RzSelect->isChecked();
    // WithCloseVoucher needs both RZAll and the check box, so with RZAll off it is 0 even if
    // chkWithCloseAcc is still checked.
    return {
        {u"Acc_Code"_s, chosenCode()},
        {u"RepKind"_s, RzRadioButton2->isChecked() ? 1 : 0},
        {u"S_Type"_s, Sanad_Kind},
        {u"WithCloseVoucher"_s, RZAll->isChecked() && chkWithCloseAcc->isChecked() ? 1 : 0},
        {u"SanadNums"_s, QVariant::fromValue(voucherListParam(selected ? m_selection : QVector<qint64>{}))},
        // Without a code the server lists every account of this form's own level.
        {u"RowLevel"_s, rowLevel()}};
}

bool TFRepTarazJari::Compute()
{
    if (m_member == CurrentMember::GroupGeneral) {
        P_Code->hide();
        setPickerOpen(false);
        return runComputation();
    }
    // Without this level's account the form computes every account of its level and offers the picker.
    const bool noAccount = chosenCode().isEmpty();
    // The picker is opened after the computation because runComputation hides P_Code and releases
    // the widgets; opened earlier, it would vanish at once. The account is tested beforehand, so
    // the decision rests on the state the call was made with.
    const bool done = runComputation();
    // The list offered is that of the missing parent: a form whose rowLevel is 3 opens list 2.
    if (noAccount)
        openPicker(rowLevel() - 1);
    // Tells only whether the computation succeeded, so it can be true while the picker stands
    // open.
    return done;
}

bool TFRepTarazJari::runComputation()
{
    TEST_MOD = true;
    P_Code->hide();
    const CurrentMemberValues& values = currentMemberValues(m_member);
    // Counted before the call, so failed computations are included.
    ++m_computations;
    const CallOutcome outcome = RunServerCall(
        {values.formName, u"dbo.usp_TarazJari;1"_s, computeParams(), OperationErrorText, m_connection});
    // Done ahead of the failure return, so an error does not leave the form locked.
    setPickerOpen(false);
    if (!outcome.succeeded()) {
        // Only a complete result is shown.
        m_all = {};
        // Cleared together with the rows, so figures of an earlier account do not stand under the
        // new choice.
        m_debitTotal = m_creditTotal = Currency();
        showRows();
        showTotals();
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // The balance columns of each row, exactly; the totals are the server's, over every row it answered.
    engine::ResultSet all = outcome.rows();
    // The order of these two names must match the order of the values appended to each row below:
    // debit side first, then credit side.
    all.columns << u"M_Bedeh"_s << u"M_Bestan"_s;
    const int debit = all.columnIndex(u"Bedeh"_s);
    const int credit = all.columnIndex(u"Bestan"_s);
    // Amounts travel as raw 64-bit integers in both directions, so none passes through floating
    // point. A null amount converts to 0.
    for (auto& row : all.rows) {
        const auto sides =
            server::finreports::closingSides({}, {}, Currency::fromRaw(row.value(debit).toLongLong()),
                                             Currency::fromRaw(row.value(credit).toLongLong()));
        row << sides.debit.raw() << sides.credit.raw();
    }
    m_all = std::move(all);
    m_debitTotal = Currency::fromRaw(outcome.output(u"Sum_Bedeh"_s).toLongLong());
    m_creditTotal = Currency::fromRaw(outcome.output(u"Sum_Bestan"_s).toLongLong());
    // The current name filter is applied to the new rows, so it survives a recomputation.
    showRows();
    View1->setFocus();
    showTotals();
    // Reached only on success, so a failed computation writes no activity entry here. Without FDM1
    // the entry is skipped and the result still stands.
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 4, values.activity, u"0"_s);
    return true;
}

void TFRepTarazJari::showRows()
{
    // Filtering starts from m_all each time and not from the rows on screen, so a wider filter
    // brings back rows that a narrower one removed.
    m_rows->setRows(rowsWithNameLike(m_all, u"Acc_Name"_s, m_nameFilter));
    if (m_rows->rowCount() > 0)
        View1->setCurrentIndex(m_rows->index(0, 0));
}

void TFRepTarazJari::showTotals()
{
    const CurrentBalance balance = currentBalance(m_debitTotal, m_creditTotal);
    EdBedeh->setText(currentMoneyText(m_debitTotal));
    EdBestan->setText(currentMoneyText(m_creditTotal));
    EdMandeh->setText(currentMoneyText(balance.amount));
    Label22->setText(balance.side);
}

// ---- The name filter --------------------------------------------------------------------------------

void TFRepTarazJari::openNameFilter()
{
    // The picker and the voucher panel are closed first, so the filter panel does not share the
    // form with them.
    P_Code->hide();
    S_Panel->hide();
    centrePanels();
    // Only the box is emptied. m_nameFilter stays in force until acceptance, so closing the panel
    // without accepting leaves the grid filtered as before.
    ED_Desc->clear();
    PSearchOption->show();
    PSearchOption->raise();
    setFilterOpen(true);
    ED_Desc->setFocus();
}

void TFRepTarazJari::acceptNameFilter()
{
    // Text made only of spaces becomes an empty filter, the same state that removeNameFilter sets.
    m_nameFilter = ED_Desc->text().trimmed();
    showRows();
    PSearchOption->hide();
    setFilterOpen(false);
    View1->setFocus();
}

void TFRepTarazJari::closeNameFilter()
{
    PSearchOption->hide();
    setFilterOpen(false);
    BtnBack->setFocus();
}

void TFRepTarazJari::removeNameFilter()
{
    PSearchOption->hide();
    setFilterOpen(false);
    m_nameFilter.clear();
    ED_Desc->clear();
    showRows();
    if (currentMemberValues(m_member).removeFilterChoosesAllVouchers)
        chooseAllVouchers();
}

// ---- The voucher choice, drill-down, printing --------------------------------------------------------

void TFRepTarazJari::refreshVoucherPanel()
{
    // Read at each opening, so vouchers made since the form opened are there.
    S_Panel->loadAll(Sanad_Kind, m_selection);
}

void TFRepTarazJari::openMemberBelow(const QString& code)
{
    // The right tested is that of the member about to open, not of this one. From the group form
    // the row's code is passed as the general code; below that it is passed as the subsidiary
    // code, under the group and general shown in the labels.
    if (m_member == CurrentMember::GroupGeneral) {
        if (!CurrentAccess.FR_TarazJari_KM) {
            ShowInfoMessage(NoAccessText());
            return;
        }
        OpenCurrentForm(this, CurrentMember::GeneralSubsidiary, Sanad_Kind, LbCodeGroup->text(), code, {});
        return;
    }
    if (!CurrentAccess.FR_TarazJari_MT) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    OpenCurrentForm(this, CurrentMember::SubsidiaryDetail, Sanad_Kind, LbCodeGroup->text(),
                    LbCodeKoll->text(), code);
}

void TFRepTarazJari::Print()
{
    if (!readyToPrint())
        return;
    report::TemplatePrintJob job;
    job.baseReport = u"RepTarazJ"_s;
    // With a name filter on, these are fewer rows than the totals cover. If the filter leaves
    // debits of 200 out of 900, the rows add up to 200 while SBedKol still prints 900.
    job.dataSets.push_back({u"FrxTaraz"_s, m_rows->rows(), kCurrentMoneyFields});
    // Label22 agrees with the totals below because showTotals runs after each change to them.
    job.objectTexts.insert(u"STash"_s, Label22->text());
    const CurrentBalance balance = currentBalance(m_debitTotal, m_creditTotal);
    job.variables.insert(u"SBedKol"_s, QVariant::fromValue(m_debitTotal));
    job.variables.insert(u"SBesKol"_s, QVariant::fromValue(m_creditTotal));
    job.variables.insert(u"SMande"_s, QVariant::fromValue(balance.amount));
    bindChosenAccount(job);
    report::PrintWithTemplate(job);
}

// ---- Opening from another form ----------------------------------------------------------------------

TFRepTarazJari* FindCurrentForm(CurrentMember member)
{
    return FindOpenForm<TFRepTarazJari>(currentMemberValues(member).formName);
}

void OpenCurrentForm(QWidget* from, CurrentMember member, int sanadKind, const QString& gCode,
                     const QString& kCode, const QString& mCode)
{
    const CurrentMemberValues& values = currentMemberValues(member);
    auto* form = CreateLevelForm<TFRepTarazJari>(from, values.formName, values.className,
                                                 CurrentFormOpenText(), sanadKind, gCode, kCode, mCode);
    if (!form)
        return;
    // Shown before InitForm, which may compute and raise messages; they then appear with the form
    // already on screen.
    ShowReportBeside(form);
    form->InitForm();
}

} // namespace finreports
