#pragma once

// The calling contract of the invoice payment step (TFGetVajh, src/payments): just before an invoice is
// issued the invoice form hands the step what it knows of the invoice and its remembered entries; the
// step collects the money lines in a temporary money voucher and answers how it ended and every value the
// invoice form takes back. The step issues nothing: the invoice form issues the invoice and then the
// voucher. Until the payments folder publishes the hook the issue runs without the step.

#include "FormRegistry.h"

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"

#include <QString>
#include <optional>

class QWidget;

// Direction of the money voucher; the order is the reverse of Type_ResidVajh.
enum class GetVajh_VajhKind : quint8 { VK_R_PV, VK_R_DV };
// The form that opens the step.
enum class GetVajh_CallFormKind : quint8 { CFK_Factor };

struct InvoicePaymentRequest {
    GetVajh_CallFormKind callForm = GetVajh_CallFormKind::CFK_Factor;
    Type_Factors invoiceKind = F_Fo;
    qint64 tmpVajhId = 0;   // TmpFactorVajhID remembered by the invoice form; 0 makes a new voucher
    qint64 tmpFactorId = 0; // the temporary invoice header
    qint64 factorNu = 0;
    qint64 regionId = 0;  // region of the invoice's party
    Currency sumPrice;    // Sum_Price of the temporary invoice
    Currency takhfifKala; // the lines' discounts
    Currency factorPrice; // Tot_Price of the temporary invoice
    QString partyAccount; // every money line is booked against it
    QString partyName;
    QString date;        // invoice date, Solar "yyyy/mm/dd"
    Currency balance;    // the party's balance before this invoice
    QString balanceSide; // "بد", "بس" or empty
    // Remembered from the previous attempt.
    QString noteVajh;
    double takhfifPercent = 0;
    Currency hazine;
    QString hazineAccCode;
    QString visitorCode;
    bool calcTaxEnable = false;
    // Several invoices at once: costs, discount, additions and the money part are frozen.
    bool multipleInvoices = false;
    QWidget* owner = nullptr;
};

enum class PaymentStepEnding { Confirmed, Back, DeleteAll };

struct InvoicePaymentAnswer {
    bool available = true;
    PaymentStepEnding ending = PaymentStepEnding::Back;
    bool confirmed() const { return available && ending == PaymentStepEnding::Confirmed; }

    // Written back on every ending (an unset optional keeps the invoice form's value).
    qint64 tmpFactorVajhId = 0;
    std::optional<QString> noteVajh;
    std::optional<double> takhfifPercent;
    std::optional<double> porsantPercent;
    std::optional<Currency> hazine;
    std::optional<QString> hazineAccCode;
    std::optional<bool> calcTaxEnable;

    // Read by the invoice form after a confirmation.
    Currency hazHamlValue;      // F_HazHaml_Value
    bool hazHamlByPrice = true; // F_HazHaml_Kind
    int invoiceKind = 2;        // F_InVoiceKind: 1 with buyer details, 2 without
    QString refNu, taxRef, refNote;
    QString refShDate, tasvieDate; // only valid dates, else empty
    QString visitorCode;
    qint64 agreeId = 0;
    QString calcType;
};

inline FormHook<void(const InvoicePaymentRequest&, InvoicePaymentAnswer&)> InvoicePaymentStepHook;

inline bool InvoicePaymentStepPublished()
{
    return InvoicePaymentStepHook.published();
}

inline InvoicePaymentAnswer RunInvoicePaymentStep(const InvoicePaymentRequest& request)
{
    InvoicePaymentAnswer answer;
    answer.tmpFactorVajhId = request.tmpVajhId;
    bool ok = false;
    InvoicePaymentStepHook.call(ok, request, answer);
    answer.available = ok;
    return answer;
}
