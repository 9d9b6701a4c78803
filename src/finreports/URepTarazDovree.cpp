#include "URepTarazDovree.h"

#include "AccountPanel.h"
#include "ReportFrame.h"
#include "VoucherChoicePanel.h"

#include "core/access/UAccess.h"
#include "core/base/SolarDate.h"
#include "core/base/TextUtils.h"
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

QColor periodPickerColour(int level)
{
    switch (level) {
    case 1:
        return QColor(0xB7, 0xB7, 0xB7);
    case 2:
        return QColor(0xB1, 0xB1, 0xD8);
    default:
        return QColor(0xC1, 0xB1, 0xD8);
    }
}

const PeriodMemberValues& periodMemberValues(PeriodMember member)
{
    switch (member) {
    case PeriodMember::GroupGeneral:
        return kGroupGeneral;
    case PeriodMember::GeneralSubsidiary:
        return kGeneralSubsidiary;
    case PeriodMember::SubsidiaryDetail:
        break;
    }
    return kSubsidiaryDetail;
}

QString PeriodFormOpenText()
{
    return u"در آن واحد شما نميتوانيد 2 نوع گزارش تراز دوره اي را بطور همزمان مشاهده نماييد\nابتدا از فرم مربوط به نمايش اين گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد"_s;
}

