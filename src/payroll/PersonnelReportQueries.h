#pragma once

// The rows of the marketer and courier reports, each one statement with the employee and the two Solar
// dates bound: the forms and the speed measurements run the same statements.

#include "server/engine/Connection.h"

namespace payroll
{

// The commission recorded on the marketer's invoices between the dates (both included): the sales kind is
// the sales, counter sales and service invoices (identical rows once), the returns kind the sales returns;
// ordered by the kind's text, then the number. Columns FNu, MarketManPrice, MarketManDesc, PCode_MarketMan,
// TotPrice, FDate, FactorType.
engine::ResultSet commissionRows(engine::Connection& db, const QString& employee, const QString& from,
                                 const QString& to, bool returns);

// The main cash box's counter sales the courier delivered between the dates, newest first, with their
// money voucher's total and the settlement state ("تسويه شده" / "عدم تسويه").
engine::ResultSet courierRows(engine::Connection& db, const QString& courier, const QString& from,
                              const QString& to);

// The sales (returns false) or sales returns (true) of the parties linked to the employee between the
// dates, by date. Columns SumPrice, tot_Takhfif, Taraf, the Solar date as FDate, the number as FNu.
engine::ResultSet employeeSalesRows(engine::Connection& db, const QString& employee, const QString& from,
                                    const QString& to, bool returns);

} // namespace payroll
