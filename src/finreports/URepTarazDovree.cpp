/*
 * Computes and shows a trial balance over a date range, one form class serving three account
 * levels through a table of values per member. Control runs from the account picker to the date
 * panel, whose accept copies the typed dates into the two date labels and calls the server;
 * drill-down skips both by passing codes and labels to a new form. The labels, not the edit boxes,
 * hold the range that the computation, the print and the next form read. The full result stays in
 * m_all, and the grid and footer show what the name filter leaves of it, so filtering needs no new
 * server call.
 */
#include "URepTarazDovree.h"

#include "AccountPanel.h"
#include "ReportFrame.h"
#include "VoucherChoicePanel.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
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
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// This member disables the whole form while a panel is open, and it is the one whose first picker
// cancel goes on to the date panel, because it can compute without a chosen account.
const PeriodMemberValues kGroupGeneral{
    u"TFRepTarazDovree_GK"_s,
    u"FRepTarazDovree_GK"_s,
    u"تراز دوره اي گروه - کل"_s,
    u"کد گـــــــــــــــــــروه داراي کل نمي باشد. کد ديگري انتخاب کنيد"_s,
    1,
    u"+   گزارش دفتر کل  "_s,
    u"Enter گزارش تراز دوره اي کل معين   "_s,
    u"تراز دوره ای گروه - کل"_s,
    true,
    true,
};
// Disables the form like the group member, but a first cancel opens nothing, since this member
// needs a general account before it can compute.
const PeriodMemberValues kGeneralSubsidiary{
    u"TFRepTarazDovree_KM"_s,
    u"FRepTarazDovree_KM"_s,
    u"تراز دوره اي کل - معين"_s,
    u"کد کـــــــــــــــــــــل داراي معين نمي باشد. کد ديگري انتخاب کنيد"_s,
    2,
    u"+   گزارش دفتر معين "_s,
    u"Enter گزارش تراز دوره اي معين تفصيل  "_s,
    u"تراز دوره ای کل-معین"_s,
    true,
    false,
};
// The Enter section is empty because there is no period form below this one. The dates, grid and
// footer stay usable while its panels are open.
const PeriodMemberValues kSubsidiaryDetail{
    u"TFRepTarazDovree_MT"_s,
    u"FRepTarazDovree_MT"_s,
    u"تراز دوره اي معين - تفصيل"_s,
    u"کد مــــــــــــــــــعين داراي تفصيل نمي باشد. کد ديگري انتخاب کنيد"_s,
    3,
    u"+   گزارش دفتر تفصيل "_s,
    QString(),
    u"تراز دوره ای معین - تفضیل"_s,
    false,
    false,
};

} // namespace

// Returns a reference to a constant of this file, so callers may keep it for the life of the
// program.
const PeriodMemberValues& periodMemberValues(PeriodMember member)
{
    switch (member) {
    case PeriodMember::GroupGeneral:
        return kGroupGeneral;
    case PeriodMember::GeneralSubsidiary:
        return kGeneralSubsidiary;
    case PeriodMember::SubsidiaryDetail:
        // Leaves the switch for the return below, which also gives a value outside the enum a
        // valid table.
        break;
    }
    return kSubsidiaryDetail;
}

QString PeriodFormOpenText()
{
    return u"در آن واحد شما نميتوانيد 2 نوع گزارش تراز دوره اي را بطور همزمان مشاهده نماييد\nابتدا از فرم مربوط به نمايش اين گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد"_s;
}

namespace
{

// Builds the captions and messages handed to the base constructor. The message for an empty list
// and the level to return to come from the member's table, so a change there reaches the picker
// without an edit here.
AccountLevelShape periodShape(PeriodMember member)
{
    const PeriodMemberValues& values = periodMemberValues(member);
    const bool wide = member == PeriodMember::GroupGeneral;
    return {values.formName,
            {wide ? u"کد گـروه :"_s : u"کد گروه :"_s, wide ? u"نام گـروه :"_s : u"نام گروه :"_s,
             u"کد کـــل:"_s, member == PeriodMember::GeneralSubsidiary ? u"نام کـــل:"_s : u"نام کــــل:"_s,
             u"کد معين:"_s, u"نام معين:"_s},
            QString(),
            u" شرح در سند"_s,
            values.emptyListMessage,
            values.emptyListLevel,
            u"گزارش تراز دوره اي "_s};
}

} // namespace

