#include "UCheqeDaryaftee.h"

#include "ChequeListForm.h"
#include "UCheqeDaryaftee_CSC.h"

#include "core/base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/treasury/ChequeDocuments.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kReceivedChequesForm = u"FCheqeDaryaftee"_s;
const QString kChequeDatePreset = u"14  /  /  "_s;

const QVector<QPair<int, QString>> kInHandActions{
    {0, u"بدون تغيير"_s},        {1, u"واگذار کردن به اشخاص"_s},    {2, u"واگذار کردن به يک حساب خاص"_s},
    {3, u"برگشت کردن چک"_s},     {4, u"در جريان وصول قرار دادن"_s}, {5, u"عودت کردن به صاحب چک"_s},
    {6, u"نقد کردن به صندوق"_s}, {7, u"نقد کردن به بانک"_s}};
const QVector<QPair<int, QString>> kEndorsedActions{
    {0, u"بدون تغيير"_s}, {3, u"برگشت کردن چک"_s}, {5, u"عودت کردن چک به ما"_s}};

QString chequeIsoDay(const QString& solar, bool endOfDay)
{
    const QDate d = SolarStrToDate(solar).date();
    return QDateTime(d, endOfDay ? QTime(23, 59, 59) : QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace

namespace
{

// The action column's drop-down over the lookup of the list shown.
class ChequeActionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* box = new QComboBox(parent);
        const auto* model = static_cast<const ChequeListModel*>(index.model());
        for (const auto& [value, caption] : model->actions())
            box->addItem(caption, value);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
    }
};

} // namespace

QStyledItemDelegate* NewChequeActionDelegate(QObject* parent)
{
    return new ChequeActionDelegate(parent);
}

// ---- the list ---------------------------------------------------------------------------------------

ChequeListModel::ChequeListModel(QObject* parent) : QAbstractTableModel(parent)
{
    setRows({}, false);
}

void ChequeListModel::setRows(engine::ResultSet rows, bool endorsed)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_actions = QVector<int>(m_rows.rowCount(), 0);
    m_names = QVector<QString>(m_rows.rowCount());
    m_columns = {{u"شماره وجه"_s, u"Nu_Vajh"_s},
                 {u"شماره چک"_s, u"Ch_No"_s},
                 {u"تاريخ"_s, u"Shdate"_s},
                 {u"شرح چک"_s, u"Ch_Desc"_s},
                 {u"مبلغ چک"_s, u"Ch_Price"_s},
                 {endorsed ? u"نام دريافت کننده"_s : u"نام پرداخت کننده"_s, u"TName"_s},
                 {u"حالت جديد"_s, {}},
                 {u"شرح"_s, {}},
                 {u"پشت نمره"_s, u"Ch_UserCode"_s}};
    m_lookup = endorsed ? kEndorsedActions : kInHandActions;
    m_actionColumn = kActionColumn;
    endResetModel();
}

void ChequeListModel::setRows(engine::ResultSet rows, QVector<Column> columns,
                              QVector<QPair<int, QString>> lookup)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_actions = QVector<int>(m_rows.rowCount(), 0);
    m_names = QVector<QString>(m_rows.rowCount());
    m_columns = std::move(columns);
    m_lookup = std::move(lookup);
    m_actionColumn = kActionColumn;
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.isEmpty()) {
            m_actionColumn = c;
            break;
        }
    endResetModel();
}

QVariant ChequeListModel::value(int row, const QString& field) const
{
    const int c = m_rows.columnIndex(field);
    return row >= 0 && row < m_rows.rowCount() && c >= 0 ? m_rows.rows[row][c] : QVariant();
}

void ChequeListModel::setChoice(int row, int action, const QString& name)
{
    if (row < 0 || row >= m_actions.size())
        return;
    m_actions[row] = action;
    m_names[row] = name;
    emit dataChanged(index(row, m_actionColumn), index(row, m_actionColumn + 1));
}

QString ChequeListModel::actionCaption(int action) const
{
    for (const auto& [value, caption] : m_lookup)
        if (value == action)
            return caption;
    return QString();
}

int ChequeListModel::findRow(const QString& field, const QVariant& value) const
{
    const int c = m_rows.columnIndex(field);
    for (int r = 0; c >= 0 && r < m_rows.rowCount(); ++r)
        if (m_rows.rows[r][c].toString().trimmed() == value.toString().trimmed())
            return r;
    return -1;
}

int ChequeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ChequeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ChequeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = index.row();
    if (index.column() == m_actionColumn)
        return role == Qt::EditRole ? QVariant(m_actions.value(row))
                                    : QVariant(actionCaption(m_actions.value(row)));
    if (index.column() == m_actionColumn + 1)
        return m_names.value(row);
    const QString& field = m_columns[index.column()].field;
    const QVariant v = value(row, field);
    if (field == u"Ch_Price"_s && role == Qt::DisplayRole)
        return Currency::fromRaw(v.toLongLong()).toString(0, true);
    return v;
}

bool ChequeListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != m_actionColumn || role != Qt::EditRole)
        return false;
    const int action = value.toInt();
    if (action == m_actions.value(index.row()))
        return false;
    m_actions[index.row()] = action;
    emit dataChanged(index, index);
    emit actionPicked(index.row(), action);
    return true;
}

Qt::ItemFlags ChequeListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == m_actionColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ChequeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return m_columns[section].caption;
}

// ---- the form ---------------------------------------------------------------------------------------

TFCheqeDaryaftee::TFCheqeDaryaftee(QWidget* parent)
    : QWidget(parent), m_document({kReceivedChequesForm, 1, u"Sodore_Csc_Daryaftee;1"_s, true})
{
    setObjectName(kReceivedChequesForm);
    setWindowTitle(u"چکهاي دريافتي"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    RbInHand = new QRadioButton(u"چکهاي دريافتي موجود=F2"_s, this);
    RbEndorsed = new QRadioButton(u"چکهاي دريافتي واگذار شده=F3"_s, this);
    RbInHand->setChecked(true);
    filters->addWidget(RbInHand);
    filters->addWidget(RbEndorsed);
    connect(RbEndorsed, &QRadioButton::toggled, this, [this](bool on) { SwitchList(on ? 1 : 0); });
    filters->addStretch();
    // The range on a row of its own: beside the two lists it did not fit a form of the main window's width.
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(u"از تاريخ:"_s, this));
    EdFromDate = new QLineEdit(kChequeDatePreset, this);
    range->addWidget(EdFromDate);
    range->addWidget(new QLabel(u"تا تاريخ:"_s, this));
    EdToDate = new QLineEdit(kChequeDatePreset, this);
    range->addWidget(EdToDate);
    for (QLineEdit* date : {EdFromDate, EdToDate})
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 16);
    connect(EdFromDate, &QLineEdit::returnPressed, EdToDate, qOverload<>(&QWidget::setFocus));
    PartyGroup = new QWidget(this);
    auto* party = new QHBoxLayout(PartyGroup);
    party->addWidget(new QLabel(u"از حساب:"_s, PartyGroup));
    LbParty = new QLabel(PartyGroup);
    LbParty->setMinimumWidth(LbParty->fontMetrics().horizontalAdvance(u"0"_s) * 24);
    party->addWidget(LbParty);
    auto* pick = new QPushButton(u"..."_s, PartyGroup);
    party->addWidget(pick);
    connect(pick, &QPushButton::clicked, this, &TFCheqeDaryaftee::ChooseParty);
    party->addWidget(new QLabel(u"به مبلغ :"_s, PartyGroup));
    EdAmount = new QLineEdit(PartyGroup);
    party->addWidget(EdAmount);
    connect(EdAmount, &QLineEdit::returnPressed, this, &TFCheqeDaryaftee::RunRange);
    EdAmount->setMinimumWidth(EdAmount->fontMetrics().horizontalAdvance(u"0"_s) * 16);
    range->addWidget(PartyGroup);
    auto* run = new QPushButton(u"اجراي محدوده"_s, this);
    connect(run, &QPushButton::clicked, this, &TFCheqeDaryaftee::RunRange);
    connect(EdToDate, &QLineEdit::returnPressed, run, qOverload<>(&QWidget::setFocus));
    range->addWidget(run);
    range->addStretch();
    layout->addLayout(filters);
    layout->addLayout(range);

    Pages = new QTabWidget(this);
    auto* listPage = new QWidget(Pages);
    auto* ll = new QVBoxLayout(listPage);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجو  :"_s, listPage));
    EdSearch = new QLineEdit(listPage);
    search->addWidget(EdSearch);
    CbSearchField = new QComboBox(listPage);
    CbSearchField->addItems({u"شماره چك "_s, u"پشت نمره"_s});
    search->addWidget(CbSearchField);
    auto* again = new QPushButton(u"شروع به جستجو از محل فعلي  F6"_s, listPage);
    search->addWidget(again);
    ll->addLayout(search);
    connect(EdSearch, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
    connect(EdSearch, &QLineEdit::returnPressed, this, [this] {
        if (EdSearch->text().trimmed().isEmpty())
            Grid->setFocus();
        else
            SearchClick();
    });
    connect(CbSearchField, &QComboBox::currentIndexChanged, this, [this] {
        EdSearch->clear();
        EdSearch->setFocus();
    });
    connect(again, &QPushButton::clicked, this, &TFCheqeDaryaftee::SearchClick);
    List = new ChequeListModel(this);
    Grid = new QTableView(listPage);
    Grid->setModel(List);
    Grid->setItemDelegateForColumn(ChequeListModel::kActionColumn, NewChequeActionDelegate(Grid));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setWordWrap(false);
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Each user's column widths and visibility, kept from the grid's menu.
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* storeLayout = new QAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, Grid);
    connect(storeLayout, &QAction::triggered, this,
            [this] { gridkit::storeGridLayout(*Grid, kReceivedChequesForm, u"Grid"_s); });
    Grid->addAction(storeLayout);
    gridkit::applyCurrentGridStyle(*this); // every caption whole before the stored layout
    gridkit::restoreGridLayout(*Grid, kReceivedChequesForm, u"Grid"_s);
    ll->addWidget(Grid);
    // Queued: the dialog of the action runs after the grid has committed its edit.
    connect(List, &ChequeListModel::actionPicked, this, &TFCheqeDaryaftee::ActionChanged,
            Qt::QueuedConnection);
    Pages->addTab(listPage, u"ليست چکها"_s);

    auto* correction = new QWidget(Pages);
    auto* cl = new QGridLayout(correction);
    LbName = new QLabel(correction);
    LbPrice = new QLabel(correction);
    EdNo = new QLineEdit(correction);
    EdDate = new QLineEdit(correction);
    EdJary = new QLineEdit(correction);
    EdUserCode = new QLineEdit(correction);
    EdPlace = new QLineEdit(correction);
    EdNo->setMaxLength(20);
    EdJary->setMaxLength(20);
    EdUserCode->setMaxLength(20);
    EdPlace->setMaxLength(30);
    for (QLineEdit* e : {EdNo, EdDate, EdJary, EdUserCode})
        e->setLayoutDirection(Qt::LeftToRight);
    const QList<QPair<QString, QWidget*>> fields{{u"نام پرداخت کننده چک :"_s, LbName},
                                                 {u"مبلغ چک :"_s, LbPrice},
                                                 {u"شماره چک :"_s, EdNo},
                                                 {u"تاريخ چک :"_s, EdDate},
                                                 {u"جاري چک :"_s, EdJary},
                                                 {u"پشت نمره :"_s, EdUserCode},
                                                 {u"بانک :"_s, EdPlace}};
    for (int i = 0; i < fields.size(); ++i) {
        cl->addWidget(new QLabel(fields[i].first, correction), i, 0);
        cl->addWidget(fields[i].second, i, 1);
    }
    BtEdit = new QPushButton(u"اصلاح"_s, correction);
    BtConfirm = new QPushButton(u"تايـيد"_s, correction);
    BtCancel = new QPushButton(u"انصراف"_s, correction);
    cl->addWidget(BtEdit, fields.size(), 0);
    cl->addWidget(BtConfirm, fields.size(), 1);
    cl->addWidget(BtCancel, fields.size(), 2);
    connect(BtEdit, &QPushButton::clicked, this, &TFCheqeDaryaftee::EditClick);
    connect(BtConfirm, &QPushButton::clicked, this, &TFCheqeDaryaftee::ConfirmCorrectionClick);
    connect(BtCancel, &QPushButton::clicked, this, &TFCheqeDaryaftee::CancelCorrectionClick);
    Pages->addTab(correction, u"نمايش مشخصات چک و اصلاح آن"_s);
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            ShowCorrection();
        else
            clearCorrection();
    });
    layout->addWidget(Pages);

    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(u"تاريخ ثبت:"_s, this), 0, 0);
    EdSabtDate = new QLineEdit(this);
    EdSabtDate->setLayoutDirection(Qt::LeftToRight);
    foot->addWidget(EdSabtDate, 0, 1);
    foot->addWidget(new QLabel(u"توضيحــات :"_s, this), 0, 2);
    EdDesc = new QLineEdit(this);
    foot->addWidget(EdDesc, 0, 3);
    foot->addWidget(new QLabel(u"سري تغيير حالت چک :"_s, this), 1, 0);
    LbTmpId = new QLabel(this);
    foot->addWidget(LbTmpId, 1, 1);
    foot->addWidget(new QLabel(u"تعداد چکهاي انتخاي شده :"_s, this), 1, 2);
    LbCount = new QLabel(this);
    foot->addWidget(LbCount, 1, 3);
    foot->addWidget(new QLabel(u"مبلغ چکهاي انتخاب شده :"_s, this), 1, 4);
    LbSum = new QLabel(this);
    foot->addWidget(LbSum, 1, 5);
    auto* issueButton = new QToolButton(this);
    issueButton->setText(u"صدور تغييرات  Ctrl+S"_s);
    issueButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(issueButton);
    menu->addAction(u"صدور تغييرات در سند مورد نظر"_s, this, &TFCheqeDaryaftee::IssueIntoVoucherClick);
    issueButton->setMenu(menu);
    connect(issueButton, &QToolButton::clicked, this, &TFCheqeDaryaftee::IssueClick);
    foot->addWidget(issueButton, 2, 0);
    auto* printButton = new QPushButton(u"صدور تغييرات با چاپ  Ctrl+P"_s, this);
    connect(printButton, &QPushButton::clicked, this, &TFCheqeDaryaftee::IssuePrintClick);
    foot->addWidget(printButton, 2, 1);
    BtBack = new QPushButton(u"بازگشت  Esc"_s, this);
    connect(BtBack, &QPushButton::clicked, this, &QWidget::close);
    foot->addWidget(BtBack, 2, 2);
    layout->addLayout(foot);

    CodeHesab.clear();
    ResetStatusChangeDocument();
    clearCorrection();
}

