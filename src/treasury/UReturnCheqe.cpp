/*
 * Lists bounced received cheques in one of two views, chosen by m_list: those still held (0) and
 * those given back to their owner (1). SwitchList() changes the view and drops the pending lines,
 * ResetStatusChangeDocument() checks the bounced-cheques account, and readList() queries with the
 * filters in the boxes. In list 0, ActionChanged() gathers new states into m_document through a
 * dialog. In list 1 it hands the row to TakeMoney(), which fills ResidVajhCall, opens the
 * money-receipt form and disables this one. SodorRCheqeVajh() then issues that receipt from the
 * m_pending values TakeMoney() kept, so it relies on TakeMoney() having run first.
 */
#include "UReturnCheqe.h"

#include "ChequeQueries.h"
#include "UCheqeDaryaftee_CSC.h"

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"
#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "server/payments/MoneyVoucherIssue.h"
#include "server/payments/ReturnedChequeReceipt.h"
#include "server/treasury/ChequeDocuments.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
namespace sp = server::payments;

namespace treasury
{

namespace
{

// Besides naming the form, this string goes with the server calls below, so a change here reaches
// them too.
const QString kReturnChequeForm = u"FReturnCheqe"_s;

// Pairs the codes of the receipt call in SodorRCheqeVajh() with the text shown to the user. A code
// that is not listed falls to the general text, with the code put in place of %1.
const Refusals<>& returnedReceiptRefusals()
{
    // A function-local static is built at the first call and lives on, so handing out a reference
    // is valid. The closing lambda names ReturnedChequeSettled as the one code that counts as
    // success.
    static const Refusals<> table{
        {{sp::ReturnNotOpen, u"وجه اين چک برگشتي قبلاً دريافت شده است"_s},
         {sp::ReturnBadDate, u"تاريخ ثبت را صحيح وارد نماييد"_s},
         {sp::IssueNoTmpHeader, u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s},
         {sp::IssueNothingToIssue, u"هيچ موردي براي صدور وجود ندارد"_s},
         {sp::IssueBadCounterParty, u"کد طرف حساب در تمپ صحيح نيست"_s},
         {sp::IssueBadLineAccount, u"رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد"_s},
         {sp::IssueVoucherUnavailable, u"سند مورد نظر شما هماكنون به صورت قطعي در آمده است  ."_s},
         {sp::IssueYearClosed, ClosedYearText()}},
        u"خطا در صدور رسيد وجه (کد %1)"_s,
        [](int code) { return code == sp::ReturnedChequeSettled; },
    };
    return table;
}

} // namespace

TFReturnCheqe::TFReturnCheqe(QWidget* parent)
    : ChequeListForm({kReturnChequeForm,
                      u"عمليات بر روي اسناد دريافتي برگشت شده"_s,
                      {kReturnChequeForm, 1, u"Sodore_Csc_Daryaftee;1"_s, true},
                      true,
                      903,
                      u"13  /  /  "_s,
                      int(server::treasury::ListBounced)},
                     parent)
{
    TopRow->addWidget(new QLabel(u" انتخاب نوع چک  برگشتي"_s, this));
    RbHeld = new QRadioButton(u"چکهاي برگشتي نزد ما=F2"_s, this);
    RbReturned = new QRadioButton(u"عودت شده به شخص =F3"_s, this);
    RbHeld->setChecked(true);
    TopRow->addWidget(RbHeld);
    TopRow->addWidget(RbReturned);
    TopRow->addStretch();
    // Wired to clicked, which setChecked() does not emit, so the setChecked() calls inside
    // SwitchList() cannot call it again.
    connect(RbHeld, &QRadioButton::clicked, this, [this] { SwitchList(0); });
    connect(RbReturned, &QRadioButton::clicked, this, [this] { SwitchList(1); });

    FilterRow->addWidget(new QLabel(u"از نام حساب:"_s, this));
    LbOwner = new QLabel(this);
    LbOwner->setMinimumWidth(LbOwner->fontMetrics().horizontalAdvance(u"0"_s) * 24);
    FilterRow->addWidget(LbOwner);
    auto* pick = new QPushButton(u"  چکهاي دريافت شده "_s, this);
    connect(pick, &QPushButton::clicked, this, &TFReturnCheqe::ChooseOwner);
    FilterRow->addWidget(pick);
    FilterRow->addWidget(new QLabel(u"به مبلغ :"_s, this));
    EdAmount = new QLineEdit(this);
    EdAmount->setLayoutDirection(Qt::LeftToRight);
    EdAmount->setMinimumWidth(EdAmount->fontMetrics().horizontalAdvance(u"0"_s) * 16);
    FilterRow->addWidget(EdAmount);
    connect(EdAmount, &QLineEdit::returnPressed, this, [this] { RunRange(); });
    connect(EdToDate, &QLineEdit::returnPressed, this, [this] { RunRange(); });

    CbSearchField = new QComboBox(this);
    CbSearchField->addItems({u"شماره چك "_s, u"پشت نمره"_s});
    SearchRow->insertWidget(0, CbSearchField);
    auto* search = new QPushButton(u"شروع به جستجو از محل فعلي  F6"_s, this);
    SearchRow->addWidget(search);
    connect(search, &QPushButton::clicked, this, &TFReturnCheqe::SearchClick);
    // The typed text belonged to the other field, so it is cleared and the user starts afresh.
    connect(CbSearchField, &QComboBox::currentIndexChanged, this, [this] {
        EdSearch->clear();
        EdSearch->setFocus();
    });
    // textEdited comes from the user's typing and not from clear() or setText(), so the restart
    // follows a real edit of the search text.
    connect(EdSearch, &QLineEdit::textEdited, this, [this] { NewSearch = true; });
    finishLayout();
}

// Builds the note stored with the receipt: number 1205 and owner X give "وجه مربوط به چک برگشتي
// شماره 1205 - از X". The three values are filled in by one arg() call, so a "%1" inside an
// owner's name stays as typed.
QString TFReturnCheqe::ReceiptNoteOf(const QString& chequeNo, const QString& ownerName)
{
    return u"وجه مربوط به چک برگشتي شماره %1 - %2 %3"_s.arg(chequeNo, u"از"_s, ownerName);
}

// Gives the form whose TakeMoney() is waiting for a receipt, or null when none waits.
TFReturnCheqe* TFReturnCheqe::awaitingMoney()
{
    return s_awaiting.data();
}

// Reads the account from the first AutoHesab row by R_ID. No row, a NULL or blanks all come out as
// an empty string, which ResetStatusChangeDocument() takes as "not set".
QString TFReturnCheqe::bouncedAccount() const
{
    return chequeRowsOf(uR"sql(SELECT TRIM(Acc_Cheqe_Bargashty) FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s,
                        {})
        .rows.value(0)
        .value(0)
        .toString();
}

// The second value of a pair is a column alias in the matching query of readList(), so the two
// must be changed together. The last two columns have no field because the query does not supply
// them.
QVector<ChequeListModel::Column> TFReturnCheqe::listColumns() const
{
    if (m_list == 0)
        return {{u"شماره وجه"_s, u"Nu_Vajh"_s}, {u"شماره چک"_s, u"Ch_No"_s},
                {u"تاريخ"_s, u"Shdate"_s},      {u"شرح چک"_s, u"Ch_Desc"_s},
                {u"مبلغ چک"_s, u"Ch_Price"_s},  {u"نام پرداخت کننده"_s, u"TName"_s},
                {u"حالت جديد"_s, {}},           {u"شرح"_s, {}}};
    return {{u"شماره وجه"_s, u"Nu_Vajh"_s}, {u"شماره چک"_s, u"Ch_No"_s},
            {u"تاريخ"_s, u"ShDate"_s},      {u"شرح چک"_s, u"Ch_Desc"_s},
            {u"مبلغ چک"_s, u"Ch_Price"_s},  {u"نام صاحب چک"_s, u"TName"_s},
            {u"حالت جديد"_s, {}},           {u"شرح"_s, {}}};
}

// The numbers are action codes, not positions: in list 0 a nonzero one goes unchanged to the
// dialog in ActionChanged(). In list 1 the code 1 starts TakeMoney() instead.
QVector<QPair<int, QString>> TFReturnCheqe::listActions() const
{
    if (m_list == 0)
        return {{0, u"بدون تغيير"_s},
                {6, u"وصول به صندوق"_s},
                {7, u"وصول به بانک"_s},
                {4, u"درجريان وصول قرار دادن"_s},
                {5, u"عودت کردن چک برگشتي  به صاحبش"_s},
                {2, u"واگذار کردن چک برگشتي به حساب خاص"_s}};
    return {{0, u"بدون تغيير"_s}, {1, u"دريافت وجه"_s}};
}

void TFReturnCheqe::ResetStatusChangeDocument()
{
    // List 1 needs the bounced-cheques account: without it no list is built.
    m_listRefused = m_list == 0 && bouncedAccount().isEmpty();
    if (m_listRefused)
        ShowInfoMessage(
            u"حساب چکهاي برگشتي براي سيستم تعيين نشده است.\r\nشما نمي توانيد از اين قسمت استفاده نماييد"_s);
    // Runs after a refusal as well; the flag set above makes readList() return an empty result
    // instead of querying with an empty account.
    ChequeListForm::ResetStatusChangeDocument();
}

engine::ResultSet TFReturnCheqe::readList()
{
    if (m_listRefused)
        return {};
    // Both queries stop inside their WHERE clause, so the filters below can be added with AND and
    // ORDER BY must come last.
    QString sql;
    engine::Params params;
    // The owner is the giver of the cheque's first row, whatever its current row names.
    if (m_list == 0) {
        // The cheque's current row is kept when it has status 2 and stands on the bounced account.
        // F is its first row: a row 57 with FS_AutoId 40 takes giver and voucher from row 40,
        // while a row with FS_AutoId 0 joins to itself. The left joins keep a cheque whose giver
        // account or voucher is not found.
        sql = uR"sql(
            SELECT C.Ch_AutoId, V.Nu_Vajh, C.Ch_No, C.Ch_UserCode, C.Ch_ShDate AS Shdate, C.Ch_Desc, C.Ch_Price,
                   LTRIM(A.Acc_Name) AS TName, F.Ch_SeAcc AS Owner
            FROM Cheqe C
            LEFT JOIN Cheqe F ON F.Ch_AutoId = CASE WHEN C.FS_AutoId > 0 THEN C.FS_AutoId ELSE C.Ch_AutoId END
            LEFT JOIN Accounting_Code A ON A.Acc_Code = F.Ch_SeAcc
            LEFT JOIN H_Vajh V ON V.Id_Vajh = F.Vajh_Id
            WHERE C.Ch_IsLastStatus = 1 AND C.Ch_Type = 0 AND C.Ch_Status = 2 AND C.Ch_DtAcc = :Bounced)sql"_s;
        params.insert(u"Bounced"_s, bouncedAccount());
    } else {
        // One row per CheqeReturns entry with place 'C' and status 0. ChR_RowID and Acc_Code are
        // selected because TakeMoney() needs them for the receipt.
        sql = uR"sql(
            SELECT R.ChR_RowID, R.Ch_AutoID AS Ch_AutoId, F.Ch_SeAcc, LTRIM(A.Acc_Name) AS TName, C.Ch_No,
                   C.Ch_UserCode, C.Ch_Price, C.Ch_Desc, C.Ch_ShDate AS ShDate, V.Nu_Vajh, A.Acc_Code
            FROM CheqeReturns R
            JOIN Cheqe C ON C.Ch_AutoId = R.Ch_AutoID
            LEFT JOIN Cheqe F ON F.Ch_AutoId = CASE WHEN C.FS_AutoId > 0 THEN C.FS_AutoId ELSE C.Ch_AutoId END
            LEFT JOIN Accounting_Code A ON A.Acc_Code = F.Ch_SeAcc
            LEFT JOIN H_Vajh V ON V.Id_Vajh = F.Vajh_Id
            WHERE R.ChR_Place = 'C' AND R.ChR_Status = 0)sql"_s;
    }
    addDueDateRange(sql, params, u"C.Ch_Date"_s);
    // Needs both the code and the shown name, so clearing either one lifts the owner filter.
    if (!CodeHesab.isEmpty() && !LbOwner->text().isEmpty()) {
        sql += uR"sql( AND F.Ch_SeAcc = :Owner)sql"_s;
        params.insert(u"Owner"_s, CodeHesab);
    }
    // Text that does not parse, an empty box and zero all mean no amount filter. Otherwise the
    // match is exact, on the raw integer that Ch_Price holds.
    const auto amount = Currency::parse(EdAmount->text().trimmed());
    if (amount && !amount->isZero()) {
        sql += uR"sql( AND C.Ch_Price = :Amount)sql"_s;
        params.insert(u"Amount"_s, amount->raw());
    }
    sql += uR"sql( ORDER BY C.Ch_ShDate, C.Ch_AutoId)sql"_s;
    return chequeRowsOf(sql, params);
}

