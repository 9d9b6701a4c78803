/*
 * Builds the trading profit-and-loss form and keeps its figures, its two account panels and its
 * report in step. Compute checks the dates, sends the filters to the server procedure, copies the
 * outputs into m_boxes, derives the remaining boxes, fills the panels and works out the net
 * result. Print reads m_boxes and the net labels, so it runs Compute first while TEST_MOD is set.
 * The account codes stored on the panel lines feed DrillDown, which opens the ledger book by name.
 * The single-item choice is a floating frame that disables the rest of the form while open and
 * leaves its result in two labels that Compute reads.
 */
#include "ULap_business.h"

#include "ReportFrame.h"

#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/goods/ItemListViews.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// Fills the derived boxes from the server's figures. The order matters, because later lines read
// results of earlier ones. With Fo 1000, ErsalToOz 200, Bfo 50, Fo_T 30, Fo_H 20 and ReturnAzOz
// 100, S_Bfo_T_Fo is 100 and Fo_Khales is 1200 - 200 = 1000. With Kh 600, Kh_H 40, Bkh 30, T_Kh
// 10, BYM 300 and EYM 250, Kh_Khales is 600, the goods available 900, the goods sold 650 and
// Soode_Na_Vijeh 350.
void deriveProfitBoxes(ProfitBoxes& b)
{
    b.S_Bfo_T_Fo = b.Bfo + b.Fo_T + b.Fo_H;
    b.Fo_Khales = (b.Fo + b.ErsalToOz) - (b.S_Bfo_T_Fo + b.ReturnAzOz);
    b.Sum_Bkh_TKh = b.Bkh + b.T_Kh;
    b.Kh_Khales = (b.Kh + b.Kh_H) - b.Sum_Bkh_TKh;
    b.Kalaye_Amade_Be_Forosh = b.Kh_Khales + b.BYM;
    b.Kalaye_Forosh_Rafte = b.Kalaye_Amade_Be_Forosh - b.EYM;
    b.Soode_Na_Vijeh = b.Fo_Khales - b.Kalaye_Forosh_Rafte;
}

// The sign moves from the number into the caption and colour: -500 gives the red loss caption with
// 500 shown. The amount alone therefore cannot tell a loss from a profit, and the caption must go
// wherever the amount goes.
NetResult netResultOf(Currency result)
{
    if (result > Currency())
        return {u"سود ويژه"_s, u"blue"_s, result};
    if (result < Currency())
        return {u"زيان ويژه"_s, u"red"_s, -result};
    return {u"بدون عملکرد"_s, u"black"_s, Currency()};
}

