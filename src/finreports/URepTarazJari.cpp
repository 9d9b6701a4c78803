#include "URepTarazJari.h"

#include "AccountPanel.h"
#include "URepTarazDovree.h"
#include "VoucherChoicePanel.h"

#include "core/access/UAccess.h"
#include "core/base/TextUtils.h"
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

const QStringList kCurrentMoneyFields = {u"Bedeh"_s, u"Bestan"_s, u"M_Bedeh"_s, u"M_Bestan"_s};

QString currentMoneyText(Currency amount)
{
    return amount.toString(0, true);
}

} // namespace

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

CurrentBalance currentBalance(Currency debit, Currency credit)
{
    if (debit > credit)
        return {debit - credit, u"بدهکار"_s};
    if (credit > debit)
        return {credit - debit, u"بستانکار"_s};
    return {};
}

TFRepTarazJari::TFRepTarazJari(TMSConnection* connection, const QString& userCode, CurrentMember member,
                               QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode), m_member(member)
{
    const CurrentMemberValues& values = currentMemberValues(member);
    setObjectName(values.formName);
    setWindowTitle(values.caption);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);
    setProperty("HelpContext", values.helpTopic);
    auto* root = new QVBoxLayout(this);

    // The top panel: buttons, the row choice, the chosen accounts, the voucher choice.
    TopPanel = new QWidget(this);
    auto* topRows = new QVBoxLayout(TopPanel);
    auto* top = new QHBoxLayout;
    topRows->addLayout(top);
    auto* buttons = new QGridLayout;
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, TopPanel);
    BtnPrint = new QToolButton(TopPanel);
    BtnPrint->setText(u"چاپ گزارش   Ctrl+P"_s);
    BtnCompute = new QPushButton(u"محاسبه مقادیر  F5"_s, TopPanel);
    SB_Filter = new QPushButton(u"فيلتر  F6"_s, TopPanel);
    SB_Del = new QPushButton(u"حذف فيلتر"_s, TopPanel);
    buttons->addWidget(BtnBack, 0, 0);
    buttons->addWidget(BtnPrint, 1, 0);
    buttons->addWidget(BtnCompute, 2, 0);
    // One column: beside the choices a second one cut their texts at 800 pixels.
    buttons->addWidget(SB_Filter, 3, 0);
    buttons->addWidget(SB_Del, 4, 0);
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
    const QStringList captions = {u"کد گروه :"_s, u"نام گروه :"_s, u"کد کل :"_s,
                                  u"نام کل :"_s,  u"کد معين :"_s,  u"نام معين :"_s};
    const QStringList names = {u"LBCodeGroup"_s, u"LBNameGroup"_s, u"LBCodeKoll"_s,
                               u"LBNameKoll"_s,  u"LBCodeMoein"_s, u"LBNameMoein"_s};
    QLabel** labels[] = {&LbCodeGroup, &LbNameGroup, &LbCodeKoll, &LbNameKoll, &LbCodeMoein, &LbNameMoein};
    const int shownLevels = rowLevel() - 1;
    for (int i = 0; i < 6; ++i) {
        *labels[i] = new QLabel(accounts);
        (*labels[i])->setObjectName(values.labelPrefix + names[i]);
        (*labels[i])->installEventFilter(this);
        if (i / 2 >= shownLevels) {
            (*labels[i])->hide();
            continue;
        }
        accountGrid->addWidget(new QLabel(captions[i], accounts), i / 2, (i % 2) * 2);
        accountGrid->addWidget(*labels[i], i / 2, (i % 2) * 2 + 1);
    }
    accountGrid->setColumnStretch(3, 1);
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
    CheckBox3 = new QCheckBox(u"شرح در سند"_s, TopPanel);
    CheckBox3->setChecked(true);
    top->addWidget(CheckBox3);
    // The chosen accounts get a row of their own: beside the choices their names were cut at 800 pixels.
    topRows->addWidget(accounts);
    root->addWidget(TopPanel);

    // The grid reads left to right as M_Bestan ... Acc_Code, the code at the right edge.
    m_rows = new ReportRows({{u"Acc_Code"_s, u"کد حساب"_s, ReportRows::Kind::Code},
                             {u"Acc_Name"_s, u"نام حساب"_s, ReportRows::Kind::Text},
                             {u"Bedeh"_s, u"بدهکار"_s, ReportRows::Kind::Money},
                             {u"Bestan"_s, u"بستانکار"_s, ReportRows::Kind::Money},
                             {u"M_Bedeh"_s, u"مانده بدهکار"_s, ReportRows::Kind::Money},
                             {u"M_Bestan"_s, u"مانده بستانکار"_s, ReportRows::Kind::Money}},
                            this);
    View1 = new QTableView(this);
    View1->setObjectName(u"cxGrid1DBTableView1"_s);
    View1->setModel(m_rows);
    gridkit::setColumnKeys(*View1, m_rows->fields());
    View1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->setSelectionMode(QAbstractItemView::SingleSelection);
    View1->verticalHeader()->hide();
    // The widths before the grid style, which widens any column narrower than its caption.
    const int widths[] = {106, 240, 120, 120, 120, 120};
    View1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < 6; ++c)
        View1->setColumnWidth(c, widths[c]);
    View1->horizontalHeader()->setStretchLastSection(true);
    View1->installEventFilter(this);
    root->addWidget(View1, 1);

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
    for (QLineEdit* box : {EdBedeh, EdBestan, EdMandeh}) {
        box->setReadOnly(true);
        box->setLayoutDirection(Qt::LeftToRight);
        box->setAlignment(Qt::AlignRight);
    }
    root->addWidget(TotalsBar);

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
    panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), 0, 0);
    ED_Desc = new QLineEdit(PSearchOption);
    panel->addWidget(ED_Desc, 0, 1);
    BtnFilterOk = new QPushButton(u"قبول"_s, PSearchOption);
    BtnFilterBack = new QPushButton(u"بازگشت"_s, PSearchOption);
    panel->addWidget(BtnFilterOk, 1, 0);
    panel->addWidget(BtnFilterBack, 1, 1);
    PSearchOption->adjustSize();
    PSearchOption->hide();
    S_Panel = new VoucherChoicePanel(connection, this);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::GridMenuSpec menu;
    menu.formName = values.formName;
    menu.gridSuffix = u"cxGrid1"_s;
    menu.proposedName = [] { return SafeFileNameText(u"گزارش تراز جاري  "_s); };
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
    connect(SB_Filter, &QPushButton::clicked, this, [this] { openNameFilter(); });
    connect(SB_Del, &QPushButton::clicked, this, [this] { removeNameFilter(); });
    connect(BtnFilterOk, &QPushButton::clicked, this, [this] { acceptNameFilter(); });
    connect(ED_Desc, &QLineEdit::returnPressed, this, [this] { acceptNameFilter(); });
    connect(BtnFilterBack, &QPushButton::clicked, this, [this] { closeNameFilter(); });
    connect(CheckBox3, &QCheckBox::clicked, this,
            [this] { gridkit::setColumnShown(*View1, u"Acc_Name"_s, CheckBox3->isChecked()); });
    connect(RZAll, &QRadioButton::clicked, this, [this] { chooseAllVouchers(); });
    connect(RzSelect, &QRadioButton::clicked, this, [this] { chooseSelectedVouchers(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { openVoucherPanel(); });
    connect(S_Panel, &VoucherChoicePanel::confirmRequested, this, [this] { confirmVouchers(); });
    connect(S_Panel, &VoucherChoicePanel::backRequested, this, [this] { closeVoucherPanel(); });
    connect(P_Code, &AccountPanel::accountChosen, this,
            [this](const QString& code, const QString& name, int level) { pickerChosen(code, name, level); });
    connect(P_Code, &AccountPanel::closedWithoutChoice, this, [this] { pickerCancelled(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, Qt::Key_F6, [this] { openNameFilter(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { Back(); });
    showTotals();
}

TFRepTarazJari::~TFRepTarazJari() = default;

QLabel* TFRepTarazJari::codeLabel(int level) const
{
    return level == 1 ? LbCodeGroup : level == 2 ? LbCodeKoll : LbCodeMoein;
}

QLabel* TFRepTarazJari::nameLabel(int level) const
{
    return level == 1 ? LbNameGroup : level == 2 ? LbNameKoll : LbNameMoein;
}

QString TFRepTarazJari::chosenCode() const
{
    return codeLabel(rowLevel() - 1)->text();
}

QString TFRepTarazJari::chosenName() const
{
    return nameLabel(rowLevel() - 1)->text();
}

// A higher choice forgets the lower ones, labels and codes: the code sent is always the one shown.
void TFRepTarazJari::clearBelow(int level)
{
    for (int l = level + 1; l <= 3; ++l) {
        codeLabel(l)->clear();
        nameLabel(l)->clear();
    }
    if (level < 2)
        SelectedKoll.clear();
    if (level < 3)
        SelectedMoein.clear();
}

void TFRepTarazJari::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFRepTarazJari::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    const CurrentMemberValues& values = currentMemberValues(m_member);
    setWindowTitle(values.caption);
    gridkit::restoreGridLayout(*View1, values.formName, u"cxGrid1"_s);
    openPicker(1);
}

void TFRepTarazJari::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centrePanels();
}

void TFRepTarazJari::centrePanels()
{
    for (QWidget* p : {static_cast<QWidget*>(P_Code), static_cast<QWidget*>(PSearchOption),
                       static_cast<QWidget*>(S_Panel)})
        p->move((width() - p->width()) / 2, (height() - p->height()) / 2);
}

void TFRepTarazJari::setPickerOpen(bool open)
{
    if (!currentMemberValues(m_member).disablesWhilePicking)
        open = false;
    for (QWidget* w : std::initializer_list<QWidget*>{TopPanel, View1, TotalsBar, cxHeader1})
        w->setEnabled(!open);
}

void TFRepTarazJari::setFilterOpen(bool open)
{
    for (QWidget* w : std::initializer_list<QWidget*>{TopPanel, View1, TotalsBar, cxHeader1})
        w->setEnabled(!open);
}

// ---- The picker -------------------------------------------------------------------------------------

void TFRepTarazJari::openPicker(int level)
{
    level = std::clamp(level, 1, rowLevel() - 1);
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

void TFRepTarazJari::pickerChosen(const QString& code, const QString& name, int level)
{
    const CurrentMemberValues& values = currentMemberValues(m_member);
    if (level == 0) {
        ShowInfoMessage(values.emptyListMessage);
        openPicker(values.emptyListLevel);
        return;
    }
    codeLabel(level)->setText(code);
    nameLabel(level)->setText(name);
    clearBelow(level);
    if (level == 1)
        SelectedGroup = code;
    else if (level == 2)
        SelectedKoll = code;
    else
        SelectedMoein = code;
    if (level + 1 >= rowLevel()) {
        runComputation();
        return;
    }
    openPicker(level + 1);
}

void TFRepTarazJari::pickerCancelled()
{
    P_Code->hide();
    setPickerOpen(false);
    BtnBack->setFocus();
}

// Chooses the row of exactly that code in the open list; false when the list has none.
bool TFRepTarazJari::chooseInList(const QString& code)
{
    P_Code->SEdit3->setText(code);
    const int at = P_Code->rows()->findRow(u"Acc_Code"_s, code);
    if (code.isEmpty() || at < 0)
        return false;
    P_Code->List->setCurrentIndex(P_Code->rows()->index(at, 0));
    P_Code->select();
    return true;
}

void TFRepTarazJari::InitForm()
{
    FormShow();
    if (GAccCode.isEmpty() || m_member == CurrentMember::GroupGeneral)
        return;
    openPicker(1);
    const int group = P_Code->rows()->findRow(u"Acc_Code"_s, GAccCode);
    if (group < 0)
        return;
    SelectedGroup = GAccCode;
    LbCodeGroup->setText(GAccCode);
    LbNameGroup->setText(P_Code->rows()->value(group, u"Acc_Name"_s).toString());
    clearBelow(1);
    openPicker(2);
    if (m_member == CurrentMember::GeneralSubsidiary) {
        // Choosing the general computes; a code not under the group leaves the list open.
        chooseInList(KAccCode);
        return;
    }
    const int general = KAccCode.isEmpty() ? -1 : P_Code->rows()->findRow(u"Acc_Code"_s, KAccCode);
    if (general < 0)
        return;
    SelectedKoll = KAccCode;
    LbCodeKoll->setText(KAccCode);
    LbNameKoll->setText(P_Code->rows()->value(general, u"Acc_Name"_s).toString());
    clearBelow(2);
    openPicker(3);
    chooseInList(MAccCode);
}

// ---- Computing --------------------------------------------------------------------------------------

engine::Params TFRepTarazJari::computeParams() const
{
    const bool selected = RzSelect->isChecked();
    return {
        {u"Acc_Code"_s, chosenCode()},
        {u"RepKind"_s, RzRadioButton2->isChecked() ? 1 : 0},
        {u"S_Type"_s, Sanad_Kind},
        {u"WithCloseVoucher"_s, RZAll->isChecked() && chkWithCloseAcc->isChecked() ? 1 : 0},
        {u"SanadNums"_s, QVariant::fromValue(voucherListParam(selected ? m_selection : QVector<qint64>{}))},
        // Without a code the server lists every account of this form's own level.
        {u"RowLevel"_s, rowLevel()}};
}

void TFRepTarazJari::Compute()
{
    if (m_member == CurrentMember::GroupGeneral) {
        P_Code->hide();
        setPickerOpen(false);
        runComputation();
        return;
    }
    // Without this level's account the form computes every account of its level and offers the picker.
    const bool noAccount = chosenCode().isEmpty();
    runComputation();
    if (noAccount)
        openPicker(rowLevel() - 1);
}

void TFRepTarazJari::runComputation()
{
    TEST_MOD = true;
    P_Code->hide();
    const CurrentMemberValues& values = currentMemberValues(m_member);
    ++m_computations;
    const CallOutcome outcome = RunServerCall(
        {values.formName, u"dbo.usp_TarazJari;1"_s, computeParams(), OperationErrorText, m_connection});
    setPickerOpen(false);
    if (!outcome.succeeded()) {
        // Only a complete result is shown.
        m_all = {};
        m_debitTotal = m_creditTotal = Currency();
        showRows();
        showTotals();
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // The balance columns of each row, exactly; the totals are the server's, over every row it answered.
    engine::ResultSet all = outcome.rows();
    all.columns << u"M_Bedeh"_s << u"M_Bestan"_s;
    const int debit = all.columnIndex(u"Bedeh"_s);
    const int credit = all.columnIndex(u"Bestan"_s);
    for (auto& row : all.rows) {
        const auto sides =
            server::finreports::closingSides({}, {}, Currency::fromRaw(row.value(debit).toLongLong()),
                                             Currency::fromRaw(row.value(credit).toLongLong()));
        row << sides.debit.raw() << sides.credit.raw();
    }
    m_all = std::move(all);
    m_debitTotal = Currency::fromRaw(outcome.output(u"Sum_Bedeh"_s).toLongLong());
    m_creditTotal = Currency::fromRaw(outcome.output(u"Sum_Bestan"_s).toLongLong());
    showRows();
    View1->setFocus();
    showTotals();
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 4, values.activity, u"0"_s);
}

void TFRepTarazJari::showRows()
{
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
    P_Code->hide();
    S_Panel->hide();
    centrePanels();
    ED_Desc->clear();
    PSearchOption->show();
    PSearchOption->raise();
    setFilterOpen(true);
    ED_Desc->setFocus();
}

void TFRepTarazJari::acceptNameFilter()
{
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

// ---- The voucher choice -----------------------------------------------------------------------------

void TFRepTarazJari::chooseAllVouchers()
{
    RZAll->setChecked(true);
    chkWithCloseAcc->setEnabled(true);
    SpeedButton1->setEnabled(false);
}

void TFRepTarazJari::chooseSelectedVouchers()
{
    RzSelect->setChecked(true);
    chkWithCloseAcc->setChecked(false);
    chkWithCloseAcc->setEnabled(false);
    SpeedButton1->setEnabled(true);
    openVoucherPanel();
    S_Panel->clearTicks();
}

void TFRepTarazJari::openVoucherPanel()
{
    // Read at each opening, so vouchers made since the form opened are there.
    S_Panel->loadAll(Sanad_Kind, m_selection);
    P_Code->hide();
    PSearchOption->hide();
    centrePanels();
    S_Panel->show();
    S_Panel->raise();
    S_Panel->CxNum->setFocus();
}

bool TFRepTarazJari::confirmVouchers()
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

void TFRepTarazJari::closeVoucherPanel()
{
    S_Panel->hide();
    BtnCompute->setFocus();
}

// ---- Drill-down, printing, keys ---------------------------------------------------------------------

void TFRepTarazJari::DrillDown()
{
    const QModelIndex current = View1->currentIndex();
    if (!current.isValid() || m_member == CurrentMember::SubsidiaryDetail)
        return;
    const QString code = m_rows->value(current.row(), u"Acc_Code"_s).toString();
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

void TFRepTarazJari::OpenLedger()
{
    const QModelIndex current = View1->currentIndex();
    if (!current.isValid())
        return;
    const bool allowed = m_member == CurrentMember::GroupGeneral        ? CurrentAccess.FR_Koll
                         : m_member == CurrentMember::GeneralSubsidiary ? CurrentAccess.FR_Moein
                                                                        : CurrentAccess.FR_Tafzil;
    if (!allowed) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (!IsFormOperationRegistered(u"OpenLedgerBook"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    // No range: the book computes over its own default dates; an open book only comes forward.
    CallFormOperation(
        u"OpenLedgerBook"_s,
        {rowLevel(), m_rows->value(current.row(), u"Acc_Code"_s).toString(), QString(), QString(), 1});
}

void TFRepTarazJari::Print()
{
    if (TEST_MOD)
        Compute();
    TEST_MOD = false;
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::TemplatePrintJob job;
    job.baseReport = u"RepTarazJ"_s;
    job.dataSets.push_back({u"FrxTaraz"_s, m_rows->rows(), kCurrentMoneyFields});
    job.objectTexts.insert(u"STash"_s, Label22->text());
    const CurrentBalance balance = currentBalance(m_debitTotal, m_creditTotal);
    job.variables.insert(u"SBedKol"_s, QVariant::fromValue(m_debitTotal));
    job.variables.insert(u"SBesKol"_s, QVariant::fromValue(m_creditTotal));
    job.variables.insert(u"SMande"_s, QVariant::fromValue(balance.amount));
    // Typed values: a name or a code is never spliced into the template's text.
    job.variables.insert(u"AccCode"_s, chosenCode());
    job.variables.insert(u"Accname"_s, chosenName());
    report::PrintWithTemplate(job);
}

bool TFRepTarazJari::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*View1, format, SafeFileNameText(u"گزارش تراز جاري  "_s),
                                          currentMemberValues(m_member).formName, this);
}

void TFRepTarazJari::Back()
{
    if (P_Code->isVisible()) {
        P_Code->back();
        return;
    }
    if (PSearchOption->isVisible()) {
        closeNameFilter();
        return;
    }
    if (S_Panel->isVisible()) {
        closeVoucherPanel();
        return;
    }
    BtnBack->click();
}

bool TFRepTarazJari::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int level = 1; level < rowLevel(); ++level)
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

TFRepTarazJari* FindCurrentForm(CurrentMember member)
{
    const QString name = currentMemberValues(member).formName;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* form = qobject_cast<TFRepTarazJari*>(w); form && form->objectName() == name)
            return form;
    return nullptr;
}

void OpenCurrentForm(QWidget* from, CurrentMember member, int sanadKind, const QString& gCode,
                     const QString& kCode, const QString& mCode)
{
    if (TFRepTarazJari* open = FindCurrentForm(member)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        open->raise();
        ShowInfoMessage(CurrentFormOpenText());
        return;
    }
    auto* form =
        qobject_cast<TFRepTarazJari*>(CreateReportBeside(from, currentMemberValues(member).className));
    if (!form)
        return;
    form->Sanad_Kind = sanadKind;
    form->GAccCode = gCode;
    form->KAccCode = kCode;
    form->MAccCode = mCode;
    ShowReportBeside(form);
    form->InitForm();
}

} // namespace finreports