// Any item other than 0 means list 1.
void TFReturnCheqe::SwitchList(int item)
{
    const int wanted = item == 0 ? 0 : 1;
    // Set before the early return, so the buttons also follow a switch made by key.
    RbHeld->setChecked(wanted == 0);
    RbReturned->setChecked(wanted == 1);
    // Choosing the list already shown leaves its recorded lines untouched.
    if (wanted == m_list)
        return;
    m_list = wanted;
    // The lines belong to the other list: dropped with the document, without a question.
    m_document.Drop();
    NewSearch = true;
    ResetStatusChangeDocument();
}

void TFReturnCheqe::ChooseOwner()
{
    bool available = true;
    // When the picker is unavailable the old owner stays. An empty code is stored as "no owner"
    // and the list is left as it is until the next run.
    const auto [code, name] = PickChequeGiver(this, available);
    if (!available)
        return;
    CodeHesab = code;
    LbOwner->setText(name);
    if (!code.isEmpty())
        RunRange();
}

void TFReturnCheqe::SearchClick()
{
    // The first entry of the combo is the cheque number, and the comparison tells the search
    // whether to look there.
    SearchChequeRows(*List, *Grid, *EdSearch, CbSearchField->currentIndex() == 0, NewSearch);
}

// Applies the choice made in a row. In list 0 the row's shown choice and its line in m_document
// must agree, so both are set together or taken back together.
void TFReturnCheqe::ActionChanged(int row, int action)
{
    if (row < 0 || row >= List->rowCount())
        return;
    setFocus();
    if (m_list == 1) {
        // Taking money is a command, not a state to keep, so the row returns to "no change" before
        // the receipt form opens.
        List->setChoice(row, 0, QString());
        if (action == 1)
            TakeMoney(row);
        return;
    }
    const qint64 cheque = List->value(row, u"Ch_AutoId"_s).toLongLong();
    bool recorded = false;
    if (action != 0) {
        TFCheqeDaryaftee_CSC dialog(this);
        dialog.DateOfSabt = registrationDate();
        // The id travels as a double, which is exact for whole numbers up to 2^53 =
        // 9007199254740992.
        if (dialog.ShowFrom(this, action, double(cheque), List->value(row, u"Ch_No"_s).toString(),
                            List->value(row, u"Shdate"_s).toString(), DaryafteeBargashtShode) == MrOk) {
            const TCSCFormValue v = dialog.GetCSC_Value();
            List->setChoice(row, action, v.NameDest);
            m_document.AddChequeToDocument(v.NewCheqeStatus, v.DestAccCode, v.NoteInSanad, cheque);
            recorded = true;
        }
    }
    // Reached for "no change" and for a cancelled dialog alike. Cancelling on a cheque that was
    // recorded earlier therefore withdraws that earlier line too.
    if (!recorded) {
        m_document.RemoveChequeFromDocument(cheque);
        List->setChoice(row, 0, QString());
    }
    showTotals();
    Grid->setFocus();
    EdSearch->setFocus();
}

