// The editor's correction and cancellation: the lock test, the copy made by the server, its lines changed
// through the line dialogs and pickers, the discount, the reference and the counter-party, the correcting
// call, the cancelling call, and closing (the copy goes with the form).

#include "UEditResidVajh.h"

#include "MoneyLineEditing.h"
#include "MoneyVoucherRules.h"
#include "TmpMoneyVoucherStore.h"
#include "UVajhModati.h"
#include "UVajhNaghd.h"
#include "UVajhVosoli.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/LostIssue.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "server/payments/IssuedMoneyVoucherEdit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
namespace sp = server::payments;

namespace
{

// Looked up again at each use, not kept, so a query goes to the engine connection of the year
// active at that moment.
engine::Connection& correctionYear()
{
    return ActiveYearConnection().engineConnection();
}

// Gives a null QDateTime for text that is no valid solar date. SaveEditedVajh tests isValid() and
// then leaves the date out of the header it writes.
QDateTime correctionDayOf(const QString& solar)
{
    return IsValidSolarDate(solar.trimmed()) ? SolarStrToDate(solar.trimmed()) : QDateTime();
}

// Where the cursor goes after a refusal. The switch in SaveEditedVajh has cases for Number and
// Lines and sends everything else to the Back button.
enum class EditFocus { None, Number, Back, Lines, Close };

// The activity text of the direction.
QString activityText(bool receipt)
{
    return receipt ? u"دريافت وجه"_s : u"پرداخت وجه"_s;
}

// Pairs each refusal code of the cancelling call with its text and focus. The closing lambda
// defines success: VajhDeleted and no other code. The table is a local static, so its texts are
// fixed at the first call.
const Refusals<EditFocus>& deleteRefusals()
{
    static const Refusals<EditFocus> table{
        {{sp::DeleteYearClosed, ClosedYearText(), EditFocus::Number},
         {sp::DeleteCopyHeld,
          u"کاربري در حال انجام تغييرات جديد بر روي اقلام رسيد وجه است\rشما نمي توانيد رسيد وجه را حذف نماييد"_s,
          EditFocus::Number},
         {sp::DeleteUsed, u"اقلام موجود در رسيد وجه داراي کارکرد است و شما نمي توانيد آن را حذف نماييد"_s,
          EditFocus::Number},
         {sp::DeleteVoucherFinal, u"سند حاوي رسيد وجه صادر شده است. شما قادر به حذف رسيد وجه نيستيد"_s,
          EditFocus::Number},
         {sp::DeleteNoVoucher, u"شماره رسيد وجه اشتباه است و رسيد وجهي با اين شماره وجود ندارد"_s,
          EditFocus::Number}},
        // A code outside the table is no success: the shared text with the code.
        DbOperationErrorText() + u"\r%1"_s,
        [](int code) { return code == sp::VajhDeleted; }};
    return table;
}

// Works like deleteRefusals, with VajhCorrected as the one success code. CorrectionNothingToIssue
// points at the lines, because the user can mend that by adding one. CorrectionDoneAlready has no
// row here: SaveEditedVajh hands it to TellLostIssue separately.
const Refusals<EditFocus>& correctionRefusals()
{
    static const Refusals<EditFocus> table{
        {{sp::CorrectionChequeChanged,
          u"اقلام رسيد وجه داراي کارکرد است و شما نميتوانيد آن را اصلاح نماييد."_s, EditFocus::Back},
         {sp::CorrectionSuperseded, u"خطا در اصلاح رسيد وجه"_s, EditFocus::Back},
         {sp::CorrectionUsed,
          u"مقادير موجود در اين رسيد وجه داراي کارکرد هستند. \r\rشما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد"_s,
          EditFocus::Back},
         {sp::CorrectionBadCounterParty, u"کد طرف حساب در تمپ صحيح نيست"_s, EditFocus::Back},
         {sp::CorrectionBadLineAccount, u"رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد"_s,
          EditFocus::Back},
         {sp::CorrectionHeadingMissing, u"برخي از سر فصلهاي لازم براي صدور برگه رسيد وجه تعريف نشده اند."_s,
          EditFocus::Number},
         {sp::CorrectionNothingToIssue,
          u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام رسيد وجه لطفا\" از کليد ابطال استفاده نماييد"_s,
          EditFocus::Lines},
         {sp::CorrectionVoucherFinal,
          u"سند حاوي رسيد وجه صادر شده است. شما قادر به حذف اين رسيد وجه نيستيد"_s, EditFocus::Number},
         {sp::CorrectionNoVoucher,
          u"شماره برگه رسيد وجه اشتباه است و قبلا\" رسيد وجهي با اين شماره ثبت نشده است"_s,
          EditFocus::Number},
         {sp::CorrectionYearClosed, ClosedYearText(), EditFocus::Number},
         {sp::CorrectionOverdraws, TFEditResidVajh::OverdraftText(), EditFocus::Back}},
        DbOperationErrorText() + u"\r%1"_s,
        [](int code) { return code == sp::VajhCorrected; }};
    return table;
}

} // namespace

QString TFEditResidVajh::CorrectingText()
{
    return u"هماکنون شما ميتوانيد محتويات رسيد وجه را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"_s;
}