// The enum's number goes to the base as the level of the listed accounts: 2 for general, 3 for
// subsidiary, 4 for detail. The enum values must therefore keep matching the account levels.
TFRepTarazDovree::TFRepTarazDovree(TMSConnection* connection, const QString& userCode, PeriodMember member,
                                   QWidget* owner)
    : AccountLevelTrial(connection, userCode, int(member), periodShape(member), owner), m_member(member)
{
    const PeriodMemberValues& values = periodMemberValues(member);
    setWindowTitle(u"گزارش تراز دوره"_s);

    // The labels sit in a widget of their own so that setPickerOpen can disable them together.
    // They start empty and are filled by SearchOptionOk or OpenPeriodForm.
    DateBar = new QWidget(this);
    auto* dates = new QHBoxLayout(DateBar);
    LB_AzDate = new QLabel(DateBar);
    LB_TaDate = new QLabel(DateBar);
    // Labels have no double-click signal, so the filter lets eventFilter open the date panel from
    // them.
    LB_AzDate->installEventFilter(this);
    LB_TaDate->installEventFilter(this);
    dates->addWidget(new QLabel(u"از تاريخ :"_s, DateBar));
    dates->addWidget(LB_AzDate);
    dates->addWidget(new QLabel(u"تا تاريخ :"_s, DateBar));
    dates->addWidget(LB_TaDate);
    dates->addStretch();
    rootLayout()->addWidget(DateBar);

    addGrid(new ReportRows({{u"Acc_Code"_s, u"کد حساب"_s, ReportRows::Kind::Code},
                            {u"AccName"_s, u"نام حساب"_s, ReportRows::Kind::Text},
                            {u"G_Bedeh"_s, u"بده از قبل"_s, ReportRows::Kind::Money},
                            {u"G_Bestan"_s, u"بس از قبل"_s, ReportRows::Kind::Money},
                            {u"D_Bedeh"_s, u"بده طي دوره"_s, ReportRows::Kind::Money},
                            {u"D_Bestan"_s, u"بس طي دوره"_s, ReportRows::Kind::Money},
                            {u"M_Bedeh"_s, u"بده آخر دوره"_s, ReportRows::Kind::Money},
                            {u"M_Bestan"_s, u"بس آخر روره"_s, ReportRows::Kind::Money}},
                           this),
            u"AccName"_s);
    View1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Footer = new gridkit::GridFooter(*View1, this);
    // The order the print reads them in.
    for (const QString& f :
         {u"G_Bestan"_s, u"G_Bedeh"_s, u"D_Bestan"_s, u"D_Bedeh"_s, u"M_Bedeh"_s, u"M_Bestan"_s})
        Footer->addSum(f, gridkit::SumKind::Money);
    rootLayout()->addWidget(Footer);
    addHeaderBar(values.plusSection, values.enterSection);

    // The date panel, with the name search.
    auto* panel = new QGridLayout(PSearchOption);
    panel->addWidget(new QLabel(u"  محدوده تاريخ  "_s, PSearchOption), 0, 0, 1, 2);
    AzEdit = new QLineEdit(PSearchOption);
    TaEdit = new QLineEdit(PSearchOption);
    for (QLineEdit* box : {AzEdit, TaEdit}) {
        // Each 9 demands a digit and blanks show as underscores. With a mask set, Qt emits
        // returnPressed only for a complete entry, so Enter moves on from a box only when its date
        // is fully typed.
        box->setInputMask(u"9999/99/99;_"_s);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    panel->addWidget(new QLabel(u"از تاريخ  :"_s, PSearchOption), 1, 0);
    panel->addWidget(AzEdit, 1, 1);
    panel->addWidget(new QLabel(u"تا تاريخ  :"_s, PSearchOption), 2, 0);
    panel->addWidget(TaEdit, 2, 1);
    panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), 3, 0);
    panel->addWidget(ED_Desc, 3, 1);
    BtnOk = new QPushButton(u"قبول"_s, PSearchOption);
    BtnPanelBack = new QPushButton(u"بازگشت"_s, PSearchOption);
    SB_Del = new QPushButton(u"حذف فيلتر"_s, PSearchOption);
    panel->addWidget(BtnOk, 4, 0);
    panel->addWidget(BtnPanelBack, 4, 1);
    panel->addWidget(SB_Del, 5, 0, 1, 2);
    finishForm(u"View1"_s);

    connect(BtnOk, &QPushButton::clicked, this, [this] { SearchOptionOk(); });
    connect(ED_Desc, &QLineEdit::returnPressed, this, [this] { SearchOptionOk(); });
    connect(BtnPanelBack, &QPushButton::clicked, this, [this] { closeSearchPanel(); });
    // The panel closes without accepting its dates. Only the name filter is dropped, and the rows
    // come back from m_all for the range already computed.
    connect(SB_Del, &QPushButton::clicked, this, [this] {
        closeDatePanel();
        removeNameFilter();
    });
    connect(AzEdit, &QLineEdit::returnPressed, TaEdit, [this] { TaEdit->setFocus(); });
    connect(TaEdit, &QLineEdit::returnPressed, ED_Desc, [this] { ED_Desc->setFocus(); });
    addFormShortcut(this, Qt::Key_F6, [this] { openDatePanel(); });
}

