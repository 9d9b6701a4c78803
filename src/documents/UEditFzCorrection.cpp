// The expense-invoice editor's correction and void: Insert copies the shown invoice into a temporary
// invoice (Create_View_FZ), its lines change through the shared expense line entry, Ctrl+S writes it back
// over the issued invoice (Correction_F_FZ: same number, note, voucher and link); Delete voids the invoice
// (Del_F_Fz). Both procedures record the user's activity in their own transaction. Closing an unsaved
// correction removes its copy.
#include "UEditFz.h"

#include "EditFzKinds.h"
#include "ExpenseLineEntry.h"
#include "UEditBill.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/LostIssue.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"
#include "core/ui/ShortageList.h"
#include "server/documents/ExpenseInvoiceEdit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace documents
{

namespace
{

namespace docs = server::documents;

// Where the keyboard goes after a refused save. None leaves the focus where it is. The table in
// fzSaveRefusals picks the value for each refusal and the switch in SaveEditedExpenseInvoice turns
// it into a widget.
enum class FzSaveFocus { None, Number, Lines, Back };

// Asked for at each use instead of being kept, so a query runs on whichever year connection is
// active at that moment.
engine::Connection& correctionYear()
{
    return ActiveYearConnection().engineConnection();
}

QString fzUtf8(const char* s)
{
    return QString::fromUtf8(s);
}

QString fzFailedText()
{
    return u"خطا در هنگام صدور مجدد فاکتور"_s;
}

// The account name goes into both places where %1 stands, because QString::arg replaces every
// occurrence of the same marker.
QString fzAccountMissingText(const QString& account)
{
    return u"حساب %1 به سيستم معرفي نشده است\r\nبراي ايجاد کد حسابداري %1 از قسمت تعريف و اصلاح کدهاي "
           u"حسابداري استفاده نموده\r\nو در قسمت تنظيمات حسابداري ، کدهاي ايجاد شده را به سيستم معرفي "
           u"نماييد"_s.arg(account);
}

// The five shortage refusals share this sentence and differ just in the noun, passed as UTF-8
// text: goods, models, colours, expiry dates or serials.
QString fzShortageText(const char* what)
{
    return u"با اصلاح اين فاکتور موجودي بعضي از %1 منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"_s.arg(
        fzUtf8(what));
}

// Create_View_FZ answers with one integer that is either the id of the new temporary header or a
// refusal code. This table separates the two and gives each refusal the wording of the invoice's
// kind, so LoadExpenseInvoiceToTemp needs no switch of its own.
Refusals<> fzCopyRefusals(const EditFzKindTexts& t)
{
    return {
        {{docs::ExpenseCopyFailed, u"خطا در هنگام ايجاد نمايش "_s + fzUtf8(t.kindText)},
         {docs::ExpenseCopyNoLines, fzUtf8(t.kindText) + u"ي مورد نظر فاقد اطلاعات است"_s},
         {docs::ExpenseCopyNoInvoice, fzUtf8(t.noInvoiceCopy)},
         {docs::ExpenseCopyYearClosed, TFEditFz::ClosedYearText()}},
        fzFailedText(),
        // Only a positive value is a temporary header.
        [](int code) { return code > 0; },
    };
}

// Correction_F_FZ also answers with a single integer: a positive one is the voucher's number, the
// others are refusals. Each entry pairs its message with the place the user must go to: Lines for
// something to correct in the goods, Back for a missing account that has to be set up outside this
// form, Number for the rest. A new refusal code in the procedure needs an entry here, and one in
// fzShortageOf too if it means missing stock.
Refusals<FzSaveFocus> fzSaveRefusals(const EditFzKindTexts& t)
{
    using F = FzSaveFocus;
    return {
        {{docs::ExpenseCorrectionNoInvoice,
          u"شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"_s, F::Number},
         {docs::ExpenseCorrectionVoucherFixed,
          u"سند حاوي فاکتور صادر شده است. شما قادر به اصلاح فاکتور نيستيد"_s, F::Number},
         {docs::ExpenseCorrectionNoLines,
          u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام لطفا\" از کليد ابطال استفاده "
          u"نماييد"_s,
          F::Lines},
         {docs::ExpenseCorrectionAccountMissing, fzAccountMissingText(fzUtf8(t.accountText)), F::Back},
         {docs::ExpenseCorrectionModelMismatch,
          u"رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور همخواني ندارند"_s, F::Back},
         {docs::ExpenseCorrectionFailed, fzFailedText(), F::Number},
         {docs::ExpenseCorrectionSummaryMissing, fzAccountMissingText(u"خلاصه سود و زيان"_s), F::Back},
         {docs::ExpenseCorrectionGoodsShort, fzShortageText("کالاها"), F::Lines},
         {docs::ExpenseCorrectionModelShort, fzShortageText("طرح ها"), F::Lines},
         {docs::ExpenseCorrectionColorShort, fzShortageText("رنگ ها"), F::Lines},
         {docs::ExpenseCorrectionBadLine,
          u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها "
          u"بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s,
          F::Lines},
         {docs::ExpenseCorrectionExpiryShort, fzShortageText("تاريخهاي انقضا"), F::Lines},
         {docs::ExpenseCorrectionExpiryMismatch,
          u"در کالاهاي انتخاب شده جهت فروش تعداد کالا با تعداد تاريخ انقضاهاي انتخاب شده برابري ندارند"_s,
          F::Lines},
         {docs::ExpenseCorrectionSerialShort, fzShortageText("سريال ها"), F::Lines},
         {docs::ExpenseCorrectionSerialMismatch,
          u"در کالاهاي انتخاب شده جهت فروش تعداد کالا با تعداد سريال هاي انتخاب شده برابري ندارند"_s,
          F::Lines},
         {docs::ExpenseCorrectionChanged, TFEditBill::ChangedElsewhereText(), F::Number},
         {docs::ExpenseCorrectionYearClosed, TFEditFz::ClosedYearText(), F::Number}},
        fzFailedText(),
        // The voucher's number: a voucher never has a number below 1.
        [](int code) { return code > 0; },
    };
}

// Tells which shortage list belongs to a refusal. nullopt means the refusal is no shortage, and
// SaveEditedExpenseInvoice then goes by the focus from the table instead of offering the list.
std::optional<LessType> fzShortageOf(int code)
{
    switch (code) {
    case docs::ExpenseCorrectionGoodsShort:
        return LessType::LK_OnCorrection;
    case docs::ExpenseCorrectionModelShort:
        return LessType::LM_OnCorrection;
    case docs::ExpenseCorrectionColorShort:
        return LessType::LC_OnCorrection;
    case docs::ExpenseCorrectionExpiryShort:
        return LessType::LE_OnCorrection;
    case docs::ExpenseCorrectionSerialShort:
        return LessType::LS_OnCorrection;
    default:
        return std::nullopt;
    }
}

// Gives a typed SQL null for an empty text. trimmedTest affects just the test, never the stored
// value: with true, "   " becomes null while " x " is stored with its spaces; with false, "   " is
// stored as it is.
QVariant fzTextOrNull(const QString& text, bool trimmedTest)
{
    const bool empty = trimmedTest ? text.trimmed().isEmpty() : text.isEmpty();
    return empty ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

// Returns true when the invoice may not be touched, and has then already told the user, so callers
// simply return. Both the correction and the void ask it before their server call. The procedures
// have a refusal of their own for the same state, which covers a voucher finalised after this
// check.
bool TFEditFz::IsExpenseVoucherFixed()
{
    // An empty answer converts to false, so an invoice whose voucher has no value in Fiexd counts
    // as open to change. The column name is spelled this way in the query and must stay so.
    const QVariant fixed =
        correctionYear().scalar(uR"sql(SELECT S.Fiexd FROM H_FZ H JOIN HeadS S ON H.S_A_Num = S.A_Num
            WHERE H.Id_FZ = :Id)sql"_s,
                                {{u"Id"_s, FzHeaderId}});
    if (!fixed.toBool())
        return false;
    ShowInfoMessage(FinalVoucherText());
    return true;
}

// Starts the correction. The local checks (button, year, right) come first, then the query for the
// voucher, and the copy is made last, so a refusal at an earlier step leaves no temporary rows
// behind.
void TFEditFz::BtnEslahClick()
{
    // The enabled state is tested here as well as by the button itself, so a direct call during a
    // running correction cannot make a second copy. A header id of 0 means that no invoice is
    // shown.
    if (!BtnEslah->isEnabled() || FzHeaderId == 0)
        return;
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return;
    }
    // The right is a pointer to a member of CurrentAccess held in the kind's texts, so each kind
    // of expense invoice is checked against its own set of permitted operations.
    if (!(CurrentAccess.*(editFzTexts(Selected_Fz_Kind).right)).contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(NoPermissionToChangeText());
        return;
    }
    if (IsExpenseVoucherFixed())
        return;
    if (!LoadExpenseInvoiceToTemp())
        return;
    BtnPrint->setText(u"ذخيره و چاپCtrl+P"_s);
    // The lines are read again only after LoadExpenseInvoiceToTemp has set TmpFzID, and the
    // editing widgets are opened last, when the copy is known to exist.
    m_entry->readLines();
    numberChanged();
    EnterExpenseCorrection();
}

// Makes the temporary copy and keeps its id in TmpFzID, which from then on marks a correction as
// running: correctionChanged, RefreshExpenseTempTotals and the save all do nothing while it is 0.
// On a refusal the display is cleared and false is returned.
bool TFEditFz::LoadExpenseInvoiceToTemp()
{
    // The bold text and the hand cursor show that the account can be changed by a double click.
    // Ed_HesabDblClick tests the same group flag.
    if (HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor)) {
        Ed_Hesab->setCursor(Qt::PointingHandCursor);
        QFont bold = Ed_Hesab->font();
        bold.setBold(true);
        Ed_Hesab->setFont(bold);
    }
    const auto outcome =
        CallServer({QLatin1String(kFormName),
                    u"Create_View_FZ;1"_s,
                    {{u"NuFZ"_s, EdFzNu->text().trimmed().toLongLong()}, {u"Kind_Fz"_s, kindCode()}}},
                   fzCopyRefusals(editFzTexts(Selected_Fz_Kind)));
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        EdFzNu->setFocus();
        ClearExpenseDisplay();
        return false;
    }
    TmpFzID = outcome.returnValue();
    Lb_FactorSeri->setText(QString::number(TmpFzID));
    // Opens the account change for this correction. A refused save closes it again.
    CanSelectHazine = true;
    return true;
}