TFCheqeDaryaftee::~TFCheqeDaryaftee()
{
    m_document.Drop();
}

void TFCheqeDaryaftee::ResetStatusChangeDocument()
{
    EdSearch->clear();
    EdSabtDate->setText(DateToSolarStr(QDate::currentDate()));
    // The list opens with no filter active, whatever the boxes hold.
    const QString party = CodeHesab, from = EdFromDate->text(), to = EdToDate->text(),
                  amount = EdAmount->text();
    CodeHesab.clear();
    EdFromDate->setText(kChequeDatePreset);
    EdToDate->setText(kChequeDatePreset);
    EdAmount->clear();
    openList();
    CodeHesab = party;
    EdFromDate->setText(from);
    EdToDate->setText(to);
    EdAmount->setText(amount);
    m_document.Start();
    LbTmpId->setText(QString::number(m_document.id()));
    showTotals();
}

void TFCheqeDaryaftee::openList()
{
    const bool endorsed = m_list == 1;
    // The list's alias in every filter; values bound.
    const QString a = endorsed ? u"Ch1"_s : u"Ch"_s;
    QString sql = endorsed ? uR"sql(
        SELECT Ch1.Ch_AutoId, H.Nu_Vajh, Ch1.Ch_No, Ch1.Ch_UserCode, Ch1.Ch_ShDate AS Shdate, Ch1.Ch_Desc,
               Ch1.Ch_Price, LTRIM(AccDT.Acc_Name) AS TName, Ch1.Ch_Place, Ch1.Ch_Jary
        FROM Cheqe Ch1
        LEFT JOIN Accounting_Code AccDT ON Ch1.Ch_DtAcc = AccDT.Acc_Code
        LEFT JOIN Cheqe Ch2 ON Ch1.FS_AutoId = Ch2.Ch_AutoId
        LEFT JOIN H_Vajh H ON Ch2.Vajh_Id = H.Id_Vajh
        WHERE Ch1.Ch_Type = 0 AND Ch1.Ch_Status = 6 AND Ch1.Ch_IsLastStatus = 1)sql"_s
                           : uR"sql(
        SELECT Ch.Ch_AutoId, H.Nu_Vajh, Ch.Ch_No, Ch.Ch_UserCode, Ch.Ch_ShDate AS Shdate, Ch.Ch_Desc,
               Ch.Ch_Price, LTRIM(AccSE.Acc_Name) AS TName, Ch.Ch_Place, Ch.Ch_Jary
        FROM Cheqe Ch
        LEFT JOIN Accounting_Code AccSE ON Ch.Ch_SeAcc = AccSE.Acc_Code
        LEFT JOIN H_Vajh H ON Ch.Vajh_Id = H.Id_Vajh
        WHERE Ch.Ch_Type = 0 AND Ch.Ch_Status = 0 AND Ch.Ch_IsLastStatus = 1)sql"_s;
    engine::Params params;
    if (IsValidSolarDate(EdFromDate->text())) {
        sql += u" AND "_s + a + u".Ch_Date >= :FromDate"_s;
        params.insert(u"FromDate"_s, chequeIsoDay(EdFromDate->text(), false));
    }
    if (IsValidSolarDate(EdToDate->text())) {
        sql += u" AND "_s + a + u".Ch_Date <= :ToDate"_s;
        params.insert(u"ToDate"_s, chequeIsoDay(EdToDate->text(), true));
    }
    if (!CodeHesab.isEmpty() && !LbParty->text().isEmpty()) {
        sql += u" AND "_s + a + u".Ch_SeAcc = :Party"_s;
        params.insert(u"Party"_s, CodeHesab);
    }
    const auto amount = Currency::parse(EdAmount->text().trimmed());
    if (amount && amount->raw() != 0) {
        sql += u" AND "_s + a + u".Ch_Price = :Amount"_s;
        params.insert(u"Amount"_s, amount->raw());
    }
    sql += u" ORDER BY "_s + a + u".Ch_ShDate"_s;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    List->setRows(q.rows(), endorsed);
}