TFRepTarazDovree::TFRepTarazDovree(TMSConnection* connection, const QString& userCode, PeriodMember member,
                                   QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode), m_member(member)
{
    const PeriodMemberValues& values = periodMemberValues(member);
    setObjectName(values.formName);
    setWindowTitle(u"گزارش تراز دوره"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);
    auto* root = new QVBoxLayout(this);

    // The top panel: buttons, the row choice, the chosen accounts, the voucher choice.
    TopPanel = new QWidget(this);
    auto* topRows = new QVBoxLayout(TopPanel);
    auto* top = new QHBoxLayout;
    topRows->addLayout(top);
    auto* buttons = new QVBoxLayout;
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, TopPanel);
    BtnPrint = new QToolButton(TopPanel);
    BtnPrint->setText(u"چاپ گزارش   Ctrl+P"_s);
    BtnCompute = new QPushButton(u"محاسبه مقادیر  F5"_s, TopPanel);
    for (QWidget* b :
         {static_cast<QWidget*>(BtnBack), static_cast<QWidget*>(BtnPrint), static_cast<QWidget*>(BtnCompute)})
        buttons->addWidget(b);
    top->addLayout(buttons);
    auto* rowChoice = new QGroupBox(u" طريقه نمايش "_s, TopPanel);
    auto* rowChoiceLayout = new QVBoxLayout(rowChoice);
    RzRadioButton1 = new QRadioButton(u"تمامي ركوردها"_s, rowChoice);
    RzRadioButton2 = new QRadioButton(u"ركوردهايي با مانده حساب بزرگتر از صفر"_s, rowChoice);
    RzRadioButton1->setChecked(true);
    rowChoiceLayout->addWidget(RzRadioButton1);
    rowChoiceLayout->addWidget(RzRadioButton2);
    top->addWidget(rowChoice);
    auto* accounts = new QGroupBox(u"  انتخاب حساب  "_s, TopPanel);
    auto* accountGrid = new QGridLayout(accounts);
    const bool wide = member == PeriodMember::GroupGeneral;
    const QStringList captions = {wide ? u"کد گـروه :"_s : u"کد گروه :"_s,
                                  wide ? u"نام گـروه :"_s : u"نام گروه :"_s,
                                  u"کد کـــل:"_s,
                                  member == PeriodMember::GeneralSubsidiary ? u"نام کـــل:"_s
                                                                            : u"نام کــــل:"_s,
                                  u"کد معين:"_s,
                                  u"نام معين:"_s};
    QLabel** labels[] = {&LbCodeGroup, &LbNameGroup, &LbCodeKoll, &LbNameKoll, &LbCodeMoein, &LbNameMoein};
    const int shownLevels = rowLevel() - 1;
    for (int i = 0; i < 6; ++i) {
        *labels[i] = new QLabel(accounts);
        (*labels[i])->installEventFilter(this);
        if (i / 2 >= shownLevels)
            continue;
        accountGrid->addWidget(new QLabel(captions[i], accounts), i / 2, (i % 2) * 2);
        accountGrid->addWidget(*labels[i], i / 2, (i % 2) * 2 + 1);
    }
    for (int i = shownLevels * 2; i < 6; ++i)
        (*labels[i])->hide();
    auto* vouchers = new QGroupBox(u"محاسبه گزارش"_s, TopPanel);
    auto* voucherLayout = new QVBoxLayout(vouchers);
    RZAll = new QRadioButton(u"همه اسناد"_s, vouchers);
    RzSelect = new QRadioButton(u"اسناد انتخابی"_s, vouchers);
    RZAll->setChecked(true);
    chkWithCloseAcc = new QCheckBox(u"همراه با سند بستن حساب ها"_s, vouchers);
    chkWithCloseAcc->setChecked(true);
    SpeedButton1 = new QPushButton(u"انتخاب سند"_s, vouchers);
    SpeedButton1->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(RZAll), static_cast<QWidget*>(RzSelect),
                       static_cast<QWidget*>(chkWithCloseAcc), static_cast<QWidget*>(SpeedButton1)})
        voucherLayout->addWidget(w);
    top->addWidget(vouchers);
    CheckBox3 = new QCheckBox(u" شرح در سند"_s, TopPanel);
    CheckBox3->setChecked(true);
    top->addWidget(CheckBox3);
    // The chosen accounts get a row of their own: beside the choices their names were cut at 800 pixels.
    topRows->addWidget(accounts);
    root->addWidget(TopPanel);

    DateBar = new QWidget(this);
    auto* dates = new QHBoxLayout(DateBar);
    LB_AzDate = new QLabel(DateBar);
    LB_TaDate = new QLabel(DateBar);
    LB_AzDate->installEventFilter(this);
    LB_TaDate->installEventFilter(this);
    dates->addWidget(new QLabel(u"از تاريخ :"_s, DateBar));
    dates->addWidget(LB_AzDate);
    dates->addWidget(new QLabel(u"تا تاريخ :"_s, DateBar));
    dates->addWidget(LB_TaDate);
    dates->addStretch();
    root->addWidget(DateBar);

    m_rows = new ReportRows({{u"Acc_Code"_s, u"کد حساب"_s, ReportRows::Kind::Code},
                             {u"AccName"_s, u"نام حساب"_s, ReportRows::Kind::Text},
                             {u"G_Bedeh"_s, u"بده از قبل"_s, ReportRows::Kind::Money},
                             {u"G_Bestan"_s, u"بس از قبل"_s, ReportRows::Kind::Money},
                             {u"D_Bedeh"_s, u"بده طي دوره"_s, ReportRows::Kind::Money},
                             {u"D_Bestan"_s, u"بس طي دوره"_s, ReportRows::Kind::Money},
                             {u"M_Bedeh"_s, u"بده آخر دوره"_s, ReportRows::Kind::Money},
                             {u"M_Bestan"_s, u"بس آخر روره"_s, ReportRows::Kind::Money}},
                            this);
    View1 = new QTableView(this);
    View1->setModel(m_rows);
    gridkit::setColumnKeys(*View1, m_rows->fields());
    View1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->setSelectionMode(QAbstractItemView::SingleSelection);
    View1->verticalHeader()->hide();
    View1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    View1->installEventFilter(this);
    root->addWidget(View1, 1);
    Footer = new gridkit::GridFooter(*View1, this);
    // The order the print reads them in.
    for (const QString& f :
         {u"G_Bestan"_s, u"G_Bedeh"_s, u"D_Bestan"_s, u"D_Bedeh"_s, u"M_Bedeh"_s, u"M_Bestan"_s})
        Footer->addSum(f, gridkit::SumKind::Money);
    root->addWidget(Footer);

    cxHeader1 = new QWidget(this);
    auto* header = new QHBoxLayout(cxHeader1);
    header->setContentsMargins(0, 0, 0, 0);
    auto* plus = new QPushButton(values.plusSection, cxHeader1);
    plus->setFlat(true);
    plus->setFocusPolicy(Qt::NoFocus);
    header->addWidget(plus);
    connect(plus, &QPushButton::clicked, this, [this] { OpenLedger(); });
    if (!values.enterSection.isEmpty()) {
        auto* enter = new QPushButton(values.enterSection, cxHeader1);
        enter->setFlat(true);
        enter->setFocusPolicy(Qt::NoFocus);
        header->addWidget(enter);
        connect(enter, &QPushButton::clicked, this, [this] { DrillDown(); });
    }
    header->addStretch();
    root->addWidget(cxHeader1);

    // The floating panels.
    P_Code = new AccountPanel(connection, userCode, this);
    PSearchOption = new QFrame(this);
    PSearchOption->setObjectName(u"PSearchOption"_s);
    PSearchOption->setFrameShape(QFrame::Panel);
    PSearchOption->setFrameShadow(QFrame::Raised);
    PSearchOption->setAutoFillBackground(true);
    auto* panel = new QGridLayout(PSearchOption);
    panel->addWidget(new QLabel(u"  محدوده تاريخ  "_s, PSearchOption), 0, 0, 1, 2);
    AzEdit = new QLineEdit(PSearchOption);
    TaEdit = new QLineEdit(PSearchOption);
    for (QLineEdit* box : {AzEdit, TaEdit}) {
        box->setInputMask(u"9999/99/99;_"_s);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    panel->addWidget(new QLabel(u"از تاريخ  :"_s, PSearchOption), 1, 0);
    panel->addWidget(AzEdit, 1, 1);
    panel->addWidget(new QLabel(u"تا تاريخ  :"_s, PSearchOption), 2, 0);
    panel->addWidget(TaEdit, 2, 1);
    panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), 3, 0);
    ED_Desc = new QLineEdit(PSearchOption);
    panel->addWidget(ED_Desc, 3, 1);
    BtnOk = new QPushButton(u"قبول"_s, PSearchOption);
    BtnPanelBack = new QPushButton(u"بازگشت"_s, PSearchOption);
    SB_Del = new QPushButton(u"حذف فيلتر"_s, PSearchOption);
    panel->addWidget(BtnOk, 4, 0);
    panel->addWidget(BtnPanelBack, 4, 1);
    panel->addWidget(SB_Del, 5, 0, 1, 2);
    PSearchOption->adjustSize();
    PSearchOption->hide();
    S_Panel = new VoucherChoicePanel(connection, this);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::GridMenuSpec menu;
    menu.formName = values.formName;
    menu.gridSuffix = u"View1"_s;
    menu.proposedName = [] { return SafeFileNameText(u"گزارش تراز دوره اي "_s); };
    gridkit::installGridMenu(*View1, menu);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });

    connect(BtnBack, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { SearchOptionOk(); });
    connect(ED_Desc, &QLineEdit::returnPressed, this, [this] { SearchOptionOk(); });
    connect(BtnPanelBack, &QPushButton::clicked, this, [this] {
        closeDatePanel();
        View1->setFocus();
    });
    connect(SB_Del, &QPushButton::clicked, this, [this] {
        closeDatePanel();
        removeNameFilter();
    });
    connect(AzEdit, &QLineEdit::returnPressed, TaEdit, [this] { TaEdit->setFocus(); });
    connect(TaEdit, &QLineEdit::returnPressed, ED_Desc, [this] { ED_Desc->setFocus(); });
    connect(CheckBox3, &QCheckBox::clicked, this,
            [this] { gridkit::setColumnShown(*View1, u"AccName"_s, CheckBox3->isChecked()); });
    connect(RZAll, &QRadioButton::clicked, this, [this] { chooseAllVouchers(); });
    connect(RzSelect, &QRadioButton::clicked, this, [this] { chooseSelectedVouchers(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { openVoucherPanel(); });
    connect(S_Panel, &VoucherChoicePanel::confirmRequested, this, [this] { confirmVouchers(); });
    connect(S_Panel, &VoucherChoicePanel::backRequested, this, [this] { closeVoucherPanel(); });
    connect(P_Code, &AccountPanel::accountChosen, this,
            [this](const QString& code, const QString& name, int level) { pickerChosen(code, name, level); });
    connect(P_Code, &AccountPanel::closedWithoutChoice, this, [this] { pickerCancelled(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, Qt::Key_F6, [this] { openDatePanel(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { Back(); });
}

TFRepTarazDovree::~TFRepTarazDovree() = default;

QLabel* TFRepTarazDovree::codeLabel(int level) const
{
    return level == 1 ? LbCodeGroup : level == 2 ? LbCodeKoll : LbCodeMoein;
}

QLabel* TFRepTarazDovree::nameLabel(int level) const
{
    return level == 1 ? LbNameGroup : level == 2 ? LbNameKoll : LbNameMoein;
}

QString TFRepTarazDovree::chosenCode() const
{
    return codeLabel(rowLevel() - 1)->text();
}

QString TFRepTarazDovree::chosenName() const
{
    return nameLabel(rowLevel() - 1)->text();
}

void TFRepTarazDovree::clearLabelsBelow(int level)
{
    for (int l = level + 1; l <= 3; ++l) {
        codeLabel(l)->clear();
        nameLabel(l)->clear();
    }
}

void TFRepTarazDovree::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFRepTarazDovree::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    const PeriodMemberValues& values = periodMemberValues(m_member);
    setWindowTitle(values.caption);
    gridkit::restoreGridLayout(*View1, values.formName, u"View1"_s);
    const ReportDates dates = defaultReportDates(ReportOptions::Accounting);
    AzEdit->setText(dates.from);
    TaEdit->setText(dates.to);
    m_firstShow = true;
    openPicker(1);
}

void TFRepTarazDovree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centrePanels();
}

void TFRepTarazDovree::centrePanels()
{
    for (QWidget* p : {static_cast<QWidget*>(P_Code), static_cast<QWidget*>(PSearchOption),
                       static_cast<QWidget*>(S_Panel)})
        p->move((width() - p->width()) / 2, (height() - p->height()) / 2);
}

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
        setPickerOpen(false);
        return;
    }
    setPickerOpen(open);
}

// ---- The picker -------------------------------------------------------------------------------------

void TFRepTarazDovree::openPicker(int level)
{
    if (level >= 2 && SelectedGroup.isEmpty())
        level = 1;
    if (level >= 3 && SelectedKoll.isEmpty())
        level = 2;
    const QString parent = level == 2 ? SelectedGroup : level == 3 ? SelectedKoll : QString();
    const QString current = level == 1 ? SelectedGroup : level == 2 ? SelectedKoll : SelectedMoein;
    TEST_MOD = true;
    PSearchOption->hide();
    S_Panel->hide();
    centrePanels();
    P_Code->open(level, parent, current);
    QPalette p = P_Code->palette();
    p.setColor(QPalette::Window, periodPickerColour(level));
    P_Code->setPalette(p);
    setPickerOpen(true);
    P_Code->SEdit3->setFocus();
}

void TFRepTarazDovree::pickerChosen(const QString& code, const QString& name, int level)
{
    const PeriodMemberValues& values = periodMemberValues(m_member);
    if (level == 0) {
        ShowInfoMessage(values.emptyListMessage);
        openPicker(values.emptyListLevel);
        return;
    }
    codeLabel(level)->setText(code);
    nameLabel(level)->setText(name);
    clearLabelsBelow(level);
    if (level == 1)
        SelectedGroup = code;
    else if (level == 2)
        SelectedKoll = code;
    else
        SelectedMoein = code;
    if (level + 1 >= rowLevel()) {
        P_Code->hide();
        openDatePanel();
        return;
    }
    openPicker(level + 1);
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
    setPickerOpen(false);
    BtnBack->setFocus();
}

// Chooses the row of exactly that code in the open list; false when the list has none.
bool TFRepTarazDovree::chooseInList(const QString& code)
{
    P_Code->SEdit3->setText(code);
    const int at = P_Code->rows()->findRow(u"Acc_Code"_s, code);
    if (code.isEmpty() || at < 0)
        return false;
    P_Code->List->setCurrentIndex(P_Code->rows()->index(at, 0));
    P_Code->select();
    return true;
}

void TFRepTarazDovree::InitForm()
{
    FormShow();
    m_initialising = true;
    bool chosen = false;
    P_Code->open(1, {}, {});
    if (!GAccCode.isEmpty() && P_Code->rows()->findRow(u"Acc_Code"_s, GAccCode) >= 0) {
        SelectedGroup = GAccCode;
        const int at = P_Code->rows()->findRow(u"Acc_Code"_s, GAccCode);
        LbCodeGroup->setText(GAccCode);
        LbNameGroup->setText(P_Code->rows()->value(at, u"Acc_Name"_s).toString());
        clearLabelsBelow(1);
    }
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
        const int at = P_Code->rows()->findRow(u"Acc_Code"_s, KAccCode);
        if (!SelectedGroup.isEmpty() && !KAccCode.isEmpty() && at >= 0) {
            SelectedKoll = KAccCode;
            LbCodeKoll->setText(KAccCode);
            LbNameKoll->setText(P_Code->rows()->value(at, u"Acc_Name"_s).toString());
            clearLabelsBelow(2);
            openPicker(3);
            chosen = chooseInList(MAccCode);
        }
        break;
    }
    }
    m_initialising = false;
    m_firstShow = false;
    // A code the opener gave that is not in its list leaves the picker open on it: nothing is computed
    // for an account the form does not show.
    if (!chosen)
        return;
    PSearchOption->hide();
    setPickerOpen(false);
    Compute();
}

