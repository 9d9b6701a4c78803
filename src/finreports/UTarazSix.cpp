/*
 * Adds a voucher choice to the level trial balance of TLevelTrialFrame and sends it with the level
 * and the range to the server procedure. Accepted dates reload S_Panel; the keys ticked there
 * reach m_selection only through confirmVouchers, which then runs SearchOptionOk, the same accept
 * that printing goes through. computeParams reads the widgets at the moment of the call, so a
 * changed choice counts from the next computation on. The screen and the printed page both use the
 * rows of the last computation.
 */
#include "UTarazSix.h"

#include "URepTarazDovree.h"
#include "VoucherChoicePanel.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridFooter.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// The keys in summedMoney, debitField, creditField and descriptionField must be spelt exactly as
// in the columns list. Debit and credit point at the D_ pair, the movement inside the period, and
// not at the G_ or M_ pairs.
ReportFormSpec tarazSixSpec()
{
    ReportFormSpec spec;
    spec.formName = u"FTarazSix"_s;
    spec.caption = u"تراز هاي دوره اي"_s;
    spec.gridSuffix = u"Grid1"_s;
    spec.baseReport = u"RepTarazS"_s;
    spec.exportName = u"تراز دوره اي"_s;
    spec.columns = {{u"Acc_Code"_s, u"کد حساب"_s, ReportRows::Kind::Code},
                    {u"AccName"_s, u"نام حساب"_s, ReportRows::Kind::Text},
                    {u"G_Bedeh"_s, u"بده از قبل"_s, ReportRows::Kind::Money},
                    {u"G_Bestan"_s, u"بس از قبل"_s, ReportRows::Kind::Money},
                    {u"D_Bedeh"_s, u"بده طي دوره"_s, ReportRows::Kind::Money},
                    {u"D_Bestan"_s, u"بس طي دوره"_s, ReportRows::Kind::Money},
                    {u"M_Bedeh"_s, u"بده آخر دوره"_s, ReportRows::Kind::Money},
                    {u"M_Bestan"_s, u"بس آخر دوره"_s, ReportRows::Kind::Money}};
    spec.summedMoney = {u"G_Bedeh"_s,  u"G_Bestan"_s, u"D_Bedeh"_s,
                        u"D_Bestan"_s, u"M_Bedeh"_s,  u"M_Bestan"_s};
    spec.debitField = u"D_Bedeh"_s;
    spec.creditField = u"D_Bestan"_s;
    spec.descriptionField = u"AccName"_s;
    return spec;
}

} // namespace

// Levels run from 1 to 4 and the list from 0, so level 3 takes index 2. QStringList::value gives
// an empty string for a level outside that range instead of failing. Each text ends in a space
// because it stops at "from date", ready for what follows it.
QString TFTarazSix::captionPrefix(int level)
{
    static const QStringList prefixes = {
        u"تراز شش ستوني در سطح گروه از تاريخ "_s, u"تراز شش ستوني در سطح کل از تاريخ "_s,
        u"تراز شش ستوني در سطح معين از تاريخ "_s, u"تراز شش ستوني در سطح تفصيل از تاريخ "_s};
    return prefixes.value(level - 1);
}

