/*
 * Prints an issued money voucher through the desk's shared report and starts the printing of a
 * single cheque. For a voucher, the optional settings dialog gives the options, the direction
 * picks the template, and the loaded template is then bound to the voucher's rows and shown.
 * Cheques take another path: a dialog gives the layout and payee, and a registered form operation
 * does the printing. The report object is shared, so each print loads its template before it sets
 * any data.
 */
#include "MoneyVoucherPrints.h"

#include "base/PersianWords.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/UShareFormPrint.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace payments
{

namespace
{

// Loads the file into the desk's report; false (told) when it does not load.
bool loadPrintTemplate(const QString& file, const QString& missingText)
{
    if (!FDM1 || !FDM1->Reports) {
        ShowInfoMessage(FunctionNotAvailableText());
        return false;
    }
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    // Emptied before loading, so after a failed load the previous template is not left in the
    // shared report.
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(missingText + folder + file);
        return false;
    }
    return true;
}

} // namespace

MoneyVoucherPrintOptions DefaultMoneyVoucherPrintOptions()
{
    // The values are positional and follow the member order of MoneyVoucherPrintOptions; a member
    // inserted there shifts them.
    return {false, CoOptions.Co_HeaderV, false};
}

std::optional<MoneyVoucherPrintOptions> AskMoneyVoucherPrintSettings(QWidget* parent)
{
    MoneyVoucherPrintOptions o = DefaultMoneyVoucherPrintOptions();
    TFShareForm dialog(FDM1 ? FDM1->MSConnection1 : nullptr, parent);
    dialog.setWindowTitle(u"تنظيمات چاپ رسيد وجه"_s);
    auto& page = dialog.selectPage<Tb_ResidPrintFactor>();
    page.Ch_RChapHeader->setChecked(o.letterhead);
    // Cancelling gives no value, which a caller can tell apart from confirmed but unchanged
    // settings.
    if (dialog.showModal() != MrShareAccept)
        return std::nullopt;
    // Marks the settings as confirmed by the user; PrintMoneyVoucher fills in the average only
    // when this and `average` are both set.
    o.withOptions = true;
    o.letterhead = page.Ch_RChapHeader->isChecked();
    o.average = page.Ch_RChapRaas->isChecked();
    return o;
}

// Only R_PV takes the payment template; another kind is treated as a receipt, and the edition
// matters for receipts alone.
QString moneyVoucherTemplateOf(Type_ResidVajh kind)
{
    if (kind == R_PV)
        return u"P_Vajh"_s;
    return EditionIs(u"TILLERY"_s) ? u"Tillery_D_Vajh"_s : u"D_Vajh"_s;
}

engine::ResultSet readMoneyVoucherPrintRows(engine::Connection& db, qint64 nuVajh)
{
    // The line's named account is the cash box's, bank's or cheque heading's side of it.
    return db.query(uR"sql(
        SELECT H.Nu_Vajh, H.Type_Vajh, H.ShDate_Vajh, H.Acc_TarafHesab, TRIM(A.Acc_Name) AS Acc_Name,
               H.Note_Vajh, H.RefNu, H.Tot_Vajh, H.Takhfif_Vajh, H.Sum_Naghd, H.Sum_Cheqe, H.Sum_Odat,
               H.Sum_Vosol, H.Sum_Credit, H.Items_Vajh, L.V_SysNo, L.V_kind,
               CASE L.V_kind WHEN '0' THEN 'نقد' WHEN '1' THEN 'چک مدت دار' WHEN '2' THEN 'چک عودتي'
                             WHEN '3' THEN 'چک واگذاري' ELSE 'کسر از کارت' END AS KindName,
               L.V_Price, L.V_ShDate, L.Ch_No, L.Ch_Sayad, L.V_Desc, TRIM(B.Acc_Name) AS LineAccName
        FROM H_Vajh H
        JOIN D_Vajh L ON L.V_Id = H.Id_Vajh
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Acc_TarafHesab
        LEFT JOIN Accounting_Code B
          ON B.Acc_Code = CASE WHEN H.Type_Vajh = 0 OR L.V_kind = '4' THEN L.Dt_Acc ELSE L.Se_Acc END
        WHERE H.Nu_Vajh = :NuVajh
        ORDER BY L.V_SysNo)sql"_s,
                    {{u"NuVajh"_s, nuVajh}});
}

// These names must match the money columns selected by readMoneyVoucherPrintRows; a money column
// added there belongs here too.
QStringList moneyVoucherPrintMoneyFields()
{
    return {u"Tot_Vajh"_s, u"Takhfif_Vajh"_s, u"Sum_Naghd"_s,  u"Sum_Cheqe"_s,
            u"Sum_Odat"_s, u"Sum_Vosol"_s,    u"Sum_Credit"_s, u"V_Price"_s};
}

bool PrintMoneyVoucher(engine::Connection& db, Type_ResidVajh kind, qint64 nuVajh,
                       const MoneyVoucherPrintOptions& options, const DueDateAverage& average, int lineCount)
{
    if (!FDM1 || !FDM1->Reports) {
        ShowInfoMessage(FunctionNotAvailableText());
        return false;
    }
    // The template name passes through CreateSelectReport, and the file name it returns is the one
    // loaded.
    const QString file = FDM1->CreateSelectReport(moneyVoucherTemplateOf(kind));
    if (!loadPrintTemplate(file, u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s))
        return false;
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.bindTable(u"vajh"_s, readMoneyVoucherPrintRows(db, nuVajh), moneyVoucherPrintMoneyFields());
    rep.setVariable(u"NuVajh"_s, nuVajh);
    // Raas is set in both branches, so the template can test it whether or not an average was
    // asked for. The three text objects are filled only along with 1.
    if (options.withOptions && options.average) {
        rep.setObjectText(u"RDate"_s, average.date);
        rep.setObjectText(u"RDay"_s, average.daysText);
        rep.setObjectText(u"Num"_s, QString::number(lineCount));
        rep.setVariable(u"Raas"_s, 1);
    } else {
        rep.setVariable(u"Raas"_s, 0);
    }
    return FDM1->ShowMyReport(options.letterhead, false);
}

std::optional<ChequePrintChoice> AskChequePrintLayout(QWidget* parent, const QString& bankAccount,
                                                      const QString& payee)
{
    // The dialog lives until the function returns, so the page's fields can still be read after it
    // has closed.
    TFShareForm dialog(FDM1 ? FDM1->MSConnection1 : nullptr, parent);
    dialog.setWindowTitle(u"چاپ چک"_s);
    auto& page = dialog.selectPage<TB_ChapCheqe>();
    page.ACC = bankAccount;
    page.CheqeDesc->setText(payee);
    if (dialog.showModal() != MrShareAccept)
        return std::nullopt;
    // A layout id that is not a number becomes 0 here, as toLongLong gives 0 on failure.
    return ChequePrintChoice{page.layoutId().toLongLong(), page.description().trimmed()};
}

bool PrintChequeOfLine(bool issued, qint64 vSysNo, const ChequePrintChoice& choice, const QString& partyName)
{
    // Checked before the call so that the user is told when nothing has registered the operation.
    if (!IsFormOperationRegistered(u"PrintChequeOnLayout"_s)) {
        ShowInfoMessage(FunctionNotAvailableText());
        return false;
    }
    // The order of the arguments is the contract with the registered operation. Its third one is
    // the reverse of `issued`: an issued cheque passes false, a received one true.
    return CallFormOperation(u"PrintChequeOnLayout"_s,
                             {choice.layoutId, vSysNo, !issued, choice.payee, partyName})
        .toBool();
}

} // namespace payments