TFRepTarazDovree::~TFRepTarazDovree() = default;

// InitForm calls this too, so the guard keeps a second call from resetting the date boxes and
// reopening the first picker.
void TFRepTarazDovree::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    const PeriodMemberValues& values = periodMemberValues(m_member);
    setWindowTitle(values.caption);
    // The layout is stored under the member's form name, so the three members keep separate column
    // settings.
    gridkit::restoreGridLayout(*View1, values.formName, u"View1"_s);
    const ReportDates dates = defaultReportDates(ReportOptions::Accounting);
    // Only the boxes get the default range. The labels stay as they are until the panel is
    // accepted, so a form opened without labels cannot compute before that.
    AzEdit->setText(dates.from);
    TaEdit->setText(dates.to);
    // Must be set before any cancel can arrive: pickerCancelled uses it to tell the first picker
    // from later ones.
    m_firstShow = true;
    openPicker(1);
}

// The top panel and header always follow the picker. The dates, grid and footer follow it only
// where disablesDatesAndGrid is set: with open true they are disabled for the group and general
// members and stay enabled for the detail member.
void TFRepTarazDovree::setPickerOpen(bool open)
{
    TopPanel->setEnabled(!open);
    cxHeader1->setEnabled(!open);
    const bool all = periodMemberValues(m_member).disablesDatesAndGrid;
    DateBar->setEnabled(!open || !all);
    View1->setEnabled(!open || !all);
    Footer->setEnabled(!open || !all);
}

void TFRepTarazDovree::setDatePanelOpen(bool open)
{
    // The subsidiary form's date panel leaves the rest of the form usable.
    if (!periodMemberValues(m_member).disablesDatesAndGrid) {
        // Passes false even when the panel opens, which also enables again whatever an open picker
        // had disabled.
        setPickerOpen(false);
        return;
    }
    setPickerOpen(open);
}

// ---- The picker -------------------------------------------------------------------------------------

void TFRepTarazDovree::lastLevelChosen()
{
    // Choosing the account does not compute yet; the computation waits for the date panel's
    // accept.
    P_Code->hide();
    openDatePanel();
}

void TFRepTarazDovree::pickerCancelled()
{
    if (m_firstShow) {
        m_firstShow = false;
        if (periodMemberValues(m_member).firstCancelOpensDates)
            openDatePanel();
        // The other members stay disabled: Esc closes the form, F6 and F5 still work.
        return;
    }
    // A later cancel gives the form back with the account and rows it already had.
    setPickerOpen(false);
    BtnBack->setFocus();
}