namespace
{

const QString kLapBusinessForm = u"FLap_business"_s;

// The boxes as the form lays them out: name, caption, the member it shows.
struct BoxSpec {
    // Serves as the line edit's object name and as its key in m_boxByName, so it has to be unique
    // within the table.
    const char* name;
    const char* caption;
    // A pointer to member, so one table can both build the rows and later read the matching value
    // out of any ProfitBoxes.
    Currency ProfitBoxes::*value;
};
// The order here is the order of the rows on the form. A new row needs only an entry here to be
// created and shown, but its value must come from kOutputs or deriveProfitBoxes, or it stays at
// its default.
const BoxSpec kBoxes[] = {
    {"Ed_Fo", "فروش طي دوره :", &ProfitBoxes::Fo},
    {"edtErsalToOz", "ارسال به شعبه :", &ProfitBoxes::ErsalToOz},
    {"Ed_Bfo", "برگشت از فروش :", &ProfitBoxes::Bfo},
    {"Ed_Fo_T", "تخفيفات نقدي فروش :", &ProfitBoxes::Fo_T},
    {"Ed_Fo_H", "هزينه کالاي فروخته شده :", &ProfitBoxes::Fo_H},
    {"edtReturnAzOz", "برگشت از شعب:", &ProfitBoxes::ReturnAzOz},
    {"Ed_S_Bfo_T_Fo", "جمع برگشتي و تخفيفات :", &ProfitBoxes::S_Bfo_T_Fo},
    {"Ed_Fo_Khales", "فروش خالص :", &ProfitBoxes::Fo_Khales},
    {"Ed_BYM", "موجودي کالا در آغاز دوره :", &ProfitBoxes::BYM},
    {"Ed_Kh", "خريد طي دوره :", &ProfitBoxes::Kh},
    {"Ed_Kh_H", "هزينه کالاي خريداري شده :", &ProfitBoxes::Kh_H},
    {"Ed_Bkh", "برگشت از خريد :", &ProfitBoxes::Bkh},
    {"Ed_T_Kh", "تخفيفات نقدي خريد :", &ProfitBoxes::T_Kh},
    {"Ed_Sum_Bkh_TKh", "جمع برگشتي و تخفيفات:", &ProfitBoxes::Sum_Bkh_TKh},
    {"Ed_Kh_Khales", "خريد خالص :", &ProfitBoxes::Kh_Khales},
    {"Ed_Kalaye_Amade_Be_Forosh",
     "بهاي تمام شده کالاي آماده به فروش :", &ProfitBoxes::Kalaye_Amade_Be_Forosh},
    {"Ed_EYM", "موجودي کالا در پايان دوره :", &ProfitBoxes::EYM},
    {"Ed_Kalaye_Forosh_Rafte", "بهاي تمام شده کالاي فروش رفته :", &ProfitBoxes::Kalaye_Forosh_Rafte},
    {"Ed_Soode_Na_Vijeh", "سود يا زيان ناويژه عملياتي :", &ProfitBoxes::Soode_Na_Vijeh},
};

// The server's outputs and the box each fills.
const std::pair<const char*, Currency ProfitBoxes::*> kOutputs[] = {
    {"_Fo", &ProfitBoxes::Fo},         {"_ErsalToOz", &ProfitBoxes::ErsalToOz},
    {"_Bfo", &ProfitBoxes::Bfo},       {"_T_Fo", &ProfitBoxes::Fo_T},
    {"_H_Fo", &ProfitBoxes::Fo_H},     {"_ReturnAzOz", &ProfitBoxes::ReturnAzOz},
    {"_BY_Mojodi", &ProfitBoxes::BYM}, {"_Kh", &ProfitBoxes::Kh},
    {"_H_Kh", &ProfitBoxes::Kh_H},     {"_Bkh", &ProfitBoxes::Bkh},
    {"_T_Kh", &ProfitBoxes::T_Kh},     {"_EY_Mojodi", &ProfitBoxes::EYM},
};

QString wholeUnits(Currency c)
{
    return c.toString(0, true);
}

// The mask keeps the slashes in place, so a box with no digits reads as "//" and not as an empty
// string. Left-to-right is set because the form around it runs right to left.
QLineEdit* dateBox()
{
    auto* e = new QLineEdit;
    e->setInputMask(u"9999/99/99;_"_s);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(100);
    return e;
}

// Turns an empty code, or no current entry, into a null value. Compute passes that null to the
// server as the filter and also tests it with isNull to see whether a goods filter is active.
QVariant comboValue(const QComboBox* c)
{
    const QString v = c->currentData().toString();
    return v.isEmpty() ? QVariant() : QVariant(v);
}

// The wait cursor while a long computation runs on the server.
struct BusyCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to an object's lifetime keeps them matched on early returns and exceptions too.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds all widgets and connections but reads nothing from the database; the combo boxes are
// filled on the first show. The dates start from the accounting defaults.
TFLap_business::TFLap_business(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(kLapBusinessForm);
    setWindowTitle(u"سود و زيان موسسات بازرگاني"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the form and its child widgets, so a pointer to it must not be used after
    // closeForm.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    root->addLayout(top);
    MaskEdit1 = dateBox();
    MaskEdit2 = dateBox();
    top->addWidget(new QLabel(u"از تاريخ :"_s), 0, 0);
    top->addWidget(MaskEdit1, 0, 1);
    top->addWidget(new QLabel(u"تا تاريخ :"_s), 0, 2);
    top->addWidget(MaskEdit2, 0, 3);
    CxGroup = new QComboBox;
    CxItem = new QComboBox;
    CxSazande = new QComboBox;
    CxItem->setEnabled(false);
    top->addWidget(new QLabel(u"گروه کالا :"_s), 1, 0);
    top->addWidget(CxGroup, 1, 1);
    top->addWidget(new QLabel(u"بخش کالا :"_s), 1, 2);
    top->addWidget(CxItem, 1, 3);
    top->addWidget(new QLabel(u"سازنده كالا :"_s), 1, 4);
    top->addWidget(CxSazande, 1, 5);
    top->addWidget(new QLabel(u"کد کالا:"_s), 2, 0);
    L_CODE_KALA = new QLabel;
    L_CODE_KALA->setLayoutDirection(Qt::LeftToRight);
    top->addWidget(L_CODE_KALA, 2, 1);
    top->addWidget(new QLabel(u"نام کالا:"_s), 2, 2);
    L_NAME_KALA = new QLabel;
    top->addWidget(L_NAME_KALA, 2, 3, 1, 3);
    for (QLabel* l : {L_CODE_KALA, L_NAME_KALA}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(120);
        l->setToolTip(u"براي انتخاب يک کالا دوبار کليک کنيد (F2)"_s);
        // QLabel has no double-click signal, so eventFilter catches the double click on these two
        // labels.
        l->installEventFilter(this);
    }

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    auto* figures = new QFormLayout;
    body->addLayout(figures, 1);
    // Creates one read-only row for each table entry and records it by name, which lets showBoxes
    // look up every entry without a null check.
    for (const BoxSpec& spec : kBoxes) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(spec.name));
        e->setReadOnly(true);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(150);
        e->setText(u"0"_s);
        m_boxByName.insert(QLatin1String(spec.name), e);
        figures->addRow(QString::fromUtf8(spec.caption), e);
    }
    L_SOD_ZIAN = new QLabel(u"بدون عملکرد"_s);
    EdMandeh_SOD_ZIAN = new QLineEdit(u"0"_s);
    EdMandeh_SOD_ZIAN->setReadOnly(true);
    EdMandeh_SOD_ZIAN->setLayoutDirection(Qt::LeftToRight);
    EdMandeh_SOD_ZIAN->setAlignment(Qt::AlignRight);
    figures->addRow(L_SOD_ZIAN, EdMandeh_SOD_ZIAN);

