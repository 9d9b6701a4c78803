#include "StatementSums.h"

#include "core/ui/ReportRows.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

QString openingMarker(Currency debit, Currency credit)
{
    if (credit > debit)
        return u"بس"_s;
    if (credit < debit)
        return u"بد"_s;
    return {};
}

void showStatementSums(const StatementSumBoxes& boxes, Currency openingDebit, Currency openingCredit,
                       Currency totalDebit, Currency totalCredit)
{
    const auto whole = [](Currency c) { return gridkit::ReportRows::wholeAmountText(c.raw()); };
    boxes.openingDebit->setText(whole(openingDebit));
    boxes.openingCredit->setText(whole(openingCredit));
    boxes.openingBalance->setText(whole((openingDebit - openingCredit).abs()));
    boxes.openingSide->setText(openingMarker(openingDebit, openingCredit));
    boxes.debit->setText(whole(totalDebit));
    boxes.credit->setText(whole(totalCredit));
    boxes.balance->setText(whole((totalCredit - totalDebit).abs()));
}

void clearStatementSums(const StatementSumBoxes& boxes)
{
    for (QLineEdit* box : {boxes.openingDebit, boxes.openingCredit, boxes.openingBalance, boxes.debit,
                           boxes.credit, boxes.balance})
        box->clear();
    boxes.openingSide->clear();
}

} // namespace finreports
