// The invoice editor's cancellation: the Del button voids the shown invoice through Del_F_<kind> (which keeps
// it as a cancelled-invoice draft and records the cancellation for the user), then offers to delete the
// money receipt issued with it, and closes.
#include "UEditBill.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ShortageList.h"
#include "server/documents/CancelProcedures.h"
#include "server/engine/Connection.h"
#include "server/payments/IssuedMoneyVoucherEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

namespace docs = server::documents;
namespace sp = server::payments;

// Where the keyboard focus goes after a refused cancellation: Number puts it in Edit1, Lines puts
// it in GvKala, and None leaves it where it was.
enum class CancelFocus { None, Number, Lines };

// One sentence serves all the shortage refusals; %1 takes the plural of what ran short, such as
// goods, models, colors, expiry dates or serials.
QString cancelShortageText(const QString& what)
{
    return u"با حذف اين فاکتور موجودي بعضي از %1 منفي ميگردد. شما قادر به حذف فاکتور نيستيد"_s.arg(what);
}

const Refusals<CancelFocus>& cancelRefusals()
{
    // Built on the first call and shared afterwards, so the texts inside are fixed from then on.
    // The server's return code selects the row, and the lambda names the one code that counts as
    // success.
    static const Refusals<CancelFocus> refusals{
        {{docs::CancelNoInvoice, u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s,
          CancelFocus::Number},
         {docs::CancelVoucherFinal, u"سند حاوي فاکتور صادر شده است. شما قادر به حذف فاکتور نيستيد"_s,
          CancelFocus::Number},
         {docs::CancelGoodsShort, cancelShortageText(u"کالاها"_s), CancelFocus::Lines},
         {docs::CancelFailed, u"بروز خطا در هنگام حذف فاکتور"_s, CancelFocus::None},
         {docs::CancelModelShort, cancelShortageText(u"طرح ها"_s), CancelFocus::Lines},
         {docs::CancelColorShort, cancelShortageText(u"رنگها"_s), CancelFocus::Lines},
         {docs::CancelExpiryShort, cancelShortageText(u"تاريخ انقضا ها"_s), CancelFocus::Lines},
         {docs::CancelSerialShort, cancelShortageText(u"سريالها"_s), CancelFocus::Lines},
         {docs::CancelCounterSale,
          u"فاکتوري را که شما خواهان حذف آن هستيد به صورت خرده فروش صادر شده است\r\nبراي حذف فاکتور خرده "
          u"فروشي از "
          u"قسمت مشاهده وحدف فاکتور خرده فروشي استفاده نماييد."_s,
          CancelFocus::Lines},
         {docs::CancelSettledCashDesk,
          u"فاکتوري که شما خواهان حذف آن هستيد مربوط به صندوق فروشي است که وجه آن تسويه شده است\r\nامکان حذف "
          u"وجود "
          u"ندارد"_s,
          CancelFocus::Lines},
         {docs::CancelYearClosed, TFEditBill::ClosedYearText(), CancelFocus::Number}},
        QString(), // any other code shows nothing and the form stays
        [](int code) { return code == docs::CancelDone; },
    };
    return refusals;
}

// The same kind of table for the receipt's deletion, without a focus column because the receipt
// has no field on this form. An unlisted code leaves the text empty, so OfferReceiptDeletion tests
// the text before showing it.
const Refusals<>& receiptRefusals()
{
    static const Refusals<> refusals{
        {{sp::DeleteNoVoucher, u"شماره رسيد وجه اشتباه است و رسيد وجهي با اين شماره وجود ندارد"_s},
         {sp::DeleteVoucherFinal, u"سند حاوي رسيد وجه صادر شده است. شما قادر به حذف رسيد وجه نيستيد"_s},
         {sp::DeleteUsed, u"اقلام موجود در رسيد وجه داراي کارکرد است و شما نمي توانيد آن را حذف نماييد"_s},
         {sp::DeleteCopyHeld,
          u"کاربري در حال انجام تغييرات جديد بر روي اقلام رسيد وجه است\rشما نمي توانيد رسيد وجه را حذف نماييد"_s},
         {sp::DeleteYearClosed, TFEditBill::ClosedYearText()}},
        QString(),
        [](int code) { return code == sp::VajhDeleted; },
    };
    return refusals;
}