    auto* panels = new QVBoxLayout;
    body->addLayout(panels, 1);
    // Builds one account panel and stores its widgets in the members passed by reference. The
    // panel starts hidden and appears only when fillPanel finds lines for it.
    const auto makePanel = [&](QFrame*& panel, QTreeWidget*& tree, QLabel*& total, const QString& caption,
                               const QString& totalCaption, bool income) {
        panel = new QFrame;
        panel->setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(panel);
        l->addWidget(new QLabel(caption));
        tree = new QTreeWidget;
        tree->setColumnCount(2);
        tree->setHeaderLabels({u"مبلغ"_s, u"شرح"_s});
        tree->setRootIsDecorated(false);
        tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        gridkit::showColumnLeftToRight(*tree, 0);
        l->addWidget(tree, 1);
        auto* t = new QHBoxLayout;
        t->addWidget(new QLabel(totalCaption));
        total = new QLabel(u"0"_s);
        total->setLayoutDirection(Qt::LeftToRight);
        t->addWidget(total);
        t->addStretch();
        l->addLayout(t);
        // income is captured by value because the handler outlives this call; the reference
        // parameters are used only while the panel is being built.
        connect(tree, &QTreeWidget::itemDoubleClicked, this,
                [this, income](QTreeWidgetItem* item) { DrillDown(income, item); });
        panels->addWidget(panel, 1);
        panel->hide();
    };
    makePanel(P_DARAMAD, TreeView_Dar, L_MAB_DAR, u"  درآمد هاي عملياتي و غير عملياتي طي دوره :"_s,
              u"جمع کل درآمد هاي عملياتي و غير عملياتي طي دوره :"_s, true);
    makePanel(P_HAZINEH, TreeView_Haz, L_MAB_HAZ, u"  هزينه هاي عملياتي و غير عملياتي طي دوره :"_s,
              u"جمع کل هزينه هاي عملياتي و غير عملياتي طي دوره :"_s, false);
    panels->addStretch();

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    BitBtn1 = new QPushButton(u"محاسبه مقادیر  F5"_s);
    BitBtn4 = new QPushButton(u"چاپ گزارش  Ctrl+P"_s);
    BitBtn2 = new QPushButton(u"بازگشت  Esc"_s);
    for (QPushButton* b : {BitBtn1, BitBtn4, BitBtn2})
        buttons->addWidget(b);
    buttons->addStretch();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Compute(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Print(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFLap_business::closeForm);
    // The shortcuts work only while the focus is in this form or its children, so other windows of
    // the main form can use the same keys.
    new QShortcut(
        Qt::Key_F5, this, [this] { Compute(); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        QKeySequence(u"Ctrl+P"_s), this, [this] { Print(); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        Qt::Key_F2, this, [this] { OpenItemChoice(); }, Qt::WidgetWithChildrenShortcut);
    // Escape works in two steps: it closes the item choice if that is open, and otherwise the
    // form. PKala is created further down, which is fine because the handler cannot run before the
    // constructor ends.
    new QShortcut(
        Qt::Key_Escape, this, [this] { PKala->isVisible() ? CloseItemChoice() : closeForm(); },
        Qt::WidgetWithChildrenShortcut);

    // The single-item choice floats over the form.
    PKala = new QFrame(this);
    // The frame belongs to no layout, so centreItemPanel has to place it. It needs its own filled
    // background because it lies over other widgets.
    PKala->setFrameShape(QFrame::Box);
    PKala->setAutoFillBackground(true);
    auto* k = new QVBoxLayout(PKala);
    auto* search = new QHBoxLayout;
    cxTextEdit1 = new QLineEdit;
    cxTextEdit2 = new QLineEdit;
    search->addWidget(new QLabel(u"نام کالا:"_s));
    search->addWidget(cxTextEdit1, 2);
    search->addWidget(new QLabel(u"کد کالا:"_s));
    search->addWidget(cxTextEdit2, 1);
    k->addLayout(search);
    KalaGrid = new QTableWidget(0, 2);
    KalaGrid->setHorizontalHeaderLabels({u"کد کالا"_s, u"نام کالا"_s});
    KalaGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    KalaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    KalaGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    KalaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KalaGrid->verticalHeader()->hide();
    k->addWidget(KalaGrid, 1);
    auto* kb = new QHBoxLayout;
    auto* choose = new QPushButton(u"انتخاب"_s);
    auto* back = new QPushButton(u"بازگشت"_s);
    kb->addWidget(choose);
    kb->addWidget(back);
    kb->addStretch();
    k->addLayout(kb);
    PKala->resize(520, 360);
    PKala->hide();
    connect(choose, &QPushButton::clicked, this, &TFLap_business::ChooseItem);
    connect(back, &QPushButton::clicked, this, &TFLap_business::CloseItemChoice);
    connect(KalaGrid, &QTableWidget::cellDoubleClicked, this, &TFLap_business::ChooseItem);
    connect(cxTextEdit1, &QLineEdit::textChanged, this, &TFLap_business::filterItems);
    connect(cxTextEdit2, &QLineEdit::textChanged, this, &TFLap_business::filterItems);
    for (QWidget* w : {static_cast<QWidget*>(cxTextEdit1), static_cast<QWidget*>(cxTextEdit2),
                       static_cast<QWidget*>(KalaGrid), static_cast<QWidget*>(MaskEdit1),
                       static_cast<QWidget*>(MaskEdit2)})
        w->installEventFilter(this);

    connect(CxGroup, &QComboBox::currentIndexChanged, this, &TFLap_business::groupChanged);
    // textEdited fires for the user's typing but not for setText, so filling in the default dates
    // below does not go through this handler.
    for (QLineEdit* e : {MaskEdit1, MaskEdit2})
        connect(e, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });

    const ReportDates dates = defaultReportDates(ReportOptions::Accounting);
    MaskEdit1->setText(dates.from);
    MaskEdit2->setText(dates.to);
    resize(980, 680);
}

// Returns null for a name that is not in kBoxes.
QLineEdit* TFLap_business::box(const QString& name) const
{
    return m_boxByName.value(name);
}

// Loads the group and maker lists on the first show only. m_shown is set before the queries, so a
// failed load is reported once and not repeated when the form is shown again.
void TFLap_business::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    TEST_MOD = true;
    try {
        engine::Connection& db = m_connection->engineConnection();
        // The blank first entry carries an empty code, which comboValue turns into null, meaning
        // no filter.
        CxGroup->addItem(QString(), QString());
        for (const auto& row :
             db.query(u"SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Name"_s).rows)
            CxGroup->addItem(row.value(1).toString().trimmed(), row.value(0).toString().trimmed());
        CxSazande->addItem(QString(), QString());
        for (const auto& row : db.query(u"SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY SZ_Name"_s).rows)
            CxSazande->addItem(row.value(1).toString().trimmed(), row.value(0).toString().trimmed());
    } catch (const engine::EngineError& e) {
        ShowInfoMessage(OperationErrorText(e));
    }
    // Adding the first entry to CxGroup moves its index from -1 to 0 and runs groupChanged, which
    // sends the focus to CxSazande. This line has to come last to bring it back to the start date.
    MaskEdit1->setFocus();
}

// Reloads the second-level entries whose parent is the chosen group. Without a group the combo box
// stays empty and disabled, and Compute then sends null for it. The focus moves on to the next
// field that can be filled.
void TFLap_business::groupChanged()
{
    CxItem->clear();
    const QString group = CxGroup->currentData().toString();
    CxItem->setEnabled(!group.isEmpty());
    if (group.isEmpty()) {
        CxSazande->setFocus();
        return;
    }
    try {
        // Added before the query, so even if that fails the combo box holds an entry that means no
        // filter.
        CxItem->addItem(QString(), QString());
        for (const auto& row : m_connection->engineConnection()
                                   .query(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala
                                       WHERE GI_Lvl = 2 AND GI_PCode = :G ORDER BY GI_Name)sql"_s,
                                          {{u"G"_s, group}})
                                   .rows)
            CxItem->addItem(row.value(1).toString().trimmed(), row.value(0).toString().trimmed());
    } catch (const engine::EngineError& e) {
        ShowInfoMessage(OperationErrorText(e));
    }
    CxItem->setFocus();
}