QString TFEditResidVajh::CancelQuestionText()
{
    return u"آيا مطمئن به ابطال رسيد وجه هستيد ؟"_s;
}

QString TFEditResidVajh::UnsavedQuestionText()
{
    return u"اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟"_s;
}

// The accounting voucher holding this one is final. CanChangeIssuedVajh shows it before it asks
// the server's own edit rule.
QString TFEditResidVajh::FinalVoucherText()
{
    return u"سند حاوي اين رسيد وجه ثبت شده است\r\nشما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد"_s;
}

QString TFEditResidVajh::HeadOfficeText()
{
    return u"این رسید وجه مربوط به پرداخت وجه به مرکز می باشد\r\nو به مرکز ارسال شده است.\r\nبنابراين ، شما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد"_s;
}

QString TFEditResidVajh::UsedText()
{
    return u"مقادير موجود در اين رسيد وجه داراي کارکرد هستند. \r\nو يا ممکن است مقادير موجود در اين رسيد وجه ، مغايرت گيري شده باشند\r\nبنابراين ، شما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد"_s;
}

// Shared by two places that must say the same: the test SaveEditedVajh makes before the call and
// the CorrectionOverdraws refusal of the call itself.
QString TFEditResidVajh::OverdraftText()
{
    return u"پس از اصلاح وجه ، برخي از حسابهايي را که انتخاب نموده ايد داراي موجودي منفي ميگردند\r\nسيستم از اصلاح رسيد فوق به شکل دلخواه شما معذور است "_s;
}

// The lock test that both cancelling and correcting pass first. Two things can lock a voucher: a
// final accounting voucher, then the server's rule in canEditIssuedVajh. With showMessages false
// the same answer comes back silently.
bool TFEditResidVajh::CanChangeIssuedVajh(const QString& number, bool showMessages)
{
    engine::Connection& db = correctionYear();
    const engine::Params p{{u"Nu"_s, number.trimmed().toLongLong()}};
    // MAX with COALESCE turns "no row" into 0, so a voucher that joins to no accounting voucher
    // counts as not final and goes on to the second test.
    const bool final = db.scalar(uR"sql(
        SELECT COALESCE(MAX(S.Fiexd), 0) FROM H_Vajh H JOIN HeadS S ON S.A_Num = H.S_A_Num WHERE H.Nu_Vajh = :Nu)sql"_s,
                                 p)
                           .toInt() == 1;
    if (final) {
        if (showMessages)
            ShowInfoMessage(FinalVoucherText());
        return false;
    }
    const int cerv = sp::canEditIssuedVajh(db, p.value(u"Nu"_s).toLongLong());
    if (cerv == sp::VajhEditable)
        return true;
    // CanEditSentToHeadOffice has a text of its own; each other code that is not VajhEditable is
    // told as "used".
    if (showMessages)
        ShowInfoMessage(cerv == sp::CanEditSentToHeadOffice ? HeadOfficeText() : UsedText());
    return false;
}

// Cancels the shown voucher in one server call. The cheap tests come first (state, open year,
// right), then the question, then the lock test, so the database is asked only after the user has
// said yes.
void TFEditResidVajh::dxButton2Click()
{
    if (m_state != State::Viewing)
        return;
    // A missing FDM0 counts as a closed year, so nothing is changed while the year's state is
    // unknown.
    if (!FDM0 || !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return;
    }
    // Receipts and payments carry separate rights; holding the delete right for one direction does
    // not open the other.
    const AccessToAmaliat& right = receipt() ? CurrentAccess.F_ResidVajh_D : CurrentAccess.F_ResidVajh_P;
    if (!right.contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (AskMessage(CancelQuestionText(), MsgConfirmation, MbYesNo) != MrYes)
        return;
    const QString number = QString::number(FID);
    if (FID == 0 || !CanChangeIssuedVajh(number, true))
        return;
    // The procedure depends on the direction while the parameter name stays the same. In the
    // correction's copy call below, the parameter name changes with the direction too.
    const auto outcome = CallServer({QString::fromLatin1(kFormName),
                                     receipt() ? u"Del_D_Vajh;1"_s : u"Del_P_Vajh;1"_s,
                                     {{u"Nu_Vajh"_s, FID}}},
                                    deleteRefusals());
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        focusNumber();
        return;
    }
    ShowInfoMessage(u"رسيد وجه مورد نظر به درستي حذف شد"_s);
    // Logged after the server has confirmed, so a refused or abandoned cancellation leaves no
    // activity entry. The log is skipped when FDM1 is absent.
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 3, activityText(receipt()), number);
    // The state is still Viewing, so FormClose asks no question about unsaved changes on the way
    // out.
    closeForm();
}

