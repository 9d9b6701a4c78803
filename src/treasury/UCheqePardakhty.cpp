#include "UCheqePardakhty.h"

#include "UCheqeDaryaftee.h"

#include "core/base/SolarDate.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ShortageList.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/ChequeDocuments.h"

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
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kIssuedChequesForm = u"FCheqePardakhty"_s;
const QString kIssuedDatePreset = u"14  /  /  "_s;
const QString kNumberNotFound = u"چکي با شماره مورد نظر يافت نشد"_s;

const QVector<QPair<int, QString>> kIssuedActions{
    {0, u"بدون تغيير"_s}, {1, u"پاس کردن چک"_s}, {2, u"عودت کردن چک به ما"_s}};

QVector<ChequeListModel::Column> issuedColumns()
{
    return {
        {u"شماره وجه"_s, u"Nu_Vajh"_s}, {u"شماره چک"_s, u"Ch_No"_s},   {u"تاريخ"_s, u"Shdate"_s},
        {u"شرح چک"_s, u"Ch_Desc"_s},    {u"مبلغ چک"_s, u"Ch_Price"_s}, {u"نام دريافت کننده چک"_s, u"TName"_s},
        {u"از بانک"_s, u"BName"_s},     {u"حالت جديد"_s, {}},          {u"شرح"_s, {}}};
}

QString isoDay(const QString& solar, bool endOfDay)
{
    const QDate d = SolarStrToDate(solar).date();
    return QDateTime(d, endOfDay ? QTime(23, 59, 59) : QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

engine::ResultSet rowsOf(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

} // namespace

// ---- the dialog -------------------------------------------------------------------------------------

TFCheqePardakhty_CSC::TFCheqePardakhty_CSC(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FCheqePardakhty_CSC"_s);
    setWindowTitle(u"تغيير در اسناد پرداختي"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    LbTitle = new QLabel(this);
    LbCheque = new QLabel(this);
    layout->addWidget(LbTitle);
    layout->addWidget(LbCheque);
    auto* grid = new QGridLayout;
    LbBankCode = new QLabel(this);
    LbBankName = new QLabel(this);
    LbBalance = new QLabel(this);
    LbReceiverCode = new QLabel(this);
    LbReceiverName = new QLabel(this);
    const QList<QPair<QString, QLabel*>> fields{{u"کد حساب بانک :"_s, LbBankCode},
                                                {u"نام بانک :"_s, LbBankName},
                                                {u"مانده حساب بانک :"_s, LbBalance},
                                                {u"کد حساب دريافت کننده :"_s, LbReceiverCode},
                                                {u"نام دريافت کننده :"_s, LbReceiverName}};
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields[i].first, this), i, 0);
        grid->addWidget(fields[i].second, i, 1);
    }
    layout->addLayout(grid);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(u"شرح در سند:"_s, this));
    EdNote = new QLineEdit(this);
    note->addWidget(EdNote);
    layout->addLayout(note);
    connect(EdNote, &QLineEdit::returnPressed, this, &TFCheqePardakhty_CSC::ConfirmClick);
    auto* buttons = new QHBoxLayout;
    BtOk = new QPushButton(u"تاييد"_s, this);
    BtCancel = new QPushButton(u"انصراف"_s, this);
    BtOk->setAutoDefault(false);
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    layout->addLayout(buttons);
    connect(BtOk, &QPushButton::clicked, this, &TFCheqePardakhty_CSC::ConfirmClick);
    connect(BtCancel, &QPushButton::clicked, this, [this] { done(MrCancel); });
}

QString TFCheqePardakhty_CSC::NoteOf(int action, const QString& chequeNo, const QString& destName,
                                     const QString& dateOfSabt)
{
    const QString verb = action == 1 ? u"پاس کردن چک "_s : u"عودت کردن چک "_s;
    const QString from = action == 1 ? u"از بانک "_s : u"از طرف "_s;
    return verb + u"[ "_s + chequeNo + u" ] "_s + from + destName + u" در ("_s + dateOfSabt + u")"_s;
}

void TFCheqePardakhty_CSC::Prepare(int formKind, double cheqeId, const QString& chNo)
{
    FFormKind = qint16(formKind);
    SelectedCheqeAutoID = cheqeId;
    FSelectedCheqeNo = chNo;
    LbTitle->setText(formKind == 1 ? u"پاس کردن چک از حساب بانک"_s : u"عودت کردن چک پرداختي به ما"_s);
    loadCheque();
    activate();
}