void TFCheqeDaryaftee::goToRow(int row)
{
    if (row < 0 || row >= List->rowCount())
        return;
    // Not selectRow: on a view not yet laid out it makes no index current.
    Grid->selectionModel()->setCurrentIndex(List->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFCheqeDaryaftee::showTotals()
{
    LbCount->setText(QString::number(m_document.items()));
    LbSum->setText(m_document.sumPrice().toString(0, true));
}

QString TFCheqeDaryaftee::toDate() const
{
    return EdToDate->text();
}

void TFCheqeDaryaftee::setToDate(const QString& text)
{
    EdToDate->setText(text);
}

void TFCheqeDaryaftee::SwitchList(int item)
{
    if (item == m_list)
        return;
    m_list = item;
    {
        const QSignalBlocker block(RbEndorsed);
        RbEndorsed->setChecked(item == 1);
        RbInHand->setChecked(item == 0);
    }
    PartyGroup->setVisible(item == 0);
    Pages->setTabEnabled(1, item == 0);
    // The lines of the other list go without a question, and with them the document.
    if (m_document.sumPrice().raw() != 0)
        m_document.RemoveAllLines();
    m_document.Drop();
    ResetStatusChangeDocument();
}

void TFCheqeDaryaftee::RunRange()
{
    if (!m_document.ConfirmNewRange()) {
        showTotals();
        return;
    }
    showTotals();
    openList();
    const QString wanted = EdSearch->text().trimmed();
    if (wanted.isEmpty())
        return;
    const int row = List->findRow(u"Ch_No"_s, wanted);
    if (row >= 0) {
        EdSearch->clear();
        goToRow(row);
        Grid->setFocus();
    } else {
        ShowInfoMessage(u"چکي با شماره مورد نظر يافت نشد"_s);
        EdSearch->selectAll();
    }
}

void TFCheqeDaryaftee::ChooseParty()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT TRIM(Acc_Bestan) AS H FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s);
    q.open();
    request.Demand_Code_On = q.rows().isEmpty() ? QString() : q.rows().rows[0][0].toString();
    request.PartyKindFilter = PKF_Buyers;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available)
        return;
    if (answer.modalResult != CPR_OK) {
        CodeHesab.clear();
        LbParty->clear();
        return;
    }
    if (!answer.chosen()) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        CodeHesab.clear();
        LbParty->clear();
        return;
    }
    CodeHesab = answer.Selected_TH.TH_Dem_AccCode;
    LbParty->setText(answer.Selected_TH.TH_Name);
    RunRange();
}

