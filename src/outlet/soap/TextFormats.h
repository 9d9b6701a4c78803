#pragma once

// The texts the head-office messages carry inside string fields: the change-list id batches, the list of
// payment notices waiting for a head-office id, the streamed line batches of a temporary invoice and their
// sums, the stock list and the cash-count detail of a closed shift. Pure functions: the caller reads the
// rows, these only write.

#include "base/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace soap
{

// At most this many ids in one `excludeIDs` text, and this many lines in one `streamedParams` batch.
inline constexpr int kIdsPerBatch = 200;
inline constexpr int kLinesPerBatch = 20;

// `excludeIDs` of AppendExcludeIDs: "17,18,25," per batch of at most 200 ids, in the order given. No ids,
// no batch.
QStringList excludeIdBatches(const QList<qint64>& ids);

// `excludeIds` of ws_GetPVajhStatus: every number followed by a comma.
QString paymentNoticeIds(const QList<qint64>& numbers);

// How a × b is brought to a whole number before it is added to S2: toward zero (shift sales and returns,
// requests, price-change results), or a half and more up (stock counts).
enum class ProductRule { Truncate, HalfUp };

// One line of a streamed batch. The texts are the line's values as the caller read them; the amounts are
// the same values, for the sums.
struct BatchLine {
    QString code;
    QString aText, bText, cText;
    Currency a, b, c;
};

// What the third sum of a batch adds up per line.
enum class ThirdSum {
    C,       // the sum of c
    AtimesC, // the sum of a × c, kept to four places (shift returns)
};

struct LineBatch {
    QString text;  // the `streamedParams` value
    int count = 0; // n
    Currency s1, s2, s3;
};

// The lines cut into batches of at most 20, in the order given, each with its header
// "n,S1,S2,S3" and its lines "code,a,b,c", parts joined by "#". Throws CurrencyOverflow for sums out of
// range.
QList<LineBatch> lineBatches(const QList<BatchLine>& lines, ProductRule rule, ThirdSum third = ThirdSum::C);

// A line whose texts are the amounts' own decimal texts.
BatchLine batchLine(const QString& code, Currency a, Currency b, Currency c);

// `lstOzMojodi` of OzPutStockInCenter: "code#quantity&" per row; empty when there are no rows.
struct StockRow {
    QString code;
    Currency quantity;
};
QString stockList(const QList<StockRow>& rows);

// `ShiftVajhDetail` of OzSetShiftData: "account,name,declared,counted,computed" per row, joined by "#".
struct CashCountRow {
    QString account, name;
    Currency declared, counted, computed;
};
QString cashCountDetail(const QList<CashCountRow>& rows);

} // namespace soap
