#pragma once

// The calling contract of the invoice-source picker (TFCDF, src/invoices): the invoice entry form chooses
// the warehouse note, temporary or cancelled invoice, proforma or sales order from which a new invoice is
// filled. It names the source, the kind of temporary invoice or proforma, and the party already on the
// invoice; a chosen answer holds the chosen document's fields the caller reads and whether the source is
// to be deleted after the invoice is issued. Until the invoices folder publishes the hook the user is told
// that the function is not available yet.

#include "FormRegistry.h"

#include <QString>
#include <QVariantMap>

class QWidget;

// Ordinals as stored and compared by the callers.
enum class TCDF : quint8 {
    CDF_Havaleh,    // issue notes
    CDF_Resid,      // receipt notes
    CDF_Draft,      // temporary invoices
    CDF_PishFactor, // proformas
    CDF_Sefaresh,   // sales orders
    CDF_Deleted,    // cancelled invoices
    CDF_TmpPOst,    // no caller requests these three
    CDF_Outlet,
    CDF_OzApproveChPrice,
};
enum class TPF : quint8 { TPF_Kharid, TPF_Forosh };
enum class TPM : quint8 { TPM_Kharid, TPM_Forosh, TPM_BKH, TPM_BFO };

struct InvoiceSourceRequest {
    TCDF source = TCDF::CDF_Havaleh; // TypeCDF
    TPM movaghat = TPM::TPM_Forosh;  // TypeMovaghat: temporary and cancelled invoices
    TPF pish = TPF::TPF_Forosh;      // TypePish: proformas
    QString partyAccount;            // Taraf_AccCode: notes, proformas, orders; empty = every party
    QWidget* owner = nullptr;
};

struct InvoiceSourceAnswer {
    bool available = true;
    bool chosen = false; // modal result 1
    // The chosen document's row: notes NuGhabz, Sh_Date, SenderName, ReceiverName, Note, Taraf_AccCode,
    // Acc_Name; drafts NuDraft, Taraf_AccCode and Taraf_Name (temporary and cancelled invoices) or Taraf
    // (proformas and orders), with their other listed columns.
    QVariantMap row;
    bool deleteSource = false; // Chk_DelResource
};

inline FormHook<void(const InvoiceSourceRequest&, InvoiceSourceAnswer&)> InvoiceSourcePickerHook;

inline InvoiceSourceAnswer PickInvoiceSource(const InvoiceSourceRequest& request)
{
    InvoiceSourceAnswer answer;
    bool ok = false;
    InvoiceSourcePickerHook.call(ok, request, answer);
    answer.available = ok;
    if (!ok)
        answer.chosen = false;
    return answer;
}