// Walks the picker down level by level, because each list depends on the account chosen above it.
// For the detail member with codes 1, 11 and 1101, it takes group 1, then general 11, then looks
// for 1101 in the third list. If a step fails, the deeper ones are not tried and chosen stays
// false.
void TFRepTarazDovree::InitForm()
{
    FormShow();
    bool chosen = false;
    P_Code->open(1, {}, {});
    if (!GAccCode.isEmpty())
        takeOpenerCode(1, GAccCode);
    switch (m_member) {
    case PeriodMember::GroupGeneral:
        openPicker(1);
        chosen = chooseInList(GAccCode);
        break;
    case PeriodMember::GeneralSubsidiary:
        openPicker(2);
        chosen = !SelectedGroup.isEmpty() && chooseInList(KAccCode);
        break;
    case PeriodMember::SubsidiaryDetail: {
        openPicker(2);
        if (!SelectedGroup.isEmpty() && !KAccCode.isEmpty() && takeOpenerCode(2, KAccCode)) {
            openPicker(3);
            chosen = chooseInList(MAccCode);
        }
        break;
    }
    }
    // Cleared before the early return as well, so cancelling a picker left open here enables the
    // form again.
    m_firstShow = false;
    // A code the opener gave that is not in its list leaves the picker open on it: nothing is computed
    // for an account the form does not show.
    if (!chosen)
        return;
    PSearchOption->hide();
    // The form is enabled before Compute, not after, because Compute may open the date panel on a
    // bad label and that panel's disabling must stand.
    setPickerOpen(false);
    Compute();
}

// ---- Computing --------------------------------------------------------------------------------------

engine::Params TFRepTarazDovree::computeParams() const
{
    // Reads the labels, so dates typed but not accepted have no effect. The voucher numbers go
    // only while RzSelect is checked; otherwise an empty list is sent, even if m_selection still
    // holds an earlier choice.
    return {{u"Acc_Code"_s, chosenCode()},
            {u"AzDate"_s, reportStartDate(LB_AzDate->text())},
            {u"TaDate"_s, reportEndDate(LB_TaDate->text())},
            {u"RepKind"_s, RzRadioButton2->isChecked() ? 1 : 0},
            {u"S_Type"_s, Sanad_Kind},
            {u"WithCloseVoucher"_s, chkWithCloseAcc->isChecked() ? 1 : 0},
            {u"SanadNums"_s,
             QVariant::fromValue(voucherListParam(RzSelect->isChecked() ? m_selection : QVector<qint64>{}))}};
}

bool TFRepTarazDovree::Compute()
{
    // Only the group form has a meaning for no account (every general account); the others wait for the
    // picker.
    if (chosenCode().isEmpty()) {
        // The picker opens one level above the listed rows. The group member does not stop here:
        // it goes on to compute with an empty code while the picker is open.
        openPicker(rowLevel() - 1);
        if (m_member != PeriodMember::GroupGeneral)
            return false;
    }
    // The labels are tested one at a time, so a bad start is reported before the end is looked at.
    // An empty label fails too, which sends a form without a range to the date panel.
    if (!IsValidSolarDate(LB_AzDate->text().trimmed())) {
        ShowInfoMessage(u"تاريخ شروع گزارش را درست وارد کنيد"_s);
        openDatePanel();
        return false;
    }
    if (!IsValidSolarDate(LB_TaDate->text().trimmed())) {
        ShowInfoMessage(u"تاريخ پايان گزارش را درست کنيد"_s);
        openDatePanel();
        return false;
    }
    const bool done = runComputation();
    View1->setFocus();
    return done;
}

// Shared by Compute and SearchOptionOk. The latter does not pass through Compute, so the account
// test is repeated here.
bool TFRepTarazDovree::runComputation()
{
    const PeriodMemberValues& values = periodMemberValues(m_member);
    // No account of the form's own level: the rows would be of another level.
    if (chosenCode().isEmpty() && m_member != PeriodMember::GroupGeneral) {
        openPicker(rowLevel() - 1);
        return false;
    }
    const CallOutcome outcome = RunServerCall(
        {values.formName, u"dbo.usp_TarazDovre;1"_s, computeParams(), OperationErrorText, m_connection});
    if (!outcome.succeeded()) {
        // Only a complete result is shown.
        m_all = {};
        m_rows->clear();
        Footer->recompute();
        // A failure without text clears the form silently; the return value is then the only sign
        // of it.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    m_all = outcome.rows();
    applyNameFilter();
    // Activity is recorded only after a successful computation, and skipped when the data module
    // does not exist.
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 4, values.activity, u"0"_s);
    return true;
}