void TFCheqeDaryaftee::ActionChanged(int row, int action)
{
    if (row < 0 || row >= List->rowCount())
        return;
    const qint64 cheque = List->value(row, u"Ch_AutoId"_s).toLongLong();
    if (action == 0) {
        m_document.RemoveChequeFromDocument(cheque);
        List->setChoice(row, 0, QString());
        showTotals();
        EdSearch->setFocus();
        return;
    }
    TFCheqeDaryaftee_CSC dialog(this);
    dialog.DateOfSabt = EdSabtDate->text();
    const int result = dialog.ShowFrom(this, action, double(cheque), List->value(row, u"Ch_No"_s).toString(),
                                       List->value(row, u"Shdate"_s).toString(), TSelectedCheqeKind(m_list));
    if (result == MrOk) {
        const TCSCFormValue v = dialog.GetCSC_Value();
        // A refused line keeps what the user picked visible; the totals show only recorded lines.
        List->setChoice(row, action, v.NameDest);
        m_document.AddChequeToDocument(v.NewCheqeStatus, v.DestAccCode, v.NoteInSanad, cheque);
    } else {
        m_document.RemoveChequeFromDocument(cheque);
        List->setChoice(row, 0, QString());
    }
    showTotals();
    EdSearch->setFocus();
}

