/*
 * Builds the reminder texts for ticked debtors in two passes, first choosing the rows and then
 * filling one text for each.
 */
#include "PartyListTools.h"

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

DebtorSmsBatch DebtorSmsMessages(const QVector<DebtorSmsRow>& rows, const QString& smsTemplate,
                                 const StatementSmsValues& common, const MobileNumberCheck& check)
{
    DebtorSmsBatch batch;
    // The pointers lead into the caller's rows, which stay unchanged during the call, so nothing
    // is copied.
    QVector<const DebtorSmsRow*> counted;
    for (const DebtorSmsRow& r : rows) {
        if (!r.ticked || r.mobile.isNull())
            continue;
        if (check(r.mobile.toString()))
            counted << &r;
    }
    for (const DebtorSmsRow* r : std::as_const(counted)) {
        // Each row starts from a fresh copy of the common values, so only its own name and balance
        // go into its text.
        StatementSmsValues v = common;
        v.name = r->printTitle.isEmpty() ? r->name : r->printTitle;
        v.balance = r->balance.toString();
        batch.mobiles << r->mobile.toString();
        batch.texts << FillStatementSmsText(smsTemplate, v);
    }
    return batch;
}

} // namespace finreports