// Starts a correction: the server copies the voucher into temporary rows and returns the copy's
// id. From then on the line, discount, reference and counter-party changes go to that copy; the
// issued voucher keeps its contents until SaveEditedVajh succeeds.
void TFEditResidVajh::dxButton3Click()
{
    if (m_state != State::Viewing)
        return;
    if (!FDM0 || !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return;
    }
    const AccessToAmaliat& right = receipt() ? CurrentAccess.F_ResidVajh_D : CurrentAccess.F_ResidVajh_P;
    if (!right.contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (!CanChangeIssuedVajh(QString::number(FID), true))
        return;
    // Success here is any positive code, because the return value is the new copy's id: 57 means
    // copy 57 was made, while 0 or a negative value is a failure.
    const Refusals<EditFocus> refusals{
        {{sp::CreateViewNoVoucher, u"شماره رسيد وجه اشتباه است. شماره ديگري وارد نماييد"_s,
          EditFocus::Number},
         {sp::CreateViewNoLines, u"رسيد وجه مورد نظر خالي از داده است"_s, EditFocus::Number}},
        u"خطا در هنگام ايجاد نمايش رسيد وجه"_s,
        [](int code) { return code > 0; }};
    const auto outcome = CallServer({QString::fromLatin1(kFormName),
                                     receipt() ? u"Create_View_DVajh;1"_s : u"Create_View_PVajh;1"_s,
                                     {{receipt() ? u"Nu_DVajh"_s : u"Nu_PVajh"_s, FID}},
                                     [](const engine::EngineError& e) {
                                         // An engine error is told with the engine's own message
                                         // appended; the cancelling and correcting calls pass no
                                         // such handler.
                                         return DbOperationErrorText() + u"\r"_s +
                                                u"خطا در هنگام ساخت نمايش رسيد دريافت وجه"_s +
                                                QString::fromStdString(e.what());
                                     }},
                                    refusals);
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        // A refusal clears the form, so the number is read beforehand and put back for the user to
        // change. After any other failure the loaded voucher stays on screen.
        if (outcome.refused) {
            const QString number = Edit1->text();
            ResetForm();
            Edit1->setText(number);
        }
        focusNumber();
        return;
    }
    // Must be set before RefreshLines below: both of its halves return at once while the copy's id
    // is 0.
    TmpEditVajhNumber = outcome.returnValue();
    LTmpId->setText(QString::number(TmpEditVajhNumber));
    CanSelectGuy = true;
    // The copy starts with the issued voucher's counter-party. AccCode keeps the issued account,
    // and ChangeCounterParty compares with it later. The party code is filled for a party only;
    // for an employee or a plain account it stays empty.
    AccCodeTarafResidVajh = AccCode;
    GuyCodeTarafResidVajh = ETH_Type == ETH_GuyCode ? PartyCode : QString();
    // Bold type and the hand cursor show that the name can be clicked. They grant nothing:
    // ChangeCounterParty tests the same flag again.
    if (HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor)) {
        QFont bold = Label12->font();
        bold.setBold(true);
        Label12->setFont(bold);
        Label12->setCursor(Qt::PointingHandCursor);
    }
    // Set before RefreshLines, because AssighHeadeTempToForm marks a change only in this state. If
    // the copy's net differs from the net shown for the issued voucher, that already counts as a
    // change.
    m_state = State::Correcting;
    RefreshLines();
    Edit1Change();
    dxButton4->setText(u"ذخيره و چاپ"_s);
    BtnPrintSettings->setText(u"ذخيره و چاپ با تنظيمات"_s);
    ShowInfoMessage(CorrectingText());
    // Disables both print buttons, which now mean "save and print". They come back with the next
    // markChanged, so an untouched copy offers nothing to save.
    setCorrecting(true);
    // The heading under which a new counter-party may be picked, credit side for a receipt and
    // debit side for a payment. ChangeCounterParty passes it to the picker, so it has to be read
    // before the name is clicked.
    PCode_Tarafe_EditResidVajh =
        payments::AutoCodeHeading(correctionYear(), receipt() ? u"Acc_Bestan"_s : u"Acc_Bedeh"_s);
    PrepareChequeLists();
}

// Switches the controls between viewing and correcting. While a copy is open the number and the
// navigation are locked, so the form cannot move to another voucher while the copy still belongs
// to this one.
void TFEditResidVajh::setCorrecting(bool on)
{
    for (QPushButton* b : NavButtons)
        b->setEnabled(!on);
    Edit1->setReadOnly(on);
    for (QPushButton* b : {BtnNewLine, BtnDeleteLine, BtnEditLine})
        b->setEnabled(on);
    // The discount stays closed for a voucher flagged IsResidForCnt, even during a correction.
    // DiscountEntered relies on this, as it tests whether the box is enabled.
    cxTakhfif->setEnabled(on && !IsResidForCnt);
    dxButton3->setEnabled(!on);
    dxButton2->setEnabled(!on);
    dxButton4->setEnabled(!on);
    BtnPrintSettings->setEnabled(!on);
    SpRefrence->setEnabled(on);
    ChangeDate_Btn->setVisible(!on);
}

