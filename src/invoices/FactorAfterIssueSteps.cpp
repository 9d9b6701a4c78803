// TFFactor's after-issue steps: the money voucher's report, the tax submission, the SMS, the payment link,
// printing, the barcode labels and the order the invoice answers.

#include "FactorAfterIssue.h"
#include "PaymentLink.h"
#include "UFactor.h"

#include "base/ErrorLog.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/report/InvoicePrints.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/SmsServices.h"
#include "core/ui/UShareFormPrint.h"
#include "server/engine/EngineError.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& afterIssueYear()
{
    return ActiveYearConnection().engineConnection();
}

// A plain cast, so both enums must keep the same numeric order; a kind inserted into one alone
// would print with another kind's report.
report::InvoicePrintKind printKindOf(Type_Factors kind)
{
    return static_cast<report::InvoicePrintKind>(int(kind));
}

// The reverse of invoices::PrintDocumentType. Any number other than 0, 1 or 2 is taken as a sales
// return.
Type_Factors kindOfDocumentType(int documentType)
{
    switch (documentType) {
    case 0:
        return F_KH;
    case 1:
        return F_Fo;
    case 2:
        return F_BKH;
    default:
        return F_BFO;
    }
}

} // namespace

// The party's name shown on the form wins, and NameTarafHesab stands in when that label is blank.
// A false answer means the temporary voucher's row no longer exists.
bool TFFactor::prepareIssueMoneyVoucher()
{
    const QString party = Label12->text().trimmed().isEmpty() ? NameTarafHesab : Label12->text().trimmed();
    return invoices::PrepareInvoiceMoneyVoucher(afterIssueYear(), TmpFactorVajhID, kind(), Edit1->text(),
                                                EdTarikh->text(), NoteVajh, party, payableTotal());
}

void TFFactor::IssueFactorVajh(qint64 moneyNumber, qint64 voucherNumber)
{
    // The voucher was issued and linked by the issuing procedure; the temporary one is gone with it.
    TmpFactorVajhID = 0;
    // The temporary id is already cleared at this point, so an issue without a money voucher also
    // leaves none behind; it just tells and records nothing.
    if (moneyNumber <= 0)
        return;
    ShowInfoMessage(invoices::MoneyVoucherIssuedText(moneyNumber, voucherNumber));
    // The activity row needs both a current user and the data module; without either the voucher
    // is still reported to the user.
    if (!CurrentUserCode.isEmpty() && FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, invoices::MoneyVoucherActivityText(kind()),
                                QString::number(moneyNumber));
}

// Works through its conditions from cheap to costly: kind, options, the user's consent, the check
// of the invoice, and for a return the tax id of its sale. The first that fails ends the sending,
// while the issued invoice itself is not touched.
void TFFactor::sendToTaxServiceAfterIssue()
{
    if (kind() != F_Fo && kind() != F_BFO)
        return;
    if (CoOptions.TaxSys_ActiveMemID.trimmed().isEmpty() || !CoOptions.TaxSys_AutoSendAfterInvoice)
        return;
    // The question is asked only when the alarm option is on; otherwise the sending goes ahead
    // without one.
    if (CoOptions.TaxSys_AutoSendWithAlarm &&
        AskMessage(u"آیا مایل به ارسال صورت حساب به سامانه مودیان هستید ؟"_s, MsgConfirmation, MbYesNo) !=
            MrYes)
        return;
    // A sales return names the sale it returns: its tax reference, else its reference number.
    QString reference = kind() == F_BFO ? (F_TaxRef.trimmed().isEmpty() ? F_RefNu : F_TaxRef) : QString();
    TaxSendCheck check;
    // Only the answer 1 lets the sending go on; otherwise the filled check supplies the text of
    // the refusal.
    if (CheckFactorForTaxSend(IssuedNumbers, kind() == F_Fo ? u"FO"_s : u"BFO"_s, F_InVoiceKind, reference,
                              check) != 1) {
        ShowInfoMessage(TaxSendRefusalText(check));
        return;
    }
    QString saleUid;
    if (kind() == F_BFO) {
        // A reference that isn't a plain number converts to 0, for which ReturnedSaleTaxUid
        // answers empty, so such a return ends in the "not sent" message too. For a sale the id
        // stays empty and is passed on that way.
        saleUid = invoices::ReturnedSaleTaxUid(afterIssueYear(), reference.toLongLong());
        if (saleUid.isEmpty()) {
            // Not sent: the user knows, and the tax status inquiry sends it later.
            ShowInfoMessage(TaxNotSentText());
            return;
        }
    }
    // Each number of the issue once: the client's ledger refuses what was already accepted and tells the
    // user every outcome.
    CallFormOperation(u"SendInvoiceToTaxService"_s,
                      {kind() == F_Fo ? u"FO"_s : u"BFO"_s, IssuedNumbers, F_InVoiceKind, saleUid});
}