// Shows the count, sum and date from the copy's header row instead of adding up the grid, so the
// figures are those the server holds. Without a running correction or a matching row the old texts
// stay.
void TFEditFz::RefreshExpenseTempTotals()
{
    if (TmpFzID == 0)
        return;
    const engine::ResultSet h = correctionYear().query(
        uR"sql(SELECT Items, Sum_Price, Tarikh_faktor FROM TmpHFactor WHERE Id = :Id)sql"_s,
        {{u"Id"_s, TmpFzID}});
    if (h.isEmpty())
        return;
    Lb_Items->setText(h.rows[0][0].toString());
    cxToArzesh->setText(gridkit::moneyValueOf(h.rows[0][1]).formatGrouped());
    Lb_Tarikh->setText(h.rows[0][2].toString());
}

void TFEditFz::EnterExpenseCorrection()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{cxLookupAnbar, EdSearchKala, LookupMH, Ed_AnbarAgent, EdNote})
        w->setEnabled(true);
    m_entry->chooseOnlyWarehouse();
    if (!m_entry->chosenWarehouse().isEmpty())
        m_entry->warehouseChanged();
    // Print stays off until correctionChanged reports a first change, because during a correction
    // printing means saving first.
    BtnPrint->setEnabled(false);
    ShowInfoMessage(u"هماکنون شما ميتوانيد محتويات  "_s + fzUtf8(editFzTexts(Selected_Fz_Kind).modeText) +
                    u"قبلي را تغيير دهيد"_s + u"\r"_s +
                    u"فراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"_s);
    // Moving to another invoice is blocked while the copy is open, since TmpFzID and the widgets
    // must keep describing the same invoice.
    for (QPushButton* b : Navigation)
        b->setEnabled(false);
    // The number is sent to the server at the save to say which invoice is replaced, so it must
    // not be edited during the correction.
    EdFzNu->setReadOnly(true);
    setSectionsActive(true);
    const bool outlet = EditionIs(u"OUTLET"_s);
    BtnEslah->setEnabled(false);
    // Voiding remains possible during a correction except in the OUTLET edition.
    BtnEbtal->setEnabled(!outlet);
    TvKala->setFocus();
}