// ---- Computing --------------------------------------------------------------------------------------

engine::Params TFRepTarazDovree::computeParams() const
{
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
        openPicker(rowLevel() - 1);
        if (m_member != PeriodMember::GroupGeneral)
            return false;
    }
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
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    m_all = outcome.rows();
    applyNameFilter();
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 4, values.activity, u"0"_s);
    return true;
}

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
    P_Code->hide();
    S_Panel->hide();
    centrePanels();
    PSearchOption->show();
    PSearchOption->raise();
    setDatePanelOpen(true);
    AzEdit->setFocus();
    AzEdit->setSelection(5, AzEdit->text().size());
}

void TFRepTarazDovree::closeDatePanel()
{
    PSearchOption->hide();
    setDatePanelOpen(false);
    setPickerOpen(false);
}

bool TFRepTarazDovree::SearchOptionOk()
{
    TEST_MOD = false;
    const DateCheck check = checkReportDates(AzEdit->text(), TaEdit->text());
    if (check.failed != DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    LB_AzDate->setText(AzEdit->text().trimmed());
    LB_TaDate->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    S_Panel->load(reportStartDate(LB_AzDate->text()), reportEndDate(LB_TaDate->text()), Sanad_Kind);
    m_nameFilter = ED_Desc->text().trimmed();
    const bool done = runComputation();
    View1->setFocus();
    setPickerOpen(false);
    return done;
}

// ---- The voucher choice -----------------------------------------------------------------------------

void TFRepTarazDovree::chooseAllVouchers()
{
    RZAll->setChecked(true);
    chkWithCloseAcc->setEnabled(true);
    SpeedButton1->setEnabled(false);
}

void TFRepTarazDovree::chooseSelectedVouchers()
{
    RzSelect->setChecked(true);
    S_Panel->clearTicks();
    chkWithCloseAcc->setChecked(false);
    chkWithCloseAcc->setEnabled(false);
    SpeedButton1->setEnabled(true);
    openVoucherPanel();
}

void TFRepTarazDovree::openVoucherPanel()
{
    P_Code->hide();
    PSearchOption->hide();
    centrePanels();
    S_Panel->show();
    S_Panel->raise();
    S_Panel->CxNum->setFocus();
}

bool TFRepTarazDovree::confirmVouchers()
{
    const QVector<qint64> keys = S_Panel->tickedKeys();
    if (keys.isEmpty()) {
        ShowInfoMessage(u"هیچ سندی انتخاب نشده است."_s);
        return false;
    }
    m_selection = keys;
    S_Panel->hide();
    Compute();
    return true;
}

void TFRepTarazDovree::closeVoucherPanel()
{
    S_Panel->hide();
    BtnCompute->setFocus();
}

// ---- Drill-down, printing, keys ---------------------------------------------------------------------

void TFRepTarazDovree::DrillDown()
{
    const QModelIndex current = View1->currentIndex();
    if (!current.isValid() || m_member == PeriodMember::SubsidiaryDetail)
        return;
    const QString code = m_rows->value(current.row(), u"Acc_Code"_s).toString();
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

void TFRepTarazDovree::OpenLedger()
{
    const QModelIndex current = View1->currentIndex();
    if (!current.isValid())
        return;
    const bool allowed = m_member == PeriodMember::GroupGeneral        ? CurrentAccess.FR_Koll
                         : m_member == PeriodMember::GeneralSubsidiary ? CurrentAccess.FR_Moein
                                                                       : CurrentAccess.FR_Tafzil;
    if (!allowed) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (!IsFormOperationRegistered(u"OpenLedgerBook"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    // The book of the row's level over this form's range; an open book only comes forward.
    CallFormOperation(u"OpenLedgerBook"_s,
                      {rowLevel(), m_rows->value(current.row(), u"Acc_Code"_s).toString(), LB_AzDate->text(),
                       LB_TaDate->text(), 1});
}

void TFRepTarazDovree::Print()
{
    if (TEST_MOD)
        Compute();
    TEST_MOD = false;
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::TemplatePrintJob job;
    job.baseReport = u"RepTaraz_D"_s;
    const QStringList money = {u"G_Bedeh"_s,  u"G_Bestan"_s, u"D_Bedeh"_s,
                               u"D_Bestan"_s, u"M_Bedeh"_s,  u"M_Bestan"_s};
    job.dataSets.push_back({u"FrxTaraz"_s, m_rows->rows(), money});
    const auto sum = [this](const QString& f) {
        return QVariant::fromValue(Footer->money(f).value_or(Currency()));
    };
    job.variables.insert(u"SBed"_s, sum(u"M_Bedeh"_s));
    job.variables.insert(u"SBes"_s, sum(u"M_Bestan"_s));
    job.variables.insert(u"BedKol"_s, sum(u"D_Bedeh"_s));
    job.variables.insert(u"BesKol"_s, sum(u"D_Bestan"_s));
    // Typed values: a name or a code is never spliced into the template's text.
    job.variables.insert(u"AccCode"_s, chosenCode());
    job.variables.insert(u"Accname"_s, chosenName());
    job.variables.insert(u"AzDate"_s, reportStartDate(LB_AzDate->text()));
    job.variables.insert(u"FAzDate"_s, LB_AzDate->text());
    job.variables.insert(u"TaDate"_s, reportEndDate(LB_TaDate->text()));
    job.variables.insert(u"FTaDate"_s, LB_TaDate->text());
    report::PrintWithTemplate(job);
}

bool TFRepTarazDovree::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*View1, format, SafeFileNameText(u"گزارش تراز دوره اي "_s),
                                          periodMemberValues(m_member).formName, this);
}

void TFRepTarazDovree::Back()
{
    if (P_Code->isVisible()) {
        P_Code->back();
        return;
    }
    if (PSearchOption->isVisible()) {
        closeDatePanel();
        View1->setFocus();
        return;
    }
    if (S_Panel->isVisible()) {
        closeVoucherPanel();
        return;
    }
    BtnBack->click();
}

bool TFRepTarazDovree::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == LB_AzDate || watched == LB_TaDate) {
            openDatePanel();
            return true;
        }
        for (int level = 1; level <= 3; ++level)
            if (watched == codeLabel(level) || watched == nameLabel(level)) {
                removeNameFilter();
                openPicker(level);
                return true;
            }
    }
    if (watched == View1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            DrillDown();
            return true;
        }
        if (key->text() == u"+"_s) {
            OpenLedger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Opening from another form ----------------------------------------------------------------------

TFRepTarazDovree* FindPeriodForm(PeriodMember member)
{
    const QString name = periodMemberValues(member).formName;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* form = qobject_cast<TFRepTarazDovree*>(w); form && form->objectName() == name)
            return form;
    return nullptr;
}