TFTarazSix::TFTarazSix(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TLevelTrialFrame(connection, userCode, tarazSixSpec(), owner)
{
    setProperty("HelpContext", 18101511);
    CheckBox3->setText(u"نمایش نــــــام حساب"_s);
    // The level box sits in the range row, before the range.
    QWidget* body = AzLb->parentWidget();
    auto* vouchers = new QGroupBox(u"محاسبه گزارش"_s, body);
    auto* voucherLayout = new QHBoxLayout(vouchers);
    // Both buttons share the group box as parent, which makes them exclude each other: checking
    // one unchecks the other. computeParams therefore needs to look at RzSelect alone.
    RZAll = new QRadioButton(u"همه اسناد"_s, vouchers);
    RzSelect = new QRadioButton(u"اسناد انتخابی"_s, vouchers);
    RZAll->setChecked(true);
    CheckBox1 = new QCheckBox(u"همراه با سند بستن حساب ها"_s, vouchers);
    CheckBox1->setChecked(true);
    SpeedButton1 = new QPushButton(u"انتخاب سند"_s, vouchers);
    SpeedButton1->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(RZAll), static_cast<QWidget*>(RzSelect),
                       static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(SpeedButton1)})
        voucherLayout->addWidget(w);
    RadioGroup2 = new QGroupBox(u"  انتخاب نوع نمايش  "_s, body);
    auto* display = new QHBoxLayout(RadioGroup2);
    auto* upper = new QRadioButton(u"با سطوح بالا"_s, RadioGroup2);
    upper->setChecked(true);
    display->addWidget(upper);
    display->addWidget(new QRadioButton(u"فقط سطح جاري"_s, RadioGroup2));
    RadioGroup2->setEnabled(false);
    placeLevelBox(body);
    // The choices get a row of their own under the range: beside it their texts were cut at 800 pixels.
    if (auto* rows = qobject_cast<QBoxLayout*>(body->layout())) {
        // Index 1 puts the new row directly after the first item of the body's layout.
        auto* choices = new QHBoxLayout;
        choices->addWidget(vouchers);
        choices->addWidget(RadioGroup2);
        choices->addStretch();
        rows->insertLayout(1, choices);
    }

    // The date panel: its own mask, the closing voucher chosen outside it, two search boxes shown disabled.
    for (QLineEdit* box : {AzEdit, TaEdit})
        box->setInputMask(u"0000/00/00;_"_s); // digits the user may leave out
    chkWithCloseSanad->hide();
    if (auto* panel = qobject_cast<QGridLayout*>(PSearchOption->layout())) {
        SearchText = new QLineEdit(PSearchOption);
        SearchAmount = new QLineEdit(PSearchOption);
        panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), 5, 0);
        panel->addWidget(SearchText, 5, 1);
        panel->addWidget(new QLabel(u"جستجو در مبلغ :"_s, PSearchOption), 6, 0);
        panel->addWidget(SearchAmount, 6, 1);
        SearchText->setEnabled(false);
        SearchAmount->setEnabled(false);
        PSearchOption->adjustSize();
    }
    // The panel is a child of the form and not of a layout, so it floats over the grid and has to
    // be positioned by hand, in showCentred and in resizeEvent.
    S_Panel = new VoucherChoicePanel(connection, this);

    addHeaderSection(u"Enter  جزئيات تراز دوره اي "_s, [this] { EnterRow(); });
    // The buttons are bound by clicked and not by toggled. The choose methods call setChecked
    // themselves, which emits no clicked, so they do not start themselves again.
    connect(RZAll, &QRadioButton::clicked, this, [this] { chooseAllVouchers(); });
    connect(RzSelect, &QRadioButton::clicked, this, [this] { chooseSelectedVouchers(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { openVoucherPanel(); });
    connect(S_Panel, &VoucherChoicePanel::confirmRequested, this, [this] { confirmVouchers(); });
    connect(S_Panel, &VoucherChoicePanel::backRequested, this, [this] { closeVoucherPanel(); });
    watchRangeAndGrid();
}

void TFTarazSix::OpenDatePanel()
{
    // The index is read before openDatePanel and written back after it, so the user's state choice
    // survives whatever the opening does to the box.
    const int state = RadioGroup1->currentIndex();
    AzLb->clear();
    TaLb->clear();
    SearchText->clear();
    SearchAmount->clear();
    S_Panel->hide();
    openDatePanel();
    RadioGroup1->setCurrentIndex(state);
}

// Once a level is picked the date panel follows, with its labels emptied, so the new level gets
// its range accepted anew.
void TFTarazSix::LevelListClosed()
{
    OpenDatePanel();
}

void TFTarazSix::Back()
{
    // The close button is disabled while a panel is open, so the form closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// The values must stay in step with the widgets' rules: choosing selected vouchers unticks
// CheckBox1, so WithCloseVoucher goes out as 0 then. SanadNums is filled only while RzSelect is
// checked; with all vouchers it is a list without rows, even if m_selection still holds keys from
// an earlier choice.
engine::Params TFTarazSix::computeParams() const
{
    return {{u"Level"_s, level()},
            {u"AzDate"_s, fromDate()},
            {u"TaDate"_s, toDate()},
            {u"S_Kind"_s, int(voucherState())},
            {u"WithCloseVoucher"_s, CheckBox1->isChecked() ? 1 : 0},
            {u"S_Type"_s, Sanad_Kind},
            {u"SanadNums"_s,
             QVariant::fromValue(voucherListParam(RzSelect->isChecked() ? m_selection : QVector<qint64>{}))}};
}

// The panel offers the vouchers of the accepted range only. Loading also unticks every row, but
// m_selection is a separate copy and keeps the keys confirmed before.
void TFTarazSix::datesAccepted()
{
    S_Panel->load(fromDate(), toDate(), Sanad_Kind);
}

engine::ResultSet TFTarazSix::computeRows()
{
    // The flag is lowered before the call because the call may throw. A failed computation then
    // leaves it false, and it cannot vouch for older rows.
    m_computed = false;
    const CallOutcome outcome = RunServerCallOrThrow(
        {spec().formName, u"dbo.usp_RepTarazS;1"_s, computeParams(), OperationErrorText, m_connection});
    m_computed = outcome.succeeded();
    return outcome.rows();
}

void TFTarazSix::afterCompute()
{
    showComputed(captionPrefix(level()), u"گزارش تراز دوره ای"_s);
}

bool TFTarazSix::computeBeforePrint()
{
    // The date panel's accept, its date tests included: the labels may have been emptied by its opening.
    return SearchOptionOk();
}

void TFTarazSix::preparePrint(report::TemplatePrintJob& job)
{
    // The printed rows are the computed ones, so paper follows the voucher choice as the screen does.
    job.dataSets.push_back({u"Taraz"_s, rows().rows(), spec().summedMoney});
    // These four variables repeat values of computeParams, read again from the widgets. A change
    // in how one of them is derived belongs in both places, or the paper's heading will disagree
    // with its rows.
    job.variables.insert(u"Level"_s, level());
    job.variables.insert(u"S_Kind"_s, int(voucherState()));
    job.variables.insert(u"WithCloseVoucher"_s, CheckBox1->isChecked() ? 1 : 0);
    job.variables.insert(u"S_Type"_s, Sanad_Kind);
    addPrintRange(job, u"azdate"_s, u"TAdate"_s);
}

// ---- The voucher choice -----------------------------------------------------------------------------

void TFTarazSix::chooseAllVouchers()
{
    // Setting the button here lets the method be called directly as well as from a click.
    // CheckBox1 becomes usable again but stays unticked if the other choice unticked it.
    // m_selection is left alone, since computeParams ignores it in this state.
    RZAll->setChecked(true);
    CheckBox1->setEnabled(true);
    SpeedButton1->setEnabled(false);
}

// Starts a fresh choice: old ticks are removed before the panel opens. The closing voucher option
// is unticked and locked, because here the ticked list alone names the vouchers. m_selection
// changes only when the panel is confirmed.
void TFTarazSix::chooseSelectedVouchers()
{
    RzSelect->setChecked(true);
    S_Panel->clearTicks();
    CheckBox1->setChecked(false);
    CheckBox1->setEnabled(false);
    SpeedButton1->setEnabled(true);
    openVoucherPanel();
}

void TFTarazSix::openVoucherPanel()
{
    // The date panel is hidden first so that the two floating panels do not cover each other.
    PSearchOption->hide();
    S_Panel->showCentred();
}

// With nothing ticked, takeTicked tells the user, leaves m_selection as it was and keeps the panel
// open, and false is returned. Otherwise the keys are stored before SearchOptionOk runs, since
// computeParams reads them from m_selection.
bool TFTarazSix::confirmVouchers()
{
    if (!S_Panel->takeTicked(m_selection))
        return false;
    SearchOptionOk();
    return true;
}

// Leaves without taking the ticks; the selection confirmed earlier stays in force.
void TFTarazSix::closeVoucherPanel()
{
    S_Panel->hide();
    cxGrid1->setFocus();
}

void TFTarazSix::resizeEvent(QResizeEvent* event)
{
    TReportFormFrame::resizeEvent(event);
    // Keeps the panel centred while the form changes size. On a form of 1000 by 700 a panel of 560
    // by 420 goes to x = 220 and y = 140.
    S_Panel->move((width() - S_Panel->width()) / 2, (height() - S_Panel->height()) / 2);
}

} // namespace finreports