// Marks the copy as differing from the issued invoice. The enabled save button is also what
// mayClose looks at to decide whether to ask about unsaved work, so it must not be switched on for
// other reasons.
void TFEditFz::correctionChanged()
{
    if (TmpFzID == 0)
        return;
    ChangedTmpFz = true;
    BtnSave->setEnabled(true);
    BtnPrint->setEnabled(true);
}

// Changes the counter account in three gates: the group's right, a running correction, and the
// user's confirmation. Nothing is written to the database here; AccCode reaches the server as
// Acc_Haz_Factor when the correction is saved.
void TFEditFz::Ed_HesabDblClick()
{
    if (!HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor)) {
        ShowInfoMessage(u"شما دسترسي تغيير طرف هزينه را نداريد."_s);
        return;
    }
    if (!CanSelectHazine) {
        ShowInfoMessage(u"ابتدا بايد دکمه اصلاح فاکتور را انتخاب نمائيد."_s);
        return;
    }
    if (AskMessage(u"آيا ميخواهيد طرف مقابل را تغيير دهيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    AccountPickRequest r;
    r.view = AccountPickView::List;
    r.owner = this;
    const AccountPickAnswer a = PickAccount(r);
    if (!a.chosen)
        return;
    Ed_Hesab->setText(a.accName);
    if (!a.accName.isEmpty()) {
        BtnSave->setEnabled(true);
        BtnPrint->setEnabled(true);
    }
    AccCode = a.accCode;
}

// Checks what can be told without the server and puts the focus on the widget that helps. With no
// lines left this is the void button, because an invoice cannot be emptied by a correction.
bool TFEditFz::CheckExpenseCorrection()
{
    if (lineCount() == 0) {
        ShowInfoAndFocus(
            u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از "
            u"کليد ابطال استفاده نماييد"_s,
            BtnEbtal);
        return false;
    }
    if (EdFzNu->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"لطفا\" شماره فاکتور انتقال کالا را وارد نماييد"_s, EdFzNu);
        return false;
    }
    return true;
}

