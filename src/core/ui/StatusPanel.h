#pragma once

// The status panel's calling contract (TFAlert, published by the treasury folder). The invoice, proforma,
// money-voucher and phone-book forms open it on one page: a party's summary (its code, name, account code,
// credit and address as the caller shows them), one received or issued cheque's state and history (the
// Cheqe row and the year connection it belongs to: another year's connection disables the links), a bank's
// projected balance at a date, or the phone book's search criteria. The panel is modal and writes nothing;
// the answer carries its modal result and, for the search page, the phone book's filter. Until the
// treasury folder publishes it the call says the function is not available yet.
//
// The status-change document browser (TFViewCheqe) is opened on one document by the operation
// "OpenChequeChangeDocument" (number text, side "D" received or "P" issued, the type list item 0..4 of a
// received kind: kinds 1..4 are items 0..3 and kind 6 is item 4; ignored for "P"): an open browser is
// closed, a new one placed as an MDI child, given the document and shown. The voucher editor, the panel
// and the party statement call it.

#include "FormRegistry.h"

#include <QString>
#include <QVariantMap>

class QWidget;
class TMSConnection;

enum class StatusPanelPage { Party, ReceivedCheque, IssuedCheque, Bank, PhoneBook };

struct StatusPanelParty {
    QString code;        // L_SH_CODE: the party's code, read by usp_Guy_ReView
    QString name;        // L_SH_NAME
    QString accountCode; // L_SH_CODE_HES
    QString credit;      // L_SH_ATEBAR, as the caller shows it
    QString address;     // L_SH_ADRESS, where the caller has it
};

struct StatusPanelRequest {
    StatusPanelPage page = StatusPanelPage::Party;
    StatusPanelParty party;
    qint64 cheque = 0;                       // the Cheqe row of the cheque pages
    TMSConnection* yearConnection = nullptr; // the cheque's year; null: the active year
    QWidget* owner = nullptr;
};

struct StatusPanelAnswer {
    bool available = false; // false when no panel is published (the user has been told)
    int modalResult = 0;
    // The search page: a condition over TelePhone's columns starting " AND " (empty: no filter) and the
    // values it binds.
    QString phoneCondition;
    QVariantMap phoneParams;
};

inline FormHook<StatusPanelAnswer(const StatusPanelRequest&)> StatusPanelHook;

inline StatusPanelAnswer ShowStatusPanel(const StatusPanelRequest& request)
{
    bool ok = false;
    StatusPanelAnswer answer = StatusPanelHook.call(ok, request);
    answer.available = ok;
    return answer;
}

inline const QString kOpenChequeChangeOperation = QStringLiteral("OpenChequeChangeDocument");