// The shortage list of a refusal: its mode and the level of its family.
std::optional<LessType> cancelShortageOf(int code)
{
    switch (code) {
    case docs::CancelGoodsShort:
        return LessType::LK_OnDel;
    case docs::CancelModelShort:
        return LessType::LM_OnDel;
    case docs::CancelColorShort:
        return LessType::LC_OnDel;
    case docs::CancelExpiryShort:
        return LessType::LE_OnDel;
    case docs::CancelSerialShort:
        return LessType::LS_OnDel;
    // Refusals that are not about stock have no list to show; the empty result makes
    // dxButton2Click skip its offer.
    default:
        return std::nullopt;
    }
}

} // namespace

QString TFEditBill::CancelQuestion()
{
    return u"آيا مطمئن به ابطال فاکتور هستيد ؟"_s;
}

QString TFEditBill::CancelledText()
{
    return u"فاکتور مورد نظر به درستي حذف شد"_s;
}

// For a purchase or a sales return the money goes out, so the linked receipt is a payment. The
// answer selects the access right, the delete procedure and the activity text together in
// OfferReceiptDeletion.
bool TFEditBill::ReceiptIsPayment() const
{
    return Ed_Bill_Kind == TEB_KH || Ed_Bill_Kind == TEB_BFO;
}

// Returns true once the server has cancelled the invoice, even if the form then stays open over
// its receipt, and false for every stop before that. Local checks come first, then the question,
// then CanEditBill and the server call.
bool TFEditBill::dxButton2Click()
{
    if (PageTabs->currentWidget() == Tb_Detail && !dxButton3->isEnabled())
        return false;
    // Without FDM0 this check is passed over; a closed year can then still come back from the
    // server as CancelYearClosed.
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return false;
    }
    // viewRight is a pointer to member, so each invoice kind is tested against its own set of
    // rights by the same line.
    if (!(CurrentAccess.*(kind().viewRight)).contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    if (AskMessage(CancelQuestion(), MsgWarning, MbYesNo) != MrYes)
        return false;
    // Comes after the confirmation, so the time the question stays open lies before this check and
    // not between it and the call.
    if (!CanEditBill())
        return false;
    const documents::EditBillKind& k = kind();
    const qint64 number = Edit1->text().trimmed().toLongLong();
    // The procedure name is derived from the number column by dropping its first two characters:
    // NuFO gives Del_F_FO;1. The same column name labels the number parameter, so both must follow
    // this pattern. DraftID_DeletedFactor goes in empty and is read back as an output after
    // success.
    const auto outcome = CallServer({QLatin1String(kFormName),
                                     u"Del_F_%1;1"_s.arg(QLatin1String(k.numberColumn).mid(2)),
                                     {{QLatin1String(k.numberColumn), number},
                                      {u"SaveDelFactor"_s, true},
                                      {u"CHK_Ctrl"_s, Ed_Bill_Kind == TEB_KH || Ed_Bill_Kind == TEB_BFO},
                                      {u"DraftID_DeletedFactor"_s, QVariant()}}},
                                    cancelRefusals());
    if (outcome.abandoned)
        return false;
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        if (outcome.focus == CancelFocus::Number)
            Edit1->setFocus();
        else if (outcome.focus == CancelFocus::Lines)
            GvKala->setFocus();
        // Only a refusal carries a return code worth reading; any other failure ends here, before
        // the code is used below.
        if (!outcome.refused)
            return false;
        // Unlike the other listed refusals, this one closes the editor after its message.
        if (outcome.returnValue() == docs::CancelFailed) {
            close();
            return false;
        }
        // Only a receipt taken back leaves stock short: a purchase's or a sales return's.
        if (const auto mode = cancelShortageOf(outcome.returnValue());
            mode && (Ed_Bill_Kind == TEB_KH || Ed_Bill_Kind == TEB_BFO) &&
            AskMessage(u"آيا مايل به مشاهده کسري موجودي بعد از حذف فاکتور هستيد؟"_s, MsgConfirmation,
                       MbYesNo) == MrYes) {
            // The mode gives the level and the statement gives the document: CancelModelShort on
            // purchase 120 asks for LM_OnDel with OD_KH and number 120.
            ShortageListRequest r;
            r.Less_Type = *mode;
            r.MsLessOnDel = ShortageStatement{
                Ed_Bill_Kind == TEB_KH ? ShortageFamily::OD_KH : ShortageFamily::OD_BFO, 0, number};
            r.owner = this;
            ShowShortageList(r);
            GvKala->setFocus();
        }
        // The invoice still stands after a refusal, whether or not the list was viewed.
        return false;
    }
    // The server recorded the cancellation for the user; the tax service hears of it before the receipt.
    if (Ed_Bill_Kind == TEB_FO)
        ReportCancelledSale(number, outcome.output(u"DraftID_DeletedFactor"_s).toLongLong());
    // A false answer keeps the editor open, but the invoice is already cancelled, so the method
    // returns true either way.
    if (OfferReceiptDeletion())
        close();
    return true;
}