void TFReturnCheqe::TakeMoney(int row)
{
    bool ok = false;
    // Without a published host the pointer stays null, and the receipt form is shown as a window
    // of its own at the end.
    MdiHost* host = MdiHostHook.published() ? MdiHostHook.call(ok) : nullptr;
    if (host) {
        // An open receipt form is brought forward and nothing else is touched, so the call data it
        // was opened with stays intact.
        if (QWidget* open = host->find(u"FResidVajh"_s)) {
            host->bringForward(open);
            ShowInfoMessage(u"در آن واحد شما نميتوانيد بطور همزمان از دريافت و پرداخت وجه استفاده نماييد"_s);
            return;
        }
    }
    // Starting from a fresh value keeps fields of an earlier call from leaking into this one. It
    // is filled before the form is created, so the data is in place from the constructor on.
    ResidVajhCall = PropertyResidVajh();
    ResidVajhCall.TRV_TmpVajhId = 0;
    if (FDM1)
        FDM1->Selected_ResidVajh_Kind = R_DV;
    ResidVajhCall.TmpSerry_CallForm = 1;
    ResidVajhCall.RV_CFAF = A_Yes;
    ResidVajhCall.RV_CFK = CF_ReturnCheqe;
    ResidVajhCall.RV_TK = CRT_AccCode;
    ResidVajhCall.TRV_AccCode = List->value(row, u"Acc_Code"_s).toString().trimmed();
    ResidVajhCall.Nu_SavedVajh = 0;
    ResidVajhCall.TRV_Price = Currency::fromRaw(List->value(row, u"Ch_Price"_s).toLongLong());
    QWidget* form = CreateFormOrSayUnavailable(u"TFResidVajh"_s, host ? host->mainForm() : nullptr);
    // Leaves before anything is marked as pending or disabled, so this form stays usable when the
    // receipt form cannot be made.
    if (!form)
        return;
    // The row's values are copied because SodorRCheqeVajh() needs them later and has no row number
    // to read them from.
    m_pendingReturn = List->value(row, u"ChR_RowID"_s).toLongLong();
    m_pendingCheque = List->value(row, u"Ch_No"_s).toString();
    m_pendingOwner = List->value(row, u"TName"_s).toString().trimmed();
    s_awaiting = this;
    // This form waits for the money-receipt form, however that one ends.
    setEnabled(false);
    // With this form as context, Qt drops the connection if it is destroyed first. The test on
    // s_awaiting avoids clearing a wait that another form has begun since.
    connect(form, &QObject::destroyed, this, [this] {
        setEnabled(true);
        if (s_awaiting == this)
            s_awaiting = nullptr;
    });
    if (host) {
        host->add(form);
        host->show(form);
    } else {
        form->show();
    }
}