// Reads again which cheques may be returned to, or assigned from, the present counter-party. It
// depends on ETH_Type, both counter-party codes and the copy's id, so it runs again after a change
// of party and around the adding of lines.
void TFEditResidVajh::PrepareChequeLists()
{
    engine::Connection& db = correctionYear();
    payments::CounterPartyKind who = payments::CounterPartyKind::Account;
    if (ETH_Type == ETH_GuyCode)
        who = payments::CounterPartyKind::Party;
    else if (ETH_Type == ETH_PersonnelCode)
        who = payments::CounterPartyKind::Employee;
    else if (AccCodeTarafResidVajh.isEmpty())
        who = payments::CounterPartyKind::None;
    // Comes before both queries, which take their accounts from this result.
    ChequeAccounts = payments::ChequeListAccountsOf(db, lineDirection(), who, GuyCodeTarafResidVajh,
                                                    AccCodeTarafResidVajh);
    MsExistOdatForEdit = payments::ReturnableCheques(db, lineDirection(), ChequeAccounts, TmpEditVajhNumber);
    // Assigning held cheques belongs to payments. A receipt gets an empty set, so nothing remains
    // from an earlier list.
    MsExistsVosoliForEdit = receipt()
                                ? engine::ResultSet{}
                                : payments::AssignableCheques(db, ChequeAccounts.own, TmpEditVajhNumber);
}

// Reads the lines of the copy in one query and deals them out to the five lists by V_kind.
void TFEditResidVajh::Refresh_Ed_Detail()
{
    if (TmpEditVajhNumber == 0)
        return;
    // TarafName is the name of the debit account when Type_Vajh is 0 or the line is of kind 4, and
    // of the credit account otherwise. The left join keeps a line whose account has no name.
    const engine::ResultSet all = correctionYear().query(uR"sql(
        SELECT L.V_SysNo, L.V_kind, L.V_No AS V_NO, L.V_Desc, L.V_Date, L.V_Price, L.Bank_Cost, L.Se_Acc,
               L.Dt_Acc, L.Ch_Jary, L.Ch_UserCode, L.Ch_Place, L.Ch_P_AccBank, L.Ch_Sayad,
               L.AutoId_SelectedExistsCheqe, TRIM(A.Acc_Name) AS TarafName
        FROM TmpDVajh L JOIN TmpHVajh H ON H.Id_Vajh = L.V_Id
        LEFT JOIN Accounting_Code A
          ON A.Acc_Code = CASE WHEN H.Type_Vajh = 0 OR L.V_kind = '4' THEN L.Dt_Acc ELSE L.Se_Acc END
        WHERE L.V_Id = :Id ORDER BY L.V_SysNo)sql"_s,
                                                         {{u"Id"_s, TmpEditVajhNumber}});
    const int kindColumn = all.columnIndex(u"V_kind"_s);
    for (int level = 0; level < 5; ++level) {
        engine::ResultSet rows;
        rows.columns = all.columns;
        // A hidden tab gets an empty list, even if the copy holds lines of that kind.
        if (Grid->isTabVisible(level))
            for (const engine::Row& r : all.rows)
                if (r.value(kindColumn).toString() == QString::number(level))
                    rows.rows.append(r);
        m_lines[level]->setRows(std::move(rows));
        // The query sorts by V_SysNo, so the line with the highest number is selected: of three
        // rows, index 2. DeleteLine and EditLine then have a row to work on.
        if (m_lines[level]->rowCount() > 0)
            Views[level]->selectRow(m_lines[level]->rowCount() - 1);
    }
}