// Returns false on a bad date, a reversed period or a server failure. In those cases m_boxes and
// the shown figures keep their earlier values and TEST_MOD is not cleared, so a later print tries
// again if it was set.
bool TFLap_business::Compute()
{
    const QString fromText = MaskEdit1->text().trimmed(), toText = MaskEdit2->text().trimmed();
    // A malformed date is refused before anything is computed.
    const DateCheck check = checkReportDates(fromText, toText);
    if (check.failed != DateBox::None) {
        ShowInfoMessage(check.message);
        (check.failed == DateBox::Start ? MaskEdit1 : MaskEdit2)->setFocus();
        return false;
    }
    const QDate from = reportStartDate(fromText), to = reportEndDate(toText);
    if (to < from) {
        ShowInfoMessage(u"تاريخ شروع محاسبه سود و زيان بايد کوچکتر از تاريخ پايان باشد"_s);
        MaskEdit1->setFocus();
        return false;
    }
    // Equal dates pass the check above and are computed. The user is only told that stock at the
    // start and at the end of the same day cannot be told apart.
    if (fromText == toText)
        ShowInfoMessage(
            u"کاربر محترم :\nتوجه داشته باشيد که بخاطر يکسان بودن تاريخ شروع و پايان گزارش\n"
            "سيستم قادر به پيدا کردن تفاوت بين موجودي کالا در ابتداي روز\nو پايان روز نمي باشد "_s);

    // The label holds the K_Code that ChooseItem put there, not the code shown in the grid, so it
    // can go to the server as it is.
    const QString item = L_CODE_KALA->text().trimmed();
    engine::Params p{{u"AzDate"_s, from},
                     {u"TaDate"_s, to},
                     {u"K_Code"_s, item.isEmpty() ? QVariant() : QVariant(item)},
                     {u"K_Group"_s, comboValue(CxGroup)},
                     {u"K_Item"_s, CxItem->isEnabled() ? comboValue(CxItem) : QVariant()},
                     {u"K_Sazandeh"_s, comboValue(CxSazande)}};
    // The outputs share the parameter map with the filters, under the same names by which they are
    // read back after the call.
    for (const auto& [name, member] : kOutputs)
        p.insert(QLatin1String(name), QVariant::fromValue(Currency()));
    p.insert(u"_H_Masraf"_s, QVariant::fromValue(Currency()));
    std::optional<BusyCursor> busy(std::in_place);
    const auto outcome =
        CallServer({kLapBusinessForm, u"usp_Calc_Profit;1"_s, p, OperationErrorText, m_connection});
    // Restores the cursor before any message opens. If the call throws, the optional's destructor
    // restores it instead.
    busy.reset();
    if (!outcome.succeeded()) {
        // A failure without text is passed over silently; the caller still gets false.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    for (const auto& [name, member] : kOutputs)
        m_boxes.*member = outcome.output(QLatin1String(name)).value<Currency>();
    // Must follow the copying of the outputs and come before showBoxes and the result below, which
    // read the derived members.
    deriveProfitBoxes(m_boxes);
    showBoxes();

    Currency result = m_boxes.Fo_Khales - m_boxes.Kalaye_Forosh_Rafte;
    const bool narrowed = !comboValue(CxGroup).isNull() || !comboValue(CxSazande).isNull() ||
                          (CxItem->isEnabled() && !comboValue(CxItem).isNull());
    // Both panels are filled before the result is adjusted, because their visibility decides
    // whether their totals count.
    fillPanel(false, outcome.rows(), narrowed);
    fillPanel(true, outcome.rows(), narrowed);
    // A hidden panel's total may be left over from an earlier run, so it must not count. isHidden
    // is used because it reports the panel's own state, while isVisible would also be false when
    // the form itself is not on screen. With a gross result of 350, expenses of 120 and income of
    // 20, the net is 350 - 120 + 20 = 250.
    if (!P_HAZINEH->isHidden())
        result -= Hazineh_NotAction;
    if (!P_DARAMAD->isHidden())
        result += Daramad_NotAction;
    const NetResult net = netResultOf(result);
    L_SOD_ZIAN->setText(net.caption);
    L_SOD_ZIAN->setStyleSheet(u"color: %1;"_s.arg(net.colour));
    EdMandeh_SOD_ZIAN->setText(wholeUnits(net.shown));
    EdMandeh_SOD_ZIAN->setStyleSheet(u"color: %1;"_s.arg(net.colour));
    TEST_MOD = false;
    // The activity entry is written only after a successful computation, and only if the data
    // module exists.
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 4, u"گزارش سود و زیان"_s, u"0"_s);
    return true;
}