int TFCheqePardakhty_CSC::ShowFrom(QWidget* owner, int formKind, double cheqeId, const QString& chNo)
{
    Q_UNUSED(owner);
    Prepare(formKind, cheqeId, chNo);
    return ModalRunner::exec(*this);
}

void TFCheqePardakhty_CSC::loadCheque()
{
    const auto r = rowsOf(uR"sql(
        SELECT ch.Ch_AutoId, H.Nu_Vajh, ch.Ch_No, ch.Ch_ShDate AS ShDate, ch.Ch_Desc, ch.Ch_Price, ch.Ch_DtAcc,
               ch.Ch_P_AccBank, ch.Ch_UserCode, LTRIM(ac1.Acc_Name) AS TName, LTRIM(ac2.Acc_Name) AS BName,
               ac2.Bedeh - ac2.Bestan AS BMandeh, ch.PS_AutoId, ch.FS_AutoId
        FROM Cheqe ch
        LEFT JOIN Accounting_Code ac1 ON ch.Ch_DtAcc = ac1.Acc_Code
        LEFT JOIN Accounting_Code ac2 ON ch.Ch_P_AccBank = ac2.Acc_Code
        LEFT JOIN H_Vajh H ON ch.Vajh_Id = H.Id_Vajh
        WHERE ch.Ch_AutoId = :Id AND ch.Ch_Type = 1)sql"_s,
                          {{u"Id"_s, qint64(SelectedCheqeAutoID)}});
    for (QLabel* l : {LbCheque, LbBankCode, LbBankName, LbBalance, LbReceiverCode, LbReceiverName})
        l->clear();
    m_bankAccount.clear();
    m_holder.clear();
    m_price = Currency();
    m_bankBalance = Currency();
    if (r.isEmpty())
        return;
    m_price = Currency::fromRaw(r.value(0, u"Ch_Price"_s).toLongLong());
    m_bankBalance = Currency::fromRaw(r.value(0, u"BMandeh"_s).toLongLong());
    m_bankAccount = r.value(0, u"Ch_P_AccBank"_s).toString().trimmed();
    m_bankName = r.value(0, u"BName"_s).toString().trimmed();
    m_holder = r.value(0, u"Ch_DtAcc"_s).toString().trimmed();
    m_holderName = r.value(0, u"TName"_s).toString().trimmed();
    LbCheque->setText(u"شماره چک :"_s + r.value(0, u"Ch_No"_s).toString() + u"\n"_s + u"تاريخ چک : "_s +
                      r.value(0, u"ShDate"_s).toString() + u"\n"_s + u"شرح چک :"_s +
                      r.value(0, u"Ch_Desc"_s).toString() + u"\n"_s + u"مبلغ چک :"_s +
                      m_price.toString(0, true) + u"\n"_s + u"شماره رسيد پرداخت :"_s +
                      r.value(0, u"Nu_Vajh"_s).toString());
    if (FFormKind == 1) {
        LbBankCode->setText(m_bankAccount);
        LbBankName->setText(m_bankName);
        LbBalance->setText(m_bankBalance.toString(0, true));
    } else {
        LbReceiverCode->setText(m_holder);
        LbReceiverName->setText(m_holderName);
    }
}

void TFCheqePardakhty_CSC::activate()
{
    FselectedDestAccCode.clear();
    FselectedDestName.clear();
    if (FFormKind == 1 && !LbBankCode->text().isEmpty()) {
        FselectedDestName = m_bankName;
        FselectedDestAccCode = m_bankAccount;
    } else if (FFormKind == 2 && !LbReceiverCode->text().isEmpty()) {
        // A returned cheque comes back from the payee's creditor account, not the account it was paid to.
        FselectedDestName = m_holderName;
        const auto r = ActiveYearConnection().engineConnection().selectFunction(u"AccBestanOneHesab"_s,
                                                                                {{u"AccCode"_s, m_holder}});
        FselectedDestAccCode = r.isEmpty() ? QString() : r.rows[0][0].toString().trimmed();
    }
    if (FselectedDestAccCode.isEmpty()) {
        EdNote->clear();
    } else {
        EdNote->setText(NoteOf(FFormKind, FSelectedCheqeNo, FselectedDestName, DateOfSabt));
        EdNote->deselect();
        EdNote->setCursorPosition(EdNote->text().size());
    }
    EdNote->setFocus();
}

