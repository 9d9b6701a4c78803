#include "ChequeListForm.h"

#include "ChequeQueries.h"

#include "core/base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

bool SearchChequeRows(ChequeListModel& list, QTableView& grid, QLineEdit& box, bool byNumber, bool& newSearch)
{
    if (list.rowCount() == 0) {
        ShowInfoMessage(
            u"هيچ موردي براي جستجو وجود ندارد\r\nدر ابتدا با استفاده از کليد \"اجراي محدوده\" ،چکهاي خود را انتخاب نماييد"_s);
        return false;
    }
    const QString field = byNumber ? u"Ch_No"_s : u"Ch_UserCode"_s;
    const QString text = box.text().trimmed();
    const int start = newSearch ? 0 : grid.currentIndex().row() + 1;
    for (int r = qMax(start, 0); r < list.rowCount(); ++r)
        if (list.value(r, field).toString().contains(text, Qt::CaseSensitive)) {
            grid.selectionModel()->setCurrentIndex(list.index(r, 0), QItemSelectionModel::ClearAndSelect |
                                                                         QItemSelectionModel::Rows);
            grid.setFocus();
            newSearch = false;
            return true;
        }
    const bool first = newSearch;
    newSearch = true;
    if (byNumber)
        ShowInfoMessage(first ? u"شماره مورد نظر يافت نشد"_s : u"شماره مورد نظر ديگر يافت نشد"_s);
    else
        ShowInfoMessage(first ? u"پشت نمره مورد نظر يافت نشد"_s : u"پشت نمره مورد نظر ديگر يافت نشد"_s);
    box.selectAll();
    return false;
}

std::pair<QString, QString> PickChequeGiver(QWidget* owner, bool& available)
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = chequeHeadingOf(u"Acc_Bestan"_s);
    request.PartyKindFilter = PKF_All;
    request.owner = owner;
    if (FDM1 && FDM1->TOptions && FDM1->TOptions->active())
        FDM1->TOptions->refresh();
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    available = answer.available;
    if (!answer.available || answer.modalResult != CPR_OK)
        return {};
    if (!answer.chosen()) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        return {};
    }
    return {answer.Selected_TH.TH_Dem_AccCode, answer.Selected_TH.TH_Name};
}