void TFLap_business::showBoxes()
{
    for (const BoxSpec& spec : kBoxes)
        m_boxByName.value(QLatin1String(spec.name))->setText(wholeUnits(m_boxes.*spec.value));
}

// Picks one side's lines out of the shared result set, lists them and stores their sum for
// Compute. Given lines of "6" with 300, "7" with 120 and "6" with 50, the income call lists two
// lines and sets Daramad_NotAction to 350.
void TFLap_business::fillPanel(bool income, const engine::ResultSet& lines, bool narrowed)
{
    QFrame* panel = income ? P_DARAMAD : P_HAZINEH;
    // Under a goods filter the accounts' lines do not belong to the chosen goods: the panel goes.
    if (narrowed) {
        // Returns without touching the stored total, which is why Compute checks isHidden before
        // using it.
        panel->hide();
        return;
    }
    QTreeWidget* tree = income ? TreeView_Dar : TreeView_Haz;
    tree->clear();
    Currency total;
    const QString item = income ? u"6"_s : u"7"_s;
    for (int i = 0; i < lines.rowCount(); ++i) {
        if (lines.value(i, u"Item_PCode"_s).toString().trimmed() != item)
            continue;
        // Calc_Mandeh is read as a 64-bit integer in Currency's raw form, not as a decimal amount,
        // which keeps the sum exact.
        const Currency balance = Currency::fromRaw(lines.value(i, u"Calc_Mandeh"_s).toLongLong());
        auto* node =
            new QTreeWidgetItem(tree, {wholeUnits(balance), lines.value(i, u"Item_Name"_s).toString()});
        // The account code is not displayed; it travels with the line so that DrillDown knows
        // which account to open.
        node->setData(0, Qt::UserRole, lines.value(i, u"Acc_Code"_s).toString().trimmed());
        node->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        total += balance;
    }
    (income ? Daramad_NotAction : Hazineh_NotAction) = total;
    (income ? L_MAB_DAR : L_MAB_HAZ)->setText(wholeUnits(total));
    // With no matching lines the total is zero and the panel disappears.
    panel->setVisible(tree->topLevelItemCount() > 0);
}

