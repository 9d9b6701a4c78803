#pragma once

// The ceiling every posting keeps an account's turnover and a voucher's totals under. Amounts are
// ten-thousandths in 64 bits: past that, SQLite turns a sum into a floating value and PostgreSQL fails
// the turnover trigger's statement. Each posting is checked against what is already written before any
// line goes in, so every running total (an account's debit or credit for the year, its monthly and daily
// summaries, a cash box's or a party's balance, an item's stock value through its account, a voucher's
// totals) stays a whole number with room for the reports' sums above it.

#include "VoucherProcedures.h"

#include "server/engine/Connection.h"

#include <QVector>

namespace server::accounts
{

// 10^14 rials.
inline constexpr qint64 kMaxTurnover = 1'000'000'000'000'000'000LL;

// What the forms tell a user whose document a posting refused for it.
inline const QString kTurnoverPastLimitText =
    QStringLiteral("مبلغ اين سند گردش حساب يا جمع سند حسابداري را از بيشترين مقدار ممکن بالاتر مي برد\r"
                   "مبلغ را کمتر وارد کنيد");

// Which books the lines go to: the vouchers and their monthly summaries.
enum class Books { Grade1, Grade2 };

// Whether writing `lines` would take an account's debit or credit turnover, or the totals of voucher
// `aNum` (0: a voucher not made yet), past kMaxTurnover. A line past the ceiling on its own is past it.
bool turnoverPastLimit(engine::Connection& db, const QVector<PostingLine>& lines, qint64 aNum = 0,
                       Books books = Books::Grade1);

} // namespace server::accounts