ChequeListForm::ChequeListForm(ChequeListFormSettings settings, QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings)), m_document(m_settings.document)
{
    setObjectName(m_settings.name);
    setWindowTitle(m_settings.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    FormLayout = new QVBoxLayout(this);
    TopRow = new QHBoxLayout;
    FormLayout->addLayout(TopRow);

    RangeRow = new QHBoxLayout;
    RangeRow->addWidget(new QLabel(u" محدوده تاريخ سررسيد   "_s, this));
    RangeRow->addWidget(new QLabel(u"از تاریخ :"_s, this));
    EdFromDate = new QLineEdit(m_settings.datePreset, this);
    RangeRow->addWidget(EdFromDate);
    RangeRow->addWidget(new QLabel(u"تا تاریخ :"_s, this));
    EdToDate = new QLineEdit(m_settings.datePreset, this);
    RangeRow->addWidget(EdToDate);
    for (QLineEdit* date : {EdFromDate, EdToDate}) {
        date->setLayoutDirection(Qt::LeftToRight);
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 16);
        date->setMaximumWidth(date->minimumWidth() + 24);
    }
    BtRun = new QPushButton(u"اجراي محدوده  "_s, this);
    connect(BtRun, &QPushButton::clicked, this, [this] { RunRange(); });
    connect(EdFromDate, &QLineEdit::returnPressed, EdToDate, qOverload<>(&QWidget::setFocus));
    connect(EdToDate, &QLineEdit::returnPressed, BtRun, qOverload<>(&QWidget::setFocus));
    FormLayout->addLayout(RangeRow);
    FilterRow = new QHBoxLayout;
    FormLayout->addLayout(FilterRow);

    SearchRow = new QHBoxLayout;
    SearchRow->addWidget(new QLabel(u"جستجو بر حسب شماره چک :"_s, this));
    EdSearch = new QLineEdit(this);
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    SearchRow->addWidget(EdSearch);
    FormLayout->addLayout(SearchRow);

    List = new ChequeListModel(this);
    Grid = new QTableView(this);
    Grid->setModel(List);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setWordWrap(false);
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* storeLayout = new QAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, Grid);
    connect(storeLayout, &QAction::triggered, this,
            [this] { gridkit::storeGridLayout(*Grid, m_settings.name, u"Grid"_s); });
    Grid->addAction(storeLayout);
    FormLayout->addWidget(Grid);
    // Queued: the dialog of the action runs after the grid has committed its edit.
    connect(List, &ChequeListModel::actionPicked, this, &ChequeListForm::ActionChanged, Qt::QueuedConnection);

    auto* foot = new QGridLayout;
    int column = 0;
    if (m_settings.registrationDate) {
        foot->addWidget(new QLabel(u" تاريخ ثبت:"_s, this), 0, column++);
        EdSabtDate = new QLineEdit(this);
        EdSabtDate->setLayoutDirection(Qt::LeftToRight);
        EdSabtDate->setMaximumWidth(EdSabtDate->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 24);
        foot->addWidget(EdSabtDate, 0, column++);
    }
    foot->addWidget(new QLabel(u"توضيحــات :"_s, this), 0, column++);
    EdDesc = new QLineEdit(this);
    EdDesc->setMaxLength(250);
    foot->addWidget(EdDesc, 0, column, 1, 6 - column);
    foot->setColumnStretch(5, 1);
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
    menu->addAction(u"صدور تغييرات در سند مورد نظر"_s, QKeySequence(u"Ctrl+Shift+S"_s), this,
                    &ChequeListForm::IssueIntoVoucherClick);
    issueButton->setMenu(menu);
    connect(issueButton, &QToolButton::clicked, this, [this] { IssueClick(); });
    foot->addWidget(issueButton, 2, 0, 1, 2);
    auto* printButton = new QPushButton(u"صدور تغييرات با چاپ  Ctrl+P"_s, this);
    connect(printButton, &QPushButton::clicked, this, &ChequeListForm::IssuePrintClick);
    foot->addWidget(printButton, 2, 2, 1, 2);
    BtBack = new QPushButton(u"بازگشت  Esc"_s, this);
    connect(BtBack, &QPushButton::clicked, this, &QWidget::close);
    foot->addWidget(BtBack, 2, 4, 1, 2);
    FormLayout->addLayout(foot);

    connect(EdSearch, &QLineEdit::returnPressed, this, [this] {
        if (EdSearch->text().trimmed().isEmpty())
            Grid->setFocus();
        else
            SearchEnter();
    });
}

ChequeListForm::~ChequeListForm()
{
    m_document.Drop();
}

void ChequeListForm::finishLayout()
{
    RangeRow->addWidget(BtRun);
    RangeRow->addStretch();
    FilterRow->addStretch();
    SearchRow->addStretch();
    List->setRows({}, listColumns(), listActions());
    Grid->setItemDelegateForColumn(List->actionColumn(), NewChequeActionDelegate(Grid));
    gridkit::applyCurrentGridStyle(*this); // every caption whole before the stored layout
    gridkit::restoreGridLayout(*Grid, m_settings.name, u"Grid"_s);
    ResetStatusChangeDocument();
    EdSearch->setFocus();
}

QString ChequeListForm::fromDate() const
{
    return EdFromDate->text();
}

void ChequeListForm::setFromDate(const QString& text)
{
    EdFromDate->setText(text);
}

QString ChequeListForm::toDate() const
{
    return EdToDate->text();
}

void ChequeListForm::setToDate(const QString& text)
{
    EdToDate->setText(text);
}

QString ChequeListForm::registrationDate() const
{
    return EdSabtDate ? EdSabtDate->text() : DateToSolarStr(QDate::currentDate());
}

void ChequeListForm::ResetStatusChangeDocument()
{
    EdSearch->clear();
    if (EdSabtDate)
        EdSabtDate->setText(DateToSolarStr(QDate::currentDate()));
    openList();
    m_document.Start();
    ID_TmsCsc = m_document.id();
    LbTmpId->setText(QString::number(ID_TmsCsc));
    showTotals();
}