// Prints the figures of the last computation.
void TFLap_business::Print()
{
    // Stale figures are computed again first. If that fails, Compute has dealt with the message
    // and nothing is printed.
    if (TEST_MOD && !Compute())
        return;
    TEST_MOD = false;
    report::TemplatePrintJob job;
    job.baseReport = u"RepLap_Business"_s;
    const ProfitBoxes& b = m_boxes;
    // These names differ from the box names in spelling and case, for example "ED_KH_KHalaes"
    // against "Ed_Kh_Khales", so kBoxes cannot be used to fill them.
    const std::pair<const char*, Currency> variables[] = {
        {"Ed_Fo", b.Fo},
        {"ED_Bfo", b.Bfo},
        {"ED_FO_T", b.Fo_T},
        {"ED_FO_H", b.Fo_H},
        {"ED_S_Bfo_T_FO", b.S_Bfo_T_Fo},
        {"ED_Fo_KHales", b.Fo_Khales},
        {"ED_BYM", b.BYM},
        {"ED_KH", b.Kh},
        {"ED_KH_H", b.Kh_H},
        {"ED_BKH", b.Bkh},
        {"ED_T_KH", b.T_Kh},
        {"ED_SUM_Bkh_TKH", b.Sum_Bkh_TKh},
        {"ED_KH_KHalaes", b.Kh_Khales},
        {"ED_Kaalaye_Amadeh", b.Kalaye_Amade_Be_Forosh},
        {"ED_EYM", b.EYM},
        {"ED_MKM", Currency()},
        {"ED_Kalayae_forosh_Rafteh", b.Kalaye_Forosh_Rafte},
        {"ED_Soode_Na_Vije", b.Soode_Na_Vijeh},
    };
    for (const auto& [name, value] : variables)
        job.variables.insert(QLatin1String(name), value.toString(0));
    // The commas are taken out so that this amount has the same ungrouped form as the variables
    // above: "1,250" becomes "1250". It is unsigned, so the caption passed below is what tells
    // profit from loss.
    job.variables.insert(u"Mab_Sode_Zian"_s, EdMandeh_SOD_ZIAN->text().remove(u','));
    job.objectTexts.insert(u"L_Sode_Zian"_s, L_SOD_ZIAN->text());
    job.objectTexts.insert(u"Memo6"_s, MaskEdit1->text());
    job.objectTexts.insert(u"Memo7"_s, MaskEdit2->text());
    report::PrintWithTemplate(job);
}