TCSCFormValue TFCheqePardakhty_CSC::GetCSC_Value() const
{
    TCSCFormValue v;
    v.NoteInSanad = EdNote->text();
    v.NewCheqeStatus = FFormKind == 1 ? st::ChequeIssuedCleared : st::ChequeIssuedReturned;
    v.DestAccCode = FselectedDestAccCode;
    v.NameDest = FselectedDestName;
    return v;
}

void TFCheqePardakhty_CSC::ConfirmClick()
{
    if (EdNote->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفاً شرح سند عمليات جديد بر روي چک را وارد نماييد"_s);
        EdNote->setFocus();
        return;
    }
    if (FselectedDestAccCode.isEmpty()) {
        ShowInfoMessage(u"لطقاً حساب مقصد چک را انتخاب نماييد"_s);
        return;
    }
    // One cheque against the balance; the issue checks the document's total per bank.
    if (FFormKind == 1 && m_price > m_bankBalance) {
        ShowInfoMessage(u"موجودي بانک کمتر از مبلغ چک است. شما نمي توانيد چک را پاس نماييد"_s);
        return;
    }
    done(MrOk);
}

// ---- the form ---------------------------------------------------------------------------------------

TFCheqePardakhty::TFCheqePardakhty(QWidget* parent)
    : QWidget(parent), m_document({kIssuedChequesForm, 2, u"Sodore_Csc_Pardakhty;1"_s, false})
{
    setObjectName(kIssuedChequesForm);
    setWindowTitle(u"چکهاي پرداختي"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(u" انتخاب نوع چک "_s, this));
    RbOpen = new QRadioButton(u"چکهاي پرداختي پاس نشده"_s, this);
    RbOpen->setChecked(true);
    kinds->addWidget(RbOpen);
    kinds->addStretch();
    layout->addLayout(kinds);

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(u"از تاريخ:"_s, this));
    EdFromDate = new QLineEdit(kIssuedDatePreset, this);
    range->addWidget(EdFromDate);
    range->addWidget(new QLabel(u"تا تاريخ:"_s, this));
    EdToDate = new QLineEdit(kIssuedDatePreset, this);
    range->addWidget(EdToDate);
    for (QLineEdit* date : {EdFromDate, EdToDate})
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 16);
    connect(EdFromDate, &QLineEdit::returnPressed, EdToDate, qOverload<>(&QWidget::setFocus));
    range->addWidget(new QLabel(u"به حساب:"_s, this));
    LbParty = new QLabel(this);
    LbParty->setMinimumWidth(LbParty->fontMetrics().horizontalAdvance(u"0"_s) * 24);
    range->addWidget(LbParty);
    auto* pick = new QPushButton(u"..."_s, this);
    range->addWidget(pick);
    connect(pick, &QPushButton::clicked, this, &TFCheqePardakhty::ChooseParty);
    range->addWidget(new QLabel(u"به مبلغ :"_s, this));
    EdAmount = new QLineEdit(this);
    EdAmount->setMinimumWidth(EdAmount->fontMetrics().horizontalAdvance(u"0"_s) * 16);
    range->addWidget(EdAmount);
    connect(EdAmount, &QLineEdit::returnPressed, this, &TFCheqePardakhty::RunRange);
    auto* run = new QPushButton(u"اجراي محدوده"_s, this);
    connect(run, &QPushButton::clicked, this, &TFCheqePardakhty::RunRange);
    connect(EdToDate, &QLineEdit::returnPressed, EdAmount, qOverload<>(&QWidget::setFocus));
    range->addWidget(run);
    range->addStretch();
    layout->addLayout(range);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجو بر حسب شماره چک :"_s, this));
    EdSearch = new QLineEdit(this);
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(EdSearch);
    search->addStretch();
    layout->addLayout(search);
    connect(EdSearch, &QLineEdit::returnPressed, this, [this] {
        if (EdSearch->text().trimmed().isEmpty())
            Grid->setFocus();
        else
            LocateNumber();
    });

    List = new ChequeListModel(this);
    List->setRows({}, issuedColumns(), kIssuedActions);
    Grid = new QTableView(this);
    Grid->setModel(List);
    Grid->setItemDelegateForColumn(List->actionColumn(), NewChequeActionDelegate(Grid));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setWordWrap(false);
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* storeLayout = new QAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, Grid);
    connect(storeLayout, &QAction::triggered, this,
            [this] { gridkit::storeGridLayout(*Grid, kIssuedChequesForm, u"Grid"_s); });
    Grid->addAction(storeLayout);
    gridkit::applyCurrentGridStyle(*this); // every caption whole before the stored layout
    gridkit::restoreGridLayout(*Grid, kIssuedChequesForm, u"Grid"_s);
    layout->addWidget(Grid);
    // Queued: the dialog of the action runs after the grid has committed its edit.
    connect(List, &ChequeListModel::actionPicked, this, &TFCheqePardakhty::ActionChanged,
            Qt::QueuedConnection);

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
    menu->addAction(u"صدور تغييرات در سند مورد نظر"_s, QKeySequence(u"Ctrl+Shift+S"_s), this,
                    &TFCheqePardakhty::IssueIntoVoucherClick);
    issueButton->setMenu(menu);
    connect(issueButton, &QToolButton::clicked, this, &TFCheqePardakhty::IssueClick);
    foot->addWidget(issueButton, 2, 0);
    auto* printButton = new QPushButton(u"صدور تغييرات با چاپ  Ctrl+P"_s, this);
    connect(printButton, &QPushButton::clicked, this, &TFCheqePardakhty::IssuePrintClick);
    foot->addWidget(printButton, 2, 1);
    BtBack = new QPushButton(u"بازگشت  Esc"_s, this);
    connect(BtBack, &QPushButton::clicked, this, &QWidget::close);
    foot->addWidget(BtBack, 2, 2);
    layout->addLayout(foot);

    CodeHesab.clear();
    ResetStatusChangeDocument();
    EdSearch->setFocus();
}

