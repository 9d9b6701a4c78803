/*
 * Edits one line of a temporary money voucher: reads it with its header and account, fills a
 * request, runs the line editor and writes the confirmed values back. The direction reaches the
 * editor through shared fields of FDM1, which are set just before the call and put back right
 * after it. The result is false when the line is not found, is of another kind or the editor is
 * not confirmed; otherwise it is the answer of EditTmpVajhLine.
 */
#include "MoneyLineEditing.h"

#include "MoneyLineLookups.h"
#include "TmpMoneyVoucherStore.h"

#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/ui/ListRows.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

bool EditTmpMoneyLine(QWidget* owner, EditVajh kind, qint64 sysNo, const QString& partyName,
                      const QString& nuVajh, const QString& formName)
{
    engine::Connection& db = ActiveYearConnection().engineConnection();
    // The line's own account: the cash box or bank money goes into (receipt) or out of (payment).
    const engine::ResultSet line = db.query(uR"sql(
        SELECT L.V_kind, L.V_Price, L.V_Date, L.V_Desc, L.V_No, L.Ch_Jary, L.Ch_Place, L.Ch_UserCode,
               L.Ch_P_AccBank, L.Ch_Sayad, L.Bank_Cost, H.Type_Vajh,
               CASE WHEN H.Type_Vajh = 0 THEN L.Dt_Acc ELSE L.Se_Acc END AS Own_Acc, TRIM(A.Acc_Name) AS AccName
        FROM TmpDVajh L
        JOIN TmpHVajh H ON H.Id_Vajh = L.V_Id
        LEFT JOIN Accounting_Code A ON A.Acc_Code = CASE WHEN H.Type_Vajh = 0 THEN L.Dt_Acc ELSE L.Se_Acc END
        WHERE L.V_SysNo = :SysNo)sql"_s,
                                            {{u"SysNo"_s, sysNo}});
    // Also empty when the line's header row is absent, as that join is an inner one; an absent
    // account row only leaves the name empty.
    if (line.isEmpty())
        return false;
    const QString vKind = line.value(0, u"V_kind"_s).toString().trimmed();
    // Past this point the kind is exactly one character, 0 or 1, which the choice of editor and
    // the at(0) below rely on.
    if (vKind != u"0"_s && vKind != u"1"_s)
        return false;
    MoneyLineEditRequest r;
    r.owner = owner;
    r.editVajhKind = kind;
    r.edType = vKind == u"0"_s ? kEdNaghdi : kEdModati;
    r.selectedEditRecordNumber = double(sysNo);
    r.accNameTaraf = partyName.trimmed();
    r.accNameHesab = line.value(0, u"AccName"_s).toString();
    r.nuVajh = nuVajh;
    // The fee belongs to money paid from a bank.
    r.showBankCost = vKind == u"0"_s && line.value(0, u"Type_Vajh"_s).toInt() == 1 &&
                     IsBankAccount(db, line.value(0, u"Own_Acc"_s).toString());
    MoneyLineValues& v = r.line;
    // The editor works with Solar text; the date is turned back by SolarStrToDate before saving.
    v.date = DateToSolarStr(line.value(0, u"V_Date"_s).toDateTime());
    v.number = line.value(0, u"V_No"_s).toString();
    v.description = line.value(0, u"V_Desc"_s).toString();
    v.price = gridkit::moneyValueOf(line.value(0, u"V_Price"_s));
    v.bankCost = gridkit::moneyValueOf(line.value(0, u"Bank_Cost"_s));
    v.sayad = line.value(0, u"Ch_Sayad"_s).toString();
    v.userCode = line.value(0, u"Ch_UserCode"_s).toString();
    v.jary = line.value(0, u"Ch_Jary"_s).toString();
    v.bankName = line.value(0, u"Ch_Place"_s).toString();
    v.bankAccount = line.value(0, u"Ch_P_AccBank"_s).toString();

    // The editor reads the direction from the data module's field of the kind: the voucher's own while it
    // is open, whatever another form set meanwhile.
    const bool receipt = line.value(0, u"Type_Vajh"_s).toInt() == 0;
    // All three fields are shared with other forms, so their values are kept to be restored.
    const Type_ResidVajh residWas = FDM1->Selected_ResidVajh_Kind;
    const Type_EditResidVajh editWas = FDM1->Selected_Edit_ResidVajh;
    const Type_BYCheqe openingWas = FDM1->Selected_BYearCheqe;
    FDM1->Selected_ResidVajh_Kind = receipt ? R_DV : R_PV;
    FDM1->Selected_Edit_ResidVajh = receipt ? E_R_DV : E_R_PV;
    FDM1->Selected_BYearCheqe = receipt ? BYCheqe_DV : BYCheqe_PV;
    const MoneyLineEditAnswer answer = EditMoneyLine(r);
    // Restored before the answer is looked at, so a cancelled edit leaves the fields as they were
    // too.
    FDM1->Selected_ResidVajh_Kind = residWas;
    FDM1->Selected_Edit_ResidVajh = editWas;
    FDM1->Selected_BYearCheqe = openingWas;
    if (!answer.confirmed)
        return false;
    TmpVajhLine values;
    // The kind comes from the stored row, not from the answer, so editing cannot turn one kind of
    // line into the other.
    values.kind = vKind.at(0);
    values.number = answer.line.number;
    values.price = answer.line.price;
    values.date = SolarStrToDate(answer.line.date);
    values.desc = answer.line.description;
    // The fee is taken only if the editor was told to show it; for any other line zero is passed
    // on.
    values.fee = r.showBankCost ? answer.line.bankCost : Currency();
    // Cheque details are copied for kind 1 only; a line of kind 0 passes them on at their
    // defaults, whatever the editor returned.
    if (r.edType == kEdModati) {
        values.sayad = answer.line.sayad;
        values.userCode = answer.line.userCode;
        values.jary = answer.line.jary;
        values.place = answer.line.bankName;
        values.bankAccount = answer.line.bankAccount;
    }
    return EditTmpVajhLine(sysNo, values, formName);
}

} // namespace payments