void TFCheqeDaryaftee::focusAfterIssue(StatusChangeFocus focus)
{
    if (focus == StatusChangeFocus::Date)
        EdSabtDate->setFocus();
    else if (focus == StatusChangeFocus::Back)
        BtBack->setFocus();
}

void TFCheqeDaryaftee::issue(bool print, qint64 voucher)
{
    const int current = Grid->currentIndex().row();
    const auto issued =
        m_document.IssueStatusChange(print, voucher, EdSabtDate->text(), EdDesc->text(), m_list);
    if (!issued.issued) {
        focusAfterIssue(m_document.focus());
        showTotals();
        return;
    }
    EdDesc->clear();
    ResetStatusChangeDocument();
    if (List->rowCount() > 0)
        goToRow(qMin(qMax(current, 0), List->rowCount() - 1));
}

void TFCheqeDaryaftee::IssueClick()
{
    if (ChequeStatusDocument::WantsChosenVoucher(EdSabtDate->text())) {
        IssueIntoVoucherClick();
        return;
    }
    issue(false, 0);
}

void TFCheqeDaryaftee::IssuePrintClick()
{
    issue(true, 0);
}

void TFCheqeDaryaftee::IssueIntoVoucherClick()
{
    if (!m_document.ValidateStatusChangeIssue(EdSabtDate->text())) {
        focusAfterIssue(m_document.focus());
        return;
    }
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    if (form.showModal() != MrShareAccept)
        return;
    issue(false, page.CxNuSanad->number());
}

void TFCheqeDaryaftee::SearchClick()
{
    SearchChequeRows(*List, *Grid, *EdSearch, CbSearchField->currentIndex() == 0, NewSearch);
}

// ---- correction -------------------------------------------------------------------------------------

void TFCheqeDaryaftee::clearCorrection()
{
    CheqeID_ForUpdate = -1;
    for (QLineEdit* e : {EdNo, EdDate, EdJary, EdUserCode, EdPlace}) {
        e->clear();
        e->setEnabled(false);
    }
    LbName->clear();
    LbPrice->clear();
    BtEdit->setEnabled(false);
    BtConfirm->setEnabled(false);
    BtCancel->setEnabled(false);
}

void TFCheqeDaryaftee::fillCorrection(bool enabled)
{
    const int row = Grid->currentIndex().row();
    if (row < 0 || row >= List->rowCount()) {
        clearCorrection();
        return;
    }
    CheqeID_ForUpdate = List->value(row, u"Ch_AutoId"_s).toDouble();
    LbName->setText(List->value(row, u"TName"_s).toString());
    LbPrice->setText(Currency::fromRaw(List->value(row, u"Ch_Price"_s).toLongLong()).toString(0, true));
    EdNo->setText(List->value(row, u"Ch_No"_s).toString());
    EdPlace->setText(List->value(row, u"Ch_Place"_s).toString());
    EdUserCode->setText(List->value(row, u"Ch_UserCode"_s).toString());
    EdDate->setText(List->value(row, u"Shdate"_s).toString());
    EdJary->setText(List->value(row, u"Ch_Jary"_s).toString());
    for (QLineEdit* e : {EdNo, EdDate, EdJary, EdUserCode, EdPlace})
        e->setEnabled(enabled);
    BtEdit->setEnabled(!enabled);
    BtConfirm->setEnabled(enabled);
    BtCancel->setEnabled(enabled);
}

