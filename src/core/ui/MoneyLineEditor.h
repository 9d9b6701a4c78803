#pragma once

// The calling contract of the money-voucher line editor "اصلاح وجه" (TFEditVajh, src/invoices): the money
// voucher forms hand it one cash or cheque line of their temporary voucher and, when the user confirms,
// write the answered values back to that line (identified by V_SysNo) themselves. The editor validates,
// builds the default descriptions and refuses a deposit-slip number already in use; it writes nothing.
// The direction (receipt or payment) is read from the data module's field of the kind: Selected_ResidVajh_
// Kind, Selected_Edit_ResidVajh or Selected_BYearCheqe. Until the invoices folder publishes the hook the
// user is told that the function is not available yet and nothing changes.

#include "FormRegistry.h"

#include "base/Currency.h"

#include <QString>

class QWidget;

// The voucher the line belongs to: one being entered, an issued one under correction, the opening cheques.
enum class EditVajh : quint8 { EV_Resid, EV_Eslah, EV_BYCheqe };

inline const QString kEdNaghdi = QStringLiteral("Ed_Naghdi"); // a cash line
inline const QString kEdModati = QStringLiteral("Ed_Modati"); // a cheque line

// A line's values, as the editor is filled with them and answers them.
struct MoneyLineValues {
    QString date;        // V_Date as Solar text (the cheque's due date for a cheque line)
    QString number;      // V_No: the deposit slip or the cheque number
    QString description; // V_Desc
    Currency price;      // V_Price
    Currency bankCost;   // Bank_Cost (cash lines, when the fee row is shown)
    QString sayad;       // Ch_Sayad
    QString userCode;    // Ch_UserCode
    QString jary;        // Ch_Jary (received cheques)
    QString bankName;    // Ch_Place (received cheques)
    QString bankAccount; // Ch_P_AccBank (paid cheques)
};

struct MoneyLineEditRequest {
    EditVajh editVajhKind = EditVajh::EV_Resid;
    QString edType;                      // kEdNaghdi or kEdModati
    double selectedEditRecordNumber = 0; // V_SysNo of the line in TmpDVajh
    QString accNameTaraf;                // the voucher's counter-party name (may be empty)
    QString accNameHesab;                // the line's cash box or bank
    QString nuVajh;                      // the issued voucher under correction; empty for none
    bool showBankCost = false;           // the bank-fee row
    MoneyLineValues line;
    QWidget* owner = nullptr;
};

struct MoneyLineEditAnswer {
    bool confirmed = false; // modal result 1: write `line` back; otherwise change nothing
    MoneyLineValues line;
};

inline FormHook<MoneyLineEditAnswer(const MoneyLineEditRequest&)> MoneyLineEditorHook;

// The edited line; "not confirmed" when no editor is published (told).
inline MoneyLineEditAnswer EditMoneyLine(const MoneyLineEditRequest& request)
{
    bool ok = true;
    const MoneyLineEditAnswer answer = MoneyLineEditorHook.call(ok, request);
    return ok ? answer : MoneyLineEditAnswer{};
}
