#include "UCreateReport.h"

#include "AccountTreeModel.h"

#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "server/accounts/StatementLayouts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace
{

const Refusals<> kAddStatementAccountRefusals{
    {{sa::StatementItemUnknown, u"آيتم انتخاب شده در اين گزارش وجود ندارد"_s},
     {sa::StatementItemNoStart, u"براي اين آيتم شماره گذاري تعريف نشده است ؛ به آن حسابي اضافه نمي شود"_s},
     {sa::StatementAccountUnknown, u"حساب انتخاب شده در جدول حسابها وجود ندارد"_s},
     {sa::StatementAccountIsGroup, u"شما گروه را نمي توانيد انتخاب کنيد"_s},
     {sa::StatementAccountThere, u"اين حساب يکبار انتخاب شده است"_s},
     {sa::StatementDescendantThere,
      u"زير مجموعه اين حساب انتخاب شده ، شما براي انتخاب اين قسمت بايد زير مجموعه ها را حذف  کنيد"_s},
     {sa::StatementAncestorThere,
      u"والد اين حساب انتخاب شده ، شما براي انتخاب اين قسمت بايد والد را حذف  کنيد"_s}},
    u"خطا در درج مقدار جديد در بانک اطلاعاتي"_s,
    [](int code) { return code == sa::StatementLayoutDone; },
};

const Refusals<> kDelStatementAccountRefusals{
    {{sa::StatementRowKept, u"اين قسمت را نمي توانيد حذف کنيد"_s},
     {sa::StatementRowUnknown, u"حساب انتخاب شده در ليست اين آيتم وجود ندارد"_s}},
    u"خطا در حذف اطلاعات از بانک اطلاعاتي"_s,
    [](int code) { return code == sa::StatementLayoutDone; },
};

const Refusals<> kSetStatementLayoutRefusals{
    {},
    u"خطا در حذف اطلاعات از بانک اطلاعاتي"_s,
    [](int code) { return code == sa::StatementLayoutDone; },
};

QString statementInsertErrorText(const engine::EngineError& error)
{
    return ServerErrorText(DbInsertErrorText(), error);
}

QString statementDeleteErrorText(const engine::EngineError& error)
{
    return ServerErrorText(DbDeleteErrorText(), error);
}

QTableWidget* makeStatementGrid(QWidget* parent, const QStringList& captions, bool several)
{
    auto* grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(several ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

QString CreateReportRefusalText(int code)
{
    for (const Refusals<>* table : {&kAddStatementAccountRefusals, &kDelStatementAccountRefusals})
        for (const auto& r : table->listed)
            if (r.code == code)
                return r.text;
    return {};
}

TFCreateReport::TFCreateReport(TMSConnection* connection, QWidget* owner)
    : QDialog(owner), m_connection(connection)
{
    setObjectName(u"FCreateReport"_s);
    setWindowTitle(u"تنظيم پارامترهاي گزارشات مالي"_s);
    setLayoutDirection(Qt::RightToLeft);
    MsHeader = new TMSQuery(*connection, this);
    MsHeader->setObjectName(u"MsHeader"_s);
    MsHeader->setSqlText(uR"sql(
        SELECT RepKind, Item_PCode, Item_Name, Mandeh_Kind FROM Rpt_Bill_H
        WHERE visible = 1 AND RepKind = :Kind ORDER BY Item_PCode)sql"_s);
    MsCode_Hes = new TMSQuery(*connection, this);
    MsCode_Hes->setObjectName(u"MsCode_Hes"_s);
    MsCode_Hes->setSqlText(uR"sql(
        SELECT Acc_Code, TRIM(Acc_Name) AS Acc_Name, Acc_Level, Has_Child, P_Code, Desc_In_Sanad,
        CASE WHEN Acc_Level >= 2 THEN 1 ELSE 0 END AS true_code FROM Accounting_Code
        WHERE SUBSTR(Acc_Code, 1, 1) IN (:Group1, :Group2) ORDER BY Acc_Code)sql"_s);
    MsDeatils = new TMSQuery(*connection, this);
    MsDeatils->setObjectName(u"MsDeatils"_s);
    MsDeatils->setSqlText(uR"sql(
        SELECT Rep_Kind, Item_Code, Item_PCode, Acc_Code, Kind_Mandeh, Can_Del, Sort_Nu, Item_Name
        FROM Rpt_Bill_D WHERE Rep_Kind = :Kind AND Item_PCode = :Item ORDER BY Sort_Nu, Item_Code)sql"_s);
    m_tree = new accounts::AccountTreeModel(this);

    auto* root = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    GridHeader = makeStatementGrid(this, {u"وضعيت"_s, u"نام"_s}, false);
    GridHeader->setMinimumWidth(280);
    GridHeader->setColumnWidth(0, 80);
    lists->addWidget(GridHeader, 2);
    TreeCode = new QTreeView(this);
    TreeCode->setModel(m_tree);
    TreeCode->setUniformRowHeights(true);
    TreeCode->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeCode->setMinimumWidth(300);
    TreeCode->header()->resizeSection(0, 140);
    lists->addWidget(TreeCode, 3);
    auto* commands = new QVBoxLayout;
    commands->addStretch();
    BtnAdd = new QPushButton(u"افزودن حساب"_s, this);
    BtnDelete = new QPushButton(u"حذف حساب"_s, this);
    BtnDeleteAll = new QPushButton(u"حذف همه"_s, this);
    for (QPushButton* b : {BtnAdd, BtnDelete, BtnDeleteAll})
        commands->addWidget(b);
    commands->addStretch();
    lists->addLayout(commands);
    auto* details = new QVBoxLayout;
    BandCaption = new QLabel(this);
    BandCaption->setAlignment(Qt::AlignCenter);
    details->addWidget(BandCaption);
    GridDetails = makeStatementGrid(this, {u"نام حساب"_s, u"کد حساب"_s}, true);
    GridDetails->setMinimumWidth(300);
    GridDetails->horizontalHeader()->setStretchLastSection(false);
    GridDetails->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GridDetails->setColumnWidth(1, 120);
    details->addWidget(GridDetails);
    lists->addLayout(details, 3);
    root->addLayout(lists, 1);
    auto* foot = new QHBoxLayout;
    BtnStandard = new QPushButton(u"حالت استاندارد"_s, this);
    BtnClose = new QPushButton(u"بازگشت  Esc"_s, this);
    foot->addWidget(BtnStandard);
    foot->addStretch();
    foot->addWidget(BtnClose);
    root->addLayout(foot);
    resize(1000, 560);

    connect(GridHeader, &QTableWidget::currentCellChanged, this, [this] { MsHeaderAfterScroll(); });
    connect(TreeCode, &QTreeView::doubleClicked, this, [this] { BtnAddClick(); });
    connect(BtnAdd, &QPushButton::clicked, this, &TFCreateReport::BtnAddClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFCreateReport::BtnDeleteClick);
    connect(BtnDeleteAll, &QPushButton::clicked, this, &TFCreateReport::BtnDeleteAllClick);
    connect(BtnStandard, &QPushButton::clicked, this, &TFCreateReport::BtnStandardClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    updateButtons();
}

void TFCreateReport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        FormShow();
}

void TFCreateReport::setFormOption(int option)
{
    KM_FormOption = option;
    FormShow();
}

void TFCreateReport::FormShow()
{
    m_shown = true;
    m_kind = KM_FormOption == 1 ? u"S"_s : u"T"_s;
    BandCaption->setText(m_kind == u"T" ? u"ليست تعيين شده براي ترازنامه"_s
                                        : u"ليست تعيين شده براي سود و زيان"_s);
    MsHeader->close();
    MsHeader->setParam(u"Kind"_s, m_kind);
    MsHeader->open();
    const engine::ResultSet& items = MsHeader->rows();
    {
        const QSignalBlocker block(GridHeader);
        GridHeader->setRowCount(items.rowCount());
        for (int r = 0; r < items.rowCount(); ++r) {
            const bool credit = items.value(r, u"Mandeh_Kind"_s).toBool();
            GridHeader->setItem(r, 0, new QTableWidgetItem(credit ? u"بستانکار"_s : u"بدهکار"_s));
            GridHeader->setItem(r, 1,
                                new QTableWidgetItem(items.value(r, u"Item_Name"_s).toString().trimmed()));
        }
    }
    GridHeader->resizeColumnToContents(0);
    if (items.rowCount() > 0)
        setCurrentItem(0);
    updateButtons();
}

void TFCreateReport::setCurrentItem(int row)
{
    if (GridHeader->currentRow() == row)
        MsHeaderAfterScroll();
    else
        GridHeader->setCurrentCell(row, 1);
}

QString TFCreateReport::currentItemCode() const
{
    const int row = GridHeader->currentRow();
    const engine::ResultSet& items = MsHeader->rows();
    return row >= 0 && row < items.rowCount() ? items.value(row, u"Item_PCode"_s).toString().trimmed()
                                              : QString();
}

void TFCreateReport::MsHeaderAfterScroll()
{
    const QString item = currentItemCode();
    if (item.isEmpty())
        return;
    // An item outside the seven keeps the list it had.
    const QStringList groups = sa::statementItemGroups(item);
    if (!groups.isEmpty() && groups != m_groups) {
        m_groups = groups;
        MsCode_Hes->close();
        MsCode_Hes->setParam(u"Group1"_s, m_groups.value(0));
        MsCode_Hes->setParam(u"Group2"_s, m_groups.value(1, m_groups.value(0)));
        MsCode_Hes->open();
        m_tree->setRows(MsCode_Hes->rows());
        // The groups open on their general accounts, which the layouts mostly take.
        TreeCode->expandToDepth(0);
        TreeCode->setCurrentIndex(m_tree->indexAtDisplay(0));
    }
    openDetails();
}

void TFCreateReport::openDetails()
{
    MsDeatils->close();
    MsDeatils->setParam(u"Kind"_s, m_kind);
    MsDeatils->setParam(u"Item"_s, currentItemCode());
    MsDeatils->open();
    const engine::ResultSet& rows = MsDeatils->rows();
    GridDetails->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        GridDetails->setItem(r, 0, new QTableWidgetItem(rows.value(r, u"Item_Name"_s).toString().trimmed()));
        GridDetails->setItem(r, 1, new QTableWidgetItem(rows.value(r, u"Acc_Code"_s).toString().trimmed()));
    }
    if (rows.rowCount() > 0)
        GridDetails->setCurrentCell(0, 0);
    updateButtons();
}

void TFCreateReport::updateButtons()
{
    const bool hasDetails = MsDeatils->active() && MsDeatils->rows().rowCount() > 0;
    BtnDelete->setEnabled(hasDetails);
    BtnDeleteAll->setEnabled(hasDetails);
    BtnAdd->setEnabled(m_tree->accountCount() > 0 && !currentItemCode().isEmpty());
}

bool TFCreateReport::selectTreeCode(const QString& code)
{
    const QModelIndex index = m_tree->indexOfCode(code);
    if (!index.isValid())
        return false;
    TreeCode->setCurrentIndex(index);
    return true;
}

QString TFCreateReport::treeCurrentCode() const
{
    return m_tree->code(TreeCode->currentIndex());
}

int TFCreateReport::detailCount() const
{
    return MsDeatils->active() ? MsDeatils->rows().rowCount() : 0;
}

QString TFCreateReport::detailAt(int row, const QString& column) const
{
    return row >= 0 && row < detailCount() ? MsDeatils->rows().value(row, column).toString().trimmed()
                                           : QString();
}

QString TFCreateReport::detailCode(int row) const
{
    return detailAt(row, u"Acc_Code"_s);
}

void TFCreateReport::setCurrentDetail(int row)
{
    GridDetails->setCurrentCell(row, 0);
}

void TFCreateReport::BtnAddClick()
{
    const QString code = treeCurrentCode();
    const QString item = currentItemCode();
    if (code.isEmpty() || item.isEmpty())
        return;
    const auto outcome =
        CallServer({objectName(),
                    u"Add_Rpt_Bill_D;1"_s,
                    {{u"Rep_Kind"_s, m_kind}, {u"Item_PCode"_s, item}, {u"Acc_Code"_s, code}},
                    statementInsertErrorText,
                    m_connection},
                   kAddStatementAccountRefusals);
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    openDetails();
    for (int r = 0; r < detailCount(); ++r)
        if (detailCode(r) == code)
            setCurrentDetail(r);
}

void TFCreateReport::BtnDeleteClick()
{
    const QString code = detailCode(GridDetails->currentRow());
    if (code.isEmpty())
        return;
    const auto outcome = CallServer({objectName(),
                                     u"Del_Rpt_Bill_D;1"_s,
                                     {{u"Rep_Kind"_s, m_kind},
                                      {u"Item_PCode"_s, currentItemCode()},
                                      {u"Acc_Code"_s, code},
                                      {u"All"_s, 0}},
                                     statementDeleteErrorText,
                                     m_connection},
                                    kDelStatementAccountRefusals);
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded())
        ShowInfoMessage(outcome.text);
    openDetails();
}

void TFCreateReport::BtnDeleteAllClick()
{
    if (currentItemCode().isEmpty())
        return;
    const auto outcome = CallServer({objectName(),
                                     u"Del_Rpt_Bill_D;1"_s,
                                     {{u"Rep_Kind"_s, m_kind},
                                      {u"Item_PCode"_s, currentItemCode()},
                                      {u"Acc_Code"_s, QString()},
                                      {u"All"_s, 1}},
                                     statementDeleteErrorText,
                                     m_connection},
                                    kDelStatementAccountRefusals);
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded())
        ShowInfoMessage(outcome.text);
    openDetails();
}

void TFCreateReport::BtnStandardClick()
{
    if (AskMessage(u"با انجام اين کار ليست مربوطه حذف و به صورت استاندارد ايجاد مي گردد\r\n"
                   "                آيا شما مايل هستيد که اين تغييرات انجام شود"_s,
                   MsgConfirmation, MbYes | MbNo) != MrYes)
        return;
    const auto outcome = CallServer({objectName(),
                                     u"Set_Rpt_Bill;1"_s,
                                     {{u"Rep_Kind"_s, m_kind}},
                                     statementDeleteErrorText,
                                     m_connection},
                                    kSetStatementLayoutRefusals);
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        // Logged by the call; the layout stays as it was and the list is not read again.
        ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"تغييرات به صورت صحيح انجام شد"_s);
    openDetails();
}

void TFCreateReport::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
