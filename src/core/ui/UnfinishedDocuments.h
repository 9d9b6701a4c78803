#pragma once

// The calling contract of the unfinished-documents dialog (TFNCAction, src/invoices): the invoice form
// takes up a temporary invoice, the receipt and payment forms a temporary money voucher of one party and
// type. On a chosen answer the caller reopens the document by its id. Until the invoices folder publishes
// the hook the user is told that the function is not available yet.

#include "FormRegistry.h"

#include <QString>

class QWidget;

enum class UnfinishedKind { NCA_Factor, NCA_Resid };

struct UnfinishedRequest {
    UnfinishedKind kind = UnfinishedKind::NCA_Factor; // TypeNCA
    QString tarafAccCode;                             // Taraf_AccCode: the party's account, for vouchers
    int tVajh = 0;                                    // TVajh: 0 received, 1 paid
    QWidget* owner = nullptr;
};

struct UnfinishedAnswer {
    bool available = true;
    bool chosen = false; // OK
    qint64 actionId = 0; // Action_Id: the header's Id (invoices) or Id_Vajh (vouchers)
};

inline FormHook<void(const UnfinishedRequest&, UnfinishedAnswer&)> UnfinishedDocumentsHook;

inline UnfinishedAnswer PickUnfinishedDocument(const UnfinishedRequest& request)
{
    UnfinishedAnswer answer;
    bool ok = false;
    UnfinishedDocumentsHook.call(ok, request, answer);
    answer.available = ok;
    return answer;
}
