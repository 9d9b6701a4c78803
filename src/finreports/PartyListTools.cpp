#include "PartyListTools.h"

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

DebtorSmsBatch DebtorSmsMessages(const QVector<DebtorSmsRow>& rows, const QString& smsTemplate,
                                 const StatementSmsValues& common, const MobileNumberCheck& check)
{
    DebtorSmsBatch batch;
    QVector<const DebtorSmsRow*> counted;
    for (const DebtorSmsRow& r : rows) {
        if (!r.ticked || r.mobile.isNull())
            continue;
        if (check(r.mobile.toString()))
            counted << &r;
    }
    for (const DebtorSmsRow* r : std::as_const(counted)) {
        StatementSmsValues v = common;
        v.name = r->printTitle.isEmpty() ? r->name : r->printTitle;
        v.balance = r->balance.toString();
        batch.mobiles << r->mobile.toString();
        batch.texts << FillStatementSmsText(smsTemplate, v);
    }
    return batch;
}

engine::ResultSet chartRows(const engine::ResultSet& rows, const QString& moneyField)
{
    engine::ResultSet out = rows;
    const int money = rows.columnIndex(moneyField);
    qint64 largest = 0;
    if (money >= 0)
        for (const engine::Row& r : rows.rows)
            largest = qMax(largest, r[money].toLongLong());
    out.columns << u"ChartShare"_s;
    for (engine::Row& r : out.rows)
        r << (largest > 0 && money >= 0 ? qMax<qint64>(0, r[money].toLongLong()) / double(largest) : 0.0);
    return out;
}

} // namespace finreports