// Asks, then turns the temporary receipt TmpRCheqeVajhID into an issued one; true means it was
// issued. Refusal by the user or by the server removes the temporary receipt and returns false.
bool TFReturnCheqe::SodorRCheqeVajh(qint64 sgNuSanad)
{
    // Ends the wait now, before the questions and the reread below, instead of at the receipt
    // form's destruction. The destroyed handler may repeat it without effect.
    setEnabled(true);
    s_awaiting = nullptr;
    const auto dropReceipt = [this] {
        // The money-receipt form closes after this call: an unissued receipt is not left behind.
        RunServerCall({kReturnChequeForm, u"Del_TmpHVajh;1"_s, {{u"Id_Vajh"_s, TmpRCheqeVajhID}}});
    };
    // Anything but a clear yes, closing the question included, counts as no.
    if (AskMessage(u"آيا مايل به ذخيره وجه مربوطه مي باشيد ؟"_s, MsgWarning, MbYesNo) != MrYes) {
        dropReceipt();
        return false;
    }
    // Nu_Vajh goes in as 0 and comes back as an output with the receipt number; the voucher number
    // shown below is likewise read from the outputs, not from sgNuSanad.
    const auto outcome = CallServer({kReturnChequeForm,
                                     u"Sodore_RCheqe_Vajh;1"_s,
                                     {{u"TmpId"_s, TmpRCheqeVajhID},
                                      {u"ChR_RowID"_s, m_pendingReturn},
                                      {u"ShDate"_s, registrationDate().trimmed()},
                                      {u"Note_Vajh"_s, ReceiptNoteOf(m_pendingCheque, m_pendingOwner)},
                                      {u"Sg_Nu_Sanad"_s, sgNuSanad},
                                      {u"Nu_Vajh"_s, 0}},
                                     OperationErrorText},
                                    returnedReceiptRefusals());
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        dropReceipt();
        return false;
    }
    ShowInfoMessage(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = "_s +
                    outcome.output(u"Nu_Vajh"_s).toString() + u"\r"_s + u"شماره سند  = "_s +
                    outcome.output(u"Sg_Nu_Sanad"_s).toString() + u"\r"_s);
    // The return is settled, so its row id must not serve another receipt.
    m_pendingReturn = 0;
    // The settled return leaves list 2; the others keep their due-date order.
    openList();
    return true;
}

// True means the key was used here, false leaves it to the caller. F3 and F4 both show list 1,
// while Ctrl+F3 picks the owner.
bool TFReturnCheqe::formKey(QKeyEvent* event)
{
    const auto mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_F2:
        // Ctrl+F2 is passed on as unhandled instead of switching the list.
        if (mods & Qt::ControlModifier)
            return false;
        SwitchList(0);
        return true;
    case Qt::Key_F3:
        if (mods & Qt::ControlModifier)
            ChooseOwner();
        else
            SwitchList(1);
        return true;
    case Qt::Key_F4:
        SwitchList(1);
        return true;
    case Qt::Key_F6:
        SearchClick();
        return true;
    }
    return false;
}

} // namespace treasury
