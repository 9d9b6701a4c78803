#include "UCheqePardakhty.h"

#include "ChequeQueries.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ShortageList.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/ChequeDocuments.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kIssuedChequesForm = u"FCheqePardakhty"_s;

ChequeListFormSettings issuedChequesSettings()
{
    ChequeListFormSettings settings{
        kIssuedChequesForm, u"چکهاي پرداختي"_s, {kIssuedChequesForm, 2, u"Sodore_Csc_Pardakhty;1"_s, false}};
    settings.stretchWidth = 1031;
    settings.rangeHeading.clear();
    settings.fromCaption = u"از تاريخ:"_s;
    settings.toCaption = u"تا تاريخ:"_s;
    return settings;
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
    AddChequeActionFoot(this, layout, EdNote, BtOk, BtCancel, [this] { ConfirmClick(); });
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
    const auto r = chequeRowsOf(uR"sql(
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

TFCheqePardakhty::TFCheqePardakhty(QWidget* parent) : ChequeListForm(issuedChequesSettings(), parent)
{
    TopRow->addWidget(new QLabel(u" انتخاب نوع چک "_s, this));
    RbOpen = new QRadioButton(u"چکهاي پرداختي پاس نشده"_s, this);
    RbOpen->setChecked(true);
    TopRow->addWidget(RbOpen);
    TopRow->addStretch();
    // The payee of an issued cheque, among the sellers; Enter on the last date goes on to the amount.
    addPartyFilter(RangeRow, {u"به حساب:"_s, u"Acc_Bedeh"_s, PKF_Sellers});
    disconnect(EdToDate, &QLineEdit::returnPressed, BtRun, nullptr);
    connect(EdToDate, &QLineEdit::returnPressed, EdAmount, qOverload<>(&QWidget::setFocus));
    finishLayout();
}

QVector<ChequeListModel::Column> TFCheqePardakhty::listColumns() const
{
    return {
        {u"شماره وجه"_s, u"Nu_Vajh"_s}, {u"شماره چک"_s, u"Ch_No"_s},   {u"تاريخ"_s, u"Shdate"_s},
        {u"شرح چک"_s, u"Ch_Desc"_s},    {u"مبلغ چک"_s, u"Ch_Price"_s}, {u"نام دريافت کننده چک"_s, u"TName"_s},
        {u"از بانک"_s, u"BName"_s},     {u"حالت جديد"_s, {}},          {u"شرح"_s, {}}};
}

QVector<QPair<int, QString>> TFCheqePardakhty::listActions() const
{
    return {{0, u"بدون تغيير"_s}, {1, u"پاس کردن چک"_s}, {2, u"عودت کردن چک به ما"_s}};
}

engine::ResultSet TFCheqePardakhty::readList()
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
    addDueDateRange(sql, params, u"ch.Ch_Date"_s);
    addPartyAndAmount(sql, params, u"ch.Ch_DtAcc"_s, u"ch.Ch_Price"_s);
    sql += uR"sql( ORDER BY ch.Ch_ShDate, ch.Ch_AutoId)sql"_s;
    return chequeRowsOf(sql, params);
}

void TFCheqePardakhty::ActionChanged(int row, int action)
{
    pickAction(row, action, [&](qint64 cheque) -> std::optional<TCSCFormValue> {
        TFCheqePardakhty_CSC dialog(this);
        dialog.DateOfSabt = EdSabtDate->text();
        if (dialog.ShowFrom(this, action, double(cheque), List->value(row, u"Ch_No"_s).toString()) != MrOk)
            return std::nullopt;
        return dialog.GetCSC_Value();
    });
}

void TFCheqePardakhty::issueRefused(const ChequeStatusDocument::Issued& issued)
{
    if (issued.refusal != st::CscBankOverdrawn)
        return;
    if (AskMessage(u"آيا مايل به مشاهده کسري موجودي در بانکها هستيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
        ShortageListRequest request;
        request.Less_Type = LessType::LK_MBank_O_CSC;
        request.Tmp_CSC_ID = m_document.id();
        request.caption = u"ليست بانکهايي که کسري موجودي دارند"_s;
        request.owner = this;
        ShowShortageList(request);
    }
    Grid->setFocus();
}

bool TFCheqePardakhty::formKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && (event->modifiers() & Qt::ControlModifier)) {
        ChooseParty();
        return true;
    }
    return false;
}

} // namespace treasury