// Filters from m_all each time, so a new filter does not narrow the result of the last one. The
// footer is recomputed after the rows change, and Print takes its totals from it.
void TFRepTarazDovree::applyNameFilter()
{
    m_rows->setRows(rowsWithNameLike(m_all, u"AccName"_s, m_nameFilter));
    Footer->recompute();
    if (m_rows->rowCount() > 0)
        View1->setCurrentIndex(m_rows->index(0, 0));
}

void TFRepTarazDovree::removeNameFilter()
{
    m_nameFilter.clear();
    ED_Desc->clear();
    applyNameFilter();
}

// ---- The date panel ---------------------------------------------------------------------------------

void TFRepTarazDovree::openDatePanel()
{
    TEST_MOD = true;
    // The picker and the voucher panel are hidden first so that the date panel is the only one in
    // front.
    P_Code->hide();
    S_Panel->hide();
    centrePanels();
    PSearchOption->show();
    PSearchOption->raise();
    setDatePanelOpen(true);
    AzEdit->setFocus();
    // Selects from the month onward, as the year seldom changes: in 1403/05/12 position 5 is the 0
    // of 05, so typing replaces 05/12. The length runs past the end and Qt cuts it there.
    AzEdit->setSelection(5, AzEdit->text().size());
}

// Leaves the labels alone, so the last accepted range stays in force whatever the boxes hold.
void TFRepTarazDovree::closeDatePanel()
{
    PSearchOption->hide();
    setDatePanelOpen(false);
    setPickerOpen(false);
}

bool TFRepTarazDovree::SearchOptionOk()
{
    TEST_MOD = false;
    // On a refused range the panel stays open with the focus in the failing box, and the labels
    // keep the old range.
    const DateCheck check = checkReportDates(AzEdit->text(), TaEdit->text());
    if (check.failed != DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    // The labels must be set before the voucher list is loaded and the computation runs, since
    // both take the range from them.
    LB_AzDate->setText(AzEdit->text().trimmed());
    LB_TaDate->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    S_Panel->load(reportStartDate(LB_AzDate->text()), reportEndDate(LB_TaDate->text()), Sanad_Kind);
    // Set before the computation, which ends by applying this filter to the new rows.
    m_nameFilter = ED_Desc->text().trimmed();
    const bool done = runComputation();
    View1->setFocus();
    setPickerOpen(false);
    return done;
}

// ---- Drill-down, printing, keys ---------------------------------------------------------------------

void TFRepTarazDovree::openMemberBelow(const QString& code)
{
    // The right tested is that of the form to be opened, not of this one. From group 1, Enter on
    // general account 11 passes 1 and 11; from there, Enter on subsidiary 1101 passes 1, 11 and
    // 1101, so the new form can repeat the whole path in its picker.
    if (m_member == PeriodMember::GroupGeneral) {
        if (!CurrentAccess.FR_TarazDovree_KM) {
            ShowInfoMessage(NoAccessText());
            return;
        }
        OpenPeriodForm(this, PeriodMember::GeneralSubsidiary, Sanad_Kind, LbCodeGroup->text(), code, {},
                       LB_AzDate->text(), LB_TaDate->text());
        return;
    }
    if (!CurrentAccess.FR_TarazDovree_MT) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    OpenPeriodForm(this, PeriodMember::SubsidiaryDetail, Sanad_Kind, LbCodeGroup->text(), LbCodeKoll->text(),
                   code, LB_AzDate->text(), LB_TaDate->text());
}

std::pair<QString, QString> TFRepTarazDovree::ledgerRange() const
{
    return {LB_AzDate->text(), LB_TaDate->text()};
}

void TFRepTarazDovree::Print()
{
    if (!readyToPrint())
        return;
    report::TemplatePrintJob job;
    job.baseReport = u"RepTaraz_D"_s;
    const QStringList money = {u"G_Bedeh"_s,  u"G_Bestan"_s, u"D_Bedeh"_s,
                               u"D_Bestan"_s, u"M_Bedeh"_s,  u"M_Bestan"_s};
    // Sends the rows the grid shows, after the name filter, so that the printed lines agree with
    // the footer's sums.
    job.dataSets.push_back({u"FrxTaraz"_s, m_rows->rows(), money});
    const auto sum = [this](const QString& f) {
        // A column without a sum is printed as zero.
        return QVariant::fromValue(Footer->money(f).value_or(Currency()));
    };
    // SBed and SBes carry the closing sides, BedKol and BesKol the movement inside the range. The
    // sums from before the range are not bound as variables, though their columns are in the data
    // set.
    job.variables.insert(u"SBed"_s, sum(u"M_Bedeh"_s));
    job.variables.insert(u"SBes"_s, sum(u"M_Bestan"_s));
    job.variables.insert(u"BedKol"_s, sum(u"D_Bedeh"_s));
    job.variables.insert(u"BesKol"_s, sum(u"D_Bestan"_s));
    bindChosenAccount(job);
    // Each end of the range is bound twice: converted to a date, and as the label's text.
    job.variables.insert(u"AzDate"_s, reportStartDate(LB_AzDate->text()));
    job.variables.insert(u"FAzDate"_s, LB_AzDate->text());
    job.variables.insert(u"TaDate"_s, reportEndDate(LB_TaDate->text()));
    job.variables.insert(u"FTaDate"_s, LB_TaDate->text());
    report::PrintWithTemplate(job);
}

void TFRepTarazDovree::closeSearchPanel()
{
    closeDatePanel();
    View1->setFocus();
}

bool TFRepTarazDovree::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == LB_AzDate || watched == LB_TaDate)) {
        openDatePanel();
        // Returning true ends the handling of the double-click. Other events go on to the base
        // class, which may watch objects of its own.
        return true;
    }
    return AccountLevelTrial::eventFilter(watched, event);
}