void TFEditBill::ReportCancelledSale(qint64 number, qint64 draftId)
{
    // A missing draft id reads as 0 and stops here, as do inactive reporting, a blank member id
    // and automatic sending being off. None of these shows a message.
    if (!TaxReportingActive || draftId <= 0 || CoOptions.TaxSys_ActiveMemID.trimmed().isEmpty() ||
        !CoOptions.TaxSys_AutoSendAfterInvoice)
        return;
    // The user is asked only when the alarm option is on; otherwise the report goes out without a
    // question.
    if (CoOptions.TaxSys_AutoSendWithAlarm &&
        AskMessage(u"آیا مایل به ارسال صورت حساب به سامانه مودیان هستید ؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    // The client finds the sale's tax id under the draft's link and sends nothing without one.
    CallFormOperation(u"SendDeletedFoToTaxService"_s, {number, draftId});
}

// The result tells the caller whether to close the form, not whether the receipt was deleted. It
// is true with no receipt, a declined offer, a receipt that may not be deleted or a server
// refusal, and false for a missing right or a failed call.
bool TFEditBill::OfferReceiptDeletion()
{
    if (NuVajhFactoe <= 0) {
        ShowInfoMessage(CancelledText());
        return true;
    }
    // The success message is joined to the question, so the user learns of the cancellation even
    // when declining.
    if (AskMessage(CancelledText() + u" \r\nآيا مايل هستيد رسيد وجه مرتبط با فاکتور نيز حذف گردد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return true;
    const bool payment = ReceiptIsPayment();
    if (!(payment ? CurrentAccess.F_ResidVajh_P : CurrentAccess.F_ResidVajh_D)
             .contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    // CanDeleteVajh: the receipt's voucher open, and nothing of it used since.
    engine::Connection& db = year();
    // The aggregate yields a row even when the join finds no voucher; COALESCE then turns NULL
    // into 0, which counts as not final. Only a stored 1 blocks the deletion.
    const bool final = db.scalar(uR"sql(
        SELECT COALESCE(MAX(S.Fiexd), 0) FROM H_Vajh H JOIN HeadS S ON S.A_Num = H.S_A_Num WHERE H.Nu_Vajh = :Nu)sql"_s,
                                 {{u"Nu"_s, NuVajhFactoe}})
                           .toInt() == 1;
    if (final) {
        ShowInfoMessage(
            u"سند حاوي اين رسيد وجه ثبت شده است\r\nشما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد"_s);
        return true;
    }
    // The delete procedure can still refuse for the same reasons; those answers come through
    // receiptRefusals.
    if (sp::canEditIssuedVajh(db, NuVajhFactoe) != sp::VajhEditable) {
        ShowInfoMessage(
            u"مقادير موجود در اين رسيد وجه داراي کارکرد هستند. \r\nو يا ممکن است مقادير موجود در اين رسيد "
            u"وجه ، مغايرت گيري شده باشند\r\nبنابراين ، شما نميتوانيد اين رسيد وجه را ابطال يا اصلاح "
            u"نماييد"_s);
        return true;
    }
    const auto outcome = CallServer({QLatin1String(kFormName),
                                     payment ? u"Del_P_Vajh;1"_s : u"Del_D_Vajh;1"_s,
                                     {{u"Nu_Vajh"_s, NuVajhFactoe}}},
                                    receiptRefusals());
    if (outcome.abandoned)
        return true;
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    // A refusal shows its text here and falls through to true, so the editor closes with the
    // receipt kept.
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    if (outcome.succeeded()) {
        ShowInfoMessage(u"رسيد وجه مورد نظر به درستي حذف شد"_s);
        // Logged only after a successful deletion, and skipped without FDM1; the deletion does not
        // depend on the log.
        if (FDM1)
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), docs::kCancelActivityKind,
                                    payment ? u"پرداخت وجه"_s : u"دريافت وجه"_s,
                                    QString::number(NuVajhFactoe));
    }
    return true;
}