void ChequeListForm::openList()
{
    List->setRows(readList(), listColumns(), listActions());
}

void ChequeListForm::addDueDateRange(QString& sql, engine::Params& params, const QString& column) const
{
    const auto day = [](const QString& solar, bool end) {
        return QDateTime(SolarStrToDate(solar).date(), end ? QTime(23, 59, 59) : QTime(0, 0))
            .toString(u"yyyy-MM-dd HH:mm:ss"_s);
    };
    // The column is the program's own ("C.Ch_Date"); the dates are bound.
    if (IsValidSolarDate(EdFromDate->text().trimmed())) {
        sql += u" AND "_s + column + u" >= :FromDate"_s;
        params.insert(u"FromDate"_s, day(EdFromDate->text().trimmed(), false));
    }
    if (IsValidSolarDate(EdToDate->text().trimmed())) {
        sql += u" AND "_s + column + u" <= :ToDate"_s;
        params.insert(u"ToDate"_s, day(EdToDate->text().trimmed(), true));
    }
}

void ChequeListForm::goToRow(int row)
{
    if (row < 0 || row >= List->rowCount())
        return;
    Grid->selectionModel()->setCurrentIndex(List->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ChequeListForm::showTotals()
{
    LbCount->setText(QString::number(m_document.items()));
    LbSum->setText(m_document.sumPrice().toString(0, true));
}

void ChequeListForm::RunRange()
{
    if (!m_document.ConfirmNewRange()) {
        showTotals();
        return;
    }
    showTotals();
    openList();
    if (!EdSearch->text().trimmed().isEmpty())
        LocateNumber();
}

bool ChequeListForm::LocateNumber()
{
    const QString wanted = EdSearch->text().trimmed();
    const int row = wanted.isEmpty() ? -1 : List->findRow(u"Ch_No"_s, wanted);
    if (row < 0) {
        ShowInfoMessage(u"چکي با شماره مورد نظر يافت نشد"_s);
        EdSearch->setFocus();
        EdSearch->selectAll();
        return false;
    }
    EdSearch->clear();
    goToRow(row);
    Grid->setFocus();
    return true;
}

void ChequeListForm::focusAfter(StatusChangeFocus focus)
{
    if (focus == StatusChangeFocus::Date && EdSabtDate)
        EdSabtDate->setFocus();
    else if (focus == StatusChangeFocus::Back)
        BtBack->setFocus();
}

bool ChequeListForm::issue(bool print, qint64 voucher, bool keepRow)
{
    const int current = Grid->currentIndex().row();
    const auto issued =
        m_document.IssueStatusChange(print, voucher, registrationDate(), EdDesc->text(), m_settings.listKind);
    if (!issued.issued) {
        focusAfter(m_document.focus());
        showTotals();
        return false;
    }
    EdDesc->clear();
    ResetStatusChangeDocument();
    if (keepRow && List->rowCount() > 0)
        goToRow(qMin(qMax(current, 0), List->rowCount() - 1));
    return true;
}

void ChequeListForm::IssueClick()
{
    if (EdSabtDate && ChequeStatusDocument::WantsChosenVoucher(EdSabtDate->text())) {
        IssueIntoVoucherClick();
        return;
    }
    issue(false, 0, true);
}

void ChequeListForm::IssuePrintClick()
{
    issue(true, 0, false);
}

void ChequeListForm::IssueIntoVoucherClick()
{
    if (!m_document.ValidateStatusChangeIssue(registrationDate())) {
        focusAfter(m_document.focus());
        return;
    }
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    if (form.showModal() != MrShareAccept)
        return;
    issue(false, page.CxNuSanad->number(), true);
}

bool ChequeListForm::CloseQuery()
{
    return m_document.CanClose();
}

void ChequeListForm::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    m_document.Drop();
    event->accept();
}

void ChequeListForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Grid->horizontalHeader()->setSectionResizeMode(
        width() > m_settings.stretchWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void ChequeListForm::keyPressEvent(QKeyEvent* event)
{
    if (formKey(event))
        return;
    const auto mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_S:
        if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier))
            return IssueIntoVoucherClick();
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
    case Qt::Key_F5:
        EdSearch->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace treasury