TFCheqePardakhty::~TFCheqePardakhty()
{
    m_document.Drop();
}

void TFCheqePardakhty::ResetStatusChangeDocument()
{
    EdSearch->clear();
    EdSabtDate->setText(DateToSolarStr(QDate::currentDate()));
    openList();
    m_document.Start();
    ID_TmsCsc = m_document.id();
    LbTmpId->setText(QString::number(ID_TmsCsc));
    showTotals();
}

void TFCheqePardakhty::openList()
{
    QString sql = uR"sql(
        SELECT ch.Ch_AutoId, H.Nu_Vajh, ch.Ch_No, ch.Ch_ShDate AS Shdate, ch.Ch_Desc, ch.Ch_Price,
               LTRIM(ac1.Acc_Name) AS TName, ch.Ch_DtAcc, LTRIM(ac2.Acc_Name) AS BName, ch.Ch_P_AccBank
        FROM Cheqe ch
        LEFT JOIN Accounting_Code ac1 ON ch.Ch_DtAcc = ac1.Acc_Code
        LEFT JOIN Accounting_Code ac2 ON ch.Ch_P_AccBank = ac2.Acc_Code
        LEFT JOIN H_Vajh H ON ch.Vajh_Id = H.Id_Vajh
        WHERE ch.Ch_Type = 1 AND ch.Ch_Status = 7 AND ch.Ch_IsLastStatus = 1)sql"_s;
    engine::Params params;
    if (IsValidSolarDate(EdFromDate->text())) {
        sql += uR"sql( AND ch.Ch_Date >= :FromDate)sql"_s;
        params.insert(u"FromDate"_s, isoDay(EdFromDate->text(), false));
    }
    if (IsValidSolarDate(EdToDate->text())) {
        sql += uR"sql( AND ch.Ch_Date <= :ToDate)sql"_s;
        params.insert(u"ToDate"_s, isoDay(EdToDate->text(), true));
    }
    if (!CodeHesab.isEmpty()) {
        sql += uR"sql( AND ch.Ch_DtAcc = :Party)sql"_s;
        params.insert(u"Party"_s, CodeHesab);
    }
    const auto amount = Currency::parse(EdAmount->text().trimmed());
    if (amount && amount->raw() != 0) {
        sql += uR"sql( AND ch.Ch_Price = :Amount)sql"_s;
        params.insert(u"Amount"_s, amount->raw());
    }
    sql += uR"sql( ORDER BY ch.Ch_ShDate, ch.Ch_AutoId)sql"_s;
    List->setRows(rowsOf(sql, params), issuedColumns(), kIssuedActions);
}