// Brings sums, date, note and reference from the copy's header back to the form. What stands in
// those fields is overwritten, so input that should survive must be written to the copy first, as
// SaveEditedVajh does.
void TFEditResidVajh::AssighHeadeTempToForm()
{
    if (TmpEditVajhNumber == 0)
        return;
    const engine::ResultSet h = correctionYear().query(uR"sql(
        SELECT T.Sum_Naghd, T.Sum_Cheqe, T.Sum_Odat, T.Sum_Vosol, T.Sum_Credit, T.Takhfif, T.Items_Vajh,
               T.Tot_Vajh, T.Tarikh_Vajh, T.Note_Vajh, S.M_Num AS Nu_Sanad, T.RefNu, T.RefNote, T.RefShDate,
               TRIM(T.Acc_TarafHesab)
        FROM TmpHVajh T LEFT JOIN HeadS S ON S.A_Num = T.S_A_Num WHERE T.Id_Vajh = :Id)sql"_s,
                                                       {{u"Id"_s, TmpEditVajhNumber}});
    if (h.isEmpty())
        return;
    const engine::Row& r = h.rows[0];
    // Taken before setSums replaces the totals. With a total of 500 and a discount of 20 it is
    // 480; a new line of 100 makes the net 580, and the difference marks the copy as changed
    // below.
    const Currency before = m_total - m_discount;
    // The eight values go by position: the five sums in the order of Level, then discount, items
    // and total. They must match the first eight columns of the query.
    setSums({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
    // The date may arrive as a date value or as text. For text the first 19 characters are parsed,
    // which cuts off fractions: "2024-03-20 10:15:00.000" is read as "2024-03-20 10:15:00". If
    // neither form is valid, the date on screen stays.
    const QDateTime d = r[8].toDateTime().isValid()
                            ? r[8].toDateTime()
                            : QDateTime::fromString(r[8].toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    if (d.isValid())
        Label9->setText(DateToSolarStr(d));
    cxTextEdit1->setText(r[9].toString());
    Label23->setText(r[10].isNull() ? QString() : r[10].toString());
    cx_RefNu->setText(r[11].toString());
    cx_RefNot->setText(r[12].toString());
    cx_RefDate->setText(r[13].toString());
    // Catches changes that show in the net, whoever wrote them. A change that leaves the net
    // equal, such as a new reference, is not seen here, so the methods making one call markChanged
    // themselves.
    if (m_state == State::Correcting && (m_total - m_discount) != before)
        markChanged();
}

// Also the MoneyLineOpener call through which a dialog has the form reread the copy. Without a
// copy both steps do nothing.
void TFEditResidVajh::RefreshLines()
{
    Refresh_Ed_Detail();
    AssighHeadeTempToForm();
}

// Opens the way to saving. FormClose asks about unsaved changes only when both ChangeTempVajh and
// the enabled dxButton5 set here are found.
void TFEditResidVajh::markChanged()
{
    recomputeNet();
    ChangeTempVajh = true;
    dxButton4->setEnabled(true);
    BtnPrintSettings->setEnabled(true);
    dxButton5->setEnabled(true);
}

void TFEditResidVajh::AddLine()
{
    if (m_state != State::Correcting)
        return;
    AddLineOfKind(activeLevel());
}

// Opens the dialog or picker for one kind of line. The cash and cheque dialogs get this form as
// their opener and save through SaveCashLine and SaveChequeLine, while a returned cheque is
// written by addReturnLine.
void TFEditResidVajh::AddLineOfKind(Level level)
{
    if (m_state != State::Correcting)
        return;
    ShowLevel(level);
    // Without the headings this kind needs, no line could be booked, so the form closes. That
    // passes through FormClose, which drops the copy; hence the return straight after.
    if (!CheckVajhAccounts(int(level))) {
        ShowInfoMessage(u"بروز اشکال در سرفصلهاي رسيد وجهلطفا با نويسنده برنامه تماس بگيريد"_s);
        closeForm();
        return;
    }
    switch (level) {
    case G1L_Naghdi: {
        TFVajhNaghd dialog(*this, this);
        // A new cash line starts with the voucher's date, not with today's.
        dialog.EdTarikh->setText(Label9->text());
        ModalRunner::exec(dialog);
        break;
    }
    case G1L_Modati: {
        TFVajhModati dialog(*this, this);
        ModalRunner::exec(dialog);
        break;
    }
    case G1L_Odati:
        addReturnLine();
        break;
    case G1L_Vosoli: {
        // Refreshes ChequeAccounts first, as the account taken from it on the next line is fixed
        // for the whole life of the picker.
        PrepareChequeLists();
        const QString own = ChequeAccounts.own;
        const qint64 tmpId = TmpEditVajhNumber;
        TFVajhVosoli picker(
            *this,
            [own, tmpId](const payments::ChequeRange& range) {
                return payments::AssignableCheques(correctionYear(), own, tmpId, range);
            },
            this);
        picker.ResidVajhID = TmpEditVajhNumber;
        picker.AccCodeTarafHesab = AccCodeTarafResidVajh;
        picker.OpenList();
        ModalRunner::exec(picker);
        break;
    }
    case G1L_Credit: {
        bool ok = false;
        CallFormOperation(u"DeductFromCard"_s,
                          {QVariant::fromValue(static_cast<QObject*>(this)), TmpEditVajhNumber,
                           payments::AutoCodeHeading(correctionYear(), u"Acc_Bestan"_s), Label12->text(),
                           GuyCodeTarafResidVajh},
                          &ok);
        break;
    }
    }
    // Runs after each kind, also when the dialog was cancelled. A line written by the credit
    // operation shows up here and is marked through the changed net.
    RefreshLines();
    // The cheque lists are queried with the copy's id, so they are read again once its lines may
    // have changed.
    PrepareChequeLists();
}

// Adds a returned cheque to the copy. The list is prepared just before the picker opens, because
// the answer refers to a position in it.
void TFEditResidVajh::addReturnLine()
{
    PrepareChequeLists();
    bool ok = false;
    const QVariant chosen = CallFormOperation(
        u"PickReturnableCheque"_s,
        {QVariant::fromValue(static_cast<QObject*>(this)), QVariant::fromValue(MsExistOdatForEdit),
         Label12->text(), receipt() ? u"ليست چکهاي پرداداختي به :"_s : u"ليست چکهاي دريافتي از :"_s},
        &ok);
    if (!ok || chosen.isNull())
        return;
    // The answer is a row index into MsExistOdatForEdit, not a cheque id. The list must not be
    // read again between the picking and the reads below; an index outside it is dropped.
    const int row = chosen.toInt();
    if (row < 0 || row >= MsExistOdatForEdit.rowCount())
        return;
    payments::TmpVajhLine line;
    line.tmpId = TmpEditVajhNumber;
    // The stored kind equals G1L_Odati, which is how Refresh_Ed_Detail finds the right tab for the
    // line.
    line.kind = u'2';
    line.chequeRow = MsExistOdatForEdit.value(row, u"Ch_AutoId"_s).toLongLong();
    line.price = gridkit::moneyValueOf(MsExistOdatForEdit.value(row, u"Ch_Price"_s));
    // The cheque's own side comes from its row on the server.
    if (receipt())
        line.seAcc = AccCodeTarafResidVajh;
    else
        line.dtAcc = AccCodeTarafResidVajh;
    // A positive result means the line was added. The lists are not reread here; AddLineOfKind
    // does that after this method returns.
    if (payments::AddTmpVajhLine(line, QString::fromLatin1(kFormName)) > 0)
        markChanged();
}

// Called by the cash dialog. The line is built for the copy's current counter-party, not for the
// issued voucher's. False tells the dialog that nothing was added, and the form stays as it was.
bool TFEditResidVajh::SaveCashLine(const payments::CashLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(payments::CashLineOf(v, TmpEditVajhNumber, receipt(), AccCodeTarafResidVajh),
                                 QString::fromLatin1(kFormName)) > 0;
    if (saved) {
        // Rereads first, so that the net markChanged recomputes rests on the new sums.
        RefreshLines();
        markChanged();
    }
    return saved;
}

// The cheque dialog's counterpart of SaveCashLine, with the same order and the same meaning of the
// result.
bool TFEditResidVajh::SaveChequeLine(const payments::ChequeLineValues& v)
{
    const bool saved = payments::AddTmpVajhLine(
                           payments::ChequeLineOf(v, TmpEditVajhNumber, receipt(), AccCodeTarafResidVajh),
                           QString::fromLatin1(kFormName)) > 0;
    if (saved) {
        RefreshLines();
        markChanged();
    }
    return saved;
}

// Removes the selected line from the copy after a question. The issued voucher still has it until
// the correction is saved.
void TFEditResidVajh::DeleteLine()
{
    if (m_state != State::Correcting)
        return;
    const Level level = activeLevel();
    if (m_lines[level]->rowCount() == 0)
        return;
    const int row = selectedRow(level);
    if (AskMessage(u"آيا مطمئن به حذف اين وجه از برگه هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (payments::DeleteTmpVajhLine(m_lines[level]->value(row, u"V_SysNo"_s).toLongLong(),
                                    QString::fromLatin1(kFormName)))
        markChanged();
    // Runs even when the delete failed, so the list shows what the server really holds. After a
    // success it also brings the new sums, and the changed net is computed again.
    RefreshLines();
}

// Changes a cash or cheque line of the copy. Returned and collected cheques can be added or
// removed but not edited, which the user is told; a credit line is passed over silently.
void TFEditResidVajh::EditLine()
{
    if (m_state != State::Correcting)
        return;
    const Level level = activeLevel();
    switch (level) {
    case G1L_Odati:
    case G1L_Vosoli:
        ShowInfoMessage(
            u"اسناد عودتي يا وصولي قابل اصلاح نميباشند\rشما فقط ميتوانيد آنها را به برگه رسيد وجه تان اضافه يا از آن حذف نماييد"_s);
        return;
    case G1L_Credit:
        return;
    case G1L_Naghdi:
    case G1L_Modati:
        break;
    }
    if (m_lines[level]->rowCount() == 0)
        return;
    const int row = selectedRow(level);
    // Marked by the result and not left to the net, since an edit of a description or a cheque
    // number moves no sum.
    if (payments::EditTmpMoneyLine(this, EditVajh::EV_Eslah,
                                   m_lines[level]->value(row, u"V_SysNo"_s).toLongLong(), Label12->text(),
                                   QString::number(FID), QString::fromLatin1(kFormName)))
        markChanged();
    RefreshLines();
}

// Writes the discount to the copy when the box holds a new amount. It does nothing while
// m_settingDiscount is set or the box is disabled.
void TFEditResidVajh::DiscountEntered()
{
    if (m_settingDiscount || !cxTakhfif->isEnabled() || m_state != State::Correcting)
        return;
    const Currency d = payments::AmountOfText(cxTakhfif->text());
    // Leaving the box without a change writes nothing: with a stored discount of 20, typing 20
    // ends here, while 35 goes to the server.
    if (d == m_discount)
        return;
    if (payments::SetTmpVajhHeader(TmpEditVajhNumber, {.discount = d}, QString::fromLatin1(kFormName))) {
        AssighHeadeTempToForm();
        markChanged();
    }
}

void TFEditResidVajh::SpRefrenceClick()
{
    if (m_state != State::Correcting)
        return;
    P_Refrence->setVisible(true);
    cx_RefNu->setFocus();
}

// Writes the reference to the copy. All three fields are set even when empty, unlike in
// SaveEditedVajh, which sets only filled ones. A date that is not valid is sent as empty text.
void TFEditResidVajh::RefConfirm()
{
    const QString date = cx_RefDate->text().trimmed();
    payments::TmpVajhHeader h;
    h.refNu = cx_RefNu->text().trimmed();
    h.refNote = cx_RefNot->text().trimmed();
    h.refShDate = IsValidSolarDate(date) ? date : QString();
    if (payments::SetTmpVajhHeader(TmpEditVajhNumber, h, QString::fromLatin1(kFormName)))
        markChanged();
    // Reads the header back whether or not the write succeeded, so the boxes show what the copy
    // holds and not what was typed.
    AssighHeadeTempToForm();
    P_Refrence->setVisible(false);
}

void TFEditResidVajh::RefCancel()
{
    P_Refrence->setVisible(false);
}

// Gives the copy another counter-party. It needs the group flag and CanSelectGuy, which the start
// of a correction sets and some refusals in SaveEditedVajh clear.
void TFEditResidVajh::ChangeCounterParty()
{
    if (m_state != State::Correcting)
        return;
    if (!HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor) || !CanSelectGuy) {
        ShowInfoMessage(u"شما دسترسي براي تغيير طرف رسيد وجه را نداريد."_s);
        return;
    }
    // The question is put only when the voucher has an amount; with a zero total the picker opens
    // directly.
    if (!m_total.isZero() &&
        AskMessage(u"آيا ميخواهيد طرف مقابل رسيد وجه را تغيير دهيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = PCode_Tarafe_EditResidVajh;
    request.PartyKindFilter = receipt() ? PKF_Buyers : PKF_Sellers;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available)
        return;
    if (answer.modalResult != CPR_OK) {
        // Cancelling the picker normally changes nothing. The codes are cleared only when no
        // account is shown, so that they agree with the empty label.
        if (Label27->text().isEmpty()) {
            GuyCodeTarafResidVajh.clear();
            AccCodeTarafResidVajh.clear();
        }
        return;
    }
    const TTarafHesabValue& th = answer.Selected_TH;
    switch (th.TH_SelectedKind) {
    case SK_NonSelected:
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        GuyCodeTarafResidVajh.clear();
        AccCodeTarafResidVajh.clear();
        return;
    // Parties, plain accounts and employees are accepted; any other kind leaves the copy and the
    // form untouched.
    case SK_GuyCode:
    case SK_AccCode:
    case Sk_Personnel:
        break;
    default:
        return;
    }
    const QString account = th.TH_Dem_AccCode.trimmed();
    // The copy is written before any field of the form. If the account is empty or the write
    // fails, form and copy both keep the former counter-party.
    if (account.isEmpty() || !payments::SetTmpVajhHeader(TmpEditVajhNumber, {.counterParty = account},
                                                         QString::fromLatin1(kFormName)))
        return;
    AccCodeTarafResidVajh = account;
    Label27->setText(account);
    Label12->setText(th.TH_Name);
    // A plain account has no telephone or address to show, and the credit text belongs to parties
    // alone. The old texts are blanked so that they are not read as the new counter-party's.
    Label19->setText(th.TH_SelectedKind == SK_AccCode ? QString() : th.TH_Tell);
    Label14->setText(th.TH_SelectedKind == SK_AccCode ? QString() : th.TH_Addr);
    Label32->setText(th.TH_SelectedKind == SK_GuyCode ? th.TH_Credit : QString());
    GuyCodeTarafResidVajh = th.TH_SelectedKind == SK_AccCode ? QString() : th.TH_Code;
    // Set before PrepareChequeLists, which chooses the cheque accounts by this type.
    ETH_Type = th.TH_SelectedKind == SK_GuyCode     ? ETH_GuyCode
               : th.TH_SelectedKind == Sk_Personnel ? ETH_PersonnelCode
                                                    : ETH_AccCode;
    PrepareChequeLists();
    // Compared with the issued voucher's account, not with the last choice. Picking the original
    // again adds no mark, but a mark set earlier stays.
    if (account != AccCode)
        markChanged();
}

// Writes the copy back over the issued voucher, and prints it if asked. Each test that fails
// returns false with the copy and the Correcting state kept, so the user can go on and save again.
bool TFEditResidVajh::SaveEditedVajh(bool print)
{
    if (m_state != State::Correcting || TmpEditVajhNumber == 0)
        return false;
    // 1.
    payments::TmpVajhHeader h;
    // Fields that are empty or not valid are left unset in the header, so only filled ones are
    // passed on.
    if (const QDateTime d = correctionDayOf(Label9->text()); d.isValid())
        h.date = d;
    if (IsValidSolarDate(cx_RefDate->text().trimmed()))
        h.refShDate = cx_RefDate->text().trimmed();
    if (!cx_RefNu->text().trimmed().isEmpty())
        h.refNu = cx_RefNu->text().trimmed();
    if (!cx_RefNot->text().trimmed().isEmpty())
        h.refNote = cx_RefNot->text().trimmed();
    if (!payments::SetTmpVajhHeader(TmpEditVajhNumber, h, QString::fromLatin1(kFormName)))
        return false;
    // Rereads the sums from the copy, because the next test takes its amounts from the labels.
    AssighHeadeTempToForm();
    // 2.
    bool anySum = false;
    // One amount other than zero among the five kinds is enough. The discount is not counted, so a
    // voucher with nothing but a discount is refused.
    for (int i = 0; i < 5; ++i)
        anySum = anySum || !payments::AmountOfText(Sums[i]->text()).isZero();
    if (!anySum) {
        ShowInfoMessage(
            u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام رسيد وجه لطفا\" از کليد ابطال استفاده نماييد"_s);
        Grid->setFocus();
        CanSelectGuy = false;
        return false;
    }
    // 3.
    if (AccCodeTarafResidVajh.trimmed().isEmpty()) {
        ShowInfoMessage(u"رسيد وجهي که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟"_s);
        return false;
    }
    // 4.
    if (!receipt() && !correctionYear()
                           .selectFunction(u"dbo.LessVNaghd_OC_PVajh"_s,
                                           {{u"TmpId"_s, TmpEditVajhNumber}, {u"Nu_Vajh"_s, FID}})
                           .isEmpty()) {
        ShowInfoMessage(OverdraftText());
        return false;
    }
    // 5.
    if (FID == 0) {
        ShowInfoMessage(u"لطفا\" شماره رسيد وجه را وارد نماييد"_s);
        CanSelectGuy = false;
        return false;
    }
    // 6., 7.
    const int session = LostIssueSession(ActiveYearConnection());
    const auto outcome =
        CallServer({QString::fromLatin1(kFormName),
                    receipt() ? u"Correction_vajh_Daryaftee;1"_s : u"Correction_vajh_Pardakhtee;1"_s,
                    {{u"TmpId"_s, TmpEditVajhNumber}, {u"Nu_Vajh"_s, FID}, {u"Sg_Nu_Sanad"_s, QVariant()}}},
                   correctionRefusals());
    // A lost answer is no failure to tell: the server says whether the correction stands.
    const std::optional<TmpOutcome> lost =
        TellLostIssue(outcome, server::payments::CorrectionDoneAlready,
                      {u"TmpVajhOutcome"_s, TmpEditVajhNumber, session, QString::fromLatin1(kFormName),
                       u"اصلاح رسيد وجه"_s});
    // Three ways on from here: a lost answer whose correction did not go through ends the save;
    // one that did go through skips the two tests below and counts as a success; without a loss
    // the ordinary outcome decides.
    if (lost && !lost->issued())
        return false;
    if (!lost && outcome.abandoned)
        return false;
    if (!lost && !outcome.succeeded()) {
        CanSelectGuy = false;
        ShowInfoMessage(outcome.text);
        switch (outcome.focus) {
        case EditFocus::Number:
            Edit1->setFocus();
            break;
        case EditFocus::Lines:
            Grid->setFocus();
            break;
        default:
            BtnBack->setFocus();
            break;
        }
        return false;
    }
    // 8.
    ShowInfoMessage(u"رسيد وجه مورد نظر اصلاح شد\rشماره سند  = "_s +
                    (lost ? lost->voucher : outcome.output(u"Sg_Nu_Sanad"_s)).toString() + u"\r"_s +
                    u"شماره رسيد وجه  =  "_s + QString::number(FID));
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2, activityText(receipt()), QString::number(FID));
    // These fields are reset before closeForm, because closing runs FormClose. A remaining change
    // mark and state would bring up the unsaved question, and a remaining id would make dropCopy
    // drop a copy that no longer exists.
    ChangeTempVajh = false;
    // The copy went with the correction.
    TmpEditVajhNumber = 0;
    LTmpId->clear();
    m_state = State::Viewing;
    // Printed before the form closes, while the voucher is still loaded.
    if (print)
        PrintLoaded();
    ResetPrintOption();
    closeForm();
    return true;
}

// Removes the copy from the server, if there is one. The label serves as a second source of the id
// when the field is 0. Both are cleared afterwards, so a repeated call does nothing.
void TFEditResidVajh::dropCopy()
{
    if (TmpEditVajhNumber > 0 || !LTmpId->text().isEmpty()) {
        const qint64 id = TmpEditVajhNumber > 0 ? TmpEditVajhNumber : LTmpId->text().toLongLong();
        payments::DropTmpMoneyVoucher(id, QString::fromLatin1(kFormName));
        TmpEditVajhNumber = 0;
        LTmpId->clear();
    }
}

// Inside the MDI area the surrounding subwindow is closed, as closing only the widget would leave
// an empty frame. The frame closes its widget in turn, so closeEvent is reached either way.
void TFEditResidVajh::closeForm()
{
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        QWidget::close();
}

// Gives the window that opened the editor back to the user. Opener is a QPointer and turns null if
// that window has been destroyed; then the receivables form is looked up in the MDI host, provided
// the call came from there.
void TFEditResidVajh::reenableOpener()
{
    if (Opener) {
        Opener->setEnabled(true);
        return;
    }
    if (ResidVajhCall.RV_CFAF != A_Yes || ResidVajhCall.RV_CFK != CF_VajhFactor)
        return;
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    if (ok && host)
        if (QWidget* receivables = host->find(u"FVajhFactor"_s))
            receivables->setEnabled(true);
}

// The clean-up on closing. The unsaved question needs all three: an enabled save button, a change
// mark and an open correction. Answering no drops the copy, and the issued voucher stays as it
// was.
bool TFEditResidVajh::FormClose()
{
    if (dxButton5->isEnabled() && ChangeTempVajh && m_state == State::Correcting &&
        AskMessage(UnsavedQuestionText(), MsgConfirmation, MbYesNo) == MrYes) {
        if (SaveEditedVajh(false))
            return true; // the save closed the form: its copy went with the correction
    }
    dropCopy();
    reenableOpener();
    return true;
}

// Exceptions must not pass through Qt's event handling, so they are caught here, logged and shown.
// The event is accepted in any case: a failed clean-up does not keep the form open.
void TFEditResidVajh::closeEvent(QCloseEvent* event)
{
    try {
        FormClose();
    } catch (const std::exception& e) {
        LogFormError(QString::fromLatin1(kFormName), e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
    event->accept();
}