// ---- Opening from another form ----------------------------------------------------------------------

TFRepTarazDovree* FindPeriodForm(PeriodMember member)
{
    // Looks up by the member's form name, since all three members share one class.
    return FindOpenForm<TFRepTarazDovree>(periodMemberValues(member).formName);
}

void OpenPeriodForm(QWidget* from, PeriodMember member, int sanadKind, const QString& gCode,
                    const QString& kCode, const QString& mCode, const QString& fromLabel,
                    const QString& toLabel)
{
    const PeriodMemberValues& values = periodMemberValues(member);
    auto* form = CreateLevelForm<TFRepTarazDovree>(from, values.formName, values.className,
                                                   PeriodFormOpenText(), sanadKind, gCode, kCode, mCode);
    if (!form)
        return;
    // The labels come before InitForm because its Compute reads them; set later, the new form
    // would report a wrong date and open its date panel.
    form->LB_AzDate->setText(fromLabel);
    form->LB_TaDate->setText(toLabel);
    ShowReportBeside(form);
    form->InitForm();
}

void EnterPeriodFormAt(QWidget* from, engine::Connection& db, int level, const QString& code, int sanadKind,
                       const QString& fromLabel, const QString& toLabel)
{
    // Keeps level + 1 within the enum for the cast below; a row at the detail level has no form
    // beneath it.
    if (level < 1 || level > 3)
        return;
    const bool allowed = level == 1   ? CurrentAccess.FR_TarazDovree_GK
                         : level == 2 ? CurrentAccess.FR_TarazDovree_KM
                                      : CurrentAccess.FR_TarazDovree_MT;
    if (!allowed) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // Builds the path of parents that InitForm walks. Level 1 needs no lookup, level 2 one, and
    // level 3 two, first the general account and then its group. If the first finds nothing, the
    // second is skipped and the group stays empty.
    QString g, k, m;
    if (level == 1) {
        g = code;
    } else if (level == 2) {
        g = server::finreports::parentAccountCode(db, code);
        k = code;
    } else {
        k = server::finreports::parentAccountCode(db, code);
        g = k.isEmpty() ? QString() : server::finreports::parentAccountCode(db, k);
        m = code;
    }
    // A row of level 1 opens member 2, which lists the accounts of level 2 under it; level 3 opens
    // member 4.
    OpenPeriodForm(from, PeriodMember(level + 1), sanadKind, g, k, m, fromLabel, toLabel);
}

} // namespace finreports