void TFCheqePardakhty::goToRow(int row)
{
    if (row < 0 || row >= List->rowCount())
        return;
    Grid->selectionModel()->setCurrentIndex(List->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFCheqePardakhty::showTotals()
{
    LbCount->setText(QString::number(m_document.items()));
    LbSum->setText(m_document.sumPrice().toString(0, true));
}

QString TFCheqePardakhty::toDate() const
{
    return EdToDate->text();
}

void TFCheqePardakhty::setToDate(const QString& text)
{
    EdToDate->setText(text);
}

void TFCheqePardakhty::RunRange()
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

bool TFCheqePardakhty::LocateNumber()
{
    const QString wanted = EdSearch->text().trimmed();
    const int row = wanted.isEmpty() ? -1 : List->findRow(u"Ch_No"_s, wanted);
    if (row < 0) {
        ShowInfoMessage(kNumberNotFound);
        EdSearch->selectAll();
        return false;
    }
    EdSearch->clear();
    goToRow(row);
    Grid->setFocus();
    return true;
}

void TFCheqePardakhty::ChooseParty()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On =
        rowsOf(uR"sql(SELECT TRIM(Acc_Bedeh) AS H FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s, {})
            .rows.value(0)
            .value(0)
            .toString();
    request.PartyKindFilter = PKF_Sellers;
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

void TFCheqePardakhty::ActionChanged(int row, int action)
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
    TFCheqePardakhty_CSC dialog(this);
    dialog.DateOfSabt = EdSabtDate->text();
    if (dialog.ShowFrom(this, action, double(cheque), List->value(row, u"Ch_No"_s).toString()) == MrOk) {
        const TCSCFormValue v = dialog.GetCSC_Value();
        List->setChoice(row, action, v.NameDest);
        m_document.AddChequeToDocument(v.NewCheqeStatus, v.DestAccCode, v.NoteInSanad, cheque);
    } else {
        m_document.RemoveChequeFromDocument(cheque);
        List->setChoice(row, 0, QString());
    }
    showTotals();
    EdSearch->setFocus();
}

void TFCheqePardakhty::offerBankShortage()
{
    if (AskMessage(u"آيا مايل به مشاهده کسري موجودي در بانکها هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    ShortageListRequest request;
    request.Less_Type = LessType::LK_MBank_O_CSC;
    request.Tmp_CSC_ID = m_document.id();
    request.caption = u"ليست بانکهايي که کسري موجودي دارند"_s;
    request.owner = this;
    ShowShortageList(request);
}

void TFCheqePardakhty::issue(bool print, qint64 voucher, bool keepRow)
{
    const int current = Grid->currentIndex().row();
    const auto issued = m_document.IssueStatusChange(print, voucher, EdSabtDate->text(), EdDesc->text());
    if (!issued.issued) {
        if (issued.refusal == st::CscBankOverdrawn) {
            offerBankShortage();
            Grid->setFocus();
        }
        if (m_document.focus() == StatusChangeFocus::Date)
            EdSabtDate->setFocus();
        else if (m_document.focus() == StatusChangeFocus::Back)
            BtBack->setFocus();
        showTotals();
        return;
    }
    EdDesc->clear();
    ResetStatusChangeDocument();
    if (keepRow && List->rowCount() > 0)
        goToRow(qMin(qMax(current, 0), List->rowCount() - 1));
}

void TFCheqePardakhty::IssueClick()
{
    if (ChequeStatusDocument::WantsChosenVoucher(EdSabtDate->text())) {
        IssueIntoVoucherClick();
        return;
    }
    issue(false, 0, true);
}

void TFCheqePardakhty::IssuePrintClick()
{
    issue(true, 0, false);
}

void TFCheqePardakhty::IssueIntoVoucherClick()
{
    if (!m_document.ValidateStatusChangeIssue(EdSabtDate->text())) {
        if (m_document.focus() == StatusChangeFocus::Date)
            EdSabtDate->setFocus();
        else if (m_document.focus() == StatusChangeFocus::Back)
            BtBack->setFocus();
        return;
    }
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    if (form.showModal() != MrShareAccept)
        return;
    issue(false, page.CxNuSanad->number(), true);
}

bool TFCheqePardakhty::CloseQuery()
{
    return m_document.CanClose();
}

void TFCheqePardakhty::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    m_document.Drop();
    event->accept();
}

void TFCheqePardakhty::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Grid->horizontalHeader()->setSectionResizeMode(width() > 1031 ? QHeaderView::Stretch
                                                                  : QHeaderView::Interactive);
}

void TFCheqePardakhty::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_S:
        if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier))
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
    case Qt::Key_F3:
        if (mods & Qt::ControlModifier)
            return ChooseParty();
        break;
    case Qt::Key_F5:
        EdSearch->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace treasury
