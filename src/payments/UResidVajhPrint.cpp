// The money voucher form's printing and due-date averaging: the print after an issue with its three
// options, the averaging form over the lines, the assignment picker and the cheque print of a payment.

#include "UResidVajh.h"

#include "MoneyFormCommands.h"
#include "MoneyVoucherPrints.h"
#include "UVajhVosoli.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& printYear()
{
    return ActiveYearConnection().engineConnection();
}

QString printLineDate(const QVariant& v)
{
    return payments::LineDateSolar(v);
}

} // namespace

// Works on the lists as loaded, so they must belong to the voucher being averaged. Lines are
// grouped by level in the order given here, with their dates turned into solar text.
QVector<DatedAmount> TFResidVajh::AveragingLines() const
{
    QVector<DatedAmount> out;
    // The lists the direction shows; card deductions take no part.
    const Level levels[] = {LNaghdi, LModati, LOdati, LVosoli};
    for (Level level : levels) {
        if (level == LVosoli && m_kind == R_DV)
            continue;
        const gridkit::ListRows* rows = m_lines[level];
        for (int r = 0; r < rows->rowCount(); ++r)
            out.append({printLineDate(rows->value(r, u"V_Date"_s)),
                        gridkit::moneyValueOf(rows->value(r, u"V_Price"_s))});
    }
    return out;
}

// The voucher's own date, as it stands in the field, is passed along with the lines.
DueDateAverage TFResidVajh::AverageOfLines() const
{
    return AverageDueDate(AveragingLines(), EdTarikh->text().trimmed());
}

// The table is appended even when there are no lines; the result tells the caller whether it was
// built from any.
bool TFResidVajh::TEST_RAS(QVariantList& table) const
{
    const QVector<DatedAmount> lines = AveragingLines();
    table.append(payments::AveragingTable(lines));
    return !lines.isEmpty();
}

void TFResidVajh::OpenAveraging()
{
    payments::OpenAveragingForm(this, AveragingLines(), EdTarikh->text().trimmed());
}

// Puts back the three fields that PrintIssued reads. AddLineOfKind calls this, so options set
// before a line is begun do not outlast it.
void TFResidVajh::ResetPrintOptions()
{
    const payments::MoneyVoucherPrintOptions d = payments::DefaultMoneyVoucherPrintOptions();
    PrintWithOptions = d.withOptions;
    PrintLetterhead = d.letterhead;
    PrintAverageDate = d.average;
}

bool TFResidVajh::PrintIssued(qint64 nuVajh)
{
    // Counts all five lists, card deductions included, although the averaging leaves those out.
    int lines = 0;
    for (int level = 0; level < 5; ++level)
        lines += m_lines[level]->rowCount();
    const payments::MoneyVoucherPrintOptions options{PrintWithOptions, PrintLetterhead, PrintAverageDate};
    // The lines are still those of the voucher just issued: the next voucher starts after the print.
    const DueDateAverage average =
        options.withOptions && options.average ? AverageOfLines() : DueDateAverage{};
    return payments::PrintMoneyVoucher(printYear(), m_kind, nuVajh, options, average, lines);
}

// Works for a payment with at least one cheque line. It returns false when there is nothing to
// print or the layout question is cancelled; otherwise the answer is that of the print itself.
bool TFResidVajh::PrintChequeLine()
{
    const QModelIndex i = Views[LModati]->currentIndex();
    const gridkit::ListRows* rows = m_lines[LModati];
    if (m_kind != R_PV || rows->rowCount() == 0) {
        ShowInfoMessage(u"چکي براي چاپ وجود ندارد."_s);
        return false;
    }
    // Without a current row the last cheque is printed; the test above has made sure there is one.
    const int row = i.isValid() ? i.row() : rows->rowCount() - 1;
    const QString bankAccount = rows->value(row, u"Ch_P_AccBank"_s).toString();
    // The payee's print title first, else the counter-party's name.
    const QString payee = PrintTitle.trimmed().isEmpty() ? LGuyName->text().trimmed() : PrintTitle.trimmed();
    const auto choice = payments::AskChequePrintLayout(this, bankAccount, payee);
    if (!choice)
        return false;
    return payments::PrintChequeOfLine(false, rows->value(row, u"V_SysNo"_s).toLongLong(), *choice,
                                       LGuyName->text().trimmed());
}

// The picker gets a function instead of a fixed list, so cheques can be fetched again for another
// range. The account and voucher number are captured as copies, so the function does not reach
// back into the form.
void TFResidVajh::AssignCheques()
{
    PrepareChequeLists();
    const QString own = ChequeAccounts.own;
    const qint64 tmpId = TmpVajhID;
    TFVajhVosoli picker(
        *this,
        [own, tmpId](const payments::ChequeRange& range) {
            return payments::AssignableCheques(printYear(), own, tmpId, range);
        },
        this);
    picker.ResidVajhID = TmpVajhID;
    picker.AccCodeTarafHesab = AccCodeTarafResidVajh;
    picker.KindMainForm = TFVajhVosoli::VMF_ResidVajh;
    // Called after the voucher, account and main form kind are set, so that the list opens with
    // them in place.
    picker.OpenList();
    ModalRunner::exec(picker);
    // The picker may have moved cheques into the voucher, so the lines, the totals and the lists
    // of available cheques are all read again.
    RefreshLines();
    PrepareChequeLists();
}
