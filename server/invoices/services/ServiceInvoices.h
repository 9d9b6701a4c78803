#pragma once

// Issued service invoices (H_FS, D_FS) and their correction copies (TmpH_FS, TmpD_FS): Create_View_FS,
// N_TmpBillS_Record, Correction_F_S and Del_F_S, and the voucher lines a service invoice posts.

#include "server/accounts/DocumentPosting.h"
#include "server/engine/Connection.h"

#include <optional>

namespace server::invoices
{

enum class ServiceKind { Purchase = 0, Sale = 1 };

// "0" or "1" (H_FS_Kind, FS_Kind); nullopt for anything else.
std::optional<ServiceKind> serviceKindOf(const QVariant& v);
QString serviceKindText(ServiceKind kind);
// "فاکتور فروش خدمات" / "فاکتور خرید خدمات": the activity rows' and the voucher lines' name.
QString serviceInvoiceName(ServiceKind kind);

enum ServiceCopyResult {
    ServiceCopyNoInvoice = -1,
    ServiceCopyNoLines = -2,
    ServiceCopyVoucherFixed = -3,
    ServiceCopyFailed = -5,
};

enum ServiceLineResult { ServiceLineAdded = 1, ServiceLineFailed = -1 };

// Correction_F_S answers the voucher's M_Num, or -1 for an invoice without a voucher (Nu_Sanad "-1"); its
// refusals are then the codes below, the missing invoice of such a call answering -10 so that -1 stays
// the success.
enum ServiceCorrectionResult {
    ServiceCorrectionNoInvoice = -1,
    ServiceCorrectionVoucherFixed = -2,
    ServiceCorrectionNoLines = -3,
    ServiceCorrectionAccountsMissing = -5,
    ServiceCorrectionBadLine = -6, // a line without quantity or price, a negative discount or tax, a line
                                   // discount above its gross, a total of 0 or less
    ServiceCorrectionHeldElsewhere = -52, // another live workstation holds the copy (Host, UserCode out)
    ServiceCorrectionDoneAlready = -70,   // the copy was saved already (a lost answer asked again): nothing
                                          // written; TmpServiceOutcome names what it became
    ServiceCorrectionFailed = -10, // a voucher, copy, party, centre or kind that does not fit; a closed year
};
inline constexpr int kServiceNoVoucher = -1;

enum ServiceVoidResult {
    ServiceVoided = 1,
    ServiceVoidNoInvoice = -1,
    ServiceVoidVoucherFixed = -2,
    ServiceVoidFailed = -5, // a closed year
};

// What a service invoice posts (ten-thousandths): gross, line discounts, invoice discount, tax and duty.
struct ServiceAmounts {
    qint64 gross = 0, lineDiscount = 0, invoiceDiscount = 0, tax = 0;
    qint64 payable() const { return gross - lineDiscount - invoiceDiscount + tax; }
};

// The voucher lines of a service invoice (the posting table of docs/design/accounts.md, "Document posting"): sale Dr party P, Dr
// Acc_Takh_FO_S the discounts, Cr Acc_FO_S_Kala G, Cr Acc_MaliatBarArzeshFO T; purchase Dr Acc_KH_S_Kala
// G, Dr Acc_MaliatBarArzeshKH T, Cr party P, Cr Acc_Takh_Kh_S the discounts. nullopt when a role the
// amounts need is unset or not postable.
std::optional<QVector<accounts::PostingLine>> servicePostingLines(engine::Connection& db, ServiceKind kind,
                                                                  const QString& party,
                                                                  const ServiceAmounts& a, qint64 number);

void registerServiceInvoices();

} // namespace server::invoices