void TFCheqeDaryaftee::ShowCorrection()
{
    if (m_list != 0)
        return;
    if (Pages->currentIndex() != 1) {
        const QSignalBlocker block(Pages);
        Pages->setCurrentIndex(1);
    }
    fillCorrection(false);
    if (BtEdit->isEnabled())
        BtEdit->setFocus();
}

bool TFCheqeDaryaftee::LocateCheque(qint64 cheque)
{
    const int row = List->findRow(u"Ch_AutoId"_s, cheque);
    goToRow(row);
    return row >= 0;
}

void TFCheqeDaryaftee::EditClick()
{
    if (CheqeID_ForUpdate < 0)
        return;
    fillCorrection(true);
    EdNo->setFocus();
}

void TFCheqeDaryaftee::ConfirmCorrectionClick()
{
    if (CheqeID_ForUpdate < 0)
        return;
    auto refuse = [](const QString& text, QLineEdit* box) {
        ShowInfoMessage(text);
        box->setFocus();
    };
    if (EdNo->text().trimmed().isEmpty())
        return refuse(u"شماره چک را به درستي وارد کنيد"_s, EdNo);
    if (!IsValidSolarDate(EdDate->text()))
        return refuse(u"يک تاريخ منطقي وارد کنيد"_s, EdDate);
    if (EdPlace->text().trimmed().isEmpty())
        return refuse(u"نام بانک صادر کننده چک را وارد نماييد"_s, EdPlace);
    if (EdJary->text().trimmed().isEmpty())
        return refuse(u"جاري چک دريافتي را وارد نماييد"_s, EdJary);
    const auto outcome = CallServer(
        {kReceivedChequesForm,
         u"UPD_D_Cheqe;1"_s,
         {{u"Ch_AutoId"_s, CheqeID_ForUpdate},
          {u"N_Ch_No"_s, EdNo->text().trimmed()},
          {u"N_Ch_Date"_s, SolarStrToDate(EdDate->text())},
          {u"N_Ch_Jary"_s, EdJary->text().trimmed()},
          {u"N_Ch_Place"_s, EdPlace->text().trimmed()},
          {u"N_Ch_UserCode"_s, EdUserCode->text().trimmed()}}},
        Refusals<>{{{st::UpdChequeNotInHand, u"وضعيت چک تغيير کرده است و امکان اصلاح آن وجود ندارد"_s},
                    {st::UpdChequeBadValue, u"مشخصات چک را به درستي وارد کنيد"_s}},
                   u"خطا در اصلاح مشخصات چک (کد %1)"_s,
                   [](int code) { return code == st::ChequeDetailsUpdated; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    const double id = CheqeID_ForUpdate;
    openList();
    const int row = List->findRow(u"Ch_AutoId"_s, qint64(id));
    if (row >= 0)
        goToRow(row);
    ShowInfoMessage(u"تغييرات مورد نظر به درستي اعمال شد."_s);
    fillCorrection(false);
}

void TFCheqeDaryaftee::CancelCorrectionClick()
{
    const double id = CheqeID_ForUpdate;
    openList();
    const int row = List->findRow(u"Ch_AutoId"_s, qint64(id));
    if (row >= 0)
        goToRow(row);
    fillCorrection(false);
}

// ---- keys and closing -------------------------------------------------------------------------------

bool TFCheqeDaryaftee::CloseQuery()
{
    return m_document.CanClose();
}

void TFCheqeDaryaftee::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    m_document.Drop();
    event->accept();
}

void TFCheqeDaryaftee::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_S:
        if (mods & Qt::ShiftModifier)
            return IssueIntoVoucherClick();
        if (mods & Qt::ControlModifier)
            return IssueClick();
        break;
    case Qt::Key_P:
        if (mods & Qt::ControlModifier)
            return IssuePrintClick();
        break;
    case Qt::Key_F:
        if (mods & Qt::ControlModifier)
            return RunRange();
        break;
    case Qt::Key_F2:
        return SwitchList(0);
    case Qt::Key_F3:
        if (mods & Qt::ControlModifier) {
            if (Pages->currentIndex() == 0)
                ChooseParty();
            return;
        }
        return SwitchList(1);
    case Qt::Key_F5:
        EdSearch->setFocus();
        return;
    case Qt::Key_F6:
        return SearchClick();
    }
    QWidget::keyPressEvent(event);
}

} // namespace treasury