QString TFFactor::TaxNotSentText()
{
    return u"صورتحساب به سامانه مودیان ارسال نشد؛ از استعلام وضعیت سامانه ارسال کنید ."_s;
}

void TFFactor::sendSmsAfterIssue(bool fromNote)
{
    const bool sale = kind() == F_Fo;
    // Each kind has its own option: F_Fo_AutoSend for a sale, F_Bkh_AutoSend for a purchase
    // return. Purchases and sales returns send no SMS here.
    if (!(sale && CoOptions.F_Fo_AutoSend) && !(kind() == F_BKH && CoOptions.F_Bkh_AutoSend))
        return;
    // The party type is tested first, so the user isn't asked about a party that can't be sent to
    // from here.
    if (CodeTarafHesabType != Ct_GuyCode ||
        AskMessage(u"آيا مايل به ارسال پيامک مي باشيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The walk-in code is shared by many buyers, so for it the texts typed on the form go along
    // with the code. For other parties, and for an issue from a note, both texts are empty.
    const bool walkIn = sale && !fromNote && !walkInCode().isEmpty() && GuyCodeTarafHesab == walkInCode();
    bool ok = false;
    CallFormOperation(kSendDocumentSmsOperation,
                      {sale ? 1 : 2, GuyCodeTarafHesab, IssuedNumbers,
                       walkIn ? Label19->text().trimmed() : QString(),
                       walkIn ? Label12->text().trimmed() : QString()},
                      &ok);
}

void TFFactor::sendPaymentLinkAfterIssue()
{
    // Needs a sale, the link option switched on and an active gateway id above 0.
    if (kind() != F_Fo || !FDM2 || !FDM2->Send_PGatewayLink || FDM2->PGetWayActiveID <= 0)
        return;
    bool withBalance = false;
    if (!InputCheckBox(font(), u"ارسال لینک پرداخت"_s, u"آیا مایل به ارسال پیامک لینک پرداخت هستید ؟"_s,
                       u"ارسال لینک با احتساب مانده حساب"_s, withBalance))
        return;
    if (GuyMobile.trimmed().isEmpty()) {
        ShowInfoMessage(u"شماره موبایل صحیح نمی باشد ."_s);
        return;
    }
    invoices::PaymentLinkRequest r;
    r.linkName = FDM2->PayLinkName;
    r.userName = FDM2->UserName;
    r.password = FDM2->Pass;
    r.total = payableTotal();
    r.withItems = FDM2->PGetWayWithKala;
    // Item details and the three header amounts go along only under this option. With several
    // invoices issued at once ("12,13") the lines are those of the first, 12, while the total set
    // above is payableTotal().
    if (r.withItems) {
        const invoices::FactorItems items =
            invoices::FillArrayKala(afterIssueYear(), IssuedNumbers.section(u',', 0, 0).toLongLong());
        r.items = items.items;
        if (items.found) {
            r.cost = items.additions;
            r.tax = items.tax;
            r.discount = items.deductions;
        }
    }
    // May change the request according to the balance choice, so it has to come after the total is
    // set and before sending. A refusal is told as the party being in credit, and no link is sent.
    if (!invoices::SetPaymentLinkBalance(r, withBalance, Tashkhis->text(), balanceAmount())) {
        ShowInfoMessage(u"شخص مورد نظر ، بستانکار می باشد . "_s);
        return;
    }
    r.mobile = GuyMobile.trimmed();
    r.customerName = GuyPrintTitle;
    r.invoiceNumber = IssuedNumbers.section(u',', 0, 0);
    QString code, message;
    // On failure a code other than "0" is shown as it came; an empty or "0" code gives the general
    // error text.
    if (invoices::SendPaymentLink(r, code, message))
        ShowInfoMessage(u"لینک پرداخت مستقیم ارسال شد . "_s);
    else if (!code.isEmpty() && code != u"0"_s)
        ShowInfoMessage(code);
    else
        ShowInfoMessage(u"ارسال پیامک لینک پرداخت با خطا مواجه شد "_s);
}

// The print counter rises only after PrintIssuedInvoice succeeds, so a failed print is not
// counted. Each copy is a call of its own, so three copies add three.
bool TFFactor::PrintFactorReport(int documentType, const QString& number)
{
    const Type_Factors k = kindOfDocumentType(documentType);
    const qint64 n = number.trimmed().toLongLong();
    // The special print settings choose the letterhead; otherwise the company's setting does.
    const std::optional<bool> letterhead =
        PrintOption.specialSettings ? std::optional<bool>(PrintOption.letterhead) : std::nullopt;
    if (!report::PrintIssuedInvoice(afterIssueYear(), printKindOf(k), n, SendFax, PrintOption.printBalance,
                                    letterhead))
        return false;
    invoices::IncFactorPrintCount(afterIssueYear(), k, n);
    return true;
}

bool TFFactor::PrintWarehouseNoteReport(int noteType, const QString& number)
{
    // The note's template by its direction; a note print counts nothing.
    const report::InvoicePrintKind k =
        noteType == 0 ? report::InvoicePrintKind::Purchase : report::InvoicePrintKind::Sale;
    return report::PrintInvoiceNote(afterIssueYear(), k, number.trimmed().toLongLong());
}

void TFFactor::printAfterIssue(bool fromNote)
{
    const int type = invoices::PrintDocumentType(kind());
    const QStringList numbers = invoices::InvoiceNumbersToPrint(IssuedNumbers);
    const int copies = qMax(1, PrintOption.copies);
    // Copies are printed as whole sets: "12,13" with two copies gives 12, 13, 12, 13. The first
    // failure ends the remaining invoices and copies, but the return leaves just this lambda, so a
    // warehouse note chosen below is still tried.
    const auto printInvoices = [&] {
        for (int copy = 0; copy < copies; ++copy)
            for (const QString& n : numbers)
                if (!PrintFactorReport(type, n))
                    return;
    };
    // The choice between invoice and note applies to a single invoice issued with special
    // settings. In the other cases the invoices are printed and no note is.
    if (fromNote || !PrintOption.specialSettings || numbers.size() > 1) {
        printInvoices();
        return;
    }
    // The two tests are independent: PrintNote skips the invoice, PrintInvoice skips the note, and
    // any other kind prints both. The note also needs an issued note number.
    if (PrintOption.kind != Tb_FactorPrintOption::PrintNote)
        printInvoices();
    if (PrintOption.kind != Tb_FactorPrintOption::PrintInvoice && !IssuedNote.isEmpty())
        PrintWarehouseNoteReport(invoices::PrintNoteType(kind()), IssuedNote);
}

// Shows the print settings, then issues with them through Sodor_ChapExecute, whose answer is
// returned. Cancelling stores no user defaults and leaves PrintOption as it was.
bool TFFactor::N5Click()
{
    TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
    form.setWindowTitle(u"تنظيمات چاپ فاکتور"_s);
    auto& page = form.selectPage<Tb_FactorPrintOption>();
    page.CHK_PrintHeader->setChecked(CoOptions.Co_HeaderV);
    page.CHK_BarcodePrint->setVisible(kind() == F_KH);
    page.loadUserDefaults();
    if (form.showModal() != MrShareAccept)
        return false;
    page.storeUserDefaults();
    PrintOption.specialSettings = true;
    PrintOption.letterhead = page.CHK_PrintHeader->isChecked();
    PrintOption.printBalance = page.CHK_Print_Summery->isChecked();
    // The kind is tested again because hiding the check box doesn't clear it: one ticked by the
    // loaded defaults would otherwise count on a sale.
    PrintOption.barcodePrint = kind() == F_KH && page.CHK_BarcodePrint->isChecked();
    PrintOption.copies = qMax(1, page.Ed_PrintNu->value());
    PrintOption.kind = int(page.printKind());
    return Sodor_ChapExecute();
}

// Fills the request from the call that opened the form; UpdateAnsweredOrder decides by the call
// kind whether there is anything to mark. When several invoices were issued the order is linked to
// the first number.
void TFFactor::updateCallingOrder()
{
    invoices::AnsweredOrder order;
    order.callKind = FactorCall.Factor_CFK;
    order.orderNumber = qint64(FactorCall.VO_TmpSerry);
    order.visitorCode = FactorCall.VO_VisitorCode;
    order.partyCode = FactorCall.G_Code;
    order.invoiceNumber = IssuedNumbers.section(u',', 0, 0).toLongLong();
    order.userId = CurrentUserCode;
    order.today = QDate::currentDate();
    // The table is looked up in the active year's database, without regard to case, since not
    // every year has the visit orders' tables.
    order.visitOrdersExist = ActiveYearConnection()
                                 .engine()
                                 ->tableNames(ActiveYearConnection().database())
                                 .contains(u"VisitorOrder_D"_s, Qt::CaseInsensitive);
    // The invoice stands whatever happens here; a failed update is logged and shown.
    try {
        invoices::UpdateAnsweredOrder(afterIssueYear(), order);
    } catch (const engine::EngineError& e) {
        LogError(QString::fromLatin1(kFormName), e.serverMessage());
        ShowInfoMessage(e.serverMessage());
    }
}