// Writes the header texts to the copy, runs Correction_F_FZ, and then sorts the answer in a fixed
// order: lost, abandoned, failed, refused, done. Returns true only when the correction stands, and
// the form is closed in that case. After any false the copy and TmpFzID remain, so the user can
// change the lines and save again.
bool TFEditFz::SaveEditedExpenseInvoice(bool print)
{
    if (TmpFzID == 0 || !CheckExpenseCorrection())
        return false;
    // The procedure has no parameters for the note and the registrar, so they must be in the
    // temporary header before it runs.
    correctionYear().exec(
        uR"sql(UPDATE TmpHFactor SET Note = :Note, Trans_Name = :Registrar WHERE Id = :Id)sql"_s,
        {{u"Note"_s, fzTextOrNull(EdNote->text(), false)},
         {u"Registrar"_s, fzTextOrNull(Ed_AnbarAgent->text(), true)},
         {u"Id"_s, TmpFzID}});
    const QString centre = chosenCentre();
    const EditFzKindTexts& t = editFzTexts(Selected_Fz_Kind);
    // Taken before the call, because TellLostIssue asks about the session in which the procedure
    // was started.
    const int session = LostIssueSession(ActiveYearConnection());
    const auto outcome = CallServer({QLatin1String(kFormName),
                                     u"Correction_F_FZ;1"_s,
                                     {{u"TmpId"_s, TmpFzID},
                                      {u"NuFz"_s, EdFzNu->text().trimmed().toLongLong()},
                                      {u"Nu_Sanad"_s, Lb_SanadNu->text().trimmed().toLongLong()},
                                      {u"Nu_Havaleh"_s, Lb_GhabzNu->text().trimmed().toLongLong()},
                                      {u"Acc_Haz_Factor"_s, AccCode},
                                      {u"ExpenseCenter"_s, centre.isEmpty() ? QVariant() : QVariant(centre)},
                                      {u"Kind_Fz"_s, kindCode()}}},
                                    fzSaveRefusals(t));
    // A lost answer is no failure to tell: the server says whether the correction stands.
    const std::optional<TmpOutcome> lost = TellLostIssue(
        outcome, docs::ExpenseCorrectionDoneAlready,
        {u"TmpExpenseOutcome"_s, TmpFzID, session, QLatin1String(kFormName), u"اصلاح فاکتور"_s});
    // A value in lost means the server was asked about a lost answer. If it says the correction
    // stands, the three tests below are skipped and the success path is used with the voucher
    // number from that answer.
    if (lost && !lost->issued())
        return false;
    if (!lost && outcome.abandoned)
        return false;
    if (!lost && outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    if (!lost && outcome.refused) {
        // The account may be changed only from a fresh start of the correction.
        CanSelectHazine = false;
        ShowInfoMessage(outcome.text);
        if (const std::optional<LessType> shortage = fzShortageOf(outcome.returnValue())) {
            if (AskMessage(u"آيا مايل به مشاهده کسري موجودي هستيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
                ShortageListRequest r;
                r.Less_Type = *shortage;
                // The list compares the copy with the issued invoice, so it depends on the copy
                // still being there after the refusal.
                r.MsLessOnCorrection = ShortageStatement{ShortageFamily::OC_FZ, TmpFzID, FID};
                r.owner = this;
                ShowShortageList(r);
            }
            TvKala->setFocus();
            return false;
        }
        switch (outcome.focus) {
        case FzSaveFocus::Number:
            EdFzNu->setFocus();
            break;
        case FzSaveFocus::Lines:
            TvKala->setFocus();
            break;
        case FzSaveFocus::Back:
            BtnBack->setFocus();
            break;
        case FzSaveFocus::None:
            break;
        }
        return false;
    }
    const qint64 voucher = lost ? lost->voucher.toLongLong() : outcome.returnValue();
    ShowInfoMessage(u"فاکتور مورد نظر اصلاح شد\rشماره سند  = "_s + QString::number(voucher) + u"\r"_s +
                    u"شماره قبض انبار  =  "_s + Lb_GhabzNu->text());
    // The save took the copy.
    TmpFzID = 0;
    // The lines are read again from the issued invoice before printing, now that the copy no
    // longer exists.
    if (print) {
        readIssuedLines();
        PrintIssuedExpenseInvoice(QString::number(FID));
    }
    ChangedTmpFz = false;
    Lb_FactorSeri->clear();
    BtnSave->setEnabled(false);
    // Set before close() so that closeEvent accepts at once and does not go through the question
    // in mayClose.
    m_closing = true;
    close();
    return true;
}

// Voids the shown invoice and returns true only when the server confirms it. The year, the right
// and the user's answer come before the voucher query, which is therefore made as late as possible
// before the call.
bool TFEditFz::BtnEbtalClick()
{
    if (!BtnEbtal->isEnabled() || FzHeaderId == 0)
        return false;
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return false;
    }
    const EditFzKindTexts& t = editFzTexts(Selected_Fz_Kind);
    if (!(CurrentAccess.*(t.right)).contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoPermissionToChangeText());
        return false;
    }
    if (AskMessage(u"آيا مطمئن به ابطال فاکتور هزينه هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    if (IsExpenseVoucherFixed())
        return false;
    // Every return value is let through as a success here, so succeeded() is false just when the
    // call itself gave no answer. The procedure's own codes are told apart in the switch below.
    const auto outcome =
        CallServer({QLatin1String(kFormName),
                    u"Del_F_Fz;1"_s,
                    {{u"NuFz"_s, EdFzNu->text().trimmed().toLongLong()}, {u"Kind_Fz"_s, kindCode()}}},
                   Refusals<>{{}, QString(), [](int) { return true; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    switch (outcome.returnValue()) {
    case docs::ExpenseVoided:
        ShowInfoMessage(u"فاکتور مورد نظر به درستي حذف شد"_s);
        // The void took any open copy of the invoice with it.
        TmpFzID = 0;
        ChangedTmpFz = false;
        BtnSave->setEnabled(false);
        m_closing = true;
        close();
        return true;
    case docs::ExpenseVoidNoInvoice:
        ShowInfoAndFocus(fzUtf8(t.noInvoiceVoid), EdFzNu);
        return false;
    case docs::ExpenseVoidVoucherFixed:
        ShowInfoAndFocus(u"سند حاوي فاکتور مورد نظر صادر شده است و شما نمي توانيد فاکتور را ابطال نماييد"_s,
                         EdFzNu);
        return false;
    case docs::ExpenseVoidFailed:
        ShowInfoMessage(u"بروز خطا در هنگام حذف فاکتور"_s);
        m_closing = true;
        close();
        return false;
    case docs::ExpenseVoidYearClosed:
        ShowInfoMessage(ClosedYearText());
        return false;
    default:
        return false;
    }
}

// Removes the copy of an abandoned correction. Both deletes share one transaction, so the
// correction rows and their header go together or not at all. The id is cleared after the commit,
// which makes a second call harmless.
void TFEditFz::deleteTemporaryCopy()
{
    if (TmpFzID <= 0)
        return;
    engine::Connection& db = correctionYear();
    engine::Transaction tx(db);
    db.exec(uR"sql(DELETE FROM Tmp_Correction WHERE TmpId = :Id)sql"_s, {{u"Id"_s, TmpFzID}});
    db.exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, TmpFzID}});
    tx.commit();
    TmpFzID = 0;
}

// Decides whether the form may go. Yes to the question means save, and a save that is refused
// returns false and keeps the form open. No, an unchanged copy and the idle lock all lead to the
// removal of the copy.
bool TFEditFz::mayClose()
{
    // The idle lock closes without a question.
    if (!(FDM2 && FDM2->AutoLock) && BtnSave->isEnabled() &&
        AskMessage(u"اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟"_s,
                   MsgConfirmation, MbYesNo) == MrYes)
        return SaveEditedExpenseInvoice(false);
    // An unsaved copy is removed here: the start-up clean-up runs only while one workstation is connected.
    deleteTemporaryCopy();
    return true;
}

// Once a close has been agreed, m_closing stays true and later close events pass without asking or
// cleaning up again.
void TFEditFz::closeEvent(QCloseEvent* e)
{
    if (m_closing || mayClose()) {
        m_closing = true;
        e->accept();
        return;
    }
    e->ignore();
}

} // namespace documents