QWidget* CreateReportBeside(QWidget* from, const QString& className)
{
    QMdiArea* area = nullptr;
    for (QWidget* w = from; w && !area; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            area = sub->mdiArea();
    QWidget* owner = area ? area->window() : nullptr;
    QWidget* form = CreateFormOrSayUnavailable(className, owner);
    if (!form)
        return nullptr;
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (IsFormOperationRegistered(u"ManageTheDisplayOfForms"_s))
            CallFormOperation(u"ManageTheDisplayOfForms"_s,
                              {QVariant::fromValue(static_cast<QObject*>(form))});
    } else {
        form->setWindowFlag(Qt::Window, true);
    }
    return form;
}

void ShowReportBeside(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->show();
    else
        form->show();
}

void OpenPeriodForm(QWidget* from, PeriodMember member, int sanadKind, const QString& gCode,
                    const QString& kCode, const QString& mCode, const QString& fromLabel,
                    const QString& toLabel)
{
    if (TFRepTarazDovree* open = FindPeriodForm(member)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        open->raise();
        ShowInfoMessage(PeriodFormOpenText());
        return;
    }
    auto* form =
        qobject_cast<TFRepTarazDovree*>(CreateReportBeside(from, periodMemberValues(member).className));
    if (!form)
        return;
    form->Sanad_Kind = sanadKind;
    form->GAccCode = gCode;
    form->KAccCode = kCode;
    form->MAccCode = mCode;
    form->LB_AzDate->setText(fromLabel);
    form->LB_TaDate->setText(toLabel);
    ShowReportBeside(form);
    form->InitForm();
}

void EnterPeriodFormAt(QWidget* from, engine::Connection& db, int level, const QString& code, int sanadKind,
                       const QString& fromLabel, const QString& toLabel)
{
    if (level < 1 || level > 3)
        return;
    const bool allowed = level == 1   ? CurrentAccess.FR_TarazDovree_GK
                         : level == 2 ? CurrentAccess.FR_TarazDovree_KM
                                      : CurrentAccess.FR_TarazDovree_MT;
    if (!allowed) {
        ShowInfoMessage(NoAccessText());
        return;
    }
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
    OpenPeriodForm(from, PeriodMember(level + 1), sanadKind, g, k, m, fromLabel, toLabel);
}

} // namespace finreports