// Finds the level of the account from its code and the configured level lengths, then opens the
// book of that level. Income lines open levels 2 to 4, expense lines only 3 and 4; other levels
// are ignored without a message.
void TFLap_business::DrillDown(bool income, QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString code = item->data(0, Qt::UserRole).toString();
    int level = 0;
    try {
        level = server::accounts::codeLevel(
            server::accounts::readLevelLengths(m_connection->engineConnection()), code);
    } catch (const engine::EngineError& e) {
        ShowInfoMessage(OperationErrorText(e));
        return;
    }
    // The expense tree opens no general ledger.
    if (level < 2 || level > 4 || (!income && level == 2))
        return;
    // Each level has its own access right. The last branch can only mean level 4, because the
    // check above has already dropped everything outside 2 to 4.
    const bool allowed = level == 2   ? CurrentAccess.FR_Koll
                         : level == 3 ? CurrentAccess.FR_Moein
                                      : CurrentAccess.FR_Tafzil;
    if (!allowed) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The book is reached through the form registry by name, so this form needs no link to its
    // class. If nothing is registered under that name, the user is told.
    if (!IsFormOperationRegistered(u"OpenLedgerBook"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    // An open book of that level is replaced by one at this account over the statement's period.
    CallFormOperation(u"OpenLedgerBook"_s,
                      {level, code, MaskEdit1->text().trimmed(), MaskEdit2->text().trimmed(), 1, true});
}

// The current item is cleared at once, so leaving the choice without choosing, or a failed query,
// means no single-item filter. TEST_MOD is set because the next computation may cover other goods.
void TFLap_business::OpenItemChoice()
{
    TEST_MOD = true;
    L_CODE_KALA->clear();
    L_NAME_KALA->clear();
    try {
        engine::Connection& db = m_connection->engineConnection();
        engine::Params p = server::goods::itemListVisibilityParams(UserKalaVisibility);
        p.insert(u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
        p.insert(u"NameKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s);
        // The query text depends on the engine kind; without an engine object the SQLite form is
        // used.
        const engine::EngineKind kind =
            m_connection->engine() ? m_connection->engine()->kind() : engine::EngineKind::Sqlite;
        m_goods = db.query(server::goods::visibleGoodsSql(kind), p);
    } catch (const engine::EngineError& e) {
        ShowInfoMessage(OperationErrorText(e));
        return;
    }
    // Blocking the signals keeps the two clears from each rebuilding the grid; filterItems then
    // runs once with both boxes empty.
    cxTextEdit1->blockSignals(true);
    cxTextEdit2->blockSignals(true);
    cxTextEdit1->clear();
    cxTextEdit2->clear();
    cxTextEdit1->blockSignals(false);
    cxTextEdit2->blockSignals(false);
    filterItems();
    // Makes the choice behave as modal inside the form. Only direct children are disabled, so the
    // widgets inside PKala stay usable, and the form itself stays enabled, so Escape still works.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != PKala)
            w->setEnabled(false);
    centreItemPanel();
    PKala->show();
    PKala->raise();
    cxTextEdit1->setFocus();
}

// Rebuilds the grid from the goods already loaded, without another query. A row must match both
// boxes, and an empty box matches everything. The surrounding asterisks let the typed text occur
// anywhere in the value.
void TFLap_business::filterItems()
{
    const QString byName = cxTextEdit1->text().trimmed(), byCode = cxTextEdit2->text().trimmed();
    const auto matches = [](const QString& value, const QString& text) {
        return text.isEmpty() || gridkit::wildcardMatches(value, u"*"_s + MakeFilterPattern(text) + u"*"_s);
    };
    KalaGrid->setRowCount(0);
    for (int i = 0; i < m_goods.rowCount(); ++i) {
        const QString name = m_goods.value(i, u"K_Name1"_s).toString();
        const QString code = m_goods.value(i, u"K_UserCode"_s).toString();
        if (!matches(name, byName) || !matches(code, byCode))
            continue;
        const int row = KalaGrid->rowCount();
        KalaGrid->insertRow(row);
        auto* c = new QTableWidgetItem(code);
        // The grid shows K_UserCode, while K_Code is kept behind the cell for ChooseItem to hand
        // on.
        c->setData(Qt::UserRole, m_goods.value(i, u"K_Code"_s).toString());
        KalaGrid->setItem(row, 0, c);
        KalaGrid->setItem(row, 1, new QTableWidgetItem(name));
    }
    // Selecting the first match lets the user go from the search box to the grid and choose with
    // Enter alone.
    if (KalaGrid->rowCount() > 0)
        KalaGrid->selectRow(0);
}

// Copies the current row into the two labels and closes the choice. If no row is current, for
// example when the search matches nothing, it shows a message and closes with the labels still
// empty.
void TFLap_business::ChooseItem()
{
    const int row = KalaGrid->currentRow();
    if (KalaGrid->rowCount() == 0 || row < 0) {
        ShowInfoMessage(u"هيچ کالايي براي انتخاب وجود ندارد \nابتدا بايد کالا هاي خود را تعريف نماييد."_s);
        CloseItemChoice();
        return;
    }
    const QString code = KalaGrid->item(row, 0)->data(Qt::UserRole).toString();
    const QString name = KalaGrid->item(row, 1)->text();
    CloseItemChoice();
    L_CODE_KALA->setText(code);
    L_NAME_KALA->setText(name);
}

void TFLap_business::CloseItemChoice()
{
    PKala->hide();
    // This also enables CxItem, so the next statement must follow it to disable that combo box
    // again when no group is chosen.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(true);
    CxItem->setEnabled(!CxGroup->currentData().toString().isEmpty());
    // Drops the loaded goods; OpenItemChoice queries them afresh each time.
    m_goods = {};
    BitBtn1->setFocus();
}

void TFLap_business::centreItemPanel()
{
    // A form of 980 by 680 with the panel at 520 by 360 puts its corner at 230, 160.
    PKala->move((width() - PKala->width()) / 2, (height() - PKala->height()) / 2);
}

void TFLap_business::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Runs whether or not the panel is showing, since no layout moves it when the form changes
    // size.
    centreItemPanel();
}

// Handles the double click on the item labels and the keys that lead through the form: start date,
// end date, compute button, and in the choice from search box to grid to selection. Returning true
// stops the widget from handling the event as well; everything else goes on to the base class.
bool TFLap_business::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == L_CODE_KALA || watched == L_NAME_KALA) && event->type() == QEvent::MouseButtonDblClick) {
        OpenItemChoice();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == MaskEdit1 && enter) {
        MaskEdit2->setFocus();
        return true;
    }
    if (watched == MaskEdit2 && enter) {
        BitBtn1->setFocus();
        return true;
    }
    if ((watched == cxTextEdit1 || watched == cxTextEdit2) && (enter || key == Qt::Key_Down)) {
        KalaGrid->setFocus();
        return true;
    }
    // Delete empties the whole search box instead of one character, and the change of text filters
    // the grid again. The cast holds because only the two line edits reach it.
    if ((watched == cxTextEdit1 || watched == cxTextEdit2) && key == Qt::Key_Delete) {
        static_cast<QLineEdit*>(watched)->clear();
        return true;
    }
    if (watched == KalaGrid && enter) {
        ChooseItem();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFLap_business::closeForm()
{
    // Inside the main form the parent is the MDI subwindow, so the frame is closed and takes the
    // form with it. Anywhere else the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace finreports
